#pragma once
// "Definir Grupos": up to four group levels of a grid. After "&Aplicar" ok is
// true and the caller collapses all groups when Grupos is true, else expands them.
#include "GridLevelsDialog.h"

class frm2004Agrupar : public GridLevelsDialog {
  Q_OBJECT
public:
  explicit frm2004Agrupar(QWidget *parent = nullptr);

  bool ok = false;
  // No choice for it is offered: it stays false and the callers expand all groups.
  bool Grupos = false;

protected:
  void aplicado() override { ok = true; }
};
