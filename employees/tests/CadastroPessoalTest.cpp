// The personnel register's writes: single entries, the mass salary update (one
// transaction, rolled back whole) and the import of another year's salary
// changes and paid holidays (escudo years converted, reruns adding nothing).
#include "employees/CadastroPessoal.h"
#include "platform/sys/Relogio.h"

#include "employees/EmployeesSchema.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/FusosServidor.h"
#include "platform/testsupport/TestDb.h"
#include "tables/ClassificacoesSchema.h"
#include "tables/TablesSchema.h"

#include <QSqlQuery>

namespace {

using namespace CadastroPessoal;

// Dereferences the parse result without a check, so t must be a text that parses, with a point
// before the decimals, as in "920.5".
Money m(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

// Works on up to two year databases: conn is the working year, where the register is written, and
// lido is the other year that an import reads. Employees, slips and holidays go into whichever
// database is passed or implied by the helper, so an id from pessoa() belongs to the connection it
// was created on.
class CadastroPessoalTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // GTEST_SKIP returns from this SetUp alone. A derived SetUp goes on running and has to test
    // conn again before it uses it.
    if (!conn)
      GTEST_SKIP() << "engine not available";
    // The schemas have to be registered before cria(), which builds the database from what the
    // catalogue holds at that moment.
    PayrollSchema::registerSchema();
    EmployeesSchema::registerSchema();
    TablesSchema::registerSchema();
    ClassificacoesSchema::registerSchema();
    cria(*conn);
    ctx.utilizador = QStringLiteral("RUI");
    ctx.relogio = &relogio; // no date given: the stamps are the clock's day
    // Tests start with the right to write; those about refusals switch it off and, where they go
    // on writing, back on.
    ctx.autorizado = true;
  }
  void TearDown() override {
    // The connection is closed before its database is dropped, since a server engine refuses to
    // drop a database still in use. An empty nomeLido means the test never called anoLido(), so
    // there is nothing to drop.
    lido.reset();
    if (!nomeLido.isEmpty())
      testdb::dropDatabase(engine(), nomeLido);
    DbTest::TearDown();
  }
  // Builds a company-year database on either connection. The assertions inside return from this
  // function only, so a failure is recorded but the caller carries on.
  static void cria(DbConnection &c) {
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(c, &erro, testdb::relogio()))
        << erro.toStdString();
    // The pay-slip layer gives holiday rows the employee's hours per day.
    if (!c.columnExists(QStringLiteral("Ferias"), QStringLiteral("HoraDiaPessoa"))) {
      // feria() names HoraDiaPessoa in its INSERT, so the holiday rows need this column even where
      // the registered schemas do not create it.
      ASSERT_TRUE(c.exec(QStringLiteral("ALTER TABLE Ferias ADD HoraDiaPessoa NUMERIC(19,4)")))
          << c.lastError().toStdString();
    }
  }
  // An employee of that code and base salary (null: none), with a category of that name (empty: none).
  static int pessoa(DbConnection &c, const QString &num, const QVariant &venc, const QString &categoria = QString()) {
    // An IdCategoria of 0 stands for no category. The salary update and the import describe such
    // an employee differently: the first writes a placeholder text, the second an empty
    // description.
    QVariant cat = 0;
    if (!categoria.isEmpty())
      cat = c.insertReturningId(QStringLiteral("INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES (?, ?)"),
                                {num, categoria}, QStringLiteral("IdCategoria"));
    // Returns the new IdPessoa, which the tests build into the expected register lines instead of
    // assuming a number.
    return c
        .insertReturningId(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, "
                                          "IdCategoria) VALUES (?, ?, ?, ?)"),
                           {num, QStringLiteral("Pessoa ") + num, venc, cat}, QStringLiteral("IdPessoa"))
        .toInt();
  }
  QString salario(int id) {
    // An empty salary is told apart from a zero one, as "null" against "0.00", because the mass
    // update treats the two differently.
    const QVariant v = conn->scalar(QStringLiteral("SELECT VencBasePessoa FROM Funcionario WHERE IdPessoa = ?"), {id});
    return v.isNull() ? QStringLiteral("null") : Money::fromVariant(v).toString(2);
  }
  // The register as "IdPessoa|Tipo|Ano|Data|Lim|Desc|Valor|NDias|User".
  QStringList entradas() {
    QStringList l;
    // Ordering by the key lists the entries in the order they were written, which the expected
    // lists rely on.
    QSqlQuery q = conn->query(QStringLiteral("SELECT IdPessoa, TipoCadastro, AnoCadastro, DataCadastro, "
                                             "LimDataCadastro, DescCadastro, ValorCadastro, NDiasCadastro, "
                                             "ControloUser FROM Cadastro ORDER BY IdCadastro"));
    while (q.next()) {
      QStringList c;
      // Columns 6 and 7 are ValorCadastro and NDiasCadastro. They go through Money to get two
      // fixed decimals, so 22.5 days compare as "22.50"; the others are compared as plain text.
      for (int i = 0; i < 9; ++i)
        c << (i == 6 || i == 7 ? Money::fromVariant(q.value(i)).toString(2) : q.value(i).toString());
      l << c.join(QLatin1Char('|'));
    }
    return l;
  }
  // Opens and builds the other year's database on the first call and returns the same one
  // afterwards, so tests that never import do not pay for it. openFresh also fills nomeLido, which
  // TearDown needs.
  DbConnection &anoLido() {
    if (!lido) {
      lido = testdb::openFresh(engine(), &nomeLido);
      cria(*lido);
    }
    return *lido;
  }
  // Adds a pay slip to the year being read. The import compares the base salaries of an employee's
  // slips and dates a change by fim, the end of the period.
  void recibo(int id, int periodo, const char *fim, const char *venc) {
    ASSERT_TRUE(anoLido().exec(
        QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, DataFimPeriodo, VencBase) VALUES (?, ?, ?, ?)"),
        {id, periodo, QString::fromLatin1(fim), m(venc).toVariant()}))
        << anoLido().lastError().toStdString();
  }
  // Takes the connection as a parameter so that a test can put holidays in the working year too,
  // and show that the import leaves them alone. A duracao of 0 is a whole-day row, which may carry
  // no hours of its own.
  void feria(DbConnection &c, int id, int duracao, const char *horas, const char *horasDia) {
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, "
                                      "HoraDiaPessoa) VALUES (?, '2025-08-01', ?, ?, ?)"),
                       {id, duracao, m(horas).toVariant(), m(horasDia).toVariant()}))
        << c.lastError().toStdString();
  }
  // Imports year 2025 from anoLido() into conn. A result of Falhou is reported here with its
  // message; the caller checks which of the other results it got.
  Resultado importa(TipoImportacao tipo, bool escudos, int *n, const Progresso &progresso = {}) {
    QString msg;
    const Resultado r = Importa(*conn, anoLido(), ctx, tipo, 2025, escudos, n, msg, progresso);
    EXPECT_NE(r, Resultado::Falhou) << msg.toStdString();
    return r;
  }

  // Holds a pointer to relogio below, so a test can move the clock with define() and later writes
  // see the new day without touching ctx.
  Contexto ctx;

  RelogioFixo relogio{QDateTime(QDate(2026, 4, 2), QTime(8, 0))};
  // Stays null until anoLido() is first called.
  std::unique_ptr<DbConnection> lido;
  QString nomeLido;
};

// --- Single entries -------------------------------------------------------------

TEST_P(CadastroPessoalTest, AnEntryIsAddedChangedAndDeleted) {
  const int ana = pessoa(*conn, QStringLiteral("0001"), m("800").toVariant());
  // The same Entrada is used throughout: the first Grava fills e.id, and from then on Grava
  // changes that row instead of adding another.
  Entrada e;
  e.idPessoa = ana;
  e.tipo = Louvor;
  e.data = QDate(2026, 2, 3);
  e.descricao = QStringLiteral("Dedicação d'equipa");
  e.valor = m("50"); // only a category/salary entry keeps an amount
  QString msg;
  ASSERT_EQ(Grava(*conn, ctx, e, msg), Resultado::Feito) << msg.toStdString();
  ASSERT_FALSE(e.id.isNull());
  // The amount of 50 is written as 0.00 because the kind is Louvor, and the apostrophe in the
  // description is stored as an acute accent. The year and the limit date both come from the
  // entry's date.
  EXPECT_EQ(entradas(),
            QStringList{QStringLiteral("%1|1|2026|2026-02-03|2026-02-03|Dedicação d´equipa|0.00|0.00|RUI").arg(ana)});

  // A paid-holidays entry brought in by the import loses its days when changed; Registo stays.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Cadastro SET NDiasCadastro = 22, Registo = '2025-01-01'")));
  e.tipo = CategoriaVencimento;
  e.data = QDate(2026, 5, 1);
  e.descricao = QStringLiteral("Técnica");
  ctx.utilizador = QStringLiteral("ANA");
  // Moves the clock a month on, so the day of the change can be told from the day the entry was
  // created.
  relogio.define(QDateTime(QDate(2026, 5, 2), QTime(8, 0)));
  ASSERT_EQ(Grava(*conn, ctx, e, msg), Resultado::Feito) << msg.toStdString();
  // Still one row, now of kind 0. The 50 that e carried all along is kept this time, and the 22
  // days set above are back to 0.
  EXPECT_EQ(entradas(), QStringList{QStringLiteral("%1|0|2026|2026-05-01|2026-05-01|Técnica|50.00|0.00|ANA").arg(ana)});
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo FROM Cadastro")).toString(), QStringLiteral("2025-01-01"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloData FROM Cadastro")).toString(), QStringLiteral("2026-05-02"));
  // The salary is kept as typed, a negative one too.
  e.valor = m("-50");
  ASSERT_EQ(Grava(*conn, ctx, e, msg), Resultado::Feito) << msg.toStdString();
  EXPECT_EQ(entradas(),
            QStringList{QStringLiteral("%1|0|2026|2026-05-01|2026-05-01|Técnica|-50.00|0.00|ANA").arg(ana)});

  ASSERT_EQ(Elimina(*conn, ctx, e.id, msg), Resultado::Feito) << msg.toStdString();
  EXPECT_TRUE(entradas().isEmpty());
}

// A user's code may be twice as long as the register's stamp: every writer
// stamps its first ten characters, and the save goes through on both engines.
TEST_P(CadastroPessoalTest, AUserCodeLongerThanTheStampIsStampedByItsFirstTenCharacters) {
  const int ana = pessoa(*conn, QStringLiteral("0001"), m("800").toVariant(), QStringLiteral("Técnica"));
  ctx.utilizador = QStringLiteral("ADMINISTRADOR.RH01"); // 18 characters
  Entrada e;
  e.idPessoa = ana;
  e.tipo = Louvor;
  e.data = QDate(2026, 2, 3);
  e.descricao = QStringLiteral("Assiduidade");
  QString msg;
  // The 18 characters are cut to "ADMINISTRA". The save succeeds with the cut code instead of
  // failing on the width of the column.
  ASSERT_EQ(Grava(*conn, ctx, e, msg), Resultado::Feito) << msg.toStdString();
  EXPECT_EQ(entradas(),
            QStringList{QStringLiteral("%1|1|2026|2026-02-03|2026-02-03|Assiduidade|0.00|0.00|ADMINISTRA").arg(ana)});

  // A change renews the stamp with the changing user's code, cut the same way.
  ctx.utilizador = QStringLiteral("CONTABILIDADE.02");
  e.descricao = QStringLiteral("Pontualidade");
  ASSERT_EQ(Grava(*conn, ctx, e, msg), Resultado::Feito) << msg.toStdString();
  EXPECT_EQ(entradas(),
            QStringList{QStringLiteral("%1|1|2026|2026-02-03|2026-02-03|Pontualidade|0.00|0.00|CONTABILID").arg(ana)});

  // The mass salary update's entries and the import's.
  ActualizacaoSalarios p;
  // The comparison mode is left at its default, since a salary of exactly 800 is chosen by "equal"
  // and by "at or below" alike.
  p.antigo = m("800");
  p.novo = m("820");
  p.data = QDate(2026, 3, 1);
  int n = 0;
  ASSERT_EQ(ActualizaVencimentos(*conn, ctx, p, &n, msg), Resultado::Feito) << msg.toStdString();
  // This employee lives in the year being read. The rise from 900 to 920.5 between periods 2 and 3
  // gives the import one entry to write.
  const int rui = pessoa(anoLido(), QStringLiteral("0002"), QVariant());
  recibo(rui, 2, "2025-02-28", "900");
  recibo(rui, 3, "2025-03-31", "920.5");
  EXPECT_EQ(importa(TipoImportacao::Vencimentos, false, &n), Resultado::Feito);
  QSqlQuery q = conn->query(QStringLiteral("SELECT ControloUser FROM Cadastro ORDER BY IdCadastro"));
  QStringList quem;
  while (q.next())
    quem << q.value(0).toString();
  // Three rows, not four: the second Grava changed the first entry, then the update and the import
  // added one each.
  EXPECT_EQ(quem, (QStringList{"CONTABILID", "CONTABILID", "CONTABILID"}));
}

TEST_P(CadastroPessoalTest, EntriesRefusedWriteNothing) {
  const int ana = pessoa(*conn, QStringLiteral("0001"), m("800").toVariant());
  // Each case breaks a single rule and keeps the rest valid, so the message it gets can come from
  // that rule alone. The long description has 51 characters, one over the limit.
  struct Caso {
    const char *nome;
    int idPessoa;
    int tipo;
    QDate data;
    QString descricao;
    bool autorizado;
    QString mensagem;
  } casos[] = {
      {"no right", ana, Louvor, QDate(2026, 1, 1), QStringLiteral("x"), false,
       QStringLiteral("OPERAÇÃO NÃO AUTORIZADA")},
      {"unknown employee", 9999, Louvor, QDate(2026, 1, 1), QStringLiteral("x"), true,
       QStringLiteral("FUNCIONÁRIO NÃO ENCONTRADO")},
      {"no date", ana, Castigo, QDate(), QStringLiteral("x"), true,
       QStringLiteral("A data de registo no cadastro não é válida.")},
      {"no kind", ana, 7, QDate(2026, 1, 1), QStringLiteral("x"), true, QStringLiteral("Indique o tipo de cadastro.")},
      {"too long", ana, Louvor, QDate(2026, 1, 1), QString(51, QLatin1Char('a')), true,
       QStringLiteral("A designação não pode ter mais de 50 caracteres.")},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    Entrada e;
    e.idPessoa = c.idPessoa;
    e.tipo = c.tipo;
    e.data = c.data;
    e.descricao = c.descricao;
    ctx.autorizado = c.autorizado;
    QString msg;
    EXPECT_EQ(Grava(*conn, ctx, e, msg), Resultado::Recusado);
    EXPECT_EQ(msg, c.mensagem);
    // A refused entry gets no id, so a corrected retry with the same object would still count as
    // new.
    EXPECT_TRUE(e.id.isNull());
  }
  EXPECT_TRUE(entradas().isEmpty());
  // The last case left its own right in ctx, so it is set again before the entry that must
  // succeed.
  ctx.autorizado = true;
  Entrada e;
  e.idPessoa = ana;
  e.data = QDate(2026, 1, 1);
  QString msg;
  // Neither a kind nor a description was given: the defaults of Entrada are accepted as they are.
  ASSERT_EQ(Grava(*conn, ctx, e, msg), Resultado::Feito);
  ctx.autorizado = false;
  // Deleting asks for the same right as saving, and the entry is still there afterwards.
  EXPECT_EQ(Elimina(*conn, ctx, e.id, msg), Resultado::Recusado);
  EXPECT_EQ(entradas().size(), 1);
}

// --- Mass salary update -----------------------------------------------------------

class ActualizacaoTest : public CadastroPessoalTest {
protected:
  void SetUp() override {
    CadastroPessoalTest::SetUp();
    // The base SetUp returns here even when it skipped the test, and without this check pessoa()
    // would dereference a null connection.
    if (!conn)
      return;
    // Five salaries placed around a limit of 900: below it, exactly on it, zero, empty, and one
    // cent above. Only the first employee has a category, which shows in the descriptions of the
    // entries.
    a = pessoa(*conn, QStringLiteral("0001"), m("800").toVariant(), QStringLiteral("Técnico"));
    b = pessoa(*conn, QStringLiteral("0002"), m("900").toVariant());
    c = pessoa(*conn, QStringLiteral("0003"), m("0").toVariant());
    d = pessoa(*conn, QStringLiteral("0004"), QVariant());
    e = pessoa(*conn, QStringLiteral("0005"), m("900.01").toVariant());
  }
  QStringList salarios() { return {salario(a), salario(b), salario(c), salario(d), salario(e)}; }
  // Builds an update dated 1 March 2026. fazRegisto keeps its default, which writes the register
  // entries; a test that wants none has to clear it.
  ActualizacaoSalarios pedido(bool menorOuIgual, const char *antigo, const char *novo) {
    ActualizacaoSalarios p;
    p.menorOuIgual = menorOuIgual;
    p.antigo = m(antigo);
    p.novo = m(novo);
    p.data = QDate(2026, 3, 1);
    return p;
  }
  int a = 0, b = 0, c = 0, d = 0, e = 0;
};

TEST_P(ActualizacaoTest, RaisesEverySalaryAtOrBelowWithItsEntries) {
  int n = 0;
  QString msg;
  QStringList passos;
  ASSERT_EQ(
      ActualizaVencimentos(*conn, ctx, pedido(true, "900", "920"), &n, msg,
                           [&](int feitos, int total) { passos << QStringLiteral("%1/%2").arg(feitos).arg(total); }),
      Resultado::Feito)
      << msg.toStdString();
  EXPECT_EQ(msg, QStringLiteral("Operação concluída com sucesso..."));
  // The salaries 800, 900 and 0 are at or below 900, which makes three employees.
  EXPECT_EQ(n, 3);
  // The progress of the run: each employee chosen, out of how many.
  EXPECT_EQ(passos, (QStringList{"1/3", "2/3", "3/3"}));
  // A salary of 0 is at or below; an empty one is not; 900.01 is above.
  EXPECT_EQ(salarios(), (QStringList{"920.00", "920.00", "920.00", "null", "900.01"}));
  // An entry carries the new salary and the date of the request, not the day of the clock.
  // Employees b and c have no category, so their entries get the placeholder description.
  EXPECT_EQ(entradas(), (QStringList{QStringLiteral("%1|0|2026|2026-03-01|2026-03-01|Técnico|920.00|0.00|RUI").arg(a),
                                     QStringLiteral("%1|0|2026|2026-03-01|2026-03-01|#Categoria N/Definida#|920.00|"
                                                    "0.00|RUI")
                                         .arg(b),
                                     QStringLiteral("%1|0|2026|2026-03-01|2026-03-01|#Categoria N/Definida#|920.00|"
                                                    "0.00|RUI")
                                         .arg(c)}));
}

TEST_P(ActualizacaoTest, EqualMatchesExactlyAndTheEntriesAreOptional) {
  // Old and new are both 900, so the update matches employee b and leaves the value as it was;
  // 900.01 must not match.
  ActualizacaoSalarios p = pedido(false, "900", "900");
  p.fazRegisto = false;
  int n = 0;
  QString msg;
  ASSERT_EQ(ActualizaVencimentos(*conn, ctx, p, &n, msg), Resultado::Feito) << msg.toStdString();
  EXPECT_EQ(n, 1); // the same salary still counts as updated
  EXPECT_TRUE(entradas().isEmpty());

  // Nobody earns exactly 850. With "at or below" this would have changed 800 and 0, so Nenhum also
  // shows that the mode is respected.
  ASSERT_EQ(ActualizaVencimentos(*conn, ctx, pedido(false, "850", "920"), &n, msg), Resultado::Nenhum);
  EXPECT_EQ(msg, QStringLiteral("Não existiam salários para actualizar..."));
  EXPECT_EQ(salarios(), (QStringList{"800.00", "900.00", "0.00", "null", "900.01"}));
}

TEST_P(ActualizacaoTest, BadValuesAndMissingRightChangeNothing) {
  struct Caso {
    const char *antigo, *novo;
    bool autorizado;
    QString mensagem;
  } casos[] = {{"0", "920", true, QStringLiteral("Verifique o valores indicados... ")},
               {"900", "0", true, QStringLiteral("Verifique o valores indicados... ")},
               {"900", "-920", true, QStringLiteral("Verifique o valores indicados... ")},
               {"-1", "920", true, QStringLiteral("Verifique o valores indicados... ")},
               {"900", "920", false, QStringLiteral("OPERAÇÃO NÃO AUTORIZADA")}};
  for (const Caso &k : casos) {
    SCOPED_TRACE(std::string(k.antigo) + " " + k.novo);
    ctx.autorizado = k.autorizado;
    QString msg;
    // The count pointer may be null when the caller does not need the number. An old value of 0 is
    // refused although some employee has a salary of 0.
    EXPECT_EQ(ActualizaVencimentos(*conn, ctx, pedido(true, k.antigo, k.novo), nullptr, msg), Resultado::Recusado);
    EXPECT_EQ(msg, k.mensagem);
  }
  // The request would have raised three salaries had it been accepted, so the unchanged list shows
  // that the check comes before the writing.
  EXPECT_EQ(salarios(), (QStringList{"800.00", "900.00", "0.00", "null", "900.01"}));
  EXPECT_TRUE(entradas().isEmpty());
}

TEST_P(ActualizacaoTest, AFailingEntryRollsBackEverySalary) {
  // The register's table is gone: the first entry fails after the first salary was changed.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Cadastro")));
  QString msg;
  EXPECT_EQ(ActualizaVencimentos(*conn, ctx, pedido(true, "900", "920"), nullptr, msg), Resultado::Falhou);
  EXPECT_TRUE(msg.startsWith(QStringLiteral("Actualizar Salários: "))) << msg.toStdString();
  // A depth of 0 means the failed update closed its transaction and did not leave the connection
  // inside it, where later writes would be held back.
  EXPECT_EQ(conn->transactionDepth(), 0);
  EXPECT_EQ(salarios(), (QStringList{"800.00", "900.00", "0.00", "null", "900.01"}));
}

// The entries of a salary update are stamped with the database server's day:
// on the server engine, in zones whose day is not the workstation's, Registo
// and ControloData are the server's; a fixed clock (the tests') stands as given.
TEST_P(ActualizacaoTest, TheEntriesAreStampedWithTheServersDay) {
  // Reads the lowest and the highest day of both stamps in one text. When the four parts are
  // equal, all the stamped entries share that day, however many there are.
  const auto carimbos = [this] {
    return conn
        ->scalar(QStringLiteral("SELECT MIN(Registo) || '|' || MAX(Registo) || '|' || MIN(ControloData) || "
                                "'|' || MAX(ControloData) FROM Cadastro"))
        .toString();
  };
  QString msg;
  // Raises 800 and 0 to 810 under the fixed clock, so both stamps must show 2 April 2026.
  ASSERT_EQ(ActualizaVencimentos(*conn, ctx, pedido(true, "800", "810"), nullptr, msg), Resultado::Feito)
      << msg.toStdString();
  EXPECT_EQ(carimbos(), QStringLiteral("2026-04-02|2026-04-02|2026-04-02|2026-04-02"));
  // Leaves the fixed clock for the system one, the case in which the day has to come from the
  // database server.
  ctx.relogio = &Relogio::sistema();
  // Each zone raises the salaries raised before: 810 to 920, then to 930.
  const char *const aumentos[][2] = {{"900", "920"}, {"920", "930"}};
  int zona = 0;
  testdb::EmFusosDistantes(*conn, [&](const QString &dia) {
    // Entries stamped in an earlier run would widen the MIN and MAX range, so the register is
    // emptied before each zone.
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Cadastro")));
    // Takes the next pair of values for each zone visited, so aumentos needs at least as many
    // pairs as EmFusosDistantes has zones. The first limit, 900, covers the 810 left by the update
    // above.
    const auto &[antigo, novo] = aumentos[zona++];
    ASSERT_EQ(ActualizaVencimentos(*conn, ctx, pedido(true, antigo, novo), nullptr, msg), Resultado::Feito)
        << msg.toStdString();
    EXPECT_EQ(carimbos(), QStringList({dia, dia, dia, dia}).join(QLatin1Char('|')));
  });
}

// --- Import from another year ------------------------------------------------------

TEST_P(CadastroPessoalTest, SalaryChangesOfAnEscudoYearBecomeEuroEntriesOnce) {
  const int ana = pessoa(anoLido(), QStringLiteral("0001"), QVariant(), QStringLiteral("Operária"));
  const int rui = pessoa(anoLido(), QStringLiteral("0002"), QVariant());
  recibo(ana, 1, "2025-01-31", "100000"); // period 1 only sets nothing: never read
  recibo(ana, 2, "2025-02-28", "150000");
  recibo(ana, 3, "2025-03-31", "150000");
  // At 200.482 escudos to the euro, 150000 is 748.20 and 160000 is 798.08, so April is a change.
  // March repeated February's salary and gives nothing.
  recibo(ana, 4, "2025-04-30", "160000");
  recibo(ana, 5, "2025-05-31", "160001"); // 798.0816: the same euros, no change
  recibo(rui, 2, "2025-02-28", "120000"); // a single slip read gives none
  int n = 0;
  EXPECT_EQ(importa(TipoImportacao::Vencimentos, true, &n), Resultado::Feito);
  EXPECT_EQ(n, 1);
  // The entry is dated on the last day of the period whose slip first shows the new salary, and
  // takes its year from there. The employee exists only in the year read, yet the entry keeps that
  // id.
  const QStringList uma{QStringLiteral("%1|0|2025|2025-04-30|2025-04-30|Operária|798.08|0.00|RUI").arg(ana)};
  EXPECT_EQ(entradas(), uma);
  // A rerun finds every entry in place, and still tells its progress.
  QStringList passos;
  EXPECT_EQ(importa(TipoImportacao::Vencimentos, true, &n,
                    [&](int feitos, int total) { passos << QStringLiteral("%1/%2").arg(feitos).arg(total); }),
            Resultado::Nenhum);
  // The first import left n at 1, so the rerun has to set it back to 0 even though it writes
  // nothing.
  EXPECT_EQ(n, 0);
  EXPECT_EQ(entradas(), uma);
  // The total counts what there is to import, not the slips read: one change came out of five
  // slips from period 2 onwards.
  EXPECT_EQ(passos, QStringList{QStringLiteral("1/1")});
}

TEST_P(CadastroPessoalTest, SalariesOfAEuroYearAreNotConverted) {
  const int ana = pessoa(anoLido(), QStringLiteral("0001"), QVariant());
  recibo(ana, 2, "2025-02-28", "900");
  recibo(ana, 3, "2025-03-31", "920.5");
  int n = 0;
  importa(TipoImportacao::Vencimentos, false, &n);
  // The amount is the slip's 920.5 with two decimals. Without a category the description is empty,
  // hence the two bars in a row.
  EXPECT_EQ(entradas(), QStringList{QStringLiteral("%1|0|2025|2025-03-31|2025-03-31||920.50|0.00|RUI").arg(ana)});
}

TEST_P(CadastroPessoalTest, PaidHolidaysBecomeDaysWithoutTouchingTheWorkingYear) {
  DbConnection &l = anoLido();
  const int a = pessoa(l, QStringLiteral("0001"), QVariant());
  const int b = pessoa(l, QStringLiteral("0002"), QVariant());
  const int c = pessoa(l, QStringLiteral("0003"), QVariant());
  const int d = pessoa(l, QStringLiteral("0004"), QVariant());
  pessoa(l, QStringLiteral("0005"), QVariant()); // no holidays: no entry
  feria(l, a, 1, "180", "8");                    // 22.5 days: 22 to the even
  feria(l, b, 1, "180", "8");
  feria(l, b, 0, "0", "8");  // a whole day kept without hours counts its 8 hours: 23.5 days, 24
  feria(l, c, 1, "40", "0"); // no hours per day: no number of days
  // 176 hours at 8 a day are exactly 22 days, the case with no rounding at all.
  feria(l, d, 1, "176", "8");
  // The working year's own whole-day rows without hours stay as they are.
  feria(*conn, 1, 0, "0", "8");
  int n = 0;
  EXPECT_EQ(importa(TipoImportacao::FeriasPagas, false, &n), Resultado::Feito);
  // The description has the rounded number of days, while NDiasCadastro keeps the exact quotient:
  // 180 / 8 gives "22" and 22.50, and 188 / 8 gives "24" and 23.50. The entries are of kind 3 and
  // dated on the last day of the year. Employee c has none, for lack of a divisor.
  const QStringList esperadas{QStringLiteral("%1|3|2025|2025-12-31|2025-12-31|22 de Férias|0.00|22.50|RUI").arg(a),
                              QStringLiteral("%1|3|2025|2025-12-31|2025-12-31|24 de Férias|0.00|23.50|RUI").arg(b),
                              QStringLiteral("%1|3|2025|2025-12-31|2025-12-31|22 de Férias|0.00|22.00|RUI").arg(d)};
  EXPECT_EQ(entradas(), esperadas);
  // The working year has a single holiday row. Had the 8 hours of a whole day been filled in
  // there, this would read 8.00.
  EXPECT_EQ(Money::fromVariant(conn->scalar(QStringLiteral("SELECT NumHorasFeria FROM Ferias"))).toString(2),
            QStringLiteral("0.00"));
  // The complete register writes the same entries, which are there already.
  EXPECT_EQ(importa(TipoImportacao::CadastroCompleto, false, &n), Resultado::Nenhum);
  EXPECT_EQ(entradas(), esperadas);
}

TEST_P(CadastroPessoalTest, ImportNeedsTheRightAndAYearOfTheCompany) {
  ctx.autorizado = false;
  int n = 0;
  QString msg;
  EXPECT_EQ(Importa(*conn, anoLido(), ctx, TipoImportacao::Vencimentos, 2025, false, &n, msg), Resultado::Recusado);
  EXPECT_EQ(msg, TextoSemDireito());

  // The databases built by cria() have no AnosInfo, so the test creates it. A MoedaCTB of 0 marks
  // a year kept in escudos and 1 a year in euros.
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE AnosInfo (IdEmpCTB INTEGER, AnoEmpCTB INTEGER, "
                                        "LigacaoCTB VARCHAR(255), MoedaCTB SMALLINT)")));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO AnosInfo VALUES (1, 2001, 'Qv_2001', 0), (1, 2025, 'Qv_2025', 1), "
                                        "(2, 2024, 'Outra_2024', 1)")));
  const QString base = testdb::connectionString(engine(), QStringLiteral("Qv_2026"));
  AnoLido ano;
  // Year 2024 is listed under company 2, so the search for company 1 fails and leaves ano without
  // a connection.
  EXPECT_FALSE(ProcuraAno(*conn, 1, 2024, base, ano)); // another company's year
  EXPECT_TRUE(ano.ligacao.isEmpty());
  ASSERT_TRUE(ProcuraAno(*conn, 1, 2001, base, ano));
  EXPECT_TRUE(ano.escudos);
  // The connection found is the base one with its database name replaced by the one stored for
  // that year.
  EXPECT_TRUE(ano.ligacao.contains(QStringLiteral("DATABASE=Qv_2001"))) << ano.ligacao.toStdString();
  // The same ano is used again, so escudos has to go from true back to false.
  ASSERT_TRUE(ProcuraAno(*conn, 1, 2025, base, ano));
  EXPECT_FALSE(ano.escudos);
  EXPECT_FALSE(ano.ligacao.contains(QStringLiteral("Qv_2026"))) << ano.ligacao.toStdString();
}

// A TEST_P suite has no runs until it is instantiated. The derived fixture forms a suite of its
// own, so it needs its own line.
QV_INSTANTIATE_DB_TEST(CadastroPessoalTest);
QV_INSTANTIATE_DB_TEST(ActualizacaoTest);

} // namespace
