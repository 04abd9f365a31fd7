#include "PlanoTrabalhoSchema.h"

#include "platform/db/SchemaCatalogue.h"
#include "platform/db/SchemaStep.h"

namespace PlanoTrabalhoSchema {

namespace {

const QString zero = QStringLiteral("0");

// The stamps of the work plans, in the order the plans were first made with.
const QStringList carimbos{QStringLiteral("ControloData"), QStringLiteral("ControloUser"), QStringLiteral("Registo")};

// One row per employee and day of a work plan.
TableDef diario() {
  TableDef t;
  t.name = QStringLiteral("Diario");
  t.identity(QStringLiteral("IdDiario"))
      .col(QStringLiteral("DtDiario"), ColumnType::Text, 10)
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, zero);
  // HEDiario marks a day with overtime; the other marks of the day no
  // operation reads or writes: they keep their default.
  for (const char *c : {"FTDiario", "FEDiario", "HEDiario", "CCDiario", "OTDiario", "PRDiario"})
    t.col(QString::fromLatin1(c), ColumnType::SmallInt, 0, zero);
  t.control(carimbos)
      .index(QStringLiteral("ChkPrim_Diario"), {QStringLiteral("DtDiario")})
      .index(QStringLiteral("ChkPessoa_Diario"), {QStringLiteral("IdPessoa"), QStringLiteral("DtDiario")}, true);
  return t;
}

// The lines of a work-plan day: TodoDiaMov 0 the whole day, 1 or 2 that part
// of the day's schedule; TipoDiaMov 0 normal work, 1 overtime of
// DuracaoDiaMov hours. The colour mark of a plan line, StDiaMov, is no part
// of the table as made: the work-plan window adds it (acrescentaMarcaCor).
TableDef diarioMov() {
  TableDef t;
  t.name = QStringLiteral("DiarioMov");
  t.identity(QStringLiteral("IdDiaMov"))
      .col(QStringLiteral("IdDiario"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("IdCCusto"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("TodoDiaMov"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("TipoDiaMov"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("HrIniDiaMov"), ColumnType::Text, 5)
      .money(QStringLiteral("DuracaoDiaMov"))
      .control(carimbos)
      .index(QStringLiteral("ChkPrim_DiarioMov"), {QStringLiteral("IdDiario")});
  return t;
}

// Older databases could hold two Diario rows for one employee and day (two
// windows creating the same day), which the production would count twice.
// Before the unique index goes on, the duplicates are merged into the oldest
// row: of the plan lines only those of the newest row that has any are kept,
// of the overtime lines of one cost centre only the newest row's, so that no
// day is counted twice; then the other rows go.
SchemaStep passoDiaUnico() {
  SchemaStep s(15, QStringLiteral("um só registo de plano de trabalho por funcionário e dia"));
  s.addColumn(QStringLiteral("Diario"), QStringLiteral("HEDiario"))
      .addColumn(QStringLiteral("DiarioMov"), QStringLiteral("HrIniDiaMov"))
      .data(QStringLiteral("DELETE FROM DiarioMov WHERE TipoDiaMov = 0 AND EXISTS (SELECT 1 FROM Diario D "
                           "INNER JOIN Diario N ON N.IdPessoa = D.IdPessoa AND N.DtDiario = D.DtDiario AND "
                           "N.IdDiario > D.IdDiario INNER JOIN DiarioMov NM ON NM.IdDiario = N.IdDiario AND "
                           "NM.TipoDiaMov = 0 WHERE D.IdDiario = DiarioMov.IdDiario)"))
      .data(QStringLiteral("DELETE FROM DiarioMov WHERE TipoDiaMov = 1 AND EXISTS (SELECT 1 FROM Diario D "
                           "INNER JOIN Diario N ON N.IdPessoa = D.IdPessoa AND N.DtDiario = D.DtDiario AND "
                           "N.IdDiario > D.IdDiario INNER JOIN DiarioMov NM ON NM.IdDiario = N.IdDiario AND "
                           "NM.TipoDiaMov = 1 AND NM.IdCCusto = DiarioMov.IdCCusto WHERE D.IdDiario = "
                           "DiarioMov.IdDiario)"))
      .data(QStringLiteral("UPDATE Diario SET HEDiario = 1 WHERE EXISTS (SELECT 1 FROM Diario N WHERE N.IdPessoa = "
                           "Diario.IdPessoa AND N.DtDiario = Diario.DtDiario AND N.IdDiario <> Diario.IdDiario "
                           "AND N.HEDiario = 1)"))
      .data(QStringLiteral("UPDATE DiarioMov SET IdDiario = (SELECT MIN(K.IdDiario) FROM Diario D INNER JOIN "
                           "Diario K ON K.IdPessoa = D.IdPessoa AND K.DtDiario = D.DtDiario WHERE D.IdDiario = "
                           "DiarioMov.IdDiario) WHERE EXISTS (SELECT 1 FROM Diario D INNER JOIN Diario K ON "
                           "K.IdPessoa = D.IdPessoa AND K.DtDiario = D.DtDiario AND K.IdDiario < D.IdDiario WHERE "
                           "D.IdDiario = DiarioMov.IdDiario)"))
      .data(QStringLiteral("DELETE FROM Diario WHERE EXISTS (SELECT 1 FROM Diario K WHERE K.IdPessoa = "
                           "Diario.IdPessoa AND K.DtDiario = Diario.DtDiario AND K.IdDiario < Diario.IdDiario)"))
      .addIndex(QStringLiteral("Diario"), QStringLiteral("ChkPessoa_Diario"));
  return s;
}

} // namespace

ColumnDef colunaMarcaCor() {
  ColumnDef c;
  c.name = QStringLiteral("StDiaMov");
  c.type = ColumnType::SmallInt;
  return c;
}

QStringList acrescentaMarcaCor(const DbDialect &d) {
  return {
      QStringLiteral("ALTER TABLE DiarioMov ADD %1 NULL").arg(SchemaCatalogue::columnSql(colunaMarcaCor(), d, false)),
      QStringLiteral("UPDATE DiarioMov SET StDiaMov = 0 ")};
}

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  for (const TableDef &t : {diario(), diarioMov()})
    cat.declare(t);
  cat.addStep(passoDiaUnico());
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // The day's marks, and the plan line's key under the name the absences'
  // and holidays' IdDiaMov refer to.
  SchemaStep marcas(114, QStringLiteral("marcas do dia dos planos de trabalho"));
  for (const char *c : {"FTDiario", "FEDiario", "CCDiario", "OTDiario", "PRDiario"})
    marcas.addColumn(QStringLiteral("Diario"), QString::fromLatin1(c));
  marcas.renameColumn(QStringLiteral("DiarioMov"), QStringLiteral("IdDiarioMov"), QStringLiteral("IdDiaMov"));
  cat.addStep(marcas);
  // The plans' indexes under the names the plans' update gives them: the day
  // alone, the employee's day (unique) and the day of a line.
  cat.addStep(SchemaStep(142, QStringLiteral("planos de trabalho: nomes dos índices"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_Diario_Dia"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS UX_Diario_PessoaDia"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_DiarioMov_Diario"))
                  .addIndex(QStringLiteral("Diario"), QStringLiteral("ChkPrim_Diario"))
                  .addIndex(QStringLiteral("Diario"), QStringLiteral("ChkPessoa_Diario"))
                  .addIndex(QStringLiteral("DiarioMov"), QStringLiteral("ChkPrim_DiarioMov")));
}

} // namespace PlanoTrabalhoSchema
