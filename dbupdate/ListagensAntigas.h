#pragma once
// The configurable listings of the 2006 definition form, brought in by the
// update step of the listings' structures (the year's and the main
// database's): besides `Listagens`, the older listing tables `Mapas`,
// `ListaMapas` and `ListaCFG`, which the program no longer declares, get the
// 2006 columns where a database still holds them; and every listing kept in
// the older row form (`TemListagem` 0) becomes a stored definition in its
// `ConfListagem` (version "2006.1.1", dated today), its SQL kept only there,
// with the saved grid views of a listing numbered up to 2000 moved from form
// 30000 + n to its own number n. Runs inside the step's transaction.
#include "PassoActualizacao.h"

#include <QList>
#include <QString>
#include <QStringList>

class DbConnection;
class SchemaCatalogue;

namespace ListagensAntigas {

// The use code of a listings table: 1 Listagens, 2 Mapas, 3 ListaMapas, 4 ListaCFG; 0 for any other.
int codigoUso(const QString &tabela);

// Brings the four tables that the database holds to the 2006 form. False with
// the reason (naming the table) in erro and, in falha, what the report names:
// a column that cannot be added is the structure's failure with its
// statement; any other, the conversion's included (a listing whose saved
// views cannot be moved, the views' table missing among them), is the data
// phase's with the table's "UPDATE T SET AlertaListagem = 0, ..." statement.
bool converte(DbConnection &c, const SchemaCatalogue &cat, QString &erro,
              PassoActualizacao::FalhaMovimento *falha = nullptr);

// What the step announces of each listings table the database holds, in the
// order they are done: the table, and how many of its listings are of the
// older row form (each converted). Read before the step runs.
struct Anuncio {
  QString tabela;
  int antigas = 0;
};
QList<Anuncio> anuncios(DbConnection &c);

} // namespace ListagensAntigas
