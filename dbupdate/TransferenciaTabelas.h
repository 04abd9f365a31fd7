#pragma once
// The tables of a company-year database copied to a file database (an SQLite
// file, "<nome>.db") and back. An Access file (*.mdb) can be read, through the
// mdbtools program mdb-export, into a file database first; an Access file
// cannot be written here. Table names that come from a file never reach SQL
// unchecked: each must be a table of the year database's own catalogue, and
// is quoted by the dialect. Each table is imported in a transaction of its own.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DbConnection;

namespace TransferenciaTabelas {

// The base tables of the connected database, in name order, those whose name
// begins with "DT" left out. False with the reason in erro.
bool tabelas(DbConnection &c, QStringList &nomes, QString &erro);

// Opens the file database at `caminho` (creating it when `criar`), checked to
// be a database. nullptr with a Portuguese message in erro.
std::unique_ptr<DbConnection> abreFicheiro(const QString &caminho, bool criar, QString &erro);

struct Resultado {
  QStringList copiadas;
  QStringList falhas; // "TABELA: motivo"
  bool completo() const { return falhas.isEmpty(); }
  // Why the run stopped before its first table (the file could not be
  // emptied or opened, the year's tables not read); empty when it ran.
  QString paragem;
  // The stop came emptying the file: a database there could not be deleted
  // or made anew (a file that is not a database stops the run before that).
  bool naLimpeza = false;
  // Each table that failed: whether the copy itself failed (its rows), or the
  // table could not be reached (not in the year, its transaction, its rows not
  // emptied).
  struct Falha {
    QString tabela;
    QString motivo;
    bool daCopia = false;
  };
  QList<Falha> porTabela;
};

// Told the name of each table as its copy begins.
using AoComecar = std::function<void(const QString &tabela)>;
// Told each table's failure at that table, before the run goes on.
using AoFalhar = std::function<void(const Resultado::Falha &falha)>;

// Empties the file (made anew) and copies each table into it, whole.
Resultado exporta(DbConnection &ano, const QString &caminho, const QStringList &nomes, QObject *barra = nullptr,
                  const AoComecar &aCada = {}, const AoFalhar &aoFalhar = {});
// The same, with the year's connection asked for once the file is emptied
// (null with the reason when it cannot be had: the run stops there).
using LigaAno = std::function<DbConnection *(QString &erro)>;
Resultado exporta(const LigaAno &ano, const QString &caminho, const QStringList &nomes, QObject *barra = nullptr,
                  const AoComecar &aCada = {}, const AoFalhar &aoFalhar = {});

// Copies each table of the file into the year database's table of the same
// name, replacing its rows or adding to them; a table fails alone, rolled back.
Resultado importa(DbConnection &ano, DbConnection &ficheiro, const QStringList &nomes, bool substituir,
                  QObject *barra = nullptr, const AoComecar &aCada = {}, const AoFalhar &aoFalhar = {});

// Reads the tables of an Access file into a new file database at `destino`,
// through mdb-export (run with an argument list, never a shell).
bool leAccess(const QString &mdb, const QString &destino, QString &erro);

} // namespace TransferenciaTabelas
