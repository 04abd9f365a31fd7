/*
 * Checks the payroll calendar from the bottom up: Easter and the national holidays derived from
 * it, working-day counts under weekday masks, loading a processing period, and writing the
 * holidays into the company calendar. The first three tests call static functions and need no
 * database. The PeriodoTest cases fill Periodo and CalendarioEmpresa through the fixture's
 * helpers, run the class under test on the same connection, and then read its accessors or the
 * tables. Holiday writing depends on the periods, because their first and last days set the span
 * that is filled and trimmed.
 */
#include "PayrollFixture.h"
#include "clsDadosEmpresa.h"
#include "clsFeriados.h"
#include "clsPeriodo.h"
#include "core/RotinasSalarios.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/FusosServidor.h"
#include "platform/testsupport/ScriptedDialogs.h"

TEST(Feriados, EasterByTheGregorianComputus) {
  struct Caso {
    int ano;
    QDate pascoa;
  };
  // The years include the ends of the Gregorian range, 22 March (1818, 2285) and 25 April (1943,
  // 2038). They also include the two exceptions of Gauss's formula: uncorrected it gives 25 April
  // for 1954 and 2049 and 26 April for 2076, where the church date is a week earlier.
  for (const Caso &c :
       {Caso{2013, {2013, 3, 31}}, Caso{2014, {2014, 4, 20}}, Caso{2015, {2015, 4, 5}}, Caso{2016, {2016, 3, 27}},
        Caso{2024, {2024, 3, 31}}, Caso{2025, {2025, 4, 20}}, Caso{2026, {2026, 4, 5}}, Caso{2027, {2027, 3, 28}},
        Caso{2038, {2038, 4, 25}}, Caso{1583, {1583, 4, 10}}, Caso{2285, {2285, 3, 22}}, Caso{1818, {1818, 3, 22}},
        Caso{1943, {1943, 4, 25}}, Caso{2000, {2000, 4, 23}}, Caso{3191, {3191, 4, 7}}, Caso{1954, {1954, 4, 18}},
        Caso{2049, {2049, 4, 18}}, Caso{2076, {2076, 4, 19}},
        // Past the computus' range the day-of-year steps still decide.
        Caso{3192, {3192, 4, 26}}})
    EXPECT_EQ(clsFeriados::CalculaDiaPascoa(c.ano), c.pascoa) << c.ano;
}

TEST(Feriados, NationalHolidaysWithTheSuspendedYears) {
  // Reduces a year to one line of sorted dates, so a failure shows the whole year and the order of
  // ListaFeriados does not matter. Month and day are zero-padded, so sorting the text sorts the
  // days.
  auto dias = [](int ano) {
    QStringList l;
    for (const FeriadoNacional &f : clsFeriados::ListaFeriados(ano))
      l << f.dia.toString(QStringLiteral("MM-dd"));
    l.sort();
    return l.join(QLatin1Char(' '));
  };
  // 2013 to 2015: Corpo de Deus, 5 October, 1 November and 1 December suspended.
  EXPECT_EQ(dias(2013), QStringLiteral("01-01 02-12 03-29 03-31 04-25 05-01 06-10 08-15 12-08 12-25"));
  // Easter on 20 April 2014 carries the movable days with it: Carnival 47 days before (4 March)
  // and Good Friday 2 days before (18 April). Corpo de Deus, 60 days after Easter, shows again
  // from 2016: 27 March gives 26 May.
  EXPECT_EQ(dias(2014), QStringLiteral("01-01 03-04 04-18 04-20 04-25 05-01 06-10 08-15 12-08 12-25"));
  EXPECT_EQ(dias(2015), QStringLiteral("01-01 02-17 04-03 04-05 04-25 05-01 06-10 08-15 12-08 12-25"));
  EXPECT_EQ(dias(2016), QStringLiteral("01-01 02-09 03-25 03-27 04-25 05-01 05-26 06-10 08-15 10-05 11-01 12-01 "
                                       "12-08 12-25"));
  // Dates are separated by one space, so the spaces plus one give the number of holidays: 14 in
  // the year before the suspension, against 10 during it.
  EXPECT_EQ(dias(2012).count(QLatin1Char(' ')) + 1, 14);
  EXPECT_EQ(dias(2024), QStringLiteral("01-01 02-13 03-29 03-31 04-25 05-01 05-30 06-10 08-15 10-05 11-01 12-01 "
                                       "12-08 12-25"));
  EXPECT_EQ(dias(2025), QStringLiteral("01-01 03-04 04-18 04-20 04-25 05-01 06-10 06-19 08-15 10-05 11-01 12-01 "
                                       "12-08 12-25"));
  EXPECT_EQ(dias(2026), QStringLiteral("01-01 02-17 04-03 04-05 04-25 05-01 06-04 06-10 08-15 10-05 11-01 12-01 "
                                       "12-08 12-25"));
  EXPECT_EQ(dias(2027), QStringLiteral("01-01 02-09 03-26 03-28 04-25 05-01 05-27 06-10 08-15 10-05 11-01 12-01 "
                                       "12-08 12-25"));
}

TEST(CalendarioDias, WorkingDaysOverMasks) {
  QString semana;
  // With the mask left unset, weekends do not count: March 2025 has 31 days, 5 Saturdays and 5
  // Sundays, which leaves 21. Both ends of the span are included.
  EXPECT_EQ(CV2004RotinasQvt::DiasUteisPeriodo(QDate(2025, 3, 1), QDate(2025, 3, 31), semana), 21);
  QString todos = QStringLiteral("1111111");
  EXPECT_EQ(CV2004RotinasQvt::DiasUteisPeriodo(QDate(2025, 3, 3), QDate(2025, 3, 9), todos), 7);
  EXPECT_EQ(CV2004RotinasQvt::DiasUteisPeriodo(QDate(2025, 3, 3), QDate(2025, 3, 30), todos), 28);
  // A span whose end comes before its start counts as 0 days, not as a negative number.
  EXPECT_EQ(CV2004RotinasQvt::DiasUteisPeriodo(QDate(2025, 3, 9), QDate(2025, 3, 3), semana), 0);
  EXPECT_EQ(CV2004RotinasQvt::DiasPeriodo(QDate(2024, 2, 1), QDate(2024, 2, 29)), 29);
  // DiaUtil refuses this Saturday even under seven ones, while DiasUteisPeriodo counts Saturdays
  // under the same mask. The two calls cannot be swapped for one another.
  EXPECT_FALSE(Qvt2004Calendario::DiaUtil(QDate(2025, 3, 8), todos)); // Saturday
  QString vazia;
  EXPECT_TRUE(Qvt2004Calendario::DiaUtil(QDate(2025, 3, 7), vazia));
}

class PeriodoTest : public PayrollDbTest {};

TEST_P(PeriodoTest, LoadsByNumberByDateAndTheWholeYear) {
  periodosDoAno(2025);
  // Makes period 3 fail both halves of Operacional: 2 in ActivoPeriodo does not read as active,
  // and 0 in AbertoPeriodo reads as closed.
  exec(QStringLiteral("UPDATE Periodo SET ActivoPeriodo = 2, AbertoPeriodo = 0 WHERE NumPeriodo = 3"));
  clsPeriodo p{Relogio::sistema()};
  p.setAdoCn(conn.get());
  ASSERT_TRUE(p.LoadPeriodo(2));
  EXPECT_FALSE(p.Erro());
  EXPECT_EQ(p.Numero(), 2);
  EXPECT_EQ(p.DataInicial(), QDate(2025, 2, 1));
  EXPECT_EQ(p.DataFinal(), QDate(2025, 2, 28));
  EXPECT_EQ(p.DataFinalSQL(), QStringLiteral("'2025-02-28'"));
  EXPECT_TRUE(p.Operacional());
  ASSERT_TRUE(p.LoadPeriodo(3));
  EXPECT_FALSE(p.Activo());
  EXPECT_TRUE(p.Encerrado());
  EXPECT_FALSE(p.Operacional());
  // A number that does not exist is no failure.
  ASSERT_TRUE(p.LoadPeriodo(13));
  // The return value and Erro answer different questions: LoadPeriodo returns true because the
  // read worked, and Erro tells that no period was found. A caller that looks only at the return
  // value would go on with number -1.
  EXPECT_TRUE(p.Erro());
  EXPECT_EQ(p.Numero(), -1);
  EXPECT_EQ(p.DESCRICAO(), QStringLiteral("N/SELECCIONADO"));
  EXPECT_EQ(p.DataInicial(), QDate::currentDate());

  struct Caso {
    QDate dia;
    int numero;
  };
  // The last two days lie outside 2025, one after its periods and one before them, and both fall
  // back to period 12 instead of leaving the object without a period.
  for (const Caso &c : {Caso{{2025, 4, 1}, 4}, Caso{{2025, 4, 30}, 4}, Caso{{2025, 7, 15}, 7}, Caso{{2026, 1, 2}, 12},
                        Caso{{2024, 12, 31}, 12}}) {
    ASSERT_TRUE(p.CarregaPeriodo(c.dia));
    EXPECT_EQ(p.Numero(), c.numero) << c.dia.toString().toStdString();
  }

  ASSERT_TRUE(p.DadosAnuais(QStringLiteral("2025")));
  // Number 0 stands for the whole year and is distinct from the -1 of a period not found. It is
  // not operational, so it cannot pass for a month open to processing.
  EXPECT_EQ(p.Numero(), 0);
  EXPECT_TRUE(p.Anual());
  EXPECT_FALSE(p.Operacional());
  EXPECT_EQ(p.DESCRICAO(), QStringLiteral("ANO DE 2025"));
  EXPECT_EQ(p.LimiteDataInferior(), QDate(2025, 1, 1));
  EXPECT_EQ(p.LimiteDataSuperior(), QDate(2025, 12, 31));
  // The limits survive a later load.
  ASSERT_TRUE(p.LoadPeriodo(5));
  EXPECT_EQ(p.LimiteDataSuperior(), QDate(2025, 12, 31));
}

TEST_P(PeriodoTest, OnlyOneIsActiveAndOnlyZeroIsClosed) {
  periodosDoAno(2025);
  struct Caso {
    QVariant activo, aberto;
    bool activoLido, encerradoLido;
  };
  // A typed null, so the column is bound as a NULL integer and not as a zero.
  const QVariant nulo(QMetaType(QMetaType::Int));
  clsPeriodo p{Relogio::sistema()};
  p.setAdoCn(conn.get());
  // The two flags are read by different rules: only 1 is active, and only 0 or NULL is closed. A
  // stored 2 or -1 is therefore neither active nor closed, and only the pair 1, 1 makes the period
  // operational.
  for (const Caso &c : {Caso{2, 2, false, false}, Caso{-1, -1, false, false}, Caso{1, 1, true, false},
                        Caso{0, 0, false, true}, Caso{nulo, nulo, false, true}}) {
    exec(QStringLiteral("UPDATE Periodo SET ActivoPeriodo = ?, AbertoPeriodo = ? WHERE NumPeriodo = 6"),
         {c.activo, c.aberto});
    ASSERT_TRUE(p.LoadPeriodo(6));
    EXPECT_EQ(p.Activo(), c.activoLido) << c.activo.toString().toStdString();
    EXPECT_EQ(p.Encerrado(), c.encerradoLido) << c.aberto.toString().toStdString();
    EXPECT_EQ(p.Operacional(), c.activoLido && !c.encerradoLido);
  }
}

TEST_P(PeriodoTest, EmptyTableAndCalendarDays) {
  const RelogioFixo relogio(QDateTime(QDate(2026, 7, 14), QTime(9, 0)));
  clsPeriodo p(relogio);
  p.setAdoCn(conn.get());
  ASSERT_TRUE(p.CarregaPeriodo(QDate(2025, 5, 5)));
  EXPECT_TRUE(p.Erro());
  EXPECT_EQ(p.Numero(), -1);
  ASSERT_TRUE(p.DadosAnuais(QStringLiteral("2025")));
  // With nothing stored the two forms differ: the SQL text is a pair of quotes with no day between
  // them, while the date accessors below give the clock's day.
  EXPECT_EQ(p.DataInicialSQL(), QStringLiteral("''"));
  // No stored days: the clock's day stands in.
  EXPECT_EQ(p.DataInicial(), QDate(2026, 7, 14));
  EXPECT_EQ(p.DataFinal(), QDate(2026, 7, 14));
  EXPECT_EQ(p.LimiteDataSuperior(), QDate(2026, 7, 14));

  // A row of type 0 is enough for DiaParagem to answer yes, although the company day counts
  // further down ignore rows of that type.
  calendario(QStringLiteral("2025-05-05"), 0);
  EXPECT_TRUE(p.DiaParagem(QDate(2025, 5, 5)));
  EXPECT_FALSE(p.DiaParagem(QDate(2025, 5, 6)));
  EXPECT_TRUE(p.MsgErro().isEmpty());
  // A calendar that cannot be read answers no, and says why.
  exec(QStringLiteral("DROP TABLE CalendarioEmpresa"));
  EXPECT_FALSE(p.DiaParagem(QDate(2025, 5, 5)));
  EXPECT_TRUE(p.MsgErro().startsWith(QStringLiteral("FALHA A PESQUISAR CALENDÁRIO: "))) << p.MsgErro().toStdString();
}

TEST_P(PeriodoTest, CompanyDayCounts) {
  clsDadosEmpresa e(ctx);
  e.setAdoCn(conn.get());
  // Monday 3 to Sunday 9 March 2025.
  ASSERT_TRUE(e.CarregaDadosEmpresa(QDate(2025, 3, 3), QDate(2025, 3, 9)));
  EXPECT_EQ(e.DiasReais(), 7);
  EXPECT_EQ(e.DiasUteis(), 5);
  calendario(QStringLiteral("2025-03-05"), 1); // Wednesday holiday
  calendario(QStringLiteral("2025-03-06"), 2); // Thursday stoppage
  calendario(QStringLiteral("2025-03-08"), 1); // Saturday: changes nothing
  calendario(QStringLiteral("2025-03-07"), 0); // unclassified: changes nothing here
  ASSERT_TRUE(e.CarregaDadosEmpresa(QDate(2025, 3, 3), QDate(2025, 3, 9)));
  // The 5 weekdays less the Wednesday holiday and the Thursday stoppage leave 3. The Saturday
  // holiday is missing from DiasFeriado too, which stays at 1.
  EXPECT_EQ(e.DiasUteis(), 3);
  EXPECT_EQ(e.DiasOutros(), 1);
  EXPECT_EQ(e.DiasFeriado(), 1);
  calendario(QStringLiteral("2025-03-05"), 1); // a second row for one day counts again
  ASSERT_TRUE(e.CarregaDadosEmpresa(QDate(2025, 3, 3), QDate(2025, 3, 9)));
  // Rows are subtracted, not distinct days: two holiday rows on Wednesday and one stoppage give 5
  // - 2 - 1 = 2.
  EXPECT_EQ(e.DiasUteis(), 2);
  ASSERT_TRUE(e.CarregaDadosEmpresa(QDate(2025, 3, 9), QDate(2025, 3, 3)));
  EXPECT_EQ(e.DiasReais(), 0);
}

TEST_P(PeriodoTest, WritesTheHolidaysOfTheSpanAndTrimsTheCalendar) {
  periodosDoAno(2025);
  calendario(QStringLiteral("2024-12-24"), 2); // outside: removed
  calendario(QStringLiteral("2025-05-01"), 2); // replaced by the holiday
  calendario(QStringLiteral("2025-08-14"), 2); // kept
  clsFeriados f(ctx);
  f.setAdoCn(conn.get());
  ASSERT_TRUE(f.GravaFeriados()) << f.Mensagem().toStdString();
  ASSERT_TRUE(f.GravaFeriados()); // twice gives the same calendar
  // The 14 holidays of 2025 plus the stoppage of 14 August make 15. The row of December 2024 is
  // gone, and 1 May holds one row, now of type 1.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa")).toInt(), 15);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa WHERE TipoData = 1")).toInt(), 14);
  EXPECT_EQ(
      conn->scalar(QStringLiteral("SELECT DescData FROM CalendarioEmpresa WHERE sData = '2025-05-01'")).toString(),
      QStringLiteral("Dia do Trabalhador"));
  // Written in the name of the context's user.
  EXPECT_EQ(
      conn->scalar(QStringLiteral("SELECT ControloUser FROM CalendarioEmpresa WHERE sData = '2025-05-01'")).toString(),
      QStringLiteral("ADMIN"));
  EXPECT_EQ(
      conn->scalar(QStringLiteral("SELECT SiglaData FROM CalendarioEmpresa WHERE sData = '2025-06-19'")).toString(),
      QStringLiteral("S"));
  EXPECT_FALSE(
      conn->scalar(QStringLiteral("SELECT IdData FROM CalendarioEmpresa WHERE sData = '2024-12-24'")).isValid());

  // Stamped with the database server's day under the program's own clock,
  // whatever the workstation's; the user's code as the rows keep texts.
  ctx.CodUtilizador = QStringLiteral("D'ANA");
  testdb::EmFusosDistantes(*conn, [&](const QString &diaServidor) {
    ASSERT_TRUE(f.GravaFeriados());
    // Joins both stamps and the user into one text, so a single comparison covers the three. The
    // dialect supplies the date expressions because the engines turn dates into text differently.
    const QString datas = QStringLiteral("SELECT %1 || '|' || %2 || '|' || ControloUser FROM CalendarioEmpresa WHERE "
                                         "sData = '2025-05-01'")
                              .arg(conn->dialect().selectDateAsText(QStringLiteral("Registo")),
                                   conn->dialect().selectDateAsText(QStringLiteral("ControloData")));
    EXPECT_EQ(conn->scalar(datas).toString(),
              diaServidor + QStringLiteral("|") + diaServidor + QStringLiteral("|D´ANA"));
  });
  // The same clsFeriados object wrote the changed code above, so it follows the context at the
  // time of writing; the code is put back for the writes below.
  ctx.CodUtilizador = QStringLiteral("ADMIN");

  // A year of the suspended holidays, and a span that starts in December.
  exec(QStringLiteral("DELETE FROM Periodo"));
  exec(QStringLiteral("DELETE FROM CalendarioEmpresa"));
  periodosDoAno(2015);
  // The span now runs from 1 December 2014 to 30 November 2015 and needs the holidays of two
  // years. 1 December 2014 lies inside it but was suspended, so it adds no row.
  exec(QStringLiteral("UPDATE Periodo SET DtIniPeriodo = '2014-12-01' WHERE NumPeriodo = 1"));
  exec(QStringLiteral("UPDATE Periodo SET DtFimPeriodo = '2015-11-30' WHERE NumPeriodo = 12"));
  ASSERT_TRUE(f.GravaFeriados());
  // 8 and 25 December 2014, and the 2015 holidays up to 30 November (without 8 and 25 December).
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa")).toInt(), 2 + 8);
  EXPECT_FALSE(
      conn->scalar(QStringLiteral("SELECT IdData FROM CalendarioEmpresa WHERE sData = '2015-10-05'")).isValid());

  // Two holidays on one day: the day keeps one row, the later one of the list.
  struct Caso {
    int ano;
    const char *dia, *descricao, *sigla;
  };
  for (const Caso &c : {Caso{2038, "2038-04-25", "Dia da Liberdade", "L"},                     // Easter on 25 April
                        Caso{2066, "2066-06-10", "Dia de Portugal e das Comunidades", "F"}}) { // Corpo de Deus
    // Only the periods are emptied here. The calendar still holds the previous year's rows, and
    // trimming to the new span has to remove them for the count of 13 (14 holidays less the shared
    // day) to hold.
    exec(QStringLiteral("DELETE FROM Periodo"));
    periodosDoAno(c.ano);
    ASSERT_TRUE(f.GravaFeriados()) << c.ano;
    QSqlQuery q = conn->query(QStringLiteral("SELECT DescData, SiglaData FROM CalendarioEmpresa WHERE sData = ?"),
                              {QString::fromLatin1(c.dia)});
    ASSERT_TRUE(q.next()) << c.ano;
    EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(c.descricao)) << c.ano;
    EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(c.sigla)) << c.ano;
    EXPECT_FALSE(q.next()) << c.ano;
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa")).toInt(), 13) << c.ano;
  }
}

TEST_P(PeriodoTest, AFailedWriteShowsItsDialogAndLeavesTheCalendarAsItWas) {
  // Without periods there is no span to trim to; a refused insert undoes the trimming already done.
  struct Caso {
    const char *nome;
    bool periodos, recusa;
    const char *razao;
  };
  const Caso casos[] = {{"no periods", false, false, "períodos"}, {"a refused insert", true, true, "recusado"}};
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.nome);
    exec(QStringLiteral("DELETE FROM Periodo"));
    exec(QStringLiteral("DELETE FROM CalendarioEmpresa"));
    if (k.periodos)
      periodosDoAno(2025);
    // This day lies outside the 2025 span, so the write removes it before inserting. Finding 2
    // rows at the end proves that the removal was undone.
    calendario(QStringLiteral("2024-03-05"), 2);
    calendario(QStringLiteral("2025-03-05"), 2);
    if (k.recusa && engine() == DbEngine::SQLite) {
      // Only rows of type 1 are refused, which are the holidays. ABORT backs out just the failing
      // statement in SQLite, so the earlier removals return only if the whole write is rolled
      // back.
      exec(QStringLiteral("CREATE TRIGGER qv_recusa BEFORE INSERT ON CalendarioEmpresa WHEN NEW.TipoData = 1 "
                          "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    } else if (k.recusa) {
      // PostgreSQL needs a function behind the trigger. RETURN NEW lets other rows through, since
      // a BEFORE trigger that returns NULL would silently skip them.
      exec(QStringLiteral("CREATE OR REPLACE FUNCTION qv_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                          "NEW.TipoData = 1 THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$"));
      exec(QStringLiteral("CREATE TRIGGER qv_recusa BEFORE INSERT ON CalendarioEmpresa FOR EACH ROW EXECUTE "
                          "FUNCTION qv_recusa()"));
    }
    ScriptedDialogs dialogos;
    // The expected dialog is scripted before the write, and pending() at 0 afterwards shows that
    // it really appeared.
    dialogos.answerError(false, QStringLiteral("FALHA AO REGISTAR FERIADOS/PARAGENS"));
    clsFeriados f(ctx);
    f.setAdoCn(conn.get());
    EXPECT_FALSE(f.GravaFeriados());
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(QString::fromUtf8(k.razao)))
        << dialogos.errors().at(0).errorDescription.toStdString();
    EXPECT_TRUE(f.Mensagem().isEmpty()) << "the class leaves its message to the owner";
    EXPECT_FALSE(f.Erro());
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa")).toInt(), 2);
    // The trigger is dropped so that it refuses nothing after this case; PostgreSQL also wants the
    // table's name.
    if (k.recusa)
      exec(engine() == DbEngine::SQLite ? QStringLiteral("DROP TRIGGER qv_recusa")
                                        : QStringLiteral("DROP TRIGGER qv_recusa ON CalendarioEmpresa"));
  }
}

QV_INSTANTIATE_DB_TEST(PeriodoTest);
