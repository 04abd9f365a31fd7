#pragma once
// The absences of an employee in a processing period, and the door to their
// marking: the employee and the period are chosen (the period with the
// period picker), the absence to mark is described (type, flags, whole day
// or hours, observations) and "Calendário" opens the marking calendar with
// it; the employee's absences of the period are listed and reloaded after a
// save.
#include "clsFalta.h"
#include "clsPeriodo.h"

#include <QWidget>
#include <memory>

class DbConnection;
class LayoutGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmFaltas2006 : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmFaltas2006";
  explicit frmFaltas2006(QWidget *parent = nullptr);
  ~frmFaltas2006() override;
  static void Regista();

  // Opens the year database and lists employees, types and the period of the
  // working date; false with a message when the database cannot be opened.
  bool Carrega();
  // Chooses the period (the period picker, periods only).
  void EscolhePeriodo();
  // Opens the marking calendar for the chosen employee, period and absence.
  void AbreCalendario();
  void CarregaFaltas();

  clsPeriodo &Periodo() { return periodo_; }

  QLabel *lblPeriodo = nullptr;
  QComboBox *EcrPessoa = nullptr, *EcrTipo = nullptr, *EcrBalanco = nullptr;
  QCheckBox *EcrFlag[3] = {};
  QRadioButton *EcrOpt[2] = {};
  QLineEdit *EcrHoras = nullptr, *EcrObs = nullptr;
  QPushButton *botaoPeriodo = nullptr, *botaoCalendario = nullptr;
  LayoutGrid *GridEX1 = nullptr;

protected:
  void showEvent(QShowEvent *e) override;

private:
  void mostraPeriodo();
  std::unique_ptr<DbConnection> cn_;
  clsPeriodo periodo_;
  clsFalta falta_;
  bool carregado_ = false;
};
