#pragma once
// The legal values of each processing year that the payroll carries in itself:
// minimum monthly wage, social support index (IAS), IRS surtax and the IRS
// Jovem bands. One row per year, from the published decrees and portarias; a
// year without a row has no values (the caller says so, it never borrows an
// older year's).
#include "platform/sys/Money.h"

#include <QString>
#include <array>
#include <optional>

struct ValoresLegaisAno {
  int ano = 0;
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

// The values of a year, or nothing when the system holds none for it.
std::optional<ValoresLegaisAno> doAno(int ano);
// First and last year the table covers.
int primeiroAno();
int ultimoAno();

} // namespace ValoresLegais
