#pragma once
// The address picker "Lista de Endereços": the clerk chooses one of the
// address lists, its command's rows show in a grid, and addresses go from the
// grid to the To, Cc and Bcc lists of the message, which "Confirmar" hands
// back (once each, however often the picker is opened on the message). The
// toolbar works the grid (columns, filter, sort, search, groups, saved views
// of window 30010 shared under the owner "EMAIL", a list's own view being the
// one named after its code, navigation); its first activation opens the
// lists' drop-down.
#include "EscolhaEnderecos.h"
#include "ListasEmail.h"
#include "core/cls2004ViewGrelha.h"

#include <QDialog>
#include <memory>

class DbConnection;
class QCheckBox;
class QComboBox;
class QFrame;
class QListWidget;
class LayoutGrid;
class QAction;
class QPushButton;
class QToolBar;

class frm07ListaEnderecos : public QDialog {
  Q_OBJECT

public:
  // cn: the year's connection (the lists); cadeia and ctx: the listings' road
  // on which a list's command runs.
  frm07ListaEnderecos(Cls07Email &mail, DbConnection &cn, QString cadeia, ContextoSqlListagem ctx,
                      QWidget *parent = nullptr);

  // The saved views' window number and owner.
  static constexpr int FormVistas = 30010;
  static QString DonoVistas() { return QStringLiteral("EMAIL"); }

  // The picker on a connection of its own to the year database (cadeia),
  // opened with the road's time-outs; true when the user confirmed the lists.
  // False with erro when the database cannot be reached.
  static bool Escolhe(Cls07Email &mail, const QString &cadeia, const ContextoSqlListagem &ctx, QWidget *dono,
                      QString &erro);

  void AbrirLista();
  // The current destination (0 To, 1 Cc, 2 Bcc): the list last focused or
  // sent to, where a double click on a row sends; framed with its button.
  int Destino() const { return destino_; }
  void EnviarSeleccao(int destino);
  // A toolbar key (SELECCIONAR, ELIMINAR, COLUNAS, ... SAIR).
  void ComandoBarra(const QString &chave);
  void MoveRegisto(int n);
  QAction *accao(const QString &chave) const;

protected:
  bool eventFilter(QObject *o, QEvent *e) override;
  void changeEvent(QEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void showEvent(QShowEvent *e) override;

private:
  void ActivaSeleccao(bool on);
  void MostraEnderecos(bool vistaDaLista);
  void mostraListas();
  void GuardaVista();
  bool enviarEndereco(int destino, int linha);
  void marcaDestino(int destino);

  Cls07Email &mail_;
  EscolhaEnderecos escolha_;
  DbConnection &cn_;
  QString cadeia_;
  ContextoSqlListagem ctx_;
  QList<ListasEmail::Lista> listas_;
  QString colunaEmail_;
  QList<QVariantMap> linhas_;
  QStringList colunas_;
  bool activada_ = false;
  int destino_ = 0;
  std::unique_ptr<cls2004ViewGrelha> vista_;
  QToolBar *TBar;
  QComboBox *cbViews;
  QComboBox *Listas;
  QPushButton *Command1;
  LayoutGrid *GridDados;
  QCheckBox *ChkTodos;
  QPushButton *btEnviar[3];
  QListWidget *ListaEnviar[3];
  QFrame *lblLista, *lblBt;
};
