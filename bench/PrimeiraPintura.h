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

// Shows the window at 1024 x 700 and gives the moment, on `relogio`, when the
// widget `lista` (a list's viewport) first painted, or the moment the events
// of the showing were done when it did not paint.
inline qint64 PrimeiroEcra(QWidget *janela, QWidget *lista, const QElapsedTimer &relogio) {
  PrimeiraPintura pintura(lista, relogio);
  janela->resize(1024, 700);
  janela->show();
  QCoreApplication::processEvents();
  return pintura.ns >= 0 ? pintura.ns : relogio.nsecsElapsed();
}
