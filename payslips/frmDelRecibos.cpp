#include "frmDelRecibos.h"

#include "DireitoRecibos.h"
#include "EliminacaoRecibos.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls0000Criptar.h"
#include "forms/RegistoJanelas.h"
#include "platform/sys/AppSettings.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {

const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

QSpinBox *numero(QWidget *pai, const char *nome) {
  auto *n = new QSpinBox(pai);
  n->setObjectName(QString::fromLatin1(nome));
  n->setRange(0, std::numeric_limits<int>::max());
  n->setButtonSymbols(QAbstractSpinBox::NoButtons);
  n->setAlignment(Qt::AlignRight);
  n->setMinimumWidth(110);
  return n;
}

} // namespace

frmDelRecibos::frmDelRecibos(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDelRecibos"));
  setWindowTitle(QStringLiteral("Eliminar grupo de recibos"));
  setModal(true);
  auto *l = new QVBoxLayout(this);
  auto *moldura = new QGroupBox(this);
  auto *g = new QGridLayout(moldura);
  DoNumero = numero(moldura, "DoNumero");
  aoNumero = numero(moldura, "aoNumero");
  g->addWidget(new QLabel(QStringLiteral(" Do Número"), moldura), 0, 0);
  g->addWidget(DoNumero, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("ao"), moldura), 0, 2, Qt::AlignCenter);
  g->addWidget(aoNumero, 0, 3);
  LblCodigo = new QLabel(QStringLiteral("000-000000"), moldura);
  LblCodigo->setObjectName(QStringLiteral("LblCodigo"));
  QFont negrito = LblCodigo->font();
  negrito.setBold(true);
  LblCodigo->setFont(negrito);
  LblCodigo->setTextInteractionFlags(Qt::NoTextInteraction);
  EcrCodigo = new QLineEdit(moldura);
  EcrCodigo->setObjectName(QStringLiteral("EcrCodigo"));
  g->addWidget(new QLabel(QStringLiteral(" Confirmar"), moldura), 1, 0);
  g->addWidget(LblCodigo, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("="), moldura), 1, 2, Qt::AlignCenter);
  g->addWidget(EcrCodigo, 1, 3);
  Barra = new QProgressBar(moldura);
  Barra->setObjectName(QStringLiteral("Barra"));
  g->addWidget(Barra, 2, 0, 1, 4);
  l->addWidget(moldura);
  auto *teclas = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setAutoDefault(false);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setAutoDefault(false);
  teclas->addStretch();
  teclas->addWidget(OKButton);
  teclas->addWidget(CancelButton);
  l->addLayout(teclas);
  Barra->hide();

  // OK only while the typed text is the code, character for character.
  connect(EcrCodigo, &QLineEdit::textChanged, this,
          [this](const QString &t) { OKButton->setEnabled(t == LblCodigo->text()); });
  connect(OKButton, &QPushButton::clicked, this, &frmDelRecibos::EliminarIntervalo);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  inicia();
}

void frmDelRecibos::Regista() {
  RegistoJanelas::regista(QStringLiteral("frmDelRecibos"),
                          [](QWidget *pai) -> QWidget * { return new frmDelRecibos(pai); });
}

QString frmDelRecibos::ChaveCodigo() {
  // The program's own word until the installation sets one; a blank one is none.
  const QString proprio = QStringLiteral("rcbx");
  const QString chave = AppSettings::installationKey(QStringLiteral("ChaveEliminarRecibos"), proprio).trimmed();
  return chave.isEmpty() ? proprio : chave;
}

QString frmDelRecibos::CodigoDe(const QDateTime &momento, const QString &chave) {
  cls0000Criptar c;
  c.DoEncrypta(momento.date().toString(QStringLiteral("dd-MM-yyyy")) +
                   momento.time().toString(QStringLiteral("HH:mm:ss")),
               chave);
  return c.CodigoSeguranca();
}

QString frmDelRecibos::Codigo() const {
  return LblCodigo->text();
}

void frmDelRecibos::inicia() {
  DoNumero->setValue(0);
  aoNumero->setValue(0);
  LblCodigo->setText(CodigoDe(Sessao::atual().relogio->agora(), ChaveCodigo()));
  EcrCodigo->clear();
  OKButton->setEnabled(false);
}

void frmDelRecibos::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (!m_iniciada) {
    m_iniciada = true;
    DoNumero->setFocus();
  }
}

void frmDelRecibos::EliminarIntervalo() {
  if (!AdoCn || !OKButton->isEnabled() || EcrCodigo->text() != LblCodigo->text())
    return;
  if (!RegistoJanelas::factos().Autoriza(DireitoRecibos::Numero)) {
    CV2004RotinasBase::Mensagem(RegistoJanelas::TextoSemPermissao(), kTitulo, 4, 0, this);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma eliminação dos recibos indicados?"), kTitulo, 5, 0, this))
    return;
  Barra->setValue(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const EliminacaoRecibos::ResultadoIntervalo r = EliminacaoRecibos::EliminarIntervalo(
      RegistoJanelas::factos(), *AdoCn, DoNumero->value(), aoNumero->value(), [this](int feitos, int total) {
        if (Barra->isHidden()) {
          Barra->setRange(0, total);
          Barra->show();
        }
        Barra->setValue(feitos);
        Barra->repaint();
      });
  QApplication::restoreOverrideCursor();
  Barra->hide();
  if (!r.ok())
    CV2004RotinasBase::Mensagem(r.mensagem(), kTitulo, 4, 0, this);
  else if (r.seleccionados == 0)
    CV2004RotinasBase::Mensagem(QStringLiteral("Não existem recibos para eliminar no intervalo indicado."), kTitulo, 1,
                                0, this);
  else
    CV2004RotinasBase::Mensagem(QStringLiteral("Recibos no intervalo indicado foram eliminados ."), kTitulo, 1, 0,
                                this);
  accept();
}
