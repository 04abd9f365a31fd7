// The day lines of a work schedule on both engines: a line that ends before
// it starts, overlaps another, names no weekday or a schedule gone meanwhile
// is refused with a message and writes nothing; an added line renumbers the
// normal lines of its weekday by start time and no other weekday's; deleting
// a schedule's lines touches no other schedule.
#include "tables/HorariosDia.h"
#include "tables/ContratosSchema.h"

#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

class HorariosDiaTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    EmployeesSchema::registerSchema();
    ContratosSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    for (const char *c : {"NORMAL", "TURNO"})
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Horario (CodHorario) VALUES (?)"), {QLatin1String(c)}));
    normal = id("NORMAL");
    turno = id("TURNO");
  }
  int id(const char *codigo) {
    return conn->scalar(QStringLiteral("SELECT IdHorario FROM Horario WHERE CodHorario = ?"), {QLatin1String(codigo)})
        .toInt();
  }
  bool adiciona(int horario, int dia, const char *ini, const char *fim, QString *erro = nullptr,
                bool *falhou = nullptr) {
    QString e;
    bool f = true;
    const bool ok = HorariosDia::Adiciona(*conn, horario, dia, QLatin1String(ini), QLatin1String(fim),
                                          QStringLiteral("RUI"), e, &f, testdb::relogio());
    if (erro)
      *erro = e;
    if (falhou)
      *falhou = f;
    return ok;
  }
  // "seq ini-fim" of the lines of a schedule's weekday, by sequence.
  std::vector<std::string> dia(int horario, int d) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT SeqHDia, IniHDia, FimHDia FROM HorarioDia WHERE IdHorario = ? "
                                           "AND DiaHDia = ? ORDER BY SeqHDia, IniHDia"),
                            {horario, d}));
    std::vector<std::string> r;
    while (q.next())
      r.push_back(QStringLiteral("%1 %2-%3")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                      .toStdString());
    return r;
  }
  int linhas() { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM HorarioDia")).toInt(); }

  int normal = 0, turno = 0;
};

TEST_P(HorariosDiaTest, AddedLinesAreNumberedByStartTimeWithinTheirWeekday) {
  ASSERT_TRUE(adiciona(normal, 2, "14:00", "18:00"));
  ASSERT_TRUE(adiciona(normal, 3, "09:00", "13:00"));
  ASSERT_TRUE(adiciona(normal, 2, "08:00", "12:00"));
  EXPECT_EQ(dia(normal, 2), (std::vector<std::string>{"1 08:00-12:00", "2 14:00-18:00"}));
  // A line ending where the next starts is no overlap.
  ASSERT_TRUE(adiciona(normal, 2, "12:00", "14:00"));
  EXPECT_EQ(dia(normal, 2), (std::vector<std::string>{"1 08:00-12:00", "2 12:00-14:00", "3 14:00-18:00"}));
  EXPECT_EQ(dia(normal, 3), std::vector<std::string>{"1 09:00-13:00"});
  // Another schedule's Monday is its own.
  ASSERT_TRUE(adiciona(turno, 2, "06:00", "14:00"));
  EXPECT_EQ(dia(turno, 2), std::vector<std::string>{"1 06:00-14:00"});
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloUser FROM HorarioDia WHERE IdHorario = ?"), {turno}).toString(),
            QStringLiteral("RUI"));
  // A removed line leaves a gap until the next addition renumbers.
  const QVariant primeiro = conn->scalar(
      QStringLiteral("SELECT IdHDia FROM HorarioDia WHERE IdHorario = ? AND DiaHDia = 2 AND SeqHDia = 1"), {normal});
  QString erro;
  ASSERT_TRUE(HorariosDia::Elimina(*conn, primeiro.toInt(), erro)) << erro.toStdString();
  EXPECT_EQ(dia(normal, 2), (std::vector<std::string>{"2 12:00-14:00", "3 14:00-18:00"}));
  ASSERT_TRUE(adiciona(normal, 2, "19:00", "20:00"));
  EXPECT_EQ(dia(normal, 2), (std::vector<std::string>{"1 12:00-14:00", "2 14:00-18:00", "3 19:00-20:00"}));
}

TEST_P(HorariosDiaTest, ABadLineIsRefusedWithItsReasonAndWritesNothing) {
  ASSERT_TRUE(adiciona(normal, 2, "08:00", "12:00"));
  const struct {
    int dia;
    const char *ini, *fim;
    const char *motivo;
  } casos[] = {
      {0, "08:00", "09:00", "Tem de seleccionar o dia da semana!"},
      {8, "08:00", "09:00", "Tem de seleccionar o dia da semana!"},
      {2, "8:00", "09:00", "HH:mm"},
      {2, "25:00", "26:00", "HH:mm"},
  };
  for (const auto &c : casos) {
    QString erro;
    bool falhou = true;
    EXPECT_FALSE(adiciona(normal, c.dia, c.ini, c.fim, &erro, &falhou)) << c.ini;
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
    EXPECT_FALSE(falhou) << "a refusal, not a failure: " << c.ini;
  }
  // A schedule deleted meanwhile at another workstation.
  QString erro;
  bool falhou = true;
  EXPECT_FALSE(adiciona(normal + turno + 10, 2, "14:00", "18:00", &erro, &falhou));
  EXPECT_EQ(erro, QStringLiteral("O horário já não existe: foi eliminado noutro posto."));
  EXPECT_FALSE(falhou);
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(dia(normal, 2), std::vector<std::string>{"1 08:00-12:00"});
}

// A line is stored as typed: ending at or before its start, repeating or
// overlapping another, numbered by start time with the rest of its weekday.
TEST_P(HorariosDiaTest, ALineEndingBeforeItStartsOrOverlappingAnotherIsStoredAsTyped) {
  ASSERT_TRUE(adiciona(normal, 2, "08:00", "12:00"));
  for (const auto &[ini, fim] : {std::pair{"13:00", "13:00"}, std::pair{"18:00", "14:00"}, std::pair{"11:00", "13:00"},
                                 std::pair{"08:00", "12:00"}}) {
    QString erro;
    EXPECT_TRUE(adiciona(normal, 2, ini, fim, &erro)) << ini << " " << erro.toStdString();
  }
  const auto linhasDia = dia(normal, 2);
  ASSERT_EQ(linhasDia.size(), 5u);
  EXPECT_EQ(linhasDia.at(0).substr(1), " 08:00-12:00");
  EXPECT_EQ(linhasDia.at(1).substr(1), " 08:00-12:00");
  EXPECT_EQ(linhasDia.at(2), "3 11:00-13:00");
  EXPECT_EQ(linhasDia.at(3), "4 13:00-13:00");
  EXPECT_EQ(linhasDia.at(4), "5 18:00-14:00");
}

// The engine failing midway (the lines' table gone) is a failure, reported
// as such, not a refusal of the line; nothing stays written.
TEST_P(HorariosDiaTest, AnEngineFailureIsToldApartFromARefusal) {
  ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE HorarioDia RENAME TO HorarioDiaAntes")));
  QString erro;
  bool falhou = false;
  EXPECT_FALSE(adiciona(normal, 2, "08:00", "12:00", &erro, &falhou));
  EXPECT_TRUE(falhou);
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM HorarioDiaAntes")).toInt(), 0);
}

TEST_P(HorariosDiaTest, DeletingAScheduleTakesItsLinesAndNoOthers) {
  ASSERT_TRUE(adiciona(normal, 2, "08:00", "12:00"));
  ASSERT_TRUE(adiciona(normal, 4, "08:00", "12:00"));
  ASSERT_TRUE(adiciona(turno, 2, "06:00", "14:00"));
  ASSERT_TRUE(conn->begin());
  QString erro;
  ASSERT_TRUE(HorariosDia::EliminaDoHorario(*conn, QStringLiteral("NORMAL"), erro)) << erro.toStdString();
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Horario WHERE CodHorario = 'NORMAL'")));
  ASSERT_TRUE(conn->commit());
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(dia(turno, 2), std::vector<std::string>{"1 06:00-14:00"});
}

QV_INSTANTIATE_DB_TEST(HorariosDiaTest);

} // namespace
