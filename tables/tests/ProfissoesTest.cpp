// Professions, education levels and countries on both engines: a year
// database made before them gets the three tables with one row per code;
// a record stays while an employee (or, for a profession, a pay slip) points
// to it; and the change of the professions from CNP 94 to CNP 2010 moves the
// employees and slips to the new professions, keeps what a user made and
// what has no equivalent, and on a failure leaves everything as it was.
#include "tables/Classificacoes.h"
#include "tables/ConversaoCNP.h"
#include "tables/ListasClassificacoes.h"
#include "tables/ProfissoesSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"

#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Fixture for the tests that need a year database. SetUp builds the schema afresh through ano(),
// and the helpers below run their SQL on conn, so a row added by one helper is seen by the others
// and by the code under test.
class ProfissoesTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The skip returns from this SetUp alone. A derived fixture must test conn again before it
    // uses any helper.
    if (!conn)
      GTEST_SKIP() << "engine not available";
    // Registration comes before createDatabase, because the database is built from the catalogue
    // these calls fill. SetUp runs once per test, so the same schemas are registered many times in
    // one process.
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    ProfissoesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
    // The slips have only the columns these tests read. The table is made by hand just when the
    // registered schemas have not already created it, so the fixture works either way.
    if (!conn->tableExists(QStringLiteral("Recibos")))
      exec(QStringLiteral("CREATE TABLE Recibos (IdRecibo INTEGER, IdPessoa INTEGER, IdProfissao INTEGER)"));
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  // ASSERT_TRUE needs a function returning void and leaves only this helper. After a failed
  // statement the calling test is marked failed but goes on to its next line.
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &v = {}) { return conn->scalar(sql, v); }
  // Adds a profession and gives back its id. The INSERT names no IdProfissao, so the id is read
  // back by code, which works because the code is unique in this table. With no group given the
  // code serves as the short name too.
  int profissao(const QString &codigo, const QString &grupo = QString()) {
    exec(QStringLiteral("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES (?, ?)"),
         {codigo, grupo.isEmpty() ? codigo : grupo});
    return idProfissao(codigo);
  }
  int idProfissao(const QString &codigo) {
    return valor(QStringLiteral("SELECT IdProfissao FROM Profissoes WHERE CodProfissao = ?"), {codigo}).toInt();
  }
  // The column that points to the record (IdProfissao, IdHablLiter or IdPais) goes into the SQL
  // text, since an identifier cannot be bound. The values are bound. An id of 0 means that the
  // employee has none.
  void funcionario(const QString &numero, const char *coluna, int id) {
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES (?, ?, ?)")
             .arg(QLatin1String(coluna)),
         {numero, QStringLiteral("Nome ") + numero, id});
  }
  int profissaoDe(const QString &numero) {
    return valor(QStringLiteral("SELECT IdProfissao FROM Funcionario WHERE NumPessoa = ?"), {numero}).toInt();
  }
  // Every profession's code, in order.
  QStringList codigos() {
    QStringList r;
    // The tests compare the whole list at once, so the order has to come from the query. Without
    // ORDER BY an engine may return the rows in any order.
    QSqlQuery q = conn->query(QStringLiteral("SELECT CodProfissao FROM Profissoes ORDER BY CodProfissao"));
    while (q.next())
      r << q.value(0).toString();
    return r;
  }
};

TEST_P(ProfissoesTest, AYearDatabaseMadeBeforeThemGetsTheTablesWithOneRowPerCode) {
  // The test stores version 9 further down. The catalogue must be at 10 or above for that to count
  // as an older year with something left to upgrade.
  ASSERT_GE(ano().version(), 10);
  for (const char *t : {"Profissoes", "HabilLiterarias", "Paises"})
    exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
  // Dropping the tables is not enough to make the year old: the stored number has to go back as
  // well, as it still holds the version createDatabase left.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 9, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());
  const struct {
    const char *tabela, *codigo;
    std::initializer_list<const char *> colunas;
    // True for the professions and education levels, false for the countries, where two rows may
    // share a code.
    bool umPorCodigo; // a unique index on the code
  } casos[] = {
      {"Profissoes",
       "CodProfissao",
       {"IdProfissao", "GrupoProfissao", "DescProfissao", "AnoActProfissao", "CTB1Profissao", "CTB2Profissao",
        "Registo", "ControloUser", "ControloData"},
       true},
      {"HabilLiterarias",
       "CodHablLiter",
       {"IdHablLiter", "CursoHablLiter", "DescHablLiter", "BSHabili", "AnoActHablLiter", "Registo"},
       true},
      {"Paises",
       "CodPais",
       {"IdPais", "DescPais", "CodQPPais", "ForaCEEPais", "BSPais", "AnoActPais", "Registo", "ControloUser"},
       false},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString tabela = QLatin1String(c.tabela);
    for (const char *coluna : c.colunas)
      EXPECT_TRUE(conn->columnExists(tabela, QLatin1String(coluna))) << coluna;
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('000')").arg(tabela, QLatin1String(c.codigo)));
    // The same INSERT a second time. With umPorCodigo true the engine must refuse it, so exec has
    // to give false; for Paises it must give true, which leaves two rows with the code 000.
    EXPECT_EQ(conn->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('000')").arg(tabela, QLatin1String(c.codigo))),
              !c.umPorCodigo)
        << "one row per code only where the code is indexed";
  }
  // The class and year of update start at 0; a CNP 2010 code of 11 characters fits.
  EXPECT_EQ(valor(QStringLiteral("SELECT BSPais FROM Paises")).toInt(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT AnoActProfissao FROM Profissoes")).toInt(), 0);
  // All 11 characters must come back. The table holds just 000 besides, which sorts first, so
  // last() is the new code, and a shortened one would not match.
  profissao(QStringLiteral("12345678901"));
  EXPECT_EQ(codigos().last(), QStringLiteral("12345678901"));
}

// A year whose countries took a unique index on their code loses it: two rows may share a code again.
TEST_P(ProfissoesTest, AYearWhoseCountriesHadAUniqueCodeLosesItsIndex) {
  // Puts the year in the older state by hand, as a year made new has no such index (the test above
  // inserts the same country code twice).
  exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS IX_Paises_Cod ON Paises (CodPais)"));
  // A stored version of 118 makes the upgrade run the steps that follow it, among them the one
  // that drops the index.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 118, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  exec(QStringLiteral("INSERT INTO Paises (CodPais, DescPais) VALUES ('204', 'Brasil')"));
  // Were the index still there, this second row would be refused and the count below would be 1.
  exec(QStringLiteral("INSERT INTO Paises (CodPais, DescPais) VALUES ('204', 'Brasil')"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE CodPais = '204'")).toInt(), 2);
}

// Three professions cover the cases: one held by an employee and a slip, one held by a slip alone,
// and one free. The education levels and the countries have one held and one free row each.
TEST_P(ProfissoesTest, ARecordStaysWhileARowOfItsReferringTablesPointsToIt) {
  const int usada = profissao(QStringLiteral("1111.0"));
  const int recibo = profissao(QStringLiteral("2222.0"));
  profissao(QStringLiteral("3333.0"));
  funcionario(QStringLiteral("1"), "IdProfissao", usada);
  // No employee points to this profession, so the slip by itself has to be enough to hold it.
  exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, IdProfissao) VALUES (1, 9, ?)"), {recibo});
  exec(QStringLiteral("INSERT INTO HabilLiterarias (CodHablLiter) VALUES ('12'), ('13')"));
  exec(QStringLiteral("INSERT INTO Paises (CodPais) VALUES ('000'), ('204')"));
  funcionario(QStringLiteral("2"), "IdHablLiter",
              valor(QStringLiteral("SELECT IdHablLiter FROM HabilLiterarias WHERE CodHablLiter = '12'")).toInt());
  funcionario(QStringLiteral("3"), "IdPais",
              valor(QStringLiteral("SELECT IdPais FROM Paises WHERE CodPais = '204'")).toInt());
  // The refusal names what uses the record: the employees of a profession used
  // by both, the slips of one an old slip alone holds.
  exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, IdProfissao) VALUES (2, 1, ?)"), {usada});
  // Wraps the arguments of EmUso so that the three checks differ only in table, columns and
  // referring tables. The lists of referring tables come from ProfissoesSchema, so the test covers
  // those and not a copy of them.
  const auto verificacao = [](const char *tabela, const char *id, const char *codigo,
                              const QList<Classificacoes::Referencia> &por) {
    return Classificacoes::EmUso(QLatin1String(tabela), QLatin1String(id), QLatin1String(codigo), por);
  };
  // The three checks are named variables because the cases below keep pointers to them, so they
  // must live until the loop ends.
  const RegistoEmUso::Verificacao profissoes =
      verificacao("Profissoes", "IdProfissao", "CodProfissao", ProfissoesSchema::ReferenciasProfissao());
  const RegistoEmUso::Verificacao habilitacoes =
      verificacao("HabilLiterarias", "IdHablLiter", "CodHablLiter", ProfissoesSchema::ReferenciasHabilitacao());
  const RegistoEmUso::Verificacao paises =
      verificacao("Paises", "IdPais", "CodPais", ProfissoesSchema::ReferenciasPais());
  const struct {
    const RegistoEmUso::Verificacao *v;
    const char *codigo;
    const char *usos; // nullptr: free
  } casos[] = {{&profissoes, "1111.0", "Funcionários, Recibos de vencimento"},
               {&profissoes, "2222.0", "Recibos de vencimento"},
               {&profissoes, "3333.0", nullptr},
               {&habilitacoes, "12", "Funcionários"},
               {&habilitacoes, "13", nullptr},
               {&paises, "204", "Funcionários"},
               {&paises, "000", nullptr}};
  for (const auto &c : casos) {
    QString motivo;
    // The check gives true when the record may be deleted, so true is expected exactly where usos
    // is nullptr.
    EXPECT_EQ((*c.v)(*conn, QLatin1String(c.codigo), motivo), c.usos == nullptr) << c.codigo;
    // The whole text is compared, including the order of the names. For 1111.0 the general refusal
    // is followed by a carriage return and "Em uso em: Funcionários, Recibos de vencimento."; for
    // a free record motivo must stay empty.
    EXPECT_EQ(motivo, c.usos ? RegistoEmUso::TextoEmUso() + QStringLiteral("\rEm uso em: ") +
                                   QString::fromUtf8(c.usos) + QLatin1Char('.')
                             : QString())
        << c.codigo;
  }
}

// CNP 94 professions A (an employee and a slip), B (an employee; two
// equivalents), C (its equivalent is not in the list), a user's own
// profession, and a CNP 2010 profession a user had already entered.
class ConversaoCNPTest : public ProfissoesTest {
protected:
  void SetUp() override {
    ProfissoesTest::SetUp();
    // A skip in the base SetUp comes back here as a normal return. Without this test the inserts
    // below would go through a null conn.
    if (!conn)
      return;
    // The codes of a, b and c have 10 characters, the length by which PorConverter knows a CNP 94
    // code when it has no lists. MINHA and 3111.1 are shorter and are not counted.
    a = profissao(QStringLiteral("1.1.1.0.05"), QStringLiteral("Director antigo"));
    b = profissao(QStringLiteral("2.2.2.2.10"));
    c = profissao(QStringLiteral("9.9.9.9.99"));
    minha = profissao(QStringLiteral("MINHA"), QStringLiteral("Padeiro de forno"));
    existente = profissao(QStringLiteral("3111.1"), QStringLiteral("Técnico (nome do utilizador)"));
    // Gives the existing row values that all differ from what the run must write, so each
    // overwritten column can be told apart: the long text, the user ANA and the year 2006.
    exec(QStringLiteral("UPDATE Profissoes SET DescProfissao = 'Texto do utilizador', ControloUser = 'ANA', "
                        "AnoActProfissao = 2006 WHERE IdProfissao = ?"),
         {existente});
    funcionario(QStringLiteral("1"), "IdProfissao", a);
    funcionario(QStringLiteral("2"), "IdProfissao", b);
    funcionario(QStringLiteral("3"), "IdProfissao", c);
    funcionario(QStringLiteral("4"), "IdProfissao", minha);
    // An employee with no profession, who must still have 0 after the run.
    funcionario(QStringLiteral("5"), "IdProfissao", 0);
    // Slips 1 and 2 both hold a, and slip 3 holds the user's own profession. The run must
    // therefore move two slips and leave the third.
    exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, IdProfissao) VALUES (1, 1, ?), (2, 2, ?), (3, 4, ?)"),
         {a, a, minha});
  }
  // 75 characters long, so it fits whole in DescProfissao but is cut to 50 in GrupoProfissao.
  const QString longa = QStringLiteral("Directores executivos, directores gerais e gestores executivos, de empresas");
  // Of these four codes the table already holds 3111.1. A run therefore inserts three and finds
  // one existing.
  QList<ConversaoCNP::Profissao> lista() {
    return {{QStringLiteral("1111.0"), longa},
            {QStringLiteral("2222.1"), QStringLiteral("Especialista d'obra")},
            {QStringLiteral("3111.1"), QStringLiteral("Técnico das ciências físicas")},
            {QStringLiteral("4000.0"), QStringLiteral("Pessoal administrativo")}};
  }
  // Each pair tests a rule. 2.2.2.2.10 appears twice and the first pair decides; 9.9.9.9.99 leads
  // to a code that is not in lista(), so its profession stays; 7.7.7.7.77 has no row in the table,
  // so it must not be counted as replaced.
  QList<ConversaoCNP::Equivalencia> equivalencias() {
    return {{QStringLiteral("1.1.1.0.05"), QStringLiteral("1111.0")},
            {QStringLiteral("2.2.2.2.10"), QStringLiteral("2222.1")},
            {QStringLiteral("2.2.2.2.10"), QStringLiteral("4000.0")},
            {QStringLiteral("9.9.9.9.99"), QStringLiteral("8888.8")},
            {QStringLiteral("7.7.7.7.77"), QStringLiteral("1111.0")}};
  }
  // The ids SetUp obtained. The tests compare them with the ids after a run to see which rows kept
  // their identity.
  int a = 0, b = 0, c = 0, minha = 0, existente = 0;
};

TEST_P(ConversaoCNPTest, MovesEveryReferenceToTheNewProfessionBeforeTheOldOneGoes) {
  QString erro;
  // Without the lists the count goes by the length of the code: a, b and c.
  EXPECT_EQ(ConversaoCNP::PorConverter(*conn, erro), 3);
  ConversaoCNP::Resultado r;
  ASSERT_TRUE(
      ConversaoCNP::Converte(*conn, lista(), equivalencias(), QStringLiteral("SYS"), r, erro, testdb::relogio()))
      << erro.toStdString();
  // The run must close the transaction it opens. One left open would keep the changes uncommitted
  // and take in whatever the caller does next.
  EXPECT_EQ(conn->transactionDepth(), 0);
  // Five professions before, less the two replaced, plus the three inserted, makes six.
  EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1111.0"), QStringLiteral("2222.1"), QStringLiteral("3111.1"),
                                    QStringLiteral("4000.0"), QStringLiteral("9.9.9.9.99"), QStringLiteral("MINHA")}));
  // Employees and slips on the new professions; the rest as they were.
  EXPECT_EQ(profissaoDe(QStringLiteral("1")), idProfissao(QStringLiteral("1111.0")));
  EXPECT_EQ(profissaoDe(QStringLiteral("2")), idProfissao(QStringLiteral("2222.1"))) << "the first equivalent";
  // The equivalent 8888.8 is not in the list. The old row stays under its id, so that the employee
  // does not point to nothing.
  EXPECT_EQ(profissaoDe(QStringLiteral("3")), c);
  EXPECT_EQ(profissaoDe(QStringLiteral("4")), minha);
  EXPECT_EQ(profissaoDe(QStringLiteral("5")), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdProfissao = ?"),
                  {idProfissao(QStringLiteral("1111.0"))})
                .toInt(),
            2);
  EXPECT_EQ(valor(QStringLiteral("SELECT IdProfissao FROM Recibos WHERE IdRecibo = 3")).toInt(), minha);
  // Moving an employee changes the reference and not the rest of the row.
  EXPECT_EQ(valor(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE NumPessoa = '2'")).toString(),
            QStringLiteral("Nome 2"));
  // A CNP 2010 code the table held takes the list's texts and the run's
  // stamps, as the new ones do, on the row (and identity) it had.
  EXPECT_EQ(idProfissao(QStringLiteral("3111.1")), existente);
  // %1 takes the column to read and the id is bound. Reading by id and not by code shows that the
  // row itself was updated, not deleted and inserted again.
  const QString tinha = QStringLiteral("SELECT %1 FROM Profissoes WHERE IdProfissao = ?");
  EXPECT_EQ(valor(tinha.arg(QStringLiteral("GrupoProfissao")), {existente}).toString(),
            QStringLiteral("Técnico das ciências físicas"));
  EXPECT_EQ(valor(tinha.arg(QStringLiteral("DescProfissao")), {existente}).toString(),
            QStringLiteral("Técnico das ciências físicas"));
  EXPECT_EQ(valor(tinha.arg(QStringLiteral("ControloUser")), {existente}).toString(), QStringLiteral("SYS"));
  for (const char *dia : {"Registo", "ControloData"})
    EXPECT_EQ(valor(tinha.arg(QLatin1String(dia)), {existente}).toDate(), testdb::relogio().hoje()) << dia;
  // The year goes from 2006 back to 0, the value a new profession starts with.
  EXPECT_EQ(valor(tinha.arg(QStringLiteral("AnoActProfissao")), {existente}).toInt(), 0);
  // The user's own profession kept whole; the new ones from the list, stamped.
  EXPECT_EQ(valor(QStringLiteral("SELECT GrupoProfissao FROM Profissoes WHERE IdProfissao = ?"), {minha}).toString(),
            QStringLiteral("Padeiro de forno"));
  const QString nova = QStringLiteral("SELECT %1 FROM Profissoes WHERE CodProfissao = '1111.0'");
  // The cut is by characters and falls inside a word: the short name ends in "gestore".
  EXPECT_EQ(valor(nova.arg(QStringLiteral("GrupoProfissao"))).toString(), longa.left(50));
  EXPECT_EQ(valor(nova.arg(QStringLiteral("DescProfissao"))).toString(), longa);
  EXPECT_EQ(valor(nova.arg(QStringLiteral("ControloUser"))).toString(), QStringLiteral("SYS"));
  EXPECT_EQ(valor(nova.arg(QStringLiteral("Registo"))).toDate(), testdb::relogio().hoje());
  EXPECT_EQ(valor(nova.arg(QStringLiteral("AnoActProfissao"))).toInt(), 0);
  // The apostrophe is stored unchanged, whereas the import tested in ListaOficialTest stores ´ in
  // its place.
  EXPECT_EQ(valor(QStringLiteral("SELECT DescProfissao FROM Profissoes WHERE CodProfissao = '2222.1'")).toString(),
            QStringLiteral("Especialista d'obra"))
      << "the list's text as it is";
  // What it reports.
  EXPECT_EQ(r.inseridas, 3);
  EXPECT_EQ(r.existentes, 1);
  // Only a and b count. The pair for 7.7.7.7.77 replaced nothing, as no profession had that code.
  EXPECT_EQ(r.substituidas, 2);
  // One entry for each referring table, the employees first and then the slips, with the number of
  // rows moved: employees 1 and 2, slips 1 and 2.
  ASSERT_EQ(r.movidas.size(), 2);
  EXPECT_EQ(r.movidas[0].tabela, QStringLiteral("Funcionario"));
  EXPECT_EQ(r.movidas[0].linhas, 2);
  EXPECT_EQ(r.movidas[1].tabela, QStringLiteral("Recibos"));
  EXPECT_EQ(r.movidas[1].linhas, 2);
  // The existing 3111.1 is not listed here, since it belongs to the new list and is counted in
  // existentes.
  EXPECT_EQ(r.mantidas, QStringList{QStringLiteral("MINHA")});
  EXPECT_EQ(r.semEquivalente, QStringList{QStringLiteral("9.9.9.9.99")});
  const QString texto = r.Texto();
  for (const char *s : {"inseridas: 3", "substituídas: 2", "Funcionários actualizados: 2",
                        "Recibos de vencimento actualizados: 2", "MINHA", "9.9.9.9.99"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << " in " << texto.toStdString();
  // Once done, the CNP 94 code kept (its equivalent not in the list) still
  // has 10 characters, but with the lists at hand nothing is left to convert.
  EXPECT_EQ(ConversaoCNP::PorConverter(*conn, erro), 1);
  // PorConverter takes the lists by pointer, so they need to be variables and not the temporaries
  // that the functions return.
  const QList<ConversaoCNP::Profissao> l = lista();
  const QList<ConversaoCNP::Equivalencia> e = equivalencias();
  EXPECT_EQ(ConversaoCNP::PorConverter(*conn, erro, &l, &e), 0) << "a converted table is done";
}

// Before the run, with the lists, the CNP 94 codes the run replaces count: A
// and B; C (its equivalent absent) and a 10-character code of no equivalence
// do not; an equivalent the table holds already counts.
TEST_P(ConversaoCNPTest, WithTheListsOnlyTheProfessionsTheRunReplacesAreLeftToConvert) {
  QString erro;
  const QList<ConversaoCNP::Profissao> l = lista();
  QList<ConversaoCNP::Equivalencia> e = equivalencias();
  profissao(QStringLiteral("5.5.5.5.55"));
  // By length alone the new 10-character code counts as well: a, b, c and 5.5.5.5.55.
  EXPECT_EQ(ConversaoCNP::PorConverter(*conn, erro), 4);
  EXPECT_EQ(ConversaoCNP::PorConverter(*conn, erro, &l, &e), 2);
  // MINHA is not in the list but is a row of the table, and that is enough for a valid equivalent.
  // The count goes from 2 to 3.
  e << ConversaoCNP::Equivalencia{QStringLiteral("5.5.5.5.55"), QStringLiteral("MINHA")};
  EXPECT_EQ(ConversaoCNP::PorConverter(*conn, erro, &l, &e), 3);
}

// The program's sessions stamp the day of the database server, as every save
// does, whatever the workstation's clock says (the fixture's is years ahead).
TEST_P(ConversaoCNPTest, TheNewProfessionsTakeTheServersDayInTheProgramsSessions) {
  QString erro;
  ConversaoCNP::Resultado r;
  // The last argument makes the run stamp the server's day. The other tests leave it out and
  // expect the day of the clock they pass.
  ASSERT_TRUE(
      ConversaoCNP::Converte(*conn, lista(), equivalencias(), QStringLiteral("SYS"), r, erro, testdb::relogio(), true))
      << erro.toStdString();
  // The server's day is asked for in the engine's own SQL. The first 10 characters are the date in
  // ISO form, whatever time may follow.
  const QDate servidor = QDate::fromString(
      valor(QStringLiteral("SELECT ") + conn->dialect().currentDateText()).toString().left(10), Qt::ISODate);
  ASSERT_TRUE(servidor.isValid());
  // If the two days were equal, the checks below would pass whichever clock the run had used.
  ASSERT_NE(servidor, testdb::relogio().hoje());
  for (const char *c : {"Registo", "ControloData"})
    EXPECT_EQ(
        valor(QStringLiteral("SELECT %1 FROM Profissoes WHERE CodProfissao = '1111.0'").arg(QLatin1String(c))).toDate(),
        servidor)
        << c;
}

TEST_P(ConversaoCNPTest, AFailureHalfWayLeavesEverythingAsItWas) {
  // The second old profession cannot be deleted: the employee of the first
  // was already moved when the run fails.
  if (engine() == DbEngine::SQLite) {
    // In SQLite, ABORT undoes only the failed statement and leaves the transaction open. The
    // earlier inserts and moves go away only if the run rolls back.
    exec(QStringLiteral("CREATE TRIGGER RecusaB BEFORE DELETE ON Profissoes WHEN OLD.CodProfissao = '2.2.2.2.10' "
                        "BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
  } else {
    // PostgreSQL needs a function for the trigger. It returns OLD for the other codes because a
    // null from a BEFORE DELETE trigger would skip the row without any error.
    exec(QStringLiteral("CREATE FUNCTION RecusaB() RETURNS trigger AS $$ BEGIN IF OLD.CodProfissao = '2.2.2.2.10' "
                        "THEN RAISE EXCEPTION 'recusada'; END IF; RETURN OLD; END $$ LANGUAGE plpgsql"));
    exec(QStringLiteral("CREATE TRIGGER RecusaB BEFORE DELETE ON Profissoes FOR EACH ROW EXECUTE FUNCTION RecusaB()"));
  }
  const QStringList antes = codigos();
  QString erro;
  ConversaoCNP::Resultado r;
  EXPECT_FALSE(
      ConversaoCNP::Converte(*conn, lista(), equivalencias(), QStringLiteral("SYS"), r, erro, testdb::relogio()));
  // The message must carry both the code the run stopped at and the engine's own reason.
  EXPECT_TRUE(erro.contains(QStringLiteral("2.2.2.2.10"))) << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("recusada"))) << erro.toStdString();
  EXPECT_EQ(conn->transactionDepth(), 0);
  // Equal lists mean that the three new professions are gone again and that the old ones, the
  // first included, are back.
  EXPECT_EQ(codigos(), antes);
  EXPECT_EQ(profissaoDe(QStringLiteral("1")), a);
  EXPECT_EQ(profissaoDe(QStringLiteral("2")), b);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdProfissao = ?"), {a}).toInt(), 2);
}

TEST_P(ConversaoCNPTest, ListsThatCannotBeTrustedAreRefusedBeforeAnythingIsWritten) {
  using P = QList<ConversaoCNP::Profissao>;
  using E = QList<ConversaoCNP::Equivalencia>;
  // motivo is a part of the message, looked for with contains. Positions count from 1. Codes are
  // compared after trimming, so " 1111.0" repeats "1111.0" and the message shows it without the
  // space. The limit is 11 characters, so one of 12 is refused.
  const struct {
    P lista;
    E equivalencias;
    const char *motivo;
  } casos[] = {
      {P{}, equivalencias(), "está vazia"},
      {lista(), E{}, "está vazia"},
      {P{{QStringLiteral("1111.0"), QStringLiteral("A")}, {QStringLiteral("123456789012"), QStringLiteral("B")}},
       equivalencias(), "Profissão CNP 2010 nº 2: o código \"123456789012\" tem 12 caracteres; o máximo é 11."},
      {P{{QStringLiteral("1111.0"), QStringLiteral("A")}, {QStringLiteral(" 1111.0"), QStringLiteral("B")}},
       equivalencias(), "Profissão CNP 2010 nº 2: o código \"1111.0\" está repetido."},
      {P{{QStringLiteral(""), QStringLiteral("A")}}, equivalencias(), "nº 1: falta o código"},
      {lista(), E{{QStringLiteral("1.1.1.0.05"), QStringLiteral("")}}, "Equivalência nº 1"},
  };
  const QStringList antes = codigos();
  for (const auto &c : casos) {
    QString erro;
    ConversaoCNP::Resultado r;
    EXPECT_FALSE(
        ConversaoCNP::Converte(*conn, c.lista, c.equivalencias, QStringLiteral("SYS"), r, erro, testdb::relogio()))
        << c.motivo;
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
    EXPECT_EQ(codigos(), antes);
    EXPECT_EQ(profissaoDe(QStringLiteral("1")), a);
  }
}

// The official lists of the three tables from a text file: the whole text
// in the long column and its first characters in the short designation; a
// list loaded again updates its codes and keeps those it leaves out; a
// damaged file is refused with its line and the table stays as it was.
TEST_P(ProfissoesTest, TheOfficialListsLoadWholeOrNotAtAll) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString longa = QStringLiteral("Directores executivos, directores gerais e gestores executivos, de empresas");
  // curta is the column of the short designation. It is nullptr for the countries, which have just
  // the long one, and the checks on it are then left out.
  const struct {
    ListasClassificacoes::Lista lista;
    const char *curta, *longa;
  } casos[] = {{ListasClassificacoes::Profissoes(), "GrupoProfissao", "DescProfissao"},
               {ListasClassificacoes::Habilitacoes(), "CursoHablLiter", "DescHablLiter"},
               {ListasClassificacoes::Paises(), nullptr, "DescPais"}};
  // Here the stamp carries its own date, so no clock is set.
  ListaOficial::Carimbo carimbo{QStringLiteral("RUI"), QDate(2026, 3, 15)};
  for (const auto &c : casos) {
    const ListaOficial::Destino &d = c.lista.destino;
    SCOPED_TRACE(d.tabela.toStdString());
    // A row the lists never name, there to show that an import does not remove it.
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('MEU', 'Do utilizador')")
             .arg(d.tabela, d.colunaCodigo, d.colunaNome));
    // Each call writes over the same file. The QFile closes when the lambda returns, which puts
    // the data on disk before the import opens the path.
    const auto ficheiro = [&](const QByteArray &dados) {
      const QString caminho = pasta.filePath(QStringLiteral("lista.csv"));
      QFile f(caminho);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(dados);
      return caminho;
    };
    // Table and column names go into the text and the code is bound. The value comes back as text,
    // so one comparison serves for all the columns.
    const auto coluna = [&](const char *col, const char *codigo) {
      return valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(col), d.tabela, d.colunaCodigo),
                   {QLatin1String(codigo)})
          .toString();
    };
    QString erro;
    ListaOficial::Resumo r;
    ASSERT_TRUE(ListasClassificacoes::Importa(
        *conn, c.lista, ficheiro("Codigo;Descricao\n11;" + longa.toUtf8() + "\n22;Curta\n"), carimbo, r, erro))
        << erro.toStdString();
    // The line of titles is not counted as a row.
    EXPECT_EQ(r.inseridos, 2);
    EXPECT_EQ(coluna(c.longa, "11"), longa);
    if (c.curta) {
      // The short text is trimmed after the cut, so that a cut falling just after a word leaves no
      // space at the end.
      EXPECT_EQ(coluna(c.curta, "11"), longa.left(50).trimmed());
      EXPECT_EQ(coluna(c.curta, "22"), QStringLiteral("Curta"));
    }
    EXPECT_EQ(coluna("ControloUser", "11"), QStringLiteral("RUI"));
    // Again, changed: updated; the user's row kept.
    ASSERT_TRUE(ListasClassificacoes::Importa(*conn, c.lista, ficheiro("22;Curta mudada\n"), carimbo, r, erro))
        << erro.toStdString();
    EXPECT_EQ(r.actualizados, 1);
    EXPECT_EQ(coluna(c.longa, "22"), QStringLiteral("Curta mudada"));
    if (c.curta) {
      EXPECT_EQ(coluna(c.curta, "22"), QStringLiteral("Curta mudada"));
    }
    EXPECT_EQ(coluna(c.longa, "MEU"), QStringLiteral("Do utilizador"));
    // Damaged on its third line: nothing written.
    EXPECT_FALSE(ListasClassificacoes::Importa(*conn, c.lista, ficheiro("33;Nova\n22;Outra\n44\n"), carimbo, r, erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 3: tem 1 campo(s)"))) << erro.toStdString();
    // The three rows are MEU, 11 and 22. Code 33 stood on a good line before the damaged one and
    // still must not be there, so the file has to be checked whole before the first write.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.tabela)).toInt(), 3);
    EXPECT_EQ(coluna(c.longa, "22"), QStringLiteral("Curta mudada"));
  }
}

// The reference lists of the program folder: the Access file through
// mdb-export (a stand-in on PATH), its equivalences with a CNP 94 code
// repeated kept in their order; without either form, what is missing is named.
TEST(ReferenciaCNP, ReadFromTheAccessFileOfTheProgramFolderOrNamedWhenMissing) {
  // No database is needed here, hence a plain TEST. The folder starts empty, so the first call
  // finds neither the Access file nor the text files.
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  QList<ConversaoCNP::Profissao> cnp2010;
  QList<ConversaoCNP::Equivalencia> equivalencias;
  QString erro;
  EXPECT_FALSE(ConversaoCNP::LeReferencia(pasta.path(), cnp2010, equivalencias, erro));
  EXPECT_EQ(erro, QStringLiteral("Não se encontram as listas CNP 2010 na pasta do programa (%1): o ficheiro "
                                 "BDQP2010.mdb, ou os ficheiros Z_CNP2010.csv e Z_EQ_94_2010.csv (Codigo;Descricao).")
                      .arg(QDir::toNativeSeparators(pasta.path())));

  QDir programas(pasta.filePath(QStringLiteral("bin")));
  ASSERT_TRUE(programas.mkpath(QStringLiteral(".")));
  {
    QFile f(programas.filePath(QStringLiteral("mdb-export")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n"
            "[ -f \"$1\" ] || exit 1\n"
            "if [ \"$2\" = 'Z_CNP2010' ]; then printf 'DescP,CodP\\n\"Directores, gestores\",1111.0\\n"
            "Especialistas,2222.1\\n'\n"
            "elif [ \"$2\" = 'Z_EQ_94_2010' ]; then printf 'Id,OldP,CodP\\n1,1.1.1.0.05,1111.0\\n"
            "2,1.1.1.0.05,2222.1\\n3,2.2.2.2.10,2222.1\\n'\n"
            "else exit 1; fi\n");
    // Closing writes out the script and releases it. Linux refuses to run a file that is still
    // open for writing.
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }
  {
    QFile mdb(QDir(pasta.path()).filePath(QStringLiteral("BDQP2010.mdb")));
    ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
    mdb.write("Standard Jet DB");
  }
  const QByteArray caminhoAntes = qgetenv("PATH");
  qputenv("PATH", programas.absolutePath().toLocal8Bit() + ':' + caminhoAntes);
  // The result is kept and PATH is put back before the assertion. PATH belongs to the whole
  // process, and a failed ASSERT_TRUE would leave the test with the changed value still set for
  // the tests that follow.
  const bool lido = ConversaoCNP::LeReferencia(pasta.path(), cnp2010, equivalencias, erro);
  qputenv("PATH", caminhoAntes);
  ASSERT_TRUE(lido) << erro.toStdString();
  ASSERT_EQ(cnp2010.size(), 2);
  EXPECT_EQ(cnp2010[0].codigo, QStringLiteral("1111.0"));
  EXPECT_EQ(cnp2010[0].descricao, QStringLiteral("Directores, gestores"));
  // Written as old>new pairs so that one comparison covers the content and the order. The order
  // matters because the conversion takes the first equivalent of a repeated code.
  QStringList pares;
  for (const ConversaoCNP::Equivalencia &e : equivalencias)
    pares << e.antigo + QLatin1Char('>') + e.novo;
  EXPECT_EQ(pares, (QStringList{QStringLiteral("1.1.1.0.05>1111.0"), QStringLiteral("1.1.1.0.05>2222.1"),
                                QStringLiteral("2.2.2.2.10>2222.1")}));
}

// Each fixture needs its own instantiation. ConversaoCNPTest inherits the helpers of
// ProfissoesTest but not its tests, which run only under the base fixture.
QV_INSTANTIATE_DB_TEST(ProfissoesTest);
QV_INSTANTIATE_DB_TEST(ConversaoCNPTest);

} // namespace
