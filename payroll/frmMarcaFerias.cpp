/*
 * Runs a calendar dialog that shows two consecutive months as grids of check boxes and marks
 * holidays, a holiday plan or company days, according to ModoUso. Iniciar builds the
 * CalendarioFerias object once the window is shown; it holds the days and decides what a click
 * does, while the dialog paints the result. Each drawn cell carries its ISO date in the property
 * "data", and bloqueados_ holds the matching blocked flags. Without a chosen employee, saving goes
 * through a second panel, where a filter fills a work table of employees, ticks select them and a
 * confirm button saves them all.
 */
#include "frmMarcaFerias.h"

#include "ConfigBase.h"
#include "clsFalta.h"
#include "clsPeriodo.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using Cor = CalendarioFerias::Cor;

// The two colours of a day cell: fundo becomes the palette's Window colour and letra its
// WindowText.
struct Paleta {
  QColor fundo, letra;
};

// There is no default case, so a compiler can warn when a new Cor value is not handled. Fora
// leaves the switch and takes the grey of the last return, as would a value outside the list.
Paleta paleta(Cor c) {
  switch (c) {
  case Cor::Varios:
    return {QColor(0, 255, 255), Qt::black};
  case Cor::NovaParagem:
    return {QColor(128, 128, 0), Qt::white};
  case Cor::Paragem:
    return {QColor(255, 255, 128), Qt::black};
  case Cor::Falta:
    return {QColor(255, 0, 0), Qt::white};
  case Cor::BloqFimSemana:
    return {QColor(128, 64, 0), Qt::white};
  case Cor::BloqDia:
    return {QColor(255, 192, 128), Qt::black};
  case Cor::FimSemana:
    return {QColor(192, 192, 192), Qt::black};
  case Cor::Dia:
    return {Qt::white, Qt::black};
  case Cor::Novas:
    return {QColor(0, 128, 0), QColor(255, 255, 0)};
  case Cor::Ferias:
    return {QColor(0, 255, 0), Qt::black};
  case Cor::Fora:
    break;
  }
  return {QColor(224, 224, 224), Qt::white};
}

// Sunday comes first, which matches the column order that FazMesFerias gets from dayOfWeek() % 7;
// changing one without the other puts days under the wrong header.
const char *const kSemana[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};

// Months count from 1, as in QDate::month(); a number outside 1 to 12 gives an empty text instead
// of reading past the table.
QString nomeMes(int m) {
  static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  return m >= 1 && m <= 12 ? QString::fromUtf8(nomes[m - 1]) : QString();
}

// The working year (the working date's when no year is open).
int anoTrabalho() {
  // Text that is no number converts to 0, so it too falls back to the year of the working date.
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return ano > 0 ? ano : Sessao::atual().DataTrabalho.year();
}

// Counts calendar months and ignores the day: from 31 January 2024 to 1 March 2025 it gives 1 * 12
// + 3 - 1 = 14. The result is negative when b lies in an earlier month than a.
int mesesEntre(const QDate &a, const QDate &b) {
  return (b.year() - a.year()) * 12 + b.month() - a.month();
}

} // namespace

// Only builds the widgets. The calendar object waits for Iniciar, because ModoUso, DataEntrada and
// SemControlo are read there and the caller can set them between construction and showing.
frmMarcaFerias::frmMarcaFerias(DbConnection &cn, clsPeriodo &periodo, clsFalta &pessoa, QWidget *parent)
    : QDialog(parent), cn_(cn), periodo_(periodo), pessoa_(pessoa) {
  setObjectName(QStringLiteral("frmMarcaFerias"));
  setWindowTitle(QStringLiteral("Calendário"));
  setModal(true);
  auto *raiz = new QVBoxLayout(this);
  frBase = new QFrame(this);
  frBase->setObjectName(QStringLiteral("frBase"));
  raiz->addWidget(frBase);
  criaCalendario();
  frGrupo = new QFrame(this);
  frGrupo->setObjectName(QStringLiteral("frGrupo"));
  raiz->addWidget(frGrupo);
  criaGrupo();
  frGrupo->hide();
  // findChildren sees only the widgets that exist now, so this loop must stay after both panels
  // are built; a widget added later would miss the key handling of eventFilter.
  for (QWidget *c : findChildren<QWidget *>())
    c->installEventFilter(this);
}

// The work table belongs to this window. It is dropped only if AplicaFiltro created it; before
// that, tabela_ may be empty or name a table that does not exist.
frmMarcaFerias::~frmMarcaFerias() {
  if (tabelaCriada_)
    cn_.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tabela_));
}

namespace {

// The number box `EcrValor_<indice>` in the number format given ("#,##0.000":
// groups and three decimals; "0": whole numbers), right-aligned, without arrows.
QDoubleSpinBox *caixaNumero(QWidget *pai, int indice, const QString &formato) {
  auto *c = new QDoubleSpinBox(pai);
  c->setObjectName(QStringLiteral("EcrValor_%1").arg(indice));
  c->setButtonSymbols(QAbstractSpinBox::NoButtons);
  c->setAlignment(Qt::AlignRight);
  const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
  // The decimals are the characters after the point: "#,##0.000" has 9 characters and the point at
  // index 5, so 9 - 5 - 1 = 3. A format without a point gives whole numbers.
  c->setDecimals(ponto >= 0 ? int(formato.size() - ponto - 1) : 0);
  c->setGroupSeparatorShown(formato.contains(QLatin1Char(',')));
  // The lower limit of 0 rules out negative hours, and the upper limit of 9999 for whole numbers
  // leaves room for a four-digit year.
  c->setRange(0, ponto >= 0 ? 999999 : 9999);
  return c;
}

} // namespace

void frmMarcaFerias::criaCalendario() {
  auto *g = new QGridLayout(frBase);
  lblInfoPessoa = new QLabel(frBase);
  lblInfoPessoa->setObjectName(QStringLiteral("lblInfoPessoa"));
  g->addWidget(lblInfoPessoa, 0, 0);
  lblAno = new QLabel(frBase);
  lblAno->setObjectName(QStringLiteral("lblAno"));
  lblAno->setAlignment(Qt::AlignCenter);
  g->addWidget(lblAno, 0, 1);
  NDias = new QLabel(QStringLiteral("0"), frBase);
  NDias->setObjectName(QStringLiteral("NDias"));
  g->addWidget(NDias, 0, 2);
  for (int m = 0; m < 2; ++m) {
    auto *mes = new QGroupBox(frBase);
    mes->setObjectName(QStringLiteral("FrMes_%1").arg(m));
    auto *gm = new QGridLayout(mes);
    gm->setSpacing(1);
    lblDescMes[m] = new QLabel(mes);
    lblDescMes[m]->setObjectName(QStringLiteral("lblDescMes_%1").arg(m));
    lblDescMes[m]->setAlignment(Qt::AlignCenter);
    gm->addWidget(lblDescMes[m], 0, 0, 1, 7);
    for (int s = 0; s < 7; ++s) {
      auto *cab = new QLabel(QString::fromLatin1(kSemana[s]), mes);
      cab->setObjectName(QStringLiteral("CtrSem%1_%2").arg(m).arg(s));
      cab->setAlignment(Qt::AlignCenter);
      gm->addWidget(cab, 1, s);
    }
    for (int c = 0; c < 42; ++c) {
      auto *cel = new QCheckBox(mes);
      cel->setObjectName(QStringLiteral("CtrDay%1_%2").arg(m).arg(c));
      // Without this the Window colour that PintaDia sets would not be filled in behind the check
      // box.
      cel->setAutoFillBackground(true);
      cel->setMinimumWidth(48);
      CtrDay[m][c] = cel;
      // Rows 0 and 1 hold the month name and the weekday headers, so cell 0 starts at row 2; cell
      // 9, for example, goes to row 2 + 1 = 3, column 2.
      gm->addWidget(cel, 2 + c / 7, c % 7);
      // A cell works as a button: the tick is taken off again at once, with the cell's signals
      // blocked so that this does not call the handler a second time, and the click goes to
      // ClickDias. The state of a day shows in its colours and caption, not in the tick.
      connect(cel, &QCheckBox::toggled, this, [this, m, c, cel](bool marcado) {
        if (!marcado || enchendo_)
          return;
        {
          const QSignalBlocker b(cel);
          cel->setChecked(false);
        }
        ClickDias(m, c);
      });
    }
    g->addWidget(mes, 1, m == 0 ? 0 : 1, 1, m == 0 ? 1 : 2);
  }
  ScrollMeses = new QScrollBar(Qt::Horizontal, frBase);
  ScrollMeses->setObjectName(QStringLiteral("ScrollMeses"));
  g->addWidget(ScrollMeses, 2, 0, 1, 3);
  connect(ScrollMeses, &QScrollBar::valueChanged, this, [this] {
    // Before Iniciar has finished there are no limits to draw from, so a change of position is
    // ignored until then.
    if (iniciado_)
      DesenhaMeses();
  });

  FrHoras = new QGroupBox(QStringLiteral(" Dados para novos dias de Férias"), frBase);
  FrHoras->setObjectName(QStringLiteral("FrHoras"));
  auto *gh = new QGridLayout(FrHoras);
  EcrOpt[0] = new QRadioButton(QStringLiteral("Todo Dia"), FrHoras);
  EcrOpt[1] = new QRadioButton(QStringLiteral("Nº Horas :"), FrHoras);
  // Number boxes: the hours in the quantity format, the two years as whole numbers.
  for (int i = 0; i < 3; ++i)
    EcrValor[i] = caixaNumero(FrHoras, i, i == 0 ? ConfigBase::daSessao().QuantidadeFormato() : QStringLiteral("0"));
  gh->addWidget(EcrOpt[0], 0, 0);
  gh->addWidget(EcrOpt[1], 1, 0);
  gh->addWidget(EcrValor[0], 1, 1);
  gh->addWidget(new QLabel(QStringLiteral(" Ref. ao Ano ........>"), FrHoras), 2, 0);
  gh->addWidget(EcrValor[1], 2, 1);
  gh->addWidget(new QLabel(QStringLiteral(" Proc. no Ano ......>"), FrHoras), 3, 0);
  gh->addWidget(EcrValor[2], 3, 1);
  // Both radio buttons call this, so it runs twice for one change and ends in the same state.
  // Choosing the whole day also clears the hours, so no old figure stays in the disabled box.
  const auto duracao = [this] {
    const bool horas = EcrOpt[1]->isChecked();
    if (!horas)
      EcrValor[0]->setValue(0);
    EcrValor[0]->setEnabled(horas);
  };
  connect(EcrOpt[0], &QRadioButton::toggled, this, duracao);
  connect(EcrOpt[1], &QRadioButton::toggled, this, duracao);
  g->addWidget(FrHoras, 3, 0);

  auto *botoes = new QGroupBox(frBase);
  botoes->setObjectName(QStringLiteral("frBotoes"));
  auto *vb = new QVBoxLayout(botoes);
  lblControlo = new QLabel(botoes);
  FlagCtrRecibos = new QCheckBox(QStringLiteral("Ignora Bloqueios de Períodos ou Recibos"), botoes);
  FlagCtrRecibos->setObjectName(QStringLiteral("FlagCtrRecibos"));
  vb->addWidget(lblControlo);
  vb->addWidget(FlagCtrRecibos);
  // clicked fires for the user's action but not for setChecked, so the preset in Iniciar does not
  // pass through here. The handler uses cal_, which exists once Iniciar has built it.
  connect(FlagCtrRecibos, &QCheckBox::clicked, this, [this](bool v) {
    SemControlo = v;
    cal_->SemControlo = v;
  });
  const char *legendas[] = {"&Gravar", "&Fechar", "&Anular", ">", "<", "Grupo"};
  auto *linha = new QHBoxLayout;
  for (int i = 0; i < 6; ++i) {
    Botao[i] = new QPushButton(QString::fromUtf8(legendas[i]), botoes);
    Botao[i]->setObjectName(QStringLiteral("Botao_%1").arg(i));
    (i < 3 ? vb->addWidget(Botao[i]) : linha->addWidget(Botao[i]));
  }
  Botao[5]->setToolTip(QStringLiteral("Seleccionar Funcionários"));
  btHelp = new QPushButton(QStringLiteral("?"), botoes);
  btHelp->setObjectName(QStringLiteral("btHelp"));
  btHelp->setToolTip(QStringLiteral("Ajuda"));
  linha->addWidget(btHelp);
  connect(btHelp, &QPushButton::clicked, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, topicoAjuda(), ficheiro);
  });
  vb->addLayout(linha);
  g->addWidget(botoes, 3, 1, 1, 2);
  connect(Botao[0], &QPushButton::clicked, this, &frmMarcaFerias::Grava);
  connect(Botao[1], &QPushButton::clicked, this, &QDialog::reject);
  connect(Botao[2], &QPushButton::clicked, this, &frmMarcaFerias::CarregaDados);
  // The arrows only move the scroll bar, whose valueChanged redraws the months; the bar itself
  // keeps the value inside its range.
  connect(Botao[3], &QPushButton::clicked, this, [this] { ScrollMeses->setValue(ScrollMeses->value() + 1); });
  connect(Botao[4], &QPushButton::clicked, this, [this] { ScrollMeses->setValue(ScrollMeses->value() - 1); });
  connect(Botao[5], &QPushButton::clicked, this, [this] { MostraGrupo(false); });
}

void frmMarcaFerias::criaGrupo() {
  auto *v = new QVBoxLayout(frGrupo);
  lblInfoGrupo = new QLabel(frGrupo);
  lblInfoGrupo->setObjectName(QStringLiteral("lblInfoGrupo"));
  v->addWidget(lblInfoGrupo);
  frFiltro = new QFrame(frGrupo);
  frFiltro->setObjectName(QStringLiteral("frFiltro"));
  auto *g = new QGridLayout(frFiltro);
  const char *rotulos[] = {" Do Nº", "Do Estabelecimento", "Do L.Trab.", "Da Secção", "Do C.Anal.", "Do C.Custo"};
  for (int i = 0; i < 6; ++i) {
    EcrInf[i] = new QLineEdit(frFiltro);
    EcrSup[i] = new QLineEdit(frFiltro);
    EcrInf[i]->setObjectName(QStringLiteral("EcrInf_%1").arg(i));
    EcrSup[i]->setObjectName(QStringLiteral("EcrSup_%1").arg(i));
    // The number range in row 0 has no tick box and applies without one. The tick boxes therefore
    // run one behind the rows: EcrFlag[0] governs EcrInf[1] and EcrSup[1], and AplicaFiltro relies
    // on the same shift.
    if (i == 0) {
      g->addWidget(new QLabel(QString::fromUtf8(rotulos[0]), frFiltro), 0, 0);
    } else {
      EcrFlag[i - 1] = new QCheckBox(QString::fromUtf8(rotulos[i]), frFiltro);
      EcrFlag[i - 1]->setObjectName(QStringLiteral("EcrFlag_%1").arg(i - 1));
      g->addWidget(EcrFlag[i - 1], i, 0);
      connect(EcrFlag[i - 1], &QCheckBox::toggled, this, [this, i](bool ligado) {
        EcrInf[i]->setEnabled(ligado);
        EcrSup[i]->setEnabled(ligado);
      });
    }
    g->addWidget(EcrInf[i], i, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), frFiltro), i, 2);
    g->addWidget(EcrSup[i], i, 3);
  }
  v->addWidget(frFiltro);
  GridTemp = new QTableWidget(0, 4, frGrupo);
  GridTemp->setObjectName(QStringLiteral("GridTemp"));
  GridTemp->setHorizontalHeaderLabels(
      {QStringLiteral("ID"), QStringLiteral("Seleccionado"), QStringLiteral("Nº"), QStringLiteral("Nome")});
  GridTemp->setColumnHidden(0, true);
  // At least as wide as the caption "Seleccionado" needs in the screen's font.
  GridTemp->setColumnWidth(1, qMax(60, GridTemp->horizontalHeader()->sectionSizeHint(1)));
  GridTemp->setColumnWidth(2, 60);
  GridTemp->setColumnWidth(3, 300);
  // This stops the texts from being edited; the ticks in column 1 still work, since they depend on
  // the item's own flags.
  GridTemp->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A tick is written into the work table at once.
  connect(GridTemp, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
    // Filling the grid and changing item flags also raise itemChanged, so enchendo_ must be set
    // during both, or each would write to the database.
    if (enchendo_ || it->column() != 1)
      return;
    // The hidden column 0 carries the row's ID, the key for the update.
    const int id = GridTemp->item(it->row(), 0)->text().toInt();
    cn_.exec(QStringLiteral("UPDATE %1 SET ColSel = ? WHERE ID = ?").arg(tabela_),
             {it->checkState() == Qt::Checked ? 1 : 0, id});
  });
  v->addWidget(GridTemp, 1);
  Barra = new QProgressBar(frGrupo);
  Barra->hide();
  v->addWidget(Barra);
  auto *linha = new QHBoxLayout;
  btSel[0] = new QPushButton(QStringLiteral("Selecionar Tudo"), frGrupo);
  btSel[1] = new QPushButton(QString::fromUtf8("Anular Seleccção"), frGrupo);
  Botao[7] = new QPushButton(QStringLiteral("Aplicar Filtro"), frGrupo);
  Botao[6] = new QPushButton(QString::fromUtf8("Voltar ao Calendário"), frGrupo);
  Botao[8] = new QPushButton(QString::fromUtf8("Confirmar Funcionários e Gravar Marcaçao de Férias"), frGrupo);
  for (QPushButton *b : {btSel[0], btSel[1], Botao[7], Botao[6], Botao[8]})
    linha->addWidget(b);
  v->addLayout(linha);
  connect(btSel[0], &QPushButton::clicked, this, [this] { seleccionaTudo(true); });
  connect(btSel[1], &QPushButton::clicked, this, [this] { seleccionaTudo(false); });
  connect(Botao[7], &QPushButton::clicked, this, &frmMarcaFerias::AplicaFiltro);
  connect(Botao[6], &QPushButton::clicked, this, &frmMarcaFerias::VoltaCalendario);
  // A successful save closes the dialog as accepted. After a failure the user is back at the
  // calendar, which is not reloaded on the way, and the group panel is unlocked again.
  connect(Botao[8], &QPushButton::clicked, this, [this] {
    if (GravaGrupo())
      accept();
    else
      VoltaCalendario();
  });
}

QString frmMarcaFerias::titulo() const {
  return ModoUso == CalendarioFerias::Plano     ? QStringLiteral("Plano de Férias")
         : ModoUso == CalendarioFerias::Empresa ? QStringLiteral("Calendário Empresa")
                                                : QStringLiteral("Marcação de Férias");
}

int frmMarcaFerias::topicoAjuda() const {
  return ModoUso == CalendarioFerias::Plano ? 10063 : ModoUso == CalendarioFerias::Empresa ? 10058 : 10066;
}

// When Iniciar fails, iniciado_ stays false, so showing the window again makes another attempt.
void frmMarcaFerias::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (!iniciado_)
    Iniciar();
}

// Can be called before the window is shown; once it has succeeded, further calls return true and
// change nothing. The order matters: mode, calendar object, limits, scroll range, and only then
// the first load.
bool frmMarcaFerias::Iniciar() {
  if (iniciado_)
    return true;
  // A plan always ignores the locks and the company calendar always respects them, whatever the
  // caller set; in the holiday mode the caller's SemControlo stands.
  if (ModoUso == CalendarioFerias::Plano)
    SemControlo = true;
  else if (ModoUso == CalendarioFerias::Empresa)
    SemControlo = false;
  cal_ = std::make_unique<CalendarioFerias>(cn_, periodo_, pessoa_, ModoUso, *Sessao::atual().relogio);
  cal_->SemControlo = SemControlo;
  setWindowTitle(titulo());
  const bool comPessoa = cal_->ComPessoa();
  FrHoras->setVisible(ModoUso == CalendarioFerias::Ferias);
  // The box for ignoring locks appears only for a supervisor, and not in plan mode, where
  // SemControlo is already forced on.
  const bool supervisor = cls2004UserGab::atual().Supervisor() && ModoUso != CalendarioFerias::Plano;
  FlagCtrRecibos->setVisible(supervisor);
  lblControlo->setVisible(supervisor);
  FlagCtrRecibos->setChecked(SemControlo);
  Botao[5]->setVisible(!comPessoa && ModoUso != CalendarioFerias::Empresa);
  if (ModoUso == CalendarioFerias::Empresa)
    lblInfoPessoa->setText(QStringLiteral("Calendário da Empresa\nMarcação de Feriados/Dias de Paragem"));
  else if (!comPessoa)
    lblInfoPessoa->setText(titulo() + QStringLiteral("\nGrupo de Funcionários"));
  else
    lblInfoPessoa->setText(QStringLiteral("Funcionário:") + pessoa_.PessoaNum() + QLatin1Char('\n') +
                           pessoa_.PessoaNome());
  EcrOpt[0]->setChecked(true);
  // Set directly because toggled does not fire when the first option is already checked, and the
  // handler would then not reset the hours.
  EcrValor[0]->setValue(0);
  EcrValor[0]->setEnabled(false);
  const int ano = anoTrabalho();
  // New holidays refer by default to the year before the working year and are processed in the
  // working year itself: for 2025 the boxes show 2024 and 2025.
  EcrValor[1]->setValue(ano - 1);
  EcrValor[2]->setValue(ano);
  if (!cal_->LeLimites()) {
    CV2004RotinasBase::Mensagem(cal_->Mensagem(), titulo(), 4, 0, this);
    return false;
  }
  // A missing entry date, or one outside the limits, is replaced by the first day allowed, so the
  // calendar opens on a month it can show.
  if (!DataEntrada.isValid() || DataEntrada < cal_->Inferior() || DataEntrada > cal_->Superior())
    DataEntrada = cal_->Inferior();
  // The position is that of the left month, and the right one is always the next, hence the - 1.
  // Limits from January to December of one year give 11 - 1 = 10, so the last position shows
  // November and December. Limits within a single month would give -1, raised to 0.
  const int maximo = qMax(0, mesesEntre(cal_->Inferior(), cal_->Superior()) - 1);
  {
    const QSignalBlocker b(ScrollMeses);
    ScrollMeses->setRange(0, maximo);
    // An entry date in the last month is capped at the last position and so appears in the right
    // grid.
    ScrollMeses->setValue(qMin(maximo, mesesEntre(cal_->Inferior(), DataEntrada)));
  }
  // Must be set only after the limits and the scroll range are in place, since from here on each
  // move of the scroll bar redraws the months.
  iniciado_ = true;
  CarregaDados();
  bOk = false;
  return true;
}

// Also serves the "Anular" button: loading again replaces the state on screen. The months are
// drawn even after a failed load, and state 2 puts the buttons back to "nothing changed".
void frmMarcaFerias::CarregaDados() {
  if (!cal_->Carrega())
    CV2004RotinasBase::Mensagem(cal_->Mensagem(), titulo(), 4, 0, this);
  DesenhaMeses();
  EstadoBotoes(2);
}

// The flags are cleared first, then each FazMesFerias call fills its own 42, and PintaDias reads
// them all, so the painting has to come last.
void frmMarcaFerias::DesenhaMeses() {
  std::fill(std::begin(bloqueados_), std::end(bloqueados_), false);
  // Counting from day 1 keeps addMonths from shortening a date at the end of a month, as it would
  // with the 31st.
  const QDate base(cal_->Inferior().year(), cal_->Inferior().month(), 1);
  const QDate primeiro = base.addMonths(ScrollMeses->value()), segundo = primeiro.addMonths(1);
  FazMesFerias(0, primeiro);
  lblDescMes[0]->setText(nomeMes(primeiro.month()));
  lblDescMes[1]->setText(nomeMes(segundo.month()));
  // When the pair crosses a year end, both years are shown, as in "2024/2025" for December and
  // January.
  lblAno->setText(primeiro.year() == segundo.year() ? QString::number(primeiro.year())
                                                    : QStringLiteral("%1/%2").arg(primeiro.year()).arg(segundo.year()));
  FazMesFerias(1, segundo);
  PintaDias();
  Botao[3]->setEnabled(ScrollMeses->value() < ScrollMeses->maximum());
  Botao[4]->setEnabled(ScrollMeses->value() > 0);
}

void frmMarcaFerias::FazMesFerias(int grelha, const QDate &primeiro) {
  // Loaded for this month before the loop, because DataActiva is asked about its days further
  // down.
  pessoa_.CarregaBloqueios(primeiro, ModoUso == CalendarioFerias::Empresa);
  // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so % 7 puts Sunday in column 0. 1 March
  // 2025 is a Saturday: inicio is 6 and the 31 days take cells 6 to 36. The worst case of 6 + 31 =
  // 37 still fits in 42 cells.
  const int inicio = primeiro.dayOfWeek() % 7, dias = primeiro.daysInMonth();
  const QSignalBlocker b(this);
  // The cells' own signals are not blocked by the line above, which covers the dialog; this flag
  // is what makes their toggled handler do nothing during the fill.
  enchendo_ = true;
  for (int c = 0; c < 42; ++c) {
    QCheckBox *cel = CtrDay[grelha][c];
    // Emptied first, so a cell that held a day of the month shown before does not keep its date.
    // An empty "data" means "no day here" to PintaDias and ClickDias.
    cel->setProperty("data", QString());
    cel->setChecked(false);
    cel->setToolTip(QString());
    cel->setEnabled(true);
    cel->setText(QString());
    if (c >= inicio && c < inicio + dias) {
      const QDate d = primeiro.addDays(c - inicio);
      // A day of the month that lies outside the limits stays as blank as the cells before the
      // 1st, and cannot be clicked.
      if (d >= cal_->Inferior() && d <= cal_->Superior()) {
        cel->setText(QString::number(d.day()));
        cel->setProperty("data", d.toString(Qt::ISODate));
        // One array serves both grids: cell 6 of the second month is entry 6 + 42 = 48. ClickDias
        // and PintaDias use the same formula.
        bloqueados_[c + 42 * grelha] = !pessoa_.DataActiva(d);
      }
    }
    const bool vazia = cel->text().trimmed().isEmpty();
    cel->setEnabled(!vazia);
    // Blank cells leave the tab order, so Tab and Enter pass only through real days.
    cel->setFocusPolicy(vazia ? Qt::NoFocus : Qt::StrongFocus);
  }
  enchendo_ = false;
}

// Depends on the dates and flags left by FazMesFerias; it reads each day from cal_ and does not
// touch the database itself.
void frmMarcaFerias::PintaDias() {
  for (int g = 0; g < 2; ++g)
    for (int c = 0; c < 42; ++c) {
      QCheckBox *cel = CtrDay[g][c];
      const QString tag = cel->property("data").toString();
      if (tag.isEmpty()) {
        cel->setEnabled(false);
        cel->setText(QString());
        const Paleta p = paleta(Cor::Fora);
        QPalette pal = cel->palette();
        pal.setColor(QPalette::Window, p.fundo);
        pal.setColor(QPalette::WindowText, p.letra);
        cel->setPalette(pal);
        continue;
      }
      PintaDia(cel, cal_->DiaDe(QDate::fromString(tag, Qt::ISODate), bloqueados_[c + 42 * g]));
    }
}

void frmMarcaFerias::PintaDia(QCheckBox *c, const CalendarioFerias::Dia &d) {
  // cal_ chooses caption, tooltip and colour class; the day number is handed over as the basic
  // caption. Only the translation of the class into screen colours is done here.
  const CalendarioFerias::Aspecto a = cal_->AspectoDia(d, QString::number(d.data.day()));
  c->setText(a.legenda);
  if (!a.dica.isEmpty())
    c->setToolTip(a.dica);
  const Paleta p = paleta(a.cor);
  QPalette pal = c->palette();
  pal.setColor(QPalette::Window, p.fundo);
  pal.setColor(QPalette::WindowText, p.letra);
  c->setPalette(pal);
}

// Searches only the two months on screen, so a date within the limits can still give false. The
// two outputs are written only when a cell is found, and the pointers must not be null.
bool frmMarcaFerias::Celula(const QDate &d, int *grelha, int *indice) const {
  const QString t = d.toString(Qt::ISODate);
  for (int g = 0; g < 2; ++g)
    for (int c = 0; c < 42; ++c)
      if (CtrDay[g][c]->property("data").toString() == t) {
        *grelha = g;
        *indice = c;
        return true;
      }
  return false;
}

void frmMarcaFerias::ClickDias(int grelha, int indice) {
  QCheckBox *cel = CtrDay[grelha][indice];
  const QDate d = QDate::fromString(cel->property("data").toString(), Qt::ISODate);
  if (!d.isValid())
    return;
  // Only a click that cal_ reports as a change switches the buttons to the changed state, but the
  // cell is painted in both cases.
  if (cal_->Clica(d, bloqueados_[indice + 42 * grelha]))
    EstadoBotoes(1);
  PintaDia(cel, *cal_->Procura(d));
}

// State 1 means unsaved changes: saving and undoing become possible and the scroll bar is locked.
// Any other value means nothing is pending. The arrow buttons follow the position alone.
void frmMarcaFerias::EstadoBotoes(int estado) {
  NDias->setText(QString::number(cal_->Contador()));
  const bool alterado = estado == 1;
  Botao[0]->setEnabled(alterado);
  Botao[2]->setEnabled(alterado);
  Botao[1]->setEnabled(true);
  ScrollMeses->setEnabled(!alterado);
  Botao[3]->setEnabled(ScrollMeses->value() < ScrollMeses->maximum());
  Botao[4]->setEnabled(ScrollMeses->value() > 0);
}

bool frmMarcaFerias::Grava() {
  // Without an employee nothing is saved here: ValidaGrupo only prepares the confirmation and
  // returns false, and the saving is done by GravaGrupo from the confirm button.
  if (ModoUso != CalendarioFerias::Empresa && !cal_->ComPessoa())
    return ValidaGrupo();
  CalendarioFerias::DadosFerias f;
  f.todoDia = EcrOpt[0]->isChecked();
  // The number goes to Money as text with the box's own decimals, so 7.5 in a box with three
  // decimals is read as "7.500", and the point does not depend on the system's language. Text that
  // cannot be read counts as zero.
  f.horas = Money::parse(QString::number(EcrValor[0]->value(), 'f', EcrValor[0]->decimals())).value_or(Money());
  f.anoReferente = int(EcrValor[1]->value());
  f.anoProcessamento = int(EcrValor[2]->value());
  if (!cal_->Grava(f, cls2004UserGab::atual().Codigo(), anoTrabalho())) {
    CV2004RotinasBase::Mensagem(cal_->Mensagem(), cal_->Titulo(), cal_->TipoMensagem(), 0, this);
    return false;
  }
  emit OnGravar();
  // Loading again shows what is now stored and disables "Gravar" and "Anular" through state 2.
  CarregaDados();
  return true;
}

// --- Groups -------------------------------------------------------------------------------

void frmMarcaFerias::MostraGrupo(bool confirmacao) {
  frBase->hide();
  frGrupo->show();
  lblInfoGrupo->setText(confirmacao ? QStringLiteral("Funcionários Seleccionados")
                                    : QStringLiteral("Seleccionar Funcionários"));
  // Done on the first opening only, so the name of the work table and the filter the user typed
  // survive a return to the calendar. The table itself is created later, by AplicaFiltro.
  if (!grupoIniciado_) {
    grupoIniciado_ = true;
    ConfigBase cfg;
    cfg.setAdoConnection(ConfigBase::daSessao().AdoConnection());
    cfg.setTempos(ConfigBase::daSessao().Tempos());
    // The sequence number gives the table its own name, such as Z_FERIAS_37 for 37. A negative
    // result becomes 0, since a minus sign would break the name in the SQL.
    tabela_ = QStringLiteral("Z_FERIAS_%1").arg(qMax(0, cfg.NumSeqMapa()));
    for (int i = 0; i < 6; ++i) {
      EcrInf[i]->clear();
      EcrSup[i]->setText(QStringLiteral("ZZZZZ"));
    }
    for (QCheckBox *f : EcrFlag) {
      // toggled fires only on a change, so a box that is already unticked has to be ticked and
      // unticked for its handler to disable the two limits beside it.
      f->setChecked(true);
      f->setChecked(false);
    }
  }
  // Hidden at each opening; ValidaGrupo shows it again afterwards, so it must call this method
  // first.
  Botao[8]->setVisible(false);
}

// Filtering again uses the same table. After a failure the grid keeps its earlier rows, because
// CarregaGrelha is reached only when the filter succeeded.
void frmMarcaFerias::AplicaFiltro() {
  RegistoDias::FiltroGrupo f;
  f.numero.inferior = EcrInf[0]->text();
  f.numero.superior = EcrSup[0]->text();
  for (int i = 0; i < 5; ++i) {
    f.estrutura[i].activo = EcrFlag[i]->isChecked();
    f.estrutura[i].inferior = EcrInf[i + 1]->text();
    f.estrutura[i].superior = EcrSup[i + 1]->text();
  }
  QString erro;
  if (!tabelaCriada_) {
    if (!RegistoDias::CriaTabelaGrupo(cn_, tabela_, erro)) {
      QString m = QStringLiteral("FALHA AO CRIAR TABELA DE APOIO");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      return;
    }
    // Set only after success, so a failed creation is tried again next time and the destructor
    // does not drop a table that was never made.
    tabelaCriada_ = true;
  }
  if (!RegistoDias::FiltraGrupo(cn_, tabela_, f, erro)) {
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Férias de Grupos"), 4, 0, this);
    return;
  }
  CarregaGrelha();
}

void frmMarcaFerias::CarregaGrelha() {
  // The items set below would otherwise raise itemChanged and write back to the table the values
  // just read from it.
  enchendo_ = true;
  GridTemp->setRowCount(0);
  QSqlQuery q;
  if (cn_.query(q, QStringLiteral("SELECT T.ID, T.ColSel, T.Numero, T.Nome FROM %1 AS T ORDER BY T.ID").arg(tabela_)))
    while (q.next()) {
      const int r = GridTemp->rowCount();
      GridTemp->insertRow(r);
      GridTemp->setItem(r, 0, new QTableWidgetItem(q.value(0).toString()));
      auto *sel = new QTableWidgetItem;
      sel->setFlags(grelhaEditavel_ ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled);
      // Both 1 and -1 count as ticked, the same rule as ABS(ColSel) = 1 in ValidaGrupo, so the
      // ticks shown and the number counted agree.
      sel->setCheckState(qAbs(q.value(1).toInt()) == 1 ? Qt::Checked : Qt::Unchecked);
      GridTemp->setItem(r, 1, sel);
      GridTemp->setItem(r, 2, new QTableWidgetItem(q.value(2).toString().trimmed()));
      GridTemp->setItem(r, 3, new QTableWidgetItem(q.value(3).toString().trimmed()));
    }
  enchendo_ = false;
  btSel[0]->setEnabled(true);
}

// The table is changed first and the grid read from it again, so the ticks show what is stored and
// no row needs its own update.
void frmMarcaFerias::seleccionaTudo(bool marca) {
  if (!tabelaCriada_)
    return;
  if (!cn_.exec(QStringLiteral("UPDATE %1 SET ColSel = %2").arg(tabela_).arg(marca ? 1 : 0))) {
    QString m = QStringLiteral("FALHA AO SELECIONAR FUNCIONÁRIOS\n") + cn_.lastError();
    CV2004RotinasBase::MostraErro(m);
    return;
  }
  CarregaGrelha();
  GridTemp->setFocus();
}

// Undoes the locks that ValidaGrupo sets for the confirmation; a control locked there must be
// released here too. The work table and its ticks stay for the next opening.
void frmMarcaFerias::VoltaCalendario() {
  frGrupo->hide();
  frBase->show();
  Botao[8]->hide();
  btSel[0]->show();
  btSel[1]->show();
  Botao[7]->setEnabled(true);
  frFiltro->setEnabled(true);
  defineGrelhaEditavel(true);
}

void frmMarcaFerias::defineGrelhaEditavel(bool editavel) {
  grelhaEditavel_ = editavel;
  // setFlags raises itemChanged as well, so the handler is silenced here. The rollback puts back
  // the earlier value of enchendo_, not simply false, so a call made during a fill does not end
  // the silence early.
  const QScopedValueRollback calado(enchendo_, true);
  for (int r = 0; r < GridTemp->rowCount(); ++r)
    if (QTableWidgetItem *sel = GridTemp->item(r, 1))
      sel->setFlags(editavel ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled);
}

// Each path returns false, because this is only the step before the save. When all is in order, it
// leaves the group panel locked with the confirm button showing.
bool frmMarcaFerias::ValidaGrupo() {
  const QString titulo = QStringLiteral("Férias de Grupos");
  // No work table means that no filter was applied yet, so the panel is opened before the message
  // and the user lands where the choice is made.
  if (!tabelaCriada_) {
    MostraGrupo(true);
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de Indicar lista de funcionários"), titulo, 4, 0, this);
    return false;
  }
  // Checked before the panel changes, so the user stays at the calendar, where the missing days
  // are marked.
  if (cal_->DiasMarcados().isEmpty()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não estão seleccionados dias para Férias"), titulo, 4, 0, this);
    return false;
  }
  const QVariant selec = cn_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ABS(ColSel) = 1").arg(tabela_));
  // An invalid value is treated as a failed query and shown with the database error; a valid 0
  // means that nobody is ticked and is handled further down.
  if (!selec.isValid()) {
    QString m = QStringLiteral("FALHA AO VALIDAR GRUPO DE FÉRIAS");
    CV2004RotinasBase::MostraErro(m, 0, 0, cn_.lastError());
    return false;
  }
  const int n = selec.toInt();
  MostraGrupo(true);
  // Leaves before the locks below, so the filter and the ticks stay usable for choosing employees.
  if (n == 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não tem funcionários seleccionados."), titulo, 4, 0, this);
    return false;
  }
  btSel[0]->hide();
  btSel[1]->hide();
  Botao[7]->setEnabled(false);
  frFiltro->setEnabled(false);
  // The selection is read as it stands: no tick changes it now.
  defineGrelhaEditavel(false);
  Botao[8]->show();
  Botao[8]->setFocus();
  return false;
}

// Collects the marked days and the panel's values into one request and leaves the saving to
// RegistoDias, which reads the employees from the work table. A false result sends the caller back
// to the calendar.
bool frmMarcaFerias::GravaGrupo() {
  RegistoDias::MarcacaoGrupo m;
  m.tipo = ModoUso == CalendarioFerias::Plano ? RegistoDias::Marcacao::Plano : RegistoDias::Marcacao::Ferias;
  m.dias = cal_->DiasMarcados();
  m.todoDia = EcrOpt[0]->isChecked();
  m.horas = Money::parse(QString::number(EcrValor[0]->value(), 'f', EcrValor[0]->decimals())).value_or(Money());
  m.anoReferente = int(EcrValor[1]->value());
  m.anoProcessamento = int(EcrValor[2]->value());
  m.anoTrabalho = anoTrabalho();
  m.numPeriodo = periodo_.Numero();
  m.ignoraRecibos = SemControlo;
  m.utilizador = cls2004UserGab::atual().Codigo();
  m.relogio = Sessao::atual().relogio;
  const QString titulo = QStringLiteral("Gravar Grupo de Férias");
  // Hours are required only for real holidays marked by the hour; a whole day or a plan passes
  // with 0.
  if (m.tipo == RegistoDias::Marcacao::Ferias && !m.todoDia && m.horas <= Money()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de indicar o nº de horas de Férias."),
                                QStringLiteral("Registo de Férias"), 4, 0, this);
    return false;
  }
  // The bar counts the employees as they are taken, and goes when the save ends.
  m.avanca = [this](int feitos, int total) {
    // The call with 0 done sets up the bar for the total; later calls only move it.
    if (feitos == 0) {
      Barra->setRange(0, total);
      Barra->show();
    }
    Barra->setValue(feitos);
  };
  QString motivo;
  bool grave = false;
  const bool gravado = RegistoDias::GravaGrupo(cn_, tabela_, m, motivo, nullptr, &grave);
  Barra->hide();
  if (!gravado) {
    // grave separates a serious failure, shown through MostraErro with the reason as detail, from
    // an ordinary refusal, shown as a message that includes the reason.
    if (grave) {
      QString texto = m.tipo == RegistoDias::Marcacao::Plano
                          ? QStringLiteral("FALHA GRAVE AO GRAVAR PLANO DE FÉRIAS DO GRUPO")
                          : QStringLiteral("FALHA GRAVE AO GRAVAR GRUPO DE FÉRIAS");
      CV2004RotinasBase::MostraErro(texto, 0, 0, motivo);
    } else {
      CV2004RotinasBase::Mensagem(QStringLiteral("Falha ao gravar Grupo de Férias!\n") + motivo, titulo, 1, 0, this);
    }
    return false;
  }
  CV2004RotinasBase::Mensagem(QStringLiteral("Processo concluído com sucesso."), titulo, 1, 0, this);
  emit OnGravar();
  return true;
}

// Takes these keys before the focused child sees them: Enter on a button moves the focus instead
// of pressing it, and the page keys do not scroll the grid. Other keys go on to the child as
// usual.
bool frmMarcaFerias::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::KeyPress && o != this) {
    auto *k = static_cast<QKeyEvent *>(e);
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      keyPressEvent(k);
      return true;
    default:
      break;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmMarcaFerias::keyPressEvent(QKeyEvent *e) {
  switch (e->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    focusNextChild();
    return;
  case Qt::Key_Escape:
    // "Anular" is enabled only while there are unsaved changes, so Escape then moves to that
    // button instead of closing and losing them; with nothing pending it closes the dialog.
    if (Botao[2]->isEnabled())
      Botao[2]->setFocus();
    else
      reject();
    return;
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    return;
  default:
    QDialog::keyPressEvent(e);
  }
}
