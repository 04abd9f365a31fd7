/*
 * Shows a check's alerts one at a time, in a window that shares the checker holding them. Every
 * move goes through the combo: the buttons only shift its index, and its change signal calls
 * escolhe, which fills the text and sets which buttons are on. Combo rows count from 0 and alerts
 * from 1, hence the + 1 on the way from one to the other.
 */
#include "frm06Alertas.h"

#include "Cls06Alertas.h"
#include "core/ArrumacaoJanela.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "listings/cls2023ListaVer.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

using ArrumacaoJanela::ParaPixeis;

frm06Alertas::frm06Alertas(std::shared_ptr<Cls06Alertas> alertas, QWidget *dono)
    : QWidget(dono, Qt::Window), m_alertas(std::move(alertas)) {
  setObjectName(QStringLiteral("frm06Alertas"));
  setWindowTitle(QStringLiteral("Alertas"));
  // Closing deletes the window, which runs the destructor, so it must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  m_base = new QFrame(this);
  m_base->setObjectName(QStringLiteral("frBase"));
  auto *g = new QGridLayout(m_base);
  m_lista = new QComboBox(m_base);
  m_lista->setObjectName(QStringLiteral("EcrList"));
  m_texto = new QPlainTextEdit(m_base);
  m_texto->setObjectName(QStringLiteral("EcrTxt"));
  m_texto->setReadOnly(true);
  g->addWidget(m_lista, 0, 0);
  g->addWidget(m_texto, 1, 0);
  auto *botoes = new QHBoxLayout;
  const char *legendas[4] = {"Fechar", "Anterior", "Seguinte", "Listagem"};
  for (int i = 0; i < 4; ++i) {
    m_botoes[i] = new QPushButton(QString::fromUtf8(legendas[i]), m_base);
    m_botoes[i]->setObjectName(QStringLiteral("Botao_%1").arg(i));
    botoes->addWidget(m_botoes[i]);
  }
  g->addLayout(botoes, 2, 0);
  const int n = m_alertas ? m_alertas->NumeroAlertas() : 0;
  // With three alerts the first row reads "1 / 3 - " and its title. The title goes in last, so a
  // "%1" inside it is not taken for a marker.
  for (int k = 1; k <= n; ++k)
    m_lista->addItem(QStringLiteral("%1 / %2 - %3").arg(k).arg(n).arg(m_alertas->AlertaTitulo(k)));
  // Connected after the rows are in: the first addItem already makes row 0 current and would call
  // escolhe too early.
  connect(m_lista, &QComboBox::currentIndexChanged, this, [this](int i) { escolhe(i + 1); });
  connect(m_botoes[0], &QPushButton::clicked, this, &QWidget::close);
  connect(m_botoes[1], &QPushButton::clicked, this, [this] { m_lista->setCurrentIndex(m_lista->currentIndex() - 1); });
  connect(m_botoes[2], &QPushButton::clicked, this, [this] { m_lista->setCurrentIndex(m_lista->currentIndex() + 1); });
  connect(m_botoes[3], &QPushButton::clicked, this, &frm06Alertas::AbreListagem);
  resize(ParaPixeis(6300), ParaPixeis(4170));
  if (dono) {
    // Needs the size set above. An owner 1000 wide and a window 420 wide give an offset of 290,
    // mapped to the screen because a top-level window moves in screen coordinates.
    const QRect r = dono->rect();
    move(dono->mapToGlobal(QPoint((r.width() - width()) / 2, (r.height() - height()) / 2)));
  }
  // 0 is no alert: the text stays empty and only "Fechar" is enabled.
  escolhe(n > 0 ? 1 : 0);
}

frm06Alertas::~frm06Alertas() {
  // The checker's connection goes with the window.
  if (m_alertas)
    m_alertas->Fechar();
}

void frm06Alertas::escolhe(int k) {
  const int n = m_alertas ? m_alertas->NumeroAlertas() : 0;
  // Tested before any call on alert k, so a null checker or an outside number never reaches
  // AlertaTipo or AlertaMsg.
  const bool valido = k >= 1 && k <= n;
  m_botoes[2]->setEnabled(valido && k < n);
  m_botoes[1]->setEnabled(valido && k > 1);
  m_botoes[3]->setEnabled(valido && m_alertas->AlertaTipo(k) > 0);
  if (!valido) {
    m_texto->clear();
    return;
  }
  m_texto->setPlainText(m_alertas->AlertaMsg(k));
}

void frm06Alertas::AbreListagem() {
  // An empty list has index -1, which gives 0 and returns below.
  const int k = m_lista->currentIndex() + 1;
  if (!m_alertas || k < 1 || k > m_alertas->NumeroAlertas())
    return;
  const Sessao &s = Sessao::atual();
  ContextoListagem ctx;
  ctx.utilizador = m_alertas->User();
  ctx.ligacaoAno = s.LigacaoAno;
  ctx.tempos = {s.TempoLigacao, s.TempoComando};
  cls2023ListaVer entrada(ctx);
  Cls2004ListaParSql *parametros = nullptr;
  // The listing runs on the database its alert was found in.
  if (!entrada.MostrarListagem(parentWidget(), m_alertas->AlertaNumero(k), parametros, false, nullptr, false, QString(),
                               m_alertas->Ligacao(m_alertas->AlertaUso(k))))
    CV2004RotinasBase::Mensagem(entrada.MsgErro(), QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0,
                                this);
}

void frm06Alertas::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  const int margem = ParaPixeis(90);
  // In a 420 by 278 window with a margem of 6, the frame is 408 by 260 at (6, 12), leaving 6 free
  // below.
  m_base->resize(width() - 12, height() - margem - 12);
  m_base->move((width() - m_base->width()) / 2, (height() - m_base->height() - margem) / 2 + margem);
}
