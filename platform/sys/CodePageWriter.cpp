#include "CodePageWriter.h"

#include "AtomicFile.h"

CodePageWriter::CodePageWriter(const QString &path, CodePageText::CodePage cp, CodePageText::LineEnd eol)
    : path_(path), cp_(cp), eol_(CodePageText::lineEnd(eol)) {}

CodePageWriter::~CodePageWriter() {
  if (file_ && file_->isOpen())
    file_->cancelWriting();
}

bool CodePageWriter::open(QString &error) {
  error.clear();
  file_ = std::make_unique<AtomicSaveFile>(path_);
  if (path_.trimmed().isEmpty() || !file_->open(QIODevice::WriteOnly)) {
    error = AtomicFile::openError(path_);
    file_.reset();
    return false;
  }
  return true;
}

void CodePageWriter::write(const QString &text) {
  if (!file_ || failed_)
    return;
  int n = 0;
  const QByteArray b = CodePageText::encode(text, cp_, &n);
  replaced_ += n;
  if (file_->write(b) != b.size())
    failed_ = true;
}

void CodePageWriter::writeEncoded(const QByteArray &bytes) {
  if (file_ && !failed_ && file_->write(bytes) != bytes.size())
    failed_ = true;
}

void CodePageWriter::writeLine(const QString &line) {
  write(line);
  if (file_ && !failed_ && file_->write(eol_) != eol_.size())
    failed_ = true;
}

bool CodePageWriter::commit(QString &error) {
  error.clear();
  if (!file_) {
    error = AtomicFile::openError(path_);
    return false;
  }
  if (failed_) {
    file_->cancelWriting();
    file_.reset();
    error = AtomicFile::writeError(path_);
    return false;
  }
  const bool ok = file_->commit();
  const auto err = file_->error();
  file_.reset();
  if (!ok)
    error = err == QFileDevice::WriteError ? AtomicFile::writeError(path_) : AtomicFile::commitError(path_);
  return ok;
}
