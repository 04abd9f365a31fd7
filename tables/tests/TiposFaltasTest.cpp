// The absence types and remuneration groups on both engines: a year database
// made before the windows gets their columns, their table and one row per
// code; an absence type is in use while an absence is of the type, a group
// while a pay code is in it, and nothing else keeps them.
#include "tables/BancosSchema.h"
#include "tables/RegistoEmUso.h"

#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace {

// Fixture for the tests below: each starts from a year database newly created at the catalogue's
// current version. The upgrade tests then take that database back to an older shape by hand, while
// the in-use tests only add rows to it.
class TiposFaltasTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // GTEST_SKIP returns from SetUp, so conn is not dereferenced below when the engine is missing,
    // and the test body does not run.
    if (!conn)
      GTEST_SKIP() << "engine not available";
    // Both schemas are registered before ano() is asked to create the database, so that their
    // tables are among those it makes.
    BancosSchema::registerSchema();
    EmployeesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  // For statements that must succeed. ASSERT_TRUE returns from this helper alone, so after a
  // failed statement the failure is recorded but the calling test goes on. Statements expected to
  // be refused go straight to conn->exec.
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  // Inserts a row holding nothing but its code, lets the table number it, and reads that id back
  // by the code. The code must not be in the table yet, or the id read may be another row's.
  int linha(const QString &tabela, const QString &id, const QString &cod, const QString &codigo) {
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, cod), {codigo});
    return conn->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(id, tabela, cod), {codigo}).toInt();
  }
  // Each case pairs a code with the answer expected: true when the record is free, false when it
  // is in use. For {"FJ", false} the check must return false and fill motivo with the in-use text;
  // for a true case motivo must stay empty. motivo is declared inside the loop so one case's text
  // cannot satisfy the next.
  void verifica(const RegistoEmUso::Verificacao &pode, const QList<std::pair<const char *, bool>> &casos) {
    for (const auto &c : casos) {
      QString motivo;
      EXPECT_EQ(pode(*conn, QString::fromLatin1(c.first), motivo), c.second) << c.first;
      EXPECT_EQ(motivo.isEmpty(), c.second) << c.first;
      EXPECT_TRUE(c.second || motivo.startsWith(RegistoEmUso::TextoEmUso() + QStringLiteral("\rEm uso em: ")))
          << c.first;
    }
  }
};

TEST_P(TiposFaltasTest, AYearDatabaseMadeBeforeGetsTheColumnsTheGroupsAndOneRowPerCode) {
  // The database is set back to 8 below, so the catalogue must be at 9 or later for the upgrade to
  // have a step to run.
  ASSERT_GE(ano().version(), 9);
  // The absence types as the pay run first declared them, and no groups.
  exec(QStringLiteral("DROP TABLE TipoFalta"));
  // Not made again here, so the upgrade has to create the whole table, whereas TipoFalta comes
  // back short of columns and has to be widened.
  exec(QStringLiteral("DROP TABLE ClasseRem"));
  exec(QStringLiteral("CREATE TABLE TipoFalta (IdTipoFalta INTEGER PRIMARY KEY, CodTipoFalta VARCHAR(10), "
                      "DescTipoFalta VARCHAR(50), TemRemFalta SMALLINT, IdRemFalta INTEGER, BSTipoFalta SMALLINT)"));
  exec(QStringLiteral("INSERT INTO TipoFalta (IdTipoFalta, CodTipoFalta, DescTipoFalta, TemRemFalta, IdRemFalta) "
                      "VALUES (1, 'FJ', 'Falta justificada', 1, 4)"));
  // The prize classes as the pay run first made them: no code, no notes, no unit value.
  exec(QStringLiteral("DROP TABLE ClasseF"));
  exec(QStringLiteral("DROP TABLE ClasseFLin"));
  exec(QStringLiteral("CREATE TABLE ClasseF (IdClasseF INTEGER PRIMARY KEY, DescClasseF VARCHAR(50))"));
  exec(QStringLiteral("CREATE TABLE ClasseFLin (IdClasseFLin INTEGER PRIMARY KEY, IdClasseF INTEGER)"));
  exec(QStringLiteral("DROP TABLE Conta"));
  exec(QStringLiteral("DROP TABLE Banco"));
  // Changing the tables does not change the stored number; it is set back so that upgrade() runs
  // the steps after 8.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 8, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());
  for (const char *c : {"Cl1BSTipoFalta", "Cl2BSTipoFalta", "InfoAssTipoFalta", "DTipoFalta", "IdCCusto", "Registo",
                        "ControloUser", "ControloData"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("TipoFalta"), QLatin1String(c))) << c;
  for (const char *c : {"IdClasseRem", "CodClasseRem", "DescClasseRem", "TituClasseRem", "ObsClasseRem",
                        "CTB1ClasseRem", "CTB2ClasseRem", "Registo"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("ClasseRem"), QLatin1String(c))) << c;
  for (const char *c : {"CodClasseF", "ObsClasseF"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("ClasseF"), QLatin1String(c))) << c;
  for (const char *c : {"NLinhaCLF", "IdCCusto", "PUnitCLF"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("ClasseFLin"), QLatin1String(c))) << c;
  for (const char *c : {"IdBanco", "CodBanco", "DescBanco", "CTB1Banco", "Registo"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Banco"), QLatin1String(c))) << c;
  for (const char *c :
       {"IdConta", "CodConta", "NIBConta", "IBANConta", "SwiftConta", "TpFileConta", "CodMovConta", "IdBancoConta"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Conta"), QLatin1String(c))) << c;
  for (const char *c : {"CodCCusto", "DescCCusto"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("CCusto"), QLatin1String(c))) << c;
  // The type kept, its new columns at their defaults.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescTipoFalta FROM TipoFalta WHERE CodTipoFalta = 'FJ'")).toString(),
            QStringLiteral("Falta justificada"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Cl1BSTipoFalta FROM TipoFalta WHERE CodTipoFalta = 'FJ'")).toInt(), 0);
  // The table built by hand above put no unique rule on the code, yet after the upgrade a second
  // FJ must be refused.
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO TipoFalta (CodTipoFalta) VALUES ('FJ')")));
  linha(QStringLiteral("ClasseRem"), QStringLiteral("IdClasseRem"), QStringLiteral("CodClasseRem"),
        QStringLiteral("SUB"));
  // The groups' codes are kept apart by their window alone: the table holds no index on the code.
  EXPECT_TRUE(conn->exec(QStringLiteral("INSERT INTO ClasseRem (CodClasseRem) VALUES ('SUB')")));
}

// A year database whose prize lines were made under the row id IdClasseFLin,
// indexed on the class alone, keeps every line and its id under IdLinClF.
TEST_P(TiposFaltasTest, APrizeLinesTableMadeUnderTheOldRowIdKeepsItsLines) {
  const bool pg = conn->dialect().isPostgres();
  // Counts the indexes of that name, so 0 or 1. PostgreSQL folds unquoted names to lower case,
  // hence LOWER(?), and is held to the current schema; SQLite keeps the name as it was written.
  auto indice = [&](const char *nome) {
    const QString q = pg ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = LOWER(?) AND "
                                          "schemaname = current_schema()")
                         : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
    return conn->scalar(q, {QString::fromLatin1(nome)}).toInt();
  };
  ASSERT_EQ(indice("ChkOrdem_ClasseFLin"), 1) << "a new year has it";
  exec(QStringLiteral("DROP INDEX ChkOrdem_ClasseFLin"));
  exec(QStringLiteral("ALTER TABLE ClasseFLin RENAME COLUMN IdLinClF TO IdClasseFLin"));
  exec(QStringLiteral("CREATE INDEX IX_ClasseFLin_Classe ON ClasseFLin (IdClasseF)"));
  for (int rem : {20, 21, 22})
    exec(QStringLiteral("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, NotasCLF) VALUES (3, ?, 'n')"), {rem});
  // Leaves a gap in the ids. If they began at 1, the lines left are 1:20 and 3:22, and a copy that
  // numbered them afresh would show up as 2:22.
  exec(QStringLiteral("DELETE FROM ClasseFLin WHERE IdRemCLF = 21"));
  // Lists the lines as "id:pay code" in id order. The column is a parameter because the same ids
  // are read under the old name before the upgrade and the new one after.
  const auto ids = [&](const char *coluna) {
    QStringList r;
    const QString q = QStringLiteral("SELECT %1, IdRemCLF FROM ClasseFLin ORDER BY %1").arg(QLatin1String(coluna));
    QSqlQuery l = conn->query(q);
    while (l.next())
      r << l.value(0).toString() + QLatin1Char(':') + l.value(1).toString();
    return r;
  };
  const QStringList antes = ids("IdClasseFLin");
  // Keeps the later comparison from passing on two empty lists, and makes antes.last() valid.
  ASSERT_EQ(antes.size(), 2);
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 83, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(ids("IdLinClF"), antes);
  EXPECT_FALSE(conn->columnExists(QStringLiteral("ClasseFLin"), QStringLiteral("IdClasseFLin")));
  EXPECT_EQ(indice("IX_ClasseFLin_Classe"), 0);
  EXPECT_EQ(indice("ChkOrdem_ClasseFLin"), 1);
  // The row id still numbers itself, past the lines there.
  exec(QStringLiteral("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF) VALUES (3, 23)"));
  // antes is sorted by id, so its last entry holds the highest one: from "3:22" the section before
  // the colon gives 3, and the new line must be above it.
  EXPECT_GT(conn->scalar(QStringLiteral("SELECT IdLinClF FROM ClasseFLin WHERE IdRemCLF = 23")).toInt(),
            antes.last().section(QLatin1Char(':'), 0, 0).toInt());
  // Run again on a database already up to date, the step changes nothing.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 83, testdb::relogio()));
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  // The two lines kept plus the one just added with pay code 23.
  EXPECT_EQ(ids("IdLinClF").size(), 3);
}

TEST_P(TiposFaltasTest, AnAbsenceTypeIsInUseWhileAnAbsenceIsOfIt) {
  const QString t = QStringLiteral("TipoFalta"), id = QStringLiteral("IdTipoFalta"),
                cod = QStringLiteral("CodTipoFalta");
  const int fj = linha(t, id, cod, QStringLiteral("FJ"));
  linha(t, id, cod, QStringLiteral("FI"));
  exec(QStringLiteral("INSERT INTO Faltas (IdTipoFalta) VALUES (?)"), {fj});
  // An id of 0 belongs to neither type made here and must hold nothing. XX has no row at all, so a
  // lookup that took its missing id as 0 would find this absence and call XX in use.
  exec(QStringLiteral("INSERT INTO Faltas (IdTipoFalta) VALUES (0)"));
  verifica(RegistoEmUso::Referido(t, id, cod, {{QStringLiteral("Faltas"), id}}),
           {{"FJ", false}, {"FI", true}, {"XX", true}});
}

TEST_P(TiposFaltasTest, ARemunerationGroupIsInUseWhileAPayCodeIsInIt) {
  const QString t = QStringLiteral("ClasseRem"), id = QStringLiteral("IdClasseRem"),
                cod = QStringLiteral("CodClasseRem");
  const int sub = linha(t, id, cod, QStringLiteral("SUB"));
  linha(t, id, cod, QStringLiteral("AJU"));
  // The registered schemas may not bring this table; the check needs only its IdClasseRem column,
  // so a bare one will do.
  if (!conn->tableExists(QStringLiteral("CodRemuneracoes")))
    exec(QStringLiteral("CREATE TABLE CodRemuneracoes (IdCodRem INTEGER, IdClasseRem INTEGER)"));
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (IdClasseRem) VALUES (?)"), {sub});
  // As with the absences, a pay code in group 0 must not keep AJU, which has none of its own.
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (IdClasseRem) VALUES (0)"));
  verifica(RegistoEmUso::Referido(t, id, cod, {{QStringLiteral("CodRemuneracoes"), id}}),
           {{"SUB", false}, {"AJU", true}});
}

// TEST_P only defines the tests; they need this instantiation to be run with an engine as
// parameter.
QV_INSTANTIATE_DB_TEST(TiposFaltasTest);

} // namespace
