/*
 * Collects the choices for producing reclassified slips and runs clsFazReclass over the chosen
 * employees, one transaction each, while logging to InfoTxt. The constructor only builds the
 * controls; the connection, the lists and the remembered choices wait for the first show. From
 * there executa confirms and calls ProduzirReclassificacoes, which copies the controls into a
 * request, has the engine select employees with Prepara and then calls Processa for each. The
 * engine reports back through callbacks that drive the inner progress bar and the log. Closing the
 * dialog reloads the session's configuration.
 */
#include "frmFazReclass.h"

#include "clsFazReclass.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Produzir Recibos Reclassificados");
const QString kTituloAviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
// Application name under which the choices are both read and saved; with a different name, the
// ones already stored would no longer be found.
const QString kAplicacaoRegisto = QStringLiteral("QVT2000");
// Runs in parallel with kGuardados: REM1 belongs to EcrCombo[2], REM2 to [4], REM3 to [5] and REM4
// to [6]. The holiday cost centre in [3] is not remembered. The two arrays must keep the same
// length and order.
const char *const kChaves[] = {"REM1", "REM2", "REM3", "REM4"};
// The pickers whose codes are kept: base salary and the three overtime hours.
const int kGuardados[] = {2, 4, 5, 6};
} // namespace

frmFazReclass::frmFazReclass(QWidget *parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  setModal(true);
  auto *l = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  // The key is kept as the action's object name. All the actions have to be in the bar before
  // ConfiguraBotoesBarra goes over it below.
  const auto tecla = [this](const char *chave, const QString &texto) {
    QAction *a = TBar->addAction(texto);
    a->setObjectName(QString::fromLatin1(chave));
    return a;
  };
  connect(tecla("EXECUTAR", QStringLiteral("Executar")), &QAction::triggered, this, &frmFazReclass::executa);
  connect(tecla("HELP", QStringLiteral("Ajuda")), &QAction::triggered, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, 0, ficheiro);
  });
  connect(tecla("SAIR", QStringLiteral("Sair")), &QAction::triggered, this, &QDialog::reject);
  // Each key shows the picture of its own key from the program's image list.
  CV2004RotinasBase::ConfiguraBotoesBarra(TBar);
  l->addWidget(TBar);

  auto *dados = new QGroupBox(this);
  auto *g = new QGridLayout(dados);
  // The index is the picker's role throughout the class: 0 period, 1 analytic centre, 2 base
  // salary, 3 holiday cost centre, 4 to 6 the overtime hours. IniciaJanela,
  // ProduzirReclassificacoes and kGuardados depend on these positions.
  for (int i = 0; i < 7; ++i) {
    EcrCombo[i] = new QComboBox(dados);
    EcrCombo[i]->setObjectName(QStringLiteral("EcrCombo_%1").arg(i));
    EcrCombo[i]->setMinimumWidth(280);
  }
  // The row advances with the last control placed on it, which is why linha++ appears once per
  // row.
  int linha = 0;
  g->addWidget(new QLabel(QStringLiteral(" Do Período"), dados), linha, 0);
  g->addWidget(EcrCombo[0], linha++, 1, 1, 3);
  FuncInf = new QLineEdit(dados);
  FuncInf->setObjectName(QStringLiteral("FuncInf"));
  FuncSup = new QLineEdit(dados);
  FuncSup->setObjectName(QStringLiteral("FuncSup"));
  for (QLineEdit *c : {FuncInf, FuncSup}) {
    // The upper limit has nine digits and fits an int. A field left empty is still possible and is
    // read as 0 when the request is filled.
    c->setValidator(new QIntValidator(0, 999999999, c));
    c->setAlignment(Qt::AlignRight);
  }
  g->addWidget(new QLabel(QStringLiteral(" Do Funcionario "), dados), linha, 0);
  g->addWidget(FuncInf, linha, 1);
  g->addWidget(new QLabel(QStringLiteral("a"), dados), linha, 2, Qt::AlignCenter);
  g->addWidget(FuncSup, linha++, 3);
  chkCA = new QCheckBox(QStringLiteral("C.Analitico"), dados);
  chkCA->setObjectName(QStringLiteral("chkCA"));
  g->addWidget(chkCA, linha, 0);
  g->addWidget(EcrCombo[1], linha++, 1, 1, 3);
  const QString legendas[] = {QStringLiteral(" Vencimento Base"), QStringLiteral(" Centro de Custo Férias"),
                              QStringLiteral(" 1ª Hora Extra"), QStringLiteral(" 2ª Hora Extra"),
                              QStringLiteral(" >= 3ª Hora Extra")};
  for (int i = 2; i < 7; ++i) {
    g->addWidget(new QLabel(legendas[i - 2], dados), linha, 0);
    g->addWidget(EcrCombo[i], linha++, 1, 1, 3);
  }
  auto *ops = new QHBoxLayout;
  // Both buttons have the same parent, so Qt makes them exclusive without a button group.
  optOperacao[0] = new QRadioButton(QStringLiteral("Gerar "), dados);
  optOperacao[1] = new QRadioButton(QStringLiteral("Refazer"), dados);
  for (int i = 0; i < 2; ++i) {
    optOperacao[i]->setObjectName(QStringLiteral("optOperacao_%1").arg(i));
    ops->addWidget(optOperacao[i]);
  }
  optOperacao[0]->setChecked(true);
  ops->addStretch();
  g->addLayout(ops, linha++, 1, 1, 3);
  chksave = new QCheckBox(QStringLiteral("Guarda as definições de remunerações para processamentos seguintes"), dados);
  chksave->setObjectName(QStringLiteral("chksave"));
  g->addWidget(chksave, linha++, 0, 1, 4);
  l->addWidget(dados);

  Bar = new QProgressBar(this);
  Bar->setObjectName(QStringLiteral("Bar"));
  barra = new QProgressBar(this);
  barra->setObjectName(QStringLiteral("barra"));
  for (QProgressBar *b : {Bar, barra}) {
    b->setVisible(false);
    l->addWidget(b);
  }
  InfoTxt = new QPlainTextEdit(this);
  InfoTxt->setObjectName(QStringLiteral("InfoTxt"));
  InfoTxt->setReadOnly(true);
  InfoTxt->setMinimumHeight(160);
  l->addWidget(InfoTxt, 1);

  auto *teclas = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  teclas->addStretch();
  teclas->addWidget(OKButton);
  teclas->addWidget(CancelButton);
  l->addLayout(teclas);
  connect(OKButton, &QPushButton::clicked, this, &frmFazReclass::executa);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

frmFazReclass::~frmFazReclass() = default;

// The close paths of a QDialog, reject included, end here, so the configuration is reloaded
// whether or not anything was produced.
void frmFazReclass::done(int r) {
  QDialog::done(r);
  ConfigBase::daSessao().LoadConfig(true);
}

void frmFazReclass::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmFazReclass(pai); });
}

// Prepares the dialog at the first show only, so showing it again keeps the user's choices. The
// flag is set before the call because IniciaJanela may open a message, and a show event arriving
// meanwhile must not start it twice.
void frmFazReclass::showEvent(QShowEvent *e) {
  if (!m_iniciada) {
    m_iniciada = true;
    IniciaJanela();
  }
  QDialog::showEvent(e);
}

// Fills a picker from a query whose columns are read by position: id, code, description. A row of
// 7, "B01 " and "Base" becomes "B01 - Base" and carries 7. With vazio a blank entry carrying 0
// comes first, and it is all that remains if the query fails.
void frmFazReclass::carrega(QComboBox *c, const QString &sql, bool vazio) {
  c->clear();
  if (vazio)
    c->addItem(QString(), 0);
  QSqlQuery q;
  if (!m_cn || !m_cn->query(q, sql))
    return;
  while (q.next())
    c->addItem(q.value(1).toString().trimmed() + QStringLiteral(" - ") + q.value(2).toString().trimmed(),
               q.value(0).toInt());
}

// With nothing selected the data is an invalid variant and converts to 0, the same value the blank
// entry carries, so callers see one single "none".
int frmFazReclass::chave(const QComboBox *c) {
  return c->currentData().toInt();
}

// Section name for the saved choices, with the spaces removed. Reading and saving both use it,
// which keeps them on the same entries.
QString frmFazReclass::seccaoRegisto() const {
  QString s = ClsAppContexto::atual().AppEmpNCtr();
  s.remove(QLatin1Char(' '));
  return s;
}

// Opens the connection, fills the lists and only then restores the selections, as findData can
// find nothing in an empty list. Without a connection it stops early and the pickers stay empty.
bool frmFazReclass::IniciaJanela() {
  QString erro;
  m_cn = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
  if (!m_cn) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
    OKButton->setEnabled(false);
    return false;
  }
  carrega(EcrCombo[0], QStringLiteral("SELECT NumPeriodo, NumPeriodo, DescPeriodo FROM Periodo ORDER BY NumPeriodo"),
          false);
  carrega(EcrCombo[1],
          QStringLiteral("SELECT IdCentroAnalitico, CodCentroAnalitico, DescCentroAnalitico FROM CentroAnalitico ORDER "
                         "BY CodCentroAnalitico"),
          true);
  // ABS lets a flag stored as 1 or as -1 count as set; the overtime query below does the same.
  carrega(
      EcrCombo[2],
      QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem FROM CodRemuneracoes WHERE ABS(RVB) = 1 AND TipoCodRem = 0 "
                     "ORDER BY CodRem"),
      true);
  carrega(
      EcrCombo[3],
      QStringLiteral("SELECT IdCCusto, CodCCusto, DescCCusto FROM CCusto WHERE ActivoCCusto = 1 ORDER BY CodCCusto"),
      true);
  for (int i = 4; i < 7; ++i)
    carrega(
        EcrCombo[i],
        QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem FROM CodRemuneracoes WHERE ABS(HE) = 1 AND TipoCodRem = 0 "
                       "ORDER BY CodRem"),
        true);
  InfoTxt->clear();
  FuncInf->setText(QStringLiteral("0"));
  FuncSup->setText(QStringLiteral("9999"));
  // The period's number is also its id, so a working date in March looks for 3. findData gives -1
  // when there is no match, and qMax turns that into the first entry.
  EcrCombo[0]->setCurrentIndex(qMax(0, EcrCombo[0]->findData(Sessao::atual().DataTrabalho.month())));
  // A choice never saved reads as "0" and selects the blank entry; so does a saved code that is no
  // longer in the list.
  for (int k = 0; k < 4; ++k) {
    const int id =
        AppSettings::GetSetting(kAplicacaoRegisto, seccaoRegisto(), QLatin1String(kChaves[k]), QStringLiteral("0"))
            .toInt();
    QComboBox *c = EcrCombo[kGuardados[k]];
    c->setCurrentIndex(qMax(0, c->findData(id)));
  }
  // The program's time-outs as the settings now hold them, for the
  // connections opened from here on.
  Qvt2004Principal::LerTemposLigacao();
  return true;
}

// Both buttons stay disabled through the question and the run, and are enabled again here
// whichever way ProduzirReclassificacoes returns.
void frmFazReclass::executa() {
  OKButton->setEnabled(false);
  CancelButton->setEnabled(false);
  if (CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a excução desta operação?"), QString(), 3, 0, this))
    ProduzirReclassificacoes();
  OKButton->setEnabled(true);
  CancelButton->setEnabled(true);
}

// The run holds the interface thread, so pending events are processed here to let the log and the
// bars repaint. Clicks and keys are left waiting, so that the user cannot start or close anything
// in the middle of an employee.
void frmFazReclass::AcrescentaInfo(const QString &texto) {
  InfoTxt->appendPlainText(texto);
  InfoTxt->verticalScrollBar()->setValue(InfoTxt->verticalScrollBar()->maximum());
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Fills the request, lets the engine choose the employees and produces them one by one. A failure
// in Prepara ends the run, but a failure on one employee is logged and the next one follows.
void frmFazReclass::ProduzirReclassificacoes() {
  InfoTxt->clear();
  if (!m_cn)
    return;
  clsFazReclass::Pedido p;
  p.numPeriodo = chave(EcrCombo[0]);
  // "Gerar" gives true and "Refazer" gives false; the same value goes again to Processa for each
  // employee.
  p.bNovo = optOperacao[0]->isChecked();
  p.funcInf = FuncInf->text().trimmed().toLongLong();
  p.funcSup = FuncSup->text().trimmed().toLongLong();
  p.porCentroAnalitico = chkCA->isChecked();
  p.idCentroAnalitico = chave(EcrCombo[1]);
  p.VBaseID = chave(EcrCombo[2]);
  p.FeriasID = chave(EcrCombo[3]);
  p.HE1 = chave(EcrCombo[4]);
  p.HE2 = chave(EcrCombo[5]);
  p.HE3 = chave(EcrCombo[6]);
  // Saved before the production starts, so the choices are kept even if it fails. With the box
  // unticked, those saved earlier stay as they were.
  if (chksave->isChecked())
    for (int k = 0; k < 4; ++k)
      AppSettings::SaveSetting(kAplicacaoRegisto, seccaoRegisto(), QLatin1String(kChaves[k]),
                               QString::number(chave(EcrCombo[kGuardados[k]])));

  // The engine's context is built on the same connection the transactions below open on; work done
  // on another connection would fall outside them.
  const PayrollContext ctx = ContextoSessao::Payroll(*m_cn);
  clsFazReclass motor(ctx);
  // Bar follows the employees, barra the steps of the one in hand.
  const auto mostra = [](QProgressBar *b, int maximo) {
    b->setRange(0, maximo);
    b->setValue(0);
    b->setVisible(true);
  };
  motor.OnBegin = [this, mostra](int maximo) { mostra(barra, maximo); };
  motor.OnExecute = [this](const QString &) { barra->setValue(barra->value() + 1); };
  motor.OnMessage = [this](const QString &m) { AcrescentaInfo(m); };
  motor.OnStop = [this] { barra->setVisible(false); };
  // Override cursors stack in Qt, so this one needs exactly one restore on each way out. The early
  // exits restore it before their message, which then appears with the normal pointer.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The employees chosen, then each one produced in a transaction of his own.
  if (!motor.Prepara(p)) {
    QApplication::restoreOverrideCursor();
    AcrescentaInfo(QStringLiteral("ATENÇÃO:") + motor.Messagem());
    CV2004RotinasBase::Mensagem(motor.Messagem(), kTituloAviso, 4, 0, this);
    return;
  }
  // Having no employees to produce is not treated as a failure: it gets a message of another kind
  // and no "ATENÇÃO" line in the log.
  if (motor.Vazio()) {
    QApplication::restoreOverrideCursor();
    CV2004RotinasBase::Mensagem(motor.Messagem(), kTituloAviso, 1, 0, this);
    return;
  }
  const QList<int> funcionarios = motor.Funcionarios();
  mostra(Bar, int(funcionarios.size()));
  // Each employee in a transaction of his own: produced or refused, committed; failed, rolled back.
  for (const int idPessoa : funcionarios) {
    // Counted before the work, so that an employee skipped below moves the bar too; with three
    // employees it is full when the third one starts.
    Bar->setValue(Bar->value() + 1);
    // Declared inside the loop so that each pass has its own transaction. If the second of three
    // employees fails, the first stays committed and the third is still tried.
    DbTransaction tx(*m_cn);
    if (!tx.isOpen()) {
      AcrescentaInfo(QStringLiteral("ATENÇÃO:Não foi possível iniciar a produção das reclassificações.\n") +
                     m_cn->lastError());
      continue;
    }
    const bool ok = motor.Processa(idPessoa, p.bNovo, p.VBaseID, p.FeriasID, p.HE1, p.HE2, p.HE3);
    // Grave separates a failure from a refusal. A refusal goes on to the commit like a success,
    // and the log then shows the engine's message in place of "Concluído com sucesso."
    if (!ok && motor.Grave()) {
      tx.rollback();
      AcrescentaInfo(QStringLiteral("ATENÇÃO:") + motor.Messagem());
    } else if (!tx.commit()) {
      AcrescentaInfo(QStringLiteral("ATENÇÃO:Falha ao gravar a produção. Nada foi gravado.\n") + m_cn->lastError());
    } else {
      AcrescentaInfo(ok ? QStringLiteral("Concluído com sucesso.") : motor.Messagem());
    }
  }
  Bar->setVisible(false);
  QApplication::restoreOverrideCursor();
}
