// The run-time listing report: group bands that name no column, bands that
// are or are not kept together across a page's end, line objects that name
// a column, and pictures fitted or not to their boxes.
#include "BandasApoio.h"
#include "listings/DesenhoListagem.h"
#include "listings/ar2004ListaCfgMapa.h"
#include "platform/report/ReportPainter.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace bandas_apoio;

ReportDocument corre(const DesenhoListagem &d, QList<QVariantMap> linhas, const ContextoRelatorioListagem &ctx = {}) {
  DefinitionContainer c;
  d.escreve(c);
  ar2004ListaCfgMapa r(c, cls2004ListaProp{}, ctx);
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

// A data field's format is one of the common codes, expanded by the
// session's formats (the money codes with the currency sign, zeros and
// negatives blank unless the code's suffix says otherwise), or a picture of
// its own.
TEST(ListagemBandasObjectos, DataFieldsPrintThroughTheCommonFormatCodes) {
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  struct Caso {
    const char *formato;
    QStringList esperado; // 12.5, 0 and -3
  };
  const Caso casos[] = {
      {"FM", {s("12,50 €"), s(" "), s(" ")}},       {" fmt ", {s("12,50 €"), s("0,00 €"), s("-3,00 €")}},
      {"FPV", {s("12,50"), s(" "), s(" ")}},        {"F%%", {s("12,50%"), s(" "), s(" ")}},
      {"FQTN", {s("12,500"), s(" "), s("-3,000")}}, {"0.0", {s("12,5"), s("0,0"), s("-3,0")}},
  };
  const QList<QVariantMap> valores = {QVariantMap{{s("Valor"), 12.5}}, QVariantMap{{s("Valor"), 0}},
                                      QVariantMap{{s("Valor"), -3}}};
  for (const Caso &c : casos) {
    DesenhoListagem d = desenhoBase(300);
    ObjectoListagem o = obj(DesenhoListagem::Detail, 0, "", "Valor");
    o.formato = s(c.formato);
    d.objectos << o;
    QStringList vistos;
    for (const Impresso &i : textos(corre(d, valores)))
      vistos << i.texto;
    EXPECT_EQ(vistos, c.esperado) << c.formato;
  }
  // The working year's money format and the currency sign are the session's.
  ContextoRelatorioListagem ctx;
  ctx.formatos.VendasFormato = s("0.0");
  ctx.formatos.SimboloMoeda = s("Kz");
  DesenhoListagem d = desenhoBase(300);
  ObjectoListagem o = obj(DesenhoListagem::Detail, 0, "", "Valor");
  o.formato = s("FMT");
  d.objectos << o;
  QStringList vistos;
  for (const Impresso &i : textos(corre(d, valores, ctx)))
    vistos << i.texto;
  EXPECT_EQ(vistos, (QStringList{s("12,5 Kz"), s("0,0 Kz"), s("-3,0 Kz")}));
  QLocale::setDefault(antes);
}

// A picture a field names sits in its box by the object's alignment: at the
// left, at the right or centred, at its own size or zoomed into the box.
TEST(ListagemBandasObjectos, AFieldsPictureSitsInItsBoxByTheObjectsAlignment) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  QImage azul(4, 4, QImage::Format_RGB32); // 60 twips a side at 96 dots an inch
  azul.fill(Qt::blue);
  ASSERT_TRUE(azul.save(pasta.filePath(s("a.png"))));
  const struct {
    int alinhH;
    bool ajusta;
    int esquerda, topo; // of the picture in its 1000 x 500 box, twips
  } casos[] = {{0, false, 0, 0}, {1, false, 940, 0}, {2, false, 470, 220}, {2, true, 250, 0}, {1, true, 500, 0}};
  for (const auto &c : casos) {
    DesenhoListagem d = desenhoBase(600);
    ObjectoListagem foto = obj(DesenhoListagem::Detail, 0, "", "Foto");
    foto.temImagem = true;
    foto.largura = 1000;
    foto.altura = 500;
    foto.alinhH = c.alinhH;
    foto.ajustaImagem = c.ajusta;
    d.objectos << foto;
    ContextoRelatorioListagem ctx;
    ctx.pastaImagens = pasta.path();
    const ReportDocument doc = corre(d, {QVariantMap{{s("Foto"), s("a.png")}}}, ctx);
    QRect caixa;
    for (const ReportPrimitive &p : doc.pages.first().primitives)
      if (p.kind == ReportPrimitive::Kind::Image)
        caixa = p.rect;
    ASSERT_FALSE(caixa.isNull()) << c.alinhH;
    // Drawn at one pixel every ten twips, the blue's top left corner.
    QImage pagina((caixa.right() + 200) / 10, (caixa.bottom() + 200) / 10, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
      QPainter pintor(&pagina);
      ReportPainter::paint(pintor, doc.pages.first(), 0.1);
    }
    QPoint canto(-1, -1);
    for (int y = 0; y < pagina.height() && canto.x() < 0; ++y)
      for (int x = 0; x < pagina.width(); ++x)
        if (pagina.pixelColor(x, y) == QColor(Qt::blue)) {
          canto = QPoint(x, y);
          break;
        }
    EXPECT_NEAR(canto.x(), (caixa.left() + c.esquerda) / 10, 1) << c.alinhH << " " << c.ajusta;
    EXPECT_NEAR(canto.y(), (caixa.top() + c.topo) / 10, 1) << c.alinhH << " " << c.ajusta;
  }
}

// A barcode is drawn as its object says: stretched over its box when fitted
// to it, else at its module width and bar height and placed by its
// alignment; turned by its rotation; on its background colour, framed when
// the object has borders; its human-readable text in the object's font.
TEST(ListagemBandasObjectos, ABarcodeTakesItsSizesTurnPlaceBackgroundFrameAndFont) {
  struct Desenho {
    QRect barras, fundo;
    QList<const ReportPrimitive *> textos;
    bool moldura = false;
  };
  const auto desenha = [](const std::function<void(ObjectoListagem &)> &poe, QList<ReportPrimitive> &guarda) {
    DesenhoListagem d = desenhoBase(1500);
    ObjectoListagem b = obj(DesenhoListagem::Detail, 1000, "", "Codigo");
    b.topo = 100;
    b.largura = 3000;
    b.altura = 1200;
    b.codBarras = true;
    b.barType = 1;
    b.corFundo = QColor(Qt::yellow);
    poe(b);
    d.objectos << b;
    guarda = corre(d, {QVariantMap{{s("Codigo"), s("123")}}}).pages.first().primitives;
    Desenho r;
    for (const ReportPrimitive &p : guarda) {
      if (!p.control.startsWith(s("~O12.")))
        continue;
      if (p.kind == ReportPrimitive::Kind::Text)
        r.textos << &p;
      else if (p.fill == QColor(Qt::yellow)) {
        r.fundo = p.rect;
        r.moldura = p.color.isValid();
      } else if (p.fill == QColor(Qt::black))
        r.barras |= p.rect;
    }
    return r;
  };
  QList<ReportPrimitive> g;
  // Fitted (as designed by default): over the whole box, on its background.
  Desenho f = desenha([](ObjectoListagem &) {}, g);
  ASSERT_FALSE(f.fundo.isNull());
  const QRect caixa = f.fundo;
  EXPECT_EQ(caixa.size(), QSize(3000, 1200));
  EXPECT_EQ(f.barras, caixa);
  EXPECT_FALSE(f.moldura);
  // Not fitted: 0.254 mm a module (14.4 twips) and 5 mm high (283 twips), centred.
  Desenho n = desenha(
      [](ObjectoListagem &o) {
        o.matchFrame = false;
        o.dimXMilesimas = 254;
        o.barHeightMilesimas = 5000;
        o.alinhH = 2;
        o.bordas = true;
      },
      g);
  EXPECT_NEAR(n.barras.height(), 283, 2);
  EXPECT_LT(n.barras.width(), 3000);
  EXPECT_NEAR(n.barras.center().x(), caixa.center().x(), 15);
  EXPECT_EQ(n.barras.top(), caixa.top());
  EXPECT_TRUE(n.moldura);
  // Right ("Direita") and at the bottom.
  Desenho dir = desenha(
      [](ObjectoListagem &o) {
        o.matchFrame = false;
        o.dimXMilesimas = 254;
        o.barHeightMilesimas = 5000;
        o.alinhH = 1;
        o.alinhV = 2;
      },
      g);
  EXPECT_NEAR(dir.barras.right(), caixa.right(), 2);
  EXPECT_NEAR(dir.barras.bottom(), caixa.bottom(), 2);
  // Turned 90 degrees, fitted: the bars run across the box, over all of it.
  Desenho r = desenha([](ObjectoListagem &o) { o.barRotacao = 1; }, g);
  EXPECT_EQ(r.barras, caixa);
  int deitadas = 0, barras = 0;
  for (const ReportPrimitive &p : g)
    if (p.control.startsWith(s("~O12.")) && p.fill == QColor(Qt::black)) {
      ++barras;
      deitadas += p.rect.width() > p.rect.height();
    }
  EXPECT_GT(barras, 0);
  EXPECT_EQ(deitadas, barras);
  // Its text, in the object's font, turned with the bars.
  Desenho t = desenha(
      [](ObjectoListagem &o) {
        o.showDesc = true;
        o.letra = s("Courier New");
        o.tamanhoDezMilesimos = 120000;
        o.negrito = true;
        o.barRotacao = 2;
      },
      g);
  ASSERT_EQ(t.textos.size(), 1);
  EXPECT_EQ(t.textos.first()->text, s("123"));
  EXPECT_EQ(t.textos.first()->font.family(), s("Courier New"));
  EXPECT_EQ(t.textos.first()->font.pointSizeF(), 12.0);
  EXPECT_TRUE(t.textos.first()->font.bold());
  EXPECT_EQ(t.textos.first()->angle, 1800);
  // Turned upside down, the text is above the bars.
  EXPECT_LT(t.textos.first()->rect.center().y(), t.barras.center().y());
}
