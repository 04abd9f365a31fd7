#include "PayslipsModule.h"

#include "ModelosRecibo.h"
#include "ReclassificacaoSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace PayslipsModule {

namespace {
void registra() {
  ModelosRecibo::registerSchema();
  ReclassificacaoSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("payslips"), registra);
}

} // namespace PayslipsModule
