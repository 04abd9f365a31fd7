#include "TabelaAccess.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace TabelaAccess {

namespace {

// Runs one mdbtools program over the file; false with erro.
bool corre(const char *nome, const QStringList &argumentos, QByteArray &saida, QString &erro) {
  const QString programa = QStandardPaths::findExecutable(QString::fromLatin1(nome));
  if (programa.isEmpty()) {
    erro = QStringLiteral("Não é possível ler ficheiros de Access: falta o programa %1 (pacote mdbtools).")
               .arg(QString::fromLatin1(nome));
    return false;
  }
  QProcess p;
  p.setProgram(programa);
  p.setArguments(argumentos);
  p.start(QIODevice::ReadOnly);
  if (!p.waitForStarted(30000) || !p.waitForFinished(300000)) {
    p.kill();
    p.waitForFinished(5000);
    erro = QStringLiteral("O programa %1 não leu o ficheiro a tempo.").arg(QString::fromLatin1(nome));
    return false;
  }
  saida = p.readAllStandardOutput();
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    erro = QStringLiteral("O ficheiro não pôde ser lido como ficheiro de Access: %1")
               .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return false;
  }
  return true;
}

} // namespace

QList<QStringList> RegistosCsv(const QString &t) {
  QList<QStringList> r;
  QStringList campos;
  QString campo;
  bool aspas = false, algo = false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (aspas) {
      if (c == QLatin1Char('"') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('"')) {
        campo += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        aspas = false;
      } else {
        campo += c;
      }
    } else if (c == QLatin1Char('"')) {
      aspas = algo = true;
    } else if (c == QLatin1Char(',')) {
      campos << campo;
      campo.clear();
      algo = true;
    } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))
        ++i;
      if (algo || !campo.isEmpty()) {
        campos << campo;
        r << campos;
      }
      campos.clear();
      campo.clear();
      algo = false;
    } else {
      campo += c;
      algo = true;
    }
  }
  if (algo || !campo.isEmpty()) {
    campos << campo;
    r << campos;
  }
  return r;
}

QString NomeTabela(const QString &ficheiro, const QString &tabela, QString &erro) {
  QByteArray saida;
  // The path absolute, so that no file name reads as an option.
  if (!corre("mdb-tables", {QStringLiteral("-1"), QFileInfo(ficheiro).absoluteFilePath()}, saida, erro))
    return QString();
  for (const QString &t : QString::fromUtf8(saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    if (t.trimmed().compare(tabela, Qt::CaseInsensitive) == 0)
      return t.trimmed();
  erro = QStringLiteral("O ficheiro não tem a tabela %1.").arg(tabela);
  return QString();
}

bool Le(const QString &ficheiro, const QString &tabela, QList<QStringList> &registos, QString &erro) {
  QByteArray saida;
  if (!corre("mdb-export",
             {QStringLiteral("-b"), QStringLiteral("hex"), QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"),
              QFileInfo(ficheiro).absoluteFilePath(), tabela},
             saida, erro))
    return false;
  registos = RegistosCsv(QString::fromUtf8(saida));
  return true;
}

} // namespace TabelaAccess
