// The check digits of NIBs and IBANs: right numbers accepted however they are
// grouped, any one digit changed or two swapped refused, and the digits a
// number needs computed as the banks compute them.
#include "core/ContaBancaria.h"

#include <gtest/gtest.h>

namespace {

TEST(ContaBancaria, ANibIsTwentyOneDigitsLeavingOneByNinetySeven) {
  const struct {
    const char *nib;
    bool valido;
  } casos[] = {
      {"000201231234567890154", true},
      {"0002 0123 12345678901 54", true}, // grouped as printed on a cheque
      {"003506970000123456789", false},   // a changed digit
      {"000201231234567890145", false},   // check digits swapped
      {"000210231234567890154", false},   // two digits of the account swapped
      {"000201231234567890153", false},   // leaves 0, not 1
      {"00020123123456789015", false},    // 20 digits
      {"0002012312345678901540", false},  // 22 digits
      {"00020123123456789015A", false},   // a letter
      {"", false},
      // 00, 01 and 99 leave the same remainder as 97, 98 and 02, but the rule
      // (98 minus the first 19 digits and 00 by 97) never gives them.
      {"000000000000000000098", true},
      {"000000000000000000001", false},
      {"000000000000000003202", true},
      {"000000000000000003299", false},
      {"000000000000000006597", true},
      {"000000000000000006500", false},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ContaBancaria::NibValido(QString::fromLatin1(c.nib)), c.valido) << c.nib;
}

TEST(ContaBancaria, TheNibCheckDigitsMakeEveryNineteenDigitsValid) {
  EXPECT_EQ(ContaBancaria::DigitosNib(QStringLiteral("0002012312345678901")), QStringLiteral("54"));
  // A remainder that needs a leading zero, and the largest check digits.
  for (const char *s : {"0000000000000000000", "0035069700001234567", "9999999999999999999", "0002012312345678901",
                        "0033000045312345678"}) {
    const QString d = ContaBancaria::DigitosNib(QString::fromLatin1(s));
    ASSERT_EQ(d.size(), 2) << s;
    EXPECT_TRUE(ContaBancaria::NibValido(QString::fromLatin1(s) + d)) << s << d.toStdString();
  }
  EXPECT_EQ(ContaBancaria::DigitosNib(QStringLiteral("0000000000000000000")), QStringLiteral("98"));
  EXPECT_EQ(ContaBancaria::DigitosNib(QStringLiteral("000201231234567890")), QString());
  EXPECT_EQ(ContaBancaria::DigitosNib(QStringLiteral("000201231234567890X")), QString());
}

TEST(ContaBancaria, AnIbanIsCheckedByNinetySevenWithItsCountryMovedToTheEnd) {
  const struct {
    const char *iban;
    bool valido;
  } casos[] = {
      {"PT50000201231234567890154", true},
      {"PT50 0002 0123 1234 5678 9015 4", true},
      {"pt50000201231234567890154", true}, // typed in small letters
      {"GB82WEST12345698765432", true},
      {"DE89370400440532013000", true},
      {"GB82WEST12345698765431", false}, // a changed digit
      {"GB28WEST12345698765432", false}, // check digits swapped
      {"PT51000201231234567890154", false},
      {"PT50000201231234567890155", false},
      {"P150000201231234567890154", false}, // no country
      {"PTAB000201231234567890154", false}, // no check digits
      {"PT50-0002-0123", false},
      {"PT5", false},
      {"", false},
      // Each country's own length: a Portuguese IBAN is "PT", the check
      // digits and a valid NIB, 25 characters.
      {"PT93000000000012345678901234567890", false},  // 34 characters, though its digits check
      {"PT160000000000123456789012345678901", false}, // 35 characters
      {"PT5000020123123456789015", false},            // 24 characters
      {"GB82WEST1234569876543", false},               // 21 characters for Great Britain's 22
      // Each of these leaves 1 by 97 and is still refused.
      {"XX63000201231234567890154", false}, // no such country
      {"PT31A00201231234567890154", false}, // a letter in a Portuguese account
      {"PT66000201231234567890157", false}, // its NIB's check digits are wrong
      {"DE98370400440532013032", true},     // check digits 01, 99 and 00 are never computed
      {"DE01370400440532013032", false},
      {"DE02370400440532013014", true},
      {"DE99370400440532013014", false},
      {"DE97370400440532013050", true},
      {"DE00370400440532013050", false},
      {"BE68539007547034", true},                // 16 characters
      {"NO9386011117947", true},                 // 15
      {"MT84MALT011000012345MTLCAST001S", true}, // 31, letters in the account
  };
  for (const auto &c : casos)
    EXPECT_EQ(ContaBancaria::IbanValido(QString::fromLatin1(c.iban)), c.valido) << c.iban;
}

TEST(ContaBancaria, TheIbanCheckDigitsAndThePortugueseIbanOfANib) {
  EXPECT_EQ(ContaBancaria::DigitosIban(QStringLiteral("GB"), QStringLiteral("WEST12345698765432")),
            QStringLiteral("82"));
  EXPECT_EQ(ContaBancaria::DigitosIban(QStringLiteral("DE"), QStringLiteral("370400440532013000")),
            QStringLiteral("89"));
  EXPECT_EQ(ContaBancaria::DigitosIban(QStringLiteral("PT"), QStringLiteral("000201231234567890154")),
            QStringLiteral("50"));
  EXPECT_EQ(ContaBancaria::DigitosIban(QStringLiteral("P1"), QStringLiteral("0002")), QString());
  EXPECT_EQ(ContaBancaria::DigitosIban(QStringLiteral("PT"), QString()), QString());
  EXPECT_EQ(ContaBancaria::DigitosIban(QStringLiteral("PT"), QStringLiteral("00-02")), QString());

  // Every valid NIB gives PT50: its own check digits already leave 1.
  for (const char *s : {"0035069700001234567", "0033000045312345678", "0000000000000000000"}) {
    const QString nib = QString::fromLatin1(s) + ContaBancaria::DigitosNib(QString::fromLatin1(s));
    const QString iban = ContaBancaria::IbanDeNib(nib);
    EXPECT_EQ(iban, QStringLiteral("PT50") + nib);
    EXPECT_TRUE(ContaBancaria::IbanValido(iban)) << iban.toStdString();
    EXPECT_EQ(ContaBancaria::DigitosIban(QStringLiteral("PT"), nib), QStringLiteral("50"));
  }
  EXPECT_EQ(ContaBancaria::IbanDeNib(QStringLiteral("0002 0123 12345678901 54")),
            QStringLiteral("PT50000201231234567890154"));
  EXPECT_EQ(ContaBancaria::IbanDeNib(QStringLiteral("000201231234567890155")), QString());
}

// ISO 9362: bank and country in letters, the location, the optional branch.
TEST(ContaBancaria, ABicIsEightOrElevenCharactersInIsoForm) {
  struct Caso {
    const char *bic;
    bool valido;
  };
  const Caso casos[] = {{"CGDIPTPL", true},     {"CGDIPTPLXXX", true},   {"cgdi ptpl", true},   {"BCOMPT2L", true},
                        {"DEUTDEFF500", true},  {"BCOMPT9Z", true},      {"", false},           {"CGDIPTP", false},
                        {"CGDIPTPLXX", false},  {"CGDIPTPLXXXX", false}, {"CGD1PTPL", false},   {"CGDIP1PL", false},
                        {"CGDIPT1L", false},    {"CGDIPT0L", false},     {"CGDIPTPO", false},   {"CGDIPT2O", false},
                        {"CGDIPTPL-XX", false}, {"ÇGDIPTPL", false},     {"CGDIPTPL XXX", true}};
  for (const Caso &c : casos)
    EXPECT_EQ(ContaBancaria::BicValido(QString::fromUtf8(c.bic)), c.valido) << c.bic;
}

} // namespace
