#pragma once
// The address lists of the company's year (ListaMail): a named SQL command
// whose rows are e-mail addresses, in a column named EMail. Read, saved and
// deleted here; a list's command runs on the listings' read-only road (its
// own connection, a transaction rolled back at its end), so that a list can
// read but never change the database.
#include "listings/cls2022ListarFazSQL.h"
#include "platform/sys/Relogio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class DbConnection;

namespace ListasEmail {

struct Lista {
  int IdLista = 0; // 0: not saved yet
  QString CodLista, DescLista, ObsLista, SQLLista;
  bool ActivaLista = true;
  QString Registo, ControloData, ControloUser;
};

// Every list, by designation; false with erro.
bool Todas(DbConnection &cn, QList<Lista> &listas, QString &erro);
// The list of that id; false with erro ("Lista de endereços inexistente." when none).
bool Le(DbConnection &cn, int id, Lista &l, QString &erro);
// Inserts a new list (IdLista 0) or updates it, in one transaction; the code
// becomes the text of its id. The stamps: the clock's day and the user.
bool Grava(DbConnection &cn, Lista &l, const QString &utilizador, const Relogio &relogio, QString &erro);
bool Elimina(DbConnection &cn, int id, QString &erro);

// The declared length of ListaMail.SQLLista on that connection; 250 when the
// year has no such column, 0 for one of unlimited length. Its failure is not
// caught: 250 and erro.
int TamanhoCmdMail(DbConnection &cn, QString *erro = nullptr);
// Widens ListaMail.SQLLista to 4000 characters; false with erro (no table).
// SQLite keeps a text of any length in any text column: there the column is
// only checked to be there.
bool AumentaCampoSQL(DbConnection &cn, QString &erro);

// The rows of a list's command (apostrophes stored as "´" turned back), each
// row by its columns, on the year's connection string. False with erro when
// the command fails; a command without an address column gives its rows too.
bool Linhas(const QString &cadeiaLigacao, const ContextoSqlListagem &ctx, const QString &sql,
            QList<QVariantMap> &linhas, QStringList &colunas, QString &erro);
// The name the rows give the address column ("EMail", "EMAIL"...); empty when none.
QString ColunaEmail(const QStringList &colunas);
// The test of a list's command: that it runs, whatever its columns (the
// picker asks for the address column), no row kept.
bool Verifica(const QString &cadeiaLigacao, const ContextoSqlListagem &ctx, const QString &sql, QString &erro);

} // namespace ListasEmail
