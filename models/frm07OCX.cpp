#include "frm07OCX.h"

#include "core/ArquivoZip.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "listings/SimbolosListagem.h"
#include "platform/db/DbDialect.h"
#include "platform/sys/SmtpSender.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

QString frm07OCX::ZipFunciona() {
  // An archive of one entry written and read back, in a folder of its own.
  QTemporaryDir pasta;
  const QString zip = pasta.filePath(QStringLiteral("teste.zip"));
  const QByteArray dados("Quorvent");
  if (!pasta.isValid() ||
      !ArquivoZip::escreve(zip, {{QStringLiteral("teste.txt"), dados}}, QDateTime(QDate(2000, 1, 1), QTime())))
    return QStringLiteral("não escreve arquivos");
  ArquivoZip a(zip);
  QByteArray lido;
  return a.aberto() && a.le(QStringLiteral("teste.txt"), lido) && lido == dados ? QString()
                                                                                : QStringLiteral("não lê arquivos");
}

QList<frm07OCX::Componente> frm07OCX::ComponentesPrograma() {
  const QRect caixa(0, 0, 400, 200);
  return {
      {QStringLiteral("Código QR"),
       [caixa] {
         QString erro;
         const bool feito = !SimbolosListagem::ModulosQR(QStringLiteral("QV"), 0, caixa, &erro).isEmpty();
         return feito ? QString() : (erro.isEmpty() ? QStringLiteral("sem módulos") : erro);
       }},
      {QStringLiteral("Código de barras"),
       [caixa] {
         QString erro;
         // Code 128, the symbology the slips use.
         const bool feito = !SimbolosListagem::Barras(1, QStringLiteral("QV"), caixa, false, false, &erro).isEmpty();
         return feito ? QString() : (erro.isEmpty() ? QStringLiteral("sem barras") : erro);
       }},
      {QStringLiteral("Compactação ZIP"), [] { return ZipFunciona(); }},
      {QStringLiteral("Correio electrónico"), [] { return SmtpSender::unavailableReason(); }},
  };
}

QString frm07OCX::CarregaControladores() {
  const QStringList falta = CV2004RotinasBase::ControladoresEmFalta(DbDialect::driverNames());
  if (falta.isEmpty())
    return {};
  return QStringLiteral("Não foi possível carregar os seguintes componentes: %1.")
      .arg(falta.join(QStringLiteral(", ")));
}

frm07OCX::frm07OCX(QWidget *parent, const QList<Componente> &componentes, std::function<QString()> carrega)
    : QDialog(parent), m_carrega(std::move(carrega)) {
  setObjectName(QStringLiteral("frm07OCX"));
  setWindowTitle(QStringLiteral("Validação da instalação das componentes"));
  setModal(true);
  for (const Componente &c : componentes) {
    const QString erro = c.cria ? c.cria() : QStringLiteral("em falta");
    if (!erro.isEmpty())
      m_falhas << c.papel + QStringLiteral(" (") + erro + QStringLiteral(")");
  }

  auto *l = new QVBoxLayout(this);
  lblTitulo = new QLabel(QStringLiteral("CORVALUME - Validação da instalação das componentes"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = lblTitulo->font();
  f.setBold(true);
  lblTitulo->setFont(f);
  l->addWidget(lblTitulo);
  lblErro = new QLabel(this);
  lblErro->setObjectName(QStringLiteral("lblErro"));
  lblErro->setWordWrap(true);
  l->addWidget(lblErro);

  frErro = new QFrame(this);
  frErro->setObjectName(QStringLiteral("frErro"));
  frErro->setFrameShape(QFrame::StyledPanel);
  auto *e = new QVBoxLayout(frErro);
  e->addWidget(
      new QLabel(QStringLiteral("Foram detectados OCX em falta, contacte os seus serviços técnicos de apoio"), frErro));
  // The maker's web address is a setting of the installation.
  e->addWidget(new QLabel(QStringLiteral("Mais informações em ") +
                              CV2004RotinasBase::LerFicheiroInstalacao(QStringLiteral("WEB"), QString()),
                          frErro));
  cmdFechar = new QPushButton(QStringLiteral("Fechar"), frErro);
  cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
  e->addWidget(cmdFechar, 0, Qt::AlignRight);
  frErro->setVisible(false);
  l->addWidget(frErro);
  connect(cmdFechar, &QPushButton::clicked, this, [this] {
    ok = false;
    reject();
  });

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(5);
  Timer1->setSingleShot(false);
  connect(Timer1, &QTimer::timeout, this, [this] {
    Timer1->stop();
    ok = true;
    accept();
  });
}

void frm07OCX::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (m_carregada)
    return;
  m_carregada = true;
  const QColor cor = ModoOFF ? QColor(Qt::black) : QColor(0, 0, 128);
  QPalette p = lblTitulo->palette();
  p.setColor(QPalette::WindowText, cor);
  lblTitulo->setPalette(p);
  QPalette pe = lblErro->palette();
  pe.setColor(QPalette::WindowText, ModoOFF ? QColor(Qt::black) : QColor(Qt::red));
  lblErro->setPalette(pe);
  const QString erro = m_carrega ? m_carrega() : QString();
  if (!erro.isEmpty()) {
    // The timer stays off: the window waits for "Fechar".
    Mensagem = erro;
    lblErro->setText(erro);
    frErro->setVisible(true);
    return;
  }
  Timer1->start();
}

bool frm07OCX::Verifica(bool ModoOFF, QWidget *dono, const QList<Componente> &componentes,
                        std::function<QString()> carrega) {
  frm07OCX janela(dono, componentes, std::move(carrega));
  if (!janela.Criada()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("FALHA AO CARREGAR OCX"),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0, dono);
    return false;
  }
  janela.ModoOFF = ModoOFF;
  janela.exec();
  return janela.ok;
}
