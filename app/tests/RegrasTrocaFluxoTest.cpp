// The rules' exchange windows as the clerk meets them on both engines, from
// the rule list's side bar: the progress of each rule copied and a
// destination that cannot be made.
#include "FluxoApoio.h"
#include "RegrasFluxo.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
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
                 dialogos.acknowledge(QStringLiteral("FALHA CRIAR TABELA Regra\r"));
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

// "Novo" makes its file at once, an existing one of that name deleted first, or tells "FALHA AO CRIAR FICHEIRO DE
// ACCESS" and leaves no destination. The import lists a file by location, then order, and copies what the file holds
// when it runs: a file changed since it was listed gives its new rule, a file gone is told as a failed connection.
TEST_P(RegrasFluxo, TheExchangeFileIsMadeByNovoListedInOrderAndReadAgainAtTheImport) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (2, 1, 'Uma', 1, "
       "'SELECT 1')");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (501, 1, 'Livre', 1, "
       "'SELECT 2')");
  QVector<TrocaRegras::Regra> base;
  QString erro;
  ASSERT_TRUE(TrocaRegras::LeBase(*ligacao, base, erro)) << erro.toStdString();
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("regras.qvr"));
  ASSERT_TRUE(TrocaRegras::Exporta(ficheiro, base, erro)) << erro.toStdString();
  const QString semPasta = pasta.filePath(QStringLiteral("nao-existe/regras.qvr"));
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  fluxo::modal([&] { barra("EXPORTAR"); },
               [&](QWidget *w) {
                 auto *e = dynamic_cast<frm06RegraExp *>(w);
                 ASSERT_NE(e, nullptr);
                 auto *caminho = e->findChild<QLabel *>(QStringLiteral("lblFile"));
                 ASSERT_NE(caminho, nullptr);
                 e->ListaRegras()->item(0)->setCheckState(Qt::Checked);
                 EXPECT_TRUE(e->CriaDestino(ficheiro));
                 EXPECT_EQ(caminho->text(), ficheiro);
                 EXPECT_TRUE(e->OKButton()->isEnabled());
                 QVector<TrocaRegras::Regra> lidas;
                 ASSERT_TRUE(TrocaRegras::LeFicheiro(ficheiro, lidas, erro)) << erro.toStdString();
                 EXPECT_TRUE(lidas.isEmpty()) << "made anew, before any run";
                 dialogos.answerError(false, QStringLiteral("FALHA AO CRIAR FICHEIRO DE ACCESS"));
                 EXPECT_FALSE(e->CriaDestino(semPasta));
                 EXPECT_EQ(dialogos.pending(), 0);
                 ASSERT_EQ(dialogos.errors().size(), 1);
                 EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty());
                 EXPECT_TRUE(caminho->text().isEmpty());
                 EXPECT_FALSE(e->OKButton()->isEnabled());
                 e->reject();
               });
  // Written out of order: the free rule first.
  ASSERT_TRUE(TrocaRegras::Exporta(ficheiro, {base[1], base[0]}, erro)) << erro.toStdString();
  exec("DELETE FROM Regra");
  fluxo::modal([&] { barra("IMPORTAR"); },
               [&](QWidget *w) {
                 auto *i = dynamic_cast<frm06RegraImp *>(w);
                 ASSERT_NE(i, nullptr);
                 ASSERT_TRUE(i->AbreFicheiro(ficheiro));
                 ASSERT_EQ(i->ListaRegras()->count(), 2);
                 EXPECT_EQ(i->ListaRegras()->item(0)->text(), QStringLiteral("Remunerações/0001 - Uma"));
                 EXPECT_EQ(i->ListaRegras()->item(1)->text(), QStringLiteral("0501/0001 - Livre"));
                 i->ListaRegras()->item(0)->setCheckState(Qt::Checked);
                 // The file changed after it was listed: the rule it holds now is copied.
                 TrocaRegras::Regra nova = base[0];
                 nova.colunas.insert(QStringLiteral("DescRegra"), QStringLiteral("Uma, nova"));
                 ASSERT_TRUE(TrocaRegras::Exporta(ficheiro, {nova}, erro)) << erro.toStdString();
                 dialogos.clear();
                 dialogos.answer(true, QStringLiteral("Confirma a importação das regras seleccionadas."));
                 dialogos.acknowledge(QStringLiteral("Importação de regras concluída com sucesso."));
                 i->OKButton()->click();
                 EXPECT_EQ(dialogos.pending(), 0);
                 EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescRegra FROM Regra")).toString(),
                           QStringLiteral("Uma, nova"));
                 // The file gone: told as a failed connection, nothing copied.
                 ASSERT_TRUE(QFile::remove(ficheiro));
                 dialogos.clear();
                 dialogos.acknowledgeExactly(QStringLiteral("PARAMETROS INCOMPLETOS NA LIGAÇÃO À BASE DE DADOS"),
                                             QStringLiteral("Importar Regras"), 1);
                 i->OKButton()->click();
                 EXPECT_EQ(dialogos.pending(), 0);
                 EXPECT_EQ(dialogos.shown().size(), 1);
                 i->reject();
               });
  EXPECT_EQ(regras(), 1);
}
