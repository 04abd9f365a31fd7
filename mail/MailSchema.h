#pragma once
// The e-mail tables of the company-year database: the address lists.

namespace MailSchema {

// Declares ListaMail in the company-year catalogue. Safe to call more than
// once.
void registerSchema();

} // namespace MailSchema
