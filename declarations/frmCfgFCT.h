#pragma once
// "Fundo de Compensação - Configurações": the two funds' rates and global
// accounts, read on its own connection to the year database and saved after
// the question (clsFCT::GetConfiguracao, PutConfiguracao). Supervisors only.
#include <QDialog>
#include <memory>

class DbConnection;
class clsFCT;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

class frmCfgFCT : public QDialog {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmCfgFCT";
  explicit frmCfgFCT(QWidget *parent = nullptr);
  ~frmCfgFCT() override;
  static void Regista();

  // OK: after the question, the configuration saved; true when it was.
  bool Gravar();

  QLineEdit *EcrTxt[2] = {};
  QDoubleSpinBox *EcrTaxa[2] = {};
  QPushButton *OKButton = nullptr;
  QPushButton *CancelButton = nullptr;

private:
  std::unique_ptr<DbConnection> m_cn;
  std::unique_ptr<clsFCT> m_fct;
};
