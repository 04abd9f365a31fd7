#pragma once
// The day records of an employee: an absence (Faltas) or a holiday (Ferias)
// of one day, checked and written in one transaction, and the holidays or
// plan days of a group of employees marked on the month calendar. The lock of
// the day (the period closed or not active, the employee's normal slip of the
// period processed or closed) is read again inside the writing transaction,
// so a slip processed at another workstation after the card was opened still
// stops the save. Nothing here shows a window: the caller gets a result with
// the text and the caption of its message.
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <functional>

class DbConnection;
class clsFalta;
class clsPeriodo;

namespace RegistoDias {

enum class Tabela { Faltas, Ferias };

// One day as the card holds it.
struct Dia {
  qint64 id = 0; // the stored row on the card; 0: a new one
  qint32 idPessoa = 0;
  QDate data;
  bool todoDia = true;
  Money horas; // the hours typed with "Nº Horas :"
  // An absence's own.
  qint32 idTipo = 0;
  bool desconta = false, perdeRefeicao = false, justificada = false;
  qint32 idBalanco = 0;
  QString obs;
  QString horaInicio; // "hh:mm" or empty
  // A holiday's own.
  int anoReferente = 0, anoProcessamento = 0;
  // A new absence: how many absences of the employee's day the card knew when
  // it was prepared (the day it adds to with "Adicionar falta no mesmo dia");
  // another count found at the save means another workstation added to the
  // day or unmarked it meanwhile, and the save is refused. -1: not known,
  // nothing compared.
  int conhecidos = -1;
  // The card's audit texts (the user and date of a new card, as read for a stored one).
  QString controloUser, controloData;
  // With id 0: the card holds a new record. A card neither new nor holding a
  // stored row (false with id 0) has lost its record and is refused.
  bool novoRegisto = true;
};

struct Resultado {
  enum Estado {
    Gravado,  // written and committed
    Pergunta, // the hours pass the day's: asked, and written only once confirmed
    Recusado, // a check refused it; nothing written
    Falhou    // the database failed; rolled back
  };
  Estado estado = Recusado;
  QString texto;
  QString titulo;
  int ajuda = 0; // help topic of the refusal (0 none)
  int tipo = 0;  // the message's kind (1 information); 0: a stop for a refusal, an information otherwise
  bool ok() const { return estado == Gravado; }
};

// Caption of the validation messages.
QString TituloValidacao();

// The day the rows of a marking are stamped with (Registo, ControloData): the
// database server's, so that every workstation stamps the same day, while
// `relogio` is the system's; another clock's (a test's) otherwise.
QDate DiaCarimbo(DbConnection &cn, const Relogio &relogio);

// Checks the card and writes it: `pessoa` holds the employee loaded for the
// period (schedule and hours per day). With `confirmaHoras` false, hours over
// the day's scheduled hours give Pergunta and nothing is written. On success
// d.id holds the row's id (a new row's from the insert).
Resultado Grava(DbConnection &cn, Tabela t, const clsPeriodo &periodo, const clsFalta &pessoa, Dia &d,
                bool confirmaHoras, const QDate &hoje);

// The employee's day changed meanwhile at another workstation: the day holds
// another number of absences than the `conhecidos` the window had read when
// it prepared the day (one added there, or the day unmarked). Every window that adds absences to a day asks it
// inside its saving transaction, once the employee is taken
// (PostosTrabalho::TomaFuncionario), so that of two saves of one day the
// second is refused. Empty when the day is as the window knew it, else the
// refusal's text naming the day; `falhou` set (and the text empty) when the
// read failed.
QString FaltaDeOutroPosto(DbConnection &cn, qint32 idPessoa, const QDate &dia, int conhecidos, bool &falhou);

// Deletes the row `id` of the employee, refused (nothing deleted) in a period
// that is not open and active or under a processed or closed normal slip, the
// locks read inside the deletion's transaction; a row no longer there deletes
// nothing and is not told.
Resultado Elimina(DbConnection &cn, Tabela t, const clsPeriodo &periodo, qint32 idPessoa, qint64 id);

// The lock of an employee's days in the period, read on the connection (inside
// the caller's transaction): empty when the days may change, else the reason.
QString Bloqueio(DbConnection &cn, Tabela t, int numPeriodo, qint32 idPessoa, bool eliminar, bool *falhou = nullptr);

// --- Groups of employees ----------------------------------------------------

// A range of two boxes. Employee numbers are compared as numbers whenever the
// bound is one ("1 a 5" leaves 10 and 23 out); an empty lower bound and an
// upper bound of only "z" letters leave that end open.
struct Intervalo {
  bool activo = true;
  QString inferior, superior = QStringLiteral("ZZZZZ");
};

struct FiltroGrupo {
  Intervalo numero; // always applied
  // Establishment, workplace, section, analytic centre and cost centre codes,
  // compared as text, each applied only when active.
  Intervalo estrutura[5] = {{false, {}, QStringLiteral("ZZZZZ")},
                            {false, {}, QStringLiteral("ZZZZZ")},
                            {false, {}, QStringLiteral("ZZZZZ")},
                            {false, {}, QStringLiteral("ZZZZZ")},
                            {false, {}, QStringLiteral("ZZZZZ")}};
};

// The condition (over Funcionario AS F and the structure tables joined as E,
// L, S, C, O) and its values; false with a message for a range whose lower
// bound is above its upper one.
bool CondicaoGrupo(const DbConnection &cn, const FiltroGrupo &f, QString &condicao, QVariantList &valores,
                   QString &erro);
// The joins the condition needs, after "FROM Funcionario AS F".
QString JuncoesEstrutura(const FiltroGrupo &f);

// The work table `tabela` of a group's employees, a table of the year database
// made anew (one of that name is dropped first): ID, ColSel, IdPessoa, Numero,
// Nome. The window that made it drops it when it closes.
bool CriaTabelaGrupo(DbConnection &cn, const QString &tabela, QString &erro);
// The employees of the filter, in the work table `tabela` (made on first
// use, emptied at every filter), ColSel 0.
bool FiltraGrupo(DbConnection &cn, const QString &tabela, const FiltroGrupo &f, QString &erro);

enum class Marcacao { Ferias, Plano };

// Holidays (or plan days) of the days marked, for every selected employee of
// the work table (ABS(ColSel) = 1), in one transaction: each employee's rows
// of those days deleted and one row inserted per day; any failure, or an
// employee whose days are locked, writes nothing for anybody (the reason in
// `motivo`; `falhaGrave` set when the database refused a statement).
// Holidays: `todoDia` or `horas` above 0.
struct MarcacaoGrupo {
  Marcacao tipo = Marcacao::Ferias;
  QVector<QDate> dias;
  bool todoDia = true;
  Money horas;
  int anoReferente = 0, anoProcessamento = 0;
  int anoTrabalho = 0;        // the working year (the plan texts)
  int numPeriodo = -1;        // the period whose locks the holidays respect
  bool ignoraRecibos = false; // a supervisor lifted the slip control
  QString utilizador;
  // The clock whose day stamps the rows (Registo, ControloData): the caller's,
  // outliving the call (the window gives the session's); the system's stands
  // only for a call made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
  // Told the number of chosen employees (0 done), then once per employee taken.
  std::function<void(int feitos, int total)> avanca;
};
bool GravaGrupo(DbConnection &cn, const QString &tabela, const MarcacaoGrupo &m, QString &motivo,
                int *pessoas = nullptr, bool *falhaGrave = nullptr);

// Deletes, in one statement, the plan days from `de` to `ate` of the employees
// of the filter; the number deleted in `apagados`. False with the message for
// a reversed range or a failed statement (nothing deleted).
bool EliminaPlanos(DbConnection &cn, const FiltroGrupo &f, const QDate &de, const QDate &ate, int &apagados,
                   QString &erro);

} // namespace RegistoDias
