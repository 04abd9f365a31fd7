#pragma once
// The legal values of each processing year that the payroll carries in itself:
// minimum monthly wage, social support index (IAS), IRS surtax and the IRS
// Jovem bands. One row per year, from the published decrees and portarias. A
// year after the last row takes the last row's values until its own are
// published (the supervisor can correct the wage and the surtax on the year's
// card); a year before the first row has no values (the caller says so).
#include "platform/sys/Money.h"

#include <QString>
#include <array>
#include <optional>

struct ValoresLegaisAno {
  int ano = 0;
  int anoValores = 0;  // the year of the row the values come from (ano, or the last row's year)
  Money salarioMinimo; // retribuição mínima mensal garantida
  Money ias;           // indexante dos apoios sociais
  Money sobretaxaIRS;  // percentagem
  // IRS Jovem, bands 1 to 5 (index 0 unused): the exempt percentage and the
  // yearly ceiling as a multiple of the IAS.
  std::array<Money, 6> taxaIsentoJovem{};
  std::array<Money, 6> factorIsentoJovem{};
  QString fonte; // the diplomas the values come from
};

namespace ValoresLegais {

// The values of a year (those of the last row for any later year), or nothing
// for a year before the table.
std::optional<ValoresLegaisAno> doAno(int ano);
// First and last year the table covers.
int primeiroAno();
int ultimoAno();

} // namespace ValoresLegais
