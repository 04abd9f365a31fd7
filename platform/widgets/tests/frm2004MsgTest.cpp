#include "platform/widgets/frm2004Msg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<frm2004Msg> abre(int modo) {
  auto d = std::make_unique<frm2004Msg>();
  d->mostra(QStringLiteral("FALHA AO GRAVAR O RECIBO"), 13, QStringLiteral("Tipos incompatíveis"), modo);
  d->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
  return d;
}

QPushButton *botao(frm2004Msg &d, const char *nome) {
  return d.findChild<QPushButton *>(QString::fromLatin1(nome));
}

TEST(Frm2004MsgTest, ShowsMessageNumberAndDescriptionOnTheirTabs) {
  auto d = abre(0);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Ocorrência/Anomalia"));
  auto *tabs = d->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Ocorrência"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Informação de Sistema"));
  EXPECT_EQ(d->findChild<QPlainTextEdit *>(QStringLiteral("lblMsg"))->toPlainText(),
            QStringLiteral("FALHA AO GRAVAR O RECIBO"));
  EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("lblnerr"))->text(), QStringLiteral("13"));
  EXPECT_EQ(d->findChild<QPlainTextEdit *>(QStringLiteral("lblSys"))->toPlainText(),
            QStringLiteral("Tipos incompatíveis"));
  EXPECT_TRUE(d->findChild<QPlainTextEdit *>(QStringLiteral("lblMsg"))->isReadOnly());
}

TEST(Frm2004MsgTest, TerminarOnlyInModeOneAndItSetsBSair) {
  auto simples = abre(0);
  EXPECT_FALSE(botao(*simples, "BTExit")->isVisible());
  QTest::mouseClick(botao(*simples, "OKButton"), Qt::LeftButton);
  EXPECT_FALSE(simples->isVisible());
  EXPECT_FALSE(simples->bSair);

  auto lote = abre(1);
  ASSERT_TRUE(botao(*lote, "BTExit")->isVisible());
  EXPECT_EQ(botao(*lote, "BTExit")->text(), QStringLiteral("TERMINAR"));
  QTest::mouseClick(botao(*lote, "BTExit"), Qt::LeftButton);
  EXPECT_FALSE(lote->isVisible());
  EXPECT_TRUE(lote->bSair);

  auto ok = abre(1);
  QTest::keyClick(ok->focusWidget() ? ok->focusWidget() : ok.get(), Qt::Key_Return);
  EXPECT_FALSE(ok->isVisible());
  EXPECT_FALSE(ok->bSair);

  auto esc = abre(1);
  QTest::keyClick(esc.get(), Qt::Key_Escape);
  EXPECT_FALSE(esc->isVisible());
  EXPECT_FALSE(esc->bSair);
}

} // namespace
