#include "frmImportarIRS.h"

#include "TabelasIRSAnuais.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordStore.h"
#include "forms/RegistoJanelas.h"
#include "frmTabIRS.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("IMPORTAÇÃO DE TABELAS DE IRS");
const QString kTituloFalha = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

} // namespace

frmImportarIRS::frmImportarIRS(QWidget *pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmImportarIRS"));
  setWindowTitle(kTitulo);
  setModal(true);
  auto *v = new QVBoxLayout(this);
  auto *g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral(" ANO"), this), 0, 0);
  m_ListAno = new QComboBox(this);
  m_ListAno->setObjectName(QStringLiteral("ListAno"));
  g->addWidget(m_ListAno, 0, 1);
  m_ListSem = new QComboBox(this);
  m_ListSem->setObjectName(QStringLiteral("ListSem"));
  g->addWidget(m_ListSem, 0, 2);
  v->addLayout(g);
  m_lblMsg = new QLabel(QStringLiteral("PODE DAR INÍCIO À IMPORTAÇÃO DE TABELAS"), this);
  m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
  v->addWidget(m_lblMsg);
  m_lblErro = new QLabel(this);
  m_lblErro->setObjectName(QStringLiteral("lblErro"));
  m_lblErro->setStyleSheet(QStringLiteral("color: #c00000"));
  m_lblErro->setWordWrap(true);
  m_lblErro->setVisible(false);
  v->addWidget(m_lblErro);
  m_barra = new QProgressBar(this);
  m_barra->setObjectName(QStringLiteral("barra"));
  m_Bar = new QProgressBar(this);
  m_Bar->setObjectName(QStringLiteral("Bar"));
  m_Bar->setVisible(false);
  v->addWidget(m_barra);
  v->addWidget(m_Bar);
  auto *h = new QHBoxLayout;
  h->addStretch();
  m_OKButton = new QPushButton(QStringLiteral("Iniciar a Importação"), this);
  m_OKButton->setObjectName(QStringLiteral("OKButton"));
  m_OKButton->setAutoDefault(false);
  m_CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  m_CancelButton->setObjectName(QStringLiteral("CancelButton"));
  m_CancelButton->setAutoDefault(false);
  h->addWidget(m_OKButton);
  h->addWidget(m_CancelButton);
  v->addLayout(h);
  connect(m_OKButton, &QPushButton::clicked, this, &frmImportarIRS::Iniciar);
  connect(m_CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // A new half-year (2023) connects to its own file.
  connect(m_ListSem, &QComboBox::currentIndexChanged, this, &frmImportarIRS::LigarFicheiroAnual);
  m_pasta = Sessao::atual().PastaPrograma();
}

frmImportarIRS::~frmImportarIRS() = default;

void frmImportarIRS::setAdoCn(DbConnection *cn) {
  m_cn = cn;
  m_ano = frmTabIRS::AnoDeTrabalho();
  // The half-year matters only in 2023; the year is always the working year.
  m_ListSem->blockSignals(true);
  m_ListSem->clear();
  m_ListSem->addItems({QStringLiteral("1ºSemestre"), QStringLiteral("2ºSemestre")});
  m_ListSem->setCurrentIndex(0);
  m_ListSem->blockSignals(false);
  m_ListAno->clear();
  for (int a = m_ano + 5; a >= 2001; --a)
    m_ListAno->addItem(QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')));
  m_ListAno->setCurrentIndex(m_ListAno->findText(QStringLiteral("%1").arg(m_ano, 4, 10, QLatin1Char('0'))));
  m_ListAno->setEnabled(false);
  m_ListSem->setEnabled(m_ano == 2023);
  // The mapping table made when missing; a failure here is met by the import's own.
  QString erro;
  if (m_cn)
    TabelasIRSAnuais::CriaProc2018(*m_cn, erro);
  LigarFicheiroAnual();
}

bool frmImportarIRS::segundoSemestre() const {
  return m_ano == 2023 && m_ListSem->currentIndex() == 1;
}

void frmImportarIRS::estado(const QString &mensagem, bool pronto, const QString &erro) {
  m_lblMsg->setText(mensagem);
  m_barra->setVisible(pronto);
  m_OKButton->setEnabled(pronto);
  m_lblErro->setText(erro);
  m_lblErro->setVisible(!erro.isEmpty());
}

QString frmImportarIRS::Senha(int n) {
  if (n == 1)
    return AppSettings::installationKey(QString::fromLatin1(TabelasIRSAnuais::ChaveSenha1),
                                        QStringLiteral("Quadro Verde Sul"));
  if (n == 2)
    return AppSettings::installationKey(QString::fromLatin1(TabelasIRSAnuais::ChaveSenha2),
                                        QStringLiteral("rio que dorme ja"));
  return QString();
}

bool frmImportarIRS::LigarFicheiroAnual() {
  m_ficheiro.reset();
  // No yearly file of the older tables from 2024 on: the dialog stays as it opened.
  const TabelasIRSAnuais::Ficheiro f = TabelasIRSAnuais::FicheiroDoAno(m_ano, segundoSemestre());
  if (f.nome.isEmpty())
    return false;
  QString erro;
  m_ficheiro = TabelasIRSAnuais::Liga(m_pasta, m_ano, segundoSemestre(), Senha(f.senha), erro);
  if (!m_ficheiro) {
    estado(QStringLiteral("FALHA AO TENTAR LIGAR COM FICHEIRO DE DADOS"), false, erro);
    return false;
  }
  estado(QStringLiteral("PODE EFECTUAR A IMPORTAÇÃO DE TABELAS"), true, QString());
  return true;
}

void frmImportarIRS::Iniciar() {
  Direitos::Exigencia direito;
  direito.direito = frmTabIRS::DireitoTabelas;
  if (!Direitos::cumpre(direito, RegistoJanelas::factos())) {
    CV2004RotinasBase::Mensagem(RecordStore::TextoSemDireito(), kTitulo, 2, 0, this);
    return;
  }
  // No file connected (from 2024): the copy fails at its first table, nothing written.
  if (!m_cn || !m_ficheiro) {
    CV2004RotinasBase::Mensagem(
        TabelasIRSAnuais::TextoFalhaPesquisa(
            QStringLiteral("TabelaIRS"), QStringLiteral("Não há ficheiro de tabelas de IRS para o ano %1.").arg(m_ano)),
        kTituloFalha, 4, 0, this);
    return;
  }
  TabelasIRSAnuais::Conteudo conteudo;
  QString erro;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool lido = TabelasIRSAnuais::Le(*m_ficheiro, m_ano, conteudo, erro);
  m_barra->setValue(0);
  // Before 2018 the lines bar runs over each table's lines too.
  m_Bar->setVisible(m_ano < 2018);
  const auto avanca = [](QProgressBar *b) {
    return [b](int n, int total) {
      b->setMaximum(total);
      b->setValue(n);
    };
  };
  const bool ok = lido && TabelasIRSAnuais::Importa(*m_cn, conteudo, m_ano, segundoSemestre(), erro, avanca(m_barra),
                                                    *Sessao::atual().relogio, avanca(m_Bar));
  QApplication::restoreOverrideCursor();
  if (!ok) {
    // Nothing was written: the file's fault or the database's, with where it lies; from 2018 in the
    // copier's words, before it in the error dialog as the import's failure.
    if (m_ano >= 2018)
      CV2004RotinasBase::Mensagem(erro, kTituloFalha, 4, 0, this);
    else {
      QString mensagem = QStringLiteral("FALHA NA IMPORTAÇÃO");
      CV2004RotinasBase::MostraErro(mensagem, 0, 0, erro);
    }
    return;
  }
  m_lblMsg->setText(QStringLiteral("IMPORTAÇÃO CONCLUIDA COM SUCESSO."));
  m_OKButton->setEnabled(false);
  m_CancelButton->setFocus();
}

void frmImportarIRS::Abre(DbConnection &cn, QWidget *pai) {
  frmImportarIRS d(pai);
  d.setAdoCn(&cn);
  d.exec();
}
