#pragma once
// The SQL command editor of a listing: the command text with its snippet
// lists and the access lock (frm2004ListaEditor), and a test page that runs a
// statement on the year database inside a transaction that is always rolled
// back. The caller hands it the listing's property record, shows it modally
// and reads bOk; the command text goes back only on OK.
#include "GestorListagens.h"
#include "frm2004ListaEditor.h"

#include <memory>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;

class frm2004ListaEscSQL : public frm2004ListaEditor {
  Q_OBJECT
public:
  // `ligacaoAno`: the year database the test page runs on; `supervisor`: the
  // user may test-run SQL (checked again on every run).
  frm2004ListaEscSQL(cls2004ListaProp *lista, const QString &ligacaoAno, bool supervisor, QWidget *parent = nullptr);
  ~frm2004ListaEscSQL() override;
  // Who the editor writes for: a listing, or a chart, whose expressions end
  // with the numbering block (the listing windows' tags, the modules block and
  // the empty piece are not offered to it).
  enum class Para { Listagem, Grafico };
  frm2004ListaEscSQL(cls2004ListaProp *lista, const QString &ligacaoAno, bool supervisor, Para para,
                     QWidget *parent = nullptr);

  void ExecutaTeste();
  bool CarregaTabelas();
  void CarregaCampos();
  // Writes the command text as "#SL:" lines to a temporary file and shows it
  // in the text viewer; the file goes when the viewer closes.
  void ExportaParaListagem();
  // The chosen entry of a snippet list, at the caret (a statement in a command block).
  void InsereComando(int lista);
  // Names into the test statement at its caret, before any selection: the
  // table of the list, the chosen column, or every column joined by ", ".
  void InsereTabela();
  void InsereCampo();
  void InsereTodosCampos();

protected:
  void closeEvent(QCloseEvent *e) override;
  bool eventFilter(QObject *obj, QEvent *e) override;

private:
  QWidget *paginaTeste();
  void abreLigacao();
  void insereNoTeste(const QString &texto);

  QString m_ligacaoAno;
  bool m_supervisor = false;
  std::unique_ptr<DbConnection> m_cn;
  DbTimeouts m_tempos;
  QPlainTextEdit *m_txtSql = nullptr;
  QTableWidget *m_grelha = nullptr;
  QComboBox *m_tabelas = nullptr, *m_cmds[2] = {};
  QListWidget *m_campos = nullptr;
  QSpinBox *m_numSeg = nullptr;
};
