#pragma once
// Reads a code-page text file line by line (LF or CR LF), without holding the
// whole file.
#include "CodePageText.h"

#include <QFile>

class CodePageReader {
public:
  CodePageReader(const QString &path, CodePageText::CodePage cp);

  bool open(QString &error);
  bool atEnd() const;
  // The next line without its line end.
  QString readLine();

private:
  QFile file_;
  CodePageText::CodePage cp_;
};
