#include "frm2004Info.h"

#include "DialogService.h"

#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {
// The dialog is designed in twips; the screen works at 15 twips to a pixel.
constexpr int kTwipsPorPixel = 15;
int px(int twips) {
  return twips / kTwipsPorPixel;
}
int twips(int pixels) {
  return pixels * kTwipsPorPixel;
}

// Designed places and sizes (twips).
constexpr int kMsgLeft = 1020;
constexpr int kMsgTop = 360;
constexpr int kRefLWidth = 6645;
constexpr int kRefLHeight = 495;
constexpr int kRefBWidth = 3765;
constexpr int kRefBHeight = 3225;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 600;
constexpr int kHelpLeft = 15;
constexpr int kSimLeft = 1305;
constexpr int kNaoLeft = 2595;
constexpr int kRowWidth = kNaoLeft + kButtonWidth + 15;
constexpr int kRowHeight = kButtonHeight + 30;
constexpr int kIconSize = 480;

const int kMedidaLivre = 1 << 20;

QRect medida(const QFontMetrics &fm, const QString &texto) {
  return fm.boundingRect(QRect(0, 0, kMedidaLivre, kMedidaLivre), Qt::AlignLeft | Qt::AlignTop, texto);
}

// CR LF, a lone CR and a lone LF all end a line.
QString quebrasNormais(const QString &texto) {
  static const QRegularExpression quebra(QStringLiteral("\r\n|\r"));
  QString t = texto;
  return t.replace(quebra, QStringLiteral("\n"));
}

// Zero-width spaces inside every word wider than a line of the label, after
// each character that no longer fits, so word wrapping can break it.
QString comPontosDeQuebra(const QFontMetrics &fm, const QString &texto, int larguraLinha) {
  static const QRegularExpression palavra(QStringLiteral("\\S+"));
  QString r;
  qsizetype desde = 0;
  for (auto it = palavra.globalMatch(texto); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    r += texto.mid(desde, m.capturedStart() - desde);
    desde = m.capturedEnd();
    const QString p = m.captured();
    if (fm.horizontalAdvance(p) <= larguraLinha) {
      r += p;
      continue;
    }
    QString pedaco;
    for (const QChar c : p) {
      if (!pedaco.isEmpty() && fm.horizontalAdvance(pedaco + c) > larguraLinha) {
        r += pedaco + QChar(0x200B);
        pedaco.clear();
      }
      pedaco += c;
    }
    r += pedaco;
  }
  return r + texto.mid(desde);
}

QPixmap icone(QStyle *style, QStyle::StandardPixmap sp) {
  return style->standardIcon(sp).pixmap(px(kIconSize));
}
} // namespace

frm2004Info::frm2004Info(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frm2004Info"));
  setWindowTitle(QStringLiteral("Ocorrência/Anomalia"));

  lblFundo = new QLabel(this);
  lblFundo->setObjectName(QStringLiteral("lblFundo"));
  lblFundo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  lblFundo->setAutoFillBackground(true);
  lblFundo->setBackgroundRole(QPalette::Base);

  LblMsg = new QLabel(this);
  LblMsg->setObjectName(QStringLiteral("LblMsg"));
  LblMsg->setTextFormat(Qt::PlainText);
  LblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  lblLinha = new QLabel(this);
  lblLinha->setObjectName(QStringLiteral("lblLinha"));
  lblLinha->setTextFormat(Qt::PlainText);
  lblLinha->hide();

  RefL = new QLabel(this);
  RefL->setObjectName(QStringLiteral("RefL"));
  RefL->setGeometry(px(kMsgLeft), px(kMsgTop), px(kRefLWidth), px(kRefLHeight));
  RefL->hide();
  RefB = new QLabel(this);
  RefB->setObjectName(QStringLiteral("RefB"));
  RefB->setGeometry(px(kMsgLeft), px(kMsgTop), px(kRefBWidth), px(kRefBHeight));
  RefB->hide();

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(px(240), px(kMsgTop), px(kIconSize), px(kIconSize));
  Imghelp = new QLabel(this);
  Imghelp->setObjectName(QStringLiteral("Imghelp"));
  Imghelp->setPixmap(icone(style(), QStyle::SP_DialogHelpButton));
  Imghelp->hide();

  frBt = new QFrame(this);
  frBt->setObjectName(QStringLiteral("frBt"));
  frBt->resize(px(kRowWidth), px(kRowHeight));
  btHelp = new QPushButton(QStringLiteral("Ajuda"), frBt);
  btHelp->setObjectName(QStringLiteral("btHelp"));
  btHelp->setGeometry(px(kHelpLeft), 0, px(kButtonWidth), px(kButtonHeight));
  btSim = new QPushButton(QStringLiteral("&Sim"), frBt);
  btSim->setObjectName(QStringLiteral("btSim"));
  btSim->setGeometry(px(kSimLeft), 0, px(kButtonWidth), px(kButtonHeight));
  BtNao = new QPushButton(QStringLiteral("Ok"), frBt);
  BtNao->setObjectName(QStringLiteral("BtNao"));
  BtNao->setGeometry(px(kNaoLeft), 0, px(kButtonWidth), px(kButtonHeight));
  btCancelar = new QPushButton(QStringLiteral("Cancelar"), frBt);
  btCancelar->setObjectName(QStringLiteral("btCancelar"));
  btCancelar->setGeometry(px(kNaoLeft), 0, px(kButtonWidth), px(kButtonHeight));
  btCancelar->hide();
  // Help, Sim, Não/OK: the first visible one has the focus when shown.
  setTabOrder(btHelp, btSim);
  setTabOrder(btSim, BtNao);
  setTabOrder(BtNao, btCancelar);

  connect(btHelp, &QPushButton::clicked, this, &frm2004Info::btHelp_Click);
  connect(btSim, &QPushButton::clicked, this, &frm2004Info::btSim_Click);
  connect(BtNao, &QPushButton::clicked, this, &frm2004Info::BtNao_Click);
  // Cancel answers as No does (only Yes goes on), and says it was Cancel.
  connect(btCancelar, &QPushButton::clicked, this, [this] {
    bCancelado = true;
    BtNao_Click();
  });

  TimerNao = new QTimer(this);
  TimerNao->setObjectName(QStringLiteral("TimerNao"));
  TimerNao->setInterval(1000);
  connect(TimerNao, &QTimer::timeout, this, &frm2004Info::TimerNao_Timer);
  TimerSim = new QTimer(this);
  TimerSim->setObjectName(QStringLiteral("TimerSim"));
  TimerSim->setInterval(1000);
  connect(TimerSim, &QTimer::timeout, this, &frm2004Info::TimerSim_Timer);

  // The dialog sees every key before its controls do.
  installEventFilter(this);
  for (QWidget *w : findChildren<QWidget *>())
    w->installEventFilter(this);
}

qint16 frm2004Info::segundos(int s) {
  return static_cast<qint16>(std::clamp(s, -32768, 32767));
}

void frm2004Info::setVisible(bool visible) {
  if (visible && !m_carregado) {
    m_carregado = true;
    Form_Load();
  }
  QDialog::setVisible(visible);
  if (visible)
    focoInicial();
}

void frm2004Info::Form_Load() {
  // Only one countdown ever runs; the No countdown wins.
  m_restaNao = 0;
  m_restaSim = 0;
  if (m_tempoNao >= 1)
    m_restaNao = m_tempoNao;
  else if (m_tempoSim >= 1)
    m_restaSim = m_tempoSim;

  lblLinha->setFont(LblMsg->font());
  RefL->setFont(LblMsg->font());
  m_teclaSim = m_teclaNao = m_teclaAjuda = false;

  dimensionaMensagem();
  arranja();

  switch (EcraTipo) {
  case 1:
  case 7:
  case 10:
    Image1->setPixmap(icone(style(), QStyle::SP_MessageBoxInformation));
    break;
  case 2:
  case 9:
    Image1->setPixmap(icone(style(), QStyle::SP_MessageBoxWarning));
    break;
  case 3:
  case 5:
  case 8:
  case 11:
    Image1->setPixmap(icone(style(), QStyle::SP_MessageBoxQuestion));
    break;
  case 4:
  case 6:
    Image1->setPixmap(icone(style(), QStyle::SP_MessageBoxCritical));
    break;
  default:
    Image1->clear();
    break;
  }

  // Yes, No and Cancel take the three places of the row.
  const bool simNaoCancelar = EcraTipo == 8;
  const bool comAjuda = m_helpID >= 1 && !simNaoCancelar;
  btHelp->setVisible(comAjuda);
  Imghelp->setVisible(comAjuda);
  m_teclaAjuda = comAjuda;

  auto legenda = [](const QString &base, qint16 resta) {
    return resta > 0 ? base + QLatin1Char('(') + QString::number(resta) + QLatin1Char(')') : base;
  };
  // Kinds 6, 9, 10 and 11 ask whether to go on at a loss (6 under the stop sign, 9 under the exclamation, 10
  // under the information sign, 11 under the question sign): OK goes on, Cancel stays; no letter answers them.
  const bool okCancelar = EcraTipo == 6 || EcraTipo == 9 || EcraTipo == 10 || EcraTipo == 11;
  const bool pergunta = EcraTipo == 3 || EcraTipo == 5 || EcraTipo == 7 || okCancelar || simNaoCancelar;
  m_baseSim = okCancelar ? QStringLiteral("OK") : QStringLiteral("&Sim");
  btSim->setText(legenda(m_baseSim, m_restaSim));
  if (pergunta) {
    m_baseNao = okCancelar ? QStringLiteral("Cancelar") : QStringLiteral("&Não");
    BtNao->setIcon(style()->standardIcon(okCancelar ? QStyle::SP_DialogCancelButton : QStyle::SP_DialogNoButton));
    btSim->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btSim->show();
    m_teclaSim = !okCancelar;
    m_teclaNao = !okCancelar;
  } else {
    m_baseNao = QStringLiteral("OK");
    BtNao->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btSim->hide();
  }
  BtNao->setText(legenda(m_baseNao, m_restaNao));
  btCancelar->setVisible(simNaoCancelar);
  if (simNaoCancelar) {
    btSim->move(px(kHelpLeft), 0);
    BtNao->move(px(kSimLeft), 0);
    btCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  }

  // The help button joins the row of the Sim button.
  const int ajudaLeft = pergunta ? kSimLeft - 75 - kButtonWidth : kSimLeft;
  btHelp->move(px(ajudaLeft), btSim->y());

  if (m_restaNao > 0)
    TimerNao->start();
  if (m_restaSim > 0)
    TimerSim->start();
}

void frm2004Info::dimensionaMensagem() {
  QString texto = quebrasNormais(Mensagem);
  const QFontMetrics fm(LblMsg->font());
  const QRect natural = medida(fm, texto);
  int largura = twips(natural.width());
  int altura = twips(natural.height());
  bool quebra = false;

  const int larguraRefL = twips(RefL->width());
  if (largura > larguraRefL) {
    // A word wider than a whole line (a file path, a connection text) gets
    // break points of its own, so the message is never cut at the right edge.
    const int linhas = contaLinhas(comPontosDeQuebra(fm, Mensagem, RefL->width()));
    texto = comPontosDeQuebra(fm, texto, RefL->width());
    const int alturaLinha = twips(medida(QFontMetrics(lblLinha->font()), QStringLiteral("X")).height());
    largura = larguraRefL;
    altura = linhas * alturaLinha + (linhas - 1) * kTwipsPorPixel;
    quebra = true;
  }
  largura = std::max(largura, twips(RefB->width()));
  altura = std::min(altura, twips(RefB->height()));
  altura = std::max(altura, twips(RefL->height()));

  LblMsg->setWordWrap(quebra);
  LblMsg->setText(texto);
  m_largura = largura;
  m_altura = altura;
}

int frm2004Info::contaLinhas(const QString &texto) const {
  const QFontMetrics fm(lblLinha->font());
  const int larguraRefL = twips(RefL->width());
  int linhas = 0;
  // The text is cut at CR LF while one is left, then at a lone CR, then at a
  // lone LF; each piece counts once, measured as it stands.
  const auto conta = [&](const QString &linha) {
    const int largura = twips(medida(fm, quebrasNormais(linha)).width());
    linhas += largura <= larguraRefL ? 1 : (largura - 1) / larguraRefL + 1;
  };
  QString resto = texto;
  for (;;) {
    qsizetype fim = resto.indexOf(QStringLiteral("\r\n"));
    qsizetype tamanho = 2;
    if (fim < 0) {
      fim = resto.indexOf(QLatin1Char('\r'));
      tamanho = 1;
    }
    if (fim < 0)
      fim = resto.indexOf(QLatin1Char('\n'));
    if (fim < 0)
      break;
    conta(resto.left(fim));
    resto = resto.mid(fim + tamanho);
  }
  conta(resto);
  return linhas;
}

void frm2004Info::arranja() {
  LblMsg->setGeometry(px(kMsgLeft), px(kMsgTop), px(m_largura), px(m_altura));

  const int fundoAltura = m_altura + kMsgTop + kRowHeight + 30 + 120 - 60;
  const int fundoLargura = kMsgLeft + m_largura + 120 - 60;
  lblFundo->setGeometry(px(60), px(60), px(fundoLargura), px(fundoAltura));
  lblFundo->lower();

  const int linhaTop = kMsgTop + m_altura + 30;
  frBt->move(px(kMsgLeft + m_largura - kRowWidth), px(linhaTop));
  Imghelp->setGeometry(px(240), px(kMsgTop + kIconSize + 120), px(kIconSize), px(kIconSize));

  setFixedSize(px(fundoLargura + 120), px(fundoAltura + 120));
}

void frm2004Info::focoInicial() {
  if (EcraTipo == 5)
    BtNao->setFocus();
  else if (btHelp->isVisible())
    btHelp->setFocus();
  else if (btSim->isVisible())
    btSim->setFocus();
  else
    BtNao->setFocus();
}

bool frm2004Info::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate && EcraTipo == 5)
    BtNao->setFocus();
  return QDialog::event(e);
}

bool frm2004Info::eventFilter(QObject *watched, QEvent *e) {
  if (e->type() != QEvent::KeyPress)
    return QDialog::eventFilter(watched, e);
  auto *k = static_cast<QKeyEvent *>(e);
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return false;
  // The letters are consumed whether or not they act.
  switch (k->key()) {
  case Qt::Key_A:
    if (m_teclaAjuda)
      btHelp_Click();
    return true;
  case Qt::Key_S:
    if (m_teclaSim)
      btSim_Click();
    return true;
  case Qt::Key_N:
    if (m_teclaNao)
      BtNao_Click();
    return true;
  case Qt::Key_Escape:
    BtNao_Click();
    return true;
  default:
    return false;
  }
}

void frm2004Info::btHelp_Click() {
  // The question stays open while the help is read.
  DialogService::current().help(this, m_helpID, DialogService::currentHelpFile());
}

void frm2004Info::btSim_Click() {
  TimerNao->stop();
  TimerSim->stop();
  bContinua = true;
  done(QDialog::Accepted);
}

void frm2004Info::BtNao_Click() {
  TimerNao->stop();
  TimerSim->stop();
  bContinua = false;
  done(QDialog::Rejected);
}

void frm2004Info::TimerNao_Timer() {
  --m_restaNao;
  BtNao->setText(m_baseNao + QLatin1Char('(') + QString::number(m_restaNao) + QLatin1Char(')'));
  if (m_restaNao <= 0)
    BtNao_Click();
}

void frm2004Info::TimerSim_Timer() {
  --m_restaSim;
  btSim->setText(m_baseSim + QLatin1Char('(') + QString::number(m_restaSim) + QLatin1Char(')'));
  if (m_restaSim <= 0)
    btSim_Click();
}
