#pragma once
// Writes a code-page text file line by line. Nothing reaches the target until
// commit(): the lines go to a temporary file that commit() renames into
// place, so a run that fails half-way leaves the old file untouched.
#include "CodePageText.h"

#include "AtomicFile.h"
#include <memory>

class CodePageWriter {
public:
  CodePageWriter(const QString &path, CodePageText::CodePage cp, CodePageText::LineEnd eol);
  ~CodePageWriter(); // without commit() the temporary file is removed

  bool open(QString &error);
  void write(const QString &text);     // no line end
  void writeLine(const QString &line); // the line and the line end
  // Bytes already in the file's code page, line ends included (a writer
  // that encodes many lines itself hands them over a block at a time).
  void writeEncoded(const QByteArray &bytes);
  const QByteArray &lineEnd() const { return eol_; }
  // Renames into place; false with a Portuguese text when anything failed.
  bool commit(QString &error);

  int replacedCharacters() const { return replaced_; } // written as "?"

private:
  QString path_;
  CodePageText::CodePage cp_;
  QByteArray eol_;
  std::unique_ptr<AtomicSaveFile> file_;
  bool failed_ = false;
  int replaced_ = 0;
};
