#pragma once
// A task's time on a processor and waiting for one (runnable, not running), in
// nanoseconds, and how many times it was given one, from the kernel's
// /proc/<task>/schedstat ("thread-self" for the calling thread, a server
// process's id for its side of a connection); zeros where it cannot be read.
// The benchmarks set the client's and the server's time beside the real time,
// which a shared machine stretches.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <libpq-fe.h>

struct Escalonamento {
  qint64 correu = 0, esperou = 0, vezes = 0;
};

inline Escalonamento escalonamento(const QString &tarefa) {
  Escalonamento e;
  QFile f(QStringLiteral("/proc/%1/schedstat").arg(tarefa));
  if (f.open(QIODevice::ReadOnly)) {
    const QList<QByteArray> campos = f.readAll().simplified().split(' ');
    if (campos.size() >= 3) {
      e.correu = campos.at(0).toLongLong();
      e.esperou = campos.at(1).toLongLong();
      e.vezes = campos.at(2).toLongLong();
    }
  }
  return e;
}

// The server's process behind a libpq connection, as escalonamento() names it
// (empty without one: SQLite runs in the client).
inline QString processoServidor(PGconn *pg) {
  return pg ? QString::number(PQbackendPID(pg)) : QString();
}
