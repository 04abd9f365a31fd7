// The designer's canvas as the user works it: the selection arranged from the
// toolbar, the keys and the font dialog; Ctrl+clicks and the object list's
// keys; the toolbar's pictures and the ruler kept at the top; the mark of a
// design just loaded; the visible bands stacked under their title bars; and
// the panel's lists keeping their entry for an index they do not have.
#include "DesenhadorJanela.h"

#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsView>

using namespace desenhador;

namespace {

TEST_P(Desenhador, TheSelectionIsArrangedFromTheToolbarTheKeysAndTheFontDialog) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  // What the band panel offers for each kind of band.
  auto *pastas = w<QTabWidget>(d.get(), "TabSeccao");
  for (const auto &[banda, colunas, grupo, salto] :
       {std::tuple{1, false, false, false}, std::tuple{0, false, false, true}, std::tuple{2, true, true, true},
        std::tuple{5, true, false, true}}) {
    d->MostraSeccao(banda);
    EXPECT_EQ(pastas->isTabVisible(1), colunas) << banda;
    EXPECT_EQ(w(d.get(), "SecListaCampos")->isEnabled(), grupo) << banda;
    EXPECT_EQ(w(d.get(), "SaltoPagina")->isEnabled(), salto) << banda;
    EXPECT_EQ(w(d.get(), "NumColunas")->isEnabled(), banda == 5) << banda;
  }
  // A click on a band of the canvas makes it current: new objects go there.
  QApplication::processEvents();
  QGraphicsView *v = d->Canvas();
  const QRectF rodape = d->RectBanda(DesenhoListagem::PF);
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->mapFromScene(rodape.bottomRight() - QPointF(5, 5)));
  QApplication::processEvents();
  EXPECT_EQ(d->Modelo().seccaoActual, int(DesenhoListagem::PF));
  EXPECT_EQ(w<QComboBox>(d.get(), "ListSeccao")->currentIndex(), int(DesenhoListagem::PF));
  seccao(d.get(), DesenhoListagem::Detail, 1500);
  const int a = campo(d.get(), "A", 100, 1000), b = campo(d.get(), "B", 2000, 1000), c = campo(d.get(), "C", 4000, 600);
  QApplication::processEvents();
  // Ctrl+click on A, B and C: C is the reference.
  for (int n : {a, b, c})
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, v->mapFromScene(d->RectObjecto(n).center()));
  EXPECT_EQ(d->Seleccionados(), (QList<int>{a, b, c}));
  EXPECT_EQ(d->ElementoActual(), c);
  // A double click brings an object to the front: it is written last.
  QApplication::processEvents();
  const QPoint sobreA = v->mapFromScene(d->RectObjecto(a).center());
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, sobreA);
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, sobreA);
  QApplication::processEvents();
  EXPECT_EQ(d->Modelo().ordem.last(), a);
  EXPECT_EQ(d->Seleccionados(), QList<int>{a});
  QTest::mouseClick(w<QPushButton>(d.get(), "btOrder_0"), Qt::LeftButton);
  EXPECT_EQ(d->Modelo().ordem.first(), a);
  for (int n : {a, b, c})
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, v->mapFromScene(d->RectObjecto(n).center()));
  EXPECT_EQ(d->Seleccionados(), (QList<int>{a, b, c}));
  // A name typed on the panel and not yet applied outlives the arranging commands.
  w<QLineEdit>(d.get(), "EcrTxt_0")->setText(s("por aplicar"));
  d->Comando(s("ALLEFT"))->trigger();
  EXPECT_EQ(d->Modelo().elemento(a).o.esquerda, 4000);
  EXPECT_EQ(w<QLineEdit>(d.get(), "EcrTxt_0")->text(), s("por aplicar"));
  EXPECT_EQ(d->Modelo().elemento(b).o.esquerda, 4000);
  d->Comando(s("SAMEW"))->trigger();
  EXPECT_EQ(d->Modelo().elemento(a).o.largura, 600);
  d->Comando(s("YESC"))->trigger();
  EXPECT_TRUE(d->Modelo().elemento(a).o.bordas && d->Modelo().elemento(c).o.bordas);
  // Ctrl+Right with the object list in focus moves the whole selection.
  w<QListWidget>(d.get(), "ListObj")->setFocus();
  QTest::keyClick(d.get(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(d->Modelo().elemento(a).o.esquerda, 4030);
  EXPECT_EQ(d->Modelo().elemento(c).o.esquerda, 4030);
  EXPECT_EQ(w<QSpinBox>(d.get(), "valor_0")->value(), 4030);
  // One font: at once for A and B, for C when the panel is applied. The
  // dialog opens on the panel's sample, a font chosen there and not yet
  // applied included.
  d->EscolheLetra = [](QFont &f, QWidget *) {
    f = QFont(s("Georgia"), 14);
    f.setBold(true);
    f.setUnderline(true);
    return true;
  };
  w<QPushButton>(d.get(), "btLetra")->click();
  QFont inicial;
  d->EscolheLetra = [&inicial](QFont &f, QWidget *) {
    inicial = f;
    f = QFont(s("Courier New"), 12);
    f.setItalic(true);
    return true;
  };
  d->Comando(s("FONTE"))->trigger();
  EXPECT_EQ(inicial.family(), s("Georgia"));
  EXPECT_EQ(qRound(inicial.pointSizeF()), 14);
  EXPECT_TRUE(inicial.bold() && inicial.underline() && !inicial.italic());
  EXPECT_EQ(d->Modelo().elemento(a).o.letra, s("Courier New"));
  EXPECT_EQ(d->Modelo().elemento(b).o.tamanhoDezMilesimos, 120000);
  EXPECT_NE(d->Modelo().elemento(c).o.letra, s("Courier New"));
  propriedades(d.get(), [] {});
  EXPECT_EQ(d->Modelo().elemento(c).o.letra, s("Courier New"));
  EXPECT_TRUE(d->Modelo().elemento(c).o.italico);
  // Duplicated: plain copies, each its own height below its source, with the
  // source's font and the totals of a new object.
  d->Modelo().elemento(a).o.totais = 3;
  const int antes = d->Modelo().ultimo();
  d->Comando(s("DUPL"))->trigger();
  ASSERT_EQ(d->Modelo().ultimo(), antes + 3);
  const ObjectoListagem &copia = d->Modelo().elemento(antes + 1).o, &fonte = d->Modelo().elemento(a).o;
  EXPECT_EQ(copia.topo, fonte.topo + fonte.altura);
  EXPECT_EQ(copia.campo, s("A"));
  EXPECT_EQ(std::tuple(copia.letra, copia.tamanhoDezMilesimos, copia.negrito, copia.italico, copia.sublinhado,
                       copia.riscado, copia.charset),
            std::tuple(fonte.letra, fonte.tamanhoDezMilesimos, fonte.negrito, fonte.italico, fonte.sublinhado,
                       fonte.riscado, fonte.charset));
  EXPECT_EQ(copia.totais, 0);
  EXPECT_EQ(copia.largura, fonte.largura);
  EXPECT_NE(d->Modelo().base.o.letra, fonte.letra) << "the source's font is not the template's";
  EXPECT_EQ(d->ElementoActual(), antes + 3);
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The three fields of the detail, the canvas they are drawn on, and the
// hand that clicks them and reads their marks.
struct TresCampos {
  frm2004ListaEditNew *d;
  QGraphicsView *v;
  int a, b, c;

  void clica(int n, Qt::KeyboardModifiers m) const {
    QApplication::processEvents();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, m, v->mapFromScene(d->RectObjecto(n).center()));
    QApplication::processEvents();
  }
  // Each object's mark on the canvas: 0 none, 1 a red outline, 2 the selection's own mark.
  QList<int> marcas() const {
    QApplication::processEvents();
    QMap<int, int> m;
    for (QGraphicsItem *i : v->scene()->items())
      if (i->data(0).isValid() && i->data(1).isValid())
        m.insert(i->data(0).toInt(), i->data(1).toInt());
    return QList<int>{m.value(a), m.value(b), m.value(c)};
  }
  // 0 when every arranging command is off, 1 when every one is on.
  int arranjo() const {
    QStringList desligados;
    for (const char *k : {"ALLEFT", "ALRIGHT", "ALTOP", "ALBOTTOM", "SAMEALL", "SAMEW", "SAMEH", "REMOVEVER",
                          "REMOVEHOR", "MALLEFT", "MALRIGHT", "MALTOP", "MALBOTTOM", "MREMOVEHOR", "MREMOVEVER"})
      if (!d->Comando(QLatin1String(k))->isEnabled())
        desligados << QLatin1String(k);
    return desligados.size() == 15 ? 0 : desligados.isEmpty() ? 1 : -1;
  }
};

// B singly selected; the first Ctrl+click starts a new selection of A alone.
void alargaSeleccaoComCtrl(const TresCampos &t) {
  const auto [d, v, a, b, c] = t;
  t.clica(b, {});
  EXPECT_EQ(d->Seleccionados(), QList<int>{b});
  EXPECT_EQ(d->NumSeleccionados(), 0);
  EXPECT_EQ(t.arranjo(), 0);
  t.clica(a, Qt::ControlModifier);
  EXPECT_EQ(d->Seleccionados(), QList<int>{a});
  EXPECT_EQ(d->ElementoMarcado(), a);
  EXPECT_EQ(t.arranjo(), 1);
  t.clica(c, Qt::ControlModifier);
  EXPECT_EQ(d->Seleccionados(), (QList<int>{a, c}));
  EXPECT_EQ(d->ElementoActual(), c);
  EXPECT_EQ(t.marcas(), (QList<int>{2, 0, 1}));
  // A Ctrl+click on an object already chosen makes it the last again, losing none.
  t.clica(b, Qt::ControlModifier);
  t.clica(a, Qt::ControlModifier);
  EXPECT_EQ(d->Seleccionados(), (QList<int>{c, b, a}));
  EXPECT_EQ(d->NumSeleccionados(), 3);
  EXPECT_EQ(d->ElementoActual(), a);
  EXPECT_EQ(d->ElementoMarcado(), a);
  EXPECT_EQ(t.marcas(), (QList<int>{2, 1, 1}));
}

// Ctrl+Up, Ctrl+Down on the list move the whole selection and leave the
// list's highlight, and the design's changed flag, as they were.
void moveSeleccaoComCtrl(const TresCampos &t, QListWidget *lista, int linha) {
  const auto [d, v, a, b, c] = t;
  QTest::keyClick(lista, Qt::Key_Up, Qt::ControlModifier);
  for (int n : {a, b, c})
    EXPECT_EQ(d->Modelo().elemento(n).o.topo, -30) << n;
  EXPECT_EQ(w<QSpinBox>(d, "valor_1")->value(), -30);
  QTest::keyClick(lista, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(lista, Qt::Key_Down, Qt::ControlModifier);
  for (int n : {a, b, c})
    EXPECT_EQ(d->Modelo().elemento(n).o.topo, 30) << n;
  QTest::keyClick(lista, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(lista, Qt::Key_Left, Qt::ControlModifier);
  QTest::keyClick(lista, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(d->Modelo().elemento(a).o.esquerda, 70);
  EXPECT_EQ(d->Modelo().elemento(c).o.esquerda, 3970);
  EXPECT_EQ(w<QSpinBox>(d, "valor_0")->value(), 70);
  EXPECT_EQ(lista->currentRow(), linha);
  EXPECT_FALSE(d->Alterado());
}

// Shift resizes them; a plain Left on the list takes nothing and moves nothing.
void redimensionaComShift(const TresCampos &t, QListWidget *lista, int linha) {
  const auto [d, v, a, b, c] = t;
  QTest::keyClick(lista, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(lista, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(d->Modelo().elemento(b).o.largura, 1030);
  EXPECT_EQ(d->Modelo().elemento(c).o.largura, 630);
  EXPECT_EQ(d->Modelo().elemento(b).o.altura, d->Modelo().elemento(a).o.altura);
  QTest::keyClick(lista, Qt::Key_Left);
  EXPECT_EQ(d->Modelo().elemento(a).o.esquerda, 70);
  EXPECT_EQ(lista->currentRow(), linha);
  // Shift+Left acts only on a current object wider than 30, and then leaves
  // alone another of the selection that is 30 or narrower.
  ObjectoListagem &oa = d->Modelo().elemento(a).o, &ob = d->Modelo().elemento(b).o;
  const int largA = oa.largura, largB = ob.largura;
  oa.largura = 30;
  QTest::keyClick(lista, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(oa.largura, 30);
  EXPECT_EQ(ob.largura, largB);
  oa.largura = 60;
  ob.largura = 30;
  QTest::keyClick(lista, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(oa.largura, 30);
  EXPECT_EQ(ob.largura, 30);
  EXPECT_EQ(d->Modelo().elemento(c).o.largura, 600);
  oa.largura = largA;
  ob.largura = largB;
}

// A plain click ends the extended selection: only B is marked; F4, wherever
// the focus is, makes the single selection an extended one of that object.
void terminaEAlargaPorF4(const TresCampos &t) {
  const auto [d, v, a, b, c] = t;
  t.clica(b, {});
  EXPECT_EQ(d->Seleccionados(), QList<int>{b});
  EXPECT_EQ(d->NumSeleccionados(), 0);
  EXPECT_EQ(t.arranjo(), 0);
  EXPECT_EQ(t.marcas(), (QList<int>{0, 2, 0}));
  w(d, "NomeMapa")->setFocus();
  QTest::keyClick(w(d, "NomeMapa"), Qt::Key_F4);
  EXPECT_EQ(d->Seleccionados(), QList<int>{b});
  EXPECT_EQ(d->NumSeleccionados(), 1);
  EXPECT_EQ(t.arranjo(), 1);
  EXPECT_TRUE(d->Comando(s("VERPROP"))->isChecked());
}

// A QR code is chosen by a click on its picture, Ctrl or not: it is then the
// single selection. As the current object it keeps its width on Shift+Right
// and follows its height on Shift+Down.
void dimensionaCodigoQR(const TresCampos &t, QListWidget *lista) {
  const auto [d, v, a, b, c] = t;
  d->Comando(s("QRCODE"))->trigger();
  QApplication::processEvents();
  const int q = d->ElementoActual();
  ASSERT_GT(q, c);
  ObjectoListagem &qr = d->Modelo().elemento(q).o;
  qr.largura = qr.altura = 600;
  qr.esquerda = 6000;
  qr.topo = 0;
  d->TrazParaFrente(q); // drawn where it now is
  t.clica(a, Qt::ControlModifier);
  t.clica(q, Qt::ControlModifier);
  EXPECT_EQ(d->Seleccionados(), QList<int>{q});
  EXPECT_EQ(d->NumSeleccionados(), 0);
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(qr.largura, 600);
  QTest::keyClick(lista, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(qr.altura, 630);
  EXPECT_EQ(qr.largura, 630);
  EXPECT_EQ(w<QSpinBox>(d, "valor_2")->value(), 630);
  // F4 starts an extended selection from it; Ctrl+click on A adds A. A QR code that is not
  // the current object is resized like any other: its width no longer follows.
  QTest::keyClick(lista, Qt::Key_F4);
  t.clica(a, Qt::ControlModifier);
  ASSERT_EQ(d->Seleccionados(), (QList<int>{q, a}));
  EXPECT_EQ(d->ElementoMarcado(), q);
  const int largoA = d->Modelo().elemento(a).o.largura;
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(lista, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(qr.altura, 660);
  EXPECT_EQ(qr.largura, 660);
  EXPECT_EQ(d->Modelo().elemento(a).o.largura, largoA + 30);
  QTest::keyClick(lista, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(qr.altura, 690);
  EXPECT_EQ(qr.largura, 660) << "the QR rule is the current object's alone";
}

// The hand of the designer as the user works it: clicks and Ctrl+clicks on
// the canvas build the selection and its marks, and the keys typed on the
// object list itself move and resize the selection.
TEST_P(Desenhador, CtrlClicksStartAndExtendTheSelectionAndTheListsKeysMoveIt) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  seccao(d.get(), DesenhoListagem::Detail, 1500);
  const int a = campo(d.get(), "A", 100, 1000), b = campo(d.get(), "B", 2000, 1000), c = campo(d.get(), "C", 4000, 600);
  QApplication::processEvents();
  QGraphicsView *v = d->Canvas();
  const TresCampos t{d.get(), v, a, b, c};
  alargaSeleccaoComCtrl(t);

  // The keys on the list itself.
  auto *lista = w<QListWidget>(d.get(), "ListObj");
  lista->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(lista->hasFocus());
  d->Modelo().alterado = false;
  const int linha = lista->currentRow();
  moveSeleccaoComCtrl(t, lista, linha);
  redimensionaComShift(t, lista, linha);

  terminaEAlargaPorF4(t);
  ASSERT_NO_FATAL_FAILURE(dimensionaCodigoQR(t, lista));
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(Desenhador, TheToolbarShowsPicturesAndTheRulerKeepsToTheTopAsThePageScrolls) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  // Every key of the toolbar shows its picture, its caption as the tool tip.
  auto *barra = w<QToolBar>(d.get(), "Toolbar1");
  EXPECT_EQ(barra->toolButtonStyle(), Qt::ToolButtonIconOnly);
  for (QAction *a : barra->actions()) {
    if (a->isSeparator())
      continue;
    QIcon icone = a->icon();
    if (auto *b = qobject_cast<QToolButton *>(barra->widgetForAction(a)); b && icone.isNull())
      icone = b->icon();
    EXPECT_FALSE(icone.isNull()) << a->objectName().toStdString() << " " << a->text().toStdString();
  }
  // A page taller than the view: scrolled down, the ruler stays at the view's top.
  seccao(d.get(), DesenhoListagem::Detail, 30000);
  QApplication::processEvents();
  QGraphicsView *v = d->Canvas();
  QScrollBar *vertical = v->verticalScrollBar();
  ASSERT_GT(vertical->maximum(), 0);
  ASSERT_TRUE(d->Regua());
  EXPECT_EQ(d->Regua()->pos().y(), 0.0);
  // Each long mark, every 500 twips, carries its small solid triangle.
  int pontas = 0, marcas = 0;
  for (QGraphicsItem *i : d->Regua()->childItems()) {
    pontas += i->type() == QGraphicsPolygonItem::Type;
    if (auto *l = qgraphicsitem_cast<QGraphicsLineItem *>(i);
        l && qRound(l->line().x1() * frm2004ListaEditNew::TwipsPorPixel) % 500 == 0)
      ++marcas;
  }
  EXPECT_GT(pontas, 0);
  EXPECT_EQ(pontas, marcas);
  vertical->setValue(vertical->maximum() / 2);
  QApplication::processEvents();
  EXPECT_GT(d->Regua()->pos().y(), 0.0);
  EXPECT_EQ(v->mapFromScene(d->Regua()->scenePos()).y(), 0) << "at the top of the view";
  // Rebuilt after a change, it is put back where the view is.
  seccao(d.get(), DesenhoListagem::Detail, 29000);
  QApplication::processEvents();
  EXPECT_EQ(v->mapFromScene(d->Regua()->scenePos()).y(), 0);
  vertical->setValue(0);
  QApplication::processEvents();
  EXPECT_EQ(d->Regua()->pos().y(), 0.0);
}

TEST_P(Desenhador, ALoadedDesignMarksTheObjectReadLastWithNoneCurrent) {
  ScriptedDialogs dialogos;
  {
    auto d = abre(false);
    QTest::mouseClick(w<QPushButton>(d.get(), "cmdSQL"), Qt::LeftButton);
    seccao(d.get(), DesenhoListagem::Detail, 1500);
    campo(d.get(), "Nome", 0);
    const int b = campo(d.get(), "Valor", 2000);
    d->SeleccionaObjecto(b, true);
    d->SaveDesenho();
    d->Modelo().alterado = false;
    d->close();
  }
  auto d = abre(true);
  const int ultimo = d->Modelo().ultimo();
  ASSERT_GE(ultimo, 2);
  EXPECT_EQ(std::tuple(d->ElementoMarcado(), d->ElementoActual(), d->NumSeleccionados()), std::tuple(ultimo, 0, 0));
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(Desenhador, TheVisibleBandsStackUnderTheirTitleBarsWithoutGaps) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  constexpr double T = frm2004ListaEditNew::TwipsPorPixel, regua = 450, barra = 255;
  // Page header, detail and page footer, each under its title bar: 255 + 1000 + 255 + 500 + 255 + 1000.
  EXPECT_DOUBLE_EQ(d->RectBanda(DesenhoListagem::PH).top(), (regua + barra) / T);
  EXPECT_DOUBLE_EQ(d->RectBanda(DesenhoListagem::PF).bottom(), (regua + 3265) / T);
  EXPECT_TRUE(d->RectBanda(DesenhoListagem::GH1).isNull()) << "a hidden band takes no room";
  // The detail of three columns 100 apart on a page of 11000 shows one column; the others stay the page's width.
  auto *lista = w<QComboBox>(d.get(), "ListSeccao");
  lista->setCurrentIndex(DesenhoListagem::Detail);
  emit lista->activated(DesenhoListagem::Detail);
  w<QDoubleSpinBox>(d.get(), "NumColunas")->setValue(3);
  w<QDoubleSpinBox>(d.get(), "EspColunas")->setValue(100);
  QTest::keyClick(lista, Qt::Key_F11);
  EXPECT_DOUBLE_EQ(d->RectBanda(DesenhoListagem::Detail).width(), 3600 / T);
  EXPECT_DOUBLE_EQ(d->RectBanda(DesenhoListagem::PH).width(), 11000 / T);
  // The title bars reach 100 twips past the visible area, however wide the window is made.
  const auto barras = [&] {
    QList<double> larguras;
    for (QGraphicsItem *i : d->Canvas()->scene()->items())
      if (auto *r = dynamic_cast<QGraphicsRectItem *>(i);
          r && r->data(1).isValid() && !r->data(0).isValid() && qFuzzyCompare(r->rect().height(), barra / T))
        larguras << r->rect().width();
    return larguras;
  };
  for (const int largura : {1600, d->minimumSizeHint().width()}) {
    d->resize(largura, d->height());
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
    const QList<double> l = barras();
    EXPECT_EQ(l.size(), 3) << largura;
    for (double x : l)
      EXPECT_DOUBLE_EQ(x, d->Canvas()->viewport()->width() + 100 / T) << largura;
  }
  // A detail of no columns: the division is not made and the band is the page and a spacing wide.
  d->Modelo().seccoes[DesenhoListagem::Detail].numColunas = 0;
  EXPECT_DOUBLE_EQ(d->RectBanda(DesenhoListagem::Detail).width(), 11100 / T);
  d->Modelo().seccoes[DesenhoListagem::Detail].numColunas = 3;
  // Hiding the page header hides its footer too, and the detail moves up to the top.
  seccao(d.get(), DesenhoListagem::PH, 1000);
  w<QCheckBox>(d.get(), "SecVisivel")->setChecked(false);
  QTest::mouseClick(w<QPushButton>(d.get(), "btAplicarSeccao"), Qt::LeftButton);
  EXPECT_TRUE(d->RectBanda(DesenhoListagem::PF).isNull());
  EXPECT_DOUBLE_EQ(d->RectBanda(DesenhoListagem::Detail).top(), (regua + barra) / T);
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The panel applied to the template rewrites the list's entry "<Base>" as
// any other object's, by its kind; the name is not trimmed.
TEST_P(Desenhador, ThePanelAppliedToTheTemplateRewritesItsEntryInTheObjectList) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  EXPECT_EQ(w<QListWidget>(d.get(), "ListObj")->item(0)->text(), s("<Base>"));
  for (const auto &[nome, coluna, entrada] :
       {std::tuple{"Modelo ", "", "Modelo (Etiqueta)"}, std::tuple{"Modelo", " Nome ", "(Nome)"}}) {
    d->SeleccionaObjecto(0);
    propriedades(d.get(), [&] {
      w<QLineEdit>(d.get(), "EcrTxt_0")->setText(s(nome));
      w<QComboBox>(d.get(), "ListCampo")->setCurrentText(s(coluna));
    });
    EXPECT_EQ(d->Modelo().elemento(0).o.nome, s(nome));
    EXPECT_EQ(w<QListWidget>(d.get(), "ListObj")->item(0)->text(), s(entrada));
  }
  EXPECT_TRUE(d->Modelo().alterado);
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

// Every list of the panel given an entry it does not have (a damaged or
// foreign design) keeps the one it showed for the object shown before.
TEST_P(Desenhador, APanelListGivenAnEntryItDoesNotHaveKeepsTheOneShownBefore) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  seccao(d.get(), DesenhoListagem::Detail, 3000);
  d->Comando(s("CODBARRAS"))->trigger();
  const int antes = d->ElementoActual();
  QTest::mouseClick(w<QPushButton>(d.get(), "btAdd"), Qt::LeftButton);
  const int n = d->ElementoActual();
  ASSERT_NE(n, antes);
  ObjectoListagem &mostrado = d->Modelo().elemento(antes).o, &fora = d->Modelo().elemento(n).o;
  const std::vector<std::tuple<const char *, int *, int *, int>> listas = {
      {"ListVisivel", &mostrado.visivel, &fora.visivel, 3},
      {"ListHoriz", &mostrado.alinhH, &fora.alinhH, 1},
      {"ListVert", &mostrado.alinhV, &fora.alinhV, 1},
      {"TotalFuncao", &mostrado.totaisFuncao, &fora.totaisFuncao, 2},
      {"TotalGrupo", &mostrado.totaisGrupo, &fora.totaisGrupo, 1},
      {"FazResumo", &mostrado.totaisResumo, &fora.totaisResumo, 1},
      {"TipoResumo", &mostrado.totaisTipo, &fora.totaisTipo, 3},
      {"TipoBAR", &mostrado.barType, &fora.barType, 4},
      {"ListECL", &mostrado.errorCorrectionLevel, &fora.errorCorrectionLevel, 2},
      {"ListRotBar", &mostrado.barRotacao, &fora.barRotacao, 1}};
  for (const auto &[lista, valor, _, entrada] : listas)
    *valor = entrada;
  d->SeleccionaObjecto(antes);
  for (const auto &[lista, _, foraDaLista, entrada] : listas) {
    ASSERT_EQ(w<QComboBox>(d.get(), lista)->currentIndex(), entrada) << lista;
    *foraDaLista = w<QComboBox>(d.get(), lista)->count() + 7;
  }
  fora.visivel = -1;
  d->SeleccionaObjecto(n);
  for (const auto &[lista, _, foraDaLista, entrada] : listas)
    EXPECT_EQ(w<QComboBox>(d.get(), lista)->currentIndex(), entrada) << lista;
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The band panel's height starts at nothing, so every design it makes reads
// back; the spacing of the detail's columns keeps its fraction on the canvas
// and is stored as a whole number, halves to the even one.
TEST_P(Desenhador, ABandIsNeverLowerThanNothingAndTheColumnSpacingKeepsItsFractionUntilStored) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  seccao(d.get(), DesenhoListagem::GH1, -40);
  EXPECT_EQ(w<QSpinBox>(d.get(), "EcrAltSec")->value(), 0);
  EXPECT_EQ(d->Modelo().seccoes[DesenhoListagem::GH1].altura, 0);
  constexpr double T = frm2004ListaEditNew::TwipsPorPixel;
  for (const auto &[espaco, largura, guardado] :
       {std::tuple{127.5, 3581, "128"}, std::tuple{126.5, 3582, "126"}, std::tuple{100.25, 3599, "100"}}) {
    auto *lista = w<QComboBox>(d.get(), "ListSeccao");
    lista->setCurrentIndex(DesenhoListagem::Detail);
    emit lista->activated(DesenhoListagem::Detail);
    w<QDoubleSpinBox>(d.get(), "NumColunas")->setValue(3);
    w<QDoubleSpinBox>(d.get(), "EspColunas")->setValue(espaco);
    QTest::mouseClick(w<QPushButton>(d.get(), "btAplicarSeccao"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(d->Modelo().seccoes[DesenhoListagem::Detail].espColunas, espaco);
    EXPECT_DOUBLE_EQ(d->RectBanda(DesenhoListagem::Detail).width(), largura / T) << espaco;
    d->SaveDesenho();
    EXPECT_EQ(frm2004ListaEditNew::Partilhado().text(s("E6"), s("Espaco")), s(guardado)) << espaco;
  }
  QString erro;
  const std::optional<ModeloDesenho> lido = ModeloDesenho::Le(frm2004ListaEditNew::Partilhado(), erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->seccoes[DesenhoListagem::GH1].altura, 0);
  EXPECT_DOUBLE_EQ(lido->seccoes[DesenhoListagem::Detail].espColunas, 100);
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The detail's number of columns is rounded when applied, halves to the even
// number; its spacing may be below nothing; a group's field is kept as typed.
TEST_P(Desenhador, TheColumnsAreRoundedHalfToEvenAndTheGroupFieldIsKeptAsTyped) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  auto *lista = w<QComboBox>(d.get(), "ListSeccao");
  for (const auto &[colunas, aplicadas] :
       {std::pair{2.5, 2}, std::pair{3.5, 4}, std::pair{2.4, 2}, std::pair{0.0, 1}}) {
    lista->setCurrentIndex(DesenhoListagem::Detail);
    emit lista->activated(DesenhoListagem::Detail);
    w<QDoubleSpinBox>(d.get(), "NumColunas")->setValue(colunas);
    w<QDoubleSpinBox>(d.get(), "EspColunas")->setValue(-50);
    QTest::mouseClick(w<QPushButton>(d.get(), "btAplicarSeccao"), Qt::LeftButton);
    EXPECT_EQ(d->Modelo().seccoes[DesenhoListagem::Detail].numColunas, aplicadas) << colunas;
    EXPECT_DOUBLE_EQ(d->Modelo().seccoes[DesenhoListagem::Detail].espColunas, -50) << colunas;
  }
  seccao(d.get(), DesenhoListagem::GH1, 300, s(" Socio "));
  EXPECT_EQ(d->Modelo().seccoes[DesenhoListagem::GH1].campo, s(" Socio "));
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
