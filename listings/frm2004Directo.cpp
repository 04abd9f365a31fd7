#include "frm2004Directo.h"

#include "ImpressaoGrelha.h"
#include "frm2004Ordenar.h"
#include "frm2004Preview.h"
#include "frm2004Procurar.h"
#include "frm2004VerColunas.h"

#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/IconesTeclas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const char *const Titulo = "Utilizar T-SQL";

QPushButton *botao(const char *nome, const QString &texto, QWidget *pai) {
  auto *b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// The busy pointer while a statement runs.
struct Ocupado {
  Ocupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ocupado() { QApplication::restoreOverrideCursor(); }
};
} // namespace

frm2004Directo::frm2004Directo(const Contexto &ctx, QWidget *parent) : QWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("frm2004Directo"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto *raiz = new QVBoxLayout(this);

  constroiPainelSenha(raiz);
  constroiTrabalho(raiz);
  ligaBotoes();

  abreLigacao();
  QString servidor, base;
  CV2004RotinasBase::ServidorDaLigacao(ctx_.ligacao, servidor);
  CV2004RotinasBase::BaseDaLigacao(ctx_.ligacao, base);
  TimeOut->setValue(ctx_.tempos.commandSeconds);
  ListaTabelas->setEnabled(false);
  ListaCampos->setEnabled(false);
  // The table list is loaded as by "...": both lists open for use when it loads.
  if (cn_ && CarregaTabelas()) {
    ListaTabelas->setEnabled(true);
    ListaCampos->setEnabled(true);
  }
  TxtSQL->setPlainText(QStringLiteral("SELECT * FROM ..."));
  setWindowTitle(QString::fromLatin1(Titulo) + QStringLiteral(": SERVER=") + servidor + QStringLiteral(" / DATABASE=") +
                 base);
  actualizaBotoes();
  EcrSenha->setFocus();
}

// The access panel: the only thing shown until the user is confirmed.
void frm2004Directo::constroiPainelSenha(QVBoxLayout *raiz) {
  // The access panel: the only thing shown until the user is confirmed.
  frSenha = new QFrame(this);
  frSenha->setObjectName(QStringLiteral("frSenha"));
  auto *ls = new QGridLayout(frSenha);
  lblSenha = new QLabel(frSenha);
  lblSenha->setObjectName(QStringLiteral("lblSenha"));
  ls->addWidget(lblSenha, 0, 0, 3, 3);
  frPass = new QFrame(frSenha);
  frPass->setObjectName(QStringLiteral("frPass"));
  frPass->setFrameShape(QFrame::Box);
  auto *lp = new QGridLayout(frPass);
  lblPass = new QLabel(QStringLiteral(" Senha de Acesso"), frPass);
  lblPass->setObjectName(QStringLiteral("lblPass"));
  EcrSenha = new QLineEdit(frPass);
  EcrSenha->setObjectName(QStringLiteral("EcrSenha"));
  EcrSenha->setEchoMode(QLineEdit::Password);
  lblPass->setBuddy(EcrSenha);
  btGoIn = botao("btGoIn", QStringLiteral("&Entrar"), frPass);
  btGoExit = botao("btGoExit", QStringLiteral("&Terminar"), frPass);
  lp->addWidget(lblPass, 0, 0);
  lp->addWidget(EcrSenha, 0, 1, 1, 2);
  lp->addWidget(btGoIn, 1, 1);
  lp->addWidget(btGoExit, 1, 2);
  ls->addWidget(frPass, 1, 1);
  raiz->addWidget(frSenha);
}

// The console: the command, the tables and their fields, the commands, the
// history, the grid's tools and the grid of the rows.
void frm2004Directo::constroiTrabalho(QVBoxLayout *raiz) {
  trabalho_ = new QWidget(this);
  trabalho_->setObjectName(QStringLiteral("trabalho"));
  auto *lt = new QGridLayout(trabalho_);
  lt->setContentsMargins(0, 0, 0, 0);
  TxtSQL = new QPlainTextEdit(trabalho_);
  TxtSQL->setObjectName(QStringLiteral("TxtSQL"));
  lt->addWidget(TxtSQL, 0, 0, 3, 1);

  auto *frBD = new QFrame(trabalho_);
  frBD->setObjectName(QStringLiteral("frBD"));
  auto *lb = new QGridLayout(frBD);
  ListaTabelas = new QComboBox(frBD);
  ListaTabelas->setObjectName(QStringLiteral("ListaTabelas"));
  ListaTabelas->setEditable(true);
  ListaTabelas->setInsertPolicy(QComboBox::NoInsert);
  LoadTab = botao("LoadTab", QStringLiteral("..."), frBD);
  ListaCampos = new QListWidget(frBD);
  ListaCampos->setObjectName(QStringLiteral("ListaCampos"));
  lb->addWidget(ListaTabelas, 0, 0);
  lb->addWidget(LoadTab, 0, 1);
  lb->addWidget(ListaCampos, 1, 0, 1, 2);
  lt->addWidget(frBD, 0, 1, 3, 1);

  constroiComandos(lt);
  constroiGrelha(lt);
  lt->setRowStretch(5, 1);
  lt->setColumnStretch(0, 1);
  raiz->addWidget(trabalho_);
  trabalho_->hide();
}

// The commands beside the text, with the database connection's settings.
void frm2004Directo::constroiComandos(QGridLayout *lt) {
  auto *comandos = new QVBoxLayout;
  BtSelect = botao("BtSelect", QStringLiteral("&SELECT"), trabalho_);
  BtExecute = botao("BtExecute", QStringLiteral("&EXECUTE"), trabalho_);
  btSave = botao("btSave", QStringLiteral("&Gravar Alterações"), trabalho_);
  btCancel = botao("btCancel", QStringLiteral("&Anular Alterações"), trabalho_);
  BtExit = botao("BtExit", QStringLiteral("&Terminar"), trabalho_);
  for (QPushButton *b : {BtSelect, BtExecute, btSave, btCancel, BtExit})
    comandos->addWidget(b);
  if (ctx_.manutencao) {
    btManutencao = botao("Command1", QStringLiteral("Manutenção Tabelas"), trabalho_);
    comandos->addWidget(btManutencao);
    // The maintenance works on a connection of its own: the console lets go
    // of its own (its open transaction rolled back) and connects again after,
    // both its time-outs the box's value as it stands.
    connect(btManutencao, &QPushButton::clicked, this, [this] {
      if (cn_ && cn_->transactionDepth() > 0)
        cn_->rollback();
      cn_.reset();
      ctx_.manutencao(this, TimeOut->value());
      ctx_.tempos.connectSeconds = ctx_.tempos.commandSeconds = TimeOut->value();
      abreLigacao();
    });
  }
  auto *frConn = new QFrame(trabalho_);
  frConn->setObjectName(QStringLiteral("frConn"));
  auto *lc = new QGridLayout(frConn);
  lc->addWidget(new QLabel(QStringLiteral("Ligação a Base Dados"), frConn), 0, 0, 1, 2);
  ChkTrans = new QCheckBox(QStringLiteral("Utiliza Transações"), frConn);
  ChkTrans->setObjectName(QStringLiteral("ChkTrans"));
  ChkTrans->setChecked(true);
  TimeOut = new QSpinBox(frConn);
  TimeOut->setObjectName(QStringLiteral("TimeOut"));
  TimeOut->setRange(0, 32767);
  btTime = botao("btTime", QStringLiteral("..."), frConn);
  lc->addWidget(ChkTrans, 1, 0, 1, 2);
  lc->addWidget(TimeOut, 2, 0);
  lc->addWidget(btTime, 2, 1);
  comandos->addWidget(frConn);
  comandos->addStretch();
  lt->addLayout(comandos, 0, 2, 3, 1);
}

// The history of the commands, the grid's tools and the grid of the rows.
void frm2004Directo::constroiGrelha(QGridLayout *lt) {
  auto *historicoLinha = new QHBoxLayout;
  Combo1 = new QComboBox(trabalho_);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Command6 = botao("Command6", QStringLiteral("✎"), trabalho_);
  Command6->setToolTip(QStringLiteral("Copiar para o comando"));
  historicoLinha->addWidget(Combo1, 1);
  historicoLinha->addWidget(Command6);
  lt->addLayout(historicoLinha, 3, 0, 1, 3);

  auto *ferramentas = new QHBoxLayout;
  const char *dicas[7] = {"Colunas",  "Caixa de agrupamento", "Pré-visualizar grelha",   "Ordenar",
                          "Procurar", "Linhas da grelha",     "Pré-visualizar relatório"};
  // Pictures only: columns, a grid with a band, a magnifier on a grid, A-Z,
  // binoculars, a page with lines and a magnifier on a page.
  const char *imagens[7] = {"COLUNAS", "AGRUPAR", "PREVIEW", "ORDENAR", "PROCURAR", "OPGRELHA", "VISUALIZAR"};
  for (int i = 0; i < 7; ++i) {
    botao_[i] = new QToolButton(trabalho_);
    botao_[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    botao_[i]->setToolTip(QString::fromUtf8(dicas[i]));
    botao_[i]->setIcon(IconesTeclas::Icone(QLatin1String(imagens[i])));
    ferramentas->addWidget(botao_[i]);
  }
  ferramentas->addStretch();
  lt->addLayout(ferramentas, 4, 0, 1, 3);
  grelha = new LayoutGrid(trabalho_);
  grelha->setObjectName(QStringLiteral("grelha"));
  // A click on the heading of a grouped column reverses that group.
  grelha->tableView()->header()->viewport()->installEventFilter(this);
  lt->addWidget(grelha, 5, 0, 1, 3);
}

// The buttons of the access panel, the console and the grid's tools.
void frm2004Directo::ligaBotoes() {
  connect(btGoIn, &QPushButton::clicked, this, &frm2004Directo::VerificaAcesso);
  connect(btGoExit, &QPushButton::clicked, this, &QWidget::close);
  connect(BtExit, &QPushButton::clicked, this, &QWidget::close);
  connect(EcrSenha, &QLineEdit::returnPressed, this, &frm2004Directo::VerificaAcesso);
  connect(LoadTab, &QPushButton::clicked, this, [this] {
    Ocupado o;
    if (CarregaTabelas()) {
      ListaTabelas->setEnabled(true);
      ListaCampos->setEnabled(true);
    }
  });
  connect(ListaTabelas, &QComboBox::activated, this, [this] { CarregaCampos(); });
  // A double click on the table's name, chosen or typed, inserts it.
  ListaTabelas->lineEdit()->installEventFilter(this);
  connect(ListaCampos, &QListWidget::itemDoubleClicked, this, [this] { InsereCampo(); });
  connect(BtSelect, &QPushButton::clicked, this, &frm2004Directo::Seleciona);
  connect(BtExecute, &QPushButton::clicked, this, &frm2004Directo::Executa);
  connect(btSave, &QPushButton::clicked, this, &frm2004Directo::Grava);
  connect(btCancel, &QPushButton::clicked, this, &frm2004Directo::Anula);
  connect(btTime, &QPushButton::clicked, this, &frm2004Directo::AplicaTempo);
  connect(Command6, &QPushButton::clicked, this, [this] { TxtSQL->setPlainText(Combo1->currentText()); });
  connect(botao_[0], &QToolButton::clicked, this, [this] {
    frm2004VerColunas d(this);
    d.grid = grelha;
    d.exec();
  });
  connect(botao_[1], &QToolButton::clicked, this,
          [this] { grelha->setGroupByBoxVisible(!grelha->groupByBoxVisible()); });
  connect(botao_[2], &QToolButton::clicked, this, [this] {
    // One preview per console: a closed one loads again over the grid as it
    // is now; one still open only comes forward.
    if (!preview_)
      preview_ = new frm2004Preview(grelha, nullptr);
    preview_->setObj(grelha);
    preview_->setWindowTitle(QStringLiteral("Pre-Visualizar"));
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
  });
  connect(botao_[3], &QToolButton::clicked, this, [this] {
    frm2004Ordenar d(this);
    d.grid = grelha;
    d.exec();
  });
  connect(botao_[4], &QToolButton::clicked, this, [this] {
    frm2004Procurar d(this);
    d.grid = grelha;
    d.exec();
  });
  connect(botao_[5], &QToolButton::clicked, this, [this] { grelha->setHeadersVisible(!grelha->headersVisible()); });
  connect(botao_[6], &QToolButton::clicked, this, &frm2004Directo::VerRelatorio);
  connect(grelha->dataModel(), &QAbstractItemModel::dataChanged, this, &frm2004Directo::celulaMudou);
}

frm2004Directo::~frm2004Directo() {
  delete preview_;
}

void frm2004Directo::abreLigacao() {
  cn_.reset();
  cn_ = DbConnection::open(ctx_.ligacao, ctx_.tempos, &erro_);
}

QStringList frm2004Directo::historico() const {
  QStringList l;
  for (int i = 0; i < Combo1->count(); ++i)
    l << Combo1->itemText(i);
  return l;
}

bool frm2004Directo::permitido() {
  if (desbloqueado_ && ctx_.autorizado && ctx_.autorizado())
    return true;
  CV2004RotinasBase::Mensagem(QStringLiteral("Não tem permissão para utilizar esta opção."), windowTitle(), 4, 0, this);
  return false;
}

void frm2004Directo::VerificaAcesso() {
  // The user's own password, exactly as typed, in place of a code of the day.
  const bool ok = ctx_.autorizado && ctx_.autorizado() && ctx_.confirmaSenha && ctx_.confirmaSenha(EcrSenha->text());
  EcrSenha->clear();
  if (!ok || !cn_) {
    close();
    return;
  }
  desbloqueado_ = true;
  trabalho_->show();
  frSenha->hide();
  btGoIn->setEnabled(false);
  btGoExit->setEnabled(false);
  TxtSQL->setFocus();
}

bool frm2004Directo::CarregaTabelas() {
  QStringList tabelas;
  if (!cn_ || !ConsolaSql::Tabelas(*cn_, tabelas)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"), windowTitle(), 1, 5000, this);
    return false;
  }
  ListaTabelas->clear();
  ListaTabelas->addItems(tabelas);
  ListaTabelas->setCurrentIndex(-1);
  return true;
}

void frm2004Directo::CarregaCampos() {
  Ocupado o;
  ListaCampos->clear();
  const QString t = ListaTabelas->currentText().trimmed();
  // Only a table of the list: its name reaches no SQL text otherwise.
  if (!cn_ || ListaTabelas->findText(t, Qt::MatchFixedString) < 0)
    return;
  ListaCampos->addItems(cn_->columns(t));
}

void frm2004Directo::insere(const QString &texto) {
  // At the caret: the text before it, the name and the rest; a selection the
  // box still holds loses nothing.
  QTextCursor c = TxtSQL->textCursor();
  c.clearSelection();
  c.insertText(texto);
  TxtSQL->setTextCursor(c);
  TxtSQL->setFocus();
}

void frm2004Directo::InsereTabela() {
  insere(ListaTabelas->currentText());
}

void frm2004Directo::InsereCampo() {
  if (ListaCampos->currentItem())
    insere(ListaCampos->currentItem()->text());
}

void frm2004Directo::InsereListaCampos() {
  if (!ListaCampos->currentItem())
    return;
  const QString alias =
      QInputDialog::getText(this, QStringLiteral("Colocar Lista de Campos"), QStringLiteral("Alias para a Tabela"))
          .trimmed();
  QStringList nomes;
  for (int i = 0; i < ListaCampos->count(); ++i)
    nomes << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + ListaCampos->item(i)->text();
  insere(nomes.join(QStringLiteral(", ")));
}

void frm2004Directo::Seleciona() {
  if (!permitido())
    return;
  const QString sql = TxtSQL->toPlainText();
  if (!ConsolaSql::ConsultaValida(sql)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Comando inválido para operação de SELECT"),
                                CV2004RotinasBase::TituloMensagem(), 1, 0, window());
    return;
  }
  ConsolaSql::Resultado r;
  QString falha;
  bool ok;
  {
    Ocupado o;
    ok = cn_ && ConsolaSql::Consulta(*cn_, sql, ctx_.tempos, r, &falha);
  }
  if (!ok) {
    QString msg = QStringLiteral("SELECT Inválido");
    CV2004RotinasBase::MostraErro(msg, 0, 0, falha);
    return;
  }
  resultado_ = r;
  consulta_ = sql;
  alteracoes_.clear();
  tabela_ = ConsolaSql::TabelaDaConsulta(sql);
  chave_ = tabela_.isEmpty() ? QStringList() : ConsolaSql::ChavePrimaria(*cn_, tabela_);
  colunasChave_.clear();
  for (const QString &k : std::as_const(chave_)) {
    int i = -1;
    for (int c = 0; c < r.campos.size() && i < 0; ++c)
      if (r.campos.at(c).compare(k, Qt::CaseInsensitive) == 0)
        i = c;
    if (i < 0) {
      chave_.clear();
      colunasChave_.clear();
      break;
    }
    colunasChave_ << i;
  }
  mostraResultado();
  Combo1->addItem(sql);
}

void frm2004Directo::mostraResultado() {
  aCarregar_ = true;
  const QStringList tabelaColunas = chave_.isEmpty() ? QStringList() : cn_->columns(tabela_);
  QVector<GridColumn> colunas;
  for (int c = 0; c < resultado_.campos.size(); ++c) {
    GridColumn g;
    g.key = g.dataField = g.caption = resultado_.campos.at(c);
    // A column of the base table outside its key can be changed in place.
    const bool daTabela = std::any_of(tabelaColunas.begin(), tabelaColunas.end(),
                                      [&](const QString &n) { return n.compare(g.key, Qt::CaseInsensitive) == 0; });
    if (daTabela && !colunasChave_.contains(c))
      g.editKind = GridEditKind::TextBox;
    colunas << g;
  }
  grelha->setColumns(colunas);
  grelha->setUnbound(resultado_.campos);
  for (const QVariantList &l : std::as_const(resultado_.linhas))
    grelha->appendRow(l);
  aCarregar_ = false;
  actualizaBotoes();
}

void frm2004Directo::celulaMudou(const QModelIndex &a, const QModelIndex &b) {
  if (aCarregar_ || chave_.isEmpty())
    return;
  for (int linha = a.row(); linha <= b.row(); ++linha)
    for (int col = a.column(); col <= b.column(); ++col) {
      if (linha >= resultado_.linhas.size() || col >= resultado_.campos.size())
        continue;
      ConsolaSql::Alteracao x;
      for (int k : std::as_const(colunasChave_))
        x.chave << resultado_.linhas.at(linha).at(k);
      x.campo = resultado_.campos.at(col);
      x.valor = grelha->dataModel()->data(grelha->dataModel()->index(linha, col), Qt::EditRole);
      alteracoes_ << x;
    }
  actualizaBotoes();
}

void frm2004Directo::actualizaBotoes() {
  const bool pendentes = !alteracoes_.isEmpty();
  btSave->setEnabled(pendentes);
  btCancel->setEnabled(pendentes);
}

void frm2004Directo::Executa() {
  if (!permitido())
    return;
  const QString sql = TxtSQL->toPlainText();
  int n = 0;
  QString falha;
  // With transactions on the change stays only when the user says so;
  // with them off each statement is committed by itself.
  const bool perguntar = ChkTrans->isChecked();
  const auto confirma = [&](int afectados) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Comando Concluído! Foram afectados %1 registos.").arg(afectados),
                                QStringLiteral("COMANDOS SQL"), 1, 0, this);
    return !perguntar || CV2004RotinasBase::Mensagem(QStringLiteral("Gravar as alterações feitas pelo comando?"),
                                                     QStringLiteral("COMANDOS SQL"), 5, 0, this);
  };
  bool ok;
  {
    Ocupado o;
    ok = cn_ && ConsolaSql::Executa(*cn_, sql, confirma, &n, &falha);
  }
  if (!ok) {
    QString msg = QStringLiteral("Falha ao executar o Comando");
    CV2004RotinasBase::MostraErro(msg, 0, 0, falha);
    return;
  }
  Combo1->addItem(sql);
}

void frm2004Directo::Grava() {
  if (alteracoes_.isEmpty() || !permitido())
    return;
  QString falha;
  if (!ConsolaSql::GravaAlteracoes(*cn_, tabela_, chave_, alteracoes_, &falha)) {
    QString msg = QStringLiteral("Falha ao gravar as alterações");
    CV2004RotinasBase::MostraErro(msg, 0, 0, falha);
    return;
  }
  // The rows as now written become the ones the next changes start from.
  for (int r = 0; r < resultado_.linhas.size(); ++r)
    for (int c = 0; c < resultado_.campos.size(); ++c)
      resultado_.linhas[r][c] = grelha->dataModel()->data(grelha->dataModel()->index(r, c), Qt::EditRole);
  alteracoes_.clear();
  actualizaBotoes();
}

void frm2004Directo::Anula() {
  alteracoes_.clear();
  mostraResultado();
}

void frm2004Directo::AplicaTempo() {
  if (TimeOut->value() < 30)
    TimeOut->setValue(30);
  ctx_.tempos.connectSeconds = ctx_.tempos.commandSeconds = TimeOut->value();
  abreLigacao();
}

void frm2004Directo::VerRelatorio() {
  if (consulta_.isEmpty() || !permitido())
    return;
  QString sql = consulta_;
  ImpressaoGrelha::PreVisualiza(*grelha, sql.replace(QLatin1Char('\n'), QLatin1Char(' ')), nullptr, {}, ctx_.ligacao);
}

bool frm2004Directo::eventFilter(QObject *o, QEvent *e) {
  if (o == ListaTabelas->lineEdit() && e->type() == QEvent::MouseButtonDblClick) {
    InsereTabela();
    return true;
  }
  QHeaderView *cabecalho = grelha ? grelha->tableView()->header() : nullptr;
  if (cabecalho && o == cabecalho->viewport() &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
       e->type() == QEvent::MouseButtonDblClick)) {
    const auto *rato = static_cast<QMouseEvent *>(e);
    const int coluna = cabecalho->logicalIndexAt(rato->position().toPoint());
    if (rato->button() == Qt::LeftButton && coluna >= 0 && coluna < grelha->dataModel()->columnCount()) {
      const QString chave = grelha->dataModel()->column(coluna).key;
      QVector<GridLayout::Level> grupos = grelha->groups();
      for (GridLayout::Level &g : grupos) {
        if (g.key != chave)
          continue;
        if (e->type() == QEvent::MouseButtonRelease) {
          QApplication::setOverrideCursor(Qt::WaitCursor);
          g.order = -g.order;
          grelha->setGroups(grupos);
          QApplication::restoreOverrideCursor();
        }
        return true;
      }
    }
  }
  return QWidget::eventFilter(o, e);
}

void frm2004Directo::keyPressEvent(QKeyEvent *e) {
  if (!desbloqueado_ && (e->key() == Qt::Key_Escape)) {
    close();
    return;
  }
  if (!desbloqueado_ && e->key() == Qt::Key_F12) {
    VerificaAcesso();
    return;
  }
  if (ListaTabelas->hasFocus() && e->key() == Qt::Key_Insert) {
    InsereTabela();
    return;
  }
  if (ListaCampos->hasFocus() && e->key() == Qt::Key_F6) {
    InsereListaCampos();
    return;
  }
  QWidget::keyPressEvent(e);
}

void frm2004Directo::changeEvent(QEvent *e) {
  if (e->type() == QEvent::ActivationChange && emFrente())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QWidget::changeEvent(e);
}

// Active, and the one in front when it sits in the main window's area (the
// area's windows all share the main window's activation).
bool frm2004Directo::emFrente() const {
  if (!isActiveWindow())
    return false;
  for (const QWidget *w = this; w && !w->isWindow(); w = w->parentWidget())
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(w))
      return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
  return true;
}

void frm2004Directo::closeEvent(QCloseEvent *e) {
  // Nothing is left open: a statement's transaction never outlives its run.
  if (cn_ && cn_->transactionDepth() > 0)
    cn_->rollback();
  cn_.reset();
  delete preview_;
  QWidget::closeEvent(e);
}
