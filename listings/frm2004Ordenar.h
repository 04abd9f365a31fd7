#pragma once
// "Ordenar Colunas": up to four sort keys of a grid, over its visible columns.
#include "GridLevelsDialog.h"

class frm2004Ordenar : public GridLevelsDialog {
  Q_OBJECT
public:
  explicit frm2004Ordenar(QWidget *parent = nullptr);
};
