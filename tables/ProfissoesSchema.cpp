#include "ProfissoesSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace ProfissoesSchema {

namespace {

const QString zero = QStringLiteral("0");

TableDef codigos(const char *nome, const char *id, const char *codigo, int largCodigo, const char *descricao,
                 int largDescricao) {
  TableDef t;
  t.name = QString::fromLatin1(nome);
  t.identity(QString::fromLatin1(id))
      .col(QString::fromLatin1(codigo), ColumnType::Text, largCodigo)
      .col(QString::fromLatin1(descricao), ColumnType::Text, largDescricao);
  return t;
}

void unico(TableDef &t, const char *codigo) {
  t.index(QStringLiteral("IX_%1_Cod").arg(t.name), {QString::fromLatin1(codigo)}, true);
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  SchemaStep passo(10, QStringLiteral("profissões, habilitações escolares e países"));

  // Professions: CNP 94 codes have 10 characters, CNP 2010 ones up to 11.
  // AnoActProfissao is the year of the official table the row was last
  // brought up to date from (0: none); the two accounting codes are the
  // accounting integration's.
  TableDef profissoes = codigos("Profissoes", "IdProfissao", "CodProfissao", 11, "GrupoProfissao", 50);
  profissoes.col(QStringLiteral("DescProfissao"), ColumnType::Text, 250)
      .col(QStringLiteral("AnoActProfissao"), ColumnType::SmallInt, 0, zero)
      .control()
      .col(QStringLiteral("CTB1Profissao"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2Profissao"), ColumnType::Text, 20);
  unico(profissoes, "CodProfissao");
  cat.declare(profissoes);

  // Education levels, with their class of the Balanço Social (0 to 9).
  TableDef habilitacoes = codigos("HabilLiterarias", "IdHablLiter", "CodHablLiter", 10, "CursoHablLiter", 50);
  habilitacoes.col(QStringLiteral("DescHablLiter"), ColumnType::Text, 250)
      .col(QStringLiteral("BSHabili"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("AnoActHablLiter"), ColumnType::SmallInt, 0, zero)
      .control();
  unico(habilitacoes, "CodHablLiter");
  cat.declare(habilitacoes);

  // Countries: the staff-census code ("000" Portugal), the Relatório Único
  // code ("PT"), outside the European Economic Community (1) and the class of
  // the Balanço Social (0 to 4).
  TableDef paises = codigos("Paises", "IdPais", "CodPais", 10, "DescPais", 100);
  paises.col(QStringLiteral("CodQPPais"), ColumnType::Text, 10)
      .col(QStringLiteral("ForaCEEPais"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("BSPais"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("AnoActPais"), ColumnType::SmallInt, 0, zero)
      .control();
  cat.declare(paises);

  // A year that has a table already (made by an earlier program) gets the columns it lacks.
  for (const TableDef *t : {&profissoes, &habilitacoes, &paises}) {
    passo.addTable(t->name);
    for (const ColumnDef &c : t->columns)
      if (c.type != ColumnType::Identity)
        passo.addColumn(t->name, c.name);
    if (!t->indexes.isEmpty())
      passo.addIndex(t->name, QStringLiteral("IX_%1_Cod").arg(t->name));
  }
  // CNP 94 codes were 10 characters wide: CNP 2010 ones need 11.
  passo.widenColumn(profissoes.name, QStringLiteral("CodProfissao"));
  cat.addStep(passo);
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // A country's code is kept free by its card alone: the table holds no unique index on it.
  cat.addStep(SchemaStep(119, QStringLiteral("países sem índice único do código"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_Paises_Cod")));
}

QList<Classificacoes::Referencia> ReferenciasProfissao() {
  return {{QStringLiteral("Funcionario"), QStringLiteral("IdProfissao"), QStringLiteral("Funcionários")},
          {QStringLiteral("Recibos"), QStringLiteral("IdProfissao"), QStringLiteral("Recibos de vencimento")}};
}

QList<Classificacoes::Referencia> ReferenciasHabilitacao() {
  return {{QStringLiteral("Funcionario"), QStringLiteral("IdHablLiter"), QStringLiteral("Funcionários")}};
}

QList<Classificacoes::Referencia> ReferenciasPais() {
  return {{QStringLiteral("Funcionario"), QStringLiteral("IdPais"), QStringLiteral("Funcionários")}};
}

} // namespace ProfissoesSchema
