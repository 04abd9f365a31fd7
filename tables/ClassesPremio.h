#pragma once
// The lines of a prize class (ClasseFLin): which pay codes the prizes of the
// class use and at what unit value. A line is written the moment the clerk
// registers it, outside the class card's save, and a class keeps at most one
// line per pay code: registering a pay code the class already has replaces
// its line. Deleting a class takes its lines with it, in the delete's
// transaction.
#include <QString>

class DbConnection;

namespace ClassesPremio {

// What a clerk types for a line.
struct Linha {
  int idClasse = 0;
  int idRemuneracao = 0;
  QString precoUnitario; // decimal text with "." (rounded to four places when written)
  QString notas;         // cut at 50 characters
};

// The refusal of a line without a pay code.
QString TextoSemRemuneracao();
// The failure of a line's write.
QString TextoFalhaRegisto();

// Replaces the class's line of that pay code, or adds it, in one transaction,
// stamped with the user and the date (yyyy-MM-dd). False with the reason in
// erro (nothing written): no pay code, no saved class, or the engine's error.
bool RegistaLinha(DbConnection &cn, const Linha &l, const QString &utilizador, const QString &data, QString &erro);
// Removes one line of the class; a line that is not there removes nothing.
bool EliminaLinha(DbConnection &cn, int idClasse, int idLinha, QString &erro);
// The delete step of a class: removes the lines of the class of that code.
bool EliminaLinhasDaClasse(DbConnection &cn, const QString &codigoClasse, QString &erro);

} // namespace ClassesPremio
