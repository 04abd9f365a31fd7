#include "frm07WriteNow.h"

#include "core/RotinasMensagem.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/DialogService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

frm07WriteNow::frm07WriteNow(PedidoServico &pedido, Preparador prepara, QWidget *parent)
    : QDialog(parent), m_pedido(pedido), m_prepara(std::move(prepara)) {
  setObjectName(QStringLiteral("frm07WriteNow"));
  setWindowTitle(QStringLiteral("Pré-Visualização de Mapas"));
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  barra = new QProgressBar(this);
  barra->setObjectName(QStringLiteral("barra"));
  barra->hide();
  v->addWidget(barra);
  arv = new ReportPreviewWidget(this);
  arv->setObjectName(QStringLiteral("arv"));
  arv->hide(); // until a report is in it
  v->addWidget(arv, 1);
  TimerAuto = new QTimer(this);
  TimerAuto->setObjectName(QStringLiteral("TimerAuto"));
  TimerAuto->setInterval(10);
  TimerAuto->setSingleShot(true);
  connect(TimerAuto, &QTimer::timeout, this, &frm07WriteNow::constroi);
  connect(arv, &ReportPreviewWidget::loadFinished, this, &frm07WriteNow::carregado);
  resize(800, 600);
}

frm07WriteNow::~frm07WriteNow() {
  if (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

bool frm07WriteNow::Escreve(PedidoServico &pedido, const Preparador &prepara, QString &erro) {
  frm07WriteNow w(pedido, prepara, qobject_cast<QWidget *>(pedido.dono));
  w.exec();
  if (!w.Resposta())
    erro = w.Mensagem();
  return w.Resposta();
}

void frm07WriteNow::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (m_carregada)
    return;
  m_carregada = true;
  TimerAuto->start();
}

void frm07WriteNow::changeEvent(QEvent *e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() &&
      !frm2004ArPreview::currentProgramHelpFile().isEmpty())
    DialogService::setCurrentHelpFile(frm2004ArPreview::currentProgramHelpFile());
}

void frm07WriteNow::keyPressEvent(QKeyEvent *e) {
  // No key closes it while it works (Esc or Enter would end the modal run).
  e->accept();
}

void frm07WriteNow::constroi() {
  TimerAuto->stop();
  QString erro;
  // A definition that cannot be read is a listing not loaded: told, and nothing is built.
  QString falha;
  if (!DefinitionContainer::fromBlock(m_pedido.layout, &falha)) {
    setWindowTitle(QStringLiteral("ERRO"));
    m_mensagem = QStringLiteral("Listagem Nº %1: a definição não pode ser lida (%2).").arg(m_pedido.numero).arg(falha);
    QString m = QStringLiteral("FALHA A CARREGAR DADOS DA LISTAGEM");
    CV2004RotinasBase::MostraErro(m, 0, 0, m_mensagem);
    hide();
    return;
  }
  // A design whose record holds no listing number is no listing: nothing is built.
  if (auto definicao = DefinitionContainer::fromBlock(m_pedido.layout)) {
    cls2004ListaProp prop;
    prop.setNumero(m_pedido.numero);
    prop.LoadDadosListagem(*definicao);
    if (prop.Numero() < 1) {
      setWindowTitle(QStringLiteral("ERRO"));
      m_mensagem = QStringLiteral("Listagem Nº %1: a definição não tem o número da listagem.").arg(m_pedido.numero);
      hide();
      return;
    }
    // The listing's title is the caption while it is built.
    setWindowTitle(prop.Titulo());
  }
  // The hourglass from the listing's query on, until its pages are in.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_rpt = m_prepara ? m_prepara(m_pedido, erro) : nullptr;
  if (!m_rpt) {
    QApplication::restoreOverrideCursor();
    setWindowTitle(QStringLiteral("ERRO"));
    m_mensagem = erro;
    hide();
    return;
  }
  setWindowTitle(m_rpt->TituloMapa);
  // The design's build drives the bar.
  m_rpt->Eventos.OnOpenBarra = [this](qint32 &maximo) {
    barra->setRange(0, maximo > 0 ? maximo : 1);
    barra->setValue(0);
    barra->show();
  };
  m_rpt->Eventos.OnGoBarra = [this](qint32 &valor) {
    barra->setValue(std::min(barra->maximum(), barra->value() + valor));
  };
  m_rpt->Eventos.OnCloseBarra = [this] { barra->hide(); };
  arv->show();
  arv->runReport(m_rpt);
  arv->setZoom(25);
}

void frm07WriteNow::carregado() {
  QApplication::restoreOverrideCursor();
  // A listing whose statements failed still writes the pages it produced.
  if (m_rpt && m_rpt->ComErros())
    m_mensagem = QStringLiteral("Falha ao produzir o mapa ou listagem.\r(LISTAGEM COM ERRO(S) NA PREPARAÇÃO...)");
  QString erro;
  m_resposta = arv->exportTo(QStringLiteral("PDF"), m_pedido.ficheiro, &erro);
  if (!m_resposta) {
    m_mensagem = QStringLiteral("FALHA AO ESCREVER O FICHEIRO PDF\n") + erro;
    QString m = m_mensagem;
    CV2004RotinasBase::MostraErro(m);
  }
  hide();
}
