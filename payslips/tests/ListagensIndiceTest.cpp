// The table of contents the payroll listings leave in their preview: the
// accountant's listing one entry per employee, the bank listing the account
// with each employee under it, the IRS listing one per slip, the statement
// one per employee code, and the processing map none.
#include "payslips/ListagensSalarios.h"
#include "payslips/MapaProcessamento.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPage.h"
#include "platform/sys/Money.h"

#include <gtest/gtest.h>

namespace {

// Runs the report and lists its bookmark paths in the order the run left them. A nested entry
// carries its parent's text, a backslash and its own, so one list comparison checks the order, the
// nesting and the repeats together.
QStringList indice(const std::shared_ptr<Report> &r) {
  QStringList l;
  // The range expression ends in a data member, not in a call on the document. Should run() return
  // the document by value, binding the loop to its member keeps the whole temporary alive until
  // the loop ends; an accessor returning a reference would not.
  for (const ReportDocument::Bookmark &b : r->run().bookmarks)
    l << b.path;
  return l;
}

// Builds one row as a map from column name to value, the shape the listings take their rows in. A
// column not named is absent from the map, and a name given twice keeps its last value, since
// insert replaces. Names go through fromLatin1, so they must stay within Latin-1.
QVariantMap linha(std::initializer_list<std::pair<const char *, QVariant>> campos) {
  QVariantMap m;
  for (const auto &[k, v] : campos)
    m.insert(QString::fromLatin1(k), v);
  return m;
}

// Needs no database: each listing is built from rows written here, so the order and the repeats in
// the rows are the whole cause of the entries expected.
TEST(ListagensIndice, EachListingMarksWhatItsPartSays) {
  using ListagensSalarios::Tipo;
  MapaProcessamento::Limites l;
  l.periodoDesc = QStringLiteral("Março");
  // The accountant's listing groups as the rows come: Ana's slips apart make two groups.
  const QList<QVariantMap> contabilidade = {
      linha({{"NumPessoa", "1"}, {"NomePessoa", "Ana Lopes"}, {"NumRecibo", 10}, {"ValorRem", "100"}}),
      linha({{"NumPessoa", "1"}, {"NomePessoa", "Ana Lopes"}, {"NumRecibo", 11}, {"ValorRem", "50"}}),
      linha({{"NumPessoa", "2"}, {"NomePessoa", "Rui Costa"}, {"NumRecibo", 12}, {"ValorRem", "70"}}),
      linha({{"NumPessoa", "1"}, {"NomePessoa", "Ana Lopes"}, {"NumRecibo", 13}, {"ValorRem", "20"}})};
  EXPECT_EQ(indice(ListagensSalarios::Cria(Tipo::Contabilidade, l, contabilidade, "P", "Q", 2026)),
            QStringList({"Ana Lopes", "Rui Costa", "Ana Lopes"}));

  // Two rows share account C1 and stand together, so the account gives one entry followed by its
  // two employees. The entry's text is DescConta, not CodConta. The doubled backslash in the
  // expected paths is one character in the string.
  const QList<QVariantMap> banco = {
      linha({{"CodConta", "C1"}, {"DescConta", "Conta Geral"}, {"NomePessoa", "Ana Lopes"}, {"DEPOSITAR", "10"}}),
      linha({{"CodConta", "C1"}, {"DescConta", "Conta Geral"}, {"NomePessoa", "Rui Costa"}, {"DEPOSITAR", "20"}}),
      linha({{"CodConta", "C2"}, {"DescConta", "Conta Dois"}, {"NomePessoa", "Eva Reis"}, {"DEPOSITAR", "30"}})};
  EXPECT_EQ(indice(ListagensSalarios::Cria(Tipo::Banco, l, banco, "P", "Q", 2026)),
            QStringList({"Conta Geral", "Conta Geral\\Ana Lopes", "Conta Geral\\Rui Costa", "Conta Dois",
                         "Conta Dois\\Eva Reis"}));

  // No grouping here: two rows give two entries, named by NomePessoa.
  const QList<QVariantMap> irs = {linha({{"NomePessoa", "Ana Lopes"}, {"TotalIRS", "10"}}),
                                  linha({{"NomePessoa", "Rui Costa"}, {"TotalIRS", "5"}})};
  EXPECT_EQ(indice(ListagensSalarios::Cria(Tipo::IRS, l, irs, "P", "Q", 2026)),
            QStringList({"Ana Lopes", "Rui Costa"}));

  ListagensSalarios::LimitesExtracto x;
  // Three slips of two employees: the two of code 7 are adjacent and share an entry. The entry is
  // CodPessoa, so "7" is expected and not "Ana".
  const QList<QVariantMap> extracto = {linha({{"CodPessoa", "7"}, {"NomePessoa", "Ana"}, {"NumRecibo", 1}}),
                                       linha({{"CodPessoa", "7"}, {"NomePessoa", "Ana"}, {"NumRecibo", 2}}),
                                       linha({{"CodPessoa", "9"}, {"NomePessoa", "Rui"}, {"NumRecibo", 3}})};
  EXPECT_EQ(indice(ListagensSalarios::CriaExtracto(x, extracto, "P", "Q")), QStringList({"7", "9"}));

  // The map is given the same four rows that gave the accountant's listing three entries, so an
  // empty index comes from the map itself and not from a lack of rows.
  MapaProcessamento::Mapa m;
  m.linhas = contabilidade;
  EXPECT_TRUE(indice(MapaProcessamento::Cria(l, m, "P", "Q", 2026)).isEmpty());
}

} // namespace

namespace {

// The map prints in the working year's formats: its amounts and rates, and the
// Segurança Social summary in the year's money format.
TEST(MapaProcessamentoFormatos, TheMapPrintsInTheYearsFormats) {
  // The limits stay at their defaults, as this test looks at how values are written and not at
  // which slips are chosen.
  MapaProcessamento::Limites l;
  MapaProcessamento::Mapa m;
  // One row holds a case of each kind: an amount with more decimals than the format shows, a rate
  // above zero, a rate of zero, a negative rate and a negative amount.
  m.linhas = {linha({{"NumPessoa", "1"},
                     {"NomePessoa", "Ana Lopes"},
                     {"TSujSS", "1234.5678"},
                     {"TxSSPessoa", "11"},
                     {"TxSSEmpresa", "0"},
                     {"TxIRSPessoa", "-1"},
                     {"TOTTOTAL", "-5"}})};
  // The totals are a part of Mapa of their own. Cria prints them as handed over and does not add
  // up the rows, so a test that wants them must fill them. Each parse result is dereferenced at
  // once, so the literal must be a well-formed number with a point for decimals.
  m.totais.sujSS = *Money::parse(QStringLiteral("1234.5678"));
  MapaProcessamento::LinhaSS ss;
  ss.regime = QStringLiteral("R1");
  ss.taxaPessoa = Money::fromInt(11);
  ss.taxaEmpresa = *Money::parse(QStringLiteral("23.75"));
  ss.sujTrabalhador = *Money::parse(QStringLiteral("987.6543"));
  m.resumoSS << ss;
  // The three formats differ in their number of decimals (three, one and four), so a printed value
  // shows which of them was used: 1234.5678 becomes 1.234,568 in the first, 11 becomes 11,0 in the
  // second and 987.6543 keeps its four decimals in the third.
  MapaProcessamento::Formatos f;
  f.dinheiro = QStringLiteral("#,##0.000");
  f.percentagem = QStringLiteral("#0.0");
  f.moedaAno = QStringLiteral("#,##0.0000");
  QStringList textos;
  for (const ReportPage &p : MapaProcessamento::Cria(l, m, "P", "Q", 2026, f)->run().pages)
    for (const ReportPrimitive &x : p.primitives)
      textos << x.text;
  // The joined text serves searches for a part of a drawing, and the bar keeps a match from
  // running over two neighbours. The list itself serves where a drawing's whole text must be
  // equal.
  const QString texto = textos.join(QLatin1Char('|'));
  EXPECT_TRUE(texto.contains(QStringLiteral("1.234,568"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("11,0%"))) << "the rate in the percentage format, then %";
  // count compares whole texts, so "11,0%" is not counted. The two found are TxSSEmpresa at 0 and
  // TxIRSPessoa at -1, each a single space followed by the sign.
  EXPECT_EQ(textos.count(QStringLiteral(" %")), 2) << "a zero and a negative rate print as the blank, then %";
  // In the map's own money format this amount would end at 987,654, so the fourth decimal tells
  // the two formats apart.
  EXPECT_TRUE(texto.contains(QStringLiteral("987,6543"))) << "the summary in the year's money format";
  EXPECT_FALSE(textos.contains(QStringLiteral("-5,000"))) << "a negative amount prints as a blank";
}

// The Segurança Social summary is the map's sub-report, in its report footer
// under its heading: the column headings, a line per row with the two rates
// added, and the amount to pay with its two parts summed over the rows.
TEST(MapaProcessamentoFormatos, TheSocialSecuritySummaryPrintsItsRowsAndTotalsUnderItsHeading) {
  // No formats are passed to Cria here, so the amounts come out with the default two decimals: 0.5
  // prints as 0,50.
  MapaProcessamento::Limites l;
  MapaProcessamento::Mapa m;
  m.linhas = {linha({{"NumPessoa", "1"}, {"NomePessoa", "Ana Lopes"}})};
  const auto dinheiro = [](const char *v) { return *Money::parse(QString::fromLatin1(v)); };
  // Worked through: the rates add to 11 + 23.75 = 34,75 and 11 + 11.9 = 22,90. The parts sum to
  // 110.11 + 0.5 = 110,61 and 237.5 + 1.19 = 238,69, and together they give the 349,30 to pay.
  const struct {
    const char *regime, *taxaPessoa, *taxaEmpresa, *quotizacao, *contribuicao;
  } linhasSS[] = {{"R1", "11", "23.75", "110.11", "237.5"}, {"R2", "11", "11.9", "0.5", "1.19"}};
  for (const auto &x : linhasSS) {
    MapaProcessamento::LinhaSS ss;
    ss.regime = QString::fromLatin1(x.regime);
    ss.taxaPessoa = dinheiro(x.taxaPessoa);
    ss.taxaEmpresa = dinheiro(x.taxaEmpresa);
    ss.sujTrabalhador = ss.sujEmpresa = Money::fromInt(1000);
    ss.quotizacao = dinheiro(x.quotizacao);
    ss.contribuicao = dinheiro(x.contribuicao);
    m.resumoSS << ss;
  }
  const ReportDocument doc = MapaProcessamento::Cria(l, m, "P", "Q", 2026)->run();
  // Positions are compared within one page, so the whole map has to fit on it. The assertion also
  // stops the test before pages[0] is read from an empty list.
  ASSERT_EQ(doc.pageCount(), 1);
  const ReportPage &p = doc.pages[0];
  // Top of the first drawing of a control. A control that was not drawn gives -1, because first()
  // may not be called on an empty list.
  const auto topo = [&p](const char *controlo) {
    const QList<const ReportPrimitive *> x = p.ofControl(QString::fromLatin1(controlo));
    return x.isEmpty() ? -1 : x.first()->rect.y();
  };
  // Joins the texts of all the drawings of a control in drawing order. "R1|R2" therefore proves
  // two rows in that order, and a text without a bar proves the control was drawn once.
  const auto texto = [&p](const char *controlo) {
    QStringList t;
    for (const ReportPrimitive *x : p.ofControl(QString::fromLatin1(controlo)))
      t << x->text;
    return t.join(QLatin1Char('|'));
  };
  EXPECT_EQ(texto("CodSegSocial"), QStringLiteral("R1|R2"));
  EXPECT_EQ(texto("Taxa"), QStringLiteral("34,75|22,90"));
  EXPECT_EQ(texto("Quotizacao"), QStringLiteral("110,11|0,50"));
  EXPECT_EQ(texto("CabSSRemSuj"), QStringLiteral("Remunerações Sujeitas"));
  EXPECT_EQ(texto("SomaPagarSS"), QStringLiteral("349,30"));
  EXPECT_EQ(texto("SomaQuotSS"), QStringLiteral("110,61"));
  EXPECT_EQ(texto("SomaContrSS"), QStringLiteral("238,69"));
  // Heading, column headings, the rows, the total, top to bottom, once each.
  EXPECT_LT(topo("lblResumoSS"), topo("CabSS0"));
  EXPECT_LT(topo("CabSS0"), topo("CodSegSocial"));
  // Takes the last row and not the first, so that every row of the summary has to lie above the
  // total.
  EXPECT_LT(p.ofControl(QStringLiteral("CodSegSocial")).last()->rect.y(), topo("lblPagarSS"));
  EXPECT_EQ(p.ofControl(QStringLiteral("lblPagarSS")).size(), 1);
  EXPECT_LT(topo("lblPagarSS"), topo("Pagina")) << "above the page footer";
}

// The IRS withheld by kind prints as three headings, side by side, each over
// its sum; the totals of IRS, VAT and the amount to pay follow, each label with
// its sum on its line.
TEST(MapaProcessamentoFormatos, TheIrsByKindPrintsThreeHeadingsOverTheirSums) {
  MapaProcessamento::Limites l;
  MapaProcessamento::Mapa m;
  // The row carries no amounts, so the sums looked for below can only come from the totals set by
  // hand.
  m.linhas = {linha({{"NumPessoa", "1"}, {"NomePessoa", "Ana Lopes"}})};
  const auto dinheiro = [](const char *v) { return *Money::parse(QString::fromLatin1(v)); };
  // The three kinds add up to the IRS total: 111.11 + 22.22 + 3.33 = 136.66. All six amounts
  // differ, because the test finds them on the page by their text.
  MapaProcessamento::Totais &t = m.totais;
  t.irsNormal = dinheiro("111.11");
  t.irsEspecial = dinheiro("22.22");
  t.irsSobretaxa = dinheiro("3.33");
  t.irs = dinheiro("136.66");
  t.iva = dinheiro("44.44");
  t.total = dinheiro("555.55");
  const ReportDocument doc = MapaProcessamento::Cria(l, m, "P", "Q", 2026)->run();
  ASSERT_EQ(doc.pageCount(), 1);
  const ReportPage &p = doc.pages[0];
  // Finds the drawings by their whole text, so the space at the end of the first heading counts.
  // The text is read as UTF-8, since Latin-1 would garble the accented letters and the ordinal
  // sign.
  const auto todos = [&p](const char *texto) {
    QList<QRect> r;
    for (const ReportPrimitive &x : p.primitives)
      if (x.text == QString::fromUtf8(texto))
        r << x.rect;
    return r;
  };
  // -1 means that no heading has been seen yet. The first one sets the line that the other two
  // must share.
  int linhaDosTitulos = -1;
  // std::pair deduces const char * for both members, whatever the length of the literals, which
  // gives the braced list a single element type.
  for (const auto &[titulo, soma] : {std::pair{"Retenção I.R.S. ", "111,11"}, std::pair{"Art.99º", "22,22"},
                                     std::pair{"Art.187 L.66/2012", "3,33"}}) {
    SCOPED_TRACE(titulo);
    const QList<QRect> c = todos(titulo), v = todos(soma);
    ASSERT_EQ(c.size(), 1);
    ASSERT_EQ(v.size(), 1);
    EXPECT_GE(v[0].top(), c[0].bottom()) << "the sum under its heading";
    // Tests that the two spans overlap and not that their edges meet, so a sum may be aligned
    // differently from its heading.
    EXPECT_TRUE(v[0].left() < c[0].right() && v[0].right() > c[0].left()) << "in the heading's column";
    if (linhaDosTitulos < 0)
      linhaDosTitulos = c[0].top();
    EXPECT_EQ(c[0].top(), linhaDosTitulos) << "the three headings on one line";
  }
  // Starts at the bottom of the first sum by kind and then moves to the top of each label found,
  // so each total must stand lower than the one before. The loop above has already asserted that
  // this sum is on the page once.
  int acima = todos("111,11").value(0).bottom();
  for (const auto &[rotulo, soma] : {std::pair{"Total de I.R.S.", "136,66"}, std::pair{"TOTAL DE I.V.A.", "44,44"},
                                     std::pair{"T.PAGAR", "555,55"}}) {
    SCOPED_TRACE(rotulo);
    const QList<QRect> r = todos(rotulo);
    ASSERT_EQ(r.size(), 1);
    EXPECT_GT(r[0].top(), acima) << "below the sums by kind, one under the other";
    // The same amount may be printed elsewhere on the page, so every drawing of it is tried and
    // one on the label's line, to its right, is enough.
    bool aoLado = false;
    for (const QRect &v : todos(soma))
      aoLado = aoLado || (v.left() >= r[0].right() && v.center().y() == r[0].center().y());
    EXPECT_TRUE(aoLado) << "the sum on the label's line, to its right";
    acima = r[0].top();
  }
}

} // namespace

namespace {

// Collects the text of every drawing on every page as separate elements, so contains and count
// below compare whole texts and not parts of them.
QStringList textos(const std::shared_ptr<Report> &r) {
  QStringList l;
  for (const ReportPage &p : r->run().pages)
    for (const ReportPrimitive &x : p.primitives)
      l << x.text;
  return l;
}

// The listings print their amounts in the working year's money format; the
// statement's zero and negative amounts are blank.
TEST(ListagensFormatos, AmountsTakeTheYearsMoneyFormat) {
  MapaProcessamento::Limites l;
  // Three decimals are asked for, so 10.5 must print as 10,500 and the sum 10.5 + 5 as 15,500. The
  // sum is worked out by the report, as the rows hold none.
  const QList<QVariantMap> irs = {linha({{"NomePessoa", "Ana Lopes"}, {"TotalIRS", "10.5"}}),
                                  linha({{"NomePessoa", "Rui Costa"}, {"TotalIRS", "5"}})};
  const QStringList t = textos(
      ListagensSalarios::Cria(ListagensSalarios::Tipo::IRS, l, irs, "P", "Q", 2026, QStringLiteral("#,##0.000")));
  EXPECT_TRUE(t.contains(QStringLiteral("10,500")));
  EXPECT_TRUE(t.contains(QStringLiteral("15,500"))) << "the report's sum too";

  ListagensSalarios::LimitesExtracto x;
  // With one decimal, 700.25 prints as 700,3 (a half goes up) and 234.56 as 234,6. The IRS of -2
  // would be -2,0 if it were printed.
  const QList<QVariantMap> extracto = {linha(
      {{"CodPessoa", "7"}, {"NumRecibo", 1}, {"TotalIRS", "-2"}, {"ARECEBER", "700.25"}, {"VencBase", "234.56"}})};
  const QStringList e = textos(ListagensSalarios::CriaExtracto(x, extracto, "P", "Q", QStringLiteral("#,##0.0")));
  EXPECT_TRUE(e.contains(QStringLiteral("700,3")));
  EXPECT_FALSE(e.contains(QStringLiteral("-2,0")));
  // Each employee's header gives the limits line and the base salary under its label, as an amount.
  EXPECT_TRUE(e.contains(QStringLiteral("Vencimento Base  :")));
  EXPECT_TRUE(e.contains(QStringLiteral("234,6"))) << e.join(QLatin1Char('|')).toStdString();
  // Two employees with a slip each give two headers, hence the counts of 2. The slip range was not
  // set, so the line shows its defaults, 0 and 99999, beside the periods 1 to 3.
  const QList<QVariantMap> dois = {linha({{"CodPessoa", "7"}, {"NumRecibo", 1}, {"VencBase", "900"}}),
                                   linha({{"CodPessoa", "9"}, {"NumRecibo", 2}, {"VencBase", "800"}})};
  x.periodoDe = 1;
  x.periodoAte = 3;
  const QStringList d = textos(ListagensSalarios::CriaExtracto(x, dois, "P", "Q", QStringLiteral("#,##0.0")));
  EXPECT_EQ(d.count(QStringLiteral("Periodo [1] a [3]  do Recibo [0] a [99999]")), 2)
      << d.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(d.count(QStringLiteral("Vencimento Base  :")), 2);
}

// The remunerations per slip: quantities in the percentage format, values and
// each slip's day counts in the year's money format; zero quantities and day
// counts blank.
TEST(ListagensFormatos, TheRemunerationsPerSlipTakeThePercentageAndTheMoneyFormats) {
  ListagensSalarios::LimitesRemRecibos l;
  l.periodo = 3;
  // The quantity 2.75 rounds to 2,8 in the one-decimal format, while 12.3456 and 27.7776 take
  // three decimals, 12,346 and 27,778. Of the four day counts, 1.5 and 22 print, and 0 and -1 do
  // not.
  const QList<QVariantMap> linhas = {linha({{"NumRecibo", 41},
                                            {"CodPessoa", "7"},
                                            {"NomePessoa", "Ana Lopes"},
                                            {"DiasFaltaJust", "1.5"},
                                            {"DiasFaltaInjust", "0"},
                                            {"DiasPeriodoEfectivo", "22"},
                                            {"DiasSubRefeicao", "-1"},
                                            {"Estado", "Aberto"},
                                            {"CodRem", "VB"},
                                            {"DescCodRem", "Vencimento"},
                                            {"QtDias", "2.75"},
                                            {"QtHoras", "0"},
                                            {"ValorUnit", "12.3456"},
                                            {"Coeficiente", "100%"},
                                            {"ValorEfectivo", "27.7776"}})};
  const QStringList t = textos(
      ListagensSalarios::CriaRemRecibos(l, linhas, "P", "Q", 2026, QStringLiteral("#,##0.000"), QStringLiteral("0.0")));
  // A value may be a drawing of its own or part of a longer line, so the loop below accepts
  // either. In the employee's line a blanked count still leaves one space, which is why "FIJ:" has
  // four after it: its own, the blank and the two before "UT:".
  const QString tudo = t.join(QLatin1Char('|'));
  for (const char *s : {"2,8", "12,346", "27,778", "7  Ana Lopes  FJ: 1,500  FIJ:    UT: 22,000  SR:  "})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s)) || tudo.contains(QString::fromUtf8(s)))
        << s << " in " << tudo.toStdString();
  // These would appear if the quantity kept its second decimal, if the zero hours were printed, or
  // if the negative count were not blanked.
  for (const char *s : {"2,75", "0,0", "-1"})
    EXPECT_FALSE(tudo.contains(QString::fromUtf8(s))) << s << " in " << tudo.toStdString();
}

} // namespace
