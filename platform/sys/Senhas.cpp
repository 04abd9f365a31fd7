#include "Senhas.h"

#include <QByteArray>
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
constexpr auto Base64Compacto = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// The compact form's Argon2id of a password with its salt, at the interactive work factors.
bool argon2Compacto(const QByteArray &senha, const unsigned char *sal, unsigned char (&h)[TamanhoCompacto]) {
  return crypto_pwhash(h, sizeof h, senha.constData(), quint64(senha.size()), sal, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                       crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

} // namespace

QString HashCompacto(const QString &senha) {
  if (!iniciaSodium())
    return QString();
  unsigned char sal[crypto_pwhash_SALTBYTES];
  randombytes_buf(sal, sizeof sal);
  unsigned char h[TamanhoCompacto];
  if (!argon2Compacto(senha.toUtf8(), sal, h))
    return QString();
  return QString::fromLatin1(MarcaCompacta) +
         QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(sal), sizeof sal).toBase64(Base64Compacto)) +
         QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(h), sizeof h).toBase64(Base64Compacto));
}

bool VerificaCompacto(const QString &senha, const QString &guardada) {
  if (!EHashCompacto(guardada) || !iniciaSodium())
    return false;
  const QByteArray sal = QByteArray::fromBase64(guardada.mid(3, 22).toLatin1(), Base64Compacto);
  const QByteArray esperado = QByteArray::fromBase64(guardada.mid(25).toLatin1(), Base64Compacto);
  if (sal.size() != crypto_pwhash_SALTBYTES || esperado.size() != TamanhoCompacto)
    return false;
  unsigned char h[TamanhoCompacto];
  if (!argon2Compacto(senha.toUtf8(), reinterpret_cast<const unsigned char *>(sal.data()), h))
    return false;
  return sodium_memcmp(h, esperado.constData(), sizeof h) == 0;
}

bool EHashCompacto(const QString &guardada) {
  return guardada.startsWith(QLatin1String(MarcaCompacta));
}

} // namespace Senhas
