#pragma once
// "Análise Mensal de Absentismo": a period with slips and an issue date, and
// the absenteeism map of that period previewed or printed.
#include <QWidget>
#include <memory>

class DbConnection;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolBar;
class Report;

class frmImpResumoFaltas : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmImpResumoFaltas";
  explicit frmImpResumoFaltas(QWidget *parent = nullptr);
  ~frmImpResumoFaltas() override;
  static void Regista();

  // Preview (false) or print (true) the map of the chosen period.
  void EmiteMapa(bool imprime);
  // The report of the chosen period (null, after a message, without one).
  std::shared_ptr<Report> CriaMapa();

  QComboBox *EcrCombo = nullptr;
  QLineEdit *dtinf = nullptr, *dtsup = nullptr;
  QDateEdit *DataEmi = nullptr;
  QPushButton *botao[3] = {};
  QToolBar *TBar = nullptr; // VISUALIZAR, IMPRIMIR, ZOOM, SAIR

private:
  void escolhePeriodo();
  std::unique_ptr<DbConnection> cn_;
};
