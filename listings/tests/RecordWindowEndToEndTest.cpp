// A small record window over a staff table, driven from opening to print as a
// user would on both engines: arranged on load and resize, its side bar with
// the listing and chart groups, the list filtered, searched, grouped, sorted
// and configured with the grid tools, the view saved and applied again on the
// next opening (next to the shared view of the system user), an employee
// picked, and the grid printed through page setup and the preview to a PDF.
#include "GridPrintFixture.h"
#include "GridToolsFixture.h"
#include "ImpressaoGrelha.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/FormKitSchema.h"
#include "core/Qvt2004ConfigurarGeral.h"
#include "core/frm20Seltem.h"
#include "core/tests/FormKitJanelaTeste.h"
#include "frm2004Agrupar.h"
#include "frm2004ConfImp.h"
#include "frm2004Filtrar.h"
#include "frm2004Layout.h"
#include "frm2004Ordenar.h"
#include "frm2004Procurar.h"
#include "frm2004VerColunas.h"
#include "listings/TabelaVistas.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridGroupModel.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/Money.h"
#include "platform/sys/PrinterList.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <optional>

using namespace gridtools;

namespace {

// --- The staff: 60 employees over three sections, salaries with cents ------

const QString Seccoes[] = {QStringLiteral("Armazém"), QStringLiteral("Escritório"), QStringLiteral("Loja")};

// Salaries are held as whole cents so that sums and comparisons stay exact; they become decimal
// text only when they go to the database or are compared with print.
struct Empregado {
  int num;
  QString nome, seccao, categoria;
  qint64 centimos;
};

// Everything follows from i, so each call gives the same staff. The section is i % 3 and the
// category i % 2: employee 13 is in "Escritório", a "Técnico", and earns 75000 + 48347 = 123347
// cents. The multiplier shares no factor with 90000, so no two salaries are equal and an order by
// salary is unique.
QVector<Empregado> empregados() {
  QVector<Empregado> r;
  for (int i = 1; i <= 60; ++i)
    r.append({i, QStringLiteral("Empregado %1").arg(i, 2, 10, QLatin1Char('0')), Seccoes[i % 3],
              i % 2 ? QStringLiteral("Técnico") : QStringLiteral("Auxiliar"), 75000 + (i * 3719) % 90000});
  return r;
}

// The cents are padded to two digits, so 100005 becomes "1000.05" and not "1000.5". This holds for
// amounts of zero or more, and the staff has no others.
QString emEuros(qint64 centimos) {
  return QStringLiteral("%1.%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// The columns the window defines for its grid.
QVector<GridColumn> colunasEmpregados() {
  GridColumn num = col(QStringLiteral("Num"), GridValueType::Integer, QStringLiteral("Número"));
  num.width = 800;
  GridColumn nome = col(QStringLiteral("Nome"), GridValueType::Text, QStringLiteral("Nome"));
  nome.width = 2500;
  nome.aggregate = GridAggregate::Count;
  nome.totalFormat = QStringLiteral("0");
  GridColumn sec = col(QStringLiteral("Seccao"), GridValueType::Text, QStringLiteral("Secção"));
  sec.width = 1500;
  sec.groupPrefix = QStringLiteral("Secção: ");
  GridColumn cat = col(QStringLiteral("Categoria"), GridValueType::Text, QStringLiteral("Categoria Profissional"));
  cat.width = 2000;
  GridColumn sal = col(QStringLiteral("Salario"), GridValueType::Money, QStringLiteral("Vencimento"));
  sal.width = 1600;
  sal.format = QStringLiteral("#,##0.00");
  sal.textAlignment = GridAlignment::Right;
  sal.aggregate = GridAggregate::Sum;
  return {num, nome, sec, cat, sal};
}

// --- The record window --------------------------------------------------------

class JanelaEmpregados : public JanelaFichaTeste {
public:
  static constexpr int NumeroJanela = 601;

  // The window's own groups go in before CarregaListagensForm adds the listing and chart groups,
  // which gives the order confereBarraLateral expects. The view object gets its form number, grid,
  // combo and connection before OpenLayoutForm, and the first fill comes last because it needs the
  // view that call opened.
  explicit JanelaEmpregados(DbConnection &c) : cn(c) {
    setObjectName(QStringLiteral("frmEmpregados"));
    Titulo0->setText(QStringLiteral("Empregados"));
    Titulo1->setText(QStringLiteral("Empregado"));
    arruma = Qvt2004ConfigurarGeral::ArrumaFormFicha;
    BTBar->addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
    BTBar->addGroup(QStringLiteral("LISTA"), QStringLiteral("Lista"));
    GridDados->setColumns(colunasEmpregados());
    Qvt2004ConfigurarGeral::IniciarForm(this);
    CV2004RotinasForms::ConfiguraButtonBar(this);
    CV2004RotinasForms::CarregaListagensForm(this, NumeroJanela, cn);
    // The side bar's "Lista" shows the list in the card's place, "Ficha" the card.
    QObject::connect(BTBar, &ButtonBar::groupClicked, [this](const QString &g) {
      const bool lista = g == QLatin1String("LISTA");
      // The two frames take the same place, as confereArrumacao checks, so exactly one of them may
      // be visible at a time.
      FrGrid->setVisible(lista);
      FrDados->setVisible(!lista);
    });
    vista.setIdForm(NumeroJanela);
    vista.setGrelha(GridDados);
    vista.setCombo(Vistas);
    vista.setAdoCn(&cn);
    vista.OpenLayoutForm();
    QObject::connect(Vistas, &QComboBox::activated, [this](int i) {
      if (vista.SetLayout(Vistas->itemData(i)))
        preenche(true);
    });
    preenche(true);
  }

  // The window's query with the view's filters, complete and without ORDER BY.
  QString sqlGrelha() {
    QString sql = QStringLiteral("SELECT Num, Nome, Seccao, Categoria, Salario FROM Empregados");
    const QString filtro = vista.SQLFiltro();
    // Without a filter the WHERE has to go as well, since a bare WHERE is not valid SQL. The
    // shared view takes this path and lists all 60 employees.
    if (!filtro.trimmed().isEmpty())
      sql += QStringLiteral(" WHERE ") + filtro;
    return sql;
  }

  // Fills the grid; a view just chosen brings its own layout, else the grid keeps its own.
  void preenche(bool mudouVista) {
    // Read before setColumns below puts the window's own definitions back, because the captions,
    // widths and hidden columns the grid has now would be lost with them.
    const QString actual = GridDados->layoutString();
    // The condition first: it gives the values its "?" take.
    const QString sql = sqlGrelha() + QStringLiteral(" ORDER BY Num");
    QString erro;
    ASSERT_TRUE(GridDados->setQuery(cn, sql, vista.SQLFiltroParametros(), &erro)) << erro.toStdString();
    GridDados->setColumns(colunasEmpregados());
    if (vista.Activa()) {
      // After a filter change the view is handed the grid's present layout, so ConfiguraGrelha
      // puts back what the user had arranged. When the view itself has changed this is left out,
      // or the old view's layout would overwrite the one just loaded.
      if (!mudouVista)
        vista.setStringLayout(actual);
      vista.ConfiguraGrelha();
    } else {
      // With no view active the view object still gets a layout to work from, the one the grid has
      // with the window's own columns.
      vista.setStringLayout(GridDados->layoutString());
    }
    // Loads the rest of the rows, so that rowCount and numeros() cover the whole result and not
    // just a first part.
    GridDados->fetchAll();
  }

  // What the window does once the filter dialog was applied.
  void filtroAplicado() {
    // The filter dialog leaves its conditions in the grid, and the layout string carries them to
    // the view. This must come before preenche, which builds its WHERE from the view; the other
    // way round the list would be filled with the previous filter.
    vista.setStringLayout(GridDados->layoutString());
    preenche(false);
  }

  // The numbers come in the grid's present row order. That is by Num after a plain fill, but by
  // salary once the view sorts, so callers that compare with the staff's order must sort first.
  QList<int> numeros() const {
    QList<int> r;
    for (int i = 0; i < GridDados->rowCount(); ++i)
      r << GridDados->value(i, QStringLiteral("Num")).toInt();
    return r;
  }

  // Held by reference, with its address also given to the view object, so the connection must
  // outlive the window.
  DbConnection &cn;
  cls2004ViewGrelha vista;
};

// Opens a grid tool dialog over the window's grid as the window's keys do.
template <class D> void abre(D &d, LayoutGrid *g) {
  // The dialog is shown without blocking, so the test can go on to drive it. It is made the active
  // window because a field takes the keyboard focus only in an active window.
  d.grid = g;
  d.show();
  QApplication::setActiveWindow(&d);
}

// Types like a user. Selecting everything first makes the new text replace the old, as when "Loja"
// gives way to "Escritório". A missing field ends only this helper, and the caller runs on until
// the ASSERT_NO_FATAL_FAILURE around its step stops the test.
void escreve(QWidget *dono, const QString &nome, const QString &texto) {
  auto *e = child<QLineEdit>(dono, nome);
  ASSERT_NE(e, nullptr);
  e->setFocus();
  e->selectAll();
  typeText(e, texto);
}

// Clicks only when the state differs, since a click on a check box that is already right would
// turn it the wrong way.
void marca(QWidget *dono, const QString &nome, bool ligado) {
  auto *b = child<QAbstractButton>(dono, nome);
  ASSERT_NE(b, nullptr);
  if (b->isChecked() != ligado)
    click(dono, nome);
  EXPECT_EQ(b->isChecked(), ligado) << nome.toStdString();
}

// Turns the no-break space and the narrow no-break space into plain ones. Both the expected
// amounts and the text read from the PDF pass through here, so a different kind of space between
// digits or words does not count as a difference.
QString linhaDe(const QString &texto) {
  QString t = texto;
  t.replace(QChar(0x00A0), QLatin1Char(' '));
  t.replace(QChar(0x202F), QLatin1Char(' '));
  return t;
}

// The employees' numbers that meet a condition, in the staff's order.
template <class Condicao> QList<int> esperados(const QVector<Empregado> &todos, Condicao cond) {
  QList<int> r;
  for (const Empregado &x : todos)
    if (cond(x))
      r << x.num;
  return r;
}

// A salary as the printed grid writes it.
QString vencimentoImpresso(qint64 centimos) {
  // Uses the same pattern as the Salario column, so a change to that column's format has to be
  // made here too.
  return linhaDe(ReportFormat::format(QVariant(emEuros(centimos)), QStringLiteral("#,##0.00")));
}

// If the program cannot be started the result is empty, and the page count check in
// confereFormatoDoPdf then fails and shows the empty output.
QString pdfinfo(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class RecordWindowEndToEnd : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // On an engine that is skipped there is no connection, and the steps below would use a null
    // pointer.
    if (IsSkipped() || !conn)
      return;
    ctx = std::make_unique<gridprint::Contexto>(engine(), dbName);
    // The session user decides which views the window offers and who owns the one saved later. The
    // margins row in Users and two of the seeded views carry the same code.
    ctx->sessao.CodUtilizador = QStringLiteral("ANA");
    PrinterList::setFixed({QStringLiteral("Laser Piso 1")}, QStringLiteral("Laser Piso 1"));
    // This switch is reached through a reference and outlives the fixture, so its value is kept
    // for TearDown to put back. It is turned on because confereBarraLateral expects the chart
    // group.
    graficosAntes = CV2004RotinasForms::GraficosDisponiveis();
    CV2004RotinasForms::GraficosDisponiveis() = true;
    criaTabelas();
  }
  // Takes back what was set outside the fixture, the chart switch, the page setup callback and the
  // printer list, so that a later test does not inherit it. The context goes before the base class
  // tears down the database.
  void TearDown() override {
    CV2004RotinasForms::GraficosDisponiveis() = graficosAntes;
    frm2004ConfImp::setDialogoImpressora({});
    PrinterList::reset();
    ctx.reset();
    DbTest::TearDown();
  }

  // Creates and fills every table the flow reads. An ASSERT that fails in here is a fatal failure
  // within SetUp, so the test body does not run on half-filled tables.
  void criaTabelas() {
    QString erro;
    TableDef e;
    e.name = QStringLiteral("Empregados");
    e.col(QStringLiteral("Num"), ColumnType::Integer)
        .col(QStringLiteral("Nome"), ColumnType::Text, 40)
        .col(QStringLiteral("Seccao"), ColumnType::Text, 20)
        .col(QStringLiteral("Categoria"), ColumnType::Text, 20)
        .money(QStringLiteral("Salario"));
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, e, &erro)) << erro.toStdString();
    // The 60 rows go in as one transaction. The salary is passed as decimal text from emEuros, so
    // no binary fraction can change a cent on the way.
    ASSERT_TRUE(conn->begin());
    for (const Empregado &x : empregados())
      ASSERT_TRUE(conn->exec(
          QStringLiteral("INSERT INTO Empregados (Num, Nome, Seccao, Categoria, Salario) VALUES (?, ?, ?, ?, ?)"),
          {x.num, x.nome, x.seccao, x.categoria, emEuros(x.centimos)}))
          << conn->lastError().toStdString();
    ASSERT_TRUE(conn->commit());

    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();

    TableDef l;
    l.name = QStringLiteral("Listagens");
    l.col(QStringLiteral("NumListagem"), ColumnType::Integer)
        .col(QStringLiteral("NomeMenuListagem"), ColumnType::Text, 50)
        .col(QStringLiteral("TemListagem"), ColumnType::SmallInt)
        .col(QStringLiteral("FormListagem"), ColumnType::Integer)
        .col(QStringLiteral("TodosListagem"), ColumnType::SmallInt);
    TableDef g;
    g.name = QStringLiteral("Graficos");
    g.col(QStringLiteral("NumGraf"), ColumnType::Integer)
        .col(QStringLiteral("MenuGraf"), ColumnType::Text, 50)
        .col(QStringLiteral("DescMenuGraf"), ColumnType::Text, 50)
        .col(QStringLiteral("FormGraf"), ColumnType::Integer)
        .col(QStringLiteral("TodosGraf"), ColumnType::SmallInt);
    // The grants tables, empty: every row here is for all users.
    TableDef ul;
    ul.name = QStringLiteral("UserLista");
    ul.col(QStringLiteral("NumListagem"), ColumnType::Integer).col(QStringLiteral("CodUser"), ColumnType::Text, 20);
    TableDef ug;
    ug.name = QStringLiteral("UserGraf");
    ug.col(QStringLiteral("NumGraf"), ColumnType::Integer).col(QStringLiteral("CodUser"), ColumnType::Text, 20);
    for (const TableDef &t : {l, g, ul, ug})
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t, &erro)) << erro.toStdString();
    // Listing 31 belongs to this window and 32 to window 602, so the side bar may show only the
    // first.
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Listagens VALUES (31, 'Mapa de férias', 1, 601, 1), "
                                          "(32, 'Outra janela', 0, 602, 1)")));
    // The two texts differ so that the test can tell which one the side bar uses: it must be
    // 'Vencimentos por secção' and not 'G5'.
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Graficos VALUES (5, 'G5', 'Vencimentos por secção', 601, 1)")));

    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Users (CodUsr VARCHAR(10), MarginLeft DOUBLE PRECISION, "
                                          "MarginRight DOUBLE PRECISION, MarginTop DOUBLE PRECISION, MarginBottom "
                                          "DOUBLE PRECISION)")));
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Users VALUES ('ANA', 850, 850, 850, 850)")));

    // The shared view of the system user, and views that are not this window's,
    // usage's or user's.
    LayoutGrid molde;
    // A grid without data is enough to produce a valid layout. The copy changes one caption to
    // "Nome completo"; as preenche always starts from "Nome", seeing the longer caption later
    // proves that the stored layout was applied.
    molde.setColumns(colunasEmpregados());
    GridLayout partilhada = molde.layout();
    for (GridColumn &c : partilhada.columns)
      if (c.key == QLatin1String("Nome"))
        c.caption = QStringLiteral("Nome completo");
    TabelaVistas vistas(*conn);
    const QString sistema = frm2004Layout::CodigoSistema();
    idPartilhada = vistas.insere({601, 0, sistema, QStringLiteral("Todos os empregados"), partilhada.toJson(), 0});
    ASSERT_GT(idPartilhada, 0);
    // Each of these three views misses on a single value: the user RUI, the usage 1 or the window
    // 602. If one of those conditions were not applied, an extra name would turn up in the combo
    // that mostraListaCompleta checks.
    ASSERT_GT(vistas.insere({601, 0, QStringLiteral("RUI"), QStringLiteral("Do Rui"), molde.layoutString(), 1}), 0);
    ASSERT_GT(vistas.insere({601, 1, QStringLiteral("ANA"), QStringLiteral("Outro uso"), molde.layoutString(), 1}), 0);
    ASSERT_GT(vistas.insere({602, 0, QStringLiteral("ANA"), QStringLiteral("Outra janela"), molde.layoutString(), 1}),
              0);
  }

  // --- The steps of the flow, in the order the test takes them ---------------

  // Open: too small for its designed size, then resized.
  void abreEArruma(JanelaEmpregados *w) {
    // At 15 twips to the pixel this asks for 6000 by 4500 twips, less than the 9000 by 6000 the
    // window must keep, so the checks below prove that it grew back. Events are processed after
    // each resize so that the arranging has run before anything is measured.
    w->resize(400, 300);
    w->show();
    QApplication::processEvents();
    using namespace ArrumacaoJanela;
    EXPECT_GE(LarguraExterior(w), 9000);
    EXPECT_GE(AlturaExterior(w), 6000);
    {
      SCOPED_TRACE("load");
      confereArrumacao(w);
    }
    w->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(LarguraCliente(w), 15000);
    EXPECT_EQ(AlturaCliente(w), 10500);
    {
      SCOPED_TRACE("resize");
      confereArrumacao(w);
    }
  }

  // Each place is left, top, width and height in twips. With a client area of 15000 by 10500, the
  // side bar's frame is {60, 390, 1590, 10050}. The card's frame starts at 60 + 1590 + 60 = 1710
  // and is 13230 wide, the grid inside it is 12990 by 9360, and the card itself starts at 120 +
  // (12990 - 6000) / 2 = 3615.
  static void confereArrumacao(JanelaEmpregados *w) {
    using namespace ArrumacaoJanela;
    const int W = LarguraCliente(w), H = AlturaCliente(w);
    EXPECT_EQ(lugar(w->frBTBar), (QVector<int>{60, 390, 1500 + 90, H - 60 - 390}));
    EXPECT_EQ(lugar(w->BTBar), (QVector<int>{45, 135, 1500, H - 60 - 390 - 180}));
    EXPECT_EQ(lugar(w->FrDados), (QVector<int>{1710, 390, W - 60 - 1710, H - 60 - 390}));
    EXPECT_EQ(lugar(w->FrGrid), lugar(w->FrDados));
    const QVector<int> g = lugar(w->FrGrid);
    EXPECT_EQ(lugar(w->Titulo0), (QVector<int>{120, 240, g[2] - 240, 300}));
    EXPECT_EQ(lugar(w->GridDados), (QVector<int>{120, 240 + 300 + 30, g[2] - 240, g[3] - 570 - 120}));
    // One pixel of tolerance is needed because the target may fall between pixels: 13230 - 800 =
    // 12430 twips is not a multiple of 15.
    EXPECT_NEAR(*Esquerda(w->ImgLista), g[2] - 800, ArrumacaoJanela::TwipsPorPixel);
    // The card is centred under its title.
    EXPECT_EQ(*Esquerda(w->FrFicha), 120 + ((g[2] - 240) - 6000) / 2);
  }

  // The side bar: the window's groups, its listing and its chart.
  static void confereBarraLateral(JanelaEmpregados *w) {
    QStringList grupos;
    for (const ButtonBarGroup &g : w->BTBar->groups())
      grupos << g.key;
    EXPECT_EQ(grupos, (QStringList{"FICHA", "LISTA", "CFGMAPA", "VERGRAF"}));
    ASSERT_NE(w->BTBar->group(QStringLiteral("CFGMAPA")), nullptr);
    // Fatal, because the next lines read items[0], which does not exist in an empty group.
    ASSERT_EQ(w->BTBar->group(QStringLiteral("CFGMAPA"))->items.size(), 1);
    EXPECT_EQ(w->BTBar->group(QStringLiteral("CFGMAPA"))->items[0].caption, QStringLiteral("Mapa de férias"));
    EXPECT_EQ(w->BTBar->group(QStringLiteral("CFGMAPA"))->items[0].tag, 31);
    ASSERT_NE(w->BTBar->group(QStringLiteral("VERGRAF")), nullptr);
    EXPECT_EQ(w->BTBar->group(QStringLiteral("VERGRAF"))->items[0].caption, QStringLiteral("Vencimentos por secção"));
  }

  // The list: the card first, "Lista" shows every row.
  void mostraListaCompleta(JanelaEmpregados *w) {
    EXPECT_FALSE(w->FrGrid->isVisible());
    EXPECT_TRUE(w->FrDados->isVisible());
    // The only view the user has is the shared one.
    EXPECT_EQ(items(w->Vistas), QStringList{"Todos os empregados"});
    // The window chose this view by itself on opening, without a pick in the combo, since it is
    // the only one on offer.
    EXPECT_EQ(w->vista.IdLayout(), idPartilhada);
    auto *lista = w->BTBar->findChild<QAbstractButton *>(ButtonBar::groupButtonName(QStringLiteral("LISTA")));
    ASSERT_NE(lista, nullptr);
    QTest::mouseClick(lista, Qt::LeftButton);
    EXPECT_TRUE(w->FrGrid->isVisible());
    EXPECT_FALSE(w->FrDados->isVisible());
    // The shared view has no filter and the query orders by Num, so the whole staff must come back
    // in its own order.
    EXPECT_EQ(w->numeros(), todosNums);
    EXPECT_EQ(w->GridDados->column(QStringLiteral("Nome")).caption, QStringLiteral("Nome completo"));
    EXPECT_EQ(w->GridDados->text(0, QStringLiteral("Nome")), QStringLiteral("Empregado 01"));
  }

  // Filter: section "Loja" and salary over 1000.
  void filtraLojaAcimaDeMil(JanelaEmpregados *w, ScriptedDialogs &dialogos) {
    {
      // The dialog lives in its own block so that it is gone before filtroAplicado refills the
      // grid it was working on.
      frm2004Filtrar f;
      abre(f, w->GridDados);
      pick(&f, "cbfield_0", "Secção");
      pick(&f, "Operador_0", "Iqual a ");
      escreve(&f, "txtValor_0", QStringLiteral("Loja"));
      click(&f, "Check1_1");
      pick(&f, "cbfield_1", "Vencimento");
      pick(&f, "Operador_1", "Maior do que ");
      // A salary in words is refused with a message, and the dialog stays for the correction.
      escreve(&f, "txtValor_1", QStringLiteral("mil"));
      // The answer is queued before the click, because the message appears while the click is
      // still being handled.
      dialogos.acknowledge(QStringLiteral("não é válido"));
      click(&f, "botao_0");
      ASSERT_EQ(dialogos.messages().size(), 1);
      EXPECT_TRUE(dialogos.messages()[0].text.contains(QStringLiteral("Vencimento")));
      EXPECT_FALSE(f.ok);
      EXPECT_TRUE(f.isVisible());
      escreve(&f, "txtValor_1", QStringLiteral("1000"));
      click(&f, "botao_0");
      ASSERT_TRUE(f.ok);
    }
    w->filtroAplicado();
    const QList<int> daLoja =
        esperados(todos, [](const Empregado &x) { return x.seccao == "Loja" && x.centimos > 100000; });
    // Guards against a filter that passes because both lists are nearly empty. With this staff 14
    // employees qualify, starting with 8, 11 and 14. The closest salaries around the limit are
    // 995.45 for number 55, left out, and 1002.89 for number 31.
    ASSERT_GE(daLoja.size(), 3);
    EXPECT_EQ(w->numeros(), daLoja);
  }

  // The user widens it: every section but the office, same salary.
  void alargaFiltroForaDoEscritorio(JanelaEmpregados *w) {
    {
      frm2004Filtrar f;
      abre(f, w->GridDados);
      // A new dialog that already shows "Loja" proves that the filter is read back from the grid.
      // Only the first condition is then changed, so the salary condition must survive untouched.
      EXPECT_EQ(child<QLineEdit>(&f, "txtValor_0")->text(), "Loja");
      pick(&f, "Operador_0", "Diferente de ");
      escreve(&f, "txtValor_0", QStringLiteral("Escritório"));
      click(&f, "botao_0");
      ASSERT_TRUE(f.ok);
    }
    w->filtroAplicado();
    // Kept in the fixture because nearly every later step compares with it. It holds 28 employees,
    // 14 in "Armazém" and 14 in "Loja", in ascending order of number.
    filtrados = esperados(todos, [](const Empregado &x) { return x.seccao != "Escritório" && x.centimos > 100000; });
    EXPECT_EQ(w->numeros(), filtrados);
  }

  // Search: the first and the next name with "5".
  void procuraNomesComCinco(JanelaEmpregados *w) {
    // Holds row positions, not employee numbers. The filtered list runs 8, 9, 11, 12, 14, 15 and
    // so on, so the first match is row 5 (employee 15) and the second is row 14 (employee 35).
    // Employee 5 earns too little to be listed.
    QList<int> comCinco;
    for (int i = 0; i < filtrados.size(); ++i)
      if (QString::number(filtrados[i]).contains(QLatin1Char('5')))
        comCinco << i;
    ASSERT_GE(comCinco.size(), 2);
    // The search goes on from the current row, so a known start is needed for the first match to
    // be predictable. The second click must move past the match already found.
    w->GridDados->setCurrentRow(0);
    frm2004Procurar p;
    abre(p, w->GridDados);
    pick(&p, "cbfield", "Nome completo");
    pick(&p, "Operador", "Contem ");
    escreve(&p, "txtValor", QStringLiteral("5"));
    click(&p, "botao_0");
    EXPECT_EQ(w->GridDados->currentRow(), comCinco[0]);
    click(&p, "botao_0");
    EXPECT_EQ(w->GridDados->currentRow(), comCinco[1]);
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
  }

  // Group by section, sort by salary descending.
  static void agrupaPorSeccaoEOrdenaPorVencimento(JanelaEmpregados *w) {
    {
      frm2004Agrupar a;
      abre(a, w->GridDados);
      pick(&a, "cbField_0", "Secção");
      click(&a, "botao_0");
      ASSERT_TRUE(a.ok);
      w->GridDados->expandAll();
    }
    {
      frm2004Ordenar o;
      abre(o, w->GridDados);
      pick(&o, "cbField_0", "Vencimento");
      click(&o, "OptOrd_1");
      click(&o, "botao_0");
    }
    // In each level the second value is the direction, 1 for ascending and -1 for descending. The
    // groups are checked only after the sort dialog has closed, which shows that sorting leaves
    // the grouping in place.
    EXPECT_EQ(w->GridDados->groups(), (QVector<GridLayout::Level>{{"Seccao", 1, 0}}));
    EXPECT_EQ(w->GridDados->sortKeys(), (QVector<GridLayout::Level>{{"Salario", -1, 0}}));
  }

  // Expected groups: per section, its employees by salary descending and the sums.
  void confereGruposESomas(JanelaEmpregados *w) {
    // The expected figures are worked out from the staff in memory and not read from the grid, so
    // they are an independent check. They stay in porSeccao and totalGeral for the PDF checks
    // later, so this step must run once and before them.
    for (const Empregado &x : todos)
      if (filtrados.contains(x.num)) {
        porSeccao[x.seccao].append(x);
        totalGeral += x.centimos;
      }
    ASSERT_EQ(porSeccao.size(), 2u);
    const int cSal = w->GridDados->columnIndex(QStringLiteral("Salario"));
    const int cNome = w->GridDados->columnIndex(QStringLiteral("Nome"));
    // Gathers the text of every cell in the group's row, so the check does not depend on which
    // column shows the caption.
    auto legendaDoGrupo = [&](const QModelIndex &g) {
      QStringList t;
      for (int c = 0; c < w->GridDados->columnCount(); ++c)
        t << g.siblingAtColumn(c).data().toString();
      return t;
    };
    GridGroupModel *gm = w->GridDados->groupModel();
    ASSERT_EQ(gm->rowCount(), 2);
    int g = 0;
    // The map runs through its keys in ascending order, "Armazém" and then "Loja", the same order
    // as the ascending groups, so g can simply count up. The binding is a reference, so the sort
    // below stays in the map and conferePaginasPorSeccao can rely on it.
    for (auto &[seccao, lista] : porSeccao) {
      SCOPED_TRACE(seccao.toStdString());
      std::stable_sort(lista.begin(), lista.end(),
                       [](const Empregado &a, const Empregado &b) { return a.centimos > b.centimos; });
      const QModelIndex grupo = gm->index(g++, 0);
      EXPECT_TRUE(legendaDoGrupo(grupo).contains(QStringLiteral("Secção: ") + seccao));
      qint64 soma = 0;
      for (const Empregado &x : lista)
        soma += x.centimos;
      // The raw value counts hundredths of a cent, hence the factor 100. "Loja" adds up to 1804955
      // cents, which is 18049.55 in money and 180495500 raw.
      EXPECT_EQ(gm->index(grupo.row(), cSal).data(GridDataModel::TypedValueRole).value<Money>(),
                Money::fromRaw(soma * 100));
      EXPECT_EQ(gm->index(grupo.row(), cNome).data().toString(), QString::number(lista.size()));
      ASSERT_EQ(gm->rowCount(grupo), lista.size());
      for (int i = 0; i < lista.size(); ++i)
        EXPECT_EQ(gm->index(i, cNome, grupo).data().toString(), lista[i].nome) << i;
    }
    // The invalid index stands for the root, so this is the total over all groups: 1857021 +
    // 1804955 = 3661976 cents.
    EXPECT_EQ(gm->aggregatesOf(QModelIndex()).at(cSal).value<Money>(), Money::fromRaw(totalGeral * 100));
  }

  // Configure: hide the category, print landscape with a title, a page per
  // section, section subtotals and grand totals.
  static void configuraColunasEImpressao(JanelaEmpregados *w) {
    {
      frm2004VerColunas v;
      abre(v, w->GridDados);
      auto *tabela = child<QTableWidget>(&v, "GridEX1");
      ASSERT_NE(tabela, nullptr);
      // The row is looked up by its caption, so the step does not depend on the order in which the
      // dialog lists the columns.
      int linha = -1;
      for (int r = 0; r < tabela->rowCount(); ++r)
        if (tabela->item(r, frm2004VerColunas::fColuna)->text() == QStringLiteral("Categoria Profissional"))
          linha = r;
      ASSERT_GE(linha, 0);
      tabela->item(linha, frm2004VerColunas::fVer)->setCheckState(Qt::Unchecked);
      // The choices from here on decide what the PDF checks find: a landscape sheet, a page for
      // each section, a subtotal under each one, and the grand total at the end.
      click(&v, "optOri_1");
      marca(&v, "chkGrp_0", true);
      marca(&v, "chkRoda_1", true);
      marca(&v, "chkTotais", true);
      escreve(&v, "Titulo_0", QStringLiteral("Mapa de Vencimentos"));
      click(&v, "cmdAplicar");
      EXPECT_FALSE(v.isVisible());
    }
    EXPECT_FALSE(w->GridDados->column(QStringLiteral("Categoria")).visible);
    EXPECT_TRUE(w->GridDados->column(QStringLiteral("Nome")).visible);
    EXPECT_EQ(w->GridDados->printSettings().header1, QStringLiteral("Mapa de Vencimentos"));
  }

  // Save the view as the user's main view.
  void guardaVistaPrincipal(JanelaEmpregados *w) {
    {
      frm2004Layout d;
      d.setmyIdForm(JanelaEmpregados::NumeroJanela);
      d.myGrelha = w->GridDados;
      d.myObj = w->Vistas;
      d.show();
      QApplication::setActiveWindow(&d);
      escreve(&d, "txtVista", QStringLiteral("Sem escritório"));
      marca(&d, "chkDefault", true);
      click(&d, "botao_2");
      EXPECT_FALSE(d.isVisible());
      // The dialog leaves the saved view selected in the combo it was given, and that is where its
      // new id comes from. The row is then read straight from the table, so the check does not
      // rest on the combo alone.
      idMinha = w->Vistas->currentData().toInt();
    }
    EXPECT_EQ(w->Vistas->currentText(), QStringLiteral("Sem escritório"));
    QSqlQuery q = conn->query(QStringLiteral("SELECT IdForm, UsoLayout, CodUsr, PrivLayout FROM Layout WHERE "
                                             "IdLayout = ?"),
                              {idMinha});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 601);
    EXPECT_EQ(q.value(1).toInt(), 0);
    // Trimmed because the column may give the code back padded with spaces. The 1 expected in
    // PrivLayout is what ticking chkDefault must have stored.
    EXPECT_EQ(q.value(2).toString().trimmed(), QStringLiteral("ANA"));
    EXPECT_EQ(q.value(3).toInt(), 1);
  }

  // Reopened: the main view comes back with its filter and its layout.
  void confereVistaPrincipalReaberta(JanelaEmpregados *w) {
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    QTest::mouseClick(w->BTBar->findChild<QAbstractButton *>(ButtonBar::groupButtonName(QStringLiteral("LISTA"))),
                      Qt::LeftButton);
    // The user's main view comes first.
    EXPECT_EQ(items(w->Vistas), (QStringList{"Sem escritório", "Todos os empregados"}));
    EXPECT_EQ(w->Vistas->currentText(), QStringLiteral("Sem escritório"));
    EXPECT_EQ(w->vista.IdLayout(), idMinha);
    EXPECT_EQ(w->numeros().size(), filtrados.size());
    {
      // The view sorts by salary within its sections, while filtrados is in order of number, so a
      // sorted copy is compared. Only the set of employees is checked here.
      QList<int> n = w->numeros();
      std::sort(n.begin(), n.end());
      EXPECT_EQ(n, filtrados);
    }
    EXPECT_FALSE(w->GridDados->column(QStringLiteral("Categoria")).visible);
    EXPECT_EQ(w->GridDados->groups(), (QVector<GridLayout::Level>{{"Seccao", 1, 0}}));
    EXPECT_EQ(w->GridDados->sortKeys(), (QVector<GridLayout::Level>{{"Salario", -1, 0}}));
    EXPECT_EQ(w->GridDados->groupModel()->rowCount(), 2);
    EXPECT_EQ(w->GridDados->printSettings().header1, QStringLiteral("Mapa de Vencimentos"));
  }

  // The shared view shows everyone with its own captions.
  void mostraVistaPartilhada(JanelaEmpregados *w) {
    const int iPartilhada = w->Vistas->findData(idPartilhada);
    ASSERT_GE(iPartilhada, 0);
    w->Vistas->setCurrentIndex(iPartilhada);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user. The
    // signal is sent by hand so that the window's handler loads the view and refills the grid.
    emit w->Vistas->activated(iPartilhada);
    EXPECT_EQ(w->numeros(), todosNums);
    EXPECT_TRUE(w->GridDados->column(QStringLiteral("Categoria")).visible);
    EXPECT_TRUE(w->GridDados->groups().isEmpty());
    EXPECT_EQ(w->GridDados->column(QStringLiteral("Nome")).caption, QStringLiteral("Nome completo"));
  }

  // Pick an employee: names beginning "Empregado 1", the fourth chosen.
  void escolheEmpregado(JanelaEmpregados *w) {
    frm20Seltem s;
    s.EcranNome = QStringLiteral("Seleccionar empregado");
    s.SaidaColuna = QStringLiteral("Num");
    s.OrdemColuna = QStringLiteral("Nome");
    // The two lists are matched by position, the columns to search with the labels shown for them.
    // In ListaColunas each entry gives the column, its caption and its width.
    s.PesquisaColuna = QStringLiteral("Nome|Seccao");
    s.PesquisaDesign = QStringLiteral("Nome|Secção");
    s.ListaColunas = QStringLiteral("<Num|Número|800><Nome|Nome|3000><Seccao|Secção|1500>");
    s.SQLLista = QStringLiteral("SELECT Num, Nome, Seccao FROM Empregados ");
    s.AdoCn = conn.get();
    s.show();
    QApplication::processEvents();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Seleccionar empregado"));
    s.grelha()->fetchAll();
    EXPECT_EQ(s.grelha()->rowCount(), 60);
    auto *nome = child<QLineEdit>(&s, "EditNome");
    ASSERT_NE(nome, nullptr);
    nome->setFocus();
    nome->selectAll();
    // The asterisk stands for any ending. Because the numbers have two digits, "Empregado 01" does
    // not match, and exactly the ten names from 10 to 19 remain.
    typeText(nome, QStringLiteral("Empregado 1*"));
    QTest::keyClick(nome, Qt::Key_F5);
    s.grelha()->fetchAll();
    QStringList nomes;
    for (int i = 0; i < s.grelha()->rowCount(); ++i)
      nomes << s.grelha()->text(i, QStringLiteral("Nome"));
    QStringList esperadosNomes;
    for (int i = 10; i <= 19; ++i)
      esperadosNomes << QStringLiteral("Empregado %1").arg(i);
    EXPECT_EQ(nomes, esperadosNomes);
    // Rows count from 0, so row 3 of the names 10 to 19 is "Empregado 13".
    s.grelha()->setCurrentRow(3);
    click(&s, "Botao_0");
    EXPECT_TRUE(s.bSelelecionou);
    EXPECT_EQ(s.SaidaValor, QStringLiteral("13"));
    EXPECT_FALSE(s.isVisible());
    // The window goes to the employee picked.
    const int linha = w->numeros().indexOf(s.SaidaValor.toInt());
    // This works only while the shared view is active: employee 13 is in "Escritório", which the
    // user's own view filters out, and the search would give -1.
    ASSERT_GE(linha, 0);
    ASSERT_TRUE(w->GridDados->setCurrentRow(linha));
    EXPECT_EQ(w->GridDados->text(w->GridDados->currentRow(), QStringLiteral("Nome")), QStringLiteral("Empregado 13"));
  }

  // Back to the user's own view for printing.
  void voltaAVistaPropria(JanelaEmpregados *w) {
    const int iMinha = w->Vistas->findData(idMinha);
    ASSERT_GE(iMinha, 0);
    w->Vistas->setCurrentIndex(iMinha);
    emit w->Vistas->activated(iMinha);
    ASSERT_EQ(w->numeros().size(), filtrados.size());
  }

  // Print: page setup, A4 landscape.
  void configuraPagina() {
    // A callback stands in for the system's printer dialog, which a test cannot operate. It sets
    // the page and returns true as if the user had accepted, and it stays in place until TearDown
    // clears it.
    frm2004ConfImp::setDialogoImpressora([](const QString &, QPageLayout &p, QWidget *) {
      p.setPageSize(QPageSize(QPageSize::A4));
      p.setOrientation(QPageLayout::Landscape);
      return true;
    });
    {
      frm2004ConfImp d;
      d.show();
      QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btSetup")), Qt::LeftButton);
      QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btDefault")), Qt::LeftButton);
      QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
      EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ctx->impressao.Orientacao, QPageLayout::Landscape);
  }

  // The preview of the grid, its document kept and written to a PDF.
  static void preVisualizaEExporta(JanelaEmpregados *w, const QString &pdf, ReportDocument &doc) {
    frm2004ArPreview *pre =
        ImpressaoGrelha::PreVisualiza(*w->GridDados, w->sqlGrelha(), nullptr, w->vista.SQLFiltroParametros());
    ASSERT_NE(pre, nullptr);
    // Loading may already be over when the preview is returned. Waiting without this check would
    // then miss a signal sent earlier and run into the 60 second limit.
    if (!pre->arv()->isLoaded()) {
      QSignalSpy fim(pre->arv(), &ReportPreviewWidget::loadFinished);
      ASSERT_TRUE(fim.wait(60000));
    }
    // Copied before the preview is closed, because confereTotalGeral still reads it afterwards.
    doc = pre->arv()->document();
    EXPECT_EQ(doc.page.orientation, QPageLayout::Landscape);
    QString erro;
    ASSERT_TRUE(pre->arv()->exportTo(QStringLiteral("PDF"), pdf, &erro)) << erro.toStdString();
    pre->close();
    QApplication::processEvents();
  }

  // pdfinfo: one page per section, landscape A4.
  static void confereFormatoDoPdf(const QString &pdf) {
    const QString info = pdfinfo(pdf);
    // The word boundary keeps a count such as 20 from passing as 2.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << info.toStdString();
    const QRegularExpression tamanho(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const auto m = tamanho.match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
    // The long side of A4 is 297 mm, and 297 / 25.4 * 72 gives 841.89 points. Together with the
    // width being greater than the height, this confirms A4 on its side.
    EXPECT_NEAR(m.captured(1).toDouble(), 841.89, 1.0);
  }

  // Each section's page: its titles, its employees by salary descending and its subtotal.
  void conferePaginasPorSeccao(const QStringList &paginas) {
    int p = 0;
    // Depends on confereGruposESomas having filled the map and sorted each list. Page 1 must be
    // "Armazém" and page 2 "Loja", the map's own order.
    for (auto &[seccao, lista] : porSeccao) {
      SCOPED_TRACE(seccao.toStdString());
      const QString pagina = linhaDe(paginas.at(p));
      EXPECT_TRUE(pagina.contains(QRegularExpression(QStringLiteral("Pág\\.\\s+%1\\s+de\\s+2").arg(p + 1))))
          << pagina.toStdString();
      ++p;
      for (const char *t :
           {"Casa Exemplo, Lda", "Mapa de Vencimentos", "Número", "Nome completo", "Secção", "Vencimento"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(t))) << t;
      EXPECT_FALSE(pagina.contains(QStringLiteral("Categoria Profissional")));
      EXPECT_FALSE(pagina.contains(QStringLiteral("Técnico")));
      EXPECT_TRUE(pagina.contains(QStringLiteral("Secção: ") + seccao));
      // Its employees, by salary descending, then the section's subtotal.
      qint64 soma = 0;
      // Starting at -1 lets one comparison check two things: a name that is missing gives -1 and
      // fails, and so does a name that comes before the one printed above it. The two-digit
      // numbers keep one name from being found inside another.
      qsizetype antes = -1;
      for (const Empregado &x : lista) {
        const qsizetype i = pagina.indexOf(x.nome);
        EXPECT_GT(i, antes) << x.nome.toStdString();
        antes = i;
        EXPECT_TRUE(pagina.contains(vencimentoImpresso(x.centimos))) << x.nome.toStdString();
        soma += x.centimos;
      }
      EXPECT_TRUE(pagina.contains(vencimentoImpresso(soma))) << vencimentoImpresso(soma).toStdString() << "\n"
                                                             << pagina.toStdString();
      // None of the employees the filter left out may appear on the page, which shows that the
      // print used the view's filter and not the whole table.
      for (const Empregado &x : todos) {
        if (!filtrados.contains(x.num)) {
          EXPECT_FALSE(pagina.contains(x.nome)) << x.nome.toStdString();
        }
      }
    }
  }

  // The grand total, exact to the cent, on the last page.
  void confereTotalGeral(const QStringList &paginas, const ReportDocument &doc) {
    EXPECT_TRUE(linhaDe(paginas.last()).contains(vencimentoImpresso(totalGeral)))
        << vencimentoImpresso(totalGeral).toStdString() << "\n"
        << paginas.last().toStdString();
    // The text search above would also pass if the total were printed twice. Collecting the
    // control's texts from all pages proves that it appears exactly once, as 36619.76 in the
    // column's format.
    QStringList totais;
    for (const ReportPage &pg : doc.pages)
      for (const ReportPrimitive *x : pg.ofControl(QStringLiteral("Tot_Salario")))
        totais << linhaDe(x->text);
    EXPECT_EQ(totais, QStringList{vencimentoImpresso(totalGeral)});
  }

  // Made in SetUp and released by hand in TearDown, so it does not outlast the database connection
  // the base class takes down.
  std::unique_ptr<gridprint::Contexto> ctx;
  bool graficosAntes = false;
  int idPartilhada = 0;
  // What flows from one step of the test to the next.
  QVector<Empregado> todos;
  QList<int> todosNums, filtrados;
  std::map<QString, QVector<Empregado>> porSeccao;
  qint64 totalGeral = 0;
  int idMinha = 0;
};

// One long flow and not separate tests, because each step works on the state the one before it
// left in the window, the tables and the fixture. An ASSERT inside a step only leaves that step,
// so the ASSERT_NO_FATAL_FAILURE around the calls is what stops the test before a later step
// builds on a failed one.
TEST_P(RecordWindowEndToEnd, OpenFilterSearchGroupConfigureSaveReopenPickAndPrint) {
  todos = empregados();
  for (const Empregado &x : todos)
    todosNums << x.num;

  // Every message of the flow is answered here; one not expected fails the test.
  ScriptedDialogs dialogos;
  // An optional lets the window be destroyed and built again midway in the same test. It is
  // declared after the scripted dialogs, so they are still there while the window closes.
  std::optional<JanelaEmpregados> janela;
  janela.emplace(*conn);
  JanelaEmpregados *w = &*janela;

  abreEArruma(w);
  ASSERT_NO_FATAL_FAILURE(confereBarraLateral(w));
  ASSERT_NO_FATAL_FAILURE(mostraListaCompleta(w));
  ASSERT_NO_FATAL_FAILURE(filtraLojaAcimaDeMil(w, dialogos));
  ASSERT_NO_FATAL_FAILURE(alargaFiltroForaDoEscritorio(w));
  ASSERT_NO_FATAL_FAILURE(procuraNomesComCinco(w));
  ASSERT_NO_FATAL_FAILURE(agrupaPorSeccaoEOrdenaPorVencimento(w));
  ASSERT_NO_FATAL_FAILURE(confereGruposESomas(w));
  ASSERT_NO_FATAL_FAILURE(configuraColunasEImpressao(w));
  ASSERT_NO_FATAL_FAILURE(guardaVistaPrincipal(w));

  // Reopen: a new window over the same tables.
  janela.reset();
  // The first window is already gone, so whatever the new one shows of the saved view must have
  // come from the database.
  janela.emplace(*conn);
  w = &*janela;
  confereVistaPrincipalReaberta(w);
  // The shared view, and back again to the user's own.
  ASSERT_NO_FATAL_FAILURE(mostraVistaPartilhada(w));
  ASSERT_NO_FATAL_FAILURE(escolheEmpregado(w));
  ASSERT_NO_FATAL_FAILURE(voltaAVistaPropria(w));

  configuraPagina();
  ReportDocument doc;
  // The folder and the PDF in it are removed when the test ends, so every read of the file has to
  // happen before then.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("empregados.pdf"));
  ASSERT_NO_FATAL_FAILURE(preVisualizaEExporta(w, pdf, doc));
  ASSERT_NO_FATAL_FAILURE(confereFormatoDoPdf(pdf));
  const QStringList paginas = gridprint::paginasPdf(pdf);
  // Fatal, since conferePaginasPorSeccao takes one page for each of the two sections by position.
  ASSERT_EQ(paginas.size(), 2);
  ASSERT_EQ(doc.pageCount(), 2);
  conferePaginasPorSeccao(paginas);
  confereTotalGeral(paginas, doc);
  EXPECT_EQ(dialogos.shown().size(), 1); // only the refused salary
  // Nothing may be left in the queue, because an answer still waiting would mean that an expected
  // message never came up.
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(RecordWindowEndToEnd);

} // namespace
