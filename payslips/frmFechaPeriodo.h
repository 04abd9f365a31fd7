#pragma once
// The close-period dialog: the opener gives it its connection and the period;
// on OK it closes the period (clsFinalRecibo::EncerrarPeriodo, one transaction
// on that connection) and says whether it did. Cancelar closes nothing.
#include <QDialog>

class DbConnection;
class QLabel;
class QPushButton;

class frmFechaPeriodo : public QDialog {
  Q_OBJECT
public:
  explicit frmFechaPeriodo(QWidget *parent = nullptr);

  DbConnection *AdoCn = nullptr;
  short Periodo = 0;
  // Out: the period was closed.
  bool Encerrado = false;

  // What OK runs.
  bool Encerrar();

  void setVisible(bool visivel) override;

private:
  QLabel *lblPeriodo;
  QPushButton *OKButton;
  QPushButton *CancelButton;
};
