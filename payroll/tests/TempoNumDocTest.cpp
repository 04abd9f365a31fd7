/*
 * Checks time spans, document numbers and start-up defaults through small value objects that keep
 * their last result for the getters to read. A span is calculated first, then its hours, minutes,
 * decimal total and message are read from the same object. A document number is set by hand or
 * loaded by a query, and its masked form and successor are derived from it. Only the query cases
 * need a database, so they sit in a parameterised suite of their own.
 */
#include "ClsDefault.h"
#include "PayrollFixture.h"
#include "cls2004Tempo.h"
#include "clsNumDoc.h"

#include <gtest/gtest.h>

namespace {
// The parse result is dereferenced unchecked, so the text passed must be a valid amount.
Money M(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}
} // namespace

TEST(Tempo, SpansBetweenTimesOfDay) {
  struct Caso {
    QDate ini, fim;
    const char *hIni, *hFim;
    bool ok;
    int horas, minutos;
    const char *tempo;
  };
  const QDate d(2025, 3, 3);
  // The decimal total is rounded to two places: 10 minutes is 10/60, giving 0.17. A span that runs
  // backwards on one day returns false yet still leaves its negative figures, here -16 hours.
  // Letters around the colon count as 00:00, so "ab:cd" to "00:40" measures 40 minutes.
  for (const Caso &c :
       {Caso{d, d, "08:00", "17:30", true, 9, 30, "9.5"}, Caso{d, d, "08:00", "08:00", true, 0, 0, "0"},
        Caso{d, d.addDays(1), "22:00", "06:15", true, 8, 15, "8.25"},
        Caso{d, d, "22:00", "06:00", false, -16, 0, "-16"}, Caso{d, d, "08:00", "08:10", true, 0, 10, "0.17"},
        Caso{d, d, "08:00", "08:59", true, 0, 59, "0.98"}, Caso{d, d, "ab:cd", "00:40", true, 0, 40, "0.67"}}) {
    cls2004Tempo t;
    EXPECT_EQ(t.Calcula(c.ini, c.fim, QString::fromLatin1(c.hIni), QString::fromLatin1(c.hFim)), c.ok) << c.hIni;
    EXPECT_EQ(t.Horas(), c.horas) << c.hIni;
    EXPECT_EQ(t.Minutos(), c.minutos) << c.hIni;
    EXPECT_EQ(t.Tempo(), M(c.tempo)) << c.hIni;
    // Every span that is reached leaves this text, measured or not.
    EXPECT_EQ(t.Mensagem(), QStringLiteral("Horário indicado é inválido.")) << c.hIni;
  }
  struct Recusa {
    const char *hIni, *hFim, *mensagem;
  };
  // Each row has a single fault, so the message shows which check refused it. "08.00" has the
  // right length and gets as far as the separator check.
  for (const Recusa &r : {Recusa{"8:00", "09:00", "Hora Inicial com tamanho inválido"},
                          Recusa{"08.00", "09:00", "Hora Inicial com formato inválido"},
                          Recusa{"24:00", "09:00", "Hora Inicial com valor inválido"},
                          Recusa{"23:60", "09:00", "Hora Inicial com Minutos inválidos"},
                          Recusa{"08:00", "9:00", "Hora Final com tamanho inválido"}}) {
    cls2004Tempo t;
    EXPECT_FALSE(t.CalculaHora(QString::fromLatin1(r.hIni), QString::fromLatin1(r.hFim)));
    EXPECT_EQ(t.Mensagem(), QString::fromUtf8(r.mensagem));
  }
  cls2004Tempo t;
  EXPECT_FALSE(t.Calcula(d.addDays(1), d, QStringLiteral("08:00"), QStringLiteral("09:00")));
  EXPECT_EQ(t.Mensagem(), QStringLiteral("Data Inicial superior à data final."));

  // Two times of one day are taken on today's date, which both dates keep.
  const RelogioFixo relogio(QDateTime(QDate(2026, 5, 14), QTime(10, 0)));
  cls2004Tempo hoje(relogio);
  EXPECT_TRUE(hoje.CalculaHora(QStringLiteral("08:00"), QStringLiteral("12:45")));
  EXPECT_EQ(hoje.Horas(), 4);
  EXPECT_EQ(hoje.Minutos(), 45);
  EXPECT_EQ(hoje.DataINI(), QDate(2026, 5, 14));
  EXPECT_EQ(hoje.DataFim(), QDate(2026, 5, 14));
}

TEST(Tempo, DecimalHoursBackToHoursAndMinutes) {
  struct Caso {
    const char *horas;
    int h, m;
  };
  // Minutes are rounded with halves going to the even number: 0.125 h is 7.5 minutes and gives 8,
  // while 0.375 h is 22.5 and gives 22. A negative amount puts the sign on both parts.
  for (const Caso &c : {Caso{"7.5", 7, 30}, Caso{"0.125", 0, 8}, Caso{"0.375", 0, 22}, Caso{"-1.5", -1, -30}}) {
    cls2004Tempo t;
    EXPECT_FALSE(t.ConverteDecimal(M(c.horas)));
    EXPECT_EQ(t.Horas(), c.h) << c.horas;
    EXPECT_EQ(t.Minutos(), c.m) << c.horas;
  }
}

TEST(NumDoc, MonthAndSequence) {
  clsNumDoc n;
  EXPECT_TRUE(n.Vazio(n.Actual()));
  n.setActual(QStringLiteral("03-000041"));
  EXPECT_EQ(n.Convertido(), QStringLiteral("03-000041"));
  EXPECT_EQ(n.Seguinte(), QStringLiteral("03-000042"));
  // The sequence wraps to zeros after 999999 and the month is not advanced.
  n.setActual(QStringLiteral("12-999999"));
  EXPECT_EQ(n.Seguinte(), QStringLiteral("12-000000"));
  // Short text is padded to the nine-character mask, and a blank sequence counts as zero, so the
  // next is 000001.
  n.setActual(QStringLiteral("3"));
  EXPECT_EQ(n.Convertido(), QStringLiteral("3 -      "));
  EXPECT_EQ(n.Seguinte(), QStringLiteral("3 -000001"));
  // Text beyond nine characters is cut in the converted form only; the stored value keeps it.
  n.setActual(QStringLiteral("03-0000411234"));
  EXPECT_EQ(n.Convertido(), QStringLiteral("03-000041"));
  EXPECT_EQ(n.Actual(), QStringLiteral("03-0000411234"));
}

TEST(ClsDefault, StartUpValues) {
  ClsDefault criado;
  ClsDefault arranque;
  // Values that differ from the defaults are set first, to prove that aplicaArranque overwrites
  // them.
  arranque.setWorkWeek(QStringLiteral("0000000"));
  arranque.setHorasDia(Money::fromInt(7));
  arranque.aplicaArranque();
  for (const ClsDefault *d : {&criado, &arranque}) {
    EXPECT_EQ(d->HorasWorkDia(), QStringLiteral("8"));
    EXPECT_EQ(d->HorasDia(), Money::fromInt(8));
    EXPECT_EQ(d->HorasMes(), Money::fromInt(168));
    EXPECT_EQ(d->DiasSemana(), Money::fromInt(5));
    EXPECT_EQ(d->WeekEnd(), QStringLiteral("0111110"));
    EXPECT_EQ(d->Workday(), QStringLiteral("0111110"));
    EXPECT_EQ(d->WorkWeek(), QStringLiteral("1111111"));
    EXPECT_EQ(d->DiasFaltas(), QStringLiteral("1111111"));
  }
}

class NumDocBaseTest : public PayrollDbTest {};

TEST_P(NumDocBaseTest, LastNumberFromTheFirstRow) {
  exec(QStringLiteral("CREATE TABLE NumerosDoc (Num VARCHAR(9))"));
  // MAX without grouping gives one null row on an empty table; the HAVING clause removes it, so
  // the no-row case is really reached.
  const QString sql =
      QStringLiteral("SELECT MAX(Num) AS MaxNum FROM NumerosDoc WHERE Num IS NOT NULL HAVING COUNT(*) > 0");
  clsNumDoc n;
  // No row: the month and sequence 000000.
  ASSERT_TRUE(n.LastNum(*conn, sql, 3, 7));
  EXPECT_EQ(n.Actual(), QStringLiteral("03-000000"));
  EXPECT_EQ(n.Seguinte(), QStringLiteral("03-000001"));
  ASSERT_TRUE(n.LastNum(*conn, sql, 11, 0));
  EXPECT_EQ(n.Actual(), QStringLiteral("11-000000"));
  exec(QStringLiteral("INSERT INTO NumerosDoc (Num) VALUES ('05-000123'), ('05-000041')"));
  // The stored number wins over the month passed: month 3 is asked for, yet 05-000123 comes back.
  ASSERT_TRUE(n.LastNum(*conn, sql, 3, 0));
  EXPECT_EQ(n.Convertido(), QStringLiteral("05-000123"));
  EXPECT_EQ(n.Seguinte(), QStringLiteral("05-000124"));
  // A null field reads as empty: the mask.
  ASSERT_TRUE(n.LastNum(*conn, QStringLiteral("SELECT NULL AS MaxNum FROM NumerosDoc"), 3, 0));
  EXPECT_TRUE(n.Actual().isEmpty());
  EXPECT_EQ(n.Convertido(), QStringLiteral("  -      "));
}

// TEST_P cases take their parameter from an instantiation, so the suite's database cases depend on
// this line to run.
QV_INSTANTIATE_DB_TEST(NumDocBaseTest);
