// The print-model element and the model file: the kind an element takes from
// its field and picture, the values the element keeps in range, the QR box
// around its ATCUD line; a model written to its file and read back whole
// (pictures, barcodes, QR codes, conditions, copies, fonts), under one name
// whatever its letter case, and every file the reader cannot take refused
// with a message naming what is wrong.
#include "core/cls0000Criptar.h"
#include "models/FicheiroModelo.h"
#include "payslips/Cls07EditObj.h"
#include "payslips/arCfgRecibo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Especie = cls2004EditElemento::Especie;

QByteArray png() {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return b;
}

ModeloImpressao modeloCompleto() {
  ModeloImpressao m;
  m.TipoDoc = ModeloImpressao::TipoPagina;
  m.MargSup = 700;
  m.MargEsq = 600;
  m.MargInf = 500;
  m.LargPagina = 10000;
  m.AltZona = {2400, 300, 1200};
  m.EscondeFerias = true;
  cls2004EditElemento base;
  base.Largura = 2000;
  base.setAltura(240);
  auto rotulo = cls2004EditElemento::Novo(Especie::Etiqueta, base, 1, 0xFFFFFF);
  rotulo.texto = QStringLiteral("Recibo de Vencimento nº");
  rotulo.Letra.setBold(true);
  rotulo.LetraCharset = 2;
  auto campo = cls2004EditElemento::Novo(Especie::Etiqueta, base, 2, 0xFFFFFF);
  campo.setCampoNome(QStringLiteral("ValorReceber"));
  campo.Formato = QStringLiteral("#,##0.00");
  campo.Posicao = 2;
  campo.Topo = 100;
  campo.Visivel = 3;
  campo.Totais = 5;
  auto figura = cls2004EditElemento::Novo(Especie::Imagem, base, 3, 0xFFFFFF);
  figura.Figura = png();
  auto barras = cls2004EditElemento::Novo(Especie::CodBarras, base, 4, 0xFFFFFF);
  barras.setBarType(1);
  barras.setCampoNome(QStringLiteral("NumPessoa"));
  auto qr = cls2004EditElemento::Novo(Especie::QRCode, base, 5, 0xFFFFFF);
  qr.Esquerda = 7000;
  auto linha = cls2004EditElemento::Novo(Especie::Linha, base, 6, 0xFFFFFF);
  linha.Posicao = 1;
  linha.Topo = 0;
  m.Elementos = {rotulo, campo, figura, barras, qr, linha};
  return m;
}

TEST(Elemento, TheKindFollowsTheFieldAndThePictureAndValuesStayInRange) {
  cls2004EditElemento e;
  EXPECT_EQ(e.Tipo(), 0);
  EXPECT_EQ(e.ATCUD_Alt(), 180) << "an unset ATCUD line reads as 180";
  e.setCampoNome(QStringLiteral("   "));
  EXPECT_EQ(e.Tipo(), 0);
  e.setCampoNome(QStringLiteral("NomePessoa"));
  EXPECT_EQ(e.Tipo(), 2);
  e.setTemImagem(true);
  EXPECT_EQ(e.Tipo(), 1) << "a picture whatever its field";
  e.setTemImagem(false);
  EXPECT_EQ(e.Tipo(), 2);
  for (int v : {15, -1}) {
    e.setBarType(v);
    EXPECT_EQ(e.BarType(), 0);
  }
  e.setPosBar(4);
  EXPECT_EQ(e.PosBar(), 0);
  e.setErrorCorrectionLevel(9);
  EXPECT_EQ(e.ErrorCorrectionLevel(), 0);
  EXPECT_FALSE(e.setImageFile(QStringLiteral("/nao/existe.png")));
  EXPECT_FALSE(e.TemImagem());
  EXPECT_EQ(e.Tipo(), 2) << "a picture that cannot be read leaves the kind";
}

TEST(Elemento, AQrCodeKeepsItsSideAcrossItsAtcudLine) {
  cls2004EditElemento base;
  auto qr = cls2004EditElemento::Novo(Especie::QRCode, base, 1, 0xFFFFFF);
  EXPECT_EQ(qr.Altura(), 2180);
  EXPECT_EQ(qr.Largura, 2000);
  qr.setAltura(700);
  EXPECT_EQ(qr.Altura(), 2180) << "below 750 the height is ignored";
  qr.setATCUDOff(true);
  EXPECT_EQ(qr.Altura(), 2000);
  EXPECT_EQ(qr.LadoQR(), 2000);
  qr.setATCUDOff(false);
  EXPECT_EQ(qr.Altura(), 2180);
  qr.setATCUD_Alt(300);
  EXPECT_EQ(qr.Altura(), 2300);
  EXPECT_EQ(qr.LadoQR(), 2000);
}

TEST(FicheiroModelo, AModelIsWrittenAndReadBackWhole) {
  QTemporaryDir pasta;
  const ModeloImpressao m = modeloCompleto();
  const QString caminho = pasta.filePath(QStringLiteral("modelo.cfs"));
  QString erro;
  ASSERT_TRUE(FicheiroModelo::Grava(m, caminho, erro)) << erro.toStdString();
  const auto lido = FicheiroModelo::Le(caminho, erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->Elementos.size(), m.Elementos.size());
  for (int i = 0; i < m.Elementos.size(); ++i) {
    SCOPED_TRACE(i);
    const cls2004EditElemento &a = m.Elementos[i], &b = lido->Elementos[i];
    EXPECT_EQ(a.especie(), b.especie());
    EXPECT_EQ(a.CampoNome(), b.CampoNome());
    EXPECT_EQ(a.Altura(), b.Altura());
    EXPECT_EQ(a.Largura, b.Largura);
    EXPECT_EQ(a.Figura, b.Figura);
    EXPECT_FLOAT_EQ(a.DimX, b.DimX);
    EXPECT_EQ(a.Letra.bold(), b.Letra.bold());
  }
  EXPECT_EQ(lido->Elementos[0].LetraCharset, 2);
  EXPECT_EQ(lido->Elementos[1].Visivel, 3);
  EXPECT_EQ(lido->Elementos[1].Totais, 5);
  EXPECT_EQ(lido->Elementos[3].BarType(), 1);
  EXPECT_EQ(lido->TipoDoc, 11);
  EXPECT_EQ(lido->AltZona, m.AltZona);
  EXPECT_TRUE(lido->EscondeFerias);
  // Written again, the same definition.
  EXPECT_EQ(lido->Definicao(), m.Definicao());

  // The records the slip layouts read: the box as four right-aligned numbers,
  // the barcode's narrow bar with a decimal comma, a text's style without a picture.
  DefinitionContainer d = m.Definicao();
  Cls07EditObj o(&d);
  ASSERT_TRUE(o.SetColumn(7));
  EXPECT_TRUE(o.CodBarras());
  EXPECT_EQ(DefinitionContainer::field(d.text(QStringLiteral("E7"), QStringLiteral("Atributos")), 26, 10),
            QStringLiteral("0,254     "));
  ASSERT_TRUE(o.SetColumn(8));
  EXPECT_TRUE(o.QRCode());
  EXPECT_EQ(o.ATCUD_Alt(), 180);
  ASSERT_TRUE(o.SetColumn(4));
  EXPECT_TRUE(o.Imagem().isEmpty());
  EXPECT_EQ(d.text(QStringLiteral("E4"), QStringLiteral("Dimensoes")).left(20), QString(20, QLatin1Char(' ')))
      << "a top of 0 is written as blanks";
}

// The accessor's writes of the fixed-width records: each field in its own
// characters, a value its characters cannot hold kept within them (the fields
// beside it never move), the box record always 80 characters, the narrow bar
// in the user's decimal separator and read back from either.
TEST(Cls07EditObj, EachFieldIsWrittenInItsOwnCharacters) {
  DefinitionContainer d;
  Cls07EditObj o(&d);
  ASSERT_TRUE(o.AddColumn(4));
  const auto atributos = [&d] { return d.text(QStringLiteral("E4"), QStringLiteral("Atributos")); };
  const auto dimensoes = [&d] { return d.text(QStringLiteral("E4"), QStringLiteral("Dimensoes")); };
  // A new record reads as blanks.
  EXPECT_FALSE(o.TemImagem() || o.Especial() || o.CodBarras() || o.QRCode() || o.ModEmail());
  EXPECT_EQ(o.Visivel() + o.Rotacao() + o.Tipo() + o.BarType() + o.ATCUD_Alt(), 0) << "a blank ATCUD line reads 0";
  EXPECT_EQ(o.Topo() + o.Altura(), 0.0f);
  EXPECT_EQ(o.LetraSize(), 0.0) << "a style without a size reads 0";
  EXPECT_TRUE(o.texto().isEmpty());
  // A flag reads as its own character: a QR mark on a barcode record still reads set.
  o.setCodBarras(true);
  o.setQRCode(true);
  EXPECT_TRUE(o.CodBarras() && o.QRCode());
  o.setCodBarras(false);
  o.setQRCode(false);
  // A dimension is the number at its field's start, decimals kept.
  d.setText(QStringLiteral("E4"), QStringLiteral("Dimensoes"),
            QStringLiteral("%1%2").arg(QStringLiteral("1440.5"), 20).arg(QStringLiteral("-15"), 20));
  EXPECT_EQ(o.Topo(), 1440.5f);
  EXPECT_EQ(o.Esquerda(), -15.0f);
  d.setText(QStringLiteral("E4"), QStringLiteral("Dimensoes"), QString());

  o.setRotacao(90);
  o.setBarType(3);
  o.setATCUDOff(true);
  o.setC128User(true);
  struct Caso {
    const char *nome;
    std::function<void()> escreve;
    int pos, largura;
    const char *esperado;
  } const casos[] = {
      {"Visivel 7", [&] { o.setVisivel(7); }, 4, 3, "007"},
      {"Visivel 1000", [&] { o.setVisivel(1000); }, 4, 3, "999"},
      {"Visivel -4", [&] { o.setVisivel(-4); }, 4, 3, "000"},
      {"Tipo 12", [&] { o.setTipo(12); }, 3, 1, "9"},
      {"BarType 5", [&] { o.setBarType(5); }, 20, 2, "05"},
      {"BarType 123", [&] { o.setBarType(123); }, 20, 2, "99"},
      {"ErrorCorrectionLevel 12", [&] { o.setErrorCorrectionLevel(12); }, 48, 1, "1"},
      {"ATCUD_Alt 180", [&] { o.setATCUD_Alt(180); }, 51, 4, "0180"},
      {"ATCUD_Alt 12345", [&] { o.setATCUD_Alt(12345); }, 51, 4, "9999"},
      {"Especial", [&] { o.setEspecial(true); }, 12, 1, "1"},
      {"Ver_SS_IRS off", [&] { o.setVer_SS_IRS(false); }, 12, 1, "0"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    c.escreve();
    const QString r = atributos();
    EXPECT_EQ(r.size(), 60);
    EXPECT_EQ(r.mid(c.pos - 1, c.largura), QString::fromLatin1(c.esperado));
    // The fields beside the ones written stay where they were.
    EXPECT_EQ(o.Rotacao(), 90);
    EXPECT_TRUE(o.ATCUDOff());
    EXPECT_TRUE(o.C128User());
    EXPECT_EQ(r.mid(13, 4), QStringLiteral("    ")) << "characters 14 to 17 unwritten";
    EXPECT_EQ(r.mid(54), QStringLiteral("      ")) << "characters 55 to 60 unwritten";
  }

  // The narrow bar: "0,254" (the user's separator here) and five blanks; a point reads alike.
  o.setDimX(0.254f);
  EXPECT_EQ(atributos().mid(25, 10), QStringLiteral("0,254     "));
  EXPECT_FLOAT_EQ(o.DimX(), 0.254f);
  QString r = atributos();
  r.replace(25, 10, QStringLiteral("0.254     "));
  d.setText(QStringLiteral("E4"), QStringLiteral("Atributos"), r);
  EXPECT_FLOAT_EQ(o.DimX(), 0.254f);
  // An older, longer attribute text is cut to its 60 characters when a field is written.
  d.setText(QStringLiteral("E4"), QStringLiteral("Atributos"), r + QStringLiteral("XYZ"));
  o.setEspecial(true);
  EXPECT_EQ(atributos(), r.left(11) + QLatin1Char('1') + r.mid(12));

  // The box: a top of 1440.6 is 1441 in characters 1-20, a height of 0 blank,
  // a negative left keeps its sign; an older record of 100 characters becomes 80.
  d.setText(QStringLiteral("E4"), QStringLiteral("Dimensoes"), QString(100, QLatin1Char('9')));
  o.setTopo(1440.6f);
  EXPECT_EQ(dimensoes().size(), 80);
  EXPECT_EQ(dimensoes().left(20), QStringLiteral("1441").rightJustified(20));
  o.setAltura(0);
  o.setEsquerda(-15);
  EXPECT_EQ(dimensoes().mid(60), QString(20, QLatin1Char(' ')));
  EXPECT_EQ(dimensoes().mid(20, 20), QStringLiteral("-15").rightJustified(20));
  EXPECT_EQ(dimensoes().mid(40, 20), QString(20, QLatin1Char('9'))) << "the width as it was";
  EXPECT_EQ(o.Topo(), 1441.0f);
  EXPECT_EQ(o.Esquerda(), -15.0f);

  // A key already taken is refused and the current record stays; a lookup
  // of a missing record leaves the current one as it was.
  EXPECT_FALSE(o.AddColumn(4));
  ASSERT_TRUE(o.AddColumn(5));
  EXPECT_FALSE(o.SetColumn(9));
  o.setTopo(300);
  EXPECT_EQ(d.text(QStringLiteral("E5"), QStringLiteral("Dimensoes")).left(20),
            QStringLiteral("300").rightJustified(20));
  EXPECT_EQ(o.Colunas(), 2);
  ASSERT_TRUE(o.SetColumn(4));
  EXPECT_EQ(o.Topo(), 1441.0f);
}

// The elements' texts leave the program enciphered under the models' key word,
// and come back as typed; a file of a version that kept them in clear is read
// as it stands; an enciphered text that fails to decipher reads as empty.
TEST(FicheiroModelo, ElementTextsAreWrittenEncipheredAndOlderClearTextsStillRead) {
  const ModeloImpressao m = modeloCompleto();
  const QString texto = QStringLiteral("Recibo de Vencimento nº");
  const QByteArray escrito = FicheiroModelo::Documento(m);
  EXPECT_FALSE(QString::fromUtf8(escrito).contains(texto)) << "no text in clear in the file";
  QString erro;
  auto lido = FicheiroModelo::LeDocumento(escrito, erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->Elementos[0].texto, texto);
  EXPECT_EQ(lido->Definicao(), m.Definicao());
  const QJsonObject raiz = QJsonDocument::fromJson(escrito).object();
  const QJsonObject definicao = raiz.value(QStringLiteral("definicao")).toObject();
  const auto comDefinicao = [&raiz](const DefinitionContainer &d) {
    QJsonObject r = raiz;
    r.insert(QStringLiteral("definicao"), QJsonDocument::fromJson(d.toBlock()).object());
    return QJsonDocument(r).toJson();
  };
  const auto guardada = DefinitionContainer::fromBlock(QJsonDocument(definicao).toJson());
  ASSERT_TRUE(guardada);
  cls0000Criptar c;
  c.DoDescrypta(guardada->text(QStringLiteral("E4"), QStringLiteral("texto")), QStringLiteral("T58"));
  EXPECT_TRUE(c.Valido()) << "under the key word T58";
  EXPECT_EQ(c.texto(), texto);

  // A file written while the texts were kept in clear.
  lido = FicheiroModelo::LeDocumento(comDefinicao(m.Definicao()), erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->Elementos[0].texto, texto);

  // A text marked enciphered that does not decipher.
  DefinitionContainer estragada = *guardada;
  estragada.setText(QStringLiteral("E4"), QStringLiteral("texto"), QStringLiteral("nada disto"));
  lido = FicheiroModelo::LeDocumento(comDefinicao(estragada), erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->Elementos[0].texto, QString());
}

// One name, one file: the chosen name is kept when it ends in ".cfs" in any
// case and gets ".CFS" otherwise; a ".CFS" inside a folder's name cuts nothing.
TEST(FicheiroModelo, TheChosenNameIsTheOneFileWritten) {
  struct Caso {
    const char *escolhido, *caminho;
  } const casos[] = {{"/m/Recibo.cfs", "/m/Recibo.cfs"},
                     {"/m/Recibo.CFS", "/m/Recibo.CFS"},
                     {"/m/Recibo.Cfs", "/m/Recibo.Cfs"},
                     {"/m/Recibo", "/m/Recibo.CFS"},
                     {"/m/antigos.CFS/Recibo.cfs", "/m/antigos.CFS/Recibo.cfs"},
                     {"/m/Recibo.CFS.velho", "/m/Recibo.CFS.velho.CFS"}};
  for (const Caso &c : casos)
    EXPECT_EQ(FicheiroModelo::Caminho(QString::fromLatin1(c.escolhido)), QString::fromLatin1(c.caminho)) << c.escolhido;

  QTemporaryDir pasta;
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("antigos.CFS")));
  const QString alvo = FicheiroModelo::Caminho(pasta.filePath(QStringLiteral("antigos.CFS/Recibo.cfs")));
  QString erro;
  ASSERT_TRUE(FicheiroModelo::Grava(modeloCompleto(), alvo, erro)) << erro.toStdString();
  EXPECT_EQ(QDir(pasta.filePath(QStringLiteral("antigos.CFS"))).entryList(QDir::Files),
            QStringList{QStringLiteral("Recibo.cfs")});
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList()) << "nothing written beside the folder";
  // A file that cannot be written leaves nothing that looks finished.
  EXPECT_FALSE(FicheiroModelo::Grava(modeloCompleto(), pasta.filePath(QStringLiteral("nao/existe.cfs")), erro));
  EXPECT_FALSE(erro.isEmpty());
}

TEST(FicheiroModelo, AFileItCannotTakeIsRefusedNamingWhatIsWrong) {
  QTemporaryDir pasta;
  const QByteArray bom = FicheiroModelo::Documento(modeloCompleto());
  const QJsonObject raiz = QJsonDocument::fromJson(bom).object();
  auto com = [&](const char *chave, const QJsonValue &v) {
    QJsonObject o = raiz;
    o.insert(QString::fromLatin1(chave), v);
    return QJsonDocument(o).toJson();
  };
  auto modelo = [](auto muda) {
    ModeloImpressao m = modeloCompleto();
    muda(m);
    // Written past the writer's own check, as a damaged or foreign file would be.
    const QJsonObject def = QJsonDocument::fromJson(m.Definicao().toBlock()).object();
    return QJsonDocument(QJsonObject{{QStringLiteral("formato"), FicheiroModelo::Formato},
                                     {QStringLiteral("versao"), 1},
                                     {QStringLiteral("tipo"), m.TipoDoc},
                                     {QStringLiteral("definicao"), def}})
        .toJson();
  };
  struct Caso {
    const char *nome;
    QByteArray bytes;
    const char *mensagem;
  } const casos[] = {
      {"another kind", com("formato", QStringLiteral("Quorvent.Listagem")), "não é um modelo de impressão"},
      {"a later version", com("versao", 2), "versão 2"},
      {"a type its zones do not carry", com("tipo", 3), "tipo do ficheiro (3)"},
      {"truncated", bom.left(bom.size() / 2), "danificado ou incompleto"},
      {"not a document", QByteArray("\x00\x01\x02garbage", 10), "danificado ou incompleto"},
      {"negative size", modelo([](ModeloImpressao &m) { m.Elementos[1].Largura = -10; }), "tamanho negativo"},
      {"a zone the page has not", modelo([](ModeloImpressao &m) { m.Elementos[1].Posicao = 3; }),
       "zona que não existe"},
      {"a zone below the first", modelo([](ModeloImpressao &m) { m.Elementos[1].Posicao = -1; }),
       "zona que não existe"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    QString erro;
    EXPECT_FALSE(FicheiroModelo::LeDocumento(c.bytes, erro));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
  }
  // Margins, the page's width, the zones' heights and the copies are read as they stand.
  struct Lido {
    const char *nome;
    std::function<void(ModeloImpressao &)> muda;
  } const lidos[] = {
      {"negative margins",
       [](ModeloImpressao &m) {
         m.MargSup = -20;
         m.MargEsq = -30;
         m.MargInf = -40;
       }},
      {"no page width", [](ModeloImpressao &m) { m.LargPagina = 0; }},
      {"a negative zone height", [](ModeloImpressao &m) { m.AltZona[2] = -1; }},
      {"copies above six", [](ModeloImpressao &m) { m.Elementos[1].Totais = 7; }},
      {"copies below none", [](ModeloImpressao &m) { m.Elementos[2].Totais = -1; }},
      {"a model of another type", [](ModeloImpressao &m) { m.TipoDoc = 3; }},
  };
  for (const Lido &l : lidos) {
    SCOPED_TRACE(l.nome);
    ModeloImpressao m = modeloCompleto();
    l.muda(m);
    QString falha;
    const auto lido = FicheiroModelo::LeDocumento(modelo(l.muda), falha);
    ASSERT_TRUE(lido) << falha.toStdString();
    EXPECT_EQ(lido->MargSup, m.MargSup);
    EXPECT_EQ(lido->MargEsq, m.MargEsq);
    EXPECT_EQ(lido->MargInf, m.MargInf);
    EXPECT_EQ(lido->LargPagina, m.LargPagina);
    EXPECT_EQ(lido->AltZona[2], m.AltZona[2]);
    EXPECT_EQ(lido->TipoDoc, m.TipoDoc);
    ASSERT_EQ(lido->Elementos.size(), m.Elementos.size());
    for (int i = 0; i < m.Elementos.size(); ++i)
      EXPECT_EQ(lido->Elementos[i].Totais, m.Elementos[i].Totais) << i;
  }
  // An element entry without its style is read from its entry, with the font,
  // the colours and the picture a new element has; the entries after it keep
  // their own.
  DefinitionContainer d = modeloCompleto().Definicao();
  d.removeStyle(QStringLiteral("F2")); // a zone's, empty
  d.removeStyle(QStringLiteral("F4")); // the bold label
  d.removeStyle(QStringLiteral("F6")); // the picture
  QString erro;
  const auto semEstilo = ModeloImpressao::DaDefinicao(d, erro);
  ASSERT_TRUE(semEstilo) << erro.toStdString();
  ASSERT_EQ(semEstilo->Elementos.size(), 6);
  EXPECT_EQ(semEstilo->AltZona[1], 300);
  const cls2004EditElemento novo;
  const cls2004EditElemento &rotulo = semEstilo->Elementos[0];
  EXPECT_EQ(rotulo.texto, QStringLiteral("Recibo de Vencimento nº"));
  EXPECT_EQ(qRound(rotulo.Largura), 2000);
  EXPECT_FALSE(rotulo.Letra.bold()) << "written bold, its style gone";
  EXPECT_TRUE(rotulo.Letra == novo.Letra);
  EXPECT_EQ(rotulo.LetraCharset, novo.LetraCharset);
  EXPECT_EQ(rotulo.Cor, novo.Cor);
  EXPECT_EQ(rotulo.CorFundo, novo.CorFundo);
  const cls2004EditElemento &figura = semEstilo->Elementos[2];
  EXPECT_TRUE(figura.TemImagem());
  EXPECT_TRUE(figura.Figura.isEmpty());
  EXPECT_EQ(semEstilo->Elementos[1].Formato, QStringLiteral("#,##0.00"));
  // A gap among the element entries is refused, naming the one missing.
  DefinitionContainer falta = modeloCompleto().Definicao();
  falta.removeEntry(QStringLiteral("E6"));
  EXPECT_FALSE(ModeloImpressao::DaDefinicao(falta, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("E6"))) << erro.toStdString();
  QFile f(pasta.filePath(QStringLiteral("x.cfs")));
  EXPECT_FALSE(FicheiroModelo::Le(f.fileName(), erro)) << "a file that is not there";
}

// A QR code stored above its zone opens at the zone's top, everything else
// about it as stored; saved again it is written at that top.
TEST(FicheiroModelo, AQrCodeAboveItsZoneIsReadAtTheZonesTop) {
  ModeloImpressao m = modeloCompleto();
  m.Elementos[4].Topo = -120;
  QString erro;
  const auto lido = ModeloImpressao::DaDefinicao(m.Definicao(), erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  const cls2004EditElemento &qr = lido->Elementos.at(4);
  ASSERT_TRUE(qr.QRCode);
  EXPECT_EQ(qr.Topo, 0);
  EXPECT_EQ(qr.Esquerda, 7000);
  EXPECT_EQ(qr.Altura(), 2180);
  EXPECT_EQ(qr.Largura, 2000);
  const auto outraVez = ModeloImpressao::DaDefinicao(lido->Definicao(), erro);
  ASSERT_TRUE(outraVez) << erro.toStdString();
  EXPECT_EQ(outraVez->Elementos.at(4).Topo, 0);
}

// An element is read where it was placed, above or below its zone; a QR
// box that holds its square alone gets the standard ATCUD line over it, and
// an element that is no QR code keeps no ATCUD height of its own.
TEST(FicheiroModelo, ElementsAreReadWhereTheyWerePlaced) {
  ModeloImpressao m = modeloCompleto();
  m.Elementos[0].Topo = -15;
  m.Elementos[0].setATCUD_Alt(300);
  m.Elementos[1].Topo = 1500;
  cls2004EditElemento &qr = m.Elementos[4];
  qr.setATCUD_Alt(300);
  qr.Largura = qr.Altura();
  ASSERT_EQ(qr.Altura(), 2300);
  QString erro;
  const auto lido = FicheiroModelo::LeDocumento(FicheiroModelo::Documento(m), erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->Elementos.at(0).Topo, -15);
  EXPECT_EQ(lido->Elementos.at(0).ATCUD_Alt(), 180);
  EXPECT_EQ(lido->Elementos.at(1).Topo, 1500);
  const cls2004EditElemento &q = lido->Elementos.at(4);
  EXPECT_EQ(q.ATCUD_Alt(), 180);
  EXPECT_EQ(q.Altura(), 2480);
  EXPECT_EQ(q.Largura, 2300);
  EXPECT_EQ(q.LadoQR(), 2300) << "the square as stored";
}

// What an entry holds is read by what the element can be: a stored field
// number names the catalogue's column (none on a pay slip) and is written back
// as the element's own field; an entry marked both barcode and QR code is a
// barcode, placed where it stood.
TEST(FicheiroModelo, AnEntryIsReadAsTheElementItCanBe) {
  ModeloImpressao m = modeloCompleto();
  DefinitionContainer d = m.Definicao();
  Cls07EditObj o(&d);
  ASSERT_TRUE(o.SetColumn(5)); // the field ValorReceber
  o.setTexto(QStringLiteral("CampoID"), QStringLiteral("3"));
  ASSERT_TRUE(o.SetColumn(7)); // the barcode
  o.setQRCode(true);
  o.setTopo(-40);
  QString erro;
  const auto lido = ModeloImpressao::DaDefinicao(d, erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  const cls2004EditElemento &campo = lido->Elementos.at(1);
  EXPECT_TRUE(campo.CampoNome().isEmpty()) << campo.CampoNome().toStdString();
  const cls2004EditElemento &barras = lido->Elementos.at(3);
  EXPECT_EQ(barras.especie(), cls2004EditElemento::Especie::CodBarras);
  EXPECT_FALSE(barras.QRCode);
  EXPECT_EQ(barras.Topo, -40);
  const DefinitionContainer outra = lido->Definicao();
  EXPECT_EQ(outra.text(QStringLiteral("E5"), QStringLiteral("CampoID")), QStringLiteral("0"));
  EXPECT_TRUE(outra.text(QStringLiteral("E5"), QStringLiteral("CampoNome")).trimmed().isEmpty());
}

// The copies an element prints on, as the slip layouts apply them.
TEST(Vias, EachCopiesSettingPrintsOnItsCopies) {
  struct Caso {
    int vias;
    bool v1, v2, v3, v4, v5;
  } const casos[] = {{0, true, true, true, true, true},     {1, true, false, false, false, false},
                     {2, false, true, true, true, true},    {3, false, true, false, false, false},
                     {4, false, false, true, false, false}, {5, false, false, false, true, false},
                     {6, false, false, false, false, true}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.vias);
    EXPECT_EQ(arCfgRecibo::ViaMostra(c.vias, 1), c.v1);
    EXPECT_EQ(arCfgRecibo::ViaMostra(c.vias, 2), c.v2);
    EXPECT_EQ(arCfgRecibo::ViaMostra(c.vias, 3), c.v3);
    EXPECT_EQ(arCfgRecibo::ViaMostra(c.vias, 4), c.v4);
    EXPECT_EQ(arCfgRecibo::ViaMostra(c.vias, 5), c.v5);
  }
}

} // namespace
