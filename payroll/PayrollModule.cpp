/*
 * Hands the catalogue a function under the name "payroll"; calling that function declares the
 * tables.
 */
#include "PayrollModule.h"

#include "PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace PayrollModule {

namespace {
void registra() {
  PayrollSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("payroll"), registra);
}

} // namespace PayrollModule
