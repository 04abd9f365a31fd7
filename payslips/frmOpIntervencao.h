#pragma once
// The special operation that recomputes the days and hours kept with every
// pay slip of the working year (RecalculoHorasRecibos), without touching any
// money value. It opens its own connection for the run, with the time-out
// typed in the window (45 seconds at least).
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;

class frmOpIntervencao : public QDialog {
  Q_OBJECT
public:
  explicit frmOpIntervencao(QWidget *parent = nullptr);
  static void Regista();

  // What EXECUTAR runs.
  void Executar();

private:
  QTabWidget *SSTab1;
  QPushButton *Botao0;
  QFrame *frHoras;
  QLineEdit *EcrNumRec;
  QSpinBox *tmpCn;
  QProgressBar *Barra;
  QPushButton *CancelButton;
};
