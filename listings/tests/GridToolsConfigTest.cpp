// The grid configuration dialog: what it lists and shows on opening, what
// "&Aplicar" writes to the grid (columns, fixed columns, print texts and
// flags, fonts), the refusal with no visible column, and the view files.
#include "GridToolsFixture.h"
#include "core/CV2004RotinasGrelha.h"
#include "core/DialogosFicheiro.h"
#include "listings/frm2004VerColunas.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace gridtools;

namespace {

// Columns A (visible), B (hidden), C and D (visible), a blank-caption and a
// zero-width column that the dialog never lists.
QVector<GridColumn> abcd() {
  QVector<GridColumn> d;
  for (const char *k : {"A", "B", "C", "D", "E", "F"})
    d.append(col(QString::fromLatin1(k), GridValueType::Text, QStringLiteral("Col %1").arg(QLatin1String(k))));
  d[1].visible = false;
  d[4].caption = QStringLiteral("   ");
  d[5].width = 0;
  d[2].description = QStringLiteral("Terceira coluna");
  return d;
}

struct Config {
  explicit Config(LayoutGrid &g, bool sqlOff = false) {
    dlg.grid = &g;
    dlg.SqlOFF = sqlOff;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    table = child<QTableWidget>(&dlg, "GridEX1");
  }
  QStringList column(int field) {
    QStringList s;
    for (int r = 0; r < table->rowCount(); ++r)
      s << table->item(r, field)->text();
    return s;
  }
  int row(const QString &description) {
    for (int r = 0; r < table->rowCount(); ++r)
      if (table->item(r, 0)->text() == description)
        return r;
    return -1;
  }
  // Types into a text cell as the user does: opens the editor, types, leaves it open.
  void typeCell(int r, int field, const QString &text) {
    table->setCurrentCell(r, field);
    table->editItem(table->item(r, field));
    auto *ed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    typeText(ed, text);
  }
  void pickCell(int r, int field, const QString &entry) {
    table->setCurrentCell(r, field);
    table->editItem(table->item(r, field));
    auto *cb = table->findChild<QComboBox *>("ListaCampo");
    ASSERT_NE(cb, nullptr);
    cb->setCurrentIndex(cb->findText(entry));
  }
  void see(int r, bool on) { table->item(r, frm2004VerColunas::fVer)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
  frm2004VerColunas dlg;
  QTableWidget *table = nullptr;
};

TEST(GridToolsConfig, OpeningListsTheShownColumnsInDisplayOrderWithTheGridSettings) {
  LayoutGrid grid;
  grid.setColumns(abcd());
  grid.setColumnPosition(QStringLiteral("D"), 0);
  grid.setFrozenColumns(2); // D (visible) and A (visible)
  grid.setColumnPosition(QStringLiteral("B"), 1);
  GridColumn a = grid.column(QStringLiteral("A"));
  a.aggregate = GridAggregate::Average;
  a.headerAlignment = GridAlignment::Right;
  a.format = QStringLiteral("#,##0");
  grid.setColumn(a);
  grid.setGridLines(GridLines::Horizontal);
  grid.setTotalsRow(2);
  grid.printSettings().header1 = QStringLiteral("\rTítulo central");
  grid.printSettings().header2 = QStringLiteral("1000000011");
  grid.printSettings().header3 = QStringLiteral("Esquerda");
  Config c(grid);
  EXPECT_EQ(c.column(frm2004VerColunas::fTitulo), (QStringList{"Col D", "Col B", "Col A", "Col C"}));
  // Descriptions: the captions fill the empty ones, and stay even after "Cancelar".
  EXPECT_EQ(c.column(frm2004VerColunas::fColuna), (QStringList{"Col D", "Col B", "Col A", "Terceira coluna"}));
  EXPECT_EQ(c.table->item(1, frm2004VerColunas::fVer)->checkState(), Qt::Unchecked);
  EXPECT_EQ(c.table->item(2, frm2004VerColunas::fFuncao)->text(), "Média");
  EXPECT_EQ(c.table->item(2, frm2004VerColunas::fCab)->text(), "Direita");
  EXPECT_EQ(c.table->item(2, frm2004VerColunas::fConteudo)->text(), "Esquerda");
  EXPECT_EQ(c.table->item(2, frm2004VerColunas::fFormato)->text(), "#,##0");
  // Fixed 2 over D (visible) and B (hidden): one visible fixed column.
  EXPECT_EQ(child<QSpinBox>(&c.dlg, "Colunas")->value(), 1);
  EXPECT_TRUE(child<QRadioButton>(&c.dlg, "optLinhas_2")->isChecked());
  EXPECT_TRUE(child<QCheckBox>(&c.dlg, "chkTotal")->isChecked());
  EXPECT_EQ(child<QLineEdit>(&c.dlg, "Titulo_0")->text(), "Título central");
  EXPECT_EQ(child<QLineEdit>(&c.dlg, "Titulo_1")->text(), "Esquerda");
  EXPECT_TRUE(child<QRadioButton>(&c.dlg, "optOri_1")->isChecked());
  EXPECT_TRUE(child<QCheckBox>(&c.dlg, "chkGrelha")->isChecked());
  EXPECT_TRUE(child<QCheckBox>(&c.dlg, "chkResumo")->isChecked());
  EXPECT_FALSE(child<QCheckBox>(&c.dlg, "chkTotais")->isChecked());
  click(&c.dlg, "cmdCancelar");
  EXPECT_FALSE(c.dlg.isVisible());
  EXPECT_EQ(grid.column(QStringLiteral("A")).description, "Col A");
  EXPECT_EQ(grid.printSettings().header1, "\rTítulo central");
  EXPECT_EQ(grid.frozenColumns(), 2);
}

TEST(GridToolsConfig, ApplyWritesTheColumnsAndFixesTheFirstVisibleOnes) {
  struct Case {
    int fixedBox;
    bool hideA;
    int expected;
  } cases[] = {
      {1, false, 2}, // A, hidden B: the first visible column is fixed
      {0, true, 2},  // hidden A and B stand before the first visible column
      {3, false, 4}, // A, B, C, D
      {9, false, 6}, // more than are visible: every column
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.fixedBox);
    LayoutGrid grid;
    grid.setColumns(abcd());
    Config c(grid);
    if (k.hideA)
      c.see(c.row("Col A"), false);
    const int rowC = c.row("Terceira coluna");
    c.typeCell(rowC, frm2004VerColunas::fTitulo, QStringLiteral("Cê"));
    c.pickCell(c.row("Col D"), frm2004VerColunas::fFuncao, QStringLiteral("Soma"));
    EXPECT_EQ(c.table->item(c.row("Col D"), frm2004VerColunas::fFuncao)->text(), "Soma");
    auto *box = child<QSpinBox>(&c.dlg, "Colunas");
    box->setValue(k.fixedBox);
    click(&c.dlg, "cmdAplicar"); // also ends the edit of the title cell
    EXPECT_FALSE(c.dlg.isVisible());
    EXPECT_EQ(grid.frozenColumns(), k.expected);
    EXPECT_EQ(box->value(), k.expected);
    EXPECT_EQ(grid.column(QStringLiteral("C")).caption, "Cê");
    EXPECT_EQ(grid.column(QStringLiteral("D")).aggregate, GridAggregate::Sum);
    EXPECT_EQ(grid.column(QStringLiteral("A")).visible, !k.hideA);
    EXPECT_EQ(grid.column(QStringLiteral("E")).caption, "   "); // never listed, never changed
  }
}

TEST(GridToolsConfig, NoVisibleColumnIsRefusedAndSelectAllShowsEveryListedColumn) {
  LayoutGrid grid;
  grid.setColumns(abcd());
  ScriptedDialogs dialogs;
  dialogs.acknowledge(QStringLiteral("Tem de seleccionar, pelo menos, uma coluna."));
  Config c(grid);
  click(&c.dlg, "btSel_0");
  click(&c.dlg, "cmdAplicar");
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].kind, 2);
  EXPECT_EQ(dialogs.messages()[0].caption, c.dlg.windowTitle());
  EXPECT_TRUE(c.dlg.isVisible());
  EXPECT_TRUE(grid.column(QStringLiteral("A")).visible);
  click(&c.dlg, "btSel_1");
  click(&c.dlg, "cmdAplicar");
  EXPECT_FALSE(c.dlg.isVisible());
  for (const char *k : {"A", "B", "C", "D"})
    EXPECT_TRUE(grid.column(QString::fromLatin1(k)).visible) << k;
}

TEST(GridToolsConfig, PrintOptionsAreWrittenToTheFlagsAndTitles) {
  LayoutGrid grid;
  grid.setColumns(abcd());
  grid.setGridLines(GridLines(7)); // not one of the four: no option selected
  grid.printSettings().header2 = QStringLiteral("0000001100000001100000000111111111111111111"); // 43 long
  Config c(grid);
  for (int k = 0; k < 4; ++k)
    EXPECT_FALSE(child<QRadioButton>(&c.dlg, QStringLiteral("optLinhas_%1").arg(k))->isChecked());
  click(&c.dlg, "optOri_1");
  click(&c.dlg, "chkGrp_1");
  click(&c.dlg, "chkGrp_0"); // clears the first group's "Junto c/ Detalhes"
  EXPECT_FALSE(child<QCheckBox>(&c.dlg, "chkGrp_1")->isChecked());
  for (const char *n : {"chkTotais", "chkLimites", "chkLin_4", "chkRoda_2", "chkIcons"})
    click(&c.dlg, n);
  auto *centre = child<QLineEdit>(&c.dlg, "Titulo_0");
  centre->setFocus();
  typeText(centre, QStringLiteral("Mapa ![D]"));
  click(&c.dlg, "chkHeader");
  click(&c.dlg, "chkTotal");
  click(&c.dlg, "cmdAplicar");
  const QString flags = grid.printSettings().header2;
  ASSERT_EQ(flags.size(), 40);
  QList<int> set;
  for (int n = 1; n <= 25; ++n)
    if (CV2004RotinasGrelha::LerFlag(flags, n))
      set << n;
  // 7, 8, 16 and 17 keep what they held; the dialog's own positions follow the boxes.
  EXPECT_EQ(set, (QList<int>{1, 2, 7, 8, 11, 15, 16, 17, 18, 19, 21}));
  EXPECT_EQ(flags.mid(25), QStringLiteral("111111111111111")); // positions 26 to 40 untouched
  EXPECT_EQ(grid.printSettings().header1, "Mapa ![D]");
  EXPECT_EQ(int(grid.gridLines()), 7); // left as it was
  EXPECT_FALSE(grid.headersVisible());
  EXPECT_EQ(grid.totalsRow(), 2);
}

TEST(GridToolsConfig, FontsAreWorkingCopiesUntilApplied) {
  LayoutGrid grid;
  grid.setColumns(abcd());
  const QFont before = grid.headerFont();
  int calls = 0;
  frm2004VerColunas::definirDialogoFonte([&](QFont &f, QColor &colour, QWidget *) {
    ++calls;
    if (calls == 1)
      return false; // cancelled: nothing changes
    f.setFamily(QStringLiteral("Serif"));
    f.setPointSize(14);
    f.setBold(true);
    colour = QColor(200, 0, 0);
    return true;
  });
  Config c(grid);
  click(&c.dlg, "cmdfont_0");
  EXPECT_EQ(grid.headerFont(), before);
  click(&c.dlg, "cmdfont_0");
  EXPECT_EQ(child<QLabel>(&c.dlg, "lblcurrfont_0")->text(), "14 pt. Serif");
  EXPECT_FALSE(grid.headerFont().bold()); // not before "&Aplicar"
  click(&c.dlg, "cmdAplicar");
  frm2004VerColunas::definirDialogoFonte({});
  EXPECT_TRUE(grid.headerFont().bold());
  EXPECT_EQ(grid.headerFont().pointSize(), 14);
  EXPECT_EQ(grid.rowFont().bold(), before.bold());
  // The colour picked with the titles' font is the titles' own; the data keep theirs.
  EXPECT_EQ(grid.headerTextColour(), QStringLiteral("#c80000"));
  EXPECT_TRUE(grid.textColour().isEmpty());
  GridLayout kept;
  ASSERT_TRUE(GridLayout::fromJson(grid.layout().toJson(), kept));
  EXPECT_EQ(kept.headerTextColour, QStringLiteral("#c80000")) << "kept with the layout";
}

TEST(GridToolsConfig, ExportKeepsTheDialogOpenAndImportRestoresTheLayoutAndCloses) {
  QTemporaryDir dir;
  const QString base = dir.filePath(QStringLiteral("vista"));
  QString chosen;
  // The stand-in holds `chosen`: it goes with the test however the test ends.
  struct Repoe {
    ~Repoe() { CV2004CommonDlg::definirDialogoFicheiro({}); }
  } repoe;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    if (chosen.isEmpty())
      return false;
    p.nomeFicheiro = chosen;
    return true;
  });
  LayoutGrid grid;
  grid.setColumns(abcd());
  grid.setColumnVisible(QStringLiteral("C"), false);
  QString saved;
  {
    Config c(grid);
    saved = grid.layoutString();    // with the descriptions the opening filled in
    click(&c.dlg, "ExportarVista"); // cancelled
    EXPECT_FALSE(QFile::exists(base + ".CFS"));
    chosen = base + ".cfs";
    c.see(c.row("Col A"), false); // not applied: not in the file
    click(&c.dlg, "ExportarVista");
    EXPECT_TRUE(c.dlg.isVisible());
    click(&c.dlg, "cmdCancelar");
  }
  ASSERT_TRUE(QFile::exists(base + ".CFS"));
  {
    // A file that cannot be written: said, and the dialog stays open.
    ScriptedDialogs dialogs;
    dialogs.answerError(false, QStringLiteral("FALHA AO EXPORTAR A CONFIGURAÇÃO PARA"));
    Config c(grid);
    chosen = base + "/sem/pasta.CFS";
    click(&c.dlg, "ExportarVista");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(c.dlg.isVisible());
    click(&c.dlg, "cmdCancelar");
  }
  grid.setColumnVisible(QStringLiteral("C"), true);
  grid.setColumnVisible(QStringLiteral("A"), false);
  {
    Config c(grid);
    chosen = base + ".CFS";
    click(&c.dlg, "ImportVista");
    EXPECT_FALSE(c.dlg.isVisible());
  }
  EXPECT_EQ(grid.layoutString(), saved);
  // A file whose extension is in small letters is found too.
  ASSERT_TRUE(QFile::rename(base + ".CFS", base + "2.cfs"));
  grid.setColumnVisible(QStringLiteral("C"), true);
  {
    Config c(grid);
    chosen = base + "2.cfs";
    click(&c.dlg, "ImportVista");
    EXPECT_FALSE(c.dlg.isVisible());
  }
  EXPECT_FALSE(grid.column(QStringLiteral("C")).visible);
  // Not a layout: said, and nothing changes.
  QFile bad(base + "3.CFS");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("lixo");
  bad.close();
  {
    ScriptedDialogs dialogs;
    dialogs.acknowledge(QStringLiteral("Não foi possível importar"));
    Config c(grid);
    chosen = base + "3.CFS";
    click(&c.dlg, "ImportVista");
    EXPECT_TRUE(c.dlg.isVisible());
  }
  EXPECT_EQ(grid.layoutString(), saved);
}

TEST(GridToolsConfig, TitleClicksCycleTheOrderAndTheCardFaceEditsTheCurrentRow) {
  LayoutGrid grid;
  grid.setColumns(abcd());
  Config c(grid, true);
  EXPECT_TRUE(child<QPlainTextEdit>(&c.dlg, "Text1")->isHidden());
  EXPECT_TRUE(child<QLabel>(&c.dlg, "LblSQL")->isHidden());
  auto *header = c.table->horizontalHeader();
  const int x = header->sectionViewportPosition(frm2004VerColunas::fColuna) + 5;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
  EXPECT_EQ(c.column(frm2004VerColunas::fColuna), (QStringList{"Col A", "Col B", "Col D", "Terceira coluna"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
  EXPECT_EQ(c.column(frm2004VerColunas::fColuna), (QStringList{"Terceira coluna", "Col D", "Col B", "Col A"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
  EXPECT_EQ(c.column(frm2004VerColunas::fColuna), (QStringList{"Col A", "Col B", "Terceira coluna", "Col D"}));
  // A sorted face still writes each row to its own column.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
  c.typeCell(0, frm2004VerColunas::fTitulo, QStringLiteral("Primeira"));
  auto *card = child<QPushButton>(&c.dlg, "btTab");
  click(&c.dlg, "btTab");
  EXPECT_EQ(card->text(), "Linhas");
  EXPECT_TRUE(c.table->isColumnHidden(frm2004VerColunas::fColuna));
  // The card shows the current row; the navigator moves it; edits reach the row.
  EXPECT_FALSE(child<QWidget>(&c.dlg, "Cartao")->isHidden());
  EXPECT_EQ(child<QLabel>(&c.dlg, "lblLinha")->text(), "Linha: 1 de 4");
  EXPECT_EQ(child<QLineEdit>(&c.dlg, "cartao_2")->text(), "Primeira");
  click(&c.dlg, "navega_1");
  EXPECT_EQ(child<QLabel>(&c.dlg, "lblLinha")->text(), "Linha: 2 de 4");
  EXPECT_EQ(child<QLineEdit>(&c.dlg, "cartao_2")->text(), "Col B");
  click(&c.dlg, "cartao_1"); // B becomes visible
  auto *title = child<QLineEdit>(&c.dlg, "cartao_2");
  title->setFocus();
  title->selectAll();
  typeText(title, QStringLiteral("Bê"));
  auto *fn = child<QComboBox>(&c.dlg, "cartao_5");
  fn->setCurrentIndex(fn->findText(QStringLiteral("Contar")));
  click(&c.dlg, "btTab");
  EXPECT_EQ(card->text(), "Cartão");
  EXPECT_FALSE(c.table->isColumnHidden(frm2004VerColunas::fColuna));
  EXPECT_EQ(c.table->item(1, frm2004VerColunas::fTitulo)->text(), "Bê");
  click(&c.dlg, "cmdAplicar");
  EXPECT_EQ(grid.column(QStringLiteral("A")).caption, "Primeira");
  EXPECT_EQ(grid.column(QStringLiteral("B")).caption, "Bê");
  EXPECT_TRUE(grid.column(QStringLiteral("B")).visible);
  EXPECT_EQ(grid.column(QStringLiteral("B")).aggregate, GridAggregate::Count);
}

} // namespace

// The description, "Ver" and "Titulo" stay at the left edge when the other
// fields scroll sideways; a click on their titles orders as the grid's own do.
TEST(GridToolsConfig, TheFirstThreeFieldsStayWhileTheOthersScrollSideways) {
  LayoutGrid grid;
  grid.setColumns(abcd());
  Config c(grid);
  c.dlg.resize(420, c.dlg.height());
  QApplication::processEvents();
  auto *fixas = child<QTableView>(&c.dlg, "GridEX1_fixas");
  ASSERT_NE(fixas, nullptr);
  EXPECT_TRUE(fixas->isVisible());
  for (int k = 0; k < frm2004VerColunas::NumCampos; ++k)
    EXPECT_EQ(fixas->isColumnHidden(k), k >= 3) << k;
  QScrollBar *lado = c.table->horizontalScrollBar();
  ASSERT_GT(lado->maximum(), 0) << "the ten fields are wider than the dialog";
  lado->setValue(lado->maximum());
  QApplication::processEvents();
  const QModelIndex descricao = fixas->model()->index(0, 0);
  EXPECT_EQ(fixas->visualRect(descricao).left(), 0);
  EXPECT_EQ(fixas->model()->data(descricao).toString(), c.table->item(0, 0)->text());
  EXPECT_LT(c.table->visualRect(c.table->model()->index(0, 0)).left(), 0) << "the grid itself has scrolled";
  QTest::mouseClick(fixas->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(fixas->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
  EXPECT_EQ(c.column(2), (QStringList{"Col A", "Col B", "Col C", "Col D"}));
  QTest::mouseClick(fixas->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(fixas->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
  EXPECT_EQ(c.column(2), (QStringList{"Col D", "Col C", "Col B", "Col A"})) << "descending on the second click";
}
