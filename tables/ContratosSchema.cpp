/*
 * Declares the contract and working-time tables in the company-year catalogue and registers the
 * numbered steps that bring older databases to them. registerSchema() drives it all: codigos()
 * starts most tables, unico() gives them their code index, and oficiais() and naoAplicavel() write
 * their standard rows through linha(). A table, index or row is often said twice, on the TableDef
 * and in a step, and the two must stay in agreement. The schedule views are texts from
 * vistasHorario(), used both as seeds of HorarioDia and in the step that makes them anew.
 */
#include "ContratosSchema.h"

#include "EstruturaSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace ContratosSchema {

namespace {

const QString zero = QStringLiteral("0");

// The standard row of a table, put in unless a row already has its code.
QString linha(const QString &tabela, const QString &colunaCodigo, const QStringList &colunas,
              const QStringList &valores) {
  // The first value must be the code, since the guard compares it with colunaCodigo. For the
  // modality A the guard reads WHERE NOT EXISTS (SELECT 1 FROM TabContratoCL WHERE CodTabCtr =
  // 'A'), so a second run adds nothing and a row the user changed under that code stays as it is.
  // The texts go into one arg() call, so a percent sign inside a value is not taken for a
  // placeholder.
  return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4 = %5)")
      .arg(tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), colunaCodigo,
           valores.first());
}

// Makes an SQL literal of a constant of this code. An apostrophe is not doubled, so the texts
// passed in must hold none; fromUtf8 keeps the accents of the designations.
QString texto(const char *s) {
  return QStringLiteral("'") + QString::fromUtf8(s) + QStringLiteral("'");
}

// Official lists: (code, designation), in the order of their keys.
struct Oficial {
  const char *codigo;
  const char *descricao;
};

// Rows are inserted in this order, so in a new table the identity keys follow it; a code put in
// the middle would shift the keys after it there. Codes must fit the 2 characters of CodTabCtr and
// designations the 65 of DescTabCtr.
const Oficial kModalidades[] = {
    {"A", "Sem termo, tempo completo"},
    {"C", "Sem termo, tempo completo, trabalho intermitente"},
    {"AA", "Sem termo, tempo completo, comissão de serviço"},
    {"AB", "Sem termo, tempo completo, teletrabalho"},
    {"S", "Sem termo, tempo completo, trabalho temporário"},
    {"B", "Sem termo, tempo parcial"},
    {"D", "Sem termo, tempo parcial, trabalho intermitente"},
    {"BA", "Sem termo, tempo parcial, comissão de serviço"},
    {"BB", "Sem termo, tempo parcial, teletrabalho"},
    {"R", "Sem termo, tempo parcial, trabalho temporário"},
    {"E", "A termo certo, tempo completo"},
    {"EA", "A termo certo, tempo completo, comissão de serviço"},
    {"EB", "A termo certo, tempo completo, teletrabalho"},
    {"O", "A termo certo, tempo completo, trabalho temporário"},
    {"F", "A termo certo, tempo parcial"},
    {"FA", "A termo certo, tempo parcial, comissão de serviço"},
    {"FB", "A termo certo, tempo parcial, teletrabalho"},
    {"N", "A termo certo, tempo parcial, trabalho temporário"},
    {"G", "A termo incerto, tempo completo"},
    {"GA", "A termo incerto, tempo completo, comissão de serviço"},
    {"GB", "A termo incerto, tempo completo, teletrabalho"},
    {"Q", "A termo incerto, tempo completo, trabalho temporário"},
    {"H", "A termo incerto, tempo parcial"},
    {"HA", "A termo incerto, tempo parcial, comissão de serviço"},
    {"HB", "A termo incerto, tempo parcial, teletrabalho"},
    {"P", "A termo incerto, tempo parcial, trabalho temporário"},
    {"I", "Muito curta duração"},
};

// Codes must fit the 4 characters of CodTabMot and designations the 200 of DescTabMot. The longest
// designations are two adjacent literals joined into one, so the blank that ends the first half
// must stay.
const Oficial kMotivos[] = {
    {"AEAT", "Acréscimo excecional de atividade"},
    {"ATSA", "Atividade sazonal"},
    {"CTSD", "Contratação trabalhador situação desemprego muito longa duração"},
    {"EOPA", "Execução de obra, projeto ou atividade definida e temporária"},
    {"ESTA", "Outro motivo - Estágio"},
    {"EXTO", "Execução de tarefa ocasional"},
    {"IFEE", "Início de funcionamento de empresa/estabelecimento com menos de 250 trabalhadores, nos 2 anos "
             "posteriores"},
    {"LNAT", "Lançamento nova atividade duração incerta em empresa/estabelecimento com menos de 250 "
             "trabalhadores, nos 2 anos posteriores"},
    {"STAJ", "Substituição trabalhador com ação judicial despedimento"},
    {"STAT", "Substituição trabalhador ausente ou temporariamente impedido"},
    {"STLR", "Substituição trabalhador com licença sem retribuição"},
    {"STTC", "Substituição trabalhador tempo completo por prestar trabalho tempo parcial por período determinado"},
    {"VAPT", "Vacatura posto de trabalho decorra processo recrutamento para preenchimento"},
    {"MIMO", "Necessidade intermitente mão-de-obra por flutuação atividade que não ultrapasse semanalmente metade "
             "do período normal trabalho maioritariamente praticado"},
    {"NIPA", "Necessidade intermitente prestação apoio familiar direto, natureza social, durante dias ou partes dia"},
    {"RAPT", "Realização projeto temporário, instalação, reestruturação empresa, montagem reparação industrial"},
    {"STPS", "Substituição de Trabalhador - Trabalhador abrangido por outro sistema de proteção social"},
    {"STTT", "Substituição de Trabalhador - Trabalhador temporário"},
};

const Oficial kDuracoes[] = {
    {"10", "Com H. Trab. e adapt. por regul. colectiva"},
    {"11", "Com H. Trab. e adapt. individual"},
    {"12", "Com H. Trab. e adapt. grupal com origem em regul. colectiva"},
    {"13", "Com H. Trab. e adapt. grupal com origem em acordos individuais"},
    {"14", "Com H. Trab. e prática de banco de horas"},
    {"15", "Com H. Trab. e prática de horário concentrado"},
    {"16", "Com H. Trab., fora de qualquer das situações antes referidas"},
    {"20", "Com isenção de H. Trab. e observância do PNT acordado"},
    {"21", "Com isenção de H. Trab. e observância de um PNT aumentado"},
    {"22", "Com isenção de H. Trab. e não sujeição a limites máximos do PNT"},
};

// A table of codes and designations with the row stamps and one row per code.
TableDef codigos(const char *nome, const char *id, const char *codigo, int largCodigo, const char *descricao,
                 int largDescricao) {
  // Stops before the stamps: each caller adds its own further columns and then calls control(), so
  // that the stamps come after them. The index is left to the caller too, because not every table
  // has the same one.
  TableDef t;
  t.name = QString::fromLatin1(nome);
  t.identity(QString::fromLatin1(id))
      .col(QString::fromLatin1(codigo), ColumnType::Text, largCodigo)
      .col(QString::fromLatin1(descricao), ColumnType::Text, largDescricao);
  return t;
}

// The name is built from t.name, which must be set by then: Contrato gives IX_Contrato_Cod, the
// name the year step asks for. The last argument makes the index unique.
void unico(TableDef &t, const char *codigo) {
  t.index(QStringLiteral("IX_%1_Cod").arg(t.name), {QString::fromLatin1(codigo)}, true);
}

// An official list: its rows stamped as the official tables are, in order.
template <size_t N>
void oficiais(TableDef &t, const char *codigo, const char *descricao, const Oficial (&linhas)[N], const char *data) {
  // The code column comes first because linha() compares the first value with it, and the value
  // list below keeps the same order. The one date fills both Registo and ControloData, and SYS is
  // the user: modality A is written as 'A', 'Sem termo, tempo completo', '2023-03-01', 'SYS',
  // '2023-03-01'.
  const QStringList colunas{QString::fromLatin1(codigo), QString::fromLatin1(descricao), QStringLiteral("Registo"),
                            QStringLiteral("ControloUser"), QStringLiteral("ControloData")};
  for (const Oficial &o : linhas)
    t.seed(linha(t.name, colunas.first(), colunas,
                 {texto(o.codigo), texto(o.descricao), texto(data), texto("SYS"), texto(data)}));
}

// "Não Aplicável" under the code "0", as the staff-census tables bring it.
QString naoAplicavel(const char *tabela, const char *codigo, const char *descricao, const QStringList &mais = {},
                     const QStringList &valoresMais = {}) {
  // mais and valoresMais run in parallel and go between the designation and the stamps, so they
  // must have the same length. Contrato passes BSContrato and QPContrato with 0 and 0, which gives
  // the values '0', 'Não Aplicável', 0, 0, '2003-11-01', 'SYS', '2003-11-01'.
  QStringList colunas{QString::fromLatin1(codigo), QString::fromLatin1(descricao)};
  QStringList valores{texto("0"), texto("Não Aplicável")};
  colunas << mais << QStringLiteral("Registo") << QStringLiteral("ControloUser") << QStringLiteral("ControloData");
  valores << valoresMais << texto("2003-11-01") << texto("SYS") << texto("2003-11-01");
  return linha(QString::fromLatin1(tabela), colunas.first(), colunas, valores);
}

// The minutes since midnight of an "HH:mm" text; none for any other text.
QString minutos(const char *coluna) {
  // SUBSTR counts from 1, so the digits stand at 1, 2, 4 and 5 and the colon at 3. The shape is
  // tested before the CAST, which is meant for matching texts alone; with no ELSE, another text
  // gives NULL. For 08:30 the result is 8 * 60 + 30 = 510.
  const QString c = QString::fromLatin1(coluna);
  QStringList digitos;
  for (int i : {1, 2, 4, 5})
    digitos << QStringLiteral("SUBSTR(%1, %2, 1) BETWEEN '0' AND '9'").arg(c).arg(i);
  return QStringLiteral("CASE WHEN LENGTH(%1) = 5 AND SUBSTR(%1, 3, 1) = ':' AND %2 THEN "
                        "CAST(SUBSTR(%1, 1, 2) AS INTEGER) * 60 + CAST(SUBSTR(%1, 4, 2) AS INTEGER) END")
      .arg(c, digitos.join(QStringLiteral(" AND ")));
}

} // namespace

QStringList vistasHorario() {
  // A NULL time makes its difference NULL, which SUM passes over; a group with nothing else gives
  // NULL hours and not 0. With 09:00 to 12:30 and 14:00 to 18:00 on one weekday, HorarioRes gives
  // (210 + 240) / 60.00 = 7.5, while HorarioPer gives 3.5 and 4 if the two have different SeqHDia.
  // The decimal divisor matters: 450 / 60 in whole numbers would be 7.
  const QString horas = QStringLiteral("SUM(%1 - %2) / 60.00").arg(minutos("FimHDia"), minutos("IniHDia"));
  return {QStringLiteral("CREATE VIEW HorarioRes AS SELECT IdHorario AS IDHORARIO, DiaHDia AS SemDia, %1 AS HorasDia "
                         "FROM HorarioDia GROUP BY IdHorario, DiaHDia")
              .arg(horas),
          QStringLiteral("CREATE VIEW HorarioPer AS SELECT IdHorario AS IDHORARIO, DiaHDia AS SemDia, SeqHDia AS "
                         "Periodo, %1 AS HorasPer FROM HorarioDia GROUP BY IdHorario, DiaHDia, SeqHDia")
              .arg(horas)};
}

void registerSchema() {
  // Called first because the step below names columns of CCusto, a table of that schema.
  EstruturaSchema::registerSchema();
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  SchemaStep passo(9, QStringLiteral("contratos, situações profissionais e tempo de trabalho"));

  // Segurança Social contract modalities and contract reasons: official lists.
  TableDef modalidades = codigos("TabContratoCL", "IdTabCtr", "CodTabCtr", 2, "DescTabCtr", 65);
  modalidades.col(QStringLiteral("ObsTabCtr"), ColumnType::Text, 500).control();
  unico(modalidades, "CodTabCtr");
  oficiais(modalidades, "CodTabCtr", "DescTabCtr", kModalidades, "2023-03-01");
  cat.declare(modalidades);
  TableDef motivos = codigos("TabMotivoCL", "IdTabMot", "CodTabMot", 4, "DescTabMot", 200);
  motivos.col(QStringLiteral("ObsTabMot"), ColumnType::Text, 500).control();
  unico(motivos, "CodTabMot");
  oficiais(motivos, "CodTabMot", "DescTabMot", kMotivos, "2023-03-01");
  cat.declare(motivos);
  passo.addTable(modalidades.name).addTable(motivos.name);

  // The cost centres (the structure's table) a contract type charges its holidays to: what its look-up shows.
  passo.addColumn(QStringLiteral("CCusto"), QStringLiteral("CodCCusto"))
      .addColumn(QStringLiteral("CCusto"), QStringLiteral("DescCCusto"));

  // Contract types: staff-census (0 to 8) and social-balance (0 to 4)
  // classifications, the holiday cost centre and the Segurança Social modality.
  // The cost centre has been the second column since the first catalogue.
  TableDef contrato;
  // Built by hand and not by codigos(), which puts the code right after the identity, where this
  // table has IdCCusto.
  contrato.name = QStringLiteral("Contrato");
  contrato.identity(QStringLiteral("IdContrato"))
      .col(QStringLiteral("IdCCusto"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("CodContrato"), ColumnType::Text, 10)
      .col(QStringLiteral("DescContrato"), ColumnType::Text, 50)
      .col(QStringLiteral("QPContrato"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("BSContrato"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("IdTabCtr"), ColumnType::Integer, 0, zero)
      .control();
  unico(contrato, "CodContrato");
  // IdCCusto and IdTabCtr are not among the values, so the row takes their default 0. The text is
  // kept because it is used twice, as a seed and as data of the step; its NOT EXISTS guard lets
  // both run on one database.
  const QString contratoZero = naoAplicavel("Contrato", "CodContrato", "DescContrato",
                                            {QStringLiteral("BSContrato"), QStringLiteral("QPContrato")}, {zero, zero});
  contrato.seed(contratoZero);
  cat.declare(contrato);
  // The step completes Contrato column by column and does not name it with addTable(). The "0" row
  // is given last, since its INSERT names columns from this loop.
  for (const char *c : {"CodContrato", "DescContrato", "QPContrato", "BSContrato", "IdCCusto", "IdTabCtr", "Registo",
                        "ControloUser", "ControloData"})
    passo.addColumn(contrato.name, QString::fromLatin1(c));
  passo.addIndex(contrato.name, QStringLiteral("IX_Contrato_Cod")).data(contratoZero);

  // Professional situations (staff-census table 15).
  TableDef situacao = codigos("SituacaoProf", "IdSituacaoProf", "CodSituacaoProf", 10, "DescSituacaoProf", 50);
  situacao.control();
  unico(situacao, "CodSituacaoProf");
  cat.declare(situacao);

  // Working-time regimes (staff-census table 22).
  TableDef regime = codigos("TipoFuncionario", "IdTipoFunc", "CodTipoFunc", 10, "DescTipoFunc", 50);
  regime.control();
  unico(regime, "CodTipoFunc");
  const QString regimeZero = naoAplicavel("TipoFuncionario", "CodTipoFunc", "DescTipoFunc");
  regime.seed(regimeZero);
  cat.declare(regime);

  // Working-time duration types (staff-census table 23): two-character official codes.
  TableDef duracao = codigos("TipoDurTempo", "IdDurTempo", "CodDurTempo", 2, "DescDurTempo", 150);
  duracao.col(QStringLiteral("ObsDurTempo"), ColumnType::Text, 1000)
      .control({QStringLiteral("Registo"), QStringLiteral("ControloData"), QStringLiteral("ControloUser")});
  // Not made with unico(), because this index has a name of its own; step 115 below removes
  // IX_TipoDurTempo_Cod and adds the index under this name, so the two spellings must match.
  duracao.index(QStringLiteral("ChkAlt_TipoDurTempo"), {QStringLiteral("CodDurTempo")}, true);
  oficiais(duracao, "CodDurTempo", "DescDurTempo", kDuracoes, "2011-05-01");
  cat.declare(duracao);
  passo.addTable(situacao.name).addTable(regime.name).data(regimeZero).addTable(duracao.name);

  // Work schedules and their day lines (weekday 1 Sunday to 7 Saturday;
  // kind 0 normal, 1 extra, 2 break; SeqHDia the period of the day; times "HH:mm").
  // Both end with their stamps in the order the schedules were first made with.
  const QStringList carimbos{QStringLiteral("ControloData"), QStringLiteral("ControloUser"), QStringLiteral("Registo")};
  TableDef horario = codigos("Horario", "IdHorario", "CodHorario", 10, "DescHorario", 50);
  for (const char *c : {"ActivoHorario", "ActHorario"})
    horario.col(QString::fromLatin1(c), ColumnType::SmallInt, 0, zero);
  horario.col(QStringLiteral("ObsHorario"), ColumnType::Text, 250)
      .col(QStringLiteral("TipoHorario"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("ClasseHorario"), ColumnType::SmallInt, 0, zero)
      .control(carimbos);
  // No index on the code: the schedules' window keeps the codes apart.
  cat.declare(horario);
  TableDef dias;
  dias.name = QStringLiteral("HorarioDia");
  dias.identity(QStringLiteral("IdHDia")).col(QStringLiteral("IdHorario"), ColumnType::Integer);
  for (const char *c : {"LinHDia", "DiaHDia", "TipoHDia", "SeqHDia"})
    dias.col(QString::fromLatin1(c), ColumnType::SmallInt, 0, zero);
  dias.col(QStringLiteral("IniHDia"), ColumnType::Text, 5)
      .col(QStringLiteral("FimHDia"), ColumnType::Text, 5)
      .col(QStringLiteral("TTHDia"), ColumnType::SmallInt)
      .col(QStringLiteral("MinTHDia"), ColumnType::SmallInt, 0, zero)
      .control(carimbos);
  // The views read HorarioDia, so they are seeds of this table and not of Horario. Their text is a
  // plain CREATE VIEW, which fails if the view exists.
  for (const QString &vista : vistasHorario())
    dias.seed(vista);
  cat.declare(dias);
  passo.addTable(horario.name).addTable(dias.name);
  cat.addStep(passo);
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // A day line's schedule and tolerance kind have no default: a line written
  // without them holds none. The views of the schedules' hours are made anew
  // over the lines (an engine changes no column a view reads).
  SchemaStep semOmissao(114, QStringLiteral("linhas dos horários sem valores por omissão"));
  // Order matters in this step: both views are dropped, the two columns redefined, and the views
  // made again from the same texts the seeds use. IF EXISTS lets a year without the views pass.
  semOmissao.data(QStringLiteral("DROP VIEW IF EXISTS HorarioPer"))
      .data(QStringLiteral("DROP VIEW IF EXISTS HorarioRes"))
      .redefineColumn(dias.name, QStringLiteral("IdHorario"))
      .redefineColumn(dias.name, QStringLiteral("TTHDia"));
  for (const QString &vista : vistasHorario())
    semOmissao.data(vista);
  cat.addStep(semOmissao);
  // The duration types' code index under its own name.
  cat.addStep(SchemaStep(115, QStringLiteral("tipos de duração do tempo de trabalho: índice do código"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_TipoDurTempo_Cod"))
                  .addIndex(QStringLiteral("TipoDurTempo"), QStringLiteral("ChkAlt_TipoDurTempo")));
  // The schedules without the unique code index an earlier schema gave them.
  cat.addStep(SchemaStep(136, QStringLiteral("horários sem índice do código"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_Horario_Cod")));
}

} // namespace ContratosSchema
