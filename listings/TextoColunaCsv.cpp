#include "TextoColunaCsv.h"

#include "platform/sys/Money.h"
#include "platform/sys/NumberSeparators.h"

#include <QLocale>

TextoColunaCsv::TextoColunaCsv(const GridColumn &coluna) : c_(coluna) {
  if (!c_.valueList.isEmpty() || !c_.noValueText.isEmpty())
    return;
  const bool semFormato = c_.format.trimmed().isEmpty();
  const QLocale l;
  switch (c_.valueType) {
  case GridValueType::Text:
    via_ = Via::Texto;
    break;
  case GridValueType::Number: {
    if (!semFormato)
      break;
    // The locale's text of a whole number (its separators as the program
    // writes them), learnt once: the digits alone up to the first power of
    // ten it groups, after its own minus.
    const QString menos = NumberSeparators::regroup(l.toString(qint64(-7)), l);
    if (!menos.endsWith(QLatin1Char('7')))
      break;
    menos_ = menos.chopped(1);
    qint64 p = 1;
    for (int i = 0; i < 15 && NumberSeparators::regroup(l.toString(p), l) == QString::number(p) &&
                    NumberSeparators::regroup(l.toString(-(p * 10 - 1)), l) == menos_ + QString::number(p * 10 - 1);
         ++i)
      p *= 10;
    semGrupo_ = p;
    // Past that, thousands between the program's separators, where the
    // locale groups so.
    grupo_ = NumberSeparators::group(l);
    ate_ = 1000000000000000LL;
    for (qint64 n : {p, p * 10 - 1, qint64(12345), qint64(123456), qint64(1234567), qint64(12345678901),
                     qint64(999999999999999)})
      if (n >= p && n < ate_ &&
          (inteiro(n) != NumberSeparators::regroup(l.toString(n), l) ||
           inteiro(-n) != NumberSeparators::regroup(l.toString(-n), l)))
        ate_ = p;
    via_ = Via::Numero;
    break;
  }
  case GridValueType::Money:
    if (!semFormato)
      break;
    grupo_ = NumberSeparators::group(l);
    decimal_ = l.decimalPoint();
    via_ = Via::Quantia;
    break;
  default:
    break;
  }
}

QString TextoColunaCsv::texto(const QVariant &lido) const {
  if (via_ == Via::Coluna)
    return daColuna(lido);
  if (!lido.isValid() || lido.isNull())
    return QString();
  const int tipo = lido.typeId();
  switch (via_) {
  case Via::Texto:
    return tipo == QMetaType::QString ? *static_cast<const QString *>(lido.constData()) : daColuna(lido);
  case Via::Numero: {
    if (tipo != QMetaType::Int && tipo != QMetaType::LongLong)
      return daColuna(lido);
    const qint64 n = tipo == QMetaType::Int ? *static_cast<const int *>(lido.constData())
                                            : *static_cast<const qlonglong *>(lido.constData());
    if (n >= ate_ || n <= -ate_)
      return daColuna(lido);
    return inteiro(n);
  }
  case Via::Quantia:
    return tipo == QMetaType::Double || tipo == QMetaType::LongLong || tipo == QMetaType::Int ? quantia(lido)
                                                                                              : daColuna(lido);
  case Via::Coluna:
    break;
  }
  return daColuna(lido);
}

QString TextoColunaCsv::inteiro(qint64 n) const {
  const QString d = QString::number(n < 0 ? -n : n);
  if (n > -semGrupo_ && n < semGrupo_)
    return n < 0 ? menos_ + d : d;
  QString t = n < 0 ? menos_ : QString();
  t.reserve(t.size() + d.size() + d.size() / 3 * grupo_.size());
  for (qsizetype i = 0; i < d.size(); ++i) {
    if (i > 0 && (d.size() - i) % 3 == 0)
      t += grupo_;
    t += d.at(i);
  }
  return t;
}

// "#,##0.00": the amount's cents, a group separator between thousands, a
// minus unless every digit shown is a zero.
QString TextoColunaCsv::quantia(const QVariant &lido) const {
  const Money m = Money::fromVariant(lido);
  char b[32];
  const int n = m.abs().toChars(b, 2);
  int ponto = 0;
  while (ponto < n && b[ponto] != '.')
    ++ponto;
  bool digito = false;
  for (int i = 0; i < n; ++i)
    digito = digito || (b[i] >= '1' && b[i] <= '9');
  QString t;
  t.reserve(n + ponto / 3 + 2);
  if (m.isNegative() && digito)
    t += QLatin1Char('-');
  for (int i = 0; i < ponto; ++i) {
    if (i > 0 && (ponto - i) % 3 == 0)
      t += grupo_;
    t += QLatin1Char(b[i]);
  }
  if (ponto < n) {
    t += decimal_;
    t += QLatin1String(b + ponto + 1, n - ponto - 1);
  }
  return t;
}
