#include "EmployeesSchema.h"

#include "CadastroSchema.h"
#include "FormacaoSchema.h"

#include "platform/db/SchemaCatalogue.h"
#include "tables/ContratosSchema.h"
#include "tables/TablesSchema.h"

namespace EmployeesSchema {

namespace {

// Look-ups of the employee card added after the first catalogue (year step 10);
// the work place, duration type and contract reason are the structure's and contracts' own.
const char *const idsPesquisa[] = {"IdEstadoCivil", "IdZonaPais", "IdPais",      "IdAgenciaBanco", "IdSeguradora",
                                   "IdHablLiter",   "IdIRC",      "IdSindicato", "IdBanco"};

// The rest of the employee's record (year step 10), in the order of the card:
// identity, documents, address, bank, contract and notices, organisation,
// pay values, holidays, IRS, Segurança Social and the free fields. Dates are
// "yyyy-MM-dd" texts; a width of 0 with a numeric kind means none.
enum class Tipo { Texto, Flag, Inteiro, Valor, FlagSemDefeito, FlagUm, InteiroSemDefeito };
struct Coluna {
  const char *nome;
  Tipo tipo;
  int largura;
};
const Coluna colunasFicha[] = {
    {"ValidaPessoa", Tipo::FlagSemDefeito, 0},
    {"NomeAbrevPessoa", Tipo::Texto, 30},
    {"SexoPessoa", Tipo::Flag, 0},
    {"DtNascPessoa", Tipo::Texto, 10},
    {"NaturaPessoa", Tipo::Texto, 50},
    {"FiliacaoPaiPessoa", Tipo::Texto, 100},
    {"FiliacaoMaePessoa", Tipo::Texto, 100},
    {"AvisaAniversarioPessoa", Tipo::Flag, 0},
    {"FotoPessoa", Tipo::Texto, 50},
    {"ObsOutraPessoa", Tipo::Texto, 100},
    {"DocIdPessoa", Tipo::Flag, 0},
    {"NumBIPessoa", Tipo::Texto, 20},
    {"EmissaoBIPessoa", Tipo::Texto, 10},
    {"NumCConduPessoa", Tipo::Texto, 20},
    {"EmiCConduPessoa", Tipo::Texto, 20},
    {"DtEmiCConduPessoa", Tipo::Texto, 10},
    {"ValidaCConduPessoa", Tipo::Texto, 10},
    {"MoraPessoa", Tipo::Texto, 100},
    {"LocaPessoa", Tipo::Texto, 50},
    {"CPostPessoa", Tipo::Texto, 50},
    {"Tele1Pessoa", Tipo::Texto, 20},
    {"Tele2Pessoa", Tipo::Texto, 20},
    {"TelemovelPessoa", Tipo::Texto, 20},
    {"EMailPessoa", Tipo::Texto, 100},
    {"WWWPessoa", Tipo::Texto, 100},
    {"IdBairroFiscal", Tipo::Inteiro, 0},
    {"NumContaBancoPessoa", Tipo::Texto, 20},
    {"NIBContaBancoPessoa", Tipo::Texto, 30},
    {"TransfBancoPessoa", Tipo::Flag, 0},
    {"NIBContaRefPessoa", Tipo::Texto, 30},
    {"MotivoSaidaPessoa", Tipo::Texto, 100},
    {"BsSaida", Tipo::Flag, 0},
    {"UltPromocaoPessoa", Tipo::Texto, 10},
    {"BsPromocao", Tipo::Flag, 0},
    {"ExameMedicoPessoa", Tipo::Texto, 10},
    {"InicioContratoPessoa", Tipo::Texto, 10},
    {"FimContratoPessoa", Tipo::Texto, 10},
    {"AvisoFimContratoPessoa", Tipo::InteiroSemDefeito, 0},
    {"AvisaEspecialPessoa", Tipo::Flag, 0},
    {"DescEspecialPessoa", Tipo::Texto, 100},
    {"DatEspecialPessoa", Tipo::Texto, 10},
    {"HistorialPessoa", Tipo::Texto, 500},
    {"ObsGeralPessoa", Tipo::Texto, 1000},
    {"BsHorario", Tipo::Flag, 0},
    {"TurnoPessoa", Tipo::Texto, 2},
    // The card's box takes 100 characters: the column holds them all.
    {"ObsMtFuncionario", Tipo::Texto, 100},
    {"CursoPessoa", Tipo::Texto, 50},
    {"NivelQualificacaoPessoa", Tipo::Texto, 20},
    {"BsQualificacaoPessoa", Tipo::FlagSemDefeito, 0},
    {"AppIRCTPessoa", Tipo::FlagUm, 0},
    {"ObsMapaTrabPessoa", Tipo::Texto, 100},
    {"NumSindicatoPessoa", Tipo::Texto, 20},
    {"ValorQuotaSindicatoPessoa", Tipo::Valor, 0},
    {"NumApolicePessoa", Tipo::Texto, 20},
    {"ValorApolicePessoa", Tipo::Valor, 0},
    {"DiasFeriasFunc", Tipo::Valor, 0},
    {"CtrDiasFAnoPessoa", Tipo::Valor, 0},
    {"CtrDiasFAntPessoa", Tipo::Valor, 0},
    {"CTRPessoa", Tipo::Texto, 20},
    {"IdIRSNewPessoa", Tipo::Inteiro, 0},
    {"ObsExternaPessoa", Tipo::Texto, 50},
    {"NumBenefPessoa", Tipo::Texto, 20},
    {"ReformaPessoa", Tipo::FlagUm, 0},
    {"SujMaxSSPessoa", Tipo::Flag, 0},
    {"ContaPocProc", Tipo::Texto, 20},
    {"ContaPocPag", Tipo::Texto, 20},
    {"CTB1Pessoa", Tipo::Texto, 20},
    {"CTB2Pessoa", Tipo::Texto, 20},
    {"CTB3Pessoa", Tipo::Texto, 20},
    {"CTB4Pessoa", Tipo::Texto, 20},
    {"Obs1Pessoa", Tipo::Texto, 50},
    {"Obs2Pessoa", Tipo::Texto, 50},
    {"Obs3Pessoa", Tipo::Texto, 50},
    {"Obs4Pessoa", Tipo::Texto, 50},
    {"Obs5Pessoa", Tipo::Texto, 50},
    {"Obs6Pessoa", Tipo::Texto, 50},
    {"Dt1Pessoa", Tipo::Texto, 10},
    {"Dt2Pessoa", Tipo::Texto, 10},
    {"Dt3Pessoa", Tipo::Texto, 10},
    {"Dt4Pessoa", Tipo::Texto, 10},
    {"Dt5Pessoa", Tipo::Texto, 10},
    {"Dt6Pessoa", Tipo::Texto, 10},
    {"ST1Pessoa", Tipo::Flag, 0},
    {"ST2Pessoa", Tipo::Flag, 0},
    {"ST3Pessoa", Tipo::Flag, 0},
    {"ST4Pessoa", Tipo::Flag, 0},
    {"ST5Pessoa", Tipo::Flag, 0},
    {"ST6Pessoa", Tipo::Flag, 0},
};

void declaraColuna(TableDef &t, const Coluna &c) {
  const QString nome = QString::fromLatin1(c.nome);
  switch (c.tipo) {
  case Tipo::Texto:
    t.col(nome, ColumnType::Text, c.largura);
    break;
  case Tipo::Flag:
    t.col(nome, ColumnType::SmallInt, 0, QStringLiteral("0"));
    break;
  case Tipo::FlagUm:
    t.col(nome, ColumnType::SmallInt, 0, QStringLiteral("1"));
    break;
  case Tipo::FlagSemDefeito:
    t.col(nome, ColumnType::SmallInt, 0);
    break;
  case Tipo::Inteiro:
    t.col(nome, ColumnType::Integer, 0, QStringLiteral("0"));
    break;
  case Tipo::Valor:
    t.money(nome);
    break;
  case Tipo::InteiroSemDefeito:
    t.col(nome, ColumnType::Integer);
    break;
  }
}

void declara(SchemaCatalogue &cat, const TableDef &t) {
  cat.declare(t);
}

// What the employee points to in the contracts' tables: the duration type,
// and the Segurança Social contract communication (how the work is performed,
// sent or not, share, days and hours of work, the contract's reason, when
// sent, whom replaced).
QList<ColumnDef> colunasContrato() {
  TableDef t;
  t.col(QStringLiteral("IdDurTempo"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("TipoTWSPessoa"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("EnvTWSPessoa"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .money(QStringLiteral("PercTWSPessoa"))
      .money(QStringLiteral("DiasTWSPessoa"))
      .money(QStringLiteral("HorasTWSPessoa"))
      .col(QStringLiteral("IdTabMot"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DataTWSPessoa"), ColumnType::Text, 10)
      .col(QStringLiteral("NISSSubstPessoa"), ColumnType::Text, 20);
  return t.columns;
}

// The work place (0: none) and the contract's columns follow the key, where
// new year databases have always had them.
TableDef funcionario() {
  TableDef t;
  t.name = QStringLiteral("Funcionario");
  t.identity(QStringLiteral("IdPessoa"))
      .col(QStringLiteral("IdLocalTrabalho"), ColumnType::Integer, 0, QStringLiteral("0"));
  t.columns << colunasContrato();
  t.col(QStringLiteral("NumPessoa"), ColumnType::Text, 10)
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
  // The rest of the card's look-ups: the id of the chosen row, 0 for none.
  for (const char *i : idsPesquisa)
    t.col(QString::fromLatin1(i), ColumnType::Integer, 0, QStringLiteral("0"));
  // Bank account and compensation funds: a non-zero ExcluirFCTPessoa leaves
  // the employee out of the funds.
  t.col(QStringLiteral("IBANContaPessoa"), ColumnType::Text, 30)
      .col(QStringLiteral("SwiftContaPessoa"), ColumnType::Text, 10)
      .col(QStringLiteral("ContaFCTPessoa"), ColumnType::Text, 30)
      .money(QStringLiteral("SaldoFCTPessoa"))
      .col(QStringLiteral("ExcluirFCTPessoa"), ColumnType::SmallInt, 0, QStringLiteral("0"));
  // Admission and leaving dates ('yyyy-MM-dd' texts, the card's blank box
  // "  -  -    " when not known); the pay run chooses by the status alone.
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
  for (const Coluna &c : colunasFicha)
    declaraColuna(t, c);
  t.control().index(QStringLiteral("IX_Funcionario_Num"), {QStringLiteral("NumPessoa")});
  // No two employees share a number, whichever workstation saves them.
  t.index(QStringLiteral("UX_Funcionario_NumPessoa"), {QStringLiteral("NumPessoa")}, true);
  // The list shows the employees by number: its first screen comes from here.
  t.listIndex(QStringLiteral("IX_Funcionario_Lista"), {QStringLiteral("NumPessoa")});
  return t;
}

// Year databases made before the structure's and the contracts' windows: the
// employee's work place and contract, a movement's analytic centre. The
// employees of an older year, who had no duration type, take the individual
// adaptability one ("11"), as the staff census first asked.
SchemaStep passo9() {
  SchemaStep s(9,
               QStringLiteral("ficha do funcionário: local de trabalho e contrato; centro analítico dos movimentos"));
  s.addColumn(QStringLiteral("Funcionario"), QStringLiteral("IdLocalTrabalho"))
      .addColumn(QStringLiteral("Movimento"), QStringLiteral("IdCAnalitico"));
  for (const ColumnDef &c : colunasContrato())
    s.addColumn(QStringLiteral("Funcionario"), c.name);
  s.data(QStringLiteral("UPDATE Funcionario SET IdDurTempo = COALESCE((SELECT IdDurTempo FROM TipoDurTempo "
                        "WHERE CodDurTempo = '11'), 0) WHERE IdDurTempo IS NULL OR IdDurTempo = 0"));
  return s;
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

SchemaStep passo10() {
  SchemaStep s(10, QStringLiteral("ficha do funcionário: referências às tabelas e restantes dados"));
  const QString f = QStringLiteral("Funcionario");
  for (const char *c : idsPesquisa)
    s.addColumn(f, QString::fromLatin1(c));
  // All but the identity document's kind, which the employee window adds as it opens.
  for (const Coluna &c : colunasFicha)
    if (qstrcmp(c.nome, "DocIdPessoa") != 0)
      s.addColumn(f, QString::fromLatin1(c.nome));
  // The employees already there are complete unless their IRS table, regime,
  // situation, sex or days a month are missing (an older year knew no sex, so
  // its employees wait for it); this year's holidays still to take are the
  // year's holiday days.
  s.data(QStringLiteral("UPDATE Funcionario SET ValidaPessoa = CASE WHEN COALESCE(IdTabIRS, 0) = 0 OR "
                        "COALESCE(IdSegSocial, 0) = 0 OR COALESCE(IdStatus, 0) = 0 OR COALESCE(SexoPessoa, 0) = 0 "
                        "OR COALESCE(DiasMensaisFunc, 0) = 0 THEN 0 ELSE 1 END WHERE ValidaPessoa IS NULL"));
  s.addColumn(QStringLiteral("Remuneracoes"), QStringLiteral("NumLinhaRem"));
  s.data(QStringLiteral("UPDATE Funcionario SET CtrDiasFAnoPessoa = COALESCE(DiasFeriasFunc, 0) "
                        "WHERE CtrDiasFAnoPessoa IS NULL OR CtrDiasFAnoPessoa = 0"));
  return s;
}

// Employee numbers unique in the database (older years may hold two
// employees of one number: the step then fails and names the database).
SchemaStep passo11() {
  SchemaStep s(11, QStringLiteral("números de funcionário únicos"));
  s.addIndex(QStringLiteral("Funcionario"), QStringLiteral("UX_Funcionario_NumPessoa"));
  return s;
}

SchemaStep passo13() {
  SchemaStep s(13, QStringLiteral("lista dos funcionários pela ordem dos números"));
  s.addIndex(QStringLiteral("Funcionario"), QStringLiteral("IX_Funcionario_Lista"));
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
      // The line's place on the employee card's grid of standing pay.
      .col(QStringLiteral("NumLinhaRem"), ColumnType::SmallInt, 0, QStringLiteral("0"))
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
      // The plan line the absence came from (year step 18 adds it to older databases).
      .col(QStringLiteral("IdDiaMov"), ColumnType::Integer, 0, QStringLiteral("0"))
      .index(QStringLiteral("IX_Faltas_Pessoa"), {QStringLiteral("IdPessoa"), QStringLiteral("DataFalta")});
  return t;
}

TableDef ferias() {
  TableDef t;
  t.name = QStringLiteral("Ferias");
  t.identity(QStringLiteral("IdFerias"))
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("sData"), ColumnType::Text, 10)
      .col(QStringLiteral("DuracaoFeria"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .money(QStringLiteral("NumHorasFeria"))
      .control()
      // The start time and the hours of the employee's day (added with the
      // work plans), the years the holidays belong to and are paid in, the
      // month and kind of their processing and the plan line they came from.
      .col(QStringLiteral("HrIniFeria"), ColumnType::Text, 5)
      .money(QStringLiteral("HoraDiaPessoa"))
      .col(QStringLiteral("AnoReferente"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("AnoProcessamento"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("MesProcessamentoAuto"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("TipoProcessamento"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdDiaMov"), ColumnType::Integer, 0, QStringLiteral("0"))
      .index(QStringLiteral("IX_Ferias_Pessoa"), {QStringLiteral("IdPessoa"), QStringLiteral("sData")});
  return t;
}

TableDef movimento() {
  TableDef t;
  t.name = QStringLiteral("Movimento");
  // The columns in the order a new year database has always had them; an
  // older year keeps its own order, the columns it lacked added at its end
  // (steps 9 and 17), and the readers name every column they take.
  t.identity(QStringLiteral("IdMov"))
      .col(QStringLiteral("IdPessoa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdCodRem"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DataMov"), ColumnType::Text, 10)
      // Notes, the cost centre and the analytic centre (0 none).
      .col(QStringLiteral("ObsMov"), ColumnType::Text, 150)
      .col(QStringLiteral("IdCCusto"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdCAnalitico"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("SRAddMov"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("SRDelMov"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("TpUniMov"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .money(QStringLiteral("QtUniMov"))
      .money(QStringLiteral("ValUniMov"))
      // "Envia p/ Recibo".
      .col(QStringLiteral("ProcMov"), ColumnType::SmallInt, 0, QStringLiteral("0"));
  for (const char *c : {"ControloData", "ControloUser", "Registo"})
    t.col(QString::fromLatin1(c), ColumnType::Text, 10);
  // The start time "hh:mm", added after the others.
  t.col(QStringLiteral("HoraMov"), ColumnType::Text, 5)
      // The period's movements of every employee, read by the journal's list and the pay run.
      .index(QStringLiteral("ChkMovDataDiario"), {QStringLiteral("DataMov"), QStringLiteral("IdPessoa")});
  return t;
}

SchemaStep passo50() {
  SchemaStep s(50, QStringLiteral("diário de remunerações: movimentos pela ordem das datas"));
  s.addIndex(QStringLiteral("Movimento"), QStringLiteral("ChkMovDataDiario"));
  return s;
}

// The holidays' key as listings and exchange files name it; the rows keep their ids.
SchemaStep passo74() {
  SchemaStep s(74, QStringLiteral("férias: chave IdFerias"));
  s.renameColumn(QStringLiteral("Ferias"), QStringLiteral("IdFeria"), QStringLiteral("IdFerias"));
  return s;
}

// A year made before the identity document's kind: the employee window adds
// the column as it opens (clsActualizaBD::FazDocIdPessoa), so the step only
// records its version.
SchemaStep passo85() {
  return SchemaStep(85, QStringLiteral("funcionários: tipo do documento de identificação"));
}

SchemaStep passo17() {
  SchemaStep s(17, QStringLiteral("diário de remunerações: notas, centros, envio para recibo e hora de início"));
  for (const char *c : {"ObsMov", "IdCCusto", "IdCAnalitico", "ProcMov", "HoraMov"})
    s.addColumn(QStringLiteral("Movimento"), QString::fromLatin1(c));
  return s;
}

// The meal-allowance marks of a movement are flags (1 a day added or removed), not amounts.
SchemaStep passo106() {
  SchemaStep s(106, QStringLiteral("diário de remunerações: marcas do subsídio de refeição como sinais"));
  for (const char *c : {"SRAddMov", "SRDelMov"})
    s.redefineColumn(QStringLiteral("Movimento"), QString::fromLatin1(c));
  return s;
}

// The end-of-contract warning as the census update of 2003 made it: no default.
SchemaStep passo114() {
  SchemaStep s(114, QStringLiteral("aviso de fim de contrato sem valor por omissão"));
  s.redefineColumn(QStringLiteral("Funcionario"), QStringLiteral("AvisoFimContratoPessoa"));
  return s;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  // The duration types that step 9 gives the employees of an older year.
  ContratosSchema::registerSchema();
  declara(cat, funcionario());
  cat.addStep(passo6());
  cat.addStep(passo9());
  cat.addStep(passo10());
  cat.addStep(passo11());
  // The situations (with their Segurança Social observation, step 12) are the tables' own.
  TablesSchema::registerSchema();
  cat.addStep(passo13());
  declara(cat, remuneracoes());
  declara(cat, faltas());
  declara(cat, ferias());
  declara(cat, movimento());
  cat.addStep(passo17());
  cat.addStep(passo50());
  cat.addStep(passo74());
  // The personnel register, which the employee save writes.
  CadastroSchema::registerSchema();
  FormacaoSchema::registerSchema();
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  cat.addStep(passo85());
  cat.addStep(passo106());
  cat.addStep(passo114());
}

} // namespace EmployeesSchema
