#include "core/RotinasSql.h"
#include "core/Sessao.h"

#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <stdexcept>

static void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

using namespace CV2004RotinasBase;

namespace {

// Installs a session whose dialect is the given engine kind for one test.
class SessaoDoMotor {
public:
  explicit SessaoDoMotor(int tipo) {
    sessao_.MotorSQL.Iniciar(tipo);
    Sessao::definir(&sessao_);
  }
  ~SessaoDoMotor() { Sessao::definir(nullptr); }

private:
  Sessao sessao_;
};

} // namespace

TEST(SqlLiterais, TextBuilderReplacesApostrophesInTheCallersVariable) {
  struct Caso {
    const char *texto, *literal, *depois;
  } casos[] = {
      {"O'Neil", "'O´Neil'", "O´Neil"},
      {"", "''", ""},
      {"a''b", "'a´´b'", "a´´b"},
      {"'", "'´'", "´"},
      {"d’Ávila `x`", "'d’Ávila `x`'", "d’Ávila `x`"}, // only U+0027 is replaced
  };
  for (const Caso &c : casos) {
    QString t = QString::fromUtf8(c.texto);
    EXPECT_EQ(SqlTexto(t), QString::fromUtf8(c.literal));
    EXPECT_EQ(t, QString::fromUtf8(c.depois));
  }
  EXPECT_EQ(SqlTexto(QStringLiteral("D'A")), QStringLiteral("'D´A'")); // a temporary
}

TEST(SqlLiterais, CutTextBuilderCutsFirstAndLeavesTheCallersText) {
  const QString t = QStringLiteral("D'Ávila");
  EXPECT_EQ(SqlTextoMax(t, 3), QStringLiteral("'D´Á'"));
  EXPECT_EQ(SqlTextoMax(t, 3).size(), 5);
  EXPECT_EQ(SqlTextoMax(t, 0), QStringLiteral("''"));
  EXPECT_EQ(SqlTextoMax(t, 50), QStringLiteral("'D´Ávila'"));
  EXPECT_EQ(t, QStringLiteral("D'Ávila"));
  EXPECT_THROW(SqlTextoMax(t, -1), std::invalid_argument);
}

TEST(SqlLiterais, ReverseRuleAndDatesTimes) {
  QString t = QStringLiteral("O´Neil");
  EXPECT_EQ(RepoeApostrofe(t), QStringLiteral("O'Neil"));
  EXPECT_EQ(t, QStringLiteral("O'Neil"));
  EXPECT_EQ(RepoeApostrofe(QStringLiteral("Sem acento")), QStringLiteral("Sem acento"));

  const QDateTime instante(QDate(2024, 2, 29), QTime(17, 30, 9));
  EXPECT_EQ(SqlData(instante), QStringLiteral("'2024-02-29'"));
  EXPECT_EQ(SqlData(instante.date()), QStringLiteral("'2024-02-29'"));
  EXPECT_EQ(SqlDataHora(instante), QStringLiteral("'2024-02-29 17:30:09'"));
  EXPECT_EQ(SqlDataHora(QDateTime(QDate(987, 1, 2), QTime(0, 0))), QStringLiteral("'0987-01-02 00:00:00'"));
  EXPECT_EQ(SqlHora(QDateTime(QDate(2024, 1, 1), QTime(7, 5))), QStringLiteral("'07:05'"));
  EXPECT_EQ(SqlHora(QTime(23, 59, 59)), QStringLiteral("'23:59'"));
  EXPECT_EQ(DataISO(instante), QStringLiteral("2024-02-29"));
}

TEST(SqlLiterais, DialectObjectKindsAndFragmentsByEngine) {
  cls2004MotorSQL dois, tres;
  dois.Iniciar(2);
  tres.Iniciar(3);
  EXPECT_EQ(tres.SQLTypeEngine(), 2);
  EXPECT_EQ(tres.PrimaryKey(), dois.PrimaryKey());
  EXPECT_EQ(tres.TypeInteger(), dois.TypeInteger());
  EXPECT_EQ(tres.TypeText(), dois.TypeText());
  EXPECT_EQ(tres.Juntar(), dois.Juntar());

  for (int tipo : {1, 2}) {
    SessaoDoMotor s(tipo);
    EXPECT_EQ(Qvt2004RotinasBase::SqlNuloPor(QStringLiteral("SUM(Valor)"), 0),
              QStringLiteral("COALESCE(SUM(Valor), 0)"));
    EXPECT_EQ(Qvt2004RotinasBase::SqlNuloPor(QStringLiteral("X"), -1), QStringLiteral("COALESCE(X, -1)"));
    EXPECT_EQ(Qvt2004Configurar::NomeEntreColchetes(QStringLiteral("Funcionario")), QStringLiteral("Funcionario"));
    EXPECT_EQ(TabelaNaBase(QStringLiteral("  Documentos "), QStringLiteral(" Arquivo  ")),
              QStringLiteral("Documentos.Arquivo"));
    EXPECT_EQ(TipoRegisto(), QString());
  }
  {
    SessaoDoMotor s(1);
    EXPECT_EQ(Qvt2004Configurar::NomeEntreColchetes(QStringLiteral("Centro Custo")),
              QStringLiteral("\"Centro Custo\""));
    // No check for a name already quoted: it is quoted again.
    EXPECT_EQ(Qvt2004Configurar::NomeEntreColchetes(QStringLiteral("\"Centro Custo\"")),
              QStringLiteral("\"\"\"Centro Custo\"\"\""));
  }
  {
    SessaoDoMotor s(2); // PostgreSQL keeps a quoted name's case: it is written folded
    EXPECT_EQ(Qvt2004Configurar::NomeEntreColchetes(QStringLiteral("Centro Custo")),
              QStringLiteral("\"centro custo\""));
  }
}

// Every fragment and literal on a real database of each engine.
class SqlLiteraisBase : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    sessao_.MotorSQL.Iniciar(engine() == DbEngine::SQLite ? 1 : 2);
    Sessao::definir(&sessao_);
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  QStringList coluna(const QString &sql) {
    QStringList out;
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, sql)) << conn->lastError().toStdString() << " / " << sql.toStdString();
    while (q.next())
      out << q.value(0).toString();
    return out;
  }
  Sessao sessao_;
};

TEST_P(SqlLiteraisBase, LiteralsStoreAndFindTheirValues) {
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Lit (Id INTEGER, Nome VARCHAR(50), Dia %1, Hora VARCHAR(5))")
                             .arg(conn->dialect().typeName(ColumnType::Date))));
  const QDateTime instante(QDate(2024, 2, 29), QTime(17, 30, 9));
  QString nome = QStringLiteral("Sant'Ana «Ç»");
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Lit VALUES (1, %1, %2, %3)")
                             .arg(SqlTexto(nome), SqlDataHora(instante), SqlHora(instante))))
      << conn->lastError().toStdString();
  QString cortado = QStringLiteral("D'Ávila e Filhos");
  ASSERT_TRUE(conn->exec(
      QStringLiteral("INSERT INTO Lit VALUES (2, %1, %2, NULL)").arg(SqlTextoMax(cortado, 3), SqlData(instante))));

  EXPECT_EQ(coluna(QStringLiteral("SELECT Nome FROM Lit ORDER BY Id")),
            QStringList({QStringLiteral("Sant´Ana «Ç»"), QStringLiteral("D´Á")}));
  // The stored form is found by the same builder.
  QString procura = QStringLiteral("Sant'Ana «Ç»");
  EXPECT_EQ(coluna(QStringLiteral("SELECT Id FROM Lit WHERE Nome = %1").arg(SqlTexto(procura))), QStringList{"1"});
  EXPECT_EQ(coluna(QStringLiteral("SELECT Hora FROM Lit WHERE Id = 1")), QStringList{"17:30"});
  // Date literals compare with the stored dates and keep the time of day where given.
  EXPECT_EQ(coluna(QStringLiteral("SELECT Id FROM Lit WHERE Dia = %1").arg(SqlData(instante))), QStringList{"2"});
  EXPECT_EQ(coluna(QStringLiteral("SELECT Id FROM Lit WHERE Dia = %1").arg(SqlDataHora(instante))), QStringList{"1"});
  EXPECT_EQ(coluna(QStringLiteral("SELECT Id FROM Lit WHERE Dia > %1 ORDER BY Id").arg(SqlData(instante))),
            QStringList{"1"});
  EXPECT_EQ(coluna(QStringLiteral("SELECT %1 FROM Lit WHERE Id = 1").arg(conn->dialect().datePart("day", "Dia"))),
            QStringList{"29"});
}

TEST_P(SqlLiteraisBase, NullReplacementRecordFilterAndNamesRunOnTheEngine) {
  ASSERT_TRUE(conn->exec(
      QStringLiteral("CREATE TABLE UserLista (NumListagem INTEGER, CodUser VARCHAR(10), Registo VARCHAR(1))")));
  EXPECT_EQ(
      coluna(QStringLiteral("SELECT %1 FROM UserLista").arg(Qvt2004RotinasBase::SqlNuloPor("SUM(NumListagem)", 0))),
      QStringList{"0"});
  EXPECT_EQ(
      coluna(QStringLiteral("SELECT %1 FROM UserLista").arg(Qvt2004RotinasBase::SqlNuloPor("MAX(NumListagem)", -1))),
      QStringList{"-1"});

  ASSERT_TRUE(
      conn->exec(QStringLiteral("INSERT INTO UserLista VALUES (1, 'ANA', %1), (2, 'ANA', 'M'), (3, 'ANA', 'L'), "
                                "(4, 'ANA', NULL), (5, 'RUI', %1)")
                     .arg(SqlTexto(QStringLiteral("")))));
  EXPECT_EQ(coluna(QStringLiteral("SELECT NumListagem FROM UserLista WHERE CodUser = 'ANA' %1ORDER BY NumListagem")
                       .arg(FiltroRegisto())),
            engine() == DbEngine::PostgreSQL ? QStringList({"1", "4"}) : QStringList({"1"}));
  EXPECT_EQ(coluna(QStringLiteral("SELECT %1 FROM UserLista WHERE NumListagem = 4")
                       .arg(Qvt2004RotinasBase::SqlNuloPor("NumListagem", 7))),
            QStringList{"4"});

  // A table and a column with blanks.
  const QString tabela = Qvt2004Configurar::NomeEntreColchetes(QStringLiteral("Centro Custo"));
  const QString campo = Qvt2004Configurar::NomeEntreColchetes(QStringLiteral("Nome Centro"));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE %1 (%2 VARCHAR(20))").arg(tabela, campo)));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('Fábrica')").arg(tabela, campo)));
  EXPECT_EQ(coluna(QStringLiteral("SELECT %2 FROM %1").arg(tabela, campo)), QStringList{"Fábrica"});
}

TEST_P(SqlLiteraisBase, TableOfAnotherDatabaseAfterAttach) {
  QString outra;
  auto documentos = testdb::openFresh(engine(), &outra);
  ASSERT_TRUE(documentos);
  ASSERT_TRUE(documentos->exec(QStringLiteral("CREATE TABLE Arquivo (Id INTEGER)")));
  ASSERT_TRUE(documentos->exec(QStringLiteral("INSERT INTO Arquivo VALUES (42)")));
  documentos.reset();

  ASSERT_TRUE(conn->attach(outra)) << conn->lastError().toStdString();
  EXPECT_EQ(
      coluna(
          QStringLiteral("SELECT Id FROM %1").arg(TabelaNaBase(QLatin1Char(' ') + outra, QStringLiteral("Arquivo ")))),
      QStringList{"42"});
  conn.reset();
  testdb::dropDatabase(engine(), outra);
}

QV_INSTANTIATE_DB_TEST(SqlLiteraisBase);
