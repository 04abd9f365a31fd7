#include "frm2004EditTexto.h"

#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm2004EditTexto::frm2004EditTexto(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004EditTexto"));
  setWindowTitle(QStringLiteral("Editor de Texto "));
  auto *caixa = new QVBoxLayout(this);
  // Enter in the box is a new line of the text, never the dialog's OK.
  EditText = new QPlainTextEdit(this);
  EditText->setObjectName(QStringLiteral("EditText"));
  EditText->setLineWrapMode(QPlainTextEdit::NoWrap);
  caixa->addWidget(EditText);
  auto *botoes = new QHBoxLayout;
  auto *etiqueta = new QLabel(this);
  etiqueta->setObjectName(QStringLiteral("Label1"));
  botoes->addWidget(etiqueta, 1);
  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setAutoDefault(false);
  auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("CancelButton"));
  cancelar->setAutoDefault(false);
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  caixa->addLayout(botoes);
  connect(ok, &QPushButton::clicked, this, [this] {
    bOk = true;
    accept();
  });
  connect(cancelar, &QPushButton::clicked, this, [this] {
    bOk = false;
    reject();
  });
  resize(480, 260);
}

void frm2004EditTexto::changeEvent(QEvent *e) {
  // While it is active, the help key opens the general help.
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QDialog::changeEvent(e);
}
