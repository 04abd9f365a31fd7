#include "PayrollFixture.h"
#include "clsDadosPessoa.h"
#include "clsProcessaDiasHoras.h"
#include "clsProcessaHorasPessoa.h"
#include "platform/db/SchemaCatalogue.h"

#include <stdexcept>

namespace {
Money M(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}
} // namespace

class DiasHorasTest : public PayrollDbTest {
protected:
  int funcionario(const QString &horasDia = QStringLiteral("8"), const QString &horasMes = QStringLiteral("0"),
                  const QString &diasMes = QStringLiteral("0")) {
    const QVariant id = conn->insertReturningId(
        QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, HoraDiaPessoa, "
                       "HorasMesPessoa, DiasMensaisFunc, IdContrato, IdSegSocial, IdContaB, IdContaRef, PenPessoa) "
                       "VALUES (?, '  Ana Silva ', 1234.56789, ?, ?, ?, 1, 1, 4, 0, 1)"),
        {QString::number(++numeros), horasDia, horasMes, diasMes}, QStringLiteral("IdPessoa"));
    EXPECT_TRUE(id.isValid()) << conn->lastError().toStdString();
    return id.toInt();
  }
  void falta(int id, const QString &dia, int desconta, int justificada, const QString &horas = QStringLiteral("8"),
             int perde = 0, int duracao = 1) {
    exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
                        "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (?, ?, ?, ?, 8, ?, ?, ?)"),
         {id, dia, duracao, horas, desconta, justificada, perde});
  }
  clsDadosPessoa pessoa{ctx};
  clsProcessaDiasHoras dh{ctx};
  int numeros = 6; // employee numbers are unique: each employee the next one from 7
};

TEST_P(DiasHorasTest, EmployeePayData) {
  exec(QStringLiteral("INSERT INTO SegSocial (IdSegSocial, CodSegSocial, DescSegSocial, TxFuncSegSocial, "
                      "TxEmpresaSegSocial) VALUES (1, 'GER', 'Regime geral', 11, 23.75)"));
  exec(QStringLiteral("DELETE FROM Contrato")); // the standard "Não Aplicável" row gives way to the test's
  exec(QStringLiteral("INSERT INTO Contrato (IdContrato, IdCCusto) VALUES (1, 9)"));
  const int id = funcionario();
  pessoa.setAdoCn(conn.get());
  config.setAno(2022);
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(id)) << pessoa.MsgErro().toStdString();
  EXPECT_EQ(pessoa.nome(), QStringLiteral("Ana Silva"));
  EXPECT_EQ(pessoa.VencimentoBase(), M("1234.5679"));
  EXPECT_EQ(pessoa.TAXASS(), Money::fromInt(11));
  EXPECT_EQ(pessoa.TaxaSSEmpresa(), M("23.75"));
  EXPECT_EQ(pessoa.CODIGOSS(), QStringLiteral("GER"));
  EXPECT_EQ(pessoa.ContaCRef(), 4);   // IdContaRef 0 takes the transfer account
  EXPECT_EQ(pessoa.IDNaFicha(10), 0); // contract cost centre without a CCusto row
  EXPECT_FALSE(pessoa.Pensionista()); // not read before 2023
  EXPECT_EQ(pessoa.IDNaFicha(1), 1);
  EXPECT_THROW(pessoa.IDNaFicha(12), std::out_of_range);
  EXPECT_TRUE(pessoa.ValidaParaProcessamento()) << pessoa.MsgErro().toStdString();
  config.setAno(2023);
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(id));
  EXPECT_TRUE(pessoa.Pensionista());

  // Month hours and days keep their fractions, whatever the workstation's number settings.
  const int fraccoes = funcionario(QStringLiteral("8"), QStringLiteral("173.33"), QStringLiteral("21.5"));
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(fraccoes)) << pessoa.MsgErro().toStdString();
  EXPECT_EQ(pessoa.HorasMes(), M("173.33"));
  EXPECT_EQ(pessoa.DiasMes(), M("21.5"));

  // Nothing of the previous employee survives a load that finds no row.
  EXPECT_FALSE(pessoa.CarregaDadosPessoa(999));
  EXPECT_EQ(pessoa.myPessoa(), 999);
  EXPECT_TRUE(pessoa.nome().isEmpty());
  EXPECT_EQ(pessoa.VencimentoBase(), Money());
  EXPECT_TRUE(pessoa.MsgErro().contains(QStringLiteral("999")));

  // Without a contract or a regime the employee cannot be processed.
  exec(QStringLiteral("UPDATE Funcionario SET IdSegSocial = 0"));
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(id));
  EXPECT_FALSE(pessoa.ValidaParaProcessamento());
  EXPECT_TRUE(pessoa.MsgErro().contains(QStringLiteral("7 - Ana Silva"))) << pessoa.MsgErro().toStdString();
  exec(QStringLiteral("UPDATE Funcionario SET IdContrato = 0"));
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(id));
  EXPECT_FALSE(pessoa.ValidaParaProcessamento());
  EXPECT_TRUE(pessoa.MsgErro().contains(QStringLiteral("contrato")));
}

// The readers of the employee's row: whole numbers halves to even, marks
// that count only as 1, the meal-card account falling back on the transfer
// one, and nothing of one employee left in the next.
TEST_P(DiasHorasTest, EmployeePayDataReaders) {
  pessoa.setAdoCn(conn.get());
  config.setAno(2025);
  struct Caso {
    QVariant titulares, contaRef, pensionista, vencimento;
    int titularesLido, contaRefLida;
    bool pensionistaLido;
    Money vencimentoLido;
  };
  const QVariant nulo(QMetaType(QMetaType::Double));
  for (const Caso &c : {Caso{2.5, 3, 2, nulo, 2, 3, false, Money()}, Caso{3.5, -1, 1, 10, 4, 4, true, M("10")},
                        Caso{1, QVariant(QMetaType(QMetaType::Int)), 0, 0.00015, 1, 4, false, M("0.0002")}}) {
    const int id = funcionario();
    exec(QStringLiteral("UPDATE Funcionario SET TitulaIRSPessoa = ?, IdContaRef = ?, PenPessoa = ?, "
                        "VencBasePessoa = ? WHERE IdPessoa = ?"),
         {c.titulares, c.contaRef, c.pensionista, c.vencimento, id});
    ASSERT_TRUE(pessoa.CarregaDadosPessoa(id));
    EXPECT_EQ(pessoa.Numero(), QString::number(numeros));
    EXPECT_EQ(pessoa.nome(), QStringLiteral("Ana Silva"));
    EXPECT_EQ(pessoa.TitularesIRS(), c.titularesLido) << c.titulares.toString().toStdString();
    EXPECT_EQ(pessoa.ContaCRef(), c.contaRefLida) << c.contaRef.toString().toStdString();
    EXPECT_EQ(pessoa.Pensionista(), c.pensionistaLido) << c.pensionista.toString().toStdString();
    EXPECT_EQ(pessoa.VencimentoBase(), c.vencimentoLido) << c.vencimento.toString().toStdString();
    // No regime, IRS table or contract cost centre of its own.
    EXPECT_TRUE(pessoa.NomeTabIRS().isEmpty());
    EXPECT_TRUE(pessoa.CODIGOSS().isEmpty());
    EXPECT_EQ(pessoa.TAXASS(), Money());
    EXPECT_EQ(pessoa.IDNaFicha(10), 0);
  }
}

// A column of the employee's row that the database lacks fails the load and
// names the column, one employee or a run's; the IRS situation's columns are
// only wanted from 2023 on.
TEST_P(DiasHorasTest, AColumnTheDatabaseLacksFailsTheLoad) {
  pessoa.setAdoCn(conn.get());
  const int id = funcionario();
  exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN PenPessoa"));
  config.setAno(2022);
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(id)) << pessoa.MsgErro().toStdString();
  config.setAno(2025);
  exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN MarcaRegIHT"));
  for (int ano : {2022, 2025}) {
    config.setAno(ano);
    EXPECT_FALSE(pessoa.CarregaDadosPessoa(id)) << ano;
    EXPECT_TRUE(pessoa.MsgErro().contains(QStringLiteral("MarcaRegIHT"))) << pessoa.MsgErro().toStdString();
    std::vector<clsDadosPessoa> todos;
    QString erro;
    EXPECT_FALSE(clsDadosPessoa::CarregaDadosPessoas(ctx, {id}, todos, erro)) << ano;
    EXPECT_TRUE(erro.contains(QStringLiteral("MarcaRegIHT"))) << erro.toStdString();
  }
}

TEST_P(DiasHorasTest, PeriodWithoutAbsences) {
  const int id = funcionario();
  pessoa.setAdoCn(conn.get());
  dh.setAdoCn(conn.get());
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(id));
  calendario(QStringLiteral("2025-04-18"), 1);
  calendario(QStringLiteral("2025-04-25"), 1);
  ASSERT_TRUE(dh.CarregaHorasDias(pessoa, QDate(2025, 4, 1), QDate(2025, 4, 30))) << dh.MsgErro().toStdString();
  EXPECT_EQ(dh.DiasPeriodo(), 30);
  EXPECT_EQ(dh.DiasUteisPeriodo(), 20);
  EXPECT_EQ(dh.HorasUteisPeriodo(), Money::fromInt(160));
  EXPECT_EQ(dh.HorasPeriodo(), Money::fromInt(240));
  EXPECT_EQ(dh.DIASDESCONTAR(), Money());
  EXPECT_EQ(dh.DiasUteisCompletos(), 20);
  EXPECT_EQ(dh.DiasUteisSemfaltas(), Money::fromInt(20));
  EXPECT_EQ(dh.DiasSubRefeicao(), 20);
  EXPECT_EQ(dh.Assiduidade(), Money::fromInt(100));
  EXPECT_EQ(dh.DiasMes(), Money::fromInt(30));
}

// Hours a day past what the figures of a period can hold (its hours are the
// days times them) stop the employee's days and hours with a message naming
// him, never a wrapped figure.
TEST_P(DiasHorasTest, FiguresPastAnAmountStopTheEmployee) {
  const int id = funcionario(QStringLiteral("900000000000000"));
  pessoa.setAdoCn(conn.get());
  dh.setAdoCn(conn.get());
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(id));
  EXPECT_FALSE(dh.CarregaHorasDias(pessoa, QDate(2025, 4, 1), QDate(2025, 4, 30)));
  EXPECT_TRUE(dh.MsgErro().contains(QStringLiteral("Os dias e horas do funcionário 7 - Ana Silva não podem ser "
                                                   "calculados (valor fora dos limites do cálculo)")))
      << dh.MsgErro().toStdString();
}

TEST_P(DiasHorasTest, AbsencesHolidaysAndMovements) {
  const int id = funcionario();
  pessoa.setAdoCn(conn.get());
  dh.setAdoCn(conn.get());
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(id));
  // March 2025: 21 working days.
  falta(id, QStringLiteral("2025-03-04"), 1, 0, QStringLiteral("4"), 1);    // unjustified, discounted, loses meal
  falta(id, QStringLiteral("2025-03-04"), 1, 0, QStringLiteral("4"), 1);    // same day again
  falta(id, QStringLiteral("2025-03-08"), 0, 1);                            // justified on a Saturday
  falta(id, QStringLiteral("2025-03-12"), 1, 1);                            // justified, discounted
  falta(id, QStringLiteral("2025-03-14"), 1, 0);                            // on a company holiday
  falta(id, QStringLiteral("2025-03-17"), 0, 0, QStringLiteral("0"), 1, 0); // whole day, takes 8 of the row
  calendario(QStringLiteral("2025-03-14"), 2);
  exec(QStringLiteral(
           "INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (?, '2025-03-20', 1, 4)"),
       {id});
  exec(QStringLiteral(
           "INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (?, '2025-03-22', 0, 0)"),
       {id});
  exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, DataMov, SRAddMov, SRDelMov) VALUES (?, '2025-03-10', 2, 5)"),
       {id});
  // Another employee's rows stay his: the run reads every employee's at once.
  const int outro = funcionario();
  falta(outro, QStringLiteral("2025-03-05"), 1, 0);
  exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, DataMov, SRAddMov, SRDelMov) VALUES (?, '2025-03-11', 0, 9)"),
       {outro});
  auto confere = [&](const char *quando) {
    SCOPED_TRACE(quando);
    EXPECT_EQ(dh.DiasUteisPeriodo(), 20);                  // 21 less the stoppage day
    EXPECT_EQ(dh.HorasFaltasInJust(), Money::fromInt(16)); // 8 on working days + 8 on the stoppage day
    EXPECT_EQ(dh.HorasFaltasJust(), Money::fromInt(8));
    EXPECT_EQ(dh.HorasFaltasNaoDescontadas(), Money::fromInt(16));
    EXPECT_EQ(dh.DiasFaltasNaoDescontadas(), 2);
    EXPECT_EQ(dh.HorasFerias(), Money::fromInt(4));
    EXPECT_EQ(dh.DiasFerias(), M("0.5"));
    // Days with absences 4, 12, 17 and the holiday of the 20th.
    EXPECT_EQ(dh.DiasUteisCompletos(), 16);
    // Meal: 20 - (2 rows on the 4th + the 17th + the holiday) - (5 - 2) = 13.
    EXPECT_EQ(dh.DiasSubRefeicao(), 13);
    // Discount: A = 1 (stoppage day) + 1 + 1 = 3, plus the Saturday = 4.
    EXPECT_EQ(dh.DIASDESCONTAR(), Money::fromInt(4));
    EXPECT_EQ(dh.HorasDescontar(), Money::fromInt(32));
    // Working hours less 8 + 8 + 8 (not discounted on the 17th).
    EXPECT_EQ(dh.HorasUteisSemfaltas(), Money::fromInt(136));
    EXPECT_EQ(dh.DiasUteisSemfaltas(), Money::fromInt(17));
  };
  ASSERT_TRUE(dh.CarregaHorasDias(pessoa, QDate(2025, 3, 1), QDate(2025, 3, 31))) << dh.MsgErro().toStdString();
  confere("read for the employee");
  ASSERT_TRUE(dh.CarregaDadosPeriodo(QDate(2025, 3, 1), QDate(2025, 3, 31))) << dh.MsgErro().toStdString();
  ASSERT_TRUE(dh.CarregaHorasDias(pessoa, QDate(2025, 3, 1), QDate(2025, 3, 31))) << dh.MsgErro().toStdString();
  confere("read once for the run");
}

TEST_P(DiasHorasTest, WholeMonthAbsentAndSpecialCases) {
  const int id = funcionario();
  pessoa.setAdoCn(conn.get());
  dh.setAdoCn(conn.get());
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(id));
  for (int d = 1; d <= 28; ++d)
    falta(id, QDate(2026, 2, d).toString(Qt::ISODate), 1, 0);
  ASSERT_TRUE(dh.CarregaHorasDias(pessoa, QDate(2026, 2, 1), QDate(2026, 2, 28)));
  EXPECT_EQ(dh.HorasFaltasMesCompleto(), Money::fromInt(16));
  EXPECT_EQ(dh.DiasFaltasMesCompleto(), Money::fromInt(2));
  EXPECT_EQ(dh.DIASDESCONTAR(), Money::fromInt(30));
  EXPECT_EQ(dh.HorasDescontar(), Money::fromInt(240));
  EXPECT_EQ(dh.Assiduidade(), Money());

  // Monthly hours fix the working hours whatever the calendar says.
  const int outro = funcionario(QStringLiteral("8"), QStringLiteral("173.33"));
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(outro));
  ASSERT_TRUE(dh.CarregaHorasDias(pessoa, QDate(2025, 4, 1), QDate(2025, 4, 30)));
  EXPECT_EQ(dh.HorasUteisPeriodo(), M("173.33"));
  EXPECT_EQ(dh.DiasUteisPeriodo(), 22);
  // The working hours without absences round a half up, not to the even neighbour.
  const int meio = funcionario(QStringLiteral("8"), QStringLiteral("173.325"));
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(meio));
  ASSERT_TRUE(dh.CarregaHorasDias(pessoa, QDate(2025, 4, 1), QDate(2025, 4, 30)));
  EXPECT_EQ(dh.HorasUteisSemfaltas(), M("173.33"));

  // No hours per day: 8 a day for the absence sums, no working hours.
  const int semHoras = funcionario(QStringLiteral("0"));
  ASSERT_TRUE(pessoa.CarregaDadosPessoa(semHoras));
  ASSERT_TRUE(dh.CarregaHorasDias(pessoa, QDate(2025, 4, 1), QDate(2025, 4, 30)));
  EXPECT_EQ(dh.HorasUteisPeriodo(), Money());
  EXPECT_EQ(dh.DiasUteisPeriodo(), 0);
  EXPECT_EQ(dh.Assiduidade(), Money());

  // A reversed range is no refusal: its figures are computed as they come.
  ASSERT_TRUE(dh.CarregaHorasDias(pessoa, QDate(2025, 4, 30), QDate(2025, 4, 1))) << dh.MsgErro().toStdString();
  EXPECT_EQ(dh.DiasPeriodo(), 0);
}

TEST_P(DiasHorasTest, DaysToDiscountAreCappedAtTheMonthAndKeepTheWorkingDaysLeftPaid) {
  pessoa.setAdoCn(conn.get());
  dh.setAdoCn(conn.get());
  // April 2025 without company holidays: 22 working days, W = 22 - absences.
  struct Caso {
    const char *diasMes;
    int faltas, sabados; // unjustified working-day absences; justified absences on Saturdays
    const char *descontar;
  } casos[] = {
      {"9", 12, 0, "9"},  // D = 12 above M = 9, and M < W = 10: capped at M
      {"10", 12, 0, "0"}, // capped at 10, then M - D = 0 < W = 10 and M >= W: D = M - W
      {"22", 2, 3, "2"},  // D = 5, M - D = 17 < W = 20: paid days kept at W, D = 22 - 20
      {"30", 2, 3, "5"},  // M - D = 25 >= W = 20: D as counted
  };
  const QStringList uteis = {"01", "02", "03", "04", "07", "08", "09", "10", "11", "14", "15", "16"};
  const QStringList sabados = {"05", "12", "19"};
  for (const Caso &c : casos) {
    SCOPED_TRACE(QStringLiteral("DiasMes %1, %2 faltas").arg(QLatin1String(c.diasMes)).arg(c.faltas).toStdString());
    const int id = funcionario(QStringLiteral("8"), QStringLiteral("0"), QLatin1String(c.diasMes));
    for (int i = 0; i < c.faltas; ++i)
      falta(id, QStringLiteral("2025-04-") + uteis.at(i), 1, 0);
    for (int i = 0; i < c.sabados; ++i)
      falta(id, QStringLiteral("2025-04-") + sabados.at(i), 0, 1);
    ASSERT_TRUE(pessoa.CarregaDadosPessoa(id));
    ASSERT_TRUE(dh.CarregaHorasDias(pessoa, QDate(2025, 4, 1), QDate(2025, 4, 30))) << dh.MsgErro().toStdString();
    EXPECT_EQ(dh.DiasUteisPeriodo(), 22);
    EXPECT_EQ(dh.DIASDESCONTAR(), M(c.descontar));
    EXPECT_EQ(dh.HorasDescontar(), M(c.descontar) * 8);
  }
}

TEST_P(DiasHorasTest, AbsenceSumsByKind) {
  const int id = funcionario();
  clsProcessaHorasPessoa hp(ctx);
  hp.setAdoCn(conn.get());
  EXPECT_EQ(hp.IniPer(), ctx.Hoje()); // today until a period is processed
  // No hours a day: the absences fail with their own text alone.
  EXPECT_FALSE(hp.ProcessaHoras(id, QDate(2025, 4, 1), QDate(2025, 4, 30), Money()));
  EXPECT_EQ(hp.MsgErro(), QStringLiteral("Falha ao Calcular FALTAS do Funcionário"));
  auto soma = [&]() {
    EXPECT_TRUE(hp.ProcessaHoras(id, QDate(2025, 4, 1), QDate(2025, 4, 30), Money::fromInt(8)))
        << hp.MsgErro().toStdString();
  };
  soma();
  EXPECT_EQ(hp.DiasIncompletos(), 0);
  EXPECT_FALSE(hp.FaltasComRem());

  // Justified, not discounted, on a Sunday: rest-day days, not the "not discounted" others.
  falta(id, QStringLiteral("2025-04-06"), 0, 1);
  soma();
  EXPECT_EQ(hp.DiasFaltasJustFS(), Money::fromInt(1));
  EXPECT_EQ(hp.HorasFaltasNaoDescontadas(), Money::fromInt(8));
  EXPECT_EQ(hp.HorasFaltasJustND(), Money());
  EXPECT_EQ(hp.DiasIncompletos(), 0);
  // Unjustified, not discounted, on a Sunday: counts its date.
  exec(QStringLiteral("DELETE FROM Faltas"));
  falta(id, QStringLiteral("2025-04-13"), 0, 0);
  soma();
  EXPECT_EQ(hp.HorasFaltasJustND(), Money::fromInt(8));
  EXPECT_EQ(hp.DiasIncompletos(), 1);
  // A part day of 0 hours still counts its date and loses the meal.
  exec(QStringLiteral("DELETE FROM Faltas"));
  falta(id, QStringLiteral("2025-04-07"), 1, 0, QStringLiteral("0"), 1);
  soma();
  EXPECT_EQ(hp.HorasIndicadasDescontar(), Money());
  EXPECT_EQ(hp.DiasIncompletos(), 1);
  EXPECT_EQ(hp.DiasPerdeSubRefeicao(), 1);
  // Not-discounted days are whole, halves to the even neighbour: 20 h gives 2, 12 h gives 2.
  exec(QStringLiteral("DELETE FROM Faltas"));
  falta(id, QStringLiteral("2025-04-08"), 0, 0, QStringLiteral("20"));
  soma();
  EXPECT_EQ(hp.DiasFaltasNaoDescontadas(), 2);
  exec(QStringLiteral("UPDATE Faltas SET NumHorasFalta = 12"));
  soma();
  EXPECT_EQ(hp.DiasFaltasNaoDescontadas(), 2);
  // A type with a remuneration; a type that is missing never counts.
  exec(QStringLiteral(
      "INSERT INTO TipoFalta (IdTipoFalta, CodTipoFalta, TemRemFalta, IdRemFalta) VALUES (3, 'R', 1, 5)"));
  exec(QStringLiteral("UPDATE Faltas SET IdTipoFalta = 9"));
  soma();
  EXPECT_FALSE(hp.FaltasComRem());
  exec(QStringLiteral("UPDATE Faltas SET IdTipoFalta = 3"));
  soma();
  EXPECT_TRUE(hp.FaltasComRem());
  // A half-day holiday counts its hours and a whole day; one on a Saturday nothing.
  exec(QStringLiteral("DELETE FROM Faltas"));
  exec(QStringLiteral(
           "INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (?, '2025-04-09', 1, 4)"),
       {id});
  exec(QStringLiteral(
           "INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (?, '2025-04-12', 0, 0)"),
       {id});
  exec(QStringLiteral(
           "INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (?, '2025-05-02', 0, 0)"),
       {id});
  soma();
  EXPECT_EQ(hp.HorasFerias(), Money::fromInt(4));
  EXPECT_EQ(hp.DiasPerdeSubRefeicao(), 1);
  EXPECT_EQ(hp.DiasIncompletos(), 1);
  // Hours per day of 0 would divide by zero: refused.
  EXPECT_FALSE(hp.ProcessaHoras(id, QDate(2025, 4, 1), QDate(2025, 4, 30), Money()));
}

// Two companies worked side by side, each on its own context: its database
// and calendar, its year, its decimals and its working week. The calls are
// interleaved and each company gets only its own figures.
TEST_P(DiasHorasTest, TwoCompaniesSideBySide) {
  QString nomeB;
  auto cnB = testdb::openFresh(engine(), &nomeB);
  ASSERT_TRUE(cnB);
  struct Remove {
    DbEngine e;
    QString nome;
    std::unique_ptr<DbConnection> &cn;
    ~Remove() {
      cn.reset();
      testdb::dropDatabase(e, nome);
    }
  } remove{engine(), nomeB, cnB};
  QString err;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*cnB, &err, testdb::relogio()))
      << err.toStdString();

  // Company A: 2025, two decimals, every weekday's holiday counts.
  const int idA = funcionario();
  calendario(QStringLiteral("2025-04-18"), 1); // Friday
  calendario(QStringLiteral("2025-04-25"), 1); // Friday
  falta(idA, QStringLiteral("2025-04-10"), 1, 0, QStringLiteral("3"));
  exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (?, '2025-04-09', 1, "
                      "3)"),
       {idA});
  // Company B: 2022 rules, three decimals, a Monday-to-Thursday week, so its
  // Friday holidays take no working day and its Tuesday stoppage does.
  PayrollContext ctxB;
  ctxB.AdoCn = cnB.get();
  ctxB.Configuracao.setAno(2022);
  ctxB.Configuracao.setQtDecimais(3);
  ctxB.Omissao.setWorkWeek(QStringLiteral("0111100"));
  auto execB = [&cnB](const QString &sql, const QVariantList &p = {}) {
    ASSERT_TRUE(cnB->exec(sql, p)) << cnB->lastError().toStdString();
  };
  const int idB =
      cnB->insertReturningId(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, HoraDiaPessoa, "
                                            "PenPessoa) VALUES ('9', 'Rui', 8, 1)"),
                             {}, QStringLiteral("IdPessoa"))
          .toInt();
  for (const char *dia : {"2025-04-18", "2025-04-25"})
    execB(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES (?, 1, 'F', "
                         "'F')"),
          {QString::fromLatin1(dia)});
  execB(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES ('2025-04-22', 2, "
                       "'P', 'P')"));
  execB(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
                       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (?, '2025-04-10', 1, 3, 8, 1, 0, 0)"),
        {idB});
  execB(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (?, '2025-04-09', 1, "
                       "3)"),
        {idB});

  const QDate ini(2025, 4, 1), fim(2025, 4, 30);
  clsDadosPessoa pessoaA(ctx), pessoaB(ctxB);
  clsProcessaDiasHoras dhA(ctx), dhB(ctxB);
  auto confere = [&](const char *quando) {
    SCOPED_TRACE(quando);
    EXPECT_TRUE(pessoaA.Pensionista()); // read from 2023 on
    EXPECT_FALSE(pessoaB.Pensionista());
    EXPECT_EQ(dhA.DiasUteisPeriodo(), 20);            // 22 weekdays less two Friday holidays
    EXPECT_EQ(dhB.DiasUteisPeriodo(), 21);            // 22 weekdays less the Tuesday stoppage
    EXPECT_EQ(dhA.DiasFerias(), M("0.38"));           // 3 h / 8 at two decimals, halves to even
    EXPECT_EQ(dhB.DiasFerias(), M("0.375"));          // at three
    EXPECT_EQ(dhA.Assiduidade(), Money::fromInt(98)); // 157 / 160 = 0.98125
    EXPECT_EQ(dhB.Assiduidade(), M("98.2"));          // 165 / 168 = 0.98214
    EXPECT_EQ(dhA.DIASDESCONTAR(), M("0.38"));
    EXPECT_EQ(dhB.DIASDESCONTAR(), M("0.375"));
    EXPECT_EQ(dhA.HorasDescontar(), M("3.04"));
    EXPECT_EQ(dhB.HorasDescontar(), Money::fromInt(3));
    EXPECT_EQ(dhA.DiasUteisSemfaltas(), M("19.62"));
    EXPECT_EQ(dhB.DiasUteisSemfaltas(), M("20.625"));
    EXPECT_EQ(dhA.DiasSubRefeicao(), 19);
    EXPECT_EQ(dhB.DiasSubRefeicao(), 20);
  };
  // Interleaved, each reading its data on every call.
  ASSERT_TRUE(pessoaA.CarregaDadosPessoa(idA)) << pessoaA.MsgErro().toStdString();
  ASSERT_TRUE(pessoaB.CarregaDadosPessoa(idB)) << pessoaB.MsgErro().toStdString();
  ASSERT_TRUE(dhB.CarregaHorasDias(pessoaB, ini, fim)) << dhB.MsgErro().toStdString();
  ASSERT_TRUE(dhA.CarregaHorasDias(pessoaA, ini, fim)) << dhA.MsgErro().toStdString();
  confere("read per call");
  // As two runs: each reads its period once, then the employees in turn.
  ASSERT_TRUE(dhA.CarregaDadosPeriodo(ini, fim));
  ASSERT_TRUE(dhB.CarregaDadosPeriodo(ini, fim));
  for (int volta = 0; volta < 2; ++volta) {
    ASSERT_TRUE(pessoaB.CarregaDadosPessoa(idB));
    ASSERT_TRUE(dhB.CarregaHorasDias(pessoaB, ini, fim));
    ASSERT_TRUE(pessoaA.CarregaDadosPessoa(idA));
    ASSERT_TRUE(dhA.CarregaHorasDias(pessoaA, ini, fim));
  }
  confere("period read once per run");
  // A range other than the run's reads its own calendar.
  ASSERT_TRUE(dhB.CarregaHorasDias(pessoaB, QDate(2025, 4, 21), QDate(2025, 4, 27)));
  EXPECT_EQ(dhB.DiasUteisPeriodo(), 4);
}

QV_INSTANTIATE_DB_TEST(DiasHorasTest);
