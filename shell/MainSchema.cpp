#include "MainSchema.h"

#include "ClsAppContexto.h"
#include "clsMasterLog.h"

#include "platform/db/SchemaCatalogue.h"

namespace {

TableDef empresas() {
  TableDef t;
  t.name = QStringLiteral("Empresas");
  t.identity(QStringLiteral("IdEmp"))
      .col(QStringLiteral("CodEmp"), ColumnType::Text, 4)
      .col(QStringLiteral("NomeEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("SubNomeEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("MoraEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("LocaEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("CPostalEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("TeleEmp"), ColumnType::Text, 30)
      .col(QStringLiteral("FaxEmp"), ColumnType::Text, 30)
      .col(QStringLiteral("EmailEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("EmailBccEmp"), ColumnType::Text, 100)
      .col(QStringLiteral("WebEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("CapSocEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("ConsEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("CSRCEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("CSRCNumEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("NCtrEmp"), ColumnType::Text, 11)
      .col(QStringLiteral("NSSEmp"), ColumnType::Text, 11)
      .col(QStringLiteral("SSDiretaEmp"), ColumnType::Text, 200)
      .col(QStringLiteral("CAEEmp"), ColumnType::Text, 10)
      .col(QStringLiteral("DescCAEEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("CTAEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("CodRepFinEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("NomeRepFinEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("IvaEmp"), ColumnType::Integer)
      .col(QStringLiteral("TipoSujeitoEmp"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("TipoRegimeEmp"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .money(QStringLiteral("TaxaEmp"))
      .col(QStringLiteral("TaxonomiaEmp"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("NormaFiscalEmp"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdRUEmp"), ColumnType::Integer)
      .col(QStringLiteral("GerenteEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("NIFGerenteEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("TeleGerenteEmp"), ColumnType::Text, 30)
      .col(QStringLiteral("TecContasEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("CodTecEmp"), ColumnType::Text, 10)
      .col(QStringLiteral("TipoPagEmp"), ColumnType::Integer)
      .money(QStringLiteral("AvencaEmp"))
      .col(QStringLiteral("ObsEmp"), ColumnType::Text, 250)
      .col(QStringLiteral("ActivaEmp"), ColumnType::SmallInt, 0, QStringLiteral("1"))
      .col(QStringLiteral("DirFilesEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("DirImgEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("BdGestaoEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("EmailSMTPEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("EmailContaEmp"), ColumnType::Text, 50)
      .col(QStringLiteral("EmailUserEmp"), ColumnType::Text, 100)
      .col(QStringLiteral("EmailSenhaEmp"), ColumnType::Text, 200)
      .col(QStringLiteral("EmailValidarEmp"), ColumnType::Integer)
      .control();
  return t;
}

TableDef anosInfo() {
  TableDef t;
  t.name = QStringLiteral("AnosInfo");
  t.identity(QStringLiteral("IdAnoCTB"))
      .col(QStringLiteral("IdEmpCTB"), ColumnType::Integer)
      .col(QStringLiteral("AnoEmpCtb"), ColumnType::Text, 10)
      .col(QStringLiteral("TipoLigCTB"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("MoedaCTB"), ColumnType::SmallInt, 0, QStringLiteral("1"))
      .col(QStringLiteral("EstadoCTB"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("FormatoMoedaCTB"), ColumnType::Text, 20)
      .col(QStringLiteral("FormatoValoresCTB"), ColumnType::Text, 20)
      .col(QStringLiteral("LigacaoCTB"), ColumnType::Text, 100)
      .col(QStringLiteral("AnoAnterior"), ColumnType::Text, 100)
      .col(QStringLiteral("DataInicial"), ColumnType::Text, 10)
      .col(QStringLiteral("DataFinal"), ColumnType::Text, 10)
      .col(QStringLiteral("DataRegisto"), ColumnType::Text, 10)
      .col(QStringLiteral("FormatoPercentagem"), ColumnType::Text, 20)
      .col(QStringLiteral("TaxonomiaAno"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("ObsCTB"), ColumnType::Text, 250)
      .control()
      .index(QStringLiteral("IX_AnosInfo_Emp"), {QStringLiteral("IdEmpCTB")});
  return t;
}

TableDef users() {
  TableDef t;
  t.name = QStringLiteral("Users");
  t.identity(QStringLiteral("IdUsr"))
      .col(QStringLiteral("CodUsr"), ColumnType::Text, 10)
      .col(QStringLiteral("NomeUsr"), ColumnType::Text, 50)
      .col(QStringLiteral("NivelUsr"), ColumnType::Text, 100)
      // A salted password hash (or, in a database from before hashing, the
      // ciphered password that the first log-in replaces).
      .col(QStringLiteral("PwdUsr"), ColumnType::Text, 255)
      .col(QStringLiteral("NumUsr"), ColumnType::Text, 100)
      .col(QStringLiteral("MarginLeft"), ColumnType::Double, 0, QStringLiteral("560"))
      .col(QStringLiteral("MarginTop"), ColumnType::Double, 0, QStringLiteral("560"))
      .col(QStringLiteral("MarginRight"), ColumnType::Double, 0, QStringLiteral("0"))
      .col(QStringLiteral("MarginBottom"), ColumnType::Double, 0, QStringLiteral("560"))
      .col(QStringLiteral("EmailUsr"), ColumnType::Text, 100)
      .col(QStringLiteral("ObsUsr"), ColumnType::Text, 250)
      .col(QStringLiteral("ActivoUsr"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("LivrePwdUsr"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("Ctrl1Usr"), ColumnType::Text, 20)
      .index(QStringLiteral("IX_Users_CodUsr"), {QStringLiteral("CodUsr")}, true);
  return t;
}

TableDef usersEmp() {
  TableDef t;
  t.name = QStringLiteral("UsersEmp");
  t.col(QStringLiteral("IdUsr"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("IdEmp"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("PermiUsr"), ColumnType::Text, 500)
      .col(QStringLiteral("ValidaUsr"), ColumnType::Text, 50)
      .col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .index(QStringLiteral("ChkPrim_UsersEmp"), {QStringLiteral("IdUsr"), QStringLiteral("IdEmp")}, true);
  return t;
}

TableDef settings() {
  TableDef t;
  t.name = QStringLiteral("Settings");
  t.col(QStringLiteral("IDKey"), ColumnType::Integer).col(QStringLiteral("ValueKey"), ColumnType::Text, 200);
  return t;
}

// The year database's accounting flags of the working year (Cls2004Ano).
TableDef sncCtb() {
  TableDef t;
  t.name = QStringLiteral("SNCCTB");
  t.col(QStringLiteral("ID"), ColumnType::SmallInt)
      .col(QStringLiteral("Plano"), ColumnType::SmallInt)
      .col(QStringLiteral("Movimento"), ColumnType::SmallInt)
      .col(QStringLiteral("Abertura"), ColumnType::SmallInt);
  return t;
}

} // namespace

void registerMainSchema() {
  SchemaCatalogue &c = SchemaCatalogue::of(DatabaseKind::Main);
  c.add(empresas());
  c.add(anosInfo());
  c.add(users());
  c.add(usersEmp());
  c.add(settings());
  c.add(ClsAppContexto::TabelaConfig());
  // Main databases made before the installation owner's identity was kept in
  // them lack its table and the years' notes.
  c.addStep(SchemaStep(2, QStringLiteral("identidade da instalação e observações dos anos"))
                .addTable(QStringLiteral("ConfigAplicacao"))
                .addColumn(QStringLiteral("AnosInfo"), QStringLiteral("ObsCTB")));
  // Sealed passwords are longer than the texts the legacy cipher left there.
  c.addStep(SchemaStep(3, QStringLiteral("senhas seladas"))
                .widenColumn(QStringLiteral("Settings"), QStringLiteral("ValueKey"))
                .widenColumn(QStringLiteral("Empresas"), QStringLiteral("SSDiretaEmp"))
                .widenColumn(QStringLiteral("Empresas"), QStringLiteral("EmailSenhaEmp")));
  // The audit table was made by its writer at the first record; a record
  // written inside another save's transaction needs it there beforehand.
  c.add(clsMasterLog::Tabela());
  c.addStep(SchemaStep(47, QStringLiteral("registo de auditoria")).addTable(QStringLiteral("InfoBase")));

  SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  ano.add(sncCtb());
  // Year databases used to get this table only when the flags were first saved.
  ano.addStep(SchemaStep(2, QStringLiteral("indicadores contabilísticos do ano")).addTable(QStringLiteral("SNCCTB")));
  ano.add(clsMasterLog::Tabela());
  ano.addStep(SchemaStep(47, QStringLiteral("registo de auditoria")).addTable(QStringLiteral("InfoBase")));
  c.addStep(c.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  ano.addStep(ano.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // A user's row holds no stamps and no password-change mark: main databases
  // made before lose the columns nothing reads.
  SchemaStep semExtras(118, QStringLiteral("utilizadores sem carimbos nem marca de mudança de senha"));
  for (const char *coluna : {"MudarSenhaUsr", "Registo", "ControloUser", "ControloData"})
    semExtras.dropColumn(QStringLiteral("Users"), QString::fromLatin1(coluna));
  c.addStep(semExtras);
}
