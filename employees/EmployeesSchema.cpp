#include "EmployeesSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace EmployeesSchema {

namespace {

void declara(SchemaCatalogue &cat, const TableDef &t) {
  cat.declare(t);
}

TableDef funcionario() {
  TableDef t;
  t.name = QStringLiteral("Funcionario");
  t.identity(QStringLiteral("IdPessoa"))
      .col(QStringLiteral("NumPessoa"), ColumnType::Text, 20)
      .col(QStringLiteral("NomePessoa"), ColumnType::Text, 100)
      .col(QStringLiteral("IdStatus"), ColumnType::Integer, 0, QStringLiteral("0"));
  for (const char *m :
       {"VencBasePessoa",       "VencDiarioPessoa",   "VencHoraPessoa",    "MinHEPessoa",      "SubsTurnoPessoa",
        "ValorRefeicaoPessoa",  "NumDiuturPessoa",    "ValorDiuturPessoa", "IHTPessoa",        "ValorAjuCustoPais",
        "ValorAjuCustoEstrang", "DescontoHoraPessoa", "HorasSemanaPessoa", "DiaSemanaPessoa",  "HoraDiaPessoa",
        "HorasMesPessoa",       "DiasMensaisFunc",    "TaxaSSPessoa",      "TaxaSSEmprPessoa", "ValTxFixaIRSPessoa",
        "TitulaIRSPessoa",      "FilhosIRSPessoa"})
    t.money(QString::fromLatin1(m));
  for (const char *i : {"IdSegSocial", "IdTabIRS", "IdCentroAnalitico", "IdContaB", "IdContaRef", "IdCategoria",
                        "IdContrato", "IdTipoFunc", "IdEstabelecimento", "IdSeccao", "IdProfissao", "IdSituacaoProf",
                        "IdCCusto", "IdHorario", "IdClasseF"})
    t.col(QString::fromLatin1(i), ColumnType::Integer, 0, QStringLiteral("0"));
  for (const char *s : {"TemTxFixaIRSPessoa", "MarcaRegVB", "MarcaRegAJCE", "MarcaRegAJCP", "MarcaRegST", "MarcaRegSR",
                        "MarcaRegIHT", "MarcaRegDIU", "NatalFeriasPessoa", "PenPessoa", "CasPessoa", "DefPessoa",
                        "FAPessoa", "CDefPessoa", "FilhosDefPessoa"})
    t.col(QString::fromLatin1(s), ColumnType::SmallInt, 0, QStringLiteral("0"));
  // The employee's regional Segurança Social centre (CRSS), 0 for none.
  t.col(QStringLiteral("IdCRSS"), ColumnType::Integer, 0, QStringLiteral("0"));
  // Bank account and compensation funds: a non-zero ExcluirFCTPessoa leaves
  // the employee out of the funds.
  t.col(QStringLiteral("IBANContaPessoa"), ColumnType::Text, 30)
      .col(QStringLiteral("SwiftContaPessoa"), ColumnType::Text, 10)
      .col(QStringLiteral("ContaFCTPessoa"), ColumnType::Text, 30)
      .money(QStringLiteral("SaldoFCTPessoa"))
      .col(QStringLiteral("ExcluirFCTPessoa"), ColumnType::SmallInt, 0, QStringLiteral("0"));
  // Admission and leaving dates ('yyyy-MM-dd' texts, empty when not known);
  // they limit who gets a slip in a period.
  t.col(QStringLiteral("AdmissaoPessoa"), ColumnType::Text, 10)
      .col(QStringLiteral("SaidaPessoa"), ColumnType::Text, 10);
  // What the slip copies besides the pay amounts: the holiday-plan text, the
  // note for the Segurança Social map, the external-worker and VAT settings
  // and the Segurança Social limits.
  t.col(QStringLiteral("PlFeriasPessoa"), ColumnType::Text, 250)
      .col(QStringLiteral("ObsSegSocialPessoa"), ColumnType::Text, 100);
  for (const char *s : {"ExternaPessoa", "SujIvaPessoa", "RetIRSPessoa", "R25IRSPessoa", "R50IRSPessoa"})
    t.col(QString::fromLatin1(s), ColumnType::SmallInt, 0, QStringLiteral("0"));
  for (const char *m : {"TxIVAPessoa", "TxIRSPessoa", "MinSSPessoa", "MaxSSPessoa", "SNSFPessoa"})
    t.money(QString::fromLatin1(m));
  t.control().index(QStringLiteral("IX_Funcionario_Num"), {QStringLiteral("NumPessoa")});
  return t;
}

// Year databases made before the employee record held what a slip copies.
SchemaStep passo6() {
  SchemaStep s(6, QStringLiteral("dados do funcionário copiados para os recibos"));
  for (const char *c : {"AdmissaoPessoa", "SaidaPessoa", "PlFeriasPessoa", "ObsSegSocialPessoa", "ExternaPessoa",
                        "SujIvaPessoa", "RetIRSPessoa", "R25IRSPessoa", "R50IRSPessoa", "TxIVAPessoa", "TxIRSPessoa",
                        "MinSSPessoa", "MaxSSPessoa", "SNSFPessoa"})
    s.addColumn(QStringLiteral("Funcionario"), QString::fromLatin1(c));
  return s;
}

TableDef remuneracoes() {
  TableDef t;
  t.name = QStringLiteral("Remuneracoes");
  t.identity(QStringLiteral("IdRem"))
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdCodRem"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("NumRef"), ColumnType::Integer, 0, QStringLiteral("0"))
      .money(QStringLiteral("QtRem"))
      .money(QStringLiteral("PercRem"))
      .col(QStringLiteral("TipoRem"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .money(QStringLiteral("ValorRem"))
      .money(QStringLiteral("ValorFixo"))
      .money(QStringLiteral("ValorEfectivo"))
      .money(QStringLiteral("UnitBase"))
      .control()
      .index(QStringLiteral("IX_Remuneracoes_Pessoa"), {QStringLiteral("IdPessoa"), QStringLiteral("IdCodRem")});
  return t;
}

TableDef faltas() {
  TableDef t;
  t.name = QStringLiteral("Faltas");
  t.identity(QStringLiteral("IdFalta"))
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdTipoFalta"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DataFalta"), ColumnType::Text, 10)
      .col(QStringLiteral("DuracaoFalta"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .money(QStringLiteral("NumHorasFalta"))
      .money(QStringLiteral("HoraDiaPessoa"))
      .col(QStringLiteral("DescontaFalta"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("JustificadaFalta"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("PerdeRefeicao"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdBalancoSocial"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("ObsFalta"), ColumnType::Text, 255)
      .col(QStringLiteral("HrIniFalta"), ColumnType::Text, 5)
      .control()
      .index(QStringLiteral("IX_Faltas_Pessoa"), {QStringLiteral("IdPessoa"), QStringLiteral("DataFalta")});
  return t;
}

TableDef ferias() {
  TableDef t;
  t.name = QStringLiteral("Ferias");
  t.identity(QStringLiteral("IdFeria"))
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("sData"), ColumnType::Text, 10)
      .col(QStringLiteral("DuracaoFeria"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .money(QStringLiteral("NumHorasFeria"))
      .control()
      .index(QStringLiteral("IX_Ferias_Pessoa"), {QStringLiteral("IdPessoa"), QStringLiteral("sData")});
  return t;
}

TableDef movimento() {
  TableDef t;
  t.name = QStringLiteral("Movimento");
  t.identity(QStringLiteral("IdMov"))
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdCodRem"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DataMov"), ColumnType::Text, 10)
      .col(QStringLiteral("TpUniMov"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .money(QStringLiteral("QtUniMov"))
      .money(QStringLiteral("ValUniMov"))
      .money(QStringLiteral("SRAddMov"))
      .money(QStringLiteral("SRDelMov"))
      .control()
      .index(QStringLiteral("IX_Movimento_Pessoa"), {QStringLiteral("IdPessoa"), QStringLiteral("DataMov")});
  return t;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  declara(cat, funcionario());
  cat.addStep(passo6());
  declara(cat, remuneracoes());
  declara(cat, faltas());
  declara(cat, ferias());
  declara(cat, movimento());
}

} // namespace EmployeesSchema
