/*
 * Enters the mail tables in SchemaCatalogue under "mail", with registra as the function that
 * declares them.
 */
#include "MailModule.h"

#include "MailSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace MailModule {

namespace {
void registra() {
  MailSchema::registerSchema();
}
} // namespace

void registerSchema() {
  SchemaCatalogue::registerModule(QStringLiteral("mail"), registra);
}

} // namespace MailModule
