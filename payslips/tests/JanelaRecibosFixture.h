#pragma once
// A company of the pay run (EmpresaTeste) on a fresh company-year database,
// the session the pay-run windows open their own connection from, and slips
// written by hand (a header, the slip, its hours row, an input line, a
// computed line and a summary), for the tests that need slips in given
// states without running a generation.
#include "EmpresaTeste.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payslips/DireitoRecibos.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

class JanelaRecibosTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    PayrollSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    conexao = testdb::connectionString(engine(), dbName);
    EmpresaTeste::contexto(ctx, *conn, conexao);
    // The windows' runs take the configuration of the session's year.
    sessao.Configuracao = &ctx.Configuracao;
    sessao.LigacaoAno = conexao;
    sessao.CodUtilizador = QStringLiteral("ANA");
    sessao.DataTrabalho = QDate(2026, 3, 20);
    Sessao::definir(&sessao);
    direitoRecibos(true);
    empresa();
  }
  void TearDown() override {
    RegistoJanelas::defineVerificador({});
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }

  // The user holds the right to manage slips (69), or no right at all.
  void direitoRecibos(bool pode) {
    RegistoJanelas::defineVerificador([pode] {
      Direitos::Factos f;
      f.direitos = [pode](int n) { return pode && n == DireitoRecibos::Numero; };
      f.ligado = true;
      return f;
    });
  }

  // Forty employees, whose absences, holidays and movements fall in March
  // (period 3): every kind of employee the pay run meets.
  void empresa() {
    // Standard rows the catalogue seeds for other modules' tables make way for the company's own.
    for (const char *t : {"CalendarioEmpresa", "CodRemuneracoes", "ConfigBase", "Contrato", "Periodo", "SegSocial",
                          "Status", "TipoFalta"})
      if (conn->tableExists(QLatin1String(t))) {
        ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))))
            << conn->lastError().toStdString();
      }
    EmpresaTeste::Opcoes o;
    o.funcionarios = 40;
    o.periodo = 3;
    QString erro;
    ASSERT_TRUE(EmpresaTeste::preenche(*conn, o, e, erro)) << erro.toStdString();
  }

  void exec(const QString &sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(sql, p)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  int conta(const QString &sql, const QVariantList &p = {}) {
    const QVariant v = conn->scalar(sql, p);
    EXPECT_TRUE(v.isValid()) << conn->lastError().toStdString() << " in " << sql.toStdString();
    return v.toInt();
  }
  // The rows a slip number has in each slip table: header, slip, hours, input
  // lines, computed lines, summary.
  QString rastoDe(int numero) {
    const QVariant id = conn->scalar(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {numero});
    const int idRecibo = id.isValid() ? id.toInt() : ids.value(numero, -1);
    QStringList r;
    r << QString::number(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE NumRecibo = ?"), {numero}));
    for (const char *t : {"Recibos", "HorasRecibo", "RemReciboRecl", "LinhasRecibos", "ResumoRecibo"})
      r << QString::number(
          conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdRecibo = ?").arg(QLatin1String(t)), {idRecibo}));
    return r.join(QLatin1Char(' '));
  }

  struct Recibo {
    int numero = 0;
    int periodo = 3;
    int estado = 0;
    int idPessoa = 0; // 0: the company's first employee
    bool horas = true;
    bool linhas = true;
  };
  // Writes a slip as generation (and, for a processed or closed one,
  // processing) leaves it; its IdRecibo.
  int criaRecibo(const Recibo &r) {
    const int idPessoa =
        r.idPessoa ? r.idPessoa : conn->scalar(QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario")).toInt();
    const QString codPessoa =
        conn->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {idPessoa}).toString();
    exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPessoa, NumPeriodo, EstadoRecibo) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {r.numero, idPessoa, codPessoa, r.periodo, r.estado});
    const QVariant id = conn->insertReturningId(
        QStringLiteral("INSERT INTO Recibos (NumRecibo, IdPessoa, CodPessoa, NumPeriodo, EstadoRecibo, VencBase, "
                       "Registo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {r.numero, idPessoa, codPessoa, r.periodo, r.estado, Money::fromInt(1000).toVariant(),
         QStringLiteral("2026-03-31")},
        QStringLiteral("IdRecibo"));
    EXPECT_TRUE(id.isValid()) << conn->lastError().toStdString();
    const int idRecibo = id.toInt();
    ids.insert(r.numero, idRecibo);
    if (r.horas)
      exec(QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, IdPessoa, NumRecibo, DiasPeriodo, HorasPeriodo) VALUES "
                          "(?, ?, ?, ?, ?)"),
           {idRecibo, idPessoa, r.numero, Money::fromInt(99).toVariant(), Money::fromInt(999).toVariant()});
    if (r.linhas) {
      exec(QStringLiteral(
               "INSERT INTO RemReciboRecl (IdRecibo, NumRecibo, IdPessoa, ValorEfectivo) VALUES (?, ?, ?, ?)"),
           {idRecibo, r.numero, idPessoa, Money::fromInt(1000).toVariant()});
      exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, ValorRem) VALUES (?, ?)"),
           {idRecibo, Money::fromInt(1000).toVariant()});
      exec(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, TAbonos) VALUES (?, ?)"),
           {idRecibo, Money::fromInt(1000).toVariant()});
    }
    return idRecibo;
  }

  // Runs `passo` once the modal window that is about to open is showing (the
  // test's thread is inside its exec() then).
  static void quandoAbrir(std::function<void(QWidget *)> passo) {
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, passo] {
      QWidget *m = QApplication::activeModalWidget();
      if (!m || !m->isVisible())
        return;
      t->stop();
      t->deleteLater();
      passo(m);
    });
    t->start();
  }

  QString conexao;
  PayrollContext ctx;
  Sessao sessao;
  EmpresaTeste::Empresa e;
  QHash<int, int> ids; // IdRecibo by slip number
};
