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

namespace {

constexpr char MarcaCompacta[] = "$A$";
constexpr int TamanhoCompacto = 16;

} // namespace

QString HashCompacto(const QString &senha) {
  if (!iniciaSodium())
    return QString();
  const QByteArray s = senha.toUtf8();
  unsigned char sal[crypto_pwhash_SALTBYTES];
  randombytes_buf(sal, sizeof sal);
  unsigned char h[TamanhoCompacto];
  if (crypto_pwhash(h, sizeof h, s.constData(), quint64(s.size()), sal, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return QString();
  const auto b64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
  return QString::fromLatin1(MarcaCompacta) +
         QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(sal), sizeof sal).toBase64(b64)) +
         QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(h), sizeof h).toBase64(b64));
}

bool VerificaCompacto(const QString &senha, const QString &guardada) {
  if (!EHashCompacto(guardada) || !iniciaSodium())
    return false;
  const auto b64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
  const QByteArray sal = QByteArray::fromBase64(guardada.mid(3, 22).toLatin1(), b64);
  const QByteArray esperado = QByteArray::fromBase64(guardada.mid(25).toLatin1(), b64);
  if (sal.size() != crypto_pwhash_SALTBYTES || esperado.size() != TamanhoCompacto)
    return false;
  const QByteArray s = senha.toUtf8();
  unsigned char h[TamanhoCompacto];
  if (crypto_pwhash(h, sizeof h, s.constData(), quint64(s.size()), reinterpret_cast<const unsigned char *>(sal.data()),
                    crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                    crypto_pwhash_ALG_ARGON2ID13) != 0)
    return false;
  return sodium_memcmp(h, esperado.constData(), sizeof h) == 0;
}

bool EHashCompacto(const QString &guardada) {
  return guardada.startsWith(QLatin1String(MarcaCompacta));
}

} // namespace Senhas
