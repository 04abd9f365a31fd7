// The list of the installation's databases and the chooser window over it.
#include "shell/BasesServidor.h"
#include "shell/frm2004SelBD.h"

#include "core/Sessao.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks the catalogue listing of BasesServidor::Lista and the window that offers it for choice,
// on both engines. This fixture creates extra databases, stray files and oddly named schemas, and
// notes each kind in a list that TearDown clears away. SelBD builds on it with a session and
// abre(), which shows the window and waits out its delayed loading. Closing the connection's
// handle stands for a server that no longer answers, and the last test works on a bare folder
// without the fixture.
class BasesServidor_ : public DbTest {
protected:
  void TearDown() override {
    for (const QString &b : extras)
      testdb::dropDatabase(engine(), b);
    for (const QString &f : ficheirosEstranhos)
      QFile::remove(f);
    // The schemas are dropped through the test's own connection, so this comes before
    // DbTest::TearDown(). conn is null when the base set-up did not get that far.
    if (conn)
      for (const QString &e : esquemasEstranhos)
        conn->exec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(e));
    DbTest::TearDown();
  }
  // The connection is only needed to create the database and ends with this function; the database
  // stays until TearDown drops it by the name kept in extras.
  QString novaBase() {
    QString nome;
    auto c = testdb::openFresh(engine(), &nome);
    extras << nome;
    return nome;
  }
  QStringList extras, ficheirosEstranhos, esquemasEstranhos;
};

// Names are looked up one by one rather than compared with a full list, so databases from
// elsewhere on the server or in the folder do not disturb the test.
TEST_P(BasesServidor_, ListsTheInstallationDatabasesInNameOrderWithoutSystemOnes) {
  const QString outra = novaBase();
  // Names that are no plain database name are listed all the same, as the
  // catalogue has them; files that are no database are not.
  const QStringList estranhos{QStringLiteral("9comeca_por_digito"), QStringLiteral("tem espaço")};
  if (engine() == DbEngine::SQLite) {
    const QDir pasta(testdb::sqliteFolder());
    // The two odd names get the .db ending and notas.txt keeps its own. The files stay empty, yet
    // the first two must be listed, so the name decides and not the content.
    for (const QString &f : estranhos + QStringList{QStringLiteral("notas.txt")}) {
      QFile ficheiro(pasta.filePath(f.endsWith(QLatin1String(".txt")) ? f : f + QStringLiteral(".db")));
      ASSERT_TRUE(ficheiro.open(QIODevice::WriteOnly));
      ficheirosEstranhos << ficheiro.fileName();
    }
  } else {
    for (const QString &e : estranhos)
      ASSERT_TRUE(conn->exec(QStringLiteral("CREATE SCHEMA \"%1\"").arg(e))) << conn->lastError().toStdString();
    esquemasEstranhos = estranhos;
  }
  QStringList nomes;
  QString erro;
  ASSERT_TRUE(BasesServidor::Lista(*conn, nomes, &erro)) << erro.toStdString();
  EXPECT_TRUE(nomes.contains(dbName));
  EXPECT_TRUE(nomes.contains(outra));
  for (const QString &e : estranhos)
    EXPECT_TRUE(nomes.contains(e)) << e.toStdString();
  for (const QString &n : nomes) {
    // These are the schemas PostgreSQL brings along itself, which must not be offered as
    // databases.
    EXPECT_FALSE(n.startsWith(QStringLiteral("pg_"))) << n.toStdString();
    EXPECT_NE(n, QStringLiteral("information_schema"));
    EXPECT_NE(n, QStringLiteral("public"));
    EXPECT_FALSE(n.startsWith(QStringLiteral("notas"))) << n.toStdString();
  }
  QStringList ordenados = nomes;
  // Upper and lower case sort together, so a plain comparison by character code would not give the
  // expected order.
  std::sort(ordenados.begin(), ordenados.end(),
            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(nomes, ordenados);
}

TEST_P(BasesServidor_, AClosedConnectionIsAFailureWithAReason) {
  conn->handle().close();
  // Filled beforehand to show that a failure empties the list instead of leaving old names in it.
  QStringList nomes{QStringLiteral("antigo")};
  QString erro;
  EXPECT_FALSE(BasesServidor::Lista(*conn, nomes, &erro));
  EXPECT_TRUE(nomes.isEmpty());
  EXPECT_FALSE(erro.isEmpty());
}

// The chooser driven as the user does.
class SelBD : public BasesServidor_ {
protected:
  void SetUp() override {
    BasesServidor_::SetUp();
    if (IsSkipped())
      return;
    // The session is registered by its address and is a member of this fixture, so TearDown has to
    // take it out again before the fixture is destroyed.
    Sessao::definir(&sessao);
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    BasesServidor_::TearDown();
  }
  // Shows the window with a proposed name and waits until the list is read.
  std::unique_ptr<frm2004SelBD> abre(const QString &proposta) {
    // All values are set before show(), since showing the window sets off the loading, which uses
    // the connection and the proposed name.
    auto w = std::make_unique<frm2004SelBD>();
    w->setServer(QStringLiteral("servidor1"));
    w->setUtilizador(QStringLiteral("ana"));
    w->setSenha(QStringLiteral("segredo"));
    w->setAdoCn(conn.get());
    w->setBaseDados(proposta);
    w->setbOk(false);
    w->show();
    // Right after show() the list has not been read yet: that happens once events are processed.
    // Cancel is disabled until then and enabled again after success and failure alike, so it
    // serves as the sign that loading is over.
    EXPECT_FALSE(botao(*w, "CancelButton")->isEnabled()); // loading
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("InfoMsg"))->text(), QStringLiteral("Ligação ao Servidor ..."));
    auto *cancel = botao(*w, "CancelButton");
    EXPECT_TRUE(QTest::qWaitFor([cancel] { return cancel->isEnabled(); }, 5000));
    return w;
  }
  static QPushButton *botao(frm2004SelBD &w, const char *nome) {
    return w.findChild<QPushButton *>(QLatin1String(nome));
  }
  static QListWidget *lista(frm2004SelBD &w) { return w.findChild<QListWidget *>(QStringLiteral("ListaBD")); }
  Sessao sessao;
};

// A second database is created so that the proposed one is not chosen merely for being the only
// entry. The upper-case proposal must come back in the spelling of the list.
TEST_P(SelBD, AProposedNameInOtherCaseIsChosenAndReturnedAsTheServerWritesIt) {
  novaBase();
  auto w = abre(dbName.toUpper());
  ASSERT_NE(lista(*w)->currentItem(), nullptr);
  EXPECT_EQ(lista(*w)->currentItem()->text(), dbName);
  EXPECT_TRUE(w->findChild<QLabel *>(QStringLiteral("InfoMsg"))->text().isEmpty());
  auto *ok = botao(*w, "OKButton");
  ASSERT_TRUE(ok->isEnabled());
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_TRUE(w->bOk());
  EXPECT_EQ(w->BaseDados(), dbName);
  EXPECT_FALSE(w->isVisible());
}

TEST_P(SelBD, AnUnknownOrEmptyProposalSelectsTheFirstName) {
  // The null string is the case where no name was proposed at all.
  for (const QString &proposta : {QStringLiteral("nao_existe_aqui"), QString()}) {
    auto w = abre(proposta);
    ASSERT_GT(lista(*w)->count(), 0);
    EXPECT_EQ(lista(*w)->currentRow(), 0);
    EXPECT_TRUE(botao(*w, "OKButton")->isEnabled());
  }
}

TEST_P(SelBD, AnotherChoiceByTheUserAndThenCancelLeavesNoChoice) {
  novaBase();
  auto w = abre(dbName);
  lista(*w)->setCurrentRow(lista(*w)->count() - 1);
  // A double click only selects: the choice is confirmed by its button alone.
  QListWidget *l = lista(*w);
  // The signal is emitted directly; had it confirmed the choice, the window would have closed with
  // bOk() true.
  emit l->itemDoubleClicked(l->item(0));
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->bOk());
  // Every activation makes the general help file the current one.
  sessao.AjudaGeral = QStringLiteral("geral.chm");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  // A window is activated only when it was not active before, so another one has to take over in
  // between. The help file is changed meanwhile, to give the return something to put right.
  QWidget outra;
  outra.show();
  outra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
  DialogService::setCurrentHelpFile(QStringLiteral("outro.chm"));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("geral.chm"));
  QTest::mouseClick(botao(*w, "CancelButton"), Qt::LeftButton);
  EXPECT_FALSE(w->bOk());
  // The last row had been selected, but cancelling leaves the name that was proposed.
  EXPECT_EQ(w->BaseDados(), dbName);
  EXPECT_FALSE(w->isVisible());
}

TEST_P(SelBD, AFailureToReadTheCatalogueLeavesOnlyCancel) {
  conn->handle().close();
  ScriptedDialogs dialogs;
  // Queued before abre(), because the error dialog appears while abre() is waiting for the loading
  // to end.
  dialogs.answerError(false, QStringLiteral("FALHA AO LIGAR AO SERVIDOR"));
  auto w = abre(dbName);
  EXPECT_EQ(dialogs.errors().size(), 1);
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("InfoMsg"))->text(), QStringLiteral("Falha na ligação ao Servidor."));
  EXPECT_FALSE(w->findChild<QWidget *>(QStringLiteral("frBase"))->isEnabled());
  EXPECT_FALSE(botao(*w, "OKButton")->isEnabled());
  EXPECT_EQ(lista(*w)->count(), 0);
  QTest::mouseClick(botao(*w, "CancelButton"), Qt::LeftButton);
  EXPECT_FALSE(w->bOk());
}

QV_INSTANTIATE_DB_TEST(BasesServidor_);
QV_INSTANTIATE_DB_TEST(SelBD);

TEST(SelBDFicheiros, AFolderWithoutDatabasesGivesAnEmptyListAndNoOk) {
  Sessao sessao;
  Sessao::definir(&sessao);
  QTemporaryDir pasta;
  QString erro;
  auto c = DbConnection::open(QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=base").arg(pasta.path()), {},
                              &erro, true);
  ASSERT_TRUE(c) << erro.toStdString();
  // The open connection outlives its file: the folder now holds no database.
  ASSERT_TRUE(QFile::remove(QDir(pasta.path()).filePath(QStringLiteral("base.db"))));
  // Gets this far only where an open file may be removed, as on Unix systems. No name was proposed
  // and none can be selected, so OK has to stay disabled.
  frm2004SelBD w;
  w.setAdoCn(c.get());
  w.show();
  auto *cancel = w.findChild<QPushButton *>(QStringLiteral("CancelButton"));
  ASSERT_TRUE(QTest::qWaitFor([cancel] { return cancel->isEnabled(); }, 5000));
  EXPECT_EQ(w.findChild<QListWidget *>(QStringLiteral("ListaBD"))->count(), 0);
  EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("OKButton"))->isEnabled());
  // The session is local to this test, so its address is withdrawn before it goes out of scope.
  Sessao::definir(nullptr);
}

} // namespace
