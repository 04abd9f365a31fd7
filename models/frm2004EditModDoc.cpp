#include "frm2004EditModDoc.h"

#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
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
  connect(cancela, &QPushButton::clicked, this, &frm2004EditModDoc::reject);
}

void frm2004EditModDoc::reject() {
  Modelo = -1;
  QDialog::reject();
}

void frm2004EditModDoc::showEvent(QShowEvent *e) {
  // Another type (a file may carry one) starts on the short slip.
  const int i = Modelo - 10;
  optModelo[i == 1 ? 1 : 0]->setChecked(true);
  QDialog::showEvent(e);
}

void frm2004EditModDoc::changeEvent(QEvent *e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QDialog::changeEvent(e);
}

frm2004EditAbout::frm2004EditAbout(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004EditAbout"));
  setWindowTitle(QStringLiteral("Acerca de ..."));
  setModal(true);
  imgFundo = new QLabel(this);
  imgFundo->setObjectName(QStringLiteral("imgFundo"));
  imgFundo->setScaledContents(true);
  {
    QPixmap fundo(64, 64);
    QPainter p(&fundo);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, QColor(0xE8, 0xEE, 0xF6));
    g.setColorAt(1, QColor(0xC4, 0xD2, 0xE6));
    p.fillRect(fundo.rect(), g);
    imgFundo->setPixmap(fundo);
  }
  auto *l = new QVBoxLayout(this);
  auto *topo = new QHBoxLayout;
  auto *imagem = new QLabel(this);
  imagem->setObjectName(QStringLiteral("imgLogo"));
  imagem->setPixmap(QApplication::windowIcon().pixmap(48, 48));
  topo->addWidget(imagem);
  auto *titulo = new QLabel(QStringLiteral("EDITOR DE MODELOS v1.1"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.4);
  titulo->setFont(f);
  topo->addWidget(titulo, 1);
  l->addLayout(topo);
  for (int i = 0; i < 2; ++i) {
    auto *marca = new QLabel(QStringLiteral("CORVALUME"), this);
    marca->setObjectName(QStringLiteral("lblMarca_%1").arg(i));
    l->addWidget(marca);
  }
  // The maker's contact is the web address the installation keeps, as the start check shows it.
  auto *contacto = new QLabel(QStringLiteral("Mais informações em ") +
                                  CV2004RotinasBase::LerFicheiroInstalacao(QStringLiteral("WEB"), QString()),
                              this);
  contacto->setObjectName(QStringLiteral("lblContacto"));
  l->addWidget(contacto);
  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  l->addWidget(ok, 0, Qt::AlignRight);
}

void frm2004EditAbout::changeEvent(QEvent *e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QDialog::changeEvent(e);
}

void frm2004EditAbout::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  imgFundo->setGeometry(rect());
  imgFundo->lower();
}
