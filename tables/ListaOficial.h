#pragma once
// The import of an official list (activity codes, legal natures, parishes,
// professions ...) into its reference table. The list comes as a text file,
// `Codigo;Descricao[;...]` in UTF-8 (an optional first line of titles whose
// first field is "Codigo"), or as a table of an Access file read through the
// mdbtools program mdb-export (run with an argument list, never a shell).
//
// Either way the whole list is read and checked before anything is written:
// a line with another number of fields, an empty code, a code repeated, a
// text wider than its column, bytes that are no UTF-8 - each refused with a
// Portuguese message naming the line and the field, and nothing written.
// Then one transaction updates the rows whose code is in the list and adds
// the others; rows the list does not name stay (employees may use them).
//
// The target table and columns are the caller's, checked against the
// catalogue: nothing of the file ever reaches an SQL text but as a bound value.
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Relogio.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class DbConnection;

namespace ListaOficial {

struct Destino {
  DatabaseKind catalogo = DatabaseKind::CompanyYear;
  QString tabela;
  QString colunaCodigo;
  QString colunaNome;
  // The file's fields after the description, in their order, and the names
  // the messages give them (the column's name when none is given).
  QStringList colunasExtra;
  QStringList nomesExtra;
  // A flag column (the codes in force): 1 on every row of the list, 0 on the
  // table's other rows. Empty: none.
  QString colunaActivo;
  // A list whose codes may repeat (a table of equivalences, read and never
  // written through Grava): every line is kept, in its order.
  bool codigosRepetidos = false;
  // An apostrophe in the texts stored as "´", as the registers store it;
  // false: the texts are taken with their apostrophes as the list has them.
  bool apostrofoComoRegisto = true;
  // The fields taken without their outer blanks; false: as the list has
  // them (a code of blanks alone still counts as empty).
  bool aparaCampos = true;
};

// One checked line of a list: where it stood, its code, its description and
// its further fields (texts as they will be stored).
struct Linha {
  int numero = 0;
  QString codigo;
  QString nome;
  QStringList extra;
};

// Who loads the list and when: written into ControloUser, ControloData and,
// on a new row, Registo, where the table has them.
struct Carimbo {
  QString utilizador;
  QDate data; // null: today by the clock below
  // The caller's, outliving the stamp: the windows give the session's; the
  // system's stands only for a stamp made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
  QDate dia() const { return data.isValid() ? data : relogio->hoje(); }
};

struct Resumo {
  int inseridos = 0;
  int actualizados = 0;
};

// The file's field names as the messages quote them: "Codigo;Descricao;...".
QString Formato(const Destino &d);

// Reads and checks a whole list in the text form; false with the message.
bool Le(const QByteArray &dados, const Destino &d, QVector<Linha> &linhas, QString &erro);
// Writes checked lines in one transaction; false with the message, nothing written.
bool Grava(DbConnection &cn, const Destino &d, const QVector<Linha> &linhas, const Carimbo &carimbo, Resumo &resumo,
           QString &erro);

// The text file at `caminho`: read, checked, written.
bool ImportaCsv(DbConnection &cn, const Destino &d, const QString &caminho, const Carimbo &carimbo, Resumo &resumo,
                QString &erro);

// Where a list stands in an Access file: its table and the columns of the
// code, the description and the further fields (in Destino's order).
struct OrigemMdb {
  QString tabela;
  QString colunaCodigo;
  QString colunaNome;
  QStringList colunasExtra;
};

// The program that reads Access tables (looked for on PATH).
QString ProgramaMdb();
// The Access file is there and the program that reads it is found; false
// with the message naming what is missing (LeMdb's first check).
bool AbreMdb(const QString &ficheiro, const Destino &d, QString &erro);
// The table of the Access file through mdb-export, checked as a text list would be.
bool LeMdb(const QString &ficheiro, const OrigemMdb &o, const Destino &d, QVector<Linha> &linhas, QString &erro);
bool ImportaMdb(DbConnection &cn, const Destino &d, const QString &ficheiro, const OrigemMdb &o, const Carimbo &carimbo,
                Resumo &resumo, QString &erro);

// A file named *.mdb or *.accdb goes through mdb-export, any other as text.
bool Importa(DbConnection &cn, const Destino &d, const QString &caminho, const OrigemMdb &o, const Carimbo &carimbo,
             Resumo &resumo, QString &erro);

// "Importados: n novos, m actualizados."
QString TextoResumo(const Resumo &r);

} // namespace ListaOficial
