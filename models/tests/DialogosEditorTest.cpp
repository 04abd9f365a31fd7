#include "core/Sessao.h"
#include "listings/frm2004EditCmd.h"
#include "listings/frm2004EditTexto.h"
#include "models/frm2004EditModDoc.h"
#include "platform/sys/DialogService.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each of the editor's dialogs, active, offers the general help; the about
// box names its maker twice over a background that fills it at any size.
TEST(DialogosEditor, TheEditorsDialogsOfferTheGeneralHelpAndTheAboutBoxItsMaker) {
  const QString antes = Sessao::atual().AjudaGeral;
  Sessao::atual().AjudaGeral = QStringLiteral("ajuda-geral");
  frm2004EditModDoc tipo;
  frm2004EditTexto texto;
  frm2004EditAbout acerca;
  frm2004EditCmd comando;
  for (QDialog *d : std::initializer_list<QDialog *>{&tipo, &texto, &acerca, &comando}) {
    SCOPED_TRACE(d->objectName().toStdString());
    DialogService::setCurrentHelpFile(QStringLiteral("ajuda-produto"));
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("ajuda-geral"));
    d->hide();
  }
  Sessao::atual().AjudaGeral = antes;
  EXPECT_EQ(acerca.findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("EDITOR DE MODELOS v1.1"));
  int marcas = 0;
  for (const QLabel *l : acerca.findChildren<QLabel *>())
    marcas += l->text() == QStringLiteral("CORVALUME");
  EXPECT_EQ(marcas, 2);
  acerca.show();
  acerca.resize(acerca.width() + 150, acerca.height() + 90);
  QApplication::processEvents();
  EXPECT_EQ(acerca.imgFundo->geometry(), acerca.rect());
}

} // namespace
