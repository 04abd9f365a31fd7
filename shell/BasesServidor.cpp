#include "BasesServidor.h"

#include "platform/db/DbConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

namespace BasesServidor {

namespace {

bool falha(QString *erro, const QString &texto) {
  if (erro)
    *erro = texto;
  return false;
}

// SQLite: every "<name>.db" of the folder that holds the connection's databases.
bool listaFicheiros(DbConnection &ligacao, QStringList &nomes, QString *erro) {
  const DbConnectionInfo &info = ligacao.info();
  QString pasta = info.folder;
  if (pasta.isEmpty() && !info.file.isEmpty())
    pasta = QFileInfo(info.file).absolutePath();
  QDir dir(pasta);
  if (pasta.isEmpty() || !dir.exists())
    return falha(erro, QStringLiteral("A pasta de dados não existe: %1").arg(pasta));
  const QFileInfoList ficheiros =
      dir.entryInfoList({QStringLiteral("*.db")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo &f : ficheiros) {
    const QString nome = f.completeBaseName();
    if (DbConnectionInfo::isValidDatabaseName(nome))
      nomes << nome;
  }
  return true;
}

bool listaEsquemas(DbConnection &ligacao, QStringList &nomes, QString *erro) {
  QSqlQuery q(ligacao.handle());
  if (!ligacao.query(q, QStringLiteral("SELECT schema_name FROM information_schema.schemata "
                                       "WHERE schema_name NOT LIKE 'pg\\_%' AND schema_name <> 'information_schema' "
                                       "ORDER BY schema_name")))
    return falha(erro, ligacao.lastError());
  while (q.next()) {
    const QString nome = q.value(0).toString().trimmed();
    if (DbConnectionInfo::isValidDatabaseName(nome))
      nomes << nome;
  }
  return true;
}

} // namespace

bool Lista(DbConnection &ligacao, QStringList &nomes, QString *erro) {
  nomes.clear();
  if (!ligacao.handle().isOpen())
    return falha(erro, QStringLiteral("A ligação à base de dados não está aberta."));
  return ligacao.dialect().databasesAreFiles() ? listaFicheiros(ligacao, nomes, erro)
                                               : listaEsquemas(ligacao, nomes, erro);
}

} // namespace BasesServidor
