// "#[RECURSOS ...]#" in a listing's SQL on both engines, against production
// tables declared here: what a quantity of one product takes, summed over
// its descent; a product that comes back into its own descent is reported.
#include "listings/ExecucaoListagem.h"
#include "listings/cls2004ListaCalNec.h"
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
  // An apostrophe in the reference is looked up as the program stores it ("´").
  ASSERT_TRUE(conn->exec(s("UPDATE Produto SET RefProduto = 'P´X' WHERE RefProduto = 'P'")));
  EXPECT_EQ(corre(s("#[RECURSOS [[F]1]] , 10 , P'X ]#\n") + consulta("[[F]1]]")), r);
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

TEST_P(ListagemRecursos, AccessoriesModulesAndPiecesOfTheOriginsProducts) {
  for (const char *sql :
       {"INSERT INTO Produto VALUES (20, 'P', '', 30, 1), (21, 'A', '', 0, 0), (22, 'M', '', 31, 1), "
        "(23, 'N', '', 32, 1), (24, 'B', '', 0, 0), (25, 'C', '', 0, 0), (26, 'X', '', 0, 0), (27, 'Y', '', 0, 0), "
        "(40, 'K1', '', 40, 1), (41, 'K2', '', 41, 1)",
        "INSERT INTO FolhaProducao VALUES (30, 'S30'), (31, 'S31'), (32, 'S32'), (40, 'S40'), (41, 'S41')",
        "INSERT INTO FolhaFase VALUES (300, 30, 1), (310, 31, 1), (320, 32, 1), (400, 40, 1), (410, 41, 1)",
        // P: accessory A (2), modules M (3) and N (1), piece X (2), and a line of another table.
        // M: accessory B (5), module Y (4). N: accessory C (1). K1 and K2 are modules of each other.
        "INSERT INTO FolhaFase_IN VALUES (30, 300, 21, 2, 0, 0, 3, 1), (31, 300, 22, 3, 0, 0, 4, 2), "
        "(32, 300, 23, 1, 0, 0, 4, 3), (33, 300, 26, 2, 0, 0, 0, 4), (34, 300, 24, 1, 0, 1, 3, 5), "
        "(35, 310, 24, 5, 0, 0, 3, 1), (36, 310, 27, 4, 0, 0, 4, 2), (37, 320, 25, 1, 0, 0, 3, 1), "
        "(40, 400, 41, 2, 0, 0, 4, 1), (41, 410, 40, 1, 0, 0, 4, 1)",
        "CREATE TABLE Origem (RefID INTEGER, ProdID INTEGER, QT VARCHAR(10))",
        "INSERT INTO Origem VALUES (10, 20, '1')",
        "CREATE TABLE OrigemCiclo (RefID INTEGER, ProdID INTEGER, QT VARCHAR(10))",
        "INSERT INTO OrigemCiclo VALUES (11, 40, '1,5')",
        "CREATE TABLE OrigemDupla (RefID INTEGER, ProdID INTEGER, QT VARCHAR(10))",
        "INSERT INTO OrigemDupla VALUES (12, 20, '2')"})
    ASSERT_TRUE(conn->exec(s(sql))) << sql;
  ScriptedDialogs dialogos;
  const auto linhas = [&](const char *comando, const char *colunas, const char *origem = "Origem") {
    ContextoSqlListagem ctx;
    ExecucaoListagem e(testdb::connectionString(engine(), dbName), {}, ctx, s("Listagem Nº 4100"));
    QStringList r;
    QString erro;
    const QString sql = QStringLiteral("#[%1 %2, [[F]1]] ]#\nSELECT %3 FROM [[F]1]] ORDER BY 1, 2, 3, 4")
                            .arg(s(comando), s(origem), s(colunas));
    EXPECT_TRUE(e.Corre(
        sql, nullptr,
        [&](const QSqlQuery &q) {
          QStringList c;
          for (int i = 0; i < 5; ++i)
            c << q.value(i).toString();
          r << c.join(QLatin1Char(':'));
        },
        erro))
        << erro.toStdString();
    EXPECT_FALSE(e.Erros());
    return r;
  };
  const char *qt = "CAST(CAST(%1 * 100 AS INTEGER) AS VARCHAR(10))";
  // The level counts the products met with lines: C is third although as deep as B.
  EXPECT_EQ(linhas("ACESSORIOS", "Nivel, IdTopo, IdPai, IdProd, " + QByteArray(qt).replace("%1", "Qt")),
            (QStringList{s("1:10:20:21:200"), s("2:10:22:24:1500"), s("3:10:23:25:100")}));
  // Two of the origin's product: the quantities go down the modules multiplied.
  EXPECT_EQ(linhas("ACESSORIOS", "Nivel, IdTopo, IdPai, IdProd, " + QByteArray(qt).replace("%1", "Qt"), "OrigemDupla"),
            (QStringList{s("1:12:20:21:400"), s("2:12:22:24:3000"), s("3:12:23:25:200")}));
  // Modules: the depth, and each module's quantity per unit of its parent.
  EXPECT_EQ(linhas("MÓDULOS", "Nivel, FilhoID, RefID, ProdID, " + QByteArray(qt).replace("%1", "Qt")),
            (QStringList{s("0:20:10:20:100"), s("1:22:10:20:300"), s("1:23:10:20:100"), s("2:27:10:20:400")}));
  // Pieces: the line's key, the origin's reference, the product whose sheet lists it, the level.
  EXPECT_EQ(linhas("PECAS", "IdFaseIN, IdTopo, IdPai, Nivel, " + QByteArray(qt).replace("%1", "QtPai")),
            (QStringList{s("33:10:20:1:100")}));
  EXPECT_TRUE(dialogos.errors().isEmpty());

  // A cycle is told with the usage text and not followed; the rows before it stay.
  dialogos.answerError(false);
  EXPECT_EQ(linhas("MÓDULOS", "Nivel, FilhoID, RefID, ProdID, " + QByteArray(qt).replace("%1", "Qt"), "OrigemCiclo"),
            (QStringList{s("0:40:11:40:150"), s("1:41:11:40:200")}));
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().first().text.startsWith(s("O produto 40 entra na sua própria composição.\r\n"
                                                          "#[MÓDULOS TABELA_ORIGEM")))
      << dialogos.errors().first().text.toStdString();
  // Without a comma the usage text is shown and nothing runs.
  dialogos.clear();
  dialogos.answerError(false);
  ContextoSqlListagem ctx;
  ExecucaoListagem e(testdb::connectionString(engine(), dbName), {}, ctx, s("Listagem Nº 4100"));
  QString erro;
  EXPECT_TRUE(e.Corre(
      s("#[ACESSORIOS Origem ]#\nSELECT 1"), nullptr, [](const QSqlQuery &) {}, erro));
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().first().text,
            s("#[ACESSORIOS TABELA_ORIGEM, TABELA_DESTINO \r\n  TABELA_ORIGEM (RefID, ProdID, QT) \r\n"
              "  TABELA_DESTINO (IdLinha, Nivel, IdTopo, IdPai, IdProd, Qt )\r\n ]#"));
}

TEST_P(ListagemRecursos, ProducaoExplodesASheetOrAnOrderIntoItsRequirements) {
  for (const char *sql :
       {"CREATE TABLE OrdemProducao (IdOrdem INTEGER, CodOrdem VARCHAR(20), IdOrdemRef INTEGER, TemSubOrdem INTEGER)",
        "CREATE TABLE OrdemFase (IdFase INTEGER, IdOrdem INTEGER)",
        "CREATE TABLE OrdemFase_IN (IdFaseIn INTEGER, IdFase INTEGER, IdProduto INTEGER, Qt NUMERIC(19,4), Origem "
        "INTEGER)",
        // Sheet S50: 2 of B and 1 + 2 of the bought A; B's sheet S51 takes 3 of C, which nothing makes.
        // Sheet S52 takes D, whose own sheet S53 takes D again.
        "INSERT INTO Produto VALUES (60, 'B', '', 51, 1), (61, 'C', '', 0, 0), (62, 'A', '', 0, 0), "
        "(63, 'D', '', 53, 1)",
        "INSERT INTO FolhaProducao VALUES (50, 'S50'), (51, 'S51'), (52, 'S52'), (53, 'S53')",
        "INSERT INTO FolhaFase VALUES (500, 50, 1), (510, 51, 1), (520, 52, 1), (530, 53, 1)",
        "INSERT INTO FolhaFase_IN VALUES (50, 500, 60, 2, 0, 0, 0, 1), (51, 500, 62, 1, 0, 0, 0, 2), "
        "(52, 500, 62, 2, 0, 0, 0, 3), (53, 510, 61, 3, 0, 0, 0, 1), (54, 520, 63, 1, 0, 0, 0, 1), "
        "(55, 530, 63, 1, 0, 0, 0, 1)",
        "INSERT INTO FolhaSaidas_Finais VALUES (51, 60, 1), (53, 63, 1)",
        // Sheet S54 takes 0.0001 of E; E's sheet S55 takes 0.5 of F; F's sheet S56 takes 1000 of the bought G.
        "INSERT INTO Produto VALUES (64, 'E', '', 55, 1), (65, 'F', '', 56, 1), (66, 'G', '', 0, 0)",
        "INSERT INTO FolhaProducao VALUES (54, 'S54'), (55, 'S55'), (56, 'S56')",
        "INSERT INTO FolhaFase VALUES (540, 54, 1), (550, 55, 1), (560, 56, 1)",
        "INSERT INTO FolhaFase_IN VALUES (56, 540, 64, 0.0001, 0, 0, 0, 1), (57, 550, 65, 0.5, 0, 0, 0, 1), "
        "(58, 560, 66, 1000, 0, 0, 0, 1)",
        "INSERT INTO FolhaSaidas_Finais VALUES (55, 64, 1), (56, 65, 1)",
        // Order O70 takes 1 of A and has the sub-order 71, which takes 5 of A.
        "INSERT INTO OrdemProducao VALUES (70, 'O70', 0, 1), (71, 'O71', 70, 0)",
        "INSERT INTO OrdemFase VALUES (700, 70), (710, 71)",
        "INSERT INTO OrdemFase_IN VALUES (1, 700, 62, 1, 0), (2, 710, 62, 5, 0)"})
    ASSERT_TRUE(conn->exec(s(sql))) << sql;
  ScriptedDialogs dialogos;
  const auto linhas = [&](const char *bloco, bool *erros = nullptr, const QDate &trabalho = {}) {
    ContextoSqlListagem ctx;
    ctx.hoje = QDate(2026, 3, 9);
    ctx.dataTrabalho = trabalho;
    ExecucaoListagem e(testdb::connectionString(engine(), dbName), {}, ctx, s("Listagem Nº 4100"));
    QStringList r;
    QString erro;
    EXPECT_TRUE(e.Corre(
        QStringLiteral("#[%1 ]#\nSELECT TipoRaiz, IdRaiz, IdNo, Nivel, IdComposto, IdCompoe, Item, "
                       "CAST(CAST(Qt * 100 AS INTEGER) AS VARCHAR(10)), DtNecessidade FROM [[F]1]] "
                       "ORDER BY IdNecessidade")
            .arg(s(bloco)),
        nullptr,
        [&](const QSqlQuery &q) {
          QStringList c;
          for (int i = 0; i < 9; ++i)
            c << q.value(i).toString();
          r << c.join(QLatin1Char(':'));
        },
        erro))
        << erro.toStdString();
    if (erros)
      *erros = e.Erros();
    return r;
  };
  bool erros = true;
  QStringList r = linhas("PRODUÇÃO 0, 'S50', 0, [[F]1]]", &erros);
  r.sort(); // the root lines come in the engine's order
  EXPECT_EQ(r, (QStringList{s("0:50:60:0:60:60:0:200:2026-03-09"), s("0:50:60:1:60:61:1:600:2026-03-09"),
                            s("0:50:62:0:62:62:1:300:2026-03-09")}));
  EXPECT_FALSE(erros);
  // The sub-order's marker and inputs come before the order's own lines.
  EXPECT_EQ(linhas("PRODUÇÃO 1, 'O70', 0, [[F]1]]"),
            (QStringList{s("1:71:0:0:0:0:0:0:2026-03-09"), s("1:71:0:1:0:62:1:500:2026-03-09"),
                         s("1:70:62:0:62:62:1:100:2026-03-09")}));
  // The quantities are multiplied down the path unrounded: 0.0001 x 0.5 is stored as nothing, and
  // 1000 times it, further down, as 0.05.
  EXPECT_EQ(linhas("PRODUÇÃO 0, 'S54', 0, [[F]1]]"),
            (QStringList{s("0:54:64:0:64:64:0:0:2026-03-09"), s("0:54:64:1:64:65:0:0:2026-03-09"),
                         s("0:54:64:2:65:66:1:5:2026-03-09")}));
  // Each row carries the working date, not the clock's, once the clerk has moved it.
  EXPECT_EQ(linhas("PRODUÇÃO 0, 'S54', 0, [[F]1]]", nullptr, QDate(2026, 2, 27)),
            (QStringList{s("0:54:64:0:64:64:0:0:2026-02-27"), s("0:54:64:1:64:65:0:0:2026-02-27"),
                         s("0:54:64:2:65:66:1:5:2026-02-27")}));
  // No such sheet: the table is made anew and stays empty; one comma too few does nothing.
  EXPECT_EQ(linhas("PRODUÇÃO 0, 'NADA', 0, [[F]1]]", &erros), QStringList());
  EXPECT_FALSE(erros);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  // A product its own sheet consumes: the block is reported as failed, not followed.
  dialogos.answerError(false);
  EXPECT_EQ(linhas("PRODUÇÃO 0, 'S52', 0, [[F]1]]", &erros),
            (QStringList{s("0:52:63:0:63:63:0:100:2026-03-09"), s("0:52:63:1:63:63:0:100:2026-03-09")}));
  EXPECT_TRUE(erros);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().first().errorDescription.contains(s("O produto 63 entra na sua própria composição.")))
      << dialogos.errors().first().errorDescription.toStdString();

  // A code without its apostrophes: the block is reported failed, showing the operands not yet read.
  dialogos.clear();
  dialogos.answerError(false);
  {
    ContextoSqlListagem ctx;
    ExecucaoListagem e(testdb::connectionString(engine(), dbName), {}, ctx, s("Listagem Nº 4100"));
    QString erro;
    EXPECT_TRUE(e.Corre(
        s("#[PRODUÇÃO 0, S50, 0, Z_SEM ]#\nSELECT 1"), nullptr, [](const QSqlQuery &) {}, erro))
        << erro.toStdString();
    EXPECT_TRUE(e.Erros());
  }
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().first().text, s(" S50, 0, Z_SEM"));
}

QV_INSTANTIATE_DB_TEST(ListagemRecursos);

TEST_P(ListagemRecursos, TheCalculationOnATableOfItsOwnOrTheCurrentOneAndItsEarlierForm) {
  for (const char *sql :
       {"CREATE TABLE OrdemProducao (IdOrdem INTEGER, CodOrdem VARCHAR(20), IdOrdemRef INTEGER, TemSubOrdem INTEGER)",
        "CREATE TABLE OrdemFase (IdFase INTEGER, IdOrdem INTEGER)",
        "CREATE TABLE OrdemFase_IN (IdFaseIn INTEGER, IdFase INTEGER, IdProduto INTEGER, Qt NUMERIC(19,4), Origem "
        "INTEGER)",
        // Sheet S50 takes 4 of the bought M (2); order O70 takes 1 of M and has the sub-order 71 (5 of M).
        "INSERT INTO FolhaProducao VALUES (50, 'S50')", "INSERT INTO FolhaFase VALUES (500, 50, 1)",
        "INSERT INTO FolhaFase_IN VALUES (50, 500, 2, 4, 0, 0, 0, 1)",
        "INSERT INTO OrdemProducao VALUES (70, 'O70', 0, 1), (71, 'O71', 70, 0)",
        "INSERT INTO OrdemFase VALUES (700, 70), (710, 71)",
        "INSERT INTO OrdemFase_IN VALUES (1, 700, 2, 1, 0), (2, 710, 2, 5, 0)"})
    ASSERT_TRUE(conn->exec(s(sql))) << sql;
  const auto linhas = [&](const QString &tabela) {
    QStringList r;
    QSqlQuery q = conn->query(QStringLiteral("SELECT TipoRaiz, IdRaiz, Nivel, IdCompoe, Item, CAST(CAST(Qt * 100 AS "
                                             "INTEGER) AS VARCHAR(10)), DtNecessidade FROM %1 ORDER BY IdNecessidade")
                                  .arg(tabela));
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < 7; ++i)
        c << q.value(i).toString();
      r << c.join(QLatin1Char(':'));
    }
    return r;
  };
  int pedidos = 0;
  int numero = 17;
  cls2004ListaCalNec c(*conn);
  c.setNumSeqMapa([&] {
    ++pedidos;
    return numero;
  });
  c.setDataTrabalho(QDate(2026, 3, 9));
  QString erro;
  // A table of its own: "Z_NECESSIDADES" and the next run number.
  ASSERT_TRUE(c.CalculoNecessidades(0, 0, s("S50"), 0, s("ignorado"), true, erro)) << erro.toStdString();
  EXPECT_EQ(c.sTabela(), s("Z_NECESSIDADES17"));
  EXPECT_EQ(linhas(s("Z_NECESSIDADES17")), QStringList{s("0:50:0:2:1:400:2026-03-09")});
  // Without creating: the root as given, the rows added to the same table, no number taken.
  ASSERT_TRUE(c.CalculoNecessidades(0, 50, s("NADA"), 0, QString(), false, erro)) << erro.toStdString();
  EXPECT_EQ(linhas(s("Z_NECESSIDADES17")).size(), 2);
  EXPECT_EQ(pedidos, 1);
  // A named table, and the earlier form, which reads no sub-order.
  ASSERT_TRUE(c.CalculoNecessidades(1, 0, s("O70"), 1, s("Z_ORDEM"), true, erro)) << erro.toStdString();
  EXPECT_EQ(linhas(s("Z_ORDEM")), (QStringList{s("1:71:0:0:0:0:2026-03-09"), s("1:71:1:2:1:500:2026-03-09"),
                                               s("1:70:0:2:1:100:2026-03-09")}));
  ASSERT_TRUE(c.CalculoNecessidadesOLD(1, 0, s("O70"), 1, s("Z_ORDEM"), erro)) << erro.toStdString();
  EXPECT_EQ(linhas(s("Z_ORDEM")), QStringList{s("1:70:0:2:1:100:2026-03-09")});

  // What it does not do, told in MsgErro.
  EXPECT_FALSE(c.CalculoNecessidades(0, 0, s("S50"), 1, s("  "), true, erro));
  EXPECT_EQ(c.MsgErro(), s("Nome Tabela Inválido !"));
  numero = 32768;
  EXPECT_FALSE(c.CalculoNecessidades(0, 0, s("S50"), 0, QString(), true, erro));
  EXPECT_EQ(c.MsgErro(), s("Falha ao criar tabela de necessidades !"));
  EXPECT_FALSE(c.CalculoNecessidadesOLD(0, 0, s("S99"), 1, s("Z_ORDEM"), erro));
  EXPECT_EQ(c.MsgErro(), s("Folha de Fabrico não encontrada !"));
  EXPECT_TRUE(erro.isEmpty());
  // A fresh instance without creating has no table to write to: the database says so.
  cls2004ListaCalNec fresca(*conn);
  EXPECT_FALSE(fresca.CalculoNecessidades(0, 50, QString(), 0, QString(), false, erro));
  EXPECT_FALSE(erro.isEmpty());
}

TEST_P(ListagemRecursos, ACompositionIsRefusedWhenItWouldGoRoundInACircle) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE ProdutoComposto (IdProdFinal INTEGER, IdProdCompoe INTEGER)")));
  // 7 holds 8 and 9, 9 holds 5; 20 and 21 hold each other.
  ASSERT_TRUE(conn->exec(s("INSERT INTO ProdutoComposto VALUES (7, 8), (7, 9), (9, 5), (20, 21), (21, 20)")));
  cls2004ListaCalNec c(*conn);
  int numero = 30;
  c.setNumSeqMapa([&] { return ++numero; });
  const struct {
    qint64 composto, compoe;
    bool valida;
  } casos[] = {{5, 5, false}, {5, 7, false}, {5, 9, false}, {1, 7, true}, {7, 5, true}, {5, 20, true}, {20, 21, false}};
  for (const auto &k : casos) {
    QString erro;
    EXPECT_EQ(c.ValidaComposicao(k.composto, k.compoe, erro), k.valida) << k.composto << " " << k.compoe;
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_FALSE(conn->exec(QStringLiteral("SELECT * FROM TMP%1").arg(numero))) << "the check's table goes with it";
  }
  // Without the compositions table the database's message comes back.
  ASSERT_TRUE(conn->exec(s("DROP TABLE ProdutoComposto")));
  QString erro;
  EXPECT_FALSE(c.ValidaComposicao(1, 2, erro));
  EXPECT_FALSE(erro.isEmpty());
}
