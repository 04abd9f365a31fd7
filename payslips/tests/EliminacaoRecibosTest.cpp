// Deleting slips on both engines: one slip back to an open header or with its
// header, and a range of open slips, each slip whole or not at all, the
// slips that failed named.
#include "payslips/EliminacaoRecibos.h"
#include "JanelaRecibosFixture.h"
#include "payslips/tests/UtilizadorTeste.h"

namespace {

using namespace EliminacaoRecibos;

class EliminacaoRecibosTest : public JanelaRecibosTest {
protected:
  void SetUp() override {
    JanelaRecibosTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = 120 WHERE IdConf = 1"));
  }
  int ultimo() { return conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")); }
  int estadoCabecalho(int numero) {
    return conta(QStringLiteral("SELECT EstadoRecibo FROM RecibosReclass WHERE NumRecibo = ?"), {numero});
  }
};

TEST_P(EliminacaoRecibosTest, OneSlipGoesWithItsRowsAndLeavesAnOpenHeaderOrNothing) {
  const int processado = criaRecibo({.numero = 118, .estado = 1});
  const int semLinhas = criaRecibo({.numero = 119, .linhas = false});
  const int outro = criaRecibo({.numero = 120});
  ASSERT_EQ(rastoDe(118), "1 1 1 1 1 1");

  // Back to an open pending header: the Redo run's deletion.
  QString erro;
  ASSERT_TRUE(EliminarRecibo(*conn, processado, 118, erro)) << erro.toStdString();
  EXPECT_EQ(rastoDe(118), "1 0 0 0 0 0");
  EXPECT_EQ(estadoCabecalho(118), 0);
  // With its header; a slip without lines, summary or input lines goes too.
  ASSERT_TRUE(EliminarTodoRecibo(*conn, semLinhas, 119, erro)) << erro.toStdString();
  EXPECT_EQ(rastoDe(119), "0 0 0 0 0 0");
  ASSERT_TRUE(EliminarTodoRecibo(*conn, outro, 120, erro)) << erro.toStdString();
  EXPECT_EQ(rastoDe(120), "0 0 0 0 0 0");
  // The highest number deleted is never given out again.
  EXPECT_EQ(ultimo(), 120);
}

TEST_P(EliminacaoRecibosTest, AMissingRowFailsWithItsMessageAndTheCallersTransactionKeepsTheSlip) {
  const int semHoras = criaRecibo({.numero = 50, .horas = false});
  const int semCabecalho = criaRecibo({.numero = 51});
  exec(QStringLiteral("DELETE FROM RecibosReclass WHERE NumRecibo = 51"));
  struct Caso {
    const char *nome;
    std::function<bool(QString &)> corre;
    QString mensagem;
    int numero;
    QString rasto;
  };
  const Caso casos[] = {
      {"no hours row", [&](QString &m) { return EliminarRecibo(*conn, semHoras, 50, m); },
       QStringLiteral("Falha ao Eliminar a entrada na Tabela de Horas de Recibos."), 50, QStringLiteral("1 1 0 1 1 1")},
      {"no slip", [&](QString &m) { return EliminarRecibo(*conn, 9999, 52, m); },
       QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos."), 52, QStringLiteral("0 0 0 0 0 0")},
      {"no header", [&](QString &m) { return EliminarTodoRecibo(*conn, semCabecalho, 51, m); },
       QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos Reclassificados."), 51,
       QStringLiteral("0 1 1 1 1 1")},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    DbTransaction t(*conn);
    ASSERT_TRUE(t.isOpen());
    QString erro;
    EXPECT_FALSE(c.corre(erro));
    EXPECT_EQ(erro, c.mensagem);
    t.rollback();
    EXPECT_EQ(rastoDe(c.numero), c.rasto);
  }
}

TEST_P(EliminacaoRecibosTest, ARangeDeletesItsOpenSlipsComparedAsNumbers) {
  for (int n : {9, 10, 11, 100})
    criaRecibo({.numero = n});
  criaRecibo({.numero = 12, .estado = 1});
  criaRecibo({.numero = 13, .estado = 2});
  struct Caso {
    int de, ate;
    int seleccionados;
    QList<int> ficam;
  };
  // 9 to 10 as text would take 100 in; only open slips qualify; a range
  // whose first number is above its last selects nothing.
  const Caso casos[] = {{10, 9, 0, {9, 10, 11, 12, 13, 100}},
                        {12, 13, 0, {9, 10, 11, 12, 13, 100}},
                        {9, 10, 2, {11, 12, 13, 100}},
                        {0, 1000, 2, {12, 13}}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << c.de << " a " << c.ate);
    QList<std::pair<int, int>> avancos;
    const ResultadoIntervalo r =
        EliminarIntervalo(UtilizadorTeste::comRecibos(), *conn, c.de, c.ate, [&](int feitos, int total) {
          avancos << std::pair{feitos, total};
        });
    EXPECT_TRUE(r.ok()) << r.mensagem().toStdString();
    EXPECT_EQ(r.seleccionados, c.seleccionados);
    EXPECT_EQ(r.eliminados, c.seleccionados);
    // The bar starts at 0 of the count, then one step a slip.
    EXPECT_EQ(avancos.size(), c.seleccionados ? c.seleccionados + 1 : 0);
    if (!avancos.isEmpty()) {
      EXPECT_EQ(avancos.front(), std::pair(0, c.seleccionados));
      EXPECT_EQ(avancos.back(), std::pair(c.seleccionados, c.seleccionados));
    }
    QList<int> ficam;
    QSqlQuery q;
    ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT NumRecibo FROM Recibos ORDER BY NumRecibo")));
    while (q.next())
      ficam << q.value(0).toInt();
    EXPECT_EQ(ficam, c.ficam);
    for (int n : {9, 10, 11, 100})
      if (!c.ficam.contains(n)) {
        EXPECT_EQ(rastoDe(n), "0 0 0 0 0 0") << n;
      }
  }
  EXPECT_EQ(ultimo(), 120);
}

// The range deletion checks the user's right itself: without it nothing goes.
TEST_P(EliminacaoRecibosTest, ARangeIsRefusedToAUserWithoutTheRight) {
  criaRecibo({.numero = 20});
  const ResultadoIntervalo r = EliminarIntervalo(UtilizadorTeste::semRecibos(), *conn, 0, 1000);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.eliminados, 0);
  EXPECT_EQ(r.mensagem(), QStringLiteral("Não tem permissão para utilizar esta opção."));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumRecibo = 20")).toInt(), 1);
}

TEST_P(EliminacaoRecibosTest, ARangeWithAFailingSlipDeletesTheOthersAndNamesIt) {
  criaRecibo({.numero = 20});
  criaRecibo({.numero = 21, .horas = false});
  criaRecibo({.numero = 22});
  exec(QStringLiteral("DELETE FROM RecibosReclass WHERE NumRecibo = 22"));
  const ResultadoIntervalo r = EliminarIntervalo(UtilizadorTeste::comRecibos(), *conn, 20, 22);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.seleccionados, 3);
  EXPECT_EQ(r.eliminados, 1);
  ASSERT_EQ(r.falhas.size(), 2);
  EXPECT_EQ(r.falhas[0].numRecibo, 21);
  EXPECT_EQ(r.falhas[0].mensagem, "Falha ao Eliminar a entrada na Tabela de Horas de Recibos.");
  EXPECT_EQ(r.falhas[1].numRecibo, 22);
  EXPECT_EQ(r.falhas[1].mensagem, "Falha ao Eliminar a entrada na Tabela de Recibos Reclassificados.");
  EXPECT_TRUE(r.mensagem().contains("Recibo Nº 21: Falha ao Eliminar a entrada na Tabela de Horas de Recibos."));
  EXPECT_TRUE(r.mensagem().contains("Recibo Nº 22"));
  EXPECT_FALSE(r.mensagem().contains("Recibo Nº 20"));
  EXPECT_TRUE(r.mensagem().startsWith("Falhou a eliminação de 2 recibo(s); os outros 1 recibo(s) do intervalo foram "
                                      "eliminados."))
      << r.mensagem().toStdString();
  // The good slip went; the failed ones are whole.
  EXPECT_EQ(rastoDe(20), "0 0 0 0 0 0");
  EXPECT_EQ(rastoDe(21), "1 1 0 1 1 1");
  EXPECT_EQ(rastoDe(22), "0 1 1 1 1 1");
  EXPECT_EQ(conn->transactionDepth(), 0);
}

// The period of a slip is not asked about: an open slip of a closed period,
// or of a period without its row, goes as any other.
TEST_P(EliminacaoRecibosTest, ARangeInAClosedOrMissingPeriodIsDeleted) {
  criaRecibo({.numero = 30, .periodo = 2});
  criaRecibo({.numero = 31, .periodo = 77});
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 2"));
  const ResultadoIntervalo r = EliminarIntervalo(UtilizadorTeste::comRecibos(), *conn, 1, 100);
  EXPECT_TRUE(r.ok()) << r.mensagem().toStdString();
  EXPECT_EQ(r.eliminados, 2);
  EXPECT_EQ(rastoDe(30), "0 0 0 0 0 0");
  EXPECT_EQ(rastoDe(31), "0 0 0 0 0 0");
}

QV_INSTANTIATE_DB_TEST(EliminacaoRecibosTest);

} // namespace
