#pragma once
// The production tests' company and fixture, on both engines: the pay-run test company with cost centres,
// schedules and a work plan for every working day (PlanosTeste), the production run with its log, and the
// slips' lines read back.
#include "costs/ReclassificacaoSchema.h"
#include "costs/clsFazReclass.h"
#include "payroll/Fracao.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/clsDadosGerarRecibos.h"
#include "payslips/clsFinalRecibo.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "payslips/tests/PlanosTeste.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/EmParalelo.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <array>
#include <functional>
#include <ostream>

// Failures show the texts.
inline void PrintTo(const QString &s, std::ostream *os) {
  *os << s.toStdString();
}
inline void PrintTo(const QStringList &l, std::ostream *os) {
  *os << l.join(QStringLiteral(" | ")).toStdString();
}

namespace {

constexpr int kPeriodo = 3;
constexpr int kUltimoRecibo = 41;

class ProducaoReclassificacaoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    ReclassificacaoSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    EmpresaTeste::contexto(ctx, *conn, testdb::connectionString(engine(), dbName));
    // The standard "Não Aplicável" rows give way to the company's own.
    for (const char *t : {"Contrato", "CCusto"})
      exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    EmpresaTeste::Opcoes o;
    o.funcionarios = funcionarios();
    o.periodo = kPeriodo;
    ASSERT_TRUE(EmpresaTeste::preenche(*conn, o, e, erro)) << erro.toStdString();
    ASSERT_TRUE(PlanosTeste::preenche(*conn, e, erro)) << erro.toStdString();
    exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});
    uteis = int(PlanosTeste::diasUteis(*conn, e).size());
    pedido.numPeriodo = kPeriodo;
    pedido.funcInf = 0;
    pedido.funcSup = 9999;
    pedido.VBaseID = PlanosTeste::kIdVBR;
    pedido.HE1 = pedido.HE2 = pedido.HE3 = e.idCodigo[EmpresaTeste::CodHorasExtra];
  }

  // The company's size.
  virtual int funcionarios() const { return 40; }
  void exec(const QString &sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(sql, p)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  int conta(const QString &sql, const QVariantList &p = {}) {
    const QVariant v = conn->scalar(sql, p);
    EXPECT_TRUE(v.isValid()) << conn->lastError().toStdString() << " in " << sql.toStdString();
    return v.toInt();
  }
  // Every slip's lines, by employee.
  QStringList todas() {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT IdPessoa, CodRem, IdCCusto, NDiasRecl, NHorasRecl, VUniRecl, "
                                              "VTotalRecl FROM Reclassificado ORDER BY IdPessoa, IdRecl")));
    QStringList r;
    while (q.next()) {
      QStringList l;
      for (int i = 0; i < 7; ++i)
        l << (i < 3 ? q.value(i).toString() : Money::fromVariant(q.value(i)).toString(4));
      r << l.join(QLatin1Char(' '));
    }
    return r;
  }
  // The production as its dialog runs it on `cn`, the engine's connection: the employees chosen and read (then
  // `escolhidos`, with their number, when there are any), each one produced in turn (`proximo` before, with how many so
  // far, him included) and what he ends with told through OnMessage as the dialog logs it: "Concluído com sucesso.",
  // "ATENÇÃO:" and why, or the refusal. False when the run was refused.
  static bool produz(clsFazReclass &f, DbConnection &cn, const clsFazReclass::Pedido &p,
                     const std::function<void(int)> &escolhidos = {}, const std::function<void(int)> &proximo = {}) {
    if (!f.Prepara(p))
      return false;
    const QList<int> ids = f.Funcionarios();
    if (escolhidos && !ids.isEmpty())
      escolhidos(int(ids.size()));
    int feitos = 0;
    for (const int id : ids) {
      if (proximo)
        proximo(++feitos);
      DbTransaction tx(cn);
      const bool ok = f.Processa(id, p.bNovo, p.VBaseID, p.FeriasID, p.HE1, p.HE2, p.HE3);
      QString m;
      if (!ok && f.Grave()) {
        tx.rollback();
        m = QStringLiteral("ATENÇÃO:") + f.Messagem();
      } else if (!tx.commit()) {
        m = QStringLiteral("ATENÇÃO:Falha ao gravar a produção. Nada foi gravado.\n") + cn.lastError();
      } else {
        m = ok ? QStringLiteral("Concluído com sucesso.") : f.Messagem();
      }
      if (f.OnMessage)
        f.OnMessage(m);
    }
    return true;
  }
  // Runs the production; the log lines in `log`.
  bool corre() {
    log.clear();
    clsFazReclass f(ctx);
    f.OnMessage = [this](const QString &m) { log << m; };
    const bool ok = produz(f, *conn, pedido);
    mensagem = f.Messagem();
    produzidos = f.Produzidos();
    selecionados = f.Selecionados();
    return ok;
  }
  // The lines of an employee's slip: code, centre, days, hours, unit, total.
  QStringList linhas(int idPessoa) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT L.CodRem, L.IdCCusto, L.NDiasRecl, L.NHorasRecl, L.VUniRecl, "
                                           "L.VTotalRecl FROM Reclassificado L JOIN RecibosReclass H ON "
                                           "H.IdReciboReclass = L.IdReciboReclass WHERE H.IdPessoa = ? AND "
                                           "H.NumPeriodo = ? ORDER BY L.IdRecl"),
                            {idPessoa, kPeriodo}));
    QStringList r;
    while (q.next())
      r << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(q.value(0).toString())
               .arg(q.value(1).toInt())
               .arg(Money::fromVariant(q.value(2)).toString(2), Money::fromVariant(q.value(3)).toString(2),
                    Money::fromVariant(q.value(4)).toString(4), Money::fromVariant(q.value(5)).toString(2));
    return r;
  }
  // What the log says of an employee: the lines after his "Processar:" line.
  QStringList logDe(int numero) {
    QStringList r;
    bool dele = false;
    for (const QString &l : std::as_const(log)) {
      if (l.startsWith(QStringLiteral("Processar:")))
        dele = l.startsWith(QStringLiteral("Processar:%1-").arg(numero));
      else if (dele)
        r << l;
    }
    return r;
  }
  Money base(int idPessoa) {
    return Money::fromVariant(
        conn->scalar(QStringLiteral("SELECT VencBasePessoa FROM Funcionario WHERE IdPessoa = ?"), {idPessoa}));
  }
  // An hour of the base salary over the period's useful hours (h a day).
  Money hora(int idPessoa, int h = 8) { return base(idPessoa).divide(Money::fromInt(int64_t(uteis) * h)).value(); }
  QString m2(Money m) { return m.toString(2); }

  PayrollContext ctx;
  EmpresaTeste::Empresa e;
  clsFazReclass::Pedido pedido;
  int uteis = 0;
  QStringList log;
  QString mensagem;
  int produzidos = 0, selecionados = 0;
};

// The log in short: an employee's "Processar:" line by his number, every other
// line up to its first line break.
inline QStringList resumo(const QStringList &log) {
  QStringList r;
  for (const QString &l : log)
    r << (l.startsWith(QStringLiteral("Processar:")) ? l.section(QLatin1Char('-'), 0, 0) : l.section('\n', 0, 0));
  return r;
}

} // namespace
