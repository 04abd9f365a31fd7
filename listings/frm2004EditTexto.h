#pragma once
// "Editor de Texto ": a long text of the page designer's object panel (a
// text or a format) edited on several lines. The opener puts the text (and,
// if it wishes, the font and alignment) into EditText, shows it modally and,
// when bOk, takes the text back.
#include <QDialog>

class QPlainTextEdit;

class frm2004EditTexto : public QDialog {
  Q_OBJECT
public:
  explicit frm2004EditTexto(QWidget *parent = nullptr);

  QPlainTextEdit *EditText = nullptr;
  bool bOk = false;

protected:
  void changeEvent(QEvent *e) override;
};
