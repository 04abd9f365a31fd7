#pragma once
// The filling of a statutory file's records: per record, a table from the row read (and what was computed of it
// before) to the layout's fields, each field found by its name in the layout and its source on the same line.
#include "core/RegistoFixo.h"

#include <QDate>
#include <QString>
#include <functional>
#include <variant>
#include <vector>

// A field's value as the record takes it, in the type the record writes it from.
using ValorCampo = std::variant<QString, qlonglong, Money, QDate>;

// One line of a record's filling: the field by its name in the layout, and where its value comes from.
template <class Dados> struct Preenche {
  QString campo;
  std::function<ValorCampo(const Dados &)> valor;
};
template <class Dados> using Preenchimento = std::vector<Preenche<Dados>>;

template <class Dados> Preenche<Dados> campo(const char *nome, std::function<ValorCampo(const Dados &)> valor) {
  return {QString::fromLatin1(nome), std::move(valor)};
}

// A value computed before the filling, kept in the record's data.
template <class Dados, class T> auto dado(T Dados::*membro) {
  return [membro](const Dados &d) { return ValorCampo(d.*membro); };
}

// Every field of the table set from the data, in the table's order.
template <class Dados> void preenche(RegistoFixo::Registo &r, const Dados &d, const Preenchimento<Dados> &tabela) {
  for (const Preenche<Dados> &p : tabela)
    std::visit([&](auto &&v) { r.set(p.campo, std::move(v)); }, p.valor(d));
}
