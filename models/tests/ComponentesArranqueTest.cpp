// The start check of the components: every one present passes on the timer's
// first tick, one that cannot be made stops with "FALHA AO CARREGAR OCX", and
// a load that fails shows the error panel and answers false on "Fechar".
#include "models/frm07OCX.h"
#include "models/frm07OcxMsg.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ComponentesArranque, AllPresentPassOnTheFirstTick) {
  ScriptedDialogs dialogs;
  // What stands in for each outside component: the codes, the archives, the mail.
  QStringList papeis;
  for (const frm07OCX::Componente &c : frm07OCX::ComponentesPrograma())
    papeis << c.papel;
  EXPECT_EQ(papeis, (QStringList{QStringLiteral("Código QR"), QStringLiteral("Código de barras"),
                                 QStringLiteral("Compactação ZIP"), QStringLiteral("Correio electrónico")}));
  frm07OCX janela;
  EXPECT_TRUE(janela.Criada()) << janela.Falhas().toStdString();
  EXPECT_EQ(janela.Timer1->interval(), 5);
  EXPECT_TRUE(frm07OCX::Verifica(false));
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(ComponentesArranque, AComponentThatCannotBeMadeStopsTheStart) {
  ScriptedDialogs dialogs;
  QList<frm07OCX::Componente> c = frm07OCX::ComponentesPrograma();
  c << frm07OCX::Componente{QStringLiteral("Digitalização"), [] { return QStringLiteral("em falta"); }};
  dialogs.acknowledgeExactly(QStringLiteral("FALHA AO CARREGAR OCX"),
                             QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  EXPECT_FALSE(frm07OCX::Verifica(false, nullptr, c));
  EXPECT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.pending(), 0) << "under the company's title";
  frm07OCX janela(nullptr, c);
  EXPECT_FALSE(janela.Criada());
  EXPECT_TRUE(janela.Falhas().contains(QStringLiteral("Digitalização")));
}

TEST(ComponentesArranque, ALoadThatFailsWaitsOnTheErrorPanelAndFechar) {
  ScriptedDialogs dialogs;
  bool fechada = false;
  frm07OCX *vista = nullptr;
  QTimer::singleShot(200, [&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *j = qobject_cast<frm07OCX *>(w); j && j->isVisible())
        vista = j;
    if (!vista)
      return;
    EXPECT_TRUE(vista->frErro->isVisible());
    EXPECT_FALSE(vista->Timer1->isActive());
    EXPECT_EQ(vista->lblErro->text(),
              QStringLiteral("Não foi possível carregar os seguintes componentes: QNAOEXISTE."));
    EXPECT_EQ(vista->lblTitulo->palette().color(QPalette::WindowText), QColor(Qt::black));
    fechada = true;
    QTest::mouseClick(vista->cmdFechar, Qt::LeftButton);
  });
  EXPECT_FALSE(frm07OCX::Verifica(true, nullptr, frm07OCX::ComponentesPrograma(), [] {
    return QStringLiteral("Não foi possível carregar os seguintes componentes: QNAOEXISTE.");
  }));
  EXPECT_TRUE(fechada);
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The missing-component notice shows its message and answers false on "Abandonar".
TEST(ComponentesArranque, TheMissingComponentNoticeShowsItsMessageUntilAbandonar) {
  frm07OcxMsg janela;
  janela.ok = true;
  bool vista = false;
  QString msg;
  QTimer::singleShot(0, &janela, [&] {
    vista = janela.isVisible() && QApplication::activeModalWidget() == &janela;
    msg = janela.lblMsg->text();
    QTest::mouseClick(janela.cmdAbandonar, Qt::LeftButton);
  });
  janela.ShowMe(QStringLiteral("Falta o componente de códigos de barras."), true);
  EXPECT_TRUE(vista);
  EXPECT_EQ(msg, QStringLiteral("Falta o componente de códigos de barras."));
  EXPECT_FALSE(janela.ok);
  EXPECT_FALSE(janela.isVisible());
  EXPECT_EQ(janela.windowTitle(), QStringLiteral("PROBLEMA GRAVE"));
  QStringList textos;
  for (const QLabel *l : janela.findChildren<QLabel *>())
    textos << l->text();
  EXPECT_TRUE(textos.contains(
      QStringLiteral("O aparecimento deste ecrã significa que foi detectada a falta de, pelo menos, uma componente "
                     "OCX/DLL fundamental para o bom funcionamento desta aplicação.  Contacte os serviços técnicos do "
                     "seu revendedor.")));
}
