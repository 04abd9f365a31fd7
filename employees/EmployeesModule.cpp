/*
 * Registers under "employees" a callback that declares the employee tables, leaving the catalogue
 * to run it.
 */
#include "EmployeesModule.h"

#include "EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace EmployeesModule {

namespace {
void registra() {
  EmployeesSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("employees"), registra);
}

} // namespace EmployeesModule
