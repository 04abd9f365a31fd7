// "Mudar de Data": the working date window, driven from the keyboard and
// the calendar.
#include "Qvt2004PrincipalRotinas.h"
#include "forms/RegistoJanelas.h"
#include "frmMudaData.h"

#include "core/Sessao.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixture puts a session with a fixed working date in force. The window under test takes its
// opening date from that session and writes back to it on OK, so the tests judge a confirmation, a
// refusal or a cancel by looking at sessao.DataTrabalho afterwards.
class DataTrabalho : public ::testing::Test {
protected:
  void SetUp() override {
    sessao.DataTrabalho = QDate(2026, 3, 15);
    Sessao::definir(&sessao);
  }
  // definir() was given the address of a member, so it is withdrawn while the fixture still
  // exists.
  void TearDown() override { Sessao::definir(nullptr); }
  // Types the text over the box (from its first character) and leaves it with Tab.
  static void escreve(frmMudaData &f, const QString &texto) {
    f.EcrDataLanc()->setFocus();
    QApplication::processEvents();
    // Taking the focus may leave the cursor elsewhere, and digits typed from there would land in
    // the wrong part of the date.
    f.EcrDataLanc()->setCursorPosition(0);
    QTest::keyClicks(f.EcrDataLanc(), texto);
    QTest::keyClick(f.EcrDataLanc(), Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
  }
  // A member, so it outlives the windows that the tests create as locals.
  Sessao sessao;
};

TEST_F(DataTrabalho, OpensOnTheWorkingDateAndConfirmsUnchanged) {
  frmMudaData f;
  f.show();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Mudar de Data"));
  EXPECT_EQ(f.EcrDataLanc()->text(), QStringLiteral("15-03-2026"));
  EXPECT_EQ(f.EcrData()->date(), QDate(2026, 3, 15));
  QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(sessao.DataTrabalho, QDate(2026, 3, 15));
}

TEST_F(DataTrabalho, TypedDatesAreCheckedOnLeavingTheBox) {
  struct Caso {
    const char *texto;
    bool valida;
  };
  // 31 April does not exist, 2024 is a leap year and 2025 is not. The last case would be 12
  // January if the month were read first, and it also shows that an old year passes.
  const Caso casos[] = {{"31042026", false}, {"29022024", true}, {"29022025", false}, {"01121999", true}};
  for (const Caso &c : casos) {
    // A new window for each case, so a refusal or a held focus does not carry over to the next
    // one.
    frmMudaData f;
    f.show();
    // Keyboard focus goes to the active window; without this the hasFocus() check below could not
    // hold.
    QApplication::setActiveWindow(&f);
    escreve(f, QLatin1String(c.texto));
    EXPECT_EQ(f.cmdOK()->isEnabled(), c.valida) << c.texto;
    // Checked or refused, the picker shows the date the text reads as.
    EXPECT_EQ(f.EcrData()->date(), frmMudaData::DataDoTexto(f.EcrDataLanc()->text())) << c.texto;
    if (!c.valida) {
      // The focus stays in the box and nothing can be confirmed.
      EXPECT_TRUE(f.EcrDataLanc()->hasFocus()) << c.texto;
      // Qt gives a disabled button no click, so the window stays open and the session keeps its
      // date.
      QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
      EXPECT_TRUE(f.isVisible());
      EXPECT_EQ(sessao.DataTrabalho, QDate(2026, 3, 15));
    } else {
      // The expected date comes from the window's own reader, so this case rests on
      // TextIsReadWithOverflowCarried, which checks that reader against written-out dates.
      const QDate esperada = frmMudaData::DataDoTexto(f.EcrDataLanc()->text());
      EXPECT_EQ(f.EcrData()->date(), esperada) << c.texto;
      QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
      EXPECT_EQ(sessao.DataTrabalho, esperada) << c.texto;
    }
    // An accepted case has changed the session. The refused case after it compares with 15 March
    // 2026, so the date is put back here.
    sessao.DataTrabalho = QDate(2026, 3, 15);
  }
}

// Leaving the box for another control than the picker (a click on Cancelar):
// the refused text's date, overflow carried, still goes to the picker.
TEST_F(DataTrabalho, ARefusedTextStillGivesThePickerItsDate) {
  frmMudaData f;
  f.show();
  QApplication::setActiveWindow(&f);
  f.EcrDataLanc()->setFocus();
  QApplication::processEvents();
  f.EcrDataLanc()->setCursorPosition(0);
  QTest::keyClicks(f.EcrDataLanc(), QStringLiteral("31042026"));
  // The focus is moved without clicking the button: a real click would also close the window
  // before the checks. Tab is not used because it leads to the picker.
  f.cmdCancel()->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(f.cmdOK()->isEnabled());
  EXPECT_EQ(f.EcrDataLanc()->text(), QStringLiteral("31-04-2026")) << "the box keeps what was typed";
  // April has 30 days, so day 31 is carried one day on, to 1 May.
  EXPECT_EQ(f.EcrData()->date(), QDate(2026, 5, 1));
}

TEST_F(DataTrabalho, AnyDateOutsideTheYearIsAccepted) {
  frmMudaData f;
  f.show();
  QApplication::setActiveWindow(&f);
  // The session stands in 2026, so this date lies outside the working year; the window sets no
  // limit on the year.
  escreve(f, QStringLiteral("01011990"));
  QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
  EXPECT_EQ(sessao.DataTrabalho, QDate(1990, 1, 1));
}

TEST_F(DataTrabalho, EnterMovesToTheNextControlInsteadOfConfirming) {
  frmMudaData f;
  f.show();
  QApplication::setActiveWindow(&f);
  f.EcrDataLanc()->setFocus();
  QApplication::processEvents();
  // In a Qt dialog Return normally presses the default button. Here it must act like Tab, so the
  // window stays open and the picker gets the focus.
  QTest::keyClick(f.EcrDataLanc(), Qt::Key_Return);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.EcrData()->hasFocus());
}

TEST_F(DataTrabalho, CalendarRewritesTheTextAndConfirmingTakesIt) {
  frmMudaData f;
  f.show();
  QApplication::setActiveWindow(&f);
  // The signal is emitted directly, as a click on a day would do, so the popup calendar need not
  // be opened.
  emit f.EcrData()->calendarWidget()->clicked(QDate(2026, 7, 4));
  EXPECT_EQ(f.EcrDataLanc()->text(), QStringLiteral("04-07-2026"));
  QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
  EXPECT_EQ(sessao.DataTrabalho, QDate(2026, 7, 4));
}

TEST_F(DataTrabalho, EveryOpeningStartsFromTheCurrentWorkingDate) {
  frmMudaData f;
  f.show();
  // setText skips the typing and the leaving of the box: the text differs from the session's date
  // when the window is cancelled, and nothing has checked it.
  f.EcrDataLanc()->setText(QStringLiteral("01-01-2020"));
  QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
  sessao.DataTrabalho = QDate(2026, 9, 30);
  // The same window object is shown a second time. Its date must therefore be read on showing; a
  // date read once in the constructor would still be the old one.
  f.show();
  EXPECT_EQ(f.EcrDataLanc()->text(), QStringLiteral("30-09-2026"));
  EXPECT_EQ(f.EcrData()->date(), QDate(2026, 9, 30));
}

TEST_F(DataTrabalho, CancelChangesNothing) {
  frmMudaData f;
  f.show();
  // The box is given another date first, so that Cancel has something to drop.
  f.EcrDataLanc()->setText(QStringLiteral("01-01-2020"));
  QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(sessao.DataTrabalho, QDate(2026, 3, 15));
}

TEST_F(DataTrabalho, TextIsReadWithOverflowCarried) {
  EXPECT_EQ(frmMudaData::DataDoTexto(QStringLiteral("31-04-2026")), QDate(2026, 5, 1));
  // Month 13 of 2026 is carried into January 2027. Both this and day 31 of April come back as
  // valid dates, so validity alone does not show that a text was typed correctly.
  EXPECT_EQ(frmMudaData::DataDoTexto(QStringLiteral("01-13-2026")), QDate(2027, 1, 1));
  // Text without numbers has nothing to carry and gives an invalid date.
  EXPECT_FALSE(frmMudaData::DataDoTexto(QStringLiteral("ab-cd-efgh")).isValid());
}

TEST_F(DataTrabalho, MenuCommandFindsTheWindowByName) {
  // The registry finds windows by name, so the names have to be registered before the lookup.
  Qvt2004Principal::RegistaJanelasArranque();
  ASSERT_TRUE(RegistoJanelas::existe(QStringLiteral("frmMudaData")));
  QWidget *w = RegistoJanelas::abre(QStringLiteral("frmMudaData"), nullptr);
  ASSERT_NE(w, nullptr);
  // The registry returns a plain QWidget; the cast shows that the name leads to this class and not
  // just to some window.
  EXPECT_NE(qobject_cast<frmMudaData *>(w), nullptr);
  // Opened without a parent, so no other widget deletes it.
  delete w;
}

} // namespace
