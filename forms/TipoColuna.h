#pragma once
// The kinds of a list's columns: how each shows its values. A kind gives a
// GridColumn its whole look (value type, display and group formats, caption
// and text alignment), so that a window names the kind of each column instead
// of setting the same formats by hand. The quantities and rates show the
// formats of the year's configuration, which the window hands over: the
// framework reads no configuration of its own.
#include <QString>

struct GridColumn;

enum class TipoColuna {
  Id,            // a row's key the list carries for its joins: never shown nor offered
  Texto,         // a text as it stands
  TextoCentrado, // a text under a centred caption
  Lista,         // a code shown through the value list its window gives it
  Data,          // a day, "dd-MM-yyyy", centred
  DataEsquerda,  // a day, "dd-MM-yyyy", at the left
  Valor,         // an amount, "#,##0.00"
  Quantidade,    // a quantity in the configured format
  Percentagem,   // a rate in the configured format
  Contagem,      // a whole count; its group rows in the quantity format
  SimNao         // a mark shown "Sim" or "Não"
};
// Amounts, quantities, rates and counts show nothing for zero or less.

// The configured formats of quantities and rates (ConfigBase's).
struct FormatosColuna {
  QString quantidade;
  QString percentagem;
  QString moeda; // the money kind's first section; empty: "#,##0.00"
};

// Gives g the look of its kind; its other settings stay. Returns g.
GridColumn &DaTipo(GridColumn &g, TipoColuna tipo, const FormatosColuna &formatos = {});
