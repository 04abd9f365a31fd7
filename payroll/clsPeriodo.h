#pragma once
// One processing period of the year database (a row of Periodo, numbers 1 to
// 12), or the whole year as period 0. Every owner keeps its own instance on its
// own connection and loads it by number, by date or as the whole year.
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>

class DbConnection;

class clsPeriodo {
public:
  // Until a period is loaded its dates are today's, by the given clock (the
  // caller's context's, which outlives the object).
  explicit clsPeriodo(const Relogio &relogio);

  bool Operacional() const;
  QDate LimiteDataInferior() const { return limiteInferior_; }
  void setLimiteDataInferior(const QDate &d) { limiteInferior_ = d; }
  QDate LimiteDataSuperior() const { return limiteSuperior_; }
  void setLimiteDataSuperior(const QDate &d) { limiteSuperior_ = d; }
  bool Anual() const { return anual_; }
  void setAnual(bool v) { anual_ = v; }
  QString DataFinalSQL() const { return dataFinalSQL_; }
  void setDataFinalSQL(const QString &v) { dataFinalSQL_ = v; }
  QString DataInicialSQL() const { return dataInicialSQL_; }
  void setDataInicialSQL(const QString &v) { dataInicialSQL_ = v; }
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }
  bool Erro() const { return erro_; }
  void setErro(bool v) { erro_ = v; }
  QString DESCRICAO() const { return descricao_; }
  void setDESCRICAO(const QString &v) { descricao_ = v; }
  bool Encerrado() const { return encerrado_; }
  void setEncerrado(bool v) { encerrado_ = v; }
  bool Activo() const { return activo_; }
  void setActivo(bool v) { activo_ = v; }
  int Numero() const { return numero_; }
  void setNumero(int v) { numero_ = v; }
  QDate DataFinal() const { return dataFinal_; }
  void setDataFinal(const QDate &d) { dataFinal_ = d; }
  QDate DataInicial() const { return dataInicial_; }
  void setDataInicial(const QDate &d) { dataInicial_ = d; }

  // Clears to no period (today's date by the clock when none is given); always false.
  bool Limpa(const QDate &data = QDate());
  // True when the query ran, also when the period does not exist (Erro says so).
  bool LoadPeriodo(int numero);
  // The period that contains the date; outside every period, the last one.
  bool CarregaPeriodo(const QDate &data);
  // The whole year as period 0; the year text only names it.
  bool DadosAnuais(const QString &ano);
  // The earliest start and the latest end of all periods.
  bool LoadLimites();
  // True when the company calendar has a row for the day, whatever its kind.
  bool DiaParagem(const QDate &data);
  // Why the last DiaParagem failed.
  QString MsgErro() const { return msgErro_; }

  // The SQL literal of a stored date text (each "'" made "´").
  static QString literal(const QString &texto);

private:
  void leLinha(const class QSqlRecord &r);
  // A stored day; none stored: today by the clock.
  QDate dia(const QString &texto) const;

  QDate limiteInferior_;
  QDate limiteSuperior_;
  bool anual_ = false;
  QString dataFinalSQL_;
  QString dataInicialSQL_;
  DbConnection *cn_ = nullptr;
  const Relogio *relogio_;
  bool erro_ = false;
  QString descricao_;
  bool encerrado_ = true;
  bool activo_ = false;
  int numero_ = -1;
  QDate dataFinal_;
  QDate dataInicial_;
  QString msgErro_;
};
