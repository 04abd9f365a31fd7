// The marking of absences on the period calendar and its saving, the marking
// context, the holiday-plan text and the absenteeism figures of a period, on
// both engines, over the test company of the pay run; and the pay run that
// reads the absences marked.
#include "payroll/MarcacaoFaltas.h"
#include "EmpresaTeste.h"
#include "employees/PostosTrabalho.h"
#include "payroll/PayrollSchema.h"
#include "payroll/RegistoDias.h"
#include "payroll/clsAbsentismo.h"
#include "payroll/clsFalta.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsPlanoferias.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/GeracaoRecibos.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "tables/PlanoFeriasSchema.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>

namespace {

// Employee 1: full time, 8 hours a day, a normal slip, no absence or holiday
// of the fixture; employee 39 is the external worker.
constexpr int kPessoa = 1;
constexpr int kPeriodoLongo = 13;

class MarcacaoFaltasTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    PayrollSchema::registerSchema();
    PlanoFeriasSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    EmpresaTeste::contexto(ctx, *conn, testdb::connectionString(engine(), dbName));
    EmpresaTeste::Opcoes o;
    o.funcionarios = 40;
    o.periodo = 3;
    ASSERT_TRUE(EmpresaTeste::preenche(*conn, o, e, erro)) << erro.toStdString();
    // A period of 45 days from late January into March.
    exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                        "AbertoPeriodo) VALUES (?, 'INVERNO', '2026-01-20', '2026-03-05', 1, 1)"),
         {kPeriodoLongo});
    // The working-time schedule lines: the catalogue declares them with the reference tables.
    ASSERT_TRUE(conn->tableExists(QStringLiteral("HorarioDia")));
    exec(QStringLiteral("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta, BSTipoFalta) VALUES ('FOR', "
                        "'Formação', 2)"));
  }
  void exec(const QString &sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(sql, p)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  int conta(const QString &sql, const QVariantList &p = {}) {
    const QVariant v = conn->scalar(sql, p);
    EXPECT_TRUE(v.isValid()) << conn->lastError().toStdString() << " in " << sql.toStdString();
    return v.toInt();
  }
  // The context of the employee in a period, with the template of an
  // unjustified, discounted whole-day absence losing the meal allowance.
  void abre(int numero, int pessoa = kPessoa) {
    periodo.setAdoCn(conn.get());
    ASSERT_TRUE(periodo.LoadPeriodo(numero));
    falta.setPeriodo(&periodo);
    ASSERT_TRUE(falta.LoadDados(pessoa)) << falta.Mensagem().toStdString();
    falta.setFT_FaltaID(1);
    falta.setFT_Desig(QStringLiteral("Falta injustificada"));
    falta.setFT_Desconta(true);
    falta.setFT_PerdeSRF(true);
    falta.setFT_Just(false);
    falta.setFT_Tipo(0);
    marcacao = std::make_unique<MarcacaoFaltas>(*conn, periodo, falta);
    ASSERT_TRUE(marcacao->Carrega()) << marcacao->Mensagem().toStdString();
  }
  // The pay run of period 3, generated and processed for every employee.
  void correPagamento() {
    ExecucaoRecibos x(ctx);
    clsDadosGerarRecibos gerar;
    gerar.LimpaDadosGerar(periodo.DataFinal());
    const ResultadoExecucao r = x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    clsProcessaRecibo p(ctx);
    ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << p.MsgErro().toStdString();
  }
  QStringList faltasDe(int pessoa, const QString &de, const QString &ate) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT DataFalta, IdTipoFalta, DuracaoFalta, NumHorasFalta, "
                                           "PerdeRefeicao, DescontaFalta, HrIniFalta, ControloUser FROM Faltas WHERE "
                                           "IdPessoa = ? AND DataFalta >= ? AND DataFalta <= ? ORDER BY DataFalta"),
                            {pessoa, de, ate}));
    QStringList r;
    while (q.next())
      r << QStringLiteral("%1 t%2 d%3 %4h srf%5 desc%6 [%7] %8")
               .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                    Money::fromVariant(q.value(3)).toString(1), q.value(4).toString(), q.value(5).toString(),
                    q.value(6).toString().trimmed(), q.value(7).toString());
    return r;
  }

  PayrollContext ctx;
  EmpresaTeste::Empresa e;
  clsPeriodo periodo{Relogio::sistema()};
  clsFalta falta;
  std::unique_ptr<MarcacaoFaltas> marcacao;
};

TEST_P(MarcacaoFaltasTest, APeriodReachingAThirdMonthGetsThreeMonthsEachDayInItsOwnCell) {
  abre(kPeriodoLongo);
  ASSERT_EQ(marcacao->NumMeses(), 3);
  EXPECT_EQ(MarcacaoFaltas::nomeMes(marcacao->Mes(2).month()), QStringLiteral("Março"));
  // 1 January 2026 is a Thursday: the 20th is cell 4 + 19; February and
  // March both start on a Sunday, in the first cell of their own block.
  EXPECT_EQ(marcacao->IndiceDia(QDate(2026, 1, 20)), 23);
  EXPECT_EQ(marcacao->IndiceDia(QDate(2026, 2, 1)), 42);
  EXPECT_EQ(marcacao->IndiceDia(QDate(2026, 3, 1)), 84);
  EXPECT_EQ(marcacao->IndiceDia(QDate(2026, 3, 5)), 88);
  EXPECT_EQ(marcacao->IndiceDia(QDate(2026, 1, 19)), -1);
  QSet<int> celulas;
  for (QDate d(2026, 1, 20); d <= QDate(2026, 3, 5); d = d.addDays(1)) {
    const int i = marcacao->IndiceDia(d);
    ASSERT_GE(i, 0) << d.toString().toStdString();
    EXPECT_EQ(marcacao->Dia(i).data, d);
    celulas.insert(i);
  }
  EXPECT_EQ(celulas.size(), 45);
  // Carnival is a company stoppage day: shown with its abbreviation.
  const auto carnaval = marcacao->AspectoDia(marcacao->IndiceDia(QDate(2026, 2, 17)));
  EXPECT_EQ(carnaval.cor, MarcacaoFaltas::Cor::Paragem);
  EXPECT_EQ(carnaval.dica, QStringLiteral("Tolerância de ponto"));
  EXPECT_EQ(marcacao->AspectoDia(0).cor, MarcacaoFaltas::Cor::Fora);

  // A month period shows two months.
  abre(3);
  EXPECT_EQ(marcacao->NumMeses(), 2);
  EXPECT_EQ(MarcacaoFaltas::nomeMes(marcacao->Mes(1).month()), QStringLiteral("Abril"));
}

TEST_P(MarcacaoFaltasTest, MarkedDaysAreSavedInOneGoAcrossTheThreeMonths) {
  abre(kPeriodoLongo);
  const QDate dias[] = {QDate(2026, 1, 21), QDate(2026, 2, 17), QDate(2026, 2, 21), QDate(2026, 3, 4)};
  for (const QDate &d : dias)
    ASSERT_TRUE(marcacao->MarcaData(d)) << marcacao->Mensagem().toStdString();
  // Marked and unmarked again before saving: nothing written.
  ASSERT_TRUE(marcacao->MarcaData(QDate(2026, 3, 2)));
  ASSERT_TRUE(marcacao->MarcaData(QDate(2026, 3, 2)));
  EXPECT_EQ(marcacao->AspectoDia(marcacao->IndiceDia(QDate(2026, 1, 21))).cor, MarcacaoFaltas::Cor::Nova);
  EXPECT_EQ(marcacao->AspectoDia(marcacao->IndiceDia(QDate(2026, 2, 17))).legenda, QStringLiteral("?/A"));
  ASSERT_TRUE(marcacao->Grava(QStringLiteral("RUI"), QDate(2026, 3, 10))) << marcacao->Mensagem().toStdString();
  // The meal allowance is never lost on a Saturday or a company-calendar day.
  EXPECT_EQ(faltasDe(kPessoa, QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31")),
            (QStringList{QStringLiteral("2026-01-21 t1 d0 8.0h srf1 desc1 [] RUI"),
                         QStringLiteral("2026-02-17 t1 d0 8.0h srf0 desc1 [] RUI"),
                         QStringLiteral("2026-02-21 t1 d0 8.0h srf0 desc1 [] RUI"),
                         QStringLiteral("2026-03-04 t1 d0 8.0h srf1 desc1 [] RUI")}));

  // Reloaded, a day is unmarked and another's absence edited to 2,5 hours.
  ASSERT_TRUE(marcacao->Carrega());
  EXPECT_EQ(marcacao->AspectoDia(marcacao->IndiceDia(QDate(2026, 1, 21))).cor, MarcacaoFaltas::Cor::Falta);
  ASSERT_TRUE(marcacao->MarcaData(QDate(2026, 2, 21)));
  DiaMarcacao v = marcacao->Dia(marcacao->IndiceDia(QDate(2026, 3, 4)));
  v.duracao = 1;
  v.horas = *Money::parse(QStringLiteral("2.5"));
  v.idTipoFalta = 2;
  v.desconta = 0;
  ASSERT_TRUE(marcacao->RegistaFalta(marcacao->IndiceDia(QDate(2026, 3, 4)), v));
  v.idTipoFalta = 0;
  EXPECT_FALSE(marcacao->RegistaFalta(marcacao->IndiceDia(QDate(2026, 3, 4)), v));
  EXPECT_EQ(marcacao->Mensagem(), QStringLiteral("TEM DE SELECCIONAR O TIPO DE FALTA"));
  ASSERT_TRUE(marcacao->Grava(QStringLiteral("ANA"), QDate(2026, 3, 11)));
  EXPECT_EQ(faltasDe(kPessoa, QStringLiteral("2026-02-18"), QStringLiteral("2026-03-31")),
            (QStringList{QStringLiteral("2026-03-04 t2 d1 2.5h srf1 desc0 [] ANA")}));

  // The whole period unmarked: no absence of the employee is left in it.
  ASSERT_TRUE(marcacao->Carrega());
  marcacao->DesmarcaPeriodo();
  ASSERT_TRUE(marcacao->Grava(QStringLiteral("ANA"), QDate(2026, 3, 11)));
  EXPECT_TRUE(faltasDe(kPessoa, QStringLiteral("2026-01-20"), QStringLiteral("2026-03-05")).isEmpty());
}

TEST_P(MarcacaoFaltasTest, AnAbsenceOnAHolidayIsKeptWhenEditedAndNoneIsAddedByMarking) {
  exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (?, '2026-03-10', 0, "
                      "0), (?, '2026-03-11', 0, 0)"),
       {kPessoa, kPessoa});
  exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                      "HoraDiaPessoa, DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (?, 1, '2026-03-10', 0, "
                      "8, 8, 1, 0, 0)"),
       {kPessoa});
  abre(3);
  const int comFalta = marcacao->IndiceDia(QDate(2026, 3, 10));
  const int semFalta = marcacao->IndiceDia(QDate(2026, 3, 11));
  EXPECT_EQ(marcacao->AspectoDia(comFalta).legenda, QStringLiteral("?/F"));
  EXPECT_FALSE(marcacao->MarcaDia(semFalta));
  marcacao->MarcaPeriodo();
  EXPECT_FALSE(marcacao->Dia(semFalta).marcado);
  ASSERT_TRUE(marcacao->Carrega());
  DiaMarcacao v = marcacao->Dia(comFalta);
  v.justificada = 1;
  v.idTipoFalta = 2;
  ASSERT_TRUE(marcacao->RegistaFalta(comFalta, v));
  ASSERT_TRUE(marcacao->Grava(QStringLiteral("RUI"), QDate(2026, 3, 12)));
  EXPECT_EQ(faltasDe(kPessoa, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")),
            (QStringList{QStringLiteral("2026-03-10 t2 d0 8.0h srf0 desc1 [] RUI")}));
}

// How a day of the period is drawn: the first kind that fits, from the days
// where a company day, a holiday and an absence meet down to the plain day.
TEST_P(MarcacaoFaltasTest, EachDayIsDrawnByWhatFallsOnIt) {
  const auto umaFalta = [&](const char *data, int duracao, int horas) {
    exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                        "HoraDiaPessoa, DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (?, 1, ?, ?, ?, 7, 1, "
                        "0, 0)"),
         {kPessoa, QString::fromLatin1(data), duracao, horas});
  };
  const auto umasFerias = [&](const char *data) {
    exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (?, ?, 0, 0)"),
         {kPessoa, QString::fromLatin1(data)});
  };
  const auto paragem = [&](const char *data) {
    exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES (?, 2, "
                        "'Ponte', 'P')"),
         {QString::fromLatin1(data)});
  };
  paragem("2026-03-10");
  umasFerias("2026-03-10");
  umaFalta("2026-03-10", 0, 8);
  paragem("2026-03-11");
  umaFalta("2026-03-11", 0, 8);
  paragem("2026-03-12");
  umasFerias("2026-03-12");
  umasFerias("2026-03-13");
  umaFalta("2026-03-13", 0, 8);
  paragem("2026-03-16");
  umasFerias("2026-03-17");
  umaFalta("2026-03-18", 0, 8);
  umaFalta("2026-03-18", 1, 0); // two absences, the part-day one last
  umaFalta("2026-03-19", 0, 0); // a whole day with no hours
  abre(3);
  using C = MarcacaoFaltas::Cor;
  struct Caso {
    int dia;
    const char *legenda, *dica;
    C cor;
  } casos[] = {{10, "?AF", "Dia de Paragem com Férias e Faltas", C::Varios},
               {11, "?/A", "Dia de Paragem com Faltas", C::Varios},
               {12, "?/F", "Dia de Paragem com Férias", C::Varios},
               {13, "?/F", "Dia com Falta e Férias", C::Varios},
               {16, "P", "Ponte", C::Paragem},
               {17, "F", "Dia de Férias", C::Ferias},
               {18, "A*", "Dia com várias Faltas", C::Falta},
               {19, "A", "Dia de Falta", C::Falta},
               {20, "20", "", C::Dia},
               {21, "21", "", C::FimSemana}};
  for (const Caso &c : casos) {
    const auto a = marcacao->AspectoDia(marcacao->IndiceDia(QDate(2026, 3, c.dia)));
    EXPECT_EQ(a.legenda, QString::fromUtf8(c.legenda)) << c.dia;
    EXPECT_EQ(a.dica, QString::fromUtf8(c.dica)) << c.dia;
    EXPECT_EQ(a.cor, c.cor) << c.dia;
  }
  // A day of two absences holds the later one; a whole day with no hours takes the day's hours.
  const DiaMarcacao &duas = marcacao->Dia(marcacao->IndiceDia(QDate(2026, 3, 18)));
  EXPECT_EQ(duas.numFaltas, 2);
  EXPECT_EQ(duas.duracao, 1);
  EXPECT_EQ(duas.horas, Money());
  EXPECT_EQ(marcacao->Dia(marcacao->IndiceDia(QDate(2026, 3, 19))).horas, Money::fromInt(7));
  // A day changed in the window takes the colour of new absences.
  const int novo = marcacao->IndiceDia(QDate(2026, 3, 23));
  ASSERT_TRUE(marcacao->MarcaDia(novo));
  EXPECT_EQ(marcacao->AspectoDia(novo).cor, C::Nova);
  EXPECT_EQ(marcacao->AspectoDia(novo).legenda, QStringLiteral("A"));
}

TEST_P(MarcacaoFaltasTest, ADayOutsideThePeriodOrAPeriodClosedMeanwhileWritesNothing) {
  abre(3);
  EXPECT_FALSE(marcacao->MarcaData(QDate(2026, 4, 1)));
  EXPECT_EQ(marcacao->Mensagem(), QStringLiteral("O dia 01-04-2026 está fora do período MARÇO (01-03-2026 a "
                                                 "31-03-2026)."));
  ASSERT_TRUE(marcacao->MarcaData(QDate(2026, 3, 16)));
  ASSERT_TRUE(marcacao->MarcaData(QDate(2026, 3, 17)));
  const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM Faltas"));
  // Another user closes the period while the calendar is open.
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 3"));
  EXPECT_FALSE(marcacao->Grava(QStringLiteral("RUI"), QDate(2026, 3, 20)));
  EXPECT_EQ(marcacao->Mensagem(), QStringLiteral("O dia 16-03-2026 pertence a um período fechado, inactivo ou com "
                                                 "recibo processado: as faltas não foram gravadas."));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas")), antes);

  // Opened closed, the calendar changes nothing.
  abre(3);
  EXPECT_FALSE(marcacao->PodeEditar());
  EXPECT_FALSE(marcacao->MarcaData(QDate(2026, 3, 16)));
  EXPECT_TRUE(marcacao->Mensagem().contains(QStringLiteral("16-03-2026")));
  marcacao->MarcaPeriodo();
  EXPECT_FALSE(marcacao->Alterado());

  // A statement that fails rolls back the days written before it: one
  // absence a day in the whole company, and another employee's on the 17th.
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 1 WHERE NumPeriodo = 3"));
  abre(3);
  ASSERT_TRUE(marcacao->MarcaData(QDate(2026, 3, 16)));
  ASSERT_TRUE(marcacao->MarcaData(QDate(2026, 3, 17)));
  exec(QStringLiteral("DELETE FROM Faltas WHERE IdPessoa <> ?"), {kPessoa});
  exec(QStringLiteral("CREATE UNIQUE INDEX IX_Teste_Falta ON Faltas (DataFalta)"));
  exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta) VALUES (?, '2026-03-17')"), {kPessoa + 1});
  const int depois = conta(QStringLiteral("SELECT COUNT(*) FROM Faltas"));
  EXPECT_FALSE(marcacao->Grava(QStringLiteral("RUI"), QDate(2026, 3, 20)));
  EXPECT_TRUE(marcacao->Mensagem().startsWith(QStringLiteral("Falha ao gravar as faltas do dia 17-03-2026.")))
      << marcacao->Mensagem().toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas")), depois);
}

TEST_P(MarcacaoFaltasTest, TheScheduleGivesEachWeekdayItsHoursAndStart) {
  for (const auto &[dia, ini, fim] : {std::tuple{2, "08:00", "12:00"},
                                      {2, "13:00", "17:30"},
                                      {3, "22:00", "06:00"},
                                      {4, "22:00", "06:00"},
                                      {4, "14:00", "21:00"},
                                      {5, "08:00", "08:20"}})
    exec(QStringLiteral(
             "INSERT INTO HorarioDia (IdHorario, DiaHDia, TipoHDia, IniHDia, FimHDia) VALUES (7, ?, 0, ?, ?)"),
         {dia, QString::fromLatin1(ini), QString::fromLatin1(fim)});
  exec(QStringLiteral("UPDATE Funcionario SET IdHorario = 7 WHERE IdPessoa = ?"), {kPessoa});
  abre(3);
  EXPECT_EQ(falta.HorasNoDia(2), *Money::parse(QStringLiteral("8.5")));
  EXPECT_EQ(falta.InicioDia(2), QStringLiteral("08:00"));
  EXPECT_EQ(falta.HorasNoDia(3), Money::fromInt(8));
  EXPECT_EQ(falta.InicioDia(3), QStringLiteral("00:00"));
  EXPECT_EQ(falta.HorasNoDia(4), Money::fromInt(7));
  EXPECT_EQ(falta.InicioDia(4), QStringLiteral("14:00"));
  EXPECT_EQ(falta.HorasNoDia(5), *Money::parse(QStringLiteral("0.33")));
  EXPECT_EQ(falta.HorasNoDia(1), Money::fromInt(8));
  EXPECT_EQ(falta.AbrevDiaSemana(3), QStringLiteral("Ter"));
  EXPECT_EQ(falta.DiaSemana(0), QString());
  // A whole-day mark on a Monday takes the Monday's hours and start.
  ASSERT_TRUE(marcacao->MarcaData(QDate(2026, 3, 16)));
  ASSERT_TRUE(marcacao->Grava(QStringLiteral("RUI"), QDate(2026, 3, 20)));
  EXPECT_EQ(faltasDe(kPessoa, QStringLiteral("2026-03-16"), QStringLiteral("2026-03-16")),
            (QStringList{QStringLiteral("2026-03-16 t1 d0 8.5h srf1 desc1 [08:00] RUI")}));
  EXPECT_TRUE(falta.FaltaMarcada(QDate(2026, 3, 16)));
  EXPECT_FALSE(falta.FeriasMarcadas(QDate(2026, 3, 16)));
  // A lookup that fails shows the error dialog and answers no.
  {
    ScriptedDialogs dialogos;
    dialogos.answerError(false, QStringLiteral("FALHA A PESQUISAR MARCAÇÃO DE FÉRIAS"));
    exec(QStringLiteral("ALTER TABLE Ferias RENAME TO FeriasFora"));
    EXPECT_FALSE(falta.FeriasMarcadas(QDate(2026, 3, 16)));
    exec(QStringLiteral("ALTER TABLE FeriasFora RENAME TO Ferias"));
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_EQ(dialogos.errors().at(0).text, QStringLiteral("FALHA A PESQUISAR MARCAÇÃO DE FÉRIAS"));
  }

  // Blocked periods around a month: a closed period blocks all its days.
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 2"));
  ASSERT_TRUE(falta.CarregaBloqueios(QDate(2026, 2, 10), false));
  EXPECT_FALSE(falta.DataActiva(QDate(2026, 2, 1)));
  EXPECT_FALSE(falta.DataActiva(QDate(2026, 2, 28)));
  EXPECT_TRUE(falta.DataActiva(QDate(2026, 3, 1)));
  EXPECT_FALSE(falta.LoadDados(99999));
  EXPECT_EQ(falta.Mensagem(), QStringLiteral("Funcionário não foi encontrado."));
}

// Every day from `de` to `ate`, as plan dates.
QStringList diasDe(const QDate &de, const QDate &ate) {
  QStringList r;
  for (QDate d = de; d <= ate; d = d.addDays(1))
    r << d.toString(Qt::ISODate);
  return r;
}

TEST_P(MarcacaoFaltasTest, TheHolidayPlanIsWrittenAsRunsOfDays) {
  clsPlanoferias plano;
  plano.setAdoCn(conn.get());
  plano.setHoje(QDate(2025, 8, 5));
  struct Caso {
    QStringList dias;
    const char *texto;
  };
  const Caso casos[] = {
      {{}, ""},
      {{"2025-08-03", "2025-08-04", "2025-08-05", "2025-08-10", "2025-12-22"}, "3 a 5 ago, 10 ago, 22 dez"},
      {{"2025-08-04", "2025-08-05"}, "4 a 5 ago"},
      {{"2025-08-04", "2025-08-04"}, "04 ago"},
      {{"2025-07-28", "2025-07-29", "2025-07-30", "2025-07-31", "2025-08-01"}, "28 jul a 1 ago"},
      {{"2025-12-30", "2025-12-31", "2026-01-01", "2026-01-02"}, "30 dez 2025 a 2 jan 2026"},
      {{"2026-03-15"}, "15 mar 2026"},
      // An older row in day-month-year form runs on with its neighbours.
      {{"2025-08-03", "04-08-2025", "2025-08-05"}, "3 a 5 ago"},
      // The same month of two years is the same month: the first day's number only.
      {diasDe(QDate(2025, 8, 5), QDate(2026, 8, 3)), "5 a 3 ago 2026"},
      // An empty date is today (5 August); a day past the month's end runs
      // into the next month (32 July is 1 August).
      {{"2025-08-03", "2025-08-04", ""}, "3 a 5 ago"},
      {{"2025-07-31", "2025-07-32", "2025-08-02"}, "31 jul a 2 ago"},
  };
  for (const Caso &c : casos) {
    exec(QStringLiteral("DELETE FROM PlanoFerias"));
    for (const QString &d : c.dias)
      exec(QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (?, ?)"), {kPessoa, d});
    EXPECT_EQ(plano.Calcula(kPessoa, 2025), QString::fromUtf8(c.texto));
    EXPECT_FALSE(plano.Erro());
    EXPECT_EQ(
        conn->scalar(QStringLiteral("SELECT PlFeriasPessoa FROM Funcionario WHERE IdPessoa = ?"), {kPessoa}).toString(),
        QString::fromUtf8(c.texto));
  }
  // The month names are the regional settings' own.
  {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    exec(QStringLiteral("DELETE FROM PlanoFerias"));
    for (const char *d : {"2025-08-04", "2025-08-05", "2025-12-22"})
      exec(QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (?, ?)"),
           {kPessoa, QString::fromLatin1(d)});
    EXPECT_EQ(plano.Calcula(kPessoa, 2025), QStringLiteral("4 a 5 Aug, 22 Dec"));
    QLocale::setDefault(antes);
  }
  // An update that fails: the answer empty and the error told, the text built kept.
  exec(QStringLiteral("DELETE FROM PlanoFerias"));
  for (const char *d : {"2025-08-03", "2025-08-04", "2025-08-05"})
    exec(QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (?, ?)"),
         {kPessoa, QString::fromLatin1(d)});
  exec(QStringLiteral("ALTER TABLE Funcionario RENAME COLUMN PlFeriasPessoa TO PlFeriasFora"));
  EXPECT_EQ(plano.Calcula(kPessoa, 2025), QString());
  EXPECT_TRUE(plano.Erro());
  EXPECT_EQ(plano.DESCRICAO(), QStringLiteral("3 a 5 ago"));
  exec(QStringLiteral("ALTER TABLE Funcionario RENAME COLUMN PlFeriasFora TO PlFeriasPessoa"));
  clsPlanoferias semLigacao;
  EXPECT_EQ(semLigacao.Calcula(kPessoa, 2025), QString());
  EXPECT_TRUE(semLigacao.Erro());
  EXPECT_TRUE(semLigacao.Mensagem().startsWith(QStringLiteral("Erro ao produzir descrição do plano de Férias.\r\n(")));
}

TEST_P(MarcacaoFaltasTest, AbsenteeismFiguresOfAPeriodOnTheirOwnWorkTable) {
  // The period's slips, generated by the pay run.
  exec(QStringLiteral("DELETE FROM Faltas"));
  exec(QStringLiteral("DELETE FROM Ferias"));
  ExecucaoRecibos x(ctx);
  clsDadosGerarRecibos gerar;
  periodo.setAdoCn(conn.get());
  ASSERT_TRUE(periodo.LoadPeriodo(3));
  gerar.LimpaDadosGerar(periodo.DataFinal());
  ASSERT_TRUE(x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false).ok);
  const int idFor = conta(QStringLiteral("SELECT IdTipoFalta FROM TipoFalta WHERE CodTipoFalta = 'FOR'"));
  struct F {
    int pessoa, tipo;
    const char *dia;
    int duracao, horas, desconta, justificada;
  };
  // Wed 4 March working day; Sat 7 March; Fri 6 March; 1 April after the period.
  const F faltas[] = {{kPessoa, 1, "2026-03-04", 0, 0, 1, 0},     {2, 2, "2026-03-04", 1, 3, 0, 1},
                      {kPessoa, 1, "2026-03-07", 1, 3, 1, 0},     {2, 2, "2026-03-07", 1, 5, 1, 1},
                      {kPessoa, idFor, "2026-03-06", 0, 0, 1, 0}, {kPessoa, 0, "2026-03-09", 0, 0, 1, 0},
                      {kPessoa, 1, "2026-04-01", 0, 0, 1, 0},     {39, 1, "2026-03-04", 0, 0, 1, 0},
                      {kPessoa, 1, "2026-03-31", 1, 2, 0, 0}};
  for (const F &f : faltas)
    exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                        "HoraDiaPessoa, DescontaFalta, JustificadaFalta) VALUES (?, ?, ?, ?, ?, 8, ?, ?)"),
         {f.pessoa, f.tipo, QString::fromLatin1(f.dia), f.duracao, f.horas, f.desconta, f.justificada});

  clsAbsentismo a(ctx);
  a.setPeriodo(3);
  ASSERT_EQ(a.DataInferior(), QStringLiteral("2026-03-01"));
  ASSERT_TRUE(a.CalcularResumo()) << a.Mensagem().toStdString();
  EXPECT_EQ(a.DiasUteis(), 22);
  EXPECT_EQ(a.HorasFaltasTrabalho(), Money::fromInt(8 + 3 + 2));
  EXPECT_EQ(a.HorasFaltasDescontadas(), Money::fromInt(8));
  EXPECT_EQ(a.HorasFaltasIgnorar(), Money::fromInt(8));
  EXPECT_EQ(a.HorasFaltasFSF(), Money::fromInt(3));

  // The maxima: each employee once, from the hours rows of his normal slips.
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT R.IdPessoa, HR.HorasPeriodoUtil, HR.DiasPeriodoUtil, "
                                            "HR.HorasFerias FROM Recibos R JOIN HorasRecibo HR ON R.IdRecibo = "
                                            "HR.IdRecibo WHERE R.NumPeriodo = 3 AND R.TipoRecibo = 0 AND "
                                            "R.ExternaPessoa = 0")));
  QSet<int> pessoas;
  Money horas, dias;
  while (q.next()) {
    pessoas.insert(q.value(0).toInt());
    horas = horas + Money::fromVariant(q.value(1));
    dias = dias + Money::fromVariant(q.value(2));
  }
  ASSERT_GT(pessoas.size(), 20);
  EXPECT_EQ(a.NumeroFuncionarios(), pessoas.size());
  EXPECT_EQ(a.HorasMaximas(), horas);
  EXPECT_EQ(a.DiasMaximo(), dias);
  EXPECT_GT(a.HorasExtras(), Money());

  // A second user's computation on his own connection, of another period at
  // the same moment, neither sees nor changes this one's work table.
  QString erro;
  auto outra = DbConnection::open(testdb::connectionString(engine(), dbName), {}, &erro);
  ASSERT_NE(outra, nullptr) << erro.toStdString();
  PayrollContext ctx2 = ctx;
  ctx2.AdoCn = outra.get();
  clsAbsentismo b(ctx2);
  b.setPeriodo(2);
  ASSERT_TRUE(b.CalcularResumo()) << b.Mensagem().toStdString();
  EXPECT_EQ(b.NumeroFuncionarios(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Z_Temp_Abs")), pessoas.size());
  ASSERT_TRUE(a.CalcularResumo());
  EXPECT_EQ(a.NumeroFuncionarios(), pessoas.size());

  // The connection set replaces the context's, and the dates set are the
  // ones computed (March's working days on the period without slips).
  clsAbsentismo c(ctx);
  c.setAdoCn(outra.get());
  EXPECT_EQ(c.AdoCn(), outra.get());
  c.setPeriodo(2);
  c.setDataInferior(QStringLiteral("2026-03-01"));
  c.setDataSuperior(QStringLiteral("2026-03-31"));
  ASSERT_TRUE(c.CalcularResumo()) << c.Mensagem().toStdString();
  EXPECT_EQ(c.DiasUteis(), 22);
  EXPECT_EQ(c.NumeroFuncionarios(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Z_Temp_Abs")), pessoas.size());
  // Every figure takes what it is given, unchecked.
  const Money negativo = Money::fromInt(-7);
  using Fixa = void (clsAbsentismo::*)(Money);
  using Le = Money (clsAbsentismo::*)() const;
  const std::pair<Fixa, Le> figuras[] = {
      {&clsAbsentismo::setHorasFaltasTrabalho, &clsAbsentismo::HorasFaltasTrabalho},
      {&clsAbsentismo::setHorasFaltasFSF, &clsAbsentismo::HorasFaltasFSF},
      {&clsAbsentismo::setHorasFaltasIgnorar, &clsAbsentismo::HorasFaltasIgnorar},
      {&clsAbsentismo::setHorasFerias, &clsAbsentismo::HorasFerias},
      {&clsAbsentismo::setHorasEfectivas, &clsAbsentismo::HorasEfectivas},
      {&clsAbsentismo::setHorasMaximas, &clsAbsentismo::HorasMaximas},
      {&clsAbsentismo::setDiasFerias, &clsAbsentismo::DiasFerias},
      {&clsAbsentismo::setDiasEfectivos, &clsAbsentismo::DiasEfectivos},
      {&clsAbsentismo::setDiasMaximo, &clsAbsentismo::DiasMaximo},
      {&clsAbsentismo::setHorasFaltasDescontadas, &clsAbsentismo::HorasFaltasDescontadas},
      {&clsAbsentismo::setHorasExtras, &clsAbsentismo::HorasExtras},
  };
  for (const auto &[fixa, le] : figuras) {
    (c.*fixa)(negativo);
    EXPECT_EQ((c.*le)(), negativo);
  }
  c.setDiasUteis(-1);
  c.setNumeroFuncionarios(-2);
  EXPECT_EQ(c.DiasUteis(), -1);
  EXPECT_EQ(c.NumeroFuncionarios(), -2);
  clsAbsentismo semPeriodo(ctx);
  semPeriodo.setPeriodo(40);
  EXPECT_EQ(semPeriodo.Periodo(), -1);
  EXPECT_FALSE(semPeriodo.CalcularResumo());
}

} // namespace

QV_INSTANTIATE_DB_TEST(MarcacaoFaltasTest);

namespace {

TEST_P(MarcacaoFaltasTest, ThePayRunDiscountsTheAbsencesMarkedOnTheCalendar) {
  abre(3);
  for (const QDate &d : {QDate(2026, 3, 16), QDate(2026, 3, 17)})
    ASSERT_TRUE(marcacao->MarcaData(d)) << marcacao->Mensagem().toStdString();
  ASSERT_TRUE(marcacao->Grava(QStringLiteral("RUI"), QDate(2026, 3, 20)));
  correPagamento();
  if (HasFatalFailure())
    return;
  // The slip's lines of employee 1 (4 439,01 a month, 8 hours a day, meal
  // allowance 6,00 a day, 22 working days in March 2026): the two days come
  // off at the hourly discount 4 439,01 x 12 / (52 x 5 x 8) = 25,61, and the
  // meal allowance is paid for 20 days.
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT L.CodRemLinha, L.ValorRem, L.DiasRem, L.HorasRem FROM LinhasRecibos "
                                         "L JOIN Recibos R ON R.IdRecibo = L.IdRecibo WHERE R.IdPessoa = ? AND "
                                         "L.CodRemLinha IN ('F', 'SR', 'VB') ORDER BY L.CodRemLinha"),
                          {kPessoa}));
  QStringList linhas;
  while (q.next())
    linhas << QStringLiteral("%1 %2 %3d %4h")
                  .arg(q.value(0).toString().trimmed(), Money::fromVariant(q.value(1)).toString(2),
                       Money::fromVariant(q.value(2)).toString(0), Money::fromVariant(q.value(3)).toString(0));
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("F 409.76 2d 16h"), QStringLiteral("SR 120.00 20d 0h"),
                                 QStringLiteral("VB 4439.01 1d 0h")}));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo WHERE IdPessoa = ? AND DiasDescontar = 2 AND "
                                 "HorasDescontar = 16 AND DiasSubRefeicao = 20"),
                  {kPessoa}),
            1);
}

// One workstation of the company: its own connection, period and employee,
// and the calendar or the absence card it saves the employee's days with.
struct Posto {
  std::unique_ptr<DbConnection> cn;
  clsPeriodo periodo{Relogio::sistema()};
  clsFalta falta;
  std::unique_ptr<MarcacaoFaltas> calendario;

  bool abre(const QString &cs) {
    cn = DbConnection::open(cs);
    if (!cn)
      return false;
    periodo.setAdoCn(cn.get());
    falta.setPeriodo(&periodo);
    if (!periodo.LoadPeriodo(3) || !falta.LoadDados(kPessoa))
      return false;
    falta.setFT_FaltaID(1);
    falta.setFT_Desconta(true);
    falta.setFT_PerdeSRF(true);
    falta.setFT_Tipo(0);
    calendario = std::make_unique<MarcacaoFaltas>(*cn, periodo, falta);
    return calendario->Carrega();
  }
  // The calendar's batch: the days marked, then saved.
  bool marcaEGrava(std::initializer_list<QDate> dias) {
    for (const QDate &d : dias)
      if (!calendario->MarcaData(d))
        return false;
    return calendario->Grava(QStringLiteral("RUI"), QDate(2026, 3, 20));
  }
  // The card of a new absence on a day where it found `conhecidos` absences
  // (a whole day; 4 hours where the day holds some already), or, with `id`,
  // the card of that stored absence changed to the type `tipo`.
  RegistoDias::Resultado cartao(const QDate &d, int conhecidos = 0, qint64 id = 0, int tipo = 1) {
    RegistoDias::Dia x;
    x.id = id;
    x.novoRegisto = id <= 0;
    x.idPessoa = kPessoa;
    x.data = d;
    x.idTipo = tipo;
    x.desconta = true;
    x.perdeRefeicao = true;
    x.conhecidos = id > 0 ? -1 : conhecidos;
    x.todoDia = id <= 0 && conhecidos == 0;
    x.horas = Money::fromInt(4);
    x.controloUser = QStringLiteral("RUI");
    return RegistoDias::Grava(*cn, RegistoDias::Tabela::Faltas, periodo, falta, x, false, QDate(2026, 3, 20));
  }
};

QString outroPosto(const char *dia) {
  return PostosTrabalho::TextoOutroPosto(QStringLiteral("uma falta deste funcionário no dia %1").arg(dia));
}

// Two workstations open the employee's days before either saves and both add
// an absence on the same day, through the calendar or the card: whichever
// saves second is refused with the card's text naming the day, nothing of its
// batch is written, and the pay run docks each day once.
TEST_P(MarcacaoFaltasTest, OfTwoWorkstationsMarkingOneDayTheSecondIsRefusedAndThePayRunDocksItOnce) {
  enum Meio { Calendario, Cartao };
  const struct {
    Meio primeiro, segundo;
    QDate dia;
    const char *texto;
  } casos[] = {
      {Calendario, Calendario, QDate(2026, 3, 10), "10-03-2026"},
      {Calendario, Cartao, QDate(2026, 3, 11), "11-03-2026"},
      {Cartao, Calendario, QDate(2026, 3, 12), "12-03-2026"},
  };
  const QString cs = testdb::connectionString(engine(), dbName);
  for (const auto &c : casos) {
    SCOPED_TRACE(c.texto);
    Posto um, dois;
    ASSERT_TRUE(um.abre(cs) && dois.abre(cs));
    if (c.primeiro == Calendario)
      ASSERT_TRUE(um.marcaEGrava({c.dia})) << um.calendario->Mensagem().toStdString();
    else
      ASSERT_TRUE(um.cartao(c.dia).ok());
    // The second workstation's batch holds the day and one more a week later.
    if (c.segundo == Calendario) {
      EXPECT_FALSE(dois.marcaEGrava({c.dia, c.dia.addDays(7)}));
      EXPECT_EQ(dois.calendario->Mensagem(), outroPosto(c.texto));
      EXPECT_TRUE(dois.calendario->Alterado()) << "the calendar keeps the marks as the clerk made them";
    } else {
      const RegistoDias::Resultado r = dois.cartao(c.dia);
      EXPECT_EQ(r.estado, RegistoDias::Resultado::Recusado);
      EXPECT_EQ(r.texto, outroPosto(c.texto));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta = ?"),
                    {kPessoa, c.dia.toString(Qt::ISODate)}),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta = ?"),
                    {kPessoa, c.dia.addDays(7).toString(Qt::ISODate)}),
              0);
  }

  // A calendar saved while another workstation's save holds the employee
  // waits for it, and then finds the day that save wrote.
  bool gravou = true;
  QString mensagem;
  const bool esperou = testdb::doisPostos(
      cs,
      {QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE IdPessoa = 1") + conn->dialect().rowLock(),
       QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                      "HoraDiaPessoa, DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (1, 1, '2026-03-13', 0, "
                      "8, 8, 1, 0, 1)")},
      [&](DbConnection &) {
        Posto tres;
        if (tres.abre(cs)) {
          gravou = tres.marcaEGrava({QDate(2026, 3, 13), QDate(2026, 3, 20)});
          mensagem = tres.calendario->Mensagem();
        }
      });
  EXPECT_TRUE(esperou) << "the calendar saved while the other workstation held the employee";
  EXPECT_FALSE(gravou);
  EXPECT_EQ(mensagem, outroPosto("13-03-2026"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta >= '2026-03-10' AND "
                                 "DataFalta <= '2026-03-20'"),
                  {kPessoa}),
            4);

  // The pay run: four days of 8 hours off at 25,61 an hour, the meal
  // allowance paid for the 18 days left.
  abre(3);
  correPagamento();
  if (HasFatalFailure())
    return;
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo WHERE IdPessoa = ? AND DiasDescontar = 4 AND "
                                 "HorasDescontar = 32 AND DiasSubRefeicao = 18"),
                  {kPessoa}),
            1);
  EXPECT_EQ(Money::fromVariant(conn->scalar(QStringLiteral("SELECT L.ValorRem FROM LinhasRecibos L JOIN Recibos R ON "
                                                           "R.IdRecibo = L.IdRecibo WHERE R.IdPessoa = ? AND "
                                                           "L.CodRemLinha = 'F'"),
                                            {kPessoa}))
                .toString(2),
            QStringLiteral("819.52"));
}

// Two workstations open the employee's days while one absence stands on the
// 18th and both change it ("Registar Falta"), or one takes it away and marks
// the day again: whichever saves second finds the day's absence replaced
// since it loaded it and is refused with the card's text, nothing of its
// batch written, so the day keeps one absence and is docked once.
TEST_P(MarcacaoFaltasTest, OfTwoWorkstationsChangingOneDaysAbsenceTheSecondIsRefused) {
  const QString cs = testdb::connectionString(engine(), dbName);
  const QDate dia(2026, 3, 18);
  exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                      "HoraDiaPessoa, DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (?, 1, '2026-03-18', 0, "
                      "8, 8, 1, 0, 1)"),
       {kPessoa});
  const auto muda = [&](Posto &p, int tipo) {
    DiaMarcacao v = p.calendario->Dia(p.calendario->IndiceDia(dia));
    v.idTipoFalta = tipo;
    return p.calendario->RegistaFalta(p.calendario->IndiceDia(dia), v);
  };
  Posto um, dois;
  ASSERT_TRUE(um.abre(cs) && dois.abre(cs));
  ASSERT_TRUE(muda(um, 2));
  ASSERT_TRUE(um.calendario->Grava(QStringLiteral("RUI"), QDate(2026, 3, 20)))
      << um.calendario->Mensagem().toStdString();
  ASSERT_TRUE(muda(dois, 1));
  ASSERT_TRUE(dois.calendario->MarcaData(QDate(2026, 3, 25)));
  EXPECT_FALSE(dois.calendario->Grava(QStringLiteral("ANA"), QDate(2026, 3, 20)));
  EXPECT_EQ(dois.calendario->Mensagem(), outroPosto("18-03-2026"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta = '2026-03-18' AND "
                                 "IdTipoFalta = 2"),
                  {kPessoa}),
            1);
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta >= '2026-03-18'"), {kPessoa}),
      1);

  // Unmarked and marked again at one workstation, changed at the other.
  Posto tres, quatro;
  ASSERT_TRUE(tres.abre(cs) && quatro.abre(cs));
  ASSERT_TRUE(tres.calendario->MarcaData(dia) && tres.calendario->MarcaData(dia));
  ASSERT_TRUE(tres.calendario->Grava(QStringLiteral("RUI"), QDate(2026, 3, 20)))
      << tres.calendario->Mensagem().toStdString();
  ASSERT_TRUE(muda(quatro, 3));
  EXPECT_FALSE(quatro.calendario->Grava(QStringLiteral("ANA"), QDate(2026, 3, 20)));
  EXPECT_EQ(quatro.calendario->Mensagem(), outroPosto("18-03-2026"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta = '2026-03-18' AND "
                                 "IdTipoFalta = 1"),
                  {kPessoa}),
            1);
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta = '2026-03-18'"), {kPessoa}),
      1);

  // A day whose absence another workstation took away is not written back by
  // the one that had it loaded: the clerk there sees the day as it is now first.
  Posto cinco, seis;
  ASSERT_TRUE(cinco.abre(cs) && seis.abre(cs));
  ASSERT_TRUE(cinco.calendario->MarcaData(dia));
  ASSERT_TRUE(cinco.calendario->Grava(QStringLiteral("RUI"), QDate(2026, 3, 20)));
  ASSERT_TRUE(muda(seis, 2));
  EXPECT_FALSE(seis.calendario->Grava(QStringLiteral("ANA"), QDate(2026, 3, 20)));
  EXPECT_EQ(seis.calendario->Mensagem(), outroPosto("18-03-2026"));
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta = '2026-03-18'"), {kPessoa}),
      0);
}

// A day holding one or two half-day absences, loaded at two workstations
// before either saves: one unmarks it on the calendar while the other adds an
// absence on the card, changes one on the card, or changes the day on its
// calendar, in either order. Whichever saves second finds the day otherwise
// than it loaded it and is refused, nothing of its batch written (the
// calendar's batch also marks the day a week later): the day stays as the
// first save left it.
TEST_P(MarcacaoFaltasTest, OfTwoWorkstationsUnmarkingAndChangingOneDayTheSecondIsRefusedAndNothingIsLost) {
  enum Acao { Desmarca, EditaCalendario, AdicionaCartao, EditaCartao };
  const char *const nomes[] = {"unmark", "calendar edit", "card add", "card edit"};
  const struct {
    Acao primeiro, segundo;
  } pares[] = {
      {AdicionaCartao, Desmarca},  {Desmarca, AdicionaCartao}, {EditaCalendario, Desmarca},
      {Desmarca, EditaCalendario}, {EditaCartao, Desmarca},    {Desmarca, EditaCartao},
  };
  const QString cs = testdb::connectionString(engine(), dbName);
  QDate dia(2026, 3, 2);
  for (int n = 1; n <= 2; ++n)
    for (const auto &c : pares) {
      dia = dia.addDays(1);
      while (dia.dayOfWeek() > 5)
        dia = dia.addDays(1);
      const QString texto = dia.toString(QStringLiteral("dd-MM-yyyy"));
      SCOPED_TRACE(QStringLiteral("%1 absence(s) on %2: %3 then %4")
                       .arg(n)
                       .arg(texto, QLatin1String(nomes[c.primeiro]), QLatin1String(nomes[c.segundo]))
                       .toStdString());
      for (int k = 0; k < n; ++k)
        exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                            "HoraDiaPessoa, DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (?, 1, ?, 1, 4, 8, "
                            "1, 0, 1)"),
             {kPessoa, dia.toString(Qt::ISODate)});
      const qint64 primeira = conn->scalar(QStringLiteral("SELECT MIN(IdFalta) FROM Faltas WHERE IdPessoa = ? AND "
                                                          "DataFalta = ?"),
                                           {kPessoa, dia.toString(Qt::ISODate)})
                                  .toLongLong();
      Posto um, dois;
      ASSERT_TRUE(um.abre(cs) && dois.abre(cs));
      // What each action leaves on the day when it saves first.
      const auto faz = [&](Posto &p, Acao a, bool lote) -> std::pair<bool, QString> {
        if (a == AdicionaCartao || a == EditaCartao) {
          const RegistoDias::Resultado r = a == AdicionaCartao ? p.cartao(dia, n) : p.cartao(dia, 0, primeira, 2);
          return {r.ok(), r.texto};
        }
        const int i = p.calendario->IndiceDia(dia);
        if (a == Desmarca) {
          if (!p.calendario->MarcaData(dia))
            return {false, p.calendario->Mensagem()};
        } else {
          DiaMarcacao v = p.calendario->Dia(i);
          v.idTipoFalta = 3;
          if (!p.calendario->RegistaFalta(i, v))
            return {false, p.calendario->Mensagem()};
        }
        if (lote && !p.calendario->MarcaData(dia.addDays(7)))
          return {false, p.calendario->Mensagem()};
        return {p.calendario->Grava(QStringLiteral("RUI"), QDate(2026, 3, 20)), p.calendario->Mensagem()};
      };
      const auto [ok1, msg1] = faz(um, c.primeiro, false);
      ASSERT_TRUE(ok1) << msg1.toStdString();
      const QStringList antes = faltasDe(kPessoa, dia.toString(Qt::ISODate), dia.addDays(7).toString(Qt::ISODate));
      const auto [ok2, msg2] = faz(dois, c.segundo, true);
      EXPECT_FALSE(ok2);
      EXPECT_EQ(msg2, c.segundo == EditaCartao
                          ? QStringLiteral("Falha ao actualizar o registo actual (ID = %1).").arg(primeira)
                          : outroPosto(texto.toLatin1().constData()));
      EXPECT_EQ(faltasDe(kPessoa, dia.toString(Qt::ISODate), dia.addDays(7).toString(Qt::ISODate)), antes);
      const int esperadas = c.primeiro == Desmarca         ? 0
                            : c.primeiro == AdicionaCartao ? n + 1
                            : c.primeiro == EditaCartao    ? n
                                                           : 1;
      EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta = ?"),
                      {kPessoa, dia.toString(Qt::ISODate)}),
                esperadas);
    }
}

// Released together: 10 March holds two half-day absences; the card's save
// adding a third holds the employee while the calendar that loaded the two
// unmarks the day, and the other way round. The one that waited is refused,
// and the slip docks the three half days the card left.
TEST_P(MarcacaoFaltasTest, ReleasedTogetherTheUnmarkingAndTheAddingOfOneDayLoseNoAbsence) {
  const QString cs = testdb::connectionString(engine(), dbName);
  const auto semeia = [&](const char *dia) {
    for (int k = 0; k < 2; ++k)
      exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                          "HoraDiaPessoa, DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (?, 1, ?, 1, 4, 8, 1, "
                          "0, 1)"),
           {kPessoa, QString::fromLatin1(dia)});
  };
  const QString trava =
      QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE IdPessoa = 1") + conn->dialect().rowLock();
  const auto dia = [&](const char *d) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta = ?"),
                 {kPessoa, QString::fromLatin1(d)});
  };

  // The card first: the calendar loaded the two, waits, and is refused.
  semeia("2026-03-10");
  bool gravou = true;
  QString mensagem;
  EXPECT_TRUE(testdb::doisPostos(
      cs,
      {trava, QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                             "HoraDiaPessoa, DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (1, 1, "
                             "'2026-03-10', 1, 4, 8, 1, 0, 1)")},
      [&](DbConnection &) {
        Posto a;
        if (a.abre(cs)) {
          gravou = a.calendario->MarcaData(QDate(2026, 3, 10)) &&
                   a.calendario->Grava(QStringLiteral("RUI"), QDate(2026, 3, 20));
          mensagem = a.calendario->Mensagem();
        }
      }));
  EXPECT_FALSE(gravou);
  EXPECT_EQ(mensagem, outroPosto("10-03-2026"));
  EXPECT_EQ(dia("2026-03-10"), 3);

  // The calendar first: the card that found two waits, and is refused.
  semeia("2026-03-11");
  RegistoDias::Resultado r;
  EXPECT_TRUE(testdb::doisPostos(
      cs, {trava, QStringLiteral("DELETE FROM Faltas WHERE IdPessoa = 1 AND DataFalta = '2026-03-11'")},
      [&](DbConnection &) {
        Posto b;
        if (b.abre(cs))
          r = b.cartao(QDate(2026, 3, 11), 2);
      }));
  EXPECT_EQ(r.estado, RegistoDias::Resultado::Recusado);
  EXPECT_EQ(r.texto, outroPosto("11-03-2026"));
  EXPECT_EQ(dia("2026-03-11"), 0);

  // The slip: the three half days of the 10th, 12 hours off at 25,61 an hour.
  abre(3);
  correPagamento();
  if (HasFatalFailure())
    return;
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo WHERE IdPessoa = ? AND HorasDescontar = 12"), {kPessoa}),
      1);
  EXPECT_EQ(Money::fromVariant(conn->scalar(QStringLiteral("SELECT L.ValorRem FROM LinhasRecibos L JOIN Recibos R ON "
                                                           "R.IdRecibo = L.IdRecibo WHERE R.IdPessoa = ? AND "
                                                           "L.CodRemLinha = 'F'"),
                                            {kPessoa}))
                .toString(2),
            QStringLiteral("307.32"));
}

} // namespace
