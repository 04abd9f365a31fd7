#include "DialogService.h"

#include "StandardDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
DialogService *g_installed = nullptr;
QString g_currentHelpFile;
} // namespace

DialogService::~DialogService() = default;

DialogService &DialogService::current() {
  static StandardDialogs standard;
  return g_installed ? *g_installed : standard;
}

DialogService *DialogService::install(DialogService *service) {
  DialogService *previous = g_installed;
  g_installed = service;
  return previous;
}

QString DialogService::currentHelpFile() {
  return g_currentHelpFile;
}

void DialogService::setCurrentHelpFile(const QString &helpFile) {
  g_currentHelpFile = helpFile;
}

QString DialogService::helpPage(const QString &helpFile, int topic) {
  QString name = helpFile.trimmed();
  if (topic < 1 || name.isEmpty())
    return QString();
  if (name.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive))
    name.chop(4);

  QStringList folders;
  if (QDir::isAbsolutePath(name)) {
    folders << name;
  } else {
    folders << QCoreApplication::applicationDirPath() + QStringLiteral("/resources/help/") + name;
    const QString source = qEnvironmentVariable("QV_SOURCE_DIR");
    if (!source.isEmpty())
      folders << source + QStringLiteral("/resources/help/") + name;
  }
  for (const QString &folder : folders) {
    const QString page = QDir(folder).filePath(QString::number(topic) + QStringLiteral(".html"));
    if (QFileInfo(page).isFile())
      return QFileInfo(page).absoluteFilePath();
  }
  return QString();
}
