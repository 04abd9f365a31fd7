#pragma once
// "Registar Cadastro": the register entry of a change of an employee's
// category or base salary. The opener sets the employee's data and shows the
// dialog modally; only the entry's date can be chosen (it starts at the
// working date). "Registar" gives the entry, "Cancelar" gives none.
//
// The employee save asks before its transaction opens: it leaves AdoCn empty,
// reads Registado() and Entrada() when the dialog has closed, and writes the
// entry inside its transaction with RegistoCadastro::GravaEntrada. With AdoCn
// set, "Registar" writes the entry at once on that connection (inside the
// opener's transaction when it has one); a failure is shown through the error
// dialog and the dialog closes without an entry.
#include "RegistoCadastro.h"

#include <QDialog>

class DbConnection;
class QDateEdit;
class QLineEdit;
class QPushButton;

class frmInsCadastro : public QDialog {
  Q_OBJECT
public:
  explicit frmInsCadastro(QWidget *parent = nullptr);

  DbConnection *AdoCn = nullptr;
  int Pessoa = 0; // 0: found by NumFunc when written
  QString Categoria;
  QString NumFunc;
  QString NomeFunc;
  QString VENCBASE; // the new base salary as text ("1234.5" or "1234,50")

  // Out: "Registar" was chosen (and, with AdoCn, the entry was written).
  bool Registado() const { return m_registado; }
  // The entry the dialog gives: the employee, the chosen date, the category,
  // the salary, the user of the session.
  RegistoCadastro::Entrada Entrada() const;

  // What "Registar" runs: with AdoCn, writes the entry; false when it could not.
  bool GravaCadastro();

  void setVisible(bool visivel) override;

private:
  QLineEdit *EcrNum;
  QLineEdit *EcrNome;
  QLineEdit *EcrCat;
  QLineEdit *ecrVenc;
  QDateEdit *EcrData;
  QPushButton *OKButton;
  QPushButton *CancelButton;
  bool m_registado = false;
  bool m_carregado = false;
  Money m_vencimento;
  QString m_utilizador;
};
