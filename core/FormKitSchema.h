#pragma once
// The table of saved grid views (Layout), which lives in the main database and
// in each company-year database. Safe to call more than once.
#include "platform/db/SchemaCatalogue.h"

TableDef tabelaLayout();
void registerFormKitSchema();
