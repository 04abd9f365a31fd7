/*
 * Collects the choices for the report of reclassified remunerations and turns them into a preview
 * or a printout. The constructor opens the window's own connection, fills the period list through
 * it and builds the controls. Both outputs then go through CriaMapa, which takes a snapshot of the
 * controls from Parametros, has MapaReclass read the rows and builds the report from them; a null
 * report ends either output. The event filter goes on after the controls are built, and the
 * placing waits for the first show.
 */
#include "frmImpMapaReclass.h"
#include "platform/widgets/CaixaData.h"

#include "core/ArrumacaoJanela.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/frm2004ArPreview.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace {
// A slip number: typed with decimals if the clerk will, shown without trailing zeros.
class CaixaRecibo : public QDoubleSpinBox {
public:
  using QDoubleSpinBox::QDoubleSpinBox;
  // Just the text is shortened, the value stays as it is: 12.50 shows as 12.5 and 12.00 as 12.
  QString textFromValue(double v) const override { return locale().toString(v, 'f', QLocale::FloatingPointShortest); }
};
const QString Titulo = QStringLiteral("Análise de Remunerações Reclassificados");
// The caption of the period list's failure, the program's own.
const QString TituloPrograma = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
} // namespace

frmImpMapaReclass::frmImpMapaReclass(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(Titulo);
  setAttribute(Qt::WA_DeleteOnClose);
  const Sessao &s = Sessao::atual();
  QString erro;
  // After a failed opening m_cn stays null and the window is still built: the period list is empty
  // and CriaMapa gives no report.
  m_cn = DbConnection::open(s.LigacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!m_cn) {
    QString m = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  auto *raiz = new QVBoxLayout(this);
  constroiBarra();
  raiz->addWidget(TBar);
  // The controls' frame: at its place under the toolbar, centred in a maximised window.
  FrForm = new QFrame(this);
  FrForm->setObjectName(QStringLiteral("FrForm"));
  FrForm->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Stretch 1 gives the frame's cell the spare height and the alignment keeps the frame at its own
  // size inside it; resizeEvent later changes this alignment alone.
  raiz->addWidget(FrForm, 1, Qt::AlignLeft | Qt::AlignTop);
  auto *quadro = new QVBoxLayout(FrForm);
  auto *titulo = new QLabel(Titulo, this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  quadro->addWidget(titulo);

  auto *periodo = new QGroupBox(QStringLiteral("Período "), this);
  auto *lp = new QHBoxLayout(periodo);
  EcrCombo = new QComboBox(periodo);
  EcrCombo->setObjectName(QStringLiteral("EcrCombo"));
  lp->addWidget(EcrCombo);
  quadro->addWidget(periodo);
  // Each item carries the bare period number as its data, because Parametros reads currentData()
  // and not the text shown.
  if (m_cn) {
    QSqlQuery q;
    if (m_cn->query(q, QStringLiteral("SELECT NumPeriodo, DescPeriodo FROM Periodo ORDER BY NumPeriodo")))
      while (q.next())
        EcrCombo->addItem(QStringLiteral("%1 - %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed()),
                          q.value(0).toInt());
    else
      CV2004RotinasBase::Mensagem(m_cn->lastError(), TituloPrograma, 1, 0, this);
  }

  auto *recibos = new QGroupBox(QStringLiteral("Recibos"), this);
  auto *lr = new QHBoxLayout(recibos);
  RecInf = new CaixaRecibo(recibos);
  RecInf->setObjectName(QStringLiteral("RecInf"));
  RecSup = new CaixaRecibo(recibos);
  RecSup->setObjectName(QStringLiteral("RecSup"));
  for (QDoubleSpinBox *b : {RecInf, RecSup}) {
    b->setDecimals(2);
    // The range has to be set before the value: a QDoubleSpinBox ends at 99.99 by default and
    // would cut 999999 down to that. Left untouched, the boxes span slips 0 to 999999.
    b->setRange(0, 999999);
  }
  RecSup->setValue(999999);
  lr->addWidget(new QLabel(QStringLiteral(" De "), recibos));
  lr->addWidget(RecInf);
  lr->addWidget(new QLabel(QStringLiteral("a"), recibos));
  lr->addWidget(RecSup);
  quadro->addWidget(recibos);

  auto *intervalos = new QGroupBox(this);
  auto *li = new QGridLayout(intervalos);
  const char *legendas[] = {"Do Funcionário ", "Do Centro de Custo", "Do Centro Analítico"};
  for (int i = 0; i < 3; ++i) {
    ChkSel[i] = new QCheckBox(QString::fromUtf8(legendas[i]), intervalos);
    ChkSel[i]->setObjectName(QStringLiteral("ChkSel_%1").arg(i));
    li->addWidget(ChkSel[i], i, 0);
    li->addWidget(new QLabel(QStringLiteral(" De "), intervalos), i, 1);
    for (int k = 0; k < 2; ++k) {
      // Lower limits sit at even indexes and upper ones at odd: row 1 uses Codigo[2] and
      // Codigo[3]. They go to grid columns 2 and 4, leaving column 3 for the "a" between them.
      QLineEdit *&c = Codigo[2 * i + k];
      c = new QLineEdit(k == 0 ? QString() : QStringLiteral("ZZZZZZ"), intervalos);
      c->setObjectName(QStringLiteral("Codigo_%1").arg(2 * i + k));
      li->addWidget(c, i, 2 + 2 * k);
    }
    li->addWidget(new QLabel(QStringLiteral("a"), intervalos), i, 3);
    connect(ChkSel[i], &QCheckBox::toggled, this, [this, i](bool v) { activaIntervalo(i, v); });
    // A new check box is already unticked, so toggled does not fire for its first state; the boxes
    // are closed here by hand.
    activaIntervalo(i, false);
  }
  quadro->addWidget(intervalos);

  auto *emissao = new QGroupBox(QStringLiteral("Data Emissão"), this);
  auto *le = new QHBoxLayout(emissao);
  DataEmi = new CaixaData(*s.relogio, emissao);
  DataEmi->setDate(s.DataTrabalho);
  DataEmi->setObjectName(QStringLiteral("DataEmi"));
  DataEmi->setDisplayFormat(CaixaData::Formato());
  DataEmi->setCalendarPopup(true);
  SaltoPag = new QCheckBox(QStringLiteral("Salto de Página por Recibo"), emissao);
  SaltoPag->setObjectName(QStringLiteral("SaltoPag"));
  le->addWidget(DataEmi);
  le->addWidget(SaltoPag);
  quadro->addWidget(emissao);

  auto *teclas = new QHBoxLayout;
  teclas->addStretch(1);
  const char *botoes[] = {"&Visualizar", "&Imprimir", "&Fechar"};
  for (int i = 0; i < 3; ++i) {
    botao[i] = new QPushButton(QString::fromUtf8(botoes[i]), this);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    botao[i]->setAutoDefault(false);
    teclas->addWidget(botao[i]);
  }
  connect(botao[0], &QPushButton::clicked, this, &frmImpMapaReclass::Visualizar);
  connect(botao[1], &QPushButton::clicked, this, &frmImpMapaReclass::Imprimir);
  // Inside the main window's area it is the surrounding sub-window that gets closed, and it closes
  // this form with it.
  connect(botao[2], &QPushButton::clicked, this, [this] {
    (parentWidget() && parentWidget()->inherits("QMdiSubWindow") ? parentWidget() : static_cast<QWidget *>(this))
        ->close();
  });
  quadro->addLayout(teclas);
  // Finds an action by the object name given in constroiBarra, so the bar must be built first and
  // the names must agree; a name not found gives null and its connection is not made.
  const auto tecla = [this](const char *chave) { return TBar->findChild<QAction *>(QString::fromLatin1(chave)); };
  connect(tecla("VISUALIZAR"), &QAction::triggered, this, &frmImpMapaReclass::Visualizar);
  connect(tecla("IMPRIMIR"), &QAction::triggered, this, &frmImpMapaReclass::Imprimir);
  connect(tecla("SAIR"), &QAction::triggered, botao[2], &QPushButton::click);
  // The search also goes into nested widgets. A control added after this loop would miss the
  // handling of Enter, Escape and focus.
  for (QWidget *w : findChildren<QWidget *>())
    w->installEventFilter(this);
  // Its design size: the frame and the toolbar with their margins (240 twips), centred, or maximised
  // where the main window's area is not larger.
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] { posiciona(); });
}

void frmImpMapaReclass::posiciona() {
  // At 15 twips a pixel, for example, the margin comes to 16 pixels.
  const int margem = 240 / ArrumacaoJanela::TwipsPorPixel;
  const QSize quadro = FrForm->sizeHint();
  ArrumacaoJanela::PosicionaNaArea(
      this, QSize(quadro.width() + margem, TBar->sizeHint().height() + quadro.height() + margem), false);
}

void frmImpMapaReclass::constroiBarra() {
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  const std::pair<const char *, const char *> chavesBarra[] = {
      {"VISUALIZAR", "Pré-Visualizar Impressão"}, {"IMPRIMIR", "Imprimir"}, {"HELP", "Ajuda"}, {"SAIR", "Fechar"}};
  for (const auto &[chave, dica] : chavesBarra) {
    QAction *a = TBar->addAction(QString::fromUtf8(dica));
    a->setObjectName(QString::fromLatin1(chave));
    a->setToolTip(QString::fromUtf8(dica));
    // Compares the characters, since == on two const char pointers would compare addresses. The
    // other keys are connected in the constructor, where the buttons exist.
    if (std::strcmp(chave, "HELP") == 0)
      connect(a, &QAction::triggered, this, [this] {
        QString ficheiro;
        CV2004RotinasBase::MostraAjuda(this, 0, ficheiro);
      });
  }
}

void frmImpMapaReclass::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  // In the main window's area the maximised state belongs to the sub-window and not to the form
  // inside it.
  QWidget *janela = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
  if (auto *raiz = qobject_cast<QBoxLayout *>(layout()); raiz && FrForm)
    raiz->setAlignment(FrForm, janela->isMaximized() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

bool frmImpMapaReclass::eventFilter(QObject *obj, QEvent *e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent *>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // Returning true keeps the key from the control itself, so Enter moves on and does nothing
      // else there.
      focusNextChild();
      return true;
    }
    if (k == Qt::Key_Escape) {
      botao[2]->setFocus();
      return true;
    }
  } else if (e->type() == QEvent::FocusIn) {
    // A range box entered: its whole text, to type over (once the click that gave the focus has placed the cursor).
    QPointer<QWidget> caixa = qobject_cast<QWidget *>(obj);
    // For another kind of widget both casts give null, which matches none of the boxes, as they
    // all exist before the filter is installed.
    auto *texto = qobject_cast<QLineEdit *>(obj);
    auto *numero = qobject_cast<QDoubleSpinBox *>(obj);
    if ((texto && std::find(std::begin(Codigo), std::end(Codigo), texto) != std::end(Codigo)) || numero == RecInf ||
        numero == RecSup)
      QTimer::singleShot(0, this, [caixa] {
        if (auto *t = qobject_cast<QLineEdit *>(caixa.data()))
          t->selectAll();
        else if (auto *n = qobject_cast<QDoubleSpinBox *>(caixa.data()))
          n->selectAll();
      });
  }
  return QWidget::eventFilter(obj, e);
}

// Defined here, where DbConnection is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
frmImpMapaReclass::~frmImpMapaReclass() = default;

void frmImpMapaReclass::Regista() {
  // The registry gets a factory, so a window is built on request; it frees itself on closing
  // through WA_DeleteOnClose.
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmImpMapaReclass(pai); });
}

// A range ticked: its boxes open, in the tab order and on the window's colour, and the focus goes on to them;
// unticked: closed, out of the tab order and on the buttons' colour.
void frmImpMapaReclass::activaIntervalo(int i, bool activo) {
  for (int k = 0; k < 2; ++k) {
    QLineEdit *c = Codigo[2 * i + k];
    c->setEnabled(activo);
    c->setReadOnly(!activo);
    c->setFocusPolicy(activo ? Qt::StrongFocus : Qt::NoFocus);
    QPalette p = c->palette();
    // The colour comes from the window's palette and not from the box's own, which an earlier call
    // has already changed.
    p.setColor(QPalette::Base, palette().color(activo ? QPalette::Base : QPalette::Button));
    c->setPalette(p);
  }
  // Must follow the loop, because focusNextChild skips disabled boxes. The focus moves only if the
  // check box holds it, so a tick set by code, or the first call from the constructor, leaves it
  // where it is.
  if (activo && ChkSel[i]->hasFocus())
    focusNextChild();
}

MapaReclass::Parametros frmImpMapaReclass::Parametros() const {
  MapaReclass::Parametros p;
  // With no period in the list the data is invalid and this gives 0.
  p.periodo = EcrCombo->currentData().toInt();
  // A slip number typed with decimals: the nearest whole number.
  p.reciboInicial = qRound(RecInf->value());
  // Halves go up: 12.5 becomes 13, while 12.4 becomes 12.
  p.reciboFinal = qRound(RecSup->value());
  p.saltoPorRecibo = SaltoPag->isChecked();
  // The issue date travels as finished text in the system's short format, not as a date.
  p.dataEmissao = QLocale::system().toString(DataEmi->date(), QLocale::ShortFormat);
  p.formatoMoeda = Cls2004Ano::atual().FormatoMoedaMostrado();
  p.formatoPercentagem = ConfigBase::daSessao().PercentagemFormato();
  const cls2004UserGab &u = cls2004UserGab::atual();
  p.margemSuperior = qRound(u.TopMargin());
  p.margemEsquerda = qRound(u.LeftMargin());
  p.margemInferior = qRound(u.BottomMargin());
  // The order must follow the captions in the constructor: row 0 employees, row 1 cost centres,
  // row 2 analytic centres. The texts are copied even for an unticked row, so activo tells whether
  // they count.
  MapaReclass::Parametros::Intervalo *intervalos[] = {&p.funcionario, &p.centroCusto, &p.centroAnalitico};
  for (int i = 0; i < 3; ++i) {
    intervalos[i]->activo = ChkSel[i]->isChecked();
    intervalos[i]->de = Codigo[2 * i]->text();
    intervalos[i]->ate = Codigo[2 * i + 1]->text();
  }
  return p;
}

std::shared_ptr<Report> frmImpMapaReclass::CriaMapa() {
  // No message here, since the failed connection was already reported at opening.
  if (!m_cn)
    return nullptr;
  QList<QVariantMap> linhas;
  QString erro;
  // The choices are read once, so the rows and the report built from them use the same values even
  // if a control changes later.
  const MapaReclass::Parametros p = Parametros();
  if (!MapaReclass::Linhas(*m_cn, p, linhas, erro)) {
    QString m = QStringLiteral("FALHA AO PREPARAR O MAPA");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return nullptr;
  }
  return MapaReclass::Cria(p, linhas, ClsAppContexto::atual().AppEmpresa(), ClsAppContexto::atual().AppNome(),
                           Cls2004Ano::atual().Ano().toInt());
}

void frmImpMapaReclass::Visualizar() {
  std::shared_ptr<Report> r = CriaMapa();
  if (!r)
    return;
  // Made without a parent, the preview stays open when this window closes, and it deletes itself
  // when it is closed.
  auto *w = new frm2004ArPreview;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->RunReport(r);
  w->show();
}

void frmImpMapaReclass::Imprimir() {
  std::shared_ptr<Report> r = CriaMapa();
  if (!r)
    return;
  // The report runs first because the printer is set up from the finished document, and page
  // settings have to be in place before painting begins. No print dialog is shown here.
  const ReportDocument doc = r->run();
  QPrinter printer(QPrinter::HighResolution);
  ReportPrinter::setUp(printer, doc);
  QString erro;
  if (!ReportPrinter::print(doc, printer, &erro)) {
    QString m = QStringLiteral("FALHA AO IMPRIMIR O MAPA");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
}
