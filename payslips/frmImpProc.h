#pragma once
// "Mapa de Processamentos": the limits of the processing map of a period (the
// slip type, the period, the processing dates and slip numbers, the employee
// numbers, the emission date and the order of the lines), which it previews
// or prints through the report engine.
#include "MapaProcessamento.h"

#include <QWidget>
#include <memory>

class DbConnection;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class Report;

class frmImpProc : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmImpProc";
  explicit frmImpProc(QWidget *parent = nullptr);
  ~frmImpProc() override;
  static void Regista();

  // The connection to use instead of opening one on the working year (tests).
  DbConnection *AdoCn = nullptr;

  MapaProcessamento::Limites Limites() const;
  // The report of the limits; null after a failure, which is shown.
  std::shared_ptr<Report> CriaMapa();
  void Visualizar();
  void Imprimir();
  void AplicaPeriodo();

  QComboBox *EcrTipo = nullptr;
  QComboBox *EcrCombo = nullptr;
  QDateEdit *Data[2] = {};
  QSpinBox *Recibo[2] = {};
  QLineEdit *Func[2] = {};
  QDateEdit *DataEmi = nullptr;
  QRadioButton *Ordem[3] = {};
  QPushButton *botao[3] = {};

protected:
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  DbConnection *ligacao();
  std::unique_ptr<DbConnection> m_cn;
};
