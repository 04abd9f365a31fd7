#pragma once
// The hourglass pointer while a command works, the normal one again when it is told, done or left.
#include <QGuiApplication>

struct Ampulheta {
  bool ligada = false;
  explicit Ampulheta(bool ligar = false) {
    if (ligar)
      liga();
  }
  ~Ampulheta() { desliga(); }
  Ampulheta(const Ampulheta &) = delete;
  Ampulheta &operator=(const Ampulheta &) = delete;
  void liga() {
    if (!ligada)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ligada = true;
  }
  void desliga() {
    if (ligada)
      QGuiApplication::restoreOverrideCursor();
    ligada = false;
  }
};
