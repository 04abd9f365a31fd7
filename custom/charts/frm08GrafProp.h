#pragma once
// The chart's authorship and edit permissions ("Propriedades Gráficos v1.1"):
// its copyright line, author, notes, whether its SQL may be edited and its
// configuration changed, and its internal version. It works on the
// definition alone; OK copies the boxes back into it, "Fechar" drops them.
#include "cls08GrafProp.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QCheckBox;
class QComboBox;

class frm08GrafProp : public QDialog {
  Q_OBJECT
public:
  frm08GrafProp(cls08GrafProp *lista, QWidget *pai = nullptr);
  cls08GrafProp *m_Lista;
  bool bOk = false;

  void CarregaPropriedades();
  void GuardaPropriedades();

protected:
  // Activated, the program's general help is the help in force.
  void changeEvent(QEvent *event) override;

private:
  QLineEdit *m_copyright, *m_autor;
  QPlainTextEdit *m_notas;
  QCheckBox *m_sql, *m_edit;
  QComboBox *m_versao;
  class QLabel *m_titulo;
};
