/*
 * Converts the open year's database to euros from a dialog with two buttons, one for the whole
 * conversion and one for the IRS table lines alone. Both handlers take their connection from
 * ligacao(), hand ConversaoEuro a set of callbacks from progresso() that move the bars and status
 * panels, and tell the outcome in a notice. The window's own connection is opened at the first
 * show, shared by both handlers and dropped after a successful whole conversion. A later click
 * then opens a new one.
 */
#include "frmActEuro.h"

#include "ConversaoEuro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Conversão Euro");
}

frmActEuro::frmActEuro(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmActEuro"));
  setWindowTitle(kCaption);
  auto *l = new QVBoxLayout(this);
  // The frame holds the title, the tables of a run, the time-out and the bars; the isolated IRS limits and the
  // buttons stand outside it.
  auto *frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("frame"));
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Sunken);
  auto *f = new QVBoxLayout(frame);
  l->addWidget(frame);
  auto *titulo = new QLabel(QStringLiteral("CONVERSÃO EURO"), frame);
  titulo->setObjectName(QStringLiteral("Label1"));
  f->addWidget(titulo);
  // The tables of a run: all of them, always (the conversion is one whole),
  // so their boxes show ticked and cannot be unticked.
  int i = 0;
  for (const char *tabela :
       {"Códigos Remuneração ", "Descontos", "Funcionário", "Linhas Recibo", "Recibos", "Reclassificado",
        "Remunerações Recibos Reclassificados", "Remunerações", "Resumo Recibo"}) {
    auto *c = new QCheckBox(QString::fromUtf8(tabela), frame);
    // The nine captions take the names EcrFlag_0 to EcrFlag_8, and the box for the IRS lines
    // outside the frame continues the series as EcrFlag_9.
    c->setObjectName(QStringLiteral("EcrFlag_%1").arg(i++));
    c->setChecked(true);
    c->setEnabled(false);
    f->addWidget(c);
  }
  // The command time-out, shown; the window's connection keeps its 120 s.
  auto *tempo = new QHBoxLayout;
  auto *lblTempo = new QLabel(QStringLiteral("Time Out ="), frame);
  lblTempo->setObjectName(QStringLiteral("Label2"));
  EcrTimeOut = new QSpinBox(frame);
  EcrTimeOut->setObjectName(QStringLiteral("EcrTimeOut"));
  EcrTimeOut->setRange(0, 32767);
  EcrTimeOut->setValue(120);
  lblTempo->setBuddy(EcrTimeOut);
  tempo->addWidget(lblTempo);
  tempo->addWidget(EcrTimeOut);
  tempo->addStretch(1);
  f->addLayout(tempo);
  for (int b = 0; b < 3; ++b) {
    ProgBar[b] = new QProgressBar(frame);
    ProgBar[b]->setObjectName(QStringLiteral("ProgBar_%1").arg(b));
    ProgBar[b]->setVisible(false);
    f->addWidget(ProgBar[b]);
  }
  EcrFlag9 = new QCheckBox(QStringLiteral("Linhas Tabela IRS (isolada)"), this);
  EcrFlag9->setObjectName(QStringLiteral("EcrFlag_9"));
  l->addWidget(EcrFlag9);
  auto *teclas = new QHBoxLayout;
  Botao = new QPushButton(QStringLiteral("&Converter EUROS"), this);
  Botao->setObjectName(QStringLiteral("Botao"));
  btIRS = new QPushButton(QStringLiteral("Converter T.IRS"), this);
  btIRS->setObjectName(QStringLiteral("btIRS"));
  teclas->addWidget(Botao);
  teclas->addWidget(btIRS);
  l->addLayout(teclas);
  StBar = new QStatusBar(this);
  StBar->setObjectName(QStringLiteral("StBar"));
  StBar->setSizeGripEnabled(false);
  for (int p = 0; p < 3; ++p) {
    Painel[p] = new QLabel(this);
    // Object names count from 1 while the array counts from 0: Painel[0] is StBar_1. The bars'
    // names keep the array index, so ProgBar[0] is ProgBar_0.
    Painel[p]->setObjectName(QStringLiteral("StBar_%1").arg(p + 1));
    StBar->addWidget(Painel[p], 1);
  }
  l->addWidget(StBar);
  connect(Botao, &QPushButton::clicked, this, [this] { ConverteEuros(); });
  connect(btIRS, &QPushButton::clicked, this, [this] { ConverteLinhasTabIRS(); });
}

frmActEuro::~frmActEuro() = default;

void frmActEuro::Regista() {
  RegistoJanelas::regista(QStringLiteral("frmActEuro"), [](QWidget *pai) -> QWidget * { return new frmActEuro(pai); });
}

void frmActEuro::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window. The flag is set before the attempt, so a failed opening is not repeated by showing the
  // window again, only by a button.
  if (!e->spontaneous() && !m_aberta) {
    m_aberta = true;
    ligacao();
  }
}

// A caller's connection takes precedence and is never closed here. A failed opening leaves m_cn
// null, so each further call tries again and gives its notice again. The session's connection
// string is read only at opening: a connection already open stays on its database.
DbConnection *frmActEuro::ligacao() {
  if (AdoCn)
    return AdoCn;
  if (!m_cn) {
    QString erro;
    m_cn = DbConnection::open(Sessao::atual().LigacaoAno, DbTimeouts{120, 120}, &erro);
    if (!m_cn)
      CV2004RotinasBase::Mensagem(erro, kCaption, 4, 0, this);
  }
  return m_cn.get();
}

// The callbacks capture this and use barra unchecked as the index of both a panel and a bar, so it
// must be 0 to 2 and the window must outlive the run.
ConversaoEuro::Progresso frmActEuro::progresso() {
  ConversaoEuro::Progresso p;
  p.inicia = [this](int barra, const QString &legenda, int maximo) {
    Painel[barra]->setText(legenda);
    ProgBar[barra]->setRange(0, maximo);
    ProgBar[barra]->setValue(0);
    ProgBar[barra]->setVisible(true);
    // Paints at once, because the conversion runs inside the click handler and the event loop does
    // not turn until it returns.
    repaint();
  };
  p.avanca = [this](int barra) { ProgBar[barra]->setValue(ProgBar[barra]->value() + 1); };
  p.termina = [this](int barra) {
    Painel[barra]->clear();
    ProgBar[barra]->setVisible(false);
  };
  // Counts finished tables on bar 0, against the range that ConverteEuros sets before the run.
  p.tabelaFeita = [this] { ProgBar[0]->setValue(ProgBar[0]->value() + 1); };
  return p;
}

// Runs whatever the state of the EcrFlag_9 box. Unlike ConverteEuros, it leaves the connection
// open and does not emit Convertido.
bool frmActEuro::ConverteLinhasTabIRS() {
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  const bool ok = ConversaoEuro::executaIRS(*cn, erro, progresso());
  if (ok)
    CV2004RotinasBase::Mensagem(QStringLiteral("Tabela de IRS Convertida Com sucesso"), kCaption, 1, 0, this);
  else
    CV2004RotinasBase::Mensagem(QStringLiteral("Falha ao Converter Tabela de IRS\r") + erro, kCaption, 1, 0, this);
  return ok;
}

bool frmActEuro::ConverteEuros() {
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  // Qt stacks override cursors, so each one set needs its restore: a return added between the two
  // would leave the wait cursor on for the whole application.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ProgBar[0]->setRange(0, EcrFlag9->isChecked() ? 9 : 8);
  ProgBar[0]->setValue(0);
  ProgBar[0]->setVisible(true);
  Painel[0]->setText(QStringLiteral("OPERAÇÕES"));
  const bool ok = ConversaoEuro::executa(*cn, EcrFlag9->isChecked(), erro, progresso());
  ProgBar[0]->setVisible(false);
  QApplication::restoreOverrideCursor();
  if (ok) {
    // When the connection was the window's own, cn dangles from here on and must not be used.
    // After a failure it stays open for another try.
    m_cn.reset(); // the window's own connection is closed after a run that converted
    CV2004RotinasBase::Mensagem(QStringLiteral("CONVERSÃO PARA EURO CONCLUIDA COM SUCESSO"), kCaption, 1, 0, this);
  } else {
    CV2004RotinasBase::Mensagem(QStringLiteral("FALHAS AO EFECTUAR A CONVERSÃO PARA EURO\r") + erro, kCaption, 1, 0,
                                this);
  }
  Painel[0]->clear();
  if (ok)
    emit Convertido();
  return ok;
}
