// The first start of an installation without a main database: the database
// is created from the catalogue with the supervisor the user types (twice),
// on the embedded engine by default and on a server when the installation
// file points at one; a bad or unreachable installation is left alone.
#include "ArranqueRealFixture.h"
#include "ClsAppContexto.h"
#include "Frm2004Entrada.h"
#include "Utilizadores.h"
#include "app/Qvt2004Principal.h"
#include "frmPrimeiroArranque.h"

#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The user at the first-start window: a list of (password, confirmation)
// attempts; an empty list cancels.
class JanelasPrimeiro : public Qvt2004Principal::Janelas {
public:
  QList<QPair<QString, QString>> tentativas;
  QString codigo = QStringLiteral("sup");
  int primeiros = 0;
  QStringList ligacoesLogin;
  bool loginOk = false;

  bool VerificaComponentes() override { return true; }
  bool GraficosON() override { return false; }
  void CriaJanelaPrincipal() override {}
  void ActivaPrincipal(bool) override {}
  void ReFazLogo() override {}
  // With a group file: the first showing chooses the first entry, the next one leaves.
  int entradas = 0;
  bool EscolheEntrada(QString &ligacao) override {
    Frm2004Entrada f;
    f.show();
    f.Preencher();
    if (entradas++ == 0)
      f.Seleccionar();
    else
      f.Abandonar();
    ligacao = Frm2004Entrada::myOBDC();
    return !f.bSaida();
  }
  bool PrimeiroArranque(const QString &ligacao) override {
    ++primeiros;
    frmPrimeiroArranque f(ligacao);
    f.show();
    if (tentativas.isEmpty()) {
      QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
      return f.bOk();
    }
    QTest::keyClicks(f.EcrCodigo(), codigo);
    for (const auto &t : tentativas) {
      f.EcrSenha()->clear();
      f.EcrConfirma()->clear();
      QTest::keyClicks(f.EcrSenha(), t.first);
      QTest::keyClicks(f.EcrConfirma(), t.second);
      QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
      if (f.bOk())
        break;
      EXPECT_TRUE(f.isVisible());
    }
    return f.bOk();
  }
  bool Login() override {
    ligacoesLogin << Sessao::atual().LigacaoPrincipal;
    return loginOk;
  }
  void AjustaMenus() override {}
  void EsperaSaida() override {}
};

class PrimeiroArranque : public ArranqueRealBase {
protected:
  void SetUp() override {
    ArranqueRealBase::SetUp();
    if (IsSkipped())
      return;
    // The embedded default needs no installation file; a server is named by one.
    ligacao = engine() == DbEngine::PostgreSQL ? testdb::connectionString(engine(), dbName)
                                               : Qvt2004Principal::LigacaoPorOmissao();
  }
  QString instalacao() const { return QDir(pasta.path()).filePath(QStringLiteral("InstCV.txt")); }
  void escreveInstalacao(const QString &texto) {
    QFile f(instalacao());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
  }
  QString leInstalacao() const {
    QFile f(instalacao());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
  }

  ScriptedDialogs dialogos;
  JanelasPrimeiro janelas;
  QString ligacao;
};

TEST_P(PrimeiroArranque, CreatesTheMainDatabaseWithTheSupervisorTypedTwice) {
  EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(ligacao), Qvt2004Principal::EstadoBase::NaoExiste);
  janelas.tentativas = {{QStringLiteral("abc"), QStringLiteral("abd")},
                        {QStringLiteral("Segredo#1"), QStringLiteral("Segredo#1")}};
  dialogos.acknowledge(QStringLiteral("não coincidem"));
  janelas.loginOk = false;
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);

  EXPECT_EQ(janelas.primeiros, 1);
  EXPECT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
  // The log-in window comes next, on the new database, which the installation file now names.
  ASSERT_EQ(janelas.ligacoesLogin.size(), 1);
  EXPECT_EQ(janelas.ligacoesLogin.first(), ligacao);
  EXPECT_EQ(leInstalacao(), ligacao);
  EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(ligacao), Qvt2004Principal::EstadoBase::Existe);

  auto c = DbConnection::open(ligacao);
  ASSERT_TRUE(c);
  QSqlQuery q = c->query(QStringLiteral("SELECT CodUsr, PwdUsr FROM Users"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("SUP"));
  const QString guardada = q.value(1).toString();
  EXPECT_FALSE(guardada.contains(QStringLiteral("Segredo")));
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("SEGREDO#1"), guardada));
  EXPECT_FALSE(q.next());
  c.reset();

  // The next start finds the database and goes straight to the log-in.
  Qvt2004Principal::Repor();
  janelas.ligacoesLogin.clear();
  janelas.tentativas.clear();
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.primeiros, 1);
  EXPECT_EQ(janelas.ligacoesLogin, QStringList{ligacao});
}

TEST_P(PrimeiroArranque, GivingUpCreatesNothingAndEnds) {
  janelas.tentativas.clear();
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.primeiros, 1);
  EXPECT_TRUE(janelas.ligacoesLogin.isEmpty());
  EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(ligacao), Qvt2004Principal::EstadoBase::NaoExiste);
  if (engine() == DbEngine::SQLite)
    EXPECT_FALSE(QFile::exists(instalacao()));
  else
    EXPECT_EQ(leInstalacao(), ligacao);
}

TEST_P(PrimeiroArranque, EmptyCodeOrPasswordIsRefused) {
  frmPrimeiroArranque f(ligacao);
  f.show();
  dialogos.acknowledge(QStringLiteral("código do supervisor"));
  QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
  // User codes have ten characters: the box takes no more.
  QTest::keyClicks(f.EcrCodigo(), QStringLiteral("SUPERVISOR123"));
  EXPECT_EQ(f.EcrCodigo()->text(), QStringLiteral("SUPERVISOR"));
  f.EcrCodigo()->clear();
  QTest::keyClicks(f.EcrCodigo(), QStringLiteral("SUP"));
  dialogos.acknowledge(QStringLiteral("senha do supervisor"));
  QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
  EXPECT_FALSE(f.bOk());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(ligacao), Qvt2004Principal::EstadoBase::NaoExiste);
}

TEST_P(PrimeiroArranque, AnEmptyDatabaseCountsAsMissingAndAnExistingOneIsKept) {
  // A database left empty (an interrupted creation) is made on the next start.
  auto vazia = DbConnection::open(ligacao, {}, nullptr, true);
  ASSERT_TRUE(vazia);
  vazia.reset();
  EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(ligacao), Qvt2004Principal::EstadoBase::NaoExiste);
  QString erro;
  {
    // Its schema record is dated by the session's clock; its supervisor is the one typed.
    const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
    const Relogio *antes = Sessao::atual().relogio;
    Sessao::atual().relogio = &relogio;
    const bool criada =
        Qvt2004Principal::CriaBasePrincipal(ligacao, QStringLiteral("SUP"), QStringLiteral("s1"), &erro);
    Sessao::atual().relogio = antes;
    ASSERT_TRUE(criada) << erro.toStdString();
    auto c = DbConnection::open(ligacao);
    ASSERT_TRUE(c);
    EXPECT_TRUE(SchemaCatalogue::storedCreationDate(*c).toString().startsWith(QStringLiteral("2031-02-28")));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT CodUsr FROM Users")).toString(), QStringLiteral("SUP"));
  }
  EXPECT_FALSE(Qvt2004Principal::CriaBasePrincipal(ligacao, QStringLiteral("OUTRO"), QStringLiteral("s2"), &erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("já existe")));
  auto c = DbConnection::open(ligacao);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 1);
}

TEST_P(PrimeiroArranque, AGroupEntryNamingAMissingDatabaseCreatesIt) {
  QFile::remove(instalacao());
  // The entry's data folder is there (a folder that is not is asked about, not created).
  if (engine() == DbEngine::SQLite) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ficheiroPorOmissao()).absolutePath()));
  }
  {
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("GrupoCV.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("BD=Nova=%1\r\n").arg(ligacao).toUtf8());
  }
  janelas.tentativas = {{QStringLiteral("s3nha"), QStringLiteral("s3nha")}};
  // The log-in is refused: the list comes back and the user leaves it.
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.entradas, 2);
  EXPECT_EQ(janelas.primeiros, 1);
  EXPECT_EQ(janelas.ligacoesLogin, QStringList{ligacao});
  EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(ligacao), Qvt2004Principal::EstadoBase::Existe);
  // The entry names the database: no installation file is written.
  EXPECT_FALSE(QFile::exists(instalacao()));
}

QV_INSTANTIATE_DB_TEST(PrimeiroArranque);

// A bad installation file or a server that does not answer is no first start:
// nothing is created or rewritten, and the log-in (with its connection window)
// says why.
class InstalacaoInvalida : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    Sessao::definir(&sessao);
    Qvt2004Principal::Repor();
    ASSERT_TRUE(AppSettings::setInstallationFolder(pasta.path()));
  }
  void TearDown() override {
    AppSettings::setInstallationFolder(QString());
    Sessao::definir(nullptr);
    Qvt2004Principal::Repor();
  }
  QTemporaryDir pasta;
  Sessao sessao;
  ScriptedDialogs dialogos;
};

TEST_F(InstalacaoInvalida, IsLeftAsItWasAndGoesToTheLogIn) {
  const QString casos[] = {
      QStringLiteral("isto não é uma ligação"),
      QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;DATABASE=QuorventPrincipal;UID=a;PWD=b"),
      QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=nome-invalido").arg(pasta.path()),
  };
  for (const QString &texto : casos) {
    const QString ficheiro = QDir(pasta.path()).filePath(QStringLiteral("InstCV.txt"));
    {
      QFile f(ficheiro);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(texto.toUtf8());
    }
    EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(texto), Qvt2004Principal::EstadoBase::Inacessivel)
        << texto.toStdString();
    Qvt2004Principal::Repor();
    JanelasPrimeiro janelas;
    EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
    EXPECT_EQ(janelas.primeiros, 0);
    EXPECT_EQ(janelas.ligacoesLogin, QStringList{texto});
    QFile f(ficheiro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), texto);
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

} // namespace

// A main database file that is there but cannot be read is not a missing one:
// the start says which file cannot be read and offers nothing that could be
// written over it.
TEST_F(InstalacaoInvalida, ADamagedMainDatabaseIsReportedByNameAndNeverReplaced) {
  const QString dados = QDir(pasta.path()).filePath(QStringLiteral("dados"));
  ASSERT_TRUE(QDir().mkpath(dados));
  const QString ligacao = QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=QuorventPrincipal").arg(dados);
  const QString ficheiro = QDir(dados).filePath(QStringLiteral("QuorventPrincipal.db"));
  // What a copy cut short leaves: the start of a real database, then nothing.
  QString erro;
  ASSERT_TRUE(Qvt2004Principal::CriaBasePrincipal(ligacao, QStringLiteral("SUP"), QStringLiteral("s1"), &erro))
      << erro.toStdString();
  QByteArray truncado;
  {
    QFile f(ficheiro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    truncado = f.read(f.size() / 3);
    truncado.replace(0, 16, "not a database!!");
  }
  {
    QFile f(ficheiro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(truncado);
  }
  {
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("InstCV.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ligacao.toUtf8());
  }
  EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(ligacao, &erro), Qvt2004Principal::EstadoBase::Ilegivel);
  EXPECT_TRUE(erro.contains(QDir::toNativeSeparators(ficheiro))) << erro.toStdString();
  EXPECT_FALSE(Qvt2004Principal::CriaBasePrincipal(ligacao, QStringLiteral("OUTRO"), QStringLiteral("s2"), &erro));

  dialogos.acknowledge(
      QStringLiteral("Não é possível ler a base de dados principal %1").arg(QDir::toNativeSeparators(ficheiro)));
  JanelasPrimeiro janelas;
  janelas.tentativas = {{QStringLiteral("s3nha"), QStringLiteral("s3nha")}};
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(janelas.primeiros, 0);
  EXPECT_TRUE(janelas.ligacoesLogin.isEmpty());
  QFile f(ficheiro);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), truncado);
}

// An installation file naming a data folder that is not there (a network share
// not connected) asks before a new installation is made, naming the folder.
TEST_F(InstalacaoInvalida, AMissingDataFolderIsNamedAndOnlyUsedAfterYes) {
  const QString dados = QDir(pasta.path()).filePath(QStringLiteral("partilha/quorvent"));
  const QString ligacao = QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=QuorventPrincipal").arg(dados);
  {
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("InstCV.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ligacao.toUtf8());
  }
  EXPECT_EQ(Qvt2004Principal::PastaDadosEmFalta(ligacao), QDir::toNativeSeparators(dados));
  {
    dialogos.answer(false, QStringLiteral("A pasta de dados %1").arg(QDir::toNativeSeparators(dados)));
    JanelasPrimeiro janelas;
    EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(janelas.primeiros, 0);
    EXPECT_FALSE(QDir(dados).exists());
  }
  {
    Qvt2004Principal::Repor();
    dialogos.answer(true, QStringLiteral("A pasta de dados %1").arg(QDir::toNativeSeparators(dados)));
    JanelasPrimeiro janelas;
    janelas.tentativas = {{QStringLiteral("s3nha"), QStringLiteral("s3nha")}};
    EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(janelas.primeiros, 1);
    EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(ligacao), Qvt2004Principal::EstadoBase::Existe);
  }
}

// A log-in that cannot reach the main database offers the connection window;
// the start goes on with what the user saved there (the first start included).
TEST_F(InstalacaoInvalida, AnUnreachableServerOffersTheConnectionWindowAndGoesOnWithItsChoice) {
  class JanelasLigacao : public JanelasPrimeiro {
  public:
    QString nova;
    QStringList pedidos;
    bool ConfiguraLigacao(QString &ligacao, const QString &erro) override {
      pedidos << ligacao;
      EXPECT_FALSE(erro.isEmpty());
      ligacao = nova;
      return Qvt2004Principal::EscreveFicheiroInstalacao(nova);
    }
    bool Login() override {
      JanelasPrimeiro::Login();
      return Qvt2004Principal::EstadoBasePrincipal(Sessao::atual().LigacaoPrincipal) ==
             Qvt2004Principal::EstadoBase::Existe;
    }
  };
  const QString longe = QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;DATABASE=QuorventPrincipal;UID=a");
  {
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("InstCV.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(longe.toUtf8());
  }
  JanelasLigacao janelas;
  janelas.nova = QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=QuorventPrincipal").arg(pasta.path());
  janelas.tentativas = {{QStringLiteral("s3nha"), QStringLiteral("s3nha")}};
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  EXPECT_EQ(janelas.pedidos, QStringList{longe});
  EXPECT_EQ(janelas.primeiros, 1);
  EXPECT_EQ(janelas.ligacoesLogin, (QStringList{longe, janelas.nova}));
  EXPECT_EQ(Qvt2004Principal::EstadoBasePrincipal(janelas.nova), Qvt2004Principal::EstadoBase::Existe);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}
