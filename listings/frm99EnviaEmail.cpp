#include "frm99EnviaEmail.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

void aviso(const QString &texto, QWidget *dono) {
  CV2004RotinasBase::Mensagem(texto, kTitulo, 1, 0, dono);
}

bool interactivo(int tipo) {
  return tipo == 0 || tipo == 2;
}

constexpr int kTwipsPorPixel = 15;
constexpr int kTopoForm = 570; // twips
constexpr int kTopicoAjuda = 30020;

int px(int twips) {
  return twips / kTwipsPorPixel;
}
int twips(int pixels) {
  return pixels * kTwipsPorPixel;
}

} // namespace

frm99EnviaEmail::frm99EnviaEmail(const EnvioListagensEmail::Definicao &d, QList<EnvioListagensEmail::Linha> linhas,
                                 int actual, EnvioListagensEmail::Produtor produtor, DbConnection *cn, QWidget *parent)
    : frm99EnviaEmail(QStringLiteral("frm99EnviaEmail"), true, d, std::move(linhas), actual, std::move(produtor), cn,
                      parent) {}

frm99EnviaEmail::frm99EnviaEmail(const QString &nome, bool verificaAnexo, const EnvioListagensEmail::Definicao &d,
                                 QList<EnvioListagensEmail::Linha> linhas, int actual,
                                 EnvioListagensEmail::Produtor produtor, DbConnection *cn, QWidget *parent)
    : QDialog(parent), d_(d), linhas_(std::move(linhas)), actual_(qBound(0, actual, qMax(0, int(linhas_.size()) - 1))),
      cn_(cn), envio_(d, pasta_.path(), std::move(produtor)) {
  setObjectName(nome);
  envio_.setVerificaAnexo(verificaAnexo);
  setWindowTitle(interactivo(d_.TipoEnvio) ? QStringLiteral("Envio e-mail através de programa externo")
                                           : QStringLiteral("Envio automático de e-mail(s)"));
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  static const std::pair<const char *, const char *> teclas[] = {
      {"EMAIL", "Enviar email(s)"}, {"HELP", "Ajuda"}, {"SAIR", "Sair"}};
  for (const auto &[k, t] : teclas) {
    const QString chave = QString::fromLatin1(k);
    QAction *a = TBar->addAction(QString::fromUtf8(t));
    a->setObjectName(chave);
    a->setToolTip(QString::fromUtf8(t));
    connect(a, &QAction::triggered, this, [this, chave] { ComandoBarra(chave); });
  }
  CV2004RotinasBase::ConfiguraBotoesBarra(TBar);
  lblFundo = new QLabel(this);
  lblFundo->setObjectName(QStringLiteral("lblFundo"));
  lblFundo->setFrameShape(QFrame::StyledPanel);
  FrForm = new QFrame(this);
  FrForm->setObjectName(QStringLiteral("FrForm"));
  FrForm->setFrameShape(QFrame::NoFrame);
  FrForm->setFixedSize(px(TamanhoForm().width()), px(TamanhoForm().height()));
  auto *v = new QVBoxLayout(FrForm);
  v->setContentsMargins(6, 4, 6, 4);
  lblTitulo = new QLabel(d_.TituloEnvio, FrForm);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lblTitulo->setAlignment(Qt::AlignCenter);
  QFont f = lblTitulo->font();
  f.setBold(true);
  lblTitulo->setFont(f);
  v->addWidget(lblTitulo);
  auto *g = new QGridLayout;
  auto *assunto = new QLabel(QStringLiteral(" Assunto : "), FrForm);
  assunto->setObjectName(QStringLiteral("Label1_3"));
  g->addWidget(assunto, 0, 0);
  EcrSubject = new QLineEdit(FrForm);
  EcrSubject->setObjectName(QStringLiteral("EcrSubject"));
  g->addWidget(EcrSubject, 0, 1);
  EcrMsg = new QPlainTextEdit(FrForm);
  EcrMsg->setObjectName(QStringLiteral("EcrMsg"));
  EcrMsg->installEventFilter(this);
  g->addWidget(EcrMsg, 1, 0, 1, 2);
  v->addLayout(g);
  frTodos = new QGroupBox(FrForm);
  frTodos->setObjectName(QStringLiteral("frTodos"));
  auto *t = new QVBoxLayout(frTodos);
  auto *label2 = new QLabel(QStringLiteral(" Enviar email p/ os registos/entidades seleccionados"), frTodos);
  label2->setObjectName(QStringLiteral("Label2"));
  t->addWidget(label2);
  v->addWidget(frTodos);
  auto *botoes = new QHBoxLayout;
  static const char *const textos[4] = {"Enviar email(s)", "Abandonar", "Anterior", "Seguinte"};
  for (int i = 0; i < 4; ++i) {
    Botao[i] = new QPushButton(QString::fromUtf8(textos[i]), FrForm);
    Botao[i]->setObjectName(QStringLiteral("Botao_%1").arg(i));
    Botao[i]->setAutoDefault(false);
    botoes->addWidget(Botao[i]);
  }
  botoes->insertStretch(2);
  v->addLayout(botoes);
  frMsg = new QGroupBox(QStringLiteral(" Informações sobre o envio"), this);
  frMsg->setObjectName(QStringLiteral("frMsg"));
  auto *m = new QVBoxLayout(frMsg);
  EcrInfo = new QPlainTextEdit(frMsg);
  EcrInfo->setObjectName(QStringLiteral("EcrInfo"));
  EcrInfo->setReadOnly(true);
  m->addWidget(EcrInfo);
  WriteFile = new QPlainTextEdit(this);
  WriteFile->setObjectName(QStringLiteral("WriteFile"));
  WriteFile->hide();
  frMsg->resize(FrForm->width(), px(TamanhoProprio(1).height() - TamanhoProprio(0).height()) - 16);

  const bool inter = interactivo(d_.TipoEnvio);
  frMsg->setVisible(!inter);
  frTodos->setVisible(!inter);
  Botao[2]->setVisible(inter);
  Botao[3]->setVisible(inter);
  connect(Botao[0], &QPushButton::clicked, this, &frm99EnviaEmail::Enviar);
  connect(Botao[1], &QPushButton::clicked, this, &QDialog::reject);
  connect(Botao[2], &QPushButton::clicked, this, [this] { Move(-1); });
  connect(Botao[3], &QPushButton::clicked, this, [this] { Move(1); });
  PreencherMensagem();
  // The run's files go in a folder of its own: without it nothing can be sent.
  if (!pasta_.isValid()) {
    TBar->findChild<QAction *>(QStringLiteral("EMAIL"))->setEnabled(false);
    QString m = QStringLiteral("ECRÃ DE ENVIO DE EMAIL'S");
    CV2004RotinasBase::MostraErro(m, 0, 0, pasta_.errorString());
  }

  // At its own size, centred over the main window's client area; maximised when it does not fit there.
  const QSize proprio = TamanhoProprio(d_.TipoEnvio);
  const QWidget *principal = parent ? parent->window() : nullptr;
  const QRect cliente =
      principal ? principal->contentsRect() : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
  const std::optional<QRect> r = Posicao(proprio, {twips(cliente.width()), twips(cliente.height())});
  if (r) {
    resize(px(r->width()), px(r->height()));
    const QPoint origem = principal ? principal->mapToGlobal(cliente.topLeft()) : cliente.topLeft();
    move(origem + QPoint(px(r->left()), px(r->top())));
  } else {
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  Arruma();
}

QSize frm99EnviaEmail::TamanhoProprio(int tipo) {
  return {7515, interactivo(tipo) ? 5060 : 7200};
}

std::optional<QRect> frm99EnviaEmail::Posicao(const QSize &proprio, const QSize &cliente) {
  if (proprio.width() >= cliente.width() || proprio.height() >= cliente.height())
    return std::nullopt;
  return QRect((cliente.width() - proprio.width()) / 2, (cliente.height() - proprio.height()) / 2, proprio.width(),
               proprio.height());
}

void frm99EnviaEmail::Arruma() {
  const int largura = twips(width()), altura = twips(height());
  const int esquerda = (largura - twips(FrForm->width())) / 2;
  FrForm->move(px(esquerda), px(kTopoForm));
  frMsg->move(px(esquerda), FrForm->geometry().bottom() + 8);
  lblTitulo->setFixedWidth(FrForm->width() - 12);
  const int topo = twips(TBar->sizeHint().height());
  TBar->setGeometry(0, 0, width(), TBar->sizeHint().height());
  lblFundo->setGeometry(px(60), px(topo), qMax(0, px(largura - 120)), qMax(0, px(altura - topo - 60)));
  lblFundo->lower();
}

void frm99EnviaEmail::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  Arruma();
}

void frm99EnviaEmail::ComandoBarra(const QString &k) {
  if (k == QLatin1String("EMAIL")) {
    EnviarActual(false);
  } else if (k == QLatin1String("HELP")) {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, kTopicoAjuda, ficheiro);
  } else if (k == QLatin1String("SAIR")) {
    reject();
  }
}

void frm99EnviaEmail::PreencherMensagem() {
  if (linhas_.isEmpty()) {
    EcrSubject->setText(d_.AssuntoEnvio);
    EcrMsg->setPlainText(d_.MsgEnvio);
    return;
  }
  const EnvioListagensEmail::Linha &l = linhas_.at(actual_);
  EcrSubject->setText(envio_.Assunto(l));
  EcrMsg->setPlainText(envio_.Mensagem(l));
  bool ligado = true;
  if (interactivo(d_.TipoEnvio) && !d_.FieldSelected.isEmpty()) {
    static const QRegularExpression inteiro(QStringLiteral(R"(^\s*[+-]?\d+(?:[.,]\d+)?\s*$)"));
    const QString v = l.Valor(d_.FieldSelected);
    ligado = inteiro.match(v).hasMatch() && envio_.Seleccionada(l);
  }
  Botao[0]->setEnabled(ligado && pasta_.isValid());
}

void frm99EnviaEmail::Move(int passo) {
  if (linhas_.isEmpty())
    return;
  int i = actual_;
  do {
    i += passo;
  } while (i > 0 && i < linhas_.size() - 1 && !d_.FieldSelected.isEmpty() && !envio_.Seleccionada(linhas_.at(i)));
  actual_ = qBound(0, i, int(linhas_.size()) - 1);
  PreencherMensagem();
}

void frm99EnviaEmail::Enviar() {
  if (d_.TipoEnvio == 0 || d_.TipoEnvio == 2) {
    EnviarActual(d_.TipoEnvio == 2);
  } else if (d_.TipoEnvio == 1 || d_.TipoEnvio == 3) {
    EnviarAuto();
  }
}

void frm99EnviaEmail::EnviarActual(bool ficheiroPreparado) {
  // An empty grid has no recipient to read.
  if (linhas_.isEmpty()) {
    aviso(EnvioListagensEmail::TextoSemDestino(), this);
    return;
  }
  Cls07Email mail;
  QString erro;
  if (!envio_.EnviaActual(linhas_.at(actual_), EcrSubject->text(), EcrMsg->toPlainText(), mail, erro,
                          ficheiroPreparado) &&
      !erro.isEmpty())
    aviso(erro, this);
}

void frm99EnviaEmail::EnviarAuto() {
  EcrInfo->clear();
  ClsEnviaEmail sender(cn_);
  sender.setObjTrf(WriteFile);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Each row's subject and message are filled as the run reaches it.
  const EnvioListagensEmail::Resultado r = envio_.CorreAutomatico(linhas_, sender, [this](int atual, int) {
    actual_ = atual - 1;
    PreencherMensagem();
  });
  QApplication::restoreOverrideCursor();
  // The grid stays where the run left it.
  if (r.linhaFinal >= 0)
    actual_ = r.linhaFinal;
  for (const QString &linha : r.log)
    EcrInfo->appendPlainText(linha);
  if (!r.erro.isEmpty())
    aviso(r.erro, this);
  aviso(EnvioListagensEmail::TextoFim(), this);
}

void frm99EnviaEmail::keyPressEvent(QKeyEvent *e) {
  // Enter moves to the next control (in the message too); Escape leaves the
  // window open with the focus on "Abandonar".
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

bool frm99EnviaEmail::eventFilter(QObject *o, QEvent *e) {
  if (o == EcrMsg && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent *>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
