#pragma once
// The private temporary folder of one run of e-mails (the slips' PDFs, the
// messages' files), removed when the run ends. A run killed half-way cannot
// remove its own: its folder's name carries the process that made it, and
// the next run of the same kind removes every folder whose process is gone.
#include <QString>
#include <QTemporaryDir>

class PastaEnvio {
public:
  // tipo names the kind of run ("recibos"); base the folder the runs' folders
  // live in (the system's temporary folder unless a test gives its own).
  explicit PastaEnvio(const QString &tipo, const QString &base = QString());

  bool isValid() const { return dir_.isValid(); }
  QString path() const { return dir_.path(); }
  QString filePath(const QString &nome) const { return dir_.filePath(nome); }

  // Removes the folders of runs of that kind whose process no longer runs;
  // the number removed. Folders of running processes are left alone.
  static int LimpaAbandonadas(const QString &tipo, const QString &base = QString());
  // The start of the name of that kind's folders.
  static QString Prefixo(const QString &tipo);

private:
  QTemporaryDir dir_;
};
