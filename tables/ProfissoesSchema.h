#pragma once
// The official classifications the employee record points to: the national
// classification of professions (Profissoes), the education levels
// (HabilLiterarias) and the countries of origin (Paises), each with one row
// per code, and the columns of other tables that hold their keys.
#include "Classificacoes.h"

#include <QList>

namespace ProfissoesSchema {

// Declares the three tables in the company-year catalogue, with the step that
// brings an older year database up to them. Safe to call more than once.
void registerSchema();

// The columns that hold a profession's key: the employees' and the pay slips'
// (a slip keeps the employee's profession of its day).
QList<Classificacoes::Referencia> ReferenciasProfissao();
// The employees' education level.
QList<Classificacoes::Referencia> ReferenciasHabilitacao();
// The employees' country of origin.
QList<Classificacoes::Referencia> ReferenciasPais();

} // namespace ProfissoesSchema
