// The monthly remuneration declaration's keys and faces, from the real main window on both engines: a letter, Enter
// and Escape on the list and on the card, the views box and the grid tools by the list's rows, the delete on a
// card over an empty list, the colours of the card's boxes by their state.
#include "DeclaracaoMensalFluxo.h"
#include "forms/ConstrutorFicha.h"

using namespace mainteste;

namespace {

// A letter typed on the list goes to the first declaration, in the order shown, whose code is that letter or
// comes after it (the row stays when none does); Escape and Enter on the list keep the window and the list.
TEST_P(DeclaracaoMensalFluxo, ALetterOnTheListFindsTheFirstCodeFromItAndEscapeKeepsTheWindow) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('A1', 'Um', 1)");
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('C3', 'Tres', 3)");
  ScriptedDialogs dialogos;
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  QWidget *lista = controlo<LayoutGrid>("GridDados")->tableView();
  const auto tecla = [&](Qt::Key k) {
    lista->setFocus();
    QTest::keyClick(lista, k);
    QApplication::processEvents();
    return tabela->ValorColunaLista(QStringLiteral("CodDMR")).trimmed().toStdString();
  };
  EXPECT_EQ(tecla(Qt::Key_B), "C3");
  EXPECT_EQ(tecla(Qt::Key_Home), "A1");
  EXPECT_EQ(tecla(Qt::Key_Z), "A1");
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('B2', 'Dois', 2)");
  tecla(Qt::Key_F5);
  EXPECT_EQ(tecla(Qt::Key_B), "B2");

  QPointer<RecordWindow> janela = tabela;
  tecla(Qt::Key_Escape);
  ASSERT_TRUE(janela && janela->isVisible());
  tecla(Qt::Key_Return);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(dialogos.pending(), 0);
}

// Escape on the card undoes a typed code (the code looked up again) and then goes on from the card as read:
// a declaration found sends the focus to "&Fechar"; a code none has leaves a new card, "&Gravar" off, and the
// focus on "&Anular".
TEST_P(DeclaracaoMensalFluxo, EscapeUndoesATypedCodeAndThenMovesOnFromTheCardAsRead) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('JAN26', 'Janeiro', 1)");
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('FEV26', 'Fevereiro', 2)");
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("JAN26"));
  const auto escape = [&](const QString &codigo) {
    QLineEdit *c = tabela->Codigo();
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, codigo);
    EXPECT_EQ(tabela->Modo(), 5) << codigo.toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    QWidget *f = QApplication::focusWidget();
    return f ? f->objectName().toStdString() : std::string();
  };
  EXPECT_EQ(escape(QStringLiteral("FEV26")), "botao_4");
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Fevereiro"));

  EXPECT_EQ(escape(QStringLiteral("MAR26")), "botao_1");
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("MAR26"));
  EXPECT_FALSE(controlo<QPushButton>("botao_0")->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The list's views box is on while the list has rows, with no view saved, and off on the card; Enter anywhere,
// with or without Shift or Ctrl, moves the focus on as Tab and nothing of the control's own runs: on the list,
// on the card's buttons, in a box and in the lines grid.
TEST_P(DeclaracaoMensalFluxo, TheViewsBoxFollowsTheRowsAndEnterMovesOnEverywhere) {
  exec("INSERT INTO DMR (IdDMR, CodDMR, DescDMR, NumPeriodo) VALUES (7, 'JAN26', 'Janeiro', 1)");
  exec("INSERT INTO DMRLinha (IdDMR, NIFLin, RAnoALin, VRendLin, TRendLin) VALUES (7, '123456789', '0', 100, 'A')");
  ScriptedDialogs dialogos;
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  auto *vistas = controlo<QComboBox>("cbViews");
  ASSERT_NE(vistas, nullptr);
  EXPECT_EQ(vistas->count(), 0) << "no view saved";
  EXPECT_TRUE(vistas->isEnabled());
  const auto enter = [&](QWidget *w, Qt::KeyboardModifiers m) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return, m);
    QApplication::processEvents();
    QApplication::processEvents();
    return QApplication::focusWidget();
  };
  for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
    SCOPED_TRACE(int(m));
    QWidget *lista = controlo<LayoutGrid>("GridDados")->tableView();
    QWidget *f = enter(lista, m);
    EXPECT_TRUE(f && f != lista) << "the focus moves on from the list";
    EXPECT_FALSE(tabela->FichaVisivel());
  }

  mostra(QStringLiteral("JAN26"));
  EXPECT_FALSE(vistas->isEnabled());
  const struct {
    const char *caso;
    QWidget *alvo;
    Qt::KeyboardModifiers teclas;
  } casos[] = {{"Novo", controlo<QPushButton>("botao_3"), Qt::NoModifier},
               {"Novo with Ctrl", controlo<QPushButton>("botao_3"), Qt::ControlModifier},
               {"Lista with Shift", controlo<QPushButton>("botao_5"), Qt::ShiftModifier},
               {"designation with Shift", controlo<QLineEdit>("EcrTxt_0"), Qt::ShiftModifier},
               {"designation with Ctrl", controlo<QLineEdit>("EcrTxt_0"), Qt::ControlModifier}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    ASSERT_NE(c.alvo, nullptr);
    QWidget *f = enter(c.alvo, c.teclas);
    EXPECT_TRUE(f && f != c.alvo) << "the focus moves on";
    EXPECT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("JAN26"));
  }
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Janeiro"));
  if (auto *pastas = tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab")))
    pastas->setCurrentIndex(1);
  QWidget *linhas = titulares()->tableView();
  ASSERT_TRUE(linhas->isVisible());
  QWidget *f = enter(linhas, Qt::NoModifier);
  EXPECT_TRUE(f && f != linhas && !titulares()->isAncestorOf(f)) << "the focus moves on from the lines";
  EXPECT_EQ(dialogos.pending(), 0);
}

// A list left without rows (another workstation deleted them) offers the card, a new declaration and the
// refresh; the grid tools, the views and the printing wait for rows.
TEST_P(DeclaracaoMensalFluxo, AListWithoutRowsLeavesTheGridToolsViewsAndPrintingOff) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('A1', 'Um', 1)");
  ScriptedDialogs dialogos;
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  const auto ligada = [&](const char *chave) { return tabela->Tecla(QString::fromLatin1(chave))->isEnabled(); };
  EXPECT_TRUE(ligada("OPGRELHA"));
  EXPECT_TRUE(ligada("LAYOUT"));
  exec("DELETE FROM DMR");
  QWidget *lista = controlo<LayoutGrid>("GridDados")->tableView();
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_F5);
  QApplication::processEvents();
  ASSERT_EQ(controlo<LayoutGrid>("GridDados")->rowCount(), 0);
  for (const char *k : {"OPGRELHA", "LAYOUT", "PREVIEW", "IMPRIMIR", "ELIMINAR", "MOVETOP", "MOVENEXT"})
    EXPECT_FALSE(ligada(k)) << k;
  EXPECT_FALSE(controlo<QComboBox>("cbViews")->isEnabled());
  for (const char *k : {"FICHA", "NOVO", "REFRESCAR"})
    EXPECT_TRUE(ligada(k)) << k;
  EXPECT_EQ(dialogos.pending(), 0);
}

// A declaration stored after the list was read, shown on the card by its code: "&Eliminar" is on, its toolbar
// key and the moves wait for the list's rows.
TEST_P(DeclaracaoMensalFluxo, OnACardOverAnEmptyListTheDeleteButtonStaysOnButNotItsKey) {
  ScriptedDialogs dialogos;
  abre();
  ASSERT_TRUE(tabela->FichaVisivel());
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('A1', 'Um', 1)");
  tabela->Codigo()->setFocus();
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("A1"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 3);
  ASSERT_EQ(controlo<LayoutGrid>("GridDados")->rowCount(), 0);
  EXPECT_TRUE(controlo<QPushButton>("botao_2")->isEnabled());
  for (const char *k : {"ELIMINAR", "MOVETOP", "MOVEBOTTOM"})
    EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card's text and list boxes take the colours of their state: locked on a new card waiting for its code, the
// button face behind the button shadow; open on a declaration shown, the window's background behind the button
// text. Their captions are not painted.
TEST_P(DeclaracaoMensalFluxo, TheCardsBoxesTakeTheColoursOfTheirState) {
  ScriptedDialogs dialogos;
  abre();
  ASSERT_TRUE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Modo(), 4);
  const QPalette sistema = QApplication::palette();
  const auto cor = [&sistema](QPalette::ColorRole r) { return sistema.color(QPalette::Active, r); };
  QList<QColor> legendas;
  const auto cores = [&](bool aberta) {
    for (const char *nome : {"EcrTxt_0", "EcrList_0"}) {
      SCOPED_TRACE(nome);
      auto *caixa = controlo<QWidget>(nome);
      ASSERT_NE(caixa, nullptr);
      EXPECT_EQ(caixa->isEnabled(), aberta);
      EXPECT_EQ(caixa->palette().color(QPalette::Base), cor(aberta ? QPalette::Base : QPalette::Button));
      EXPECT_EQ(caixa->palette().color(QPalette::Text), cor(aberta ? QPalette::ButtonText : QPalette::Dark));
      if (QLabel *legenda = ConstrutorFicha::Legenda(caixa))
        legendas << legenda->palette().color(QPalette::WindowText);
    }
  };
  cores(false);
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('A1', 'Um', 1)");
  tabela->Codigo()->setFocus();
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("A1"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 3);
  cores(true);
  ASSERT_FALSE(legendas.isEmpty());
  for (const QColor &c : legendas)
    EXPECT_EQ(c, cor(QPalette::WindowText));
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
