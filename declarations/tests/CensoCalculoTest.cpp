// The staff census on both engines: who is a census worker, the census rows of
// each rule set, the head counts, and a failed calculation that leaves the
// census as it was.
#include "AnoCensoTest.h"
#include "CensoTeste.h"

#include "declarations/CensoCalculo.h"
#include "declarations/CensoEmpresa.h"
#include "platform/db/MomentoServidor.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/TestDb.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

using Censo::Regras;

class CensoCalculoTest : public AnoCensoTest {
protected:
  void SetUp() override {
    AnoCensoTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    QString erro;
    ASSERT_TRUE(CensoTeste::preenche(*conn, empresa, erro)) << erro.toStdString();
    ASSERT_TRUE(CensoEmpresa::garanteLinha(
        *conn, CensoEmpresa::Identidade{QStringLiteral("Exemplo Lda"), {}, {}, {}, {}, {}}, QDate(2009, 4, 2), erro))
        << erro.toStdString();
  }
  Censo::Resultado calcula(Regras r, const QString &utilizador = QStringLiteral("ANA")) {
    Censo::Contexto ctx;
    ctx.periodo = CensoTeste::kPeriodo;
    ctx.utilizador = utilizador;
    ctx.hoje = QDate(2009, 4, 2);
    ctx.idRuEmpresa = 4321;
    Censo::Resultado res;
    QString erro;
    EXPECT_TRUE(Censo::calcular(*conn, ctx, r, res, erro)) << erro.toStdString();
    return res;
  }
  // One column of every census row, by worker name.
  QMap<QString, QString> coluna(const QString &col) {
    QMap<QString, QString> m;
    QSqlQuery q = conn->query(QStringLiteral("SELECT F.NomePessoa, T.%1 FROM QPessoal_Trab T "
                                             "INNER JOIN Funcionario F ON F.IdPessoa = T.IdTrab")
                                  .arg(col));
    while (q.next())
      m.insert(q.value(0).toString().section(QLatin1Char(' '), 0, 0),
               q.value(1).isNull() ? QStringLiteral("<null>") : q.value(1).toString());
    return m;
  }
  QString money(const QString &col, const QString &quem) {
    return Money::fromVariant(coluna(col).value(quem)).toString(2);
  }
  CensoTeste::Empresa empresa;
};

TEST_P(CensoCalculoTest, QuadroPessoalWritesOneRowPerCensusWorkerAndTheHeadCounts) {
  const Censo::Resultado r = calcula(Regras::QuadroPessoal);
  // Hugo left in the year: his only slip is of an earlier period.
  EXPECT_EQ(r.trabalhadores, 11);
  EXPECT_EQ(r.estabelecimentos, 2);
  EXPECT_EQ(r.grupos, 3);
  EXPECT_FALSE(coluna(QStringLiteral("IdTrab")).contains(QStringLiteral("Hugo")));
  // Line numbers run by name within each establishment and agreement.
  const auto linhas = coluna(QStringLiteral("NLinhaTrab"));
  EXPECT_EQ(linhas.value(QStringLiteral("Ana")), QStringLiteral("1"));
  EXPECT_EQ(linhas.value(QStringLiteral("Bruno")), QStringLiteral("1"));
  EXPECT_EQ(linhas.value(QStringLiteral("Carla")), QStringLiteral("1"));
  EXPECT_EQ(linhas.value(QStringLiteral("Duarte")), QStringLiteral("1"));
  EXPECT_EQ(linhas.value(QStringLiteral("Eva")), QStringLiteral("2"));
  // Weekly hours to the half hour; period hours and overtime hours whole.
  EXPECT_EQ(money(QStringLiteral("PTN"), QStringLiteral("João")), QStringLiteral("37.50"));
  EXPECT_EQ(money(QStringLiteral("PTN"), QStringLiteral("Eva")), QStringLiteral("20.00"));
  EXPECT_EQ(money(QStringLiteral("HorasNormais"), QStringLiteral("Ana")), QStringLiteral("173.00"));
  EXPECT_EQ(money(QStringLiteral("HorasExtra"), QStringLiteral("Bruno")), QStringLiteral("6.00"));
  EXPECT_EQ(money(QStringLiteral("RemExtra"), QStringLiteral("Bruno")), QStringLiteral("62.40"));
  // Absences reduce the base pay and give control code 1; the meal allowance is the remainder.
  EXPECT_EQ(money(QStringLiteral("RemBase"), QStringLiteral("Gabriela")), QStringLiteral("765.45"));
  EXPECT_EQ(coluna(QStringLiteral("ControloBase")).value(QStringLiteral("Gabriela")), QStringLiteral("1"));
  EXPECT_EQ(coluna(QStringLiteral("ControloBase")).value(QStringLiteral("Ana")), QStringLiteral("0"));
  EXPECT_EQ(money(QStringLiteral("RemPremio"), QStringLiteral("Ana")), QStringLiteral("110.00"));
  // Christmas pay is irregular before 2010; a code without pay-code row is the remainder.
  EXPECT_EQ(money(QStringLiteral("RemIrreg"), QStringLiteral("Duarte")), QStringLiteral("850.50"));
  EXPECT_EQ(money(QStringLiteral("RemPremio"), QStringLiteral("Duarte")), QStringLiteral("135.00"));

  QSqlQuery q =
      conn->query(QStringLiteral("SELECT E.CodEstabelecimento, QE.NTrabIRCT, QE.NTrabEstab "
                                 "FROM QPessoal_Est QE INNER JOIN Estabelecimento E "
                                 "ON E.IdEstabelecimento = QE.IdEstab ORDER BY E.CodEstabelecimento, QE.IdIRCTEstab"));
  QStringList est;
  while (q.next())
    est << QStringLiteral("%1:%2:%3")
               .arg(q.value(0).toString())
               .arg(q.value(1).toInt())
               .arg(Money::fromVariant(q.value(2)).toString(0));
  EXPECT_EQ(est, (QStringList{QStringLiteral("0000:6:7"), QStringLiteral("0000:1:7"), QStringLiteral("0001:4:4")}));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT PeriodoEmp FROM QPessoal")).toInt(), CensoTeste::kPeriodo);
  EXPECT_EQ(Money::fromVariant(conn->scalar(QStringLiteral("SELECT NPessoasEmp FROM QPessoal"))), Money::fromInt(11));
  EXPECT_TRUE(CensoEmpresa::calculosEfectuados(*conn));
}

TEST_P(CensoCalculoTest, TheWorkerPoolRowsOfBothRuleSets) {
  for (const Regras r : {Regras::Bolsa2010, Regras::Bolsa2012}) {
    SCOPED_TRACE(r == Regras::Bolsa2010 ? "2010" : "later");
    const bool novas = r == Regras::Bolsa2012;
    EXPECT_EQ(calcula(r).trabalhadores, 11);
    // One running line number, by twos, over the whole run.
    QStringList numeros = coluna(QStringLiteral("NLinhaTrab")).values();
    std::sort(numeros.begin(), numeros.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(numeros.first(), QStringLiteral("2"));
    EXPECT_EQ(numeros.last(), QStringLiteral("22"));
    EXPECT_EQ(coluna(QStringLiteral("pnt")).value(QStringLiteral("João")), novas ? "375" : "37,5");
    EXPECT_EQ(coluna(QStringLiteral("pnt")).value(QStringLiteral("Ana")), novas ? "400" : "40");
    EXPECT_EQ(coluna(QStringLiteral("profissao")).value(QStringLiteral("Ana")), QStringLiteral("251120"));
    EXPECT_EQ(coluna(QStringLiteral("data_nasc")).value(QStringLiteral("Ana")), QStringLiteral("1970-01"));
    EXPECT_EQ(coluna(QStringLiteral("nacionalidade")).value(QStringLiteral("Luísa")), QStringLiteral("BR"));
    EXPECT_EQ(coluna(QStringLiteral("aplic_irct")).value(QStringLiteral("Ana")), novas ? "01" : "1");
    EXPECT_EQ(coluna(QStringLiteral("org_temp_trab")).value(QStringLiteral("Bruno")), QStringLiteral("2"));
    EXPECT_EQ(coluna(QStringLiteral("RUEmpresaID")).value(QStringLiteral("Ana")), QStringLiteral("4321"));
    EXPECT_EQ(coluna(QStringLiteral("RUEstabID")).value(QStringLiteral("Carla")), QStringLiteral("701"));
    // Base pay due is gross, paid is net of the absence.
    EXPECT_EQ(money(QStringLiteral("rem_devida_Out"), QStringLiteral("Gabriela")), QStringLiteral("850.50"));
    EXPECT_EQ(money(QStringLiteral("rem_paga_Out"), QStringLiteral("Gabriela")), QStringLiteral("765.45"));
    EXPECT_EQ(money(QStringLiteral("sub_ref_Out"), QStringLiteral("Ana")), QStringLiteral("110.00"));
    EXPECT_EQ(money(QStringLiteral("out_sub_Out"), QStringLiteral("Duarte")), QStringLiteral("850.50"));
    EXPECT_EQ(money(QStringLiteral("prest_ir_Out"), QStringLiteral("Duarte")), QStringLiteral("25.00"));
    EXPECT_EQ(money(QStringLiteral("horas_supl_Out"), QStringLiteral("Bruno")), QStringLiteral("6.00"));
    // 2010: effective hours less those to deduct; later: useful hours less the absence hours.
    EXPECT_EQ(money(QStringLiteral("horas_remun_Out"), QStringLiteral("Gabriela")), novas ? "152.00" : "173.00");
    EXPECT_EQ(coluna(QStringLiteral("mot_rem_inf_Out")).value(QStringLiteral("Gabriela")), novas ? "\"1\"" : "<null>");
    // Later rules: an employer keeps his row without contract, duration, organisation or amount due.
    EXPECT_EQ(coluna(QStringLiteral("tipo_contr")).value(QStringLiteral("Miguel")), novas ? "" : "20");
    EXPECT_EQ(coluna(QStringLiteral("dur_temp_trab")).value(QStringLiteral("Miguel")), novas ? "" : "1");
    EXPECT_EQ(money(QStringLiteral("rem_devida_Out"), QStringLiteral("Miguel")), novas ? "0.00" : "850.50");
  }
}

// The census before 2010 is dated by the workstation, the pool by the database server; the pool's texts from the
// employee record keep an apostrophe as "´", as the program keeps its texts.
TEST_P(CensoCalculoTest, EachRuleSetsRowsTakeItsDateAndThePoolsTextsTheStoredApostrophe) {
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET NomePessoa = 'Ana D''Ávila Sousa', "
                                        "NumBenefPessoa = '1122''3' WHERE NomePessoa = 'Ana Sousa'")));
  const QString servidor = DiaServidorTexto(MomentoServidor(*conn, Relogio::sistema()));
  ASSERT_NE(servidor, QStringLiteral("2009-04-02"));
  const std::pair<Regras, QString> casos[] = {{Regras::QuadroPessoal, QStringLiteral("2009-04-02")},
                                              {Regras::Bolsa2010, servidor},
                                              {Regras::Bolsa2012, servidor}};
  for (const auto &[r, dia] : casos) {
    SCOPED_TRACE(int(r));
    calcula(r);
    for (const char *c : {"Registo", "ControloData"})
      EXPECT_EQ(coluna(QString::fromLatin1(c)).value(QStringLiteral("Ana")), dia) << c;
    if (!Censo::ehBolsa(r))
      continue;
    EXPECT_EQ(coluna(QStringLiteral("nome")).value(QStringLiteral("Ana")), QStringLiteral("Ana D´Ávila Sousa"));
    EXPECT_EQ(coluna(QStringLiteral("niss")).value(QStringLiteral("Ana")), QStringLiteral("1122´3"));
  }
}

// A year made while the pool's normal working period was kept as pnt_RU has it named pnt, its values kept.
TEST_P(CensoCalculoTest, AnOlderYearsPoolPeriodColumnIsNamedPnt) {
  calcula(Regras::Bolsa2012);
  ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE QPessoal_Trab RENAME COLUMN pnt TO pnt_RU")));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 119, testdb::relogio()));
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  QString erro;
  ASSERT_TRUE(ano.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_FALSE(conn->columnExists(QStringLiteral("QPessoal_Trab"), QStringLiteral("pnt_RU")));
  EXPECT_EQ(coluna(QStringLiteral("pnt")).value(QStringLiteral("João")), QStringLiteral("375"));
}

// The head counts keep the workers under each agreement after the three stamps, and no census table has an
// index: a new year is made so, and a year made with that column before the stamps and the two tables indexed
// is brought to it with its rows.
TEST_P(CensoCalculoTest, TheHeadCountsStandInTheirColumnsOrderAndTheCensusTablesHaveNoIndex) {
  const QStringList ordem{QStringLiteral("idemp"),        QStringLiteral("idestab"),  QStringLiteral("idirctestab"),
                          QStringLiteral("ntrabestab"),   QStringLiteral("registo"),  QStringLiteral("controlodata"),
                          QStringLiteral("controlouser"), QStringLiteral("ntrabirct")};
  auto colunas = [&] {
    QStringList l;
    for (const QString &c : conn->columns(QStringLiteral("QPessoal_Est")))
      l << c.toLower();
    return l;
  };
  const bool pg = conn->dialect().isPostgres();
  auto indices = [&] {
    return conn
        ->scalar(pg ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND "
                                     "tablename IN ('qpessoal_est', 'qpessoal_trab')")
                    : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                     "LOWER(tbl_name) IN ('qpessoal_est', 'qpessoal_trab')"))
        .toInt();
  };
  auto linhas = [&] {
    QStringList l;
    QSqlQuery q = conn->query(QStringLiteral("SELECT IdEmp, IdEstab, IdIRCTEstab, NTrabEstab, NTrabIRCT, Registo, "
                                             "ControloData, ControloUser FROM QPessoal_Est "
                                             "ORDER BY IdEstab, IdIRCTEstab"));
    while (q.next())
      l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
               .arg(q.value(0).toInt())
               .arg(q.value(1).toInt())
               .arg(q.value(2).toInt())
               .arg(Money::fromVariant(q.value(3)).toString(2))
               .arg(q.value(4).toInt())
               .arg(q.value(5).toString(), q.value(6).toString(), q.value(7).toString());
    return l;
  };
  EXPECT_EQ(colunas(), ordem) << "a new year";
  EXPECT_EQ(indices(), 0) << "a new year";

  calcula(Regras::QuadroPessoal);
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE QPessoal_Est SET Registo = '2009-04-01', ControloData = "
                                        "'2009-04-02', ControloUser = 'ANA' WHERE IdIRCTEstab > 0")));
  const QStringList antes = linhas();
  ASSERT_EQ(antes.size(), 3);
  for (const char *sql :
       {"ALTER TABLE QPessoal_Est RENAME TO QPessoal_Est_Nova",
        "CREATE TABLE QPessoal_Est (IdEmp SMALLINT DEFAULT 1, IdEstab INTEGER DEFAULT 0, IdIRCTEstab INTEGER DEFAULT "
        "0, NTrabEstab NUMERIC(19,4) DEFAULT 0, NTrabIRCT SMALLINT DEFAULT 0, Registo VARCHAR(10), ControloData "
        "VARCHAR(10), ControloUser VARCHAR(10))",
        "INSERT INTO QPessoal_Est (IdEmp, IdEstab, IdIRCTEstab, NTrabEstab, NTrabIRCT, Registo, ControloData, "
        "ControloUser) SELECT IdEmp, IdEstab, IdIRCTEstab, NTrabEstab, NTrabIRCT, Registo, ControloData, ControloUser "
        "FROM QPessoal_Est_Nova",
        "DROP TABLE QPessoal_Est_Nova", "CREATE INDEX IX_QPessoal_Est ON QPessoal_Est (IdEstab, IdIRCTEstab)",
        "CREATE INDEX IX_QPessoal_Trab ON QPessoal_Trab (NLinhaTrab)"})
    ASSERT_TRUE(conn->exec(QString::fromLatin1(sql))) << conn->lastError().toStdString() << " in " << sql;
  ASSERT_EQ(indices(), 2);
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 121, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(colunas(), ordem) << "a year made before";
  EXPECT_EQ(indices(), 0) << "a year made before";
  EXPECT_EQ(linhas(), antes);
  EXPECT_FALSE(conn->tableExists(QStringLiteral("QPessoal_Est_Antes")));
  // The next calculation writes the table as before.
  calcula(Regras::QuadroPessoal);
  EXPECT_EQ(linhas().size(), 3);
}

// A user's code runs longer than the census rows' ten-character stamp: under
// both rule sets the rows are written, stamped with its first ten characters.
TEST_P(CensoCalculoTest, AUserCodeLongerThanTheStampIsStampedByItsFirstTenCharacters) {
  for (const Regras r : {Regras::QuadroPessoal, Regras::Bolsa2012}) {
    const Censo::Resultado res = calcula(r, QStringLiteral("UTILIZADOR_LONGO_20"));
    EXPECT_EQ(res.trabalhadores, 11);
    const QMap<QString, QString> carimbos = coluna(QStringLiteral("ControloUser"));
    ASSERT_EQ(carimbos.size(), 11);
    for (const QString &c : carimbos)
      EXPECT_EQ(c, QStringLiteral("UTILIZADOR"));
  }
}

TEST_P(CensoCalculoTest, APeriodWithoutSlipsEmptiesTheCensusAndKeepsTheHeadCount) {
  calcula(Regras::QuadroPessoal);
  Censo::Contexto ctx;
  ctx.periodo = 9;
  ctx.hoje = QDate(2009, 4, 2);
  Censo::Resultado res;
  QString erro;
  ASSERT_TRUE(Censo::calcular(*conn, ctx, Regras::QuadroPessoal, res, erro)) << erro.toStdString();
  EXPECT_EQ(res.trabalhadores, 0);
  EXPECT_EQ(res.estabelecimentos, 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab")).toInt(), 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Est")).toInt(), 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT PeriodoEmp FROM QPessoal")).toInt(), CensoTeste::kPeriodo);
}

TEST_P(CensoCalculoTest, AFailedCalculationLeavesThePreviousCensusWhole) {
  calcula(Regras::QuadroPessoal);
  // The later rules read the absence types after emptying the census.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE TipoFalta")));
  Censo::Contexto ctx;
  ctx.periodo = CensoTeste::kPeriodo;
  ctx.hoje = QDate(2009, 4, 2);
  Censo::Resultado res;
  QString erro;
  EXPECT_FALSE(Censo::calcular(*conn, ctx, Regras::Bolsa2012, res, erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA NO CÁLCULO DO QUADRO DE PESSOAL"))) << erro.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab")).toInt(), 11);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Est")).toInt(), 3);
  EXPECT_EQ(conn->transactionDepth(), 0);
}

// A worker-pool code longer than its column is never cut: the calculation
// fails, naming the column and the code, and the previous census stays whole.
// A code that fits once its points are gone is written whole.
TEST_P(CensoCalculoTest, APoolCodeLongerThanItsColumnFailsTheCalculationAndKeepsThePreviousCensus) {
  const struct {
    const char *sql, *desfaz, *coluna, *valor;
  } casos[] = {
      {"UPDATE IRC SET CodIRC = '0010100' WHERE CodIRC = '00101'",
       "UPDATE IRC SET CodIRC = '00101' WHERE CodIRC = '0010100'", "irct", "0010100"},
      {"UPDATE Profissoes SET CodProfissao = '2.5.1.1.201' WHERE CodProfissao = '2.5.1.1.2.0'",
       "UPDATE Profissoes SET CodProfissao = '2.5.1.1.2.0' WHERE CodProfissao = '2.5.1.1.201'", "profissao", "2511201"},
      {"UPDATE Contrato SET CodContrato = '1000' WHERE CodContrato = '10'",
       "UPDATE Contrato SET CodContrato = '10' WHERE CodContrato = '1000'", "tipo_contr", "1000"},
  };
  for (const Regras r : {Regras::Bolsa2010, Regras::Bolsa2012})
    for (const auto &c : casos) {
      SCOPED_TRACE(c.sql);
      calcula(r);
      ASSERT_TRUE(conn->exec(QString::fromLatin1(c.sql)));
      Censo::Contexto ctx;
      ctx.periodo = CensoTeste::kPeriodo;
      ctx.hoje = QDate(2009, 4, 2);
      Censo::Resultado res;
      QString erro;
      EXPECT_FALSE(Censo::calcular(*conn, ctx, r, res, erro));
      EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA NO CÁLCULO DO QUADRO DE PESSOAL"))) << erro.toStdString();
      EXPECT_TRUE(erro.contains(QString::fromLatin1(c.coluna)) && erro.contains(QString::fromLatin1(c.valor)))
          << erro.toStdString();
      EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab")).toInt(), 11);
      EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab WHERE LENGTH(%1) > 6")
                                 .arg(QString::fromLatin1(c.coluna)))
                    .toInt(),
                0);
      EXPECT_EQ(conn->transactionDepth(), 0);
      ASSERT_TRUE(conn->exec(QString::fromLatin1(c.desfaz)));
    }
  // Six characters once the points are gone: the profession fits whole.
  calcula(Regras::Bolsa2012);
  EXPECT_EQ(coluna(QStringLiteral("profissao")).value(QStringLiteral("Ana")), QStringLiteral("251120"));
}

QV_INSTANTIATE_DB_TEST(CensoCalculoTest);

// Weekly hours as each rule set writes them: the 2010 rules in the number
// format of the workstation's settings (a decimal comma under the Portuguese
// ones, a point under the English ones), the later rules in tenths.
TEST(PeriodoNormal, AFractionCountsAsHalfAnHour) {
  const struct {
    const char *horas, *qp, *ru2010, *ru2010Ingles, *ru2012;
  } casos[] = {{"37.25", "37.5", "37,5", "37.5", "375"}, {"37.75", "37.5", "37,5", "37.5", "375"},
               {"37.9", "37.5", "37,5", "37.5", "375"},  {"37.5", "37.5", "37,5", "37.5", "375"},
               {"40", "40", "40", "40", "400"},          {"0", "0", "0", "0", "0"}};
  const QLocale antes;
  for (const auto &c : casos) {
    const Money h = *Money::parse(QString::fromLatin1(c.horas));
    EXPECT_EQ(Censo::periodoNormal(h, Regras::QuadroPessoal).toString(1).remove(QStringLiteral(".0")),
              QString::fromLatin1(c.qp))
        << c.horas;
    for (const auto &[local, ru2010] : {std::pair{QLocale(QLocale::Portuguese, QLocale::Portugal), c.ru2010},
                                        std::pair{QLocale(QLocale::English, QLocale::UnitedKingdom), c.ru2010Ingles}}) {
      QLocale::setDefault(local);
      EXPECT_EQ(Censo::textoPeriodoNormal(h, Regras::Bolsa2010), QString::fromLatin1(ru2010))
          << c.horas << " " << local.name().toStdString();
      EXPECT_EQ(Censo::textoPeriodoNormal(h, Regras::Bolsa2012), QString::fromLatin1(c.ru2012))
          << c.horas << " " << local.name().toStdString();
    }
    QLocale::setDefault(antes);
  }
}

} // namespace
