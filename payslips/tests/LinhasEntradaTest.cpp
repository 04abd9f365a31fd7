#include "payslips/LinhasEntrada.h"
#include "payroll/LeituraValores.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "payroll/tests/PayrollFixture.h"

#include <functional>
#include <memory>

namespace {

Money M(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

// What generation holds of one employee: his pay data and period figures.
struct Funcionario {
  Funcionario(const PayrollContext &ctx, int id) : p(ctx), h(ctx) {
    p.setAdoCn(ctx.AdoCn);
    h.setAdoCn(ctx.AdoCn);
    ok = p.CarregaDadosPessoa(id) && h.CarregaHorasDias(p, QDate(2025, 4, 1), QDate(2025, 4, 30));
  }
  clsDadosPessoa p;
  clsProcessaDiasHoras h;
  bool ok = false;
};

} // namespace

class LinhasEntradaTest : public PayrollDbTest {
protected:
  void SetUp() override {
    PayrollDbTest::SetUp();
    if (!conn)
      return;
    periodosDoAno(2025);
    configuracao();
    periodo.setAdoCn(conn.get());
    ASSERT_TRUE(periodo.LoadPeriodo(4));
    ana = funcionario(QStringLiteral("7"), QStringLiteral("Ana"));
    vb = codigo(QStringLiteral("VB"), 0, 0, 0, "0", /*rvb*/ 1);
    hx = codigo(QStringLiteral("HX"), 2, 0, 2, "8");
    fx = codigo(QStringLiteral("FX"), 10, 0, 1, "1");
  }

  int funcionario(const QString &num, const QString &nome, const char *horaDia = "8", int classe = 0) {
    return conn
        ->insertReturningId(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, "
                                           "VencDiarioPessoa, VencHoraPessoa, HoraDiaPessoa, DiaSemanaPessoa, "
                                           "IdClasseF) VALUES (?, ?, 1000, 50, 6.25, ?, 5, ?)"),
                            {num, nome, QString::fromLatin1(horaDia), classe}, QStringLiteral("IdPessoa"))
        .toInt();
  }
  int codigo(const QString &cod, int base, int unit, int ref, const char *divisor = "0", int rvb = 0, int ajusta = 0,
             int tipo = 0) {
    return conn
        ->insertReturningId(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, VALBASE, "
                                           "VALUNIT, VALREF, DivisorRem, RVB, AjustaSFaltas) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {cod, cod, tipo, base, unit, ref, QString::fromLatin1(divisor), rvb, ajusta},
                            QStringLiteral("IdCodRem"))
        .toInt();
  }
  void fixa(int pessoa, int cod, const char *qt, const char *perc, const char *valor = "0") {
    exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, QtRem, PercRem, ValorRem) VALUES (?, ?, ?, ?, "
                        "?)"),
         {pessoa, cod, QString::fromLatin1(qt), QString::fromLatin1(perc), QString::fromLatin1(valor)});
  }
  void movimento(int pessoa, int cod, const QString &dia, int tipo, const char *qt, const char *valor) {
    exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, IdCodRem, DataMov, TpUniMov, QtUniMov, ValUniMov) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         {pessoa, cod, dia, tipo, QString::fromLatin1(qt), QString::fromLatin1(valor)});
  }
  ReciboEmGeracao recibo(int pessoa, int numero) {
    ReciboEmGeracao r;
    r.idRecibo = 1000 + numero;
    r.numRecibo = numero;
    r.idPessoa = pessoa;
    r.codPessoa =
        conn->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {pessoa}).toString();
    r.numPeriodo = 4;
    r.dataIni = QDate(2025, 4, 1);
    r.dataFim = QDate(2025, 4, 30);
    r.dataRecibo = r.dataTrabalho = QDate(2025, 4, 30);
    return r;
  }
  // The lines of one slip, generated over a load of the given employees.
  QList<LinhaEntrada> gera(const ReciboEmGeracao &r, const QList<int> &carregar = {}, bool *ok = nullptr,
                           QString *erro = nullptr) {
    LinhasEntrada l(ctx);
    EXPECT_TRUE(l.carrega(periodo, carregar)) << l.ErroMsg().toStdString();
    Funcionario f(ctx, r.idPessoa);
    EXPECT_TRUE(f.ok);
    if (assiduidade)
      f.h.setAssiduidade(*assiduidade);
    const bool feito = l.gera(r, f.p, f.h);
    if (ok)
      *ok = feito;
    else
      EXPECT_TRUE(feito) << l.ErroMsg().toStdString();
    if (erro)
      *erro = l.ErroMsg();
    return l.linhas();
  }
  static QList<LinhaEntrada> doTipo(const QList<LinhaEntrada> &ls, int tipo) {
    QList<LinhaEntrada> r;
    for (const LinhaEntrada &l : ls)
      if (l.tipoRem == tipo)
        r << l;
    return r;
  }

  clsPeriodo periodo{Relogio::sistema()};
  int ana = 0, vb = 0, hx = 0, fx = 0;
  std::optional<Money> assiduidade;
};

// Every basis of a standing deduction is carried as it stands: processing
// values it. Percentages to the quantity decimals, amounts to the money
// decimals, both halves to the even digit; audit texts from the deduction.
TEST_P(LinhasEntradaTest, StandingDeductionsOfEveryBasis) {
  const int ds = codigo(QStringLiteral("DS"), 0, 0, 0, "0", 0, 0, 1);
  struct Caso {
    int basis;
    const char *perc, *valor, *qtDias, *efectivo;
  };
  const QList<Caso> casos{{0, "0", "25.5", "0", "25.5"},
                          {1, "12.3456", "0", "12.35", "0"},
                          {2, "3.125", "0", "3.12", "0"},
                          {3, "1", "0", "1", "0"},
                          {4, "0", "10.005", "0", "10"}};
  for (const Caso &k : casos)
    exec(QStringLiteral("INSERT INTO Descontos (IdPessoa, IdCodRem, Tipo, QtDesconto, PercDesconto, ValorDesconto, "
                        "Registo, ControloUser, ControloData) VALUES (?, ?, 1, ?, ?, ?, '2024-01-0%1', 'RH', "
                        "'2024-02-01')")
             .arg(k.basis + 1),
         {ana, ds, k.basis, QString::fromLatin1(k.perc), QString::fromLatin1(k.valor)});
  // A deduction whose code is gone still gives a line, before the others.
  exec(QStringLiteral("INSERT INTO Descontos (IdPessoa, IdCodRem, Tipo, QtDesconto, PercDesconto, ValorDesconto) "
                      "VALUES (?, 4242, 1, 0, NULL, NULL)"),
       {ana});
  const QList<LinhaEntrada> ls = doTipo(gera(recibo(ana, 51)), 1);
  ASSERT_EQ(ls.size(), casos.size() + 1);
  EXPECT_EQ(ls[0].idCodRem, 4242);
  EXPECT_EQ(ls[0].valorEfectivo, Money());
  for (int i = 0; i < casos.size(); ++i) {
    const LinhaEntrada &l = ls[i + 1];
    EXPECT_EQ(l.numLinhaRem, i + 2);
    EXPECT_EQ(l.valBase, casos[i].basis);
    EXPECT_EQ(l.qtDias, M(casos[i].qtDias)) << i;
    EXPECT_EQ(l.valorEfectivo, M(casos[i].efectivo)) << i;
    EXPECT_EQ(l.registo, QStringLiteral("2024-01-0%1").arg(casos[i].basis + 1));
    EXPECT_EQ(l.controloUser, QStringLiteral("RH"));
    EXPECT_EQ(l.idRecibo, 1051);
    EXPECT_EQ(l.codPessoa, QStringLiteral("7"));
  }
  ReciboEmGeracao r = recibo(ana, 52);
  r.ignoraNaoOficiais = true;
  EXPECT_TRUE(doTipo(gera(r), 1).isEmpty());
}

// Standing pay lines in code order: a quantity of 0 counts as 1 and a
// percentage of 0 as 100; the hours of an hour line are multiplied as its
// value is.
TEST_P(LinhasEntradaTest, StandingPayLines) {
  fixa(ana, vb, "0", "0");
  fixa(ana, hx, "2", "50");
  fixa(ana, fx, "3", "-5", "75.5");
  // A code counted as a whole takes the line's quantity: 3 x 1000.
  const int vt = codigo(QStringLiteral("VT"), 0, 0, 0);
  fixa(ana, vt, "3", "100");
  const QList<LinhaEntrada> ls = gera(recibo(ana, 60));
  struct Caso {
    int cod;
    const char *dias, *horas, *unit, *efectivo, *coef;
  };
  const QList<Caso> casos{{fx, "3", "0", "75.5", "226.5", "100"},
                          {hx, "0", "16", "6.25", "100", "50"},
                          {vb, "1", "0", "1000", "1000", "100"},
                          {vt, "3", "0", "1000", "3000", "100"}};
  ASSERT_EQ(ls.size(), casos.size());
  for (int i = 0; i < casos.size(); ++i) {
    const LinhaEntrada &l = ls[i];
    EXPECT_EQ(l.idCodRem, casos[i].cod) << i;
    EXPECT_EQ(l.numLinhaRem, i + 1);
    EXPECT_EQ(l.qtDias, M(casos[i].dias)) << i;
    EXPECT_EQ(l.qtHoras, M(casos[i].horas)) << i;
    EXPECT_EQ(l.valorUnit, M(casos[i].unit)) << i;
    EXPECT_EQ(l.valorEfectivo, M(casos[i].efectivo)) << i;
    EXPECT_EQ(l.coeficiente, M(casos[i].coef)) << i;
    EXPECT_EQ(l.registo, QStringLiteral("2025-04-30"));
    EXPECT_EQ(l.controloUser, QStringLiteral("ADMIN"));
  }
}

// By the status's processing mode: 0 the standing lines, 4 the complement
// line at the status's percentage, 2 none; the movement lines come after in
// every mode.
TEST_P(LinhasEntradaTest, ComplementLineByStatus) {
  fixa(ana, hx, "1", "100");
  const int mv = codigo(QStringLiteral("MV"), 1, 0, 1, "1");
  movimento(ana, mv, QStringLiteral("2025-04-10"), 0, "0", "0");
  struct Caso {
    short status;
    QList<int> codigos;
    const char *coefPrimeira;
  };
  for (const Caso &k : {Caso{0, {hx, mv}, "100"}, Caso{4, {vb, mv}, "33.33"}, Caso{2, {mv}, "100"}}) {
    ReciboEmGeracao r = recibo(ana, 70 + k.status);
    r.status = k.status;
    r.idRemBase = vb;
    r.percentagem = *Money::parse("33.33");
    const QList<LinhaEntrada> ls = gera(r);
    QList<int> codigos;
    for (const LinhaEntrada &l : ls)
      codigos << l.idCodRem;
    EXPECT_EQ(codigos, k.codigos) << k.status;
    ASSERT_FALSE(ls.isEmpty());
    EXPECT_EQ(ls[0].coeficiente, M(k.coefPrimeira)) << k.status;
    EXPECT_EQ(ls.last().numLinhaRem, ls.size());
    if (k.status == 4) {
      EXPECT_EQ(ls[0].valorEfectivo, M("1000")); // the percentage does not enter the total
    }
  }
}

// An additional slip: the base code valued by the formula alone, then the
// chosen extras the employee has on his standing pay; no movement line.
TEST_P(LinhasEntradaTest, AdditionalSlipBaseAndChosenCodes) {
  const int ad = codigo(QStringLiteral("AD"), 1, 0, 1, "2");
  const int falta = codigo(QStringLiteral("ZZ"), 0, 0, 0);
  fixa(ana, hx, "1", "100");
  fixa(ana, fx, "1", "100", "40");
  movimento(ana, fx, QStringLiteral("2025-04-10"), 0, "0", "10");
  ReciboEmGeracao r = recibo(ana, 80);
  r.tipo = 1;
  r.idRemBase = ad;
  r.idRemExtra = {0, hx, 0, falta, -3};
  QList<LinhaEntrada> ls = gera(r);
  ASSERT_EQ(ls.size(), 2);
  EXPECT_EQ(ls[0].idCodRem, ad);
  EXPECT_EQ(ls[0].qtDias, M("2"));
  EXPECT_EQ(ls[0].valorEfectivo, M("100"));
  EXPECT_EQ(ls[1].idCodRem, hx);
  r.idRemBase = 0;
  ls = gera(r);
  ASSERT_EQ(ls.size(), 1);
  EXPECT_EQ(ls[0].idCodRem, hx);
}

// The period's movements of one code make one line; a movement after the
// last day is left out; lines in code order after the standing lines.
TEST_P(LinhasEntradaTest, MovementLinesGroupedByCode) {
  fixa(ana, vb, "1", "100");
  const int mf = codigo(QStringLiteral("MF"), 10, 0, 1, "1");
  const int md = codigo(QStringLiteral("MD"), 1, 0, 1, "1");
  const int mq = codigo(QStringLiteral("MQ"), 2, 0, 0);
  movimento(ana, mf, QStringLiteral("2025-04-01"), 0, "0", "30");
  movimento(ana, mf, QStringLiteral("2025-04-30"), 0, "0", "30");
  movimento(ana, mf, QStringLiteral("2025-04-15"), 1, "2.5", "12");
  movimento(ana, mf, QStringLiteral("2025-05-01"), 0, "0", "999");
  for (const char *dia : {"2025-04-02", "2025-04-03", "2025-04-04"})
    movimento(ana, md, QString::fromLatin1(dia), 0, "0", "0");
  movimento(ana, mq, QStringLiteral("2025-04-07"), 1, "5", "0");
  const QList<LinhaEntrada> ls = gera(recibo(ana, 90));
  struct Caso {
    int cod;
    const char *dias, *unit, *efectivo;
  };
  const QList<Caso> casos{
      {vb, "1", "1000", "1000"}, {md, "3", "50", "150"}, {mf, "4.5", "0", "90"}, {mq, "1", "6.25", "6.25"}};
  ASSERT_EQ(ls.size(), casos.size());
  for (int i = 0; i < casos.size(); ++i) {
    EXPECT_EQ(ls[i].idCodRem, casos[i].cod) << i;
    EXPECT_EQ(ls[i].qtDias, M(casos[i].dias)) << i;
    EXPECT_EQ(ls[i].valorUnit, M(casos[i].unit)) << i;
    EXPECT_EQ(ls[i].valorEfectivo, M(casos[i].efectivo)) << i;
    EXPECT_EQ(ls[i].coeficiente, M("100")) << i;
    EXPECT_EQ(ls[i].numLinhaRem, i + 1);
  }
}

// A fixed-value code whose movements carry no value takes the employee's
// standing value of the code, per day moved; without one it gives no line.
TEST_P(LinhasEntradaTest, MovementsOfNoValueTakeTheStandingValueOfTheCode) {
  const int mz = codigo(QStringLiteral("MZ"), 10, 0, 1, "1");
  const int my = codigo(QStringLiteral("MY"), 10, 0, 1, "1");
  fixa(ana, mz, "1", "100", "40");
  for (const char *dia : {"2025-04-08", "2025-04-09"})
    movimento(ana, mz, QString::fromLatin1(dia), 0, "0", "0");
  movimento(ana, my, QStringLiteral("2025-04-08"), 0, "0", "0");
  bool ok = true;
  const QList<LinhaEntrada> ls = gera(recibo(ana, 91), {}, &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(ls.size(), 2);
  EXPECT_EQ(ls[0].idCodRem, mz);
  EXPECT_EQ(ls[0].valorEfectivo, M("40")) << "the standing line";
  EXPECT_EQ(ls[1].idCodRem, mz);
  EXPECT_EQ(ls[1].qtDias, M("2"));
  EXPECT_EQ(ls[1].valorEfectivo, M("80")) << "two days at the standing value";
  EXPECT_EQ(ls[1].numLinhaRem, 2);
}

// A figure the formula cannot compute (hours a day of 0 under a quantity in
// hours) stops the slip with a message naming the employee and the code, and
// nothing of the slip is queued.
TEST_P(LinhasEntradaTest, ADivisionByZeroStopsTheSlip) {
  const int rui = funcionario(QStringLiteral("12"), QStringLiteral("Rui"), "0");
  const int hp = codigo(QStringLiteral("HP"), 2, 0, 7); // hours to pay / hours a day
  fixa(rui, vb, "1", "100");
  fixa(rui, hp, "1", "100");
  bool ok = true;
  QString erro;
  const QList<LinhaEntrada> ls = gera(recibo(rui, 95), {}, &ok, &erro);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(ls.isEmpty());
  EXPECT_TRUE(erro.contains(QStringLiteral("12 - Rui"))) << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("HP"))) << erro.toStdString();
}

// A row whose base is zero or negative for the employee (a shift allowance he
// does not have, a fixed value of 0 with no standing value, movements that sum
// to a negative fixed value) gives no line; the slip is made with the others,
// numbered from 1 without gaps.
TEST_P(LinhasEntradaTest, ARowTheFormulaDoesNotValueIsLeftOut) {
  const int rui = funcionario(QStringLiteral("12"), QStringLiteral("Rui"));
  const int ax = codigo(QStringLiteral("AX"), 3, 0, 1, "1"); // shift allowance: 0 for him
  const int fz = codigo(QStringLiteral("FZ"), 10, 0, 1, "1");
  const int mn = codigo(QStringLiteral("MN"), 10, 0, 1, "1");
  fixa(rui, ax, "1", "100");
  fixa(rui, fz, "1", "100", "0");
  fixa(rui, vb, "1", "100");
  movimento(rui, mn, QStringLiteral("2025-04-10"), 0, "0", "-20");
  LinhasEntrada l(ctx);
  ASSERT_TRUE(l.carrega(periodo, {}));
  Funcionario f(ctx, rui);
  ASSERT_TRUE(f.ok);
  ASSERT_TRUE(l.gera(recibo(rui, 95), f.p, f.h)) << l.ErroMsg().toStdString();
  const QList<LinhaEntrada> ls = l.linhas();
  ASSERT_EQ(ls.size(), 1);
  EXPECT_EQ(ls[0].idCodRem, vb);
  EXPECT_EQ(ls[0].numLinhaRem, 1);
  EXPECT_EQ(ls[0].valorEfectivo, M("1000"));
}

// A figure past what an amount holds (the formula's total, a standing line's
// quantity times its value, the period's movements of a code) stops the slip
// naming the employee and the code, where it would have wrapped into a wrong
// amount.
TEST_P(LinhasEntradaTest, AFigureBeyondTheCalculationStopsTheSlip) {
  const int rui = funcionario(QStringLiteral("12"), QStringLiteral("Rui"));
  const int fy = codigo(QStringLiteral("FY"), 10, 0, 1, "10000"); // fixed value times 10 000 days
  const int mf = codigo(QStringLiteral("MF"), 10, 0, 1, "1");
  struct Caso {
    const char *nome;
    std::function<void()> prepara;
    const char *codigo;
  };
  const QList<Caso> casos{
      {"fórmula", [&] { fixa(rui, fy, "1", "100", "900000000000"); }, "FY"},
      {"quantidade vezes valor", [&] { fixa(rui, fx, "100000000", "100", "100000000"); }, "FX"},
      {"movimentos", [&] { movimento(rui, mf, QStringLiteral("2025-04-10"), 1, "100000000", "100000000"); }, "MF"},
  };
  for (const Caso &k : casos) {
    exec(QStringLiteral("DELETE FROM Remuneracoes"));
    exec(QStringLiteral("DELETE FROM Movimento"));
    fixa(rui, vb, "1", "100");
    k.prepara();
    bool ok = true;
    QString erro;
    const QList<LinhaEntrada> ls = gera(recibo(rui, 96), {}, &ok, &erro);
    EXPECT_FALSE(ok) << k.nome;
    EXPECT_TRUE(ls.isEmpty()) << k.nome;
    EXPECT_TRUE(erro.contains(QStringLiteral("12 - Rui"))) << k.nome << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("código %1").arg(QLatin1String(k.codigo))))
        << k.nome << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("valor fora dos limites do cálculo"))) << k.nome << erro.toStdString();
  }
  // The same lines within bounds are valued.
  exec(QStringLiteral("DELETE FROM Remuneracoes"));
  exec(QStringLiteral("DELETE FROM Movimento"));
  fixa(rui, fx, "10000", "100", "10000");
  const QList<LinhaEntrada> ls = gera(recibo(rui, 97));
  ASSERT_EQ(ls.size(), 1);
  EXPECT_EQ(ls[0].valorEfectivo, M("100000000"));
}

// A slip is never left without lines it should have: an employee outside the
// load, a complement or additional-slip code that is gone, a standing line
// whose code is gone all stop it with a message naming the employee.
TEST_P(LinhasEntradaTest, MissingSourcesStopTheSlip) {
  const int rui = funcionario(QStringLiteral("12"), QStringLiteral("Rui"));
  struct Caso {
    const char *nome;
    std::function<void(ReciboEmGeracao &)> prepara;
    QList<int> carregar;
  };
  const QList<Caso> casos{{"fora da leitura", [](ReciboEmGeracao &) {}, {ana}},
                          {"outro período", [](ReciboEmGeracao &r) { r.numPeriodo = 5; }, {}},
                          {"fixa sem código", [this, rui](ReciboEmGeracao &) { fixa(rui, 4242, "1", "100"); }, {}}};
  for (const Caso &k : casos) {
    ReciboEmGeracao r = recibo(rui, 99);
    k.prepara(r);
    bool ok = true;
    QString erro;
    EXPECT_TRUE(gera(r, k.carregar, &ok, &erro).isEmpty()) << k.nome;
    EXPECT_FALSE(ok) << k.nome;
    EXPECT_TRUE(erro.contains(QStringLiteral("12 - Rui"))) << k.nome << erro.toStdString();
  }
}

// A status's complement code or an additional slip's base code that does not
// exist leaves that slip without the line, not without the slip: the other
// lines are made.
TEST_P(LinhasEntradaTest, AMissingComplementOrBaseCodeLeavesTheLineOut) {
  const int rui = funcionario(QStringLiteral("12"), QStringLiteral("Rui"));
  fixa(rui, hx, "1", "100");
  struct Caso {
    const char *nome;
    short tipo, status;
    QList<int> codigos;
  };
  for (const Caso &k : {Caso{"complemento", 0, 4, {}}, Caso{"adicional", 1, 0, {hx}}}) {
    SCOPED_TRACE(k.nome);
    ReciboEmGeracao r = recibo(rui, 99);
    r.tipo = k.tipo;
    r.status = k.status;
    r.idRemBase = 4242;
    r.idRemExtra = {hx};
    LinhasEntrada l(ctx);
    ASSERT_TRUE(l.carrega(periodo, {}));
    Funcionario f(ctx, rui);
    ASSERT_TRUE(f.ok);
    ASSERT_TRUE(l.gera(r, f.p, f.h)) << l.ErroMsg().toStdString();
    QList<int> codigos;
    for (const LinhaEntrada &x : l.linhas())
      codigos << x.idCodRem;
    EXPECT_EQ(codigos, k.codigos);
  }
}

// Cost-centre mode: the reclassified rows of a code make one line; at full
// attendance a base-salary code (RVB) takes the employee's standing value,
// and a code adjusted without absences does so only without holidays.
TEST_P(LinhasEntradaTest, ReclassifiedLinesWithFullAttendance) {
  const int aj = codigo(QStringLiteral("AJ"), 10, 0, 1, "1", 0, 1);
  const int ds = codigo(QStringLiteral("DX"), 0, 0, 0, "0", 0, 0, 1);
  fixa(ana, vb, "1", "100");      // worth 1000 counted as a whole
  fixa(ana, aj, "3", "50", "60"); // worth 3 x 60 at 50 %
  auto recl = [&](int cod, const QString &codRem, const char *horas, const char *total, int cc) {
    exec(QStringLiteral("INSERT INTO Reclassificado (IdCodRem, IdPessoa, CodRem, NumRecibo, NumPeriodo, CodPessoa, "
                        "ValRef, NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, IdCCusto, IdCategoria, Registo) "
                        "VALUES (?, ?, ?, 300, 4, '7', 2, 0, ?, 41.6667, ?, ?, 1, '2025-04-02')"),
         {cod, ana, codRem, QString::fromLatin1(horas), total ? QVariant(QString::fromLatin1(total)) : QVariant(), cc});
  };
  recl(vb, QStringLiteral("VB"), "8", "333.33", 1);
  recl(aj, QStringLiteral("AJ"), "1", "50", 1);
  recl(vb, QStringLiteral("VB"), "8", "333.33", 2);
  recl(ds, QStringLiteral("DX"), "0", nullptr, 1);
  recl(vb, QStringLiteral("VB"), "8", "333.33", 3);
  struct Caso {
    const char *assiduidade;
    bool ferias, ignoraFaltas;
    const char *vb, *aj, *horasVb;
  };
  for (const Caso &k : {Caso{"100", false, false, "1000", "90", "24"}, Caso{"99.5", false, false, "999.99", "50", "24"},
                        Caso{"100", true, false, "1000", "50", "24"}, Caso{"99.5", false, true, "999.99", "50", "0"}}) {
    exec(QStringLiteral("DELETE FROM Ferias"));
    if (k.ferias)
      exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria) VALUES (?, '2025-04-08', 0)"), {ana});
    assiduidade = M(k.assiduidade);
    ReciboEmGeracao r = recibo(ana, 300);
    r.custos = true;
    r.ignoraFaltas = k.ignoraFaltas;
    const QList<LinhaEntrada> ls = gera(r);
    ASSERT_EQ(ls.size(), 3) << k.assiduidade;
    EXPECT_EQ(ls[0].idCodRem, aj);
    EXPECT_EQ(ls[0].valorEfectivo, M(k.aj)) << k.assiduidade << k.ferias;
    EXPECT_EQ(ls[1].idCodRem, ds);
    EXPECT_EQ(ls[1].tipoRem, 1); // a discount code's line
    EXPECT_EQ(ls[2].idCodRem, vb);
    EXPECT_EQ(ls[2].valorEfectivo, M(k.vb)) << k.assiduidade;
    EXPECT_EQ(ls[2].qtHoras, M(k.horasVb));
    EXPECT_EQ(ls[2].valorUnit, M("41.67"));
    EXPECT_EQ(ls[2].valRef, 2);
    EXPECT_EQ(ls[2].registo, QStringLiteral("2025-04-02"));
    EXPECT_EQ(ls[2].numLinhaRem, 3);
  }
}

// Days and hours of the input lines that fall on a half round to the even
// digit: a movement's quantity and a reclassified line's days and hours.
TEST_P(LinhasEntradaTest, DaysAndHoursOnAHalfRoundToEven) {
  const int mf = codigo(QStringLiteral("MF"), 10, 0, 1, "1");
  movimento(ana, mf, QStringLiteral("2025-04-07"), 1, "2.125", "12");
  const QList<LinhaEntrada> ls = gera(recibo(ana, 90));
  ASSERT_EQ(ls.size(), 1);
  EXPECT_EQ(ls[0].qtDias, M("2.12")); // 2.13 rounding the half up
  EXPECT_EQ(ls[0].valorEfectivo, M("25.5"));
  // Valued by the formula: the units times the code's quantity.
  exec(QStringLiteral("DELETE FROM Movimento"));
  const int hy = codigo(QStringLiteral("HY"), 2, 0, 2, "1"); // one hour of the hourly pay a unit
  movimento(ana, hy, QStringLiteral("2025-04-07"), 1, "2.125", "0");
  const QList<LinhaEntrada> hs = gera(recibo(ana, 91));
  ASSERT_EQ(hs.size(), 1);
  EXPECT_EQ(hs[0].qtHoras, M("2.12"));        // 2.13 rounding the half up
  EXPECT_EQ(hs[0].valorEfectivo, M("13.28")); // 6.25 x 2.125 = 13.28125

  exec(QStringLiteral("DELETE FROM Movimento"));
  exec(QStringLiteral("INSERT INTO Reclassificado (IdCodRem, IdPessoa, CodRem, NumRecibo, NumPeriodo, CodPessoa, "
                      "ValRef, NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, IdCCusto, IdCategoria, Registo) "
                      "VALUES (?, ?, 'HX', 301, 4, '7', 2, 2.385, 8.125, 10, 81.25, 1, 1, '2025-04-02')"),
       {hx, ana});
  ReciboEmGeracao r = recibo(ana, 301);
  r.custos = true;
  const QList<LinhaEntrada> rs = gera(r);
  ASSERT_EQ(rs.size(), 1);
  EXPECT_EQ(rs[0].qtDias, M("2.38"));  // 2.39 rounding the half up
  EXPECT_EQ(rs[0].qtHoras, M("8.12")); // 8.13 rounding the half up
}

// A negative quantity is taken only on a line whose total is negative; with a
// total of zero or more the slip gets none of its lines, and the refusal is
// the bare text (the run adds the employee).
TEST_P(LinhasEntradaTest, ANegativeQuantityNeedsANegativeTotal) {
  struct Caso {
    const char *dias, *total;
    bool aceite;
  };
  for (const Caso &k : {Caso{"-2", "-40", true}, Caso{"-2", "0", false}, Caso{"2", "0", true}}) {
    SCOPED_TRACE(testing::Message() << k.dias << " " << k.total);
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    for (const int cod : {hx, fx})
      exec(QStringLiteral("INSERT INTO Reclassificado (IdCodRem, IdPessoa, CodRem, NumRecibo, NumPeriodo, CodPessoa, "
                          "ValRef, NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, IdCCusto, IdCategoria, Registo) "
                          "VALUES (?, ?, ?, 302, 4, '7', 1, ?, 0, 20, ?, 1, 1, '2025-04-02')"),
           {cod, ana, cod == hx ? QStringLiteral("HX") : QStringLiteral("FX"),
            QString::fromLatin1(cod == hx ? k.dias : "1"), QString::fromLatin1(cod == hx ? k.total : "20")});
    ReciboEmGeracao r = recibo(ana, 302);
    r.custos = true;
    bool ok = false;
    QString erro;
    const QList<LinhaEntrada> ls = gera(r, {}, &ok, &erro);
    EXPECT_EQ(ok, k.aceite);
    if (k.aceite) {
      ASSERT_EQ(ls.size(), 2);
      EXPECT_EQ(ls[1].qtDias, M(k.dias));
    } else {
      EXPECT_TRUE(ls.isEmpty());
      EXPECT_EQ(erro, QStringLiteral("Quantidade Reclassificada negativa com valor >= zero."));
    }
  }
}

// A line's unit value is taken to the quantity decimals and then, as every
// amount of a line, to the currency's; its total is computed on the exact unit
// value.
TEST_P(LinhasEntradaTest, TheUnitValueEndsAtTheCurrencysDecimals) {
  ctx.Configuracao.setQtDecimais(4);
  const int tr = codigo(QStringLiteral("TR"), 0, 8, 1, "3"); // a third of the salary a day, three days
  const int ts = codigo(QStringLiteral("TS"), 0, 8, 1, "8"); // an eighth a day, eight days
  fixa(ana, tr, "1", "100");
  fixa(ana, ts, "1", "100");
  const QList<LinhaEntrada> ls = gera(recibo(ana, 92));
  ASSERT_EQ(ls.size(), 2);
  EXPECT_EQ(ls[0].valorUnit, M("333.33")); // 333.3333 to the quantity decimals
  EXPECT_EQ(ls[0].qtDias, M("3"));
  EXPECT_EQ(ls[0].valorEfectivo, M("1000"));
  EXPECT_EQ(ls[1].valorUnit, M("125"));
  ctx.Configuracao.setQtDecimais(2);
}

// A large quantity multiplies the unit value as the formula left it, not
// one taken to four decimals first: 1000 / 30 a day of April over 1000 days
// is 33 333.33 (33.3333 x 1000 would be 33 333.30).
TEST_P(LinhasEntradaTest, ALargeQuantityTakesTheExactUnitValue) {
  const int dm = codigo(QStringLiteral("DM"), 0, 11, 0); // the salary over the month's days, the line's quantity
  fixa(ana, dm, "1000", "100");
  const QList<LinhaEntrada> ls = gera(recibo(ana, 93));
  ASSERT_EQ(ls.size(), 1);
  EXPECT_EQ(ls[0].qtDias, M("1000"));
  EXPECT_EQ(ls[0].valorUnit, M("33.33"));
  EXPECT_EQ(ls[0].valorEfectivo, M("33333.33"));
}

// At full attendance a reclassified code that adjusts is worth its standing
// line; a quantity of 0 or less there counts as 1 and a percentage of 0 or
// less as 100.
TEST_P(LinhasEntradaTest, FullAttendanceTakesQuantityOneAndPercentHundred) {
  const int aj = codigo(QStringLiteral("AJ"), 10, 0, 1, "1", 0, 1);
  struct Caso {
    const char *qt, *perc, *valor;
  };
  for (const Caso &k : {Caso{"3", "50", "90"}, Caso{"0", "0", "60"}, Caso{"-2", "-5", "60"}, Caso{"2", "-5", "120"},
                        Caso{"-2", "50", "30"}}) {
    SCOPED_TRACE(std::string(k.qt) + " " + k.perc);
    exec(QStringLiteral("DELETE FROM Remuneracoes"));
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    fixa(ana, aj, k.qt, k.perc, "60");
    exec(QStringLiteral("INSERT INTO Reclassificado (IdCodRem, IdPessoa, CodRem, NumRecibo, NumPeriodo, CodPessoa, "
                        "ValRef, NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, IdCCusto, IdCategoria, Registo) "
                        "VALUES (?, ?, 'AJ', 302, 4, '7', 2, 0, 1, 50, 50, 1, 1, '2025-04-02')"),
         {aj, ana});
    assiduidade = M("100");
    ReciboEmGeracao r = recibo(ana, 302);
    r.custos = true;
    const QList<LinhaEntrada> ls = gera(r);
    ASSERT_EQ(ls.size(), 1);
    EXPECT_EQ(ls[0].valorEfectivo, M(k.valor));
  }
}

// The prize line: the part of each prize the slip already pays through the
// linked reclassified line is discounted, the rest rounded up by the
// class's step; the prizes are written back at grava.
TEST_P(LinhasEntradaTest, PrizeLine) {
  const int b = codigo(QStringLiteral("B"), 0, 0, 0);
  const int p = codigo(QStringLiteral("P"), 10, 0, 1, "1");
  const int resumo = codigo(QStringLiteral("PR"), 10, 0, 1, "1");
  const int classe = conn->insertReturningId(QStringLiteral("INSERT INTO ClasseF (DescClasseF, IdRemResumo, "
                                                            "ArredClasseF) VALUES ('A', ?, 0)"),
                                             {resumo}, QStringLiteral("IdClasseF"))
                         .toInt();
  exec(QStringLiteral("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, NotasCLF) VALUES (?, ?, 'B')"), {classe, p});
  const int rosa = funcionario(QStringLiteral("20"), QStringLiteral("Rosa"), "8", classe);
  const int premio = conn->insertReturningId(QStringLiteral("INSERT INTO Premio (NumPeriodo, IdPessoa, IdRecibo) "
                                                            "VALUES (4, ?, 0)"),
                                             {rosa}, QStringLiteral("IdPremio"))
                         .toInt();
  auto linhaPremio = [&](const char *valor, int rem) {
    return conn
        ->insertReturningId(QStringLiteral("INSERT INTO PremioLin (IdPremio, IdRem, IdCC, IdCA, QuantidadePR, "
                                           "VUnitarioPR) VALUES (?, ?, 3, 7, 2, ?)"),
                            {premio, rem, QString::fromLatin1(valor)}, QStringLiteral("IdLinPR"))
        .toInt();
  };
  const int l1 = linhaPremio("30.6", p);
  const int l2 = linhaPremio("10", p);
  linhaPremio("500", b); // not a prize code of her class
  exec(QStringLiteral("INSERT INTO Reclassificado (IdCodRem, IdPessoa, CodRem, NumRecibo, NumPeriodo, CodPessoa, "
                      "VTotalRecl, IdCCusto, IdCategoria) VALUES (?, ?, 'B', 400, 4, '20', 40, 3, 7)"),
       {b, rosa});
  // Prizes of 61.20 + 20 against 40 paid: 41.20 left.
  struct Caso {
    const char *passo, *linha, *acerto;
  };
  for (const Caso &k :
       {Caso{"0", "41.2", nullptr}, Caso{"5", "45", "3.8"}, Caso{"0.5", "42", "0.8"}, Caso{"1", "42", "0.8"}}) {
    exec(QStringLiteral("UPDATE ClasseF SET ArredClasseF = ?"), {QString::fromLatin1(k.passo)});
    exec(QStringLiteral("UPDATE PremioLin SET VDescontoPR = 0, VAcertoPR = 0"));
    exec(QStringLiteral("UPDATE Premio SET IdRecibo = 0"));
    ReciboEmGeracao r = recibo(rosa, 400);
    r.custos = true;
    LinhasEntrada le(ctx);
    ASSERT_TRUE(le.carrega(periodo, {rosa}));
    Funcionario f(ctx, rosa);
    ASSERT_TRUE(le.gera(r, f.p, f.h)) << le.ErroMsg().toStdString();
    const QList<LinhaEntrada> ls = le.linhas();
    ASSERT_EQ(ls.size(), 2) << k.passo;
    EXPECT_EQ(ls[1].idCodRem, resumo);
    EXPECT_EQ(ls[1].valorEfectivo, M(k.linha)) << k.passo;
    EXPECT_EQ(ls[1].valorUnit, M(k.linha));
    EXPECT_EQ(ls[1].coeficiente, M("100"));
    ASSERT_TRUE(le.grava()) << le.ErroMsg().toStdString();
    auto valor = [&](const char *col, int id) {
      return Money::fromVariant(
          conn->scalar(QStringLiteral("SELECT %1 FROM PremioLin WHERE IdLinPR = ?").arg(QLatin1String(col)), {id}));
    };
    EXPECT_EQ(valor("VDescontoPR", l1), M("40"));
    EXPECT_EQ(valor("VDescontoPR", l2), Money());
    EXPECT_EQ(valor("VAcertoPR", l1), Money());
    EXPECT_EQ(valor("VAcertoPR", l2), k.acerto ? M(k.acerto) : Money()) << k.passo;
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdRecibo FROM Premio WHERE IdPremio = ?"), {premio}).toInt(), 1400);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = 1400")).toInt(), 2);
    exec(QStringLiteral("DELETE FROM RemReciboRecl"));
  }
  // A prize of a fraction of a cent: the line's total and unit value are
  // written to the cent, an exact half to the even digit (41.325 to 41.32).
  exec(QStringLiteral("UPDATE ClasseF SET ArredClasseF = 0"));
  exec(QStringLiteral("UPDATE PremioLin SET VUnitarioPR = ? WHERE IdLinPR = ?"), {QStringLiteral("10.0625"), l2});
  {
    ReciboEmGeracao r = recibo(rosa, 400);
    r.custos = true;
    LinhasEntrada le(ctx);
    ASSERT_TRUE(le.carrega(periodo, {rosa}));
    Funcionario f(ctx, rosa);
    ASSERT_TRUE(le.gera(r, f.p, f.h)) << le.ErroMsg().toStdString();
    const QList<LinhaEntrada> ls = le.linhas();
    ASSERT_EQ(ls.size(), 2);
    EXPECT_EQ(ls[1].valorEfectivo, M("41.32"));
    EXPECT_EQ(ls[1].valorUnit, M("41.32"));
    // The prizes' discounted parts that cannot be written: the stage and the
    // database's reason.
    exec(QStringLiteral("ALTER TABLE PremioLin DROP COLUMN VDescontoPR"));
    EXPECT_FALSE(le.grava());
    EXPECT_TRUE(le.ErroMsg().startsWith(QStringLiteral("(5)FALHA GRAVE - GERAR LINHAS DE PRÉMIOS\nFalha ao registar "
                                                       "o desconto de um prémio: ")))
        << le.ErroMsg().toStdString();
  }
  // A reclassified line the prizes do not use up, and a class that is not
  // defined, refuse the slip.
  exec(QStringLiteral("UPDATE Reclassificado SET VTotalRecl = 150"));
  bool ok = true;
  QString erro;
  ReciboEmGeracao r = recibo(rosa, 400);
  r.custos = true;
  EXPECT_TRUE(gera(r, {}, &ok, &erro).isEmpty());
  EXPECT_FALSE(ok);
  EXPECT_EQ(erro, QStringLiteral("Recibo Nº 400: a remuneração [B] não foi gasta na totalidade."));
  exec(QStringLiteral("DELETE FROM ClasseF"));
  gera(r, {}, &ok, &erro);
  EXPECT_FALSE(ok);
  EXPECT_EQ(erro, QStringLiteral("Recibo Nº 400: Classe funcionário não definida."));
  // The class or the prize lines that cannot be read: the step's heading
  // with its stage, then what was being read and the database's reason.
  for (const auto &[tabela, fase] :
       {std::pair{"ClasseF", 1}, std::pair{"Reclassificado", 3}, std::pair{"PremioLin", 4}}) {
    SCOPED_TRACE(tabela);
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO SemTabela").arg(QLatin1String(tabela)));
    LinhasEntrada le(ctx);
    EXPECT_FALSE(le.carrega(periodo, {rosa}));
    EXPECT_TRUE(
        le.ErroMsg().startsWith(QStringLiteral("(%1)FALHA GRAVE - GERAR LINHAS DE PRÉMIOS\nFalha ao ler ").arg(fase)))
        << le.ErroMsg().toStdString();
    exec(QStringLiteral("ALTER TABLE SemTabela RENAME TO %1").arg(QLatin1String(tabela)));
  }
}

// A statement of the prizes that fails inside the run's transaction is asked
// about with its stage and reason: Yes runs it again and the run goes on in
// the same transaction, No ends the call with no message of its own.
TEST_P(LinhasEntradaTest, AFailedPrizeStatementIsAskedAgain) {
  const int b = codigo(QStringLiteral("B"), 0, 0, 0);
  const int p = codigo(QStringLiteral("P"), 10, 0, 1, "1");
  const int resumo = codigo(QStringLiteral("PR"), 10, 0, 1, "1");
  const int classe = conn->insertReturningId(QStringLiteral("INSERT INTO ClasseF (DescClasseF, IdRemResumo, "
                                                            "ArredClasseF) VALUES ('A', ?, 0)"),
                                             {resumo}, QStringLiteral("IdClasseF"))
                         .toInt();
  exec(QStringLiteral("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, NotasCLF) VALUES (?, ?, 'B')"), {classe, p});
  const int rosa = funcionario(QStringLiteral("20"), QStringLiteral("Rosa"), "8", classe);
  const int premio = conn->insertReturningId(QStringLiteral("INSERT INTO Premio (NumPeriodo, IdPessoa, IdRecibo) "
                                                            "VALUES (4, ?, 0)"),
                                             {rosa}, QStringLiteral("IdPremio"))
                         .toInt();
  const int linha = conn->insertReturningId(QStringLiteral("INSERT INTO PremioLin (IdPremio, IdRem, IdCC, IdCA, "
                                                           "QuantidadePR, VUnitarioPR) VALUES (?, ?, 3, 7, 2, 30)"),
                                            {premio, p}, QStringLiteral("IdLinPR"))
                        .toInt();
  exec(QStringLiteral("INSERT INTO Reclassificado (IdCodRem, IdPessoa, CodRem, NumRecibo, NumPeriodo, CodPessoa, "
                      "VTotalRecl, IdCCusto, IdCategoria) VALUES (?, ?, 'B', 400, 4, '20', 40, 3, 7)"),
       {b, rosa});
  auto desconto = [&]() {
    return Money::fromVariant(
        conn->scalar(QStringLiteral("SELECT VDescontoPR FROM PremioLin WHERE IdLinPR = ?"), {linha}));
  };
  const QString cabeca = QStringLiteral("FALHA GRAVE - GERAR LINHAS DE PRÉMIOS\n");
  DbTransaction tx(*conn);
  ASSERT_TRUE(tx.isOpen());
  QStringList perguntas;
  QString desfaz; // what the answer Yes mends first
  bool resposta = true;
  auto corre = [&](LinhasEntrada &le) {
    le.setRepete([&](const QString &falha) {
      perguntas << falha;
      if (resposta)
        exec(desfaz);
      return resposta;
    });
  };
  {
    // A read of the prize classes, then a write of a discounted part, each
    // asked once and done the second time.
    LinhasEntrada le(ctx);
    corre(le);
    exec(QStringLiteral("ALTER TABLE ClasseF RENAME TO ClasseFFora"));
    desfaz = QStringLiteral("ALTER TABLE ClasseFFora RENAME TO ClasseF");
    ASSERT_TRUE(le.carrega(periodo, {rosa})) << le.ErroMsg().toStdString();
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas[0].startsWith(QStringLiteral("(1)") + cabeca +
                                        QStringLiteral("Falha ao ler as classes de prémios do período: ")))
        << perguntas[0].toStdString();
    ReciboEmGeracao r = recibo(rosa, 400);
    r.custos = true;
    Funcionario f(ctx, rosa);
    ASSERT_TRUE(le.gera(r, f.p, f.h)) << le.ErroMsg().toStdString();
    exec(QStringLiteral("ALTER TABLE PremioLin RENAME COLUMN VDescontoPR TO VDescontoFora"));
    desfaz = QStringLiteral("ALTER TABLE PremioLin RENAME COLUMN VDescontoFora TO VDescontoPR");
    ASSERT_TRUE(le.grava()) << le.ErroMsg().toStdString();
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_TRUE(perguntas[1].startsWith(QStringLiteral("(5)") + cabeca +
                                        QStringLiteral("Falha ao registar o desconto de um prémio: ")))
        << perguntas[1].toStdString();
    EXPECT_EQ(desconto(), M("40"));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdRecibo FROM Premio WHERE IdPremio = ?"), {premio}).toInt(), 1400);
  }
  {
    // No: the call fails with no message of its own.
    exec(QStringLiteral("UPDATE PremioLin SET VDescontoPR = 0"));
    exec(QStringLiteral("DELETE FROM RemReciboRecl"));
    LinhasEntrada le(ctx);
    corre(le);
    ASSERT_TRUE(le.carrega(periodo, {rosa}));
    ReciboEmGeracao r = recibo(rosa, 400);
    r.custos = true;
    Funcionario f(ctx, rosa);
    ASSERT_TRUE(le.gera(r, f.p, f.h));
    exec(QStringLiteral("ALTER TABLE PremioLin RENAME COLUMN VDescontoPR TO VDescontoFora"));
    resposta = false;
    EXPECT_FALSE(le.grava());
    EXPECT_EQ(perguntas.size(), 3);
    EXPECT_TRUE(le.ErroMsg().isEmpty()) << le.ErroMsg().toStdString();
  }
  tx.rollback();
}

// A load of the whole period and a load of one employee give that employee
// the same lines; grava writes them as queued.
TEST_P(LinhasEntradaTest, WholePeriodAndOneEmployeeGiveTheSameLines) {
  const int rui = funcionario(QStringLiteral("12"), QStringLiteral("Rui"));
  const int ds = codigo(QStringLiteral("DS"), 0, 0, 0, "0", 0, 0, 1);
  const int mf = codigo(QStringLiteral("MF"), 10, 0, 1, "1");
  for (int id : {ana, rui}) {
    fixa(id, vb, "1", "100");
    fixa(id, hx, id == ana ? "2" : "3", "100");
    movimento(id, mf, QStringLiteral("2025-04-10"), 1, "2", id == ana ? "7" : "9");
    exec(QStringLiteral("INSERT INTO Descontos (IdPessoa, IdCodRem, Tipo, QtDesconto, PercDesconto) VALUES (?, ?, 1, "
                        "1, 2)"),
         {id, ds});
  }
  LinhasEntrada todos(ctx);
  ASSERT_TRUE(todos.carrega(periodo, {}));
  for (int id : {ana, rui}) {
    Funcionario f(ctx, id);
    ASSERT_TRUE(todos.gera(recibo(id, id), f.p, f.h)) << todos.ErroMsg().toStdString();
  }
  const QList<LinhaEntrada> lista = todos.linhas();
  ASSERT_EQ(lista.size(), 8);
  for (int id : {ana, rui}) {
    QList<LinhaEntrada> dele;
    for (const LinhaEntrada &l : lista)
      if (l.idPessoa == id)
        dele << l;
    EXPECT_EQ(gera(recibo(id, id), {id}), dele) << id;
  }
  ASSERT_TRUE(todos.grava()) << todos.ErroMsg().toStdString();
  EXPECT_TRUE(todos.linhas().isEmpty());
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT IdRecibo, NumLinhaRem, TipoRem, IdCodRem, QtDias, QtHoras, "
                                            "ValorUnit, ValorEfectivo, Coeficiente, Registo, CodPessoa FROM "
                                            "RemReciboRecl ORDER BY IdRemRecRecl")));
  for (const LinhaEntrada &l : lista) {
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), l.idRecibo);
    EXPECT_EQ(q.value(1).toInt(), l.numLinhaRem);
    EXPECT_EQ(q.value(2).toInt(), l.tipoRem);
    EXPECT_EQ(q.value(3).toInt(), l.idCodRem);
    EXPECT_EQ(Money::fromVariant(q.value(4)), l.qtDias);
    EXPECT_EQ(Money::fromVariant(q.value(5)), l.qtHoras);
    EXPECT_EQ(Money::fromVariant(q.value(6)), l.valorUnit);
    EXPECT_EQ(Money::fromVariant(q.value(7)), l.valorEfectivo);
    EXPECT_EQ(Money::fromVariant(q.value(8)), l.coeficiente);
    EXPECT_EQ(LeituraValores::texto(q.value(9)), l.registo);
    EXPECT_EQ(q.value(10).toString(), l.codPessoa);
  }
  EXPECT_FALSE(q.next());
}

// A deduction line that cannot be written is error 9, a remuneration line
// error 10, each with its own text and the database's reason; nothing of the
// other kind decides it.
TEST_P(LinhasEntradaTest, AFailedWriteIsToldByTheKindOfItsLine) {
  const int ds = codigo(QStringLiteral("DS"), 0, 0, 0, "0", 0, 0, 1);
  fixa(ana, vb, "1", "100");
  exec(QStringLiteral("INSERT INTO Descontos (IdPessoa, IdCodRem, Tipo, QtDesconto, PercDesconto) VALUES (?, ?, 1, 1, "
                      "2)"),
       {ana, ds});
  struct Caso {
    int tipoRecusado, erro;
    const char *texto;
  };
  const Caso casos[] = {{1, 9, "Falha ao registar Descontos Não Oficiais do Recibo. "},
                        {0, 10, "Falha ao Gravar Linhas de Remunerações de Reclassificações. "}};
  for (const Caso &k : casos) {
    if (conn->dialect().isSQLite()) {
      exec(QStringLiteral("CREATE TRIGGER RecusaLinha BEFORE INSERT ON RemReciboRecl WHEN NEW.TipoRem = %1 BEGIN "
                          "SELECT RAISE(ABORT, 'linha recusada'); END")
               .arg(k.tipoRecusado));
    } else {
      exec(QStringLiteral("CREATE FUNCTION recusa_linha() RETURNS trigger AS $$ BEGIN IF NEW.TipoRem = %1 THEN "
                          "RAISE EXCEPTION 'linha recusada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
               .arg(k.tipoRecusado));
      exec(QStringLiteral("CREATE TRIGGER RecusaLinha BEFORE INSERT ON RemReciboRecl FOR EACH ROW EXECUTE FUNCTION "
                          "recusa_linha()"));
    }
    LinhasEntrada le(ctx);
    ASSERT_TRUE(le.carrega(periodo, {ana}));
    Funcionario f(ctx, ana);
    ASSERT_TRUE(le.gera(recibo(ana, 60), f.p, f.h)) << le.ErroMsg().toStdString();
    ASSERT_EQ(le.linhas().size(), 2);
    EXPECT_FALSE(le.grava());
    EXPECT_EQ(le.ErroNum(), k.erro);
    EXPECT_TRUE(le.ErroMsg().startsWith(QString::fromUtf8(k.texto))) << le.ErroMsg().toStdString();
    EXPECT_TRUE(le.ErroMsg().contains(QStringLiteral("linha recusada"))) << le.ErroMsg().toStdString();
    if (conn->dialect().isSQLite()) {
      exec(QStringLiteral("DROP TRIGGER RecusaLinha"));
    } else {
      exec(QStringLiteral("DROP TRIGGER RecusaLinha ON RemReciboRecl"));
      exec(QStringLiteral("DROP FUNCTION recusa_linha()"));
    }
    exec(QStringLiteral("DELETE FROM RemReciboRecl"));
  }
}

QV_INSTANTIATE_DB_TEST(LinhasEntradaTest);
