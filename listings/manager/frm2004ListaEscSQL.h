#pragma once
// The SQL command editor of a listing: the command text with its snippet
// lists, the access lock of the listing's password (three attempts, the
// installation's master password, a password change) and a test page that
// runs a statement on the year database inside a transaction that is always
// rolled back. The caller hands it the listing's property record, shows it
// modally and reads bOk; the command text goes back only on OK.
#include "GestorListagens.h"

#include <QDialog>
#include <memory>

class cls2004ListaProp;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class frm2004ListaEscSQL : public QDialog {
  Q_OBJECT
public:
  // `ligacaoAno`: the year database the test page runs on; `supervisor`: the
  // user may test-run SQL (checked again on every run).
  frm2004ListaEscSQL(cls2004ListaProp *lista, const QString &ligacaoAno, bool supervisor, QWidget *parent = nullptr);
  ~frm2004ListaEscSQL() override;

  cls2004ListaProp *myLista = nullptr;
  bool bOk = false;
  int nTentativas = 0;

  // The master password of listing SQL (an installation setting; empty: none).
  static QString SenhaMestra();
  static const QString ChaveSenhaMestra;

  // Steps of the window, as its buttons run them.
  void Aceitar();
  void Cancelar();
  void ConfirmarSenha();
  void AbandonarSenha();
  void AlterarSenha();
  void ExecutaTeste();
  bool CarregaTabelas();
  void CarregaCampos();
  // Writes the command text as "#SL:" lines to a temporary file and shows it
  // in the text viewer; the file goes when the viewer closes.
  void ExportaParaListagem();
  void InsereTextoComando(const QString &texto);
  void InsereComando(int lista);

  bool BloqueioVisivel() const;
  bool EmAlteracaoSenha() const;

protected:
  void closeEvent(QCloseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  void constroi();
  void mostraBloqueio(bool bloqueio, bool alteracao);
  QString titulo() const;

  QString m_ligacaoAno;
  bool m_supervisor = false;
  bool m_alterado = false;
  bool m_fechoConfirmado = false;
  std::unique_ptr<DbConnection> m_cn;
  QTabWidget *m_pastas = nullptr;
  QFrame *m_frAccesso = nullptr, *m_frEntrada = nullptr;
  QPlainTextEdit *m_txtCmd = nullptr, *m_txtSql = nullptr;
  QLineEdit *m_txtSenha = nullptr, *m_txtConf = nullptr;
  QLabel *m_lblConf = nullptr;
  QTableWidget *m_grelha = nullptr;
  QComboBox *m_tabelas = nullptr, *m_cmds[2] = {};
  QListWidget *m_campos = nullptr;
  QSpinBox *m_numSeg = nullptr;
};
