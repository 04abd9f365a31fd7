#pragma once
// The application context: which application this is, which main database it
// works on, which SQL dialect applies, which company is being worked in and
// who owns the installation. One object for the session (the program's runs
// one; a test's its own), created on first use and reused by every pass of the
// start routine; windows and workers only read it and never keep a copy.
#include "platform/db/SchemaCatalogue.h"

#include <QString>

class DbConnection;
class cls2004MotorSQL;

class ClsAppContexto {
public:
  static ClsAppContexto &atual();
  // The session's back to the state before the first log-in, in the same
  // object, so that references held elsewhere stay valid.
  static void repor();

  // The program's version: raise with each release.
  static constexpr int VersaoMaior = 2026;
  static constexpr int VersaoMenor = 1;
  static constexpr int VersaoRevisao = 0;

  // Application identity. The internal id, which routines shared with sibling
  // applications read, is always the application id.
  qint16 AppID() const { return m_AppID; }
  void setAppID(qint16 v) { m_AppID = v; }
  qint16 AppIDInterna() const { return m_AppID; }
  // The application code the start fixes ("QVT"): the prefix of the names the program proposes.
  QString AppCod() const { return m_AppCod; }
  void setAppCod(const QString &v) { m_AppCod = v; }
  QString AppVersao() const { return m_AppVersao; }
  void setAppVersao(const QString &v) { m_AppVersao = v; }
  QString AppTitulo() const { return m_AppTitulo; }
  void setAppTitulo(const QString &v) { m_AppTitulo = v; }
  QString AppNome() const { return m_AppNome; }
  void setAppNome(const QString &v) { m_AppNome = v; }
  // Version, title and issuer line as the first successful log-in sets them:
  // "v2026.1.02", "Quorvent v2026.1.02", "Corvalume - Quorvent v2026.1.02".
  void DefineTitulos(int maior = VersaoMaior, int menor = VersaoMenor, int revisao = VersaoRevisao);
  // The version text before that: major with four digits, revision as it is.
  static QString VersaoInicial(int maior = VersaoMaior, int menor = VersaoMenor, int revisao = VersaoRevisao);

  // Main database.
  QString BaseDados() const { return m_BaseDados; }
  void setBaseDados(const QString &v) { m_BaseDados = v; }
  // The dialect object of the session (Sessao::MotorSQL); none until the log-in
  // has opened the main database and initialised it.
  cls2004MotorSQL *Motor() const { return m_Motor; }
  void setMotor(cls2004MotorSQL *v) { m_Motor = v; }
  // A year database is connected (LigacaoAno is usable).
  bool AppLigacao() const { return m_AppLigacao; }
  void setAppLigacao(bool v) { m_AppLigacao = v; }
  // The working company is a company of Empresas loaded for work. Setting it
  // false makes the installation owner the working company.
  bool Operacional() const { return m_Operacional; }
  void setOperacional(bool v);

  qint32 EmpresaID() const { return m_EmpresaID; }
  void setEmpresaID(qint32 v) { m_EmpresaID = v; }
  QString EmpresaCOD() const { return m_EmpresaCOD; }
  void setEmpresaCOD(const QString &v) { m_EmpresaCOD = v; }

  // Working company, loaded from its Empresas row (or the installation row).
  qint32 AppEmpID() const { return m_AppEmpID; }
  void setAppEmpID(qint32 v) { m_AppEmpID = v; }
  QString AppEmpresa() const { return m_AppEmpresa; }
  void setAppEmpresa(const QString &v) { m_AppEmpresa = v; }
  QString AppEmpNCtr() const { return m_AppEmpNCtr; }
  void setAppEmpNCtr(const QString &v) { m_AppEmpNCtr = v; }
  QString AppEmpMorada() const { return m_AppEmpMorada; }
  void setAppEmpMorada(const QString &v) { m_AppEmpMorada = v; }
  QString AppEmpCPostal() const { return m_AppEmpCPostal; }
  void setAppEmpCPostal(const QString &v) { m_AppEmpCPostal = v; }
  QString AppEmpLocal() const { return m_AppEmpLocal; }
  void setAppEmpLocal(const QString &v) { m_AppEmpLocal = v; }
  QString AppEmpActividade() const { return m_AppEmpActividade; }
  void setAppEmpActividade(const QString &v) { m_AppEmpActividade = v; }
  QString AppEmpCAE() const { return m_AppEmpCAE; }
  void setAppEmpCAE(const QString &v) { m_AppEmpCAE = v; }
  QString AppEmpNSS() const { return m_AppEmpNSS; }
  void setAppEmpNSS(const QString &v) { m_AppEmpNSS = v; }
  QString AppEmpTelefone() const { return m_AppEmpTelefone; }
  void setAppEmpTelefone(const QString &v) { m_AppEmpTelefone = v; }
  QString AppEmpConservatoria() const { return m_AppEmpConservatoria; }
  void setAppEmpConservatoria(const QString &v) { m_AppEmpConservatoria = v; }
  QString AppEmpCapitalSocial() const { return m_AppEmpCapitalSocial; }
  void setAppEmpCapitalSocial(const QString &v) { m_AppEmpCapitalSocial = v; }
  QString AppEmpObs() const { return m_AppEmpObs; }
  void setAppEmpObs(const QString &v) { m_AppEmpObs = v; }
  QString AppEmpNIFGerente() const { return m_AppEmpNIFGerente; }
  void setAppEmpNIFGerente(const QString &v) { m_AppEmpNIFGerente = v; }
  QString AppEmpNIFTOC() const { return m_AppEmpNIFTOC; }
  void setAppEmpNIFTOC(const QString &v) { m_AppEmpNIFTOC = v; }
  QString AppEmpPathImagens() const { return m_AppEmpPathImagens; }
  void setAppEmpPathImagens(const QString &v) { m_AppEmpPathImagens = v; }
  QString AppEmpPathFiles() const { return m_AppEmpPathFiles; }
  void setAppEmpPathFiles(const QString &v) { m_AppEmpPathFiles = v; }
  QString AppEmpBdGestao() const { return m_AppEmpBdGestao; }
  void setAppEmpBdGestao(const QString &v) { m_AppEmpBdGestao = v; }
  QString AppEmpCSRC() const { return m_AppEmpCSRC; }
  void setAppEmpCSRC(const QString &v) { m_AppEmpCSRC = v; }
  QString AppEmpCSRCNum() const { return m_AppEmpCSRCNum; }
  void setAppEmpCSRCNum(const QString &v) { m_AppEmpCSRCNum = v; }
  QString AppEmpEmailCC() const { return m_AppEmpEmailCC; }
  void setAppEmpEmailCC(const QString &v) { m_AppEmpEmailCC = v; }
  QString AppEmpEmailTO() const { return m_AppEmpEmailTO; }
  void setAppEmpEmailTO(const QString &v) { m_AppEmpEmailTO = v; }
  QString AppEmpNISSSenha() const { return m_AppEmpNISSSenha; }
  void setAppEmpNISSSenha(const QString &v) { m_AppEmpNISSSenha = v; }
  qint32 AppEmpIdRU() const { return m_AppEmpIdRU; }
  void setAppEmpIdRU(qint32 v) { m_AppEmpIdRU = v; }
  qint16 AppEmpTaxonomia() const { return m_AppEmpTaxonomia; }
  void setAppEmpTaxonomia(qint16 v) { m_AppEmpTaxonomia = v; }
  qint16 AppEmpNormaFiscal() const { return m_AppEmpNormaFiscal; }
  void setAppEmpNormaFiscal(qint16 v) { m_AppEmpNormaFiscal = v; }

  // Installation owner (in multi-company work, the accounting office itself).
  QString EmpresaNome() const { return m_EmpresaNome; }
  void setEmpresaNome(const QString &v) { m_EmpresaNome = v; }
  QString EmpresaNCtr() const { return m_EmpresaNCtr; }
  void setEmpresaNCtr(const QString &v) { m_EmpresaNCtr = v; }
  QString EmpresaMorada() const { return m_EmpresaMorada; }
  void setEmpresaMorada(const QString &v) { m_EmpresaMorada = v; }
  QString EmpresaLocalidade() const { return m_EmpresaLocalidade; }
  void setEmpresaLocalidade(const QString &v) { m_EmpresaLocalidade = v; }
  QString EmpresaCPostal() const { return m_EmpresaCPostal; }
  void setEmpresaCPostal(const QString &v) { m_EmpresaCPostal = v; }
  QString EmpresaActividade() const { return m_EmpresaActividade; }
  void setEmpresaActividade(const QString &v) { m_EmpresaActividade = v; }
  QString EmpresaCAE() const { return m_EmpresaCAE; }
  void setEmpresaCAE(const QString &v) { m_EmpresaCAE = v; }
  QString EmpresaNSS() const { return m_EmpresaNSS; }
  void setEmpresaNSS(const QString &v) { m_EmpresaNSS = v; }
  QString EmpresaConservatoria() const { return m_EmpresaConservatoria; }
  void setEmpresaConservatoria(const QString &v) { m_EmpresaConservatoria = v; }
  QString EmpresaCapitalSocial() const { return m_EmpresaCapitalSocial; }
  void setEmpresaCapitalSocial(const QString &v) { m_EmpresaCapitalSocial = v; }
  QString EmpresaObs() const { return m_EmpresaObs; }
  void setEmpresaObs(const QString &v) { m_EmpresaObs = v; }
  QString EmpresaTelefones() const { return m_EmpresaTelefones; }
  void setEmpresaTelefones(const QString &v) { m_EmpresaTelefones = v; }
  QString EmpresaPathFiles() const { return m_EmpresaPathFiles; }
  void setEmpresaPathFiles(const QString &v) { m_EmpresaPathFiles = v; }
  QString EmpresaPathImagens() const { return m_EmpresaPathImagens; }
  void setEmpresaPathImagens(const QString &v) { m_EmpresaPathImagens = v; }

  // The installation owner's identity is kept in its own row of the main
  // database (table ConfigAplicacao). AdoCn is the connection GravarConfig
  // writes on (set by the caller right before); on failure GravarConfig
  // answers false with the reason in Mensagem. LerConfig loads the row after a
  // log-in; without a row (or table) the identity is left as it is.
  static TableDef TabelaConfig();
  void setAdoCn(DbConnection *c) { m_AdoCn = c; }
  DbConnection *AdoCn() const { return m_AdoCn; }
  bool GravarConfig();
  bool LerConfig(DbConnection &c);
  QString Mensagem() const { return m_Mensagem; }

  // Modes of the installation: multi-company work, cost-centre
  // reclassification and document management are always on.
  bool Gabinete() const { return true; }
  bool custos() const { return true; }
  bool GerirDoc() const { return true; }
  // The document database is connected and usable for this log-in.
  bool PlicON() const { return m_PlicON; }
  void setPlicON(bool v) { m_PlicON = v; }

  // Currency: the euro, written with its sign after amounts.
  qint16 MoedaBase() const { return 0; }
  QString LicencaMoedaSigla() const { return QStringLiteral("€"); }
  // A country text of the installation; the country in use is Sessao::PaisInstalacao.
  QString Pais() const { return m_Pais; }
  void setPais(const QString &v) { m_Pais = v; }

private:
  ClsAppContexto();

  qint16 m_AppID = 0;
  QString m_AppVersao;
  QString m_AppCod;
  QString m_AppTitulo;
  QString m_AppNome = QStringLiteral("Corvalume");
  QString m_BaseDados;
  cls2004MotorSQL *m_Motor = nullptr;
  bool m_AppLigacao = false;
  bool m_Operacional = false;
  qint32 m_EmpresaID = -1;
  QString m_EmpresaCOD;
  qint32 m_AppEmpID = 0;
  qint32 m_AppEmpIdRU = 0;
  qint16 m_AppEmpTaxonomia = 0;
  qint16 m_AppEmpNormaFiscal = 0;
  QString m_AppEmpresa, m_AppEmpNCtr, m_AppEmpMorada, m_AppEmpCPostal, m_AppEmpLocal, m_AppEmpActividade, m_AppEmpCAE,
      m_AppEmpNSS, m_AppEmpTelefone, m_AppEmpConservatoria, m_AppEmpCapitalSocial, m_AppEmpObs, m_AppEmpNIFGerente,
      m_AppEmpNIFTOC, m_AppEmpPathImagens, m_AppEmpPathFiles, m_AppEmpBdGestao, m_AppEmpCSRC, m_AppEmpCSRCNum,
      m_AppEmpEmailCC, m_AppEmpEmailTO, m_AppEmpNISSSenha;
  QString m_EmpresaNome, m_EmpresaNCtr, m_EmpresaMorada, m_EmpresaLocalidade, m_EmpresaCPostal, m_EmpresaActividade,
      m_EmpresaCAE, m_EmpresaNSS, m_EmpresaConservatoria, m_EmpresaCapitalSocial, m_EmpresaObs, m_EmpresaTelefones,
      m_EmpresaPathFiles, m_EmpresaPathImagens;
  bool m_PlicON = false;
  QString m_Pais;
  DbConnection *m_AdoCn = nullptr;
  QString m_Mensagem;
};
