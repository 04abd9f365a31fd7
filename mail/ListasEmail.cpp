/*
 * Stores address lists in ListaMail and runs the SQL command that a list holds. Todas, Le, Grava
 * and Elimina work on the caller's DbConnection, whereas Linhas and Verifica give the command to
 * an ExecucaoListagem built from a connection string. Apostrophes change form on the way: guarda
 * stores them as "´", and repoe turns them back on reading and once more before a command runs.
 * TamanhoCmdMail and AumentaCampoSQL look after the width of the command's column.
 */
#include "ListasEmail.h"

#include "listings/ExecucaoListagem.h"
#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ListasEmail {

namespace {

// daLinha reads these columns by position, 0 to 8: a change of order here must be made there too.
const QString kColunas = QStringLiteral(
    "IdLista, CodLista, DescLista, ObsLista, SQLLista, ActivaLista, Registo, ControloData, ControloUser");

// Applying it twice changes nothing more, so Linhas and Verifica can take a command already read
// through daLinha as well as one in its stored form.
QString repoe(const QString &t) {
  QString r = t.trimmed();
  r.replace(QStringLiteral("´"), QStringLiteral("'"));
  return r;
}

// One character replaces one, so the text cut to n still fits n after the replacement.
QString guarda(const QString &t, int n) {
  QString r = t.left(n);
  r.replace(QLatin1Char('\''), QStringLiteral("´"));
  return r;
}

Lista daLinha(const QSqlQuery &q) {
  Lista l;
  l.IdLista = q.value(0).toInt();
  l.CodLista = q.value(1).toString();
  l.DescLista = repoe(q.value(2).toString());
  l.ObsLista = repoe(q.value(3).toString());
  l.SQLLista = repoe(q.value(4).toString());
  // A value other than 0 counts as active: a stored -1 reads the same as the 1 that Grava writes.
  l.ActivaLista = qAbs(q.value(5).toInt()) != 0;
  l.Registo = q.value(6).toString().trimmed();
  l.ControloData = q.value(7).toString().trimmed();
  l.ControloUser = q.value(8).toString().trimmed();
  return l;
}

} // namespace

bool Todas(DbConnection &cn, QList<Lista> &listas, QString &erro) {
  listas.clear();
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT %1 FROM ListaMail ORDER BY DescLista, IdLista").arg(kColunas))) {
    erro = cn.lastError();
    return false;
  }
  while (q.next())
    listas << daLinha(q);
  return true;
}

bool Le(DbConnection &cn, int id, Lista &l, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT %1 FROM ListaMail WHERE IdLista = ?").arg(kColunas), {id})) {
    erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    erro = QStringLiteral("Lista de endereços inexistente.");
    return false;
  }
  l = daLinha(q);
  return true;
}

// The list in l changes only through the final Le, after the commit, so it then shows what was
// really stored: shortened texts, new id, code and stamps. A failure before that leaves l as the
// caller gave it.
bool Grava(DbConnection &cn, Lista &l, const QString &utilizador, const Relogio &relogio, QString &erro) {
  if (l.DescLista.trimmed().isEmpty()) {
    erro = QStringLiteral("A designação da lista não pode ficar vazia.");
    return false;
  }
  const QString hoje = DiaServidorTexto(MomentoServidor(cn, relogio));
  const QString user = utilizador.left(10);
  DbTransaction tx(cn);
  bool ok = tx.isOpen();
  int id = l.IdLista;
  // The lengths are the column widths declared in MailSchema. Both statements below take these
  // four values first, in this order.
  const QVariantList dados{guarda(l.DescLista, 50), guarda(l.ObsLista, 250), guarda(l.SQLLista, 4000),
                           l.ActivaLista ? 1 : 0};
  if (ok && id == 0) {
    // The day goes in twice, as Registo and as ControloData. The update below leaves Registo out,
    // so it keeps the day the list was created.
    const QVariant novo = cn.insertReturningId(
        QStringLiteral("INSERT INTO ListaMail (DescLista, ObsLista, SQLLista, ActivaLista, Registo, ControloData, "
                       "ControloUser) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        dados + QVariantList{hoje, hoje, user}, QStringLiteral("IdLista"));
    ok = novo.isValid();
    id = novo.toInt();
  } else if (ok) {
    ok = cn.exec(QStringLiteral("UPDATE ListaMail SET DescLista = ?, ObsLista = ?, SQLLista = ?, ActivaLista = ?, "
                                "ControloData = ?, ControloUser = ? WHERE IdLista = ?"),
                 dados + QVariantList{hoje, user, id});
  }
  // The code of a saved list is its id.
  ok = ok && cn.exec(QStringLiteral("UPDATE ListaMail SET CodLista = ? WHERE IdLista = ?"), {QString::number(id), id});
  if (!ok || !tx.commit()) {
    erro = cn.lastError();
    return false;
  }
  return Le(cn, id, l, erro);
}

// An id without a row is no error: the DELETE simply removes nothing.
bool Elimina(DbConnection &cn, int id, QString &erro) {
  if (!cn.exec(QStringLiteral("DELETE FROM ListaMail WHERE IdLista = ?"), {id})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// Gives the name back as the query wrote it, because the row maps of Linhas look keys up by exact
// case: a column "EMAIL" is not found under "EMail".
QString ColunaEmail(const QStringList &colunas) {
  for (const QString &c : colunas)
    if (c.compare(QStringLiteral("EMail"), Qt::CaseInsensitive) == 0)
      return c;
  return {};
}

int TamanhoCmdMail(DbConnection &cn, QString *erro) {
  QSqlQuery q(cn.handle());
  if (cn.dialect().isSQLite()) {
    // The length declared with the column's type, "VARCHAR(n)"; none: unlimited.
    if (!cn.query(q, QStringLiteral("SELECT type FROM pragma_table_info('ListaMail') WHERE name = 'SQLLista'"))) {
      if (erro)
        *erro = cn.lastError();
      return 250;
    }
    if (!q.next())
      return 250;
    const QString tipo = q.value(0).toString();
    const qsizetype abre = tipo.indexOf(QLatin1Char('('));
    // "VARCHAR(4000)" is cut to "4000)" and then to 4000; a type without a bracket, such as
    // "TEXT", gives 0.
    return abre < 0 ? 0 : tipo.mid(abre + 1).section(QLatin1Char(')'), 0, 0).trimmed().toInt();
  }
  // PostgreSQL folds unquoted names to lower case, so the catalogue has to be asked for
  // "listamail" and "sqllista"; the mixed-case names would find no row and give 250.
  if (!cn.query(q, QStringLiteral("SELECT character_maximum_length FROM information_schema.columns WHERE "
                                  "table_schema = current_schema() AND table_name = 'listamail' AND "
                                  "column_name = 'sqllista'"))) {
    if (erro)
      *erro = cn.lastError();
    return 250;
  }
  if (!q.next())
    return 250;
  // The catalogue holds null for a text column without a declared length, reported here as 0.
  return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

bool AumentaCampoSQL(DbConnection &cn, QString &erro) {
  // The condition 1 = 0 yields no rows, yet SQLite must still resolve the table and the column, so
  // a missing one makes the statement fail.
  const QString sql = cn.dialect().isSQLite() ? QStringLiteral("SELECT SQLLista FROM ListaMail WHERE 1 = 0")
                                              : QStringLiteral("ALTER TABLE ListaMail ALTER COLUMN SQLLista TYPE %1")
                                                    .arg(cn.dialect().typeName(ColumnType::Text, 4000));
  if (cn.exec(sql))
    return true;
  erro = cn.lastError();
  return false;
}

bool Linhas(const QString &cadeiaLigacao, const ContextoSqlListagem &ctx, const QString &sql,
            QList<QVariantMap> &linhas, QStringList &colunas, QString &erro) {
  linhas.clear();
  colunas.clear();
  const QString comando = repoe(sql);
  if (comando.trimmed().isEmpty()) {
    // A list without a command gives the blank row of an empty address list.
    colunas = QStringList{QStringLiteral("TITULO"), QStringLiteral("EMAIL"), QStringLiteral("NOTAS")};
    QVariantMap vazia;
    for (const QString &c : std::as_const(colunas))
      vazia.insert(c, QString());
    linhas << vazia;
    return true;
  }
  ExecucaoListagem run(cadeiaLigacao, ctx.tempos, ctx, QStringLiteral("Lista de endereços"));
  Cls2004ListaParSql vazios;
  const bool ok = run.Corre(
      comando, &vazios,
      [&linhas](const QSqlQuery &q) {
        // The map sorts its keys, so it does not keep the order of the columns, and two columns of
        // the same name leave one entry with the later value.
        QVariantMap m;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
          m.insert(r.fieldName(i), q.value(i));
        linhas << m;
      },
      erro, &colunas);
  // A list without an address column still gives its rows: the picker tells it at each send.
  return ok;
}

// Puts the command through repoe just as Linhas does, so the text tested is the text that will
// run. Unlike there, a blank command is an error here.
bool Verifica(const QString &cadeiaLigacao, const ContextoSqlListagem &ctx, const QString &sql, QString &erro) {
  const QString comando = repoe(sql);
  if (comando.trimmed().isEmpty()) {
    erro = QStringLiteral("A lista de endereços não tem comando SQL.");
    return false;
  }
  ExecucaoListagem run(cadeiaLigacao, ctx.tempos, ctx, QStringLiteral("Lista de endereços"));
  Cls2004ListaParSql vazios;
  return run.Corre(
      comando, &vazios, [](const QSqlQuery &) {}, erro);
}

} // namespace ListasEmail
