/*
 * Paints a label's text shortened in the middle to the present contents width, while text() keeps
 * the whole string. Painting and the tip both rely on textoMostrado(), so the tip comes up just
 * when the two strings differ.
 */
#include "RotuloCaminho.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {
constexpr int kCaracteres = 40;
}

RotuloCaminho::RotuloCaminho(QWidget *parent) : QLabel(parent) {
  // Ignored lets a layout go below the width hint, so a long path can't force its window wide.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Marks it for the look checks: its text is shortened on purpose.
  setProperty("encurtaTexto", true);
}

bool RotuloCaminho::event(QEvent *event) {
  if (event->type() == QEvent::ToolTip && textoMostrado() != text()) {
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(event);
}

QString RotuloCaminho::textoMostrado() const {
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize RotuloCaminho::sizeHint() const {
  const QSize s = QLabel::sizeHint();
  return {qMin(s.width(), fontMetrics().averageCharWidth() * kCaracteres), s.height()};
}

QSize RotuloCaminho::minimumSizeHint() const {
  return {fontMetrics().averageCharWidth() * 4, QLabel::minimumSizeHint().height()};
}

void RotuloCaminho::paintEvent(QPaintEvent *) {
  QPainter p(this);
  style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), textoMostrado(),
                        foregroundRole());
}
