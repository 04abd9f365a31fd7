#include "frmTab06Banco.h"

#include "AgenciasBanco.h"
#include "BancosSchema.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "listings/frm2004Preview.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTreeView>

namespace frmTab06Banco {

namespace {

const QString Titulo = QStringLiteral("Bancos/Agências");

const QString Id = QStringLiteral("IdAgenciaBanco");
const QString Codigo = QStringLiteral("CodAgenciaBanco");
const QString Designacao = QStringLiteral("DescAgenciaBanco");
const QString Registo = QStringLiteral("Registo");
const QString Utilizador = QStringLiteral("ControloUser");
const QString Data = QStringLiteral("ControloData");
// The key of the branch lines in the save's record.
const QString Agencias = QStringLiteral("Agencias");

DetalheFicha agencias() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridDetalhes");
  d.quadro = QStringLiteral("FrEcrTab_0");
  d.legenda = QStringLiteral("Agências/Balcões");
  d.nomeVistas = QStringLiteral("cbViewsAG");
  d.formVistas = 9601;
  d.sql = QStringLiteral("SELECT IdAgenciaBanco, CodAgenciaBanco, DescAgenciaBanco, Registo, ControloUser, "
                         "ControloData FROM AgenciaBanco");
  d.condicao = QStringLiteral("IdBanco = ?");
  d.ordem = Codigo;
  // The rows are edited with the card: the grid stays open while it changes.
  d.soEmConsulta = false;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE AGÊNCIAS");
  return d;
}

ColunaLinha coluna(const QString &c, const char *legenda, int largura, const char *descricao, const char *prefixo) {
  return ColunaLinha::De(c, QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao),
                         QString::fromUtf8(prefixo));
}

// A typed text, no longer than its column.
ColunaLinha texto(ColunaLinha l) {
  l.editada(GridEditKind::TextBox, QStringLiteral("EditText"));
  const ColumnDef *c = RecordStore::Coluna(DatabaseKind::CompanyYear, QStringLiteral("AgenciaBanco"), l.coluna);
  l.tamanho = c && c->size > 0 ? c->size : 0;
  return l;
}

ColunaLinha dia(ColunaLinha l) {
  return l.tipada(GridValueType::Date, QStringLiteral("dd-MM-yyyy")).centrada();
}

// A code typed: the one last accepted stays; a stored branch keeps a code; a
// new row emptied keeps nothing; a code another row has is refused.
bool aceitaCodigo(GrelhaLinhas &g, int linha, QVariant &valor, QString &erro) {
  const QString codigo = valor.toString().trimmed();
  const LinhaGrelha &l = g.Linha(linha);
  const QString aceite = l.aceite(Codigo).toString().trimmed();
  if (codigo == aceite || (codigo.isEmpty() && l.lida)) {
    valor = aceite;
    return true;
  }
  if (codigo.isEmpty()) {
    g.Limpa(linha);
    valor = QString();
    return true;
  }
  for (int r = 0; r < g.Quantas(); ++r)
    if (r != linha && g.Linha(r).texto(Codigo) == codigo) {
      erro = AgenciasBanco::TextoCodigoRepetido();
      return false;
    }
  valor = codigo;
  return true;
}

// A stored branch an employee has stays; a free one is deleted after the question.
bool podeRemover(RecordWindow &w, GrelhaLinhas &g, int linha) {
  const LinhaGrelha &l = g.Linha(linha);
  const int id = l.lida ? l.inteiro(Id) : 0;
  if (id <= 0)
    return true;
  if (!w.Ligacao())
    return false;
  QString erro;
  const int uso = AgenciasBanco::EmUso(*w.Ligacao(), id, erro);
  if (uso < 0) {
    CV2004RotinasBase::MostraErro(erro);
    return false;
  }
  if (uso > 0) {
    CV2004RotinasBase::Mensagem(AgenciasBanco::TextoBancoEmUso(), Titulo, 4, 0, &w);
    return false;
  }
  if (!CV2004RotinasBase::Mensagem(w.Config().textoConfirmaEliminar, Titulo, w.Config().tipoConfirmaEliminar, 0, &w))
    return false;
  // Confirmed, the branch goes at once: neither Anular nor a later Gravar brings it back.
  if (!AgenciasBanco::EliminaAgencia(*w.Ligacao(), id, erro)) {
    CV2004RotinasBase::MostraErro(erro);
    return false;
  }
  return true;
}

// The branch lines: the code always typed; the designation of a row with a
// code, its creation date only while the branch is new. The rows are as
// many as fit when the grid first shows, more for a bank with more branches
// and for each row added, never fewer, the surplus blank; Enter after the
// last row's last cell and Insert on it add one, Delete leaves one last.
GrelhaLinhas::Declaracao declaracaoAgencias(std::function<bool(GrelhaLinhas &, int)> remover) {
  GrelhaLinhas::Declaracao d;
  d.nome = Agencias;
  d.tabela = QStringLiteral("AgenciaBanco");
  const auto temCodigo = [](const LinhaGrelha &l) { return !l.texto(Codigo).isEmpty(); };
  ColunaLinha designacao = texto(coluna(Designacao, "Designação", 5000, "Designação do Balcão", "Designação: "));
  designacao.editavelQuando = temCodigo;
  ColunaLinha registo = dia(coluna(Registo, "Registo", 1250, "Data de Registo", "Registo: "));
  registo.editada(GridEditKind::Calendar);
  registo.editavelQuando = [temCodigo](const LinhaGrelha &l) { return temCodigo(l) && !l.lida; };
  d.colunas = {coluna(Id, "", 0, "", ""),
               texto(coluna(Codigo, "Código Balcão", 1200, "Código/Número do Balcão", "Balcão: ")),
               designacao,
               registo,
               coluna(Utilizador, "Utilizador", 750, "Utilizador que efectuou a última alteração", "Utilizador: "),
               dia(coluna(Data, "Última Alt.", 950, "Data da última alteração", "Última Alteração: "))};
  d.chave = Codigo;
  d.colunaUtilizador = Utilizador;
  d.colunaData = Data;
  d.colunaRegisto = Registo;
  d.contagemFixa = true;
  d.enterAcrescenta = true;
  d.insereAposUltima = true;
  d.insereSoNumaLinha = true;
  d.removeMantemQuantas = true;
  // A stored branch removed is deleted there and then, a new one only dropped: the bank's card stays as it was.
  d.removeMarcaAlteradas = false;
  d.ordemEnter = {Codigo, Designacao, Registo};
  d.aceita = [](GrelhaLinhas &g, int linha, const QString &c, QVariant &valor, QString &erro) {
    return c != Codigo || aceitaCodigo(g, linha, valor, erro);
  };
  d.podeRemover = std::move(remover);
  // Read trimmed, as stored ("´" where "'" was typed).
  d.lida = [](QVariantMap &m) {
    for (const QString &c : {Codigo, Designacao, Utilizador})
      m.insert(c, m.value(c).toString().trimmed());
  };
  return d;
}

// The branch lines of the card, as the save received them.
QVector<AgenciasBanco::Agencia> linhasDe(const RegistoDados &r) {
  QVector<AgenciasBanco::Agencia> linhas;
  const LinhasGrelha l = r.linhas.value(Agencias);
  for (int n = 0; n < l.Quantas(); ++n) {
    const LinhaGrelha &g = l.Linha(n);
    AgenciasBanco::Agencia a;
    a.linha = n + 1;
    a.id = g.lida ? g.inteiro(Id) : 0;
    a.codigo = g.texto(Codigo);
    a.designacao = g.texto(Designacao);
    a.registo = g.dia(Registo);
    a.alterada = g.alterada;
    linhas << a;
  }
  return linhas;
}

QList<int> removidasDe(const RegistoDados &r) {
  QList<int> ids;
  const LinhasGrelha l = r.linhas.value(Agencias); // held: the loop reads a member of it
  for (const LinhaGrelha &g : l.Removidas())
    ids << g.inteiro(Id);
  return ids;
}

int idBanco(const RegistoDados &r) {
  return r.id.isValid() && !r.id.isNull() ? r.id.toInt() : 0;
}

// The card's preview of its branch lines, titled with the bank's sigla and designation.
void previaAgencias(RecordWindow &w, GrelhaLinhas *linhas) {
  if (!linhas)
    return;
  const QString titulo = QStringLiteral("Agências/Balcões");
  const QString banco = w.Codigo()->text() + QStringLiteral(" - ") + w.ValorCampo(0).toString();
  LayoutGrid *g = linhas->Grelha();
  g->setTag(banco);
  GridLayout::Print &p = g->printSettings();
  p.header1 = QStringLiteral("\r") + titulo;
  p.header3 = titulo.toUpper();
  auto *previa = new frm2004Preview(g, &w, frm2004Preview::RodapePaginas());
  previa->setAttribute(Qt::WA_DeleteOnClose);
  previa->setWindowTitle(QStringLiteral("Pré-Visualizar ") + titulo + QStringLiteral(" [") + banco +
                         QStringLiteral("]"));
  previa->show();
}

// The creation date's picker gives back, on losing the focus, the date it held
// when it took it: a pick only marks the card changed.
class RegistoDesfeito : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    auto *data = qobject_cast<QDateEdit *>(o);
    const bool foco = e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut;
    if (!data || !foco || static_cast<QFocusEvent *>(e)->reason() == Qt::PopupFocusReason)
      return false;
    if (e->type() == QEvent::FocusIn)
      m_antes = data->date();
    else if (m_antes.isValid())
      data->setDate(m_antes);
    return false;
  }

private:
  QDate m_antes;
};

// The card's stamps: the creation date "Registo :" a picker bound to its
// column, the last change and its user beside it (read-only, bound to none:
// the save's stamps write them); the list's stamp columns.
void carimbos(RecordWindowConfig &c) {
  FichaDeclarada &f = c.ficha;
  Controlo<QDateEdit> registo =
      f.data(Registo, QStringLiteral("Registo :"), acima(1)).nome(QStringLiteral("EcrData_0"));
  TabelaReferencia::PainelInfo p;
  p.utilizador =
      f.rotulo(QString(), QStringLiteral("Utilizador :"), acima(20, 0)).nome(QStringLiteral("lblUser_0")).soVigiado();
  p.actualizado = f.rotulo(QString(), QStringLiteral("Última Alteração :"), acima(20, 1))
                      .nome(QStringLiteral("lblUser_1"))
                      .soVigiado();
  c.carregaFicha += [p](RecordWindow &w, const QSqlRecord &linha) { TabelaReferencia::MostraInfo(w, p, &linha); };
  c.limpaFicha += [p, registo](RecordWindow &w, const QString &) {
    TabelaReferencia::MostraInfo(w, p, nullptr);
    if (QDateEdit *d = registo.em(w))
      d->setDate(Sessao::atual().DataTrabalho);
  };
  c.fichaFeita += [registo](RecordWindow &w) {
    if (QDateEdit *d = registo.em(w))
      d->installEventFilter(new RegistoDesfeito(d));
  };
  TabelaReferencia::ColunaData(c.colunaLista(Registo, QStringLiteral("Registo"), 950, QStringLiteral("Data de Registo"),
                                             QStringLiteral("Registo: ")));
  GridColumn &u =
      c.colunaLista(Utilizador, QStringLiteral("Utilizador"), 750,
                    QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "));
  u.visible = false;
  u.headerAlignment = GridAlignment::Centre;
  u.textAlignment = GridAlignment::Left;
  GridColumn &a = c.colunaLista(Data, QStringLiteral("Últ. Alteração"), 1100,
                                QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: "));
  TabelaReferencia::ColunaData(a);
  a.visible = false;
}

// The card's PREVIEW and IMPRIMIR follow the branches each reading finds:
// off for a bank without any; the card reached from the list turns them on.
void impressaoPelasAgencias(RecordWindowConfig &c, const GrelhaLinhas::NaJanela &linhas) {
  struct Impressao {
    bool comAgencias = true;
    bool daLista = false;
  };
  auto impressao = std::make_shared<Impressao>();
  c.detalhes[0].lido = [lido = c.detalhes[0].lido, linhas, impressao](RecordWindow &w, GrelhaDetalhe &g) {
    if (lido)
      lido(w, g);
    impressao->comAgencias = *linhas && (*linhas)->Lidas() > 0;
    w.ActivaBotoesGrelha();
  };
  c.botoesDefinidos += [impressao](RecordWindow &w) {
    if (!w.FichaVisivel()) {
      impressao->daLista = true;
      return;
    }
    if (impressao->daLista) {
      impressao->daLista = false;
      impressao->comAgencias = true;
    }
    if (!impressao->comAgencias)
      for (const char *k : {"PREVIEW", "IMPRIMIR"})
        if (QAction *a = w.Tecla(QString::fromLatin1(k)))
          a->setEnabled(false);
  };
}

// Whether the branch grid is "in edit": the grid or one of its cell editors
// took the focus last in the window. The side bar taking the focus on a
// click is not the clerk leaving the grid: its line commands act on it.
void segueGrelhaEmEdicao(RecordWindow &w, const GrelhaLinhas::NaJanela &linhas, const std::shared_ptr<bool> &emEdicao) {
  RecordWindow *janela = &w;
  QObject::connect(qApp, &QApplication::focusChanged, janela, [janela, linhas, emEdicao](QWidget *, QWidget *agora) {
    if (!agora || !*linhas || !janela->isAncestorOf(agora))
      return;
    const LayoutGrid *g = (*linhas)->Grelha();
    const QWidget *barra = janela->Barra();
    if (agora == g || g->isAncestorOf(agora))
      *emEdicao = true;
    else if (!barra || (agora != barra && !barra->isAncestorOf(agora)))
      *emEdicao = false;
  });
}

// Home and End alone walk the banks on the card too, as Page Up and Page Down;
// after a delete on the card the bank of the row above (or of the second row)
// shows, a new bank when none is left; on the list the row that takes the
// deleted one's place, a new bank when the list is emptied; Anular on a new
// bank reads the list again first; the designation, the "Registo :" picker and
// their captions are greyed with the fields they stand for.
void teclasEEliminacao(RecordWindowConfig &c) {
  c.comp.homeEndSemCtrl = true;
  c.comp.limpaAposEliminar = false;
  c.comp.eliminaParaAnterior = false;
  c.comp.novoListaVazia = true;
  c.comp.anularNovoReleLista = true;
  c.comp.coresPorEstado = true;
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("Banco");
  d.titulo = Titulo;
  d.tituloLista = QStringLiteral("Lista de Bancos");
  d.descricaoCodigo = QStringLiteral("Sigla do Banco");
  d.descricaoNome = QStringLiteral("Designação do Banco");
  d.semNome = QStringLiteral("Designação N/ Definida");
  d.formVistas = 9600;
  d.direito = DireitoBancos;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.pastaPrincipal = QStringLiteral("Agên&cias/Balcões");
  d.mudancaCodigo = MudancaCodigo::Todos; // the bank keeps its id, so its branches and employees follow it
  d.linhas = agencias();
  d.carimbos = false; // the window's own: a "Registo :" picker, the last change and its user
  // One tab, the branches': the card group holds no tab items.
  d.geralSoComCamposExtra = true;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = QStringLiteral("Banco");
  c.textoConfirmaEliminar = QStringLiteral("Confirma a eliminação deste registo?");
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso; // OK or Cancel under the exclamation sign
  // The card's "L&ista" and F12 ask OK or Cancel under a stop, as the other ways off a changed card.
  c.comp.perdaBotaoNao = false;
  c.comp.escapeFocaFechar = true; // Escape on a bank just read rests on "&Fechar"
  // The designation shows as stored, "´" where "'" was typed.
  c.comp.repoeApostrofe = false;
  // The branch grid and its cell editors keep the moves and Escape for themselves.
  c.comp.detalheGuardaTeclas = true;
  // An empty table opens on the card, on a new bank.
  c.comp.abreSempreNaLista = false;
  c.comp.moveSemCodigoFica = false; // a move reads whatever code the row has
  c.comp.homeEndListaMove = true;   // Home and End on the list are its first and last moves
  teclasEEliminacao(c);
  // Delete on the list deletes as the toolbar's Eliminar does, whatever the card last left its button in.
  c.comp.deletePeloBotaoFicha = false;
  // The grid tools in the drop-down "OPGRELHA", for the list alone: on the card they do nothing.
  c.comp.ferramentasEmMenu = true;
  c.comp.ferramentasNoDetalhe = false;
  c.larguraMinima = 10545;
  c.alturaMinima = 7830;
  c.colunaPesquisa.clear(); // the search box lists the codes
  c.cabecalho1Lista = QStringLiteral("\r") + d.tituloLista;
  c.cabecalho3Lista = QStringLiteral("BANCOS");
  // A saved view whose filter the query cannot take: told, then (unless the
  // clerk ends) the whole list without the filter.
  c.comp.repeteListaSemFiltro = true;
  c.codigoLista.caption = QStringLiteral("Sigla");
  c.codigoLista.width = 950;
  c.codigoLista.groupPrefix = QStringLiteral("Sigla : ");
  TabelaReferencia::Designacao(c).width = 5750;
  TabelaReferencia::Designacao(c).groupPrefix = QStringLiteral("Designação do Banco: ");
  carimbos(c);
  // The list scrolls sideways whole.
  c.colunasFixasLista = 0;

  auto janela = std::make_shared<QPointer<RecordWindow>>();
  const GrelhaLinhas::NaJanela linhas = GrelhaLinhas::NaFicha(
      c, 0,
      declaracaoAgencias([janela](GrelhaLinhas &g, int linha) { return *janela && podeRemover(**janela, g, linha); }));
  c.previaFicha = [linhas](RecordWindow &w, bool) { previaAgencias(w, *linhas); };
  impressaoPelasAgencias(c, linhas);
  c.preparaJanela += [janela](RecordWindow &w) {
    *janela = &w;
    w.RotuloCodigo()->setText(QStringLiteral("Sigla :"));
    w.RotuloCodigo()->setToolTip(QStringLiteral("Clique para alterar código"));
  };
  // The branches are typed on a bank with a code: shown, changed or new under a typed code.
  c.modoDefinido += [linhas](RecordWindow &, EstadoFicha::Modo m) {
    if (*linhas)
      (*linhas)->Activa(m == EstadoFicha::Modo::Consulta || m == EstadoFicha::Modo::Alterada ||
                        m == EstadoFicha::Modo::NovoComCodigo);
  };
  // Stamped with the working date, as its branch lines are.
  c.regras = TabelaReferencia::Regras(
      c,
      [](DbConnection &cn, RegistoDados &r, QString &erro) {
        return AgenciasBanco::Verifica(cn, idBanco(r), linhasDe(r), removidasDe(r), erro);
      },
      true);
  c.passosGravacao << RecordStoreConfig::Regra([](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r,
                                                  QString &erro) {
    return AgenciasBanco::Grava(cn, idBanco(r), linhasDe(r), removidasDe(r), ctx.utilizador, ctx.dataTrabalho, erro);
  });
  // The side bar: the code change (the label "Sigla :"'s click, on a stored
  // bank) and the branch lines' commands, which act while the branch grid or
  // one of its editors holds the focus; the list's group "Consulta".
  c.legendaGrupoLista = QStringLiteral("Consulta");
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("MUDACODIGO"),
                                                      QStringLiteral("Alterar Código"), [](RecordWindow &w) {
                                                        if (w.IdRegisto().toInt() >= 1)
                                                          w.ClickCodigo();
                                                      }};
  auto emEdicao = std::make_shared<bool>(false);
  c.fichaFeita += [linhas, emEdicao](RecordWindow &w) { segueGrelhaEmEdicao(w, linhas, emEdicao); };
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("INSERELIN"),
                                                      QStringLiteral("Inserir Linha"),
                                                      [linhas, emEdicao](RecordWindow &) {
                                                        if (!*linhas || !*emEdicao)
                                                          return;
                                                        (*linhas)->TomaEditor();
                                                        (*linhas)->InsereLinha();
                                                      }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("ELIMINALIN"),
                                                      QStringLiteral("Eliminar Linha"),
                                                      [linhas, emEdicao](RecordWindow &) {
                                                        if (!*linhas || !*emEdicao)
                                                          return;
                                                        (*linhas)->TomaEditor();
                                                        (*linhas)->RemoveLinha();
                                                        (*linhas)->Grelha()->tableView()->setFocus();
                                                      }};
  c.podeEliminar = AgenciasBanco::PodeEliminarBanco;
  c.textos.tipoRecusaEliminar = 4; // the in-use refusal is a stop notice
  // The bank's branches go with it, in the delete's transaction.
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao(AgenciasBanco::EliminaDoBanco);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTab06Banco
