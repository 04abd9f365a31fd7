#pragma once
// "Extracto de Funcionários (Nº 18000)": the limits of the employees' pay
// statement (employee codes, a range of periods and of slip numbers, the
// emission date, a page per employee), checked before it is previewed or
// printed through the report engine.
#include "ListagensSalarios.h"

#include <QWidget>
#include <memory>

class DbConnection;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class Report;

class frmImpExtractoFunc : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmImpExtractoFunc";
  explicit frmImpExtractoFunc(QWidget *parent = nullptr);
  ~frmImpExtractoFunc() override;
  static void Regista();

  DbConnection *AdoCn = nullptr; // tests

  ListagensSalarios::LimitesExtracto Limites() const;
  // The buttons check the limits first; the toolbar keys do not.
  void Visualizar(bool verifica = true);
  void Imprimir(bool verifica = true);

  QLineEdit *Func[2] = {};
  QComboBox *EcrCombo[2] = {};
  QSpinBox *Recibo[2] = {};
  QDateEdit *DataEmi = nullptr;
  QCheckBox *SaltoPag = nullptr;
  QPushButton *botao[3] = {};
  // The frame below the toolbar: the heading, the limits and the buttons.
  QWidget *Moldura = nullptr;

protected:
  void keyPressEvent(QKeyEvent *e) override;

private:
  std::shared_ptr<Report> cria(bool verifica);
  DbConnection *ligacao();
  std::unique_ptr<DbConnection> m_cn;
};
