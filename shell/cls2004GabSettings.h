#pragma once
// The installation-wide settings, kept as key/value rows in the Settings table
// of the main database and held here as typed properties. Each read or write
// opens its own connection to the main database and closes it at the end.
#include <QObject>
#include <QString>
#include <array>

class DbConnection;

class cls2004GabSettings : public QObject {
  Q_OBJECT
public:
  explicit cls2004GabSettings(QObject *parent = nullptr);

  QString KeyWebNIFpt() const { return m_KeyWebNIFpt; }
  void setKeyWebNIFpt(const QString &v) { m_KeyWebNIFpt = v; }
  bool BackupControlo() const { return m_BackupControlo; }
  void setBackupControlo(bool v) { m_BackupControlo = v; }
  qint32 BackupMaxDias() const { return m_BackupMaxDias; }
  void setBackupMaxDias(qint32 v) { m_BackupMaxDias = v; }
  QString VersaoUso() const { return m_VersaoUso; }
  void setVersaoUso(const QString &v) { m_VersaoUso = v; }
  QString BDArquivo() const { return m_BDArquivo; }
  void setBDArquivo(const QString &v) { m_BDArquivo = v; }
  QString BDPlic() const { return m_BDPlic; }
  void setBDPlic(const QString &v) { m_BDPlic = v; }
  bool UsePlic() const { return m_UsePlic; }
  void setUsePlic(bool v) { m_UsePlic = v; }
  qint16 AnoTaxonomias() const { return m_AnoTaxonomias; }
  void setAnoTaxonomias(qint16 v) { m_AnoTaxonomias = v; }
  bool EmailSSL() const { return m_EmailSSL; }
  void setEmailSSL(bool v) { m_EmailSSL = v; }
  // A server without STARTTLS may get the password on a plain line.
  bool EmailSenhaSimples() const { return m_EmailSenhaSimples; }
  void setEmailSenhaSimples(bool v) { m_EmailSenhaSimples = v; }
  bool EmailGlobal() const { return m_EmailGlobal; }
  void setEmailGlobal(bool v) { m_EmailGlobal = v; }
  QString EmailBCC() const { return m_EmailBCC; }
  void setEmailBCC(const QString &v) { m_EmailBCC = v; }
  QString EmailSenha() const { return m_EmailSenha; }
  void setEmailSenha(const QString &v) { m_EmailSenha = v; }
  QString EmailUser() const { return m_EmailUser; }
  void setEmailUser(const QString &v) { m_EmailUser = v; }
  QString EmailConta() const { return m_EmailConta; }
  void setEmailConta(const QString &v) { m_EmailConta = v; }
  QString EmailSMTP() const { return m_EmailSMTP; }
  void setEmailSMTP(const QString &v) { m_EmailSMTP = v; }

  // Indexes 0 to 5; another index throws std::out_of_range.
  QString ObsTxt(qint16 i) const { return m_ObsTxt.at(size_t(i)); }
  void setObsTxt(qint16 i, const QString &v) { m_ObsTxt.at(size_t(i)) = v; }
  QString ObsFlag(qint16 i) const { return m_ObsFlag.at(size_t(i)); }
  void setObsFlag(qint16 i, const QString &v) { m_ObsFlag.at(size_t(i)) = v; }
  QString ObsData(qint16 i) const { return m_ObsData.at(size_t(i)); }
  void setObsData(qint16 i, const QString &v) { m_ObsData.at(size_t(i)) = v; }

  QString MsgErro() const { return m_MsgErro; }

  qint32 GrowSizeData() const { return m_GrowSizeData; }
  void setGrowSizeData(qint32 v) { m_GrowSizeData = v; }
  qint16 GrowTypeData() const { return m_GrowTypeData; }
  void setGrowTypeData(qint16 v) { m_GrowTypeData = v; }
  qint32 GrowSizeLog() const { return m_GrowSizeLog; }
  void setGrowSizeLog(qint32 v) { m_GrowSizeLog = v; }
  qint16 GrowTypeLog() const { return m_GrowTypeLog; }
  void setGrowTypeLog(qint16 v) { m_GrowTypeLog = v; }
  qint32 SizeLog() const { return m_SizeLog; }
  void setSizeLog(qint32 v) { m_SizeLog = v; }
  qint32 SizeData() const { return m_SizeData; }
  void setSizeData(qint32 v) { m_SizeData = v; }
  // The data folder while no backup folder is set.
  QString DefaultBackup() const { return m_DefaultBackup.trimmed().isEmpty() ? m_DefaultData : m_DefaultBackup; }
  void setDefaultBackup(const QString &v) { m_DefaultBackup = v; }
  QString DefaultLog() const { return m_DefaultLog; }
  void setDefaultLog(const QString &v) { m_DefaultLog = v; }
  QString DefaultData() const { return m_DefaultData; }
  void setDefaultData(const QString &v) { m_DefaultData = v; }
  QString DefaultName() const { return m_DefaultName; }
  void setDefaultName(const QString &v) { m_DefaultName = v; }

  void Iniciar(const QString &AppSigla);
  bool ReadSettings(const QString &AppSigla);
  // The extra fields' captions (ObsTxt, ObsData, ObsFlag) as ReadSettings
  // leaves them, read afresh with the table's one statement: the sealed keys
  // are not opened (the password and the service key keep their defaults),
  // the companies' mail accounts not read, and no progress is signalled.
  // False where ReadSettings fails on the table itself, the captions then
  // standing as it leaves them.
  bool ReadCaptions(const QString &AppSigla);
  bool WriteSettings();

  // Key word of the stored SMTP password (key 504) and the one-character
  // prefix of a company's mail password key word: installation settings
  // whose defaults are the words the program always used.
  static QString ChaveSenhaSMTP();
  static QString PrefixoSenhaEmpresa();

signals:
  void OnBegin(qint32 Maximo);
  void OnExecute();
  void OnStop();

private:
  std::unique_ptr<DbConnection> abre();
  bool leValor(int chave, const QString &valor);
  bool leLinhas(DbConnection &c, bool soLegendas);
  bool leEmailEmpresa(DbConnection &c);
  bool escreveChave(DbConnection &c, int chave, const QString &valor);

  QString m_KeyWebNIFpt, m_VersaoUso, m_BDArquivo, m_BDPlic, m_EmailBCC, m_EmailSenha, m_EmailUser, m_EmailConta,
      m_EmailSMTP, m_MsgErro, m_DefaultBackup, m_DefaultLog, m_DefaultData, m_DefaultName;
  bool m_BackupControlo = true, m_UsePlic = true, m_EmailSSL = false, m_EmailGlobal = false,
       m_EmailSenhaSimples = false;
  qint32 m_BackupMaxDias = 30, m_GrowSizeData = 10, m_GrowSizeLog = 2, m_SizeLog = 10, m_SizeData = 50;
  qint16 m_AnoTaxonomias = 2019, m_GrowTypeData = 0, m_GrowTypeLog = 0;
  std::array<QString, 6> m_ObsTxt, m_ObsFlag, m_ObsData;
};
