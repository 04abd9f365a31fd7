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

// Every table is described by one declaration, its owner's; a later module
// adds its columns with extend. The tables below are still declared in parts
// by several schemas, each part with columns the others lack, until their
// owners take the whole: no table joins them, and one made whole leaves them.
TEST(EsquemaArranque, EveryTableIsDeclaredByOneSchemaOnly) {
  const QStringList emPartes{"ClasseF",   "ClasseFLin",     "Contrato",  "Funcionario",
                             "Movimento", "Reclassificado", "TabelaIRS", "TipoFalta"};
  QStringList divididas;
  for (DatabaseKind k : {DatabaseKind::Main, DatabaseKind::CompanyYear, DatabaseKind::Documents}) {
    const SchemaCatalogue &cat = SchemaCatalogue::of(k);
    for (const QString &t : cat.tableNames()) {
      QStringList ficheiros;
      for (const QString &f : cat.declaredIn(t))
        if (!f.contains(QLatin1String("/tests/"))) // a test's own declaration of a table it builds
          ficheiros << f.section(QLatin1Char('/'), -2);
      if (ficheiros.size() > 1)
        divididas << t;
      EXPECT_TRUE(ficheiros.size() <= 1 || emPartes.contains(t))
          << t.toStdString() << ": " << ficheiros.join(QStringLiteral(", ")).toStdString();
    }
  }
  for (const QString &t : emPartes)
    EXPECT_TRUE(divididas.contains(t)) << t.toStdString() << " is declared once now: take it off the list";
}
