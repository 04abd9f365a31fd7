/*
 * Turns a connection string into the fields of DbConnectionInfo and writes them back as a string.
 * parse empties the output, reads the items through itemValue, opens sealed passwords and then
 * follows the provider: a folder or file for SQLite; host, port and cluster for PostgreSQL. It
 * stops at the first error and can leave the output partly filled, so the fields count only when
 * it returns true. sqliteFileFor builds paths from the folder and file that parse has set.
 */
#include "DbConnectionInfo.h"

#include "platform/sys/SecretBox.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>

namespace {

// The order of keys decides, not the order of the items: with DATABASE listed first, "Initial
// Catalog=b;DATABASE=a" gives "a". A key that is present but empty also ends the search, so the
// other spelling is not tried. Of repeated items the first counts.
QString itemValue(const QString &cs, const QStringList &keys, bool *found = nullptr) {
  // Items are "key=value" separated by ";"; keys compare without regard to case
  // and to the blanks around them.
  const QStringList items = cs.split(';');
  for (const QString &key : keys) {
    for (const QString &item : items) {
      // Only the first "=" separates, so "Options=sslmode=require" keeps "sslmode=require" as its
      // value.
      const int eq = item.indexOf('=');
      if (eq < 0)
        continue;
      if (item.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
        if (found)
          *found = true;
        return item.mid(eq + 1).trimmed();
      }
    }
  }
  if (found)
    *found = false;
  return QString();
}

} // namespace

bool DbConnectionInfo::isValidDatabaseName(const QString &name) {
  // One character and up to 62 more make 63, the longest identifier PostgreSQL keeps by default.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  return re.match(name).hasMatch();
}

bool DbConnectionInfo::parse(const QString &cs, DbConnectionInfo &out, QString *error) {
  // cs is a reference, so it must not be one of out's own fields: they are emptied before it is
  // read.
  out = DbConnectionInfo();
  auto fail = [&](const QString &msg) {
    if (error)
      *error = msg;
    return false;
  };
  if (cs.trimmed().isEmpty())
    return fail(QStringLiteral("A LIGAÇÃO À BASE DE DADOS ESTÁ VAZIA."));
  const QString provider = itemValue(cs, {QStringLiteral("Provider")});
  out.database = itemValue(cs, {QStringLiteral("DATABASE"), QStringLiteral("Initial Catalog")});
  out.user = itemValue(cs, {QStringLiteral("UID"), QStringLiteral("User ID")});
  out.password = itemValue(cs, {QStringLiteral("PWD"), QStringLiteral("Password")});
  // A password sealed under the installation key (the installation file keeps
  // it so) is opened here, once, for the driver.
  if (SecretBox::isSealed(out.password)) {
    // The sealed text is copied because out.password is both what is opened and where the result
    // goes.
    const QString selada = out.password;
    if (!SecretBox::open(selada, out.password))
      return fail(QStringLiteral("A SENHA DA LIGAÇÃO NÃO ABRE COM A CHAVE DESTA INSTALAÇÃO."));
  }
  out.listingUser = itemValue(cs, {QStringLiteral("UtilizadorListagens")});
  out.listingPassword = itemValue(cs, {QStringLiteral("SenhaListagens")});
  if (SecretBox::isSealed(out.listingPassword)) {
    const QString selada = out.listingPassword;
    if (!SecretBox::open(selada, out.listingPassword))
      return fail(QStringLiteral("A SENHA DO UTILIZADOR DAS LISTAGENS NÃO ABRE COM A CHAVE DESTA INSTALAÇÃO."));
  }
  const QString source = itemValue(cs, {QStringLiteral("Data Source"), QStringLiteral("SERVER")});

  if (provider.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0) {
    out.engine = DbEngine::SQLite;
    const QString dbq = itemValue(cs, {QStringLiteral("DBQ")});
    const QString path = !dbq.isEmpty() ? dbq : source;
    if (path.isEmpty())
      return fail(QStringLiteral("A LIGAÇÃO SQLITE NÃO INDICA A PASTA DAS BASES DE DADOS (Data Source)."));
    const QFileInfo fi(path);
    // DBQ always names a file. For Data Source, a path that exists is judged by what it is, and
    // one that does not by its ending: a missing "/d/loja.db" is taken as a file, a missing
    // "/d/loja" as a folder.
    const bool looksLikeFile =
        !dbq.isEmpty() || (fi.exists() ? fi.isFile()
                                       : (path.endsWith(QLatin1String(".db"), Qt::CaseInsensitive) ||
                                          path.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive)));
    if (looksLikeFile && out.database.isEmpty()) {
      out.file = fi.absoluteFilePath();
      out.folder = fi.absolutePath();
      out.database = fi.completeBaseName();
    } else {
      // With DATABASE given, a file only tells the folder and out.file stays empty: "/d/loja.db"
      // with DATABASE=ano2 leads sqliteFileFor to "/d/ano2.db".
      out.folder = looksLikeFile ? fi.absolutePath() : QDir(path).absolutePath();
    }
  } else if (provider.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0) {
    out.engine = DbEngine::PostgreSQL;
    if (source.isEmpty())
      return fail(QStringLiteral("A LIGAÇÃO POSTGRESQL NÃO INDICA O SERVIDOR (Data Source)."));
    QString hostPort = source;
    // "srv:5433/dados" gives "srv:5433" and the cluster "dados".
    const int slash = source.indexOf('/');
    if (slash >= 0) {
      hostPort = source.left(slash);
      out.cluster = source.mid(slash + 1).trimmed();
    }
    // A host given as a folder (Unix socket) starts with "/": keep it whole.
    if (source.startsWith('/')) {
      const int colon = source.lastIndexOf(':');
      hostPort = source;
      // The split above took the folder's path for a cluster; that is undone here, so a socket
      // gets its cluster from the Cluster item or the default.
      out.cluster.clear();
      if (colon > 0) {
        out.host = source.left(colon);
        bool ok = false;
        out.port = source.mid(colon + 1).toInt(&ok);
        if (!ok)
          return fail(QStringLiteral("PORTA DO SERVIDOR INVÁLIDA: %1").arg(source.mid(colon + 1)));
      } else {
        out.host = source;
      }
    } else if (hostPort.startsWith('[')) {
      // An IPv6 address in brackets: "[::1]" or "[::1]:5433".
      const int fecho = hostPort.indexOf(']');
      // What follows the bracket must be nothing or a port: "[::1]" leaves the default 5432,
      // "[::1]:5433" sets 5433, "[::1]x" is refused.
      const QString resto = fecho < 0 ? QString() : hostPort.mid(fecho + 1).trimmed();
      if (fecho < 0 || (!resto.isEmpty() && !resto.startsWith(':')))
        return fail(QStringLiteral("ENDEREÇO DO SERVIDOR INVÁLIDO: %1").arg(hostPort));
      out.host = hostPort.mid(1, fecho - 1).trimmed();
      if (!resto.isEmpty()) {
        bool ok = false;
        out.port = resto.mid(1).toInt(&ok);
        if (!ok || out.port <= 0 || out.port > 65535)
          return fail(QStringLiteral("PORTA DO SERVIDOR INVÁLIDA: %1").arg(resto.mid(1)));
      }
    } else {
      const int colon = hostPort.lastIndexOf(':');
      // An IPv6 address has colons of its own: "::1" alone is the address
      // (the port by default), "::1:5433" the address and a port.
      const QString antes = colon >= 0 ? hostPort.left(colon).trimmed() : QString();
      // The whole is the host only when it is an address and the part before the last colon is
      // not. "2001:db8:0:0:0:0:0:1" would leave seven groups, no address, so it is kept whole;
      // "::1:5433" leaves "::1", so 5433 is the port.
      if (colon >= 0 && antes.contains(':') && QHostAddress(antes).isNull() &&
          !QHostAddress(hostPort.trimmed()).isNull()) {
        out.host = hostPort.trimmed();
      } else if (colon >= 0) {
        out.host = hostPort.left(colon).trimmed();
        bool ok = false;
        out.port = hostPort.mid(colon + 1).toInt(&ok);
        if (!ok || out.port <= 0 || out.port > 65535)
          return fail(QStringLiteral("PORTA DO SERVIDOR INVÁLIDA: %1").arg(hostPort.mid(colon + 1)));
      } else {
        out.host = hostPort.trimmed();
      }
    }
    // The Cluster item wins over a name after the slash; the default fills in only when both are
    // missing.
    const QString cluster = itemValue(cs, {QStringLiteral("Cluster")});
    if (!cluster.isEmpty())
      out.cluster = cluster;
    if (out.cluster.isEmpty())
      out.cluster = QStringLiteral("quorvent");
    out.options = itemValue(cs, {QStringLiteral("Options")});
    // A source that is not empty can still lack a host, as ":5433" does.
    if (out.host.isEmpty())
      return fail(QStringLiteral("A LIGAÇÃO POSTGRESQL NÃO INDICA O SERVIDOR (Data Source)."));
  } else if (provider.isEmpty()) {
    return fail(QStringLiteral("A LIGAÇÃO À BASE DE DADOS NÃO INDICA O FORNECEDOR (Provider)."));
  } else {
    return fail(QStringLiteral("FORNECEDOR DE BASE DE DADOS DESCONHECIDO: %1").arg(provider));
  }
  // A name taken from an SQLite file is tested too: "/d/my-data.db" gives "my-data", refused for
  // its hyphen. An empty name passes.
  if (!out.database.isEmpty() && !isValidDatabaseName(out.database))
    return fail(QStringLiteral("NOME DE BASE DE DADOS INVÁLIDO: %1").arg(out.database));
  return true;
}

QString DbConnectionInfo::toString(bool withPassword) const {
  QStringList items;
  if (engine == DbEngine::SQLite) {
    items << QStringLiteral("Provider=SQLite");
    items << QStringLiteral("Data Source=") + (file.isEmpty() ? folder : file);
    // DATABASE is left out beside a file, because parse would then keep only the file's folder.
    if (!database.isEmpty() && file.isEmpty())
      items << QStringLiteral("DATABASE=") + database;
  } else if (engine == DbEngine::PostgreSQL) {
    items << QStringLiteral("Provider=PostgreSQL");
    // A socket folder always carries its port too, so that a colon inside the path is not read
    // back as the one before the port.
    QString src = host;
    // An IPv6 address always carries its port: without it "::1" would read
    // back as the host ":" on port 1.
    if (port != 5432 || host.startsWith('/') || host.contains(':'))
      src += ':' + QString::number(port);
    if (!cluster.isEmpty() && cluster != QLatin1String("quorvent") && !host.startsWith('/'))
      src += '/' + cluster;
    items << QStringLiteral("Data Source=") + src;
    // After a socket folder a "/" would be part of the path, so the cluster goes in an item of its
    // own.
    if (host.startsWith('/') && cluster != QLatin1String("quorvent"))
      items << QStringLiteral("Cluster=") + cluster;
    if (!options.isEmpty())
      items << QStringLiteral("Options=") + options;
    if (!database.isEmpty())
      items << QStringLiteral("DATABASE=") + database;
    if (!user.isEmpty())
      items << QStringLiteral("UID=") + user;
    if (!listingUser.isEmpty())
      items << QStringLiteral("UtilizadorListagens=") + listingUser;
    // parse leaves the passwords opened in the fields, and they are written as they stand there.
    // Without withPassword the user names remain and both passwords are left out.
    if (withPassword && !listingPassword.isEmpty())
      items << QStringLiteral("SenhaListagens=") + listingPassword;
    // The password item goes last: a sealed password runs to the end of the string.
    if (withPassword && !password.isEmpty())
      items << QStringLiteral("PWD=") + password;
  }
  return items.join(';');
}

// The explicit file answers only for an empty name; any other name becomes "<name>.db" in the
// folder, unchecked here.
QString DbConnectionInfo::sqliteFileFor(const QString &name) const {
  const QString n = name.isEmpty() ? database : name;
  if (name.isEmpty() && !file.isEmpty())
    return file;
  return QDir(folder).filePath(n + QStringLiteral(".db"));
}
