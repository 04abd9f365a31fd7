// The schema catalogues are filled once, at start, by every folder's
// registration (Aplicacao::registaModulos, and the test support before any
// test); no window adds to them (AspectoJanelas opens every window and finds
// the catalogues as they were).
#include "EsquemaArranqueTest.h"
#include "app/Aplicacao.h"
#include "app/tests/FluxoApoio.h"

#include <gtest/gtest.h>

TEST(EsquemaArranque, EveryFolderRegistersItsTablesOnceAtStartUp) {
  const QStringList pastas{"shell",  "tables", "employees", "payroll", "core",        "listings",
                           "custom", "mail",   "payslips",  "costs",   "declarations"};
  // The test support ran every folder this program links, in the folders' order.
  EXPECT_EQ(SchemaCatalogue::registeredModules(), pastas);
  const QStringList antes = esquema::catalogos();
  fluxo::registaUmaVez(Aplicacao::registaModulos);
  EXPECT_EQ(SchemaCatalogue::registeredModules(), pastas);
  EXPECT_EQ(esquema::catalogos(), antes) << "the start-up's registration found nothing left to add";
  // Tables that windows used to declare when they first opened are there before any opens.
  const auto declarada = [](const char *t) {
    for (DatabaseKind k : {DatabaseKind::Main, DatabaseKind::CompanyYear, DatabaseKind::Documents})
      if (SchemaCatalogue::of(k).table(QString::fromLatin1(t)))
        return true;
    return false;
  };
  for (const char *t : {"Users", "Empresas", "AnosInfo", "Funcionario", "Seccao", "TabCAE", "Freguesia", "Banco",
                        "ClasseF", "TabelaIRS", "TipoRendimento", "Recibos", "RecibosReclass", "Layout"})
    EXPECT_TRUE(declarada(t)) << t;
}
