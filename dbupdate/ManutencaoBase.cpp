#include "ManutencaoBase.h"

#include "MotorActualizacao.h"
#include "TransferenciaTabelas.h"
#include "platform/db/DbConnection.h"
#include "tables/cls2004Tabelas.h"

namespace {
// The table's name as one identifier, whatever characters it holds: a name
// of other than letters, digits and "_" is always quoted.
QString citado(const DbDialect &d, const QString &t) {
  if (cls2004Tabelas::NomeValido(t))
    return d.quoteIdentifier(t);
  QString n = t;
  n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  // PostgreSQL keeps quoted names in lower case, as the program writes them.
  return QLatin1Char('"') + (d.isPostgres() ? n.toLower() : n) + QLatin1Char('"');
}
} // namespace

namespace ManutencaoBase {

bool temporaria(const QString &nome) {
  const QString n = nome.toUpper();
  return n.startsWith(QLatin1String("ACU")) || n.startsWith(QLatin1String("Z_")) ||
         n.startsWith(QLatin1String("MAPAIVA"));
}

bool tabelas(DbConnection &c, Operacao op, QStringList &nomes, QString &erro) {
  QStringList todas;
  if (!TransferenciaTabelas::tabelas(c, todas, erro))
    return false;
  nomes.clear();
  for (const QString &t : todas)
    if (temporaria(t) == (op == Operacao::Remover))
      nomes << t;
  return true;
}

bool remove(DbConnection &c, const QStringList &nomes, QString &erro, const AoComecar &aCada) {
  for (const QString &t : nomes) {
    if (aCada)
      aCada(t);
    if (!c.exec(QStringLiteral("DROP TABLE ") + c.dialect().quoteIdentifier(t))) {
      erro = QStringLiteral("FALHA AO REMOVER A TABELA:%1\n%2").arg(t, c.lastError());
      return false;
    }
  }
  return true;
}

bool optimiza(DbConnection &c, const QStringList &nomes, QString &erro, const AoComecar &aCada) {
  if (c.transactionDepth() > 0) {
    erro = QStringLiteral("A OPTIMIZAÇÃO NÃO PODE CORRER DENTRO DE UMA TRANSACÇÃO");
    return false;
  }
  const DbDialect &d = c.dialect();
  // The failures name the last table taken from the list.
  QString ultima;
  for (const QString &t : nomes) {
    if (aCada)
      aCada(t);
    ultima = t;
    // A table gone since the list was read has nothing to rebuild: it is passed over.
    bool existe = false;
    if (!MotorActualizacao::tabelaExiste(c, t, existe)) {
      erro = QStringLiteral("FALHA AO OPTIMIZAR A TABELA:%1\n%2").arg(t, c.lastError());
      return false;
    }
    if (!existe)
      continue;
    const QString nome = citado(d, t);
    const QString sql = d.isSQLite() ? QStringLiteral("REINDEX ") + nome : QStringLiteral("REINDEX TABLE ") + nome;
    if (!c.exec(sql)) {
      erro = QStringLiteral("FALHA AO OPTIMIZAR A TABELA:%1\n%2").arg(t, c.lastError());
      return false;
    }
    if (d.isPostgres() && !c.exec(QStringLiteral("VACUUM (ANALYZE) ") + nome)) {
      erro = QStringLiteral("FALHA AO OPTIMIZAR A TABELA:%1\n%2").arg(t, c.lastError());
      return false;
    }
  }
  // SQLite compacts the whole file (rewritten, with no other handle left
  // idle on it); a PostgreSQL schema has no space of its own to give back
  // beyond what each table's VACUUM did.
  if (d.isSQLite())
    DbConnection::fechaLivres();
  if (d.isSQLite() && !c.exec(QStringLiteral("VACUUM"))) {
    erro = QStringLiteral("FALHA AO OPTIMIZAR A TABELA:%1\n%2").arg(ultima, c.lastError());
    return false;
  }
  return true;
}

} // namespace ManutencaoBase
