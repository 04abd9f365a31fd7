#include "frm2004SelBD.h"

#include "BasesServidor.h"
#include "forms/JanelaPrincipal.h"

#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frm2004SelBD::frm2004SelBD(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004SelBD"));
  setWindowTitle(QStringLiteral("LISTA DE BASE DE DADOS"));

  auto *Label1 = new QLabel(QStringLiteral(" SELECCIONAR BASE DE DADOS"), this);
  Label1->setObjectName(QStringLiteral("Label1"));

  frBase = new QFrame(this);
  frBase->setObjectName(QStringLiteral("frBase"));
  auto *grelha = new QGridLayout(frBase);
  const QString legendas[2] = {QStringLiteral("SERVIDOR"), QStringLiteral("UTILIZADOR")};
  for (int i = 0; i < 2; ++i) {
    auto *l = new QLabel(legendas[i], frBase);
    l->setObjectName(QStringLiteral("Label2_%1").arg(i));
    InfoLiga[i] = new QLineEdit(frBase);
    InfoLiga[i]->setObjectName(QStringLiteral("InfoLiga_%1").arg(i));
    InfoLiga[i]->setReadOnly(true);
    grelha->addWidget(l, i, 0);
    grelha->addWidget(InfoLiga[i], i, 1);
  }
  ListaBD = new QListWidget(frBase);
  ListaBD->setObjectName(QStringLiteral("ListaBD"));
  grelha->addWidget(ListaBD, 2, 0, 1, 2);
  Barra = new QProgressBar(frBase);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setVisible(false);
  grelha->addWidget(Barra, 3, 0, 1, 2);

  InfoMsg = new QLabel(this);
  InfoMsg->setObjectName(QStringLiteral("InfoMsg"));

  OKButton = new QPushButton(QStringLiteral("Seleccionar Base de Dados"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Abandonar"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  OKButton->setAutoDefault(false);
  CancelButton->setAutoDefault(false);

  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(OKButton);
  botoes->addWidget(CancelButton);
  auto *geral = new QVBoxLayout(this);
  geral->addWidget(Label1);
  geral->addWidget(frBase);
  geral->addWidget(InfoMsg);
  geral->addLayout(botoes);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(50);
  Timer1->setSingleShot(true);

  connect(Timer1, &QTimer::timeout, this, &frm2004SelBD::CarregaBasesDados);
  connect(ListaBD, &QListWidget::currentRowChanged, this, [this](int linha) { OKButton->setEnabled(linha >= 0); });
  connect(OKButton, &QPushButton::clicked, this, &frm2004SelBD::seleccionar);
  connect(CancelButton, &QPushButton::clicked, this, &frm2004SelBD::abandonar);

  // Loading: nothing to choose yet.
  ListaBD->clear();
  InfoMsg->setText(QStringLiteral("Ligação ao Servidor ..."));
  OKButton->setEnabled(false);
  CancelButton->setEnabled(false);
}

void frm2004SelBD::setServer(const QString &v) {
  m_Server = v;
  InfoLiga[0]->setText(v);
}

void frm2004SelBD::setUtilizador(const QString &v) {
  m_Utilizador = v;
  InfoLiga[1]->setText(v);
}

void frm2004SelBD::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  // Each activation makes the general help file the current one.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}

void frm2004SelBD::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  if (!m_iniciado) {
    m_iniciado = true;
    Timer1->start();
  }
}

void frm2004SelBD::CarregaBasesDados() {
  Timer1->stop();
  ListaBD->clear();
  QStringList nomes;
  QString erro;
  const bool lido = m_AdoCn ? BasesServidor::Lista(*m_AdoCn, nomes, &erro)
                            : (erro = QStringLiteral("Sem ligação ao servidor."), false);
  if (!lido) {
    QString msg = QStringLiteral("FALHA AO LIGAR AO SERVIDOR");
    CV2004RotinasBase::MostraErro(msg, 0, -1, erro);
    CancelButton->setEnabled(true);
    frBase->setEnabled(false);
    InfoMsg->setText(QStringLiteral("Falha na ligação ao Servidor."));
    return;
  }
  int escolhida = -1;
  if (!nomes.isEmpty()) {
    Barra->setMaximum(int(nomes.size()));
    Barra->setValue(0);
    Barra->setVisible(true);
    const QString proposta = m_BaseDados.toUpper();
    for (int i = 0; i < nomes.size(); ++i) {
      ListaBD->addItem(nomes.at(i));
      if (nomes.at(i).toUpper() == proposta)
        escolhida = i;
    }
    Barra->setVisible(false);
  }
  if (escolhida < 0 && ListaBD->count() > 0)
    escolhida = 0;
  if (escolhida >= 0)
    ListaBD->setCurrentRow(escolhida);
  CancelButton->setEnabled(true);
  frBase->setEnabled(true);
  InfoMsg->clear();
}

void frm2004SelBD::seleccionar() {
  if (!ListaBD->currentItem())
    return;
  m_BaseDados = ListaBD->currentItem()->text();
  m_bOk = true;
  hide();
  done(QDialog::Accepted);
}

void frm2004SelBD::abandonar() {
  m_bOk = false;
  hide();
  done(QDialog::Rejected);
}

bool frm2004SelBD::EscolheParaCaixa(DbConnection &cn, QLineEdit *caixa, QWidget *dono) {
  QString utilizador, base, servidor, senha;
  CV2004RotinasBase::PartesLigacaoAdo(cn, utilizador, base, servidor, senha);
  frm2004SelBD escolha(JanelaPrincipal::atual() ? static_cast<QWidget *>(JanelaPrincipal::atual()) : dono);
  escolha.setServer(servidor);
  escolha.setAdoCn(&cn);
  escolha.setUtilizador(utilizador);
  escolha.setBaseDados(caixa->text());
  escolha.setbOk(false);
  escolha.exec();
  if (!escolha.bOk())
    return false;
  caixa->setText(escolha.BaseDados());
  return true;
}
