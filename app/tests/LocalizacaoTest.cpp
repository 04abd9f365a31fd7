// A workstation set up in another language still shows amounts and dates the
// Portuguese way, and Qt's own dialogs in Portuguese; the setting may choose
// another locale.
#include "app/Localizacao.h"

#include "core/RotinasFormato.h"
#include "platform/sys/AppSettings.h"

#include "app/tests/AspectoJanela.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

class LocalizacaoTest : public ::testing::Test {
protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override {
    AppSettings::DeleteSetting(QStringLiteral("Quorvent"), QStringLiteral("Geral"), QStringLiteral("Localizacao"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  }
};

TEST_F(LocalizacaoTest, AmountsAndDatesArePortugueseUnderTheCLocale) {
  ASSERT_EQ(CV2004RotinasBase::FormataNumero(Money(), QStringLiteral("#,##0.00")), QStringLiteral("0.00"))
      << "the test must start from a machine locale that is not Portuguese";
  Localizacao::Aplica();
  EXPECT_EQ(CV2004RotinasBase::FormataNumero(Money(), QStringLiteral("#,##0.00")), QStringLiteral("0,00"));
  // Thousands grouped with a point, as Portuguese accounts write them (the
  // locale data's own separator is a no-break space).
  EXPECT_EQ(CV2004RotinasBase::FormataNumero(Money::fromRaw(12345678900), QStringLiteral("#,##0.00")),
            QStringLiteral("1.234.567,89"));
  EXPECT_EQ(CV2004RotinasBase::FormataData(QDate(2026, 3, 9), QStringLiteral("d MMMM yyyy")),
            QStringLiteral("9 março 2026"));
}

TEST_F(LocalizacaoTest, TheSettingChoosesAnotherLocaleAndAnUnknownNameKeepsPortuguese) {
  struct Caso {
    const char *definicao;
    const char *esperado;
  };
  for (const Caso &c : {Caso{"", "pt_PT"}, Caso{"en_GB", "en_GB"}, Caso{"nada_disto", "pt_PT"}}) {
    ASSERT_TRUE(AppSettings::SaveSetting(QStringLiteral("Quorvent"), QStringLiteral("Geral"),
                                         QStringLiteral("Localizacao"), QString::fromLatin1(c.definicao)));
    EXPECT_EQ(Localizacao::Nome(), QString::fromLatin1(c.esperado)) << c.definicao;
  }
  ASSERT_TRUE(AppSettings::SaveSetting(QStringLiteral("Quorvent"), QStringLiteral("Geral"),
                                       QStringLiteral("Localizacao"), QStringLiteral("en_GB")));
  Localizacao::Aplica();
  EXPECT_EQ(CV2004RotinasBase::FormataNumero(Money::fromRaw(12345678900), QStringLiteral("#,##0.00")),
            QStringLiteral("1,234,567.89"));
}

} // namespace

// Qt's own dialogs (the file and print dialogs, the standard keys) speak
// Portuguese once the program's locale is applied.
TEST_F(LocalizacaoTest, QtsOwnDialogsSpeakPortuguese) {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  Localizacao::Aplica();
  const auto ingles = [](QWidget &w, const QString &nome) {
    w.show();
    QApplication::processEvents();
    QStringList r;
    for (const QString &f : aspecto::verifica(&w, nome))
      if (f.contains(QStringLiteral("texto em inglês")))
        r << f;
    return r;
  };
  QFileDialog ficheiro(nullptr, QStringLiteral("Exportar Documento"));
  ficheiro.setOption(QFileDialog::DontUseNativeDialog);
  ficheiro.setAcceptMode(QFileDialog::AcceptSave);
  QStringList faltas = ingles(ficheiro, QStringLiteral("QFileDialog"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  QPrinter impressora;
  QPrintDialog imprimir(&impressora);
  faltas = ingles(imprimir, QStringLiteral("QPrintDialog"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  QDialogButtonBox teclas(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  faltas = ingles(teclas, QStringLiteral("QDialogButtonBox"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}
