#pragma once
// A small staff table and a grid over it, shared by the grid tool dialog tests.
#include "core/cls2004ViewGrelha.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridFilterSql.h"
#include "platform/grid/LayoutGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace gridtools {

inline GridColumn col(const QString &key, GridValueType t, const QString &caption) {
  GridColumn c;
  c.key = key;
  c.dataField = key;
  c.caption = caption;
  c.valueType = t;
  return c;
}

// Num, Nome, Dep (coded), Sec, Valor (money), Data (date).
inline QVector<GridColumn> columns() {
  GridColumn dep = col(QStringLiteral("Dep"), GridValueType::Integer, QStringLiteral("Departamento"));
  dep.editKind = GridEditKind::DropDownList;
  dep.valueList.add(2, QStringLiteral("Produção"));
  dep.valueList.add(1, QStringLiteral("Administração"));
  GridColumn valor = col(QStringLiteral("Valor"), GridValueType::Money, QStringLiteral("Valor"));
  valor.aggregate = GridAggregate::Sum;
  return {col(QStringLiteral("Num"), GridValueType::Integer, QStringLiteral("Número")),
          col(QStringLiteral("Nome"), GridValueType::Text, QStringLiteral("Nome")),
          dep,
          col(QStringLiteral("Sec"), GridValueType::Text, QStringLiteral("Secção")),
          valor,
          col(QStringLiteral("Data"), GridValueType::Date, QStringLiteral("Admissão"))};
}

inline QStringList fields() {
  return {QStringLiteral("Num"), QStringLiteral("Nome"),  QStringLiteral("Dep"),
          QStringLiteral("Sec"), QStringLiteral("Valor"), QStringLiteral("Data")};
}

inline QVector<QVariantList> rows() {
  return {
      {1, QStringLiteral("Ana"), 1, QStringLiteral("A"), QStringLiteral("0.1000"), QStringLiteral("2020-01-15")},
      {2, QStringLiteral("Bruno"), 2, QStringLiteral("A"), QStringLiteral("0.2000"), QStringLiteral("2019-03-01")},
      {3, QStringLiteral("Carla"), 1, QStringLiteral("B"), QStringLiteral("1234.5600"), QStringLiteral("2021-07-30")},
      {4, QStringLiteral("Duarte"), 2, QStringLiteral("B"), QStringLiteral("0.0700"), QStringLiteral("2018-11-11")},
      {5, QStringLiteral("Eva"), 1, QStringLiteral("A"), QStringLiteral("0.2000"), QStringLiteral("2022-02-02")},
  };
}

// An unbound grid with the rows above.
inline void fillUnbound(LayoutGrid &grid, const QVector<GridColumn> &defs = columns()) {
  grid.setColumns(defs);
  grid.setUnbound(fields());
  for (const auto &r : rows())
    grid.appendRow(r);
}

inline void createTable(DbConnection &conn) {
  TableDef t;
  t.name = QStringLiteral("Pessoal");
  t.col(QStringLiteral("Num"), ColumnType::Integer)
      .col(QStringLiteral("Nome"), ColumnType::Text, 40)
      .col(QStringLiteral("Dep"), ColumnType::Integer)
      .col(QStringLiteral("Sec"), ColumnType::Text, 5)
      .money(QStringLiteral("Valor"))
      .col(QStringLiteral("Data"), ColumnType::Date);
  QString err;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(conn, t, &err)) << err.toStdString();
  for (const auto &r : rows())
    ASSERT_TRUE(conn.exec(
        QStringLiteral("INSERT INTO Pessoal (Num, Nome, Dep, Sec, Valor, Data) VALUES (?, ?, ?, ?, ?, ?)"), r))
        << conn.lastError().toStdString();
}

inline QString selectSql() {
  return QStringLiteral("SELECT Num, Nome, Dep, Sec, Valor, Data FROM Pessoal");
}

// What the record window does after the filter dialog: gives the grid's
// layout to its saved-view object, takes the SQL condition of the column
// filters and reloads. Returns the numbers of the rows the grid then shows.
inline QList<int> reloadFiltered(LayoutGrid &grid, DbConnection &conn, QString *where = nullptr,
                                 QVariantList *params = nullptr) {
  cls2004ViewGrelha vista;
  vista.setGrelha(&grid);
  vista.setAdoCn(&conn);
  vista.setStringLayout(grid.layoutString());
  vista.setActiva(true);
  const QString condicao = vista.SQLFiltro();
  if (where)
    *where = condicao;
  if (params)
    *params = vista.SQLFiltroParametros();
  QString sql = selectSql();
  if (!condicao.trimmed().isEmpty())
    sql += QStringLiteral(" WHERE ") + condicao;
  sql += QStringLiteral(" ORDER BY Num");
  QString err;
  EXPECT_TRUE(grid.setQuery(conn, sql, vista.SQLFiltroParametros(), &err))
      << err.toStdString() << " " << sql.toStdString();
  grid.fetchAll();
  QList<int> nums;
  for (int i = 0; i < grid.rowCount(); ++i)
    nums << grid.value(i, QStringLiteral("Num")).toInt();
  return nums;
}

template <class T> T *child(QWidget *w, const QString &name) {
  T *c = w->findChild<T *>(name);
  EXPECT_NE(c, nullptr) << name.toStdString();
  return c;
}

inline void click(QWidget *w, const QString &name) {
  auto *b = child<QAbstractButton>(w, name);
  ASSERT_NE(b, nullptr);
  // A check box or option takes the click on its box and text, not on the
  // empty room a layout may give it: click near its left edge.
  if (qobject_cast<QPushButton *>(b))
    QTest::mouseClick(b, Qt::LeftButton);
  else
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
}

// Picks the entry of a pick-only list as the user does, then leaves the list.
inline void pick(QWidget *w, const QString &name, const QString &text) {
  auto *cb = child<QComboBox>(w, name);
  ASSERT_NE(cb, nullptr);
  const int i = cb->findText(text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << text.toStdString() << " in " << name.toStdString();
  cb->setFocus();
  cb->setCurrentIndex(i);
  QTest::keyClick(cb, Qt::Key_Tab);
}

// Types the text into the widget key by key (letters outside ASCII too).
inline void typeText(QWidget *w, const QString &text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 128) {
      QTest::keyClicks(w, QString(ch));
    } else {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &release);
    }
  }
}

inline QStringList items(QComboBox *cb) {
  QStringList s;
  for (int i = 0; i < cb->count(); ++i)
    s << cb->itemText(i);
  return s;
}

} // namespace gridtools
