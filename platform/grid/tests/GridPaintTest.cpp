// The grid's cells drawn by its delegate look exactly as the style draws
// them: the same pixels for texts that fit and texts cut with "…", numbers
// to the right, centred codes, icons and check boxes, the current and the
// selected row, with and without the focus, in a list and in an input grid
// with its line styles.
#include "GridFixture.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/LayoutGrid.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using gridfixture::col;

QIcon bola(const QColor &cor) {
  QPixmap p(12, 12);
  p.fill(cor);
  return QIcon(p);
}

QVector<GridColumn> colunas() {
  GridColumn num = col(QStringLiteral("Num"), GridValueType::Integer, QStringLiteral("N.º"));
  num.textAlignment = GridAlignment::Right;
  GridColumn nome = col(QStringLiteral("Nome"), GridValueType::Text, QStringLiteral("Nome"));
  GridColumn dep = col(QStringLiteral("Dep"), GridValueType::Integer, QStringLiteral("Departamento"));
  dep.valueList.add(1, QStringLiteral("Administração e Finanças"), bola(Qt::red));
  dep.valueList.add(2, QStringLiteral("Produção"));
  GridColumn sec = col(QStringLiteral("Sec"), GridValueType::Text, QStringLiteral("Secção"));
  sec.textAlignment = GridAlignment::Centre;
  GridColumn valor = col(QStringLiteral("Valor"), GridValueType::Money, QStringLiteral("Valor"));
  valor.format = QStringLiteral("#,##0.00");
  valor.textAlignment = GridAlignment::Right;
  GridColumn data = col(QStringLiteral("Data"), GridValueType::Date, QStringLiteral("Admissão"));
  GridColumn activo = col(QStringLiteral("Activo"), GridValueType::Boolean, QStringLiteral("Activo"));
  activo.editKind = GridEditKind::CheckBox;
  GridColumn notas = col(QStringLiteral("Notas"), GridValueType::Text, QStringLiteral("Notas"));
  return {num, nome, dep, sec, valor, data, activo, notas};
}

QStringList campos() {
  return {QStringLiteral("Num"),   QStringLiteral("Nome"), QStringLiteral("Dep"),    QStringLiteral("Sec"),
          QStringLiteral("Valor"), QStringLiteral("Data"), QStringLiteral("Activo"), QStringLiteral("Notas")};
}

// Short and long names (cut in their narrow column), a centred code wider
// than its column, amounts to the right (one cut), texts of two lines,
// trailing blanks, a right-to-left name, empty cells.
void enche(LayoutGrid &g) {
  const QString longo = QStringLiteral("Maria da Conceição Albuquerque de Vasconcelos Menezes");
  const QVariantList linhas[] = {
      {1, QStringLiteral("Ana"), 1, QStringLiteral("A"), QStringLiteral("0.1000"), QStringLiteral("2020-01-15"), 1,
       QStringLiteral("curta")},
      {22, longo, 2, QStringLiteral("SECÇÃO DE EMBALAGEM"), QStringLiteral("1234567.8900"),
       QStringLiteral("2019-03-01"), 0, QStringLiteral("primeira linha\nsegunda linha")},
      {333, QStringLiteral("Bruno   "), 1, QString(), QStringLiteral("-0.0300"), QVariant(), 1,
       QStringLiteral("אבגד הוזח")},
      {4444, QString(), 3, QStringLiteral("B"), QVariant(), QStringLiteral("2021-07-30"), QVariant(),
       longo + QStringLiteral(" ") + longo},
      {55555, QStringLiteral("Eva Maria"), QVariant(), QStringLiteral("C"), QStringLiteral("99999999999.9900"),
       QStringLiteral("2022-02-02"), 0, QStringLiteral("fim")},
  };
  for (const QVariantList &r : linhas)
    g.appendRow(r);
  for (const auto &[chave, twips] : {std::pair{"Num", 600},
                                     {"Nome", 1500},
                                     {"Dep", 1800},
                                     {"Sec", 700},
                                     {"Valor", 1200},
                                     {"Data", 1400},
                                     {"Activo", 900},
                                     {"Notas", 2400}})
    g.setColumnWidth(QString::fromLatin1(chave), twips);
}

QImage desenho(QTreeView *v) {
  v->viewport()->update();
  QApplication::processEvents();
  return v->viewport()->grab().toImage();
}

// The reference: the style's own drawing of the option the grid's delegate
// makes of each cell (its fill under an input grid's styled lines, as the
// input grid draws it).
class PeloEstilo : public QStyledItemDelegate {
public:
  PeloEstilo(const GridEditDelegate *d, bool linhas, QObject *parent)
      : QStyledItemDelegate(parent), grelha_(d), linhas_(linhas) {}
  void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyleOptionViewItem o(option);
    Opcao::de(grelha_, &o, index);
    if (linhas_ && !(option.state & QStyle::State_Selected) && o.backgroundBrush.style() != Qt::NoBrush)
      p->fillRect(option.rect, o.backgroundBrush);
    const QStyle *s = option.widget ? option.widget->style() : QApplication::style();
    s->drawControl(QStyle::CE_ItemViewItem, &o, p, option.widget);
  }

private:
  struct Opcao : GridEditDelegate {
    static void de(const GridEditDelegate *d, QStyleOptionViewItem *o, const QModelIndex &i) {
      (d->*(&Opcao::initStyleOption))(o, i);
    }
  };
  const GridEditDelegate *grelha_;
  bool linhas_;
};

// The grid's viewport drawn by its delegate and by the style, in each state
// the steps put it in: the same pixels.
void comparaComOEstilo(LayoutGrid &g, bool linhas) {
  QTreeView *v = g.tableView();
  auto *delegado = qobject_cast<GridEditDelegate *>(v->itemDelegate());
  ASSERT_NE(delegado, nullptr);
  PeloEstilo referencia(delegado, linhas, nullptr);
  QLineEdit outro(&g);
  outro.move(0, 380);
  outro.show();
  const std::function<void()> estados[] = {
      [] {},
      [&] {
        v->setFocus();
        g.moveFirst();
        v->setCurrentIndex(v->model()->index(1, 1));
      },
      [&] { outro.setFocus(); },
      [&] { v->setEnabled(false); },
      [&] {
        v->setEnabled(true);
        v->setFocus();
        v->setCurrentIndex(v->model()->index(3, 7));
      },
  };
  int n = 0;
  for (const auto &estado : estados) {
    SCOPED_TRACE(n++);
    estado();
    v->setItemDelegate(delegado);
    const QImage meu = desenho(v);
    v->setItemDelegate(&referencia);
    const QImage dele = desenho(v);
    v->setItemDelegate(delegado);
    ASSERT_EQ(meu.size(), dele.size());
    int diferentes = 0;
    for (int y = 0; y < meu.height(); ++y)
      for (int x = 0; x < meu.width(); ++x)
        diferentes += meu.pixel(x, y) != dele.pixel(x, y);
    EXPECT_EQ(diferentes, 0);
  }
}

class GridPaint : public ::testing::Test {
protected:
  void SetUp() override {
    grid.resize(900, 400);
    grid.setColumns(colunas());
    grid.setUnbound(campos());
    enche(grid);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }
  LayoutGrid grid;
};

TEST_F(GridPaint, AListsCellsLookAsTheStyleDrawsThem) {
  // The fixture cuts texts: a name and a note wider than their columns.
  QTreeView *v = grid.tableView();
  const QModelIndex nome = v->model()->index(1, 1), notas = v->model()->index(3, 7);
  EXPECT_GT(v->fontMetrics().horizontalAdvance(nome.data().toString()), v->visualRect(nome).width());
  EXPECT_GT(v->fontMetrics().horizontalAdvance(notas.data().toString()), v->visualRect(notas).width());
  comparaComOEstilo(grid, false);
  v->setTextElideMode(Qt::ElideMiddle);
  comparaComOEstilo(grid, false);
}

TEST_F(GridPaint, AnInputGridsCellsLookAsTheStyleDrawsThemUnderTheirLineStyles) {
  GridEditDelegate::LineEntry e;
  e.styles.insert(QStringLiteral("ERRO"), GridEditDelegate::LineEntry::Style::Cores(Qt::red, QColor(Qt::white)));
  e.styles.insert(QStringLiteral("AVISO"), GridEditDelegate::LineEntry::Style(QPalette::ToolTipBase));
  e.rowStyle = [](int row) { return row == 1 ? QStringLiteral("ERRO") : QString(); };
  e.cellStyle = [](int row, int column) { return row == 3 && column == 1 ? QStringLiteral("AVISO") : QString(); };
  e.cellFont = [](int row, int column) -> std::optional<QFont> {
    if (row != 4 || column != 1)
      return std::nullopt;
    QFont f = QApplication::font();
    f.setBold(true);
    f.setItalic(true);
    return f;
  };
  GridEditDelegate::attach(&grid, e);
  comparaComOEstilo(grid, true);
}

// A cell drawn into a painter its caller has clipped (a page, a picture of
// the grid) stays inside that clip, as the style's drawing does.
TEST_F(GridPaint, ACellDrawnUnderItsCallersClipStaysInsideIt) {
  QTreeView *v = grid.tableView();
  auto *delegado = qobject_cast<GridEditDelegate *>(v->itemDelegate());
  ASSERT_NE(delegado, nullptr);
  PeloEstilo referencia(delegado, false, nullptr);
  const QModelIndex nome = v->model()->index(1, 1);
  QStyleOptionViewItem o;
  o.initFrom(v);
  o.widget = v;
  o.font = v->font();
  o.fontMetrics = v->fontMetrics();
  o.state &= ~QStyle::State_HasFocus;
  o.showDecorationSelected = true;
  o.rect = QRect(QPoint(0, 0), v->visualRect(nome).size());
  const auto desenha = [&](const QStyledItemDelegate &d) {
    QImage i(o.rect.size(), QImage::Format_ARGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    p.setClipRect(QRect(0, 0, o.rect.width() / 3, o.rect.height()));
    d.paint(&p, o, nome);
    return i;
  };
  const QImage meu = desenha(*delegado), dele = desenha(referencia);
  int diferentes = 0, fora = 0;
  for (int y = 0; y < meu.height(); ++y)
    for (int x = 0; x < meu.width(); ++x) {
      diferentes += meu.pixel(x, y) != dele.pixel(x, y);
      fora += x >= o.rect.width() / 3 && meu.pixel(x, y) != qRgb(255, 255, 255);
    }
  EXPECT_EQ(diferentes, 0);
  EXPECT_EQ(fora, 0);
}

// The sizes the delegate gives, measured again or not, are the style's: for
// every cell, again with the same option, after the row font and a cell's
// text change, and for the first row as the tree lays its rows out.
TEST_F(GridPaint, CellsMeasureAsTheStyleMeasuresThem) {
  QTreeView *v = grid.tableView();
  auto *delegado = qobject_cast<GridEditDelegate *>(v->itemDelegate());
  ASSERT_NE(delegado, nullptr);
  PeloEstilo referencia(delegado, false, nullptr);
  const auto compara = [&] {
    QStyleOptionViewItem o;
    o.initFrom(v);
    o.widget = v;
    o.font = v->font();
    o.fontMetrics = v->fontMetrics();
    o.features |= QStyleOptionViewItem::HasDisplay;
    // Measured again in other states: active or not, selected, with the focus.
    for (const QStyle::State estado :
         {o.state, o.state & ~QStyle::State_Active, o.state | QStyle::State_Selected | QStyle::State_HasFocus})
      for (int r = 0; r < v->model()->rowCount(); ++r)
        for (int c = 0; c < v->model()->columnCount(); ++c) {
          const QModelIndex i = v->model()->index(r, c);
          o.state = estado;
          EXPECT_EQ(delegado->sizeHint(o, i), referencia.QStyledItemDelegate::sizeHint(o, i))
              << r << "," << c << " state " << int(estado);
          // Elsewhere, and higher.
          QStyleOptionViewItem alto(o);
          alto.rect = QRect(30, 40, 100, 60);
          EXPECT_EQ(delegado->sizeHint(alto, i), referencia.QStyledItemDelegate::sizeHint(alto, i));
          // Wrapped in a narrow and a wide cell.
          for (const int largura : {60, 200}) {
            QStyleOptionViewItem dobra(o);
            dobra.features |= QStyleOptionViewItem::WrapText;
            dobra.rect = QRect(0, 0, largura, 20);
            EXPECT_EQ(delegado->sizeHint(dobra, i), referencia.QStyledItemDelegate::sizeHint(dobra, i)) << largura;
          }
          // The first row measured as the tree measures it between others.
          EXPECT_EQ(delegado->sizeHint(o, v->model()->index(0, c)),
                    referencia.QStyledItemDelegate::sizeHint(o, v->model()->index(0, c)));
        }
  };
  compara();
  QFont f = grid.rowFont();
  f.setPointSize(f.pointSize() + 6);
  grid.setRowFont(f);
  compara();
  grid.dataModel()->setData(grid.dataModel()->index(0, 1), QStringLiteral("Ana Maria\nde Jesus"));
  compara();
  // Another grid's cells of other texts and font, measured in turn with this one's.
  LayoutGrid outra;
  outra.setColumns(colunas());
  outra.setUnbound(campos());
  outra.appendRow({9, QStringLiteral("Zé"), 2, QStringLiteral("Z"), QStringLiteral("5.0000"), QVariant(), 0,
                   QStringLiteral("outra nota")});
  QFont pequena = QApplication::font();
  pequena.setPointSize(7);
  outra.setRowFont(pequena);
  QTreeView *w = outra.tableView();
  auto *dela = qobject_cast<GridEditDelegate *>(w->itemDelegate());
  ASSERT_NE(dela, nullptr);
  PeloEstilo referenciaDela(dela, false, nullptr);
  QStyleOptionViewItem ow;
  ow.initFrom(w);
  ow.widget = w;
  ow.font = w->font();
  ow.features |= QStyleOptionViewItem::HasDisplay;
  QStyleOptionViewItem ov;
  ov.initFrom(v);
  ov.widget = v;
  ov.font = v->font();
  ov.features |= QStyleOptionViewItem::HasDisplay;
  for (int vez = 0; vez < 2; ++vez)
    for (int c = 0; c < w->model()->columnCount(); ++c) {
      const QModelIndex i = w->model()->index(0, c), j = v->model()->index(0, c);
      EXPECT_EQ(dela->sizeHint(ow, i), referenciaDela.QStyledItemDelegate::sizeHint(ow, i)) << c;
      EXPECT_EQ(delegado->sizeHint(ov, j), referencia.QStyledItemDelegate::sizeHint(ov, j)) << c;
    }
  v->setItemDelegate(&referencia);
  const int altura = v->sizeHintForRow(0);
  v->setItemDelegate(delegado);
  EXPECT_EQ(v->sizeHintForRow(0), altura);
  EXPECT_EQ(v->sizeHintForRow(0), altura);
}

} // namespace
