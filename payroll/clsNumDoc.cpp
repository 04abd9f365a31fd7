#include "clsNumDoc.h"

#include "LeituraValores.h"
#include "platform/db/DbConnection.h"

#include <QSqlRecord>

void clsNumDoc::setActual(const QString &v) {
  actual_ = v;
  convertido_ = (v + QString(9, QLatin1Char(' '))).left(9);
  convertido_[2] = QLatin1Char('-');
}

QString clsNumDoc::Seguinte() {
  const int n = LeituraValores::inteiro(QVariant(convertido_.mid(3, 6).trimmed()));
  QString t = (QString(6, QLatin1Char(' ')) + QString::number(qint64(n) + 1)).right(6);
  t.replace(QLatin1Char(' '), QLatin1Char('0'));
  seguinte_ = convertido_.left(2) + QLatin1Char('-') + t;
  return seguinte_;
}

bool clsNumDoc::LastNum(DbConnection &cn, const QString &sql, int nMes, int /*numDiario*/, const QVariantList &params) {
  QSqlQuery q;
  if (!cn.query(q, sql, params))
    return false;
  if (q.next())
    setActual(LeituraValores::texto(LeituraValores::campo(q.record(), QStringLiteral("MaxNum"))));
  else
    setActual((QStringLiteral("00") + QString::number(nMes)).right(2) + QStringLiteral("-000000"));
  return true;
}
