// Step 33 of the update window: the work plans' indexes and the views of the
// schedules' hours, on both engines.
#include "PassosSerie2Base.h"

#include "dbupdate/frmActBD.h"

namespace {

using MotorActualizacao::Estado;

const SchemaCatalogue &cat() {
  return SchemaCatalogue::of(DatabaseKind::CompanyYear);
}

class Passo33Test : public PassosSerie2Test {};

// Step 33's unique index of one work plan per employee and day refuses a
// second plan of a day; a year already holding one is told which, and the
// step leaves it as it was.
TEST_P(Passo33Test, Step33RefusesASecondPlanOfOneEmployeeOnOneDay) {
  antesDe(passo(33));
  exec(QStringLiteral("INSERT INTO Diario (IdPessoa, DtDiario) VALUES (1, '2026-03-02'), (1, '2026-03-02')"));
  const auto antes = descreve(*conn);
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  const QString falha = corre(w, 33, QStringLiteral("Erros: Verifice os resultados do processo"));
  EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
  EXPECT_TRUE(w.log().contains(QStringLiteral("O FUNCIONÁRIO 1 TEM MAIS DO QUE UM NO DIA 2026-03-02")))
      << w.log().toStdString();
  EXPECT_EQ(diferencas(descreve(*conn), antes), "");
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Diario")), QStringLiteral("2"));

  exec(QStringLiteral("DELETE FROM Diario WHERE IdDiario = (SELECT MAX(IdDiario) FROM Diario)"));
  w.AvaliarActualizacoes();
  const QString outra = corre(w, 33);
  EXPECT_TRUE(outra.isEmpty()) << outra.toStdString();
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Diario (IdPessoa, DtDiario) VALUES (1, '2026-03-02')")));
  EXPECT_TRUE(conn->exec(QStringLiteral("INSERT INTO Diario (IdPessoa, DtDiario) VALUES (1, '2026-03-03')")));
}

// A view of the schedules' hours that step 33 cannot make anew (a table holds
// its name) is a change of the structure, as the plans' indexes are: told
// after "DEF:(" with its statement, and the year left as it was.
TEST_P(Passo33Test, Step33TellsAViewItCannotMakeAsAChangeOfTheStructure) {
  antesDe(passo(33));
  exec(QStringLiteral("CREATE TABLE HorarioRes (IdHorario INTEGER)"));
  const auto antes = descreve(*conn);
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  const QString falha = corre(w, 33, QStringLiteral("Erros: Verifice os resultados do processo"));
  EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
  const QStringList linhas = w.log().split(QLatin1Char('\n'));
  const qsizetype erro = linhas.indexOf(QStringLiteral("Indices Planos de Trabalho 8.1.12...Erro!"));
  ASSERT_GE(erro, 0) << w.log().toStdString();
  ASSERT_GT(linhas.size(), erro + 2);
  EXPECT_TRUE(linhas.at(erro + 1).startsWith(QStringLiteral("DEF:(")) &&
              linhas.at(erro + 1).contains(QStringLiteral(" VIEW IF EXISTS HorarioRes")))
      << w.log().toStdString();
  EXPECT_TRUE(linhas.at(erro + 2).startsWith(QStringLiteral("--->"))) << w.log().toStdString();
  EXPECT_EQ(diferencas(descreve(*conn), antes), "");
}

// Step 33 on a year without the views of the schedules' hours makes them:
// a weekday's hours and a period's are the sum of its lines' ends less their
// starts, whatever the line's kind; a line past midnight counts negative, a
// line without a time adds nothing, and lines of one period make one row.
TEST_P(Passo33Test, Step33GivesTheSchedulesHoursPerDayAndPeriod) {
  antesDe(passo(33));
  exec(QStringLiteral("INSERT INTO HorarioDia (IdHorario, DiaHDia, SeqHDia, TipoHDia, IniHDia, FimHDia) VALUES "
                      "(1, 2, 1, 0, '08:00', '12:00'), (1, 2, 2, 0, '13:00', '17:30'), (1, 2, 3, 2, '12:00', "
                      "'13:00'), (1, 3, 1, 1, '22:00', '06:00'), (1, 4, 1, 0, NULL, '12:00'), (1, 5, 1, 0, '08:00', "
                      "'10:00'), (1, 5, 1, 0, '10:00', '11:00'), (2, 2, 1, 0, '09:00', '09:45')"));
  ASSERT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(33)).estado, Estado::Necessario);
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(33));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(33)).estado, Estado::Feito);
  auto horas = [&](const QString &sql) {
    const QVariant v = conn->scalar(sql);
    EXPECT_TRUE(v.isValid()) << sql.toStdString() << " " << conn->lastError().toStdString();
    return v.isNull() ? QStringLiteral("NULL") : QString::number(v.toDouble(), 'f', 2);
  };
  const struct {
    const char *vista, *onde, *esperado;
  } casos[] = {
      {"SELECT HorasDia FROM HorarioRes", "IDHORARIO = 1 AND SemDia = 2", "9.50"},
      {"SELECT HorasDia FROM HorarioRes", "IDHORARIO = 1 AND SemDia = 3", "-16.00"},
      {"SELECT HorasDia FROM HorarioRes", "IDHORARIO = 1 AND SemDia = 4", "NULL"},
      {"SELECT HorasDia FROM HorarioRes", "IDHORARIO = 2 AND SemDia = 2", "0.75"},
      {"SELECT HorasPer FROM HorarioPer", "IDHORARIO = 1 AND SemDia = 2 AND Periodo = 2", "4.50"},
      {"SELECT HorasPer FROM HorarioPer", "IDHORARIO = 1 AND SemDia = 5 AND Periodo = 1", "3.00"},
      {"SELECT COUNT(*) FROM HorarioPer", "IDHORARIO = 1 AND SemDia = 5", "1.00"},
      {"SELECT COUNT(*) FROM HorarioRes", "1 = 1", "5.00"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(horas(QStringLiteral("%1 WHERE %2").arg(QLatin1String(c.vista), QLatin1String(c.onde))),
              QLatin1String(c.esperado))
        << c.vista << " " << c.onde;
}

QV_INSTANTIATE_DB_TEST(Passo33Test);

} // namespace
