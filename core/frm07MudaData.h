#pragma once
// "Alteração de Datas ": the user changes a date range ("De :", "Até :"). The
// caller puts the range in (and may lock either end), shows the dialog
// modally, and reads `ok` and, when it is true, the two dates. A start after
// the end is pointed out ("Período Inválido.") as a date box is left, and
// still given back when the user selects it.
#include <QDate>
#include <QDialog>

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class Relogio;

class frm07MudaData : public QDialog {
  Q_OBJECT
public:
  explicit frm07MudaData(const Relogio &relogio, QWidget *parent = nullptr);

  QDate DataInferior, DataSuperior;
  // Set before showing: that end cannot be changed. Cleared by either button.
  bool bNaoPodeAltDtInf = false, bNaoPodeAltDtSup = false;
  bool ok = false;

  QDateEdit *EcrData[2] = {};
  QPushButton *botao[2] = {};
  QFrame *frFundo = nullptr;
  QLabel *lblFundo = nullptr;

  // Esc (and the close box) abandon.
  void reject() override { Abandonar(); }

protected:
  void showEvent(QShowEvent *e) override;
  void changeEvent(QEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void Selecionar();
  void Abandonar();
};
