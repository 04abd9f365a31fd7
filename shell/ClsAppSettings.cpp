#include "ClsAppSettings.h"

#include "platform/sys/AppSettings.h"

bool ClsAppSettings::DeleteALLSetting(qint32 &appId) {
  m_AppID = appId;
  const QString aplicacao = QStringLiteral("APP_CV_%1").arg(appId, 4, 10, QLatin1Char('0'));
  const QStringList chaves = AppSettings::GetAllSettings(aplicacao, QStringLiteral("KEY"));
  for (const QString &seccao : chaves) {
    if (seccao.isEmpty())
      continue; // an empty name would not name one section
    AppSettings::DeleteSetting(QStringLiteral("CORVECRA"), seccao);
  }
  return false;
}
