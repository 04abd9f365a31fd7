#pragma once
// "Conversão Euro": converts the stored amounts of the working year from
// escudos to euros (ConversaoEuro), once. The main toolbar offers it to the
// service codes; running it is the supervisor's, checked when it runs.
#include <QDialog>
#include <memory>

class DbConnection;
class QCheckBox;
class QPushButton;

class frmActEuro : public QDialog {
  Q_OBJECT
public:
  explicit frmActEuro(QWidget *parent = nullptr);
  ~frmActEuro() override;

  static void Regista();

  DbConnection *AdoCn = nullptr;

  // What "&Converter EUROS" runs; true when every table was converted.
  bool ConverteEuros();
  // What "Converter T.IRS" runs: the IRS tables' limits alone, once.
  bool ConverteLinhasTabIRS();

private:
  DbConnection *ligacao();
  bool autorizado();
  QCheckBox *EcrFlag9;
  QPushButton *Botao;
  QPushButton *btIRS;
  std::unique_ptr<DbConnection> m_cn;
};
