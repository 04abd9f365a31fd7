/*
 * Builds the dialog's widgets in code, fills them for one slip and runs the exchange itself.
 * Control goes from the constructor, which reads no data, to Mostra and then to TrocaFuncionario
 * through the "Trocar" button. The public fields must be set between the constructor and Mostra,
 * since both later methods read them. The rewriting of the tables is left to LinhasRecibo; this
 * class checks the choice, shows the progress and reports a failure.
 */
#include "FrmAltFuncRec.h"

#include "ImagemEstadoRecibo.h"
#include "LinhasRecibo.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Alterar Funcionário num Recibo");
}

FrmAltFuncRec::FrmAltFuncRec(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmAltFuncRec"));
  setWindowTitle(kTitulo);
  auto *v = new QVBoxLayout(this);
  auto *cima = new QGroupBox(this);
  cima->setObjectName(QStringLiteral("FrRecibo"));
  auto *f = new QFormLayout(cima);
  NumRec = new QLineEdit(cima);
  NumRec->setObjectName(QStringLiteral("NumRec"));
  txtNum = new QLineEdit(cima);
  txtNum->setObjectName(QStringLiteral("txtNum"));
  TxtNome = new QLineEdit(cima);
  TxtNome->setObjectName(QStringLiteral("TxtNome"));
  // The slip's number and, beside it, its state's picture.
  ImgEstado = new QLabel(cima);
  ImgEstado->setObjectName(QStringLiteral("ImgEstado"));
  auto *recibo = new QHBoxLayout;
  recibo->addWidget(NumRec, 1);
  recibo->addWidget(ImgEstado);
  f->addRow(QStringLiteral(" Recibo Nº :"), recibo);
  auto *pessoa = new QHBoxLayout;
  pessoa->addWidget(txtNum, 1);
  pessoa->addWidget(TxtNome, 3);
  f->addRow(QStringLiteral(" Do Funcionário :"), pessoa);
  // Disabling the group disables the fields inside it, so the slip's number and present employee
  // can be read but not typed over.
  cima->setEnabled(false);
  v->addWidget(cima);
  auto *frFunc = new QGroupBox(this);
  frFunc->setObjectName(QStringLiteral("frFunc"));
  auto *ff = new QFormLayout(frFunc);
  EcrCombo = new QComboBox(frFunc);
  EcrCombo->setObjectName(QStringLiteral("EcrCombo_1"));
  ff->addRow(QStringLiteral(" Para :"), EcrCombo);
  v->addWidget(frFunc);
  // One step for each table rewritten.
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  // The step number reported by the exchange goes straight to setValue, which ignores values
  // outside this range: a further step needs a higher maximum.
  Barra->setRange(0, 6);
  Barra->setValue(0);
  v->addWidget(Barra);
  auto *b = new QHBoxLayout;
  b->addStretch(1);
  OKButton = new QPushButton(QStringLiteral("Trocar"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  b->addWidget(OKButton);
  b->addWidget(CancelButton);
  v->addLayout(b);
  // Closes as accepted only on success; after a refusal the dialog stays open for another choice.
  connect(OKButton, &QPushButton::clicked, this, [this] {
    if (TrocaFuncionario())
      accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmAltFuncRec::Mostra(const QString &codigo, const QString &nome) {
  bMudou = false;
  NumRec->setText(QString::number(myNumRecibo));
  txtNum->setText(codigo);
  TxtNome->setText(nome);
  ImgEstado->setPixmap(frmRecibos::ImagemEstado(myEstado).pixmap(16, 16));
  EcrCombo->clear();
  // The blank entry, first in the list, is the one selected at the start. Its id 0 is refused by
  // TrocaFuncionario, so an employee must be picked on purpose.
  EcrCombo->addItem(QString(), 0);
  QSqlQuery q;
  if (AdoCn && AdoCn->query(q, QStringLiteral("SELECT IdPessoa, NumPessoa, NomePessoa FROM Funcionario ORDER BY "
                                              "NumPessoa")))
    while (q.next())
      EcrCombo->addItem(q.value(1).toString().trimmed() + QStringLiteral(" - ") + q.value(2).toString().trimmed(),
                        q.value(0).toInt());
  const bool aberto = myEstado == 0;
  OKButton->setEnabled(aberto);
  EcrCombo->setEnabled(aberto);
  // The parent is the frFunc group, so its " Para :" label is greyed along with the list.
  EcrCombo->parentWidget()->setEnabled(aberto);
}

bool FrmAltFuncRec::TrocaFuncionario() {
  // With no current entry the data is an invalid QVariant, which toInt turns into 0, refused below
  // like the blank entry.
  const int id = EcrCombo->currentData().toInt();
  if (!AdoCn || id <= 0 || myEstado != 0)
    return false;
  QString erro;
  Barra->setValue(0);
  if (!LinhasRecibo::TrocaFuncionario(*AdoCn, myNumRecibo, id, erro, [this](int n) { Barra->setValue(n); })) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
    return false;
  }
  bMudou = true;
  return true;
}
