// The CSV's cell texts made straight from the values as read are the texts
// the grid shows: every value of a table of awkward ones, under every kind of
// column and in more than one language, against the column's own text of its
// typed value.
#include "listings/TextoColunaCsv.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

GridColumn coluna(GridValueType tipo, const char *formato = "") {
  GridColumn c;
  c.key = c.dataField = c.caption = QStringLiteral("C");
  c.valueType = tipo;
  c.format = QString::fromUtf8(formato);
  return c;
}

QList<QVariant> valores() {
  QList<QVariant> v = {QVariant(),
                       QVariant(QMetaType::fromType<QString>()),
                       QVariant(QMetaType::fromType<double>()),
                       QString(),
                       QStringLiteral(""),
                       QStringLiteral("  Ana  "),
                       QStringLiteral("Conceição €"),
                       QStringLiteral("12,5"),
                       QStringLiteral("2026-02-11"),
                       true};
  for (qlonglong n : {0LL, 7LL, -7LL, 999LL, -999LL, 1000LL, 9999LL, -9999LL, 10000LL, -12345LL, 123456789LL,
                      999999999999999LL, -999999999999999LL, 1000000000000000LL, -1000000000000000LL,
                      std::numeric_limits<qlonglong>::max(), std::numeric_limits<qlonglong>::min() + 1}) {
    v << n;
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
      v << int(n);
  }
  for (double d : {0.0, -0.0, 0.004, -0.004, 0.005, -0.005, 0.015, 2.675, -0.01, 1.75, 1250.5, -1234.5, 99999.999,
                   1234567.89, -9999999.995, 123456789012.125, 1e15, 0.1 + 0.2, 12.0})
    v << d;
  // Halves of a cent and of the fourth decimal, and the ends of an amount.
  for (double d : {999.995, -999.995, 0.00005, -0.00005, 0.00499, 922337203685477.0, -922337203685477.0, 9.2e17})
    v << d;
  return v;
}

} // namespace

TEST(TextoColunaCsv, EveryValueReadsAsTheGridShowsItUnderEveryKindOfColumn) {
  GridColumn lista = coluna(GridValueType::Number);
  lista.valueList.add(1, QStringLiteral("Um"));
  GridColumn semValor = coluna(GridValueType::Text);
  semValor.noValueText = QStringLiteral("(nada)");
  GridColumn quantiaSemValor = coluna(GridValueType::Money);
  quantiaSemValor.noValueText = QStringLiteral("-");
  const QList<GridColumn> colunas = {coluna(GridValueType::Text),
                                     coluna(GridValueType::Number),
                                     coluna(GridValueType::Integer),
                                     coluna(GridValueType::Money),
                                     coluna(GridValueType::Money, "0.000"),
                                     coluna(GridValueType::Number, "#,##0.0"),
                                     coluna(GridValueType::Date),
                                     coluna(GridValueType::Boolean),
                                     lista,
                                     semValor,
                                     quantiaSemValor};
  const QLocale antes;
  for (const char *lingua : {"pt_PT", "en_US", "de_CH", "fr_FR", "ar_EG"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(lingua)));
    for (const GridColumn &c : colunas) {
      const TextoColunaCsv t(c);
      for (const QVariant &v : valores())
        EXPECT_EQ(t.texto(v), c.displayText(c.typedValue(v)))
            << lingua << ", kind " << int(c.valueType) << " '" << c.format.toStdString() << "', value " << v.typeName()
            << " " << v.toString().toStdString();
      // The export makes each column's texts in one string, row after row:
      // nothing of the value before may stay in it (each value also comes
      // after a longer one and before a null).
      QString reusada;
      for (const QVariant &v : valores())
        for (const QVariant &w : {QVariant(qlonglong(-123456789012)), v, QVariant(QMetaType::fromType<double>())}) {
          t.texto(w, reusada);
          EXPECT_EQ(reusada, c.displayText(c.typedValue(w)))
              << "after the value before, " << lingua << ", kind " << int(c.valueType) << ", value " << w.typeName()
              << " " << w.toString().toStdString();
        }
    }
  }
  QLocale::setDefault(antes);
}

// The texts of values that repeat (small whole numbers, a look-up column's
// codes) are made once and given again: each value, asked over and over in
// a mixed order, more of them than are kept, still reads as its own.
TEST(TextoColunaCsv, ValuesThatRepeatKeepTheirOwnTexts) {
  GridColumn lista = coluna(GridValueType::Number);
  for (int n = 0; n < 5000; n += 7)
    lista.valueList.add(n, QStringLiteral("Código %1").arg(n));
  GridColumn listaTexto = coluna(GridValueType::Text);
  listaTexto.valueList.add(QStringLiteral("A"), QStringLiteral("Letra A"));
  for (const GridColumn &c : {coluna(GridValueType::Number), lista, listaTexto}) {
    const TextoColunaCsv t(c);
    QString reusada;
    for (int volta = 0; volta < 2; ++volta)
      for (int n = -3; n < 6000; n += (n < 1100 ? 1 : 97)) {
        const int valor = volta == 0 ? n : 6000 - n;
        for (const QVariant &v : {QVariant(valor), QVariant(qlonglong(valor)),
                                  QVariant(QString::number(valor % 3 ? valor : 0)), QVariant(QStringLiteral("A"))}) {
          t.texto(v, reusada);
          ASSERT_EQ(reusada, c.displayText(c.typedValue(v)))
              << "kind " << int(c.valueType) << ", value " << v.typeName() << " " << v.toString().toStdString();
        }
      }
  }
}
