#include "ReportXlsExporter.h"
#include "ReportExportFile.h"
#include "ReportXlsxExporter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

QString &ReportXlsExporter::converter() {
  static QString name = QStringLiteral("ssconvert");
  return name;
}

bool ReportXlsExporter::write(const ReportDocument &doc, const QString &path, QString *error, int fromPage,
                              int toPage) {
  const QString program = QStandardPaths::findExecutable(converter());
  if (program.isEmpty()) {
    ReportExportFile::fail(error, QStringLiteral("A exportação para Excel (*.xls) precisa do programa %1 (pacote "
                                                 "gnumeric), que não está instalado neste posto.")
                                      .arg(converter()));
    return false;
  }
  QTemporaryDir work;
  if (!work.isValid()) {
    ReportExportFile::fail(error, QStringLiteral("Não foi possível criar a pasta temporária da exportação."));
    return false;
  }
  const QString workbook = work.filePath(QStringLiteral("folha.xlsx"));
  const QString converted = work.filePath(QStringLiteral("folha.xls"));
  if (!ReportXlsxExporter::write(doc, workbook, error, fromPage, toPage))
    return false;
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, {QStringLiteral("--export-type=Gnumeric_Excel:excel_biff8"), workbook, converted});
  // A conversion of a few pages takes seconds; the limit only stops a converter that hangs.
  const bool finished = p.waitForStarted() && p.waitForFinished(120000);
  QFile out(converted);
  if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !out.open(QIODevice::ReadOnly)) {
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished();
    }
    ReportExportFile::fail(error, QStringLiteral("O programa %1 não converteu a folha para o formato Excel (*.xls): %2")
                                      .arg(converter(), QString::fromLocal8Bit(p.readAll()).trimmed()));
    return false;
  }
  return ReportExportFile::saveBytes(path, out.readAll(), error);
}
