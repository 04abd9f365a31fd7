// The pay-slip information step's progress and its failed read of the
// absence types, on both engines: the bar grows by one per absence type and
// moves once for each; a read that fails is named in the report by its query.
#include "dbupdate/frmActBD.h"

#include "DescricaoBase.h"
#include "dbupdate/MotorActualizacao.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

class InformacaoRecibosTest : public DbTest {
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
  // The year as it stood before the step: the slips and their lines without the columns it adds.
  void semColunasDoPasso() {
    for (const char *c : {"IdCategoria", "IdContrato", "IdTipoFunc", "IdEstabelecimento", "IdSeccao", "IdProfissao",
                          "IdCentroAnalitico", "IdSituacaoProf"})
      exec(QStringLiteral("ALTER TABLE Recibos DROP COLUMN %1").arg(QLatin1String(c)));
    for (const char *c : {"TipoDescontoLinha", "TRealHorasLinha", "TRealDiasLinha", "CodRemRealLinha"})
      exec(QStringLiteral("ALTER TABLE LinhasRecibos DROP COLUMN %1").arg(QLatin1String(c)));
  }
};

// 25 long, the bar grows by one for each absence type and moves once for each:
// it stands at 12 + n of 25 + n when the step is done, 12 of 25 without types.
TEST_P(InformacaoRecibosTest, TheBarGrowsAndMovesOncePerAbsenceType) {
  for (const int tipos : {0, 3}) {
    SCOPED_TRACE(std::to_string(tipos) + " absence types");
    ASSERT_NO_FATAL_FAILURE(semColunasDoPasso());
    exec(QStringLiteral("DELETE FROM TipoFalta"));
    for (int i = 0; i < tipos; ++i)
      exec(QStringLiteral("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('T%1', 'Tipo %1')").arg(i));
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
    auto *lblAct = w.findChild<QLabel *>(QStringLiteral("lblAct"));
    ASSERT_TRUE(barra && lblAct);
    std::pair<int, int> ultima{-1, -1};
    QObject::connect(barra, &QProgressBar::valueChanged, [&] {
      if (lblAct->isVisible() && lblAct->text() == passo(17).legenda)
        ultima = {barra->value(), barra->maximum()};
    });
    QCheckBox *caixa = w.caixa(17);
    ASSERT_TRUE(caixa && caixa->isEnabled()) << w.log().toStdString();
    caixa->click();
    ScriptedDialogs dialogos;
    if (!passo(17).concluido.isEmpty())
      dialogos.acknowledgeExactly(passo(17).concluido);
    dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
    EXPECT_EQ(ultima, std::make_pair(12 + tipos, 25 + tipos));
  }
}

// The absence types cannot be read (their table gone): the data phase's
// failure, its statement the query of the types, nothing of the step kept.
TEST_P(InformacaoRecibosTest, AFailedReadOfTheAbsenceTypesNamesItsQuery) {
  exec(QStringLiteral("ALTER TABLE LinhasRecibos DROP COLUMN CodRemRealLinha"));
  exec(QStringLiteral("DROP TABLE TipoFalta"));
  const auto r = MotorActualizacao::executa(*conn, SchemaCatalogue::of(DatabaseKind::CompanyYear), passo(17));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fase, MotorActualizacao::Fase::Actualizar);
  EXPECT_TRUE(r.instrucao.startsWith(QStringLiteral("SELECT CodTipoFalta, DescTipoFalta FROM TipoFalta")))
      << r.instrucao.toStdString();
  EXPECT_EQ(conn->transactionDepth(), 0);
  EXPECT_FALSE(conn->columnExists(QStringLiteral("LinhasRecibos"), QStringLiteral("CodRemRealLinha")));
}

QV_INSTANTIATE_DB_TEST(InformacaoRecibosTest);

} // namespace
