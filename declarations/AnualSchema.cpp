#include "AnualSchema.h"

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
      .money(QStringLiteral("RetExtraAJDT"));
  return t;
}

} // namespace

QStringList ColunasPosteriores(const QString &tabela) {
  if (tabela == QLatin1String("DAnual"))
    return {QStringLiteral("VersaoDA"), QStringLiteral("N6_04_DA"), QStringLiteral("N6_03_DA"),
            QStringLiteral("J13AJ")};
  if (tabela == QLatin1String("DAAnexoJDT"))
    return {QStringLiteral("LocalRendAJDT"), QStringLiteral("RendAnosAntAJDT"), QStringLiteral("NAnosAntAJDT"),
            QStringLiteral("DescontosAJDT"), QStringLiteral("SindicatoAJDT"),   QStringLiteral("RetExtraAJDT")};
  return {};
}

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  cat.declare(dAnual());
  cat.declare(dAAnexoJ());
  cat.declare(dAAnexoJDT());
  // Year databases made before the annual declaration was kept here get its
  // three tables whole, with every column of the later file versions; those
  // that hold the tables of the oldest version get the later columns (the
  // version mark, Quadro 6, the earlier years' income and its place, the
  // contributions and union dues, the surcharge), their rows kept.
  SchemaStep passo(21, QStringLiteral("declaração anual de rendimentos e retenções"));
  passo.addTable(QStringLiteral("DAnual")).addTable(QStringLiteral("DAAnexoJ")).addTable(QStringLiteral("DAAnexoJDT"));
  for (const QString &c : ColunasPosteriores(QStringLiteral("DAnual")))
    passo.addColumn(QStringLiteral("DAnual"), c);
  // The lines there when a column is added keep a null in it.
  for (const QString &c : ColunasPosteriores(QStringLiteral("DAAnexoJDT"))) {
    SchemaOperation op;
    op.kind = SchemaOperation::Kind::AddColumn;
    op.table = QStringLiteral("DAAnexoJDT");
    op.name = c;
    op.sql = QStringLiteral("UPDATE DAAnexoJDT SET %1 = NULL").arg(c);
    passo.add(op);
  }
  cat.addStep(passo);
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // The header's surcharge column, for the year databases that got the tables before it was declared.
  SchemaStep sobretaxa(121, QStringLiteral("declaração anual: coluna da sobretaxa no cabeçalho"));
  sobretaxa.addColumn(QStringLiteral("DAnual"), QStringLiteral("J13AJ"));
  cat.addStep(sobretaxa);
  // The holders' lines' later columns with no default, in the years made when they took 0.
  SchemaStep semOmissao(143, QStringLiteral("declaração anual: colunas posteriores das linhas sem valor por omissão"));
  for (const char *c : {"RendAnosAntAJDT", "NAnosAntAJDT", "DescontosAJDT", "SindicatoAJDT"})
    semOmissao.redefineColumn(QStringLiteral("DAAnexoJDT"), QString::fromLatin1(c));
  cat.addStep(semOmissao);
}

} // namespace AnualSchema
