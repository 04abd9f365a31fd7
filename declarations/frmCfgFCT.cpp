/*
 * Builds the dialog that edits the two funds' rates and accounts and saves them through one clsFCT
 * object. The constructor takes the year connection, lays out the boxes and loads the stored
 * values; OK runs Gravar, which asks for confirmation, copies the boxes back into that same object
 * and writes it. In both control arrays index 0 is FCT/ME and index 1 is FGCT, when loading and
 * when saving. Without a connection the window still opens, but OK saves nothing and leaves it
 * open.
 */
#include "frmCfgFCT.h"

#include "clsFCT.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "frmMapaSS.h"
#include "platform/db/DbConnection.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Aviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

clsFCT::Contexto contexto(DbConnection *cn) {
  // The program's own clock stamps the server's date; a session given another clock (a test's) stamps its day.
  return {cn, Sessao::atual().CodUtilizador, Sessao::atual().relogio, Sessao::atual().relogio == &Relogio::sistema()};
}
} // namespace

frmCfgFCT::frmCfgFCT(QWidget *parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(QStringLiteral("Fundo de Compensação - Configurações"));
  m_cn = frmMapaSS::LigacaoAno();
  auto *raiz = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral("Fundo de Compensação do Trabalho"), this);
  titulo->setObjectName(QStringLiteral("LblTitulo"));
  raiz->addWidget(titulo);
  auto *quadro = new QGroupBox(this);
  auto *g = new QGridLayout(quadro);
  const char *contas[] = {" Conta Global FCT/ME ", " Conta Global FGCT "};
  const char *taxas[] = {"Taxa FCT/ME ", " Taxa FGCT "};
  // Each fund takes two grid rows, account above rate: fund 0 fills rows 0 and 1, fund 1 rows 2
  // and 3.
  for (int i = 0; i < 2; ++i) {
    EcrTxt[i] = new QLineEdit(quadro);
    EcrTxt[i]->setObjectName(QStringLiteral("EcrTxt_%1").arg(i));
    EcrTxt[i]->setMaxLength(30);
    EcrTaxa[i] = new QDoubleSpinBox(quadro);
    EcrTaxa[i]->setObjectName(QStringLiteral("EcrTaxa_%1").arg(i));
    EcrTaxa[i]->setDecimals(3);
    EcrTaxa[i]->setRange(0, 999.999);
    g->addWidget(new QLabel(QString::fromUtf8(contas[i]), quadro), 2 * i, 0);
    g->addWidget(EcrTxt[i], 2 * i, 1);
    g->addWidget(new QLabel(QString::fromUtf8(taxas[i]), quadro), 2 * i + 1, 0);
    g->addWidget(EcrTaxa[i], 2 * i + 1, 1);
  }
  raiz->addWidget(quadro);
  auto *teclas = new QHBoxLayout;
  teclas->addStretch(1);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  teclas->addWidget(OKButton);
  teclas->addWidget(CancelButton);
  raiz->addLayout(teclas);
  // The dialog closes as accepted only after a completed save; a refused question or a failed
  // write keeps it open with the typed values.
  connect(OKButton, &QPushButton::clicked, this, [this] {
    if (Gravar())
      accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  if (!m_cn)
    return;
  // The configuration read here is the one OK saves: over its row, or as a new one when there was none.
  m_fct = std::make_unique<clsFCT>(contexto(m_cn.get()));
  clsFCT &f = *m_fct;
  if (f.GetConfiguracao()) {
    EcrTaxa[0]->setValue(f.TxFCTME.toString(3).toDouble());
    EcrTaxa[1]->setValue(f.TxFGCT.toString(3).toDouble());
    EcrTxt[0]->setText(f.ContaFCTME);
    EcrTxt[1]->setText(f.ContaFGCT);
  }
}

// Defined here, where DbConnection and clsFCT are complete types, as the header only
// forward-declares them and unique_ptr needs them whole to delete. m_fct is declared after m_cn,
// so it goes first and never outlives the connection it points to.
frmCfgFCT::~frmCfgFCT() = default;

void frmCfgFCT::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return new frmCfgFCT(pai); });
}

bool frmCfgFCT::Gravar() {
  if (!m_cn || !m_fct)
    return false;
  // The right is the menu entry's (supervisors only): the dialog asks none of its own.
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma as novas configurações do FCT"), Aviso, 3, 0, this))
    return false;
  clsFCT &f = *m_fct;
  // The spin boxes hold three decimals: their text is the exact value.
  f.TxFCTME = Money::parse(QString::number(EcrTaxa[0]->value(), 'f', 3)).value_or(Money());
  // QString::number writes a decimal point whatever the locale, so a box showing 0,075 is parsed
  // from "0.075".
  f.TxFGCT = Money::parse(QString::number(EcrTaxa[1]->value(), 'f', 3)).value_or(Money());
  f.ContaFCTME = EcrTxt[0]->text();
  f.ContaFGCT = EcrTxt[1]->text();
  if (!f.PutConfiguracao()) {
    CV2004RotinasBase::Mensagem(f.Mensagem(), Aviso, 4, 0, this);
    return false;
  }
  return true;
}
