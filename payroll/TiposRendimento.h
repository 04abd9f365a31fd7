#pragma once
// The income types of the company-year database (TipoRendimento): the codes
// of the tax authority's classification of income that pay codes point at
// (CodRemuneracoes.IdTR1Rem, IdTR2Rem) and the monthly declaration groups by.
// The engine half of the income-types window: the table's declaration, the
// row A82 that years from 2024 carry, and the in-use check of a delete.
#include "core/AvisosActualizacao.h"
#include "platform/sys/Relogio.h"
#include <QString>

class DbConnection;
struct TableDef;

namespace TiposRendimento {

TableDef Tabela();
// Declares TipoRendimento in the company-year catalogue (once).
void registerSchema();

// Adds the row A82 (user SYS, the clock's day, no version) in one transaction
// when no row has that code, whatever the year; a row A82 already there is
// left as it is. False with erro: nothing was written.
bool CriaTipoRendimentoA82(DbConnection &cn, QString &erro, const Relogio &relogio);

// Working year 2014 (Portaria n.º 15-A/2014): each of the income types A3, A4
// and A5 the year lacks, stamped with the clerk's code (an empty one written
// empty) and the clock's day; the holiday and Christmas allowance pay codes (flags SF and
// SN) are pointed at A3 and A4 when that type is added, in one transaction.
// Other years: nothing. Whatever the year, `cn` comes back opened anew with
// 120 seconds for both time-outs (as it was when it cannot be). False with
// erro: nothing was written. `avisos` hears
// its beginning, two pieces of work and its end (another year, or the three
// there: the beginning alone).
bool Portaria15A2014(DbConnection &cn, int ano, const QString &utilizador, QString &erro, const Relogio &relogio,
                     const AvisosActualizacao &avisos = {});

// Delete check: false with the reason when a pay code points at an income
// type of that code.
bool PodeEliminar(DbConnection &cn, const QString &codigo, QString &motivo);

// One income type's INSERT, its values written into the statement: the code
// cut to 4 characters, the description to 60, the notes to 1000, the day
// ("yyyy-MM-dd") as the change's and the creation's, and the clerk's code,
// each text with "´" for "'".
QString InstrucaoInsere(const QString &codigo, const QString &designacao, const QString &notas, const QString &dia,
                        const QString &utilizador);

QString DesignacaoA82();
QString ObservacoesA82();

} // namespace TiposRendimento
