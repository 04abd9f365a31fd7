#pragma once
// Choice of another working company and one of its processing years during a
// run. Cancel (or a refused choice followed by Cancel) puts the working
// context back exactly as it was when the dialog opened.
#include <QDialog>
#include <memory>

class DbConnection;
class QComboBox;
class QPushButton;
class clsMasterLog;
class cls2004ControloAnos;

class frm2004GabSelEmp : public QDialog {
  Q_OBJECT
public:
  explicit frm2004GabSelEmp(QWidget *parent = nullptr);
  ~frm2004GabSelEmp() override;
  bool bOk() const { return m_bOk; }
  // The close box and Escape cancel as "&Cancelar" does.
  void reject() override;

private:
  void confirmar();
  void repoe();
  void empresaMudou();

  bool m_bOk = false;
  std::unique_ptr<DbConnection> m_cn;
  std::unique_ptr<clsMasterLog> m_log;
  std::unique_ptr<cls2004ControloAnos> m_anos;
  QString m_ligacaoAno;
  bool m_operacional = false;
  bool m_appLigacao = false;
  qint32 m_empresaID = -1;
  QComboBox *ComboEmp;
  QComboBox *ComboAno;
  QPushButton *cmdOK;
  QPushButton *cmdCancel;
};
