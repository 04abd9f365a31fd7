// What a pay run reads for many employees at once gives each employee the
// same figures as reading him alone: the pay data of every employee in one
// statement (clsDadosPessoa::CarregaDadosPessoas) and the days and hours from
// the period read once (clsProcessaDiasHoras::CarregaDadosPeriodo), on the
// test company that holds every status, IRS situation, regime, absence,
// holiday and movement.
#include "EmpresaTeste.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

// Every figure of the employee's pay data, as text, in one list.
QStringList figuras(const clsDadosPessoa &p) {
  QStringList f;
  auto m = [&f](Money v) { f << v.toString(); };
  auto i = [&f](int v) { f << QString::number(v); };
  i(p.myPessoa());
  f << p.Numero() << p.nome() << p.CODIGOSS() << p.NomeTabSS() << p.NomeTabIRS();
  for (int k = 0; k < 12; ++k)
    i(p.IDNaFicha(k));
  for (int v : {p.FilhosDeficientes(),
                int(p.ConjugeDeficiente()),
                int(p.Deficiente()),
                int(p.Casado()),
                int(p.FArmadas()),
                int(p.Pensionista()),
                p.ContaB(),
                p.ContaCRef(),
                p.TabelaSS(),
                p.CentroAnalitico(),
                p.NatalFerias(),
                p.MarcaDiuturnidades(),
                p.MarcaIHT(),
                p.MarcaSubRefeicao(),
                p.MarcaSubTurno(),
                p.MarcaAJCPais(),
                p.MarcaAJCEstrangeiro(),
                p.MarcaVencBase(),
                p.TaxaFixaIRS(),
                p.TabelaIRS(),
                p.FilhosIRS(),
                p.TitularesIRS()})
    i(v);
  for (Money v :
       {p.DiasMes(),          p.HorasMes(),     p.HorasDia(),          p.ValTaxaFixaIRS(),   p.TaxaSSEmpresa(),
        p.TAXASS(),           p.DescontoHora(), p.AjCEstrangeiro(),    p.AJCPais(),          p.DiaSemana(),
        p.HorasSemana(),      p.IHT(),          p.ValorDiuturnidade(), p.NumDiuturnidades(), p.SubRefeicao(),
        p.SubTurno(),         p.VencMinExtra(), p.VencimentoHora(),    p.VencimentoDiario(), p.VencimentoBase(),
        p.SubNatalFeriasRef()})
    m(v);
  return f;
}

// Every figure of the days and hours, as text, in one list.
QStringList figuras(const clsProcessaDiasHoras &h) {
  QStringList f;
  for (Money v :
       {h.DiasMes(), h.HorasIndicadasDescontar(), h.Assiduidade(), h.HorasFerias(), h.DiasFerias(),
        h.HorasFaltasMesCompleto(), h.HorasFaltasNaoDescontadas(), h.HorasFaltasInJust(), h.HorasFaltasJust(),
        h.DiasFaltasMesCompleto(), h.DiasFaltasInJust(), h.DiasFaltasJust(), h.HorasDescontar(), h.DIASDESCONTAR(),
        h.HorasUteisSemfaltas(), h.DiasUteisSemfaltas(), h.HorasUteisPeriodo(), h.HorasPeriodo(), h.HorasDia()})
    f << v.toString();
  for (int v : {int(h.FaltasComRem()), h.DiasFaltasNaoDescontadas(), h.DiasSubRefeicao(), h.DiasUteisCompletos(),
                h.DiasUteisPeriodo(), h.DiasPeriodo(), h.PessoaID()})
    f << QString::number(v);
  return f;
}

class CargaConjuntoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    PayrollSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    EmpresaTeste::contexto(ctx, *conn, testdb::connectionString(engine(), dbName));
    EmpresaTeste::Opcoes o;
    o.funcionarios = 80;
    ASSERT_TRUE(EmpresaTeste::preenche(*conn, o, e, erro)) << erro.toStdString();
  }

  PayrollContext ctx;
  EmpresaTeste::Empresa e;
};

TEST_P(CargaConjuntoTest, EveryEmployeeReadAtOnceGetsWhatReadingHimAloneGives) {
  std::vector<clsDadosPessoa> todos;
  QString erro;
  ASSERT_TRUE(clsDadosPessoa::CarregaDadosPessoas(ctx, {}, todos, erro)) << erro.toStdString();
  ASSERT_EQ(int(todos.size()), e.funcionarios);
  clsDadosPessoa um(ctx);
  for (int k = 0; k < e.funcionarios; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(todos[size_t(k)].myPessoa(), k + 1); // ordered by id
    EXPECT_EQ(todos[size_t(k)].AdoCn(), conn.get());
    ASSERT_TRUE(um.CarregaDadosPessoa(k + 1)) << um.MsgErro().toStdString();
    EXPECT_EQ(figuras(todos[size_t(k)]), figuras(um));
  }
  // The company holds what the comparison is worth: several regimes, IRS
  // situations and rates.
  QSet<int> regimes, fixas;
  for (const clsDadosPessoa &p : todos)
    regimes.insert(p.TabelaSS()), fixas.insert(p.TaxaFixaIRS());
  EXPECT_GE(regimes.size(), 4);
  EXPECT_GE(fixas.size(), 4);

  // Some of them, asked for in any order and twice, and an id with no
  // employee: those that exist, once each, ordered by id.
  ASSERT_TRUE(clsDadosPessoa::CarregaDadosPessoas(ctx, {40, 3, 999, 17, 3}, todos, erro)) << erro.toStdString();
  ASSERT_EQ(todos.size(), 3u);
  EXPECT_EQ(todos[0].myPessoa(), 3);
  EXPECT_EQ(todos[1].myPessoa(), 17);
  EXPECT_EQ(todos[2].myPessoa(), 40);
  ASSERT_TRUE(um.CarregaDadosPessoa(40));
  EXPECT_EQ(figuras(todos[2]), figuras(um));

  // Most of them, packed close together (read as the range they span): those
  // asked for alone, the others of the range passed over.
  QList<int> muitos;
  for (int id = e.funcionarios; id >= 1; --id)
    if (id % 5 != 0)
      muitos << id;
  ASSERT_GE(muitos.size(), 64);
  ASSERT_TRUE(clsDadosPessoa::CarregaDadosPessoas(ctx, muitos, todos, erro)) << erro.toStdString();
  QList<int> lidos;
  for (const clsDadosPessoa &p : todos)
    lidos << p.myPessoa();
  std::sort(muitos.begin(), muitos.end());
  EXPECT_EQ(lidos, muitos);
  ASSERT_TRUE(um.CarregaDadosPessoa(muitos.last()));
  EXPECT_EQ(figuras(todos.back()), figuras(um));

  PayrollContext semLigacao;
  EXPECT_FALSE(clsDadosPessoa::CarregaDadosPessoas(semLigacao, {}, todos, erro));
  EXPECT_TRUE(todos.empty());
  EXPECT_FALSE(erro.isEmpty());
}

TEST_P(CargaConjuntoTest, DaysAndHoursFromThePeriodReadOnceAreThoseReadPerEmployee) {
  std::vector<clsDadosPessoa> todos;
  QString erro;
  ASSERT_TRUE(clsDadosPessoa::CarregaDadosPessoas(ctx, {}, todos, erro)) << erro.toStdString();
  clsProcessaDiasHoras run(ctx), avulso(ctx);
  ASSERT_TRUE(run.CarregaDadosPeriodo(e.inicio, e.fim)) << run.MsgErro().toStdString();
  int comFaltas = 0, comFerias = 0, comAcertos = 0;
  for (const clsDadosPessoa &p : todos) {
    SCOPED_TRACE(p.myPessoa());
    ASSERT_TRUE(run.CarregaHorasDias(p, e.inicio, e.fim)) << run.MsgErro().toStdString();
    ASSERT_TRUE(avulso.CarregaHorasDias(p, e.inicio, e.fim)) << avulso.MsgErro().toStdString();
    EXPECT_EQ(figuras(run), figuras(avulso));
    comFaltas += run.DIASDESCONTAR() > Money() ? 1 : 0;
    comFerias += run.DiasFerias() > Money() ? 1 : 0;
    comAcertos += run.DiasSubRefeicao() != run.DiasUteisPeriodo() ? 1 : 0;
  }
  EXPECT_GT(comFaltas, 0);
  EXPECT_GT(comFerias, 0);
  EXPECT_GT(comAcertos, 0);
}

// A days-and-hours object that shares another's period (a thread of a run)
// gives each employee the same figures, never reads the database (it works
// with the connection gone) and refuses a range the period does not cover.
TEST_P(CargaConjuntoTest, SharingThePeriodGivesTheSameFiguresFromMemoryAlone) {
  std::vector<clsDadosPessoa> todos;
  QString erro;
  ASSERT_TRUE(clsDadosPessoa::CarregaDadosPessoas(ctx, {}, todos, erro)) << erro.toStdString();
  clsProcessaDiasHoras run(ctx), semPeriodo(ctx), fio(ctx);
  EXPECT_FALSE(fio.PartilhaPeriodo(semPeriodo));
  ASSERT_TRUE(run.CarregaDadosPeriodo(e.inicio, e.fim)) << run.MsgErro().toStdString();
  ASSERT_TRUE(fio.PartilhaPeriodo(run));
  QList<QStringList> esperadas;
  for (const clsDadosPessoa &p : todos) {
    ASSERT_TRUE(run.CarregaHorasDias(p, e.inicio, e.fim)) << run.MsgErro().toStdString();
    esperadas << figuras(run);
  }
  conn->handle().close(); // nothing may be read from here on
  for (size_t i = 0; i < todos.size(); ++i) {
    SCOPED_TRACE(todos[i].myPessoa());
    ASSERT_TRUE(fio.CarregaHorasDias(todos[i], e.inicio, e.fim)) << fio.MsgErro().toStdString();
    EXPECT_EQ(figuras(fio), esperadas.at(qsizetype(i)));
  }
  EXPECT_FALSE(fio.CarregaHorasDias(todos.front(), e.inicio, e.fim.addDays(1)));
  EXPECT_TRUE(fio.MsgErro().startsWith(QStringLiteral("O período lido não cobre os dias de ")))
      << fio.MsgErro().toStdString();
}

QV_INSTANTIATE_DB_TEST(CargaConjuntoTest);

} // namespace
