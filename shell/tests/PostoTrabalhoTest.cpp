// The workstation window driven as the user does: what it shows from the
// stored values, what OK stores and puts into the running program, the live
// theme preview undone by Cancel, and the clearing of window positions.
#include "shell/ClsAppContexto.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/ValoresPosto.h"
#include "shell/cls2004UserGab.h"
#include "shell/frm2004Posto.h"

#include "core/Sessao.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Settings name read and written by le and grava. It is not the same store as "APP_CV_0004", with
// one more zero, which the clearing test uses for its KEY list; mixing them up makes a value look
// missing.
const QString App = QStringLiteral("APP_CV_004");

// Each test runs against process-wide state: the current Sessao, the application and user
// singletons, ValoresPosto and the settings files. Stored values must be in place before
// frm2004Posto is constructed, because the constructor already fills the controls and previews the
// theme. A test then works the widgets by object name and compares three places: what the window
// shows, what the settings hold and what the running program uses.
class Posto : public ::testing::Test {
protected:
  // googletest builds a new fixture, and so a new sessao, for each test, but the singletons, the
  // ValoresPosto statics and the settings files outlive it and have to be reset here.
  void SetUp() override {
    Sessao::definir(&sessao);
    ClsAppContexto::atual().setAppID(4);
    cls2004UserGab::atual().setSupervisor(true);
    // Removed before the test as well as after it, so files left by a run that was cut short
    // cannot pass for stored values.
    for (const QString &a : {App, QStringLiteral("APP_CV_0004"), QStringLiteral("CORVECRA")})
      QFile::remove(AppSettings::fileName(a));
    // A scale left by an earlier test would win over the stored one and break the checks of
    // EscalaImagensListagens made before any OK.
    ValoresPosto::EscalaImagens = ValoresPosto::RotaEmail = ValoresPosto::VersaoExcel = 0;
    ValoresPosto::PosicoesFixas = false;
  }
  void TearDown() override {
    for (const QString &a : {App, QStringLiteral("APP_CV_0004"), QStringLiteral("CORVECRA")})
      QFile::remove(AppSettings::fileName(a));
    // The current session points at a member of this fixture, which is about to be destroyed.
    Sessao::definir(nullptr);
  }
  // The "<nada>" default tells a key that was never written from one stored as empty or "0".
  static QString le(const char *seccao, const char *chave) {
    return AppSettings::GetSetting(App, QLatin1String(seccao), QLatin1String(chave), QStringLiteral("<nada>"));
  }
  // ASSERT_TRUE needs a void function and leaves only this helper: after a failed write the test
  // records the failure and carries on.
  static void grava(const char *seccao, const char *chave, const QString &valor) {
    ASSERT_TRUE(AppSettings::SaveSetting(App, QLatin1String(seccao), QLatin1String(chave), valor));
  }
  // Finds a child by object name, so renaming a widget in the form means renaming it here.
  // EXPECT_NE is used because ASSERT cannot leave a function that returns a value; a wrong name is
  // reported and null comes back.
  template <typename T> static T *c(QWidget &w, const char *nome) {
    T *o = w.findChild<T *>(QLatin1String(nome));
    EXPECT_NE(o, nullptr) << nome;
    return o;
  }
  // Selecting all first makes the typed digits replace the old value instead of being added to it.
  // The focus stays in the box, so corrections made on leaving it have not run yet.
  static void escreve(QSpinBox *s, int v) {
    s->setFocus();
    s->selectAll();
    QTest::keyClicks(s, QString::number(v));
  }
  static void ok(frm2004Posto &w) { QTest::mouseClick(c<QPushButton>(w, "OKButton"), Qt::LeftButton); }
  Sessao sessao;
};

// A click on the title writes the demonstration spreadsheet into the program
// folder: one sheet "Address Book" with "Name", "Telephone" and a sample row.
TEST_F(Posto, AClickOnTheTitleWritesTheDemonstrationSpreadsheet) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  sessao.PastaInstalacao = pasta.path();
  frm2004Posto w;
  w.show();
  const QString livro = QDir(pasta.path()).filePath(QStringLiteral("AddressBook.xls"));
  // Checked before the click, so that finding the file afterwards proves the click wrote it.
  EXPECT_FALSE(QFile::exists(livro));
  QTest::mouseClick(c<QLabel>(w, "Label1"), Qt::LeftButton);
  QFile f(livro);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Despite the .xls name the content is XML text, so it can be searched as a string.
  const QString texto = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(texto.contains(QStringLiteral("<Worksheet ss:Name=\"Address Book\">")));
  EXPECT_TRUE(texto.contains(QStringLiteral(">Name</Data>")) && texto.contains(QStringLiteral(">Telephone</Data>")));
  EXPECT_EQ(texto.count(QStringLiteral("<Row>")), 2) << "the header and one sample row";
}

TEST_F(Posto, AnEmptyWorkstationShowsTheDefaultsAndOkStoresThemForTheNextStart) {
  // Starts at 15 to make the rewrite visible. The box offers 45, which is under the floor of 60,
  // so the string ends at 60 while the settings and the session keep 45.
  sessao.LigacaoPrincipal = QStringLiteral("Provider=SQLite;Data Source=/tmp;Connect Timeout=15;DATABASE=geral");
  frm2004Posto w;
  w.show();
  EXPECT_TRUE(c<QRadioButton>(w, "OptJan_0")->isChecked());
  EXPECT_TRUE(c<QRadioButton>(w, "OptEcra_0")->isChecked());
  EXPECT_FALSE(c<QSpinBox>(w, "NumJanelas")->isEnabled());
  EXPECT_EQ(c<QSpinBox>(w, "TpCmd")->value(), 30);
  EXPECT_EQ(c<QSpinBox>(w, "TpConn")->value(), 45);
  EXPECT_EQ(c<QSpinBox>(w, "ecrVer")->value(), 100);
  EXPECT_EQ(c<QSpinBox>(w, "EcrExcel")->value(), 7);
  EXPECT_FALSE(c<QCheckBox>(w, "ChkImp")->isChecked());
  EXPECT_EQ(c<QListWidget>(w, "ListFundo")->count(), 17);
  EXPECT_EQ(c<QListWidget>(w, "ListFundo")->currentRow(), 0); // theme 1 when none is stored
  ok(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(le("Windows", "Activa"), QStringLiteral("0"));
  // With unlimited windows chosen the maximum is not written at all; a missing key stays missing.
  EXPECT_EQ(le("Windows", "Maximo"), QStringLiteral("<nada>"));
  EXPECT_EQ(le("ADODB", "CommandTimeout"), QStringLiteral("30"));
  EXPECT_EQ(le("ADODB", "ConnectionTimeout"), QStringLiteral("45"));
  EXPECT_EQ(le("PRINT", "DPrint"), QStringLiteral("0"));
  EXPECT_EQ(le("FUNDO", "Ecra"), QStringLiteral("1"));
  EXPECT_EQ(le("EXCEL", "TIPO"), QStringLiteral("7"));
  // In effect at once...
  EXPECT_EQ(sessao.TempoComando, 30);
  EXPECT_EQ(sessao.TempoLigacao, 45);
  EXPECT_FALSE(sessao.ImpressaoDirecta);
  EXPECT_EQ(sessao.TemaFundo, 1);
  EXPECT_EQ(ValoresPosto::VersaoExcel, 7);
  // ... the connect time-out of the connection strings is rewritten (at least 60)...
  EXPECT_TRUE(sessao.LigacaoPrincipal.contains(QStringLiteral("Connect Timeout=60;")))
      << sessao.LigacaoPrincipal.toStdString();
  // ... and read the same way at the next start.
  Sessao proximo;
  // A second, blank session plays the next start: whatever it holds after LerDefinicoesLigacao
  // does not come from the first one.
  Sessao::definir(&proximo);
  ClsAppContexto::atual().setAppID(4);
  Qvt2004Principal::LerDefinicoesLigacao();
  EXPECT_EQ(proximo.TempoComando, 30);
  EXPECT_FALSE(proximo.ImpressaoDirecta);
  // proximo is local, so the fixture's session is made current again before it goes out of scope.
  Sessao::definir(&sessao);
}

TEST_F(Posto, StoredValuesAreShownAndNumbersReadAsTheirLeadingNumber) {
  grava("Windows", "Activa", QStringLiteral("1"));
  grava("Windows", "Maximo", QStringLiteral("5"));
  grava("Ecras", "Activa", QStringLiteral("1"));
  grava("Ecras", "Maximo", QStringLiteral("3"));
  grava("ADODB", "CommandTimeout", QStringLiteral("90s"));
  // Text with no leading number reads as 0, not as the default of 45 that a missing key gives.
  grava("ADODB", "ConnectionTimeout", QStringLiteral("abc"));
  grava("PRINT", "DPrint", QStringLiteral("1"));
  // Inner spaces are dropped as well as the outer ones: " A N A " is shown as "ANA".
  grava("ACESSO", "USR", QStringLiteral(" A N A "));
  grava("ACESSO", "CTR", QStringLiteral("2"));
  grava("FUNDO", "Ecra", QStringLiteral("9"));
  frm2004Posto w;
  EXPECT_TRUE(c<QRadioButton>(w, "OptJan_1")->isChecked());
  EXPECT_EQ(c<QSpinBox>(w, "NumJanelas")->value(), 5);
  EXPECT_TRUE(c<QSpinBox>(w, "NumJanelas")->isEnabled());
  EXPECT_EQ(c<QSpinBox>(w, "NumEcras")->value(), 3);
  EXPECT_EQ(c<QSpinBox>(w, "TpCmd")->value(), 90);
  EXPECT_EQ(c<QSpinBox>(w, "TpConn")->value(), 0);
  EXPECT_TRUE(c<QCheckBox>(w, "ChkImp")->isChecked());
  EXPECT_EQ(c<QLineEdit>(w, "EcrUsr")->text(), QStringLiteral("ANA"));
  EXPECT_TRUE(c<QCheckBox>(w, "ChkUsr")->isChecked());
  // Rows count from 0 and themes from 1, so theme 9 is row 8.
  EXPECT_EQ(c<QListWidget>(w, "ListFundo")->currentRow(), 8);
  EXPECT_EQ(sessao.TemaFundo, 9); // the stored theme is previewed at once
}

TEST_F(Posto, LimitedBoxesNeverStoreZeroAndUnlimitedKeepsTheStoredMaximum) {
  // Only the maximum is stored, without "Activa", so the screens open as unlimited. OK then writes
  // "0" for the choice and leaves the 8 alone.
  grava("Ecras", "Maximo", QStringLiteral("8"));
  frm2004Posto w;
  w.show();
  w.activateWindow();
  // Qt gives keyboard focus only within an active window, and the correction of 0 to 1 checked
  // below depends on the box losing it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::mouseClick(c<QRadioButton>(w, "OptJan_1"), Qt::LeftButton);
  auto *janelas = c<QSpinBox>(w, "NumJanelas");
  ASSERT_TRUE(janelas->isEnabled());
  escreve(janelas, 0);
  c<QSpinBox>(w, "TpCmd")->setFocus(); // leaving the box
  EXPECT_EQ(janelas->value(), 1);
  ok(w);
  EXPECT_EQ(le("Windows", "Activa"), QStringLiteral("1"));
  EXPECT_EQ(le("Windows", "Maximo"), QStringLiteral("1"));
  EXPECT_EQ(le("Ecras", "Activa"), QStringLiteral("0"));
  EXPECT_EQ(le("Ecras", "Maximo"), QStringLiteral("8"));

  frm2004Posto w2;
  w2.show();
  QTest::mouseClick(c<QRadioButton>(w2, "OptEcra_1"), Qt::LeftButton);
  escreve(c<QSpinBox>(w2, "NumEcras"), 0);
  // No explicit move out of the box this time: OK straight after typing 0 must still store 1,
  // replacing the earlier 8.
  ok(w2);
  EXPECT_EQ(le("Ecras", "Activa"), QStringLiteral("1"));
  EXPECT_EQ(le("Ecras", "Maximo"), QStringLiteral("1"));
}

TEST_F(Posto, TheScaleIsStoredAtLeast100ButUsedAsEntered) {
  // One round: the scale typed, the text expected in the settings and the value expected in the
  // running program. Typing 50 stores "100" but uses 50; 150 is the same in both.
  struct Caso {
    int escrita;
    const char *gravada;
    int usada;
  };
  // Before the window is confirmed the listings take the stored scale, at least 100.
  grava("ESCALA", "E", QStringLiteral("60"));
  EXPECT_EQ(Qvt2004Principal::EscalaImagensListagens(), 100);
  grava("ESCALA", "E", QStringLiteral("120"));
  EXPECT_EQ(Qvt2004Principal::EscalaImagensListagens(), 120);
  for (const Caso &caso : {Caso{50, "100", 50}, Caso{150, "150", 150}}) {
    frm2004Posto w;
    w.show();
    escreve(c<QSpinBox>(w, "ecrVer"), caso.escrita);
    ok(w);
    EXPECT_EQ(le("ESCALA", "E"), QLatin1String(caso.gravada));
    EXPECT_EQ(ValoresPosto::EscalaImagens, caso.usada);
    // The scale the listings' pictures take from now on.
    EXPECT_EQ(Qvt2004Principal::EscalaImagensListagens(), caso.usada);
  }
}

TEST_F(Posto, ThemePreviewIsUndoneByCancelAndNothingIsWritten) {
  grava("FUNDO", "Ecra", QStringLiteral("4"));
  sessao.TemaFundo = 4;
  frm2004Posto w;
  w.show();
  auto *lista = c<QListWidget>(w, "ListFundo");
  // Item views take mouse events on their viewport, and visualItemRect is in its coordinates. Item
  // 11 is theme 12.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(11)).center());
  EXPECT_EQ(sessao.TemaFundo, 12);
  QTest::mouseClick(c<QPushButton>(w, "CancelButton"), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(sessao.TemaFundo, 4);
  EXPECT_EQ(le("FUNDO", "Ecra"), QStringLiteral("4"));
  // OK would have stored this time-out even untouched, so its absence shows that Cancel wrote
  // nothing.
  EXPECT_EQ(le("ADODB", "CommandTimeout"), QStringLiteral("<nada>"));
}

TEST_F(Posto, AStoredThemeOutsideTheListSelectsNothingAndIsSavedAsZero) {
  // The list has 17 themes, so 40 matches no row. The current row is then -1, and row plus one
  // gives the 0 that is saved.
  grava("FUNDO", "Ecra", QStringLiteral("40"));
  frm2004Posto w;
  w.show();
  EXPECT_EQ(c<QListWidget>(w, "ListFundo")->currentRow(), -1);
  ok(w);
  EXPECT_EQ(le("FUNDO", "Ecra"), QStringLiteral("0"));
  EXPECT_EQ(sessao.TemaFundo, 0);
}

TEST_F(Posto, OnlyASupervisorChangesLimitsAndUserOptions) {
  for (bool supervisor : {true, false}) {
    // Set before the window is built, so each round gets a new window for its kind of user.
    cls2004UserGab::atual().setSupervisor(supervisor);
    frm2004Posto w;
    EXPECT_EQ(c<QGroupBox>(w, "Frame1")->isEnabled(), supervisor);
    EXPECT_EQ(c<QGroupBox>(w, "FrUsers")->isEnabled(), supervisor);
    EXPECT_EQ(c<QCheckBox>(w, "ChkUsr")->isEnabled(), supervisor);
    EXPECT_TRUE(c<QSpinBox>(w, "TpCmd")->isEnabled());
  }
}

TEST_F(Posto, ClearingWindowPositionsRemovesTheSectionsNamedUnderKey) {
  // Each entry name under KEY names a section of "CORVECRA" to remove. frmOutro has a section
  // there but no entry here, so it must survive.
  ASSERT_TRUE(AppSettings::SaveSetting(QStringLiteral("APP_CV_0004"), QStringLiteral("KEY"),
                                       QStringLiteral("frmRecibos"), QStringLiteral("1")));
  for (const char *s : {"frmRecibos", "frmOutro"})
    ASSERT_TRUE(AppSettings::SaveSetting(QStringLiteral("CORVECRA"), QLatin1String(s), QStringLiteral("Top"),
                                         QStringLiteral("10")));
  // With this stored the window opens with the clearing button enabled.
  grava("POSICAO", "Ecra", QStringLiteral("1"));
  frm2004Posto w;
  w.show();
  auto *limpar = c<QPushButton>(w, "Command1");
  ASSERT_TRUE(limpar->isEnabled());
  ScriptedDialogs dialogs;
  // Answers are queued before the click, because the question is asked while the click is being
  // handled.
  dialogs.answer(false, QStringLiteral("Pretende limpar todos os posicionamentos dos ecrãs?"));
  QTest::mouseClick(limpar, Qt::LeftButton);
  EXPECT_EQ(AppSettings::GetSetting(QStringLiteral("CORVECRA"), QStringLiteral("frmRecibos"), QStringLiteral("Top")),
            QStringLiteral("10"));
  dialogs.answer(true, QStringLiteral("Pretende limpar")).acknowledge(QStringLiteral("Operação concluída com sucesso"));
  QTest::mouseClick(limpar, Qt::LeftButton);
  EXPECT_TRUE(AppSettings::GetSetting(QStringLiteral("CORVECRA"), QStringLiteral("frmRecibos"), QStringLiteral("Top"))
                  .isEmpty());
  EXPECT_EQ(AppSettings::GetSetting(QStringLiteral("CORVECRA"), QStringLiteral("frmOutro"), QStringLiteral("Top")),
            QStringLiteral("10"));
  // Nothing listed: still reported as done.
  QFile::remove(AppSettings::fileName(QStringLiteral("APP_CV_0004")));
  dialogs.answer(true).acknowledge(QStringLiteral("Operação concluída com sucesso"));
  QTest::mouseClick(limpar, Qt::LeftButton);
  // Zero means that every scripted question and notice really appeared, including the notice for
  // the empty list.
  EXPECT_EQ(dialogs.pending(), 0);
  // Unticking the box disables the clearing.
  QTest::mouseClick(c<QCheckBox>(w, "ChkPos"), Qt::LeftButton);
  EXPECT_FALSE(limpar->isEnabled());
}

} // namespace
