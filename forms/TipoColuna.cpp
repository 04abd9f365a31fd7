/*
 * Sets up a grid column from its kind by looking the kind up in one constant table. DaTipo finds
 * the row, has texto join the configured number format with the row's own text, and writes value
 * type, formats and alignments to the column. A new kind needs a row in kAspectos, or DaTipo
 * leaves its columns untouched.
 */
#include "TipoColuna.h"

#include "platform/grid/GridColumn.h"

namespace {

// A format: the configured one it starts with, if any, and its own text.
enum class Base { Nenhuma, Quantidade, Percentagem, Moeda };
struct Formato {
  Base base;
  const char *texto;
};

// One line a kind.
struct Aspecto {
  TipoColuna tipo;
  GridValueType valores;
  Formato formato, formatoGrupo;
  GridAlignment legenda, texto;
  bool oculta;
};

using A = GridAlignment;
using V = GridValueType;
using T = TipoColuna;

// The sections after the first show nothing for a negative value and for zero.
constexpr Formato kNenhum{Base::Nenhuma, ""};
constexpr Formato kData{Base::Nenhuma, "dd-MM-yyyy"};
// With no currency format configured this becomes "#,##0.00; ; ", so 1234.5 is shown while 0 and
// -3 leave a blank cell.
constexpr Formato kValor{Base::Moeda, "; ; "};
constexpr Formato kQuantidade{Base::Quantidade, "; ; "};
constexpr Formato kPercentagem{Base::Percentagem, "; ; "};
constexpr Formato kContagem{Base::Nenhuma, "##; ; "};
// Sections run positive, negative, zero: 1 reads "Sim", 0 reads "Não", and a negative value also
// reads as no.
constexpr Formato kSimNao{Base::Nenhuma, "\"Sim\";\"Não \";\"Não\""};

constexpr Aspecto kAspectos[] = {
    {T::Id, V::Text, kNenhum, kNenhum, A::Left, A::Left, true},
    {T::Texto, V::Text, kNenhum, kNenhum, A::Left, A::Left, false},
    {T::TextoCentrado, V::Text, kNenhum, kNenhum, A::Centre, A::Left, false},
    {T::Lista, V::Integer, kNenhum, kNenhum, A::Left, A::Left, false},
    {T::Data, V::Date, kData, kData, A::Centre, A::Centre, false},
    {T::DataEsquerda, V::Date, kData, kData, A::Left, A::Left, false},
    {T::Valor, V::Money, kValor, kValor, A::Centre, A::Right, false},
    {T::Quantidade, V::Money, kQuantidade, kQuantidade, A::Centre, A::Right, false},
    {T::Percentagem, V::Money, kPercentagem, kPercentagem, A::Centre, A::Right, false},
    {T::Contagem, V::Money, kContagem, kQuantidade, A::Centre, A::Right, false},
    {T::SimNao, V::Integer, kSimNao, kSimNao, A::Centre, A::Left, false},
};

// Only the currency has a fallback; an empty quantity or percentage format leaves the first
// section empty.
QString texto(const Formato &f, const FormatosColuna &formatos) {
  const QString base = f.base == Base::Quantidade    ? formatos.quantidade
                       : f.base == Base::Percentagem ? formatos.percentagem
                       : f.base == Base::Moeda
                           ? (formatos.moeda.isEmpty() ? QStringLiteral("#,##0.00") : formatos.moeda)
                           : QString();
  return base + QString::fromUtf8(f.texto);
}

} // namespace

// Overwrites formats and alignments, so a caller's own choices for these go after the call.
GridColumn &DaTipo(GridColumn &g, TipoColuna tipo, const FormatosColuna &formatos) {
  for (const Aspecto &a : kAspectos) {
    if (a.tipo != tipo)
      continue;
    g.valueType = a.valores;
    g.format = texto(a.formato, formatos);
    g.groupFormat = texto(a.formatoGrupo, formatos);
    g.headerAlignment = a.legenda;
    g.textAlignment = a.texto;
    // Width and visibility are written only for a hidden kind; the others keep what the column
    // already had.
    if (a.oculta) {
      g.width = 0;
      g.visible = false;
    }
  }
  return g;
}
