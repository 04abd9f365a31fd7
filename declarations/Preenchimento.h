#pragma once
// A record's filling as a table: one line a field, the field by its name in the record's layout, where its value
// comes from and, for a field a record does not always carry, when it does. The writer of a statutory file declares
// one table a record over what it read for that record (`Dados`) and fills each record through it; what is truly
// computed (totals, rates, checks, the worker's place) is a named function of its own, run before the table or
// after it. Names are UTF-8, as the layouts' are.
#include "core/RegistoFixo.h"

#include <QDate>
#include <QString>

#include <functional>
#include <utility>
#include <variant>
#include <vector>

// A field's value as the record takes it, in the type the record writes it from.
using ValorCampo = std::variant<QString, qlonglong, Money, QDate>;

// One line of a record's filling: the field by its name in the layout, where its value comes from and, when the
// field is not always given, when it is (a field not given is left empty, as its layout writes an empty one).
template <class Dados> struct Preenche {
  QString campo;
  std::function<ValorCampo(const Dados &)> valor;
  std::function<bool(const Dados &)> quando{};
};
template <class Dados> using Preenchimento = std::vector<Preenche<Dados>>;

template <class Dados> Preenche<Dados> campo(const char *nome, std::function<ValorCampo(const Dados &)> valor) {
  return {QString::fromUtf8(nome), std::move(valor)};
}
template <class Dados> Preenche<Dados> campo(QString nome, std::function<ValorCampo(const Dados &)> valor) {
  return {std::move(nome), std::move(valor)};
}
template <class Dados>
Preenche<Dados> campoSe(const char *nome, std::function<bool(const Dados &)> quando,
                        std::function<ValorCampo(const Dados &)> valor) {
  return {QString::fromUtf8(nome), std::move(valor), std::move(quando)};
}

// A value worked out before the filling, kept in the record's data.
template <class Dados, class T> auto dado(T Dados::*membro) {
  return [membro](const Dados &d) { return ValorCampo(d.*membro); };
}

// The table with each field's name the layout's own text, which the record finds the soonest; a name the layout
// does not hold is kept, and the record refuses it as a field it does not know.
template <class Dados>
Preenchimento<Dados> naDefinicao(Preenchimento<Dados> tabela, const RegistoFixo::Definicao &def) {
  for (Preenche<Dados> &p : tabela)
    if (const int i = def.indice(p.campo); i >= 0)
      p.campo = def.campos().at(i).nome;
  return tabela;
}

// Sets the record's fields from the data, in the order of the table.
template <class Dados> void preenche(RegistoFixo::Registo &r, const Dados &d, const Preenchimento<Dados> &tabela) {
  for (const Preenche<Dados> &p : tabela)
    if (!p.quando || p.quando(d))
      std::visit([&](auto &&v) { r.set(p.campo, std::move(v)); }, p.valor(d));
}
