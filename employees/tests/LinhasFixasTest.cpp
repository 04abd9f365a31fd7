// An employee's standing pay lines as the card's grids edit them: read in
// their order, inserted and removed with their numbers, checked, and written
// inside the employee save's transaction, all or nothing.
#include "employees/LinhasFixas.h"
#include "platform/sys/Relogio.h"

#include "payroll/PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace {

using namespace LinhasFixas;

// The parse result is dereferenced unchecked, so the text must be a literal that Money can parse.
Money m(const char *texto) {
  return *Money::parse(QString::fromLatin1(texto));
}

// Sets neither the line's number nor its stamps nor its changed mark, so whatever a test later
// reads back in those fields was put there by the save.
Linha linha(int idCodRem, const char *qt, const char *perc, const char *valor, int tipo = 0) {
  Linha l;
  l.idCodRem = idCodRem;
  l.quantidade = m(qt);
  l.percentagem = m(perc);
  l.valor = m(valor);
  l.tipoDesconto = tipo;
  return l;
}

TEST(LinhasFixasTest, LinesAreInsertedAndRemovedWithTheirNumbers) {
  QVector<Linha> l{linha(1, "1", "0", "10"), linha(2, "1", "0", "20")};
  // The position counts from 0 and one past the end is brought back to it: 99 on three lines gives
  // 3. The codes are then 1, 0, 2, 0, where 0 is an empty line.
  EXPECT_EQ(InsereLinha(l, 1), 1);
  EXPECT_EQ(InsereLinha(l, 99), 3);
  ASSERT_EQ(l.size(), 4);
  for (int i = 0; i < l.size(); ++i)
    EXPECT_EQ(l[i].linha, i + 1);
  EXPECT_EQ(l[1].idCodRem, 0);
  EXPECT_EQ(l[2].idCodRem, 2);
  // An empty line goes without changing the card; a line with a code changes it.
  EXPECT_FALSE(RemoveLinha(l, 2));
  // Unlike the insert, the removal takes the line's number, counted from 1. From codes 1, 0, 2, 0
  // number 2 was the empty line, leaving 1, 2, 0; number 1 is now code 1, leaving 2, 0.
  EXPECT_TRUE(RemoveLinha(l, 1));
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0].idCodRem, 2);
  EXPECT_EQ(l[0].linha, 1);
  EXPECT_EQ(l[1].linha, 2);
  // A number past the end removes nothing and reports no change.
  EXPECT_FALSE(RemoveLinha(l, 7));
  EXPECT_EQ(TiposDesconto().at(3), QStringLiteral("3 - % s/ R.->Q.Sindical"));
}

class LinhasFixasDbTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Skipping here also keeps the test bodies from running, and they use conn without checking
    // it.
    if (!conn)
      GTEST_SKIP() << "engine not available";
    // Registration comes before createDatabase, so that the payroll tables are among those the new
    // year gets.
    PayrollSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
    auto codigo = [this](const char *cod, int tipo) {
      return conn
          ->insertReturningId(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) "
                                             "VALUES (?, ?, ?)"),
                              {QString::fromLatin1(cod), QStringLiteral("Código ") + QLatin1String(cod), tipo},
                              QStringLiteral("IdCodRem"))
          .toInt();
    };
    // R02 goes in before R01, so the order of the ids differs from the order of the codes and a
    // list sorted by the wrong one shows.
    subsidio = codigo("R02", 0);
    base = codigo("R01", 0);
    quota = codigo("D01", 1);
    idPessoa = 41;
    carimbo.utilizador = QStringLiteral("RUI");
    carimbo.relogio = &relogio; // no date given: the stamps are the clock's day
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(sql, p)) << conn->lastError().toStdString() << sql.toStdString();
  }
  // Reads through Carrega, as the card does, and gives one text per line: number, code, quantity
  // (for deductions the kind), percentage, value, registration date, user and date of the last
  // change.
  QStringList linhas(Grelha g) {
    QVector<Linha> l;
    QString erro;
    EXPECT_TRUE(Carrega(*conn, g, idPessoa, l, erro)) << erro.toStdString();
    QStringList r;
    for (const Linha &x : l)
      r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
               .arg(x.linha)
               .arg(x.codigo)
               .arg(g == Grelha::Remuneracoes ? x.quantidade.toString(2) : QString::number(x.tipoDesconto))
               .arg(x.percentagem.toString(2), x.valor.toString(2), x.registo.toString(Qt::ISODate), x.utilizador,
                    x.ultimaAlteracao.toString(Qt::ISODate));
    return r;
  }
  int subsidio = 0, base = 0, quota = 0, idPessoa = 0;
  RelogioFixo relogio{QDateTime(QDate(2026, 5, 4), QTime(8, 0))};
  Carimbo carimbo;
};

TEST_P(LinhasFixasDbTest, TheGridsLinesReplaceTheStoredOnesInTheirOrder) {
  // Another employee's line and a slip-made line of this one stay as they are.
  exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, TipoRem, ValorRem) VALUES (42, ?, 0, 5)"), {base});
  exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, TipoRem, ValorRem) VALUES (?, ?, 1, 7)"),
       {idPessoa, base});
  // The empty line in the middle is not stored and leaves no gap: three lines in the grid become
  // numbers 1 and 2.
  QVector<Linha> l{linha(subsidio, "2", "0", "10.5"), Linha(), linha(base, "1", "50", "900")};
  QString erro;
  ASSERT_TRUE(GravarRemuneracoesFixas(*conn, idPessoa, l, true, carimbo, erro)) << erro.toStdString();
  EXPECT_EQ(linhas(Grelha::Remuneracoes),
            (QStringList{"1 R02 2.00 0.00 10.50 2026-05-04 RUI 2026-05-04", "2 R01 1.00 50.00 900.00 2026-05-04 RUI "
                                                                            "2026-05-04"}));
  // Read back, the second line changed and a line put first: the unchanged
  // line keeps its stamps, the others take the new ones.
  ASSERT_TRUE(Carrega(*conn, Grelha::Remuneracoes, idPessoa, l, erro));
  l[1].valor = m("950");
  // The mark travels with the line. This one keeps its registration date of 4 May but takes ANA
  // and 1 June as its last change, while R02, left unmarked, keeps RUI and 4 May.
  l[1].alterada = true;
  InsereLinha(l, 0);
  // The assignment replaces the whole line, including the number InsereLinha gave it. It is still
  // stored as 1 and the others as 2 and 3, because the stored numbers follow the positions in the
  // list.
  l[0] = linha(base, "3", "0", "1");
  Carimbo outro{QStringLiteral("ANA"), QDate(2026, 6, 1)};
  ASSERT_TRUE(GravarRemuneracoesFixas(*conn, idPessoa, l, true, outro, erro)) << erro.toStdString();
  EXPECT_EQ(linhas(Grelha::Remuneracoes), (QStringList{"1 R01 3.00 0.00 1.00 2026-06-01 ANA 2026-06-01",
                                                       "2 R02 2.00 0.00 10.50 2026-05-04 RUI 2026-05-04",
                                                       "3 R01 1.00 50.00 950.00 2026-05-04 ANA 2026-06-01"}));
  // A grid not changed writes nothing.
  ASSERT_TRUE(GravarRemuneracoesFixas(*conn, idPessoa, {}, false, carimbo, erro));
  // Three fixed lines, the other employee's and the slip-made one. The empty list passed with
  // false did not clear the grid's lines.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Remuneracoes")).toInt(), 5);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Remuneracoes WHERE IdPessoa = 42")).toInt(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Remuneracoes WHERE TipoRem = 1")).toInt(), 1);
}

TEST_P(LinhasFixasDbTest, DeductionsKeepTheirKindAndTheirOwnTable) {
  QVector<Linha> l{linha(quota, "0", "1.5", "0", 3), linha(quota, "0", "0", "12.34", 4)};
  QString erro;
  DbTransaction tx(*conn);
  ASSERT_TRUE(GravarDescontosFixos(*conn, idPessoa, l, true, carimbo, erro)) << erro.toStdString();
  ASSERT_TRUE(tx.commit());
  EXPECT_EQ(linhas(Grelha::Descontos), (QStringList{"1 D01 3 1.50 0.00 2026-05-04 RUI 2026-05-04",
                                                    "2 D01 4 0.00 12.34 2026-05-04 RUI 2026-05-04"}));
  // The fixed rows are marked differently in the two tables: Tipo is 1 for a deduction, while
  // TipoRem is 0 for a fixed pay line and 1 for a slip-made one.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Descontos WHERE Tipo = 1")).toInt(), 2);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Remuneracoes")).toInt(), 0);
  // The pickers offer each grid its kind of code.
  QVector<CodigoPagamento> c;
  ASSERT_TRUE(CodigosPagamento(*conn, Grelha::Remuneracoes, c, erro));
  ASSERT_EQ(c.size(), 2);
  // R01 comes first although R02 has the lower id: the list is in code order.
  EXPECT_EQ(c[0].codigo, QStringLiteral("R01"));
  ASSERT_TRUE(CodigosPagamento(*conn, Grelha::Descontos, c, erro));
  // The same vector is passed again and holds one code, not three, so each call replaces its
  // contents.
  ASSERT_EQ(c.size(), 1);
  EXPECT_EQ(c[0].id, quota);
}

TEST_P(LinhasFixasDbTest, ABadLineIsNamedAndTheSaveWritesNothing) {
  QString erro;
  // A good line is stored first, so that a refused save that had already deleted the old lines
  // would show at the end.
  ASSERT_TRUE(GravarRemuneracoesFixas(*conn, idPessoa, {linha(base, "1", "0", "800")}, true, carimbo, erro));
  const struct {
    Grelha g;
    Linha l;
    const char *mensagem;
  } casos[] = {
      {Grelha::Remuneracoes, linha(999, "1", "0", "1"), "Linha 2 das remunerações fixas: o código 999 não existe."},
      {Grelha::Remuneracoes, linha(base, "-1", "0", "1"), "Linha 2 das remunerações fixas: a quantidade não pode"},
      {Grelha::Remuneracoes, linha(base, "1", "-5", "1"), "Linha 2 das remunerações fixas: a percentagem não pode"},
      {Grelha::Remuneracoes, linha(base, "1", "0", "-0.01"), "Linha 2 das remunerações fixas: o valor não pode"},
      {Grelha::Descontos, linha(quota, "0", "0", "1", 5), "Linha 2 dos descontos fixos: o tipo de desconto 5"},
      {Grelha::Descontos, linha(quota, "0", "100.01", "0", 1),
       "Linha 2 dos descontos fixos: a percentagem não pode "
       "passar de 100."},
  };
  for (const auto &c : casos) {
    const QVector<Linha> l{linha(c.g == Grelha::Remuneracoes ? subsidio : quota, "1", "0", "5"), c.l};
    QString porque;
    EXPECT_FALSE(Valida(*conn, c.g, l, porque));
    EXPECT_TRUE(porque.startsWith(QString::fromUtf8(c.mensagem))) << porque.toStdString();
    DbTransaction tx(*conn);
    const bool ok = c.g == Grelha::Remuneracoes ? GravarRemuneracoesFixas(*conn, idPessoa, l, true, carimbo, erro)
                                                : GravarDescontosFixos(*conn, idPessoa, l, true, carimbo, erro);
    EXPECT_FALSE(ok);
    const QString falha = c.g == Grelha::Remuneracoes ? QStringLiteral("Falhar ao gravar detalhes de remunerações.")
                                                      : QStringLiteral("Falhar ao gravar descontos não Oficiais.");
    // The save reports the same reason Valida gives, in brackets on a new line below its own
    // heading.
    EXPECT_EQ(erro, falha + QStringLiteral("\n(") + porque + QLatin1Char(')'));
    // Committed rather than rolled back on purpose: anything the refused save had written would
    // stay and be seen by the checks after the loop.
    ASSERT_TRUE(tx.commit());
  }
  EXPECT_EQ(linhas(Grelha::Remuneracoes), QStringList{"1 R01 1.00 0.00 800.00 2026-05-04 RUI 2026-05-04"});
  EXPECT_TRUE(linhas(Grelha::Descontos).isEmpty());
}

TEST_P(LinhasFixasDbTest, AFailedWriteLeavesTheCallersTransactionUsable) {
  QString erro;
  ASSERT_TRUE(GravarRemuneracoesFixas(*conn, idPessoa, {linha(base, "1", "0", "800")}, true, carimbo, erro));
  // A rule of the database the lines break (here: one line per code).
  exec(QStringLiteral("CREATE UNIQUE INDEX IX_Teste_Um ON Remuneracoes (IdPessoa, IdCodRem)"));
  DbTransaction tx(*conn);
  // The caller's own pending change, which the failed save must not take back with its own work.
  exec(QStringLiteral("UPDATE Remuneracoes SET ValorRem = 801"));
  // Each line is good by itself; the second breaks the unique index after writing has begun.
  // PostgreSQL refuses further statements in a transaction after an error until it is rolled back,
  // at least to a savepoint, so the save has to undo its own part before it returns.
  EXPECT_FALSE(GravarRemuneracoesFixas(
      *conn, idPessoa, {linha(subsidio, "1", "0", "1"), linha(subsidio, "1", "0", "2")}, true, carimbo, erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Falhar ao gravar detalhes de remunerações.\n("))) << erro.toStdString();
  // The lines of before are there, with the caller's own change, and the caller goes on.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ValorRem FROM Remuneracoes")).toInt(), 801);
  exec(QStringLiteral("UPDATE Remuneracoes SET ValorRem = 802"));
  ASSERT_TRUE(tx.commit());
  EXPECT_EQ(linhas(Grelha::Remuneracoes), QStringList{"1 R01 1.00 0.00 802.00 2026-05-04 RUI 2026-05-04"});
}

TEST_P(LinhasFixasDbTest, AnOlderYearGetsTheLineNumbers) {
  exec(QStringLiteral("ALTER TABLE Remuneracoes DROP COLUMN NumLinhaRem"));
  exec(QStringLiteral("ALTER TABLE Descontos DROP COLUMN NumLinha"));
  exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, TipoRem, ValorRem) VALUES (?, ?, 0, 5)"),
       {idPessoa, base});
  // With the stored version set back to 9, the upgrade runs the later steps again, including the
  // one that adds the dropped columns.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 9, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Descontos"), QStringLiteral("NumLinha")));
  // The row written without a number survives the upgrade and still loads as a fixed line; which
  // number it gets is not checked here.
  EXPECT_EQ(linhas(Grelha::Remuneracoes).size(), 1);
}

QV_INSTANTIATE_DB_TEST(LinhasFixasDbTest);

} // namespace
