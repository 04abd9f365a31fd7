/*
 * Builds a modal dialog that lists tables for one of two operations, lets the user tick rows and
 * hands the ticked names to ManutencaoBase. Construction only lays out the controls; the
 * connection is opened and the list read on the first show, so a caller can still set AdoCn and
 * the time-outs in between. PrepararEcra, CarregarLista and Executar get their connection from
 * ligacao(), which prefers AdoCn to the window's own. The chosen radio button is the only record
 * of the operation, read afresh for each load and each run.
 */
#include "frm2004TabManu.h"

#include "ManutencaoBase.h"
#include "core/CV2004RotinasForms.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const QString kCorvalume = QStringLiteral("Corvalume");
const QString kTitulo = QStringLiteral("Manutenção de Tabelas");
constexpr int TopicoAjuda = 10097;
} // namespace

frm2004TabManu::frm2004TabManu(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004TabManu"));
  setWindowTitle(QStringLiteral("Manutenção da Base de Dados"));
  setModal(true);
  CV2004RotinasForms::AjudaDaJanela(this, TopicoAjuda);
  auto *l = new QVBoxLayout(this);
  OpOperacao0 = new QRadioButton(QStringLiteral("Remover tabelas temporárias"), this);
  OpOperacao0->setObjectName(QStringLiteral("OpOperacao_0"));
  OpOperacao1 = new QRadioButton(QStringLiteral("Optimizar Indíces e Tamanho"), this);
  OpOperacao1->setObjectName(QStringLiteral("OpOperacao_1"));
  OpOperacao0->setChecked(true);
  l->addWidget(OpOperacao0);
  l->addWidget(OpOperacao1);
  LblOperacao = new QLabel(QStringLiteral(" MANUTENÇÃO DE TABELAS"), this);
  LblOperacao->setObjectName(QStringLiteral("LblOperacao"));
  l->addWidget(LblOperacao);
  ListTabelas = new QListWidget(this);
  ListTabelas->setObjectName(QStringLiteral("ListTabelas"));
  ListTabelas->setMinimumSize(340, 260);
  l->addWidget(ListTabelas);
  auto *sel = new QHBoxLayout;
  btSel0 = new QPushButton(QStringLiteral("Seleccionar Todas"), this);
  btSel0->setObjectName(QStringLiteral("btSel_0"));
  btSel1 = new QPushButton(QStringLiteral("Anular Seleccção"), this);
  btSel1->setObjectName(QStringLiteral("btSel_1"));
  sel->addWidget(btSel0);
  sel->addWidget(btSel1);
  sel->addStretch();
  l->addLayout(sel);
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  l->addWidget(lblMsg);
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setVisible(false);
  l->addWidget(Barra);
  auto *teclas = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("Executar"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setEnabled(false);
  CancelButton = new QPushButton(QStringLiteral("Abandonar"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  teclas->addStretch();
  teclas->addWidget(OKButton);
  teclas->addWidget(CancelButton);
  l->addLayout(teclas);
  // Sets no button itself: each row whose state changes emits itemChanged, and that handler
  // decides whether "Executar" is enabled.
  auto marca = [this](Qt::CheckState s) {
    for (int i = 0; i < ListTabelas->count(); ++i)
      ListTabelas->item(i)->setCheckState(s);
  };
  connect(btSel0, &QPushButton::clicked, this, [marca] { marca(Qt::Checked); });
  connect(btSel1, &QPushButton::clicked, this, [marca] { marca(Qt::Unchecked); });
  // clicked comes from the user and not from setChecked, so the default choice made above reads no
  // list during construction. Clicking the operation already chosen reads its list again.
  connect(OpOperacao0, &QRadioButton::clicked, this, [this] { CarregarLista(); });
  connect(OpOperacao1, &QRadioButton::clicked, this, [this] { CarregarLista(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { Executar(); });
  // "Executar" follows the checks: enabled while a row is ticked.
  connect(ListTabelas, &QListWidget::itemChanged, this, [this] {
    // The scan stops at the first ticked row; unticking the last one leaves algum false and
    // disables the button.
    bool algum = false;
    for (int i = 0; i < ListTabelas->count() && !algum; ++i)
      algum = ListTabelas->item(i)->checkState() == Qt::Checked;
    OKButton->setEnabled(algum);
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

frm2004TabManu::~frm2004TabManu() = default;

void frm2004TabManu::Regista() {
  RegistoJanelas::regista(QStringLiteral("frm2004TabManu"),
                          [](QWidget *pai) -> QWidget * { return new frm2004TabManu(pai); });
}

void frm2004TabManu::setVisible(bool visivel) {
  // The flag is raised before the loading, so hiding and showing the window again keeps its list
  // and ticks. AdoCn and the time-outs must be set before this first show to count in it.
  if (visivel && !m_carregado) {
    m_carregado = true;
    // The caption names the year's database as its connection text gives it.
    QString base;
    // A connection handed in names its own database; otherwise the name is taken from the
    // session's text, without needing an open connection.
    if (AdoCn)
      base = AdoCn->databaseName();
    else
      CV2004RotinasBase::BaseDaLigacao(Sessao::atual().LigacaoAno, base);
    setWindowTitle(base + QStringLiteral(" - Manutenção Tabelas"));
    PrepararEcra();
  }
  QDialog::setVisible(visivel);
}

DbTimeouts frm2004TabManu::Tempos() const {
  // Applied to each time-out separately: the default 0 and 59 both give 2500, while 60 stays 60.
  const auto minimo = [](int t) { return t < 60 ? 2500 : t; };
  return DbTimeouts{minimo(ConnectionTimeConn), minimo(ConnectionTimeCmd)};
}

// Returns a borrowed pointer, or null when there is no connection. The window's own connection is
// opened on first use and kept in m_cn, so a pointer taken earlier is dead once PrepararEcra
// resets it.
DbConnection *frm2004TabManu::ligacao() {
  if (AdoCn)
    return AdoCn;
  // After a failed opening m_semLigacao stays set, so later calls return null without a second
  // attempt or a second error dialog.
  if (!m_cn && !m_semLigacao) {
    QString erro;
    m_cn = DbConnection::open(Sessao::atual().LigacaoAno, Tempos(), &erro);
    m_semLigacao = !m_cn;
    if (!m_cn) {
      QString m = QStringLiteral("FALHA AO PREPARA ECRÃ");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      lblMsg->setText(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"));
    }
  }
  return m_cn.get();
}

void frm2004TabManu::PrepararEcra() {
  // The connection the window opened is closed and opened again (one handed
  // to it is its owner's to keep).
  if (m_cn && !AdoCn) {
    m_cn.reset();
    m_semLigacao = false;
  }
  // Asked before the list is loaded, so a failure has already written its text to lblMsg; the
  // label is then cleared only when there is a connection.
  const bool ligado = ligacao() != nullptr;
  CarregarLista();
  // CarregarLista does not enable or disable this button when it succeeds, so it is done here to
  // match rows that all start unticked.
  OKButton->setEnabled(false);
  Barra->setVisible(false);
  if (ligado)
    lblMsg->clear();
}

bool frm2004TabManu::CarregarLista() {
  const bool optimizar = OpOperacao1->isChecked();
  LblOperacao->setText(optimizar ? QStringLiteral(" Optimizar indíces de pesquisa nas Tabelas")
                                 : QStringLiteral(" Remover Tabelas temporárias"));
  DbConnection *cn = ligacao();
  // Without a connection nothing can be chosen or run; the list keeps what it showed.
  OpOperacao0->setEnabled(cn);
  OpOperacao1->setEnabled(cn);
  if (!cn) {
    btSel0->setEnabled(false);
    btSel1->setEnabled(false);
    OKButton->setEnabled(false);
    return false;
  }
  ListTabelas->clear();
  QStringList nomes;
  QString erro;
  // The result and the names are handled apart: a failure is reported, yet whatever names were
  // returned are still listed.
  const bool ok = ManutencaoBase::tabelas(
      *cn, optimizar ? ManutencaoBase::Operacao::Optimizar : ManutencaoBase::Operacao::Remover, nomes, erro);
  if (!ok) {
    if (optimizar) {
      QString m = QStringLiteral("FALHA AO LER TABELAS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    } else {
      CV2004RotinasBase::Mensagem(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"), windowTitle(), 1, 0, this);
    }
  }
  // A list loaded again leaves "Executar" as it was. The bar counts the
  // rows as they come, each named as it is added.
  if (!nomes.isEmpty()) {
    // setCheckState on a new row would emit itemChanged, and its handler would disable "Executar".
    // Only the list widget's own signals are held back; its model still tells the view about the
    // new rows.
    const QSignalBlocker calado(ListTabelas);
    Barra->setRange(0, int(nomes.size()));
    Barra->setValue(0);
    Barra->setVisible(true);
    for (const QString &n : nomes) {
      Barra->setValue(Barra->value() + 1);
      lblMsg->setText(n);
      auto *it = new QListWidgetItem(n, ListTabelas);
      it->setCheckState(Qt::Unchecked);
      ListTabelas->setCurrentItem(it);
      // Painted at once, because the loop does not return to the event loop between rows.
      ListTabelas->repaint();
    }
    // Each added row became the current one, so the selection goes back to the top at the end.
    ListTabelas->setCurrentRow(0);
    Barra->setVisible(false);
  }
  btSel0->setEnabled(!nomes.isEmpty());
  btSel1->setEnabled(!nomes.isEmpty());
  lblMsg->clear();
  return ok;
}

bool frm2004TabManu::Executar() {
  const bool optimizar = OpOperacao1->isChecked();
  QStringList nomes;
  for (int i = 0; i < ListTabelas->count(); ++i)
    if (ListTabelas->item(i)->checkState() == Qt::Checked)
      nomes << ListTabelas->item(i)->text();
  // "Executar" can still be enabled after the other operation's list replaced the ticked one, so
  // an empty choice is answered here.
  if (nomes.isEmpty()) {
    CV2004RotinasBase::Mensagem(optimizar ? QStringLiteral("Não selecionou tabelas para optimizar")
                                          : QStringLiteral("Não selecionou tabelas para remover"),
                                kCorvalume, 1, 0, this);
    return false;
  }
  if (!CV2004RotinasBase::Mensagem(optimizar ? QStringLiteral("Confirma a optimização destas Tabelas")
                                             : QStringLiteral("Confirma a Remoção destas Tabelas"),
                                   kTitulo, 3, 0, this))
    return false;
  // Fetched only after the confirmation, so a refusal never opens a connection.
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  // Set after the last early return, so it is always paired with the restore below, which comes
  // before the closing message.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The bar counts the chosen tables; the message names each as its turn comes.
  Barra->setRange(0, int(nomes.size()));
  Barra->setValue(0);
  Barra->setVisible(true);
  const auto aCada = [this](const QString &tabela) {
    lblMsg->setText(tabela);
    Barra->setValue(Barra->value() + 1);
    // Repaints the whole dialog at once, since the operation runs inside this call and the event
    // loop is not reached.
    repaint();
  };
  const bool ok =
      optimizar ? ManutencaoBase::optimiza(*cn, nomes, erro, aCada) : ManutencaoBase::remove(*cn, nomes, erro, aCada);
  Barra->setVisible(false);
  lblMsg->clear();
  QApplication::restoreOverrideCursor();
  if (ok)
    CV2004RotinasBase::Mensagem(QStringLiteral("Operação concluída com sucesso."), kCorvalume, 1, 0, this);
  else
    CV2004RotinasBase::MostraErro(erro, 0);
  // A removal, done or not, leaves a fresh connection and the list read anew.
  if (!optimizar)
    PrepararEcra();
  // Reports the operation alone; a failure while reloading the list after a removal does not
  // change it.
  return ok;
}
