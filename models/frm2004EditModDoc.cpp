#include "frm2004EditModDoc.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frm2004EditModDoc::frm2004EditModDoc(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004EditModDoc"));
  setWindowTitle(QStringLiteral("Tipo de Modelo de Documento"));
  setModal(true);
  auto *l = new QVBoxLayout(this);
  auto *quadro = new QGroupBox(QStringLiteral("MODELO DE DOCUMENTO"), this);
  auto *q = new QVBoxLayout(quadro);
  const char *textos[] = {"RECIBOS SALÁRIOS/CURTO", "RECIBOS SALÁRIOS/PAGINA", "", ""};
  for (int i = 0; i < 4; ++i) {
    optModelo[i] = new QRadioButton(QString::fromUtf8(textos[i]), quadro);
    optModelo[i]->setObjectName(QStringLiteral("optModelo_%1").arg(i));
    q->addWidget(optModelo[i]);
    // The document families of other programs are not this one's.
    optModelo[i]->setVisible(i < 2);
  }
  l->addWidget(quadro);
  auto *botoes = new QDialogButtonBox(this);
  QPushButton *ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OKButton"));
  QPushButton *cancela = botoes->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancela->setObjectName(QStringLiteral("CancelButton"));
  l->addWidget(botoes);
  connect(ok, &QPushButton::clicked, this, [this] {
    int escolhido = 1;
    for (int i = 0; i < 2; ++i)
      if (optModelo[i]->isChecked()) {
        escolhido = i;
        break;
      }
    Modelo = escolhido + 10;
    accept();
  });
  connect(cancela, &QPushButton::clicked, this, [this] {
    Modelo = -1;
    reject();
  });
}

void frm2004EditModDoc::showEvent(QShowEvent *e) {
  // Another type (a file may carry one) starts on the short slip.
  const int i = Modelo - 10;
  optModelo[i == 1 ? 1 : 0]->setChecked(true);
  QDialog::showEvent(e);
}

frm2004EditAbout::frm2004EditAbout(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004EditAbout"));
  setWindowTitle(QStringLiteral("Acerca de ..."));
  setModal(true);
  auto *l = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral("EDITOR DE MODELOS v1.1"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.4);
  titulo->setFont(f);
  l->addWidget(titulo);
  l->addWidget(new QLabel(QStringLiteral("CORVALUME"), this));
  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  l->addWidget(ok, 0, Qt::AlignRight);
}
