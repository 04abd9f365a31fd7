#include "FiltroIds.h"

#include <QStringList>
#include <algorithm>

namespace {
// Below this many ids a list costs a server nothing worth the rows of others.
constexpr size_t kMinimoIntervalo = 64;
} // namespace

FiltroIds::FiltroIds(const QList<int> &ids) : ids_(ids.cbegin(), ids.cend()), todos_(ids.isEmpty()) {
  std::sort(ids_.begin(), ids_.end());
  ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
  // A range at most twice as wide as the ids it holds.
  intervalo_ =
      ids_.size() >= kMinimoIntervalo && qint64(ids_.back()) - qint64(ids_.front()) + 1 <= 2 * qint64(ids_.size());
}

QString FiltroIds::condicao(const QString &coluna) const {
  if (todos_)
    return QString();
  if (intervalo_)
    return QStringLiteral("%1 BETWEEN %2 AND %3").arg(coluna).arg(ids_.front()).arg(ids_.back());
  QStringList t;
  t.reserve(qsizetype(ids_.size()));
  for (const int id : ids_)
    t << QString::number(id);
  return QStringLiteral("%1 IN (%2)").arg(coluna, t.join(QLatin1Char(',')));
}

bool FiltroIds::contem(int id) const {
  return todos_ || std::binary_search(ids_.cbegin(), ids_.cend(), id);
}
