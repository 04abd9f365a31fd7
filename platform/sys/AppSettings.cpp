#include "AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// QSettings reads "/" and "\" as sub-key separators; a name holding one keeps
// its place as one key instead of opening a sub-level.
QString plainName(const QString &name) {
  QString n = name;
  n.replace(QLatin1Char('/'), QLatin1Char('_'));
  n.replace(QLatin1Char('\\'), QLatin1Char('_'));
  return n;
}

QString keyPath(const QString &section, const QString &key) {
  return plainName(section) + QLatin1Char('/') + plainName(key);
}

QString asText(const QVariant &v) {
  // A value typed by hand with a comma and without quotes comes back as a
  // list: give it back as the text it was.
  if (v.typeId() == QMetaType::QStringList)
    return v.toStringList().join(QLatin1Char(','));
  return v.toString();
}

bool finish(QSettings &s, QString *error) {
  s.sync();
  if (s.status() == QSettings::NoError)
    return true;
  if (error)
    *error = QStringLiteral("Não foi possível gravar as definições em %1: verifique se a pasta existe e se tem "
                            "permissão de escrita.")
                 .arg(QDir::toNativeSeparators(s.fileName()));
  return false;
}

bool prepareFolder(QString *error) {
  const QString dir = AppSettings::folder();
  if (QDir().mkpath(dir))
    return true;
  if (error)
    *error = QStringLiteral("Não foi possível criar a pasta das definições %1.").arg(QDir::toNativeSeparators(dir));
  return false;
}

} // namespace

QString AppSettings::folder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quorvent");
}

QString AppSettings::fileName(const QString &application) {
  return folder() + QLatin1Char('/') + plainName(application) + QStringLiteral(".ini");
}

QString AppSettings::GetSetting(const QString &application, const QString &section, const QString &key,
                                const QString &defaultValue) {
  if (!QFileInfo::exists(fileName(application)))
    return defaultValue;
  QSettings s(fileName(application), QSettings::IniFormat);
  const QVariant v = s.value(keyPath(section, key));
  return v.isValid() ? asText(v) : defaultValue;
}

bool AppSettings::SaveSetting(const QString &application, const QString &section, const QString &key,
                              const QString &value, QString *error) {
  if (!prepareFolder(error))
    return false;
  QSettings s(fileName(application), QSettings::IniFormat);
  s.setValue(keyPath(section, key), value);
  return finish(s, error);
}

bool AppSettings::DeleteSetting(const QString &application, const QString &section, const QString &key,
                                QString *error) {
  if (!QFileInfo::exists(fileName(application)))
    return true;
  QSettings s(fileName(application), QSettings::IniFormat);
  s.remove(key.isEmpty() ? plainName(section) : keyPath(section, key));
  return finish(s, error);
}

QStringList AppSettings::GetAllSettings(const QString &application, const QString &section) {
  if (!QFileInfo::exists(fileName(application)))
    return {};
  QSettings s(fileName(application), QSettings::IniFormat);
  s.beginGroup(plainName(section));
  return s.childKeys();
}

QString AppSettings::installationFolder() {
  const QString f =
      GetSetting(QLatin1String(InstallationApplication), QLatin1String(InstallationSection), QStringLiteral("Pasta"));
  if (!f.trimmed().isEmpty())
    return f;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool AppSettings::setInstallationFolder(const QString &folder, QString *error) {
  return SaveSetting(QLatin1String(InstallationApplication), QLatin1String(InstallationSection),
                     QStringLiteral("Pasta"), folder, error);
}

QString AppSettings::installationKey(const QString &name, const QString &defaultValue) {
  return GetSetting(QLatin1String(InstallationApplication), QLatin1String(KeysSection), name, defaultValue);
}

bool AppSettings::setInstallationKey(const QString &name, const QString &value, QString *error) {
  if (!SaveSetting(QLatin1String(InstallationApplication), QLatin1String(KeysSection), name, value, error))
    return false;
  // The keys are secrets of the installation: only the user reads the file.
  QFile::setPermissions(fileName(QLatin1String(InstallationApplication)),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}
