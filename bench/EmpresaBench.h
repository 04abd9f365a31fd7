#pragma once
// What the pay-run figures share: the test company in a fresh year database
// of the benchmark's engine, and the bulk write they are measured against
// (rows as wide as a slip table's, written through InsercaoLotes into a copy
// of the table without its indexes).
#include "bench/BaseBench.h"
#include "payroll/PayrollSchema.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

namespace EmpresaBench {

// A table of the same columns as `tabela`, without its indexes, for the bulk
// write.
inline TableDef tabelaLote(const QString &tabela, QString &erro) {
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela);
  if (!t) {
    erro = tabela + QStringLiteral(" não declarada");
    return {};
  }
  TableDef copia = *t;
  copia.name = tabela + QStringLiteral("Lote");
  copia.indexes.clear();
  return copia;
}

// n rows of the table's columns (the identity left to the engine), values of
// each column's type.
inline bool escreveLote(DbConnection &c, const TableDef &t, int n, QString &erro) {
  QStringList colunas;
  QList<ColumnType> tipos;
  QList<int> tamanhos;
  for (const ColumnDef &col : t.columns) {
    if (col.type == ColumnType::Identity || col.type == ColumnType::Blob)
      continue;
    colunas << col.name;
    tipos << col.type;
    tamanhos << col.size;
  }
  InsercaoLotes ins(c, t.name, colunas);
  QVariantList linha;
  for (int i = 0; i < n; ++i) {
    linha.clear();
    for (int k = 0; k < colunas.size(); ++k) {
      switch (tipos.at(k)) {
      case ColumnType::SmallInt:
        linha << (i + k) % 3;
        break;
      case ColumnType::Integer:
      case ColumnType::BigInt:
        linha << i + k;
        break;
      case ColumnType::Money:
      case ColumnType::Decimal:
      case ColumnType::Double:
        linha << Money::fromRaw(int64_t(i) * 7919 + k).toVariant();
        break;
      case ColumnType::Date:
        linha << QStringLiteral("2026-03-31");
        break;
      default:
        linha << QStringLiteral("Recibo %1 de Conceição D'Ávila").arg(i).left(tamanhos.at(k) > 0 ? tamanhos.at(k) : 60);
        break;
      }
    }
    if (!ins.adiciona(linha)) {
      erro = ins.erro();
      return false;
    }
  }
  if (!ins.termina()) {
    erro = ins.erro();
    return false;
  }
  return true;
}

// The company of n employees in a fresh year database of the engine, with the
// copy of Recibos for the bulk write; on PostgreSQL its schema goes with the
// object.
struct Empresa {
  QTemporaryDir dir;
  QString nome, conexao;
  std::unique_ptr<DbConnection> c;
  TableDef lote;
  EmpresaTeste::Opcoes opcoes;
  EmpresaTeste::Empresa empresa;
  PayrollContext ctx;
  qint64 nsCarga = 0; // how long filling the company took

  // False with erro when the database or the company cannot be made.
  bool abre(DbEngine engine, const QString &prefixo, int funcionarios, QString &erro) {
    PayrollSchema::registerSchema();
    nome = QStringLiteral("%1_%2").arg(prefixo).arg(QCoreApplication::applicationPid());
    conexao = connectionFor(engine, dir.path(), nome);
    c = DbConnection::open(conexao, {}, &erro, true);
    if (!c || !SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro, relogioBench()))
      return false;
    lote = tabelaLote(QStringLiteral("Recibos"), erro);
    bool ok = !lote.name.isEmpty();
    for (const QString &sql : ok ? SchemaCatalogue::createStatements(lote, c->dialect()) : QStringList())
      ok = ok && c->exec(sql);
    opcoes.funcionarios = funcionarios;
    QElapsedTimer relogio;
    relogio.start();
    ok = ok && EmpresaTeste::preenche(*c, opcoes, empresa, erro);
    nsCarga = relogio.nsecsElapsed();
    if (!ok) {
      if (erro.isEmpty())
        erro = c->lastError();
      return false;
    }
    EmpresaTeste::contexto(ctx, *c, conexao, opcoes.ano);
    return true;
  }

  ~Empresa() {
    const bool pg = c && c->engine() == DbEngine::PostgreSQL;
    c.reset();
    if (pg) {
      auto limpa = DbConnection::open(qEnvironmentVariable("QV_TEST_PG"));
      if (limpa)
        limpa->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(nome));
    }
  }
};

} // namespace EmpresaBench
