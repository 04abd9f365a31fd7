#include "RecibosSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace RecibosSchema {

namespace {

const QString zero = QStringLiteral("0");

void inteiros(TableDef &t, std::initializer_list<const char *> nomes) {
  for (const char *n : nomes)
    t.col(QString::fromLatin1(n), ColumnType::Integer, 0, zero);
}

void curtos(TableDef &t, std::initializer_list<const char *> nomes) {
  for (const char *n : nomes)
    t.col(QString::fromLatin1(n), ColumnType::SmallInt, 0, zero);
}

void valores(TableDef &t, std::initializer_list<const char *> nomes) {
  for (const char *n : nomes)
    t.money(QString::fromLatin1(n));
}

// Dates of the slip tables are 'yyyy-MM-dd' texts, compared as texts like the
// period's own dates.
void data(TableDef &t, const char *nome) {
  t.col(QString::fromLatin1(nome), ColumnType::Text, 10);
}

void controlo(TableDef &t) {
  data(t, "Registo");
  t.col(QStringLiteral("ControloUser"), ColumnType::Text, 20);
  data(t, "ControloData");
}

// The header written first: generation inserts it for a new slip, the
// cost-centre reclassification writes its own; a header whose number is not
// yet in Recibos is a pending one.
// Both slip tables are written whole when slips are generated and then have
// their state set when they are processed: pages half filled leave the new
// versions room beside the old, so the index entries stay as they are.
constexpr int kPreenchimento = 50;

TableDef recibosReclass() {
  TableDef t;
  t.name = QStringLiteral("RecibosReclass");
  t.fill(kPreenchimento);
  t.identity(QStringLiteral("IdReciboReclass"));
  inteiros(t, {"NumRecibo", "IdPessoa"});
  t.col(QStringLiteral("NumPessoa"), ColumnType::Text, 20).col(QStringLiteral("NomePessoa"), ColumnType::Text, 100);
  curtos(t, {"NumPeriodo"});
  data(t, "DataIniPeriodo");
  data(t, "DataFimPeriodo");
  curtos(t, {"EstadoRecibo"});
  valores(t, {"HorasDia", "HorasSemana", "HorasMes", "DiasSemana", "TaxaSSPessoa", "TaxaSSEmpresa"});
  inteiros(t, {"TitulaIRS", "FilhosIRS"});
  curtos(t, {"TxAdicionalIRS"});
  valores(t, {"ValTxAdicionalIRS"});
  inteiros(t, {"IdTabIRS", "IdSegSocial", "IdCategoria"});
  curtos(t, {"TipoRecibo", "IgnoraFaltas", "IgnoraDescontos"});
  inteiros(t, {"IdContaB", "IdContaRef"});
  controlo(t);
  curtos(t, {"Origem"});
  valores(t, {"DiasMes"});
  curtos(t, {"CasRecibo", "DefRecibo", "PenRecibo", "FARecibo", "CDefRecibo", "FilhosDefRecibo", "NewIRSRecibo"});
  valores(t, {"TxEfRecibo"});
  t.index(QStringLiteral("IX_RecibosReclass_Num"), {QStringLiteral("NumRecibo")});
  t.index(QStringLiteral("IX_RecibosReclass_Periodo"), {QStringLiteral("NumPeriodo")});
  return t;
}

// The pay slip proper: the header with the employee's pay snapshot, as the
// line valuing and processing read it back.
TableDef recibos() {
  TableDef t;
  t.name = QStringLiteral("Recibos");
  t.fill(kPreenchimento);
  t.identity(QStringLiteral("IdRecibo"));
  valores(t, {"VencBase", "VencDiario", "VencHora", "SbTurno", "SbRefeicao", "NumDiutur", "ValDiutur", "IHT", "AJCE",
              "AJCP", "DescontoHora", "SNSFBase", "DiasMes", "DiasSemana", "HorasMes", "HorasDia", "HorasSemana"});
  inteiros(t, {"NumRecibo", "IdPessoa"});
  t.col(QStringLiteral("CodPessoa"), ColumnType::Text, 20).col(QStringLiteral("NomePessoa"), ColumnType::Text, 100);
  curtos(t, {"NumPeriodo"});
  data(t, "DataIniPeriodo");
  data(t, "DataFimPeriodo");
  curtos(t, {"EstadoRecibo", "MarcaVB", "MarcaAJCE", "MarcaAJCP", "MarcaSR", "MarcaST", "MarcaDIU", "MarcaIHT"});
  valores(t, {"TaxaSSPessoa", "TaxaSSEmpresa"});
  inteiros(t, {"TitulaIRS", "FilhosIRS"});
  curtos(t, {"TxAdicionalIRS"});
  valores(t, {"ValTxAdicionalIRS"});
  curtos(t, {"NatalFerias"});
  t.col(QStringLiteral("TabelaIRS"), ColumnType::Text, 150);
  inteiros(t, {"IdTabIRS", "TabelaSS"});
  t.col(QStringLiteral("CodTabSS"), ColumnType::Text, 10).col(QStringLiteral("NomeTabSS"), ColumnType::Text, 50);
  controlo(t);
  t.col(QStringLiteral("ObsMapaSS"), ColumnType::Text, 150)
      .col(QStringLiteral("DescricaoRecibo"), ColumnType::Text, 150);
  curtos(t, {"TipoRecibo", "IgnoraFaltas", "IgnoraDescontos"});
  inteiros(t, {"IdContaB", "IdContaRef", "IdRemUnica"});
  valores(t, {"PercRemUnica"});
  inteiros(t, {"IdCategoria", "IdContrato", "IdTipoFunc", "IdEstabelecimento", "IdSeccao", "IdProfissao",
               "IdCentroAnalitico", "IdSituacaoProf"});
  curtos(t, {"ExternaPessoa", "SujIvaPessoa"});
  valores(t, {"TxIVAPessoa"});
  curtos(t, {"RetIRSPessoa"});
  valores(t, {"TxIRSPessoa"});
  curtos(t, {"R25IRSPessoa", "R50IRSPessoa"});
  valores(t, {"MinSSRecibo", "MaxSSRecibo"});
  // The employee's mark "subject to the company's maximum base", as the slip
  // was generated.
  curtos(t, {"SujMaxSSRecibo"});
  curtos(t, {"PenRecibo", "CasRecibo", "DefRecibo", "FARecibo", "CDefRecibo", "FilhosDefRecibo"});
  inteiros(t, {"ExportRec", "ExportCRef", "IntegradoRecibo"});
  t.col(QStringLiteral("ObsExternaPessoa"), ColumnType::Text, 50);
  valores(t, {"vFGCT", "vFCTME"});
  curtos(t, {"NewIRSRecibo"});
  valores(t, {"TxEfRecibo"});
  t.index(QStringLiteral("IX_Recibos_Periodo"), {QStringLiteral("NumPeriodo")});
  t.index(QStringLiteral("IX_Recibos_Num"), {QStringLiteral("NumRecibo")});
  t.index(QStringLiteral("IX_Recibos_PessoaPeriodo"), {QStringLiteral("IdPessoa"), QStringLiteral("NumPeriodo")});
  return t;
}

// The days and hours of the employee in the slip's period, as they stood when
// the slip was generated.
TableDef horasRecibo() {
  TableDef t;
  t.name = QStringLiteral("HorasRecibo");
  t.identity(QStringLiteral("IdHorasRecibo"));
  inteiros(t, {"IdRecibo", "IdPessoa", "NumRecibo"});
  data(t, "PeriodoIni");
  data(t, "PeriodoFim");
  valores(t, {"DiasPeriodo",
              "HorasPeriodo",
              "DiasPeriodoUtil",
              "HorasPeriodoUtil",
              "HorasDiaPessoa",
              "DiasSemanaPessoa",
              "HorasSemanaPessoa",
              "DiasPeriodoEfectivo",
              "HorasPeriodoEfectivo",
              "DiasPeriodoRelativo",
              "HorasPeriodoRelativo",
              "DiasFaltaJust",
              "HorasFaltaJust",
              "DiasFaltaInjust",
              "HorasFaltaInjust",
              "DiasDescontar",
              "HorasDescontar",
              "DiasSubRefeicao",
              "AssidDia",
              "AssidHora",
              "DiasProcessa",
              "HorasProcessa",
              "DiasFerias",
              "HorasFerias",
              "DiasFaltaMesCompleto",
              "HorasFaltaMesCompleto",
              "TotalDiasFInj",
              "TotalHorasFInj",
              "DescontaDiasEntradaSaida",
              "DescontaHorasEntradaSaida"});
  controlo(t);
  valores(t, {"HorasMesPessoa", "DiasMesPessoa"});
  t.index(QStringLiteral("IX_HorasRecibo_Recibo"), {QStringLiteral("IdRecibo")});
  return t;
}

// Year databases made before the slip tables held every column of a slip
// (the update skips what a database already has).
SchemaStep passo6() {
  SchemaStep s(6, QStringLiteral("tabelas de recibos completas"));
  s.addTable(QStringLiteral("RecibosReclass"));
  for (const TableDef &t : {recibos(), horasRecibo()}) {
    for (const ColumnDef &c : t.columns)
      s.addColumn(t.name, c.name);
    for (const IndexDef &i : t.indexes)
      s.addIndex(t.name, i.name);
  }
  return s;
}

} // namespace

void declara(SchemaCatalogue &cat) {
  cat.declare(recibosReclass());
  cat.declare(recibos());
  cat.declare(horasRecibo());
  cat.addStep(passo6());
  cat.addStep(SchemaStep(7, QStringLiteral("espaço para o estado dos recibos"))
                  .fillFactor(QStringLiteral("RecibosReclass"))
                  .fillFactor(QStringLiteral("Recibos")));
  // Slips made before keep the mark their employee has now.
  cat.addStep(SchemaStep(14, QStringLiteral("recibos sujeitos ao máximo da Segurança Social"))
                  .addColumn(QStringLiteral("Recibos"), QStringLiteral("SujMaxSSRecibo"))
                  .data(QStringLiteral("UPDATE Recibos SET SujMaxSSRecibo = COALESCE((SELECT F.SujMaxSSPessoa "
                                       "FROM Funcionario F WHERE F.IdPessoa = Recibos.IdPessoa), 0)")));
  cat.addStep(SchemaStep(83, QStringLiteral("observações e descrição dos recibos com 150 caracteres"))
                  .widenColumn(QStringLiteral("Recibos"), QStringLiteral("ObsMapaSS"))
                  .widenColumn(QStringLiteral("Recibos"), QStringLiteral("DescricaoRecibo")));
  // The slip's copy of the external worker's notes, as wide as the employee's.
  cat.addStep(SchemaStep(113, QStringLiteral("observações do trabalhador externo dos recibos com 50 caracteres"))
                  .redefineColumn(QStringLiteral("Recibos"), QStringLiteral("ObsExternaPessoa")));
}

} // namespace RecibosSchema
