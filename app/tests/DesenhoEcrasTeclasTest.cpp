// The screen designer opened from its menu entry, on both engines, as the
// clerk reaches it: the window's place in the main window's area, the keys
// and the double clicks of the design page and of its lists, and a delete
// that leaves no control current.
#include "RegrasFluxo.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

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
  return def;
}

frm06EditForm *abreDesenhador(frmMain &m) {
  m.item(QStringLiteral("mnuCFGGeral"), 8)->trigger();
  QApplication::processEvents();
  QApplication::processEvents();
  return m.findChild<frm06EditForm *>();
}

// Opened, the designer stands in the main window's area at its least size,
// 11500 by 8000 twips, its left and top half of what the area has to spare.
TEST_P(RegrasFluxo, TheDesignerOpensCentredAtItsLeastSize) {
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
  // As wide again as its header band's fields and captions need, and centred at that width.
  EXPECT_EQ(sub->height(), px(8000));
  EXPECT_GE(sub->width(), px(11500));
  EXPECT_EQ(sub->y(), px((area->height() * 15 - 8000) / 2));
  EXPECT_NEAR(sub->x(), (area->width() - sub->width()) / 2, 1);
  EXPECT_EQ(dialogos.pending(), 0);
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

} // namespace
