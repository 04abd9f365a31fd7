// The date-range dialog driven as a user would: the range handed in comes back
// when it is selected untouched, a locked end cannot be changed and is
// unlocked for the next use, "Abandonar" and Esc give nothing back, and a
// start after the end is pointed out as a box is left but still selected.
#include "core/Sessao.h"
#include "core/frm07MudaData.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QDate kInicio(2026, 3, 1), kFim(2026, 3, 31);

class MudaDataTest : public ::testing::Test {
protected:
  // Shows the dialog modally with the range and runs `faz` on it while it is up.
  void usa(const std::function<void(frm07MudaData &)> &faz) {
    d.DataInferior = kInicio;
    d.DataSuperior = kFim;
    QTimer::singleShot(0, &d, [this, faz] {
      ASSERT_EQ(QApplication::activeModalWidget(), &d);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      faz(d);
    });
    d.exec();
  }
  RelogioFixo relogio{QDateTime(QDate(2026, 6, 15), QTime(9, 0))};
  ScriptedDialogs dialogs;
  frm07MudaData d{relogio};
};

TEST_F(MudaDataTest, TheRangeComesBackAsSelectedAndALockedEndOnlyForOneUse) {
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Alteração de Datas "));
  d.bNaoPodeAltDtSup = true;
  bool inicioLivre = false, fimLivre = true, botoes = false, centrado = false;
  const QString ajudaAntes = Sessao::atual().AjudaAplicacao;
  Sessao::atual().AjudaAplicacao = QStringLiteral("ajuda-produto");
  DialogService::setCurrentHelpFile(QStringLiteral("ajuda-geral"));
  QString ajuda;
  usa([&](frm07MudaData &j) {
    ajuda = DialogService::currentHelpFile();
    j.resize(j.width() + 200, j.height() + 100);
    QApplication::processEvents();
    j.layout()->activate();
    // The frame holding the dates and buttons stays in the middle, its background label filling it.
    centrado = (j.frFundo->geometry().center() - j.rect().center()).manhattanLength() <= 2 &&
               j.frFundo->isAncestorOf(j.botao[0]) && j.lblFundo->geometry() == j.frFundo->rect();
    inicioLivre = j.EcrData[0]->isEnabled();
    fimLivre = j.EcrData[1]->isEnabled();
    botoes = j.botao[0]->isEnabled() && j.botao[1]->isEnabled();
    QTest::mouseClick(j.botao[0], Qt::LeftButton);
  });
  Sessao::atual().AjudaAplicacao = ajudaAntes;
  EXPECT_EQ(ajuda, QStringLiteral("ajuda-produto")) << "active, it offers the product's help";
  EXPECT_TRUE(centrado);
  EXPECT_TRUE(inicioLivre);
  EXPECT_FALSE(fimLivre) << "the locked end";
  EXPECT_TRUE(botoes) << "both buttons on when it opens";
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.DataInferior, kInicio);
  EXPECT_EQ(d.DataSuperior, kFim);
  EXPECT_FALSE(d.botao[0]->isEnabled()) << "selected once";
  EXPECT_FALSE(d.bNaoPodeAltDtSup);

  // The next use starts unlocked; a new end is selected.
  usa([&](frm07MudaData &j) {
    fimLivre = j.EcrData[1]->isEnabled();
    j.EcrData[1]->setDate(QDate(2026, 4, 30));
    QTest::mouseClick(j.botao[0], Qt::LeftButton);
  });
  EXPECT_TRUE(fimLivre);
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.DataSuperior, QDate(2026, 4, 30));
}

TEST_F(MudaDataTest, AbandonedByItsButtonOrEscItGivesNothingBack) {
  struct Caso {
    const char *nome;
    std::function<void(frm07MudaData &)> sai;
  };
  const Caso casos[] = {{"Abandonar", [](frm07MudaData &j) { QTest::mouseClick(j.botao[1], Qt::LeftButton); }},
                        {"Esc", [](frm07MudaData &j) { QTest::keyClick(j.EcrData[0], Qt::Key_Escape); }}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    d.bNaoPodeAltDtInf = true;
    usa([&](frm07MudaData &j) {
      j.EcrData[1]->setDate(QDate(2026, 5, 31));
      c.sai(j);
    });
    EXPECT_FALSE(d.ok);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.bNaoPodeAltDtInf) << "unlocked by either button";
  }
}

TEST_F(MudaDataTest, AStartAfterTheEndIsPointedOutAsABoxIsLeftAndStillSelected) {
  // Once as Enter leaves the start, once as the click leaves the end for "Selecionar".
  dialogs.acknowledge(QStringLiteral("Período Inválido.")).acknowledge(QStringLiteral("Período Inválido."));
  bool seguiu = false;
  int avisos = 0;
  QDate guardada;
  usa([&](frm07MudaData &j) {
    j.EcrData[0]->setFocus();
    j.EcrData[0]->setDate(QDate(2026, 4, 10));
    // Enter leaves the box as Tab does: the box's date is kept, the notice shown, the focus goes on.
    QTest::keyClick(j.EcrData[0], Qt::Key_Return);
    seguiu = QApplication::focusWidget() == j.EcrData[1];
    guardada = j.DataInferior;
    avisos = int(dialogs.messages().size());
    QTest::mouseClick(j.botao[0], Qt::LeftButton);
  });
  EXPECT_EQ(dialogs.pending(), 0) << "the notice was shown";
  EXPECT_TRUE(seguiu);
  EXPECT_EQ(avisos, 1) << "shown as the start was left";
  EXPECT_EQ(guardada, QDate(2026, 4, 10));
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.DataInferior, QDate(2026, 4, 10));
  EXPECT_EQ(d.DataSuperior, kFim);

  // A range in order, down to a single day, says nothing as the boxes are left.
  usa([&](frm07MudaData &j) {
    j.EcrData[0]->setFocus();
    j.EcrData[0]->setDate(kFim);
    QTest::keyClick(j.EcrData[0], Qt::Key_Return);
    QTest::keyClick(j.EcrData[1], Qt::Key_Return);
    QTest::mouseClick(j.botao[0], Qt::LeftButton);
  });
  EXPECT_EQ(dialogs.messages().size(), 2) << "nothing more";
  EXPECT_EQ(d.DataInferior, kFim);
  EXPECT_EQ(d.DataSuperior, kFim);
}

} // namespace
