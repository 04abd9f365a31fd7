/*
 * Hands the schema catalogue one function, under the name "payslips", that registers the print
 * models' schema and then the transfers' schema.
 */
#include "PayslipsModule.h"

#include "ModelosRecibo.h"
#include "TransferenciasSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace PayslipsModule {

namespace {
void registra() {
  ModelosRecibo::registerSchema();
  TransferenciasSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("payslips"), registra);
}

} // namespace PayslipsModule
