#include "frm07OcxMsg.h"

#include "core/RotinasLigacao.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frm07OcxMsg::frm07OcxMsg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm07OcxMsg"));
  setWindowTitle(QStringLiteral("PROBLEMA GRAVE"));
  setModal(true);
  auto *l = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral("PROBLEMA GRAVE"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  l->addWidget(titulo);
  auto *texto = new QLabel(QStringLiteral("O aparecimento deste ecrã significa que foi detectada a falta de, pelo "
                                          "menos, uma componente OCX/DLL fundamental para o bom funcionamento desta "
                                          "aplicação.  Contacte os serviços técnicos do seu revendedor."),
                           this);
  texto->setObjectName(QStringLiteral("lblTexto"));
  texto->setWordWrap(true);
  l->addWidget(texto);
  // The maker's web address is a setting of the installation.
  l->addWidget(new QLabel(QStringLiteral("Mais informações em ") +
                              CV2004RotinasBase::LerFicheiroInstalacao(QStringLiteral("WEB"), QString()),
                          this));
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setWordWrap(true);
  l->addWidget(lblMsg);
  cmdAbandonar = new QPushButton(QStringLiteral("Abandonar"), this);
  cmdAbandonar->setObjectName(QStringLiteral("cmdAbandonar"));
  l->addWidget(cmdAbandonar, 0, Qt::AlignRight);
  connect(cmdAbandonar, &QPushButton::clicked, this, [this] {
    ok = false;
    hide();
  });
}

void frm07OcxMsg::ShowMe(const QString &mensagem, bool) {
  lblMsg->setText(mensagem);
  exec();
}
