#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a
// temporary file beside the target, which is renamed into place only when all
// of it was written. A failure leaves the old file (or none) as it was.
#include <QByteArray>
#include <QString>

class AtomicFile {
public:
  // replaceReadOnly: a read-only file at the path is replaced too, and the new
  // file is left writable. error gets a Portuguese text on failure.
  static bool write(const QString &path, const QByteArray &bytes, QString &error, bool replaceReadOnly = false);

  // The Portuguese texts of the writers, so that every writer speaks alike.
  static QString openError(const QString &path);
  static QString writeError(const QString &path);
  static QString commitError(const QString &path);
};
