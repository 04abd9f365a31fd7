// Pointing an installation at a PostgreSQL server without editing files: the
// connection window tries and saves the connection, and the installation's
// database on the server is made when the user may create databases, or the
// message says exactly what the administrator runs.
#include "BasesServidor.h"
#include "Qvt2004PrincipalRotinas.h"
#include "frm2004ODBC.h"

#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/TestDb.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LigacaoServidor : public ::testing::Test {
protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QV_TEST_PG"))
      GTEST_SKIP() << "no PostgreSQL server for the tests";
    ASSERT_TRUE(DbConnectionInfo::parse(testdb::connectionString(DbEngine::PostgreSQL, QStringLiteral("x")), servidor));
    ASSERT_TRUE(pasta.isValid());
    sessao.PastaInstalacao = pasta.path();
    Sessao::definir(&sessao);
    ASSERT_TRUE(AppSettings::setInstallationFolder(pasta.path()));
    cluster = testdb::uniqueName(QStringLiteral("qvc")).toLower();
    // A role of its own: roles are the server's, and the tests of other
    // processes (shards) use the same server at the same time.
    semCriarPapel = testdb::uniqueName(QStringLiteral("qvsc")).toLower();
  }
  void TearDown() override {
    if (servidor.engine != DbEngine::PostgreSQL)
      return;
    DbConnectionInfo m = servidor;
    m.cluster = QStringLiteral("postgres");
    m.database.clear();
    if (auto c = DbConnection::open(m)) {
      c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(cluster));
      if (!semCriarPapel.isEmpty())
        c->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(semCriarPapel));
    }
    AppSettings::setInstallationFolder(QString());
    Sessao::definir(nullptr);
  }
  DbConnectionInfo comCluster(const QString &nome) const {
    DbConnectionInfo i = servidor;
    i.cluster = nome;
    i.database = QStringLiteral("QuorventPrincipal");
    return i;
  }

  DbConnectionInfo servidor;
  QString cluster;
  QString semCriarPapel;
  QTemporaryDir pasta;
  Sessao sessao;
};

TEST_F(LigacaoServidor, TheInstallationsDatabaseIsFoundMadeOrExplained) {
  EXPECT_EQ(BasesServidor::EstadoBaseServidor(servidor, {}), BasesServidor::EstadoServidor::Existe);
  EXPECT_EQ(BasesServidor::EstadoBaseServidor(comCluster(cluster), {}), BasesServidor::EstadoServidor::NaoExiste);

  // A user who may not create databases gets the commands to hand on.
  {
    DbConnectionInfo m = servidor;
    m.database.clear();
    auto c = DbConnection::open(m);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'x1' NOCREATEDB").arg(semCriarPapel)));
  }
  DbConnectionInfo semCriar = comCluster(cluster);
  semCriar.user = semCriarPapel;
  semCriar.password = QStringLiteral("x1");
  QString erro;
  EXPECT_FALSE(BasesServidor::CriaBaseServidor(semCriar, {}, &erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("sudo -u postgres createdb --owner=%1 %2").arg(semCriarPapel, cluster)))
      << erro.toStdString();
  EXPECT_EQ(BasesServidor::EstadoBaseServidor(comCluster(cluster), {}), BasesServidor::EstadoServidor::NaoExiste);

  // One who may, makes it.
  ASSERT_TRUE(BasesServidor::CriaBaseServidor(comCluster(cluster), {}, &erro)) << erro.toStdString();
  EXPECT_EQ(BasesServidor::EstadoBaseServidor(comCluster(cluster), {}), BasesServidor::EstadoServidor::Existe);

  // No server, or a wrong password: nothing to make, and the reason.
  DbConnectionInfo longe = comCluster(cluster);
  longe.port = 1;
  EXPECT_EQ(BasesServidor::EstadoBaseServidor(longe, {1, 5}, &erro), BasesServidor::EstadoServidor::SemServidor);
  EXPECT_FALSE(erro.isEmpty());
  DbConnectionInfo errada = semCriar;
  errada.password = QStringLiteral("errada");
  EXPECT_EQ(BasesServidor::EstadoBaseServidor(errada, {}, &erro), BasesServidor::EstadoServidor::SemServidor);
  // A name that is no identifier never reaches CREATE DATABASE.
  EXPECT_FALSE(BasesServidor::CriaBaseServidor(comCluster(QStringLiteral("x; DROP TABLE y")), {}, &erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("INVÁLIDO")));
}

TEST_F(LigacaoServidor, TheWindowTestsAndSavesTheServerConnection) {
  frm2004ODBC w;
  const QString antes = QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=QuorventPrincipal").arg(pasta.path());
  w.Configurar(antes, QStringLiteral("NÃO FOI POSSÍVEL LIGAR"));
  w.show();
  auto *motor = w.findChild<QComboBox *>(QStringLiteral("cbMotor"));
  auto *servidorBox = w.findChild<QLineEdit *>(QStringLiteral("EcrServidor"));
  ASSERT_TRUE(motor && servidorBox);
  EXPECT_FALSE(servidorBox->isVisible()) << "a file database shows only its folder";
  motor->setCurrentIndex(motor->findData(int(DbEngine::PostgreSQL)));
  EXPECT_TRUE(servidorBox->isVisible());
  auto escreve = [&](const char *nome, const QString &texto) {
    auto *e = w.findChild<QLineEdit *>(QString::fromLatin1(nome));
    ASSERT_TRUE(e) << nome;
    e->clear();
    QTest::keyClicks(e, texto);
  };
  escreve("EcrServidor", servidor.host);
  w.findChild<QSpinBox *>(QStringLiteral("EcrPorta"))->setValue(servidor.port);
  escreve("EcrBaseServidor", cluster);
  escreve("EcrUtilizador", servidor.user);
  auto *resultado = w.findChild<QLabel *>(QStringLiteral("lblResultado"));
  auto *gravar = w.findChild<QPushButton *>(QStringLiteral("cmdGravar"));
  const QString ficheiro = QDir(pasta.path()).filePath(QStringLiteral("InstCV.txt"));

  // A connection that fails is shown and not saved.
  escreve("EcrServidor", QStringLiteral("127.0.0.1"));
  w.findChild<QSpinBox *>(QStringLiteral("EcrPorta"))->setValue(1);
  QTest::mouseClick(gravar, Qt::LeftButton);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(QFile::exists(ficheiro));
  EXPECT_FALSE(resultado->text().isEmpty());

  escreve("EcrServidor", servidor.host);
  w.findChild<QSpinBox *>(QStringLiteral("EcrPorta"))->setValue(servidor.port);
  escreve("EcrSenha", servidor.password);
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTestar")), Qt::LeftButton);
  EXPECT_TRUE(resultado->text().contains(QStringLiteral("ainda não existe no servidor")))
      << resultado->text().toStdString();
  const QString pastaFotos = qEnvironmentVariable("QV_SCREENSHOTS");
  if (!pastaFotos.isEmpty()) {
    QDir().mkpath(pastaFotos);
    EXPECT_TRUE(w.grab().save(QDir(pastaFotos).filePath(QStringLiteral("ligacao.png"))));
  }
  QTest::mouseClick(gravar, Qt::LeftButton);
  EXPECT_EQ(w.result(), int(QDialog::Accepted));

  DbConnectionInfo gravada;
  ASSERT_TRUE(DbConnectionInfo::parse(w.Ligacao(), gravada));
  EXPECT_EQ(gravada.engine, DbEngine::PostgreSQL);
  EXPECT_EQ(gravada.host, servidor.host);
  EXPECT_EQ(gravada.port, servidor.port);
  EXPECT_EQ(gravada.cluster, cluster);
  EXPECT_EQ(gravada.database, QStringLiteral("QuorventPrincipal")) << "the main database keeps its name";
  EXPECT_EQ(Sessao::atual().LigacaoPrincipal, w.Ligacao());
  ASSERT_TRUE(QFile::exists(ficheiro));
  EXPECT_EQ(CV2004RotinasBase::DecifraSenhaLigacao(
                CV2004RotinasBase::LerFicheiroInstalacao(QStringLiteral("OBDC"), QString()).trimmed()),
            w.Ligacao());
}

} // namespace
