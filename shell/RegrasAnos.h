#pragma once
// The processing-year register's rules, as the store runs them: plain
// functions over a record (RegistoDados) and a connection, with no window.
// The rows are the context's company (ContextoRegisto::empresa), stamped with
// its user and working date; the working year's card hands its payroll values
// in the extras ("ValoresRecibo").
#include "forms/RecordStore.h"

namespace RegrasAnos {

// Inside the save: no second row of the same year for the company.
bool Regras(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro);
// After the row: its company (a new row) and the stamps of the change.
bool GravaControlo(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro);
// The working year's payroll values, stored last: when they fail, the row is not stored either.
bool GravaValoresRecibo(DbConnection &cn, RegistoDados &r, QString &erro);

// A year code as stored and looked up: four digits ("25" -> "0025"); empty
// for a text without a year (blank, not a number, or 0).
QString CodigoAno(const QString &texto);
QString TextoAnoRepetido(const QString &ano);

} // namespace RegrasAnos
