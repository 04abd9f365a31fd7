#include "AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <atomic>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
QString shown(const QString &path) {
  return QDir::toNativeSeparators(path);
}

std::atomic<bool> forcaComNome{false};

const QLatin1String kMarca(".qvtmp-");

QString nomeTemporario(const QString &target) {
  static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString n = target + kMarca;
  for (int i = 0; i < 6; ++i)
    n += QLatin1Char(letras[QRandomGenerator::global()->bounded(62)]);
  return n;
}

#ifdef Q_OS_UNIX
// The lock a write under way holds on its temporary file, for the whole file
// and the open file (not the process), so that a leftover can be told from
// a file another writer is still writing. False only when another open file
// holds it; a file system without locks gives true.
bool trancaEscrita(int fd) {
#ifdef F_OFD_SETLK
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &l) == 0 || (errno != EAGAIN && errno != EACCES);
#else
  Q_UNUSED(fd);
  return true;
#endif
}
#endif
} // namespace

QString AtomicFile::openError(const QString &path) {
  const QFileInfo fi(path);
  if (path.trimmed().isEmpty())
    return QStringLiteral("Não foi indicado o nome do ficheiro a gravar.");
  if (fi.isDir())
    return QStringLiteral("Não foi possível gravar o ficheiro %1: o nome indicado é uma pasta.").arg(shown(path));
  if (!fi.absoluteDir().exists())
    return QStringLiteral("Não foi possível gravar o ficheiro %1: a pasta %2 não existe.")
        .arg(shown(path), shown(fi.absolutePath()));
  return QStringLiteral("Não foi possível gravar o ficheiro %1: sem permissão de escrita na pasta %2.")
      .arg(shown(path), shown(fi.absolutePath()));
}

QString AtomicFile::writeError(const QString &path) {
  return QStringLiteral("Não foi possível gravar o ficheiro %1: falha na escrita (disco cheio ou sem acesso). O "
                        "ficheiro anterior ficou como estava.")
      .arg(shown(path));
}

QString AtomicFile::commitError(const QString &path) {
  return QStringLiteral("Não foi possível substituir o ficheiro %1: verifique se está em uso ou protegido. O "
                        "ficheiro anterior ficou como estava.")
      .arg(shown(path));
}

bool AtomicFile::write(const QString &path, const QByteArray &bytes, QString &error, bool replaceReadOnly) {
  error.clear();
  if (path.trimmed().isEmpty() || QFileInfo(path).isDir()) {
    error = openError(path);
    return false;
  }
  QFile::Permissions keep;
  if (replaceReadOnly && QFileInfo::exists(path)) {
    // The new file takes the old one's permissions: make them writable
    // first, as a document being replaced should not stay read-only.
    keep = QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser;
    QFile::setPermissions(path, keep);
  }
  AtomicSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    error = openError(path);
    return false;
  }
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    error = writeError(path);
    return false;
  }
  if (!f.commit()) {
    error = f.error() == QFileDevice::WriteError ? writeError(path) : commitError(path);
    return false;
  }
  return true;
}

// --- AtomicSaveFile -------------------------------------------------------------------

AtomicSaveFile::AtomicSaveFile(const QString &path, QObject *parent) : QIODevice(parent), path_(path) {}

AtomicSaveFile::~AtomicSaveFile() {
  discard();
}

void AtomicSaveFile::forceNamedTemporary(bool force) {
  forcaComNome = force;
}

bool AtomicSaveFile::isTemporaryOf(const QString &target, const QString &fileName) {
  static const QRegularExpression sufixo(QStringLiteral("^[A-Za-z0-9]{6}$"));
  const QString nome = QFileInfo(target).fileName() + kMarca;
  return fileName.size() == nome.size() + 6 && fileName.startsWith(nome) &&
         sufixo.match(fileName.mid(nome.size())).hasMatch();
}

bool AtomicSaveFile::fail(QFileDevice::FileError e, const QString &text) {
  error_ = e;
  setErrorString(text);
  return false;
}

qint64 AtomicSaveFile::size() const {
  return file_.isOpen() ? file_.size() : 0;
}

bool AtomicSaveFile::seek(qint64 pos) {
  return file_.isOpen() && QIODevice::seek(pos) && file_.seek(pos);
}

qint64 AtomicSaveFile::readData(char *data, qint64 maxSize) {
  return file_.isOpen() ? file_.read(data, maxSize) : -1;
}

qint64 AtomicSaveFile::writeData(const char *data, qint64 size) {
  if (cancelled_ || !file_.isOpen())
    return -1;
  const qint64 n = file_.write(data, size);
  if (n != size)
    fail(QFileDevice::WriteError, file_.errorString());
  return n;
}

bool AtomicSaveFile::open(OpenMode mode) {
  if (isOpen())
    return fail(QFileDevice::OpenError, QStringLiteral("O ficheiro já está aberto."));
  error_ = QFileDevice::NoError;
  cancelled_ = false;
  if ((mode & Append) || !(mode & WriteOnly) || path_.isEmpty())
    return fail(QFileDevice::OpenError, AtomicFile::openError(path_));
  const QFileInfo existente(path_);
  target_ = existente.isSymLink() && existente.exists() ? existente.canonicalFilePath() : path_;
  if (existente.isDir())
    return fail(QFileDevice::OpenError, AtomicFile::openError(path_));
  if (existente.exists() && !existente.isWritable())
    return fail(QFileDevice::WriteError, AtomicFile::openError(path_));
  removeLeftovers();
  if (!createTemporary())
    return false;
#ifdef Q_OS_UNIX
  struct stat st {};
  if (::stat(QFile::encodeName(target_).constData(), &st) == 0)
    ::fchmod(file_.handle(), st.st_mode & 07777);
#else
  if (existente.exists())
    QFile::setPermissions(named_, QFileInfo(target_).permissions());
#endif
  return QIODevice::open(mode | Unbuffered) || fail(QFileDevice::OpenError, AtomicFile::openError(path_));
}

// Unnamed where the file system can, named by the pattern otherwise; the
// write lock taken at once.
bool AtomicSaveFile::createTemporary() {
  named_.clear();
  const bool existe = QFileInfo::exists(target_);
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
  if (!forcaComNome) {
    const QByteArray pasta = QFile::encodeName(QFileInfo(target_).absolutePath());
    const int fd = ::open(pasta.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, existe ? 0600 : 0666);
    if (fd >= 0) {
      trancaEscrita(fd);
      if (file_.open(fd, ReadWrite, QFileDevice::AutoCloseHandle))
        return true;
      ::close(fd);
    }
  }
#endif
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    const QString nome = nomeTemporario(target_);
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(nome).constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, existe ? 0600 : 0666);
    if (fd < 0) {
      if (errno == EEXIST)
        continue;
      return fail(QFileDevice::OpenError, AtomicFile::openError(path_));
    }
    trancaEscrita(fd);
    named_ = nome;
    if (file_.open(fd, ReadWrite, QFileDevice::AutoCloseHandle))
      return true;
    ::close(fd);
    discard();
    return fail(QFileDevice::OpenError, AtomicFile::openError(path_));
#else
    file_.setFileName(nome);
    if (file_.open(ReadWrite | NewOnly)) {
      named_ = nome;
      return true;
    }
    if (!QFileInfo::exists(nome))
      return fail(QFileDevice::OpenError, AtomicFile::openError(path_));
#endif
  }
  return fail(QFileDevice::OpenError, AtomicFile::openError(path_));
}

// The unnamed file given a name of the pattern, to be renamed over the target.
bool AtomicSaveFile::materialize(QString &named) {
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
  const QByteArray proprio = "/proc/self/fd/" + QByteArray::number(file_.handle());
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    const QString nome = nomeTemporario(target_);
    if (::linkat(AT_FDCWD, proprio.constData(), AT_FDCWD, QFile::encodeName(nome).constData(), AT_SYMLINK_FOLLOW) ==
        0) {
      named = nome;
      return true;
    }
    if (errno != EEXIST)
      return false;
  }
#else
  Q_UNUSED(named);
#endif
  return false;
}

bool AtomicSaveFile::commit() {
  if (!isOpen() || !file_.isOpen()) {
    discard();
    return error_ != QFileDevice::NoError ? false : fail(QFileDevice::OpenError, AtomicFile::openError(path_));
  }
  QIODevice::close();
  const bool escrito = !cancelled_ && error_ == QFileDevice::NoError && file_.flush();
#ifdef Q_OS_UNIX
  const bool seguro = escrito && ::fsync(file_.handle()) == 0;
#else
  const bool seguro = escrito;
#endif
  if (!seguro) {
    const QString motivo = file_.errorString();
    discard();
    return error_ != QFileDevice::NoError ? false : fail(QFileDevice::WriteError, motivo);
  }
  if (named_.isEmpty() && !materialize(named_)) {
    discard();
    return fail(QFileDevice::RenameError, AtomicFile::commitError(path_));
  }
#ifdef Q_OS_UNIX
  // Renamed while still open, and so still locked against the removal of leftovers.
  const bool posto = ::rename(QFile::encodeName(named_).constData(), QFile::encodeName(target_).constData()) == 0;
  file_.close();
#else
  file_.close();
  const bool posto = QFile::rename(named_, target_) || (QFile::remove(target_) && QFile::rename(named_, target_));
#endif
  if (!posto) {
    discard();
    return fail(QFileDevice::RenameError, AtomicFile::commitError(path_));
  }
  named_.clear();
  return true;
}

void AtomicSaveFile::cancelWriting() {
  if (isOpen())
    cancelled_ = true;
}

void AtomicSaveFile::discard() {
  if (isOpen())
    QIODevice::close();
  file_.close();
  if (!named_.isEmpty())
    QFile::remove(named_);
  named_.clear();
}

// What crashed writes of the target left: the files of its pattern that no
// write under way holds locked.
void AtomicSaveFile::removeLeftovers() const {
  const QFileInfo alvo(target_);
  const QDir pasta = alvo.absoluteDir();
  const QStringList nomes = pasta.entryList(QDir::Files | QDir::Hidden);
  for (const QString &nome : nomes) {
    if (!isTemporaryOf(target_, nome))
      continue;
    const QString caminho = pasta.filePath(nome);
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
      continue;
    if (trancaEscrita(fd))
      QFile::remove(caminho);
    ::close(fd);
#else
    QFile::remove(caminho); // a file another writer holds open is not removed
#endif
  }
}
