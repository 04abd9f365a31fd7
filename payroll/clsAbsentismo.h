#pragma once
// The company-wide absenteeism figures of one processing period, from its
// slips (the maxima of their hours records), the absences of the employees
// with a slip and the overtime lines: the hours and days the employees could
// have worked and worked, holidays, absence hours by how they count, overtime
// hours, the number of employees and the company's working days.
//
// The per-employee maxima go through a work table Z_Temp_Abs that is a
// temporary table of the caller's connection: each computation has its own,
// so two users of one database never mix their figures.
#include "platform/sys/Money.h"

#include <QString>

class DbConnection;
struct PayrollContext;

class clsAbsentismo {
public:
  explicit clsAbsentismo(const PayrollContext &ctx);

  // Code ranges kept for the caller (no figure is filtered by them).
  QString CASup() const { return caSup_; }
  void setCASup(const QString &v) { caSup_ = v; }
  QString CAInf() const { return caInf_; }
  void setCAInf(const QString &v) { caInf_ = v; }
  QString LocalSup() const { return localSup_; }
  void setLocalSup(const QString &v) { localSup_ = v; }
  QString LocalInf() const { return localInf_; }
  void setLocalInf(const QString &v) { localInf_ = v; }
  QString SeccaoSup() const { return seccaoSup_; }
  void setSeccaoSup(const QString &v) { seccaoSup_ = v; }
  QString SeccaoInf() const { return seccaoInf_; }
  void setSeccaoInf(const QString &v) { seccaoInf_ = v; }

  // The figures, the working days, the count and the dates take any value
  // given (the next computation sets them again).
  Money HorasFaltasTrabalho() const { return hFaltasTrabalho_; }
  void setHorasFaltasTrabalho(Money v) { hFaltasTrabalho_ = v; }
  Money HorasFaltasFSF() const { return hFaltasFSF_; }
  void setHorasFaltasFSF(Money v) { hFaltasFSF_ = v; }
  Money HorasFaltasIgnorar() const { return hFaltasIgnorar_; }
  void setHorasFaltasIgnorar(Money v) { hFaltasIgnorar_ = v; }
  Money HorasFerias() const { return hFerias_; }
  void setHorasFerias(Money v) { hFerias_ = v; }
  Money HorasEfectivas() const { return hEfectivas_; }
  void setHorasEfectivas(Money v) { hEfectivas_ = v; }
  Money HorasMaximas() const { return hMaximas_; }
  void setHorasMaximas(Money v) { hMaximas_ = v; }
  Money DiasFerias() const { return dFerias_; }
  void setDiasFerias(Money v) { dFerias_ = v; }
  Money DiasEfectivos() const { return dEfectivos_; }
  void setDiasEfectivos(Money v) { dEfectivos_ = v; }
  Money DiasMaximo() const { return dMaximo_; }
  void setDiasMaximo(Money v) { dMaximo_ = v; }
  Money HorasFaltasDescontadas() const { return hFaltasDescontadas_; }
  void setHorasFaltasDescontadas(Money v) { hFaltasDescontadas_ = v; }
  Money HorasExtras() const { return hExtras_; }
  void setHorasExtras(Money v) { hExtras_ = v; }
  int DiasUteis() const { return diasUteis_; }
  void setDiasUteis(int v) { diasUteis_ = v; }
  int NumeroFuncionarios() const { return numeroFuncionarios_; }
  void setNumeroFuncionarios(int v) { numeroFuncionarios_ = v; }

  // The company-year connection of the period, the figures and the company
  // calendar (the context's until one is set).
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  QString DataInferior() const { return dataInferior_; }
  void setDataInferior(const QString &v) { dataInferior_ = v; }
  QString DataSuperior() const { return dataSuperior_; }
  void setDataSuperior(const QString &v) { dataSuperior_ = v; }
  int Periodo() const { return periodo_; }
  // Stores the number and reads the period's dates; a number without a
  // period leaves -1.
  void setPeriodo(int numero);

  // Back to no period and every figure 0.
  void Iniciar();
  // Computes every figure of the period; false with Mensagem when there is
  // no period or the database fails (the figures then keep what they had).
  bool CalcularResumo();
  QString Mensagem() const { return mensagem_; }

private:
  bool CalculaMaximos();
  bool CalculaFaltas();
  bool CalculaHorasExtras();
  bool soma(const QString &sql, const QVariantList &p, Money &destino);

  const PayrollContext *ctx_;
  DbConnection *cn_;
  QString caSup_, caInf_, localSup_, localInf_, seccaoSup_, seccaoInf_;
  Money hFaltasTrabalho_, hFaltasFSF_, hFaltasIgnorar_, hFerias_, hEfectivas_, hMaximas_, dFerias_, dEfectivos_,
      dMaximo_, hFaltasDescontadas_, hExtras_;
  int diasUteis_ = 0;
  int numeroFuncionarios_ = 0;
  QString dataInferior_, dataSuperior_;
  int periodo_ = -1;
  QString mensagem_;
};
