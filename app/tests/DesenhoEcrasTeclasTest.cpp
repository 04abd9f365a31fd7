// The screen designer opened from its menu entry, on both engines, as the
// clerk reaches it: the window's place in the main window's area, the keys
// and the double clicks of the design page and of its lists, and a delete
// that leaves no control current.
#include "RegrasFluxo.h"
#include "payslips/tests/RecusaTeste.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <climits>
#include <utility>

using namespace mainteste;
using namespace mainteste::regras;

namespace {

// The employee card's extra fields, stored in an order of their own: the
// label first in the tab order, the check box no tab stop, the text box
// third, the number last.
Cls06EFObjCampo camposDoFuncionario() {
  Cls06EFObjCampo def;
  const struct {
    const char *tipo;
    int ordem;
    bool paragem;
  } campos[] = {{"TXT", 3, true}, {"LBL", 1, true}, {"FLAG", 2, false}, {"NUM", 4, true}};
  for (const auto &k : campos) {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(k.tipo);
    c.Esquerda = 600;
    c.Topo = 300 + 600 * int(def.campos.size());
    c.Largura = 1500;
    c.Altura = 315;
    c.TabIndex = k.ordem;
    c.TabStop = k.paragem;
    def.campos << c;
  }
  // The text box in a font of its own, the label captioned.
  def.campos[0].LetraName = QStringLiteral("DejaVu Serif");
  def.campos[0].LetraSize = 12;
  def.campos[0].LetraBold = true;
  def.campos[1].texto = QStringLiteral("Nome:");
  return def;
}

frm06EditForm *abreDesenhador(frmMain &m) {
  m.item(QStringLiteral("mnuCFGGeral"), 8)->trigger();
  QApplication::processEvents();
  QApplication::processEvents();
  return m.findChild<frm06EditForm *>();
}

// Opened, the designer stands in the main window's area at its least size,
// 11500 by 8000 twips (wider where its fields need it), its left and top
// half of what the area has to spare around it. The bar between the design
// and the property panel follows a drag only within its limits: never left
// of half its width, the panel never narrower than 2500 twips, the window
// resized too; a wider window widens the panel, the bar where it stood.
TEST_P(RegrasFluxo, TheDesignerOpensAtItsLeastSizeAndItsBarKeepsItsLimits) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.resize(1400, 900);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  frm06EditForm *d = abreDesenhador(m);
  ASSERT_NE(d, nullptr);
  auto *sub = qobject_cast<QMdiSubWindow *>(d->parentWidget());
  ASSERT_NE(sub, nullptr);
  const QWidget *area = sub->mdiArea()->viewport();
  const auto px = [](int twips) { return int(std::lround(twips / 15.0)); };
  // As wide again as its header band's fields and captions need, its left
  // half of what the area spares at that width.
  EXPECT_EQ(sub->height(), px(8000));
  EXPECT_GE(sub->width(), px(11500));
  EXPECT_EQ(sub->y(), px((area->height() * 15 - 8000) / 2));
  EXPECT_EQ(sub->x(), px((area->width() * 15 - sub->width() * 15) / 2));
  EXPECT_LE(sub->geometry().right(), area->width());
  EXPECT_EQ(dialogos.pending(), 0);

  // The bar dragged to either end stops at its limits; the window widened keeps them.
  QSplitter *risco = d->Divisor();
  ASSERT_NE(risco, nullptr);
  const auto arrasta = [risco](int x) {
    QSplitterHandle *barra = risco->handle(1);
    const QPoint meio(barra->width() / 2, barra->height() / 2);
    QTest::mousePress(barra, Qt::LeftButton, {}, meio);
    const QPoint alvo = barra->mapFromGlobal(risco->mapToGlobal(QPoint(x, meio.y())));
    QTest::mouseMove(barra, (meio + alvo) / 2);
    QTest::mouseMove(barra, alvo);
    QTest::mouseRelease(barra, Qt::LeftButton, {}, alvo);
  };
  const auto dentro = [risco, &px](const char *caso) {
    SCOPED_TRACE(caso);
    const QList<int> lados = risco->sizes();
    ASSERT_EQ(lados.size(), 2);
    EXPECT_GE(lados.at(0), risco->width() / 2);
    EXPECT_GE(lados.at(1), px(2500));
    EXPECT_EQ(lados.at(0) + risco->handleWidth() + lados.at(1), risco->width());
  };
  arrasta(10);
  dentro("dragged to the left");
  EXPECT_EQ(risco->sizes().at(0), risco->width() / 2);
  arrasta(risco->width() - 2);
  dentro("dragged to the right");
  EXPECT_EQ(risco->sizes().at(1), px(2500));
  // Widened, the bar keeps its place and the property panel takes the width.
  const int esquerda = risco->sizes().at(0), largura = risco->width();
  sub->resize(sub->width() + 300, sub->height());
  QApplication::processEvents();
  dentro("the window widened");
  EXPECT_EQ(risco->sizes().at(0), esquerda);
  EXPECT_EQ(risco->sizes().at(1), px(2500) + risco->width() - largura);
  d->close();
  QApplication::processEvents();
}

// Tab and Shift+Tab on the design page make the next and the previous
// control current in the tab order, passing over one that is no tab stop,
// and past the last the focus moves on; coming in by Tab the first tab stop
// is current. A double click on the page hides the selection frame,
// which no press then grabs, the control staying current; another control
// taken shows it again. A double click on the alignment, yes/no and colour
// lists takes the next entry, the first after the last. After a delete no
// control is current and the panel is empty, until Tab takes the first.
TEST_P(RegrasFluxo, TheDesignPagesKeysAndDoubleClicks) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (1, 0, 1, ?)"),
                            {camposDoFuncionario().Guarda()}))
      << ligacao->lastError().toStdString();
  frmMain &m = cria();
  m.resize(1200, 800);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  frm06EditForm *d = abreDesenhador(m);
  ASSERT_NE(d, nullptr);
  d->ListaEcras()->setCurrentIndex(1); // "Funcionarios"
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  ASSERT_EQ(d->Definicao().campos.size(), 4);
  TelaDesenho *t = d->Tela();
  ASSERT_EQ(t->Principal(), 1) << "the first control read";

  // The text box's frame dropped on the label: the box moves and the screen,
  // as read, is not marked changed; dropped back on the empty page it is.
  ASSERT_FALSE(d->Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << "as read";
  const auto arrasta = [t](QPoint de, QPoint para) {
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, t->ParaVista(de));
    QTest::mouseMove(t->viewport(), t->ParaVista((de + para) / 2));
    QTest::mouseMove(t->viewport(), t->ParaVista(para));
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, t->ParaVista(para));
  };
  arrasta(QPoint(615, 285), QPoint(1005, 1005));
  EXPECT_EQ(t->Geometria(1), QRect(990, 1020, 1500, 315));
  EXPECT_EQ(d->Definicao().campos.at(0).Topo, 1020);
  EXPECT_EQ(d->Painel()->Valor(QStringLiteral("TOPO")).toInt(), 1020);
  EXPECT_FALSE(d->Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << "dropped on a label";
  arrasta(QPoint(1005, 1005), QPoint(615, 285));
  EXPECT_EQ(t->Geometria(1), QRect(600, 300, 1500, 315));
  EXPECT_TRUE(d->Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << "dropped on the page";

  // The keys: the tab order is the label (2), the check box (3, no tab stop), the text box (1), the number (4).
  t->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(t->hasFocus());
  const struct {
    Qt::Key tecla;
    int depois;
    bool naPagina;
  } teclas[] = {{Qt::Key_Tab, 4, true}, {Qt::Key_Backtab, 1, true}, {Qt::Key_Backtab, 2, true},
                {Qt::Key_Tab, 1, true}, {Qt::Key_Tab, 4, true},     {Qt::Key_Tab, 4, false}};
  for (const auto &k : teclas) {
    SCOPED_TRACE(std::to_string(int(&k - teclas)));
    QTest::keyClick(QApplication::focusWidget(), k.tecla);
    EXPECT_EQ(t->Principal(), k.depois);
    EXPECT_EQ(t->hasFocus(), k.naPagina);
  }
  ASSERT_EQ(QApplication::focusWidget(), d->ListaCampos()) << "the focus moved on past the last";
  // Come to by Tab from the first tab's caption, the page takes the first tab stop.
  d->TextoPasta()->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(d->TextoPasta(), Qt::Key_Tab);
  EXPECT_TRUE(t->hasFocus());
  EXPECT_EQ(t->Principal(), 2) << "the label, first in the tab order";
  QTest::keyClick(t, Qt::Key_Tab);
  QTest::keyClick(t, Qt::Key_Tab);
  ASSERT_EQ(t->Principal(), 4);

  // A double click on the empty page: the frame hidden, the control current and not dragged by its frame.
  QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, t->ParaVista(QPoint(6000, 3000)));
  EXPECT_FALSE(t->MolduraVisivel());
  EXPECT_EQ(t->Principal(), 4);
  const QRect numero = t->Geometria(4);
  QTest::mousePress(t->viewport(), Qt::LeftButton, {}, t->ParaVista(numero.topLeft() - QPoint(15, 15)));
  QTest::mouseMove(t->viewport(), t->ParaVista(QPoint(4000, 1000)));
  QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, t->ParaVista(QPoint(4000, 1000)));
  EXPECT_EQ(t->Geometria(4), numero);
  EXPECT_EQ(t->Principal(), 4);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->ParaVista(QPoint(900, 450)));
  EXPECT_EQ(t->Principal(), 1);
  EXPECT_TRUE(t->MolduraVisivel()) << "another control taken";

  // The text box's lists, each double clicked as the clerk does it.
  const struct {
    const char *chave;
    QString antes, depois;
  } listas[] = {{"ALINHAMENTO", QStringLiteral("0-Esquerda"), QStringLiteral("1-Direita")},
                {"ALINHAMENTO", QStringLiteral("1-Direita"), QStringLiteral("2-Centrado")},
                {"ALINHAMENTO", QStringLiteral("2-Centrado"), QStringLiteral("0-Esquerda")},
                {"TABSTOP", QStringLiteral("Sim"), QStringLiteral("Não")},
                {"TABSTOP", QStringLiteral("Não"), QStringLiteral("Sim")},
                {"COR", QString(), QStringLiteral("Barra Activa")},
                {"COR", QStringLiteral("Barra Activa"), QStringLiteral("Texto Barra Activa")}};
  for (const auto &l : listas) {
    SCOPED_TRACE(std::string(l.chave) + " " + l.antes.toStdString());
    auto *lista = qobject_cast<QComboBox *>(d->Painel()->Editor(QString::fromLatin1(l.chave)));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->currentText(), l.antes);
    QTest::mouseDClick(lista, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_EQ(lista->currentText(), l.depois);
  }
  const CampoEcra &texto = d->Definicao().campos.at(0);
  EXPECT_EQ(texto.Alignment, 0);
  EXPECT_TRUE(texto.TabStop);
  EXPECT_EQ(texto.Cor, 0x80000009u) << "Texto Barra Activa";
  EXPECT_TRUE(d->Tecla(QStringLiteral("GRAVAR"))->isEnabled());

  // Deleted, none is current; Tab on the page takes the first tab stop.
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste campo?"));
  d->Tecla(QStringLiteral("ELIMINAR"))->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(d->Definicao().campos.size(), 3);
  EXPECT_EQ(t->Principal(), 0);
  EXPECT_TRUE(d->Painel()->Chaves().isEmpty());
  EXPECT_EQ(d->ListaCampos()->currentIndex(), -1);
  t->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(t, Qt::Key_Tab);
  EXPECT_EQ(t->Principal(), 1) << "the label, first in the tab order";
  EXPECT_EQ(d->Painel()->Valor(QStringLiteral("TIPO")).toString(), QStringLiteral("Etiqueta"));
  d->close();
  QApplication::processEvents();
}

// The header of a screen read: the size boxes show the type's own size (a
// host card's extra fields keep it, whatever the definition holds, and are
// saved at it); a host card's screen title stays closed, its stored title
// saved back; editing the header marks nothing changed, "Gravar" on the
// toolbar staying off, and the texts are saved as typed, blanks and all.
// Opened and after "Anular" the header is empty, the sizes 0, while the
// detail list's tab and the page stay as they were until EXECUTA with
// nothing chosen hides the tab and shows that entry's size.
TEST_P(RegrasFluxo, TheHeaderShowsTheTypesSizeAndMarksNothingChanged) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo guardado = camposDoFuncionario();
  guardado.FormLargura = 20000;
  guardado.FormAltura = 9000;
  guardado.FormNome = QStringLiteral("Lojas");
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TituloEcran, ObjEcran) "
                                   "VALUES (2, 0, 1, 'Lojas', ?)"),
                    {guardado.Guarda()}))
      << ligacao->lastError().toStdString();
  frmMain &m = cria();
  m.resize(1200, 800);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  frm06EditForm *d = abreDesenhador(m);
  ASSERT_NE(d, nullptr);
  auto *largura = d->findChild<QSpinBox *>(QStringLiteral("RecNum_0"));
  auto *altura = d->findChild<QSpinBox *>(QStringLiteral("RecNum_1"));
  auto *menu = d->findChild<QComboBox *>(QStringLiteral("RecList"));
  ASSERT_TRUE(largura && altura && menu);
  const auto tamanho = [&] { return QSize(largura->value(), altura->value()); };
  EXPECT_EQ(tamanho(), QSize(0, 0)) << "opened";
  EXPECT_EQ(menu->currentIndex(), 0);

  d->ListaEcras()->setCurrentIndex(2); // "Estabelecimentos"
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  ASSERT_EQ(d->Definicao().campos.size(), 4);
  EXPECT_EQ(tamanho(), QSize(7455, 3255)) << "the host's size, not the definition's";
  QAction *gravar = d->Tecla(QStringLiteral("GRAVAR"));
  EXPECT_FALSE(gravar->isEnabled()) << "as read";
  // The title, the detail list's caption, the active flag and the first tab's caption, as the clerk edits them.
  auto *titulo = d->findChild<QLineEdit *>(QStringLiteral("RecTxt_5"));
  auto *etiqueta = d->findChild<QLineEdit *>(QStringLiteral("RecTxt_7"));
  auto *activo = d->findChild<QCheckBox *>(QStringLiteral("RecFlag_0"));
  ASSERT_TRUE(titulo && etiqueta && activo);
  ASSERT_TRUE(etiqueta->isEnabled() && activo->isEnabled());
  EXPECT_FALSE(titulo->isEnabled()) << "a host card's title";
  EXPECT_EQ(titulo->text(), QStringLiteral("Lojas"));
  // The detail list's caption stands on its tab.
  ASSERT_NO_FATAL_FAILURE(clicaPasta(*d, 1));
  const struct {
    QLineEdit *caixa;
    QString texto;
  } textos[] = {{etiqueta, QStringLiteral(" Detalhe  ")}, {d->TextoPasta(), QStringLiteral("Dados")}};
  for (const auto &k : textos) {
    k.caixa->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    k.caixa->selectAll();
    QTest::keyClicks(k.caixa, k.texto);
    QTest::keyClick(k.caixa, Qt::Key_Tab);
    EXPECT_FALSE(gravar->isEnabled()) << k.caixa->objectName().toStdString();
  }
  const bool eraActivo = activo->isChecked();
  QTest::mouseClick(activo, Qt::LeftButton, {}, QPoint(4, activo->height() / 2));
  ASSERT_NE(activo->isChecked(), eraActivo);
  EXPECT_FALSE(gravar->isEnabled()) << "Activo";
  EXPECT_TRUE(d->Tecla(QStringLiteral("ANULAR"))->isEnabled());

  // Saved by its button, as typed and at the host's size.
  auto *btSave = d->findChild<QPushButton *>(QStringLiteral("btSave"));
  ASSERT_TRUE(btSave && btSave->isEnabled());
  QTest::mouseClick(btSave, Qt::LeftButton);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT TituloEcran FROM Ecran WHERE NumEcran = 2")).toString(),
            QStringLiteral("Lojas"));
  Cls06EFObjCampo lida;
  int tipo = -1;
  QString erro;
  ASSERT_TRUE(ArquivoEcran::Le(*ligacao, 2, lida, tipo, erro)) << erro.toStdString();
  EXPECT_EQ(lida.FormNome, QStringLiteral("Lojas"));
  EXPECT_EQ(lida.TabCaption(1), QStringLiteral(" Detalhe  "));
  EXPECT_EQ(lida.TabCaption(0), QStringLiteral("Dados"));
  EXPECT_EQ(lida.EcraActivo, !eraActivo);
  EXPECT_EQ(QSize(lida.FormLargura, lida.FormAltura), QSize(7455, 3255));

  // "Anular" empties the header, its sizes 0, and brings the list back to
  // "Escolher..."; the detail list's tab and the page wait for EXECUTA.
  d->Tecla(QStringLiteral("ANULAR"))->trigger();
  EXPECT_EQ(tamanho(), QSize(0, 0)) << "after Anular";
  EXPECT_TRUE(titulo->text().isEmpty());
  EXPECT_FALSE(activo->isChecked());
  EXPECT_EQ(menu->currentIndex(), 0);
  EXPECT_EQ(d->ListaEcras()->currentIndex(), 0);
  EXPECT_TRUE(d->ListaEcras()->isEnabled());
  EXPECT_TRUE(d->Definicao().campos.isEmpty());
  EXPECT_TRUE(d->Pastas()->tabBar()->isTabVisible(1)) << "after Anular";
  EXPECT_EQ(d->Tela()->Papel(), QSize(7455, 3255)) << "after Anular";
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  EXPECT_EQ(tamanho(), QSize(6500, 4100));
  EXPECT_FALSE(d->Pastas()->tabBar()->isTabVisible(1));
  EXPECT_EQ(d->Tela()->Papel(), QSize(6500, 4100));
  // Every host card's title stays closed while its extra fields are designed.
  for (int posicao : {1, 3, 4}) {
    d->ListaEcras()->setCurrentIndex(posicao);
    d->Tecla(QStringLiteral("EXECUTA"))->trigger();
    ASSERT_EQ(d->Estado(), 0);
    EXPECT_FALSE(titulo->isEnabled()) << d->ListaEcras()->currentText().toStdString();
    d->Tecla(QStringLiteral("ANULAR"))->trigger();
  }
  EXPECT_EQ(dialogos.pending(), 0);
  d->close();
  QApplication::processEvents();
}

// The property rows are edited as the grid's cells, under its captions
// "Propriedade" and "Valor": a number typed or stepped and then Escape
// brings the row's value back and applies nothing, neither then nor when
// the row is left, and the screen stays unmarked; an open list closed with
// Escape chooses nothing; Enter applies the number. The free-text box
// selects its whole text when it gets the focus by the mouse; "Tipo Letra" shows the font's name
// beside its "..." button.
TEST_P(RegrasFluxo, ThePropertyRowsAreEditedAsTheGridsCells) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (1, 0, 1, ?)"),
                            {camposDoFuncionario().Guarda()}))
      << ligacao->lastError().toStdString();
  frmMain &m = cria();
  m.resize(1200, 800);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  frm06EditForm *d = abreDesenhador(m);
  ASSERT_NE(d, nullptr);
  d->ListaEcras()->setCurrentIndex(1); // "Funcionarios"
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  ASSERT_EQ(d->Tela()->Principal(), 1) << "the text box";
  QAction *gravar = d->Tecla(QStringLiteral("GRAVAR"));
  ASSERT_FALSE(gravar->isEnabled());
  PainelPropriedades *p = d->Painel();
  for (const auto &[nome, texto] : {std::pair{"ColunaPropriedade", "Propriedade"}, std::pair{"ColunaValor", "Valor"}}) {
    auto *c = p->findChild<QLabel *>(QString::fromLatin1(nome));
    ASSERT_NE(c, nullptr) << nome;
    EXPECT_EQ(c->text(), QString::fromLatin1(texto));
    EXPECT_TRUE(c->isVisible());
  }

  const auto valores = [d] {
    const CampoEcra &c = d->Definicao().campos.at(0);
    return std::vector<int>{c.TabIndex, c.Topo, c.Esquerda, c.Largura, c.Altura, c.MaxLength};
  };
  const std::vector<int> antes = valores();
  const struct {
    const char *chave;
    Qt::Key tecla; // typed over the value, or a step
  } casos[] = {{"ORDEM", Qt::Key_7},   {"TOPO", Qt::Key_7},    {"ESQUERDA", Qt::Key_Up}, {"LARGURA", Qt::Key_7},
               {"ALTURA", Qt::Key_Up}, {"TAMANHO", Qt::Key_7}, {"TOPO", Qt::Key_Down}};
  for (const auto &k : casos) {
    SCOPED_TRACE(k.chave);
    auto *n = qobject_cast<QSpinBox *>(p->Editor(QString::fromLatin1(k.chave)));
    ASSERT_NE(n, nullptr);
    const QString mostrado = n->text();
    n->setFocus(Qt::MouseFocusReason);
    if (k.tecla == Qt::Key_7) {
      n->selectAll();
      QTest::keyClicks(n, QStringLiteral("777"));
    } else {
      QTest::keyClick(n, k.tecla);
    }
    ASSERT_NE(n->text(), mostrado);
    QTest::keyClick(n, Qt::Key_Escape);
    EXPECT_EQ(n->text(), mostrado);
    d->ListaCampos()->setFocus(Qt::TabFocusReason); // the row left
    QApplication::processEvents();
    EXPECT_EQ(valores(), antes);
    EXPECT_EQ(p->Valor(QString::fromLatin1(k.chave)).toString(), mostrado);
    EXPECT_FALSE(gravar->isEnabled());
  }
  // The font's name alone beside the "..." button.
  auto *letra = qobject_cast<QLabel *>(p->Editor(QStringLiteral("LETRA")));
  ASSERT_NE(letra, nullptr);
  EXPECT_EQ(letra->text(), QStringLiteral("DejaVu Serif"));
  EXPECT_NE(p->findChild<QPushButton *>(QStringLiteral("botao")), nullptr);
  // The label's caption taken by the mouse: its whole text selected.
  d->Tela()->Selecciona({2});
  QApplication::processEvents();
  auto *texto = qobject_cast<QLineEdit *>(p->Editor(QStringLiteral("TEXTO")));
  ASSERT_NE(texto, nullptr);
  texto->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(texto->hasFocus());
  EXPECT_EQ(texto->selectedText(), QStringLiteral("Nome:"));
  d->Tela()->Selecciona({1});
  QApplication::processEvents();
  // An open list closed with Escape: nothing chosen.
  auto *alinhamento = qobject_cast<QComboBox *>(p->Editor(QStringLiteral("ALINHAMENTO")));
  ASSERT_NE(alinhamento, nullptr);
  alinhamento->setFocus();
  alinhamento->showPopup();
  QTest::keyClick(alinhamento->view(), Qt::Key_Down);
  QTest::keyClick(alinhamento->view(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(alinhamento->currentText(), QStringLiteral("0-Esquerda"));
  EXPECT_EQ(d->Definicao().campos.at(0).Alignment, 0);
  EXPECT_FALSE(gravar->isEnabled());
  // Enter applies the number typed, and marks the screen changed.
  auto *topo = qobject_cast<QSpinBox *>(p->Editor(QStringLiteral("TOPO")));
  topo->setFocus(Qt::MouseFocusReason);
  topo->selectAll();
  QTest::keyClicks(topo, QStringLiteral("705"));
  QTest::keyClick(topo, Qt::Key_Return);
  EXPECT_EQ(d->Definicao().campos.at(0).Topo, 705);
  EXPECT_EQ(d->Tela()->Geometria(1).top(), 705);
  EXPECT_TRUE(gravar->isEnabled());

  EXPECT_EQ(dialogos.pending(), 0);
  d->close();
  QApplication::processEvents();
}

} // namespace

// The keys the program has pictures for show them, their caption the tip;
// the others show their caption. A title typed before a free screen's
// search stays when the search starts a new screen; the rule number takes
// the rules' own range. Closed by SAIR with a design unsaved, nothing is
// asked and the design is lost: opened again from its menu entry the
// designer starts afresh, nothing chosen, its header empty, placed again in
// the middle of the area, and reads through a connection of its own.
TEST_P(RegrasFluxo, TheDesignerKeepsItsHeaderAndStartsAfreshWhenOpenedAgain) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.resize(1400, 900);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  frm06EditForm *d = abreDesenhador(m);
  ASSERT_NE(d, nullptr);
  // Where it opens; a screen loaded may have it grow to hold its property rows.
  ASSERT_NE(qobject_cast<QMdiSubWindow *>(d->parentWidget()), nullptr);
  const QPoint aberto = d->parentWidget()->pos();
  for (const char *k : {"GRAVAR", "ANULAR", "EXECUTA", "ELIMINAR", "HELP", "SAIR"}) {
    SCOPED_TRACE(k);
    QAction *a = d->Tecla(QString::fromLatin1(k));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->icon().isNull());
    EXPECT_FALSE(a->toolTip().isEmpty());
  }
  for (const char *k : {"IMPORT", "EXPORT", "GOFRONT", "GOBACK", "TEXTBOX", "CHECKBOX"}) {
    SCOPED_TRACE(k);
    QAction *a = d->Tecla(QString::fromLatin1(k));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->icon().isNull());
    EXPECT_FALSE(a->text().isEmpty());
  }

  d->ListaEcras()->setCurrentIndex(5); // "Livre"
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  ASSERT_EQ(d->Estado(), 2);
  auto *titulo = d->findChild<QLineEdit *>(QStringLiteral("RecTxt_5"));
  // Open, but in the window's colour while a number is chosen.
  ASSERT_TRUE(titulo && titulo->isEnabled());
  EXPECT_EQ(titulo->palette().color(QPalette::Base), titulo->palette().color(QPalette::Window));
  auto *codigo = d->findChild<QSpinBox *>(QStringLiteral("RecCodigo"));
  auto *regra = d->findChild<QSpinBox *>(QStringLiteral("RecNum_2"));
  ASSERT_TRUE(titulo && codigo && regra);
  titulo->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(titulo, QStringLiteral("Viaturas"));
  codigo->setValue(7);
  d->findChild<QPushButton *>(QStringLiteral("btPesquisa"))->click();
  QApplication::processEvents();
  ASSERT_EQ(d->Estado(), 1);
  EXPECT_EQ(titulo->text(), QStringLiteral("Viaturas")) << "kept by the search of a new screen";
  EXPECT_EQ(d->Definicao().campos.size(), 4) << "the code frame";
  // The rule number is any whole number of its 32 bits, typed as the clerk types it on the detail list's tab.
  ASSERT_NO_FATAL_FAILURE(clicaPasta(*d, 1));
  for (const auto &[typed, numero] : {std::pair{"2147483647", 2147483647}, std::pair{"-2147483648", INT_MIN},
                                      std::pair{"1000000", 1000000}, std::pair{"654321", 654321}}) {
    SCOPED_TRACE(typed);
    regra->setFocus(Qt::MouseFocusReason);
    regra->selectAll();
    QTest::keyClicks(regra, QString::fromLatin1(typed));
    QTest::keyClick(regra, Qt::Key_Tab);
    EXPECT_EQ(regra->value(), numero);
  }

  // Unsaved, moved aside and closed by SAIR: a text box added on the design's page.
  ASSERT_NO_FATAL_FAILURE(clicaPasta(*d, 0));
  d->Tecla(QStringLiteral("TEXTBOX"))->trigger();
  ASSERT_EQ(d->Definicao().campos.size(), 5);
  // EXECUTA again on "Livre": back to choosing a number, what lies on the page left there.
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  EXPECT_EQ(d->Estado(), 2);
  EXPECT_EQ(d->Definicao().campos.size(), 5);
  EXPECT_EQ(d->Tela()->Papel(), QSize(8000, 4500));
  // A stored screen that cannot be read: told, and the page emptied as every load empties it.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (10008, 1, 1, ?)"),
                            {QByteArray("não é um ecrã")}));
  dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR ECRÃ"));
  codigo->setValue(8);
  d->findChild<QPushButton *>(QStringLiteral("btPesquisa"))->click();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(d->Definicao().campos.isEmpty());
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Ecran")));
  auto *sub = qobject_cast<QMdiSubWindow *>(d->parentWidget());
  ASSERT_NE(sub, nullptr);
  sub->move(0, 0);
  d->Tecla(QStringLiteral("SAIR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ecran")).toInt(), 0) << "nothing saved";

  frm06EditForm *outra = abreDesenhador(m);
  ASSERT_NE(outra, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(outra->Estado(), -1);
  EXPECT_EQ(outra->ListaEcras()->currentIndex(), 0);
  EXPECT_TRUE(outra->ListaEcras()->isEnabled());
  EXPECT_TRUE(outra->Definicao().campos.isEmpty());
  EXPECT_FALSE(outra->Pastas()->tabBar()->isTabVisible(1)) << "nothing chosen: no detail list's tab";
  EXPECT_EQ(outra->Tela()->Papel(), QSize(6500, 4100));
  auto *titulo2 = outra->findChild<QLineEdit *>(QStringLiteral("RecTxt_5"));
  ASSERT_NE(titulo2, nullptr);
  EXPECT_TRUE(titulo2->text().isEmpty());
  EXPECT_EQ(outra->findChild<QSpinBox *>(QStringLiteral("RecNum_2"))->value(), 0);
  auto *sub2 = qobject_cast<QMdiSubWindow *>(outra->parentWidget());
  ASSERT_NE(sub2, nullptr);
  EXPECT_EQ(sub2->pos(), aberto) << "placed again";

  // Its connection opened again: a screen saved meanwhile is read.
  Cls06EFObjCampo guardado;
  guardado.campos = frm06EditForm::CamposCodigo();
  guardado.FormNome = QStringLiteral("Frota");
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TituloEcran, ObjEcran) "
                                   "VALUES (10007, 1, 1, 'Frota', ?)"),
                    {guardado.Guarda()}))
      << ligacao->lastError().toStdString();
  outra->ListaEcras()->setCurrentIndex(5);
  outra->Tecla(QStringLiteral("EXECUTA"))->trigger();
  outra->findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(7);
  outra->findChild<QPushButton *>(QStringLiteral("btPesquisa"))->click();
  QApplication::processEvents();
  EXPECT_EQ(titulo2->text(), QStringLiteral("Frota"));
  EXPECT_EQ(dialogos.pending(), 0);
  outra->close();
  QApplication::processEvents();
}

// A stored free screen far larger than any default: its size boxes show it
// whole and a save writes it back as it was read; a larger one typed and
// left is applied. Enter in a size box checks nothing: only leaving it tells
// a size below the least, corrects and applies it. The first tab's caption
// follows Text1: read with the screen, typed, and emptied by "Anular".
TEST_P(RegrasFluxo, TheSizeBoxesTakeAnyStoredSizeAndCheckOnlyWhenLeft) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo guardado;
  guardado.campos = frm06EditForm::CamposCodigo();
  guardado.FormLargura = 70000;
  guardado.FormAltura = 65000;
  guardado.Caption[0] = QStringLiteral("Frota");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TituloEcran, "
                                           "ObjEcran) VALUES (10009, 1, 1, 'Frota', ?)"),
                            {guardado.Guarda()}))
      << ligacao->lastError().toStdString();
  frmMain &m = cria();
  m.resize(1400, 900);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  frm06EditForm *d = abreDesenhador(m);
  ASSERT_NE(d, nullptr);
  auto *largura = d->findChild<QSpinBox *>(QStringLiteral("RecNum_0"));
  auto *altura = d->findChild<QSpinBox *>(QStringLiteral("RecNum_1"));
  auto *dim = d->findChild<QPushButton *>(QStringLiteral("btDim"));
  ASSERT_TRUE(largura && altura && dim);
  EXPECT_EQ(d->Pastas()->tabText(0), QString()) << "opened, Text1 empty";

  // "Livre" and a code with no screen: the first tab takes the type's name.
  d->ListaEcras()->setCurrentIndex(5);
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  auto *codigo = d->findChild<QSpinBox *>(QStringLiteral("RecCodigo"));
  auto *pesquisa = d->findChild<QPushButton *>(QStringLiteral("btPesquisa"));
  escreveCaixa(codigo, QStringLiteral("8"));
  QTest::mouseClick(pesquisa, Qt::LeftButton);
  EXPECT_EQ(d->Pastas()->tabText(0), QStringLiteral("Livre"));
  d->Tecla(QStringLiteral("ANULAR"))->trigger();
  EXPECT_EQ(d->Pastas()->tabText(0), QString()) << "after Anular";
  EXPECT_EQ(d->Tela()->Papel(), QSize(8000, 4500)) << "the page as it was until EXECUTA";
  EXPECT_TRUE(d->Pastas()->tabBar()->isTabVisible(1));
  // The code frame's four fixed boxes stay drawn on the emptied page, no part of the design.
  EXPECT_EQ(d->Tela()->Ids().size(), 4);
  EXPECT_TRUE(d->Definicao().campos.isEmpty());

  d->ListaEcras()->setCurrentIndex(5);
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  escreveCaixa(codigo, QStringLiteral("9"));
  QTest::mouseClick(pesquisa, Qt::LeftButton);
  ASSERT_EQ(d->Estado(), 1);
  EXPECT_EQ(QSize(largura->value(), altura->value()), QSize(70000, 65000));
  EXPECT_EQ(d->Tela()->Papel(), QSize(70000, 65000));
  EXPECT_EQ(d->Pastas()->tabText(0), QStringLiteral("Frota")) << "read with the screen";
  // Typed in Text1, the caption follows each key.
  d->TextoPasta()->setFocus(Qt::MouseFocusReason);
  d->TextoPasta()->selectAll();
  QTest::keyClicks(d->TextoPasta(), QStringLiteral("Viat"));
  EXPECT_EQ(d->Pastas()->tabText(0), QStringLiteral("Viat"));
  QTest::keyClicks(d->TextoPasta(), QStringLiteral("uras"));
  EXPECT_EQ(d->Pastas()->tabText(0), QStringLiteral("Viaturas"));

  QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btSave")), Qt::LeftButton);
  Cls06EFObjCampo lida;
  int tipo = -1;
  QString erro;
  ASSERT_TRUE(ArquivoEcran::Le(*ligacao, 10009, lida, tipo, erro)) << erro.toStdString();
  EXPECT_EQ(QSize(lida.FormLargura, lida.FormAltura), QSize(70000, 65000)) << "saved back as read";
  EXPECT_EQ(lida.TabCaption(0), QStringLiteral("Viaturas"));

  escreveCaixa(largura, QStringLiteral("90000"));
  EXPECT_EQ(largura->value(), 90000);
  QTest::keyClick(largura, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(d->Tela()->Papel().width(), 90000) << "applied when left";

  // Below the least, Enter in the box: nothing told or applied until it is left.
  const struct {
    const char *caixa, *aviso;
    int escrito, minimo;
  } caixas[] = {{"RecNum_0", "Largura do ecrã tem de ser >= 8000.", 7000, 8000},
                {"RecNum_1", "Altura do ecrã tem de ser >= 4000.", 3000, 4000}};
  for (const auto &c : caixas) {
    SCOPED_TRACE(c.caixa);
    auto *caixa = d->findChild<QSpinBox *>(QString::fromLatin1(c.caixa));
    const QSize papel = d->Tela()->Papel();
    const int avisos = int(dialogos.messages().size());
    escreveCaixa(caixa, QString::number(c.escrito));
    QTest::keyClick(caixa, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(int(dialogos.messages().size()), avisos) << "Enter tells nothing";
    EXPECT_EQ(caixa->value(), c.escrito);
    EXPECT_TRUE(caixa->hasFocus());
    EXPECT_TRUE(dim->isEnabled());
    EXPECT_EQ(d->Tela()->Papel(), papel) << "nor applies";
    dialogos.acknowledge(QString::fromUtf8(c.aviso));
    QTest::keyClick(caixa, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(caixa->value(), c.minimo);
    EXPECT_FALSE(dim->isEnabled());
  }
  EXPECT_EQ(d->Tela()->Papel(), QSize(8000, 4000));
  EXPECT_EQ(dialogos.pending(), 0);
  d->close();
  QApplication::processEvents();
}

// Two workstations start the same new free screen: each save deletes the
// row of its number and writes its own, so the later one stands, with
// nothing asked or refused; the clerk's next save replaces it again.
TEST_P(RegrasFluxo, TheLaterSaveOfAFreeScreenReplacesTheEarlier) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.resize(1400, 900);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  frm06EditForm *d = abreDesenhador(m);
  ASSERT_NE(d, nullptr);
  d->ListaEcras()->setCurrentIndex(5); // "Livre"
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  auto *codigo = d->findChild<QSpinBox *>(QStringLiteral("RecCodigo"));
  auto *titulo = d->findChild<QLineEdit *>(QStringLiteral("RecTxt_5"));
  auto *btSave = d->findChild<QPushButton *>(QStringLiteral("btSave"));
  ASSERT_TRUE(codigo && titulo && btSave);
  escreveCaixa(codigo, QStringLiteral("12"));
  QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btPesquisa")), Qt::LeftButton);
  ASSERT_EQ(d->Estado(), 1);
  ASSERT_EQ(d->Definicao().campos.size(), 4) << "a new screen";
  titulo->setFocus(Qt::MouseFocusReason);
  titulo->selectAll();
  QTest::keyClicks(titulo, QStringLiteral("Viaturas"));

  // Meanwhile another workstation saves its own screen 12.
  Cls06EFObjCampo outro;
  outro.FormNome = QStringLiteral("Frota");
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TituloEcran, ObjEcran) "
                                   "VALUES (10012, 1, 1, 'Frota', ?)"),
                    {outro.Guarda()}))
      << ligacao->lastError().toStdString();
  const auto guardado = [&] {
    return ligacao->scalar(QStringLiteral("SELECT TituloEcran FROM Ecran WHERE NumEcran = 10012")).toString();
  };
  ASSERT_TRUE(btSave->isEnabled());
  QTest::mouseClick(btSave, Qt::LeftButton);
  EXPECT_TRUE(dialogos.messages().isEmpty()) << "nothing told";
  EXPECT_EQ(guardado(), QStringLiteral("Viaturas")) << "the later save";
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ecran WHERE NumEcran = 10012")).toInt(), 1);
  Cls06EFObjCampo lida;
  int tipo = -1;
  QString erro;
  ASSERT_TRUE(ArquivoEcran::Le(*ligacao, 10012, lida, tipo, erro)) << erro.toStdString();
  EXPECT_EQ(tipo, 1);
  EXPECT_EQ(lida.campos.size(), 4);

  // The other workstation saves again, and so does the clerk: the later one each time.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Ecran SET TituloEcran = 'Frota' WHERE NumEcran = 10012")));
  QTest::mouseClick(btSave, Qt::LeftButton);
  EXPECT_EQ(guardado(), QStringLiteral("Viaturas"));
  EXPECT_EQ(d->Estado(), 1) << "a save changes no state";
  EXPECT_EQ(dialogos.pending(), 0);
  d->close();
  QApplication::processEvents();
}

// The first tab's caption box and the design's tabs belong to the design:
// closed with nothing chosen and while a number is chosen, open on a screen
// being designed. Enter
// leaves its caret where it was; leaving the box puts it back at the start.
// A stored screen with no definition is told over an emptied page, and a
// save the database refuses is told by the common error dialog, the design
// kept and nothing stored.
TEST_P(RegrasFluxo, TheCaptionBoxFollowsTheDesignAndFailedLoadsAndSavesAreTold) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.resize(1400, 900);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  frm06EditForm *d = abreDesenhador(m);
  ASSERT_NE(d, nullptr);
  auto *text1 = d->findChild<QLineEdit *>(QStringLiteral("Text1"));
  auto *codigo = d->findChild<QSpinBox *>(QStringLiteral("RecCodigo"));
  auto *btSave = d->findChild<QPushButton *>(QStringLiteral("btSave"));
  ASSERT_TRUE(text1 && codigo && btSave);
  EXPECT_FALSE(text1->isEnabled()) << "nothing chosen";
  d->ListaEcras()->setCurrentIndex(5); // "Livre"
  d->Tecla(QStringLiteral("EXECUTA"))->trigger();
  ASSERT_EQ(d->Estado(), 2);
  EXPECT_FALSE(text1->isEnabled()) << "choosing a number";
  // Nor does the design's tab control take a click meanwhile.
  QTabBar *barra = d->Pastas()->tabBar();
  ASSERT_TRUE(barra->isTabVisible(1));
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
  EXPECT_EQ(d->Pastas()->currentIndex(), 0) << "the design area closed";

  // A stored screen whose definition is empty: told, the page emptied.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (10014, 1, 1, ?)"),
                            {QByteArray("")}));
  dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR ECRÃ"));
  escreveCaixa(codigo, QStringLiteral("14"));
  QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btPesquisa")), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0) << "the empty definition told";
  EXPECT_TRUE(d->Definicao().campos.isEmpty());
  ASSERT_EQ(d->Estado(), 1);
  EXPECT_TRUE(text1->isEnabled()) << "designing";

  // Enter keeps the caret where it stands; Tab away puts it at the start.
  text1->setFocus(Qt::MouseFocusReason);
  text1->selectAll();
  QTest::keyClicks(text1, QStringLiteral("Frota"));
  QTest::keyClick(text1, Qt::Key_Return);
  EXPECT_EQ(text1->cursorPosition(), 5);
  QTest::keyClick(text1, Qt::Key_Tab);
  EXPECT_FALSE(text1->hasFocus());
  EXPECT_EQ(text1->cursorPosition(), 0);

  // A save the database refuses: the common error dialog, the design kept, nothing stored.
  d->Tecla(QStringLiteral("TEXTBOX"))->trigger();
  ASSERT_EQ(d->Definicao().campos.size(), 1);
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Ecran")));
  ASSERT_TRUE(RecusaTeste::cria(*ligacao, QStringLiteral("Ecran"), QStringLiteral("INSERT"), QStringLiteral("1=1")));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR ECRÃ"));
  ASSERT_TRUE(btSave->isEnabled());
  QTest::mouseClick(btSave, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0) << "told by the error dialog";
  ASSERT_TRUE(RecusaTeste::retira(*ligacao, QStringLiteral("Ecran")));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ecran")).toInt(), 0);
  EXPECT_EQ(d->Definicao().campos.size(), 1) << "the design kept";
  EXPECT_EQ(text1->text(), QStringLiteral("Frota"));
  d->close();
  QApplication::processEvents();
}
