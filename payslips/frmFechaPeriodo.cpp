/*
 * Asks the user to confirm closing a pay period, runs the closing and reports how it went. The
 * opener sets AdoCn and Periodo before showing the dialog, since the question is worded at that
 * moment. OK then calls Encerrar, which leaves its result in Encerrado for the opener to read
 * afterwards.
 */
#include "frmFechaPeriodo.h"

#include "clsFinalRecibo.h"
#include "core/RotinasMensagem.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "shell/ContextoSessao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Encerrar Período");
}

frmFechaPeriodo::frmFechaPeriodo(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFechaPeriodo"));
  setWindowTitle(kTitulo);
  setModal(true);
  auto *l = new QVBoxLayout(this);
  lblPeriodo = new QLabel(this);
  lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
  lblPeriodo->setWordWrap(true);
  lblPeriodo->setMinimumWidth(360);
  l->addWidget(lblPeriodo);
  auto *teclas = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // Enter answers Cancelar unless the user moves the focus to OK.
  CancelButton->setDefault(true);
  teclas->addStretch();
  teclas->addWidget(OKButton);
  teclas->addWidget(CancelButton);
  l->addLayout(teclas);
  connect(OKButton, &QPushButton::clicked, this, [this] {
    // The dialog is accepted whether or not the closing worked: an Accepted result means just that
    // OK was pressed, and Encerrado tells the outcome.
    Encerrar();
    accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFechaPeriodo::setVisible(bool visivel) {
  if (visivel) {
    // The question names the period, known only now: the window takes the
    // size of the whole question before it shows, so no line of it is cut.
    lblPeriodo->setText(QStringLiteral("Encerrar o período %1: os recibos processados ficam encerrados e o período "
                                       "deixa de aceitar alterações.")
                            .arg(Periodo));
    adjustSize();
  }
  QDialog::setVisible(visivel);
}

bool frmFechaPeriodo::Encerrar() {
  // Cleared first, so a run that stops early or fails can't keep the true of an earlier one. With
  // no connection the method returns false without a message.
  Encerrado = false;
  if (!AdoCn)
    return false;
  PayrollContext ctx = ContextoSessao::Payroll(*AdoCn);
  clsFinalRecibo fim(ctx);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Encerrado = fim.EncerrarPeriodo(RegistoJanelas::factos(), Periodo);
  // Restored before the messages below, which would otherwise stand under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (Encerrado) {
    CV2004RotinasBase::Mensagem(QStringLiteral("ENCERRAMENTO CONCLUÍDO COM SUCESSO."), kTitulo, 1, 0, this);
  } else {
    // The reason follows the fixed text, so the clerk knows what to mend.
    QString texto = QStringLiteral("FALHAS AO EFECTUAR ENCERRAMENTO");
    if (!fim.MsgErro().trimmed().isEmpty())
      texto += QStringLiteral("\r\r") + fim.MsgErro().trimmed();
    CV2004RotinasBase::Mensagem(texto, kTitulo, 4, 0, this);
  }
  return Encerrado;
}
