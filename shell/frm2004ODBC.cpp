#include "frm2004ODBC.h"

#include "BasesServidor.h"
#include "Qvt2004PrincipalRotinas.h"

#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int Twips = 15; // twips per pixel
const QColor CorPT(0, 70, 127);
const QColor CorOutros(90, 30, 30);

// A label of a failure: wrapped, and selectable so that it can be copied
// into a request for help.
QLabel *rotuloFalha(const char *nome, QWidget *pai) {
  auto *l = new QLabel(pai);
  l->setObjectName(QString::fromLatin1(nome));
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// A failure's text: the description the database library gave, as it came.
void mostraFalha(QLabel *motivo, const QString &erro) {
  motivo->setText(erro.trimmed());
}
} // namespace

frm2004ODBC::frm2004ODBC(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004ODBC"));
  setModal(true);
  setWindowTitle(QStringLiteral("Falha na Ligaçao à Base de Dados"));
  setFixedWidth(360);

  m_titulo = new QLabel(QStringLiteral("Estabelecer ligação ao Servidor ..."), this);
  m_titulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = m_titulo->font();
  f.setBold(true);
  m_titulo->setFont(f);
  m_erroLbl = rotuloFalha("lblErro", this);
  m_dica = new QLabel(QStringLiteral("Contacte os seus serviços técnicos ou o revendedor desta Licença."), this);
  m_dica->setObjectName(QStringLiteral("lblDica"));
  m_dica->setWordWrap(true);
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("cmdOK"));

  // The connection fields, shown when the connection is to be chosen.
  m_frLigacao = new QFrame(this);
  m_frLigacao->setObjectName(QStringLiteral("frLigacao"));
  // The fields in a form, and the outcome of a test under them in a column
  // of its own (a form row hidden or shown again keeps a stale height).
  auto *coluna = new QVBoxLayout(m_frLigacao);
  coluna->setContentsMargins(0, 0, 0, 0);
  m_campos = new QFormLayout;
  auto *campos = m_campos;
  coluna->addLayout(campos);
  m_motor = new QComboBox(m_frLigacao);
  m_motor->setObjectName(QStringLiteral("cbMotor"));
  m_motor->addItem(QStringLiteral("Base de dados em ficheiro (neste computador)"), int(DbEngine::SQLite));
  m_motor->addItem(QStringLiteral("Servidor PostgreSQL"), int(DbEngine::PostgreSQL));
  m_pasta = new QLineEdit(m_frLigacao);
  m_pasta->setObjectName(QStringLiteral("EcrPasta"));
  m_servidor = new QLineEdit(m_frLigacao);
  m_servidor->setObjectName(QStringLiteral("EcrServidor"));
  m_porta = new QSpinBox(m_frLigacao);
  m_porta->setObjectName(QStringLiteral("EcrPorta"));
  m_porta->setRange(1, 65535);
  m_porta->setValue(5432);
  m_cluster = new QLineEdit(m_frLigacao);
  m_cluster->setObjectName(QStringLiteral("EcrBaseServidor"));
  m_utilizador = new QLineEdit(m_frLigacao);
  m_utilizador->setObjectName(QStringLiteral("EcrUtilizador"));
  m_senha = new QLineEdit(m_frLigacao);
  m_senha->setObjectName(QStringLiteral("EcrSenha"));
  m_senha->setEchoMode(QLineEdit::Password);
  campos->addRow(QStringLiteral("Motor"), m_motor);
  campos->addRow(QStringLiteral("Pasta de dados"), m_pasta);
  campos->addRow(QStringLiteral("Servidor"), m_servidor);
  campos->addRow(QStringLiteral("Porta"), m_porta);
  campos->addRow(QStringLiteral("Base de dados do servidor"), m_cluster);
  campos->addRow(QStringLiteral("Utilizador"), m_utilizador);
  campos->addRow(QStringLiteral("Senha"), m_senha);
  m_resultado = rotuloFalha("lblResultado", m_frLigacao);
  coluna->addWidget(m_resultado);
  m_testar = new QPushButton(QStringLiteral("Testar"), m_frLigacao);
  m_testar->setObjectName(QStringLiteral("cmdTestar"));
  m_gravar = new QPushButton(QStringLiteral("Gravar"), m_frLigacao);
  m_gravar->setObjectName(QStringLiteral("cmdGravar"));
  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_testar);
  botoes->addWidget(m_gravar);
  coluna->addLayout(botoes);
  m_frLigacao->hide();
  connect(m_motor, &QComboBox::currentIndexChanged, this, &frm2004ODBC::mudaMotor);
  connect(m_testar, &QPushButton::clicked, this, [this] { Testar(); });
  connect(m_gravar, &QPushButton::clicked, this, [this] {
    if (Gravar())
      done(QDialog::Accepted);
  });

  auto *layout = new QVBoxLayout(this);
  // The height is the one the texts need at the window's width (ajustaAltura),
  // not the layout's minimum, which it measures at the narrowest width.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  layout->addWidget(m_titulo);
  layout->addWidget(m_erroLbl);
  layout->addWidget(m_dica);
  layout->addWidget(m_frLigacao);
  layout->addWidget(m_ok, 0, Qt::AlignRight);
  m_erroLbl->hide();
  m_dica->hide();
  m_ok->hide();

  QPalette p = palette();
  const QColor cor = Sessao::atual().PaisInstalacao == QLatin1String("PT") ? CorPT : CorOutros;
  p.setColor(QPalette::Window, cor);
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Button, cor);
  setPalette(p);
  setAutoFillBackground(true);

  m_timer = new QTimer(this);
  m_timer->setSingleShot(true);
  m_timer->setInterval(100);
  connect(m_timer, &QTimer::timeout, this, &frm2004ODBC::Liga);
  connect(m_ok, &QPushButton::clicked, this, [this] {
    m_bOk = false;
    done(QDialog::Rejected);
  });
}

frm2004ODBC::~frm2004ODBC() = default;

QString frm2004ODBC::Ligacao() const {
  return m_ligacao.isEmpty() ? Sessao::atual().LigacaoPrincipal : m_ligacao;
}

void frm2004ODBC::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!m_colocada && (myLeft || myTop)) {
    m_colocada = true;
    move(myLeft / Twips - width() - 240 / Twips, myTop / Twips);
  }
  if (!m_frLigacao->isVisible())
    m_timer->start();
}

bool frm2004ODBC::Configura(QString &ligacao, const QString &erro, QWidget *parent) {
  frm2004ODBC f(parent);
  f.Configurar(ligacao, erro);
  if (f.exec() != QDialog::Accepted)
    return false;
  ligacao = f.Ligacao();
  return true;
}

void frm2004ODBC::Configurar(const QString &ligacao, const QString &erro) {
  m_ligacao = ligacao;
  setFixedWidth(480);
  DbConnectionInfo info;
  DbConnectionInfo::parse(ligacao, info);
  m_baseLogica = info.database.isEmpty() ? QStringLiteral("QuorventPrincipal") : info.database;
  m_motor->setCurrentIndex(
      m_motor->findData(int(info.engine == DbEngine::PostgreSQL ? DbEngine::PostgreSQL : DbEngine::SQLite)));
  m_pasta->setText(QDir::toNativeSeparators(
      info.folder.isEmpty() && !info.file.isEmpty() ? QFileInfo(info.file).absolutePath() : info.folder));
  m_servidor->setText(info.host.isEmpty() ? QStringLiteral("localhost") : info.host);
  m_porta->setValue(info.port > 0 ? info.port : 5432);
  m_cluster->setText(info.cluster.isEmpty() ? QStringLiteral("quorvent") : info.cluster);
  m_utilizador->setText(info.user);
  m_senha->setText(info.password);
  m_titulo->setText(erro.isEmpty() ? QStringLiteral("Ligação à Base de Dados")
                                   : QStringLiteral("Ligação não estabelecida!"));
  mostraFalha(m_erroLbl, erro);
  m_erroLbl->setVisible(!erro.isEmpty());
  m_dica->setVisible(!erro.isEmpty());
  m_ok->setText(QStringLiteral("Cancelar"));
  m_ok->show();
  m_frLigacao->show();
  mudaMotor();
  adjustSize();
  ajustaAltura();
}

void frm2004ODBC::mudaMotor() {
  const bool servidor = m_motor->currentData().toInt() == int(DbEngine::PostgreSQL);
  QFormLayout *campos = m_campos;
  campos->setRowVisible(m_pasta, !servidor);
  for (QWidget *w : std::initializer_list<QWidget *>{m_servidor, m_porta, m_cluster, m_utilizador, m_senha})
    campos->setRowVisible(w, servidor);
  mostraResultado(QString(), true);
}

// The outcome of Testar or Gravar under the fields: a failure with its
// reason; the window takes the height they need.
void frm2004ODBC::mostraResultado(const QString &texto, bool ok) {
  if (ok) {
    m_resultado->setText(texto);
  } else {
    mostraFalha(m_resultado, texto);
  }
  m_resultado->setVisible(!m_resultado->text().isEmpty());
  ajustaAltura();
}

// The window keeps its width and takes the height its wrapped texts need at
// that width (adjustSize measures them at the layout's own preferred width,
// and a reason of three lines showed one).
void frm2004ODBC::ajustaAltura() {
  // Labels just shown, hidden or rewritten: the layouts measure them afresh.
  m_frLigacao->layout()->invalidate();
  layout()->invalidate();
  layout()->activate();
  const int altura = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
  resize(width(), altura);
}

QString frm2004ODBC::LigacaoEscrita() const {
  DbConnectionInfo info;
  info.database = m_baseLogica;
  if (m_motor->currentData().toInt() == int(DbEngine::PostgreSQL)) {
    info.engine = DbEngine::PostgreSQL;
    info.host = m_servidor->text().trimmed();
    info.port = m_porta->value();
    info.cluster = m_cluster->text().trimmed();
    info.user = m_utilizador->text().trimmed();
    info.password = m_senha->text();
  } else {
    info.engine = DbEngine::SQLite;
    info.folder = QDir::fromNativeSeparators(m_pasta->text().trimmed());
  }
  return info.toString(true);
}

bool frm2004ODBC::Testar() {
  const Sessao &s = Sessao::atual();
  const DbTimeouts tempos{qMax(1, s.TempoLigacao), qMax(0, s.TempoComando)};
  DbConnectionInfo info;
  QString erro;
  bool ok = false;
  QString texto;
  if (!DbConnectionInfo::parse(LigacaoEscrita(), info, &erro)) {
    texto = erro;
  } else if (DbDialect(info.engine).databasesAreFiles()) {
    ok = !info.folder.isEmpty();
    texto = !ok                          ? QStringLiteral("Indique a pasta de dados.")
            : QDir(info.folder).exists() ? QStringLiteral("A pasta de dados existe.")
                                         : QStringLiteral("A pasta de dados %1 não existe: será criada no primeiro "
                                                          "arranque.")
                                               .arg(QDir::toNativeSeparators(info.folder));
  } else if (!DbConnectionInfo::isValidDatabaseName(info.cluster)) {
    texto = QStringLiteral("NOME DE BASE DE DADOS INVÁLIDO: %1").arg(info.cluster);
  } else {
    switch (BasesServidor::EstadoBaseServidor(info, tempos, &erro)) {
    case BasesServidor::EstadoServidor::Existe:
      ok = true;
      texto = QStringLiteral("Ligação estabelecida.");
      break;
    case BasesServidor::EstadoServidor::NaoExiste:
      ok = true;
      texto = QStringLiteral("Ligação estabelecida. A base de dados %1 ainda não existe no servidor: o primeiro "
                             "arranque cria-a.")
                  .arg(info.cluster);
      break;
    case BasesServidor::EstadoServidor::SemServidor:
      texto = erro;
      break;
    }
  }
  mostraResultado(texto, ok);
  return ok;
}

bool frm2004ODBC::Gravar() {
  if (!Testar())
    return false;
  const QString ligacao = LigacaoEscrita();
  QString erro;
  if (!Qvt2004Principal::EscreveFicheiroInstalacao(ligacao, &erro)) {
    mostraResultado(erro, false);
    return false;
  }
  m_ligacao = ligacao;
  Sessao::atual().LigacaoPrincipal = ligacao;
  return true;
}

void frm2004ODBC::Liga() {
  m_timer->stop();
  const Sessao &s = Sessao::atual();
  m_erro.clear();
  m_AdoCn = DbConnection::open(Ligacao(), DbTimeouts{qMax(1, s.TempoLigacao), qMax(0, s.TempoComando)}, &m_erro);
  if (m_AdoCn) {
    m_bOk = true;
    done(QDialog::Accepted);
    return;
  }
  m_bOk = false;
  mostraFalha(m_erroLbl, m_erro);
  m_erroLbl->show();
  m_dica->show();
  m_titulo->setText(QStringLiteral("Ligação não estabelecida!"));
  m_ok->show();
  ajustaAltura();
}

void frm2004ODBC::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}
