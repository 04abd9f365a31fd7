#pragma once
// Clearing of the stored window positions of a workstation: the section "KEY"
// of the application "APP_CV_" with the id in four digits names, key by key,
// the sections of the application "CORVECRA" that hold them.
#include <QString>

class ClsAppSettings {
public:
  // The id given to the last clearing.
  qint32 AppID() const { return m_AppID; }
  QString Mensagem() const { return m_Mensagem; }
  void setMensagem(const QString &v) { m_Mensagem = v; }

  // Deletes every section named in "KEY"; what is not there is passed over.
  // Always false, as it always was: callers do not read it.
  bool DeleteALLSetting(qint32 &appId);

private:
  qint32 m_AppID = 0;
  QString m_Mensagem;
};
