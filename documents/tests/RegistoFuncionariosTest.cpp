// The employees' document-management ids in the main database, on both
// engines: the table made and filled on first use, ids looked up and
// registered one at a time, copies of the number and name refreshed.
#include "core/ClsPlicTabelas.h"
#include "documents/ClsPlicQvt.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/FusosServidor.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

class RegistoFuncionarios : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    TableDef f;
    f.name = QStringLiteral("Funcionario");
    f.col(QStringLiteral("IdPessoa"), ColumnType::Integer)
        .col(QStringLiteral("NumPessoa"), ColumnType::Text, 20)
        .col(QStringLiteral("NomePessoa"), ColumnType::Text, 150);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, f, &erro)) << erro.toStdString();
    for (int i = 1; i <= 3; ++i)
      ASSERT_TRUE(conn->exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa) VALUES (?, ?, ?)",
                             {i * 10, QString::number(i), QStringLiteral("Pessoa %1").arg(i)}));
    master = testdb::uniqueName(QStringLiteral("mst"));
    auto m = DbConnection::open(testdb::connectionString(engine(), master), {}, &erro, true);
    ASSERT_TRUE(m) << erro.toStdString();
    ClsPlicTabelas::global().setBasePrincipal(master);
  }
  void TearDown() override {
    ClsPlicTabelas::global().setBasePrincipal(QString());
    DbTest::TearDown();
    testdb::dropDatabase(engine(), master);
  }
  ClsPlicQvt registo(qint32 empresa) {
    ClsPlicQvt o;
    o.setAdoCn(conn.get());
    o.setMasterBD(master);
    o.setEmpresaID(empresa);
    o.setUtilizador(QStringLiteral("O'NEIL"));
    o.setRelogio(&testdb::relogio());
    return o;
  }
  int conta(const QString &onde) {
    return conn->scalar("SELECT COUNT(*) FROM " + registo(0).TabelaMaster("Pessoa") + " WHERE " + onde).toInt();
  }
  QString master;
};

TEST_P(RegistoFuncionarios, TheFirstUseMakesTheTableWithEveryEmployeeOfTheCompany) {
  ClsPlicQvt o = registo(4);
  ASSERT_TRUE(o.VerificarLigacao()) << o.Mensagem().toStdString();
  EXPECT_EQ(conta("IdEmp = 4 AND Registo = '2031-02-28' AND ControloData = '2031-02-28' AND "
                  "ControloUser = 'O´NEIL'"),
            3);
  const qint32 id = o.ProcuraFuncionarioID(20);
  EXPECT_GT(id, 0);
  // A second check neither makes nor fills anything again.
  ASSERT_TRUE(o.VerificarLigacao());
  EXPECT_EQ(conta("1 = 1"), 3);
  // A new employee of the year is registered at his first look-up.
  ASSERT_TRUE(conn->exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa) VALUES (40, '4', 'Nova')"));
  const qint32 novo = o.ProcuraFuncionarioID(40);
  EXPECT_GT(novo, id);
  EXPECT_EQ(o.ProcuraFuncionarioID(40), novo);
  // A changed name is copied on the save, inside its transaction, same id.
  ASSERT_TRUE(conn->begin());
  ASSERT_TRUE(conn->exec("UPDATE Funcionario SET NomePessoa = 'Mudada' WHERE IdPessoa = 20"));
  EXPECT_EQ(o.RegistaFuncionarioID(20), id);
  ASSERT_TRUE(conn->rollback());
  EXPECT_EQ(conta("NomePessoa = 'Pessoa 2'"), 1);
  ASSERT_TRUE(conn->exec("UPDATE Funcionario SET NomePessoa = 'Mudada' WHERE IdPessoa = 20"));
  EXPECT_EQ(o.RegistaFuncionarioID(20), id);
  EXPECT_EQ(conta("NomePessoa = 'Mudada'"), 1);
  // No such employee: no id, nothing written.
  EXPECT_EQ(o.ProcuraFuncionarioID(99), 0);
  EXPECT_EQ(conta("IdPessoa = 99"), 0);
}

// With the program's own clock the rows filled at once and those registered
// one by one are stamped with the database server's day.
TEST_P(RegistoFuncionarios, WithTheProgramsClockTheRowsAreStampedWithTheServersDay) {
  int empresa = 0;
  testdb::EmFusosDistantes(*conn, [&](const QString &dia) {
    ClsPlicQvt o = registo(++empresa);
    o.setRelogio(&Relogio::sistema());
    ASSERT_TRUE(o.VerificarLigacao()) << o.Mensagem().toStdString();
    ASSERT_TRUE(conn->exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa) VALUES (?, 'N', 'Nova')",
                           {100 + empresa}));
    EXPECT_GT(o.ProcuraFuncionarioID(100 + empresa), 0);
    EXPECT_EQ(conta(QStringLiteral("IdEmp = %1 AND Registo = '%2' AND ControloData = '%2'").arg(empresa).arg(dia)),
              3 + empresa); // the employees of the year, one added in each zone
    ASSERT_TRUE(conn->exec("DELETE FROM " + o.TabelaMaster("Pessoa"))); // the next zone fills at once again
  });
}

TEST_P(RegistoFuncionarios, AnotherCompanysRowsAreLeftAndThisCompanysComeOneByOne) {
  ClsPlicQvt a = registo(1);
  ASSERT_TRUE(a.VerificarLigacao()) << a.Mensagem().toStdString();
  ClsPlicQvt b = registo(0); // company 0 is a company
  ASSERT_TRUE(b.VerificarLigacao()) << b.Mensagem().toStdString();
  EXPECT_EQ(conta("IdEmp = 0"), 0);
  const qint32 id = b.ProcuraFuncionarioID(10);
  EXPECT_GT(id, 0);
  EXPECT_NE(id, a.ProcuraFuncionarioID(10));
  EXPECT_EQ(conta("IdEmp = 0"), 1);
  // Gone from the year: his row and id stay.
  ASSERT_TRUE(conn->exec("DELETE FROM Funcionario WHERE IdPessoa = 10"));
  EXPECT_EQ(b.RegistaFuncionarioID(10), id);
}

TEST_P(RegistoFuncionarios, AMainDatabaseThatIsNotThereIsSaidAndGivesNoId) {
  ScriptedDialogs dialogos;
  // Settings missing: said, and nothing made.
  struct Caso {
    QString master;
    qint32 empresa;
    const char *mensagem;
  } casos[] = {{QStringLiteral("   "), 1, "Não está definida a base dados master"},
               {master, -1, "Não está definida a empresa dos funcionarios"}};
  for (const Caso &c : casos) {
    ClsPlicQvt o = registo(c.empresa);
    o.setMasterBD(c.master);
    EXPECT_FALSE(o.VerificarLigacao());
    EXPECT_EQ(o.Mensagem(), QString::fromUtf8(c.mensagem));
  }
  EXPECT_FALSE(DbConnection::open(testdb::connectionString(engine(), master))->tableExists("Pessoa"));
  ClsPlicQvt o = registo(1);
  o.setMasterBD(QStringLiteral("nao_ha_esta"));
  EXPECT_FALSE(o.VerificarLigacao());
  EXPECT_TRUE(o.Mensagem().startsWith("Criar tabela: ")) << o.Mensagem().toStdString();
  EXPECT_EQ(o.ProcuraFuncionarioID(10), -1);
  EXPECT_TRUE(o.Mensagem().startsWith("Get Funcionário: ")) << o.Mensagem().toStdString();
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The registry is written only in the program's main database: another one
// named to the object is refused and gets nothing.
TEST_P(RegistoFuncionarios, ADatabaseOtherThanTheProgramsMainOneIsRefused) {
  const QString outra = testdb::uniqueName(QStringLiteral("out"));
  QString erro;
  auto m = DbConnection::open(testdb::connectionString(engine(), outra), {}, &erro, true);
  ASSERT_TRUE(m) << erro.toStdString();
  const auto apaga = qScopeGuard([&] {
    m.reset();
    testdb::dropDatabase(engine(), outra);
  });
  ClsPlicQvt o = registo(1);
  o.setMasterBD(outra);
  EXPECT_FALSE(o.VerificarLigacao());
  EXPECT_TRUE(o.Mensagem().contains("NÃO É UMA DAS BASES")) << o.Mensagem().toStdString();
  EXPECT_FALSE(m->tableExists("Pessoa"));
}

QV_INSTANTIATE_DB_TEST(RegistoFuncionarios);

} // namespace
