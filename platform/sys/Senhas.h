#pragma once
// Password hashes: the one place where a typed password is hashed and checked,
// for every gate that asks for one (the users' log-in and password changes, a
// chart's password, a listing's password).
#include <QString>

namespace Senhas {

// Salted Argon2id hash of a password, exactly as given. Empty when hashing fails.
QString HashSenha(const QString &senha);
// True when the password (exactly as given) matches the stored hash; false for
// anything that is not an Argon2id hash.
bool VerificaSenha(const QString &senha, const QString &hash);
// True when the stored text is a password hash (and not the ciphered password
// of a database written before hashing).
bool EHashSenha(const QString &guardada);
// The compact form for a field of a fixed width (a listing's password):
// "$A$", the salt and a 16-byte Argon2id hash at the interactive work factors,
// in URL-safe base64 (47 characters). Empty when hashing fails.
QString HashCompacto(const QString &senha);
// True when the password (exactly as given) matches a compact hash.
bool VerificaCompacto(const QString &senha, const QString &guardada);
// True when the stored text is a compact hash.
bool EHashCompacto(const QString &guardada);
// Tests only: hash with the smallest work factors so that suites stay fast.
// Verification reads the factors from the hash itself either way.
void UsarLimitesMinimos(bool minimos);

} // namespace Senhas
