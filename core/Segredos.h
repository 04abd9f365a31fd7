#pragma once
// Passwords the program must send on (the mail server's, the Segurança Social
// Direta one) are kept sealed under the installation key (SecretBox), as the
// service keys are. Older versions kept them under the legacy cipher with a
// key word built into the program or stored beside them (the mail key word "QZ7",
// the company's code or Segurança Social number): such values still read, and
// are sealed once by SelaSegredosAntigos or at the next save.
#include <QString>

class DbConnection;

namespace Segredos {

// Width of the text columns that hold a sealed password: a password of up to
// 100 bytes fits once sealed.
constexpr int LarguraSelada = 200;

// The stored form of a password: sealed; the empty text stays empty.
QString Sela(const QString &claro);
// The clear text of a stored password: a sealed one opened with the
// installation key, an older one deciphered under its legacy key word. Empty
// when neither opens (another installation's key, a changed key word).
QString Abre(const QString &guardada, const QString &chaveAntiga);
// True for a stored value in an older form (not empty, not sealed).
bool Antiga(const QString &guardada);

// Legacy key words: the mail password of the settings, a company's own mail
// password, a company's Segurança Social Direta password.
QString ChaveSMTP();
QString ChaveSMTPEmpresa(const QString &codEmp);
QString ChaveSSDireta(const QString &nss);

// Seals, in one transaction, every password a main database still keeps in
// an older form (the settings' service key and mail password, the companies'
// mail and Segurança Social Direta passwords). False with the reason.
bool SelaSegredosAntigos(DbConnection &principal, QString *erro = nullptr);

} // namespace Segredos
