/*
 * Turns a special field's number and text into the text that is printed. TextoCampo hands both
 * readings to CalculaOperacao, which picks the operation by its letter and answers a QVariant
 * holding either a Money or a string; that type then decides how TextoCampo writes it. A step that
 * refuses its operand answers the number, even where the letter normally gives text. Nothing is
 * kept between calls.
 */
#include "ExpressaoListagem.h"

#include "core/RotinasFormato.h"
#include "platform/report/ReportFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace ExpressaoListagem {

namespace {

// A whole-number argument: the leading number, halves to the even neighbour.
std::optional<qint64> inteiro(const QString &t) {
  // The comma becomes a dot first, so "2,7x" reads 3 and "2.5" reads 2. A text without a leading
  // number is 0, not a failure; nullopt is kept for magnitudes past 2147483647, which callers may
  // narrow to int.
  static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
  const auto m = re.match(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
  if (!m.hasMatch())
    return qint64(0);
  const double v = std::nearbyint(m.captured(0).trimmed().toDouble());
  if (std::fabs(v) > 2147483647.0)
    return std::nullopt;
  return qint64(v);
}

// Fills the first "{}" alone, and appends the text when the model has none: "Ref {}/A" with "12"
// gives "Ref 12/A".
QString coloca(const QString &modelo, const QString &s) {
  const qsizetype i = modelo.indexOf(QLatin1String("{}"));
  return i < 0 ? modelo + s : modelo.left(i) + s + modelo.mid(i + 2);
}

// A mask and its spacing: "mask" or "mask:n" (n 1 without ":").
void mascaraEspaco(const QString &r, QString &mascara, int &espaco, bool &comDois) {
  const qsizetype i = r.lastIndexOf(QLatin1Char(':'));
  // The last ":" splits, so earlier ones stay in the mask. An out-of-range spacing becomes -1,
  // which the caller refuses.
  comDois = i >= 0;
  mascara = comDois ? r.left(i) : r;
  espaco = comDois ? int(inteiro(r.mid(i + 1)).value_or(-1)) : 1;
}

QString numeroTexto(Money m) {
  QString t = m.toString(4);
  // Zeros are cut after a decimal point alone, so 2.5000 becomes 2.5 and 3.0000 becomes 3, while
  // the zeros of a whole 100 would stay.
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0')))
      t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
      t.chop(1);
  }
  return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

QString ComDigitoGS1(const QString &codigo) {
  int soma = 0, peso = 3;
  for (qsizetype i = codigo.size() - 1; i >= 0; --i) {
    const QChar c = codigo.at(i);
    const int v = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0' : 0;
    // A character that is no ASCII digit adds 0 but still uses up a weight. For "123" the sum is
    // 3*3 + 2*1 + 1*3 = 14, so the digit is 6; the last "% 10" turns a 10 into 0.
    soma += v * peso;
    peso = peso == 3 ? 1 : 3;
  }
  return codigo + QString::number((10 - soma % 10) % 10);
}

QVariant CalculaOperacao(const QString &codigo, Money n, const QString &s, const TextoQR &qr) {
  const QString c = codigo.trimmed();
  if (c.isEmpty())
    return QVariant::fromValue(n);
  const QChar letra = c.at(0).toUpper();
  const QString r = c.mid(1).trimmed();
  const Money k = CV2004RotinasBase::ValorDeTexto(c.mid(1));
  const QVariant nn = QVariant::fromValue(n);
  switch (letra.unicode()) {
  case '*':
    return QVariant::fromValue(n.multiply(k));
  case '/': {
    const auto q = n.divide(k);
    return q ? QVariant::fromValue(*q) : nn;
  }
  case '-':
    return QVariant::fromValue(n - k);
  case '+':
    return QVariant::fromValue(n + k);
  case '>':
    return s.toUpper();
  case '<':
    return s.toLower();
  case 'S': {
    // The operand is split before inteiro sees it, since inteiro would take the comma for a
    // decimal point. "S3,2" on "ABCDE" gives "CD"; without a length, or with one below 1, the rest
    // of the text is taken.
    const qsizetype virgula = r.indexOf(QLatin1Char(','));
    const auto p = inteiro(virgula < 0 ? r : r.left(virgula));
    const auto q = virgula < 0 ? std::optional<qint64>(0) : inteiro(r.mid(virgula + 1));
    if (!p || !q || *p < 1)
      return nn;
    const QString t = s + QString(250, QLatin1Char(' '));
    return (*q >= 1 ? t.mid(*p - 1, *q) : t.mid(*p - 1)).trimmed();
  }
  case 'D': {
    const auto q = inteiro(r);
    if (!q || *q < 0)
      return nn;
    return *q >= s.size() ? s : s.right(*q);
  }
  case 'E': {
    const auto q = inteiro(r);
    if (!q || *q < 0)
      return nn;
    // Padding keeps a fixed width: "E5" on "AB" gives "AB" and three spaces, left untrimmed.
    return (s + QString(250, QLatin1Char(' '))).left(*q);
  }
  case 'I':
    return coloca(r, s);
  case 'B':
    return coloca(r, ComDigitoGS1(s));
  case 'Q': {
    const auto id = inteiro(s);
    if (!qr || !id)
      return nn;
    return coloca(r, qr(qint32(*id)));
  }
  case 'C': {
    const auto i = inteiro(numeroTexto(n));
    if (!i)
      return nn;
    return CV2004RotinasBase::ElementoLista(int(*i), r);
  }
  case 'V':
  case 'F': {
    QString mascara;
    int espaco = 1;
    bool comDois = false;
    mascaraEspaco(r, mascara, espaco, comDois);
    if (espaco < 0)
      return nn;
    // The number as the workstation writes it: the routine reads it by the regional settings.
    const std::optional<QString> t = letra == QLatin1Char('V')
                                         ? CV2004RotinasBase::EspacaNumero(numeroTexto(n), mascara, espaco)
                                         : CV2004RotinasBase::EspacaData(s, mascara, espaco);
    // A text that reads as no date fails the step, which keeps its number.
    if (!t)
      return nn;
    // Trailing spaces are added when the operand had a ":", even though the spacing is 1 without
    // it.
    return comDois ? *t + QString(espaco, QLatin1Char(' ')) : *t;
  }
  case 'X': {
    const QString resto = r.mid(1);
    const qint64 e = inteiro(resto).value_or(1);
    return CV2004RotinasBase::EspacaCaracteres(s, int(e < 1 ? 1 : e));
  }
  case 'H': {
    // Hours round down, so that the minutes stay positive: 7.75 gives 07:45, and -1.25 gives -2
    // hours and 45 minutes. Minutes come from whole hundredths and are cut, not rounded: 7.33
    // gives 33 * 60 / 100 = 19.
    const qint64 h = n.raw() / Money::Unit - (n.isNegative() && n.raw() % Money::Unit ? 1 : 0);
    const qint64 centesimas = (n.raw() * 100 - h * 100 * Money::Unit) / Money::Unit;
    const qint64 m = centesimas * 60 / 100;
    if (r.isEmpty())
      return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    QString t = r;
    t.replace(QStringLiteral("«HH»"), QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    t.replace(QStringLiteral("«mm»"), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    t.replace(QStringLiteral("«H»"), QString::number(h));
    t.replace(QStringLiteral("«m»"), QString::number(m));
    return t;
  }
  default:
    return nn;
  }
}

QString TextoCampo(const QString &codigo, const QString &formato, Money n, const QString &s, const TextoQR &qr) {
  const QVariant v = CalculaOperacao(codigo, n, s, qr);
  // Without a mask, Money goes through numeroTexto for the regional decimal point; a text result
  // goes out as it is.
  const bool numero = v.metaType() == QMetaType::fromType<Money>();
  if (formato.trimmed().isEmpty())
    return numero ? numeroTexto(v.value<Money>()) : v.toString();
  return ReportFormat::format(v, formato);
}

} // namespace ExpressaoListagem
