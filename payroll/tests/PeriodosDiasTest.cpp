// The processing periods as their window keeps them (the month defaults, the
// dates saved as typed, reopening) and the company calendar's days as its
// windows change them (the month calendar's period and slip locks, the grid's
// free changes), on both engines.
#include "DiasEmpresa.h"
#include "PayrollFixture.h"
#include "PeriodosProcessamento.h"
#include "clsFeriados.h"

using namespace PeriodosProcessamento;

namespace {

QVector<Linha> meses(int ano) {
  QVector<Linha> v;
  for (int n = 1; n <= 12; ++n)
    v << Omissao(n, ano);
  return v;
}

} // namespace

TEST(Periodos, MonthDefaultsOfALeapYear) {
  const Linha fev = Omissao(2, 2028);
  EXPECT_EQ(fev.inicio, QDate(2028, 2, 1));
  EXPECT_EQ(fev.fim, QDate(2028, 2, 29));
  EXPECT_EQ(Omissao(2, 2026).fim, QDate(2026, 2, 28));
  EXPECT_EQ(Omissao(12, 2026).fim, QDate(2026, 12, 31));
  EXPECT_EQ(fev.descricao, QStringLiteral("Fevereiro"));
  EXPECT_TRUE(fev.activo && fev.aberto);
}

class PeriodosDbTest : public PayrollDbTest {
protected:
  const QDate hoje{2026, 6, 15};
  QVector<Linha> le() {
    QVector<Linha> v;
    QString erro;
    EXPECT_TRUE(Le(*conn, 2026, hoje, v, nullptr, erro)) << erro.toStdString();
    return v;
  }
  int conta(const QString &sql, const QVariantList &p = {}) { return conn->scalar(sql, p).toInt(); }
};

TEST_P(PeriodosDbTest, MissingPeriodsAreWrittenAndASaveReplacesTheTable) {
  exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                      "AbertoPeriodo) VALUES (3, ' Março próprio', '2026-03-01', '2026-03-31', -1, 0), "
                      "(13, 'Fora', '2027-01-01', '2027-01-31', 1, 1)"));
  QVector<Linha> v;
  QVector<int> emFalta;
  QString erro;
  ASSERT_TRUE(Le(*conn, 2026, hoje, v, &emFalta, erro)) << erro.toStdString();
  EXPECT_EQ(emFalta.size(), 11);
  EXPECT_FALSE(emFalta.contains(3));
  EXPECT_EQ(v[2].descricao, QStringLiteral(" Março próprio")) << "shown as stored";
  ASSERT_TRUE(CriaEmFalta(*conn, 2026, hoje, erro)) << erro.toStdString();
  // The table is saved whole at once: period 13 goes and the stored -1 is written as 1.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Periodo WHERE NumPeriodo BETWEEN 1 AND 12")), 12);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Periodo")), 12) << "period 13 went";
  EXPECT_EQ(conta(QStringLiteral("SELECT ActivoPeriodo FROM Periodo WHERE NumPeriodo = 3")), 1);
  v = le();
  EXPECT_EQ(v[2].descricao, QStringLiteral("Março próprio")) << "a stored period is kept";
  EXPECT_TRUE(v[2].activo) << "-1 reads as ticked";
  EXPECT_FALSE(v[2].aberto);
  EXPECT_EQ(v[4].fim, QDate(2026, 5, 31));

  // Reopening period 3 while period 5 is closed is saved as typed, and its
  // closed slip is left as it is; the apostrophe is kept as "´".
  exec(QStringLiteral("INSERT INTO Recibos (NumRecibo, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (7, 3, 2, 0)"));
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 5"));
  const QVector<Linha> lidas = le();
  v = lidas;
  v[2].aberto = true;
  v[0].descricao = QStringLiteral("Jan'26");
  ASSERT_TRUE(Grava(*conn, v, lidas, erro)) << erro.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 5")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE NumRecibo = 7")), 2);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = 1")).toString(),
            QString::fromUtf8("Jan´26"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Periodo")), 12);

  // A stored empty day reads as today's, and the completion of the missing
  // periods saves it so.
  exec(QStringLiteral("UPDATE Periodo SET DtIniPeriodo = '' WHERE NumPeriodo = 4"));
  exec(QStringLiteral("UPDATE Periodo SET DtFimPeriodo = ' ' WHERE NumPeriodo = 6"));
  exec(QStringLiteral("DELETE FROM Periodo WHERE NumPeriodo = 9"));
  v = le();
  EXPECT_EQ(v[3].inicio, hoje);
  EXPECT_EQ(v[5].fim, hoje);
  ASSERT_TRUE(CriaEmFalta(*conn, 2026, hoje, erro)) << erro.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DtIniPeriodo FROM Periodo WHERE NumPeriodo = 4")).toString(),
            QStringLiteral("2026-06-15"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Periodo")), 12);
}

// The window checks no dates: reversed, overlapping and out-of-year periods
// are saved as typed; only a date that is not there fails the save, which
// then writes nothing.
TEST_P(PeriodosDbTest, DatesAreSavedAsTypedAndAMissingOneFailsTheWholeSave) {
  struct Caso {
    const char *nome;
    std::function<void(QVector<Linha> &)> muda;
    bool grava;
  };
  const Caso casos[] = {
      {"end before start", [](QVector<Linha> &v) { v[3].fim = QDate(2026, 3, 31); }, true},
      {"overlap", [](QVector<Linha> &v) { v[4].inicio = QDate(2026, 4, 30); }, true},
      {"outside the year", [](QVector<Linha> &v) { v[0].inicio = QDate(2025, 12, 26); }, true},
      {"no start", [](QVector<Linha> &v) { v[6].inicio = QDate(); }, false},
      {"no end", [](QVector<Linha> &v) { v[11].fim = QDate(); }, false},
  };
  QVector<Linha> v;
  QVector<int> emFalta;
  QString erro;
  ASSERT_TRUE(Le(*conn, 2026, hoje, v, &emFalta, erro));
  ASSERT_TRUE(CriaEmFalta(*conn, 2026, hoje, erro)) << erro.toStdString();
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const QVector<Linha> lidas = le();
    QVector<Linha> novas = meses(2026);
    novas[1].descricao = QStringLiteral("Mudado");
    c.muda(novas);
    EXPECT_EQ(Grava(*conn, novas, lidas, erro), c.grava) << erro.toStdString();
    EXPECT_EQ(le(), c.grava ? novas : lidas);
    if (!c.grava) {
      EXPECT_FALSE(erro.isEmpty());
    }
  }
}

// A window read before another workstation closed (or reopened) a period
// saves other changes without setting that period back: the open marks the
// clerk did not touch are taken from the table inside the save.
TEST_P(PeriodosDbTest, AStaleWindowKeepsWhatAnotherWorkstationClosedOrOpened) {
  QVector<Linha> emFalta;
  QString erro;
  QVector<int> faltam;
  ASSERT_TRUE(Le(*conn, 2026, hoje, emFalta, &faltam, erro)) << erro.toStdString();
  ASSERT_TRUE(CriaEmFalta(*conn, 2026, hoje, erro)) << erro.toStdString();
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 1"));
  exec(QStringLiteral("INSERT INTO Recibos (NumRecibo, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (7, 2, 1, 0)"));
  exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, NumPeriodo, EstadoRecibo) VALUES (7, 2, 1)"));
  exec(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, AcertoSS) SELECT IdRecibo, 0 FROM Recibos"));
  const QVector<Linha> lidas = le();
  ASSERT_FALSE(lidas[0].aberto);
  ASSERT_TRUE(lidas[1].aberto);

  // Meanwhile another workstation closes period 2 (its slip closed, the
  // rounding kept) and reopens period 1.
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 2"));
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 1 WHERE NumPeriodo = 1"));
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 2"));
  exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 2"));
  exec(QStringLiteral("UPDATE ResumoRecibo SET AcertoSS = 0.01"));

  QVector<Linha> v = lidas;
  v[6].descricao = QStringLiteral("Julho mudado");
  ASSERT_TRUE(Grava(*conn, v, lidas, erro)) << erro.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = 7")).toString(),
            QStringLiteral("Julho mudado"));
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 2")), 0) << "not reopened";
  EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE NumRecibo = 7")), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM RecibosReclass WHERE NumRecibo = 7")), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE AcertoSS <> 0")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 1")), 1) << "not closed again";

  // What the clerk himself closes is closed.
  const QVector<Linha> relidas = le();
  v = relidas;
  v[2].aberto = false;
  ASSERT_TRUE(Grava(*conn, v, relidas, erro)) << erro.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3")), 0);
}

TEST_P(PeriodosDbTest, CalendarDaysRespectThePeriodAndSlipLocks) {
  periodosDoAno(2026);
  QString m;
  using DiasEmpresa::Resultado;
  // A free day is marked, a stoppage day made of it, and unmarked; the rows
  // are stamped with the day of the clock the caller gives.
  RelogioFixo relogio(QDateTime(QDate(2026, 2, 27), QTime(18, 30)));
  ASSERT_EQ(DiasEmpresa::Marca(*conn, QDate(2026, 3, 16), QStringLiteral("RUI"), m, relogio), Resultado::Feito)
      << m.toStdString();
  const int id = conta(QStringLiteral("SELECT IdData FROM CalendarioEmpresa WHERE sData = '2026-03-16'"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescData FROM CalendarioEmpresa WHERE IdData = ?"), {id}).toString(),
            QStringLiteral("Nova Paragem/Feriado"));
  const auto carimbos = [&] {
    QSqlQuery q =
        conn->query(QStringLiteral("SELECT Registo, ControloData FROM CalendarioEmpresa WHERE IdData = ?"), {id});
    EXPECT_TRUE(q.next());
    return std::make_pair(q.value(0).toDate(), q.value(1).toDate());
  };
  EXPECT_EQ(carimbos(), std::make_pair(QDate(2026, 2, 27), QDate(2026, 2, 27)));
  EXPECT_EQ(DiasEmpresa::Marca(*conn, QDate(2026, 3, 16), QStringLiteral("RUI"), m, relogio), Resultado::Recusado);
  DiasEmpresa::Dia paragem{QDate(), 2, QStringLiteral("Inventário"), QStringLiteral("P")};
  relogio.define(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
  ASSERT_EQ(DiasEmpresa::Altera(*conn, id, paragem, QStringLiteral("RUI"), m, relogio), Resultado::Feito);
  EXPECT_EQ(conta(QStringLiteral("SELECT TipoData FROM CalendarioEmpresa WHERE IdData = ?"), {id}), 2);
  EXPECT_EQ(carimbos(), std::make_pair(QDate(2026, 3, 2), QDate(2026, 3, 2)));

  // A closed period, an inactive one, one with a processed normal slip, and a day outside every period:
  // the month calendar's marks are refused there.
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 2"));
  exec(QStringLiteral("UPDATE Periodo SET ActivoPeriodo = 0 WHERE NumPeriodo = 4"));
  exec(QStringLiteral("INSERT INTO Recibos (NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (3, 1, 0)"));
  const struct {
    QDate dia;
    const char *mensagem;
  } recusas[] = {
      {QDate(2026, 2, 10), "O dia 10-02-2026 pertence ao período 2 (Mês 2), que está encerrado."},
      {QDate(2026, 4, 10), "O dia 10-04-2026 pertence ao período 4 (Mês 4), que está inactivo."},
      {QDate(2026, 3, 20), "O dia 20-03-2026 pertence ao período 3 (Mês 3), que tem recibos processados."},
      {QDate(2027, 1, 4), "O dia 04-01-2027 não pertence a nenhum período de processamento."},
  };
  for (const auto &r : recusas) {
    EXPECT_EQ(DiasEmpresa::Marca(*conn, r.dia, QStringLiteral("RUI"), m, relogio), Resultado::Recusado);
    EXPECT_EQ(m, QString::fromUtf8(r.mensagem));
  }
  EXPECT_EQ(DiasEmpresa::Desmarca(*conn, QDate(2026, 3, 16), false, m), Resultado::Recusado);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa")), 1);
  // An open slip does not lock its period; an additional processed one neither.
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0"));
  exec(QStringLiteral("INSERT INTO Recibos (NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (3, 2, 1)"));
  EXPECT_EQ(DiasEmpresa::Desmarca(*conn, QDate(2026, 3, 16), false, m), Resultado::Feito) << m.toStdString();

  // A national holiday is removed from the month calendar only once the caller confirms.
  exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) "
                      "VALUES ('2026-06-10', 1, 'Dia de Portugal e das Comunidades', 'F')"));
  const int feriado = conta(QStringLiteral("SELECT IdData FROM CalendarioEmpresa WHERE sData = '2026-06-10'"));
  EXPECT_EQ(DiasEmpresa::Desmarca(*conn, QDate(2026, 6, 10), false, m), Resultado::Confirmar);
  EXPECT_EQ(conta(QStringLiteral("SELECT TipoData FROM CalendarioEmpresa WHERE IdData = ?"), {feriado}), 1);
}

// The grid's change of a day asks nothing and checks no period: a national
// holiday, a day of a closed, inactive or paid period and a day outside every
// period are all changed as typed.
TEST_P(PeriodosDbTest, TheGridChangesAnyDayAsTyped) {
  periodosDoAno(2026);
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 2"));
  exec(QStringLiteral("UPDATE Periodo SET ActivoPeriodo = 0 WHERE NumPeriodo = 4"));
  exec(QStringLiteral("INSERT INTO Recibos (NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (3, 1, 0)"));
  RelogioFixo relogio(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
  const char *dias[] = {"2026-06-10", "2026-02-10", "2026-04-10", "2026-03-20", "2027-01-04"};
  for (const char *dia : dias) {
    SCOPED_TRACE(dia);
    exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES (?, 1, "
                        "'Dia de Portugal e das Comunidades', 'F')"),
         {QString::fromLatin1(dia)});
    const int id =
        conta(QStringLiteral("SELECT IdData FROM CalendarioEmpresa WHERE sData = ?"), {QString::fromLatin1(dia)});
    QString m;
    DiasEmpresa::Dia paragem{QDate(), 2, QStringLiteral("Inventário d'Abril "), QStringLiteral("P")};
    ASSERT_EQ(DiasEmpresa::Altera(*conn, id, paragem, QStringLiteral("RUI"), m, relogio), DiasEmpresa::Resultado::Feito)
        << m.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT TipoData FROM CalendarioEmpresa WHERE IdData = ?"), {id}), 2);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescData FROM CalendarioEmpresa WHERE IdData = ?"), {id}).toString(),
              QStringLiteral("Inventário d'Abril "))
        << "the designation as typed";
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo FROM CalendarioEmpresa WHERE IdData = ?"), {id}).toString(),
              QStringLiteral("2026-05-04"))
        << "an edit rewrites the creation date";
  }
}

// The national holidays are written over the whole span of the periods,
// closed, inactive and paid ones too.
TEST_P(PeriodosDbTest, NationalHolidaysAreWrittenInEveryPeriod) {
  periodosDoAno(2026);
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo IN (2, 6)"));
  exec(QStringLiteral("UPDATE Periodo SET ActivoPeriodo = 0 WHERE NumPeriodo = 4"));
  exec(QStringLiteral("INSERT INTO Recibos (NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (12, 1, 0)"));
  exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) "
                      "VALUES ('2026-06-10', 2, 'Inventário', 'P')"));
  clsFeriados f(ctx);
  f.setAdoCn(conn.get());
  ASSERT_TRUE(f.GravaFeriados()) << f.Mensagem().toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa")), 14);
  for (const char *dia : {"2026-02-17", "2026-04-25", "2026-06-10", "2026-12-25"})
    EXPECT_EQ(
        conta(QStringLiteral("SELECT TipoData FROM CalendarioEmpresa WHERE sData = ?"), {QString::fromLatin1(dia)}), 1)
        << dia;
}

QV_INSTANTIATE_DB_TEST(PeriodosDbTest);
