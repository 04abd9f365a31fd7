#pragma once
// "Conversão Euro": converts the stored amounts of the working year from
// escudos to euros (ConversaoEuro), once. The main toolbar's "HELP" offers it
// to the service codes; the window asks no right of its own. Its connection
// lives as long as the window; a run that converted ends the program
// (Convertido).
#include "ConversaoEuro.h"

#include <QDialog>
#include <memory>

class DbConnection;
class QCheckBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class QPushButton;
class QStatusBar;

class frmActEuro : public QDialog {
  Q_OBJECT
public:
  explicit frmActEuro(QWidget *parent = nullptr);
  ~frmActEuro() override;

  static void Regista();

  DbConnection *AdoCn = nullptr;

  // What "&Converter EUROS" runs; true when every table was converted.
  bool ConverteEuros();
  // What "Converter T.IRS" runs: the IRS tables' limits alone, once.
  bool ConverteLinhasTabIRS();

signals:
  // A run converted the year, its success told and the window's connection
  // closed: whoever opened the window ends the program.
  void Convertido();

protected:
  // The window's own connection is opened when it first shows (unless one was given).
  void showEvent(QShowEvent *e) override;

private:
  DbConnection *ligacao();
  // The table bars and their captions (panels 2 and 3), as a table's conversion goes.
  ConversaoEuro::Progresso progresso();
  QCheckBox *EcrFlag9;
  // "Time Out =": shown, not read (the connection's time-outs are 120 s).
  QSpinBox *EcrTimeOut;
  QPushButton *Botao;
  QPushButton *btIRS;
  // Bar 0 the steps of a run, 1 the rows of a table, 2 the slips' lines.
  QProgressBar *ProgBar[3];
  QStatusBar *StBar;
  // The status bar's panels 1 to 3: what runs, the table, the slips' lines.
  QLabel *Painel[3];
  std::unique_ptr<DbConnection> m_cn;
  bool m_aberta = false;
};
