#include "frmArqTwain.h"

#include "ClsPlicEditSys.h"
#include "DigitalizacaoSane.h"
#include "core/RotinasMensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
}

frmArqTwain::frmArqTwain(const QString &pastaTmp, QWidget *dono)
    : QDialog(dono), m_pastaTmp(pastaTmp), m_apagar(new ClsPlicEditSys), m_origens(new QListWidget(this)),
      m_paginas(new QListWidget(this)), m_notasFlag(new QCheckBox(QStringLiteral("Notas"), this)),
      m_notas(new QLineEdit(this)), m_obter(new QPushButton(QStringLiteral("Obter imagem(s) do Scanner"), this)),
      m_inserir(new QPushButton(QStringLiteral("Inserir documento"), this)),
      m_abandonar(new QPushButton(QStringLiteral("Abandonar"), this)),
      m_eliminar(new QPushButton(QStringLiteral("Eliminar página"), this)), m_estado(new QStatusBar(this)) {
  setObjectName(QStringLiteral("frmArqTwain"));
  setWindowTitle(QStringLiteral("Digitalizar Documentos para PDF"));
  // The tag of this window's files: the thread's identifier, as every file of it carries.
  const QString etiqueta = QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()) % 100000);
  m_sane = new DigitalizacaoSane(pastaTmp, etiqueta, m_apagar);
  m_origens->setObjectName(QStringLiteral("lstSource"));
  m_paginas->setObjectName(QStringLiteral("lstPaginas"));
  m_notas->setObjectName(QStringLiteral("EcrNotas"));
  m_obter->setObjectName(QStringLiteral("cmdSelectSource"));
  m_inserir->setObjectName(QStringLiteral("Botao0"));
  m_abandonar->setObjectName(QStringLiteral("Botao1"));
  m_eliminar->setObjectName(QStringLiteral("ELIMINAR"));
  m_notasFlag->setObjectName(QStringLiteral("ChkInfo"));
  auto *scanner = new QGroupBox(QStringLiteral(" Origens / Scanners"), this);
  auto *ls = new QVBoxLayout(scanner);
  ls->addWidget(m_origens);
  ls->addWidget(m_obter);
  auto *paginas = new QGroupBox(QStringLiteral(" Páginas"), this);
  auto *lp = new QVBoxLayout(paginas);
  lp->addWidget(m_paginas);
  lp->addWidget(m_eliminar);
  auto *opcoes = new QGroupBox(QStringLiteral(" Notas"), this);
  auto *lo = new QVBoxLayout(opcoes);
  lo->addWidget(m_notasFlag);
  lo->addWidget(m_notas);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_inserir);
  botoes->addWidget(m_abandonar);
  lo->addLayout(botoes);
  auto *g = new QGridLayout(this);
  g->addWidget(scanner, 0, 0);
  g->addWidget(paginas, 0, 1);
  g->addWidget(opcoes, 1, 0, 1, 2);
  g->addWidget(m_estado, 2, 0, 1, 2);
  for (QPushButton *b : {m_obter, m_inserir, m_abandonar, m_eliminar})
    b->setAutoDefault(false);
  connect(m_obter, &QPushButton::clicked, this, &frmArqTwain::adquirir);
  connect(m_origens, &QListWidget::itemDoubleClicked, this, &frmArqTwain::adquirir);
  connect(m_eliminar, &QPushButton::clicked, this, &frmArqTwain::eliminar);
  connect(m_inserir, &QPushButton::clicked, this, &frmArqTwain::inserir);
  connect(m_abandonar, &QPushButton::clicked, this, &frmArqTwain::abandonar);
  resize(720, 480);
}

frmArqTwain::~frmArqTwain() {
  // The pages go; the PDF is the opener's.
  delete m_sane;
  m_apagar->RemoveAllFiles();
  delete m_apagar;
}

QString frmArqTwain::Estado() const {
  return m_estado->currentMessage();
}

void frmArqTwain::Carregar() {
  m_notas->setText(Descritivo);
  QStringList origens;
  const bool ok = m_sane->LerOrigens(origens) && !origens.isEmpty();
  m_origens->addItems(origens);
  if (!origens.isEmpty())
    m_origens->setCurrentRow(0);
  if (!ok)
    m_estado->showMessage(origens.isEmpty() && m_sane->Mensagem().isEmpty()
                              ? QStringLiteral("FALHA AO LER ORIGENS/SCANNERS:sem origens")
                              : m_sane->Mensagem());
  for (QWidget *w : {static_cast<QWidget *>(m_obter), static_cast<QWidget *>(m_inserir),
                     static_cast<QWidget *>(m_abandonar), static_cast<QWidget *>(m_eliminar)})
    w->setEnabled(ok);
}

void frmArqTwain::mostraPaginas() {
  m_paginas->clear();
  const QStringList p = m_sane->Paginas();
  for (int i = 0; i < p.size(); ++i)
    m_paginas->addItem(QStringLiteral("Página %1 - %2").arg(i + 1).arg(QFileInfo(p[i]).fileName()));
  if (!p.isEmpty())
    m_paginas->setCurrentRow(p.size() - 1);
}

void frmArqTwain::adquirir() {
  if (!m_origens->currentItem())
    return;
  m_obter->setEnabled(false);
  m_inserir->setEnabled(false);
  m_abandonar->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = m_sane->Adquirir(m_origens->currentItem()->text());
  QApplication::restoreOverrideCursor();
  if (ok)
    m_estado->showMessage(QStringLiteral(">TRF:%1 OK").arg(m_sane->Contador()));
  else
    CV2004RotinasBase::Mensagem(m_sane->Mensagem(), kTitulo, 4, 0, this);
  mostraPaginas();
  m_obter->setEnabled(true);
  m_inserir->setEnabled(true);
  m_abandonar->setEnabled(true);
}

void frmArqTwain::eliminar() {
  const int n = m_paginas->currentRow() + 1;
  if (n <= 0)
    return;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação da página %1").arg(n), kTitulo, 3, 0, this))
    return;
  m_sane->EliminaPagina(n);
  mostraPaginas();
}

void frmArqTwain::inserir() {
  QString pdf;
  if (!m_sane->FazPdf(pdf, m_notasFlag->isChecked() ? m_notas->text() : QString())) {
    m_estado->showMessage(m_sane->Mensagem());
    CV2004RotinasBase::Mensagem(QStringLiteral("Verificar mensagem em roda-pé."), kTitulo, 1, 0, this);
    return;
  }
  FicheiroPDF = pdf;
  Visto = m_notasFlag->isChecked();
  Descritivo = m_notas->text();
  Resposta = true;
  accept();
}

void frmArqTwain::abandonar() {
  if (!m_sane->Paginas().isEmpty() &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Ignora documento actual?"), kTitulo, 3, 0, this))
    return;
  Resposta = false;
  reject();
}
