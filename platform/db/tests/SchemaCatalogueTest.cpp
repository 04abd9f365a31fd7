#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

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
  cat.setVersion(3);
  return cat;
}
} // namespace

class SchemaCatalogueEngines : public DbTest {};

TEST_P(SchemaCatalogueEngines, CreatesEveryTableWithKeysDefaultsAndVersion) {
  const SchemaCatalogue cat = sample();
  QString err;
  ASSERT_TRUE(cat.createDatabase(*conn, &err)) << err.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), 3);
  EXPECT_TRUE(conn->scalar("SELECT DataCriacao FROM InfoEsquema").isValid());
  EXPECT_TRUE(SchemaCatalogue::storedCreationDate(*conn).toString().startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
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

TEST_P(SchemaCatalogueEngines, AFailedCreationLeavesNothingBehind) {
  SchemaCatalogue cat = sample();
  TableDef broken;
  broken.name = "Partida";
  broken.col("A", ColumnType::Integer).col("A", ColumnType::Integer); // duplicate column
  cat.add(broken);
  QString err;
  EXPECT_FALSE(cat.createDatabase(*conn, &err));
  EXPECT_TRUE(err.contains("Partida")) << err.toStdString();
  EXPECT_FALSE(conn->tableExists("Pessoas"));
  EXPECT_FALSE(conn->tableExists("InfoEsquema"));
  EXPECT_EQ(conn->transactionDepth(), 0);
}

TEST_P(SchemaCatalogueEngines, EnsureSchemaAddsWhatALaterVersionDeclares) {
  SchemaCatalogue cat = sample();
  ASSERT_TRUE(cat.createDatabase(*conn));
  ASSERT_TRUE(conn->exec("INSERT INTO Pessoas (NumPessoa) VALUES (5)"));
  cat.extend("Pessoas", {ColumnDef{"Nif", ColumnType::Text, 9, 0, false, "''"}});
  TableDef novo;
  novo.name = "Faltas";
  novo.identity("IdFalta").col("IdPessoa", ColumnType::Integer);
  cat.add(novo);
  QString err;
  ASSERT_TRUE(cat.ensureSchema(*conn, &err)) << err.toStdString();
  EXPECT_TRUE(conn->columnExists("Pessoas", "Nif"));
  EXPECT_TRUE(conn->tableExists("Faltas"));
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Pessoas").toInt(), 1);
  ASSERT_TRUE(cat.ensureSchema(*conn, &err)) << err.toStdString(); // again: nothing to do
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
