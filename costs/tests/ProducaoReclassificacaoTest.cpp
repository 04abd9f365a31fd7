// The production of reclassified slips on both engines, over the pay-run test
// company with cost centres, schedules and a work plan for every working day
// (PlanosTeste): hours by cost centre (part-day absences taken off the lines
// they fall on, paid absences and holidays), the base salary, the cost centres'
// codes and the overtime spread over the centres, the headers numbered from
// the slip counter, a redo that keeps number and id, and the bad input that
// refuses a run or leaves an employee out, naming it.
#include "costs/tests/ProducaoReclassificacaoTeste.h"

#include <thread>

namespace {

// The lines of one hours entry: base salary over hours, and the meal
// allowance of PROD over the entry's reference days.
QString vbr(int centro, int dias100, int horas, Money hora) {
  const Money h = Money::fromInt(horas);
  return QStringLiteral("VBR %1 %2 %3 %4 %5")
      .arg(centro)
      .arg(Money::fromRaw(int64_t(dias100) * 100).toString(2), h.toString(2), hora.toString(4),
           h.multiply(hora).toString(2));
}
// The base-salary lines of an employee with discounted absences: the hour's
// value over the entries' hours and the discounted hours, in cents, spread
// over the entries {centre, days x 100, hours} by their hours, the last entry
// taking what the others leave.
QStringList vbrs(const QList<std::array<int, 3>> &entradas, Money hora, Money descontadas) {
  int horas = 0;
  for (const auto &x : entradas)
    horas += x[2];
  const Money mes = (Fracao(hora) * Fracao(Money::fromInt(horas) + descontadas)).arredonda(2, Money::Rounding::HalfUp);
  Money resto = mes;
  QStringList r;
  for (int i = 0; i < entradas.size(); ++i) {
    const auto &x = entradas.at(i);
    const Money total = i + 1 < entradas.size()
                            ? (Fracao(mes) * Fracao(Money::fromInt(x[2])) / Fracao(Money::fromInt(horas)))
                                  .arredonda(2, Money::Rounding::HalfUp)
                            : resto;
    resto -= total;
    r << QStringLiteral("VBR %1 %2 %3 %4 %5")
             .arg(x[0])
             .arg(Money::fromRaw(int64_t(x[1]) * 100).toString(2), Money::fromInt(x[2]).toString(2), hora.toString(4),
                  total.toString(2));
  }
  return r;
}
QString sr(int dias, Money valor) {
  return QStringLiteral("SR 2 %1 0.00 %2 %3")
      .arg(Money::fromInt(dias).toString(2), valor.toString(4), (valor * dias).toString(2));
}

TEST_P(ProducaoReclassificacaoTest, AMonthIsProducedByCostCentre) {
  const RelogioFixo relogio(QDateTime(QDate(2031, 7, 9), QTime(23, 59, 30)));
  ctx.relogio = &relogio;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  // Everyone but the employee who left the company (status "1").
  EXPECT_EQ(selecionados, 39);
  EXPECT_EQ(produzidos, 39) << log.join(QLatin1Char('\n')).toStdString();
  // Headers numbered from the counter in employee-number order.
  EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo + 39);
  EXPECT_EQ(conta(QStringLiteral("SELECT NumRecibo FROM RecibosReclass WHERE IdPessoa = 1")), kUltimoRecibo + 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT NumRecibo FROM RecibosReclass WHERE IdPessoa = 40")), kUltimoRecibo + 39);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE IdPessoa = 7")), 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo FROM RecibosReclass WHERE IdPessoa = 1")).toString(),
            e.fim.toString(Qt::ISODate));
  // The slips are dated, and their rows stamped, with the server's day, not the workstation's clock.
  const QDate servidor = QDate::fromString(
      conn->scalar(QStringLiteral("SELECT ") + conn->dialect().currentDateText()).toString().left(10), Qt::ISODate);
  ASSERT_NE(servidor, relogio.hoje());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloData FROM RecibosReclass WHERE IdPessoa = 1")).toDate(),
            servidor);
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT DISTINCT DataRecibo, Registo, ControloData FROM Reclassificado")));
  ASSERT_TRUE(q.next());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(q.value(i).toDate(), servidor) << i;
  EXPECT_FALSE(q.next());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE EstadoRecibo <> 0 OR TipoRecibo <> 0")), 0);
  // Every line repeats its header's employee, number and period.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado L JOIN RecibosReclass H ON H.IdReciboReclass = "
                                 "L.IdReciboReclass WHERE L.IdPessoa <> H.IdPessoa OR L.NumRecibo <> H.NumRecibo OR "
                                 "L.NumPeriodo <> H.NumPeriodo OR L.CodPessoa <> H.NumPessoa")),
            0);
  EXPECT_EQ(logDe(1), QStringList{QStringLiteral("Concluído com sucesso.")});

  // 1: every working day on PROD, the whole day.
  EXPECT_EQ(linhas(1), (QStringList{vbr(2, uteis * 100, uteis * 8, hora(1)), sr(uteis, Money::fromInt(6))}));
  // 3: mornings on ADM, afternoons on PROD, one whole day of unjustified
  // absence (taken off both); the afternoons carry no reference days.
  EXPECT_EQ(
      linhas(3),
      vbrs({{1, (uteis - 1) * 50, (uteis - 1) * 4}, {2, (uteis - 1) * 50, (uteis - 1) * 4}}, hora(3), Money::fromInt(8))
          << sr(0, Money::fromRaw(102000)));
  // 11: a paid absence day and a paid marriage day (their hours on no centre,
  // base salary only), and three hours of sickness off a whole-day line,
  // discounted as the days and hours count them: 0.38 of an 8-hour day, 3.04
  // hours, which processing takes off.
  const int h11 = (uteis - 2) * 8 - 3;
  EXPECT_EQ(linhas(11),
            vbrs({{2, int(Money::fromInt(h11).divide(8).value().rounded(2).raw() / 100), h11}, {0, 200, 16}}, hora(11),
                 *Money::parse(QStringLiteral("3.04")))
                << sr(uteis - 3, Money::fromInt(6)));
  // 17: three days of holiday, on the contracts' centre.
  EXPECT_EQ(linhas(17), (QStringList{vbr(2, (uteis - 3) * 100, (uteis - 3) * 8, hora(17)), vbr(3, 300, 24, hora(17)),
                                     sr(uteis - 3, Money::fromInt(6))}));
  // 6: overtime of 3.5 hours on PROD: a first, a second and 1.5 further hours,
  // valued alike.
  const QStringList seis = linhas(6);
  ASSERT_EQ(seis.size(), 6);
  QStringList extras = seis.mid(3);
  for (QString &l : extras)
    l = l.section(QLatin1Char(' '), 0, 4);
  const QString unit = seis.at(3).section(QLatin1Char(' '), 4, 4);
  EXPECT_EQ(extras, (QStringList{"HE 2 0.00 1.00 " + unit, "HE 2 0.00 1.00 " + unit, "HE 2 0.00 1.50 " + unit}));
  EXPECT_EQ(seis.at(5).section(QLatin1Char(' '), 5, 5),
            Money::fromRaw(15000).multiply(Money::parse(unit).value()).toString(2));
}

// The base-salary lines add up to the month's base salary once, whatever the
// code counts in: a code of the whole month is its value once (not once a
// day), spread over the centres by their hours; an hourly code is its unit
// value over the hours of the centres and of the discounted absence, which
// processing takes off the slip once. Worked by hand on 1 234.56 a month:
// March 2026 has 22 working days, 176 hours; an hour is 1234.56 / 176 =
// 7.014545... -> 7.0145.
TEST_P(ProducaoReclassificacaoTest, TheBaseSalaryAddsUpToTheMonthOnce) {
  ASSERT_EQ(uteis, 22);
  exec(QStringLiteral("UPDATE Funcionario SET VencBasePessoa = 1234.56 WHERE IdPessoa IN (1, 3)"));
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem, TipoCodRem, VALBASE, VALUNIT, "
                      "VALREF, RVB, Coeficiente) VALUES (101, 'VBT', 'Vencimento base do mês', 0, 0, 0, 0, 0, 100)"));
  const auto base = [&](int idPessoa) {
    QStringList r;
    for (const QString &l : linhas(idPessoa))
      if (l.startsWith(QStringLiteral("VB")))
        r << l;
    return r;
  };
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  // 1: 176 hours on PROD: 176 x 7.0145 = 1234.552 -> 1234.55.
  EXPECT_EQ(base(1), QStringList{QStringLiteral("VBR 2 22.00 176.00 7.0145 1234.55")});
  // 3: 84 hours on ADM and 84 on PROD, the absent day's 8 hours on none:
  // (168 + 8) x 7.0145 = 1234.552 -> 1234.55, 617.275 -> 617.28 on ADM and
  // the remaining 617.27 on PROD (not 84 x 7.0145 = 589.22 on each, which
  // with the absence taken off by processing counted the day twice).
  EXPECT_EQ(base(3), (QStringList{QStringLiteral("VBR 1 10.50 84.00 7.0145 617.28"),
                                  QStringLiteral("VBR 2 10.50 84.00 7.0145 617.27")}));

  // The whole month once: 1234.56, not 22 days x 1234.56 = 27 160.32.
  pedido.bNovo = false;
  pedido.VBaseID = 101;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  EXPECT_EQ(base(1), QStringList{QStringLiteral("VBT 2 22.00 176.00 1234.5600 1234.56")});
  EXPECT_EQ(base(3), (QStringList{QStringLiteral("VBT 1 10.50 84.00 1234.5600 617.28"),
                                  QStringLiteral("VBT 2 10.50 84.00 1234.5600 617.28")}));
}

// The absent day is taken off once, by processing: employee 3's slip made
// from his reclassified slip carries the month's base salary, 1234.55 (not
// 2 x 589.22 = 1178.44, the 168 hours present), and the absence line
// "Faltas" of 8 hours at his hourly pay 7.12, 56.96.
TEST_P(ProducaoReclassificacaoTest, TheAbsentDayIsTakenOffTheSlipOnce) {
  ASSERT_EQ(uteis, 22);
  exec(QStringLiteral("UPDATE Funcionario SET VencBasePessoa = 1234.56, VencHoraPessoa = 7.12, DescontoHoraPessoa = 0 "
                      "WHERE IdPessoa = 3"));
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  clsPeriodo periodo{Relogio::sistema()};
  periodo.setAdoCn(conn.get());
  ASSERT_TRUE(periodo.LoadPeriodo(kPeriodo));
  clsDadosGerarRecibos gerar;
  gerar.LimpaDadosGerar(periodo.DataFinal());
  gerar.bDataReclassificacao = true;
  const ResultadoExecucao r = ExecucaoRecibos(ctx).gerar(UtilizadorTeste::comRecibos(), periodo, gerar, true);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  clsProcessaRecibo p(ctx);
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), kPeriodo)) << p.MsgErro().toStdString();
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT L.CodRemLinha, L.HorasRem, L.ValorRem FROM LinhasRecibos L JOIN "
                                         "Recibos R ON R.IdRecibo = L.IdRecibo WHERE R.IdPessoa = 3 AND "
                                         "L.CodRemLinha IN ('VBR', 'F') ORDER BY L.CodRemLinha"),
                          {}));
  QStringList linhas;
  while (q.next())
    linhas << QStringLiteral("%1 %2 %3")
                  .arg(q.value(0).toString().trimmed(), Money::fromVariant(q.value(1)).toString(2),
                       Money::fromVariant(q.value(2)).toString(2));
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("F 8.00 56.96"), QStringLiteral("VBR 168.00 1234.55")}));
}

TEST_P(ProducaoReclassificacaoTest, OvertimeNeverBelowTheEmployeesMinimum) {
  exec(QStringLiteral("UPDATE Funcionario SET MinHEPessoa = ? WHERE IdPessoa = 6"), {Money::fromInt(50).toVariant()});
  exec(QStringLiteral("UPDATE Funcionario SET MinHEPessoa = ? WHERE IdPessoa = 10"), {Money::fromInt(1).toVariant()});
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  const QStringList seis = linhas(6);
  ASSERT_EQ(seis.size(), 6);
  EXPECT_EQ(seis.at(5), QStringLiteral("HE 2 0.00 1.50 50.0000 75.00"));
  // Employee 10's computed value is above his minimum: it stays.
  const QStringList dez = linhas(10);
  ASSERT_FALSE(dez.isEmpty());
  EXPECT_NE(dez.last().section(QLatin1Char(' '), 4, 4), QStringLiteral("1.0000"));
}

// Overtime counted per movement: a first hour for any, a second above one
// hour, the hours beyond two from three hours on; work-plan lines on a
// weekend or a company calendar day give no hours; a code whose unit value
// may not be edited keeps only its total.
TEST_P(ProducaoReclassificacaoTest, OvertimeWeekendsAndFixedUnitValues) {
  const QList<QDate> dias = PlanosTeste::diasUteis(*conn, e);
  exec(QStringLiteral("DELETE FROM DiarioMov WHERE TipoDiaMov = 1 AND IdDiario IN (SELECT IdDiario FROM Diario WHERE "
                      "IdPessoa = 10)"));
  const int idDia = conta(QStringLiteral("SELECT MIN(IdDiario) FROM Diario WHERE IdPessoa = 10"));
  for (int64_t centesimas : {50, 100, 150, 250, 300, 400})
    exec(QStringLiteral(
             "INSERT INTO DiarioMov (IdDiario, IdCCusto, TodoDiaMov, TipoDiaMov, DuracaoDiaMov) VALUES (?, 2, "
             "0, 1, ?)"),
         {idDia, Money::fromRaw(centesimas * 100).toVariant()});
  // Employee 1 also planned on a Saturday; a planned working day becomes a
  // company holiday (for everyone: fewer useful hours too).
  QDate sabado = e.inicio;
  while (sabado.dayOfWeek() != 6)
    sabado = sabado.addDays(1);
  const QVariant id = conn->insertReturningId(QStringLiteral("INSERT INTO Diario (IdPessoa, DtDiario) VALUES (1, ?)"),
                                              {sabado.toString(Qt::ISODate)}, QStringLiteral("IdDiario"));
  ASSERT_TRUE(id.isValid()) << conn->lastError().toStdString();
  exec(QStringLiteral("INSERT INTO DiarioMov (IdDiario, IdCCusto, TodoDiaMov, TipoDiaMov) VALUES (?, 2, 0, 0)"), {id});
  // The schedule has Saturday mornings: the weekend still gives no hours.
  exec(
      QStringLiteral("INSERT INTO HorarioDia (IdHorario, DiaHDia, SeqHDia, IniHDia, FimHDia) VALUES (1, 7, 1, '09:00', "
                     "'13:00')"));
  exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData) VALUES (?, 1, 'Feriado municipal')"),
       {dias.at(10).toString(Qt::ISODate)});
  uteis -= 1;
  exec(QStringLiteral("UPDATE CodRemuneracoes SET FLAG1 = 1 WHERE IdCodRem = ?"),
       {e.idCodigo[EmpresaTeste::CodRefeicao]});
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  QStringList dez = linhas(10);
  for (QString &l : dez)
    l = l.section(QLatin1Char(' '), 0, 3);
  EXPECT_EQ(dez.join(QLatin1Char('|')), QStringList({QStringLiteral("VBR 1 %1.00 %2.00").arg(uteis).arg(uteis * 8),
                                                     QStringLiteral("HE 2 0.00 6.00"), QStringLiteral("HE 2 0.00 4.00"),
                                                     QStringLiteral("HE 2 0.00 3.00")})
                                            .join(QLatin1Char('|')));
  EXPECT_EQ(linhas(1).join(QLatin1Char('|')),
            QStringList({vbr(2, uteis * 100, uteis * 8, hora(1)),
                         QStringLiteral("SR 2 0.00 0.00 0.0000 %1").arg((Money::fromInt(6) * uteis).toString(2))})
                .join(QLatin1Char('|')));
}

// A part-day absence of 5 hours on a day split between ADM (09:00-13:00) and
// PROD (14:00-18:00): taken from the line where it starts, then from the next
// one; a start in the pause takes nothing and the hours no longer match.
TEST_P(ProducaoReclassificacaoTest, APartDayAbsenceIsTakenOffTheLinesItFallsOn) {
  const QString dia = PlanosTeste::diasUteis(*conn, e).at(3).toString(Qt::ISODate);
  struct Caso {
    const char *inicio;
    int adm, prod; // hours taken off
    const char *recusa;
  };
  const Caso casos[] = {{"11:00", 2, 3, nullptr}, {"", 4, 1, nullptr}, {"13:30", 0, 0, "HORAS A AFECTAR SUPERIOR"}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.inicio);
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    exec(QStringLiteral("DELETE FROM RecibosReclass"));
    exec(QStringLiteral("DELETE FROM Faltas WHERE IdPessoa = 6"));
    exec(QStringLiteral(
             "INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
             "HoraDiaPessoa, DescontaFalta, JustificadaFalta, HrIniFalta) VALUES (6, 1, ?, 1, ?, ?, 1, 0, ?)"),
         {dia, Money::fromInt(5).toVariant(), Money::fromInt(8).toVariant(), QString::fromLatin1(c.inicio)});
    ASSERT_TRUE(corre()) << mensagem.toStdString();
    if (c.recusa) {
      EXPECT_TRUE(linhas(6).isEmpty());
      ASSERT_FALSE(logDe(6).isEmpty());
      EXPECT_TRUE(logDe(6).last().startsWith(QStringLiteral("ATENÇÃO:") + QLatin1String(c.recusa)))
          << logDe(6).join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(produzidos, 38);
      continue;
    }
    const QStringList seis = linhas(6);
    ASSERT_GE(seis.size(), 2);
    // ADM loses the day's reference: the absence started on its line.
    EXPECT_EQ(seis.at(0).section(QLatin1Char(' '), 0, 3),
              QStringLiteral("VBR 1 %1 %2")
                  .arg(Money::fromInt(uteis * 4 - c.adm).divide(8).value().rounded(2).toString(2),
                       Money::fromInt(uteis * 4 - c.adm).toString(2)));
    EXPECT_EQ(seis.at(1).section(QLatin1Char(' '), 0, 3),
              QStringLiteral("VBR 2 %1 %2")
                  .arg(Money::fromInt(uteis * 4 - c.prod).divide(8).value().rounded(2).toString(2),
                       Money::fromInt(uteis * 4 - c.prod).toString(2)));
  }
}

// A paid absence or a holiday on a Saturday or a Sunday is no hour of the
// period: employee 1's lines keep the plain month's centres, days and hours.
TEST_P(ProducaoReclassificacaoTest, APaidAbsenceOrHolidayOnAWeekendCountsNoHours) {
  QList<QDate> fimDeSemana;
  for (QDate d = e.inicio; d <= e.fim && fimDeSemana.size() < 2; d = d.addDays(1))
    if (d.dayOfWeek() >= 6)
      fimDeSemana << d;
  ASSERT_EQ(fimDeSemana.size(), 2);
  for (const QDate &d : fimDeSemana) {
    exec(QStringLiteral(
             "INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
             "HoraDiaPessoa, DescontaFalta, JustificadaFalta, HrIniFalta) VALUES (1, 1, ?, 0, ?, ?, 0, 1, '')"),
         {d.toString(Qt::ISODate), Money::fromInt(8).toVariant(), Money::fromInt(8).toVariant()});
    exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa) "
                        "VALUES (1, ?, 0, ?, ?)"),
         {d.toString(Qt::ISODate), Money::fromInt(8).toVariant(), Money::fromInt(8).toVariant()});
  }
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  QStringList horas;
  for (const QString &l : linhas(1))
    horas << l.section(QLatin1Char(' '), 0, 3);
  EXPECT_EQ(horas, (QStringList{QStringLiteral("VBR 2 %1.00 %2.00").arg(uteis).arg(uteis * 8),
                                QStringLiteral("SR 2 %1.00 0.00").arg(uteis)}));
}

// The first part of a day carries the day's reference, not the second:
// employee 3 with his mornings on PROD and his afternoons on ADM has the meal
// allowance of PROD for each day he worked. A part-day absence that takes
// hours off a day takes its reference day too; one of no hours takes nothing.
TEST_P(ProducaoReclassificacaoTest, TheMorningCarriesTheDaysReference) {
  exec(QStringLiteral("UPDATE DiarioMov SET IdCCusto = 3 - IdCCusto WHERE TodoDiaMov IN (1, 2) AND IdDiario IN "
                      "(SELECT IdDiario FROM Diario WHERE IdPessoa = 3)"));
  const QString dia = conn->scalar(QStringLiteral("SELECT MAX(D.DtDiario) FROM Diario D JOIN DiarioMov M ON "
                                                  "M.IdDiario = D.IdDiario WHERE D.IdPessoa = 3 AND M.TodoDiaMov = 1"))
                          .toString();
  ASSERT_FALSE(dia.isEmpty());
  struct Caso {
    int horasFalta; // -1: no part-day absence
    int dias;       // the days of PROD's meal allowance
  };
  for (const Caso c : {Caso{-1, uteis - 1}, Caso{0, uteis - 1}, Caso{2, uteis - 2}}) {
    SCOPED_TRACE(c.horasFalta);
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    exec(QStringLiteral("DELETE FROM RecibosReclass"));
    exec(QStringLiteral("DELETE FROM Faltas WHERE IdPessoa = 3 AND DataFalta = ?"), {dia});
    if (c.horasFalta >= 0)
      exec(QStringLiteral(
               "INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
               "HoraDiaPessoa, DescontaFalta, JustificadaFalta, HrIniFalta) VALUES (3, 1, ?, 1, ?, ?, 1, 0, '')"),
           {dia, Money::fromInt(c.horasFalta).toVariant(), Money::fromInt(8).toVariant()});
    ASSERT_TRUE(corre()) << mensagem.toStdString();
    const QStringList tres = linhas(3);
    ASSERT_FALSE(tres.isEmpty()) << logDe(3).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tres.last(), sr(c.dias, Money::fromRaw(102000)));
  }
}

TEST_P(ProducaoReclassificacaoTest, HoursBetweenTwoTimes) {
  struct Caso {
    const char *fim, *inicio;
    bool ok;
    const char *horas;
  };
  const Caso casos[] = {{"13:00", "11:00", true, "2.00"},  {"18:00", "14:20", true, "3.67"},
                        {"09:00", "09:10", true, "-0.17"}, {"10:00", "09:50", true, "0.17"},
                        {"9:00", "08:00", false, "0.00"},  {"", "08:00", false, "0.00"}};
  for (const Caso &c : casos) {
    Money h;
    EXPECT_EQ(clsFazReclass::DiferencaHoras(QString::fromLatin1(c.fim), QString::fromLatin1(c.inicio), h), c.ok)
        << c.fim;
    EXPECT_EQ(h.toString(2), QLatin1String(c.horas)) << c.fim << " " << c.inicio;
  }
}

TEST_P(ProducaoReclassificacaoTest, RedoKeepsNumberAndIdAndRewritesTheLines) {
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  const int numero = conta(QStringLiteral("SELECT NumRecibo FROM RecibosReclass WHERE IdPessoa = 1"));
  const int id = conta(QStringLiteral("SELECT IdReciboReclass FROM RecibosReclass WHERE IdPessoa = 1"));
  const QStringList antes = linhas(1);
  // A line added by hand, a new name, and employee 2's slip processed.
  exec(QStringLiteral("INSERT INTO Reclassificado (IdReciboReclass, IdPessoa, CodRem, NumRecibo, NumPeriodo, IdCodRem) "
                      "VALUES (?, 1, 'AF', ?, ?, 6)"),
       {id, numero, kPeriodo});
  exec(QStringLiteral("UPDATE Funcionario SET NomePessoa = ? WHERE IdPessoa = 1"), {QStringLiteral("João D'Silva")});
  exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 1 WHERE IdPessoa = 2"));
  const QStringList dois = linhas(2);
  pedido.bNovo = false;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  EXPECT_EQ(selecionados, 38);
  EXPECT_EQ(produzidos, 38);
  EXPECT_EQ(conta(QStringLiteral("SELECT NumRecibo FROM RecibosReclass WHERE IdPessoa = 1")), numero);
  EXPECT_EQ(conta(QStringLiteral("SELECT IdReciboReclass FROM RecibosReclass WHERE IdPessoa = 1")), id);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomePessoa FROM RecibosReclass WHERE IdPessoa = 1")).toString(),
            QStringLiteral("João D´Silva"));
  EXPECT_EQ(linhas(1), antes);
  EXPECT_EQ(linhas(2), dois);
  EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo + 39);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 39);

  // Generating again finds nobody left.
  pedido.bNovo = true;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  EXPECT_EQ(mensagem, QStringLiteral("Não existe registos a processar no intervalo indicado."));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 39);
}

// Input that refuses the whole run: nothing is written and the message names
// the code or the period.
TEST_P(ProducaoReclassificacaoTest, BadInputRefusesTheRunNamingWhatIsWrong) {
  struct Caso {
    std::function<void()> prepara, desfaz;
    const char *mensagem;
  };
  const Caso casos[] = {
      {[&] { pedido.numPeriodo = 99; }, [&] { pedido.numPeriodo = kPeriodo; },
       "Falha ao carregar dados do Período 99."},
  };
  for (const Caso &c : casos) {
    c.prepara();
    EXPECT_FALSE(corre());
    EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo);
    c.desfaz();
  }
}

// An employee whose pay cannot be worked out is left out, the log saying why,
// rather than given a slip whose base salary is a line at 0.
TEST_P(ProducaoReclassificacaoTest, PayThatCannotBeWorkedOutLeavesTheEmployeeOut) {
  // A base salary valued by the hour of a constant: employee 1 has neither
  // hours a month nor days a week to make an hour of it.
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem, TipoCodRem, VALBASE, VALUNIT, "
                      "VALREF, RVB, Coeficiente, ValorRem) VALUES (102, 'VBC', 'Vencimento por hora', 0, 12, 0, 0, 0, "
                      "100, 1000)"));
  exec(QStringLiteral("UPDATE Funcionario SET DiaSemanaPessoa = 0, HorasMesPessoa = 0 WHERE IdPessoa = 1"));
  pedido.VBaseID = 102;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  ASSERT_FALSE(logDe(1).isEmpty());
  EXPECT_TRUE(
      logDe(1).last().startsWith(QStringLiteral("ATENÇÃO:O código VBC não pode ser calculado para o funcionário 1")))
      << logDe(1).last().toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE IdPessoa = 1")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 38);
}

// An overtime code that is not found leaves those hours without a line: each
// cost centre with hours of that rank says so, and the rest is produced.
TEST_P(ProducaoReclassificacaoTest, AMissingOvertimeCodeIsToldAndItsHoursLeftOut) {
  const QStringList antes = [&] {
    EXPECT_TRUE(corre()) << mensagem.toStdString();
    const QStringList l = linhas(6);
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    exec(QStringLiteral("DELETE FROM RecibosReclass"));
    log.clear();
    return l;
  }();
  const int he2 = pedido.HE2;
  pedido.HE2 = 998;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  EXPECT_EQ(logDe(6).first(), QStringLiteral("Códido da 2ª Hora extra não existe."));
  const QStringList seis = linhas(6);
  EXPECT_EQ(seis.size(), antes.size() - 1) << seis.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE IdCodRem = 998")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 39);
  // An employee asked for with other codes than the run was read for is worked out with his own.
  exec(QStringLiteral("DELETE FROM Reclassificado"));
  exec(QStringLiteral("DELETE FROM RecibosReclass"));
  log.clear();
  pedido.HE2 = he2;
  pedido.funcInf = pedido.funcSup = 6;
  clsFazReclass f(ctx);
  f.OnMessage = [this](const QString &m) { log << m; };
  ASSERT_TRUE(f.Prepara(pedido)) << f.Messagem().toStdString();
  ASSERT_EQ(f.Funcionarios(), QList<int>{6});
  {
    DbTransaction tx(*conn);
    EXPECT_TRUE(f.Processa(6, true, pedido.VBaseID, 0, pedido.HE1, 998, pedido.HE3)) << f.Messagem().toStdString();
    ASSERT_TRUE(tx.commit());
  }
  ASSERT_FALSE(logDe(6).isEmpty());
  EXPECT_EQ(logDe(6).first(), QStringLiteral("Códido da 2ª Hora extra não existe."));
  EXPECT_EQ(linhas(6), seis);
}

// Input that leaves one employee out: the log names him and why, and the
// others are produced. What the hours do not need leaves nobody out: an
// employee without a cost centre of his own, plan lines without one (their
// hours on centre 0).
TEST_P(ProducaoReclassificacaoTest, AnEmployeeWithBadInputIsLoggedAndLeftOut) {
  exec(QStringLiteral("UPDATE Funcionario SET IdCCusto = 0 WHERE IdPessoa = 1"));
  exec(QStringLiteral("UPDATE Funcionario SET IdHorario = 9 WHERE IdPessoa = 2"));
  exec(QStringLiteral("DELETE FROM DiarioMov WHERE IdDiario = (SELECT MIN(IdDiario) FROM Diario WHERE IdPessoa = 4)"));
  exec(QStringLiteral("UPDATE DiarioMov SET IdCCusto = 0 WHERE IdDiario = (SELECT MAX(IdDiario) FROM Diario WHERE "
                      "IdPessoa = 8)"));
  exec(QStringLiteral("UPDATE DiarioMov SET IdCCusto = 99 WHERE IdDiario = (SELECT MAX(IdDiario) FROM Diario WHERE "
                      "IdPessoa = 10)"));
  // A code of PROD that does not exist: told, and the lines go on without it.
  exec(QStringLiteral("UPDATE CCusto SET IdRemCC2 = 777 WHERE IdCCusto = 2"));
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  EXPECT_EQ(produzidos, 36);
  const auto figuras = [](int total, int uteis) {
    const auto f = [](int h) { return Money::fromInt(h).toString(4).replace('.', ','); };
    return QStringList{QStringLiteral("> Total Horas = ") + f(total), QStringLiteral("> Uteis s/ Faltas = ") + f(uteis),
                       QStringLiteral("> Horas Faltas Pagas = 0,0000"),
                       QStringLiteral("« ---------- RECIBO NÃO GERADO ----")};
  };
  const QString falta = QStringLiteral("« --- Falta reclassificar horas ---");
  // 2: a schedule that does not exist values no line.
  EXPECT_EQ(logDe(2),
            QStringList{falta} << figuras(0, uteis * 8) << QStringLiteral("ATENÇÃO:HORAS POR RECLASSIFICAR!"));
  // 4: a day of his plan missing.
  EXPECT_EQ(logDe(4), QStringList{falta} << figuras((uteis - 1) * 8, uteis * 8)
                                         << QStringLiteral("ATENÇÃO:HORAS POR RECLASSIFICAR!"));
  ASSERT_FALSE(logDe(10).isEmpty());
  EXPECT_EQ(logDe(10).last(), QStringLiteral("ATENÇÃO:O funcionário 10 - %1 tem no plano de trabalho o centro de custo "
                                             "99, que não existe.")
                                  .arg(conn->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE "
                                                                   "IdPessoa = 10"))
                                           .toString()
                                           .trimmed()));
  for (int p : {2, 4, 10})
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE IdPessoa = ?"), {p}), 0) << p;
  // 1 and 8 produced; 8's day on no cost centre gives its hours to centre 0.
  for (int p : {1, 8}) {
    ASSERT_FALSE(logDe(p).isEmpty()) << p;
    EXPECT_EQ(logDe(p).last(), QStringLiteral("Concluído com sucesso.")) << p;
  }
  QStringList semCentro;
  for (const QString &l : linhas(8))
    if (l.section(QLatin1Char(' '), 1, 1) == QLatin1String("0"))
      semCentro << l.section(QLatin1Char(' '), 0, 3);
  EXPECT_EQ(semCentro, QStringList{QStringLiteral("VBR 0 1.00 8.00")}) << linhas(8).join('|').toStdString();
  EXPECT_EQ(logDe(9).first(), QStringLiteral("Rem ID=777 não existe."));
  EXPECT_FALSE(linhas(9).isEmpty());
  // The numbers follow each other over the employees produced.
  EXPECT_EQ(conta(QStringLiteral("SELECT MAX(NumRecibo) - MIN(NumRecibo) + 1 FROM RecibosReclass")), 36);
}

// The figures of a mismatch of hours take the decimal separator of the
// program's number format: a comma under the Portuguese one, a point under
// the English one.
TEST_P(ProducaoReclassificacaoTest, TheHoursFiguresTakeTheProgramsDecimalSeparator) {
  exec(QStringLiteral("UPDATE Funcionario SET IdHorario = 9 WHERE IdPessoa = 2"));
  pedido.funcInf = pedido.funcSup = 2;
  const QLocale antes;
  for (const auto &[local, ponto] : {std::pair{QLocale(QLocale::Portuguese, QLocale::Portugal), ","},
                                     std::pair{QLocale(QLocale::English, QLocale::UnitedKingdom), "."}}) {
    SCOPED_TRACE(local.name().toStdString());
    QLocale::setDefault(local);
    ASSERT_TRUE(corre()) << mensagem.toStdString();
    QLocale::setDefault(antes);
    const QString p = QString::fromLatin1(ponto);
    EXPECT_EQ(logDe(2).mid(1, 3),
              (QStringList{QStringLiteral("> Total Horas = 0") + p + QStringLiteral("0000"),
                           QStringLiteral("> Uteis s/ Faltas = %1").arg(uteis * 8) + p + QStringLiteral("0000"),
                           QStringLiteral("> Horas Faltas Pagas = 0") + p + QStringLiteral("0000")}))
        << log.join(QLatin1Char('\n')).toStdString();
  }
}

// The work plan read alike wherever its days' ids lie: among as many days of
// the next month (on PostgreSQL read by the ids' range, the others' lines
// passed over) or scattered among twice as many (joined). The next
// month's days carry lines of every kind, so a line of theirs taken in would
// change the hours.
TEST_P(ProducaoReclassificacaoTest, TheWorkPlanReadsAlikeWhereverItsDaysIdsLie) {
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  const QStringList esperadas = todas();
  ASSERT_EQ(esperadas.size(), conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado")));
  int fator = 1;
  for (const int k : {2, 3}) {
    SCOPED_TRACE(k);
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    exec(QStringLiteral("DELETE FROM RecibosReclass"));
    exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});
    // The period's days (and the next month's added last time) moved to
    // ids k apart, through negative ones so that no two meet on the way.
    exec(QStringLiteral("DELETE FROM DiarioMov WHERE IdDiario IN (SELECT IdDiario FROM Diario WHERE DtDiario > ?)"),
         {e.fim.toString(Qt::ISODate)});
    exec(QStringLiteral("DELETE FROM Diario WHERE DtDiario > ?"), {e.fim.toString(Qt::ISODate)});
    for (const char *t : {"Diario", "DiarioMov"}) {
      exec(QStringLiteral("UPDATE %1 SET IdDiario = -(IdDiario / ?) * ?").arg(QLatin1String(t)), {fator, k});
      exec(QStringLiteral("UPDATE %1 SET IdDiario = -IdDiario").arg(QLatin1String(t)));
    }
    fator = k;
    // The next months' days between them (one row per employee and day), with
    // whole-day, part-day and overtime lines.
    for (int j = 1; j < k; ++j) {
      const QString mes = e.fim.addMonths(j).toString(QStringLiteral("yyyy-MM"));
      exec(QStringLiteral("INSERT INTO Diario (IdDiario, IdPessoa, DtDiario) SELECT IdDiario + ?, IdPessoa, ? || "
                          "SUBSTR(DtDiario, 8, 3) FROM Diario WHERE DtDiario <= ?"),
           {j, mes, e.fim.toString(Qt::ISODate)});
      exec(QStringLiteral("INSERT INTO DiarioMov (IdDiario, IdCCusto, TodoDiaMov, TipoDiaMov, DuracaoDiaMov) SELECT "
                          "IdDiario + ?, 1 + IdDiario % 2, IdDiario % 3, IdDiario % 2, 3 FROM Diario WHERE DtDiario "
                          "<= ?"),
           {j, e.fim.toString(Qt::ISODate)});
    }
    ASSERT_TRUE(corre()) << mensagem.toStdString();
    EXPECT_EQ(todas(), esperadas);
  }
}

// Two workstations producing the same period: while the first has an
// employee in hand, the second's call for him waits for the work table; past
// its connection's time-out he fails there alone, told why, nothing of his
// written. Its turn come, the second finds him produced by the first, refuses
// him and produces the next.
TEST_P(ProducaoReclassificacaoTest, ASecondWorkstationOnTheSamePeriodWaitsItsTurn) {
  pedido.funcInf = 1;
  pedido.funcSup = 2;
  QString erro;
  auto outro = DbConnection::open(testdb::connectionString(engine(), dbName), DbTimeouts{1, 1}, &erro);
  ASSERT_TRUE(outro) << erro.toStdString();
  PayrollContext ctxOutro;
  EmpresaTeste::contexto(ctxOutro, *outro, testdb::connectionString(engine(), dbName));
  const auto processa = [&](clsFazReclass &f, int id) {
    return f.Processa(id, pedido.bNovo, pedido.VBaseID, pedido.FeriasID, pedido.HE1, pedido.HE2, pedido.HE3);
  };
  // The first run ever, and one after an earlier run left the table.
  for (const bool deAntes : {false, true}) {
    SCOPED_TRACE(deAntes ? "the table left by an earlier run" : "no table yet");
    if (deAntes)
      for (const QString &q : SchemaCatalogue::createStatements(ReclassificacaoSchema::tabelaApoio(), conn->dialect()))
        exec(q);
    clsFazReclass primeiro(ctx), segundo(ctxOutro);
    ASSERT_TRUE(primeiro.Prepara(pedido)) << primeiro.Messagem().toStdString();
    ASSERT_TRUE(segundo.Prepara(pedido)) << segundo.Messagem().toStdString();
    EXPECT_EQ(segundo.Funcionarios(), (QList<int>{1, 2}));
    {
      DbTransaction tx(*conn);
      ASSERT_TRUE(processa(primeiro, 1)) << primeiro.Messagem().toStdString();
      {
        DbTransaction tx2(*outro);
        EXPECT_FALSE(processa(segundo, 1));
        EXPECT_TRUE(segundo.Messagem().startsWith(QStringLiteral("Falha ao criar a tabela de apoio. \r\n( ")))
            << segundo.Messagem().toStdString();
        EXPECT_TRUE(segundo.Grave());
        EXPECT_TRUE(segundo.Falhou());
        EXPECT_EQ(segundo.Erro(), 1);
        tx2.rollback();
      }
      ASSERT_TRUE(tx.commit());
    }
    for (const int id : {1, 2}) {
      DbTransaction tx2(*outro);
      EXPECT_EQ(processa(segundo, id), id == 2) << segundo.Messagem().toStdString();
      EXPECT_EQ(segundo.Messagem(),
                id == 1 ? QStringLiteral("Funcionário já tem reclassificação processada.") : QString());
      EXPECT_FALSE(segundo.Grave());
      ASSERT_TRUE(tx2.commit());
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT IdPessoa) FROM RecibosReclass")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo + 2);
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    exec(QStringLiteral("DELETE FROM RecibosReclass"));
    exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});
    exec(QStringLiteral("DROP TABLE Z_FAZ_RECLASS"));
  }
}

// Two workstations run the same production at once, each on its own thread:
// both may choose the same employees, but each employee's call waits for the
// other's at the work table and the one that comes second refuses him, so
// nobody is produced twice and nobody is left out.
TEST_P(ProducaoReclassificacaoTest, TwoProductionsAtOnceProduceEachEmployeeOnce) {
  // The work table there from an earlier run, as after the first ever.
  for (const QString &q : SchemaCatalogue::createStatements(ReclassificacaoSchema::tabelaApoio(), conn->dialect()))
    exec(q);
  const QString ligacao = testdb::connectionString(engine(), dbName);
  int produzidosOutro = 0;
  QStringList logOutro;
  QString erroOutro;
  std::thread outro([&] {
    auto cn = DbConnection::open(ligacao, {}, &erroOutro);
    if (!cn)
      return;
    PayrollContext ctxOutro;
    EmpresaTeste::contexto(ctxOutro, *cn, ligacao);
    clsFazReclass f(ctxOutro);
    f.OnMessage = [&](const QString &m) { logOutro << m; };
    if (!produz(f, *cn, pedido))
      erroOutro = f.Messagem();
    produzidosOutro = f.Produzidos();
  });
  const bool ok = corre();
  outro.join();
  ASSERT_TRUE(ok) << mensagem.toStdString();
  ASSERT_TRUE(erroOutro.isEmpty()) << erroOutro.toStdString();
  EXPECT_EQ(produzidos + produzidosOutro, 39);
  for (const QStringList *l : {&log, &logOutro})
    for (const QString &m : *l)
      EXPECT_FALSE(m.startsWith(QStringLiteral("ATENÇÃO:"))) << m.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 39);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT IdPessoa) FROM RecibosReclass")), 39);
  EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo + 39);
  // Nobody to produce from the start is told so.
  ASSERT_TRUE(corre());
  EXPECT_EQ(mensagem, QStringLiteral("Não existe registos a processar no intervalo indicado."));
}

// The work table stays in the year database after a run with what the last
// committed call put in it: the last employee's rows (a row for each of his
// whole-day lines, on its day, his schedule's), the hours his lines were
// spread by; a refusal committed leaves it empty, and a call rolled back
// leaves it as it was.
TEST_P(ProducaoReclassificacaoTest, TheWorkTableKeepsWhatTheLastCommittedCallPutInIt) {
  pedido.funcInf = 1;
  pedido.funcSup = 2;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  const auto linhasTabela = [&](const QString &sql) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, sql)) << conn->lastError().toStdString();
    QStringList r;
    while (q.next())
      r << QStringLiteral("%1 %2").arg(q.value(0).toString(), Money::fromVariant(q.value(1)).toString(2));
    return r;
  };
  // His whole-day lines, a row each.
  EXPECT_EQ(linhasTabela(QStringLiteral("SELECT IdPessoa, COUNT(*) FROM Z_FAZ_RECLASS GROUP BY IdPessoa")),
            linhasTabela(QStringLiteral("SELECT D.IdPessoa, COUNT(*) FROM Diario D JOIN DiarioMov M ON M.IdDiario = "
                                        "D.IdDiario WHERE D.IdPessoa = 2 AND M.TipoDiaMov = 0 GROUP BY D.IdPessoa")));
  EXPECT_EQ(linhasTabela(QStringLiteral("SELECT IdCCusto, SUM(Horas) FROM Z_FAZ_RECLASS GROUP BY IdCCusto ORDER BY "
                                        "IdCCusto")),
            linhasTabela(QStringLiteral("SELECT IdCCusto, SUM(NHorasRecl) FROM Reclassificado WHERE IdPessoa = 2 AND "
                                        "IdCodRem = %1 GROUP BY IdCCusto ORDER BY IdCCusto")
                             .arg(pedido.VBaseID)));
  clsPeriodo pp(*ctx.relogio);
  pp.setAdoCn(conn.get());
  ASSERT_TRUE(pp.LoadPeriodo(kPeriodo));
  EXPECT_EQ(
      conta(QStringLiteral(
                "SELECT COUNT(*) FROM Z_FAZ_RECLASS WHERE DataDia < ? OR DataDia > ? OR Tipo <> 0 OR "
                "NDiasRef <> 1 OR Periodo <> 0 OR IdHorario <> (SELECT IdHorario FROM Funcionario WHERE IdPessoa = 2)"),
            {pp.DataInicial().toString(Qt::ISODate), pp.DataFinal().toString(Qt::ISODate)}),
      0);
  clsFazReclass f(ctx);
  f.setPP(&pp);
  for (const bool novo : {true, false}) {
    SCOPED_TRACE(novo ? "a refusal committed" : "a redo rolled back");
    DbTransaction tx(*conn);
    EXPECT_EQ(f.Processa(1, novo, pedido.VBaseID, pedido.FeriasID, pedido.HE1, pedido.HE2, pedido.HE3), !novo)
        << f.Messagem().toStdString();
    if (novo)
      ASSERT_TRUE(tx.commit());
    else
      tx.rollback();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Z_FAZ_RECLASS")), 0);
  }
}

// A base-salary code that is not found (or none chosen) fails every employee
// in turn, with nothing said after "ATENÇÃO:", and nothing is written.
TEST_P(ProducaoReclassificacaoTest, WithoutItsBaseSalaryCodeEveryEmployeeFailsAndNothingIsWritten) {
  pedido.funcInf = 1;
  pedido.funcSup = 2;
  for (const int vbase : {999, 0}) {
    SCOPED_TRACE(vbase);
    pedido.VBaseID = vbase;
    ASSERT_TRUE(corre()) << mensagem.toStdString();
    EXPECT_EQ(selecionados, 2);
    EXPECT_EQ(produzidos, 0);
    EXPECT_EQ(resumo(log), (QStringList{QStringLiteral("Processar:1"), QStringLiteral("ATENÇÃO:"),
                                        QStringLiteral("Processar:2"), QStringLiteral("ATENÇÃO:")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo);
  }
}

// A write refused for the second of three employees undoes his alone: the
// first and the third are committed with their numbers (the second's given
// back), the second has nothing, and the log tells the three in their order.
TEST_P(ProducaoReclassificacaoTest, AFailedWriteUndoesThatEmployeeAloneAndTheRunGoesOn) {
  const auto recusa = [&](const char *tabela) {
    const QString t = QString::fromLatin1(tabela);
    if (engine() == DbEngine::SQLite) {
      exec(QStringLiteral("CREATE TRIGGER falha_%1 BEFORE INSERT ON %1 WHEN NEW.IdPessoa = 2 BEGIN SELECT "
                          "RAISE(ABORT, 'linha recusada'); END")
               .arg(t));
      return QStringLiteral("DROP TRIGGER falha_%1").arg(t);
    }
    exec(QStringLiteral("CREATE FUNCTION falha_%1() RETURNS trigger AS $$ BEGIN IF NEW.idpessoa = 2 THEN RAISE "
                        "EXCEPTION 'linha recusada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
             .arg(t));
    exec(QStringLiteral("CREATE TRIGGER falha_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION falha_%1()").arg(t));
    return QStringLiteral("DROP TRIGGER falha_%1 ON %1").arg(t);
  };
  struct Caso {
    const char *tabela, *falha;
  };
  const Caso casos[] = {
      {"Reclassificado", "ATENÇÃO:Prencher VB:"},
      {"RecibosReclass", "ATENÇÃO:ACTUALIZAR RECIBO:"},
  };
  pedido.funcInf = 1;
  pedido.funcSup = 3;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString desfaz = recusa(c.tabela);
    ASSERT_TRUE(corre()) << mensagem.toStdString();
    EXPECT_EQ(selecionados, 3);
    EXPECT_EQ(produzidos, 2);
    // The failure: the step's prefix, then the engine's description.
    QStringList visto = resumo(log);
    ASSERT_EQ(visto.size(), 6) << log.join('\n').toStdString();
    EXPECT_TRUE(visto[3].startsWith(QString::fromUtf8(c.falha))) << visto[3].toStdString();
    EXPECT_TRUE(visto[3].contains(QStringLiteral("linha recusada"))) << visto[3].toStdString();
    visto[3] = QString::fromUtf8(c.falha);
    EXPECT_EQ(visto, (QStringList{QStringLiteral("Processar:1"), QStringLiteral("Concluído com sucesso."),
                                  QStringLiteral("Processar:2"), QString::fromUtf8(c.falha),
                                  QStringLiteral("Processar:3"), QStringLiteral("Concluído com sucesso.")}));
    const QString numero = QStringLiteral("SELECT NumRecibo FROM RecibosReclass WHERE IdPessoa = ?");
    EXPECT_EQ(conta(numero, {1}), kUltimoRecibo + 1);
    EXPECT_EQ(conta(numero, {3}), kUltimoRecibo + 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE IdPessoa = 2")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE IdPessoa = 2")), 0);
    EXPECT_FALSE(linhas(1).isEmpty());
    EXPECT_FALSE(linhas(3).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo + 2);
    exec(desfaz);
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    exec(QStringLiteral("DELETE FROM RecibosReclass"));
    exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});
  }
}

// Each employee is committed before the next one starts: a run stopped in the
// middle of the third keeps the first two, and nothing of the third.
TEST_P(ProducaoReclassificacaoTest, AnInterruptedRunKeepsTheEmployeesAlreadyDone) {
  struct Interrompida {};
  pedido.funcInf = 1;
  pedido.funcSup = 3;
  QString erro;
  auto outro = DbConnection::open(testdb::connectionString(engine(), dbName), {}, &erro);
  ASSERT_TRUE(outro) << erro.toStdString();
  int vistos = -1;
  clsFazReclass f(ctx);
  f.OnMessage = [&](const QString &m) {
    if (!m.startsWith(QStringLiteral("Processar:3-")))
      return;
    // What another workstation sees while the third is in hand.
    vistos = outro->scalar(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")).toInt();
    throw Interrompida{};
  };
  EXPECT_THROW(produz(f, *conn, pedido), Interrompida);
  EXPECT_EQ(vistos, 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE IdPessoa IN (1, 2)")), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE IdPessoa = 3")), 0);
  EXPECT_FALSE(linhas(2).isEmpty());
  EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo + 2);
}

// An employee produced elsewhere after the run chose him is found in his own
// transaction and refused: the refusal is logged in his place, nothing of his
// is changed, and the run goes on.
TEST_P(ProducaoReclassificacaoTest, AnEmployeeProducedElsewhereMeanwhileIsRefusedAndTheRunGoesOn) {
  struct Caso {
    bool novo;
    const char *entretanto, *recusa;
  };
  const Caso casos[] = {
      {true,
       "INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (900, 2, 3, 0, "
       "0)",
       "Funcionário já tem reclassificação processada."},
      {false, "UPDATE RecibosReclass SET EstadoRecibo = 1 WHERE IdPessoa = 2",
       "Funcionário já tem o Recibo Processado/Encerrado."},
  };
  pedido.funcInf = 1;
  pedido.funcSup = 3;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.recusa);
    if (!c.novo) {
      ASSERT_TRUE(corre()) << mensagem.toStdString();
    }
    const QStringList antes = linhas(2);
    const int ultimo = conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1"));
    pedido.bNovo = c.novo;
    log.clear();
    clsFazReclass f(ctx);
    f.OnMessage = [this](const QString &m) { log << m; };
    // Chosen, read and computed: another workstation then produces the second.
    ASSERT_TRUE(produz(f, *conn, pedido, [&](int) { exec(QString::fromUtf8(c.entretanto)); }))
        << f.Messagem().toStdString();
    EXPECT_EQ(f.Selecionados(), 3);
    EXPECT_EQ(f.Produzidos(), 2);
    EXPECT_EQ(resumo(log), (QStringList{QStringLiteral("Processar:1"), QStringLiteral("Concluído com sucesso."),
                                        QString::fromUtf8(c.recusa), QStringLiteral("Processar:3"),
                                        QStringLiteral("Concluído com sucesso.")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE IdPessoa = 2")), 1);
    EXPECT_EQ(linhas(2), antes);
    EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), ultimo + (c.novo ? 2 : 0));
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    exec(QStringLiteral("DELETE FROM RecibosReclass"));
    pedido.bNovo = true;
  }
}

// A redo takes every employee with exactly one open slip, also one who has a
// processed slip beside it: he is refused in the log, his slips left as they
// are, and the run goes on.
TEST_P(ProducaoReclassificacaoTest, ARedoTakesTheOneOpenSlipAndRefusesWhereAnotherIsProcessed) {
  pedido.funcInf = 1;
  pedido.funcSup = 3;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES "
                      "(900, 3, ?, 1, 0)"),
       {kPeriodo});
  const QStringList antes = linhas(3);
  pedido.bNovo = false;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  EXPECT_EQ(selecionados, 3);
  EXPECT_EQ(produzidos, 2);
  EXPECT_EQ(resumo(log), (QStringList{QStringLiteral("Processar:1"), QStringLiteral("Concluído com sucesso."),
                                      QStringLiteral("Processar:2"), QStringLiteral("Concluído com sucesso."),
                                      QStringLiteral("Funcionário já tem o Recibo Processado/Encerrado.")}))
      << log.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(linhas(3), antes);
}

// A closed period is produced like an open one, whether it was closed before
// the run or while the run worked: each employee his slip and its lines.
TEST_P(ProducaoReclassificacaoTest, AClosedPeriodIsProducedLikeAnyOther) {
  const auto fecha = [&] { exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 3")); };
  pedido.funcInf = 1;
  pedido.funcSup = 3;
  for (const bool antes : {true, false}) {
    SCOPED_TRACE(antes ? "closed before the run" : "closed while the run worked");
    if (antes)
      fecha();
    log.clear();
    clsFazReclass f(ctx);
    f.OnMessage = [this](const QString &m) { log << m; };
    ASSERT_TRUE(produz(f, *conn, pedido, [&](int) { fecha(); })) << f.Messagem().toStdString();
    EXPECT_EQ(f.Produzidos(), 3);
    EXPECT_EQ(resumo(log), (QStringList{QStringLiteral("Processar:1"), QStringLiteral("Concluído com sucesso."),
                                        QStringLiteral("Processar:2"), QStringLiteral("Concluído com sucesso."),
                                        QStringLiteral("Processar:3"), QStringLiteral("Concluído com sucesso.")}))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT IdReciboReclass) FROM Reclassificado")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo + 3);
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    exec(QStringLiteral("DELETE FROM RecibosReclass"));
    exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});
    exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 1 WHERE NumPeriodo = 3"));
  }
}

QV_INSTANTIATE_DB_TEST(ProducaoReclassificacaoTest);

} // namespace
