// The model editor driven offscreen: opening a model file asks before the
// model on the page is lost, a file it cannot read leaves the page as it was,
// an element dragged on the canvas lands in the zone under it and never
// outside the page, and the model saved is the model read back.
#include "core/DialogosFicheiro.h"
#include "listings/frm2004EditTexto.h"
#include "models/FicheiroModelo.h"
#include "models/Frm2004EditPagina.h"
#include "models/frm07Imprimir.h"
#include "models/frm2004EditModDoc.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class EditorModelosTest : public ::testing::Test {
protected:
  void SetUp() override {
    w = new Frm2004EditPagina;
    w->resize(1000, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->PedeFicheiroAbrir = [this](QString &f, QWidget *) {
      ++pedidos;
      f = aAbrir;
      return true;
    };
  }
  void TearDown() override {
    if (!w)
      return;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    delete w;
  }
  QString grava(const ModeloImpressao &m, const QString &nome) {
    const QString f = pasta.filePath(nome);
    QString erro;
    EXPECT_TRUE(FicheiroModelo::Grava(m, f, erro)) << erro.toStdString();
    return f;
  }

  ScriptedDialogs dialogs;
  QTemporaryDir pasta;
  Frm2004EditPagina *w = nullptr;
  QString aAbrir;
  int pedidos = 0;
};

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
  dialogs.answer(true, QStringLiteral("Ignora as alterações efectuadas."));
  w->Comando(QStringLiteral("mnuNovo"))->trigger();
  EXPECT_EQ(pedidosTipo, 1);
  EXPECT_TRUE(w->Modelo().Elementos.isEmpty());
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

namespace {

// The kind and the barcode and QR marks are shown for each kind of element and
// never edited: the kind follows from the field and the picture flag.
TEST_F(EditorModelosTest, ThePanelShowsTheKindAndTheBarcodeMarks) {
  struct Caso {
    cls2004EditElemento::Especie especie;
    const char *campo;
    int tipo;
    bool barras, qr;
  };
  const Caso casos[] = {
      {cls2004EditElemento::Especie::Etiqueta, "", 0, false, false},
      {cls2004EditElemento::Especie::Etiqueta, "NumPessoa", 2, false, false},
      {cls2004EditElemento::Especie::Imagem, "", 1, false, false},
      {cls2004EditElemento::Especie::CodBarras, "NumPessoa", 2, true, false},
      {cls2004EditElemento::Especie::QRCode, "NumPessoa", 2, false, true},
  };
  const int outro = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  for (const Caso &c : casos) {
    const int id = w->NovoElemento(c.especie);
    ASSERT_NE(id, 0);
    w->Elemento(id)->setCampoNome(QLatin1String(c.campo));
    w->Tela()->Selecciona({outro});
    w->Tela()->Selecciona({id});
    auto *lista = qobject_cast<QComboBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("ListTipo")));
    auto *barras = qobject_cast<QCheckBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("chkBar")));
    auto *qr = qobject_cast<QCheckBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("chkQR")));
    ASSERT_TRUE(lista && barras && qr);
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->itemText(1), QStringLiteral("Imagem"));
    EXPECT_EQ(lista->currentIndex(), c.tipo) << int(c.especie) << c.campo;
    EXPECT_EQ(barras->isChecked(), c.barras) << int(c.especie);
    EXPECT_EQ(qr->isChecked(), c.qr) << int(c.especie);
    EXPECT_FALSE(lista->isEnabled() || barras->isEnabled() || qr->isEnabled());
  }
}

// What is typed in the panel reaches the element only at "Aplicar Prop. Campo
// (F10)": every box at once, the position's boxes together; an element shown
// again before that drops the edits. A field chosen becomes the text box's text.
TEST_F(EditorModelosTest, PanelEditsReachTheElementWhenApplied) {
  const int outro = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Campo);
  ASSERT_TRUE(outro && id);
  w->Elemento(id)->setCampoNome(QStringLiteral("NumPessoa"));
  w->Elemento(id)->texto = QStringLiteral("NumPessoa");
  const cls2004EditElemento antes = *w->Elemento(id);
  const auto caixa = [this](const char *chave) { return w->Painel()->Editor(QLatin1String(chave)); };
  const auto edita = [&] {
    w->Tela()->Selecciona({outro});
    w->Tela()->Selecciona({id});
    w->Painel()->Pastas()->setCurrentIndex(2);
    for (const auto &[chave, v] : {std::pair{"Esquerda", 700}, std::pair{"Topo", 45}, std::pair{"Largura", 1900}}) {
      auto *n = qobject_cast<QSpinBox *>(caixa(chave));
      ASSERT_TRUE(n) << chave;
      n->setValue(v);
    }
    auto *nome = qobject_cast<QLineEdit *>(caixa("nome"));
    ASSERT_TRUE(nome);
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Valor"));
    emit nome->editingFinished();
    // The empty field: the element becomes a label whose text is empty.
    auto *campo = qobject_cast<QComboBox *>(caixa("CampoNome"));
    ASSERT_TRUE(campo);
    ASSERT_EQ(campo->itemText(0), QString());
    campo->setCurrentIndex(0);
    emit campo->activated(0);
    EXPECT_EQ(w->Painel()->Valor(QStringLiteral("texto")).toString(), QString()) << "the field as the text";
  };
  edita();
  const cls2004EditElemento *e = w->Elemento(id);
  EXPECT_EQ(e->Esquerda, antes.Esquerda);
  EXPECT_EQ(e->Topo, antes.Topo);
  EXPECT_EQ(e->Largura, antes.Largura);
  EXPECT_EQ(e->nome, antes.nome);
  EXPECT_EQ(e->CampoNome(), antes.CampoNome());
  EXPECT_EQ(e->texto, antes.texto);

  // Shown again before it was applied: the element as it was.
  w->Tela()->Selecciona({outro});
  w->Tela()->Selecciona({id});
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("nome")).toString(), antes.nome);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Esquerda")).toInt(), qRound(antes.Esquerda));

  edita();
  caixa("Esquerda")->setFocus();
  QApplication::processEvents();
  QTest::keyClick(caixa("Esquerda"), Qt::Key_F10);
  e = w->Elemento(id);
  EXPECT_EQ(qRound(e->Esquerda), 700);
  EXPECT_EQ(qRound(e->Topo), 45);
  EXPECT_EQ(qRound(e->Largura), 1900);
  EXPECT_EQ(e->nome, QStringLiteral("Valor"));
  EXPECT_EQ(e->CampoNome(), QString());
  EXPECT_EQ(e->texto, QString());
  EXPECT_EQ(e->Tipo(), 0) << "without a field: a label";
  EXPECT_EQ(w->Tela()->Geometria(id).left(), 700) << "the box on the page follows";

  // Its entry in the element list is named by the kind it now has.
  const auto entrada = [this](int n) {
    for (int i = 0; i < w->ListaObjectos()->count(); ++i)
      if (w->ListaObjectos()->item(i)->data(Qt::UserRole).toInt() == n)
        return w->ListaObjectos()->item(i)->text();
    return QString();
  };
  EXPECT_EQ(entrada(id), QStringLiteral("Valor(Etiqueta)"));
  w->Elemento(id)->setCampoNome(QStringLiteral("NumPessoa"));
  w->Elemento(id)->campo = 7;
  w->Tela()->Selecciona({outro});
  w->Tela()->Selecciona({id});
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  EXPECT_EQ(entrada(id), QStringLiteral("(7)")) << "a data field by its catalogue number";
}

// The page tab holds the zone list and one height box, for the zone chosen
// there; the height and the page's width reach the model by "Aplicar
// Largura/Altura (F11)", and only the chosen zone's height changes.
TEST_F(EditorModelosTest, TheZoneChosenOnThePageTabTakesItsHeightAtF11) {
  auto *zonas = qobject_cast<QComboBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("ListLocal")));
  ASSERT_TRUE(zonas);
  ASSERT_EQ(zonas->count(), 3);
  EXPECT_EQ(zonas->itemText(2), QStringLiteral("Roda-Pé"));
  EXPECT_EQ(zonas->currentIndex(), w->ZonaActual());
  EXPECT_FALSE(w->Painel()->findChild<QWidget *>(QStringLiteral("EcrAltSec_0")));
  const ModeloImpressao antes = w->Modelo();
  zonas->setCurrentIndex(2);
  emit zonas->activated(2);
  QApplication::processEvents();
  EXPECT_EQ(w->ZonaActual(), 2);
  auto *altura = qobject_cast<QSpinBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("EcrAltSec")));
  auto *largura = qobject_cast<QSpinBox *>(w->Painel()->findChild<QWidget *>(QStringLiteral("EcrLargPag")));
  ASSERT_TRUE(altura && largura);
  EXPECT_EQ(altura->value(), antes.AltZona[2]);
  altura->setValue(antes.AltZona[2] + 450);
  largura->setValue(antes.LargPagina - 600);
  EXPECT_EQ(w->Modelo().AltZona, antes.AltZona) << "nothing reaches the model before F11";
  EXPECT_EQ(w->Modelo().LargPagina, antes.LargPagina);
  w->Painel()->Pastas()->setCurrentIndex(0);
  altura->setFocus();
  QApplication::processEvents();
  QTest::keyClick(altura, Qt::Key_F11);
  const ModeloImpressao depois = w->Modelo();
  EXPECT_EQ(depois.AltZona[0], antes.AltZona[0]);
  EXPECT_EQ(depois.AltZona[1], antes.AltZona[1]);
  EXPECT_EQ(depois.AltZona[2], antes.AltZona[2] + 450);
  EXPECT_EQ(depois.LargPagina, antes.LargPagina - 600);
}

} // namespace

namespace {

// A double click on the command box opens the command tester with the box's
// command, as a field's operator while the panel holds a field; "OK" fills the
// box, and the element takes it only when the panel is applied.
TEST_F(EditorModelosTest, TheCommandTesterFillsTheBoxAndTheElementTakesItWhenApplied) {
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  ASSERT_NE(id, 0);
  w->Elemento(id)->TextoSQL = QStringLiteral("$EMPRESA");
  w->Elemento(id)->setCampoNome(QStringLiteral("NumPessoa"));
  const int outro = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  w->Tela()->Selecciona({id});
  QString visto;
  int tipoVisto = -1;
  bool confirma = false;
  w->EditorComando = [&](QString &comando, int tipo, QWidget *) {
    visto = comando;
    tipoVisto = tipo;
    comando = QStringLiteral("*100");
    return confirma;
  };
  w->Painel()->Pastas()->setCurrentIndex(2);
  QWidget *caixa = w->Painel()->Editor(QStringLiteral("TextoSQL"));
  ASSERT_TRUE(caixa);
  EXPECT_EQ(caixa->toolTip(), QStringLiteral("Duplo Click -> Editor de comandos"));
  QTest::mouseDClick(caixa, Qt::LeftButton);
  EXPECT_EQ(visto, QStringLiteral("$EMPRESA"));
  EXPECT_EQ(tipoVisto, 0) << "a field in the panel: an operator on its value";
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("TextoSQL")).toString(), QStringLiteral("$EMPRESA")) << "cancelled";

  confirma = true;
  QTest::mouseDClick(w->Painel()->Editor(QStringLiteral("TextoSQL")), Qt::LeftButton);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("TextoSQL")).toString(), QStringLiteral("*100"));
  EXPECT_EQ(w->Elemento(id)->TextoSQL, QStringLiteral("$EMPRESA")) << "the panel is not applied";
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  EXPECT_EQ(w->Elemento(id)->TextoSQL, QStringLiteral("*100"));

  // Without a field in the panel the command is a label's.
  w->Tela()->Selecciona({outro});
  QTest::mouseDClick(w->Painel()->Editor(QStringLiteral("TextoSQL")), Qt::LeftButton);
  EXPECT_EQ(tipoVisto, 1);
}

} // namespace

namespace {

// The picture button asks through the open dialog; a picture chosen is the
// element's at once, with the element made see-through and both boxes ticked;
// cancelled, the element stays as it was.
TEST_F(EditorModelosTest, APictureChosenIsTheElementsAtOnce) {
  const QString imagem = pasta.filePath(QStringLiteral("logo.png"));
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(imagem));
  const int outro = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  w->Elemento(id)->Transparente = false;
  w->Tela()->Selecciona({outro});
  w->Tela()->Selecciona({id});
  CV2004CommonDlg::PedidoFicheiro pedido;
  bool escolhe = false;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    pedido = p;
    p.nomeFicheiro = imagem;
    return escolhe;
  });
  w->Painel()->Pastas()->setCurrentIndex(3);
  const auto carrega = [this] {
    QWidget *ed = w->Painel()->Editor(QStringLiteral("ImageFile"));
    ASSERT_TRUE(ed);
    auto *b = ed->findChild<QToolButton *>();
    ASSERT_TRUE(b);
    b->click();
  };
  carrega();
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_EQ(pedido.titulo, QStringLiteral("Abrir/Importar Imagem"));
  // The dialog keeps its pairs apart with NULs, and ends them with two.
  EXPECT_EQ(QString(pedido.filtro).replace(QChar(0), QLatin1Char('|')).toStdString(),
            "Imagens (*.JPG)|*.jpg|Imagens (*.GIF)|*.Gif||");
  EXPECT_FALSE(pedido.gravar);
  EXPECT_FALSE(w->Elemento(id)->TemImagem()) << "cancelled";
  EXPECT_FALSE(w->Elemento(id)->Transparente);

  escolhe = true;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = imagem;
    return escolhe;
  });
  carrega();
  CV2004CommonDlg::definirDialogoFicheiro({});
  const cls2004EditElemento *e = w->Elemento(id);
  EXPECT_TRUE(e->TemImagem());
  EXPECT_EQ(e->ImageFile, imagem);
  EXPECT_TRUE(e->Transparente);
  EXPECT_TRUE(w->Painel()->Valor(QStringLiteral("TemImagem")).toBool());
  EXPECT_TRUE(w->Painel()->Valor(QStringLiteral("Transparente")).toBool());
}

} // namespace

namespace {

// A QR code's width follows its height: the width box is not editable, a new
// height is copied into it, and a height the element refuses shows its old
// value again once applied. Its settings take the alignment's place.
// The panel is laid out by the element's kind: a barcode takes its type list
// (" Tipo") in place of the format, the bar rotation and the tab "cBar", its
// picture, line and see-through options closed and its border open; a QR code
// its settings in place of the alignment, a width it does not take and no
// picture or outline option; a label the format (" Formato "), the alignment,
// the rotation in degrees and every option.
TEST_F(EditorModelosTest, ThePanelIsLaidOutByTheElementsKind) {
  using E = cls2004EditElemento::Especie;
  const QStringList opcoes{QStringLiteral("valor_2"),  QStringLiteral("chkBorder"), QStringLiteral("chkTransp"),
                           QStringLiteral("chkLinha"), QStringLiteral("chkImagem"), QStringLiteral("chkAjusta"),
                           QStringLiteral("btPicture")};
  struct Caso {
    E especie;
    const char *nome, *formato;
    QStringList tem, naoTem, abertas;
    bool cBar;
  };
  const Caso casos[] = {
      {E::CodBarras,
       "barcode",
       " Tipo",
       {QStringLiteral("TipoBAR"), QStringLiteral("ListRotBar"), QStringLiteral("ListHoriz")},
       {QStringLiteral("EcrTxt_1"), QStringLiteral("valor_4"), QStringLiteral("EcrAltura")},
       {QStringLiteral("valor_2"), QStringLiteral("chkBorder")},
       true},
      {E::QRCode,
       "QR",
       " Formato ",
       {QStringLiteral("EcrTxt_1"), QStringLiteral("EcrAltura"), QStringLiteral("ListECL"), QStringLiteral("chkATCUD")},
       {QStringLiteral("TipoBAR"), QStringLiteral("ListRotBar"), QStringLiteral("valor_4"),
        QStringLiteral("ListHoriz")},
       {},
       false},
      {E::Etiqueta,
       "label",
       " Formato ",
       {QStringLiteral("EcrTxt_1"), QStringLiteral("valor_4"), QStringLiteral("ListHoriz")},
       {QStringLiteral("TipoBAR"), QStringLiteral("ListRotBar"), QStringLiteral("EcrAltura")},
       opcoes,
       false}};
  const auto rotulo = [this](QWidget *editor) {
    for (const QLabel *l : w->Painel()->findChildren<QLabel *>())
      if (l->buddy() == editor)
        return l->text();
    return QString();
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    w->Painel()->Editor(QStringLiteral("MargSup"))->setFocus();
    ASSERT_NE(w->NovoElemento(c.especie), 0);
    EXPECT_EQ(w->focusWidget(), w->ListaObjectos()) << "the element shown takes the list's keys";
    const auto controlo = [this](const QString &nome) { return w->Painel()->findChild<QWidget *>(nome); };
    for (const QString &nome : c.tem)
      EXPECT_TRUE(controlo(nome)) << nome.toStdString();
    for (const QString &nome : c.naoTem)
      EXPECT_FALSE(controlo(nome)) << nome.toStdString();
    for (const QString &nome : opcoes) {
      QWidget *o = controlo(nome);
      ASSERT_TRUE(o) << nome.toStdString();
      EXPECT_EQ(o->isEnabled(), c.abertas.contains(nome)) << nome.toStdString();
    }
    QWidget *formato = controlo(c.especie == E::CodBarras ? QStringLiteral("TipoBAR") : QStringLiteral("EcrTxt_1"));
    ASSERT_TRUE(formato);
    EXPECT_EQ(rotulo(formato), QString::fromUtf8(c.formato));
    bool cBar = false;
    for (int i = 0; i < w->Painel()->Pastas()->count(); ++i)
      cBar = cBar || w->Painel()->Pastas()->tabText(i) == u"cBar";
    EXPECT_EQ(cBar, c.cBar);
  }
  EXPECT_EQ(rotulo(w->Painel()->findChild<QWidget *>(QStringLiteral("ListVisivel"))),
            QStringLiteral(" Condições de Visibilidade"));
}

// The panels' close buttons do what their menu items do; the EMPRESA button's
// face places nothing (only its items do); HELP opens the window's topic.
TEST_F(EditorModelosTest, TheCloseButtonsTheCompanyButtonsFaceAndHelp) {
  struct Caso {
    const char *botao, *menu, *painel;
  };
  for (const Caso &c :
       {Caso{"btFechar_1", "mnuListaCampos", "frCampos"}, Caso{"btFechar_0", "mnuPropriedades", "frProp"}}) {
    SCOPED_TRACE(c.botao);
    QWidget *painel = w->findChild<QWidget *>(QLatin1String(c.painel));
    auto *fecha = w->findChild<QToolButton *>(QLatin1String(c.botao));
    ASSERT_TRUE(painel && fecha);
    ASSERT_TRUE(painel->isVisible());
    QTest::mouseClick(fecha, Qt::LeftButton);
    EXPECT_FALSE(painel->isVisible());
    EXPECT_FALSE(w->Comando(QLatin1String(c.menu))->isChecked());
  }
  EXPECT_FALSE(w->Comando(QStringLiteral("mnuIrPara"))->isEnabled());

  auto *empresa = w->findChild<QToolButton *>(QStringLiteral("EMPRESA"));
  ASSERT_TRUE(empresa);
  const qsizetype antes = w->Modelo().Elementos.size();
  empresa->click();
  EXPECT_EQ(w->Modelo().Elementos.size(), antes);

  w->Comando(QStringLiteral("HELP"))->trigger();
  ASSERT_EQ(dialogs.helps().size(), 1);
  EXPECT_EQ(dialogs.helps().first().helpId, 90000);
}

// The font sample takes the element's font and names it by its family; a
// font chosen on it, or through "&Letra", shows there at once.
TEST_F(EditorModelosTest, TheFontSampleTakesTheFontAndNamesIt) {
  const int id = w->NovoElemento(cls2004EditElemento::Especie::Etiqueta);
  QFont letra(QStringLiteral("DejaVu Sans"), 14);
  letra.setBold(true);
  w->Elemento(id)->Letra = letra;
  w->Tela()->Selecciona({});
  w->Tela()->Selecciona({id});
  const auto amostra = [this] { return qobject_cast<QPushButton *>(w->Painel()->Editor(QStringLiteral("Letra"))); };
  ASSERT_TRUE(amostra());
  EXPECT_EQ(amostra()->objectName(), QStringLiteral("LblLetra"));
  EXPECT_EQ(amostra()->text(), QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(amostra()->font().bold());
  EXPECT_EQ(amostra()->font().pointSize(), 14);
  w->Painel()->EscolheLetra = [](QFont &f, QWidget *) {
    f = QFont(QStringLiteral("Courier New"), 11);
    return true;
  };
  QTest::mouseClick(amostra(), Qt::LeftButton);
  EXPECT_EQ(amostra()->text(), QStringLiteral("Courier New"));
  EXPECT_EQ(amostra()->font().pointSize(), 11);
  EXPECT_EQ(w->Elemento(id)->Letra.pointSize(), 14) << "the element takes it when the panel is applied";
  w->EscolheLetra = [](QFont &f, QWidget *) {
    f = QFont(QStringLiteral("Liberation Serif"), 9);
    return true;
  };
  w->Comando(QStringLiteral("mnuLetra"))->trigger();
  EXPECT_EQ(amostra()->text(), QStringLiteral("Liberation Serif"));
}

TEST_F(EditorModelosTest, AQRCodesWidthFollowsItsHeight) {
  const int id = w->NovoElemento(cls2004EditElemento::Especie::QRCode);
  ASSERT_NE(id, 0);
  EXPECT_FALSE(w->Painel()->Editor(QStringLiteral("Largura"))->isEnabled());
  EXPECT_FALSE(w->Painel()->Tem(QStringLiteral("alignHoriz")));
  EXPECT_TRUE(w->Painel()->Tem(QStringLiteral("ErrorCorrectionLevel")));
  auto *altura = qobject_cast<QSpinBox *>(w->Painel()->Editor(QStringLiteral("Altura")));
  ASSERT_TRUE(altura);
  const int antes = qRound(w->Elemento(id)->Altura());
  altura->setValue(antes + 300);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Largura")).toInt(), antes + 300) << "copied into the width box";
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  const cls2004EditElemento *e = w->Elemento(id);
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Altura")).toInt(), qRound(e->Altura()));
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Largura")).toInt(), qRound(e->Largura));
  EXPECT_NE(qRound(e->Altura()), antes);

  const int aceite = qRound(e->Altura());
  altura = qobject_cast<QSpinBox *>(w->Painel()->Editor(QStringLiteral("Altura")));
  altura->setValue(100);
  w->findChild<QPushButton *>(QStringLiteral("btProp"))->click();
  EXPECT_EQ(qRound(w->Elemento(id)->Altura()), aceite) << "below 750 twips: refused";
  EXPECT_EQ(w->Painel()->Valor(QStringLiteral("Altura")).toInt(), aceite) << "the box shows the old height";
}

} // namespace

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
  // Sent to the back: the order on the page changes, not the list.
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
