#pragma once
// Chooser of a database of the installation for a database-name field. The
// caller fills Server, Utilizador, Senha, AdoCn and the proposed BaseDados,
// shows it modally and reads bOk and BaseDados afterwards. The window only
// reads the catalogue of the caller's connection; it opens nothing.
#include <QDialog>
#include <QString>

class DbConnection;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

class frm2004SelBD : public QDialog {
  Q_OBJECT
public:
  explicit frm2004SelBD(QWidget *parent = nullptr);

  QString Server() const { return m_Server; }
  void setServer(const QString &v);
  QString Utilizador() const { return m_Utilizador; }
  void setUtilizador(const QString &v);
  // Given by the callers; the window has no use for it.
  QString Senha() const { return m_Senha; }
  void setSenha(const QString &v) { m_Senha = v; }
  // The caller's open connection; the caller keeps it.
  DbConnection *AdoCn() const { return m_AdoCn; }
  void setAdoCn(DbConnection *v) { m_AdoCn = v; }
  QString BaseDados() const { return m_BaseDados; }
  void setBaseDados(const QString &v) { m_BaseDados = v; }
  bool bOk() const { return m_bOk; }
  void setbOk(bool v) { m_bOk = v; }

  // The chooser of a database-name box: a database of the server `cn` is
  // connected to, proposed from the box's text, shown modally over the main
  // window (or `dono`); the name chosen replaces the box's text. True when
  // one was chosen. The database password is not handed on: the window reads
  // the caller's connection only.
  static bool EscolheParaCaixa(DbConnection &cn, QLineEdit *caixa, QWidget *dono);

  // Fills the list from AdoCn (the timer runs it once the window is shown).
  void CarregaBasesDados();

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void seleccionar();
  void abandonar();

  QString m_Server, m_Utilizador, m_Senha, m_BaseDados;
  DbConnection *m_AdoCn = nullptr;
  bool m_bOk = false;
  bool m_iniciado = false;

  QFrame *frBase;
  QLineEdit *InfoLiga[2];
  QLabel *InfoMsg;
  QListWidget *ListaBD;
  QProgressBar *Barra;
  QPushButton *OKButton, *CancelButton;
  QTimer *Timer1;
};
