// The rules' exchange windows as the clerk meets them on both engines, from
// the rule list's side bar: the progress of each rule copied and a
// destination that cannot be made.
#include "FluxoApoio.h"
#include "RegrasFluxo.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using namespace mainteste;
using namespace mainteste::regras;

// Each rule copied shows on the window's bar, from 0 to its rows, hidden once
// it is done; a destination that cannot be made is told by a stop box under
// "Copia de Regras" alone, and nothing is written.
TEST_P(RegrasFluxo, TheExchangeWindowsShowEachCopyOnTheirBarAndTellADestinationNotMade) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (2, 1, 'Uma', 1, "
       "'SELECT 1')");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (501, 1, 'Livre', 1, "
       "'SELECT 2')");
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("regras.qvr"));
  const QString semPasta = pasta.filePath(QStringLiteral("nao-existe/regras.qvr"));
  auto barraFeita = [](QWidget *w) {
    auto *b = w->findChild<QProgressBar *>(QStringLiteral("Barra"));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isHidden());
    EXPECT_EQ(b->minimum(), 0);
    EXPECT_EQ(b->maximum(), 1) << "one row per rule";
    EXPECT_EQ(b->value(), 1);
  };
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  fluxo::modal([&] { barra("EXPORTAR"); },
               [&](QWidget *w) {
                 auto *e = dynamic_cast<frm06RegraExp *>(w);
                 ASSERT_NE(e, nullptr);
                 e->findChild<QPushButton *>(QStringLiteral("btSel_0"))->click();
                 e->EscolheDestino(semPasta);
                 dialogos.answer(true, QStringLiteral("Confirma esta operação?"));
                 dialogos.acknowledge(semPasta);
                 e->OKButton()->click();
                 EXPECT_EQ(dialogos.pending(), 0);
                 ASSERT_FALSE(dialogos.messages().isEmpty());
                 EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Copia de Regras"));
                 EXPECT_EQ(dialogos.messages().last().kind, 4);
                 EXPECT_TRUE(dialogos.errors().isEmpty());
                 EXPECT_FALSE(QFile::exists(semPasta));
                 auto *b = e->findChild<QProgressBar *>(QStringLiteral("Barra"));
                 ASSERT_NE(b, nullptr);
                 EXPECT_TRUE(b->isHidden()) << "nothing copied yet";
                 e->EscolheDestino(ficheiro);
                 dialogos.answer(true, QStringLiteral("Confirma esta operação?"));
                 dialogos.acknowledge(QStringLiteral("Exportação de regras concluída com sucesso."));
                 e->OKButton()->click();
                 EXPECT_EQ(dialogos.pending(), 0);
                 barraFeita(e);
                 e->reject();
               });
  ASSERT_TRUE(QFile::exists(ficheiro));
  fluxo::modal([&] { barra("IMPORTAR"); },
               [&](QWidget *w) {
                 auto *i = dynamic_cast<frm06RegraImp *>(w);
                 ASSERT_NE(i, nullptr);
                 auto *b = i->findChild<QProgressBar *>(QStringLiteral("Barra"));
                 ASSERT_NE(b, nullptr);
                 EXPECT_TRUE(b->isHidden()) << "nothing copied yet";
                 ASSERT_TRUE(i->AbreFicheiro(ficheiro));
                 i->findChild<QPushButton *>(QStringLiteral("btSel_0"))->click();
                 dialogos.answer(true, QStringLiteral("Confirma a importação das regras seleccionadas."));
                 dialogos.acknowledge(QStringLiteral("Importação de regras concluída com sucesso."));
                 i->OKButton()->click();
                 EXPECT_EQ(dialogos.pending(), 0);
                 barraFeita(i);
                 i->reject();
               });
  EXPECT_EQ(regras(), 2);
}
