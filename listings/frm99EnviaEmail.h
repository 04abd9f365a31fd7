#pragma once
// The bulk e-mail window of a listing viewer: the rows of its grid, the
// listing produced as a PDF per row and mailed to the row's address with the
// subject and message filled from the row. Interactive (kind 0): the clerk
// moves through the rows and hands the current one to the mail client with
// the texts as he left them. Automatic (kind 1): every selected row through
// the program's sender, one after another, each outcome a line of the log.
// Kinds 2 and 3 send a ready file per row in place of the listing, the one
// interactively, the other in a run. The toolbar sends the current
// row through the mail client whatever the kind ("EMAIL"), opens the help and
// closes; the working area keeps its size, centred in the window, which opens
// at its own size centred over the main window, or maximised when it would
// not fit there.
#include "mail/EnvioListagensEmail.h"

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <optional>

class DbConnection;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;
class QFrame;
class QToolBar;

class frm99EnviaEmail : public QDialog {
  Q_OBJECT

public:
  frm99EnviaEmail(const EnvioListagensEmail::Definicao &d, QList<EnvioListagensEmail::Linha> linhas, int actual,
                  EnvioListagensEmail::Produtor produtor, DbConnection *cn, QWidget *parent = nullptr);

  int LinhaActual() const { return actual_; }
  // The folder the run's PDFs are written to (removed with the window).
  QString Pasta() const { return pasta_.path(); }

  void Enviar();
  void Move(int passo); // -1 Anterior, +1 Seguinte
  // A toolbar key: EMAIL, HELP or SAIR.
  void ComandoBarra(const QString &chave);

  // The window's own size (twips) for its kind, and its working area's.
  static QSize TamanhoProprio(int tipo);
  static QSize TamanhoForm() { return {7155, 3960}; }
  // Where the window goes in a main window's client area of that size (all
  // twips): its own size centred, or nothing (maximised) when it does not fit.
  static std::optional<QRect> Posicao(const QSize &proprio, const QSize &cliente);
  // Lays the window out for its client size (FrForm, frMsg, lblTitulo, lblFundo).
  void Arruma();

protected:
  // A window of this design under its own name; without verificaAnexo a
  // listing reported produced goes out even when its file is missing.
  frm99EnviaEmail(const QString &nome, bool verificaAnexo, const EnvioListagensEmail::Definicao &d,
                  QList<EnvioListagensEmail::Linha> linhas, int actual, EnvioListagensEmail::Produtor produtor,
                  DbConnection *cn, QWidget *parent);
  void keyPressEvent(QKeyEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void PreencherMensagem();
  void EnviarAuto();
  void EnviarActual(bool ficheiroPreparado);

  EnvioListagensEmail::Definicao d_;
  QList<EnvioListagensEmail::Linha> linhas_;
  int actual_ = 0;
  DbConnection *cn_;
  QTemporaryDir pasta_;
  EnvioListagensEmail envio_;
  QToolBar *TBar;
  QFrame *FrForm;
  QLabel *lblFundo;
  QLabel *lblTitulo;
  QLineEdit *EcrSubject;
  QPlainTextEdit *EcrMsg;
  QGroupBox *frTodos;
  QPushButton *Botao[4];
  QGroupBox *frMsg;
  QPlainTextEdit *EcrInfo;
  QPlainTextEdit *WriteFile; // hidden, handed to the sender with each run
};
