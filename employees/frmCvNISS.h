#pragma once
// "Converter NISS de 9 para 11": lists the employees of the working year whose
// Segurança Social number still has nine digits, with its eleven-digit form,
// and converts the ticked ones (all to start with) in one transaction
// (ConversaoNISS). The main window opens it modally; it opens its own
// connection to the year database. Converting changes employee records: it
// needs right 58 "Manutenção de Funcionários", checked when it runs.
#include "ConversaoNISS.h"

#include <QDialog>
#include <memory>

class DbConnection;
class QLabel;
class QPushButton;
class QTableWidget;

class frmCvNISS : public QDialog {
  Q_OBJECT
public:
  explicit frmCvNISS(QWidget *parent = nullptr);
  ~frmCvNISS() override;

  // Registers the class with the window registry.
  static void Regista();

  // The connection to use instead of opening one on the working year (tests, a caller's own).
  DbConnection *AdoCn = nullptr;

  // Reads the employees to convert into the grid.
  bool Carrega();
  // What "Converter" runs; the number of employees converted, -1 on failure or refusal.
  int Converter();

  void setVisible(bool visivel) override;

private:
  DbConnection *ligacao();
  QLabel *lblInfo;
  QTableWidget *GridNISS;
  QPushButton *cmdConverter;
  QPushButton *cmdFechar;
  QVector<ConversaoNISS::Proposta> m_propostas;
  std::unique_ptr<DbConnection> m_cn;
  bool m_carregado = false;
};
