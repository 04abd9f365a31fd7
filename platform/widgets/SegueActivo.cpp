/*
 * Copies one widget's enabled state to another at once, then again through an event filter.
 */
#include "SegueActivo.h"

#include <QEvent>
#include <QWidget>

namespace {

class Seguidor : public QObject {
public:
  // Parented to the follower, whose destruction therefore also takes the filter off the guide.
  explicit Seguidor(QWidget *seguidor) : QObject(seguidor), m_seguidor(seguidor) {}
  bool eventFilter(QObject *o, QEvent *ev) override {
    if (ev->type() == QEvent::EnabledChange)
      m_seguidor->setEnabled(static_cast<QWidget *>(o)->isEnabled());
    return false;
  }

private:
  QWidget *m_seguidor;
};

} // namespace

void SegueActivo(QWidget *guia, QWidget *seguidor) {
  seguidor->setEnabled(guia->isEnabled());
  guia->installEventFilter(new Seguidor(seguidor));
}
