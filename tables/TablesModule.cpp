/*
 * Gathers the schema declarations of the reference tables into one function and hands it to the
 * catalogue under the name "tables", without calling it here. TablesSchema comes first;
 * SegSocialSchema calls it again itself, which is why these functions have to bear repeated calls.
 */
#include "TablesModule.h"

#include "BancosSchema.h"
#include "ClassificacoesSchema.h"
#include "ContratosSchema.h"
#include "EstruturaSchema.h"
#include "InstituicoesSchema.h"
#include "LugaresSchema.h"
#include "OficiaisSchema.h"
#include "PlanoFeriasSchema.h"
#include "ProfissoesSchema.h"
#include "SegSocialSchema.h"
#include "TablesSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace TablesModule {

namespace {
void registra() {
  TablesSchema::registerSchema();
  BancosSchema::registerSchema();
  EstruturaSchema::registerSchema();
  OficiaisSchema::registerSchema();
  ContratosSchema::registerSchema();
  ProfissoesSchema::registerSchema();
  ClassificacoesSchema::registerSchema();
  SegSocialSchema::registerSchema();
  PlanoFeriasSchema::registerSchema();
  InstituicoesSchema::registerSchema();
  LugaresSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("tables"), registra);
}

} // namespace TablesModule
