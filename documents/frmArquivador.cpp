#include "frmArquivador.h"
#include "platform/sys/FormaData.h"

#include "ClsPlicEditSys.h"
#include "ClsPlicTabelas.h"
#include "clsPlicAtalhos.h"
#include "clsPlicCfgBase.h"
#include "clsPlicPermiUsr.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordWindow.h"
#include "forms/ServicosFicha.h"
#include "frmArqAnexo.h"
#include "frmArqLoad.h"
#include "frmSelAtalho.h"
#include "mail/ClsEnviaEmail.h"
#include "mail/frm07ListaEnderecos.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/CaixaData.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace frmArquivador {

namespace {

const QString kTitulo = QStringLiteral("Arquivador de Documentos");
const QString kCorvalume = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
const QString kGeral = QStringLiteral("Ge&ral");
const QString kVersoes = QStringLiteral("Versões/Anexos");
const QString kAtalhos = QStringLiteral("Atalhos");
constexpr int kPastaGeral = 0, kPastaVersoes = 1, kPastaAtalhos = 2;

// The controls of the card the window's own code reaches.
struct Campos {
  Controlo<QLineEdit> descricao, nome, bd, tipo;
  Controlo<QComboBox> pasta, separador, classificacao, permissao;
  Controlo<QCheckBox> fechado, alerta, compactar, documento;
  Controlo<QDateEdit> data, dataAlerta;
  Controlo<QLineEdit> mensagem;
};

Campos ficha(FichaDeclarada &f) {
  Campos k;
  f.pastas = {kGeral, kVersoes, kAtalhos};
  k.descricao = f.texto("DescPlic", "Descritivo ", acima(0, 0, 3)).nome("EcrTxt_0");
  k.pasta = f.pesquisa("IdPasta", " Pasta  ",
                       PesquisaCampo{QStringLiteral("PlicPasta"), QStringLiteral("IdPasta"), QStringLiteral("CodPasta"),
                                     QStringLiteral("DescPasta")},
                       acima(1, 0))
                .nome("EcrCombo_1")
                .semEscolha(0);
  k.separador = f.pesquisa("IdSP", " Separador",
                           PesquisaCampo{QStringLiteral("PlicSP"), QStringLiteral("IdSP"), QStringLiteral("CodSP"),
                                         QStringLiteral("DescSP")},
                           acima(1, 1))
                    .nome("EcrCombo_2")
                    .semEscolha(0);
  k.fechado = f.caixa("StatusPlic", "Fechado", acima(1, 2)).nome("EcrFlag_1");
  k.classificacao = f.pesquisa("IdClass", " Classificação",
                               PesquisaCampo{QStringLiteral("PlicClass"), QStringLiteral("IdClass"),
                                             QStringLiteral("CodClass"), QStringLiteral("DescClass")},
                               em(kGeral, 0, 0, 2))
                        .nome("EcrCombo_3")
                        .semEscolha(0);
  k.data = f.data("DtPlic", " Data", em(kGeral, 0, 2)).nome("EcrData_1");
  f.notas("ObsPlic", " Notas/Observações", em(kGeral, 1, 0, 3)).nome("EcrTxt_2");
  f.texto("PesqPlic", " Pesquisa", em(kGeral, 2, 0, 3)).nome("EcrTxt_4");
  k.nome = f.texto("NomePlic", " Nome", em(kGeral, 3, 0, 2)).nome("EcrTxt_5");
  k.tipo = f.texto("TipoPlic", " Ext.", em(kGeral, 3, 2)).nome("VerTxt_1").soLeitura();
  k.alerta = f.caixa("AlertaPlic", " Alerta", em(kGeral, 4, 0)).nome("EcrFlag_2");
  k.dataAlerta = f.data("DtMsgPlic", " Em", em(kGeral, 4, 1)).nome("EcrData_2");
  k.mensagem = f.texto("MsgPlic", "", em(kGeral, 4, 2)).nome("EcrTxt_3");
  k.compactar = f.caixa("ZipPlic", " Compactar", em(kGeral, 5, 0)).nome("EcrFlag_3");
  k.documento = f.caixa("FilePlic", "Documento", em(kGeral, 5, 1)).nome("VerFlag_2").soLeitura();
  k.bd = f.texto("BD", "", em(kGeral, 5, 2)).nome("EcrTxt_6").soLeitura();
  k.permissao = f.lista("PermiPlic", " Autorizações",
                        {QStringLiteral("0-S/Restrições"), QStringLiteral("1-Pasta"), QStringLiteral("2-Classificação"),
                         QStringLiteral("3-Personalizada")},
                        em(kGeral, 6, 0, 2))
                    .nome("EcrList_1");
  return k;
}

QVector<GridColumn> colunasLista() {
  const auto col = [](const char *chave, const char *legenda, int largura, const char *descricao, bool mostrada,
                      const QString &fonte = QString()) {
    GridColumn c =
        colunaGrelha(QString::fromLatin1(chave), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao));
    c.visible = mostrada;
    c.sqlSource = fonte;
    return c;
  };
  QVector<GridColumn> r{
      col("IdPlic", "", 0, "", false),
      col("CodPlic", "Nº Interno", 1200, "Nº Interno do Registo", false),
      col("DescPlic", "Descritivo do Documento", 2500, "Descritivo do Documento", true),
      col("TipoPlic", "Tipo", 2500, "Tipo/Extensão do Documento arquivado", true),
      col("ComAtalho", "Ligado", 800, "Documento com ligação a um registo de uma tabela", true,
          Arquivador::ExpressaoLigado()),
      col("ControloUser", "Utilizador", 1000, "Último Utilizador que gravou alterações", false),
      col("ControloData", "Data últ.Alt.", 1000, "Data da última alteração do registo", false),
      col("Registo", "Registo", 1000, "Data da entrada do registo", false),
      col("BD", "BD Arquivo", 1000, "Base de Dados de arquivo", false),
  };
  for (int i = 0; i < r.size(); ++i)
    r[i].position = i;
  // The number and the id are numbers: sorted by the code's index, not as texts.
  r[0].valueType = r[1].valueType = r[4].valueType = GridValueType::Integer;
  return r;
}

// Everything of one window that the frame does not keep: the opening, the
// navigator's choice, the card's contents and the lists of its tabs, the
// work folder and the objects of the document management.
class Estado : public QObject {
public:
  Estado(RecordWindow &w, const Arquivador::Abertura &a, std::shared_ptr<Arquivador::ContextoLoja> loja, Campos k)
      : QObject(&w), w(w), abertura(a), loja(std::move(loja)), k(k) {
    setObjectName(QStringLiteral("EstadoArquivador"));
  }
  ~Estado() override {
    // Every work file the window wrote goes with it.
    edit.RemoveAllFiles();
  }

  RecordWindow &w;
  Arquivador::Abertura abertura;
  std::shared_ptr<Arquivador::ContextoLoja> loja;
  Campos k;
  Arquivador::Escolha escolha;
  ClsPlicEditSys edit;
  clsPlicPermiUsr permi;
  clsPlicAtalhos atalhos;
  clsPlicCfgBase cfg;
  QTemporaryDir pasta;
  QString tituloSel = QStringLiteral("Lista de Documentos");
  // The opener's shortcut is preselected by the first shortcut fill only.
  bool primeiroAtalhos = true;

  // The card's contents.
  Arquivador::ConteudoFicha conteudo;
  bool semConteudo = true;
  // The work file opened for editing, and its bytes when it was written.
  QString ficheiroEditado;
  QByteArray bytesEditados;

  // The tabs' lists, read for the card's document.
  QTreeWidget *navegador = nullptr;
  QLabel *rotuloNavegador = nullptr;
  QPushButton *btLista = nullptr, *btTroca = nullptr;
  QRadioButton *opt[2] = {};
  GrelhaLinhas *versoes = nullptr, *anexos = nullptr, *ligacoes = nullptr;
  QPushButton *btFile[15] = {};
  bool versoesLidas = false, anexosAlterados = false, ligacoesLidas = false;
  // The record information: registered, updated, by whom.
  QLabel *verReg[3] = {};
  // The permission panel: its button, its tabs and the grids of the groups' and users' rights.
  QPushButton *btUser = nullptr;
  QTabWidget *tabPermi = nullptr;
  GrelhaLinhas *grupos = nullptr, *utilizadores = nullptr;
  QVector<Arquivador::Gravacao::Ligacao> novasLigacoes;
  QVector<qint32> ligacoesRemovidas;
  // The links tab: every link of the card's document as the save will leave
  // them (the stored ones not removed, IdLiga > 0, and those added, IdLiga
  // -1), the tree of their shortcuts and the key of the node last chosen.
  QVector<QVariantMap> ligacoesTodas;
  QTreeWidget *arvAtalhos = nullptr;
  QString chaveAtalho;

  qint32 idActual() const { return w.IdRegisto().toInt(); }
  bool podeEditar = true, podeAnexar = true;
  // The user's document-management rights, asked afresh at each use: create
  // (option 34), change the card (the document's edit grant and option 35, or
  // 34 for a new one) and delete (the edit grant and option 36, never a new one).
  bool opcao(int n) const { return abertura.opcaoPlic && abertura.opcaoPlic(n); }
  bool direitoCriar() const { return opcao(34); }
  bool direitoEditar() const { return podeEditar && (opcao(35) || (w.EmInsercao() && opcao(34))); }
  bool direitoEliminar() const { return podeEditar && opcao(36) && !w.EmInsercao(); }
  bool direitoAnexar() const { return podeAnexar || (w.EmInsercao() && opcao(34)); }

  void mensagem(const QString &texto, int tipo = 1, const QString &titulo = QString()) {
    CV2004RotinasBase::Mensagem(texto, titulo.isEmpty() ? kCorvalume : titulo, tipo, 0, &w);
  }
  // A click on the navigator's label fills its tree again.
  std::function<void()> clicaRotulo;

protected:
  bool eventFilter(QObject *o, QEvent *ev) override {
    if (o == rotuloNavegador && ev->type() == QEvent::MouseButtonRelease && clicaRotulo)
      clicaRotulo();
    return QObject::eventFilter(o, ev);
  }
};

Estado *estado(const RecordWindow &w) {
  return w.findChild<Estado *>(QStringLiteral("EstadoArquivador"), Qt::FindDirectChildrenOnly);
}

// --- List ---------------------------------------------------------------

void defineCondicao(RecordWindow &w, Estado &e) {
  QString condicao;
  QVariantList valores;
  Arquivador::CondicaoLista(e.escolha, condicao, valores);
  w.DefineCondicao(condicao, valores);
  const QString de = FormaData::texto(e.escolha.dataInicial);
  const QString a = FormaData::texto(e.escolha.dataFinal);
  QString prefixo;
  if (e.abertura.usoTabela)
    prefixo = e.atalhos.DescritivoTab(e.abertura.appAtalho, e.abertura.tabAtalho) + QStringLiteral(" : ");
  else if (e.abertura.usoLocal)
    prefixo = e.atalhos.AbreviaturaApp(e.abertura.appAtalho) + QStringLiteral(" : ");
  QString titulo = e.escolha.filtraPasta && e.escolha.tipoNavegador == 1
                       ? prefixo + e.tituloSel + QStringLiteral(" de ") + de + QStringLiteral(" a ") + a
                       : prefixo + QStringLiteral("Documentos de ") + de + QStringLiteral(" a ") + a;
  if (e.abertura.usoAtalho)
    titulo = e.abertura.donoAtalho + QStringLiteral("\n") + titulo;
  w.DefineTitulos(titulo, QStringLiteral("Dados do Documento"));
}

// --- Navigator ------------------------------------------------------------

void preencheAtalhos(Estado &e) {
  QTreeWidget *t = e.navegador;
  t->clear();
  QVector<Arquivador::LinhaAtalho> linhas;
  QString erro;
  if (!Arquivador::LinhasAtalhos(*e.w.Ligacao(), e.escolha, linhas, erro)) {
    QString m = QStringLiteral("FALHA AO PREENCHER NAVEGADOR COM ATALHOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  const bool preseleciona = e.abertura.atalho1 > 0 && e.primeiroAtalhos;
  const bool host = e.abertura.usoAtalho || e.abertura.usoLocal || e.abertura.usoTabela;
  QTreeWidgetItem *app = nullptr, *alvo = nullptr, *escolher = nullptr;
  QString chaveApp, chaveAlvo;
  for (const Arquivador::LinhaAtalho &l : linhas) {
    const QString tag = QStringLiteral("%1:%2:%3")
                            .arg(l.appAtalho, 2, 10, QLatin1Char('0'))
                            .arg(l.tabAtalho, 2, 10, QLatin1Char('0'))
                            .arg(l.bdAtalho);
    if (!host) {
      const QString c = QStringLiteral("P:%1:%2").arg(l.appAtalho, 2, 10, QLatin1Char('0')).arg(l.bdAtalho);
      if (c != chaveApp) {
        chaveApp = c;
        chaveAlvo.clear();
        app = new QTreeWidgetItem(t, {l.bdAtalho.isEmpty()
                                          ? e.atalhos.AbreviaturaApp(l.appAtalho)
                                          : l.bdAtalho + QLatin1Char('.') + e.atalhos.AbreviaturaApp(l.appAtalho)});
        app->setData(0, Qt::UserRole, c);
        app->setData(0, Qt::UserRole + 1, tag);
      }
    }
    const QString ca =
        QStringLiteral("T:%1:%2").arg(l.appAtalho * 1000 + l.tabAtalho, 8, 10, QLatin1Char('0')).arg(l.bdAtalho);
    if (ca != chaveAlvo) {
      chaveAlvo = ca;
      const QStringList texto{e.atalhos.DescritivoTab(l.appAtalho, l.tabAtalho)};
      alvo = app ? new QTreeWidgetItem(app, texto) : new QTreeWidgetItem(t, texto);
      alvo->setData(0, Qt::UserRole, ca);
      alvo->setData(0, Qt::UserRole + 1, tag);
    }
    const QString texto = l.descAtalho + (l.nPlic > 0 ? QStringLiteral("(%1)").arg(l.nPlic) : QString());
    auto *no = new QTreeWidgetItem(alvo, {texto});
    no->setData(0, Qt::UserRole, QStringLiteral("A:%1").arg(l.idAtalho, 10, 10, QLatin1Char('0')));
    no->setData(0, Qt::UserRole + 1, tag);
    if (!escolher || (preseleciona && l.idAtalho == e.abertura.atalho1))
      escolher = no;
  }
  t->expandAll();
  e.primeiroAtalhos = false;
  e.escolha.tipoNavegador = 2;
  if (escolher)
    t->setCurrentItem(escolher);
}

void preenchePastas(Estado &e) {
  QTreeWidget *t = e.navegador;
  t->clear();
  QVector<Arquivador::LinhaPasta> linhas;
  QString erro;
  if (!Arquivador::LinhasPastas(*e.w.Ligacao(), e.escolha, linhas, erro)) {
    QString m = QStringLiteral("FALHA AO PREENCHER NAVEGADOR");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  QTreeWidgetItem *pasta = nullptr;
  qint32 anterior = -1;
  for (const Arquivador::LinhaPasta &l : linhas) {
    if (l.idPasta != anterior || !pasta) {
      anterior = l.idPasta;
      pasta = new QTreeWidgetItem(t, {l.infoPasta});
      pasta->setData(0, Qt::UserRole, QStringLiteral("P:%1").arg(l.idPasta, 10, 10, QLatin1Char('0')));
      pasta->setData(0, Qt::UserRole + 1, l.infoPasta);
    }
    if (l.idSP > 0) {
      auto *s = new QTreeWidgetItem(pasta, {l.infoSP + QStringLiteral("( ") + QString::number(l.conta) + ')'});
      s->setData(
          0, Qt::UserRole,
          QStringLiteral("S:%1%2").arg(l.idPasta, 10, 10, QLatin1Char('0')).arg(l.idSP, 10, 10, QLatin1Char('0')));
      s->setData(0, Qt::UserRole + 1, l.infoPasta + QStringLiteral(" / ") + l.infoSP);
    }
  }
  t->expandAll();
  e.escolha.tipoNavegador = 1;
  if (t->topLevelItemCount() > 0)
    t->setCurrentItem(t->topLevelItem(0));
}

void clicaNo(Estado &e, QTreeWidgetItem *no) {
  if (!no)
    return;
  const QString chave = no->data(0, Qt::UserRole).toString();
  const QString tag = no->data(0, Qt::UserRole + 1).toString();
  Arquivador::Escolha &s = e.escolha;
  if (s.tipoNavegador == 1) {
    e.tituloSel = tag;
    if (chave.startsWith(QLatin1Char('P'))) {
      s.pastaSel = chave.mid(2).toInt();
      s.separadorSel = 0;
    } else {
      s.pastaSel = chave.mid(2, 10).toInt();
      s.separadorSel = chave.right(10).toInt();
    }
  } else if (s.tipoNavegador == 2) {
    s.appSel = tag.left(2).toInt();
    s.bdSel = tag.mid(6).trimmed();
    if (chave.startsWith(QLatin1Char('A'))) {
      s.atalhoSel = chave.mid(2).toInt();
      s.tabSel = tag.mid(3, 2).toInt();
      e.tituloSel = e.atalhos.DescritivoTab(s.appSel, s.tabSel) + QLatin1Char('/') + no->text(0);
    } else if (chave.startsWith(QLatin1Char('T'))) {
      s.atalhoSel = -1;
      s.tabSel = tag.mid(3, 2).toInt();
      e.tituloSel = e.atalhos.DescritivoTab(s.appSel, s.tabSel);
    } else {
      s.atalhoSel = -1;
      s.tabSel = -1;
      e.tituloSel = e.atalhos.AbreviaturaApp(s.appSel);
    }
  }
  s.filtraPasta = true;
  // A choice of folder puts the list on the screen.
  if (e.w.FichaVisivel() && s.tipoNavegador == 1)
    e.w.MostraLista();
  if (e.w.FichaVisivel())
    return;
  defineCondicao(e.w, e);
  e.w.CarregaLista(false);
}

// Opens the navigator on shortcuts or on folders (again, when forced, even
// while it shows); never over a card whose changes can be saved.
void abreNavegador(Estado &e, bool forcar, bool atalhos) {
  if (e.w.FichaVisivel() && e.w.Botao(0) && e.w.Botao(0)->isEnabled()) {
    if (ButtonBar *b = e.w.Barra())
      b->setCurrentGroup(e.w.Config().grupoFicha);
    e.mensagem(QStringLiteral("Dados estão por gravar. Não pode activar navegador"));
    return;
  }
  if (e.navegador->isVisible() && !forcar)
    return;
  e.btLista->setEnabled(false);
  e.btTroca->setEnabled(false);
  e.btLista->setVisible(true);
  e.btTroca->setVisible(true);
  e.btTroca->setText(atalhos ? QStringLiteral("Pastas") : QStringLiteral("Atalhos"));
  e.rotuloNavegador->setText(atalhos ? QStringLiteral("Pesquisa em Atalhos") : QStringLiteral("Pesquisa em Pastas"));
  e.rotuloNavegador->setVisible(true);
  if (ButtonBar *b = e.w.Barra())
    b->setVisible(false);
  Arquivador::Escolha &s = e.escolha;
  if (atalhos)
    preencheAtalhos(e);
  else
    preenchePastas(e);
  s.pastaSel = s.separadorSel = s.atalhoSel = -1;
  s.tabSel = s.appSel = -1;
  s.bdSel.clear();
  e.tituloSel = QStringLiteral("Lista de Documentos");
  e.navegador->setEnabled(true);
  e.navegador->setVisible(true);
  if (QTreeWidgetItem *no = e.navegador->currentItem()) {
    clicaNo(e, no);
  } else {
    s.filtraPasta = false;
    defineCondicao(e.w, e);
    e.w.CarregaLista(false);
  }
  e.btLista->setEnabled(true);
  e.btTroca->setEnabled(true);
}

// Hides the navigator and brings the button bar back; the list is read
// again with the navigator's choice as it stands.
void fechaNavegador(Estado &e) {
  if (!e.navegador->isVisible())
    return;
  e.navegador->setVisible(false);
  e.btLista->setVisible(false);
  e.btTroca->setVisible(false);
  e.rotuloNavegador->setVisible(false);
  if (ButtonBar *b = e.w.Barra())
    b->setVisible(true);
  e.escolha.filtraPasta = e.escolha.tipoNavegador == 1;
  defineCondicao(e.w, e);
  e.w.CarregaLista(false);
}

// The list again; with the navigator shown, its tree filled anew first.
void refrescaDados(Estado &e) {
  if (e.w.FichaVisivel())
    return;
  if (e.navegador->isVisible()) {
    e.navegador->setVisible(false);
    abreNavegador(e, false, e.escolha.tipoNavegador == 2);
    return;
  }
  defineCondicao(e.w, e);
  e.w.CarregaLista(false);
}

// --- Versions, attachments and links ---------------------------------------

QString caminhoTrabalho(const Estado &e, const QString &prefixo, qint32 id, const QString &tipo) {
  return QDir(e.pasta.path()).filePath(prefixo + QString::number(id) + QLatin1Char('.') + tipo.trimmed());
}

void carregaVersoesAnexos(Estado &e) {
  e.versoesLidas = true;
  e.anexosAlterados = false;
  const qint32 id = e.idActual();
  QVector<QVariantMap> versoes, anexos;
  if (id > 0 && e.w.Ligacao()) {
    QSqlQuery q;
    if (e.w.Ligacao()->query(q,
                             QStringLiteral("SELECT IdVersao, NumVersao, DtVersao, ObsVersao, TipoObjVersao, "
                                            "ZipObjVersao, ControloHora, ControloData, ControloUser, BD FROM "
                                            "PlicVersao WHERE IdPlic = ? ORDER BY NumVersao DESC"),
                             {id}))
      while (q.next()) {
        // Keyed by the names as written (PostgreSQL gives the columns' names in lower case).
        static const char *const nomes[] = {
            "IdVersao",     "NumVersao",    "DtVersao",     "ObsVersao",    "TipoObjVersao",
            "ZipObjVersao", "ControloHora", "ControloData", "ControloUser", "BD"};
        QVariantMap m;
        for (int i = 0; i < int(std::size(nomes)); ++i)
          m.insert(QString::fromLatin1(nomes[i]), q.value(i));
        versoes << m;
      }
    QSqlQuery a;
    if (e.w.Ligacao()->query(a,
                             QStringLiteral("SELECT IdAnexo, ObsAnexo, NomeAnexo, TipoObjAnexo, ZipObjAnexo, BD FROM "
                                            "PlicAnexo WHERE IdPlic = ? ORDER BY IdAnexo"),
                             {id}))
      while (a.next()) {
        const qint32 ida = a.value(0).toInt();
        const QString tipo = a.value(3).toString().trimmed();
        anexos << QVariantMap{{QStringLiteral("IdAnexo"), ida},
                              {QStringLiteral("Accao"), 0},
                              {QStringLiteral("ObsAnexo"), a.value(1).toString()},
                              {QStringLiteral("NomeAnexo"), a.value(2).toString()},
                              {QStringLiteral("TipoObjAnexo"), tipo},
                              {QStringLiteral("Ficheiro"), caminhoTrabalho(e, QStringLiteral("TMP_AN_"), ida, tipo)},
                              {QStringLiteral("Zipado"), a.value(4).toInt()},
                              {QStringLiteral("Eliminar"), 1},
                              {QStringLiteral("BD"), a.value(5).toString().trimmed()}};
      }
  }
  e.versoes->Carrega(versoes);
  e.anexos->Carrega(anexos);
}

// The shortcuts of the document's links, by application, database and target,
// each with its number of links; the chosen node's (or the first shortcut's)
// records in the grid.
void mostraNoAtalho(Estado &e, QTreeWidgetItem *no) {
  QVector<QVariantMap> linhas;
  if (no) {
    e.chaveAtalho = no->data(0, Qt::UserRole).toString();
    if (e.chaveAtalho.startsWith(QLatin1String("A:"))) {
      const qint32 id = e.chaveAtalho.mid(2).toInt();
      for (const QVariantMap &l : std::as_const(e.ligacoesTodas))
        if (l.value(QStringLiteral("IdAtalho")).toInt() == id)
          linhas << l;
    }
  }
  e.ligacoes->Carrega(linhas);
}

void preparaAtalhos(Estado &e) {
  QTreeWidget *t = e.arvAtalhos;
  t->clear();
  struct Atalho {
    qint32 id = 0;
    int app = 0, tab = 0, n = 0;
    QString bd, desc;
  };
  QVector<Atalho> atalhos;
  for (const QVariantMap &l : std::as_const(e.ligacoesTodas)) {
    const qint32 id = l.value(QStringLiteral("IdAtalho")).toInt();
    auto it = std::find_if(atalhos.begin(), atalhos.end(), [id](const Atalho &a) { return a.id == id; });
    if (it == atalhos.end())
      atalhos << Atalho{id,
                        l.value(QStringLiteral("AppAtalho")).toInt(),
                        l.value(QStringLiteral("TabAtalho")).toInt(),
                        1,
                        l.value(QStringLiteral("BDAtalho")).toString().trimmed(),
                        l.value(QStringLiteral("Atalho")).toString().trimmed()};
    else
      ++it->n;
  }
  std::stable_sort(atalhos.begin(), atalhos.end(), [](const Atalho &a, const Atalho &b) {
    return std::tie(a.app, a.bd, a.tab, a.desc) < std::tie(b.app, b.bd, b.tab, b.desc);
  });
  QTreeWidgetItem *app = nullptr, *alvo = nullptr, *escolher = nullptr, *primeiro = nullptr;
  QString chaveApp, chaveAlvo;
  for (const Atalho &a : std::as_const(atalhos)) {
    const QString tag =
        QStringLiteral("%1:%2:%3").arg(a.app, 2, 10, QLatin1Char('0')).arg(a.tab, 2, 10, QLatin1Char('0')).arg(a.bd);
    const QString c = QStringLiteral("P:%1:%2").arg(a.app, 2, 10, QLatin1Char('0')).arg(a.bd);
    if (c != chaveApp) {
      chaveApp = c;
      chaveAlvo.clear();
      app = new QTreeWidgetItem(t, {a.bd.isEmpty() ? e.atalhos.AbreviaturaApp(a.app)
                                                   : a.bd + QLatin1Char('.') + e.atalhos.AbreviaturaApp(a.app)});
      app->setData(0, Qt::UserRole, c);
    }
    const QString ca = QStringLiteral("T:%1:%2").arg(a.app * 1000 + a.tab, 8, 10, QLatin1Char('0')).arg(a.bd);
    if (ca != chaveAlvo) {
      chaveAlvo = ca;
      alvo = new QTreeWidgetItem(app, {e.atalhos.DescritivoTab(a.app, a.tab)});
      alvo->setData(0, Qt::UserRole, ca);
    }
    auto *no = new QTreeWidgetItem(alvo, {a.desc + QStringLiteral("(%1)").arg(a.n)});
    const QString chave = frmSelAtalho::ChaveAtalho(a.id);
    no->setData(0, Qt::UserRole, chave);
    no->setData(0, Qt::UserRole + 1, tag);
    if (!primeiro)
      primeiro = no;
    if (chave == e.chaveAtalho)
      escolher = no;
  }
  t->expandAll();
  if (!escolher)
    escolher = primeiro;
  if (escolher)
    t->setCurrentItem(escolher);
  mostraNoAtalho(e, escolher);
}

// What the save writes of the tab's links: those added, not removed since.
void sincronizaLigacoes(Estado &e) {
  e.novasLigacoes.clear();
  for (const QVariantMap &l : std::as_const(e.ligacoesTodas))
    if (l.value(QStringLiteral("IdLiga")).toInt() <= 0)
      e.novasLigacoes << Arquivador::Gravacao::Ligacao{l.value(QStringLiteral("IdAtalho")).toInt(),
                                                       l.value(QStringLiteral("IdRef")).toInt()};
}

void limpaLigacoes(Estado &e) {
  e.ligacoesTodas.clear();
  e.novasLigacoes.clear();
  e.ligacoesRemovidas.clear();
  e.chaveAtalho.clear();
  e.arvAtalhos->clear();
  e.ligacoes->Carrega({});
}

void carregaLigacoes(Estado &e) {
  e.ligacoesLidas = true;
  e.novasLigacoes.clear();
  e.ligacoesRemovidas.clear();
  e.ligacoesTodas.clear();
  const qint32 id = e.idActual();
  if (id > 0 && e.w.Ligacao()) {
    QSqlQuery q;
    QString erro;
    if (e.w.Ligacao()->query(q,
                             QStringLiteral("SELECT DISTINCT A.IdAtalho, A.DescAtalho, A.AppAtalho, A.TabAtalho, "
                                            "A.BDAtalho FROM PlicLiga L INNER JOIN PlicAtalho A ON A.IdAtalho = "
                                            "L.IdAtalho WHERE L.IdPlic = ? ORDER BY A.IdAtalho"),
                             {id})) {
      QList<QVariantList> atalhos;
      while (q.next())
        atalhos << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
      for (const QVariantList &a : atalhos) {
        QList<QVariantList> itens;
        if (!e.atalhos.MostraItens(a.at(4).toString().trimmed(), a.at(2).toInt(), a.at(3).toInt(), a.at(0).toInt(), id,
                                   itens)) {
          erro = e.atalhos.Mensagem();
          break;
        }
        for (const QVariantList &i : itens)
          e.ligacoesTodas << QVariantMap{{QStringLiteral("IdLiga"), i.value(0)},
                                         {QStringLiteral("IdAtalho"), a.at(0)},
                                         {QStringLiteral("Atalho"), a.at(1).toString().trimmed()},
                                         {QStringLiteral("AppAtalho"), a.at(2)},
                                         {QStringLiteral("TabAtalho"), a.at(3)},
                                         {QStringLiteral("BDAtalho"), a.at(4).toString().trimmed()},
                                         {QStringLiteral("IdRef"), i.value(1)},
                                         {QStringLiteral("Codigo"), i.value(2)},
                                         {QStringLiteral("Descritivo"), i.value(3)}};
      }
    } else {
      erro = e.w.Ligacao()->lastError();
    }
    if (!erro.isEmpty()) {
      // What was read stays shown.
      QString m = QStringLiteral("PREPARAR ATALHOS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  }
  preparaAtalhos(e);
}

void botoesDocumento(Estado &e) {
  const bool fechado = e.k.fechado.marcada(e.w);
  const bool escreve = e.podeEditar && e.w.Modo() != int(EstadoFicha::Modo::Consulta) ? true : e.podeEditar;
  const bool tem = !e.semConteudo;
  const bool disponivel = e.k.documento.marcada(e.w) && !e.conteudo.editado && !e.conteudo.externo;
  const bool versoes = e.opt[0] && e.opt[0]->isChecked();
  auto activa = [&](int i, bool v) {
    if (e.btFile[i])
      e.btFile[i]->setEnabled(v);
  };
  activa(0, !fechado && escreve);
  activa(5, !fechado && escreve && tem);
  activa(2, !fechado && escreve && tem);
  activa(1, tem);
  activa(12, tem);
  activa(4, tem && disponivel);
  activa(3, tem && disponivel);
  activa(6, !fechado && escreve && e.podeAnexar);
  activa(11, !fechado && escreve && e.podeAnexar);
  activa(8, !fechado && escreve && e.podeAnexar && !versoes);
  activa(7, true);
  activa(14, true);
  activa(9, disponivel);
  activa(10, disponivel);
}

void marcaAlterado(Estado &e) {
  if (e.w.SeguirAlteracoes())
    e.w.MarcarFichaAlterada();
}

// The document's contents to a work file and to the desktop: read only when only viewed.
void abreDocumento(Estado &e, bool editar, bool imprimir) {
  const qint32 id = e.idActual();
  QByteArray dados;
  const QString base = e.k.bd.em(e.w)->text().trimmed();
  if (!e.edit.GetDocumento(*e.w.Ligacao(), ClsPlicEditSys::TipoDocumento, base, id, dados, false, false)) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  const QString ficheiro =
      caminhoTrabalho(e, editar ? QStringLiteral("TMP_DOC_") : QStringLiteral("TMP_VER_DOC_"), id, e.conteudo.tipo);
  if (!e.edit.EditarDocumento(true, !editar, ficheiro, dados, imprimir, true, true)) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  if (editar) {
    // Taken back at the save only when the clerk says so.
    e.ficheiroEditado = ficheiro;
    e.bytesEditados = dados;
    marcaAlterado(e);
  }
}

// A model of the document database: its bytes and type. Told to the clerk
// (and false) when it is gone or holds nothing; false with `erro` set when
// it could not be read.
bool leModelo(Estado &e, qint32 id, QByteArray &dados, QString &tipo, QString &erro) {
  DbConnection &cn = *e.w.Ligacao();
  const QString tabela = ClsPlicTabelas::global().Nome(cn, ClsPlicTabelas::Modelo, &erro);
  QSqlQuery q;
  if (tabela.isEmpty() ||
      !cn.query(q, QStringLiteral("SELECT ObjModelo, TipoModelo FROM %1 WHERE IdModelo = ?").arg(tabela), {id})) {
    if (erro.isEmpty())
      erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    e.mensagem(QStringLiteral("Modelo não encontrado na Base Dados"));
    return false;
  }
  dados = q.value(0).toByteArray();
  tipo = q.value(1).toString().trimmed();
  if (dados.isEmpty()) {
    e.mensagem(QStringLiteral("Modelo sem Documento Carregado"));
    return false;
  }
  return true;
}

// The card's pending contents: a file of the clerk's (`externo`, stored as
// it is) or a work file the save reads back.
void poeConteudo(Estado &e, const QString &ficheiro, const QString &tipo, bool externo, bool eliminarOrigem) {
  e.conteudo.externo = externo;
  e.conteudo.editado = !externo;
  e.conteudo.eliminarOrigem = eliminarOrigem;
  e.conteudo.ficheiro = ficheiro;
  e.conteudo.tipo = tipo.left(50);
  e.semConteudo = false;
  e.ficheiroEditado.clear();
  e.k.tipo.em(e.w)->setText(e.conteudo.tipo);
  e.k.documento.em(e.w)->setChecked(true);
  marcaAlterado(e);
  botoesDocumento(e);
}

// The card's contents from a model: written to the work file of a new
// (DOC_NEW_) or stored (DOC_TMP_) document and opened for editing; the save
// reads that file back.
void carregaModeloDocumento(Estado &e, qint32 idModelo) {
  QByteArray dados;
  QString tipo, erro;
  if (!leModelo(e, idModelo, dados, tipo, erro)) {
    if (!erro.isEmpty()) {
      QString m = QStringLiteral("FALHA AO CARREGAR MODELO DE DOCUMENTO");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
    return;
  }
  const qint32 id = e.w.EmInsercao() ? 0 : e.idActual();
  const QString ficheiro =
      caminhoTrabalho(e, e.w.EmInsercao() ? QStringLiteral("DOC_NEW_") : QStringLiteral("DOC_TMP_"), id, tipo);
  poeConteudo(e, ficheiro, tipo, false, false);
  if (!e.edit.EditarDocumento(true, false, ficheiro, dados, false, true, true))
    e.mensagem(e.edit.Mensagem(), 4);
}

void carregaDocumento(Estado &e) {
  frmArqLoad d(&e.w);
  d.AdoCn = e.w.Ligacao();
  d.ObEditar = &e.edit;
  d.Descritivo = e.k.descricao.em(e.w)->text();
  d.NomeBase = e.k.nome.em(e.w)->text();
  d.Compactar = e.k.compactar.marcada(e.w);
  d.Eliminar = e.cfg.Eliminar;
  d.Carregar();
  d.exec();
  if (!d.Resposta)
    return;
  const int tipo = d.TipoResposta.toInt();
  if (tipo != 0 && tipo != 1 && tipo != 2)
    return;
  e.k.compactar.em(e.w)->setChecked(d.Compactar);
  e.k.descricao.em(e.w)->setText(d.Descritivo);
  e.k.nome.em(e.w)->setText(d.NomeBase.left(50));
  if (tipo == 1) {
    carregaModeloDocumento(e, d.ModeloID);
    return;
  }
  poeConteudo(e, d.Ficheiro, QFileInfo(d.Ficheiro).suffix(), true, d.Eliminar);
}

void novaVersao(Estado &e) {
  if (!e.direitoAnexar()) {
    e.mensagem(QStringLiteral("Não tem autorização para criar uma nova versão do documento."), 1);
    return;
  }
  if (e.w.DadosAlterados() || e.w.EmInsercao() || (e.w.Botao(0) && e.w.Botao(0)->isEnabled())) {
    e.mensagem(QStringLiteral("Só pode criar nova versão depois de gravar o documento."), 1);
    return;
  }
  if (!e.k.documento.marcada(e.w)) {
    e.mensagem(QStringLiteral("Só pode criar nova versão depois de indicar o documento."), 1);
    return;
  }
  frmArqAnexo d(&e.w);
  d.UsoVersao = true;
  d.Carregar();
  d.exec();
  if (!d.Resposta)
    return;
  QStringList bases = e.loja->bases;
  bases << e.loja->bdDocumentos << e.k.bd.em(e.w)->text();
  QString erro;
  // Read from, and kept in, the configured archive database.
  if (!Arquivador::PreparaBases(*e.w.Ligacao(), bases, {}, erro) ||
      !e.edit.Versionar(*e.w.Ligacao(), e.idActual(), e.cfg.BDDocumentos.trimmed(), e.k.compactar.marcada(e.w),
                        e.conteudo.tipo, d.Descritivo)) {
    e.mensagem(erro.isEmpty() ? e.edit.Mensagem() : erro, 4);
    return;
  }
  carregaVersoesAnexos(e);
}

void adicionaAnexo(Estado &e) {
  frmArqLoad d(&e.w);
  d.AdoCn = e.w.Ligacao();
  d.ObEditar = &e.edit;
  d.Compactar = e.k.compactar.marcada(e.w);
  d.Eliminar = e.cfg.Eliminar;
  d.Carregar();
  d.exec();
  if (!d.Resposta)
    return;
  const int tipo = d.TipoResposta.toInt();
  if (tipo != 0 && tipo != 1 && tipo != 2)
    return;
  QString ficheiro = d.Ficheiro;
  bool eliminar = d.Eliminar;
  QByteArray modelo;
  if (tipo == 2) {
    // A scanned PDF is the window's own file: it goes once stored.
    eliminar = true;
    e.edit.AddToDelete(ficheiro);
  } else if (tipo == 1) {
    QString extensao, erro;
    if (!leModelo(e, d.ModeloID, modelo, extensao, erro)) {
      if (!erro.isEmpty()) {
        QString m = QStringLiteral("FALHA AO CARREGAR ANEXO");
        CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      }
      return;
    }
    const QString hora = ServicosFicha::contexto().relogio->agora().toString(QStringLiteral("HH_mm_ss"));
    ficheiro = QDir(e.pasta.path())
                   .filePath(QStringLiteral("ANX_NEW_%1_%2.%3").arg(QString::number(e.idActual()), hora, extensao));
  }
  if (!e.versoesLidas)
    carregaVersoesAnexos(e);
  marcaAlterado(e);
  QVector<QVariantMap> linhas;
  for (int i = 0; i < e.anexos->Quantas(); ++i)
    linhas << e.anexos->Linha(i).valores;
  linhas << QVariantMap{{QStringLiteral("IdAnexo"), -1},
                        {QStringLiteral("Accao"), 1},
                        {QStringLiteral("ObsAnexo"), d.Descritivo},
                        {QStringLiteral("NomeAnexo"), d.NomeBase},
                        {QStringLiteral("TipoObjAnexo"), QFileInfo(ficheiro).suffix().left(25)},
                        {QStringLiteral("Ficheiro"), ficheiro},
                        {QStringLiteral("Zipado"), d.Compactar ? 1 : 0},
                        {QStringLiteral("Eliminar"), eliminar ? 1 : 0},
                        {QStringLiteral("BD"), e.k.bd.em(e.w)->text().trimmed()}};
  const bool lidas = e.versoesLidas;
  e.anexos->Carrega(linhas);
  e.versoesLidas = lidas;
  e.anexosAlterados = true;
  // A model's attachment is written out and opened for the clerk to edit before the save.
  if (tipo == 1 && !e.edit.EditarDocumento(true, false, ficheiro, modelo, false, true, true))
    e.mensagem(e.edit.Mensagem(), 4);
}

void removeAnexo(Estado &e) {
  const int i = e.anexos->Actual();
  if (i < 0 || e.anexos->Linha(i).inteiro(QStringLiteral("IdAnexo")) == 0) {
    e.mensagem(QStringLiteral("Não tem anexo selecionado para remover"));
    return;
  }
  const LinhaGrelha &l = e.anexos->Linha(i);
  const int accao = l.inteiro(QStringLiteral("Accao"));
  const int nova = accao == 2 ? (l.inteiro(QStringLiteral("IdAnexo")) == -1 ? 1 : 0) : 2;
  e.anexos->Poe(i, QStringLiteral("Accao"), nova);
  e.anexosAlterados = true;
  marcaAlterado(e);
}

void notasAnexo(Estado &e) {
  if (!e.btFile[11] || !e.btFile[11]->isEnabled())
    return;
  const int i = e.anexos->Actual();
  if (i < 0 || e.anexos->Linha(i).inteiro(QStringLiteral("IdAnexo")) == 0)
    return;
  const LinhaGrelha &l = e.anexos->Linha(i);
  frmArqAnexo d(&e.w);
  d.Descritivo = l.texto(QStringLiteral("ObsAnexo"));
  d.NomeAnexo = l.texto(QStringLiteral("NomeAnexo"));
  d.UsoVersao = false;
  d.Carregar();
  d.exec();
  if (!d.Resposta)
    return;
  if (l.inteiro(QStringLiteral("Accao")) == 0)
    e.anexos->Poe(i, QStringLiteral("Accao"), 3);
  e.anexos->Poe(i, QStringLiteral("ObsAnexo"), d.Descritivo);
  e.anexos->Poe(i, QStringLiteral("NomeAnexo"), d.NomeAnexo);
  e.anexosAlterados = true;
  marcaAlterado(e);
}

// The current version or attachment: its kind, id, archive and name.
struct Escolhido {
  int tipo = ClsPlicEditSys::TipoAnexo;
  qint32 id = 0;
  int accao = 0;
  QString bd, nome, tipoFicheiro;
};

Escolhido escolhido(Estado &e) {
  Escolhido s;
  const bool versoes = e.opt[0]->isChecked();
  GrelhaLinhas *g = versoes ? e.versoes : e.anexos;
  // The kind even without a row: the notice names what is missing.
  if (versoes)
    s.tipo = ClsPlicEditSys::TipoVersao;
  const int i = g->Actual();
  if (i < 0)
    return s;
  const LinhaGrelha &l = g->Linha(i);
  if (versoes) {
    s.id = l.inteiro(QStringLiteral("IdVersao"));
    s.bd = l.texto(QStringLiteral("BD"));
    s.tipoFicheiro = l.texto(QStringLiteral("TipoObjVersao"));
    s.nome = Arquivador::NomeVersao(e.k.nome.em(e.w)->text(), e.idActual(), l.inteiro(QStringLiteral("NumVersao")),
                                    s.tipoFicheiro);
  } else {
    s.id = l.inteiro(QStringLiteral("IdAnexo"));
    s.accao = l.inteiro(QStringLiteral("Accao"));
    s.bd = l.texto(QStringLiteral("BD"));
    s.tipoFicheiro = l.texto(QStringLiteral("TipoObjAnexo"));
    s.nome = Arquivador::NomeAnexo(l.texto(QStringLiteral("NomeAnexo")), s.id, s.tipoFicheiro);
  }
  return s;
}

bool escolhidoGuardado(Estado &e, const Escolhido &s, bool exportar) {
  if (s.id == 0) {
    e.mensagem(s.tipo == ClsPlicEditSys::TipoVersao ? QStringLiteral("Não existe nenhuma versão seleccionada.")
                                                    : QStringLiteral("Não existe nenhum anexo seleccionado."));
    return false;
  }
  if (s.accao == 2) {
    e.mensagem(QStringLiteral("Anexo marcado para eliminação."));
    return false;
  }
  if (s.accao == 1) {
    e.mensagem(exportar ? QStringLiteral("Não pode exportar anexos novos ou editados.")
                        : QStringLiteral("Não pode enviar anexos novos ou editados."));
    return false;
  }
  return true;
}

void abreAnexoVersao(Estado &e, bool editar, bool imprimir) {
  const Escolhido s = escolhido(e);
  if (s.id == 0) {
    e.mensagem(s.tipo == ClsPlicEditSys::TipoVersao ? QStringLiteral("Não existe nenhuma versão seleccionada.")
                                                    : QStringLiteral("Não existe nenhum anexo seleccionado."));
    return;
  }
  if (s.accao == 2) {
    e.mensagem(QStringLiteral("Anexo marcado para eliminação."));
    return;
  }
  // A version is only viewed or printed.
  if (s.tipo == ClsPlicEditSys::TipoVersao)
    editar = false;
  const int i = (s.tipo == ClsPlicEditSys::TipoVersao ? e.versoes : e.anexos)->Actual();
  if (s.tipo == ClsPlicEditSys::TipoAnexo && (s.id < 0 || s.accao == 1)) {
    // A new attachment shows its own file, an edited one the file being
    // edited: neither is written over, so the clerk's changes stay in it.
    if (!e.edit.EditarDocumento(false, !editar, e.anexos->Linha(i).texto(QStringLiteral("Ficheiro")), {}, imprimir,
                                false, true)) {
      e.mensagem(e.edit.Mensagem(), 4);
      return;
    }
    if (editar) {
      e.anexosAlterados = true;
      marcaAlterado(e);
    }
    return;
  }
  QByteArray dados;
  if (!e.edit.GetDocumento(*e.w.Ligacao(), s.tipo, s.bd, s.id, dados, false, false)) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  const QString ficheiro = s.tipo == ClsPlicEditSys::TipoAnexo && editar
                               ? e.anexos->Linha(i).texto(QStringLiteral("Ficheiro"))
                               : caminhoTrabalho(e,
                                                 s.tipo == ClsPlicEditSys::TipoVersao ? QStringLiteral("TMP_VR_")
                                                                                      : QStringLiteral("TMP_AX_"),
                                                 s.id, s.tipoFicheiro);
  if (!e.edit.EditarDocumento(true, !editar, ficheiro, dados, imprimir, true, true)) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  if (editar && s.tipo == ClsPlicEditSys::TipoAnexo) {
    e.anexos->Poe(i, QStringLiteral("Accao"), 1);
    e.anexosAlterados = true;
    marcaAlterado(e);
  }
}

bool guardarComo(Estado &e, const QString &proposto, const QString &extensao, QString &caminho) {
  QString nome = proposto, titulo;
  QString filtro = QStringLiteral("Ficheiro *.") + extensao + QStringLiteral("|*.") + extensao;
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(),
                                      QStringLiteral("Guardar ficheiro como ..."), extensao, &e.w, opcoes))
    return false;
  caminho = nome;
  return true;
}

bool semDocumentoArquivado(Estado &e) {
  if (!e.k.documento.marcada(e.w) || e.conteudo.editado || e.conteudo.externo || !e.ficheiroEditado.isEmpty()) {
    e.mensagem(QStringLiteral("Registo sem documento arquivado."));
    return true;
  }
  return false;
}

void exportaDocumento(Estado &e) {
  if (semDocumentoArquivado(e))
    return;
  QString caminho;
  if (!guardarComo(e, Arquivador::NomeDocumento(e.k.nome.em(e.w)->text(), e.idActual(), e.conteudo.tipo),
                   e.conteudo.tipo, caminho))
    return;
  if (!e.edit.ExportDocumento(*e.w.Ligacao(), ClsPlicEditSys::TipoDocumento, e.idActual(), caminho,
                              e.k.bd.em(e.w)->text().trimmed()))
    e.mensagem(e.edit.Mensagem(), 4);
}

void exportaAnexoVersao(Estado &e) {
  const Escolhido s = escolhido(e);
  if (!escolhidoGuardado(e, s, true))
    return;
  QString caminho;
  if (!guardarComo(e, s.nome, s.tipoFicheiro, caminho))
    return;
  if (!e.edit.ExportDocumento(*e.w.Ligacao(), s.tipo, s.id, caminho, s.bd))
    e.mensagem(e.edit.Mensagem(), 4);
}

// Sends the exported content through the program's one sender; the send the
// server took is recorded in the working year's database under the content's
// kind and id.
void enviaFicheiro(Estado &e, const QString &ficheiro, bool anexo, int tipoConteudo, qint32 idConteudo) {
  Enderecos para;
  if (!EscolheDestinatarios() || !EscolheDestinatarios()(&e.w, para) ||
      (para.para + para.cc + para.bcc).trimmed().isEmpty())
    return;
  const QString assunto =
      anexo ? QStringLiteral("ENVIAR ") : QStringLiteral(" ENVIAR ") + e.k.descricao.em(e.w)->text();
  const QString corpo = anexo ? QStringLiteral("Enviar ficheiro anexo") : QStringLiteral("Documento em anexo");
  const QString ficheiroCorpo = QDir(e.pasta.path()).filePath(QStringLiteral("TmpEmail.txt"));
  e.edit.AddToDelete(ficheiroCorpo);
  QFile f(ficheiroCorpo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(corpo.toUtf8()) < 0) {
    e.mensagem(QStringLiteral("Enviar Mail:") + f.errorString());
    return;
  }
  f.close();
  const Sessao &s = Sessao::atual();
  QString erro;
  auto ano = DbConnection::open(s.LigacaoAno, {s.TempoLigacao, s.TempoComando}, &erro);
  if (!ano) {
    e.mensagem(QStringLiteral("Enviar Mail:") + erro, 4);
    return;
  }
  ClsEnviaEmail envio(ano.get());
  if (!envio.EnviarMensagemSMTP(para.para, para.cc, para.bcc, assunto, ficheiroCorpo, ficheiro, QString(),
                                TipoEmail(tipoConteudo), idConteudo) &&
      !envio.Cancelado())
    e.mensagem(envio.Mensagem(), 4);
}

void enviaDocumento(Estado &e) {
  if (semDocumentoArquivado(e))
    return;
  const QString ficheiro =
      QDir(e.pasta.path()).filePath(Arquivador::NomeDocumento(e.k.nome.em(e.w)->text(), e.idActual(), e.conteudo.tipo));
  e.edit.AddToDelete(ficheiro);
  if (!e.edit.ExportDocumento(*e.w.Ligacao(), ClsPlicEditSys::TipoDocumento, e.idActual(), ficheiro,
                              e.k.bd.em(e.w)->text().trimmed())) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  enviaFicheiro(e, ficheiro, false, ClsPlicEditSys::TipoDocumento, e.idActual());
}

void enviaAnexoVersao(Estado &e) {
  const Escolhido s = escolhido(e);
  if (!escolhidoGuardado(e, s, false))
    return;
  const QString ficheiro = QDir(e.pasta.path()).filePath(s.nome);
  e.edit.AddToDelete(ficheiro);
  if (!e.edit.ExportDocumento(*e.w.Ligacao(), s.tipo, s.id, ficheiro, s.bd)) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  enviaFicheiro(e, ficheiro, true, s.tipo, s.id);
}

void eliminaVersao(Estado &e) {
  const Escolhido s = escolhido(e);
  if (s.id <= 0)
    return;
  if (!e.direitoAnexar()) {
    e.mensagem(QStringLiteral("Não tem permissões para executar esta operação."), 1);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação desta versão do documento?"), kTitulo, 5, 0,
                                   &e.w))
    return;
  DbConnection &cn = *e.w.Ligacao();
  QString erro;
  if (!Arquivador::PreparaBases(cn, {s.bd}, {}, erro)) {
    e.mensagem(erro, 4);
    return;
  }
  const QString conteudo = ClsPlicTabelas::Qualifica(cn, s.bd, QStringLiteral("Versao"), {}, &erro);
  DbTransaction t(cn);
  if (!t.isOpen() || (!s.bd.isEmpty() && conteudo.isEmpty()) ||
      (!conteudo.isEmpty() && !cn.exec(QStringLiteral("DELETE FROM %1 WHERE IdVersao = ?").arg(conteudo), {s.id})) ||
      !cn.exec(QStringLiteral("DELETE FROM PlicVersao WHERE IdVersao = ?"), {s.id}) || !t.commit()) {
    QString m = QStringLiteral("ERRO A ELIMINAR VERSÃO");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro.isEmpty() ? cn.lastError() : erro);
    return;
  }
  carregaVersoesAnexos(e);
}

void acrescentaLigacao(Estado &e) {
  frmSelAtalho d(&e.w);
  d.AdoCn = e.w.Ligacao();
  d.KeyAtalho = e.chaveAtalho;
  d.exec();
  if (!d.Seleccionou || d.AtalhoID <= 0)
    return;
  if (!e.ligacoesLidas)
    carregaLigacoes(e);
  QSqlQuery q;
  if (!e.w.Ligacao()->query(q,
                            QStringLiteral("SELECT DescAtalho, AppAtalho, TabAtalho, BDAtalho FROM PlicAtalho WHERE "
                                           "IdAtalho = ?"),
                            {d.AtalhoID}) ||
      !q.next())
    return;
  const QString desc = q.value(0).toString().trimmed(), bd = q.value(3).toString().trimmed();
  const int app = q.value(1).toInt(), tab = q.value(2).toInt();
  // The code and description of the records chosen, as the target lists them.
  QHash<qint32, QPair<QVariant, QVariant>> registos;
  QList<QVariantList> candidatos;
  if (e.atalhos.MostraElementos(bd, app, tab, QString(), QString(), candidatos))
    for (const QVariantList &c : std::as_const(candidatos))
      registos.insert(c.value(0).toInt(), {c.value(1), c.value(2)});
  bool algum = false;
  for (const QString &t : d.Lista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qint32 idRef = t.trimmed().toInt();
    if (idRef < 1)
      continue;
    algum = true;
    const auto r = registos.value(idRef);
    e.ligacoesTodas << QVariantMap{{QStringLiteral("IdLiga"), -1},          {QStringLiteral("IdAtalho"), d.AtalhoID},
                                   {QStringLiteral("Atalho"), desc},        {QStringLiteral("AppAtalho"), app},
                                   {QStringLiteral("TabAtalho"), tab},      {QStringLiteral("BDAtalho"), bd},
                                   {QStringLiteral("IdRef"), idRef},        {QStringLiteral("Codigo"), r.first},
                                   {QStringLiteral("Descritivo"), r.second}};
  }
  // The tree chooses the shortcut picked.
  e.chaveAtalho = frmSelAtalho::ChaveAtalho(d.AtalhoID);
  sincronizaLigacoes(e);
  preparaAtalhos(e);
  if (algum)
    marcaAlterado(e);
}

void removeLigacao(Estado &e) {
  const int i = e.ligacoes->Actual();
  if (i < 0)
    return;
  const LinhaGrelha &l = e.ligacoes->Linha(i);
  const qint32 idLiga = l.inteiro(QStringLiteral("IdLiga"));
  const qint32 idAtalho = l.inteiro(QStringLiteral("IdAtalho")), idRef = l.inteiro(QStringLiteral("IdRef"));
  // The row itself: a stored link by its id, one added by its shortcut and record.
  const auto it = std::find_if(e.ligacoesTodas.begin(), e.ligacoesTodas.end(), [&](const QVariantMap &m) {
    const qint32 id = m.value(QStringLiteral("IdLiga")).toInt();
    return idLiga > 0 ? id == idLiga
                      : id <= 0 && m.value(QStringLiteral("IdAtalho")).toInt() == idAtalho &&
                            m.value(QStringLiteral("IdRef")).toInt() == idRef;
  });
  if (it == e.ligacoesTodas.end())
    return;
  e.ligacoesTodas.erase(it);
  if (idLiga > 0)
    e.ligacoesRemovidas << idLiga;
  sincronizaLigacoes(e);
  preparaAtalhos(e);
  marcaAlterado(e);
}

QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto) {
  auto *b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

GrelhaLinhas::Declaracao declaracaoVersoes() {
  GrelhaLinhas::Declaracao d;
  d.tabela = QStringLiteral("PlicVersao");
  d.teclasLinha = false;
  d.marcas = false;
  d.colunas = {
      ColunaLinha::De(QStringLiteral("NumVersao"), QStringLiteral("Versão"), 1200,
                      QStringLiteral("Versão do Documento"))
          .centrada(),
      ColunaLinha::De(QStringLiteral("ObsVersao"), QStringLiteral("Notas"), 2500,
                      QStringLiteral("Notas sobre a Versão")),
      ColunaLinha::De(QStringLiteral("DtVersao"), QStringLiteral("Data"), 900, QStringLiteral("Data da Versão"))
          .centrada(),
      ColunaLinha::De(QStringLiteral("ControloHora"), QStringLiteral("Hora"), 750, QStringLiteral("Hora da Versão"))
          .centrada(),
      ColunaLinha::De(QStringLiteral("ControloUser"), QStringLiteral("Ut."), 900,
                      QStringLiteral("Utilizador que criou a Versão"))
          .centrada()};
  for (const char *o : {"IdVersao", "TipoObjVersao", "ZipObjVersao", "ControloData", "BD"})
    d.colunas << ColunaLinha::De(QString::fromLatin1(o)).oculta();
  return d;
}

GrelhaLinhas::Declaracao declaracaoAnexos() {
  GrelhaLinhas::Declaracao d;
  d.nome = QString::fromLatin1(Arquivador::LinhasAnexos);
  d.tabela = QStringLiteral("PlicAnexo");
  d.teclasLinha = false;
  for (const char *o : {"IdAnexo", "Ficheiro", "Eliminar"})
    d.colunas << ColunaLinha::De(QString::fromLatin1(o)).oculta();
  ColunaLinha zip =
      ColunaLinha::De(QStringLiteral("Zipado"), QStringLiteral("C"), 500, QStringLiteral("Documento comprimido (S/N)"))
          .centrada()
          .tipada(GridValueType::Boolean);
  ColunaLinha accao = ColunaLinha::De(QStringLiteral("Accao"), QStringLiteral("Acção"), 750, QStringLiteral("Acção"))
                          .centrada()
                          .tipada(GridValueType::Integer);
  accao.valores.add(0, QStringLiteral("="));
  accao.valores.add(1, QStringLiteral("+"));
  accao.valores.add(2, QStringLiteral("×"));
  accao.valores.add(3, QStringLiteral("+"));
  d.colunas << ColunaLinha::De(QStringLiteral("ObsAnexo"), QStringLiteral("Observações"), 2500,
                               QStringLiteral("Observações"))
            << ColunaLinha::De(QStringLiteral("NomeAnexo"), QStringLiteral("Mome para Ficheiro"), 2500,
                               QStringLiteral("Nome do Documento se exportado"))
            << zip << ColunaLinha::De(QStringLiteral("TipoObjAnexo")).oculta() << accao
            << ColunaLinha::De(QStringLiteral("BD")).oculta();
  return d;
}

GrelhaLinhas::Declaracao declaracaoLigacoes() {
  GrelhaLinhas::Declaracao d;
  d.teclasLinha = false;
  d.marcas = false;
  d.colunas = {ColunaLinha::De(QStringLiteral("IdLiga")).oculta(),
               ColunaLinha::De(QStringLiteral("IdAtalho")).oculta(),
               ColunaLinha::De(QStringLiteral("Atalho"), QStringLiteral("Atalho"), 1800),
               ColunaLinha::De(QStringLiteral("IdRef")).oculta(),
               ColunaLinha::De(QStringLiteral("Codigo"), QStringLiteral("Código"), 1000),
               ColunaLinha::De(QStringLiteral("Descritivo"), QStringLiteral("Descritivo"), 3500)};
  return d;
}

GrelhaLinhas::Declaracao declaracaoPermissoes(const QString &titular) {
  GrelhaLinhas::Declaracao d;
  d.teclasLinha = false;
  d.marcas = false;
  d.colunas = {ColunaLinha::De(QStringLiteral("ID")).oculta(),
               ColunaLinha::De(QStringLiteral("Codigo"), titular, 1500)};
  for (const char *c : {"Ler", "Editar", "Fechar", "Anexar"})
    d.colunas << ColunaLinha::De(QString::fromLatin1(c), QString::fromLatin1(c), 800)
                     .centrada()
                     .tipada(GridValueType::Boolean)
                     .editada(GridEditKind::CheckBox);
  return d;
}

QVector<QVariantMap> linhasPermissoes(const QList<clsPlicPermiUsr::Linha> &l) {
  QVector<QVariantMap> v;
  for (const clsPlicPermiUsr::Linha &x : l)
    v << QVariantMap{{QStringLiteral("ID"), x.ID},
                     {QStringLiteral("Codigo"), x.Codigo},
                     {QStringLiteral("Ler"), x.Ler != 0},
                     {QStringLiteral("Editar"), x.Editar != 0},
                     {QStringLiteral("Fechar"), x.Fechar != 0},
                     {QStringLiteral("Anexar"), x.Anexar != 0}};
  return v;
}

// The grids back into the permission object, as the save writes them.
void tomaPermissoes(Estado &e) {
  const auto toma = [](const GrelhaLinhas *g, QList<clsPlicPermiUsr::Linha> &l) {
    l.clear();
    for (int i = 0; i < g->Quantas(); ++i) {
      const LinhaGrelha &x = g->Linha(i);
      l << clsPlicPermiUsr::Linha{x.inteiro(QStringLiteral("ID")),
                                  x.texto(QStringLiteral("Codigo")),
                                  x.valor(QStringLiteral("Ler")).toBool() ? 1 : 0,
                                  x.valor(QStringLiteral("Editar")).toBool() ? 1 : 0,
                                  x.valor(QStringLiteral("Fechar")).toBool() ? 1 : 0,
                                  x.valor(QStringLiteral("Anexar")).toBool() ? 1 : 0};
    }
  };
  toma(e.grupos, e.permi.RSG);
  toma(e.utilizadores, e.permi.RSU);
}

// The rights that govern the document by its mode (codigo 0: the mode or the
// card; 1: the folder changed; 2: the classification changed), editable only
// in mode 3 by a user who may edit the document.
void aplicaModoPermissoes(Estado &e, int codigo) {
  const int modo = e.k.permissao.em(e.w)->currentIndex();
  const qint32 idPasta = qint32(e.k.pasta.id(e.w)), idClass = qint32(e.k.classificacao.id(e.w));
  const bool recarrega = codigo == 0 || (codigo == 1 && modo == 1) || (codigo == 2 && modo == 2);
  if (recarrega && modo >= 0 && modo <= 3 && e.w.Ligacao()) {
    e.permi.setAdoCn(e.w.Ligacao());
    const bool lidas = modo == 1   ? e.permi.LoadPermisoes(clsPlicPermiUsr::RefPasta, idPasta)
                       : modo == 2 ? e.permi.LoadPermisoes(clsPlicPermiUsr::RefClassificacao, idClass)
                                   : e.permi.LoadPermisoes(clsPlicPermiUsr::RefDocumento, e.idActual());
    if (lidas) {
      const bool seguir = e.w.SeguirAlteracoes();
      e.grupos->Carrega(linhasPermissoes(e.permi.RSG));
      e.utilizadores->Carrega(linhasPermissoes(e.permi.RSU));
      e.w.setSeguirAlteracoes(seguir);
    }
  }
  const bool editavel = modo == 3 && e.podeEditar;
  e.grupos->Activa(editavel);
  e.utilizadores->Activa(editavel);
}

void mostraPermissoes(Estado &e, bool abre) {
  e.tabPermi->setVisible(abre);
  e.btUser->setText(abre ? QStringLiteral("-") : QStringLiteral("+"));
  e.btUser->setToolTip(abre ? QStringLiteral("Esconder autorizações") : QStringLiteral("Mostrar autorizações"));
}

void constroiPermissoes(Estado &e, QWidget *pagina, QGridLayout *g) {
  auto *frPermi = new QFrame(pagina);
  frPermi->setObjectName(QStringLiteral("frPermi"));
  auto *l = new QVBoxLayout(frPermi);
  l->setContentsMargins(0, 0, 0, 0);
  e.btUser = botao(frPermi, QStringLiteral("btUser"), QStringLiteral("+"));
  e.btUser->setFixedWidth(e.btUser->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
  e.tabPermi = new QTabWidget(frPermi);
  e.tabPermi->setObjectName(QStringLiteral("tabPermi"));
  auto *pg = new QWidget;
  auto *pu = new QWidget;
  e.tabPermi->addTab(pg, QStringLiteral("Grupos"));
  e.tabPermi->addTab(pu, QStringLiteral("Utilizadores"));
  e.grupos = GrelhaLinhas::NaPagina(pg, QStringLiteral("GridGrupo"), declaracaoPermissoes(QStringLiteral("Grupo")), &e);
  e.utilizadores =
      GrelhaLinhas::NaPagina(pu, QStringLiteral("GridUser"), declaracaoPermissoes(QStringLiteral("Utilizador")), &e);
  for (GrelhaLinhas *x : {e.grupos, e.utilizadores})
    QObject::connect(x, &GrelhaLinhas::alteradas, &e, [&e] { marcaAlterado(e); });
  l->addWidget(e.btUser, 0, Qt::AlignLeft);
  l->addWidget(e.tabPermi);
  g->addWidget(frPermi, g->rowCount(), 0, 1, g->columnCount());
  mostraPermissoes(e, false);
  QObject::connect(e.btUser, &QPushButton::clicked, &e, [&e] { mostraPermissoes(e, !e.tabPermi->isVisible()); });
  QObject::connect(e.k.permissao.em(e.w), qOverload<int>(&QComboBox::activated), &e,
                   [&e] { aplicaModoPermissoes(e, 0); });
  QObject::connect(e.k.pasta.em(e.w), qOverload<int>(&QComboBox::activated), &e, [&e] { aplicaModoPermissoes(e, 1); });
  QObject::connect(e.k.classificacao.em(e.w), qOverload<int>(&QComboBox::activated), &e,
                   [&e] { aplicaModoPermissoes(e, 2); });
}

void constroiPastas(Estado &e) {
  RecordWindow &w = e.w;
  const FichaDeclarada &f = w.Config().ficha;
  // The document's buttons on the general tab.
  if (QGridLayout *g = w.GrelhaPasta(kPastaGeral)) {
    auto *linha = new QHBoxLayout;
    const struct {
      int i;
      const char *texto;
    } botoes[] = {{0, "Carregar documento"}, {1, "Visualizar"}, {2, "Editar"},   {3, "E-mail"},
                  {4, "Exportar"},           {5, "Versão"},     {12, "Imprimir"}};
    for (const auto &b : botoes) {
      e.btFile[b.i] = botao(ConstrutorFicha::Pagina(w.Ficha(), f, kPastaGeral), QStringLiteral("btFile_%1").arg(b.i),
                            QString::fromUtf8(b.texto));
      linha->addWidget(e.btFile[b.i]);
    }
    linha->addStretch();
    g->addLayout(linha, g->rowCount(), 0, 1, g->columnCount());
    constroiPermissoes(e, ConstrutorFicha::Pagina(w.Ficha(), f, kPastaGeral), g);
    auto *info = new QFrame(ConstrutorFicha::Pagina(w.Ficha(), f, kPastaGeral));
    info->setObjectName(QStringLiteral("frInfoReg"));
    auto *li = new QHBoxLayout(info);
    li->setContentsMargins(0, 0, 0, 0);
    const char *rotulos[] = {"Registado :", "Actualizado :", "Utilizador :"};
    for (int i = 0; i < 3; ++i) {
      li->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), info));
      e.verReg[i] = new QLabel(info);
      e.verReg[i]->setObjectName(QStringLiteral("VerReg_%1").arg(i));
      li->addWidget(e.verReg[i]);
    }
    li->addStretch();
    g->addWidget(info, g->rowCount(), 0, 1, g->columnCount());
  }
  // Versions and attachments: two grids in one place, one shown.
  QWidget *pv = ConstrutorFicha::Pagina(w.Ficha(), f, kPastaVersoes);
  auto *lv = qobject_cast<QGridLayout *>(pv->layout());
  if (!lv) {
    lv = new QGridLayout(pv);
  }
  auto *escolha = new QHBoxLayout;
  e.opt[0] = new QRadioButton(QStringLiteral("Versões"), pv);
  e.opt[0]->setObjectName(QStringLiteral("OptLista_0"));
  e.opt[1] = new QRadioButton(QStringLiteral("Anexos"), pv);
  e.opt[1]->setObjectName(QStringLiteral("OptLista_1"));
  escolha->addWidget(e.opt[0]);
  escolha->addWidget(e.opt[1]);
  escolha->addStretch();
  lv->addLayout(escolha, lv->rowCount(), 0);
  e.versoes = GrelhaLinhas::NaPagina(pv, QStringLiteral("GridLista_0"), declaracaoVersoes(), &e);
  e.anexos = GrelhaLinhas::NaPagina(pv, QStringLiteral("GridLista_1"), declaracaoAnexos(), &e);
  e.anexos->Activa(false);
  e.versoes->Activa(false);
  auto *bts = new QHBoxLayout;
  const struct {
    int i;
    const char *texto;
  } botoesLista[] = {{6, "Adicionar"}, {7, "Visualizar"}, {8, "Editar"},   {9, "E-mail"},
                     {10, "Exportar"}, {11, "Eliminar"},  {14, "Imprimir"}};
  for (const auto &b : botoesLista) {
    e.btFile[b.i] = botao(pv, QStringLiteral("btFile_%1").arg(b.i), QString::fromUtf8(b.texto));
    bts->addWidget(e.btFile[b.i]);
  }
  bts->addStretch();
  lv->addLayout(bts, lv->rowCount(), 0);
  const auto mostraLista = [&e] {
    const bool versoes = e.opt[0]->isChecked();
    e.versoes->Grelha()->setVisible(versoes);
    e.anexos->Grelha()->setVisible(!versoes);
    e.btFile[6]->setToolTip(versoes ? QStringLiteral("Criar uma nova versão do documento")
                                    : QStringLiteral("Inserir um anexo ao documento"));
    botoesDocumento(e);
  };
  QObject::connect(e.opt[0], &QRadioButton::toggled, &e, mostraLista);
  e.opt[1]->setChecked(true);
  mostraLista();
  QObject::connect(e.anexos->Grelha()->tableView(), &QAbstractItemView::doubleClicked, &e, [&e] { notasAnexo(e); });

  // Links: the records the document is linked to, and the buttons that add and remove them.
  QWidget *pl = ConstrutorFicha::Pagina(w.Ficha(), f, kPastaAtalhos);
  // The tree of the document's shortcuts beside the records of the one chosen.
  auto *corpo = new QWidget(pl);
  auto *cl = new QHBoxLayout(corpo);
  cl->setContentsMargins(0, 0, 0, 0);
  e.arvAtalhos = new QTreeWidget(corpo);
  e.arvAtalhos->setObjectName(QStringLiteral("ArvAtalhos"));
  e.arvAtalhos->setHeaderLabel(QStringLiteral("Atalhos"));
  e.arvAtalhos->setMinimumWidth(180);
  e.arvAtalhos->setMaximumWidth(260);
  cl->addWidget(e.arvAtalhos);
  auto *lado = new QWidget(corpo);
  auto *ll0 = new QVBoxLayout(lado);
  ll0->setContentsMargins(0, 0, 0, 0);
  cl->addWidget(lado, 1);
  e.ligacoes = GrelhaLinhas::NaPagina(lado, QStringLiteral("GridLigacoes"), declaracaoLigacoes(), &e);
  e.ligacoes->Activa(false);
  if (auto *pg = qobject_cast<QGridLayout *>(pl->layout())) {
    const int linha = pg->rowCount();
    for (int r = 0; r < linha; ++r)
      pg->setRowStretch(r, 0);
    pg->addWidget(corpo, linha, 0, 1, qMax(1, pg->columnCount()));
    pg->setRowStretch(linha, 1);
  } else if (auto *pb = qobject_cast<QBoxLayout *>(pl->layout())) {
    pb->addWidget(corpo, 1);
  } else {
    (new QVBoxLayout(pl))->addWidget(corpo, 1);
  }
  QObject::connect(e.arvAtalhos, &QTreeWidget::itemClicked, &e, [&e](QTreeWidgetItem *no) { mostraNoAtalho(e, no); });
  auto *bl = new QHBoxLayout;
  QPushButton *liga = botao(pl, QStringLiteral("botao_6"), QStringLiteral("Ligar"));
  QPushButton *desliga = botao(pl, QStringLiteral("botao_7"), QStringLiteral("Remover"));
  QPushButton *refaz = botao(pl, QStringLiteral("botao_8"), QStringLiteral("Actualizar"));
  refaz->setToolTip(QStringLiteral("Actualizar a lista de atalhos"));
  bl->addWidget(liga);
  bl->addWidget(desliga);
  bl->addWidget(refaz);
  for (int i = 0; i < 3; ++i) {
    static const char *const textos[] = {"+", "↻", "−"};
    static const char *const dicas[] = {"Expandir", "Actualizar", "Recolher"};
    QPushButton *b = botao(pl, QStringLiteral("btNav_%1").arg(i), QString::fromUtf8(textos[i]));
    b->setToolTip(QString::fromUtf8(dicas[i]));
    bl->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, &e, [&e, i] {
      if (i == 0)
        e.arvAtalhos->expandAll();
      else if (i == 2)
        e.arvAtalhos->collapseAll();
      else
        preparaAtalhos(e);
    });
  }
  QObject::connect(refaz, &QPushButton::clicked, &e, [&e] { preparaAtalhos(e); });
  bl->addStretch();
  // Under the grid, whichever layout the page was given.
  if (auto *ll = qobject_cast<QGridLayout *>(pl->layout()))
    ll->addLayout(bl, ll->rowCount(), 0);
  else if (auto *cl = qobject_cast<QBoxLayout *>(pl->layout()))
    cl->addLayout(bl);
  else
    (new QVBoxLayout(pl))->addLayout(bl);
  QObject::connect(liga, &QPushButton::clicked, &e, [&e] { acrescentaLigacao(e); });
  QObject::connect(desliga, &QPushButton::clicked, &e, [&e] { removeLigacao(e); });

  const auto ligaBotao = [&e](int i, std::function<void()> f) {
    QObject::connect(e.btFile[i], &QPushButton::clicked, &e, std::move(f));
  };
  ligaBotao(0, [&e] { carregaDocumento(e); });
  ligaBotao(1, [&e] { abreDocumento(e, false, false); });
  ligaBotao(2, [&e] { abreDocumento(e, true, false); });
  ligaBotao(12, [&e] { abreDocumento(e, false, true); });
  ligaBotao(3, [&e] { enviaDocumento(e); });
  ligaBotao(4, [&e] { exportaDocumento(e); });
  ligaBotao(5, [&e] { novaVersao(e); });
  ligaBotao(6, [&e] {
    if (e.opt[0]->isChecked())
      novaVersao(e);
    else
      adicionaAnexo(e);
  });
  ligaBotao(7, [&e] { abreAnexoVersao(e, false, false); });
  ligaBotao(8, [&e] { abreAnexoVersao(e, true, false); });
  ligaBotao(14, [&e] { abreAnexoVersao(e, false, true); });
  ligaBotao(9, [&e] { enviaAnexoVersao(e); });
  ligaBotao(10, [&e] { exportaAnexoVersao(e); });
  ligaBotao(11, [&e] {
    if (e.opt[0]->isChecked())
      eliminaVersao(e);
    else
      removeAnexo(e);
  });
  // A tab's list is read when the tab shows and not yet for the card's document.
  if (QTabWidget *p = w.Pastas())
    QObject::connect(p, &QTabWidget::currentChanged, &e, [&e](int i) {
      if (i == kPastaVersoes && !e.versoesLidas)
        carregaVersoesAnexos(e);
      else if (i == kPastaAtalhos && !e.ligacoesLidas)
        carregaLigacoes(e);
    });
  QObject::connect(e.k.fechado.em(w), &QCheckBox::toggled, &e, [&e] { botoesDocumento(e); });
  QObject::connect(e.k.alerta.em(w), &QCheckBox::toggled, &e, [&e](bool v) {
    e.k.dataAlerta.em(e.w)->setEnabled(v);
    e.k.mensagem.em(e.w)->setEnabled(v);
  });
}

// Shows, read only, the stored document of the list's current row.
void verDocumentoLista(Estado &e) {
  const qint32 id = e.w.ValorColunaLista(QStringLiteral("IdPlic")).toInt();
  if (id <= 0 || !e.w.Ligacao())
    return;
  const QString base = e.w.ValorColunaLista(QStringLiteral("BD")).trimmed();
  QByteArray dados;
  if (!e.edit.GetDocumento(*e.w.Ligacao(), ClsPlicEditSys::TipoDocumento, base, id, dados, false, false))
    return;
  const QString ficheiro =
      caminhoTrabalho(e, QStringLiteral("TMP_DOC_"), id, e.w.ValorColunaLista(QStringLiteral("TipoPlic")));
  if (!e.edit.EditarDocumento(true, true, ficheiro, dados, false, true, true))
    e.mensagem(e.edit.Mensagem(), 4);
}

// The card group's items: a tab of the card (with the versions' or the
// attachments' list chosen first), only while the tab can be used and the
// card holds a stored document.
void vaiPasta(RecordWindow &w, int pasta, int lista) {
  Estado *e = estado(w);
  QTabWidget *p = w.Pastas();
  if (!e || !p || !w.FichaVisivel() || w.EmInsercao() || !p->isEnabled() || !p->isTabEnabled(pasta))
    return;
  if (lista >= 0 && e->opt[lista])
    e->opt[lista]->setChecked(true);
  p->setCurrentIndex(pasta);
  p->setFocus();
}

// "Alterar Período": the list's period, changed only when the dialog is confirmed.
void alteraPeriodo(Estado &e) {
  QDialog d(&e.w);
  d.setObjectName(QStringLiteral("frm07MudaData"));
  d.setWindowTitle(QStringLiteral("Alteração de Datas "));
  auto *raiz = new QVBoxLayout(&d);
  auto *datas = new QHBoxLayout;
  const Relogio &relogio = *ServicosFicha::contexto().relogio;
  auto *de = new CaixaData(relogio, &d);
  auto *ate = new CaixaData(relogio, &d);
  de->setObjectName(QStringLiteral("DataInferior"));
  ate->setObjectName(QStringLiteral("DataSuperior"));
  de->setDate(e.escolha.dataInicial);
  ate->setDate(e.escolha.dataFinal);
  datas->addWidget(new QLabel(QStringLiteral("De :"), &d));
  datas->addWidget(de);
  datas->addWidget(new QLabel(QStringLiteral("Até :"), &d));
  datas->addWidget(ate);
  raiz->addLayout(datas);
  auto *teclas = new QHBoxLayout;
  teclas->addStretch(1);
  auto *seleccionar = new QPushButton(QStringLiteral("Selecionar"), &d);
  auto *abandonar = new QPushButton(QStringLiteral("Abandonar"), &d);
  seleccionar->setObjectName(QStringLiteral("botao_0"));
  abandonar->setObjectName(QStringLiteral("botao_1"));
  teclas->addWidget(seleccionar);
  teclas->addWidget(abandonar);
  raiz->addLayout(teclas);
  QObject::connect(seleccionar, &QPushButton::clicked, &d, [&] {
    if (de->date() > ate->date()) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Período Inválido."), d.windowTitle(), 2, 0, &d);
      return;
    }
    d.accept();
  });
  QObject::connect(abandonar, &QPushButton::clicked, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted)
    return;
  e.escolha.dataInicial = de->date();
  e.escolha.dataFinal = ate->date();
  refrescaDados(e);
}

// A new document of a window serving one host record is linked through the
// shortcut chosen in the shortcuts navigator: without one, none is started.
bool podeNovaFicha(Estado &e) {
  if (!e.abertura.usoAtalho)
    return true;
  if (e.escolha.tipoNavegador != 2) {
    if (CV2004RotinasBase::Mensagem(QStringLiteral("Quer activar a lista de atalhos."), kCorvalume, 3, 0, &e.w))
      abreNavegador(e, true, true);
    return false;
  }
  if (e.escolha.atalhoSel <= 0) {
    e.mensagem(QStringLiteral("Tem de seleccionar o atalho para o novo documento."));
    return false;
  }
  return true;
}

void constroiNavegador(Estado &e) {
  auto *coluna = e.w.findChild<QFrame *>(QStringLiteral("frBTBar"));
  if (!coluna)
    return;
  auto *l = qobject_cast<QBoxLayout *>(coluna->layout());
  if (!l) {
    l = new QVBoxLayout(coluna);
  }
  e.rotuloNavegador = new QLabel(QStringLiteral("Navegador"), coluna);
  e.rotuloNavegador->setObjectName(QStringLiteral("lblBtbar"));
  e.rotuloNavegador->setVisible(false);
  e.rotuloNavegador->installEventFilter(&e);
  e.navegador = new QTreeWidget(coluna);
  e.navegador->setObjectName(QStringLiteral("Navegador"));
  e.navegador->setHeaderHidden(true);
  e.navegador->setVisible(false);
  // Under the label: expand every node, refresh, collapse every node.
  auto *pequenos = new QHBoxLayout;
  QPushButton *expande = botao(coluna, QStringLiteral("btClose_2"), QString());
  QPushButton *refresca = botao(coluna, QStringLiteral("btClose_3"), QString());
  QPushButton *recolhe = botao(coluna, QStringLiteral("btClose_4"), QString());
  const QStyle *estilo = coluna->style();
  expande->setIcon(estilo->standardIcon(QStyle::SP_ArrowDown));
  expande->setToolTip(QStringLiteral("Expandir"));
  refresca->setIcon(estilo->standardIcon(QStyle::SP_BrowserReload));
  refresca->setToolTip(QStringLiteral("Refrescar"));
  recolhe->setIcon(estilo->standardIcon(QStyle::SP_ArrowUp));
  recolhe->setToolTip(QStringLiteral("Recolher"));
  pequenos->addWidget(expande);
  pequenos->addStretch(1);
  pequenos->addWidget(refresca);
  pequenos->addStretch(1);
  pequenos->addWidget(recolhe);
  auto *linha = new QHBoxLayout;
  e.btLista = botao(coluna, QStringLiteral("btClose_0"), QStringLiteral("Lista"));
  e.btTroca = botao(coluna, QStringLiteral("btClose_1"), QStringLiteral("Atalhos"));
  e.btLista->setVisible(false);
  e.btTroca->setVisible(false);
  linha->addWidget(e.btLista);
  linha->addWidget(e.btTroca);
  l->insertWidget(0, e.rotuloNavegador);
  l->insertLayout(1, pequenos);
  l->addWidget(e.navegador, 1);
  l->addLayout(linha);
  QObject::connect(e.btLista, &QPushButton::clicked, &e, [&e] {
    if (ButtonBar *b = e.w.Barra())
      b->setCurrentGroup(e.w.FichaVisivel() ? e.w.Config().grupoFicha : e.w.Config().grupoLista);
    e.escolha.tipoNavegador = 0;
    fechaNavegador(e);
  });
  QObject::connect(e.btTroca, &QPushButton::clicked, &e,
                   [&e] { abreNavegador(e, true, e.escolha.tipoNavegador == 1); });
  e.clicaRotulo = [&e] { abreNavegador(e, true, e.escolha.tipoNavegador != 1); };
  QObject::connect(expande, &QPushButton::clicked, &e, [&e] { e.navegador->expandAll(); });
  QObject::connect(refresca, &QPushButton::clicked, &e, [&e] { refrescaDados(e); });
  QObject::connect(recolhe, &QPushButton::clicked, &e, [&e] { e.navegador->collapseAll(); });
  // The bar's groups that open the navigator, and the list's view of a document.
  if (ButtonBar *b = e.w.Barra()) {
    b->addItem(e.w.Config().grupoLista, QStringLiteral("VERDOC"), QStringLiteral("Visualizar Documento"));
    QObject::connect(b, &ButtonBar::itemClicked, &e, [&e](const QString &, const ButtonBarItem &item) {
      if (item.key == QLatin1String("VERDOC"))
        verDocumentoLista(e);
    });
    b->addGroup(QStringLiteral("PASTA"), QStringLiteral("Pastas"));
    b->addGroup(QStringLiteral("ATALHO"), QStringLiteral("Atalhos"));
    QObject::connect(b, &ButtonBar::groupClicked, &e, [&e](const QString &grupo) {
      if (grupo == QLatin1String("PASTA"))
        abreNavegador(e, false, false);
      else if (grupo == QLatin1String("ATALHO"))
        abreNavegador(e, false, true);
    });
  }
  QObject::connect(e.navegador, &QTreeWidget::itemClicked, &e, [&e](QTreeWidgetItem *no) { clicaNo(e, no); });
}

// --- Card hooks -------------------------------------------------------------

void preparaJanela(RecordWindow &w, const Arquivador::Abertura &a, std::shared_ptr<Arquivador::ContextoLoja> loja,
                   const Campos &k) {
  w.setObjectName(QString::fromLatin1(Classe));
  auto *e = new Estado(w, a, loja, k);
  const ContextoRegisto ctx = ServicosFicha::contexto();
  e->cfg.setAdoConnection(w.Config().ligacao);
  e->cfg.setTPlic(&ClsPlicTabelas::global());
  e->cfg.setUtilizador(ctx.utilizador);
  e->cfg.LoadConfig();
  e->edit.setDirTmp(e->pasta.path());
  if (AmbienteFicheiros())
    e->edit.setAmbiente(AmbienteFicheiros());
  e->edit.setBDDocumentos(e->cfg.BDDocumentos);
  e->edit.setUtilizador(ctx.utilizador);
  e->edit.setRelogio(ctx.relogio);
  e->permi.setAdoCn(w.Ligacao());
  e->permi.setTPlic(&ClsPlicTabelas::global());
  e->permi.setChaveCodigos(a.chaveCodigos);
  e->permi.setUtilizador(ctx.utilizador);
  e->permi.setRelogio(ctx.relogio);
  e->atalhos.setAdoCn(w.Ligacao());
  e->atalhos.Iniciar(&ClsPlicTabelas::global());
  loja->edit = &e->edit;
  loja->permi = &e->permi;
  loja->bdDocumentos = e->cfg.BDDocumentos;
  const QPointer<Estado> pe(e);
  loja->direitoGravar = [pe](bool novo, qint32) { return pe && (pe->direitoEditar() || (novo && pe->direitoCriar())); };
  loja->direitoEliminar = [pe](qint32) { return pe && pe->direitoEliminar(); };
  // The document's rights, decided by the contents engine and the store where they act.
  clsPlicPermiUsr::Utilizador quem;
  quem.codigo = a.utilizador.isEmpty() ? ctx.utilizador : a.utilizador;
  quem.chave = a.chaveCodigos;
  quem.gestor = a.gestorPlic;
  quem.opcao = a.opcaoPlic;
  e->edit.setUtilizadorPlic(quem);
  loja->quem = quem;
  Arquivador::Escolha &s = e->escolha;
  s.usoAtalho = a.usoAtalho;
  s.usoTabela = a.usoTabela;
  s.usoLocal = a.usoLocal;
  s.bdAtalho = a.bdAtalho;
  s.appAtalho = a.appAtalho;
  s.tabAtalho = a.tabAtalho;
  s.donoId = a.donoId;
  s.utilizador = a.utilizador.isEmpty() ? ctx.utilizador : a.utilizador;
  s.gestor = a.gestorPlic;
  s.dataFinal = ctx.dataTrabalho;
  s.dataInicial = a.livreDatas ? QDate(1900, 1, 1) : ctx.dataTrabalho.addDays(-e->cfg.DiasPlic);
  // A new document saved from the host record is linked to it through the host target's first shortcut
  // unless the opener names one.
  if (a.usoAtalho && a.atalho1 <= 0 && w.Ligacao())
    e->abertura.atalho1 = w.Ligacao()
                              ->scalar(QStringLiteral("SELECT MIN(IdAtalho) FROM PlicAtalho WHERE BDAtalho = ? AND "
                                                      "AppAtalho = ? AND TabAtalho = ?"),
                                       {a.bdAtalho, a.appAtalho, a.tabAtalho})
                              .toInt();
  constroiNavegador(*e);
  constroiPastas(*e);
  // The period has its toolbar key too, beside the refresh, on the list and the card alike.
  if (QToolBar *barra = w.BarraTeclas()) {
    auto *data = new QAction(QStringLiteral("Alterar Período de dados"), barra);
    data->setObjectName(QStringLiteral("DATA"));
    data->setToolTip(QStringLiteral("Alterar Período de dados"));
    data->setIcon(w.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    barra->insertAction(w.Tecla(QStringLiteral("REFRESCAR")), data);
    QObject::connect(data, &QAction::triggered, e, [e] { alteraPeriodo(*e); });
    // After the refresh, the keys that open and close every group row of the list.
    const QList<QAction *> teclas = barra->actions();
    const int r = teclas.indexOf(w.Tecla(QStringLiteral("REFRESCAR")));
    QAction *depois = r >= 0 && r + 1 < teclas.size() ? teclas.at(r + 1) : nullptr;
    for (const auto &[chave, dica, abre] :
         {std::tuple{"GOPEN", "Abrir Grupos", true}, std::tuple{"GCLOSE", "Fechar Grupos", false}}) {
      auto *a = new QAction(QString::fromUtf8(dica), barra);
      a->setObjectName(QString::fromLatin1(chave));
      a->setToolTip(QString::fromUtf8(dica));
      a->setIcon(w.style()->standardIcon(abre ? QStyle::SP_ToolBarVerticalExtensionButton
                                              : QStyle::SP_ToolBarHorizontalExtensionButton));
      barra->insertAction(depois, a);
      const bool expande = abre;
      QObject::connect(a, &QAction::triggered, e, [e, expande] {
        // The card has no list of its own: the keys act on the documents' list.
        if (e->w.FichaVisivel())
          return;
        if (expande)
          e->w.Grelha()->expandAll();
        else
          e->w.Grelha()->collapseAll();
      });
    }
  }
  defineCondicao(w, *e);
  // Opened for a host record or table, the shortcuts navigator shows by itself once the window is up.
  if (a.usoAtalho || a.usoTabela)
    QTimer::singleShot(0, e, [e] {
      // Not for a window closed meanwhile (its connection is gone).
      if (!e->w.Ligacao())
        return;
      e->escolha.tipoNavegador = 2;
      abreNavegador(*e, true, true);
    });
  // The new document the opener asked for, once the list is on the screen.
  if (a.openAuto)
    QTimer::singleShot(5, e, [e] {
      if (!e->abertura.openAuto)
        return;
      if (podeNovaFicha(*e))
        e->w.NovoRegisto();
      if (e->abertura.openAuto && e->w.EmInsercao())
        e->w.MarcarFichaAlterada();
      e->abertura.openAuto = false;
    });
}

void carregaFicha(RecordWindow &w, const QSqlRecord &linha) {
  Estado *e = estado(w);
  if (!e)
    return;
  e->conteudo = {};
  e->conteudo.tipo = linha.value(QStringLiteral("TipoPlic")).toString().trimmed();
  e->conteudo.zipadoLido = linha.value(QStringLiteral("ZipPlic")).toInt() != 0;
  e->semConteudo = linha.value(QStringLiteral("FilePlic")).toInt() != 1;
  e->ficheiroEditado.clear();
  e->bytesEditados.clear();
  e->versoesLidas = e->ligacoesLidas = e->anexosAlterados = false;
  limpaLigacoes(*e);
  e->k.permissao.em(w)->setEnabled(true);
  // The rights of the user on this document.
  e->podeEditar = e->podeAnexar = true;
  if (!e->abertura.gestorPlic && !e->abertura.chaveCodigos.isEmpty()) {
    if (!e->permi.UserCanDo(e->escolha.utilizador, linha.value(QStringLiteral("IdPlic")).toInt(),
                            linha.value(QStringLiteral("IdPasta")).toInt(),
                            linha.value(QStringLiteral("IdClass")).toInt(),
                            linha.value(QStringLiteral("PermiPlic")).toInt()))
      e->mensagem(e->permi.Mensagem);
    e->podeEditar = e->permi.PodeEscrever();
    e->podeAnexar = e->permi.PodeAnexar();
  }
  const int pasta = w.Pastas() ? w.Pastas()->currentIndex() : -1;
  if (pasta == kPastaVersoes)
    carregaVersoesAnexos(*e);
  else if (pasta == kPastaAtalhos)
    carregaLigacoes(*e);
  else {
    e->versoes->Carrega({});
    e->anexos->Carrega({});
  }
  e->k.dataAlerta.em(w)->setEnabled(e->k.alerta.marcada(w));
  e->k.mensagem.em(w)->setEnabled(e->k.alerta.marcada(w));
  aplicaModoPermissoes(*e, 0);
  const auto texto = [&linha](const char *c) { return linha.value(QString::fromLatin1(c)).toString().trimmed(); };
  e->verReg[0]->setText(texto("Registo"));
  e->verReg[1]->setText(texto("ControloData") + QStringLiteral(" / ") + texto("ControloHora"));
  e->verReg[2]->setText(texto("ControloUser"));
  botoesDocumento(*e);
}

// A new document has no number until its save gives it its id.
void limpaFicha(RecordWindow &w, const QString &) {
  Estado *e = estado(w);
  if (!e)
    return;
  e->conteudo = {};
  e->semConteudo = true;
  e->ficheiroEditado.clear();
  e->podeEditar = e->podeAnexar = true;
  limpaLigacoes(*e);
  e->k.permissao.poe(w, e->cfg.Autorizacao);
  e->k.compactar.em(w)->setChecked(e->cfg.Compactar);
  if (e->abertura.pastaId > 0)
    e->k.pasta.poe(w, e->abertura.pastaId);
  if (e->abertura.separadorId > 0)
    e->k.separador.poe(w, e->abertura.separadorId);
  e->k.descricao.em(w)->setText(e->abertura.descPlic);
  e->k.bd.em(w)->setText(e->cfg.BDDocumentos);
  e->k.data.em(w)->setDate(ServicosFicha::contexto().dataTrabalho);
  e->versoesLidas = e->ligacoesLidas = true;
  e->anexosAlterados = false;
  e->versoes->Carrega({});
  e->anexos->Carrega({});
  e->k.dataAlerta.em(w)->setEnabled(false);
  e->k.mensagem.em(w)->setEnabled(false);
  aplicaModoPermissoes(*e, 0);
  mostraPermissoes(*e, false);
  // A new document: the working date, the time of day and the user at work.
  const ContextoRegisto ctx = ServicosFicha::contexto();
  const QString dia = FormaData::texto(ctx.dataTrabalho);
  e->verReg[0]->setText(dia);
  e->verReg[1]->setText(dia + QStringLiteral(" / ") + ctx.relogio->hora().toString(QStringLiteral("HH:mm")));
  e->verReg[2]->setText(ctx.utilizador);
  botoesDocumento(*e);
}

// What the save takes besides the card's columns.
void dadosFicha(RecordWindow &w, RegistoDados &r) {
  Estado *e = estado(w);
  if (!e)
    return;
  Arquivador::Gravacao &g = e->loja->gravacao;
  g = {};
  g.conteudo = e->conteudo;
  g.conteudo.comDocumento = e->k.documento.marcada(w);
  g.conteudo.compactar = e->k.compactar.marcada(w);
  g.conteudo.bd = e->k.bd.em(w)->text().trimmed();
  g.anexosLidos = e->versoesLidas;
  g.anexosAlterados = e->anexosAlterados;
  g.ligaNovo = e->abertura.usoAtalho;
  g.atalho = e->escolha.atalhoSel > 0 ? e->escolha.atalhoSel : e->abertura.atalho1;
  g.donoId = e->abertura.donoId;
  g.atalho2 = e->abertura.atalho2;
  g.outroId = e->abertura.outroId;
  g.novasLigacoes = e->novasLigacoes;
  g.ligacoesRemovidas = e->ligacoesRemovidas;
  g.modoPermissao = e->k.permissao.em(w)->currentIndex();
  tomaPermissoes(*e);
  if (e->anexosAlterados)
    e->anexos->Entrega(r);
}

// Before the save's transaction: an edited work file taken back only when
// the clerk says so, and every archive the save reaches made reachable.
bool operacaoPermitida(RecordWindow &w) {
  Estado *e = estado(w);
  if (!e)
    return true;
  if (!e->ficheiroEditado.isEmpty()) {
    QByteArray agora;
    QFile f(e->ficheiroEditado);
    const bool mudou = f.open(QIODevice::ReadOnly) && (agora = f.readAll()) != e->bytesEditados;
    if (mudou &&
        CV2004RotinasBase::Mensagem(QStringLiteral("O documento foi alterado no ficheiro de trabalho. ") +
                                        QStringLiteral("\r") + QStringLiteral("Deseja gravar o documento alterado ?"),
                                    kTitulo, 5, 0, &w)) {
      e->conteudo.editado = true;
      e->conteudo.ficheiro = e->ficheiroEditado;
    }
  }
  QStringList bases = e->loja->bases;
  bases << e->loja->bdDocumentos << e->k.bd.em(w)->text();
  for (int i = 0; i < e->anexos->Quantas(); ++i)
    bases << e->anexos->Linha(i).texto(QStringLiteral("BD"));
  // The databases of the records a link will name, whose presence the save checks.
  if (!e->novasLigacoes.isEmpty() || (w.EmInsercao() && e->abertura.usoAtalho))
    bases << e->abertura.bdAtalho;
  for (const Arquivador::Gravacao::Ligacao &l : std::as_const(e->novasLigacoes))
    bases << w.Ligacao()
                 ->scalar(QStringLiteral("SELECT BDAtalho FROM PlicAtalho WHERE IdAtalho = ?"), {l.idAtalho})
                 .toString()
                 .trimmed();
  QString erro;
  if (!Arquivador::PreparaBases(*w.Ligacao(), bases, {}, erro)) {
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Gravar Ficha de dados"), 4, 0, &w);
    return false;
  }
  return true;
}

// The keys and buttons of the commands the user has no right to stay off,
// whatever the mode turned on.
void limitaPorDireitos(RecordWindow &w) {
  const Estado *e = estado(w);
  if (!e)
    return;
  const auto limita = [&w](const char *tecla, int botao, bool direito) {
    if (QAction *a = w.Tecla(QString::fromLatin1(tecla)))
      a->setEnabled(a->isEnabled() && direito);
    if (QPushButton *b = w.Botao(botao))
      b->setEnabled(b->isEnabled() && direito);
  };
  limita("GRAVAR", 0, e->direitoEditar() || (w.EmInsercao() && e->direitoCriar()));
  limita("ELIMINAR", 2, e->direitoEliminar());
  limita("NOVO", 3, e->direitoCriar());
}

void aposGravar(RecordWindow &w, bool) {
  Estado *e = estado(w);
  if (!e)
    return;
  // Every saved document's code is its id.
  w.Codigo()->setText(w.IdRegisto().toString());
  e->ficheiroEditado.clear();
  e->bytesEditados.clear();
}

} // namespace

ClsPlicEditSys::Ambiente &AmbienteFicheiros() {
  static ClsPlicEditSys::Ambiente a;
  return a;
}

Destinatarios &EscolheDestinatarios() {
  static Destinatarios d = [](QWidget *janela, Enderecos &enderecos) {
    const Sessao &s = Sessao::atual();
    QString erro;
    auto ano = DbConnection::open(s.LigacaoAno, {s.TempoLigacao, s.TempoComando}, &erro);
    if (!ano) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Enviar Mail:") + erro, kCorvalume, 4, 0, janela);
      return false;
    }
    ContextoSqlListagem ctx;
    ctx.utilizador = s.CodUtilizador;
    ctx.ligacaoPrincipal = s.LigacaoPrincipal;
    ctx.tempos = {s.TempoLigacao, s.TempoComando};
    ctx.relogio = s.relogio;
    Cls07Email mail;
    mail.Iniciar();
    mail.setOk(false);
    frm07ListaEnderecos picker(mail, *ano, s.LigacaoAno, ctx, janela);
    picker.exec();
    if (!mail.ok())
      return false;
    QString *listas[] = {&enderecos.para, &enderecos.cc, &enderecos.bcc};
    for (int k = 0; k < 3; ++k) {
      QStringList l;
      for (int i = 1; i <= mail.AdressCount(k); ++i)
        l << mail.GetAdress(k, i);
      *listas[k] = l.join(QStringLiteral("; "));
    }
    return true;
  };
  return d;
}

RecordWindowConfig Configuracao(const Arquivador::Abertura &a) {
  auto loja = std::make_shared<Arquivador::ContextoLoja>();
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
  static_cast<RecordStoreConfig &>(c) = Arquivador::Loja(loja);
  c.titulo = c.legenda = kTitulo;
  c.tituloFicha = QStringLiteral("Dados do Documento");
  c.tituloLista = QStringLiteral("Lista de Documentos");
  c.larguraMinima = 12500;
  c.alturaMinima = 8500;
  c.ligacao = CV2004RotinasBase::DecifraSenhaLigacao(CV2004RotinasBase::LigacaoComBase(
      Sessao::atual().LigacaoAno.trimmed().isEmpty() ? Sessao::atual().LigacaoPrincipal : Sessao::atual().LigacaoAno,
      ClsPlicTabelas::global().BD()));
  c.formVistas = 9669;
  c.sqlLista = Arquivador::SqlLista();
  const QVector<GridColumn> colunas = colunasLista();
  c.codigoLista = colunas.at(1);
  c.colunasExtra = colunas.mid(2);
  c.colunasExtra.prepend(colunas.at(0));
  c.colunaPesquisa = QStringLiteral("DescPlic");
  c.cabecalho1Lista = kTitulo;
  c.comp.repoeApostrofe = true;
  c.comp.abreSempreNaLista = true;
  c.comp.letraProcuraCodigo = false;
  c.legendaCodigo = QStringLiteral("Código");
  c.textoConfirmaEliminar = QStringLiteral("Confirma eliminação deste registo.");
  c.textos.tituloFalhaEliminar = QStringLiteral("Eliminação de Registos");
  c.textos.tipoRecusaEliminar = 1;
  c.textos.tituloFalhaGravar = QStringLiteral("Gravar Ficha de dados");
  c.textos.avisaValorInvalido = true;
  c.mudancaCodigo = MudancaCodigo::Supervisores;
  const Campos k = ficha(c.ficha);
  c.comp.codigoDadoAoGravar = true;
  // The card group's tabs ("Outros Dados" and "Associados" have no tab in this card) and the list's period.
  const auto pasta = [](int p, int lista) { return [p, lista](RecordWindow &w) { vaiPasta(w, p, lista); }; };
  c.comandosBarra << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("GERAL"), QStringLiteral("Geral"),
                                                      pasta(kPastaGeral, -1)}
                  << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("DOCVERSAO"),
                                                      QStringLiteral("Versões"), pasta(kPastaVersoes, 0)}
                  << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("DOCANEXO"),
                                                      QStringLiteral("Anexos"), pasta(kPastaVersoes, 1)}
                  << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("DOCATALHO"),
                                                      QStringLiteral("Atalhos"), pasta(kPastaAtalhos, -1)}
                  << RecordWindowConfig::ComandoBarra{c.grupoLista, QStringLiteral("DATA"),
                                                      QStringLiteral("Alterar Período"), [](RecordWindow &w) {
                                                        if (Estado *e = estado(w))
                                                          alteraPeriodo(*e);
                                                      }};
  c.preparaJanela = [a, loja, k](RecordWindow &w) { preparaJanela(w, a, loja, k); };
  c.antesDaLista = [](RecordWindow &w) {
    if (Estado *e = estado(w))
      defineCondicao(w, *e);
  };
  c.carregaFicha = carregaFicha;
  c.limpaFicha = limpaFicha;
  c.accaoPropria = [](RecordWindow &w, const QString &chave) {
    Estado *e = estado(w);
    return chave == QLatin1String("NOVO") && e && !podeNovaFicha(*e);
  };
  c.dadosFicha = dadosFicha;
  c.operacaoPermitida = operacaoPermitida;
  c.aposGravar = aposGravar;
  c.modoDefinido = [](RecordWindow &w, EstadoFicha::Modo) { limitaPorDireitos(w); };
  c.botoesDefinidos = limitaPorDireitos;
  // A card the user may not change takes no edit.
  c.fichaAlteravel = [](RecordWindow &w) {
    const Estado *e = estado(w);
    return !e || e->direitoEditar();
  };
  return c;
}

RecordWindow *Abre(const Arquivador::Abertura &a, QWidget *dono) {
  RecordWindow *w = RecordWindow::Cria(Configuracao(a), nullptr);
  if (!w)
    return nullptr;
  // A child of the main window's area when the opener stands in one, else a window of its own.
  QMdiArea *area = nullptr;
  for (QWidget *p = dono; p && !area; p = p->parentWidget())
    area = qobject_cast<QMdiArea *>(p);
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (area) {
    QMdiSubWindow *sub = area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    area->setActiveSubWindow(sub);
  } else if (dono) {
    w->setParent(dono, Qt::Window);
  }
  w->show();
  return w;
}

void Instala() {
  Arquivador::AbridorJanela() = [](const Arquivador::Abertura &a, QWidget *dono) { return Abre(a, dono) != nullptr; };
}

} // namespace frmArquivador
