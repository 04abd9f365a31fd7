/*
 * Names a run's folder after its kind and process number, and uses that number later to remove
 * folders whose process has ended.
 */
#include "PastaEnvio.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <csignal>

namespace {

QString pastaBase(const QString &base) {
  return base.isEmpty() ? QDir::tempPath() : base;
}

// Whether a process of that number runs (one of another user counts as running).
bool corre(qint64 pid) {
  // For kill, 0 and negative numbers mean process groups, so they must not reach it.
  if (pid <= 0)
    return false;
  // Signal 0 delivers nothing and only tests whether the process exists.
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString PastaEnvio::Prefixo(const QString &tipo) {
  return QStringLiteral("qv-%1-").arg(tipo);
}

PastaEnvio::PastaEnvio(const QString &tipo, const QString &base)
    : dir_(QDir(pastaBase(base))
               .filePath(Prefixo(tipo) + QString::number(QCoreApplication::applicationPid()) +
                         QStringLiteral("-XXXXXX"))) {}

int PastaEnvio::LimpaAbandonadas(const QString &tipo, const QString &base) {
  const QString prefixo = Prefixo(tipo);
  QDir raiz(pastaBase(base));
  int removidas = 0;
  const QStringList pastas = raiz.entryList({prefixo + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &nome : pastas) {
    bool numero = false;
    // With the kind "rec", "qv-rec-4321-aB3xYz" gives 4321. A folder of a kind "rec-x" matches the
    // prefix too, but "x" is no number, so it is left alone.
    const qint64 pid = nome.mid(prefixo.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&numero);
    if (!numero || corre(pid))
      continue;
    if (QDir(raiz.filePath(nome)).removeRecursively())
      ++removidas;
  }
  return removidas;
}
