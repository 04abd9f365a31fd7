// The branches of a bank on both engines: a year database made before them
// gets the branches' table and the banks' stamps; the card's lines are
// written (removed, changed - codes trading places included - and new), and
// a code twice among them or beside a branch stored meanwhile, a line removed
// meanwhile, a removed branch an employee has or a code too wide is refused
// naming the row, nothing written; a bank is kept while an employee, an
// employee of its branches or an account uses it, naming which, and its
// delete step takes its branches and no other bank's.
#include "tables/AgenciasBanco.h"
#include "tables/BancosSchema.h"

#include "employees/EmployeesSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace {

using AgenciasBanco::Agencia;

class AgenciasBancoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    BancosSchema::registerSchema();
    EmployeesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
    cgd = banco("CGD");
    bcp = banco("BCP");
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  int banco(const char *codigo) {
    exec(QStringLiteral("INSERT INTO Banco (CodBanco) VALUES (?)"), {QLatin1String(codigo)});
    return conn->scalar(QStringLiteral("SELECT IdBanco FROM Banco WHERE CodBanco = ?"), {QLatin1String(codigo)})
        .toInt();
  }
  int agencia(int idBanco, const char *codigo) {
    exec(QStringLiteral("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) VALUES (?, ?, ?)"),
         {idBanco, QLatin1String(codigo), QStringLiteral("Balcão ") + QLatin1String(codigo)});
    return conn
        ->scalar(QStringLiteral("SELECT IdAgenciaBanco FROM AgenciaBanco WHERE IdBanco = ? AND CodAgenciaBanco = ?"),
                 {idBanco, QLatin1String(codigo)})
        .toInt();
  }
  static Agencia linha(int n, int id, const char *codigo, const char *designacao = "", bool alterada = true) {
    Agencia a;
    a.linha = n;
    a.id = id;
    a.codigo = QString::fromUtf8(codigo);
    a.designacao = QString::fromUtf8(designacao);
    a.alterada = alterada;
    return a;
  }
  // "code designation user" of a bank's branches, by code.
  std::vector<std::string> agencias(int idBanco) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT CodAgenciaBanco, DescAgenciaBanco, ControloUser FROM AgenciaBanco "
                                           "WHERE IdBanco = ? ORDER BY CodAgenciaBanco"),
                            {idBanco}));
    std::vector<std::string> r;
    while (q.next())
      r.push_back(QStringLiteral("%1 %2 %3")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                      .trimmed()
                      .toStdString());
    return r;
  }
  bool grava(int idBanco, const QVector<Agencia> &linhas, const QList<int> &removidas, QString &erro) {
    if (!AgenciasBanco::Verifica(*conn, idBanco, linhas, removidas, erro))
      return false;
    return AgenciasBanco::Grava(*conn, idBanco, linhas, removidas, QStringLiteral("RUI"), QDate(2026, 3, 2), erro);
  }

  int cgd = 0, bcp = 0;
};

TEST_P(AgenciasBancoTest, AYearDatabaseMadeBeforeGetsTheBranchesAndTheBanksStamps) {
  exec(QStringLiteral("DROP TABLE AgenciaBanco"));
  exec(QStringLiteral("DROP TABLE Conta"));
  exec(QStringLiteral("DROP TABLE Banco"));
  exec(
      QStringLiteral("CREATE TABLE Banco (IdBanco INTEGER PRIMARY KEY, CodBanco VARCHAR(10), DescBanco VARCHAR(100))"));
  exec(QStringLiteral("INSERT INTO Banco (IdBanco, CodBanco, DescBanco) VALUES (1, 'CGD', 'Caixa')"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 9, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  for (const char *c : {"CTB1Banco", "CTB2Banco", "Registo", "ControloUser", "ControloData"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("Banco"), QLatin1String(c))) << c;
  for (const char *c : {"IdAgenciaBanco", "IdBanco", "CodAgenciaBanco", "DescAgenciaBanco", "CTB1AgenciaBanco",
                        "CTB2AgenciaBanco", "Registo", "ControloUser", "ControloData"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("AgenciaBanco"), QLatin1String(c))) << c;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescBanco FROM Banco WHERE CodBanco = 'CGD'")).toString(),
            QStringLiteral("Caixa"));
  // One bank per code; one branch per code within its bank, the same code in another bank.
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Banco (CodBanco) VALUES ('CGD')")));
  agencia(1, "0001");
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco) VALUES (1, '0001')")));
  agencia(2, "0001");
}

TEST_P(AgenciasBancoTest, TheCardsLinesAreRemovedChangedAndAdded) {
  const int a1 = agencia(cgd, "0001"), a2 = agencia(cgd, "0002"), a3 = agencia(cgd, "0003");
  agencia(bcp, "0001");
  QString erro;
  // The first two trade codes, the third goes, a new one comes, a blank row and an unchanged line are left alone.
  ASSERT_TRUE(grava(cgd,
                    {linha(1, a1, "0002", "Sede"), linha(2, a2, "0001", "Avenida"), linha(3, 0, "0004", "Porto"),
                     linha(4, 0, ""), linha(5, 0, "0005", "", false)},
                    {a3}, erro))
      << erro.toStdString();
  EXPECT_EQ(agencias(cgd), (std::vector<std::string>{"0001 Avenida RUI", "0002 Sede RUI", "0004 Porto RUI"}));
  EXPECT_EQ(agencias(bcp), std::vector<std::string>{"0001 Balcão 0001"});
  // The ids stay with their branches; the new one is stamped as created on the date.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT CodAgenciaBanco FROM AgenciaBanco WHERE IdAgenciaBanco = ?"), {a1})
                .toString(),
            QStringLiteral("0002"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo FROM AgenciaBanco WHERE CodAgenciaBanco = '0004'")).toDate(),
            QDate(2026, 3, 2));
  // An apostrophe is stored the house's way.
  ASSERT_TRUE(grava(cgd, {linha(1, 0, "0009", "D'Ouro")}, {}, erro)) << erro.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = '0009'"))
                .toString(),
            QStringLiteral("D´Ouro"));
}

TEST_P(AgenciasBancoTest, BadLinesAreRefusedNamingTheRowAndNothingIsWritten) {
  const int a1 = agencia(cgd, "0001"), a2 = agencia(cgd, "0002");
  agencia(bcp, "0003");
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, IdBanco, IdAgenciaBanco) VALUES ('7', ?, ?)"), {cgd, a2});
  // Stored meanwhile by another workstation, not on this card.
  const int outra = agencia(cgd, "0008");
  const std::vector<std::string> antes = agencias(cgd);
  struct Caso {
    const char *nome;
    QVector<Agencia> linhas;
    QList<int> removidas;
    QString erro;
  };
  const QString largo = QStringLiteral("0123456789A");
  const QVector<Caso> casos = {
      {"two new lines with one code",
       {linha(1, a1, "0001", "", false), linha(2, 0, "0005"), linha(3, 0, "0005")},
       {},
       QStringLiteral("Agências/Balcões, linha 3: Já existe um registo com este Código de Balcão. (0005)")},
      {"a new line with a stored branch's code",
       {linha(1, a1, "0001", "", false), linha(2, 0, "0001")},
       {},
       QStringLiteral("Agências/Balcões, linha 2: Já existe um registo com este Código de Balcão. (0001)")},
      {"a code stored meanwhile elsewhere",
       {linha(1, a1, "0001", "", false), linha(2, 0, "0008")},
       {},
       QStringLiteral("Agências/Balcões, linha 2: Já existe um registo com este Código de Balcão. (0008)")},
      {"a stored line emptied",
       {linha(1, a1, "")},
       {},
       QStringLiteral("Agências/Balcões, linha 1: o balcão tem de ter um código.")},
      {"a code too wide",
       {linha(1, 0, "0123456789A")},
       {},
       QStringLiteral("Agências/Balcões, linha 1: o campo Código Balcão tem 11 caracteres; o máximo é 10.")},
      {"a removed branch an employee has",
       {linha(1, 0, "0006")},
       {a2},
       AgenciasBanco::TextoAgenciaEmUso(QStringLiteral("0002"))},
  };
  for (const Caso &c : casos) {
    QString erro;
    EXPECT_FALSE(AgenciasBanco::Verifica(*conn, cgd, c.linhas, c.removidas, erro)) << c.nome;
    EXPECT_EQ(erro, c.erro) << c.nome;
  }
  EXPECT_EQ(agencias(cgd), antes);
  // A changed line whose branch went meanwhile.
  exec(QStringLiteral("DELETE FROM AgenciaBanco WHERE IdAgenciaBanco = ?"), {outra});
  exec(QStringLiteral("DELETE FROM AgenciaBanco WHERE IdAgenciaBanco = ?"), {a1});
  QString erro;
  EXPECT_FALSE(AgenciasBanco::Verifica(*conn, cgd, {linha(1, a1, "0001", "Sede")}, {}, erro));
  EXPECT_EQ(erro,
            QStringLiteral("Agências/Balcões, linha 1: o balcão 0001 já não existe; foi eliminado noutro posto."));
  EXPECT_FALSE(AgenciasBanco::Grava(*conn, cgd, {linha(1, a1, "0001", "Sede")}, {}, QStringLiteral("RUI"),
                                    QDate(2026, 3, 2), erro));
  EXPECT_EQ(agencias(cgd), std::vector<std::string>{"0002 Balcão 0002"});
  // The same code as another bank's branch, and a removed branch free of employees: fine.
  EXPECT_TRUE(AgenciasBanco::Verifica(*conn, cgd, {linha(1, 0, "0003")}, {a1}, erro)) << erro.toStdString();
  EXPECT_EQ(AgenciasBanco::EmUso(*conn, a2, erro), 1);
}

TEST_P(AgenciasBancoTest, ABankIsKeptWhileUsedNamingWhatAndItsDeleteTakesItsBranches) {
  const int a1 = agencia(cgd, "0001");
  agencia(cgd, "0002");
  agencia(bcp, "0001");
  const auto motivo = [&](const char *codigo) {
    QString m;
    const bool pode = AgenciasBanco::PodeEliminarBanco(*conn, QLatin1String(codigo), m);
    EXPECT_EQ(pode, m.isEmpty()) << m.toStdString();
    return m;
  };
  EXPECT_EQ(motivo("CGD"), QString());
  const QString emUso = QStringLiteral(" Existem registos Associados.\r\r Não pode Eliminar.");
  EXPECT_EQ(AgenciasBanco::TextoBancoEmUso(), emUso);
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, IdBanco) VALUES ('1', ?)"), {cgd});
  EXPECT_EQ(motivo("CGD"), emUso);
  // An employee whose bank is another but whose branch is this bank's.
  exec(QStringLiteral("UPDATE Funcionario SET IdBanco = ?, IdAgenciaBanco = ?"), {bcp, a1});
  EXPECT_EQ(motivo("CGD"), emUso);
  EXPECT_EQ(motivo("BCP"), emUso);
  // An account alone.
  exec(QStringLiteral("UPDATE Funcionario SET IdAgenciaBanco = 0"));
  EXPECT_EQ(motivo("CGD"), QString());
  exec(QStringLiteral("INSERT INTO Conta (CodConta, IdBancoConta) VALUES ('ORD', ?)"), {cgd});
  EXPECT_EQ(motivo("CGD"), emUso);
  QString erro;
  ASSERT_TRUE(AgenciasBanco::EliminaDoBanco(*conn, QStringLiteral("CGD"), erro)) << erro.toStdString();
  EXPECT_TRUE(agencias(cgd).empty());
  EXPECT_EQ(agencias(bcp).size(), 1u);
}

QV_INSTANTIATE_DB_TEST(AgenciasBancoTest);

} // namespace
