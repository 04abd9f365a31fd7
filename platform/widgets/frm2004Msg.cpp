#include "frm2004Msg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

frm2004Msg::frm2004Msg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frm2004Msg"));
  setWindowTitle(QStringLiteral("Ocorrência/Anomalia"));
  // 6600 by 4200 twips as designed.
  resize(440, 280);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));

  auto *ocorrencia = new QWidget;
  lblMsg = new QPlainTextEdit;
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setReadOnly(true);
  auto *contacte = new QLabel(QStringLiteral("Contacte o administrador ou os seus serviços técnicos"));
  contacte->setObjectName(QStringLiteral("lblContacte"));
  contacte->setWordWrap(true);
  auto *imagem = new QLabel;
  imagem->setObjectName(QStringLiteral("Image1"));
  imagem->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32));
  auto *grelha = new QGridLayout(ocorrencia);
  grelha->addWidget(imagem, 0, 0, Qt::AlignTop);
  grelha->addWidget(lblMsg, 0, 1);
  grelha->addWidget(contacte, 1, 1);
  SSTab1->addTab(ocorrencia, QStringLiteral("Ocorrência"));

  auto *sistema = new QWidget;
  auto *rotulo = new QLabel(QStringLiteral(" Erro Nº :"));
  lblnerr = new QLabel;
  lblnerr->setObjectName(QStringLiteral("lblnerr"));
  lblnerr->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblSys = new QPlainTextEdit;
  lblSys->setObjectName(QStringLiteral("lblSys"));
  lblSys->setReadOnly(true);
  auto *linhaNumero = new QHBoxLayout;
  linhaNumero->addWidget(rotulo);
  linhaNumero->addWidget(lblnerr, 1);
  auto *colunaSistema = new QVBoxLayout(sistema);
  colunaSistema->addLayout(linhaNumero);
  colunaSistema->addWidget(lblSys);
  SSTab1->addTab(sistema, QStringLiteral("Informação de Sistema"));

  OKButton = new QPushButton(QStringLiteral("OK"));
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  BTExit = new QPushButton(QStringLiteral("TERMINAR"));
  BTExit->setObjectName(QStringLiteral("BTExit"));
  BTExit->setAutoDefault(false);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(OKButton);
  botoes->addWidget(BTExit);

  auto *coluna = new QVBoxLayout(this);
  coluna->addWidget(SSTab1);
  coluna->addLayout(botoes);

  connect(OKButton, &QPushButton::clicked, this, [this] {
    bSair = false;
    done(QDialog::Accepted);
  });
  connect(BTExit, &QPushButton::clicked, this, [this] {
    bSair = true;
    done(QDialog::Accepted);
  });
  OKButton->setFocus();
}

void frm2004Msg::mostra(const QString &mensagem, int numeroErro, const QString &descricao, int modo) {
  lblMsg->setPlainText(mensagem);
  lblnerr->setText(QString::number(numeroErro));
  lblSys->setPlainText(descricao);
  BTExit->setVisible(modo == 1);
  SSTab1->setCurrentIndex(0);
}
