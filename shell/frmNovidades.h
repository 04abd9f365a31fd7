#pragma once
// "Aviso importante": what changed in the absences (notice 1) and the holidays
// (notice 2) windows. Those windows show it when they open until the user
// ticks "Não voltar a mostra este ecrã"; the choice is kept per workstation.
#include <QDialog>

class QCheckBox;
class QTextEdit;

class frmNovidades : public QDialog {
  Q_OBJECT
public:
  explicit frmNovidades(QWidget *parent = nullptr);

  int Referencia() const { return m_referencia; }
  // Chooses the notice; call before showing.
  void setReferencia(int referencia);

  // Whether the notice of that reference is still to be shown on this workstation.
  static bool DeveMostrar(int referencia);
  static QString TextoAviso(int referencia);

private:
  void ok();
  void ajuda();

  int m_referencia = 0;
  QString m_nome;
  int m_topico = 0;
  QTextEdit *Texto;
  QCheckBox *Check1;
};
