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
  // Every name is listed as the folder has it: the name chosen is only put
  // into a box, and whatever opens a database checks the name first.
  for (const QFileInfo &f : ficheiros)
    nomes << f.completeBaseName().trimmed();
  return true;
}

bool listaEsquemas(DbConnection &ligacao, QStringList &nomes, QString *erro) {
  // The engine's own schemas (its catalogue and the default "public") are no
  // database of the installation.
  QSqlQuery q(ligacao.handle());
  if (!ligacao.query(q, QStringLiteral("SELECT schema_name FROM information_schema.schemata "
                                       "WHERE schema_name NOT LIKE 'pg\\_%' AND schema_name <> 'information_schema' "
                                       "AND schema_name <> 'public' ORDER BY schema_name")))
    return falha(erro, ligacao.lastError());
  while (q.next())
    nomes << q.value(0).toString().trimmed();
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

namespace {

// A connection to the server's maintenance database, which every cluster has:
// from there the installation's database can be looked for, and made.
std::unique_ptr<DbConnection> manutencao(const DbConnectionInfo &info, const DbTimeouts &tempos, QString *erro) {
  QString primeiro;
  for (const char *base : {"postgres", "template1"}) {
    DbConnectionInfo m = info;
    m.cluster = QString::fromLatin1(base);
    m.database.clear();
    QString e;
    if (auto c = DbConnection::open(m, tempos, &e))
      return c;
    if (primeiro.isEmpty())
      primeiro = e;
  }
  if (erro)
    *erro = primeiro;
  return nullptr;
}

QString nomeCluster(const DbConnectionInfo &info) {
  return info.cluster.isEmpty() ? QStringLiteral("quorvent") : info.cluster;
}

} // namespace

QString ComandosAdministrador(const DbConnectionInfo &info) {
  const QString utilizador = info.user.isEmpty() ? QStringLiteral("quorvent") : info.user;
  return QStringLiteral("sudo -u postgres createuser --pwprompt %1\nsudo -u postgres createdb --owner=%1 %2")
      .arg(utilizador, nomeCluster(info));
}

EstadoServidor EstadoBaseServidor(const DbConnectionInfo &info, const DbTimeouts &tempos, QString *erro) {
  const QString cluster = nomeCluster(info);
  {
    DbConnectionInfo directa = info;
    directa.cluster = cluster;
    directa.database.clear();
    QString e;
    if (DbConnection::open(directa, tempos, &e))
      return EstadoServidor::Existe;
    if (erro)
      *erro = e;
  }
  auto c = manutencao(info, tempos, nullptr);
  if (!c)
    return EstadoServidor::SemServidor;
  const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {cluster});
  if (!n.isValid())
    return EstadoServidor::SemServidor;
  // There but refusing this user (rights, pg_hba) is not a database to create.
  return n.toInt() == 0 ? EstadoServidor::NaoExiste : EstadoServidor::SemServidor;
}

bool CriaBaseServidor(const DbConnectionInfo &info, const DbTimeouts &tempos, QString *erro) {
  const QString cluster = nomeCluster(info);
  if (!DbConnectionInfo::isValidDatabaseName(cluster))
    return falha(erro, QStringLiteral("NOME DE BASE DE DADOS INVÁLIDO: %1").arg(cluster));
  QString e;
  auto c = manutencao(info, tempos, &e);
  if (!c)
    return falha(erro, e);
  const QVariant pode =
      c->scalar(QStringLiteral("SELECT rolcreatedb OR rolsuper FROM pg_roles WHERE rolname = current_user"));
  if (!pode.toBool())
    return falha(erro, QStringLiteral("A base de dados %1 não existe no servidor %2 e o utilizador %3 não tem "
                                      "permissão para a criar. No servidor, o administrador do PostgreSQL executa:")
                               .arg(cluster, info.host, info.user) +
                           QChar('\n') + ComandosAdministrador(info));
  // The name was checked as an identifier; CREATE DATABASE takes no parameter.
  if (!c->exec(QStringLiteral("CREATE DATABASE %1").arg(cluster)))
    return falha(erro, QStringLiteral("NÃO FOI POSSÍVEL CRIAR A BASE DE DADOS %1 NO SERVIDOR %2: %3")
                           .arg(cluster, info.host, c->lastError()));
  return true;
}

} // namespace BasesServidor
