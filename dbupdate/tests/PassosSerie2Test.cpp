// The company-year update steps 19 to 61 on both engines. Each step is run
// on a year in the layout before it (made by the test from a new year: what
// the step adds taken away), adds exactly what it declares, moves its data
// (a value filled from another, a table of an earlier form rebuilt with its
// rows, a code recoded once) and changes nothing when run again. The whole
// series from the oldest layout gives a year equal to a new one, rows kept.
// A step that fails half way leaves the year as it was before that step.
#include "dbupdate/PassosSerie2.h"
#include "dbupdate/ListaPassos.h"
#include "dbupdate/MotorActualizacao.h"
#include "dbupdate/clsActualizaBD.h"

#include "dbupdate/frmActBD.h"

#include "DescricaoBase.h"
#include "PassosSerie2Base.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>
#include <vector>

namespace {

using MotorActualizacao::Estado;

const SchemaCatalogue &cat() {
  return SchemaCatalogue::of(DatabaseKind::CompanyYear);
}

// One step: the rows put into the year in the layout before it, and what a
// query reads once it ran.
struct Caso {
  int indice;
  QStringList preparar;
  QString consulta; // none: the rows of the earlier forms are the check
  QString esperado;
  // Tables the year holds in an earlier form, with a row ("Tabela" or
  // "Tabela-Coluna": without that column as well as its key).
  QStringList anteriores = {};
};

// Steps 19 to 30: from the printers to the whole-month absence.
QList<Caso> casosDosPassos19a30() {
  auto q = [](const char *t) { return QString::fromUtf8(t); };
  return {
      {19,
       {q("INSERT INTO Modelos (CodModelo, DescModelo) VALUES ('CASA', 'O da casa')"),
        q("INSERT INTO Listagens (NumListagem, DescListagem) VALUES (5, 'Pessoal')")},
       q("SELECT DescModelo || ' ' || COALESCE(ImpressoraModelo, 'sem') || ' ' || (SELECT COALESCE(ImpressoraListagem, "
         "'sem') FROM Listagens WHERE NumListagem = 5) FROM Modelos WHERE CodModelo = 'CASA'"),
       q("O da casa sem sem")},
      // The end-of-contract warning and special date come over under their
      // new names and in their declared types.
      {20,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa, AvisaFimContratoPessoa, DataEspecialPessoa) VALUES ('1', "
          "'Ana', 30, '2024-05-01')")},
       q("SELECT AvisoFimContratoPessoa || ' ' || DatEspecialPessoa FROM Funcionario WHERE NumPessoa = '1'"),
       q("30 2024-05-01")},
      // Every centre takes the open company's number.
      {21,
       {q("INSERT INTO CRSS (CodCRSS, DescCRSS) VALUES ('11', 'Lisboa'), ('13', 'Porto')")},
       q("SELECT MIN(NumCRSS) || ' ' || MAX(NumCRSS) FROM CRSS"),
       q("20012345678 20012345678")},
      {22,
       {q("INSERT INTO ExportMaster (NumExport, DescExport) VALUES (1, 'Junho')"),
        q("INSERT INTO Conta (CodConta, DescConta) VALUES ('C1', 'Banco')")},
       q("SELECT TpFileExport || ' ' || (SELECT TpFileConta || ' ' || COALESCE(CodMovConta, 'sem') FROM Conta) FROM "
         "ExportMaster"),
       q("0 0 sem")},
      // The holiday control starts from the year's holiday days.
      {23,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa, DiasFeriasFunc) VALUES ('1', 'Ana', 22)"),
        q("INSERT INTO Funcionario (NumPessoa, NomePessoa, DiasFeriasFunc) VALUES ('2', 'Rui', NULL)")},
       q("SELECT CAST(CtrDiasFAnoPessoa AS INTEGER) || ' ' || CAST(CtrDiasFAntPessoa AS INTEGER) || ' ' || "
         "COALESCE((SELECT CAST(CtrDiasFAnoPessoa AS INTEGER) FROM Funcionario WHERE NumPessoa = '2'), -1) FROM "
         "Funcionario WHERE NumPessoa = '1'"),
       q("22 0 -1")},
      {24, {}, {}, {}, {q("DAnual"), q("DAAnexoJ")}},
      {25,
       {q("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('R1', 'Base')")},
       q("SELECT MovCodRem + ProcMovCodRem FROM CodRemuneracoes"),
       q("0"),
       {q("Movimento")}},
      {26,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       q("SELECT SujMaxSSPessoa FROM Funcionario"),
       q("0"),
       {q("PlanoFerias")}},
      {27,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       q("SELECT '[' || FotoPessoa || ']' FROM Funcionario"),
       q("[]")},
      {28,
       {q("INSERT INTO Listagens (NumListagem, DescListagem) VALUES (5, 'Pessoal')"),
        q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       q("SELECT FormListagem || ' ' || (SELECT COALESCE(ObsMtFuncionario, 'sem') FROM Funcionario) FROM Listagens"),
       q("0 sem")},
      {29,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       q("SELECT (ST1Pessoa + ST6Pessoa) || ' ' || COALESCE(Obs1Pessoa, Dt6Pessoa, 'sem') FROM Funcionario"),
       q("0 sem")},
      // The whole-month absence starts at 0; the former mark is given up.
      {30,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa, HistorialPessoa) VALUES ('1', 'Ana', 'Admitida em 2019')"),
        q("INSERT INTO HorasRecibo (IdRecibo, FaltouMesCompleto) VALUES (10, 1)")},
       q("SELECT HistorialPessoa || ' ' || (SELECT CAST(HorasFaltaMesCompleto AS INTEGER) || ' ' || "
         "CAST(DiasFaltaMesCompleto AS INTEGER) FROM HorasRecibo) FROM Funcionario"),
       q("Admitida em 2019 0 0")},
  };
}

// Steps 31 to 47: from the timetables to the prizes.
QList<Caso> casosDosPassos31a47() {
  auto q = [](const char *t) { return QString::fromUtf8(t); };
  return {
      {31, {}, {}, {}, {q("Horario"), q("HorarioDia")}},
      // The cost centres already there are active; a leftover day-places table goes.
      {32,
       {q("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('C1', 'Loja')"),
        q("CREATE TABLE DiarioLocal (IdDiario INTEGER, Local VARCHAR(10))")},
       q("SELECT ActivoCCusto FROM CCusto"),
       q("1"),
       {q("Diario")}},
      {33,
       {q("INSERT INTO Diario (IdPessoa, DtDiario) VALUES (1, '2026-03-02'), (1, '2026-03-03'), (2, '2026-03-02')")},
       q("SELECT COUNT(*) FROM Diario"),
       q("3")},
      {34,
       {q("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('XX', 'Outra')"),
        q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       q("SELECT (SELECT IdCCusto FROM TipoFalta WHERE CodTipoFalta = 'XX') || ' ' || (SELECT CAST(MinHEPessoa AS "
         "INTEGER) FROM Funcionario)"),
       q("0 0")},
      {35,
       {q("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('XX', 'Outro')")},
       q("SELECT IdCCusto FROM Contrato WHERE CodContrato = 'XX'"),
       q("0")},
      {36,
       {q("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('R1', 'Base')")},
       q("SELECT ImpDiaRem + ImpHoraRem + ImpVUnitRem FROM CodRemuneracoes"),
       q("0")},
      {37,
       {q("INSERT INTO Movimento (IdPessoa, ObsMov) VALUES (1, 'Turno')")},
       q("SELECT ObsMov || ' ' || COALESCE(HoraMov, 'sem') FROM Movimento"),
       q("Turno sem")},
      {38,
       {q("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('XX', 'Outra')")},
       q("SELECT DTipoFalta FROM TipoFalta WHERE CodTipoFalta = 'XX'"),
       q("0")},
      {41, {}, {}, {}, {q("Ecran")}},
      {42, {}, {}, {}, {q("Regra-SNRegra")}},
      {43,
       {q("INSERT INTO Paises (CodPais, DescPais) VALUES ('999', 'Atlântida')")},
       q("SELECT AnoActPais FROM Paises WHERE CodPais = '999'"),
       q("0")},
      {44, {}, {}, {}, {q("CfgMail")}},
      {45,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       q("SELECT IdClasseF FROM Funcionario"),
       q("0"),
       {q("ClasseF")}},
      // An earlier table's lines that already hold their closing mark keep it.
      {46,
       {q("UPDATE PremioLin SET Processado = 1")},
       q("SELECT Processado FROM PremioLin"),
       q("1"),
       {q("Premio"), q("PremioLin")}},
      {47,
       {q("INSERT INTO Reclassificado (IdPessoa, CodRem) VALUES (1, 'R1')"),
        q("INSERT INTO PremioLin (IdPremio) VALUES (1)")},
       q("SELECT CodRem || ' ' || Premio || ' ' || (SELECT Processado FROM PremioLin) FROM Reclassificado"),
       q("R1 0 0")},
  };
}

// Steps 49 to 61: from the cost centres' pay codes to the compensation funds.
QList<Caso> casosDosPassos49a61() {
  auto q = [](const char *t) { return QString::fromUtf8(t); };
  return {
      {49,
       {q("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('C1', 'Loja')")},
       q("SELECT IdRemCCF1 + IdRemCCF5 FROM CCusto"),
       q("0")},
      {50,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       q("SELECT CAST(MinSSPessoa AS INTEGER) FROM Funcionario"),
       q("0")},
      // The meal allowance is exempt as a whole; the base pay is not; the
      // codes there have no notes.
      {51,
       {q("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, SR) VALUES ('SR', 'Sub. Refeição', 1)"),
        q("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('R1', 'Base')")},
       q("SELECT (SELECT IsentoGlobalSSRem + IsentoGlobalIRSRem FROM CodRemuneracoes WHERE CodRem = 'SR') || ' ' || "
         "(SELECT IsentoGlobalSSRem || ' ' || CAST(LimIsentoSSRem + SjProgTxRem AS INTEGER) || ' ' || SjProgRem || "
         "' ' || COALESCE(NotasRem, 'sem notas') FROM CodRemuneracoes WHERE CodRem = 'R1')"),
       q("2 0 0 0 sem notas")},
      {52,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       q("SELECT CAST(MaxSSPessoa AS INTEGER) FROM Funcionario"),
       q("0")},
      // The 2011 census: full time, the qualification level 6 is 7 now, the
      // working-time organisation 2 is 3, the ten working-time types.
      // The employee's IRCT application and the establishment's identifier
      // start empty; the earlier census work tables go.
      {53,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa, BsQualificacaoPessoa, BsHorario) VALUES ('1', 'Ana', 6, "
          "2)"),
        q("INSERT INTO Estabelecimento (CodEstabelecimento) VALUES ('1')"),
        q("CREATE TABLE TAB_QP13 (Cod VARCHAR(10))"), q("CREATE TABLE TAB_QP24 (Cod VARCHAR(10))")},
       q("SELECT BsQualificacaoPessoa || ' ' || BsHorario || ' ' || (SELECT CodDurTempo FROM TipoDurTempo T WHERE "
         "T.IdDurTempo = F.IdDurTempo) || ' ' || (SELECT COUNT(*) FROM TipoDurTempo) || ' ' || ReformaPessoa || ' ' "
         "|| COALESCE(AppIRCTPessoa, -1) || ' ' || (SELECT COALESCE(IdRUEstabelecimento, -1) FROM Estabelecimento) "
         "FROM Funcionario F"),
       q("7 3 11 10 1 -1 -1")},
      {54,
       {q("INSERT INTO LinhasRecibos (IdRecibo, NumLinha, CodRemLinha) VALUES (1, 1, 'VB')"),
        q("INSERT INTO ResumoRecibo (IdRecibo) VALUES (1)")},
       q("SELECT CodRemLinha || ' ' || Art99 || ' ' || (SELECT CAST(TotalEspIRS AS INTEGER) FROM ResumoRecibo) FROM "
         "LinhasRecibos"),
       q("VB 0 0")},
      {55,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       q("SELECT CAST(SNSFPessoa AS INTEGER) FROM Funcionario"),
       q("0")},
      {56,
       {q("INSERT INTO ResumoRecibo (IdRecibo) VALUES (1)")},
       q("SELECT CAST(SobreTaxaIRS AS INTEGER) || ' ' || CAST(RemMinGarantida AS INTEGER) || ' ' || "
         "CAST(TotIRSSobreTaxa AS INTEGER) FROM ResumoRecibo"),
       q("0 0 0")},
      // The meal allowance's income type is A21; the types carry their notes.
      {57,
       {q("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, SR) VALUES ('SR', 'Sub. Refeição', 1)")},
       q("SELECT T.CodRend || ' ' || (SELECT ObsRend FROM TipoRendimento WHERE CodRend = 'A') FROM CodRemuneracoes C "
         "INNER JOIN TipoRendimento T ON T.IdRend = C.IdTR2Rem"),
       q("A21 Rendimentos de trabalho dependente (incluindo os dispensados de retenção)")},
      {58, {}, {}, {}, {q("DMR")}},
      {59,
       {q("INSERT INTO Seguradora (CodSeguradora, DescSeguradora) VALUES ('S1', 'Segura')")},
       q("SELECT '[' || APSeguradora || CNSeguradora || ']' FROM Seguradora"),
       q("[]")},
      {60,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')")},
       q("SELECT '[' || NIBContaRefPessoa || ']' || IdContaRef FROM Funcionario"),
       q("[]0")},
      // The employees there are in the funds (no exclusion of their own).
      {61,
       {q("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')"),
        q("INSERT INTO Conta (CodConta, DescConta) VALUES ('C1', 'Banco')")},
       q("SELECT '[' || IBANContaPessoa || SwiftContaPessoa || ContaFCTPessoa || '] ' || CAST(SaldoFCTPessoa AS "
         "INTEGER) || ' ' || COALESCE(ExcluirFCTPessoa, -1) || ' ' || (SELECT COALESCE(IBANConta, SwiftConta, "
         "'sem') FROM Conta) FROM Funcionario"),
       q("[] 0 -1 sem"),
       {q("FCT_Cfg")}},
  };
}

const QList<Caso> &casos() {
  static const QList<Caso> c = casosDosPassos19a30() + casosDosPassos31a47() + casosDosPassos49a61();
  return c;
}

// Each step through the update window, as the clerk runs it: on a year in
// the layout before it, holding rows, the step is offered, runs, moves its
// data and leaves the layout of a new year; offered again by the service
// button it finds itself done and changes no row.
TEST_P(PassosSerie2Test, EachStepBringsTheLayoutBeforeItToTodaysAndChangesNothingTheSecondTime) {
  const auto esperado = novoAno();
  ClsAppContexto::atual().setAppEmpNSS(QStringLiteral("20012345678"));
  for (const Caso &c : casos()) {
    SCOPED_TRACE(c.indice);
    QString base;
    auto ano = testdb::openFresh(engine(), &base);
    ASSERT_TRUE(ano);
    QString erro;
    ASSERT_TRUE(cat().createDatabase(*ano, &erro, testdb::relogio())) << erro.toStdString();
    std::swap(conn, ano);
    const PassoActualizacao &p = passo(c.indice);
    antesDe(p);
    for (const QString &t : c.anteriores)
      formaAnterior(t);
    for (const QString &sql : c.preparar)
      exec(sql);
    EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), p).estado, Estado::Necessario);
    {
      frmActBD w(DatabaseKind::CompanyYear);
      w.AdoCn = conn.get();
      w.show();
      const QString falha = corre(w, c.indice);
      EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
      EXPECT_FALSE(w.caixa(c.indice)->isEnabled()) << w.log().toStdString();
      if (!c.consulta.isEmpty()) {
        EXPECT_EQ(valor(c.consulta).toStdString(), c.esperado.toStdString());
      }
      for (const QString &t : c.anteriores)
        EXPECT_EQ(guardada(t), QStringLiteral("1")) << t.toStdString();
      // The columns and indexes a later step brings to the tables this one
      // makes are still missing.
      QStringList resto =
          QString::fromStdString(diferencas(agora(), esperado)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      for (const SchemaOperation &op : p.operacoes.operations())
        for (const QString &col : op.without)
          resto.removeIf([&](const QString &x) {
            const QString tabela = op.table.toLower() + QStringLiteral(": ");
            return x.mid(2).startsWith(tabela + col.toLower() + QLatin1Char(' ')) ||
                   x.mid(2).startsWith(tabela + QStringLiteral("index ") + col + QLatin1Char(' '), Qt::CaseInsensitive);
          });
      const std::string r = resto.join(QLatin1Char('\n')).toStdString();
      // Step 31's day lines come without the views of their hours, which are step 33's.
      EXPECT_EQ(c.indice == 51   ? semEntradas(r, {"codremuneracoes: notasrem "})
                : c.indice == 31 ? semEntradas(r, {"horarioper: ", "horariores: "})
                                 : r,
                "");
      const auto depois = descreve(*conn);
      const QStringList linhas = retrato();
      w.Controlo_Click();
      const QString outra = corre(w, c.indice);
      EXPECT_TRUE(outra.isEmpty()) << outra.toStdString();
      EXPECT_FALSE(w.log().contains(QStringLiteral("Já estava feito"))) << w.log().toStdString();
      EXPECT_EQ(diferencas(descreve(*conn), depois), "");
      EXPECT_EQ(retrato(), linhas);
    }
    std::swap(conn, ano);
    ano.reset();
    testdb::dropDatabase(engine(), base);
  }
  ClsAppContexto::repor();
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
  // The salary, an absence and two holiday days, an establishment's
  // postcode with its locality, two slip lines, and participations that had
  // no key of their own: the first series' data moves.
  Cls2004Ano::atual().setCasasDecimais(2);
  exec(QStringLiteral("UPDATE Funcionario SET VencBasePessoa = 1000, HorasSemanaPessoa = 40, HoraDiaPessoa = 8"));
  exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta) SELECT IdPessoa, "
                      "'2026-03-02', 0, 0 FROM Funcionario"));
  exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, NumHorasFeria, HoraDiaPessoa, DuracaoFeria, "
                      "MesPreDefinido) VALUES (1, '2026-08-03', 0, 8, 1, 8), (1, '2026-08-04', 4, 8, 0, 8)"));
  if (!conn->dialect().isSQLite())
    exec(QStringLiteral("ALTER TABLE Estabelecimento ALTER COLUMN CPostEstabelecimento TYPE VARCHAR(30)"));
  exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, CPostEstabelecimento) VALUES ('1', "
                      "'3000-100 Coimbra')"));
  exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, NumLinha, CodRemLinha, TipoRemLinha, DescRemLinha) VALUES "
                      "(1, 1, 'I.R.S.', 1, 'IRS'), (1, 2, 'ZSIND12345', 1, 'Sindicato')"));
  exec(QStringLiteral("CREATE TABLE FormacaoPessoa (IdAccao INTEGER, IdPessoa INTEGER, ObsPartAccao VARCHAR(250), "
                      "NHPartAccao NUMERIC(19,4), AprovPartAccao SMALLINT, NotaPartAccao NUMERIC(19,4))"));
  exec(QStringLiteral("INSERT INTO FormacaoPessoa (IdAccao, IdPessoa, NHPartAccao) VALUES (2, 5, 7.5)"));
  QList<int> feitos;
  for (const PassoActualizacao &p : todos) {
    const auto s = MotorActualizacao::sonda(*conn, cat(), p);
    ASSERT_NE(s.estado, Estado::Falhou) << p.indice << " " << s.erro.toStdString();
    if (s.estado == Estado::Feito)
      continue;
    const auto r =
        MotorActualizacao::executa(*conn, cat(), PassosSerie2::carimbado(p, QStringLiteral("ANA"), QDate(2031, 2, 28)));
    ASSERT_TRUE(r.ok) << p.indice << " " << r.erro.toStdString();
    feitos << p.indice;
  }
  // Step 33 makes the work plans' indexes (step 32 only the one of a plan
  // per employee and day) and the views of the schedules' hours. Step 25 leaves
  // the movements' hour to step 37.
  QList<int> todosIndices;
  for (const PassoActualizacao &p : todos)
    if (!p.semRotina)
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
  // The declaration's tables come in their oldest version's form: its windows add the later versions' columns as
  // they open, each group in one go.
  QStringList falhas;
  clsActualizaBD::ActualizarTabelasDeclaracao(
      *conn, [&](const QString &m, const QString &e) { falhas << m + QStringLiteral(": ") + e; });
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
  // The first series' own defaults and holiday and absence indexes, the
  // establishments' postcode as wide as the older layout had it, and the saved
  // views without the grids' index by window and usage (the views' step brings
  // their four columns alone), and the income types without the version the
  // official list's update brings: there the year differs from a new one.
  QStringList resto =
      QString::fromStdString(diferencas(agora(), esperado)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  resto.removeIf([](const QString &l) {
    for (const char *p : {"ferias: index chk_", "faltas: index chk_", "funcionario: bsqualificacaopessoa ",
                          "funcionario: validapessoa ", "listagens: temlistagem ", "listagens: todoslistagem ",
                          "codremuneracoes: notasrem ", "estabelecimento: cpostestabelecimento ",
                          "layout: index idxlayoutform ", "tiporendimento: verrend "})
      if (l.mid(2).startsWith(QLatin1String(p)))
        return true;
    return false;
  });
  EXPECT_EQ(resto.join(QLatin1Char('\n')), "");
  EXPECT_TRUE(necessarios().isEmpty());
  EXPECT_EQ(valor(QStringLiteral("SELECT NomePessoa || ' ' || NumBenefPessoa || ' ' || CAST(CtrDiasFAnoPessoa AS "
                                 "INTEGER) || ' ' || AvisoFimContratoPessoa FROM Funcionario")),
            QStringLiteral("Ana Lopes 11234567892 22 15"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IsentoGlobalSSRem || ' ' || (SELECT CodRend FROM TipoRendimento WHERE "
                                 "IdRend = IdTR2Rem) FROM CodRemuneracoes")),
            QStringLiteral("1 A21"));
  Cls2004Ano::repor();
  const struct {
    const char *consulta, *esperado;
  } dados[] = {
      {"SELECT CAST(VencHoraPessoa * 100 AS INTEGER) || ' ' || CAST(VencDiarioPessoa * 100 AS INTEGER) FROM "
       "Funcionario",
       "577 4616"},
      {"SELECT CAST(NumHorasFalta AS INTEGER) FROM Faltas", "8"},
      {"SELECT CAST(NumHorasFeria AS INTEGER) || '/' || DuracaoFeria FROM Ferias WHERE sData = '2026-08-03'", "8/0"},
      {"SELECT CAST(NumHorasFeria AS INTEGER) || '/' || DuracaoFeria FROM Ferias WHERE sData = '2026-08-04'", "4/1"},
      {"SELECT CPostEstabelecimento || '/' || LPostalEstabelecimento FROM Estabelecimento", "3000-100/ Coimbra"},
      {"SELECT TipoDescontoLinha || ':' || COALESCE(CodRemRealLinha, '') FROM LinhasRecibos WHERE NumLinha = 1", "1:"},
      {"SELECT TipoDescontoLinha || ':' || CodRemRealLinha FROM LinhasRecibos WHERE NumLinha = 2", "4:SIND1234"},
      {"SELECT CAST(NHPartAccao * 10 AS INTEGER) FROM FormacaoPessoa WHERE IdPartAccao IS NOT NULL", "75"},
  };
  for (const auto &d : dados)
    EXPECT_EQ(valor(QString::fromUtf8(d.consulta)).toStdString(), std::string(d.esperado)) << d.consulta;
}

// An older run of step 20 that stopped after it had added the new
// end-of-contract columns, before it copied the values: the step is still
// offered while the former columns are there, copies what the new ones lack
// and drops the former ones, in the declared types.
TEST_P(PassosSerie2Test, AnInterruptedOlderRunOfStep20IsCompletedWithTheValues) {
  // As the older run left it: the activity codes' key made, the new columns
  // added without values (one given since), the former ones still there.
  exec(QStringLiteral("ALTER TABLE Funcionario ADD COLUMN AvisaFimContratoPessoa SMALLINT"));
  exec(QStringLiteral("ALTER TABLE Funcionario ADD COLUMN DataEspecialPessoa VARCHAR(20)"));
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, AvisaFimContratoPessoa, DataEspecialPessoa) "
                      "VALUES ('1', 'Ana', 30, '2024-05-01'), ('2', 'Rui', 45, '2025-01-31')"));
  exec(QStringLiteral("UPDATE Funcionario SET AvisoFimContratoPessoa = NULL, DatEspecialPessoa = NULL"));
  exec(QStringLiteral("UPDATE Funcionario SET AvisoFimContratoPessoa = 60 WHERE NumPessoa = '2'"));
  EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(20)).estado, Estado::Necessario);
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(20));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT AvisoFimContratoPessoa || ' ' || DatEspecialPessoa FROM Funcionario WHERE "
                                 "NumPessoa = '1'")),
            QStringLiteral("30 2024-05-01"));
  // A value the interrupted run had already given stays.
  EXPECT_EQ(valor(QStringLiteral("SELECT AvisoFimContratoPessoa || ' ' || DatEspecialPessoa FROM Funcionario WHERE "
                                 "NumPessoa = '2'")),
            QStringLiteral("60 2025-01-31"));
  EXPECT_FALSE(temColuna(QStringLiteral("Funcionario"), QStringLiteral("AvisaFimContratoPessoa")));
  EXPECT_EQ(diferencas(agora(), novoAno()), "");
  EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(20)).estado, Estado::Feito);
}

// What the steps make takes the defaults they give it and no other: a day
// line written without its schedule or tolerance kind, an employee without
// the end-of-contract warning and a rule line without its location hold
// none; a work-plan day's marks start at 0; the holiday plan is indexed by
// day and the screens' key index pages are half filled.
TEST_P(PassosSerie2Test, TheTablesOfTheStepsTakeTheDefaultsTheyGiveAndNoOther) {
  exec(QStringLiteral("INSERT INTO HorarioDia (LinHDia) VALUES (1)"));
  exec(QStringLiteral("INSERT INTO Diario (DtDiario) VALUES ('2026-03-02')"));
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')"));
  exec(QStringLiteral("INSERT INTO Regra (DescRegra, LocalRegra, OrdemRegra, TipoResRegra, SNRegra) VALUES ('R', "
                      "NULL, NULL, NULL, NULL)"));
  const struct {
    const char *consulta, *esperado;
  } casos[] = {
      {"SELECT COALESCE(CAST(IdHorario AS VARCHAR(5)), 'sem') || ' ' || COALESCE(CAST(TTHDia AS VARCHAR(5)), 'sem') "
       "|| ' ' || MinTHDia FROM HorarioDia",
       "sem sem 0"},
      {"SELECT (FTDiario + FEDiario + HEDiario + CCDiario + OTDiario + PRDiario) || ' ' || COUNT(*) FROM Diario GROUP "
       "BY FTDiario, FEDiario, HEDiario, CCDiario, OTDiario, PRDiario",
       "0 1"},
      {"SELECT COALESCE(CAST(AvisoFimContratoPessoa AS VARCHAR(5)), 'sem') FROM Funcionario", "sem"},
      {"SELECT COUNT(*) FROM Regra WHERE LocalRegra IS NULL AND SNRegra IS NULL", "1"},
      // The plan line's key under the name the absences and holidays refer to.
      {"SELECT COUNT(*) FROM DiarioMov M LEFT JOIN Faltas F ON F.IdDiaMov = M.IdDiaMov", "0"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(valor(QString::fromUtf8(c.consulta)).toStdString(), std::string(c.esperado)) << c.consulta;
  bool existe = false;
  ASSERT_TRUE(MotorActualizacao::indiceExiste(*conn, QStringLiteral("ChkMovDataPlanoFerias"), existe));
  EXPECT_TRUE(existe);
  if (!conn->dialect().isSQLite()) {
    EXPECT_EQ(valor(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE relname = "
                                   "'chaveprimecran'")),
              QStringLiteral("fillfactor=50"));
  }
}

// A year made before these layouts gets them when it is opened: the plan
// line's key under its name, the work-plan day's marks, the legal natures'
// year, the holiday plan's index by day, the views of the schedules' hours
// and a day line's tolerance kind without default.
TEST_P(PassosSerie2Test, AYearMadeBeforeGetsTheStepsLayoutsWhenItOpens) {
  for (const char *v : {"HorarioPer", "HorarioRes"})
    exec(QStringLiteral("DROP VIEW %1").arg(QLatin1String(v)));
  exec(QStringLiteral("ALTER TABLE DiarioMov RENAME COLUMN IdDiaMov TO IdDiarioMov"));
  exec(QStringLiteral("ALTER TABLE Diario DROP COLUMN FTDiario"));
  exec(QStringLiteral("ALTER TABLE NatJuridica DROP COLUMN AnoActNatJ"));
  exec(QStringLiteral("DROP INDEX ChkMovDataPlanoFerias"));
  // The unique codes of the activity codes and of the remuneration groups an earlier version made go.
  exec(QStringLiteral("CREATE UNIQUE INDEX IX_TabCAE_Cod ON TabCAE (CodCAE)"));
  exec(QStringLiteral("CREATE UNIQUE INDEX IX_ClasseRem_Cod ON ClasseRem (CodClasseRem)"));
  // An integration's error lines as SQLite numbered them itself, their number its row id.
  if (conn->dialect().isSQLite()) {
    exec(QStringLiteral("DROP TABLE IntERRO"));
    exec(QStringLiteral("CREATE TABLE IntERRO (IdIntegracao INTEGER, IdAutoInt INTEGER NOT NULL, DescErroInt "
                        "VARCHAR(100), PRIMARY KEY (IdAutoInt))"));
  }
  exec(QStringLiteral("INSERT INTO IntERRO (IdIntegracao, IdAutoInt, DescErroInt) VALUES (1, 4, 'Conta')"));
  if (!conn->dialect().isSQLite())
    exec(QStringLiteral("ALTER TABLE HorarioDia ALTER COLUMN TTHDia SET DEFAULT 0"));
  exec(QStringLiteral("INSERT INTO Diario (DtDiario) VALUES ('2026-03-02')"));
  exec(QStringLiteral("UPDATE InfoEsquema SET VersaoEsquema = 113"));
  QString erro;
  ASSERT_TRUE(cat().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(diferencas(agora(), novoAno()), "");
  EXPECT_EQ(valor(QStringLiteral("SELECT FTDiario FROM Diario")), QStringLiteral("0"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM HorarioPer")), QStringLiteral("0"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IdAutoInt || ' ' || DescErroInt FROM IntERRO")), QStringLiteral("4 Conta"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO IntERRO (IdIntegracao, DescErroInt) VALUES (1, 'x')")));
}

// A table of an earlier form, without its key, is rebuilt with its rows (the
// activity codes before 2003, the monthly declarations of the automatic
// update): nothing that holds rows is dropped; the activity codes keep no
// index of their own, so a code may be stored twice, as the year held it.
TEST_P(PassosSerie2Test, ATableOfAnEarlierFormIsRebuiltWithTheRowsItCanHold) {
  antesDe(passo(20));
  exec(QStringLiteral("CREATE TABLE TabCAE (CodCAE VARCHAR(10), DescCAE VARCHAR(50))"));
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('01110', 'Cereais'), ('47190', 'Comércio')"));
  auto r = MotorActualizacao::executa(*conn, cat(), passo(20));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TabCAE WHERE IdCAE IS NOT NULL")), QStringLiteral("2"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DescCAE FROM TabCAE WHERE CodCAE = '47190'")), QStringLiteral("Comércio"));
  EXPECT_TRUE(conn->exec(QStringLiteral("INSERT INTO TabCAE (CodCAE) VALUES ('01110')")));
  // The year of the list each code came from is step 43's, offered after it.
  EXPECT_FALSE(conn->columnExists(QStringLiteral("TabCAE"), QStringLiteral("AnoActCAE")));

  // An earlier table the new one cannot hold whole (a text longer than its
  // column) never stops the step: the rows it can hold are kept, a repeated
  // code with both its rows, and the step is done.
  antesDe(passo(20));
  exec(QStringLiteral("CREATE TABLE TabCAE (CodCAE VARCHAR(10), DescCAE VARCHAR(80))"));
  const QString longa = QString(60, QLatin1Char('x'));
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('01110', 'Cereais'), ('01110', 'Repetido'), "
                      "('47190', '%1'), ('55100', 'Hotéis')")
           .arg(longa));
  r = MotorActualizacao::executa(*conn, cat(), passo(20));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TabCAE")), QStringLiteral("3"));
  EXPECT_EQ(valor(QStringLiteral("SELECT MIN(DescCAE) || '/' || MAX(DescCAE) FROM TabCAE WHERE CodCAE = '01110'")),
            QStringLiteral("Cereais/Repetido"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DescCAE FROM TabCAE WHERE CodCAE = '55100'")), QStringLiteral("Hotéis"));
  EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(20)).estado, Estado::Feito);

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

// A fill that fails after its column was added is the data phase's, and the
// report names the statement that failed: a fill's, and one of the copy of the
// end-of-contract warning into its new column, which runs before the step's
// statements.
TEST_P(PassosSerie2Test, AFillThatFailsNamesItsStatement) {
  const struct {
    int passo;
    const char *instrucao;
  } casos[] = {
      {23, "UPDATE Funcionario SET CtrDiasFAnoPessoa = DiasFeriasFunc, CtrDiasFAntPessoa = 0"},
      {20, "UPDATE Funcionario SET AvisoFimContratoPessoa = CAST(AvisaFimContratoPessoa AS INTEGER)"},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.passo);
    antesDe(passo(caso.passo));
    exec(QStringLiteral("DELETE FROM Funcionario"));
    if (conn->dialect().isSQLite())
      exec(QStringLiteral("CREATE TRIGGER RecusaFunc BEFORE UPDATE ON Funcionario BEGIN SELECT RAISE(ABORT, "
                          "'recusado'); END"));
    else {
      exec(QStringLiteral("CREATE OR REPLACE FUNCTION recusa_func() RETURNS trigger AS $$ BEGIN RAISE "
                          "EXCEPTION 'recusado'; END $$ LANGUAGE plpgsql"));
      exec(QStringLiteral(
          "CREATE TRIGGER RecusaFunc BEFORE UPDATE ON Funcionario FOR EACH ROW EXECUTE FUNCTION recusa_func()"));
    }
    exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa) VALUES (1)"));
    const auto r = MotorActualizacao::executa(*conn, cat(), passo(caso.passo));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fase, MotorActualizacao::Fase::Actualizar);
    EXPECT_EQ(r.instrucao, QString::fromUtf8(caso.instrucao));
    exec(conn->dialect().isSQLite() ? QStringLiteral("DROP TRIGGER RecusaFunc")
                                    : QStringLiteral("DROP TRIGGER RecusaFunc ON Funcionario"));
    ASSERT_TRUE(MotorActualizacao::executa(*conn, cat(), passo(caso.passo)).ok);
  }
}

// The former end-of-contract columns go once their values are copied, in
// the data phase: a drop the database refuses is told after "ACTUALIZAR:"
// with its statement, and the year is left as it was.
TEST_P(PassosSerie2Test, AFormerColumnThatCannotGoIsToldInTheDataPhase) {
  antesDe(passo(20));
  exec(QStringLiteral("CREATE VIEW AvisosAntigos AS SELECT AvisaFimContratoPessoa FROM Funcionario"));
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(20));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fase, MotorActualizacao::Fase::Actualizar);
  EXPECT_TRUE(r.instrucao.contains(QStringLiteral("DROP"), Qt::CaseInsensitive) &&
              r.instrucao.contains(QStringLiteral("AvisaFimContratoPessoa")))
      << r.instrucao.toStdString();
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Funcionario"), QStringLiteral("AvisoFimContratoPessoa")));
  exec(QStringLiteral("DROP VIEW AvisosAntigos"));
  ASSERT_TRUE(MotorActualizacao::executa(*conn, cat(), passo(20)).ok);
}

// An earlier TabCAE made anew in the structure phase: a statement of it that
// the database refuses is told after "CRIAR:" with that statement (here the
// table put aside under a name a view holds, or dropped while a view reads
// it), and the year is left as it was.
TEST_P(PassosSerie2Test, ARebuildOfAnEarlierTableThatFailsNamesItsStatement) {
  antesDe(passo(20));
  exec(QStringLiteral("CREATE TABLE TabCAE (CodCAE VARCHAR(10), DescCAE VARCHAR(50))"));
  exec(QStringLiteral("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('01110', 'Cereais')"));
  const bool sqlite = conn->dialect().isSQLite();
  exec(sqlite ? QStringLiteral("CREATE VIEW TabCAE_Anterior AS SELECT 1 AS Um")
              : QStringLiteral("CREATE VIEW VistaCAE AS SELECT CodCAE FROM TabCAE"));
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(20));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fase, MotorActualizacao::Fase::Criar);
  EXPECT_TRUE(r.instrucao.startsWith(sqlite ? QStringLiteral("CREATE TABLE") : QStringLiteral("DROP TABLE")) &&
              r.instrucao.contains(QStringLiteral("TabCAE")))
      << r.instrucao.toStdString();
  EXPECT_FALSE(conn->columnExists(QStringLiteral("TabCAE"), QStringLiteral("IdCAE")));
  EXPECT_EQ(valor(QStringLiteral("SELECT DescCAE FROM TabCAE")), QStringLiteral("Cereais"));
  exec(sqlite ? QStringLiteral("DROP VIEW TabCAE_Anterior") : QStringLiteral("DROP VIEW VistaCAE"));
  ASSERT_TRUE(MotorActualizacao::executa(*conn, cat(), passo(20)).ok);
}

// Values recoded from what they were are recoded once: the 2011 census run
// on a year that has its marker changes no qualification level again, and
// a layout a step cannot be probed on (the movements' hour without the
// movements) is told, not taken for a need.
TEST_P(PassosSerie2Test, RecodingsRunOnceAndALayoutNoStepKnowsIsTold) {
  antesDe(passo(53));
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, BsQualificacaoPessoa) VALUES ('1', 'Ana', 5)"));
  ASSERT_TRUE(MotorActualizacao::executa(*conn, cat(), passo(53)).ok);
  EXPECT_EQ(valor(QStringLiteral("SELECT BsQualificacaoPessoa FROM Funcionario")), QStringLiteral("6"));
  // With its marker there the step is done, whatever else it added is missing: a run changes nothing.
  exec(QStringLiteral("ALTER TABLE Estabelecimento DROP COLUMN IdRUEstabelecimento"));
  ASSERT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(53)).estado, Estado::Feito);
  const auto repetido = MotorActualizacao::executa(*conn, cat(), passo(53));
  ASSERT_TRUE(repetido.ok);
  EXPECT_TRUE(repetido.jaFeito);
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Estabelecimento"), QStringLiteral("IdRUEstabelecimento")));
  EXPECT_EQ(valor(QStringLiteral("SELECT BsQualificacaoPessoa FROM Funcionario")), QStringLiteral("6"));

  exec(QStringLiteral("DROP TABLE Movimento"));
  const auto s = MotorActualizacao::sonda(*conn, cat(), passo(37));
  EXPECT_EQ(s.estado, Estado::Falhou);
  EXPECT_TRUE(s.erro.contains(QStringLiteral("Movimento"))) << s.erro.toStdString();
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(37));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(conn->tableExists(QStringLiteral("Movimento")));
}

// Columns a step adds empty or at 0 on the rows already there are the step's
// own only where it made them: a column the year had keeps its values (the
// census's and the funds', the employee's free fields, a slip's whole-month
// days).
TEST_P(PassosSerie2Test, AColumnTheYearHadKeepsItsValuesWhereTheNewOnesStartEmpty) {
  const struct {
    int passo;
    std::vector<std::pair<const char *, const char *>> colunas;
    std::vector<const char *> linhas;
    const char *consulta, *esperado;
  } casos[] = {
      {53,
       {{"Funcionario", "AppIRCTPessoa"}, {"Estabelecimento", "IdRUEstabelecimento"}},
       {"INSERT INTO Funcionario (NumPessoa, NomePessoa, AppIRCTPessoa) VALUES ('1', 'Ana', 2)",
        "INSERT INTO Estabelecimento (CodEstabelecimento, IdRUEstabelecimento) VALUES ('1', 7)"},
       "SELECT AppIRCTPessoa || ' ' || ReformaPessoa || ' ' || (SELECT IdRUEstabelecimento FROM Estabelecimento) "
       "FROM Funcionario",
       "2 1 7"},
      {29,
       {{"Funcionario", "ST3Pessoa"}},
       {"INSERT INTO Funcionario (NumPessoa, NomePessoa, ST3Pessoa) VALUES ('1', 'Ana', 1)"},
       "SELECT ST1Pessoa || ' ' || ST3Pessoa || ' ' || ST6Pessoa FROM Funcionario",
       "0 1 0"},
      {30,
       {{"HorasRecibo", "DiasFaltaMesCompleto"}},
       {"INSERT INTO HorasRecibo (DiasFaltaMesCompleto) VALUES (2)"},
       "SELECT CAST(HorasFaltaMesCompleto AS INTEGER) || ' ' || CAST(DiasFaltaMesCompleto AS INTEGER) FROM "
       "HorasRecibo",
       "0 2"},
  };
  const DbDialect &d = conn->dialect();
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.passo);
    antesDe(passo(caso.passo));
    for (const char *t : {"Funcionario", "Estabelecimento", "HorasRecibo"})
      exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    for (const auto &[tabela, coluna] : caso.colunas) {
      const ColumnDef *c = cat().table(QString::fromLatin1(tabela))->column(QString::fromLatin1(coluna));
      ASSERT_TRUE(c) << coluna;
      exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
               .arg(QString::fromLatin1(tabela), SchemaCatalogue::columnSql(*c, d, false)));
    }
    for (const char *linha : caso.linhas)
      exec(QString::fromLatin1(linha));
    const auto r = MotorActualizacao::executa(*conn, cat(), passo(caso.passo));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(valor(QString::fromLatin1(caso.consulta)), QLatin1String(caso.esperado));
  }
}

// After step 44 a definition saved without its kinds is an HTML one of kind
// 0, and a second definition of one code is refused; the code's index and
// the key's keep half of each page free on the server.
TEST_P(PassosSerie2Test, Step44sDefinitionsAreHtmlByDefaultAndOnePerCode) {
  antesDe(passo(44));
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(44));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  exec(QStringLiteral("INSERT INTO CfgMail (CodMail, SubjectMail) VALUES ('RECIBO', 'O seu recibo')"));
  EXPECT_EQ(valor(QStringLiteral("SELECT HTMLMail || ' ' || TipoMail || ' ' || COALESCE(MsgMail, 'sem texto') FROM "
                                 "CfgMail")),
            QStringLiteral("1 0 sem texto"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO CfgMail (CodMail) VALUES ('RECIBO')")));
  if (conn->dialect().isPostgres()) {
    for (const char *indice : {"chaveprimcfgmail", "cfgmail_pkey"})
      EXPECT_EQ(valor(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = "
                                     "to_regclass('%1')")
                          .arg(QLatin1String(indice))),
                QStringLiteral("fillfactor=50"))
          << indice;
  }
}

// The bar runs to the length each step gives it, and the steps that hand
// their work to the declarations' own update (the 2013 income types, the
// monthly declaration) show none.
TEST_P(PassosSerie2Test, TheBarRunsToEachStepsOwnLengthAndTheDelegatedStepsShowNone) {
  const QList<int> indices{44, 49, 57, 58, 60};
  for (int i : indices)
    antesDe(passo(i));
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  // Each step's length as its bar first moves, and the steps it moved for
  // (the markers' probe after the run has a bar of its own).
  QList<int> comprimentos;
  QStringList emCurso;
  auto *lblAct = w.findChild<QLabel *>(QStringLiteral("lblAct"));
  QObject::connect(barra, &QProgressBar::valueChanged, [&](int v) {
    if (v == 0 || !lblAct->isVisible())
      return;
    if (v == 1)
      comprimentos << barra->maximum();
    emCurso << lblAct->text();
  });
  for (int i : indices)
    w.caixa(i)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  EXPECT_EQ(comprimentos, (QList<int>{5, 20, 26}));
  emCurso.removeDuplicates();
  EXPECT_EQ(emCurso, (QStringList{passo(44).legenda, passo(49).legenda, passo(60).legenda}));
  EXPECT_FALSE(barra->isVisible());
}

// Steps 20 and 24 to 27 move their bars of 10 at their own points, whatever
// a statement does: step 20 for its table, its contact columns, NTrabIRCT,
// the two defaults and the fill (6); 24 for the drops it does not make, its
// three tables and their three defaults (7); 25 and 26 for the drops, their
// columns, their table, their two defaults and index and their fill (7); 27
// for the drop, its column and its fill (3).
TEST_P(PassosSerie2Test, TheOlderStepsOfTheSecondTabMoveTheirBarsAtTheirOwnPoints) {
  ClsAppContexto::atual().setAppEmpNSS(QStringLiteral("20012345678"));
  const QList<std::pair<int, int>> casos{{20, 6}, {24, 7}, {25, 7}, {26, 7}, {27, 3}};
  for (const auto &[indice, vezes] : casos) {
    SCOPED_TRACE(indice);
    antesDe(passo(indice));
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
    auto *lblAct = w.findChild<QLabel *>(QStringLiteral("lblAct"));
    ASSERT_TRUE(barra && lblAct);
    QList<int> valores;
    QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
      if (v > 0 && lblAct->isVisible() && barra->maximum() == 10)
        valores << v;
    });
    const QString falha = corre(w, indice);
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    QList<int> esperados;
    for (int i = 1; i <= vezes; ++i)
      esperados << i;
    EXPECT_EQ(valores, esperados);
  }
  ClsAppContexto::repor();
}

// A year of an earlier version, whose prize tables took defaults and a
// unique code and whose tables kept other indexes, gets them as the steps
// leave them, rows kept: two classes may share a code, a class or a line
// saved without a value holds none.
TEST_P(PassosSerie2Test, TheYearsOfAnEarlierVersionGetThePrizeAndDurationTablesAsTheStepsLeaveThem) {
  const auto esperado = novoAno();
  const DbDialect &d = conn->dialect();
  const auto anterior = [&](const char *nome, std::initializer_list<const char *> comZero,
                            const QList<IndexDef> &indices) {
    TableDef t = *cat().table(QString::fromLatin1(nome));
    for (const char *c : comZero)
      for (ColumnDef &col : t.columns)
        if (col.name.compare(QString::fromLatin1(c), Qt::CaseInsensitive) == 0)
          col.defaultSql = QStringLiteral("0");
    t.indexes = indices;
    t.seeds.clear();
    exec(QStringLiteral("DROP TABLE %1").arg(d.quoteIdentifier(t.name)));
    for (const QString &sql : SchemaCatalogue::createStatements(t, d))
      exec(sql);
  };
  anterior("ClasseF", {"IdRemResumo", "ArredClasseF"},
           {IndexDef{QStringLiteral("IX_ClasseF_Cod"), {QStringLiteral("CodClasseF")}, true}});
  anterior(
      "ClasseFLin", {"IdClasseF", "NLinhaCLF", "IdCCusto", "PUnitCLF", "IdRemCLF"},
      {IndexDef{QStringLiteral("ChkOrdem_ClasseFLin"), {QStringLiteral("IdClasseF"), QStringLiteral("NLinhaCLF")}}});
  anterior("Premio", {"NumPeriodo"},
           {IndexDef{QStringLiteral("IX_Premio_Periodo"), {QStringLiteral("NumPeriodo"), QStringLiteral("IdPessoa")}}});
  anterior("PremioLin", {}, {IndexDef{QStringLiteral("IX_PremioLin_Premio"), {QStringLiteral("IdPremio")}}});
  anterior("TipoDurTempo", {},
           {IndexDef{QStringLiteral("IX_TipoDurTempo_Cod"), {QStringLiteral("CodDurTempo")}, true}});
  exec(QStringLiteral("INSERT INTO ClasseF (CodClasseF, DescClasseF, ArredClasseF) VALUES ('A', 'Vendas', 5)"));
  exec(QStringLiteral("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (1, 21, 2.5)"));
  exec(QStringLiteral("INSERT INTO Premio (NumPeriodo, IdPessoa) VALUES (3, 8)"));
  exec(QStringLiteral("INSERT INTO TipoDurTempo (CodDurTempo, DescDurTempo) VALUES ('11', 'Individual')"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 108, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(cat().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(diferencas(agora(), esperado), "");
  EXPECT_EQ(valor(QStringLiteral("SELECT DescClasseF || ' ' || CAST(ArredClasseF AS INTEGER) || ' ' || (SELECT "
                                 "IdRemCLF FROM ClasseFLin) || ' ' || (SELECT NumPeriodo || '/' || IdPessoa FROM "
                                 "Premio) || ' ' || (SELECT DescDurTempo FROM TipoDurTempo) FROM ClasseF")),
            QStringLiteral("Vendas 5 21 3/8 Individual"));
  exec(QStringLiteral("INSERT INTO ClasseF (CodClasseF, DescClasseF) VALUES ('A', 'Outra')"));
  exec(QStringLiteral("INSERT INTO ClasseFLin (IdClasseF) VALUES (2), (2)"));
  exec(QStringLiteral("INSERT INTO Premio (IdPessoa) VALUES (9)"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) || ' ' || COALESCE(MAX(IdRemResumo), -1) || ' ' || "
                                 "COALESCE(MAX(ArredClasseF), -1) FROM ClasseF WHERE CodClasseF = 'A' AND "
                                 "DescClasseF = 'Outra'")),
            QStringLiteral("1 -1 -1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) || ' ' || COUNT(NLinhaCLF) || COUNT(IdRemCLF) || COUNT(IdCCusto) "
                                 "|| COUNT(PUnitCLF) FROM ClasseFLin WHERE IdClasseF = 2")),
            QStringLiteral("2 0000"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(NumPeriodo, -1) || ' ' || IdRecibo || TipoRecibo || EstadoRecibo "
                                 "FROM Premio WHERE IdPessoa = 9")),
            QStringLiteral("-1 000"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO TipoDurTempo (CodDurTempo) VALUES ('11')")));
}

QV_INSTANTIATE_DB_TEST(PassosSerie2Test);

} // namespace
