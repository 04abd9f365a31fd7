#pragma once
// When a widget first painted, on the clock given (-1: not yet): the first
// screen of a window's list, as the benchmarks of the record windows time it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

class PrimeiraPintura : public QObject {
public:
  PrimeiraPintura(QWidget *w, const QElapsedTimer &relogio) : relogio_(relogio) { w->installEventFilter(this); }
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Paint && ns < 0) {
      static_cast<QWidget *>(o)->removeEventFilter(this);
      QCoreApplication::sendEvent(o, e); // painted now, then timed
      ns = relogio_.nsecsElapsed();
      return true;
    }
    return false;
  }
  qint64 ns = -1;

private:
  const QElapsedTimer &relogio_;
};
