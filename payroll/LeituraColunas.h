#pragma once
// The positions of named columns in a result, found once (without regard to
// case) and then read by position: a row is not copied into a record and no
// name is looked up per read. A statement run again gives the same columns, so
// an object kept by its reader finds them only when the columns change.
#include "platform/db/LeituraDireta.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class LeituraColunas {
public:
  explicit LeituraColunas(const QStringList &nomes);

  // Finds the names among the columns of q's result, unless they are the
  // columns found last time. Call it before the first next(), when the
  // result's description carries no values.
  void resolve(const QSqlQuery &q);
  void resolve(const LeituraDireta &q);
  // The value of the k-th name in the current row; null when the result has
  // no such column.
  QVariant valor(const QSqlQuery &q, int k) const {
    const int i = posicoes_[size_t(k)];
    return i < 0 ? QVariant() : q.value(i);
  }
  QVariant valor(const LeituraDireta &q, int k) const {
    const int i = posicoes_[size_t(k)];
    return i < 0 ? QVariant() : q.value(i);
  }

  // The position of the k-th name in the result; -1 when it has no such column.
  int posicao(int k) const { return posicoes_[size_t(k)]; }

private:
  void resolve(const QStringList &colunas);

  QStringList nomes_;
  std::vector<int> posicoes_;
  QStringList colunas_; // the result's columns when the positions were found
};
