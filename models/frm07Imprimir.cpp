#include "frm07Imprimir.h"

#include "platform/sys/PrinterList.h"
#include "platform/widgets/IconesTeclas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QStringList frm07Imprimir::NomesVias() {
  return {QStringLiteral("Original"),      QStringLiteral("Duplicado"),     QStringLiteral("Triplicado"),
          QStringLiteral("Quadruplicado"), QStringLiteral("Quintuplicado"), QStringLiteral("Sextuplicado"),
          QStringLiteral("Septuplicado"),  QStringLiteral("Octuplicado")};
}

frm07Imprimir::frm07Imprimir(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm07Imprimir"));
  setModal(true);
  auto *raiz = new QVBoxLayout(this);
  frFundo = new QFrame(this);
  frFundo->setObjectName(QStringLiteral("frFundo"));
  lblFundo = new QLabel(frFundo);
  lblFundo->setObjectName(QStringLiteral("lblFundo"));
  raiz->addWidget(frFundo, 0, Qt::AlignCenter);
  auto *l = new QVBoxLayout(frFundo);
  LblTitulo = new QLabel(this);
  LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
  l->addWidget(LblTitulo);
  auto *limites = new QHBoxLayout;
  ChkPag = new QCheckBox(QStringLiteral(" Imprimir do"), this);
  ChkPag->setObjectName(QStringLiteral("ChkPag"));
  LimInf = new QComboBox(this);
  LimInf->setObjectName(QStringLiteral("LimInf"));
  LimSup = new QComboBox(this);
  LimSup->setObjectName(QStringLiteral("LimSup"));
  limites->addWidget(ChkPag);
  limites->addWidget(LimInf);
  limites->addWidget(new QLabel(QStringLiteral("ao"), this));
  limites->addWidget(LimSup);
  l->addLayout(limites);
  auto *accoes = new QGroupBox(this);
  auto *a = new QGridLayout(accoes);
  // Behind the pictures: the frame that marks the chosen one.
  lblBordas = new QLabel(accoes);
  lblBordas->setObjectName(QStringLiteral("lblBordas"));
  lblBordas->setFrameShape(QFrame::Box);
  lblBordas->setLineWidth(2);
  const char *textos[] = {"Visualizar", "Imprimir", "Email "};
  const QIcon figuras[] = {
      IconesTeclas::Icone(QStringLiteral("PREVIEW")), IconesTeclas::Icone(QStringLiteral("IMPRIMIR")),
      QIcon::fromTheme(QStringLiteral("mail-send"), style()->standardIcon(QStyle::SP_DialogYesButton))};
  for (int i = 0; i < 3; ++i) {
    BtAccao[i] = new QToolButton(accoes);
    BtAccao[i]->setObjectName(QStringLiteral("BtAccao_%1").arg(i));
    BtAccao[i]->setIcon(figuras[i]);
    BtAccao[i]->setIconSize(QSize(24, 24));
    BtAccao[i]->setAutoRaise(true);
    BtAccao[i]->installEventFilter(this);
    a->addWidget(BtAccao[i], i, 0);
    connect(BtAccao[i], &QToolButton::clicked, this, [this, i] { escolhe(i); });
    OptAccao[i] = new QRadioButton(QString::fromLatin1(textos[i]), accoes);
    OptAccao[i]->setObjectName(QStringLiteral("OptAccao_%1").arg(i));
    a->addWidget(OptAccao[i], i, 1);
    connect(OptAccao[i], &QRadioButton::clicked, this, [this, i] { escolhe(i); });
  }
  chkDirecto = new QCheckBox(QStringLiteral("Envio directo"), accoes);
  chkDirecto->setObjectName(QStringLiteral("chkDirecto"));
  a->addWidget(chkDirecto, 3, 1);
  l->addWidget(accoes);
  auto *imp = new QHBoxLayout;
  imp->addWidget(new QLabel(QStringLiteral(" Impressora"), this));
  ListaImp = new QComboBox(this);
  ListaImp->setObjectName(QStringLiteral("ListaImp"));
  imp->addWidget(ListaImp, 1);
  l->addLayout(imp);
  LblPag = new QLabel(this);
  LblPag->setObjectName(QStringLiteral("LblPag"));
  chkImptes = new QCheckBox(QStringLiteral("Imprimir o meio de pagamento/recebimento"), this);
  chkImptes->setObjectName(QStringLiteral("chkImptes"));
  l->addWidget(LblPag);
  l->addWidget(chkImptes);
  auto *botoes = new QHBoxLayout;
  Confirmar = new QPushButton(QStringLiteral("CONFIRMAR"), this);
  Confirmar->setObjectName(QStringLiteral("BtAccao_3"));
  Abandonar = new QPushButton(QStringLiteral("ABANDONAR"), this);
  Abandonar->setObjectName(QStringLiteral("BtAccao_4"));
  botoes->addStretch(1);
  botoes->addWidget(Confirmar);
  botoes->addWidget(Abandonar);
  l->addLayout(botoes);
  connect(ChkPag, &QCheckBox::toggled, this, [this](bool v) {
    LimInf->setEnabled(v);
    LimSup->setEnabled(v);
  });
  connect(Confirmar, &QPushButton::clicked, this, [this] { fecha(true); });
  connect(Abandonar, &QPushButton::clicked, this, [this] { fecha(false); });
}

void frm07Imprimir::showEvent(QShowEvent *e) {
  if (!m_preparado) {
    m_preparado = true;
    setWindowTitle(UsoCC ? QStringLiteral("Visualizar/Imprimir Documentos de Conta Corrente")
                         : QStringLiteral("Visualizar/Imprimir Documentos de Facturação"));
    LblTitulo->setText(InfoTxtDoc);
    ChkPag->setChecked(false);
    LimInf->setEnabled(false);
    LimSup->setEnabled(false);
    if (EmailAuto && Accao == Imprimir)
      Accao = Email;
    LblPag->setVisible(PagCC);
    chkImptes->setVisible(PagCC);
    LimInf->addItems(NomesVias());
    LimSup->addItems(NomesVias());
    LimInf->setCurrentIndex(0);
    LimSup->setCurrentIndex(7);
    // 0 leaves a list without a choice; a value outside the copies keeps the first.
    if (LimiteInf >= 0 && LimiteInf <= 8)
      LimInf->setCurrentIndex(LimiteInf - 1);
    if (LimiteSup >= 0 && LimiteSup <= 8)
      LimSup->setCurrentIndex(LimiteSup - 1);
    if (NaoImprimir) {
      for (int i : {0, 1}) {
        OptAccao[i]->setStyleSheet(QStringLiteral("background-color: red"));
        BtAccao[i]->setStyleSheet(QStringLiteral("background-color: red"));
      }
      Accao = Visualizar;
    }
    escolhe(Accao >= 0 && Accao <= 2 ? Accao : 0);
    const QStringList impressoras = Impressoras.isEmpty() ? PrinterList::names() : Impressoras;
    const QString defeito = ImpressoraDefeito.isEmpty() ? PrinterList::defaultName() : ImpressoraDefeito;
    ListaImp->addItems(impressoras);
    int i = int(impressoras.lastIndexOf(Impressora));
    if (i < 0)
      i = int(impressoras.indexOf(defeito));
    ListaImp->setCurrentIndex(i);
  }
  QDialog::showEvent(e);
}

void frm07Imprimir::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  lblFundo->setGeometry(frFundo->rect());
  lblFundo->lower();
}

void frm07Imprimir::escolhe(int i) {
  OptAccao[i]->setChecked(true);
  OptAccao[i]->setFocus();
  chkDirecto->setEnabled(i == Email);
  moldura();
}

// The frame 45 twips (3 pixels) outside the chosen option's picture.
void frm07Imprimir::moldura() {
  for (int i = 0; i < 3; ++i)
    if (OptAccao[i]->isChecked()) {
      lblBordas->setGeometry(BtAccao[i]->geometry().adjusted(-3, -3, 3, 3));
      lblBordas->lower();
    }
}

bool frm07Imprimir::eventFilter(QObject *o, QEvent *e) {
  // A picture that takes the focus chooses its option.
  if (e->type() == QEvent::FocusIn)
    for (int i = 0; i < 3; ++i)
      if (o == BtAccao[i])
        QTimer::singleShot(0, this, [this, i] { escolhe(i); });
  // The pictures move with the layout: the frame follows.
  if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
    for (QToolButton *b : BtAccao)
      if (o == b)
        moldura();
  return QDialog::eventFilter(o, e);
}

// Esc and the window's close button abandon, as "ABANDONAR" does: the action
// asked for on entry is never taken for the answer.
void frm07Imprimir::reject() {
  fecha(false);
}

void frm07Imprimir::fecha(bool confirma) {
  LimiteInf = LimInf->currentIndex() + 1;
  LimiteSup = LimSup->currentIndex() + 1;
  Paginas = ChkPag->isChecked();
  Impressora = ListaImp->currentText();
  ImpTes = PagCC && chkImptes->isChecked();
  if (!confirma) {
    Accao = Abandonado;
    QDialog::reject();
    return;
  }
  Accao = Visualizar;
  for (int i = 0; i < 3; ++i)
    if (OptAccao[i]->isChecked())
      Accao = i;
  if (Accao == Email && chkDirecto->isChecked())
    Accao = EmailDirecto;
  accept();
}
