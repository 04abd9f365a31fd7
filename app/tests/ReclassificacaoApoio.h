#pragma once
// What the tests of the reclassified slips share: a company with work plans
// for the production, their window opened from a menu entry the way the clerk
// goes through its period picker, and a cell of its lines opened with Enter.
#include "FluxoApoio.h"
#include "core/FormKitSchema.h"
#include "costs/ReclassificacaoSchema.h"
#include "costs/frmPeriodoReclass.h"
#include "forms/RecordWindow.h"
#include "payslips/tests/EmpresaTeste.h"
#include "payslips/tests/PlanosTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace reclassificacao {

// The year's tables on cn and a company of that many employees in the period,
// with cost centres, schedules and every employee's work plan (PlanosTeste).
inline void preparaEmpresa(DbConnection &cn, int funcionarios, int periodo, EmpresaTeste::Empresa &e) {
  ReclassificacaoSchema::registerSchema();
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  QString erro;
  for (const QString &t : ano.tableNames())
    ASSERT_TRUE(SchemaCatalogue::ensureTable(cn, *ano.table(t), &erro)) << erro.toStdString();
  ASSERT_TRUE(SchemaCatalogue::ensureTable(cn, tabelaLayout(), &erro)) << erro.toStdString();
  for (const char *t : {"Contrato", "CCusto"})
    ASSERT_TRUE(cn.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
  EmpresaTeste::Opcoes o;
  o.funcionarios = funcionarios;
  o.periodo = periodo;
  ASSERT_TRUE(EmpresaTeste::preenche(cn, o, e, erro)) << erro.toStdString();
  ASSERT_TRUE(PlanosTeste::preenche(cn, e, erro)) << erro.toStdString();
}

// The window of the entry, once its period picker (seen first by verifica)
// was confirmed on the working date's period; null when it did not open.
inline RecordWindow *abre(QAction *entrada, const std::function<void(frmPeriodoReclass *)> &verifica = {}) {
  bool escolheu = false;
  QTimer vigia;
  vigia.setInterval(10);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto *p = qobject_cast<frmPeriodoReclass *>(QApplication::activeModalWidget());
    if (!p || escolheu)
      return;
    escolheu = true;
    if (verifica)
      verifica(p);
    QTest::mouseClick(p->botao[0], Qt::LeftButton);
  });
  vigia.start();
  entrada->trigger();
  RecordWindow *w = fluxo::janelaRegisto(QStringLiteral("RecibosReclass"));
  if (!w || !QTest::qWaitFor([&] { return escolheu && w->isEnabled(); }, 5000))
    return nullptr;
  vigia.stop();
  w->window()->activateWindow();
  return QTest::qWaitForWindowActive(w->window()) ? w : nullptr;
}

// The editor Enter opens on the cell; null when none opens.
// The cell opened by its key (Enter; F2 in a window where Enter moves on).
inline QWidget *editaCelula(LayoutGrid *g, int linha, const QString &coluna, Qt::Key tecla = Qt::Key_Return) {
  QTreeView *v = g->tableView();
  v->setCurrentIndex(v->model()->index(linha, g->columnIndex(coluna)));
  v->setFocus();
  QTest::keyClick(v, tecla);
  QWidget *editor = QApplication::focusWidget();
  return editor == v ? nullptr : editor;
}

} // namespace reclassificacao
