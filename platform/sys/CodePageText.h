#pragma once
// Text files in the Windows-1252 and ISO-8859-1 code pages, which the
// statutory and bank files and the older definition files still use.
// Conversion goes through iconv. A character the code page cannot hold is
// written as "?" (one "?" per character, emoji included) and counted, so a
// caller can refuse or warn. Bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) are read as the control characters of the
// same number, as Windows does, so nothing read is lost.
#include <QByteArray>
#include <QString>
#include <QStringList>

class CodePageText {
public:
  enum class CodePage { Windows1252, Latin1 };
  enum class LineEnd { CrLf, Lf };

  static QByteArray encode(const QString &text, CodePage cp, int *replaced = nullptr);
  static QString decode(const QByteArray &bytes, CodePage cp);
  static QByteArray lineEnd(LineEnd e);

  // Whole files. Reading gives the text as it stands (line ends included).
  static bool readFile(const QString &path, CodePage cp, QString &text, QString &error);
  // Lines separated by LF or CR LF; a last line end does not make an empty line.
  static bool readLines(const QString &path, CodePage cp, QStringList &lines, QString &error);
  // Written through a temporary file renamed into place.
  static bool writeFile(const QString &path, const QString &text, CodePage cp, QString &error, int *replaced = nullptr);
  // Every line followed by the line end, the last one included.
  static bool writeLines(const QString &path, const QStringList &lines, CodePage cp, LineEnd eol, QString &error,
                         int *replaced = nullptr);

  static QString readError(const QString &path);
};
