#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a
// temporary file beside the target, which is renamed into place only when all
// of it was written. A failure leaves the old file (or none) as it was.
#include <QByteArray>
#include <QFile>
#include <QIODevice>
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

// The one writer of whole files (every file the program replaces goes through
// it): written as a temporary file in the target's folder and renamed over the
// target by commit(). Where the folder's file system can hold a file without a
// name (a local Linux disk) the temporary file has none while it is written,
// and a crash leaves nothing. Where it cannot (FAT, SMB, NFS) the temporary
// file is "<name>.qvtmp-XXXXXX" (six letters or digits) beside the target; a
// crash leaves it there, and the next write of the same target removes every
// file of that pattern that no write under way holds. No other file is ever
// removed.
class AtomicSaveFile : public QIODevice {
public:
  explicit AtomicSaveFile(const QString &path, QObject *parent = nullptr);
  ~AtomicSaveFile() override; // without commit() the temporary file is removed

  // WriteOnly or ReadWrite (Append is refused). An existing target must be
  // writable; the new file takes its permissions.
  bool open(OpenMode mode) override;
  // Writes everything out and renames the file into place; false when
  // anything failed (the target as it was).
  bool commit();
  // Drops what was written; commit() then fails.
  void cancelWriting();

  QString fileName() const { return path_; }
  QFileDevice::FileError error() const { return error_; }
  qint64 size() const override;
  bool seek(qint64 pos) override;

  // The temporary file's name for a target: "<name>.qvtmp-" and six letters or digits.
  static bool isTemporaryOf(const QString &target, const QString &fileName);
  // Forces the named temporary file even where an unnamed one could be made
  // (the file systems without them, reproduced on a local disk).
  static void forceNamedTemporary(bool force);

protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(const char *data, qint64 size) override;

private:
  bool fail(QFileDevice::FileError e, const QString &text);
  bool createTemporary();
  bool materialize(QString &named);
  void discard();
  void removeLeftovers() const;

  QString path_;   // as given
  QString target_; // the file replaced (a link's target)
  QString named_;  // the temporary file's name; empty while it has none
  QFile file_;
  QFileDevice::FileError error_ = QFileDevice::NoError;
  bool cancelled_ = false;
};
