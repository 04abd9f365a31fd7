#pragma once
// The log-in window: opens the main database, brings its log-in columns up to
// date, offers the companies and their years, checks the user's code and
// password (three failed checks close it), takes the working date, loads the
// company, validates and connects the year, loads the user's permissions and
// writes the log-in record. ok() tells the start routine whether it succeeded.
#include <QDialog>
#include <memory>

class DbConnection;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class clsMasterLog;
class cls2004ControloAnos;

class frmLogin : public QDialog {
  Q_OBJECT
public:
  explicit frmLogin(QWidget *parent = nullptr);
  ~frmLogin() override;

  bool ok() const { return m_ok; }
  // A password box, its characters masked; the change of user has the same.
  static QLineEdit *CaixaSenha(const QString &nome, QWidget *pai);
  // A key of the window; autoDefault: Enter presses it when it holds the focus.
  static QPushButton *Tecla(const QString &legenda, const QString &nome, bool autoDefault, QWidget *pai);
  // Failed user checks of this window.
  int Tentativas() const { return m_tentativas; }

  enum class Estado { Iniciando, Pronto, Erro };
  Estado EstadoJanela() const { return m_estado; }

protected:
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *obj, QEvent *event) override;

private:
  void montaFundo(QWidget *parent); // the theme picture and the logo
  void arranque();                  // the deferred start-up, once the window shows
  void preparaLigacao();            // setup after the connection
  void entrar();
  void sair();
  bool verificaUtilizador(bool &erroInesperado);
  // The date box checked and mended (ValidaData); false, the focus kept in it, when it was wrong.
  bool validaData();
  void dataPerdeFoco();
  void empresaMudou();
  void defineEstado(Estado e, const QString &mensagem = QString());
  void fecha(bool resultado);

  bool m_ok = false;
  int m_tentativas = 0;
  bool m_arrancou = false;
  Estado m_estado = Estado::Iniciando;
  std::unique_ptr<DbConnection> m_cn;
  std::unique_ptr<clsMasterLog> m_log;
  std::unique_ptr<cls2004ControloAnos> m_anos;

  QLineEdit *txtUsername;
  QLineEdit *txtPassword;
  QLineEdit *txtData;
  QDateEdit *DTPicker1;
  QComboBox *ComboEmp;
  QComboBox *ComboAno;
  QPushButton *cmdOK;
  QPushButton *cmdCancel;
  QLabel *lbMensErro;
  QLabel *lblEmp;
  QLabel *lblTitulo;
  QLabel *lblAviso;
  QLabel *lblLabels[4];
  QTimer *Timer1;
  QLabel *imgFundo;
  QLabel *Image1;
};
