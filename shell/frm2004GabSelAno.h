#pragma once
// Choice of another processing year of the company in use. Cancel puts the
// working year, the user and the year connection back as they were.
#include <QDialog>
#include <memory>

class DbConnection;
class QComboBox;
class QPushButton;
class clsMasterLog;
class cls2004ControloAnos;

class frm2004GabSelAno : public QDialog {
  Q_OBJECT
public:
  explicit frm2004GabSelAno(QWidget *parent = nullptr);
  ~frm2004GabSelAno() override;
  bool bOk() const { return m_bOk; }

private:
  void confirmar();
  void cancelar();

  bool m_bOk = false;
  std::unique_ptr<DbConnection> m_cn;
  std::unique_ptr<clsMasterLog> m_log;
  std::unique_ptr<cls2004ControloAnos> m_anos;
  QString m_ligacaoAno;
  bool m_operacional = false;
  QComboBox *ComboAno;
  QPushButton *cmdOK;
  QPushButton *cmdCancel;
};
