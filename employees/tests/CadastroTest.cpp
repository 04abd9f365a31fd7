// The personnel register's entry of a category or salary change: the table in
// new and older year databases, the entry written inside the employee save's
// transaction (and undone with it), and the dialog that asks for its date.
#include "employees/EmployeesSchema.h"
#include "employees/RegistoCadastro.h"
#include "employees/frmInsCadastro.h"
#include "platform/sys/Relogio.h"

#include "core/Sessao.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/cls2004UserGab.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// Gives each test a new company-year database with one employee, and a session and user code such
// as the dialog reads. The derived fixture for the dialog reuses this and replaces the clock.
class CadastroTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    // Registration comes first because createDatabase builds the tables from the catalogue.
    EmployeesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
    idAna = conn->insertReturningId(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES (?, ?)"),
                                    {QStringLiteral("0007"), QStringLiteral("Ana Lopes")}, QStringLiteral("IdPessoa"))
                .toInt();
    ASSERT_GT(idAna, 0);
    // The dialog proposes this working date as the date of the entry.
    sessao.DataTrabalho = QDate(2026, 3, 31);
    // The session is registered by address and belongs to the fixture, so TearDown has to clear it
    // before the fixture is destroyed.
    Sessao::definir(&sessao);
    // This code reaches ControloUser for the entries that the dialog makes.
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  // The register's rows as "IdPessoa|Tipo|Ano|Data|Desc|Valor|Lim|User" (the year the column's default), each
  // stamped (Registo, ControloData) on the day `hoje`.
  QStringList entradas() {
    // The two stamps are compared with hoje here and left out of the returned text. A test that
    // stamps entries with other days has to query the table itself.
    QStringList l;
    QSqlQuery q = conn->query(QStringLiteral("SELECT IdPessoa, TipoCadastro, AnoCadastro, DataCadastro, "
                                             "DescCadastro, ValorCadastro, LimDataCadastro, ControloUser, Registo, "
                                             "ControloData FROM Cadastro ORDER BY IdCadastro"));
    while (q.next()) {
      EXPECT_EQ(q.value(8).toString(), hoje.toString(Qt::ISODate));
      EXPECT_EQ(q.value(9).toString(), hoje.toString(Qt::ISODate));
      QStringList c;
      // Column 5 is ValorCadastro, shown with two fixed decimals through Money.
      for (int i = 0; i < 8; ++i)
        c << (i == 5 ? Money::fromVariant(q.value(i)).toString(2) : q.value(i).toString());
      l << c.join(QLatin1Char('|'));
    }
    return l;
  }
  Sessao sessao;
  int idAna = 0;
  // The day that entradas() expects in both stamps. It starts as the machine's day and has to be
  // changed along with the clock.
  QDate hoje = QDate::currentDate();
};

TEST_P(CadastroTest, AnEntryBelongsToTheTransactionItIsWrittenIn) {
  RegistoCadastro::Entrada e;
  e.idPessoa = idAna;
  e.data = QDate(2026, 2, 1);
  e.categoria = QStringLiteral("Técnica d'Obra");
  e.vencimento = *Money::parse(QStringLiteral("1234.56"));
  e.utilizador = QStringLiteral("RUI");
  QString erro;
  {
    // GravaEntrada takes part in the transaction its caller opened and does not commit by itself,
    // otherwise the rollback below would leave the row behind.
    DbTransaction tx(*conn);
    ASSERT_TRUE(RegistoCadastro::GravaEntrada(*conn, e, erro)) << erro.toStdString();
    // A later step of the save fails: the entry goes with it.
    tx.rollback();
  }
  EXPECT_TRUE(entradas().isEmpty());
  {
    DbTransaction tx(*conn);
    ASSERT_TRUE(RegistoCadastro::GravaEntrada(*conn, e, erro)) << erro.toStdString();
    ASSERT_TRUE(tx.commit());
  }
  const QString ana = QString::number(idAna);
  // Year 0 is the default of the column, as GravaEntrada does not write AnoCadastro. The
  // apostrophe is stored as an acute accent, and the limit date repeats the entry's date.
  EXPECT_EQ(entradas(), QStringList{ana + "|0|0|2026-02-01|Técnica d´Obra|1234.56|2026-02-01|RUI"});
}

TEST_P(CadastroTest, AnEntryWithoutItsDayIsStampedByTheClockItIsGiven) {
  RegistoCadastro::Entrada e;
  e.idPessoa = idAna;
  e.data = QDate(2026, 2, 1);
  e.categoria = QStringLiteral("Técnica");
  // One minute before midnight on 9 February: the stamp is the calendar day of this clock.
  RelogioFixo relogio(QDateTime(QDate(2026, 2, 9), QTime(23, 59)));
  e.relogio = &relogio;
  QString erro;
  ASSERT_TRUE(RegistoCadastro::GravaEntrada(*conn, e, erro)) << erro.toStdString();
  // The clock is still set, so the second row shows that a given hoje wins over it.
  e.hoje = QDate(2026, 2, 10); // a day given stands
  ASSERT_TRUE(RegistoCadastro::GravaEntrada(*conn, e, erro)) << erro.toStdString();
  // Queried directly because entradas() would compare these stamps with the machine's day.
  QSqlQuery q = conn->query(QStringLiteral("SELECT Registo, ControloData FROM Cadastro ORDER BY IdCadastro"));
  QStringList dias;
  while (q.next())
    dias << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
  EXPECT_EQ(dias, (QStringList{"2026-02-09 2026-02-09", "2026-02-10 2026-02-10"}));
}

TEST_P(CadastroTest, AnEmployeeGivenByCodeIsLookedUpAndAMissingOneWritesNothing) {
  RegistoCadastro::Entrada e;
  // No idPessoa is given, so the employee is searched by code, with the blanks around it ignored.
  e.numFunc = QStringLiteral(" 0007 ");
  e.data = QDate(2026, 3, 31);
  e.categoria = QString(60, QLatin1Char('c'));
  e.utilizador = QStringLiteral("ADMINISTRADOR.RH01"); // a user's code is up to 20 long
  QString erro;
  ASSERT_TRUE(RegistoCadastro::GravaEntrada(*conn, e, erro)) << erro.toStdString();
  e.numFunc = QStringLiteral("0008");
  EXPECT_FALSE(RegistoCadastro::GravaEntrada(*conn, e, erro));
  EXPECT_EQ(erro, QStringLiteral("FUNCIONÁRIO NÃO ENCONTRADO"));
  e.numFunc = QStringLiteral("0007");
  // The employee exists again, which leaves the null date as the reason for the refusal.
  e.data = QDate();
  EXPECT_FALSE(RegistoCadastro::GravaEntrada(*conn, e, erro));
  // The category and the user's code are cut to their columns.
  EXPECT_EQ(entradas(), QStringList{QString::number(idAna) + "|0|0|2026-03-31|" + QString(50, 'c') +
                                    "|0.00|2026-03-31|ADMINISTRA"});
}

TEST_P(CadastroTest, AnOlderYearGetsTheRegister) {
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Cadastro")));
  // Storing version 9 makes upgrade() run the later steps, among them the one that creates the
  // register dropped above.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 9, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  for (const char *c : {"IdCadastro", "AnoCadastro", "NDiasCadastro", "LimDataCadastro", "ObsCadastro"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Cadastro"), QLatin1String(c))) << c;
}

// The register has no index besides its key, and its user stamp holds ten
// characters; a year made with an index on the employee and a wider stamp
// loses the one and narrows the other, keeping its entries.
TEST_P(CadastroTest, TheRegisterKeepsNoIndexAndATenCharacterUserStamp) {
  const bool pg = conn->dialect().isPostgres();
  // Counts the indexes besides the key. In SQLite the automatic ones have a null sql, so that
  // condition leaves them out; in PostgreSQL the key's index is excluded by name.
  const auto indices = [&] {
    return conn
        ->scalar(pg ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE tablename = 'cadastro' AND "
                                     "schemaname = current_schema() AND indexname <> 'cadastro_pkey'")
                    : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                     "tbl_name = 'Cadastro' AND sql IS NOT NULL"))
        .toInt();
  };
  // For PostgreSQL only, since SQLite has no information_schema and does not enforce a VARCHAR
  // length. The names are in lower case because PostgreSQL folds unquoted identifiers.
  const auto largura = [&] {
    return conn
        ->scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns WHERE "
                                "table_name = 'cadastro' AND column_name = 'controlouser' AND "
                                "table_schema = current_schema()"))
        .toInt();
  };
  EXPECT_EQ(indices(), 0) << "a new year";
  if (pg) {
    EXPECT_EQ(largura(), 10);
  }
  // From here the test puts back the older state, an extra index and a wider stamp, for the
  // upgrade to undo.
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE INDEX IX_Cadastro_Pessoa ON Cadastro (IdPessoa)")));
  if (pg) {
    ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE Cadastro ALTER COLUMN ControloUser TYPE VARCHAR(20)")));
  }
  // The stamp "ana" fits in ten characters, so narrowing the column must leave it as it is.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DescCadastro, ControloUser) "
                                        "VALUES (?, 1, 'Louvor', 'ana')"),
                         {idAna}));
  // With 106 stored, upgrade() runs the steps after it, which drop the index and narrow the
  // column.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 106, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(indices(), 0);
  if (pg) {
    EXPECT_EQ(largura(), 10);
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloUser FROM Cadastro WHERE IdPessoa = ?"), {idAna}).toString(),
            QStringLiteral("ana"));
}

// The dialog as the employee save opens it, in a session whose clock is not
// the machine's: its entries are stamped with that clock's day.
class frmInsCadastroTest : public CadastroTest {
protected:
  void SetUp() override {
    CadastroTest::SetUp();
    // The session is already registered by address, so the dialog sees this clock. Nothing here
    // uses conn, so it also holds when the base SetUp skipped.
    sessao.relogio = &testdb::relogio();
    // Keeps the day expected by entradas() in step with the clock just set.
    hoje = testdb::relogio().hoje();
  }
  // With a null cn the dialog writes nothing and only hands over its entry; with pessoa 0 the
  // employee is found through NumFunc. The fields are set before show(), which fills the boxes
  // from them.
  std::unique_ptr<frmInsCadastro> abre(DbConnection *cn, int pessoa) {
    auto d = std::make_unique<frmInsCadastro>();
    d->AdoCn = cn;
    d->Pessoa = pessoa;
    d->Categoria = QStringLiteral("Chefe de Secção");
    d->NumFunc = QStringLiteral("0007");
    d->NomeFunc = QStringLiteral("Ana Lopes");
    d->VENCBASE = QStringLiteral("1500,5");
    d->show();
    return d;
  }
  // Finds a widget by its object name and puts that name in the failure message if there is none.
  template <class W> static W *em(QWidget *d, const char *nome) {
    W *w = d->findChild<W *>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
};

TEST_P(frmInsCadastroTest, ShowsTheEmployeeAndWritesTheChosenDate) {
  auto d = abre(conn.get(), 0);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Registar Cadastro"));
  EXPECT_EQ(em<QLineEdit>(d.get(), "EcrNum")->text(), QStringLiteral("0007"));
  EXPECT_EQ(em<QLineEdit>(d.get(), "EcrNome")->text(), QStringLiteral("Ana Lopes"));
  EXPECT_EQ(em<QLineEdit>(d.get(), "EcrCat")->text(), QStringLiteral("Chefe de Secção"));
  // The salary arrives as the text "1500,5" and is shown with a thousands point and two decimals.
  EXPECT_EQ(em<QLineEdit>(d.get(), "ecrVenc")->text(), QStringLiteral("1.500,50"));
  EXPECT_FALSE(em<QLineEdit>(d.get(), "EcrNome")->isEnabled());
  QDateEdit *data = em<QDateEdit>(d.get(), "EcrData");
  // The date proposed is DataTrabalho of the session, not the day of any clock.
  EXPECT_EQ(data->date(), QDate(2026, 3, 31));
  data->setDate(QDate(2026, 1, 15));
  em<QPushButton>(d.get(), "OKButton")->click();
  EXPECT_TRUE(d->Registado());
  EXPECT_FALSE(d->isVisible());
  // The id was passed as 0, so finding idAna here proves the search by code. The date is the one
  // chosen, not the one proposed.
  EXPECT_EQ(entradas(), QStringList{QString::number(idAna) + "|0|0|2026-01-15|Chefe de Secção|1500.50|2026-01-15|RUI"});
}

TEST_P(frmInsCadastroTest, CancelWritesNothingAndAMissingEmployeeIsTold) {
  auto d = abre(conn.get(), idAna);
  EXPECT_EQ(em<QPushButton>(d.get(), "CancelButton")->text(), QStringLiteral("Cancel"));
  em<QPushButton>(d.get(), "CancelButton")->click();
  EXPECT_FALSE(d->Registado());
  EXPECT_TRUE(entradas().isEmpty());

  ScriptedDialogs dialogos;
  // Declares the error box expected next; pending() at the end shows whether it really appeared.
  dialogos.answerError(false, QStringLiteral("FUNCIONÁRIO NÃO ENCONTRADO"));
  d = abre(conn.get(), 0);
  // Changed after show(), so the code is read when OK is pressed.
  d->NumFunc = QStringLiteral("9999");
  em<QPushButton>(d.get(), "OKButton")->click();
  EXPECT_FALSE(d->Registado());
  // The dialog closes even when the write fails, so a caller has to ask Registado() and not rely
  // on its closing.
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(entradas().isEmpty());
}

TEST_P(frmInsCadastroTest, AskedBeforeTheSaveItGivesTheEntryForTheSaveToWrite) {
  // Without a connection, OK still counts as confirmed, but the writing is left to the caller.
  auto d = abre(nullptr, idAna);
  em<QDateEdit>(d.get(), "EcrData")->setDate(QDate(2026, 3, 1));
  em<QPushButton>(d.get(), "OKButton")->click();
  ASSERT_TRUE(d->Registado());
  EXPECT_TRUE(entradas().isEmpty());
  const RegistoCadastro::Entrada e = d->Entrada();
  EXPECT_EQ(e.idPessoa, idAna);
  EXPECT_EQ(e.data, QDate(2026, 3, 1));
  EXPECT_EQ(e.vencimento, *Money::parse(QStringLiteral("1500.5")));
  QString erro;
  // This is the caller's part: the entry taken from the dialog is written inside the save's own
  // transaction.
  DbTransaction tx(*conn);
  ASSERT_TRUE(RegistoCadastro::GravaEntrada(*conn, e, erro)) << erro.toStdString();
  ASSERT_TRUE(tx.commit());
  EXPECT_EQ(entradas().size(), 1);
}

// The tests run once these lines instantiate their suites, one line for each fixture class.
QV_INSTANTIATE_DB_TEST(CadastroTest);
QV_INSTANTIATE_DB_TEST(frmInsCadastroTest);

} // namespace
