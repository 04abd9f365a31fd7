#pragma once
// The checker of special fields and SQL commands: an element's command
// edited with its language at hand (constants, operators, SQL variables) and
// tried on a test value. The opener sets Tipo, LocalUso, mySQL and adoRS,
// shows it modally and, when ok, takes mySQL back.
#include "ComandoEspecial.h"

#include <QDialog>

class DbConnection;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frm2004EditCmd : public QDialog {
  Q_OBJECT
public:
  explicit frm2004EditCmd(QWidget *parent = nullptr);

  // --- Set by the opener before showing it.
  QString mySQL;
  int Tipo = 1;          // 1: a label command; 0: a field operator
  bool LocalUso = false; // opened by the listing designer
  DbConnection *adoRS = nullptr;
  // The session's values of the constant codes.
  ComandoEspecial::Contexto Contexto;
  // Takes them from the company and the user at work.
  void ContextoActual();

  // --- Read after it closes.
  bool ok = false;

  QTabWidget *SSTab1 = nullptr;
  QPlainTextEdit *txtCmd = nullptr;
  QLineEdit *txtValor = nullptr, *txtResultado = nullptr;
  QPushButton *brLetra[3] = {nullptr, nullptr, nullptr};

  // "Testar Operador/SQL".
  void Testa();

protected:
  void showEvent(QShowEvent *e) override;
  void changeEvent(QEvent *e) override;

private:
  // The command's page, with its test.
  void constroiPaginaComando();
  void carrega();
  bool m_carregado = false;
};
