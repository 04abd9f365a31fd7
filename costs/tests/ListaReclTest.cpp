// The list of the older layout's reclassified lines, on a database that still
// holds the older tables, on both engines: the lines with a cost centre only,
// the composite texts of their parts (a missing name leaves the hyphen), the
// columns shown by default sorted by slip number, and the grid's keys off for
// the window's life when it opens on no line.
#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "costs/frmListaRecl.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeView>

namespace {

// Fixture for the list tests: it points a session at the test database and creates the older
// tables empty, so each test inserts only the rows it needs and an untouched fixture is the case
// of no lines.
class ListaRecl : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // A fatal failure or a skip in the base SetUp returns from that function only, so the
    // connection is checked again here before it is dereferenced below.
    if (!conn)
      return;
    sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
    Sessao::definir(&sessao);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    // No foreign keys are declared, which lets the tests store a line with centre 0 or with an
    // employee who has no row.
    for (const char *sql :
         {"CREATE TABLE Reclassificado (IdRecl INTEGER PRIMARY KEY, NumFuncRecl INTEGER, NumReciboRecl INTEGER, "
          "DataReciboRecl DATE, MesRecibo INTEGER, CategoriaFunc VARCHAR(10), CodRemRecl VARCHAR(10), IdCCusto "
          "INTEGER, PercentagemRecl NUMERIC(19,4), NHorasRecl NUMERIC(19,4), VUniRecl NUMERIC(19,4), VTotalRecl "
          "NUMERIC(19,4), ValorSSEmp NUMERIC(19,4), TxSSEmp NUMERIC(19,4))",
          "CREATE TABLE CCusto (IdCCusto INTEGER PRIMARY KEY, CodCCusto VARCHAR(10), IdLocal INTEGER)",
          "CREATE TABLE Local (IdLocal INTEGER PRIMARY KEY, CodLocal VARCHAR(10))",
          "CREATE TABLE FUNCIONARIOS (CODFUNC INTEGER PRIMARY KEY, NOMEFUNC VARCHAR(60))",
          "CREATE TABLE CM6 (CM VARCHAR(10) PRIMARY KEY, CMDesc VARCHAR(60))"})
      ASSERT_TRUE(conn->exec(QString::fromLatin1(sql))) << conn->lastError().toStdString();
  }
  void TearDown() override {
    // The session is registered by address and is a member of this fixture, so it is withdrawn
    // before the member is destroyed.
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  // ASSERT_TRUE leaves this helper only: a refused statement marks the test as failed, but the
  // test body runs on.
  void exec(const char *sql) { ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << conn->lastError().toStdString(); }

  Sessao sessao;
};

TEST_P(ListaRecl, ListsTheLinesWithACostCentreAndJoinsTheirParts) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CCusto VALUES (7, 'C07', 2)");
  exec("INSERT INTO Local VALUES (2, 'L2')");
  exec("INSERT INTO FUNCIONARIOS VALUES (15, 'Ana Sousa')");
  exec("INSERT INTO CM6 VALUES ('VB', 'Vencimento')");
  // The figures agree with each other: 80 hours at 6.25 make the total of 500. The 0 before 23.75
  // is the ValorSSEmp expected to show blank.
  exec("INSERT INTO Reclassificado VALUES (1, 15, 12, '2003-03-31', 3, 'A', 'VB', 7, 50, 80, 6.25, 500, 0, 23.75)");
  exec("INSERT INTO Reclassificado VALUES (2, 99, 10, '2003-03-31', 3, 'B', 'VB', 7, 0, 0, 0, 0, 0, 0)");
  // Centre 0 here and NULL on the next line must both drop out. Their slips, 11 and 9, would sort
  // between and before the expected rows, so either one let in would change the count and shift
  // the row indexes used below.
  exec("INSERT INTO Reclassificado VALUES (3, 15, 11, '2003-03-31', 3, 'A', 'VB', 0, 0, 0, 0, 0, 0, 0)");
  exec("INSERT INTO Reclassificado VALUES (4, 15, 9, '2003-03-31', 3, 'A', 'VB', NULL, 0, 0, 0, 0, 0, 0)");
  frmListaRecl w;
  w.show();
  LayoutGrid *g = w.GridDados;
  g->fetchAll();
  ASSERT_EQ(g->rowCount(), 2);
  // Sorted by slip number: 10, then 12.
  EXPECT_EQ(g->value(0, QStringLiteral("NumReciboRecl")).toInt(), 10);
  EXPECT_EQ(g->text(0, QStringLiteral("RECFUNC")), QStringLiteral("10-99-"));
  EXPECT_TRUE(g->text(0, QStringLiteral("NomeFunc")).isEmpty());
  EXPECT_EQ(g->text(1, QStringLiteral("NREC")), QStringLiteral("12-15"));
  EXPECT_EQ(g->text(1, QStringLiteral("RECFUNC")), QStringLiteral("12-15-Ana Sousa"));
  EXPECT_EQ(g->text(1, QStringLiteral("CCCat")), QStringLiteral("C07-A"));
  EXPECT_EQ(g->text(1, QStringLiteral("REMUN")), QStringLiteral("VB-Vencimento"));
  EXPECT_EQ(g->text(1, QStringLiteral("CodLocal")), QStringLiteral("L2"));
  EXPECT_EQ(g->text(1, QStringLiteral("DataReciboRecl")), QStringLiteral("31-03-2003"));
  EXPECT_EQ(g->text(1, QStringLiteral("VTotalRecl")), QStringLiteral("500,00"));
  // Zero shows blank.
  EXPECT_EQ(g->text(1, QStringLiteral("ValorSSEmp")).trimmed().toStdString(), "");
  EXPECT_EQ(g->text(0, QStringLiteral("VUniRecl")).trimmed().toStdString(), "");
  // The columns shown by default.
  QStringList mostradas;
  // The comparison covers order as well as membership. The composite columns read above, such as
  // RECFUNC and CCCat, can be read by key although they are not among the visible ones.
  for (const GridColumn &c : g->dataModel()->columns())
    if (c.visible)
      mostradas << c.key;
  EXPECT_EQ(mostradas, (QStringList{"NumReciboRecl", "DataReciboRecl", "NumFuncRecl", "NomeFunc", "CodRemRecl",
                                    "CmDesc", "CodCCusto", "CategoriaFunc", "NHorasRecl", "VUniRecl", "VTotalRecl",
                                    "ValorSSEmp", "TxSSEmp"}));
  EXPECT_TRUE(w.Tecla(QStringLiteral("PREVIEW"))->isEnabled());
  // PREVIEW twice: the window's one preview of its grid, titled as the list.
  const auto previas = [] {
    // Pending events are handled first so that the windows are counted in their settled state; a
    // preview that exists but is hidden is not counted.
    QApplication::processEvents();
    QList<QWidget *> l;
    for (QWidget *t : QApplication::topLevelWidgets())
      if (t->objectName() == QLatin1String("frm2004Preview") && t->isVisible())
        l << t;
    return l;
  };
  w.Tecla(QStringLiteral("PREVIEW"))->trigger();
  w.Tecla(QStringLiteral("PREVIEW"))->trigger();
  const QList<QWidget *> abertas = previas();
  // Fatal, because first() on an empty list would be invalid.
  ASSERT_EQ(abertas.size(), 1);
  EXPECT_EQ(abertas.first()->windowTitle(), QStringLiteral("Pré-Visualizar Lista de Reclassificações"));
  EXPECT_EQ(abertas.first()->findChild<QLineEdit *>(QStringLiteral("TxtTitulo_0"))->text(),
            QStringLiteral("Lista de Reclassificações"));
  abertas.first()->close();
  // The keys move along the rows; Enter is swallowed.
  g->setCurrentRow(0);
  g->tableView()->setFocus();
  // With two rows, End goes from row 0 to row 1 and PageUp back to row 0, where Return must leave
  // the selection.
  QTest::keyClick(g->tableView(), Qt::Key_End);
  EXPECT_EQ(g->currentRow(), 1);
  QTest::keyClick(g->tableView(), Qt::Key_PageUp);
  EXPECT_EQ(g->currentRow(), 0);
  QTest::keyClick(g->tableView(), Qt::Key_Return);
  EXPECT_EQ(g->currentRow(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(ListaRecl, OpenedOnNoLineItsGridKeysStayOff) {
  ScriptedDialogs dialogos;
  // The window is never shown in this test, so the keys' state checked below is already set by its
  // construction.
  frmListaRecl w;
  EXPECT_EQ(w.GridDados->rowCount(), 0);
  for (const char *k : {"OPGRELHA", "PREVIEW", "IMPRIMIR", "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "LAYOUT"})
    EXPECT_FALSE(w.Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  EXPECT_FALSE(w.cbViews->isEnabled());
  // A line read later keeps them off; REFRESCAR still reads it.
  exec("INSERT INTO CCusto VALUES (7, 'C07', 2)");
  // Employee 15, code VB and place 2 have no rows here, so the count of 1 below also needs the
  // line to survive its missing parts.
  exec("INSERT INTO Reclassificado VALUES (1, 15, 12, '2003-03-31', 3, 'A', 'VB', 7, 0, 0, 0, 0, 0, 0)");
  // Triggering a disabled QAction does nothing, so the row count below would stay at 0 if this key
  // were off too.
  w.Tecla(QStringLiteral("REFRESCAR"))->trigger();
  w.GridDados->fetchAll();
  EXPECT_EQ(w.GridDados->rowCount(), 1);
  EXPECT_FALSE(w.Tecla(QStringLiteral("PREVIEW"))->isEnabled());
  EXPECT_TRUE(w.Tecla(QStringLiteral("REFRESCAR"))->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

// Placed as the main window places a child of its size: centred in an area
// that holds it, maximised in one that does not.
TEST_P(ListaRecl, OpensCentredWhereTheAreaHoldsItAndMaximisedWhereNot) {
  ScriptedDialogs dialogos;
  for (const QSize tamanho : {QSize(1400, 1000), QSize(600, 400)}) {
    SCOPED_TRACE(tamanho.width());
    QMdiArea area;
    area.resize(tamanho);
    area.show();
    // The subwindow takes the widget and the area owns the subwindow, so both go when the area
    // leaves scope at the end of each round.
    auto *w = new frmListaRecl;
    QMdiSubWindow *sub = area.addSubWindow(w);
    sub->show();
    QApplication::processEvents();
    // A second pass delivers what the first one queued, before the geometry is measured.
    QApplication::processEvents();
    // A subwindow's position is relative to the viewport, not to the area with its frame.
    const QWidget *vista = area.viewport();
    if (tamanho.width() > 1000) {
      EXPECT_FALSE(sub->isMaximized());
      // Integer division drops an odd pixel: 401 spare pixels put the window at 200.
      EXPECT_EQ(sub->x(), (vista->width() - sub->width()) / 2);
      EXPECT_EQ(sub->y(), (vista->height() - sub->height()) / 2);
    } else {
      EXPECT_TRUE(sub->isMaximized());
    }
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace

// Tests written with TEST_P run only for the parameters their suite is instantiated with, so
// without this line none of the above would run.
QV_INSTANTIATE_DB_TEST(ListaRecl);
