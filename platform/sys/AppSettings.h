#pragma once
// Workstation settings by application, section and key: what the program kept
// in the registry. Each application name is one INI file in the user's
// configuration folder ("<config>/Quorvent/<application>.ini"), so a setting
// written by one window is read by the next one and survives a restart.
#include <QString>
#include <QStringList>

class AppSettings {
public:
  // The folder of the settings files; created on the first write.
  static QString folder();
  // The file that holds one application's settings.
  static QString fileName(const QString &application);

  // The stored text, or defaultValue when the key (or its file) is not there.
  static QString GetSetting(const QString &application, const QString &section, const QString &key,
                            const QString &defaultValue = QString());
  // Writes at once; false (with a Portuguese text in error) when the file cannot be written.
  static bool SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value,
                          QString *error = nullptr);
  // An empty key removes the whole section. Removing what is not there is no failure.
  static bool DeleteSetting(const QString &application, const QString &section, const QString &key = QString(),
                            QString *error = nullptr);
  // The keys of one section, in the file's order.
  static QStringList GetAllSettings(const QString &application, const QString &section);

  // The installation folder: where the connection files (InstCV.txt and its
  // siblings) and the error log live. When it was never set, the user's data folder.
  static QString installationFolder();
  static bool setInstallationFolder(const QString &folder, QString *error = nullptr);

  // Named keys of the installation (service keys, shared key words) that the
  // program used to carry built in: the stored value, or defaultValue, which
  // callers give as the value the program always had.
  static QString installationKey(const QString &name, const QString &defaultValue);
  static bool setInstallationKey(const QString &name, const QString &value, QString *error = nullptr);

  // The application and sections that hold the two settings above.
  static constexpr const char *InstallationApplication = "Quorvent";
  static constexpr const char *InstallationSection = "Instalacao";
  static constexpr const char *KeysSection = "Chaves";
};
