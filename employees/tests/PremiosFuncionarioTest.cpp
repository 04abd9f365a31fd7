// An employee's prize of a period, on both engines: saved new with its lines
// (its id from its own insert, the lines numbered, blank ones left out),
// saved again with its lines replaced and its header kept, every refusal
// writing nothing (employee, period, a second prize, a prize or a normal slip
// processed or closed), a line whose code has left the employee's prize
// class saved as it stands, and a failure among the lines rolling the new
// header back.
#include "employees/PremiosFuncionario.h"

#include "employees/EmployeesSchema.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <functional>

namespace {

using namespace PremiosFuncionario;

constexpr int kMarco = 3;
constexpr int kPA = 20, kBonus = 21, kFora = 22;
constexpr int kAna = 1, kRui = 2;

class PremiosFuncionarioTest : public DbTest {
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
    exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, AbertoPeriodo, ActivoPeriodo) "
         "VALUES (3, 'Março', '2026-03-01', '2026-03-31', 1, 1)");
    for (const auto &[id, cod] : {std::pair{kPA, "PA"}, std::pair{kBonus, "BON"}, std::pair{kFora, "FORA"}})
      exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem) VALUES (?, ?, ?)",
           {id, QString::fromLatin1(cod), QString::fromLatin1(cod)});
    exec("INSERT INTO ClasseF (IdClasseF, CodClasseF, DescClasseF, IdRemResumo) VALUES (1, 'A', 'Produção', 20)");
    for (const auto &[rem, preco] : {std::pair{kPA, "10"}, std::pair{kBonus, "2.5"}})
      exec("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (1, ?, ?)",
           {rem, QString::fromLatin1(preco)});
    exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF) VALUES (1, '1', 'Ana', 1)");
    exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF) VALUES (2, '2', 'Rui', 1)");
    // Eva has left the staff (a situation of processing mode "1").
    exec("INSERT INTO Status (IdStatus, CodStatus, DescStatus, ProcessaStatus) VALUES (5, 'S', 'Saiu', '1')");
    exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES (3, '3', 'Eva', 1, "
         "5)");
    ctx.utilizador = QStringLiteral("UTILIZADOR_LONGO");
    ctx.relogio = &relogio;
  }
  void exec(const char *sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(QString::fromUtf8(sql), p)) << conn->lastError().toStdString();
  }
  int conta(const char *sql, const QVariantList &p = {}) {
    const QVariant v = conn->scalar(QString::fromUtf8(sql), p);
    EXPECT_TRUE(v.isValid()) << conn->lastError().toStdString();
    return v.toInt();
  }
  static Premio premio(int idPessoa = kAna) {
    Premio p;
    p.idPessoa = idPessoa;
    p.numPeriodo = kMarco;
    p.tipoRecibo = Normal;
    p.linhas = {Linha{kPA, 4, 5, *Money::parse(QStringLiteral("2.5")), *Money::parse(QStringLiteral("10.125"))},
                Linha{}, Linha{kBonus, 0, 0, Money::fromInt(3), *Money::parse(QStringLiteral("2.5"))}};
    return p;
  }
  // The prize's lines as "NLinhaPR:IdRem:quantity x unit".
  QStringList linhas(const QVariant &id) {
    QStringList l;
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT NLinhaPR, IdRem, QuantidadePR, VUnitarioPR FROM PremioLin WHERE "
                                           "IdPremio = ? ORDER BY NLinhaPR"),
                            {id}));
    while (q.next())
      l << QStringLiteral("%1:%2:%3x%4")
               .arg(q.value(0).toInt())
               .arg(q.value(1).toInt())
               .arg(Money::fromVariant(q.value(2)).toString(2), Money::fromVariant(q.value(3)).toString(3));
    return l;
  }

  RelogioFixo relogio{QDateTime(QDate(2026, 3, 20), QTime(9, 0))};
  Contexto ctx;
};

TEST_P(PremiosFuncionarioTest, APrizeIsSavedWithItsLinesAndSavedAgainWithTheLinesReplaced) {
  Premio p = premio();
  EXPECT_EQ(p.total().toString(4), QStringLiteral("32.8125")) << "2.5 x 10.125 + 3 x 2.5, unrounded";
  QString erro;
  ASSERT_EQ(Grava(*conn, ctx, p, erro), Resultado::Feito) << erro.toStdString();
  ASSERT_TRUE(p.id.isValid());
  // Another workstation's prize, inserted after: ours keeps its own id.
  Premio outro = premio(kRui);
  ASSERT_EQ(Grava(*conn, ctx, outro, erro), Resultado::Feito) << erro.toStdString();
  EXPECT_NE(outro.id, p.id);
  EXPECT_EQ(linhas(p.id), (QStringList{"1:20:2.50x10.125", "2:21:3.00x2.500"}));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloUser FROM Premio WHERE IdPremio = ?"), {p.id}).toString(),
            QStringLiteral("UTILIZADOR"));
  EXPECT_EQ(conta("SELECT EstadoRecibo FROM Premio WHERE IdPremio = ?", {p.id}), int(SemEstado));

  // Saved again: the lines replaced, the header as it was.
  Premio lido;
  ASSERT_TRUE(Procura(*conn, kAna, kMarco, lido, erro)) << erro.toStdString();
  EXPECT_EQ(lido.id, p.id);
  ASSERT_EQ(lido.linhas.size(), 2);
  lido.linhas.removeFirst();
  lido.tipoRecibo = Extra;
  exec("UPDATE PremioLin SET VDescontoPR = 5");
  ASSERT_EQ(Grava(*conn, ctx, lido, erro), Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(linhas(p.id), (QStringList{"1:21:3.00x2.500"}));
  EXPECT_EQ(conta("SELECT TipoRecibo FROM Premio WHERE IdPremio = ?", {p.id}), int(Normal));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin WHERE IdPremio = ? AND VDescontoPR = 0", {p.id}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Premio"), 2);
}

// Another workstation's prize with a higher id than ours, written before our
// read-back could run: on SQLite in the same statement (a trigger), on
// PostgreSQL already there (its sequence gives ours a lower id). Our prize
// and its lines keep our own id.
TEST_P(PremiosFuncionarioTest, ANewPrizeKeepsItsOwnIdThoughANewerRowExists) {
  if (engine() == DbEngine::SQLite)
    exec("CREATE TRIGGER OutroPosto AFTER INSERT ON Premio WHEN NEW.IdPessoa = 1 BEGIN INSERT INTO Premio (IdPremio, "
         "NumPeriodo, IdPessoa, IdRecibo, TipoRecibo, EstadoRecibo) VALUES (NEW.IdPremio + 50, 3, 2, 0, 0, 3); END");
  else
    exec("INSERT INTO Premio (IdPremio, NumPeriodo, IdPessoa, IdRecibo, TipoRecibo, EstadoRecibo) VALUES (50, 3, 2, 0, "
         "0, 3)");
  Premio p = premio();
  QString erro;
  ASSERT_EQ(Grava(*conn, ctx, p, erro), Resultado::Feito) << erro.toStdString();
  ASSERT_EQ(conta("SELECT COUNT(*) FROM Premio"), 2);
  ASSERT_LT(p.id.toInt(), conta("SELECT MAX(IdPremio) FROM Premio")) << "the other row is the newest";
  EXPECT_EQ(conta("SELECT IdPessoa FROM Premio WHERE IdPremio = ?", {p.id}), kAna);
  EXPECT_EQ(linhas(p.id), (QStringList{"1:20:2.50x10.125", "2:21:3.00x2.500"}));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin WHERE IdPremio <> ?", {p.id}), 0);
}

// A prize and its lines carry the database server's day as "yyyy-MM-dd",
// not the workstation's. Only the program's own clock asks the server, so on
// PostgreSQL the session is put in a time zone whose day is not the
// workstation's; SQLite's server is the workstation itself.
TEST_P(PremiosFuncionarioTest, APrizeAndItsLinesAreStampedWithTheServersDay) {
  ctx.relogio = &Relogio::sistema();
  const bool pg = engine() == DbEngine::PostgreSQL;
  const QString doPosto = QDate::currentDate().toString(Qt::ISODate);
  const QString sql = pg ? QStringLiteral("SELECT TO_CHAR(LOCALTIMESTAMP, 'YYYY-MM-DD')")
                         : QStringLiteral("SELECT date('now', 'localtime')");
  if (pg)
    for (const char *zona :
         {"SET TIME ZONE INTERVAL '+14:00' HOUR TO MINUTE", "SET TIME ZONE INTERVAL '-12:00' HOUR TO MINUTE"}) {
      exec(zona);
      if (conn->scalar(sql).toString() != doPosto)
        break;
    }
  const QString dia = conn->scalar(sql).toString();
  ASSERT_EQ(dia.size(), 10);
  if (pg) {
    ASSERT_NE(dia, doPosto) << "the server's day is not the workstation's";
  }
  Premio p = premio();
  QString erro;
  ASSERT_EQ(Grava(*conn, ctx, p, erro), Resultado::Feito) << erro.toStdString();
  const auto carimbos = [this](const char *tabela, const QVariant &id) {
    return conn
        ->scalar(QStringLiteral("SELECT MIN(ControloData) || ' ' || MAX(ControloData) || ' ' || MIN(Registo) || ' ' || "
                                "MAX(Registo) FROM %1 WHERE IdPremio = ?")
                     .arg(QString::fromLatin1(tabela)),
                 {id})
        .toString();
  };
  const QString esperado = QStringList{dia, dia, dia, dia}.join(QLatin1Char(' '));
  EXPECT_EQ(carimbos("Premio", p.id), esperado);
  EXPECT_EQ(carimbos("PremioLin", p.id), esperado);
}

TEST_P(PremiosFuncionarioTest, ARefusedSaveWritesNothing) {
  Premio guardado = premio();
  QString erro;
  ASSERT_EQ(Grava(*conn, ctx, guardado, erro), Resultado::Feito) << erro.toStdString();
  const QStringList antes = linhas(guardado.id);
  struct Caso {
    const char *nome;
    std::function<void(Premio &, Contexto &)> muda;
    const char *preparar;
    const char *texto;
  };
  const Caso casos[] = {
      {"unknown employee", [](Premio &p, Contexto &) { p.idPessoa = 9; }, nullptr, "funcionário válido"},
      {"an employee who left",
       [](Premio &p, Contexto &) {
         p.idPessoa = 3;
         p.id = QVariant();
       },
       nullptr, "funcionário válido"},
      {"no period", [](Premio &p, Contexto &) { p.numPeriodo = 7; }, nullptr, "Período não seleccionado"},
      {"a second prize", [](Premio &p, Contexto &) { p.id = QVariant(); }, nullptr, "já tem um prémio"},
      {"the prize processed", [](Premio &, Contexto &) {}, "UPDATE Premio SET EstadoRecibo = 1", "recibo processado"},
      {"the prize closed", [](Premio &, Contexto &) {}, "UPDATE Premio SET EstadoRecibo = 2", "recibo processado"},
      {"the normal slip processed", [](Premio &, Contexto &) {},
       "INSERT INTO Recibos (IdPessoa, NumPeriodo, NumRecibo, EstadoRecibo, TipoRecibo) VALUES (1, 3, 1, 1, 0)",
       "recibo processado"},
  };
  for (const Caso &c : casos) {
    exec("UPDATE Premio SET EstadoRecibo = 3");
    exec("DELETE FROM Recibos");
    if (c.preparar)
      exec(c.preparar);
    Premio p = guardado;
    p.linhas = {Linha{kBonus, 0, 0, Money::fromInt(1), Money::fromInt(1)}, Linha{}, Linha{kPA, 0, 0, {}, {}}};
    Contexto x = ctx;
    c.muda(p, x);
    const QVariant id = p.id;
    EXPECT_EQ(Grava(*conn, x, p, erro), Resultado::Recusado) << c.nome;
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.texto))) << c.nome << ": " << erro.toStdString();
    EXPECT_EQ(p.id, id) << c.nome;
    EXPECT_EQ(linhas(guardado.id), antes) << c.nome;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Premio"), 1) << c.nome;
  }
  // An open slip, or one of another kind, does not lock the prize.
  exec("UPDATE Premio SET EstadoRecibo = 0");
  exec("DELETE FROM Recibos");
  exec("INSERT INTO Recibos (IdPessoa, NumPeriodo, NumRecibo, EstadoRecibo, TipoRecibo) VALUES (1, 3, 1, 0, 0)");
  exec("INSERT INTO Recibos (IdPessoa, NumPeriodo, NumRecibo, EstadoRecibo, TipoRecibo) VALUES (1, 3, 2, 1, 1)");
  EXPECT_EQ(Grava(*conn, ctx, guardado, erro), Resultado::Feito) << erro.toStdString();
}

// The codes offered to a line: the remunerations of a class that still
// exists, never a deduction line of the class, and nothing once the class is
// deleted (its lines left behind).
TEST_P(PremiosFuncionarioTest, OnlyTheRemunerationsOfAnExistingClassAreOffered) {
  exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem, TipoCodRem) VALUES (23, 'ADESC', 'Desconto', 1)");
  exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem) VALUES (24, 'ANT', 'Antiguidade')");
  exec("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (1, 23, 1)");
  exec("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (1, 24, 7.5)");
  const auto oferecidos = [this] {
    QList<CodigoClasse> l;
    QString erro;
    EXPECT_TRUE(CodigosDaClasse(*conn, kAna, l, erro)) << erro.toStdString();
    QStringList t;
    for (const CodigoClasse &c : l)
      t << QStringLiteral("%1:%2:%3").arg(c.id).arg(c.codigo, c.preco.toString(2));
    return t;
  };
  EXPECT_EQ(oferecidos(), (QStringList{"24:ANT:7.50", "21:BON:2.50", "20:PA:10.00"})) << "in code order, no deduction";
  exec("DELETE FROM ClasseF WHERE IdClasseF = 1");
  EXPECT_TRUE(oferecidos().isEmpty());
}

// A line keeps its stored pay code whatever has become of the employee's
// class since: a prize entered before he changed class, before a line of his
// class went or before his class was deleted is saved again as it stands.
TEST_P(PremiosFuncionarioTest, ALineWhoseCodeLeftTheEmployeesClassIsSavedAgainUnchanged) {
  exec("INSERT INTO ClasseF (IdClasseF, CodClasseF, DescClasseF, IdRemResumo) VALUES (2, 'B', 'Vendas', 22)");
  exec("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (2, ?, 4)", {kFora});
  struct Caso {
    const char *nome;
    const char *muda;
  };
  const Caso casos[] = {
      {"the employee moved to another class", "UPDATE Funcionario SET IdClasseF = 2 WHERE IdPessoa = 1"},
      {"the class's line of the code removed", "DELETE FROM ClasseFLin WHERE IdClasseF = 1 AND IdRemCLF = 21"},
      {"the class deleted", "DELETE FROM ClasseF WHERE IdClasseF = 1"},
      {"the employee left without a class", "UPDATE Funcionario SET IdClasseF = 0 WHERE IdPessoa = 1"},
  };
  for (const Caso &c : casos) {
    exec("DELETE FROM PremioLin");
    exec("DELETE FROM Premio");
    exec("DELETE FROM ClasseFLin WHERE IdClasseF = 1");
    exec("DELETE FROM ClasseF WHERE IdClasseF = 1");
    exec("INSERT INTO ClasseF (IdClasseF, CodClasseF, DescClasseF, IdRemResumo) VALUES (1, 'A', 'Produção', 20)");
    for (const int rem : {kPA, kBonus})
      exec("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (1, ?, 1)", {rem});
    exec("UPDATE Funcionario SET IdClasseF = 1 WHERE IdPessoa = 1");
    Premio p = premio();
    QString erro;
    ASSERT_EQ(Grava(*conn, ctx, p, erro), Resultado::Feito) << c.nome << ": " << erro.toStdString();
    const QStringList antes = linhas(p.id);
    exec(c.muda);
    Premio lido;
    ASSERT_TRUE(Procura(*conn, kAna, kMarco, lido, erro)) << c.nome << ": " << erro.toStdString();
    EXPECT_EQ(Grava(*conn, ctx, lido, erro), Resultado::Feito) << c.nome << ": " << erro.toStdString();
    EXPECT_EQ(linhas(p.id), antes) << c.nome;
    EXPECT_EQ(antes, (QStringList{"1:20:2.50x10.125", "2:21:3.00x2.500"})) << c.nome;
  }
}

TEST_P(PremiosFuncionarioTest, AFailureAmongTheLinesRollsTheNewPrizeBack) {
  exec("DROP TABLE PremioLin");
  Premio p = premio();
  QString erro;
  EXPECT_EQ(Grava(*conn, ctx, p, erro), Resultado::Falhou);
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_FALSE(p.id.isValid());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Premio"), 0);
}

// Two workstations save a new prize of one employee and period at once: the
// second waits for the first, finds its prize and is told so, and the period
// keeps one prize.
TEST_P(PremiosFuncionarioTest, TheSecondOfTwoWorkstationsSavingOnePrizeIsToldAndWritesNothing) {
  Premio p = premio();
  QString erro;
  Resultado r = Resultado::Feito;
  const bool esperou = testdb::doisPostos(
      testdb::connectionString(engine(), dbName),
      {QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE IdPessoa = 1") + conn->dialect().rowLock(),
       QStringLiteral("INSERT INTO Premio (NumPeriodo, IdPessoa, IdRecibo, TipoRecibo, EstadoRecibo) VALUES (3, 1, 0, "
                      "0, 3)")},
      [&](DbConnection &cn) { r = Grava(cn, ctx, p, erro); });
  EXPECT_TRUE(esperou) << "the second save went ahead while the first one held the employee";
  EXPECT_EQ(r, Resultado::Recusado) << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("já tem um prémio neste período"))) << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("outro posto de trabalho gravou-o entretanto"))) << erro.toStdString();
  EXPECT_FALSE(p.id.isValid()) << "the card keeps its new prize";
  EXPECT_EQ(p.linhas.size(), 3);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Premio WHERE IdPessoa = 1 AND NumPeriodo = 3"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 0);
}

QV_INSTANTIATE_DB_TEST(PremiosFuncionarioTest);

} // namespace
