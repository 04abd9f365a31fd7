#include "frm2004ODBC.h"

#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int Twips = 15; // twips per pixel
const QColor CorPT(0, 70, 127);
const QColor CorOutros(90, 30, 30);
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
  m_erroLbl = new QLabel(this);
  m_erroLbl->setObjectName(QStringLiteral("lblErro"));
  m_erroLbl->setWordWrap(true);
  m_dica = new QLabel(QStringLiteral("Contacte os seus serviços técnicos ou o revendedor desta Licença."), this);
  m_dica->setObjectName(QStringLiteral("lblDica"));
  m_dica->setWordWrap(true);
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("cmdOK"));

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_titulo);
  layout->addWidget(m_erroLbl);
  layout->addWidget(m_dica);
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
  m_timer->start();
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
  m_erroLbl->setText(m_erro);
  m_erroLbl->show();
  m_dica->show();
  m_titulo->setText(QStringLiteral("Ligação não estabelecida!"));
  m_ok->show();
  adjustSize();
}

void frm2004ODBC::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}
