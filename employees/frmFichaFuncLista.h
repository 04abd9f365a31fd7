#pragma once
// The employee window's list: its columns in their order, the employee's own and those of the tables his codes
// point to, through the card's look-ups; the pay columns only with the right to see pay. And what the card and
// the list both use to find a table and a field.
#include "forms/ConstrutorFicha.h"
#include "forms/RecordWindowConfig.h"

namespace frmFichaFunc {

// What the card and the list show for an employee without an IRS table.
inline constexpr const char *kSemTabelaIRS = "Tabela de IRS N/ Definido";

// The list's columns (c.colunaLista and the card's look-ups), declared once the card's fields are.
void configuraLista(RecordWindowConfig &c, bool comValores);

// A look-up of a table: the table, its key, its code and its description.
PesquisaCampo tabela(const char *t, const char *chave, const char *codigo, const char *descricao);

// The handle of the field of that object name (invalid when the year leaves it out).
template <class W> Controlo<W> pega(const FichaDeclarada &f, const char *nome) {
  for (const CampoFicha &c : f.campos)
    if (c.nome == QLatin1String(nome))
      return Controlo<W>{c.indice};
  return {};
}

} // namespace frmFichaFunc
