#pragma once
// The connection window: opens the main database for the log-in a moment
// after it is shown, so that the user sees that a connection is being made;
// when the connection fails it stays open with the reason until the user
// confirms.
#include "platform/db/DbConnection.h"

#include <QDialog>
#include <QString>
#include <memory>

class QComboBox;
class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

class frm2004ODBC : public QDialog {
  Q_OBJECT
public:
  explicit frm2004ODBC(QWidget *parent = nullptr);
  ~frm2004ODBC() override;

  // The string to open; the main connection string (LigacaoPrincipal) unless set.
  QString Ligacao() const;
  void setLigacao(const QString &ligacao) { m_ligacao = ligacao; }
  // Screen position, in twips, of the right edge the window sits against and of its top.
  int myLeft = 0;
  int myTop = 0;
  // True when the connection opened.
  bool bOk() const { return m_bOk; }
  // The opened connection, handed over to the caller.
  std::unique_ptr<DbConnection> AdoCn() { return std::move(m_AdoCn); }
  // The provider's reason of the failed attempt.
  QString Erro() const { return m_erro; }

  // Opens the connection (the first tick of the timer does it once shown).
  void Liga();

  // The connection to use when the main database cannot be reached, or on a
  // new installation: engine, data folder or server, port, the server's
  // database, user and password. "Testar" tries it; "Gravar" writes it to the
  // installation file (the password sealed) and closes the window.
  // Configura shows the window so and returns true when a connection was saved
  // (its string in ligacao).
  static bool Configura(QString &ligacao, const QString &erro, QWidget *parent = nullptr);
  // Puts the window in that mode, on the given string, showing the failure.
  void Configurar(const QString &ligacao, const QString &erro);
  // The string the fields make (the main database keeps its name).
  QString LigacaoEscrita() const;
  // Tries the fields' connection; true when it can be used (the server's
  // database may still be made by the first start). The outcome is shown.
  bool Testar();
  // Testar, then the installation file; true when written.
  bool Gravar();

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  QString m_ligacao;
  bool m_bOk = false;
  bool m_colocada = false;
  std::unique_ptr<DbConnection> m_AdoCn;
  QString m_erro;
  QLabel *m_titulo;
  QLabel *m_dica;
  QLabel *m_erroLbl;
  QPushButton *m_ok;
  QTimer *m_timer;
  // The connection fields.
  void mudaMotor();
  void mostraResultado(const QString &texto, bool ok);
  void ajustaAltura();
  QString m_baseLogica;
  QFrame *m_frLigacao = nullptr;
  QComboBox *m_motor = nullptr;
  QLineEdit *m_pasta = nullptr;
  QLineEdit *m_servidor = nullptr;
  QSpinBox *m_porta = nullptr;
  QLineEdit *m_cluster = nullptr;
  QLineEdit *m_utilizador = nullptr;
  QLineEdit *m_senha = nullptr;
  QLabel *m_resultado = nullptr;
  QFormLayout *m_campos = nullptr;
  QPushButton *m_testar = nullptr;
  QPushButton *m_gravar = nullptr;
};
