#pragma once
// Fills a monthly remuneration declaration (DMR, DMRLinha) from the processed
// slips of its month: one line per holder, year of the income, income type
// and place, each employee's IRS withheld, contributions, union dues and
// surtax spread over his lines, the fifteen summary totals, and the mark
// "processed". Works in the caller's transaction and opens none of its own;
// the caller commits after a success and rolls back after a failure.
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DbConnection;

// The income-type groups of the declaration's summary.
enum class GrupoDMR { Nenhum = -1, Sujeito = 0, Isento = 1, NaoSujeito = 2 };

// The group of an income-type code ("A", "A61", "A11".."A19", "A20".."A27", ...).
GrupoDMR classificaRendimentoDMR(const QString &codigo);

// The tax number of the Segurança Social body for employees whose social
// protection system has none is an installation setting (the key below, read
// by the window); this is its value when it was never set.
inline constexpr const char *ChaveNipcSegSocialDMR = "NIPCSegSocialDMR";
inline constexpr const char *NipcSegSocialDMRPadrao = "500715505";

class clsDMR {
public:
  // Where the class works: the caller's connection (and its transaction),
  // the working year, its money decimals and the day of the run.
  struct Contexto {
    DbConnection *cn = nullptr;
    int ano = 0;
    int casasDecimais = 2;
    QDate hoje;
    QString nipcSegSocial; // the setting; empty: NipcSegSocialDMRPadrao
  };

  explicit clsDMR(const Contexto &ctx) : ctx_(ctx) {}

  const QString &Mensagem() const { return mensagem_; }
  bool Erro() const { return erro_; }
  int Periodo() const { return periodo_; }
  // What the last run made of that the authority would refuse or the clerk
  // should know (slips of the month still open, left out; an employee with
  // lines whose tax number is blank or unsound, declared as it stands).

  // Replaces the declaration's lines and totals by those of month `periodo`'s
  // processed slips. False with Mensagem() on a failure; the caller rolls back.
  bool GerarDeclaracao(int idDMR, int periodo);

private:
  bool falha(const QString &texto);

  Contexto ctx_;
  QString mensagem_;
  bool erro_ = false;
  int periodo_ = 0;
};
