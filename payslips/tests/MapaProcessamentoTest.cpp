// The processing map on both engines: its totals are the sums of the
// summaries of the slips it lists, on a processed run of 200 employees; open
// slips stay out; employee numbers compare as numbers; the employer's rate of
// a line depends on its subjection code; the report prints the totals.
#include "payslips/MapaProcessamento.h"
#include "EmpresaTeste.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/ListagensSalarios.h"
#include "payslips/clsDadosGerarRecibos.h"
#include "payslips/clsProcessaRecibo.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportTextExporter.h"
#include "platform/testsupport/TestDb.h"

#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace MapaProcessamento;

// The drawings of a page's section whose control's name starts so.
QList<ReportPrimitive> desenhos(const ReportPage &p, const QString &seccao, const QString &controlo,
                                ReportPrimitive::Kind tipo) {
  // The control is matched by the start of its name: "Faixa" also finds "FaixaTitulos", and an
  // empty name takes all the controls of the section. Section and kind must match exactly.
  QList<ReportPrimitive> r;
  for (const ReportPrimitive &x : p.primitives)
    if (x.section == seccao && x.control.startsWith(controlo) && x.kind == tipo)
      r << x;
  return r;
}
// Counts the texts equal to the one given in one section. Each comparison is a bool that adds 0 or
// 1.
int textosNaSeccao(const ReportPage &p, const QString &seccao, const QString &texto) {
  int n = 0;
  for (const ReportPrimitive &x : p.primitives)
    n += x.kind == ReportPrimitive::Kind::Text && x.section == seccao && x.text == texto;
  return n;
}

// Puts a whole processed run behind each database test: company, employees, slips and their
// summaries. gtest builds a new fixture object for every test and runs SetUp on it, so a test may
// change its limits without passing them on to the next.
class MapaProcessamentoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function alone, so it must be
    // checked here before conn is used.
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    PayrollSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // From here each step relies on the one before: the context wraps the open connection, the
    // company is filled into the new tables, and the slips are then generated for its employees.
    EmpresaTeste::contexto(ctx, *conn, testdb::connectionString(engine(), dbName));
    EmpresaTeste::Opcoes o;
    o.funcionarios = 200;
    o.periodo = 3;
    // Fills e as well: its period, end date and number of employees who get a slip. The tests
    // compare with e.comRecibo and not with the 200 asked for.
    ASSERT_TRUE(EmpresaTeste::preenche(*conn, o, e, erro)) << erro.toStdString();
    clsPeriodo periodo{Relogio::sistema()};
    periodo.setAdoCn(conn.get());
    periodo.LoadPeriodo(e.periodo);
    clsDadosGerarRecibos gerar;
    gerar.LimpaDadosGerar(e.fim);
    clsProcessaRecibo processa(ctx);
    ExecucaoRecibos execucao(ctx);
    // Generating creates the slips and ProcessaPeriodo then works them out. Both counts must equal
    // e.comRecibo, because the map leaves out slips that are still open, and a short run would
    // make the later counts wrong.
    const ResultadoExecucao r = execucao.gerar(supervisor(), periodo, gerar, false);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(r.recibos, e.comRecibo);
    int processados = 0;
    ASSERT_TRUE(processa.ProcessaPeriodo(supervisor(), short(e.periodo), &processados))
        << processa.MsgErro().toStdString();
    ASSERT_EQ(processados, e.comRecibo);
    // Wide enough for the whole run: the full year and a high last slip number, with the employee
    // range left at its default. Tests that need fewer slips narrow a copy.
    limites.periodo = e.periodo;
    limites.periodoDesc = QStringLiteral("Março");
    limites.dataDe = QDate(2026, 1, 1);
    limites.dataAte = QDate(2026, 12, 31);
    limites.reciboAte = 999999;
  }
  // The supervisor flag alone is enough to read the map. A default Factos, with neither the flag
  // nor a right, is refused, as the tests check.
  static Direitos::Factos supervisor() {
    Direitos::Factos f;
    f.supervisor = true;
    return f;
  }
  // Uses EXPECT because gtest's fatal assertions return without a value and so need a void
  // function. After a failed read the test goes on with whatever m holds.
  Mapa le(const Limites &l) {
    Mapa m;
    QString erro;
    EXPECT_TRUE(Le(*conn, supervisor(), l, m, erro)) << erro.toStdString();
    return m;
  }

  PayrollContext ctx;
  EmpresaTeste::Empresa e;
  // Taken by the tests as the limits of the full run. Copies are changed where the full range is
  // still needed afterwards.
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
  // Indexed by the order of the columns in the SELECT: 0 earnings, 1 deductions, 2
  // TotalNaoOficial, 3 VAT, 4 IRS, 5 and 6 Segurança Social of employee and employer, 7 and 8 the
  // amounts subject to it and to IRS, 9 TotalEspIRS, 10 TotIRSSobreTaxa. Moving a column means
  // changing the expectations below.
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
  // IRS and Segurança Social are already inside TDescontos, so they are added back here and shown
  // as the deductions on the next line. With earnings of 1000, deductions of 350.5, IRS of 200.25
  // and Segurança Social of 110, this gives 959.75 and 310.25, and their difference is still
  // 649.5.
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
  // Keeps the equalities above from being met by a run of zeros.
  EXPECT_FALSE(t.total.isZero());
  // Each row: pay less official and other deductions plus VAT is the amount to receive.
  Money linhas;
  for (const QVariantMap &r : m.linhas) {
    const auto v = [&r](const char *c) { return Money::fromVariant(r.value(QString::fromLatin1(c))); };
    EXPECT_EQ(v("TotalAbonos") - v("TotalDescontos") - v("TotalNaoOficial") + v("TotalIVA"), v("TOTTOTAL"));
    linhas += v("TOTTOTAL");
  }
  // The rows and the totals are separate parts of the map, so this ties what is listed to what is
  // printed at its foot.
  EXPECT_EQ(linhas, t.total);

  // The Segurança Social summary sums the remuneration lines of the same slips.
  Money quot, contr;
  // The summary is grouped, so adding its groups up again must give the ungrouped lines read
  // below: no line dropped and none counted in two groups.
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

  // A slip's lines of subjection code 2 pay half the employer's rate, to one
  // decimal; code 3 none: each gives its own summary row.
  QSqlQuery rg;
  // Two slips at the full 23.75 are needed, one for each code tried. Each next() is asserted,
  // since value() needs a record to read from.
  ASSERT_TRUE(conn->query(rg,
                          QStringLiteral("SELECT R.IdRecibo FROM Recibos R WHERE R.NumPeriodo = ? AND "
                                         "R.TaxaSSEmpresa = 23.75 ORDER BY R.NumRecibo"),
                          {e.periodo}));
  ASSERT_TRUE(rg.next());
  const QVariant primeiro = rg.value(0);
  ASSERT_TRUE(rg.next());
  const QVariant segundo = rg.value(0);
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE LinhasRecibos SET SujSS = 2 WHERE IdRecibo = ? AND TipoRemLinha = 0"),
                         {primeiro}));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE LinhasRecibos SET SujSS = 3 WHERE IdRecibo = ? AND TipoRemLinha = 0"),
                         {segundo}));
  QStringList taxas;
  // The map is read again after the updates. Half of 23.75 is 11.875, which is 11.9 to one
  // decimal, and the slips left alone still give a row at 23.75.
  for (const LinhaSS &g : le(limites).resumoSS)
    taxas << g.taxaEmpresa.toString(2);
  EXPECT_TRUE(taxas.contains(QStringLiteral("11.90"))) << taxas.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(taxas.contains(QStringLiteral("11.88"))) << "half of 23.75 to one decimal, not two";
  EXPECT_TRUE(taxas.contains(QStringLiteral("0.00"))) << taxas.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(taxas.contains(QStringLiteral("23.75"))) << taxas.join(QLatin1Char(' ')).toStdString();

  // The report prints the totals.
  const ReportDocument doc =
      Cria(limites, m, QStringLiteral("Padaria Central, Lda."), QStringLiteral("Quorvent"), 2026)->run();
  // Cria works from the m read before the two updates and takes no connection, so the totals in t
  // are still the ones this document prints.
  const QString texto = QString::fromUtf8(ReportTextExporter::toBytes(doc));
  // The expected text comes from the report's own formatter, so the test depends on the run's
  // total without fixing its figure.
  EXPECT_TRUE(texto.contains(ReportFormat::format(t.total.toVariant(), QStringLiteral("#,##0.00"))))
      << t.total.toString(2).toStdString();
  // The period's description was given as "Março"; the title prints it in capitals.
  EXPECT_TRUE(texto.contains(QStringLiteral("Processamento de Recibos do Período MARÇO de 2026")));
}

TEST_P(MapaProcessamentoTest, OpenSlipsStayOutAndEmployeeNumbersCompareAsNumbers) {
  const int todos = le(limites).linhas.size();
  QSqlQuery q;
  // Opens a single slip, the one with the lowest number, so the map must shrink by exactly one
  // row.
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos WHERE NumPeriodo = ?"), {e.periodo}));
  ASSERT_TRUE(q.next());
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0 WHERE NumRecibo = ?"), {q.value(0)}));
  EXPECT_EQ(le(limites).linhas.size(), todos - 1);

  // Compared as texts, "10" would also lie between "1" and "9". Compared as numbers, the range
  // ends at 9.
  Limites ate9 = limites;
  ate9.funcionarioDe = QStringLiteral("1");
  ate9.funcionarioAte = QStringLiteral("9");
  for (const QVariantMap &r : le(ate9).linhas) {
    const int n = r.value(QStringLiteral("NumPessoa")).toString().toInt();
    EXPECT_TRUE(n >= 1 && n <= 9) << n;
  }
  // Without a row the loop above would have checked nothing.
  EXPECT_GT(le(ate9).linhas.size(), 0);
  // Both ends included: an upper limit left empty takes no employee, as no number is at most an empty text.
  Limites vazio = limites;
  vazio.funcionarioDe = QString();
  // A single space is taken like an empty limit.
  vazio.funcionarioAte = QStringLiteral(" ");
  EXPECT_TRUE(le(vazio).linhas.isEmpty());

  QString erro;
  Mapa m;
  // No supervisor flag and no right: the read returns false and gives its reason in erro.
  EXPECT_FALSE(Le(*conn, Direitos::Factos{}, limites, m, erro));
  EXPECT_EQ(erro, "Não tem permissão para utilizar esta opção.");
}

TEST_P(MapaProcessamentoTest, TheListingsForTheBankTheIrsAndTheAccountantSumWhatTheSlipsHold) {
  using ListagensSalarios::Tipo;
  // A line's absence discount comes off its value.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE LinhasRecibos SET DescFaltasRem = 12.5 WHERE IdLinhaRecibo = (SELECT "
                                        "MIN(IdLinhaRecibo) FROM LinhasRecibos WHERE TipoRemLinha = 0)")));
  // Read after the discount was set, so the map and the listings below see the same data.
  const Mapa m = le(limites);
  limites.ordem = Limites::Nome;
  // Reads one listing for the limits it is given and not for the fixture's own, so the same lambda
  // serves the narrowed and reordered copies further down.
  auto linhas = [&](Tipo t, const Limites &lim) {
    QList<QVariantMap> l;
    QString erro;
    EXPECT_TRUE(ListagensSalarios::Linhas(*conn, t, lim, l, erro)) << erro.toStdString();
    return l;
  };
  auto soma = [](const QList<QVariantMap> &l, const char *c) {
    Money s;
    for (const QVariantMap &r : l)
      s += Money::fromVariant(r.value(QString::fromLatin1(c)));
    return s;
  };
  const QList<QVariantMap> banco = linhas(Tipo::Banco, limites), irs = linhas(Tipo::IRS, limites),
                           conta = linhas(Tipo::Contabilidade, limites);
  ASSERT_EQ(banco.size(), e.comRecibo);
  ASSERT_EQ(irs.size(), e.comRecibo);
  // The bank is paid pay less deductions, VAT and meal cards aside; the IRS what was withheld.
  EXPECT_EQ(soma(banco, "DEPOSITAR"), m.totais.total - m.totais.iva);
  EXPECT_EQ(soma(irs, "TotalIRS"), m.totais.irs);
  // The accountant's lines: each line's value less its absence discount, net and cost.
  QSqlQuery q;
  // Has no condition on the slip's state and needs none, as SetUp processed every slip. The
  // discount set above is one of the lines read here.
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT LR.ValorRem, LR.DescFaltasRem, LR.ValSSEmpresa FROM "
                                         "LinhasRecibos LR INNER JOIN Recibos R ON R.IdRecibo = LR.IdRecibo "
                                         "WHERE R.NumPeriodo = ? AND LR.TipoRemLinha = 0"),
                          {e.periodo}));
  Money valor, custo;
  int n = 0;
  while (q.next()) {
    // The discount comes off before the employer's part is added. A line of 100 with a discount of
    // 12.5 and an employer's part of 20 is worth 87.5 and costs 107.5.
    const Money v = Money::fromVariant(q.value(0)) - Money::fromVariant(q.value(1));
    valor += v;
    custo += v + Money::fromVariant(q.value(2));
    ++n;
  }
  // One row per remuneration line, unlike the bank and IRS listings, which have one per slip.
  EXPECT_EQ(conta.size(), n);
  EXPECT_EQ(soma(conta, "ValorRem"), valor);
  EXPECT_EQ(soma(conta, "CustoRem"), custo);
  // The net is what is left of the discounted value once the employee's IRS and Segurança Social
  // are taken off.
  EXPECT_EQ(soma(conta, "ValorLiq"), valor - soma(conta, "ValIRS") - soma(conta, "ValSSPessoa"));
  // Ordered by name, then by pay code.
  for (int i = 1; i < conta.size(); ++i)
    EXPECT_LE(conta.at(i - 1)
                  .value(QStringLiteral("NomePessoa"))
                  .toString()
                  .compare(conta.at(i).value(QStringLiteral("NomePessoa")).toString(), Qt::CaseInsensitive),
              0);

  // Each prints with its totals (one employee's, which the plain-text page has room for), its headings in a
  // shaded band across the page header; the accountant's grand totals stand between two rules.
  Limites um = limites;
  um.funcionarioDe = um.funcionarioAte = QStringLiteral("1");
  for (Tipo t : {Tipo::Banco, Tipo::IRS, Tipo::Contabilidade}) {
    SCOPED_TRACE(int(t));
    const QList<QVariantMap> l = linhas(t, um);
    ASSERT_FALSE(l.isEmpty());
    const auto r = ListagensSalarios::Cria(t, um, l, QStringLiteral("Padaria"), QStringLiteral("Quorvent"), 2026);
    const ReportDocument doc = r->run();
    const QString texto = QString::fromUtf8(ReportTextExporter::toBytes(doc));
    // The column whose sum each listing is checked for. The sum is made from the rows here, so it
    // tests the report's own adding up.
    const char *coluna = t == Tipo::Banco ? "DEPOSITAR" : t == Tipo::IRS ? "TotalIRS" : "CustoRem";
    EXPECT_TRUE(texto.contains(ReportFormat::format(soma(l, coluna).toVariant(), QStringLiteral("#,##0.00"))));
    ASSERT_FALSE(doc.pages.isEmpty());
    const ReportPage &p = doc.pages.first();
    const QList<ReportPrimitive> faixa =
        desenhos(p, QStringLiteral("PageHeader"), QStringLiteral("FaixaTitulos"), ReportPrimitive::Kind::Rect);
    ASSERT_EQ(faixa.size(), 1);
    EXPECT_TRUE(faixa.first().fill.isValid());
    // The accountant's listing begins with the employee and the other two with the slip number, so
    // the heading looked for depends on the type.
    const QString primeiro = t == Tipo::Contabilidade ? QStringLiteral("Funcionário") : QStringLiteral("NºRec.");
    bool dentro = false;
    for (const ReportPrimitive &x : p.primitives)
      if (x.kind == ReportPrimitive::Kind::Text && x.section == QStringLiteral("PageHeader") && x.text == primeiro)
        dentro = faixa.first().rect.contains(x.rect.center());
    EXPECT_TRUE(dentro) << "the headings stand in the band";
    // The footer's name is taken from the definition, and the last page is used because the report
    // footer closes the document. Two rules are expected for the accountant, one for the IRS and
    // none for the bank.
    const int regras = int(desenhos(doc.pages.last(), r->definition().reportFooter.name, QStringLiteral("Linha"),
                                    ReportPrimitive::Kind::Line)
                               .size());
    EXPECT_EQ(regras, t == Tipo::Contabilidade ? 2 : t == Tipo::IRS ? 1 : 0);
  }

  // Ordered by "Código", the employee numbers sort as the texts they are ("10" before "2").
  Limites porCodigo = limites;
  porCodigo.ordem = Limites::Numero;
  for (Tipo t : {Tipo::Banco, Tipo::IRS, Tipo::Contabilidade}) {
    QStringList numeros;
    // Keeps a number only when it differs from the one before, because the accountant's listing
    // has several rows per employee. An employee whose rows were split would appear twice and no
    // longer match the sorted copy.
    for (const QVariantMap &r : linhas(t, porCodigo))
      if (numeros.isEmpty() || numeros.last() != r.value(QStringLiteral("NumPessoa")).toString().trimmed())
        numeros << r.value(QStringLiteral("NumPessoa")).toString().trimmed();
    // Both numbers must be there, since they are what tells text order from number order.
    ASSERT_TRUE(numeros.contains(QStringLiteral("10")) && numeros.contains(QStringLiteral("2"))) << int(t);
    QStringList comoTexto = numeros;
    std::sort(comoTexto.begin(), comoTexto.end());
    EXPECT_EQ(numeros, comoTexto) << int(t);
  }
}

TEST_P(MapaProcessamentoTest, TheStatementListsEachEmployeesSlipsOfTheRangeOfPeriods) {
  ListagensSalarios::LimitesExtracto l;
  l.periodoDe = 1;
  l.periodoAte = e.periodo;
  l.funcionarioDe = QStringLiteral("2");
  // As texts "2" comes after "10" and this range would be empty; as numbers it takes the employees
  // from 2 to 10.
  l.funcionarioAte = QStringLiteral("10");
  ASSERT_TRUE(l.Validos());
  QList<QVariantMap> linhas;
  QString erro;
  Direitos::Factos clerk;
  // Says yes to right 66 and to no other, so the read succeeding shows that this right opens the
  // statement without the supervisor flag.
  clerk.direitos = [](int n) { return n == 66; };
  ASSERT_TRUE(ListagensSalarios::LinhasExtracto(*conn, clerk, l, linhas, erro)) << erro.toStdString();
  ASSERT_FALSE(linhas.isEmpty());
  // An empty upper code takes no employee (and the empty range is a sound one for the check).
  ListagensSalarios::LimitesExtracto vazio = l;
  vazio.funcionarioDe = vazio.funcionarioAte = QString();
  ASSERT_TRUE(vazio.Validos());
  QList<QVariantMap> nenhuma;
  ASSERT_TRUE(ListagensSalarios::LinhasExtracto(*conn, clerk, vazio, nenhuma, erro)) << erro.toStdString();
  EXPECT_TRUE(nenhuma.isEmpty());
  // Codes may repeat, as an employee can have several slips, but may not go down. They are
  // compared as numbers, so 10 comes after 2 here, unlike in the listings ordered by code.
  qlonglong anterior = 0;
  for (const QVariantMap &r : linhas) {
    const qlonglong c = r.value(QStringLiteral("CodPessoa")).toString().toLongLong();
    EXPECT_TRUE(c >= 2 && c <= 10) << c;
    EXPECT_GE(c, anterior);
    anterior = c;
    EXPECT_EQ(Money::fromVariant(r.value(QStringLiteral("ARECEBER"))),
              Money::fromVariant(r.value(QStringLiteral("TAbonos"))) -
                  Money::fromVariant(r.value(QStringLiteral("TDescontos"))));
  }
  // One slip of figures worked by hand: earnings less the deductions other than SS and IRS, and the net;
  // another without totals (not processed) listed with its amounts blank.
  ASSERT_GE(linhas.size(), 2);
  // The two slip numbers are noted before their summaries change, so that the rows can be found
  // again in the second reading whatever their place in it.
  const int feito = linhas.at(0).value(QStringLiteral("NumRecibo")).toInt(),
            aberto = linhas.at(1).value(QStringLiteral("NumRecibo")).toInt();
  // Of the 350.5 deducted, 110 + 200.25 are Segurança Social and IRS, which leaves 40.25. ILIQUIDO
  // is therefore 1000 - 40.25 = 959.75 and ARECEBER 1000 - 350.5 = 649.5.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ResumoRecibo SET TAbonos = 1000, TDescontos = 350.5, TotalSSPessoa = "
                                        "110, TotalIRS = 200.25 WHERE IdRecibo IN (SELECT IdRecibo FROM Recibos WHERE "
                                        "NumRecibo = ?)"),
                         {feito}));
  // Removes the summary and leaves the slip, so the listing must keep a slip that has no matching
  // ResumoRecibo row.
  ASSERT_TRUE(
      conn->exec(QStringLiteral("DELETE FROM ResumoRecibo WHERE IdRecibo IN (SELECT IdRecibo FROM Recibos WHERE "
                                "NumRecibo = ?)"),
                 {aberto}));
  ASSERT_TRUE(ListagensSalarios::LinhasExtracto(*conn, clerk, l, linhas, erro)) << erro.toStdString();
  bool viuFeito = false, viuAberto = false;
  for (const QVariantMap &r : linhas) {
    const int n = r.value(QStringLiteral("NumRecibo")).toInt();
    if (n == feito) {
      viuFeito = true;
      EXPECT_EQ(Money::fromVariant(r.value(QStringLiteral("ILIQUIDO"))), *Money::parse(QStringLiteral("959.75")));
      EXPECT_EQ(Money::fromVariant(r.value(QStringLiteral("ARECEBER"))), *Money::parse(QStringLiteral("649.5")));
      EXPECT_EQ(Money::fromVariant(r.value(QStringLiteral("TotalSSPessoa"))), *Money::parse(QStringLiteral("110")));
      EXPECT_EQ(Money::fromVariant(r.value(QStringLiteral("TotalIRS"))), *Money::parse(QStringLiteral("200.25")));
    } else if (n == aberto) {
      viuAberto = true;
      // The amounts must be absent from the row altogether, not present as zero, which is how the
      // listing tells an unprocessed slip from one worth nothing.
      for (const char *c : {"ILIQUIDO", "TotalSSPessoa", "TotalIRS", "TAbonos", "TDescontos", "ARECEBER"})
        EXPECT_FALSE(r.contains(QString::fromLatin1(c))) << c;
    }
  }
  // The checks inside the loop run only for rows that are found, so both slips must have been met.
  EXPECT_TRUE(viuFeito && viuAberto);

  // Each employee's header: his code and name in a shaded band, then under the limits line the columns'
  // headings in a second shaded band between rules; his totals in a box of rules. The page header has no
  // headings, so every employee on a page has his own.
  {
    const auto r = ListagensSalarios::CriaExtracto(l, linhas, QStringLiteral("Padaria"), QStringLiteral("Quorvent"));
    const ReportDocument doc = r->run();
    ASSERT_FALSE(doc.pages.isEmpty());
    const ReportPage &p = doc.pages.first();
    const QString cab = QStringLiteral("CabecalhoGrupo"), rod = QStringLiteral("RodapeGrupo");
    // Counts the employees drawn on the page by their code, so the expectations below scale with
    // however many the page has room for.
    const int empregados = int(p.ofControl(QStringLiteral("CodPessoa")).size());
    ASSERT_GE(empregados, 2) << "two employees' statements on the first page";
    EXPECT_EQ(textosNaSeccao(p, QStringLiteral("PageHeader"), QStringLiteral("Período")), 0);
    const QStringList titulos{"Período", "Data",         "Recibo Nº",       "Valor Iliquido", "Seg. Social",
                              "IRS",     "Total Abonos", "Total Descontos", "Valor Liquido"};
    for (const QString &t : titulos)
      EXPECT_EQ(textosNaSeccao(p, cab, t), empregados) << t.toStdString();
    // The prefix finds both bands of a header, so two employees give four.
    const auto faixas = desenhos(p, cab, QStringLiteral("Faixa"), ReportPrimitive::Kind::Rect);
    ASSERT_EQ(faixas.size(), 2 * empregados);
    for (const ReportPrimitive &x : faixas)
      EXPECT_TRUE(x.fill.isValid()) << x.control.toStdString();
    // The headings' band is boxed and has a rule between each two columns, below the limits line.
    const auto titulosFaixa = desenhos(p, cab, QStringLiteral("FaixaTitulos"), ReportPrimitive::Kind::Rect);
    ASSERT_EQ(titulosFaixa.size(), empregados);
    EXPECT_TRUE(titulosFaixa.first().color.isValid());
    EXPECT_GT(titulosFaixa.first().rect.top(), p.ofControl(QStringLiteral("Limites")).first()->rect.top());
    // Nine headings have eight gaps between them, so two employees give sixteen dividers.
    EXPECT_EQ(desenhos(p, cab, QStringLiteral("Divisoria"), ReportPrimitive::Kind::Line).size(),
              (titulos.size() - 1) * empregados);
    const auto caixas = desenhos(p, rod, QStringLiteral("Caixa"), ReportPrimitive::Kind::Rect);
    ASSERT_FALSE(caixas.isEmpty());
    EXPECT_TRUE(caixas.first().color.isValid());
    // An outline without a fill: the totals stand in a drawn box and not in a shaded band, and no
    // separate rule is expected in the footer.
    EXPECT_FALSE(caixas.first().fill.isValid());
    EXPECT_TRUE(desenhos(p, rod, QStringLiteral("Linha"), ReportPrimitive::Kind::Line).isEmpty());
  }

  // A period range may start at 0 but not end there, and no range may run backwards. Employee
  // limits that are numbers compare as numbers, so "2" to "10" holds and "10" to "2" does not; an
  // empty lower limit with "zzzzz" above it is accepted.
  const struct {
    int pDe, pAte, rDe, rAte;
    const char *fDe, *fAte;
    bool validos;
  } casos[] = {{0, 3, 0, 99999, "", "zzzzz", true},  {3, 0, 0, 99999, "", "zzzzz", false},
               {0, 0, 0, 99999, "", "zzzzz", false}, {1, 3, 5, 4, "", "zzzzz", false},
               {1, 3, 0, 99999, "2", "10", true},    {1, 3, 0, 99999, "10", "2", false}};
  for (const auto &c : casos) {
    ListagensSalarios::LimitesExtracto x;
    x.periodoDe = c.pDe;
    x.periodoAte = c.pAte;
    x.reciboDe = c.rDe;
    x.reciboAte = c.rAte;
    x.funcionarioDe = QLatin1String(c.fDe);
    x.funcionarioAte = QLatin1String(c.fAte);
    EXPECT_EQ(x.Validos(), c.validos) << c.pDe << " " << c.pAte << " " << c.fDe << ".." << c.fAte;
  }
  // The same limits that worked for the clerk are refused without any right.
  EXPECT_FALSE(ListagensSalarios::LinhasExtracto(*conn, Direitos::Factos{}, l, linhas, erro));
}

TEST_P(MapaProcessamentoTest, TheRemunerationsPerSlipListEverySlipsInputLinesWithTheirValues) {
  ListagensSalarios::LimitesRemRecibos l;
  l.periodo = e.periodo;
  QList<QVariantMap> linhas;
  QString erro;
  Direitos::Factos clerk;
  // This listing answers to right 72, where the statement asked for 66.
  clerk.direitos = [](int n) { return n == 72; };
  // An open slip is listed too.
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos WHERE NumPeriodo = ?"), {e.periodo}));
  ASSERT_TRUE(q.next());
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0 WHERE NumRecibo = ?"), {q.value(0)}));
  ASSERT_TRUE(ListagensSalarios::LinhasRemRecibos(*conn, clerk, l, linhas, erro)) << erro.toStdString();
  const int entradas = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl L INNER JOIN Recibos R ON "
                                                   "R.IdRecibo = L.IdRecibo WHERE R.NumPeriodo = ?"),
                                    {e.periodo})
                           .toInt();
  // At least one row for each input line of the period; the listing may hold more.
  EXPECT_GE(linhas.size(), entradas);
  // Several rows share a slip, so the set counts the slips themselves, the reopened one included.
  QSet<int> recibos;
  for (const QVariantMap &r : linhas)
    recibos.insert(r.value(QStringLiteral("NumRecibo")).toInt());
  EXPECT_EQ(recibos.size(), e.comRecibo);
  // The slip reopened above has the lowest number, so it must come first and show its state.
  EXPECT_EQ(linhas.first().value(QStringLiteral("Estado")).toString(), "Aberto");
  const QString texto = QString::fromUtf8(ReportTextExporter::toBytes(
      ListagensSalarios::CriaRemRecibos(l, linhas, QStringLiteral("Padaria"), QStringLiteral("Quorvent"), 2026)
          ->run()));
  // The limits carry just the number of the period; the report finds the month's name by itself.
  EXPECT_TRUE(texto.contains(QStringLiteral("Remunerações em Recibo para o Período MARÇO de 2026")));
  // The headings, left to right on one line; the slip's lines start under "Cód.".
  {
    const auto r =
        ListagensSalarios::CriaRemRecibos(l, linhas, QStringLiteral("Padaria"), QStringLiteral("Quorvent"), 2026);
    // Read from the definition and not from a drawn page, since the layout is fixed before any row
    // is printed. The reference is good for as long as r lives.
    const ReportSection &cab = r->definition().pageHeader;
    const QStringList titulos{"NºRecibo", "NºFunc.", "Nome",           "Cód.",       "Remuneração",
                              "Dias",     "Horas",   "Valor Unitário", "Valor Total"};
    // -1 lies before any heading. Each left edge must be greater than the last, and the first
    // heading fixes the line for the others.
    int antes = -1, y = -1;
    for (const QString &t : titulos) {
      const auto c =
          std::find_if(cab.controls.begin(), cab.controls.end(), [&t](const ReportControl &x) { return x.text == t; });
      ASSERT_NE(c, cab.controls.end()) << t.toStdString();
      EXPECT_GT(c->rect.left(), antes) << t.toStdString();
      if (y >= 0) {
        EXPECT_EQ(c->rect.top(), y) << t.toStdString();
      }
      antes = c->rect.left();
      y = c->rect.top();
    }
    const ReportControl *cod = r->definition().detail.control(QStringLiteral("CodRem"));
    ASSERT_NE(cod, nullptr);
    // Can be dereferenced below without a further check, as the loop above has asserted that every
    // heading, this one included, is found.
    const auto tituloCod = std::find_if(cab.controls.begin(), cab.controls.end(),
                                        [](const ReportControl &x) { return x.text == QStringLiteral("Cód."); });
    EXPECT_EQ(cod->rect.left(), tituloCod->rect.left());
    // Each slip closes with a rule from the code column to the right edge, and no sums.
    const ReportDocument doc = r->run();
    ASSERT_FALSE(doc.pages.isEmpty());
    const ReportPage &p = doc.pages.first();
    // The empty name takes every line in the group footer, whatever its control is called.
    const auto regras = desenhos(p, QStringLiteral("RodapeGrupo"), QString(), ReportPrimitive::Kind::Line);
    const auto codigos = p.ofControl(QStringLiteral("CodRem"));
    ASSERT_FALSE(regras.isEmpty());
    ASSERT_FALSE(codigos.isEmpty());
    // One per slip ended on the page: the page's slips but the one it leaves unfinished.
    const qsizetype cabecalhos = p.ofControl(QStringLiteral("Estado")).size();
    EXPECT_TRUE(regras.size() == cabecalhos || regras.size() == cabecalhos - 1) << regras.size() << " " << cabecalhos;
    for (const ReportPrimitive &x : regras) {
      EXPECT_EQ(x.line.x1(), codigos.first()->rect.left());
      // The right edge is the left margin plus the printable width, so the rule follows the page
      // setup and not a fixed position.
      EXPECT_EQ(x.line.x2(), r->definition().page.margins.left() + r->definition().page.printableWidth());
    }
  }
  EXPECT_FALSE(ListagensSalarios::LinhasRemRecibos(*conn, Direitos::Factos{}, l, linhas, erro));

  // The coefficient is a percentage, and 0 counts as 100, so a line without one keeps its value.
  // The result has four decimals: 12.34 x 33.3333 % = 4.11332922, which becomes 4.1133.
  const struct {
    const char *valor, *coeficiente, *linha;
  } casos[] = {{"100", "0", "100"}, {"100", "100", "100"}, {"100", "50", "50"}, {"12.34", "33.3333", "4.1133"}};
  for (const auto &c : casos)
    EXPECT_EQ(ListagensSalarios::ValorLinha(*Money::parse(QLatin1String(c.valor)),
                                            *Money::parse(QLatin1String(c.coeficiente))),
              *Money::parse(QLatin1String(c.linha)))
        << c.valor << " x " << c.coeficiente;
  // A state outside 0 to 2 gives the crossed-out text instead of an error.
  const struct {
    int estado;
    const char *texto;
  } estados[] = {{0, "Aberto"}, {1, "Processado"}, {2, "Encerrado"}, {7, "----X----"}};
  for (const auto &x : estados)
    EXPECT_EQ(ListagensSalarios::TextoEstadoRecibo(x.estado), QLatin1String(x.texto));
}

// Needs no database, so it is a plain TEST that runs once. Code 1 pays the full rate and code 2
// half of it, 11.875 rounded to 11.9; codes 3 and 0 pay nothing, for which Money() stands as zero.
TEST(MapaProcessamentoTaxas, TheEmployersRateOfALineFollowsItsSubjectionCode) {
  const Money t = *Money::parse(QStringLiteral("23.75"));
  EXPECT_EQ(TaxaEmpresaEfectiva(1, t), t);
  EXPECT_EQ(TaxaEmpresaEfectiva(2, t), *Money::parse(QStringLiteral("11.9")));
  EXPECT_EQ(TaxaEmpresaEfectiva(3, t), Money());
  EXPECT_EQ(TaxaEmpresaEfectiva(0, t), Money());
}

// Tests written with TEST_P run only once they are instantiated. This supplies the database
// engines for the fixture, so each of them runs once per engine.
QV_INSTANTIATE_DB_TEST(MapaProcessamentoTest);

} // namespace
