#pragma once
// The address picker "Lista de Endereços": the clerk chooses one of the
// address lists, its command's rows show in a grid, and addresses go from the
// grid to the To, Cc and Bcc lists of the message, which "Confirmar" hands
// back (once each, however often the picker is opened on the message).
#include "EscolhaEnderecos.h"
#include "ListasEmail.h"

#include <QDialog>

class DbConnection;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QTableWidget;

class frm07ListaEnderecos : public QDialog {
  Q_OBJECT

public:
  // cn: the year's connection (the lists); cadeia and ctx: the listings' road
  // on which a list's command runs.
  frm07ListaEnderecos(Cls07Email &mail, DbConnection &cn, QString cadeia, ContextoSqlListagem ctx,
                      QWidget *parent = nullptr);

  void AbrirLista();
  void EnviarSeleccao(int destino);

protected:
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void mostraListas();
  bool enviarEndereco(int destino, int linha);

  Cls07Email &mail_;
  EscolhaEnderecos escolha_;
  DbConnection &cn_;
  QString cadeia_;
  ContextoSqlListagem ctx_;
  QList<ListasEmail::Lista> listas_;
  QString colunaEmail_;
  QComboBox *Listas;
  QPushButton *Command1;
  QTableWidget *GridDados;
  QCheckBox *ChkTodos;
  QPushButton *btEnviar[3];
  QListWidget *ListaEnviar[3];
};
