#include "LeituraColunas.h"

#include <QSqlRecord>

LeituraColunas::LeituraColunas(const QStringList &nomes) : nomes_(nomes), posicoes_(size_t(nomes_.size()), -1) {}

void LeituraColunas::resolve(const QSqlQuery &q) {
  const QSqlRecord r = q.record();
  const int n = r.count();
  bool iguais = n == colunas_.size();
  for (int i = 0; iguais && i < n; ++i)
    iguais = r.fieldName(i) == colunas_[i];
  if (iguais)
    return;
  colunas_.clear();
  colunas_.reserve(n);
  for (int i = 0; i < n; ++i)
    colunas_.append(r.fieldName(i));
  for (qsizetype k = 0; k < nomes_.size(); ++k) {
    int achada = -1;
    for (int i = 0; i < n && achada < 0; ++i)
      if (colunas_[i].compare(nomes_[k], Qt::CaseInsensitive) == 0)
        achada = i;
    posicoes_[size_t(k)] = achada;
  }
}
