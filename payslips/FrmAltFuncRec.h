#pragma once
// "Alterar Funcionário num Recibo": hands an open slip to another employee.
// The opener sets the connection, the slip and its present employee and
// state; "Trocar" rewrites the employee of the slip and of its dependent rows
// in one transaction (LinhasRecibo::TrocaFuncionario). A processed or closed
// slip is shown but cannot change.
#include <QDialog>

class DbConnection;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class FrmAltFuncRec : public QDialog {
  Q_OBJECT
public:
  explicit FrmAltFuncRec(QWidget *parent = nullptr);

  DbConnection *AdoCn = nullptr;
  int myNumRecibo = 0;
  int myIdPessoa = 0;
  short myEstado = 0;
  // Out: the employee was changed.
  bool bMudou = false;

  // Fills the dialog with the slip's present employee and the employees to choose from.
  void Mostra(const QString &codigo, const QString &nome);
  // What "Trocar" runs: true when the slip changed hands.
  bool TrocaFuncionario();

private:
  QLineEdit *NumRec;
  QLineEdit *txtNum;
  QLineEdit *TxtNome;
  QLabel *ImgEstado;
  QComboBox *EcrCombo;
  QProgressBar *Barra;
  QPushButton *OKButton;
  QPushButton *CancelButton;
};
