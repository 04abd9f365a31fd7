// The pay movements journal's store, on both engines: a movement saved new and
// changed (its id from its own insert, its creator kept, the registration date
// today's), every refusal writing nothing and naming what is wrong, the
// processed-slip lock on the save and on the delete, and a delete of a row
// gone meanwhile.
#include "employees/MovimentosDiario.h"

#include "employees/EmployeesSchema.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <functional>

namespace {

using namespace MovimentosDiario;

constexpr int kMarco = 3, kAbril = 4, kMaio = 5;
constexpr int kHE = 10, kFixo = 11, kDesconto = 12, kRefeicao = 13;
constexpr int kAna = 1, kRui = 2, kEva = 3;

class MovimentosDiarioTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    PayrollSchema::registerSchema();
    EmployeesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // March open and active, April closed, May not active.
    for (const auto &[n, ini, fim, aberto, activo] :
         {std::tuple{kMarco, "2026-03-01", "2026-03-31", 1, 1}, std::tuple{kAbril, "2026-04-01", "2026-04-30", 0, 1},
          std::tuple{kMaio, "2026-05-01", "2026-05-31", 1, 0}})
      exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, AbertoPeriodo, "
           "ActivoPeriodo) VALUES (?, ?, ?, ?, ?, ?)",
           {n, QStringLiteral("P%1").arg(n), QString::fromLatin1(ini), QString::fromLatin1(fim), aberto, activo});
    // Overtime hours: allowed. A fixed-value code not marked, a deduction, and
    // the meal allowance (value basis 3) are not.
    for (const auto &[id, cod, mov, tipo, ref] :
         {std::tuple{kHE, "HE", 1, 0, 2}, std::tuple{kFixo, "FIX", 0, 0, 0}, std::tuple{kDesconto, "DSC", 1, 1, 0},
          std::tuple{kRefeicao, "SR", 1, 0, 3}})
      exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem, MovCodRem, TipoCodRem, ValRef) VALUES "
           "(?, ?, ?, ?, ?, ?)",
           {id, QString::fromLatin1(cod), QString::fromLatin1(cod), mov, tipo, ref});
    // Eva left on 15 March.
    for (const auto &[id, saida] : {std::pair{kAna, ""}, std::pair{kRui, ""}, std::pair{kEva, "2026-03-15"}})
      exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, SaidaPessoa) VALUES (?, ?, ?, ?)",
           {id, QString::number(id), QStringLiteral("Pessoa %1").arg(id), QString::fromLatin1(saida)});
    ctx.utilizador = QStringLiteral("RUI");
    ctx.autorizado = true;
    ctx.dataTrabalho = QDate(2026, 3, 2);
    ctx.relogio = &relogio;
    ctx.numPeriodo = kMarco;
  }
  void exec(const char *sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(QString::fromUtf8(sql), p)) << conn->lastError().toStdString();
  }
  int conta(const char *sql, const QVariantList &p = {}) {
    const QVariant v = conn->scalar(QString::fromUtf8(sql), p);
    EXPECT_TRUE(v.isValid()) << conn->lastError().toStdString();
    return v.toInt();
  }
  void recibo(int idPessoa, int estado, int tipo = 0, int periodo = kMarco) {
    exec("INSERT INTO Recibos (IdPessoa, NumPeriodo, NumRecibo, EstadoRecibo, TipoRecibo) VALUES (?, ?, ?, ?, ?)",
         {idPessoa, periodo, 100 + conta("SELECT COUNT(*) FROM Recibos"), estado, tipo});
  }
  static Movimento horas(int idPessoa = kAna) {
    Movimento m;
    m.idPessoa = idPessoa;
    m.idCodRem = kHE;
    m.data = QDate(2026, 3, 10);
    m.unidade = Horas;
    m.quantidade = Money::fromInt(3);
    m.valorUnitario = *Money::parse(QStringLiteral("12.5"));
    m.obs = QStringLiteral("Inventário d'armazém");
    m.hora = QStringLiteral("08:30");
    m.idCCusto = 4;
    m.retiraRefeicao = true;
    return m;
  }

  RelogioFixo relogio{QDateTime(QDate(2026, 3, 20), QTime(9, 0))};
  Contexto ctx;
};

TEST_P(MovimentosDiarioTest, ANewMovementIsSavedWithItsOwnIdAndAChangeKeepsItsCreator) {
  // Another workstation's row, inserted after ours would be, must not be taken for it.
  Movimento m = horas();
  QString erro;
  ASSERT_EQ(Grava(*conn, ctx, m, erro), Resultado::Feito) << erro.toStdString();
  ASSERT_TRUE(m.id.isValid());
  exec("INSERT INTO Movimento (IdPessoa, IdCodRem, DataMov) VALUES (2, 10, '2026-03-11')");
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT IdPessoa, DataMov, TpUniMov, QtUniMov, ValUniMov, ObsMov, HoraMov, "
                                         "SRDelMov, SRAddMov, IdCCusto, ControloUser, Registo, ControloData FROM "
                                         "Movimento WHERE "
                                         "IdMov = ?"),
                          {m.id}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), kAna);
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("2026-03-10"));
  EXPECT_EQ(q.value(2).toInt(), 1);
  EXPECT_EQ(Money::fromVariant(q.value(3)).toString(2), QStringLiteral("3.00"));
  EXPECT_EQ(Money::fromVariant(q.value(4)).toString(2), QStringLiteral("12.50"));
  EXPECT_EQ(q.value(5).toString(), QStringLiteral("Inventário d´armazém")) << "an apostrophe is stored as ´";
  EXPECT_EQ(q.value(6).toString(), QStringLiteral("08:30"));
  EXPECT_EQ(Money::fromVariant(q.value(7)).toString(0), QStringLiteral("1"));
  EXPECT_EQ(Money::fromVariant(q.value(8)).toString(0), QStringLiteral("0"));
  EXPECT_EQ(q.value(9).toInt(), 4);
  EXPECT_EQ(q.value(10).toString(), QStringLiteral("RUI"));
  EXPECT_EQ(q.value(11).toDate(), QDate(2026, 3, 20)) << "the registration date is the calendar's";
  EXPECT_EQ(q.value(12).toString(), QStringLiteral("02-03-2026")) << "the working date, as the card shows it";

  // Changed by another user: the creator stays, the values change.
  Contexto outro = ctx;
  outro.utilizador = QStringLiteral("ANA");
  outro.dataTrabalho = QDate(2026, 3, 9);
  m.quantidade = Money::fromInt(5);
  m.unidade = Dia;
  ASSERT_EQ(Grava(*conn, outro, m, erro), Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento"), 2);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloUser FROM Movimento WHERE IdMov = ?"), {m.id}).toString(),
            QStringLiteral("RUI"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloData FROM Movimento WHERE IdMov = ?"), {m.id}).toString(),
            QStringLiteral("02-03-2026"));
  EXPECT_EQ(conta("SELECT TpUniMov FROM Movimento WHERE IdMov = ?", {m.id}), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 2"), 1);
}

// A user code longer than the creator's column is stored as far as the column
// holds it, on an engine that enforces the width as on one that does not.
TEST_P(MovimentosDiarioTest, ALongUserCodeIsStoredAsFarAsItsColumnHolds) {
  ctx.utilizador = QStringLiteral("ADMINISTRADOR01");
  Movimento m = horas();
  QString erro;
  ASSERT_EQ(Grava(*conn, ctx, m, erro), Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloUser FROM Movimento WHERE IdMov = ?"), {m.id}).toString(),
            QStringLiteral("ADMINISTRA"));
}

// Another workstation's row landing right after ours (a trigger stands in
// for it): the id the save takes is its own insert's, not the highest one.
TEST_P(MovimentosDiarioTest, ANewMovementsIdIsItsOwnInsertsWhenAnotherLandsAfterIt) {
  if (conn->dialect().isPostgres()) {
    exec("CREATE FUNCTION outro_posto() RETURNS trigger AS $$ BEGIN IF NEW.IdPessoa = 1 THEN INSERT INTO Movimento "
         "(IdPessoa, IdCodRem, DataMov) VALUES (2, 10, '2026-03-11'); END IF; RETURN NULL; END $$ LANGUAGE plpgsql");
    exec("CREATE TRIGGER outro_posto AFTER INSERT ON Movimento FOR EACH ROW EXECUTE FUNCTION outro_posto()");
  } else {
    exec("CREATE TRIGGER outro_posto AFTER INSERT ON Movimento WHEN NEW.IdPessoa = 1 BEGIN INSERT INTO Movimento "
         "(IdPessoa, IdCodRem, DataMov) VALUES (2, 10, '2026-03-11'); END");
  }
  Movimento m = horas();
  QString erro;
  ASSERT_EQ(Grava(*conn, ctx, m, erro), Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento"), 2);
  EXPECT_EQ(conta("SELECT IdPessoa FROM Movimento WHERE IdMov = ?", {m.id}), kAna);
  EXPECT_LT(m.id.toInt(), conta("SELECT MAX(IdMov) FROM Movimento"));
}

// A year database made before the journal read its movements by date gets the index.
TEST_P(MovimentosDiarioTest, AnOlderYearGetsTheMovementsDateIndex) {
  const bool pg = conn->dialect().isPostgres();
  const QString existe = pg ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'chkmovdatadiario' AND "
                                             "schemaname = current_schema()")
                            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = "
                                             "'ChkMovDataDiario'");
  ASSERT_EQ(conn->scalar(existe).toInt(), 1) << "a new year has it";
  exec("DROP INDEX ChkMovDataDiario");
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 49, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(conn->scalar(existe).toInt(), 1);
}

// The meal-allowance marks are small integers in a new year; an older year
// that kept them as amounts gets them as such, its marks kept.
TEST_P(MovimentosDiarioTest, TheMealAllowanceMarksAreSmallIntegersInANewYearAndAnOlderOne) {
  const bool pg = conn->dialect().isPostgres();
  const auto tipo = [&](const char *coluna) {
    return (pg ? conn->scalar(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = "
                                             "current_schema() AND table_name = 'movimento' AND column_name = ?"),
                              {QString::fromLatin1(coluna).toLower()})
               : conn->scalar(QStringLiteral("SELECT type FROM pragma_table_info('Movimento') WHERE name = ?"),
                              {QString::fromLatin1(coluna)}))
        .toString()
        .toLower();
  };
  for (const char *c : {"SRAddMov", "SRDelMov"})
    EXPECT_EQ(tipo(c), QStringLiteral("smallint")) << c;
  for (const char *c : {"SRAddMov", "SRDelMov"}) {
    const QString k = QString::fromLatin1(c);
    if (pg) {
      ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE Movimento ALTER COLUMN %1 TYPE NUMERIC(19,4)").arg(k)))
          << conn->lastError().toStdString();
    } else {
      ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE Movimento DROP COLUMN %1").arg(k)))
          << conn->lastError().toStdString();
      ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE Movimento ADD COLUMN %1 NUMERIC(19,4) DEFAULT 0").arg(k)))
          << conn->lastError().toStdString();
    }
  }
  exec("INSERT INTO Movimento (IdPessoa, IdCodRem, DataMov, SRAddMov, SRDelMov) VALUES (?, ?, '2026-03-10', 1, 0)",
       {kAna, kHE});
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 105, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  for (const char *c : {"SRAddMov", "SRDelMov"})
    EXPECT_EQ(tipo(c), QStringLiteral("smallint")) << c;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT SRAddMov || '/' || SRDelMov FROM Movimento")).toString(),
            QStringLiteral("1/0"));
}

// A new year's movements table has its columns in their standing order; an
// older year that lacked some keeps the order of what it had and gets the
// missing ones at its end, its rows kept.
TEST_P(MovimentosDiarioTest, ANewYearHasTheColumnsInOrderAndAnOlderOneKeepsItsOwn) {
  const bool pg = conn->dialect().isPostgres();
  const auto colunas = [&] {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, pg ? QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                   "table_schema = current_schema() AND table_name = 'movimento' "
                                                   "ORDER BY ordinal_position")
                                  : QStringLiteral("SELECT name FROM pragma_table_info('Movimento') ORDER BY cid")))
        << conn->lastError().toStdString();
    QStringList l;
    while (q.next())
      l << q.value(0).toString().toLower();
    return l.join(' ').toStdString();
  };
  EXPECT_EQ(colunas(), std::string("idmov idpessoa idcodrem datamov obsmov idccusto idcanalitico sraddmov srdelmov "
                                   "tpunimov qtunimov valunimov procmov controlodata controlouser registo horamov"));
  exec("INSERT INTO Movimento (IdPessoa, IdCodRem, DataMov, ObsMov, HoraMov) VALUES (?, ?, '2026-03-10', 'x', "
       "'08:00')",
       {kAna, kHE});
  for (const char *c : {"ObsMov", "HoraMov"})
    exec(QStringLiteral("ALTER TABLE Movimento DROP COLUMN %1").arg(QString::fromLatin1(c)).toUtf8().constData());
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 16, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(colunas(), std::string("idmov idpessoa idcodrem datamov idccusto idcanalitico sraddmov srdelmov "
                                   "tpunimov qtunimov valunimov procmov controlodata controlouser registo obsmov "
                                   "horamov"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = ? AND IdCodRem = ? AND DataMov = '2026-03-10'",
                  {kAna, kHE}),
            1);
}

TEST_P(MovimentosDiarioTest, ARefusedSaveWritesNothingAndSaysWhy) {
  struct Caso {
    const char *nome;
    std::function<void(Movimento &, Contexto &)> muda;
    const char *texto;
  };
  const Caso casos[] = {
      {"no period", [](Movimento &, Contexto &c) { c.numPeriodo = 0; }, "Período não seleccionado"},
      {"the day after the period", [](Movimento &m, Contexto &) { m.data = QDate(2026, 4, 1); },
       "não pertence ao período"},
      {"the day before it", [](Movimento &m, Contexto &) { m.data = QDate(2026, 2, 28); }, "não pertence ao período"},
      {"no employee", [](Movimento &m, Contexto &) { m.idPessoa = 0; }, "Funcionário não seleccionado"},
      {"unknown employee", [](Movimento &m, Contexto &) { m.idPessoa = 77; }, "Funcionário não foi encontrado"},
      {"no pay code", [](Movimento &m, Contexto &) { m.idCodRem = 0; }, "Tem de seleccionar o tipo"},
      {"unknown pay code", [](Movimento &m, Contexto &) { m.idCodRem = 99; }, "Tem de seleccionar o tipo"},
      {"negative hours", [](Movimento &m, Contexto &) { m.quantidade = Money::fromInt(-1); }, "Nº Horas"},
      {"bad start hour", [](Movimento &m, Contexto &) { m.hora = QStringLiteral("25:10"); }, "Hora Início"},
  };
  for (const Caso &c : casos) {
    Movimento m = horas();
    Contexto x = ctx;
    c.muda(m, x);
    QString erro;
    EXPECT_EQ(Grava(*conn, x, m, erro), Resultado::Recusado) << c.nome;
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.texto))) << c.nome << ": " << erro.toStdString();
    EXPECT_FALSE(m.id.isValid()) << c.nome;
  }
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento"), 0);
  // Both bounds belong to the period, and Eva's movements up to her last day are taken.
  for (const auto &[pessoa, d] : {std::pair{kAna, 1}, std::pair{kAna, 31}, std::pair{kEva, 15}}) {
    Movimento m = horas(pessoa);
    m.data = QDate(2026, 3, d);
    QString erro;
    EXPECT_EQ(Grava(*conn, ctx, m, erro), Resultado::Feito) << d << erro.toStdString();
  }
}

// Both screens save in their period whatever the period's state, take any
// date of it and any code their list offered (one changed meanwhile elsewhere
// included); notes past the column's 150 characters fail as the statement the
// database refuses. The journal's menu entry holds its right; the older
// screen, which no menu opens, asks none.
TEST_P(MovimentosDiarioTest, TheJournalSavesInAnyPeriodAndANoteTooLongFailsTheStatement) {
  struct Caso {
    const char *nome;
    std::function<void(Movimento &, Contexto &)> muda;
    Resultado journal, antigo;
    const char *recusa;
  };
  const Caso casos[] = {
      {"closed period",
       [](Movimento &m, Contexto &c) {
         c.numPeriodo = kAbril;
         m.data = QDate(2026, 4, 2);
       },
       Resultado::Feito, Resultado::Feito, ""},
      {"inactive period",
       [](Movimento &m, Contexto &c) {
         c.numPeriodo = kMaio;
         m.data = QDate(2026, 5, 2);
       },
       Resultado::Feito, Resultado::Feito, ""},
      {"no right", [](Movimento &, Contexto &c) { c.autorizado = false; }, Resultado::Feito, Resultado::Feito, ""},
      {"notes too long", [](Movimento &m, Contexto &) { m.obs = QString(151, QLatin1Char('x')); }, Resultado::Falhou,
       Resultado::Falhou, ""},
      {"after she left",
       [](Movimento &m, Contexto &) {
         m.idPessoa = kEva;
         m.data = QDate(2026, 3, 16);
       },
       Resultado::Feito, Resultado::Feito, ""},
      {"code not for movements", [](Movimento &m, Contexto &) { m.idCodRem = kFixo; }, Resultado::Feito,
       Resultado::Feito, ""},
      {"a deduction", [](Movimento &m, Contexto &) { m.idCodRem = kDesconto; }, Resultado::Feito, Resultado::Feito, ""},
      {"value basis of the period", [](Movimento &m, Contexto &) { m.idCodRem = kRefeicao; }, Resultado::Feito,
       Resultado::Feito, ""},
  };
  int gravados = 0;
  int dia = 1;
  for (const Caso &c : casos) {
    for (const bool antigo : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.nome << (antigo ? " (older screen)" : ""));
      Movimento m = horas(antigo ? kRui : kAna);
      Contexto x = ctx;
      x.ecraAntigo = antigo;
      c.muda(m, x);
      // The older screen keeps one movement a day: each case its own day.
      if (antigo)
        m.data = m.data.addDays(dia++);
      QString erro;
      const Resultado r = Grava(*conn, x, m, erro);
      EXPECT_EQ(r, antigo ? c.antigo : c.journal) << erro.toStdString();
      if (r == Resultado::Recusado) {
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.recusa))) << erro.toStdString();
      }
      gravados += r == Resultado::Feito;
    }
  }
  // The database's own refusal, told as such to the journal.
  Movimento m = horas();
  m.obs = QString(151, QLatin1Char('x'));
  QString erro;
  bool doMotor = false;
  {
    DbTransaction t(*conn);
    EXPECT_EQ(Escreve(*conn, ctx, m, erro, &doMotor), Resultado::Falhou);
  }
  EXPECT_TRUE(doMotor);
  EXPECT_FALSE(m.id.isValid());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento"), gravados);
  m.obs = QString(150, QLatin1Char('x'));
  EXPECT_EQ(Grava(*conn, ctx, m, erro), Resultado::Feito) << erro.toStdString();
}

// The pay run values an hours movement at its hours times its unit value, a
// day at its unit value: an amount past what Money holds is refused at the
// save, naming both fields, and nothing is written.
TEST_P(MovimentosDiarioTest, AMovementWhoseAmountAnAmountCannotHoldIsRefused) {
  struct Caso {
    int unidade;
    const char *quantidade, *valor;
    bool recusado;
  };
  const Caso casos[] = {
      {Horas, "99999999", "99999999", true},
      {Horas, "9223372", "100000000", false}, // 922 337 200 000 000: within the range
      {Horas, "9223373", "100000000", true},  // 922 337 300 000 000: past it
      {Horas, "900000000000000", "0.5", false},
      {Horas, "900000000000000", "1", false},
      {Horas, "900000000000000", "1.1", true},
      {Dia, "8", "200000000000000", false}, // a day counts once, whatever its hours
  };
  int gravados = 0;
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << c.quantidade << " x " << c.valor);
    Movimento m = horas();
    m.unidade = c.unidade;
    m.quantidade = *Money::parse(QString::fromLatin1(c.quantidade));
    m.valorUnitario = *Money::parse(QString::fromLatin1(c.valor));
    QString erro;
    EXPECT_EQ(Grava(*conn, ctx, m, erro), c.recusado ? Resultado::Recusado : Resultado::Feito) << erro.toStdString();
    if (c.recusado) {
      EXPECT_EQ(erro, TextoValorExcessivo());
    } else {
      ++gravados;
    }
  }
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento"), gravados);
}

TEST_P(MovimentosDiarioTest, AProcessedOrClosedNormalSlipLocksTheEmployeesMovements) {
  Movimento ana = horas(kAna), rui = horas(kRui);
  QString erro;
  ASSERT_EQ(Grava(*conn, ctx, ana, erro), Resultado::Feito) << erro.toStdString();
  ASSERT_EQ(Grava(*conn, ctx, rui, erro), Resultado::Feito) << erro.toStdString();
  // An open normal slip, a processed extra slip, a processed slip of another period: no lock.
  recibo(kAna, 0);
  recibo(kAna, 1, 1);
  recibo(kAna, 2, 0, kAbril);
  ana.quantidade = Money::fromInt(4);
  EXPECT_EQ(Grava(*conn, ctx, ana, erro), Resultado::Feito) << erro.toStdString();

  for (int estado : {1, 2}) {
    exec("UPDATE Recibos SET EstadoRecibo = ? WHERE IdPessoa = 1 AND TipoRecibo = 0 AND NumPeriodo = 3", {estado});
    Movimento m = ana;
    m.quantidade = Money::fromInt(9);
    EXPECT_EQ(Grava(*conn, ctx, m, erro), Resultado::Recusado) << estado;
    EXPECT_EQ(erro, TextoReciboProcessado());
    Movimento novo = horas(kAna);
    EXPECT_EQ(Grava(*conn, ctx, novo, erro), Resultado::Recusado) << estado;
    EXPECT_EQ(Elimina(*conn, ctx, ana.id, erro), Resultado::Recusado) << estado;
    EXPECT_EQ(erro, TextoReciboProcessadoApagar());
    // Rui's movement handed to Ana is refused too.
    Movimento passa = rui;
    passa.idPessoa = kAna;
    EXPECT_EQ(Grava(*conn, ctx, passa, erro), Resultado::Recusado) << estado;
  }
  EXPECT_EQ(Money::fromVariant(conn->scalar(QStringLiteral("SELECT QtUniMov FROM Movimento WHERE IdMov = ?"), {ana.id}))
                .toString(0),
            QStringLiteral("4"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 1"), 1);
  // Ana's locked slip does not stop Rui, nor moving her movement away is allowed.
  Movimento tira = ana;
  tira.idPessoa = kRui;
  EXPECT_EQ(Grava(*conn, ctx, tira, erro), Resultado::Recusado) << "the stored employee's lock counts";
  EXPECT_EQ(Elimina(*conn, ctx, rui.id, erro), Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento"), 1);
}

TEST_P(MovimentosDiarioTest, ADeleteChecksThePeriodAndARowGoneMeanwhile) {
  Movimento m = horas();
  QString erro;
  ASSERT_EQ(Grava(*conn, ctx, m, erro), Resultado::Feito) << erro.toStdString();
  // Neither screen asks a right of its own to delete.
  Contexto sem = ctx;
  sem.autorizado = false;
  sem.ecraAntigo = true;
  Movimento semDireito = horas(kRui);
  semDireito.data = QDate(2026, 3, 20);
  ASSERT_EQ(Grava(*conn, ctx, semDireito, erro), Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(Elimina(*conn, sem, semDireito.id, erro), Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento"), 1);
  Contexto fechado = ctx;
  fechado.numPeriodo = kAbril;
  EXPECT_EQ(Elimina(*conn, fechado, m.id, erro), Resultado::Recusado);
  EXPECT_EQ(erro, QStringLiteral("Não pode eliminar registos. Período está encerrado!"));
  // The older screen deletes whatever the period's state.
  Movimento outro = horas(kRui);
  ASSERT_EQ(Grava(*conn, ctx, outro, erro), Resultado::Feito) << erro.toStdString();
  Contexto antigoFechado = fechado;
  antigoFechado.ecraAntigo = true;
  EXPECT_EQ(Elimina(*conn, antigoFechado, outro.id, erro), Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento"), 1);
  EXPECT_EQ(Elimina(*conn, ctx, m.id, erro), Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento"), 0);
  // Deleted meanwhile on another workstation: either screen's delete has
  // nothing to do and says nothing, the journal's save over it writes no row;
  // the older screen's save says it is gone.
  EXPECT_EQ(Elimina(*conn, ctx, m.id, erro), Resultado::Feito);
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  bool doMotor = true;
  {
    DbTransaction t(*conn);
    ASSERT_EQ(Verifica(*conn, ctx, m, erro), Resultado::Feito) << erro.toStdString();
    EXPECT_EQ(Escreve(*conn, ctx, m, erro, &doMotor), Resultado::Falhou);
  }
  EXPECT_EQ(erro, QStringLiteral("Falha ao actualizar o registo actual (ID = %1).").arg(m.id.toString()));
  EXPECT_FALSE(doMotor) << "no row written is the save's own failure";
  // A card neither new nor holding a movement's id updates nothing and says so.
  Movimento semId = m;
  semId.id = 0;
  {
    DbTransaction t(*conn);
    EXPECT_EQ(Escreve(*conn, ctx, semId, erro, &doMotor), Resultado::Falhou);
  }
  EXPECT_EQ(erro, QStringLiteral("Registo sem Identificação. Volte a pesquisar movimento no dia seleccionado."));
  EXPECT_FALSE(doMotor);
  Contexto antigo = ctx;
  antigo.ecraAntigo = true;
  EXPECT_EQ(Elimina(*conn, antigo, m.id, erro), Resultado::Feito);
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  EXPECT_EQ(Grava(*conn, antigo, m, erro), Resultado::Recusado);
  EXPECT_TRUE(erro.contains(QStringLiteral("já não existe"))) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento"), 0);
}

TEST_P(MovimentosDiarioTest, TheOlderScreenKeepsOneMovementADayAndWantsTheHours) {
  Contexto antigo = ctx;
  antigo.ecraAntigo = true;
  Movimento m = horas();
  QString erro;
  ASSERT_EQ(Grava(*conn, antigo, m, erro), Resultado::Feito) << erro.toStdString();
  Movimento outro = horas();
  EXPECT_EQ(Grava(*conn, antigo, outro, erro), Resultado::Recusado);
  EXPECT_TRUE(erro.contains(QStringLiteral("já tem um movimento no dia 10-03-2026"))) << erro.toStdString();
  EXPECT_EQ(Grava(*conn, ctx, outro, erro), Resultado::Feito) << "the journal takes several a day";
  outro = horas();
  outro.data = QDate(2026, 3, 12);
  outro.quantidade = Money();
  EXPECT_EQ(Grava(*conn, antigo, outro, erro), Resultado::Recusado);
  EXPECT_EQ(erro, TextoSemHoras());
  outro.unidade = Dia;
  EXPECT_EQ(Grava(*conn, antigo, outro, erro), Resultado::Feito) << "a whole day needs no quantity";
  outro = horas();
  outro.data = QDate(2026, 4, 1);
  EXPECT_EQ(Grava(*conn, antigo, outro, erro), Resultado::Recusado);
  EXPECT_TRUE(erro.startsWith(TextoForaDaMarcacao())) << erro.toStdString();
  outro.data = QDate();
  EXPECT_EQ(Grava(*conn, antigo, outro, erro), Resultado::Recusado);
  EXPECT_EQ(erro, TextoChaveInvalida());
  // A processed extra slip locks the older screen's delete, not the journal's.
  recibo(kAna, 1, 1);
  EXPECT_EQ(Elimina(*conn, antigo, m.id, erro), Resultado::Recusado);
  EXPECT_EQ(erro, TextoReciboProcessadoApagar());
  EXPECT_EQ(Elimina(*conn, ctx, m.id, erro), Resultado::Feito) << erro.toStdString();
}

// Two workstations save the older screen's day of one employee at once: the
// second waits for the first, finds its movement and is told so, and the day
// keeps one movement.
TEST_P(MovimentosDiarioTest, TheSecondOfTwoWorkstationsSavingOneDayIsToldAndWritesNothing) {
  Contexto antigo = ctx;
  antigo.ecraAntigo = true;
  Movimento m = horas();
  QString erro;
  Resultado r = Resultado::Feito;
  const bool esperou = testdb::doisPostos(
      testdb::connectionString(engine(), dbName),
      {QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE IdPessoa = 1") + conn->dialect().rowLock(),
       QStringLiteral("INSERT INTO Movimento (IdPessoa, IdCodRem, DataMov, TpUniMov, QtUniMov) VALUES (1, %1, "
                      "'2026-03-10', 1, 2)")
           .arg(kHE)},
      [&](DbConnection &cn) { r = Grava(cn, antigo, m, erro); });
  EXPECT_TRUE(esperou) << "the second save went ahead while the first one held the employee";
  EXPECT_EQ(r, Resultado::Recusado) << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("Outro posto de trabalho gravou entretanto um movimento deste "
                                           "funcionário no dia 10-03-2026")))
      << erro.toStdString();
  EXPECT_FALSE(m.id.isValid()) << "the card keeps its new movement";
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 1 AND DataMov = '2026-03-10'"), 1);
}

QV_INSTANTIATE_DB_TEST(MovimentosDiarioTest);

// The older screen's typed date is read on the calendar: 29 February exists
// only in its leap years, and 2100 is none although 4 divides it.
TEST(MovimentosDiarioData, ATypedDateIsReadOnTheCalendar) {
  const std::pair<const char *, QDate> casos[] = {
      {"29-02-2024", QDate(2024, 2, 29)},
      {"29-02-2000", QDate(2000, 2, 29)},
      {"29-02-2100", QDate()},
      {"29-02-2026", QDate()},
      {"31-04-2026", QDate()},
      {"12-03-20", QDate()},
      {" 12-03-2026 ", QDate(2026, 3, 12)},
      {"  -  -    ", QDate()},
      {"00-03-2026", QDate()},
  };
  for (const auto &[texto, data] : casos)
    EXPECT_EQ(DataDoTexto(QString::fromLatin1(texto)), data) << texto;
}

} // namespace
