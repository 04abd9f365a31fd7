#include "frmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(const QString &titulo, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("Acerca de ..."));
  auto *caixa = new QVBoxLayout(this);
  auto *lblTitle = new QLabel(titulo, this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QFont f = lblTitle->font();
  f.setPointSize(14);
  f.setBold(true);
  lblTitle->setFont(f);
  caixa->addWidget(lblTitle);
  auto *autor = new QLabel(QStringLiteral("Processamento de salários e gestão de pessoal\n"
                                          "Distribuído nos termos da licença GPL-3.0 ou posterior."),
                           this);
  autor->setObjectName(QStringLiteral("lblAutor"));
  caixa->addWidget(autor);
  auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  caixa->addWidget(cmdOK, 0, Qt::AlignRight);
}
