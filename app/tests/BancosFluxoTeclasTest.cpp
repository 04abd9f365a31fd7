// The keys of the bank window's branch grid and its cell editors, and the
// texts of the card and the grid shown as stored, on both engines.
#include "BancosFluxo.h"

using namespace mainteste;

namespace {

// In the branch grid, and in an editor open on one of its cells, the moves
// (Page Up and Down, Ctrl+Home and Ctrl+End) and Escape are the grid's: the
// card stays on its bank and the focus in the grid, nothing changed or
// pending alike. From the designation box Page Down still walks the banks.
TEST_P(BancosFluxo, TheBranchGridKeepsItsMovesAndEscape) {
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BPI', 'Banco BPI')");
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('MTP', 'Montepio')");
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("CGD"));
  QTreeView *v = agencias()->tableView();
  const struct {
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    const char *nome;
  } teclas[] = {{Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
                {Qt::Key_PageUp, Qt::NoModifier, "PageUp"},
                {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
                {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
                {Qt::Key_Escape, Qt::NoModifier, "Escape"}};
  const auto naGrelhaFica = [&](const char *quando) {
    for (const auto &t : teclas) {
      SCOPED_TRACE(std::string(quando) + " " + t.nome);
      // The clerk clicks the branch's code and presses the key.
      const QRect celula =
          v->visualRect(v->model()->index(0, agencias()->columnIndex(QStringLiteral("CodAgenciaBanco"))));
      QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, celula.center());
      QApplication::processEvents();
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClick(QApplication::focusWidget(), t.tecla, t.mods);
      QApplication::processEvents();
      EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("CGD"));
      QWidget *foco = QApplication::focusWidget();
      EXPECT_TRUE(foco == v || agencias()->isAncestorOf(foco)) << (foco ? foco->objectName().toStdString() : "");
    }
  };
  naGrelhaFica("nothing pending");
  ASSERT_EQ(tabela->Modo(), 3);
  // A branch changed: the card in mode 1, the keys the grid's all the same.
  escreveCelula(0, "DescAgenciaBanco", QStringLiteral("Sede Lisboa"));
  ASSERT_EQ(tabela->Modo(), 1);
  naGrelhaFica("a branch changed");
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0001 Sede Lisboa"}));
  // An editor open on a cell: its moves are the editor's, the bank stays.
  for (const auto &t : teclas) {
    SCOPED_TRACE(std::string("in the editor ") + t.nome);
    v->setFocus();
    v->setCurrentIndex(v->model()->index(0, agencias()->columnIndex(QStringLiteral("DescAgenciaBanco"))));
    QTest::keyClick(v, Qt::Key_F2);
    QWidget *editor = editorAberto();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, t.tecla, t.mods);
    QApplication::processEvents();
    EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("CGD"));
    QWidget *foco = QApplication::focusWidget();
    EXPECT_TRUE(foco == v || agencias()->isAncestorOf(foco)) << (foco ? foco->objectName().toStdString() : "");
    if (QWidget *aberto = editorAberto())
      QTest::keyClick(aberto, Qt::Key_Escape);
    assenta();
  }
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.messages().isEmpty());
  // The card's own boxes walk the banks.
  carrega("ANULAR");
  QLineEdit *nome = controlo<QLineEdit>("EcrTxt_0");
  nome->setFocus();
  QTest::keyClick(nome, Qt::Key_PageDown);
  QApplication::processEvents();
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("MTP"));
}

// A bank's designation and its branches' codes and designations show as
// stored, "´" where an apostrophe was typed; a save keeps them so.
TEST_P(BancosFluxo, ApostrophesShowAsStoredOnTheCardAndInTheBranchGrid) {
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BDO', 'Banco D´Ouro')");
  exec("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) VALUES "
       "((SELECT IdBanco FROM Banco WHERE CodBanco = 'BDO'), 'O´1', 'Sant´Ana')");
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("BDO"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QString::fromUtf8("Banco D´Ouro"));
  EXPECT_EQ(naGrelha(), std::vector<std::string>{"O´1 Sant´Ana"});
  escreveCelula(1, "CodAgenciaBanco", QStringLiteral("0002"));
  escreveCelula(1, "DescAgenciaBanco", QStringLiteral("Alfama"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(banco("BDO", "DescBanco").toString(), QString::fromUtf8("Banco D´Ouro"));
  EXPECT_EQ(guardadas("BDO"), (std::vector<std::string>{"0002 Alfama RUI", "O´1 Sant´Ana"}));
  EXPECT_EQ(naGrelha(), (std::vector<std::string>{"0002 Alfama", "O´1 Sant´Ana"}));
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
