#pragma once
// The rows of a set of ids (the employees of a run, mostly): the condition a
// statement selects them by, and whether a row read is one of them.
//
// Few ids, or ids scattered far apart, go as a list the program writes from
// the integers. Many ids packed close together (a run over most of a
// company's employees) go as the range they span, and the reader passes over
// the rows of the range that are not among them (contem): a server plans a
// list of thousands of numbers one number at a time, for every statement.
#include <QList>
#include <QString>
#include <vector>

class FiltroIds {
public:
  // No ids: every row.
  explicit FiltroIds(const QList<int> &ids = {});

  bool todos() const { return todos_; }
  // "coluna IN (...)" or "coluna BETWEEN a AND b"; empty when every row is wanted.
  QString condicao(const QString &coluna) const;
  // Whether a row of this id is one of the set's (always, with no ids).
  bool contem(int id) const;
  // True when the condition is the range and rows of other ids may come.
  bool porIntervalo() const { return intervalo_; }

private:
  std::vector<int> ids_; // sorted, each once
  bool todos_ = true;
  bool intervalo_ = false;
};
