/*
 * Runs a modal picker over the processing periods and hands the chosen one back through the
 * caller's own period object. The caller sets AdoCn and Periodo before exec(); the first show then
 * calls CarregarPeriodos, which reads the periods and counts in one query and puts the cursor on
 * the caller's period. A delegate colours the cells while painting, taking each count's style from
 * EstiloCelula. AceitarPeriodo loads the chosen number into the shared object, and OkResult
 * carries the outcome. Return and Escape only move the focus.
 */
#include "frmPeriodoReclass.h"

#include "core/RotinasMensagem.h"
#include "forms/EscolhaPeriodo.h"
#include "payroll/ConfigBase.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ImagemEstadoRecibo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Key and data field are the same name, so the grid is later read by the very names the query
// gives its columns.
GridColumn coluna(const char *campo, const QString &legenda, int largura, GridValueType tipo,
                  const QString &formato = QString()) {
  GridColumn c;
  c.key = c.dataField = QString::fromLatin1(campo);
  c.caption = legenda;
  c.width = largura;
  c.valueType = tipo;
  c.format = formato;
  return c;
}

// A correlated count: it works only inside a query that names the period table BASEP. The
// condition is appended to the WHERE as it stands, so it must begin with " AND"; an empty one
// counts the slips of every state.
QString contagem(const char *condicao) {
  return QStringLiteral("COALESCE((SELECT COUNT(IdReciboReclass) FROM RecibosReclass AS BASER "
                        "WHERE BASER.NumPeriodo = BASEP.NumPeriodo%1), 0)")
      .arg(QString::fromLatin1(condicao));
}

// The counts in their colours: the total on the tooltip's background (its
// text light where the period has no slips), the state counts of none light,
// and the rows alternately yellow and green.
class CoresPeriodos : public GridEditDelegate {
public:
  explicit CoresPeriodos(LayoutGrid *g) : GridEditDelegate(g->dataModel(), g->tableView()), grelha_(g) {}

  // Works on a copy of the option to learn the cell's brush and fills the whole rectangle before
  // the base class draws over it. Selected cells are not filled here.
  void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &i) const override {
    if (!(option.state & QStyle::State_Selected)) {
      QStyleOptionViewItem o(option);
      initStyleOption(&o, i);
      p->fillRect(option.rect, o.backgroundBrush);
    }
    GridEditDelegate::paint(p, option, i);
  }

protected:
  // The base class goes first, so that the colours set below replace its own. An index that maps
  // to no data row or column keeps the base look.
  void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override {
    GridEditDelegate::initStyleOption(o, i);
    const int linha = dataRowOf(i);
    if (linha < 0 || i.column() < 0 || i.column() >= grelha_->dataModel()->columnCount())
      return;
    // Row 0 is yellow, row 1 green, row 2 yellow again, by data row.
    o->backgroundBrush = linha % 2 == 0 ? QColor(255, 255, 191) : QColor(176, 215, 193);
    const QString chave = grelha_->dataModel()->column(i.column()).key;
    const QString estilo = frmPeriodoReclass::EstiloCelula(chave, grelha_->value(linha, chave).toInt());
    if (estilo.isEmpty())
      return;
    // With TOTA at 0 the cell takes the tooltip background and light text; with ABERTO at 0 it
    // keeps its row's colour and only the text turns light; with ABERTO at 3 the style is empty
    // and this point is not reached.
    if (estilo != QLatin1String("INDEFINIDO"))
      o->backgroundBrush = o->palette.brush(QPalette::ToolTipBase);
    o->palette.setBrush(QPalette::Text, o->palette.brush(estilo == QLatin1String("COMRECIBOS") ? QPalette::ToolTipText
                                                                                               : QPalette::Light));
  }

private:
  LayoutGrid *grelha_;
};

} // namespace

// The names compared here must stay equal to the grid's column keys and the query's aliases. A
// count missing from the grid arrives as 0 and is styled as none.
QString frmPeriodoReclass::EstiloCelula(const QString &coluna, int valor) {
  if (coluna == QLatin1String("TOTA"))
    return valor > 0 ? QStringLiteral("COMRECIBOS") : QStringLiteral("SEMRECIBOS");
  if ((coluna == QLatin1String("ABERTO") || coluna == QLatin1String("PROCESSADO") ||
       coluna == QLatin1String("ENCERRADO")) &&
      valor <= 0)
    return QStringLiteral("INDEFINIDO");
  return QString();
}

void frmPeriodoReclass::Regista() {
  // The period is lent by reference and the dialog lives only for this call. Connection and period
  // are set before exec(), because showing the dialog already reads the list.
  EscolhaPeriodo::define(QStringLiteral("frmPeriodoReclass"), [](QWidget *pai, DbConnection *cn, clsPeriodo &p) {
    frmPeriodoReclass d(pai);
    d.AdoCn = cn;
    d.Periodo = &p;
    d.exec();
    return d.OkResult;
  });
}

frmPeriodoReclass::frmPeriodoReclass(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPeriodoReclass"));
  setWindowTitle(QStringLiteral("Seleccionar Período"));
  setModal(true);
  auto *raiz = new QVBoxLayout(this);
  lblTitulo = new QLabel(windowTitle(), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  raiz->addWidget(lblTitulo);
  GridEX1 = new LayoutGrid(this);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  GridEX1->setIdleFetch(false);
  const QString unidades = ConfigBase::daSessao().UnidadeFormato();
  GridColumn total = coluna("TOTA", QStringLiteral("Nº Recibos"), 950, GridValueType::Integer,
                            unidades + QStringLiteral(";\"S/ Recibos\";\"S/ Recibos\""));
  // The state columns are headed by the slip states' pictures alone.
  GridColumn aberto = coluna("ABERTO", QString(), 550, GridValueType::Integer, unidades);
  GridColumn processado = coluna("PROCESSADO", QString(), 550, GridValueType::Integer, unidades);
  GridColumn encerrado = coluna("ENCERRADO", QString(), 550, GridValueType::Integer, unidades);
  // Each picture's number is the EstadoRecibo value that CarregarPeriodos counts under that
  // column; change the two together.
  aberto.headerIcon = frmRecibos::ImagemEstado(0);
  processado.headerIcon = frmRecibos::ImagemEstado(1);
  encerrado.headerIcon = frmRecibos::ImagemEstado(2);
  GridEX1->setColumns(
      {coluna("NumPeriodo", QStringLiteral("Número"), 650, GridValueType::Integer),
       coluna("DescPeriodo", QStringLiteral("Designação"), 2200, GridValueType::Text),
       coluna("DtIniPeriodo", QStringLiteral("Inicio"), 950, GridValueType::Date, QStringLiteral("dd-MM-yyyy")),
       coluna("DtFimPeriodo", QStringLiteral("Fim"), 950, GridValueType::Date, QStringLiteral("dd-MM-yyyy")), total,
       aberto, processado, encerrado});
  GridEX1->tableView()->setItemDelegate(new CoresPeriodos(GridEX1));
  GridEX1->tableView()->header()->setSectionsMovable(false);
  GridEX1->setMinimumSize(8400 / 15 + 40, 240);
  GridEX1->installEventFilter(this);
  raiz->addWidget(GridEX1, 1);
  auto *linha = new QHBoxLayout;
  linha->addStretch(1);
  const QString legendas[] = {QStringLiteral("OK"), QStringLiteral("Cancelar")};
  for (int i = 0; i < 2; ++i) {
    botao[i] = new QPushButton(legendas[i], this);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    // Qt makes a dialog's buttons auto-default, which would let Return press one; without it
    // Return is left to teclas, which moves the focus.
    botao[i]->setAutoDefault(false);
    linha->addWidget(botao[i]);
  }
  connect(botao[0], &QPushButton::clicked, this, &frmPeriodoReclass::AceitarPeriodo);
  connect(botao[1], &QPushButton::clicked, this, [this] {
    OkResult = false;
    reject();
  });
  raiz->addLayout(linha);
}

// Reads on the first show only, and not at all if CarregarPeriodos was already called directly.
void frmPeriodoReclass::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (!carregado_)
    CarregarPeriodos();
}

void frmPeriodoReclass::CarregarPeriodos() {
  // Set before the read, so a failed read is not repeated when the dialog is shown again.
  carregado_ = true;
  OkResult = false;
  if (!AdoCn)
    return;
  // One statement: every period of the year with its slips counted by state.
  const QString sql = QStringLiteral("SELECT BASEP.NumPeriodo, BASEP.DescPeriodo, BASEP.DtIniPeriodo, "
                                     "BASEP.DtFimPeriodo, %1 AS TOTA, %2 AS ABERTO, %3 AS PROCESSADO, "
                                     "%4 AS ENCERRADO FROM Periodo AS BASEP ORDER BY BASEP.NumPeriodo")
                          .arg(contagem(""), contagem(" AND BASER.EstadoRecibo = 0"),
                               contagem(" AND BASER.EstadoRecibo = 1"), contagem(" AND BASER.EstadoRecibo = 2"));
  QString erro;
  // The busy pointer while the counts are read.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // All rows are fetched at once, since the search for the caller's period below goes through
  // rowCount().
  const bool lidos = GridEX1->setQuery(*AdoCn, sql, {}, &erro);
  if (lidos)
    GridEX1->fetchAll();
  // Restored on both outcomes and before the error message, which would otherwise appear under the
  // busy pointer.
  QApplication::restoreOverrideCursor();
  if (!lidos) {
    QString m = QStringLiteral("FALHA AO LER OS PERÍODOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  // With periods 1 to 12 listed and the caller on 3, the cursor goes to row 2. With no period
  // object, or a number not listed, it stays on the first row.
  int linhaActual = 0;
  for (int r = 0; Periodo && r < GridEX1->rowCount(); ++r)
    if (GridEX1->value(r, QStringLiteral("NumPeriodo")).toInt() == Periodo->Numero())
      linhaActual = r;
  GridEX1->setCurrentRow(linhaActual);
  botao[0]->setEnabled(true);
  botao[1]->setEnabled(true);
}

void frmPeriodoReclass::AceitarPeriodo() {
  const int r = GridEX1->currentRow();
  const int numero = r >= 0 ? GridEX1->value(r, QStringLiteral("NumPeriodo")).toInt() : 0;
  // The caller's object is touched only here. The dialog closes as accepted even when the load
  // fails, so the outcome must be read from OkResult, not from what exec() returns.
  OkResult = numero >= 0 && Periodo && Periodo->LoadPeriodo(numero);
  accept();
}

// Returns true when the key is used up. Escape puts the focus on "Cancelar" without closing, so
// leaving takes a deliberate press of the button.
bool frmPeriodoReclass::teclas(QKeyEvent *k) {
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    focusNextChild();
    return true;
  }
  if (k->key() == Qt::Key_Escape) {
    botao[1]->setFocus();
    return true;
  }
  return false;
}

// Keys that reach the dialog itself; without this check QDialog would close on Escape.
void frmPeriodoReclass::keyPressEvent(QKeyEvent *e) {
  if (!teclas(e))
    QDialog::keyPressEvent(e);
}

// Catches keys sent to the grid before it handles them, so Return and Escape act there as in the
// rest of the dialog.
bool frmPeriodoReclass::eventFilter(QObject *obj, QEvent *e) {
  if (e->type() == QEvent::KeyPress && teclas(static_cast<QKeyEvent *>(e)))
    return true;
  return QDialog::eventFilter(obj, e);
}
