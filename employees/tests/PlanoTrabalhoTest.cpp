// The work plan of an employee's period and the overtime of a cost centre's
// fortnight, on both engines: what is read (stop days, absences, holidays,
// overtime beside the plan), how a plan's days become lines, the locks, the
// refusals that write nothing, a failing save rolled back whole, and the step
// that leaves one Diario row per employee and day.
#include "employees/PlanoTrabalho.h"
#include "employees/HorasExtra.h"
#include "employees/PlanoTrabalhoSchema.h"

#include "payroll/PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/FusosServidor.h"
#include "platform/testsupport/TestDb.h"
#include "tables/EstruturaSchema.h"

#include <QSqlQuery>

namespace {

using PlanoTrabalho::Parte;

constexpr int kMarco = 3, kFechado = 4, kInactivo = 5;
constexpr int kADM = 1, kPROD = 2, kRecusado = 99;

QDate dia(int d) {
  return QDate(2026, 3, d);
}

class PlanoTrabalhoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    PayrollSchema::registerSchema();
    EstruturaSchema::registerSchema();
    PlanoTrabalhoSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
    for (const auto &[n, ini, fim, aberto, activo] :
         {std::tuple{kMarco, "2026-03-01", "2026-03-31", 1, 1}, std::tuple{kFechado, "2026-04-01", "2026-04-30", 0, 1},
          std::tuple{kInactivo, "2026-05-01", "2026-05-31", 1, 0}})
      ASSERT_TRUE(conn->exec(
          QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, "
                         "AbertoPeriodo, ActivoPeriodo) VALUES (?, ?, ?, ?, ?, ?)"),
          {n, QStringLiteral("P%1").arg(n), QString::fromLatin1(ini), QString::fromLatin1(fim), aberto, activo}))
          << conn->lastError().toStdString();
    for (const auto &[id, cod] : {std::pair{kADM, "ADM"}, std::pair{kPROD, "PROD"}, std::pair{kRecusado, "X"}})
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto, ActivoCCusto) "
                                            "VALUES (?, ?, ?, 1)"),
                             {id, QString::fromLatin1(cod), QString::fromLatin1(cod)}))
          << conn->lastError().toStdString();
    for (int i : {1, 2})
      ASSERT_TRUE(
          conn->exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdCCusto) VALUES "
                                    "(?, ?, ?, ?)"),
                     {i, QString::number(i), QStringLiteral("Pessoa %1").arg(i), kADM}))
          << conn->lastError().toStdString();
    // Tuesday the 10th is a company stop day; Ana was absent on the 5th and on holiday on the 6th.
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData) VALUES ('2026-03-10')")));
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta) VALUES (1, '2026-03-05')")))
        << conn->lastError().toStdString();
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData) VALUES (1, '2026-03-06')")))
        << conn->lastError().toStdString();
    if (janelaDoPlanoAberta())
      acrescentaMarcaCor();
  }
  // The year as the work-plan window leaves it when it opens: with the colour mark.
  virtual bool janelaDoPlanoAberta() const { return true; }
  void acrescentaMarcaCor() {
    for (const QString &sql : PlanoTrabalhoSchema::acrescentaMarcaCor(conn->dialect()))
      ASSERT_TRUE(conn->exec(sql)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  bool temMarcaCor() { return conn->exec(QStringLiteral("SELECT StDiaMov FROM DiarioMov WHERE 1 = 0")); }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  int conta(const QString &sql, const QVariantList &p = {}) {
    const QVariant v = conn->scalar(sql, p);
    EXPECT_TRUE(v.isValid()) << conn->lastError().toStdString() << " in " << sql.toStdString();
    return v.toInt();
  }
  // The plan lines of a day as "TodoDiaMov:IdCCusto:StDiaMov", in their order.
  QStringList linhas(int idPessoa, const QDate &d, int tipo = 0) {
    QStringList l;
    // The overtime lines' hours are read without the colour mark, which a
    // year the plan window never opened on lacks.
    QSqlQuery q = conn->query(QStringLiteral("SELECT M.TodoDiaMov, M.IdCCusto, %1, M.DuracaoDiaMov FROM "
                                             "DiarioMov M INNER JOIN Diario D ON D.IdDiario = M.IdDiario WHERE "
                                             "D.IdPessoa = ? AND D.DtDiario = ? AND M.TipoDiaMov = ? ORDER BY "
                                             "M.TodoDiaMov, M.IdCCusto")
                                  .arg(tipo == 0 ? QStringLiteral("M.StDiaMov") : QStringLiteral("0")),
                              {idPessoa, d.toString(Qt::ISODate), tipo});
    while (q.next())
      l << (tipo == 0
                ? QStringLiteral("%1:%2:%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                : QStringLiteral("%1:%2h").arg(q.value(1).toInt()).arg(Money::fromVariant(q.value(3)).toString(2)));
    return l;
  }
  void overtime(int idPessoa, const QDate &d, int cc, int horas) {
    const int id = conn->insertReturningId(QStringLiteral("INSERT INTO Diario (DtDiario, IdPessoa, HEDiario) VALUES "
                                                          "(?, ?, 1)"),
                                           {d.toString(Qt::ISODate), idPessoa}, QStringLiteral("IdDiario"))
                       .toInt();
    ASSERT_GT(id, 0) << conn->lastError().toStdString();
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO DiarioMov (IdDiario, IdCCusto, TodoDiaMov, TipoDiaMov, "
                                          "DuracaoDiaMov) VALUES (?, ?, 0, 1, ?)"),
                           {id, cc, Money::fromInt(horas).toVariant()}));
  }
  PlanoTrabalho::Plano carrega(int idPessoa = 1, int periodo = kMarco) {
    PlanoTrabalho::Plano p;
    QString erro;
    EXPECT_TRUE(p.carrega(*conn, idPessoa, periodo, erro)) << erro.toStdString();
    return p;
  }
  void grava(PlanoTrabalho::Plano &p) {
    QString erro;
    ASSERT_TRUE(p.grava(*conn, QStringLiteral("RUI"), erro, {}, relogio)) << erro.toStdString();
  }
  // The day the saves stamp their rows with (not the machine's).
  RelogioFixo relogio{QDateTime(QDate(2026, 3, 31), QTime(10, 0))};
};

TEST_P(PlanoTrabalhoTest, AMonthFilledSavedAndReadBack) {
  overtime(1, dia(3), kPROD, 2);
  PlanoTrabalho::Plano p = carrega();
  ASSERT_EQ(p.dias().size(), 31);
  EXPECT_TRUE(p.bloqueio().editavel());
  EXPECT_EQ(p.idCCustoFuncionario(), kADM);
  // Weekends and the company's stop day are stop days; absences and holidays are not.
  QList<int> paragens;
  for (const PlanoTrabalho::Dia &d : p.dias())
    if (d.paragem)
      paragens << d.data.day();
  EXPECT_EQ(paragens, (QList<int>{1, 7, 8, 10, 14, 15, 21, 22, 28, 29}));
  EXPECT_TRUE(p.dias().at(4).falta);
  EXPECT_TRUE(p.dias().at(5).ferias);
  EXPECT_TRUE(p.dias().at(2).horasExtra);
  EXPECT_EQ(p.dias().at(2).codigoHorasExtra, QStringLiteral("PROD"));

  QString erro;
  ASSERT_TRUE(p.afecta(dia(2), Parte::TodoDia, kPROD, QStringLiteral("PROD"), 0, erro));
  ASSERT_TRUE(p.afecta(dia(3), Parte::Manha, kADM, QStringLiteral("ADM"), 1, erro));
  ASSERT_TRUE(p.afecta(dia(3), Parte::Tarde, kPROD, QStringLiteral("PROD"), 0, erro));
  ASSERT_TRUE(p.afecta(dia(4), Parte::Manha, kPROD, QStringLiteral("PROD"), 2, erro));
  // The rest of the working days, the free halves only.
  ASSERT_TRUE(p.completa(kADM, QStringLiteral("ADM"), 0, erro));
  // Meanwhile another window gives the 9th its row (an hour of overtime).
  overtime(1, dia(9), kPROD, 1);
  grava(p);

  // The 9th's plan goes under that row.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = 1 AND DtDiario = '2026-03-09'")), 1);
  EXPECT_EQ(linhas(1, dia(9)), QStringList{QStringLiteral("0:1:0")});
  EXPECT_EQ(linhas(1, dia(9), 1), QStringList{QStringLiteral("2:1.00h")});
  EXPECT_EQ(linhas(1, dia(2)), QStringList{QStringLiteral("0:2:0")});
  EXPECT_EQ(linhas(1, dia(3)), (QStringList{QStringLiteral("1:1:1"), QStringLiteral("2:2:0")}));
  EXPECT_EQ(linhas(1, dia(4)), (QStringList{QStringLiteral("1:2:2"), QStringLiteral("2:1:0")}));
  // Absence and holiday days are planned too; stop days are not.
  EXPECT_EQ(linhas(1, dia(5)), QStringList{QStringLiteral("0:1:0")});
  EXPECT_EQ(linhas(1, dia(6)), QStringList{QStringLiteral("0:1:0")});
  EXPECT_TRUE(linhas(1, dia(7)).isEmpty());
  EXPECT_TRUE(linhas(1, dia(10)).isEmpty());
  // The overtime of the 3rd stays beside the plan, under the same row.
  EXPECT_EQ(linhas(1, dia(3), 1), QStringList{QStringLiteral("2:2.00h")});
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = 1 AND DtDiario = '2026-03-03'")), 1);
  // 21 working days, each with its one row.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = 1")), 21);
  // New rows carry the clock's day, not the machine's.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = 1 AND ControloData = ? AND Registo = ?"),
                  {QDate(2026, 3, 31), QDate(2026, 3, 31)}),
            19);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov M INNER JOIN Diario D ON D.IdDiario = M.IdDiario "
                                 "WHERE D.IdPessoa = 1 AND M.TipoDiaMov = 0 AND M.ControloData = ?"),
                  {QDate(2026, 3, 31)}),
            23);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = 2")), 0);

  // Read back as saved.
  const PlanoTrabalho::Plano l = carrega();
  const PlanoTrabalho::Dia &d3 = l.dias().at(2);
  EXPECT_EQ(d3.manha.codigo, QStringLiteral("ADM"));
  EXPECT_EQ(d3.manha.marca, 1);
  EXPECT_EQ(d3.tarde.codigo, QStringLiteral("PROD"));
  EXPECT_TRUE(d3.varios());
  EXPECT_FALSE(l.dias().at(1).varios());
  EXPECT_EQ(l.dias().at(1).tarde.idCCusto, kPROD);
  EXPECT_FALSE(l.alterado());
}

TEST_P(PlanoTrabalhoTest, HalvesBecomeOneOrTwoLines) {
  struct Caso {
    const char *nome;
    int cc1, st1, cc2, st2;
    QStringList esperado;
  } casos[] = {
      {"same centre and mark", kADM, 0, kADM, 0, {"0:1:0"}},
      {"same centre, other mark", kADM, 0, kADM, 1, {"1:1:0", "2:1:1"}},
      {"two centres", kADM, 0, kPROD, 2, {"1:1:0", "2:2:2"}},
      {"morning only", kPROD, 1, 0, 0, {"1:2:1"}},
  };
  int d = 2;
  PlanoTrabalho::Plano p = carrega();
  QString erro;
  for (const Caso &c : casos) {
    ASSERT_TRUE(p.afecta(dia(d), Parte::Manha, c.cc1, QStringLiteral("A"), c.st1, erro)) << c.nome;
    if (c.cc2 > 0) {
      ASSERT_TRUE(p.afecta(dia(d), Parte::Tarde, c.cc2, QStringLiteral("B"), c.st2, erro)) << c.nome;
    }
    ++d;
  }
  grava(p);
  d = 2;
  for (const Caso &c : casos)
    EXPECT_EQ(linhas(1, dia(d++)), c.esperado) << c.nome;

  // A morning given to a day saved whole splits it; the afternoon keeps its centre and mark.
  p = carrega();
  ASSERT_TRUE(p.afecta(dia(9), Parte::TodoDia, kADM, QStringLiteral("ADM"), 2, erro));
  grava(p);
  p = carrega();
  ASSERT_TRUE(p.afecta(dia(9), Parte::Manha, kPROD, QStringLiteral("PROD"), 0, erro));
  grava(p);
  EXPECT_EQ(linhas(1, dia(9)), (QStringList{QStringLiteral("1:2:0"), QStringLiteral("2:1:2")}));
  // The morning typed in place is saved like any other change.
  p = carrega();
  ASSERT_TRUE(p.editaManha(dia(9), kADM, QStringLiteral("ADM"), erro));
  EXPECT_TRUE(p.alterado());
  grava(p);
  EXPECT_EQ(linhas(1, dia(9)), (QStringList{QStringLiteral("1:1:0"), QStringLiteral("2:1:2")}));
}

TEST_P(PlanoTrabalhoTest, ClearingRemovesOnlyThePlanLines) {
  overtime(1, dia(11), kPROD, 3);
  PlanoTrabalho::Plano p = carrega();
  QString erro;
  ASSERT_TRUE(p.afecta(dia(11), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro));
  ASSERT_TRUE(p.afecta(dia(12), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro));
  grava(p);
  p = carrega();
  ASSERT_TRUE(p.limpa(dia(11), erro));
  ASSERT_TRUE(p.limpa(dia(13), erro)); // never planned: nothing to write
  ASSERT_TRUE(p.afecta(dia(7), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro)); // a Saturday, by hand
  grava(p);
  EXPECT_TRUE(linhas(1, dia(11)).isEmpty());
  EXPECT_EQ(linhas(1, dia(11), 1), QStringList{QStringLiteral("2:3.00h")});
  EXPECT_EQ(linhas(1, dia(12)), QStringList{QStringLiteral("0:1:0")});
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = 1 AND DtDiario = '2026-03-13'")), 0);
  // Clearing the whole period also clears a planned Saturday; the rows stay.
  p = carrega();
  ASSERT_TRUE(p.limpaPeriodo(erro));
  grava(p);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE TipoDiaMov = 0")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE TipoDiaMov = 1")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = 1")), 3);
}

TEST_P(PlanoTrabalhoTest, LockedPlansAndDaysOutsideThePeriodWriteNothing) {
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, NumPeriodo, TipoRecibo, "
                                        "EstadoRecibo) VALUES (1, 2, ?, 0, 1)"),
                         {kMarco}))
      << conn->lastError().toStdString();
  struct Caso {
    const char *nome;
    int pessoa, periodo;
    bool activo, aberto, recibo;
  } casos[] = {
      {"processed slip", 2, kMarco, true, true, true},
      {"closed period", 1, kFechado, true, false, false},
      {"inactive period", 1, kInactivo, false, true, false},
  };
  for (const Caso &c : casos) {
    PlanoTrabalho::Plano p = carrega(c.pessoa, c.periodo);
    EXPECT_EQ(p.bloqueio().activo, c.activo) << c.nome;
    EXPECT_EQ(p.bloqueio().aberto, c.aberto) << c.nome;
    EXPECT_EQ(p.bloqueio().recibo, c.recibo) << c.nome;
    QString erro;
    EXPECT_FALSE(p.afecta(p.inicio().addDays(1), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro)) << c.nome;
    EXPECT_EQ(erro, PlanoTrabalho::TextoBloqueado()) << c.nome;
    EXPECT_FALSE(p.completa(kADM, QStringLiteral("ADM"), 0, erro)) << c.nome;
    EXPECT_FALSE(p.grava(*conn, QStringLiteral("RUI"), erro, {}, testdb::relogio())) << c.nome;
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario")), 0);

  // A day outside the period.
  PlanoTrabalho::Plano p = carrega();
  QString erro;
  EXPECT_FALSE(p.afecta(QDate(2026, 4, 1), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro));
  EXPECT_EQ(erro, QStringLiteral("O dia 01-04-2026 não pertence ao período do plano."));
  EXPECT_FALSE(p.alterado());

  // The slip processed after the plan was read: the save refuses and keeps the changes.
  ASSERT_TRUE(p.afecta(dia(2), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, NumPeriodo, TipoRecibo, "
                                        "EstadoRecibo) VALUES (2, 1, ?, 0, 2)"),
                         {kMarco}));
  EXPECT_FALSE(p.grava(*conn, QStringLiteral("RUI"), erro, {}, testdb::relogio()));
  EXPECT_EQ(erro, PlanoTrabalho::TextoBloqueado());
  EXPECT_TRUE(p.alterado());
  EXPECT_TRUE(p.bloqueio().recibo);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario")), 0);
}

// Refuses every line of cost centre 99 at the database.
void recusaCentro(DbConnection &c) {
  if (c.dialect().isSQLite()) {
    ASSERT_TRUE(c.exec(QStringLiteral("CREATE TRIGGER RecusaCentro BEFORE INSERT ON DiarioMov WHEN NEW.IdCCusto = 99 "
                                      "BEGIN SELECT RAISE(ABORT, 'centro recusado'); END")))
        << c.lastError().toStdString();
    return;
  }
  ASSERT_TRUE(c.exec(QStringLiteral("CREATE FUNCTION recusa_centro() RETURNS trigger AS $$ BEGIN IF NEW.IdCCusto = 99 "
                                    "THEN RAISE EXCEPTION 'centro recusado'; END IF; RETURN NEW; END $$ LANGUAGE "
                                    "plpgsql")))
      << c.lastError().toStdString();
  ASSERT_TRUE(c.exec(QStringLiteral("CREATE TRIGGER RecusaCentro BEFORE INSERT ON DiarioMov FOR EACH ROW EXECUTE "
                                    "FUNCTION recusa_centro()")))
      << c.lastError().toStdString();
}

TEST_P(PlanoTrabalhoTest, AFailingDayRollsBackTheWholeSave) {
  recusaCentro(*conn);
  if (HasFatalFailure())
    return;
  PlanoTrabalho::Plano p = carrega();
  QString erro;
  ASSERT_TRUE(p.afecta(dia(2), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro));
  ASSERT_TRUE(p.afecta(dia(20), Parte::TodoDia, kRecusado, QStringLiteral("X"), 0, erro));
  EXPECT_FALSE(p.grava(*conn, QStringLiteral("RUI"), erro, {}, testdb::relogio()));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(conn->transactionDepth(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov")), 0);
  // The changes are still there to be put right and saved.
  EXPECT_TRUE(p.alterado());
  ASSERT_TRUE(p.afecta(dia(20), Parte::TodoDia, kPROD, QStringLiteral("PROD"), 0, erro));
  grava(p);
  EXPECT_EQ(linhas(1, dia(2)), QStringList{QStringLiteral("0:1:0")});
  EXPECT_EQ(linhas(1, dia(20)), QStringList{QStringLiteral("0:2:0")});
}

TEST_P(PlanoTrabalhoTest, ColourMarksOfALockedPlanAreWrittenAtOnce) {
  PlanoTrabalho::Plano p = carrega();
  QString erro;
  ASSERT_TRUE(p.afecta(dia(2), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro));
  ASSERT_TRUE(p.afecta(dia(7), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro));
  grava(p);
  // On an editable plan the weekend's marks stay.
  p = carrega();
  ASSERT_TRUE(p.modificaCores(2, erro));
  grava(p);
  EXPECT_EQ(linhas(1, dia(2)), QStringList{QStringLiteral("0:1:2")});
  EXPECT_EQ(linhas(1, dia(7)), QStringList{QStringLiteral("0:1:0")});
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = ?"), {kMarco}));
  p = carrega();
  EXPECT_FALSE(p.modificaCores(1, erro));
  ASSERT_TRUE(p.gravaMarcasBloqueado(*conn, 1, erro)) << erro.toStdString();
  EXPECT_EQ(linhas(1, dia(2)), QStringList{QStringLiteral("0:1:1")});
  EXPECT_EQ(linhas(1, dia(7)), QStringList{QStringLiteral("0:1:1")});
}

TEST_P(PlanoTrabalhoTest, DuplicateDaysAreMergedBeforeTheUniqueIndex) {
  // A database from before the step: no unique index, two rows for one day.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP INDEX ChkPessoa_Diario"))) << conn->lastError().toStdString();
  auto linha = [&](int idDiario, int cc, int tipo, int horas) {
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO DiarioMov (IdDiario, IdCCusto, TodoDiaMov, TipoDiaMov, "
                                          "DuracaoDiaMov) VALUES (?, ?, 0, ?, ?)"),
                           {idDiario, cc, tipo, Money::fromInt(horas).toVariant()}));
  };
  for (int id : {1, 2, 3})
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Diario (IdDiario, DtDiario, IdPessoa, HEDiario) VALUES (?, "
                                          "'2026-03-02', 1, ?)"),
                           {id, id == 3 ? 1 : 0}));
  ASSERT_TRUE(
      conn->exec(QStringLiteral("INSERT INTO Diario (IdDiario, DtDiario, IdPessoa) VALUES (4, '2026-03-03', 1)")));
  linha(1, kADM, 0, 0);      // an older plan of the day
  linha(1, kRecusado, 1, 4); // overtime in a centre no newer row has: kept
  linha(2, kPROD, 0, 0);     // the newest plan of the day
  linha(2, kPROD, 1, 5);     // overtime in PROD, superseded by the newer row's
  linha(3, kPROD, 1, 2);     // overtime in PROD, newer than both plans
  linha(3, kADM, 1, 1);      // and in ADM
  linha(4, kADM, 0, 0);
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 14, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario")), 2);
  EXPECT_EQ(linhas(1, dia(2)), QStringList{QStringLiteral("0:2:0")});
  EXPECT_EQ(linhas(1, dia(2), 1),
            (QStringList{QStringLiteral("1:1.00h"), QStringLiteral("2:2.00h"), QStringLiteral("99:4.00h")}));
  EXPECT_EQ(conta(QStringLiteral("SELECT HEDiario FROM Diario WHERE DtDiario = '2026-03-02'")), 1);
  EXPECT_EQ(linhas(1, dia(3)), QStringList{QStringLiteral("0:1:0")});
  // A second row for a day is refused from now on.
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Diario (DtDiario, IdPessoa) VALUES ('2026-03-02', 1)")));
}

// A year database from before the colour marks: DiarioMov without StDiaMov
// (nor HrIniDiaMov). Its update adds HrIniDiaMov and no colour mark: that is
// the work-plan window's, whose statements add the column and give every line
// there, overtime too, the mark 0; a mark is then saved and read back.
TEST_P(PlanoTrabalhoTest, TheColourMarkIsAddedToAnOlderDiarioMovByThePlanWindowAlone) {
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE DiarioMov")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE DiarioMov (IdDiaMov %1, IdDiario INTEGER, IdCCusto INTEGER, "
                                        "TodoDiaMov SMALLINT, TipoDiaMov SMALLINT, DuracaoDiaMov NUMERIC(19,4), "
                                        "ControloData VARCHAR(10), Registo VARCHAR(10), ControloUser VARCHAR(20))")
                             .arg(conn->dialect().typeName(ColumnType::Identity))))
      << conn->lastError().toStdString();
  const int idDiario = conn->insertReturningId(QStringLiteral("INSERT INTO Diario (DtDiario, IdPessoa, HEDiario) "
                                                              "VALUES ('2026-03-02', 1, 1)"),
                                               {}, QStringLiteral("IdDiario"))
                           .toInt();
  ASSERT_GT(idDiario, 0) << conn->lastError().toStdString();
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO DiarioMov (IdDiario, IdCCusto, TodoDiaMov, TipoDiaMov, "
                                        "DuracaoDiaMov) VALUES (?, ?, 0, 0, 0), (?, ?, 0, 1, 3)"),
                         {idDiario, kADM, idDiario, kPROD}))
      << conn->lastError().toStdString();
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 14, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_TRUE(conn->exec(QStringLiteral("SELECT HrIniDiaMov FROM DiarioMov")));
  ASSERT_FALSE(temMarcaCor());
  acrescentaMarcaCor();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE TipoDiaMov = 0 AND StDiaMov = 0")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE TipoDiaMov = 1 AND StDiaMov = 0")), 1);
  PlanoTrabalho::Plano p = carrega();
  ASSERT_TRUE(p.afecta(dia(3), PlanoTrabalho::Parte::TodoDia, kPROD, QStringLiteral("PROD"), 2, erro))
      << erro.toStdString();
  grava(p);
  EXPECT_EQ(linhas(1, dia(2)), QStringList{QStringLiteral("0:1:0")});
  EXPECT_EQ(linhas(1, dia(3)), QStringList{QStringLiteral("0:2:2")});
  EXPECT_EQ(linhas(1, dia(2), 1), QStringList{QStringLiteral("2:3.00h")});
}

// A plan's new Diario rows and their lines are stamped with the database
// server's day, in zones whose day is not the workstation's.
TEST_P(PlanoTrabalhoTest, NewPlanRowsAreStampedWithTheServersDay) {
  int dia_ = 1;
  testdb::EmFusosDistantes(*conn, [&](const QString &hoje) {
    PlanoTrabalho::Plano p = carrega();
    QString erro;
    ++dia_; // the 2nd, then the 3rd: days without a row yet
    ASSERT_TRUE(p.afecta(dia(dia_), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro)) << erro.toStdString();
    ASSERT_TRUE(p.grava(*conn, QStringLiteral("RUI"), erro, {}, Relogio::sistema())) << erro.toStdString();
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT D.ControloData || '|' || D.Registo || '|' || M.ControloData || "
                                          "'|' || M.Registo FROM Diario D INNER JOIN DiarioMov M ON M.IdDiario = "
                                          "D.IdDiario WHERE D.IdPessoa = 1 AND D.DtDiario = ? AND M.TipoDiaMov = 0"),
                           {dia(dia_).toString(Qt::ISODate)})
                  .toString(),
              QStringList({hoje, hoje, hoje, hoje}).join(QLatin1Char('|')));
  });
}

QV_INSTANTIATE_DB_TEST(PlanoTrabalhoTest);

// The overtime register on a year as made, where the work-plan window never
// opened: DiarioMov without the colour mark.
class HorasExtraTest : public PlanoTrabalhoTest {
protected:
  bool janelaDoPlanoAberta() const override { return false; }
};

TEST_P(HorasExtraTest, AFortnightOfOvertimeSearchedAndSaved) {
  // The plan window opened on the year once, for the plan of the week before.
  acrescentaMarcaCor();
  // Ana planned in PROD the week before; Rui only in ADM.
  PlanoTrabalho::Plano p = carrega();
  QString erro;
  ASSERT_TRUE(p.afecta(dia(4), Parte::TodoDia, kPROD, QStringLiteral("PROD"), 0, erro));
  ASSERT_TRUE(p.afecta(dia(9), Parte::TodoDia, kADM, QStringLiteral("ADM"), 0, erro));
  grava(p);
  overtime(2, dia(12), kADM, 1);
  overtime(1, dia(13), kADM, 2);

  HorasExtra::Registo r;
  ASSERT_TRUE(r.pesquisa(*conn, kPROD, dia(9), erro)) << erro.toStdString();
  // Ana, then blank lines up to 20 for employees added by hand.
  ASSERT_EQ(r.linhas().size(), HorasExtra::LinhasIniciais);
  const HorasExtra::Linha &ana = r.linhas().at(0);
  EXPECT_EQ(ana.idPessoa, 1);
  for (int i = 1; i < r.linhas().size(); ++i)
    EXPECT_EQ(r.linhas().at(i).idPessoa, 0) << i;
  // The 10th (a stop day) and the weekend are shaded; the 13th's overtime stands in ADM.
  EXPECT_TRUE(r.paragem()[1]);
  EXPECT_TRUE(r.paragem()[5]);
  EXPECT_FALSE(r.paragem()[2]);
  EXPECT_EQ(ana.dias[4].estado, HorasExtra::EstadoDia::Bloqueado);
  EXPECT_EQ(ana.dias[4].codigo, QStringLiteral("ADM"));
  // Rui takes the first blank line; the list keeps its 20 lines.
  ASSERT_TRUE(r.acrescenta(*conn, 2, erro)) << erro.toStdString();
  EXPECT_EQ(r.linhas().at(1).idPessoa, 2);
  EXPECT_EQ(r.linhas().size(), HorasExtra::LinhasIniciais);
  EXPECT_FALSE(r.acrescenta(*conn, 2, erro));
  EXPECT_EQ(erro, HorasExtra::TextoJaNaLista());

  ASSERT_TRUE(r.defineHoras(0, 0, Money::fromInt(4), erro));     // the 9th, planned in ADM
  ASSERT_TRUE(r.defineHoras(0, 2, Money::fromRaw(25000), erro)); // the 11th, no row yet
  // Rui's 12th holds overtime in ADM: blocked here; his 11th is free.
  EXPECT_FALSE(r.defineHoras(1, 3, Money::fromInt(3), erro));
  ASSERT_TRUE(r.defineHoras(1, 2, Money::fromInt(3), erro));
  const RelogioFixo relogio{QDateTime(QDate(2026, 3, 20), QTime(9, 0))};
  ASSERT_TRUE(r.grava(*conn, QStringLiteral("RUI"), erro, nullptr, relogio)) << erro.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE TipoDiaMov = 1 AND ControloData = ?"),
                  {QDate(2026, 3, 20)}),
            3);
  EXPECT_EQ(linhas(1, dia(9), 1), QStringList{QStringLiteral("2:4.00h")});
  EXPECT_EQ(linhas(1, dia(9)), QStringList{QStringLiteral("0:1:0")});
  EXPECT_EQ(linhas(1, dia(11), 1), QStringList{QStringLiteral("2:2.50h")});
  EXPECT_EQ(linhas(2, dia(12), 1), QStringList{QStringLiteral("1:1.00h")});
  EXPECT_EQ(linhas(2, dia(11), 1), QStringList{QStringLiteral("2:3.00h")});
  EXPECT_EQ(conta(QStringLiteral("SELECT HEDiario FROM Diario WHERE IdPessoa = 1 AND DtDiario = '2026-03-11'")), 1);

  // Back to zero: the line goes, the row stays with no overtime flag.
  ASSERT_TRUE(r.pesquisa(*conn, kPROD, dia(9), erro));
  ASSERT_TRUE(r.defineHoras(0, 2, Money(), erro));
  ASSERT_TRUE(r.grava(*conn, QStringLiteral("RUI"), erro, nullptr, testdb::relogio())) << erro.toStdString();
  EXPECT_TRUE(linhas(1, dia(11), 1).isEmpty());
  EXPECT_EQ(conta(QStringLiteral("SELECT HEDiario FROM Diario WHERE IdPessoa = 1 AND DtDiario = '2026-03-11'")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = 1 AND DtDiario = '2026-03-11'")), 1);
}

TEST_P(HorasExtraTest, RefusedHoursWriteNothing) {
  overtime(1, dia(2), kPROD, 1);
  HorasExtra::Registo r;
  QString erro;
  ASSERT_TRUE(r.pesquisa(*conn, kPROD, dia(2), erro));
  ASSERT_EQ(r.linhas().size(), HorasExtra::LinhasIniciais);
  // A blank line takes no hours.
  EXPECT_FALSE(r.defineHoras(1, 0, Money::fromInt(1), erro));
  struct Caso {
    const char *nome;
    int dia;
    Money horas;
    QString mensagem;
  } casos[] = {
      {"over 24 hours", 1, Money::fromRaw(240001), HorasExtra::TextoMaximo()},
      {"negative", 1, Money::fromInt(-1), HorasExtra::TextoMaximo()},
      {"an absence", 3, Money::fromInt(1), QString()},
      {"a holiday", 4, Money::fromInt(1), QString()},
      {"outside the fortnight", 14, Money::fromInt(1), QStringLiteral("O dia não pertence à quinzena do registo.")},
  };
  for (const Caso &c : casos) {
    EXPECT_FALSE(r.defineHoras(0, c.dia, c.horas, erro)) << c.nome;
    if (!c.mensagem.isEmpty()) {
      EXPECT_EQ(erro, c.mensagem) << c.nome;
    }
  }
  EXPECT_TRUE(r.defineHoras(0, 1, Money::fromInt(24), erro));
  EXPECT_EQ(linhas(1, dia(2), 1), QStringList{QStringLiteral("2:1.00h")});
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov")), 1);
}

// Overtime booked in a cost centre since deleted is not read: the day is
// free, shows no code and no hours, and takes this centre's hours.
TEST_P(HorasExtraTest, OvertimeOfADeletedCentreLeavesTheDayFree) {
  constexpr int kApagado = 77;
  overtime(1, dia(2), kPROD, 1);
  overtime(1, dia(3), kApagado, 5);
  HorasExtra::Registo r;
  QString erro;
  ASSERT_TRUE(r.pesquisa(*conn, kPROD, dia(2), erro)) << erro.toStdString();
  const HorasExtra::Dia &livre = r.linhas().at(0).dias[1];
  EXPECT_EQ(livre.estado, HorasExtra::EstadoDia::Inalterado);
  EXPECT_TRUE(livre.codigo.isEmpty());
  EXPECT_FALSE(livre.temHoras);
  ASSERT_TRUE(r.defineHoras(0, 1, Money::fromInt(2), erro)) << erro.toStdString();
  ASSERT_TRUE(r.grava(*conn, QStringLiteral("RUI"), erro, nullptr, testdb::relogio())) << erro.toStdString();
  // The deleted centre's line stays as it was beside the new one.
  EXPECT_EQ(linhas(1, dia(3), 1), QStringList({QStringLiteral("2:2.00h"), QStringLiteral("77:5.00h")}));
}

// Overtime is recorded whatever the state of the employee's pay slips: the
// slip of March processed, or closed, the days are saved all the same.
TEST_P(HorasExtraTest, OvertimeIsSavedOnTheDaysOfAProcessedSlip) {
  // A year as made has no colour mark: that column is the plan window's.
  ASSERT_FALSE(temMarcaCor());
  overtime(1, dia(2), kPROD, 1);
  for (int estado : {1, 2}) {
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Recibos")));
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, NumPeriodo, TipoRecibo, "
                                          "EstadoRecibo) VALUES (1, 1, ?, 0, ?)"),
                           {kMarco, estado}));
    HorasExtra::Registo r;
    QString erro;
    ASSERT_TRUE(r.pesquisa(*conn, kPROD, dia(2), erro)) << erro.toStdString();
    ASSERT_TRUE(r.defineHoras(0, 0, Money::fromInt(4 + estado), erro)) << erro.toStdString();
    ASSERT_TRUE(r.defineHoras(0, 1, Money::fromInt(2), erro)) << erro.toStdString();
    EXPECT_TRUE(r.grava(*conn, QStringLiteral("RUI"), erro, nullptr, testdb::relogio())) << erro.toStdString();
    EXPECT_FALSE(r.alterado()) << estado;
    EXPECT_EQ(linhas(1, dia(2), 1), QStringList{QStringLiteral("2:%1.00h").arg(4 + estado)}) << estado;
    EXPECT_EQ(linhas(1, dia(2).addDays(1), 1), QStringList{QStringLiteral("2:2.00h")}) << estado;
  }
}

// A day's new Diario row and its overtime line are stamped with the database
// server's day, in zones whose day is not the workstation's.
TEST_P(HorasExtraTest, NewOvertimeIsStampedWithTheServersDay) {
  overtime(1, dia(2), kPROD, 1);
  int indice = 0;
  testdb::EmFusosDistantes(*conn, [&](const QString &hoje) {
    HorasExtra::Registo r;
    QString erro;
    ASSERT_TRUE(r.pesquisa(*conn, kPROD, dia(2), erro)) << erro.toStdString();
    ++indice; // the 3rd, then the 4th: days without a row yet
    ASSERT_TRUE(r.defineHoras(0, indice, Money::fromInt(2), erro)) << erro.toStdString();
    ASSERT_TRUE(r.grava(*conn, QStringLiteral("RUI"), erro, nullptr, Relogio::sistema())) << erro.toStdString();
    const QString data = dia(2).addDays(indice).toString(Qt::ISODate);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT D.ControloData || '|' || D.Registo || '|' || M.ControloData || "
                                          "'|' || M.Registo FROM Diario D INNER JOIN DiarioMov M ON M.IdDiario = "
                                          "D.IdDiario WHERE D.IdPessoa = 1 AND D.DtDiario = ? AND M.TipoDiaMov = 1"),
                           {data})
                  .toString(),
              QStringList({hoje, hoje, hoje, hoje}).join(QLatin1Char('|')));
  });
}

QV_INSTANTIATE_DB_TEST(HorasExtraTest);

} // namespace
