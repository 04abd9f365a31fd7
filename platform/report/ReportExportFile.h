#pragma once
// What the export writers share: the file written whole or not at all, and
// the failure told in a Portuguese message.
#include <QByteArray>
#include <QString>

class ReportExportFile {
public:
  // False with the reason in `error` when the file cannot be written; a file
  // that was there stays as it was.
  static bool saveBytes(const QString &path, const QByteArray &bytes, QString *error);
  static void fail(QString *error, const QString &message) {
    if (error)
      *error = message;
  }
  static QString emptyMessage() { return QStringLiteral("Relatório para exportação vazio."); }
};
