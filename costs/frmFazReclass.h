#pragma once
// "Produzir Recibos Reclassificados": produces the reclassified slips of a
// period for a range of employees (clsFazReclass) on a connection of its own.
// The clerk picks the period, the employee numbers, optionally an analytic
// centre, the pay codes of the base salary and of the first, second and third
// and later overtime hours, the holiday cost centre, and whether to generate new
// slips or redo the open ones; the run shows its progress and a log line for
// every employee. The four pay codes can be kept for the company's next runs.
#include <QDialog>
#include <memory>

class DbConnection;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolBar;

class frmFazReclass : public QDialog {
  Q_OBJECT
public:
  explicit frmFazReclass(QWidget *parent = nullptr);
  ~frmFazReclass() override;
  // Closing reads the payroll configuration again: the run has moved its slip counter.
  void done(int r) override;

  static constexpr const char *Classe = "frmFazReclass";
  // Registers the class with the window registry.
  static void Regista();

  // The run itself, without the confirmation.
  void ProduzirReclassificacoes();
  // One line at the end of the log.
  void AcrescentaInfo(const QString &texto);

protected:
  void showEvent(QShowEvent *e) override;

private:
  bool IniciaJanela();
  void executa();
  void carrega(QComboBox *c, const QString &sql, bool vazio);
  static int chave(const QComboBox *c);
  QString seccaoRegisto() const;

  std::unique_ptr<DbConnection> m_cn;
  bool m_iniciada = false;
  QComboBox *EcrCombo[7];
  QLineEdit *FuncInf, *FuncSup;
  QCheckBox *chkCA, *chksave;
  QRadioButton *optOperacao[2];
  QProgressBar *Bar, *barra;
  QPlainTextEdit *InfoTxt;
  QPushButton *OKButton, *CancelButton;
  QToolBar *TBar;
};
