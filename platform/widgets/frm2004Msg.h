#pragma once
// The error dialog: the caller's message on one tab, the error number and
// description on the other; "TERMINAR" is offered when the caller can stop a
// batch.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frm2004Msg : public QDialog {
  Q_OBJECT
public:
  explicit frm2004Msg(QWidget *parent = nullptr);

  // Fills the dialog; mode 1 shows "TERMINAR".
  void mostra(const QString &mensagem, int numeroErro, const QString &descricao, int modo);

  bool bSair = false; // true when the user left through "TERMINAR"

private:
  QTabWidget *SSTab1;
  QPlainTextEdit *lblMsg;
  QLabel *lblnerr;
  QPlainTextEdit *lblSys;
  QPushButton *OKButton;
  QPushButton *BTExit;
};
