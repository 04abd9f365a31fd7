// The special labels' queries of the run-time listing report: run per row on
// the listing's database with the row's values, their rows joined, their
// format, and the road and transaction they take.
#include "BandasApoio.h"
#include "listings/DesenhoListagem.h"
#include "listings/ar2004ListaCfgMapa.h"
#include "platform/testsupport/TestDb.h"

#include <QLocale>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace bandas_apoio;

std::unique_ptr<ar2004ListaCfgMapa> relatorio(const DesenhoListagem &d, QList<QVariantMap> linhas) {
  DefinitionContainer c;
  d.escreve(c);
  auto r = std::make_unique<ar2004ListaCfgMapa>(c, cls2004ListaProp{}, ContextoRelatorioListagem{});
  r->setRows(std::move(linhas));
  return r;
}

} // namespace

class ListagemConsultas : public DbTest {};

TEST_P(ListagemConsultas, QueryLabelsRunPerRowOnTheListingsDatabase) {
  if (!conn)
    return;
  ASSERT_TRUE(conn->exec(s("CREATE TABLE NomesTeste (Id INTEGER, Nome VARCHAR(20))")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO NomesTeste VALUES (1, 'Ana'), (2, 'Rui'), (3, 'O´Neil'), (4, 'Eva')")));
  DesenhoListagem d = desenhoBase(300);
  d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome");
  ObjectoListagem consulta = obj(DesenhoListagem::Detail, 2000);
  consulta.largura = 6000;
  consulta.especial = true;
  consulta.expressao = s("SELECT Nome FROM NomesTeste WHERE Id <= ![a] OR Nome = ![D] ORDER BY Id");
  consulta.formato = s(",");
  d.objectos << consulta;
  ObjectoListagem linhas = consulta;
  linhas.esquerda = 8000;
  linhas.expressao = s("SELECT Nome FROM NomesTeste WHERE Id >= ![B] ORDER BY Id");
  linhas.formato.clear();
  d.objectos << linhas;
  ObjectoListagem falha = consulta;
  falha.esquerda = 9000;
  falha.expressao = s("SELECT Nada FROM TabelaQueNaoExiste");
  d.objectos << falha;
  // A text stands in the query as a text literal, each time it is named: the
  // server reads each of them by where it stands, as a number here.
  ObjectoListagem soma = consulta;
  soma.esquerda = 9500;
  soma.largura = 400;
  soma.expressao = s("SELECT CASE WHEN ![e] IS NULL THEN 0 ELSE ![E] + 1 END");
  d.objectos << soma;
  auto r = relatorio(d, {QVariantMap{{s("Nome"), s("um")},
                                     {s("IdCtr1"), 2},
                                     {s("TxtCtr1"), s("O'Neil")},
                                     {s("TxtCtr2"), s("41")},
                                     {s("IdCtr2"), 4}},
                         QVariantMap{{s("Nome"), s("dois")},
                                     {s("IdCtr1"), 0},
                                     {s("TxtCtr1"), s("x'); DROP TABLE NomesTeste; --")},
                                     {s("TxtCtr2"), s("9")},
                                     {s("IdCtr2"), 9}}});
  r->CadeiaLigacao = testdb::connectionString(engine(), dbName);
  const QStringList t = r->run().pages.first().texts();
  // The second row's queries find nothing and print nothing, but the failing one and the sum.
  EXPECT_EQ(t, (QStringList{s("um"), s("Ana , Rui , O´Neil"), s("Eva"), s("#Erro#"), s("42"), s("dois"), s("#Erro#"),
                            s("10")}));
  // The row's text reached the query as a text literal, never as SQL: its
  // "'" is written "´", so it never ends the literal.
  QSqlQuery q = conn->query(s("SELECT COUNT(*) FROM NomesTeste"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 4);
}

// A query label's value goes through its format when the format is longer
// than two characters; a shorter one only separates the rows. Without a mask
// a number or a date prints as the regional settings write it: the decimal
// comma, no groups, the short date.
TEST_P(ListagemConsultas, AQueryLabelsValueTakesAFormatLongerThanTwoCharacters) {
  if (!conn)
    return;
  ASSERT_TRUE(conn->exec(s("CREATE TABLE DatasTeste (Id INTEGER, Dia DATE, Valor DECIMAL(12,2))")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO DatasTeste VALUES (1, ?, 98765.25), (2, ?, 0.5)"),
                         {QDate(2026, 3, 5), QDate(2026, 12, 31)}));
  DesenhoListagem d = desenhoBase(300);
  d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome");
  const struct {
    const char *sql, *formato;
  } casos[] = {{"SELECT 1234.5", "0.000"},
               {"SELECT 1234.5", "00"},
               {"SELECT 1234.5", ""},
               {"SELECT Valor FROM DatasTeste ORDER BY Id", ";"},
               {"SELECT Dia FROM DatasTeste ORDER BY Id", "e"}};
  int esquerda = 1500;
  for (const auto &c : casos) {
    ObjectoListagem consulta = obj(DesenhoListagem::Detail, esquerda);
    esquerda += 1500;
    consulta.largura = 1400;
    consulta.especial = true;
    consulta.expressao = s(c.sql);
    consulta.formato = s(c.formato);
    d.objectos << consulta;
  }
  auto r = relatorio(d, {QVariantMap{{s("Nome"), s("um")}}});
  r->CadeiaLigacao = testdb::connectionString(engine(), dbName);
  const ReportPage p = r->run().pages.first();
  ASSERT_EQ(QLocale().decimalPoint(), s(","));
  EXPECT_EQ(texto(p, 1), s("1234,500"));
  EXPECT_EQ(texto(p, 2), s("1234,5"));
  EXPECT_EQ(texto(p, 3), s("1234,5"));
  EXPECT_EQ(texto(p, 4), s("98765,25 ; 0,5"));
  // SQLite keeps a date as its text; the server hands over a date.
  if (engine() == DbEngine::PostgreSQL) {
    EXPECT_EQ(texto(p, 5), s("05-03-2026 e 31-12-2026"));
  }
}

// The page design's query labels take the listings' road, one rolled-back
// transaction a label: a text that would end it prints "#Erro#", a write is
// undone, and nothing stays open while the report and its pages live.
TEST_P(ListagemConsultas, QueryLabelsTakeTheRoadAndHoldNothingWhileThePagesShow) {
  if (!conn)
    return;
  ASSERT_TRUE(conn->exec(s("CREATE TABLE NomesTeste (Id INTEGER, Nome VARCHAR(20))")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO NomesTeste VALUES (1, 'Ana'), (2, 'Rui')")));
  DesenhoListagem d = desenhoBase(300);
  d.objectos << obj(DesenhoListagem::Detail, 0, "", "Nome");
  int esquerda = 2000;
  for (const char *sql :
       {"SELECT 1; COMMIT; DELETE FROM NomesTeste", "DELETE FROM NomesTeste", "SELECT COUNT(*) FROM NomesTeste"}) {
    ObjectoListagem consulta = obj(DesenhoListagem::Detail, esquerda);
    esquerda += 2000;
    consulta.largura = 1500;
    consulta.especial = true;
    consulta.expressao = s(sql);
    d.objectos << consulta;
  }
  auto r = relatorio(d, {QVariantMap{{s("Nome"), s("um")}}});
  r->CadeiaLigacao = testdb::connectionString(engine(), dbName);
  const QStringList t = r->run().pages.first().texts();
  EXPECT_EQ(t, (QStringList{s("um"), s("#Erro#"), s("2")}));
  // The report lives on (its pages are shown): no lock is held for it.
  auto outra = DbConnection::open(testdb::connectionString(engine(), dbName), DbTimeouts{1, 5});
  ASSERT_TRUE(outra && outra->begin());
  if (engine() == DbEngine::PostgreSQL) {
    EXPECT_TRUE(outra->exec(s("LOCK TABLE NomesTeste IN ACCESS EXCLUSIVE MODE NOWAIT")))
        << outra->lastError().toStdString();
  }
  EXPECT_TRUE(outra->exec(s("INSERT INTO NomesTeste VALUES (3, 'Eva')"))) << outra->lastError().toStdString();
  EXPECT_TRUE(outra->commit()) << outra->lastError().toStdString();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM NomesTeste")).toInt(), 3);
}

QV_INSTANTIATE_DB_TEST(ListagemConsultas);
