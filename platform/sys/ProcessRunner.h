#pragma once
// Runs an outside program with an argument list (never through a shell) and,
// when asked, waits for its end. Secrets never go on the argument list: the
// list is visible to every user of the machine.
#include <QString>
#include <QStringList>

class ProcessRunner {
public:
  struct Result {
    bool started = false;  // the program ran
    bool finished = false; // it ended while we waited (normally or by a crash)
    bool timedOut = false; // the wait ran out; the program was stopped
    bool crashed = false;
    int exitCode = -1;
    QString message; // Portuguese, when it could not start or did not end
  };

  // Waits for the end: timeoutMs < 0 waits without limit; on time-out the
  // program is stopped. The calling thread does nothing else meanwhile.
  static Result run(const QString &program, const QStringList &arguments, int timeoutMs = -1,
                    const QString &workingFolder = QString());
  // Starts the program and leaves it running on its own.
  static Result startDetached(const QString &program, const QStringList &arguments,
                              const QString &workingFolder = QString());

  // Splits a command line as Windows programs read theirs: blanks separate
  // arguments, double quotes group them, \" is a literal quote and backslashes
  // only escape before a quote. The first element is the program.
  static QStringList splitCommandLine(const QString &commandLine);
};
