// The update engine on both engines: a year database in the layout before
// steps 59 and 61 is found to need exactly those steps, comes by them to the
// layout of a new year (table by table, column by column: types, defaults,
// indexes) with its rows kept, and needs nothing afterwards; a step that fails
// half way, or would drop a column that holds values, leaves the database as
// it was; a probe that cannot be made is told, not taken for a need.
#include "dbupdate/MotorActualizacao.h"
#include "dbupdate/ListaPassos.h"

#include "DescricaoBase.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace {

using MotorActualizacao::Estado;

class MotorActualizacaoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(cat().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  const SchemaCatalogue &cat() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql) {
    ASSERT_TRUE(conn->exec(sql)) << sql.toStdString() << conn->lastError().toStdString();
  }
  // The layout of a year made before steps 59 and 61: their tables and columns gone.
  void antesDos59e61() {
    for (const char *t : {"FCT_Detail", "FCT_Master", "FCT_Cfg"})
      exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN IBANContaPessoa"));
    exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN ExcluirFCTPessoa"));
    exec(QStringLiteral("ALTER TABLE Seguradora DROP COLUMN APSeguradora"));
    exec(QStringLiteral("ALTER TABLE Seguradora DROP COLUMN CNSeguradora"));
  }
  QList<int> necessarios() {
    QList<int> n;
    for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::CompanyYear)) {
      const auto s = MotorActualizacao::sonda(*conn, cat(), p);
      EXPECT_NE(s.estado, Estado::Falhou) << p.indice << " " << s.erro.toStdString();
      if (s.estado == Estado::Necessario)
        n << p.indice;
    }
    return n;
  }
};

TEST_P(MotorActualizacaoTest, AnOlderYearNeedsItsStepsAndComesToANewYearsLayoutKeepingItsRows) {
  QString novaBase;
  auto nova = testdb::openFresh(engine(), &novaBase);
  ASSERT_TRUE(nova);
  QString erro;
  ASSERT_TRUE(cat().createDatabase(*nova, &erro, testdb::relogio())) << erro.toStdString();
  const auto esperado = descreve(*nova);
  nova.reset();
  testdb::dropDatabase(engine(), novaBase);

  EXPECT_TRUE(necessarios().isEmpty());
  antesDos59e61();
  for (const char *sql :
       {"ALTER TABLE Layout DROP COLUMN PrivLayout", "ALTER TABLE Listagens DROP COLUMN FiltroListagem",
        "DROP TABLE Graficos", "DROP TABLE ListaMail"})
    exec(QString::fromUtf8(sql));
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, NumBenefPessoa) VALUES ('7', 'Ana Lopes', "
                      "'11234567892')"));
  EXPECT_EQ(necessarios(), (QList<int>{39, 40, 48, 59, 61, 62}));
  const auto s61 = MotorActualizacao::sonda(*conn, cat(), passo(61));
  EXPECT_TRUE(s61.falta.contains(QStringLiteral("tabela FCT_Master"))) << s61.falta.join(',').toStdString();

  for (int i : {39, 40, 48, 59, 61, 62}) {
    const auto r = MotorActualizacao::executa(*conn, cat(), passo(i));
    ASSERT_TRUE(r.ok) << i << " " << r.erro.toStdString();
    EXPECT_FALSE(r.jaFeito);
    EXPECT_FALSE(r.feito.isEmpty());
  }
  const auto agora = descreve(*conn);
  EXPECT_EQ(agora.keys(), esperado.keys());
  for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
    if (it.key() != QLatin1String("infoesquema")) {
      EXPECT_EQ(agora.value(it.key()), it.value()) << it.key().toStdString();
    }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE NumPessoa = '7'")).toString(),
            QStringLiteral("Ana Lopes"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ExcluirFCTPessoa FROM Funcionario WHERE NumPessoa = '7'")).toInt(), 0);
  // Run again: nothing is needed, and a step run anyway changes nothing.
  EXPECT_TRUE(necessarios().isEmpty());
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(61));
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.jaFeito);
  EXPECT_EQ(descreve(*conn), agora);
}

TEST_P(MotorActualizacaoTest, AStepThatFailsHalfWayLeavesTheDatabaseAsItWas) {
  antesDos59e61();
  const auto antes = descreve(*conn);
  PassoActualizacao p = passo(61);
  // The tables are made, then a statement fails.
  p.operacoes.data(QStringLiteral("UPDATE TabelaQueNaoExiste SET x = 1"));
  const auto r = MotorActualizacao::executa(*conn, cat(), p);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.erro.isEmpty());
  // The log's report: the data phase's tag with the statement that failed.
  EXPECT_EQ(r.fase, MotorActualizacao::Fase::Actualizar);
  EXPECT_EQ(MotorActualizacao::etiqueta(r.fase) + r.instrucao + ')',
            QStringLiteral("ACT:(UPDATE TabelaQueNaoExiste SET x = 1)"));
  EXPECT_EQ(descreve(*conn), antes);
  EXPECT_EQ(necessarios(), (QList<int>{59, 61}));
}

// A new table's standard rows belong to the data phase: one that cannot be
// written is told with the data phase's tag and the statement, and nothing
// of the step stays.
TEST_P(MotorActualizacaoTest, ANewTablesStandardRowThatCannotBeWrittenFailsTheDataPhase) {
  SchemaCatalogue propria(DatabaseKind::CompanyYear);
  TableDef t;
  t.name = QStringLiteral("Exemplos");
  t.identity(QStringLiteral("IdExemplo"))
      .col(QStringLiteral("CodExemplo"), ColumnType::Text, 10, QString(), true)
      .index(QStringLiteral("IX_Exemplos_Cod"), {QStringLiteral("CodExemplo")}, true);
  t.seed(QStringLiteral("INSERT INTO Exemplos (CodExemplo) VALUES ('A')"))
      .seed(QStringLiteral("INSERT INTO Exemplos (CodExemplo) VALUES ('A')"));
  propria.add(t);
  PassoActualizacao p;
  p.indice = 90;
  p.legenda = QStringLiteral("exemplos");
  p.operacoes.addTable(QStringLiteral("Exemplos"));
  const auto r = MotorActualizacao::executa(*conn, propria, p);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fase, MotorActualizacao::Fase::Actualizar);
  EXPECT_EQ(MotorActualizacao::etiqueta(r.fase) + r.instrucao + ')',
            QStringLiteral("ACT:(INSERT INTO Exemplos (CodExemplo) VALUES ('A'))"));
  EXPECT_FALSE(conn->tableExists(QStringLiteral("Exemplos")));
}

TEST_P(MotorActualizacaoTest, AColumnThatHoldsValuesIsNeverDropped) {
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IBANContaPessoa) VALUES ('1', 'Rui', "
                      "'PT50000201231234567890154')"));
  PassoActualizacao p;
  p.indice = 90;
  p.legenda = QStringLiteral("apaga");
  p.operacoes.dropColumn(QStringLiteral("Funcionario"), QStringLiteral("IBANContaPessoa"));
  EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), p).estado, Estado::Necessario);
  const auto r = MotorActualizacao::executa(*conn, cat(), p);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.erro.contains(QStringLiteral("TEM DADOS"))) << r.erro.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IBANContaPessoa FROM Funcionario")).toString(),
            QStringLiteral("PT50000201231234567890154"));
}

TEST_P(MotorActualizacaoTest, AProbeThatCannotBeMadeIsToldAndIsNotANeed) {
  PassoActualizacao p;
  p.indice = 91;
  p.legenda = QStringLiteral("desconhecida");
  p.operacoes.addColumn(QStringLiteral("TabelaDesconhecida"), QStringLiteral("Coluna"));
  const auto s = MotorActualizacao::sonda(*conn, cat(), p);
  EXPECT_EQ(s.estado, Estado::Falhou);
  EXPECT_TRUE(s.erro.contains(QStringLiteral("TabelaDesconhecida")));
  EXPECT_FALSE(MotorActualizacao::executa(*conn, cat(), p).ok);
  // On PostgreSQL a probe inside an open transaction leaves it usable.
  DbTransaction tx(*conn);
  ASSERT_TRUE(tx.isOpen());
  EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(59)).estado, Estado::Feito);
  EXPECT_TRUE(conn->exec(QStringLiteral("UPDATE Seguradora SET APSeguradora = APSeguradora")));
  EXPECT_TRUE(tx.commit());
}

// Another workstation runs the same step: this one waits for its lock, then
// finds the step done and changes nothing; the columns are made once.
TEST_P(MotorActualizacaoTest, AStepAnotherWorkstationIsRunningIsWaitedForAndFoundDone) {
  antesDos59e61();
  const QString chave = QStringLiteral("actualizacao:%1:59").arg(conn->databaseName().toLower());
  const QString bloqueio = conn->dialect().isPostgres()
                               ? QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('%1'))").arg(chave)
                               : QStringLiteral("UPDATE InfoEsquema SET VersaoEsquema = VersaoEsquema WHERE "
                                                "IdInfoEsquema = 1");
  const QString inteiro = conn->dialect().typeName(ColumnType::SmallInt, 0, 0);
  MotorActualizacao::Resultado r;
  const bool esperou =
      testdb::doisPostos(testdb::connectionString(engine(), dbName),
                         {bloqueio, QStringLiteral("ALTER TABLE Seguradora ADD APSeguradora %1").arg(inteiro),
                          QStringLiteral("ALTER TABLE Seguradora ADD CNSeguradora %1")
                              .arg(conn->dialect().typeName(ColumnType::Text, 20, 0))},
                         [&](DbConnection &c) { r = MotorActualizacao::executa(c, cat(), passo(59)); });
  EXPECT_TRUE(esperou) << "the second workstation went ahead while the first held the step";
  EXPECT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_TRUE(r.jaFeito);
  EXPECT_TRUE(r.feito.isEmpty());
  QStringList cols;
  ASSERT_TRUE(MotorActualizacao::colunasDe(*conn, QStringLiteral("Seguradora"), cols));
  EXPECT_EQ(cols.filter(QStringLiteral("APSeguradora"), Qt::CaseInsensitive).size(), 1);
  EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(59)).estado, Estado::Feito);
}

// The main database made before its steps 0 to 7 but 1 (the listings' user
// table, the printer and form of a listing, the company columns, the grid
// views' columns, the listings' 2006 columns, the charts' table): it
// needs exactly those, comes to a new main database's layout with its rows,
// and needs nothing afterwards.
TEST_P(MotorActualizacaoTest, AnOlderMainDatabaseNeedsItsStepsAndComesToANewOnesLayout) {
  const SchemaCatalogue &principal = SchemaCatalogue::of(DatabaseKind::Main);
  QString erro;
  auto cria = [&](DbConnection &c) {
    ASSERT_TRUE(principal.createDatabase(c, &erro, testdb::relogio())) << erro.toStdString();
  };
  QString novaBase;
  auto nova = testdb::openFresh(engine(), &novaBase);
  ASSERT_TRUE(nova);
  cria(*nova);
  const auto esperado = descreve(*nova);
  nova.reset();
  testdb::dropDatabase(engine(), novaBase);

  QString velhaBase;
  auto velha = testdb::openFresh(engine(), &velhaBase);
  ASSERT_TRUE(velha);
  cria(*velha);
  for (const char *sql :
       {"DROP TABLE UserLista", "ALTER TABLE Listagens DROP COLUMN ImpressoraListagem",
        "ALTER TABLE Listagens DROP COLUMN FormListagem", "ALTER TABLE Empresas DROP COLUMN ConsEmp",
        "ALTER TABLE Empresas DROP COLUMN TaxaEmp", "ALTER TABLE Empresas DROP COLUMN TipoSujeitoEmp",
        "ALTER TABLE Layout DROP COLUMN OffLayout", "ALTER TABLE Listagens DROP COLUMN MsgListagem",
        "DROP TABLE UserGraf", "INSERT INTO Listagens (NumListagem, DescListagem) VALUES (7, 'Mapa de férias')"})
    ASSERT_TRUE(velha->exec(QString::fromUtf8(sql))) << sql << velha->lastError().toStdString();
  auto precisa = [&] {
    QList<int> n;
    for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::Main)) {
      const auto s = MotorActualizacao::sonda(*velha, principal, p);
      EXPECT_NE(s.estado, Estado::Falhou) << p.indice << " " << s.erro.toStdString();
      if (s.estado == Estado::Necessario)
        n << p.indice;
    }
    return n;
  };
  EXPECT_EQ(precisa(), (QList<int>{0, 2, 3, 4, 5, 6, 7}));
  for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::Main)) {
    const auto r = MotorActualizacao::executa(*velha, principal, p);
    ASSERT_TRUE(r.ok) << p.indice << " " << r.erro.toStdString();
  }
  EXPECT_TRUE(precisa().isEmpty());
  const auto agora = descreve(*velha);
  for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
    if (it.key() != QLatin1String("infoesquema")) {
      EXPECT_EQ(agora.value(it.key()), it.value()) << it.key().toStdString();
    }
  EXPECT_EQ(velha->scalar(QStringLiteral("SELECT DescListagem FROM Listagens WHERE NumListagem = 7")).toString(),
            QStringLiteral("Mapa de férias"));
  EXPECT_EQ(velha->scalar(QStringLiteral("SELECT FormListagem FROM Listagens WHERE NumListagem = 7")).toInt(), 0);

  // Without the listings tables: the first step makes them with the listings' own columns, and the
  // printer's, the form's and the 2006 steps each bring theirs after it.
  for (const char *sql : {"DROP TABLE UserLista", "DROP TABLE Listagens"})
    ASSERT_TRUE(velha->exec(QString::fromUtf8(sql))) << sql << velha->lastError().toStdString();
  const auto &passos = PassosActualizacao::de(DatabaseKind::Main);
  EXPECT_EQ(MotorActualizacao::sonda(*velha, principal, passos.first()).estado, Estado::Necessario);
  const auto r0 = MotorActualizacao::executa(*velha, principal, passos.first());
  ASSERT_TRUE(r0.ok) << r0.erro.toStdString();
  EXPECT_EQ(precisa(), (QList<int>{2, 4, 6}));
  for (const char *coluna : {"NumListagem", "NomeMenuListagem", "TodosListagem", "TemListagem", "Registo"})
    EXPECT_TRUE(velha->columnExists(QStringLiteral("Listagens"), QString::fromUtf8(coluna))) << coluna;
  for (const char *coluna : {"ImpressoraListagem", "FormListagem", "MsgListagem", "VersaoListagem"})
    EXPECT_FALSE(velha->columnExists(QStringLiteral("Listagens"), QString::fromUtf8(coluna))) << coluna;
  for (const PassoActualizacao &p : passos) {
    const auto r = MotorActualizacao::executa(*velha, principal, p);
    ASSERT_TRUE(r.ok) << p.indice << " " << r.erro.toStdString();
  }
  EXPECT_TRUE(precisa().isEmpty());
  EXPECT_EQ(descreve(*velha).value(QStringLiteral("listagens")), esperado.value(QStringLiteral("listagens")));
  velha.reset();
  testdb::dropDatabase(engine(), velhaBase);
}

// A step whose commit the database refuses (a check deferred to the commit:
// a constraint trigger on PostgreSQL, a foreign key on SQLite) is told in the
// data phase with the last statement it ran, and leaves the year as it was.
TEST_P(MotorActualizacaoTest, ACommitRefusedIsToldWithTheLastStatementRun) {
  antesDos59e61();
  exec(QStringLiteral("INSERT INTO Seguradora (CodSeguradora, DescSeguradora) VALUES ('1', 'Fidelis')"));
  if (conn->dialect().isSQLite()) {
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    exec(QStringLiteral("CREATE TABLE Nenhum (Id INTEGER PRIMARY KEY)"));
    exec(QStringLiteral("CREATE TABLE Vigia (IdNenhum INTEGER REFERENCES Nenhum (Id) DEFERRABLE INITIALLY DEFERRED)"));
    exec(QStringLiteral("CREATE TRIGGER VigiaSeguradora AFTER UPDATE ON Seguradora BEGIN INSERT INTO Vigia VALUES "
                        "(99); END"));
  } else {
    exec(QStringLiteral("CREATE FUNCTION recusa_no_fim() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado no "
                        "fim'; END $$ LANGUAGE plpgsql"));
    exec(QStringLiteral("CREATE CONSTRAINT TRIGGER VigiaSeguradora AFTER UPDATE ON Seguradora DEFERRABLE INITIALLY "
                        "DEFERRED FOR EACH ROW EXECUTE FUNCTION recusa_no_fim()"));
  }
  PassoActualizacao passo;
  for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::CompanyYear))
    if (p.indice == 59)
      passo = p;
  ASSERT_EQ(passo.indice, 59);
  const auto r = MotorActualizacao::executa(*conn, cat(), passo);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fase, MotorActualizacao::Fase::Actualizar);
  EXPECT_TRUE(r.instrucao.startsWith(QStringLiteral("UPDATE Seguradora SET CNSeguradora")))
      << r.instrucao.toStdString();
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Seguradora"), QStringLiteral("APSeguradora")));
}

QV_INSTANTIATE_DB_TEST(MotorActualizacaoTest);

} // namespace
