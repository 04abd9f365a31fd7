// The model editor's window: its bars and zones, the page within the ruler and
// the scroll ranges, closing, the element list and the view menu's keys, the
// panel's frames, the base element, the list's keys, the group gathered by
// Ctrl+clicks and the element F10 gives the panel to.
#include "EditorModelosFixture.h"

#include "core/Sessao.h"
#include "models/CatalogoModelos.h"
#include "platform/sys/DialogService.h"

#include <QComboBox>
#include <QMouseEvent>

using namespace editor_modelos;

namespace {

// The window as it opens: its title, the status bar's panels with their tips,
// the lock and Insert keys as they are pressed, the zone bars above the zones
// (the current one in blue) and a press on a bar choosing its zone; it keeps
// its smallest size.
TEST_F(EditorModelosTest, TheWindowShowsItsBarsAndAZoneIsChosenByItsBar) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("CORVALUME - Editor Modelos v2021.1.1"));
  const auto painel = [this](const char *nome) { return w->findChild<QLabel *>(QLatin1String(nome)); };
  ASSERT_TRUE(painel("TIPO") && painel("EDITOR") && painel("CAPS") && painel("NUM") && painel("INS") && painel("DATA"));
  EXPECT_EQ(painel("TIPO")->toolTip(), QStringLiteral("Tipo de Documento/Recibo"));
  EXPECT_EQ(painel("EDITOR")->toolTip(), QStringLiteral("Nome do Ficheiro em edição"));
  EXPECT_EQ(painel("TIPO")->text(), QStringLiteral("Recibo/Curto"));
  EXPECT_EQ(painel("EDITOR")->text(), QStringLiteral("Novo Modelo Recibo..."));
  EXPECT_FALSE(painel("DATA")->text().isEmpty());
  // A zone is chosen on the page and in the panel's list; the window has no zone box of its own.
  EXPECT_EQ(w->findChild<QComboBox *>(QStringLiteral("ListSeccao")), nullptr);
  for (const auto &[tecla, nome] :
       {std::pair{Qt::Key_CapsLock, "CAPS"}, std::pair{Qt::Key_NumLock, "NUM"}, std::pair{Qt::Key_Insert, "INS"}}) {
    SCOPED_TRACE(nome);
    EXPECT_FALSE(painel(nome)->isEnabled());
    QTest::keyClick(w->ListaObjectos(), tecla);
    EXPECT_TRUE(painel(nome)->isEnabled()) << "one press, seen once";
    QTest::keyClick(w->ListaObjectos(), tecla);
    EXPECT_FALSE(painel(nome)->isEnabled());
  }

  // A fresh window: a page 11000 wide, zones 1000, 500 and 1000 high, margins 566.
  {
    const ModeloImpressao inicio = w->Modelo();
    EXPECT_EQ(inicio.LargPagina, 11000);
    EXPECT_EQ(inicio.AltZona, (std::array<int, 3>{1000, 500, 1000}));
    EXPECT_EQ(inicio.MargSup, 566);
    EXPECT_EQ(inicio.MargEsq, 566);
    EXPECT_EQ(inicio.MargInf, 566);
  }
  // The zones lie under their bars; the page ends 100 below the footer.
  for (int z = 0; z < 3; ++z)
    EXPECT_EQ(w->BarraZona(z).bottom() + 1, w->TopoZona(z)) << z;
  const ModeloImpressao m = w->Modelo();
  EXPECT_EQ(w->Tela()->Papel().height(), w->TopoZona(2) + m.AltZona[2] + 100);
  const auto cor = [this](int z) {
    QApplication::processEvents();
    const QImage vista = w->Tela()->viewport()->grab().toImage();
    const QPoint p = w->Tela()->ParaVista(QPoint(20, w->BarraZona(z).center().y()));
    return vista.pixelColor(p);
  };
  EXPECT_EQ(w->ZonaActual(), 0);
  EXPECT_EQ(cor(0), QColor(0, 0, 255));
  w->Tela()->verticalScrollBar()->setValue(w->Tela()->verticalScrollBar()->maximum());
  QApplication::processEvents();
  const QPoint barra = w->Tela()->ParaVista(w->BarraZona(2).center());
  QTest::mouseClick(w->Tela()->viewport(), Qt::LeftButton, {}, barra);
  EXPECT_EQ(w->ZonaActual(), 2);
  EXPECT_EQ(cor(2), QColor(0, 0, 255));
  w->Tela()->verticalScrollBar()->setValue(0);
  EXPECT_NE(cor(0), QColor(0, 0, 255));
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("AltZona")).toInt(), m.AltZona[2]);

  w->resize(300, 200);
  QApplication::processEvents();
  EXPECT_GE(w->width(), 11500 / 15);
  EXPECT_GE(w->height(), 8000 / 15);

  // Each time it becomes active the editor offers the general help.
  const QString antes = Sessao::atual().AjudaGeral;
  Sessao::atual().AjudaGeral = QStringLiteral("ajuda-geral");
  QWidget outra;
  outra.show();
  outra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
  DialogService::setCurrentHelpFile(QStringLiteral("ajuda-produto"));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("ajuda-geral"));
  Sessao::atual().AjudaGeral = antes;
}

// The page width stays below 31500 twips and the page's height within 32767.
TEST_F(EditorModelosTest, ThePageIsKeptWithinWhatTheRulerAndTheScrollRangesHold) {
  auto *largura = qobject_cast<QSpinBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("EcrLargPag")));
  auto *altura = qobject_cast<QSpinBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("EcrAltSec")));
  ASSERT_TRUE(largura && altura);
  largura->setValue(40000);
  altura->setValue(40000);
  w->AplicaSeccao();
  const ModeloImpressao m = w->Modelo();
  EXPECT_EQ(m.LargPagina, 31499);
  EXPECT_EQ(w->Tela()->Papel().height(), 32767) << "the header gave way to the page's limit";
  EXPECT_EQ(m.AltZona[1], 500);
  EXPECT_EQ(altura->value(), m.AltZona[0]) << "the box shows what was kept";
  // A file with the same sizes opens cut the same way.
  ModeloImpressao grande;
  grande.LargPagina = 50000;
  grande.AltZona = {20000, 20000, 20000};
  aAbrir = grava(grande, QStringLiteral("grande.cfs"));
  dialogs.answer(true, QStringLiteral("não foram guardadas"));
  w->Comando(QStringLiteral("mnuAbrir"))->trigger();
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(w->Modelo().LargPagina, 31499);
  EXPECT_LE(w->Tela()->Papel().height(), 32767);
  EXPECT_EQ(w->Modelo().AltZona[0], 20000);
}

// A new element takes the Base element's place and size even where its zone
// is narrower or lower than that box.
TEST_F(EditorModelosTest, ANewElementTakesTheBaseElementsBoxWhateverItsZone) {
  auto *largura = qobject_cast<QSpinBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("EcrLargPag")));
  auto *altura = qobject_cast<QSpinBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("EcrAltSec")));
  ASSERT_TRUE(largura && altura);
  largura->setValue(2000);
  altura->setValue(200);
  w->AplicaSeccao();
  ASSERT_EQ(w->Modelo().AltZona[0], 200);
  ASSERT_EQ(w->Modelo().LargPagina, 2000);
  w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
  const cls2004EditElemento *e = w->Elemento(1);
  ASSERT_TRUE(e);
  EXPECT_EQ(qRound(e->Esquerda), 30);
  EXPECT_EQ(qRound(e->Topo), 30);
  EXPECT_EQ(qRound(e->Largura), 2355);
  EXPECT_EQ(qRound(e->Altura()), 315);
}

// Closing asks "Ignora as alterações efectuadas." once an element was ever
// placed, even after it was deleted; an editor that never had one just goes.
TEST_F(EditorModelosTest, ClosingAsksOnceAnElementWasEverPlaced) {
  EXPECT_TRUE(w->close());
  EXPECT_EQ(dialogs.shown().size(), 0);
  w->show();
  w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
  w->Comando(QStringLiteral("mnuEliminar"))->trigger();
  ASSERT_TRUE(w->Modelo().Elementos.isEmpty());
  dialogs.answer(false, QStringLiteral("Ignora as alterações efectuadas."));
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  dialogs.answer(true, QStringLiteral("Ignora as alterações efectuadas."));
  EXPECT_TRUE(w->close());
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(dialogs.messages().at(0).caption, Frm2004EditPagina::Titulo);
}

// The element list: its buttons, each entry keeping the text it was given, a
// deleted element unticked and restored by its tick, "Eliminar Campo" asking
// first and never on the Base element.
TEST_F(EditorModelosTest, TheElementListKeepsItsEntriesAndRestoresADeletedElement) {
  const auto botao = [this](const char *nome) { return w->findChild<QPushButton *>(QLatin1String(nome)); };
  ASSERT_TRUE(botao("btNovoCampo") && botao("btEliminaCampo") && botao("btFrente") && botao("btTraz"));
  EXPECT_EQ(botao("btTraz")->text(), QStringLiteral("Enviar para Tráz"));
  w->Comando(QStringLiteral("mnuCodBarras"))->trigger();
  w->Comando(QStringLiteral("mnuQRCode"))->trigger();
  QTest::mouseClick(botao("btNovoCampo"), Qt::LeftButton);
  QTest::mouseClick(botao("btNovoCampo"), Qt::LeftButton);
  QListWidget *lista = w->ListaObjectos();
  const auto textos = [lista] {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
      r << lista->item(i)->text();
    return r;
  };
  const QStringList esperados{QStringLiteral("<Base>"), QStringLiteral("Campo1(Cod.Barra)"),
                              QStringLiteral("Campo2(QR Code)"), QStringLiteral("Campo3(Etiqueta)"),
                              QStringLiteral("Campo4(Etiqueta)")};
  EXPECT_EQ(textos(), esperados);
  // Each starts on the Base element's box: 2355 by 315 at 30, 30; a barcode twice as high and half as wide.
  for (const auto &[id, larg, alt] : {std::tuple{1, 1177, 630}, std::tuple{3, 2355, 315}, std::tuple{4, 2355, 315}}) {
    SCOPED_TRACE(id);
    const cls2004EditElemento *e = w->Elemento(id);
    ASSERT_TRUE(e);
    EXPECT_EQ(qRound(e->Esquerda), 30);
    EXPECT_EQ(qRound(e->Topo), 30);
    EXPECT_EQ(qRound(e->Largura), larg);
    EXPECT_EQ(qRound(e->Altura()), alt);
  }
  // Brought to the front from a group: selected alone.
  w->Tela()->Selecciona({1, 3, 4});
  QTest::mouseClick(botao("btFrente"), Qt::LeftButton);
  EXPECT_EQ(w->Tela()->Seleccionados(), QList<int>{4});
  EXPECT_EQ(w->Tela()->Ids().last(), 4);
  // A press on empty paper chooses its zone; dragged over the elements it selects none of them.
  {
    TelaDesenho *t = w->Tela();
    QWidget *v = t->viewport();
    const QPoint de = t->ParaVista(QPoint(5, w->TopoZona(0) + 5));
    const QPoint ate = t->ParaVista(QPoint(3000, w->TopoZona(0) + 700));
    QMouseEvent carrega(QEvent::MouseButtonPress, de, v->mapToGlobal(de), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(v, &carrega);
    QMouseEvent move(QEvent::MouseMove, ate, v->mapToGlobal(ate), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(v, &move);
    QMouseEvent larga(QEvent::MouseButtonRelease, ate, v->mapToGlobal(ate), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(v, &larga);
    EXPECT_TRUE(t->Seleccionados().isEmpty());
  }
  // Sent to the back: the order on the page changes, not the list.
  w->Tela()->Selecciona({4});
  QTest::mouseClick(botao("btTraz"), Qt::LeftButton);
  EXPECT_EQ(w->Tela()->Ids().first(), 4);
  EXPECT_EQ(textos(), esperados);

  // Asked first: No leaves it; Yes hides it and unticks its entry.
  w->Tela()->Selecciona({3});
  dialogs.answer(false, QStringLiteral("Eliminar o Campo3"));
  QTest::mouseClick(botao("btEliminaCampo"), Qt::LeftButton);
  EXPECT_EQ(w->Modelo().Elementos.size(), 4);
  dialogs.answer(true, QStringLiteral("Eliminar o Campo3"));
  QTest::mouseClick(botao("btEliminaCampo"), Qt::LeftButton);
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(w->Modelo().Elementos.size(), 3);
  EXPECT_EQ(lista->item(3)->checkState(), Qt::Unchecked);
  EXPECT_EQ(textos(), esperados);
  lista->item(3)->setCheckState(Qt::Checked);
  EXPECT_EQ(w->Modelo().Elementos.size(), 4) << "restored by its tick";
  // Shown again, an element keeps its place in the drawing order, on the page as in the model.
  const QList<int> ordem = w->Tela()->Ids();
  ASSERT_NE(ordem.last(), 1);
  lista->item(1)->setCheckState(Qt::Unchecked);
  lista->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(w->Tela()->Ids(), ordem);
  // Ctrl+Y deletes at once; the Base element is never deleted.
  w->Tela()->Selecciona({2});
  QTest::keyClick(w->ListaObjectos(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(lista->item(2)->checkState(), Qt::Unchecked);
  w->Tela()->LimpaSeleccao();
  ASSERT_EQ(w->ElementoActual(), 0);
  QTest::mouseClick(botao("btEliminaCampo"), Qt::LeftButton);
  EXPECT_EQ(lista->count(), 5);
  EXPECT_EQ(dialogs.shown().size(), 2);
}

// F4 alone shows or hides the property panel; F10 applies it with any
// modifier; Enter in a box moves to the next control; "Recibo &Curto"
// clicked while ticked turns the model into a page slip, and back.
TEST_F(EditorModelosTest, TheKeysAndTheTypeItemsOfTheViewMenu) {
  QWidget *frProp = w->findChild<QWidget *>(QStringLiteral("frProp"));
  QTest::keyClick(w->ListaObjectos(), Qt::Key_F4, Qt::ShiftModifier);
  EXPECT_TRUE(frProp->isVisible()) << "Shift+F4 does nothing";
  QTest::keyClick(w->ListaObjectos(), Qt::Key_F4);
  EXPECT_FALSE(frProp->isVisible());
  QTest::keyClick(w->ListaObjectos(), Qt::Key_F4);
  EXPECT_TRUE(frProp->isVisible());

  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  for (const auto &[mods, nome] :
       {std::pair{Qt::KeyboardModifiers(Qt::ControlModifier), "Ctrl"},
        std::pair{Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier), "Shift+Alt"}}) {
    SCOPED_TRACE(nome);
    w->Painel()->Pastas()->setCurrentIndex(1);
    auto *nomeCaixa = qobject_cast<QLineEdit *>(w->Painel()->Editor(QStringLiteral("nome")));
    ASSERT_TRUE(nomeCaixa);
    nomeCaixa->setFocus();
    nomeCaixa->selectAll();
    QTest::keyClicks(nomeCaixa, QString::fromLatin1(nome));
    QTest::keyClick(nomeCaixa, Qt::Key_F10, mods);
    EXPECT_EQ(w->Elemento(id)->nome, QString::fromLatin1(nome));
  }
  // Enter: the focus goes on and the box keeps its text.
  w->Painel()->Pastas()->setCurrentIndex(1);
  auto *texto = qobject_cast<QLineEdit *>(w->Painel()->Editor(QStringLiteral("texto")));
  ASSERT_TRUE(texto);
  texto->setFocus();
  QApplication::processEvents();
  const QString antes = texto->text();
  QTest::keyClick(texto, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(texto->hasFocus());
  EXPECT_EQ(texto->text(), antes);

  QAction *curto = w->Comando(QStringLiteral("mnuCurto"));
  QAction *pagina = w->Comando(QStringLiteral("mnuPagina"));
  ASSERT_TRUE(curto->isChecked());
  curto->trigger();
  EXPECT_EQ(w->TipoDoc(), 11);
  EXPECT_TRUE(pagina->isChecked());
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("TIPO"))->text(), QStringLiteral("Recibo/Página"));
  curto->trigger();
  EXPECT_EQ(w->TipoDoc(), 10);
  EXPECT_FALSE(pagina->isChecked());
  pagina->trigger();
  EXPECT_EQ(w->TipoDoc(), 11);
  // The condition list stays the one filled for the type the window set up with.
  w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  auto *cond = qobject_cast<QComboBox *>(w->Painel()->Editor(QStringLiteral("Visivel")));
  ASSERT_TRUE(cond);
  EXPECT_EQ(cond->count(), CatalogoModelos::Condicoes(10).size());
}

// The panel's frames carry their captions.
TEST_F(EditorModelosTest, ThePanelsFramesCarryTheirCaptions) {
  w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  QStringList titulos;
  for (const QGroupBox *g : w->Painel()->findChildren<QGroupBox *>())
    titulos << g->title();
  for (const char *t : {"SECÇÃO / PÁGINA", " Margens da Página", " Alinhamento"})
    EXPECT_TRUE(titulos.contains(QString::fromUtf8(t))) << t;
  // The margins sit in theirs.
  QWidget *margem = w->Painel()->findChild<QWidget *>(QStringLiteral("EcrMargSup"));
  ASSERT_TRUE(margem);
  auto *moldura = qobject_cast<QGroupBox *>(margem->parentWidget());
  ASSERT_TRUE(moldura);
  EXPECT_EQ(moldura->title(), QStringLiteral(" Margens da Página"));
}

} // namespace

namespace {

// Entry 0 shows the Base element in the panel; what is applied to it is where
// every element made afterwards starts, until a new model starts it afresh.
TEST_F(EditorModelosTest, TheBaseElementsSettingsAreWhereNewElementsStart) {
  const int antes = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  QListWidget *lista = w->ListaObjectos();
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
  ASSERT_EQ(w->ElementoActual(), 0);
  ASSERT_TRUE(w->Painel()->Tem(QStringLiteral("nome")));
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("nome")).toString(), QStringLiteral("Base"));
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Largura")).toInt(), 2355);
  w->Painel()->setValor(QStringLiteral("Largura"), 3000);
  w->Painel()->setValor(QStringLiteral("Topo"), 90);
  w->Painel()->setValor(QStringLiteral("alignHoriz"), 2);
  QTest::keyClick(lista, Qt::Key_F10);
  EXPECT_EQ(lista->item(0)->text(), QStringLiteral("Base(Etiqueta)"));
  EXPECT_EQ(qRound(w->Elemento(antes)->Largura), 2355) << "an element made before keeps its box";
  EXPECT_EQ(w->Modelo().Elementos.size(), 1) << "the Base element is never saved";

  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  EXPECT_EQ(qRound(w->Elemento(id)->Largura), 3000);
  EXPECT_EQ(qRound(w->Elemento(id)->Topo), 90);
  EXPECT_EQ(w->Elemento(id)->alignHoriz, 2);
  // The picture flag goes with the rest: an element made now is a picture.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
  ASSERT_EQ(w->ElementoActual(), 0);
  w->Painel()->setValor(QStringLiteral("TemImagem"), true);
  QTest::keyClick(lista, Qt::Key_F10);
  const int figura = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  EXPECT_TRUE(w->Elemento(figura)->TemImagem());
  EXPECT_EQ(w->Elemento(figura)->Tipo(), cls2004EditElemento::Imagem);
  EXPECT_EQ(lista->item(lista->count() - 1)->text(), QStringLiteral("Campo%1(Imagem)").arg(figura));

  w->EscolheTipo = [](int, QWidget *) { return 10; };
  dialogs.answer(true, QStringLiteral("Ignora as alterações efectuadas."));
  w->Comando(QStringLiteral("mnuNovo"))->trigger();
  EXPECT_EQ(lista->item(0)->text(), QStringLiteral("<Base>"));
  const int novo = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  EXPECT_EQ(qRound(w->Elemento(novo)->Largura), 2355);
  EXPECT_EQ(w->Elemento(novo)->alignHoriz, 0);
}

} // namespace

namespace {

// With the element list in hand, Shift with an arrow sizes and Ctrl with an
// arrow moves the element in hand and the rest of its group by 30 twips; a
// size shrinks only while above 30 and a QR code's width follows its height.
// A release on an element hands the keys to the list; a double click brings
// the element to the front.
TEST_F(EditorModelosTest, TheListsKeysMoveAndSizeTheElementInHandAndItsGroup) {
  // A header that holds a QR code.
  w->SeleccionaZona(0);
  w->Painel()->setValor(QStringLiteral("AltZona"), 4000);
  w->AplicaSeccao();
  const int a = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  QListWidget *lista = w->ListaObjectos();
  lista->setFocus();
  const auto caixa = [this](int id) {
    const cls2004EditElemento *e = w->Elemento(id);
    return QRect(qRound(e->Esquerda), qRound(e->Topo), qRound(e->Largura), qRound(e->Altura()));
  };
  ASSERT_EQ(caixa(a), QRect(30, 30, 2355, 315));
  struct Caso {
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    QRect depois;
  } const casos[] = {
      {Qt::Key_Right, Qt::ShiftModifier, QRect(30, 30, 2385, 315)},
      {Qt::Key_Left, Qt::ShiftModifier, QRect(30, 30, 2355, 315)},
      {Qt::Key_Right, Qt::ControlModifier, QRect(60, 30, 2355, 315)},
      {Qt::Key_Left, Qt::ControlModifier, QRect(30, 30, 2355, 315)},
      {Qt::Key_Down, Qt::ShiftModifier, QRect(30, 30, 2355, 345)},
      {Qt::Key_Up, Qt::ShiftModifier, QRect(30, 30, 2355, 315)},
      {Qt::Key_Down, Qt::ControlModifier, QRect(30, 60, 2355, 315)},
      {Qt::Key_Up, Qt::ControlModifier, QRect(30, 30, 2355, 315)},
      {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, QRect(30, 30, 2355, 315)},
      {Qt::Key_Left, Qt::NoModifier, QRect(30, 30, 2355, 315)},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(QKeySequence(c.tecla | c.mods).toString().toStdString());
    QTest::keyClick(lista, c.tecla, c.mods);
    EXPECT_EQ(caixa(a), c.depois);
  }
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Topo")).toInt(), 30) << "the box shows the value the key gave";

  // 40 wide: one step leaves 10, the next none.
  w->Painel()->setValor(QStringLiteral("Largura"), 40);
  QTest::keyClick(lista, Qt::Key_F10);
  ASSERT_EQ(caixa(a).width(), 40);
  QTest::keyClick(lista, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(caixa(a).width(), 10);
  QTest::keyClick(lista, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(caixa(a).width(), 10);

  // A QR code: no width of its own; a taller box is a larger square.
  const int q = w->NovoElemento(cls2004EditElemento::Especie::QRCode);
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(caixa(q).size(), QSize(2000, 2180));
  QTest::keyClick(lista, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(caixa(q).size(), QSize(2030, 2210));
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Largura")).toInt(), 2030);

  // A group moves together, each member from its own place.
  const int b = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  w->Elemento(b)->Esquerda = 5000;
  w->Elemento(a)->Esquerda = 3000;
  w->Elemento(a)->Largura = 1000;
  w->Tela()->Selecciona({a, q, b});
  ASSERT_EQ(w->ElementoActual(), b);
  lista->setFocus();
  const QRect antes[] = {caixa(a), caixa(q), caixa(b)};
  QTest::keyClick(lista, Qt::Key_Down, Qt::ControlModifier);
  const int ids[] = {a, q, b};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(caixa(ids[i]), antes[i].translated(0, 30)) << ids[i];

  // A click on an element gives the list the keys; a double click brings it to the front.
  TelaDesenho *t = w->Tela();
  t->setFocus();
  const QPoint em = t->ParaVista(t->Geometria(a).center());
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, em);
  EXPECT_TRUE(QTest::qWaitFor([lista] { return lista->hasFocus(); }, 2000));
  ASSERT_NE(t->Ids().last(), a);
  QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, em);
  EXPECT_EQ(t->Ids().last(), a);
  EXPECT_EQ(w->ElementoActual(), a);
  EXPECT_EQ(t->Seleccionados(), QList<int>{a});
  // A QR code shows no label to double-click: it is selected, and stays where it lies.
  const QList<int> ordem = t->Ids();
  const QPoint noQr = t->ParaVista(t->Geometria(q).center());
  QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, noQr);
  EXPECT_EQ(t->Seleccionados(), QList<int>{q});
  EXPECT_EQ(t->Ids(), ordem);
}

} // namespace

namespace {

// The group is what Ctrl+clicks gather: the first starts it with that element
// alone, a member clicked again becomes the reference, a plain click ends it.
// The font command gives the font to a group, and else only to the panel.
TEST_F(EditorModelosTest, CtrlClicksGatherTheGroupAndTheFontGoesToIt) {
  TelaDesenho *t = w->Tela();
  auto novo = [this, t](int esq, int topo) {
    const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
    cls2004EditElemento *e = w->Elemento(id);
    e->Esquerda = float(esq);
    e->Topo = float(topo);
    e->Largura = 1000;
    t->setGeometria(id, QRect(esq, w->TopoZona(0) + topo, 1000, 315));
    return id;
  };
  const int a = novo(100, 100), b = novo(3000, 300), c = novo(6000, 500), d = novo(8000, 100);
  const auto clica = [t](int id, Qt::KeyboardModifiers m = {}) {
    QTest::mouseClick(t->viewport(), Qt::LeftButton, m, t->ParaVista(t->Geometria(id).center()));
  };
  QAction *direita = w->Comando(QStringLiteral("ALRIGHT"));
  clica(a);
  EXPECT_EQ(t->Seleccionados(), QList<int>{a});
  EXPECT_FALSE(direita->isEnabled());
  clica(b, Qt::ControlModifier);
  EXPECT_EQ(t->Seleccionados(), QList<int>{b}) << "the element selected alone before is not in the group";
  EXPECT_TRUE(direita->isEnabled()) << "a group of one";
  direita->trigger();
  EXPECT_EQ(w->Elemento(b)->Esquerda, 3000);
  clica(c, Qt::ControlModifier);
  clica(d, Qt::ControlModifier);
  EXPECT_EQ(t->Seleccionados(), (QList<int>{b, c, d}));
  clica(c, Qt::ControlModifier);
  EXPECT_EQ(t->Seleccionados(), (QList<int>{b, d, c}));
  EXPECT_EQ(w->ElementoActual(), c);
  direita->trigger();
  EXPECT_EQ(w->Elemento(b)->Esquerda, 6000);
  EXPECT_EQ(w->Elemento(d)->Esquerda, 6000);
  EXPECT_EQ(w->Elemento(a)->Esquerda, 100);

  // The font: the group's members take it, and the panel.
  int pedidos = 0;
  bool confirma = true;
  w->EscolheLetra = [&](QFont &f, QWidget *) {
    ++pedidos;
    f = QFont(QStringLiteral("Courier New"), 11);
    return confirma;
  };
  w->Comando(QStringLiteral("mnuLetra"))->trigger();
  for (int id : {b, c, d})
    EXPECT_EQ(w->Elemento(id)->Letra.pointSize(), 11) << id;
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Letra")).value<QFont>().pointSize(), 11);

  // A plain click ends the group; alone, the element keeps its font until the panel is applied.
  clica(a);
  EXPECT_EQ(t->Seleccionados(), QList<int>{a});
  EXPECT_FALSE(direita->isEnabled());
  // The selected element's frame is red, the others' black.
  const auto vermelhos = [t](int id) {
    const QImage img = t->viewport()->grab().toImage();
    const QRect g = t->Geometria(id);
    const QPoint de = t->ParaVista(g.topLeft()), ate = t->ParaVista(g.topRight());
    int n = 0;
    for (int x = de.x(); x < ate.x(); ++x)
      for (int y = de.y() - 1; y <= de.y() + 1; ++y)
        if (img.valid(x, y)) {
          const QColor c = img.pixelColor(x, y);
          if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
            ++n;
        }
    return n;
  };
  EXPECT_GT(vermelhos(a), 0);
  EXPECT_EQ(vermelhos(b), 0);
  const int antes = w->Elemento(a)->Letra.pointSize();
  w->Comando(QStringLiteral("mnuLetra"))->trigger();
  EXPECT_EQ(w->Elemento(a)->Letra.pointSize(), antes);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Letra")).value<QFont>().pointSize(), 11);
  QTest::keyClick(w->ListaObjectos(), Qt::Key_F10);
  EXPECT_EQ(w->Elemento(a)->Letra.pointSize(), 11);
  // Cancelled, nothing changes; with the Base element in hand the dialog still opens.
  confirma = false;
  t->LimpaSeleccao();
  ASSERT_EQ(w->ElementoActual(), 0);
  const int vezes = pedidos;
  w->Comando(QStringLiteral("mnuLetra"))->trigger();
  EXPECT_EQ(pedidos, vezes + 1);
  EXPECT_NE(w->Painel()->Valor(QStringLiteral("Letra")).value<QFont>().pointSize(), 11);
}

} // namespace

namespace {

// With a group gathered by Ctrl+clicks the panel shows the element clicked
// last, and F10 gives the panel to it alone; a label shown after a data field
// shows its own text, not the field's name.
TEST_F(EditorModelosTest, F10GoesToTheElementClickedLastAndALabelKeepsItsOwnText) {
  TelaDesenho *t = w->Tela();
  auto novo = [this, t](int esq, const QString &texto) {
    const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
    cls2004EditElemento *e = w->Elemento(id);
    e->nome = texto;
    e->texto = texto;
    e->Esquerda = float(esq);
    e->Topo = 100;
    e->Largura = 1000;
    t->setGeometria(id, QRect(esq, w->TopoZona(0) + 100, 1000, 315));
    return id;
  };
  const int a = novo(100, QStringLiteral("A")), b = novo(3000, QStringLiteral("B")),
            c = novo(6000, QStringLiteral("C"));
  const auto clica = [t](int id, Qt::KeyboardModifiers m = {}) {
    QTest::mouseClick(t->viewport(), Qt::LeftButton, m, t->ParaVista(t->Geometria(id).center()));
  };
  clica(a);
  clica(b, Qt::ControlModifier);
  clica(c, Qt::ControlModifier);
  clica(a, Qt::ControlModifier);
  ASSERT_EQ(t->Seleccionados(), (QList<int>{b, c, a}));
  ASSERT_EQ(w->ElementoActual(), a);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("nome")).toString(), QStringLiteral("A"));
  auto *nome = qobject_cast<QLineEdit *>(w->Painel()->Editor(QStringLiteral("nome")));
  ASSERT_TRUE(nome);
  w->Painel()->Pastas()->setCurrentIndex(1);
  QApplication::processEvents(); // the list takes the focus once the element shows
  nome->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), nome);
  nome->selectAll();
  QTest::keyClicks(nome, QStringLiteral("Novo"));
  QTest::keyClick(nome, Qt::Key_F10);
  EXPECT_EQ(w->Elemento(a)->nome, QStringLiteral("Novo"));
  EXPECT_EQ(w->Elemento(b)->nome, QStringLiteral("B"));
  EXPECT_EQ(w->Elemento(c)->nome, QStringLiteral("C"));

  const int campo = w->NovoElemento(cls2004EditElemento::Especie::Campo);
  w->Elemento(campo)->setCampoNome(QStringLiteral("NumPessoa"));
  w->Elemento(campo)->texto = QStringLiteral("NumPessoa");
  t->Selecciona({c});
  t->Selecciona({campo});
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("texto")).toString(), QStringLiteral("NumPessoa"));
  t->Selecciona({b});
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("CampoNome")).toString(), QString());
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("texto")).toString(), QStringLiteral("B"));
}

} // namespace

namespace {

// A column name may be typed into the field box: at F10 the element prints
// that field and shows it as its text.
TEST_F(EditorModelosTest, AFieldNameTypedInTheFieldBoxIsTheElementsAtF10) {
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  auto *campo = qobject_cast<QComboBox *>(w->Painel()->Editor(QStringLiteral("CampoNome")));
  ASSERT_NE(campo, nullptr);
  ASSERT_TRUE(campo->isEditable());
  campo->setFocus();
  campo->lineEdit()->selectAll();
  QTest::keyClicks(campo->lineEdit(), QStringLiteral("NomePessoa"));
  QTest::keyClick(campo->lineEdit(), Qt::Key_F10);
  const cls2004EditElemento *e = w->Elemento(id);
  EXPECT_EQ(e->CampoNome(), QStringLiteral("NomePessoa"));
  EXPECT_EQ(e->Tipo(), cls2004EditElemento::Campo);
  EXPECT_EQ(e->texto, QStringLiteral("NomePessoa"));
  // Shown again, the box holds the name typed.
  w->Tela()->LimpaSeleccao();
  w->Tela()->Selecciona({id});
  campo = qobject_cast<QComboBox *>(w->Painel()->Editor(QStringLiteral("CampoNome")));
  ASSERT_NE(campo, nullptr);
  EXPECT_EQ(campo->currentText(), QStringLiteral("NomePessoa"));
}

} // namespace
