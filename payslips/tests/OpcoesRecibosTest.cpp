/*
 * Sets members of the two option records to non-default values, resets the records with a date the
 * caller passes in, and checks that flags, ranges and texts return to false, zero or empty. It
 * also pins the date a new record starts with and the index bounds of the extra codes.
 */
#include "payslips/clsDadosGerarRecibos.h"
#include "payslips/clsDadosRefazerRecibos.h"
#include "platform/sys/Relogio.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(OpcoesRecibosTest, ClearingTheGenerateOptionsEmptiesEveryMember) {
  clsDadosGerarRecibos o;
  o.RemID = 7;
  o.DescRecibo = QStringLiteral("Prémio");
  o.bIgnoraFaltas = o.bIgnoraDescontos = o.bDataReclassificacao = o.bSelData = o.bSelPessoa = true;
  o.iTipoRecibo = 1;
  o.sPessoaMin = QStringLiteral("1");
  o.sPessoaMax = QStringLiteral("9");
  // Every slot gets a nonzero value, so one the reset skipped would show up below with its index.
  for (int i = 0; i < clsDadosGerarRecibos::NumExtras; ++i)
    o.setRemExtraID(i, 100 + i);
  o.LimpaDadosGerar(QDate(2026, 1, 31));
  EXPECT_EQ(o.DataRecibo, QDate(2026, 1, 31));
  EXPECT_EQ(o.RemID, 0);
  EXPECT_TRUE(o.DescRecibo.isEmpty());
  EXPECT_FALSE(o.bIgnoraFaltas || o.bIgnoraDescontos || o.bDataReclassificacao || o.bSelData || o.bSelPessoa);
  EXPECT_EQ(o.iTipoRecibo, 0);
  EXPECT_TRUE(o.sPessoaMin.isEmpty() && o.sPessoaMax.isEmpty());
  for (int i = 0; i < clsDadosGerarRecibos::NumExtras; ++i)
    EXPECT_EQ(o.RemExtraID(i), 0) << i;
}

// A record just made is dated today, by the clock it is given, until the dialog resets it.
TEST(OpcoesRecibosTest, ANewGenerateRecordIsDatedToday) {
  const RelogioFixo relogio(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
  const clsDadosGerarRecibos o(relogio);
  EXPECT_EQ(o.DataRecibo, QDate(2026, 5, 20));
  // Only validity is checked, because the real date changes from day to day.
  EXPECT_TRUE(clsDadosGerarRecibos().DataRecibo.isValid()) << "the system's today";
}

TEST(OpcoesRecibosTest, AnExtraCodeOutsideTheElevenIsRefused) {
  clsDadosGerarRecibos o;
  // These are the nearest indices outside the valid range 0 to 10.
  for (int i : {-1, 11})
    EXPECT_THROW(o.setRemExtraID(i, 1), std::out_of_range) << i;
  EXPECT_THROW((void)o.RemExtraID(11), std::out_of_range);
  // The last valid index still works, so the upper bound is not one too low.
  o.setRemExtraID(10, 5);
  EXPECT_EQ(o.RemExtraID(10), 5);
}

TEST(OpcoesRecibosTest, ClearingTheRedoOptionsDatesThemAsGiven) {
  clsDadosRefazerRecibos o;
  // Unlike the generate record, a new redo record has no valid date until it is reset.
  EXPECT_FALSE(o.DataRecibo.isValid());
  o.nReciboMin = 3;
  o.nReciboMax = 9;
  o.bRecibosAll = o.bPessoaAll = o.bSelData = true;
  o.sPessoaMin = QStringLiteral("1");
  o.LimpaDadosRefazer(QDate(2026, 3, 31));
  EXPECT_EQ(o.DataRecibo, QDate(2026, 3, 31));
  EXPECT_EQ(o.nReciboMin, 0);
  EXPECT_EQ(o.nReciboMax, 0);
  EXPECT_FALSE(o.bRecibosAll || o.bPessoaAll || o.bSelData);
  EXPECT_TRUE(o.sPessoaMin.isEmpty());
}
