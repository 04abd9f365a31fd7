#include "core/Cls2001Criptar.h"
#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "core/cls0000Criptar.h"

#include "platform/db/DbConnectionInfo.h"
#include "platform/sys/CodePageText.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

static void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

using namespace CV2004RotinasBase;

namespace {

// A session whose installation folder is a fresh temporary folder.
class Instalacao : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta_.isValid());
    sessao_.PastaInstalacao = pasta_.path();
    Sessao::definir(&sessao_);
  }
  void TearDown() override { Sessao::definir(nullptr); }
  void escreve(const QString &nome, const QByteArray &conteudo) {
    QFile f(QDir(pasta_.path()).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }
  QTemporaryDir pasta_;
  Sessao sessao_;
};

// "PWD=[CV]" and the enciphered form of a password as the writing tool makes
// it: two digits, the password shifted back by their number modulo the fixed
// modulus, two filler characters.
template <typename Cifra> QString protege(const QString &senha, int numero) {
  const int desvio = numero % ModuloSenhaLigacao;
  QByteArray codigos = CriptarComum::Codigos(senha);
  for (char &c : codigos)
    c = char((quint8(c) - desvio) & 0xFF);
  Cifra c;
  c.DoEncrypta(QString::number(numero).rightJustified(2, QLatin1Char('0')) + CriptarComum::Texto(codigos) +
                   QStringLiteral("zz"),
               ChaveSenhaLigacao());
  EXPECT_TRUE(c.Valido());
  return QStringLiteral("[CV]") + c.texto();
}

} // namespace

TEST_F(Instalacao, InstallationFilesByKindWord) {
  const struct {
    const char *tipo, *ficheiro;
  } tipos[] = {{"OBDC", "InstCV.txt"},       {"BACKUP", "BackupCV.txt"},  {"LIGAR", "ExternalCV.txt"},
               {"GRUPO", "GrupoCV.txt"},     {"OLDCTB", "OldCtbCV.txt"},  {"PATH", "DirEmpCV.txt"},
               {"EXPORT", "MasterCV.txt"},   {"INFOLOGIA", "InfoCV.txt"}, {"GESTAO", "GestaoCV.txt"},
               {"POSTOFACT", "PostoCV.txt"}, {"SEDEFACT", "SedeCV.txt"},  {"ORIGEM", "OrigemCV.txt"},
               {"IMPORT", "ImportCV.txt"},   {"SERVER", "SERVER.txt"}};
  for (const auto &t : tipos)
    escreve(QString::fromUtf8(t.ficheiro), QByteArray("linha de ") + t.tipo + "\r\nsegunda linha\r\n");
  for (const auto &t : tipos) {
    EXPECT_EQ(LerFicheiroInstalacao(QString::fromUtf8(t.tipo), QString()), QStringLiteral("linha de ") + t.tipo);
    EXPECT_EQ(LerFicheiroInstalacao(QString::fromUtf8(t.tipo).toLower(), QString()),
              QStringLiteral("linha de ") + t.tipo);
  }
  EXPECT_EQ(LerFicheiroInstalacao(QStringLiteral("OUTRO"), QString()), QString());
  EXPECT_EQ(LerFicheiroInstalacao(QStringLiteral("InstCV.txt"), QString()), QString());
}

TEST_F(Instalacao, InstallationFileLineTrimmedWithPasswordAndEncodings) {
  escreve(QStringLiteral("InstCV.txt"), "   Provider=SQLite;Data Source=/dados   \n");
  EXPECT_EQ(LerFicheiroInstalacao(QStringLiteral("OBDC"), QString()),
            QStringLiteral("Provider=SQLite;Data Source=/dados"));
  EXPECT_EQ(LerFicheiroInstalacao(QStringLiteral("obdc"), QStringLiteral("s3gr3do")),
            QStringLiteral("Provider=SQLite;Data Source=/dados;PWD=s3gr3do"));

  escreve(QStringLiteral("InstCV.txt"), "     \r\nProvider=SQLite\r\n");
  EXPECT_EQ(LerFicheiroInstalacao(QStringLiteral("OBDC"), QString()), QString());
  escreve(QStringLiteral("InstCV.txt"), "");
  EXPECT_EQ(LerFicheiroInstalacao(QStringLiteral("OBDC"), QStringLiteral("x")), QString());
  QFile::remove(QDir(pasta_.path()).filePath(QStringLiteral("InstCV.txt")));
  EXPECT_EQ(LerFicheiroInstalacao(QStringLiteral("OBDC"), QStringLiteral("x")), QString());

  // Older installers wrote the Windows code page; newer files are UTF-8.
  escreve(QStringLiteral("DirEmpCV.txt"),
          CodePageText::encode(QStringLiteral("C:\\Dados\\Gestão Ação"), CodePageText::CodePage::Windows1252));
  EXPECT_EQ(LerFicheiroInstalacao(QStringLiteral("PATH"), QString()), QStringLiteral("C:\\Dados\\Gestão Ação"));
  escreve(QStringLiteral("DirEmpCV.txt"), "\xEF\xBB\xBF/srv/Gest\xC3\xA3o");
  EXPECT_EQ(LerFicheiroInstalacao(QStringLiteral("PATH"), QString()), QStringLiteral("/srv/Gestão"));
}

TEST(Ligacao, ProtectedPasswordsAreMadePlain) {
  const QString antes = QStringLiteral("Provider=PostgreSQL;Data Source=srv;UID=rh;PWD=");
  // Both ciphers, shifts from 0 to 6 and a password with a character near the top of the code page.
  for (int numero : {0, 23, 6, 99}) {
    EXPECT_EQ(DecifraSenhaLigacao(antes + protege<Cls2001Criptar>(QStringLiteral("Pa$s;wörd"), numero)),
              antes + QStringLiteral("Pa$s;wörd"))
        << numero;
    EXPECT_EQ(DecifraSenhaLigacao(antes + protege<cls0000Criptar>(QStringLiteral("ÿ antiga"), numero)),
              antes + QStringLiteral("ÿ antiga"))
        << numero;
  }
  // The marker is found with any case of the key; the key is written back as PWD=.
  EXPECT_EQ(DecifraSenhaLigacao(QStringLiteral("uid=a;pwd=") + protege<Cls2001Criptar>(QStringLiteral("x1"), 14)),
            QStringLiteral("uid=a;PWD=x1"));

  // Leading characters that are not digits give no shift.
  Cls2001Criptar c;
  c.DoEncrypta(QStringLiteral("ab") + QStringLiteral("segredo") + QStringLiteral("!!"), ChaveSenhaLigacao());
  EXPECT_EQ(DecifraSenhaLigacao(antes + QStringLiteral("[CV]") + c.texto()), antes + QStringLiteral("segredo"));
  // Fewer than four characters hold no password.
  c.DoEncrypta(QStringLiteral("123"), ChaveSenhaLigacao());
  EXPECT_EQ(DecifraSenhaLigacao(antes + QStringLiteral("[CV]") + c.texto()), antes);

  const QString semMarca = QStringLiteral("Provider=PostgreSQL;UID=rh;PWD=claro;Connect Timeout=30");
  EXPECT_EQ(DecifraSenhaLigacao(semMarca), semMarca);
  EXPECT_EQ(DecifraSenhaLigacao(QStringLiteral("Provider=SQLite;Data Source=/x")),
            QStringLiteral("Provider=SQLite;Data Source=/x"));
  // Neither cipher reads it (another key word): cut right after PWD=.
  Cls2001Criptar outra;
  outra.DoEncrypta(QStringLiteral("00segredo!!"), QStringLiteral("outra"));
  EXPECT_EQ(DecifraSenhaLigacao(antes + QStringLiteral("[CV]") + outra.texto()), antes);
  EXPECT_EQ(DecifraSenhaLigacao(antes + QStringLiteral("[CV]")), antes);
}

TEST_F(Instalacao, TheInstallationFileKeepsItsPasswordSealed) {
  const QString antes = QStringLiteral("Provider=PostgreSQL;Data Source=srv;UID=rh;PWD=");
  struct Caso {
    QString linha, aberta, senha;
  } casos[] = {
      // Under the legacy cipher (the password runs to the end, ";" and all),
      // plain, and with items after it.
      {antes + protege<Cls2001Criptar>(QStringLiteral("Pa$s;wörd"), 23), antes + QStringLiteral("Pa$s;wörd"),
       QStringLiteral("Pa$s;wörd")},
      {antes + QStringLiteral("claro"), antes + QStringLiteral("claro"), QStringLiteral("claro")},
      {antes + QStringLiteral("claro;Connect Timeout=30"), antes + QStringLiteral("claro;Connect Timeout=30"),
       QStringLiteral("claro")},
  };
  for (const Caso &c : casos) {
    escreve(QStringLiteral("InstCV.txt"), (c.linha + QStringLiteral("\r\nsegunda linha\r\n")).toUtf8());
    ASSERT_TRUE(SelaFicheiroInstalacao(QStringLiteral("OBDC")));
    QFile f(QDir(pasta_.path()).filePath(QStringLiteral("InstCV.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray selado = f.readAll();
    f.close();
    EXPECT_TRUE(selado.contains("PWD=[SB]")) << selado.constData();
    EXPECT_FALSE(selado.contains("claro") || selado.contains("Pa$s") || selado.contains("[CV]")) << selado.constData();
    EXPECT_TRUE(selado.endsWith("\r\nsegunda linha\r\n")) << "the other lines stay";
    const QString lida = LerFicheiroInstalacao(QStringLiteral("OBDC"), QString());
    EXPECT_EQ(DecifraSenhaLigacao(lida), c.aberta);
    DbConnectionInfo info;
    ASSERT_TRUE(DbConnectionInfo::parse(lida, info));
    EXPECT_EQ(info.password, c.senha); // sealed, it holds even a ";" whole
    // Sealed once: a second pass leaves the file as it is.
    ASSERT_TRUE(SelaFicheiroInstalacao(QStringLiteral("OBDC")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), selado);
  }
  // Nothing to seal: no password, an empty one, or one that no longer deciphers.
  Cls2001Criptar outra;
  outra.DoEncrypta(QStringLiteral("00segredo!!"), QStringLiteral("outra"));
  for (const QString &l : {QStringLiteral("Provider=SQLite;Data Source=/x"), antes,
                           QString(antes + QStringLiteral("[CV]") + outra.texto())})
    EXPECT_EQ(SelaSenhaLigacao(l), l);
  // A sealed password that does not open (another installation's key) gives none.
  EXPECT_EQ(DecifraSenhaLigacao(antes + QStringLiteral("[SB]AAAA;UID=x")), antes + QStringLiteral(";UID=x"));
  EXPECT_TRUE(SelaFicheiroInstalacao(QStringLiteral("GESTAO"))) << "a missing file is nothing to do";
}

TEST(Ligacao, ItemsAreReplacedOrAddedByTextSearch) {
  struct Caso {
    const char *ligacao, *base, *resultado;
  } casos[] = {
      {"Provider=SQLite;database=Velha;Data Source=/d", "Nova", "Provider=SQLite;DATABASE=Nova;Data Source=/d"},
      {"Provider=SQLite;Data Source=/d;DATABASE=Velha", "Nova", "Provider=SQLite;Data Source=/d;DATABASE=Nova"},
      {"Provider=SQLite;Data Source=/d", "Nova", "Provider=SQLite;Data Source=/d;DATABASE=Nova"},
      {"Provider=SQLite;Data Source=/d;  ", "Nova", "Provider=SQLite;Data Source=/d;DATABASE=Nova"},
      {"", "Nova", ""},
      {"   ", "Nova", ""},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(LigacaoComBase(QString::fromUtf8(c.ligacao), QString::fromUtf8(c.base)), QString::fromUtf8(c.resultado))
        << c.ligacao;
  EXPECT_EQ(LigacaoComFicheiro(QStringLiteral("Driver=x;dbq=C:\\a.mdb;UID=u"), QStringLiteral("/b.db")),
            QStringLiteral("Driver=x;DBQ=/b.db;UID=u"));
  EXPECT_EQ(LigacaoComFicheiro(QStringLiteral("Driver=x"), QStringLiteral("/b.db")),
            QStringLiteral("Driver=x;DBQ=/b.db"));
}

TEST(Ligacao, PartsOfAConnectionString) {
  QString fonte = QStringLiteral("lixo"), servidor = QStringLiteral("lixo"), base, utilizador, senha;
  EXPECT_TRUE(
      PartesLigacao(QStringLiteral("Provider=PostgreSQL;data source=db.local:5433;Database=Emp1_2024;UID=ana;PWD=p=1"),
                    fonte, servidor, base, utilizador, senha));
  EXPECT_EQ(fonte, QStringLiteral("db.local:5433"));
  EXPECT_EQ(servidor, QString());
  EXPECT_EQ(base, QStringLiteral("Emp1_2024"));
  EXPECT_EQ(utilizador, QStringLiteral("ana"));
  EXPECT_EQ(senha, QStringLiteral("p=1"));

  QString s;
  EXPECT_TRUE(ServidorDaLigacao(QStringLiteral("Driver=SQL;SERVER=.;DATABASE=x"), s));
  EXPECT_EQ(s, QStringLiteral("."));
  EXPECT_FALSE(ServidorDaLigacao(QStringLiteral("Provider=SQLite;Data Source=/x"), s));
  EXPECT_EQ(s, QString());
  EXPECT_TRUE(BaseDaLigacao(QStringLiteral("DATABASE=Principal"), s));
  EXPECT_EQ(s, QStringLiteral("Principal"));
  EXPECT_FALSE(BaseDaLigacao(QStringLiteral("Initial Catalog=Principal"), s));
  EXPECT_EQ(s, QString());
}

TEST(Ligacao, FileOfAFileDatabase) {
  QString f = QStringLiteral("lixo");
  EXPECT_TRUE(BaseDeFicheiro(QStringLiteral("Driver=x;DBQ=C:\\Dados\\Emp.mdb;UID=admin;PWD="), f));
  EXPECT_EQ(f, QStringLiteral("C:\\Dados\\Emp.mdb"));
  EXPECT_TRUE(BaseDeFicheiro(QStringLiteral("Provider=SQLite;Data Source=/srv/qv;DATABASE=Emp1_2024"), f));
  EXPECT_EQ(f, QStringLiteral("/srv/qv/Emp1_2024.db"));
  EXPECT_TRUE(BaseDeFicheiro(QStringLiteral("Provider=SQLite;Data Source=/srv/qv/Principal.db"), f));
  EXPECT_EQ(f, QStringLiteral("/srv/qv/Principal.db"));
  // A server database and a folder without a database have no file.
  EXPECT_FALSE(BaseDeFicheiro(QStringLiteral("Provider=PostgreSQL;Data Source=h;DATABASE=Emp1"), f));
  EXPECT_EQ(f, QString());
  EXPECT_FALSE(BaseDeFicheiro(QStringLiteral("Provider=SQLite;Data Source=/srv/qv"), f));
  EXPECT_FALSE(BaseDeFicheiro(QStringLiteral("Provider=SQLite"), f));
}

TEST(Ligacao, ConnectTimeoutIsRewrittenInBothSessionStrings) {
  Sessao s;
  Sessao::definir(&s);
  s.TempoLigacao = 45;
  s.LigacaoAno = QStringLiteral("Provider=SQLite;connect timeout=15;Data Source=/d");
  s.LigacaoPrincipal = QStringLiteral("Provider=SQLite;Data Source=/d;CONNECT TIMEOUT=15");
  AjustaTimeoutLigacao();
  EXPECT_EQ(s.LigacaoAno, QStringLiteral("Provider=SQLite;Connect Timeout=60;Data Source=/d"));
  EXPECT_EQ(s.LigacaoPrincipal, QStringLiteral("Provider=SQLite;Data Source=/d;Connect Timeout=60"));

  s.TempoLigacao = 120;
  s.LigacaoPrincipal = QStringLiteral("Provider=SQLite;Data Source=/d");
  AjustaTimeoutLigacao();
  EXPECT_EQ(s.LigacaoAno, QStringLiteral("Provider=SQLite;Connect Timeout=120;Data Source=/d"));
  EXPECT_EQ(s.LigacaoPrincipal, QStringLiteral("Provider=SQLite;Data Source=/d"));
  Sessao::definir(nullptr);
}

class LigacaoBase : public DbTest {};

TEST_P(LigacaoBase, ConnectionsAreTestedAndDescribed) {
  const QString ligacao = testdb::connectionString(engine(), dbName);
  EXPECT_TRUE(TestaLigacao(ligacao));
  EXPECT_FALSE(TestaLigacao(testdb::connectionString(engine(), QStringLiteral("NaoExiste_123"))));
  EXPECT_FALSE(TestaLigacao(QStringLiteral("Provider=Oracle;Data Source=x")));
  EXPECT_FALSE(TestaLigacao(QString()));
  if (engine() == DbEngine::PostgreSQL)
    EXPECT_FALSE(TestaLigacao(
        LigacaoComBase(ligacao.left(ligacao.indexOf(QStringLiteral("PWD="))) + QStringLiteral("PWD=errada;"), dbName)));
  else
    EXPECT_FALSE(QFileInfo::exists(QDir(testdb::sqliteFolder()).filePath(QStringLiteral("NaoExiste_123.db"))));

  QString utilizador = QStringLiteral("lixo"), base, servidor, senha;
  EXPECT_TRUE(PartesLigacaoAdo(*conn, utilizador, base, servidor, senha));
  EXPECT_EQ(base, dbName);
  if (engine() == DbEngine::PostgreSQL) {
    QString fonte, servidorTexto, baseTexto, utilizadorTexto, senhaTexto;
    PartesLigacao(ligacao, fonte, servidorTexto, baseTexto, utilizadorTexto, senhaTexto);
    EXPECT_EQ(utilizador, utilizadorTexto);
    EXPECT_EQ(senha, senhaTexto);
    EXPECT_EQ(servidor, fonte);
  } else {
    EXPECT_EQ(utilizador, QString());
    EXPECT_EQ(servidor, QString());
  }
}

QV_INSTANTIATE_DB_TEST(LigacaoBase);
