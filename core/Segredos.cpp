#include "Segredos.h"

#include "cls2004Criptar.h"

#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/SecretBox.h"

#include <QSqlQuery>
#include <utility>

namespace {

void falha(QString *erro, const QString &texto) {
  if (erro)
    *erro = texto;
}

// PostgreSQL holds the declared width; SQLite does not, so nothing to do there.
struct Antigo {
  QVariant id;
  QString valor;
  QString chave;
};

} // namespace

namespace Segredos {

QString Sela(const QString &claro) {
  return SecretBox::seal(claro);
}

bool Antiga(const QString &guardada) {
  return !guardada.trimmed().isEmpty() && !SecretBox::isSealed(guardada.trimmed());
}

QString Abre(const QString &guardada, const QString &chaveAntiga) {
  const QString t = guardada.trimmed();
  if (t.isEmpty())
    return QString();
  QString claro;
  if (SecretBox::isSealed(t))
    return SecretBox::open(t, claro) ? claro : QString();
  cls2004Criptar c;
  c.DoDescrypta(t, chaveAntiga);
  return c.Valido() ? c.texto() : QString();
}

QString ChaveSMTP() {
  return AppSettings::installationKey(QStringLiteral("ChaveSenhaSMTP"), QStringLiteral("QZ7"));
}

QString ChaveSMTPEmpresa(const QString &codEmp) {
  return AppSettings::installationKey(QStringLiteral("PrefixoSenhaEmailEmpresa"), QStringLiteral("E")) +
         codEmp.trimmed();
}

QString ChaveSSDireta(const QString &nss) {
  QString chave = nss.trimmed();
  chave.remove(QLatin1Char(' '));
  return chave;
}

bool SelaSegredosAntigos(DbConnection &c, QString *erro) {
  const bool temSettings = c.tableExists(QStringLiteral("Settings"));
  const bool temEmpresas = c.tableExists(QStringLiteral("Empresas"));
  const bool temSS = temEmpresas && c.columnExists(QStringLiteral("Empresas"), QStringLiteral("SSDiretaEmp"));
  const bool temEmail = temEmpresas && c.columnExists(QStringLiteral("Empresas"), QStringLiteral("EmailSenhaEmp"));

  // What is still in an older form, read before anything is written.
  QList<Antigo> settings, ss, email;
  QSqlQuery q;
  if (temSettings) {
    if (!c.query(q, QStringLiteral("SELECT IDKey, ValueKey FROM Settings WHERE IDKey IN (84, 504)"))) {
      falha(erro, c.lastError());
      return false;
    }
    while (q.next())
      if (Antiga(q.value(1).toString()))
        settings.append({q.value(0), q.value(1).toString(), q.value(0).toInt() == 504 ? ChaveSMTP() : QString()});
  }
  if (temSS || temEmail) {
    const QString sql = QStringLiteral("SELECT IdEmp, CodEmp, NSSEmp, %1, %2 FROM Empresas")
                            .arg(temSS ? QStringLiteral("SSDiretaEmp") : QStringLiteral("''"),
                                 temEmail ? QStringLiteral("EmailSenhaEmp") : QStringLiteral("''"));
    if (!c.query(q, sql)) {
      falha(erro, c.lastError());
      return false;
    }
    while (q.next()) {
      if (Antiga(q.value(3).toString()))
        ss.append({q.value(0), q.value(3).toString(), ChaveSSDireta(q.value(2).toString())});
      if (Antiga(q.value(4).toString()))
        email.append({q.value(0), q.value(4).toString(), ChaveSMTPEmpresa(q.value(1).toString())});
    }
  }

  DbTransaction t(c);
  bool ok = t.isOpen();
  QStringList escritas; // the tables with a row sealed
  // The NIF service key (84) was kept in the clear; the passwords under the
  // legacy cipher. One that no longer deciphers (its key word changed) is
  // left as it was: sealing an empty text would lose it for good.
  for (const Antigo &a : std::as_const(settings)) {
    const QString claro = a.chave.isEmpty() ? a.valor.trimmed() : Abre(a.valor, a.chave);
    if (ok && !claro.isEmpty()) {
      ok = c.exec(QStringLiteral("UPDATE Settings SET ValueKey = ? WHERE IDKey = ?"), {Sela(claro), a.id});
      if (!escritas.contains(QStringLiteral("Settings")))
        escritas << QStringLiteral("Settings");
    }
  }
  for (const auto &[lista, coluna] :
       {std::pair{&ss, QStringLiteral("SSDiretaEmp")}, std::pair{&email, QStringLiteral("EmailSenhaEmp")}}) {
    for (const Antigo &a : *lista) {
      const QString claro = Abre(a.valor, a.chave);
      if (ok && !claro.isEmpty()) {
        ok = c.exec(QStringLiteral("UPDATE Empresas SET %1 = ? WHERE IdEmp = ?").arg(coluna), {Sela(claro), a.id});
        if (!escritas.contains(QStringLiteral("Empresas")))
          escritas << QStringLiteral("Empresas");
      }
    }
  }
  if (ok)
    ok = t.commit();
  if (!ok) {
    falha(erro, c.lastError());
    return false;
  }
  // PostgreSQL keeps a row's former version on the table's pages: the old
  // forms would stay readable in the files (and to anyone who can read the
  // pages). A plain vacuum frees the space but leaves the bytes in it until
  // they are written over; a full one writes the table afresh without them.
  // The tables are small and this runs once. Outside a transaction only,
  // where VACUUM runs.
  if (c.engine() == DbEngine::PostgreSQL && c.transactionDepth() == 0) {
    for (const QString &tabela : std::as_const(escritas)) {
      if (!c.exec(QStringLiteral("VACUUM FULL ") + tabela)) {
        falha(erro, QStringLiteral("AS SENHAS FORAM SELADAS, MAS A LIMPEZA DA TABELA %1 FALHOU: %2")
                        .arg(tabela, c.lastError()));
        return false;
      }
    }
  }
  return true;
}

} // namespace Segredos
