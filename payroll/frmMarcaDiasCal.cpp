/*
 * Shows the days of a period as a calendar of check boxes, in blocks of 42 cells per month, and
 * lets the user mark, edit and clear absences. The days themselves are held by marcacao_; cells
 * and side panel are views of it, tied to it by one cell index that runs on from block to block.
 * The first showing calls Iniciar, which loads and draws the calendar; later actions change
 * marcacao_ and then redraw, and GravaFaltas saves. pronto_ and redesenho_ keep the handlers quiet
 * while code fills the controls, and alterado_ decides whether saving and undoing are open.
 */
#include "frmMarcaDiasCal.h"

#include "clsFalta.h"
#include "clsPeriodo.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/CaixaHora.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTime>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Hours in the year's value format ("#,##0.00" where the year gives none).
QString formatoHoras() {
  const QString f = Cls2004Ano::atual().FormatoValores();
  return f.trimmed().isEmpty() ? QStringLiteral("#,##0.00") : f;
}

const QString kLegenda = QStringLiteral("Marcação de Faltas - Calendário");
const QString kAviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

struct Cores {
  QColor fundo, letra;
};

// Fora leaves the switch for the grey at the end, and so would a value with no case of its own.
Cores cores(MarcacaoFaltas::Cor c) {
  switch (c) {
  case MarcacaoFaltas::Cor::Dia:
    return {QColor(255, 255, 255), QColor(0, 0, 0)};
  case MarcacaoFaltas::Cor::FimSemana:
    return {QColor(192, 192, 192), QColor(0, 0, 0)};
  case MarcacaoFaltas::Cor::Falta:
    return {QColor(255, 0, 0), QColor(255, 255, 255)};
  case MarcacaoFaltas::Cor::Nova:
    return {QColor(255, 128, 0), QColor(255, 255, 0)};
  case MarcacaoFaltas::Cor::Ferias:
    return {QColor(0, 255, 0), QColor(0, 0, 0)};
  case MarcacaoFaltas::Cor::Paragem:
    return {QColor(255, 255, 128), QColor(0, 0, 0)};
  case MarcacaoFaltas::Cor::Varios:
    return {QColor(0, 255, 255), QColor(0, 0, 0)};
  case MarcacaoFaltas::Cor::Fora:
    break;
  }
  return {QColor(224, 224, 224), QColor(255, 255, 255)};
}

// A day cell: a check box that takes a click anywhere on its coloured face,
// not only on its box and caption.
class CaixaDia final : public QCheckBox {
public:
  using QCheckBox::QCheckBox;

protected:
  bool hitButton(const QPoint &p) const override { return rect().contains(p); }
};

// Blank text and "00:00" both mean no start and give an empty string; " 08:30 " gives "08:30".
// leTipo goes the other way and turns an empty start into "00:00".
QString hora(const QString &t) {
  return t.trimmed().isEmpty() || t.trimmed() == QLatin1String("00:00") ? QString() : t.trimmed();
}

} // namespace

// Fills a list with "code - description" items that carry the id as their data; leTipo and
// MostraFalta depend on both forms. The names are joined into the SQL text as they are, so pass
// fixed identifiers only. A missing table or a failed query leaves the list empty.
void frmMarcaDiasCal::EncheLista(QComboBox *lista, DbConnection &cn, const char *tabela, const char *id,
                                 const char *codigo, const char *descricao) {
  lista->clear();
  QSqlQuery q;
  if (cn.tableExists(QLatin1String(tabela)) &&
      cn.query(q, QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %2")
                      .arg(QLatin1String(id), QLatin1String(codigo), QLatin1String(descricao), QLatin1String(tabela))))
    while (q.next())
      lista->addItem(QStringLiteral("%1 - %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()),
                     q.value(0).toInt());
  // QComboBox selects the first item added to an empty list; -1 takes that back, so that leTipo
  // can tell that no type was chosen.
  lista->setCurrentIndex(-1);
}

// Builds the controls without data, which comes with Iniciar. Two month blocks are made here;
// CarregaCalendario adds the third when the period needs it.
frmMarcaDiasCal::frmMarcaDiasCal(DbConnection &cn, clsPeriodo &periodo, clsFalta &falta, QWidget *parent)
    : QDialog(parent), cn_(cn), periodo_(periodo), falta_(falta),
      marcacao_(std::make_unique<MarcacaoFaltas>(cn, periodo, falta)) {
  setObjectName(QStringLiteral("frmMarcaDiasCal"));
  setWindowTitle(kLegenda);
  setModal(true);
  auto *raiz = new QVBoxLayout(this);
  lblInfoPessoa = new QLabel(this);
  lblInfoPessoa->setObjectName(QStringLiteral("lblInfoPessoa"));
  raiz->addWidget(lblInfoPessoa);
  auto *cab = new QHBoxLayout;
  lblPeriodo = new QLabel(this);
  lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
  EcrDataEsq = new QLabel(this);
  EcrDataEsq->setObjectName(QStringLiteral("EcrDataEsq"));
  EcrDataDir = new QLabel(this);
  EcrDataDir->setObjectName(QStringLiteral("EcrDataDir"));
  EcrAberto = new QCheckBox(QStringLiteral("Aberto"), this);
  EcrAberto->setObjectName(QStringLiteral("EcrAberto"));
  EcrActivo = new QCheckBox(QStringLiteral("Activo"), this);
  EcrActivo->setObjectName(QStringLiteral("EcrActivo"));
  EcrRecibo = new QCheckBox(QStringLiteral("Com Recibo"), this);
  EcrRecibo->setObjectName(QStringLiteral("EcrRecibo"));
  for (QCheckBox *c : {EcrAberto, EcrActivo, EcrRecibo})
    c->setEnabled(false);
  for (QWidget *w :
       std::initializer_list<QWidget *>{lblPeriodo, EcrDataEsq, EcrDataDir, EcrAberto, EcrActivo, EcrRecibo})
    cab->addWidget(w);
  lblAno = new QLabel(this);
  lblAno->setObjectName(QStringLiteral("lblAno"));
  cab->addStretch(1);
  cab->addWidget(lblAno);
  raiz->addLayout(cab);

  auto *corpo = new QHBoxLayout;
  auto *meses = new QWidget(this);
  meses_ = new QVBoxLayout(meses);
  meses_->setContentsMargins(0, 0, 0, 0);
  // The stretch stays last because criaBloco inserts each block at its own number, ahead of it.
  meses_->addStretch(1);
  criaBloco(0);
  criaBloco(1);
  lblFundo = new QLabel(FrMes[0]);
  lblFundo->setObjectName(QStringLiteral("lblFundo"));
  lblFundo->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblFundo->setLineWidth(45 / 15);
  // The frame is decoration and must not take clicks meant for the cells.
  lblFundo->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblFundo->hide();
  corpo->addWidget(meses);
  criaPainel(this);
  corpo->addWidget(FrDados, 1);
  raiz->addLayout(corpo, 1);

  auto *teclas = new QHBoxLayout;
  // The position in this array is the button's identity in the handlers and wherever buttons are
  // enabled. The order on screen is another one: 3, 4, then 0, 2, 1.
  const char *legendas[] = {"Gravar Alterações", "&Fechar", "&Anular Alterações", "Marcar Todo o Período",
                            "Desmarcar Todo o Período"};
  for (int i = 0; i < 5; ++i) {
    botao[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    // In a QDialog, Enter would otherwise press an auto-default button; here keyPressEvent uses
    // Enter to move the focus on.
    botao[i]->setAutoDefault(false);
  }
  teclas->addWidget(botao[3]);
  teclas->addWidget(botao[4]);
  teclas->addStretch(1);
  teclas->addWidget(botao[0]);
  teclas->addWidget(botao[2]);
  teclas->addWidget(botao[1]);
  raiz->addLayout(teclas);
  connect(botao[0], &QPushButton::clicked, this, [this] {
    // A failed save leaves the dialog open with its marks, so the user can try again or undo.
    if (GravaFaltas()) {
      bOk = true;
      hide();
      done(QDialog::Accepted);
    }
  });
  connect(botao[1], &QPushButton::clicked, this, &frmMarcaDiasCal::fecha);
  // Undoing is a fresh load: CarregaCalendario calls Carrega again and redraws from the result.
  connect(botao[2], &QPushButton::clicked, this, &frmMarcaDiasCal::CarregaCalendario);
  connect(botao[3], &QPushButton::clicked, this, &frmMarcaDiasCal::MarcaPeriodo);
  connect(botao[4], &QPushButton::clicked, this, &frmMarcaDiasCal::DesmarcaPeriodo);
}

frmMarcaDiasCal::~frmMarcaDiasCal() = default;

// Makes one month: its title, seven weekday captions and six weeks of closed cells. Needs meses_
// to exist, and blocks 0 and 1 to be made before block 2, whose tab order starts from cell 83.
void frmMarcaDiasCal::criaBloco(int bloco) {
  auto *f = new QWidget(meses_->parentWidget());
  f->setObjectName(QStringLiteral("FrMes_%1").arg(bloco));
  FrMes[bloco] = f;
  auto *g = new QGridLayout(f);
  // Room round each cell for the frame of the selected one, drawn behind it.
  g->setContentsMargins(4, 2, 4, 4);
  g->setSpacing(4);
  lblDescMes[bloco] = new QLabel(f);
  lblDescMes[bloco]->setObjectName(QStringLiteral("lblDescMes_%1").arg(bloco));
  g->addWidget(lblDescMes[bloco], 0, 0, 1, 7);
  std::array<QLabel *, 7> &semana = bloco == 0 ? CtrSem0 : bloco == 1 ? CtrSem1 : CtrSem2;
  for (int d = 0; d < 7; ++d) {
    semana[d] = new QLabel(f);
    semana[d]->setObjectName(QStringLiteral("CtrSem%1_%2").arg(bloco).arg(d));
    semana[d]->setAlignment(Qt::AlignCenter);
    g->addWidget(semana[d], 1, d);
  }
  for (int k = 0; k < 42; ++k) {
    // The number in the whole calendar: cell 10 of block 1 is 52, and cell 5 of block 2 is 89,
    // although the latter is stored as CtrDay2[5].
    const int indice = bloco * 42 + k;
    QCheckBox *cel = new CaixaDia(f);
    if (bloco < 2) {
      cel->setObjectName(QStringLiteral("CtrDay0_%1").arg(indice));
      CtrDay0[indice] = cel;
    } else {
      cel->setObjectName(QStringLiteral("CtrDay2_%1").arg(k));
      CtrDay2[k] = cel;
      // After the second month's cells in the focus walk.
      QWidget::setTabOrder(k == 0 ? CtrDay0[83] : CtrDay2[k - 1], cel);
    }
    // Filled with the back colour of its sample.
    cel->setBackgroundRole(QPalette::Window);
    cel->setAutoFillBackground(true);
    // One size whatever the caption, so that the weeks stay in place as the days are drawn.
    cel->setMinimumWidth(48);
    cel->setFixedHeight(22);
    cel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cel->setEnabled(false);
    cel->setFocusPolicy(Qt::NoFocus);
    cel->installEventFilter(this);
    // Rows 0 and 1 hold the title and the weekdays, so k = 10 goes to row 3, column 3.
    g->addWidget(cel, 2 + k / 7, k % 7);
    // A click (mouse or Space) leaves no tick: it selects the day, or marks it
    // where the period can be changed.
    connect(cel, &QCheckBox::clicked, this, [this, indice, cel] {
      {
        // setChecked would send toggled; the blocker keeps this reset silent.
        const QSignalBlocker b(cel);
        cel->setChecked(false);
      }
      if (marcacao_->PodeEditar())
        MarcaDia(indice);
      else
        SeleccionaDia(indice);
    });
  }
  meses_->insertWidget(bloco, f);
}

// Maps a calendar index to its cell: 0 to 83 lie in CtrDay0, 84 to 125 in CtrDay2, so 100 is
// CtrDay2[16]. The result is null outside that range and for the third month while its block has
// not been made, so callers have to test it.
QCheckBox *frmMarcaDiasCal::CelulaDia(int indice) const {
  if (indice >= 0 && indice < 84)
    return CtrDay0[indice];
  if (indice >= 84 && indice < 126)
    return CtrDay2[indice - 84];
  return nullptr;
}

QCheckBox *frmMarcaDiasCal::Celula(const QDate &d) const {
  return CelulaDia(marcacao_->IndiceDia(d));
}

// Gives -1 for an object that is not a day cell, such as EcrTxt0, which shares the event filter.
int frmMarcaDiasCal::indiceDe(const QObject *o) const {
  for (int i = 0; i < 126; ++i)
    if (QCheckBox *c = CelulaDia(i); c && c == o)
      return i;
  return -1;
}

void frmMarcaDiasCal::criaPainel(QWidget *pai) {
  FrDados = new QGroupBox(pai);
  FrDados->setObjectName(QStringLiteral("FrDados"));
  auto *l = new QVBoxLayout(FrDados);
  lblDia = new QLabel(FrDados);
  lblDia->setObjectName(QStringLiteral("lblDia"));
  lblFerias = new QLabel(QStringLiteral("FÉRIAS"), FrDados);
  lblFerias->setObjectName(QStringLiteral("lblFerias"));
  lblParagem = new QLabel(QStringLiteral("PARAGEM"), FrDados);
  lblParagem->setObjectName(QStringLiteral("lblParagem"));
  l->addWidget(lblDia);
  l->addWidget(lblFerias);
  l->addWidget(lblParagem);
  frFalta = new QGroupBox(FrDados);
  frFalta->setObjectName(QStringLiteral("frFalta"));
  auto *lf = new QVBoxLayout(frFalta);
  // Two tabs: "Geral" the absence itself, "Outros" its observations and Balanço Social class;
  // only the frame of the tab shown is enabled.
  EcrTab = new QTabWidget(frFalta);
  EcrTab->setObjectName(QStringLiteral("EcrTab"));
  lf->addWidget(EcrTab);
  auto *geral = new QWidget(EcrTab);
  geral->setObjectName(QStringLiteral("FrTab_0"));
  auto *outros = new QWidget(EcrTab);
  outros->setObjectName(QStringLiteral("FrTab_1"));
  EcrTab->addTab(geral, QStringLiteral("Geral"));
  EcrTab->addTab(outros, QStringLiteral("Outros"));
  outros->setEnabled(false);
  connect(EcrTab, &QTabWidget::currentChanged, this, [geral, outros](int i) {
    geral->setEnabled(i == 0);
    outros->setEnabled(i == 1);
  });
  auto *g = new QGridLayout(geral);
  EcrCombo0 = new QComboBox(geral);
  EcrCombo0->setObjectName(QStringLiteral("EcrCombo_0"));
  g->addWidget(EcrCombo0, 0, 0, 1, 2);
  const char *flags[] = {"Desconta", "Perde Sub. Refeição", "Justificada"};
  for (int i = 0; i < 3; ++i) {
    EcrFlag[i] = new QCheckBox(QString::fromUtf8(flags[i]), geral);
    EcrFlag[i]->setObjectName(QStringLiteral("EcrFlag_%1").arg(i));
    g->addWidget(EcrFlag[i], 1 + i, 0, 1, 2);
    // clicked comes from the user alone, not from setChecked, so filling the panel in MostraFalta
    // does not set it off.
    connect(EcrFlag[i], &QCheckBox::clicked, this, &frmMarcaDiasCal::ActivaBotoesDia);
  }
  EcrOpt[0] = new QRadioButton(QStringLiteral("Todo Dia"), geral);
  EcrOpt[1] = new QRadioButton(QStringLiteral("Nº Horas :"), geral);
  for (int i = 0; i < 2; ++i) {
    EcrOpt[i]->setObjectName(QStringLiteral("EcrOpt_%1").arg(i));
    g->addWidget(EcrOpt[i], 4 + i, 0);
    connect(EcrOpt[i], &QRadioButton::clicked, this, [this] {
      ActivaHoras();
      if (pronto_ && EcrOpt[0]->isChecked() && seleccionado_ >= 0) {
        const QDate d = marcacao_->Dia(seleccionado_).data;
        EcrValor0->setValue(falta_.HorasNaData(d).toDouble());
        poeInicio(falta_.InicioData(d));
      }
      ActivaBotoesDia();
    });
  }
  // A box of numbers only, written as the year writes values.
  EcrValor0 = new QDoubleSpinBox(geral);
  EcrValor0->setObjectName(QStringLiteral("EcrValor_0"));
  EcrValor0->setButtonSymbols(QAbstractSpinBox::NoButtons);
  EcrValor0->setAlignment(Qt::AlignRight);
  // These decimals also set the precision to which leTipo rounds the hours.
  EcrValor0->setDecimals(CV2004RotinasBase::NumeroDecimais(formatoHoras()));
  EcrValor0->setGroupSeparatorShown(formatoHoras().contains(QLatin1Char(',')));
  // The default maximum of a QDoubleSpinBox is 99.99, and setValue would cut larger values down to
  // it.
  EcrValor0->setRange(0, 999999);
  g->addWidget(EcrValor0, 5, 1);
  // The start: a time of day, or none while its tick box is clear.
  auto *inicio = new CaixaHora(QStringLiteral("EcrHora_0"), QStringLiteral("EcrHoraMarca"), geral);
  EcrHora0 = inicio->hora();
  EcrHoraMarca = inicio->marca();
  inicio_ = inicio;
  g->addWidget(new QLabel(QStringLiteral("Início"), geral), 6, 0);
  g->addWidget(inicio, 6, 1);
  connect(inicio, &CaixaHora::alterada, this, &frmMarcaDiasCal::ActivaBotoesDia);
  connect(EcrValor0, &QDoubleSpinBox::valueChanged, this, &frmMarcaDiasCal::ActivaBotoesDia);
  auto *o = new QGridLayout(outros);
  EcrTxt0 = new QLineEdit(outros);
  EcrTxt0->setObjectName(QStringLiteral("EcrTxt_0"));
  o->addWidget(new QLabel(QStringLiteral("Observações"), outros), 0, 0);
  o->addWidget(EcrTxt0, 0, 1);
  EcrTxt0->installEventFilter(this);
  EcrCombo1 = new QComboBox(outros);
  EcrCombo1->setObjectName(QStringLiteral("EcrCombo_1"));
  o->addWidget(new QLabel(QStringLiteral(" B.Social"), outros), 1, 0);
  o->addWidget(EcrCombo1, 1, 1);
  o->setRowStretch(2, 1);
  // currentIndexChanged, like valueChanged above, is also sent when code changes the control; that
  // is why ActivaBotoesDia tests pronto_. textEdited reports typing only.
  connect(EcrCombo1, &QComboBox::currentIndexChanged, this, &frmMarcaDiasCal::ActivaBotoesDia);
  connect(EcrCombo0, &QComboBox::currentIndexChanged, this, &frmMarcaDiasCal::ActivaBotoesDia);
  connect(EcrTxt0, &QLineEdit::textEdited, this, &frmMarcaDiasCal::ActivaBotoesDia);
  auto *bts = new QHBoxLayout;
  const char *dicas[] = {"Registar Falta", "Anula Alterações", "Valores por Defeito"};
  for (int i = 0; i < 3; ++i) {
    bt[i] = new QToolButton(frFalta);
    bt[i]->setObjectName(QStringLiteral("bt_%1").arg(i));
    bt[i]->setText(QString::fromUtf8(dicas[i]));
    bt[i]->setToolTip(QString::fromUtf8(dicas[i]));
    bts->addWidget(bt[i]);
  }
  lf->addLayout(bts);
  connect(bt[0], &QToolButton::clicked, this, &frmMarcaDiasCal::RegistaFalta);
  connect(bt[1], &QToolButton::clicked, this, &frmMarcaDiasCal::RepoeDia);
  connect(bt[2], &QToolButton::clicked, this, &frmMarcaDiasCal::ValoresDefeito);
  l->addWidget(frFalta);
  l->addStretch(1);
}

// A dialog can receive several show events. Loading again at a later one would replace marks not
// yet saved, so iniciado_ lets the first through alone.
void frmMarcaDiasCal::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (!iniciado_)
    Iniciar();
}

bool frmMarcaDiasCal::Iniciar() {
  // Set at the start, so that a call made before the dialog is shown also counts and showEvent
  // does not load a second time.
  iniciado_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setWindowTitle(kLegenda);
  lblInfoPessoa->setText(NomePessoa);
  lblFundo->clear();
  lblFerias->hide();
  lblParagem->hide();
  lblPeriodo->setText(periodo_.DESCRICAO());
  EcrAberto->setChecked(!periodo_.Encerrado());
  EcrActivo->setChecked(periodo_.Activo());
  EcrDataEsq->setText(periodo_.DataInicial().toString(QStringLiteral("dd-MM-yyyy")));
  EcrDataDir->setText(periodo_.DataFinal().toString(QStringLiteral("dd-MM-yyyy")));
  EcrRecibo->setChecked(falta_.ReciboProcessado());
  EncheLista(EcrCombo0, cn_, "TipoFalta", "IdTipoFalta", "CodTipoFalta", "DescTipoFalta");
  // The Balanço Social classes, where the company keeps them.
  EncheLista(EcrCombo1, cn_, "BalancoSocial", "IdBalancoSocial", "CodBalancoSocial", "DescBalancoSocial");
  EcrTab->setCurrentIndex(0);
  CarregaCalendario();
  const bool pode = marcacao_->PodeEditar();
  frFalta->setEnabled(pode);
  // Marking the whole period stays closed until ValoresDefeito has put a type and its values into
  // falta_.
  botao[3]->setEnabled(false);
  botao[4]->setEnabled(pode);
  bOk = false;
  // The window at the size its filled controls need before it is first seen.
  layout()->activate();
  QApplication::restoreOverrideCursor();
  return true;
}

// Lets the total grow while the work goes on: from a maximum of 0, a call with 30 and 1 gives 1 of
// 30. Without a bar it does nothing.
void frmMarcaDiasCal::avancaBarra(int mais, int passos) {
  if (!barra)
    return;
  barra->setMaximum(barra->maximum() + mais);
  barra->setValue(barra->value() + passos);
}

void frmMarcaDiasCal::CarregaCalendario() {
  // Stays false until the end of the method, so that MarcaDia and ActivaBotoesDia ignore what
  // happens while the calendar is half drawn.
  pronto_ = false;
  {
    // Every cell emptied and closed before the months are laid out again.
    const QScopedValueRollback<bool> guarda(redesenho_, true);
    for (int i = 0; i < 126; ++i)
      if (QCheckBox *c = CelulaDia(i)) {
        const QSignalBlocker b(c);
        c->setChecked(false);
        c->setEnabled(false);
        c->setFocusPolicy(Qt::NoFocus);
        c->setText(QString());
        c->setToolTip(QString());
      }
  }
  if (barra) {
    barra->show();
    barra->setRange(0, 0);
    barra->setValue(0);
  }
  if (!marcacao_->Carrega([this](int mais, int passos) { avancaBarra(mais, passos); })) {
    QString m = marcacao_->Mensagem();
    CV2004RotinasBase::MostraErro(m);
  }
  // The third block is made once, at the first period that needs it, and kept; MostraTodosDias
  // hides it when there are fewer months.
  if (marcacao_->NumMeses() > 2 && !FrMes[2])
    criaBloco(2);
  // The index belonged to the calendar just replaced, so the selection is dropped and the absence
  // panel hidden with it.
  seleccionado_ = -1;
  frFalta->hide();
  for (QToolButton *b : bt)
    b->hide();
  // Each cell drawn is one step more.
  avancaBarra(marcacao_->NumCelulas() - 1, 0);
  MostraTodosDias([this] { avancaBarra(0, 1); });
  if (barra)
    barra->hide();
  MostraCabecalhos();
  alterado_ = true; // so that the state below is applied
  EstadoAlteracao(false);
  pronto_ = true;
}

void frmMarcaDiasCal::MostraTodosDias(const std::function<void()> &passo) {
  // Disabling or hiding a cell that has the focus makes Qt pass the focus on, and eventFilter
  // would take that as the user selecting a day. redesenho_ prevents it and gets its old value
  // back on leaving.
  const QScopedValueRollback<bool> guarda(redesenho_, true);
  for (int b = 0; b < 3; ++b)
    if (FrMes[b])
      FrMes[b]->setVisible(b < marcacao_->NumMeses());
  for (int i = 0; i < marcacao_->NumCelulas(); ++i) {
    MostraConfiguracaoDia(i);
    if (passo)
      passo();
  }
}

// Draws one day from marcacao_. Call it after each change to that day, as the cell does not follow
// by itself. The bounds are tested before Dia(indice) is read.
void frmMarcaDiasCal::MostraConfiguracaoDia(int indice) {
  QCheckBox *c = CelulaDia(indice);
  if (!c || indice >= marcacao_->NumCelulas())
    return;
  const bool noPeriodo = marcacao_->Dia(indice).noPeriodo;
  const MarcacaoFaltas::Aspecto a = marcacao_->AspectoDia(indice);
  // Outside the period the caption stays as laid out (the day of the month, or none).
  c->setText(a.legenda);
  c->setToolTip(noPeriodo ? a.dica : QString());
  c->setEnabled(noPeriodo);
  // Closed days also leave the focus walk, so Tab and Enter go from one day of the period to the
  // next.
  c->setFocusPolicy(noPeriodo ? Qt::StrongFocus : Qt::NoFocus);
  const Cores k = cores(noPeriodo ? a.cor : MarcacaoFaltas::Cor::Fora);
  QPalette p = c->palette();
  // Window is the role criaBloco chose for the cell's background; another role here would leave
  // the face uncoloured.
  p.setColor(QPalette::Window, k.fundo);
  p.setColor(QPalette::WindowText, k.letra);
  c->setPalette(p);
}

void frmMarcaDiasCal::MostraCabecalhos() {
  static const char *const semana[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
  // The captions of the third month are null until its block is made, hence the test on each one.
  for (const std::array<QLabel *, 7> *s : {&CtrSem0, &CtrSem1, &CtrSem2})
    for (int d = 0; d < 7; ++d)
      if ((*s)[d])
        (*s)[d]->setText(QString::fromLatin1(semana[d]));
  for (int b = 0; b < marcacao_->NumMeses() && b < 3; ++b)
    lblDescMes[b]->setText(MarcacaoFaltas::nomeMes(marcacao_->Mes(b).month()));
  const int ano = periodo_.DataInicial().year();
  // Needs at least one month. A period from December 2023 to January 2024 shows "2023/2024", one
  // within 2024 just "2024".
  const int ultimo = marcacao_->Mes(marcacao_->NumMeses() - 1).year();
  lblAno->setText(ultimo != ano ? QStringLiteral("%1/%2").arg(ano).arg(ultimo) : QString::number(ano));
}

// Does nothing when the state is unchanged, so a caller that needs the buttons set anew must first
// make alterado_ differ, as CarregaCalendario does. Whether botao[2] is open also decides what
// Escape does.
void frmMarcaDiasCal::EstadoAlteracao(bool alterado) {
  if (alterado == alterado_)
    return;
  alterado_ = alterado;
  const bool pode = marcacao_->PodeEditar();
  botao[0]->setEnabled(alterado && pode);
  botao[2]->setEnabled(alterado && pode);
  botao[1]->setEnabled(true);
}

// Shows a day in the side panel without changing it in marcacao_. The absence controls appear only
// for a marked day; an unmarked one shows its date and any holiday or stoppage label.
void frmMarcaDiasCal::SeleccionaDia(int indice) {
  // The cells outside the period are closed.
  if (indice < 0 || indice >= marcacao_->NumCelulas() || !marcacao_->Dia(indice).noPeriodo)
    return;
  // Set before MostraFundo, because showing the frame can move the cell, and eventFilter then
  // compares the moved cell with this index.
  seleccionado_ = indice;
  MostraFundo(indice);
  const DiaMarcacao &d = marcacao_->Dia(indice);
  // The workstation's short date form.
  lblDia->setText(QLocale::system().toString(d.data, QLocale::ShortFormat));
  frFalta->setVisible(d.marcado);
  lblFerias->setVisible(d.ferias);
  lblParagem->setVisible(d.diaEmpresa);
  bt[0]->setVisible(d.marcado);
  bt[1]->setVisible(d.marcado);
  // Registering and undoing open at the first edit, through ActivaBotoesDia. MostraFalta fills the
  // controls with pronto_ false, so they stay closed until then.
  bt[0]->setEnabled(false);
  bt[1]->setEnabled(false);
  bt[2]->setVisible(d.marcado && marcacao_->PodeEditar());
  if (d.marcado)
    MostraFalta(indice);
  // Selecting a day closes this button again; ValoresDefeito has to be used once more to open it.
  botao[3]->setEnabled(false);
}

// The frame round a day's cell, 45 twips (3 pixels) past each of its sides,
// behind the cells of the day's month.
void frmMarcaDiasCal::MostraFundo(int indice) {
  constexpr int margem = 45 / 15;
  QCheckBox *c = CelulaDia(indice);
  if (!c)
    return;
  // The geometry of a widget is relative to its parent, so the frame must share the cell's. Qt
  // hides a widget given a new parent, which is another reason for the show() that follows.
  if (lblFundo->parentWidget() != c->parentWidget())
    lblFundo->setParent(c->parentWidget());
  // Shown first: showing it lays the window out again, which may move the cell.
  lblFundo->show();
  // A cell of 48 by 22 at (10, 20) gets a frame of 54 by 28 at (7, 17).
  lblFundo->setGeometry(c->geometry().adjusted(-margem, -margem, margem, margem));
  lblFundo->lower();
}

// Copies the stored absence into the controls. pronto_ is false meanwhile, or each setter would
// look like an edit and open the register button.
void frmMarcaDiasCal::MostraFalta(int indice) {
  pronto_ = false;
  const DiaMarcacao &d = marcacao_->Dia(indice);
  // findData gives -1 for an id that is not in the list, which leaves the box with nothing chosen.
  EcrCombo0->setCurrentIndex(EcrCombo0->findData(d.idTipoFalta));
  EcrCombo1->setCurrentIndex(EcrCombo1->findData(d.idBalanco));
  EcrTxt0->setText(d.obs.trimmed());
  EcrFlag[0]->setChecked(d.desconta != 0);
  EcrFlag[1]->setChecked(d.perdeRefeicao != 0);
  EcrFlag[2]->setChecked(d.justificada != 0);
  // A duracao of 0 is a whole day, other values a number of hours. ActivaHoras must come after
  // these two lines, since it reads the buttons.
  EcrOpt[1]->setChecked(d.duracao != 0);
  EcrOpt[0]->setChecked(d.duracao == 0);
  EcrValor0->setValue(d.horas.toDouble());
  poeInicio(d.horaInicio);
  ActivaHoras();
  pronto_ = true;
}

// The start picker on a stored start, emptied for none ("" or "00:00").
void frmMarcaDiasCal::poeInicio(const QString &inicio) {
  inicio_->poe(hora(inicio));
}

void frmMarcaDiasCal::ActivaHoras() {
  // For a whole day the hours are shown but cannot be typed.
  EcrValor0->setEnabled(EcrOpt[1]->isChecked());
}

void frmMarcaDiasCal::ActivaBotoesDia() {
  if (!pronto_)
    return;
  const bool pode = marcacao_->PodeEditar();
  bt[0]->setEnabled(pode);
  bt[1]->setEnabled(pode);
}

void frmMarcaDiasCal::MarcaDia(int indice) {
  if (!pronto_)
    return;
  // The day is redrawn only if marcacao_ accepted the mark; it is selected in both cases, so the
  // panel shows its state even after a refusal.
  if (marcacao_->MarcaDia(indice)) {
    EstadoAlteracao(true);
    MostraConfiguracaoDia(indice);
  }
  SeleccionaDia(indice);
}

// Reads the panel into d, leaving the fields it has no control for as they were. False means no
// valid type: with nothing chosen d is untouched, with an id of 0 or less it is already filled, so
// callers drop it.
bool frmMarcaDiasCal::leTipo(DiaMarcacao &d) const {
  if (EcrCombo0->currentIndex() < 0)
    return false;
  d.idTipoFalta = EcrCombo0->currentData().toInt();
  // Takes all that follows the first " - ": "F01 - Doença - baixa" gives "Doença - baixa". A code
  // that itself contained " - " would be split too early.
  d.descTipo = EcrCombo0->currentText().section(QStringLiteral(" - "), 1).trimmed();
  d.desconta = EcrFlag[0]->isChecked() ? 1 : 0;
  d.perdeRefeicao = EcrFlag[1]->isChecked() ? 1 : 0;
  d.justificada = EcrFlag[2]->isChecked() ? 1 : 0;
  d.obs = EcrTxt0->text().trimmed();
  d.idBalanco = EcrCombo1->currentIndex() >= 0 ? EcrCombo1->currentData().toInt() : 0;
  d.duracao = EcrOpt[0]->isChecked() ? 0 : 1;
  // Rounded to the decimals of the box, so the stored amount is the one the user sees and not a
  // binary fraction near it.
  d.horas = Money::fromDouble(EcrValor0->value()).rounded(EcrValor0->decimals(), Money::Rounding::HalfUp);
  d.horaInicio = inicio_->texto().isEmpty() ? QStringLiteral("00:00") : inicio_->texto();
  return d.idTipoFalta > 0;
}

void frmMarcaDiasCal::RegistaFalta() {
  if (seleccionado_ < 0)
    return;
  // Works on a copy: fields not in the panel, such as the date, are kept, and the stored day is
  // unchanged if the type is missing.
  DiaMarcacao d = marcacao_->Dia(seleccionado_);
  if (!leTipo(d)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("TEM DE SELECCIONAR O TIPO DE FALTA"), kAviso, 1, 0, this);
    return;
  }
  if (!marcacao_->RegistaFalta(seleccionado_, d))
    return;
  EstadoAlteracao(true);
  MostraConfiguracaoDia(seleccionado_);
  // Selecting the day again refills the panel from what was stored and closes the register and
  // undo buttons.
  SeleccionaDia(seleccionado_);
}

// Drops panel edits not yet registered by reading the day again from marcacao_; marks already
// registered stay.
void frmMarcaDiasCal::RepoeDia() {
  if (seleccionado_ >= 0)
    SeleccionaDia(seleccionado_);
}

// Puts the panel's choices into falta_ as defaults and changes no day. Observations and start are
// not passed on.
void frmMarcaDiasCal::ValoresDefeito() {
  if (seleccionado_ < 0)
    return;
  DiaMarcacao d;
  if (!leTipo(d)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("TEM DE SELECCIONAR O TIPO DE FALTA"), kAviso, 1, 0, this);
    return;
  }
  falta_.setFT_BsID(d.idBalanco);
  falta_.setFT_FaltaID(d.idTipoFalta);
  falta_.setFT_Desig(d.descTipo);
  falta_.setFT_Desconta(d.desconta != 0);
  falta_.setFT_PerdeSRF(d.perdeRefeicao != 0);
  falta_.setFT_Just(d.justificada != 0);
  falta_.setFT_Tipo(d.duracao);
  // A whole day takes HorasPorDia, since the box may hold the hours of the selected date; with a
  // duracao of 1 and 3.50 in the box, 3.50 is passed.
  falta_.setFT_NHoras(d.duracao == 0 ? falta_.HorasPorDia() : d.horas);
  botao[3]->setEnabled(marcacao_->PodeEditar());
}

// Its button opens only through ValoresDefeito. After the confirmation every cell is redrawn, as
// any of them may have changed, and saving and undoing open.
void frmMarcaDiasCal::MarcaPeriodo() {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a marcação de faltas em todo o Período?"),
                                   QStringLiteral("Marcar faltas"), 5, 0, this))
    return;
  marcacao_->MarcaPeriodo();
  MostraTodosDias();
  EstadoAlteracao(true);
}

void frmMarcaDiasCal::DesmarcaPeriodo() {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a anulação de todas as faltas?"),
                                   QStringLiteral("Marcar faltas"), 5, 0, this))
    return;
  marcacao_->DesmarcaPeriodo();
  MostraTodosDias();
  EstadoAlteracao(true);
}

// Saves through marcacao_ and returns its result; closing the dialog is left to the button's
// handler. The bar is optional, so each use tests it.
bool frmMarcaDiasCal::GravaFaltas() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (barra) {
    barra->show();
    barra->setRange(0, marcacao_->NumCelulas());
    barra->setValue(0);
  }
  const bool ok = marcacao_->Grava(cls2004UserGab::atual().Codigo(), Sessao::atual().DataTrabalho, [this](int n) {
    if (barra)
      barra->setValue(n);
  });
  if (barra)
    barra->hide();
  // Override cursors are stacked in Qt, so each set needs its restore. It comes before the
  // message, which would otherwise appear under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!ok)
    CV2004RotinasBase::Mensagem(marcacao_->Mensagem(), kLegenda, 4, 0, this);
  return ok;
}

// Closes without a question and without saving; bOk is not set here.
void frmMarcaDiasCal::fecha() {
  hide();
  done(QDialog::Rejected);
}

// A day cell entered (mouse, Tab, Enter, the arrows) selects its day; a
// right press selects the day to show its absence without marking it, and
// the focus goes to the cell, where the keys go on.
bool frmMarcaDiasCal::eventFilter(QObject *o, QEvent *e) {
  // The observations are selected whole as the box is entered, also by the
  // mouse (once the click that gave the focus has placed the cursor).
  if (o == EcrTxt0 && e->type() == QEvent::FocusIn)
    QTimer::singleShot(0, EcrTxt0, &QLineEdit::selectAll);
  // Leaves early for other events, since the filter sees each event of each cell and indiceDe may
  // walk through all 126.
  if (e->type() != QEvent::FocusIn && e->type() != QEvent::MouseButtonPress && e->type() != QEvent::Move &&
      e->type() != QEvent::Resize)
    return QDialog::eventFilter(o, e);
  const int indice = indiceDe(o);
  if (indice < 0)
    return QDialog::eventFilter(o, e);
  if (e->type() == QEvent::Move || e->type() == QEvent::Resize) {
    // The frame goes with the selected cell wherever the layout puts it.
    if (indice == seleccionado_ && lblFundo->isVisible())
      MostraFundo(indice);
  } else if (e->type() == QEvent::FocusIn) {
    // The window given back its focus (after a message, say) changes no selection.
    const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
    if (!redesenho_ && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
      SeleccionaDia(indice);
  } else if (static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
    // setFocus sends no FocusIn when the cell already has the focus, so the day is also selected
    // directly. Returning true ends the press here; a left press goes on to the check box and
    // becomes a click.
    CelulaDia(indice)->setFocus(Qt::MouseFocusReason);
    SeleccionaDia(indice);
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// Escape works in two stages: with changes pending it only moves the focus to the undo button, and
// it closes the dialog once that button is disabled. Enter acts like Tab.
void frmMarcaDiasCal::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Escape) {
    if (botao[2]->isEnabled())
      botao[2]->setFocus();
    else
      fecha();
    e->accept();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}
