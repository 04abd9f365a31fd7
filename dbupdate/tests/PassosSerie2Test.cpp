// The company-year update steps 19 to 61 on both engines. Each step is run
// on a year in the layout before it (made by the test from a new year: what
// the step adds taken away), adds exactly what it declares, moves its data
// (a value filled from another, a table of an earlier form rebuilt with its
// rows, a code recoded once) and changes nothing when run again. The whole
// series from the oldest layout gives a year equal to a new one, rows kept.
// A step that fails half way leaves the year as it was before that step.
#include "dbupdate/PassosSerie2.h"
#include "dbupdate/MotorActualizacao.h"
#include "dbupdate/clsActualizaBD.h"

#include "DescricaoBase.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace {

using MotorActualizacao::Estado;

const SchemaCatalogue &cat() {
  return SchemaCatalogue::of(DatabaseKind::CompanyYear);
}

class PassosSerie2Test : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(cat().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  void exec(const QString &sql) {
    ASSERT_TRUE(conn->exec(sql)) << sql.toStdString() << " " << conn->lastError().toStdString();
  }
  QString valor(const QString &sql) {
    const QVariant v = conn->scalar(sql);
    EXPECT_TRUE(v.isValid()) << sql.toStdString() << " " << conn->lastError().toStdString();
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
  }
  bool temColuna(const QString &t, const QString &c) { return conn->columnExists(t, c); }

  // Takes away what a step adds, as the year stood before it: its indexes,
  // its columns (with the indexes over them), its tables; a renamed column
  // gets its former name back.
  void antesDe(const PassoActualizacao &p) {
    const DbDialect &d = conn->dialect();
    QStringList tabelas;
    for (const SchemaOperation &op : p.operacoes.operations())
      if (op.kind == SchemaOperation::Kind::AddTable)
        tabelas << op.table.toLower();
    const auto ops = p.operacoes.operations();
    for (auto it = ops.crbegin(); it != ops.crend(); ++it) {
      const SchemaOperation &op = *it;
      if (op.kind == SchemaOperation::Kind::Data)
        continue;
      const TableDef *t = cat().table(op.table);
      ASSERT_TRUE(t) << op.table.toStdString();
      switch (op.kind) {
      case SchemaOperation::Kind::AddIndex:
        exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.quoteIdentifier(op.name)));
        break;
      case SchemaOperation::Kind::AddColumn:
        if (tabelas.contains(op.table.toLower()) || !conn->columnExists(t->name, op.name))
          break;
        for (const IndexDef &i : t->indexes)
          if (i.columns.contains(op.name, Qt::CaseInsensitive))
            exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.quoteIdentifier(i.name)));
        exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                 .arg(d.quoteIdentifier(t->name), d.quoteIdentifier(op.name)));
        break;
      case SchemaOperation::Kind::RenameColumn:
        if (!conn->columnExists(t->name, op.from)) {
          ColumnDef antiga = *t->column(op.name);
          antiga.name = op.from;
          exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                   .arg(d.quoteIdentifier(t->name), SchemaCatalogue::columnSql(antiga, d, false)));
        }
        break;
      case SchemaOperation::Kind::AddTable:
        exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(d.quoteIdentifier(t->name)));
        break;
      default:
        break;
      }
    }
  }
  QList<int> necessarios() {
    QList<int> n;
    for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::CompanyYear)) {
      const auto s = MotorActualizacao::sonda(*conn, cat(), p);
      EXPECT_NE(s.estado, Estado::Falhou) << p.indice << " " << s.erro.toStdString();
      if (s.estado == Estado::Necessario)
        n << p.indice;
    }
    return n;
  }
  QMap<QString, QStringList> novoAno() {
    QString nome;
    auto nova = testdb::openFresh(engine(), &nome);
    EXPECT_TRUE(nova);
    if (!nova)
      return {};
    QString erro;
    EXPECT_TRUE(cat().createDatabase(*nova, &erro, testdb::relogio())) << erro.toStdString();
    auto r = descreve(*nova);
    nova.reset();
    testdb::dropDatabase(engine(), nome);
    r.remove(QStringLiteral("infoesquema"));
    return r;
  }
  QMap<QString, QStringList> agora() {
    auto r = descreve(*conn);
    r.remove(QStringLiteral("infoesquema"));
    return r;
  }
};

// One step: the rows put into the year in the layout before it, and what a
// query reads once it ran.
struct Caso {
  int indice;
  QStringList preparar;
  QString consulta;
  QString esperado;
};

const QList<Caso> &casos() {
  static const QList<Caso> c = {
      {19, {}, QStringLiteral("SELECT COUNT(ImpressoraModelo) FROM Modelos"), QStringLiteral("0")},
      // The end-of-contract warning comes over under its new name.
      {20,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, AvisaFimContratoPessoa, DataEspecialPessoa) "
                       "VALUES ('1', 'Ana', 30, '2024-05-01')")},
       QStringLiteral("SELECT AvisoFimContratoPessoa || ' ' || DatEspecialPessoa FROM Funcionario WHERE NumPessoa = "
                      "'1'"),
       QStringLiteral("30 2024-05-01")},
      {21, {}, QStringLiteral("SELECT COUNT(*) FROM CRSS WHERE NumCRSS IS NOT NULL"), QStringLiteral("0")},
      {22,
       {QStringLiteral("INSERT INTO ExportMaster (NumExport, DescExport) VALUES (1, 'Junho')")},
       QStringLiteral("SELECT TpFileExport FROM ExportMaster"),
       QStringLiteral("0")},
      // The holiday control starts from the year's holiday days.
      {23,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, DiasFeriasFunc) VALUES ('1', 'Ana', 22)"),
        QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, DiasFeriasFunc) VALUES ('2', 'Rui', NULL)")},
       QStringLiteral("SELECT CAST(CtrDiasFAnoPessoa AS INTEGER) || ' ' || CAST(CtrDiasFAntPessoa AS INTEGER) || ' ' "
                      "|| COALESCE((SELECT CAST(CtrDiasFAnoPessoa AS INTEGER) FROM Funcionario WHERE NumPessoa = "
                      "'2'), -1) FROM Funcionario WHERE NumPessoa = '1'"),
       QStringLiteral("22 0 -1")},
      {24, {}, QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT"), QStringLiteral("0")},
      {25,
       {QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('R1', 'Base')")},
       QStringLiteral("SELECT MovCodRem + ProcMovCodRem FROM CodRemuneracoes"),
       QStringLiteral("0")},
      {26,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       QStringLiteral("SELECT SujMaxSSPessoa FROM Funcionario"),
       QStringLiteral("0")},
      {27,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       QStringLiteral("SELECT '[' || FotoPessoa || ']' FROM Funcionario"),
       QStringLiteral("[]")},
      {28, {}, QStringLiteral("SELECT COUNT(*) FROM Listagens WHERE FormListagem <> 0"), QStringLiteral("0")},
      {29,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       QStringLiteral("SELECT ST1Pessoa + ST6Pessoa FROM Funcionario"),
       QStringLiteral("0")},
      {30,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, HistorialPessoa) VALUES ('1', 'Ana', "
                       "'Admitida em 2019')")},
       QStringLiteral("SELECT HistorialPessoa FROM Funcionario"),
       QStringLiteral("Admitida em 2019")},
      {31, {}, QStringLiteral("SELECT COUNT(*) FROM HorarioDia"), QStringLiteral("0")},
      // The cost centres already there are active.
      {32,
       {QStringLiteral("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('C1', 'Loja')")},
       QStringLiteral("SELECT ActivoCCusto FROM CCusto"),
       QStringLiteral("1")},
      {33, {}, QStringLiteral("SELECT COUNT(*) FROM Diario"), QStringLiteral("0")},
      {34, {}, QStringLiteral("SELECT COUNT(*) FROM TipoFalta WHERE IdCCusto <> 0"), QStringLiteral("0")},
      {35, {}, QStringLiteral("SELECT COUNT(*) FROM Contrato WHERE IdCCusto <> 0"), QStringLiteral("0")},
      {36,
       {QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('R1', 'Base')")},
       QStringLiteral("SELECT ImpDiaRem + ImpHoraRem + ImpVUnitRem FROM CodRemuneracoes"),
       QStringLiteral("0")},
      {37, {}, QStringLiteral("SELECT COUNT(*) FROM Movimento"), QStringLiteral("0")},
      {38, {}, QStringLiteral("SELECT COUNT(*) FROM TipoFalta WHERE DTipoFalta <> 0"), QStringLiteral("0")},
      {41, {}, QStringLiteral("SELECT COUNT(*) FROM Ecran"), QStringLiteral("0")},
      {42, {}, QStringLiteral("SELECT COUNT(*) FROM Regra"), QStringLiteral("0")},
      {43,
       {QStringLiteral("INSERT INTO Paises (CodPais, DescPais) VALUES ('999', 'Atlântida')")},
       QStringLiteral("SELECT AnoActPais FROM Paises WHERE CodPais = '999'"),
       QStringLiteral("0")},
      {44, {}, QStringLiteral("SELECT COUNT(*) FROM CfgMail"), QStringLiteral("0")},
      {45,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       QStringLiteral("SELECT IdClasseF FROM Funcionario"),
       QStringLiteral("0")},
      {46, {}, QStringLiteral("SELECT COUNT(*) FROM PremioLin"), QStringLiteral("0")},
      {47, {}, QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE Premio <> 0"), QStringLiteral("0")},
      {49,
       {QStringLiteral("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('C1', 'Loja')")},
       QStringLiteral("SELECT IdRemCCF1 + IdRemCCF5 FROM CCusto"),
       QStringLiteral("0")},
      {50,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       QStringLiteral("SELECT CAST(MinSSPessoa AS INTEGER) FROM Funcionario"),
       QStringLiteral("0")},
      // The meal allowance is exempt as a whole; the base pay is not.
      {51,
       {QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, SR) VALUES ('SR', 'Sub. Refeição', 1)"),
        QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('R1', 'Base')")},
       QStringLiteral("SELECT (SELECT IsentoGlobalSSRem + IsentoGlobalIRSRem FROM CodRemuneracoes WHERE CodRem = "
                      "'SR') || ' ' || (SELECT IsentoGlobalSSRem FROM CodRemuneracoes WHERE CodRem = 'R1')"),
       QStringLiteral("2 0")},
      {52,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       QStringLiteral("SELECT CAST(MaxSSPessoa AS INTEGER) FROM Funcionario"),
       QStringLiteral("0")},
      // The 2011 census: full time, the qualification level 6 is 7 now, the
      // working-time organisation 2 is 3, the ten working-time types.
      {53,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, BsQualificacaoPessoa, BsHorario) VALUES "
                       "('1', 'Ana', 6, 2)")},
       QStringLiteral("SELECT BsQualificacaoPessoa || ' ' || BsHorario || ' ' || (SELECT CodDurTempo FROM "
                      "TipoDurTempo T WHERE T.IdDurTempo = F.IdDurTempo) || ' ' || (SELECT COUNT(*) FROM "
                      "TipoDurTempo) FROM Funcionario F"),
       QStringLiteral("7 3 11 10")},
      {54, {}, QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos"), QStringLiteral("0")},
      {55,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       QStringLiteral("SELECT CAST(SNSFPessoa AS INTEGER) FROM Funcionario"),
       QStringLiteral("0")},
      {56, {}, QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo"), QStringLiteral("0")},
      // The meal allowance's income type is A21.
      {57,
       {QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, SR) VALUES ('SR', 'Sub. Refeição', 1)")},
       QStringLiteral("SELECT T.CodRend FROM CodRemuneracoes C INNER JOIN TipoRendimento T ON T.IdRend = "
                      "C.IdTR2Rem"),
       QStringLiteral("A21")},
      {58, {}, QStringLiteral("SELECT COUNT(*) FROM DMRLinha"), QStringLiteral("0")},
      {59,
       {QStringLiteral("INSERT INTO Seguradora (CodSeguradora, DescSeguradora) VALUES ('S1', 'Segura')")},
       QStringLiteral("SELECT '[' || APSeguradora || CNSeguradora || ']' FROM Seguradora"),
       QStringLiteral("[]")},
      {60,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       QStringLiteral("SELECT '[' || NIBContaRefPessoa || ']' || IdContaRef FROM Funcionario"),
       QStringLiteral("[]0")},
      {61,
       {QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       QStringLiteral("SELECT '[' || IBANContaPessoa || SwiftContaPessoa || ContaFCTPessoa || ']' FROM Funcionario"),
       QStringLiteral("[]")},
  };
  return c;
}

TEST_P(PassosSerie2Test, EachStepBringsTheLayoutBeforeItToTodaysAndChangesNothingTheSecondTime) {
  const auto esperado = novoAno();
  for (const Caso &c : casos()) {
    SCOPED_TRACE(c.indice);
    const PassoActualizacao &p = passo(c.indice);
    antesDe(p);
    for (const QString &sql : c.preparar)
      exec(sql);
    EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), p).estado, Estado::Necessario);
    const auto r = MotorActualizacao::executa(*conn, cat(), p);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_FALSE(r.jaFeito);
    EXPECT_EQ(valor(c.consulta), c.esperado);
    EXPECT_EQ(diferencas(agora(), esperado), "");
    const auto depois = descreve(*conn);
    const auto outra = MotorActualizacao::executa(*conn, cat(), p);
    EXPECT_TRUE(outra.ok && outra.jaFeito) << outra.erro.toStdString();
    EXPECT_EQ(diferencas(descreve(*conn), depois), "");
    EXPECT_EQ(valor(c.consulta), c.esperado);
    for (const char *t : {"Funcionario", "CodRemuneracoes", "CCusto", "Seguradora", "ExportMaster", "Paises"})
      exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
  }
}

// The whole series from the oldest layout: every step of the year, needed
// exactly, run in index order, gives a new year's layout with the rows kept.
TEST_P(PassosSerie2Test, TheWholeSeriesFromTheOldestLayoutGivesANewYearWithItsRows) {
  const auto esperado = novoAno();
  const auto &todos = PassosActualizacao::de(DatabaseKind::CompanyYear);
  for (auto it = todos.crbegin(); it != todos.crend(); ++it)
    antesDe(*it);
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, NumBenefPessoa, DiasFeriasFunc, "
                      "AvisaFimContratoPessoa) VALUES ('7', 'Ana Lopes', '11234567892', 22, 15)"));
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, SR) VALUES ('SR', 'Sub. Refeição', 1)"));
  QList<int> feitos;
  for (const PassoActualizacao &p : todos) {
    const auto s = MotorActualizacao::sonda(*conn, cat(), p);
    ASSERT_NE(s.estado, Estado::Falhou) << p.indice << " " << s.erro.toStdString();
    if (s.estado == Estado::Feito)
      continue;
    const auto r = MotorActualizacao::executa(*conn, cat(), p);
    ASSERT_TRUE(r.ok) << p.indice << " " << r.erro.toStdString();
    feitos << p.indice;
  }
  // The movements' hour and the work plans' indexes come with the tables
  // steps 25 and 32 make as declared today: steps 37 and 33 find them there;
  // so does step 22 the transfer files' column of the accounts table that
  // step 1 makes.
  QList<int> todosIndices;
  for (const PassoActualizacao &p : todos)
    if (p.indice != 22 && p.indice != 33 && p.indice != 37 && !p.semRotina)
      todosIndices << p.indice;
  EXPECT_EQ(feitos, todosIndices) << [&] {
    std::string d;
    for (int i : todosIndices)
      if (!feitos.contains(i))
        d += " -" + std::to_string(i);
    for (int i : feitos)
      if (!todosIndices.contains(i))
        d += " +" + std::to_string(i);
    return d;
  }();
  EXPECT_EQ(diferencas(agora(), esperado), "");
  EXPECT_TRUE(necessarios().isEmpty());
  EXPECT_EQ(valor(QStringLiteral("SELECT NomePessoa || ' ' || NumBenefPessoa || ' ' || CAST(CtrDiasFAnoPessoa AS "
                                 "INTEGER) || ' ' || AvisoFimContratoPessoa FROM Funcionario")),
            QStringLiteral("Ana Lopes 11234567892 22 15"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IsentoGlobalSSRem || ' ' || (SELECT CodRend FROM TipoRendimento WHERE "
                                 "IdRend = IdTR2Rem) FROM CodRemuneracoes")),
            QStringLiteral("1 A21"));
}

// A table of an earlier form, without its key, is rebuilt with its rows (the
// activity codes before 2003, the monthly declarations of the automatic
// update): nothing that holds rows is dropped; a rebuilt unique index
// refuses a duplicate, and then the step leaves the year as it was.
TEST_P(PassosSerie2Test, ATableOfAnEarlierFormIsRebuiltWithItsRowsAndADuplicateUndoesTheStep) {
  antesDe(passo(20));
  exec(QStringLiteral("CREATE TABLE TabCAE (CodCAE VARCHAR(10), DescCAE VARCHAR(50))"));
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('01110', 'Cereais'), ('47190', 'Comércio')"));
  auto r = MotorActualizacao::executa(*conn, cat(), passo(20));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TabCAE WHERE IdCAE IS NOT NULL")), QStringLiteral("2"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DescCAE FROM TabCAE WHERE CodCAE = '47190'")), QStringLiteral("Comércio"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO TabCAE (CodCAE) VALUES ('01110')")));

  antesDe(passo(20));
  exec(QStringLiteral("CREATE TABLE TabCAE (CodCAE VARCHAR(10), DescCAE VARCHAR(50))"));
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('01110', 'Cereais'), ('01110', 'Repetido')"));
  const auto antes = descreve(*conn);
  r = MotorActualizacao::executa(*conn, cat(), passo(20));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.erro.isEmpty());
  EXPECT_EQ(diferencas(descreve(*conn), antes), "");
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TabCAE")), QStringLiteral("2"));

  // The monthly declaration's table of an earlier form, by the step and by
  // the automatic update alike.
  for (int vez = 0; vez < 2; ++vez) {
    exec(QStringLiteral("DROP TABLE DMR"));
    exec(QStringLiteral("CREATE TABLE DMR (CodDMR VARCHAR(10), DescDMR VARCHAR(60), NumPeriodo INTEGER)"));
    exec(QStringLiteral("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('2013-03', 'Março', 3)"));
    if (vez == 0) {
      r = MotorActualizacao::executa(*conn, cat(), passo(58));
      ASSERT_TRUE(r.ok) << r.erro.toStdString();
    } else {
      clsActualizaBD a;
      ASSERT_TRUE(a.FazActDMR2013(*conn)) << a.Mensagem.toStdString();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT DescDMR || ' ' || NumPeriodo || ' ' || ProcDMR FROM DMR WHERE IdDMR IS "
                                   "NOT NULL")),
              QStringLiteral("Março 3 0"));
  }
}

// Every phase of a step is inside its transaction: one that fails after its
// columns were added (a fill that cannot be made) leaves none of them, and
// the step is still needed.
TEST_P(PassosSerie2Test, AStepThatFailsAfterItsColumnsLeavesTheYearAsItWas) {
  for (int i : {20, 21, 22, 23}) {
    SCOPED_TRACE(i);
    antesDe(passo(i));
    const auto antes = descreve(*conn);
    PassoActualizacao p = passo(i);
    p.operacoes.data(QStringLiteral("UPDATE TabelaQueNaoExiste SET x = 1"));
    const auto r = MotorActualizacao::executa(*conn, cat(), p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(diferencas(descreve(*conn), antes), "");
    EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(i)).estado, Estado::Necessario);
    ASSERT_TRUE(MotorActualizacao::executa(*conn, cat(), passo(i)).ok);
  }
}

// Values recoded from what they were are recoded once: the 2011 census run
// on a year that has its marker changes no qualification level again, and
// a layout a step cannot be probed on (the movements' hour without the
// movements) is told, not taken for a need.
TEST_P(PassosSerie2Test, RecodingsRunOnceAndALayoutNoStepKnowsIsTold) {
  antesDe(passo(53));
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, BsQualificacaoPessoa) VALUES ('1', 'Ana', 5)"));
  ASSERT_TRUE(MotorActualizacao::executa(*conn, cat(), passo(53)).ok);
  // Only the establishment's column is missing now: the step is needed again.
  exec(QStringLiteral("ALTER TABLE Estabelecimento DROP COLUMN IdRUEstabelecimento"));
  ASSERT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(53)).estado, Estado::Necessario);
  ASSERT_TRUE(MotorActualizacao::executa(*conn, cat(), passo(53)).ok);
  EXPECT_EQ(valor(QStringLiteral("SELECT BsQualificacaoPessoa FROM Funcionario")), QStringLiteral("6"));

  exec(QStringLiteral("DROP TABLE Movimento"));
  const auto s = MotorActualizacao::sonda(*conn, cat(), passo(37));
  EXPECT_EQ(s.estado, Estado::Falhou);
  EXPECT_TRUE(s.erro.contains(QStringLiteral("Movimento"))) << s.erro.toStdString();
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(37));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(conn->tableExists(QStringLiteral("Movimento")));
}

QV_INSTANTIATE_DB_TEST(PassosSerie2Test);

} // namespace
