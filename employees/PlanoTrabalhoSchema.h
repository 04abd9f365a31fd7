#pragma once
// The daily work plans of the company-year database: Diario, one row per
// employee and day (unique on the pair), and DiarioMov, its lines on cost
// centres (plan lines of the whole day, the morning or the afternoon with a
// colour mark, and overtime lines of a number of hours). The work-plan window
// and the overtime register write them; the reclassified pay run reads them.
#include "platform/db/SchemaCatalogue.h"

#include <QStringList>

class DbDialect;

namespace PlanoTrabalhoSchema {

// The colour mark of a plan line, DiarioMov.StDiaMov (0, 1, 2; NULL on the
// overtime lines, read as 0). No step makes it: the work-plan window adds it
// when it opens on a year whose DiarioMov lacks it.
ColumnDef colunaMarcaCor();
// The statements that add it, in their order: the column, then the mark 0 on
// every line already there. They run on their own, outside a transaction.
QStringList acrescentaMarcaCor(const DbDialect &d);

// Declares the tables and their later schema step. Safe to call more than once.
void registerSchema();

} // namespace PlanoTrabalhoSchema
