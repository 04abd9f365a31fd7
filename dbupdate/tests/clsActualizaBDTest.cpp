// The automatic updates at the menu adjustment, on both engines: on a year
// that lacks them they run in order, each in its own transaction, on the
// caller's connection (its open transaction kept) or on one of their own; the
// slip lines get the employer's bases and recalculated contributions; a second
// call runs nothing; an update that fails leaves the database as it was, says
// which one failed and is tried again the next time.
#include "dbupdate/clsActualizaBD.h"

#include "core/Sessao.h"
#include "dbupdate/ListaPassos.h"
#include "dbupdate/MotorActualizacao.h"
#include "declarations/AnualSchema.h"
#include "declarations/DeclaracaoAnual.h"
#include "declarations/MensalSchema.h"
#include "payroll/TiposRendimento.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

namespace {

class clsActualizaBDTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // A year made before the two updates.
    for (const char *sql :
         {"ALTER TABLE TipoFalta DROP COLUMN TemRemFalta", "ALTER TABLE TipoFalta DROP COLUMN IdRemFalta",
          "ALTER TABLE ResumoRecibo DROP COLUMN TSujSSEmp", "ALTER TABLE LinhasRecibos DROP COLUMN ValIsentoSSEmp",
          "ALTER TABLE LinhasRecibos DROP COLUMN OkLinha", "ALTER TABLE CodRemuneracoes DROP COLUMN SemLimite"})
      exec(sql);
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('001', 'Vencimento Base')");
    exec("INSERT INTO ResumoRecibo (IdRecibo, TSujSS, TNaoSujSS, TxSSPessoa, TxSSEmpresa) VALUES (1, 1500, 20, 11, "
         "23.75)");
    // Line 1 differs for the employer; line 2 is subject alike; line 3 has no slip totals.
    exec("INSERT INTO LinhasRecibos (IdRecibo, SujSS, ValSujSS, ValSujSSEmp, ValIsentoSS, TxSSPessoa, TxSSEmpresa, "
         "ValSSPessoa, ValSSEmpresa) VALUES (1, 2, 1000, 1000, 5, 0, 0, 0, 0), (1, 1, 500, 500, 0, 11, 23.75, 55, "
         "118.75), (2, 3, 200, 200, 0, 10, 20, 0, 0), (1, 4, 333.33, 333.33, 0, 0, 0, 0, 0)");
  }
  void exec(const char *sql) {
    ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << sql << conn->lastError().toStdString();
  }
  QString valor(const char *sql) { return Money::fromVariant(conn->scalar(QString::fromUtf8(sql))).toString(2); }
};

TEST_P(clsActualizaBDTest, TheDueUpdatesRunOnceOnTheCallersConnection) {
  clsActualizaBD a;
  QStringList titulos;
  QList<int> maximos;
  int paragens = 0;
  a.OnBegin = [&](int m, const QString &t) {
    titulos << t;
    maximos << m;
  };
  a.OnStop = [&](bool &ok) { paragens += ok ? 1 : 100; };
  int execucoes = 0;
  a.OnExecute = [&] { ++execucoes; };
  ASSERT_TRUE(a.FazActualizacaoSS(conn.get())) << a.Mensagem.toStdString();
  // Each update's own count of notices: 13, 5 and 3.
  EXPECT_EQ(execucoes, 21);
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("Novos campos descontos p/ segurança social"),
                                  QStringLiteral("Recalcular linhas de recibos - v1"),
                                  QStringLiteral("Remuneracão sem limite - v1")}));
  EXPECT_EQ(maximos, (QList<int>{12, 12, 4}));
  EXPECT_EQ(paragens, 4);
  // The pay codes' flag, off for the code there and for one added later.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT SemLimite FROM CodRemuneracoes WHERE CodRem = '001'")).toInt(), 0);
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('002', 'Prémio')");
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT SemLimite FROM CodRemuneracoes WHERE CodRem = '002'")).toInt(), 0);
  EXPECT_EQ(valor("SELECT TSujSSEmp FROM ResumoRecibo"), QStringLiteral("1500.00"));
  EXPECT_EQ(valor("SELECT ValIsentoSSEmp FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("0.00"));
  EXPECT_EQ(valor("SELECT ValSSPessoa FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("110.00"));
  EXPECT_EQ(valor("SELECT ValSSEmpresa FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("237.50"));
  EXPECT_EQ(valor("SELECT OkLinha FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("2.00"));
  // A line subject alike is only marked.
  EXPECT_EQ(valor("SELECT OkLinha FROM LinhasRecibos WHERE SujSS = 1"), QStringLiteral("1.00"));
  EXPECT_EQ(valor("SELECT ValSSEmpresa FROM LinhasRecibos WHERE SujSS = 1"), QStringLiteral("118.75"));
  // Without slip totals: its own rates, its contributions recomputed.
  EXPECT_EQ(valor("SELECT TxSSPessoa FROM LinhasRecibos WHERE SujSS = 3"), QStringLiteral("10.00"));
  EXPECT_EQ(valor("SELECT ValSSPessoa FROM LinhasRecibos WHERE SujSS = 3"), QStringLiteral("20.00"));
  EXPECT_EQ(valor("SELECT ValSSEmpresa FROM LinhasRecibos WHERE SujSS = 3"), QStringLiteral("40.00"));
  // The contributions are rounded to the cent as they are stored: 36.6663 and 79.1658...
  auto exacto = [&](const char *sql) { return Money::fromVariant(conn->scalar(QString::fromUtf8(sql))); };
  EXPECT_EQ(exacto("SELECT ValSSPessoa FROM LinhasRecibos WHERE SujSS = 4"), *Money::parse(QStringLiteral("36.67")));
  EXPECT_EQ(exacto("SELECT ValSSEmpresa FROM LinhasRecibos WHERE SujSS = 4"), *Money::parse(QStringLiteral("79.17")));

  // Again, inside the caller's own transaction: nothing runs, the transaction is the caller's still.
  DbTransaction tx(*conn);
  exec("UPDATE LinhasRecibos SET ValSSPessoa = 1 WHERE SujSS = 2");
  titulos.clear();
  clsActualizaBD b;
  b.OnBegin = [&](int, const QString &t) { titulos << t; };
  EXPECT_TRUE(b.FazActualizacaoSS(conn.get()));
  EXPECT_TRUE(titulos.isEmpty());
  EXPECT_EQ(conn->transactionDepth(), 1);
  tx.rollback();
  EXPECT_EQ(valor("SELECT ValSSPessoa FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("110.00"));
}

// A year that had the employer's bases already: the recalculation takes the
// employer's own base for the employer's part and the exempt rest from it.
TEST_P(clsActualizaBDTest, TheRecalculationTakesTheEmployersOwnBase) {
  for (const char *sql :
       {"ALTER TABLE TipoFalta ADD COLUMN TemRemFalta SMALLINT", "ALTER TABLE TipoFalta ADD COLUMN IdRemFalta INTEGER",
        "ALTER TABLE ResumoRecibo ADD COLUMN TSujSSEmp NUMERIC(15, 2)",
        "ALTER TABLE LinhasRecibos ADD COLUMN ValIsentoSSEmp NUMERIC(15, 2)",
        "UPDATE LinhasRecibos SET ValSujSSEmp = 800 WHERE SujSS = 2"})
    exec(sql);
  clsActualizaBD a;
  QStringList titulos;
  a.OnBegin = [&](int, const QString &t) { titulos << t; };
  ASSERT_TRUE(a.FazActualizacaoSS(conn.get())) << a.Mensagem.toStdString();
  EXPECT_EQ(titulos.value(0), QStringLiteral("Recalcular linhas de recibos - v1"));
  EXPECT_EQ(valor("SELECT ValIsentoSSEmp FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("200.00"));
  EXPECT_EQ(valor("SELECT ValSSPessoa FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("110.00"));
  EXPECT_EQ(valor("SELECT ValSSEmpresa FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("190.00"));
}

TEST_P(clsActualizaBDTest, AFailedUpdateIsToldLeavesNothingAndRunsAgainNextTime) {
  // The first update cannot run: a table it extends is missing, so its
  // marker's probe fails, the update runs and its first column is refused.
  exec("DROP TABLE ResumoRecibo");
  clsActualizaBD a;
  QString info;
  a.OnError = [&](const QString &i, const QString &) { info = i; };
  EXPECT_FALSE(a.FazActualizacaoSS(conn.get()));
  EXPECT_TRUE(a.Mensagem.startsWith(QStringLiteral("CREATE: "))) << a.Mensagem.toStdString();
  EXPECT_TRUE(info.startsWith(QStringLiteral("Problemas ao criar a estrutura das Tabelas: ALTER TABLE ResumoRecibo")))
      << info.toStdString();
  EXPECT_FALSE(conn->columnExists(QStringLiteral("TipoFalta"), QStringLiteral("TemRemFalta")));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("LinhasRecibos"), QStringLiteral("OkLinha")));
  EXPECT_EQ(valor("SELECT ValSujSS FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("1000.00"));
  // Its own connection, a time-out raised to 120 seconds; a string that does not open is told.
  clsActualizaBD b;
  b.setTempoConn(30);
  EXPECT_EQ(b.TempoConn(), 120);
  b.ConnectionString = QStringLiteral("Provider=SQLite;Data Source=/nao/existe;DATABASE=nada");
  EXPECT_FALSE(b.FazActualizacaoSS(nullptr));
  EXPECT_TRUE(b.Mensagem.startsWith(QStringLiteral("LIGAÇÃO:"))) << b.Mensagem.toStdString();
}

// A statement of an update that fails: the message is the phase's word and
// the reason, the notice the phase's text and the statement; nothing stays.
TEST_P(clsActualizaBDTest, AFailingStatementIsToldByItsPhase) {
  exec("ALTER TABLE ResumoRecibo DROP COLUMN TNaoSujSS");
  clsActualizaBD a;
  QString info;
  a.OnError = [&](const QString &i, const QString &) { info = i; };
  // The work is told as it goes: the statements before the failing one were told.
  int execucoes = 0;
  a.OnExecute = [&] { ++execucoes; };
  EXPECT_FALSE(a.FazActualizacaoSS(conn.get()));
  EXPECT_GT(execucoes, 0);
  EXPECT_LT(execucoes, 12);
  EXPECT_TRUE(a.Mensagem.startsWith(QStringLiteral("UPDATE : "))) << a.Mensagem.toStdString();
  EXPECT_EQ(info, QStringLiteral("Problemas ao Actualizar as Tabelas: UPDATE ResumoRecibo SET TSujSSEmp = TSujSS, "
                                 "TNaoSujSSEmp = TNaoSujSS"));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("TipoFalta"), QStringLiteral("TemRemFalta")));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("CodRemuneracoes"), QStringLiteral("SemLimite")));
}

// The 2013 income types that the start-up check adds carry the clerk and the
// day it gives, as they are: a session without a clerk code writes none. The
// step as declared, given neither, does not run.
TEST_P(clsActualizaBDTest, The2013IncomeTypesAreStampedWithTheClerkAndTheDay) {
  const struct {
    const char *utilizador;
    QDate dia;
  } casos[] = {{"ANA", QDate(2031, 2, 28)}, {"", QDate(2031, 3, 1)}, {"O'NEIL", QDate(2031, 3, 2)}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.utilizador);
    exec("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem");
    exec("DELETE FROM TipoRendimento");
    clsActualizaBD a;
    a.Utilizador = QString::fromUtf8(c.utilizador);
    a.Dia = c.dia;
    ASSERT_TRUE(a.FazActFile2013(*conn)) << a.Mensagem.toStdString();
    const QString dia = c.dia.toString(Qt::ISODate);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE ControloUser = ? "
                                          "AND Registo = ? AND ControloData = ?"),
                           {a.Utilizador.replace(QLatin1Char('\''), QStringLiteral("´")), dia, dia})
                  .toInt(),
              7);
  }
  exec("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem");
  for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::CompanyYear))
    if (p.indice == 57) {
      EXPECT_FALSE(MotorActualizacao::executa(*conn, SchemaCatalogue::of(DatabaseKind::CompanyYear), p).ok);
    }
  EXPECT_FALSE(conn->columnExists(QStringLiteral("CodRemuneracoes"), QStringLiteral("AnoRRem")));
}

// Every update of the declaration's tables tells its beginning (12, the
// declaration's title), each piece of work and its end; one that finds
// nothing to do tells its beginning alone, and a failure its text and reason
// before its end with False.
TEST_P(clsActualizaBDTest, EachDeclarationUpdateToldItsNoticesUnderTheDeclarationsTitle) {
  QStringList ouvidos;
  const auto ouve = [&ouvidos](auto &a) {
    a.OnBegin = [&ouvidos](int maximo, const QString &titulo) {
      ouvidos << QStringLiteral("%1 %2").arg(maximo).arg(titulo);
    };
    a.OnExecute = [&ouvidos] { ouvidos << QStringLiteral("+"); };
    a.OnStop = [&ouvidos](bool ok) { ouvidos << (ok ? QStringLiteral("fim") : QStringLiteral("falhou")); };
    a.OnError = [&ouvidos](const QString &info, const QString &msg) {
      ouvidos << (info.startsWith(QStringLiteral("Problemas ao ")) && !msg.isEmpty() ? QStringLiteral("erro")
                                                                                     : QStringLiteral("erro? ") + info);
    };
  };
  const QString inicio = QStringLiteral("12 Gerar Ficheiro Mensal de Remunerações");
  const auto resume = [&ouvidos] {
    const QString r = ouvidos.join(QLatin1Char(' '));
    ouvidos.clear();
    return r;
  };
  const QString mais = QStringLiteral("+ ");
  exec("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem");
  {
    clsActualizaBD a;
    a.Utilizador = QStringLiteral("ANA");
    a.Dia = QDate(2031, 2, 28);
    ouve(a);
    ASSERT_TRUE(a.FazActFile2013(*conn)) << a.Mensagem.toStdString();
    EXPECT_EQ(resume(), inicio + QLatin1Char(' ') + mais.repeated(7) + QStringLiteral("fim"));
    ASSERT_TRUE(a.FazActFile2013(*conn));
    EXPECT_EQ(resume(), inicio);
    exec("DROP TABLE DMRLinha");
    exec("DROP TABLE DMR");
    // Each notice once its piece of work is done: the first before the transaction, then the declarations'
    // table (its defaults and code index with it), the lines' table, the defaults, the code index and the lines'
    // key.
    a.OnExecute = [&] {
      const bool emTransaccao = conn->transactionDepth() > 0;
      const bool dmr = conn->tableExists(QStringLiteral("DMR"));
      const bool linhas = conn->tableExists(QStringLiteral("DMRLinha"));
      bool indice = false;
      if (dmr) {
        // The code index refuses a second declaration of one code; the probe is undone.
        DbTransaction sonda(*conn);
        indice = conn->exec(QStringLiteral("INSERT INTO DMR (CodDMR) VALUES ('X')")) &&
                 !conn->exec(QStringLiteral("INSERT INTO DMR (CodDMR) VALUES ('X')"));
        sonda.rollback();
      }
      ouvidos << QStringLiteral("%1%2%3%4")
                     .arg(emTransaccao ? QStringLiteral("t") : QStringLiteral("-"))
                     .arg(dmr ? 1 : 0)
                     .arg(linhas ? 1 : 0)
                     .arg(indice ? 1 : 0);
    };
    ASSERT_TRUE(a.FazActDMR2013(*conn)) << a.Mensagem.toStdString();
    EXPECT_EQ(resume().toStdString(), (inicio + QStringLiteral(" -000 t101 t111 t111 t111 t111 fim")).toStdString());
    ASSERT_TRUE(a.FazActDMR2013(*conn));
    EXPECT_EQ(resume(), inicio);
  }
  AvisosActualizacao avisos;
  ouve(avisos);
  QString erro;
  exec("DELETE FROM TipoRendimento");
  ASSERT_TRUE(MensalSchema::preencheTiposRendimento(*conn, QStringLiteral("ANA"), QDate(2014, 3, 1), erro, avisos))
      << erro.toStdString();
  EXPECT_EQ(resume(), inicio + QLatin1Char(' ') + mais.repeated(3) + QStringLiteral("fim"));
  ASSERT_TRUE(MensalSchema::preencheTiposRendimento(*conn, QStringLiteral("ANA"), QDate(2014, 3, 1), erro, avisos));
  EXPECT_EQ(resume(), inicio);
  ASSERT_TRUE(TiposRendimento::Portaria15A2014(*conn, 2013, QStringLiteral("ANA"), erro, testdb::relogio(), avisos));
  EXPECT_EQ(resume(), inicio);
  ASSERT_TRUE(TiposRendimento::Portaria15A2014(*conn, 2014, QStringLiteral("ANA"), erro, testdb::relogio(), avisos))
      << erro.toStdString();
  EXPECT_EQ(resume(), inicio + QLatin1Char(' ') + mais.repeated(2) + QStringLiteral("fim"));
  ASSERT_TRUE(TiposRendimento::Portaria15A2014(*conn, 2014, QStringLiteral("ANA"), erro, testdb::relogio(), avisos));
  EXPECT_EQ(resume(), inicio);
  // Without the types' table the 2014 types cannot be looked for.
  exec("DROP TABLE TipoRendimento");
  EXPECT_FALSE(TiposRendimento::Portaria15A2014(*conn, 2014, QStringLiteral("ANA"), erro, testdb::relogio(), avisos));
  EXPECT_EQ(resume(), inicio + QStringLiteral(" erro falhou"));
  if (engine() == DbEngine::PostgreSQL) {
    // An empty table a view holds cannot be dropped, so it cannot be made again: the notice names the statement.
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, TiposRendimento::Tabela()));
    exec("CREATE VIEW VistaTipos AS SELECT * FROM TipoRendimento");
    QString info;
    avisos.OnError = [&info](const QString &i, const QString &) { info = i; };
    EXPECT_FALSE(MensalSchema::preencheTiposRendimento(*conn, QStringLiteral("ANA"), QDate(2014, 3, 1), erro, avisos));
    EXPECT_TRUE(
        info.startsWith(QStringLiteral("Problemas ao criar a estrutura das Tabelas: CREATE TABLE TipoRendimento")) &&
        info.contains(QStringLiteral("CodRend")))
        << info.toStdString();
    exec("DROP VIEW VistaTipos");
  }
}

// Each pay code takes its income types from its flags by the types' codes
// (whatever ids the year gave them), the later rule winning: the travel
// allowances over the end of contract over the meal allowance; a flag stored
// as -1 counts as set. Only the run that brings the columns recodes: a type
// the clerk chose afterwards stays. The centres get the tax number only where
// they have none; the types already there keep their ids.
TEST_P(clsActualizaBDTest, The2013UpdateGivesEachPayCodeItsTypesByItsFlagsOnce) {
  for (const char *c : {"AnoRRem", "IdTR1Rem", "IdTR2Rem"})
    exec(QStringLiteral("ALTER TABLE CodRemuneracoes DROP COLUMN %1").arg(QLatin1String(c)).toUtf8().constData());
  exec("DELETE FROM TipoRendimento");
  exec("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('B', 'Outro'), ('A22', 'Ajudas (do escritório)')");
  exec("INSERT INTO CRSS (CodCRSS, DescCRSS, NifCRSS) VALUES ('C1', 'Lisboa', NULL), ('C2', 'Porto', ''), "
       "('C3', 'Açores', '501234567')");
  const struct {
    const char *codigo;
    int sr, ind, ajcp, ajce;
    const char *segundo;
  } casos[] = {{"P0", 0, 0, 0, 0, "-"},   {"P1", 1, 0, 0, 0, "A21"}, {"P2", -1, 0, 0, 0, "A21"},
               {"P3", 0, 1, 0, 0, "A20"}, {"P4", 0, 0, 1, 0, "A22"}, {"P5", 0, 1, 0, 1, "A22"},
               {"P6", 1, 1, 0, 0, "A20"}, {"P7", 1, 0, 0, 1, "A22"}};
  for (const auto &c : casos)
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, SR, IND, AJCP, AJCE) "
                                          "VALUES (?, 'Código', ?, ?, ?, ?)"),
                           {QString::fromLatin1(c.codigo), c.sr, c.ind, c.ajcp, c.ajce}))
        << conn->lastError().toStdString();
  clsActualizaBD a;
  a.Utilizador = QStringLiteral("ANA");
  a.Dia = QDate(2031, 2, 28);
  ASSERT_TRUE(a.FazActFile2013(*conn)) << a.Mensagem.toStdString();
  const auto tipos = [this](const char *codigo) {
    return conn
        ->scalar(QStringLiteral("SELECT CAST(C.AnoRRem AS INTEGER) || ' ' || COALESCE(T1.CodRend, '-') || ' ' || "
                                "COALESCE(T2.CodRend, '-') FROM CodRemuneracoes C LEFT JOIN TipoRendimento T1 ON "
                                "T1.IdRend = C.IdTR1Rem LEFT JOIN TipoRendimento T2 ON T2.IdRend = C.IdTR2Rem WHERE "
                                "C.CodRem = ?"),
                 {QString::fromLatin1(codigo)})
        .toString();
  };
  for (const auto &c : casos)
    EXPECT_EQ(tipos(c.codigo), QStringLiteral("0 A ") + QLatin1String(c.segundo)) << c.codigo;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescRend FROM TipoRendimento WHERE CodRend = 'A22'")).toString(),
            QStringLiteral("Ajudas (do escritório)"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")).toInt(), 8)
      << "the six missing of the seven, beside the two there";
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A' AND ControloUser = "
                                        "'ANA' AND Registo = '2031-02-28'"))
                .toInt(),
            1);
  QStringList nifs;
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT NifCRSS FROM CRSS ORDER BY CodCRSS")));
  while (q.next())
    nifs << q.value(0).toString();
  EXPECT_EQ(nifs, (QStringList{"500715505", "500715505", "501234567"}));

  // Run again (the start-up check on another workstation): the clerk's choice stays.
  exec("UPDATE CodRemuneracoes SET IdTR2Rem = 0 WHERE CodRem = 'P1'");
  clsActualizaBD b;
  b.Utilizador = QStringLiteral("RUI");
  b.Dia = QDate(2031, 3, 1);
  ASSERT_TRUE(b.FazActFile2013(*conn)) << b.Mensagem.toStdString();
  EXPECT_EQ(tipos("P1"), QStringLiteral("0 A -"));
  EXPECT_EQ(tipos("P5"), QStringLiteral("0 A A22"));
}

// A year whose pay codes already carry their types but whose centres lack the
// tax number column (the state the start-up check runs the update on): the
// column comes and the centres without a number get it, the pay codes keep
// their types.
TEST_P(clsActualizaBDTest, The2013UpdateGivesTheCentresTheTaxNumberWhenOnlyItIsMissing) {
  exec("ALTER TABLE CRSS DROP COLUMN NifCRSS");
  exec("INSERT INTO CRSS (CodCRSS, DescCRSS) VALUES ('C1', 'Lisboa'), ('C2', 'Porto')");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR1Rem, IdTR2Rem) VALUES ('P1', 'Código', 7, 9)");
  clsActualizaBD a;
  a.Utilizador = QStringLiteral("ANA");
  a.Dia = QDate(2031, 2, 28);
  ASSERT_TRUE(a.FazActFile2013(*conn)) << a.Mensagem.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CRSS WHERE NifCRSS = '500715505'")).toInt(), 2);
  EXPECT_EQ(
      conn->scalar(QStringLiteral("SELECT IdTR1Rem * 10 + IdTR2Rem FROM CodRemuneracoes WHERE CodRem = 'P1'")).toInt(),
      79);
}

// The 2013 update tells each piece of work once it is done: where the
// rebuilding's drops stood (before its transaction), the pay codes' columns,
// the types' table, the centres' columns, their defaults (declared with the
// columns), the types added and the updates. A type that cannot be added is
// told as a change to the structure with its INSERT, a centre's tax number
// that cannot be given as an update with its UPDATE; each after the notices
// of the work before it, the message the error's description alone.
TEST_P(clsActualizaBDTest, The2013UpdateTellsEachPieceOfWorkOnceItIsDone) {
  QStringList ouvidos;
  const auto colunas = [this](const char *tabela, std::initializer_list<const char *> nomes) {
    QStringList tem;
    EXPECT_TRUE(MotorActualizacao::colunasDe(*conn, QString::fromLatin1(tabela), tem));
    int n = 0;
    for (const char *c : nomes)
      n += tem.contains(QString::fromLatin1(c), Qt::CaseInsensitive) ? 1 : 0;
    return n;
  };
  const auto conta = [this](const char *sql) { return conn->scalar(QString::fromUtf8(sql)).toString(); };
  // What the year holds at a notice: the pay codes' columns, the types (or
  // "-" without the table), the centres' columns; then the centres with the
  // tax number and the pay codes with a type, once their columns are there.
  const auto estado = [&] {
    const int codigos = colunas("CodRemuneracoes", {"AnoRRem", "IdTR1Rem", "IdTR2Rem"});
    const int centros = colunas("CRSS", {"NifCRSS", "ObsCRSS"});
    bool tabela = false;
    EXPECT_TRUE(MotorActualizacao::tabelaExiste(*conn, QStringLiteral("TipoRendimento"), tabela));
    QString e = QStringLiteral("%1 %2 %3")
                    .arg(codigos)
                    .arg(tabela ? conta("SELECT COUNT(*) FROM TipoRendimento") : QStringLiteral("-"))
                    .arg(centros);
    if (centros == 2)
      e += QStringLiteral(" nif") + conta("SELECT COUNT(*) FROM CRSS WHERE NifCRSS = '500715505'");
    if (codigos == 3)
      e += QStringLiteral(" tipo") + conta("SELECT COUNT(*) FROM CodRemuneracoes WHERE IdTR1Rem > 0");
    return e;
  };
  const auto ouve = [&](clsActualizaBD &a) {
    a.Utilizador = QStringLiteral("ANA");
    a.Dia = QDate(2031, 2, 28);
    a.OnExecute = [&] { ouvidos << estado(); };
    a.OnStop = [&](bool &ok) { ouvidos << (ok ? QStringLiteral("fim") : QStringLiteral("falhou")); };
    a.OnError = [&](const QString &info, const QString &msg) {
      ouvidos << QStringLiteral("erro ") + info;
      EXPECT_EQ(msg, a.Mensagem);
      EXPECT_FALSE(msg.isEmpty());
    };
  };
  exec("INSERT INTO CRSS (CodCRSS, DescCRSS) VALUES ('C1', 'Lisboa'), ('C2', 'Porto')");
  exec("DROP TABLE TipoRendimento");
  for (const char *sql : {"ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem",
                          "ALTER TABLE CodRemuneracoes DROP COLUMN "
                          "IdTR1Rem",
                          "ALTER TABLE CodRemuneracoes DROP COLUMN IdTR2Rem", "ALTER TABLE CRSS DROP COLUMN NifCRSS",
                          "ALTER TABLE CRSS DROP COLUMN ObsCRSS"})
    exec(sql);
  {
    clsActualizaBD a;
    ouve(a);
    ASSERT_TRUE(a.FazActFile2013(*conn)) << a.Mensagem.toStdString();
    EXPECT_EQ(ouvidos.join(QStringLiteral(" | ")),
              (QStringList{"0 - 0", "3 - 0 tipo0", "3 0 0 tipo0", "3 0 2 nif0 tipo0", "3 0 2 nif0 tipo0",
                           "3 7 2 nif0 tipo0", "3 7 2 nif2 tipo1", "fim"}
                   .join(QStringLiteral(" | "))));
  }
  // The statement that failed, its values written in.
  const QString insere = QString::fromUtf8(
      "Problemas ao modificar a estrutura das Tabelas: INSERT INTO TipoRendimento (CodRend, DescRend, ObsRend, "
      "ControloData, Registo, ControloUser)  VALUES ('A', 'Rendimentos de trabalho dependente', 'Rendimentos de "
      "trabalho dependente (incluindo os dispensados de retenção)', '2031-02-28', '2031-02-28', 'ANA') ");
  const QString nif = QStringLiteral("Problemas ao Actualizar as Tabelas: UPDATE CRSS SET NifCRSS = '500715505' WHERE "
                                     "NifCRSS IS NULL OR NifCRSS = ''");
  const struct {
    const char *nome;
    QStringList preparar, desfazer;
    int avisos;
    QString info;
  } casos[] = {
      // Another type holds A's description, which a unique index keeps to one row.
      {"a type refused",
       {"DELETE FROM TipoRendimento", "CREATE UNIQUE INDEX UnicaDescRend ON TipoRendimento (DescRend)",
        "INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('X', 'Rendimentos de trabalho dependente')"},
       {"DROP INDEX UnicaDescRend"},
       5,
       insere},
      // Two centres without a number, which a unique index keeps apart.
      {"a tax number refused",
       {"UPDATE CRSS SET NifCRSS = NULL", "CREATE UNIQUE INDEX UnicoNifCRSS ON CRSS (NifCRSS)"},
       {"DROP INDEX UnicoNifCRSS"},
       6,
       nif},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.nome);
    // Due again: the pay codes' year gone (a failed run left none).
    if (colunas("CodRemuneracoes", {"AnoRRem"}) == 1)
      exec("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem");
    for (const QString &sql : c.preparar)
      exec(sql.toUtf8().constData());
    ouvidos.clear();
    clsActualizaBD a;
    ouve(a);
    EXPECT_FALSE(a.FazActFile2013(*conn));
    ASSERT_EQ(ouvidos.size(), c.avisos + 2) << ouvidos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(ouvidos.at(c.avisos), QStringLiteral("erro ") + c.info);
    EXPECT_EQ(ouvidos.constLast(), QStringLiteral("falhou"));
    EXPECT_EQ(colunas("CodRemuneracoes", {"AnoRRem"}), 0) << "nothing of the update is left";
    for (const QString &sql : c.desfazer)
      exec(sql.toUtf8().constData());
  }
}

// Another workstation, its connection open before the first one updated the
// year, finds every update done: nothing runs again and the slips the clerk
// changed since keep his values.
TEST_P(clsActualizaBDTest, AnotherWorkstationFindsTheUpdatesDoneAndChangesNothing) {
  QString erro;
  auto outra = DbConnection::open(testdb::connectionString(engine(), dbName), DbTimeouts{120, 120}, &erro);
  ASSERT_TRUE(outra) << erro.toStdString();
  ASSERT_EQ(outra->scalar(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")).toInt(), 4);
  clsActualizaBD a;
  ASSERT_TRUE(a.FazActualizacaoSS(conn.get())) << a.Mensagem.toStdString();
  exec("UPDATE LinhasRecibos SET ValSSPessoa = 1, OkLinha = 1 WHERE SujSS = 2");
  clsActualizaBD b;
  QStringList titulos;
  b.OnBegin = [&](int, const QString &t) { titulos << t; };
  EXPECT_TRUE(b.FazActualizacaoSS(outra.get())) << b.Mensagem.toStdString();
  EXPECT_TRUE(titulos.isEmpty()) << titulos.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(valor("SELECT ValSSPessoa FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("1.00"));
  EXPECT_EQ(valor("SELECT OkLinha FROM LinhasRecibos WHERE SujSS = 2"), QStringLiteral("1.00"));
}

// The second update fails on a year that lacked the first two: the first
// stays committed, the later ones are neither probed nor run, and the next
// call begins with the second. An update's result is its own whatever the
// receiver of its notice does; the receiver of the sequence's last notice
// answers for the call.
TEST_P(clsActualizaBDTest, AnUpdateThatFailsEndsTheSequenceAndTheNextCallBeginsWithIt) {
  exec("ALTER TABLE ResumoRecibo DROP COLUMN TxSSEmpresa");
  const QString primeira = QStringLiteral("Novos campos descontos p/ segurança social");
  const QString segunda = QStringLiteral("Recalcular linhas de recibos - v1");
  clsActualizaBD a;
  QStringList titulos;
  QList<bool> paragens;
  a.OnBegin = [&](int, const QString &t) { titulos << t; };
  a.OnStop = [&](bool &ok) { paragens << ok; };
  EXPECT_FALSE(a.FazActualizacaoSS(conn.get()));
  EXPECT_EQ(titulos, (QStringList{primeira, segunda}));
  EXPECT_EQ(paragens, (QList<bool>{true, false, false}));
  EXPECT_TRUE(a.Mensagem.startsWith(QStringLiteral("UPDATE : "))) << a.Mensagem.toStdString();
  EXPECT_TRUE(conn->columnExists(QStringLiteral("TipoFalta"), QStringLiteral("TemRemFalta")));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("LinhasRecibos"), QStringLiteral("OkLinha")));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("CodRemuneracoes"), QStringLiteral("SemLimite")));

  ASSERT_TRUE(conn->exec(
      QStringLiteral("ALTER TABLE ResumoRecibo ADD TxSSEmpresa %1").arg(conn->dialect().typeName(ColumnType::Money))));
  clsActualizaBD b;
  titulos.clear();
  paragens.clear();
  b.OnBegin = [&](int, const QString &t) { titulos << t; };
  // A receiver that turns every status to False.
  b.OnStop = [&](bool &ok) {
    paragens << ok;
    ok = false;
  };
  EXPECT_FALSE(b.FazActualizacaoSS(conn.get()));
  EXPECT_EQ(titulos, (QStringList{segunda, QStringLiteral("Remuneracão sem limite - v1")}));
  EXPECT_EQ(paragens, (QList<bool>{true, true, true}));
  EXPECT_TRUE(conn->columnExists(QStringLiteral("CodRemuneracoes"), QStringLiteral("SemLimite")));

  // All done: only the probes, one last notice, the message as it was.
  clsActualizaBD c;
  c.Mensagem = QStringLiteral("anterior");
  paragens.clear();
  titulos.clear();
  c.OnBegin = [&](int, const QString &t) { titulos << t; };
  c.OnStop = [&](bool &ok) { paragens << ok; };
  EXPECT_TRUE(c.FazActualizacaoSS(conn.get()));
  EXPECT_TRUE(titulos.isEmpty());
  EXPECT_EQ(paragens, (QList<bool>{true}));
  EXPECT_EQ(c.Mensagem, QStringLiteral("anterior"));
}

QV_INSTANTIATE_DB_TEST(clsActualizaBDTest);

// The third update on a year whose income types have no version yet: the
// official list of the program folder (TipoR.mdb, read through a stand-in for
// mdb-export on PATH) rewrites the types it names, adds the missing ones and
// leaves the others; a list that cannot be opened or copied fails the update
// with nothing left of it, and the pay codes' update after it does not run.
class TiposRendimentoSSTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    ASSERT_TRUE(pasta.isValid());
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    for (const char *sql :
         {"DELETE FROM TipoRendimento", "ALTER TABLE TipoRendimento DROP COLUMN VerRend",
          "ALTER TABLE CodRemuneracoes DROP COLUMN SemLimite",
          "INSERT INTO TipoRendimento (CodRend, DescRend, ObsRend, Registo, ControloUser, ControloData) VALUES ('A', "
          "'Velha', 'Nota velha', '2013-01-01', 'ANA', '2013-01-01'), ('Z9', 'Do gabinete', 'Nota', '2014-02-02', "
          "'ANA', '2014-02-02')"})
      ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << sql << conn->lastError().toStdString();
    QDir bin(pasta.filePath(QStringLiteral("bin")));
    ASSERT_TRUE(bin.mkpath(QStringLiteral(".")));
    QFile f(bin.filePath(QStringLiteral("mdb-export")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\n[ -f \"$1\" ] || exit 1\n"
                           "[ \"$2\" = Z_TIPOR ] || { echo \"Table $2 not found\" >&2; exit 1; }\ncat '%1'\n")
                .arg(bin.filePath(QStringLiteral("Z_TIPOR.csv")))
                .toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    caminhoAntes = qgetenv("PATH");
    qputenv("PATH", bin.absolutePath().toLocal8Bit() + ':' + caminhoAntes);
    pastaAntes = Sessao::atual().PastaInstalacao;
    Sessao::atual().PastaInstalacao = pasta.path();
  }
  void TearDown() override {
    if (!caminhoAntes.isNull())
      qputenv("PATH", caminhoAntes);
    Sessao::atual().PastaInstalacao = pastaAntes;
    DbTest::TearDown();
  }
  // The file in the program folder, its table as mdb-export prints it.
  void lista(const QString &exportado) {
    QFile mdb(QDir(pasta.path()).filePath(QStringLiteral("TipoR.mdb")));
    ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
    mdb.write("Standard Jet DB");
    QFile csv(pasta.filePath(QStringLiteral("bin/Z_TIPOR.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(exportado.toUtf8());
  }
  QString tipo(const char *codigo) {
    QSqlQuery q;
    const bool comVersao = conn->columnExists(QStringLiteral("TipoRendimento"), QStringLiteral("VerRend"));
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT IdRend, DescRend, ObsRend, ControloUser, ControloData, Registo%1 "
                                           "FROM TipoRendimento WHERE CodRend = ?")
                                .arg(comVersao ? QStringLiteral(", VerRend") : QString()),
                            {QString::fromUtf8(codigo)}));
    if (!q.next())
      return QStringLiteral("-");
    QStringList v;
    for (int i = 0; i < (comVersao ? 7 : 6); ++i)
      v << q.value(i).toString();
    return v.join(QLatin1Char('|'));
  }
  bool temTabelaTrabalho() {
    bool existe = true;
    EXPECT_TRUE(MotorActualizacao::tabelaExiste(*conn, QStringLiteral("Z_TIPOR"), existe));
    return existe;
  }
  // The update's work as the year holds it, inside its transaction: the work
  // table's rows ("-" without it), the types marked "v2.0" ("-" without
  // VerRend) and the types.
  QString estado() {
    QStringList colunas;
    EXPECT_TRUE(MotorActualizacao::colunasDe(*conn, QStringLiteral("TipoRendimento"), colunas));
    const bool versao = colunas.contains(QStringLiteral("VerRend"), Qt::CaseInsensitive);
    const auto conta = [this](const char *sql) { return conn->scalar(QString::fromUtf8(sql)).toString(); };
    return QStringLiteral("%1 %2 %3")
        .arg(temTabelaTrabalho() ? QStringLiteral("Z") + conta("SELECT COUNT(*) FROM Z_TIPOR") : QStringLiteral("-"),
             versao ? QStringLiteral("V") + conta("SELECT COUNT(*) FROM TipoRendimento WHERE VerRend = 'v2.0'")
                    : QStringLiteral("-"),
             conta("SELECT COUNT(*) FROM TipoRendimento"));
  }
  QTemporaryDir pasta;
  QByteArray caminhoAntes;
  QString pastaAntes;
  const QString titulo = QStringLiteral("Actualizar tipo de rendimentos portaria 88-A/2020...");
};

TEST_P(TiposRendimentoSSTest, TheIncomeTypesAreBroughtToTheOfficialListOfTheProgramFolder) {
  // 50 characters (with "ç" and "ã") once trimmed, and 51.
  const QString cinquenta = QStringLiteral("Remuneração base").leftJustified(50, QLatin1Char('.'));
  const QString cinquentaEUm = cinquenta + QLatin1Char('!');
  lista(QStringLiteral(
            "CODIGO,DESIGNACAO,Id\n\"A\",\"  %1  \",1\n\"A9\",\"%2\",2\n\"B1\",\"Gratificações, prémios d'honra\",3\n")
            .arg(cinquenta, cinquentaEUm));
  const QString idA = tipo("A").section(QLatin1Char('|'), 0, 0);
  const QString hoje = conn->scalar(QStringLiteral("SELECT ") + conn->dialect().currentDateText()).toString();
  clsActualizaBD a;
  QStringList titulos;
  QList<int> maximos;
  QList<bool> paragens;
  QStringList execucoes;
  a.OnBegin = [&](int m, const QString &t) {
    titulos << t;
    maximos << m;
  };
  // Each notice once its work is done: the work table made, the list copied
  // into it, VerRend added, the types rewritten, the missing ones added and
  // the work table dropped (what the year holds at each: the work table's
  // rows, the types of the list's version, the types).
  a.OnExecute = [&] { execucoes << estado(); };
  a.OnStop = [&](bool &ok) { paragens << ok; };
  ASSERT_TRUE(a.FazActualizacaoSS(conn.get())) << a.Mensagem.toStdString();
  EXPECT_EQ(titulos, (QStringList{titulo, QStringLiteral("Remuneracão sem limite - v1")}));
  EXPECT_EQ(maximos, (QList<int>{6, 4}));
  EXPECT_EQ(execucoes.mid(0, 6).join(QStringLiteral(" | ")),
            QStringLiteral("Z0 - 2 | Z3 - 2 | Z3 V0 2 | Z3 V1 2 | Z3 V3 4 | - V3 4"));
  EXPECT_EQ(execucoes.size(), 6 + 3);
  EXPECT_EQ(paragens, (QList<bool>{true, true, true}));
  // In both: its id and first day kept, the rest rewritten; 50 characters
  // whole once trimmed, the designation taken with its outer blanks.
  const QString comBrancos = QStringLiteral("  %1  ").arg(cinquenta);
  EXPECT_EQ(tipo("A"), QStringList({idA, comBrancos, comBrancos, "SYS", hoje, "2013-01-01", "v2.0"}).join('|'));
  // Added: 51 characters cut to 50 and "(...)", the whole designation in the notes.
  const QString idA9 = tipo("A9").section(QLatin1Char('|'), 0, 0);
  EXPECT_EQ(
      tipo("A9"),
      QStringList({idA9, cinquenta + QStringLiteral("(...)"), cinquentaEUm, "SYS", hoje, hoje, "v2.0"}).join('|'));
  // The list's texts copied as they are, the apostrophe with them.
  EXPECT_EQ(tipo("B1").section(QLatin1Char('|'), 1, 2),
            QStringLiteral("Gratificações, prémios d'honra|Gratificações, prémios d'honra"));
  // Not in the list: as it was, without a version.
  EXPECT_EQ(tipo("Z9").section(QLatin1Char('|'), 1), QStringLiteral("Do gabinete|Nota|ANA|2014-02-02|2014-02-02|"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")).toInt(), 4);
  EXPECT_FALSE(temTabelaTrabalho());
  EXPECT_TRUE(conn->columnExists(QStringLiteral("CodRemuneracoes"), QStringLiteral("SemLimite")));

  // Done: the file is not read again.
  QFile::remove(QDir(pasta.path()).filePath(QStringLiteral("TipoR.mdb")));
  clsActualizaBD b;
  titulos.clear();
  b.OnBegin = [&](int, const QString &t) { titulos << t; };
  EXPECT_TRUE(b.FazActualizacaoSS(conn.get())) << b.Mensagem.toStdString();
  EXPECT_TRUE(titulos.isEmpty());
}

// The 2013 update (step 57) and the declaration window's fill make the types'
// table without its version: on the year they touched the official list's
// update is due, and once it runs the types carry the version and the list's
// descriptions, the others keeping the 2013 ones.
TEST_P(TiposRendimentoSSTest, TheTypesTheDeclarationUpdatesMakeAreBroughtToTheOfficialListAfterwards) {
  lista(QStringLiteral("CODIGO,DESIGNACAO\n\"A\",\"Trabalho dependente\"\n\"A21\",\"Subsídio de refeição\"\n"));
  const auto doAno = [](DbConnection &c, QString &erro) {
    clsActualizaBD a;
    a.Utilizador = QStringLiteral("ANA");
    a.Dia = QDate(2031, 2, 28);
    const bool ok = a.FazActFile2013(c);
    erro = a.Mensagem;
    return ok;
  };
  const auto daDeclaracao = [](DbConnection &c, QString &erro) {
    return MensalSchema::preencheTiposRendimento(c, QStringLiteral("ANA"), QDate(2031, 2, 28), erro);
  };
  const struct {
    const char *nome;
    QStringList preparar;
    std::function<bool(DbConnection &, QString &)> corre;
  } casos[] = {
      {"the 2013 update, the table there without its version",
       {QStringLiteral("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem")},
       doAno},
      {"the 2013 update, no table",
       {QStringLiteral("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem"), QStringLiteral("DROP TABLE TipoRendimento")},
       doAno},
      {"the declaration's fill, no table", {QStringLiteral("DROP TABLE TipoRendimento")}, daDeclaracao},
      {"the declaration's fill, the emptied table of a year made with its version",
       {QStringLiteral("DELETE FROM TipoRendimento"), QStringLiteral("ALTER TABLE TipoRendimento ADD COLUMN VerRend ") +
                                                          conn->dialect().typeName(ColumnType::Text, 10)},
       daDeclaracao},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.nome);
    if (conn->columnExists(QStringLiteral("TipoRendimento"), QStringLiteral("VerRend"))) {
      ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE TipoRendimento DROP COLUMN VerRend")));
    }
    for (const QString &sql : c.preparar)
      ASSERT_TRUE(conn->exec(sql)) << sql.toStdString() << conn->lastError().toStdString();
    QString erro;
    ASSERT_TRUE(c.corre(*conn, erro)) << erro.toStdString();
    EXPECT_FALSE(conn->columnExists(QStringLiteral("TipoRendimento"), QStringLiteral("VerRend")));
    clsActualizaBD a;
    QStringList titulos;
    a.OnBegin = [&](int, const QString &t) { titulos << t; };
    ASSERT_TRUE(a.FazActualizacaoSS(conn.get())) << a.Mensagem.toStdString();
    EXPECT_EQ(titulos.value(0), titulo);
    EXPECT_EQ(tipo("A").section(QLatin1Char('|'), 1, 3), QStringLiteral("Trabalho dependente|Trabalho dependente|SYS"));
    EXPECT_EQ(tipo("A").section(QLatin1Char('|'), 6), QStringLiteral("v2.0"));
    EXPECT_EQ(tipo("A21").section(QLatin1Char('|'), 1, 2), QStringLiteral("Subsídio de refeição|Subsídio de refeição"));
    // Not in the list: the 2013 texts, the clerk's stamp, no version.
    EXPECT_EQ(
        tipo("A22").section(QLatin1Char('|'), 1, 3),
        QStringLiteral("Aj. de Custo ou desl. em viat. própria (parte não sujeita)|Ajudas de Custo ou deslocações "
                       "em viatura própria (parte não sujeita)|ANA"));
    EXPECT_EQ(tipo("A22").section(QLatin1Char('|'), 6), QString());
  }
}

TEST_P(TiposRendimentoSSTest, AListThatCannotBeOpenedOrCopiedFailsTheUpdateAndLeavesTheYearAsItWas) {
  const QString ficheiro = QDir(pasta.path()).filePath(QStringLiteral("TipoR.mdb"));
  const QString criacao =
      QStringLiteral("CREATE TABLE Z_TIPOR ( CODIGO %1, DESIGNACAO %2 ) ")
          .arg(conn->dialect().typeName(ColumnType::Text, 4), conn->dialect().typeName(ColumnType::Text, 1000));
  struct Caso {
    const char *nome;
    QString exportado; // empty: no file
    QString mensagem;  // its beginning
    QString info;
    int avisos; // the notices before the failure: the work table made, before the copy
  };
  const Caso casos[] = {
      {"no file", QString(), QStringLiteral("ABRIR TABELAS: O ficheiro %1 não existe.").arg(ficheiro),
       QStringLiteral("Problemas ao abrir dados *.mdb: "), 0},
      {"code of 5", QStringLiteral("CODIGO,DESIGNACAO\n\"A\",\"Nova\"\n\"ABCDE\",\"Longo\"\n"),
       QStringLiteral("PASSAR DADOS: Registo 2 da tabela Z_TIPOR: o campo Codigo tem 5 caracteres; o máximo é 4."),
       QStringLiteral("Problemas ao passar dados *.mdb: ") + criacao, 1},
      // A repeated code would give two types one code, a code of blanks a type
      // without one, and a list without rows would mark the year done with
      // nothing brought in: each refused before a row is copied.
      {"code repeated", QStringLiteral("CODIGO,DESIGNACAO\n\"A\",\"Nova\"\n\"A\",\"Outra\"\n"),
       QStringLiteral("PASSAR DADOS: Registo 2 da tabela Z_TIPOR: o código A repete-se (já estava em: Registo 1 da "
                      "tabela Z_TIPOR)."),
       QStringLiteral("Problemas ao passar dados *.mdb: ") + criacao, 1},
      {"code of blanks", QStringLiteral("CODIGO,DESIGNACAO\n\"A\",\"Nova\"\n\"  \",\"Sem código\"\n"),
       QStringLiteral("PASSAR DADOS: Registo 2 da tabela Z_TIPOR: o campo Codigo está vazio."),
       QStringLiteral("Problemas ao passar dados *.mdb: ") + criacao, 1},
      {"no rows", QStringLiteral("CODIGO,DESIGNACAO\n"),
       QStringLiteral("PASSAR DADOS: A lista não tem linhas para importar (Codigo;Descricao)."),
       QStringLiteral("Problemas ao passar dados *.mdb: ") + criacao, 1},
      {"no table", QStringLiteral("-"),
       QStringLiteral("PASSAR DADOS: O programa mdb-export não conseguiu ler a tabela Z_TIPOR"),
       QStringLiteral("Problemas ao passar dados *.mdb: ") + criacao, 1},
  };
  const QString antes = tipo("A") + tipo("Z9");
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    QFile::remove(ficheiro);
    if (c.exportado == QLatin1String("-")) {
      lista(QString());
      QFile f(pasta.filePath(QStringLiteral("bin/mdb-export")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("#!/bin/sh\necho 'Table Z_TIPOR not found' >&2\nexit 1\n");
    } else if (!c.exportado.isEmpty()) {
      lista(c.exportado);
    }
    clsActualizaBD a;
    QStringList titulos;
    QList<bool> paragens;
    QString info, erro;
    int avisos = 0;
    a.OnBegin = [&](int, const QString &t) { titulos << t; };
    a.OnExecute = [&] { ++avisos; };
    a.OnStop = [&](bool &ok) { paragens << ok; };
    a.OnError = [&](const QString &i, const QString &e) {
      info = i;
      erro = e;
    };
    EXPECT_FALSE(a.FazActualizacaoSS(conn.get()));
    EXPECT_TRUE(a.Mensagem.startsWith(c.mensagem)) << a.Mensagem.toStdString();
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(avisos, c.avisos);
    EXPECT_EQ(QStringLiteral("%1: ").arg(a.Mensagem.section(QStringLiteral(": "), 0, 0)) + erro, a.Mensagem);
    // The pay codes' update after it is neither probed nor run.
    EXPECT_EQ(titulos, QStringList{titulo});
    EXPECT_EQ(paragens, (QList<bool>{false, false}));
    EXPECT_FALSE(conn->columnExists(QStringLiteral("TipoRendimento"), QStringLiteral("VerRend")));
    EXPECT_FALSE(conn->columnExists(QStringLiteral("CodRemuneracoes"), QStringLiteral("SemLimite")));
    EXPECT_FALSE(temTabelaTrabalho());
    EXPECT_EQ(tipo("A") + tipo("Z9"), antes);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")).toInt(), 2);
  }
}

QV_INSTANTIATE_DB_TEST(TiposRendimentoSSTest);

} // namespace
