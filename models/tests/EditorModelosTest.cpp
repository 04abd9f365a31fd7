// The model editor driven offscreen: opening a model file asks before the
// model on the page is lost, a file it cannot read leaves the page as it was,
// an element dragged on the canvas lands in the zone under it and never
// outside the page, and the model saved is the model read back.
#include "EditorModelosFixture.h"

#include "payslips/Cls07EditObj.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace editor_modelos;

namespace {

TEST_F(EditorModelosTest, OpeningAsksBeforeTheModelOnThePageIsLost) {
  ModeloImpressao outro;
  outro.Elementos << cls2004EditElemento::Novo(cls2004EditElemento::Especie::Etiqueta, {}, 1, 0xFFFFFF);
  aAbrir = grava(outro, QStringLiteral("outro.CFS"));
  w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
  w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
  ASSERT_TRUE(w->Alterado());

  dialogs.answer(false, QStringLiteral("não foram guardadas"));
  w->Comando(QStringLiteral("mnuAbrir"))->trigger();
  EXPECT_EQ(pedidos, 0) << "no file asked for";
  EXPECT_EQ(w->Modelo().Elementos.size(), 2);

  dialogs.answer(true, QStringLiteral("não foram guardadas"));
  w->Comando(QStringLiteral("mnuAbrir"))->trigger();
  EXPECT_EQ(pedidos, 1);
  EXPECT_EQ(w->Modelo().Elementos.size(), 1);
  EXPECT_EQ(w->FicheiroModelo(), aAbrir) << "the name chosen, as it is";
  EXPECT_FALSE(w->Alterado());
  EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(EditorModelosTest, AFileItCannotReadLeavesThePageAsItWas) {
  w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
  const ModeloImpressao antes = w->Modelo();
  aAbrir = pasta.filePath(QStringLiteral("danificado.cfs"));
  QFile f(aAbrir);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(FicheiroModelo::Documento(antes).left(200));
  f.close();
  dialogs.answer(true, QStringLiteral("não foram guardadas"));
  dialogs.acknowledge(QStringLiteral("danificado ou incompleto"));
  w->Comando(QStringLiteral("mnuAbrir"))->trigger();
  EXPECT_EQ(w->Modelo(), antes);
  EXPECT_TRUE(w->Alterado());
  EXPECT_EQ(dialogs.pending(), 0);
}

// A model of a type other than the two slips opens as it is, its type shown as
// undefined; an entry read through a stored field number is listed by the
// entry's own field name.
TEST_F(EditorModelosTest, AModelOfAnotherTypeOpensAndAFieldNumberListsTheEntrysField) {
  ModeloImpressao m;
  m.TipoDoc = 3;
  cls2004EditElemento base;
  base.Largura = 2000;
  base.setAltura(240);
  auto campo = cls2004EditElemento::Novo(cls2004EditElemento::Especie::Etiqueta, base, 1, 0xFFFFFF);
  campo.nome = QStringLiteral("Liquido");
  campo.setCampoNome(QStringLiteral("ValorReceber"));
  auto rotulo = cls2004EditElemento::Novo(cls2004EditElemento::Especie::Etiqueta, base, 2, 0xFFFFFF);
  rotulo.nome = QStringLiteral("Titulo");
  m.Elementos = {campo, rotulo};
  DefinitionContainer d = m.Definicao();
  Cls07EditObj o(&d);
  for (int k : {4, 5}) {
    ASSERT_TRUE(o.SetColumn(k));
    o.setTexto(QStringLiteral("CampoID"), QStringLiteral("3"));
  }
  aAbrir = pasta.filePath(QStringLiteral("outro.cfs"));
  QFile f(aAbrir);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QJsonDocument(QJsonObject{{QStringLiteral("formato"), FicheiroModelo::Formato},
                                    {QStringLiteral("versao"), 1},
                                    {QStringLiteral("tipo"), 3},
                                    {QStringLiteral("definicao"), QJsonDocument::fromJson(d.toBlock()).object()}})
              .toJson());
  f.close();
  QAction *curto = w->Comando(QStringLiteral("mnuCurto"));
  ASSERT_TRUE(curto->isChecked());
  w->Comando(QStringLiteral("mnuAbrir"))->trigger();
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(w->TipoDoc(), 3);
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("TIPO"))->text(), QStringLiteral("N/Defenido"));
  EXPECT_TRUE(curto->isChecked()) << "left as it was";
  EXPECT_FALSE(w->Comando(QStringLiteral("mnuPagina"))->isChecked());
  ASSERT_EQ(w->ListaObjectos()->count(), 3);
  EXPECT_EQ(w->ListaObjectos()->item(1)->text(), QStringLiteral("(ValorReceber)"));
  EXPECT_EQ(w->ListaObjectos()->item(2)->text(), QStringLiteral("Titulo(Etq)"));
}

TEST_F(EditorModelosTest, ADraggedElementLandsInTheZoneUnderItAndStaysOnThePage) {
  const int outro = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  TelaDesenho *t = w->Tela();
  const auto arrasta = [t](const QPoint &de, const QPoint &para) {
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, t->ParaVista(de));
    QTest::mouseMove(t->viewport(), t->ParaVista(para));
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, t->ParaVista(para));
  };
  arrasta(t->Geometria(id).topLeft() + QPoint(100, 50), QPoint(3000, w->TopoZona(1) + 400));
  const cls2004EditElemento antes = *w->Elemento(id);
  EXPECT_EQ(antes.Posicao, 1) << "taken at 100, 50 of itself and let go at 3000, 400 of the lines zone";
  EXPECT_NEAR(antes.Esquerda, 2900, 15) << "the point taken stays under the pointer, off any grid";
  EXPECT_NEAR(antes.Topo, 350, 15);
  EXPECT_EQ(w->ZonaActual(), 1);
  // Let go on a zone's bar, or on another element: it stays where it was.
  for (const QPoint &largar : {w->BarraZona(2).center(), t->Geometria(outro).center()}) {
    arrasta(t->Geometria(id).center(), largar);
    EXPECT_EQ(*w->Elemento(id), antes);
    EXPECT_EQ(t->Geometria(id).topLeft(), QPoint(qRound(antes.Esquerda), w->TopoZona(1) + qRound(antes.Topo)));
  }
}

// Only a label follows the mouse, and alone: a barcode or a QR code pressed is
// selected alone and stays; a plain press on a member of a group ends the
// group, so the drag takes that label alone. The page has no handles and no
// arrow keys: its elements are sized with the panel and the list's keys.
TEST_F(EditorModelosTest, OnlyALabelIsDraggedAndAloneThePageHasNoHandlesOrArrowKeys) {
  using E = cls2004EditElemento::Especie;
  TelaDesenho *t = w->Tela();
  const auto arrasta = [t](const QPoint &de, const QPoint &para) {
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, t->ParaVista(de));
    QTest::mouseMove(t->viewport(), t->ParaVista(para));
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, t->ParaVista(para));
  };
  const int codigo = w->NovoElemento(E::CodBarras);
  const int qr = w->NovoElemento(E::QRCode);
  t->setGeometria(qr, QRect(5000, 30, 2000, 2180));
  w->Elemento(qr)->Esquerda = 5000;
  for (const int id : {codigo, qr}) {
    SCOPED_TRACE(id);
    const cls2004EditElemento antes = *w->Elemento(id);
    const QRect caixa = t->Geometria(id);
    arrasta(caixa.center(), caixa.center() + QPoint(1500, 900));
    EXPECT_EQ(*w->Elemento(id), antes);
    EXPECT_EQ(t->Geometria(id), caixa);
    EXPECT_EQ(t->Seleccionados(), QList<int>{id});
    EXPECT_EQ(w->ElementoActual(), id);
  }
  const int a = w->NovoElemento(E::Etiqueta);
  const int b = w->NovoElemento(E::Etiqueta);
  t->setGeometria(b, QRect(3000, 1500, 2355, 315));
  w->Elemento(b)->Esquerda = 3000;
  w->Elemento(b)->Topo = 1500;
  for (const int id : {a, b})
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ControlModifier, t->ParaVista(t->Geometria(id).center()));
  ASSERT_EQ(t->Seleccionados(), (QList<int>{a, b}));
  const QRect caixaB = t->Geometria(b);
  arrasta(t->Geometria(a).topLeft() + QPoint(100, 50), QPoint(3000, w->TopoZona(1) + 400));
  EXPECT_EQ(t->Seleccionados(), QList<int>{a});
  EXPECT_EQ(t->Geometria(b), caixaB) << "the group's other member stays";
  // A press on the corner of the element in hand, and the arrows on the page.
  const QRect caixaA = t->Geometria(a);
  arrasta(caixaA.topLeft() + QPoint(20, 20), caixaA.topLeft() + QPoint(920, 20));
  t->setFocus();
  for (const Qt::KeyboardModifiers m :
       {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)})
    QTest::keyClick(t, Qt::Key_Right, m);
  EXPECT_EQ(t->Geometria(a).size(), caixaA.size());
  EXPECT_EQ(t->Geometria(a).topLeft().x(), caixaA.topLeft().x() + 900) << "a press on the corner drags it";
}

} // namespace

namespace {

TEST(TipoModelo, TheDialogOffersThePaySlipTypesAndAnswersTheChoice) {
  frm2004EditModDoc d;
  d.Modelo = 11;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_TRUE(d.optModelo[1]->isChecked());
  EXPECT_FALSE(d.optModelo[2]->isVisible());
  EXPECT_FALSE(d.optModelo[3]->isVisible());
  QTest::mouseClick(d.optModelo[0], Qt::LeftButton, {}, QPoint(4, d.optModelo[0]->height() / 2));
  QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
  EXPECT_EQ(d.Modelo, 10);
  d.Modelo = 7; // a type a file may carry: the short slip preselected
  d.show();
  EXPECT_TRUE(d.optModelo[0]->isChecked());
  QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
  EXPECT_EQ(d.Modelo, -1);
  // Esc cancels as the button does: the type handed in is no choice.
  d.Modelo = 11;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.Modelo, -1);
}

TEST_F(EditorModelosTest, TheTypeChangesThroughTheDialogAndTheConditionsFollow) {
  // A model of two elements opened from its file.
  ModeloImpressao aberto;
  aberto.Elementos << cls2004EditElemento::Novo(cls2004EditElemento::Especie::Etiqueta, {}, 1, 0xFFFFFF)
                   << cls2004EditElemento::Novo(cls2004EditElemento::Especie::Campo, {}, 1, 0xFFFFFF);
  aAbrir = grava(aberto, QStringLiteral("aberto.CFS"));
  w->Comando(QStringLiteral("mnuAbrir"))->trigger();
  ASSERT_EQ(w->FicheiroModelo(), aAbrir);
  auto *editor = w->findChild<QLabel *>(QStringLiteral("EDITOR"));
  auto *tipo = w->findChild<QLabel *>(QStringLiteral("TIPO"));
  ASSERT_TRUE(editor && tipo);

  w->EscolheTipo = [](int actual, QWidget *) { return actual == 10 ? 11 : -1; };
  w->Comando(QStringLiteral("mnuTrocaTipo"))->trigger();
  EXPECT_EQ(w->TipoDoc(), 11);
  EXPECT_TRUE(w->Comando(QStringLiteral("mnuPagina"))->isChecked());
  EXPECT_FALSE(w->Comando(QStringLiteral("mnuCurto"))->isChecked());
  EXPECT_EQ(editor->text(), QStringLiteral("Novo Modelo Recibo..."));
  EXPECT_EQ(tipo->text(), QStringLiteral("Recibo/Página"));
  EXPECT_EQ(w->Modelo().Elementos.size(), 2) << "the elements stay";
  EXPECT_EQ(w->FicheiroModelo(), aAbrir) << "and so does the model file";
  // The field box offers the type's built-in catalogue: its placeholder alone.
  auto *campo = qobject_cast<QComboBox *>(w->Painel()->Editor(QStringLiteral("CampoNome")));
  ASSERT_NE(campo, nullptr);
  ASSERT_EQ(campo->count(), 1);
  EXPECT_EQ(campo->itemText(0), QStringLiteral("------"));

  w->Comando(QStringLiteral("mnuTrocaTipo"))->trigger();
  EXPECT_EQ(w->TipoDoc(), 11) << "cancelled: the type stays";
  w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
  auto *cond = qobject_cast<QComboBox *>(w->Painel()->Editor(QStringLiteral("Visivel")));
  ASSERT_NE(cond, nullptr);
  EXPECT_EQ(cond->count(), 13) << "the page slip's thirteen conditions";

  // A new model offers the year's columns again (none here), not the catalogue.
  w->EscolheTipo = [](int, QWidget *) { return 10; };
  dialogs.answer(true, QStringLiteral("Ignora as alterações efectuadas."));
  w->Comando(QStringLiteral("mnuNovo"))->trigger();
  campo = qobject_cast<QComboBox *>(w->Painel()->Editor(QStringLiteral("CampoNome")));
  ASSERT_NE(campo, nullptr);
  EXPECT_EQ(campo->findText(QStringLiteral("------")), -1);
  EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace

namespace {

// "Trazer p/ Frente" and "Enviar p/ Traz" move the element in hand to the
// front or the back of the drawing order, the others keeping theirs; the model
// keeps its elements in that order.
TEST_F(EditorModelosTest, TheElementInHandGoesToTheFrontOrTheBackAndTheModelKeepsTheOrder) {
  for (int i = 1; i <= 4; ++i)
    ASSERT_EQ(w->NovoElemento(cls2004EditElemento::Especie::Etiqueta), i);
  const auto ordem = [this] {
    QList<int> r;
    for (int id : w->Tela()->Ids())
      if (id != 0)
        r << id;
    return r;
  };
  const auto guardada = [this] {
    QList<int> r;
    const ModeloImpressao m = w->Modelo();
    for (const cls2004EditElemento &e : m.Elementos)
      r << e.nome.mid(5).toInt(); // "Campo<n>"
    return r;
  };
  struct Caso {
    const char *comando;
    int elemento;
    QList<int> depois;
  } const casos[] = {{"mnuFrente", 1, {3, 4, 2, 1}}, {"mnuTraz", 2, {2, 3, 1, 4}}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.comando);
    w->Tela()->setOrdem({3, 1, 4, 2});
    ASSERT_EQ(ordem(), (QList<int>{3, 1, 4, 2}));
    w->Tela()->Selecciona({c.elemento});
    w->Comando(QLatin1String(c.comando))->trigger();
    EXPECT_EQ(ordem(), c.depois);
    EXPECT_EQ(guardada(), c.depois);
  }
}

// The group commands line the group up on the element chosen last.
TEST_F(EditorModelosTest, TheGroupIsLinedUpOnTheElementChosenLast) {
  auto novo = [this](int esq, int topo, int larg) {
    w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
    const int id = w->ElementoActual();
    cls2004EditElemento *e = w->Elemento(id);
    e->Esquerda = float(esq);
    e->Topo = float(topo);
    e->Largura = float(larg);
    w->Tela()->setGeometria(id, QRect(esq, w->TopoZona(0) + topo, larg, 240));
    return id;
  };
  const int a = novo(100, 100, 1000), b = novo(3000, 900, 500), c = novo(6000, 400, 2000);
  // The arrangement items wait for a group: an element selected alone leaves them off.
  const char *const arrumacao[] = {"mnuAlinhaEsquerda", "mnuAlinhaDireita", "mnuAlinhaTopo", "mnuAlinhaFundo",
                                   "mnuEncostaH",       "mnuEncostaV",      "ALLEFT",        "REMOVEVER"};
  for (const char *k : arrumacao)
    EXPECT_FALSE(w->Comando(QLatin1String(k))->isEnabled()) << k;
  w->Tela()->Selecciona({a, b, c});
  for (const char *k : arrumacao)
    EXPECT_TRUE(w->Comando(QLatin1String(k))->isEnabled()) << k;
  w->Comando(QStringLiteral("mnuAlinhaDireita"))->trigger();
  EXPECT_EQ(w->Elemento(a)->Esquerda, 7000);
  EXPECT_EQ(w->Elemento(b)->Esquerda, 7500);
  EXPECT_EQ(w->Elemento(c)->Esquerda, 6000) << "the reference never moves";
  w->Comando(QStringLiteral("mnuAlinhaTopo"))->trigger();
  EXPECT_EQ(w->Elemento(a)->Topo, 400);
  EXPECT_EQ(w->Elemento(b)->Topo, 400);
  w->MesmoTamanho(0);
  EXPECT_EQ(w->Elemento(b)->Largura, 2000);
  // The gaps closed across, from the leftmost.
  w->Elemento(a)->Esquerda = 0;
  w->Elemento(b)->Esquerda = 5000;
  w->Comando(QStringLiteral("mnuEncostaH"))->trigger();
  EXPECT_EQ(w->Elemento(a)->Esquerda, 0);
  EXPECT_EQ(w->Elemento(b)->Esquerda, 2000);
  EXPECT_EQ(w->Elemento(c)->Esquerda, 4000);
  // One standing at the same left as the one before it stays there.
  const struct { int id, esquerda, largura; } lado[] = {{a, 0, 100}, {b, 0, 50}, {c, 300, 50}};
  for (const auto &l : lado) {
    w->Elemento(l.id)->Esquerda = float(l.esquerda);
    w->Elemento(l.id)->Largura = float(l.largura);
  }
  w->Comando(QStringLiteral("mnuEncostaH"))->trigger();
  EXPECT_EQ(w->Elemento(a)->Esquerda, 0);
  EXPECT_EQ(w->Elemento(b)->Esquerda, 0);
  EXPECT_EQ(w->Elemento(c)->Esquerda, 50) << "after the one it follows, not the widest";
  w->Comando(QStringLiteral("mnuJustCentro"))->trigger();
  for (int id : {a, b, c})
    EXPECT_EQ(w->Elemento(id)->alignHoriz, 2);
  w->EscolheLetra = [](QFont &f, QWidget *) {
    f = QFont(QStringLiteral("Courier New"), 11);
    return true;
  };
  w->Comando(QStringLiteral("mnuLetra"))->trigger();
  for (int id : {a, b, c})
    EXPECT_EQ(w->Elemento(id)->Letra.pointSize(), 11);
  EXPECT_EQ(w->Modelo().Valida(), QString());
}

} // namespace

namespace {

// A new model asks first when the page has elements, then takes the type
// chosen; an element unticked in the list is hidden and not saved.
TEST_F(EditorModelosTest, ANewModelOfAChosenTypeAndHiddenElementsLeftOut) {
  w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
  const int a = w->ElementoActual();
  w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
  QListWidget *lista = w->ListaObjectos();
  ASSERT_EQ(lista->count(), 3);
  lista->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(w->Modelo().Elementos.size(), 1);
  EXPECT_FALSE(w->Tela()->Item(a)->isVisible());
  lista->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(w->Modelo().Elementos.size(), 2);

  // The page in hand is kept by the new model.
  auto *largura = qobject_cast<QSpinBox *>(w->Painel()->Editor(QStringLiteral("LargPagina")));
  ASSERT_TRUE(largura);
  largura->setValue(9000);
  w->AplicaSeccao();
  const std::array<int, 3> zonas = w->Modelo().AltZona;

  // Given up in the type dialog: the elements stay, and the next save asks for a file.
  w->PedeFicheiroGravar = [this](QString &f, QWidget *) {
    f = pasta.filePath(QStringLiteral("novo.cfs"));
    return true;
  };
  ASSERT_TRUE(w->GuardarModelo(false));
  ASSERT_FALSE(w->FicheiroModelo().isEmpty());
  w->EscolheTipo = [](int, QWidget *) { return -1; };
  dialogs.answer(true, QStringLiteral("Ignora as alterações efectuadas."));
  w->Comando(QStringLiteral("mnuNovo"))->trigger();
  EXPECT_EQ(w->Modelo().Elementos.size(), 2);
  EXPECT_TRUE(w->FicheiroModelo().isEmpty());

  int pedidosTipo = 0;
  w->EscolheTipo = [&pedidosTipo](int, QWidget *) {
    ++pedidosTipo;
    return 11;
  };
  dialogs.answer(false, QStringLiteral("Ignora as alterações efectuadas."));
  w->Comando(QStringLiteral("mnuNovo"))->trigger();
  EXPECT_EQ(pedidosTipo, 0);
  ASSERT_FALSE(dialogs.messages().isEmpty());
  EXPECT_EQ(dialogs.messages().last().kind, 7) << "a question under the information sign, Yes or No";
  EXPECT_EQ(dialogs.messages().last().caption, QStringLiteral("CORVALUME - Editor Modelos v2021.1.1"));
  EXPECT_EQ(w->Modelo().Elementos.size(), 2);
  // The View menu's two hiding options stay as they were ticked.
  w->Comando(QStringLiteral("mnuEscondeSSIRS"))->trigger();
  w->Comando(QStringLiteral("mnuEscondeFerias"))->trigger();
  ASSERT_TRUE(w->Comando(QStringLiteral("mnuEscondeSSIRS"))->isChecked());
  dialogs.answer(true, QStringLiteral("Ignora as alterações efectuadas."));
  w->Comando(QStringLiteral("mnuNovo"))->trigger();
  EXPECT_EQ(pedidosTipo, 1);
  EXPECT_TRUE(w->Modelo().Elementos.isEmpty());
  EXPECT_TRUE(w->Comando(QStringLiteral("mnuEscondeSSIRS"))->isChecked());
  EXPECT_TRUE(w->Comando(QStringLiteral("mnuEscondeFerias"))->isChecked());
  EXPECT_TRUE(w->Modelo().EscondeSSIRS && w->Modelo().EscondeFerias);
  EXPECT_EQ(w->Modelo().LargPagina, 9000);
  EXPECT_EQ(w->Modelo().AltZona, zonas);
  EXPECT_EQ(w->TipoDoc(), 11);
  EXPECT_TRUE(w->FicheiroModelo().isEmpty());
  EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace

namespace {

// The document print dialog answers the action, the copies and the printer chosen.
TEST(ImprimirDocumento, TheDialogAnswersTheChoice) {
  frm07Imprimir d;
  d.InfoTxtDoc = QStringLiteral("Factura 12");
  d.Accao = frm07Imprimir::Imprimir;
  d.EmailAuto = true;
  d.LimiteInf = 2;
  d.LimiteSup = 0;
  d.Impressoras = {QStringLiteral("Sala"), QStringLiteral("Contabilidade"), QStringLiteral("Sala")};
  d.ImpressoraDefeito = QStringLiteral("Contabilidade");
  d.Impressora = QStringLiteral("Sala");
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Visualizar/Imprimir Documentos de Facturação"));
  EXPECT_TRUE(d.OptAccao[2]->isChecked()) << "e-mail proposed in place of printing";
  EXPECT_TRUE(d.chkDirecto->isEnabled());
  EXPECT_EQ(d.LimInf->currentText(), QStringLiteral("Duplicado"));
  EXPECT_EQ(d.LimSup->currentIndex(), -1) << "0 leaves the list without a choice";
  EXPECT_EQ(d.ListaImp->currentIndex(), 2) << "the last of the equal names";
  EXPECT_FALSE(d.chkImptes->isVisible());
  // The pictures choose their option, and the frame marks the chosen one's.
  const auto emoldura = [&d](int i) {
    return d.lblBordas->geometry().contains(d.BtAccao[i]->geometry()) &&
           d.lblBordas->geometry() != d.BtAccao[i]->geometry();
  };
  EXPECT_TRUE(emoldura(2));
  QTest::mouseClick(d.BtAccao[1], Qt::LeftButton);
  EXPECT_TRUE(d.OptAccao[1]->isChecked());
  EXPECT_FALSE(d.chkDirecto->isEnabled());
  EXPECT_TRUE(emoldura(1));
  d.BtAccao[0]->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(d.OptAccao[0]->isChecked()) << "a picture taking the focus chooses its option";
  EXPECT_TRUE(emoldura(0));
  QTest::mouseClick(d.BtAccao[2], Qt::LeftButton);
  EXPECT_TRUE(emoldura(2));
  d.chkDirecto->setChecked(true);
  QTest::mouseClick(d.Confirmar, Qt::LeftButton);
  EXPECT_EQ(d.Accao, frm07Imprimir::EmailDirecto);
  EXPECT_EQ(d.LimiteInf, 2);
  EXPECT_EQ(d.LimiteSup, 0);
  EXPECT_EQ(d.Impressora, QStringLiteral("Sala"));
  EXPECT_FALSE(d.ImpTes);

  frm07Imprimir n;
  n.NaoImprimir = true;
  n.Accao = frm07Imprimir::Imprimir;
  n.PagCC = true;
  n.UsoCC = true;
  n.Impressoras = {QStringLiteral("Sala")};
  n.ImpressoraDefeito = QStringLiteral("Sala");
  n.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&n));
  // The content stays in the middle of a larger window, over its background label.
  n.resize(n.width() + 160, n.height() + 80);
  QApplication::processEvents();
  EXPECT_LE((n.frFundo->geometry().center() - n.rect().center()).manhattanLength(), 2);
  EXPECT_TRUE(n.frFundo->isAncestorOf(n.ListaImp));
  EXPECT_EQ(n.lblFundo->geometry(), n.frFundo->rect());
  EXPECT_TRUE(n.OptAccao[0]->isChecked());
  EXPECT_TRUE(n.BtAccao[1]->styleSheet().contains(QStringLiteral("red")));
  EXPECT_FALSE(n.BtAccao[2]->styleSheet().contains(QStringLiteral("red")));
  EXPECT_TRUE(n.chkImptes->isVisible());
  EXPECT_FALSE(n.chkDirecto->isEnabled());
  n.chkImptes->setChecked(true);
  QTest::mouseClick(n.Abandonar, Qt::LeftButton);
  EXPECT_EQ(n.Accao, frm07Imprimir::Abandonado);
  EXPECT_TRUE(n.ImpTes);
}

// What the caller hands in chooses the action, the copies and the printer the
// dialog opens on, and where the first key goes; "Envio directo" counts for
// the e-mail only; Esc or the close button abandon whatever was proposed.
TEST(ImprimirDocumento, TheInputsChooseTheStartAndEscAbandons) {
  const struct {
    const char *nome;
    int accao;
    bool emailAuto, naoImprimir;
    int limiteInf, limiteSup;
    const char *impressora;
    int escolhida, inf, sup, imp; // the option chosen, the copy lists' and the printer list's rows
  } casos[] = {
      {"e-mail proposed only in place of printing", 0, true, false, 1, 8, "Sala", 0, 0, 7, 0},
      {"not to be printed: always the view", 2, false, true, 3, 4, "Sala", 0, 2, 3, 0},
      {"0 leaves no copy, 9 keeps the first choice", 1, false, false, 0, 9, "Arquivo", 1, -1, 7, 2},
      {"an unknown printer gives the default one", 2, false, false, -1, 2, "Outra", 2, 0, 1, 1},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.nome);
    frm07Imprimir d;
    d.Accao = c.accao;
    d.EmailAuto = c.emailAuto;
    d.NaoImprimir = c.naoImprimir;
    d.LimiteInf = c.limiteInf;
    d.LimiteSup = c.limiteSup;
    d.Impressoras = {QStringLiteral("Sala"), QStringLiteral("Contabilidade"), QStringLiteral("Arquivo")};
    d.ImpressoraDefeito = QStringLiteral("Contabilidade");
    d.Impressora = QString::fromLatin1(c.impressora);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_TRUE(d.OptAccao[c.escolhida]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), d.OptAccao[c.escolhida]) << "the first key on the chosen action";
    EXPECT_EQ(d.chkDirecto->isEnabled(), c.escolhida == 2);
    EXPECT_EQ(d.LimInf->currentIndex(), c.inf);
    EXPECT_EQ(d.LimSup->currentIndex(), c.sup);
    EXPECT_EQ(d.ListaImp->currentIndex(), c.imp);
    EXPECT_FALSE(d.LimInf->isEnabled() || d.LimSup->isEnabled()) << "only with the range ticked";
    QTest::mouseClick(d.ChkPag, Qt::LeftButton);
    EXPECT_TRUE(d.LimInf->isEnabled() && d.LimSup->isEnabled());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Accao, frm07Imprimir::Abandonado);
    EXPECT_EQ(d.LimiteInf, c.inf + 1);
    EXPECT_EQ(d.LimiteSup, c.sup + 1);
    EXPECT_TRUE(d.Paginas);
    EXPECT_EQ(d.Impressora, d.Impressoras.value(c.imp));
  }
  // "Envio directo" ticked for the e-mail, then printing chosen: printing.
  frm07Imprimir d;
  d.Accao = frm07Imprimir::Email;
  d.Impressoras = {QStringLiteral("Sala")};
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  d.chkDirecto->setChecked(true);
  QTest::mouseClick(d.OptAccao[1], Qt::LeftButton, {}, QPoint(6, d.OptAccao[1]->height() / 2));
  EXPECT_TRUE(d.chkDirecto->isChecked()) << "its tick stays";
  EXPECT_FALSE(d.chkDirecto->isEnabled());
  QTest::mouseClick(d.Confirmar, Qt::LeftButton);
  EXPECT_EQ(d.Accao, frm07Imprimir::Imprimir);
  // Closed by its button: abandoned too.
  frm07Imprimir x;
  x.Accao = frm07Imprimir::Imprimir;
  x.Impressoras = {QStringLiteral("Sala")};
  x.show();
  x.close();
  EXPECT_EQ(x.Accao, frm07Imprimir::Abandonado);
}

} // namespace

namespace {

TEST_F(EditorModelosTest, TheViewMenuShowsAndHidesThePanels) {
  QAction *lista = w->Comando(QStringLiteral("mnuListaCampos"));
  QAction *props = w->Comando(QStringLiteral("mnuPropriedades"));
  ASSERT_TRUE(lista->isChecked() && props->isChecked());
  lista->trigger();
  EXPECT_FALSE(w->ListaObjectos()->isVisible());
  EXPECT_FALSE(w->Comando(QStringLiteral("mnuIrPara"))->isEnabled());
  props->trigger();
  EXPECT_FALSE(w->findChild<QWidget *>(QStringLiteral("frProp"))->isVisible());
  lista->trigger();
  props->trigger();
  EXPECT_TRUE(w->ListaObjectos()->isVisible());
  EXPECT_TRUE(w->findChild<QWidget *>(QStringLiteral("frProp"))->isVisible());
  w->Comando(QStringLiteral("mnuIrPara"))->trigger();
  EXPECT_TRUE(w->ListaObjectos()->hasFocus());
}

} // namespace

namespace {

// A double click on the element's text in the panel opens the text dialog:
// Enter adds a line and leaves it open, "OK" gives the element the text at
// once, "Cancelar" leaves it as it was.
TEST_F(EditorModelosTest, TheTextDialogEditsTheElementsText) {
  w->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
  const int id = w->ElementoActual();
  const QString antes = w->Elemento(id)->texto;
  ASSERT_FALSE(antes.isEmpty());
  auto responde = [antes](bool confirma, bool *aberto) {
    QTimer::singleShot(100, [antes, confirma, aberto] {
      frm2004EditTexto *d = nullptr;
      for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<frm2004EditTexto *>(t); x && x->isVisible())
          d = x;
      if (!d)
        return;
      *aberto = true;
      EXPECT_EQ(d->EditText->toPlainText(), antes);
      d->EditText->moveCursor(QTextCursor::End);
      QTest::keyClicks(d->EditText, QStringLiteral(" do"));
      QTest::keyClick(d->EditText, Qt::Key_Return);
      QTest::keyClicks(d->EditText, QStringLiteral("empregado"));
      EXPECT_TRUE(d->isVisible()) << "Enter does not close the dialog";
      QTest::mouseClick(
          d->findChild<QPushButton *>(confirma ? QStringLiteral("OKButton") : QStringLiteral("CancelButton")),
          Qt::LeftButton);
    });
  };
  QWidget *caixa = w->Painel()->Editor(QStringLiteral("texto"));
  ASSERT_TRUE(caixa);
  bool aberto = false;
  responde(false, &aberto);
  QTest::mouseDClick(caixa, Qt::LeftButton);
  EXPECT_TRUE(aberto);
  EXPECT_EQ(w->Elemento(id)->texto, antes);

  aberto = false;
  responde(true, &aberto);
  QTest::mouseDClick(w->Painel()->Editor(QStringLiteral("texto")), Qt::LeftButton);
  EXPECT_TRUE(aberto);
  EXPECT_EQ(w->Elemento(id)->texto, antes + QStringLiteral(" do\nempregado"));
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("texto")).toString(), antes + QStringLiteral(" do\nempregado"));
}

} // namespace

namespace {

// Toolbar1 keeps its buttons in order, keyed, with their tool tips; the
// arrangement buttons wait for a group and then act on it, the others run
// their menu entries.
TEST_F(EditorModelosTest, TheToolbarRunsTheCommandsByKey) {
  auto *barra = w->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
  ASSERT_TRUE(barra);
  QStringList chaves;
  for (QAction *a : barra->actions())
    chaves << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
  EXPECT_EQ(chaves.join(QLatin1Char(' ')),
            QStringLiteral(
                "| OPEN NEW SAVE | NOVO ELIMINAR | ALLEFT ALRIGHT ALTOP ALBOTTOM | SAMEW SAMEH SAMEALL | "
                "REMOVEHOR REMOVEVER | FRENTE TRAZ | JUSTL JUSTC JUSTR | FONTE | PROP CAMPOS | EMPRESA | HELP Fazer"));
  EXPECT_EQ(w->Comando(QStringLiteral("REMOVEVER"))->toolTip(), QStringLiteral("Escostar Campos na Vertical"));

  w->Comando(QStringLiteral("NOVO"))->trigger();
  const int a = w->ElementoActual();
  w->Comando(QStringLiteral("NOVO"))->trigger();
  const int b = w->ElementoActual();
  ASSERT_NE(a, b);
  EXPECT_FALSE(w->Comando(QStringLiteral("SAMEW"))->isEnabled());
  w->Elemento(a)->Largura = 3000;
  w->Elemento(b)->Largura = 1200;
  w->Tela()->Selecciona({a, b});
  ASSERT_TRUE(w->Comando(QStringLiteral("SAMEW"))->isEnabled());
  w->Comando(QStringLiteral("SAMEW"))->trigger();
  EXPECT_EQ(w->Elemento(a)->Largura, 1200) << "the element chosen last is the reference";
  w->Comando(QStringLiteral("JUSTR"))->trigger();
  EXPECT_EQ(w->Elemento(a)->alignHoriz, 1);

  QWidget *prop = w->findChild<QWidget *>(QStringLiteral("frProp"));
  ASSERT_TRUE(prop && prop->isVisible());
  w->Comando(QStringLiteral("PROP"))->trigger();
  EXPECT_FALSE(prop->isVisible());
  EXPECT_FALSE(w->Comando(QStringLiteral("mnuPropriedades"))->isChecked());
}

// The company's data from the EMPRESA drop-down become special elements:
// "$" and the item's key as their command, named and captioned by the item,
// as wide as their key asks.
TEST_F(EditorModelosTest, TheCompanyItemsPlaceSpecialElements) {
  auto *empresa = w->findChild<QToolButton *>(QStringLiteral("EMPRESA"));
  ASSERT_TRUE(empresa && empresa->menu());
  QStringList itens;
  for (QAction *a : empresa->menu()->actions())
    itens << (a->isSeparator() ? QStringLiteral("|") : a->text());
  EXPECT_EQ(itens.join(QLatin1Char(',')),
            QString::fromUtf8("Utilizador,Nome do Utilizador,|,Nome da Empresa,Sub Nome da Empresa,Morada da Empresa,"
                              "Localidade da Empresa,C.Postal da Empresa,NºCtr. Empresa,Telefones Empresa,Capital "
                              "Social Empresa,Conservatória,|,Data Sistema"));
  struct Caso {
    const char *chave, *texto;
    int largura;
  } const casos[] = {{"NC", "NºCtr. Empresa", 2000}, {"D", "Data Sistema", 1000}, {"E", "Nome da Empresa", 5000}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.chave);
    w->Comando(QStringLiteral("EMPRESA_") + QLatin1String(c.chave))->trigger();
    const cls2004EditElemento *e = w->Elemento(w->ElementoActual());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->TextoSQL, QLatin1Char('$') + QLatin1String(c.chave));
    EXPECT_TRUE(e->Especial);
    EXPECT_EQ(e->nome, QString::fromUtf8(c.texto));
    EXPECT_EQ(e->texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(qRound(e->Largura), c.largura);
    EXPECT_EQ(w->Painel()->Valor(QStringLiteral("TextoSQL")).toString(), e->TextoSQL) << "the panel shows it";
  }
  // The key decides the width, whatever the page's.
  auto *pagina = qobject_cast<QSpinBox *>(w->Painel()->Editor(QStringLiteral("LargPagina")));
  ASSERT_TRUE(pagina);
  pagina->setValue(3000);
  w->findChild<QPushButton *>(QStringLiteral("btSeccao"))->click();
  ASSERT_EQ(w->Modelo().LargPagina, 3000);
  w->Comando(QStringLiteral("EMPRESA_M"))->trigger();
  EXPECT_EQ(qRound(w->Elemento(w->ElementoActual())->Largura), 5000);
}

// The property panel keeps its properties on the tabs of the window, each
// editor under the window's control name; the tab in front stays when another
// element is shown. The ruler runs to the page's width and 1000 more.
TEST_F(EditorModelosTest, ThePanelTabsAndTheRulerFollowThePage) {
  QTabWidget *pastas = w->Painel()->Pastas();
  ASSERT_TRUE(pastas);
  const auto abas = [pastas] {
    QStringList r;
    for (int i = 0; i < pastas->count(); ++i)
      r << pastas->tabText(i);
    return r.join(QLatin1Char(','));
  };
  // A fresh window shows the Base element, the page's tab in front.
  EXPECT_EQ(abas(), QStringLiteral("Página,Campo,Outros,Cor"));
  EXPECT_EQ(pastas->currentIndex(), 0);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("nome")).toString(), QStringLiteral("Base"));
  const int etiqueta = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  EXPECT_EQ(abas(), QStringLiteral("Página,Campo,Outros,Cor"));
  for (const char *nome : {"EcrTxt_0", "ListCampo", "EcrTxt_1", "EcrTxt_2", "ListVisivel", "ListVias", "valor_0",
                           "valor_3", "ListHoriz", "txtSQL", "chkEspecial", "chkTransp", "LblCor_1", "EcrMargSup"})
    EXPECT_TRUE(w->Painel()->findChild<QWidget *>(QLatin1String(nome))) << nome;
  EXPECT_EQ(w->Painel()->Editor(QStringLiteral("nome"))->parentWidget()->objectName(), QStringLiteral("frEcrTab_1"));
  pastas->setCurrentIndex(3);
  const int codigo = w->NovoElemento(cls2004EditElemento::Especie::CodBarras);
  EXPECT_EQ(abas(), QStringLiteral("Página,Campo,Outros,Cor,cBar"));
  EXPECT_EQ(pastas->tabText(pastas->currentIndex()), QStringLiteral("Cor")) << "the tab in front stays";
  for (const char *nome : {"TipoBAR", "ListRotBar", "ecrFlag_0", "ecrFlag_3", "valor_5", "valor_6"})
    EXPECT_TRUE(w->Painel()->findChild<QWidget *>(QLatin1String(nome))) << nome;
  auto *altura = qobject_cast<QDoubleSpinBox *>(w->Painel()->Editor(QStringLiteral("BarHeight")));
  ASSERT_TRUE(altura);
  altura->setValue(12.5);
  auto *vertical = qobject_cast<QComboBox *>(w->Painel()->Editor(QStringLiteral("alignVert")));
  ASSERT_TRUE(vertical);
  vertical->setCurrentIndex(2);
  emit vertical->activated(2);
  EXPECT_NE(w->Elemento(codigo)->alignVert, 2) << "an edit waits for the panel to be applied";
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  EXPECT_FLOAT_EQ(w->Elemento(codigo)->BarHeight, 12.5f) << "the bar height in millimetres";
  EXPECT_EQ(w->Elemento(codigo)->alignVert, 2);
  w->Tela()->Selecciona({etiqueta});
  EXPECT_EQ(w->ElementoActual(), etiqueta);
  ASSERT_NE(codigo, etiqueta);

  // A name still being typed is taken by F10, as by "Aplicar Prop. Campo (F10)".
  auto *nome = qobject_cast<QLineEdit *>(w->Painel()->Editor(QStringLiteral("nome")));
  ASSERT_TRUE(nome);
  pastas->setCurrentIndex(1);
  nome->setFocus();
  QApplication::processEvents();
  QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(nome, QStringLiteral("Titulo"));
  EXPECT_NE(w->Elemento(etiqueta)->nome, QStringLiteral("Titulo"));
  QTest::keyClick(nome, Qt::Key_F10);
  EXPECT_EQ(w->Elemento(etiqueta)->nome, QStringLiteral("Titulo"));

  // The page's width from its tab: the ruler follows.
  auto *largura = qobject_cast<QSpinBox *>(w->Painel()->Editor(QStringLiteral("LargPagina")));
  ASSERT_TRUE(largura);
  largura->setValue(25000);
  w->findChild<QPushButton *>(QStringLiteral("btSeccao"))->click();
  const QStringList numeros = w->NumerosRegua();
  ASSERT_FALSE(numeros.isEmpty());
  EXPECT_EQ(numeros.first(), QStringLiteral("1000"));
  EXPECT_EQ(numeros.last(), QStringLiteral("26000"));
  EXPECT_EQ(numeros.size(), 26);
}

// The window goes while a box of its panel still holds an edit: the edit
// has no page left to change, and the window goes whole.
TEST_F(EditorModelosTest, TheWindowGoesWhileAnEditIsBeingTyped) {
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  ASSERT_NE(id, 0);
  auto *nome = qobject_cast<QLineEdit *>(w->Painel()->Editor(QStringLiteral("nome")));
  ASSERT_TRUE(nome);
  w->Painel()->Pastas()->setCurrentIndex(1);
  nome->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(nome, QStringLiteral("Novo"));
  ASSERT_TRUE(nome->isModified());
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  delete w;
  w = nullptr;
  QApplication::processEvents();
}

} // namespace
