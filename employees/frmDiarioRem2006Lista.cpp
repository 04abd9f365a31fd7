// The journal's lists: the period's movements of every employee, and the
// employee's movements under the card, with their columns; the card's moves
// through the employee's list.
#include "frmDiarioRem2006Estado.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "listings/ImpressaoGrelha.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeView>

namespace frmDiarioRem2006::janela {

namespace {

// The columns of the journal's lists, in their order: the keys hidden; the
// employee's list also has the stored quantity as a key and hides the
// employee's number (the card shows it). The older screen shows the stored
// quantity itself, names the employee "Funcionário" and, in the employee's
// list, shows the designation and the start hour before the unit value.
QVector<GridColumn> colunasMovimentos(bool doFuncionario, bool antigo) {
  const QString moeda = Cls2004Ano::atual().FormatoMoedaMostrado();
  const QString valores = Cls2004Ano::atual().FormatoValores().trimmed().isEmpty()
                              ? QStringLiteral("#,##0.00")
                              : Cls2004Ano::atual().FormatoValores();
  QVector<GridColumn> l;
  for (const char *chave : {"IdMov", "IdPessoa", "IdCodRem", "IdCCusto", "IdCAnalitico", "QtUniMov"})
    if ((doFuncionario && !antigo) || qstrcmp(chave, "QtUniMov") != 0)
      l << colunaGrelha(QString::fromLatin1(chave));
  struct Coluna {
    const char *campo, *legenda;
    int largura;
    bool mostra;
    GridAlignment titulo, dados;
    GridValueType tipo;
    const char *prefixo, *descricao;
  };
  constexpr auto E = GridAlignment::Left, C = GridAlignment::Centre;
  constexpr auto T = GridValueType::Text;
  const Coluna colunas[] = {
      {"NumPessoa", "Código", 800, !doFuncionario, E, E, T, "Código: ", "Código do Funcionário"},
      {"NomePessoa", antigo ? "Funcionário" : "Nome", 2500, false, E, E, T, "Nome: ", "Nome do Funcionário"},
      {"Pessoa", "Funcionário", 2500, false, E, E, T, "Funcionário: ", "Funcionário (Código e Nome)"},
      {"DataMov", "Data", 930, true, C, C, GridValueType::Date, "Data: ", "Data da Remuneração"},
      {"CodRem", "Rem.", 600, true, E, E, T, "REM: ", "Tipo de Remuneração"},
      {"DescCodRem", "Designação da Rem.", 2500, antigo && doFuncionario, E, E, T,
       antigo && doFuncionario ? "Design.: " : "REM: ", "Designação do Tipo de Remuneração"},
      {"SRAddMov", "+SR", 500, true, C, C, GridValueType::Boolean, "+SR: ", "Adiciona Sub.Refeição"},
      {"SRDelMov", "-SR", 500, true, C, C, GridValueType::Boolean, "-SR: ", "Retira Sub.Refeição"},
      {"TpUniMov", "Tipo", 600, true, C, C, GridValueType::Integer, "Tipo: ", "Tipo de Movimento (Horas/Dias)"},
      {antigo ? "QtUniMov" : "QtUnidades", "Qt.", 600, true, C, C, GridValueType::Number,
       "Qt: ", "Quantidade em  Horas/Dias "},
      {"ValUniMov", "Valor Unit.", 1100, true, C, C, GridValueType::Money, "V.Unit.: ", "Valor Unitário de Horas/Dias"},
      {"CodCCusto", "C.Custo", 800, true, E, E, T, "CC: ", "Centro de Custo da Remuneração"},
      {"CodCentroAnalitico", "C.Analitico", 800, true, E, E, T, "CA: ", "Centro de Analítico da Remuneração"},
      {"Registo", "Registo", 950, true, C, C, GridValueType::Date, "Registo: ", "Data de Registo"},
      {"ControloUser", "User", 950, false, C, E, T, "Utilizador: ", "Utilizador que realizou a última alteração"},
      {"ControloData", "Última Alteração", 1300, false, C, C, T, "Última Alteração: ", "Data da última alteração"},
      {"HoraMov", "Hora", 930, false, C, C, T, "Hora: ", "Hora de inicio da Remuneração"},
  };
  for (const Coluna &k : colunas) {
    GridColumn g = colunaGrelha(QString::fromLatin1(k.campo), QString::fromUtf8(k.legenda), k.largura,
                                QString::fromUtf8(k.descricao), QString::fromUtf8(k.prefixo));
    g.visible = k.mostra;
    g.headerAlignment = k.titulo;
    g.textAlignment = k.dados;
    g.valueType = k.tipo;
    if (k.tipo == GridValueType::Date)
      g.format = QStringLiteral("dd-MM-yyyy");
    l << g;
  }
  for (GridColumn &g : l) {
    if (g.key == QLatin1String("TpUniMov")) {
      g.valueList.add(0, QStringLiteral("Dia"));
      g.valueList.add(1, QStringLiteral("Hora(s)"));
    } else if (g.key == QLatin1String("QtUnidades") || (antigo && g.key == QLatin1String("QtUniMov"))) {
      g.format = g.groupFormat = valores;
    } else if (g.key == QLatin1String("ValUniMov")) {
      g.format = g.groupFormat = moeda;
    }
  }
  // The older employee's list shows its start hour after the quantity.
  if (antigo && doFuncionario) {
    GridColumn hora = l.takeLast();
    hora.width = 800;
    hora.visible = true;
    hora.headerAlignment = hora.textAlignment = GridAlignment::Left;
    hora.description = QStringLiteral("Hora de início");
    for (int i = 0; i < l.size(); ++i)
      if (l[i].key == QLatin1String("QtUniMov") && l[i].visible) {
        l.insert(i + 1, hora);
        break;
      }
  }
  return l;
}

// What both lists read: every movement with its employee, code and centres.
QString sqlMovimentos() {
  return QStringLiteral(
      "SELECT * FROM (SELECT M.IdMov, M.IdPessoa, M.IdCCusto, M.IdCodRem, M.IdCAnalitico, F.NumPessoa, "
      "F.NomePessoa, R.CodRem, R.DescCodRem, M.DataMov, M.SRAddMov, M.SRDelMov, M.ProcMov, M.TpUniMov, "
      "CASE M.TpUniMov WHEN 0 THEN 1 ELSE M.QtUniMov END AS QtUnidades, M.QtUniMov, M.ValUniMov, M.Registo, "
      "M.ControloUser, M.ControloData, (F.NumPessoa || ' - ' || F.NomePessoa) AS Pessoa, M.ObsMov, C.CodCCusto, "
      "C.DescCCusto, A.CodCentroAnalitico, A.DescCentroAnalitico, M.HoraMov FROM Movimento AS M "
      "LEFT JOIN Funcionario AS F ON M.IdPessoa = F.IdPessoa "
      "LEFT JOIN CodRemuneracoes AS R ON M.IdCodRem = R.IdCodRem "
      "LEFT JOIN CCusto AS C ON M.IdCCusto = C.IdCCusto "
      "LEFT JOIN CentroAnalitico AS A ON M.IdCAnalitico = A.IdCentroAnalitico) AS LISTA");
}

// The employee's list put on the card's movement (else its first row); from
// then on a row chosen there is shown on the card.
void seguePosicao(RecordWindow &w, Estado &e, GrelhaDetalhe &g) {
  LayoutGrid *l = g.Grelha();
  e.detalhesActivos = false;
  l->fetchAll();
  if (l->rowCount() > 0)
    l->setCurrentRow(0);
  for (int r = 0; r < l->rowCount(); ++r)
    if (!w.EmInsercao() && l->value(r, QStringLiteral("IdMov")).toInt() == w.IdRegisto().toInt())
      l->setCurrentRow(r);
  if (!l->property("segue").toBool()) {
    l->setProperty("segue", true);
    // F11 in the list: back to the employee, a new movement not yet saved only when the clerk says so;
    // nothing while changes are pending or the list is empty (the older screen's F11 goes the other way,
    // into the list).
    auto *f11 = new QShortcut(QKeySequence(Qt::Key_F11), l, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    f11->setEnabled(!e.antigo);
    QObject::connect(f11, &QShortcut::activated, &w, [&w, &e, l] {
      if (w.DadosAlterados() || l->rowCount() == 0)
        return;
      if (w.EmInsercao() && !CV2004RotinasBase::Mensagem(RecordWindow::TextoAlteracaoF12(), titulo(),
                                                         CV2004RotinasBase::PerguntaOkCancelar, 0, &w))
        return;
      // The journal's picker entered starts another choice of employee.
      if (QComboBox *pessoa = e.pessoa.em(w))
        pessoa->setFocus(Qt::ShortcutFocusReason);
      else
        w.Codigo()->setFocus();
    });
    QObject::connect(l, &LayoutGrid::currentRowChanged, &w, [&w, &e, l](int r) {
      // The older screen shows the row chosen even over a change not yet saved.
      const bool pendente = w.DadosAlterados();
      if (!e.detalhesActivos || r < 0 || !w.Ligacao() || (pendente && !e.antigo))
        return;
      const int id = l->value(r, QStringLiteral("IdMov")).toInt();
      if (id <= 0 || (!w.EmInsercao() && !pendente && id == w.IdRegisto().toInt()))
        return;
      QSqlQuery q;
      if (!w.Ligacao()->query(q, QStringLiteral("SELECT * FROM Movimento WHERE IdMov = ?"), {id}) || !q.next())
        return;
      const QSqlRecord linha = q.record();
      w.MostraRegisto(&linha, false, QString());
    });
  }
  e.detalhesActivos = true;
}

} // namespace

// PosicionaLista: the period list on the employee's first row (else on its first row).
void posicionaLista(RecordWindow &w, qint64 idPessoa) {
  LayoutGrid *l = w.Grelha();
  if (!l || l->columnCount() == 0)
    return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  l->moveFirst();
  const int r =
      l->findRow(QStringLiteral("IdPessoa"), [idPessoa](const QVariant &v) { return v.toLongLong() == idPessoa; });
  if (r >= 0)
    l->setCurrentRow(r);
  QGuiApplication::restoreOverrideCursor();
}

// The list's current row to its first (0), previous (1), next (2) or last (3) row.
void moveLista(LayoutGrid &l, int posicao) {
  switch (posicao) {
  case 0:
    l.moveFirst();
    break;
  case 1:
    l.movePrevious();
    break;
  case 2:
    l.moveNext();
    break;
  case 3:
    l.moveLast();
    break;
  default:
    break;
  }
}

// The table, its captions and texts, how the frame treats its list and card, and the list's rows and columns.
RecordWindowConfig configuracaoBase(const std::shared_ptr<Estado> &e) {
  const bool antigo = e->antigo;
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("Movimento");
  c.colunaId = QStringLiteral("IdMov");
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.expressaoCodigo =
      QStringLiteral("(SELECT F.NumPessoa FROM Funcionario AS F WHERE F.IdPessoa = Movimento.IdPessoa)");
  c.condicao = QStringLiteral("DataMov >= ? AND DataMov <= ?");
  c.valoresCondicao = {QString(), QString()};
  // The journal is opened from its menu entry with its right; the older screen, which no menu opens, asks none.
  if (!antigo) {
    c.exigeEscrita.direito = MovimentosDiario::Direito;
    c.textoSemDireito = MovimentosDiario::TextoSemDireito();
  }
  c.titulo = c.legenda = titulo();
  c.tituloLista = QStringLiteral("Lista de Movimentos");
  c.tituloFicha = QStringLiteral("Movimento");
  // Its normal size, in twips: the older screen's own.
  c.larguraMinima = antigo ? 10545 : 10700;
  c.alturaMinima = antigo ? 7525 : 7500;
  c.formVistas = VistaLista;
  c.mudancaCodigo = MudancaCodigo::Ninguem;
  c.comp.abreSempreNaLista = true;
  // Escape on the list is no command, whatever is pending.
  c.comp.escapeFechaLista = false;
  // An employee holds many movements: the card shows the list row's own.
  c.comp.codigoPartilhado = true;
  // A question that would lose the card's changes: stop, OK and Cancel.
  c.comp.perdaOkCancelar = true;
  // Enter on the period list moves the focus on, as Tab; F5 there is no key of the window.
  c.comp.enterAbreLinha = false;
  c.comp.f5RefrescaLista = false;
  if (antigo) {
    // Letters typed on the period list are the grid's own: no jump to an employee's code.
    c.comp.letraProcuraCodigo = false;
  } else {
    // Leaving the card asks about an edited movement (a date typed and not confirmed is no edit), or a new
    // one its date opened though nothing was typed yet; Escape then goes to "&Gravar" (or "&Anular"), with
    // nothing pending to "&Fechar".
    c.campoAlterado += [e](RecordWindow &w, QWidget *campo) {
      if (campo != static_cast<QWidget *>(e->data.em(w)))
        e->editado = true;
    };
    c.carregaFicha += [e](RecordWindow &, const QSqlRecord &) { e->editado = false; };
    c.limpaFicha += [e](RecordWindow &, const QString &) { e->editado = false; };
    c.pendente = [e](const RecordWindow &w) {
      return (e->editado && w.DadosAlterados()) || (e->ecra == 5 && w.EmInsercao());
    };
    c.comp.escapePeloPendente = true;
  }
  // The employees' picker is read once the list shows the period's movements.
  c.comp.pesquisasAposLista = !antigo;
  c.pesquisasLidas += [e](RecordWindow &w) { carregaCodigos(w, *e); };
  c.textos.tituloFalhaGravar = QStringLiteral("Gravar este movimento");
  c.textos.falhaGravar = QStringLiteral("FALHA AO REGISTAR MOVIMENTO");
  // Notes past their column's width fail the statement: the box takes them.
  c.larguraNaEscrita << QStringLiteral("ObsMov");
  c.textos.falhaLista = QStringLiteral("FALHA AO CONSTRUIR LISTA DE DADOS");
  c.cabecalho1Lista = QStringLiteral("\rDIÁRIO DE REMUNERAÇÕES");
  c.cabecalho3Lista = QStringLiteral("Remunerações");
  // The period's movements of every employee, in the columns of the employee's list.
  c.sqlLista = sqlMovimentos();
  for (const GridColumn &g : colunasMovimentos(false, antigo)) {
    if (g.key == QLatin1String("IdMov"))
      continue;
    if (g.key == QLatin1String("NumPessoa"))
      c.codigoLista = g;
    else
      c.colunasExtra << g;
  }
  return c;
}

// The employee's movements of the period under the card, and the card's moves through them.
void movimentosDoFuncionario(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  const bool antigo = e->antigo;
  // The employee's movements of the period, under the card; the row chosen is the card's.
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX1");
  d.pasta = PastaMovimento;
  d.quadro = QStringLiteral("FrDetalhes");
  d.nomeVistas = QStringLiteral("cbViews_1");
  d.formVistas = VistaFuncionario;
  d.sql = sqlMovimentos();
  d.condicao = QStringLiteral("IdPessoa = ? AND DataMov >= ? AND DataMov <= ?");
  d.ligacaoNaNova = true;
  d.valorLigacao = [e](RecordWindow &w, const QSqlRecord &) -> QVariant {
    return QVariantList{idPessoaDe(w), e->periodo.DataInicial().toString(Qt::ISODate),
                        e->periodo.DataFinal().toString(Qt::ISODate)};
  };
  d.colunas = colunasMovimentos(true, antigo);
  if (antigo) {
    // The older screen's employee list keeps no views: its fixed layout at every read.
    d.formVistas = 0;
  }
  d.ordem = QStringLiteral("DataMov");
  // Its printed titles and grid lines while no saved view gives its own; the older screen's are fixed.
  d.cabecalho1 = antigo ? QStringLiteral("\rMAPA DIÁRIO DE REMUNERAÇÕES") : QStringLiteral("\rDIÁRIO DE REMUNERAÇÕES");
  d.cabecalho3 = antigo ? QStringLiteral("Funcionário") : QStringLiteral("Remunerações");
  d.linhasGrelha = antigo ? GridLines::All : GridLines::Vertical;
  d.falhaLeitura = QStringLiteral("FALHA AO CONSTRUIR LISTA DE DETALHES");
  d.lido = [e](RecordWindow &w, GrelhaDetalhe &g) {
    if (e->antigo) {
      g.Grelha()->printSettings().header1 = QStringLiteral("\rMAPA DIÁRIO DE REMUNERAÇÕES");
      g.Grelha()->printSettings().header3 = QStringLiteral("Funcionário");
    }
    seguePosicao(w, *e, g);
  };
  c.detalhes << d;
  // The list shown is printed with its own titles: the period list, or on the card the employee's, which
  // the older screen's IMPRIMIR prints as the grid prints itself (through the print dialog).
  c.imprimeLista = [antigo](RecordWindow &w, bool directo) {
    const QString chave = directo ? QStringLiteral("IMPRIMIR") : QStringLiteral("PREVIEW");
    GrelhaDetalhe *g = w.FichaVisivel() ? w.Detalhe(0) : w.Lista();
    if (!g)
      return;
    QString erro;
    if (!(antigo && directo && w.FichaVisivel())) {
      g->Ferramenta(chave);
    } else if (!ImpressaoGrelha::ImprimeLinhas(*g->Grelha(), &w, &erro) && !erro.isEmpty()) {
      QString m = QStringLiteral("FALHA AO IMPRIMIR");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  };
  // On the card the moves walk the employee's list, never while a change is pending.
  c.moveNaFicha = [e](RecordWindow &w, int posicao) {
    GrelhaDetalhe *g = w.Detalhe(0);
    if (e->antigo) {
      moveAntigo(w, *e, posicao);
      return;
    }
    if (!g || w.DadosAlterados() || w.EmInsercao() || g->Grelha()->rowCount() == 0)
      return;
    moveLista(*g->Grelha(), posicao);
  };
}

} // namespace frmDiarioRem2006::janela
