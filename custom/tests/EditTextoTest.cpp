// The long-text editor: its cut of a text into lines of 50 characters, case
// by case, and its buttons and keys.
#include "custom/frm06EditTexto.h"
#include "platform/widgets/IconesTeclas.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(EditTexto, ATextIsCutIntoLinesOfFiftyCharacters) {
  const QString sessenta = QString(39, QLatin1Char('a')) + QLatin1Char(' ') + QString(20, QLatin1Char('b'));
  struct Caso {
    const char *nome;
    QString texto;
    QStringList linhas;
    int conta;
  };
  const Caso casos[] = {
      {"empty", QString(), {}, 0},
      {"empty lines vanish", QStringLiteral("a\r\n\r\nb"), {"a", "b"}, 2},
      {"cut at its space, no break", sessenta, {QString(39, 'a'), QString(20, 'b')}, 2},
      {"cut at its space after a break",
       sessenta + QStringLiteral("\r\n"),
       {QString(39, 'a') + ' ', QString(20, 'b')},
       2},
      {"no space: one long line", QString(55, 'x'), {QString(55, 'x')}, 1},
      {"trailing blank line not counted", QStringLiteral("abc\r\n   \r\n"), {"abc", "   "}, 1},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    int conta = -1;
    const QStringList l = frm06EditTexto::CortaLinhas(c.texto, conta);
    EXPECT_EQ(l.mid(1), c.linhas);
    EXPECT_EQ(conta, c.conta);
  }
}

TEST(EditTexto, ConfirmedTextComesBackAndAReadOnlyTextCannotBeConfirmed) {
  frm06EditTexto e;
  QTimer::singleShot(0, &e, [&] {
    e.Editor()->appendPlainText(QStringLiteral("WHERE 1 = 1"));
    e.Botao(0)->click();
  });
  e.VerEdicao(nullptr, QStringLiteral("SELECT 1"), false, true, QStringLiteral("T-SQL para obter valor"), 0);
  EXPECT_TRUE(e.Resposta());
  EXPECT_EQ(e.windowTitle(), QStringLiteral(" T-SQL para obter valor"));
  EXPECT_EQ(e.GetTextoEditado(), QStringLiteral("SELECT 1\nWHERE 1 = 1"));
  QTimer::singleShot(0, &e, [&] {
    EXPECT_FALSE(e.Botao(0)->isEnabled());
    EXPECT_TRUE(e.Editor()->isReadOnly());
    e.Botao(1)->click();
  });
  e.VerEdicao(nullptr, QStringLiteral("SELECT 2"), false, false, QString(), 0);
  EXPECT_FALSE(e.Resposta());
  EXPECT_EQ(e.windowTitle(), QStringLiteral(" T-SQL para obter valor")) << "no title leaves the caption";
  // Confirmed once, then closed by its close box: not confirmed.
  QTimer::singleShot(0, &e, [&] { e.Botao(0)->click(); });
  e.VerEdicao(nullptr, QStringLiteral("SELECT 3"), false, true, QString(), 0);
  ASSERT_TRUE(e.Resposta());
  QTimer::singleShot(0, &e, [&] { e.close(); });
  e.VerEdicao(nullptr, QStringLiteral("SELECT 3"), false, true, QString(), 0);
  EXPECT_FALSE(e.Resposta());
  QTimer::singleShot(0, &e, [&] { e.Botao(0)->click(); });
  e.MostraEditor(nullptr, {QStringLiteral("x"), QStringLiteral("y")});
  EXPECT_TRUE(e.Resposta());
  int conta = 0;
  EXPECT_EQ(e.GetDadosParaArray(conta).mid(1), (QStringList{"x", "y"}));
  EXPECT_EQ(conta, 2);
}

// F9 anywhere in the window confirms, as the button's own command, also over
// a text that cannot be edited (its button then disabled).
// Each button shows its picture beside its caption, the pictures of the
// toolbars' save and exit keys.
TEST(EditTexto, BothButtonsShowTheirPictures) {
  frm06EditTexto e;
  EXPECT_EQ(e.Botao(0)->text(), QStringLiteral("Confirmar [F9]"));
  EXPECT_EQ(e.Botao(1)->text(), QStringLiteral("Abandonar [Esc]"));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(e.Botao(i)->icon().isNull());
  }
  EXPECT_EQ(e.Botao(0)->icon().cacheKey(), IconesTeclas::Icone(QStringLiteral("GRAVAR")).cacheKey());
  EXPECT_EQ(e.Botao(1)->icon().cacheKey(), IconesTeclas::Icone(QStringLiteral("SAIR")).cacheKey());
}

TEST(EditTexto, F9ConfirmsAlsoOverATextThatCannotBeEdited) {
  frm06EditTexto e;
  for (bool editavel : {true, false}) {
    SCOPED_TRACE(editavel);
    QTimer::singleShot(0, &e, [&] {
      QTest::keyClick(e.Editor(), Qt::Key_F9);
      if (e.isVisible()) // not confirmed: closed unconfirmed, so that the test ends
        e.Botao(1)->click();
    });
    e.VerEdicao(nullptr, QStringLiteral("SELECT 4"), false, editavel, QString(), 0);
    EXPECT_TRUE(e.Resposta());
    EXPECT_EQ(e.GetTextoEditado(), QStringLiteral("SELECT 4"));
  }
}

} // namespace
