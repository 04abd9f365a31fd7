#include "ReportExportFile.h"

#include "platform/sys/AtomicFile.h"

bool ReportExportFile::saveBytes(const QString &path, const QByteArray &bytes, QString *error) {
  AtomicSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    fail(error, QStringLiteral("Não foi possível gravar o ficheiro %1: %2").arg(path, file.errorString()));
    return false;
  }
  return true;
}
