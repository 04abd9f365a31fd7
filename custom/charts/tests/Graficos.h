#pragma once
// What the chart tests share: texts from UTF-8, a locked chart, the clock's day and amounts.
#include "custom/charts/cls08GrafProp.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>

namespace graficosteste {

inline QString s(const char *t) {
  return QString::fromUtf8(t);
}

// A chart whose command is `sql`, locked by `senha`.
inline cls08GrafProp comSenha(const char *sql, const char *senha) {
  cls08GrafProp d;
  d.setcmdSQL(s(sql));
  d.setSenha(s(senha));
  return d;
}

inline const QDate Hoje(2031, 2, 28);

inline Money m(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

} // namespace graficosteste
