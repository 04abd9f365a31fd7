// The archive window's links tab on both engines: a stored document's links
// written and removed at once, counted by their rows; a new document's kept
// until its first save gives it its id.
#include "ArquivadorJanela.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace arquivadorjanela;

namespace {

// The links tab of a stored document: a tree of its shortcuts, by
// application and target, each with its number of link rows, and the records
// of the one chosen; links added and removed go to the database at once, a
// record linked again gets a second row.
TEST_P(ArquivadorJanela, TheLinksTabShowsEachShortcutsRecordsAndWritesItsChangesAtOnce) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, 2, ?)", {contrato, atalho}));
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(2);
  auto *arvore = c<QTreeWidget>(*w, "ArvAtalhos");
  auto *grelha = c<LayoutGrid>(*w, "GridLigacoes");
  ASSERT_TRUE(arvore && grelha);
  ASSERT_EQ(arvore->topLevelItemCount(), 1);
  QTreeWidgetItem *alvo = arvore->topLevelItem(0)->child(0);
  ASSERT_NE(alvo, nullptr);
  ASSERT_EQ(alvo->childCount(), 1);
  const auto no = [&] { return arvore->topLevelItem(0)->child(0)->child(0); };
  EXPECT_EQ(no()->text(0), "Funcionários(2)");
  EXPECT_EQ(arvore->currentItem(), no());
  // Each level with its picture, the shortcut's another once selected.
  EXPECT_FALSE(arvore->topLevelItem(0)->icon(0).isNull());
  EXPECT_FALSE(alvo->icon(0).isNull());
  EXPECT_NE(no()->icon(0).pixmap(16, QIcon::Selected).toImage(), no()->icon(0).pixmap(16).toImage());
  EXPECT_EQ(grelha->rowCount(), 2);
  // Collapsed and expanded whole by its buttons.
  c<QPushButton>(*w, "btNav_2")->click();
  EXPECT_FALSE(arvore->topLevelItem(0)->isExpanded() || alvo->isExpanded());
  c<QPushButton>(*w, "btNav_0")->click();
  EXPECT_TRUE(arvore->topLevelItem(0)->isExpanded() && alvo->isExpanded());
  // The target's node shows no records; the shortcut's node its own, under the target's names.
  emit arvore->itemClicked(alvo, 0);
  EXPECT_EQ(grelha->rowCount(), 0);
  emit arvore->itemClicked(no(), 0);
  ASSERT_EQ(grelha->rowCount(), 2);
  EXPECT_EQ(aspecto::verifica(w, "frmArquivador (atalhos)"), QStringList());
  QStringList vistas;
  for (const GridColumn &coluna : grelha->columns())
    if (coluna.visible)
      vistas << QStringLiteral("%1 %2").arg(coluna.caption).arg(coluna.width);
  EXPECT_EQ(vistas,
            (QStringList{"Codigo 1200", QStringLiteral("Nome do Funcionario %1").arg(grelha->width() * 15 - 1700)}));
  const auto ligados = [&](int ref) {
    return conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = ?", {contrato, ref});
  };

  // Rui's link removed, without a question: gone from the database at once, the count follows.
  const int rui = grelha->findRow(QStringLiteral("IdRef"), [](const QVariant &v) { return v.toInt() == 2; });
  ASSERT_GE(rui, 0);
  grelha->setCurrentRow(rui);
  c<QPushButton>(*w, "botao_7")->click();
  EXPECT_EQ(no()->text(0), "Funcionários(1)");
  EXPECT_EQ(grelha->rowCount(), 1);
  EXPECT_EQ(ligados(2), 0);
  EXPECT_FALSE(w->DadosAlterados());
  // The picker cancelled: nothing linked.
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(c<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
  });
  c<QPushButton>(*w, "botao_6")->click();
  EXPECT_EQ(no()->text(0), "Funcionários(1)");
  EXPECT_EQ(ligados(1), 1);
  // Ana, already linked, chosen again: a second link row, listed and counted.
  ligaPeloSeletor(c<QPushButton>(*w, "botao_6"), 0);
  EXPECT_EQ(no()->text(0), "Funcionários(2)");
  EXPECT_EQ(arvore->currentItem(), no());
  EXPECT_EQ(grelha->rowCount(), 2);
  EXPECT_EQ(ligados(1), 2);
  // Rui linked again, at once and with his name.
  ligaPeloSeletor(c<QPushButton>(*w, "botao_6"), 1);
  EXPECT_EQ(no()->text(0), "Funcionários(3)");
  ASSERT_EQ(grelha->rowCount(), 3);
  const int novo = grelha->findRow(QStringLiteral("IdRef"), [](const QVariant &v) { return v.toInt() == 2; });
  ASSERT_GE(novo, 0);
  EXPECT_EQ(grelha->value(novo, QStringLiteral("Descritivo")).toString().trimmed(), "RUI");
  EXPECT_EQ(ligados(2), 1);
  EXPECT_FALSE(w->DadosAlterados());
  // A link row whose record is gone from its table counts, though the grid cannot list it.
  ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, 99, ?)", {contrato, atalho}));
  c<QPushButton>(*w, "botao_8")->click();
  EXPECT_EQ(no()->text(0), "Funcionários(4)");
  EXPECT_EQ(grelha->rowCount(), 3);
  EXPECT_EQ(dialogos.pending(), 0);

  // A tree that cannot be read: told, the window still usable.
  ASSERT_TRUE(conn->exec("DROP TABLE PlicAtalho"));
  dialogos.answerError(false, "PREPARAR ATALHOS");
  c<QPushButton>(*w, "btNav_1")->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(arvore->topLevelItemCount(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_FALSE(dialogos.errors().first().errorDescription.isEmpty());
}

// A new document's links wait for its first save, which writes them under
// its id with the host record's, as they stand: a record linked twice, or
// one gone from its table meanwhile, is written all the same.
TEST_P(ArquivadorJanela, ANewDocumentsLinksAreWrittenWithItsFirstSaveUnderItsId) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  const int antes = conta("SELECT COUNT(*) FROM PlicLiga");
  w->NovoRegisto();
  ASSERT_TRUE(w->EmInsercao());
  auto *desc = c<QLineEdit>(*w, "EcrTxt_0");
  desc->setFocus();
  QTest::keyClicks(desc, "Atestado");
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(2);
  auto *arvore = c<QTreeWidget>(*w, "ArvAtalhos");
  auto *grelha = c<LayoutGrid>(*w, "GridLigacoes");
  ASSERT_TRUE(arvore && grelha);
  EXPECT_EQ(arvore->topLevelItemCount(), 0);
  const auto no = [&] { return arvore->topLevelItem(0)->child(0)->child(0); };
  ligaPeloSeletor(c<QPushButton>(*w, "botao_6"), 1); // RUI
  ligaPeloSeletor(c<QPushButton>(*w, "botao_6"), 0); // ANA
  ligaPeloSeletor(c<QPushButton>(*w, "botao_6"), 0); // ANA again
  ASSERT_EQ(arvore->topLevelItemCount(), 1);
  EXPECT_EQ(no()->text(0), "Funcionários(3)");
  ASSERT_EQ(grelha->rowCount(), 3);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga"), antes);
  // One of Ana's removed before the save.
  const int ana = grelha->findRow(QStringLiteral("IdRef"), [](const QVariant &v) { return v.toInt() == 1; });
  ASSERT_GE(ana, 0);
  grelha->setCurrentRow(ana);
  c<QPushButton>(*w, "botao_7")->click();
  EXPECT_EQ(no()->text(0), "Funcionários(2)");
  EXPECT_EQ(grelha->rowCount(), 2);
  {
    QString erro;
    auto m = DbConnection::open(testdb::connectionString(engine(), master), {}, &erro);
    ASSERT_TRUE(m) << erro.toStdString();
    ASSERT_TRUE(m->exec("DELETE FROM Pessoa WHERE NomePessoa = 'RUI'"));
  }
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(w->DadosAlterados());
  const qint32 id = conn->scalar("SELECT MAX(IdPlic) FROM Plic").toInt();
  ASSERT_GT(id, recibo);
  EXPECT_EQ(conn->scalar("SELECT DescPlic FROM Plic WHERE IdPlic = ?", {id}).toString().trimmed(), "Atestado");
  // The host record's link (Ana) and the tab's two.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {id}), 3);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 1", {id}), 2);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 2", {id}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic <= 0"), 0);
}

} // namespace
