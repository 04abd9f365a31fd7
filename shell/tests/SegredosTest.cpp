// Passwords the program must send on are kept sealed under the installation
// key: older forms read once and are sealed, and after a full flow no secret
// is left in the clear in any table or file.
#include "LoginTestFixture.h"

#include "Qvt2004PrincipalRotinas.h"
#include "cls2004GabSettings.h"
#include "core/RotinasLigacao.h"
#include "core/Segredos.h"
#include "core/cls2004Criptar.h"
#include "platform/sys/AppSettings.h"

#include <QDirIterator>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>

namespace {

QString cifraAntiga(const QString &texto, const QString &chave) {
  cls2004Criptar c;
  c.DoEncrypta(texto, chave);
  return c.texto();
}

class SegredosTest : public LoginBase {
protected:
  QString settings(int chave) {
    return conn->scalar(QStringLiteral("SELECT ValueKey FROM Settings WHERE IDKey = ?"), {chave}).toString();
  }
  QString empresa(const QString &cod, const char *coluna) {
    return conn->scalar(QStringLiteral("SELECT %1 FROM Empresas WHERE CodEmp = ?").arg(QLatin1String(coluna)), {cod})
        .toString();
  }
  // Every value of every table of the open database, as text.
  QString despejo() {
    QSqlQuery q;
    const QString sql = engine() == DbEngine::SQLite
                            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
                            : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                             "current_schema()");
    EXPECT_TRUE(conn->query(q, sql)) << conn->lastError().toStdString();
    QStringList tabelas;
    while (q.next())
      tabelas << q.value(0).toString();
    EXPECT_TRUE(tabelas.contains(QStringLiteral("Settings"), Qt::CaseInsensitive));
    QString tudo;
    for (const QString &t : std::as_const(tabelas)) {
      QSqlQuery linhas;
      EXPECT_TRUE(conn->query(linhas, QStringLiteral("SELECT * FROM %1").arg(t))) << t.toStdString();
      while (linhas.next())
        for (int i = 0; i < linhas.record().count(); ++i)
          tudo += linhas.value(i).toString() + QLatin1Char('\n');
    }
    return tudo;
  }
};

TEST_P(SegredosTest, OlderFormsReadAndAreSealedOnce) {
  // A database of an older version: legacy ciphers, the service key in the
  // clear, and (on PostgreSQL) the narrow column of the Segurança Social password.
  if (engine() == DbEngine::PostgreSQL) {
    ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE Empresas ALTER COLUMN SSDiretaEmp TYPE VARCHAR(50)")));
  }
  // The start brings such a database to the program's version first.
  {
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 2, testdb::relogio()));
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Main).upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta"));
  const QString antigas[] = {
      cifraAntiga(QStringLiteral("ss-alfa"), QStringLiteral("201234567")),
      cifraAntiga(QStringLiteral("mail-alfa"), Segredos::ChaveSMTPEmpresa(QStringLiteral("0001"))),
      // The mail key word of the versions before.
      cifraAntiga(QStringLiteral("mail-global"), QStringLiteral("QZ7")), QStringLiteral("chave-nif")};
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET NSSEmp = '20 123 4567', SSDiretaEmp = ?, "
                                        "EmailSMTPEmp = 'smtp.alfa', EmailSenhaEmp = ? WHERE CodEmp = '0001'"),
                         {antigas[0], antigas[1]}));
  // Ciphered under a number since changed: it no longer deciphers and is left alone.
  const QString perdida = cifraAntiga(QStringLiteral("ss-beta"), QStringLiteral("999"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET NSSEmp = '111', SSDiretaEmp = ? WHERE CodEmp = '0002'"),
                         {perdida}));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Settings (IDKey, ValueKey) VALUES (504, ?), (84, ?)"),
                         {antigas[2], antigas[3]}));

  // Read as they are before the sealing.
  cls2004GabSettings antes;
  ASSERT_TRUE(antes.ReadSettings(QStringLiteral("QVT"))) << antes.MsgErro().toStdString();
  EXPECT_EQ(antes.EmailSenha(), QStringLiteral("mail-alfa")); // no global account: the first company's
  EXPECT_EQ(antes.KeyWebNIFpt(), QStringLiteral("chave-nif"));

  QString erro;
  ASSERT_TRUE(Segredos::SelaSegredosAntigos(*conn, &erro)) << erro.toStdString();
  const struct {
    QString guardada, clara;
  } seladas[] = {
      {settings(504), QStringLiteral("mail-global")},
      {settings(84), QStringLiteral("chave-nif")},
      {empresa(QStringLiteral("0001"), "SSDiretaEmp"), QStringLiteral("ss-alfa")},
      {empresa(QStringLiteral("0001"), "EmailSenhaEmp"), QStringLiteral("mail-alfa")},
  };
  for (const auto &s : seladas) {
    EXPECT_TRUE(s.guardada.startsWith(QStringLiteral("[SB]"))) << s.guardada.toStdString();
    EXPECT_EQ(Segredos::Abre(s.guardada, QStringLiteral("outra")), s.clara);
  }
  EXPECT_EQ(empresa(QStringLiteral("0002"), "SSDiretaEmp"), perdida);
  if (engine() == DbEngine::PostgreSQL) {
    // The rows' former versions are gone from the tables' pages as well, not
    // only from what a query reads.
    // Tests running beside this one on the same server may hold a snapshot
    // that still sees the former rows, which no vacuum may then remove: the
    // same vacuum is given a few more chances once those have ended.
    for (const char *tabela : {"settings", "empresas"}) {
      QByteArray paginas;
      const auto guardaAntiga = [&] {
        for (const QString &antiga : antigas)
          if (paginas.contains(antiga.toUtf8()))
            return true;
        return false;
      };
      for (int tentativa = 0; tentativa < 200; ++tentativa) {
        if (tentativa > 0) {
          QThread::msleep(100);
          ASSERT_TRUE(conn->exec(QStringLiteral("VACUUM FULL ") + QLatin1String(tabela)))
              << conn->lastError().toStdString();
        }
        ASSERT_TRUE(conn->exec(QStringLiteral("CHECKPOINT"))) << conn->lastError().toStdString();
        paginas = conn->scalar(QStringLiteral("SELECT pg_read_binary_file(pg_relation_filepath(?))"), {QString(tabela)})
                      .toByteArray();
        ASSERT_FALSE(paginas.isEmpty()) << tabela << ": " << conn->lastError().toStdString();
        if (!guardaAntiga())
          break;
      }
      for (const QString &antiga : antigas)
        EXPECT_FALSE(paginas.contains(antiga.toUtf8())) << tabela << ": " << antiga.toStdString();
    }
  }

  cls2004GabSettings depois;
  ASSERT_TRUE(depois.ReadSettings(QStringLiteral("QVT")));
  EXPECT_EQ(depois.EmailSenha(), QStringLiteral("mail-alfa"));
  EXPECT_EQ(depois.KeyWebNIFpt(), QStringLiteral("chave-nif"));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Settings (IDKey, ValueKey) VALUES (500, '1')")));
  ASSERT_TRUE(depois.ReadSettings(QStringLiteral("QVT")));
  EXPECT_EQ(depois.EmailSenha(), QStringLiteral("mail-global"));

  // Sealed once: a second pass writes nothing new.
  const QString ss = empresa(QStringLiteral("0001"), "SSDiretaEmp");
  ASSERT_TRUE(Segredos::SelaSegredosAntigos(*conn, &erro)) << erro.toStdString();
  EXPECT_EQ(empresa(QStringLiteral("0001"), "SSDiretaEmp"), ss);
  EXPECT_EQ(settings(504), seladas[0].guardada);
}

TEST_P(SegredosTest, AfterAFullFlowNoSecretIsLeftInTheClear) {
  QTemporaryDir instalacao;
  ASSERT_TRUE(instalacao.isValid());
  sessao.PastaInstalacao = instalacao.path();
  const QString smtp = QStringLiteral("SmTp-Segr3do-ÁÇ"), smtpEmpresa = QStringLiteral("Empresa-M4il-pw"),
                ss = QStringLiteral("SsD1reta-Pw"), bd = QStringLiteral("Bd-P4ssw0rd"),
                utilizador = QStringLiteral("Us3r-Passw0rd"), nif = QStringLiteral("NIF-chave-servico-9");

  // The settings window's save: mail account and the NIF service key.
  cls2004GabSettings s;
  ASSERT_TRUE(s.ReadSettings(QStringLiteral("QVT")));
  s.setEmailSMTP(QStringLiteral("smtp.exemplo.pt"));
  s.setEmailSenha(smtp);
  s.setKeyWebNIFpt(nif);
  ASSERT_TRUE(s.WriteSettings()) << s.MsgErro().toStdString();
  // A company of an older version, with its passwords under the legacy cipher,
  // sealed at the next start.
  criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET NSSEmp = '201234567', SSDiretaEmp = ?, "
                                        "EmailSMTPEmp = 'smtp.alfa', EmailSenhaEmp = ? WHERE CodEmp = '0001'"),
                         {cifraAntiga(ss, QStringLiteral("201234567")),
                          cifraAntiga(smtpEmpresa, Segredos::ChaveSMTPEmpresa(QStringLiteral("0001")))}));
  QString erro;
  ASSERT_TRUE(Segredos::SelaSegredosAntigos(*conn, &erro)) << erro.toStdString();
  // A user's password, and the installation file of a server installation.
  criaUtilizador(QStringLiteral("ANA"), utilizador, QStringLiteral("1"));
  ASSERT_TRUE(Qvt2004Principal::EscreveFicheiroInstalacao(
      QStringLiteral("Provider=PostgreSQL;Data Source=db.local;DATABASE=QvMain;UID=rh;PWD=") + bd, &erro))
      << erro.toStdString();

  // Every secret still comes back where the program needs it.
  cls2004GabSettings lidas;
  ASSERT_TRUE(lidas.ReadSettings(QStringLiteral("QVT")));
  EXPECT_EQ(lidas.EmailSenha(), smtpEmpresa);
  EXPECT_EQ(lidas.KeyWebNIFpt(), nif);
  EXPECT_EQ(Segredos::Abre(empresa(QStringLiteral("0001"), "SSDiretaEmp"), QString()), ss);
  DbConnectionInfo info;
  ASSERT_TRUE(
      DbConnectionInfo::parse(CV2004RotinasBase::LerFicheiroInstalacao(QStringLiteral("OBDC"), QString()), info));
  EXPECT_EQ(info.password, bd);
  EXPECT_TRUE(Utilizadores::VerificaSenha(
      utilizador.toUpper(), conn->scalar(QStringLiteral("SELECT PwdUsr FROM Users WHERE CodUsr = 'ANA'")).toString()));

  // Every table, and every file of the installation and settings folders (and
  // of the SQLite database itself).
  QByteArray tudo = despejo().toUtf8();
  QStringList pastas{instalacao.path(), AppSettings::folder()};
  if (engine() == DbEngine::SQLite)
    pastas << QFileInfo(conn->info().sqliteFileFor()).absolutePath();
  int ficheiros = 0;
  for (const QString &p : std::as_const(pastas)) {
    QDirIterator it(p, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      if (f.open(QIODevice::ReadOnly)) {
        tudo += f.readAll();
        ++ficheiros;
      }
    }
  }
  EXPECT_GE(ficheiros, 2);
  for (const QString &segredo : {smtp, smtpEmpresa, ss, bd, utilizador, nif}) {
    const QByteArray claro = segredo.toUtf8();
    EXPECT_FALSE(tudo.contains(claro)) << segredo.toStdString();
    // In base64 too, at each of the three alignments it can take inside a longer text.
    for (int desvio = 0; desvio < 3; ++desvio) {
      QByteArray b64 = (QByteArray(desvio, '\0') + claro).toBase64();
      b64 = b64.mid(desvio ? 4 : 0);
      b64.chop(4);
      EXPECT_FALSE(tudo.contains(b64)) << segredo.toStdString() << " " << desvio;
    }
  }
}

QV_INSTANTIATE_DB_TEST(SegredosTest);

} // namespace
