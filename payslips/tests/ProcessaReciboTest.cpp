// Slip processing: the IRS, Segurança Social and net of slips of every kind
// worked by hand to the cent; a period run and the one-slip path give the
// same rows; bad input stops the run with a message and writes nothing; every
// entry point checks the user's right.
//
// The slips are written directly as generation leaves them (header, hours
// record and input lines), on the 2026 IRS tables shipped with the program.
#include "payslips/tests/ProcessaReciboFixture.h"

#include <functional>
#include <string_view>

namespace {

// The tables of the 2026 edition for each situation, and IRS Jovem on both
// sides of its cap.
QList<Caso> casosDasTabelasIRS() {
  return QList<Caso>{
      // Meal allowance 20 x 12.00 = 240 with 10.46 a day exempt: 209.20 exempt,
      // 30.80 subject to both. IRS base 1530.80, table I line 6:
      // 1530.80 x 24.1 % = 368.9228 - 193.33 = 175.5928 -> 175.
      // SS 1530.80 x 11 % = 168.388 -> 168.39; x 23.75 % = 363.565 -> 363.57 (half up).
      // Net 1740 - 175 - 168.39 = 1396.61.
      {"single, meal allowance within its limit",
       {},
       {{"VB", "1500"}, {"SR", "240", "20", "0", "12"}},
       "175",
       "168.39",
       "363.57",
       "1396.61"},
      // Table II line 6: 361.50 - 193.33 - 2 x 34.29 = 99.59 -> 99. SS 165 / 356.25.
      // Net 1500 - 99 - 165 = 1236.
      {"not married, two dependants", {.filhos = 2}, {{"VB", "1500"}}, "99", "165", "356.25", "1236"},
      // Table III line 8: 2500 x 22.77 % = 569.25 - 289.47 - 42.86 = 236.92 -> 236.
      // SS 275 / 593.75. Net 2500 - 236 - 275 = 1989.
      {"married, single holder, one dependant",
       {.vencBase = "2500", .titulares = 1, .filhos = 1, .casado = 1},
       {{"VB", "2500"}},
       "236",
       "275",
       "593.75",
       "1989"},
      // Two holders with a dependant stay on table I: 361.50 - 193.33 - 21.43 = 146.74 -> 146.
      // Net 1500 - 146 - 165 = 1189.
      {"married, two holders, one dependant",
       {.titulares = 2, .filhos = 1, .casado = 1},
       {{"VB", "1500"}},
       "146",
       "165",
       "356.25",
       "1189"},
      // Table IV line 4: 3000 x 34.9 % = 1047 - 658.07 = 388.93 -> 388.
      // SS 330 / 712.50. Net 3000 - 388 - 330 = 2282.
      {"disabled", {.vencBase = "3000", .deficiente = 1}, {{"VB", "3000"}}, "388", "330", "712.5", "2282"},
      // Table VIII line 6: 1600 x 24.1 % = 385.60 - 209.96 = 175.64 -> 175.
      // SS 176 / 380. Net 1600 - 175 - 176 = 1249.
      {"pension", {.vencBase = "1600", .pensionista = 1}, {{"VB", "1600"}}, "175", "176", "380", "1249"},
      // IRS Jovem band 2 (75 %): 4000 x 75 % = 3000 above the cap 55 x 537.13 / 14
      // = 2110.1535 -> 2110.15, so 2110.15 exempt; 1889.85 on table I line 7:
      // 1889.85 x 31.1 % = 587.74335 - 320.66 = 267.08335 -> 267.
      // SS on the whole pay: 440 / 950. Net 4000 - 267 - 440 = 3293.
      {"IRS Jovem above its cap", {.vencBase = "4000", .opcaoIRS = 4}, {{"VB", "4000"}}, "267", "440", "950", "3293"},
      // IRS Jovem band 4 (25 %): 2000 x 25 % = 500 exempt, below the cap;
      // 1500 on table I line 6: 168.17 -> 168. SS 220 / 475. Net 2000 - 168 - 220 = 1612.
      {"IRS Jovem below its cap", {.vencBase = "2000", .opcaoIRS = 6}, {{"VB", "2000"}}, "168", "220", "475", "1612"},
  };
}

// The bonus, earlier years and overtime at an effective rate, the external
// worker, the fixed rate and the increase on the tables.
QList<Caso> casosDasTaxasEspeciais() {
  return QList<Caso>{
      // Bonus taxed at the effective rate of the reference pay (2000, SNSFBase),
      // not of the month's 1500: I line 7, 2000 x 31.1 % = 622 - 320.66 = 301.34;
      // 1000 x 301.34 / 2000 = 150.67 -> 150; with the ordinary 168: 318.
      // SS 2500 x 11 % = 275 / 593.75. Net 2500 - 318 - 275 = 1907.
      {"bonus on the reference pay",
       {.referencia = "2000"},
       {{"VB", "1500"}, {"GRAT", "1000"}},
       "318",
       "275",
       "593.75",
       "1907"},
      // Earlier years' pay (art. 99-A) at the month's effective rate:
      // 600 x 168.17 / 1500 = 67.268 -> 67; 168 + 67 = 235.
      // SS 2100: 231 / 498.75. Net 2100 - 235 - 231 = 1634.
      {"art. 99-A", {}, {{"VB", "1500"}, {"RAA", "600"}}, "235", "231", "498.75", "1634"},
      // Overtime at half the month's effective rate: 125 x 168.17 / 1500 / 2 =
      // 7.0071 -> 7; 168 + 7 = 175. SS 1625: 178.75 / 385.9375 -> 385.94.
      // Net 1625 - 175 - 178.75 = 1271.25.
      {"overtime", {}, {{"VB", "1500"}, {"HE", "125", "0", "10", "12.5"}}, "175", "178.75", "385.94", "1271.25"},
      // External worker at a fixed 25 % (art. 101), withheld to the cent:
      // 1234.56 x 25 % = 308.64; no SS. Net 1234.56 - 308.64 = 925.92.
      {"external worker, fixed rate",
       {.externo = 1, .retemIRS = 1, .txIRS = "25"},
       {{"HON", "1234.56"}},
       "308.64",
       "0",
       "0",
       "925.92"},
      // External worker liable to VAT: IRS 1500 x 11.5 % = 172.50 (the
      // mileage is exempt); VAT 23 % of the fee only: 345. Net 1600 - 172.50 + 345 = 1772.50.
      {"external worker liable to VAT",
       {.externo = 1, .sujeitoIVA = 1, .retemIRS = 1, .txIVA = "23", .txIRS = "11.5"},
       {{"HON", "1500"}, {"KM", "100"}},
       "172.5",
       "0",
       "0",
       "1772.5"},
      // The employee's own fixed rate in place of the tables: 1234.56 x 20 % =
      // 246.912 -> 246. SS 135.8016 -> 135.80; 293.208 -> 293.21. Net 1234.56 - 246 - 135.80 = 852.76.
      {"employee's fixed rate",
       {.vencBase = "1234.56", .opcaoIRS = 1, .taxaOpcao = "20"},
       {{"VB", "1234.56"}},
       "246",
       "135.8",
       "293.21",
       "852.76"},
      // An increase on top of the tables: 168 + 1500 x 2 % = 198. Net 1500 - 198 - 165 = 1137.
      {"increase on the tables", {.opcaoIRS = 2, .taxaOpcao = "2"}, {{"VB", "1500"}}, "198", "165", "356.25", "1137"},
  };
}

// The employer's share, absences, the SS base's limits and the non-official
// deductions.
QList<Caso> casosDaSegSocialEDosDescontos() {
  return QList<Caso>{
      // Support paid with the employer's share halved (SS kind 2): IRS 1400,
      // table I line 6: 337.40 - 193.33 = 144.07 -> 144. SS employee 1400 x 11 %
      // = 154; employer (1000 + 200) x 23.75 % = 285. Net 1400 - 144 - 154 = 1102.
      {"employer's share halved", {.vencBase = "1000"}, {{"VB", "1000"}, {"COV", "400"}}, "144", "154", "285", "1102"},
      // Absences: 16 hours at 8.65 = 138.40 off both bases. IRS 1361.60 on I
      // line 6: 328.1456 - 193.33 = 134.8156 -> 134. SS 149.776 -> 149.78;
      // 323.38. Net 1500 - 138.40 - 134 - 149.78 = 1077.82. Holidays show no value.
      {"absences and holidays",
       {.vencHora = "8.65", .diasDescontar = "2", .horasDescontar = "16", .diasFerias = "3"},
       {{"VB", "1500"}},
       "134",
       "149.78",
       "323.38",
       "1077.82"},
      // The same absences ignored: as the single slip without meal allowance.
      {"absences ignored",
       {.vencHora = "8.65", .diasDescontar = "2", .horasDescontar = "16", .ignoraFaltas = 1},
       {{"VB", "1500"}},
       "168",
       "165",
       "356.25",
       "1167"},
      // SS base capped at the company's 5000 for an employee subject to it:
      // 550 / 1187.50. IRS I line 11: 6000 x 44.95 % = 2697 - 823.40 =
      // 1873.60 -> 1873. Net 6000 - 1873 - 550 = 3577.
      {"SS base cap", {.vencBase = "6000", .sujeitoMaximo = 1}, {{"VB", "6000"}}, "1873", "550", "1187.5", "3577"},
      // Non-official deductions on the first slip's pay (net 1396.61):
      // fixed 25; 10 % of the base salary 150; 5 % of the net 69.8305 -> 69.83;
      // union dues 1 % of the union-dues pay (VB only) 15; fixed union dues 7.50.
      // 267.33 in all: net 1396.61 - 267.33 = 1129.28.
      {"non-official deductions and union dues",
       {},
       {{"VB", "1500"},
        {"SR", "240", "20", "0", "12"},
        {"DSEG", "25", "0", "0", "0", 1, 0},
        {"DCRED", "0", "10", "0", "0", 1, 1},
        {"DPEN", "0", "5", "0", "0", 1, 2},
        {"DSIND", "0", "1", "0", "0", 1, 3},
        {"DSINDF", "7.5", "0", "0", "0", 1, 4}},
       "175",
       "168.39",
       "363.57",
       "1129.28"},
      // Not subject to it: the whole 6000, 660 / 1425. Net 6000 - 1873 - 660 = 3467.
      {"SS base not capped", {.vencBase = "6000"}, {{"VB", "6000"}}, "1873", "660", "1425", "3467"},
      // His own maximum 5500 caps him though he is not marked: 605 / 1306.25;
      // marked, the lower of the two: 5000. Net 6000 - 1873 - 605 = 3522.
      {"own maximum, not marked",
       {.vencBase = "6000", .maxSS = "5500"},
       {{"VB", "6000"}},
       "1873",
       "605",
       "1306.25",
       "3522"},
      {"own maximum above the company's",
       {.vencBase = "6000", .maxSS = "5500", .sujeitoMaximo = 1},
       {{"VB", "6000"}},
       "1873",
       "550",
       "1187.5",
       "3577"},
  };
}

} // namespace

// Each rule of processing on a slip of its own, the figures worked by hand.
// SS rates 11 % and 23.75 %; IRS on the 2026 tables (March).
TEST_P(ProcessaReciboTest, TaxAndNetOfEachKindOfSlipToTheCent) {
  config.setLimiteMaxSSocial(M("5000"));
  const QList<Caso> casos = casosDasTabelasIRS() + casosDasTaxasEspeciais() + casosDaSegSocialEDosDescontos();
  const QList<int> ids = processaCasos(casos);
  ASSERT_EQ(ids.size(), casos.size());
  confirmaOQueOResumoDiz(ids);
  ASSERT_NO_FATAL_FAILURE(confirmaLinhasDeFaltasENaoOficiais(ids));
  ASSERT_NO_FATAL_FAILURE(confirmaIsencaoDaRefeicao(ids));
}

// What the summary and lines say besides the totals.
void ProcessaReciboTest::confirmaOQueOResumoDiz(const QList<int> &ids) {
  EXPECT_EQ(resumo(ids.at(6)).isentoJovem, M("2110.15"));
  EXPECT_EQ(resumo(ids.at(7)).isentoJovem, M("500"));
  EXPECT_EQ(resumo(ids.at(8)).especial, M("150"));
  EXPECT_EQ(resumo(ids.at(12)).iva, M("345"));
  EXPECT_EQ(resumo(ids.at(18)).sujSS, M("5000"));
  EXPECT_EQ(resumo(ids.at(19)).naoOficial, M("267.33"));
  // No surtax is withheld: the declarations read TotIRSSobreTaxa as the surtax alone.
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE TotIRSSobreTaxa <> 0")), 0);
  // The external worker has no SS line; the others have one IRS and one SS line.
  const QString porTipo =
      QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ? AND TipoDescontoLinha = ?");
  EXPECT_EQ(contagem(porTipo, {ids.at(11), int(TiposRecibo::LinhaSS)}), 0);
  EXPECT_EQ(contagem(porTipo, {ids.at(11), int(TiposRecibo::LinhaIRS)}), 1);
  EXPECT_EQ(contagem(porTipo, {ids.at(0), int(TiposRecibo::LinhaSS)}), 1);
  // The absence and holiday lines (no real code behind them, as the IRS and
  // SS lines); the non-official lines with their codes.
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE TipoDescontoLinha IN (1, 2, 3, 5) AND "
                                    "CodRemRealLinha IS NOT NULL")),
            0);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE TipoDescontoLinha = 0 AND "
                                    "(CodRemRealLinha IS NULL OR CodRemRealLinha <> CodRemLinha)")),
            0);
}

// The absence and holiday lines of the slip with both, none on the slip that
// ignores them; the non-official lines with their codes and values.
void ProcessaReciboTest::confirmaLinhasDeFaltasENaoOficiais(const QList<int> &ids) {
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT CodRemLinha, ValorRem, DiasRem, HorasRem FROM LinhasRecibos WHERE "
                                         "IdRecibo = ? AND TipoDescontoLinha IN (3, 5) ORDER BY NumLinha"),
                          {ids.at(16)}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("F"));
  EXPECT_EQ(LeituraValores::decimal(q.value(1)), M("138.4"));
  EXPECT_EQ(LeituraValores::decimal(q.value(3)), M("16"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("FF"));
  EXPECT_EQ(LeituraValores::decimal(q.value(1)), Money());
  EXPECT_EQ(LeituraValores::decimal(q.value(2)), M("3"));
  EXPECT_FALSE(q.next());
  const QString porTipo =
      QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ? AND TipoDescontoLinha = ?");
  EXPECT_EQ(contagem(porTipo, {ids.at(17), int(TiposRecibo::LinhaFalta)}), 0);
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT CodRemLinha, CodRemRealLinha, ValorRem FROM LinhasRecibos WHERE "
                                         "IdRecibo = ? AND TipoDescontoLinha = 4 ORDER BY NumLinha"),
                          {ids.at(19)}));
  QStringList naoOficiais;
  while (q.next())
    naoOficiais << QStringLiteral("%1 %2 %3")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            LeituraValores::decimal(q.value(2)).toString(2));
  EXPECT_EQ(naoOficiais, (QStringList{QStringLiteral("ZDSEG DSEG 25.00"), QStringLiteral("ZDCRED DCRED 150.00"),
                                      QStringLiteral("ZDPEN DPEN 69.83"), QStringLiteral("ZDSIND DSIND 15.00"),
                                      QStringLiteral("ZDSINDF DSINDF 7.50")}));
}

// The meal allowance's line carries its exempt part.
void ProcessaReciboTest::confirmaIsencaoDaRefeicao(const QList<int> &ids) {
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT ValSujIRS, ValIsentoIRS, ValSujSS, ValIsentoSS FROM LinhasRecibos "
                                         "WHERE IdRecibo = ? AND CodRemLinha = 'SR'"),
                          {ids.at(0)}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(LeituraValores::decimal(q.value(0)), M("30.8"));
  EXPECT_EQ(LeituraValores::decimal(q.value(1)), M("209.2"));
  EXPECT_EQ(LeituraValores::decimal(q.value(2)), M("30.8"));
  EXPECT_EQ(LeituraValores::decimal(q.value(3)), M("209.2"));
}

// Absences of two types on one slip: a discount line for each, with the
// type's code and description, the slip's hours, days and value shared by
// the types' discounted hours (what the truncation leaves to the larger
// remainder); they come off the base pay before any other, which records
// them; the slip comes to what one line of the whole value gave.
TEST_P(ProcessaReciboTest, AbsencesOfTwoTypesGiveALineEachOffTheBasePay) {
  exec(QStringLiteral("UPDATE CodRemuneracoes SET RVB = 1 WHERE CodRem = 'VB'"));
  const int doenca = tipoFalta("DOE", "Doença"), injustificada = tipoFalta("INJ", "Injustificada");
  // Doença: a whole day recorded without hours, at 5 hours a day; one not
  // discounted and one of April do not count.
  falta(1, doenca, "2026-03-03", 0, "0", "5");
  falta(1, doenca, "2026-03-04", 1, "8", "8", 0);
  falta(1, doenca, "2026-04-01", 1, "8", "8");
  // Injustificada: 4 h and 6 h; another employee's does not count.
  falta(1, injustificada, "2026-03-10", 1, "4", "8");
  falta(1, injustificada, "2026-03-11", 1, "6", "8");
  falta(3, injustificada, "2026-03-11", 1, "8", "8");
  // The second slip's: 1 h and 2 h.
  falta(2, doenca, "2026-03-12", 1, "1", "8");
  falta(2, injustificada, "2026-03-13", 1, "2", "8");
  codigo("VBP", 0, 1, 1, "500", "0", 0, 0, 0);
  exec(QStringLiteral("UPDATE CodRemuneracoes SET RVB = 1 WHERE CodRem = 'VBP'"));
  // 16 h at 8.65 = 138.40 shared 5 : 10: 46.1333 -> 46.13 and 92.2667 ->
  // 92.27; hours 5.3333 / 10.6667; days 0.6667 / 1.3333. Off the base pay
  // (not the mileage before it): IRS on 1361.60, 134; SS 149.78 / 323.38 as
  // one line; net 50 + 1500 - 138.40 - 134 - 149.78 = 1127.82.
  const QList<int> ids = processaCasos({{"two absence types",
                                         {.vencHora = "8.65", .diasDescontar = "2", .horasDescontar = "16"},
                                         {{"KM", "50"}, {"VB", "1500"}},
                                         "134",
                                         "149.78",
                                         "323.38",
                                         "1127.82"},
                                        // 3 h at 10.0067 = 30.02 shared 1 : 2, 10.0067 -> 10.01 and
                                        // 20.0133 -> 20.01, off a base pay half exempt from IRS:
                                        // its subject half of what the lines take so far, each
                                        // rounded once: 5.005 -> 5.01, then 15.01 - 5.01 = 10.00.
                                        // IRS on 484.99 nil; SS 969.98: 106.70 / 230.37. Net
                                        // 1000 - 30.02 - 106.70 = 863.28.
                                        {"two absence types off a base pay half exempt",
                                         {.vencHora = "10.0067", .horasDescontar = "3"},
                                         {{"VBP", "1000"}},
                                         "0",
                                         "106.7",
                                         "230.37",
                                         "863.28"}});
  ASSERT_EQ(ids.size(), 2);
  EXPECT_EQ(linhasDe(ids.at(0), TiposRecibo::LinhaFalta,
                     {"CodRemLinha", "CodRemRealLinha", "DescRemLinha", "ValorRem", "HorasRem", "DiasRem",
                      "TRealHorasLinha", "TRealDiasLinha", "ValSujIRS", "ValIsentoIRS", "ValSujSS", "ValSujSSEmp",
                      "SujSS", "ValSSPessoa", "ValSSEmpresa"}),
            (QStringList{QStringLiteral("F|DOE|Desconto por Doença|46.13|5.3333|0.6667|5.3333|0.6667|-46.13|0.00|"
                                        "-46.13|-46.13|1.00|-5.07|-10.96"),
                         QStringLiteral("F|INJ|Desconto por Injustificada|92.27|10.6667|1.3333|10.6667|1.3333|-92.27|"
                                        "0.00|-92.27|-92.27|1.00|-10.15|-21.91")}));
  EXPECT_EQ(linhasDe(ids.at(0), -1, {"CodRemLinha", "DescFaltasRem"}),
            (QStringList{QStringLiteral("KM|0.00"), QStringLiteral("VB|138.40")}));
  EXPECT_EQ(resumo(ids.at(0)).sujIRS, M("1361.6"));
  EXPECT_EQ(resumo(ids.at(0)).sujSS, M("1361.6"));
  EXPECT_EQ(linhasDe(ids.at(1), TiposRecibo::LinhaFalta, {"CodRemRealLinha", "ValorRem", "ValSujIRS", "ValIsentoIRS"}),
            (QStringList{QStringLiteral("DOE|10.01|-5.01|-5.00"), QStringLiteral("INJ|20.01|-10.00|-10.01")}));
  EXPECT_EQ(resumo(ids.at(1)).sujIRS, M("484.99"));
}

// An absence is liable as the pay it reduces: off a base pay subject to
// neither IRS nor Segurança Social it takes nothing off their bases (the
// slip's subject total never below nothing); what the base pay cannot carry
// comes off the slip's other pay, liable as that pay.
TEST_P(ProcessaReciboTest, AnAbsenceIsLiableAsThePayItReduces) {
  codigo("VBX", 0, 0, 0);
  exec(QStringLiteral("UPDATE CodRemuneracoes SET RVB = 1 WHERE CodRem = 'VBX'"));
  const Ficha faltas{.vencHora = "8.65", .diasDescontar = "2", .horasDescontar = "16"};
  const QList<Caso> casos{
      // 138.40 all off the exempt base pay, though the liable pay comes first:
      // IRS on 500 nil; SS 55 / 118.75. Net 1500 - 138.40 - 55 = 1306.60.
      {"base pay not liable", faltas, {{"VB", "500"}, {"VBX", "1000"}}, "0", "55", "118.75", "1306.6"},
      // No liable pay at all: nothing subject, not -138.40. Net 861.60.
      {"no liable pay", faltas, {{"VBX", "1000"}}, "0", "0", "0", "861.6"},
      // 100 off the exempt base pay, 38.40 off the liable pay: IRS on 1461.60,
      // 352.2456 - 193.33 = 158.9156 -> 158; SS 160.776 -> 160.78, 347.13.
      // Net 1600 - 138.40 - 158 - 160.78 = 1142.82.
      {"base pay smaller than the absences",
       faltas,
       {{"VB", "1500"}, {"VBX", "100"}},
       "158",
       "160.78",
       "347.13",
       "1142.82"},
      // Absences above all the pay: the 38.40 no pay carries is subject to
      // neither. Net 100 - 138.40 = -38.40.
      {"absences above the pay", faltas, {{"VBX", "100"}}, "0", "0", "0", "-38.4"},
  };
  const QList<int> ids = processaCasos(casos);
  ASSERT_EQ(ids.size(), casos.size());
  const QStringList colunas{"CodRemRealLinha", "DescRemLinha", "ValorRem",    "ValSujIRS",
                            "ValIsentoIRS",    "ValSujSS",     "ValIsentoSS", "SujSS"};
  const struct {
    const char *sujeito, *falta, *descontos;
  } esperado[] = {
      {"500", "NULL|Faltas|138.40|0.00|-138.40|0.00|-138.40|0.00", "VB|0.00 VBX|138.40"},
      {"0", "NULL|Faltas|138.40|0.00|-138.40|0.00|-138.40|0.00", "VBX|138.40"},
      {"1461.6", "NULL|Faltas|138.40|-38.40|-100.00|-38.40|-100.00|1.00", "VB|38.40 VBX|100.00"},
      {"0", "NULL|Faltas|138.40|0.00|-138.40|0.00|-138.40|0.00", "VBX|100.00"},
  };
  for (int i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(casos.at(i).nome);
    EXPECT_EQ(resumo(ids.at(i)).sujIRS, M(esperado[i].sujeito));
    EXPECT_EQ(resumo(ids.at(i)).sujSS, M(esperado[i].sujeito));
    EXPECT_EQ(linhasDe(ids.at(i), TiposRecibo::LinhaFalta, colunas), QStringList{QString::fromUtf8(esperado[i].falta)});
    EXPECT_EQ(linhasDe(ids.at(i), -1, {"CodRemLinha", "DescFaltasRem"}).join(QLatin1Char(' ')),
              QString::fromLatin1(esperado[i].descontos));
  }
}

// A period run and the one-slip path write the same rows, on slips that
// between them carry every kind of line.
TEST_P(ProcessaReciboTest, PeriodRunAndOneSlipGiveTheSameRows) {
  QList<int> ids;
  ids << recibo(1, QStringLiteral("Ana"), {.vencHora = "8.65", .horasDescontar = "8", .diasFerias = "2"},
                {{"VB", "1500"},
                 {"SR", "240", "20", "0", "12"},
                 {"HE", "125", "0", "10", "12.5"},
                 {"DSIND", "0", "1", "0", "0", 1, 3},
                 {"DPEN", "0", "5", "0", "0", 1, 2}});
  ids << recibo(2, QStringLiteral("Rui"), {.filhos = 2, .referencia = "1500"}, {{"VB", "1500"}, {"GRAT", "750"}});
  ids << recibo(3, QStringLiteral("Eva"), {.externo = 1, .sujeitoIVA = 1, .retemIRS = 1, .txIVA = "23", .txIRS = "25"},
                {{"HON", "999.99"}});
  clsProcessaRecibo p(ctx);
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << p.MsgErro().toStdString();
  const QStringList doPeriodo = linhasGravadas();
  ASSERT_EQ(contagem(QStringLiteral("SELECT COUNT(DISTINCT TipoDescontoLinha) FROM LinhasRecibos")), 6);
  for (int id : ids)
    ASSERT_TRUE(p.AnulaReciboProcessado(UtilizadorTeste::comRecibos(), id)) << p.MsgErro().toStdString();
  ASSERT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), 0);
  for (int id : ids)
    ASSERT_TRUE(p.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), id)) << p.MsgErro().toStdString();
  EXPECT_EQ(linhasGravadas(), doPeriodo);
}

// Bad input: the run stops at the first slip that cannot be processed, names
// its employee and what is wrong, and writes nothing for any slip.
TEST_P(ProcessaReciboTest, BadInputNamesTheEmployeeAndWritesNothing) {
  struct Caso {
    const char *nome;
    Ficha f;
    QList<Entrada> linhas;
    const char *espera;
  };
  const QList<Caso> casos{
      {"no SS regime", {.semRegimeSS = true}, {{"VB", "1500"}}, "Segurança Social"},
      {"no contract", {.semContrato = true}, {{"VB", "1500"}}, "contrato"},
      {"a line whose pay code is gone", {}, {{"VB", "1500"}, {"GONE", "10"}}, "código"},
      // Table IV removed below: a disabled employee has no table, never zero IRS.
      {"no IRS table for the situation", {.vencBase = "3000", .deficiente = 1}, {{"VB", "3000"}}, "IRS"},
      // Its limit per unit times its days is past what an amount holds: never a wrapped figure.
      {"a figure beyond the calculation",
       {},
       {{"VB", "1500"}, {"SR", "100", "900000000000000"}},
       "o valor do código SR não pode ser calculado (valor fora dos limites do cálculo)"},
  };
  exec(QStringLiteral("DELETE FROM IRSMaster WHERE CodTab = 'IV'"));
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    exec(QStringLiteral("DELETE FROM RemReciboRecl"));
    exec(QStringLiteral("DELETE FROM HorasRecibo"));
    exec(QStringLiteral("DELETE FROM Recibos"));
    const int bom = recibo(1, QStringLiteral("Ana Sousa"), {}, {{"VB", "1500"}});
    const int mau = recibo(77, QStringLiteral("Zé Faria"), c.f, c.linhas);
    clsProcessaRecibo p(ctx);
    EXPECT_FALSE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3));
    EXPECT_TRUE(p.MsgErro().contains(QStringLiteral("77 - Zé Faria"))) << p.MsgErro().toStdString();
    EXPECT_TRUE(p.MsgErro().contains(QString::fromUtf8(c.espera))) << p.MsgErro().toStdString();
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo")), 0);
    EXPECT_EQ(estado(bom), 0);
    EXPECT_EQ(estado(mau), 0);
    // The one-slip path says the same of that slip, and processes the good one.
    EXPECT_FALSE(p.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), mau));
    EXPECT_TRUE(p.MsgErro().contains(QStringLiteral("77 - Zé Faria"))) << p.MsgErro().toStdString();
    EXPECT_TRUE(p.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), bom)) << p.MsgErro().toStdString();
    exec(QStringLiteral("DELETE FROM LinhasRecibos"));
    exec(QStringLiteral("DELETE FROM ResumoRecibo"));
  }
}

// The limits, shares and bases of Segurança Social and the official
// deduction codes, each on a slip of its own (single, table I line 6 unless said).
TEST_P(ProcessaReciboTest, LimitsSharesAndBasesToTheCent) {
  codigo("SRG", 0, 1, 1, "10.46", "10.46", 0, 0, /*unitario*/ 0);
  codigo("X3", 0, 1, 3);
  codigo("X4", 0, 1, 4);
  codigo("PRG", 0, 1, 1, "0", "0", 0, 0, 1, "50");
  codigo("DESC", 1, 1, 1);
  const QList<Caso> casos{
      // One limit of 10.46 for the whole line: 229.54 subject. IRS 1729.54 x
      // 24.1 % = 416.81914 - 193.33 = 223.48914 -> 223. SS 190.2494 -> 190.25;
      // 410.76575 -> 410.77. Net 1740 - 223 - 190.25 = 1326.75.
      {"limit on the whole line",
       {},
       {{"VB", "1500"}, {"SRG", "240", "20", "0", "12"}},
       "223",
       "190.25",
       "410.77",
       "1326.75"},
      // No employer share on the 400: IRS 337.40 - 193.33 = 144.07 -> 144; SS
      // 154; employer 1000 x 23.75 % = 237.50. Net 1400 - 144 - 154 = 1102.
      {"no employer share", {.vencBase = "1000"}, {{"VB", "1000"}, {"X3", "400"}}, "144", "154", "237.5", "1102"},
      // A third of the 300 for the employer: 1099 x 23.75 % = 261.0125 -> 261.01.
      // IRS 1300 x 24.1 % = 313.30 - 193.33 = 119.97 -> 119; SS 143.
      // Net 1300 - 119 - 143 = 1038.
      {"a third for the employer",
       {.vencBase = "1000"},
       {{"VB", "1000"}, {"X4", "300"}},
       "119",
       "143",
       "261.01",
       "1038"},
      // Progressive regime at 50 %: 250 of the 500 subject to SS: 1250 -> 137.50;
      // 296.875 -> 296.88. IRS on 1500: 168. Net 1500 - 168 - 137.50 = 1194.50.
      {"progressive regime",
       {.vencBase = "1000"},
       {{"VB", "1000"}, {"PRG", "500"}},
       "168",
       "137.5",
       "296.88",
       "1194.5"},
      // A deduction code takes 100 off both bases: IRS on 1500 168; SS 165 /
      // 356.25. Net 1600 - 100 - 168 - 165 = 1167.
      {"official deduction code",
       {.vencBase = "1600"},
       {{"VB", "1600"}, {"DESC", "100"}},
       "168",
       "165",
       "356.25",
       "1167"},
      // The slip's own maximum base 1000: 110 / 237.50. Net 1500 - 168 - 110 = 1222.
      {"slip's maximum base", {.maxSS = "1000"}, {{"VB", "1500"}}, "168", "110", "237.5", "1222"},
      // The slip's minimum base 800 on a pay of 600, for both shares: 88 / 190.
      // IRS on 600 (line 1): 0. Net 600 - 88 = 512.
      {"slip's minimum base", {.vencBase = "600", .minSS = "800"}, {{"VB", "600"}}, "0", "88", "190", "512"},
  };
  const QList<int> ids = processaCasos(casos);
  ASSERT_EQ(ids.size(), casos.size());
  // The line of the support without employer share: its kind and its bases.
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT SujSS, ValSujSS, ValSujSSEmp, ValIsentoSSEmp FROM LinhasRecibos "
                                         "WHERE IdRecibo = ? AND CodRemLinha = 'X3'"),
                          {ids.at(1)}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 3);
  EXPECT_EQ(LeituraValores::decimal(q.value(1)), M("400"));
  EXPECT_EQ(LeituraValores::decimal(q.value(2)), Money());
  EXPECT_EQ(LeituraValores::decimal(q.value(3)), M("400"));
}

// A pay-code flag stored as -1 (the yes of a file database) counts as set:
// the base pay the absences come off, the progressive regime, VAT, the
// union-dues base and the meal card give the figures they give at 1.
TEST_P(ProcessaReciboTest, AFlagStoredAsMinusOneCountsAsSet) {
  codigo("VBX", 0, 0, 0);
  codigo("PRG", 0, 1, 1, "0", "0", 0, 0, 1, "50");
  codigo("CART", 0, 0, 0);
  exec(QStringLiteral("UPDATE CodRemuneracoes SET RVB = -1 WHERE CodRem = 'VBX'"));
  exec(QStringLiteral("UPDATE CodRemuneracoes SET CREF = -1 WHERE CodRem = 'CART'"));
  exec(QStringLiteral("UPDATE CodRemuneracoes SET SIVA = -SIVA, CALQS = -CALQS, SjProgRem = -SjProgRem"));
  ASSERT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM CodRemuneracoes WHERE SIVA = -1 OR CALQS = -1 OR "
                                    "SjProgRem = -1")),
            3);
  const QList<Caso> casos{
      // As "base pay not liable": the absences come off the base pay VBX.
      {"base pay at -1",
       {.vencHora = "8.65", .diasDescontar = "2", .horasDescontar = "16"},
       {{"VB", "500"}, {"VBX", "1000"}},
       "0",
       "55",
       "118.75",
       "1306.6"},
      // As "progressive regime": 250 of the 500 subject to SS.
      {"progressive regime at -1",
       {.vencBase = "1000"},
       {{"VB", "1000"}, {"PRG", "500"}},
       "168",
       "137.5",
       "296.88",
       "1194.5"},
      // As "external worker liable to VAT": 23 % of the fee, 345.
      {"VAT at -1",
       {.externo = 1, .sujeitoIVA = 1, .retemIRS = 1, .txIVA = "23", .txIRS = "11.5"},
       {{"HON", "1500"}, {"KM", "100"}},
       "172.5",
       "0",
       "0",
       "1772.5"},
      // As "non-official deductions and union dues": 1 % of VB, 15.
      {"union-dues base at -1",
       {},
       {{"VB", "1500"}, {"SR", "240", "20", "0", "12"}, {"DSIND", "0", "1", "0", "0", 1, 3}},
       "175",
       "168.39",
       "363.57",
       "1381.61"},
      // 80 paid into the meal card, subject to neither. Net 1500 + 80 - 168 - 165 = 1247.
      {"meal card at -1", {}, {{"VB", "1500"}, {"CART", "80"}}, "168", "165", "356.25", "1247"},
  };
  const QList<int> ids = processaCasos(casos);
  ASSERT_EQ(ids.size(), casos.size());
  EXPECT_EQ(linhasDe(ids.at(0), -1, {"CodRemLinha", "DescFaltasRem"}).join(QLatin1Char(' ')),
            QStringLiteral("VB|0.00 VBX|138.40"));
  EXPECT_EQ(resumo(ids.at(2)).iva, M("345"));
  EXPECT_EQ(linhasDe(ids.at(3), TiposRecibo::LinhaNaoOficial, {"CodRemRealLinha", "ValorRem"}),
            QStringList{QStringLiteral("DSIND|15.00")});
  EXPECT_EQ(
      contagem(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE IdRecibo = ? AND ValorCCRef = 80"), {ids.at(4)}),
      1);
}

// The lines carry what the summary declares, as the Segurança Social
// declarations add up the lines: a pay capped by the maximum, raised to a
// minimum base, discounted for absences, taken off by a deduction code, or
// whose lines' contributions round apart from the slip's.
TEST_P(ProcessaReciboTest, LinesAddUpToTheSummary) {
  config.setLimiteMaxSSocial(M("5000"));
  codigo("DESC", 1, 1, 1);
  struct Caso {
    const char *nome;
    Ficha f;
    QList<Entrada> linhas;
    const char *sujSS, *ssPessoa;
  };
  const QList<Caso> casos{
      {"capped by the maximum", {.vencBase = "6000", .sujeitoMaximo = 1}, {{"VB", "6000"}}, "5000", "550"},
      // 600 raised to 800: 88 and 190, not 66 and 142.50.
      {"raised to the minimum base", {.vencBase = "600", .minSS = "800"}, {{"VB", "600"}}, "800", "88"},
      // 16 hours at 8.65 off the 1500: 1361.60, 149.776 -> 149.78.
      {"absences",
       {.vencHora = "8.65", .diasDescontar = "2", .horasDescontar = "16"},
       {{"VB", "1500"}},
       "1361.6",
       "149.78"},
      {"a deduction code", {.vencBase = "1600"}, {{"VB", "1600"}, {"DESC", "100"}}, "1500", "165"},
      // 110.0055 -> 110.01 and 3.3055 -> 3.31 on the lines, 113.311 -> 113.31 on the slip.
      {"lines that round apart", {.vencBase = "1000.05"}, {{"VB", "1000.05"}, {"HE", "30.05"}}, "1030.1", "113.31"},
      // Capped by the slip's own maximum over two lines: the last line loses first.
      {"capped over two lines", {.maxSS = "1000"}, {{"VB", "900"}, {"HE", "300"}}, "1000", "110"},
  };
  QList<int> ids;
  int pessoa = 0;
  for (const Caso &c : casos)
    ids << recibo(++pessoa, QString::fromLatin1(c.nome), c.f, c.linhas);
  clsProcessaRecibo p(ctx);
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << p.MsgErro().toStdString();
  for (int i = 0; i < casos.size(); ++i) {
    const Caso &c = casos.at(i);
    SCOPED_TRACE(c.nome);
    QSqlQuery q;
    ASSERT_TRUE(conn->query(
        q,
        QStringLiteral("SELECT S.TSujSS, S.TNaoSujSS, S.TSujSSEmp, S.TNaoSujSSEmp, S.TotalSSPessoa, S.TotalSSEmpresa, "
                       "(SELECT SUM(ValSujSS) FROM LinhasRecibos L WHERE L.IdRecibo = S.IdRecibo), "
                       "(SELECT SUM(ValIsentoSS) FROM LinhasRecibos L WHERE L.IdRecibo = S.IdRecibo AND "
                       "L.TipoDescontoLinha IN (0, 3)), "
                       "(SELECT SUM(ValSujSSEmp) FROM LinhasRecibos L WHERE L.IdRecibo = S.IdRecibo), "
                       "(SELECT SUM(ValIsentoSSEmp) FROM LinhasRecibos L WHERE L.IdRecibo = S.IdRecibo AND "
                       "L.TipoDescontoLinha IN (0, 3)), "
                       "(SELECT SUM(ValSSPessoa) FROM LinhasRecibos L WHERE L.IdRecibo = S.IdRecibo), "
                       "(SELECT SUM(ValSSEmpresa) FROM LinhasRecibos L WHERE L.IdRecibo = S.IdRecibo) "
                       "FROM ResumoRecibo S WHERE S.IdRecibo = ?"),
        {ids.at(i)}));
    ASSERT_TRUE(q.next());
    auto m = [&](int k) { return LeituraValores::decimal(q.value(k)); };
    EXPECT_EQ(m(0), M(c.sujSS));
    EXPECT_EQ(m(4), M(c.ssPessoa));
    EXPECT_EQ(m(6), m(0)) << "employee's base";
    EXPECT_EQ(m(8), m(2)) << "employer's base";
    EXPECT_EQ(m(10), m(4)) << "employee's contribution";
    EXPECT_EQ(m(11), m(5)) << "employer's contribution";
    if (c.f.minSS == std::string_view("0")) {
      EXPECT_EQ(m(7), m(1)) << "employee's exempt part";
      EXPECT_EQ(m(9), m(3)) << "employer's exempt part";
    }
  }
  // The capped line: 5000 subject, 1000 exempt, 550 withheld on it.
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT ValSujSS, ValIsentoSS, ValSSPessoa FROM LinhasRecibos WHERE "
                                         "IdRecibo = ? AND CodRemLinha = 'VB'"),
                          {ids.at(0)}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(LeituraValores::decimal(q.value(0)), M("5000"));
  EXPECT_EQ(LeituraValores::decimal(q.value(1)), M("1000"));
  EXPECT_EQ(LeituraValores::decimal(q.value(2)), M("550"));
  // Over two lines the overtime keeps 100 of its 300, the pay all of its 900.
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT CodRemLinha, ValSujSS FROM LinhasRecibos WHERE IdRecibo = ? AND "
                                         "TipoDescontoLinha = 0 ORDER BY NumLinha"),
                          {ids.at(5)}));
  QStringList bases;
  while (q.next())
    bases << q.value(0).toString() + QLatin1Char(' ') + LeituraValores::decimal(q.value(1)).toString(2);
  EXPECT_EQ(bases, (QStringList{QStringLiteral("VB 900.00"), QStringLiteral("HE 100.00")}));
}

// An external worker's withholding on a quarter or half of the income, and
// the non-official deductions whose basis is not the base salary or whose
// factor is not 1.
TEST_P(ProcessaReciboTest, ExternalWorkersShareAndDeductionBases) {
  codigo("SUBS", 0, 1, 1, "0", "0", 0, 1); // also union-dues pay
  const QList<Caso> casos{
      // 1000 x 50 % x 25 % = 125.
      {"external worker on half the income",
       {.externo = 1, .retemIRS = 1, .txIRS = "25", .sobre50 = 1},
       {{"HON", "1000"}},
       "125",
       "0",
       "0",
       "875"},
      // 1000 x 25 % x 25 % = 62.50, to the cent (not cut to 62 as a table's would be).
      {"external worker on a quarter of the income",
       {.externo = 1, .retemIRS = 1, .txIRS = "25", .sobre25 = 1},
       {{"HON", "1000"}},
       "62.5",
       "0",
       "0",
       "937.5"},
      // 333.33 x 50 % x 23 % = 38.33295 -> 38.33, halves up at the cent.
      {"external worker on half an odd fee",
       {.externo = 1, .retemIRS = 1, .txIRS = "23", .sobre50 = 1},
       {{"HON", "333.33"}},
       "38.33",
       "0",
       "0",
       "295"},
      // 1000.10 x 25 % x 25 % = 62.50625 -> 62.51.
      {"external worker, a half cent up",
       {.externo = 1, .retemIRS = 1, .txIRS = "25", .sobre25 = 1},
       {{"HON", "1000.1"}},
       "62.51",
       "0",
       "0",
       "937.59"},
      // IRS on 1700, table I line 6: 409.70 - 193.33 = 216.37 -> 216; SS 187 / 403.75.
      // Union dues 1 % of the union-dues pay 1700 (not the base salary 1500): 17;
      // fixed 25 x 2 = 50; fixed union dues 7.50 x 3 = 22.50; 89.50 in all.
      // Net 1700 - 216 - 187 - 89.50 = 1207.50.
      {"union dues on another code and factors",
       {},
       {{"VB", "1500"},
        {"SUBS", "200"},
        {"DSIND", "0", "1", "0", "0", 1, 3},
        {"DSEG", "25", "0", "0", "0", 1, 0, "2"},
        {"DSINDF", "7.5", "0", "0", "0", 1, 4, "3"}},
       "216",
       "187",
       "403.75",
       "1207.5"},
      // Both ticked: the quarter goes first, 62.50 as above, not 125.
      {"external worker with both shares ticked",
       {.externo = 1, .retemIRS = 1, .txIRS = "25", .sobre25 = 1, .sobre50 = 1},
       {{"HON", "1000"}},
       "62.5",
       "0",
       "0",
       "937.5"},
      // Neither ticked: the rate on the whole income, 1000 x 25 % = 250.
      {"external worker on the whole income",
       {.externo = 1, .retemIRS = 1, .txIRS = "25"},
       {{"HON", "1000"}},
       "250",
       "0",
       "0",
       "750"},
  };
  const QList<int> ids = processaCasos(casos);
  ASSERT_EQ(ids.size(), casos.size());
  EXPECT_EQ(resumo(ids.at(4)).naoOficial, M("89.5"));
}

// A holiday or Christmas subsidy withheld apart from the month's pay: at the
// rate of the reference pay, or without one of the base salary, or without a
// salary on the slip of the subsidy itself; never at nothing. The slip records
// the rate it was withheld at.
TEST_P(ProcessaReciboTest, ASubsidyOnItsOwnSlipIsWithheldWithAndWithoutAReference) {
  QString erro;
  ASSERT_TRUE(TabelasIRS::CarregaReferencia(*conn, 2023, erro)) << erro.toStdString();
  codigo("SF", 0, 2, 1);
  const QDate julho(2023, 7, 1);
  const Ficha casado{.vencBase = "1400", .titulares = 2, .filhos = 2, .casado = 1};
  struct CasoSub {
    const char *nome;
    Ficha f;
    const char *subsidio, *irs, *taxa;
  };
  // Table III of July 2023, line 6: 1400 x 28.5 % - 191.23 - 2 x 21.43 = 164.91 -> 164;
  // 164 / 1400 = 11.714 % -> 11.71 %.
  Ficha semSalario = casado;
  semSalario.vencBase = "0";
  Ficha comReferencia = casado;
  comReferencia.vencBase = "2000";
  comReferencia.referencia = "1400";
  Ficha outroSalario = casado;
  outroSalario.vencBase = "1000";
  const QList<CasoSub> casos{
      {"no reference: the base salary", casado, "1400", "164", "11.71"},
      {"no reference, no salary: the subsidy itself", semSalario, "1400", "164", "11.71"},
      {"the reference before the base salary", comReferencia, "1400", "164", "11.71"},
      // Line 5 for 1000: 1000 x 26.5 % - 169.09 - 42.86 = 53.05; 700 x 53.05 / 1000 = 37.135 -> 37.
      {"half a subsidy at the base salary's rate", outroSalario, "700", "37", "5.29"},
  };
  QList<int> ids;
  int pessoa = 0;
  for (const CasoSub &c : casos)
    ids << recibo(++pessoa, QString::fromLatin1(c.nome), c.f, {{"SF", c.subsidio}}, 3, julho);
  clsProcessaRecibo p(ctx);
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << p.MsgErro().toStdString();
  for (int i = 0; i < casos.size(); ++i) {
    const Resumo r = resumo(ids.at(i));
    EXPECT_EQ(r.irs, M(casos.at(i).irs)) << casos.at(i).nome;
    EXPECT_EQ(r.especial, M(casos.at(i).irs)) << casos.at(i).nome;
    EXPECT_EQ(LeituraValores::decimal(
                  conn->scalar(QStringLiteral("SELECT TxIRSPessoa FROM ResumoRecibo WHERE IdRecibo = ?"), {ids.at(i)})),
              M(casos.at(i).taxa))
        << casos.at(i).nome;
  }
}

// A subsidy coded as ordinary pay is added to the month's pay for the table;
// coded as withheld apart, it takes the month's rate: 1300 + 1300 on table I
// of 2026 withholds 2 x 119 = 238 apart and 509 together.
TEST_P(ProcessaReciboTest, ASubsidyWithheldApartOrWithTheMonthsPay) {
  codigo("SFO", 0, 1, 1);
  const QList<Caso> casos{
      {"apart", {.vencBase = "1300"}, {{"VB", "1300"}, {"GRAT", "1300"}}, "238", "286", "617.5", "2076"},
      {"with the month's pay", {.vencBase = "1300"}, {{"VB", "1300"}, {"SFO", "1300"}}, "509", "286", "617.5", "1805"},
  };
  processaCasos(casos);
}

// Each entry point checks the user's right itself: without it nothing is
// processed, annulled or closed, whichever road the call came by.
TEST_P(ProcessaReciboTest, EveryEntryPointChecksTheRight) {
  const int a = recibo(1, QStringLiteral("Ana"), {}, {{"VB", "1500"}});
  const int b = recibo(2, QStringLiteral("Rui"), {}, {{"VB", "1600"}});
  clsProcessaRecibo p(ctx);
  clsFinalRecibo f(ctx);
  const Direitos::Factos sem = UtilizadorTeste::semRecibos();
  ASSERT_TRUE(p.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), b)) << p.MsgErro().toStdString();
  const QStringList antes = linhasGravadas();
  struct Caso {
    const char *nome;
    std::function<bool()> corre;
    std::function<QString()> mensagem;
  };
  const auto deP = [&] { return p.MsgErro(); };
  const auto deF = [&] { return f.MsgErro(); };
  const QList<Caso> casos{
      {"process the period", [&] { return p.ProcessaPeriodo(sem, 3); }, deP},
      {"process a slip", [&] { return p.ProcessaReciboRecl(sem, a); }, deP},
      {"annul", [&] { return p.AnulaReciboProcessado(sem, b); }, deP},
      {"close a slip", [&] { return f.EncerrarRecibo(sem, b); }, deF},
      {"close the period", [&] { return f.EncerrarPeriodo(sem, 3); }, deF},
      {"reopen the period", [&] { return f.ReabrirPeriodo(sem, 3); }, deF},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_FALSE(c.corre());
    EXPECT_EQ(c.mensagem(), QStringLiteral("Não tem permissão para utilizar esta opção."));
  }
  EXPECT_EQ(estado(a), 0);
  EXPECT_EQ(estado(b), 1);
  EXPECT_EQ(linhasGravadas(), antes);
  EXPECT_EQ(contagem(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3")), 1);
  // Closed by a clerk who may: a user without the right cannot reopen it.
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << p.MsgErro().toStdString();
  ASSERT_TRUE(f.EncerrarPeriodo(UtilizadorTeste::comRecibos(), 3)) << f.MsgErro().toStdString();
  EXPECT_FALSE(f.ReabrirPeriodo(sem, 3));
  EXPECT_EQ(contagem(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3")), 0);
}

QV_INSTANTIATE_DB_TEST(ProcessaReciboTest);
