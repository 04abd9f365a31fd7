#include "CensoSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace CensoSchema {

namespace {

TableDef texto(TableDef t, std::initializer_list<std::pair<const char *, int>> cols) {
  for (const auto &[n, w] : cols)
    t.col(QString::fromLatin1(n), ColumnType::Text, w);
  return t;
}

// The census company row: one, IdEmp = 1.
TableDef qpessoal() {
  TableDef t;
  t.name = QStringLiteral("QPessoal");
  t.col(QStringLiteral("IdEmp"), ColumnType::SmallInt, 0, QStringLiteral("1"));
  t = texto(t, {{"NomeEmp", 60},
                {"MoradaEmp", 50},
                {"LocaEmp", 20},
                {"CpostalEmp", 8},
                {"LPostalEmp", 20},
                {"CodFregEmp", 6},
                {"TeleEmp", 9},
                {"FaxEmp", 9},
                {"AssP1Emp", 3},
                {"AssP2Emp", 3},
                {"AssP3Emp", 3},
                {"CAEEmp", 5},
                {"ActividadeEmp", 60},
                {"NatJEmp", 2},
                {"EmailEmp", 61},
                {"NCTREmp", 9}});
  t.col(QStringLiteral("AnoEmp"), ColumnType::SmallInt, 0, QStringLiteral("0"));
  for (const char *m : {"CSocialEmp", "NPessoasEmp", "PPrivemp", "PPublEmp", "PEstrEmp", "VolumeEmp"})
    t.money(QString::fromLatin1(m));
  t.col(QStringLiteral("PeriodoEmp"), ColumnType::SmallInt, 0, QStringLiteral("0"));
  t = texto(t, {{"Registo", 10},
                {"ControloData", 10},
                {"ControloUser", 10},
                {"ContactoNomeEmp", 100},
                {"ContactoTel1Emp", 9},
                {"ContactoTel2Emp", 9},
                {"ContactoFaxEmp", 9},
                {"ContactoEmailEmp", 60}});
  return t;
}

// Head counts per establishment and collective agreement.
TableDef qpessoalEst() {
  TableDef t;
  t.name = QStringLiteral("QPessoal_Est");
  t.col(QStringLiteral("IdEmp"), ColumnType::SmallInt, 0, QStringLiteral("1"))
      .col(QStringLiteral("IdEstab"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdIRCTEstab"), ColumnType::Integer, 0, QStringLiteral("0"))
      .money(QStringLiteral("NTrabEstab"));
  t = texto(t, {{"Registo", 10}, {"ControloData", 10}, {"ControloUser", 10}});
  // The workers under each agreement came after the stamps, and stand there.
  t.col(QStringLiteral("NTrabIRCT"), ColumnType::SmallInt, 0, QStringLiteral("0"));
  return t;
}

// One row per census worker: the pay and hours of the census before 2010 and
// the worker's fields of the annex A worker pool, in one layout for all three
// rule sets. The census keeps its normal working period as the amount PTN, the
// pool as the text pnt.
TableDef qpessoalTrab() {
  TableDef t;
  t.name = QStringLiteral("QPessoal_Trab");
  t.col(QStringLiteral("IdEmp"), ColumnType::Integer, 0, QStringLiteral("1"));
  for (const char *c : {"IdEstabTrab", "IdIRCTTrab", "IdTrab"})
    t.col(QString::fromLatin1(c), ColumnType::Integer, 0, QStringLiteral("0"));
  t.col(QStringLiteral("CodEstabTrab"), ColumnType::Text, 10);
  for (const char *m : {"RemBase", "RemPremio", "RemExtra", "RemIrreg", "HorasNormais", "HorasExtra", "PTN"})
    t.money(QString::fromLatin1(m));
  t.col(QStringLiteral("ControloBase"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("NLinhaTrab"), ColumnType::Integer, 0, QStringLiteral("0"));
  t = texto(t, {{"Registo", 10}, {"ControloData", 10}, {"ControloUser", 10}});
  t.col(QStringLiteral("RUEstabID"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("RUEmpresaID"), ColumnType::Integer, 0, QStringLiteral("0"));
  t = texto(t, {{"niss", 20},
                {"nome", 100},
                {"data_nasc", 10},
                {"sexo", 1},
                {"ident_reg_apli", 2},
                {"data_entr_emp", 10},
                {"data_ult_prom", 10},
                {"tipo_contr", 3},
                {"nacionalidade", 3},
                {"habil_lit", 4},
                {"sit_prof", 2},
                {"profissao", 6},
                {"irct", 6},
                {"cat_prof", 6},
                {"rdt", 2},
                {"pnt", 4},
                {"dur_temp_trab", 3},
                {"org_temp_trab", 2}});
  // Amounts the pool leaves out stay null: an empty field of the export.
  for (const char *m : {"rem_devida_Out", "rem_paga_Out"})
    t.col(QString::fromLatin1(m), ColumnType::Money);
  t.col(QStringLiteral("mot_rem_inf_Out"), ColumnType::Text, 20);
  for (const char *m : {"horas_remun_Out", "sub_ref_Out", "sub_turn_Out", "out_sub_Out", "prest_ir_Out", "r_supl_Out",
                        "horas_supl_Out", "t_horas_1art227", "t_horas_2art227"})
    t.col(QString::fromLatin1(m), ColumnType::Money);
  t = texto(t, {{"aplic_irct", 2}, {"nvl_qlf", 2}});
  t.col(QStringLiteral("num_stab"), ColumnType::Integer);
  return t;
}

// The messages of the last run of the Quadro de Pessoal file, in the run's order.
TableDef qpessoalErros() {
  TableDef t;
  t.name = QStringLiteral("QPessoal_Erros");
  t.identity(QStringLiteral("IdErro"))
      .col(QStringLiteral("Ficheiro"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DescErro"), ColumnType::Text, 250);
  return t;
}

// The Balanço Social codes the absences are classified by.
TableDef balancoSocial() {
  TableDef t;
  t.name = QStringLiteral("BalancoSocial");
  t.identity(QStringLiteral("IdBalancoSocial"))
      .col(QStringLiteral("CodBalancoSocial"), ColumnType::Text, 10)
      .col(QStringLiteral("DescBalancoSocial"), ColumnType::Text, 50)
      .control()
      .index(QStringLiteral("IX_BalancoSocial_Cod"), {QStringLiteral("CodBalancoSocial")});
  return t;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  SchemaStep passo(22, QStringLiteral("quadro de pessoal e relatório único"));
  for (const TableDef &t : {qpessoal(), qpessoalEst(), qpessoalTrab(), qpessoalErros(), balancoSocial()}) {
    cat.declare(t);
    passo.addTable(t.name);
  }
  cat.addStep(passo);
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // A year made while the pool's normal working period had another name.
  cat.addStep(SchemaStep(120, QStringLiteral("bolsa de trabalhadores: período normal como pnt"))
                  .renameColumn(QStringLiteral("QPessoal_Trab"), QStringLiteral("pnt_RU"), QStringLiteral("pnt")));
  // A year made while the head counts had the workers under each agreement
  // before the stamps, and an index on each census table: the head counts are
  // made anew in their order with their rows, and the census tables lose
  // their indexes.
  const TableDef est = qpessoalEst();
  SchemaStep ordem(122, QStringLiteral("quadro de pessoal: colunas dos estabelecimentos na sua ordem, sem índices"));
  ordem.addTable(est.name);
  QStringList colunas;
  for (const ColumnDef &c : est.columns) {
    ordem.addColumn(est.name, c.name);
    colunas << c.name;
  }
  ordem.data(QStringLiteral("ALTER TABLE QPessoal_Est RENAME TO QPessoal_Est_Antes"))
      .addTable(est.name)
      .data(QStringLiteral("INSERT INTO QPessoal_Est (%1) SELECT %1 FROM QPessoal_Est_Antes")
                .arg(colunas.join(QStringLiteral(", "))))
      .data(QStringLiteral("DROP TABLE QPessoal_Est_Antes"))
      .data(QStringLiteral("DROP INDEX IF EXISTS IX_QPessoal_Trab"));
  cat.addStep(ordem);
}

} // namespace CensoSchema
