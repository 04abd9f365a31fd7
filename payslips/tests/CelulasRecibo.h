#pragma once
// What the pay-slip window's tests share: the period's slips generated as the
// pay-run dialog generates them, and the input grids driven as a clerk drives
// them (a cell made current, Enter opens its editor, the text typed and Enter
// takes it).
#include "UtilizadorTeste.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/frmRecibos.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace CelulasRecibo {

// Generates the normal slips of the period; the number made, or -1 with erro.
inline int geraPeriodo(const PayrollContext &ctx, int numero, QString &erro) {
  clsPeriodo periodo{Relogio::sistema()};
  periodo.setAdoCn(ctx.AdoCn);
  if (!periodo.LoadPeriodo(numero)) {
    erro = QStringLiteral("sem período %1").arg(numero);
    return -1;
  }
  clsDadosGerarRecibos opcoes;
  opcoes.LimpaDadosGerar(periodo.DataFinal());
  ExecucaoRecibos execucao(ctx);
  const ResultadoExecucao r = execucao.gerar(UtilizadorTeste::comRecibos(), periodo, opcoes, false);
  erro = r.mensagem;
  return r.ok ? r.recibos : -1;
}

// Types the text into a cell editor (all of its text replaced) and presses
// Enter; a list that cannot be typed in gets the entry of that text.
inline void digita(QWidget *editor, const QString &texto) {
  if (auto *box = qobject_cast<QComboBox *>(editor); box && !box->isEditable()) {
    box->setCurrentIndex(box->findText(texto));
    QTest::keyClick(box, Qt::Key_Return);
    return;
  }
  if (auto *box = qobject_cast<QComboBox *>(editor)) {
    box->lineEdit()->selectAll();
    if (texto.isEmpty())
      QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(box->lineEdit(), texto);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  } else {
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty())
      QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
  }
}

// The widget that has the focus, waited for a while: on a loaded machine the
// window's activation can come after the keys sent before it.
inline QWidget *foco() {
  QWidget *f = QApplication::focusWidget();
  if (!f)
    (void)QTest::qWaitFor([&f] { return (f = QApplication::focusWidget()) != nullptr; }, 5000);
  return f;
}

// The key pressed where the focus is; a failure of the test when nothing has it.
inline void tecla(Qt::Key k) {
  if (QWidget *f = foco())
    QTest::keyClick(f, k);
  else
    ADD_FAILURE() << "nenhum controlo com o foco para a tecla " << int(k);
}

// The editor Enter opens on the cell; null when none opened.
inline QWidget *abreEditor(LayoutGrid *g, int linha, int coluna) {
  QTreeView *v = g->tableView();
  v->setFocus();
  g->setCurrentColumn(QString::number(coluna));
  g->setCurrentRow(linha);
  QApplication::processEvents();
  QTest::keyClick(v, Qt::Key_Return);
  QApplication::processEvents();
  QWidget *editor = QApplication::focusWidget();
  return editor == v ? nullptr : editor;
}

// False when no editor opened on the cell.
inline bool escreve(LayoutGrid *g, int linha, int coluna, const QString &texto) {
  QWidget *editor = abreEditor(g, linha, coluna);
  if (!editor)
    return false;
  digita(editor, texto);
  QApplication::processEvents();
  return true;
}

// The cell editor that has the focus once the keys sent have acted (empty:
// the focus is on the grid, no editor open).
inline QString editorAberto() {
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  QWidget *f = QApplication::focusWidget();
  return f && !qobject_cast<QTreeView *>(f) ? f->objectName() : QString();
}

// Types into the open editor and presses Enter, as the clerk goes on along a
// line; the editor that opens next.
inline QString segue(const QString &texto) {
  QWidget *ed = foco();
  if (!ed || qobject_cast<QTreeView *>(ed))
    return QStringLiteral("<sem editor>");
  digita(ed, texto);
  return editorAberto();
}

// The row holding the code in the column (an empty text: the first empty row); -1 when none.
inline int linhaDe(LayoutGrid *g, int coluna, const QString &codigo) {
  for (int r = 0; r < g->dataModel()->rowCount(); ++r)
    if (frmRecibos::PainelRecibos::Celula(g, r, coluna).toString().trimmed() == codigo)
      return r;
  return -1;
}

} // namespace CelulasRecibo
