// The place tables on both engines: a year database made before them gets the
// tax offices, identification archives and marital statuses with one row per
// code, the parishes' stamps and the employee's tax office; a delete is
// refused while any table that refers to the record holds its key, and the
// refusal names what holds it.
#include "tables/LugaresSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"

#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace {

class LugaresTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    LugaresSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  // A row of `tabela` under that code; its id.
  // The parishes' columns in the order of their table, in lower case.
  QStringList colunasFreguesia() {
    QStringList r;
    for (const QString &c : conn->columns(QStringLiteral("Freguesia")))
      r << c.toLower();
    return r;
  }
  static QStringList ordemFreguesia() {
    return {QStringLiteral("idfreg"),       QStringLiteral("codfreg"),      QStringLiteral("descfreg"),
            QStringLiteral("concelhofreg"), QStringLiteral("distritofreg"), QStringLiteral("registo"),
            QStringLiteral("controlodata"), QStringLiteral("controlouser")};
  }
  int linha(const QString &tabela, const QString &id, const QString &codigo, const QString &valor) {
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, codigo), {valor});
    return conn->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(id, tabela, codigo), {valor}).toInt();
  }
};

TEST_P(LugaresTest, AYearDatabaseMadeBeforeThePlaceTablesGetsThemWithOneRowPerCode) {
  ASSERT_GE(ano().version(), 10);
  for (const char *t : {"BairroFiscal", "ZonasPais", "EstadoCivil"})
    exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
  // The parishes of an older year, without the stamps, with a row to keep; employees without a tax office.
  exec(QStringLiteral("DROP TABLE Freguesia"));
  exec(QStringLiteral("CREATE TABLE Freguesia (IdFreg INTEGER, CodFreg VARCHAR(6), DescFreg VARCHAR(50), "
                      "ConcelhoFreg VARCHAR(50), DistritoFreg VARCHAR(50))"));
  exec(QStringLiteral("INSERT INTO Freguesia (IdFreg, CodFreg, DescFreg) VALUES (3, '110601', 'Alvalade')"));
  exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN IdBairroFiscal"));
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 9, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());

  const struct {
    const char *tabela, *id, *codigo, *nome;
  } tabelas[] = {{"BairroFiscal", "IdBairroFiscal", "CodBairroFiscal", "DescBairroFiscal"},
                 {"ZonasPais", "IdZonaPais", "CodZonaPais", "DescZonaPais"},
                 {"EstadoCivil", "IdEstadoCivil", "CodEstadoCivil", "DescEstadoCivil"}};
  for (const auto &t : tabelas) {
    SCOPED_TRACE(t.tabela);
    const QString tabela = QLatin1String(t.tabela);
    for (const char *c : {t.id, t.codigo, t.nome, "Registo", "ControloUser", "ControloData"})
      EXPECT_TRUE(conn->columnExists(tabela, QLatin1String(c))) << c;
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('C1', 'Um')").arg(tabela, t.codigo, t.nome);
    EXPECT_TRUE(conn->exec(sql)) << conn->lastError().toStdString();
    EXPECT_FALSE(conn->exec(sql)) << "a code taken";
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(), 1);
  }
  // The parish kept, now with its stamps; the employee in no tax office.
  for (const char *c : {"Registo", "ControloUser", "ControloData"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Freguesia"), QLatin1String(c))) << c;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescFreg FROM Freguesia WHERE IdFreg = 3")).toString(),
            QStringLiteral("Alvalade"));
  EXPECT_EQ(colunasFreguesia(), ordemFreguesia());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdBairroFiscal FROM Funcionario")).toInt(), 0);
}

// The parishes' stamps stand the day it was made, the day of the last change and its user: so in a year made
// new, and so in a year whose parishes got the user before the day, each row keeping its values.
TEST_P(LugaresTest, TheParishesStampsStandTheDayOfTheLastChangeBeforeItsUser) {
  EXPECT_EQ(colunasFreguesia(), ordemFreguesia()) << "a year made new";

  exec(QStringLiteral("DROP TABLE Freguesia"));
  exec(QStringLiteral("CREATE TABLE Freguesia (IdFreg INTEGER, CodFreg VARCHAR(6), DescFreg VARCHAR(50), "
                      "ConcelhoFreg VARCHAR(50), DistritoFreg VARCHAR(50), Registo VARCHAR(10), "
                      "ControloUser VARCHAR(10), ControloData VARCHAR(10))"));
  exec(QStringLiteral("INSERT INTO Freguesia (IdFreg, CodFreg, DescFreg, Registo, ControloUser, ControloData) "
                      "VALUES (3, '110601', 'Alvalade', '2024-01-05', 'ANA', '2025-02-06'), "
                      "(4, '110602', 'Ameixoeira', NULL, NULL, NULL)"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 119, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(colunasFreguesia(), ordemFreguesia()) << "a year made before";
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT IdFreg, CodFreg, Registo, ControloData, ControloUser FROM "
                                            "Freguesia ORDER BY IdFreg")));
  QStringList linhas;
  while (q.next())
    linhas << QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).isNull() ? QStringLiteral("-") : q.value(4).toString());
  EXPECT_EQ(linhas,
            (QStringList{QStringLiteral("3 110601 2024-01-05 2025-02-06 ANA"), QStringLiteral("4 110602   -")}));
}

// Each referring table keeps the record it points to, and only that one; the
// refusal names the rows that hold it.
TEST_P(LugaresTest, ARecordInUseIsRefusedNamingWhatHoldsIt) {
  const struct {
    const char *tabela, *id, *codigo, *porTabela, *porColuna, *nome;
  } casos[] = {
      {"BairroFiscal", "IdBairroFiscal", "CodBairroFiscal", "Funcionario", "IdBairroFiscal", "Funcionários"},
      {"ZonasPais", "IdZonaPais", "CodZonaPais", "Funcionario", "IdZonaPais", "Funcionários"},
      {"EstadoCivil", "IdEstadoCivil", "CodEstadoCivil", "Funcionario", "IdEstadoCivil", "Funcionários"},
      {"Freguesia", "IdFreg", "CodFreg", "Estabelecimento", "IdFreg", "Estabelecimentos"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.tabela) + " by " + c.porTabela);
    const QString tabela = QLatin1String(c.tabela), id = QLatin1String(c.id), codigo = QLatin1String(c.codigo);
    const QString por = QLatin1String(c.porTabela), coluna = QLatin1String(c.porColuna);
    const int usado = linha(tabela, id, codigo, QStringLiteral("USADO"));
    linha(tabela, id, codigo, QStringLiteral("LIVRE"));
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(por, coluna), {usado});
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (0)").arg(por, coluna));
    const RegistoEmUso::Verificacao pode =
        RegistoEmUso::Referido(tabela, id, codigo,
                               {{por, coluna, QString::fromUtf8(c.nome)},
                                {QStringLiteral("TabelaQueNaoExiste"), coluna, QStringLiteral("X")}});
    QString motivo;
    EXPECT_FALSE(pode(*conn, QStringLiteral("USADO"), motivo));
    EXPECT_EQ(motivo, RegistoEmUso::TextoEmUso({QString::fromUtf8(c.nome)}));
    EXPECT_TRUE(motivo.startsWith(RegistoEmUso::TextoEmUso()));
    for (const char *livre : {"LIVRE", "XPTO", ""}) {
      motivo.clear();
      EXPECT_TRUE(pode(*conn, QLatin1String(livre), motivo)) << livre << motivo.toStdString();
      EXPECT_TRUE(motivo.isEmpty());
    }
    exec(QStringLiteral("DELETE FROM ") + por);
  }
}

TEST_P(LugaresTest, ARecordHeldBySeveralTablesNamesEachAndAFailedReadRefuses) {
  const int lx =
      linha(QStringLiteral("Freguesia"), QStringLiteral("IdFreg"), QStringLiteral("CodFreg"), QStringLiteral("110601"));
  // A table that holds the code itself, as text.
  exec(QStringLiteral("CREATE TABLE Sede (IdSede INTEGER, CodFregSede VARCHAR(6))"));
  exec(QStringLiteral("INSERT INTO Sede (IdSede, CodFregSede) VALUES (1, '110601')"));
  exec(QStringLiteral("INSERT INTO Sede (IdSede, CodFregSede) VALUES (2, ?)"), {QString::number(lx)});
  exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, IdFreg) VALUES ('0000', ?)"), {lx});
  const QList<ReferenciaRegisto> por{
      {QStringLiteral("Estabelecimento"), QStringLiteral("IdFreg"), QStringLiteral("Estabelecimentos")},
      {QStringLiteral("Sede"), QStringLiteral("CodFregSede"), QStringLiteral("Sedes"), true}};
  const auto pode =
      RegistoEmUso::Referido(QStringLiteral("Freguesia"), QStringLiteral("IdFreg"), QStringLiteral("CodFreg"), por);
  QString motivo;
  EXPECT_FALSE(pode(*conn, QStringLiteral("110601"), motivo));
  EXPECT_EQ(motivo, RegistoEmUso::TextoEmUso({QStringLiteral("Estabelecimentos"), QStringLiteral("Sedes")}));
  EXPECT_EQ(motivo, QStringLiteral("Não pode eliminar registo! Existem registos associados.\r"
                                   "Em uso em: Estabelecimentos, Sedes."));
  exec(QStringLiteral("DELETE FROM Estabelecimento"));
  EXPECT_FALSE(pode(*conn, QStringLiteral("110601"), motivo));
  EXPECT_EQ(motivo, RegistoEmUso::TextoEmUso({QStringLiteral("Sedes")}));
  // Only the code counts there, never a text that happens to be the key.
  exec(QStringLiteral("DELETE FROM Sede WHERE IdSede = 1"));
  // Inside a delete's transaction, which it leaves usable; it writes nothing.
  ASSERT_TRUE(conn->begin());
  motivo.clear();
  EXPECT_TRUE(pode(*conn, QStringLiteral("110601"), motivo)) << motivo.toStdString();
  EXPECT_TRUE(conn->exec(QStringLiteral("DELETE FROM Freguesia WHERE IdFreg = ?"), {lx}));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Sede")).toInt(), 1);
  ASSERT_TRUE(conn->commit());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Freguesia")).toInt(), 0);
  // A read that fails refuses, with the engine's reason.
  const auto errada = RegistoEmUso::Referido(QStringLiteral("Freguesia"), QStringLiteral("IdFreg"),
                                             QStringLiteral("ColunaQueNaoExiste"), por);
  motivo.clear();
  EXPECT_FALSE(errada(*conn, QStringLiteral("110601"), motivo));
  EXPECT_FALSE(motivo.isEmpty());
  EXPECT_FALSE(motivo.startsWith(RegistoEmUso::TextoEmUso()));
}

QV_INSTANTIATE_DB_TEST(LugaresTest);

} // namespace
