#pragma once
// "Análise de Remunerações Reclassificados": the choices of the report of the
// reclassified remunerations of a period (the period, a range of slip
// numbers, and optional ranges of employees, cost centres and analytic
// centres, the issue date and a page per slip), which it previews or prints.
#include "MapaReclass.h"

#include <QWidget>
#include <memory>

class DbConnection;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QDoubleSpinBox;
class QFrame;
class QToolBar;
class Report;

class frmImpMapaReclass : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmImpMapaReclass";
  explicit frmImpMapaReclass(QWidget *parent = nullptr);
  ~frmImpMapaReclass() override;
  static void Regista();

  // The choices as the report takes them.
  MapaReclass::Parametros Parametros() const;
  // The report of the choices; null after a failure, which is shown.
  std::shared_ptr<Report> CriaMapa();
  void Visualizar();
  void Imprimir();

  QComboBox *EcrCombo = nullptr;
  QDoubleSpinBox *RecInf = nullptr;
  QDoubleSpinBox *RecSup = nullptr;
  QFrame *FrForm = nullptr;
  QCheckBox *ChkSel[3] = {};
  QLineEdit *Codigo[6] = {};
  QDateEdit *DataEmi = nullptr;
  QCheckBox *SaltoPag = nullptr;
  QPushButton *botao[3] = {};
  QToolBar *TBar = nullptr;

protected:
  // Enter goes on as Tab does; Escape goes to "&Fechar"; a range box gets its text selected.
  bool eventFilter(QObject *obj, QEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;

private:
  void activaIntervalo(int i, bool activo);
  void constroiBarra();
  void posiciona();
  std::unique_ptr<DbConnection> m_cn;
};
