// The audit writer of log-ins and log-offs.
#include "LoginTestFixture.h"

#include "clsControloLog.h"
#include "clsMasterLog.h"
#include "core/Sessao.h"

#include <QScopeGuard>

namespace {

class LoginAuditoriaTest : public DbTest {};

TEST_P(LoginAuditoriaTest, FirstRecordCreatesTheTableThenEachWriteAddsOneRow) {
  // On a file database the records carry the session clock's moment, on a
  // database server the server's.
  const RelogioFixo relogio(QDateTime(QDate(2031, 7, 9), QTime(23, 58, 40)));
  const Relogio *antes = Sessao::atual().relogio;
  Sessao::atual().relogio = &relogio;
  const auto repoe = qScopeGuard([antes] { Sessao::atual().relogio = antes; });
  cls2004UserGab::repor();
  cls2004UserGab::atual().setCodigo(QStringLiteral("ANA"));
  clsMasterLog log;
  EXPECT_FALSE(log.LogUserIN(1, 2, QStringLiteral("2026")));
  EXPECT_EQ(log.Message(), QStringLiteral("Ligação à Base dados não estabelecida(001)."));
  log.setAdoCn(conn.get());
  ASSERT_TRUE(log.LogUserIN(3, 7, QStringLiteral("2026"))) << log.Message().toStdString();
  ASSERT_TRUE(log.LogUserOUT(3, 7, QStringLiteral("2026"))) << log.Message().toStdString();
  ASSERT_TRUE(log.LogListagem(2, 15, QStringLiteral("Lista O'Neil"), QStringLiteral("obs")));
  // Too long for its column: refused after the one retry, and nothing stored.
  if (engine() == DbEngine::PostgreSQL) {
    EXPECT_FALSE(log.LogListagem(1, 1, QString(60, QLatin1Char('x')), QString()));
    EXPECT_TRUE(log.Message().startsWith(QStringLiteral("INFO(001):")));
  }
  QString dia = QStringLiteral("2031-07-09");
  if (engine() == DbEngine::PostgreSQL) {
    QSqlQuery h;
    ASSERT_TRUE(conn->query(h, QStringLiteral("SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')")) && h.next());
    dia = h.value(0).toString();
  }
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT UserST, LocalST, IdRefST, EstadoST, DescST, ValorST, ObsST, "
                                            "DataST, HoraST FROM InfoBase ORDER BY IdST")));
  QStringList linhas;
  while (q.next()) {
    linhas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                  .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString())
                  .arg(q.value(5).toDouble())
                  .arg(q.value(6).toString());
    EXPECT_EQ(q.value(7).toString(), dia);
    EXPECT_EQ(q.value(8).toString().size(), 5);
    if (engine() != DbEngine::PostgreSQL) {
      EXPECT_EQ(q.value(8).toString(), QStringLiteral("23:58"));
    }
  }
  EXPECT_EQ(linhas.join(QLatin1Char(';')).toStdString(),
            "ANA|2|3|20|2026|7|IN;ANA|2|3|21|2026|7|OUT;ANA|1|15|2|Lista O´Neil|1|obs")
      << "an apostrophe kept as the system's literals keep it";
}

TEST_P(LoginAuditoriaTest, SharesTheTableWithTheSchemaRecordOfAMainDatabase) {
  registerMainSchema();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Main).createDatabase(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  const int versao = SchemaCatalogue::storedVersion(*conn);
  clsMasterLog log;
  log.setAdoCn(conn.get());
  ASSERT_TRUE(log.LogUserIN(1, 2, QStringLiteral("2026"))) << log.Message().toStdString();
  ASSERT_TRUE(log.LogUserOUT(1, 2, QStringLiteral("2026"))) << log.Message().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM InfoBase WHERE LocalST = 2")).toInt(), 2);
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), versao);
}

TEST_P(LoginAuditoriaTest, UserEditRecordsSplitThePermissionsText) {
  clsControloLog log;
  log.setAdoCn(conn.get());
  ASSERT_TRUE(
      log.LogUserEditar(9, 1, 0, QStringLiteral("ana@x.pt"), QStringLiteral("ANA"), QString(500, QLatin1Char('1'))))
      << log.Message().toStdString();
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT LocalST, IdRefST, EstadoST, DescST, ValorST, ObsST FROM InfoBase "
                                            "ORDER BY IdST")));
  QStringList obs;
  while (q.next()) {
    EXPECT_EQ(q.value(0).toInt(), 15);
    EXPECT_EQ(q.value(1).toInt(), 9);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(q.value(4).toDouble(), 10.0);
    obs << QString::number(q.value(2).toInt()) + QLatin1Char(':') + q.value(5).toString().trimmed().left(12);
  }
  EXPECT_EQ(obs.join(QLatin1Char(';')).toStdString(), "0:111111111111;1:111111111111;2:;3:;4:0100ana@x.pt");
}

QV_INSTANTIATE_DB_TEST(LoginAuditoriaTest);

} // namespace
