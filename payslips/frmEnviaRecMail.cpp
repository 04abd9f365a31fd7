#include "frmEnviaRecMail.h"

#include "EnvioRecibos.h"
#include "ImpressaoRecibos.h"
#include "frmFiltraImpressao.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/RotinasMensagem.h"
#include "mail/Cls08GetMail.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/PrinterList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
}

// The window's toolbar: send, leave and help.
void frmEnviaRecMail::criaBarra(QVBoxLayout *raiz) {
  auto *TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  struct Tecla {
    const char *chave, *texto, *dica;
  } const teclas[] = {{"EMAIL", "Enviar", "Enviar email(s)"}, {"SAIR", "Sair", "Sair"}, {"HELP", "Ajuda", "Ajuda"}};
  QAction *accoes[3];
  for (int i = 0; i < 3; ++i) {
    accoes[i] = TBar->addAction(QString::fromUtf8(teclas[i].texto));
    accoes[i]->setObjectName(QString::fromLatin1(teclas[i].chave));
    accoes[i]->setToolTip(QString::fromUtf8(teclas[i].dica));
  }
  // Each key's picture from the program's image list.
  CV2004RotinasBase::ConfiguraBotoesBarra(TBar);
  connect(accoes[0], &QAction::triggered, this, &frmEnviaRecMail::EnviaRecibos);
  connect(accoes[1], &QAction::triggered, this, &QDialog::reject);
  connect(accoes[2], &QAction::triggered, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, 0, ficheiro);
  });
  raiz->addWidget(TBar);
}

namespace {
// The list's columns: widths in twips (15 to a pixel), tips, and the alignment of each header.
void preparaLista(QTableWidget *g) {
  const struct {
    int largura;
    const char *dica;
    Qt::Alignment cabecalho;
  } colunas[] = {{850, "Nº do Recibo a enviar", Qt::AlignHCenter},
                 {2500, "Nome do Funcionário", Qt::AlignLeft},
                 {2500, "Email do Funcionário", Qt::AlignLeft},
                 {950, "Nº Interno do Funcionário", Qt::AlignHCenter}};
  for (int k = 0; k < 4; ++k) {
    g->setColumnWidth(k, colunas[k].largura / 15);
    QTableWidgetItem *h = g->horizontalHeaderItem(k);
    h->setToolTip(QString::fromUtf8(colunas[k].dica));
    h->setTextAlignment(colunas[k].cabecalho | Qt::AlignVCenter);
  }
}
} // namespace

// The tab "Filtro": the limits, the copies, the model and the printer.
QWidget *frmEnviaRecMail::criaFiltro() {
  auto *filtro = new QWidget;
  auto *g = new QGridLayout(filtro);
  const char *rotulos[] = {" Do Recibo Nº", " Do Funcionário Nº", " Do Nome  "};
  for (int i = 0; i < 3; ++i) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), filtro), i, 0);
    for (int k = 0; k < 2; ++k) {
      QLineEdit *e = new QLineEdit(filtro);
      e->setObjectName(QStringLiteral("EcrTxt_%1").arg(2 * i + k));
      e->installEventFilter(this);
      EcrTxt[size_t(2 * i + k)] = e;
      g->addWidget(e, i, 1 + 2 * k);
    }
    g->addWidget(new QLabel(i == 2 ? QStringLiteral(" a  ") : QStringLiteral("a"), filtro), i, 2);
  }
  auto *frVias = new QGroupBox(QStringLiteral("Enviar os"), filtro);
  auto *hv = new QHBoxLayout(frVias);
  const char *vias[] = {"Todos", "Originais", "Duplicados"};
  for (int i = 0; i < 3; ++i) {
    OptVias[size_t(i)] = new QRadioButton(QString::fromUtf8(vias[i]), frVias);
    OptVias[size_t(i)]->setObjectName(QStringLiteral("OptVias_%1").arg(i));
    hv->addWidget(OptVias[size_t(i)]);
  }
  g->addWidget(frVias, 3, 0, 1, 4);
  g->addWidget(new QLabel(QStringLiteral(" Modelo :"), filtro), 4, 0);
  EcrComboMod = new QComboBox(filtro);
  EcrComboMod->setObjectName(QStringLiteral("EcrComboMod"));
  g->addWidget(EcrComboMod, 4, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral(" Impressora :"), filtro), 5, 0);
  ListPrinters = new QComboBox(filtro);
  ListPrinters->setObjectName(QStringLiteral("ListPrinters"));
  g->addWidget(ListPrinters, 5, 1, 1, 3);
  return filtro;
}

frmEnviaRecMail::frmEnviaRecMail(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmEnviaRecMail"));
  setWindowTitle(QStringLiteral("Enviar Recibos por e-mail"));
  auto *raiz = new QVBoxLayout(this);
  criaBarra(raiz);
  lblTitulo = new QLabel(this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  raiz->addWidget(lblTitulo);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  raiz->addWidget(SSTab1, 1);

  SSTab1->addTab(criaFiltro(), QStringLiteral("Filtro"));

  auto *mensagem = new QWidget;
  auto *vm = new QVBoxLayout(mensagem);
  auto *hs = new QHBoxLayout;
  hs->addWidget(new QLabel(QStringLiteral(" Assunto : "), mensagem));
  EcrSubject = new QLineEdit(mensagem);
  EcrSubject->setObjectName(QStringLiteral("EcrSubject"));
  hs->addWidget(EcrSubject, 1);
  vm->addLayout(hs);
  EcrMsg = new QPlainTextEdit(mensagem);
  EcrMsg->setObjectName(QStringLiteral("EcrMsg"));
  // Enter in the body moves on, as in every field: the window takes it before the box.
  EcrMsg->installEventFilter(this);
  vm->addWidget(EcrMsg, 1);
  SSTab1->addTab(mensagem, QStringLiteral("Mensagem"));

  GridEX1 = new QTableWidget(0, 4);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  GridEX1->setHorizontalHeaderLabels(
      {QStringLiteral("NºRecibo"), QStringLiteral("Nome"), QStringLiteral("e-mail"), QStringLiteral("NºFuncionário")});
  GridEX1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preparaLista(GridEX1);
  SSTab1->addTab(GridEX1, QStringLiteral(" Lista de Recibos"));

  auto *baixo = new QHBoxLayout;
  // The blind-copy frame: on every tab but the message's.
  auto *frBCC = new QWidget(this);
  frBCC->setObjectName(QStringLiteral("frBCC"));
  auto *bcc = new QHBoxLayout(frBCC);
  bcc->setContentsMargins(0, 0, 0, 0);
  bcc->addWidget(new QLabel(QStringLiteral("BCC :"), frBCC));
  txtBCC = new QLineEdit(frBCC);
  txtBCC->setObjectName(QStringLiteral("txtBCC"));
  bcc->addWidget(txtBCC, 1);
  baixo->addWidget(frBCC, 1);
  Command1 = new QPushButton(QStringLiteral("Anexar :"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setAutoDefault(false);
  baixo->addWidget(Command1);
  lblAnexo = new QLabel(this);
  lblAnexo->setObjectName(QStringLiteral("lblAnexo"));
  baixo->addWidget(lblAnexo, 1);
  raiz->addLayout(baixo);
  auto *bs = new QHBoxLayout;
  const char *botoes[] = {"Enviar email(s)", "Abandonar", "Guardar definições"};
  for (int i = 0; i < 3; ++i) {
    Botao[size_t(i)] = new QPushButton(QString::fromUtf8(botoes[i]), this);
    Botao[size_t(i)]->setObjectName(QStringLiteral("Botao_%1").arg(i));
    Botao[size_t(i)]->setAutoDefault(false);
    bs->addWidget(Botao[size_t(i)]);
  }
  raiz->addLayout(bs);

  connect(Botao[0], &QPushButton::clicked, this, &frmEnviaRecMail::EnviaRecibos);
  connect(Botao[1], &QPushButton::clicked, this, &QDialog::reject);
  connect(Botao[2], &QPushButton::clicked, this, &frmEnviaRecMail::GuardaDefinicoes);
  connect(Command1, &QPushButton::clicked, this, [this] {
    lblAnexo->clear();
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Ficheiros "), QString(),
                                                   QStringLiteral("Ficheiro do tipo *.PDF (*.PDF *.pdf);;Todos os "
                                                                  "Ficheiros (*.*)"));
    lblAnexo->setText(f);
  });
  auto editado = [this] {
    if (carregou_)
      Botao[2]->setEnabled(true);
  };
  connect(EcrSubject, &QLineEdit::textChanged, this, editado);
  connect(EcrMsg, &QPlainTextEdit::textChanged, this, editado);
  connect(EcrComboMod, &QComboBox::activated, this, [this](int) {
    const int i = ListPrinters->findText(ImpressoraDoModelo(EcrComboMod->currentData().toString()));
    if (i >= 0)
      ListPrinters->setCurrentIndex(i);
  });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
    Botao[2]->setVisible(i == 1);
    txtBCC->parentWidget()->setVisible(i != 1);
    if (i == 2)
      CarregaListaEnvio();
  });
  resize(7600 / 15, 5700 / 15);
}

frmEnviaRecMail::~frmEnviaRecMail() = default;

void frmEnviaRecMail::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (!carregada_) {
    carregada_ = true;
    carrega();
  }
}

void frmEnviaRecMail::carrega() {
  bOk = false;
  modelo_ = std::make_unique<Cls08GetMail>(AdoCn);
  titulo_ = NumPeriodo != 0 ? QStringLiteral("Enviar Recibos do Período %1 - %2").arg(NumPeriodo).arg(NomePeriodo)
                            : QStringLiteral("Enviar Recibos do ") + NomePeriodo;
  lblTitulo->setText(titulo_);
  const QString valores[] = {
      QString::number(NumInf), QString::number(NumMax), NumPessoaMin, NumPessoaMax, NomeMin, NomeMax};
  for (size_t i = 0; i < 6; ++i)
    EcrTxt[i]->setText(valores[i].trimmed());
  txtBCC->setText(CV2004RotinasBase::ContaEmailActual().EmailBCC.trimmed());
  OptVias[1]->setChecked(true);
  ListPrinters->clear();
  ListPrinters->addItems(PrinterList::names());
  ListPrinters->setCurrentIndex(qMax(0, ListPrinters->findText(PrinterList::defaultName())));
  if (AdoCn)
    ImpressaoRecibos::CarregaModelos(*AdoCn, EcrComboMod);
  EcrSubject->setText(EnvioRecibos::AssuntoPadrao());
  EcrMsg->setPlainText(EnvioRecibos::MensagemPadrao());
  if (modelo_->CarregarDefinicoes(QString::fromLatin1(EnvioRecibos::CodigoModelo))) {
    EcrSubject->setText(modelo_->Subject());
    EcrMsg->setPlainText(modelo_->Mensagem());
  }
  carregou_ = true;
  lblAnexo->clear();
  SSTab1->setCurrentIndex(0);
  Botao[2]->setVisible(false);
  Botao[2]->setEnabled(true);
}

EnvioRecibos::Pedido frmEnviaRecMail::limites() const {
  EnvioRecibos::Pedido p;
  p.Periodo = NumPeriodo;
  p.RecInf = frmFiltraImpressao::NumeroDe(EcrTxt[0]->text());
  p.RecSup = frmFiltraImpressao::NumeroDe(EcrTxt[1]->text());
  p.NumInf = frmFiltraImpressao::NumeroDe(EcrTxt[2]->text());
  p.NumSup = frmFiltraImpressao::NumeroDe(EcrTxt[3]->text());
  p.NomeInf = EcrTxt[4]->text().trimmed();
  p.NomeSup = EcrTxt[5]->text().trimmed();
  return p;
}

void frmEnviaRecMail::CarregaListaEnvio() {
  GridEX1->setRowCount(0);
  if (!AdoCn)
    return;
  EnvioRecibos envio(*AdoCn, ImpressaoRecibos::Contexto());
  EnvioRecibos::Pedido p = limites();
  QList<EnvioRecibos::Recibo> recibos;
  QString erro;
  if (!envio.Lista(p, recibos, erro))
    return;
  for (const EnvioRecibos::Recibo &r : recibos) {
    if (!r.temEndereco())
      continue;
    const int l = GridEX1->rowCount();
    GridEX1->insertRow(l);
    const QString c[] = {QString::number(r.NumRecibo), r.Nome, r.EMail, r.Numero};
    for (int k = 0; k < 4; ++k) {
      auto *item = new QTableWidgetItem(c[k]);
      // The two numbers to the right, the texts to the left.
      item->setTextAlignment((k == 0 || k == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      GridEX1->setItem(l, k, item);
    }
  }
}

void frmEnviaRecMail::EnviaRecibos() {
  if (!AdoCn)
    return;
  const CV2004RotinasBase::ContaEmail conta = CV2004RotinasBase::ContaEmailActual();
  EnvioRecibos::Pedido p = limites();
  p.Copias = OptVias[1]->isChecked() ? Via::Originais : OptVias[2]->isChecked() ? Via::Duplicados : Via::Ambas;
  p.Modelo = EcrComboMod->currentData().toString();
  p.Impressora = ListPrinters->currentText();
  p.Instaladas = PrinterList::names();
  p.Assunto = EcrSubject->text();
  p.Mensagem = EcrMsg->toPlainText();
  p.Anexo = lblAnexo->text();
  p.Bcc = txtBCC->text();
  EnvioRecibos envio(*AdoCn, ImpressaoRecibos::Contexto());
  // The run shows where it is and can be stopped: a stalled server holds
  // each message no longer than the account's time-out, and after the first
  // time-out the user says whether to go on.
  QProgressDialog progresso(QStringLiteral("A preparar o envio..."), QStringLiteral("Cancelar"), 0, 0, this);
  progresso.setObjectName(QStringLiteral("ProgressoEnvio"));
  progresso.setWindowTitle(windowTitle());
  progresso.setWindowModality(Qt::WindowModal);
  progresso.setMinimumDuration(0);
  progresso.setAutoReset(false);
  progresso.setAutoClose(false);
  progresso.show();
  EnvioRecibos::Acompanhamento a;
  a.progresso = [&progresso](int atual, int total, const QString &recibo) {
    progresso.setMaximum(total);
    progresso.setValue(atual - 1);
    progresso.setLabelText(QStringLiteral("A enviar %1 de %2: %3").arg(atual).arg(total).arg(recibo));
  };
  a.cancelado = [&progresso] {
    QCoreApplication::processEvents();
    return progresso.wasCanceled();
  };
  a.continuaAposTempo = [this](const QString &motivo) {
    return CV2004RotinasBase::Mensagem(motivo + QStringLiteral("\n\nContinuar o envio dos outros recibos?"), kCaption,
                                       3, 0, this);
  };
  const EnvioRecibos::Resultado r =
      envio.Envia(p, CV2004RotinasBase::ContaSmtp(conta), CV2004RotinasBase::RemetenteEmail(conta), a);
  progresso.close();
  CV2004RotinasBase::Mensagem(r.mensagem, kCaption, r.ok || r.nenhum ? 1 : 4, 0, this);
}

QString frmEnviaRecMail::ImpressoraDoModelo(const QString &codigo) {
  return frmFiltraImpressao::ImpressoraDoModelo(AdoCn, *ListPrinters, codigo);
}

bool frmEnviaRecMail::GuardaDefinicoes() {
  modelo_->setCodigo(QString::fromLatin1(EnvioRecibos::CodigoModelo));
  modelo_->setSubject(EcrSubject->text());
  modelo_->setMensagem(EcrMsg->toPlainText());
  const ContextoRecibos ctx = ImpressaoRecibos::Contexto();
  if (!modelo_->GravarDefinicoes(ctx.CodUtilizador, *ctx.relogio)) {
    CV2004RotinasBase::Mensagem(modelo_->MsgErro(), QStringLiteral("Falha ao gravar definições de email."), 4, 0, this);
    return false;
  }
  Botao[2]->setEnabled(false);
  return true;
}

void frmEnviaRecMail::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Botao[1]->setFocus();
    return;
  }
  QDialog::keyPressEvent(e);
}

// A box of the filter takes the focus with its whole text selected, and
// loses the selection with the focus.
bool frmEnviaRecMail::eventFilter(QObject *o, QEvent *e) {
  if (o == EcrMsg && e->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      keyPressEvent(k);
      return true;
    }
  }
  if (auto *l = qobject_cast<QLineEdit *>(o)) {
    if (e->type() == QEvent::FocusIn)
      QTimer::singleShot(0, l, &QLineEdit::selectAll);
    else if (e->type() == QEvent::FocusOut)
      l->deselect();
  }
  return QDialog::eventFilter(o, e);
}
