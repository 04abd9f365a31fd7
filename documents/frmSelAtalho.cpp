#include "frmSelAtalho.h"

#include "OrdemCabecalho.h"
#include "core/ClsPlicTabelas.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const int kChave = Qt::UserRole;
const int kEtiqueta = Qt::UserRole + 1;
QString zeros(qint64 v, int n) {
  return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0'));
}
} // namespace

frmSelAtalho::frmSelAtalho(QWidget *dono, const ClsPlicTabelas *tabelas)
    : QDialog(dono), m_tabelas(tabelas ? tabelas : &ClsPlicTabelas::global()), m_arvore(new QTreeWidget(this)),
      m_frGrid(new QWidget(this)), m_frFiltro(new QWidget(this)), m_grelha(new QTableWidget(m_frGrid)),
      m_chkFiltro(new QCheckBox(QStringLiteral("Filtro Activo"), m_frFiltro)),
      m_filtrar(new QPushButton(QStringLiteral("Filtar"), m_frFiltro)),
      m_anterior(new QPushButton(QStringLiteral("Anterior"), this)),
      m_ok(new QPushButton(QStringLiteral("Confimar"), this)),
      m_cancelar(new QPushButton(QStringLiteral("Cancel"), this)), m_barra(new QToolBar(this)) {
  setObjectName(QStringLiteral("frmSelAtalho"));
  setWindowTitle(QStringLiteral("Selecionar Atalho"));
  m_arvore->setObjectName(QStringLiteral("ArvAtalhos"));
  m_arvore->setHeaderHidden(true);
  m_frGrid->setObjectName(QStringLiteral("frGrid"));
  m_frFiltro->setObjectName(QStringLiteral("FrFiltro"));
  m_grelha->setObjectName(QStringLiteral("GridSel"));
  m_chkFiltro->setObjectName(QStringLiteral("ChkFiltro"));
  m_filtrar->setObjectName(QStringLiteral("Command1"));
  m_anterior->setObjectName(QStringLiteral("BackButton"));
  m_ok->setObjectName(QStringLiteral("OKButton"));
  m_cancelar->setObjectName(QStringLiteral("CancelButton"));
  m_barra->setObjectName(QStringLiteral("TBar"));

  auto *filtros = new QHBoxLayout;
  filtros->setSpacing(0);
  for (int i = 0; i < 2; ++i) {
    m_filtro[i] = new QLineEdit(m_frGrid);
    m_filtro[i]->setObjectName(QStringLiteral("EcrFiltro_%1").arg(i));
    filtros->addWidget(m_filtro[i]);
    connect(m_filtro[i], &QLineEdit::textEdited, this, [this] {
      if (m_filtroVivo && m_chkFiltro->isChecked())
        m_chkFiltro->setChecked(false);
    });
  }
  filtros->addStretch(0);
  m_grelha->setColumnCount(3);
  m_grelha->setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Descritivo")});
  m_grelha->setColumnHidden(0, true);
  m_grelha->setColumnWidth(1, 80);
  m_grelha->horizontalHeader()->setStretchLastSection(true);
  m_grelha->verticalHeader()->hide();
  m_grelha->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grelha->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_grelha->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ordenaPeloCabecalho(m_grelha);
  auto alinhaFiltros = [this] {
    m_filtro[0]->setFixedWidth(m_grelha->columnWidth(1));
    m_filtro[1]->setFixedWidth(m_grelha->columnWidth(2));
  };
  connect(m_grelha->horizontalHeader(), &QHeaderView::sectionResized, this, alinhaFiltros);
  auto *g = new QVBoxLayout(m_frGrid);
  g->setContentsMargins(0, 0, 0, 0);
  g->addLayout(filtros);
  g->addWidget(m_grelha);

  auto *f = new QHBoxLayout(m_frFiltro);
  f->setContentsMargins(0, 0, 0, 0);
  f->addWidget(m_chkFiltro);
  f->addWidget(m_filtrar);
  connect(m_chkFiltro, &QCheckBox::toggled, this, [this] { m_filtrar->setEnabled(true); });
  connect(m_filtrar, &QPushButton::clicked, this, &frmSelAtalho::AplicaFiltro);

  auto accao = [this](const char *chave, const QString &dica, auto faz) {
    QAction *a = m_barra->addAction(dica);
    a->setObjectName(QString::fromLatin1(chave));
    a->setToolTip(dica);
    connect(a, &QAction::triggered, this, faz);
    return a;
  };
  accao("MAIS", QStringLiteral("Abrir árvore"), [this] { ExpandeArvore(true); });
  accao("REFRESCAR", QStringLiteral("Actualizar Atalhos"), [this] { PreencheArvore(); });
  accao("MENOS", QStringLiteral("Fechar árvore"), [this] { ExpandeArvore(false); });
  m_executa = accao("EXECUTA", QStringLiteral("Seleccionar Atalho"), [this] {
    if (m_ok->isEnabled())
      confirma();
  });
  accao("HELP", QStringLiteral("Ajuda"), [] {});
  accao("SAIR", QStringLiteral("Fechar"), [this] { cancela(); });

  auto *botoes = new QHBoxLayout;
  botoes->addWidget(m_frFiltro);
  botoes->addStretch();
  botoes->addWidget(m_anterior);
  botoes->addWidget(m_ok);
  botoes->addWidget(m_cancelar);
  auto *l = new QVBoxLayout(this);
  l->addWidget(m_barra);
  l->addWidget(m_arvore, 1);
  l->addWidget(m_frGrid, 1);
  l->addLayout(botoes);

  m_ok->setDefault(true);
  m_ok->setEnabled(false);
  m_executa->setEnabled(false);
  m_filtrar->setEnabled(false);
  m_anterior->hide();
  m_frFiltro->hide();
  m_frGrid->hide();
  connect(m_ok, &QPushButton::clicked, this, &frmSelAtalho::confirma);
  connect(m_anterior, &QPushButton::clicked, this, &frmSelAtalho::anterior);
  connect(m_cancelar, &QPushButton::clicked, this, &frmSelAtalho::cancela);
  connect(m_arvore, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *no) { clicaNo(no); });
  connect(m_arvore, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *no) { clicaNo(no); });
  connect(m_arvore, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (m_ok->isEnabled())
      confirma();
  });
  connect(m_grelha, &QTableWidget::cellDoubleClicked, this, [this] {
    if (m_ok->isEnabled())
      confirma();
  });
  resize(560, 420);
}

void frmSelAtalho::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (m_aberto)
    return;
  m_aberto = true;
  Seleccionou = false;
  CV2004RotinasBase::ConfiguraBotoesBarra(m_barra);
  m_atalhos.setAdoCn(AdoCn);
  m_atalhos.Iniciar(m_tabelas);
  PreencheArvore();
  for (QLineEdit *f : m_filtro)
    f->setText(QStringLiteral("*"));
  m_filtroVivo = false;
}

void frmSelAtalho::PreencheArvore() {
  m_arvore->clear();
  if (!AdoCn)
    return;
  QString erro;
  const QString tabela = m_tabelas->Nome(*AdoCn, ClsPlicTabelas::Atalho, &erro);
  QSqlQuery q;
  if (tabela.isEmpty() ||
      !AdoCn->query(q, QStringLiteral(" SELECT A.IdAtalho, A.BDAtalho, A.DescAtalho, A.AppAtalho, A.TabAtalho FROM ") +
                           tabela +
                           QStringLiteral(" AS A ORDER BY A.AppAtalho, A.BDAtalho, A.TabAtalho, A.DescAtalho "))) {
    CV2004RotinasBase::Mensagem(tabela.isEmpty() ? erro : AdoCn->lastError(), windowTitle(), 4, 0, this);
    return;
  }
  QTreeWidgetItem *app = nullptr, *alvo = nullptr, *escolher = nullptr, *primeiro = nullptr;
  QString chaveApp, chaveAlvo;
  while (q.next()) {
    const qint32 id = q.value(0).toInt();
    const QString bd = q.value(1).toString().trimmed();
    const int a = q.value(3).toInt(), t = q.value(4).toInt();
    const QString ka = QStringLiteral("B:") + zeros(a, 10) + QLatin1Char(':') + bd;
    if (ka != chaveApp) {
      chaveApp = ka;
      chaveAlvo.clear();
      app = new QTreeWidgetItem(m_arvore, {m_atalhos.AbreviaturaApp(a) + QLatin1Char('(') + bd + QLatin1Char(')')});
      app->setData(0, kChave, ka);
    }
    const QString kt = QStringLiteral("T:") + zeros(t, 2) + zeros(a, 10) + QLatin1Char(':') + bd;
    if (kt != chaveAlvo) {
      chaveAlvo = kt;
      alvo = new QTreeWidgetItem(app, {m_atalhos.DescritivoTab(a, t)});
      alvo->setData(0, kChave, kt);
    }
    auto *no = new QTreeWidgetItem(alvo, {q.value(2).toString().trimmed()});
    no->setData(0, kChave, ChaveAtalho(id));
    no->setData(0, kEtiqueta, zeros(a, 2) + QLatin1Char(':') + zeros(t, 2) + QLatin1Char(':') + bd);
    if (!primeiro)
      primeiro = no;
    if (ChaveAtalho(id) == KeyAtalho)
      escolher = no;
  }
  m_arvore->expandAll();
  if (!escolher)
    escolher = primeiro;
  if (escolher) {
    m_arvore->setCurrentItem(escolher);
    clicaNo(escolher);
  }
}

void frmSelAtalho::clicaNo(QTreeWidgetItem *no) {
  if (!no)
    return;
  const QString chave = no->data(0, kChave).toString();
  if (chave.startsWith(QLatin1Char('A'))) {
    KeyAtalho = chave;
    m_atalhoEscolhido = chave.mid(2).toInt();
    const QString etiqueta = no->data(0, kEtiqueta).toString();
    m_appEscolhida = etiqueta.mid(0, 2).toInt();
    m_tabEscolhida = etiqueta.mid(3, 2).toInt();
    m_bdEscolhida = etiqueta.mid(6).trimmed();
  } else {
    m_atalhoEscolhido = -1;
  }
  m_ok->setEnabled(m_atalhoEscolhido > 0);
  m_executa->setEnabled(m_atalhoEscolhido > 0);
}

void frmSelAtalho::mostraElementos(const QString &codigo, const QString &descricao) {
  QList<QVariantList> linhas;
  esqueceOrdem(m_grelha);
  m_grelha->setRowCount(0);
  if (!m_atalhos.MostraElementos(m_bdEscolhida, m_appEscolhida, m_tabEscolhida, codigo, descricao, linhas)) {
    CV2004RotinasBase::Mensagem(m_atalhos.Mensagem(), windowTitle(), 4, 0, this);
    return;
  }
  // The columns are titled as the target's query names them.
  const QStringList titulos = m_atalhos.Titulos();
  for (int c = 0; c < 3 && c < titulos.size(); ++c)
    m_grelha->setHorizontalHeaderItem(c, new QTableWidgetItem(titulos[c]));
  m_grelha->setRowCount(int(linhas.size()));
  for (int r = 0; r < linhas.size(); ++r)
    for (int c = 0; c < 3 && c < linhas[r].size(); ++c)
      m_grelha->setItem(r, c, new QTableWidgetItem(linhas[r][c].toString().trimmed()));
}

void frmSelAtalho::confirma() {
  if (m_anterior->isHidden()) {
    m_anterior->show();
    m_arvore->hide();
    m_frGrid->show();
    mostraElementos(QString(), QString());
    m_filtro[0]->setFixedWidth(m_grelha->columnWidth(1));
    m_filtro[1]->setFixedWidth(m_grelha->columnWidth(2));
    m_filtroVivo = true;
    m_frFiltro->show();
    return;
  }
  Lista = ListaSeleccionados();
  if (Lista.isEmpty()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Nada foi seleccionado."),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0, this);
    return;
  }
  AtalhoID = m_atalhoEscolhido;
  Seleccionou = true;
  accept();
}

void frmSelAtalho::anterior() {
  m_anterior->hide();
  m_frFiltro->hide();
  m_frGrid->hide();
  m_arvore->show();
}

void frmSelAtalho::cancela() {
  Seleccionou = false;
  reject();
}

void frmSelAtalho::AplicaFiltro() {
  mostraElementos(m_filtro[0]->text(), m_filtro[1]->text());
}

QString frmSelAtalho::ListaSeleccionados() const {
  QString l;
  QList<int> linhas;
  for (const QModelIndex &i : m_grelha->selectionModel()->selectedRows())
    linhas << i.row();
  std::sort(linhas.begin(), linhas.end());
  for (int r : linhas)
    if (QTableWidgetItem *it = m_grelha->item(r, 0))
      l += it->text() + QLatin1Char(';');
  return l;
}

void frmSelAtalho::ExpandeArvore(bool expandida) {
  if (expandida)
    m_arvore->expandAll();
  else
    m_arvore->collapseAll();
}
