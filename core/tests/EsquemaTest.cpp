#include "core/RotinasEsquema.h"
#include "core/Sessao.h"

#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

static void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

using namespace CV2004RotinasBase;

namespace {

class Esquema : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    sessao_.MotorSQL.Iniciar(engine() == DbEngine::SQLite ? 1 : 2);
    sessao_.PastaInstalacao = pasta_.path();
    Sessao::definir(&sessao_);
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  int conta(const QString &tabela) { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
  void codigos(const QStringList &lista) {
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Artigos")));
    for (const QString &c : lista)
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Artigos (Codigo) VALUES (?)"), {c}));
  }
  Sessao sessao_;
  QTemporaryDir pasta_;
  ScriptedDialogs dialogos_; // no dialog unless a test expects one
};

} // namespace

TEST_P(Esquema, ProbesAnswerForColumnsTablesAndRows) {
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Faltas (IdFalta INTEGER, Horas NUMERIC(19,4))")));
  EXPECT_TRUE(ExisteCampo(QStringLiteral("Horas"), QStringLiteral("Faltas"), *conn)); // no rows, still there
  EXPECT_TRUE(ExisteCampo(QStringLiteral("HORAS"), QStringLiteral("faltas"), *conn));
  EXPECT_FALSE(ExisteCampo(QStringLiteral("Minutos"), QStringLiteral("Faltas"), *conn));
  EXPECT_FALSE(ExisteCampo(QStringLiteral("Horas"), QStringLiteral("FaltasAntigas"), *conn));
  EXPECT_TRUE(ExisteTabela(QStringLiteral("Faltas"), *conn));
  EXPECT_FALSE(ExisteTabela(QStringLiteral("FaltasAntigas"), *conn));

  EXPECT_FALSE(ContaRegistos(QStringLiteral("Faltas"), *conn));
  EXPECT_FALSE(ContaRegistos(QStringLiteral("FaltasAntigas"), *conn));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Faltas VALUES (1, 8)")));
  EXPECT_TRUE(ContaRegistos(QStringLiteral("Faltas"), *conn));

  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE VIEW vFaltas AS SELECT IdFalta FROM Faltas")));
  EXPECT_TRUE(ExisteTabela(QStringLiteral("vFaltas"), *conn));
  EXPECT_TRUE(ExisteCampo(QStringLiteral("IdFalta"), QStringLiteral("vFaltas"), *conn));

  // Probing while the caller still reads a query of the same connection (the
  // PostgreSQL driver streams one query at a time, so only SQLite allows it).
  if (engine() != DbEngine::SQLite)
    return;
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Faltas VALUES (2, 4), (3, 2)")));
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT IdFalta FROM Faltas ORDER BY IdFalta")));
  int lidas = 0;
  while (q.next()) {
    ++lidas;
    EXPECT_FALSE(ExisteCampo(QStringLiteral("Minutos"), QStringLiteral("Faltas"), *conn));
    EXPECT_TRUE(ContaRegistos(QStringLiteral("Faltas"), *conn));
  }
  EXPECT_EQ(lidas, 3);
}

TEST_P(Esquema, FailedProbesLeaveTheCallersTransactionUsable) {
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Recibos (IdRecibo INTEGER, Codigo VARCHAR(10))")));
  ASSERT_TRUE(conn->begin());
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Recibos VALUES (1, 'R1')")));
  EXPECT_FALSE(ExisteCampo(QStringLiteral("NaoExiste"), QStringLiteral("Recibos"), *conn));
  EXPECT_FALSE(ExisteTabela(QStringLiteral("NaoExiste"), *conn));
  EXPECT_FALSE(ContaRegistos(QStringLiteral("NaoExiste"), *conn));
  EXPECT_FALSE(ApagaTabela(QStringLiteral("NaoExiste"), *conn));
  EXPECT_FALSE(ApagaVista(QStringLiteral("Recibos"), *conn)); // a table, not a view
  EXPECT_EQ(ProximoCodigo(*conn, QStringLiteral("NaoExiste"), QStringLiteral("Codigo"), QStringLiteral("R")),
            QStringLiteral("R"));
  EXPECT_TRUE(ExisteCampo(QStringLiteral("Codigo"), QStringLiteral("Recibos"), *conn));
  EXPECT_EQ(ProximoCodigo(*conn, QStringLiteral("Recibos"), QStringLiteral("Codigo"), QStringLiteral("R")),
            QStringLiteral("R2")); // sees the transaction's own row
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Recibos VALUES (2, 'R2')"))) << conn->lastError().toStdString();
  EXPECT_EQ(conn->transactionDepth(), 1);
  ASSERT_TRUE(conn->commit()) << conn->lastError().toStdString();
  EXPECT_EQ(conta(QStringLiteral("Recibos")), 2);
}

TEST_P(Esquema, DropsRunTheNameAsGivenAndAnswerWhetherTheyRan) {
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Trabalho (Id INTEGER)")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE vitima (Id INTEGER)")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE VIEW vTrabalho AS SELECT Id FROM Trabalho")));

  EXPECT_FALSE(ApagaTabela(QStringLiteral("vTrabalho"), *conn));
  EXPECT_TRUE(ApagaVista(QStringLiteral("vTrabalho"), *conn));
  EXPECT_FALSE(ApagaVista(QStringLiteral("vTrabalho"), *conn));
  EXPECT_TRUE(ApagaTabela(QStringLiteral(" Trabalho "), *conn));
  EXPECT_FALSE(ExisteTabela(QStringLiteral("Trabalho"), *conn));
  EXPECT_FALSE(ApagaTabela(QStringLiteral("Trabalho"), *conn));
  EXPECT_FALSE(ApagaTabela(QString(), *conn));

  // The name goes into the statement as the caller wrote it, quoted form included.
  EXPECT_TRUE(ApagaTabela(QStringLiteral("\"vitima\""), *conn)) << conn->lastError().toStdString();
  EXPECT_FALSE(ExisteTabela(QStringLiteral("vitima"), *conn));

  // A table of another database, by <database>.<table>.
  QString outra;
  auto segunda = testdb::openFresh(engine(), &outra);
  ASSERT_TRUE(segunda);
  ASSERT_TRUE(segunda->exec(QStringLiteral("CREATE TABLE Temporaria (Id INTEGER)")));
  segunda.reset();
  ASSERT_TRUE(conn->attach(outra));
  EXPECT_TRUE(ApagaTabela(outra + QStringLiteral(".Temporaria"), *conn)) << conn->lastError().toStdString();
  EXPECT_FALSE(conn->tableExists(outra + QStringLiteral(".Temporaria")));
  conn.reset();
  testdb::dropDatabase(engine(), outra);
}

TEST_P(Esquema, NextCodeFollowsTheGreatestStoredCode) {
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Artigos (Codigo VARCHAR(30))")));
  struct Caso {
    QStringList guardados;
    const char *prefixo, *proximo;
  } casos[] = {
      {{"F001", "F002", "F009", "G100"}, "F", "F010"},
      {{"F001", "F009"}, "f", "F010"}, // the head comes from the stored code
      {{"F001"}, "H", "H"},
      {{"AB", "ABC"}, "", "ABC1"},
      {{"7", "99"}, "", "100"},
      {{"A7"}, "A", "A8"},
      {{"A9"}, "A", "A10"},
      {{"A9", "A10"}, "A", "A10"}, // text order: A9 is still the greatest
      {{"X0099"}, "X", "X0100"},
      {{"X99999999999999999999"}, "X", "X100000000000000000000"},
      {{"  Z05  "}, "", "Z06"},
      {{}, "Q", "Q"},
      {{"D´01", "D02"}, "D'", "D´02"}, // the prefix is matched in its stored form
  };
  for (const Caso &c : casos) {
    codigos(c.guardados);
    EXPECT_EQ(ProximoCodigo(*conn, QStringLiteral("Artigos"), QStringLiteral("Codigo"), QString::fromUtf8(c.prefixo)),
              QString::fromUtf8(c.proximo))
        << c.guardados.join(',').toStdString() << " / " << c.prefixo;
  }
  // A prefix cannot reach the SQL text.
  codigos({QStringLiteral("F1")});
  EXPECT_EQ(ProximoCodigo(*conn, QStringLiteral("Artigos"), QStringLiteral("Codigo"), QStringLiteral("' OR 1=1 --")),
            QStringLiteral("' OR 1=1 --"));
  EXPECT_EQ(conta(QStringLiteral("Artigos")), 1);
}

TEST_P(Esquema, ListingsTablesOfAnotherDatabase) {
  EXPECT_EQ(TipoTabelaListagens(), 1);
  EXPECT_EQ(TabelaListagensBase(QString()), QStringLiteral("Listagens"));
  EXPECT_EQ(TabelaListagensBase(QStringLiteral("   ")), QStringLiteral("Listagens"));
  EXPECT_EQ(TabelaUserLista(QString()), QStringLiteral("UserLista"));

  QString principal;
  auto p = testdb::openFresh(engine(), &principal);
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->exec(QStringLiteral("CREATE TABLE Listagens (NumListagem INTEGER)")));
  ASSERT_TRUE(p->exec(QStringLiteral("CREATE TABLE UserLista (NumListagem INTEGER)")));
  ASSERT_TRUE(p->exec(QStringLiteral("INSERT INTO Listagens VALUES (5)")));
  p.reset();
  ASSERT_TRUE(conn->attach(principal));
  EXPECT_EQ(TabelaListagensBase(principal), principal + QStringLiteral(".Listagens"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NumListagem FROM ") + TabelaListagensBase(principal)).toInt(), 5);
  EXPECT_TRUE(ExisteTabela(TabelaUserLista(principal), *conn));
  EXPECT_FALSE(ContaRegistos(TabelaUserLista(principal), *conn));
  conn.reset();
  testdb::dropDatabase(engine(), principal);
}

TEST_P(Esquema, BackupFactsComeFromTheNewestCopyInTheBackupFolder) {
  QDir pasta(pasta_.path());
  ASSERT_TRUE(pasta.mkdir(QStringLiteral("copias")));
  const QString copias = pasta.filePath(QStringLiteral("copias"));
  {
    QFile f(pasta.filePath(QStringLiteral("BackupCV.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringLiteral("  ") + copias + QStringLiteral("  \r\n")).toUtf8());
  }
  auto copia = [&](const QString &nome, const QDateTime &quando) {
    QFile f(QDir(copias).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.flush();
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
  };
  const QString base = dbName;
  copia(base + QStringLiteral("_20240101.db"), QDateTime(QDate(2024, 1, 1), QTime(3, 0)));
  copia(base.toUpper() + QStringLiteral("_20240301.sql"), QDateTime(QDate(2024, 3, 1), QTime(23, 15, 7)));
  copia(QStringLiteral("outra_20250101.db"), QDateTime(QDate(2025, 1, 1), QTime(1, 0)));

  QString nome, data, dispositivo, localizacao;
  bool criada = true;
  ASSERT_TRUE(InfoServidorBackup(base, *conn, nome, data, dispositivo, localizacao, criada));
  EXPECT_EQ(nome, base.toUpper() + QStringLiteral("_20240301.sql"));
  EXPECT_EQ(data, QStringLiteral("2024-03-01 23:15:07"));
  EXPECT_EQ(dispositivo, QStringLiteral("#NONE#"));
  EXPECT_EQ(localizacao, QDir(copias).absoluteFilePath(nome));
  EXPECT_FALSE(criada);
}

TEST_P(Esquema, BackupFactsOfADatabaseNeverBackedUp) {
  QString nome, data, dispositivo, localizacao;
  bool criada = true;
  // No backup file, no schema record: nothing tells when it was made.
  ASSERT_TRUE(InfoServidorBackup(dbName, *conn, nome, data, dispositivo, localizacao, criada));
  EXPECT_EQ(nome, QStringLiteral("#Sem Backup#"));
  EXPECT_EQ(data, QStringLiteral("1900-01-01 00:00:00"));
  EXPECT_EQ(dispositivo, QStringLiteral("#NONE#"));
  EXPECT_EQ(localizacao, QStringLiteral("#NONE#"));
  EXPECT_FALSE(criada);

  // A database made from the catalogue records its creation date.
  SchemaCatalogue vazio(DatabaseKind::CompanyYear);
  QString erro;
  ASSERT_TRUE(vazio.createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  ASSERT_TRUE(
      conn->exec(QStringLiteral("UPDATE InfoEsquema SET DataCriacao = ?"), {QStringLiteral("2023-12-31 08:09:10")}));
  ASSERT_TRUE(InfoServidorBackup(dbName, *conn, nome, data, dispositivo, localizacao, criada));
  EXPECT_EQ(nome, QStringLiteral("#Criada/Sem Backup#"));
  EXPECT_EQ(data, QStringLiteral("2023-12-31 08:09:10"));
  EXPECT_TRUE(criada);

  // The same facts of another database, read through the caller's connection.
  QString outra;
  auto segunda = testdb::openFresh(engine(), &outra);
  ASSERT_TRUE(segunda);
  ASSERT_TRUE(vazio.createDatabase(*segunda, &erro, testdb::relogio())) << erro.toStdString();
  ASSERT_TRUE(
      segunda->exec(QStringLiteral("UPDATE InfoEsquema SET DataCriacao = ?"), {QStringLiteral("2020-05-06 07:08:09")}));
  segunda.reset();
  ASSERT_TRUE(InfoServidorBackup(outra, *conn, nome, data, dispositivo, localizacao, criada));
  EXPECT_EQ(nome, QStringLiteral("#Criada/Sem Backup#"));
  EXPECT_EQ(data, QStringLiteral("2020-05-06 07:08:09"));
  EXPECT_TRUE(criada);

  // A database that does not exist was never created nor backed up.
  ASSERT_TRUE(InfoServidorBackup(QStringLiteral("NaoHa_2099"), *conn, nome, data, dispositivo, localizacao, criada));
  EXPECT_EQ(nome, QStringLiteral("#Sem Backup#"));
  EXPECT_FALSE(criada);
  conn.reset();
  testdb::dropDatabase(engine(), outra);
}

TEST_P(Esquema, BackupFactsFailWhenTheDatabaseCannotBeRead) {
  conn->handle().close();
  dialogos_.answerError(false, QStringLiteral("VERIFICAR BACKUP DA BASEDADOS"));
  QString nome = QStringLiteral("antes"), data, dispositivo, localizacao;
  bool criada = true;
  EXPECT_FALSE(InfoServidorBackup(dbName, *conn, nome, data, dispositivo, localizacao, criada));
  EXPECT_EQ(nome, QStringLiteral("antes"));
  EXPECT_FALSE(criada);
  ASSERT_EQ(dialogos_.errors().size(), 1);
  EXPECT_EQ(dialogos_.errors().first().text, QStringLiteral("VERIFICAR BACKUP DA BASEDADOS"));
  EXPECT_FALSE(dialogos_.errors().first().errorDescription.isEmpty());
}

QV_INSTANTIATE_DB_TEST(Esquema);
