// The processing map on both engines: its totals are the sums of the
// summaries of the slips it lists, on a processed run of 200 employees; open
// slips stay out; employee numbers compare as numbers; the employer's rate of
// a line depends on its subjection code; the report prints the totals.
#include "payslips/MapaProcessamento.h"
#include "EmpresaTeste.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/clsDadosGerarRecibos.h"
#include "payslips/clsProcessaRecibo.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportTextExporter.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace MapaProcessamento;

class MapaProcessamentoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    PayrollSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro)) << erro.toStdString();
    EmpresaTeste::contexto(ctx, *conn, testdb::connectionString(engine(), dbName));
    EmpresaTeste::Opcoes o;
    o.funcionarios = 200;
    o.periodo = 3;
    ASSERT_TRUE(EmpresaTeste::preenche(*conn, o, e, erro)) << erro.toStdString();
    clsPeriodo periodo;
    periodo.setAdoCn(conn.get());
    periodo.LoadPeriodo(e.periodo);
    clsDadosGerarRecibos gerar;
    gerar.LimpaDadosGerar(e.fim);
    clsProcessaRecibo processa(ctx);
    ExecucaoRecibos execucao(ctx);
    const ResultadoExecucao r = execucao.gerar(supervisor(), periodo, gerar, false);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(r.recibos, e.comRecibo);
    int processados = 0;
    ASSERT_TRUE(processa.ProcessaPeriodo(supervisor(), short(e.periodo), &processados))
        << processa.MsgErro().toStdString();
    ASSERT_EQ(processados, e.comRecibo);
    limites.periodo = e.periodo;
    limites.periodoDesc = QStringLiteral("Março");
    limites.dataDe = QDate(2026, 1, 1);
    limites.dataAte = QDate(2026, 12, 31);
    limites.reciboAte = 999999;
  }
  static Direitos::Factos supervisor() {
    Direitos::Factos f;
    f.supervisor = true;
    return f;
  }
  Mapa le(const Limites &l) {
    Mapa m;
    QString erro;
    EXPECT_TRUE(Le(*conn, supervisor(), l, m, erro)) << erro.toStdString();
    return m;
  }

  PayrollContext ctx;
  EmpresaTeste::Empresa e;
  Limites limites;
};

TEST_P(MapaProcessamentoTest, TheTotalsOfARunOf200AreTheSumsOfTheSlipsSummaries) {
  const Mapa m = le(limites);
  ASSERT_EQ(m.linhas.size(), e.comRecibo);
  // The slips' own summaries, each read and summed here.
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT S.TAbonos, S.TDescontos, S.TotalNaoOficial, S.TotalIVA, "
                                         "S.TotalIRS, S.TotalSSPessoa, S.TotalSSEmpresa, S.TSujSS, S.TSujIRS, "
                                         "S.TotalEspIRS, S.TotIRSSobreTaxa FROM ResumoRecibo S "
                                         "INNER JOIN Recibos R ON R.IdRecibo = S.IdRecibo "
                                         "WHERE R.NumPeriodo = ? AND R.EstadoRecibo > 0"),
                          {e.periodo}));
  Money s[11];
  int n = 0;
  while (q.next()) {
    for (int i = 0; i < 11; ++i)
      s[i] += Money::fromVariant(q.value(i));
    ++n;
  }
  ASSERT_EQ(n, e.comRecibo);
  const Totais &t = m.totais;
  EXPECT_EQ(t.total, s[0] - s[1] - s[2] + s[3]);
  EXPECT_EQ(t.abonos, s[0] - s[1] + s[4] + s[5]);
  EXPECT_EQ(t.descontos, s[5] + s[4]);
  EXPECT_EQ(t.naoOficial, s[2]);
  EXPECT_EQ(t.iva, s[3]);
  EXPECT_EQ(t.irs, s[4]);
  EXPECT_EQ(t.ssPessoa, s[5]);
  EXPECT_EQ(t.ssEmpresa, s[6]);
  EXPECT_EQ(t.sujSS, s[7]);
  EXPECT_EQ(t.sujIRS, s[8]);
  EXPECT_EQ(t.irsEspecial, s[9]);
  EXPECT_EQ(t.irsSobretaxa, s[10]);
  EXPECT_EQ(t.irsNormal + t.irsEspecial + t.irsSobretaxa, t.irs);
  EXPECT_FALSE(t.total.isZero());
  // Each row: pay less official and other deductions plus VAT is the amount to receive.
  Money linhas;
  for (const QVariantMap &r : m.linhas) {
    const auto v = [&r](const char *c) { return Money::fromVariant(r.value(QString::fromLatin1(c))); };
    EXPECT_EQ(v("TotalAbonos") - v("TotalDescontos") - v("TotalNaoOficial") + v("TotalIVA"), v("TOTTOTAL"));
    linhas += v("TOTTOTAL");
  }
  EXPECT_EQ(linhas, t.total);

  // The Segurança Social summary sums the remuneration lines of the same slips.
  Money quot, contr;
  for (const LinhaSS &g : m.resumoSS) {
    quot += g.quotizacao;
    contr += g.contribuicao;
  }
  QSqlQuery l;
  ASSERT_TRUE(conn->query(l,
                          QStringLiteral("SELECT LR.ValSSPessoa, LR.ValSSEmpresa "
                                         "FROM LinhasRecibos LR INNER JOIN Recibos R ON R.IdRecibo = LR.IdRecibo "
                                         "WHERE R.NumPeriodo = ? AND R.EstadoRecibo > 0 AND LR.TipoRemLinha = 0"),
                          {e.periodo}));
  Money q2, c2;
  while (l.next()) {
    q2 += Money::fromVariant(l.value(0));
    c2 += Money::fromVariant(l.value(1));
  }
  EXPECT_EQ(quot, q2);
  EXPECT_EQ(contr, c2);
  EXPECT_FALSE(m.resumoSS.isEmpty());

  // The report prints the totals.
  const ReportDocument doc =
      Cria(limites, m, QStringLiteral("Padaria Central, Lda."), QStringLiteral("Quorvent"), 2026)->run();
  const QString texto = QString::fromUtf8(ReportTextExporter::toBytes(doc));
  EXPECT_TRUE(texto.contains(ReportFormat::format(t.total.toVariant(), QStringLiteral("#,##0.00"))))
      << t.total.toString(2).toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Processamento de Recibos do Período MARÇO de 2026")));
}

TEST_P(MapaProcessamentoTest, OpenSlipsStayOutAndEmployeeNumbersCompareAsNumbers) {
  const int todos = le(limites).linhas.size();
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos WHERE NumPeriodo = ?"), {e.periodo}));
  ASSERT_TRUE(q.next());
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0 WHERE NumRecibo = ?"), {q.value(0)}));
  EXPECT_EQ(le(limites).linhas.size(), todos - 1);

  Limites ate9 = limites;
  ate9.funcionarioDe = QStringLiteral("1");
  ate9.funcionarioAte = QStringLiteral("9");
  for (const QVariantMap &r : le(ate9).linhas) {
    const int n = r.value(QStringLiteral("NumPessoa")).toString().toInt();
    EXPECT_TRUE(n >= 1 && n <= 9) << n;
  }
  EXPECT_GT(le(ate9).linhas.size(), 0);

  QString erro;
  Mapa m;
  EXPECT_FALSE(Le(*conn, Direitos::Factos{}, limites, m, erro));
  EXPECT_EQ(erro, "Não tem permissão para utilizar esta opção.");
}

TEST(MapaProcessamentoTaxas, TheEmployersRateOfALineFollowsItsSubjectionCode) {
  const Money t = *Money::parse(QStringLiteral("23.75"));
  EXPECT_EQ(TaxaEmpresaEfectiva(1, t), t);
  EXPECT_EQ(TaxaEmpresaEfectiva(2, t), *Money::parse(QStringLiteral("11.9")));
  EXPECT_EQ(TaxaEmpresaEfectiva(3, t), Money());
  EXPECT_EQ(TaxaEmpresaEfectiva(0, t), Money());
}

QV_INSTANTIATE_DB_TEST(MapaProcessamentoTest);

} // namespace
