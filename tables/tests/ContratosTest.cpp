// The contract and working-time tables on both engines: a new year database
// has the official rows and the "Não Aplicável" rows, one row per code; a
// year database made before them gets them, its employees taking the
// individual adaptability duration type; a record is in use while an
// employee or a pay slip points to it.
#include "tables/ContratosSchema.h"
#include "tables/RegistoEmUso.h"

#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

// Runs its cases against a company-year database that SetUp creates from the registered schemas.
// linhas, valor and contagem read tables back as text or numbers, and exec runs statements that
// have to succeed. oficiaisCompletos gathers the checks on the standard rows, so the creation case
// and the upgrade case hold a database to the same expectations. The last case builds a usage
// check with RegistoEmUso::Referido and calls it on codes with and without references.
class ContratosTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip here also keeps GoogleTest from running the test body, so the cases use conn without
    // checking it.
    if (!conn)
      GTEST_SKIP() << "engine not available";
    // Both registrations come before createDatabase, because the cases need Funcionario as well as
    // the contract tables.
    EmployeesSchema::registerSchema();
    ContratosSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  // ASSERT_TRUE returns only from this helper: a failed statement is reported, but the calling
  // test goes on. Statements expected to fail therefore go straight to conn->exec.
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &v = {}) { return conn->scalar(sql, v); }
  int contagem(const char *tabela) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
  }
  // (key, code, designation) of the rows of an official table, by key.
  QStringList linhas(const char *tabela, const char *id, const char *codigo, const char *descricao) {
    QSqlQuery q;
    // %2 serves twice, as first column and as sort key, so a row's place in the list follows its
    // key.
    EXPECT_TRUE(conn->query(
        q, QStringLiteral("SELECT %2, %3, %4 FROM %1 ORDER BY %2")
               .arg(QLatin1String(tabela), QLatin1String(id), QLatin1String(codigo), QLatin1String(descricao))));
    QStringList r;
    // The three values go into one arg call, which fills the markers in a single pass; a percent
    // sign inside a designation is not taken for a marker.
    while (q.next())
      r << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return r;
  }
  void oficiaisCompletos() {
    const QStringList modalidades = linhas("TabContratoCL", "IdTabCtr", "CodTabCtr", "DescTabCtr");
    // The size is asserted before first, at and last, which need a list long enough.
    ASSERT_EQ(modalidades.size(), 27);
    EXPECT_EQ(modalidades.first(), QStringLiteral("1 A Sem termo, tempo completo"));
    // Index 2 has to hold key 3 and the last of 27 rows key 27, so the keys run from 1 without
    // gaps.
    EXPECT_EQ(modalidades.at(2), QStringLiteral("3 AA Sem termo, tempo completo, comissão de serviço"));
    EXPECT_EQ(modalidades.last(), QStringLiteral("27 I Muito curta duração"));
    const QStringList motivos = linhas("TabMotivoCL", "IdTabMot", "CodTabMot", "DescTabMot");
    ASSERT_EQ(motivos.size(), 18);
    EXPECT_EQ(motivos.first(), QStringLiteral("1 AEAT Acréscimo excecional de atividade"));
    EXPECT_EQ(motivos.last(), QStringLiteral("18 STTT Substituição de Trabalhador - Trabalhador temporário"));
    const QStringList duracoes = linhas("TipoDurTempo", "IdDurTempo", "CodDurTempo", "DescDurTempo");
    ASSERT_EQ(duracoes.size(), 10);
    // Code 11 has key 2. The upgrade case joins on the key and compares the code, so the two are
    // not confused.
    EXPECT_EQ(duracoes.at(1), QStringLiteral("2 11 Com H. Trab. e adapt. individual"));
    EXPECT_EQ(duracoes.last(), QStringLiteral("10 22 Com isenção de H. Trab. e não sujeição a limites máximos do PNT"));
    EXPECT_EQ(valor(QStringLiteral("SELECT ControloUser FROM TabContratoCL WHERE CodTabCtr = 'I'")).toString(),
              QStringLiteral("SYS"));
    // The two tables name their columns differently, so the names are chosen per table; for
    // Contrato the first query reads DescContrato where CodContrato is '0'. That row must also be
    // the only one in the table.
    for (const char *t : {"Contrato", "TipoFuncionario"}) {
      const QString tabela = QLatin1String(t);
      const QString cod =
          tabela == QLatin1String("Contrato") ? QStringLiteral("CodContrato") : QStringLiteral("CodTipoFunc");
      const QString desc =
          tabela == QLatin1String("Contrato") ? QStringLiteral("DescContrato") : QStringLiteral("DescTipoFunc");
      EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '0'").arg(desc, tabela, cod)).toString(),
                QStringLiteral("Não Aplicável"))
          << t;
      EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 1) << t;
    }
  }
};

TEST_P(ContratosTest, ANewYearHasTheStandardRowsAndOneRowPerCode) {
  oficiaisCompletos();
  // This table starts empty, so the duplicate check below has to insert code 1 itself before
  // trying it again.
  EXPECT_EQ(contagem("SituacaoProf"), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT QPContrato FROM Contrato WHERE CodContrato = '0'")).toInt(), 0);
  // Each of these codes is already held by a standard row, so a single insert is enough to be
  // refused.
  const struct {
    const char *sql;
  } repetidos[] = {{"INSERT INTO Contrato (CodContrato) VALUES ('0')"},
                   {"INSERT INTO TipoFuncionario (CodTipoFunc) VALUES ('0')"},
                   {"INSERT INTO TipoDurTempo (CodDurTempo) VALUES ('11')"},
                   {"INSERT INTO TabContratoCL (CodTabCtr) VALUES ('A')"},
                   {"INSERT INTO TabMotivoCL (CodTabMot) VALUES ('AEAT')"}};
  exec(QStringLiteral("INSERT INTO SituacaoProf (CodSituacaoProf) VALUES ('1')"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO SituacaoProf (CodSituacaoProf) VALUES ('1')")));
  for (const auto &r : repetidos)
    EXPECT_FALSE(conn->exec(QString::fromLatin1(r.sql))) << r.sql;
}

TEST_P(ContratosTest, AYearMadeBeforeGetsTheTablesTheirRowsAndTheEmployeesDurationType) {
  // The case stores version 8 further down, so the catalogue must be at 9 or above for the upgrade
  // to have a step to run.
  ASSERT_GE(ano().version(), 9);
  // The year as the earlier program left it: contract types of ids alone,
  // none of the other tables, employees without a duration type.
  for (const char *t : {"TabContratoCL", "TabMotivoCL", "SituacaoProf", "TipoFuncionario", "TipoDurTempo"})
    exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
  exec(QStringLiteral("DROP TABLE Contrato"));
  // Without a CodContrato column, the row inserted next has no code to bring along; after the
  // upgrade it is recognised by its null code.
  exec(QStringLiteral("CREATE TABLE Contrato (IdContrato INTEGER, IdCCusto INTEGER)"));
  exec(QStringLiteral("INSERT INTO Contrato (IdContrato, IdCCusto) VALUES (1, 0)"));
  // These columns are dropped so that the upgrade has to add them to a table that already exists.
  for (const char *c : {"IdDurTempo", "EnvTWSPessoa", "IdTabMot", "NISSSubstPessoa"})
    exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN ") + QLatin1String(c));
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')"));
  // The tables now look old, but the version stored at creation has to be set back too, since it
  // tells the upgrade where to start.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 8, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());

  // The old contract row survives the upgrade with a null code. It is then deleted because
  // oficiaisCompletos accepts only the '0' row in Contrato.
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Contrato WHERE CodContrato IS NULL")).toInt(), 1);
  exec(QStringLiteral("DELETE FROM Contrato WHERE CodContrato IS NULL"));
  oficiaisCompletos();
  // The employee takes "11", the individual adaptability; the new columns their defaults.
  EXPECT_EQ(valor(QStringLiteral("SELECT CodDurTempo FROM Funcionario AS F INNER JOIN TipoDurTempo AS T "
                                 "ON F.IdDurTempo = T.IdDurTempo WHERE NumPessoa = '1'"))
                .toString(),
            QStringLiteral("11"));
  EXPECT_EQ(valor(QStringLiteral("SELECT EnvTWSPessoa FROM Funcionario")).toInt(), 0);
  // The one-row-per-code rule must hold in the upgraded table too, not just in a newly created
  // one.
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Contrato (CodContrato) VALUES ('0')")));
}

TEST_P(ContratosTest, ARecordIsInUseWhileAnEmployeeOrAPaySlipPointsToIt) {
  // Pay slips are created here only when the year database has no such table; two columns are
  // enough for the reference.
  if (!conn->tableExists(QStringLiteral("Recibos")))
    exec(QStringLiteral("CREATE TABLE Recibos (IdRecibo INTEGER, IdContrato INTEGER)"));
  exec(QStringLiteral("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('SEM', 'Sem termo')"));
  exec(QStringLiteral("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('TC', 'Termo certo')"));
  exec(QStringLiteral("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('LIVRE', 'Livre')"));
  // The keys are given by the database, so they are looked up by code instead of being assumed.
  const auto id = [&](const char *cod) {
    return valor(QStringLiteral("SELECT IdContrato FROM Contrato WHERE CodContrato = ?"), {QLatin1String(cod)});
  };
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdContrato) VALUES ('1', 'Ana', ?)"),
       {id("SEM")});
  exec(QStringLiteral("INSERT INTO Recibos (IdContrato) VALUES (?)"), {id("TC")});
  // The check receives a code, while the references hold keys, so it is given both column names
  // along with the table and column pairs that may point to the record.
  const RegistoEmUso::Verificacao pode =
      RegistoEmUso::Referido(QStringLiteral("Contrato"), QStringLiteral("IdContrato"), QStringLiteral("CodContrato"),
                             {{QStringLiteral("Funcionario"), QStringLiteral("IdContrato")},
                              {QStringLiteral("Recibos"), QStringLiteral("IdContrato")}});
  // SEM is held by the employee and TC by the pay slip, one through each reference; LIVRE and the
  // standard '0' row are held by neither. True means the record is free.
  const struct {
    const char *codigo;
    bool livre;
  } casos[] = {{"SEM", false}, {"TC", false}, {"LIVRE", true}, {"0", true}};
  for (const auto &c : casos) {
    QString motivo;
    EXPECT_EQ(pode(*conn, QString::fromLatin1(c.codigo), motivo), c.livre) << c.codigo;
  }
}

QV_INSTANTIATE_DB_TEST(ContratosTest);

} // namespace
