/*
 * Runs a window with two faces held as tabs: a list of movements, and a card with one employee's
 * work plan for one period, a row per day. Toolbar, side bar and keyboard commands each ask
 * FichaVisivel which face is showing and act on that face's grid. The shared m_modo decides what
 * is allowed: at 0 there may be unsaved changes, so leaving the card or closing asks first, and at
 * 1 the user is still choosing and the day grid is locked. The days themselves are held in
 * m_plano, from which the grid takes its cell colours and its right to be edited. The constructor
 * builds and connects the widgets, and the first showing prepares the card once.
 */
#include "frmDiarioMov.h"
#include "core/ArrumacaoJanela.h"
#include "frmDiarioMovComum.h"

#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "listings/ImpressaoGrelha.h"
#include "payroll/frmSelPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/cls2004UserGab.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace frmDiarioMovComum;

namespace {

const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

// The days of a plan on the declared line grid: only the morning is edited in
// place (in the cost-centre list); the marks are shown, never ticked.
QVector<ColunaLinha> colunasDias() {
  // The column key comes from chaveDia, the same function the grid's callbacks in criaRegisto
  // compare against, so a column and its rules cannot drift apart.
  const auto de = [](ColunaDia c, const char *legenda, int largura, const char *dica) {
    return ColunaLinha::De(chaveDia(c), QString::fromUtf8(legenda), largura, QString::fromUtf8(dica));
  };
  const auto marca = [&](ColunaDia c, const char *legenda) {
    ColunaLinha m = de(c, legenda, 400, "").editada(GridEditKind::CheckBox);
    // The check box editor gives the cell its look, and this condition, false for every row, keeps
    // it from being ticked.
    m.editavelQuando = [](const LinhaGrelha &) { return false; };
    return m;
  };
  // The day held as "dd-MM-yyyy", shown as day and month.
  return {de(cLinha, "Linha", 0, ""),
          de(cData, "Data", 1050, "Data do Registo").tipada(GridValueType::Date, QStringLiteral("dd-MMM")),
          de(cDia, "Dia", 600, "Dia da Semana"),
          de(cOff, "OFF", 0, ""),
          de(cManha, "Manhã", 700, "Centro de Custo de Manhã")
              .editada(GridEditKind::Combo, QStringLiteral("EditManha"))
              .centrada(),
          de(cTarde, "Tarde", 700, "Centro de Custo de tarde").centrada(),
          de(cCCHE, "CC-HE", 700, "CENTRO DE CUSTO").centrada(),
          marca(cFT, "FT"),
          marca(cFE, "FE"),
          marca(cHE, "HE"),
          marca(cCC, "CC"),
          de(cST1, "ST1", 0, ""),
          de(cST2, "ST2", 0, "")};
}

// The list's columns: one row per line of a day (or per day without lines).
struct ColunaLista {
  const char *chave, *legenda;
  int largura;
  bool visivel;
  const char *dica, *prefixo;
};
// Hidden entries still carry data: MostraFicha reads IdPessoa from the current row to choose the
// employee, so dropping it for being invisible would leave the card without one.
const ColunaLista kLista[] = {
    {"IdDiario", "NºMOV", 800, true, "", ""},
    {"IdPessoa", "", 0, false, "", ""},
    {"IdCCusto", "", 0, false, "", ""},
    {"NumPessoa", "Código", 800, true, "Código do Funcionário", "Código: "},
    {"NomePessoa", "Funcionário", 2500, true, "Nome do Funcionário", "Nome: "},
    {"PESSOA", "Funcionário", 2500, false, "Funcionário (Código e Nome)", "Funcionário: "},
    {"DtDiario", "Data", 930, true, "Data da Remuneração", "Falta: "},
    {"TipoLinha", "Tipo", 600, true, "Tipo de Registo", "Tipo: "},
    {"CodCCusto", "C.Custo", 800, true, "Centro de Custo Afectado", "CC: "},
    {"DuracaoDiaMov", "NºHE", 600, true, "Nº de Horas Extras", "NºHE: "},
    {"Registo", "Registo", 950, false, "Data de Registo", "Registo: "},
    {"ControloUser", "User", 950, false, "Utilizador que realizou a última alteração", "Utilizador: "},
    {"ControloData", "Última Alteração", 1300, false, "Data da última alteração", "Última Alteração: "},
};

QVector<GridColumn> colunasLista() {
  QVector<GridColumn> v;
  for (const ColunaLista &c : kLista) {
    GridColumn g;
    // One name serves as the column's key and as the field it reads, so a change in the table
    // above must match both the query's field and any lookup by key.
    g.key = g.dataField = QString::fromLatin1(c.chave);
    g.caption = QString::fromUtf8(c.legenda);
    g.description = QString::fromUtf8(c.dica);
    g.groupPrefix = QString::fromUtf8(c.prefixo);
    g.width = c.largura;
    g.visible = c.visivel;
    const QString chave = g.key;
    if (chave == QLatin1String("DtDiario") || chave == QLatin1String("Registo") ||
        chave == QLatin1String("ControloData")) {
      g.valueType = GridValueType::Date;
      g.format = g.groupFormat = QStringLiteral("dd-MM-yyyy");
      g.textAlignment = GridAlignment::Centre;
    } else if (chave == QLatin1String("TipoLinha")) {
      g.valueType = GridValueType::Integer;
      // The position in this array is the stored value, so a TipoLinha of 2 shows as "Tarde(2)".
      // Reordering the texts would relabel existing rows, and the loop's bound of 4 has to follow
      // the array's length.
      const char *const tipos[] = {"Todo Dia(0)", "Manhã(1)", "Tarde(2)", "H.Extras(3)"};
      for (int i = 0; i < 4; ++i)
        g.valueList.add(i, QString::fromUtf8(tipos[i]));
    } else if (chave == QLatin1String("DuracaoDiaMov")) {
      // Hours are typed as money so that cells and totals both follow the year's number format.
      g.valueType = GridValueType::Money;
      g.format = g.totalFormat = Cls2004Ano::atual().FormatoValores();
      g.textAlignment = GridAlignment::Centre;
    }
    v << g;
  }
  return v;
}

// The toolbar, in its order with its separators; its own short tips.
std::vector<TeclasBarra::Tecla> teclas() {
  return TeclasBarra::Todas(TeclasBarra::DicasLista(), true);
}

const QString kTextoLista = QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?");
const QString kTextoF12 = QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?");

// Turns a day's mark into a style name that criaRegisto registers: 1 gives VERM, 2 gives AZUL and
// any other value NORMAL. The numbers run in step with the optSatus buttons, where 1 is "s/ FL"
// and 2 is "FL ?".
QString estiloMarca(int marca) {
  return marca == 1 ? QStringLiteral("VERM") : marca == 2 ? QStringLiteral("AZUL") : QStringLiteral("NORMAL");
}

} // namespace

// The session's clock is dereferenced here, so the session must be set up before the window is
// created.
frmDiarioMov::frmDiarioMov(QWidget *parent) : QWidget(parent), m_periodoLista(*Sessao::atual().relogio) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  // Closing destroys the window, so a pointer kept to it must not be used after a close that went
  // through.
  setAttribute(Qt::WA_DeleteOnClose);
  // 10545 by 7525 twips.
  setMinimumSize((10545 + ArrumacaoJanela::TwipsPorPixel - 1) / ArrumacaoJanela::TwipsPorPixel,
                 (7525 + ArrumacaoJanela::TwipsPorPixel - 1) / ArrumacaoJanela::TwipsPorPixel);
  // Placing is put off until the first show because AjustaJanela measures the layout and the
  // toolbar, which are only filled further down.
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] { AjustaJanela(); });
  auto *raiz = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  cbViews = new QComboBox(this);
  cbViews->setObjectName(QStringLiteral("cbViews"));
  cbViews->setMinimumContentsLength(16);
  // Each tool ends up in accao with its key. Tecla later finds the actions by that same key as
  // their object name.
  GrelhaDetalhe::PreencheBarra(TBar, teclas(), cbViews, [this](const QString &chave) { accao(chave); });
  raiz->addWidget(TBar);
  auto *corpo = new QHBoxLayout;
  raiz->addLayout(corpo, 1);
  auto *frBTBar = new QWidget(this);
  frBTBar->setObjectName(QStringLiteral("frBTBar"));
  auto *bl = new QVBoxLayout(frBTBar);
  bl->setContentsMargins(0, 0, 0, 0);
  BTBar = new ButtonBar(frBTBar);
  BTBar->setObjectName(QStringLiteral("BTBar"));
  BTBar->addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
  // The first key is what itemBarra acts on, and the last argument here names the picture, so this
  // entry borrows the one of LISTAGEM.
  BTBar->addItem(QStringLiteral("FICHA"), QStringLiteral("MAPAMOV"), QStringLiteral("Plano de Trabalho"), 0,
                 QStringLiteral("LISTAGEM"));
  BTBar->addGroup(QStringLiteral("LISTA"), QStringLiteral("Consulta"));
  for (const auto &[chave, legenda] :
       {std::pair{"PERIODO", "Seleccionar Periodo"}, std::pair{"GRUPO", "Grupos"}, std::pair{"ABRIR", "Abrir Grupos"},
        std::pair{"FECHAR", "Fechar Grupos"}, std::pair{"LISTAGEM", "Listagem de Movimentos"}})
    BTBar->addItem(QStringLiteral("LISTA"), QString::fromLatin1(chave), QString::fromUtf8(legenda), 0,
                   QString::fromLatin1(chave));
  // The large icons: the main window's shared side-bar pictures of those keys.
  CV2004RotinasForms::ConfiguraButtonBar(this, BTBar);
  bl->addWidget(BTBar);
  frBTBar->setFixedWidth(150);
  corpo->addWidget(frBTBar);
  connect(BTBar, &ButtonBar::groupClicked, this, [this](const QString &g) { grupoBarra(g); });
  connect(BTBar, &ButtonBar::itemClicked, this, [this](const QString &, const ButtonBarItem &i) { itemBarra(i); });

  Pastas = new QTabWidget(this);
  Pastas->setObjectName(QStringLiteral("Pastas"));
  // With the tab bar hidden no tab can be clicked, and the faces are switched by index: 0 is the
  // list, added first, and 1 the card. FichaVisivel relies on that order.
  Pastas->tabBar()->hide();
  corpo->addWidget(Pastas, 1);

  // The list face, under its title (the period shown).
  auto *frGrid = new QWidget(this);
  frGrid->setObjectName(QStringLiteral("FrGrid"));
  auto *gl = new QVBoxLayout(frGrid);
  lblTitulo[0] = new QLabel(kTitulo, frGrid);
  lblTitulo[0]->setObjectName(QStringLiteral("lblTitulo_0"));
  gl->addWidget(lblTitulo[0]);
  GridDados = new LayoutGrid(frGrid);
  GridDados->setObjectName(QStringLiteral("GridDados"));
  GridDados->setColumns(colunasLista());
  gl->addWidget(GridDados, 1);
  Pastas->addTab(frGrid, QStringLiteral("LISTA"));
  m_lista = new GrelhaDetalhe(GridDados, cbViews, VistaLista, this);
  m_lista->titulo = kTitulo;
  m_lista->apresentacao = [](LayoutGrid &l) {
    l.printSettings().header1 = QStringLiteral("\rDIÁRIO DE REMUNERAÇÕES");
    l.printSettings().header3 = QStringLiteral("Remunerações");
    l.setViewMode(GridViewMode::Table);
    l.clearGroups();
    l.clearSortKeys();
  };
  // The list helper asks for fresh data through this callback, and aplicaVista passes on whether
  // the saved view is to be applied as well.
  m_lista->recarrega = [this](bool aplicaVista) { CarregaLista(aplicaVista); };
  connect(GridDados, &LayoutGrid::currentRowChanged, this, [this] { activaTeclas(); });

  // The card face.
  auto *ficha = new QWidget(this);
  ficha->setObjectName(QStringLiteral("FrFicha"));
  auto *fl = new QVBoxLayout(ficha);
  lblTitulo[1] = new QLabel(QStringLiteral("Plano de Trabalho"), ficha);
  lblTitulo[1]->setObjectName(QStringLiteral("lblTitulo_1"));
  fl->addWidget(lblTitulo[1]);
  fl->addWidget(criaSelecao(ficha));
  fl->addWidget(criaEstado(ficha));

  criaRegisto(ficha);
  fl->addWidget(frRegisto, 1);

  // Its design text until a day is made current.
  lblMsgDia = new QLabel(QStringLiteral("Segunda, 22-12-2005"), ficha);
  lblMsgDia->setObjectName(QStringLiteral("lblMsgDia"));
  fl->addWidget(lblMsgDia);
  auto *frBotoes = new QHBoxLayout;
  // The positions matter beyond this loop: 0, 1 and 4 are connected and focused by number as save,
  // cancel and close, so a new button belongs at the end.
  const char *const nomesBotao[] = {"&Gravar", "&Anular", "&Eliminar", "&Novo", "&Fechar", "L&ista"};
  for (int i = 0; i < 6; ++i) {
    botao[i] = new QPushButton(QString::fromUtf8(nomesBotao[i]), ficha);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    frBotoes->addWidget(botao[i]);
  }
  ProgressoGravar = new QProgressBar(ficha);
  ProgressoGravar->setObjectName(QStringLiteral("Barra"));
  ProgressoGravar->setVisible(false);
  frBotoes->addWidget(ProgressoGravar, 1);
  frBotoes->addStretch();
  fl->addLayout(frBotoes);
  Pastas->addTab(ficha, QStringLiteral("FICHA"));

  connect(btSelect, &QPushButton::clicked, this, [this] { Seleccionar(); });
  connect(botao[0], &QPushButton::clicked, this, [this] { Gravar(); });
  connect(botao[1], &QPushButton::clicked, this, &frmDiarioMov::Anular);
  // "&Eliminar" and "&Novo" do nothing here: a plan is changed day by day and saved whole.
  connect(botao[4], &QPushButton::clicked, this, [this] { close(); });
  connect(botao[5], &QPushButton::clicked, this, [this] { MostraFicha(false); });
  // A double click on a list row opens the card, and MostraFicha takes the employee from that row
  // if no plan is in hand.
  connect(GridDados->tableView(), &QAbstractItemView::doubleClicked, this, [this] { MostraFicha(true); });
  connect(chkActivo, &QCheckBox::toggled, this, &frmDiarioMov::filtraActivos);
  connect(GridEX1, &LayoutGrid::currentRowChanged, this, [this] {
    // The label follows the current day, and a row without a valid date clears it instead of
    // leaving the previous day's text.
    const QDate d = diaActual();
    lblMsgDia->setText(d.isValid() ? QLocale().toString(d, QStringLiteral("dddd, dd MMMM yyyy")) : QString());
  });
  connect(Pastas, &QTabWidget::currentChanged, this, [this] { activaTeclas(); });
  // Installed on the application, so keys sent to any widget of the program pass through
  // eventFilter, which has to narrow them down to this window.
  qApp->installEventFilter(this);
  // Counted with the record windows (the main toolbar hidden while one is open).
  JanelaPrincipal::AcompanhaJanela(this, kTitulo, QStringLiteral("Abertura ..."));
}

// The period and the employee the card shows, and "Seleccionar".
QWidget *frmDiarioMov::criaSelecao(QWidget *ficha) {
  frSelect = new QWidget(ficha);
  frSelect->setObjectName(QStringLiteral("frSelect"));
  auto *sl = new QHBoxLayout(frSelect);
  for (int i = 0; i < 2; ++i) {
    // Index 0 is the period and 1 the employee. MostraFicha selects in both by item data, not by
    // the text shown.
    EcrCombo[i] = new QComboBox(frSelect);
    EcrCombo[i]->setObjectName(QStringLiteral("EcrCombo_%1").arg(i));
    EcrCombo[i]->setMinimumWidth(i ? 260 : 160);
    sl->addWidget(new QLabel(i ? QStringLiteral("Func.:") : QStringLiteral("Período :"), frSelect));
    sl->addWidget(EcrCombo[i]);
  }
  chkActivo = new QCheckBox(QStringLiteral("Só Activos"), frSelect);
  chkActivo->setObjectName(QStringLiteral("chkActivo"));
  // Ticked before the constructor connects the box to filtraActivos, so this initial state does
  // not set off the filter.
  chkActivo->setChecked(true);
  btSelect = new QPushButton(QStringLiteral("Seleccionar"), frSelect);
  btSelect->setObjectName(QStringLiteral("btSelect"));
  sl->addWidget(chkActivo);
  sl->addWidget(btSelect);
  sl->addStretch();
  return frSelect;
}

// The period's state, shown only: slip, open, active.
QWidget *frmDiarioMov::criaEstado(QWidget *ficha) {
  frEstado = new QWidget(ficha);
  frEstado->setObjectName(QStringLiteral("frEstado"));
  auto *el = new QHBoxLayout(frEstado);
  chkRecibo = new QCheckBox(QStringLiteral("Recibo"), frEstado);
  chkAberto = new QCheckBox(QStringLiteral("Aberto"), frEstado);
  chkPerActivo = new QCheckBox(QStringLiteral("Activo"), frEstado);
  chkRecibo->setObjectName(QStringLiteral("chkRecibo"));
  chkAberto->setObjectName(QStringLiteral("chkAberto"));
  chkPerActivo->setObjectName(QStringLiteral("chkPerActivo"));
  for (QCheckBox *c : {chkRecibo, chkAberto, chkPerActivo}) {
    // The boxes ignore mouse and focus instead of being disabled, so they keep their normal look
    // while showing the state.
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    c->setFocusPolicy(Qt::NoFocus);
    el->addWidget(c);
  }
  el->addStretch();
  return frEstado;
}

// The days of the plan on the grid, with the assignment's commands beside it.
void frmDiarioMov::criaRegisto(QWidget *ficha) {
  frRegisto = new QWidget(ficha);
  frRegisto->setObjectName(QStringLiteral("frRegisto"));
  auto *rl = new QHBoxLayout(frRegisto);
  GridEX1 = new LayoutGrid(frRegisto);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  GridEX1->setRecordNavigator(QStringLiteral("Linha:|de"));
  GridEX1->setHeaderHeight(285 / 15);
  GrelhaLinhas::Declaracao dias;
  dias.colunas = colunasDias();
  dias.teclasLinha = false; // one line per day of the period, never added or removed
  dias.marcas = false;
  // Two conditions open the grid: the plan's own lock must allow editing, and the window must have
  // left the choosing mode, m_modo 1.
  dias.aberta = [this] { return m_plano.bloqueio().editavel() && m_modo != 1; };
  // Only the morning column offers a list, copied from EditCusto at each call so that a refilled
  // combo is followed. EditCusto is created further down, so this must not be called before then.
  dias.lista = [this](const QString &c) -> std::optional<QStringList> {
    if (c != chaveDia(cManha))
      return std::nullopt;
    QStringList l;
    for (int i = 0; i < EditCusto->count(); ++i)
      l << EditCusto->itemText(i);
    return l;
  };
  // Values for other columns pass as they are; only a morning value is put to aceitaManha,
  // together with its row.
  dias.aceita = [this](GrelhaLinhas &, int linha, const QString &c, QVariant &v, QString &) {
    return c != chaveDia(cManha) || aceitaManha(linha, v);
  };
  // A day off is grey whole, its cost centres without a colour of their own.
  dias.estiloCelula = [this](const GrelhaLinhas &, int linha, const QString &c) {
    // A row outside the plan, such as -1 or one past the last day, gets no style name instead of
    // an out-of-range read.
    if (linha < 0 || linha >= m_plano.dias().size())
      return QString();
    const PlanoTrabalho::Dia &d = m_plano.dias().at(linha);
    // Tested before the marks, so a day off stays OFF even when its morning or afternoon carries
    // mark 1 or 2.
    if (d.paragem)
      return QStringLiteral("OFF");
    if (c == chaveDia(cManha))
      return estiloMarca(d.manha.marca);
    if (c == chaveDia(cTarde))
      return estiloMarca(d.tarde.marca);
    return QString();
  };
  dias.estilos.insert(QStringLiteral("OFF"), {QPalette::Button, std::nullopt}); // the colour of button faces
  // "s/ FL" white on red, "FL ?" on light cyan.
  dias.estilos.insert(QStringLiteral("VERM"),
                      GridEditDelegate::LineEntry::Style::Cores(QColor(255, 0, 0), QColor(Qt::white)));
  dias.estilos.insert(QStringLiteral("AZUL"), GridEditDelegate::LineEntry::Style::Cores(QColor(128, 255, 255)));
  dias.estilos.insert(QStringLiteral("NORMAL"), {QPalette::Base, std::nullopt});
  // The declaration is moved away here, so every column, callback and style has to be in it before
  // this line.
  m_dias = new GrelhaLinhas(GridEX1, std::move(dias), true, this);
  m_dias->titulo = kTitulo;
  m_dias->janela = this;
  rl->addWidget(GridEX1, 1);

  auto *comandos = new QVBoxLayout;
  EditCusto = new QComboBox(frRegisto);
  EditCusto->setObjectName(QStringLiteral("EditCusto"));
  comandos->addWidget(new QLabel(QStringLiteral("Centro de Custo"), frRegisto));
  // The centre's code, and beside it its description.
  auto *centro = new QHBoxLayout;
  centro->addWidget(EditCusto);
  auto *descricao = new QLineEdit(frRegisto);
  descricao->setObjectName(QStringLiteral("EditCustoDesc"));
  descricao->setReadOnly(true);
  descricao->setFocusPolicy(Qt::NoFocus);
  centro->addWidget(descricao, 1);
  comandos->addLayout(centro);
  // The description travels as extra data on each centre's item. An index of -1, as when the combo
  // is emptied, clears the text.
  connect(EditCusto, &QComboBox::currentIndexChanged, descricao, [this, descricao](int i) {
    descricao->setText(i < 0 ? QString() : EditCusto->itemData(i, DescricaoCentro).toString());
  });
  auto *partes = new QGroupBox(frRegisto);
  auto *pl = new QVBoxLayout(partes);
  const char *const nomesParte[] = {"Todo Dia", "Manhã", "Tarde"};
  for (int i = 0; i < 3; ++i) {
    optPeriodo[i] = new QRadioButton(QString::fromUtf8(nomesParte[i]), partes);
    optPeriodo[i]->setObjectName(QStringLiteral("optPeriodo_%1").arg(i));
    pl->addWidget(optPeriodo[i]);
  }
  // The part of the day the assignment reads; the option buttons move it.
  EcrPeriodo = new QComboBox(partes);
  EcrPeriodo->setObjectName(QStringLiteral("EcrPeriodo"));
  EcrPeriodo->addItems({QStringLiteral("Todo o Dia"), QStringLiteral("Manhã"), QStringLiteral("Tarde")});
  EcrPeriodo->setVisible(false);
  for (int i = 0; i < 3; ++i)
    connect(optPeriodo[i], &QRadioButton::toggled, this, [this, i](bool marcado) {
      // A change of choice emits toggled twice, once for the button going off and once for the one
      // going on. Only the latter may set the index, or the button left behind could write its
      // own.
      if (marcado)
        EcrPeriodo->setCurrentIndex(i);
    });
  // Ticked after the connections are made, so the hidden combo moves along with it.
  optPeriodo[0]->setChecked(true);
  comandos->addWidget(partes);
  // Radio buttons exclude each other among those with the same parent. A box of its own lets the
  // mark be chosen independently of the part of the day.
  auto *frCor = new QGroupBox(frRegisto);
  frCor->setObjectName(QStringLiteral("frCor"));
  auto *cl = new QVBoxLayout(frCor);
  const char *const nomesCor[] = {"FL", "s/ FL", "FL ?"};
  for (int i = 0; i < 3; ++i) {
    optSatus[i] = new QRadioButton(QString::fromUtf8(nomesCor[i]), frCor);
    optSatus[i]->setObjectName(QStringLiteral("optSatus_%1").arg(i));
    cl->addWidget(optSatus[i]);
  }
  optSatus[0]->setChecked(true);
  comandos->addWidget(frCor);
  // The member is passed by reference, so the pointer is stored, named, connected and placed in
  // one step, and the buttons stand in the order of the calls below.
  auto botaoDe = [&](QPushButton *&b, const char *nome, const char *texto, void (frmDiarioMov::*f)()) {
    b = new QPushButton(QString::fromUtf8(texto), frRegisto);
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, f);
    comandos->addWidget(b);
  };
  botaoDe(btMarcar, "btMarcar", "<< Afectar/Marcar", &frmDiarioMov::Afectar);
  botaoDe(btLimpar, "btLimpar", "Limpar Afectação/Marcação", &frmDiarioMov::Limpar);
  botaoDe(btTudo, "btTudo", "<< Completar Período", &frmDiarioMov::Completar);
  botaoDe(btClear, "btClear", "Limpar todo o período", &frmDiarioMov::LimparPeriodo);
  botaoDe(btClearCor, "btClearCor", "Modificar marcas de cor", &frmDiarioMov::ModificarCores);
  comandos->addStretch();
  rl->addLayout(comandos);
}

frmDiarioMov::~frmDiarioMov() {
  // Undoes the constructor's installation, so no key press reaches this filter while the window is
  // being taken down.
  qApp->removeEventFilter(this);
}

void frmDiarioMov::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return new frmDiarioMov(pai); });
}

// The card is prepared before the window first appears. The flag is raised first, so a further
// show, even one during the preparation, does not start it again.
void frmDiarioMov::setVisible(bool visivel) {
  if (visivel && !m_preparado) {
    m_preparado = true;
    preparaFicha();
  }
  QWidget::setVisible(visivel);
}

void frmDiarioMov::aviso(const QString &texto, int tipo) {
  // Messages of type 4 carry the window's title, and the other types the general caption.
  CV2004RotinasBase::Mensagem(texto, tipo == 4 ? kTitulo : kEmpresa, tipo, 0, this);
}

// Works only on what it is handed, so another window can use it with its own holder. A connection
// given in dada is returned without being owned, otherwise one is opened into propria and reused
// on later calls. After a failed open the message has been shown, null is returned and the next
// call tries again.
DbConnection *frmDiarioMov::Ligacao(QWidget *janela, DbConnection *dada, std::unique_ptr<DbConnection> &propria,
                                    const QString &titulo) {
  if (dada)
    return dada;
  if (!propria) {
    QString erro;
    propria = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
    if (!propria)
      CV2004RotinasBase::Mensagem(erro, titulo, 4, 0, janela);
  }
  return propria.get();
}

DbConnection *frmDiarioMov::ligacao() {
  return Ligacao(this, AdoCn, m_cn, kTitulo);
}

bool frmDiarioMov::FichaVisivel() const {
  return Pastas->currentIndex() == 1;
}

QAction *frmDiarioMov::Tecla(const QString &chave) const {
  // Null when the toolbar has no action of that name, which activaTeclas and accao test for before
  // using it.
  return TBar->findChild<QAction *>(chave);
}

// Its first placing in the main window's area: at its least size (its
// layout's and its whole toolbar's when wider), centred, when the area holds
// it; maximised otherwise.
void frmDiarioMov::AjustaJanela() {
  QSize tamanho = minimumSize().expandedTo(minimumSizeHint());
  const QMargins margens = layout()->contentsMargins();
  // The side margins are added because the toolbar lies inside them: a toolbar asking for 800 with
  // margins of 9 on each side needs a window of at least 818.
  tamanho.setWidth(qMax(tamanho.width(), TBar->sizeHint().width() + margens.left() + margens.right()));
  ArrumacaoJanela::PosicionaNaArea(this, tamanho, false);
}

void frmDiarioMov::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  activaTeclas();
}

// Has to run after each change of face, row or content. Its effect goes beyond looks, since accao
// refuses a command whose button is disabled.
void frmDiarioMov::activaTeclas() {
  const bool ficha = FichaVisivel();
  const bool colunasLista = GridDados->columnCount() > 0;
  const bool colunasPlano = GridEX1->columnCount() > 0;
  // On the card some commands need only the columns, while printing and moving also need at least
  // one day.
  const bool linhas = colunasPlano && GridEX1->rowCount() > 0;
  const auto poe = [this](const char *chave, bool activa) {
    if (QAction *a = Tecla(QString::fromLatin1(chave)))
      a->setEnabled(activa);
  };
  // GRAVAR and ANULAR stay off on both faces: the card saves with its own buttons.
  poe("GRAVAR", false);
  poe("ANULAR", false);
  poe("NOVO", ficha ? colunasPlano : colunasLista);
  poe("ELIMINAR", ficha ? linhas : colunasLista);
  poe("FICHA", !ficha);
  poe("LISTAR", ficha);
  poe("REFRESCAR", ficha ? colunasPlano : colunasLista);
  for (const char *c : {"COLUNAS", "AGRUPAR", "PROCURAR", "FILTRAR", "ORDENAR", "LAYOUT"})
    poe(c, !ficha && colunasLista);
  cbViews->setEnabled(!ficha && colunasLista);
  for (const char *c : {"PREVIEW", "IMPRIMIR", "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM"})
    poe(c, ficha ? linhas : colunasLista);
  poe("HELP", true);
  poe("SAIR", true);
}

bool frmDiarioMov::perguntaAlteracoes(const QString &texto) {
  // Outside mode 0 there is nothing to lose, so the answer is true without a question. In mode 0
  // the user's reply decides, and false means stay.
  return m_modo != 0 || CV2004RotinasBase::Mensagem(texto, kTitulo, CV2004RotinasBase::PerguntaOkCancelar, 0, this);
}

void frmDiarioMov::accao(const QString &chave) {
  // Only a button that exists and is disabled stops the command; a key without a button goes on to
  // the tests below.
  if (QAction *a = Tecla(chave); a && !a->isEnabled())
    return;
  const bool ficha = FichaVisivel();
  LayoutGrid *grelha = ficha ? GridEX1 : GridDados;
  if (chave == QLatin1String("SAIR")) {
    close();
  } else if (chave == QLatin1String("FICHA")) {
    MostraFicha(true);
  } else if (chave == QLatin1String("LISTAR")) {
    MostraFicha(false);
  } else if (chave == QLatin1String("REFRESCAR")) {
    if (!ficha)
      CarregaLista(false);
  } else if (chave.startsWith(QLatin1String("MOVE"))) {
    if (grelha->rowCount() == 0)
      return;
    // The last branch takes any other MOVE key, which among the toolbar's buttons is MOVEBOTTOM.
    if (chave == QLatin1String("MOVETOP"))
      grelha->moveFirst();
    else if (chave == QLatin1String("MOVEPREV"))
      grelha->movePrevious();
    else if (chave == QLatin1String("MOVENEXT"))
      grelha->moveNext();
    else
      grelha->moveLast();
  } else if (ficha && chave == QLatin1String("IMPRIMIR")) {
    // The plan grid holds its rows itself: they print through the print dialog.
    QString erro;
    // A false result without an error text passes in silence; only a failure that explains itself
    // is shown.
    if (!ImpressaoGrelha::ImprimeLinhas(*GridEX1, this, &erro) && !erro.isEmpty()) {
      QString m = QStringLiteral("FALHA AO IMPRIMIR");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  } else if (!ficha && GrelhaDetalhe::EhFerramenta(chave)) {
    // The list's tools, views and printing; on the card the day grid prints itself.
    m_lista->Ferramenta(chave, Tecla(chave));
  }
}

void frmDiarioMov::grupoBarra(const QString &grupo) {
  if (grupo == QLatin1String("FICHA")) {
    if (!FichaVisivel())
      MostraFicha(true);
    return;
  }
  if (grupo == QLatin1String("LISTA")) {
    // Coming from the card, the bar is first put back on FICHA. If the user declines to leave,
    // MostraFicha returns early and the bar still matches the face shown; if not, MostraFicha
    // moves it on to LISTA.
    BTBar->setCurrentGroup(QStringLiteral("FICHA"));
    if (FichaVisivel())
      MostraFicha(false);
  }
}

void frmDiarioMov::itemBarra(const ButtonBarItem &item) {
  // Compared in capitals, so an item whose key was given in mixed case is still recognised.
  const QString chave = item.key.toUpper();
  // Both keys run the same command, and the face decides the listing number: 20815 on the card,
  // 20810 on the list. A CFG key counts only with a tag above zero, the number that goes to
  // ActivaListagem and into the caption.
  if (chave == QLatin1String("MAPAMOV") || chave == QLatin1String("LISTAGEM"))
    listagem(FichaVisivel() ? 20815 : 20810);
  else if (chave.startsWith(QLatin1String("CFG")) && item.tag > 0)
    TabelaReferencia::ActivaListagem(item.tag, this, kEmpresa,
                                     QStringLiteral("Importar/Configurar as Listagem Nº%1").arg(item.tag),
                                     parametrosListagem());
  else if (chave == QLatin1String("PERIODO"))
    EscolhePeriodoLista();
  else if (chave == QLatin1String("GRUPO") || chave == QLatin1String("ABRIR") || chave == QLatin1String("FECHAR"))
    gruposGrelha(chave);
}

void frmDiarioMov::gruposGrelha(const QString &chave) {
  LayoutGrid *g = FichaVisivel() ? GridEX1 : GridDados;
  if (chave == QLatin1String("ABRIR")) {
    g->expandAll();
  } else if (chave == QLatin1String("FECHAR")) {
    g->collapseAll();
  } else if (g->columnCount() > 0) {
    // The grouping chosen: every group closed, or the rows open when none is left.
    const RecordWindowTools &f = RecordWindowTools::atual();
    // The grouping tool is a hook that may be unset, so it is tested before the call. When it
    // returns false the groups stay open or closed as they were.
    if (f.agrupar && f.agrupar(*g, this)) {
      if (g->groups().isEmpty())
        g->expandAll();
      else
        g->collapseAll();
    }
  }
}

void frmDiarioMov::MostraFicha(bool ficha) {
  // Only the way from card to list asks. On refusal nothing has been touched yet, neither the face
  // nor the side bar.
  if (!ficha && FichaVisivel() && !perguntaAlteracoes(kTextoLista))
    return;
  // Choosing: the card starts on the list row's employee and the list's period.
  if (ficha && !FichaVisivel() && m_modo == 1) {
    const int r = GridDados->currentRow();
    // Without a current row the employee is 0. Where findData knows no such item it gives -1, and
    // setting that index leaves the combo with nothing selected.
    const int pessoa = r < 0 ? 0 : GridDados->value(r, QStringLiteral("IdPessoa")).toInt();
    EcrCombo[1]->setCurrentIndex(EcrCombo[1]->findData(pessoa));
    // A list period without a positive number selects no period on the card.
    EcrCombo[0]->setCurrentIndex(m_periodoLista.Numero() > 0 ? EcrCombo[0]->findData(m_periodoLista.Numero()) : -1);
  }
  Pastas->setCurrentIndex(ficha ? 1 : 0);
  BTBar->setCurrentGroup(ficha ? QStringLiteral("FICHA") : QStringLiteral("LISTA"));
  // Called outright because the tab's own signal comes only when the index really changes.
  activaTeclas();
  if (!ficha)
    focaLista();
}

void frmDiarioMov::focaLista() {
  // Until changeEvent has seen the window become active, the focus is left where it is.
  if (m_activada)
    GridDados->setFocus();
}

void frmDiarioMov::changeEvent(QEvent *e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    m_activada = true;
}

// Handles Enter first, then the window's own keys through teclaJanela, then F12. Returning true
// swallows the key. Being the active window and the ancestor of the receiving widget are both
// required, since the filter sees the whole application.
bool frmDiarioMov::eventFilter(QObject *o, QEvent *e) {
  // Enter moves the focus on, as Tab does, also from the day grid; a day's cell being edited keeps it.
  if (e->type() == QEvent::KeyPress && isActiveWindow()) {
    auto *k = static_cast<QKeyEvent *>(e);
    auto *w = qobject_cast<QWidget *>(o);
    // The list grid and the push buttons are left out, so Enter keeps its own effect there instead
    // of moving on.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w && isAncestorOf(w) && !editaCelula(w) &&
        !GridDados->isAncestorOf(w) && !qobject_cast<QPushButton *>(w)) {
      focusNextChild();
      return true;
    }
    if (w && isAncestorOf(w) && teclaJanela(w, k))
      return true;
    // A day's cell being edited keeps F12 as well, also when its editor passes the key on.
    if (k->key() == Qt::Key_F12 && w && isAncestorOf(w) && !editaCelula(QApplication::focusWidget())) {
      if (FichaVisivel() && !perguntaAlteracoes(kTextoF12))
        return true;
      if (FichaVisivel()) {
        // The face is switched here directly because the question has just been asked; going
        // through MostraFicha would ask it a second time.
        Pastas->setCurrentIndex(0);
        BTBar->setCurrentGroup(QStringLiteral("LISTA"));
        activaTeclas();
        focaLista();
      } else {
        MostraFicha(true);
      }
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

bool frmDiarioMov::editaCelula(QWidget *w) const {
  // Whatever sits inside the day grid, apart from the table view and its viewport, counts as a
  // cell editor or a part of one.
  return w && GridEX1->isAncestorOf(w) && w != GridEX1->tableView() && w != GridEX1->tableView()->viewport();
}

bool frmDiarioMov::teclaJanela(QWidget *w, QKeyEvent *k) {
  const bool ficha = FichaVisivel();
  // A day's cell being edited keeps its keys; Escape only leaves the grid for the buttons.
  const bool aEditar = editaCelula(w);
  // In mode 0 the focus goes to save, or to cancel when save is disabled. In other modes it goes
  // to close.
  const auto focaBotoes = [this] {
    if (m_modo == 0)
      (botao[0]->isEnabled() ? botao[0] : botao[1])->setFocus();
    else
      botao[4]->setFocus();
  };
  if (k->key() == Qt::Key_Escape) {
    // Escape closes the window from the list only. On the card it moves to the buttons, so a
    // second key is needed to leave.
    if (ficha || aEditar)
      focaBotoes();
    else
      close();
    return true;
  }
  // From here on the keys belong to the editor, so a cell being edited keeps Page Up, Page Down
  // and F11.
  if (aEditar)
    return false;
  // The keypad flag is masked out, so Ctrl+Home and Ctrl+End work from the numeric keypad as well.
  const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
  LayoutGrid *grelha = ficha ? GridEX1 : GridDados;
  // Returns true even when the grid is empty, so the key is used up and does not scroll or move
  // anything else.
  const auto move = [grelha](bool (LayoutGrid::*f)()) {
    if (grelha->rowCount() > 0)
      (grelha->*f)();
    return true;
  };
  if (mods == Qt::ControlModifier && k->key() == Qt::Key_Home)
    return move(&LayoutGrid::moveFirst);
  if (mods == Qt::ControlModifier && k->key() == Qt::Key_End)
    return move(&LayoutGrid::moveLast);
  // Page Up and Page Down step by one row, not by a page, whatever modifiers are held.
  if (k->key() == Qt::Key_PageUp)
    return move(&LayoutGrid::movePrevious);
  if (k->key() == Qt::Key_PageDown)
    return move(&LayoutGrid::moveNext);
  if (k->key() == Qt::Key_F11) {
    // Goes to the days only when there are some and both the grid and its frame are enabled. F11
    // is used up in any case, on the list too.
    if (ficha && GridEX1->rowCount() > 0 && GridEX1->isEnabled() && frRegisto->isEnabled())
      GridEX1->tableView()->setFocus();
    return true;
  }
  return false;
}

void frmDiarioMov::closeEvent(QCloseEvent *e) {
  // The toolbar's exit, the close button and Escape on the list all end in close(), so the
  // question stands here once for all of them. Declining ignores the event and the window stays
  // with its changes.
  if (m_modo == 0 &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Alterações de dados não estão gravadas. \rConfirma a saída ?"),
                                   kTitulo, CV2004RotinasBase::PerguntaOkCancelar, 0, this)) {
    e->ignore();
    return;
  }
  // Left without saving: the changes are dropped, and not asked about again.
  m_modo = 1;
  QWidget::closeEvent(e);
}
