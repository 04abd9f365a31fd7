#pragma once
// What a pay-slip model can print: the model types and their names, the print
// conditions each type offers, and the data fields of its source query (the
// slip printing's own query, run with a filter that selects no slip, so that
// a field listed here is a column of what is printed).
#include "ModeloImpressao.h"

#include <QString>
#include <QStringList>

class DbConnection;

namespace CatalogoModelos {

// "Recibo/Curto", "Recibo/Página"; "N/Defenido" for any other type.
QString NomeTipoModelo(int tipo);
// The condition texts in number order: 16 for type 10, 13 for type 11, none otherwise.
QStringList Condicoes(int tipo);
// The names of the source query's columns, in order; empty with "COMANDO SQL
// INVÁLIDO" and the database's reason in `erro` when the query fails, or for a
// type without a source query.
QStringList Campos(DbConnection &cn, int tipo, QString &erro, QString &codigo);
} // namespace CatalogoModelos
