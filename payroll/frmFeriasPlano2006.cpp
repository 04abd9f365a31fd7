/*
 * Builds a window with two faces over one table of plan days: a list of them all and a card for a
 * single employee, with modoFicha_ telling which one shows. Toolbar, menu and side-bar clicks go
 * through tecla(), which acts on the visible grid. Both grids read the query from sqlPlanos(), and
 * the card adds a filter on idPessoa_, the employee confirmed in the picker. That value goes back
 * to 0 when the picker takes the focus, so the clerk confirms again. Whatever changes the mode or
 * the employee must finish with EstadoBotoes().
 */
#include "frmFeriasPlano2006.h"

#include "core/ArrumacaoJanela.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "forms/TeclasBarra.h"
#include "frmMarcaFerias.h"
#include "frmSelOpFunc.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/IconesTeclas.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Plano de Férias");
// The caption of the window's notices.
const QString kAviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
constexpr int kVistaLista = 41001, kVistaDias = 41002;

// The toolbar in its order.
std::vector<TeclasBarra::Tecla> teclas() {
  // EstadoBotoes() looks most of these keys up by name and uses the action without a null test, so
  // a key it names cannot be dropped from this list alone.
  return TeclasBarra::Escolha({"CALENDARIO", "ELIMINAR", "FICHA", "LISTAR", "REFRESCAR", "OPGRELHA", "PREVIEW",
                               "IMPRIMIR", "COMBO", "LAYOUT", "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "HELP",
                               "SAIR"});
}

GridColumn coluna(const char *chave, const char *legenda, int largura, bool visivel, const char *descricao = "",
                  const char *prefixo = "") {
  // The grid key and the data field are one name, so it must match a column of sqlPlanos();
  // value(), setColumnVisible(), the groups and the sort keys use it as well.
  GridColumn c;
  c.key = c.dataField = QString::fromLatin1(chave);
  c.caption = QString::fromUtf8(legenda);
  c.width = largura;
  c.visible = visivel;
  c.description = QString::fromUtf8(descricao);
  c.groupPrefix = QString::fromUtf8(prefixo);
  return c;
}

// Heading and values centred (the values left with `valores` false).
GridColumn centrada(GridColumn c, bool valores = true) {
  c.headerAlignment = GridAlignment::Centre;
  if (valores)
    c.textAlignment = GridAlignment::Centre;
  return c;
}

QVector<GridColumn> colunas() {
  GridColumn data = coluna("DataPlFerias", "Data", 930, true, "Data das Férias", "Data: ");
  data.valueType = GridValueType::Date;
  data.format = QStringLiteral("dd-MM-yyyy");
  GridColumn dia = coluna("DiaPlano", "Dia", 600, true, "Dia da Semana", "Dia: ");
  dia.valueType = GridValueType::Integer;
  const char *semana[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
  // The stored values start at 1: 1 shows as Dom and 7 as Sab, so DiaPlano has to arrive counted
  // from Sunday as 1.
  for (int i = 0; i < 7; ++i)
    dia.valueList.add(i + 1, QString::fromLatin1(semana[i]));
  GridColumn mes = coluna("MesPlano", "Mês", 600, true, "Mês do dia de Férias", "Mês: ");
  mes.valueType = GridValueType::Integer;
  const char *meses[] = {"N/D",   "Janeiro", "Fevereiro", "Março",   "Abril",    "Maio",    "Junho",
                         "Julho", "Agosto",  "Setembro",  "Outubro", "Novembro", "Dezembro"};
  // Here the index is the value itself, with entry 0 kept for N/D, so 3 shows as Março.
  for (int i = 0; i < 13; ++i)
    mes.valueList.add(i, QString::fromUtf8(meses[i]));
  GridColumn ano = coluna("AnoPlano", "Ano", 600, true, "Ano do dia de Férias", "Ano: ");
  ano.valueType = GridValueType::Integer;
  GridColumn registo = coluna("Registo", "Registo", 950, true, "Data de Registo", "Registo: ");
  registo.valueType = GridValueType::Date;
  registo.format = QStringLiteral("dd-MM-yyyy");
  GridColumn alterado =
      coluna("ControloData", "Últ.Alteração", 1300, false, "Data da última alteração", "Última Alteração: ");
  alterado.valueType = GridValueType::Date;
  alterado.format = QStringLiteral("dd-MM-yyyy");
  // The columns without a caption are hidden but still needed: IdPlFerias names the row to delete,
  // and IdPessoa tells which employee a row belongs to when the card or the calendar opens.
  QVector<GridColumn> v{
      coluna("IdPlFerias", "", 0, false),
      coluna("IdPessoa", "", 0, false),
      coluna("NumPessoa", "Nº", 800, false, "Código do Funcionário", "Código do Funcionário: "),
      coluna("NomePessoa", "Nome Funcionário", 2500, false, "Nome do Funcionário", "Nome do Funcionário: "),
      coluna("PESSOA", "Funcionário", 2500, false, "Funcionário (Código e Nome)", "Funcionário: "),
      centrada(data),
      centrada(dia),
      centrada(ano),
      centrada(mes),
      centrada(registo),
      centrada(coluna("ControloUser", "Ut.", 950, false, "Utilizador que realizou a última alteração", "Utilizador: "),
               false),
      centrada(alterado),
      coluna("StPlFerias", "", 0, false)};
  return v;
}

} // namespace

// The order of the calls matters: constroiBarra() creates the view combos that configuraGrelhas()
// hands to the grids, liga() connects buttons and grids already built, and abre() needs the grids
// configured before it loads them. The event filter goes on last so that it reaches the controls
// created before it; a control added later would need its own.
frmFeriasPlano2006::frmFeriasPlano2006(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  JanelaPrincipal::AcompanhaJanela(this, kTitulo, QStringLiteral("Abertura ..."));
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] { AjustaTamanho(); });
  auto *raiz = new QHBoxLayout(this);
  constroiLateral(raiz);
  auto *corpo = new QVBoxLayout;
  raiz->addLayout(corpo, 1);
  constroiBarra();
  raiz->setMenuBar(TBar);
  constroiLista(corpo);
  constroiFicha(corpo);
  liga();
  configuraGrelhas();
  abre();
  // The window sees its keys before its controls (keyPressEvent).
  for (QWidget *c : findChildren<QWidget *>())
    c->installEventFilter(this);
}

// The side bar: the card's and the list's groups.
void frmFeriasPlano2006::constroiLateral(QHBoxLayout *raiz) {
  auto *frBTBar = new QFrame(this);
  auto *lateral = new QVBoxLayout(frBTBar);
  lateral->setContentsMargins(3, 9, 3, 3);
  BTBar = new ButtonBar(frBTBar);
  BTBar->setObjectName(QStringLiteral("BTBar"));
  // Each item shows the shared picture of its own key.
  BTBar->setIconsByItemKey(true);
  BTBar->addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
  BTBar->addGroup(QStringLiteral("LISTA"), QStringLiteral("Consulta"));
  const struct {
    const char *grupo, *chave, *legenda;
  } itens[] = {{"FICHA", "CAL", "Calendário"},       {"FICHA", "GRUPO", "Grupos"},
               {"FICHA", "ABRIR", "Abrir Grupos"},   {"FICHA", "FECHAR", "Fechar Grupos"},
               {"FICHA", "MAPA1", "Mapa de Férias"}, {"LISTA", "VARIOS", "Plano Férias em Grupo"},
               {"LISTA", "GRUPO", "Grupos"},         {"LISTA", "ABRIR", "Abrir Grupos"},
               {"LISTA", "FECHAR", "Fechar Grupos"}, {"LISTA", "MAPA2", "Mapa de Férias"}};
  // GRUPO, ABRIR and FECHAR stand in both groups under the same key; which grid they concern is
  // settled by the mode and not by the group.
  for (const auto &i : itens)
    BTBar->addItem(QString::fromLatin1(i.grupo), QString::fromLatin1(i.chave), QString::fromUtf8(i.legenda));
  CV2004RotinasForms::ConfiguraButtonBar(this, BTBar);
  lateral->addWidget(BTBar);
  raiz->addWidget(frBTBar);
  // Only the item's key is passed on and its group is dropped, so tecla() has to work out the
  // target from the current mode.
  connect(BTBar, &ButtonBar::itemClicked, this, [this](const QString &, const ButtonBarItem &i) { tecla(i.key); });
  // A click on the group of the mode already showing does nothing; without this test MudaModo(),
  // which is a plain toggle, would leave that mode.
  connect(BTBar, &ButtonBar::groupClicked, this, [this](const QString &g) {
    if ((g == QLatin1String("FICHA")) != modoFicha_)
      MudaModo();
  });
}

// The list of every employee's plan days.
void frmFeriasPlano2006::constroiLista(QVBoxLayout *corpo) {
  FrGrid = new QFrame(this);
  FrGrid->setObjectName(QStringLiteral("FrGrid"));
  auto *lg = new QVBoxLayout(FrGrid);
  lg->addWidget(new QLabel(QStringLiteral("Plano Férias de Funcionários"), FrGrid));
  GridDados = new LayoutGrid(FrGrid);
  GridDados->setObjectName(QStringLiteral("GridDados"));
  GridDados->setIdleFetch(false);
  lg->addWidget(GridDados, 1);
  corpo->addWidget(FrGrid, 1);
}

// The card: one employee's plan days and its buttons.
void frmFeriasPlano2006::constroiFicha(QVBoxLayout *corpo) {
  FrDados = new QFrame(this);
  FrDados->setObjectName(QStringLiteral("FrDados"));
  auto *ld = new QVBoxLayout(FrDados);
  ld->addWidget(new QLabel(QStringLiteral("Plano de Férias do Funcionário"), FrDados));
  auto *linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Funcionário :"), FrDados));
  EcrCodigo = new QComboBox(FrDados);
  EcrCodigo->setObjectName(QStringLiteral("EcrCodigo"));
  EcrCodigo->setEditable(true);
  // Typed text is never added as an item, so the picker holds only employees read from the
  // database, which SeleccionaFuncionario() relies on when it looks the text up.
  EcrCodigo->setInsertPolicy(QComboBox::NoInsert);
  EcrCodigo->setMinimumWidth(300);
  // The constructor's loop installs the same filter again; Qt keeps a single registration for each
  // filter object, so an event is still seen once.
  EcrCodigo->installEventFilter(this);
  linha->addWidget(EcrCodigo, 1);
  btSelFunc = new QPushButton(FrDados);
  btSelFunc->setObjectName(QStringLiteral("btSelFunc"));
  btSelFunc->setIcon(IconesTeclas::Icone(QStringLiteral("FICHA")));
  btSelFunc->setToolTip(QStringLiteral("Seleccionar Funcionário"));
  linha->addWidget(btSelFunc);
  ld->addLayout(linha);
  GridEX1 = new LayoutGrid(FrDados);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  GridEX1->setIdleFetch(false);
  ld->addWidget(GridEX1, 1);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  const char *legendas[] = {"&Fechar", "L&ista", "&Eliminar", "Calendário"};
  // The index fixes what a button does and the loop fixes where it stands: from left to right
  // Calendário, Eliminar, Lista, Fechar. liga() and EstadoBotoes() go by the index.
  for (int i : {3, 2, 1, 0}) {
    botao[i] = new QPushButton(QString::fromUtf8(legendas[i]), FrDados);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    botoes->addWidget(botao[i]);
  }
  ld->addLayout(botoes);
  corpo->addWidget(FrDados, 1);
}

// What the buttons, the employee selection button, the list's double click and the grids' keys run.
void frmFeriasPlano2006::liga() {
  connect(botao[0], &QPushButton::clicked, this, &QWidget::close);
  connect(botao[1], &QPushButton::clicked, this, &frmFeriasPlano2006::MudaModo);
  connect(botao[2], &QPushButton::clicked, this, &frmFeriasPlano2006::Eliminar);
  connect(botao[3], &QPushButton::clicked, this, [this] { AbreCalendario(false); });
  connect(btSelFunc, &QPushButton::clicked, this, &frmFeriasPlano2006::SeleccionaFuncionario);
  // MudaModo() takes no index: it reads the list's current row to preset the picker on the card.
  connect(GridDados->tableView(), &QTreeView::doubleClicked, this, &frmFeriasPlano2006::MudaModo);
  // The plan days are written by the calendar and the deletions: Delete in the
  // list opens the bulk deletion, on the card it deletes the day and Insert
  // opens the calendar.
  GrelhaLinhas::Teclas lista, dias;
  lista.remove = [this] { Eliminar(); };
  dias.insere = [this] { AbreCalendario(false); };
  dias.remove = [this] { EliminaDia(); };
  GrelhaLinhas::LigaTeclas(GridDados, lista);
  GrelhaLinhas::LigaTeclas(GridEX1, dias);
}

// The grids' columns, their views and how each is shown without a saved view.
void frmFeriasPlano2006::configuraGrelhas() {
  GridDados->setColumns(colunas());
  GridEX1->setColumns(colunas());
  // Each grid is paired with its own combo and its own view number; cbViews must already be filled
  // by constroiBarra().
  lista_ = new GrelhaDetalhe(GridDados, cbViews[0], kVistaLista, this);
  dias_ = new GrelhaDetalhe(GridEX1, cbViews[1], kVistaDias, this);
  for (GrelhaDetalhe *g : {lista_, dias_})
    g->titulo = kTitulo;
  lista_->recarrega = [this](bool v) { CarregaListaPlanos(v); };
  dias_->recarrega = [this](bool v) { CarregaPlanoFuncionario(v); };
  // No saved view: the list by employee and date, grouped by employee; the card by date.
  lista_->apresentacao = [](LayoutGrid &g) {
    g.printSettings().header1 = QStringLiteral("\rPlano de Férias de Funcionários");
    g.printSettings().header3 = QStringLiteral("FÉRIAS");
    g.setGroups({GridLayout::Level{QStringLiteral("PESSOA"), 1, 0}});
    g.setSortKeys(
        {GridLayout::Level{QStringLiteral("PESSOA"), 1, 0}, GridLayout::Level{QStringLiteral("DataPlFerias"), 1, 0}});
  };
  dias_->apresentacao = [](LayoutGrid &g) {
    g.printSettings().header1 = QStringLiteral("\rPlano de Férias de Funcionários");
    g.printSettings().header3 = QStringLiteral("FÉRIAS");
    // The card holds one employee's days, so grouping by employee would give a single group.
    g.clearGroups();
    g.setSortKeys({GridLayout::Level{QStringLiteral("DataPlFerias"), 1, 0}});
  };
}

// The year's connection, the employee list, the saved views, and both grids loaded; on a failed connection the
// window stays empty.
void frmFeriasPlano2006::abre() {
  QString erro;
  // On failure cn_ stays null for the life of the window. The loading methods, the calendar and
  // the bulk deletion test it; EliminaDia() is covered by idPessoa_, which cannot leave 0 while
  // the picker has no employees.
  cn_ = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
  if (!cn_) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
    return;
  }
  QSqlQuery q;
  // Number and name make the visible text, as in "12 - Ana", and IdPessoa travels as the item's
  // data. Both texts go into one arg() call, so a percent sign in a name is not taken for a
  // placeholder.
  if (cn_->query(q, QStringLiteral("SELECT IdPessoa, NumPessoa, NomePessoa FROM Funcionario ORDER BY NumPessoa")))
    while (q.next())
      EcrCodigo->addItem(
          QStringLiteral("%1 - %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()),
          q.value(0).toInt());
  // Qt selects the first item added to an empty combo; this clears it so that no employee looks
  // chosen.
  EcrCodigo->setCurrentIndex(-1);
  for (GrelhaDetalhe *g : {lista_, dias_}) {
    // The grids borrow the connection and cn_ keeps owning it; it is set before the views are
    // opened.
    g->setLigacao(cn_.get(), Sessao::atual().LigacaoAno);
    g->AbreVistas();
  }
  CarregaListaPlanos(true);
  // No employee is confirmed yet, so this runs with idPessoa_ at 0 and mainly puts the card's view
  // in place.
  CarregaPlanoFuncionario(true);
  // modoFicha_ starts as true, so this first toggle is what makes the window open on the list; it
  // also hides the card and sets the buttons for the first time.
  MudaModo();
}

// Defined here because the header only forward-declares DbConnection, and the unique_ptr needs the
// complete type to delete it.
frmFeriasPlano2006::~frmFeriasPlano2006() = default;

void frmFeriasPlano2006::Regista() {
  // The name registered is the one the constructor sets as object name, and the permission checks
  // pass objectName(); the two must stay equal.
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmFeriasPlano2006(pai); });
}

void frmFeriasPlano2006::constroiBarra() {
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  TBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  TBar->setIconSize(QSize(22, 22));
  for (const TeclasBarra::Tecla &t : teclas()) {
    const QString chave = QString::fromLatin1(t.chave);
    // The single COMBO entry becomes two combos side by side, one for each grid, stored as COMBO_0
    // and COMBO_1; EstadoBotoes() shows one at a time.
    if (chave == QLatin1String("COMBO")) {
      for (int i = 0; i < 2; ++i) {
        cbViews[i] = new QComboBox(TBar);
        cbViews[i]->setObjectName(QStringLiteral("cbViews_%1").arg(i));
        cbViews[i]->setMinimumWidth(160);
        cbViews[i]->setToolTip(QString::fromUtf8(t.dica));
        // The action is kept because a widget in a QToolBar is shown and hidden through its
        // action, not through the widget itself.
        QAction *a = TBar->addWidget(cbViews[i]);
        a->setObjectName(QStringLiteral("COMBO_%1").arg(i));
        teclas_.insert(a->objectName(), a);
      }
      continue;
    }
    QAction *a = TeclasBarra::Acrescenta(TBar, t);
    teclas_.insert(chave, a);
    // This key only opens a menu and is not connected to tecla(); the entries of the menu are.
    // They go into the same teclas_ table as the toolbar's keys, so their names must not repeat
    // one of those.
    if (chave == QLatin1String("OPGRELHA")) {
      auto *menu = new QMenu(this);
      const struct {
        const char *chave, *legenda;
      } itens[] = {{"COLUNAS", "Configurar Vista/Colunas"},
                   {"AGRUPAR", "Caixa Grupos (Sim/Não)"},
                   {nullptr, nullptr},
                   {"PROCURAR", "Procurar"},
                   {"ORDENAR", "Ordenar"},
                   {nullptr, nullptr},
                   {"FILTRAR", "Filtrar"}};
      for (const auto &i : itens) {
        if (!i.chave) {
          // A row of underscores serves as the divider; it has no key and no connection, so
          // choosing it runs nothing.
          menu->addAction(QString(20, QLatin1Char('_')));
          continue;
        }
        QAction *m = menu->addAction(QString::fromUtf8(i.legenda));
        const QString k = QString::fromLatin1(i.chave);
        m->setObjectName(k);
        if (k == QLatin1String("AGRUPAR"))
          m->setCheckable(true);
        teclas_.insert(k, m);
        // The key is captured by value because the loop's string is gone by the time the entry is
        // used.
        connect(m, &QAction::triggered, this, [this, k] { tecla(k); });
      }
      a->setMenu(menu);
      // The menu opens on a plain click on the button, with no need to hit an arrow or hold it
      // down.
      if (auto *b = qobject_cast<QToolButton *>(TBar->widgetForAction(a)))
        b->setPopupMode(QToolButton::InstantPopup);
      continue;
    }
    connect(a, &QAction::triggered, this, [this, chave] { tecla(chave); });
  }
}

// The keys the window does not handle itself go to the visible grid's GrelhaDetalhe if it knows
// them, and the rest are ignored. FICHA and LISTAR both just toggle; they lead to the right place
// because EstadoBotoes() enables only the one for the other mode. REFRESCAR reloads the visible
// grid alone.
void frmFeriasPlano2006::tecla(const QString &chave) {
  if (chave == QLatin1String("CALENDARIO") || chave == QLatin1String("CAL"))
    AbreCalendario(false);
  else if (chave == QLatin1String("VARIOS"))
    AbreCalendario(true);
  else if (chave == QLatin1String("ELIMINAR"))
    Eliminar();
  else if (chave == QLatin1String("FICHA") || chave == QLatin1String("LISTAR"))
    MudaModo();
  else if (chave == QLatin1String("REFRESCAR"))
    modoFicha_ ? CarregaPlanoFuncionario() : CarregaListaPlanos();
  else if (chave == QLatin1String("MOVETOP"))
    MoveRegisto(0);
  else if (chave == QLatin1String("MOVEPREV"))
    MoveRegisto(1);
  else if (chave == QLatin1String("MOVENEXT"))
    MoveRegisto(2);
  else if (chave == QLatin1String("MOVEBOTTOM"))
    MoveRegisto(3);
  else if (chave == QLatin1String("SAIR"))
    close();
  else if (chave == QLatin1String("HELP"))
    CV2004RotinasBase::MostraAjuda(this, 0, ajuda_);
  else if (chave == QLatin1String("MAPA1") || chave == QLatin1String("MAPA2"))
    TabelaReferencia::ActivaListagem(NumListagemMapa, this, kAviso,
                                     QStringLiteral("TEM DE ACTIVAR/IMPORTAR A LISTAGEM Nº%1").arg(NumListagemMapa));
  else if (GrelhaDetalhe::EhFerramenta(chave))
    detalheVisivel()->Ferramenta(chave, Tecla(chave));
}

LayoutGrid *frmFeriasPlano2006::visivel() const {
  return modoFicha_ ? GridEX1 : GridDados;
}

// Must choose by the same test as visivel(), or the tools would act on one grid while the record
// moves act on the other.
GrelhaDetalhe *frmFeriasPlano2006::detalheVisivel() const {
  return modoFicha_ ? dias_ : lista_;
}

// Needs an open connection, since the dialect writes the date parts and the concatenation; the
// callers test cn_ first. The left join keeps plan days whose employee is not in Funcionario.
// Number and name are guarded against null because joining a null would normally make all of
// PESSOA null: "12" and "Ana" give "12 - Ana", while a null name gives "12 - ".
QString frmFeriasPlano2006::sqlPlanos() const {
  const DbDialect &d = cn_->dialect();
  const QString data = QStringLiteral("PF.DataPlFerias");
  const QString pessoa = d.nullReplace(QStringLiteral("F.NumPessoa"), QStringLiteral("''")) + d.concatOperator() +
                         QStringLiteral("' - '") + d.concatOperator() +
                         d.nullReplace(QStringLiteral("F.NomePessoa"), QStringLiteral("''"));
  // A derived table: the views' filters name the computed columns as the grid does.
  return QStringLiteral("SELECT * FROM (SELECT PF.IdPlFerias, PF.IdPessoa, PF.DataPlFerias, PF.StPlFerias, "
                        "PF.Registo, PF.ControloUser, PF.ControloData, %1 AS AnoPlano, %2 AS MesPlano, %3 AS "
                        "DiaPlano, F.NumPessoa, F.NomePessoa, %4 AS PESSOA FROM PlanoFerias AS PF LEFT JOIN "
                        "Funcionario AS F ON PF.IdPessoa = F.IdPessoa) P")
      .arg(d.datePart(QStringLiteral("year"), data), d.datePart(QStringLiteral("month"), data),
           d.datePart(QStringLiteral("weekday"), data), pessoa);
}

void frmFeriasPlano2006::CarregaListaPlanos(bool novaVista) {
  if (!cn_)
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString erro;
  const bool ok = lista_->Carrega(sqlPlanos(), QString(), {}, novaVista, &erro);
  // Repeated after each load, so the column stays out of sight even if a view had turned it on.
  GridDados->setColumnVisible(QStringLiteral("StPlFerias"), false);
  // The cursor is restored before any error message, so the box does not appear under the wait
  // cursor. Each override needs exactly one restore.
  QApplication::restoreOverrideCursor();
  if (!ok) {
    QString texto = QStringLiteral("FALHA AO CARREGAR O PLANO DE FÉRIAS");
    CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
  }
}

void frmFeriasPlano2006::CarregaPlanoFuncionario(bool novaVista) {
  if (!cn_)
    return;
  QString erro;
  // The filter can name IdPessoa without a table prefix because sqlPlanos() wraps its join in a
  // derived table. The employee goes in as a parameter.
  const bool ok = dias_->Carrega(sqlPlanos(), QStringLiteral("IdPessoa = ?"), {idPessoa_}, novaVista, &erro);
  GridEX1->setColumnVisible(QStringLiteral("StPlFerias"), false);
  if (!ok) {
    QString texto = QStringLiteral("FALHA AO CARREGAR O PLANO DE FÉRIAS");
    CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
  }
}

void frmFeriasPlano2006::MudaModo() {
  // Inside the branches modoFicha_ still holds the mode being left, so true means going to the
  // list.
  if (modoFicha_) {
    FrDados->hide();
    FrGrid->show();
    BTBar->setCurrentGroup(QStringLiteral("LISTA"));
    GridDados->setFocus();
  } else {
    FrGrid->hide();
    FrDados->show();
    BTBar->setCurrentGroup(QStringLiteral("FICHA"));
    const int linha = GridDados->currentRow();
    // With no current row the id is 0, which matches no employee read, and the picker goes blank.
    // This only presets the picker: idPessoa_ is left alone and the clerk still has to confirm
    // with btSelFunc.
    const int id = linha >= 0 ? GridDados->value(linha, QStringLiteral("IdPessoa")).toInt() : 0;
    EcrCodigo->setCurrentIndex(EcrCodigo->findData(id));
    // Taking the focus can run eventFilter() at once, which drops an employee confirmed earlier
    // and calls EstadoBotoes() while the old mode still stands; the call at the end of this method
    // sets the final state.
    EcrCodigo->setFocus();
  }
  modoFicha_ = !modoFicha_;
  EstadoBotoes();
}

void frmFeriasPlano2006::EstadoBotoes() {
  teclas_.value(QStringLiteral("COMBO_0"))->setVisible(!modoFicha_);
  teclas_.value(QStringLiteral("COMBO_1"))->setVisible(modoFicha_);
  Tecla(QStringLiteral("LISTAR"))->setEnabled(modoFicha_);
  Tecla(QStringLiteral("FICHA"))->setEnabled(!modoFicha_);
  // The list's tools are available whoever is confirmed, the card's only with an employee: with
  // idPessoa_ at 0 they are on in the list and off on the card.
  const bool activo = idPessoa_ > 0 || !modoFicha_;
  for (const char *k : {"ELIMINAR", "CALENDARIO", "OPGRELHA", "REFRESCAR", "PREVIEW", "IMPRIMIR", "MOVETOP", "MOVEPREV",
                        "MOVENEXT", "MOVEBOTTOM", "LAYOUT"})
    Tecla(QString::fromLatin1(k))->setEnabled(activo);
  // These two buttons sit on the card, so they follow the employee and not the mode.
  botao[2]->setEnabled(idPessoa_ > 0);
  botao[3]->setEnabled(idPessoa_ > 0);
}

void frmFeriasPlano2006::SeleccionaFuncionario() {
  // The whole text has to match an item, case included: "12 - Ana" is found, "12" alone is refused
  // with the notice.
  const int i = EcrCodigo->findText(EcrCodigo->currentText());
  if (i < 0 || EcrCodigo->currentText().trimmed().isEmpty()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário não está seleccionado."), kAviso, 1, 0, this);
    EcrCodigo->setFocus();
    return;
  }
  EcrCodigo->setCurrentIndex(i);
  // The only place that gives idPessoa_ a value other than 0. It must come before the load, which
  // filters by it, and before EstadoBotoes().
  idPessoa_ = EcrCodigo->itemData(i).toInt();
  CarregaPlanoFuncionario();
  EstadoBotoes();
  // The focus goes to the grid and not back to the picker, where it would reset the employee just
  // confirmed.
  GridEX1->setFocus();
}

// The codes are 0 for first, 1 for previous, 2 for next and 3 for last, on whichever grid is
// visible; an empty grid is left alone.
void frmFeriasPlano2006::MoveRegisto(int codigo) {
  LayoutGrid *g = visivel();
  if (g->rowCount() == 0)
    return;
  TeclasBarra::Move(*g, codigo);
}

// The starting point depends on the caller. For a group no employee is loaded and the current row
// gives at most the date; on the card the confirmed employee is used; in the list the current row
// must name an employee or nothing opens. The date falls back to the session's working date when
// no usable row is current.
void frmFeriasPlano2006::AbreCalendario(bool emGrupo) {
  if (!cn_)
    return;
  if (!RegistoJanelas::permitido(objectName())) {
    CV2004RotinasBase::Mensagem(RegistoJanelas::TextoSemPermissao(), kTitulo, 4, 0, this);
    return;
  }
  // The dialog, the employee and the period are locals that refer to one another, so the period is
  // declared first and outlives the others; exec() blocks until the dialog closes, which keeps
  // them alive for it.
  clsPeriodo periodo(*Sessao::atual().relogio);
  periodo.setAdoCn(cn_.get());
  clsFalta pessoa;
  pessoa.setPeriodo(&periodo);
  QDate data = Sessao::atual().DataTrabalho;
  // Only the first ten characters are read, so "2006-08-15T00:00:00" gives 15 August 2006 and the
  // time is dropped. Text that is not an ISO date gives an invalid QDate.
  const auto dataDe = [](const QVariant &v) { return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate); };
  qint32 id = 0;
  if (emGrupo) {
    const int l = GridDados->currentRow();
    if (l >= 0 && GridDados->value(l, QStringLiteral("IdPessoa")).toInt() > 0)
      data = dataDe(GridDados->value(l, QStringLiteral("DataPlFerias")));
  } else if (modoFicha_) {
    if (idPessoa_ < 1)
      return;
    id = idPessoa_;
    const int l = GridEX1->currentRow();
    if (l >= 0 && GridEX1->value(l, QStringLiteral("IdPessoa")).toInt() != 0)
      data = dataDe(GridEX1->value(l, QStringLiteral("DataPlFerias")));
  } else {
    const int l = GridDados->currentRow();
    id = l >= 0 ? GridDados->value(l, QStringLiteral("IdPessoa")).toInt() : 0;
    if (id <= 0)
      return;
    const QDate d = dataDe(GridDados->value(l, QStringLiteral("DataPlFerias")));
    if (d.isValid())
      data = d;
  }
  if (id > 0)
    pessoa.LoadDados(id);
  frmMarcaFerias cal(*cn_, periodo, pessoa, this);
  // Mode and date are set before exec(), which shows the dialog.
  cal.ModoUso = CalendarioFerias::Plano;
  cal.DataEntrada = data;
  // Runs while the calendar is still open, so both grids behind it already show the new days when
  // it closes.
  connect(&cal, &frmMarcaFerias::OnGravar, this, [this] {
    CarregaListaPlanos();
    CarregaPlanoFuncionario();
  });
  cal.exec();
}

void frmFeriasPlano2006::Eliminar() {
  modoFicha_ ? EliminaDia() : EliminaPlanos();
}

void frmFeriasPlano2006::EliminaDia() {
  if (idPessoa_ <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário não está seleccionado."), kAviso, 1, 0, this);
    return;
  }
  if (!RegistoJanelas::permitido(objectName())) {
    CV2004RotinasBase::Mensagem(RegistoJanelas::TextoSemPermissao(), kTitulo, 4, 0, this);
    return;
  }
  const int l = GridEX1->currentRow();
  // No current row, or a row without a plan day, gives 0 and the method ends before asking
  // anything.
  const qint64 id = l >= 0 ? GridEX1->value(l, QStringLiteral("IdPlFerias")).toLongLong() : 0;
  if (id <= 0)
    return;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação deste registo?"),
                                   QStringLiteral("PlanoFérias"), CV2004RotinasBase::PerguntaSimNaoCancelar, 0, this))
    return;
  GridEX1->setFocus();
  // Both ids must match, so the row goes only if it belongs to the employee confirmed on the card.
  if (!cn_->exec(QStringLiteral("DELETE FROM PlanoFerias WHERE IdPlFerias = ? AND IdPessoa = ?"), {id, idPessoa_})) {
    QString texto = QStringLiteral("FALHA AO ELIMINAR O DIA DO PLANO DE FÉRIAS");
    CV2004RotinasBase::MostraErro(texto, 0, 0, cn_->lastError());
  }
  // Reloaded after a failure too, so that the grids show what the table really holds.
  CarregaListaPlanos();
  CarregaPlanoFuncionario();
}

void frmFeriasPlano2006::EliminaPlanos() {
  if (!cn_)
    return;
  if (!RegistoJanelas::permitido(objectName())) {
    CV2004RotinasBase::Mensagem(RegistoJanelas::TextoSemPermissao(), kTitulo, 4, 0, this);
    return;
  }
  frmSelOpFunc dlg(this);
  dlg.AdoCn = cn_.get();
  dlg.Operacao = frmSelOpFunc::EliminarPlanos;
  // The list alone is reloaded: going back to the card focuses the picker, which drops the
  // confirmed employee and reloads that grid.
  connect(&dlg, &frmSelOpFunc::OnSucesso, this, [this] { CarregaListaPlanos(); });
  dlg.exec();
}

bool frmFeriasPlano2006::eventFilter(QObject *o, QEvent *e) {
  if (o == EcrCodigo && e->type() == QEvent::FocusIn && idPessoa_ != 0) {
    // Cleared before the reload, which filters by it, so the card's grid empties. The test for a
    // value other than 0 spares a new query each time the focus returns to the picker with nobody
    // confirmed.
    idPessoa_ = 0;
    CarregaPlanoFuncionario();
    EstadoBotoes();
  }
  // The window's own keys never reach the control that has the focus; Home,
  // End and Insert (on the card) and Delete do.
  if (e->type() == QEvent::KeyPress && o != this && o->isWidgetType() &&
      static_cast<QWidget *>(o)->window() == window()) {
    // Only controls inside this window get here: a combo's open list is a window of its own, so
    // Enter and Escape still work there. Returning true stops the control from acting on the key
    // as well. A key added to this switch needs its case in keyPressEvent(), or it would be
    // swallowed without effect.
    auto *k = static_cast<QKeyEvent *>(e);
    // An exact comparison: Ctrl+Shift+Home does not count and stays with the control, for instance
    // to select text.
    const bool ctrl = k->modifiers() == Qt::ControlModifier;
    switch (k->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F12:
      keyPressEvent(k);
      return true;
    case Qt::Key_Home:
    case Qt::Key_End:
      if (ctrl) {
        keyPressEvent(k);
        return true;
      }
      break;
    case Qt::Key_Insert:
      if (!modoFicha_) {
        keyPressEvent(k);
        return true;
      }
      // On the card Insert goes on to the control, so that the card's grid can open the calendar
      // with it.
      break;
    default:
      break;
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmFeriasPlano2006::AjustaTamanho() {
  constexpr int t = ArrumacaoJanela::TwipsPorPixel;
  // Twips become pixels rounded up: at 15 twips to the pixel, 9400 gives 627 and 7020 gives
  // exactly 468. The size then grows if the layout needs more.
  const QSize normal((9400 + t - 1) / t, (7020 + t - 1) / t);
  ArrumacaoJanela::PosicionaNaArea(this, normal.expandedTo(minimumSizeHint()), false);
}

void frmFeriasPlano2006::keyPressEvent(QKeyEvent *e) {
  const bool ctrl = e->modifiers() == Qt::ControlModifier;
  switch (e->key()) {
  case Qt::Key_Escape:
    close();
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Enter moves to the next control as Tab does; it does not press the focused button.
    focusNextChild();
    return;
  case Qt::Key_Home:
  case Qt::Key_End:
    if (ctrl) {
      MoveRegisto(e->key() == Qt::Key_Home ? 0 : 3);
      return;
    }
    break;
  case Qt::Key_PageUp:
    MoveRegisto(1);
    return;
  case Qt::Key_PageDown:
    MoveRegisto(2);
    return;
  case Qt::Key_F12:
    MudaModo();
    return;
  case Qt::Key_Insert:
    if (!modoFicha_) {
      // The order counts: MudaModo() presets the picker with the current row's employee, and only
      // afterwards can it be blanked for a fresh choice.
      MudaModo();
      EcrCodigo->setCurrentIndex(-1);
      return;
    }
    break;
  default:
    break;
  }
  QWidget::keyPressEvent(e);
}
