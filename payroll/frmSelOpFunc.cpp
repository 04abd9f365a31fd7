/*
 * Collects an employee number range, five optional code ranges and a date range, then passes them
 * to RegistoDias::EliminaPlanos. The opener sets AdoCn and Operacao before showing the dialog,
 * because the first show fills in the defaults for that operation. The execute button goes through
 * executa to EliminaPlanosFerias, which signals success, reports it, sets OkResult and hides the
 * window. After a failure the dialog stays open with what was typed.
 */
#include "frmSelOpFunc.h"
#include "platform/widgets/CaixaData.h"

#include "RegistoDias.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kTituloPlanos = QStringLiteral("Eliminar Planos de Férias");
const QString kSemOperacao = QStringLiteral("Operação não definida");
} // namespace

frmSelOpFunc::frmSelOpFunc(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSelOpFunc"));
  setModal(true);
  auto *raiz = new QVBoxLayout(this);
  lblTitulo = new QLabel(this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  raiz->addWidget(lblTitulo);
  frFiltro = new QFrame(this);
  frFiltro->setObjectName(QStringLiteral("frFiltro"));
  auto *g = new QGridLayout(frFiltro);
  const char *linhas[] = {" Do Funcionário Nº", "Do Estabelecimento", "Do L.Trabalho",
                          "Da Secção",          "Do C.Analítico",     "Do C.Custo"};
  // Row 0, the employee number, has a plain label and no tick box, so the flag of row i is
  // EcrFlag[i - 1]. Row 3, "Da Secção", has EcrFlag[2] beside EcrInf[3] and EcrSup[3].
  for (int i = 0; i < 6; ++i) {
    if (i == 0) {
      g->addWidget(new QLabel(QString::fromUtf8(linhas[i]), frFiltro), i, 0);
    } else {
      EcrFlag[i - 1] = new QCheckBox(QString::fromUtf8(linhas[i]), frFiltro);
      EcrFlag[i - 1]->setObjectName(QStringLiteral("EcrFlag_%1").arg(i - 1));
      g->addWidget(EcrFlag[i - 1], i, 0);
      // clicked comes only from the user, not from setChecked, so code that changes a tick must
      // call marcaFlag itself, as IniciarOperacao does.
      connect(EcrFlag[i - 1], &QCheckBox::clicked, this, [this, i] { marcaFlag(i - 1); });
    }
    EcrInf[i] = new QLineEdit(frFiltro);
    EcrInf[i]->setObjectName(QStringLiteral("EcrInf_%1").arg(i));
    EcrSup[i] = new QLineEdit(frFiltro);
    EcrSup[i]->setObjectName(QStringLiteral("EcrSup_%1").arg(i));
    g->addWidget(EcrInf[i], i, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), frFiltro), i, 2);
    g->addWidget(EcrSup[i], i, 3);
    for (QLineEdit *e : {EcrInf[i], EcrSup[i]})
      e->installEventFilter(this);
  }
  raiz->addWidget(frFiltro);
  frDatas = new QFrame(this);
  frDatas->setObjectName(QStringLiteral("frDatas"));
  auto *h = new QHBoxLayout(frDatas);
  // The session's clock is dereferenced here, so it must exist before the dialog is built.
  DataInf = new CaixaData(*Sessao::atual().relogio, frDatas);
  DataInf->setObjectName(QStringLiteral("DataInf"));
  DataSup = new CaixaData(*Sessao::atual().relogio, frDatas);
  DataSup->setObjectName(QStringLiteral("DataSup"));
  for (QDateEdit *d : {DataInf, DataSup}) {
    d->setDisplayFormat(CaixaData::Formato());
    d->setCalendarPopup(true);
    d->installEventFilter(this);
  }
  h->addWidget(new QLabel(QStringLiteral(" Do Dia"), frDatas));
  h->addWidget(DataInf);
  h->addWidget(new QLabel(QStringLiteral("até"), frDatas));
  h->addWidget(DataSup);
  raiz->addWidget(frDatas);
  auto *b = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("&Executar"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  CancelButton = new QPushButton(QStringLiteral("&Fechar"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  b->addStretch();
  b->addWidget(OkButton);
  b->addWidget(CancelButton);
  raiz->addLayout(b);
  // Enter moves on from every control, the tick boxes and the buttons
  // included: it never presses a button of its own accord.
  for (QWidget *w : std::initializer_list<QWidget *>{EcrFlag[0], EcrFlag[1], EcrFlag[2], EcrFlag[3], EcrFlag[4],
                                                     OkButton, CancelButton})
    w->installEventFilter(this);
  connect(OkButton, &QPushButton::clicked, this, &frmSelOpFunc::executa);
  // hide() leaves the result of exec() at 0 here and after a success alike, so the opener has to
  // read OkResult to tell them apart.
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    OkResult = false;
    hide();
  });
}

void frmSelOpFunc::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  // Defaults are set on the first show only; a dialog shown again keeps its ranges. If Operacao
  // changes after that, IniciarOperacao has to be called explicitly.
  if (!iniciado_) {
    iniciado_ = true;
    OkResult = false;
    IniciarOperacao();
  }
}

bool frmSelOpFunc::eventFilter(QObject *o, QEvent *e) {
  // The selection waits for the event loop because a mouse click that gives the focus also places
  // the cursor afterwards, which would undo it. Date boxes fail the cast and are left alone.
  if (e->type() == QEvent::FocusIn) {
    if (auto *l = qobject_cast<QLineEdit *>(o))
      QTimer::singleShot(0, l, &QLineEdit::selectAll);
  } else if (e->type() == QEvent::KeyPress) {
    const auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      // The key is consumed here, otherwise QDialog would handle Enter itself and could click its
      // default button.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// An unknown operation disables both frames and the execute button, but the fields still receive
// their defaults.
void frmSelOpFunc::IniciarOperacao() {
  const bool planos = Operacao == EliminarPlanos;
  setWindowTitle(planos ? kTituloPlanos : kSemOperacao);
  lblTitulo->setText(planos ? kTituloPlanos : kSemOperacao);
  OkButton->setEnabled(planos);
  frFiltro->setEnabled(planos);
  frDatas->setEnabled(planos);
  for (int i = 0; i < 6; ++i) {
    EcrInf[i]->clear();
    // Row 0 gets this bound too, so EliminaPlanos receives "zzzzz" as the upper employee number
    // when the user leaves it untouched.
    EcrSup[i]->setText(QStringLiteral("zzzzz"));
  }
  for (int i = 0; i < 5; ++i) {
    EcrFlag[i]->setChecked(false);
    marcaFlag(i);
  }
  DataInf->setDate(Sessao::atual().DataTrabalho);
  DataSup->setDate(Sessao::atual().DataTrabalho);
}

void frmSelOpFunc::marcaFlag(int i) {
  const bool ligado = EcrFlag[i]->isChecked();
  // Flag i governs row i + 1, as row 0 has no flag. Disabled fields keep their text, so ticking
  // again brings the earlier range back.
  for (QLineEdit *e : {EcrInf[i + 1], EcrSup[i + 1]}) {
    e->setEnabled(ligado);
    e->setBackgroundRole(ligado ? QPalette::Base : QPalette::Window);
  }
}

void frmSelOpFunc::executa() {
  // IniciarOperacao already disables the button for other operations; this covers an Operacao
  // changed since then.
  if (Operacao != EliminarPlanos) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Rotina não implementada."), windowTitle(), 1, 0, this);
    return;
  }
  EliminaPlanosFerias();
}

bool frmSelOpFunc::EliminaPlanosFerias() {
  // Without a connection nothing is reported and the dialog stays open.
  if (!AdoCn)
    return false;
  RegistoDias::FiltroGrupo f;
  // The number range is always in force, having no tick box. The other five carry the state of
  // their box, and their texts are sent even when unticked.
  f.numero = {true, EcrInf[0]->text(), EcrSup[0]->text()};
  for (int i = 0; i < 5; ++i)
    f.estrutura[i] = {EcrFlag[i]->isChecked(), EcrInf[i + 1]->text(), EcrSup[i + 1]->text()};
  int apagados = 0;
  QString erro;
  if (!RegistoDias::EliminaPlanos(*AdoCn, f, DataInf->date(), DataSup->date(), apagados, erro)) {
    // A range the clerk typed wrongly is told as such; a failed statement through the error dialog.
    if (erro.startsWith(QLatin1String("FALHA")))
      CV2004RotinasBase::MostraErro(erro);
    else
      CV2004RotinasBase::Mensagem(erro, RegistoDias::TituloValidacao(), 1, 0, this);
    return false;
  }
  // Directly connected slots run before the message appears and while the dialog is still visible.
  // OkResult is set only after the message closes, so they cannot rely on it.
  emit OnSucesso();
  QString texto = QStringLiteral("Operação executada com sucesso.");
  // A range that matches no plans is still a success; only the line with the count is left out.
  if (apagados > 0)
    texto += QStringLiteral("\r\nForam eliminados %1 registo(s).").arg(apagados);
  CV2004RotinasBase::Mensagem(texto, RegistoDias::TituloValidacao(), 1, 0, this);
  OkResult = true;
  hide();
  return true;
}
