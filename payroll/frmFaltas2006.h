#pragma once
// The day records of an employee in a processing period: absences
// (frmFaltas2006) or holidays (frmFerias2006), one window on two tables. The
// employee and the period are chosen (the period with the period picker), the
// employee's days of the period are listed, and the one-day card below them
// saves, deletes or starts a day (RegistoDias checks it and writes it with the
// locks read inside its transaction). For absences the card also describes
// the absence to mark over the period, and "Calendário" opens the marking
// calendar with it.
#include "RegistoDias.h"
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
class QDateEdit;
class QSpinBox;

class frmFaltas2006 : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmFaltas2006";
  explicit frmFaltas2006(QWidget *parent = nullptr, RegistoDias::Tabela tabela = RegistoDias::Tabela::Faltas);
  ~frmFaltas2006() override;
  static void Regista();

  // Opens the year database and lists employees, types and the period of the
  // working date; false with a message when the database cannot be opened.
  bool Carrega();
  // Chooses the period (the period picker, periods only).
  void EscolhePeriodo();
  // Opens the marking calendar for the chosen employee, period and absence.
  void AbreCalendario();
  // Holidays: the month calendar of the card's employee.
  void AbreCalendarioFerias();
  // Holidays: the month calendar of a group of employees.
  void MarcaFeriasGrupo();
  void CarregaFaltas();

  // The one-day card: save (asking when the hours pass the day's), delete the
  // card's day, and a new day on the card's date.
  bool Gravar();
  bool Eliminar();
  void Novo();
  // A second absence on the day of the saved one on the card.
  void NovaNoMesmoDia();
  // The card's period and employee allow changes: the period active and not
  // closed, the employee's normal slip of it not processed (as loaded).
  bool PeriodoEditavel() const;
  RegistoDias::Tabela Tabela() const { return tabela_; }
  qint64 IdActual() const { return idActual_; }

  clsPeriodo &Periodo() { return periodo_; }

  QLabel *lblPeriodo = nullptr;
  QComboBox *EcrPessoa = nullptr, *EcrTipo = nullptr, *EcrBalanco = nullptr;
  QCheckBox *EcrFlag[3] = {};
  QRadioButton *EcrOpt[2] = {};
  QLineEdit *EcrHoras = nullptr, *EcrObs = nullptr;
  QPushButton *botaoPeriodo = nullptr, *botaoCalendario = nullptr, *btGrupo = nullptr;
  QDateEdit *EcrData = nullptr;
  QSpinBox *EcrAno[2] = {};      // holidays: reference and processing years
  QPushButton *botao[3] = {};    // "&Gravar", "&Eliminar", "&Novo"
  QPushButton *btNova = nullptr; // absences: "Adicionar falta no mesmo dia"
  LayoutGrid *GridEX1 = nullptr;

protected:
  void showEvent(QShowEvent *e) override;

private:
  void mostraPeriodo();
  void carregaPessoa();
  void mostraLinha(int linha);
  void activaBotoes();
  bool permitido();
  QString titulo() const;
  RegistoDias::Tabela tabela_;
  qint64 idActual_ = 0;
  QString controloUser_, controloData_; // the card's audit texts
  std::unique_ptr<DbConnection> cn_;
  clsPeriodo periodo_;
  clsFalta falta_;
  bool carregado_ = false;
};

// The holidays of the employee: the same window on the table Ferias.
class frmFerias2006 : public frmFaltas2006 {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmFerias2006";
  explicit frmFerias2006(QWidget *parent = nullptr) : frmFaltas2006(parent, RegistoDias::Tabela::Ferias) {}
  static void Regista();
};
