#pragma once
// The range dialog of a bulk operation on employees and days, chosen by its
// opener through an operation code. Operation 1 deletes, in one statement,
// the holiday plan days within a date range of the employees within a range
// of numbers (compared as numbers) and, where ticked, within ranges of their
// establishment, workplace, section, analytic centre and cost centre codes.
#include <QDialog>

class DbConnection;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSelOpFunc : public QDialog {
  Q_OBJECT
public:
  static constexpr int EliminarPlanos = 1;
  explicit frmSelOpFunc(QWidget *parent = nullptr);

  DbConnection *AdoCn = nullptr;
  short Operacao = 0;
  bool OkResult = false;

  // Prepares the dialog for `Operacao` (titles, defaults, what is enabled).
  void IniciarOperacao();
  // Builds and runs the deletion and reports it; false when it failed.
  bool EliminaPlanosFerias();

  QLabel *lblTitulo = nullptr;
  QLineEdit *EcrInf[6] = {}, *EcrSup[6] = {};
  QCheckBox *EcrFlag[5] = {};
  QDateEdit *DataInf = nullptr, *DataSup = nullptr;
  QFrame *frFiltro = nullptr, *frDatas = nullptr;
  QPushButton *OkButton = nullptr, *CancelButton = nullptr;

signals:
  void OnSucesso();

protected:
  void showEvent(QShowEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void marcaFlag(int i);
  void executa();
  bool iniciado_ = false;
};
