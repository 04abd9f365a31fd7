#include "CodePageText.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <iconv.h>

namespace {

const char *iconvName(CodePageText::CodePage cp) {
  return cp == CodePageText::CodePage::Windows1252 ? "WINDOWS-1252" : "ISO-8859-1";
}

// One conversion descriptor per direction and code page, opened on first use
// in each thread (iconv descriptors keep state and are not shared).
class Converter {
public:
  Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok())
      iconv_close(cd_);
  }
  Converter(const Converter &) = delete;
  Converter &operator=(const Converter &) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts in; onInvalid is called for a sequence iconv refuses and returns
  // how many input bytes to skip after appending its own replacement to out.
  template <typename OnInvalid> QByteArray run(const QByteArray &in, OnInvalid onInvalid) {
    QByteArray out;
    if (!ok())
      return out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.reserve(in.size() * 2 + 16);
    char buf[4096];
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = size_t(in.size());
    while (srcLeft > 0) {
      char *dst = buf;
      size_t dstLeft = sizeof buf;
      const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, int(dst - buf));
      if (rc != size_t(-1))
        continue;
      if (errno == E2BIG)
        continue;
      // EILSEQ, or EINVAL for a cut sequence at the end.
      const size_t skip =
          std::min(srcLeft, size_t(onInvalid(out, reinterpret_cast<const unsigned char *>(src), srcLeft)));
      src += skip;
      srcLeft -= skip;
    }
    char *dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, int(dst - buf));
    return out;
  }

private:
  iconv_t cd_;
};

Converter &encoder(CodePageText::CodePage cp) {
  thread_local Converter w1252(iconvName(CodePageText::CodePage::Windows1252), "UTF-8");
  thread_local Converter latin1(iconvName(CodePageText::CodePage::Latin1), "UTF-8");
  return cp == CodePageText::CodePage::Windows1252 ? w1252 : latin1;
}

Converter &decoder(CodePageText::CodePage cp) {
  thread_local Converter w1252("UTF-8", iconvName(CodePageText::CodePage::Windows1252));
  thread_local Converter latin1("UTF-8", iconvName(CodePageText::CodePage::Latin1));
  return cp == CodePageText::CodePage::Windows1252 ? w1252 : latin1;
}

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
int utf8Length(unsigned char b) {
  if (b >= 0xF0)
    return 4;
  if (b >= 0xE0)
    return 3;
  if (b >= 0xC0)
    return 2;
  return 1;
}

} // namespace

QByteArray CodePageText::encode(const QString &text, CodePage cp, int *replaced) {
  // Both code pages give the characters below 0x80 and from 0xA0 to 0xFF the
  // byte of their own number: a text of those alone (the usual Portuguese
  // name) is written without the converter.
  QByteArray direta(text.size(), Qt::Uninitialized);
  qsizetype i = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u > 0xFF || (u >= 0x80 && u < 0xA0))
      break;
    direta[i++] = char(u);
  }
  if (i == text.size()) {
    if (replaced)
      *replaced = 0;
    return direta;
  }
  int count = 0;
  const QByteArray out = encoder(cp).run(text.toUtf8(), [&](QByteArray &o, const unsigned char *s, size_t left) {
    // The five bytes Windows-1252 leaves undefined were read as the C1
    // controls of the same number: write them back as they came.
    if (cp == CodePage::Windows1252 && left >= 2 && s[0] == 0xC2 &&
        (s[1] == 0x81 || s[1] == 0x8D || s[1] == 0x8F || s[1] == 0x90 || s[1] == 0x9D)) {
      o.append(char(s[1]));
      return 2;
    }
    o.append('?');
    ++count;
    return utf8Length(*s);
  });
  if (replaced)
    *replaced = count;
  return out;
}

QString CodePageText::decode(const QByteArray &bytes, CodePage cp) {
  const QByteArray utf8 = decoder(cp).run(bytes, [](QByteArray &o, const unsigned char *s, size_t) {
    o.append(QString(QChar(char16_t(*s))).toUtf8());
    return 1;
  });
  return QString::fromUtf8(utf8);
}

QByteArray CodePageText::lineEnd(LineEnd e) {
  return e == LineEnd::CrLf ? QByteArrayLiteral("\r\n") : "\n";
}

QString CodePageText::readError(const QString &path) {
  const QString shown = QDir::toNativeSeparators(path);
  if (!QFileInfo::exists(path))
    return QStringLiteral("O ficheiro %1 não existe.").arg(shown);
  return QStringLiteral("Não foi possível ler o ficheiro %1: sem permissão de leitura ou ficheiro em uso.").arg(shown);
}

bool CodePageText::readFile(const QString &path, CodePage cp, QString &text, QString &error) {
  error.clear();
  QFile f(path);
  if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly)) {
    error = readError(path);
    return false;
  }
  text = decode(f.readAll(), cp);
  return true;
}

bool CodePageText::readLines(const QString &path, CodePage cp, QStringList &lines, QString &error) {
  QString text;
  if (!readFile(path, cp, text, error))
    return false;
  lines = text.split(QLatin1Char('\n'));
  if (!text.isEmpty() && text.endsWith(QLatin1Char('\n')))
    lines.removeLast();
  if (text.isEmpty())
    lines.clear();
  for (QString &l : lines)
    if (l.endsWith(QLatin1Char('\r')))
      l.chop(1);
  return true;
}

bool CodePageText::writeFile(const QString &path, const QString &text, CodePage cp, QString &error, int *replaced) {
  return AtomicFile::write(path, encode(text, cp, replaced), error);
}

bool CodePageText::writeLines(const QString &path, const QStringList &lines, CodePage cp, LineEnd eol, QString &error,
                              int *replaced) {
  QByteArray bytes;
  int total = 0;
  const QByteArray end = lineEnd(eol);
  for (const QString &l : lines) {
    int n = 0;
    bytes += encode(l, cp, &n);
    bytes += end;
    total += n;
  }
  if (replaced)
    *replaced = total;
  return AtomicFile::write(path, bytes, error);
}
