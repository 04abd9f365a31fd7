#pragma once
// The rules of the Segurança Social reference tables, with no window: the
// contribution rates of a regime (percent, at most 100) and their hand-over to
// the regime's employees, the 24 classes of the monthly remuneration
// declaration, and the in-use check that names what still refers to a regime,
// a class or a protection system.
//
// A regime's rates are its employees' rates: every save of the regime gives
// them to each of its employees, so that a legal change of the rates reaches
// them all (a rate typed on an employee card lasts until the next save of its
// regime).
#include "platform/sys/Money.h"
#include "tables/RegistoEmUso.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;

namespace SegurancaSocial {

// --- Contribution rates ------------------------------------------------------

// A rate (percent) the regime may hold: false, with the refusal in erro
// naming its field ("Taxa Funcionário"), when it is no number.
bool VerificaTaxa(const QString &campo, const QVariant &valor, QString &erro);

// Gives the regime's rates as stored to every employee of the regime
// (employees of other regimes keep theirs). One keyed UPDATE on the caller's
// connection, inside the caller's transaction; false with the engine's error.
bool PassaTaxas(DbConnection &cn, int idRegime, QString &erro);

// --- Declaration classes ---------------------------------------------------------

// The 24 classes of the monthly declaration, in the order of their numbers
// (the stored TipoLinhaSS), with their declaration code in brackets.
QStringList ClassesDeclaracao();
// Whether a class is still declared ("Em Vigor") or only kept for old rows ("Fora de Uso").
bool ClasseEmVigor(int numero);

// --- In use ------------------------------------------------------------------

// A table whose column holds the key of the checked table's rows, with what the user calls its rows.
struct Uso {
  QString tabela;
  QString coluna;
  QString nome;
};
QList<Uso> UsosRegime();
QList<Uso> UsosClasse();
QList<Uso> UsosSistema();

// A delete check (the store's podeEliminar) of the row of that code in
// `tabela`: false with the refusal naming every kind of row that refers to it
// (RegistoEmUso's text naming them: "Em uso em: Funcionários, Recibos ..."),
// true when no row has the code (nothing refers to a row that is gone), false
// with the engine's error when it cannot be read. Writes and locks nothing.
using Verificacao = std::function<bool(DbConnection &, const QString &codigo, QString &motivo)>;
Verificacao EmUso(const QString &tabela, const QString &colunaId, const QString &colunaCodigo, const QList<Uso> &usos);
// The same uses as the rows that hold a record's key, for a check by the key alone.
QList<ReferenciaRegisto> Referencias(const QList<Uso> &usos);

} // namespace SegurancaSocial
