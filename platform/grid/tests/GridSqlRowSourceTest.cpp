// The rows of a list are kept as the database library gives them and each
// value is made when it is asked for: every value made so, early or late, is
// the one the connection itself gives for the same cell (its kind, its null
// and its value), and the grid types it as it types the connection's.
#include "platform/grid/GridSqlRowSource.h"
#include "platform/grid/GridColumn.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

class GridSqlRowSourceCells : public DbTest {};

// The connection's own rows of a query, cell by cell.
QVector<QVariantList> connectionRows(DbConnection &c, const QString &sql) {
  QVector<QVariantList> rows;
  QSqlQuery q;
  if (!c.query(q, sql))
    return rows;
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i < q.record().count(); ++i)
      row << q.value(i);
    rows << row;
  }
  return rows;
}

void expectSameCell(const QVariant &kept, const QVariant &own, const std::string &where) {
  EXPECT_EQ(kept.typeId(), own.typeId()) << where;
  EXPECT_EQ(kept.isNull(), own.isNull()) << where;
  EXPECT_EQ(kept, own) << where << ": " << kept.toString().toStdString() << " / " << own.toString().toStdString();
  if (own.typeId() == QMetaType::QString) {
    EXPECT_EQ(kept.toString().isNull(), own.toString().isNull()) << where;
  }
}

TEST_P(GridSqlRowSourceCells, ValuesMadeWhenAskedForAreTheConnectionsOwn) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const DbDialect &d = conn->dialect();
  const bool pg = d.isPostgres();
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Celulas (Id %1, Inteiro %2, Quantia %3, Real %4, Dia %5, "
                                        "Texto %6, Memo %7, Bytes %8)")
                             .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::BigInt),
                                  d.typeName(ColumnType::Money), d.typeName(ColumnType::Double),
                                  d.typeName(ColumnType::Date), d.typeName(ColumnType::Text, 40),
                                  d.typeName(ColumnType::Memo), d.typeName(ColumnType::Blob))))
      << conn->lastError().toStdString();
  const QString insere =
      QStringLiteral("INSERT INTO Celulas (Id, Inteiro, Quantia, Real, Dia, Texto, Memo, Bytes) VALUES (?, ?, ?, ?, ?, "
                     "?, ?, ?)");
  const QVariant nada;
  const QVariantList linhas[] = {
      {1, qlonglong(42), QStringLiteral("1300.50"), 0.1, QStringLiteral("2026-03-02"), QStringLiteral("João Gonçalves"),
       QStringLiteral("Férias de Março – ½ dia ✓ 𝄞"), QByteArray("\x00\xff", 2)},
      {2, nada, nada, nada, nada, nada, nada, nada},
      {3, qlonglong(-9223372036854775807LL), QStringLiteral("-99.9999"), -1e300, QStringLiteral("2026-12-31 23:59:59"),
       QString(""), QStringLiteral(" "), QByteArray()},
      {4, qlonglong(0), QStringLiteral("0"), 0.0, QStringLiteral("2024-02-29"), QStringLiteral("ÁÉÍÓÚ ãõ ç"),
       QStringLiteral("linha\numa\tdepois"), QByteArray("abc")},
      // whole numbers about the widest a cell holds in itself, and a text longer than it holds the size of
      {6, qlonglong((1LL << 60) - 1), nada, nada, nada, nada, QString(2 * 1024 * 1024, QLatin1Char('x')), nada},
      {7, qlonglong(-(1LL << 60)), nada, nada, nada, nada, nada, nada},
      {8, qlonglong(1LL << 60), nada, nada, nada, nada, nada, nada},
      {9, qlonglong(-(1LL << 60) - 1), nada, nada, nada, nada, nada, nada},
  };
  for (const QVariantList &l : linhas)
    ASSERT_TRUE(conn->exec(insere, l)) << conn->lastError().toStdString();
  if (!pg) { // bytes that are no UTF-8 in a text, which only SQLite keeps
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Celulas (Id, Texto, Memo, Real) VALUES (5, CAST(X'41C08042' AS "
                                          "TEXT), CAST(X'4A6FE36F' AS TEXT), 7)")))
        << conn->lastError().toStdString();
  }

  const QString sql = QStringLiteral("SELECT * FROM Celulas ORDER BY Id");
  const QVector<QVariantList> proprias = connectionRows(*conn, sql);
  ASSERT_EQ(proprias.size(), pg ? 8 : 9);
  QString err;
  auto fonte = GridSqlRowSource::open(*conn, sql, {}, &err);
  ASSERT_TRUE(fonte) << err.toStdString();
  // Read in small blocks, as a list reads them, and its values asked for
  // afterwards, the last row first.
  while (fonte->canFetchMore())
    fonte->fetchMore(2);
  ASSERT_EQ(fonte->rowCount(), proprias.size());
  const QStringList campos = fonte->fieldNames();
  ASSERT_EQ(campos.size(), 8);
  for (int r = int(proprias.size()) - 1; r >= 0; --r)
    for (int f = 0; f < campos.size(); ++f) {
      const std::string onde = "row " + std::to_string(r) + " " + campos.at(f).toStdString();
      expectSameCell(fonte->value(r, f), proprias.at(r).at(f), onde);
      EXPECT_EQ(fonte->value(r, f), fonte->value(r, f)) << onde << " (asked for twice)";
    }
  // The grid types the values made late as it types the connection's.
  for (GridValueType t : {GridValueType::Text, GridValueType::Integer, GridValueType::Number, GridValueType::Money,
                          GridValueType::Date, GridValueType::Boolean}) {
    GridColumn c;
    c.valueType = t;
    for (int r = 0; r < proprias.size(); ++r)
      for (int f = 0; f < campos.size(); ++f)
        EXPECT_EQ(c.typedValue(fonte->value(r, f)), c.typedValue(proprias.at(r).at(f)))
            << "row " << r << " " << campos.at(f).toStdString() << " typed " << int(t);
  }

  // A row read again takes the values given; its neighbours keep theirs.
  QVariantList nova = proprias.at(1);
  nova[5] = QStringLiteral("Conceição");
  ASSERT_TRUE(fonte->replaceRow(1, nova));
  nova[5] = QStringLiteral("Assunção"); // and again, as a second save of the same row
  nova[2] = QStringLiteral("12.3400");
  ASSERT_TRUE(fonte->replaceRow(1, nova));
  for (int f = 0; f < campos.size(); ++f) {
    expectSameCell(fonte->value(1, f), nova.at(f), "replaced " + campos.at(f).toStdString());
    expectSameCell(fonte->value(0, f), proprias.at(0).at(f), "row 0 " + campos.at(f).toStdString());
    expectSameCell(fonte->value(2, f), proprias.at(2).at(f), "row 2 " + campos.at(f).toStdString());
  }
  EXPECT_FALSE(fonte->replaceRow(1, {1, 2}));
  EXPECT_FALSE(fonte->value(fonte->rowCount(), 0).isValid());
  EXPECT_FALSE(fonte->value(0, campos.size()).isValid());
}

// The rows shown read again whole (the rest of a list after its first
// screen): a row shown whose cell another workstation changed is taken
// again, whatever the cell's kind, and the rows that did not change are not.
TEST_P(GridSqlRowSourceCells, TheWholeReadTakesAgainTheRowsShownThatChanged) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const DbDialect &d = conn->dialect();
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Mudadas (Id %1, Inteiro %2, Real %3, Texto %4)")
                             .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::BigInt),
                                  d.typeName(ColumnType::Double), d.typeName(ColumnType::Text, 20))));
  const QString enche = QStringLiteral("INSERT INTO Mudadas (Id, Inteiro, Real, Texto) VALUES (1, 5, 0.5, 'abc'), "
                                       "(2, 4611686018427387904, 0.25, 'def'), (3, 7, 0.125, 'ghi')");
  struct Caso {
    const char *nome;
    const char *entretanto;
    int mudadas; // rows taken again, from the first
  };
  const Caso casos[] = {
      {"nada muda", nullptr, 0},
      {"um inteiro", "UPDATE Mudadas SET Inteiro = 6 WHERE Id = 1", 1},
      {"um inteiro largo", "UPDATE Mudadas SET Inteiro = 4611686018427387905 WHERE Id = 2", 2},
      {"um inteiro que deixa de ser largo", "UPDATE Mudadas SET Inteiro = 8 WHERE Id = 2", 2},
      {"um real", "UPDATE Mudadas SET Real = 0.75 WHERE Id = 2", 2},
      {"um texto do mesmo tamanho", "UPDATE Mudadas SET Texto = 'abd' WHERE Id = 1", 1},
      {"um nulo", "UPDATE Mudadas SET Texto = NULL WHERE Id = 2", 2},
      {"uma linha por mostrar", "UPDATE Mudadas SET Real = 1.5 WHERE Id = 3", 0},
  };
  const QString sql = QStringLiteral("SELECT * FROM Mudadas ORDER BY Id");
  for (const Caso &c : casos) {
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Mudadas")));
    ASSERT_TRUE(conn->exec(enche)) << conn->lastError().toStdString();
    QString err;
    auto fonte = GridSqlRowSource::openFirstRows(*conn, sql, {}, sql, {}, 2, &err);
    ASSERT_TRUE(fonte) << err.toStdString();
    ASSERT_EQ(fonte->fetchMore(2), 2) << c.nome;
    if (c.entretanto) {
      ASSERT_TRUE(conn->exec(QString::fromLatin1(c.entretanto))) << conn->lastError().toStdString();
    }
    fonte->fetchMore(10);
    EXPECT_EQ(fonte->takeChangedRows(), c.mudadas) << c.nome;
    const QVector<QVariantList> proprias = connectionRows(*conn, sql);
    ASSERT_EQ(fonte->rowCount(), proprias.size()) << c.nome;
    for (int r = 0; r < proprias.size(); ++r)
      for (int f = 0; f < proprias.at(r).size(); ++f)
        expectSameCell(fonte->value(r, f), proprias.at(r).at(f),
                       std::string(c.nome) + ": row " + std::to_string(r) + " field " + std::to_string(f));
  }
}

QV_INSTANTIATE_DB_TEST(GridSqlRowSourceCells);

} // namespace
