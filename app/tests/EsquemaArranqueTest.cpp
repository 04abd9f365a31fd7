// The schema catalogues are filled once, at start, by every folder's
// registration (Aplicacao::registaModulos, and the test support before any
// test); no window adds to them (AspectoJanelas opens every window and finds
// the catalogues as they were).
#include "EsquemaArranqueTest.h"
#include "app/Aplicacao.h"
#include "app/tests/FluxoApoio.h"
#include "platform/testsupport/TestDb.h"

#include <gtest/gtest.h>

TEST(EsquemaArranque, EveryFolderRegistersItsTablesOnceAtStartUp) {
  const QStringList pastas{"shell",  "tables", "employees", "payroll", "core",         "listings",
                           "custom", "mail",   "payslips",  "costs",   "declarations", "documents"};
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
// adds its columns with extend.
TEST(EsquemaArranque, EveryTableIsDeclaredByOneSchemaOnly) {
  for (DatabaseKind k : {DatabaseKind::Main, DatabaseKind::CompanyYear, DatabaseKind::Documents}) {
    const SchemaCatalogue &cat = SchemaCatalogue::of(k);
    for (const QString &t : cat.tableNames()) {
      QStringList ficheiros;
      for (const QString &f : cat.declaredIn(t))
        if (!f.contains(QLatin1String("/tests/"))) // a test's own declaration of a table it builds
          ficheiros << f.section(QLatin1Char('/'), -2);
      EXPECT_LE(ficheiros.size(), 1) << t.toStdString() << ": " << ficheiros.join(QStringLiteral(", ")).toStdString();
    }
  }
}

namespace {

// Each table with the columns it had when first made: by the first
// catalogue, or by the pay run's step 6 (the prize classes, the prizes and
// the reclassified lines), typed as declared now.
QList<std::pair<const char *, QStringList>> tabelasComoPrimeiroFeitas() {
  return {
      {"TipoFalta", {"IdTipoFalta", "CodTipoFalta", "DescTipoFalta", "TemRemFalta", "IdRemFalta", "BSTipoFalta"}},
      {"Contrato", {"IdContrato", "IdCCusto"}},
      {"TabelaIRS", {"IdTabIRS", "DescTabIRS"}},
      {"Movimento",
       {"IdMov", "IdPessoa", "IdCodRem", "DataMov", "TpUniMov", "QtUniMov", "ValUniMov", "SRAddMov", "SRDelMov",
        "Registo", "ControloUser", "ControloData"}},
      {"Funcionario",
       {"IdPessoa",
        "NumPessoa",
        "NomePessoa",
        "IdStatus",
        "VencBasePessoa",
        "VencDiarioPessoa",
        "VencHoraPessoa",
        "MinHEPessoa",
        "SubsTurnoPessoa",
        "ValorRefeicaoPessoa",
        "NumDiuturPessoa",
        "ValorDiuturPessoa",
        "IHTPessoa",
        "ValorAjuCustoPais",
        "ValorAjuCustoEstrang",
        "DescontoHoraPessoa",
        "HorasSemanaPessoa",
        "DiaSemanaPessoa",
        "HoraDiaPessoa",
        "HorasMesPessoa",
        "DiasMensaisFunc",
        "TaxaSSPessoa",
        "TaxaSSEmprPessoa",
        "ValTxFixaIRSPessoa",
        "TitulaIRSPessoa",
        "FilhosIRSPessoa",
        "IdSegSocial",
        "IdTabIRS",
        "IdCentroAnalitico",
        "IdContaB",
        "IdContaRef",
        "IdCategoria",
        "IdContrato",
        "IdTipoFunc",
        "IdEstabelecimento",
        "IdSeccao",
        "IdProfissao",
        "IdSituacaoProf",
        "IdCCusto",
        "IdHorario",
        "IdClasseF",
        "TemTxFixaIRSPessoa",
        "MarcaRegVB",
        "MarcaRegAJCE",
        "MarcaRegAJCP",
        "MarcaRegST",
        "MarcaRegSR",
        "MarcaRegIHT",
        "MarcaRegDIU",
        "NatalFeriasPessoa",
        "PenPessoa",
        "CasPessoa",
        "DefPessoa",
        "FAPessoa",
        "CDefPessoa",
        "FilhosDefPessoa",
        "IdCRSS",
        "IBANContaPessoa",
        "SwiftContaPessoa",
        "ContaFCTPessoa",
        "SaldoFCTPessoa",
        "ExcluirFCTPessoa",
        "Registo",
        "ControloUser",
        "ControloData"}},
      {"ClasseF",
       {"IdClasseF", "DescClasseF", "IdRemResumo", "ArredClasseF", "Registo", "ControloUser", "ControloData"}},
      {"ClasseFLin", {"IdLinClF", "IdClasseF", "IdRemCLF", "NotasCLF", "Registo", "ControloUser", "ControloData"}},
      {"Premio", {"IdPremio", "NumPeriodo", "IdPessoa", "IdRecibo", "Registo", "ControloUser", "ControloData"}},
      {"PremioLin",
       {"IdLinPR", "IdPremio", "IdRem", "IdCC", "IdCA", "QuantidadePR", "VUnitarioPR", "VDescontoPR", "VAcertoPR",
        "Registo", "ControloUser", "ControloData"}},
      {"Reclassificado",
       {"IdRecl", "IdCodRem", "IdPessoa", "CodRem", "NumRecibo", "NumPeriodo", "CodPessoa", "ValRef", "NDiasRecl",
        "NHorasRecl", "VUniRecl", "VTotalRecl", "IdCCusto", "IdCategoria", "Registo", "ControloUser", "ControloData"}},
  };
}

} // namespace

// A year database whose tables are as the program first made them comes, by
// the numbered steps, to the columns a new year database has, but for the
// employees' identity document kind.
class EsquemaAnoAntigo : public DbTest {};

TEST_P(EsquemaAnoAntigo, TablesAsFirstMadeComeToTheColumnsOfANewYear) {
  if (!conn)
    GTEST_SKIP() << "engine not available";
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  QString erro;
  ASSERT_TRUE(ano.createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  const auto minusculas = [](QStringList l) {
    for (QString &s : l)
      s = s.toLower();
    l.sort();
    return l.join(QLatin1Char(' ')).toStdString();
  };
  const QList<std::pair<const char *, QStringList>> antigas = tabelasComoPrimeiroFeitas();
  QMap<QString, std::string> novas;
  for (const auto &[nome, colunas] : antigas) {
    const QString tabela = QString::fromLatin1(nome);
    const TableDef *hoje = ano.table(tabela);
    ASSERT_NE(hoje, nullptr) << nome;
    // The one column no step brings: the identity document's kind, which the employee window adds as it opens.
    QStringList esperadas = conn->columns(tabela);
    if (tabela == QLatin1String("Funcionario"))
      esperadas.removeIf(
          [](const QString &c) { return c.compare(QLatin1String("DocIdPessoa"), Qt::CaseInsensitive) == 0; });
    novas[tabela] = minusculas(esperadas);
    TableDef antiga;
    antiga.name = hoje->name;
    for (const QString &c : colunas) {
      const ColumnDef *d = hoje->column(c);
      ASSERT_NE(d, nullptr) << nome << "." << c.toStdString();
      antiga.columns << *d;
    }
    ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE ") + tabela)) << conn->lastError().toStdString();
    for (const QString &sql : SchemaCatalogue::createStatements(antiga, conn->dialect()))
      ASSERT_TRUE(conn->exec(sql)) << conn->lastError().toStdString();
  }
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 1, testdb::relogio()));
  ASSERT_TRUE(ano.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  for (const auto &[tabela, colunas] : novas.asKeyValueRange())
    EXPECT_EQ(minusculas(conn->columns(tabela)), colunas) << tabela.toStdString();
}

QV_INSTANTIATE_DB_TEST(EsquemaAnoAntigo);
