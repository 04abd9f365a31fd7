#pragma once
// The overtime of one cost centre over a fortnight: one line per employee with
// work in the cost centre around those days (or added by hand), and per day
// the overtime hours in that cost centre. A day is blocked when its overtime
// stands in another cost centre or the employee was absent or on holiday.
// Changed days are saved in one transaction as the employee's overtime line
// of that day in the cost centre (DiarioMov.TipoDiaMov 1) under the day's
// Diario row; plan lines and other cost centres' overtime stay.
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>

class DbConnection;

namespace HorasExtra {

constexpr int DiasRegisto = 14;
// A search shows at least this many lines: those after the last employee
// found stay blank (idPessoa 0) for employees added by hand.
constexpr int LinhasIniciais = 20;

enum class EstadoDia { Inalterado = 0, Alterado = 1, Bloqueado = 2 };

struct Dia {
  QString codigo; // the cost centre of the day's overtime, with "F" / "FE" marks
  Money horas;
  bool temHoras = false;
  EstadoDia estado = EstadoDia::Inalterado;
};

struct Linha {
  int idPessoa = 0;
  QString numero, nome;
  bool editada = false;
  std::array<Dia, DiasRegisto> dias{};
};

// "As horas extras de um dia não podem passar de 24."
QString TextoMaximo();
// Adding an employee the list already holds.
QString TextoJaNaLista();

class Registo {
public:
  // Lists the employees with work-plan or overtime lines in the cost centre
  // from a week before inicio to the fourteenth day, with their fortnight.
  // A failed read of the company's stop days does not stop the search: the
  // weekends stay marked and falhaParagem() holds the reason. avanca is told
  // after the stop days and after the lines.
  bool pesquisa(DbConnection &cn, int idCCusto, const QDate &inicio, QString &erro,
                const std::function<void()> &avanca = {});
  const QString &falhaParagem() const { return falhaParagem_; }
  // Puts the employee (one not listed) on the first blank line, or on a new
  // line when none is blank; false when already there.
  bool acrescenta(DbConnection &cn, int idPessoa, QString &erro);

  // The grid's line commands. acrescentaLinha appends a blank line.
  // insereLinha puts a blank line in place of `linha`, moving it and those
  // below one down; on the last line the blank line is appended after it.
  // removeLinha takes `linha` out, its changes dropped, moving those below up
  // and leaving a blank last line, so the count stays. False when `linha` is
  // not a line of the list.
  void acrescentaLinha();
  bool insereLinha(int linha);
  bool removeLinha(int linha);

  int idCCusto() const { return idCCusto_; }
  QDate inicio() const { return inicio_; }
  const QList<Linha> &linhas() const { return linhas_; }
  // Saturdays, Sundays and company stop days of the fortnight.
  const std::array<bool, DiasRegisto> &paragem() const { return paragem_; }
  bool alterado() const;

  // Types the hours of a day (0 to DiasRegisto - 1) of a line; refuses more
  // than 24 hours, negative hours, blocked days and blank lines.
  bool defineHoras(int linha, int dia, Money horas, QString &erro);

  // Saves the changed days in one transaction, whatever the state of the
  // period or of the employee's pay slips; a day refused writes nothing.
  // On failure the lines stay as changed; inesperada tells a failure
  // outside the days (the transaction itself) from a day that was refused.
  // New rows are stamped with the clock's day.
  bool grava(DbConnection &cn, const QString &utilizador, QString &erro, bool *inesperada, const Relogio &relogio);

private:
  bool carregaDias(DbConnection &cn, Linha &l, QString &erro);

  int idCCusto_ = 0;
  QString codigoCCusto_;
  QDate inicio_;
  std::array<bool, DiasRegisto> paragem_{};
  QString falhaParagem_;
  QList<Linha> linhas_;
};

} // namespace HorasExtra
