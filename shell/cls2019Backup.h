#pragma once
// How many days have passed since a database was last backed up, and a line
// for the status bar. The newest backup is the newest file of that database
// in the installation's backup folder (BackupCV.txt); a database never backed
// up is aged from its creation (the date in its schema record), so a new installation
// starts at 0 days. Shows nothing; the main window decides what to do.
#include <QDate>
#include <QString>

class cls2019Backup {
public:
  bool DataBackupCreate() const { return m_DataBackupCreate; }
  QDate DataBackup() const { return m_DataBackup; }
  // 0 after success, -1 when the backup facts could not be read, -2 after any other failure.
  qint32 Erro() const { return m_Erro; }
  void setErro(qint32 v) { m_Erro = v; }
  QString Mensagem() const { return m_Mensagem; }
  qint32 BackupDias() const { return m_BackupDias; }
  void setBackupDias(qint32 v) { m_BackupDias = v; }
  QString BackupInfo() const { return m_BackupInfo; }
  void setBackupInfo(const QString &v) { m_BackupInfo = v; }

  // Reads the facts of the database named by the connection string's
  // "DATABASE=" item. `hoje` is the day the age is counted to (the session's today).
  bool GetInfoBackup(const QString &ligacao, const QDate &hoje);

private:
  bool m_DataBackupCreate = false;
  QDate m_DataBackup = QDate(1900, 1, 1);
  qint32 m_Erro = 0;
  QString m_Mensagem;
  qint32 m_BackupDias = 0;
  QString m_BackupInfo;
};
