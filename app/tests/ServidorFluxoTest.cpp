// A new office that keeps its data on a PostgreSQL server, from an empty
// installation folder to the main window, without writing any file by hand:
// the first-start window's "Ligação..." opens the connection window, the user
// chooses the server and saves, the start makes the installation's database on
// the server, then the first supervisor, the log-in and the main window.
#include "app/Aplicacao.h"

#include "app/tests/ArranqueRealFixture.h"
#include "app/tests/FluxoApoio.h"
#include "core/RotinasLigacao.h"
#include "platform/db/DbConnection.h"
#include "shell/frm2004ODBC.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

namespace {

class ServidorFluxo : public ArranqueRealBase {
protected:
  static void SetUpTestSuite() { fluxo::registaUmaVez(Aplicacao::registaModulos); }
  void SetUp() override {
    ArranqueRealBase::SetUp();
    if (IsSkipped())
      return;
    if (engine() != DbEngine::PostgreSQL)
      GTEST_SKIP() << "the server flow";
    QFile::remove(QDir(pasta.path()).filePath(QStringLiteral("InstCV.txt")));
    ASSERT_TRUE(DbConnectionInfo::parse(testdb::connectionString(engine(), dbName), servidor));
    cluster = testdb::uniqueName(QStringLiteral("qvf")).toLower();
  }
  void TearDown() override {
    if (servidor.engine == DbEngine::PostgreSQL) {
      DbConnectionInfo m = servidor;
      m.cluster = QStringLiteral("postgres");
      m.database.clear();
      if (auto c = DbConnection::open(m))
        c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(cluster));
    }
    ArranqueRealBase::TearDown();
  }
  DbConnectionInfo servidor;
  QString cluster;
};

// The user at the first start: on the embedded default, "Ligação..." and the
// server's details; on the server, the supervisor as usual.
class JanelasServidor : public JanelasReais {
public:
  DbConnectionInfo servidor;
  QString cluster;
  QStringList primeiros;

  bool PrimeiroArranque(const QString &ligacaoNova) override {
    primeiros << ligacaoNova;
    if (ligacaoNova.contains(QStringLiteral("PostgreSQL")))
      return JanelasReais::PrimeiroArranque(ligacaoNova);
    frmPrimeiroArranque f(ligacaoNova, principal);
    f.show();
    QTimer::singleShot(0, [this] {
      auto *w = qobject_cast<frm2004ODBC *>(QApplication::activeModalWidget());
      if (!w) {
        ADD_FAILURE() << "the connection window did not open";
        return;
      }
      auto escreve = [w](const char *nome, const QString &texto) {
        auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(nome));
        e->clear();
        QTest::keyClicks(e, texto);
      };
      auto *motor = w->findChild<QComboBox *>(QStringLiteral("cbMotor"));
      motor->setCurrentIndex(motor->findData(int(DbEngine::PostgreSQL)));
      escreve("EcrServidor", servidor.host);
      w->findChild<QSpinBox *>(QStringLiteral("EcrPorta"))->setValue(servidor.port);
      escreve("EcrBaseServidor", cluster);
      escreve("EcrUtilizador", servidor.user);
      escreve("EcrSenha", servidor.password);
      QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdGravar")), Qt::LeftButton);
      if (w->isVisible()) {
        ADD_FAILURE() << w->findChild<QLabel *>(QStringLiteral("lblResultado"))->text().toStdString();
        w->reject();
      }
    });
    QTest::mouseClick(f.cmdLigacao(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible()) << "the first start closes on a saved connection";
    return f.bOk();
  }
};

TEST_P(ServidorFluxo, FromAnEmptyInstallationToTheMainWindowOnAServer) {
  JanelasServidor janelas;
  janelas.servidor = servidor;
  janelas.cluster = cluster;
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);

  ASSERT_EQ(janelas.primeiros.size(), 2);
  EXPECT_TRUE(janelas.primeiros[0].contains(QStringLiteral("SQLite")));
  DbConnectionInfo usada;
  ASSERT_TRUE(DbConnectionInfo::parse(janelas.primeiros[1], usada));
  EXPECT_EQ(usada.engine, DbEngine::PostgreSQL);
  EXPECT_EQ(usada.cluster, cluster);
  EXPECT_TRUE(janelas.loginOk);
  EXPECT_EQ(janelas.saidasEmitidas, 1);
  // The installation file names the server; the main database lives there.
  const QString ficheiro = CV2004RotinasBase::LerFicheiroInstalacao(QStringLiteral("OBDC"), QString()).trimmed();
  EXPECT_TRUE(ficheiro.contains(QStringLiteral("Provider=PostgreSQL")));
  EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(CV2004RotinasBase::DecifraSenhaLigacao(ficheiro)),
            Qvt2004Principal::EstadoBase::Existe);
  EXPECT_FALSE(QFile::exists(ficheiroPorOmissao())) << "nothing was made on the embedded default";
}

QV_INSTANTIATE_DB_TEST(ServidorFluxo);

} // namespace
