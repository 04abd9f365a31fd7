#include "DialogService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
DialogService *g_installed = nullptr;
QString g_currentHelpFile;

// Nobody to answer: work run without a screen (or before the program has put
// up its windows) gets No to a question and OK to a notice or an error, and
// the text goes to the log, as the standard dialogs do on a platform without
// a screen.
class NoScreenDialogs : public DialogService {
public:
  bool message(const MessageRequest &request) override {
    qWarning("Mensagem sem ecrã, respondido com Não/OK: %s", qUtf8Printable(request.text));
    return false;
  }
  bool error(const ErrorRequest &request) override {
    qWarning("Erro sem ecrã, respondido com Não/OK: %s", qUtf8Printable(request.message));
    return false;
  }
  void help(QWidget *, int topic, const QString &helpFile) override {
    qWarning("Ajuda sem ecrã: tópico %d de %s", topic, qUtf8Printable(helpFile));
  }
};
} // namespace

DialogService::~DialogService() = default;

DialogService &DialogService::current() {
  static NoScreenDialogs noScreen;
  return g_installed ? *g_installed : noScreen;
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
