#include "AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
QString shown(const QString &path) {
  return QDir::toNativeSeparators(path);
}
} // namespace

QString AtomicFile::openError(const QString &path) {
  const QFileInfo fi(path);
  if (path.trimmed().isEmpty())
    return QStringLiteral("Não foi indicado o nome do ficheiro a gravar.");
  if (fi.isDir())
    return QStringLiteral("Não foi possível gravar o ficheiro %1: o nome indicado é uma pasta.").arg(shown(path));
  if (!fi.absoluteDir().exists())
    return QStringLiteral("Não foi possível gravar o ficheiro %1: a pasta %2 não existe.")
        .arg(shown(path), shown(fi.absolutePath()));
  return QStringLiteral("Não foi possível gravar o ficheiro %1: sem permissão de escrita na pasta %2.")
      .arg(shown(path), shown(fi.absolutePath()));
}

QString AtomicFile::writeError(const QString &path) {
  return QStringLiteral("Não foi possível gravar o ficheiro %1: falha na escrita (disco cheio ou sem acesso). O "
                        "ficheiro anterior ficou como estava.")
      .arg(shown(path));
}

QString AtomicFile::commitError(const QString &path) {
  return QStringLiteral("Não foi possível substituir o ficheiro %1: verifique se está em uso ou protegido. O "
                        "ficheiro anterior ficou como estava.")
      .arg(shown(path));
}

bool AtomicFile::write(const QString &path, const QByteArray &bytes, QString &error, bool replaceReadOnly) {
  error.clear();
  if (path.trimmed().isEmpty() || QFileInfo(path).isDir()) {
    error = openError(path);
    return false;
  }
  QFile::Permissions keep;
  if (replaceReadOnly && QFileInfo::exists(path)) {
    // The new file takes the old one's permissions: make them writable
    // first, as a document being replaced should not stay read-only.
    keep = QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser;
    QFile::setPermissions(path, keep);
  }
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    error = openError(path);
    return false;
  }
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    error = writeError(path);
    return false;
  }
  if (!f.commit()) {
    error = f.error() == QFileDevice::WriteError ? writeError(path) : commitError(path);
    return false;
  }
  return true;
}
