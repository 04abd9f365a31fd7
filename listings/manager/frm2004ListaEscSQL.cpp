#include "frm2004ListaEscSQL.h"

#include "core/RotinasMensagem.h"
#include "frm2004ListaTxt.h"
#include "listings/cls2004ListaProp.h"
#include "platform/sys/AppSettings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const char *const Esqueletos[] = {"INSERT INTO <Tab> ( <Campos> ) ",
                                  "UPDATE <Tab> SET <Campo> = <Valor> WHERE <Cond> ",
                                  "CREATE TABLE <Tab> ( <Campo> <TipoDados>, ... ) ",
                                  "DELETE FROM <Tab> WHERE <Cond> ",
                                  "CREATE VIEW <Nome> AS \nSELECT ... FROM ... ",
                                  "SELECT <ListaCampos> FROM <Tab> \nWHERE <Cond> \nORDER BY <Campos> ",
                                  "DROP TABLE <Tab>",
                                  "DROP VIEW <Nome>"};

QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai) {
  auto *b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

} // namespace

const QString frm2004ListaEscSQL::ChaveSenhaMestra = QStringLiteral("SenhaMestraSQLListagens");

QString frm2004ListaEscSQL::SenhaMestra() {
  return AppSettings::installationKey(ChaveSenhaMestra, QString());
}

frm2004ListaEscSQL::frm2004ListaEscSQL(cls2004ListaProp *lista, const QString &ligacaoAno, bool supervisor,
                                       QWidget *parent)
    : QDialog(parent), myLista(lista), m_ligacaoAno(ligacaoAno), m_supervisor(supervisor) {
  setObjectName(QStringLiteral("frm2004ListaEscSQL"));
  setWindowTitle(QStringLiteral("Editor de Comandos SQL"));
  setModal(true);
  constroi();
  m_txtCmd->setPlainText(myLista ? myLista->cmdSQL() : QString());
  m_txtSql->setPlainText(QStringLiteral("SELECT * FROM ..."));
  nTentativas = 0;
  mostraBloqueio(myLista && myLista->TemSenha(), false);
  QString erro;
  m_cn = DbConnection::open(m_ligacaoAno, DbTimeouts{m_numSeg->value(), m_numSeg->value()}, &erro);
  bOk = true;
  m_fechoConfirmado = false;
  m_alterado = false;
}

frm2004ListaEscSQL::~frm2004ListaEscSQL() = default;

QString frm2004ListaEscSQL::titulo() const {
  return windowTitle();
}

void frm2004ListaEscSQL::constroi() {
  auto *raiz = new QVBoxLayout(this);
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  QAction *gravar = barra->addAction(QStringLiteral("Validar"));
  gravar->setObjectName(QStringLiteral("GRAVAR"));
  gravar->setToolTip(QStringLiteral("Validar SQL"));
  QAction *anular = barra->addAction(QStringLiteral("Anular"));
  anular->setObjectName(QStringLiteral("ANULAR"));
  anular->setToolTip(QStringLiteral("Anular alterações no SQL"));
  connect(gravar, &QAction::triggered, this, &frm2004ListaEscSQL::Aceitar);
  connect(anular, &QAction::triggered, this, &frm2004ListaEscSQL::Cancelar);
  raiz->addWidget(barra);

  // The editor: the command page and the test page.
  m_frAccesso = new QFrame(this);
  m_frAccesso->setObjectName(QStringLiteral("frAccesso"));
  auto *la = new QVBoxLayout(m_frAccesso);
  la->setContentsMargins(0, 0, 0, 0);
  m_pastas = new QTabWidget(m_frAccesso);
  la->addWidget(m_pastas);

  auto *cmd = new QWidget;
  cmd->setObjectName(QStringLiteral("EcrTabSQL_0"));
  auto *lc = new QHBoxLayout(cmd);
  m_txtCmd = new QPlainTextEdit(cmd);
  m_txtCmd->setObjectName(QStringLiteral("TxtCmd"));
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(9.75);
  f.setBold(true);
  m_txtCmd->setFont(f);
  connect(m_txtCmd, &QPlainTextEdit::textChanged, this, [this] { m_alterado = true; });
  lc->addWidget(m_txtCmd, 1);
  auto *editor = new QFrame(cmd);
  editor->setObjectName(QStringLiteral("FrEditor"));
  auto *le = new QGridLayout(editor);
  for (int i = 0; i < 2; ++i) {
    m_cmds[i] = new QComboBox(editor);
    m_cmds[i]->setObjectName(QStringLiteral("ListaCmds_%1").arg(i));
    auto *b = botao(QStringLiteral("btCmd_%1").arg(i), QStringLiteral("<"), editor);
    connect(b, &QPushButton::clicked, this, [this, i] { InsereComando(i); });
    le->addWidget(m_cmds[i], i, 0);
    le->addWidget(b, i, 1);
  }
  for (const char *e : Esqueletos)
    m_cmds[0]->addItem(s(e).replace(QLatin1Char('\n'), QStringLiteral(" ")), s(e));
  m_cmds[0]->setCurrentIndex(-1);
  int linha = 2;
  const std::pair<const char *, const char *> textos[] = {
      {"brLetra_2", "Campo de Filtro"}, {"brLetra_3", "Novo Comando SQL"}, {"brLetra_4", "Ficheiro Temp."}};
  const std::pair<const char *, const char *> insercoes[] = {{"brLetra_2", "[!T!<Campo>:=:<Legenda>{P:1}]"},
                                                             {"brLetra_3", "\n#[ /* ... */\n\n]#\n"},
                                                             {"brLetra_4", " [[F]?]] "}};
  for (int i = 0; i < 3; ++i) {
    auto *b = botao(s(textos[i].first), s(textos[i].second), editor);
    const QString texto = s(insercoes[i].second);
    connect(b, &QPushButton::clicked, this, [this, texto] { InsereTextoComando(texto); });
    le->addWidget(b, linha++, 0, 1, 2);
  }
  auto *vai = botao(QStringLiteral("btVaiSQL"), QStringLiteral(">>"), editor);
  connect(vai, &QPushButton::clicked, this, [this] {
    m_pastas->setCurrentIndex(1);
    m_txtSql->setFocus();
  });
  auto *senha = botao(QStringLiteral("btSenha"), QStringLiteral("Senha"), editor);
  connect(senha, &QPushButton::clicked, this, &frm2004ListaEscSQL::AlterarSenha);
  auto *exporta = botao(QStringLiteral("btExport"), QStringLiteral("Exportar para Listagem"), editor);
  connect(exporta, &QPushButton::clicked, this, &frm2004ListaEscSQL::ExportaParaListagem);
  auto *ok = botao(QStringLiteral("OKButton"), QStringLiteral("OK"), editor);
  connect(ok, &QPushButton::clicked, this, &frm2004ListaEscSQL::Aceitar);
  auto *cancel = botao(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), editor);
  connect(cancel, &QPushButton::clicked, this, &frm2004ListaEscSQL::Cancelar);
  for (QPushButton *b : {vai, senha, exporta, ok, cancel})
    le->addWidget(b, linha++, 0, 1, 2);
  le->setRowStretch(linha, 1);
  lc->addWidget(editor);
  m_pastas->addTab(cmd, QStringLiteral("Comando SQL"));

  auto *teste = new QWidget;
  teste->setObjectName(QStringLiteral("EcrTabSQL_1"));
  auto *lt = new QGridLayout(teste);
  m_txtSql = new QPlainTextEdit(teste);
  m_txtSql->setObjectName(QStringLiteral("TxtSQL"));
  m_txtSql->setFont(f);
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
  m_tabelas->setEditable(true);
  connect(m_tabelas, &QComboBox::activated, this, [this] { CarregaCampos(); });
  auto *carrega = botao(QStringLiteral("LoadTab"), QStringLiteral("..."), frSql);
  connect(carrega, &QPushButton::clicked, this, [this] { CarregaTabelas(); });
  m_campos = new QListWidget(frSql);
  m_campos->setObjectName(QStringLiteral("ListaCampos"));
  auto *sel = botao(QStringLiteral("btSel"), QStringLiteral("SELECT (F10)"), frSql);
  connect(sel, &QPushButton::clicked, this, &frm2004ListaEscSQL::ExecutaTeste);
  auto *sai = botao(QStringLiteral("btSaiSQL"), QStringLiteral("<<"), frSql);
  connect(sai, &QPushButton::clicked, this, [this] {
    m_pastas->setCurrentIndex(0);
    m_txtCmd->setFocus();
  });
  m_numSeg = new QSpinBox(frSql);
  m_numSeg->setObjectName(QStringLiteral("NumSeg"));
  m_numSeg->setRange(0, 3600);
  m_numSeg->setValue(45);
  auto *tempo = botao(QStringLiteral("btTime"), QStringLiteral("<>"), frSql);
  connect(tempo, &QPushButton::clicked, this, [this] {
    m_cn.reset();
    if (m_numSeg->value() < 45)
      m_numSeg->setValue(45);
    QString erro;
    m_cn = DbConnection::open(m_ligacaoAno, DbTimeouts{m_numSeg->value(), m_numSeg->value()}, &erro);
    if (!m_cn) {
      QString m = QStringLiteral("FALHA AO REDEFINIR LIGAÇÃO");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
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
  m_pastas->addTab(teste, QStringLiteral("Teste"));
  raiz->addWidget(m_frAccesso, 1);

  // The lock.
  m_frEntrada = new QFrame(this);
  m_frEntrada->setObjectName(QStringLiteral("frEntrada"));
  auto *lb = new QGridLayout(m_frEntrada);
  auto *frSenha = new QFrame(m_frEntrada);
  frSenha->setObjectName(QStringLiteral("frSenha"));
  frSenha->setFrameShape(QFrame::StyledPanel);
  auto *lf = new QGridLayout(frSenha);
  auto *t = new QLabel(QStringLiteral("Controlo de Accesso"), frSenha);
  t->setObjectName(QStringLiteral("Label1"));
  lf->addWidget(t, 0, 0, 1, 2);
  lf->addWidget(new QLabel(QStringLiteral(" Senha :"), frSenha), 1, 0);
  m_txtSenha = new QLineEdit(frSenha);
  m_txtSenha->setObjectName(QStringLiteral("txtSenha"));
  m_txtSenha->setEchoMode(QLineEdit::Password);
  m_txtSenha->setMaxLength(8);
  lf->addWidget(m_txtSenha, 1, 1);
  m_lblConf = new QLabel(QStringLiteral(" Confirmação"), frSenha);
  m_lblConf->setObjectName(QStringLiteral("lblConf"));
  m_txtConf = new QLineEdit(frSenha);
  m_txtConf->setObjectName(QStringLiteral("txtConf"));
  m_txtConf->setEchoMode(QLineEdit::Password);
  m_txtConf->setMaxLength(8);
  lf->addWidget(m_lblConf, 2, 0);
  lf->addWidget(m_txtConf, 2, 1);
  auto *confirmar = botao(QStringLiteral("Botao_0"), QStringLiteral("Confirmar"), frSenha);
  connect(confirmar, &QPushButton::clicked, this, &frm2004ListaEscSQL::ConfirmarSenha);
  auto *abandonar = botao(QStringLiteral("Botao_1"), QStringLiteral("Abandonar"), frSenha);
  connect(abandonar, &QPushButton::clicked, this, &frm2004ListaEscSQL::AbandonarSenha);
  lf->addWidget(confirmar, 3, 0);
  lf->addWidget(abandonar, 3, 1);
  lb->addWidget(frSenha, 0, 0, Qt::AlignCenter);
  raiz->addWidget(m_frEntrada, 1);
  resize(760, 520);
}

void frm2004ListaEscSQL::mostraBloqueio(bool bloqueio, bool alteracao) {
  m_frEntrada->setVisible(bloqueio);
  m_frAccesso->setVisible(!bloqueio);
  m_lblConf->setVisible(alteracao);
  m_txtConf->setVisible(alteracao);
  if (bloqueio)
    m_txtSenha->setFocus();
}

bool frm2004ListaEscSQL::BloqueioVisivel() const {
  return !m_frEntrada->isHidden();
}

bool frm2004ListaEscSQL::EmAlteracaoSenha() const {
  return !m_txtConf->isHidden();
}

void frm2004ListaEscSQL::Aceitar() {
  m_fechoConfirmado = true;
  if (myLista)
    myLista->setcmdSQL(m_txtCmd->toPlainText());
  bOk = true;
  hide();
  done(QDialog::Accepted);
}

void frm2004ListaEscSQL::Cancelar() {
  if (m_alterado && !CV2004RotinasBase::Mensagem(QStringLiteral("IGNORA AS ALTERAÇÕES EFECTUADAS"),
                                                 QStringLiteral("EDIÇÃO DE SQL"), 3, 0, this))
    return;
  m_fechoConfirmado = true;
  bOk = false;
  hide();
  done(QDialog::Rejected);
}

void frm2004ListaEscSQL::closeEvent(QCloseEvent *e) {
  if (!m_fechoConfirmado) {
    if (m_alterado &&
        !CV2004RotinasBase::Mensagem(QStringLiteral("Comando SQL Alterado, Ignora alterações"), titulo(), 3, 0, this)) {
      e->ignore();
      return;
    }
    bOk = false;
  }
  m_cn.reset();
  QDialog::closeEvent(e);
}

void frm2004ListaEscSQL::keyPressEvent(QKeyEvent *e) {
  // Enter moves on as Tab does (the text boxes take it as a new line); Escape is Cancel.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Cancelar();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frm2004ListaEscSQL::ConfirmarSenha() {
  if (EmAlteracaoSenha()) {
    if (m_txtSenha->text() == m_txtConf->text()) {
      if (myLista)
        myLista->setSenha(m_txtSenha->text());
      CV2004RotinasBase::Mensagem(QStringLiteral("SENHA ALTERADA COM SUCESSO."), titulo(), 1, 0, this);
    } else {
      CV2004RotinasBase::Mensagem(QStringLiteral("SENHA INVÁLIDA OU NÃO CONFIRMADA."), titulo(), 1, 0, this);
    }
    mostraBloqueio(false, false);
    return;
  }
  // Three wrong passwords lock the listing for this opening: the fourth
  // confirmation closes the editor whatever is typed.
  if (nTentativas >= 3) {
    m_fechoConfirmado = true;
    bOk = false;
    hide();
    done(QDialog::Rejected);
    return;
  }
  const QString escrita = m_txtSenha->text();
  const QString mestra = SenhaMestra();
  const bool aceite =
      (!mestra.isEmpty() && escrita == mestra) || (myLista && myLista->TemSenha() && myLista->VerificaSenha(escrita));
  if (aceite) {
    mostraBloqueio(false, false);
    m_txtCmd->setFocus();
    return;
  }
  CV2004RotinasBase::Mensagem(QStringLiteral("Senha de Acesso à listagem é Incorrecta"), titulo(), 1, 0, this);
  ++nTentativas;
  m_txtSenha->setFocus();
}

void frm2004ListaEscSQL::AbandonarSenha() {
  if (EmAlteracaoSenha()) {
    mostraBloqueio(false, false);
    return;
  }
  m_fechoConfirmado = true;
  bOk = false;
  hide();
  done(QDialog::Rejected);
}

void frm2004ListaEscSQL::AlterarSenha() {
  mostraBloqueio(true, true);
}

void frm2004ListaEscSQL::ExecutaTeste() {
  QString erro;
  GestorListagens::ResultadoTeste r;
  if (!m_supervisor)
    erro = QStringLiteral("Só os supervisores podem executar comandos SQL.");
  else if (!m_cn)
    erro = QStringLiteral("Sem ligação à base de dados.");
  else if (GestorListagens::ExecutaTeste(*m_cn, m_txtSql->toPlainText(), r, erro))
    erro.clear();
  if (!erro.isEmpty()) {
    QString m = QStringLiteral("FALHA AO EXECUTAR O COMANDO");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  m_grelha->clear();
  m_grelha->setColumnCount(int(r.colunas.size()));
  m_grelha->setHorizontalHeaderLabels(r.colunas);
  m_grelha->setRowCount(int(r.linhas.size()));
  for (int i = 0; i < r.linhas.size(); ++i)
    for (int j = 0; j < r.linhas.at(i).size(); ++j)
      m_grelha->setItem(i, j, new QTableWidgetItem(r.linhas.at(i).at(j).toString()));
}

bool frm2004ListaEscSQL::CarregaTabelas() {
  m_tabelas->clear();
  if (!m_cn) {
    CV2004RotinasBase::Mensagem(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"), titulo(), 1, 0, this);
    return false;
  }
  const QString sql =
      m_cn->engine() == DbEngine::SQLite
          ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'DT%' "
                           "AND name NOT LIKE 'sqlite%' ORDER BY name")
          : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE' "
                           "AND table_schema = current_schema() AND table_name NOT LIKE 'DT%' ORDER BY table_name");
  QSqlQuery q;
  if (!m_cn->query(q, sql)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"), titulo(), 1, 0, this);
    return false;
  }
  while (q.next())
    m_tabelas->addItem(q.value(0).toString().trimmed());
  return true;
}

void frm2004ListaEscSQL::CarregaCampos() {
  m_campos->clear();
  if (m_cn && m_tabelas->currentIndex() >= 0)
    m_campos->addItems(m_cn->columns(m_tabelas->currentText()));
}

void frm2004ListaEscSQL::ExportaParaListagem() {
  QTemporaryFile ficheiro(QDir::temp().filePath(QStringLiteral("Tmp_File_XXXXXX.txt")));
  if (!ficheiro.open() ||
      ficheiro.write(
          GestorListagens::TextoSL(m_txtCmd->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")))) < 0 ||
      !ficheiro.flush()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não foi possível escrever o ficheiro de texto do SQL."), titulo(), 2, 0,
                                this);
    return;
  }
  ficheiro.close();
  frm2004ListaTxt viewer(this);
  viewer.NomeFile = ficheiro.fileName();
  viewer.Carrega();
  viewer.exec();
  // The temporary file is removed here, when the viewer has closed.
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

void frm2004ListaEscSQL::InsereTextoComando(const QString &texto) {
  QTextCursor c = m_txtCmd->textCursor();
  c.insertText(texto);
  m_txtCmd->setTextCursor(c);
  m_txtCmd->setFocus();
}
