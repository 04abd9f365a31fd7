#pragma once
// Questions the program asks the connected database about itself (does a
// column, a table, a row exist), the work-table drops, the next free code of
// a table, the listings tables' names and the newest backup of a database.
// Every routine works on the caller's open connection and opens none.
//
// The probes never disturb the caller's work: inside an open transaction they
// run in a savepoint that they roll back, so a statement that fails does not
// abort the caller's PostgreSQL transaction.
#include <QString>
#include <QtGlobal>

class DbConnection;

namespace CV2004RotinasBase {

// True when "SELECT <tabela>.<campo> FROM <tabela>" (one row at most) runs;
// a missing column or table, or any failure, gives false.
bool ExisteCampo(const QString &campo, const QString &tabela, DbConnection &ligacao);
// True when "SELECT * FROM <tabela>" (one row at most) runs.
bool ExisteTabela(const QString &tabela, DbConnection &ligacao);
// True when "SELECT COUNT(*) FROM <origem>" runs and counts more than 0.
bool ContaRegistos(const QString &origem, DbConnection &ligacao);
// Drop a table or a view; true when it ran. The name must be an identifier,
// optionally "<database>.<name>"; anything else is refused (false).
bool ApagaTabela(const QString &tabela, DbConnection &ligacao);
bool ApagaVista(const QString &vista, DbConnection &ligacao);
// The code to propose after the greatest code of `campo` that starts with
// `prefixo` (matched in its stored form, with "´" for "'"): its trailing
// number plus one, as wide as before ("F009" gives "F010", "99" gives "100");
// "1" appended when it ends in no digit; the prefix itself when none is
// stored or on failure.
QString ProximoCodigo(DbConnection &ligacao, const QString &tabela, const QString &campo, const QString &prefixo);

// The listings-table kind that listing audit records of this system store.
qint16 TipoTabelaListagens();
// The listings table and the user-listing table of a database ("Listagens" /
// "UserLista" for a blank name). On SQLite the database must be attached.
QString TabelaListagensBase(const QString &base);
QString TabelaUserLista(const QString &base);

// The engine's version and the newest backup of a database: the newest file of
// the backup folder (installation file "BACKUP") whose name starts with the
// database name. Without one, "#Sem Backup#", or "#Criada/Sem Backup#" with
// the database's creation date and `criadaSemBackup` true. False, after the
// error dialog "VERIFICAR BACKUP DA BASEDADOS", when the database cannot be read.
bool InfoServidorBackup(const QString &base, DbConnection &ligacao, QString &nome, QString &data, QString &dispositivo,
                        QString &localizacao, bool &criadaSemBackup);

} // namespace CV2004RotinasBase
