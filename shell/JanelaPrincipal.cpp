#include "JanelaPrincipal.h"

#include <QPointer>

namespace {
QPointer<JanelaPrincipal> g_atual;
}

JanelaPrincipal::JanelaPrincipal(QWidget *parent) : QMainWindow(parent) {
  g_atual = this;
}

JanelaPrincipal::~JanelaPrincipal() {
  if (g_atual == this)
    g_atual = nullptr;
}

JanelaPrincipal *JanelaPrincipal::atual() {
  return g_atual.data();
}
