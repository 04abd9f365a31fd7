// The cards' date box driven by keys and clicks: a date typed into an empty
// box, a day that does not exist kept as typed with the focus (never moved to
// the month's end), and the calendar of an empty box opened on the working date.
#include "platform/widgets/CaixaData.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Failures show the dates.
inline void PrintTo(const QDate &d, std::ostream *os) {
  *os << d.toString(Qt::ISODate).toStdString();
}

namespace {

class CaixaDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    janela = std::make_unique<QWidget>();
    janela->setWindowTitle(QStringLiteral("Funcionários"));
    auto *l = new QVBoxLayout(janela.get());
    caixa = new CaixaData(testdb::relogio(), janela.get());
    caixa->setNomeCampo(QStringLiteral("Data Admissão"));
    caixa->setDataTrabalho([] { return QDate(2026, 12, 27); });
    outra = new QLineEdit(janela.get());
    l->addWidget(caixa);
    l->addWidget(outra);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    caixa->setFocus();
  }
  // Typed from the day section, as a clerk who has just entered the box.
  void escreve(const QString &texto) {
    caixa->setFocus();
    if (!caixa->vazia()) {
      caixa->setCurrentSection(QDateTimeEdit::DaySection);
      caixa->setSelectedSection(QDateTimeEdit::DaySection);
    }
    QTest::keyClicks(caixa, texto);
  }

  ScriptedDialogs dialogs;
  std::unique_ptr<QWidget> janela;
  CaixaData *caixa = nullptr;
  QLineEdit *outra = nullptr;
};

TEST_F(CaixaDataTest, ADateIsTypedIntoAnEmptyBox) {
  ASSERT_TRUE(caixa->vazia());
  ASSERT_TRUE(caixa->text().trimmed().isEmpty());
  int mudancas = 0;
  QObject::connect(caixa, &QDateEdit::dateChanged, caixa, [&] { ++mudancas; });
  escreve(QStringLiteral("15032026"));
  outra->setFocus();
  EXPECT_EQ(caixa->date(), QDate(2026, 3, 15));
  EXPECT_FALSE(caixa->vazia());
  EXPECT_GT(mudancas, 0) << "the card sees the change";
  // The working date's own day typed: a date all the same, not left empty.
  caixa->limpa();
  escreve(QStringLiteral("27122026"));
  outra->setFocus();
  EXPECT_EQ(caixa->date(), QDate(2026, 12, 27));
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A date typed only in part is completed from the working date, or, in a box
// set so, emptied when the box is left; a whole date, typed or picked, stays.
TEST_F(CaixaDataTest, ADateTypedOnlyInPartIsCompletedOrEmptiedAsTheBoxIsSet) {
  const struct {
    const char *texto;
    QDate completa; // the default box's date; an emptying box has none unless whole
    bool inteira;
  } casos[] = {
      {"05", QDate(2026, 12, 5), false},
      {"0503", QDate(2026, 3, 5), false},
      {"15032025", QDate(2025, 3, 15), true},
  };
  for (const bool esvazia : {false, true}) {
    caixa->setParcialVazia(esvazia);
    for (const auto &k : casos) {
      caixa->limpa();
      escreve(QString::fromLatin1(k.texto));
      outra->setFocus();
      const QDate esperada = esvazia && !k.inteira ? caixa->minimumDate() : k.completa;
      EXPECT_EQ(caixa->date(), esperada) << esvazia << " " << k.texto;
    }
  }
  // A day picked in the calendar after a part typed is a whole date.
  caixa->limpa();
  escreve(QStringLiteral("05"));
  emit caixa->calendarWidget()->clicked(QDate(2026, 12, 9));
  caixa->setDate(QDate(2026, 12, 9));
  outra->setFocus();
  EXPECT_EQ(caixa->date(), QDate(2026, 12, 9));
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A window without a working date (none given, or none set): a day typed into
// the empty box takes the month and year of the window's clock, not the machine's.
TEST_F(CaixaDataTest, WithoutAWorkingDateAnEmptyBoxStandsOnTheWindowsClock) {
  const QDate dia = testdb::relogio().hoje();
  for (const bool fonte : {false, true}) {
    caixa->setDataTrabalho(fonte ? std::function<QDate()>([] { return QDate(); }) : std::function<QDate()>());
    caixa->limpa();
    EXPECT_EQ(caixa->dataTrabalho(), dia) << fonte;
    escreve(QStringLiteral("05"));
    outra->setFocus();
    EXPECT_EQ(caixa->date(), QDate(dia.year(), dia.month(), 5)) << fonte;
  }
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A day that does not exist, left: the box keeps it as typed and keeps the
// focus, with no message; the save's check names the field.
TEST_F(CaixaDataTest, ADayThatDoesNotExistStaysAsTypedAndKeepsTheFocus) {
  const struct {
    const char *texto;
    bool recusada;
  } casos[] = {
      {"31022026", true},  {"29022026", true}, {"31042026", true}, {"29022028", false}, // a leap year
      {"30042026", false},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.texto);
    caixa->setDate(QDate(2026, 1, 10));
    escreve(QString::fromLatin1(c.texto));
    const QString t = QString::fromLatin1(c.texto);
    const QString mostrada = QStringLiteral("%1-%2-%3").arg(t.left(2), t.mid(2, 2), t.mid(4));
    QString erro;
    EXPECT_EQ(caixa->Verifica(erro), !c.recusada) << caixa->text().toStdString();
    outra->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(caixa->text(), mostrada);
    EXPECT_EQ(caixa->hasFocus(), c.recusada);
    if (c.recusada) {
      EXPECT_EQ(erro, QStringLiteral("A data %1 do campo «Data Admissão» não existe.").arg(mostrada));
      EXPECT_NE(caixa->date(), QDate(2026, 2, 28)) << "never moved to the month's end";
      EXPECT_FALSE(caixa->Verifica(erro)) << "still refused when the card is saved";
    } else {
      EXPECT_EQ(caixa->date(), QDate::fromString(mostrada, QStringLiteral("dd-MM-yyyy")));
    }
  }
  // Typed again as a day that exists, the box lets the focus go.
  caixa->setDate(QDate(2026, 1, 10));
  escreve(QStringLiteral("31022026"));
  outra->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(caixa->hasFocus());
  escreve(QStringLiteral("28022026"));
  EXPECT_EQ(caixa->text(), QStringLiteral("28-02-2026"));
  outra->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(outra->hasFocus());
  EXPECT_EQ(caixa->date(), QDate(2026, 2, 28));
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(CaixaDataTest, TheCalendarOfAnEmptyBoxOpensOnTheWorkingDate) {
  // Opened by the arrow at its right.
  const auto abre = [&] {
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(caixa->width() - 4, caixa->height() / 2));
  };
  ASSERT_TRUE(caixa->vazia());
  abre();
  QCalendarWidget *c = caixa->calendarWidget();
  ASSERT_TRUE(c && c->isVisible());
  EXPECT_EQ(c->yearShown(), 2026);
  EXPECT_EQ(c->monthShown(), 12);
  EXPECT_TRUE(caixa->vazia()) << "nothing chosen by opening it";
  c->window()->close();
  // A box with a date opens on its own date.
  caixa->setDate(QDate(2024, 5, 3));
  abre();
  ASSERT_TRUE(c->isVisible());
  EXPECT_EQ(c->yearShown(), 2024);
  EXPECT_EQ(c->monthShown(), 5);
  c->window()->close();
}

} // namespace
