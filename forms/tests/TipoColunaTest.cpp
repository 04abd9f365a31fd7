// The kinds of a list's columns: the whole look each gives a column (over the
// look it had), the configured formats of quantities and rates, and what a
// column keeps of its own.
#include "forms/TipoColuna.h"
#include "platform/grid/GridColumn.h"

#include <gtest/gtest.h>

namespace {

using A = GridAlignment;
using V = GridValueType;
using T = TipoColuna;

struct Caso {
  T tipo;
  V valores;
  const char *formato, *formatoGrupo;
  A legenda, texto;
};

// Formats no default could give, so that each kind is seen to take the configured one it shows.
const FormatosColuna kFormatos{QStringLiteral("#0.0000"), QStringLiteral("0.0"), QString()};

const Caso kCasos[] = {
    {T::Id, V::Text, "", "", A::Left, A::Left},
    {T::Texto, V::Text, "", "", A::Left, A::Left},
    {T::TextoCentrado, V::Text, "", "", A::Centre, A::Left},
    {T::Lista, V::Integer, "", "", A::Left, A::Left},
    {T::Data, V::Date, "dd-MM-yyyy", "dd-MM-yyyy", A::Centre, A::Centre},
    {T::DataEsquerda, V::Date, "dd-MM-yyyy", "dd-MM-yyyy", A::Left, A::Left},
    {T::Valor, V::Money, "#,##0.00; ; ", "#,##0.00; ; ", A::Centre, A::Right},
    {T::Quantidade, V::Money, "#0.0000; ; ", "#0.0000; ; ", A::Centre, A::Right},
    {T::Percentagem, V::Money, "0.0; ; ", "0.0; ; ", A::Centre, A::Right},
    {T::Contagem, V::Money, "##; ; ", "#0.0000; ; ", A::Centre, A::Right},
    {T::SimNao, V::Integer, "\"Sim\";\"Não \";\"Não\"", "\"Sim\";\"Não \";\"Não\"", A::Centre, A::Left},
};

// A column that already had another look and settings of its own.
GridColumn usada() {
  GridColumn g;
  g.key = g.dataField = QStringLiteral("Coluna");
  g.caption = QStringLiteral("Coluna");
  g.width = 1200;
  g.noValueText = QStringLiteral("N/ Definido");
  g.groupPrefix = QStringLiteral("Coluna: ");
  g.valueType = V::Boolean;
  g.format = g.groupFormat = QStringLiteral("x");
  g.headerAlignment = g.textAlignment = A::Right;
  return g;
}

} // namespace

TEST(TipoColuna, EachKindGivesItsWholeLookAndTheColumnKeepsTheRest) {
  for (const Caso &c : kCasos) {
    GridColumn g = usada();
    const int tipo = int(c.tipo);
    EXPECT_EQ(&DaTipo(g, c.tipo, kFormatos), &g);
    EXPECT_EQ(g.valueType, c.valores) << tipo;
    EXPECT_EQ(g.format, QString::fromUtf8(c.formato)) << tipo;
    EXPECT_EQ(g.groupFormat, QString::fromUtf8(c.formatoGrupo)) << tipo;
    EXPECT_EQ(g.headerAlignment, c.legenda) << tipo;
    EXPECT_EQ(g.textAlignment, c.texto) << tipo;
    EXPECT_EQ(g.caption, QStringLiteral("Coluna")) << tipo;
    EXPECT_EQ(g.noValueText, QStringLiteral("N/ Definido")) << tipo;
    EXPECT_EQ(g.groupPrefix, QStringLiteral("Coluna: ")) << tipo;
    // Only a key is taken out of sight and out of the column chooser.
    const bool id = c.tipo == T::Id;
    EXPECT_EQ(g.width, id ? 0 : 1200) << tipo;
    EXPECT_EQ(g.visible, !id) << tipo;
  }
}
