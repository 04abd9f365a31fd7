#include "frm2004ListaAbout.h"

#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frm2004ListaAbout::frm2004ListaAbout(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004ListaAbout"));
  setWindowTitle(QStringLiteral("Acerca de ..."));
  auto *caixa = new QVBoxLayout(this);
  auto *lblTitle = new QLabel(QStringLiteral("Corvalume - Editor de Listagens"), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QFont f = lblTitle->font();
  f.setPointSize(14);
  f.setBold(true);
  lblTitle->setFont(f);
  caixa->addWidget(lblTitle);
  auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  caixa->addWidget(cmdOK, 0, Qt::AlignRight);
}

void frm2004ListaAbout::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}

void frm2004ListaAbout::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}
