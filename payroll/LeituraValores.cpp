#include "LeituraValores.h"

#include "platform/db/LeituraDireta.h"

namespace LeituraValores {

namespace {

// The number a text starts with (blanks skipped), with '.' as decimal point.
Money numeroInicial(QString t) {
  t.remove(QLatin1Char(' '));
  int i = 0;
  QString n;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
    n += t[i++];
  bool ponto = false;
  bool digitos = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit()) {
      n += c;
      digitos = true;
    } else if (c == QLatin1Char('.') && !ponto) {
      n += c;
      ponto = true;
    } else {
      break;
    }
  }
  if (!digitos)
    return Money();
  if (n.endsWith(QLatin1Char('.')))
    n.chop(1);
  const auto m = Money::parse(n);
  return m ? *m : Money();
}

bool textual(const QVariant &v) {
  return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

} // namespace

Money decimal(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return Money();
  if (!textual(v))
    return Money::fromVariant(v);
  QString t = v.toString().trimmed();
  const int virgula = t.indexOf(QLatin1Char(','));
  if (virgula >= 0)
    t[virgula] = QLatin1Char('.');
  return numeroInicial(t);
}

Money simples(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return Money();
  if (!textual(v))
    return Money::fromVariant(v);
  return numeroInicial(v.toString().trimmed());
}

namespace {

// Whole numbers, as the database hands most ids and marks over, are taken as
// they are: the amount and its rounding would give the same number.
template <Money (*leitor)(const QVariant &)> int arredondado(const QVariant &v) {
  switch (v.typeId()) {
  case QMetaType::LongLong:
    return int(*static_cast<const qlonglong *>(v.constData()));
  case QMetaType::Int:
    return *static_cast<const int *>(v.constData());
  default:
    return int(leitor(v).rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit);
  }
}

} // namespace

int inteiro(const QVariant &v) {
  return arredondado<simples>(v);
}

int inteiroDecimal(const QVariant &v) {
  return arredondado<decimal>(v);
}

QString texto(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return QString();
  if (v.typeId() == QMetaType::QDate)
    return textoData(*static_cast<const QDate *>(v.constData()));
  if (v.typeId() == QMetaType::QDateTime)
    return textoData(static_cast<const QDateTime *>(v.constData())->date());
  return v.toString().trimmed();
}

int inteiroDe(const LeituraDireta &q, int i) {
  qint64 n = 0;
  return q.inteiro(i, n) ? int(n) : inteiro(q.value(i));
}

Money decimalDe(const LeituraDireta &q, int i) {
  Money m;
  return q.quantia(i, m) ? m : decimal(q.value(i));
}

QString textoDia(const LeituraDireta &q, int i) {
  QString dia;
  return q.diaTexto(i, dia) ? dia : texto(q.value(i));
}

QVariant campo(const QSqlRecord &r, const QString &nome) {
  const int i = r.indexOf(nome);
  if (i >= 0)
    return r.value(i);
  for (int k = 0; k < r.count(); ++k)
    if (r.fieldName(k).compare(nome, Qt::CaseInsensitive) == 0)
      return r.value(k);
  return QVariant();
}

QDate textoParaData(const QString &texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty())
    return QDate();
  int ano = 0, mes = 0, dia = 0;
  if (t.size() >= 5 && t[4] == QLatin1Char('-')) {
    ano = t.left(4).toInt();
    mes = t.mid(5, 2).toInt();
    dia = t.right(2).toInt();
  } else {
    dia = t.left(2).toInt();
    mes = t.mid(3, 2).toInt();
    ano = t.right(4).toInt();
  }
  if (ano <= 0 || mes < 1 || mes > 12)
    return QDate();
  // Days past the end of the month carry over into the next.
  return QDate(ano, mes, 1).addDays(dia - 1);
}

QString textoData(const QDate &d) {
  // The years of four digits written here: the date formatter's way through
  // the calendar and the locale costs a run a microsecond or two a day.
  int ano = 0, mes = 0, dia = 0;
  d.getDate(&ano, &mes, &dia);
  if (!d.isValid() || ano < 1 || ano > 9999)
    return d.toString(QStringLiteral("yyyy-MM-dd"));
  QString t(10, Qt::Uninitialized);
  char16_t *c = reinterpret_cast<char16_t *>(t.data());
  auto digitos = [&c](int n, int quantos) {
    for (int k = quantos - 1; k >= 0; --k, n /= 10)
      c[k] = char16_t(u'0' + n % 10);
    c += quantos;
  };
  digitos(ano, 4);
  *c++ = u'-';
  digitos(mes, 2);
  *c++ = u'-';
  digitos(dia, 2);
  return t;
}

} // namespace LeituraValores
