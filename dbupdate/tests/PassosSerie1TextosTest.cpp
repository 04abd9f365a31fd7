// What the first series' steps tell in the window's progress line while
// they run, on both engines.
#include "dbupdate/MotorActualizacao.h"
#include "dbupdate/PassosSerie1.h"

#include "DescricaoBase.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/TestDb.h"

#include <QScopeGuard>

namespace {

TEST(VencimentosDiaHora, HourlyFromTheMonthlyBaseAndDailyFromTheRoundedHourly) {
  const auto m = [](const char *t) { return *Money::parse(QString::fromLatin1(t)); };
  struct Caso {
    const char *base, *semana, *dia;
    int decimais;
    const char *hora, *diaria;
  } const casos[] = {
      {"1000", "40", "8", 2, "5.77", "46.16"}, // 46.15 from the unrounded hourly salary
      {"1000", "40", "8", 0, "6", "48"},       // a year kept in escudos
      {"1.30", "12", "8", 2, "0.02", "0.16"},  // 0.025: half to the even cent
      {"13", "12", "0.5", 2, "0.25", "0.12"},  // daily 0.125: half to the even cent
      {"1000", "0", "8", 2, "0", "0"},         {"1000", "-40", "8", 2, "0", "0"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(std::string(c.base) + "/" + c.semana + "/" + c.dia);
    PassosSerie1::Vencimentos v;
    ASSERT_TRUE(PassosSerie1::vencimentosDiaHora(m(c.base), m(c.semana), m(c.dia), c.decimais, v));
    EXPECT_EQ(v.hora, m(c.hora));
    EXPECT_EQ(v.dia, m(c.diaria));
  }
}

class PassosSerie1TextosTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
  }
  void exec(const QString &sql) {
    ASSERT_TRUE(conn->exec(sql)) << sql.toStdString() << conn->lastError().toStdString();
  }
};

// The slip-types step tells each field just before it adds it, and each
// table's fill text once that table's fields are there (a field the year
// already has is told all the same).
TEST_P(PassosSerie1TextosTest, TheSlipTypesStepTellsEachFieldJustBeforeItIsAdded) {
  exec(QStringLiteral("ALTER TABLE Recibos DROP COLUMN TipoRecibo"));
  exec(QStringLiteral("ALTER TABLE Recibos DROP COLUMN ObsMapaSS"));
  exec(QStringLiteral("ALTER TABLE CodRemuneracoes DROP COLUMN DeclaracaoIRS"));
  // Each text with the fields added by then: T(ipoRecibo), O(bsMapaSS), D(eclaracaoIRS).
  QStringList vistos;
  PassosActualizacao::defineEvolucao([&](const QString &texto) {
    QString feitos;
    if (conn->columnExists(QStringLiteral("Recibos"), QStringLiteral("TipoRecibo")))
      feitos += QLatin1Char('T');
    if (conn->columnExists(QStringLiteral("Recibos"), QStringLiteral("ObsMapaSS")))
      feitos += QLatin1Char('O');
    if (conn->columnExists(QStringLiteral("CodRemuneracoes"), QStringLiteral("DeclaracaoIRS")))
      feitos += QLatin1Char('D');
    vistos << feitos + QLatin1Char(' ') + texto;
  });
  const auto repoe = qScopeGuard([] { PassosActualizacao::defineEvolucao({}); });
  const auto r = MotorActualizacao::executa(*conn, SchemaCatalogue::of(DatabaseKind::CompanyYear), passo(0));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(
      vistos,
      (QStringList{
          " Actualizar Tabela de Recibo ...",
          " Actualizar Tabela de Recibo [Tipo de Recibo]...",
          "T Actualizar Tabela de Recibo [Ignora Faltas]...",
          "T Actualizar Tabela de Recibo [Ignora Descontos Não Oficiais]...",
          "T Actualizar Tabela de Recibo [Observações para Mapa da Segurança Social]...",
          "TO Actualizar Tabela de Recibo [Descrição do Recibo]...",
          "TO Actualizar Tabela de Recibo [Actualizar Tipo de Recibo por Defeito como Normal, S/ Ignorar Faltas E "
          "Descontos Não Oficisia]...",
          "TO Actualizar Tabela de Recibo Reclassificados ...",
          "TO Actualizar Tabela de Recibo Reclassificados [Tipo de Recibo]...",
          "TO Actualizar Tabela de Reclassificados [Ignora Faltas]...",
          "TO Actualizar Tabela de Recibo Reclassificados [Ignora Descontos Não Oficiais]...",
          "TO Actualizar Tabela de Recibo Reclassificados [Actualizar Tipo de Recibo por Defeito como Normal, S/ "
          "Ignorar Faltas e S/ Descontos Não Oficisia]...",
          "TO Actualizar Tabela de Código de Remunerações ...",
          "TO Actualizar Tabela de Código de Remunerações [Interno/Externo]...",
          "TO Actualizar Tabela Código de Remunerações [Declaração de I.R.S.]...",
          "TOD Actualizar Tabela Código de Remunerações [Interno por Defeito a Falso]...",
      }));
}

QV_INSTANTIATE_DB_TEST(PassosSerie1TextosTest);

} // namespace
