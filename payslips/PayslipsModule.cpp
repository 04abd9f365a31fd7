#include "PayslipsModule.h"

#include "ModelosRecibo.h"
#include "ReclassificacaoSchema.h"
#include "TransferenciasSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace PayslipsModule {

namespace {
void registra() {
  ModelosRecibo::registerSchema();
  ReclassificacaoSchema::registerSchema();
  TransferenciasSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("payslips"), registra);
}

} // namespace PayslipsModule
