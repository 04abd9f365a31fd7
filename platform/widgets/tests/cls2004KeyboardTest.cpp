// The keyboard sender: keystrokes reach the focused control after the
// current handler returns, as typed keys would.
#include "platform/widgets/cls2004Keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Recebida {
  QEvent::Type tipo;
  int tecla;
  Qt::KeyboardModifiers mods;
  quint32 nativos;
  QString texto;
};

class Gravador : public QWidget {
public:
  Gravador() { setFocusPolicy(Qt::StrongFocus); }
  QList<Recebida> teclas;

protected:
  void keyPressEvent(QKeyEvent *e) override { guarda(e); }
  void keyReleaseEvent(QKeyEvent *e) override { guarda(e); }

private:
  void guarda(QKeyEvent *e) {
    teclas << Recebida{e->type(), e->key(), e->modifiers(), e->nativeModifiers(), e->text()};
  }
};

void activa(QWidget &janela, QWidget *foco) {
  janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  foco->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), foco);
}

cls2004Keyboard &teclado() {
  return cls2004Keyboard::instancia();
}

TEST(Cls2004KeyboardTest, ExtendedFlagFollowsWhetherTheKeyTypesACharacter) {
  struct Caso {
    int vk;
    bool compativel;
    int tecla;
    bool extendida;
    bool keypad;
    const char *texto;
  };
  const Caso casos[] = {
      {39, false, Qt::Key_Right, true, false, ""},     {39, true, Qt::Key_Right, false, true, ""},
      {9, false, Qt::Key_Tab, false, false, "\t"},     {9, true, Qt::Key_Tab, false, false, "\t"},
      {113, false, Qt::Key_F2, true, false, ""},       {36, false, Qt::Key_Home, true, false, ""},
      {13, false, Qt::Key_Return, false, false, "\r"},
  };
  Gravador g;
  activa(g, &g);
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << "vk " << c.vk << " compatível " << c.compativel);
    g.teclas.clear();
    teclado().PressKeyVK(c.vk, false, false, c.compativel);
    EXPECT_TRUE(g.teclas.isEmpty()); // delivered after the current handler
    QCoreApplication::processEvents();
    ASSERT_EQ(g.teclas.size(), 2);
    EXPECT_EQ(g.teclas[0].tipo, QEvent::KeyPress);
    EXPECT_EQ(g.teclas[1].tipo, QEvent::KeyRelease);
    for (const Recebida &r : g.teclas) {
      EXPECT_EQ(r.tecla, c.tecla);
      EXPECT_EQ((r.nativos & cls2004Keyboard::kExtendida) != 0, c.extendida);
      EXPECT_EQ(r.mods.testFlag(Qt::KeypadModifier), c.keypad);
      EXPECT_EQ(r.texto, QString::fromLatin1(c.texto));
    }
  }
}

TEST(Cls2004KeyboardTest, HoldAndReleaseSendHalfAKeystroke) {
  Gravador g;
  activa(g, &g);
  teclado().PressKeyVK(40, true, false, false);
  QCoreApplication::processEvents();
  ASSERT_EQ(g.teclas.size(), 1);
  EXPECT_EQ(g.teclas[0].tipo, QEvent::KeyPress);
  teclado().PressKeyVK(40, false, true, false);
  QCoreApplication::processEvents();
  ASSERT_EQ(g.teclas.size(), 2);
  EXPECT_EQ(g.teclas[1].tipo, QEvent::KeyRelease);

  // Shift and Alt wrap the key and are down while it is pressed.
  g.teclas.clear();
  teclado().PressAltkey(40);
  teclado().PressShiftkey('A');
  QCoreApplication::processEvents();
  ASSERT_EQ(g.teclas.size(), 8);
  EXPECT_EQ(g.teclas[1].tecla, Qt::Key_Down);
  EXPECT_TRUE(g.teclas[1].mods.testFlag(Qt::AltModifier));
  EXPECT_EQ(g.teclas[5].tecla, Qt::Key_A);
  EXPECT_EQ(g.teclas[5].texto, QStringLiteral("A"));
  EXPECT_EQ(g.teclas[5].mods & ~Qt::KeyboardModifiers(Qt::KeypadModifier), Qt::ShiftModifier);
  EXPECT_EQ(g.teclas[7].tipo, QEvent::KeyRelease);
  EXPECT_EQ(g.teclas[7].mods, Qt::NoModifier);
}

TEST(Cls2004KeyboardTest, ShiftTabAndTabMoveTheFocus) {
  QWidget janela;
  auto *a = new QLineEdit(&janela);
  auto *b = new QLineEdit(&janela);
  auto *c = new QLineEdit(&janela);
  auto *l = new QVBoxLayout(&janela);
  l->addWidget(a);
  l->addWidget(b);
  l->addWidget(c);
  activa(janela, b);
  teclado().PressKeyVK(9);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), c);
  teclado().PressShiftkey(9);
  teclado().PressShiftkey(9);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST(Cls2004KeyboardTest, PressStringTypesTextAndLineBreaks) {
  QWidget janela;
  auto *linha = new QLineEdit(&janela);
  auto *sql = new QPlainTextEdit(&janela);
  auto *l = new QVBoxLayout(&janela);
  l->addWidget(linha);
  l->addWidget(sql);
  activa(janela, sql);
  teclado().PressString(QStringLiteral("SELECT 1\nFROM Açúcar"), true);
  EXPECT_EQ(sql->toPlainText(), QStringLiteral("SELECT 1\nFROM Açúcar"));

  linha->setFocus();
  teclado().PressString(QStringLiteral("Olá"), false);
  EXPECT_TRUE(linha->text().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(linha->text(), QStringLiteral("Olá"));

  // Half a keystroke: the character is typed on the press.
  teclado().PressKey(QStringLiteral("!x"), true, false);
  teclado().PressKey(QStringLiteral("!"), false, true);
  QCoreApplication::processEvents();
  EXPECT_EQ(linha->text(), QStringLiteral("Olá!"));
}

TEST(Cls2004KeyboardTest, EnterMovesToTheNextFieldOfARecordWindow) {
  QDialog janela;
  auto *codigo = new QLineEdit(&janela);
  auto *nome = new QLineEdit(&janela);
  auto *notas = new QPlainTextEdit(&janela);
  auto *gravar = new QPushButton(QStringLiteral("Gravar"), &janela);
  gravar->setDefault(true);
  auto *l = new QVBoxLayout(&janela);
  l->addWidget(codigo);
  l->addWidget(nome);
  l->addWidget(notas);
  l->addWidget(gravar);
  int enters = 0, gravou = 0;
  QObject::connect(codigo, &QLineEdit::returnPressed, [&] { ++enters; });
  QObject::connect(gravar, &QPushButton::clicked, [&] { ++gravou; });
  cls2004Keyboard::EnterComoTab(&janela);
  activa(janela, codigo);

  QTest::keyClick(codigo, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), nome);
  EXPECT_EQ(enters, 0);
  QTest::keyClick(nome, Qt::Key_Enter, Qt::KeypadModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), notas);

  // A multi-line box keeps its Enter.
  QTest::keyClicks(notas, QStringLiteral("a"));
  QTest::keyClick(notas, Qt::Key_Return);
  QTest::keyClicks(notas, QStringLiteral("b"));
  QCoreApplication::processEvents();
  EXPECT_EQ(notas->toPlainText(), QStringLiteral("a\nb"));
  EXPECT_EQ(QApplication::focusWidget(), notas);

  // A push button keeps its Enter; the default button was never pressed by a field.
  EXPECT_EQ(gravou, 0);
  gravar->setFocus();
  QTest::keyClick(gravar, Qt::Key_Return);
  EXPECT_EQ(gravou, 1);
  EXPECT_TRUE(janela.isVisible());
}

} // namespace
