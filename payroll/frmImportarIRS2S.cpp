/*
 * Reads a table file into memory while the dialog is being built, and writes it to the database
 * only when the start button is pressed. The constructor ends with LigaFicheiroTabelas, which
 * fills m_linhas or leaves it empty; ImportaTabelas works from those lines and does not open the
 * file again. An empty m_linhas therefore means that nothing may be imported. A refused file is
 * explained in the dialog's own labels, a failed write in a message box.
 */
#include "frmImportarIRS2S.h"

#include "TabelasIRS.h"
#include "TabelasIRSFicheiro.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"
#include "shell/cls2004UserGab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString tituloAviso() {
  return QStringLiteral("Corvalume - Zeruvido de Informação Lda");
}

} // namespace

QString frmImportarIRS2S::TextoPodeIniciar() {
  return QStringLiteral("PODE DAR INÍCIO À IMPORTAÇÃO DE TABELAS");
}
QString frmImportarIRS2S::TextoPodeImportar() {
  return QStringLiteral("PODE EFECTUAR A IMPORTAÇÃO DE TABELAS");
}
QString frmImportarIRS2S::TextoFalhaLigacao() {
  return QStringLiteral("FALHA AO TENTAR LIGAR COM FICHEIRO DE DADOS");
}
QString frmImportarIRS2S::TextoConcluida() {
  return QStringLiteral("IMPORTAÇÃO CONCLUIDA COM SUCESSO.");
}
QString frmImportarIRS2S::TextoErroImportacao() {
  return QStringLiteral("ERRO NA IMPORTAÇÃO DE TABELAS...");
}
QString frmImportarIRS2S::TextoSoDesde2023() {
  return QStringLiteral("Estas tabelas de IRS só são usadas no ano de 2023 e seguintes...");
}

// AdoCn may be null: ImportaTabelas then returns false without a message. Year and half-year are
// display only, as both lists are disabled.
frmImportarIRS2S::frmImportarIRS2S(DbConnection *AdoCn, int ano, const QString &ficheiro, QWidget *pai)
    : QDialog(pai), m_cn(AdoCn), m_ano(ano), m_ficheiro(ficheiro) {
  setObjectName(QStringLiteral("frmImportarIRS2S"));
  setModal(true);
  setWindowTitle(QStringLiteral("IMPORTAÇÃO DE TABELAS DE IRS - 2º Semestre 2023"));

  m_ListSem = new QComboBox(this);
  m_ListSem->setObjectName(QStringLiteral("ListSem"));
  m_ListSem->addItems({QStringLiteral("1ºSemestre"), QStringLiteral("2ºSemestre")});
  m_ListSem->setCurrentIndex(1);
  m_ListSem->setEnabled(false);
  m_ListAno = new QComboBox(this);
  m_ListAno->setObjectName(QStringLiteral("ListAno"));
  // The list must contain `ano` for setCurrentText to find it, hence the start above it: 2023
  // gives 2028 down to 2001.
  for (int a = ano + 5; a >= 2001; --a)
    m_ListAno->addItem(QString::number(a));
  m_ListAno->setCurrentText(QString::number(ano));
  m_ListAno->setEnabled(false);
  m_lblMsg = new QLabel(TextoPodeIniciar(), this);
  m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
  m_lblErro = new QLabel(this);
  m_lblErro->setObjectName(QStringLiteral("lblErro"));
  m_lblErro->setWordWrap(true);
  m_lblErro->setVisible(false);
  m_barra = new QProgressBar(this);
  m_barra->setObjectName(QStringLiteral("barra"));
  m_barra->setVisible(false);
  m_OKButton = new QPushButton(QStringLiteral("Iniciar a Importação"), this);
  m_OKButton->setObjectName(QStringLiteral("OKButton"));
  m_OKButton->setEnabled(false);
  m_CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  m_CancelButton->setObjectName(QStringLiteral("CancelButton"));

  auto *cima = new QHBoxLayout;
  cima->addWidget(m_ListSem);
  cima->addWidget(new QLabel(QStringLiteral(" ANO"), this));
  cima->addWidget(m_ListAno);
  cima->addStretch();
  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_OKButton);
  botoes->addWidget(m_CancelButton);
  auto *l = new QVBoxLayout(this);
  l->addLayout(cima);
  l->addWidget(m_lblMsg);
  l->addWidget(m_lblErro);
  l->addWidget(m_barra);
  l->addLayout(botoes);

  connect(m_OKButton, &QPushButton::clicked, this, [this] { ImportaTabelas(); });
  connect(m_CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  // Last, because it writes to the labels, bar and button made above. For a year before 2023 it
  // returns without touching the button, and the false result keeps it closed.
  m_OKButton->setEnabled(LigaFicheiroTabelas());
}

bool frmImportarIRS2S::LigaFicheiroTabelas() {
  if (m_ano < 2023) {
    CV2004RotinasBase::Mensagem(TextoSoDesde2023(), tituloAviso(), 4, 0, this);
    return false;
  }
  // The half-year matters for 2023 alone; from 2024 on, the title names the year and the half-year
  // list is hidden.
  if (m_ano >= 2024) {
    setWindowTitle(QStringLiteral("Importar tabelas IRS de %1").arg(m_ano));
    m_ListSem->setVisible(false);
  }
  // The file is read and checked whole now: a fault names its line and
  // column here, before anything can be written.
  QString erro;
  bool ok = m_ficheiro.isEmpty() ? TabelasIRSFicheiro::LeReferencia(m_linhas, erro)
                                 : TabelasIRSFicheiro::LeFicheiro(m_ficheiro, m_linhas, erro);
  // A file can be well formed and still hold nothing for this year, such as one with 2024 tables
  // when m_ano is 2025; it is refused like a faulty one.
  if (ok && !TabelasIRS::TemTabelasDoAno(m_linhas, m_ano)) {
    ok = false;
    erro = TabelasIRS::SemTabelasDoAno(m_ficheiro, m_ano);
  }
  if (!ok) {
    // ImportaTabelas tests only whether the list is empty, so lines of a refused file must not
    // stay in it.
    m_linhas.clear();
    m_lblMsg->setText(TextoFalhaLigacao());
    m_barra->setVisible(false);
    m_OKButton->setEnabled(false);
    m_lblErro->setText(erro);
    m_lblErro->setVisible(true);
    return false;
  }
  m_lblMsg->setText(TextoPodeImportar());
  m_barra->setVisible(true);
  m_OKButton->setEnabled(true);
  m_lblErro->setVisible(false);
  return true;
}

bool frmImportarIRS2S::ImportaTabelas() {
  if (m_linhas.isEmpty() || !m_cn)
    return false;
  TabelasIRS::Opcoes o;
  o.ano = m_ano;
  // Without a user code, the default value in Opcoes stands.
  if (!cls2004UserGab::atual().Codigo().isEmpty())
    o.utilizador = cls2004UserGab::atual().Codigo();
  QString erro;
  // A range of 0 to 0 turns the bar into a busy indicator, since Carrega is given no way to report
  // steps; 0 to 100 ends that on success and on failure.
  m_barra->setRange(0, 0);
  const bool ok = TabelasIRS::Carrega(*m_cn, m_linhas, o, erro, &m_edicoes);
  m_barra->setRange(0, 100);
  if (!ok) {
    // One transaction: the stored tables are as they were; the import may be
    // tried again. The message says only that it failed.
    CV2004RotinasBase::Mensagem(TextoErroImportacao(), tituloAviso(), 4, 0, this);
    return false;
  }
  m_lblMsg->setText(TextoConcluida());
  // Closed after a success so that the same lines are not imported twice; the focus then goes to
  // the button still open.
  m_OKButton->setEnabled(false);
  m_CancelButton->setFocus();
  return true;
}
