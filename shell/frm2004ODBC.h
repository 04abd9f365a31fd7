#pragma once
// The connection window: opens the main database for the log-in a moment
// after it is shown, so that the user sees that a connection is being made;
// when the connection fails it stays open with the reason until the user
// confirms.
#include "platform/db/DbConnection.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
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
};
