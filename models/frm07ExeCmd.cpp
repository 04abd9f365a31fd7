#include "frm07ExeCmd.h"

#include "core/RotinasMensagem.h"
#include "listings/cls2004ListaProp.h"
#include "listings/cls2023ListaVer.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/ProcessRunner.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

frm07ExeCmd::frm07ExeCmd(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frm07ExeCmd"));
  setWindowTitle(QStringLiteral(" Execução de comandos externos"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto *v = new QVBoxLayout(this);
  lblTitulo = new QLabel(QStringLiteral("EXECUÇÃO DE COMANDOS"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = lblTitulo->font();
  f.setBold(true);
  lblTitulo->setFont(f);
  Msg = new QLabel(QStringLiteral("Carregar dados do comando"), this);
  Msg->setObjectName(QStringLiteral("Msg"));
  Msg->setWordWrap(true);
  CancelButton = new QPushButton(QStringLiteral("Fechar"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setEnabled(false);
  v->addWidget(lblTitulo);
  v->addWidget(Msg, 1);
  v->addWidget(CancelButton, 0, Qt::AlignRight);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(50);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &frm07ExeCmd::executa);
  connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
  resize(420, 140);
}

QString frm07ExeCmd::Mensagem() const {
  return Msg->text();
}

void frm07ExeCmd::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  if (m_carregada)
    return;
  m_carregada = true;
  Msg->setText(QStringLiteral("Execução de Comando Externo..."));
  // The top right corner of the screen.
  if (!parentWidget())
    if (const QScreen *ecra = screen())
      move(ecra->availableGeometry().right() - frameGeometry().width() + 1, ecra->availableGeometry().top());
  cls2004ListaProp prop;
  prop.setNumero(Numero);
  QString erro;
  auto definicao = DefinitionContainer::fromBlock(Layout, &erro);
  if (!definicao || !prop.LoadDadosListagem(*definicao) || prop.Numero() < 1) {
    CancelButton->setEnabled(true);
    return;
  }
  Numero = prop.Numero();
  m_titulo = prop.Titulo();
  lblTitulo->setText(m_titulo);
  // The parameters are the launcher's, which does not wait: read them now.
  m_partes = cls2023ListaVer::ArgumentosComando(prop.cmdSQL(), Parametros, Tokens);
  Parametros = nullptr;
  Timer1->start();
}

void frm07ExeCmd::falha(const QString &texto) {
  Msg->setText(texto);
  CancelButton->setEnabled(true);
}

void frm07ExeCmd::executa() {
  Timer1->stop();
  Msg->setText(QStringLiteral(" Preparar execução ..."));
  Msg->setText(QStringLiteral("%1 - %2").arg(Numero, 6, 10, QLatin1Char('0')).arg(m_titulo));
  const QStringList &partes = m_partes;
  if (partes.isEmpty() || partes.first().trimmed().isEmpty()) {
    falha(QStringLiteral("A listagem não indica o programa a executar."));
    return;
  }
  const auto r = ProcessRunner::startDetached(partes.first(), partes.mid(1));
  if (!r.started) {
    falha(r.message.isEmpty() ? QStringLiteral("Não foi possível executar %1.").arg(partes.first()) : r.message);
    return;
  }
  m_executado = partes;
  CancelButton->setEnabled(true);
  close();
}

bool frm07ExeCmd::Serve(PedidoServico &pedido, QString &) {
  auto *w = new frm07ExeCmd;
  w->Layout = pedido.layout;
  w->Numero = pedido.numero;
  w->Parametros = pedido.parametros;
  w->Tokens = pedido.tokensComando;
  pedido.janela = w;
  w->show();
  return true;
}
