// How a frame of the main window's area takes the room its window asks: a
// window whose grid shows fewer than five of its rows grows until the grid
// shows all of them, never past the area, and a grid that shows its rows
// leaves the frame as it is.
#include "app/frmMainApoio.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Caso {
  const char *caso;
  int linhas;     // rows of the grid
  int alturaArea; // the area's height
  int esperadas;  // rows the grid shows at the least afterwards
  bool cresce;    // whether the frame grows
};

TEST(MedidaMoldura, AWindowWhoseGridShowsFewerThanFiveRowsGrowsWithinTheArea) {
  const Caso casos[] = {
      {"twenty rows, two and a half in view: all of them, the area has room", 20, 700, 20, true},
      {"three rows, two in view", 3, 700, 3, true},
      {"one row", 1, 700, 1, false},
      {"twenty rows in an area with little room", 20, 150, 0, true},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.caso);
    QMdiArea area;
    area.resize(900, c.alturaArea);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    auto *janela = new QWidget;
    auto *grelha = new QTableView(janela);
    auto *modelo = new QStandardItemModel(c.linhas, 1, grelha);
    for (int r = 0; r < c.linhas; ++r)
      modelo->setItem(r, 0, new QStandardItem(QStringLiteral("%1,00").arg(r)));
    grelha->setModel(modelo);
    (new QVBoxLayout(janela))->addWidget(grelha);
    QMdiSubWindow *sub = area.addSubWindow(janela);
    sub->show();
    QApplication::processEvents();
    const int linha = grelha->visualRect(modelo->index(0, 0)).height();
    ASSERT_GT(linha, 0);
    // Two and a half rows in view.
    sub->resize(300, sub->height() - grelha->viewport()->height() + linha * 5 / 2);
    QApplication::processEvents();
    const int antes = sub->height();
    frmMainApoio::ajustaMoldura(sub);
    QApplication::processEvents();
    EXPECT_GE(grelha->viewport()->height() / linha, c.esperadas) << grelha->viewport()->height();
    EXPECT_EQ(sub->height() > antes, c.cresce) << antes << " -> " << sub->height();
    EXPECT_LE(sub->height(), area.viewport()->height());
    EXPECT_TRUE(area.viewport()->rect().contains(sub->geometry()));
  }
}

} // namespace
