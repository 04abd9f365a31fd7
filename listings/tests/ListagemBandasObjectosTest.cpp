// The run-time listing report: group bands that name no column, bands that
// are or are not kept together across a page's end, line objects that name
// a column, and pictures fitted or not to their boxes.
#include "listings/DesenhoListagem.h"
#include "listings/ar2004ListaCfgMapa.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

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
  // The group bands take room only where a case gives them some.
  for (const int g : {DesenhoListagem::GH1, DesenhoListagem::GH2, DesenhoListagem::GH3, DesenhoListagem::GF3,
                      DesenhoListagem::GF2, DesenhoListagem::GF1})
    d.seccoes[g].altura = 0;
  d.seccoes[DesenhoListagem::Detail].altura = alturaDetalhe;
  return d;
}

ReportDocument corre(const DesenhoListagem &d, QList<QVariantMap> linhas) {
  DefinitionContainer c;
  d.escreve(c);
  ar2004ListaCfgMapa r(c, cls2004ListaProp{}, ContextoRelatorioListagem{});
  r.setRows(std::move(linhas));
  return r.run();
}

// The texts the document printed, in print order, each with the control and page it came from.
struct Impresso {
  QString controlo, texto;
  int pagina;
};
QList<Impresso> textos(const ReportDocument &doc) {
  QList<Impresso> r;
  for (int i = 0; i < doc.pages.size(); ++i)
    for (const ReportPrimitive &p : doc.pages.at(i).primitives)
      if (p.kind == ReportPrimitive::Kind::Text && p.control.startsWith(QLatin1Char('O')))
        r.append({p.control, p.text, i});
  return r;
}

QList<QVariantMap> linhas(const QList<QPair<const char *, const char *>> &v) {
  QList<QVariantMap> r;
  for (const auto &[g, n] : v)
    r << QVariantMap{{s("Grupo"), s(g)}, {s("Nome"), s(n)}};
  return r;
}

} // namespace

// Every printed band is white behind its controls, across the print width
// (the detail's own width); a row in the detail's two columns, across its
// column. The white comes first, under what the band prints.
TEST(ListagemBandasObjectos, EveryPrintedBandIsWhiteUnderItsControls) {
  DesenhoListagem d = desenhoBase(300);
  SeccaoListagem &det = d.seccoes[DesenhoListagem::Detail];
  det.numColunas = 2;
  det.espColunas = 400;
  det.dirColunas = 1;
  det.largura = 8000;
  d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome") << obj(DesenhoListagem::RF, 0, "Fim");
  const ReportDocument doc = corre(d, linhas({{"A", "N1"}, {"A", "N2"}, {"A", "N3"}}));
  ASSERT_EQ(doc.pageCount(), 1);
  QStringList fundos, impressos;
  QList<int> bandas;
  for (const ReportPrimitive &p : doc.pages.first().primitives)
    if (p.kind == ReportPrimitive::Kind::Rect && p.control.isEmpty()) {
      EXPECT_EQ(p.fill, QColor(Qt::white)) << p.section.toStdString();
      fundos << QStringLiteral("%1@%2,%3").arg(p.section).arg(p.rect.left()).arg(p.rect.width());
      bandas << p.band;
    } else if (p.kind == ReportPrimitive::Kind::Text && p.control.startsWith(QLatin1Char('O'))) {
      EXPECT_TRUE(bandas.contains(p.band)) << p.text.toStdString() << " printed before its band's white";
      impressos << p.text;
    }
  const int coluna = (8000 - 400) / 2;
  EXPECT_EQ(fundos, (QStringList{"RH@720,8000", "PH@720,8000", s("Detail@720,%1").arg(coluna),
                                 s("Detail@%1,%2").arg(720 + coluna + 400).arg(coluna), s("Detail@720,%1").arg(coluna),
                                 "RF@720,8000", "PF@720,8000"}));
  EXPECT_EQ(impressos, (QStringList{"N1", "N2", "N3", "Fim"}));
}

// A visible group header that names no column opens one group of every row:
// it prints before the first row and its footer after the last; inside it a
// level that names a column still breaks on it.
TEST(ListagemBandasObjectos, AGroupHeaderThatNamesNoColumnPrintsOnceAroundEveryRow) {
  DesenhoListagem d = desenhoBase(300);
  d.objectos << obj(DesenhoListagem::GH1, 0, "Cabeça") << obj(DesenhoListagem::GF1, 0, "Rodapé")
             << obj(DesenhoListagem::GH2, 0, "", "Grupo") << obj(DesenhoListagem::Detail, 2000, "", "Nome");
  d.seccoes[DesenhoListagem::GH2].campo = s("Grupo");
  for (const int g : {DesenhoListagem::GH1, DesenhoListagem::GF1, DesenhoListagem::GH2})
    d.seccoes[g].altura = 300;
  const ReportDocument doc = corre(d, linhas({{"A", "a1"}, {"A", "a2"}, {"B", "b1"}}));
  QStringList vistos;
  for (const Impresso &i : textos(doc))
    vistos << i.texto;
  EXPECT_EQ(vistos, (QStringList{s("Cabeça"), s("A"), s("a1"), s("a2"), s("B"), s("b1"), s("Rodapé")}));
  // Its outline entries give the level without a column an empty value.
  QStringList contents;
  for (const auto &b : doc.bookmarks)
    contents << b.path;
  EXPECT_TRUE(contents.contains(s("\\A"))) << contents.join(u'|').toStdString();
}

// A band that is not kept together and does not fit on what is left of the
// page is cut there: its first control ends the page and its second starts
// the next. Kept together, the band moves whole to the next page.
TEST(ListagemBandasObjectos, ABandNotKeptTogetherIsCutWhereThePageEnds) {
  for (const bool junto : {false, true}) {
    DesenhoListagem d = desenhoBase(1500);
    d.seccoes[DesenhoListagem::Detail].manterJunto = junto;
    ObjectoListagem baixo = obj(DesenhoListagem::Detail, 0, "", "Grupo");
    baixo.topo = 1200;
    d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome") << baixo;
    QList<QPair<const char *, const char *>> v;
    static QList<QByteArray> nomes;
    for (int i = 0; i < 30; ++i)
      nomes << QByteArray::number(i);
    for (int i = 0; i < 30; ++i)
      v.append(qMakePair("x", nomes.at(i).constData()));
    const ReportDocument doc = corre(d, linhas(v));
    ASSERT_GT(doc.pages.size(), 1);
    // The page of each row's first control and of its second, row by row.
    QList<int> primeiro, segundo;
    for (const Impresso &i : textos(doc))
      (i.controlo == s("O12") ? primeiro : segundo) << i.pagina;
    ASSERT_EQ(primeiro.size(), 30);
    ASSERT_EQ(segundo.size(), 30);
    int cortadas = 0;
    for (int i = 0; i < 30; ++i) {
      EXPECT_LE(segundo.at(i) - primeiro.at(i), 1) << i;
      cortadas += segundo.at(i) != primeiro.at(i);
    }
    if (junto)
      EXPECT_EQ(cortadas, 0);
    else
      EXPECT_GE(cortadas, 1);
  }
}

// An object marked as a line that names a column is a data field: it prints
// the row's value. Without a column it stays a line.
TEST(ListagemBandasObjectos, ALineThatNamesAColumnPrintsItsField) {
  DesenhoListagem d = desenhoBase(600);
  ObjectoListagem comCampo = obj(DesenhoListagem::Detail, 0, "", "Nome");
  comCampo.linha = true;
  ObjectoListagem semCampo = obj(DesenhoListagem::Detail, 2000);
  semCampo.linha = true;
  d.objectos << comCampo << semCampo;
  const ReportDocument doc = corre(d, linhas({{"A", "a1"}}));
  QMap<QString, QList<ReportPrimitive::Kind>> tipos;
  for (const ReportPrimitive &p : doc.pages.first().primitives)
    if (p.control == s("O12") || p.control == s("O13"))
      tipos[p.control] << p.kind;
  EXPECT_EQ(tipos.value(s("O12")), QList<ReportPrimitive::Kind>{ReportPrimitive::Kind::Text});
  EXPECT_EQ(tipos.value(s("O13")), QList<ReportPrimitive::Kind>{ReportPrimitive::Kind::Line});
  ASSERT_EQ(textos(doc).size(), 1);
  EXPECT_EQ(textos(doc).first().texto, s("a1"));
}

// A fixed picture set to fit is stretched to its box, one not set so keeps
// its own size; a picture a field names is zoomed into its box when set to fit.
TEST(ListagemBandasObjectos, PicturesFollowTheirFitSetting) {
  QImage i(4, 4, QImage::Format_RGB32);
  i.fill(Qt::blue);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  i.save(&b, "PNG");
  for (const bool ajusta : {true, false}) {
    DesenhoListagem d = desenhoBase(1000);
    ObjectoListagem fixa = obj(DesenhoListagem::Detail, 0);
    fixa.temImagem = true;
    fixa.ajustaImagem = ajusta;
    fixa.largura = 1000;
    fixa.altura = 500;
    fixa.imagem = png;
    d.objectos << fixa;
    DefinitionContainer c;
    d.escreve(c);
    ar2004ListaCfgMapa r(c, cls2004ListaProp{}, ContextoRelatorioListagem{});
    r.setRows({QVariantMap{{s("Nome"), s("a")}}});
    const ReportDocument doc = r.run();
    QList<ReportPrimitive::ImageSizing> modos;
    for (const ReportPrimitive &p : doc.pages.first().primitives)
      if (p.kind == ReportPrimitive::Kind::Image)
        modos << p.imageSizing;
    EXPECT_EQ(modos, QList<ReportPrimitive::ImageSizing>{ajusta ? ReportPrimitive::ImageSizing::Stretch
                                                                : ReportPrimitive::ImageSizing::Clip})
        << ajusta;
    // The picture beside a field takes the same setting, zoomed when fitted.
    ObjectoListagem campo = fixa;
    campo.campo = s("Foto");
    campo.imagem.clear();
    d.objectos = {campo};
    DefinitionContainer c2;
    d.escreve(c2);
    ar2004ListaCfgMapa r2(c2, cls2004ListaProp{}, ContextoRelatorioListagem{});
    r2.setRows({QVariantMap{{s("Foto"), s("nenhuma.png")}}});
    r2.run();
    const ReportControl *imagem = r2.definition().detail.control(s("O12I"));
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->imageSizing, ajusta ? ReportPrimitive::ImageSizing::Zoom : ReportPrimitive::ImageSizing::Clip);
  }
}
