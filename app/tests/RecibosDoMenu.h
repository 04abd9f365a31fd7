#pragma once
// The pay run as a clerk works it from the main window: the slips window of
// "Gerir R&ecibos", its period dialog (the side bar's "Periodo de
// Processamento") generating a period's slips, a slip processed from its
// card, the period processed or closed from the list's side bar.
#include "FluxoApoio.h"

#include "app/frmMain.h"
#include "forms/RecordWindow.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmRecibos.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace fluxo {

// A click on an item of a record window's side bar.
inline void itemBarra(RecordWindow *w, const char *grupo, const char *chave) {
  ASSERT_NE(w, nullptr);
  const ButtonBarItem *item = w->Barra()->item(QString::fromLatin1(grupo), QString::fromLatin1(chave));
  ASSERT_NE(item, nullptr) << grupo << "/" << chave;
  emit w->Barra()->itemClicked(QString::fromLatin1(grupo), *item);
  QApplication::processEvents();
}

// The slips window from "Gerir R&ecibos", the processing menu's second entry, made active.
inline RecordWindow *abreRecibos(frmMain &m) {
  QAction *gerir = m.item(QStringLiteral("mnuOpProcessamento"), 1);
  EXPECT_NE(gerir, nullptr);
  if (!gerir)
    return nullptr;
  EXPECT_EQ(gerir->text(), QStringLiteral("Gerir R&ecibos"));
  EXPECT_TRUE(gerir->isVisible() && gerir->isEnabled());
  const QList<RecordWindow *> antes = m.findChildren<RecordWindow *>();
  gerir->trigger();
  QApplication::processEvents();
  RecordWindow *recibos = nullptr;
  for (RecordWindow *w : m.findChildren<RecordWindow *>())
    if (!antes.contains(w))
      recibos = w;
  EXPECT_NE(recibos, nullptr) << "no slips window";
  if (recibos) {
    recibos->window()->activateWindow();
    QApplication::processEvents();
  }
  return recibos;
}

// The period's slips generated from the slips window's period dialog: the
// period's row chosen, "Gerar " (from the employees' files, or with `custos`
// from the period's reclassification) confirmed, then "Editar" lists them in
// the window ("Cancelar" when none came). True when "Editar" was there.
inline bool geraRecibos(RecordWindow *recibos, ScriptedDialogs &dialogos, int periodo, bool custos) {
  bool gerou = false;
  QTimer::singleShot(0, recibos, [&] {
    auto *d = qobject_cast<frmGeraRecibos *>(QApplication::activeModalWidget());
    if (!d) {
      ADD_FAILURE() << "no period dialog";
      return;
    }
    for (int r = 0; r < d->Grelha()->rowCount(); ++r)
      if (d->Grelha()->text(r, QStringLiteral("NumPeriodo")).trimmed().toInt() == periodo)
        d->Grelha()->setCurrentRow(r);
    QApplication::processEvents();
    d->setCustos(custos);
    controlo<QPushButton>(d, QStringLiteral("botao_3"))->click();
    dialogos.answer(true, QStringLiteral("Confirma a Operação de Gerar Novos Recibos?"));
    controlo<QPushButton>(d, QStringLiteral("botao_5"))->click();
    auto *editar = controlo<QPushButton>(d, QStringLiteral("botao_2"));
    gerou = editar->isEnabled();
    (gerou ? editar : controlo<QPushButton>(d, QStringLiteral("botao_1")))->click();
  });
  itemBarra(recibos, "LISTA", "PERIODO");
  return gerou;
}

// A window of the main window's area brought to the front, as a click on it does.
inline void activa(QWidget *janela) {
  auto *sub = qobject_cast<QMdiSubWindow *>(janela->parentWidget());
  ASSERT_NE(sub, nullptr) << "not a window of the main window";
  sub->mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
}

// The slip of that number chosen in the list and shown on its card.
inline frmRecibos::PainelRecibos *mostraRecibo(RecordWindow *recibos, int numRecibo) {
  if (recibos->FichaVisivel()) {
    recibos->Tecla(QStringLiteral("LISTAR"))->trigger();
    QApplication::processEvents();
  }
  for (int r = 0; r < recibos->Grelha()->rowCount(); ++r)
    if (recibos->Grelha()->value(r, QStringLiteral("NumRecibo")).toInt() == numRecibo)
      recibos->Grelha()->setCurrentRow(r);
  recibos->Tecla(QStringLiteral("FICHA"))->trigger();
  QApplication::processEvents();
  auto *p = recibos->Parte<frmRecibos::PainelRecibos>();
  EXPECT_NE(p, nullptr);
  if (p) {
    EXPECT_EQ(p->NumRecibo(), numRecibo) << "the slip is not in the list";
  }
  return p;
}

// The slip shown on the card processed with its "Processa" button.
inline void processaReciboDaFicha(RecordWindow *recibos) {
  auto *b = controlo<QPushButton>(recibos, QStringLiteral("BotaoOp_0"));
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << "Processa is off";
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

// The card's remuneration line of a pay code as the clerk reads it: days,
// hours, unit value and the line's amount.
inline std::string linhaDoRecibo(frmRecibos::PainelRecibos *p, const QString &codigo) {
  using frmRecibos::PainelRecibos;
  LayoutGrid *g = p->GrelhaRemuneracoes();
  for (int r = 0; g && r < g->dataModel()->rowCount(); ++r)
    if (PainelRecibos::Celula(g, r, frmRecibos::RCodigo).toString().trimmed() == codigo)
      return QStringLiteral("%1d %2h x %3 = %4")
          .arg(Money::fromVariant(PainelRecibos::Celula(g, r, frmRecibos::RDias)).toString(2),
               Money::fromVariant(PainelRecibos::Celula(g, r, frmRecibos::RHoras)).toString(2),
               Money::fromVariant(PainelRecibos::Celula(g, r, frmRecibos::RUnitario)).toString(2),
               Money::fromVariant(PainelRecibos::Celula(g, r, frmRecibos::RGlobal)).toString(2))
          .toStdString();
  return "sem linha de " + codigo.toStdString();
}

// The period of the list closed with "Encerrar Período", its dialog accepted and the end told.
inline void fechaPeriodo(RecordWindow *recibos, ScriptedDialogs &dialogos) {
  dialogos.acknowledge(QStringLiteral("ENCERRAMENTO CONCLUÍDO COM SUCESSO."));
  modal([&] { itemBarra(recibos, "LISTA", "BLOQUEAR"); },
        [&](QWidget *d) {
          ASSERT_EQ(d->objectName(), QStringLiteral("frmFechaPeriodo"));
          QTest::mouseClick(controlo<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
        });
}

} // namespace fluxo
