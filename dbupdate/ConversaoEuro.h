#pragma once
// The stored money amounts of a company-year database converted from escudos
// to euros (200.482 escudos to the euro, each amount to the cent, a half cent
// to the even one): the pay codes, standing deductions and remunerations, the
// employees' pay (hourly and daily pay worked out again), the pay slips with
// their lines and totals, the reclassified slips and, when asked, the older
// IRS tables' limits. One step in one transaction under the database's lock,
// marked by the table ConversaoEuro (the limits by ConversaoEuroIRS), which it
// creates: a database converted once is never divided again.
#include <QString>
#include <functional>

class DbConnection;
class Money;

namespace ConversaoEuro {

// An amount in escudos in euros.
Money converte(const Money &escudos);

// Whether the database was already converted; false with erro when it cannot be told.
bool convertida(DbConnection &c, bool &sim, QString &erro);

// What a run shows as it goes: bar 1 the rows of the table being converted,
// bar 2 the lines of the slip being converted (after the slip, once per
// slip), each opened with its caption and its number of rows (a table or a
// slip without rows shows none), advanced row by row and closed; and each of
// the eight tables of a run once it is converted.
struct Progresso {
  std::function<void(int barra, const QString &legenda, int maximo)> inicia;
  std::function<void(int barra)> avanca;
  std::function<void(int barra)> termina;
  std::function<void()> tabelaFeita;
};

// Converts every table (with `tabelasIRS`, the IRS tables' limits too, unless
// converted on their own before). False with the failing table's text
// ("Falha Conversão Descontos!") and the reason in erro: nothing is left
// converted then.
bool executa(DbConnection &c, bool tabelasIRS, QString &erro, const Progresso &progresso = {});
// The IRS tables' limits alone, once (their own marker, ConversaoEuroIRS).
bool executaIRS(DbConnection &c, QString &erro, const Progresso &progresso = {});

} // namespace ConversaoEuro
