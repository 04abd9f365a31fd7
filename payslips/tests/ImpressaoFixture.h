/*
 * Builds the database state that the print tests start from, and supplies the expected figures and
 * the PDF text to compare. SetUp seeds the models, loads month 3, generates its slips, processes
 * them and fills the context handed to a print job. esperados() then reads the results back with
 * its own SQL, so the expected values do not come from the printing code. paginas() turns a
 * printed PDF into text, and euros() writes an amount in the form searched for there.
 */
#pragma once
// A processed month to print and mail: the pay-run company of forty employees
// (EmpresaTeste), its March slips generated and processed, the company's three
// print models beside the two every year starts with, and what a slip should show.
#include "JanelaRecibosFixture.h"
#include "ModelosExemplo.h"
#include "UtilizadorTeste.h"
#include "mail/MailSchema.h"
#include "payroll/clsPeriodo.h"
#include "payslips/DireitoRecibos.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/clsImpRec.h"
#include "payslips/clsProcessaRecibo.h"
#include "platform/report/ReportFormat.h"
#include "tables/ClassificacoesSchema.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

class ImpressaoTest : public JanelaRecibosTest {
protected:
  void SetUp() override {
    ModelosRecibo::registerSchema();
    MailSchema::registerSchema();
    ClassificacoesSchema::registerSchema();
    JanelaRecibosTest::SetUp();
    // A fatal assertion or skip in the base SetUp only leaves that function, so it is checked
    // again here before conn is dereferenced.
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    ASSERT_TRUE(semeiaModelosExemplo(*conn)) << conn->lastError().toStdString();
    clsPeriodo periodo{Relogio::sistema()};
    periodo.setAdoCn(conn.get());
    ASSERT_TRUE(periodo.LoadPeriodo(3));
    // Generation takes the period's end date, so the period must be loaded first; processing then
    // works on the slips generated here.
    clsDadosGerarRecibos gerar;
    gerar.LimpaDadosGerar(periodo.DataFinal());
    const ResultadoExecucao r = ExecucaoRecibos(ctx).gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    clsProcessaRecibo proc(ctx);
    ASSERT_TRUE(proc.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << proc.MsgErro().toStdString();
    contexto.Empresa = QStringLiteral("Oficinas Reunidas do Norte, Lda");
    contexto.NContribuinte = QStringLiteral("501234567");
    contexto.ModeloRecibo = QStringLiteral("RECIBO");
    // The clerk at work holds the pay slips' right.
    contexto.Utilizador.direitos = [](int n) { return n == DireitoRecibos::Numero; };
  }

  // valor keeps the stored sign. The type codes let a test work out the printed one: 12.00 with
  // tipoRem 1 and tipoDesconto 0 is expected as -12.00.
  struct Linha {
    QString descricao;
    Money valor;
    int tipoRem = 0, tipoDesconto = 0;
  };
  struct Esperado {
    int id = 0, numero = 0;
    QString nome;
    QList<Linha> linhas;
    Money irs, ss, liquidoFixo, liquido, abonos;
  };
  // Every processed slip of March, by slip number.
  QList<Esperado> esperados() {
    QList<Esperado> r;
    QSqlQuery q;
    // The inner joins drop a slip that lacks an employee or summary row. A failed query is
    // recorded as a test failure and gives an empty list.
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT R.IdRecibo, R.NumRecibo, F.NomePessoa, S.TotalIRS, "
                                              "S.TotalSSPessoa, S.TAbonos, S.TDescontos, S.TotalNaoOficial, "
                                              "S.TotalIVA FROM Recibos R JOIN Funcionario F ON F.IdPessoa = "
                                              "R.IdPessoa JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo WHERE "
                                              "R.NumPeriodo = 3 ORDER BY R.NumRecibo")));
    while (q.next()) {
      Esperado e;
      e.id = q.value(0).toInt();
      e.numero = q.value(1).toInt();
      e.nome = q.value(2).toString().trimmed();
      e.irs = Money::fromVariant(q.value(3));
      e.ss = Money::fromVariant(q.value(4));
      e.abonos = Money::fromVariant(q.value(5));
      const Money desc = Money::fromVariant(q.value(6)), naoOf = Money::fromVariant(q.value(7));
      // Only liquido includes VAT: allowances 1000.40, deductions 250.55 and non-official 30.10
      // give liquidoFixo 719.75, and VAT of 12.34 makes liquido 732.09.
      e.liquidoFixo = e.abonos - (desc + naoOf);
      e.liquido = e.liquidoFixo + Money::fromVariant(q.value(8));
      // The lines need a query object of their own, because q is still stepping through the slips.
      QSqlQuery l;
      EXPECT_TRUE(conn->query(l,
                              QStringLiteral("SELECT DescRemLinha, ValorRem, TipoRemLinha, TipoDescontoLinha FROM "
                                             "LinhasRecibos WHERE IdRecibo = ? ORDER BY IdLinhaRecibo"),
                              {e.id}));
      while (l.next())
        e.linhas << Linha{l.value(0).toString().trimmed(), Money::fromVariant(l.value(1)), l.value(2).toInt(),
                          l.value(3).toInt()};
      r << e;
    }
    return r;
  }
  static QString euros(Money m) { return ReportFormat::format(m.toVariant(), QStringLiteral("#,##0.00")); }

  // The text of each page of a PDF.
  static QStringList paginas(const QString &pdf) {
    // The final "-" sends the text to standard output, so no second file is written.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    // Ligatures ("ﬁ") read back as their letters.
    QStringList t =
        QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed.
    if (!t.isEmpty() && t.last().isEmpty())
      t.removeLast();
    return t;
  }

  ContextoRecibos contexto;
  // Removed with the fixture object, so PDFs written here last for one test only.
  QTemporaryDir pasta;
};
