#pragma once
// Facts about the database engine and one database: the engine's version,
// the database's files and size, its creation date and collation, its last
// change and its newest backup. On PostgreSQL the server's version, the size
// of the schema's tables and the cluster database's collation, with the last
// WAL archive time when archiving is on; on SQLite the file, its size and
// dates. On both the newest backup is the newest file of that database in the
// backup folder of the installation (BackupCV.txt). Shows nothing.
#include <QString>

class DbConnection;

class Cls2019DataBase {
public:
  QString SQLVersion() const { return m_SQLVersion; }
  void setSQLVersion(const QString &v) { m_SQLVersion = v; }
  QString SQLEdition() const { return m_SQLEdition; }
  void setSQLEdition(const QString &v) { m_SQLEdition = v; }
  QString SQLProductVersion() const { return m_SQLProductVersion; }
  void setSQLProductVersion(const QString &v) { m_SQLProductVersion = v; }
  QString SQLProductLevel() const { return m_SQLProductLevel; }
  void setSQLProductLevel(const QString &v) { m_SQLProductLevel = v; }
  QString SQLDescription() const { return m_SQLDescription; }
  void setSQLDescription(const QString &v) { m_SQLDescription = v; }
  bool SQLExpress() const { return m_SQLExpress; }
  void setSQLExpress(bool v) { m_SQLExpress = v; }
  QString FicheiroBackup() const { return m_FicheiroBackup; }
  void setFicheiroBackup(const QString &v) { m_FicheiroBackup = v; }
  QString DataBackup() const { return m_DataBackup; }
  void setDataBackup(const QString &v) { m_DataBackup = v; }
  QString DataCriacao() const { return m_DataCriacao; }
  void setDataCriacao(const QString &v) { m_DataCriacao = v; }
  QString FicheiroLog() const { return m_FicheiroLog; }
  void setFicheiroLog(const QString &v) { m_FicheiroLog = v; }
  QString FicheiroDados() const { return m_FicheiroDados; }
  void setFicheiroDados(const QString &v) { m_FicheiroDados = v; }
  double SizeBytesLog() const { return m_SizeBytesLog; }
  void setSizeBytesLog(double v) { m_SizeBytesLog = v; }
  double SizeBytesDados() const { return m_SizeBytesDados; }
  void setSizeBytesDados(double v) { m_SizeBytesDados = v; }
  QString Collation() const { return m_Collation; }
  void setCollation(const QString &v) { m_Collation = v; }
  QString NomeBD() const { return m_NomeBD; }
  void setNomeBD(const QString &v) { m_NomeBD = v; }
  QString UltimaAlteracao() const { return m_UltimaAlteracao; }
  void setUltimaAlteracao(const QString &v) { m_UltimaAlteracao = v; }
  QString Mensagem() const { return m_Mensagem; }
  void setMensagem(const QString &v) { m_Mensagem = v; }
  qint32 Erro() const { return m_Erro; }
  void setErro(qint32 v) { m_Erro = v; }

  // Fills every fact of `base` (the string's "DATABASE=" item when blank).
  // False with Erro -1 and Mensagem after a failure; the facts read before
  // it stay, the others keep their start values.
  bool ObterDados(const QString &ligacao, const int &tempoLigacao, const int &tempoComando, const QString &base);

private:
  // The steps of ObterDados; false after a failure (Erro and Mensagem set by falha).
  void limpar();
  bool falha(const QString &prefixo, const QString &erro);
  bool lerServidor(DbConnection &c);
  bool lerFicheiros(DbConnection &c, const QString &nome, const QString &ficheiro);
  bool lerCopia(DbConnection &c, const QString &nome);

  QString m_SQLVersion, m_SQLEdition, m_SQLProductVersion, m_SQLProductLevel, m_SQLDescription;
  bool m_SQLExpress = true;
  QString m_FicheiroBackup, m_DataBackup, m_DataCriacao, m_FicheiroLog, m_FicheiroDados;
  double m_SizeBytesLog = 0, m_SizeBytesDados = 0;
  QString m_Collation, m_NomeBD, m_UltimaAlteracao, m_Mensagem;
  qint32 m_Erro = 0;
};
