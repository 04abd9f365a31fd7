#pragma once
// "Lista de Remunerações por Recibo (Nº 19000)": the limits of the list of a
// period's slips with their input lines (the period, a range of slip numbers,
// the emission date, a page per slip), previewed or printed through the
// report engine.
#include "ListagensSalarios.h"

#include <QWidget>
#include <memory>

class DbConnection;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QSpinBox;
class Report;

class frmImpRemRecibos : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmImpRemRecibos";
  explicit frmImpRemRecibos(QWidget *parent = nullptr);
  ~frmImpRemRecibos() override;
  static void Regista();

  DbConnection *AdoCn = nullptr; // tests

  ListagensSalarios::LimitesRemRecibos Limites() const;
  void Visualizar();
  void Imprimir();

  QComboBox *EcrCombo = nullptr;
  QSpinBox *Recibo[2] = {};
  QDateEdit *DataEmi = nullptr;
  QCheckBox *SaltoPag = nullptr;
  QPushButton *botao[3] = {};
  // The frame below the toolbar: the heading, the limits and the buttons.
  QWidget *Moldura = nullptr;

protected:
  void keyPressEvent(QKeyEvent *e) override;

private:
  std::shared_ptr<Report> cria();
  DbConnection *ligacao();
  std::unique_ptr<DbConnection> m_cn;
};
