#pragma once
// The first start of an installation without a main database: asks once for
// the first supervisor's code and a password typed twice, then creates the
// main database with that supervisor. No user or password is built in.
// "Ligação..." chooses where the installation keeps its data instead (a
// PostgreSQL server for several workstations): the window then closes and the
// start goes on with the connection saved.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmPrimeiroArranque : public QDialog {
  Q_OBJECT
public:
  // ligacao: the connection string of the main database to create.
  explicit frmPrimeiroArranque(const QString &ligacao, QWidget *parent = nullptr);

  QLineEdit *EcrCodigo() const { return m_codigo; }
  QLineEdit *EcrSenha() const { return m_senha; }
  QLineEdit *EcrConfirma() const { return m_confirma; }
  QPushButton *cmdOK() const { return m_ok; }
  QPushButton *cmdCancel() const { return m_cancelar; }
  QPushButton *cmdLigacao() const { return m_ligacaoBt; }
  // True once the database was created.
  bool bOk() const { return m_bOk; }

  void Confirmar();

private:
  QString m_ligacao;
  bool m_bOk = false;
  QLineEdit *m_codigo;
  QLineEdit *m_senha;
  QLineEdit *m_confirma;
  QPushButton *m_ok;
  QPushButton *m_cancelar;
  QPushButton *m_ligacaoBt;
};
