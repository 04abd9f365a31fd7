#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
SchemaCatalogue sample() {
  SchemaCatalogue cat(DatabaseKind::CompanyYear);
  TableDef pessoas;
  pessoas.name = "Pessoas";
  pessoas.identity("IdPessoa")
      .col("NumPessoa", ColumnType::Integer, 0, "0", true)
      .col("NomePessoa", ColumnType::Text, 100)
      .money("Vencimento")
      .col("Activo", ColumnType::SmallInt, 0, "1")
      .col("Centro Custo", ColumnType::Text, 10)
      .col("User", ColumnType::Text, 10)
      .control()
      .index("IX_Pessoas_Num", {"NumPessoa"}, true);
  cat.add(pessoas);
  TableDef codigos;
  codigos.name = "CodRem";
  codigos.col("CodRem", ColumnType::Text, 10, QString(), true).col("DescCodRem", ColumnType::Text, 60).key({"CodRem"});
  cat.add(codigos);
  return cat;
}

// The sample as a later program declares it: step 2 adds a column and fills
// it, step 3 adds a table with its index and drops a column.
SchemaCatalogue later(const QString &passo3 = "UPDATE Pessoas SET Nif = '999999990' WHERE Nif = ''") {
  SchemaCatalogue cat = sample();
  cat.extend("Pessoas", {ColumnDef{"Nif", ColumnType::Text, 9, 0, false, "''", {}, {}, {}}});
  TableDef faltas;
  faltas.name = "Faltas";
  faltas.identity("IdFalta").col("IdPessoa", ColumnType::Integer).index("IX_Faltas_Pessoa", {"IdPessoa"});
  cat.add(faltas);
  cat.addStep(SchemaStep(3, "faltas").addTable("Faltas").dropColumn("Pessoas", "Centro Custo").data(passo3));
  cat.addStep(SchemaStep(2, "número fiscal").addColumn("Pessoas", "Nif"));
  return cat;
}
} // namespace

class SchemaCatalogueEngines : public DbTest {};

TEST_P(SchemaCatalogueEngines, CreatesEveryTableWithKeysDefaultsAndVersion) {
  const SchemaCatalogue cat = sample();
  QString err;
  ASSERT_TRUE(cat.createDatabase(*conn, &err, testdb::relogio())) << err.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), 1);
  EXPECT_TRUE(conn->scalar("SELECT DataCriacao FROM InfoEsquema").isValid());
  EXPECT_TRUE(SchemaCatalogue::storedCreationDate(*conn).toString().startsWith(
      testdb::relogio().hoje().toString("yyyy-MM-dd")));
  ASSERT_TRUE(conn->exec("INSERT INTO Pessoas (NumPessoa, NomePessoa) VALUES (1, 'Ana')"));
  QSqlQuery q = conn->query("SELECT IdPessoa, Vencimento, Activo FROM Pessoas");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toInt(), 0);
  EXPECT_EQ(q.value(2).toInt(), 1);
  EXPECT_FALSE(conn->exec("INSERT INTO Pessoas (NumPessoa) VALUES (1)")); // unique index
  EXPECT_FALSE(conn->exec("INSERT INTO CodRem (CodRem) VALUES (NULL)"));  // not null key
  // Quoted names (a blank, a reserved word) are reachable through the dialect.
  EXPECT_TRUE(conn->exec("UPDATE Pessoas SET " + conn->dialect().quoteIdentifier("Centro Custo") + " = 'A', " +
                         conn->dialect().quoteIdentifier("User") + " = 'x'"))
      << conn->lastError().toStdString();
}

// An index in the lists' order (texts without regard to case, no value
// first): the first rows of a list sorted so come from it, and a step adds it
// to a database made without it; on PostgreSQL the same order written apart
// leaves the whole result to the plan that reads it whole.
TEST_P(SchemaCatalogueEngines, AListIndexGivesTheListsFirstRowsAndAStepAddsIt) {
  QString err;
  ASSERT_TRUE(sample().createDatabase(*conn, &err, testdb::relogio())) << err.toStdString();
  SchemaCatalogue cat = sample();
  TableDef lista;
  lista.name = "Pessoas";
  lista.listIndex("IX_Pessoas_Lista", {"NomePessoa"});
  cat.declare(lista);
  cat.addStep(SchemaStep(2, "lista das pessoas").addIndex("Pessoas", "IX_Pessoas_Lista"));
  ASSERT_TRUE(cat.upgrade(*conn, &err, testdb::relogio())) << err.toStdString();
  const DbDialect &d = conn->dialect();
  const QString existe = d.isPostgres()
                             ? "SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'ix_pessoas_lista' AND "
                               "schemaname = current_schema()"
                             : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'IX_Pessoas_Lista'";
  EXPECT_EQ(conn->scalar(existe).toInt(), 1);
  ASSERT_TRUE(conn->exec("INSERT INTO Pessoas (NumPessoa, NomePessoa) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
                         "SELECT n + 1 FROM s WHERE n < 5000) SELECT n, 'Nome ' || CAST(n AS TEXT) FROM s"));
  ASSERT_TRUE(conn->exec("ANALYZE"));
  auto plano = [&](const QString &ordem) {
    QString p;
    QSqlQuery q = conn->query(QString(d.isPostgres() ? "EXPLAIN" : "EXPLAIN QUERY PLAN") +
                              " SELECT * FROM (SELECT * FROM Pessoas) Q ORDER BY " + ordem + " NULLS FIRST LIMIT 257");
    while (q.next())
      for (int i = 0; i < q.record().count(); ++i)
        p += q.value(i).toString() + ' ';
    return p.toLower();
  };
  EXPECT_TRUE(plano(d.caseInsensitiveOrder("Q.NomePessoa")).contains("ix_pessoas_lista"))
      << plano(d.caseInsensitiveOrder("Q.NomePessoa")).toStdString();
  if (d.isPostgres()) {
    EXPECT_FALSE(plano(d.caseInsensitiveOrderApart("Q.NomePessoa")).contains("ix_pessoas_lista"));
  }
}

TEST_P(SchemaCatalogueEngines, AFailedCreationLeavesNothingBehind) {
  SchemaCatalogue cat = sample();
  TableDef broken;
  broken.name = "Partida";
  broken.col("A", ColumnType::Integer).col("A", ColumnType::Integer); // duplicate column
  cat.add(broken);
  QString err;
  EXPECT_FALSE(cat.createDatabase(*conn, &err, testdb::relogio()));
  EXPECT_TRUE(err.contains("Partida")) << err.toStdString();
  EXPECT_FALSE(conn->tableExists("Pessoas"));
  EXPECT_FALSE(conn->tableExists("InfoEsquema"));
  EXPECT_EQ(conn->transactionDepth(), 0);
}

TEST_P(SchemaCatalogueEngines, UpgradeRunsTheStepsAfterTheRecordedVersionInOrder) {
  ASSERT_TRUE(sample().createDatabase(*conn, nullptr, testdb::relogio()));
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), 1);
  ASSERT_TRUE(conn->exec("INSERT INTO Pessoas (NumPessoa) VALUES (5)"));
  const SchemaCatalogue cat = later();
  ASSERT_EQ(cat.version(), 3);
  QString err;
  ASSERT_TRUE(cat.upgrade(*conn, &err, testdb::relogio())) << err.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), 3);
  EXPECT_EQ(conn->scalar("SELECT Nif FROM Pessoas WHERE NumPessoa = 5").toString(), "999999990");
  EXPECT_FALSE(conn->columnExists("Pessoas", "Centro Custo"));
  EXPECT_TRUE(conn->exec("INSERT INTO Faltas (IdPessoa) VALUES (5)")) << conn->lastError().toStdString();
  EXPECT_EQ(conn->transactionDepth(), 0);
  ASSERT_TRUE(cat.upgrade(*conn, &err, testdb::relogio())) << err.toStdString(); // again: nothing to do
}

TEST_P(SchemaCatalogueEngines, AWidenedColumnTakesTheLongerTextsAndKeepsItsValues) {
  ASSERT_TRUE(sample().createDatabase(*conn, nullptr, testdb::relogio()));
  ASSERT_TRUE(conn->exec("INSERT INTO Pessoas (NumPessoa, NomePessoa) VALUES (5, 'Ana')"));
  SchemaCatalogue cat = sample();
  cat.add([] {
    TableDef t = *sample().table("Pessoas");
    for (ColumnDef &c : t.columns)
      if (c.name == "NomePessoa")
        c.size = 300;
    return t;
  }());
  cat.addStep(SchemaStep(2, "nomes longos").widenColumn("Pessoas", "NomePessoa"));
  QString err;
  ASSERT_TRUE(cat.upgrade(*conn, &err, testdb::relogio())) << err.toStdString();
  EXPECT_EQ(conn->scalar("SELECT NomePessoa FROM Pessoas WHERE NumPessoa = 5").toString(), "Ana");
  const QString longo(250, QLatin1Char('x'));
  EXPECT_TRUE(conn->exec("UPDATE Pessoas SET NomePessoa = ? WHERE NumPessoa = 5", {longo}))
      << conn->lastError().toStdString();
  EXPECT_EQ(conn->scalar("SELECT NomePessoa FROM Pessoas WHERE NumPessoa = 5").toString(), longo);
}

// A table declared with pages part filled: made so on a new database and set
// by a step on an older one (PostgreSQL keeps it; SQLite has no such setting
// and the step passes there without a change); whichever module declares the
// table first. An index (or a table's key) declared part filled is made so
// with its table, and an index by a step that adds it (SQLite makes them with
// no setting).
TEST_P(SchemaCatalogueEngines, APartFilledTableIsMadeSoAndAStepSetsItOnAnOlderDatabase) {
  // The test's own table: other tests' databases (schemas of the same
  // server, some of them running beside this one) have tables of that name.
  auto preenchimento = [this](const char *tabela) {
    return conn
        ->scalar(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = to_regclass(?)"),
                 {QString::fromLatin1(tabela)})
        .toString();
  };
  ASSERT_TRUE(sample().createDatabase(*conn, nullptr, testdb::relogio()));
  SchemaCatalogue cat = sample();
  TableDef pessoas;
  pessoas.name = "Pessoas";
  pessoas.col("NumPessoa", ColumnType::Integer).fill(60).index("IX_Pessoas_Nome", {"NomePessoa"}, false, 40);
  cat.declare(pessoas);
  TableDef novas;
  novas.name = "Novas";
  novas.identity("IdNova")
      .col("Valor", ColumnType::Integer)
      .fill(70)
      .keyFill(90)
      .index("IX_Novas_Valor", {"Valor"}, false, 80);
  cat.declare(novas);
  cat.addStep(SchemaStep(2, "páginas com espaço")
                  .fillFactor("Pessoas")
                  .addTable("Novas")
                  .addIndex("Pessoas", "IX_Pessoas_Nome"));
  QString err;
  ASSERT_TRUE(cat.upgrade(*conn, &err, testdb::relogio())) << err.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), 2);
  EXPECT_TRUE(conn->exec("INSERT INTO Novas (Valor) VALUES (1)")) << conn->lastError().toStdString();
  if (conn->dialect().isPostgres()) {
    EXPECT_EQ(preenchimento("pessoas"), "fillfactor=60");
    EXPECT_EQ(preenchimento("novas"), "fillfactor=70");
    EXPECT_EQ(preenchimento("ix_pessoas_nome"), "fillfactor=40");
    EXPECT_EQ(preenchimento("ix_novas_valor"), "fillfactor=80");
    EXPECT_EQ(preenchimento("novas_pkey"), "fillfactor=90");
  } else {
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN ('IX_Pessoas_Nome', "
                           "'IX_Novas_Valor')")
                  .toInt(),
              2);
  }
}

TEST_P(SchemaCatalogueEngines, AFailedStepLeavesTheDatabaseAsItWasAndNamesTheStep) {
  ASSERT_TRUE(sample().createDatabase(*conn, nullptr, testdb::relogio()));
  ASSERT_TRUE(conn->exec("INSERT INTO Pessoas (NumPessoa) VALUES (5)"));
  const SchemaCatalogue cat = later("UPDATE Pessoas SET Inexistente = 1");
  QString err;
  EXPECT_FALSE(cat.upgrade(*conn, &err, testdb::relogio()));
  EXPECT_TRUE(err.contains("PASSO 3") && err.contains("faltas") && err.contains(conn->databaseName()))
      << err.toStdString();
  EXPECT_EQ(conn->transactionDepth(), 0);
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), 1);
  EXPECT_FALSE(conn->columnExists("Pessoas", "Nif")); // step 2 rolled back with step 3
  EXPECT_FALSE(conn->tableExists("Faltas"));
  EXPECT_TRUE(conn->columnExists("Pessoas", "Centro Custo"));
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Pessoas").toInt(), 1);
}

TEST_P(SchemaCatalogueEngines, ADatabaseNewerThanTheProgramOrWithoutARecordIsRefused) {
  // A database the later program creates is stamped with its version at once.
  const SchemaCatalogue cat = later();
  ASSERT_TRUE(cat.createDatabase(*conn, nullptr, testdb::relogio()));
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), 3);
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 4, testdb::relogio()));
  QString err;
  EXPECT_FALSE(cat.upgrade(*conn, &err, testdb::relogio()));
  EXPECT_TRUE(err.contains("MAIS ANTIGO DO QUE A BASE DE DADOS") && err.contains(conn->databaseName()))
      << err.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), 4);
  ASSERT_TRUE(conn->exec("DELETE FROM InfoEsquema"));
  EXPECT_FALSE(cat.upgrade(*conn, &err, testdb::relogio()));
  EXPECT_TRUE(err.contains("REGISTO DA VERSÃO")) << err.toStdString();
}

QV_INSTANTIATE_DB_TEST(SchemaCatalogueEngines);

TEST(SchemaCatalogue, DeclaringATableTwiceMergesColumnsWhateverTheOrder) {
  TableDef a;
  a.name = "Funcionario";
  a.identity("IdPessoa").col("NomePessoa", ColumnType::Text, 100).index("IX_A", {"NomePessoa"});
  TableDef b;
  b.name = "FUNCIONARIO";
  b.identity("IdPessoa").col("Nif", ColumnType::Text, 9).index("IX_B", {"Nif"});
  for (bool aFirst : {true, false}) {
    SchemaCatalogue cat;
    cat.declare(aFirst ? a : b);
    cat.declare(aFirst ? b : a);
    ASSERT_EQ(cat.tableNames().size(), 1);
    const TableDef *t = cat.table("funcionario");
    EXPECT_TRUE(t->column("NomePessoa") && t->column("Nif") && t->column("IdPessoa"));
    EXPECT_EQ(t->columns.size(), 3);
    EXPECT_EQ(t->indexes.size(), 2);
  }
}

// A later module's extension puts the columns and indexes the owner's table
// lacks after the owner's, once however often it runs, and does not count as
// a declaration of the table.
TEST(SchemaCatalogue, AnExtensionAddsWhatTheOwnersTableLacksAfterItsOwn) {
  SchemaCatalogue cat = sample();
  TableDef mais;
  mais.col("Nif", ColumnType::Text, 9)
      .col("nomepessoa", ColumnType::Memo)
      .index("IX_Pessoas_Nif", {"Nif"})
      .index("ix_pessoas_num", {"Nif"});
  for (int vez = 0; vez < 2; ++vez)
    cat.extend("PESSOAS", mais.columns, mais.indexes);
  const TableDef *t = cat.table("Pessoas");
  QStringList colunas, indices;
  for (const ColumnDef &c : t->columns)
    colunas << c.name;
  for (const IndexDef &i : t->indexes)
    indices << i.name + ":" + i.columns.join(",");
  EXPECT_EQ(colunas.join(" "), "IdPessoa NumPessoa NomePessoa Vencimento Activo Centro Custo User Registo "
                               "ControloUser ControloData Nif");
  EXPECT_EQ(t->column("NomePessoa")->type, ColumnType::Text);
  EXPECT_EQ(indices.join(" "), "IX_Pessoas_Num:NumPessoa IX_Pessoas_Nif:Nif");
  EXPECT_EQ(cat.declaredIn("Pessoas").size(), 1);
}

// The schema record's dates are the moments of the clock the creation and the
// update are given, not the machine's.
TEST_P(SchemaCatalogueEngines, TheSchemaRecordIsStampedByTheClockItIsGiven) {
  const RelogioFixo criacao(QDateTime(QDate(2031, 2, 3), QTime(4, 5, 6)));
  QString err;
  ASSERT_TRUE(sample().createDatabase(*conn, &err, criacao)) << err.toStdString();
  const auto datas = [this] {
    QSqlQuery q = conn->query("SELECT DataCriacao, DataVersao FROM InfoEsquema");
    EXPECT_TRUE(q.next());
    return std::make_pair(q.value(0).toString().left(19).replace('T', ' '),
                          q.value(1).toString().left(19).replace('T', ' '));
  };
  EXPECT_EQ(datas(), std::make_pair(QString("2031-02-03 04:05:06"), QString("2031-02-03 04:05:06")));
  const RelogioFixo actualizacao(QDateTime(QDate(2032, 12, 31), QTime(23, 59, 58)));
  ASSERT_TRUE(later().upgrade(*conn, &err, actualizacao)) << err.toStdString();
  EXPECT_EQ(datas(), std::make_pair(QString("2031-02-03 04:05:06"), QString("2032-12-31 23:59:58")));
}

namespace {
// A year made when the stamps were dates and the user 20 wide (the last change
// stamped with the moment), and the active flag had no default.
void criaAntiga(DbConnection &c) {
  const bool pg = c.dialect().isPostgres();
  const QString data = pg ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME");
  const QString id = pg ? QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                        : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
  ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE Pessoas (IdPessoa %1, NumPessoa INTEGER NOT NULL DEFAULT 0, "
                                    "NomePessoa VARCHAR(100), Vencimento NUMERIC(19,4) DEFAULT 0, Activo SMALLINT, "
                                    "\"centro custo\" VARCHAR(10), \"user\" VARCHAR(10), Registo %2, "
                                    "ControloUser VARCHAR(20), ControloData %2)")
                         .arg(id, data)))
      << c.lastError().toStdString();
  ASSERT_TRUE(c.exec(QStringLiteral("CREATE UNIQUE INDEX IX_Pessoas_Num ON Pessoas (NumPessoa)")));
  ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Pessoas (NumPessoa, NomePessoa, Vencimento, Registo, ControloUser, "
                                    "ControloData) VALUES (5, 'Ana', 812.5, ?, 'SUP', ?)"),
                     {QDate(2025, 3, 4), QStringLiteral("2026-11-30 00:00:00")}))
      << c.lastError().toStdString();
}
} // namespace

// An older database comes forward: the stamps become texts of 10 holding their
// days, the flag takes its declared default, and the rows, the other columns'
// defaults, the key's numbering and the indexes stay; a second run changes nothing.
TEST_P(SchemaCatalogueEngines, AStepRedefinesStampsAndDefaultsKeepingTheRows) {
  QString err;
  criaAntiga(*conn);
  ASSERT_FALSE(HasFatalFailure());
  SchemaCatalogue cat = sample();
  SchemaStep passo = cat.stampsStep(2, "carimbos em texto");
  passo.redefineColumn("Pessoas", "Activo");
  EXPECT_EQ(passo.operations().size(), 4);
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    ASSERT_TRUE(conn->begin());
    ASSERT_TRUE(cat.applyStep(*conn, passo, err)) << err.toStdString();
    ASSERT_TRUE(conn->commit());
    QSqlQuery q;
    ASSERT_TRUE(conn->query(q, "SELECT NomePessoa, Vencimento, Registo, ControloUser, ControloData, IdPessoa FROM "
                               "Pessoas WHERE NumPessoa = 5"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Ana");
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 812.5);
    EXPECT_EQ(q.value(2).toString(), "2025-03-04");
    EXPECT_EQ(q.value(3).toString(), "SUP");
    EXPECT_EQ(q.value(4).toString(), "2026-11-30");
    // Rows written later: the flag's default, the key numbered on, the unique index kept.
    ASSERT_TRUE(conn->exec(
        QStringLiteral("INSERT INTO Pessoas (NumPessoa, ControloData) VALUES (%1, '2031-02-28')").arg(10 + vez)))
        << conn->lastError().toStdString();
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Activo FROM Pessoas WHERE NumPessoa = %1").arg(10 + vez)).toInt(), 1);
    EXPECT_GT(conn->scalar(QStringLiteral("SELECT IdPessoa FROM Pessoas WHERE NumPessoa = %1").arg(10 + vez)).toInt(),
              q.value(5).toInt());
    EXPECT_FALSE(conn->exec("INSERT INTO Pessoas (NumPessoa) VALUES (5)"));
  }
  // A text longer than a narrower width fails the step on the server, and the
  // column keeps its values (SQLite keeps no width).
  TableDef estreita = *cat.table("Pessoas");
  for (ColumnDef &c : estreita.columns)
    if (c.name == "NomePessoa")
      c.size = 2;
  cat.add(estreita);
  ASSERT_TRUE(conn->begin());
  const bool estreitou = cat.applyStep(*conn, SchemaStep(3, "estreita").redefineColumn("Pessoas", "NomePessoa"), err);
  EXPECT_EQ(estreitou, conn->engine() == DbEngine::SQLite) << err.toStdString();
  conn->rollback();
  EXPECT_EQ(conn->scalar("SELECT NomePessoa FROM Pessoas WHERE NumPessoa = 5").toString(), "Ana");
}

// The stamps every table declares with control(): texts of 10.
TEST(SchemaCatalogueStamps, ControlDeclaresTextsOfTen) {
  TableDef t;
  t.control();
  ASSERT_EQ(t.columns.size(), 3);
  for (const ColumnDef &c : t.columns) {
    EXPECT_EQ(c.type, ColumnType::Text) << c.name.toStdString();
    EXPECT_EQ(c.size, 10) << c.name.toStdString();
  }
}

// A column that refuses the empty text does so in a new table, gets the
// refusal from a step on a table made without it, and keeps it when a step
// redefines another column of its table (SQLite makes the table anew).
TEST_P(SchemaCatalogueEngines, AColumnsCheckComesWithItsTableAStepAndAnotherColumnsRedefinition) {
  SchemaCatalogue antes = sample();
  ASSERT_TRUE(antes.createDatabase(*conn, nullptr, testdb::relogio()));
  SchemaCatalogue cat = sample();
  TableDef contas;
  contas.name = "Contas";
  contas.identity("IdConta").col("CodConta", ColumnType::Text, 20).notEmpty().col("DescConta", ColumnType::Text, 30);
  cat.declare(contas);
  TableDef codigos = *cat.table("CodRem");
  codigos.columns[1].size = 80;
  codigos.columns[0].checkSql = "CodRem <> ''";
  cat.add(codigos);
  // The codes' table was made without the check; step 3 widens its description.
  cat.addStep(SchemaStep(2, "contas e códigos").addTable("Contas").redefineColumn("CodRem", "CodRem"));
  cat.addStep(SchemaStep(3, "descrição longa").redefineColumn("CodRem", "DescCodRem"));
  ASSERT_TRUE(conn->exec("INSERT INTO CodRem (CodRem) VALUES ('VB')"));
  QString err;
  ASSERT_TRUE(cat.upgrade(*conn, &err, testdb::relogio())) << err.toStdString();
  EXPECT_FALSE(conn->exec("INSERT INTO Contas (CodConta) VALUES ('')"));
  EXPECT_TRUE(conn->exec("INSERT INTO Contas (CodConta) VALUES (NULL)")) << conn->lastError().toStdString();
  EXPECT_TRUE(conn->exec("INSERT INTO Contas (CodConta) VALUES ('BPI')")) << conn->lastError().toStdString();
  EXPECT_FALSE(conn->exec("INSERT INTO CodRem (CodRem) VALUES ('')"));
  EXPECT_TRUE(conn->exec("INSERT INTO CodRem (CodRem) VALUES ('SR')")) << conn->lastError().toStdString();
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM CodRem").toInt(), 2);
}
