// Whole-file writes: a write killed half-way leaves the file that was there,
// and on a disk without unnamed temporary files the next write of the same
// file removes what the killed one left beside it, and nothing else.
#include "platform/sys/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void writeBytes(const QString &path, const QByteArray &b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

// A child process starts writing `path` with a megabyte of new content and
// is killed before it commits.
void escritaMorta(const QString &path) {
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    AtomicSaveFile f(path);
    if (f.open(QIODevice::WriteOnly))
      f.write(QByteArray(1 << 20, 'n'));
    ::kill(::getpid(), SIGKILL);
    ::_exit(0);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
}

QStringList ficheiros(const QTemporaryDir &dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

struct ComNome {
  explicit ComNome(bool f) { AtomicSaveFile::forceNamedTemporary(f); }
  ~ComNome() { AtomicSaveFile::forceNamedTemporary(false); }
};

TEST(AtomicFileTest, AKilledWriteLeavesTheFileWholeAndTheNextWriteLeavesNothingBesideIt) {
  for (const bool comNome : {false, true}) {
    SCOPED_TRACE(comNome ? "named temporary file" : "unnamed temporary file");
    const ComNome modo(comNome);
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("SS.txt"));
    writeBytes(alvo, "velho");
    // Files beside it that are not a write's of this file: never removed.
    const QStringList outros{QStringLiteral("SS.txt.bak"),          QStringLiteral("SS.txt.yQDLKC"),
                             QStringLiteral("SS.txt.qvtmp-abc"),    QStringLiteral("SS.txt.qvtmp-Ab12Cd.old"),
                             QStringLiteral("SS.txt.qvtmp-Ab_2Cd"), QStringLiteral("outro.txt.qvtmp-Ab12Cd")};
    for (const QString &o : outros)
      writeBytes(dir.filePath(o), "outro");

    escritaMorta(alvo);
    EXPECT_EQ(readBytes(alvo), QByteArray("velho"));
    QStringList restos;
    for (const QString &f : ficheiros(dir))
      if (AtomicSaveFile::isTemporaryOf(alvo, f))
        restos << f;
    // Without a name the killed write leaves nothing; with one, its half file.
    ASSERT_EQ(restos.size(), comNome ? 1 : 0) << restos.join(QLatin1Char(' ')).toStdString();
    if (comNome) {
      EXPECT_EQ(QFileInfo(dir.filePath(restos.first())).size(), 1 << 20);
    }

    // A writer abandoned without commit leaves nothing of its own.
    {
      AtomicSaveFile f(alvo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("meio");
    }
    EXPECT_EQ(readBytes(alvo), QByteArray("velho"));

    QString erro;
    ASSERT_TRUE(AtomicFile::write(alvo, "novo", erro)) << erro.toStdString();
    EXPECT_EQ(readBytes(alvo), QByteArray("novo"));
    QStringList esperados = outros;
    esperados << QStringLiteral("SS.txt");
    esperados.sort();
    EXPECT_EQ(ficheiros(dir), esperados);
    for (const QString &o : outros)
      EXPECT_EQ(readBytes(dir.filePath(o)), QByteArray("outro")) << o.toStdString();
  }
}

// A write still under way is no leftover: another write of the same file
// meanwhile leaves its temporary file, and it commits after.
TEST(AtomicFileTest, AWriteUnderWayIsNotTakenForALeftover) {
  const ComNome modo(true);
  QTemporaryDir dir;
  const QString alvo = dir.filePath(QStringLiteral("recibos.pdf"));
  AtomicSaveFile primeiro(alvo);
  ASSERT_TRUE(primeiro.open(QIODevice::WriteOnly));
  ASSERT_EQ(primeiro.write("primeiro"), 8);
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    QString erro;
    ::_exit(AtomicFile::write(alvo, "segundo", erro) ? 0 : 1);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  EXPECT_EQ(readBytes(alvo), QByteArray("segundo"));
  EXPECT_EQ(ficheiros(dir).size(), 2) << ficheiros(dir).join(QLatin1Char(' ')).toStdString();
  ASSERT_TRUE(primeiro.commit()) << primeiro.errorString().toStdString();
  EXPECT_EQ(readBytes(alvo), QByteArray("primeiro"));
  EXPECT_EQ(ficheiros(dir), QStringList{QStringLiteral("recibos.pdf")});
}

// The writer as the file writers use it: the new file keeps the old one's
// permissions, a folder is refused, and a cancelled
// write replaces nothing.
TEST(AtomicFileTest, PermissionsAFolderAndCancelling) {
  for (const bool comNome : {false, true}) {
    SCOPED_TRACE(comNome ? "named temporary file" : "unnamed temporary file");
    const ComNome modo(comNome);
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("a.txt"));
    writeBytes(alvo, "velho");
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(alvo, perms));
    const auto antes = QFile::permissions(alvo);
    QString erro;
    ASSERT_TRUE(AtomicFile::write(alvo, "novo", erro)) << erro.toStdString();
    EXPECT_EQ(QFile::permissions(alvo), antes);

    AtomicSaveFile cancelado(alvo);
    ASSERT_TRUE(cancelado.open(QIODevice::WriteOnly));
    cancelado.write("x");
    cancelado.cancelWriting();
    EXPECT_FALSE(cancelado.commit());
    EXPECT_EQ(readBytes(alvo), QByteArray("novo"));

    AtomicSaveFile pasta(dir.path());
    EXPECT_FALSE(pasta.open(QIODevice::WriteOnly));
    EXPECT_EQ(ficheiros(dir), QStringList{QStringLiteral("a.txt")});
  }
}

} // namespace
