#include "MensalSchema.h"

#include "payroll/TiposRendimento.h"

#include "platform/db/DbConnection.h"
#include "platform/db/Reabertura.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/db/SchemaStep.h"

namespace MensalSchema {

namespace {

const QString kZero = QStringLiteral("0");

} // namespace

QString indiceCodigoDMR(bool seNaoHouver) {
  return QStringLiteral("CREATE UNIQUE INDEX %1ChkAlt_DMR ON DMR ((COALESCE(CodDMR, '')))")
      .arg(seNaoHouver ? QStringLiteral("IF NOT EXISTS ") : QString());
}

namespace {

// One monthly remuneration declaration to the tax authority: its header, the
// month it declares and the fifteen summary totals (RS subject, RI exempt, RNS
// not subject; rows 01 income, 02 IRS withheld, 03 contributions, 04 union
// dues, 05 surtax).
TableDef dmr() {
  TableDef t;
  t.name = QStringLiteral("DMR");
  t.identity(QStringLiteral("IdDMR"))
      .col(QStringLiteral("CodDMR"), ColumnType::Text, 10)
      .col(QStringLiteral("DescDMR"), ColumnType::Text, 60)
      .col(QStringLiteral("ObsDMR"), ColumnType::Text, 1000)
      .col(QStringLiteral("ProcDMR"), ColumnType::SmallInt, 0, kZero)
      .col(QStringLiteral("RepFinDMR"), ColumnType::Text, 10)
      .col(QStringLiteral("NumPeriodo"), ColumnType::Integer, 0, kZero)
      .col(QStringLiteral("TipoDMR"), ColumnType::SmallInt, 0, kZero)
      .col(QStringLiteral("FoiAltDMR"), ColumnType::SmallInt, 0, kZero)
      .col(QStringLiteral("DtAltDMR"), ColumnType::Text, 10)
      .col(QStringLiteral("NIFTocDMR"), ColumnType::Text, 15)
      .col(QStringLiteral("NIFRespDMR"), ColumnType::Text, 15);
  for (const char *g : {"RS", "RI", "RNS"})
    for (int r = 1; r <= 5; ++r)
      t.money(QStringLiteral("%1%2DMR").arg(QLatin1String(g)).arg(r, 2, 10, QLatin1Char('0')));
  // One declaration to a code, and one without a code: made with the table.
  t.control().seed(indiceCodigoDMR());
  return t;
}

// The lines of a declaration: one per holder, year of the income, income type and place.
TableDef dmrLinha() {
  TableDef t;
  t.name = QStringLiteral("DMRLinha");
  t.identity(QStringLiteral("IdDMRLin"))
      .col(QStringLiteral("IdDMR"), ColumnType::Integer)
      .col(QStringLiteral("NIFLin"), ColumnType::Text, 15)
      .col(QStringLiteral("RAnoALin"), ColumnType::Text, 4)
      .col(QStringLiteral("VAnoALin"), ColumnType::Money)
      .col(QStringLiteral("VRendLin"), ColumnType::Money)
      .col(QStringLiteral("TRendLin"), ColumnType::Text, 5)
      .col(QStringLiteral("LRendLin"), ColumnType::Text, 5)
      .col(QStringLiteral("RetRendLin"), ColumnType::Money)
      .col(QStringLiteral("VSSRendLin"), ColumnType::Money)
      .col(QStringLiteral("NIPCSSLin"), ColumnType::Text, 15)
      .col(QStringLiteral("SindicatoLin"), ColumnType::Money)
      .col(QStringLiteral("RetSTaxaLin"), ColumnType::Money)
      .control();
  return t;
}

// The funds' tables carry their stamps in the order they are made with.
const QStringList kCarimbos = {QStringLiteral("Registo"), QStringLiteral("ControloData"),
                               QStringLiteral("ControloUser")};

// The two work compensation funds: their configuration (rates and global
// accounts), one row per configuration and period with the period's totals,
// and one row per slip that received values in a processing run.
TableDef fctCfg() {
  TableDef t;
  t.name = QStringLiteral("FCT_Cfg");
  t.identity(QStringLiteral("IdFCTCfg"))
      .col(QStringLiteral("ContaFCTME"), ColumnType::Text, 30)
      .col(QStringLiteral("ContaFGCT"), ColumnType::Text, 30)
      .col(QStringLiteral("TxFCTME"), ColumnType::Money)
      .col(QStringLiteral("TxFGCT"), ColumnType::Money)
      .col(QStringLiteral("AcAntesFCTME"), ColumnType::Money)
      .col(QStringLiteral("AcAntesFGCT"), ColumnType::Money)
      .control(kCarimbos);
  return t;
}

TableDef fctMaster() {
  TableDef t;
  t.name = QStringLiteral("FCT_Master");
  t.identity(QStringLiteral("IdFCT"))
      .col(QStringLiteral("IdFCTCfg"), ColumnType::Integer)
      .col(QStringLiteral("Periodo"), ColumnType::SmallInt)
      .money(QStringLiteral("TotalFCTME"))
      .money(QStringLiteral("TotalFGCT"))
      .control(kCarimbos);
  return t;
}

TableDef fctDetail() {
  TableDef t;
  t.name = QStringLiteral("FCT_Detail");
  t.identity(QStringLiteral("IdFCTDet"))
      .col(QStringLiteral("IdFCT"), ColumnType::Integer)
      .col(QStringLiteral("IdRecibo"), ColumnType::Integer)
      .control(kCarimbos);
  return t;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  cat.declare(dmr());
  cat.declare(dmrLinha());
  cat.declare(fctCfg());
  cat.declare(fctMaster());
  cat.declare(fctDetail());
  // Year databases made before the monthly declaration and the compensation funds were kept in them.
  cat.addStep(SchemaStep(20, QStringLiteral("declaração mensal de remunerações e fundos de compensação"))
                  .addTable(QStringLiteral("DMR"))
                  .addTable(QStringLiteral("DMRLinha"))
                  .addTable(QStringLiteral("FCT_Cfg"))
                  .addTable(QStringLiteral("FCT_Master"))
                  .addTable(QStringLiteral("FCT_Detail")));
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // The funds' tables keep no index beside their keys.
  cat.addStep(SchemaStep(115, QStringLiteral("fundos de compensação: só as chaves"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_FCT_Master_Periodo"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_FCT_Detail_FCT")));
  // The declaration's lines keep no index beside their key.
  cat.addStep(SchemaStep(116, QStringLiteral("declaração mensal: linhas só com a chave"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_DMRLinha_DMR")));
  // A second declaration without a code is refused as one with a code already used.
  cat.addStep(SchemaStep(117, QStringLiteral("declaração mensal: uma só sem código"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS ChkAlt_DMR"))
                  .data(indiceCodigoDMR()));
}

const TipoRendimento2013 (&TiposRendimento2013())[7] {
  static const TipoRendimento2013 tipos[7] = {
      {"A", "Rendimentos de trabalho dependente",
       "Rendimentos de trabalho dependente (incluindo os dispensados de retenção)"},
      {"A21", "Subsídio de Refeição (parte não sujeita)", "Subsídio de Refeição (parte não sujeita)"},
      {"A22", "Aj. de Custo ou desl. em viat. própria (parte não sujeita)",
       "Ajudas de Custo ou deslocações em viatura própria (parte não sujeita)"},
      {"A23", "Outros Rendimentos não Sujeitos", "Outros Rendimentos não Sujeitos - Art. 2º do CIRS"},
      {"A20", "Cessação de Contrato de trabalho", "Cessação de Contrato de trabalho"},
      {"A30", "Indemnizações pagas ou atribuídas devido a acidentes/lesões",
       "Indemnizações pagas ou atribuídas no ãmbito de uma relação de trabalho dependente devidas em "
       "consequência de morte/acidente/lesão"},
      {"A2", "Gratificações não atribuídas pela entidade patronal",
       "Gratificações não atribuídas pela entidade patronal (gorjetas)"}};
  return tipos;
}

bool preencheTiposRendimento(DbConnection &cn, const QString &utilizador, const QDate &hoje, QString &erro,
                             const AvisosActualizacao &avisos) {
  // The caller's connection opened anew with 120 seconds; one that cannot be
  // opened again stays as it was, and the update runs on it.
  DbReabertura::reabre(cn, DbTimeouts{AvisosActualizacao::segundosLigacao, AvisosActualizacao::segundosLigacao});
  avisos.comeca();
  const QString criar = QStringLiteral("Problemas ao criar a estrutura das Tabelas: ");
  // A failure: the description for the caller, the phase's text and the statement for the notices.
  const auto falha = [&](const QString &texto, const QString &instrucao) {
    erro = cn.lastError();
    return avisos.falha(texto + instrucao, erro);
  };
  // Types there: nothing to do, the beginning told alone. A table that is
  // there but cannot be counted is left as it is.
  const bool havia = cn.tableExists(QStringLiteral("TipoRendimento"));
  if (havia) {
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM TipoRendimento");
    const QVariant n = cn.scalar(conta);
    if (!n.isValid())
      return falha(criar, conta);
    if (n.toInt() > 0)
      return true;
  }
  const TableDef *def = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("TipoRendimento"));
  if (!def) {
    erro = QStringLiteral("a tabela TipoRendimento não está declarada");
    return avisos.falha(criar + QStringLiteral("TipoRendimento"), erro);
  }
  // The empty table dropped and made again, so that the seven take the ids
  // 1 to 7 the pay codes' types count on; a drop that fails is passed over.
  // It comes without its version (VerRend): the automatic update of the
  // official list adds it and rewrites the types from the list.
  if (havia)
    cn.exec(QStringLiteral("DROP TABLE TipoRendimento"));
  avisos.executa();
  TableDef semVersao = *def;
  semVersao.columns.removeIf(
      [](const ColumnDef &c) { return c.name.compare(QLatin1String("VerRend"), Qt::CaseInsensitive) == 0; });
  DbTransaction t(cn);
  // A failure names the statement built.
  for (const QString &cria : SchemaCatalogue::createStatements(semVersao, cn.dialect()))
    if (!cn.exec(cria)) {
      erro = cn.lastError();
      return avisos.falha(criar + cria, erro);
    }
  avisos.executa();
  const QString dia = hoje.toString(Qt::ISODate);
  const QString quem = utilizador.left(10);
  QString insere;
  for (const TipoRendimento2013 &tp : TiposRendimento2013()) {
    insere = TiposRendimento::InstrucaoInsere(QString::fromLatin1(tp.codigo), QString::fromUtf8(tp.descricao),
                                              QString::fromUtf8(tp.notas), dia, quem);
    if (!cn.exec(insere))
      return falha(QStringLiteral("Problemas ao modificar a estrutura das Tabelas: "), insere);
  }
  avisos.executa();
  if (!t.commit())
    return falha(QStringLiteral("Problemas ao Actualizar as Tabelas: "), insere);
  return avisos.termina();
}

} // namespace MensalSchema
