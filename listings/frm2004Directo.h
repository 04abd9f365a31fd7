#pragma once
// "Utilizar T-SQL": statements of the user's own run against the working
// year's database on the console's own connection. Nothing is usable before
// the user confirms who they are with their own password. Every run is its
// own transaction: a query's is rolled back, a command's is committed only
// when the user confirms it; the grid's changes are written by "Gravar
// Alterações" as bound UPDATEs of the query's base table by its key.
#include "ConsolaSql.h"
#include "platform/db/DbConnection.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class LayoutGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class frm2004Preview;

class frm2004Directo : public QWidget {
  Q_OBJECT
public:
  // What the console needs of the session, given by its opener.
  struct Contexto {
    QString ligacao; // the working year's connection string
    DbTimeouts tempos;
    // True when the text is the current user's own password.
    std::function<bool(const QString &senha)> confirmaSenha;
    // True while the current user holds the console's right.
    std::function<bool()> autorizado;
    // Opens the database maintenance over the console (none: no such button).
    // Opens the maintenance window with the console's time-out (seconds).
    std::function<void(QWidget *dono, int tempo)> manutencao;
  };

  // Opens the console connection; a failure leaves ligado() false with the reason in erro().
  explicit frm2004Directo(const Contexto &ctx, QWidget *parent = nullptr);
  ~frm2004Directo() override;

  bool ligado() const { return bool(cn_); }
  QString erro() const { return erro_; }
  bool desbloqueado() const { return desbloqueado_; }
  QStringList historico() const;
  // The grid's changes not yet written.
  int alteracoesPendentes() const { return int(alteracoes_.size()); }

  // The operations of the buttons, for the keys and the tests.
  void VerificaAcesso();
  bool CarregaTabelas();
  void CarregaCampos();
  void InsereTabela();
  void InsereCampo();
  void InsereListaCampos();
  void Seleciona();
  void Executa();
  void Grava();
  void Anula();
  void AplicaTempo();
  void VerRelatorio();

protected:
  bool eventFilter(QObject *o, QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void changeEvent(QEvent *e) override;
  void closeEvent(QCloseEvent *e) override;

private:
  bool emFrente() const;
  bool permitido();
  void insere(const QString &texto);
  void mostraResultado();
  void celulaMudou(const QModelIndex &a, const QModelIndex &b);
  void actualizaBotoes();
  void abreLigacao();
  // The window's construction.
  void constroiPainelSenha(QVBoxLayout *raiz);
  void constroiTrabalho(QVBoxLayout *raiz);
  void constroiComandos(QGridLayout *lt);
  void constroiGrelha(QGridLayout *lt);
  void ligaBotoes();

  Contexto ctx_;
  std::unique_ptr<DbConnection> cn_;
  QString erro_;
  bool desbloqueado_ = false;
  ConsolaSql::Resultado resultado_;
  QString consulta_;        // the query shown in the grid
  QString tabela_;          // its base table, when its rows can be changed
  QStringList chave_;       // that table's key
  QList<int> colunasChave_; // the key's positions in the result
  QList<ConsolaSql::Alteracao> alteracoes_;
  bool aCarregar_ = false;

  QFrame *frSenha, *frPass;
  QLabel *lblSenha, *lblPass;
  QLineEdit *EcrSenha;
  QPushButton *btGoIn, *btGoExit;
  QWidget *trabalho_;
  QPlainTextEdit *TxtSQL;
  QPushButton *BtSelect, *BtExecute, *btSave, *btCancel, *BtExit, *LoadTab, *btTime, *Command6;
  QPushButton *btManutencao = nullptr;
  QComboBox *ListaTabelas, *Combo1;
  QListWidget *ListaCampos;
  QCheckBox *ChkTrans;
  QSpinBox *TimeOut;
  QToolButton *botao_[7];
  LayoutGrid *grelha = nullptr;
  QPointer<frm2004Preview> preview_;
};
