#include "CodePageReader.h"

#include <QFileInfo>

CodePageReader::CodePageReader(const QString &path, CodePageText::CodePage cp) : file_(path), cp_(cp) {}

bool CodePageReader::open(QString &error) {
  error.clear();
  if (QFileInfo(file_.fileName()).isDir() || !file_.open(QIODevice::ReadOnly)) {
    error = CodePageText::readError(file_.fileName());
    return false;
  }
  return true;
}

bool CodePageReader::atEnd() const {
  return !file_.isOpen() || file_.atEnd();
}

QString CodePageReader::readLine() {
  if (!file_.isOpen())
    return QString();
  QByteArray b = file_.readLine();
  if (b.endsWith('\n'))
    b.chop(1);
  if (b.endsWith('\r'))
    b.chop(1);
  return CodePageText::decode(b, cp_);
}
