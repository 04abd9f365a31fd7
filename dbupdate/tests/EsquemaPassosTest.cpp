// What the update steps leave in a company year's schema beside their own
// tables' contents: the columns of the tables they make in the order the
// steps made them, the pages of the screens' and rules' indexes, the views
// of the schedules' hours as step 33's, and the codes that refuse the empty
// text, in a new year and in one made before.
#include "dbupdate/ListaPassos.h"
#include "dbupdate/MotorActualizacao.h"

#include "DescricaoBase.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

#include <functional>

namespace {

const SchemaCatalogue &cat() {
  return SchemaCatalogue::of(DatabaseKind::CompanyYear);
}

class EsquemaPassosTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(cat().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  void ex(const QString &sql) { ASSERT_TRUE(conn->exec(sql)) << sql.toStdString() << conn->lastError().toStdString(); }
  QVariant v(const QString &sql) {
    const QVariant r = conn->scalar(sql);
    EXPECT_TRUE(r.isValid()) << sql.toStdString() << conn->lastError().toStdString();
    return r;
  }
  // The screens' and rules' indexes (PostgreSQL) whose pages are half filled.
  QString meiasPaginas() {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT relname FROM pg_class WHERE relname IN ('chaveprimecran', "
                                              "'chaveprimregra', 'ecran_pkey', 'regra_pkey') AND "
                                              "array_to_string(reloptions, ',') = 'fillfactor=50' AND relnamespace = "
                                              "(SELECT relnamespace FROM pg_class WHERE oid = to_regclass('ecran')) "
                                              "ORDER BY relname")));
    QStringList n;
    while (q.next())
      n << q.value(0).toString();
    return n.join(QLatin1Char(' '));
  }
};

// A new year's schedules, work plans, screens, rules, e-mail definitions,
// prize classes, accounts and print models stand in the order the steps first
// made them.
TEST_P(EsquemaPassosTest, ANewYearsTablesOfTheStepsHaveTheirColumnsInTheStepsOrder) {
  const struct {
    const char *tabela, *colunas;
  } casos[] = {
      {"Horario", "idhorario codhorario deschorario activohorario acthorario obshorario tipohorario classehorario "
                  "controlodata controlouser registo"},
      {"HorarioDia", "idhdia idhorario linhdia diahdia tipohdia seqhdia inihdia fimhdia tthdia minthdia controlodata "
                     "controlouser registo"},
      {"Diario", "iddiario dtdiario idpessoa ftdiario fediario hediario ccdiario otdiario prdiario controlodata "
                 "controlouser registo"},
      // The colour mark is the work-plan window's to add, not a new year's.
      {"DiarioMov", "iddiamov iddiario idccusto tododiamov tipodiamov hrinidiamov duracaodiamov controlodata "
                    "controlouser registo"},
      {"Ecran", "idecran numecran tipoecran activoecran obsecran tabelaecran chaveecran listaecran fichaecran "
                "versaoecran tituloecran menuecran nomemenuecran objecran registo controlodata controlouser"},
      {"Regra", "idregra localregra ordemregra descregra activaregra usoregra tsqlregra obsregra tiporesregra "
                "resultregra falharegra msgregra okregra oknextregra errregra errnextregra snregra registo "
                "controlodata controlouser"},
      {"CfgMail", "idmail codmail htmlmail subjectmail tipomail msgmail filemail registo controlodata controlouser"},
      {"ClasseF", "idclassef codclassef descclassef obsclassef arredclassef idremresumo controlodata controlouser "
                  "registo"},
      {"ClasseFLin", "idlinclf idclassef nlinhaclf idremclf notasclf idccusto punitclf controlodata controlouser "
                     "registo"},
      {"Conta", "idconta codconta descconta nibconta idbancoconta contapoc controlodata controlouser registo "
                "tpfileconta codmovconta ibanconta swiftconta ctb1conta ctb2conta"},
      {"Modelos", "idmodelo codmodelo descmodelo mesqmodelo mdirmodelo mtopmodelo minfmodelo tipomodelo confmodelo "
                  "obsmodelo flagsmodelo controlodata controlouser registo impressoramodelo"},
  };
  for (const auto &c : casos) {
    QStringList colunas = conn->columns(QLatin1String(c.tabela));
    for (QString &n : colunas)
      n = n.toLower();
    EXPECT_EQ(colunas.join(QLatin1Char(' ')).toStdString(), std::string(c.colunas)) << c.tabela;
  }
}

// A step that makes a table anew makes it with its columns in the step's
// order, the stamps where the step puts them; the columns the table gained
// later (the training entity) after them. The declaration's tables come in
// their oldest version's form: its windows add the later versions' columns.
TEST_P(EsquemaPassosTest, AStepMakesItsTablesWithTheirColumnsInTheStepsOrder) {
  const struct {
    int indice;
    const char *tabela, *colunas;
    // A newer step runs while its marker is missing: what takes it away.
    const char *semMarca = nullptr;
  } casos[] = {
      {12, "ClasseRem",
       "idclasserem codclasserem descclasserem tituclasserem obsclasserem registo controlodata "
       "controlouser"},
      {13, "Associacao",
       "idasso codasso descasso nomecompletoasso nsocioasso dtadmasso distritoasso registo "
       "controlodata controlouser"},
      {13, "Freguesia", "idfreg codfreg descfreg concelhofreg distritofreg registo controlodata controlouser"},
      {13, "NatJuridica", "idnatj codnatj descnatj registo controlodata controlouser"},
      {14, "Formacao",
       "idaccao codaccao descaccao obsaccao dtiniaccao dtfimaccao duracaoaccao tipoaccao higsegaccao "
       "custoaccao registo controlodata controlouser entnomeaccao entnifaccao"},
      {14, "FormacaoPessoa",
       "idpartaccao idaccao idpessoa obspartaccao nhpartaccao aprovpartaccao notapartaccao "
       "registo controlodata controlouser"},
      {15, "IntDef",
       "idint codint fazgeralint fazanaint fazorcint geralfuncint geralcustoint geralirsint "
       "geralssfuncint geralsscustoint geralssempint geralsindicatoint anafuncint anacustoint anairsint "
       "anassfuncint anasscustoint anassempint anaincssint anasindicatoint orcfuncint orccustoint "
       "orcirsint orcssfuncint orcsscustoint orcssempint orcincssint orcsindicatoint diarioint docint "
       "descritivoint registo controlodata controlouser"},
      {20, "TabCAE", "idcae codcae desccae actcae obscae controlodata controlouser registo"},
      {24, "DAnual",
       "idda codda descda obsda anoda dtinida dtfimda dtemida nifempda nomeempda caeempda volnegempda "
       "ctaempda repfinda anexosda especialda tipoda nifrespda niftocda controlodata controlouser registo"},
      {24, "DAAnexoJ",
       "idaj idda j01aj j02aj j03aj j04aj j05aj j06aj j07aj j08aj j09aj j10aj j11aj j12aj j13aj "
       "j14aj controlodata controlouser registo",
       "DROP TABLE DAnual"},
      {24, "DAAnexoJDT",
       "idajdt idda linajdt nifajdt anoajdt retidoajdt tipoajdt recebidoajdt alteradoajdt "
       "manualajdt controlodata controlouser registo",
       "DROP TABLE DAnual"},
      {25, "Movimento",
       "idmov idpessoa idcodrem datamov obsmov idccusto idcanalitico sraddmov srdelmov tpunimov "
       "qtunimov valunimov procmov controlodata controlouser registo",
       "ALTER TABLE CodRemuneracoes DROP COLUMN ProcMovCodRem"},
      {26, "PlanoFerias", "idplferias idpessoa dataplferias stplferias controlodata controlouser registo",
       "ALTER TABLE Funcionario DROP COLUMN PlFeriasPessoa"},
      // The lines' closing mark is step 47's.
      {46, "PremioLin",
       "idlinpr idpremio nlinhapr idrem idcc idca quantidadepr vunitariopr vdescontopr vacertopr controlodata "
       "controlouser registo",
       "DROP TABLE Premio"},
      {53, "TipoDurTempo", "iddurtempo coddurtempo descdurtempo obsdurtempo registo controlodata controlouser",
       "ALTER TABLE Funcionario DROP COLUMN IdDurTempo"},
      {61, "FCT_Cfg",
       "idfctcfg contafctme contafgct txfctme txfgct acantesfctme acantesfgct registo controlodata "
       "controlouser",
       "ALTER TABLE Funcionario DROP COLUMN ExcluirFCTPessoa"},
      {61, "FCT_Master", "idfct idfctcfg periodo totalfctme totalfgct registo controlodata controlouser",
       "ALTER TABLE Funcionario DROP COLUMN ExcluirFCTPessoa"},
      {61, "FCT_Detail", "idfctdet idfct idrecibo registo controlodata controlouser",
       "ALTER TABLE Funcionario DROP COLUMN ExcluirFCTPessoa"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::to_string(c.indice) + " " + c.tabela);
    ex(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.tabela)));
    if (c.semMarca)
      ex(QString::fromLatin1(c.semMarca));
    const auto r = MotorActualizacao::executa(*conn, cat(), passo(c.indice));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    QStringList colunas = conn->columns(QLatin1String(c.tabela));
    for (QString &n : colunas)
      n = n.toLower();
    EXPECT_EQ(colunas.join(QLatin1Char(' ')).toStdString(), std::string(c.colunas));
  }
}

// A step that adds columns to a table there adds them at its end in the
// step's order: the surtax, the part of the withholding that is surtax, the
// guaranteed minimum.
TEST_P(EsquemaPassosTest, AStepAddsItsColumnsAtTheTablesEndInTheStepsOrder) {
  const struct {
    int indice;
    const char *tabela;
    QStringList colunas;
  } casos[] = {
      {56, "ResumoRecibo", {"SobreTaxaIRS", "TotIRSSobreTaxa", "RemMinGarantida"}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::to_string(c.indice) + " " + c.tabela);
    for (const QString &col : c.colunas)
      ex(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(c.tabela), col));
    const auto r = MotorActualizacao::executa(*conn, cat(), passo(c.indice));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const QStringList colunas = conn->columns(QLatin1String(c.tabela));
    ASSERT_GE(colunas.size(), c.colunas.size());
    EXPECT_EQ(colunas.mid(colunas.size() - c.colunas.size()).join(QLatin1Char(' ')).toLower().toStdString(),
              c.colunas.join(QLatin1Char(' ')).toLower().toStdString());
  }
}

// An earlier definitions' table, without its key, that took one code twice:
// step 44 completes with both definitions, the later one renamed "code#id",
// and the code unique from then on.
TEST_P(EsquemaPassosTest, Step44KeepsBothDefinitionsOfACodeAnEarlierTableTookTwice) {
  ex(QStringLiteral("DROP TABLE CfgMail"));
  ex(QStringLiteral("CREATE TABLE CfgMail (CodMail VARCHAR(20), SubjectMail VARCHAR(100))"));
  ex(QStringLiteral("INSERT INTO CfgMail (CodMail, SubjectMail) VALUES ('g1', 'Primeira'), ('g2', 'Outra'), ('g1', "
                    "'Segunda')"));
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(44));
  ASSERT_TRUE(r.ok) << r.erro.toStdString() << " " << r.instrucao.toStdString();
  EXPECT_EQ(v(QStringLiteral("SELECT COUNT(*) || ' ' || (SELECT COUNT(*) FROM CfgMail WHERE CodMail IN ('g1', 'g2')) "
                             "|| ' ' || (SELECT COUNT(*) FROM CfgMail WHERE CodMail = 'g1#' || CAST(IdMail AS "
                             "VARCHAR(7)) AND SubjectMail IN ('Primeira', 'Segunda')) FROM CfgMail"))
                .toString(),
            QStringLiteral("3 2 1"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO CfgMail (CodMail) VALUES ('g1')")));
  EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(44)).estado, MotorActualizacao::Estado::Feito);
}

// The screens' and rules' unique indexes and keys are half filled in a new
// year, and a year made before gets them so from its schema update.
TEST_P(EsquemaPassosTest, TheScreensAndRulesIndexesAreHalfFilledInANewYearAndInOneMadeBefore) {
  if (conn->dialect().isSQLite())
    GTEST_SKIP() << "SQLite keeps no fill factor";
  const QString todos = QStringLiteral("chaveprimecran chaveprimregra ecran_pkey regra_pkey");
  EXPECT_EQ(meiasPaginas(), todos);
  for (const char *i : {"chaveprimecran", "chaveprimregra", "ecran_pkey", "regra_pkey"})
    ex(QStringLiteral("ALTER INDEX %1 RESET (fillfactor)").arg(QLatin1String(i)));
  ASSERT_EQ(meiasPaginas(), QString());
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 119, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(cat().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(meiasPaginas(), todos);
}

// The schedules' step makes them without the views of their hours, which the
// work plans' indexes step makes.
TEST_P(EsquemaPassosTest, TheSchedulesStepLeavesTheViewsOfTheirHoursToTheWorkPlansIndexesStep) {
  for (const char *sql :
       {"DROP VIEW HorarioPer", "DROP VIEW HorarioRes", "DROP TABLE HorarioDia", "DROP TABLE Horario"})
    ex(QLatin1String(sql));
  auto vistas = [&] {
    QStringList r;
    for (const char *vista : {"HorarioPer", "HorarioRes"})
      if (conn->exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(vista))))
        r << QLatin1String(vista);
    return r.join(QLatin1Char(' '));
  };
  ASSERT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(31)).estado, MotorActualizacao::Estado::Necessario);
  {
    const auto r = MotorActualizacao::executa(*conn, cat(), passo(31));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
  }
  EXPECT_TRUE(conn->tableExists(QStringLiteral("HorarioDia")));
  EXPECT_EQ(vistas(), QString());
  ASSERT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(33)).estado, MotorActualizacao::Estado::Necessario);
  {
    const auto r = MotorActualizacao::executa(*conn, cat(), passo(33));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
  }
  EXPECT_EQ(vistas(), QStringLiteral("HorarioPer HorarioRes"));
}

// The schedules and their day lines carry no index beside their keys: not
// in a new year, not from their step, and a year that took a unique code
// index from an earlier schema loses it; one code may then be stored twice.
TEST_P(EsquemaPassosTest, TheSchedulesCarryNoIndexInANewYearFromTheirStepOrInAYearMadeBefore) {
  auto indices = [&](const char *tabela) {
    const QString sql = conn->dialect().isSQLite()
                            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT "
                                             "NULL AND lower(tbl_name) = '%1'")
                            : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND "
                                             "tablename = '%1' AND indexname NOT LIKE '%_pkey'");
    return v(sql.arg(QString::fromLatin1(tabela).toLower())).toInt();
  };
  const struct {
    const char *como;
    std::function<void()> prepara;
  } casos[] = {
      {"a new year", [] {}},
      {"the schedules' step",
       [&] {
         for (const char *sql :
              {"DROP VIEW HorarioPer", "DROP VIEW HorarioRes", "DROP TABLE HorarioDia", "DROP TABLE Horario"})
           ex(QLatin1String(sql));
         const auto r = MotorActualizacao::executa(*conn, cat(), passo(31));
         ASSERT_TRUE(r.ok) << r.erro.toStdString();
       }},
      {"a year made before",
       [&] {
         ex(QStringLiteral("CREATE UNIQUE INDEX IX_Horario_Cod ON Horario (CodHorario)"));
         ASSERT_EQ(indices("Horario"), 1);
         ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 135, testdb::relogio()));
         QString erro;
         ASSERT_TRUE(cat().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
       }},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.como);
    c.prepara();
    if (HasFatalFailure())
      return;
    EXPECT_EQ(indices("Horario"), 0);
    EXPECT_EQ(indices("HorarioDia"), 0);
    for (const char *descricao : {"Normal", "Normal de novo"})
      ex(QStringLiteral("INSERT INTO Horario (CodHorario, DescHorario) VALUES ('N', '%1')")
             .arg(QLatin1String(descricao)));
    EXPECT_EQ(v(QStringLiteral("SELECT COUNT(*) FROM Horario WHERE CodHorario = 'N'")).toInt(), 2);
    ex(QStringLiteral("DELETE FROM Horario"));
  }
}

// The work plans' step makes them with the one index that keeps a plan per
// employee and day; their other indexes are the indexes step's.
TEST_P(EsquemaPassosTest, ThePlansStepLeavesTheirIndexesButThePlanOfADayToTheIndexesStep) {
  for (const char *sql : {"DROP TABLE DiarioMov", "DROP TABLE Diario", "ALTER TABLE Faltas DROP COLUMN IdDiaMov"})
    ex(QLatin1String(sql));
  auto indices = [&] {
    QStringList r;
    for (const char *i : {"ChkPrim_Diario", "ChkPessoa_Diario", "ChkPrim_DiarioMov", "IX_Diario_Dia",
                          "UX_Diario_PessoaDia", "IX_DiarioMov_Diario"}) {
      bool existe = false;
      EXPECT_TRUE(MotorActualizacao::indiceExiste(*conn, QLatin1String(i), existe));
      if (existe)
        r << QLatin1String(i);
    }
    return r.join(QLatin1Char(' '));
  };
  for (int i : {32, 33}) {
    ASSERT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(i)).estado, MotorActualizacao::Estado::Necessario) << i;
    const auto r = MotorActualizacao::executa(*conn, cat(), passo(i));
    ASSERT_TRUE(r.ok) << i << " " << r.erro.toStdString();
    EXPECT_EQ(indices(), i == 32 ? QStringLiteral("ChkPessoa_Diario")
                                 : QStringLiteral("ChkPrim_Diario ChkPessoa_Diario ChkPrim_DiarioMov"));
    if (i == 32) {
      // The plan lines come without their colour mark, which the work-plan window adds.
      QStringList colunas;
      ASSERT_TRUE(MotorActualizacao::colunasDe(*conn, QStringLiteral("DiarioMov"), colunas));
      EXPECT_TRUE(colunas.contains(QStringLiteral("DuracaoDiaMov"), Qt::CaseInsensitive))
          << colunas.join(' ').toStdString();
      EXPECT_FALSE(colunas.contains(QStringLiteral("StDiaMov"), Qt::CaseInsensitive))
          << colunas.join(' ').toStdString();
      // A second plan of one employee and day is refused from the first.
      ex(QStringLiteral("INSERT INTO Diario (DtDiario, IdPessoa) VALUES ('2026-03-02', 1)"));
      EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Diario (DtDiario, IdPessoa) VALUES ('2026-03-02', 1)")));
      // Step 33 is offered by its views' marker.
      ex(QStringLiteral("DROP VIEW HorarioPer"));
    }
  }
  // A year whose plans an earlier version indexed under other names gets these when it opens: the day, the
  // employee's day (still one plan a day) and a line's day.
  ex(QStringLiteral("DELETE FROM Diario"));
  for (const char *i : {"ChkPrim_Diario", "ChkPessoa_Diario", "ChkPrim_DiarioMov"})
    ex(QStringLiteral("DROP INDEX %1").arg(QLatin1String(i)));
  for (const char *sql : {"CREATE INDEX IX_Diario_Dia ON Diario (DtDiario, IdPessoa)",
                          "CREATE UNIQUE INDEX UX_Diario_PessoaDia ON Diario (IdPessoa, DtDiario)",
                          "CREATE INDEX IX_DiarioMov_Diario ON DiarioMov (IdDiario)"})
    ex(QLatin1String(sql));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 141, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(cat().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(indices(), QStringLiteral("ChkPrim_Diario ChkPessoa_Diario ChkPrim_DiarioMov"));
  auto colunas = [&](const char *indice) {
    const QString sql =
        conn->dialect().isSQLite()
            ? QStringLiteral("SELECT group_concat(lower(name), ' ') FROM (SELECT name FROM pragma_index_info('%1') "
                             "ORDER BY seqno)")
            : QStringLiteral("SELECT string_agg(lower(a.attname), ' ' ORDER BY k.n) FROM pg_index x JOIN pg_class i ON "
                             "i.oid = x.indexrelid CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY k(attnum, n) "
                             "JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.attnum WHERE "
                             "lower(i.relname) = lower('%1') AND i.relnamespace = (SELECT oid FROM pg_namespace WHERE "
                             "nspname = current_schema())");
    return v(sql.arg(QLatin1String(indice))).toString();
  };
  EXPECT_EQ(colunas("ChkPrim_Diario"), QStringLiteral("dtdiario"));
  EXPECT_EQ(colunas("ChkPessoa_Diario"), QStringLiteral("idpessoa dtdiario"));
  EXPECT_EQ(colunas("ChkPrim_DiarioMov"), QStringLiteral("iddiario"));
  ex(QStringLiteral("INSERT INTO Diario (DtDiario, IdPessoa) VALUES ('2026-03-02', 1)"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Diario (DtDiario, IdPessoa) VALUES ('2026-03-02', 1)")));
}

// A year whose accounts, transfers and print models took an empty code: its
// schema update keeps their rows, the empty code taken as none (a print
// model's as its key, a model needing a code), and the columns refuse the
// empty text from then on (the print models' no code either).
TEST_P(EsquemaPassosTest, AYearMadeBeforeGetsTheCodesThatRefuseTheEmptyText) {
  struct Tabela {
    const char *nome, *criacao, *linhas, *coluna, *antes, *valores, *codigo;
  };
  const Tabela tabelas[] = {
      {"Conta", "IdConta INTEGER PRIMARY KEY, CodConta VARCHAR(20), DescConta VARCHAR(50)",
       "(1, '', 'Caixa'), (2, 'BPI', 'Ordenados')", "CodConta", "IdConta, ", "7, ", nullptr},
      {"ExportMaster", "NumExport INTEGER NOT NULL PRIMARY KEY, FileExport VARCHAR(200), DescExport VARCHAR(50)",
       "(1, '', 'Março'), (2, 'banco/ps2.txt', 'Abril')", "FileExport", "NumExport, ", "7, ", nullptr},
      {"Modelos", "IdModelo INTEGER PRIMARY KEY, CodModelo VARCHAR(10), DescModelo VARCHAR(50)",
       "(1, '', 'Da casa'), (2, 'RECBASE', 'Recibo')", "CodModelo", "IdModelo, ", "7, ", "1"},
  };
  for (const Tabela &tb : tabelas) {
    ex(QStringLiteral("DROP TABLE %1").arg(QLatin1String(tb.nome)));
    ex(QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(tb.nome), QLatin1String(tb.criacao)));
    ex(QStringLiteral("INSERT INTO %1 VALUES %2").arg(QLatin1String(tb.nome), QLatin1String(tb.linhas)));
  }
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 119, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  for (const Tabela &tb : tabelas) {
    SCOPED_TRACE(tb.nome);
    // Both rows kept, the empty code now none.
    const QVariant codigo = v(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
            .arg(QLatin1String(tb.coluna), QLatin1String(tb.nome), QString::fromLatin1(tb.criacao).section(' ', 0, 0)));
    if (tb.codigo)
      EXPECT_EQ(codigo.toString(), QLatin1String(tb.codigo));
    else
      EXPECT_TRUE(codigo.isNull()) << codigo.toString().toStdString();
    EXPECT_EQ(v(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tb.nome))).toInt(), 2);
    semTextoVazio(*conn, QLatin1String(tb.nome), QLatin1String(tb.coluna), QLatin1String(tb.antes),
                  QLatin1String(tb.valores), tb.codigo != nullptr);
  }
}

} // namespace

// A step that commits at its end is done while its marker is there, whatever
// else of it the year lacks; steps 21 to 23, which commit their columns before
// their later statements, are needed while anything they add is missing.
TEST_P(EsquemaPassosTest, WhichStepsTheMarkerAloneDecides) {
  const struct {
    int indice;
    const char *sql;
    MotorActualizacao::Estado estado;
  } casos[] = {
      {24, "DROP TABLE DAAnexoJDT", MotorActualizacao::Estado::Feito},
      {25, "DROP TABLE Movimento", MotorActualizacao::Estado::Feito},
      {19, "ALTER TABLE Listagens DROP COLUMN ImpressoraListagem", MotorActualizacao::Estado::Feito},
      {23, "ALTER TABLE Funcionario DROP COLUMN CtrDiasFAntPessoa", MotorActualizacao::Estado::Necessario},
      {45, "DROP TABLE ClasseFLin", MotorActualizacao::Estado::Feito},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.sql);
    ex(QString::fromLatin1(c.sql));
    EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(c.indice)).estado, c.estado);
  }
}

QV_INSTANTIATE_DB_TEST(EsquemaPassosTest);
