#include "AnualSchema.h"

#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/db/SchemaStep.h"

namespace AnualSchema {

namespace {

const QString zero = QStringLiteral("0");

// The three tables' stamps, in the order the update step first made them with.
const QStringList carimbos = {QStringLiteral("ControloData"), QStringLiteral("ControloUser"),
                              QStringLiteral("Registo")};

// The declaration's header: one row per declaration, found by the user
// through its code and by its lines through IdDA. The dates are kept as
// "yyyy-MM-dd" texts, as the older year databases have them.
TableDef dAnual() {
  TableDef t;
  t.name = QStringLiteral("DAnual");
  t.identity(QStringLiteral("IdDA"))
      .col(QStringLiteral("CodDA"), ColumnType::Text, 10)
      .col(QStringLiteral("DescDA"), ColumnType::Text, 50)
      .col(QStringLiteral("ObsDA"), ColumnType::Text, 250)
      .col(QStringLiteral("AnoDA"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("DtIniDA"), ColumnType::Text, 10)
      .col(QStringLiteral("DtFimDA"), ColumnType::Text, 10)
      .col(QStringLiteral("DtEmiDA"), ColumnType::Text, 10)
      .col(QStringLiteral("NIFEmpDA"), ColumnType::Text, 15)
      .col(QStringLiteral("NomeEmpDA"), ColumnType::Text, 50)
      .col(QStringLiteral("CAEEmpDA"), ColumnType::Text, 15)
      .money(QStringLiteral("VolNegEmpDA"))
      .col(QStringLiteral("CTAEmpDA"), ColumnType::Text, 15)
      .col(QStringLiteral("RepFinDA"), ColumnType::Text, 15)
      .col(QStringLiteral("AnexosDA"), ColumnType::Text, 30)
      .col(QStringLiteral("EspecialDA"), ColumnType::Text, 10)
      .col(QStringLiteral("TipoDA"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("NIFRespDA"), ColumnType::Text, 15)
      .col(QStringLiteral("NIFTocDA"), ColumnType::Text, 15)
      .control(carimbos)
      // The later versions' columns, after the stamps, where their upgrade appended them.
      .col(QStringLiteral("VersaoDA"), ColumnType::Text, 10)
      .col(QStringLiteral("N6_03_DA"), ColumnType::SmallInt)
      .col(QStringLiteral("N6_04_DA"), ColumnType::Text, 10)
      // The surcharge column the upgrade gives the header together with the lines' RetExtraAJDT: nothing
      // reads or writes it here (Quadro 4's 13 lives in DAAnexoJ), the list shows it among the header's columns.
      .col(QStringLiteral("J13AJ"), ColumnType::Money);
  return t;
}

// The Quadro 4 totals: one row per declaration, replaced at every save.
TableDef dAAnexoJ() {
  TableDef t;
  t.name = QStringLiteral("DAAnexoJ");
  t.identity(QStringLiteral("IdAJ")).col(QStringLiteral("IdDA"), ColumnType::Integer, 0, zero);
  for (int i = 1; i <= 14; ++i)
    t.money(QStringLiteral("J%1AJ").arg(i, 2, 10, QLatin1Char('0')));
  t.control(carimbos);
  return t;
}

// The income holders' lines: one row per holder, replaced at every save.
TableDef dAAnexoJDT() {
  TableDef t;
  t.name = QStringLiteral("DAAnexoJDT");
  t.identity(QStringLiteral("IdAJDT"))
      .col(QStringLiteral("IdDA"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("LinAJDT"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("NIFAJDT"), ColumnType::Text, 15)
      .col(QStringLiteral("AnoAJDT"), ColumnType::Integer, 0, zero)
      .money(QStringLiteral("RetidoAJDT"))
      .col(QStringLiteral("TipoAJDT"), ColumnType::Text, 10)
      .col(QStringLiteral("RecebidoAJDT"), ColumnType::Money)
      .col(QStringLiteral("AlteradoAJDT"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("ManualAJDT"), ColumnType::SmallInt, 0, zero)
      .control(carimbos)
      // The later versions' columns, after the stamps, where their upgrade appended them, with no default.
      .col(QStringLiteral("RendAnosAntAJDT"), ColumnType::Money)
      .col(QStringLiteral("NAnosAntAJDT"), ColumnType::Money)
      .col(QStringLiteral("LocalRendAJDT"), ColumnType::Text, 2)
      .col(QStringLiteral("DescontosAJDT"), ColumnType::Money)
      .col(QStringLiteral("SindicatoAJDT"), ColumnType::Money)
      .col(QStringLiteral("RetExtraAJDT"), ColumnType::Money);
  return t;
}

} // namespace

const QList<GrupoColunas> &GruposPosteriores() {
  const auto grupo = [](const char *tabela, const char *coluna,
                        std::initializer_list<std::pair<const char *, const char *>> cs, const char *falha) {
    GrupoColunas g;
    g.tabela = QString::fromLatin1(tabela);
    g.coluna = QString::fromLatin1(coluna);
    for (const auto &[t, c] : cs)
      g.colunas << std::pair{QString::fromLatin1(t), QString::fromLatin1(c)};
    g.falha = QString::fromLatin1(falha);
    return g;
  };
  static const QList<GrupoColunas> grupos = {
      grupo("DAnual", "VersaoDA",
            {{"DAnual", "VersaoDA"},
             {"DAAnexoJDT", "LocalRendAJDT"},
             {"DAAnexoJDT", "RendAnosAntAJDT"},
             {"DAAnexoJDT", "NAnosAntAJDT"}},
            "FALHA AO ACTUALIZAR TABELAS"),
      grupo("DAnual", "N6_03_DA", {{"DAnual", "N6_04_DA"}, {"DAnual", "N6_03_DA"}},
            "FALHA AO ACTUALIZAR TABELAS - 2007 "),
      grupo("DAAnexoJDT", "DescontosAJDT", {{"DAAnexoJDT", "DescontosAJDT"}, {"DAAnexoJDT", "SindicatoAJDT"}},
            "FALHA AO ACTUALIZAR TABELAS"),
      grupo("DAAnexoJDT", "RetExtraAJDT", {{"DAnual", "J13AJ"}, {"DAAnexoJDT", "RetExtraAJDT"}},
            "FALHA AO ACTUALIZAR TABELAS"),
  };
  return grupos;
}

QStringList ColunasPosteriores(const QString &tabela) {
  QStringList r;
  for (const GrupoColunas &g : GruposPosteriores())
    for (const auto &[t, c] : g.colunas)
      if (t == tabela)
        r << c;
  return r;
}

int GruposDaVersao(int versao) {
  switch (versao) {
  case 10:
    return 4;
  case 9:
    return 3;
  case 8:
    return 2;
  case 6:
    return 1;
  default:
    return 0;
  }
}

QStringList PosterioresEmFalta(DbConnection &c, const QString &tabela) {
  const QStringList ha = c.columns(tabela);
  QStringList r;
  for (const QString &col : ColunasPosteriores(tabela))
    if (!ha.contains(col, Qt::CaseInsensitive))
      r << col;
  return r;
}

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  cat.declare(dAnual());
  cat.declare(dAAnexoJ());
  cat.declare(dAAnexoJDT());
  // A year made before the annual declaration was kept here: the year's update
  // makes its three tables (its step 24) and the declaration windows add the
  // later versions' columns as they open, so the step only records its version.
  cat.addStep(SchemaStep(21, QStringLiteral("declaração anual de rendimentos e retenções")));
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // The header's surcharge column comes with the lines' RetExtraAJDT when the
  // window adds them: the step only records its version.
  cat.addStep(SchemaStep(121, QStringLiteral("declaração anual: coluna da sobretaxa no cabeçalho")));
  // The holders' lines' later columns with no default, in the years made when they took 0.
  SchemaStep semOmissao(143, QStringLiteral("declaração anual: colunas posteriores das linhas sem valor por omissão"));
  for (const char *c : {"RendAnosAntAJDT", "NAnosAntAJDT", "DescontosAJDT", "SindicatoAJDT"})
    semOmissao.redefineColumn(QStringLiteral("DAAnexoJDT"), QString::fromLatin1(c));
  cat.addStep(semOmissao);
  // The lines' surcharge with no default either, in the years made when it took 0.
  SchemaStep sobretaxaSemOmissao(145, QStringLiteral("declaração anual: sobretaxa das linhas sem valor por omissão"));
  sobretaxaSemOmissao.redefineColumn(QStringLiteral("DAAnexoJDT"), QStringLiteral("RetExtraAJDT"));
  cat.addStep(sobretaxaSemOmissao);
}

} // namespace AnualSchema
