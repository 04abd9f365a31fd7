#pragma once
// Deleting a group of slips: every open slip of a range of numbers goes with
// its header, after the user has typed the confirmation code the window shows
// (a new one each time it opens). The opener sets AdoCn, shows the window
// modally and discards it when it closes. The deletion needs the right to
// manage slips, checked when it runs; each slip goes whole or not at all
// (EliminacaoRecibos::EliminarIntervalo), and the slips that failed are named.
#include <QDialog>

class DbConnection;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

class frmDelRecibos : public QDialog {
  Q_OBJECT
public:
  explicit frmDelRecibos(QWidget *parent = nullptr);

  // Registers the class with the window registry.
  static void Regista();

  // The connection of the opener, set before showing.
  DbConnection *AdoCn = nullptr;

  // The confirmation code shown, "AAA-000000".
  QString Codigo() const;
  // The key word of the confirmation code: the installation key
  // "ChaveEliminarRecibos", or the program's own when it was never set.
  static QString ChaveCodigo();
  // The code of a date and time under a key word.
  static QString CodigoDe(const QDateTime &momento, const QString &chave);

  // What OK runs.
  void EliminarIntervalo();

protected:
  void showEvent(QShowEvent *e) override;

private:
  void inicia();

  QSpinBox *DoNumero;
  QSpinBox *aoNumero;
  QLabel *LblCodigo;
  QLineEdit *EcrCodigo;
  QProgressBar *Barra;
  QPushButton *OKButton;
  QPushButton *CancelButton;
  bool m_iniciada = false;
};
