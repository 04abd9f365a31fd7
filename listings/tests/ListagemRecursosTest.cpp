// "#[RECURSOS ...]#" in a listing's SQL on both engines, against production
// tables declared here: what a quantity of one product takes, summed over
// its descent; a product that comes back into its own descent is reported.
#include "listings/ExecucaoListagem.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

class ListagemRecursos : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    for (const char *sql :
         {"CREATE TABLE Produto (IdProduto INTEGER, RefProduto VARCHAR(20), DescProduto VARCHAR(40), IdFolhaRef "
          "INTEGER, TipoProdProduto SMALLINT)",
          "CREATE TABLE FolhaProducao (IdFolha INTEGER, CodFolha VARCHAR(20))",
          "CREATE TABLE FolhaFase (IdFase INTEGER, IdFolha INTEGER, NumFase INTEGER)",
          "CREATE TABLE FolhaFase_IN (IdFaseIn INTEGER, IdFase INTEGER, IdProduto INTEGER, Qt NUMERIC(19,4), Origem "
          "INTEGER, TabFaseIN INTEGER, TipoFaseIN INTEGER, NumLinha INTEGER)",
          "CREATE TABLE FolhaFase_EQUIP (IdFase INTEGER, IdEquip INTEGER, Tempo NUMERIC(19,4), Arranque "
          "NUMERIC(19,4), NumLinha INTEGER)",
          "CREATE TABLE FolhaFase_PESSOA (IdFase INTEGER, IdPessoa INTEGER, Tempo NUMERIC(19,4), Quantidade "
          "NUMERIC(19,4), NumLinha INTEGER)",
          "CREATE TABLE FolhaSaidas_Finais (IdFolha INTEGER, IdProduto INTEGER, Qt NUMERIC(19,4))",
          // P (1) is made 2 a run by sheet 10: equipment 7 (3 a run, 10 to set up), labour 8 (1 x 2 a
          // run), 4 of material M (2) and 1 of the intermediate I (3). I is made 3 a run by sheet 11:
          // 1 of M and equipment 7 (1 a run, no set-up).
          "INSERT INTO Produto VALUES (1, 'P', 'Produto', 10, 1), (2, 'M', 'Material', 0, 0), "
          "(3, 'I', 'Intermédio', 11, 1), (4, 'C1', 'Ciclo 1', 12, 1), (5, 'C2', 'Ciclo 2', 13, 1)",
          "INSERT INTO FolhaProducao VALUES (10, 'FP'), (11, 'FI'), (12, 'F1'), (13, 'F2')",
          "INSERT INTO FolhaFase VALUES (100, 10, 1), (110, 11, 1), (120, 12, 1), (130, 13, 1)",
          "INSERT INTO FolhaFase_IN VALUES (1, 100, 2, 4, 0, 0, 0, 1), (2, 100, 3, 1, 0, 0, 0, 2), "
          "(3, 100, 2, 99, 1, 0, 0, 3), (4, 110, 2, 1, 0, 0, 0, 1), (5, 120, 5, 1, 0, 0, 0, 1), "
          "(6, 130, 4, 1, 0, 0, 0, 1)",
          "INSERT INTO FolhaFase_EQUIP VALUES (100, 7, 3, 10, 1), (110, 7, 1, 0, 1)",
          "INSERT INTO FolhaFase_PESSOA VALUES (100, 8, 1, 2, 1)",
          "INSERT INTO FolhaSaidas_Finais VALUES (10, 1, 2), (11, 3, 3), (12, 4, 1), (13, 5, 1)"})
      ASSERT_TRUE(conn->exec(s(sql))) << sql;
  }
  QStringList corre(const QString &sql, bool *erros = nullptr) {
    ContextoSqlListagem ctx;
    ctx.utilizador = s("ANA");
    ExecucaoListagem e(testdb::connectionString(engine(), dbName), {}, ctx, s("Listagem Nº 4100"));
    QStringList r;
    QString erro;
    EXPECT_TRUE(e.Corre(
        sql, nullptr,
        [&](const QSqlQuery &q) {
          r << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        },
        erro))
        << erro.toStdString();
    if (erros)
      *erros = e.Erros();
    return r;
  }
  static QString consulta(const char *tabela) {
    return QStringLiteral("SELECT Tipo, IdProd, CAST(CAST(QtNec * 10000 AS INTEGER) AS VARCHAR(20)) FROM %1 "
                          "ORDER BY Tipo, IdProd")
        .arg(s(tabela));
  }
};

} // namespace

TEST_P(ListagemRecursos, TotalsWhatAQuantityOfAProductTakes) {
  ScriptedDialogs dialogos;
  bool erros = true;
  // 10 units of P: 5 runs. I: 1 per run of P, 5 units, at 0.3333 a unit 1.6665 runs of FI.
  const QStringList r = corre(s("#[RECURSOS [[F]1]] , 10 , P ]#\n") + consulta("[[F]1]]"), &erros);
  EXPECT_EQ(r, (QStringList{s("0:1:100000"), s("0:2:216665"), s("0:3:50000"), s("1:7:266665"), s("2:8:100000")}));
  EXPECT_FALSE(erros);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  // A quantity with a decimal comma: the comma ends it, so 2, and the reference "5 P" finds nothing.
  EXPECT_EQ(corre(s("#[RECURSOS [[F]1]], 2,5 P ]#\n") + consulta("[[F]1]]")), QStringList());
  // One comma too few: nothing happens, nothing is shown.
  ScriptedDialogs outros;
  EXPECT_EQ(corre(s("#[CREATE TABLE [[F]1]] (Tipo INTEGER, IdProd INTEGER, QtNec INTEGER) ]#\n"
                    "#[RECURSOS [[F]1]], 10 ]#\n") +
                  consulta("[[F]1]]")),
            QStringList());
  EXPECT_TRUE(outros.errors().isEmpty());
  // The run leaves nothing behind.
  QSqlQuery q = conn->query(s("SELECT COUNT(*) FROM Produto"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 5);
}

TEST_P(ListagemRecursos, AProductInItsOwnDescentIsReportedNotFollowed) {
  ScriptedDialogs dialogos;
  dialogos.answerError(false);
  bool erros = true;
  const QStringList r = corre(s("#[RECURSOS [[F]1]], 1, C1 ]#\n") + consulta("[[F]1]]"), &erros);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().first().text, s("FALHA AO PROCESSAR NECESSIDADES"));
  // What was registered before the cycle stays; the listing runs on.
  EXPECT_EQ(r, (QStringList{s("0:4:10000"), s("0:5:10000")}));
  EXPECT_FALSE(erros);
}

QV_INSTANTIATE_DB_TEST(ListagemRecursos);
