// The run-time listing report over pages and groups: page totals and running
// summaries, the last-page visibility codes, the first row's group page
// breaks and the "Q" operation of a special data field.
#include "BandasApoio.h"
#include "listings/DesenhoListagem.h"
#include "listings/ExpressaoListagem.h"
#include "listings/ar2004ListaCfgMapa.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using bandas_apoio::obj;
using bandas_apoio::s;
using bandas_apoio::texto;

// A page with every band 300 twips high, the group bands too.
DesenhoListagem desenhoBase(int alturaDetalhe) {
  DesenhoListagem d;
  d.definePagina(720, 720, 10000, 720, 0);
  for (auto &sc : d.seccoes)
    sc.altura = 300;
  d.seccoes[DesenhoListagem::Detail].altura = alturaDetalhe;
  return d;
}

std::unique_ptr<ar2004ListaCfgMapa> relatorio(const DesenhoListagem &d, QList<QVariantMap> linhas,
                                              const ContextoRelatorioListagem &ctx = {},
                                              const cls2004ListaProp &prop = {}) {
  // A group level whose header names no column prints around every row; the
  // cases here leave such levels out.
  DesenhoListagem e = d;
  for (int g = 0; g < 3; ++g)
    if (e.seccoes[DesenhoListagem::GH1 + g].campo.trimmed().isEmpty())
      e.seccoes[DesenhoListagem::GH1 + g].altura = e.seccoes[DesenhoListagem::GF1 - g].altura = 0;
  DefinitionContainer c;
  e.escreve(c);
  auto r = std::make_unique<ar2004ListaCfgMapa>(c, prop, ctx);
  r->setRows(std::move(linhas));
  return r;
}

} // namespace

TEST(ListagemBandas, PageTotalsRunningSummariesAndTheLastPageCodes) {
  // Four 3000-twip rows fit on an A4 page: ten rows make pages of 4, 4 and 2.
  DesenhoListagem d = desenhoBase(3000);
  d.seccoes[DesenhoListagem::GH1].campo = s("Grupo");
  d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome"); // 0
  ObjectoListagem pagina = obj(DesenhoListagem::PF, 0, "", "Valor");
  pagina.totaisTipo = 2;
  d.objectos << pagina; // 1: this page's rows
  ObjectoListagem transporte = pagina;
  transporte.esquerda = 2000;
  transporte.totaisResumo = 2;
  d.objectos << transporte; // 2: every row so far
  ObjectoListagem doGrupo = pagina;
  doGrupo.esquerda = 4000;
  doGrupo.totaisResumo = 1;
  doGrupo.totaisGrupo = 1;
  d.objectos << doGrupo; // 3: the rows so far of the group running
  ObjectoListagem ultima = obj(DesenhoListagem::PF, 6000, "Fim");
  ultima.visivel = 3;
  d.objectos << ultima; // 4
  ObjectoListagem continua = obj(DesenhoListagem::PH, 6000, "Continua");
  continua.visivel = 4;
  d.objectos << continua; // 5
  ObjectoListagem sempre = obj(DesenhoListagem::PF, 8000, "Sempre");
  sempre.visivel = 11;  // a code the page bands do not apply
  d.objectos << sempre; // 6
  ObjectoListagem subtotal = obj(DesenhoListagem::GF1, 0, "", "Valor");
  subtotal.totaisTipo = 3;
  subtotal.totaisGrupo = 1;
  d.objectos << subtotal; // 7
  ObjectoListagem acumulado = subtotal;
  acumulado.esquerda = 2000;
  acumulado.totaisResumo = 2;
  d.objectos << acumulado;                    // 8
  d.seccoes[DesenhoListagem::GH1].altura = 5; // hidden: the group bands take no room
  d.seccoes[DesenhoListagem::GF1].altura = 5;
  d.seccoes[DesenhoListagem::GH1].visivel = false;
  d.seccoes[DesenhoListagem::GF1].visivel = false;

  QList<QVariantMap> linhas;
  for (int i = 1; i <= 10; ++i)
    linhas << QVariantMap{{s("Grupo"), i <= 6 ? s("A") : s("B")}, {s("Nome"), s("N%1").arg(i)}, {s("Valor"), i}};
  auto r = relatorio(d, linhas);
  const ReportDocument doc = r->run();
  ASSERT_EQ(doc.pageCount(), 3);
  const struct {
    const char *pagina, *transporte, *grupo;
    bool fim;
  } esperado[] = {{"10", "10", "10", false}, {"26", "36", "15", false}, {"19", "55", "34", true}};
  for (int p = 0; p < 3; ++p) {
    const ReportPage &pg = doc.pages.at(p);
    EXPECT_EQ(texto(pg, 0), p == 0 ? s("N1") : p == 1 ? s("N5") : s("N9")) << "page " << p + 1;
    EXPECT_EQ(texto(pg, 1), s(esperado[p].pagina)) << "page total, page " << p + 1;
    EXPECT_EQ(texto(pg, 2), s(esperado[p].transporte)) << "carried total, page " << p + 1;
    EXPECT_EQ(texto(pg, 3), s(esperado[p].grupo)) << "group running total, page " << p + 1;
    EXPECT_EQ(texto(pg, 4).isEmpty(), !esperado[p].fim) << "code 3, page " << p + 1;
    EXPECT_EQ(texto(pg, 5).isEmpty(), esperado[p].fim) << "code 4, page " << p + 1;
    EXPECT_EQ(texto(pg, 6), s("Sempre")) << "page " << p + 1;
  }
}

// A page counter prints the page number (running) or the page count, also
// when the element names a data column.
TEST(ListagemBandas, APageCounterCountsPagesWhateverColumnItNames) {
  DesenhoListagem d = desenhoBase(3000);
  d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome"); // 0
  ObjectoListagem numero = obj(DesenhoListagem::PF, 0, "", "Nome");
  numero.totaisTipo = 4;
  numero.totaisResumo = 1;
  numero.formato = s("\"Pag. \"#");
  d.objectos << numero; // 1
  ObjectoListagem total = obj(DesenhoListagem::PF, 3000, "", "Nome");
  total.totaisTipo = 4;
  d.objectos << total; // 2
  ObjectoListagem semColuna = total;
  semColuna.campo.clear();
  semColuna.esquerda = 6000;
  d.objectos << semColuna; // 3
  QList<QVariantMap> linhas;
  for (int i = 1; i <= 6; ++i)
    linhas << QVariantMap{{s("Nome"), s("N%1").arg(i)}};
  const ReportDocument doc = relatorio(d, linhas)->run();
  ASSERT_EQ(doc.pageCount(), 2);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(texto(doc.pages.at(p), 1), s("Pag. %1").arg(p + 1));
    EXPECT_EQ(texto(doc.pages.at(p), 2), s("2"));
    EXPECT_EQ(texto(doc.pages.at(p), 3), s("2"));
  }
}

// The third group's footer shows a column-flag element by the flags its
// header read, whatever the group's last row holds; the first footer by its own row.
TEST(ListagemBandas, TheThirdGroupsFooterTakesTheColumnFlagsItsHeaderRead) {
  const struct {
    const char *primeira, *ultima;
    bool gf3, gf1;
  } casos[] = {{"1", "0", true, false}, {"0", "1", false, true}, {"1.0", "2", true, false}};
  for (const auto &c : casos) {
    DesenhoListagem d = desenhoBase(300);
    d.seccoes[DesenhoListagem::GH1].campo = s("G");
    d.seccoes[DesenhoListagem::GH3].campo = s("G");
    d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome"); // 0
    // 1 and 2: shown by the first column flag.
    for (const auto &[banda, texto] :
         {std::pair{int(DesenhoListagem::GF3), "Marca3"}, {DesenhoListagem::GF1, "Marca1"}}) {
      d.objectos << obj(banda, 0, texto);
      d.objectos.last().visivel = 13;
    }
    const QList<QVariantMap> linhas = {{{s("G"), s("A")}, {s("Nome"), s("a")}, {s("VerColuna1"), s(c.primeira)}},
                                       {{s("G"), s("A")}, {s("Nome"), s("b")}, {s("VerColuna1"), s(c.ultima)}}};
    const ReportDocument doc = relatorio(d, linhas)->run();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(texto(doc.pages.first(), 1) == s("Marca3"), c.gf3) << c.primeira << " " << c.ultima;
    EXPECT_EQ(texto(doc.pages.first(), 2) == s("Marca1"), c.gf1) << c.primeira << " " << c.ultima;
  }
}

TEST(ListagemBandas, GroupSubtotalsStartAgainAndARunningOneCarriesOn) {
  DesenhoListagem d = desenhoBase(300);
  d.seccoes[DesenhoListagem::GH1].campo = s("Grupo");
  ObjectoListagem subtotal = obj(DesenhoListagem::GF1, 0, "", "Valor");
  subtotal.totaisTipo = 3;
  subtotal.totaisGrupo = 1;
  ObjectoListagem acumulado = subtotal;
  acumulado.esquerda = 2000;
  acumulado.totaisResumo = 2;
  d.objectos << subtotal << acumulado;
  auto r = relatorio(d, {QVariantMap{{s("Grupo"), s("A")}, {s("Valor"), 5}},
                         QVariantMap{{s("Grupo"), s("A")}, {s("Valor"), 7}},
                         QVariantMap{{s("Grupo"), s("B")}, {s("Valor"), 30}}});
  const QStringList t = r->run().pages.first().texts();
  EXPECT_EQ(t, (QStringList{s("12"), s("12"), s("30"), s("42")}));
}

TEST(ListagemBandas, TheFirstRowsSpgrColumnsPutEachGroupOfTheirLevelOnAPage) {
  DesenhoListagem d = desenhoBase(300);
  d.seccoes[DesenhoListagem::GH1].campo = s("Seccao");
  d.seccoes[DesenhoListagem::GH2].campo = s("Categoria");
  d.objectos << obj(DesenhoListagem::GH1, 0, "", "Seccao") << obj(DesenhoListagem::Detail, 0, "", "Nome");
  const auto linhas = [](const QVariant &spgr1, const QVariant &spgr2) {
    QList<QVariantMap> l;
    for (const auto &[sec, cat, nome] : {std::tuple{"A", "X", "um"}, std::tuple{"A", "Y", "dois"},
                                         std::tuple{"B", "X", "tres"}, std::tuple{"C", "X", "quatro"}})
      l << QVariantMap{{s("Seccao"), s(sec)},
                       {s("Categoria"), s(cat)},
                       {s("Nome"), s(nome)},
                       {s("spgr1"), l.isEmpty() ? spgr1 : QVariant(0)},
                       {s("SPGR2"), spgr2}};
    return l;
  };
  const struct {
    QVariant spgr1, spgr2;
    int paginas;
  } casos[] = {
      {1, 0, 3},          // a page per section; the column read case-blind
      {s(" 1 "), 0, 3},   // the text of the number
      {0, 1, 4},          // a page per category of a section
      {2, QVariant(), 1}, // only 1 breaks; a null reads empty
      {s("x"), 0, 1},
  };
  for (const auto &c : casos) {
    auto r = relatorio(d, linhas(c.spgr1, c.spgr2));
    const ReportDocument doc = r->run();
    ASSERT_EQ(doc.pageCount(), c.paginas) << c.spgr1.toString().toStdString();
    if (c.paginas >= 3) {
      // A section's header goes with its first category to the new page.
      EXPECT_EQ(doc.pages.at(c.paginas - 2).texts().first(), s("B"));
      EXPECT_EQ(doc.pages.at(c.paginas - 1).texts().first(), s("C"));
    }
  }
  // Without the columns the design's own breaks hold.
  QList<QVariantMap> sem;
  for (QVariantMap m : linhas(0, 0)) {
    m.remove(s("spgr1"));
    m.remove(s("SPGR2"));
    sem << m;
  }
  EXPECT_EQ(relatorio(d, sem)->run().pageCount(), 1);
}

// A page-break object in the detail ends the page at its top, row after row:
// what is above it prints on the page, what is below starts the next one. It
// prints nothing itself, and its visibility code does not switch it off.
TEST(ListagemBandas, APageBreakObjectEndsThePageAtItsTop) {
  DesenhoListagem d = desenhoBase(600);
  ObjectoListagem quebra = obj(DesenhoListagem::Detail, 0, "Quebra");
  quebra.saltoPagina = 1;
  quebra.topo = 300;
  quebra.visivel = 13; // prints only where VerColuna1 is 1
  ObjectoListagem valor = obj(DesenhoListagem::Detail, 0, "", "Valor");
  valor.topo = 350;
  d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome") << quebra << valor;
  QList<QVariantMap> linhas;
  for (const char *nome : {"Ana", "Rui"})
    linhas << QVariantMap{{s("Nome"), s(nome)}, {s("Valor"), s("V") + s(nome)}, {s("VerColuna1"), 0}};
  const ReportDocument doc = relatorio(d, linhas)->run();
  QStringList paginas;
  for (const ReportPage &p : doc.pages)
    paginas << p.texts().join(u' ');
  EXPECT_EQ(paginas, (QStringList{s("Ana"), s("VAna Rui"), s("VRui")}));
}

TEST(ListagemBandas, TheQOperationPrintsTheDocumentsQrTextInItsTemplate) {
  const ExpressaoListagem::TextoQR qr = [](qint32 id) { return QStringLiteral("A:123*ID:%1").arg(id); };
  EXPECT_EQ(ExpressaoListagem::CalculaOperacao(s("Q"), Money::fromInt(9), s("  42 "), qr).toString(), s("A:123*ID:42"));
  EXPECT_EQ(ExpressaoListagem::CalculaOperacao(s("q<{}>"), Money::fromInt(9), s("7abc"), qr).toString(),
            s("<A:123*ID:7>"));
  // Without the listing's database the operation yields the number reading.
  EXPECT_EQ(ExpressaoListagem::CalculaOperacao(s("Q"), Money::fromInt(9), s("42")).value<Money>(), Money::fromInt(9));
}

// The F code spaces a date out for boxed forms; a text that reads as no date
// fails the step, which leaves the number reading.
TEST(ListagemBandas, TheFCodeSpacesADateAndAnUnreadableOneKeepsTheNumber) {
  const auto f = [](const char *codigo, const char *texto) {
    return ExpressaoListagem::CalculaOperacao(s(codigo), Money::fromInt(9), s(texto));
  };
  EXPECT_EQ(f("Fdd-MM-yyyy", "29-02-2024").toString(), s("2 9  0 2  2 0 2 4"));
  EXPECT_EQ(f("Fdd-MM-yyyy", "1-1-2").toString(), QString());
  EXPECT_EQ(f("Fdd-MM-yyyy", "nada de data").value<Money>(), Money::fromInt(9));
  EXPECT_EQ(f("Fdd-MM-yyyy:2", "31-02-2024").value<Money>(), Money::fromInt(9));
}

TEST(ListagemBandas, AnAmountInWordsNamesItsUnitsAndTheXCodeSpacesItOut) {
  // Two elements in words side by side: a data field or a label, and the second one's code.
  const auto emPalavras = [](const char *texto, const char *campo, const char *codigo, const char *segundo) {
    DesenhoListagem d = desenhoBase(300);
    ObjectoListagem o = obj(DesenhoListagem::Detail, 0, texto, campo);
    o.largura = 6000;
    o.especial = o.extenso = true;
    o.formato = s("EUROS");
    o.expressao = s(codigo);
    d.objectos << o;
    o.esquerda = 6500;
    o.expressao = s(segundo);
    d.objectos << o;
    return d;
  };
  auto r = relatorio(emPalavras("", "Valor", "", "X:1"),
                     {QVariantMap{{s("Valor"), QVariant::fromValue(*Money::parse(s("1.01")))}}});
  const ReportDocument doc = r->run();
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_EQ(texto(doc.pages.first(), 0).trimmed(), s("um EURO  e um cêntimo"));
  EXPECT_EQ(texto(doc.pages.first(), 1), s("u m   E U R O     e   u m   c ê n t i m o"));
  // "Extenso" without "Especial" is no special field: the value prints through the field's own format.
  DesenhoListagem soExtenso = emPalavras("", "Valor", "", "");
  soExtenso.objectos[0].especial = false;
  soExtenso.objectos[0].formato = s("0.00");
  const ReportDocument dn =
      relatorio(soExtenso, {QVariantMap{{s("Valor"), QVariant::fromValue(*Money::parse(s("1.01")))}}})->run();
  EXPECT_EQ(texto(dn.pages.first(), 0).trimmed(), s("1,01"));

  // A special label in words: the listing's number; a value that is no amount leaves the label.
  cls2004ListaProp prop;
  prop.setNumero(4100);
  ContextoRelatorioListagem ctx;
  ctx.empresa = s("Padaria Central, Lda.");
  auto rr = relatorio(emPalavras("antes", "", "$XL", "$E"), {QVariantMap{}}, ctx, prop);
  const ReportDocument dr = rr->run();
  ASSERT_EQ(dr.pageCount(), 1);
  EXPECT_EQ(texto(dr.pages.first(), 0).trimmed(), s("quatro mil e cem EUROS"));
  EXPECT_EQ(texto(dr.pages.first(), 1), s("antes"));
  // The one that is no amount first: the band's refresh ends there.
  const ReportDocument dp = relatorio(emPalavras("antes", "", "$E", "$XL"), {QVariantMap{}}, ctx, prop)->run();
  EXPECT_EQ(texto(dp.pages.first(), 0), s("antes"));
  EXPECT_EQ(texto(dp.pages.first(), 1), s("antes"));
  // No unit words: none is written.
  DesenhoListagem semUnidade = emPalavras("", "Valor", "", "");
  semUnidade.objectos[0].formato.clear();
  const ReportDocument du =
      relatorio(semUnidade, {QVariantMap{{s("Valor"), QVariant::fromValue(*Money::parse(s("2.50")))}}})->run();
  EXPECT_EQ(texto(du.pages.first(), 0).trimmed(), s("dois   e cinquenta cêntimos"));
}

TEST(ListagemBandas, DetailRowsInColumnsDownOrAcrossAndBandsOfTenTwipsOrLess) {
  // Two columns 400 twips apart share the detail band's own width, not the
  // page's printable width nor the width the other bands keep.
  const int largura = (8000 - 400) / 2;
  const struct {
    int direccao;
    int linhas;
    QList<QPair<int, int>> pagina1; // (column, row of that column) of rows 1, 2, 3...
  } casos[] = {
      {1, 5, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
      {0, 5, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
  };
  for (const auto &c : casos) {
    // Three 4500-twip rows fill a column.
    DesenhoListagem d = desenhoBase(4500);
    d.seccoes[DesenhoListagem::Detail].numColunas = 2;
    d.seccoes[DesenhoListagem::Detail].espColunas = 400;
    d.seccoes[DesenhoListagem::Detail].dirColunas = c.direccao;
    d.seccoes[DesenhoListagem::Detail].largura = 8000;
    d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome") << obj(DesenhoListagem::RF, 0, "Fim");
    QList<QVariantMap> linhas;
    for (int i = 1; i <= c.linhas; ++i)
      linhas << QVariantMap{{s("Nome"), s("N%1").arg(i)}};
    const ReportDocument doc = relatorio(d, linhas)->run();
    ASSERT_EQ(doc.pageCount(), 1) << c.direccao;
    QList<QRect> caixas;
    QRect fim;
    for (const ReportPrimitive &p : doc.pages.first().primitives)
      if (p.kind == ReportPrimitive::Kind::Text && p.text.startsWith(QLatin1Char('N')))
        caixas << p.rect;
      else if (p.text == s("Fim"))
        fim = p.rect;
    ASSERT_EQ(caixas.size(), c.linhas);
    const int topo = caixas.first().top();
    for (int i = 0; i < c.linhas; ++i) {
      EXPECT_EQ(caixas.at(i).left(), 720 + c.pagina1.at(i).first * (largura + 400)) << c.direccao << " row " << i;
      EXPECT_EQ(caixas.at(i).top(), topo + c.pagina1.at(i).second * 4500) << c.direccao << " row " << i;
    }
    EXPECT_EQ(fim.top(), topo + 3 * 4500) << "the report footer goes below the longest column";
  }

  // A band of 10 twips or less does not print; one of 11 does.
  for (const auto &[altura, imprime] : {std::pair{10, false}, std::pair{11, true}, std::pair{0, false}}) {
    DesenhoListagem d = desenhoBase(300);
    d.seccoes[DesenhoListagem::RH].altura = altura;
    d.objectos << obj(DesenhoListagem::RH, 0, "Cabeca");
    EXPECT_EQ(relatorio(d, {QVariantMap{{s("Nome"), s("x")}}})->run().pages.first().texts().contains(s("Cabeca")),
              imprime)
        << altura;
  }
}

namespace {

// The tops of the primitives a control printed, page by page in print order.
QList<int> topos(const ReportDocument &doc, const QString &controlo, ReportPrimitive::Kind tipo) {
  QList<int> r;
  for (const ReportPage &pg : doc.pages)
    for (const ReportPrimitive &p : pg.primitives)
      if (p.control == controlo && p.kind == tipo)
        r << p.rect.top();
  return r;
}

bool escreveImagem(const QString &caminho, int lado, qint64 bytes = 0) {
  QImage i(lado, lado, QImage::Format_RGB32);
  i.fill(Qt::blue);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  i.save(&b, "PNG");
  if (bytes > png.size())
    png.append(QByteArray(bytes - png.size(), '\0')); // the reader stops at the image's end
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(png) == png.size();
}

} // namespace

TEST(ListagemBandas, BandsThatGrowAndAGroupHeaderUnderTheNextBand) {
  // A label that wraps to several lines: the band grows only when it may.
  for (const bool cresce : {false, true}) {
    DesenhoListagem d = desenhoBase(300);
    d.seccoes[DesenhoListagem::Detail].podeCrescer = cresce;
    ObjectoListagem longo = obj(DesenhoListagem::Detail, 0, "uma frase comprida que não cabe numa linha só");
    longo.nome = s("EtiquetaGrow");
    d.objectos << longo << obj(DesenhoListagem::Detail, 2000, "", "Nome");
    const ReportDocument doc =
        relatorio(d, {QVariantMap{{s("Nome"), s("a")}}, QVariantMap{{s("Nome"), s("b")}}})->run();
    const QList<int> t = topos(doc, s("O13"), ReportPrimitive::Kind::Text);
    ASSERT_EQ(t.size(), 2);
    if (cresce)
      EXPECT_GT(t.at(1) - t.at(0), 300);
    else
      EXPECT_EQ(t.at(1) - t.at(0), 300);
  }
  // "Seguidos": the group's first row prints over its 500-twip header, from
  // its top; the next row goes below the taller of the two.
  for (const bool seguidos : {false, true}) {
    DesenhoListagem d = desenhoBase(300);
    d.seccoes[DesenhoListagem::GH1].campo = s("Grupo");
    d.seccoes[DesenhoListagem::GH1].altura = 500;
    d.seccoes[DesenhoListagem::GH1].seguidos = seguidos;
    d.objectos << obj(DesenhoListagem::GH1, 0, "", "Grupo") << obj(DesenhoListagem::Detail, 2000, "", "Nome");
    QList<QVariantMap> linhas;
    for (const char *n : {"a1", "a2"})
      linhas << QVariantMap{{s("Grupo"), s("A")}, {s("Nome"), s(n)}};
    const ReportDocument doc = relatorio(d, linhas)->run();
    const QList<int> cabeca = topos(doc, s("O12"), ReportPrimitive::Kind::Text);
    const QList<int> linha = topos(doc, s("O13"), ReportPrimitive::Kind::Text);
    ASSERT_EQ(cabeca.size(), 1);
    ASSERT_EQ(linha.size(), 2);
    EXPECT_EQ(linha.at(0), cabeca.at(0) + (seguidos ? 0 : 500)) << seguidos;
    EXPECT_EQ(linha.at(1), cabeca.at(0) + (seguidos ? 500 : 800)) << seguidos;
  }
}

TEST(ListagemBandas, AGroupKeptWholeStartsOnANewPageWhenItFitsOnOne) {
  // 1000-twip rows on A4: below ten rows of A there is no room for B's four.
  const struct {
    int linhasA, linhasB, juntoCom;
    bool bNaPagina1;
  } casos[] = {
      {10, 4, 2, false},                   // B does not fit below A but fits on a page: it moves whole
      {10, 4, 1, true},                    // with its first row only, B starts below A
      {10, 4, 0, true},  {2, 20, 2, true}, // B is taller than a page: it starts where it is
      {2, 4, 2, true},                     // it fits: nothing moves
  };
  for (const auto &c : casos) {
    DesenhoListagem d = desenhoBase(1000);
    d.seccoes[DesenhoListagem::GH1].campo = s("Grupo");
    d.seccoes[DesenhoListagem::GH1].juntoCom = c.juntoCom;
    d.seccoes[DesenhoListagem::GH1].repetir = 1;
    d.objectos << obj(DesenhoListagem::GH1, 0, "", "Grupo") << obj(DesenhoListagem::Detail, 2000, "", "Nome");
    QList<QVariantMap> linhas;
    for (int i = 0; i < c.linhasA + c.linhasB; ++i)
      linhas << QVariantMap{{s("Grupo"), i < c.linhasA ? s("A") : s("B")}, {s("Nome"), s("n%1").arg(i)}};
    const ReportDocument doc = relatorio(d, linhas)->run();
    const QString caso = QStringLiteral("%1+%2 juntoCom %3").arg(c.linhasA).arg(c.linhasB).arg(c.juntoCom);
    EXPECT_EQ(doc.pages.first().texts().contains(s("B")), c.bNaPagina1) << caso.toStdString();
    // Every row prints once, and a header repeats only on pages its group runs onto.
    int linhasImpressas = 0;
    for (const ReportPage &pg : doc.pages) {
      const QStringList t = pg.texts();
      linhasImpressas += int(std::count_if(t.begin(), t.end(), [](const QString &x) { return x.startsWith('n'); }));
      const bool temA = std::any_of(
          t.begin(), t.end(), [&](const QString &x) { return x.startsWith('n') && x.mid(1).toInt() < c.linhasA; });
      EXPECT_EQ(t.contains(s("A")), temA) << caso.toStdString() << " page " << pg.number;
    }
    EXPECT_EQ(linhasImpressas, c.linhasA + c.linhasB) << caso.toStdString();
  }
  // A group moved whole brings no header of the group before it onto its page.
  {
    DesenhoListagem d = desenhoBase(1000);
    d.seccoes[DesenhoListagem::GH1].campo = s("Grupo");
    d.seccoes[DesenhoListagem::GH1].juntoCom = 2;
    d.seccoes[DesenhoListagem::GH2].campo = s("Sub");
    d.seccoes[DesenhoListagem::GH2].repetir = 1;
    d.objectos << obj(DesenhoListagem::GH1, 0, "", "Grupo") << obj(DesenhoListagem::GH2, 0, "", "Sub");
    QList<QVariantMap> linhas;
    for (int i = 0; i < 14; ++i)
      linhas << QVariantMap{{s("Grupo"), i < 10 ? s("A") : s("B")}, {s("Sub"), i < 10 ? s("x") : s("y")}};
    const ReportDocument doc = relatorio(d, linhas)->run();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages.at(1).texts(), (QStringList{s("B"), s("y")}));
  }
  // A kept group inside an outer one that starts each of its groups on a new
  // page: the groups inside the kept one end with it, so the next page repeats
  // none of their headers.
  DesenhoListagem d = desenhoBase(1000);
  d.seccoes[DesenhoListagem::GH1].campo = s("Grupo");
  d.seccoes[DesenhoListagem::GH1].saltoPagina = 1;
  d.seccoes[DesenhoListagem::GH2].campo = s("Sub");
  d.seccoes[DesenhoListagem::GH2].juntoCom = 2;
  d.seccoes[DesenhoListagem::GH3].campo = s("Fim");
  d.seccoes[DesenhoListagem::GH3].repetir = 1;
  d.objectos << obj(DesenhoListagem::GH1, 0, "", "Grupo") << obj(DesenhoListagem::GH2, 0, "", "Sub")
             << obj(DesenhoListagem::GH3, 0, "", "Fim");
  QList<QVariantMap> linhas;
  for (int i = 0; i < 6; ++i)
    linhas << QVariantMap{{s("Grupo"), i < 3 ? s("A") : s("B")},
                          {s("Sub"), i < 3 ? s("x") : s("y")},
                          {s("Fim"), i < 3 ? s("p") : s("q")}};
  const ReportDocument doc = relatorio(d, linhas)->run();
  ASSERT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(doc.pages.at(1).texts(), (QStringList{s("B"), s("y"), s("q")}));
}

TEST(ListagemBandas, PictureFieldsLoadTheFileTheRowNamesInsideThePicturesFolder) {
  QTemporaryDir raiz;
  ASSERT_TRUE(raiz.isValid());
  const QString pasta = raiz.filePath(s("imagens"));
  ASSERT_TRUE(QDir().mkpath(pasta + s("/sub")));
  ASSERT_TRUE(escreveImagem(pasta + s("/a.png"), 2));
  ASSERT_TRUE(escreveImagem(pasta + s("/sub/c.png"), 4));
  ASSERT_TRUE(escreveImagem(raiz.filePath(s("fora.png")), 5));
  ASSERT_TRUE(QFile::link(raiz.filePath(s("fora.png")), pasta + s("/atalho.png")));
  QFile texto(pasta + s("/nota.png"));
  ASSERT_TRUE(texto.open(QIODevice::WriteOnly) && texto.write("não é imagem") > 0);
  texto.close();

  DesenhoListagem d = desenhoBase(300);
  ObjectoListagem foto = obj(DesenhoListagem::Detail, 0, "", "Foto");
  foto.temImagem = true;
  d.objectos << foto << obj(DesenhoListagem::Detail, 2000, "", "Nome");
  QList<QVariantMap> linhas;
  // Only the files inside the folder print; every row prints all the same.
  const struct {
    const char *ficheiro;
    int lado; // 0: no picture
  } casos[] = {{"a.png", 2},      {" sub\\c.png ", 4},       {"", 0},         {"falta.png", 0}, {"../fora.png", 0},
               {"atalho.png", 0}, {"sub/../../fora.png", 0}, {"nota.png", 0}, {"sub", 0},       {"a.png", 2}};
  for (const auto &c : casos)
    linhas << QVariantMap{{s("Foto"), s(c.ficheiro)}, {s("Nome"), s("linha")}};
  DefinitionContainer dc;
  d.escreve(dc);
  ContextoRelatorioListagem ctx;
  ctx.pastaImagens = pasta;
  ar2004ListaCfgMapa r(dc, cls2004ListaProp(), ctx);
  r.setRows(linhas);
  const ReportDocument doc = r.run();
  QList<int> lados;
  for (const ReportPrimitive &p : doc.pages.first().primitives)
    if (p.control == s("O12I") && p.kind == ReportPrimitive::Kind::Image)
      lados << p.image.width();
  QList<int> esperado;
  for (const auto &c : casos)
    if (c.lado)
      esperado << c.lado;
  EXPECT_EQ(lados, esperado);
  EXPECT_EQ(doc.pages.first().texts().count(s("linha")), int(std::size(casos)));
  EXPECT_FALSE(doc.pages.first().texts().contains(s("a.png"))) << "the field prints as its picture only";

  // Without QR codes a file over 200 000 bytes prints as the stand-in; with them it loads.
  ASSERT_TRUE(escreveImagem(pasta + s("/limite.png"), 3, 200000));
  ASSERT_TRUE(escreveImagem(pasta + s("/grande.png"), 3, 200001));
  EXPECT_EQ(ar2004ListaCfgMapa::CarregaImagem(pasta, s("limite.png"), 200000).width(), 3);
  EXPECT_EQ(ar2004ListaCfgMapa::CarregaImagem(pasta, s("grande.png"), 200000).width(), 64);
  EXPECT_EQ(ar2004ListaCfgMapa::CarregaImagem(pasta, s("grande.png"), 0).width(), 3);
  EXPECT_TRUE(ar2004ListaCfgMapa::CarregaImagem(QString(), s("a.png"), 0).isNull()) << "no folder, no picture";
}

TEST(ListagemBandas, GroupBandsInTheDetailsColumnsAndANewColumnPerGroup) {
  // Two columns down each column, 400 twips apart, of the detail's 8000.
  const int passo = (8000 - 400) / 2 + 400;
  const struct {
    bool colunas;
    int saltoColuna;
    int colunaB, desceB; // B's header: its column and how far below A's header it starts
  } casos[] = {
      {false, 0, 0, 300 + 2 * 4500 + 11}, // across the page, below A's rows and footer
      {true, 0, 0, 300 + 2 * 4500 + 11},  // in the first column, below them
      {true, 1, 1, 0},                    // at the top of the next column
      {true, 2, 1, 0},                    // A's footer asks for it after itself
  };
  for (const auto &c : casos) {
    DesenhoListagem d = desenhoBase(4500);
    d.seccoes[DesenhoListagem::Detail].numColunas = 2;
    d.seccoes[DesenhoListagem::Detail].espColunas = 400;
    d.seccoes[DesenhoListagem::Detail].largura = 8000;
    d.seccoes[DesenhoListagem::GH1].campo = s("Grupo");
    d.seccoes[DesenhoListagem::GH1].colunas = c.colunas;
    d.seccoes[DesenhoListagem::GF1].colunas = c.colunas;
    d.seccoes[DesenhoListagem::GF1].altura = 11;
    if (c.saltoColuna == 1)
      d.seccoes[DesenhoListagem::GH1].saltoColuna = 1;
    if (c.saltoColuna == 2)
      d.seccoes[DesenhoListagem::GF1].saltoColuna = 2;
    d.objectos << obj(DesenhoListagem::GH1, 0, "", "Grupo") << obj(DesenhoListagem::Detail, 0, "", "Nome");
    QList<QVariantMap> linhas;
    for (const char *g : {"A", "A", "B", "B"})
      linhas << QVariantMap{{s("Grupo"), s(g)}, {s("Nome"), s("n")}};
    const ReportDocument doc = relatorio(d, linhas)->run();
    ASSERT_EQ(doc.pageCount(), 1);
    QList<QRect> cabecas;
    for (const ReportPrimitive &p : doc.pages.first().primitives)
      if (p.control == s("O12") && p.kind == ReportPrimitive::Kind::Text)
        cabecas << p.rect;
    ASSERT_EQ(cabecas.size(), 2);
    EXPECT_EQ(cabecas.at(1).left() - cabecas.at(0).left(), c.colunaB * passo) << c.colunas << c.saltoColuna;
    EXPECT_EQ(cabecas.at(1).top() - cabecas.at(0).top(), c.desceB) << c.colunas << c.saltoColuna;
  }
}

// A group header's five repeat styles: 0 never, 1 on every further page, 2
// in every further column (and page), 3 always, 4 on every further page even
// when only the group's end is left for it.
TEST(ListagemBandas, AGroupHeaderRepeatsAsItsStyleAsks) {
  const int passo = (8000 - 400) / 2 + 400;
  const auto caixas = [](const ReportPage &p, const char *controlo) {
    QList<QRect> r;
    for (const ReportPrimitive &pr : p.primitives)
      if (pr.control == s(controlo) && pr.kind == ReportPrimitive::Kind::Text)
        r << pr.rect;
    return r;
  };
  for (int repetir = 0; repetir <= 4; ++repetir) {
    SCOPED_TRACE(repetir);
    const bool colunas = repetir == 2 || repetir == 3;
    const bool semDetalhe = repetir == 3 || repetir == 4;
    // Five rows of one group down two columns of three: the header again at
    // the top of the second column, its rows below it.
    {
      DesenhoListagem d = desenhoBase(4500);
      d.seccoes[DesenhoListagem::Detail].numColunas = 2;
      d.seccoes[DesenhoListagem::Detail].espColunas = 400;
      d.seccoes[DesenhoListagem::Detail].largura = 8000;
      d.seccoes[DesenhoListagem::GH1].campo = s("Grupo");
      d.seccoes[DesenhoListagem::GH1].repetir = repetir;
      d.objectos << obj(DesenhoListagem::GH1, 0, "", "Grupo") << obj(DesenhoListagem::Detail, 0, "", "Nome");
      QList<QVariantMap> linhas;
      for (int i = 1; i <= 5; ++i)
        linhas << QVariantMap{{s("Grupo"), s("A")}, {s("Nome"), s("N%1").arg(i)}};
      const ReportDocument doc = relatorio(d, linhas)->run();
      ASSERT_EQ(doc.pageCount(), 1);
      const QList<QRect> cabecas = caixas(doc.pages.first(), "O12"), nomes = caixas(doc.pages.first(), "O13");
      ASSERT_EQ(cabecas.size(), colunas ? 2 : 1);
      ASSERT_EQ(nomes.size(), 5);
      EXPECT_EQ(nomes.at(3).left() - nomes.at(0).left(), passo);
      EXPECT_EQ(nomes.at(3).top(), nomes.at(0).top() + (colunas ? 300 : 0));
      if (colunas) {
        EXPECT_EQ(cabecas.at(1).left() - cabecas.at(0).left(), passo);
        EXPECT_EQ(cabecas.at(1).top(), nomes.at(0).top());
      }
    }
    // Three rows fill the page and the group's footer alone goes on to the next.
    {
      DesenhoListagem d = desenhoBase(4500);
      d.seccoes[DesenhoListagem::GH1].campo = s("Grupo");
      d.seccoes[DesenhoListagem::GH1].repetir = repetir;
      d.seccoes[DesenhoListagem::GF1].altura = 2000;
      d.objectos << obj(DesenhoListagem::GH1, 0, "", "Grupo") << obj(DesenhoListagem::Detail, 0, "", "Nome")
                 << obj(DesenhoListagem::GF1, 0, "Total");
      QList<QVariantMap> linhas(3, QVariantMap{{s("Grupo"), s("A")}, {s("Nome"), s("n")}});
      const ReportDocument doc = relatorio(d, linhas)->run();
      ASSERT_EQ(doc.pageCount(), 2);
      EXPECT_EQ(texto(doc.pages[1], 2), s("Total"));
      EXPECT_EQ(texto(doc.pages[1], 0), semDetalhe ? s("A") : QString());
    }
  }
}

TEST(ListagemBandas, LinesRunAcrossAtTheirTopAndAFifthBarcodePrintsAsItsText) {
  DesenhoListagem d = desenhoBase(600);
  for (const int altura : {20, 15}) {
    ObjectoListagem l = obj(DesenhoListagem::Detail, 100);
    l.linha = true;
    l.topo = 50;
    l.largura = 2000;
    l.altura = altura;
    d.objectos << l; // 0, 1
  }
  for (int k = 0; k < 5; ++k) {
    ObjectoListagem b = obj(DesenhoListagem::Detail, 2500 + k * 1600, "", "Codigo");
    b.codBarras = true;
    b.barType = 1;
    d.objectos << b; // 2 to 6
  }
  // A barcode that names no column is a text: it prints as itself.
  ObjectoListagem fixo = obj(DesenhoListagem::Detail, 100, "ABC");
  fixo.codBarras = true;
  fixo.topo = 300;
  d.objectos << fixo; // 7
  const ReportDocument doc = relatorio(d, {QVariantMap{{s("Codigo"), s("123")}}})->run();
  const ReportPage &p = doc.pages.first();
  const struct {
    const char *controlo;
    int peso;
  } linhas[] = {{"O12", 75}, {"O13", 15}};
  for (const auto &l : linhas) {
    const auto it = std::find_if(p.primitives.begin(), p.primitives.end(), [&](const ReportPrimitive &x) {
      return x.control == s(l.controlo) && x.kind == ReportPrimitive::Kind::Line;
    });
    ASSERT_NE(it, p.primitives.end()) << l.controlo;
    EXPECT_EQ(it->line.y1(), it->line.y2()) << l.controlo;
    EXPECT_EQ(it->line.x2() - it->line.x1(), 2000) << l.controlo;
    EXPECT_EQ(it->penWidth, l.peso) << l.controlo;
  }
  for (int k = 0; k < 5; ++k) {
    const QString nome = QStringLiteral("O%1").arg(14 + k);
    const bool barras = std::any_of(p.primitives.begin(), p.primitives.end(), [&](const ReportPrimitive &x) {
      return x.control.startsWith(QLatin1Char('~') + nome + QLatin1Char('.'));
    });
    EXPECT_EQ(barras, k < 4) << "barcode " << k + 1;
    EXPECT_EQ(texto(p, 2 + k), k < 4 ? QString() : s("123")) << "barcode " << k + 1;
  }
  EXPECT_EQ(texto(p, 7), s("ABC"));
  EXPECT_FALSE(std::any_of(p.primitives.begin(), p.primitives.end(),
                           [](const ReportPrimitive &x) { return x.control.startsWith(QStringLiteral("~O19.")); }));
}

// The build tells the window its progress: one step for each band and each
// object. An object in a band that does not exist stops it with the build's
// error; what was made before it stays, and nothing is computed as the bands print.
TEST(ListagemBandas, TheBuildTellsItsProgressAndStopsAtABandThatDoesNotExist) {
  for (const bool invalida : {false, true}) {
    DesenhoListagem d = desenhoBase(300);
    ObjectoListagem u = obj(DesenhoListagem::Detail, 0, "$U");
    u.especial = true;
    u.expressao = s("$U");
    d.objectos << obj(DesenhoListagem::Detail, 2000, "Fixo") << u << obj(DesenhoListagem::Detail, 4000, "Fim");
    DefinitionContainer c;
    d.escreve(c);
    if (invalida)
      c.entry(s("E13"))->texts.insert(s("Seccao"), s("11"));
    ContextoRelatorioListagem ctx;
    ctx.utilizador = s("ANA");
    ar2004ListaCfgMapa r(c, cls2004ListaProp(), ctx);
    r.setRows({QVariantMap{{s("Nome"), s("x")}}});
    qint32 maximo = -1;
    int passos = 0, fechos = 0;
    r.Eventos.OnOpenBarra = [&](qint32 &m) { maximo = m; };
    r.Eventos.OnGoBarra = [&](qint32 &v) { passos += v; };
    r.Eventos.OnCloseBarra = [&] { ++fechos; };
    QStringList erros;
    r.Eventos.OnError = [&](const QString &m) { erros << m; };
    ScriptedDialogs dialogos;
    if (invalida)
      dialogos.answerError(false, s("ERRO AO PREPARAR/CONFIGURAR A LISTAGEM"));
    const ReportDocument doc = r.run();
    EXPECT_EQ(dialogos.pending(), 0) << invalida;
    EXPECT_EQ(erros, invalida ? QStringList{s("O objecto  (E13) está numa secção que não existe.")} : QStringList());
    EXPECT_EQ(maximo, 14) << invalida;
    EXPECT_EQ(passos, invalida ? 13 : 14) << "eleven bands and the objects handled";
    EXPECT_EQ(fechos, 1) << invalida;
    const QStringList t = doc.pages.first().texts();
    EXPECT_TRUE(t.contains(s("Fixo"))) << invalida;
    EXPECT_EQ(t.contains(s("Fim")), !invalida);
    EXPECT_EQ(t.contains(s("ANA")), !invalida) << t.join(u'|').toStdString();
  }
}

TEST(ListagemBandas, ThePageTakesTheUsersMarginsWhereItsHeaderSetsNone) {
  ContextoRelatorioListagem ctx;
  ctx.margemTopo = 600;
  ctx.margemEsquerda = 700;
  ctx.margemInferior = 800;
  const struct {
    int topo, esquerda, inferior;
    QMargins esperadas; // left, top, right, bottom
  } casos[] = {
      {0, 500, 0, {500, 600, 0, 800}},
      {900, 0, 1000, {700, 900, 0, 1000}},
      {0, 0, 0, {700, 600, 0, 800}},
  };
  for (const auto &c : casos) {
    DesenhoListagem d = desenhoBase(300);
    d.definePagina(c.topo, c.esquerda, 10000, c.inferior, 0);
    d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome");
    const ReportDocument doc = relatorio(d, {QVariantMap{{s("Nome"), s("x")}}}, ctx)->run();
    EXPECT_EQ(doc.page.margins, c.esperadas) << c.topo << " " << c.esquerda << " " << c.inferior;
  }
  // The page header's orientation: 1 landscape, any other value portrait.
  for (const auto &[orientacao, esperada] :
       {std::pair{1, QPageLayout::Landscape}, {0, QPageLayout::Portrait}, {2, QPageLayout::Portrait}}) {
    DesenhoListagem d = desenhoBase(300);
    d.definePagina(0, 0, 10000, 0, orientacao);
    d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome");
    EXPECT_EQ(relatorio(d, {QVariantMap{{s("Nome"), s("x")}}}, ctx)->run().page.orientation, esperada) << orientacao;
  }
}

// Fixed pictures take the workstation's screen scale; a picture a row names
// beside its field takes it only in a report that carries QR codes.
TEST(ListagemBandas, PicturesGrowByTheScreensScaleWhereTheyShould) {
  QTemporaryDir pasta;
  ASSERT_TRUE(escreveImagem(pasta.filePath(s("a.png")), 4));
  QFile f(pasta.filePath(s("a.png")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray png = f.readAll();
  const struct {
    int escala;
    bool comQR;
    QSize fixa, campo;
  } casos[] = {
      {125, false, {1250, 625}, {1000, 500}},
      {125, true, {1250, 625}, {1250, 625}},
      {100, true, {1000, 500}, {1000, 500}},
  };
  for (const auto &c : casos) {
    DesenhoListagem d = desenhoBase(1000);
    ObjectoListagem fixa = obj(DesenhoListagem::Detail, 0);
    fixa.temImagem = true;
    fixa.largura = 1000;
    fixa.altura = 500;
    fixa.imagem = png;
    ObjectoListagem campo = fixa;
    campo.esquerda = 3000;
    campo.campo = s("Foto");
    campo.imagem.clear();
    d.objectos << fixa << campo;
    ContextoRelatorioListagem ctx;
    ctx.escalaEcra = c.escala;
    ctx.pastaImagens = pasta.path();
    cls2004ListaProp prop;
    prop.setUsaQRCode(c.comQR);
    const ReportDocument doc = relatorio(d, {QVariantMap{{s("Foto"), s("a.png")}}}, ctx, prop)->run();
    QList<QSize> tamanhos;
    for (const ReportPrimitive &p : doc.pages.first().primitives)
      if (p.kind == ReportPrimitive::Kind::Image)
        tamanhos << p.rect.size();
    EXPECT_EQ(tamanhos, (QList<QSize>{c.fixa, c.campo})) << c.escala << " " << c.comQR;
  }
}

// A report that carries QR codes draws the first two of a band, each at its
// code's own width whatever the element's; the third prints nothing. A
// report without them prints each QR element as its text.
TEST(ListagemBandas, AQrReportDrawsTwoCodesABandAtTheirOwnWidthAndAPlainOneTheirText) {
  // Marked for QR codes, not marked, and not marked in a window that always
  // runs the QR-capable report (the designer's test, the stand-alone preview).
  for (const auto &[marcada, sempre] : {std::pair{true, false}, std::pair{false, false}, std::pair{false, true}}) {
    const bool comQR = marcada || sempre;
    DesenhoListagem d = desenhoBase(1000);
    for (int i = 0; i < 3; ++i) {
      ObjectoListagem q = obj(DesenhoListagem::Detail, 3200 * i, "", "Codigo");
      q.largura = 3000;
      q.altura = 800;
      q.qrCode = true;
      d.objectos << q;
    }
    cls2004ListaProp prop;
    prop.setUsaQRCode(marcada);
    ContextoRelatorioListagem ctx;
    ctx.sempreQR = sempre;
    const ReportDocument doc = relatorio(d, {QVariantMap{{s("Codigo"), s("  ABC-123  ")}}}, ctx, prop)->run();
    QRect desenho[3];
    QStringList textos;
    for (const ReportPrimitive &p : doc.pages.first().primitives) {
      if (p.kind == ReportPrimitive::Kind::Text)
        textos << p.text.trimmed();
      for (int i = 0; i < 3; ++i)
        if (p.control.startsWith(QStringLiteral("~O%1.").arg(12 + i)))
          desenho[i] |= p.rect;
    }
    if (!comQR) {
      EXPECT_EQ(textos, (QStringList{s("ABC-123"), s("ABC-123"), s("ABC-123")}));
      EXPECT_TRUE(desenho[0].isNull() && desenho[1].isNull() && desenho[2].isNull());
      continue;
    }
    EXPECT_TRUE(textos.isEmpty()) << textos.join(u'|').toStdString();
    const int esquerda = doc.page.margins.left();
    ASSERT_FALSE(desenho[0].isNull());
    ASSERT_FALSE(desenho[1].isNull());
    EXPECT_TRUE(desenho[2].isNull()) << "a third code in the band prints nothing";
    EXPECT_GE(desenho[0].left(), esquerda);
    EXPECT_LE(desenho[0].right(), esquerda + 566) << "the detail's first code is 566 wide";
    EXPECT_GE(desenho[1].left(), esquerda + 3200);
    EXPECT_LE(desenho[1].right(), esquerda + 3200 + 555);
    EXPECT_GT(desenho[1].width(), 400) << "the code fills its own width";
  }
}

// An element drawn as its code shows or hides the code by its visibility
// code; its own text never prints over it.
TEST(ListagemBandas, ACodesVisibilityShowsOrHidesTheCodeAlone) {
  DesenhoListagem d = desenhoBase(1000);
  ObjectoListagem q = obj(DesenhoListagem::Detail, 0, "", "Codigo");
  q.altura = 800;
  q.qrCode = true;
  q.visivel = 8; // rows whose "VerEstaLinha" is above 0
  d.objectos << q;
  cls2004ListaProp prop;
  prop.setUsaQRCode(true);
  const ReportDocument doc = relatorio(d,
                                       {QVariantMap{{s("Codigo"), s("UM")}, {s("VerEstaLinha"), 1}},
                                        QVariantMap{{s("Codigo"), s("DOIS")}, {s("VerEstaLinha"), 0}}},
                                       ContextoRelatorioListagem{}, prop)
                                 ->run();
  QList<int> bandas;
  for (const ReportPrimitive &p : doc.pages.first().primitives) {
    EXPECT_NE(p.kind, ReportPrimitive::Kind::Text) << p.text.toStdString();
    if (p.control.startsWith(QLatin1Char('~')) && !bandas.contains(p.band))
      bandas << p.band;
  }
  EXPECT_EQ(bandas.size(), 1) << "the first row's code only";
}
