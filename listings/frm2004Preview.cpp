#include "frm2004Preview.h"
#include "platform/widgets/CaixaData.h"

#include "ContextoImpressao.h"
#include "core/Sessao.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/sys/DialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr QChar kCR(13);

// The page of a grid as it shows its rows: header parts in the page header,
// column titles on every page or on the first, one band per row.
class RelatorioGrelha : public Report {
public:
  RelatorioGrelha(LayoutGrid &g, const QString &empresa, const QString &rodapePagina) {
    setCaption(QStringLiteral("Pré-Visualizar Grelha de Dados"));
    const GridLayout::Print &p = g.printSettings();
    ReportDefinition &d = definition();
    d.printerName = ContextoImpressao::atual().Impressora();
    d.page.paper =
        QPageSize(QSizeF(p.pageWidth / 20.0, p.pageHeight / 20.0), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    // The header and footer parts stand at their distances from the edges;
    // the rows between the margins.
    const int topo = std::max(0, p.headerDistance);
    const int fundo = std::max(0, p.footerDistance - frm2004Preview::EspacoCabecalho);
    d.page.margins = QMargins(p.marginLeft, topo, p.marginRight, fundo);
    const int W = d.page.printableWidth();

    const QFont normal(QStringLiteral("Arial"), 8);
    QFont titulo(QStringLiteral("Arial"), 10, QFont::Bold);
    ReportSection &ph = d.pageHeader;
    ph.name = QStringLiteral("PageHeader");
    ReportControl emp = ReportControl::label(QStringLiteral("Cabecalho2"), QRect(0, 0, W, 240), empresa);
    emp.font = normal;
    ph.add(emp);
    const QStringList linhas = p.header1.split(kCR);
    int y = 0;
    for (int i = 1; i < linhas.size() && i <= 2; ++i, y += 280) {
      ReportControl t =
          ReportControl::label(QStringLiteral("Cabecalho1_%1").arg(i), QRect(0, 240 + y, W, 280), linhas.at(i));
      t.font = titulo;
      t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
      ph.add(t);
    }
    const int espaco = std::max(frm2004Preview::EspacoCabecalho, 240 + 2 * 280);

    // Columns shown, in their order; fitted to the page when asked.
    QVector<GridColumn> cols;
    for (int pos = 0; pos < g.columnCount(); ++pos) {
      const int i = g.columnAtPosition(pos);
      if (i >= 0 && g.column(i).visible)
        cols << g.column(i);
    }
    double escala = 1;
    int total = 0;
    for (const GridColumn &c : cols)
      total += c.width;
    if (g.printSettings().fitColumns && total > 0)
      escala = double(W) / total;
    const int altura = g.rowHeight() > 0 ? g.rowHeight() * 15 : 255;
    const bool linhasGrelha = g.gridLines() != GridLines::None;
    const bool repete = g.printSettings().repeatHeaders;
    ReportSection &cab = repete ? ph : d.reportHeader;
    const int topoCab = repete ? espaco : 0;
    int x = 0;
    for (const GridColumn &c : cols) {
      const int w = int(c.width * escala);
      ReportControl h = ReportControl::label(QStringLiteral("Tit_") + c.key, QRect(x, topoCab, w, altura), c.caption);
      h.font = normal;
      h.font.setBold(true);
      h.borders = ReportControl::AllBorders;
      cab.add(h);
      ReportControl f = ReportControl::fieldOf(QStringLiteral("Col_") + c.key, QRect(x, 0, w, altura), c.key);
      f.font = normal;
      f.alignment = c.textAlignment == GridAlignment::Right    ? Qt::AlignRight | Qt::AlignVCenter
                    : c.textAlignment == GridAlignment::Centre ? Qt::AlignHCenter | Qt::AlignVCenter
                                                               : Qt::AlignLeft | Qt::AlignVCenter;
      if (linhasGrelha)
        f.borders = ReportControl::AllBorders;
      f.borderColor = QColor(0xC0, 0xC0, 0xC0);
      d.detail.add(f);
      x += w;
    }
    ph.height = repete ? espaco + altura : espaco;
    d.reportHeader.name = QStringLiteral("ReportHeader");
    d.reportHeader.height = repete ? 0 : altura;
    d.reportHeader.visible = !repete;
    d.detail.name = QStringLiteral("Detail");
    d.detail.height = altura;

    ReportSection &pf = d.pageFooter;
    pf.name = QStringLiteral("PageFooter");
    pf.height = 300;
    pf.add(ReportControl::label(QStringLiteral("Rodape1"), QRect(0, 30, W / 2, 255), p.footer1));
    // The right part: what the opener's page event writes on every page, if anything.
    ReportControl pag = ReportControl::label(QStringLiteral("Pagina"), QRect(W / 2, 30, W - W / 2, 255), rodapePagina);
    pag.alignment = Qt::AlignRight | Qt::AlignVCenter;
    pf.add(pag);

    // The rows as the grid shows them: their display texts.
    g.fetchAll();
    QList<QVariantMap> rows;
    rows.reserve(g.rowCount());
    for (int r = 0; r < g.rowCount(); ++r) {
      QVariantMap m;
      for (const GridColumn &c : cols)
        m.insert(c.key, g.text(r, c.key));
      rows << m;
    }
    setRows(std::move(rows));
  }
};

} // namespace

QString frm2004Preview::RodapePaginas() {
  return QStringLiteral("Pag. ") + ReportControl::PageToken + QLatin1Char('/') + ReportControl::PageCountToken;
}

frm2004Preview::frm2004Preview(LayoutGrid *obj, QWidget *parent, const QString &rodapePagina)
    : QWidget(parent, Qt::Window), obj_(obj), rodapePagina_(rodapePagina) {
  setObjectName(QStringLiteral("frm2004Preview"));
  auto *raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  grPrev_ = new ReportPreviewWidget(this);
  grPrev_->setObjectName(QStringLiteral("grPrev"));
  raiz->addWidget(grPrev_, 1);
  frForm = new QFrame(this);
  frForm->setObjectName(QStringLiteral("frForm"));
  raiz->addWidget(frForm);
  auto *l = new QGridLayout(frForm);
  l->addWidget(new QLabel(QStringLiteral(" Titulo"), frForm), 0, 0);
  for (int i = 0; i < 2; ++i) {
    TxtTitulo[i] = new QLineEdit(frForm);
    TxtTitulo[i]->setObjectName(QStringLiteral("TxtTitulo_%1").arg(i));
    TxtTitulo[i]->installEventFilter(this);
    l->addWidget(TxtTitulo[i], i, 1);
    connect(TxtTitulo[i], &QLineEdit::textEdited, this, &frm2004Preview::ActivaRever);
  }
  l->addWidget(new QLabel(QStringLiteral(" Emissão"), frForm), 0, 2);
  DTEmi = new CaixaData(*Sessao::atual().relogio, frForm);
  DTEmi->setObjectName(QStringLiteral("DTEmi"));
  DTEmi->setDisplayFormat(CaixaData::Formato());
  DTEmi->installEventFilter(this);
  l->addWidget(DTEmi, 0, 3);
  GridLines = new QCheckBox(QStringLiteral("Imprimir Linhas de Grelha"), frForm);
  GridLines->setObjectName(QStringLiteral("GridLines"));
  RepeatHeaders = new QCheckBox(QStringLiteral("Titulos das Colunas em todas as Páginas"), frForm);
  RepeatHeaders->setObjectName(QStringLiteral("RepeatHeaders"));
  FitPag = new QCheckBox(QStringLiteral("Ajustar Colunas à Largura de Página"), frForm);
  FitPag->setObjectName(QStringLiteral("FitPag"));
  int col = 4;
  for (QCheckBox *c : {GridLines, RepeatHeaders, FitPag}) {
    c->installEventFilter(this);
    l->addWidget(c, 0, col++);
    connect(c, &QCheckBox::clicked, this, &frm2004Preview::ActivaRever);
  }
  btRever = new QPushButton(QStringLiteral("&Pré-Visualizar Configuração"), frForm);
  btRever->setObjectName(QStringLiteral("btRever"));
  l->addWidget(btRever, 1, 4, 1, 3);
  connect(btRever, &QPushButton::clicked, this, [this] {
    AplicaOpcoes();
    AplicaImpressao();
    PrintPreview();
  });

  carrega();
  connect(DTEmi, &QDateEdit::dateChanged, this, &frm2004Preview::ActivaRever);
}

// Load: what the window changes in the grid is saved first, then the titles
// and options are read from it and the preview drawn.
void frm2004Preview::carrega() {
  descarregado_ = false;
  if (obj_) {
    GridLayout::Print &p = obj_->printSettings();
    linhasGuardadas_ = int(obj_->gridLines());
    tagGuardada_ = obj_->tag();
    repeteGuardado_ = p.repeatHeaders;
    ajustaGuardado_ = p.fitColumns;
    cabecalhoGuardado_ = p.header1;

    QString t = p.header1.mid(1);
    if (!tagGuardada_.trimmed().isEmpty())
      t += kCR + tagGuardada_;
    QString segundo;
    const qsizetype cr = t.indexOf(kCR);
    if (cr >= 0) {
      segundo = t.mid(cr + 1);
      t = t.left(cr);
    }
    TxtTitulo[0]->setText(t);
    TxtTitulo[1]->setText(segundo);
    GridLines->setChecked(obj_->gridLines() != ::GridLines::None);
    RepeatHeaders->setChecked(repeteGuardado_);
    FitPag->setChecked(ajustaGuardado_);
  }
  setWindowTitle(QStringLiteral("Pré-Visualizar Grelha de Dados"));
  DTEmi->setDate(Sessao::atual().DataTrabalho);
  AplicaImpressao();
  PrintPreview();
}

void frm2004Preview::setObj(LayoutGrid *obj) {
  obj_ = obj;
  if (descarregado_)
    carrega();
}

frm2004Preview::~frm2004Preview() {
  descarrega();
}

void frm2004Preview::AplicaImpressao() {
  if (obj_) {
    const ContextoImpressao &ctx = ContextoImpressao::atual();
    GridLayout::Print &p = obj_->printSettings();
    p.header1 = kCR + TxtTitulo[0]->text() + kCR + TxtTitulo[1]->text();
    unidades_ = UnidadeTwips;
    // The current printer's sheet; without a printer, A4 all printable.
    QSize folha(11906, 16838), util = folha;
    ctx.InfoPagina(folha, util);
    p.pageHeight = folha.height();
    p.pageWidth = folha.width();
    p.marginTop = qRound(ctx.TopMargin) + EspacoCabecalho;
    p.marginLeft = qRound(ctx.LeftMargin);
    p.marginRight = qRound(ctx.RightMargin);
    p.marginBottom = (folha.height() - util.height()) + qRound(ctx.BottomMargin) + EspacoCabecalho;
    p.headerDistance = qRound(ctx.TopMargin);
    p.footerDistance = p.marginBottom;
    empresa_ = ctx.AppEmpresa;
    p.footer1 = QStringLiteral("Emitido : ") + DTEmi->date().toString(QStringLiteral("dd-MM-yyyy"));
  }
  btRever->setEnabled(false);
}

void frm2004Preview::AplicaOpcoes() {
  if (!obj_)
    return;
  obj_->printSettings().repeatHeaders = RepeatHeaders->isChecked();
  obj_->printSettings().fitColumns = FitPag->isChecked();
  if (!GridLines->isChecked())
    obj_->setGridLines(::GridLines::None);
}

void frm2004Preview::ActivaRever() {
  if (!btRever->isEnabled())
    btRever->setEnabled(true);
}

void frm2004Preview::PrintPreview() {
  if (!obj_)
    return;
  grPrev_->runReport(std::make_shared<RelatorioGrelha>(*obj_, empresa_, rodapePagina_));
}

void frm2004Preview::descarrega() {
  if (descarregado_ || !obj_)
    return;
  descarregado_ = true;
  obj_->setGridLines(::GridLines(linhasGuardadas_));
  obj_->setTag(tagGuardada_);
  obj_->printSettings().repeatHeaders = repeteGuardado_;
  obj_->printSettings().fitColumns = ajustaGuardado_;
  obj_->printSettings().header1 = cabecalhoGuardado_;
}

void frm2004Preview::showEvent(QShowEvent *e) {
  // A window closed earlier and shown again loads again over its grid.
  if (descarregado_)
    carrega();
  QWidget::showEvent(e);
}

void frm2004Preview::changeEvent(QEvent *e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QWidget::changeEvent(e);
}

void frm2004Preview::closeEvent(QCloseEvent *e) {
  descarrega();
  QWidget::closeEvent(e);
}

void frm2004Preview::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e); // the layout keeps the preview above the options strip
  if (windowState() != Qt::WindowNoState)
    return;
  // In its normal state the window stands centred over the main window's client area.
  for (QWidget *t : QApplication::topLevelWidgets()) {
    const auto *m = qobject_cast<QMainWindow *>(t);
    if (!m || !m->isVisible() || !m->centralWidget())
      continue;
    const QWidget *area = m->centralWidget();
    QRect r = frameGeometry();
    r.moveCenter(area->mapToGlobal(area->rect().center()));
    move(r.topLeft());
    return;
  }
}

bool frm2004Preview::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::KeyPress) {
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild(); // Enter moves on as Tab does
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn)
    if (auto *t = qobject_cast<QLineEdit *>(o))
      QTimer::singleShot(0, t, &QLineEdit::selectAll);
  return QWidget::eventFilter(o, e);
}
