#include "ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString cannotStart(const QString &program) {
  const QString shown = QDir::toNativeSeparators(program);
  if (program.trimmed().isEmpty())
    return QStringLiteral("Não foi indicado o programa a executar.");
  const bool hasFolder = program.contains(QLatin1Char('/'));
  const QString found = hasFolder ? program : QStandardPaths::findExecutable(program);
  if (found.isEmpty() || !QFileInfo::exists(found))
    return QStringLiteral("O programa %1 não existe.").arg(shown);
  const QFileInfo fi(found);
  if (fi.isDir() || !fi.isExecutable())
    return QStringLiteral("O ficheiro %1 não é um programa executável ou não tem permissão de execução.").arg(shown);
  return QStringLiteral("Não foi possível iniciar o programa %1.").arg(shown);
}

} // namespace

ProcessRunner::Result ProcessRunner::run(const QString &program, const QStringList &arguments, int timeoutMs,
                                         const QString &workingFolder) {
  Result r;
  if (program.trimmed().isEmpty()) {
    r.message = cannotStart(program);
    return r;
  }
  QProcess p;
  p.setProgram(program);
  p.setArguments(arguments);
  if (!workingFolder.isEmpty())
    p.setWorkingDirectory(workingFolder);
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start(QIODevice::ReadOnly);
  if (!p.waitForStarted(-1)) {
    r.message = cannotStart(program);
    return r;
  }
  r.started = true;
  if (!p.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs)) {
    if (p.state() != QProcess::NotRunning) {
      r.timedOut = true;
      r.message = QStringLiteral("O programa %1 não terminou no tempo previsto e foi interrompido.")
                      .arg(QDir::toNativeSeparators(program));
      p.kill();
      p.waitForFinished(5000);
      return r;
    }
  }
  r.finished = true;
  r.crashed = p.exitStatus() == QProcess::CrashExit;
  r.exitCode = p.exitCode();
  if (r.crashed)
    r.message = QStringLiteral("O programa %1 terminou de forma anormal.").arg(QDir::toNativeSeparators(program));
  return r;
}

ProcessRunner::Result ProcessRunner::startDetached(const QString &program, const QStringList &arguments,
                                                   const QString &workingFolder) {
  Result r;
  qint64 pid = 0;
  if (program.trimmed().isEmpty() || !QProcess::startDetached(program, arguments, workingFolder, &pid)) {
    r.message = cannotStart(program);
    return r;
  }
  r.started = true;
  return r;
}

QStringList ProcessRunner::splitCommandLine(const QString &commandLine) {
  QStringList out;
  QString cur;
  bool inArg = false, quoted = false;
  const int n = commandLine.size();
  for (int i = 0; i < n;) {
    const QChar c = commandLine.at(i);
    if (c == QLatin1Char('\\')) {
      int slashes = 0;
      while (i < n && commandLine.at(i) == QLatin1Char('\\')) {
        ++slashes;
        ++i;
      }
      inArg = true;
      if (i < n && commandLine.at(i) == QLatin1Char('"')) {
        cur += QString(slashes / 2, QLatin1Char('\\'));
        if (slashes % 2) { // an escaped quote
          cur += QLatin1Char('"');
          ++i;
        }
      } else {
        cur += QString(slashes, QLatin1Char('\\'));
      }
      continue;
    }
    if (c == QLatin1Char('"')) {
      inArg = true;
      if (quoted && i + 1 < n && commandLine.at(i + 1) == QLatin1Char('"')) {
        cur += QLatin1Char('"'); // "" inside quotes is one quote
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    if ((c == QLatin1Char(' ') || c == QLatin1Char('\t')) && !quoted) {
      if (inArg)
        out << cur;
      cur.clear();
      inArg = false;
      ++i;
      continue;
    }
    cur += c;
    inArg = true;
    ++i;
  }
  if (inArg)
    out << cur;
  return out;
}
