#pragma once
// The bulk e-mail window of a listing viewer: the rows of its grid, the
// listing produced as a PDF per row and mailed to the row's address with the
// subject and message filled from the row. Interactive (kind 0): the clerk
// moves through the rows and hands the current one to the mail client with
// the texts as he left them. Automatic (kind 1): every selected row through
// the program's sender, one after another, each outcome a line of the log,
// with its progress and a "Cancelar" that stops after the current message.
// Kinds 2 and 3 are refused with a message.
#include "mail/EnvioListagensEmail.h"

#include <QDialog>
#include <QTemporaryDir>

class DbConnection;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;

class frm99EnviaEmail : public QDialog {
  Q_OBJECT

public:
  frm99EnviaEmail(const EnvioListagensEmail::Definicao &d, QList<EnvioListagensEmail::Linha> linhas, int actual,
                  EnvioListagensEmail::Produtor produtor, DbConnection *cn, QWidget *parent = nullptr);

  static QString TextoSemLinhas();
  int LinhaActual() const { return actual_; }
  // The folder the run's PDFs are written to (removed with the window).
  QString Pasta() const { return pasta_.path(); }

  void Enviar();
  void Move(int passo); // -1 Anterior, +1 Seguinte

protected:
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void PreencherMensagem();
  void EnviarAuto();
  void EnviarActual();

  EnvioListagensEmail::Definicao d_;
  QList<EnvioListagensEmail::Linha> linhas_;
  int actual_ = 0;
  DbConnection *cn_;
  QTemporaryDir pasta_;
  EnvioListagensEmail envio_;
  QLabel *lblTitulo;
  QLineEdit *EcrSubject;
  QPlainTextEdit *EcrMsg;
  QGroupBox *frTodos;
  QPushButton *Botao[4];
  QGroupBox *frMsg;
  QPlainTextEdit *EcrInfo;
};
