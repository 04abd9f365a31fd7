#pragma once
// The editor of an external-command listing: its command line with the
// tokens the runner fills in ("{USER}", "{P:1}" ...), the file button that
// puts a program's path at the caret, and the listing's access lock. The
// runner gives the program its arguments as a list, never through a shell.
#include "frm2004ListaEditor.h"

class QComboBox;

class frm2004ListaCmd : public frm2004ListaEditor {
  Q_OBJECT
public:
  explicit frm2004ListaCmd(cls2004ListaProp *lista, QWidget *parent = nullptr);
  // What the file button offers: 0 programs, any other value text files.
  int Uso = 0;
  // The chosen token at the caret.
  void InsereToken();
  // "Comando ...": the path of the file chosen (an empty path: the open dialog).
  void EscolheFicheiro(const QString &caminho = QString());

protected:
  // Active, the window makes the general help the application's.
  bool event(QEvent *e) override;

private:
  QComboBox *m_tokens = nullptr;
};
