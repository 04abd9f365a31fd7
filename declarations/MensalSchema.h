#pragma once
// The tables of the monthly declarations: DMR, Segurança Social and insurers' work tables, compensation funds.
#include "core/AvisosActualizacao.h"

#include <QDate>
#include <QString>

class DbConnection;

namespace MensalSchema {
void registerSchema();

// The statement of the declarations' code index ChkAlt_DMR (with
// `seNaoHouver`, made only where the name is free): one declaration to a
// code, and a declaration without a code (none or empty) counts as one with
// the empty code, so a second such is refused too.
QString indiceCodigoDMR(bool seNaoHouver = false);

// One income type of the monthly declaration of 2013: its code, its
// description and its notes (the long description).
struct TipoRendimento2013 {
  const char *codigo;
  const char *descricao;
  const char *notas;
};
// The seven, in the order they are written: A, A21, A22, A23, A20, A30, A2.
const TipoRendimento2013 (&TiposRendimento2013())[7];

// The income types the declaration needs, written into a year database whose TipoRendimento has none (A, A21,
// A22, A23, A20, A30, A2, with their notes and the ids 1 to 7: an empty table is dropped first and made again,
// without the version VerRend that the automatic update of the official list adds),
// dated `hoje` and signed by `utilizador`, in one transaction; a table with rows is left as it is. `cn` comes
// back opened anew with 120 seconds for both time-outs (as it was when it cannot be). False with erro: no type
// was written (the empty table may be gone; the next run makes it). `avisos` hears its beginning, three pieces
// of work and its end (a table with rows: the beginning alone).
bool preencheTiposRendimento(DbConnection &cn, const QString &utilizador, const QDate &hoje, QString &erro,
                             const AvisosActualizacao &avisos = {});
} // namespace MensalSchema
