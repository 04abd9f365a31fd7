#pragma once
// "Editar Recibos": the direct editing of a processed slip's totals. The
// clerk types the slip number, the window shows the employee, the state and
// the summary's totals, and "Gravar" writes the changed totals in one
// transaction (TotaisRecibo). A free window of its own connection.
#include "TotaisRecibo.h"

#include <QWidget>
#include <memory>

class DbConnection;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEditRecibo : public QWidget {
  Q_OBJECT
public:
  explicit frmEditRecibo(QWidget *parent = nullptr);
  ~frmEditRecibo() override;

  static void Regista();

  // The slip typed in the number box, shown (false when it cannot be).
  bool LeRecibo();
  // Writes the totals shown; true when written.
  bool Grava();

private:
  void limpa();

  std::unique_ptr<DbConnection> m_cn;
  TotaisRecibo::Totais m_totais;
  QLineEdit *EcrNumero;
  QLabel *lblFuncionario;
  QLabel *lblEstado;
  QVector<QLineEdit *> EcrValor;
  QPushButton *botaoLer;
  QPushButton *botaoGravar;
  QPushButton *botaoFechar;
};
