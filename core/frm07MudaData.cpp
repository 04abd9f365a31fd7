#include "frm07MudaData.h"

#include "RotinasMensagem.h"
#include "Sessao.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frm07MudaData::frm07MudaData(const Relogio &relogio, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm07MudaData"));
  setWindowTitle(QStringLiteral("Alteração de Datas "));
  setModal(true);
  // The frame holds the dates and the buttons, centred in the dialog over its background label.
  auto *raiz = new QVBoxLayout(this);
  frFundo = new QFrame(this);
  frFundo->setObjectName(QStringLiteral("frFundo"));
  lblFundo = new QLabel(frFundo);
  lblFundo->setObjectName(QStringLiteral("lblFundo"));
  auto *fundo = new QVBoxLayout(frFundo);
  auto *intervalo = new QGroupBox(QStringLiteral("Intervalo de Datas"), frFundo);
  auto *datas = new QHBoxLayout(intervalo);
  const QString rotulos[] = {QStringLiteral("De :"), QStringLiteral("Até :")};
  for (int i = 0; i < 2; ++i) {
    auto *d = new CaixaData(relogio, intervalo);
    d->setObjectName(QStringLiteral("EcrData_%1").arg(i));
    d->setDisplayFormat(CaixaData::Formato());
    d->setCalendarPopup(true);
    d->installEventFilter(this);
    EcrData[i] = d;
    auto *l = new QLabel(rotulos[i], intervalo);
    l->setBuddy(d);
    datas->addWidget(l);
    datas->addWidget(d);
    // Any change may be selected.
    connect(d, &QDateEdit::dateChanged, this, [this] { botao[0]->setEnabled(true); });
  }
  fundo->addWidget(intervalo);
  auto *teclas = new QHBoxLayout;
  teclas->addStretch(1);
  const QString legendas[] = {QStringLiteral("Selecionar"), QStringLiteral("Abandonar")};
  for (int i = 0; i < 2; ++i) {
    botao[i] = new QPushButton(legendas[i], frFundo);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    botao[i]->setAutoDefault(false);
    teclas->addWidget(botao[i]);
  }
  fundo->addLayout(teclas);
  raiz->addWidget(frFundo, 0, Qt::AlignCenter);
  connect(botao[0], &QPushButton::clicked, this, &frm07MudaData::Selecionar);
  connect(botao[1], &QPushButton::clicked, this, &frm07MudaData::Abandonar);
  // Enter moves on as Tab does; Esc abandons.
  cls2004Keyboard::EnterComoTab(this);
}

void frm07MudaData::changeEvent(QEvent *e) {
  // While it is active, the help key opens the product's help.
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaAplicacao);
  QDialog::changeEvent(e);
}

void frm07MudaData::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  lblFundo->setGeometry(0, 0, frFundo->width(), frFundo->height());
  lblFundo->lower();
}

void frm07MudaData::showEvent(QShowEvent *e) {
  for (QPushButton *b : botao)
    b->setEnabled(true);
  EcrData[0]->setDate(DataInferior);
  EcrData[1]->setDate(DataSuperior);
  EcrData[0]->setEnabled(!bNaoPodeAltDtInf);
  EcrData[1]->setEnabled(!bNaoPodeAltDtSup);
  QDialog::showEvent(e);
}

bool frm07MudaData::eventFilter(QObject *o, QEvent *e) {
  // Left for another control of the dialog (not for another window or the calendar's popup).
  const auto razao = e->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(e)->reason() : Qt::OtherFocusReason;
  if (e->type() == QEvent::FocusOut && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
    // The date box left keeps its end; a start after the end is pointed out,
    // and the focus goes on.
    if (o == EcrData[0])
      DataInferior = EcrData[0]->date();
    else if (o == EcrData[1])
      DataSuperior = EcrData[1]->date();
    if ((o == EcrData[0] || o == EcrData[1]) && isVisible() && EcrData[0]->date() > EcrData[1]->date())
      CV2004RotinasBase::Mensagem(QStringLiteral("Período Inválido."), CV2004RotinasBase::TituloMensagem(), 0, 0, this);
  }
  return QDialog::eventFilter(o, e);
}

void frm07MudaData::Selecionar() {
  for (QPushButton *b : botao)
    b->setEnabled(false);
  DataInferior = EcrData[0]->date();
  DataSuperior = EcrData[1]->date();
  bNaoPodeAltDtInf = bNaoPodeAltDtSup = false;
  ok = true;
  done(QDialog::Accepted);
}

void frm07MudaData::Abandonar() {
  bNaoPodeAltDtInf = bNaoPodeAltDtSup = false;
  ok = false;
  done(QDialog::Rejected);
}
