/*
 * Builds the two pages of the SQL editor and answers their buttons, keys and double-clicks. The
 * constructor fills the command page, adds the test page, shows the lock and last opens the
 * connection, whose time-out comes from a spin box the test page creates. Snippets reach the
 * command text through InsereTextoComando, while table and column names go into the separate test
 * statement through insereNoTeste. Test runs, the table list and the column list share m_cn, which
 * is empty after a failed opening, so each checks it before use.
 */
#include "frm2004ListaEscSQL.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frm2004ListaTxt.h"
#include "platform/sys/DialogService.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The literals hold UTF-8 bytes; read as Latin-1, an accented letter such as "ç" would become two
// characters.
QString s(const char *t) {
  return QString::fromUtf8(t);
}

// Whole statements for list 0, in the order shown. The words in angle brackets are for the user to
// fill in; nothing here replaces them.
const char *const Esqueletos[] = {"INSERT INTO <Tab> ( <Campos> ) ",
                                  "UPDATE <Tab> SET <Campo> = <Valor> WHERE <Cond> ",
                                  "CREATE TABLE <Tab> ( <Campo> <TipoDados>, ... ) ",
                                  "DELETE FROM <Tab> WHERE <Cond> ",
                                  "CREATE VIEW <Nome> AS \nSELECT ... FROM ... ",
                                  "SELECT <ListaCampos> FROM <Tab> \nWHERE <Cond> \nORDER BY <Campos> ",
                                  "DROP TABLE <Tab>",
                                  "DROP VIEW <Nome>"};

// Clauses, functions, data types, work-table tokens, command blocks and the
// listing windows' tags, inserted as they stand.
const char *const Pecas[] = {
    "",
    "SUM( ) AS ",
    "MAX( ) AS ",
    "MIN( ) AS ",
    "AVG( ) AS ",
    "COUNT( ) AS ",
    "CAST( <Campo> AS <Tipo> ) AS ",
    "CONVERT(DateTime, <Campo>, 120) AS ",
    "DATEDIFF( DAY, CONVERT(DateTime, <Campo>, 120),CONVERT(dateTime, <Campo>, 120)) ",
    "ROUND(<Campo>, <nDec> ) ",
    "SUBSTRING(<Campo>,<Ini>, <n>) ",
    "GROUP BY <Lista Campos> ",
    "HAVING <Cond> ",
    "LEFT JOIN ",
    "INNER JOIN ",
    "AND ",
    "OR ",
    "NOT ",
    "TOP <n> ",
    "ABS( ) ",
    "LEN( ) ",
    "REPLACE(<Campo>, <Pesquisa>, <Substituir>) ",
    "UPPER( ) ",
    "LOWER( ) ",
    "LEFT(<Campo>, <n>) ",
    "RIGHT(<Campo>, <n>) ",
    "SQUARE( ) ",
    "SQRT( ) ",
    "POWER(<Campo>, <n>) ",
    "REVERSE( ) ",
    "[[F]1]] ",
    "[[F]2]] ",
    "[[F]3]] ",
    "[[F]4]] ",
    "INTEGER ",
    "NVARCHAR() ",
    "MONEY ",
    "SMALLINT ",
    "FLOAT ",
    "#[REPEAT [[F]?]]  END\n  SELECT TOP 1 0 AS IDP, -1 AS CTR,  '{Posicao Inicial}' - 1 AS QT \n  FROM  <Tab> \n  "
    "WHERE [!N!<Campo>:=:Posicao Inicial{1}] Or [!N!<Campo>:<>:Posicao Inicial{1}]\n]# \n",
    "#[NUMERA [[F]?]] <n> END \n SELECT <Grupo>, <ID>, <Pag>, <Lin> \n...\n]#",
    "<#EMAIL#>Descritivo;NºListagem;Tipo Envio;Nome Ficheiro_$$$;Campo para $$$;Parametro 1; Parametro 2;...<#/EMAIL#>",
    "<#TXT#>Texto para a mensagem de email<#/TXT#>",
    "<#LIS#>Descritivo;NºListagem;Parametro 1; Parametro 2...<#/LIS#>",
    "<#DAT#>Descritivo Botão;Campo de Filtro;Menos X Dias; Mais X Dias<#/DAT#>",
    "<#DOC#>Descritivo Botão<#/DOC#> /* Alterar Cabecalho - IdDocumento */",
    "<#IMP#>Descritivo Botão<#/IMP#> /* IdDocumento;IdTipoDoc;txtNumDocumento;EmailEntidade; */",
    "#[MÓDULOS [[F]?]], [[F]?]] END \n /* 1º TABELA (RefId, ProdId, Qt)  */\n]#"};

} // namespace

frm2004ListaEscSQL::frm2004ListaEscSQL(cls2004ListaProp *lista, const QString &ligacaoAno, bool supervisor,
                                       QWidget *parent)
    : frm2004ListaEscSQL(lista, ligacaoAno, supervisor, Para::Listagem, parent) {}

// The `true` handed to the base lets the master password open the lock as well. `para` is not
// kept: it only decides which pieces are loaded below.
frm2004ListaEscSQL::frm2004ListaEscSQL(cls2004ListaProp *lista, const QString &ligacaoAno, bool supervisor, Para para,
                                       QWidget *parent)
    : frm2004ListaEditor(lista, true, QStringLiteral("Editor de Comandos SQL"),
                         s("Comando SQL Alterado, Ignora alterações"), parent),
      m_ligacaoAno(ligacaoAno), m_supervisor(supervisor) {
  setObjectName(QStringLiteral("frm2004ListaEscSQL"));
  // The editor gives Escape no binding: only Cancel, "ANULAR" and the close box leave unsaved.
  setEscapeCancela(false);
  auto *editor = new QFrame;
  editor->setObjectName(QStringLiteral("FrEditor"));
  auto *le = new QVBoxLayout(editor);
  // Row i pairs list i with its "<" button. The lambda takes i by value, since it runs long after
  // the loop variable is gone.
  for (int i = 0; i < 2; ++i) {
    auto *linha = new QHBoxLayout;
    m_cmds[i] = new QComboBox(editor);
    m_cmds[i]->setObjectName(QStringLiteral("ListaCmds_%1").arg(i));
    // Long entries open in the list; the box keeps the column narrow.
    m_cmds[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cmds[i]->setMinimumContentsLength(22);
    auto *b = botao(QStringLiteral("btCmd_%1").arg(i), QStringLiteral("<"), editor);
    connect(b, &QPushButton::clicked, this, [this, i] { InsereComando(i); });
    linha->addWidget(m_cmds[i], 1);
    linha->addWidget(b);
    le->addLayout(linha);
  }
  // The label shows line breaks as blanks, while the item's data keeps them for insertion. "CREATE
  // VIEW <Nome> AS \nSELECT" thus reads with two blanks before SELECT but goes in as two lines.
  for (const char *e : Esqueletos)
    m_cmds[0]->addItem(s(e).replace(QLatin1Char('\n'), QLatin1Char(' ')), s(e));
  for (const char *e : Pecas) {
    const QString peca = s(e);
    // For a chart the prefix "<#" drops the window tags in one test. "#[REPEAT" and "#[NUMERA" do
    // not match and stay on offer. The modules prefix needs fromUtf8 because of its accented
    // letter.
    if (para == Para::Grafico &&
        (peca.isEmpty() || peca.startsWith(QLatin1String("<#")) || peca.startsWith(QString::fromUtf8("#[MÓDULOS"))))
      continue;
    m_cmds[1]->addItem(QString(peca).replace(QLatin1Char('\n'), QLatin1Char(' ')), peca);
  }
  // Adding the first item to an empty combo box selects it. With -1 the "<" buttons do nothing
  // until the user has picked an entry.
  for (QComboBox *c : m_cmds)
    c->setCurrentIndex(-1);
  const std::tuple<const char *, const char *, const char *> textos[] = {
      {"brLetra_2", "Campo de Filtro", " [!T!<Campo>:>=:<Designação>{<sugerir>}] "},
      {"brLetra_3", "Novo Comando SQL", "\n#[ /* ... */\n\n]#\n"},
      {"brLetra_4", "Ficheiro Temp.", " [[F]?]] "}};
  // Each lambda owns its converted copy of the text, so the click does not depend on this array or
  // on the loop's bindings.
  for (const auto &[nome, legenda, texto] : textos) {
    auto *b = botao(s(nome), s(legenda), editor);
    connect(b, &QPushButton::clicked, this, [this, t = s(texto)] { InsereTextoComando(t); });
    le->addWidget(b);
  }
  auto *vai = botao(QStringLiteral("btVaiSQL"), QStringLiteral(">>"), editor);
  // Page 1 is the test page only because it is added after the command page. m_txtSql is still
  // null here and is read at the click.
  connect(vai, &QPushButton::clicked, this, [this] {
    Pastas()->setCurrentIndex(1);
    m_txtSql->setFocus();
  });
  auto *exporta = botao(QStringLiteral("btExport"), QStringLiteral("Exportar para Listagem"), editor);
  connect(exporta, &QPushButton::clicked, this, &frm2004ListaEscSQL::ExportaParaListagem);
  le->addWidget(vai);
  le->addWidget(exporta);
  botoesComuns(le, editor);
  paginaComando(QStringLiteral("Comando SQL"), editor);
  // paginaTeste() runs here and sets the widgets that abreLigacao() and the event filter use. It
  // copies the command text's font, so the command text must exist by now.
  Pastas()->addTab(paginaTeste(), QStringLiteral("Teste"));
  // On the tool bar the help key stands apart from the two keys that close the window.
  if (auto *barra = findChild<QToolBar *>(QStringLiteral("TBar")); barra && !barra->actions().isEmpty())
    barra->insertSeparator(barra->actions().last());
  // Topics are set once both tabs exist, as widget(1) would be null earlier. The command page's
  // topic also goes on the tabs' parent, leaving the test page and the lock with their own.
  topicoJanela(10105);
  topicoArea(Pastas()->parentWidget(), 10011);
  topicoArea(Pastas()->widget(0), 10011);
  topicoArea(Pastas()->widget(1), 10012);
  topicoArea(areaBloqueio(), 10013);
  abre();
  // A failed opening does not stop the window: the command can still be edited, and the test page
  // reports the lack of a connection when used.
  abreLigacao();
}

frm2004ListaEscSQL::~frm2004ListaEscSQL() = default;

// The page is returned without a parent; addTab gives it one, and the tab widget then owns it with
// all its controls.
QWidget *frm2004ListaEscSQL::paginaTeste() {
  auto *teste = new QWidget;
  teste->setObjectName(QStringLiteral("EcrTabSQL_1"));
  auto *lt = new QGridLayout(teste);
  m_txtSql = new QPlainTextEdit(teste);
  m_txtSql->setObjectName(QStringLiteral("TxtSQL"));
  m_txtSql->setFont(Comando()->font());
  m_txtSql->setPlainText(QStringLiteral("SELECT * FROM ..."));
  m_grelha = new QTableWidget(teste);
  m_grelha->setObjectName(QStringLiteral("GridEX1"));
  m_grelha->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lt->addWidget(m_txtSql, 0, 0);
  lt->addWidget(m_grelha, 1, 0);
  lt->setRowStretch(1, 2);
  auto *frSql = new QFrame(teste);
  frSql->setObjectName(QStringLiteral("FrSQL"));
  auto *ls = new QGridLayout(frSql);
  m_tabelas = new QComboBox(frSql);
  m_tabelas->setObjectName(QStringLiteral("ListaTabelas"));
  // Must come before lineEdit() is used below, which is null while the box is not editable. It
  // also lets the user type a table name that is not listed.
  m_tabelas->setEditable(true);
  // `activated` fires on a user's choice only, so refilling the list in CarregaTabelas reads no
  // columns.
  connect(m_tabelas, &QComboBox::activated, this, [this] { CarregaCampos(); });
  // The filter sits on the box and on its line edit, since clicks and keys in the text part go to
  // the line edit.
  m_tabelas->installEventFilter(this);
  m_tabelas->lineEdit()->installEventFilter(this);
  auto *carrega = botao(QStringLiteral("LoadTab"), QStringLiteral("..."), frSql);
  connect(carrega, &QPushButton::clicked, this, [this] { CarregaTabelas(); });
  m_campos = new QListWidget(frSql);
  m_campos->setObjectName(QStringLiteral("ListaCampos"));
  connect(m_campos, &QListWidget::itemDoubleClicked, this, [this] { InsereCampo(); });
  m_campos->installEventFilter(this);
  auto *sel = botao(QStringLiteral("btSel"), QStringLiteral("SELECT (F10)"), frSql);
  connect(sel, &QPushButton::clicked, this, &frm2004ListaEscSQL::ExecutaTeste);
  auto *sai = botao(QStringLiteral("btSaiSQL"), QStringLiteral("<<"), frSql);
  connect(sai, &QPushButton::clicked, this, [this] {
    Pastas()->setCurrentIndex(0);
    Comando()->setFocus();
  });
  m_numSeg = new QSpinBox(frSql);
  m_numSeg->setObjectName(QStringLiteral("NumSeg"));
  // Set before the value, because a spin box stops at 99 by default and would cut a time-out of
  // 120. A session value of 30 gives 45, and one of 5000 gives 3600.
  m_numSeg->setRange(0, 3600);
  // The installation's command time-out, never below 45 seconds.
  m_numSeg->setValue(std::max(45, Sessao::atual().TempoComando));
  auto *tempo = botao(QStringLiteral("btTime"), QStringLiteral("<>"), frSql);
  // The old connection is dropped before the new one opens, so the two never overlap. If the
  // opening fails there is no going back to the old one: m_cn stays empty until a later attempt
  // succeeds.
  connect(tempo, &QPushButton::clicked, this, [this] {
    m_cn.reset();
    // A time-out typed below 45 seconds becomes 45.
    if (m_numSeg->value() < 45)
      m_numSeg->setValue(45);
    abreLigacao();
    if (!m_cn) {
      QString m = s("FALHA AO REDEFINIR LIGAÇÃO");
      CV2004RotinasBase::MostraErro(m);
    }
  });
  ls->addWidget(m_tabelas, 0, 0);
  ls->addWidget(carrega, 0, 1);
  ls->addWidget(m_campos, 1, 0, 1, 2);
  ls->addWidget(sel, 2, 0, 1, 2);
  ls->addWidget(sai, 3, 0, 1, 2);
  ls->addWidget(new QLabel(QStringLiteral("Tempo"), frSql), 4, 0);
  ls->addWidget(m_numSeg, 4, 1);
  ls->addWidget(tempo, 5, 0, 1, 2);
  lt->addWidget(frSql, 0, 1, 2, 1);
  return teste;
}

void frm2004ListaEscSQL::abreLigacao() {
  QString erro;
  // The time-out of the window's connection, which its test runs take too.
  m_tempos = DbTimeouts{m_numSeg->value(), m_numSeg->value()};
  // With no connection string nothing is tried and m_cn becomes null, the same state the callers
  // test for after a failure.
  m_cn = m_ligacaoAno.isEmpty() ? nullptr : DbConnection::open(m_ligacaoAno, m_tempos, &erro);
}

// The base decides first, since its question may keep the window open. The connection goes only
// with an accepted close, so a refused one leaves the test page working.
void frm2004ListaEscSQL::closeEvent(QCloseEvent *e) {
  frm2004ListaEditor::closeEvent(e);
  if (e->isAccepted())
    m_cn.reset();
}

// Returning true consumes the event: a double-click inserts the table name instead of selecting a
// word, and Insert does not reach the line edit. Everything else goes on to the base.
bool frm2004ListaEscSQL::eventFilter(QObject *obj, QEvent *e) {
  const bool tabelas = obj == m_tabelas || obj == m_tabelas->lineEdit();
  if (tabelas && e->type() == QEvent::MouseButtonDblClick) {
    InsereTabela();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    // The cast is valid only because the event type was checked just before.
    const int tecla = static_cast<QKeyEvent *>(e)->key();
    if (tabelas && tecla == Qt::Key_Insert) {
      InsereTabela();
      return true;
    }
    if (obj == m_campos && tecla == Qt::Key_F5) {
      InsereTodosCampos();
      return true;
    }
  }
  return frm2004ListaEditor::eventFilter(obj, e);
}

void frm2004ListaEscSQL::insereNoTeste(const QString &texto) {
  QTextCursor c = m_txtSql->textCursor();
  // The names go in before the selection, which stays as it was.
  const int p = std::min(c.position(), c.anchor());
  // Moving the cursor drops its selection; otherwise insertText would replace the selected text.
  // With "*" selected in "SELECT * FROM ...", p is 7 and inserting "ID" gives "SELECT ID* FROM
  // ...", the caret at 9 with nothing selected.
  c.setPosition(p);
  c.insertText(texto);
  m_txtSql->setTextCursor(c);
  m_txtSql->setFocus();
}

void frm2004ListaEscSQL::InsereTabela() {
  // Takes the text of the box, so a typed name works as well as a listed one.
  insereNoTeste(m_tabelas->currentText());
}

void frm2004ListaEscSQL::InsereCampo() {
  // A list can have a current item that is not selected; such an item is not inserted.
  if (QListWidgetItem *i = m_campos->currentItem(); i && i->isSelected())
    insereNoTeste(i->text());
}

// Ignores the selection: columns ID and Nome give "ID, Nome". With an empty list no text goes in
// and only the focus moves.
void frm2004ListaEscSQL::InsereTodosCampos() {
  QStringList nomes;
  for (int i = 0; i < m_campos->count(); ++i)
    nomes << m_campos->item(i)->text();
  insereNoTeste(nomes.join(QStringLiteral(", ")));
}

// The right and the connection are checked before the statement is sent. An empty `erro` marks
// success from here on; after a failure the grid still shows the previous result.
void frm2004ListaEscSQL::ExecutaTeste() {
  QString erro;
  GestorListagens::ResultadoTeste r;
  if (!m_supervisor)
    erro = QStringLiteral("Só os supervisores podem executar comandos SQL.");
  else if (!m_cn)
    erro = s("Sem ligação à base de dados.");
  else if (GestorListagens::ExecutaTeste(*m_cn, m_txtSql->toPlainText(), r, erro, m_tempos))
    erro.clear();
  if (!erro.isEmpty()) {
    QString m = QStringLiteral("FALHA AO EXECUTAR O COMANDO");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  // clear() removes items and headers but keeps the table's size, so both counts are set again.
  // Columns come before their labels and rows before their items, because neither creates missing
  // cells. The table owns the items it is given.
  m_grelha->clear();
  m_grelha->setColumnCount(int(r.colunas.size()));
  m_grelha->setHorizontalHeaderLabels(r.colunas);
  m_grelha->setRowCount(int(r.linhas.size()));
  for (int i = 0; i < r.linhas.size(); ++i)
    for (int j = 0; j < r.linhas.at(i).size(); ++j)
      m_grelha->setItem(i, j, new QTableWidgetItem(r.linhas.at(i).at(j).toString()));
}

bool frm2004ListaEscSQL::CarregaTabelas() {
  // Emptied first, so a failed read leaves no old names. The columns shown stay until the user
  // picks a table.
  m_tabelas->clear();
  QSqlQuery q;
  // The catalogue query depends on the engine. Names beginning with DT are left out in either
  // case: SQLite's LIKE ignores case for plain letters, while the other query needs UPPER, so
  // "dtX" is skipped by both.
  const bool lido =
      m_cn && m_cn->query(q, m_cn->engine() == DbEngine::SQLite
                                 ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                  "LIKE 'DT%' AND name NOT LIKE 'sqlite%' ORDER BY name COLLATE NOCASE")
                                 : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_type "
                                                  "= 'BASE TABLE' AND table_schema = current_schema() AND "
                                                  "UPPER(table_name) NOT LIKE 'DT%' ORDER BY table_name"));
  if (!lido) {
    // With a Help button on the table copier's help, at its topic of the connection.
    const QString ajuda = DialogService::currentHelpFile();
    // The current help file is shared state: it is changed for this one message and put back
    // before returning, or later dialogs would open the wrong help.
    DialogService::setCurrentHelpFile(QStringLiteral("CVImpTab.chm"));
    CV2004RotinasBase::Mensagem(s("FALHA NA LIGAÇÃO À BASE DE DADOS"), windowTitle(), 1, 5000, this);
    DialogService::setCurrentHelpFile(ajuda);
    return false;
  }
  while (q.next())
    m_tabelas->addItem(q.value(0).toString().trimmed());
  return true;
}

void frm2004ListaEscSQL::CarregaCampos() {
  // Cleared before the test, so without a connection or a listed table the list ends up empty
  // rather than showing another table's columns.
  m_campos->clear();
  if (m_cn && m_tabelas->currentIndex() >= 0)
    m_campos->addItems(m_cn->columns(m_tabelas->currentText()));
}

void frm2004ListaEscSQL::ExportaParaListagem() {
  // Tmp_File.txt in the program folder, created or overwritten; it stays there.
  QDir().mkpath(Sessao::atual().PastaPrograma());
  QFile ficheiro(QDir(Sessao::atual().PastaPrograma()).filePath(QStringLiteral("Tmp_File.txt")));
  // The editor separates lines with "\n" alone; the file gets "\r\n", so "a\nb" is written as
  // "a\r\nb".
  const QString texto = Comando()->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // Writing may only fill a buffer, so the flush is part of the test: a full disk can show up
  // there first.
  if (!ficheiro.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      ficheiro.write(GestorListagens::TextoSL(texto)) < 0 || !ficheiro.flush()) {
    CV2004RotinasBase::Mensagem(s("Não foi possível escrever o ficheiro de texto do SQL."), windowTitle(), 2, 0, this);
    return;
  }
  // Closed before the viewer loads it by name, so that it reads a finished file.
  ficheiro.close();
  frm2004ListaTxt viewer(this);
  viewer.NomeFile = ficheiro.fileName();
  viewer.Carrega();
  viewer.exec();
}

void frm2004ListaEscSQL::InsereComando(int lista) {
  if (lista < 0 || lista > 1 || m_cmds[lista]->currentIndex() < 0)
    return;
  const QString entrada = m_cmds[lista]->currentData().toString();
  if (lista == 1)
    InsereTextoComando(entrada);
  else
    InsereTextoComando(QStringLiteral("#[ /* ... */ \n") + entrada + QStringLiteral("\n]#\n"));
}
