#include "ClsRemuneracao.h"
#include "CodRemuneracoesListas.h"
#include "ConfigBase.h"
#include "LeituraColunas.h"
#include "PayrollFixture.h"
#include "clsCalculo.h"
#include "clsDadosPessoa.h"
#include "clsProcessaDiasHoras.h"
#include "clsValoresRemuneracao.h"

namespace {
Money M(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}
// An exact quotient, as the formula leaves its results.
Fracao F(const char *n, int d) {
  return Fracao(M(n)) / Fracao::deInteiro(d);
}

// A context whose every figure is distinct, so each selector shows its own.
clsCalculo contexto() {
  clsCalculo c;
  c.setVencimentoBase(M("1000"));
  c.setVencimentoDiario(M("40"));
  c.setVencimentoHora(M("5"));
  c.setSubsidioTurno(M("50"));
  c.setSubsidioRefeicao(M("6"));
  c.setDiuturnidadesValor(M("20"));
  c.setDiuturnidadesNumero(M("2"));
  c.setIHT(M("10"));
  c.setAJCP(M("7"));
  c.setAJCE(M("9"));
  c.setDescontoHora(M("3"));
  c.setValorFixo(M("125.5"));
  c.setSubNatalFeriasRef(M("800"));
  c.setHorasMes(M("160"));
  c.setDiasSemana(M("5"));
  c.setHorasDia(M("8"));
  c.setDiasUteisPeriodo(M("22"));
  c.setDiasUteisPagar(M("20"));
  c.setDiasUteisTrabalhados(M("18"));
  c.setHorasUteisPeriodo(M("176"));
  c.setHorasUteisPagar(M("160"));
  c.setHorasUteisTrabalhadas(M("144"));
  c.setNumeroHoras(M("4"));
  c.setNumeroDias(M("2"));
  c.setDiasFerias(M("2"));
  c.setHorasFerias(M("16"));
  c.setDiasMensais(M("30"));
  c.setHorasMensais(M("240"));
  c.setDiasSubRefeicao(M("19"));
  c.setDiasUteisCompletos(M("17"));
  c.setDiasAJCP(M("3"));
  c.setDiasAJCE(M("1"));
  return c;
}
} // namespace

TEST(LinhaFormula, EveryValueBasis) {
  // Divisor 0 and quantity 1 (NumeroDias 2): the unit value is the base.
  struct Caso {
    int base;
    const char *unitario;
  };
  // R counts the IHT by its amount: 20 x 2 + 50 + 1000 + 10 % of 1000 = 1190;
  // H = R / 160 = 7.4375.
  for (const Caso &k : {Caso{0, "1000"}, Caso{1, "40"}, Caso{2, "5"}, Caso{3, "50"}, Caso{4, "6"}, Caso{5, "20"},
                        Caso{6, "100"}, Caso{7, "7"}, Caso{8, "9"}, Caso{9, "3"}, Caso{10, "125.5"}, Caso{11, "1190"},
                        Caso{12, "59.5"}, Caso{13, "7.4375"}, Caso{14, "800"}}) {
    clsCalculo c = contexto();
    c.setUnidadeBase(k.base);
    c.setUnidadeFactor(1);
    EXPECT_TRUE(c.CalculaRemuneracao()) << k.base;
    EXPECT_EQ(c.ValorUnitario(), M(k.unitario)) << k.base;
    EXPECT_EQ(c.Quantidade(), M("2")) << k.base;
    EXPECT_EQ(c.ValorFinal(), M(k.unitario).multiply(M("2"))) << k.base;
  }
  clsCalculo c = contexto();
  c.setUnidadeBase(15);
  EXPECT_FALSE(c.CalculaRemuneracao());
  EXPECT_EQ(c.ValorUnitario(), Money());
  EXPECT_FALSE(c.ErroCalculo());
  // Without monthly hours the hourly constant pay is R x 12 / (52 weeks).
  c = contexto();
  c.setHorasMes(Money());
  c.setVencimentoBase(M("1100"));
  c.setUnidadeBase(13);
  ASSERT_TRUE(c.CalculaRemuneracao());
  EXPECT_EQ(c.ValorUnitario(), M("7.5")); // (40 + 50 + 1100 + 110) x 12 / 2080
  c.setDiasSemana(Money());
  EXPECT_FALSE(c.CalculaRemuneracao());
  EXPECT_TRUE(c.ErroCalculo());
}

TEST(LinhaFormula, EveryDivisorBasis) {
  // The unit value is the exact quotient 1000 / D.
  struct Caso {
    int divisor;
    int d;
    bool referenciaDias;
  };
  for (const Caso &k : {Caso{0, 1, true}, Caso{1, 22, true}, Caso{2, 20, true}, Caso{3, 18, true}, Caso{4, 176, false},
                        Caso{5, 160, false}, Caso{6, 144, false}, Caso{7, 4, false}, Caso{8, 2, true}, Caso{9, 2, true},
                        Caso{10, 16, false}, Caso{11, 30, true}, Caso{12, 240, false}, Caso{20, 1, true}}) {
    clsCalculo c = contexto();
    c.setUnidadeDivisor(k.divisor);
    c.setUnidadeFactor(15);
    EXPECT_TRUE(c.CalculaRemuneracao()) << k.divisor;
    EXPECT_EQ(c.ValorUnitario(), F("1000", k.d)) << k.divisor;
    EXPECT_EQ(c.ReferenciaDias(), k.referenciaDias) << k.divisor;
    EXPECT_FALSE(c.ReferenciaHoras());
  }
  clsCalculo c = contexto();
  c.setUnidadeDivisor(13);
  EXPECT_FALSE(c.CalculaRemuneracao());
  EXPECT_EQ(c.ValorFinal(), Money());
  // A divisor figure of 0 divides by 1.
  c.setUnidadeDivisor(2);
  c.setDiasUteisPagar(Money());
  c.setUnidadeFactor(1);
  ASSERT_TRUE(c.CalculaRemuneracao());
  EXPECT_EQ(c.ValorUnitario(), M("1000"));
  // Nothing is rounded: the final value is the exact product 1000 / 30 x 17.
  c = contexto();
  c.setUnidadeDivisor(11);
  c.setUnidadeFactor(6);
  ASSERT_TRUE(c.CalculaRemuneracao());
  EXPECT_EQ(c.ValorFinal(), F("17000", 30));
  // A caller that applies a large quantity of its own to the unit value
  // rounds once, to the cent: 1000 / 30 x 1000 is 33 333.33, where the unit
  // value at four decimals would give 33 333.30.
  c.setUnidadeFactor(0);
  ASSERT_TRUE(c.CalculaRemuneracao());
  EXPECT_EQ((c.ValorUnitario() * Fracao::deInteiro(1000)).arredonda(2), M("33333.33"));
}

TEST(LinhaFormula, EveryQuantityBasis) {
  struct Caso {
    int factor;
    const char *quantidade;
    bool horas;
  };
  for (const Caso &k :
       {Caso{0, "0", false}, Caso{1, "2", false}, Caso{2, "4", true}, Caso{3, "19", false}, Caso{4, "20", false},
        Caso{5, "18", false}, Caso{6, "17", false}, Caso{7, "20", true}, Caso{8, "18", true}, Caso{9, "2", false},
        Caso{10, "2", true}, Caso{11, "22", false}, Caso{12, "22", true}, Caso{13, "3", false}, Caso{14, "1", false},
        Caso{15, "30", false}, Caso{16, "30", true}, Caso{17, "0", false}}) {
    clsCalculo c = contexto();
    c.setUnidadeFactor(k.factor);
    EXPECT_TRUE(c.CalculaRemuneracao()) << k.factor;
    EXPECT_EQ(c.Quantidade(), M(k.quantidade)) << k.factor;
    EXPECT_EQ(c.UnidadeHoras(), k.horas) << k.factor;
    EXPECT_EQ(c.UnidadeDias(), !k.horas) << k.factor;
    EXPECT_EQ(CodRemuneracoesListas::ModoQuantidadeEmDias(k.factor), !k.horas) << k.factor;
  }
  // Seniority steps carry their own count under quantity 0.
  clsCalculo c = contexto();
  c.setUnidadeBase(5);
  ASSERT_TRUE(c.CalculaRemuneracao());
  EXPECT_EQ(c.ValorFinal(), M("40"));
  // The coefficient in percent, and 100 when 0 or less.
  c = contexto();
  c.setUnidadeFactor(4);
  c.setCoeficiente(M("50"));
  ASSERT_TRUE(c.CalculaRemuneracao());
  EXPECT_EQ(c.ValorFinal(), M("10000"));
  c.setCoeficiente(M("-1"));
  ASSERT_TRUE(c.CalculaRemuneracao());
  EXPECT_EQ(c.Coeficiente(), M("100"));
  // Hours per day of 0 under an hour quantity: reported, not divided.
  c = contexto();
  c.setOrigem(QStringLiteral("do funcionário 7 - Ana Silva"));
  c.setHorasDia(Money());
  c.setUnidadeFactor(8);
  EXPECT_FALSE(c.CalculaRemuneracao());
  EXPECT_TRUE(c.ErroCalculo());
  EXPECT_TRUE(c.MsgErro().contains(QStringLiteral("Ana Silva"))) << c.MsgErro().toStdString();
  // 173.33 monthly hours at 8 a day.
  c = contexto();
  c.setHorasMensais(M("173.33"));
  c.setUnidadeFactor(16);
  ASSERT_TRUE(c.CalculaRemuneracao());
  EXPECT_EQ(c.Quantidade(), F("173.33", 8));
}

// A figure past what an amount holds stops the line with ErroCalculo and a
// message, never a wrapped value: the total (a unit value times a quantity),
// the unit value (a large base over a tiny divisor), and the same at the edge
// still valued.
TEST(LinhaFormula, AFigureBeyondAnAmountStopsTheLine) {
  // A fixed value times the number of days (8: also over them).
  struct Caso {
    const char *nome;
    const char *fixo, *dias;
    int unidadeDivisor;
    bool ok;
  };
  const Caso casos[] = {
      {"total", "900000000000", "10000", 0, false},
      {"valor unitário", "900000000000", "0.0001", 8, false},
      {"no limite", "90000000000", "10000", 0, true},
  };
  for (const Caso &k : casos) {
    clsCalculo c = contexto();
    c.setUnidadeBase(10);
    c.setValorFixo(M(k.fixo));
    c.setUnidadeDivisor(k.unidadeDivisor);
    c.setUnidadeFactor(1);
    c.setNumeroDias(M(k.dias));
    EXPECT_EQ(c.CalculaRemuneracao(), k.ok) << k.nome;
    EXPECT_EQ(c.ErroCalculo(), !k.ok) << k.nome;
    if (k.ok) {
      EXPECT_EQ(c.ValorFinal(), M("900000000000000")) << k.nome;
    } else {
      EXPECT_TRUE(c.MsgErro().contains(QStringLiteral("valor fora dos limites do cálculo"))) << k.nome;
      EXPECT_EQ(c.ValorFinal(), Money()) << k.nome;
    }
  }
}

TEST(LinhaFormula, Labels) {
  using namespace CodRemuneracoesListas;
  EXPECT_EQ(NomeRemuneracao(14), QStringLiteral("Sub. Natal/Ferias - Ref."));
  EXPECT_EQ(NomeRemuneracao(15), QStringLiteral("-------N/A---------"));
  EXPECT_EQ(NomeBaseQuantidade(12), QStringLiteral("Horas Mensais"));
  EXPECT_EQ(NomeBaseQuantidade(13), QStringLiteral("-------N/A---------"));
  EXPECT_EQ(NomeModoQuantidade(17), QStringLiteral("-------N/A---------"));
  EXPECT_EQ(CodigoTipoSegSocial(23), QStringLiteral("I"));
  EXPECT_EQ(CodigoTipoSegSocial(24), QStringLiteral("?"));
  EXPECT_EQ(PosicaoValida(15, ListaValorBase().size()), 0);
}

class CalculoDbTest : public PayrollDbTest {};

// The employee's pay figures of a context, in the order of the slip's columns.
std::vector<std::pair<const char *, Money>> figurasDoFuncionario(const clsCalculo &c) {
  return {{"VencimentoBase", c.VencimentoBase()},
          {"VencimentoDiario", c.VencimentoDiario()},
          {"VencimentoHora", c.VencimentoHora()},
          {"SubsidioTurno", c.SubsidioTurno()},
          {"SubsidioRefeicao", c.SubsidioRefeicao()},
          {"DiuturnidadesNumero", c.DiuturnidadesNumero()},
          {"DiuturnidadesValor", c.DiuturnidadesValor()},
          {"IHT", c.IHT()},
          {"AJCE", c.AJCE()},
          {"AJCP", c.AJCP()},
          {"DescontoHora", c.DescontoHora()},
          {"SubNatalFeriasRef", c.SubNatalFeriasRef()},
          {"DiasMes", c.DiasMes()},
          {"DiasSemana", c.DiasSemana()},
          {"HorasMes", c.HorasMes()},
          {"HorasDia", c.HorasDia()},
          {"HorasSemana", c.HorasSemana()}};
}

TEST_P(CalculoDbTest, ValuesACodeForAnEmployee) {
  const int id =
      conn->insertReturningId(
              QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, HoraDiaPessoa) "
                             "VALUES ('7', 'Ana', 900, 8)"),
              {}, QStringLiteral("IdPessoa"))
          .toInt();
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, VALBASE, VALUNIT, VALREF) VALUES "
                      "('VB', 'Vencimento', 0, 11, 1)"));
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, VALBASE, VALUNIT, VALREF, ValorRem) VALUES "
                      "('FX´1', 'Fixo', 10, 0, 1, 99)"));
  const int vb = conn->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = 'VB'")).toInt();
  const int fx = conn->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem <> 'VB'")).toInt();
  clsDadosPessoa p(ctx);
  p.setAdoCn(conn.get());
  ASSERT_TRUE(p.CarregaDadosPessoa(id));
  clsProcessaDiasHoras h(ctx);
  h.setAdoCn(conn.get());
  ASSERT_TRUE(h.CarregaHorasDias(p, QDate(2025, 4, 1), QDate(2025, 4, 30)));
  clsValoresRemuneracao v(ctx);
  v.setAdoCn(conn.get());
  v.setPessoa(&p);
  v.setHoras(&h);
  QString motivo;
  ASSERT_TRUE(v.FazCalculo(vb, &motivo)) << motivo.toStdString();
  EXPECT_EQ(v.ValorUnidade(), Money::fromInt(30));
  exec(
      QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, QtRem, PercRem, ValorRem) VALUES (?, ?, 2, 50, 0)"),
      {id, vb});
  ASSERT_TRUE(v.FazCalculo(vb));
  EXPECT_EQ(v.ValorUnidade(), Money::fromInt(30));
  ASSERT_TRUE(v.FazCalculo(fx));
  EXPECT_EQ(v.ValorUnidade(), Money()); // a fixed value needs the standing line
  exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, QtRem, PercRem, ValorRem) VALUES (?, ?, 0, 0, "
                      "125.5)"),
       {id, fx});
  ASSERT_TRUE(v.FazCalculo(fx));
  EXPECT_EQ(v.ValorUnidade(), M("125.5"));
  // The value is rounded to the configured decimals with halves to the even neighbour.
  const int decimais = config.QtDecimais();
  config.setQtDecimais(2);
  for (const auto &[bruto, valor] : {std::pair{"2.125", "2.12"}, {"2.375", "2.38"}, {"2.135", "2.14"}}) {
    exec(QStringLiteral("UPDATE Remuneracoes SET ValorRem = ? WHERE IdCodRem = ?"), {M(bruto).toSql(), fx});
    ASSERT_TRUE(v.FazCalculo(fx));
    EXPECT_EQ(v.ValorUnidade(), M(valor)) << bruto;
  }
  config.setQtDecimais(decimais);
  // A standing line whose quantity times its value passes what an amount
  // holds is refused, naming the code and the employee, never a wrapped value.
  // A failure goes back to the caller: the value stays the last one and
  // MsgErro keeps the text it was created with.
  const Money antes = v.ValorUnidade();
  exec(QStringLiteral("UPDATE Remuneracoes SET ValorRem = 900000000000, QtRem = 100000 WHERE IdCodRem = ?"), {fx});
  QString erro;
  EXPECT_FALSE(v.FazCalculo(fx, &erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("código FX´1 do funcionário 7 - Ana"))) << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("valor fora dos limites do cálculo"))) << erro.toStdString();
  EXPECT_EQ(v.ValorUnidade(), antes);
  EXPECT_EQ(v.MsgErro(), QStringLiteral("0"));
  {
    clsValoresRemuneracao semDados(ctx); // nothing loaded: refused, MsgErro untouched
    semDados.setAdoCn(conn.get());
    erro.clear();
    EXPECT_FALSE(semDados.FazCalculo(vb, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(semDados.MsgErro(), QStringLiteral("0"));
    EXPECT_EQ(semDados.ValorUnidade(), Money());
  }
  exec(QStringLiteral("UPDATE Remuneracoes SET ValorRem = 125.5, QtRem = 0 WHERE IdCodRem = ?"), {fx});
  ASSERT_TRUE(v.FazCalculo(4242));
  EXPECT_EQ(v.ValorUnidade(), Money());

  ClsRemuneracao r;
  r.setAdoCn(conn.get());
  EXPECT_EQ(r.ValorRemuneracaoNaFicha(id), Money()); // before any load: code 0
  EXPECT_FALSE(r.ExisteNaFicha());
  ASSERT_TRUE(r.LoadInfoCod(QStringLiteral("FX'1"))); // the apostrophe is stored as ´
  EXPECT_EQ(r.UnidadeBase(), 10);
  EXPECT_EQ(r.ValorRemuneracao(), Money::fromInt(99));
  EXPECT_EQ(r.ValorRemuneracaoNaFicha(id), M("125.5"));
  EXPECT_TRUE(r.ExisteNaFicha());
  EXPECT_FALSE(r.LoadInfoID(4242));
  EXPECT_FALSE(r.Falhou());
  EXPECT_EQ(r.UnidadeBase(), 10); // fields the failed load does not clear
  EXPECT_EQ(r.ID(), 0);
  // A failing read of the standing value reaches the caller; the load's state is untouched.
  ASSERT_TRUE(r.LoadInfoCod(QStringLiteral("FX'1")));
  exec(QStringLiteral("ALTER TABLE Remuneracoes RENAME TO RemuneracoesFora"));
  EXPECT_THROW(r.ValorRemuneracaoNaFicha(id), std::runtime_error);
  exec(QStringLiteral("ALTER TABLE RemuneracoesFora RENAME TO Remuneracoes"));
  EXPECT_FALSE(r.Falhou());
  EXPECT_TRUE(r.Mensagem().isEmpty());
}

// At generation the context takes each of the employee's pay figures, the
// reference of the Christmas and holiday subsidies (base 14) included, as
// processing later takes the slip's copy.
TEST_P(CalculoDbTest, GenerationTakesEveryPayFigureAndBase14FromTheEmployee) {
  if (!conn->columnExists(QStringLiteral("Funcionario"), QStringLiteral("SNSFPessoa")))
    exec(QStringLiteral("ALTER TABLE Funcionario ADD COLUMN SNSFPessoa NUMERIC(19,4)"));
  const int id = conn->insertReturningId(
                         QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, "
                                        "VencDiarioPessoa, VencHoraPessoa, SubsTurnoPessoa, ValorRefeicaoPessoa, "
                                        "NumDiuturPessoa, ValorDiuturPessoa, IHTPessoa, ValorAjuCustoEstrang, "
                                        "ValorAjuCustoPais, DescontoHoraPessoa, SNSFPessoa, DiasMensaisFunc, "
                                        "DiaSemanaPessoa, HorasMesPessoa, HoraDiaPessoa, HorasSemanaPessoa) VALUES "
                                        "('8', 'Rui', 900, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1234.5, 30, 5, 173, 8, 40)"),
                         {}, QStringLiteral("IdPessoa"))
                     .toInt();
  clsDadosPessoa p(ctx);
  p.setAdoCn(conn.get());
  ASSERT_TRUE(p.CarregaDadosPessoa(id));
  EXPECT_EQ(p.SubNatalFeriasRef(), M("1234.5"));
  clsProcessaDiasHoras h(ctx);
  h.setAdoCn(conn.get());
  ASSERT_TRUE(h.CarregaHorasDias(p, QDate(2025, 4, 1), QDate(2025, 4, 30)));
  clsCalculo c;
  ASSERT_TRUE(c.CarregaGerarRecibo(p, h));
  // Each of the employee's pay figures lands in its own member, as from a slip's snapshot.
  const Money esperadas[] = {M("900"), M("2"),  M("3"),      M("4"),  M("5"), M("6"),   M("7"), M("8"), M("9"),
                             M("10"),  M("11"), M("1234.5"), M("30"), M("5"), M("173"), M("8"), M("40")};
  const auto figuras = figurasDoFuncionario(c);
  for (size_t i = 0; i < figuras.size(); ++i)
    EXPECT_EQ(figuras[i].second, esperadas[i]) << figuras[i].first;
  EXPECT_EQ(c.DiasUteisPeriodo(), Money::fromInt(h.DiasUteisPeriodo()));
  EXPECT_EQ(c.HorasUteisPeriodo(), h.HorasUteisPeriodo());
  c.setUnidadeBase(14);
  c.setUnidadeFactor(1);
  c.setNumeroDias(Money::fromInt(1));
  ASSERT_TRUE(c.CalculaRemuneracao());
  EXPECT_EQ(c.ValorFinal(), M("1234.5"));
}

TEST_P(CalculoDbTest, LoadsTheSnapshotOfASlip) {
  const int idRecibo = conn->insertReturningId(QStringLiteral("INSERT INTO Recibos (VencBase, HorasDia, SNSFBase) "
                                                              "VALUES (1000, 8, 1.23456)"),
                                               {}, QStringLiteral("IdRecibo"))
                           .toInt();
  clsCalculo c;
  c.setDiasUteisPeriodo(M("99"));
  EXPECT_FALSE(c.CarregaProcessarRecibo(idRecibo, *conn));
  EXPECT_EQ(c.VencimentoBase(), Money::fromInt(1000));
  EXPECT_EQ(c.SubNatalFeriasRef(), M("1.2346"));
  EXPECT_EQ(c.DiasUteisPeriodo(), M("99"));
  exec(QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, DiasPeriodoUtil, DiasPeriodoEfectivo, DiasFerias, "
                      "HorasPeriodoEfectivo, HorasFerias) VALUES (?, 22, 20, 2, 160, 16)"),
       {idRecibo});
  ASSERT_TRUE(c.CarregaProcessarRecibo(idRecibo, *conn));
  EXPECT_EQ(c.DiasUteisPeriodo(), M("22"));
  EXPECT_EQ(c.DiasUteisTrabalhados(), M("18"));
  EXPECT_EQ(c.HorasUteisTrabalhadas(), M("144"));
  EXPECT_FALSE(c.CarregaProcessarRecibo(idRecibo + 100, *conn));
}

// Each figure of the slip's snapshot lands in its own member: a value put in
// the wrong one would price every line of the slip on the wrong figure.
TEST_P(CalculoDbTest, EverySnapshotFigureReachesItsOwnMember) {
  const QVariant idRecibo = conn->insertReturningId(
      QStringLiteral("INSERT INTO Recibos (VencBase, VencDiario, VencHora, SbTurno, SbRefeicao, NumDiutur, ValDiutur, "
                     "IHT, AJCE, AJCP, DescontoHora, SNSFBase, DiasMes, DiasSemana, HorasMes, HorasDia, HorasSemana) "
                     "VALUES (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17)"),
      {}, QStringLiteral("IdRecibo"));
  ASSERT_TRUE(idRecibo.isValid()) << conn->lastError().toStdString();
  exec(QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, DiasPeriodo, HorasPeriodo, DiasFerias, HorasFerias, "
                      "DiasSubRefeicao, DiasPeriodoRelativo, DiasPeriodoEfectivo, DiasPeriodoUtil, "
                      "HorasPeriodoEfectivo, HorasPeriodoUtil) VALUES (?, 31, 248, 3, 24, 19, 18, 21, 22, 168, "
                      "176)"),
       {idRecibo});
  clsCalculo c;
  ASSERT_TRUE(c.CarregaProcessarRecibo(idRecibo.toInt(), *conn));
  const auto figuras = figurasDoFuncionario(c);
  for (size_t i = 0; i < figuras.size(); ++i)
    EXPECT_EQ(figuras[i].second, Money::fromInt(int(i) + 1)) << figuras[i].first;
  const std::pair<const char *, std::pair<Money, int>> periodo[] = {
      {"DiasMensais", {c.DiasMensais(), 31}},
      {"HorasMensais", {c.HorasMensais(), 248}},
      {"DiasFerias", {c.DiasFerias(), 3}},
      {"HorasFerias", {c.HorasFerias(), 24}},
      {"DiasSubRefeicao", {c.DiasSubRefeicao(), 19}},
      {"DiasUteisCompletos", {c.DiasUteisCompletos(), 18}},
      {"DiasUteisPagar", {c.DiasUteisPagar(), 21}},
      {"DiasUteisPeriodo", {c.DiasUteisPeriodo(), 22}},
      {"DiasUteisTrabalhados", {c.DiasUteisTrabalhados(), 18}},
      {"HorasUteisPagar", {c.HorasUteisPagar(), 168}},
      {"HorasUteisPeriodo", {c.HorasUteisPeriodo(), 176}},
      {"HorasUteisTrabalhadas", {c.HorasUteisTrabalhadas(), 144}}};
  for (const auto &[nome, v] : periodo)
    EXPECT_EQ(v.first, Money::fromInt(v.second)) << nome;
}

// Columns are found by name without regard to case, a missing one reads as
// null, and a result with other columns has them found again.
TEST_P(CalculoDbTest, ColumnsFoundByNameOncePerShape) {
  LeituraColunas c({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("Falta")});
  QSqlQuery q;
  for (int volta = 0; volta < 2; ++volta) {
    ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT 1 AS a, 2 AS B")));
    c.resolve(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(c.valor(q, 0).toInt(), 2);
    EXPECT_EQ(c.valor(q, 1).toInt(), 1);
    EXPECT_FALSE(c.valor(q, 2).isValid());
  }
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT 3 AS B, 4 AS falta, 5 AS A")));
  c.resolve(q);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(c.valor(q, 0).toInt(), 3);
  EXPECT_EQ(c.valor(q, 1).toInt(), 5);
  EXPECT_EQ(c.valor(q, 2).toInt(), 4);
}

QV_INSTANTIATE_DB_TEST(CalculoDbTest);
