#pragma once
// Production of reclassified slips: for a period and a range of employees,
// the hours each one spent in each cost centre (daily work plans valued by the
// employee's schedule, less absences and holidays, plus paid absences and
// holidays), checked against the period's useful hours, and the base salary,
// the cost centres' pay codes and the overtime spread over those centres as the
// lines (Reclassificado) of the employee's reclassified slip header
// (RecibosReclass). The pay run's Generate then makes those headers official.
//
// Prepara chooses the run's employees in one transaction that only reads.
// Then the caller produces each employee with Processa, one after another,
// each in a transaction the caller opens and ends, through the eleven steps of
// his run (OnBegin, OnExecute for each step, OnStop): the work table
// Z_FAZ_RECLASS dropped and made again (a second workstation's call waits
// there for the first's transaction), the period held, and whether he still
// wants producing found again, so that two workstations never produce him twice; his data and his
// inputs read as they then stand and his figures worked out; his header, and
// his lines. One whose reading fails fails like any other. An employee the run
// did not choose, or a caller who gives the connection and the loaded period
// (AdoCn, PP) and calls Processa without Prepara, is produced in the same way.
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class DbConnection;
class clsPeriodo;
struct PayrollContext;

class clsFazReclass {
public:
  explicit clsFazReclass(const PayrollContext &ctx);
  ~clsFazReclass();

  // What the production dialog asks for.
  struct Pedido {
    int numPeriodo = 0;
    bool bNovo = true;               // "Gerar ": new slips; else "Refazer" the open ones
    qint64 funcInf = 0, funcSup = 0; // employee numbers, inclusive
    bool porCentroAnalitico = false; // only the employees of the analytic centre idCentroAnalitico
    int idCentroAnalitico = 0;       // 0 when none is chosen: the employees without one
    int VBaseID = 0;                 // pay code of the base salary
    int FeriasID = 0;                // holiday cost centre chosen (holiday hours go to the contract's)
    int HE1 = 0, HE2 = 0, HE3 = 0;   // pay codes of the 1st, 2nd and 3rd-and-later overtime hours
  };

  // The connection of the company's year database: the context's until another is given. Every member of the
  // run reads and writes on it; another connection given drops the run prepared on the one before.
  void setAdoCn(DbConnection *cn);
  DbConnection *AdoCn() const { return adoCn_; }
  // The processing period, loaded by the caller and kept by him (none until given): a call of Processa on a period
  // other than the prepared run's (which it then takes the place of), or with no run prepared, produces the employee
  // for this one, its number and dates as the caller loaded them.
  void setPP(const clsPeriodo *pp) { pp_ = pp; }
  const clsPeriodo *PP() const { return pp_; }
  // The employee of the last call and its base-salary code: Processa sets them from its arguments.
  void setPessoaID(int id) { pessoaID_ = id; }
  int PessoaID() const { return pessoaID_; }
  void setVencBaseID(int id) { vencBaseID_ = id; }
  int VencBaseID() const { return vencBaseID_; }

  // Chooses the employees of the request in one transaction that only reads. True when the run can go on:
  // Funcionarios() in their order (none: Vazio(), and Messagem() says so); false with Messagem() when the run was
  // refused (the period not loaded, or the employees could not be chosen), and then nothing is written.
  bool Prepara(const Pedido &pedido);
  // The employees chosen (IdPessoa), in the order they are to be produced.
  QList<int> Funcionarios() const;
  // One employee of the run, through the eleven steps of his run, inside a transaction the caller opened on the
  // connection: true when his slip was written (commit); false when he was refused (Grave() false: commit) or failed
  // (Grave() true: roll back, which gives his slip number back), Messagem() saying why. His data and inputs are
  // read in the call, with the call's codes; any IdPessoa is taken, one the run did not choose too (one with no row
  // fails at "Processar Dados Funcionário", Grave() and nothing to say); FeriasID is kept and no step
  // reads it. With no connection he fails at "Preparar Processamento" (Erro() 1); with no period, at "Verificar
  // Operação" (Erro() 10).
  bool Processa(int NumPessoa, bool bNovo, int VBaseID, int FeriasID, int HE1, int HE2, int HE3);

  // Events of an employee's run: its number of steps (11); before each step,
  // the step's text; a line for the log; the end of his run, whatever its
  // outcome. A refused employee sees two steps.
  std::function<void(int maximo)> OnBegin;
  std::function<void(const QString &mensagem)> OnExecute;
  std::function<void(const QString &mensagem)> OnMessage;
  std::function<void()> OnStop;

  QString Messagem() const { return messagem_; }
  void setMessagem(const QString &m) { messagem_ = m; }
  bool Grave() const { return grave_; }
  void setGrave(bool v) { grave_ = v; }
  // The last employee's run stopped on an unexpected error (a statement that failed), and the number of the step
  // where: 1 the work table, 10 his check, 20 the hours by cost centre; 0 when none is numbered.
  bool Falhou() const { return falhou_; }
  void setFalhou(bool v) { falhou_ = v; }
  int Erro() const { return erro_; }
  void setErro(int v) { erro_ = v; }
  bool Vazio() const { return vazio_; }
  int Selecionados() const { return selecionados_; }
  // Of the employees chosen.
  int Produzidos() const { return produzidos_; }
  int Recusados() const { return selecionados_ - produzidos_; }

  // Hours from start to end ("HH:MM" texts), rounded to two decimals, a half
  // up; false when a time is not of that form.
  static bool DiferencaHoras(const QString &fim, const QString &inicio, Money &horas);

private:
  struct Dados;
  struct Calculo;
  struct Producao;
  void mensagem(const QString &m);
  // The run a call of Processa belongs to: the one prepared, or one made for PP; null when there is no connection
  // or no period, `porque` saying which.
  Producao *producaoDaChamada(bool bNovo, int VBaseID, int FeriasID, const std::array<int, 3> &he, QString &porque);

  const PayrollContext &ctx_;
  DbConnection *adoCn_ = nullptr;
  const clsPeriodo *pp_ = nullptr;
  int pessoaID_ = 0, vencBaseID_ = 0;
  std::unique_ptr<Producao> producao_;
  QString messagem_;
  bool vazio_ = false, grave_ = false, falhou_ = false;
  int erro_ = 0;
  int selecionados_ = 0, produzidos_ = 0;
};
