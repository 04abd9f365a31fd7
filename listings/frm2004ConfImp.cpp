#include "frm2004ConfImp.h"

#include "ContextoImpressao.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/PrinterList.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int kTwipsPorPixel = 15;
const Money kTwipsPorCm = Money::fromRaw(5668000); // 566.8

frm2004ConfImp::DialogoImpressora &dialogo() {
  static frm2004ConfImp::DialogoImpressora d;
  return d;
}

bool dialogoDoSistema(const QString &impressora, QPageLayout &pagina, QWidget *dono) {
  QPrinter p(QPrinter::HighResolution);
  if (!impressora.isEmpty())
    p.setPrinterName(impressora);
  p.setPageLayout(pagina);
  QPageSetupDialog dlg(&p, dono);
  dlg.setWindowTitle(QStringLiteral("Configuração de Impressora"));
  if (dlg.exec() != QDialog::Accepted)
    return false;
  pagina = p.pageLayout();
  return true;
}

QRect emPixeis(const QRect &twips) {
  return QRect(twips.x() / kTwipsPorPixel, twips.y() / kTwipsPorPixel, twips.width() / kTwipsPorPixel,
               twips.height() / kTwipsPorPixel);
}

} // namespace

void frm2004ConfImp::setDialogoImpressora(DialogoImpressora d) {
  dialogo() = std::move(d);
}

int frm2004ConfImp::CmParaTwips(const QString &cm) {
  const Money v = CV2004RotinasBase::ValorDeTexto(cm).multiply(kTwipsPorCm).rounded(0, Money::Rounding::HalfEven);
  return int(v.raw() / Money::Unit);
}

int frm2004ConfImp::TwipsParaCm(const QString &twips) {
  const auto v = CV2004RotinasBase::ValorDeTexto(twips).divide(kTwipsPorCm);
  return v ? int(v->rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit) : 0;
}

frm2004ConfImp::frm2004ConfImp(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004ConfImp"));
  setWindowTitle(QStringLiteral("Configurar Página Impressão"));
  setModal(true);

  auto *raiz = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral("Configurações de Impressão"), this);
  QFont ft = titulo->font();
  ft.setBold(true);
  titulo->setFont(ft);
  raiz->addWidget(titulo);

  auto *corpo = new QHBoxLayout;
  raiz->addLayout(corpo);
  auto *esquerda = new QVBoxLayout;
  corpo->addLayout(esquerda);

  constroiImpressoraEMargens(esquerda);
  constroiVerAntes(corpo);

  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  btOk = new QPushButton(QStringLiteral("OK"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
  btAplicar->setObjectName(QStringLiteral("btAplicar"));
  btCancel = new QPushButton(QStringLiteral("Cancelar"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  for (QPushButton *b : {btOk, btAplicar, btCancel}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);

  mostraConfiguracao();
  ligaBotoes();
}

// The printer and the margins, in centimetres.
void frm2004ConfImp::constroiImpressoraEMargens(QVBoxLayout *esquerda) {
  auto *frImp = new QGroupBox(QStringLiteral("Impressora"), this);
  auto *li = new QVBoxLayout(frImp);
  li->addWidget(new QLabel(QStringLiteral(" Impressora por Defeito"), frImp));
  ListPrinter = new QComboBox(frImp);
  ListPrinter->setObjectName(QStringLiteral("ListPrinter"));
  ListPrinter->setEditable(false);
  li->addWidget(ListPrinter);
  btSetup = new QPushButton(QStringLiteral("Configurar"), frImp);
  btSetup->setObjectName(QStringLiteral("btSetup"));
  li->addWidget(btSetup);
  esquerda->addWidget(frImp);

  auto *frMarg = new QGroupBox(QStringLiteral("Margens"), this);
  auto *lm = new QFormLayout(frMarg);
  lm->addRow(new QLabel(QStringLiteral("Centímetros"), frMarg));
  const char *nomes[4] = {"mesq", "mDir", "mSup", "mInf"};
  const char *rotulos[4] = {"Esquerda :", "Direita :", "Superior :", "Inferior :"};
  for (int i = 0; i < 4; ++i) {
    auto *m = new QDoubleSpinBox(frMarg);
    m->setObjectName(QString::fromLatin1(nomes[i]));
    m->setDecimals(2);
    m->setSingleStep(1);
    m->setRange(0, 999);
    m->setGroupSeparatorShown(true);
    lm->addRow(QString::fromUtf8(rotulos[i]), m);
    margens_[i] = m;
  }
  btDefault = new QPushButton(QStringLiteral("&Sugeridas"), frMarg);
  btDefault->setObjectName(QStringLiteral("btDefault"));
  lm->addRow(btDefault);
  esquerda->addWidget(frMarg);
}

// The drawing of the page with its margins.
void frm2004ConfImp::constroiVerAntes(QHBoxLayout *corpo) {
  auto *frVer = new QGroupBox(QStringLiteral("Ver antes"), this);
  auto *lv = new QVBoxLayout(frVer);
  lv->addWidget(new QLabel(QStringLiteral(" Visualizar"), frVer));
  desenho_ = new QWidget(frVer);
  desenho_->setMinimumSize(200, 240);
  lv->addWidget(desenho_, 1);
  lblSombra = new QLabel(desenho_);
  lblSombra->setObjectName(QStringLiteral("lblSombra"));
  lblSombra->setStyleSheet(QStringLiteral("background: gray;"));
  Shape1 = new QFrame(desenho_);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setStyleSheet(QStringLiteral("background: white;"));
  Shape2 = new QFrame(desenho_);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setFrameShape(QFrame::Box);
  Shape2->setFrameShadow(QFrame::Plain);
  lblErro = new QLabel(QStringLiteral("Impressora sem ligação/Configuração"), frVer);
  lblErro->setObjectName(QStringLiteral("lblErro"));
  lblErro->setVisible(false);
  lv->addWidget(lblErro);
  corpo->addWidget(frVer, 1);
}

// Opening, on every showing: the boxes show the user's margins in whole
// centimetres, and what an earlier showing left unsaved is gone.
void frm2004ConfImp::mostraConfiguracao() {
  pronto_ = false;
  ContextoImpressao &ctx = ContextoImpressao::atual();
  lembrada_ = ctx.Impressora();
  const QStringList nomesImp = PrinterList::names();
  ListPrinter->clear();
  ListPrinter->addItems(nomesImp);
  const int actual = nomesImp.indexOf(lembrada_);
  if (actual >= 0) {
    ListPrinter->setCurrentIndex(actual);
    ctx.ImpressoraActual = lembrada_;
  }
  const double doUtilizador[4] = {ctx.LeftMargin, ctx.RightMargin, ctx.TopMargin, ctx.BottomMargin};
  for (int i = 0; i < 4; ++i) {
    margens_[i]->setValue(TwipsParaCm(QString::number(doUtilizador[i], 'f', 4)));
    twips_[i] = CmParaTwips(QString::number(margens_[i]->value()));
  }
  DesenhaPagina();
  pronto_ = true;
  btOk->setEnabled(false);
  btAplicar->setEnabled(false);
}

// The printers' list, the margins and the buttons.
void frm2004ConfImp::ligaBotoes() {
  connect(ListPrinter, &QComboBox::activated, this, [this] {
    if (!pronto_)
      return;
    EscolheImpressora();
    DesenhaPagina();
    ActivaBotoes();
  });
  for (int i = 0; i < 4; ++i)
    connect(margens_[i], &QDoubleSpinBox::valueChanged, this, [this, i] { margemMudou(i); });
  connect(btDefault, &QPushButton::clicked, this, &frm2004ConfImp::sugeridas);
  connect(btSetup, &QPushButton::clicked, this, &frm2004ConfImp::configurar);
  connect(btOk, &QPushButton::clicked, this, [this] {
    grava();
    accept();
  });
  connect(btAplicar, &QPushButton::clicked, this, [this] {
    grava();
    btOk->setEnabled(false);
    btAplicar->setEnabled(false);
  });
  connect(btCancel, &QPushButton::clicked, this, [this] {
    if (PrinterList::names().contains(lembrada_))
      ContextoImpressao::atual().ImpressoraActual = lembrada_;
    reject();
  });
}

bool frm2004ConfImp::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  return QDialog::event(e);
}

// The main window keeps one dialog and shows it again: each showing starts
// from the user's stored margins and the current printer.
void frm2004ConfImp::showEvent(QShowEvent *e) {
  if (!e->spontaneous())
    mostraConfiguracao();
  QDialog::showEvent(e);
}

void frm2004ConfImp::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Escape) {
    btCancel->click();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (auto *b = qobject_cast<QPushButton *>(focusWidget()))
      b->click();
    else
      focusNextChild(); // Enter moves on as Tab does
    return;
  }
  QDialog::keyPressEvent(e);
}

void frm2004ConfImp::DesenhaPagina() {
  lblErro->setVisible(false);
  QSize folha, imprimivel;
  if (!ContextoImpressao::atual().InfoPagina(folha, imprimivel)) {
    lblErro->setVisible(true);
    return;
  }
  pagina_ = QRect(700, 400, folha.width() / 8, folha.height() / 8);
  Shape1->setGeometry(emPixeis(pagina_));
  sombra_ = pagina_.translated(200, 200);
  lblSombra->setGeometry(emPixeis(sombra_));
  const int altura = (imprimivel.height() - twips_[3] - twips_[2]) / 8;
  const int largura = (imprimivel.width() - twips_[0] - twips_[1]) / 8;
  if (altura <= 0 || largura <= 0) {
    lblErro->setVisible(true); // margins larger than the page
    return;
  }
  area_ = QRect(pagina_.left() + twips_[0] / 8, pagina_.top() + twips_[2] / 8, largura, altura);
  Shape2->setGeometry(emPixeis(area_));
}

void frm2004ConfImp::ActivaBotoes() {
  btOk->setEnabled(true);
  btAplicar->setEnabled(true);
}

void frm2004ConfImp::EscolheImpressora() {
  const QString escolhida = ListPrinter->currentText();
  const QStringList nomes = PrinterList::names();
  if (!escolhida.isEmpty() && !nomes.contains(escolhida)) {
    QString msg = QStringLiteral("FALHA AO SELECCIONAR IMPRESSORA");
    CV2004RotinasBase::MostraErro(msg, 0, 0, escolhida);
    return;
  }
  for (const QString &n : nomes)
    if (n == escolhida) {
      ContextoImpressao::atual().ImpressoraActual = n;
      lembrada_ = n;
    }
}

void frm2004ConfImp::margemMudou(int i) {
  if (!pronto_)
    return;
  twips_[i] = CmParaTwips(QString::number(margens_[i]->value()));
  DesenhaPagina();
  ActivaBotoes();
}

void frm2004ConfImp::sugeridas() {
  margens_[0]->setValue(2);
  margens_[1]->setValue(1);
  margens_[3]->setValue(1);
  margens_[2]->setValue(1);
  ActivaBotoes(); // also when the boxes already held these values
}

void frm2004ConfImp::configurar() {
  ContextoImpressao &ctx = ContextoImpressao::atual();
  QPageLayout pagina(ctx.Papel.isValid() ? ctx.Papel : QPageSize(QPageSize::A4), ctx.Orientacao, QMarginsF());
  const DialogoImpressora &d = dialogo();
  const bool ok = d ? d(ctx.Impressora(), pagina, this) : dialogoDoSistema(ctx.Impressora(), pagina, this);
  if (ok) {
    ctx.Papel = pagina.pageSize();
    ctx.Orientacao = pagina.orientation();
  }
  DesenhaPagina();
}

bool frm2004ConfImp::grava() {
  ContextoImpressao &ctx = ContextoImpressao::atual();
  double cm[4];
  for (int i = 0; i < 4; ++i)
    cm[i] = CV2004RotinasBase::ValorDeTexto(CV2004RotinasBase::VirgulaParaPonto(QString::number(margens_[i]->value())))
                .toDouble();
  ctx.BottomMargin = CmParaTwips(QString::number(cm[3]));
  ctx.LeftMargin = CmParaTwips(QString::number(cm[0]));
  ctx.RightMargin = CmParaTwips(QString::number(cm[1]));
  ctx.TopMargin = CmParaTwips(QString::number(cm[2]));
  const bool ok = ctx.SaveConfigUsr();
  EscolheImpressora();
  return ok;
}
