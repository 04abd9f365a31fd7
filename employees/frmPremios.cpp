#include "frmPremios.h"
#include "platform/sys/FormaData.h"

#include "PremiosFuncionario.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/EscolhaPeriodo.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "forms/ListaCodigo.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaEstados.h"
#include "payroll/ConfigBase.h"
#include "payroll/clsPeriodo.h"
#include "payroll/frmRegistoPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <array>

namespace frmPremios {

namespace {

const QString Linhas = QStringLiteral("Linhas");
const QString PastaValores = QStringLiteral("Valores do(s) prémios");

struct Estado {
  clsPeriodo periodo{*Sessao::atual().relogio};
  // The employee's centres and class, and the slip the prize went into: shown, never written.
  Controlo<QComboBox> analitico, custo, classe;
  Controlo<QLineEdit> recibo, total;
  Controlo<QLabel> estado, utilizador, alteracao;
  Controlo<QDateEdit> registo;
  bool linhasAbertas = true; // the line grid takes changes (modes 2 and 3), else read-only
  // The slip state of the prize on the card (3 for a new prize).
  int estadoPremio = PremiosFuncionario::SemEstado;
  // The stored prize on the card was opened (by "Abrir" or the switch to the
  // card), not only shown (reached by a move, or shown again after a save or a
  // cancel): a shown prize stays closed until "Abrir".
  bool aberto = true;
  bool soMostra = false; // the save or cancel under way shows its prize again, not opened
  // The pay codes of the employee's class, read as his prize is started or
  // loaded and kept while it is edited.
  QList<PremiosFuncionario::CodigoClasse> codigos;
  // The analytic centre, cost centre and prize class of the employee read last.
  std::array<int, 3> dadosFuncionario{};
};

std::shared_ptr<Estado> estadoDe(RecordWindow &w) {
  return frmRegistoPeriodo::EstadoDe<Estado>(w);
}

QString titulo() {
  return QString::fromUtf8(Titulo);
}

int idPessoaDe(DbConnection &cn, const QString &numero) {
  return cn.scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"), {numero.trimmed()}).toInt();
}

DetalheFicha linhas() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridDetalhes");
  d.pasta = PastaValores;
  d.nomeVistas = QStringLiteral("cbViewsLin");
  d.formVistas = 9914;
  d.sql = QStringLiteral("SELECT L.IdLinPR, L.IdPremio, L.NLinhaPR, L.IdRem, R.CodRem, R.DescCodRem, L.IdCC, "
                         "C.CodCCusto, C.DescCCusto, L.IdCA, A.CodCentroAnalitico, L.QuantidadePR, L.VUnitarioPR, "
                         "(L.QuantidadePR * L.VUnitarioPR) AS ValorGlobal FROM PremioLin AS L LEFT JOIN "
                         "CodRemuneracoes AS R ON R.IdCodRem = L.IdRem LEFT JOIN CCusto AS C ON C.IdCCusto = L.IdCC "
                         "LEFT JOIN CentroAnalitico AS A ON A.IdCentroAnalitico = L.IdCA");
  d.condicao = QStringLiteral("L.IdPremio = ?");
  d.ordem = QStringLiteral("NLinhaPR");
  d.soEmConsulta = false;
  d.imprimivel = false;
  d.falhaLeitura = QStringLiteral("FALHA AO CONSTRUIR LISTA DE DETALHES");
  return d;
}

// The year's money format, and a format whose zero shows as an empty cell.
QString formatoMoeda() {
  return Cls2004Ano::atual().FormatoMoedaMostrado();
}

// The rows of the line grid that its height holds, whole rows only: the
// height of a row of text as the grid draws it (or its own row height).
int linhasQueCabem(const LayoutGrid &g) {
  QTreeView *v = g.tableView();
  int altura = g.rowHeight();
  if (altura <= 0) {
    QStandardItemModel texto(1, 1);
    texto.setData(texto.index(0, 0), QStringLiteral("Xg"));
    QStyleOptionViewItem o;
    o.initFrom(v);
    o.font = v->font();
    o.fontMetrics = v->fontMetrics();
    o.widget = v;
    altura = QStyledItemDelegate().sizeHint(o, texto.index(0, 0)).height();
  }
  return altura > 0 ? v->viewport()->height() / altura : 0;
}

// An amount's digits without the trailing zeros of its decimals ("1000", "2.5").
QString semZeros(Money m) {
  QString t = m.toString(4);
  while (t.endsWith(QLatin1Char('0')))
    t.chop(1);
  if (t.endsWith(QLatin1Char('.')))
    t.chop(1);
  return t;
}

// A quantity or unit value refused, naming its column; `excede`: read, but
// its product with the line's other number is more than an amount holds.
QString textoValorInvalido(const QString &texto, bool quantidade, bool excede) {
  QString erro = QStringLiteral("Valor inválido: %1 (%2)")
                     .arg(texto, quantidade ? QStringLiteral("Qt.") : QStringLiteral("Valor Unitário"));
  if (excede)
    erro += QStringLiteral(": Qt. x Valor Unitário excede o máximo de um montante.");
  return erro;
}

// The line's global value: its quantity times its unit value.
void poeValorGlobal(GrelhaLinhas &g, int linha) {
  const LinhaGrelha &l = g.Linha(linha);
  g.Poe(linha, QStringLiteral("ValorGlobal"),
        l.quantia(QStringLiteral("QuantidadePR")).multiply(l.quantia(QStringLiteral("VUnitarioPR"))).toVariant());
}

// The line grid's columns, in their order, with how each takes input.
void declaraColunasLinhas(GrelhaLinhas::Declaracao &d, std::shared_ptr<QPointer<RecordWindow>> janela) {
  // Key, caption, width (0: hidden) and the description the column dialogs show.
  const auto coluna = [](const char *c, const char *legenda = "", int largura = 0, const char *descricao = "") {
    return ColunaLinha::De(QString::fromLatin1(c), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao));
  };
  ColunaLinha codigo = coluna("CodRem", "Código", 900, "Código da Remuneração")
                           .editada(GridEditKind::Combo, QStringLiteral("EditCodRem"));
  ColunaLinha descricao = coluna("DescCodRem", "Remuneração", 2200, "Designação da Remuneração")
                              .editada(GridEditKind::Combo, QStringLiteral("EditDescRem"));
  ColunaLinha cc = coluna("CodCCusto", "C.C.", 900, "Código do Centro de Custo")
                       .editada(GridEditKind::Combo, QStringLiteral("EditCC"));
  ColunaLinha descCC = coluna("DescCCusto", "Desc. Centro Custo", 1800, "Designação do Centro de Custo")
                           .editada(GridEditKind::Combo, QStringLiteral("EditDescCC"));
  ColunaLinha ca = coluna("CodCentroAnalitico", "C. Analit.", 900, "Centro Analitico")
                       .editada(GridEditKind::Combo, QStringLiteral("EditCat"));
  // Amounts of four decimals typed in number boxes: the quantity's format, and the price's.
  ColunaLinha qt =
      coluna("QuantidadePR", "Qt.", 900, "Quantidade de Unidades")
          .numerica(ConfigBase::daSessao().QuantidadeFormato(), QStringLiteral("EditQt"))
          .tipada(GridValueType::Money, CV2004RotinasBase::SemZero(ConfigBase::daSessao().PercentagemFormato()));
  ColunaLinha unit = coluna("VUnitarioPR", "Valor Unitário", 1200, "Valor Unitário")
                         .numerica(formatoMoeda(), QStringLiteral("EditUnit"))
                         .tipada(GridValueType::Money, CV2004RotinasBase::SemZero(formatoMoeda()));
  ColunaLinha global = coluna("ValorGlobal", "Valor Global", 1200, "Valor Global")
                           .tipada(GridValueType::Money, CV2004RotinasBase::SemZero(formatoMoeda()));
  global.total = GridAggregate::Sum;
  // Every cell of an open prize's line takes input, a line without a pay code
  // included (its centres and quantity may come first), but the unit value:
  // it waits for the line's code, and a code marked not to have its unit value
  // changed keeps its class's price (a code not found counts as free to change).
  unit.editavelQuando = [janela](const LinhaGrelha &l) {
    RecordWindow *w = *janela;
    const int idRem = l.inteiro(QStringLiteral("IdRem"));
    return idRem > 0 &&
           (!w || !w->Ligacao() ||
            w->Ligacao()
                    ->scalar(QStringLiteral("SELECT FLAG1 FROM CodRemuneracoes WHERE IdCodRem = ?"), {idRem})
                    .toInt() == 0);
  };
  d.colunas = {coluna("IdLinPR"),
               coluna("IdPremio"),
               coluna("NLinhaPR").tipada(GridValueType::Integer),
               coluna("IdRem"),
               codigo,
               descricao,
               coluna("IdCC"),
               cc,
               descCC,
               coluna("IdCA"),
               ca,
               qt,
               unit,
               global};
}

// The choices a cell's list offers: the employee's class's codes, the centres (none for another column).
std::optional<QStringList> escolhasDe(RecordWindow *w, const Estado &e, const QString &c) {
  QStringList l;
  if (c == QLatin1String("CodRem") || c == QLatin1String("DescCodRem")) {
    for (const PremiosFuncionario::CodigoClasse &k : e.codigos)
      l << (c == QLatin1String("CodRem") ? k.codigo : k.descricao);
    return l;
  }
  const QString sql =
      c == QLatin1String("CodCCusto")    ? QStringLiteral("SELECT CodCCusto FROM CCusto ORDER BY CodCCusto")
      : c == QLatin1String("DescCCusto") ? QStringLiteral("SELECT DescCCusto FROM CCusto ORDER BY CodCCusto")
      : c == QLatin1String("CodCentroAnalitico")
          ? QStringLiteral("SELECT CodCentroAnalitico FROM CentroAnalitico ORDER BY CodCentroAnalitico")
          : QString();
  if (sql.isEmpty())
    return std::nullopt;
  QSqlQuery q;
  if (w->Ligacao()->query(q, sql))
    while (q.next())
      l << q.value(0).toString().trimmed();
  return l;
}

// Enter after a list cell of a line: an emptied one goes to its sister
// column, one that found its entry on past it.
void segueDaLista(GrelhaLinhas &g, int linha, const QString &c, bool vazia) {
  static const QHash<QString, std::pair<const char *, const char *>> seguintes{
      {QStringLiteral("CodRem"), {"DescCodRem", "CodCCusto"}},
      {QStringLiteral("DescCodRem"), {"CodRem", "CodCCusto"}},
      {QStringLiteral("CodCCusto"), {"DescCCusto", "CodCentroAnalitico"}},
      {QStringLiteral("DescCCusto"), {"CodCCusto", "CodCentroAnalitico"}}};
  const auto i = seguintes.constFind(c);
  if (i != seguintes.constEnd())
    g.Segue(linha, QString::fromLatin1(vazia ? i->first : i->second));
}

// A pay code of the employee's class, by its code or its description: its class's price.
bool aceitaCodigo(const Estado &e, GrelhaLinhas &g, int linha, const QString &c, const QString &texto, QVariant &valor,
                  QString &erro) {
  const bool porCodigo = c == QLatin1String("CodRem");
  if (texto.isEmpty()) {
    g.Limpa(linha);
    valor = QString();
    segueDaLista(g, linha, c, true);
    return true;
  }
  for (const PremiosFuncionario::CodigoClasse &k : e.codigos)
    if ((porCodigo ? k.codigo : k.descricao).compare(texto, Qt::CaseInsensitive) == 0) {
      // The class's price times the line's quantity is held like a typed unit value.
      if (!g.Linha(linha).quantia(QStringLiteral("QuantidadePR")).multiplyChecked(k.preco)) {
        erro = textoValorInvalido(semZeros(k.preco), false, true);
        return false;
      }
      valor = porCodigo ? k.codigo : k.descricao;
      g.Poe(linha, QStringLiteral("IdRem"), k.id);
      g.Poe(linha, porCodigo ? QStringLiteral("DescCodRem") : QStringLiteral("CodRem"),
            porCodigo ? k.descricao : k.codigo);
      g.Poe(linha, QStringLiteral("VUnitarioPR"), k.preco.toVariant());
      poeValorGlobal(g, linha);
      segueDaLista(g, linha, c, false);
      return true;
    }
  erro = porCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Registo Inválido.");
  return false;
}

// A cost centre by its code or its description; an analytic centre by its
// code. An emptied cell takes the line's centre away: the line saves what it shows.
bool aceitaCentro(RecordWindow *w, GrelhaLinhas &g, int linha, const QString &c, const QString &texto, QVariant &valor,
                  QString &erro) {
  const bool analitico = c == QLatin1String("CodCentroAnalitico");
  if (texto.isEmpty()) {
    valor = QString();
    if (g.Linha(linha).inteiro(analitico ? QStringLiteral("IdCA") : QStringLiteral("IdCC")) > 0) {
      if (analitico) {
        g.Poe(linha, QStringLiteral("IdCA"), 0);
      } else {
        g.Poe(linha, QStringLiteral("IdCC"), 0);
        g.Poe(linha, c == QLatin1String("CodCCusto") ? QStringLiteral("DescCCusto") : QStringLiteral("CodCCusto"),
              QString());
      }
    }
    segueDaLista(g, linha, c, true);
    return true;
  }
  const QString &procura = texto;
  QSqlQuery q;
  const QString sql = analitico
                          ? QStringLiteral("SELECT IdCentroAnalitico, CodCentroAnalitico FROM CentroAnalitico WHERE "
                                           "CodCentroAnalitico = ?")
                      : c == QLatin1String("CodCCusto")
                          ? QStringLiteral("SELECT IdCCusto, CodCCusto, DescCCusto FROM CCusto WHERE CodCCusto = ?")
                          : QStringLiteral("SELECT IdCCusto, CodCCusto, DescCCusto FROM CCusto WHERE DescCCusto = ?");
  if (!w->Ligacao()->query(q, sql, {procura}) || !q.next()) {
    erro = c == QLatin1String("CodCCusto") ? QStringLiteral("Código Inválido.") : QStringLiteral("Registo Inválido.");
    return false;
  }
  valor = procura;
  if (analitico) {
    g.Poe(linha, QStringLiteral("IdCA"), q.value(0).toInt());
  } else {
    g.Poe(linha, QStringLiteral("IdCC"), q.value(0).toInt());
    g.Poe(linha, c == QLatin1String("CodCCusto") ? QStringLiteral("DescCCusto") : QStringLiteral("CodCCusto"),
          q.value(c == QLatin1String("CodCCusto") ? 2 : 1).toString().trimmed());
  }
  segueDaLista(g, linha, c, false);
  return true;
}

// A number the amount cannot hold, alone or times the line's other number, names its column.
bool aceitaNumero(GrelhaLinhas &g, int linha, const QString &c, const QString &texto, QVariant &valor, QString &erro) {
  const bool quantidade = c == QLatin1String("QuantidadePR");
  const std::optional<Money> m = Money::parse(texto.isEmpty() ? QStringLiteral("0") : texto);
  const Money outro =
      g.Linha(linha).quantia(quantidade ? QStringLiteral("VUnitarioPR") : QStringLiteral("QuantidadePR"));
  const bool excede = m && !m->multiplyChecked(outro);
  if (!m || excede) {
    erro = textoValorInvalido(texto, quantidade, excede);
    return false;
  }
  valor = m->toVariant();
  g.Poe(linha, c, valor);
  poeValorGlobal(g, linha);
  return true;
}

GrelhaLinhas::Declaracao declaracaoLinhas(std::shared_ptr<QPointer<RecordWindow>> janela,
                                          std::shared_ptr<const Estado> e) {
  GrelhaLinhas::Declaracao d;
  d.nome = Linhas;
  d.tabela = QStringLiteral("PremioLin");
  declaraColunasLinhas(d, janela);
  d.chave = QStringLiteral("CodRem");
  d.numero = QStringLiteral("NLinhaPR");
  // Rows as below: a line added after the last by Insert or Enter, Delete moving the lines up.
  d.insereAposUltima = d.enterAcrescenta = d.removeMantemQuantas = true;
  d.aberta = [e] { return e->linhasAbertas; };
  // Lines go in and out, whatever the card's mode, while the prize's slip is open or it has none yet.
  d.insereSempre = d.removeSempre = true;
  d.podeInserir = [e](GrelhaLinhas &) {
    return e->estadoPremio == PremiosFuncionario::Aberto || e->estadoPremio == PremiosFuncionario::SemEstado;
  };
  d.podeRemover = [e](GrelhaLinhas &, int) {
    return e->estadoPremio == PremiosFuncionario::Aberto || e->estadoPremio == PremiosFuncionario::SemEstado;
  };
  // The codes' and centres' texts in the grid's text style ("COLTEXTO": Arial, 7 points), but on a closed slip's.
  d.fonte = [e](const GrelhaLinhas &, int, const QString &c) -> std::optional<QFont> {
    static const QStringList textos{QStringLiteral("CodRem"), QStringLiteral("DescCodRem"), QStringLiteral("CodCCusto"),
                                    QStringLiteral("DescCCusto")};
    if (e->estadoPremio == PremiosFuncionario::Encerrado || !textos.contains(c))
      return std::nullopt;
    return QFont(QStringLiteral("Arial"), 7);
  };
  // As many lines as the grid's height held when first shown, or a prize shown since had: never fewer.
  d.minimo = [janela, medidas = std::make_shared<std::pair<bool, int>>(false, 0)] {
    RecordWindow *w = *janela;
    const LayoutGrid *g = w && w->Detalhe(0) ? w->Detalhe(0)->Grelha() : nullptr;
    auto &[medido, quantas] = *medidas;
    if (!g)
      return quantas;
    if (!medido && g->tableView()->isVisible()) {
      medido = true;
      quantas = std::max(quantas, linhasQueCabem(*g));
    }
    quantas = std::max(quantas, g->rowCount());
    return quantas;
  };
  // Enter after the quantity, or in the unit value (reached by moving to it), goes on to the next line.
  d.ordemEnter = {QStringLiteral("CodRem"), QStringLiteral("CodCCusto"), QStringLiteral("CodCentroAnalitico"),
                  QStringLiteral("QuantidadePR")};
  d.enterComoUltima = {QStringLiteral("VUnitarioPR")};
  // An empty analytic centre's editor opens on the one the card shows, the employee's.
  d.textoInicial = [janela, e](const GrelhaLinhas &, int, const QString &c) {
    RecordWindow *w = *janela;
    const QComboBox *b = w ? e->analitico.em(*w) : nullptr;
    if (c != QLatin1String("CodCentroAnalitico") || !b || !w->Ligacao() || b->currentIndex() < 0)
      return QString();
    return w->Ligacao()
        ->scalar(QStringLiteral("SELECT CodCentroAnalitico FROM CentroAnalitico WHERE IdCentroAnalitico = ?"),
                 {b->currentData().toInt()})
        .toString()
        .trimmed();
  };
  d.lista = [janela, e](const QString &c) -> std::optional<QStringList> {
    RecordWindow *w = *janela;
    if (!w || !w->Ligacao())
      return std::nullopt;
    return escolhasDe(w, *e, c);
  };
  d.aceita = [janela, e](GrelhaLinhas &g, int linha, const QString &c, QVariant &valor, QString &erro) {
    RecordWindow *w = *janela;
    if (!w || !w->Ligacao())
      return false;
    const QString texto = valor.toString().trimmed();
    if (c == QLatin1String("CodRem") || c == QLatin1String("DescCodRem"))
      return aceitaCodigo(*e, g, linha, c, texto, valor, erro);
    if (c == QLatin1String("CodCCusto") || c == QLatin1String("DescCCusto") || c == QLatin1String("CodCentroAnalitico"))
      return aceitaCentro(w, g, linha, c, texto, valor, erro);
    if (c == QLatin1String("QuantidadePR") || c == QLatin1String("VUnitarioPR"))
      return aceitaNumero(g, linha, c, texto, valor, erro);
    return true;
  };
  return d;
}

PremiosFuncionario::Premio premioDe(DbConnection &cn, const Estado &e, const RegistoDados &r) {
  PremiosFuncionario::Premio p;
  p.id = r.novo ? QVariant() : r.id;
  p.numPeriodo = e.periodo.Numero();
  p.idPessoa = idPessoaDe(cn, r.codigo);
  p.tipoRecibo = r.valor(QStringLiteral("TipoRecibo")).isNull() ? PremiosFuncionario::SemTipo
                                                                : r.valor(QStringLiteral("TipoRecibo")).toInt();
  p.estadoRecibo = PremiosFuncionario::SemEstado;
  const LinhasGrelha l = r.linhas.value(Linhas);
  for (const LinhaGrelha &g : l.Linhas())
    p.linhas << PremiosFuncionario::Linha{g.inteiro(QStringLiteral("IdRem")), g.inteiro(QStringLiteral("IdCC")),
                                          g.inteiro(QStringLiteral("IdCA")), g.quantia(QStringLiteral("QuantidadePR")),
                                          g.quantia(QStringLiteral("VUnitarioPR"))};
  return p;
}

void poeTitulos(RecordWindow &w, const clsPeriodo &p) {
  const QString t = QStringLiteral("%1 - %2\nDesde o Dia %3 a %4")
                        .arg(p.Numero())
                        .arg(p.DESCRICAO(), FormaData::texto(p.DataInicial()), FormaData::texto(p.DataFinal()));
  w.DefineTitulos(QStringLiteral("Lista de Prémios do Período: ") + t, QStringLiteral("Período: ") + t);
}

// The prize's slip state on the card (3 "Sem Recibo" for a new prize) with
// its picture; the lines of a closed slip on the information background.
void poeEstado(RecordWindow &w, Estado &e, GrelhaLinhas *linhas, int estado) {
  e.estadoPremio = estado;
  static const QStringList textos{QStringLiteral("Recibo Aberto"), QStringLiteral("Recibo Processado"),
                                  QStringLiteral("Recibo Encerrado"), QStringLiteral("Sem Recibo")};
  if (QLabel *l = e.estado.em(w))
    l->setText(textos.value(estado));
  if (auto *imagem = w.findChild<QLabel *>(QStringLiteral("Imagem")))
    imagem->setPixmap(ImagemEstado(estado));
  if (QWidget *v = linhas ? linhas->Grelha()->tableView() : nullptr) {
    QPalette p = v->palette();
    p.setBrush(QPalette::Base, QApplication::palette(v).brush(
                                   estado == PremiosFuncionario::Encerrado ? QPalette::ToolTipBase : QPalette::Base));
    v->setPalette(p);
  }
}

// A prize whose slip is processed or closed is shown, never changed.
bool fechado(const Estado &e) {
  return e.estadoPremio == PremiosFuncionario::Processado || e.estadoPremio == PremiosFuncionario::Encerrado;
}

// The card's modes: 1 a processed or closed prize shown, 2 a prize open to
// change, 3 changed, 4 an empty card waiting for its employee, 5 a prize shown
// and not opened. One row each: "&Gravar", "&Anular", "&Eliminar", "&Novo",
// "&Fechar", the line grid, the editing picture, and the employee's picker
// with its "Abrir" (a choice taken only in modes 4 and 5).
constexpr const char *ModosPremio[5] = {"00111000", "01001110", "11001110", "00001001", "00001001"};

int modoPremio(const Estado &e, EstadoFicha::Modo m) {
  switch (m) {
  case EstadoFicha::Modo::Consulta:
    return !e.aberto ? 5 : fechado(e) ? 1 : 2;
  case EstadoFicha::Modo::NovoComCodigo:
    return 2;
  case EstadoFicha::Modo::Alterada:
    return 3;
  case EstadoFicha::Modo::Insercao:
  case EstadoFicha::Modo::CodigoEscrito:
    return 4;
  default:
    return 0;
  }
}

void aplicaModo(RecordWindow &w, Estado &e, GrelhaLinhas *linhas, EstadoFicha::Modo m) {
  const int n = modoPremio(e, m);
  if (n == 0)
    return;
  using TabelaEstados::Interruptor;
  std::vector<Interruptor> s = frmRegistoPeriodo::BotoesFicha(w);
  // The lines editable or read-only (still scrolling), their text in button-text or button-shadow colour.
  s.push_back({nullptr, [linhas, &e](bool on) {
                 e.linhasAbertas = on;
                 if (QWidget *v = linhas ? linhas->Grelha()->tableView() : nullptr) {
                   QPalette p = v->palette();
                   p.setBrush(QPalette::Text,
                              QApplication::palette(v).brush(on ? QPalette::ButtonText : QPalette::Dark));
                   v->setPalette(p);
                 }
               }});
  s.push_back({nullptr, [&w](bool on) {
                 if (QWidget *i = w.findChild<QWidget *>(QStringLiteral("imgStatus")))
                   i->setVisible(on);
               }});
  s.push_back({nullptr, [&w](bool on) {
                 w.Codigo()->setEnabled(on);
                 if (QWidget *vai = w.findChild<QWidget *>(QStringLiteral("Btn_Go")))
                   vai->setEnabled(on);
               }});
  TabelaEstados::Aplica(ModosPremio[n - 1], s);
  if (n <= 3)
    w.DefineTextoOperacao(n == 1 ? QStringLiteral("Consulta Ficha") : QStringLiteral("Editar Registo"));
}

// The prize's total: every line's quantity times its unit value, not rounded.
void poeTotal(RecordWindow &w, const Estado &e, const GrelhaLinhas &g) {
  Money soma;
  for (const LinhaGrelha &l : g.Linhas().Linhas())
    soma += l.quantia(QStringLiteral("QuantidadePR")).multiply(l.quantia(QStringLiteral("VUnitarioPR")));
  if (QLineEdit *t = e.total.em(w)) {
    t->setReadOnly(true);
    t->setProperty("valor", soma.toVariant());
    t->setText(CV2004RotinasBase::FormataNumero(soma, formatoMoeda()));
  }
}

// The reclassification's period picker, offered by its module; a program
// without that module picks among the periods with the common dialog.
bool escolhePeriodo(RecordWindow &w, Estado &e) {
  bool ok = false;
  const QString reclass = QStringLiteral("frmPeriodoReclass");
  if (EscolhaPeriodo::existe(reclass)) {
    ok = EscolhaPeriodo::escolhe(reclass, &w, w.Ligacao(), e.periodo);
  } else {
    ok = frmRegistoPeriodo::EscolhePeriodo(w, e.periodo, false, QStringLiteral("Seleccionar Período"));
  }
  MudaPeriodo(w);
  return ok;
}

// The employee's analytic centre, cost centre and prize class (a number no
// employee has leaves those of the employee read before), and the pay codes
// of his class, kept until his prize is started or loaded again.
void poeFuncionario(RecordWindow &w, Estado &e, const QString &numero) {
  QSqlQuery q;
  const bool tem = w.Ligacao() &&
                   w.Ligacao()->query(q,
                                      QStringLiteral("SELECT IdCentroAnalitico, IdCCusto, IdClasseF FROM Funcionario "
                                                     "WHERE NumPessoa = ?"),
                                      {numero.trimmed()}) &&
                   q.next();
  int i = 0;
  for (const Controlo<QComboBox> &c : {e.analitico, e.custo, e.classe}) {
    if (tem)
      e.dadosFuncionario.at(i) = q.value(i).toInt();
    if (QComboBox *b = c.em(w)) {
      const QSignalBlocker bloqueio(b);
      b->setCurrentIndex(b->findData(e.dadosFuncionario.at(i)));
      b->setEnabled(false);
    }
    ++i;
  }
  // The codes he may put on a line (none on a failed read).
  e.codigos.clear();
  QString erro;
  if (w.Ligacao())
    PremiosFuncionario::CodigosDaClasse(*w.Ligacao(), idPessoaDe(*w.Ligacao(), numero), e.codigos, erro);
}

// The prize of the employee in the picker opened (a new one open to its
// lines when he has none), the focus on its lines; or the reason there is none to open.
void abreFuncionario(RecordWindow &w, GrelhaLinhas *linhas) {
  if (!w.FichaVisivel() || !w.Ligacao())
    return;
  if (w.Codigo()->text().trimmed().isEmpty() || idPessoaDe(*w.Ligacao(), w.Codigo()->text()) <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem indicar um funcionário válido"),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0, &w);
    w.Codigo()->setFocus();
    return;
  }
  if (!w.PesquisaRegisto(true))
    w.DefineModo(EstadoFicha::Modo::NovoComCodigo);
  if (linhas)
    linhas->Grelha()->tableView()->setFocus();
}

// The picker taking the focus on a prize only shown: an empty new prize of
// the same employee, until "Abrir" opens his prize.
void novoDoFuncionario(RecordWindow &w, const Estado &e) {
  if (w.FichaVisivel() && w.Estado().modo() == EstadoFicha::Modo::Consulta && !e.aberto && !w.DadosAlterados())
    w.PrepararNovoRegisto(w.Codigo()->text());
}

// Insert on the list: a new prize as NOVO starts it.
class InsereNaLista : public QObject {
public:
  InsereNaLista(RecordWindow &w) : QObject(w.Grelha()->tableView()), m_w(w) {}

protected:
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(ev)->key() != Qt::Key_Insert ||
        static_cast<QKeyEvent *>(ev)->modifiers() != Qt::NoModifier || m_w.FichaVisivel())
      return false;
    m_w.Accao(QStringLiteral("NOVO"));
    return true;
  }

private:
  RecordWindow &m_w;
};

class FocoNoFuncionario : public QObject {
public:
  FocoNoFuncionario(RecordWindow &w, const Estado &e) : QObject(w.Codigo()), m_w(w), m_e(e) {}

protected:
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() == QEvent::FocusIn)
      novoDoFuncionario(m_w, m_e);
    return false;
  }

private:
  RecordWindow &m_w;
  const Estado &m_e;
};

} // namespace

clsPeriodo *Periodo(RecordWindow &w) {
  auto e = estadoDe(w);
  return e ? &e->periodo : nullptr;
}

void MudaPeriodo(RecordWindow &w) {
  auto e = estadoDe(w);
  if (!e)
    return;
  w.MudaCondicao({e->periodo.Numero()});
  poeTitulos(w, e->periodo);
  w.CarregaLista(true);
}

namespace {

// The prizes' table, its period, the right to change them, the window's titles and the list's rows.
void declaraTabela(RecordWindowConfig &c) {
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("Premio");
  c.colunaId = QStringLiteral("IdPremio");
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.expressaoCodigo = QStringLiteral("(SELECT F.NumPessoa FROM Funcionario AS F WHERE F.IdPessoa = Premio.IdPessoa)");
  c.condicao = QStringLiteral("NumPeriodo = ?");
  c.valoresCondicao = {-100};
  c.titulo = c.legenda = titulo();
  c.tituloLista = c.tituloFicha = QStringLiteral("Lista de Reclassificação de Prémios");
  // The card's captions (" Estado do  Recibo", " Classe de Prémio") whole at this toolkit's fonts.
  c.larguraMinima = 12800;
  c.alturaMinima = 8200;
  c.formVistas = VistaLista;
  c.mudancaCodigo = MudancaCodigo::Ninguem;
  c.comp.abreSempreNaLista = true;
  c.comp.ferramentasEmMenu = true; // its menu: the five tools in a row, no lines between them
  c.comp.menuFerramentas = QStringLiteral("COLUNAS AGRUPAR PROCURAR ORDENAR FILTRAR").split(QLatin1Char(' '));
  c.textos.tituloFalhaGravar = QStringLiteral("Gravar Prémios");
  // F12 in the lines asks the list's question; such questions are OK or Cancel under the stop sign.
  c.comp.f12NasLinhasComoLista = c.comp.perdaOkCancelar = true;
  // Home and End walk the list as Page Up and Page Down do, Ctrl or not.
  c.comp.homeEndSemCtrl = true;
  c.textos.falhaGravar = QStringLiteral("ESCRITA DE PRÉMIOS NAS TABELAS");
  c.textos.falhaLista = QStringLiteral("FALHA AO CONFIGURAR LISTA DE DADOS");
  c.cabecalho1Lista = QStringLiteral("\nLista de Recibos");
  c.cabecalho3Lista = QStringLiteral("RECIBOS");
  c.sqlLista = QStringLiteral(
      "SELECT * FROM (SELECT P.IdPremio, P.NumPeriodo, P.IdPessoa, P.IdRecibo, P.TipoRecibo, P.EstadoRecibo, "
      "P.Registo, P.ControloUser, P.ControloData, F.NumPessoa, F.NomePessoa, COALESCE(R.NumRecibo, 0) AS NumRecibo "
      "FROM Premio AS P LEFT JOIN Funcionario AS F ON F.IdPessoa = P.IdPessoa "
      "LEFT JOIN Recibos AS R ON R.IdRecibo = P.IdRecibo) AS LISTA");
}

// The list's columns.
void declaraLista(RecordWindowConfig &c) {
  // The list: its state, slip, employee and kind, in that order.
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("N.º Funcionário"), 1200,
                               QStringLiteral("Número do Funcionário"), QStringLiteral("N.º Funcionário : "));
  c.codigoLista.position = 4;
  GridColumn &pessoa = c.colunaLista(QStringLiteral("IdPessoa"), QString(), 0);
  pessoa.visible = false;
  pessoa.position = 1;
  GridColumn &estado =
      c.colunaLista(QStringLiteral("EstadoRecibo"), QStringLiteral("Estado"), 1400, QStringLiteral("Estado do Recibo"),
                    QStringLiteral("Estado: "), QStringLiteral("Estado N/ Definido"));
  estado.valueType = GridValueType::Integer;
  estado.position = 2;
  for (const char *t : {"Aberto", "Processado", "Encerrado"})
    estado.valueList.add(estado.valueList.count(), QString::fromLatin1(t));
  // The state's pictures, drawn once the window (and its screen) exists.
  c.antesDaLista += [](RecordWindow &w) {
    GridValueList estados;
    for (const char *t : {"Aberto", "Processado", "Encerrado"}) {
      const int n = estados.count();
      estados.add(n, QString::fromLatin1(t), QIcon(ImagemEstado(n)));
    }
    w.Grelha()->setColumnValueList(QStringLiteral("EstadoRecibo"), estados);
  };

  GridColumn &recibo = c.colunaLista(QStringLiteral("NumRecibo"), QStringLiteral("N.º Recibo"), 1000,
                                     QStringLiteral("Número do Recibo"), QStringLiteral("N.º Recibo : "));
  recibo.position = 3;
  c.colunaLista(QStringLiteral("NomePessoa"), QStringLiteral("Nome Funcionário"), 3000,
                QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome Funcionário: "))
      .position = 5;
  GridColumn &tipo =
      c.colunaLista(QStringLiteral("TipoRecibo"), QStringLiteral("Tipo"), 1000, QStringLiteral("Tipo do Recibo"),
                    QStringLiteral("Tipo: "), QStringLiteral("Tipo N/ Definido"));
  tipo.valueType = GridValueType::Integer;
  tipo.position = 6;
  tipo.valueList.add(0, QStringLiteral("Mensal"));
  tipo.valueList.add(1, QStringLiteral("Extra"));
}

// The card: the record's date, the slip's kind, state and number, the employee's centres and class, the total.
void declaraFicha(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  FichaDeclarada &f = c.ficha;
  f.pastas = {PastaValores};
  // The prize's creation date: a date picked marks the card changed, the save stamps the server's day.
  e->registo =
      f.data(QStringLiteral("Registo"), QStringLiteral("Registo :"), acima(0, 0)).nome(QStringLiteral("EcrData"));
  f.lista(QStringLiteral("TipoRecibo"), QStringLiteral(" Tipo de Recibo"),
          {QStringLiteral("Normal"), QStringLiteral("Extra"), QStringLiteral("N/D")}, acima(0, 1))
      .nome(QStringLiteral("EcrTipo_0"))
      .valorNovo(PremiosFuncionario::SemTipo);
  f.lista(QStringLiteral("EstadoRecibo"), QStringLiteral(" Estado do  Recibo"),
          {QStringLiteral("Aberto"), QStringLiteral("Processado"), QStringLiteral("Encerrado"), QStringLiteral("N/D")},
          acima(0, 2))
      .nome(QStringLiteral("EcrTipo_1"))
      .valorNovo(PremiosFuncionario::SemEstado)
      .soLeitura();
  e->recibo =
      f.texto(QString(), QStringLiteral("Recibo Nº :"), acima(1, 0)).nome(QStringLiteral("EcrRecibo")).proprio();
  // Two to a row under the row above.
  const auto informacao = [&f](const char *legenda, PesquisaCampo p, int lugar, const char *nome) {
    return f.pesquisa(QString(), QString::fromUtf8(legenda), p, acima(1 + lugar / 2, lugar % 2))
        .nome(QString::fromLatin1(nome))
        .proprio();
  };
  e->analitico = informacao(" Centro Analitico",
                            {QStringLiteral("CentroAnalitico"), QStringLiteral("IdCentroAnalitico"),
                             QStringLiteral("CodCentroAnalitico"), QStringLiteral("DescCentroAnalitico")},
                            1, "EcrCombo_0");
  e->custo = informacao(
      " Centro Custo",
      {QStringLiteral("CCusto"), QStringLiteral("IdCCusto"), QStringLiteral("CodCCusto"), QStringLiteral("DescCCusto")},
      2, "EcrCombo_1");
  e->classe = informacao(" Classe de Prémio",
                         {QStringLiteral("ClasseF"), QStringLiteral("IdClasseF"), QStringLiteral("CodClasseF"),
                          QStringLiteral("DescClasseF")},
                         3, "EcrCombo_2");
  e->total = f.texto(QString(), QStringLiteral(" Total"), acima(3, 0)).nome(QStringLiteral("EcrTotal")).proprio();
  e->estado = f.titulo(QString(), acima(4, 0)).nome(QStringLiteral("lblEstado"));
  // Who changed the prize last, and on which day: shown, never typed.
  e->utilizador =
      f.rotulo(QString(), QStringLiteral("Utilizador :"), acima(5, 0)).nome(QStringLiteral("lblUser_0")).proprio();
  e->alteracao = f.rotulo(QString(), QStringLiteral("Última Alteração :"), acima(5, 1))
                     .nome(QStringLiteral("lblUser_1"))
                     .proprio();
}

// The window made: its picture, its "Abrir", the total that follows the lines, and the period asked for.
void ligaPreparacao(RecordWindowConfig &c, std::shared_ptr<Estado> e, std::shared_ptr<QPointer<RecordWindow>> janela,
                    GrelhaLinhas::NaJanela grelha) {
  c.preparaJanela += [e, janela, grelha](RecordWindow &w) {
    *janela = &w;
    // "Grupos": the groups chosen are shown closed.
    w.Lista()->gruposFechadosAposDialogo = true;
    // The grid tools' menu as this window names them.
    if (QAction *a = w.Tecla(QStringLiteral("COLUNAS")))
      a->setText(QStringLiteral("Configurar Colunas"));
    if (QAction *a = w.Tecla(QStringLiteral("AGRUPAR")))
      a->setText(QStringLiteral("Grupos(Sim/Não)"));
    // The state's picture before its text.
    if (QHBoxLayout *h = frmRegistoPeriodo::EmLinha(e->estado.em(w))) {
      auto *imagem = new QLabel(h->parentWidget());
      imagem->setObjectName(QStringLiteral("Imagem"));
      imagem->setFixedSize(16, 16);
      h->insertWidget(0, imagem);
      h->setStretch(1, 1);
    }
    // Beside the employee: his prize of the period opened.
    if (QBoxLayout *linha = ListaCodigo::LinhaDoCodigo(w)) {
      auto *vai = new QPushButton(QStringLiteral("Abrir"), w.Codigo()->parentWidget());
      vai->setObjectName(QStringLiteral("Btn_Go"));
      vai->setToolTip(QStringLiteral("Abrir o prémio do funcionário"));
      vai->setAutoDefault(false);
      linha->insertWidget(linha->indexOf(w.Codigo()) + 1, vai);
      QObject::connect(vai, &QPushButton::clicked, &w, [&w, grelha] { abreFuncionario(w, *grelha); });
    }
    new frmRegistoPeriodo::Estado<Estado>(&w, e);
    w.Codigo()->installEventFilter(new FocoNoFuncionario(w, *e));
    // The employee is picked from those the pay run processes, "number - name", and only among them: the list
    // stands in the code box's place, which keeps the number chosen for the searches and the save.
    QComboBox *funcionario =
        ListaCodigo::Cria(w, QStringLiteral("EcrFuncionario"), ListaCodigo::SqlFuncionariosProcessados(w));
    funcionario->installEventFilter(new FocoNoFuncionario(w, *e));
    w.Codigo()->setFocusProxy(funcionario);
    w.Codigo()->hide();
    // No saved view: by slip number.
    w.Lista()->apresentacao = [antes = w.Lista()->apresentacao](LayoutGrid &g) {
      if (antes)
        antes(g);
      g.setSortKeys({GridLayout::Level{QStringLiteral("NumRecibo"), 1, 0}});
    };
    if (GrelhaLinhas *l = *grelha) {
      // The total follows every change of the lines.
      QAbstractItemModel *m = l->Grelha()->dataModel();
      const auto soma = [&w, e, l] { poeTotal(w, *e, *l); };
      QObject::connect(m, &QAbstractItemModel::modelReset, &w, soma);
      QObject::connect(m, &QAbstractItemModel::dataChanged, &w, soma);
      QObject::connect(m, &QAbstractItemModel::rowsInserted, &w, soma);
      QObject::connect(m, &QAbstractItemModel::rowsRemoved, &w, soma);
    }
    frmRegistoPeriodo::PeriodoDoDia(e->periodo, w.Ligacao());
    w.MudaCondicao({e->periodo.Numero()});
    poeTitulos(w, e->periodo);
  };
  // As soon as the window is shown, the period to work on. The list's Insert
  // is seen before the frame's keys (which the frame watches from the end of its making).
  c.primeiraActivacao += [e](RecordWindow &w) {
    w.Grelha()->tableView()->installEventFilter(new InsereNaLista(w));
    QTimer::singleShot(50, &w, [&w, e] { escolhePeriodo(w, *e); });
  };
}

// The last change's user and day on the card.
void poeAlteracao(RecordWindow &w, const Estado &e, const QString &utilizador, const QString &dia) {
  for (const auto &[rotulo, texto] : {std::pair{e.utilizador.em(w), utilizador}, std::pair{e.alteracao.em(w), dia}})
    if (rotulo)
      rotulo->setText(texto);
}

// The card shown: the slip, the employee's centres and class, the prize's state.
void ligaFicha(RecordWindowConfig &c, std::shared_ptr<Estado> e, GrelhaLinhas::NaJanela grelha) {
  // The stored prize names its employee by id: the code box shows his number.
  c.carregaFicha += frmRegistoPeriodo::NumeroDoFuncionario;
  // A new choice of employee only empties his centres and class: "Abrir" opens his prize.
  c.codigoEscolhido = [e](RecordWindow &w, const QString &) {
    for (const Controlo<QComboBox> &i : {e->analitico, e->custo, e->classe})
      if (QComboBox *b = i.em(w))
        b->setCurrentIndex(-1);
    return true;
  };
  // The slip's number (0 before it has one) and the employee's centres and class.
  c.carregaFicha += [e, grelha](RecordWindow &w, const QSqlRecord &r) {
    if (QLineEdit *n = e->recibo.em(w)) {
      n->setReadOnly(true);
      n->setText(QString::number(w.Ligacao()
                                     ? w.Ligacao()
                                           ->scalar(QStringLiteral("SELECT NumRecibo FROM Recibos WHERE IdRecibo = ?"),
                                                    {r.value(QStringLiteral("IdRecibo")).toInt()})
                                           .toInt()
                                     : 0));
    }
    poeFuncionario(w, *e, w.Codigo()->text());
    poeAlteracao(w, *e, r.value(QStringLiteral("ControloUser")).toString().trimmed(),
                 FormaData::texto(QDate::fromString(
                     r.value(QStringLiteral("ControloData")).toString().trimmed().left(10), Qt::ISODate)));
    // Reached by a move, or shown again after a save or a cancel: shown, not opened.
    e->aberto = !w.EmMovimento() && !e->soMostra;
    poeEstado(w, *e, *grelha,
              r.value(QStringLiteral("EstadoRecibo")).isNull() ? PremiosFuncionario::SemEstado
                                                               : r.value(QStringLiteral("EstadoRecibo")).toInt());
    // Shown from one prize to another the frame's mode stays: the prize's own follows its state.
    aplicaModo(w, *e, *grelha, EstadoFicha::Modo::Consulta);
  };
  c.limpaFicha += [e, grelha](RecordWindow &w, const QString &codigo) {
    if (QLineEdit *n = e->recibo.em(w)) {
      n->setReadOnly(true);
      n->clear();
    }
    poeFuncionario(w, *e, codigo);
    // The clerk and the working day, which the card's date takes too.
    const QDate dia = Sessao::atual().DataTrabalho;
    poeAlteracao(w, *e, w.Loja() ? w.Loja()->Contexto().utilizador : QString(), FormaData::texto(dia));
    if (QDateEdit *d = e->registo.em(w))
      d->setDate(dia);
    poeEstado(w, *e, *grelha, PremiosFuncionario::SemEstado);
  };
}

// The window's own actions, its printing and its modes.
void ligaAccoes(RecordWindowConfig &c, std::shared_ptr<Estado> e, GrelhaLinhas::NaJanela grelha) {
  // ELIMINAR does nothing: a prize is emptied of its lines, not deleted; nor
  // does HELP. A save or a cancel shows the prize again, then the picker's
  // focus makes the card an empty new prize of the same employee.
  c.accaoPropria = [e](RecordWindow &w, const QString &chave) {
    if (chave == QLatin1String("ELIMINAR") || chave == QLatin1String("HELP"))
      return true;
    // A new prize for the picker's employee: from the list, the current row's.
    if (chave == QLatin1String("NOVO")) {
      if (!w.FichaVisivel())
        w.MudaEcra();
      w.PrepararNovoRegisto(w.Codigo()->text());
      w.Codigo()->setFocus();
      return true;
    }
    if ((chave != QLatin1String("GRAVAR") && chave != QLatin1String("ANULAR")) || !w.FichaVisivel())
      return false;
    e->soMostra = true;
    if (chave == QLatin1String("GRAVAR"))
      w.GravarFicha();
    else
      w.AnularAlteracoes();
    e->soMostra = false;
    if (w.Codigo()->hasFocus())
      novoDoFuncionario(w, *e);
    return true;
  };
  c.imprimeLista = [e, grelha](RecordWindow &w, bool directo) {
    const QLineEdit *recibo = e->recibo.em(w);
    Imprime(w, *grelha, recibo ? recibo->text().trimmed() : QString(), directo);
  };
  // The card previews its lines.
  c.botoesDefinidos += [e, grelha](RecordWindow &w) {
    if (!w.FichaVisivel())
      return;
    if (QAction *a = w.Tecla(QStringLiteral("PREVIEW")))
      a->setEnabled(true);
    aplicaModo(w, *e, *grelha, w.Estado().modo());
  };
  // The card's modes are the prize's own; a processed or closed prize takes no change.
  c.modoDefinido += [e, grelha](RecordWindow &w, EstadoFicha::Modo m) { aplicaModo(w, *e, *grelha, m); };
  c.fichaAlteravel = [e](RecordWindow &) { return !fechado(*e); };
}

// The save writes the prize and its lines; a prize is never deleted.
void ligaGravacao(RecordWindowConfig &c, std::shared_ptr<Estado> e) {
  c.gravaRegisto = [e](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    PremiosFuncionario::Premio p = premioDe(cn, *e, r);
    PremiosFuncionario::Contexto x;
    x.utilizador = ctx.utilizador;
    x.relogio = ctx.relogio;
    const PremiosFuncionario::Resultado res = PremiosFuncionario::Grava(cn, x, p, erro);
    // A failed statement is the error dialog's; a refusal, or no key given back, the save's notice.
    if (res == PremiosFuncionario::Resultado::Falhou && !erro.startsWith(PremiosFuncionario::TextoFalhaId()))
      r.falhaInesperada = true;
    if (res != PremiosFuncionario::Resultado::Feito)
      return false;
    r.id = p.id;
    return true;
  };
  c.podeEliminar = [](DbConnection &, const QString &, QString &erro) {
    erro = QStringLiteral("Os prémios não se eliminam: grave o prémio sem linhas.");
    return false;
  };
}

// The side bar's commands.
void declaraBarra(RecordWindowConfig &c, std::shared_ptr<Estado> e) {
  // "Consulta": the period first, then the list's group tools; "Ficha" has no items (the line grid's
  // Insert and Delete keys insert and take out lines).
  c.itensLista = {};
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("PERIODO"),
                                                      QStringLiteral("Seleccionar Período"),
                                                      [e](RecordWindow &w) { escolhePeriodo(w, *e); }};
  for (const auto &[chave, legenda] :
       {std::pair{"GRUPO", "Grupos"}, std::pair{"ABRIR", "Abrir Grupos"}, std::pair{"FECHAR", "Fechar Grupos"}})
    c.comandosBarra << RecordWindowConfig::ComandoBarra{
        QStringLiteral("LISTA"), QString::fromLatin1(chave), QString::fromLatin1(legenda),
        [k = QString::fromLatin1(chave)](RecordWindow &w) { w.Accao(k); }};
}

} // namespace

RecordWindowConfig Configuracao() {
  auto e = std::make_shared<Estado>();
  auto janela = std::make_shared<QPointer<RecordWindow>>();
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  declaraTabela(c);
  declaraLista(c);
  declaraFicha(c, e);
  c.detalhes = {linhas()};
  const GrelhaLinhas::NaJanela grelha = GrelhaLinhas::NaFicha(c, 0, declaracaoLinhas(janela, e));

  ligaPreparacao(c, e, janela, grelha);
  ligaFicha(c, e, grelha);
  ligaAccoes(c, e, grelha);
  ligaGravacao(c, e);
  declaraBarra(c, e);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmPremios
