#include "TabelaVistas.h"

#include "core/TextoLayout.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>

TabelaVistas::TabelaVistas(DbConnection &conn, const QString &baseDados) : conn_(conn) {
  // As the window's view object reads them: a database that is not a proper
  // name, or cannot be reached, leaves the connection's own table.
  const QString base = baseDados.trimmed();
  nome_ = QStringLiteral("Layout");
  if (!base.isEmpty() && DbConnectionInfo::isValidDatabaseName(base) &&
      base.compare(conn_.databaseName(), Qt::CaseInsensitive) != 0 && conn_.attach(base))
    nome_ = conn_.dialect().tableInDatabase(base, nome_);
}

namespace {
// Owner codes are compared as the program stores texts: "´" in place of "'".
QString codigo(const QString &t) {
  QString s = t;
  s.replace(QLatin1Char('\''), QChar(0x00B4));
  return s;
}
} // namespace

bool TabelaVistas::ePrincipal(int idLayout, const QString &codUsr) {
  const QVariant n = conn_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdLayout = ? AND PrivLayout = 1 "
                                                 "AND CodUsr = ?")
                                      .arg(nome_),
                                  {idLayout, codigo(codUsr)});
  return n.toInt() > 0;
}

int TabelaVistas::insere(const Registo &r) {
  const QVariant id = conn_.insertReturningId(
      QStringLiteral("INSERT INTO %1 (IdForm, TxtLayout, DescLayout, CodUsr, UsoLayout, PrivLayout) "
                     "VALUES (?, ?, ?, ?, ?, ?)")
          .arg(nome_),
      {r.IdForm, TextoLayout::paraBytes(r.TxtLayout), r.DescLayout, codigo(r.CodUsr), r.UsoLayout, r.PrivLayout},
      QStringLiteral("IdLayout"));
  if (!id.isValid())
    erro_ = conn_.lastError();
  return id.toInt();
}

bool TabelaVistas::actualiza(int idLayout, const QString &codUsr, const Registo &r) {
  QString sql = QStringLiteral("UPDATE %1 SET IdForm = ?, TxtLayout = ?, DescLayout = ?, CodUsr = ?, UsoLayout = ?, "
                               "PrivLayout = ? WHERE IdLayout = ?")
                    .arg(nome_);
  QVariantList p{
      r.IdForm, TextoLayout::paraBytes(r.TxtLayout), r.DescLayout, codigo(r.CodUsr), r.UsoLayout, r.PrivLayout,
      idLayout};
  if (!codUsr.isEmpty()) {
    sql += QStringLiteral(" AND CodUsr = ?");
    p << codigo(codUsr);
  }
  QSqlQuery q(conn_.handle());
  if (!conn_.query(q, sql, p)) {
    erro_ = conn_.lastError();
    return false;
  }
  return q.numRowsAffected() > 0;
}

int TabelaVistas::elimina(int idLayout, const QString &codUsr) {
  QSqlQuery q(conn_.handle());
  if (!conn_.query(q, QStringLiteral("DELETE FROM %1 WHERE IdLayout = ? AND CodUsr = ?").arg(nome_),
                   {idLayout, codigo(codUsr)})) {
    erro_ = conn_.lastError();
    return -1;
  }
  return q.numRowsAffected();
}

QVector<TabelaVistas::Vista> TabelaVistas::lista(int idForm, int uso, const QString &codUsr, const QString &codSistema,
                                                 bool *ok) {
  QVector<Vista> v;
  if (ok)
    *ok = false;
  QSqlQuery q(conn_.handle());
  if (!conn_.query(q,
                   QStringLiteral("SELECT IdLayout, DescLayout FROM %1 WHERE IdForm = ? AND UsoLayout = ? "
                                  "AND ( CodUsr = ? OR CodUsr = ? ) ORDER BY IdLayout")
                       .arg(nome_),
                   {idForm, uso, codigo(codUsr), codigo(codSistema)})) {
    erro_ = conn_.lastError();
    return v;
  }
  while (q.next())
    v.append(Vista{q.value(0).toInt(), q.value(1).toString()});
  if (ok)
    *ok = true;
  return v;
}

QString TabelaVistas::texto(int idLayout, bool *ok) {
  if (ok)
    *ok = false;
  QSqlQuery q(conn_.handle());
  if (!conn_.query(q, QStringLiteral("SELECT TxtLayout FROM %1 WHERE IdLayout = ?").arg(nome_), {idLayout}) ||
      !q.next())
    return {};
  if (ok)
    *ok = true;
  return TextoLayout::deBytes(q.value(0).toByteArray());
}
