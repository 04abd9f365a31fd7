#pragma once
// The e-mail tables of the company-year database: the address lists and the
// message definitions (CfgMail).

namespace MailSchema {

// Declares ListaMail and CfgMail in the company-year catalogue. Safe to call more than
// once.
void registerSchema();

} // namespace MailSchema
