// The reclassified slips' window as it opens from "Rec&lassificação de
// Recibos" of the real main window, on both engines: the list of a period
// without slips, and the card's two tab strips, the header's above the
// lines', as the card's mode opens and closes them.
#include "RecibosReclassFluxo.h"

#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>

using namespace mainteste;
using namespace mainteste::recibosreclass;

namespace {

// A period without slips: the list keeps its views box on with no saved view,
// its printing and moves off; the card opens cleared for a new slip.
TEST_P(RecibosReclassFluxo, AnEmptyPeriodsListKeepsItsViewsBoxAndOpensACardForANewSlip) {
  ScriptedDialogs dialogos;
  exec("DELETE FROM Reclassificado");
  exec("DELETE FROM RecibosReclass");
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Grelha()->rowCount(), 0);
  auto *vistas = w->findChild<QComboBox *>(QStringLiteral("cbViews"));
  ASSERT_NE(vistas, nullptr);
  EXPECT_EQ(vistas->count(), 0);
  EXPECT_TRUE(vistas->isEnabled());
  for (const char *k : {"PREVIEW", "IMPRIMIR", "MOVETOP", "MOVEBOTTOM"})
    EXPECT_FALSE(w->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  w->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Inserir Ficha"));
  EXPECT_TRUE(w->Codigo()->text().trimmed().isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card holds two tab strips: the header's two tabs above the lines' own,
// so the lines stay in view whichever header tab is chosen; a card cleared
// for a new slip closes both on their first tab, and the employee typed opens
// them again.
TEST_P(RecibosReclassFluxo, TheHeaderAndTheLinesHaveATabStripEachThatFollowsTheCardsMode) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *g = nullptr;
  abreORecibo42DaLista(w, g);
  if (HasFatalFailure())
    return;
  auto *cabecalho = w->findChild<QTabWidget *>(QStringLiteral("EcrTab"));
  auto *linhas = w->findChild<QTabWidget *>(QStringLiteral("EcrTab1"));
  ASSERT_NE(cabecalho, nullptr);
  ASSERT_NE(linhas, nullptr);
  const auto legendas = [](const QTabWidget *t) {
    QStringList l;
    for (int i = 0; i < t->count(); ++i)
      l << t->tabText(i);
    return l;
  };
  EXPECT_EQ(legendas(cabecalho),
            (QStringList{QStringLiteral("Dados Gerais "), QStringLiteral("I.R.S. / Seg. Social")}));
  EXPECT_EQ(legendas(linhas), QStringList{QStringLiteral("Reclassificação")});
  EXPECT_TRUE(linhas->isAncestorOf(g->tableView()));
  EXPECT_TRUE(cabecalho->widget(1)->isAncestorOf(w->findChild<QComboBox *>(QStringLiteral("EcrCombo_1"))));
  EXPECT_LE(cabecalho->mapTo(w, QPoint(0, cabecalho->height())).y(), linhas->mapTo(w, QPoint(0, 0)).y());

  // A stored slip: both open; the IRS tab clicked, the lines still shown.
  EXPECT_TRUE(cabecalho->isEnabled());
  EXPECT_TRUE(linhas->isEnabled());
  QTest::mouseClick(cabecalho->tabBar(), Qt::LeftButton, {}, cabecalho->tabBar()->tabRect(1).center());
  EXPECT_EQ(cabecalho->currentIndex(), 1);
  EXPECT_TRUE(g->tableView()->isVisible());

  // Novo: "Inserir Ficha", both strips closed on their first tab.
  QTest::mouseClick(w->Botao(3), Qt::LeftButton);
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Inserir Ficha"));
  EXPECT_EQ(cabecalho->currentIndex(), 0);
  EXPECT_FALSE(cabecalho->isEnabled());
  EXPECT_FALSE(linhas->isEnabled());

  // Employee 3 typed, who has no slip: both open again.
  w->Codigo()->setFocus();
  fluxo::escreve(w->Codigo(), QStringLiteral("3"), true);
  EXPECT_EQ(w->Modo(), int(EstadoFicha::Modo::NovoComCodigo));
  EXPECT_TRUE(cabecalho->isEnabled());
  EXPECT_TRUE(linhas->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
