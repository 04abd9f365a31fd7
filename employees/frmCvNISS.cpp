/*
 * Fills a grid with proposed number conversions and applies those the user leaves ticked. The
 * first showing runs Carrega, which keeps the proposals in m_propostas and draws one row for each
 * in the same order; Converter later pairs row and proposal by index, so the two must change
 * together. Both reach the database through ligacao, and a caller that wants its own connection
 * has to set AdoCn before the dialog is shown. Finding and writing the numbers is left to
 * ConversaoNISS, while the right, the confirmation and the messages are handled here.
 */
#include "frmCvNISS.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Converter NISS de 9 para 11");
constexpr int DireitoFuncionarios = 58;
} // namespace

frmCvNISS::frmCvNISS(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCvNISS"));
  setWindowTitle(kTitulo);
  setModal(true);
  auto *l = new QVBoxLayout(this);
  lblInfo = new QLabel(this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setWordWrap(true);
  l->addWidget(lblInfo);
  GridNISS = new QTableWidget(0, 4, this);
  GridNISS->setObjectName(QStringLiteral("GridNISS"));
  GridNISS->setHorizontalHeaderLabels(
      {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("NISS (9)"), QStringLiteral("NISS (11)")});
  GridNISS->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridNISS->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridNISS->verticalHeader()->hide();
  GridNISS->horizontalHeader()->setStretchLastSection(true);
  GridNISS->setColumnWidth(0, 90);
  GridNISS->setColumnWidth(1, 260);
  GridNISS->setColumnWidth(2, 110);
  GridNISS->setMinimumSize(600, 300);
  l->addWidget(GridNISS);
  auto *teclas = new QHBoxLayout;
  cmdConverter = new QPushButton(QStringLiteral("Converter"), this);
  cmdConverter->setObjectName(QStringLiteral("cmdConverter"));
  cmdFechar = new QPushButton(QStringLiteral("Fechar"), this);
  cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
  teclas->addStretch();
  teclas->addWidget(cmdConverter);
  teclas->addWidget(cmdFechar);
  l->addLayout(teclas);
  connect(cmdConverter, &QPushButton::clicked, this, [this] { Converter(); });
  connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
}

frmCvNISS::~frmCvNISS() = default;

void frmCvNISS::Regista() {
  RegistoJanelas::regista(QStringLiteral("frmCvNISS"), [](QWidget *pai) -> QWidget * { return new frmCvNISS(pai); });
}

// Loading waits for the first show, which leaves the caller time to set AdoCn after construction.
// The flag goes up before Carrega runs, so a failed load is not repeated by showing the dialog
// again.
void frmCvNISS::setVisible(bool visivel) {
  if (visivel && !m_carregado) {
    m_carregado = true;
    Carrega();
  }
  QDialog::setVisible(visivel);
}

// AdoCn wins when set and is not owned here. Otherwise a connection is opened on first need and
// kept in m_cn for the dialog's life. A failed open has already been reported when null comes
// back, and the next call tries again.
DbConnection *frmCvNISS::ligacao() {
  if (AdoCn)
    return AdoCn;
  if (!m_cn) {
    QString erro;
    m_cn = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
    if (!m_cn) {
      CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
      return nullptr;
    }
  }
  return m_cn.get();
}

bool frmCvNISS::Carrega() {
  GridNISS->setRowCount(0);
  m_propostas.clear();
  DbConnection *cn = ligacao();
  QString erro;
  if (!cn || !ConversaoNISS::Propostas(*cn, m_propostas, erro)) {
    // A null cn means ligacao has shown its own message, so only a failure of Propostas is
    // reported here.
    if (cn)
      CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
    cmdConverter->setEnabled(false);
    lblInfo->setText(QString());
    return false;
  }
  GridNISS->setRowCount(int(m_propostas.size()));
  for (int i = 0; i < m_propostas.size(); ++i) {
    const ConversaoNISS::Proposta &p = m_propostas.at(i);
    auto *codigo = new QTableWidgetItem(p.codigo);
    // The tick lives in the code cell. It can still be changed with edit triggers off, since those
    // only stop the text from being edited.
    codigo->setFlags(codigo->flags() | Qt::ItemIsUserCheckable);
    codigo->setCheckState(Qt::Checked);
    GridNISS->setItem(i, 0, codigo);
    GridNISS->setItem(i, 1, new QTableWidgetItem(p.nome));
    // Trimmed for display only; the proposal keeps the number as it was read.
    GridNISS->setItem(i, 2, new QTableWidgetItem(p.actual.trimmed()));
    GridNISS->setItem(i, 3, new QTableWidgetItem(p.novo));
  }
  lblInfo->setText(m_propostas.isEmpty()
                       ? QStringLiteral("Nenhum funcionário tem NISS de 9 dígitos.")
                       : QStringLiteral("Funcionários com NISS de 9 dígitos: %1. Os assinalados passam a ter o NISS "
                                        "de 11 dígitos indicado.")
                             .arg(m_propostas.size()));
  cmdConverter->setEnabled(!m_propostas.isEmpty());
  return true;
}

int frmCvNISS::Converter() {
  // Results below zero mean refusal or failure. An empty selection or a declined question gives 0,
  // since nothing went wrong.
  if (!RegistoJanelas::factos().Autoriza(DireitoFuncionarios)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), kTitulo, 1, 0, this);
    return -1;
  }
  QVector<ConversaoNISS::Proposta> escolhidas;
  // Row i stands for proposal i: with three rows and the second unticked, proposals 0 and 2 are
  // taken. The check against rowCount keeps item() from returning null for a missing row.
  for (int i = 0; i < m_propostas.size() && i < GridNISS->rowCount(); ++i)
    if (GridNISS->item(i, 0)->checkState() == Qt::Checked)
      escolhidas << m_propostas.at(i);
  if (escolhidas.isEmpty()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não assinalou nenhum funcionário."), kTitulo, 1, 0, this);
    return 0;
  }
  if (!CV2004RotinasBase::Mensagem(
          QStringLiteral("Converter o NISS de %1 funcionário(s) para 11 dígitos?").arg(escolhidas.size()), kTitulo, 5,
          0, this))
    return 0;
  DbConnection *cn = ligacao();
  if (!cn)
    return -1;
  int convertidos = 0;
  QString erro;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = ConversaoNISS::Aplica(*cn, escolhidas, convertidos, erro);
  // Restored before either message box opens, so the wait cursor does not stay over it.
  QApplication::restoreOverrideCursor();
  if (!ok) {
    CV2004RotinasBase::Mensagem(QStringLiteral("FALHA AO CONVERTER OS NISS.\r\r") + erro, kTitulo, 4, 0, this);
    return -1;
  }
  CV2004RotinasBase::Mensagem(QStringLiteral("NISS convertidos: %1.").arg(convertidos), kTitulo, 1, 0, this);
  // Reads again so the grid shows what is still to convert, all ticked afresh. The count returned
  // is that of the run, even if this reload fails.
  Carrega();
  return convertidos;
}
