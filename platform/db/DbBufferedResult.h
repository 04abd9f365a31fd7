#pragma once
// The result a caller reads when the statement itself stays with the
// connection for the next time: the rows were read ahead, and the statement
// was reset at once, so that no caller holds it open and a second use of the
// same statement (even while this result is still read) cannot disturb this
// one. A long result keeps its statement: the rows read ahead come first, then
// the rest straight from it.
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariant>

class DbBufferedResult : public QSqlResult {
public:
  explicit DbBufferedResult(const QSqlDriver *driver);

  // Takes what `q` (just executed) gave: the first `ahead` rows of a select,
  // or the rows touched and the new key of another statement. When rows remain
  // the query moves in here and `q` is left empty; otherwise `q` is finished.
  // `fields` keeps the statement's columns from one use to the next (they
  // cost more to read than a short row): read from `q` when empty.
  void takeFrom(QSqlQuery &q, int ahead, QSqlRecord &fields);
  // A statement that failed.
  void failed(const QString &sql, const QSqlError &error);
  // True when takeFrom left the statement with the result (rows remain).
  bool keptStatement() const { return rest_.isActive(); }
  // The library's statement (SQLite) under the rows not handed out yet, once
  // every row read ahead has been: its next step gives the row after the
  // last one handed out. Null otherwise (rows read ahead still to hand out,
  // none left, another driver). The result keeps the statement.
  void *restoDireto() const;

protected:
  QVariant data(int i) override;
  bool isNull(int i) override;
  bool reset(const QString &sql) override;
  bool fetch(int i) override;
  bool fetchNext() override;
  bool fetchFirst() override;
  bool fetchLast() override;
  int size() override;
  int numRowsAffected() override;
  QSqlRecord record() const override;
  QVariant lastInsertId() const override;
  void detachFromResultSet() override;

private:
  QSqlRecord fields_;
  QList<QList<QVariant>> rows_;
  QSqlQuery rest_; // the statement, while its rows are not all read
  bool onRest_ = false;
  int size_ = -1;
  int affected_ = -1;
  QVariant lastId_;
};
