// What the first series' steps tell in the window's progress line while
// they run, on both engines.
#include "dbupdate/MotorActualizacao.h"

#include "DescricaoBase.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/TestDb.h"

#include <QScopeGuard>

namespace {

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
