#pragma once
// The test company (every status, absences, holidays, movements, standing pay
// and deductions) on a fresh company-year database, the period's Generate and
// Redo data, and the helpers that run them and read back every row they
// write: for the tests of the Generate and Redo runs and the single-slip
// engine.
#include "EmpresaTeste.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/tests/RecusaTeste.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <utility>

class GeracaoRecibosTest : public DbTest {
protected:
  static constexpr int kPeriodo = 3;
  static constexpr int kUltimoRecibo = 41;
  static constexpr const char *kTabelas[] = {"RecibosReclass", "Recibos", "HorasRecibo", "RemReciboRecl"};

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
  // The rows RecusaTeste refuses, until semRecusa().
  void recusa(const QString &tabela, const QString &evento, const QString &quando) {
    recusada_ = tabela;
    ASSERT_TRUE(RecusaTeste::cria(*conn, tabela, evento, quando)) << conn->lastError().toStdString();
  }
  void semRecusa() { ASSERT_TRUE(RecusaTeste::retira(*conn, recusada_)) << conn->lastError().toStdString(); }
  // The last slip the run told its progress of: done, total, employee number.
  struct Barra {
    int feitos = -1, total = -1;
    QString quem;
  };
  ResultadoExecucao correVendo(bool refazendo, Barra &b) {
    ExecucaoRecibos x(ctx);
    x.setProgresso([&b](int f, int t, const QString &c) { b = Barra{f, t, c.trimmed()}; });
    return refazendo ? x.refazer(UtilizadorTeste::comRecibos(), periodo, refazer, false)
                     : x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
  }
  // The slip, some way into the run, of an employee with remuneration lines
  // whose place in it is not a multiple of `passo`: its number and employee.
  std::pair<int, int> reciboDoMeio(int passo) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT DISTINCT NumRecibo FROM RemReciboRecl WHERE TipoRem = 0 AND "
                                           "NumRecibo > ? ORDER BY NumRecibo"),
                            {kUltimoRecibo + 30}));
    int numero = 0;
    while (numero == 0 && q.next())
      if ((q.value(0).toInt() - kUltimoRecibo) % passo == 3)
        numero = q.value(0).toInt();
    q.finish();
    EXPECT_GT(numero, 0);
    return {numero, conta(QStringLiteral("SELECT IdPessoa FROM Recibos WHERE NumRecibo = ?"), {numero})};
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

  // Steps of the column-by-column check, defined beside it.
  void daFiguraPropriaACadaCopia(const QList<std::pair<const char *, const char *>> &copias, int pessoa);
  void confirmaCopiasDaFicha(const QList<std::pair<const char *, const char *>> &copias, int pessoa);
  void confirmaHorasETaxasDoCabecalho(int pessoa);
  void confirmaHorasDeCadaRecibo();

  int funcionarios_ = 80; // the company's size, set before SetUp
  QString recusada_;      // the table recusa() set its trigger on
  PayrollContext ctx;
  EmpresaTeste::Empresa e;
  clsPeriodo periodo{Relogio::sistema()};
  clsDadosGerarRecibos gerar;
  clsDadosRefazerRecibos refazer;
};
