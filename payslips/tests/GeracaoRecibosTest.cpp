// The Generate and Redo runs of a period, and the single-slip engine, on both
// engines, over the test company (every status, absences, holidays,
// movements, standing pay and deductions).
#include "payslips/GeracaoRecibos.h"
#include "EmpresaTeste.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/clsFinalRecibo.h"
#include "payslips/clsGerirRecibo.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/EmParalelo.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>
#include <tuple>
#include <utility>

namespace {

constexpr int kPeriodo = 3;
constexpr int kUltimoRecibo = 41;
const char *const kTabelas[] = {"RecibosReclass", "Recibos", "HorasRecibo", "RemReciboRecl"};

class GeracaoRecibosTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    PayrollSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    EmpresaTeste::contexto(ctx, *conn, testdb::connectionString(engine(), dbName));
    EmpresaTeste::Opcoes o;
    o.funcionarios = funcionarios_;
    o.periodo = kPeriodo;
    ASSERT_TRUE(EmpresaTeste::preenche(*conn, o, e, erro)) << erro.toStdString();
    exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});
    periodo.setAdoCn(conn.get());
    ASSERT_TRUE(periodo.LoadPeriodo(kPeriodo));
    gerar.LimpaDadosGerar(periodo.DataFinal());
    refazer.LimpaDadosRefazer(periodo.DataFinal());
    refazer.bPessoaAll = refazer.bRecibosAll = true;
  }

  void exec(const QString &sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(sql, p)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  int conta(const QString &sql, const QVariantList &p = {}) {
    const QVariant v = conn->scalar(sql, p);
    EXPECT_TRUE(v.isValid()) << conn->lastError().toStdString() << " in " << sql.toStdString();
    return v.toInt();
  }
  int ultimoRecibo() { return conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")); }
  ResultadoExecucao corre() {
    ExecucaoRecibos x(ctx);
    return x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
  }
  ResultadoExecucao refaz() {
    ExecucaoRecibos x(ctx);
    return x.refazer(UtilizadorTeste::comRecibos(), periodo, refazer, false);
  }

  // Every row of the slip tables, as text, the database's own keys left out
  // and each slip named by its number, in a fixed order.
  QStringList instantaneo() {
    QStringList linhas;
    for (const char *tabela : kTabelas) {
      const QString t = QLatin1String(tabela);
      const QString ordem = t == QLatin1String("RemReciboRecl")
                                ? QStringLiteral("NumRecibo, TipoRem, NumLinhaRem, IdCodRem")
                                : QStringLiteral("NumRecibo");
      QSqlQuery q;
      EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t, ordem)));
      while (q.next()) {
        const QSqlRecord r = q.record();
        QStringList campos{t};
        for (int i = 0; i < r.count(); ++i) {
          const QString nome = r.fieldName(i).toLower();
          if (nome == QLatin1String("idrecibo") || nome == QLatin1String("idreciboreclass") ||
              nome == QLatin1String("idhorasrecibo") || nome == QLatin1String("idremrecrecl"))
            continue;
          const QVariant v = q.value(i);
          campos << nome + QLatin1Char('=') +
                        (v.isNull() ? QStringLiteral("<null>")
                                    : (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::QString
                                           ? Money::fromVariant(v).toString() + QLatin1Char('/') + v.toString()
                                           : v.toString()));
        }
        linhas << campos.join(QLatin1Char('|'));
      }
    }
    return linhas;
  }
  // The slips rebuilt open, and two of them far apart (the first after
  // number `depois`, and the last), neither of an external worker, left
  // without their Segurança Social regime: their numbers.
  std::pair<int, int> doisSemRegime(int depois) {
    EXPECT_TRUE(refaz().ok);
    const int primeiro = conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos WHERE ExternaPessoa = 0 AND "
                                              "NumRecibo > ?"),
                               {depois});
    const int ultimo = conta(QStringLiteral("SELECT MAX(NumRecibo) FROM Recibos WHERE ExternaPessoa = 0"));
    exec(QStringLiteral("UPDATE Recibos SET TabelaSS = 9999 WHERE NumRecibo IN (?, ?)"), {primeiro, ultimo});
    return {primeiro, ultimo};
  }
  // The period processed when a slip cannot be: it fails, writes nothing and
  // leaves every slip open; its message.
  QString falhaSemEscrever(clsProcessaRecibo &processa) {
    int n = -1;
    EXPECT_FALSE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), short(kPeriodo), &n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE EstadoRecibo <> 0")), 0);
    return processa.MsgErro();
  }
  void vazioTudo() {
    for (const char *t : kTabelas)
      EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
  }

  // Generate (or Redo) with the slips processed in the same run.
  ResultadoExecucao correProcessando(bool refazendo) {
    clsProcessaRecibo processa(ctx);
    ExecucaoRecibos x(ctx);
    x.setProcessamento(&processa);
    return refazendo ? x.refazer(UtilizadorTeste::comRecibos(), periodo, refazer, false)
                     : x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
  }

  int funcionarios_ = 80; // the company's size, set before SetUp
  PayrollContext ctx;
  EmpresaTeste::Empresa e;
  clsPeriodo periodo{Relogio::sistema()};
  clsDadosGerarRecibos gerar;
  clsDadosRefazerRecibos refazer;
};

TEST_P(GeracaoRecibosTest, GeneratesOneSlipPerEligibleEmployeeNumberedInEmployeeOrder) {
  // Hours rows round to the decimals of the configuration, halves to even.
  exec(QStringLiteral("UPDATE Funcionario SET HorasSemanaPessoa = '37.125' WHERE IdPessoa = 1"));
  int chamadas = 0, ultimoFeito = 0;
  ExecucaoRecibos x(ctx);
  x.setDataTrabalho(QDate(2026, 4, 2)); // the working date, not the computer's
  x.setProgresso([&](int feitos, int total, const QString &) {
    ++chamadas;
    ultimoFeito = feitos;
    EXPECT_EQ(total, e.comRecibo);
  });
  const ResultadoExecucao r = x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_FALSE(r.vazio);
  EXPECT_EQ(r.recibos, e.comRecibo);
  EXPECT_EQ(chamadas, e.comRecibo);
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
  // Statuses "1" and "3", and employees admitted after the period or gone
  // before it, get none; "2" and "4" get one.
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
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Funcionário: 6 - "))) << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("HE"))) << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("divisão por zero"))) << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Passo: linhas de entrada"))) << r.mensagem.toStdString();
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
// the complement line, not the company without its slips; the run's log names
// the employee and the code.
TEST_P(GeracaoRecibosTest, AMissingComplementCodeLeavesTheLineOutAndIsLogged) {
  const int complemento = e.idCodigo[EmpresaTeste::CodComplemento];
  exec(QStringLiteral("DELETE FROM CodRemuneracoes WHERE IdCodRem = ?"), {complemento});
  const ResultadoExecucao r = corre();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.recibos, e.comRecibo);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = 23")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdCodRem = ?"), {complemento}), 0);
  // One line for each employee of that status.
  ASSERT_FALSE(r.avisos.isEmpty());
  EXPECT_EQ(r.avisos.filter(QStringLiteral("23 - ")).size(), 1) << r.avisos.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(r.avisos.filter(QStringLiteral("complemento")).size(), r.avisos.size());
  EXPECT_EQ(r.avisos.filter(QStringLiteral("(id %1)").arg(complemento)).size(), r.avisos.size());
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

TEST_P(GeracaoRecibosTest, RedoKeepsNumbersDatesStatusAndDescriptionAndNeverTouchesClosedSlips) {
  gerar.DataRecibo = QDate(2026, 3, 20);
  ASSERT_TRUE(corre().ok);
  clsDadosGerarRecibos adicional;
  adicional.LimpaDadosGerar(QDate(2026, 3, 25));
  adicional.iTipoRecibo = 1;
  adicional.bSelPessoa = true;
  adicional.sPessoaMin = adicional.sPessoaMax = QStringLiteral("23"); // status "4"
  adicional.DescRecibo = QStringLiteral("Acerto");
  adicional.RemID = e.idCodigo[EmpresaTeste::CodVencimento];
  {
    ExecucaoRecibos x(ctx);
    ASSERT_TRUE(x.gerar(UtilizadorTeste::comRecibos(), periodo, adicional, false).ok);
  }
  auto id = [&](int pessoa, int tipo) {
    return conta(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE IdPessoa = ? AND TipoRecibo = ?"), {pessoa, tipo});
  };
  // Employee 1 processed, employee 2 closed.
  clsProcessaRecibo processa(ctx);
  ASSERT_TRUE(processa.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), id(1, 0))) << processa.MsgErro().toStdString();
  ASSERT_TRUE(processa.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), id(2, 0))) << processa.MsgErro().toStdString();
  clsFinalRecibo fecha(ctx);
  ASSERT_TRUE(fecha.EncerrarRecibo(UtilizadorTeste::comRecibos(), id(2, 0))) << fecha.MsgErro().toStdString();
  const int fechado = id(2, 0);
  const int linhasFechado = conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ?"), {fechado});
  ASSERT_GT(linhasFechado, 0);
  const int numero23 = conta(QStringLiteral("SELECT NumRecibo FROM Recibos WHERE IdPessoa = 23 AND TipoRecibo = 0"));
  const int complementos = conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl L JOIN Recibos R ON "
                                                "R.IdRecibo = L.IdRecibo WHERE R.IdPessoa = 23 AND L.IdCodRem = ?"),
                                 {e.idCodigo[EmpresaTeste::CodComplemento]});
  ASSERT_EQ(complementos, 1);
  const QStringList antes = instantaneo();
  // The employees' pay changes after generation.
  exec(QStringLiteral("UPDATE Funcionario SET VencBasePessoa = VencBasePessoa + 100"));

  const ResultadoExecucao r = refaz();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.recibos, e.comRecibo); // every slip but the closed one, plus the additional one
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo + e.comRecibo + 1);
  // The closed slip is as it was; the processed one is open again.
  EXPECT_EQ(id(2, 0), fechado);
  EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdRecibo = ?"), {fechado}), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ?"), {fechado}), linhasFechado);
  EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdPessoa = 1")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), linhasFechado);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo")), 1);
  // Same numbers, dates, status complement and description; the new pay.
  EXPECT_EQ(conta(QStringLiteral("SELECT NumRecibo FROM Recibos WHERE IdPessoa = 23 AND TipoRecibo = 0")), numero23);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl L JOIN Recibos R ON R.IdRecibo = L.IdRecibo "
                                 "WHERE R.IdPessoa = 23 AND L.IdCodRem = ?"),
                  {e.idCodigo[EmpresaTeste::CodComplemento]}),
            1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescricaoRecibo FROM Recibos WHERE TipoRecibo = 1")).toString(),
            QStringLiteral("Acerto"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo FROM Recibos WHERE TipoRecibo = 1")).toString(),
            QStringLiteral("2026-03-25"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE TipoRecibo = 0 AND Registo = '2026-03-20'")),
            e.comRecibo);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos R JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                                 "WHERE R.VencBase = F.VencBasePessoa AND R.EstadoRecibo = 0")),
            e.comRecibo);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos")), e.comRecibo + 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo")), e.comRecibo + 1);
  EXPECT_EQ(instantaneo().size(), antes.size());

  // One date for all, a range of slips: only those change.
  refazer.bSelData = true;
  refazer.DataRecibo = QDate(2026, 3, 31);
  refazer.bRecibosAll = false;
  refazer.nReciboMin = kUltimoRecibo + 1;
  refazer.nReciboMax = kUltimoRecibo + 5;
  const ResultadoExecucao s = refaz();
  ASSERT_TRUE(s.ok) << s.mensagem.toStdString();
  EXPECT_EQ(s.recibos, 4); // the second slip is closed
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE Registo = '2026-03-31'")), 4);

  // Nothing to redo: the notice.
  refazer.nReciboMin = refazer.nReciboMax = kUltimoRecibo + 2;
  const ResultadoExecucao v = refaz();
  EXPECT_TRUE(v.ok && v.vazio);
  EXPECT_EQ(v.mensagem, QStringLiteral("Não Existem Recibos neste Período."));
}

// Nothing changed since generation: a Redo that keeps the dates rebuilds every
// row as it was, headers rewritten in place included; a processed slip comes
// back as generated.
TEST_P(GeracaoRecibosTest, RedoOfAnUnchangedPeriodRebuildsTheSameRows) {
  gerar.DataRecibo = QDate(2026, 3, 20);
  ASSERT_TRUE(corre().ok);
  const QStringList gerado = instantaneo();
  clsProcessaRecibo processa(ctx);
  ASSERT_TRUE(processa.ProcessaReciboRecl(UtilizadorTeste::comRecibos(),
                                          conta(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE IdPessoa = 1"))))
      << processa.MsgErro().toStdString();
  const int cabecalhos = conta(QStringLiteral("SELECT MAX(IdReciboReclass) FROM RecibosReclass"));
  const ResultadoExecucao r = refaz();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  const QStringList refeito = instantaneo();
  ASSERT_EQ(refeito.size(), gerado.size());
  for (int i = 0; i < gerado.size(); ++i)
    EXPECT_EQ(refeito.at(i).toStdString(), gerado.at(i).toStdString());
  EXPECT_EQ(conta(QStringLiteral("SELECT MAX(IdReciboReclass) FROM RecibosReclass")), cabecalhos);
}

TEST_P(GeracaoRecibosTest, RedoFailureRestoresEveryDeletedSlip) {
  ASSERT_TRUE(corre().ok);
  const QStringList antes = instantaneo();
  exec(QStringLiteral("UPDATE Funcionario SET HorasMesPessoa = 0, DiaSemanaPessoa = 0 WHERE IdPessoa = 6"));
  const ResultadoExecucao r = refaz();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Funcionário: 6 - "))) << r.mensagem.toStdString();
  EXPECT_EQ(instantaneo(), antes);
}

// The run and the single-slip engine, one employee at a time, write the same
// rows: standing pay, deductions, movements, absences, holidays, every status
// and an additional slip.
TEST_P(GeracaoRecibosTest, RunAndSingleSlipEngineWriteTheSameRows) {
  ASSERT_TRUE(corre().ok);
  clsDadosGerarRecibos adicional;
  adicional.LimpaDadosGerar(periodo.DataFinal());
  adicional.iTipoRecibo = 1;
  adicional.bSelPessoa = true;
  adicional.sPessoaMin = QStringLiteral("4");
  adicional.sPessoaMax = QStringLiteral("6");
  adicional.DescRecibo = QStringLiteral("Extra");
  adicional.RemID = e.idCodigo[EmpresaTeste::CodVencimento];
  adicional.setRemExtraID(0, e.idCodigo[EmpresaTeste::CodFalhas]);
  {
    ExecucaoRecibos x(ctx);
    ASSERT_TRUE(x.gerar(UtilizadorTeste::comRecibos(), periodo, adicional, false).ok);
  }
  const QStringList doLote = instantaneo();
  ASSERT_GT(doLote.size(), 4 * e.comRecibo);
  for (const char *t : {"RemReciboRecl", "HorasRecibo", "Recibos", "RecibosReclass"})
    exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
  exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});

  // The same slips, in the same order, through the engine.
  struct Um {
    int pessoa, tipo;
  };
  QList<Um> ordem;
  for (int i = 1; i <= e.funcionarios; ++i)
    if (EmpresaTeste::detalhe::temRecibo(i))
      ordem << Um{i, 0};
  for (int i = 4; i <= 6; ++i)
    if (EmpresaTeste::detalhe::temRecibo(i))
      ordem << Um{i, 1};
  DbTransaction tx(*conn);
  clsGerirRecibo g(ctx);
  for (const Um &u : ordem) {
    g.ReciboNovo = true;
    g.ReciboTipo = short(u.tipo);
    g.ReciboData = periodo.DataFinal();
    g.ManterData = false;
    const int status = EmpresaTeste::detalhe::status(u.pessoa) - 1;
    if (u.tipo == 0) {
      g.ReciboStatus = short(status);
      g.ReciboIDRemBase = status == 4 ? e.idCodigo[EmpresaTeste::CodComplemento] : 0;
      g.ReciboPercentagem = Money::fromInt(status == 4 ? 35 : 0);
      g.setReciboIDRemExtra(0, 0);
    } else {
      g.ReciboTexto = adicional.DescRecibo;
      g.ReciboIDRemBase = adicional.RemID;
      g.ReciboPercentagem = Money();
      g.setReciboIDRemExtra(0, adicional.RemExtraID(0));
    }
    ASSERT_TRUE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), u.pessoa, kPeriodo)) << g.ErroMsg.toStdString();
    EXPECT_FALSE(g.Erro);
    EXPECT_EQ(g.PessoaID(), u.pessoa);
    EXPECT_EQ(g.ReciboID, conta(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {g.ReciboNumero}));
  }
  ASSERT_TRUE(tx.commit());
  const QStringList umAUm = instantaneo();
  ASSERT_EQ(umAUm.size(), doLote.size());
  for (int i = 0; i < doLote.size(); ++i)
    EXPECT_EQ(umAUm.at(i).toStdString(), doLote.at(i).toStdString());
}

TEST_P(GeracaoRecibosTest, SingleSlipEngineReportsItsSteps) {
  clsGerirRecibo g(ctx);
  EXPECT_TRUE(g.Erro);
  EXPECT_EQ(g.ErroMsg, QStringLiteral("Gestão de Recibos Não está Pronta a Funcionar."));
  EXPECT_THROW(g.setReciboIDRemExtra(11, 1), std::out_of_range);
  DbTransaction tx(*conn);
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 9999, kPeriodo));
  EXPECT_EQ(g.ErroNum, 1001);
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, 14));
  EXPECT_EQ(g.ErroNum, 1);
  // An existing header that is not there.
  g.ReciboNovo = false;
  g.ReciboNumero = 500;
  g.ReciboTipo = 0;
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo));
  EXPECT_EQ(g.ErroNum, 4);
  EXPECT_TRUE(g.ErroMsg.startsWith(QStringLiteral("Falha Actualizar Registo de Recibo em Recibos Reclassificados.")));
  // A header whose number is taken makes the next one stop with 400.
  exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPeriodo) VALUES (?, 1, 1)"),
       {kUltimoRecibo + 1});
  g.ReciboNovo = true;
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo));
  EXPECT_EQ(g.ErroNum, 400);
  tx.rollback();
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo);
  // And a good one, then deleted with its header.
  DbTransaction tx2(*conn);
  g.ReciboNovo = true;
  ASSERT_TRUE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo)) << g.ErroMsg.toStdString();
  EXPECT_EQ(g.ReciboNumero, kUltimoRecibo + 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo WHERE IdRecibo = ?"), {g.ReciboID}), 1);
  ASSERT_TRUE(g.EliminarTodoRecibo(UtilizadorTeste::comRecibos())) << g.ErroMsg.toStdString();
  ASSERT_TRUE(tx2.commit());
  vazioTudo();
  // An additional slip's description longer than the slip holds is refused,
  // never cut.
  DbTransaction tx3(*conn);
  g.ReciboTipo = 1;
  g.ReciboTexto = QString(101, QLatin1Char('D'));
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo));
  EXPECT_TRUE(g.ErroMsg.contains(QStringLiteral("101 caracteres"))) << g.ErroMsg.toStdString();
  g.ReciboTexto = QString(100, QLatin1Char('D'));
  ASSERT_TRUE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo)) << g.ErroMsg.toStdString();
  EXPECT_EQ(
      conn->scalar(QStringLiteral("SELECT DescricaoRecibo FROM Recibos WHERE IdRecibo = ?"), {g.ReciboID}).toString(),
      g.ReciboTexto);
  tx3.rollback();
}

// Generate and Redo, and the single-slip engine, check the user's right
// themselves: a dialog left open, or reached another way, runs nothing for a
// user without it.
TEST_P(GeracaoRecibosTest, EveryEntryPointChecksTheRight) {
  ASSERT_TRUE(corre().ok);
  const QStringList antes = instantaneo();
  const Direitos::Factos sem = UtilizadorTeste::semRecibos();
  const QString texto = QStringLiteral("Não tem permissão para utilizar esta opção.");
  {
    ExecucaoRecibos x(ctx);
    const ResultadoExecucao r = x.refazer(sem, periodo, refazer, false);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, texto);
    clsDadosGerarRecibos adicional;
    adicional.LimpaDadosGerar(QDate(2026, 3, 25));
    adicional.iTipoRecibo = 1;
    adicional.RemID = e.idCodigo[EmpresaTeste::CodVencimento];
    const ResultadoExecucao s = x.gerar(sem, periodo, adicional, false);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.mensagem, texto);
  }
  DbTransaction tx(*conn);
  clsGerirRecibo g(ctx);
  EXPECT_FALSE(g.GerarNovoRecibo(sem, 1, kPeriodo));
  EXPECT_EQ(g.ErroMsg, texto);
  g.ReciboID = conta(QStringLiteral("SELECT MIN(IdRecibo) FROM Recibos"));
  g.ReciboNumero = conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos"));
  EXPECT_FALSE(g.EliminarTodoRecibo(sem));
  EXPECT_FALSE(g.EliminarRecibo(sem));
  EXPECT_EQ(g.ErroMsg, texto);
  tx.rollback();
  EXPECT_EQ(instantaneo(), antes);
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo + e.comRecibo);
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

// Before 2023 the slip headers carry no IRS situation; names are kept as
// written, apostrophes included, and whole: the slip holds the 100
// characters the register accepts.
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
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomePessoa FROM Recibos WHERE IdPessoa = 1")).toString(), longo);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomePessoa FROM RecibosReclass WHERE IdPessoa = 1")).toString(), longo);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos R JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                                 "WHERE R.NomePessoa <> F.NomePessoa")),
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
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NomePessoa LIKE '%''%'")),
            conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario F JOIN Recibos R ON R.IdPessoa = F.IdPessoa "
                                 "WHERE F.NomePessoa LIKE '%''%'")));
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NomePessoa LIKE '%''%'")), 0);
}

// Each column of the rows a run writes holds its own figure: the employee's
// pay snapshot in Recibos (every copied column given a value of its own, so
// that two columns swapped show), the header's hours and rates, the hours
// row's figures as the period's days and hours give them, and the summary's
// contributions. The pairs are stated here, apart from the writers' tables.
TEST_P(GeracaoRecibosTest, EachColumnHoldsItsOwnFigure) {
  const QList<std::pair<const char *, const char *>> copias{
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
  const int pessoa = 1;
  for (int i = 0; i < copias.size(); ++i)
    exec(QStringLiteral("UPDATE Funcionario SET %1 = ? WHERE IdPessoa = ?").arg(QLatin1String(copias[i].second)),
         {101 + i, pessoa});
  exec(QStringLiteral("UPDATE Funcionario SET ObsSegSocialPessoa = 'nota SS', HoraDiaPessoa = 7.5, "
                      "HorasSemanaPessoa = 37.5, DiaSemanaPessoa = 5 WHERE IdPessoa = ?"),
       {pessoa});
  ASSERT_TRUE(corre().ok);
  auto valor = [&](const QString &sql) {
    const QVariant v = conn->scalar(sql, {pessoa});
    EXPECT_TRUE(v.isValid()) << conn->lastError().toStdString() << " in " << sql.toStdString();
    return Money::fromVariant(v);
  };
  for (int i = 0; i < copias.size(); ++i)
    EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM Recibos WHERE IdPessoa = ?").arg(QLatin1String(copias[i].first))),
              Money::fromInt(101 + i))
        << copias[i].first;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ObsMapaSS FROM Recibos WHERE IdPessoa = ?"), {pessoa}).toString(),
            QStringLiteral("nota SS"));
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

// Who is on the staff during a period: both ends of the period count.
TEST(GeracaoRecibosPeriodo, AdmissionAndLeavingDatesLimitTheSlips) {
  PayrollContext ctx;
  const QDate ini(2026, 3, 1), fim(2026, 3, 31);
  struct Caso {
    const char *admissao, *saida;
    bool tem;
  } const casos[] = {
      {"", "", true},           {"2026-03-31", "", true},  {"2026-04-01", "", false},
      {"", "2026-03-01", true}, {"", "2026-02-28", false}, {"2020-01-01", "2026-03-15", true},
  };
  for (const Caso &c : casos) {
    GeracaoRecibos::Ficha f(ctx);
    f.admissao = QString::fromLatin1(c.admissao);
    f.saida = QString::fromLatin1(c.saida);
    EXPECT_EQ(f.noPeriodo(ini, fim), c.tem) << c.admissao << " " << c.saida;
  }
}

QV_INSTANTIATE_DB_TEST(GeracaoRecibosTest);
QV_INSTANTIATE_DB_TEST(GeracaoRecibosGrandeTest);

} // namespace
