// The shortcut picker on both engines, driven as the user does: the tree of
// the shortcuts, one confirmed, its target's records filtered and selected.
#include "core/ClsPlicTabelas.h"
#include "documents/frmSelAtalho.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Two databases are in play: conn holds the shortcuts, and a second one, named in master, holds
// the records they lead to. A shortcut finds its target by the database name stored in its row, so
// the two are tied by that text alone.
class SelAtalho : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    master = testdb::uniqueName(QStringLiteral("mst"));
    auto m = DbConnection::open(testdb::connectionString(engine(), master), {}, &erro, true);
    ASSERT_TRUE(m) << erro.toStdString();
    TableDef p;
    p.name = QStringLiteral("Pessoa");
    p.identity(QStringLiteral("IdFuncionario"))
        .col(QStringLiteral("IdEmp"), ColumnType::Integer)
        .col(QStringLiteral("IdPessoa"), ColumnType::Integer)
        .col(QStringLiteral("NumPessoa"), ColumnType::Text, 20)
        .col(QStringLiteral("NomePessoa"), ColumnType::Text, 150);
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*m, p, &erro)) << erro.toStdString();
    // The order matters: it is not ascending by code, so a sort shows. The texts matter too: A*
    // fits A2 and A1, *LDA fits B1 and A1, so just A1 passes both filters.
    const char *pessoas[][2] = {{"B1", "EVA LDA"}, {"A2", "RUI"}, {"A1", "ANA LDA"}};
    for (const auto &x : pessoas)
      ASSERT_TRUE(
          m->exec("INSERT INTO Pessoa (IdEmp, IdPessoa, NumPessoa, NomePessoa) VALUES (1, 1, ?, ?)", {x[0], x[1]}));
    m.reset();
    // Both shortcuts carry the same application and table numbers, so the tree puts them under one
    // group. They go in against the alphabet, atalhos[0] being Funcionários and atalhos[1]
    // Contratos, so that an ordering by description can be told from one by id.
    for (const char *d : {"Funcionários", "Contratos"})
      atalhos << conn->insertReturningId("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, BDAtalho) "
                                         "VALUES (?, 3, 1, ?)",
                                         {QString::fromUtf8(d), master}, "IdAtalho")
                     .toInt();
  }
  void TearDown() override {
    DbTest::TearDown();
    testdb::dropDatabase(engine(), master);
  }
  // A clerk's click on a column's header.
  static void clicaCabecalho(QTableWidget *g, int coluna) {
    QHeaderView *h = g->horizontalHeader();
    // Qt delivers a header's mouse events through its viewport. The 5 pixels keep the click off
    // the section's border, where a drag would resize the column.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 5, 5));
  }
  static QStringList codigosGrelha(QTableWidget *g) {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
      r << g->item(i, 1)->text();
    return r;
  }
  // EXPECT is used because ASSERT needs a function returning void; a widget not found is reported
  // by name and null is still returned.
  template <class T> static T *c(QWidget &w, const char *nome) {
    T *x = w.findChild<T *>(QString::fromLatin1(nome));
    EXPECT_NE(x, nullptr) << nome;
    return x;
  }
  // Handed by address to the dialogs, so it lives in the fixture and outlasts them.
  ClsPlicTabelas tabelas;
  QString master;
  QList<qint32> atalhos;
};

TEST_P(SelAtalho, TheTreeGroupsTheShortcutsAndTheChosenOnesRecordsAreFilteredAndSelected) {
  ScriptedDialogs dialogos;
  frmSelAtalho d(nullptr, &tabelas);
  d.AdoCn = conn.get();
  d.KeyAtalho = frmSelAtalho::ChaveAtalho(atalhos[0]);
  // exec() blocks until the dialog closes, so the user's steps are queued first and run from the
  // dialog's own event loop.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(d.windowTitle(), "Selecionar Atalho");
    EXPECT_EQ(aspecto::verifica(&d, "frmSelAtalho"), QStringList());
    auto *arvore = c<QTreeWidget>(d, "ArvAtalhos");
    ASSERT_EQ(arvore->topLevelItemCount(), 1);
    QTreeWidgetItem *app = arvore->topLevelItem(0);
    EXPECT_EQ(app->text(0), "QVT(" + master + ")");
    ASSERT_EQ(app->childCount(), 1);
    // This is the group node; the shortcut with the same text sits one level below it.
    EXPECT_EQ(app->child(0)->text(0), "Funcionários");
    ASSERT_EQ(app->child(0)->childCount(), 2);
    // Ordered by description; the caller's shortcut is the one selected.
    EXPECT_EQ(app->child(0)->child(0)->text(0), "Contratos");
    EXPECT_EQ(arvore->currentItem()->text(0), "Funcionários");
    auto *ok = c<QPushButton>(d, "OKButton");
    EXPECT_TRUE(ok->isEnabled());
    // A node that is not a shortcut cannot be confirmed.
    arvore->setCurrentItem(app);
    EXPECT_FALSE(ok->isEnabled());
    arvore->setCurrentItem(app->child(0)->child(0));
    EXPECT_TRUE(ok->isEnabled());
    // The key follows the selection in the tree at once, before OK is pressed; it started as the
    // key of atalhos[0].
    EXPECT_EQ(d.KeyAtalho, frmSelAtalho::ChaveAtalho(atalhos[1]));

    // OK has two steps: from the tree it opens the grid in the same window, from the grid it
    // confirms the selected rows.
    QTest::mouseClick(ok, Qt::LeftButton);
    auto *grelha = c<QTableWidget>(d, "GridSel");
    EXPECT_TRUE(grelha->isVisible());
    EXPECT_FALSE(arvore->isVisible());
    EXPECT_EQ(grelha->rowCount(), 3);
    // The columns are titled as the target's query names them; the filters sit over code and description.
    EXPECT_EQ(grelha->horizontalHeaderItem(1)->text(), "Codigo");
    EXPECT_EQ(grelha->horizontalHeaderItem(2)->text(), "Nome do Funcionario");
    EXPECT_EQ(c<QLineEdit>(d, "EcrFiltro_1")->width(), grelha->columnWidth(2));
    // The records in the query's order; a header click sorts ascending, then descending, then ascending.
    EXPECT_EQ(codigosGrelha(grelha), (QStringList{"B1", "A2", "A1"}));
    clicaCabecalho(grelha, 1);
    EXPECT_EQ(codigosGrelha(grelha), (QStringList{"A1", "A2", "B1"}));
    clicaCabecalho(grelha, 1);
    // Descending happens to equal the query's order here, so the third click is what proves that
    // the cycle has no unsorted state: it must give A1, A2, B1 again.
    EXPECT_EQ(codigosGrelha(grelha), (QStringList{"B1", "A2", "A1"}));
    clicaCabecalho(grelha, 1);
    EXPECT_EQ(codigosGrelha(grelha), (QStringList{"A1", "A2", "B1"}));
    auto *filtro = c<QCheckBox>(d, "ChkFiltro");
    filtro->setChecked(true);
    auto *codigo = c<QLineEdit>(d, "EcrFiltro_0");
    codigo->selectAll();
    QTest::keyClicks(codigo, "A*");
    EXPECT_FALSE(filtro->isChecked()) << "editing a filter clears \"Filtro Activo\"";
    auto *descricao = c<QLineEdit>(d, "EcrFiltro_1");
    descricao->selectAll();
    QTest::keyClicks(descricao, "*LDA");
    auto *filtrar = c<QPushButton>(d, "Command1");
    EXPECT_TRUE(filtrar->isEnabled());
    QTest::mouseClick(filtrar, Qt::LeftButton);
    ASSERT_EQ(grelha->rowCount(), 1);
    EXPECT_EQ(grelha->item(0, 1)->text(), "A1");
    // Nothing selected: said, and the window stays.
    grelha->clearSelection();
    // The answer is queued before the click because the message box would otherwise block inside
    // it.
    dialogos.acknowledge("Nada foi seleccionado.");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Seleccionou);
    // Back to the tree and on again: every record, two of them selected.
    QTest::mouseClick(c<QPushButton>(d, "BackButton"), Qt::LeftButton);
    EXPECT_TRUE(arvore->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(grelha->rowCount(), 3);
    EXPECT_EQ(codigosGrelha(grelha), (QStringList{"B1", "A2", "A1"})) << "a new fill comes in the query's order";
    clicaCabecalho(grelha, 1);
    grelha->selectRow(0);
    // selectRow() would replace the first row, so the second is added through the selection model.
    // After the ascending sort row 0 is A1 and row 2 is B1.
    grelha->selectionModel()->select(grelha->model()->index(2, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  d.exec();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(d.Seleccionou);
  EXPECT_EQ(d.AtalhoID, atalhos[1]);
  // The list has a semicolon after each id: if B1, A2 and A1 got 1, 2 and 3, the text is "3;1;".
  // The codes read back below must come in the grid's row order, not in id order.
  const QStringList ids = d.Lista.split(';', Qt::SkipEmptyParts);
  ASSERT_EQ(ids.size(), 2) << d.Lista.toStdString();
  EXPECT_TRUE(d.Lista.endsWith(';'));
  QStringList codigos;
  for (const QString &id : ids)
    codigos << conn->scalar("SELECT NumPessoa FROM " + ClsPlicTabelas::Qualifica(*conn, master, "Pessoa", {}) +
                                " WHERE IdFuncionario = ?",
                            {id.toInt()})
                   .toString();
  EXPECT_EQ(codigos, (QStringList{"A1", "B1"}));

  frmSelAtalho cancelado(nullptr, &tabelas);
  cancelado.AdoCn = conn.get();
  QTimer::singleShot(0, [&] { QTest::keyClick(&cancelado, Qt::Key_Escape); });
  cancelado.exec();
  EXPECT_FALSE(cancelado.Seleccionou);
}

QV_INSTANTIATE_DB_TEST(SelAtalho);

} // namespace
