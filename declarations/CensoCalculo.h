#pragma once
// The staff census of one pay period: who the census workers are, how each
// one's pay splits into the census sums, and the census tables refilled from
// them (QPessoal_Trab, QPessoal_Est and the head count of QPessoal). Three rule
// sets share the algorithm: the Quadro de Pessoal before 2010, and the worker
// pool of the Relatório Único's annex A under the 2010 and the later rules.
// The whole calculation runs in one transaction on the caller's connection:
// a failure leaves the census as it was, and two workstations calculating the
// same year take turns.
#include "platform/sys/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <limits>

class DbConnection;
class Relogio;

namespace Censo {

enum class Regras {
  QuadroPessoal, // the census before 2010
  Bolsa2010,     // annex A, 2010 rules
  Bolsa2012      // annex A, the later rules
};

// The progress of a census run as its window shows it: the run's tasks done
// (of their maximum) and, within the current task, its records done (of theirs).
struct Progresso {
  std::function<void(int feitas, int maximo)> tarefas;
  std::function<void(int feitos, int maximo)> registos;
  void tarefa(int feitas, int maximo) const {
    if (tarefas)
      tarefas(feitas, maximo);
  }
  void registo(int feitos, int maximo) const {
    if (registos)
      registos(feitos, maximo);
  }
  bool ouvido() const { return tarefas || registos; }
};

inline bool ehBolsa(Regras r) {
  return r != Regras::QuadroPessoal;
}

// The pay of one worker in one period, split as the rule set asks.
struct Remuneracao {
  // Before 2010.
  Money base, extra, restante, irregular, horasExtra;
  int controlo = 2;
  // Annex A: base pay due (gross) and paid (net), overtime, meal and shift
  // allowances, other allowances, irregular payments, overtime hours, the hours
  // of the base pay; under the later rules the absence hours and their reasons.
  Money devida, paga, supl, refeicao, turno, outros, prestIrreg, horasSupl, horasBase, horasFalta;
  bool temFaltas = false;
  QString motivos;
};

// The pay-code flags a pay line is classified by; Nulo where the line's code
// has no pay-code row or the flag is null (it fails every test). A flag is set
// at 1 or at -1, the yes of a file database.
struct FlagsCodigo {
  enum Flag { RVB, RCC, HE, SR, ST, SF, SN, SB, DIU, RIHT, RVBNSS, AJCP, AJCE, R7, IND, COMI, RDVR, RFPGCC, N };
  static constexpr int Nulo = std::numeric_limits<int>::min();
  int f[N];
  FlagsCodigo() {
    for (int &x : f)
      x = Nulo;
  }
  bool um(Flag k) const { return f[k] == 1 || f[k] == -1; }
  bool zero(Flag k) const { return f[k] == 0; }
};

// The kind of an annex A line: "SR", "ST", "HE", "VB", "OS", "IR" (and "FF" for
// an absence line under the later rules), first rule that matches.
QString tipoBolsa(const FlagsCodigo &c, bool linhaFalta, Regras regras);

// One reason code of a lower pay, from the absence type's first social-balance
// classification.
QChar motivoFalta(int classificacao);

// Every census worker's pay in the period, by worker (IdPessoa), read in two
// queries whatever the number of workers. Workers without lines get zeros
// (and, before 2010, control code 2). False with erro when a query fails.
bool somarRemuneracoes(DbConnection &cn, int periodo, Regras regras, QHash<int, Remuneracao> &porTrabalhador,
                       QString &erro);
// One worker's sums (the same rules, for that worker's lines only).
bool somarRemuneracoes(DbConnection &cn, int idPessoa, int periodo, Regras regras, Remuneracao &r, QString &erro);

// What the calculation takes from its caller.
struct Contexto {
  int periodo = 0;
  QString utilizador; // the user's code, stamped on every row
  QDate hoje;         // the workstation's date, stamped on the census rows before 2010
  // The pool's rows take the database server's date, asked through this clock
  // (the program's own when none is given; a test's fixed one gives its own).
  const Relogio *relogio = nullptr;
  int idRuEmpresa = 0;
};

struct Resultado {
  int trabalhadores = 0;
  int estabelecimentos = 0;
  int grupos = 0; // establishment and collective-agreement pairs
};

// The census's weekly hours: a fraction counts as half an hour (37.25 and
// 37.75 give 37.5); under the later rules in tenths (375).
Money periodoNormal(Money horasSemana, Regras regras);
// The text of the pool's normal working period ("37,5", "40"; "375").
QString textoPeriodoNormal(Money horasSemana, Regras regras);

// Empties and refills the census tables for the period. Progress, when given,
// hears of the run's five tasks (emptying, workers, agreement groups,
// establishments and, in the worker pool, its columns) and of each worker
// written: the pool's bar counts twice the workers. False with a Portuguese
// erro and nothing changed on a failure.
bool calcular(DbConnection &cn, const Contexto &ctx, Regras regras, Resultado &res, QString &erro,
              const Progresso &progresso = {});

} // namespace Censo
