#pragma once
// What the flow tests over a whole company share: every year table on the
// window's connection (the seeded rows of other modules left to the
// company), and a company of that many employees in the period, its payroll
// context and configuration set for the pay run.
#include "core/Sessao.h"
#include "payroll/PayrollContext.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <gtest/gtest.h>

namespace mainteste {

inline void preparaEmpresa(DbConnection &cn, Sessao &sessao, int funcionarios, int periodo, PayrollContext &ctx,
                           EmpresaTeste::Empresa &e) {
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  for (const QString &t : ano.tableNames()) {
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(cn, *ano.table(t), &erro)) << erro.toStdString();
    if (!ano.table(t)->seeds.isEmpty()) {
      ASSERT_TRUE(cn.exec(QStringLiteral("DELETE FROM ") + t)) << cn.lastError().toStdString();
    }
  }
  EmpresaTeste::contexto(ctx, cn, sessao.LigacaoAno);
  sessao.Configuracao = &ctx.Configuracao;
  EmpresaTeste::Opcoes o;
  o.funcionarios = funcionarios;
  o.periodo = periodo;
  QString erro;
  ASSERT_TRUE(EmpresaTeste::preenche(cn, o, e, erro)) << erro.toStdString();
}

} // namespace mainteste
