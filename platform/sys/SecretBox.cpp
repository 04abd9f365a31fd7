#include "SecretBox.h"

#include "AppSettings.h"

#include <QByteArray>
#include <sodium.h>

namespace {

const QString Marca = QStringLiteral("[SB]");
const QString NomeChave = QStringLiteral("ChaveSelagem");

// The installation's sealing key, made once on first use.
QByteArray chave() {
  if (sodium_init() < 0)
    return QByteArray();
  QByteArray k = QByteArray::fromBase64(AppSettings::installationKey(NomeChave, QString()).toLatin1());
  if (k.size() == crypto_secretbox_KEYBYTES)
    return k;
  k.resize(crypto_secretbox_KEYBYTES);
  crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(k.data()));
  if (!AppSettings::setInstallationKey(NomeChave, QString::fromLatin1(k.toBase64())))
    return QByteArray();
  return k;
}

} // namespace

namespace SecretBox {

bool isSealed(const QString &stored) {
  return stored.startsWith(Marca);
}

QString seal(const QString &plain) {
  if (plain.isEmpty())
    return QString();
  const QByteArray k = chave();
  if (k.isEmpty())
    return QString();
  const QByteArray msg = plain.toUtf8();
  QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + msg.size(), Qt::Uninitialized);
  auto *nonce = reinterpret_cast<unsigned char *>(out.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(msg.constData()),
                        quint64(msg.size()), nonce, reinterpret_cast<const unsigned char *>(k.constData()));
  return Marca + QString::fromLatin1(out.toBase64());
}

bool open(const QString &stored, QString &plain) {
  plain.clear();
  if (!isSealed(stored)) {
    plain = stored;
    return true;
  }
  const QByteArray box = QByteArray::fromBase64(stored.mid(Marca.size()).toLatin1());
  if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
    return false;
  const QByteArray k = chave();
  if (k.isEmpty())
    return false;
  const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
  const qsizetype len = box.size() - qsizetype(crypto_secretbox_NONCEBYTES);
  QByteArray msg(len - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(msg.data()), nonce + crypto_secretbox_NONCEBYTES,
                                 quint64(len), nonce, reinterpret_cast<const unsigned char *>(k.constData())) != 0)
    return false;
  plain = QString::fromUtf8(msg);
  return true;
}

} // namespace SecretBox
