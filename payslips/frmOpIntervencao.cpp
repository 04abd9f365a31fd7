/*
 * Lets the user start the recalculation and follow it on screen. The window gathers the time-out
 * and shows the progress; the work is done by RecalculoHorasRecibos, which reports back through
 * two callbacks, one for progress and one for a slip that failed. The run happens inside the
 * button's click, so Executar() returns only when it is over. The progress bar and the slip frame
 * are shown only for the run.
 */
#include "frmOpIntervencao.h"

#include "RecalculoHorasRecibos.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "shell/ContextoSessao.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("INTERVENÇÃO RECALCULOS v1.0");
constexpr int kTempoMinimo = 45;

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto) {
  auto *l = new QLabel(texto, pai);
  l->setObjectName(QString::fromLatin1(nome));
  return l;
}
} // namespace

frmOpIntervencao::frmOpIntervencao(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmOpIntervencao"));
  setWindowTitle(kTitulo);
  setModal(true);
  auto *l = new QVBoxLayout(this);
  QLabel *titulo = rotulo(this, "Label2", QStringLiteral("OPERAÇÕES ESPECIAIS"));
  QFont negrito = titulo->font();
  negrito.setBold(true);
  negrito.setPointSizeF(negrito.pointSizeF() * 1.3);
  titulo->setFont(negrito);
  l->addWidget(titulo);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  auto *pagina = new QWidget(SSTab1);
  auto *lp = new QVBoxLayout(pagina);
  QLabel *explica = rotulo(pagina, "Label5",
                           QStringLiteral("Recalcular a informação de assiduidade, tempo de trabalho e férias nos "
                                          "recibos. ESTA OPERAÇÃO NÃO AFECTA OS VALORES MONETÁRIOS NOS RECIBOS JÁ "
                                          "PROCESSADOS"));
  explica->setWordWrap(true);
  lp->addWidget(explica);
  Botao0 = new QPushButton(QStringLiteral("EXECUTAR"), pagina);
  Botao0->setObjectName(QStringLiteral("Botao_0"));
  lp->addWidget(Botao0, 0, Qt::AlignLeft);
  frHoras = new QFrame(pagina);
  frHoras->setObjectName(QStringLiteral("frHoras"));
  auto *lh = new QHBoxLayout(frHoras);
  lh->addWidget(rotulo(frHoras, "Label6", QStringLiteral("RECIBO EM PROCESSAMENTO")));
  EcrNumRec = new QLineEdit(frHoras);
  EcrNumRec->setObjectName(QStringLiteral("EcrNumRec"));
  EcrNumRec->setReadOnly(true);
  EcrNumRec->setAlignment(Qt::AlignRight);
  lh->addWidget(EcrNumRec);
  lp->addWidget(frHoras);
  lp->addStretch();
  // Only the first tab of the operations is offered.
  SSTab1->addTab(pagina, QStringLiteral("Recibos"));
  l->addWidget(SSTab1, 1);

  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  l->addWidget(Barra);
  auto *fundo = new QHBoxLayout;
  fundo->addWidget(rotulo(this, "Label4", QStringLiteral("Tempo de Ligação :")));
  tmpCn = new QSpinBox(this);
  tmpCn->setObjectName(QStringLiteral("tmpCn"));
  tmpCn->setRange(0, 3600);
  // The box clamps the session's value to its range of 0 to 3600; the lower limit of 45 is applied
  // later, by Executar().
  tmpCn->setValue(Sessao::atual().TempoLigacao);
  fundo->addWidget(tmpCn);
  fundo->addStretch();
  CancelButton = new QPushButton(QStringLiteral("&Fechar"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  fundo->addWidget(CancelButton);
  l->addLayout(fundo);
  frHoras->hide();
  Barra->hide();
  connect(Botao0, &QPushButton::clicked, this, &frmOpIntervencao::Executar);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOpIntervencao::Regista() {
  RegistoJanelas::regista(QStringLiteral("frmOpIntervencao"),
                          [](QWidget *pai) -> QWidget * { return new frmOpIntervencao(pai); });
}

void frmOpIntervencao::Executar() {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("CONFIRMA O RECALCULO DE HORAS EM RECIBOS"), kTitulo, 3, 0, this))
    return;
  // Wipes the answered question off the window at once, before opening the connection holds up
  // painting.
  repaint();
  // The raised value is written back so that the box shows the time really used: 20 becomes 45,
  // 600 stays 600.
  if (tmpCn->value() < kTempoMinimo)
    tmpCn->setValue(kTempoMinimo);
  const int tempo = tmpCn->value();
  QString erro;
  auto cn = DbConnection::open(Sessao::atual().LigacaoAno, DbTimeouts{tempo, tempo}, &erro);
  if (!cn) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
    return;
  }
  // ctx and recalculo work on cn, so they are declared after it and destroyed before it.
  PayrollContext ctx = ContextoSessao::Payroll(*cn);
  RecalculoHorasRecibos recalculo(ctx);
  // Without this a second run would first show the bar as the previous one left it.
  Barra->setValue(0);
  Barra->show();
  frHoras->show();
  const bool lidos = recalculo.RecalcularTodos(
      [this](int n, int total, int numRecibo) {
        // The maximum goes first because QProgressBar ignores a value outside its range: 150 of
        // 250 would be dropped while the maximum was still the default 100.
        Barra->setMaximum(total);
        Barra->setValue(n);
        EcrNumRec->setText(QString::number(numRecibo));
        // setText() only schedules the painting, and this code gives the event loop no turn during
        // the run, so the new number is painted by force.
        frHoras->repaint();
      },
      [this](int numRecibo, const QString &) {
        // The callback returns nothing, so it can name the slip that failed but not ask for the
        // run to stop. The text received as second argument is not shown.
        CV2004RotinasBase::Mensagem(QStringLiteral("FALHA AO RECALCULAR O RECIBO Nº") + QString::number(numRecibo),
                                    CV2004RotinasBase::TituloMensagem(), 1, 0, this);
      });
  // The returned value alone picks the closing message; the slips reported as failed above are not
  // counted here.
  if (lidos)
    CV2004RotinasBase::Mensagem(QStringLiteral("FIM DE RECALCULO DE HORAS EM RECIBOS"), kTitulo, 1, 0, this);
  else
    CV2004RotinasBase::Mensagem(recalculo.MsgErro(), kTitulo, 4, 0, this);
  // Both outcomes come through here, which leaves the window ready for another run.
  Barra->hide();
  frHoras->hide();
}
