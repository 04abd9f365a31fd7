#include "TeclasDialogo.h"

#include "platform/widgets/cls2004Keyboard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace TeclasDialogo {

bool trata(QLineEdit *caixa, QEvent *event, QPushButton *confirmar, QPushButton *cancelar) {
  if (event->type() == QEvent::FocusIn) {
    QTimer::singleShot(0, caixa, &QLineEdit::selectAll);
    return false;
  }
  if (event->type() != QEvent::KeyPress)
    return false;
  auto *k = static_cast<QKeyEvent *>(event);
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->text() == QStringLiteral("&")) {
    cls2004Keyboard::instancia().PressKeyVK(9);
    return true;
  }
  if (k->key() == Qt::Key_Escape) {
    cancelar->setFocus();
    return true;
  }
  switch (k->key()) {
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
  case Qt::Key_Shift:
  case Qt::Key_Control:
  case Qt::Key_Alt:
    break;
  default:
    confirmar->setEnabled(true);
  }
  return false;
}

} // namespace TeclasDialogo
