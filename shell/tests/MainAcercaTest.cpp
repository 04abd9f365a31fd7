// The about boxes and the what's-new notice of the absences and holidays windows.
#include "listings/frm2004ListaAbout.h"
#include "shell/frmAbout.h"
#include "shell/frmNovidades.h"

#include "core/Sessao.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

TEST(MainAcercaTest, AboutBoxesShowTheirTitles) {
  frmAbout a(QStringLiteral("Quorvent v2026.1.00"));
  EXPECT_EQ(a.windowTitle(), "Acerca de ...");
  EXPECT_EQ(a.findChild<QLabel *>("lblTitle")->text(), "Quorvent v2026.1.00");
  frm2004ListaAbout l;
  EXPECT_EQ(l.findChild<QLabel *>("lblTitle")->text(), "Corvalume - Editor de Listagens");
  Sessao s;
  s.AjudaGeral = QStringLiteral("geral.chm");
  Sessao::definir(&s);
  DialogService::setCurrentHelpFile(QStringLiteral("produto.chm"));
  l.show();
  EXPECT_EQ(DialogService::currentHelpFile(), "geral.chm");
  l.findChild<QPushButton *>("cmdOK")->click();
  EXPECT_FALSE(l.isVisible());
  Sessao::definir(nullptr);
}

TEST(MainAcercaTest, NoticeComesBackUntilTheBoxIsTicked) {
  AppSettings::DeleteSetting(QStringLiteral("QVT2000"), QStringLiteral("News"));
  for (int ref : {1, 2}) {
    SCOPED_TRACE(ref);
    EXPECT_TRUE(frmNovidades::DeveMostrar(ref));
    {
      frmNovidades n;
      n.setReferencia(ref);
      n.findChild<QPushButton *>("Command1")->click(); // Ok, box not ticked
    }
    EXPECT_TRUE(frmNovidades::DeveMostrar(ref));
    frmNovidades n;
    n.setReferencia(ref);
    n.findChild<QCheckBox *>("Check1")->setChecked(true);
    n.findChild<QPushButton *>("Command1")->click();
    EXPECT_FALSE(frmNovidades::DeveMostrar(ref));
  }
  EXPECT_EQ(AppSettings::GetSetting("QVT2000", "News", "FALTAS"), "1");
  EXPECT_EQ(AppSettings::GetSetting("QVT2000", "News", "FERIAS"), "1");
  EXPECT_FALSE(frmNovidades::DeveMostrar(3));
}

TEST(MainAcercaTest, NoticeTextsAndHelp) {
  EXPECT_TRUE(frmNovidades::TextoAviso(1).startsWith("MARCAÇÃO DE FALTAS:\r\nNesta versão da aplicação houve algumas "
                                                     "alterações quer do aspecto"));
  EXPECT_TRUE(frmNovidades::TextoAviso(1).endsWith("funcionalidades.\r\n\r\nPara mais informação consulte a ajuda da "
                                                   "aplicação"));
  EXPECT_TRUE(frmNovidades::TextoAviso(2).startsWith("\r\nMARCAÇÃO DE FÉRIAS:\r\n\r\nMelhoramos e simplificamos o "
                                                     "registo de férias.  A partir de agora"));
  EXPECT_TRUE(frmNovidades::TextoAviso(5).isEmpty());

  // The help button opens the product's help file, even while the general one is current.
  ScriptedDialogs dialogos;
  Sessao s;
  s.AjudaAplicacao = QStringLiteral("produto.chm");
  Sessao::definir(&s);
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  frmNovidades n;
  n.setReferencia(2);
  EXPECT_EQ(n.findChild<QTextEdit *>("Texto")->toPlainText(), frmNovidades::TextoAviso(2).replace("\r\n", "\n"));
  n.findChild<QPushButton *>("Command2")->click();
  ASSERT_EQ(dialogos.helps().size(), 1);
  EXPECT_EQ(dialogos.helps()[0].helpId, 10053);
  EXPECT_EQ(dialogos.helps()[0].text, "produto.chm");
  Sessao::definir(nullptr);
}

} // namespace
