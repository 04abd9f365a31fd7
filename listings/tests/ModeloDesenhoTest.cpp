// The designer's model of a page: adding and removing objects, the limits of
// the page, the presets, writing the records the report reads and reading a
// design back whole or not at all; the design file's kind and version; the
// SQL test that never keeps anything.
#include "listings/ModeloDesenho.h"
#include "DesenhoExemplo.h"
#include "listings/ExecucaoListagem.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The literals hold accented letters in UTF-8, which a Latin-1 conversion would garble.
QString s(const char *t) {
  return QString::fromUtf8(t);
}

// An object goes into the current band, so the band is set first and stays set for the caller. The
// number returned starts at 1, and 0 means refused. A function with a result cannot use ASSERT,
// hence the EXPECT.
int adiciona(ModeloDesenho &m, int banda, ElementoDesenho::Tipo tipo = ElementoDesenho::Simples) {
  m.seccaoActual = banda;
  QString erro;
  const int n = m.Adiciona(tipo, erro);
  EXPECT_GT(n, 0) << erro.toStdString();
  return n;
}

// Gives the records as a design file would hold them (ficheiro true) or as the listing receives
// them. qr, when given, is told whether the design has a QR code.
DefinitionContainer escrito(const ModeloDesenho &m, bool ficheiro = false, bool *qr = nullptr) {
  DefinitionContainer d;
  m.Desenho(ficheiro, qr).escreve(d);
  return d;
}

TEST(ModeloDesenho, NewObjectsCopyTheTemplateAndABarcodeGoesOnlyIntoTheDetail) {
  ModeloDesenho m;
  // base is the pattern for new objects: the bold set here must turn up in the label added further
  // down.
  m.base.o.negrito = true;
  m.seccaoActual = DesenhoListagem::PH;
  QString erro;
  // A refusal gives 0 and a message and uses up no number, so the next object is still number 1.
  EXPECT_EQ(m.Adiciona(ElementoDesenho::CodigoBarras, erro), 0);
  EXPECT_EQ(erro, s("Este tipo de campo só pode ser adiccionado nos detalhes"));
  EXPECT_EQ(m.ultimo(), 0);
  // The limit to the detail is for barcodes; a QR code is accepted in the page header.
  const int qr = adiciona(m, DesenhoListagem::PH, ElementoDesenho::CodigoQR);
  const int barras = adiciona(m, DesenhoListagem::Detail, ElementoDesenho::CodigoBarras);
  const int simples = adiciona(m, DesenhoListagem::Detail);
  EXPECT_EQ(qr, 1);
  const ObjectoListagem &q = m.elemento(qr).o, &b = m.elemento(barras).o, &p = m.elemento(simples).o;
  // Each kind brings its own starting size and codes in place of the pattern's: the QR code is a
  // square of 2000, the barcode 1342 by 630 with a sample text.
  EXPECT_EQ(std::tuple(q.largura, q.altura, q.errorCorrectionLevel, q.seccao), std::tuple(2000, 2000, 1, 1));
  EXPECT_EQ(std::tuple(b.largura, b.altura, b.barType, b.dimXMilesimas, b.texto, b.alinhH, b.alinhV),
            std::tuple(1342, 630, 2, 254, s("0101"), 2, 1));
  EXPECT_TRUE(p.negrito);
  // The name comes from the object's number, so the third object is Campo3 although it is the
  // first label.
  EXPECT_EQ(p.nome, s("Campo3"));
  EXPECT_EQ(m.TextoLista(qr, false, false), s("Campo1(QR Code)"));
  EXPECT_EQ(m.TextoLista(barras, false, false), s("Campo2(Cod.Barra)"));
  EXPECT_EQ(m.TextoLista(simples, false, false), s("Campo3(Etiqueta)"));
  EXPECT_TRUE(m.alterado);
}

// A new design's bands: names, what shows, heights, the group bands in the
// detail's columns, every band growing; a header hidden or shown with its footer.
TEST(ModeloDesenho, ANewDesignsBandsAndAHeaderShownOrHiddenWithItsFooter) {
  ModeloDesenho m;
  // The bands go by index: 1 is the page header, 5 the detail, 9 the page footer, 2 to 4 the group
  // headers and 6 to 8 the group footers. The footers mirror the headers around the detail, so 6
  // belongs to the third group.
  for (int b = 0; b < 11; ++b) {
    const SeccaoListagem &sc = m.seccoes[b];
    EXPECT_EQ(sc.visivel, b == 1 || b == 5 || b == 9) << b;
    EXPECT_EQ(sc.altura, b == 1 || b == 9 ? 1000 : 500) << b;
    EXPECT_EQ(sc.colunas, (b >= 2 && b <= 4) || (b >= 6 && b <= 8)) << b;
    EXPECT_TRUE(sc.podeCrescer) << b;
    EXPECT_EQ(std::tuple(sc.numColunas, sc.dirColunas, sc.espColunas, sc.saltoColuna, sc.saltoPagina),
              std::tuple(1, 0, 0, 0, 0))
        << b;
    EXPECT_EQ(std::tuple(sc.campo, sc.manterJunto, sc.juntoCom, sc.repetir, sc.seguidos),
              std::tuple(QString(), false, 0, 0, false))
        << b;
  }
  EXPECT_EQ(ModeloDesenho::NomeBanda(1), s("Cabeçálho de Página"));
  EXPECT_EQ(ModeloDesenho::NomeBanda(6), s("Roda-Pé do 3º Grupo"));
  // The pair is tried from both ends: showing the header shows the footer, and hiding the footer
  // hides the header.
  m.DefineVisivel(DesenhoListagem::GH2, true);
  EXPECT_TRUE(m.seccoes[DesenhoListagem::GF2].visivel);
  m.DefineVisivel(DesenhoListagem::GF2, false);
  EXPECT_FALSE(m.seccoes[DesenhoListagem::GH2].visivel);
  // The detail has no partner, so hiding it changes no other band, which the page header stands
  // for here.
  m.DefineVisivel(DesenhoListagem::Detail, false);
  EXPECT_FALSE(m.seccoes[DesenhoListagem::Detail].visivel);
  EXPECT_TRUE(m.seccoes[DesenhoListagem::PH].visivel);
}

TEST(ModeloDesenho, RemovedObjectsAreLeftOutAndTheRecordsFollowTheDrawOrderWithoutGaps) {
  ModeloDesenho m;
  for (int i = 0; i < 5; ++i)
    m.elemento(adiciona(m, DesenhoListagem::Detail)).o.texto = QString::number(i + 1);
  // Hiding object 3 takes it out of the design, but its number is not given out again: the next
  // object is 6.
  m.Mostra(3, false);
  EXPECT_EQ(adiciona(m, DesenhoListagem::Detail), 6);
  // Object 1 moves to the end of the drawing order, which becomes 2, 4, 5, 6, 1. The records
  // follow this order and not the objects' numbers.
  m.TrazFrente(1);
  // Starts as true so that the check proves the call sets it to false when there is no QR code.
  bool qr = true;
  const DefinitionContainer d = escrito(m, false, &qr);
  EXPECT_FALSE(qr);
  QStringList textos;
  // The records E1 to E11 are the bands and the objects start at E12. The loop stops at the first
  // missing record, so a gap left by the hidden object would cut the list short.
  for (int n = 12; d.entry(QStringLiteral("E%1").arg(n)); ++n)
    textos << d.text(QStringLiteral("E%1").arg(n), QStringLiteral("Texto"));
  EXPECT_EQ(textos, (QStringList{s("2"), s("4"), s("5"), s("Campo6"), s("1")}));
  // The page settings are the same in every band.
  for (int n = 1; n <= 11; ++n)
    EXPECT_EQ(d.text(QStringLiteral("E%1").arg(n), QStringLiteral("Dimensoes")).left(40),
              DesenhoListagem::dimensoes(566, 566, 11000, 0).left(40));
}

TEST(ModeloDesenho, APictureNamingAFieldTravelsInAFileButNotIntoTheListing) {
  ModeloDesenho m;
  const int n = adiciona(m, DesenhoListagem::PH);
  adiciona(m, DesenhoListagem::Detail, ElementoDesenho::CodigoQR);
  ObjectoListagem &o = m.elemento(n).o;
  o.temImagem = true;
  o.imagem = QByteArrayLiteral("PNGDADOS");
  o.campo = s("Foto");
  bool qr = false;
  // F12 is the style that goes with record E12, the first object. With a field named, the listing
  // gets no stored picture.
  EXPECT_TRUE(escrito(m, false, &qr).style(QStringLiteral("F12"))->picture.isEmpty());
  EXPECT_TRUE(qr);
  // The file keeps the stored picture even with a field named, so a design opened again still has
  // it.
  EXPECT_EQ(escrito(m, true).style(QStringLiteral("F12"))->picture, QByteArrayLiteral("PNGDADOS"));
  m.elemento(n).o.campo.clear();
  // Once no field is named, the stored picture is the one to print and goes into the listing as
  // well.
  EXPECT_EQ(escrito(m, false).style(QStringLiteral("F12"))->picture, QByteArrayLiteral("PNGDADOS"));
}

TEST(ModeloDesenho, ADropOutsideThePageIsTakenAndANegativeBandHeightIsNot) {
  ModeloDesenho m;
  const int n = adiciona(m, DesenhoListagem::Detail);
  // A copy and not a reference, since a reference would follow the changes and the comparison of
  // widths at the end would prove nothing.
  const ObjectoListagem antes = m.elemento(n).o;
  // Adding an object marks the design as changed. The mark is cleared here so that the later check
  // can credit it to the drop.
  m.alterado = false;
  QString erro;
  // The drop takes no heed of band or page edges.
  m.seccoes[DesenhoListagem::Detail].numColunas = 3;
  m.seccoes[DesenhoListagem::Detail].espColunas = 100;
  // Three columns have two gaps between them: (11000 - 2 x 100) / 3 = 3600.
  EXPECT_EQ(m.larguraBanda(DesenhoListagem::Detail), 3600);
  // The coordinates are kept exactly as dropped, negative ones too, with no pull back to the edge
  // and no message.
  for (const auto &[esq, topo] : {std::pair{-15, 0}, std::pair{0, -15}, std::pair{11000 - 2685 + 15, 0}}) {
    EXPECT_TRUE(m.Coloca(n, DesenhoListagem::Detail, esq, topo, erro)) << esq << "," << topo;
    EXPECT_EQ(std::pair(m.elemento(n).o.esquerda, m.elemento(n).o.topo), std::pair(esq, topo));
  }
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  EXPECT_TRUE(m.alterado);
  // A band of no height is taken; one below that could not be read back, and changes nothing.
  EXPECT_TRUE(m.DefineAltura(DesenhoListagem::GH1, 0, erro));
  EXPECT_EQ(m.seccoes[DesenhoListagem::GH1].altura, 0);
  // The refusal gives a message and leaves the height at 0. Le rejects a design that has a
  // negative band height, so such a value must not get into the model.
  EXPECT_FALSE(m.DefineAltura(DesenhoListagem::GH1, -1, erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(m.seccoes[DesenhoListagem::GH1].altura, 0);
  // A negative width is refused as a whole: the good height of 100 passed with it does not make
  // the call succeed.
  EXPECT_FALSE(m.Dimensiona(n, -30, 100, erro));
  EXPECT_EQ(m.elemento(n).o.largura, antes.largura);
}

TEST(ModeloDesenho, PresetsPlacePageXOfYSideBySideAndTheStandardHeader) {
  ModeloDesenho m;
  // One call adds nine objects to an empty design, partly in the page header and partly in the
  // page footer (band 9). The numbers used below depend on the order in which it adds them.
  m.NovoCabecalhoPadrao();
  ASSERT_EQ(m.ultimo(), 9);
  EXPECT_EQ(m.seccoes[DesenhoListagem::PH].altura, 1000);
  const ObjectoListagem &nome = m.elemento(3).o;
  // Font sizes are whole numbers in ten-thousandths, so 120000 is size 12. The width of 11000 is
  // that of the whole page.
  EXPECT_EQ(std::tuple(nome.expressao, nome.seccao, nome.largura, nome.altura, nome.negrito, nome.tamanhoDezMilesimos),
            std::tuple(s("$NL"), 1, 11000, 400, true, 120000));
  const ObjectoListagem &pag = m.elemento(8).o, &tot = m.elemento(9).o;
  // The page number and the page count are two objects on one line, at 9400 and 10200 with the
  // same top, and their formats join to read "Pag. 1 de 3". totaisResumo is what sets the number
  // apart from the count.
  EXPECT_EQ(std::tuple(pag.seccao, pag.esquerda, pag.topo, pag.totaisTipo, pag.totaisResumo, pag.formato),
            std::tuple(9, 9400, 90, 4, 2, s("\"Pag. \"#")));
  EXPECT_EQ(std::tuple(tot.esquerda, tot.topo, tot.totaisResumo, tot.formato),
            std::tuple(10200, 90, 0, s("\" de \"#")));
  m.seccaoActual = DesenhoListagem::Detail;
  // Kind 3 adds two objects, numbers 10 and 11, and the second starts where the first ends. Kind 0
  // adds a single one, so the total below is number 12.
  m.NovoCampoTotal(3);
  const ObjectoListagem &a = m.elemento(10).o, &b = m.elemento(11).o;
  EXPECT_EQ(b.esquerda, a.esquerda + a.largura);
  EXPECT_EQ(b.topo, a.topo);
  m.NovoCampoTotal(0);
  const ObjectoListagem &t = m.elemento(12).o;
  EXPECT_EQ(std::tuple(t.nome, t.largura, t.alinhH, t.formato, t.totaisResumo, t.totaisTipo),
            std::tuple(s("Totalizador"), 2000, 1, s("#,##0.00"), 2, 3));
  // This preset returns the number of the new object, which is used directly to reach it.
  EXPECT_EQ(m.elemento(m.NovoCampoEspecial(QStringLiteral("NC"), s("Nº Contribuinte"))).o.largura, 2000);
}

TEST(ModeloDesenho, ArrangingTakesTheLastSelectedAsReferenceAndClosesGapsKeepingColumns) {
  ModeloDesenho m;
  // Band 5 is the detail. The numbers are kept because the order in which they are passed matters
  // to the calls below.
  const int a = adiciona(m, 5), b = adiciona(m, 5), c = adiciona(m, 5), d = adiciona(m, 5);
  const auto coloca = [&](int n, int esq, int larg) {
    m.elemento(n).o.esquerda = esq;
    m.elemento(n).o.largura = larg;
  };
  coloca(a, 100, 2000);
  coloca(b, 5000, 1000);
  coloca(c, 3000, 500);
  m.elemento(c).o.corFundo = Qt::yellow;
  // c is last in the list, so its right edge, 3000 + 500 = 3500, is the target. a moves to 1500, b
  // to 2500, and c itself stays.
  m.Alinha(ModeloDesenho::Direita, {a, b, c});
  EXPECT_EQ(m.elemento(a).o.esquerda, 3000 + 500 - 2000);
  EXPECT_EQ(m.elemento(b).o.esquerda, 3000 + 500 - 1000);
  EXPECT_EQ(m.elemento(c).o.esquerda, 3000);
  m.Alinha(ModeloDesenho::MesmaCorFundo, {a, b, c});
  EXPECT_EQ(m.elemento(a).o.corFundo, QColor(Qt::yellow));
  // a and d stand in one column at 100; b follows the column, c follows b.
  coloca(a, 100, 2000);
  coloca(d, 100, 1500);
  coloca(b, 5000, 1000);
  coloca(c, 3000, 500);
  m.alterado = false;
  // Closing gaps goes by the left edges, 100, 3000 and 5000, and not by the order of selection.
  // Objects with the same left edge stay together. c moves to 1600, which is 100 plus d's width of
  // 1500, although a in that column is 2000 wide. b then follows at 1600 + 500 = 2100.
  m.Alinha(ModeloDesenho::EncostaH, {c, a, b, d});
  EXPECT_EQ(m.elemento(a).o.esquerda, 100);
  EXPECT_EQ(m.elemento(d).o.esquerda, 100);
  EXPECT_EQ(m.elemento(c).o.esquerda, 100 + 1500);
  EXPECT_EQ(m.elemento(b).o.esquerda, 100 + 1500 + 500);
  EXPECT_TRUE(m.alterado);
  // Border and vertical alignment have no reference object: the value is passed in and set on the
  // objects listed.
  m.DefineContorno(true, {a, b});
  m.AlinhaVertical(2, {a});
  EXPECT_TRUE(m.elemento(b).o.bordas);
  EXPECT_EQ(m.elemento(a).o.alinhV, 2);
}

TEST(ModeloDesenho, ADesignReadBackIsTheSameAndAFaultyOneIsNotReadAtAll) {
  ModeloDesenho m;
  m.NovoCabecalhoPadrao();
  // The barcode, the field name and the group band add values that the standard header lacks, so
  // the round trip covers them too.
  const int barras = adiciona(m, DesenhoListagem::Detail, ElementoDesenho::CodigoBarras);
  m.elemento(barras).o.campo = s("Codigo");
  m.seccoes[DesenhoListagem::GH1].visivel = true;
  m.seccoes[DesenhoListagem::GH1].campo = s("Seccao");
  m.elemento(1).o.tamanhoDezMilesimos = 82500; // a font size keeps its four decimal places
  const DefinitionContainer d = escrito(m);
  QString erro;
  std::optional<ModeloDesenho> lido = ModeloDesenho::Le(d, erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->elemento(1).o.tamanhoDezMilesimos, 82500);
  EXPECT_EQ(lido->ultimo(), m.ultimo());
  // Compares the whole design, bands and objects together, so a value lost in writing or reading
  // shows here even without a check of its own.
  EXPECT_EQ(lido->Desenho(false), m.Desenho(false));
  // The current band is not part of the records. The model was left in the detail, and the one
  // read back starts in the page header.
  EXPECT_EQ(lido->seccaoActual, 1);
  EXPECT_FALSE(lido->alterado);
  // The last flag adds the object's number, as the next two checks show with and without it. An
  // object tied to a field is listed by that field.
  EXPECT_EQ(lido->TextoLista(barras, true, true), s("(Codigo)5"));
  EXPECT_EQ(lido->TextoLista(1, true, true), s("Empresa(Etq)1"));
  EXPECT_EQ(lido->TextoLista(1, true, false), s("Empresa(Etq)"));

  // Each fault, and the design is not read at all.
  struct Caso {
    const char *nome;
    std::function<void(DefinitionContainer &)> estraga;
    const char *mensagem;
  };
  // Band b is in record E(b + 1) and object n in E(n + 11). Bands end at 10, so 11 is the first
  // bad one. Taking out E13 leaves a hole between E12 and E14, while taking out E3 removes band 2
  // itself. Orientation can be 0 or 1.
  const QList<Caso> casos = {
      {"band 11", [](DefinitionContainer &c) { c.setText(QStringLiteral("E14"), QStringLiteral("Seccao"), "11"); },
       "secção que não existe"},
      {"orientation 2", [](DefinitionContainer &c) { c.setText(QStringLiteral("E11"), QStringLiteral("Campo"), "2"); },
       "orientação"},
      {"a gap", [](DefinitionContainer &c) { c.removeEntry(QStringLiteral("E13")); }, "incompleto"},
      {"no band", [](DefinitionContainer &c) { c.removeEntry(QStringLiteral("E3")); }, "falta a secção"},
      {"negative band",
       [](DefinitionContainer &c) {
         c.setText(QStringLiteral("E6"), QStringLiteral("Dimensoes"), DesenhoListagem::dimensoes(1, 1, 11000, -40));
       },
       "altura negativa"},
  };
  for (const Caso &c : casos) {
    // Each case spoils a fresh copy of the good records, so one fault cannot hide another.
    DefinitionContainer mau = d;
    c.estraga(mau);
    erro.clear();
    EXPECT_FALSE(ModeloDesenho::Le(mau, erro)) << c.nome;
    // The message has a fixed beginning and then the particular reason. Both are checked, since a
    // refusal for some other reason would otherwise pass.
    EXPECT_TRUE(erro.startsWith(s("Erro ao ler definições"))) << c.nome;
    EXPECT_TRUE(erro.contains(s(c.mensagem))) << c.nome << ": " << erro.toStdString();
  }
}

TEST(ModeloDesenho, ReadingKeepsTheLastBandsPageSettingsAndMendsBandsAndCodes) {
  ModeloDesenho m;
  adiciona(m, DesenhoListagem::Detail, ElementoDesenho::CodigoQR);
  for (SeccaoListagem &sc : m.seccoes)
    sc.visivel = false;
  // A column count of 0 gives the reader something to mend; it must come back as 1.
  m.seccoes[DesenhoListagem::Detail].numColunas = 0;
  DesenhoListagem ds = m.Desenho(false);
  // Only the last band's record is changed, so the ten before it still hold the old width and
  // orientation. Getting 9000 back shows which record the reader goes by.
  ds.seccoes[10].largura = 9000;
  ds.seccoes[10].orientacao = 1;
  // Level 5 and type 20 are not codes the reader accepts. It puts 0 in their place and does not
  // refuse the design, unlike the faults of the test before.
  ds.objectos[0].errorCorrectionLevel = 5;
  ds.objectos[0].barType = 20;
  DefinitionContainer d;
  ds.escreve(d);
  QString erro;
  const auto lido = ModeloDesenho::Le(d, erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->larguraPagina, 9000);
  EXPECT_EQ(lido->orientacao, 1);
  // With no band visible there would be nothing to work in, so the reader makes the detail visible
  // and current.
  EXPECT_EQ(lido->seccaoActual, int(DesenhoListagem::Detail));
  EXPECT_TRUE(lido->seccoes[DesenhoListagem::Detail].visivel);
  EXPECT_EQ(lido->seccoes[DesenhoListagem::Detail].numColunas, 1);
  EXPECT_EQ(lido->elemento(1).o.errorCorrectionLevel, 0);
  EXPECT_EQ(lido->elemento(1).o.barType, 0);
  EXPECT_EQ(lido->elemento(1).tipo, ElementoDesenho::CodigoQR);
}

TEST(FicheiroDesenho, AFileOfAnotherKindVersionOrDamagedIsRefusedAndTheNameIsOneWhateverItsCase) {
  QTemporaryDir pasta;
  ModeloDesenho m;
  adiciona(m, DesenhoListagem::Detail);
  const DefinitionContainer d = escrito(m, true);
  QString erro;
  // Saved with the extension in capitals, the form that a new name also gets.
  const QString bom = pasta.filePath(QStringLiteral("Vendas.CFS"));
  ASSERT_TRUE(FicheiroDesenho::Grava(bom, d, erro)) << erro.toStdString();
  const auto lido = FicheiroDesenho::Le(bom, erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(*lido, d);
  QFile f(bom);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray conteudo = f.readAll();
  f.close();
  // Writes the bytes into the test's folder and returns the full path. The file closes on return,
  // so the reader finds it complete.
  const auto escreve = [&](const char *nome, const QByteArray &dados) {
    QFile g(pasta.filePath(QLatin1String(nome)));
    EXPECT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(dados);
    return g.fileName();
  };
  // One case is JSON of another kind, one the bare records without the file's own frame. The
  // version case changes the text "versao": 1 in the saved bytes, so it relies on that exact
  // spacing. If the text were not found, the file would still be read and the case would fail.
  for (const auto &[nome, dados, mensagem] : {
           std::tuple{"outro.CFS", QByteArray(R"({"Columns":[],"Version":1})"), "não é um desenho de página"},
           std::tuple{"lista.CFS", d.toBlock(), "não é um desenho de página"},
           std::tuple{"versao.CFS", QByteArray(conteudo).replace("\"versao\": 1", "\"versao\": 2"), "versão"},
           std::tuple{"cortado.CFS", conteudo.left(conteudo.size() / 2), "danificado"},
       }) {
    erro.clear();
    EXPECT_FALSE(FicheiroDesenho::Le(escreve(nome, dados), erro)) << nome;
    EXPECT_TRUE(erro.contains(s(mensagem))) << nome << ": " << erro.toStdString();
  }
  // The name chosen without its extension is the file there, in whatever case.
  escreve("Antigo.cfs", conteudo);
  EXPECT_EQ(FicheiroDesenho::Caminho(pasta.filePath(QStringLiteral("Antigo"))),
            pasta.filePath(QStringLiteral("Antigo.cfs")));
  // Vendas.CFS and Antigo.cfs are found with the extension they have on disk. Novo matches no
  // file, so it gets .CFS.
  EXPECT_EQ(FicheiroDesenho::Caminho(pasta.filePath(QStringLiteral("Vendas"))), bom);
  EXPECT_EQ(FicheiroDesenho::Caminho(pasta.filePath(QStringLiteral("Novo"))),
            pasta.filePath(QStringLiteral("Novo.CFS")));
}

TEST(TesteSql, StatementsThatWouldEndTheTransactionAreFound) {
  // Each pair is a script and the first forbidden word that starts one of its statements, in
  // capitals, or nothing. The parts inside #[ ]# are searched too, and so is what follows a ; in
  // them. Words in quotes or comments do not count, nor does an END that closes a CASE or stands
  // inside a REPEAT. Going back to a savepoint is refused like a full ROLLBACK.
  const QList<std::pair<const char *, const char *>> casos = {
      {"SELECT 1", ""},
      {"COMMIT", "COMMIT"},
      {"SELECT 1; commit;", "COMMIT"},
      {"#[DELETE FROM X]# #[ COMMIT ]# SELECT 1", "COMMIT"},
      {"#[DELETE FROM X; END]# SELECT 1", "END"},
      {"SELECT 'COMMIT'; SELECT \"END\"", ""},
      {"SELECT CASE WHEN a THEN 1 END FROM t", ""},
      {"-- COMMIT\nSELECT 1", ""},
      {"/* ROLLBACK */ SELECT 1", ""},
      {"ROLLBACK TO SAVEPOINT qv_listagem", "ROLLBACK"},
      {"ROLLBACK", "ROLLBACK"},
      {"begin transaction", "BEGIN"},
      {"START TRANSACTION", "START"},
      {"RELEASE SAVEPOINT qv_listagem", "RELEASE"},
      {"PREPARE TRANSACTION 'x'", "PREPARE"},
      {"#[REPEAT 3 END SELECT 1]# SELECT 1", ""},
  };
  for (const auto &[sql, esperado] : casos)
    EXPECT_EQ(ExecucaoListagem::TerminaTransaccao(s(sql)), s(esperado)) << sql;
}

// Adds nothing to the base. It gives these tests a suite name of their own, which the
// instantiation needs.
class TesteSqlDb : public DbTest {};

TEST_P(TesteSqlDb, ATestRunListsTheColumnsLeavesTheDatabaseUnchangedAndRefusesACommit) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Vendas (Codigo VARCHAR(10), Nome VARCHAR(30), Valor NUMERIC(19,4))")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO Vendas VALUES ('1', 'Ana', 10)")));
  const QString cadeia = testdb::connectionString(engine(), dbName);
  ContextoSqlListagem ctx;
  ctx.utilizador = s("ANA");
  QStringList colunas;
  QString erro;
  ScriptedDialogs dialogos;
  // The script deletes the one row and inserts another before its SELECT, so it would change the
  // table if anything were kept. [$$] is not SQL, yet the run accepts it in the WHERE clause.
  EXPECT_TRUE(TesteSqlListagem::Corre(cadeia, ctx,
                                      s("#[DELETE FROM Vendas ]# #[INSERT INTO Vendas VALUES ('2', 'Rui', 5) ]# SELECT "
                                        "Codigo, Nome, Valor FROM Vendas WHERE [$$]"),
                                      colunas, erro))
      << erro.toStdString();
  // Compared in lower case because engines differ in how they return names written without quotes.
  EXPECT_EQ(colunas.join(QLatin1Char(',')).toLower(), s("codigo,nome,valor"));
  // The forbidden word stands in a block of its own, after a ; inside a block, and at the end of
  // the plain SQL. All three scripts start with a DELETE, so the row count below would show one
  // that had been kept.
  for (const char *sql : {"#[DELETE FROM Vendas ]# #[COMMIT ]# SELECT Codigo FROM Vendas",
                          "#[DELETE FROM Vendas; COMMIT ]# SELECT Codigo FROM Vendas", "DELETE FROM Vendas; END"}) {
    erro.clear();
    EXPECT_FALSE(TesteSqlListagem::Corre(cadeia, ctx, s(sql), colunas, erro)) << sql;
    EXPECT_TRUE(erro.contains(s("não é permitido"))) << erro.toStdString();
  }
  EXPECT_FALSE(TesteSqlListagem::Corre(cadeia, ctx, QString(), colunas, erro));
  // Counted after all the runs, the refused ones included. The row must still be Ana's, since a
  // delete and an insert that were kept would also leave one row.
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Vendas")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT Nome FROM Vendas")).toString(), s("Ana"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The TEST_P tests run only once they are instantiated, here for the database engines.
QV_INSTANTIATE_DB_TEST(TesteSqlDb);

} // namespace

// The records other installations' designs are read from: each value at its
// own characters, so that a design saved elsewhere reads the same here.
// The font's character set travels as a flag: 2 is stored as set, 0 as clear.
// The store keeps the font's character-set code whole; the designer saves it
// as set or not set.
TEST(DesenhoListagem, TheFontsCharacterSetIsStoredAsItsCodeAndTheDesignerSavesItSetOrNot) {
  // 238 tells the two behaviours apart: the records keep it whole, and the designer reduces it to
  // 1. With 0 both give 0.
  for (const auto &[conjunto, guardado] : {std::pair{238, "238"}, std::pair{2, "2"}, std::pair{0, "0"}}) {
    DesenhoListagem d;
    ObjectoListagem o;
    o.seccao = DesenhoListagem::Detail;
    o.charset = conjunto;
    d.objectos << o;
    DefinitionContainer c;
    d.escreve(c);
    const DefinitionContainer::Style *st = c.style(QStringLiteral("F12"));
    ASSERT_TRUE(st);
    EXPECT_EQ(st->values.value(QStringLiteral("Charset")), QString::fromLatin1(guardado)) << conjunto;
    // Reading the records back returns the same code, so a design that does not go through the
    // designer loses nothing.
    EXPECT_EQ(DesenhoListagem::le(c).objectos.value(0).charset, conjunto);
    ModeloDesenho m;
    m.seccaoActual = DesenhoListagem::Detail;
    QString erro;
    // The same code is put on an object of the designer's model, whose output keeps only whether
    // it was 0.
    m.elemento(m.Adiciona(ElementoDesenho::Simples, erro)).o.charset = conjunto;
    EXPECT_EQ(m.Desenho(false).objectos.value(0).charset, conjunto != 0 ? 1 : 0) << conjunto;
  }
}

TEST(DesenhoListagem, EachValueOfTheRecordsStandsAtItsOwnCharacters) {
  // Holds the default locale of the moment so that the end of the test can put it back. The checks
  // between are EXPECTs, which do not leave the test early, so that line is reached.
  const QLocale antes;
  // The C locale fixes the decimal point, so the expected texts do not depend on the machine.
  QLocale::setDefault(QLocale::c());
  ObjectoListagem o;
  o.ajustaImagem = true;
  o.tipo = 2;
  o.visivel = 7;
  o.rotacao = 90;
  o.extenso = true;
  o.totaisFuncao = 3;
  o.totaisGrupo = 2;
  o.totaisResumo = 1;
  o.totaisTipo = 4;
  o.codBarras = true;
  o.barRotacao = 1;
  o.barType = 10;
  o.c128User = true;
  o.checkDigit = true;
  o.dimXMilesimas = 254;
  o.barHeightMilesimas = 12500;
  o.showDesc = true;
  o.saltoPagina = 2; // only 1 marks a page break
  o.qrCode = true;
  o.errorCorrectionLevel = 3;
  const QString m = DesenhoListagem::marcas(o);
  // The first 25 characters are flags and codes. Then come two numbers in thousandths, each 10
  // wide and filled with blanks on the right: 254 gives 0.254 and 12500 gives 12.500. The last
  // five hold the description flag, the page break, the QR flag, the level 3 and a blank.
  EXPECT_EQ(m, s("1020070090103214011101010") + s("0.254     12.500    1013 "));
  EXPECT_EQ(m.size(), 50);
  o.saltoPagina = 1;
  // Position 46, counted from 0, is the page break. It was 0 above with the value 2 and becomes 1
  // here.
  EXPECT_EQ(DesenhoListagem::marcas(o).mid(46, 1), s("1"));
  // Measures are set to the right in 20 characters each, without digit grouping. A zero is written
  // as blanks, and a negative value keeps its sign.
  EXPECT_EQ(DesenhoListagem::dimensoes(0, 600, 11000, -40), QString(20, u' ') + s("600").rightJustified(20) +
                                                                s("11000").rightJustified(20) +
                                                                s("-40").rightJustified(20));

  SeccaoListagem b;
  b.saltoPagina = 3;
  b.colunas = true;
  b.dirColunas = 1;
  b.saltoColuna = 2;
  b.manterJunto = true;
  b.juntoCom = 1;
  b.repetir = 4;
  b.seguidos = true;
  b.numColunas = 2;
  // Eight values of one character each, in the order in which they are set above, then the number
  // of columns in four digits and four blanks.
  EXPECT_EQ(DesenhoListagem::marcas(b), s("31121141") + s("0002    "));
  // A value of two digits in a one-place position keeps its first digit.
  b.saltoPagina = 12;
  b.repetir = 27;
  // 12 becomes 1 and 27 becomes 2. A second digit would push the values after it out of their
  // places, and the reader goes by position.
  EXPECT_EQ(DesenhoListagem::marcas(b), s("11121121") + s("0002    "));
  QLocale::setDefault(antes);
}
