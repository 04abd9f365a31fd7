// The Generate run of a period on both engines over the test company (every
// status, absences, holidays, movements, standing pay and deductions): the
// slips it writes and their figures, its refusals, and the same rows however
// its slips are shared among threads and steps, processed with it or apart.
#include "payslips/GeracaoRecibos.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "payslips/clsGerirRecibo.h"
#include "payslips/tests/GeracaoRecibosFixture.h"
#include "platform/sys/EmParalelo.h"

#include <atomic>
#include <optional>
#include <tuple>

namespace {

TEST_P(GeracaoRecibosTest, GeneratesOneSlipPerEligibleEmployeeNumberedInEmployeeOrder) {
  // Hours rows round to the decimals of the configuration, halves to even.
  exec(QStringLiteral("UPDATE Funcionario SET HorasSemanaPessoa = '37.125' WHERE IdPessoa = 1"));
  int chamadas = 0, primeiroFeito = -1, ultimoFeito = 0;
  ExecucaoRecibos x(ctx);
  x.setDataTrabalho(QDate(2026, 4, 2)); // the working date, not the computer's
  x.setProgresso([&](int feitos, int total, const QString &) {
    if (chamadas++ == 0)
      primeiroFeito = feitos;
    ultimoFeito = feitos;
    EXPECT_EQ(total, e.comRecibo);
  });
  const ResultadoExecucao r = x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_FALSE(r.vazio);
  EXPECT_EQ(r.recibos, e.comRecibo);
  // The bar at 0 before the first slip, then one step a slip.
  EXPECT_EQ(chamadas, e.comRecibo + 1);
  EXPECT_EQ(primeiroFeito, 0);
  EXPECT_EQ(ultimoFeito, e.comRecibo);
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo + e.comRecibo);
  for (const char *t : {"RecibosReclass", "Recibos", "HorasRecibo"})
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), e.comRecibo) << t;
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = ?"), {kPeriodo}), e.comRecibo);

  // Numbers follow the employee numbers as numbers ("9" before "10"), on
  // both engines.
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT CodPessoa, NumRecibo, IdPessoa FROM Recibos ORDER BY NumRecibo")));
  int anterior = 0, numero = kUltimoRecibo;
  while (q.next()) {
    const int cod = q.value(0).toInt();
    EXPECT_GT(cod, anterior);
    EXPECT_EQ(q.value(1).toInt(), ++numero);
    anterior = cod;
    EXPECT_TRUE(EmpresaTeste::detalhe::temRecibo(cod)) << cod;
  }
  // Statuses "1" and "3" get none; "0", "2" and "4" one, also the employees
  // admitted after the period or gone before it.
  for (int i = 1; i <= e.funcionarios; ++i)
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ?"), {i}),
              EmpresaTeste::detalhe::temRecibo(i) ? 1 : 0)
        << i;

  // The snapshot, the header and the hours row of one employee with absences.
  ASSERT_TRUE(
      conn->query(q, QStringLiteral("SELECT R.VencBase, F.VencBasePessoa, R.DescricaoRecibo, R.EstadoRecibo, "
                                    "R.TipoRecibo, R.Registo, H.Registo, H.Origem, R.NomePessoa, "
                                    "R.TabelaIRS, R.CodTabSS, R.TaxaSSPessoa FROM Recibos R "
                                    "JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                                    "JOIN RecibosReclass H ON H.NumRecibo = R.NumRecibo WHERE R.IdPessoa = 3")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)));
  EXPECT_EQ(q.value(2).toString(), periodo.DESCRICAO().trimmed());
  EXPECT_EQ(q.value(3).toInt(), 0);
  EXPECT_EQ(q.value(4).toInt(), 0);
  EXPECT_EQ(q.value(5).toString(), periodo.DataFinal().toString(Qt::ISODate));
  EXPECT_EQ(q.value(6).toString(), periodo.DataFinal().toString(Qt::ISODate));
  EXPECT_EQ(q.value(7).toInt(), -1);
  EXPECT_TRUE(q.value(9).isNull()); // no IRS table on the employee: the outer join gives none
  EXPECT_EQ(q.value(10).toString(), QStringLiteral("RG"));
  EXPECT_EQ(Money::fromVariant(q.value(11)), Money::fromInt(11));
  q.finish();
  // Employee 3 has absences, employee 1 none.
  EXPECT_LT(Money::fromVariant(conn->scalar(QStringLiteral("SELECT AssidDia FROM HorasRecibo WHERE IdPessoa = 3"))),
            Money::fromInt(100));
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT AssidDia, AssidHora, DiasFaltaJust, DiasFaltaInjust, DiasFerias, "
                                            "HorasPeriodoRelativo, TotalDiasFInj, DescontaHorasEntradaSaida, "
                                            "DiasPeriodoUtil FROM HorasRecibo WHERE IdPessoa = 1")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromVariant(q.value(0)), Money::fromInt(100));
  EXPECT_EQ(Money::fromVariant(q.value(1)), Money::fromInt(100));
  for (int i = 2; i <= 7; ++i)
    EXPECT_TRUE(Money::fromVariant(q.value(i)).isZero()) << i;
  EXPECT_GT(Money::fromVariant(q.value(8)), Money::fromInt(15));
  q.finish();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo WHERE Registo = '2026-04-02' AND ControloData = "
                                 "'2026-04-02' AND ControloUser = 'ADMIN'")),
            e.comRecibo);
  EXPECT_EQ(
      Money::fromVariant(conn->scalar(QStringLiteral("SELECT HorasSemanaPessoa FROM HorasRecibo WHERE IdPessoa = 1"))),
      *Money::parse(QStringLiteral("37.12")));
  EXPECT_EQ(Money::fromVariant(conn->scalar(QStringLiteral("SELECT HorasSemana FROM Recibos WHERE IdPessoa = 1"))),
            *Money::parse(QStringLiteral("37.125")));
  // Input lines: standing pay, deductions and movements.
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl")), e.comRecibo);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl L LEFT JOIN Recibos R ON R.IdRecibo = L.IdRecibo "
                                 "WHERE R.IdRecibo IS NULL")),
            0);
}

TEST_P(GeracaoRecibosTest, WithNoDateChosenSlipsAreDatedTodayByTheContextsClock) {
  RelogioFixo relogio(QDateTime(QDate(2026, 3, 17), QTime(10, 0)));
  ctx.relogio = &relogio;
  // A period not loaded shows the clock's day.
  clsPeriodo nenhum(relogio);
  EXPECT_EQ(nenhum.DataFinal(), QDate(2026, 3, 17));
  nenhum.Limpa();
  EXPECT_EQ(nenhum.DataInicial(), QDate(2026, 3, 17));
  // One slip by the single-slip engine, the others by the run, neither given a date.
  int pessoa = 1;
  while (!EmpresaTeste::detalhe::temRecibo(pessoa))
    ++pessoa;
  {
    DbTransaction tx(*conn);
    clsGerirRecibo g(ctx);
    g.ReciboNovo = true;
    g.ReciboTipo = 0;
    g.ReciboStatus = short(EmpresaTeste::detalhe::status(pessoa) - 1);
    ASSERT_TRUE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), pessoa, kPeriodo)) << g.ErroMsg.toStdString();
    ASSERT_TRUE(tx.commit());
  }
  gerar.DataRecibo = QDate();
  const ResultadoExecucao r = corre();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE Registo <> '2026-03-17'")), 0);
}

// A run asks its clock for today a few times, not once a slip: the system's
// clock takes a lock of the whole program at every reading, on which the
// threads computing the slips' days and hours would queue.
TEST_P(GeracaoRecibosTest, TheRunReadsItsClockAFewTimesNotOnceASlip) {
  struct Contado : Relogio {
    QDateTime momento;
    mutable std::atomic<int> leituras{0};
    QDateTime agora() const override {
      ++leituras;
      return momento;
    }
  } relogio;
  relogio.momento = QDateTime(periodo.DataFinal(), QTime(10, 0));
  ctx.relogio = &relogio;
  ASSERT_GT(e.comRecibo, 20);
  for (const bool refazendo : {false, true}) {
    relogio.leituras = 0;
    const ResultadoExecucao r = correProcessando(refazendo);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_LT(relogio.leituras.load(), 10) << (refazendo ? "refazer" : "gerar");
  }
}

// The run reads the period again on its own connection: an end date the period
// does not store is the run's today, by the context's clock.
TEST_P(GeracaoRecibosTest, AnEndDateThePeriodDoesNotStoreIsTheContextsToday) {
  RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(10, 0)));
  ctx.relogio = &relogio;
  exec(QStringLiteral("UPDATE Periodo SET DtFimPeriodo = '' WHERE NumPeriodo = ?"), {kPeriodo});
  const ResultadoExecucao r = corre();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_GT(r.recibos, 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE DataFimPeriodo <> '2031-02-28'")), 0);
}

TEST_P(GeracaoRecibosTest, SecondNormalRunFindsNobodyAndAdditionalSlipsAddUp) {
  ASSERT_TRUE(corre().ok);
  const QStringList antes = instantaneo();
  const ResultadoExecucao r = corre();
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.vazio);
  EXPECT_EQ(r.recibos, 0);
  EXPECT_EQ(r.mensagem, QStringLiteral("Não Existem Novos Recibos de Funcionários. \n"));
  EXPECT_EQ(instantaneo(), antes);
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo + e.comRecibo);

  // Additional slips for employees 2 to 10 (a range of numbers, not of texts),
  // twice: two more slips each, with the description and the chosen code.
  gerar.iTipoRecibo = 1;
  gerar.bSelPessoa = true;
  gerar.sPessoaMin = QStringLiteral("2");
  gerar.sPessoaMax = QStringLiteral("10");
  gerar.DescRecibo = QStringLiteral("Prémio de Março");
  gerar.RemID = e.idCodigo[EmpresaTeste::CodVencimento];
  int naFaixa = 0;
  for (int i = 2; i <= 10; ++i)
    naFaixa += EmpresaTeste::detalhe::temRecibo(i) ? 1 : 0;
  for (int vez = 1; vez <= 2; ++vez) {
    const ResultadoExecucao a = corre();
    ASSERT_TRUE(a.ok) << a.mensagem.toStdString();
    EXPECT_EQ(a.recibos, naFaixa);
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE TipoRecibo = 1 AND DescricaoRecibo = ?"),
                  {gerar.DescRecibo}),
            2 * naFaixa);
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE TipoRecibo = 1 AND IdRemUnica = ?"), {gerar.RemID}),
      2 * naFaixa);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl L JOIN Recibos R ON R.IdRecibo = L.IdRecibo "
                                 "WHERE R.TipoRecibo = 1 AND L.IdCodRem = ?"),
                  {gerar.RemID}),
            2 * naFaixa);
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo + e.comRecibo + 2 * naFaixa);

  // Bounds that are not numbers, or empty, select nobody.
  gerar.sPessoaMin = gerar.sPessoaMax = QString();
  EXPECT_TRUE(corre().vazio);
}

TEST_P(GeracaoRecibosTest, AFailingEmployeeRollsBackTheWholeRunAndNamesHim) {
  // Employee 6 has overtime hours and no working time to value them on.
  exec(QStringLiteral("UPDATE Funcionario SET HorasMesPessoa = 0, DiaSemanaPessoa = 0 WHERE IdPessoa = 6"));
  const ResultadoExecucao r = corre();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.vazio);
  // The line's own failure names him and the code; the engine adds no step after it.
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("funcionário 6 - "))) << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("HE"))) << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("divisão por zero"))) << r.mensagem.toStdString();
  EXPECT_FALSE(r.mensagem.contains(QStringLiteral("Passo: "))) << r.mensagem.toStdString();
  vazioTudo();
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo);

  // A standing line whose code is gone.
  exec(QStringLiteral("UPDATE Funcionario SET HorasMesPessoa = 160, DiaSemanaPessoa = 5 WHERE IdPessoa = 6"));
  exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, NumRef, QtRem, PercRem) VALUES (12, 999, 9, 1, "
                      "100)"));
  const ResultadoExecucao s = corre();
  EXPECT_FALSE(s.ok);
  EXPECT_TRUE(s.mensagem.contains(QStringLiteral("12 - "))) << s.mensagem.toStdString();
  EXPECT_TRUE(s.mensagem.contains(QStringLiteral("999"))) << s.mensagem.toStdString();
  vazioTudo();
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo);

  // Mended, the run gives the same numbers.
  exec(QStringLiteral("DELETE FROM Remuneracoes WHERE IdCodRem = 999"));
  const ResultadoExecucao t = corre();
  ASSERT_TRUE(t.ok) << t.mensagem.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos")), kUltimoRecibo + 1);
}

// A status whose complement code is gone leaves that employee's slip without
// the complement line, not the company without its slips.
TEST_P(GeracaoRecibosTest, AMissingComplementCodeLeavesTheLineOut) {
  const int complemento = e.idCodigo[EmpresaTeste::CodComplemento];
  exec(QStringLiteral("DELETE FROM CodRemuneracoes WHERE IdCodRem = ?"), {complemento});
  const ResultadoExecucao r = corre();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.recibos, e.comRecibo);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = 23")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdCodRem = ?"), {complemento}), 0);
  // One line for each employee of that status.
}

// A range whose numbers are not all whole numbers is taken in text order.
TEST_P(GeracaoRecibosTest, ARangeOfNumbersThatAreNotWholeNumbersIsTakenAsText) {
  QList<int> comRecibo;
  for (int i = 1; i <= e.funcionarios && comRecibo.size() < 3; ++i)
    if (EmpresaTeste::detalhe::temRecibo(i))
      comRecibo << i;
  ASSERT_EQ(comRecibo.size(), 3);
  // "X25" lies between "X1" and "X3" as text; "X4" does not.
  const QStringList numeros{QStringLiteral("X1"), QStringLiteral("X25"), QStringLiteral("X4")};
  for (int k = 0; k < 3; ++k)
    exec(QStringLiteral("UPDATE Funcionario SET NumPessoa = ? WHERE IdPessoa = ?"), {numeros[k], comRecibo[k]});
  gerar.bSelPessoa = true;
  gerar.sPessoaMin = QStringLiteral("X1");
  gerar.sPessoaMax = QStringLiteral("X3");
  const ResultadoExecucao r = corre();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.recibos, 2);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ?"), {comRecibo[k]}), k < 2 ? 1 : 0)
        << numeros[k].toStdString();
}

TEST_P(GeracaoRecibosTest, ClosedUnknownAndTakenNumbersWriteNothing) {
  struct Caso {
    const char *nome;
    std::function<void()> prepara;
    int periodo;
    QString texto;
  };
  const QList<Caso> casos{
      {"closed period",
       [&] { exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = ?"), {kPeriodo}); }, kPeriodo,
       QString::number(kPeriodo)},
      {"unknown period", [] {}, 13, QStringLiteral("13")},
      {"number taken by a header",
       [&] {
         exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPeriodo) VALUES (?, 1, 1)"),
              {kUltimoRecibo + 5});
       },
       kPeriodo, QStringLiteral("DUPLICADO")},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 1"));
    exec(QStringLiteral("DELETE FROM RecibosReclass"));
    c.prepara();
    clsPeriodo p{Relogio::sistema()};
    p.setNumero(c.periodo);
    ExecucaoRecibos x(ctx);
    const ResultadoExecucao r = x.gerar(UtilizadorTeste::comRecibos(), p, gerar, false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(c.texto)) << r.mensagem.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo")), 0);
    EXPECT_EQ(ultimoRecibo(), kUltimoRecibo);
  }
}

// Cost-centre mode: the period's pending reclassified headers become slips
// under their own numbers, with their own dates and their reclassified lines.
TEST_P(GeracaoRecibosTest, CostCentreModeMakesTheReclassifiedHeadersOfficial) {
  for (const auto &[pessoa, numero] : {std::pair{1, 500}, std::pair{2, 501}})
    exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPessoa, NomePessoa, NumPeriodo, Registo, "
                        "TipoRecibo, EstadoRecibo) VALUES (?, ?, ?, 'X', ?, '2026-03-15', 0, 0)"),
         {numero, pessoa, QString::number(pessoa), kPeriodo});
  for (const auto &[cod, total] : {std::pair{EmpresaTeste::CodVencimento, "1000"}, {EmpresaTeste::CodFalhas, "40"}})
    exec(QStringLiteral("INSERT INTO Reclassificado (IdCodRem, IdPessoa, CodRem, NumRecibo, NumPeriodo, CodPessoa, "
                        "ValRef, NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, IdCCusto, IdCategoria) "
                        "VALUES (?, 1, ?, 500, ?, '1', 1, 10, 0, 0, ?, 1, 1)"),
         {e.idCodigo[cod], cod == EmpresaTeste::CodVencimento ? QStringLiteral("VB") : QStringLiteral("AF"), kPeriodo,
          QString::fromLatin1(total)});
  gerar.bDataReclassificacao = true;
  ExecucaoRecibos x(ctx);
  const ResultadoExecucao r = x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, true);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.recibos, 2);
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo); // no number taken
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumRecibo IN (500, 501) AND Registo = "
                                 "'2026-03-15'")),
            2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE Origem = 0 AND NomePessoa <> 'X'")), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE NumRecibo = 500 AND TipoRem = 0")), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo")), 2);
  const ResultadoExecucao v = ExecucaoRecibos(ctx).gerar(UtilizadorTeste::comRecibos(), periodo, gerar, true);
  EXPECT_TRUE(v.ok && v.vazio);
  EXPECT_EQ(v.mensagem,
            QStringLiteral("Não Existem Novos Recibos de Funcionários. \n\nCom Reclassificações Definidas."));
}

// A year database made before the slips kept the employee's mark of the
// company's maximum base gets it, each slip with its employee's mark.
TEST_P(GeracaoRecibosTest, OlderSlipsTakeTheirEmployeesMarkOfTheMaximum) {
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  ASSERT_GE(ano.version(), 14);
  ASSERT_TRUE(corre().ok);
  exec(QStringLiteral("ALTER TABLE Recibos DROP COLUMN SujMaxSSRecibo"));
  exec(QStringLiteral("UPDATE Funcionario SET SujMaxSSPessoa = CASE WHEN IdPessoa = 1 THEN 1 WHEN IdPessoa = 2 THEN "
                      "NULL ELSE 0 END"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 13, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT SujMaxSSRecibo FROM Recibos WHERE IdPessoa = 1")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa <> 1 AND SujMaxSSRecibo = 0")),
            conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa <> 1")));
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = 2")), 0);
}

// The texts every slip of the run shares, the period's description and the
// user, are stored as the slip's own are: an apostrophe as "´".
TEST_P(GeracaoRecibosTest, TheRunsSharedTextsKeepTheApostropheRule) {
  exec(QStringLiteral("UPDATE Periodo SET DescPeriodo = ? WHERE NumPeriodo = ?"),
       {QStringLiteral("Abril d'2026"), kPeriodo});
  ASSERT_TRUE(periodo.LoadPeriodo(kPeriodo));
  ctx.CodUtilizador = QStringLiteral("O'NEIL");
  ASSERT_TRUE(corre().ok);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE DescricaoRecibo = ? AND ControloUser = ?"),
                  {QStringLiteral("Abril d´2026"), QStringLiteral("O´NEIL")}),
            e.comRecibo);
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE ControloUser = ?"), {QStringLiteral("O´NEIL")}),
      e.comRecibo);
}

// Before 2023 the slip headers carry no IRS situation; names are kept as
// written whole, an apostrophe as "´" as every text the program stores: the
// slip holds the 100 characters the register accepts.
TEST_P(GeracaoRecibosTest, HeadersFollowTheWorkingYearAndKeepNames) {
  const QString longo = QStringLiteral("Maria d'Assunção ") + QString(83, QLatin1Char('X'));
  ASSERT_EQ(longo.size(), 100);
  exec(QStringLiteral("UPDATE Funcionario SET NomePessoa = ? WHERE IdPessoa = 1"), {longo});
  // No Segurança Social regime: the slip is made all the same (processing
  // refuses it), without the regime's code and name.
  exec(QStringLiteral("UPDATE Funcionario SET IdSegSocial = 0 WHERE IdPessoa = 2"));
  ctx.Configuracao.setAno(2022);
  ASSERT_TRUE(corre().ok);
  EXPECT_TRUE(conn->scalar(QStringLiteral("SELECT CodTabSS FROM Recibos WHERE IdPessoa = 2")).isNull());
  EXPECT_TRUE(
      Money::fromVariant(conn->scalar(QStringLiteral("SELECT TaxaSSPessoa FROM Recibos WHERE IdPessoa = 2"))).isZero());
  const QString guardado = QString(longo).replace(QLatin1Char('\''), QChar(0x00B4));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomePessoa FROM Recibos WHERE IdPessoa = 1")).toString(), guardado);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomePessoa FROM RecibosReclass WHERE IdPessoa = 1")).toString(),
            guardado);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos R JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                                 "WHERE R.NomePessoa <> F.NomePessoa AND F.NomePessoa NOT LIKE '%''%'")),
            0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE CasPessoa = 1")) > 0, true);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE CasRecibo <> 0 OR PenRecibo <> 0 OR "
                                 "DefRecibo <> 0")),
            0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE CasRecibo <> 0")), 0);
  // From 2023 on they carry it.
  exec(QStringLiteral("DELETE FROM RemReciboRecl"));
  for (const char *t : {"HorasRecibo", "Recibos", "RecibosReclass"})
    exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
  ctx.Configuracao.setAno(2026);
  ASSERT_TRUE(corre().ok);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos R JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                                 "WHERE R.CasRecibo = 1")),
            conta(QStringLiteral("SELECT COUNT(*) FROM Recibos R JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                                 "WHERE F.CasPessoa = 1")));
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE CasRecibo = 1")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NomePessoa LIKE '%''%'")), 0);
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario F JOIN Recibos R ON R.IdPessoa = F.IdPessoa "
                                 "WHERE F.NomePessoa LIKE '%''%'")),
            0);
}

// The columns of the slip each copied from a column of the employee's record.
QList<std::pair<const char *, const char *>> copiasDaFicha() {
  return {
      {"VencBase", "VencBasePessoa"},
      {"VencDiario", "VencDiarioPessoa"},
      {"VencHora", "VencHoraPessoa"},
      {"SbTurno", "SubsTurnoPessoa"},
      {"SbRefeicao", "ValorRefeicaoPessoa"},
      {"NumDiutur", "NumDiuturPessoa"},
      {"ValDiutur", "ValorDiuturPessoa"},
      {"IHT", "IHTPessoa"},
      {"AJCP", "ValorAjuCustoPais"},
      {"AJCE", "ValorAjuCustoEstrang"},
      {"DescontoHora", "DescontoHoraPessoa"},
      {"MarcaVB", "MarcaRegVB"},
      {"MarcaAJCE", "MarcaRegAJCE"},
      {"MarcaAJCP", "MarcaRegAJCP"},
      {"MarcaSR", "MarcaRegSR"},
      {"MarcaST", "MarcaRegST"},
      {"MarcaDIU", "MarcaRegDIU"},
      {"MarcaIHT", "MarcaRegIHT"},
      {"NatalFerias", "NatalFeriasPessoa"},
      {"IdCategoria", "IdCategoria"},
      {"IdContrato", "IdContrato"},
      {"IdTipoFunc", "IdTipoFunc"},
      {"IdEstabelecimento", "IdEstabelecimento"},
      {"IdSeccao", "IdSeccao"},
      {"IdProfissao", "IdProfissao"},
      {"IdCentroAnalitico", "IdCentroAnalitico"},
      {"IdSituacaoProf", "IdSituacaoProf"},
      {"DiasMes", "DiasMensaisFunc"},
      {"ExternaPessoa", "ExternaPessoa"},
      {"SujIvaPessoa", "SujIvaPessoa"},
      {"TxIVAPessoa", "TxIVAPessoa"},
      {"RetIRSPessoa", "RetIRSPessoa"},
      {"TxIRSPessoa", "TxIRSPessoa"},
      {"R25IRSPessoa", "R25IRSPessoa"},
      {"R50IRSPessoa", "R50IRSPessoa"},
      {"MinSSRecibo", "MinSSPessoa"},
      {"MaxSSRecibo", "MaxSSPessoa"},
      {"SujMaxSSRecibo", "SujMaxSSPessoa"},
      {"SNSFBase", "SNSFPessoa"},
  };
}

// A figure of employee `pessoa`'s rows, the query's one parameter his id.
Money valorDe(DbConnection &cn, const QString &sql, int pessoa) {
  const QVariant v = cn.scalar(sql, {pessoa});
  EXPECT_TRUE(v.isValid()) << cn.lastError().toStdString() << " in " << sql.toStdString();
  return Money::fromVariant(v);
}

} // namespace

// Every copied column of the employee given a value of its own, and the hours
// of his day and week figures of their own too.
void GeracaoRecibosTest::daFiguraPropriaACadaCopia(const QList<std::pair<const char *, const char *>> &copias,
                                                   int pessoa) {
  for (int i = 0; i < copias.size(); ++i)
    exec(QStringLiteral("UPDATE Funcionario SET %1 = ? WHERE IdPessoa = ?").arg(QLatin1String(copias[i].second)),
         {101 + i, pessoa});
  exec(QStringLiteral("UPDATE Funcionario SET ObsSegSocialPessoa = 'nota SS', HoraDiaPessoa = 7.5, "
                      "HorasSemanaPessoa = 37.5, DiaSemanaPessoa = 5 WHERE IdPessoa = ?"),
       {pessoa});
}

// The slip's snapshot holds each copied column's own figure.
void GeracaoRecibosTest::confirmaCopiasDaFicha(const QList<std::pair<const char *, const char *>> &copias, int pessoa) {
  auto valor = [&](const QString &sql) { return valorDe(*conn, sql, pessoa); };
  for (int i = 0; i < copias.size(); ++i)
    EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM Recibos WHERE IdPessoa = ?").arg(QLatin1String(copias[i].first))),
              Money::fromInt(101 + i))
        << copias[i].first;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ObsMapaSS FROM Recibos WHERE IdPessoa = ?"), {pessoa}).toString(),
            QStringLiteral("nota SS"));
}

void GeracaoRecibosTest::confirmaHorasETaxasDoCabecalho(int pessoa) {
  auto valor = [&](const QString &sql) { return valorDe(*conn, sql, pessoa); };
  // The header's hours and rates, and the slip's copy of them.
  const QList<std::pair<const char *, const char *>> cabecalho{
      {"HorasDia", "7.5"}, {"HorasSemana", "37.5"}, {"DiasSemana", "5"}};
  for (const auto &[coluna, esperado] : cabecalho)
    for (const char *tabela : {"RecibosReclass", "Recibos"})
      EXPECT_EQ(
          valor(
              QStringLiteral("SELECT %1 FROM %2 WHERE IdPessoa = ?").arg(QLatin1String(coluna), QLatin1String(tabela))),
          *Money::parse(QLatin1String(esperado)))
          << tabela << "." << coluna;
  // The rates of the employee's regime (the header keeps its id, the slip
  // its copy).
  const Money txPessoa = valor(QStringLiteral("SELECT S.TxFuncSegSocial FROM Funcionario F JOIN SegSocial S ON "
                                              "S.IdSegSocial = F.IdSegSocial WHERE F.IdPessoa = ?"));
  const Money txEmpresa = valor(QStringLiteral("SELECT S.TxEmpresaSegSocial FROM Funcionario F JOIN SegSocial S ON "
                                               "S.IdSegSocial = F.IdSegSocial WHERE F.IdPessoa = ?"));
  ASSERT_NE(txPessoa, txEmpresa);
  for (const char *tabela : {"RecibosReclass", "Recibos"}) {
    EXPECT_EQ(valor(QStringLiteral("SELECT TaxaSSPessoa FROM %1 WHERE IdPessoa = ?").arg(QLatin1String(tabela))),
              txPessoa)
        << tabela;
    EXPECT_EQ(valor(QStringLiteral("SELECT TaxaSSEmpresa FROM %1 WHERE IdPessoa = ?").arg(QLatin1String(tabela))),
              txEmpresa)
        << tabela;
  }
}

void GeracaoRecibosTest::confirmaHorasDeCadaRecibo() {
  // The hours rows of every slip, figure by figure, as the period's days and
  // hours give them rounded to the quantity decimals.
  using Dh = const clsProcessaDiasHoras &;
  const QList<std::pair<const char *, Money (*)(Dh)>> horas{
      {"DiasPeriodo", [](Dh d) { return Money::fromInt(d.DiasPeriodo()); }},
      {"HorasPeriodo", [](Dh d) { return d.HorasPeriodo(); }},
      {"DiasPeriodoUtil", [](Dh d) { return Money::fromInt(d.DiasUteisPeriodo()); }},
      {"HorasPeriodoUtil", [](Dh d) { return d.HorasUteisPeriodo(); }},
      {"DiasPeriodoEfectivo", [](Dh d) { return d.DiasUteisSemfaltas(); }},
      {"HorasPeriodoEfectivo", [](Dh d) { return d.HorasUteisSemfaltas(); }},
      {"DiasPeriodoRelativo", [](Dh d) { return Money::fromInt(d.DiasUteisCompletos()); }},
      {"DiasFaltaJust", [](Dh d) { return d.DiasFaltasJust(); }},
      {"HorasFaltaJust", [](Dh d) { return d.HorasFaltasJust(); }},
      {"DiasFaltaInjust", [](Dh d) { return d.DiasFaltasInJust(); }},
      {"HorasFaltaInjust", [](Dh d) { return d.HorasFaltasInJust(); }},
      {"DiasDescontar", [](Dh d) { return d.DIASDESCONTAR(); }},
      {"HorasDescontar", [](Dh d) { return d.HorasDescontar(); }},
      {"DiasSubRefeicao", [](Dh d) { return Money::fromInt(d.DiasSubRefeicao()); }},
      {"AssidDia", [](Dh d) { return d.Assiduidade(); }},
      {"DiasProcessa", [](Dh d) { return Money::fromInt(d.DiasFaltasNaoDescontadas()); }},
      {"HorasProcessa", [](Dh d) { return d.HorasFaltasNaoDescontadas(); }},
      {"DiasFerias", [](Dh d) { return d.DiasFerias(); }},
      {"HorasFerias", [](Dh d) { return d.HorasFerias(); }},
      {"DiasFaltaMesCompleto", [](Dh d) { return d.DiasFaltasMesCompleto(); }},
      {"HorasFaltaMesCompleto", [](Dh d) { return d.HorasFaltasMesCompleto(); }},
  };
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT * FROM HorasRecibo ORDER BY NumRecibo")));
  int comFerias = 0, comFaltas = 0, linhas = 0;
  while (q.next()) {
    ++linhas;
    clsDadosPessoa p(ctx);
    p.setAdoCn(conn.get());
    ASSERT_TRUE(p.CarregaDadosPessoa(q.value(QStringLiteral("IdPessoa")).toInt()));
    clsProcessaDiasHoras d(ctx);
    d.setAdoCn(conn.get());
    ASSERT_TRUE(d.CarregaHorasDias(p, periodo.DataInicial(), periodo.DataFinal())) << d.MsgErro().toStdString();
    const int casas = ctx.QtDecimais();
    for (const auto &[coluna, figura] : horas)
      EXPECT_EQ(Money::fromVariant(q.value(QLatin1String(coluna))), figura(d).rounded(casas, Money::Rounding::HalfEven))
          << coluna << " " << p.Identificacao().toStdString();
    EXPECT_EQ(Money::fromVariant(q.value(QStringLiteral("AssidHora"))), Money::fromVariant(q.value("AssidDia")));
    EXPECT_EQ(Money::fromVariant(q.value(QStringLiteral("HorasDiaPessoa"))), p.HorasDia().rounded(casas));
    EXPECT_EQ(Money::fromVariant(q.value(QStringLiteral("HorasSemanaPessoa"))), p.HorasSemana().rounded(casas));
    EXPECT_EQ(Money::fromVariant(q.value(QStringLiteral("DiasSemanaPessoa"))), p.DiaSemana().rounded(casas));
    comFerias += d.DiasFerias().isZero() ? 0 : 1;
    comFaltas += d.HorasFaltasJust().isZero() && d.HorasFaltasInJust().isZero() ? 0 : 1;
  }
  EXPECT_GT(linhas, 0);
  EXPECT_GT(comFerias, 0); // the company has holidays and absences to tell apart
  EXPECT_GT(comFaltas, 0);
}

namespace {

// Each column of the rows a run writes holds its own figure: the employee's
// pay snapshot in Recibos (every copied column given a value of its own, so
// that two columns swapped show), the header's hours and rates, the hours
// row's figures as the period's days and hours give them, and the summary's
// contributions. The pairs are stated here, apart from the writers' tables.
TEST_P(GeracaoRecibosTest, EachColumnHoldsItsOwnFigure) {
  const QList<std::pair<const char *, const char *>> copias = copiasDaFicha();
  const int pessoa = 1;
  daFiguraPropriaACadaCopia(copias, pessoa);
  ASSERT_TRUE(corre().ok);
  confirmaCopiasDaFicha(copias, pessoa);
  ASSERT_NO_FATAL_FAILURE(confirmaHorasETaxasDoCabecalho(pessoa));
  ASSERT_NO_FATAL_FAILURE(confirmaHorasDeCadaRecibo());

  // The summary: the employee's contribution twice, the employer's apart
  // (the snapshot's made-up contract given back a real one first).
  exec(QStringLiteral("UPDATE Recibos SET IdContrato = (SELECT MAX(IdContrato) FROM Contrato) WHERE IdPessoa = ?"),
       {pessoa});
  clsProcessaRecibo proc(ctx);
  ASSERT_TRUE(proc.ProcessaPeriodo(UtilizadorTeste::comRecibos(), short(kPeriodo))) << proc.MsgErro().toStdString();
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE DescSS <> TotalSSPessoa")), 0);
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE TotalSSEmpresa <> TotalSSPessoa")), 0);
}

// Every computed line and summary, and the state of each slip, header and
// prize, as text: each slip named by its number, the database's own keys left
// out.
QStringList calculados(DbConnection &c) {
  QStringList linhas;
  for (const QString &sql :
       {QStringLiteral("SELECT R.NumRecibo, L.* FROM LinhasRecibos L JOIN Recibos R ON R.IdRecibo = L.IdRecibo "
                       "ORDER BY R.NumRecibo, L.NumLinha"),
        QStringLiteral("SELECT R.NumRecibo, S.* FROM ResumoRecibo S JOIN Recibos R ON R.IdRecibo = S.IdRecibo "
                       "ORDER BY R.NumRecibo"),
        QStringLiteral("SELECT R.NumRecibo, R.EstadoRecibo, H.EstadoRecibo FROM Recibos R JOIN RecibosReclass H ON "
                       "H.NumRecibo = R.NumRecibo ORDER BY R.NumRecibo"),
        QStringLiteral("SELECT R.NumRecibo, P.EstadoRecibo FROM Premio P JOIN Recibos R ON R.IdRecibo = P.IdRecibo "
                       "ORDER BY R.NumRecibo, P.IdPremio")}) {
    QSqlQuery q;
    EXPECT_TRUE(c.query(q, sql)) << c.lastError().toStdString();
    while (q.next()) {
      const QSqlRecord r = q.record();
      QStringList campos;
      for (int i = 0; i < r.count(); ++i) {
        const QString nome = r.fieldName(i).toLower();
        if (nome == QLatin1String("idrecibo") || nome == QLatin1String("idlinharecibo") ||
            nome == QLatin1String("idresumorecibo") || nome == QLatin1String("idresumo"))
          continue;
        const QVariant v = q.value(i);
        const auto m = Money::parse(v.toString());
        campos << nome + QLatin1Char('=') + (v.isNull() ? QStringLiteral("<null>") : m ? m->toString() : v.toString());
      }
      linhas << campos.join(QLatin1Char('|'));
    }
  }
  return linhas;
}

// Processing right after generation, its input lines taken from memory,
// writes what processing the period afterwards writes, for Generate and for
// Redo: every computed line, summary and state.
TEST_P(GeracaoRecibosTest, ProcessingRightAfterGenerationWritesWhatProcessingThePeriodWrites) {
  clsProcessaRecibo processa(ctx);
  ResultadoExecucao r;
  {
    ExecucaoRecibos x(ctx);
    x.setProcessamento(&processa);
    r = x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
  }
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.recibos, e.comRecibo);
  EXPECT_EQ(r.processados, r.recibos);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE EstadoRecibo <> 1")), 0);
  const QStringList juntos = instantaneo() + calculados(*conn);
  ASSERT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), e.comRecibo);

  // The same slips rebuilt open, then processed as a period.
  ASSERT_TRUE(refaz().ok);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), 0);
  int n = 0;
  ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), short(kPeriodo), &n))
      << processa.MsgErro().toStdString();
  EXPECT_EQ(n, e.comRecibo);
  const QStringList aParte = instantaneo() + calculados(*conn);
  ASSERT_EQ(aParte.size(), juntos.size());
  for (int i = 0; i < juntos.size(); ++i)
    EXPECT_EQ(aParte.at(i).toStdString(), juntos.at(i).toStdString());

  // Redo processing its slips as it rebuilds them.
  ExecucaoRecibos x(ctx);
  x.setProcessamento(&processa);
  r = x.refazer(UtilizadorTeste::comRecibos(), periodo, refazer, false);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.processados, e.comRecibo);
  EXPECT_EQ(instantaneo() + calculados(*conn), aParte);
}

// A slip that cannot be processed stops the run that generates it: nothing
// of it is kept, the slip numbers included, and the message names the slip's
// employee and the reason.
TEST_P(GeracaoRecibosTest, ASlipThatCannotBeProcessedKeepsNothingOfTheRun) {
  const int pessoa = conta(QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario WHERE ExternaPessoa = 0"));
  exec(QStringLiteral("UPDATE Funcionario SET IdSegSocial = 9999 WHERE IdPessoa = ?"), {pessoa});
  clsProcessaRecibo processa(ctx);
  ExecucaoRecibos x(ctx);
  x.setProcessamento(&processa);
  const ResultadoExecucao r = x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.processados, 0);
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("regime de Segurança Social"))) << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("funcionário %1 - ").arg(pessoa))) << r.mensagem.toStdString();
  vazioTudo();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo")), 0);
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo);
}

// A period's slips are generated and processed by several threads at once:
// the rows they write are those that one thread writes computing them one
// after another,
// and with two slips that cannot be processed the run names the one a run on
// one thread names (the first it reads), and writes nothing.
TEST_P(GeracaoRecibosTest, SlipsComputedOnSeveralThreadsWriteWhatOneThreadWrites) {
  ASSERT_GT(EmParalelo::fios(e.comRecibo), 1) << "the company is too small to be shared among threads";
  ASSERT_TRUE(corre().ok);
  // Generation: the slips rebuilt on one thread are those built on several.
  const QStringList gerados = instantaneo();
  {
    const EmParalelo::Sozinho s;
    ASSERT_TRUE(refaz().ok);
  }
  EXPECT_EQ(instantaneo(), gerados);
  ASSERT_TRUE(refaz().ok);
  EXPECT_EQ(instantaneo(), gerados);

  // Processing.
  clsProcessaRecibo processa(ctx);
  int n = 0;
  ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), short(kPeriodo), &n))
      << processa.MsgErro().toStdString();
  EXPECT_EQ(n, e.comRecibo);
  const QStringList partilhado = calculados(*conn);
  ASSERT_TRUE(refaz().ok);
  {
    const EmParalelo::Sozinho s;
    ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), short(kPeriodo), &n))
        << processa.MsgErro().toStdString();
  }
  const QStringList sozinho = calculados(*conn);
  ASSERT_EQ(sozinho.size(), partilhado.size());
  for (int i = 0; i < sozinho.size(); ++i)
    EXPECT_EQ(partilhado.at(i).toStdString(), sozinho.at(i).toStdString());

  // Two slips far apart left without their Segurança Social regime.
  const auto [primeiro, ultimo] = doisSemRegime(kUltimoRecibo + 40);
  const QString partilhada = falhaSemEscrever(processa);
  {
    const EmParalelo::Sozinho s;
    EXPECT_EQ(falhaSemEscrever(processa), partilhada);
  }
  EXPECT_TRUE(partilhada.startsWith(QStringLiteral("Recibo %1 ").arg(primeiro)) ||
              partilhada.startsWith(QStringLiteral("Recibo %1 ").arg(ultimo)))
      << partilhada.toStdString();
}

// The tables whose rows were not written slip after slip: numbered by the
// table as they were written, the hours rows and input lines follow the slips'
// numbers and the computed lines their ids.
QStringList foraDeOrdem(DbConnection &c) {
  QStringList fora;
  for (const auto &[tabela, chave, recibo] : {std::tuple{"HorasRecibo", "IdHorasRecibo", "R.NumRecibo"},
                                              std::tuple{"RemReciboRecl", "IdRemRecRecl", "R.NumRecibo"},
                                              std::tuple{"LinhasRecibos", "IdLinhaRecibo", "R.IdRecibo"}}) {
    QSqlQuery q;
    EXPECT_TRUE(c.query(q, QStringLiteral("SELECT %3 FROM %1 L JOIN Recibos R ON R.IdRecibo = L.IdRecibo ORDER BY "
                                          "L.%2")
                               .arg(QLatin1String(tabela), QLatin1String(chave), QLatin1String(recibo))))
        << c.lastError().toStdString();
    int anterior = 0, linhas = 0;
    bool ordenada = true;
    while (q.next()) {
      const int r = q.value(0).toInt();
      ordenada = ordenada && r >= anterior;
      anterior = r;
      ++linhas;
    }
    if (!ordenada || linhas == 0)
      fora << QLatin1String(tabela);
  }
  return fora;
}

// A run takes its slips a few thousand at a time: written in many steps,
// generation and processing write the rows one step writes, in its order, and
// of two slips that cannot be processed the run names the one a single step
// names (the first it reads), and writes nothing.
TEST_P(GeracaoRecibosTest, SlipsWrittenInStepsWriteWhatOneStepWrites) {
  constexpr int kPasso = 7;
  ASSERT_GT(e.comRecibo, 5 * kPasso);
  ASSERT_TRUE(corre().ok);
  auto refazEProcessa = [&] {
    clsProcessaRecibo processa(ctx);
    ExecucaoRecibos x(ctx);
    x.setProcessamento(&processa);
    return x.refazer(UtilizadorTeste::comRecibos(), periodo, refazer, false);
  };
  // Generated and processed in one run.
  ASSERT_TRUE(refazEProcessa().ok);
  const QStringList gerados = instantaneo(), processados = calculados(*conn);
  ASSERT_FALSE(processados.isEmpty());
  EXPECT_EQ(foraDeOrdem(*conn), QStringList());
  {
    const GeracaoRecibos::PassoDeRecibos passo(kPasso);
    const ResultadoExecucao r = refazEProcessa();
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.processados, e.comRecibo);
  }
  EXPECT_EQ(instantaneo(), gerados);
  EXPECT_EQ(calculados(*conn), processados);
  EXPECT_EQ(foraDeOrdem(*conn), QStringList());

  // Processed apart.
  clsProcessaRecibo processa(ctx);
  int n = 0;
  ASSERT_TRUE(refaz().ok);
  {
    const GeracaoRecibos::PassoDeRecibos passo(kPasso);
    ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), short(kPeriodo), &n))
        << processa.MsgErro().toStdString();
  }
  EXPECT_EQ(n, e.comRecibo);
  EXPECT_EQ(calculados(*conn), processados);
  EXPECT_EQ(foraDeOrdem(*conn), QStringList());

  // Two slips in later steps left without their Segurança Social regime.
  const auto [primeiro, ultimo] = doisSemRegime(kUltimoRecibo + 3 * kPasso);
  const QString umPasso = falhaSemEscrever(processa);
  {
    const GeracaoRecibos::PassoDeRecibos passo(kPasso);
    EXPECT_EQ(falhaSemEscrever(processa), umPasso);
  }
  EXPECT_TRUE(umPasso.startsWith(QStringLiteral("Recibo %1 ").arg(primeiro)) ||
              umPasso.startsWith(QStringLiteral("Recibo %1 ").arg(ultimo)))
      << umPasso.toStdString();
}

// A slip that cannot be processed in a later step of a run that generates
// and processes its slips leaves the database as the run found it (the slips
// and their headers, hours rows, input and computed lines, and the slip
// counter), with the message a run in one step gives: for Generate and for
// Redo.
TEST_P(GeracaoRecibosTest, ASlipFailingInALaterStepLeavesTheDatabaseAsItWas) {
  constexpr int kPasso = 7;
  // An employee due a slip some forty slips into the run, well past its
  // second step.
  const int pessoa = conta(QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario WHERE ExternaPessoa = 0 AND "
                                          "IdPessoa > 40"));
  const int regime = conta(QStringLiteral("SELECT IdSegSocial FROM Funcionario WHERE IdPessoa = ?"), {pessoa});
  auto estado = [&] {
    return instantaneo() + calculados(*conn) + QStringList{QStringLiteral("NumUltRecibo=%1").arg(ultimoRecibo())};
  };
  auto semRegime = [&](int id) {
    exec(QStringLiteral("UPDATE Funcionario SET IdSegSocial = ? WHERE IdPessoa = ?"), {id, pessoa});
  };
  for (const bool refazendo : {false, true}) {
    SCOPED_TRACE(refazendo ? "Redo" : "Generate");
    if (refazendo) {
      // Slips already generated and processed, the employee's well past the
      // second step.
      semRegime(regime);
      const ResultadoExecucao feito = correProcessando(false);
      ASSERT_TRUE(feito.ok) << feito.mensagem.toStdString();
      ASSERT_GT(conta(QStringLiteral("SELECT NumRecibo FROM Recibos WHERE IdPessoa = ?"), {pessoa}),
                kUltimoRecibo + 2 * kPasso);
      ASSERT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), 0);
    }
    semRegime(9999);
    const QStringList antes = estado();
    const ResultadoExecucao umPasso = correProcessando(refazendo);
    EXPECT_FALSE(umPasso.ok);
    EXPECT_EQ(umPasso.processados, 0);
    EXPECT_TRUE(umPasso.mensagem.contains(QStringLiteral("regime de Segurança Social")))
        << umPasso.mensagem.toStdString();
    EXPECT_TRUE(umPasso.mensagem.contains(QStringLiteral("funcionário %1 - ").arg(pessoa)))
        << umPasso.mensagem.toStdString();
    EXPECT_EQ(estado(), antes);
    ResultadoExecucao emPassos;
    {
      const GeracaoRecibos::PassoDeRecibos passo(kPasso);
      emPassos = correProcessando(refazendo);
    }
    EXPECT_FALSE(emPassos.ok);
    EXPECT_EQ(emPassos.processados, 0);
    EXPECT_EQ(emPassos.mensagem, umPasso.mensagem);
    EXPECT_EQ(estado(), antes);
    if (!refazendo)
      vazioTudo();
  }
}

// A company large enough for each of several steps to be shared among
// threads.
class GeracaoRecibosGrandeTest : public GeracaoRecibosTest {
protected:
  GeracaoRecibosGrandeTest() { funcionarios_ = 300; }
};

// Written in steps that are each computed on several threads, a run that
// generates and processes its slips, and the processing of a period apart,
// write what one step writes, and what one thread writes.
TEST_P(GeracaoRecibosGrandeTest, StepsSharedAmongThreadsWriteWhatOneStepOnOneThreadWrites) {
  constexpr int kPasso = 130;
  ASSERT_GT(e.comRecibo, 2 * kPasso);
  if (EmParalelo::fios(kPasso) < 2)
    GTEST_SKIP() << "one processor: a step is not shared among threads";
  ASSERT_TRUE(corre().ok);
  ASSERT_TRUE(correProcessando(true).ok);
  const QStringList gerados = instantaneo(), processados = calculados(*conn);
  ASSERT_FALSE(processados.isEmpty());
  EXPECT_EQ(foraDeOrdem(*conn), QStringList());
  clsProcessaRecibo processa(ctx);
  for (const bool sozinho : {false, true}) {
    SCOPED_TRACE(sozinho ? "one thread" : "several threads");
    const GeracaoRecibos::PassoDeRecibos passo(kPasso);
    std::optional<EmParalelo::Sozinho> s;
    if (sozinho)
      s.emplace();
    const ResultadoExecucao r = correProcessando(true);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.processados, e.comRecibo);
    EXPECT_EQ(instantaneo(), gerados);
    EXPECT_EQ(calculados(*conn), processados);
    EXPECT_EQ(foraDeOrdem(*conn), QStringList());

    ASSERT_TRUE(refaz().ok);
    int n = 0;
    ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), short(kPeriodo), &n))
        << processa.MsgErro().toStdString();
    EXPECT_EQ(n, e.comRecibo);
    EXPECT_EQ(calculados(*conn), processados);
    EXPECT_EQ(foraDeOrdem(*conn), QStringList());
  }
}

// Only the status decides who gets a slip: an employee who was admitted after the period, or left before it, gets
// his normal slip and his additional one when his status gives slips, as does one whose dates hold the card's blank
// box "  -  -    "; a status of "1" (no longer on the staff) gives none, whatever his dates. Both engines.
TEST_P(GeracaoRecibosTest, AnEmployeeAdmittedAfterThePeriodOrGoneBeforeItGetsHisSlipsWhenHisStatusAllows) {
  struct Caso {
    int pessoa;
    const char *admissao, *saida;
    bool tem;
  } const casos[] = {
      {1, "2026-04-01", "", true},           // admitted after the period
      {2, "2010-05-01", "2026-02-28", true}, // gone before it
      {3, "2026-04-01", "2026-01-31", true}, // both
      {4, "  -  -    ", "  -  -    ", true}, // the card's blank box
      {7, "2010-05-01", "", false},          // status "1", on the staff by his dates
  };
  for (const Caso &c : casos) {
    ASSERT_EQ(EmpresaTeste::detalhe::temRecibo(c.pessoa), c.tem) << c.pessoa;
    exec(QStringLiteral("UPDATE Funcionario SET AdmissaoPessoa = ?, SaidaPessoa = ? WHERE IdPessoa = ?"),
         {QString::fromLatin1(c.admissao), QString::fromLatin1(c.saida), c.pessoa});
  }
  const ResultadoExecucao r = corre();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.recibos, e.comRecibo);
  gerar.iTipoRecibo = 1;
  gerar.bSelPessoa = true;
  gerar.sPessoaMin = QStringLiteral("1");
  gerar.sPessoaMax = QStringLiteral("7");
  gerar.DescRecibo = QStringLiteral("Acerto");
  gerar.RemID = e.idCodigo[EmpresaTeste::CodVencimento];
  const ResultadoExecucao a = corre();
  ASSERT_TRUE(a.ok) << a.mensagem.toStdString();
  for (const Caso &c : casos)
    for (const int tipo : {0, 1})
      EXPECT_EQ(
          conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ? AND TipoRecibo = ?"), {c.pessoa, tipo}),
          c.tem ? 1 : 0)
          << c.pessoa << " " << c.admissao << " " << c.saida << " type " << tipo;
}

QV_INSTANTIATE_DB_TEST(GeracaoRecibosTest);
QV_INSTANTIATE_DB_TEST(GeracaoRecibosGrandeTest);

} // namespace
