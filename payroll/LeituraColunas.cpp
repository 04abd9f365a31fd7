/*
 * Finds where each wanted column name sits in a query's result, searching again only when the
 * result's column list differs from the last one resolved.
 */
#include "LeituraColunas.h"

#include <QSqlRecord>

LeituraColunas::LeituraColunas(const QStringList &nomes) : nomes_(nomes), posicoes_(size_t(nomes_.size()), -1) {}

void LeituraColunas::resolve(const QSqlQuery &q) {
  const QSqlRecord r = q.record();
  QStringList colunas;
  colunas.reserve(r.count());
  for (int i = 0; i < r.count(); ++i)
    colunas.append(r.fieldName(i));
  resolve(colunas);
}

void LeituraColunas::resolve(const LeituraDireta &q) {
  resolve(q.colunas());
}

void LeituraColunas::resolve(const QStringList &colunas) {
  if (colunas == colunas_)
    return;
  colunas_ = colunas;
  const qsizetype n = colunas_.size();
  for (qsizetype k = 0; k < nomes_.size(); ++k) {
    // Stays -1 when the result lacks the name, overwriting any earlier position; of duplicate
    // names the first wins.
    int achada = -1;
    for (qsizetype i = 0; i < n && achada < 0; ++i)
      if (colunas_[i].compare(nomes_[k], Qt::CaseInsensitive) == 0)
        achada = int(i);
    posicoes_[size_t(k)] = achada;
  }
}
