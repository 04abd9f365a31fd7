// The pay-slip card's part (PainelRecibos): the slip's hours, its two
// input line grids and their columns, the computed lines and summary read
// for the slip shown, the listings menu and the way back to the list.
#include "frmRecibos.h"
#include "frmRecibosInterno.h"

#include "ImpressaoRecibos.h"

#include "EliminacaoRecibos.h"
#include "FrmAltFuncRec.h"
#include "ImagemEstadoRecibo.h"
#include "TiposRecibo.h"
#include "clsFinalRecibo.h"
#include "clsProcessaRecibo.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSalarios.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmFechaPeriodo.h"
#include "frmGeraRecibos.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportControl.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSizePolicy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace frmRecibos {

using namespace Interno;

namespace {

// A hidden column still holds its value in the line: the editing rules read the code's id, the
// stored mark and the kind from such columns. The width is required by De and has no effect while
// the column is hidden.
ColunaLinha oculta(int coluna, const char *legenda, GridValueType tipo = GridValueType::Text) {
  return ColunaLinha::De(chave(coluna), QString::fromUtf8(legenda), 500).tipada(tipo).oculta();
}

// The last user's code of a line, hidden.
ColunaLinha utilizadorColuna(int coluna) {
  // EscreveEstadoLinha takes the user from here and shows it in the status label over the grids,
  // together with the two dates.
  return ColunaLinha::De(chave(coluna), QStringLiteral("Utilizador"), 750,
                         QStringLiteral("Utilizador que efectuou a última alteração"))
      .oculta();
}

// Amounts in the working year's money format.
QString formatoMoeda() {
  // The grid columns take this picture once, when the grids are built; CarregaResumo asks for the
  // format again at each load.
  return Cls2004Ano::atual().FormatoMoedaMostrado();
}

// Money columns start with the working year's money picture and the other types with none; the
// callers below replace it for days, hours, percentages and factors.
ColunaLinha mostrada(int coluna, const char *legenda, int largura, const char *descricao,
                     GridValueType tipo = GridValueType::Text, GridEditKind edicao = GridEditKind::TextBox,
                     const char *editor = "") {
  return ColunaLinha::De(chave(coluna), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao))
      .tipada(tipo, tipo == GridValueType::Money ? formatoMoeda() : QString())
      .editada(edicao, QString::fromLatin1(editor));
}

// The same date form as textoRegisto writes in the status label, so a date reads alike in both
// places.
ColunaLinha dataColuna(int coluna, const char *legenda, int largura, const char *descricao) {
  ColunaLinha c = ColunaLinha::De(chave(coluna), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao))
                      .tipada(GridValueType::Date, QStringLiteral("dd-MM-yyyy"))
                      .oculta();
  c.alinhamentoCelulas = GridAlignment::Centre;
  return c;
}

// Blank negative and zero sections after a number picture.
const QString kSemZeroNemNegativo = QStringLiteral("; ; ");

// The entries must stand in the order of the column numbers, which are taken to start at 1 without
// gaps: the lines at the end reach a column as c[number - 1]. An entry moved, added or left out on
// one side only would put a picture on its neighbour.
QVector<ColunaLinha> colunasRemuneracao() {
  const GridValueType money = GridValueType::Money;
  QVector<ColunaLinha> c = {
      oculta(RIdLinha, "IDREMREC", GridValueType::Integer),
      oculta(RIdRecibo, "IDREC", GridValueType::Integer),
      oculta(RNumRecibo, "NUMREC", GridValueType::Integer),
      oculta(RIdPessoa, "IDP", GridValueType::Integer),
      oculta(RCodPessoa, "CODP"),
      oculta(RIdCodigo, "IDREM", GridValueType::Integer),
      mostrada(RCodigo, "Código", 800, "Código da Remuneração", GridValueType::Text, GridEditKind::Combo, "EditCod"),
      mostrada(RDesignacao, "Designação", 3000, "Designação da Remuneração", GridValueType::Text, GridEditKind::Combo,
               "EditDesc"),
      oculta(RTipo, "TIPO", GridValueType::Integer),
      oculta(RValBase, "VALBASE", GridValueType::Integer),
      oculta(RValUnit, "VALUNIT", GridValueType::Integer),
      oculta(RValRef, "VALREF", GridValueType::Integer),
      mostrada(RUnidade, "Unidade", 1400, "Unidade", GridValueType::Text, GridEditKind::None),
      mostrada(RDias, "Dias", 600, "Dias", money, GridEditKind::TextBox, "EditDias"),
      mostrada(RHoras, "Horas", 600, "Horas", money, GridEditKind::TextBox, "EditHoras"),
      mostrada(RUnitario, "Valor Unitário", 900, "Valor Unitário", money, GridEditKind::TextBox, "EditUnitario"),
      mostrada(RGlobal, "Valor Global", 1000, "Valor Global", money, GridEditKind::TextBox, "EditGlobal"),
      mostrada(RCoeficiente, "%", 600, "Coeficiente a Aplicar", money, GridEditKind::TextBox, "EditCoeficiente"),
      mostrada(RDescontar, "D", 400, "Remuneração a Descontar", GridValueType::Boolean, GridEditKind::CheckBox),
      dataColuna(RRegisto, "Registo", 1150, "Data de Registo"),
      utilizadorColuna(RUtilizador),
      dataColuna(RData, "Última Alt.", 950, "Data da última alteração"),
      oculta(REst, "EST", GridValueType::Integer),
      oculta(RAlt, "ALT", GridValueType::Integer),
      oculta(REditHoras, "EDITHORAS", GridValueType::Integer),
      oculta(REditDias, "EDITDIAS", GridValueType::Integer),
      oculta(RLinha, "Linha", GridValueType::Integer)};
  // A zero or negative coefficient shows an empty cell.
  c[RDias - 1].formato = c[RHoras - 1].formato = ConfigBase::daSessao().PercentagemFormato();
  // The suffix adds a second and a third section holding just a space, for negative and zero
  // values. A coefficient of 50 is drawn by the first section, a 0 by the third and so as a blank.
  // Days and hours go without the suffix.
  c[RCoeficiente - 1].formato = ConfigBase::daSessao().PercentagemFormato() + kSemZeroNemNegativo;
  // "D" centred in its cells, its caption where the others' are.
  c[RDescontar - 1].alinhamentoCelulas = GridAlignment::Centre;
  return c;
}

// The same rule of order applies as in colunasRemuneracao. The kind of a discount is held twice,
// as a number in the hidden DQuantidade and as text in DTipo; the number decides which amount
// cells open, so both must be written together.
QVector<ColunaLinha> colunasDesconto() {
  const GridValueType money = GridValueType::Money;
  QVector<ColunaLinha> c = {
      oculta(DId, "ID", GridValueType::Integer),
      mostrada(DCodigo, "Código", 1000, "Código do Desconto", GridValueType::Text, GridEditKind::Combo, "EditCodDesc"),
      mostrada(DDesignacao, "Designação", 3000, "Designação do Desconto", GridValueType::Text, GridEditKind::Combo,
               "EditDesconto"),
      oculta(DQuantidade, "Quantidade", GridValueType::Integer),
      mostrada(DTipo, "Tipo", 1900, "Quantidade", GridValueType::Text, GridEditKind::DropDownList, "EditTipoQt"),
      mostrada(DPercentagem, "Percentagem", 950, "Percentagem", money, GridEditKind::TextBox, "EditPercentagem"),
      mostrada(DFactor, "Factor", 950, "Factor para Valor Fixo", money, GridEditKind::TextBox, "EditQtDesc"),
      mostrada(DValor, "Valor Fixo", 1100, "Valor Fixo para o Desconto", money, GridEditKind::TextBox,
               "EditValorDesconto"),
      dataColuna(DRegisto, "Registo", 1150, "Data de Registo"),
      utilizadorColuna(DUtilizador),
      dataColuna(DData, "Última Alt.", 950, "Data da última alteração"),
      oculta(DEst, "EST", GridValueType::Integer),
      oculta(DAlt, "ALT", GridValueType::Integer),
      oculta(DLinha, "Linha", GridValueType::Integer)};
  // Zero and negative percentages, factors and fixed values show empty cells.
  c[DPercentagem - 1].formato = ConfigBase::daSessao().PercentagemFormato() + kSemZeroNemNegativo;
  // A factor is a quantity and takes the quantity picture, not the money picture mostrada gave it.
  c[DFactor - 1].formato = ConfigBase::daSessao().QuantidadeFormato() + kSemZeroNemNegativo;
  // The money picture is set again only to add the blank sections.
  c[DValor - 1].formato = formatoMoeda() + kSemZeroNemNegativo;
  // The stored value is the description itself, so the choice reaches aceitaDesconto as text and
  // is matched against DescricaoTipoDesconto for 0 to 4. The two loops must cover the same kinds.
  for (int t = 0; t <= 4; ++t)
    c[DTipo - 1].valores.add(DescricaoTipoDesconto(t), DescricaoTipoDesconto(t));
  return c;
}

// The record is empty both when the query fails and when the slip no longer exists; Gravado shows
// an empty card in either case.
QSqlRecord linhaDoRecibo(DbConnection &cn, int idRecibo) {
  QSqlQuery q;
  if (cn.query(q, QStringLiteral("SELECT * FROM Recibos WHERE IdRecibo = ?"), {idRecibo}) && q.next())
    return q.record();
  return QSqlRecord();
}

} // namespace

// --- The part -----------------------------------------------------------------

PainelRecibos::PainelRecibos(RecordWindow &w)
    : QObject(&w), m_w(w), m_custos(ClsAppContexto::atual().custos()), m_periodo(*Sessao::atual().relogio) {
  // The order of the three steps below matters: preparaCartao creates the state flags and the
  // status label that the callbacks and signals set up by preparaGrelhas use.
  setObjectName(QStringLiteral("PainelRecibos"));
  m_periodo.setAdoCn(w.Ligacao());
  preparaCartao();
  preparaGrelhas();
  preparaHoras();
  // The change of employee leaves the slip's lines as they were: its tip says the slip must be done again.
  // It stands in a group "Recibos" of its own, after the window's two.
  if (ButtonBar *b = w.Barra()) {
    ButtonBar::Batch lote(b);
    b->addGroup(QStringLiteral("RECIBOS"), QStringLiteral("Recibos"));
    b->addItem(QStringLiteral("RECIBOS"), QStringLiteral("MUDA"), QStringLiteral("Trocar Funcionário"));
    b->setItemTip(QStringLiteral("RECIBOS"), QStringLiteral("MUDA"),
                  QStringLiteral("Troca Funcionário (tem de Refazer Recibo)"));
  }
  // Called after the group above has been added, so that "Listagens" is added behind "Recibos".
  CarregaMenuListagens();
}

namespace {
// The line grid that shows its lines on the grid.
const GrelhaLinhas *linhasDe(const LayoutGrid *g) {
  // Looks only among the direct children, so the lines object has to be a child of the grid
  // itself. A grid without one, or a null grid, gives null.
  return g ? g->findChild<GrelhaLinhas *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
} // namespace

// Outside the lines, or with no grid, the answer is an invalid QVariant, which converts to 0.
// PodeEditarRemuneracao relies on this: a line that does not exist counts as not stored.
QVariant PainelRecibos::Celula(const LayoutGrid *g, int linha, int coluna) {
  const GrelhaLinhas *l = linhasDe(g);
  return l && linha >= 0 && linha < l->Quantas() ? l->Linha(linha).valor(chave(coluna)) : QVariant();
}

// Like Celula, but a missing line or grid gives a zero amount.
Money PainelRecibos::Valor(const LayoutGrid *g, int linha, int coluna) {
  const GrelhaLinhas *l = linhasDe(g);
  return l && linha >= 0 && linha < l->Quantas() ? l->Linha(linha).quantia(chave(coluna)) : Money();
}

// 0 asks for the pay lines and 1 for the discounts; another number, or a grid whose page the card
// lacks, counts as unchanged.
bool PainelRecibos::LinhasAlteradas(int tipo) const {
  const GrelhaLinhas *g = tipo == 0 ? m_rem : tipo == 1 ? m_desc : nullptr;
  return g && g->Linhas().Alteradas();
}

// Shows the refusal itself, so callers simply return when it answers false.
bool PainelRecibos::direito() const {
  if (RegistoJanelas::factos().Autoriza(kDireitoRecibos))
    return true;
  aviso(RegistoJanelas::TextoSemPermissao(), 4);
  return false;
}

// Until MudaPeriodo has written a title with the period, the notices carry the plain window name.
void PainelRecibos::aviso(const QString &texto, int tipo) const {
  CV2004RotinasBase::Mensagem(texto, m_titulo.isEmpty() ? kTitulo : m_titulo, tipo, 0, &m_w);
}

// Builds the controls the rest of the class fills: the state bar, the status label and the summary
// boxes. The members it sets are used without a null check elsewhere, so it must run before a slip
// is shown.
void PainelRecibos::preparaCartao() {
  QWidget *ficha = m_w.Ficha();
  m_pastas = ficha->findChild<QTabWidget *>(QStringLiteral("EcrTab"));
  if (m_pastas)
    connect(m_pastas, &QTabWidget::currentChanged, this, [this] {
      // The lines of the tab just entered are read here, unless they hold changes not saved yet.
      carregaSeparador();
      // Put off until control is back in the event loop, when the new page has become current.
      // With the window as context, the call is dropped if the window is destroyed first.
      QTimer::singleShot(0, &m_w, [this] { m_w.CresceParaPagina(); });
    });
  auto *barra = new QWidget(ficha);
  barra->setObjectName(QStringLiteral("frOpEstado"));
  auto *h = new QHBoxLayout(barra);
  h->setContentsMargins(0, 0, 0, 0);
  // The state's picture, then its name.
  m_imgEstado = new QLabel(barra);
  m_imgEstado->setObjectName(QStringLiteral("ImgEstado"));
  h->addWidget(m_imgEstado);
  m_lblEstado = new QLabel(barra);
  m_lblEstado->setObjectName(QStringLiteral("lblEstadoRecibo"));
  m_lblEstado->setMinimumWidth(80);
  // Sends the label's mouse presses to eventFilter, where Shift with the right button opens the
  // deletion of a group of slips.
  m_lblEstado->installEventFilter(this);
  h->addWidget(m_lblEstado);
  m_lblTransferencia = new QLabel(barra);
  m_lblTransferencia->setObjectName(QStringLiteral("lblTransferencia"));
  h->addWidget(m_lblTransferencia);
  // Flag 0 is the one the editing rules read: no line cell opens while it is off. Sharing one
  // parent makes the two buttons exclusive.
  const char *opcoes[2] = {"Edita/Altera", "Encerra"};
  for (int i = 0; i < 2; ++i) {
    m_flagEstado[i] = new QRadioButton(QString::fromUtf8(opcoes[i]), barra);
    m_flagEstado[i]->setObjectName(QStringLiteral("EcrFlagEstado_%1").arg(i));
    h->addWidget(m_flagEstado[i]);
  }
  h->addStretch(1);
  const char *botoes[3] = {"Processa", "Anula", "Visualizar"};
  for (int i = 0; i < 3; ++i) {
    m_botaoOp[i] = new QPushButton(QString::fromUtf8(botoes[i]), barra);
    m_botaoOp[i]->setObjectName(QStringLiteral("BotaoOp_%1").arg(i));
    // In a dialog an auto-default button can be pressed by Enter; here Enter belongs to the fields
    // and grids.
    m_botaoOp[i]->setAutoDefault(false);
    h->addWidget(m_botaoOp[i]);
  }
  connect(m_botaoOp[0], &QPushButton::clicked, this, &PainelRecibos::ProcessaRecibo);
  // The annulment by itself leaves m_estado as it was, so the button reads the slip again. An edit
  // that annuls on its way does not, since the value being typed has yet to be written to its
  // line.
  connect(m_botaoOp[1], &QPushButton::clicked, this, [this] {
    if (direito() && AnulaProcessamento())
      releRecibo();
  });
  connect(m_botaoOp[2], &QPushButton::clicked, this, &PainelRecibos::ImprimeRecibo);
  // One connection is enough for both flags: they are exclusive, so choosing the second turns the
  // first off and arrives here too.
  connect(m_flagEstado[0], &QRadioButton::toggled, this, [this](bool on) {
    // MostraRecibo sets the flag itself while it fills the card; answering that would read lines
    // and draw a state in the middle of the load.
    if (m_aCarregar)
      return;
    // The state shown last is used, not m_estado: after an annulment during an edit the slip shows
    // open while m_estado still says processed.
    if (on)
      MostraEstadoRecibo(m_estadoMostrado);
    carregaSeparador();
  });
  // The current line's registration, on a line of its own under the bar:
  // the whole width for its date, user and date of change.
  m_lblDetalhes = new QLabel(ficha);
  m_lblDetalhes->setObjectName(QStringLiteral("lblDetalhes"));
  // A box layout takes the bar and the label at its top; a grid layout, which has no insertion,
  // takes them in new rows after its last one.
  if (auto *v = qobject_cast<QBoxLayout *>(ficha->layout())) {
    v->insertWidget(0, barra);
    v->insertWidget(1, m_lblDetalhes);
  } else if (auto *g = qobject_cast<QGridLayout *>(ficha->layout())) {
    g->addWidget(barra, g->rowCount(), 0, 1, qMax(1, g->columnCount()));
    // rowCount() already includes the bar's row here: with 10 rows before, the bar goes into row
    // 10 and the label into row 11.
    g->addWidget(m_lblDetalhes, g->rowCount(), 0, 1, qMax(1, g->columnCount()));
  }

  // The summary of the computed lines, under them.
  if (QWidget *pagina = ConstrutorFicha::Pagina(ficha, m_w.Config().ficha, 0)) {
    auto *quadro = new QGroupBox(QStringLiteral("Resumo"), pagina);
    quadro->setObjectName(QStringLiteral("FrResumo"));
    // Fixed in height, so that spare room on the page goes to the computed lines and not to the
    // summary.
    quadro->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *g = new QGridLayout(quadro);
    g->setVerticalSpacing(2);
    g->setContentsMargins(4, 2, 4, 2);
    // The first twelve captions follow the column order of the SELECT in CarregaResumo, which
    // fills the boxes by position; the thirteenth is worked out there. Reordering one side alone
    // would put amounts under the wrong captions.
    const char *legendas[13] = {"Suj. S.S.",    "Suj. I.R.S.", "Não Suj. S.S.", "Não Suj. I.R.S.", "Não Sujeito",
                                "Remunerações", "Descontos",   "Não Oficiais",  "Seg. Social",     "I.R.S.",
                                "I.V.A.",       "Cartão Ref.", "A Receber"};
    // Each caption over its box, five to a row; a box as wide as the
    // largest amount a slip shows ("9.999.999,99").
    constexpr int porLinha = 5;
    for (int i = 0; i < 13; ++i) {
      // Each group of five takes two grid rows, captions above boxes. Box 7 gives 7 / 5 = 1, so
      // its caption is in row 2 and its box in row 3, column 7 % 5 = 2.
      g->addWidget(new QLabel(QString::fromUtf8(legendas[i]), quadro), i / porLinha * 2, i % porLinha);
      m_resumo[i] = new QLineEdit(quadro);
      m_resumo[i]->setObjectName(QStringLiteral("ecrResumo_%1").arg(i));
      m_resumo[i]->setReadOnly(true);
      m_resumo[i]->setAlignment(Qt::AlignRight);
      m_resumo[i]->setMinimumWidth(m_resumo[i]->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,99")) + 12);
      g->addWidget(m_resumo[i], i / porLinha * 2 + 1, i % porLinha);
    }
    // The frame goes to the end of whatever layout the page has; a page without one gets a
    // vertical layout first, or the frame would have no place of its own.
    if (auto *v = qobject_cast<QBoxLayout *>(pagina->layout()))
      v->addWidget(quadro);
    else if (auto *gl = qobject_cast<QGridLayout *>(pagina->layout()))
      gl->addWidget(quadro, gl->rowCount(), 0, 1, qMax(1, gl->columnCount()));
    else
      (new QVBoxLayout(pagina))->addWidget(quadro);
  }
}

namespace {
// The days and hours of the slip's period, as the pay run recorded them: row
// caption, the days box (index of EcrNumDia and its column) and the hours box
// (index of EcrNumHora and its column); -1 where the row has none.
struct LinhaHoras {
  const char *legenda;
  int dia;
  // Compared, ignoring case, with the fields read by MostraHorasRecibo; a name that matches none
  // leaves the box at zero.
  const char *colunaDia;
  int hora;
  const char *colunaHora;
  const char *dica = nullptr;   // the caption's tip
  // Drawn in the hours column, so it belongs only in a row whose hour index is -1.
  const char *sufixo = nullptr; // a unit after the days box
};
// The indices serve only to name the boxes, such as EcrNumDia_9 for "Assiduidade"; the figures are
// found by column name. Rows may therefore change place, but an index must not change meaning.
const LinhaHoras kHorasEsquerda[] = {{" Período (Inc. FS + Feriados)", 0, "DiasPeriodo", 0, "HorasPeriodo"},
                                     {" Por Dia", -1, "", 1, "HorasDiaPessoa"},
                                     {" Na Semana", 4, "DiasSemanaPessoa", 5, "HorasSemanaPessoa"},
                                     {" Subsídio de Refeição", 8, "DiasSubRefeicao", -1, ""},
                                     {" Assiduidade", 9, "AssidDia", -1, "", nullptr, "%"},
                                     {" Nº de Dias para a S.Social ", 7, "DiasSS", -1, ""}};
// Across the four tables the day indices run from 0 to 12 and the hour indices from 0 to 13
// without a repeat. A new row needs a free index, or two boxes would share an object name.
const LinhaHoras kHorasDireita[] = {
    {" Potencial Máximo Trabalho", 3, "DiasPeriodoUtil", 4, "HorasPeriodoUtil"},
    {" Tempo de Trabalho Efectivo", 1, "DiasPeriodoEfectivo", 2, "HorasPeriodoEfectivo"},
    {" Dias Completos Trabalhados", 5, "DiasPeriodoRelativo", -1, ""},
    {" Faltas Justificadas", 6, "DiasFaltaJust", 7, "HorasFaltaJust"},
    {" Faltas não Descontadas", 10, "DiasProcessa", 9, "HorasProcessa"},
    {" Faltas Injustificadas", 2, "DiasFaltaInjust", 3, "HorasFaltaInjust", "Faltas de Fins de Semana e Feriados"},
    {" Férias", 12, "DiasFerias", 11, "HorasFerias"}};
// The frame "Segurança Social " of the other sub-tab.
const LinhaHoras kSegurancaSocial[] = {{" Nº Máximo Dias", -1, "", 13, "DiasMes"},
                                       {" Nº Dias S.Social", -1, "", 12, "DiasSS"}};
// Filled like the others but never shown.
const LinhaHoras kHorasOcultas[] = {{"", 11, "TotalDiasFInj", 6, "HorasPeriodoRelativo"},
                                    {"", -1, "", 10, "TotalHorasFInj"},
                                    {"", -1, "", 8, "HorasDescontar"}};
} // namespace

void PainelRecibos::preparaHoras() {
  const FichaDeclarada &f = m_w.Config().ficha;
  // The tab is found by its exact name, trailing space included. Without the page m_horas stays
  // empty, and MostraHorasRecibo and BloqueiaCampos have nothing to go through.
  QWidget *pagina = ConstrutorFicha::Pagina(m_w.Ficha(), f, int(f.pastas.indexOf(PastaFuncionario)));
  if (!pagina)
    return;
  // Two sub-tabs: the days counted for Segurança Social, then the period's days and hours.
  auto *sub = new QTabWidget(pagina);
  sub->setObjectName(QStringLiteral("EcrTab1"));
  sub->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto *paginaSS = new QWidget(sub);
  auto *quadroSS = new QGroupBox(QStringLiteral("Segurança Social "), paginaSS);
  quadroSS->setObjectName(QStringLiteral("FrSegSocial"));
  auto *vss = new QVBoxLayout(paginaSS);
  vss->addWidget(quadroSS);
  vss->addStretch(1);
  auto *paginaHoras = new QWidget(sub);
  auto *quadro = new QGroupBox(QStringLiteral("Horas/Dias"), paginaHoras);
  quadro->setObjectName(QStringLiteral("FrHorasDias"));
  auto *vh = new QVBoxLayout(paginaHoras);
  vh->setContentsMargins(1, 2, 1, 2);
  vh->addWidget(quadro);
  sub->addTab(paginaSS, QStringLiteral("Segurança Social / I.R.S."));
  sub->addTab(paginaHoras, QStringLiteral("Horas/Dias"));
  // Opens on "Horas/Dias", the second of the two sub-tabs.
  sub->setCurrentIndex(1);
  auto *g = new QGridLayout(quadro);
  g->setVerticalSpacing(1);
  g->setHorizontalSpacing(2);
  g->setContentsMargins(2, 2, 2, 2);
  auto *gss = new QGridLayout(quadroSS);
  gss->setVerticalSpacing(1);
  gss->setContentsMargins(4, 2, 4, 2);
  // Every hours box is made here, hidden ones included, so that its object name and its entry in
  // m_horas cannot drift apart.
  const auto caixa = [&](QWidget *dono, const char *prefixo, int indice, const char *coluna) {
    auto *e = new QLineEdit(dono);
    e->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefixo)).arg(indice));
    e->setAlignment(Qt::AlignRight);
    // As wide as the largest figure a period holds ("999,99").
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("999,99")) + 6);
    e->setMaximumWidth(60);
    // This entry is what gets the box filled by MostraHorasRecibo and locked by BloqueiaCampos.
    m_horas << CaixaHoras{e, QString::fromLatin1(coluna)};
    return e;
  };
  // A block of rows: its captions, then its days and hours boxes under
  // their headers, from column c0 of the grid.
  const auto bloco = [&](QGridLayout *gl, QWidget *dono, const LinhaHoras *linhas, int n, bool cabecalho, int c0) {
    // With headers the rows start at 1, below "Dias" and "Horas"; without them they start at 0.
    const int linha0 = cabecalho ? 1 : 0;
    if (cabecalho) {
      gl->addWidget(new QLabel(QStringLiteral("Dias"), dono), 0, c0 + 1, Qt::AlignCenter);
      gl->addWidget(new QLabel(QStringLiteral("Horas"), dono), 0, c0 + 2, Qt::AlignCenter);
    }
    for (int i = 0; i < n; ++i) {
      const LinhaHoras &l = linhas[i];
      auto *legenda = new QLabel(QString::fromUtf8(l.legenda), dono);
      // Side by side the blocks fit the page only with their captions wrapped.
      legenda->setWordWrap(cabecalho);
      if (l.dica)
        legenda->setToolTip(QString::fromUtf8(l.dica));
      // A block takes three columns from c0: caption, days, hours. An index of -1 leaves its cell
      // empty, so the boxes of the other rows stay aligned.
      gl->addWidget(legenda, linha0 + i, c0);
      if (l.dia >= 0)
        gl->addWidget(caixa(dono, "EcrNumDia", l.dia, l.colunaDia), linha0 + i, c0 + 1);
      if (l.hora >= 0)
        gl->addWidget(caixa(dono, "EcrNumHora", l.hora, l.colunaHora), linha0 + i, c0 + 2);
      // Uses the cell of the hours box: "Assiduidade" has no hours and shows "%" there.
      if (l.sufixo)
        gl->addWidget(new QLabel(QString::fromUtf8(l.sufixo), dono), linha0 + i, c0 + 2);
    }
  };
  // The two blocks side by side.
  bloco(g, quadro, kHorasEsquerda, int(std::size(kHorasEsquerda)), true, 0);
  // The right block starts at column 3, just after the caption, days and hours of the left one.
  bloco(g, quadro, kHorasDireita, int(std::size(kHorasDireita)), true, 3);
  bloco(gss, quadroSS, kSegurancaSocial, int(std::size(kSegurancaSocial)), false, 0);
  // These boxes enter no layout. Hidden at once, they do not appear in the corner of the frame
  // when the page is shown, yet they are filled with the rest.
  for (const LinhaHoras &l : kHorasOcultas) {
    if (l.dia >= 0)
      caixa(quadro, "EcrNumDia", l.dia, l.colunaDia)->setVisible(false);
    if (l.hora >= 0)
      caixa(quadro, "EcrNumHora", l.hora, l.colunaHora)->setVisible(false);
  }
  // The sub-tabs stand at the right of the copied data, over the page's
  // height; the page's rows sit close, so that they show whole at 1 024 x 768.
  if (auto *gl = qobject_cast<QGridLayout *>(pagina->layout())) {
    gl->setContentsMargins(2, 0, 2, 0);
    gl->setVerticalSpacing(2);
    ConstrutorFicha::ValoresCompactos(pagina);
    // Placed in the first free column over all present rows: on a page of 2 columns and 9 rows it
    // stands in column 2 and spans rows 0 to 8.
    gl->addWidget(sub, 0, gl->columnCount(), gl->rowCount(), 1, Qt::AlignTop);
  } else if (auto *v = qobject_cast<QBoxLayout *>(pagina->layout())) {
    v->addWidget(sub);
  } else {
    (new QVBoxLayout(pagina))->addWidget(sub);
  }
}

// Fills the boxes from the slip's row in HorasRecibo. DiasSS is worked out in the query: the
// slip's DiasMes, or the employee's DiasMensaisFunc when that is 0, less DiasDescontar. A slip
// with DiasMes 0, an employee with 30 and 2 days to take off give 28.
void PainelRecibos::MostraHorasRecibo(int idRecibo) {
  QSqlQuery q;
  // The && chain stops at the first thing missing: slip, connection, successful query or row. The
  // inner joins mean that a slip without hours or employee gives no row either.
  const bool leu =
      idRecibo > 0 && m_w.Ligacao() &&
      m_w.Ligacao()->query(q,
                           QStringLiteral("SELECT HR.*, (CASE R.DiasMes WHEN 0 THEN F.DiasMensaisFunc ELSE R.DiasMes "
                                          "END - HR.DiasDescontar) AS DiasSS, R.DiasMes, R.HorasMes FROM (HorasRecibo "
                                          "AS HR INNER JOIN Recibos AS R ON HR.IdRecibo = R.IdRecibo) INNER JOIN "
                                          "Funcionario AS F ON R.IdPessoa = F.IdPessoa WHERE HR.IdRecibo = ?"),
                           {idRecibo}) &&
      q.next();
  const QSqlRecord r = leu ? q.record() : QSqlRecord();
  // Every box is written even when nothing was read, so none keeps the figures of the slip shown
  // before.
  for (const CaixaHoras &c : m_horas) {
    Money v;
    if (leu)
      for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(c.coluna, Qt::CaseInsensitive) == 0) {
          // NULL shows as zero. The first field of the name wins, so a column of HorasRecibo goes
          // before one of the same name added later in the SELECT.
          v = r.value(i).isNull() ? Money() : Money::fromVariant(r.value(i));
          break;
        }
    c.caixa->setText(CV2004RotinasBase::FormataNumero(v, kFormatoValor));
  }
}

namespace {
// The blank lines an input grid shows under its lines: as many as its window has room for.
int linhasVisiveis(const GrelhaLinhas *g) {
  // Whole rows only: a viewport 210 high gives 10. Without a grid the answer is 0.
  return g ? g->Grelha()->tableView()->viewport()->height() / 20 : 0;
}
} // namespace

// What the two input grids share: a blank line last, as many more as the grid
// has room for, Insert after the last line and a Delete that keeps the count,
// the user and day of a change stamped only when the line's code changes, new
// and changed lines drawn on the back colours of their style.
// The lines change only while the slip is open to edit (its state flag
// "Edita/Altera", read as it stands at each question); only then does
// its save rewrite a kind whose lines changed. Insert opens a blank line
// whatever the slip's state: a blank line is never written.
// A cell edit that changed its line marks it in its ALT column.
static void marcaAlterada(GrelhaLinhas &g, int linha, int alt, bool mudou) {
  // An edit that was accepted but left the cell as it was does not mark the line.
  if (mudou && linha >= 0 && linha < g.Quantas())
    g.Poe(linha, chave(alt), 1);
}

static void linhasDoRecibo(GrelhaLinhas::Declaracao &d, int id, int codigo, int utilizador, int data, int linha,
                           int guardada, QRadioButton *const &editar) {
  // The parameter is a reference to the pointer, and the lambda keeps that reference, so the flag
  // is looked up afresh at each question. The caller must pass a member that outlives the grid's
  // questions, never a local variable.
  d.aberta = [&editar] { return editar && editar->isChecked(); };
  d.chave = chave(codigo);
  d.numero = chave(linha);
  d.colunaUtilizador = chave(utilizador);
  d.colunaData = chave(data);
  // The code's id is the column whose change stamps user and day; editing days or amounts alone
  // does not.
  d.carimbaEm = {chave(id)};
  d.linhaEmBranco = true;
  d.insereAposUltima = true;
  d.insereSempre = true;
  d.removeMantemQuantas = true;
  // Names the column where 1 marks a line read from the database, the mark set by the two loading
  // methods.
  d.colunaGuardada = chave(guardada);
  // Tab, Home and End walk the line's shown columns.
  d.teclasColunas = true;
  // Palette roles instead of fixed colours, so the marks for changed and new lines follow the
  // colours of the desktop.
  d.estilos.insert(QStringLiteral("UPDATELIN"), {QPalette::ToolTipBase, std::nullopt});
  d.estilos.insert(QStringLiteral("INSERTLIN"), {QPalette::Midlight, std::nullopt});
}

GrelhaLinhas::Declaracao PainelRecibos::declaracaoRemuneracoes() {
  GrelhaLinhas::Declaracao d;
  d.nome = QStringLiteral("Remuneracoes");
  d.colunas = colunasRemuneracao();
  for (ColunaLinha &c : d.colunas)
    if (c.editor != GridEditKind::None) {
      // Copied into the lambda by value, because each column needs its own number after the loop
      // has moved on.
      const int k = c.coluna.toInt();
      // Judges the line it is handed and not m_rem, which is not assigned until the grid has been
      // built.
      c.editavelQuando = [this, k](const LinhaGrelha &l) {
        return podeEditarRemuneracao(l.valor(chave(RIdLinha)).toLongLong() > 0, k);
      };
    }
  linhasDoRecibo(d, RIdCodigo, RCodigo, RUtilizador, RData, RLinha, REst, m_flagEstado[0]);
  // aceitaRemuneracao writes the line itself, at times several cells of it, and this wrapper then
  // reports what the edited cell really holds.
  d.aceita = [this](GrelhaLinhas &g, int linha, const QString &c, QVariant &valor, QString &) {
    const QVariant antes = g.Linha(linha).valor(c);
    if (!aceitaRemuneracao(g, linha, c.toInt(), valor))
      return false;
    // The cell's content replaces the typed text: "12,5" comes back as an amount. When the user
    // declines to change a stored line, the edit still counts as accepted, the old code comes back
    // and the line stays unmarked.
    valor = g.Linha(linha).valor(c);
    marcaAlterada(g, linha, RAlt, antes != valor);
    return true;
  };
  // Only the two identifying columns get their list from here; nullopt leaves the others as their
  // column declares them. The list is built at each call, so codes read again by carregaSeparador
  // are offered at once.
  d.lista = [this](const QString &c) -> std::optional<QStringList> {
    if (c != chave(RCodigo) && c != chave(RDesignacao))
      return std::nullopt;
    QStringList itens;
    for (const CodigoLista &l : m_codRem)
      itens << (c == chave(RCodigo) ? l.codigo : l.descricao);
    return itens;
  };
  d.podeRemover = [this](GrelhaLinhas &g, int linha) { return podeRemover(g, linha); };
  // Reads the member when called: while the grid is still being built m_rem is null, and
  // linhasVisiveis answers 0 for that.
  d.minimo = [this] { return linhasVisiveis(m_rem); };
  return d;
}

// The counterpart of declaracaoRemuneracoes. No annulment can occur in its edits, because discount
// cells open only while m_estado is open.
GrelhaLinhas::Declaracao PainelRecibos::declaracaoDescontos() {
  GrelhaLinhas::Declaracao d;
  d.nome = QStringLiteral("Descontos");
  d.colunas = colunasDesconto();
  for (ColunaLinha &c : d.colunas)
    if (c.editor != GridEditKind::None) {
      const int k = c.coluna.toInt();
      // Needs the whole line, since the kind decides: kinds 1 to 3 open the percentage, the others
      // the factor and the fixed value.
      c.editavelQuando = [this, k](const LinhaGrelha &l) { return podeEditarDesconto(l, k); };
    }
  linhasDoRecibo(d, DId, DCodigo, DUtilizador, DData, DLinha, DEst, m_flagEstado[0]);
  d.aceita = [this](GrelhaLinhas &g, int linha, const QString &c, QVariant &valor, QString &) {
    const QVariant antes = g.Linha(linha).valor(c);
    if (!aceitaDesconto(g, linha, c.toInt(), valor))
      return false;
    // The accepted value may differ from the typed one: a percentage of 120 is limited to 100 by
    // aceitaDesconto, and 100 is what the cell must then show.
    valor = g.Linha(linha).valor(c);
    marcaAlterada(g, linha, DAlt, antes != valor);
    return true;
  };
  d.lista = [this](const QString &c) -> std::optional<QStringList> {
    if (c != chave(DCodigo) && c != chave(DDesignacao))
      return std::nullopt;
    QStringList itens;
    // The kind's choices are not here; they are fixed and come with the column in colunasDesconto.
    for (const CodigoLista &l : m_codDesc)
      itens << (c == chave(DCodigo) ? l.codigo : l.descricao);
    return itens;
  };
  d.podeRemover = [this](GrelhaLinhas &g, int linha) { return podeRemover(g, linha); };
  d.minimo = [this] { return linhasVisiveis(m_desc); };
  return d;
}

// Builds the pay grid and the discount grid on their tabs. A card without one of the tabs leaves
// that member null, which is why the other methods test m_rem and m_desc.
void PainelRecibos::preparaGrelhas() {
  const FichaDeclarada &f = m_w.Config().ficha;
  for (int k = 0; k < 2; ++k) {
    QWidget *pagina =
        ConstrutorFicha::Pagina(m_w.Ficha(), f, int(f.pastas.indexOf(k == 0 ? PastaRemuneracoes : PastaDescontos)));
    if (!pagina)
      continue;
    // The grids are named from 1: GridDetalhes_1 holds the pay lines and GridDetalhes_2 the
    // discounts.
    auto *l = GrelhaLinhas::NaPagina(pagina, QStringLiteral("GridDetalhes_%1").arg(k + 1),
                                     k == 0 ? declaracaoRemuneracoes() : declaracaoDescontos());
    LayoutGrid *g = l->Grelha();
    l->Liga(m_w, kTitulo);
    l->aLista = [this] { SaiParaLista(); };
    // Change, focus and change of row each rewrite the status label. EscreveEstadoLinha ignores a
    // grid that is neither m_rem nor m_desc, so a signal sent before the assignment below writes
    // nothing.
    connect(l, &GrelhaLinhas::alteradas, this, [this, l] { EscreveEstadoLinha(l); });
    connect(l, &GrelhaLinhas::focada, this, [this, l] { EscreveEstadoLinha(l); });
    connect(g, &LayoutGrid::currentRowChanged, this, [this, l] { EscreveEstadoLinha(l); });
    (k == 0 ? m_rem : m_desc) = l;
  }
  // The status line keeps its text until a line of an input grid is entered again.
}

// Sets the period, the list's condition and every title, but does not read the list; callers
// follow it with CarregaLista. It is also used with the current number, to load the period's state
// again after a closing or reopening.
void PainelRecibos::MudaPeriodo(int numero, bool anual) {
  if (anual) {
    m_periodo.DadosAnuais(QString::number(ConfigBase::daSessao().Ano()));
    // Set after the year's data, so the whole-year view always carries number 0, the value
    // FechaPeriodo and ReabrePeriodo refuse.
    m_periodo.setNumero(0);
    // Takes in every period number except -1.
    m_w.DefineCondicao(QStringLiteral("NumPeriodo <> -1"), {});
  } else {
    // When the period cannot be loaded the number is set all the same, so that the condition below
    // filters by the period asked for and not by the previous one.
    if (!m_periodo.LoadPeriodo(numero))
      m_periodo.setNumero(numero);
    m_w.DefineCondicao(QStringLiteral("NumPeriodo = ?"), {m_periodo.Numero()});
  }
  // The period's dates in the workstation's short date form.
  const QLocale sistema = QLocale::system();
  const QString inicio = sistema.toString(m_periodo.DataInicial(), QLocale::ShortFormat);
  const QString fim = sistema.toString(m_periodo.DataFinal(), QLocale::ShortFormat);
  const QString desc = m_periodo.DESCRICAO().trimmed();
  if (anual) {
    // The three texts go into one arg() call, which replaces them in a single pass: a "%1" inside
    // a description stays as text and is not filled by the next value.
    m_titulo = QStringLiteral("Recibos : %1 [De %2 a %3]").arg(desc, inicio, fim);
    m_w.DefineTitulos(QStringLiteral("Lista de Recibos : %1\nDe %2 a %3").arg(desc, inicio, fim),
                      QStringLiteral("%1\nDe %2 a %3").arg(desc, inicio, fim));
  } else {
    const QString n = QString::number(m_periodo.Numero());
    // Period 3 described as "Março" gives "Recibos : 3 - Março", followed by its dates in
    // brackets.
    m_titulo = QStringLiteral("Recibos : %1 - %2 [De %3 a %4]").arg(n, desc, inicio, fim);
    m_w.DefineTitulos(QStringLiteral("Lista de Recibos : %1 - %2\nDe %3 a %4").arg(n, desc, inicio, fim),
                      QStringLiteral("Período : %1 - %2\nDe %3 a %4").arg(n, desc, inicio, fim));
  }
  m_w.setWindowTitle(m_titulo);
  // The questions and notices carry the period too; a printed list its page and page count.
  m_w.DefineTituloMensagens(m_titulo);
  if (LayoutGrid *g = m_w.Grelha())
    g->setPageFooter(QStringLiteral("Pag. ") + ReportControl::PageToken + QLatin1Char('/') +
                     ReportControl::PageCountToken);
}

// Read-only and not disabled, so the figures can still be selected and copied.
void PainelRecibos::BloqueiaCampos(bool trava) {
  for (const CaixaHoras &c : m_horas)
    c.caixa->setReadOnly(trava);
}

// Puts a slip on the card, or clears the card when given null. Identity and state are set first,
// because every loader below starts from m_idRecibo; the state is drawn last, once the computed
// lines and the period can be judged.
void PainelRecibos::MostraRecibo(const QSqlRecord *linha) {
  // While it is set, the flag's handler and carregaSeparador do nothing, so the lines are read
  // once, below, and not by each control that changes.
  m_aCarregar = true;
  // The boxes open while the card is filled, locked once it is: what is shown
  // in them is never read back.
  BloqueiaCampos(false);
  // With no record the id is 0, and each loader then empties its own part instead of leaving the
  // previous slip there.
  m_idRecibo = linha ? linha->value(QStringLiteral("IdRecibo")).toInt() : 0;
  m_numRecibo = linha ? linha->value(QStringLiteral("NumRecibo")).toInt() : 0;
  m_estado = linha ? linha->value(QStringLiteral("EstadoRecibo")).toInt() : 0;
  // A slip a net-pay transfer holds says so.
  m_lblTransferencia->setText(linha && linha->value(QStringLiteral("ExportRec")).toInt() != 0
                                  ? QStringLiteral("JÁ EM FICHEIRO DE TRANSFERÊNCIA")
                                  : QString());
  // Gives m_calculo the slip's data before valorizaLinha can use it to value a newly picked code.
  if (m_idRecibo > 0 && m_w.Ligacao())
    m_calculo.CarregaProcessarRecibo(m_idRecibo, *m_w.Ligacao());
  // Chosen from the stored state at each load, so a slip that is not closed opens ready to edit
  // even if the previous one was left on the other flag.
  m_flagEstado[m_estado == TiposRecibo::Fechado ? 1 : 0]->setChecked(true);
  BloqueiaCampos(true);
  MostraHorasRecibo(m_idRecibo);
  carregaCodigos();
  CarregaLinhasRemuneracao();
  CarregaLinhasDesconto();
  CarregaResumo();
  m_aCarregar = false;
  // Also resets m_estadoMostrado, which an annulment may have left different from m_estado.
  MostraEstadoRecibo(m_estado);
}

// Draws a state without making it the slip's: m_estado is untouched, and AnulaProcessamento
// depends on that to show the slip open while the card keeps it processed.
void PainelRecibos::MostraEstadoRecibo(int estado) {
  m_estadoMostrado = estado;
  static const char *textos[3] = {"Aberto", "Processado", "Encerrado"};
  // The range check protects the index into the three texts; with no slip or an unknown state,
  // text and picture are cleared.
  const bool comEstado = m_idRecibo > 0 && estado >= 0 && estado <= 2;
  m_lblEstado->setText(comEstado ? QString::fromUtf8(textos[estado]) : QString());
  m_imgEstado->setPixmap(comEstado ? ImagemEstado(estado).pixmap(16, 16) : QPixmap());
  // A closed slip's grids stand on the tip colour, the others on the window's.
  for (LayoutGrid *g : {m_w.Detalhe(0) ? m_w.Detalhe(0)->Grelha() : nullptr, GrelhaRemuneracoes(), GrelhaDescontos()})
    if (g) {
      // Starts from the grid's own palette and changes just the base colour, so its other colours
      // survive.
      QPalette cores = g->tableView()->palette();
      cores.setColor(QPalette::Base, QApplication::palette().color(
                                         estado == TiposRecibo::Fechado ? QPalette::ToolTipBase : QPalette::Base));
      g->tableView()->setPalette(cores);
    }
  // In a period that is not operational the slip can be read, but not processed, annulled or
  // switched between its flags.
  const bool operacional = m_periodo.Operacional() && m_idRecibo > 0;
  // The two buttons exclude each other: an open slip can be processed, a processed one annulled, a
  // closed one neither.
  m_botaoOp[0]->setEnabled(operacional && estado == TiposRecibo::Aberto);
  m_botaoOp[1]->setEnabled(operacional && estado == TiposRecibo::Processado);
  for (QRadioButton *r : m_flagEstado)
    r->setEnabled(operacional && estado != TiposRecibo::Fechado);
  // Viewing does not depend on the period. A closed slip needs at least one computed line,
  // otherwise there is nothing to show.
  m_botaoOp[2]->setEnabled(estado == TiposRecibo::Processado || (estado == TiposRecibo::Fechado && m_w.Detalhe(0) &&
                                                                 m_w.Detalhe(0)->Grelha()->rowCount() > 0));
  // A closed slip keeps its date.
  if (auto *data = m_w.findChild<QWidget *>(QStringLiteral("EcrData_0")))
    data->setEnabled(estado != TiposRecibo::Fechado);
  // In the bar's own item, so that every redrawing of the bar keeps it.
  if (ButtonBar *b = m_w.Barra()) {
    const bool fechado = estado == TiposRecibo::Fechado;
    const QString imagem = fechado ? QStringLiteral("EDITARREC") : QStringLiteral("ENCERRA");
    // The picture is added to the bar once, although this method runs for every slip shown.
    if (!b->hasIcon(imagem))
      b->addIcon(imagem,
                 m_w.style()->standardIcon(fechado ? QStyle::SP_FileDialogContentsView : QStyle::SP_DialogCloseButton));
    ButtonBar::Batch lote(b);
    // The item keeps the key ENCERRA in both states; only its picture and caption change, so code
    // that handles its click must look at the state and not at the caption.
    b->setItemIcon(QStringLiteral("FICHA"), QStringLiteral("ENCERRA"), imagem);
    b->setItemCaption(QStringLiteral("FICHA"), QStringLiteral("ENCERRA"),
                      fechado ? QStringLiteral("Editar/Alterar Recibo") : QStringLiteral("Encerrar Recibo"));
  }
}

void PainelRecibos::carregaCodigos() {
  // Emptied before the query, so a missing connection or a failed read leaves no codes to choose
  // and not an outdated list.
  m_codRem.clear();
  m_codDesc.clear();
  if (!m_w.Ligacao())
    return;
  QSqlQuery q;
  if (!m_w.Ligacao()->query(q, QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem, VALBASE, ValorRem, VALREF, "
                                              "DivisorRem, VALUNIT, Coeficiente, TipoCodRem FROM CodRemuneracoes "
                                              "WHERE TipoCodRem IN (0, 1) ORDER BY CodRem")))
    return;
  while (q.next()) {
    CodigoLista c;
    // Fields are read by position: a column added to or moved in the SELECT must be followed in
    // the numbers below.
    c.id = q.value(0).toInt();
    c.codigo = q.value(1).toString().trimmed();
    c.descricao = q.value(2).toString().trimmed();
    c.valBase = q.value(3).toInt();
    c.valor = Money::fromVariant(q.value(4));
    c.valRef = q.value(5).toInt();
    // One divisor serves both units: valorizaLinha passes it as the number of days and as the
    // number of hours.
    c.divisor = Money::fromVariant(q.value(6));
    c.valUnit = q.value(7).toInt();
    c.coeficiente = Money::fromVariant(q.value(8));
    (q.value(9).toInt() == 0 ? m_codRem : m_codDesc) << c;
  }
}

void PainelRecibos::carregaSeparador() {
  // Tabs can change while the card is still being built, before the grids exist, or while a slip
  // is loading; neither moment may read lines.
  if (m_aCarregar || !m_pastas || !m_rem || !m_desc)
    return;
  QWidget *pagina = m_pastas->currentWidget();
  // The tab is recognised by the grid it contains, so the order of the tabs does not matter.
  const bool rem = pagina && pagina->isAncestorOf(m_rem->Grelha());
  const bool desc = pagina && pagina->isAncestorOf(m_desc->Grelha());
  if (!rem && !desc)
    return;
  // Codes added meanwhile are offered; lines typed and not saved yet are
  // kept, never dropped by a look at another tab.
  carregaCodigos();
  if (rem && !LinhasAlteradas(0))
    CarregaLinhasRemuneracao();
  if (desc && !LinhasAlteradas(1))
    CarregaLinhasDesconto();
}

// Reads the slip's pay lines into m_rem. The filter on TipoCodRem also leaves out lines whose code
// is missing from CodRemuneracoes, since the left join gives them NULL there. Without a slip, a
// connection or a result, an empty set is loaded and the grid is cleared.
void PainelRecibos::CarregaLinhasRemuneracao() {
  QVector<QVariantMap> lidas;
  QSqlQuery q;
  if (m_idRecibo > 0 && m_w.Ligacao() &&
      m_w.Ligacao()->query(
          q,
          QStringLiteral(
              "SELECT BASEREM.NegRem, BASEREM.IdRemRecRecl, BASEREM.IdRecibo, BASEREM.NumRecibo, BASEREM.CodPessoa, "
              "BASEREM.IdCodRem, BASEREM.IdPessoa, BASECOD.CodRem, BASECOD.DescCodRem, BASECOD.Coeficiente AS "
              "CoefRem, BASECOD.ValorRem AS ValorCOD, BASEREM.NumLinhaRem, BASEREM.TipoRem, BASEREM.VALBASE, "
              "BASEREM.VALUNIT, BASEREM.VALREF, BASEREM.QtDias, BASEREM.QTHoras, BASEREM.ValorUnit, "
              "BASECOD.DivisorRem, BASEREM.ValorEfectivo, BASEREM.Coeficiente, BASEREM.Registo, "
              "BASEREM.ControloUser, BASEREM.ControloData FROM RemReciboRecl AS BASEREM LEFT JOIN CodRemuneracoes "
              "AS BASECOD ON BASECOD.IdCodRem = BASEREM.IdCodRem WHERE BASEREM.IdRecibo = ? AND TipoCodRem = 0 "
              "ORDER BY NumLinhaRem, IdRemRecRecl"),
          {m_idRecibo})) {
    while (q.next()) {
      const QSqlRecord r = q.record();
      const auto v = [&](const char *c) { return r.value(QString::fromLatin1(c)); };
      QVariantMap l;
      // The line's id above 0 is what tells a stored line from a new one in the editing rules; a
      // stored line keeps its coefficient.
      l[chave(RIdLinha)] = v("IdRemRecRecl");
      l[chave(RIdRecibo)] = v("IdRecibo");
      l[chave(RNumRecibo)] = v("NumRecibo");
      l[chave(RIdPessoa)] = v("IdPessoa");
      l[chave(RCodPessoa)] = v("CodPessoa").toString().trimmed();
      l[chave(RIdCodigo)] = v("IdCodRem");
      l[chave(RCodigo)] = v("CodRem").toString().trimmed();
      l[chave(RDesignacao)] = v("DescCodRem").toString().trimmed();
      l[chave(RTipo)] = v("TipoRem");
      l[chave(RValBase)] = v("VALBASE");
      l[chave(RValUnit)] = v("VALUNIT");
      l[chave(RValRef)] = v("VALREF").toInt();
      l[chave(RUnidade)] = CV2004RotinasQvt::NomeModoQuantidade(v("VALREF").toInt());
      // The line's own coefficient is shown; that of the code, read as CoefRem, goes only into the
      // calculation below.
      l[chave(RCoeficiente)] = QVariant::fromValue(Money::fromVariant(v("Coeficiente")));
      l[chave(RDias)] = QVariant::fromValue(Money::fromVariant(v("QtDias")));
      l[chave(RHoras)] = QVariant::fromValue(Money::fromVariant(v("QTHoras")));
      l[chave(RUnitario)] = QVariant::fromValue(Money::fromVariant(v("ValorUnit")));
      // Turned into a boolean for the check box: just the value 1 is a tick, and NULL counts as 0.
      l[chave(RDescontar)] = v("NegRem").toInt() == 1;
      l[chave(RGlobal)] = QVariant::fromValue(Money::fromVariant(v("ValorEfectivo")));
      l[chave(RRegisto)] = v("Registo");
      l[chave(RUtilizador)] = v("ControloUser").toString().trimmed();
      l[chave(RData)] = v("ControloData");
      // Marks the line as stored: it then asks before its code is changed, and shows two dashes
      // for a missing date in the status label.
      l[chave(REst)] = 1;
      l[chave(RAlt)] = 0;
      // Quantities counted in hours are entered in "Horas".
      clsCalculo c;
      // A calculation object of its own, so that the slip's m_calculo keeps its data. The inputs
      // are those valorizaLinha uses for a new line, but only the unit, hours or days, is taken
      // from the result.
      c.setUnidadeBase(v("VALBASE").toInt());
      c.setUnidadeDivisor(v("VALUNIT").toInt());
      c.setUnidadeFactor(v("VALREF").toInt());
      c.setValorFixo(Money::fromVariant(v("ValorCOD")));
      c.setCoeficiente(Money::fromVariant(v("CoefRem")));
      c.setQuantidade(Money::fromInt(1));
      c.setNumeroDias(Money::fromVariant(v("DivisorRem")));
      c.setNumeroHoras(Money::fromVariant(v("DivisorRem")));
      c.CalculaRemuneracao();
      // The two marks are opposites: a code counted in hours gives 1 here and 0 for the days.
      l[chave(REditHoras)] = c.UnidadeHoras() ? 1 : 0;
      l[chave(REditDias)] = c.UnidadeHoras() ? 0 : 1;
      lidas << l;
    }
  }
  // Outside the query's block on purpose: an unsuccessful read must empty the grid as well.
  m_rem->Carrega(lidas);
}

// Discounts come from the same table as the pay lines, told apart by TipoCodRem = 1, with some
// columns in another role: VALBASE holds the kind, QtDias the percentage, Coeficiente the factor
// and ValorEfectivo the fixed value.
void PainelRecibos::CarregaLinhasDesconto() {
  QVector<QVariantMap> lidas;
  QSqlQuery q;
  if (m_idRecibo > 0 && m_w.Ligacao() &&
      m_w.Ligacao()->query(
          q,
          QStringLiteral("SELECT BASEREM.IdCodRem, BASECOD.CodRem, BASECOD.DescCodRem, BASEREM.VALBASE, "
                         "BASEREM.QtDias, BASEREM.ValorEfectivo, BASEREM.Coeficiente, BASEREM.Registo, "
                         "BASEREM.ControloUser, BASEREM.ControloData FROM RemReciboRecl AS BASEREM LEFT JOIN "
                         "CodRemuneracoes AS BASECOD ON BASECOD.IdCodRem = BASEREM.IdCodRem WHERE "
                         "BASEREM.IdRecibo = ? AND TipoCodRem = 1 ORDER BY NumLinhaRem, IdRemRecRecl"),
          {m_idRecibo})) {
    while (q.next()) {
      const int tipo = q.value(3).toInt();
      QVariantMap l;
      l[chave(DId)] = q.value(0);
      l[chave(DCodigo)] = q.value(1).toString().trimmed();
      l[chave(DDesignacao)] = q.value(2).toString().trimmed();
      l[chave(DValor)] = QVariant::fromValue(Money::fromVariant(q.value(5)));
      l[chave(DTipo)] = DescricaoTipoDesconto(tipo);
      l[chave(DQuantidade)] = tipo;
      l[chave(DPercentagem)] = QVariant::fromValue(Money::fromVariant(q.value(4)));
      // Only kind 0 takes its factor from the line, and a stored 0 becomes 1 so that the factor is
      // neutral. The other kinds get zero, which the column's picture shows as an empty cell.
      Money factor;
      if (tipo == 0) {
        factor = Money::fromVariant(q.value(6));
        if (factor <= Money())
          factor = Money::fromInt(1);
      }
      l[chave(DFactor)] = QVariant::fromValue(factor);
      l[chave(DRegisto)] = q.value(7);
      l[chave(DUtilizador)] = q.value(8).toString().trimmed();
      l[chave(DData)] = q.value(9);
      // The same marks as on a pay line: stored, and not changed yet.
      l[chave(DEst)] = 1;
      l[chave(DAlt)] = 0;
      lidas << l;
    }
  }
  m_desc->Carrega(lidas);
}

void PainelRecibos::CarregaResumo() {
  // The boxes in the working year's money format.
  const QString moeda = Cls2004Ano::atual().FormatoMoedaMostrado();
  // Zeros are written first, so that the early return below leaves no amounts of another slip in
  // the boxes.
  for (QLineEdit *e : m_resumo)
    e->setText(CV2004RotinasBase::FormataNumero(Money(), moeda));
  QSqlQuery q;
  if (m_idRecibo <= 0 || !m_w.Ligacao() ||
      !m_w.Ligacao()->query(q,
                            QStringLiteral("SELECT TSujSS, TSujIRS, TNaoSujSS, TNaoSujIRS, TNaoSujNada, TAbonos, "
                                           "TDescontos, TotalNaoOficial, TotalSSPessoa, TotalIRS, TotalIVA, ValorCCRef "
                                           "FROM ResumoRecibo WHERE IdRecibo = ?"),
                            {m_idRecibo}) ||
      !q.next())
    return;
  const auto texto = [&moeda](Money m) { return CV2004RotinasBase::FormataNumero(m, moeda); };
  // Box i takes field i, so the SELECT must keep the order of the captions in preparaCartao.
  for (int i = 0; i < 12; ++i)
    m_resumo[i]->setText(texto(Money::fromVariant(q.value(i))));
  // Amount to receive: pay, less discounts, less non-official discounts, plus I.V.A., less
  // ValorCCRef. 1000 - 200 - 50 + 10 - 30 gives 730. Fields 8 and 9 are shown in their boxes but
  // do not enter the sum.
  const Money receber = Money::fromVariant(q.value(5)) - Money::fromVariant(q.value(6)) -
                        Money::fromVariant(q.value(7)) + Money::fromVariant(q.value(10)) -
                        Money::fromVariant(q.value(11));
  m_resumo[12]->setText(texto(receber));
}

// Hands the lines of both grids to the record about to be saved; a grid the card lacks adds
// nothing.
void PainelRecibos::Entrega(RegistoDados &r) const {
  if (m_rem)
    m_rem->Entrega(r);
  if (m_desc)
    m_desc->Entrega(r);
}

void PainelRecibos::Gravado() {
  // Both kinds are read back: a kind rewritten is never rewritten again from
  // an emptied buffer.
  const QSqlRecord r = m_w.Ligacao() ? linhaDoRecibo(*m_w.Ligacao(), m_idRecibo) : QSqlRecord();
  // Reading back also gives lines that were new their ids and their stored mark. An empty record
  // is passed as null, which clears the card.
  MostraRecibo(r.isEmpty() ? nullptr : &r);
}

// The card goes first, so that its slip is read while the list still stands on it; the list then
// picks up the new state.
void PainelRecibos::releRecibo() {
  m_w.RelerRegistoActual();
  m_w.CarregaLista(false);
}

// Leaves the card for the list. The grids call it through aLista, so leaving from the keyboard
// passes the same question about unsaved data.
void PainelRecibos::SaiParaLista() {
  const QPushButton *gravar = m_w.Botao(0);
  // One sign of pending work is enough: the save button enabled, changed data, a changed code or a
  // code being changed. The null test covers a window without that button.
  if ((gravar && gravar->isEnabled()) || m_w.DadosAlterados() || m_w.CodigoAlterado() || m_w.MudarCodigo()) {
    if (!CV2004RotinasBase::Mensagem(QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"),
                                     m_titulo, CV2004RotinasBase::PerguntaOkCancelar, 0, &m_w))
      return;
  }
  // Reached when nothing was pending or the user chose to go on without saving.
  m_w.MudaEcra();
}

void PainelRecibos::CarregaMenuListagens() {
  DbConnection *cn = m_w.Ligacao();
  ButtonBar *barra = m_w.Barra();
  if (!cn || !barra)
    return;
  // Form 3: the listings of the pay-slip window, for every user or given to this one.
  QSqlQuery q;
  if (!cn->query(q,
                 QStringLiteral("SELECT NomeMenuListagem, NumListagem FROM Listagens WHERE FormListagem = 3 AND "
                                "(TodosListagem = 1 OR NumListagem IN (SELECT NumListagem FROM UserLista WHERE "
                                "CodUser = ?)) ORDER BY NumListagem"),
                 {cls2004UserGab::atual().Codigo()}))
    return;
  // Counts the listings to number their keys, and creates the group on the first row only, so a
  // user without listings sees no empty group.
  int n = 0;
  while (q.next()) {
    if (n == 0)
      barra->addGroup(QStringLiteral("CFGMAPA"), QStringLiteral("Listagens"));
    ++n;
    // The key is just the position and the tag carries the listing: if the first row is listing
    // 47, the item is CFG1 with tag 47. ExecutaListagem must therefore get the tag.
    barra->addItem(QStringLiteral("CFGMAPA"), QStringLiteral("CFG%1").arg(n), q.value(0).toString().trimmed(),
                   q.value(1).toInt(), QStringLiteral("VERCFG"));
  }
  // This method runs once, from the constructor; a second run would connect again and start each
  // listing twice.
  if (n > 0)
    connect(barra, &ButtonBar::itemClicked, this, [this](const QString &, const ButtonBarItem &item) {
      // The signal comes for every item of the bar, so the prefix picks out the listings. Another
      // item whose key began with CFG would be taken for one as well.
      if (item.key.left(3).toUpper() == QLatin1String("CFG"))
        ExecutaListagem(item.tag);
    });
}

QVariantList PainelRecibos::ParametrosListagem() const {
  // P:1 and P:2 the period (1 and 12 for the whole year), P:3 and P:4 its
  // dates (none for the whole year), P:5 and P:6 the working year's first and last day.
  const int ano = ConfigBase::daSessao().Ano();
  // Dates go as ISO text, year first, which does not depend on the workstation's date settings.
  const QString iso = QStringLiteral("yyyy-MM-dd");
  const QString inicioAno = QDate(ano, 1, 1).toString(iso), fimAno = QDate(ano, 12, 31).toString(iso);
  if (m_periodo.Anual())
    return {short(1), short(12), QVariant(), QVariant(), inicioAno, fimAno};
  // A single period is both start and end of the range: period 3 gives 3 and 3.
  const short n = short(m_periodo.Numero());
  return {n, n, m_periodo.DataInicial().toString(iso), m_periodo.DataFinal().toString(iso), inicioAno, fimAno};
}

// The parameters are worked out at the click, so a listing follows the period shown at that moment
// and not the one in force when the menu was built.
void PainelRecibos::ExecutaListagem(int numero) {
  TabelaReferencia::ActivaListagem(numero, &m_w, QStringLiteral("Corvalume - Zeruvido de Informação Lda"),
                                   QStringLiteral("Importar/Configurar as Listagem Nº%1").arg(numero),
                                   ParametrosListagem());
}

} // namespace frmRecibos
