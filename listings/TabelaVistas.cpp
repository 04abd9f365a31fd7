#include "TabelaVistas.h"

#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QSqlQuery>
#include <QSqlRecord>

TabelaVistas::TabelaVistas(DbConnection &conn, const QString &baseDados) : conn_(conn) {
  const QString base = baseDados.trimmed();
  if (base.isEmpty()) {
    nome_ = QStringLiteral("Layout");
  } else if (conn_.attach(base)) {
    nome_ = conn_.dialect().tableInDatabase(base, QStringLiteral("Layout"));
  } else {
    erro_ = conn_.lastError();
  }
}

TableDef TabelaVistas::definicao() {
  TableDef t;
  t.name = QStringLiteral("Layout");
  t.identity(QStringLiteral("IdLayout"))
      .col(QStringLiteral("IdForm"), ColumnType::Integer)
      .col(QStringLiteral("UsoLayout"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("CodUsr"), ColumnType::Text, 20)
      .col(QStringLiteral("DescLayout"), ColumnType::Text, 50)
      .col(QStringLiteral("TxtLayout"), ColumnType::Blob)
      .col(QStringLiteral("PrivLayout"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("OffLayout"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("FiltroLayout"), ColumnType::Blob);
  return t;
}

QByteArray TabelaVistas::bytesDoTexto(const QString &texto) {
  QByteArray b;
  b.reserve(texto.size() * 2);
  for (const QChar c : texto) {
    b.append(char(c.unicode() & 0xFF));
    b.append(char(c.unicode() >> 8));
  }
  return b;
}

QString TabelaVistas::textoDosBytes(const QByteArray &bytes) {
  QString s;
  s.reserve(bytes.size() / 2);
  for (int i = 0; i + 1 < bytes.size(); i += 2)
    s.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
  return s;
}

bool TabelaVistas::ePrincipal(int idLayout, const QString &codUsr) {
  if (nome_.isEmpty())
    return false;
  const QVariant n = conn_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdLayout = ? AND PrivLayout = 1 "
                                                 "AND CodUsr = ?")
                                      .arg(nome_),
                                  {idLayout, codUsr});
  return n.toInt() > 0;
}

int TabelaVistas::insere(const Registo &r) {
  if (nome_.isEmpty())
    return 0;
  const QVariant id = conn_.insertReturningId(
      QStringLiteral("INSERT INTO %1 (IdForm, TxtLayout, DescLayout, CodUsr, UsoLayout, PrivLayout) "
                     "VALUES (?, ?, ?, ?, ?, ?)")
          .arg(nome_),
      {r.IdForm, bytesDoTexto(r.TxtLayout), r.DescLayout, r.CodUsr, r.UsoLayout, r.PrivLayout},
      QStringLiteral("IdLayout"));
  if (!id.isValid())
    erro_ = conn_.lastError();
  return id.toInt();
}

bool TabelaVistas::actualiza(int idLayout, const QString &codUsr, const Registo &r) {
  if (nome_.isEmpty())
    return false;
  QString sql = QStringLiteral("UPDATE %1 SET IdForm = ?, TxtLayout = ?, DescLayout = ?, CodUsr = ?, UsoLayout = ?, "
                               "PrivLayout = ? WHERE IdLayout = ?")
                    .arg(nome_);
  QVariantList p{r.IdForm, bytesDoTexto(r.TxtLayout), r.DescLayout, r.CodUsr, r.UsoLayout, r.PrivLayout, idLayout};
  if (!codUsr.isEmpty()) {
    sql += QStringLiteral(" AND CodUsr = ?");
    p << codUsr;
  }
  QSqlQuery q(conn_.handle());
  if (!conn_.query(q, sql, p)) {
    erro_ = conn_.lastError();
    return false;
  }
  return q.numRowsAffected() > 0;
}

int TabelaVistas::elimina(int idLayout, const QString &codUsr) {
  if (nome_.isEmpty())
    return -1;
  QSqlQuery q(conn_.handle());
  if (!conn_.query(q, QStringLiteral("DELETE FROM %1 WHERE IdLayout = ? AND CodUsr = ?").arg(nome_),
                   {idLayout, codUsr})) {
    erro_ = conn_.lastError();
    return -1;
  }
  return q.numRowsAffected();
}

QVector<TabelaVistas::Vista> TabelaVistas::lista(int idForm, int uso, const QString &codUsr,
                                                 const QString &codSistema, bool *ok) {
  QVector<Vista> v;
  if (ok)
    *ok = false;
  if (nome_.isEmpty())
    return v;
  QSqlQuery q(conn_.handle());
  if (!conn_.query(q,
                   QStringLiteral("SELECT IdLayout, DescLayout FROM %1 WHERE IdForm = ? AND UsoLayout = ? "
                                  "AND ( CodUsr = ? OR CodUsr = ? ) ORDER BY IdLayout")
                       .arg(nome_),
                   {idForm, uso, codUsr, codSistema})) {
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
  if (nome_.isEmpty())
    return {};
  QSqlQuery q(conn_.handle());
  if (!conn_.query(q, QStringLiteral("SELECT TxtLayout FROM %1 WHERE IdLayout = ?").arg(nome_), {idLayout}) ||
      !q.next())
    return {};
  if (ok)
    *ok = true;
  return textoDosBytes(q.value(0).toByteArray());
}
