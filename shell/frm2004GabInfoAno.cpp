/*
 * Shows the facts of the company, its processing year, the SQL engine and the database in a dialog
 * that can also ask a yes-or-no question. The constructor builds empty labels and Carregar fills
 * them; Cria does both and returns no window if loading fails. Later showings load again, and
 * dispoe turns m_TipoUso into button texts, a message band and the flags that tell tecla which
 * letters may act. The answer is left in m_Continua, which sim sets and which reject and each new
 * showing clear.
 */
#include "frm2004GabInfoAno.h"

#include "Cls2004Ano.h"
#include "Cls2019DataBase.h"
#include "ClsAppContexto.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/RotuloCaminho.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int TempoFactos = 240; // seconds, for the engine's facts
constexpr int TwipsPorPixel = 15;

// Indexed by the state number of the year, in the same order as the icons in imagemEstado. A new
// state needs an entry in both tables and a higher limit in imagemEstado and Carregar.
const char *const kEstados[] = {"Aberta", "Pendente", "Encerrada", "Fechada"};
const char *const kMoedas[] = {"Escudos", "Euros"};

QLabel *valor(QWidget *pai, const QString &nome) {
  auto *l = new QLabel(pai);
  l->setObjectName(nome);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// A path: as long as the data folder makes it, shortened in the middle to the
// room the window has, whole in its tip.
RotuloCaminho *caminho(QWidget *pai, const QString &nome) {
  auto *l = new RotuloCaminho(pai);
  l->setObjectName(nome);
  return l;
}

// The pictures of the states, the currencies and the buttons.
QIcon imagemEstado(const QStyle *s, int estado) {
  // State 2, "Encerrada", gets the save icon. A number outside 0 to 3 gives an empty icon, whose
  // null pixmap clears the picture instead of leaving the one shown before.
  static const QStyle::StandardPixmap p[] = {QStyle::SP_DialogOpenButton, QStyle::SP_MessageBoxWarning,
                                             QStyle::SP_DialogSaveButton, QStyle::SP_MessageBoxCritical};
  return estado >= 0 && estado < 4 ? s->standardIcon(p[estado]) : QIcon();
}

} // namespace

// Reads no data, so Carregar has to run before there is anything to show. dispoe comes last
// because it works on the buttons and the band created above it.
frm2004GabInfoAno::frm2004GabInfoAno(QWidget *parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(QStringLiteral("Informações do Ano de Processamento"));
  // 9000 twips at 15 to the pixel make 600 pixels.
  setMinimumWidth(9000 / TwipsPorPixel);

  auto *empresa = new QGroupBox(QStringLiteral(" Empresa"), this);
  {
    auto *v = new QVBoxLayout(empresa);
    for (int i = 0; i < 4; ++i)
      v->addWidget(lEmp[i] = valor(empresa, QStringLiteral("lEmp_%1").arg(i)));
  }
  auto *ano = new QGroupBox(QStringLiteral(" Ano"), this);
  {
    auto *g = new QGridLayout(ano);
    imgEstado = valor(ano, QStringLiteral("imgEstado"));
    lEstado = valor(ano, QStringLiteral("lEstado"));
    ImgMoeda = valor(ano, QStringLiteral("ImgMoeda"));
    lMoeda = valor(ano, QStringLiteral("lMoeda"));
    lFormato = valor(ano, QStringLiteral("lFormato"));
    g->addWidget(new QLabel(QStringLiteral("Estado"), ano), 0, 0);
    g->addWidget(imgEstado, 0, 1);
    g->addWidget(lEstado, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Moeda"), ano), 1, 0);
    g->addWidget(ImgMoeda, 1, 1);
    g->addWidget(lMoeda, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Formato"), ano), 2, 0);
    g->addWidget(lFormato, 2, 2);
    g->setColumnStretch(2, 1);
  }
  auto *pastas = new QGroupBox(this);
  {
    auto *g = new QGridLayout(pastas);
    lblFile = caminho(pastas, QStringLiteral("lblFile"));
    lblImagem = caminho(pastas, QStringLiteral("lblImagem"));
    g->addWidget(new QLabel(QStringLiteral(" Pasta Ficheiros"), pastas), 0, 0);
    g->addWidget(lblFile, 0, 1);
    g->addWidget(new QLabel(QStringLiteral(" Pasta Imagens "), pastas), 1, 0);
    g->addWidget(lblImagem, 1, 1);
    g->setColumnStretch(1, 1);
  }
  auto *motor = new QGroupBox(QStringLiteral(" Motor de SQL "), this);
  {
    auto *v = new QVBoxLayout(motor);
    for (int i = 0; i < 4; ++i)
      v->addWidget(lSQL[i] = valor(motor, QStringLiteral("lSQL_%1").arg(i)));
  }
  auto *base = new QGroupBox(QStringLiteral(" Base de dados"), this);
  {
    auto *g = new QGridLayout(base);
    // Five lines: the box of index 3 is not part of the window.
    const char *rotulos[6] = {"Nome", "Ficheiro dados", "Ficheiro log", nullptr, "Último Backup", "Ficheiro Backup"};
    // The index is also the grid row and the number in the object name. Skipping 3 leaves
    // lbInfo[3] without a label, so it must not be used; Carregar writes 0, 1, 2, 4 and 5.
    for (int i = 0; i < 6; ++i) {
      if (!rotulos[i])
        continue;
      // The data, log and backup files are paths.
      lbInfo[i] = i == 1 || i == 2 || i == 5 ? caminho(base, QStringLiteral("lbInfo_%1").arg(i))
                                             : valor(base, QStringLiteral("lbInfo_%1").arg(i));
      g->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), base), i, 0);
      g->addWidget(lbInfo[i], i, 1);
    }
    g->setColumnStretch(1, 1);
  }

  lblFundoMsg = new QFrame(this);
  lblFundoMsg->setObjectName(QStringLiteral("lblFundoMsg"));
  lblFundoMsg->setFrameShape(QFrame::StyledPanel);
  lblFundoMsg->setAutoFillBackground(true);
  // Background and text take the paired tooltip roles of the palette, so they keep matching when
  // the theme changes.
  lblFundoMsg->setBackgroundRole(QPalette::ToolTipBase);
  lblMsg = new QLabel(lblFundoMsg);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setWordWrap(true);
  lblMsg->setForegroundRole(QPalette::ToolTipText);
  // Starts from the label's own font so that only the weight changes.
  QFont negrito = lblMsg->font();
  negrito.setBold(true);
  lblMsg->setFont(negrito);
  (new QHBoxLayout(lblFundoMsg))->addWidget(lblMsg);

  btSim = new QPushButton(this);
  btSim->setObjectName(QStringLiteral("btSim"));
  btNao = new QPushButton(this);
  btNao->setObjectName(QStringLiteral("btNao"));
  btSim->installEventFilter(this);
  btNao->installEventFilter(this);
  connect(btSim, &QPushButton::clicked, this, &frm2004GabInfoAno::sim);
  // Escape and the window's close button also end in reject, so each of these ways out clears
  // m_Continua.
  connect(btNao, &QPushButton::clicked, this, &frm2004GabInfoAno::reject);

  auto *grelha = new QGridLayout;
  grelha->addWidget(empresa, 0, 0);
  grelha->addWidget(ano, 0, 1);
  grelha->addWidget(pastas, 1, 0, 1, 2);
  grelha->addWidget(motor, 2, 0, 1, 2);
  grelha->addWidget(base, 3, 0, 1, 2);
  // The message band takes the place of "&Sim" when that button is hidden.
  auto *baixo = new QHBoxLayout;
  // While visible, the band takes the spare width through its stretch of 1. When it is hidden the
  // empty stretch takes over and keeps the buttons on the right.
  baixo->addWidget(lblFundoMsg, 1);
  baixo->addStretch(0);
  baixo->addWidget(btSim);
  baixo->addWidget(btNao);
  auto *v = new QVBoxLayout(this);
  v->addLayout(grelha);
  v->addLayout(baixo);
  dispoe();
}

// The caller gets a loaded window or nullptr, and must test for it: on failure the half-made
// window is deleted and the error already shown.
frm2004GabInfoAno *frm2004GabInfoAno::Cria(QWidget *parent) {
  auto *w = new frm2004GabInfoAno(parent);
  QString erro;
  if (!w->Carregar(erro)) {
    delete w;
    QString msg = QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ");
    CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
    return nullptr;
  }
  return w;
}

// Fills the labels from the session, the application context, the current year and the server. The
// year's database is described only when AppLigacao() is true and LigacaoAno is not empty.
bool frm2004GabInfoAno::Carregar(QString &erro) {
  const Sessao &s = Sessao::atual();
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  const Cls2004Ano &a = Cls2004Ano::atual();
  // Without a year connected the window describes the main database.
  const QString ligacao = CV2004RotinasBase::DecifraSenhaLigacao(
      ctx.AppLigacao() && !s.LigacaoAno.isEmpty() ? s.LigacaoAno : s.LigacaoPrincipal);

  Cls2019DataBase factos;
  const int tempo = TempoFactos;
  factos.ObterDados(ligacao, tempo, tempo, QString()); // a failure leaves the start values

  // The connection is opened only to learn whether the database answers; no query runs on it. The
  // test comes before the first setText, so a failure returns the reason in erro and leaves the
  // labels as they were.
  auto cn = DbConnection::open(ligacao, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!cn)
    return false;

  lEmp[0]->setText(ctx.AppEmpresa());
  lEmp[1]->setText(ctx.AppEmpMorada());
  lEmp[2]->setText(ctx.AppEmpCPostal());
  lEmp[3]->setText(ctx.AppEmpNCtr());
  const int estado = a.Estado();
  const int moeda = a.Moeda();
  const int lado = style()->pixelMetric(QStyle::PM_SmallIconSize);
  imgEstado->setPixmap(imagemEstado(style(), estado).pixmap(lado, lado));
  ImgMoeda->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(lado, lado));
  // The same range check as for the icon: an unknown state leaves the text empty instead of
  // reading past the table.
  lEstado->setText(estado >= 0 && estado < 4 ? QString::fromUtf8(kEstados[estado]) : QString());
  lMoeda->setText(moeda >= 0 && moeda < 2 ? QString::fromUtf8(kMoedas[moeda]) : QString());
  // Joins format and number of decimals: a format F with 2 decimals reads "F:2".
  lFormato->setText(a.FormatoMoeda() + QStringLiteral(":") + QString::number(a.CasasDecimais()));
  lblFile->setText(QStringLiteral(": ") + ctx.AppEmpPathFiles());
  lblImagem->setText(QStringLiteral(": ") + ctx.AppEmpPathImagens());
  lSQL[0]->setText(factos.SQLVersion());
  lSQL[1]->setText(factos.SQLProductLevel());
  lSQL[2]->setText(factos.SQLEdition());
  lSQL[3]->setText(factos.SQLProductVersion());
  lbInfo[0]->setText(QStringLiteral(": ") + factos.NomeBD());
  lbInfo[1]->setText(QStringLiteral(": ") + factos.FicheiroDados());
  lbInfo[2]->setText(QStringLiteral(": ") + factos.FicheiroLog());
  lbInfo[4]->setText(QStringLiteral(": ") + factos.DataBackup());
  lbInfo[5]->setText(QStringLiteral(": ") + factos.FicheiroBackup());
  return true;
}

// Sets up the window for its use. With 2 it asks, with Sim and Não; with 1 it shows the message
// and one button; with 0 that button alone. The constructor and each showing call it, so m_TipoUso
// and m_PerguntaUso must be set before the window is shown.
void frm2004GabInfoAno::dispoe() {
  const QStyle *s = style();
  // The window is reused, so flags and default buttons are cleared first; otherwise those of the
  // previous use would remain.
  m_podeSim = m_podeNao = m_podeFechar = false;
  btSim->setVisible(m_TipoUso == 2);
  btSim->setDefault(false);
  btNao->setDefault(false);
  btSim->setAutoDefault(false);
  btNao->setAutoDefault(false);
  if (m_TipoUso == 2) {
    btSim->setText(QStringLiteral("&Sim"));
    btSim->setIcon(s->standardIcon(QStyle::SP_DialogYesButton));
    btSim->setDefault(true);
    btNao->setText(QStringLiteral("&Não"));
    btNao->setIcon(s->standardIcon(QStyle::SP_DialogNoButton));
    m_podeSim = m_podeNao = true;
  } else {
    btNao->setText(QStringLiteral("&Fechar"));
    btNao->setIcon(s->standardIcon(m_TipoUso == 1 ? QStyle::SP_DialogNoButton : QStyle::SP_DialogCloseButton));
    btNao->setDefault(true);
    if (m_TipoUso == 1)
      m_podeNao = true;
    else
      m_podeFechar = true;
  }
  lblFundoMsg->setVisible(m_TipoUso != 0);
  lblMsg->setText(m_TipoUso != 0 ? m_PerguntaUso : QString());
}

void frm2004GabInfoAno::showEvent(QShowEvent *evento) {
  // Clears the answer of the previous showing, so that an old yes cannot pass for a new one.
  m_Continua = false;
  // The main window keeps one instance and shows it again and again: the
  // facts (a backup made meanwhile, another year chosen) are read at each showing.
  if (m_mostrada) {
    QString erro;
    Carregar(erro);
  }
  m_mostrada = true;
  // Has to run before the focus is set below, since it decides whether btSim is visible and a
  // hidden button cannot take the focus.
  dispoe();
  QDialog::showEvent(evento);
  (m_TipoUso == 2 ? btSim : btNao)->setFocus();
}

// Returns true for S, N and F even when the matching flag is off: the letter is then used up
// without effect. Other keys return false and keep their normal handling.
bool frm2004GabInfoAno::tecla(int chave) {
  switch (chave) {
  case Qt::Key_S:
    if (m_podeSim)
      sim();
    return true;
  case Qt::Key_N:
    if (m_podeNao)
      reject();
    return true;
  case Qt::Key_F:
    if (m_podeFechar)
      reject();
    return true;
  default:
    return false;
  }
}

void frm2004GabInfoAno::keyPressEvent(QKeyEvent *evento) {
  // Shift is ignored, so "s" and "S" act alike. With Ctrl or Alt held the key goes on to Qt, which
  // keeps the Alt shortcuts of the buttons working; Enter and Escape also reach QDialog this way.
  if ((evento->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier && tecla(evento->key()))
    return;
  QDialog::keyPressEvent(evento);
}

bool frm2004GabInfoAno::eventFilter(QObject *objeto, QEvent *evento) {
  // The letters reach the window before the focused button.
  if (evento->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(evento);
    // Returning true stops the event here, so keyPressEvent does not see the same key and one
    // press gives one answer.
    if ((k->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier && tecla(k->key()))
      return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

void frm2004GabInfoAno::sim() {
  // Set before accept, which emits its signals at once: a slot connected to them already reads the
  // new value.
  m_Continua = true;
  accept();
}

void frm2004GabInfoAno::reject() {
  m_Continua = false;
  QDialog::reject();
}
