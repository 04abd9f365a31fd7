// One element of a print model: its kind, the QR code's box, the values it
// keeps in range, and what the editor's page and panel make of it.
#include "listings/SimbolosListagem.h"
#include "listings/frm2004EditCmd.h"
#include "listings/frm2004ListaPreview.h"
#include "models/FicheiroModelo.h"
#include "models/Frm2004EditPagina.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Especie = cls2004EditElemento::Especie;

TEST(ElementoModelo, TheKindFollowsTheFieldNameAndThePictureFlag) {
  cls2004EditElemento e;
  EXPECT_EQ(e.Tipo(), 0);
  EXPECT_EQ(e.ATCUD_Alt(), 180) << "nothing stored reads as 180";
  EXPECT_EQ(e.BarType(), 0);
  EXPECT_EQ(e.campo, 0);
  EXPECT_TRUE(e.texto.isEmpty() && e.nome.isEmpty() && e.CampoNome().isEmpty());
  EXPECT_EQ(e.CorFundo, 0) << "a new element holds zeros";
  EXPECT_EQ(e.Cor, 0);
  EXPECT_EQ(e.Letra, QFont()) << "no font of its own";
  e.setCampoNome(QStringLiteral("   "));
  EXPECT_EQ(e.Tipo(), 0) << "blanks only";
  e.setCampoNome(QStringLiteral("NumPessoa"));
  EXPECT_EQ(e.Tipo(), 2);
  e.setTemImagem(true);
  EXPECT_EQ(e.Tipo(), 1) << "a picture whatever the field";
  e.setTemImagem(false);
  EXPECT_EQ(e.Tipo(), 2);

  // A picture that cannot be read: the path stays, the flag clears, the kind stays.
  e.setTemImagem(true);
  QTemporaryDir pasta;
  const QString falta = pasta.filePath(QStringLiteral("nao-existe.png"));
  EXPECT_FALSE(e.setImageFile(falta));
  EXPECT_EQ(e.ImageFile, falta);
  EXPECT_FALSE(e.TemImagem());
  EXPECT_EQ(e.Tipo(), 1);

  // Out of range: stored as 0.
  for (int v : {15, -1}) {
    e.setBarType(v);
    EXPECT_EQ(e.BarType(), 0) << v;
  }
  e.setPosBar(4);
  EXPECT_EQ(e.PosBar(), 0);
  e.setErrorCorrectionLevel(9);
  EXPECT_EQ(e.ErrorCorrectionLevel(), 0);
  e.setErrorCorrectionLevel(3);
  EXPECT_EQ(e.ErrorCorrectionLevel(), 3);
}

TEST(ElementoModelo, AQrCodesBoxIsItsAtcudLineOverItsSquare) {
  cls2004EditElemento base;
  base.Largura = 2355;
  base.setAltura(315);
  cls2004EditElemento qr = cls2004EditElemento::Novo(Especie::QRCode, base, 1, 0xFFFFFF);
  EXPECT_EQ(qr.Altura(), 2180);
  EXPECT_EQ(qr.Largura, 2000);
  EXPECT_EQ(qr.LadoQR(), 2000);
  EXPECT_EQ(qr.texto, QStringLiteral("ATCUDE"));
  EXPECT_EQ(qr.TextoSQL, QStringLiteral("$QRCODE"));
  EXPECT_TRUE(qr.Especial);
  EXPECT_EQ(qr.ErrorCorrectionLevel(), 1);
  qr.setAltura(700);
  EXPECT_EQ(qr.Altura(), 2180) << "below 750 nothing changes";
  EXPECT_EQ(qr.Largura, 2000);
  qr.setATCUDOff(true);
  EXPECT_EQ(qr.Altura(), 2000);
  EXPECT_EQ(qr.LadoQR(), 2000);
  qr.setATCUDOff(false);
  EXPECT_EQ(qr.Altura(), 2180);
  qr.setATCUD_Alt(300);
  EXPECT_EQ(qr.Altura(), 2300) << "the side stays, the line stacked over it";
  EXPECT_EQ(qr.Largura, 2000);

  // A barcode: twice the height, half the width rounded to even first.
  base.Largura = 2355.5f;
  const cls2004EditElemento cb = cls2004EditElemento::Novo(Especie::CodBarras, base, 2, 0xC0C0C0);
  EXPECT_EQ(cb.Altura(), 630);
  EXPECT_EQ(cb.Largura, 1178);
  EXPECT_EQ(cb.BarType(), 2);
  EXPECT_EQ(cb.alignHoriz, 2);
  EXPECT_EQ(cb.alignVert, 1);
  EXPECT_EQ(cb.CorFundo, 0xC0C0C0);
  EXPECT_TRUE(cb.MatchFrame && cb.CheckDigit && !cb.ShowDesc && !cb.TemBorders);
  EXPECT_FLOAT_EQ(cb.DimX, 0.254f);
  EXPECT_EQ(cb.texto, QStringLiteral("0101"));
}

class ElementoNoEditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    w = new Frm2004EditPagina;
    w->resize(1000, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  }
  void TearDown() override {
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    delete w;
  }
  void aplica() { w->findChild<QPushButton *>(QStringLiteral("btProp"))->click(); }
  void escreve(const char *chave, const QString &texto) {
    auto *l = qobject_cast<QLineEdit *>(w->Painel()->Editor(QLatin1String(chave)));
    ASSERT_TRUE(l) << chave;
    l->setFocus();
    l->selectAll();
    QTest::keyClicks(l, texto);
    QTest::keyClick(l, Qt::Key_Return);
  }
  static QString erro(int tipo, const QString &dados) {
    QString r;
    SimbolosListagem::Barras(tipo, dados, QRect(0, 0, 1000, 600), false, true, &r);
    return r;
  }
  // The colour the page shows at a point of the page (twips).
  QColor cor(const QPoint &twips) {
    const QImage img = w->Tela()->viewport()->grab().toImage();
    return img.pixelColor(w->Tela()->ParaVista(twips));
  }

  ScriptedDialogs dialogs;
  Frm2004EditPagina *w = nullptr;
};

// A barcode whose data its symbology cannot take says why: a new symbology
// gives way to the one it had; a new text stays.
TEST_F(ElementoNoEditorTest, ABarcodeItsDataCannotShowSaysWhy) {
  const int id = w->NovoElemento(Especie::CodBarras);
  cls2004EditElemento *e = w->Elemento(id);
  escreve("texto", QStringLiteral("AB-C"));
  aplica();
  EXPECT_EQ(dialogs.messages().size(), 0) << "Code 93 takes it";

  auto *tipo = qobject_cast<QComboBox *>(w->Painel()->Editor(QStringLiteral("BarType")));
  ASSERT_TRUE(tipo);
  const QString semEan = erro(10, QStringLiteral("AB-C"));
  ASSERT_FALSE(semEan.isEmpty());
  dialogs.acknowledgeExactly(semEan);
  tipo->setCurrentIndex(10);
  emit tipo->activated(10);
  aplica();
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(e->BarType(), 2) << "the symbology it had";
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("BarType")).toInt(), 2);
  EXPECT_EQ(e->texto, QStringLiteral("AB-C"));

  // Text and symbology changed together and taken together.
  escreve("texto", QStringLiteral("123"));
  tipo->setCurrentIndex(10);
  emit tipo->activated(10);
  aplica();
  EXPECT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(e->BarType(), 10);

  const QString letras = erro(10, QStringLiteral("AB-C"));
  dialogs.acknowledgeExactly(letras);
  escreve("texto", QStringLiteral("AB-C"));
  aplica();
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(e->texto, QStringLiteral("AB-C")) << "the text stays";
  EXPECT_EQ(e->BarType(), 10);
}

// A picture is fitted to its box only when asked; otherwise it lies at its own
// size from the box's corner. A QR code with its border has a line around its
// ATCUD line and its square.
TEST_F(ElementoNoEditorTest, ThePageShowsThePictureAtItsSizeAndTheQrBorder) {
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("verde.png"));
  QImage verde(20, 20, QImage::Format_RGB32);
  verde.fill(QColor(0, 200, 0));
  ASSERT_TRUE(verde.save(ficheiro));
  const int id = w->NovoElemento(Especie::Imagem);
  cls2004EditElemento *e = w->Elemento(id);
  ASSERT_TRUE(e->setImageFile(ficheiro));
  e->Transparente = true;
  const QRect caixa = w->Tela()->Geometria(id);
  ASSERT_GT(caixa.width(), 600);
  ASSERT_GT(caixa.height(), 600);
  w->Tela()->LimpaSeleccao();
  const QPoint dentro = caixa.topLeft() + QPoint(150, 150), fora = caixa.topLeft() + QPoint(450, 450);
  EXPECT_EQ(cor(dentro), QColor(0, 200, 0));
  EXPECT_NE(cor(fora), QColor(0, 200, 0)) << "300 twips of picture, no more";
  e->AjustaImagem = true;
  w->Tela()->viewport()->update();
  EXPECT_EQ(cor(fora), QColor(0, 200, 0)) << "fitted to the box";

  const int qr = w->NovoElemento(Especie::QRCode);
  cls2004EditElemento *q = w->Elemento(qr);
  const QRect g = w->Tela()->Geometria(qr);
  w->Tela()->LimpaSeleccao();
  // Along the edge between the ATCUD line and the square, a line.
  const auto escuros = [&] {
    const QImage img = w->Tela()->viewport()->grab().toImage();
    const QPoint de = w->Tela()->ParaVista(g.topLeft() + QPoint(0, q->ATCUD_Alt())),
                 ate = w->Tela()->ParaVista(g.topRight() + QPoint(0, q->ATCUD_Alt()));
    int mais = 0;
    for (int y = de.y() - 1; y <= de.y() + 1; ++y) {
      int n = 0;
      for (int x = de.x() + 2; x < ate.x() - 2; ++x)
        n += qGray(img.pixel(x, y)) < 100;
      mais = std::max(mais, n);
    }
    return mais;
  };
  const int semContorno = escuros();
  q->QrCodeContorno = true;
  w->Tela()->viewport()->update();
  EXPECT_GT(escuros(), semContorno);

  // "Só Linha" is recorded for the printing only: the label keeps its caption on the page.
  const int et = w->NovoElemento(Especie::Etiqueta);
  cls2004EditElemento *l = w->Elemento(et);
  l->texto = QStringLiteral("MMMMMMMM");
  l->Transparente = true;
  w->Tela()->LimpaSeleccao();
  const auto tinta = [&] {
    const QRect c = w->Tela()->Geometria(et);
    const QImage img = w->Tela()->viewport()->grab().toImage();
    const QRect v(w->Tela()->ParaVista(c.topLeft()), w->Tela()->ParaVista(c.bottomRight()));
    int n = 0;
    for (int y = v.top() + 2; y < v.bottom() - 1; ++y)
      for (int x = v.left() + 2; x < v.right() - 1; ++x)
        n += qGray(img.pixel(x, y)) < 100;
    return n;
  };
  const int comTexto = tinta();
  ASSERT_GT(comTexto, 0);
  l->Linha = true;
  w->Tela()->viewport()->update();
  EXPECT_EQ(tinta(), comTexto) << "the same caption, not a line";
}

// Opening, even when no file is chosen, leaves the header zone in hand and
// nothing selected.
TEST_F(ElementoNoEditorTest, AnOpeningWithoutAFileLeavesTheHeaderZoneAndNoSelection) {
  w->PedeFicheiroAbrir = [](QString &, QWidget *) { return false; };
  w->SeleccionaZona(2);
  const int id = w->NovoElemento(Especie::Etiqueta);
  ASSERT_EQ(w->ZonaActual(), 2);
  ASSERT_EQ(w->ElementoActual(), id);
  dialogs.answer(true, QStringLiteral("não foram guardadas"));
  w->Comando(QStringLiteral("mnuAbrir"))->trigger();
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(w->ZonaActual(), 0);
  EXPECT_TRUE(w->Tela()->Seleccionados().isEmpty());
  EXPECT_EQ(w->ElementoActual(), 0);
  EXPECT_EQ(w->Modelo().Elementos.size(), 1) << "the page as it was";
}

} // namespace

namespace {

// The element list over the property panel, in one column at the page's right;
// with both hidden the page takes their room. Closing asks
// under the information sign.
TEST_F(ElementoNoEditorTest, TheListStandsOverThePanelInAColumnAtThePagesRight) {
  QWidget *campos = w->findChild<QWidget *>(QStringLiteral("frCampos"));
  QWidget *prop = w->findChild<QWidget *>(QStringLiteral("frProp"));
  ASSERT_TRUE(campos && prop);
  QApplication::processEvents();
  const QRect rc(campos->mapTo(w, QPoint()), campos->size()), rp(prop->mapTo(w, QPoint()), prop->size());
  const QRect pagina(w->Tela()->mapTo(w, QPoint()), w->Tela()->size());
  EXPECT_GT(rc.left(), pagina.right()) << "the list at the page's right";
  EXPECT_GT(rp.left(), pagina.right()) << "the panel too";
  EXPECT_EQ(rc.left(), rp.left()) << "one column";
  EXPECT_LT(rc.bottom(), rp.top()) << "the list over the panel";
  // In the main window's area (1016 x 660 at 1024 x 768) the column gives
  // the panel the room it needs: it is read whole, without scrolling.
  w->resize(1016, 660);
  QApplication::processEvents();
  auto *rolo = prop->findChild<QScrollArea *>();
  ASSERT_TRUE(rolo && rolo->widget());
  EXPECT_GE(rolo->maximumViewportSize().height(), rolo->widget()->minimumSizeHint().height());
  EXPECT_GE(rolo->maximumViewportSize().width(), rolo->widget()->minimumSizeHint().width());
  const int larguraAntes = w->Tela()->width();
  w->Comando(QStringLiteral("mnuListaCampos"))->trigger();
  w->Comando(QStringLiteral("mnuPropriedades"))->trigger();
  QApplication::processEvents();
  EXPECT_GT(w->Tela()->width(), larguraAntes + 150);
  w->Comando(QStringLiteral("mnuPropriedades"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(prop->isVisible());
  EXPECT_FALSE(campos->isVisible());

  w->NovoElemento(Especie::Etiqueta);
  dialogs.answer(false, QStringLiteral("Ignora as alterações efectuadas."));
  EXPECT_FALSE(w->close());
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages().at(0).kind, 7);
}

} // namespace

namespace {

QStringList entradas(const QMenu *m) {
  QStringList r;
  for (const QAction *a : m->actions())
    r << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return r;
}

// The menus in their order with their separators and shortcuts; the bar ends
// with the about box's own entry.
TEST_F(ElementoNoEditorTest, TheMenusHoldTheirItemsInOrder) {
  auto *barra = w->findChild<QMenuBar *>();
  ASSERT_TRUE(barra);
  const QList<QAction *> topo = barra->actions();
  ASSERT_EQ(topo.size(), 5);
  QStringList nomes;
  for (const QAction *a : topo)
    nomes << a->text();
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("&Ficheiro"), QStringLiteral("&Editar"), QStringLiteral("&Ver"),
                                QStringLiteral("&Formatar"), QStringLiteral("&Acerca de ...")}));
  EXPECT_EQ(topo.last()->menu(), nullptr) << "an entry of the bar, not a menu";
  EXPECT_EQ(entradas(topo[0]->menu()), (QStringList{"&Novo", "&Abrir", "-", "&Guardar", "Guardar &Como", "-",
                                                    "Trocar Tipo Modelo", "-", "&Sair"}));
  EXPECT_EQ(entradas(topo[1]->menu()),
            (QStringList{"&Eliminar...", "&Novo Campo", "-", "Adicionar Código de &Barras", "Adicionar QR Code", "-",
                         "Enviar p/ &Traz", "Trazer p/ Frente", "-", "&Ir para..."}));
  EXPECT_EQ(entradas(topo[2]->menu()),
            (QStringList{"Lista de &Campos", "&Propriedades do Campo", "-", "Recibo &Curto", "Recibo Pá&gina", "-",
                         "Esconde Linhas SS/IRS", "Esconde Dias de Férias"}));
  EXPECT_EQ(entradas(topo[3]->menu()),
            (QStringList{"&Alinhamento", "-", "&Justificar", "-", "&Encostar Campos", "-", "&Letra"}));
  for (const auto &[chave, tecla] :
       {std::pair{"mnuNovo", "Ctrl+O"}, std::pair{"mnuAbrir", "Ctrl+A"}, std::pair{"mnuGuardar", "Ctrl+G"},
        std::pair{"mnuEliminar", "Ctrl+Y"}, std::pair{"mnuNovoCampo", "Ctrl+Ins"}, std::pair{"mnuIrPara", "Ctrl+B"}})
    EXPECT_EQ(w->Comando(QLatin1String(chave))->shortcut(), QKeySequence(QLatin1String(tecla))) << chave;

  bool mostrada = false;
  QTimer::singleShot(0, [&mostrada] {
    QWidget *d = QApplication::activeModalWidget();
    mostrada = d && d->inherits("frm2004EditAbout");
    if (d)
      d->close();
  });
  topo.last()->trigger();
  EXPECT_TRUE(mostrada);

  // F4 hides the panel and shows it again with the focus on its tabs.
  QApplication::setActiveWindow(w);
  w->ListaObjectos()->setFocus();
  QTest::keyClick(w->ListaObjectos(), Qt::Key_F4);
  EXPECT_FALSE(w->Comando(QStringLiteral("mnuPropriedades"))->isChecked());
  QTest::keyClick(w->ListaObjectos(), Qt::Key_F4);
  EXPECT_TRUE(w->Comando(QStringLiteral("mnuPropriedades"))->isChecked());
  QWidget *pastas = w->findChild<QWidget *>(QStringLiteral("SSTab1"));
  ASSERT_TRUE(pastas);
  QWidget *foco = QApplication::focusWidget();
  EXPECT_TRUE(foco == pastas || pastas->isAncestorOf(foco)) << (foco ? foco->metaObject()->className() : "none");
}

} // namespace

namespace {

// A rotation or an ATCUD height typed with a fraction is kept whole, halves to even.
TEST_F(ElementoNoEditorTest, ARotationAndAnAtcudHeightAreKeptWholeHalvesToEven) {
  const int etiqueta = w->NovoElemento(Especie::Etiqueta);
  const auto caixa = [this](const char *chave) {
    return qobject_cast<QDoubleSpinBox *>(w->Painel()->Editor(QLatin1String(chave)));
  };
  for (const auto &[digitado, guardado] : {std::pair{44.5, 44}, std::pair{45.5, 46}, std::pair{12.49, 12}}) {
    ASSERT_TRUE(caixa("Rotacao"));
    caixa("Rotacao")->setValue(digitado);
    aplica();
    EXPECT_EQ(w->Elemento(etiqueta)->Rotacao, guardado) << digitado;
  }
  const int qr = w->NovoElemento(Especie::QRCode);
  for (const auto &[digitado, guardado] : {std::pair{200.5, 200}, std::pair{201.5, 202}}) {
    ASSERT_TRUE(caixa("ATCUD_Alt"));
    caixa("ATCUD_Alt")->setValue(digitado);
    aplica();
    EXPECT_EQ(w->Elemento(qr)->ATCUD_Alt(), guardado) << digitado;
  }
}

} // namespace

namespace {

// Once a drag is over, the panel's boxes and the group commands move the
// elements where they are, never as if let go again.
TEST_F(ElementoNoEditorTest, AfterADragThePanelAndTheGroupMoveElementsInPlace) {
  const int a = w->NovoElemento(Especie::Etiqueta);
  TelaDesenho *t = w->Tela();
  const QPoint de = t->Geometria(a).topLeft() + QPoint(100, 50), para(3000, w->TopoZona(1) + 400);
  QTest::mousePress(t->viewport(), Qt::LeftButton, {}, t->ParaVista(de));
  QTest::mouseMove(t->viewport(), t->ParaVista(para));
  QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, t->ParaVista(para));
  ASSERT_EQ(w->Elemento(a)->Posicao, 1);
  // A new element, moved by the panel while the first lies where the drag ended.
  const int b = w->NovoElemento(Especie::Etiqueta);
  auto *esquerda = qobject_cast<QDoubleSpinBox *>(w->Painel()->Editor(QStringLiteral("Esquerda")));
  ASSERT_TRUE(esquerda);
  esquerda->setValue(6000);
  aplica();
  EXPECT_EQ(w->Elemento(b)->Posicao, 1);
  EXPECT_EQ(w->Elemento(b)->Esquerda, 6000);
  EXPECT_NEAR(w->Elemento(a)->Esquerda, 2900, 15) << "the one dragged stays";
}

} // namespace

namespace {

// A barcode selected alone shows its background in red; it loses it with the selection.
TEST_F(ElementoNoEditorTest, ABarcodeSelectedAloneIsRed) {
  const int id = w->NovoElemento(Especie::CodBarras);
  TelaDesenho *t = w->Tela();
  const auto vermelhos = [&] {
    const QImage img = t->viewport()->grab().toImage();
    const QRect g = t->Geometria(id);
    const QPoint de = t->ParaVista(g.topLeft()) + QPoint(3, 3), ate = t->ParaVista(g.bottomRight()) - QPoint(3, 3);
    int n = 0;
    for (int y = de.y(); y <= ate.y(); ++y)
      for (int x = de.x(); x <= ate.x(); ++x)
        n += img.pixelColor(x, y) == QColor(255, 0, 0);
    return n;
  };
  t->Selecciona({id});
  EXPECT_GT(vermelhos(), 0);
  t->LimpaSeleccao();
  EXPECT_EQ(vermelhos(), 0);
}

} // namespace

namespace {

// The conditions offered follow the type of the model read: sixteen for a short
// slip, thirteen for a page slip; a condition the list lacks stays the element's.
TEST_F(ElementoNoEditorTest, TheConditionListFollowsTheTypeReadAndKeepsWhatItLacks) {
  const auto condicoes = [this] { return qobject_cast<QComboBox *>(w->Painel()->Editor(QStringLiteral("Visivel"))); };
  w->NovoElemento(Especie::Etiqueta);
  ASSERT_TRUE(condicoes());
  EXPECT_EQ(condicoes()->count(), 16);
  EXPECT_EQ(condicoes()->itemText(15), QStringLiteral("Linha Desc. N.Of. + V.Unit."));

  QTemporaryDir pasta;
  ModeloImpressao m;
  m.TipoDoc = ModeloImpressao::TipoPagina;
  cls2004EditElemento base;
  base.Largura = 1000;
  base.setAltura(240);
  cls2004EditElemento e = cls2004EditElemento::Novo(Especie::Etiqueta, base, 1, 0xFFFFFF);
  e.Visivel = 13;
  m.Elementos << e;
  const QString ficheiro = pasta.filePath(QStringLiteral("pagina.cfs"));
  QString erro;
  ASSERT_TRUE(FicheiroModelo::Grava(m, ficheiro, erro)) << erro.toStdString();
  w->PedeFicheiroAbrir = [ficheiro](QString &f, QWidget *) {
    f = ficheiro;
    return true;
  };
  dialogs.answer(true, QStringLiteral("não foram guardadas"));
  w->Comando(QStringLiteral("mnuAbrir"))->trigger();
  ASSERT_EQ(dialogs.pending(), 0);
  w->Tela()->Selecciona({1});
  ASSERT_EQ(w->ElementoActual(), 1);
  EXPECT_EQ(condicoes()->count(), 13);
  EXPECT_EQ(condicoes()->currentIndex(), -1) << "no entry for 13";
  aplica();
  EXPECT_EQ(w->Elemento(1)->Visivel, 13);

  // A short slip's definition read next gives the sixteen again, where 13 has its entry.
  m.TipoDoc = ModeloImpressao::TipoCurto;
  ASSERT_TRUE(FicheiroModelo::Grava(m, ficheiro, erro)) << erro.toStdString();
  dialogs.answer(true, QStringLiteral("não foram guardadas"));
  w->Comando(QStringLiteral("mnuAbrir"))->trigger();
  dialogs.clear();
  ASSERT_EQ(w->TipoDoc(), ModeloImpressao::TipoCurto);
  w->Tela()->Selecciona({1});
  ASSERT_TRUE(condicoes());
  EXPECT_EQ(condicoes()->count(), 16);
  EXPECT_EQ(condicoes()->currentIndex(), 13);
}

} // namespace

namespace {

// The command tester opened from the panel knows the company at work: "$E"
// tries to the company's name.
TEST_F(ElementoNoEditorTest, TheCommandTesterTriesTheCompanysCodes) {
  frm2004ListaPreview::Instala([] {
    frm2004ListaPreview::Contextos c;
    c.relatorio.empresa = QStringLiteral("Oficinas Reunidas do Norte, Lda");
    return c;
  });
  w->NovoElemento(Especie::Etiqueta);
  QWidget *sql = w->Painel()->Editor(QStringLiteral("TextoSQL"));
  ASSERT_TRUE(sql);
  QString resultado;
  QTimer::singleShot(0, [&resultado] {
    auto *d = qobject_cast<frm2004EditCmd *>(QApplication::activeModalWidget());
    if (!d)
      return;
    d->txtCmd->setPlainText(QStringLiteral("$E"));
    d->brLetra[2]->click();
    resultado = d->txtResultado->text();
    d->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
  });
  QTest::mouseDClick(sql, Qt::LeftButton);
  frm2004ListaPreview::Instala(nullptr);
  EXPECT_EQ(resultado, QStringLiteral("Oficinas Reunidas do Norte, Lda"));
}

} // namespace

namespace {

// The list's Ctrl+arrows move the element in hand without a bound, in its zone.
TEST_F(ElementoNoEditorTest, TheListsKeysMoveAnElementPastItsZonesEdge) {
  const int id = w->NovoElemento(Especie::Etiqueta);
  const cls2004EditElemento antes = *w->Elemento(id);
  for (int i = 0; i < 100; ++i)
    QTest::keyClick(w->ListaObjectos(), Qt::Key_Left, Qt::ControlModifier);
  for (int i = 0; i < 5; ++i)
    QTest::keyClick(w->ListaObjectos(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(qRound(w->Elemento(id)->Esquerda), qRound(antes.Esquerda) - 3000);
  EXPECT_EQ(qRound(w->Elemento(id)->Topo), qRound(antes.Topo) - 150);
  EXPECT_EQ(w->Elemento(id)->Posicao, antes.Posicao);
}

} // namespace
