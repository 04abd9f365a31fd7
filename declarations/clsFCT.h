#pragma once
// The two work compensation funds (FCT/ME and FGCT): their configuration
// (FCT_Cfg), the period rows (FCT_Master) and, for a period, each eligible
// slip's values (Recibos.vFCTME, vFGCT) with its detail row (FCT_Detail) and
// the period's totals. Eligible: employees admitted on or after 2013-10-01
// and not excluded; the base is the slip's base salary and seniority lines
// less their absence deductions. A run is one transaction and takes every
// slip of the period, whatever its state.
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QString>

#include <functional>

class DbConnection;

class clsFCT {
public:
  struct Contexto {
    DbConnection *cn = nullptr;
    QString utilizador;
    // The clock of the stamps (Registo, ControloData): the day they are
    // written, never the session's working date.
    const Relogio *relogio = &Relogio::sistema();
    // The stamps take the database server's date (the program's sessions:
    // every workstation the same day); left false, the clock above.
    bool dataDoServidor = false;
  };
  explicit clsFCT(const Contexto &ctx) : ctx_(ctx) {}

  bool Existe() const { return existe_; }
  bool Erro() const { return erro_; }
  const QString &Mensagem() const { return mensagem_; }
  Money TxFCTME, TxFGCT;
  QString ContaFCTME, ContaFGCT;

  bool GetConfiguracao();
  bool PutConfiguracao();
  void IniciarFCT();
  bool PeriodoProcessado(int periodo);
  bool ProcessarFCT(int periodo);
  // Slips written by the last run.
  int Processados() const { return processados_; }
  // For an observer of a run: before its first slip, with their number (none found, not told), and when it
  // has finished.
  std::function<void(int &recibos)> AoComecar;
  std::function<void()> AoTerminar;

  // A fund's value of a base at a rate in percent: the product and the
  // quotient held to four decimals, then cents with a half going up.
  static Money Valor(Money base, Money taxa);

private:
  bool falha(const QString &onde);
  QString hoje() const;
  Contexto ctx_;
  bool existe_ = false, erro_ = false;
  QString mensagem_;
  int id_ = 0;
  int processados_ = 0;
};
