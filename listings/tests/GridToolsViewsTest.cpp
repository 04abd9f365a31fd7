// The saved-view manager over the table Layout on both engines: new, updated,
// renamed and deleted views, the system views and the fixed-name mode.
#include "GridToolsFixture.h"
#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "listings/TabelaVistas.h"
#include "listings/frm2004Layout.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace gridtools;

namespace {

class GridToolsViews : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    QString err;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &err)) << err.toStdString();
    sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
    sessao.CodUtilizador = QStringLiteral("ANA");
    Sessao::definir(&sessao);
    fillUnbound(grid);
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }

  int addRow(const QString &name, const QString &user, const QString &text, int form = 7, int priv = 0) {
    TabelaVistas t(*conn);
    return t.insere({form, 0, user, name, text, priv});
  }
  // The window's view list as the window fills it.
  void list(int form = 7) {
    views.clear();
    TabelaVistas t(*conn);
    for (const auto &v : t.lista(form, 0, sessao.CodUtilizador, QStringLiteral("VIRI")))
      views.addItem(v.DescLayout, v.IdLayout);
    views.setEnabled(views.count() > 0);
  }
  struct Row {
    int id, form, uso, priv;
    QString user, name, text;
  };
  QList<Row> rows() {
    QList<Row> out;
    QSqlQuery q = conn->query(QStringLiteral(
        "SELECT IdLayout, IdForm, UsoLayout, PrivLayout, CodUsr, DescLayout, TxtLayout FROM Layout ORDER BY IdLayout"));
    while (q.next())
      out.append(Row{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                     q.value(4).toString(), q.value(5).toString(),
                     cls2004ViewGrelha::BytesParaTexto(q.value(6).toByteArray())});
    return out;
  }
  void open(frm2004Layout &d, int form = 7) {
    d.setmyIdForm(form);
    d.myGrelha = &grid;
    d.myObj = &views;
    d.show();
    QApplication::setActiveWindow(&d);
  }
  void type(frm2004Layout &d, const QString &text) {
    auto *e = child<QLineEdit>(&d, "txtVista");
    e->setFocus();
    e->selectAll();
    typeText(e, text);
  }
  bool enabled(frm2004Layout &d, int k) {
    return child<QPushButton>(&d, QStringLiteral("botao_%1").arg(k))->isEnabled();
  }

  Sessao sessao;
  LayoutGrid grid;
  QComboBox views;
};

TEST_P(GridToolsViews, FirstViewIsCreatedWithTheGridLayoutAndSelectedByName) {
  list();
  frm2004Layout d;
  open(d);
  EXPECT_FALSE(enabled(d, 0));
  EXPECT_FALSE(enabled(d, 1));
  EXPECT_TRUE(enabled(d, 2));
  EXPECT_FALSE(child<QCheckBox>(&d, "chkDefault")->isHidden());
  EXPECT_TRUE(child<QCheckBox>(&d, "ChkVistaSYS")->isHidden());
  grid.setColumnVisible(QStringLiteral("Sec"), false);
  type(d, QStringLiteral(" Vista á ")); // kept with its blanks
  click(&d, "chkDefault");
  click(&d, "botao_2");
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(d.LocalUser.isEmpty());
  const auto r = rows();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].form, 7);
  EXPECT_EQ(r[0].uso, 0);
  EXPECT_EQ(r[0].priv, 1);
  EXPECT_EQ(r[0].user, "ANA");
  EXPECT_EQ(r[0].name, " Vista á ");
  EXPECT_EQ(r[0].text, grid.layoutString());
  // Stored as UTF-16 code units, low byte first.
  const QByteArray raw = conn->scalar(QStringLiteral("SELECT TxtLayout FROM Layout")).toByteArray();
  ASSERT_GE(raw.size(), 2);
  EXPECT_EQ(raw[0], '{');
  EXPECT_EQ(raw[1], '\0');
  EXPECT_EQ(raw.size(), grid.layoutString().size() * 2);
  EXPECT_EQ(views.count(), 1);
  EXPECT_TRUE(views.isEnabled());
  EXPECT_EQ(views.currentText(), " Vista á ");
  EXPECT_EQ(views.currentData().toInt(), r[0].id);
}

TEST_P(GridToolsViews, EmptyNameIsRefusedAndTheDialogStaysOpen) {
  list();
  ScriptedDialogs dialogs;
  dialogs.acknowledge(QStringLiteral("Designação da vista não preenchida..."));
  frm2004Layout d;
  open(d);
  type(d, QStringLiteral("   "));
  click(&d, "botao_2");
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].kind, 4);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(rows().isEmpty());
}

TEST_P(GridToolsViews, OwnViewIsUpdatedAndRenamedAndItsMainMarkShows) {
  const int sys = addRow(QStringLiteral("Sistema"), QStringLiteral("VIRI"), QStringLiteral("s"));
  const int mine = addRow(QStringLiteral("Minha"), QStringLiteral("ANA"), QStringLiteral("old"), 7, 1);
  addRow(QStringLiteral("Outro"), QStringLiteral("RUI"), QStringLiteral("r"));
  addRow(QStringLiteral("Outra janela"), QStringLiteral("ANA"), QStringLiteral("w"), 8);
  list();
  EXPECT_EQ(items(&views), (QStringList{"Sistema", "Minha"}));
  views.setCurrentIndex(1);
  frm2004Layout d;
  open(d);
  EXPECT_EQ(child<QLineEdit>(&d, "txtVista")->text(), "Minha");
  EXPECT_TRUE(child<QCheckBox>(&d, "chkDefault")->isChecked());
  type(d, QStringLiteral("Renomeada"));
  click(&d, "chkDefault"); // no longer the main view
  click(&d, "botao_0");
  const auto r = rows();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[1].id, mine);
  EXPECT_EQ(r[1].name, "Renomeada");
  EXPECT_EQ(r[1].priv, 0);
  EXPECT_EQ(r[1].text, grid.layoutString());
  EXPECT_EQ(r[0].text, "s");
  EXPECT_EQ(items(&views), (QStringList{"Sistema", "Renomeada"}));
  EXPECT_EQ(views.currentData().toInt(), mine);
  Q_UNUSED(sys);
}

TEST_P(GridToolsViews, AnOrdinaryUserCannotUpdateOrDeleteASystemViewButCanCopyIt) {
  const int sys = addRow(QStringLiteral("Sistema"), QStringLiteral("VIRI"), QStringLiteral("s"));
  addRow(QStringLiteral("Minha"), QStringLiteral("ANA"), QStringLiteral("m"));
  for (int button : {0, 1}) {
    SCOPED_TRACE(button);
    list();
    views.setCurrentIndex(0);
    ScriptedDialogs dialogs;
    dialogs.acknowledge(button == 0 ? QStringLiteral("Não Pode Actualizar! Vista do Sistema.")
                                    : QStringLiteral("Não Pode Eliminar! Vista do Sistema."));
    frm2004Layout d;
    open(d);
    click(&d, QStringLiteral("botao_%1").arg(button));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].caption, "Controlo de Vistas");
    EXPECT_EQ(dialogs.messages()[0].kind, 1);
    EXPECT_FALSE(d.isVisible());
    const auto r = rows();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].name, "Sistema");
    EXPECT_EQ(r[0].text, "s");
  }
  list();
  views.setCurrentIndex(0);
  frm2004Layout d;
  open(d);
  type(d, QStringLiteral("Cópia"));
  click(&d, "botao_2");
  const auto r = rows();
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r[2].user, "ANA");
  EXPECT_EQ(r[0].id, sys);
  EXPECT_EQ(views.currentText(), "Cópia");
}

TEST_P(GridToolsViews, DeletingSelectsTheFirstRemainingAndTheLastDisablesTheList) {
  const int a = addRow(QStringLiteral("A"), QStringLiteral("ANA"), QStringLiteral("a"));
  const int b = addRow(QStringLiteral("B"), QStringLiteral("ANA"), QStringLiteral("b"));
  list();
  views.setCurrentIndex(1);
  {
    frm2004Layout d;
    open(d);
    click(&d, "botao_1");
  }
  EXPECT_EQ(items(&views), (QStringList{"A"}));
  EXPECT_EQ(views.currentData().toInt(), a);
  {
    frm2004Layout d;
    open(d);
    click(&d, "botao_1");
  }
  EXPECT_EQ(views.count(), 0);
  EXPECT_FALSE(views.isEnabled());
  EXPECT_TRUE(rows().isEmpty());
  Q_UNUSED(b);
}

TEST_P(GridToolsViews, TheSystemUserWorksOnSystemViewsAndAFixedNameIsKept) {
  sessao.CodUtilizador = QStringLiteral("VIRI");
  addRow(QStringLiteral("Sistema"), QStringLiteral("VIRI"), QStringLiteral("s"));
  list();
  EXPECT_EQ(views.count(), 1); // listed once
  {
    frm2004Layout d;
    open(d);
    EXPECT_TRUE(child<QCheckBox>(&d, "chkDefault")->isHidden());
    type(d, QStringLiteral("Nova do sistema"));
    click(&d, "botao_2");
  }
  EXPECT_EQ(rows().last().user, "VIRI");

  // A fixed name with one view listed: only updating, under that name.
  sessao.CodUtilizador = QStringLiteral("ANA");
  conn->exec(QStringLiteral("DELETE FROM Layout"));
  const int only = addRow(QStringLiteral("Lista 1"), QStringLiteral("EMAIL"), QStringLiteral("x"), 30010);
  views.clear();
  views.addItem(QStringLiteral("Lista 1"), only);
  frm2004Layout d;
  d.LocalUser = QStringLiteral("EMAIL");
  d.bFixa = true;
  d.NomeVista = QStringLiteral("Lista 1");
  open(d, 30010);
  auto *name = child<QLineEdit>(&d, "txtVista");
  EXPECT_FALSE(name->isEnabled());
  EXPECT_EQ(name->text(), "Lista 1");
  EXPECT_FALSE(enabled(d, 2));
  EXPECT_TRUE(child<QCheckBox>(&d, "chkDefault")->isHidden());
  click(&d, "botao_0");
  const auto r = rows();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].text, grid.layoutString());
  EXPECT_EQ(r[0].user, "EMAIL");
}

TEST_P(GridToolsViews, PassingToASystemViewOverwritesWhoeverOwnsIt) {
  const int other = addRow(QStringLiteral("Do Rui"), QStringLiteral("RUI"), QStringLiteral("r"));
  views.addItem(QStringLiteral("Do Rui"), other);
  frm2004Layout d;
  d.setVistaSYS(true);
  open(d);
  EXPECT_FALSE(child<QCheckBox>(&d, "ChkVistaSYS")->isHidden());
  click(&d, "ChkVistaSYS");
  click(&d, "botao_0");
  const auto r = rows();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].user, "VIRI");
  EXPECT_EQ(r[0].text, grid.layoutString());
}

QV_INSTANTIATE_DB_TEST(GridToolsViews);

} // namespace

namespace {

class GridToolsViewsMore : public GridToolsViews {};

// A window's saved-view object reads what the manager wrote: the main view first.
TEST_P(GridToolsViewsMore, TheWindowViewObjectAppliesTheSavedMainView) {
  addRow(QStringLiteral("Sistema"), QStringLiteral("VIRI"), QStringLiteral("s"));
  list();
  grid.setColumnVisible(QStringLiteral("Nome"), false);
  grid.setGroups({{"Dep", 1, 0}});
  {
    frm2004Layout d;
    open(d);
    type(d, QStringLiteral("Principal"));
    click(&d, "chkDefault");
    click(&d, "botao_2");
  }
  LayoutGrid other;
  fillUnbound(other);
  QComboBox box;
  cls2004ViewGrelha vista;
  vista.setIdForm(7);
  vista.setLocalUser(QStringLiteral("ANA"));
  vista.setGrelha(&other);
  vista.setCombo(&box);
  vista.setAdoCn(conn.get());
  ASSERT_TRUE(vista.OpenLayoutForm());
  EXPECT_EQ(box.currentText(), "Principal");
  vista.ConfiguraGrelha();
  EXPECT_FALSE(other.column(QStringLiteral("Nome")).visible);
  EXPECT_EQ(other.groups(), grid.groups());
}

TEST_P(GridToolsViewsMore, TheOwnerNamesTheDatabaseOfTheViews) {
  QString second;
  auto conn2 = testdb::openFresh(engine(), &second);
  ASSERT_TRUE(conn2);
  QString err;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn2, tabelaLayout(), &err)) << err.toStdString();
  QObject dono;
  struct Case {
    QString base;
    bool inSecond;
  } cases[] = {{second, true}, {QStringLiteral("x; DROP TABLE Layout"), false}, {QStringLiteral("  "), false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.base.toStdString());
    dono.setProperty("BaseDados", c.base);
    views.clear();
    frm2004Layout d;
    d.Dono = &dono;
    open(d);
    type(d, QStringLiteral("Vista"));
    click(&d, "botao_2");
    EXPECT_EQ(views.count(), 1);
    const int here = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toInt();
    const int there = conn2->scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toInt();
    EXPECT_EQ(there, c.inSecond ? 1 : 0);
    EXPECT_EQ(here, c.inSecond ? 0 : 1);
    conn->exec(QStringLiteral("DELETE FROM Layout"));
    conn2->exec(QStringLiteral("DELETE FROM Layout"));
  }
  conn2.reset();
  testdb::dropDatabase(engine(), second);
}

TEST_P(GridToolsViewsMore, NoSelectionAmongSeveralAndTheMainDatabase) {
  addRow(QStringLiteral("A"), QStringLiteral("ANA"), QStringLiteral("a"));
  addRow(QStringLiteral("B"), QStringLiteral("ANA"), QStringLiteral("b"));
  list();
  views.setCurrentIndex(-1);
  {
    frm2004Layout d;
    open(d);
    EXPECT_TRUE(enabled(d, 0));
    type(d, QStringLiteral("Outra"));
    click(&d, "botao_0"); // nothing selected: closes without writing
    EXPECT_FALSE(d.isVisible());
  }
  EXPECT_EQ(rows().size(), 2);
  // The companies and years windows keep their views in the main database.
  QString main;
  auto mainConn = testdb::openFresh(engine(), &main);
  ASSERT_TRUE(mainConn);
  QString err;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*mainConn, tabelaLayout(), &err)) << err.toStdString();
  sessao.LigacaoPrincipal = testdb::connectionString(engine(), main);
  {
    frm2004Layout d;
    d.AppStatus = 1;
    open(d, 122);
    type(d, QStringLiteral("Empresas"));
    click(&d, "botao_2");
    EXPECT_EQ(d.AppStatus, 0);
  }
  EXPECT_EQ(mainConn->scalar(QStringLiteral("SELECT DescLayout FROM Layout WHERE IdForm = 122")).toString(),
            "Empresas");
  EXPECT_EQ(rows().size(), 2);
  mainConn.reset();
  testdb::dropDatabase(engine(), main);
}

QV_INSTANTIATE_DB_TEST(GridToolsViewsMore);

} // namespace
