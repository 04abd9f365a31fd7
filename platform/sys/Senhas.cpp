#include "Senhas.h"

#include <atomic>
#include <sodium.h>

namespace Senhas {

namespace {

std::atomic<bool> g_minimos{false};

bool iniciaSodium() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

} // namespace

void UsarLimitesMinimos(bool minimos) {
  g_minimos = minimos;
}

QString HashSenha(const QString &senha) {
  if (!iniciaSodium())
    return QString();
  const QByteArray s = senha.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  const bool minimos = g_minimos;
  const unsigned long long ops = minimos ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const size_t mem = minimos ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (crypto_pwhash_str_alg(out, s.constData(), static_cast<unsigned long long>(s.size()), ops, mem,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return QString();
  return QString::fromLatin1(out);
}

bool VerificaSenha(const QString &senha, const QString &hash) {
  if (!iniciaSodium() || !EHashSenha(hash))
    return false;
  const QByteArray s = senha.toUtf8();
  const QByteArray h = hash.trimmed().toLatin1();
  return crypto_pwhash_str_verify(h.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}

bool EHashSenha(const QString &guardada) {
  return guardada.trimmed().startsWith(QStringLiteral("$argon2id$"));
}

} // namespace Senhas
