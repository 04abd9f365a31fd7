/*
 * Runs the bank transfer window, which shows three grids over one connection: the transfers, the
 * slips chosen for one, and the payment lines of one. The panel above the first grid supplies the
 * limits for a new transfer, or shows the stored ones of the current row. A change of face goes
 * through MudaFace and entraFace to InicializaGrelha, which reads that face's rows. Two fields tie
 * the faces together: m_nova says that the panel holds a draft, and m_mostrada keeps the number of
 * the transfer shown, or 0. Choosing slips, registering, cancelling and writing the file are left
 * to TransferenciasBancarias and FicheiroPS2; the window gathers limits, asks questions and
 * reports results. LimpaDados has to fill the pickers before a row can be shown in the panel.
 */
#include "frmExportRecibos.h"

#include "FicheiroPS2.h"
#include "core/ArrumacaoJanela.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "listings/ImpressaoGrelha.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridGroupByBox.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/CaixaData.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/cls2004UserGab.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

namespace TB = TransferenciasBancarias;

const QString kTitulo = QStringLiteral("Transferências Bancárias");
const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
const QString kNovaTitulo = QStringLiteral("DEFINIÇÃO DE UMA NOVA TRANSFERENCIA BANCÁRIA");
const QString kInfoTitulo = QStringLiteral("INFORMAÇÃO SOBRE TRANSFERENCIA BANCÁRIA");

// One grid column as plain text: the field name, caption, description and the text for a missing
// value, then whether it starts visible. The last two members have defaults, so a row of the
// tables gives them only for a money column or a group prefix. An empty caption has a meaning of
// its own: colunas() gives such a column no width.
struct Coluna {
  const char *chave, *legenda, *descricao, *vazio;
  bool mostrada;
  bool dinheiro = false;
  const char *prefixo = ""; // before the value in a group row
};

// The faces' columns, in their order.
const Coluna kTransferencias[] = {
    {"NumExport", "NºTransf.", "Numero de Interna da Transferência", "", true},
    {"PeriodoExport", "Mês", "Período dos Recibos", "(#N/A#)", true},
    {"CodConta", "Conta", "Conta de Transferência", "(#N/A#)", true},
    {"DescConta", "Designação da Conta", "Designação da Conta de Transferência", "(#N/A#)", false},
    {"DescExport", "Cod.Trf.", "Código Interno da Transferência", "", true},
    {"NIBExport", "NIB", "NIB da Conta de Transferência", "(#s/NIB#)", true},
    {"DataExport", "Dt.Transf.", "Data da Transferência", "(#s/Data#)", true},
    {"DataIniExport", "Dt.Inicio", "Data Inicial de Recibos", "(#s/Data#)", false},
    {"DataFimExport", "Dt.Final", "Data Final de Recibos", "(#s/Data#)", false},
    {"TpFileExport", "Tipo Ficheiro", "Tipo Ficheiro para a Tranferência", "N/ Definido", false, false, "Exportação: "},
    {"FileExport", "Ficheiro", "Nome do Ficheiro da Transferência", "(#s/File#)", true},
    {"FuncExport", "NºTransf.", "Número Total de Transferências", "(#N/D#)", true},
    {"TotalExport", "Total Transf.", "Valor Total da Transferência", "(#N/D#)", true, true},
    {"InfFuncExport", "Do Func.", "Do Nºde Funcionário ...", "(#s/Num#)", false},
    {"SupFuncExport", "Ao Func.", "...Ao Nºde Funcionário ...", "(#s/Num#)", false},
    {"InfRecExport", "Do Recibo Nº", "Do Recibo Nº ...", "(#s/Num#)", false},
    {"SupRecExport", "ao Recibo Nº.", "...Ao Recibo Nº...", "(#s/Num#)", false},
    {"ContaExport", "", "", "", false},
    {"CRefExport", "Pagamento", "Tipo de Pagamento", "N/D", false, false, "Pagamento: "},
};
// The order here is a contract with InicializaGrelha, which appends the slips by position: a
// column added, removed or moved in this table needs the same change in its appendRow call, or
// values land under the wrong captions.
const Coluna kRecibos[] = {
    {"NumRecibo", "NºRecibo", "Nº do Recibo ", "(#N/A#)", true},
    {"Registo", "Emissão", "Data de Emissão do Recibo", "(#s/Data#)", true},
    {"NomePessoa", "Nome", "Nome do Funcionário", "", true},
    {"CodBanco", "Banco", "Código do Banco", "(#N/A#)", true},
    {"NIBConta", "NIB", "NIB da Conta do Funcionário", "(#s/NIB#)", true},
    {"DescBanco", "Nome do Banco", "Nome do Banco do Funcionário", "(#N/A#)", false},
    {"TotalReceber", "Valor a Receber", "Valor a Transferir", "(#s/valor#)", true, true},
    {"TAbonos", "Abonos", "Total de Abonos", "(#s/valor#)", false, true},
    {"TDescontos", "Descontos", "Total de Descontos Oficiais", "(#s/valor#)", false, true},
    {"TotalNaoOficial", "Outros Descontos", "Total de Descontos Não Oficiais", "(#s/valor#)", false, true},
    {"IdPessoa", "", "", "", false},
};
// The keys are field names of kSqlLinhas. NumExport starts hidden but must stay in the table,
// because numeroDaLinha(2) reads the transfer's number from it when a file is to be written.
const Coluna kLinhas[] = {
    {"NumExport", "Número Interno", "Número Interno de Identificação da Transferência", "", false},
    {"NIBExport", "NIB", "NIB da Conta do Funcionário", "", false},
    {"NomePessoa", "Nome", "Nome do Funcionário", "(#s/Nome#)", true},
    {"ValorExport", "Valor", "Valor a Transferir", "(#s/valor#)", true, true},
    {"NumRecibo", "NºRecibo", "Número do Recibo Suporte", "(#s/Recibo#)", true},
    {"IdPessoa", "", "", "", false},
    {"IBANExport", "IBAN", "IBAN da Conta do Funcionário", "", true},
    {"SwiftExport", "SWIFT", "Código SWIFT do Banco da Conta do Funcionário", "", true},
    {"TemIBANExport", "C/IBAN", "IBAN exportado no momento da transferência", "(#N/D#)", false},
};

// Toolbar keys in the order of the bar, with the grid windows' short tips; "" a separator.
std::vector<TeclasBarra::Tecla> teclas() {
  // The keys that are not separators come back to accao(), so a key added here needs a branch
  // there unless GrelhaDetalhe::EhFerramenta accepts it.
  return TeclasBarra::Escolha({"REFRESCAR", "",         "COLUNAS",    "AGRUPAR", "FILTRAR", "PROCURAR", "ORDENAR",
                               "",          "PREVIEW",  "IMPRIMIR",   "COMBO",   "LAYOUT",  "",         "MOVETOP",
                               "MOVEPREV",  "MOVENEXT", "MOVEBOTTOM", "",        "HELP",    "SAIR"},
                              TeclasBarra::DicasCurtas());
}

// The button bar's groups: the three faces' and the grid's.
struct GrupoBarra {
  // Each item is a pair of key and text. A group with fewer than three items ends at a null key,
  // where the constructor stops adding.
  const char *chave, *legenda;
  const char *itens[3][2];
};
// The first three group keys are matched by name in grupoBarra(), which turns them into faces 0, 1
// and 2. The item keys are matched in itemBarra(), where CARTA and CARTA2, and likewise RECIBO and
// RECIBO2, run the same listing from different groups.
const GrupoBarra kGrupos[] = {
    {"FILTRO",
     "Parâmetros",
     {{"LISTAGEM", "Listagem de Transferências Efectuadas"},
      {"CARTA2", "Carta de Transferência"},
      {"RECIBO2", "Listagem de Conferência de Recibos"}}},
    {"DOCUMENTOS", "Recibos", {{"RECIBO", "Listagem de Conferência de Recibos"}, {nullptr, nullptr}}},
    {"MOVIMENTOS",
     "Transferidos",
     {{"EXPORTAR", "Criar Ficheiro de Transferência"},
      {"CARTA", "Carta de Transferência"},
      {"SEPA", "Criar Transferência SEPA"}}},
    {"LISTA", "Grelha", {{"GRUPO", "Grupos"}, {"ABRIR", "Abrir Grupos"}, {"FECHAR", "Fechar Grupos"}}},
};

// Each face's presentation while no saved view is in force.
struct Apresentacao {
  // A face's print heading and the field it is sorted by.
  const char *titulo, *ordem;
};
// Indexed by face number, so the order must stay that of the pages built in the constructor.
const Apresentacao kApresentacao[3] = {{"TRANSFERÊNCIAS REALIZADAS", "DataExport"},
                                       {"LISTA DE RECIBOS PREPARADOS", "NumRecibo"},
                                       {"LISTAGEM DE MOVIMENTOS DE TRANSFERÊNCIA", "NomePessoa"}};

// The rows of faces 0 and 2, under the names their columns carry.
const QString kSqlTransferencias =
    QStringLiteral("SELECT * FROM (SELECT E.*, C.CodConta, C.DescConta FROM ExportMaster E "
                   "LEFT JOIN Conta C ON C.IdConta = E.ContaExport) AS LISTA");
// The join is wrapped as a derived table so that conditions can use the bare column names, as
// "NumExport = ?" does on face 2. The left join keeps a payment line even when its employee is not
// found; the name is then null and the grid shows the column's text for a missing value.
const QString kSqlLinhas = QStringLiteral("SELECT * FROM (SELECT E.*, P.NomePessoa FROM ExportDetail E "
                                          "LEFT JOIN Funcionario P ON P.IdPessoa = E.IdPessoa) AS LISTA");

// Turns one of the tables above into grid columns. The key and the data field are the same name,
// so value(r, "NumExport") and the SQL result refer to one column. Field names are read as Latin-1
// and the shown texts as UTF-8, since the latter carry accents.
template <size_t N> QVector<GridColumn> colunas(const Coluna (&c)[N]) {
  QVector<GridColumn> v;
  for (const Coluna &x : c) {
    GridColumn g;
    g.key = g.dataField = QString::fromLatin1(x.chave);
    g.caption = QString::fromUtf8(x.legenda);
    g.description = QString::fromUtf8(x.descricao);
    g.noValueText = QString::fromUtf8(x.vazio);
    g.visible = x.mostrada;
    g.groupPrefix = QString::fromUtf8(x.prefixo);
    // ContaExport and IdPessoa have no caption: they take no room but stay in the row, where code
    // can read them. MostraTransferencia finds the account through ContaExport.
    if (!*x.legenda)
      g.width = 0;
    // A money format has up to three sections, for positive, zero and negative amounts; the two
    // added after the year's format are a single blank each.
    if (x.dinheiro) {
      g.valueType = GridValueType::Money;
      // The year's money format; zero and negative amounts show blank.
      g.format = Cls2004Ano::atual().FormatoMoedaMostrado() + QStringLiteral("; ; ");
      g.textAlignment = g.headerAlignment = GridAlignment::Right;
    }
    v << g;
  }
  return v;
}

// The field names in table order, which is also the order in which values must be given to
// appendRow on the unbound grid.
template <size_t N> QStringList chaves(const Coluna (&c)[N]) {
  QStringList l;
  for (const Coluna &x : c)
    l << QString::fromLatin1(x.chave);
  return l;
}

// Maps a stored code to its text by position: three texts get the codes 0, 1 and 2. The same
// positions serve as combo box indexes in the panel, so both must come from the same list.
GridValueList lista(const QStringList &textos) {
  GridValueList l;
  for (int i = 0; i < textos.size(); ++i)
    l.add(i, textos.at(i));
  return l;
}

// Reads a date stored as text, trying yyyy-MM-dd first and dd-MM-yyyy next. Cutting to ten
// characters drops a time part, so "yyyy-MM-ddThh:mm:ss" still reads as its day. An empty or
// unreadable text gives the day passed as hoje, so the date boxes are never handed an invalid date
// from here.
QDate dataDeTexto(const QString &t, const QDate &hoje) {
  QDate d = QDate::fromString(t.left(10), Qt::ISODate);
  if (!d.isValid())
    d = QDate::fromString(t.left(10), QStringLiteral("dd-MM-yyyy"));
  return d.isValid() ? d : hoje;
}

} // namespace

// Builds the bar, the button bar and the three pages, then opens the first face. The order matters
// towards the end: the signals are connected first, LimpaDados fills the pickers, and only then
// are rows read, because a row becoming current calls MostraTransferencia.
frmExportRecibos::frmExportRecibos(std::unique_ptr<DbConnection> cn, QWidget *parent)
    : QWidget(parent), m_cn(std::move(cn)) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  setAttribute(Qt::WA_DeleteOnClose);
  // Placement waits for the first showing because PosicionaJanela uses minimumSize(), which is set
  // just below. The conversion there rounds up: at 15 twips a pixel, 11600 twips are 773.3 pixels
  // and become 774, so the window is not a fraction too narrow.
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] { PosicionaJanela(false); });
  // 11600 by 6800 twips.
  setMinimumSize((11600 + ArrumacaoJanela::TwipsPorPixel - 1) / ArrumacaoJanela::TwipsPorPixel,
                 (6800 + ArrumacaoJanela::TwipsPorPixel - 1) / ArrumacaoJanela::TwipsPorPixel);
  auto *raiz = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  cbViews = new QComboBox(this);
  cbViews->setObjectName(QStringLiteral("cbViews"));
  cbViews->setMinimumContentsLength(16);
  GrelhaDetalhe::PreencheBarra(TBar, teclas(), cbViews, [this](const QString &chave) { accao(chave); });
  raiz->addWidget(TBar);

  auto *corpo = new QHBoxLayout;
  raiz->addLayout(corpo, 1);

  // The button bar: one group per face, and the grid's group; one is open at a time.
  BTBar = new ButtonBar(this);
  BTBar->setObjectName(QStringLiteral("BTBar"));
  for (const auto &g : kGrupos) {
    BTBar->addGroup(QString::fromLatin1(g.chave), QString::fromUtf8(g.legenda));
    for (const auto &i : g.itens) {
      if (!i[0])
        break;
      BTBar->addItem(QString::fromLatin1(g.chave), QString::fromLatin1(i[0]), QString::fromUtf8(i[1]), 0,
                     QString::fromLatin1(i[0]));
    }
  }
  BTBar->setFixedWidth(170);
  corpo->addWidget(BTBar);
  connect(BTBar, &ButtonBar::groupClicked, this, [this](const QString &g) { grupoBarra(g); });
  connect(BTBar, &ButtonBar::itemClicked, this,
          [this](const QString &, const ButtonBarItem &i) { itemBarra(i.key.toUpper()); });

  m_faces = new QStackedWidget(this);
  m_faces->setObjectName(QStringLiteral("Faces"));
  corpo->addWidget(m_faces, 1);
  // One definition per face, in the order of the pages; the index f below is the same number that
  // m_face, m_grelha and kApresentacao use.
  const QVector<GridColumn> defs[3] = {colunas(kTransferencias), colunas(kRecibos), colunas(kLinhas)};
  for (int f = 0; f < 3; ++f) {
    auto *pagina = new QWidget(m_faces);
    pagina->setObjectName(QStringLiteral("Frame_%1").arg(f));
    auto *pl = new QVBoxLayout(pagina);
    m_titulo[f] = new QLabel(kTitulo, pagina);
    m_titulo[f]->setObjectName(QStringLiteral("lblFace_%1").arg(f));
    pl->addWidget(m_titulo[f]);
    // Only the transfers' page has the panel, and it is added before the grid so that it stands
    // above it.
    if (f == 0)
      criaPainelTransferencia(pagina, pl);
    m_grelha[f] = new LayoutGrid(pagina);
    m_grelha[f]->setObjectName(QStringLiteral("Grid_%1").arg(f));
    m_grelha[f]->setColumns(defs[f]);
    // With no fetching in idle time, the remaining rows arrive when InicializaGrelha or
    // recarregaTransferencias calls fetchAll().
    m_grelha[f]->setIdleFetch(false);
    m_grelha[f]->setGroupByBoxVisible(false);
    m_grelha[f]->groupByBox()->setHint(
        QStringLiteral("Arraste para este local a coluna pela qual pretende agrupar a informação."));
    pl->addWidget(m_grelha[f], 1);
    m_faces->addWidget(pagina);
  }
  // The two columns hold codes, and the lists make the grid show their texts. They are the same
  // lists LimpaDados puts in ListFile and ListPag, so a code means the same thing in the grid and
  // in the panel.
  m_grelha[0]->setColumnValueList(QStringLiteral("TpFileExport"), lista(TB::TiposFicheiro()));
  m_grelha[0]->setColumnValueList(QStringLiteral("CRefExport"), lista(TB::TiposPagamento()));
  // Face 1 has no query bound to it: its rows are appended one by one from what TB::Selecciona
  // returns.
  m_grelha[1]->setUnbound(chaves(kRecibos));
  // Moving through the transfers refreshes the panel and m_mostrada, which faces 1 and 2 use when
  // they load.
  connect(m_grelha[0], &LayoutGrid::currentRowChanged, this, [this] { MostraTransferencia(); });
  // Both signals are needed: currentIndexChanged reports a new period, also when set by code,
  // while activated also comes when the user picks the period already selected, which puts its
  // dates back.
  connect(EcrCombo[0], &QComboBox::currentIndexChanged, this, [this] { DatasPeriodo(); });
  connect(EcrCombo[0], &QComboBox::activated, this, [this] { DatasPeriodo(); });
  EcrCombo[0]->installEventFilter(this);
  connect(EcrCombo[1], &QComboBox::currentIndexChanged, this, [this] { AplicaDadosConta(); });
  // The code and the employee-number limits are retyped whole.
  for (QLineEdit *e : {txtCod, txtFunc[0], txtFunc[1]})
    e->installEventFilter(this);

  // The main window counts its child windows and hides its toolbar while one is open.
  JanelaPrincipal::AcompanhaJanela(this, kTitulo, QStringLiteral("Abertura ..."));
  // First pass: fills the pickers and lists that MostraTransferencia needs as soon as the first
  // load makes a row current.
  LimpaDados();
  // Lines without their IBAN columns that cannot get them: the window closes
  // itself a second later, the rest of the opening still done.
  if (!ActualizaExportDetail())
    QTimer::singleShot(1000, this, &QWidget::close);
  // Called directly because MudaFace() does nothing when the face asked for is the one already
  // shown.
  entraFace();
  BTBar->setCurrentGroup(QStringLiteral("FILTRO"));
  // Second pass: brings the panel back to its starting state after the load, which may have gone
  // through MostraTransferencia. With no transfers the panel stays like this, locked and with only
  // a new transfer on offer; with a current row it is filled again just below.
  LimpaDados();
  if (numeroDaLinha(0) > 0)
    MostraTransferencia();
}

// The transfer panel above the transfers' grid: the period, account, file, payment, code and date, the
// limits of the slips, and the panel's buttons.
void frmExportRecibos::criaPainelTransferencia(QWidget *pagina, QVBoxLayout *pl) {
  // The fields sit in frDados and the action buttons outside it, on the page itself. That lets
  // bloqueia() switch off the input as a block while the buttons keep their own enabled state.
  frDados = new QWidget(pagina);
  frDados->setObjectName(QStringLiteral("frDados"));
  auto *g = new QGridLayout(frDados);
  lblTitulo = new QLabel(QStringLiteral("DADOS DA TRANSFERÊNCIA BANCÁRIA"), pagina);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  imgEstado = new QLabel(QStringLiteral("●"), pagina);
  imgEstado->setObjectName(QStringLiteral("imgEstado"));
  auto *cab = new QHBoxLayout;
  cab->addWidget(lblTitulo);
  cab->addWidget(imgEstado);
  cab->addStretch();
  pl->addLayout(cab);
  auto rotulo = [&](const QString &t, int l, int c) { g->addWidget(new QLabel(t, frDados), l, c); };
  for (int i = 0; i < 2; ++i) {
    EcrCombo[i] = new QComboBox(frDados);
    EcrCombo[i]->setObjectName(QStringLiteral("EcrCombo_%1").arg(i));
    EcrCombo[i]->setMinimumWidth(200);
  }
  rotulo(QStringLiteral("Período "), 0, 0);
  g->addWidget(EcrCombo[0], 0, 1);
  rotulo(QStringLiteral(" Conta Origem"), 0, 2);
  g->addWidget(EcrCombo[1], 0, 3);
  ListFile = new QComboBox(frDados);
  ListFile->setObjectName(QStringLiteral("ListFile"));
  ListPag = new QComboBox(frDados);
  ListPag->setObjectName(QStringLiteral("ListPag"));
  rotulo(QStringLiteral(" Ficheiro"), 1, 0);
  g->addWidget(ListFile, 1, 1);
  rotulo(QStringLiteral(" Pagamento"), 1, 2);
  g->addWidget(ListPag, 1, 3);
  txtCod = new QLineEdit(QStringLiteral("08"), frDados);
  txtCod->setObjectName(QStringLiteral("txtCod"));
  txtData = new CaixaData(*Sessao::atual().relogio, frDados);
  txtData->setObjectName(QStringLiteral("txtData"));
  rotulo(QStringLiteral(" Código"), 2, 0);
  g->addWidget(txtCod, 2, 1);
  rotulo(QStringLiteral(" Data "), 2, 2);
  g->addWidget(txtData, 2, 3);
  auto *linhaLimites = new QHBoxLayout;
  linhaLimites->addWidget(new QLabel(QStringLiteral("Data dos Recibos"), frDados));
  for (int i = 0; i < 2; ++i) {
    txtDataRec[i] = new CaixaData(*Sessao::atual().relogio, frDados);
    txtDataRec[i]->setObjectName(QStringLiteral("txtDataRec_%1").arg(i));
    linhaLimites->addWidget(new QLabel(i ? QStringLiteral("até ") : QStringLiteral("De :"), frDados));
    linhaLimites->addWidget(txtDataRec[i]);
  }
  g->addLayout(linhaLimites, 3, 0, 1, 4);
  // The employee limits and the slip limits on a row each: both fit the window at its minimum size.
  for (int k = 0; k < 2; ++k) {
    auto *linhaNumeros = new QHBoxLayout;
    linhaNumeros->addWidget(new QLabel(k ? QStringLiteral("Nº de Recibos") : QStringLiteral("Funcionário "), frDados));
    for (int i = 0; i < 2; ++i) {
      // A reference to the pointer member, so that the box created next is stored in txtRec or
      // txtFunc and not just in a local copy.
      QLineEdit *&e = k ? txtRec[i] : txtFunc[i];
      e = new QLineEdit(frDados);
      e->setObjectName(QStringLiteral("%1_%2").arg(k ? QStringLiteral("txtRec") : QStringLiteral("txtFunc")).arg(i));
      // Room for the widest limit the panel writes ("zzzzzzzzzz", 999999).
      e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("zzzzzzzzzz")) + 12);
      linhaNumeros->addWidget(new QLabel(i ? QStringLiteral(" a") : QStringLiteral(" De "), frDados));
      linhaNumeros->addWidget(e);
    }
    g->addLayout(linhaNumeros, 4 + k, 0, 1, 4);
  }
  pl->addWidget(frDados);
  auto *bl = new QHBoxLayout;
  // Creates a button, stores it through the reference and connects it to a member function without
  // parameters. The next two buttons are made by hand because one runs two steps and the other
  // calls the base class's close().
  auto botao = [&](QPushButton *&b, const char *nome, const char *texto, void (frmExportRecibos::*f)()) {
    b = new QPushButton(QString::fromUtf8(texto), pagina);
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, f);
    bl->addWidget(b);
  };
  botao(cmdNova, "cmdNova", "&Nova", &frmExportRecibos::NovaTransferencia);
  botao(cmdExecutar, "cmdExecutar", "&Executar", &frmExportRecibos::RegistaTransferencia);
  botao(cmdAnular, "cmdAnular", "&Anular", &frmExportRecibos::AnulaTransferencia);
  cmdSimular = new QPushButton(QStringLiteral("&Simular"), pagina);
  cmdSimular->setObjectName(QStringLiteral("cmdSimular"));
  // Opens the group and the face together so that the button bar matches the page. The slips then
  // shown depend on m_nova: those the limits select for a draft, or those of the stored transfer.
  connect(cmdSimular, &QPushButton::clicked, this, [this] {
    BTBar->setCurrentGroup(QStringLiteral("DOCUMENTOS"));
    MudaFace(1);
  });
  bl->addWidget(cmdSimular);
  cmdFechar = new QPushButton(QStringLiteral("&Fechar"), pagina);
  cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
  connect(cmdFechar, &QPushButton::clicked, this, &QWidget::close);
  bl->addWidget(cmdFechar);
  Progresso = new QProgressBar(pagina);
  Progresso->setObjectName(QStringLiteral("Progresso"));
  Progresso->setVisible(false);
  bl->addWidget(Progresso, 1);
  pl->addLayout(bl);
}

// Defined here and not inline because the unique_ptr members need the full types they delete,
// which the includes of this file provide.
frmExportRecibos::~frmExportRecibos() = default;

// Registers the function that creates the window. Ownership of the connection moves into the
// window, so it lives as long as the window does; when the connection fails, the caller gets a
// null pointer and the reason has been shown.
void frmExportRecibos::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * {
    // The window's own connection to the working year. Out of reach, the
    // opening ends: told with the reason, and no window shows.
    QString erro;
    std::unique_ptr<DbConnection> cn =
        DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
    if (!cn) {
      QString m = QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      return nullptr;
    }
    return new frmExportRecibos(std::move(cn), pai);
  });
}

void frmExportRecibos::aviso(const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, kTitulo, tipo, 0, this);
}

// A connection set from outside in AdoCn comes before the window's own. The result can be null, so
// callers test it before running a query.
DbConnection *frmExportRecibos::ligacao() {
  return AdoCn ? AdoCn : m_cn.get();
}

// Gathers what the transfer routines need to know about the session. The user's code falls back to
// the session's when the user object has none. The day comes from the session's clock and not from
// the system's, and is taken anew on every call.
TB::Contexto frmExportRecibos::contexto() {
  TB::Contexto c;
  c.cn = ligacao();
  c.utilizador = RegistoJanelas::factos();
  c.codUtilizador = cls2004UserGab::atual().Codigo();
  if (c.codUtilizador.isEmpty())
    c.codUtilizador = Sessao::atual().CodUtilizador;
  c.hoje = Sessao::atual().relogio->hoje();
  return c;
}

// Reads the periods and accounts again and leaves both pickers without a selection. Each entry
// carries its number as normal data and its further fields as a list under the next role: start
// and end date for a period; NIB, movement code and file layout for an account. DatasPeriodo and
// AplicaDadosConta read those lists by position.
void frmExportRecibos::carregaEscolhas() {
  DbConnection *cn = ligacao();
  for (QComboBox *c : EcrCombo) {
    // Clearing moves the index to -1, which would otherwise run DatasPeriodo or AplicaDadosConta
    // and overwrite the dates, code and file type in the panel.
    const QSignalBlocker b(c);
    c->clear();
  }
  if (!cn)
    return;
  // Adding the first entry to an empty combo box selects it, so the signals stay blocked until
  // both indexes are back at -1.
  const QSignalBlocker b0(EcrCombo[0]), b1(EcrCombo[1]);
  QSqlQuery q;
  if (cn->query(q, QStringLiteral("SELECT NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo FROM Periodo "
                                  "ORDER BY NumPeriodo")))
    while (q.next()) {
      EcrCombo[0]->addItem(QStringLiteral("%1 - %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed()),
                           q.value(0).toInt());
      EcrCombo[0]->setItemData(EcrCombo[0]->count() - 1, QStringList{q.value(2).toString(), q.value(3).toString()},
                               Qt::UserRole + 1);
    }
  if (cn->query(q, QStringLiteral("SELECT IdConta, CodConta, DescConta, NIBConta, CodMovConta, TpFileConta FROM Conta "
                                  "ORDER BY CodConta")))
    while (q.next()) {
      EcrCombo[1]->addItem(
          QStringLiteral("%1 - %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()),
          q.value(0).toInt());
      EcrCombo[1]->setItemData(EcrCombo[1]->count() - 1,
                               QStringList{q.value(3).toString(), q.value(4).toString(), q.value(5).toString()},
                               Qt::UserRole + 1);
    }
  EcrCombo[0]->setCurrentIndex(-1);
  EcrCombo[1]->setCurrentIndex(-1);
}

// Disabling the parent disables the fields in it. The buttons are not its children and are set
// separately by the callers.
void frmExportRecibos::bloqueia(bool fechado) {
  frDados->setEnabled(!fechado);
}

// Puts the panel in its neutral state: locked, no draft, lists read again, widest limits and the
// working day as date. Callers that want another state, such as NovaTransferencia, must set it
// afterwards, since m_nova and the buttons are reset here.
void frmExportRecibos::LimpaDados() {
  cmdAnular->setEnabled(false);
  cmdExecutar->setEnabled(false);
  cmdSimular->setEnabled(false);
  cmdNova->setEnabled(true);
  bloqueia(true);
  ListPag->clear();
  ListPag->addItems(TB::TiposPagamento());
  ListFile->clear();
  ListFile->addItems(TB::TiposFicheiro());
  carregaEscolhas();
  const QDate dia = Sessao::atual().DataTrabalho;
  // The period's number is compared with the month's, so a working day in May selects period 5;
  // without such a period nothing is selected. A change of index runs DatasPeriodo, which is why
  // the slip dates are set further down and not before.
  EcrCombo[0]->setCurrentIndex(EcrCombo[0]->findData(dia.month()));
  txtRec[0]->setText(QStringLiteral("0"));
  txtRec[1]->setText(QStringLiteral("999999"));
  txtFunc[0]->clear();
  // Employee numbers are compared as text, hence an empty lower limit and a run of z as the upper
  // one.
  txtFunc[1]->setText(QStringLiteral("zzzzzzzzzz"));
  txtData->setDate(dia);
  txtDataRec[0]->setDate(dia);
  txtDataRec[1]->setDate(dia);
  ListFile->setCurrentIndex(0);
  ListPag->setCurrentIndex(0);
  m_nova = false;
  imgEstado->setVisible(false);
}

// Sets the slip dates to the limits of the chosen period. Without a period both become today, and
// a limit that cannot be read also falls back to today. Dates typed by hand are replaced whenever
// this runs.
void frmExportRecibos::DatasPeriodo() {
  if (EcrCombo[0]->currentIndex() < 0) {
    txtDataRec[0]->setDate(Sessao::atual().relogio->hoje());
    txtDataRec[1]->setDate(Sessao::atual().relogio->hoje());
    return;
  }
  const QStringList d = EcrCombo[0]->currentData(Qt::UserRole + 1).toStringList();
  const QDate hoje = Sessao::atual().relogio->hoje();
  txtDataRec[0]->setDate(dataDeTexto(d.value(0), hoje));
  txtDataRec[1]->setDate(dataDeTexto(d.value(1), hoje));
}

// Takes the transfer code and file layout from the chosen account; without an account the code is
// 08 and the first layout is used.
void frmExportRecibos::AplicaDadosConta() {
  if (EcrCombo[1]->currentIndex() < 0) {
    txtCod->setText(QStringLiteral("08"));
    ListFile->setCurrentIndex(0);
    return;
  }
  const QStringList d = EcrCombo[1]->currentData(Qt::UserRole + 1).toStringList();
  txtCod->setText(d.value(1).trimmed());
  // toInt gives 0 for a text that is not a number, and 0 is also a valid layout; ok tells the two
  // apart, so an account without a layout does not force the first one.
  bool ok = false;
  const int tipo = d.value(2).toInt(&ok);
  // A layout the list does not hold (an account of the SEPA kind) leaves it.
  if (ok && tipo >= 0 && tipo < ListFile->count())
    ListFile->setCurrentIndex(tipo);
}

// The transfer number at the current row, for faces 0 and 2, whose rows carry NumExport. It
// returns 0 without a current row or with a null value, and callers take 0 as no transfer.
int frmExportRecibos::numeroDaLinha(int face) const {
  LayoutGrid *g = m_grelha[face];
  const int r = g->currentRow();
  if (r < 0)
    return 0;
  return g->value(r, QStringLiteral("NumExport")).toInt();
}

// Brings the panel in line with the state of the window. For a draft it changes only the headings
// and leaves the user's input alone, so moving through the grid does not wipe it. Otherwise it
// locks the panel and fills it from the current row.
void frmExportRecibos::MostraTransferencia() {
  if (m_nova) {
    lblTitulo->setText(kNovaTitulo);
    imgEstado->setVisible(false);
    cmdSimular->setText(QStringLiteral("Simular"));
    m_mostrada = 0;
    return;
  }
  lblTitulo->setText(kInfoTitulo);
  imgEstado->setVisible(true);
  bloqueia(true);
  LayoutGrid *g = m_grelha[0];
  const int r = g->currentRow();
  // Without a current row this gives an empty QVariant, which below turns into 0, an empty text or
  // today's date.
  auto valor = [&](const char *c) { return r < 0 ? QVariant() : g->value(r, QString::fromLatin1(c)); };
  const QDate hoje = Sessao::atual().relogio->hoje();
  {
    // The pickers change without signals; otherwise the period's dates and the account's code and
    // layout would take the place of those stored with the transfer. An unknown period or account
    // leaves the picker empty.
    const QSignalBlocker b0(EcrCombo[0]), b1(EcrCombo[1]);
    EcrCombo[0]->setCurrentIndex(EcrCombo[0]->findData(valor("PeriodoExport").toInt()));
    EcrCombo[1]->setCurrentIndex(EcrCombo[1]->findData(valor("ContaExport").toInt()));
  }
  txtData->setDate(dataDeTexto(valor("DataExport").toString(), hoje));
  txtDataRec[0]->setDate(dataDeTexto(valor("DataIniExport").toString(), hoje));
  txtDataRec[1]->setDate(dataDeTexto(valor("DataFimExport").toString(), hoje));
  txtRec[0]->setText(QString::number(valor("InfRecExport").toInt()));
  txtRec[1]->setText(QString::number(valor("SupRecExport").toInt()));
  txtFunc[0]->setText(valor("InfFuncExport").toString().trimmed());
  txtFunc[1]->setText(valor("SupFuncExport").toString().trimmed());
  const QString cod = valor("DescExport").toString().trimmed();
  txtCod->setText(cod.isEmpty() ? QStringLiteral("08") : cod);
  // Keeps a stored code within the list: with three entries, 5 selects index 2 and -1 selects
  // index 0. The upper bound is valid only when the list has entries, so LimpaDados must have run
  // before.
  ListFile->setCurrentIndex(qBound(0, valor("TpFileExport").toInt(), ListFile->count() - 1));
  ListPag->setCurrentIndex(qBound(0, valor("CRefExport").toInt(), ListPag->count() - 1));
  cmdAnular->setEnabled(true);
  cmdSimular->setEnabled(true);
  cmdNova->setEnabled(true);
  cmdExecutar->setEnabled(false);
  // Kept for faces 1 and 2, which load the slips or lines of this transfer even though their own
  // grid is the one in front.
  m_mostrada = valor("NumExport").toInt();
  cmdSimular->setText(QStringLiteral("Consultar"));
}

// Starts a draft and writes nothing to the database. The chosen period and account are noted first
// because LimpaDados reloads both pickers and clears the choice.
void frmExportRecibos::NovaTransferencia() {
  const int periodo = EcrCombo[0]->currentIndex(), conta = EcrCombo[1]->currentIndex();
  LimpaDados();
  cmdNova->setEnabled(false);
  bloqueia(false);
  cmdSimular->setEnabled(true);
  cmdExecutar->setEnabled(true);
  cmdAnular->setEnabled(true);
  // Has to follow LimpaDados, which sets it to false.
  m_nova = true;
  imgEstado->setVisible(false);
  lblTitulo->setText(kNovaTitulo);
  cmdSimular->setText(QStringLiteral("Simular"));
  EcrCombo[0]->setCurrentIndex(periodo);
  // Going from no selection to an account runs AplicaDadosConta, which fills in that account's
  // code and layout after the reset.
  EcrCombo[1]->setCurrentIndex(conta);
  // A draft has no number yet; 0 also tells the load of face 1 that no stored transfer is meant.
  m_mostrada = 0;
}

// Checks the two choices that have no usable default. The first one missing is reported and gets
// the focus, and the remaining check is not made.
bool frmExportRecibos::ValidaDados() {
  if (EcrCombo[0]->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não seleccionou o Período de processamento!"),
                                QStringLiteral("validação de Dados"), 4, 0, this);
    EcrCombo[0]->setFocus();
    return false;
  }
  if (EcrCombo[1]->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não seleccionou a conta de origem!"),
                                QStringLiteral("validação de Dados"), 4, 0, this);
    EcrCombo[1]->setFocus();
    return false;
  }
  return true;
}

namespace {
// Reads the panel into the limits used for registering, selecting slips and printing, so the three
// work from the same values. A picker without a selection gives 0, and the list indexes serve as
// the codes for layout and payment. A slip number that is not a number becomes 0: "abc" as upper
// limit gives 0, not 999999.
TB::Limites limitesDoPainel(QComboBox *const combos[2], QComboBox *listFile, QComboBox *listPag, QLineEdit *cod,
                            QDateEdit *data, QDateEdit *const recData[2], QLineEdit *const func[2],
                            QLineEdit *const rec[2]) {
  TB::Limites l;
  l.periodo = combos[0]->currentIndex() < 0 ? 0 : combos[0]->currentData().toInt();
  l.conta = combos[1]->currentIndex() < 0 ? 0 : combos[1]->currentData().toInt();
  l.formato = qMax(0, listFile->currentIndex());
  l.pagamento = qMax(0, listPag->currentIndex());
  l.codigo = cod->text();
  l.data = data->date();
  l.recibosDe = recData[0]->date();
  l.recibosAte = recData[1]->date();
  l.funcionarioDe = func[0]->text();
  l.funcionarioAte = func[1]->text();
  l.reciboDe = rec[0]->text().trimmed().toInt();
  l.reciboAte = rec[1]->text().trimmed().toInt();
  return l;
}
} // namespace

// Registers the draft. TB::Regista does the work and comes back to the window through the
// callbacks in p for the confirmation, the new number and the progress.
void frmExportRecibos::RegistaTransferencia() {
  if (!ValidaDados())
    return;
  const TB::Limites l = limitesDoPainel(EcrCombo, ListFile, ListPag, txtCod, txtData, txtDataRec, txtFunc, txtRec);
  TB::Perguntas p;
  p.confirma = [this] {
    return CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a Transferência"), kTitulo, 3, 0, this);
  };
  p.numeroNovo = [this] {
    // A result of 0 or less means that no number was obtained. The reason is shown here only when
    // there is one and ConfigBase has not shown it already, so the user does not see it twice.
    const int n = ConfigBase::daSessao().NumSeqMapa();
    if (n <= 0 && !ConfigBase::daSessao().MsgErro().isEmpty() && !ConfigBase::daSessao().ErroMostrado())
      CV2004RotinasBase::Mensagem(ConfigBase::daSessao().MsgErro(), kTitulo, 4, 0, this);
    return n;
  };
  const TB::Contexto c = contexto();
  if (!c.cn)
    return;
  int numero = 0;
  QString erro;
  p.progresso = [this](int feitos, int total) { avanca(feitos, total); };
  // The call runs on the window's thread, so the cursor must be restored and the progress bar
  // hidden on both outcomes, before the early return for a failure.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = TB::Regista(c, l, p, numero, erro);
  QApplication::restoreOverrideCursor();
  Progresso->setVisible(false);
  if (!ok) {
    // A failure without text ends quietly and leaves the draft as it was, ready to be executed
    // again.
    if (!erro.isEmpty())
      aviso(erro);
    return;
  }
  if (txtCod->text().trimmed().isEmpty())
    txtCod->setText(QStringLiteral("08"));
  // The list read again; the panel shows the transfer it holds current.
  m_nova = false;
  // m_nova is cleared before this load because the load can make a row current, and
  // MostraTransferencia would then still treat the panel as a draft.
  InicializaGrelha();
  MostraTransferencia();
}

// Has two meanings, depending on m_nova: a draft is dropped without a question, since nothing of
// it is stored, and a registered transfer is cancelled after confirmation.
void frmExportRecibos::AnulaTransferencia() {
  if (m_nova) {
    m_grelha[0]->setFocus();
    m_nova = false;
    MostraTransferencia();
    return;
  }
  const int numero = numeroDaLinha(0);
  if (numero <= 0)
    return;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a Anulação da Transferência Bancária"), kTitulo, 3, 0,
                                   this))
    return;
  // Two texts tell the failures apart: erroBase is filled when the database refused a statement
  // and leads to the error dialog; otherwise erro holds the message for the user.
  QString erro, erroBase;
  const bool ok = TB::Anula(
      contexto(), numero, erro, [this](int feitos, int total) { avanca(feitos, total); }, &erroBase);
  Progresso->setVisible(false);
  if (!ok && !erroBase.isEmpty()) {
    // The database refused a statement: the error dialog, which also logs it.
    QString texto = TB::TextoEmUso();
    CV2004RotinasBase::MostraErro(texto, 0, 0, erroBase);
  } else if (!ok) {
    aviso(erro, 4);
  }
  // Read again after a failure too, so that the list and the panel show what the database holds
  // now.
  InicializaGrelha();
  MostraTransferencia();
}

// The check for the same face avoids a needless load, for instance when a button sets the group
// and the face one after the other. m_face must be set before entraFace(), which works on the face
// it names.
void frmExportRecibos::MudaFace(int face) {
  if (face == m_face)
    return;
  m_face = face;
  m_faces->setCurrentIndex(face);
  entraFace();
}

// A face entered: its saved views listed, the first applied (else its
// default presentation), and its rows read.
void frmExportRecibos::entraFace() {
  const int f = m_face;
  // One helper serves the face shown and is replaced at each change, with the saved views of that
  // face taken from Vistas + f. The shared views picker is handed to the new helper.
  m_detalhe = std::make_unique<GrelhaDetalhe>(m_grelha[f], cbViews, Vistas + f, this);
  m_detalhe->titulo = kTitulo;
  // f is captured by value because the helper keeps this function and may call it long after
  // entraFace() has returned.
  m_detalhe->apresentacao = [f](LayoutGrid &l) {
    l.printSettings().header1 = QString::fromUtf8(kApresentacao[f].titulo);
    l.printSettings().header3 = QStringLiteral("Transferências");
    l.setViewMode(GridViewMode::Table);
    l.setGridLines(GridLines::All);
    l.setTotalsRow(0);
    l.setFrozenColumns(2);
    l.clearGroups();
    l.clearSortKeys();
    l.addSortKey(QString::fromLatin1(kApresentacao[f].ordem), -1);
  };
  m_detalhe->recarrega = [this](bool aplicaVista) { InicializaGrelha(aplicaVista); };
  // The helper needs its connection and its views before the load below, which applies the view.
  if (DbConnection *cn = ligacao()) {
    m_detalhe->setLigacao(cn, Sessao::atual().LigacaoAno);
    m_detalhe->AbreVistas();
  }
  // The three faces share one toolbar, so the grouping button has to take on the state of the grid
  // now in front.
  if (QAction *a = TBar->findChild<QAction *>(QStringLiteral("AGRUPAR")))
    a->setChecked(m_grelha[f]->groupByBoxVisible());
  InicializaGrelha(true);
}

// Handles the keys the window knows and passes the rest to the helper, if it recognises them; an
// unknown key does nothing. The movement keys act on the grid of the face shown.
void frmExportRecibos::accao(const QString &chave) {
  LayoutGrid *g = m_grelha[m_face];
  if (chave == QLatin1String("REFRESCAR"))
    InicializaGrelha();
  else if (chave == QLatin1String("SAIR"))
    close();
  else if (chave == QLatin1String("PREVIEW") || chave == QLatin1String("IMPRIMIR"))
    ImprimeGrelha(chave == QLatin1String("IMPRIMIR"));
  else if (chave == QLatin1String("MOVETOP"))
    g->moveFirst();
  else if (chave == QLatin1String("MOVEPREV"))
    g->movePrevious();
  else if (chave == QLatin1String("MOVENEXT"))
    g->moveNext();
  else if (chave == QLatin1String("MOVEBOTTOM"))
    g->moveLast();
  else if (m_detalhe && GrelhaDetalhe::EhFerramenta(chave))
    m_detalhe->Ferramenta(chave, TBar->findChild<QAction *>(chave));
}

// The position in the list is the face number: MOVIMENTOS gives 2. LISTA is not in it and gives
// -1, so opening the grid's group keeps the current face.
void frmExportRecibos::grupoBarra(const QString &grupo) {
  static const QStringList faces{QStringLiteral("FILTRO"), QStringLiteral("DOCUMENTOS"), QStringLiteral("MOVIMENTOS")};
  const int face = int(faces.indexOf(grupo));
  if (face >= 0)
    MudaFace(face);
}

// The keys arrive in upper case from the constructor's connection. Those not matched here go to
// the helper without a toolbar action.
void frmExportRecibos::itemBarra(const QString &chave) {
  if (chave == QLatin1String("EXPORTAR"))
    CriaFicheiroTransferencia();
  else if (chave == QLatin1String("SEPA"))
    ExportaSEPA();
  else if (chave == QLatin1String("LISTAGEM"))
    ExecutaListagem(0);
  else if (chave == QLatin1String("CARTA") || chave == QLatin1String("CARTA2"))
    ExecutaListagem(1);
  else if (chave == QLatin1String("RECIBO") || chave == QLatin1String("RECIBO2"))
    ExecutaListagem(2);
  else if (chave == QLatin1String("GRUPO"))
    Agrupa();
  else if (m_detalhe)
    m_detalhe->Ferramenta(chave); // ABRIR, FECHAR
}

// The grouping dialog: confirmed, every group of the grid is collapsed, or the
// grid is read again when it has no group left.
void frmExportRecibos::Agrupa() {
  LayoutGrid *g = m_grelha[m_face];
  // The grouping dialog is a function set elsewhere and may be absent; then, as when the dialog is
  // not confirmed, the grid stays as it is.
  RecordWindowTools &f = RecordWindowTools::atual();
  if (!f.agrupar || !f.agrupar(*g, this))
    return;
  if (g->groups().isEmpty())
    InicializaGrelha();
  else
    g->collapseAll();
}

void frmExportRecibos::PosicionaJanela(bool maximiza) {
  ArrumacaoJanela::PosicionaNaArea(this, minimumSize(), maximiza);
}

// Reads the rows of the face shown and returns whether that worked. aplicaVista asks the helper to
// apply the view too, as on entering a face; a plain refresh leaves it out. Without a connection
// or helper it returns false and shows no message.
bool frmExportRecibos::InicializaGrelha(bool aplicaVista) {
  DbConnection *cn = ligacao();
  if (!cn || !m_detalhe)
    return false;
  // The number for the titles of faces 1 and 2; face 0 does not use it.
  const int n = m_face == 0 ? 0 : numeroDaLinha(0);
  const QString nTexto = QStringLiteral("\nTRANSFERÊNCIA Nº %1").arg(n);
  QString erro, consulta, erroBase;
  bool ok = true;
  LayoutGrid *g = m_grelha[m_face];
  QApplication::setOverrideCursor(Qt::WaitCursor);
  switch (m_face) {
  case 0:
    m_titulo[0]->setText(QStringLiteral("LISTA DE TRANSFERÊNCIAS"));
    ok = m_detalhe->Carrega(kSqlTransferencias, QString(), {}, aplicaVista, &erro);
    break;
  case 1: {
    m_titulo[1]->setText(QStringLiteral("LISTA DE RECIBOS SELECIONADOS") + nTexto);
    // Read from the panel at each load, so a refresh of face 1 follows limits that were changed in
    // the meantime.
    const TB::Limites l = limitesDoPainel(EcrCombo, ListFile, ListPag, txtCod, txtData, txtDataRec, txtFunc, txtRec);
    ok = m_detalhe->CarregaLinhas(
        [&](const QString &filtro, const QVariantList &valores, QString *e) {
          QList<TB::Linha> linhas;
          // The number 0 stands for a draft, whose slips are found by the limits; otherwise the
          // transfer shown is passed. The helper supplies the filter and its values, and the query
          // text and database error are kept for the dialog below.
          if (!TB::Selecciona(*cn, l, m_nova ? 0 : m_mostrada, linhas, *e, filtro, valores, &consulta, &erroBase))
            return false;
          // The grid and m_recibos are touched only once the selection has succeeded, so a failed
          // one does not leave this function with a half-filled list.
          g->setUnbound(chaves(kRecibos));
          m_recibos.clear();
          for (const TB::Linha &r : std::as_const(linhas)) {
            // The slip numbers are kept because ImprimeGrelha builds its query from them and so
            // prints the slips listed here.
            m_recibos << r.numRecibo;
            // The values follow the order of kRecibos, from NumRecibo to IdPessoa.
            g->appendRow({r.numRecibo, r.registo, r.nome, r.codBanco, r.nib, r.descBanco, r.valor.toVariant(),
                          r.abonos.toVariant(), r.descontos.toVariant(), r.naoOficial.toVariant(), r.idPessoa});
          }
          return true;
        },
        aplicaVista, &erro);
    break;
  }
  case 2:
    m_titulo[2]->setText(QStringLiteral("MOVIMENTOS ASSOCIADOS ") + nTexto);
    // Uses m_mostrada and not the current row of this grid, which is only being filled now.
    ok = m_detalhe->Carrega(kSqlLinhas, QStringLiteral("NumExport = ?"), {m_mostrada}, aplicaVista, &erro);
    break;
  }
  // Fetches the remainder, so that the grid is complete before a row is made current.
  if (ok && g->canFetchMore())
    g->fetchAll();
  // As a recordset opens on its first row.
  if (ok && g->rowCount() > 0 && g->currentRow() < 0)
    g->setCurrentRow(0);
  // Restored before the error dialog below, which would otherwise open under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!ok) {
    // The error dialog, with the query; it also logs the failure.
    if (m_face != 1) {
      // Faces 0 and 2 load through the helper, which knows the query it tried. On face 1 the
      // selection has already filled both texts.
      consulta = m_detalhe->SqlTentado();
      erroBase = erro;
    }
    QString texto = QStringLiteral("Comando SQL inválido.\n") + consulta;
    CV2004RotinasBase::MostraErro(texto, 0, 0, erroBase);
  }
  return ok;
}

// Writes the file of the transfer whose lines are on face 2. The number comes from a line there,
// so an empty grid ends this without a message.
void frmExportRecibos::CriaFicheiroTransferencia() {
  const int numero = numeroDaLinha(2);
  if (numero <= 0)
    return;
  const int tipo = ListFile->currentIndex();
  // The index is cast to FicheiroPS2::Layout below, and only 0, 1 and 2 are accepted for that; no
  // selection gives -1 and is refused as well.
  if (tipo < 0 || tipo > 2) {
    CV2004RotinasBase::Mensagem(QStringLiteral("TIPO DE FICHEIRO INVÁLIDO PARA TRANSFERÊNCIAS"), kEmpresa, 1, 0, this);
    return;
  }
  const TB::Contexto c = contexto();
  if (!c.cn)
    return;
  // Nothing is asked of the user for a file that could not be written.
  QString erro;
  if (!FicheiroPS2::PodeEscrever(c, numero, FicheiroPS2::Layout(tipo), erro)) {
    aviso(erro);
    return;
  }
  QString nome, titulo, filtro = QStringLiteral("Formato PS2 (*.PS2)| *.PS2");
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(),
                                      QStringLiteral("Exportar para PS2 "), QStringLiteral("*.PS"), this, opcoes))
    return;
  // Each line left out for its NIB is told as it is read.
  const bool escrito = FicheiroPS2::EscreveTransferencia(c, numero, FicheiroPS2::Layout(tipo), nome, erro,
                                                         [this](const QString &m) { aviso(m); });
  if (!escrito) {
    aviso(erro);
    return;
  }
  aviso(QStringLiteral("Ficheiro Gerado com Sucesso"));
  recarregaTransferencias();
}

// The transfers list read again under the face shown (it names the file
// written), on the row it was on.
void frmExportRecibos::recarregaTransferencias() {
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  LayoutGrid *g = m_grelha[0];
  // The row is remembered by transfer number and not by position, because the new read may place
  // it elsewhere. The sort keys are also copied before setQuery and passed on, which keeps the
  // order.
  const int numero = numeroDaLinha(0);
  const QVector<GridLayout::Level> ordem = g->sortKeys();
  QString erro;
  // Without signals the new current row does not run MostraTransferencia, so the panel and
  // m_mostrada keep the transfer being worked on.
  const QSignalBlocker b(g);
  if (!g->setQuery(*cn, kSqlTransferencias, {}, &erro, &ordem)) {
    aviso(erro, 4);
    return;
  }
  g->fetchAll();
  const int linha =
      g->findRow(QStringLiteral("NumExport"), [numero](const QVariant &v) { return v.toInt() == numero; });
  // When the number is no longer in the list, the first row becomes current; an empty list gets
  // none.
  if (g->rowCount() > 0)
    g->setCurrentRow(linha >= 0 ? linha : 0);
}

void frmExportRecibos::ImprimeGrelha(bool imprime) {
  // The rows of the face's last load: faces 0 and 2 as they were read, with
  // their filter; face 1 the slips it took.
  QString sql = m_detalhe ? m_detalhe->Sql() : QString();
  QVariantList valores = m_detalhe ? m_detalhe->Valores() : QVariantList();
  if (m_face == 1)
    sql = TB::SqlImpressao(limitesDoPainel(EcrCombo, ListFile, ListPag, txtCod, txtData, txtDataRec, txtFunc, txtRec),
                           m_recibos, valores);
  LayoutGrid *g = m_grelha[m_face];
  // The preview ends here; only direct printing reports an error through aviso().
  if (!imprime) {
    ImpressaoGrelha::PreVisualiza(*g, sql, this, valores);
    return;
  }
  QString erro;
  if (!ImpressaoGrelha::Imprime(*g, sql, &erro, valores))
    aviso(erro, 4);
}

void frmExportRecibos::ExecutaListagem(int tipo) {
  static const int numeros[] = {28000, 28200, 28400};
  // Limits the index to the table: 1 gives 28200, and 7 would be taken as 2 and give 28400.
  const int numero = numeros[qBound(0, tipo, 2)];
  // Parameter 1 of the listing: the transfer at the current row (0 when none).
  const QVariantList parametros{QVariant(qint32(numeroDaLinha(0)))};
  JanelaPrincipal *m = JanelaPrincipal::atual();
  if (!m || !m->ActivaListagem(numero, parametros))
    aviso(QStringLiteral("TEM DE CONFIGURAR/IMPORTAR A LISTAGEM Nº %1").arg(numero));
}

// The maximum is set before the value because QProgressBar ignores a value outside its range.
void frmExportRecibos::avanca(int feitos, int total) {
  Progresso->setMaximum(total);
  Progresso->setValue(feitos);
  if (!Progresso->isVisible())
    Progresso->setVisible(true);
  // Paints at once. The registering or cancelling runs on the same thread and does not return to
  // the event loop between steps, so a mere update() would show nothing until the end.
  Progresso->repaint();
}

// Adds to the normal handling without replacing it: the event goes on to the base class, so the
// widgets still get their focus events.
bool frmExportRecibos::eventFilter(QObject *o, QEvent *e) {
  if ((o == txtCod || o == txtFunc[0] || o == txtFunc[1]) && e->type() == QEvent::FocusIn) {
    // After the click that gave the focus has placed the cursor.
    auto *caixa = static_cast<QLineEdit *>(o);
    // The box is also the context of the timer, so nothing runs if it has been destroyed by then.
    QTimer::singleShot(0, caixa, [caixa] { caixa->selectAll(); });
  }
  // Leaving the period picker sets the slip dates, as choosing a period does.
  if (o == EcrCombo[0] && e->type() == QEvent::FocusOut)
    DatasPeriodo();
  return QWidget::eventFilter(o, e);
}

// Gets the keys that the focused widget did not use. Escape closes the window from the grid; from
// elsewhere it only moves to the close button, so that input is not lost by one key. Enter goes on
// to the next field, as Tab does.
void frmExportRecibos::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Escape) {
    if (m_grelha[m_face]->isAncestorOf(focusWidget()))
      close();
    else
      cmdFechar->setFocus();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QWidget::keyPressEvent(e);
}
