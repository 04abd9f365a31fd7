// The workstation settings the start routine reads: the background theme
// with its marker, the time-outs and direct printing.
#include "ClsAppContexto.h"
#include "Qvt2004PrincipalRotinas.h"

#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "platform/sys/AppSettings.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString App = QStringLiteral("APP_CV_004");

class ArranqueDefinicoes : public ::testing::Test {
protected:
  void SetUp() override {
    Sessao::definir(&sessao);
    ClsAppContexto::atual().setAppID(4);
    QFile::remove(AppSettings::fileName(App));
  }
  void TearDown() override {
    QFile::remove(AppSettings::fileName(App));
    Sessao::definir(nullptr);
  }
  static QString le(const char *seccao, const char *chave) {
    return AppSettings::GetSetting(App, QLatin1String(seccao), QLatin1String(chave), QStringLiteral("<nada>"));
  }
  static void grava(const char *seccao, const char *chave, const QString &valor) {
    ASSERT_TRUE(AppSettings::SaveSetting(App, QLatin1String(seccao), QLatin1String(chave), valor));
  }
  Sessao sessao;
};

TEST_F(ArranqueDefinicoes, ApplicationNameCarriesTheIdWithThreeDigits) {
  EXPECT_EQ(Qvt2004Principal::AplicacaoDefinicoes(), App);
}

TEST_F(ArranqueDefinicoes, FirstRunOnAWorkstationWithoutSettings) {
  sessao.TemaFundo = 0;
  sessao.ImpressaoDirecta = false;
  sessao.TempoLigacao = sessao.TempoComando = 0;
  Qvt2004Principal::LerDefinicoesEcra();
  Qvt2004Principal::LerDefinicoesLigacao();
  EXPECT_EQ(sessao.TemaFundo, 17);
  EXPECT_EQ(le("NEW", "Ecra"), QStringLiteral("226"));
  EXPECT_EQ(le("FUNDO", "Ecra"), QStringLiteral("17"));
  EXPECT_EQ(sessao.TempoLigacao, 45);
  EXPECT_EQ(sessao.TempoComando, 45);
  EXPECT_TRUE(sessao.ImpressaoDirecta);
  // Reading the time-outs writes nothing.
  EXPECT_EQ(le("ADODB", "ConnectionTimeout"), QStringLiteral("<nada>"));
  EXPECT_EQ(le("PRINT", "DPrint"), QStringLiteral("<nada>"));
}

TEST_F(ArranqueDefinicoes, BackgroundThemeFollowsTheMarker) {
  struct Caso {
    const char *marca;
    const char *tema; // nullptr: absent
    int esperado;
    const char *temaGravado;
  };
  const Caso casos[] = {
      {"226", "5", 5, "5"},                                   // a valid marker keeps the stored theme, nothing written
      {"226", nullptr, 17, "<nada>"}, {"225", "5", 17, "17"}, // any other marker resets the theme
      {"abc", "9", 17, "17"},         {"226", "40", 40, "40"},
      {"226", "0", 0, "0"},           {"226", "18", 18, "18"}, // kept: they show no picture
      {"226", "x", 17, "x"},                                   // not a number: the default
  };
  for (const Caso &c : casos) {
    QFile::remove(AppSettings::fileName(App));
    grava("NEW", "Ecra", QLatin1String(c.marca));
    if (c.tema)
      grava("FUNDO", "Ecra", QLatin1String(c.tema));
    Qvt2004Principal::LerDefinicoesEcra();
    EXPECT_EQ(sessao.TemaFundo, c.esperado) << c.marca << " " << (c.tema ? c.tema : "-");
    EXPECT_EQ(le("FUNDO", "Ecra"), QLatin1String(c.temaGravado)) << c.marca;
    EXPECT_EQ(le("NEW", "Ecra"), QStringLiteral("226"));
  }
}

TEST_F(ArranqueDefinicoes, DirectPrintingOnlyForOne) {
  const std::pair<const char *, bool> casos[] = {{"0", false},  {"2", false},    {"1", true},
                                                 {" 1 ", true}, {nullptr, true}, {"sim", true}};
  for (const auto &[valor, esperado] : casos) {
    QFile::remove(AppSettings::fileName(App));
    if (valor)
      grava("PRINT", "DPrint", QLatin1String(valor));
    Qvt2004Principal::LerDefinicoesLigacao();
    EXPECT_EQ(sessao.ImpressaoDirecta, esperado) << (valor ? valor : "ausente");
  }
}

TEST_F(ArranqueDefinicoes, TimeOutsFromTheSettings) {
  grava("ADODB", "ConnectionTimeout", QStringLiteral("120"));
  grava("ADODB", "CommandTimeout", QStringLiteral("0"));
  Qvt2004Principal::LerDefinicoesLigacao();
  EXPECT_EQ(sessao.TempoLigacao, 120);
  EXPECT_EQ(sessao.TempoComando, 0);
  grava("ADODB", "ConnectionTimeout", QStringLiteral("muito"));
  Qvt2004Principal::LerDefinicoesLigacao();
  EXPECT_EQ(sessao.TempoLigacao, 45);
}

TEST_F(ArranqueDefinicoes, ConnectionPasswordKeyWordIsASettingWithTheOldDefault) {
  AppSettings::DeleteSetting(QLatin1String(AppSettings::InstallationApplication),
                             QLatin1String(AppSettings::KeysSection), QStringLiteral("ChaveSenhaLigacao"));
  EXPECT_EQ(CV2004RotinasBase::ChaveSenhaLigacao(), QStringLiteral("qk"));
  ASSERT_TRUE(AppSettings::setInstallationKey(QStringLiteral("ChaveSenhaLigacao"), QStringLiteral("outra")));
  EXPECT_EQ(CV2004RotinasBase::ChaveSenhaLigacao(), QStringLiteral("outra"));
  AppSettings::DeleteSetting(QLatin1String(AppSettings::InstallationApplication),
                             QLatin1String(AppSettings::KeysSection), QStringLiteral("ChaveSenhaLigacao"));
}

} // namespace
