#pragma once
// "Manutenção Tabelas": removes the temporary tables of the working year or
// optimises its other tables (ManutencaoBase), as the user ticks them. The SQL
// console opens it. Both operations are the supervisor's, checked when they run.
#include "platform/db/DbConnection.h"

#include <QDialog>
#include <memory>

class DbConnection;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frm2004TabManu : public QDialog {
  Q_OBJECT
public:
  explicit frm2004TabManu(QWidget *parent = nullptr);
  ~frm2004TabManu() override;

  static void Regista();

  DbConnection *AdoCn = nullptr;
  // The time-outs (seconds) of the window's own connection; a value below 60
  // is taken as 2500 when the window loads.
  int ConnectionTimeConn = 0;
  int ConnectionTimeCmd = 0;
  // The time-outs the window's connection is opened with.
  DbTimeouts Tempos() const;

  // Opens the window's connection anew and loads the list, nothing ticked and
  // "Executar" disabled: as the window loads and after every removal.
  void PrepararEcra();
  // Loads the list of the operation chosen.
  bool CarregarLista();
  // What "Executar" runs; true when every ticked table was processed.
  bool Executar();

  void setVisible(bool visivel) override;

private:
  DbConnection *ligacao();

  QRadioButton *OpOperacao0, *OpOperacao1;
  QLabel *LblOperacao;
  QListWidget *ListTabelas;
  QPushButton *btSel0, *btSel1, *OKButton, *CancelButton;
  QLabel *lblMsg;
  QProgressBar *Barra;
  std::unique_ptr<DbConnection> m_cn;
  bool m_carregado = false;
  bool m_semLigacao = false; // the connection could not be opened: told once
};
