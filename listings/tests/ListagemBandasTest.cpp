// The run-time listing report over pages and groups: page totals and running
// summaries, the last-page visibility codes, the first row's group page
// breaks, the special labels' queries on the listing's database and the "Q"
// operation of a special data field.
#include "listings/DesenhoListagem.h"
#include "listings/ExpressaoListagem.h"
#include "listings/ar2004ListaCfgMapa.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <tuple>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

ObjectoListagem obj(int banda, int x, const char *texto = "", const char *campo = "") {
  ObjectoListagem o;
  o.seccao = banda;
  o.esquerda = x;
  o.largura = 1500;
  o.altura = 250;
  o.texto = s(texto);
  o.campo = s(campo);
  return o;
}

DesenhoListagem desenhoBase(int alturaDetalhe) {
  DesenhoListagem d;
  d.definePagina(720, 720, 10000, 720, 0);
  for (auto &sc : d.seccoes)
    sc.altura = 300;
  d.seccoes[DesenhoListagem::Detail].altura = alturaDetalhe;
  return d;
}

// The text the control of design object i printed on a page; empty when it did not print.
QString texto(const ReportPage &p, int objecto) {
  const QString nome = QStringLiteral("O%1").arg(objecto + 12);
  for (const ReportPrimitive &pr : p.primitives)
    if (pr.control == nome && pr.kind == ReportPrimitive::Kind::Text)
      return pr.text;
  return QString();
}

std::unique_ptr<ar2004ListaCfgMapa> relatorio(const DesenhoListagem &d, QList<QVariantMap> linhas) {
  DefinitionContainer c;
  d.escreve(c);
  auto r = std::make_unique<ar2004ListaCfgMapa>(c, cls2004ListaProp(), ContextoRelatorioListagem{});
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

TEST(ListagemBandas, TheQOperationPrintsTheDocumentsQrTextInItsTemplate) {
  const ExpressaoListagem::TextoQR qr = [](qint32 id) { return QStringLiteral("A:123*ID:%1").arg(id); };
  EXPECT_EQ(ExpressaoListagem::CalculaOperacao(s("Q"), Money::fromInt(9), s("  42 "), qr).toString(), s("A:123*ID:42"));
  EXPECT_EQ(ExpressaoListagem::CalculaOperacao(s("q<{}>"), Money::fromInt(9), s("7abc"), qr).toString(),
            s("<A:123*ID:7>"));
  // Without the listing's database the operation yields the number reading.
  EXPECT_EQ(ExpressaoListagem::CalculaOperacao(s("Q"), Money::fromInt(9), s("42")).value<Money>(), Money::fromInt(9));
}

class ListagemConsultas : public DbTest {};

TEST_P(ListagemConsultas, QueryLabelsRunPerRowOnTheListingsDatabase) {
  if (!conn)
    return;
  ASSERT_TRUE(conn->exec(s("CREATE TABLE NomesTeste (Id INTEGER, Nome VARCHAR(20))")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO NomesTeste VALUES (1, 'Ana'), (2, 'Rui'), (3, 'O''Neil'), (4, 'Eva')")));
  DesenhoListagem d = desenhoBase(300);
  d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome");
  ObjectoListagem consulta = obj(DesenhoListagem::Detail, 2000);
  consulta.largura = 6000;
  consulta.especial = true;
  consulta.expressao = s("SELECT Nome FROM NomesTeste WHERE Id <= ![a] OR Nome = ![D] ORDER BY Id");
  consulta.formato = s(",");
  d.objectos << consulta;
  ObjectoListagem linhas = consulta;
  linhas.esquerda = 8000;
  linhas.expressao = s("SELECT Nome FROM NomesTeste WHERE Id >= ![B] ORDER BY Id");
  linhas.formato.clear();
  d.objectos << linhas;
  ObjectoListagem falha = consulta;
  falha.esquerda = 9000;
  falha.expressao = s("SELECT Nada FROM TabelaQueNaoExiste");
  d.objectos << falha;
  auto r =
      relatorio(d, {QVariantMap{{s("Nome"), s("um")}, {s("IdCtr1"), 2}, {s("TxtCtr1"), s("O'Neil")}, {s("IdCtr2"), 4}},
                    QVariantMap{{s("Nome"), s("dois")},
                                {s("IdCtr1"), 0},
                                {s("TxtCtr1"), s("x'); DROP TABLE NomesTeste; --")},
                                {s("IdCtr2"), 9}}});
  r->CadeiaLigacao = testdb::connectionString(engine(), dbName);
  const QStringList t = r->run().pages.first().texts();
  // The second row's queries find nothing and print nothing, but the failing one.
  EXPECT_EQ(t, (QStringList{s("um"), s("Ana , Rui , O'Neil"), s("Eva"), s("#Erro#"), s("dois"), s("#Erro#")}));
  // The row's text reached the query as a value, never as SQL.
  QSqlQuery q = conn->query(s("SELECT COUNT(*) FROM NomesTeste"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 4);
}

QV_INSTANTIATE_DB_TEST(ListagemConsultas);

TEST(ListagemBandas, DetailRowsInColumnsDownOrAcrossAndBandsOfTenTwipsOrLess) {
  // Two columns 400 twips apart on the printable width of A4 (11906 - 1440).
  const int largura = (11906 - 1440 - 400) / 2;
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
