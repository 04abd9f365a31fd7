// The professional categories and the collective labour instruments on both
// engines: a new year has both tables with one row per code; a year made
// before them gets them (or, where an earlier version made them, the columns
// they lacked), and the official renames of the census codes run once, never
// over a row that already has the new code; a record is in use while a row
// of any referring table holds it, and the refusal says which.
#include "tables/Classificacoes.h"
#include "tables/ClassificacoesSchema.h"

#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <vector>

namespace {

class ClassificacoesTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    EmployeesSchema::registerSchema();
    ClassificacoesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &v = {}) { return conn->scalar(sql, v); }
  // The year as an earlier version left it, brought up to date.
  void actualiza() {
    ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 9, testdb::relogio()));
    QString erro;
    ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
    EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());
  }
  QStringList codigos(const char *sql) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QString::fromLatin1(sql))) << conn->lastError().toStdString();
    QStringList r;
    while (q.next())
      r << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
    return r;
  }
  QStringList censo() { return codigos("SELECT CodIRCTCategoria FROM CategoriaProf ORDER BY CodCategoria"); }
  QStringList instrumentos() { return codigos("SELECT CodIRC FROM IRC ORDER BY DescIRC"); }
};

TEST_P(ClassificacoesTest, ANewYearHasBothTablesWithOneRowPerCode) {
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CategoriaProf")).toInt(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM IRC")).toInt(), 0);
  exec(QStringLiteral("INSERT INTO CategoriaProf (CodCategoria, DescCategoria, CodIRCTCategoria) "
                      "VALUES ('TEC', 'Técnico', '99000')"));
  exec(QStringLiteral("INSERT INTO IRC (CodIRC, DescIRC, NumBTE, PublicacaoBTE) VALUES ('90000', 'CCT', '12', "
                      "'2024-03-15')"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO CategoriaProf (CodCategoria) VALUES ('TEC')")));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO IRC (CodIRC) VALUES ('90000')")));
  // A new year has passed the renames: its codes are the user's own.
  EXPECT_EQ(censo(), QStringList{QStringLiteral("99000")});
  EXPECT_EQ(instrumentos(), QStringList{QStringLiteral("90000")});
}

// Older years, each as a case: the tables as the earlier version had them (or
// none), their rows, and the census codes after the update.
TEST_P(ClassificacoesTest, AnOlderYearGetsTheTablesAndTheOfficialRenamesOnce) {
  const struct Caso {
    const char *nome;
    bool semTabelas, semColunaCenso;
    std::vector<const char *> categorias, irc; // rows inserted before the update
    QStringList censo, instrumentos;           // after it, by code / by designation
  } casos[] = {
      {"no tables", true, false, {}, {}, {}, {}},
      {"no census column",
       false,
       true,
       {"INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES ('A', 'x')"},
       {},
       {"-"},
       {}},
      {"renamed",
       false,
       false,
       {"INSERT INTO CategoriaProf (CodCategoria, CodIRCTCategoria) VALUES ('A', '99000')",
        "INSERT INTO CategoriaProf (CodCategoria, CodIRCTCategoria) VALUES ('B', NULL)",
        "INSERT INTO CategoriaProf (CodCategoria, CodIRCTCategoria) VALUES ('C', '99000')",
        "INSERT INTO CategoriaProf (CodCategoria, CodIRCTCategoria) VALUES ('D', '11111')"},
       {"INSERT INTO IRC (CodIRC, DescIRC) VALUES ('90000', 'a')",
        "INSERT INTO IRC (CodIRC, DescIRC) VALUES ('90001', 'b')"},
       {"99400", "-", "99400", "11111"},
       {"94000", "90001"}},
      {"new codes taken",
       false,
       false,
       {"INSERT INTO CategoriaProf (CodCategoria, CodIRCTCategoria) VALUES ('A', '99000')",
        "INSERT INTO CategoriaProf (CodCategoria, CodIRCTCategoria) VALUES ('B', '99400')"},
       {"INSERT INTO IRC (CodIRC, DescIRC) VALUES ('90000', 'a')",
        "INSERT INTO IRC (CodIRC, DescIRC) VALUES ('94000', 'b')"},
       {"99000", "99400"},
       {"90000", "94000"}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    exec(QStringLiteral("DROP TABLE CategoriaProf"));
    exec(QStringLiteral("DROP TABLE IRC"));
    if (!c.semTabelas) {
      // As the earlier version made them: no stamps, no unique code, maybe no census code.
      exec(QStringLiteral("CREATE TABLE CategoriaProf (IdCategoria INTEGER, CodCategoria VARCHAR(10), "
                          "DescCategoria VARCHAR(100)%1)")
               .arg(c.semColunaCenso ? QString() : QStringLiteral(", CodIRCTCategoria VARCHAR(5)")));
      exec(QStringLiteral("CREATE TABLE IRC (IdIRC INTEGER, CodIRC VARCHAR(10), DescIRC VARCHAR(50))"));
    }
    for (const char *s : c.categorias)
      exec(QString::fromLatin1(s));
    for (const char *s : c.irc)
      exec(QString::fromLatin1(s));
    actualiza();
    EXPECT_EQ(censo(), c.censo);
    EXPECT_EQ(instrumentos(), c.instrumentos);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM IRC WHERE NumBTE IS NOT NULL OR DescMapaTrabalho IS NOT "
                                   "NULL OR EficaciaTabSalarial IS NOT NULL"))
                  .toInt(),
              0);
    // One row per code from now on.
    exec(QStringLiteral("INSERT INTO CategoriaProf (CodCategoria) VALUES ('Z')"));
    EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO CategoriaProf (CodCategoria) VALUES ('Z')")));
    exec(QStringLiteral("INSERT INTO IRC (CodIRC) VALUES ('Z')"));
    EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO IRC (CodIRC) VALUES ('Z')")));
  }
  // Run once: a code the user gives afterwards stays, even through another update.
  exec(QStringLiteral("DELETE FROM CategoriaProf WHERE CodCategoria <> 'Z'"));
  exec(QStringLiteral("DELETE FROM IRC WHERE CodIRC <> 'Z'"));
  exec(QStringLiteral("UPDATE CategoriaProf SET CodIRCTCategoria = '99000' WHERE CodCategoria = 'Z'"));
  exec(QStringLiteral("UPDATE IRC SET CodIRC = '90000' WHERE CodIRC = 'Z'"));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT CodIRCTCategoria FROM CategoriaProf WHERE CodCategoria = 'Z'")).toString(),
            QStringLiteral("99000"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM IRC WHERE CodIRC = '90000'")).toInt(), 1);
}

TEST_P(ClassificacoesTest, ARecordIsInUseWhileAnyReferringRowHoldsItAndTheRefusalSaysWhere) {
  for (const char *t : {"Recibos", "RecibosReclass", "Reclassificado"})
    if (!conn->tableExists(QLatin1String(t)))
      exec(QStringLiteral("CREATE TABLE %1 (Id%1 INTEGER, IdCategoria INTEGER)").arg(QLatin1String(t)));
  for (const char *c : {"LIVRE", "FUNC", "REC", "RECL", "TUDO", "CENTRO"})
    exec(QStringLiteral("INSERT INTO CategoriaProf (CodCategoria) VALUES (?)"), {QLatin1String(c)});
  const auto id = [&](const char *c) {
    return valor(QStringLiteral("SELECT IdCategoria FROM CategoriaProf WHERE CodCategoria = ?"), {QLatin1String(c)});
  };
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdCategoria) VALUES ('1', 'Ana', ?)"),
       {id("FUNC")});
  exec(QStringLiteral("INSERT INTO Recibos (IdCategoria) VALUES (?)"), {id("REC")});
  exec(QStringLiteral("INSERT INTO RecibosReclass (IdCategoria) VALUES (?)"), {id("RECL")});
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdCategoria) VALUES ('2', 'Rui', ?)"),
       {id("TUDO")});
  exec(QStringLiteral("INSERT INTO Recibos (IdCategoria) VALUES (?)"), {id("TUDO")});
  exec(QStringLiteral("INSERT INTO RecibosReclass (IdCategoria) VALUES (?)"), {id("TUDO")});
  // Reclassified lines keep an analytic centre in IdCategoria: no category's use.
  exec(QStringLiteral("INSERT INTO Reclassificado (IdCategoria) VALUES (?)"), {id("CENTRO")});

  const RegistoEmUso::Verificacao categoria =
      Classificacoes::EmUso(QStringLiteral("CategoriaProf"), QStringLiteral("IdCategoria"),
                            QStringLiteral("CodCategoria"), Classificacoes::ReferenciasCategoria());
  const struct {
    const char *codigo;
    const char *uso; // nullptr: free
  } casos[] = {{"LIVRE", nullptr},
               {"CENTRO", nullptr},
               {"NENHUMA", nullptr},
               {"FUNC", "Em uso em: Funcionários."},
               {"REC", "Em uso em: Recibos de vencimento."},
               {"RECL", "Em uso em: Recibos reclassificados."},
               {"TUDO", "Em uso em: Funcionários, Recibos de vencimento, Recibos reclassificados."}};
  for (const auto &c : casos) {
    QString motivo;
    EXPECT_EQ(categoria(*conn, QString::fromLatin1(c.codigo), motivo), c.uso == nullptr) << c.codigo;
    if (c.uso) {
      EXPECT_TRUE(motivo.startsWith(RegistoEmUso::TextoEmUso())) << motivo.toStdString();
      EXPECT_TRUE(motivo.endsWith(QString::fromUtf8(c.uso))) << motivo.toStdString();
    }
  }

  exec(QStringLiteral("INSERT INTO IRC (CodIRC) VALUES ('CCT')"));
  exec(QStringLiteral("INSERT INTO IRC (CodIRC) VALUES ('AE')"));
  exec(QStringLiteral("UPDATE Funcionario SET IdIRC = (SELECT IdIRC FROM IRC WHERE CodIRC = 'CCT')"));
  const RegistoEmUso::Verificacao irc = Classificacoes::EmUso(
      QStringLiteral("IRC"), QStringLiteral("IdIRC"), QStringLiteral("CodIRC"), Classificacoes::ReferenciasIRC());
  QString motivo;
  EXPECT_TRUE(irc(*conn, QStringLiteral("AE"), motivo));
  EXPECT_FALSE(irc(*conn, QStringLiteral("CCT"), motivo));
  EXPECT_EQ(motivo, RegistoEmUso::TextoEmUso() + QStringLiteral("\rEm uso em: Funcionários."));
}

QV_INSTANTIATE_DB_TEST(ClassificacoesTest);

} // namespace
