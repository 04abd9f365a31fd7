#pragma once
// The payroll configuration of the connected year database: the row IdConf = 1
// of ConfigBase, the legal values of the working year, the slip counter and the
// run numbers. The session holds the one the windows read (daSessao()); a test
// sets its own session's. Engine classes get a copy in their PayrollContext.
#include "platform/db/DbConnection.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>

class Sessao;

class ConfigBase {
public:
  ConfigBase();
  // The configuration of the session s (the current one without s): the one
  // the session points at, else the session's own, made on first use.
  static ConfigBase &daSessao(Sessao &s);
  static ConfigBase &daSessao();

  // The working year and its decimals (set at log-in from the chosen year).
  int Ano() const { return ano_; }
  void setAno(int ano) { ano_ = ano; }
  int QtDecimais() const { return qtDecimais_; }
  void setQtDecimais(int d) { qtDecimais_ = d; }
  int CasasDecimais() const { return casasDecimais_; }
  void setCasasDecimais(int d) { casasDecimais_ = d; }
  // Connection string of the year database and its time-outs, which
  // LoadConfig, SaveConfig and NumSeqMapa open; the caller sets them (the
  // start-up wiring from the session).
  QString AdoConnection() const { return adoConnection_; }
  void setAdoConnection(const QString &s) { adoConnection_ = s; }
  DbTimeouts Tempos() const { return tempos_; }
  void setTempos(const DbTimeouts &t) { tempos_ = t; }

  // IRS Jovem of band 1..5 of the working year; 0 outside 1..5.
  Money MaxMensalIsentoJovem(int indice) const;
  Money TaxaIsentoJovem(int indice) const;

  Money SalarioMinimo() const { return salarioMinimo_; }
  void setSalarioMinimo(Money v) { salarioMinimo_ = v; }
  Money IAS() const { return ias_; }
  Money SobreTaxaIRS() const { return sobreTaxaIRS_; }
  void setSobreTaxaIRS(Money v) { sobreTaxaIRS_ = v; }
  // False when the system holds no legal values for the working year;
  // AvisoValoresLegais() then says so.
  bool ValoresLegaisDefinidos() const { return valoresDefinidos_; }
  QString AvisoValoresLegais() const { return avisoValores_; }

  // The backup limits of the application settings (keys 81 and 83), as the
  // settings were last read for the session: the days a year database may go
  // without a backup, and whether an overdue one blocks the menus.
  int BackupMaxDias() const { return backupMaxDias_; }
  bool BackupControlo() const { return backupControlo_; }
  void setBackup(int maxDias, bool controlo) {
    backupMaxDias_ = maxDias;
    backupControlo_ = controlo;
  }

  Money MaxSSocial() const;
  Money LimiteMaxSSocial() const { return limiteMaxSSocial_; }
  void setLimiteMaxSSocial(Money v) { limiteMaxSSocial_ = v; }

  QString ParametroBIG(int indice) const;
  void setParametroBIG(int indice, const QString &v);

  QString DataIniUltPeriodo() const { return dataIniUltPeriodo_; }
  void setDataIniUltPeriodo(const QString &v) { dataIniUltPeriodo_ = v; }
  QString DataFimUltPeriodo() const { return dataFimUltPeriodo_; }
  void setDataFimUltPeriodo(const QString &v) { dataFimUltPeriodo_ = v; }
  int UltimoPeriodo() const { return ultimoPeriodo_; }
  void setUltimoPeriodo(int v) { ultimoPeriodo_ = v; }
  int UltimoRecibo() const { return ultimoRecibo_; }
  void setUltimoRecibo(int v) { ultimoRecibo_ = v; }
  // An empty percentage format reads (and stays) "#0.00".
  QString PercentagemFormato();
  void setPercentagemFormato(const QString &v) { percentagemFormato_ = v; }
  QString UnidadeFormato() const { return unidadeFormato_; }
  void setUnidadeFormato(const QString &v) { unidadeFormato_ = v; }
  QString QuantidadeFormato() const { return QStringLiteral("#,##0.000"); }
  QString ModeloRecibo() const { return modeloRecibo_; }
  void setModeloRecibo(const QString &v) { modeloRecibo_ = v; }

  // Reads the configuration row and sets the values of the working year.
  // bRead false (configuration mode) reads nothing. False with MsgErro when
  // the row is missing or the database fails.
  bool LoadConfig(bool bRead);
  // Writes the row back (bWrite true). The slip counter never goes back:
  // slips numbered since the last load keep their numbers.
  bool SaveConfig(bool bWrite);
  // A run number no other workstation receives; 0 with MsgErro on failure.
  int NumSeqMapa();
  // Records the number of a new slip inside the caller's transaction. True
  // when the row moved to that number; false when another workstation took it
  // meanwhile or the row is missing (MsgErro says which).
  bool SaveLastRec(int numRecibo, int numPeriodo, const QDate &dataIni, const QDate &dataFim, DbConnection &cn);
  // The last slip number, read so that no other transaction can number a slip
  // until the caller's transaction ends. -1 with MsgErro on failure.
  int LeUltimoRecibo(DbConnection &cn);

  QString MsgErro() const { return msgErro_; }
  // The last operation's failure was a database failure, already shown in the
  // error dialog (and logged).
  bool ErroMostrado() const { return erroMostrado_; }

private:
  std::unique_ptr<DbConnection> abre();
  void mostraErro(const QString &mensagem, const QString &motivo);
  void aplicaValoresAno(Money remBaseMinima, Money sobreTxIRS);

  int ano_ = 0;
  int qtDecimais_ = 2;
  int casasDecimais_ = 2;
  QString adoConnection_;
  DbTimeouts tempos_;
  QString percentagemFormato_ = QStringLiteral("#,##0.00");
  QString unidadeFormato_ = QStringLiteral("#,##0");
  int ultimoRecibo_ = 0;
  int ultimoPeriodo_ = -1;
  QString dataIniUltPeriodo_;
  QString dataFimUltPeriodo_;
  Money limiteMaxSSocial_;
  QString modeloRecibo_;
  Money salarioMinimo_;
  Money sobreTaxaIRS_;
  Money ias_;
  bool valoresDefinidos_ = false;
  int backupMaxDias_ = 30;
  bool backupControlo_ = true;
  QString avisoValores_;
  std::array<Money, 6> taxaJovem_{};
  std::array<Money, 6> factorJovem_{};
  std::array<QString, 11> parametroBIG_;
  QString msgErro_;
  bool erroMostrado_ = false;
};
