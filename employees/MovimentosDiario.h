#pragma once
// The pay movements of the "Diário de Remunerações": dated, variable pay items
// of one employee (one day, or a number of hours, of a pay code at a unit
// value, optionally charged to a cost and an analytic centre, optionally
// adding or removing one meal-allowance day), kept in Movimento and taken by
// the next generation of the employee's normal slip of the period.
//
// Every write checks, inside its own transaction, the period (it exists),
// the employee (he exists), the date (within the period) and the pay code
// (it exists), and reads with a SELECT whether the employee's normal slip of
// the period is processed or closed: such a slip locks his movements of the
// period. The older screen also checks the user's right, that the period is
// active and open, that the employee had not left by the movement's date and
// that the code is allowed in movements. A refusal writes nothing and says
// why in Portuguese, naming the field.
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>
#include <QVariant>

class DbConnection;

namespace MovimentosDiario {

// The right of the staff menu's "Diário de Remunerações".
constexpr int Direito = 82;

// The unit of a movement (TpUniMov).
enum Unidade { Dia = 0, Horas = 1 };

struct Movimento {
  QVariant id; // IdMov; null for a new movement
  int idPessoa = 0;
  int idCodRem = 0;
  QDate data;
  QString obs;
  int idCCusto = 0;
  int idCAnalitico = 0;
  bool adicionaRefeicao = false; // SRAddMov
  bool retiraRefeicao = false;   // SRDelMov
  int unidade = Dia;
  // Hours: the number of hours. Day: the employee's hours that weekday, for
  // information (a day counts as one unit in the pay run).
  Money quantidade;
  Money valorUnitario;
  bool enviaRecibo = false; // ProcMov: stored and listed only
  QString hora;             // "hh:mm", or empty for none
  // The registration date the older screen's card shows; invalid: the calendar's day of the save.
  QDate registo;
};

// Who writes and in which period.
struct Contexto {
  QString utilizador;
  bool autorizado = false; // holds Direito
  QDate dataTrabalho;
  // The caller's, outliving the context: the window gives its record context's;
  // the system's stands only for a context made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
  int numPeriodo = 0;
  // The rules of the journal's older screen: the card is one movement per
  // employee and day, an hours movement needs its hours, and any processed
  // or closed slip of the period (of whatever kind) locks the delete.
  bool ecraAntigo = false;
};

enum class Resultado { Feito, Recusado, Falhou };

// Texts of the refusals, as the journal shows them.
QString TextoSemDireito();
QString TextoReciboProcessado();       // a save over a processed or closed slip
QString TextoReciboProcessadoAntigo(); // the older screen's
QString TextoReciboProcessadoApagar(); // a delete over one
QString TextoForaDoPeriodo();
QString TextoValorExcessivo(); // hours x unit value past what an amount holds
QString TextoSemCodigo();
QString TextoSemCodigoAntigo();
QString TextoForaDaMarcacao(); // the older screen's date outside its period
QString TextoSemHoras();
QString TextoChaveInvalida();

// Why movements of a period may not be saved or deleted (accao "gravar" or
// "eliminar"): none chosen (or missing), not active, closed; empty when they may.
QString TextoPeriodoRecusado(const QString &accao, bool existe, bool activo, bool aberto);

// The date a "dd-MM-yyyy" text names on the calendar (29 February only in a
// leap year of the calendar: 2100 is none); invalid when it names none.
QDate DataDoTexto(const QString &texto);

// The checks of a save, run inside the caller's transaction (nothing written).
Resultado Verifica(DbConnection &cn, const Contexto &ctx, const Movimento &m, QString &erro);
// Writes the movement inside the caller's transaction, after Verifica: a new
// one is inserted (its id from the insert itself), a stored one updated, its
// creator and creation date kept. The registration date is today's.
// A statement the database refused sets *doMotor; one that wrote no row does not.
Resultado Escreve(DbConnection &cn, const Contexto &ctx, Movimento &m, QString &erro, bool *doMotor = nullptr);
// Verifica and Escreve in a transaction of their own; on any refusal or
// failure nothing is written and m.id keeps its value.
Resultado Grava(DbConnection &cn, const Contexto &ctx, Movimento &m, QString &erro);
// Deletes one movement in a transaction: the right, the period, the slip lock
// of the movement's employee, and exactly one row deleted.
Resultado Elimina(DbConnection &cn, const Contexto &ctx, const QVariant &id, QString &erro);
// The employee's normal slip of the period (with qualquerTipo, any of his
// slips of it) is processed or closed. False with erro when the read failed.
bool ReciboProcessado(DbConnection &cn, int idPessoa, int numPeriodo, bool &processado, QString &erro,
                      bool qualquerTipo = false);

} // namespace MovimentosDiario
