// The archive window's list and card on both engines as the toolbar's refresh, the list's order and the
// card's progress bar leave them: a shown navigator filled again, the number sorted as text, the bar stepped
// through a fill and a save.
#include "ArquivadorJanela.h"

#include <QApplication>
#include <QProgressBar>
#include <algorithm>
#include <gtest/gtest.h>

using namespace arquivadorjanela;

namespace {

// The card's progress bar: a stored document's fill steps it sixteen times of eighteen; its save five times,
// and once more for each attachment row when the attachments changed; hidden after each.
TEST_P(ArquivadorJanela, TheProgressBarStepsThroughTheCardsFillAndItsSaveRowByRow) {
  ScriptedDialogs dialogos;
  for (const char *nome : {"um", "dois"})
    ASSERT_GT(conn->insertReturningId("INSERT INTO PlicAnexo (IdPlic, ObsAnexo, NomeAnexo, TipoObjAnexo, BD) VALUES "
                                      "(?, 'Original', ?, 'txt', ?)",
                                      {contrato, QString::fromLatin1(nome), arquivo}, "IdAnexo")
                  .toInt(),
              0);
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  auto *barra = c<QProgressBar>(*w, "Barra");
  ASSERT_NE(barra, nullptr);
  EXPECT_TRUE(barra->isHidden());
  // The maximum and the value of each step taken while the bar shows.
  QVector<QPair<int, int>> passos;
  QObject::connect(barra, &QProgressBar::valueChanged, barra, [&](int v) {
    if (v > 0 && !barra->isHidden())
      passos << qMakePair(barra->maximum(), v);
  });
  const auto seguidos = [](int maximo, int n) {
    QVector<QPair<int, int>> v;
    for (int i = 1; i <= n; ++i)
      v << qMakePair(maximo, i);
    return v;
  };
  // The steps of a save, without those of the card filled again after it.
  const auto daGravacao = [&] {
    QVector<QPair<int, int>> v;
    for (const auto &p : std::as_const(passos))
      if (p.first != 18)
        v << p;
    return v;
  };
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), contrato);
  EXPECT_EQ(passos, seguidos(18, 16));
  EXPECT_TRUE(barra->isHidden());

  passos.clear();
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_4"), "x");
  ASSERT_TRUE(w->GravarFicha());
  EXPECT_EQ(daGravacao(), seguidos(5, 5));
  EXPECT_TRUE(barra->isHidden());

  // The attachments read and one of them noted: a step for each of the two rows.
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_1")->setChecked(true);
  GrelhaLinhas *g = nullptr;
  for (GrelhaLinhas *x : w->findChildren<GrelhaLinhas *>())
    if (x->Grelha()->objectName() == QLatin1String("GridLista_1"))
      g = x;
  ASSERT_TRUE(g && g->Quantas() == 2);
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    c<QLineEdit>(*d, "EcrTxt0")->setText("Revista");
    c<QPushButton>(*d, "botao0")->click();
  });
  QAbstractItemView *v = g->Grelha()->tableView();
  g->Grelha()->setCurrentRow(0);
  QRect celula;
  for (int col = 0; col < v->model()->columnCount() && celula.isEmpty(); ++col)
    celula = v->visualRect(v->model()->index(0, col));
  ASSERT_FALSE(celula.isEmpty());
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celula.center());
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, celula.center());
  ASSERT_EQ(g->Linha(0).inteiro(QStringLiteral("Accao")), 3);
  ASSERT_TRUE(w->DadosAlterados());
  passos.clear();
  ASSERT_TRUE(w->GravarFicha());
  EXPECT_EQ(daGravacao(), seguidos(7, 7));
  EXPECT_TRUE(barra->isHidden());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ? AND ObsAnexo = 'Revista'", {contrato}), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// "Refrescar" on the list with the navigator shown fills its tree again, its counts too, and chooses its
// first node again, whose documents the list then shows.
TEST_P(ArquivadorJanela, TheRefreshKeyFillsTheShownNavigatorAgainAndChoosesItsFirstNode) {
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  ASSERT_TRUE(QTest::qWaitFor([&] { return navegador->isVisible(); }, 2000));
  ASSERT_NE(navegador->currentItem(), nullptr);
  EXPECT_EQ(navegador->currentItem()->text(0), "Funcionários(2)");
  QAction *refrescar = w->Tecla(QStringLiteral("REFRESCAR"));
  ASSERT_TRUE(refrescar && refrescar->isEnabled());
  const qint32 novo = documento("Atestado", 0, 0, 1, "atestado");
  refrescar->trigger();
  EXPECT_TRUE(navegador->isVisible());
  ASSERT_NE(navegador->currentItem(), nullptr);
  EXPECT_EQ(navegador->currentItem()->text(0), "Funcionários(3)");
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo, novo}));

  // The folders: another node chosen, then the refresh; the first folder is chosen again and limits the list.
  c<QPushButton>(*w, "btClose_1")->click();
  ASSERT_EQ(c<QLabel>(*w, "lblBtbar")->text(), "Pesquisa em Pastas");
  ASSERT_GE(navegador->topLevelItemCount(), 2);
  const QString primeiro = navegador->topLevelItem(0)->text(0);
  ASSERT_EQ(navegador->currentItem(), navegador->topLevelItem(0));
  const QSet<qint32> doPrimeiro = listados();
  QTreeWidgetItem *outro = navegador->topLevelItem(1);
  navegador->setCurrentItem(outro);
  emit navegador->itemClicked(outro, 0);
  ASSERT_NE(listados(), doPrimeiro);
  refrescar->trigger();
  ASSERT_NE(navegador->currentItem(), nullptr);
  EXPECT_EQ(navegador->currentItem()->text(0), primeiro);
  EXPECT_EQ(listados(), doPrimeiro);
}

// The list's default order is its number's, as text: "10" before "9".
TEST_P(ArquivadorJanela, TheListIsSortedByItsNumberAsText) {
  for (int i = 0; i < 8; ++i)
    documento("Mais um", 0, 0, 1, "mais");
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  ASSERT_TRUE(QTest::qWaitFor([&] { return navegador->isVisible(); }, 2000));
  LayoutGrid *g = w->Grelha();
  g->fetchAll();
  QStringList codigos;
  for (int i = 0; i < g->rowCount(); ++i) {
    g->setCurrentRow(i);
    codigos << w->ValorColunaLista(QStringLiteral("CodPlic"));
  }
  ASSERT_EQ(codigos.size(), 10);
  QStringList comoTexto = codigos, comoNumero = codigos;
  std::sort(comoTexto.begin(), comoTexto.end());
  std::sort(comoNumero.begin(), comoNumero.end(),
            [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
  ASSERT_NE(comoTexto, comoNumero);
  EXPECT_EQ(codigos, comoTexto);
}

} // namespace
