#pragma once
// The first update steps of a company-year database (0 to 18, the first tab):
// the slip types and texts, the paying account, the export record, the
// configurable listings, the print models, the personnel register, the Social
// Security adjustment, the day and hour salaries, the negative values, the
// holidays' day marks, the social balance, the general adjustments, the staff
// census, the training, the accounting accounts, the social balance
// classifications, the slips' places and line kinds and the external workers.
// Each names the catalogue's own declarations of what it adds and moves the
// data of what it found missing only, so a table or column that was there
// keeps its rows and values and a second run changes nothing.
#include "PassoActualizacao.h"

#include "platform/sys/Money.h"

#include <QList>

namespace PassosSerie1 {

// The steps in index order (step 8 was never active and has none).
QList<PassoActualizacao> passos();

// An employee's hourly salary from the monthly base and the weekly hours
// (base × 12 / (hours × 52)) and the daily one from that rounded hourly
// salary × the hours of the day, each rounded to `decimais`, half to even;
// both 0 when the weekly hours are not above 0. False when the figures are
// beyond what the computation holds.
struct Vencimentos {
  Money hora;
  Money dia;
};
bool vencimentosDiaHora(Money base, Money horasSemana, Money horasDia, int decimais, Vencimentos &v);

} // namespace PassosSerie1
