#pragma once
// Secrets the program must send on (service keys, passwords of outside
// services) are stored sealed: XSalsa20-Poly1305 (libsodium secretbox) under a
// key kept outside the databases, in the installation's key settings. A
// workstation that shares the databases needs the same key setting.
#include <QString>

namespace SecretBox {

// "[SB]" followed by base64 of nonce and box; the empty text stays empty.
QString seal(const QString &plain);
// The plain text of a sealed value. A value without the "[SB]" mark is taken as
// stored before sealing and comes back as it is. False when the box does not
// open (another installation's key, or tampered).
bool open(const QString &stored, QString &plain);
bool isSealed(const QString &stored);

} // namespace SecretBox
