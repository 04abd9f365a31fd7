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
      {"PT93000000000012345678901234567890", true},   // the longest, 34 characters
      {"PT160000000000123456789012345678901", false}, // 35 characters, though its digits check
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

} // namespace
