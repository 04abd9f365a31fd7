#pragma once
// The company calendar's days as its window changes them, one day in one
// transaction each: a day is marked (a holiday "Nova Paragem/Feriado", "F"),
// unmarked, or its kind, designation and short code changed. The month
// calendar's marks refuse a day of a period that is inactive or closed, or
// that holds a processed or closed normal slip, with a message naming the day
// and the period, as they refuse a day outside every period; a national
// holiday is unmarked only once the caller says so (`confirmado`). The grid's
// change of a day checks neither.
#include "platform/sys/Relogio.h"
#include <QDate>
#include <QString>

class DbConnection;

namespace DiasEmpresa {

enum class Resultado { Feito, Recusado, Confirmar, Falhou };

struct Dia {
  QDate data;
  int tipo = 1; // 0 not classified, 1 holiday, 2 stoppage day
  QString descricao;
  QString sigla;
};

// Why the day cannot be changed; empty when it can. Runs on the caller's
// connection (inside its transaction when one is open).
QString Bloqueio(DbConnection &cn, const QDate &dia);
// The national holiday that falls on the day, or empty.
QString FeriadoNacional(const QDate &dia);

// Marks a day not yet in the calendar as "Nova Paragem/Feriado".
Resultado Marca(DbConnection &cn, const QDate &dia, const QString &utilizador, QString &mensagem,
                const Relogio &relogio);
// Removes the day's rows; a national holiday asks first (Confirmar).
Resultado Desmarca(DbConnection &cn, const QDate &dia, bool confirmado, QString &mensagem);
// Changes the row `id` as given, stamping the user and the day.
Resultado Altera(DbConnection &cn, int id, const Dia &novo, const QString &utilizador, QString &mensagem,
                 const Relogio &relogio);

} // namespace DiasEmpresa
