#pragma once
// Keeps a key's or a button's tip from showing: installed as an event filter on
// the widget whose tip the window must not show.
#include <QEvent>
#include <QObject>

class SemDica : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::ToolTip; }
};
