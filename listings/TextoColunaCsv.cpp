#include "TextoColunaCsv.h"

#include "platform/sys/Money.h"
#include "platform/sys/NumberSeparators.h"

#include <QLocale>
#include <charconv>
#include <optional>

TextoColunaCsv::TextoColunaCsv(const GridColumn &coluna) : c_(coluna) {
  lista_ = !c_.valueList.isEmpty();
  if (lista_ || !c_.noValueText.isEmpty())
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
    for (qint64 n :
         {p, p * 10 - 1, qint64(12345), qint64(123456), qint64(1234567), qint64(12345678901), qint64(999999999999999)})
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
    menos_ = QStringLiteral("-"); // the picture's own, whatever the locale's
    grupo_ = NumberSeparators::group(l);
    decimal_ = l.decimalPoint();
    via_ = Via::Quantia;
    break;
  default:
    break;
  }
}

bool TextoColunaCsv::daLista(const QVariant &lido, QString &saida) const {
  if (!lido.isValid() || lido.isNull())
    return false;
  const int tipo = lido.typeId();
  const auto toma = [&](auto &textos, const auto &codigo) {
    const auto i = textos.constFind(codigo);
    if (i != textos.constEnd()) {
      saida = *i;
      return;
    }
    saida = daColuna(lido);
    if (textos.size() < kCodigos)
      textos.insert(codigo, saida);
  };
  if (tipo == QMetaType::Int)
    toma(porNumero_, qint64(*static_cast<const int *>(lido.constData())));
  else if (tipo == QMetaType::LongLong)
    toma(porNumero_, qint64(*static_cast<const qlonglong *>(lido.constData())));
  else if (tipo == QMetaType::QString)
    toma(porTexto_, *static_cast<const QString *>(lido.constData()));
  else
    return false;
  return true;
}

void TextoColunaCsv::texto(const QVariant &lido, QString &saida) const {
  if (via_ == Via::Coluna) {
    if (!lista_ || !daLista(lido, saida))
      saida = daColuna(lido);
    return;
  }
  if (!lido.isValid() || lido.isNull()) {
    saida.resize(0);
    return;
  }
  const int tipo = lido.typeId();
  switch (via_) {
  case Via::Texto:
    saida = tipo == QMetaType::QString ? *static_cast<const QString *>(lido.constData()) : daColuna(lido);
    return;
  case Via::Numero: {
    if (tipo != QMetaType::Int && tipo != QMetaType::LongLong)
      break;
    const qint64 n = tipo == QMetaType::Int ? *static_cast<const int *>(lido.constData())
                                            : *static_cast<const qlonglong *>(lido.constData());
    if (n >= ate_ || n <= -ate_)
      break;
    if (n >= 0 && n < kPequenos) {
      if (pequenos_.empty())
        pequenos_.resize(kPequenos);
      QString &feito = pequenos_[size_t(n)];
      if (feito.isNull())
        inteiro(n, feito);
      saida = feito;
      return;
    }
    inteiro(n, saida);
    return;
  }
  case Via::Quantia:
    if (tipo != QMetaType::Double && tipo != QMetaType::LongLong && tipo != QMetaType::Int)
      break;
    quantia(lido, saida);
    return;
  case Via::Coluna:
    break;
  }
  saida = daColuna(lido);
}

// A sign, whole digits (in thousands when asked), and the decimals after the
// decimal separator, made into one text at once.
void TextoColunaCsv::monta(bool menos, const char *digitos, int inteiros, bool milhares, const char *decimais,
                           int nDecimais, QString &t) const {
  const int grupos = milhares && inteiros > 0 ? (inteiros - 1) / 3 : 0;
  const qsizetype tamanho = qsizetype(menos ? menos_.size() : 0) + inteiros + grupos * grupo_.size() +
                            (nDecimais > 0 ? decimal_.size() + nDecimais : 0);
  if (t.size() != tamanho) // the row before's text is mostly as long
    t.resize(tamanho);
  QChar *p = t.data();
  const auto poe = [&p](const QString &s) {
    for (const QChar c : s)
      *p++ = c;
  };
  if (menos)
    poe(menos_);
  // The digits before the first separator, then three at a time.
  for (int i = 0, ate = inteiros - 3 * grupos; i < inteiros; ate = i + 3) {
    if (i > 0)
      poe(grupo_);
    for (; i < ate; ++i)
      *p++ = QLatin1Char(digitos[i]);
  }
  if (nDecimais > 0) {
    poe(decimal_);
    for (int i = 0; i < nDecimais; ++i)
      *p++ = QLatin1Char(decimais[i]);
  }
}

void TextoColunaCsv::inteiro(qint64 n, QString &saida) const {
  char b[24];
  const auto r = std::to_chars(b, b + sizeof b, n < 0 ? -n : n);
  const int digitos = int(r.ptr - b);
  monta(n < 0, b, digitos, n <= -semGrupo_ || n >= semGrupo_, nullptr, 0, saida);
}

// "#,##0.00": the amount's cents (the fourth decimal's half rounded away
// from zero), a group separator between thousands, a minus unless every digit
// shown is a zero. A double is taken as an amount without the general look at
// the value's kind.
void TextoColunaCsv::quantia(const QVariant &lido, QString &saida) const {
  std::optional<Money> q;
  if (lido.typeId() == QMetaType::Double)
    q = Money::fromDoubleChecked(*static_cast<const double *>(lido.constData()));
  const Money m = q ? *q : Money::fromVariant(lido);
  const qint64 raw = m.raw();
  const quint64 a = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
  constexpr quint64 porCentimo = quint64(Money::Unit) / 100;
  const quint64 centimos = a / porCentimo + (a % porCentimo >= porCentimo / 2 ? 1 : 0);
  char b[24];
  const auto r = std::to_chars(b, b + sizeof b, centimos / 100);
  const char decimais[2] = {char('0' + centimos % 100 / 10), char('0' + centimos % 10)};
  monta(raw < 0 && centimos != 0, b, int(r.ptr - b), true, decimais, 2, saida);
}
