// A listing's SQL run on both engines: command blocks, work tables, database
// aliases and earlier-year databases, and what a run leaves behind (nothing).
#include "listings/ExecucaoListagem.h"
#include "payroll/ConfigBase.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>
#include <atomic>
#include <set>
#include <thread>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

class ListagemExecucao : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    ASSERT_TRUE(conn->exec(s("CREATE TABLE Dados (Cod VARCHAR(10), Valor INTEGER)")));
    for (const char *c : {"A", "B", "C"})
      ASSERT_TRUE(conn->exec(s("INSERT INTO Dados (Cod, Valor) VALUES (?, 1)"), {s(c)}));
    ctx.utilizador = s("ANA");
  }
  void TearDown() override {
    for (const QString &b : outras)
      testdb::dropDatabase(engine(), b);
    DbTest::TearDown();
  }
  QString cadeia() const { return testdb::connectionString(engine(), dbName); }
  // Runs the SQL as a listing; the rows' first column.
  bool corre(const QString &sql, QStringList &linhas, QString &erro, Cls2004ListaParSql *par = nullptr,
             bool *erros = nullptr) {
    ExecucaoListagem e(cadeia(), {}, ctx, s("Listagem Nº 4100"));
    const bool ok = e.Corre(
        sql, par, [&](const QSqlQuery &q) { linhas << q.value(0).toString(); }, erro);
    if (erros)
      *erros = e.Erros();
    return ok;
  }
  QStringList dados() {
    QStringList r;
    QSqlQuery q = conn->query(s("SELECT Cod FROM Dados ORDER BY Cod"));
    while (q.next())
      r << q.value(0).toString();
    return r;
  }
  QString outraBase() {
    QString nome;
    auto c = testdb::openFresh(engine(), &nome);
    EXPECT_TRUE(c);
    outras << nome;
    return nome;
  }
  ContextoSqlListagem ctx;
  QStringList outras;
};

} // namespace

TEST_P(ListagemExecucao, WorkTablesAreTemporaryAndTheRunChangesNothing) {
  ScriptedDialogs dialogos;
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("B"));
  const QString sql = s("#[CREATE TABLE [[F]1]] (Cod VARCHAR(10), N INTEGER) ]#\n"
                        "/* #[DELETE FROM Dados ]# */\n"
                        "#[INSERT INTO [[f]1]] (Cod, N) SELECT Cod, Valor FROM Dados WHERE [!T!Cod:>=:c{P:1}] ]#\n"
                        "#[UPDATE Dados SET Cod = 'X' ]#\n"
                        "#[DROP TABLE NaoExiste ]#\n"
                        "SELECT Cod FROM [[F]1]] WHERE Cod <> '{c}' OR [$$] ORDER BY Cod");
  QStringList linhas;
  QString erro;
  bool erros = true;
  ASSERT_TRUE(corre(sql, linhas, erro, &par, &erros)) << erro.toStdString();
  // The filter marker with no filter set is false: only the label's condition holds.
  EXPECT_EQ(linhas, (QStringList{s("C")}));
  EXPECT_FALSE(erros);
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(dados(), (QStringList{s("A"), s("B"), s("C")})) << "the run's transaction is rolled back";
  EXPECT_FALSE(conn->tableExists(s("Z_TEMP_ANA_1")));

  // The work table is a temporary table of the run's connection.
  const QString temporaria = engine() == DbEngine::SQLite
                                 ? s("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'Z_TEMP_ANA_1'")
                                 : s("SELECT COUNT(*) FROM pg_tables WHERE schemaname LIKE 'pg_temp%' AND "
                                     "tablename = 'z_temp_ana_1'");
  linhas.clear();
  ASSERT_TRUE(corre(s("#[CREATE TABLE [[F]1]] (Cod VARCHAR(10)) ]#\n") + temporaria, linhas, erro))
      << erro.toStdString();
  EXPECT_EQ(linhas, QStringList{s("1")});

  // Two runs of one user at once each have their own work table.
  auto outra = DbConnection::open(cadeia());
  ASSERT_TRUE(outra);
  ASSERT_TRUE(outra->exec(s("CREATE TEMPORARY TABLE Z_TEMP_ANA_1 (Cod VARCHAR(10), N INTEGER)")));
  ASSERT_TRUE(outra->exec(s("INSERT INTO Z_TEMP_ANA_1 (Cod, N) VALUES ('outra', 0)")));
  linhas.clear();
  ASSERT_TRUE(corre(sql, linhas, erro, &par)) << erro.toStdString();
  EXPECT_EQ(linhas, (QStringList{s("C")}));
  EXPECT_EQ(outra->scalar(s("SELECT COUNT(*) FROM Z_TEMP_ANA_1")).toInt(), 1);
}

TEST_P(ListagemExecucao, WorkTableTokensTakeOneNameForTheLifeOfTheBuilder) {
  cls2022ListarFazSQL b(ctx);
  QString sql = s("SELECT * FROM [[F]3]] /* [[f]1]] */ JOIN [[F]1]] ON '[[F]3]]' = ''");
  b.SubstituirTabelasEBases(sql, *conn);
  EXPECT_EQ(sql, s("SELECT * FROM Z_TEMP_ANA_3 /* Z_TEMP_ANA_1 */ JOIN Z_TEMP_ANA_1 ON 'Z_TEMP_ANA_3' = ''"));
  ASSERT_EQ(b.NumeroTabelas(), 3);
  EXPECT_EQ(b.NomeTabela(2), QString()) << "a number that never occurred keeps an empty entry";
  EXPECT_THROW(b.NomeTabela(4), ErroListagem);

  // A name once given stays, whatever the naming rule is now.
  b.setUso(1);
  QString outra = s("[[F]1]] [[F]2]]");
  b.SubstituirTabelasEBases(outra, *conn);
  EXPECT_EQ(outra, s("Z_TEMP_ANA_1 Z_TEMP_0_2")) << "by run, with no number taken yet: 0";
  b.DropTables(*conn); // tables that do not exist: nothing is shown or kept as an error
  EXPECT_TRUE(conn->lastError().isEmpty());

  int proximo = 430;
  ContextoSqlListagem c = ctx;
  c.numSeqMapa = [&proximo] { return ++proximo; };
  cls2022ListarFazSQL numerada(c);
  numerada.setUso(1);
  numerada.InicializaSequencia();
  numerada.InicializaSequencia(); // one number per builder
  QString t = s("[[F]1]]");
  numerada.SubstituirTabelasEBases(t, *conn);
  EXPECT_EQ(t, s("Z_TEMP_431_1"));
}

TEST_P(ListagemExecucao, AFailingBlockIsShownWithTheDatabasesErrorAndTheRunGoesOn) {
  ScriptedDialogs dialogos;
  dialogos.answerError(false);
  QStringList linhas;
  QString erro;
  bool erros = false;
  ASSERT_TRUE(corre(s("#[INSERT INTO Dados (Cod, Valor) VALUES ('Z', 2) ]#\n#[SELECT * FROM Falta ]#\n"
                      "SELECT Cod FROM Dados ORDER BY Cod"),
                    linhas, erro, nullptr, &erros))
      << erro.toStdString();
  EXPECT_TRUE(erros);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().first().text, s("SELECT * FROM Falta"));
  // The description is the database's own, with nothing put before it.
  const QString descricao = dialogos.errors().first().errorDescription;
  EXPECT_TRUE(descricao.contains(s("falta"), Qt::CaseInsensitive)) << descricao.toStdString();
  EXPECT_FALSE(descricao.contains(s("Listagem"))) << descricao.toStdString();
  EXPECT_EQ(linhas, (QStringList{s("A"), s("B"), s("C"), s("Z")})) << "the block before the failure stays in the run";
  EXPECT_EQ(dados(), (QStringList{s("A"), s("B"), s("C")}));

  // "TERMINAR" stops the blocks; the query still comes from the text.
  dialogos.answerError(true);
  linhas.clear();
  ASSERT_TRUE(corre(s("#[SELECT * FROM Falta ]#\n#[INSERT INTO Dados (Cod, Valor) VALUES ('Z', 2) ]#\n"
                      "SELECT Cod FROM Dados WHERE Cod = 'Z'"),
                    linhas, erro))
      << erro.toStdString();
  EXPECT_TRUE(linhas.isEmpty());
}

TEST_P(ListagemExecucao, BadListingSqlIsRefusedNamingTheListingAndLeavesNothingOpen) {
  ScriptedDialogs dialogos;
  const struct {
    const char *sql, *nomeado;
  } casos[] = {
      {"#[INSERT INTO Dados (Cod, Valor) VALUES ('Z', 2) ]# #[DELETE FROM Dados SELECT 1",
       "A SQL da Listagem Nº 4100 falhou"},
      {"SELECT * FROM [[F]01]]", "[[F]01]]"},
      {"SELECT * FROM [[CTBX]].T", "[[CTBX]]"},
      {"SELECT * FROM Dados WHERE Cod = #{{1|A", "A SQL da Listagem Nº 4100 falhou"},
      {"SELECT Nada FROM Falta", "A SQL da Listagem Nº 4100 falhou"},
  };
  for (const auto &c : casos) {
    QStringList linhas;
    QString erro;
    EXPECT_FALSE(corre(s(c.sql), linhas, erro)) << c.sql;
    EXPECT_TRUE(erro.contains(s(c.nomeado))) << c.sql << " -> " << erro.toStdString();
    EXPECT_TRUE(erro.contains(s("Listagem Nº 4100"))) << erro.toStdString();
  }
  EXPECT_EQ(dados(), (QStringList{s("A"), s("B"), s("C")}));
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// A work-table token that names no table (number 0, none, negative, past
// 32767, or never closed) is told as a failing block: the error dialog with no
// block's text and the token in its description. Going on, the run goes on and
// the query fails on the token left in it; "TERMINAR" leaves no SQL to run.
TEST_P(ListagemExecucao, AWorkTableTokenNamingNoTableIsToldAndTheUserStopsOrGoesOn) {
  for (const char *token : {"[[F]0]]", "[[f]x]]", "[[F]-2]]", "[[F]40000]]", "[[F]1"}) {
    for (const bool terminar : {false, true}) {
      SCOPED_TRACE(std::string(token) + (terminar ? " TERMINAR" : " OK"));
      ScriptedDialogs dialogos;
      dialogos.answerError(terminar);
      QStringList linhas;
      QString erro;
      bool erros = false;
      EXPECT_FALSE(
          corre(s("#[INSERT INTO Dados (Cod, Valor) VALUES ('Z', 2) ]#\nSELECT Cod FROM ") + QString::fromLatin1(token),
                linhas, erro, nullptr, &erros));
      EXPECT_TRUE(erros);
      ASSERT_EQ(dialogos.errors().size(), 1);
      EXPECT_TRUE(dialogos.errors().first().text.isEmpty());
      const QString descricao = dialogos.errors().first().errorDescription;
      EXPECT_FALSE(descricao.contains(s("Listagem Nº"))) << descricao.toStdString();
      EXPECT_TRUE(descricao.contains(QString::fromLatin1(token))) << descricao.toStdString();
      // Going on, the query ran and the database refused the token; after "TERMINAR" no SQL was left to run.
      EXPECT_EQ(erro.trimmed().endsWith(QLatin1Char(':')), terminar) << erro.toStdString();
    }
  }
}

// The blocks before a "#[" left open run, block by block with the driver's
// progress told; the open one and what follows it do not.
TEST_P(ListagemExecucao, TheBlocksBeforeAnOpenOneRunAndTheDriverTellsItsSteps) {
  ScriptedDialogs dialogos;
  cls2022ListarFazSQL b(ctx);
  QStringList passos;
  b.InicioComandos = [&](int &n) { passos << s("inicio %1").arg(n); };
  b.PassoComando = [&](int &n) { passos << s("passo %1").arg(n); };
  b.FimComandos = [&] { passos << s("fim"); };
  QString sql = s("#[INSERT INTO Dados (Cod, Valor) VALUES ('Z', 2) ]#\n#[UPDATE Dados SET Valor = 9 ]#\n"
                  "#[DELETE FROM Dados SELECT 1");
  const QString dada = sql;
  b.ProcessarComandos(sql, *conn);
  EXPECT_EQ(sql, dada);
  EXPECT_FALSE(b.Erros());
  EXPECT_EQ(passos, (QStringList{s("inicio 2"), s("passo 1"), s("passo 1"), s("fim")}));
  EXPECT_EQ(dados(), (QStringList{s("A"), s("B"), s("C"), s("Z")}));
  QSqlQuery q = conn->query(s("SELECT COUNT(*) FROM Dados WHERE Valor = 9"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 4);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(ListagemExecucao, CommandKeywordsAreRecognisedAtTheStartOfTheBlock) {
  ScriptedDialogs dialogos;
  dialogos.answerError(false);
  QStringList linhas;
  QString erro;
  bool erros = true;
  // A REPEAT with no END is told and skipped; the next block runs.
  ASSERT_TRUE(corre(s("#[REPEAT Dados ]#\n#[INSERT INTO Dados (Cod, Valor) VALUES ('Z', 2) ]#\n"
                      "SELECT Cod FROM Dados WHERE Cod = 'Z'"),
                    linhas, erro, nullptr, &erros));
  EXPECT_FALSE(erros);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().first().text, s("Comando de Repetição Inválido"));
  EXPECT_EQ(linhas, QStringList{s("Z")});
  // With a blank before it the keyword is no keyword: the block runs as SQL.
  dialogos.clear();
  dialogos.answerError(false);
  ASSERT_TRUE(corre(s("#[ REPEAT x END ]# SELECT 1"), linhas, erro, nullptr, &erros));
  EXPECT_TRUE(erros);
}

TEST_P(ListagemExecucao, AliasesAndEarlierYearsReachTheOtherDatabases) {
  const QString principal = outraBase();
  const QString anterior = outraBase();
  {
    auto p = DbConnection::open(testdb::connectionString(engine(), principal));
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->exec(s("CREATE TABLE Empresas (Nome VARCHAR(20))")));
    ASSERT_TRUE(p->exec(s("INSERT INTO Empresas (Nome) VALUES ('Principal')")));
    ASSERT_TRUE(p->exec(s("CREATE TABLE AnosInfo (IdEmpCTB INTEGER, AnoEmpCtb VARCHAR(10), LigacaoCTB VARCHAR(100))")));
    ASSERT_TRUE(p->exec(s("INSERT INTO AnosInfo VALUES (7, '2025', ?), (7, '2026', ?), (8, '2024', 'outra')"),
                        {anterior, dbName}));
    auto a = DbConnection::open(testdb::connectionString(engine(), anterior));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->exec(s("CREATE TABLE Dados (Cod VARCHAR(10))")));
    ASSERT_TRUE(a->exec(s("INSERT INTO Dados (Cod) VALUES ('2025')")));
  }
  ctx.ligacaoPrincipal = testdb::connectionString(engine(), principal);
  ctx.bdCtb = principal;
  ctx.anoTrabalho = ctx.anoActual = s("2026");
  ctx.empresaId = 7;
  const struct {
    const char *sql, *primeira;
  } casos[] = {
      {"SELECT Nome FROM [[MASTER]].Empresas", "Principal"},
      {"SELECT Nome FROM [[master]].Empresas", "Principal"},
      {"SELECT Nome FROM [[Ctb]].Empresas", "Principal"},
      {"SELECT MIN(Cod) FROM #BDANO-1#.Dados", "2025"},
  };
  for (const auto &c : casos) {
    QStringList linhas;
    QString erro;
    ASSERT_TRUE(corre(s(c.sql), linhas, erro)) << c.sql << " " << erro.toStdString();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.first(), s(c.primeira)) << c.sql;
  }
  // The grid viewer's older builder has no document-management alias.
  ctx.bdPlic = principal;
  QString comPlic = s("SELECT * FROM [[Plic]].Empresas");
  cls2022ListarFazSQL(ctx).SubstituirTabelasEBases(comPlic, *conn);
  EXPECT_EQ(comPlic, s("SELECT * FROM ") + principal + s(".Empresas"));
  QString semPlic = s("SELECT * FROM [[PLIC]].Empresas");
  cls2004ListaFazSQL(ctx).SubstituirTabelasEBases(semPlic, *conn);
  EXPECT_EQ(semPlic, s("SELECT * FROM [[PLIC]].Empresas"));
  // No accounting database linked to the year: the alias goes, and the statement then fails where it runs.
  ctx.bdCtb.clear();
  QString semCtb = s("SELECT * FROM [[CTB]].Empresas");
  cls2022ListarFazSQL(ctx).SubstituirTabelasEBases(semCtb, *conn);
  EXPECT_EQ(semCtb, s("SELECT * FROM .Empresas"));

  // An earlier year the years table does not hold stays a token (and fails on the engine).
  QStringList linhas;
  QString erro;
  EXPECT_FALSE(corre(s("SELECT * FROM #BDANO-2#.Dados"), linhas, erro));
}

TEST_P(ListagemExecucao, RunsNumberedOnTwoWorkstationsAtOnceNeverShareANumber) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE ConfigBase (IdConf INTEGER, NumMapa INTEGER)")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO ConfigBase (IdConf, NumMapa) VALUES (1, 40)")));
  constexpr int porPosto = 20;
  std::vector<QString> nomes[2];
  std::atomic<int> falhas{0};
  // Each workstation: its own connection and configuration; every builder of
  // a run named by number takes one from the configuration row.
  const auto posto = [&](int k) {
    auto cn = DbConnection::open(cadeia());
    if (!cn) {
      ++falhas;
      return;
    }
    ConfigBase cfg;
    cfg.setAdoConnection(cadeia());
    ContextoSqlListagem c = ctx;
    c.numSeqMapa = [&cfg] { return cfg.NumSeqMapa(); };
    for (int i = 0; i < porPosto; ++i) {
      cls2022ListarFazSQL b(c);
      b.setUso(1);
      b.InicializaSequencia();
      QString sql = s("SELECT * FROM [[F]1]]");
      b.SubstituirTabelasEBases(sql, *cn);
      nomes[k].push_back(b.NomeTabela(1));
    }
  };
  std::thread a(posto, 0), b(posto, 1);
  a.join();
  b.join();
  EXPECT_EQ(falhas.load(), 0);
  std::set<QString> todos(nomes[0].begin(), nomes[0].end());
  todos.insert(nomes[1].begin(), nomes[1].end());
  EXPECT_EQ(todos.size(), size_t(2 * porPosto)) << "no number handed out twice";
  for (int n = 41; n <= 40 + 2 * porPosto; ++n)
    EXPECT_EQ(todos.count(QStringLiteral("Z_TEMP_%1_1").arg(n)), 1u) << n;
  EXPECT_EQ(conn->scalar(s("SELECT NumMapa FROM ConfigBase WHERE IdConf = 1")).toInt(), 40 + 2 * porPosto);
}

TEST_P(ListagemExecucao, RowCommandsFillAndNumberTheWorkTable) {
  ScriptedDialogs dialogos;
  const auto linhas = [&](const QString &sql) {
    QStringList r;
    QString erro;
    EXPECT_TRUE(corre(sql, r, erro)) << erro.toStdString();
    return r;
  };
  // REPEAT: each row copied its count of times, the copies numbered; none for 0 or less.
  EXPECT_EQ(linhas(s("#[CREATE TABLE [[F]1]] (Nome VARCHAR(20), Num INTEGER, Copia INTEGER) ]#\n"
                     "#[REPEAT [[F]1]] END SELECT Cod AS Nome, Valor + 6 AS Num, CASE WHEN Cod = 'A' THEN 3 WHEN "
                     "Cod = 'B' THEN 0 ELSE -2 END AS Copia FROM Dados ]#\n"
                     "SELECT Nome || '-' || CAST(Num AS VARCHAR(5)) || '-' || CAST(Copia AS VARCHAR(5)) FROM [[F]1]] "
                     "ORDER BY Copia")),
            (QStringList{s("A-7-1"), s("A-7-2"), s("A-7-3")}));
  // A null text is copied as the empty text.
  EXPECT_EQ(linhas(s("#[CREATE TABLE [[F]6]] (Nome VARCHAR(20), Num INTEGER, Copia INTEGER) ]#\n"
                     "#[REPEAT [[F]6]] END SELECT CAST(NULL AS VARCHAR(20)) AS Nome, 1 AS Num, 1 AS Copia FROM Dados "
                     "WHERE Cod = 'A' ]#\n"
                     "SELECT CASE WHEN Nome IS NULL THEN 'nulo' WHEN Nome = '' THEN 'vazio' END FROM [[F]6]]")),
            QStringList{s("vazio")});

  // NUMERA with 3 lines a page: a group of 7 rows ends on a full page of
  // filler rows; a group of 6 gets none.
  QString dados = s("#[CREATE TABLE [[F]2]] (Grupo INTEGER, Id INTEGER, Pag INTEGER, Lin INTEGER) ]#\n");
  for (int i = 1; i <= 13; ++i)
    dados += QStringLiteral("#[INSERT INTO [[F]2]] (Grupo, Id) VALUES (%1, %2) ]#\n").arg(i <= 7 ? 1 : 2).arg(i);
  EXPECT_EQ(linhas(dados + s("#[NUMERA [[F]2]] 3 END SELECT Grupo, Id, Pag, Lin FROM [[F]2]] ORDER BY Grupo, Id ]#\n"
                             "SELECT CAST(Grupo AS VARCHAR(3)) || ':' || COALESCE(CAST(Id AS VARCHAR(3)), '-') || ':' "
                             "|| CAST(Pag AS VARCHAR(3)) || '.' || CAST(Lin AS VARCHAR(3)) FROM [[F]2]] "
                             "ORDER BY Grupo, Pag, Lin")),
            (QStringList{s("1:1:1.1"), s("1:2:1.2"), s("1:3:1.3"), s("1:4:2.1"), s("1:5:2.2"), s("1:6:2.3"),
                         s("1:7:3.1"), s("1:-:3.2"), s("1:-:3.3"), s("2:8:1.1"), s("2:9:1.2"), s("2:10:1.3"),
                         s("2:11:2.1"), s("2:12:2.2"), s("2:13:2.3")}));

  // NUMERA with no lines a page: each row a page of its own from page 2, no
  // filler; rows of group 0 at the head count with the group after them.
  QString semNumero = s("#[CREATE TABLE [[F]5]] (Grupo INTEGER, Id INTEGER, Pag INTEGER, Lin INTEGER) ]#\n"
                        "#[INSERT INTO [[F]5]] (Grupo, Id) VALUES (0, 1), (5, 2), (5, 3), (6, 4) ]#\n");
  EXPECT_EQ(linhas(semNumero + s("#[NUMERA [[F]5]] END SELECT Grupo, Id, Pag, Lin FROM [[F]5]] ORDER BY Id ]#\n"
                                 "SELECT CAST(Id AS VARCHAR(3)) || ':' || CAST(Pag AS VARCHAR(3)) || '.' || "
                                 "CAST(Lin AS VARCHAR(3)) FROM [[F]5]] ORDER BY Id")),
            (QStringList{s("1:2.1"), s("2:3.1"), s("3:4.1"), s("4:2.1")}));

  // GETENC: a product line takes the free-text lines after it up to a blank one.
  const QString longo(1200, QLatin1Char('x'));
  EXPECT_EQ(linhas(QStringLiteral("#[CREATE TABLE [[F]3]] (IdLinha INTEGER, IdProduto INTEGER, Descritivo "
                                  "VARCHAR(1300)) ]#\n"
                                  "#[CREATE TABLE [[F]4]] (IDLINHA INTEGER, DESCRITIVO VARCHAR(1000)) ]#\n"
                                  "#[INSERT INTO [[F]3]] VALUES (1, 7, 'T1'), (2, 0, 'T2'), (3, 0, ' '), (4, 0, 'T4'), "
                                  "(5, 9, 'O''Brien'), (6, 0, '%1') ]#\n"
                                  "#[GETENC [[F]4]] END SELECT IdLinha, IdProduto, Descritivo FROM [[F]3]] ORDER BY "
                                  "IdLinha ]#\nSELECT DESCRITIVO FROM [[F]4]] ORDER BY IDLINHA")
                       .arg(longo)),
            (QStringList{s("T1\r\nT2"), (s("O´Brien\r\n") + longo).left(1000)}));

  // Blanks are spaces only: REPEAT keeps a tab or a line break at the ends of
  // its text, and to GETENC a line holding one is no blank line.
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Linhas (IdLinha INTEGER, IdProduto INTEGER, Descritivo VARCHAR(20))")));
  const struct {
    int id, produto;
    const char *texto;
  } linhasEncomenda[] = {{1, 7, " \tT1\n "}, {2, 0, "\n"}, {3, 0, "T2"}, {4, 0, "\t"},
                         {5, 0, "T3"},       {6, 0, "  "}, {7, 0, "T4"}};
  for (const auto &l : linhasEncomenda)
    ASSERT_TRUE(conn->exec(s("INSERT INTO Linhas VALUES (?, ?, ?)"), {l.id, l.produto, s(l.texto)}));
  EXPECT_EQ(linhas(s("#[CREATE TABLE [[F]7]] (Nome VARCHAR(20), Num INTEGER, Copia INTEGER) ]#\n"
                     "#[REPEAT [[F]7]] END SELECT Descritivo AS Nome, IdLinha AS Num, 1 AS Copia FROM Linhas "
                     "WHERE IdLinha = 1 ]#\nSELECT Nome FROM [[F]7]]")),
            QStringList{s("\tT1\n")});
  EXPECT_EQ(linhas(s("#[CREATE TABLE [[F]8]] (IDLINHA INTEGER, DESCRITIVO VARCHAR(100)) ]#\n"
                     "#[GETENC [[F]8]] END SELECT IdLinha, IdProduto, Descritivo FROM Linhas ORDER BY IdLinha ]#\n"
                     "SELECT DESCRITIVO FROM [[F]8]]")),
            QStringList{s(" \tT1\n \r\n\n\r\nT2\r\n\t\r\nT3")});

  // A command that fails tells it and the run goes on, the builder's errors untouched.
  dialogos.answerError(false, s("Falha ao processar repetição."));
  QStringList r;
  QString erro;
  bool erros = true;
  ASSERT_TRUE(corre(s("#[CREATE TABLE [[F]1]] (Nome VARCHAR(20)) ]#\n#[REPEAT [[F]1]] END SELECT Cod FROM Dados ]#\n"
                      "#[INSERT INTO [[F]1]] (Nome) VALUES ('depois') ]#\nSELECT Nome FROM [[F]1]]"),
                    r, erro, nullptr, &erros));
  EXPECT_EQ(r, QStringList{s("depois")});
  EXPECT_FALSE(erros);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(ListagemExecucao, PlanoWritesTheDayRunsOfEachKeyAndMapaCtbHandsOverToTheService) {
  ScriptedDialogs dialogos;
  const QLocale l;
  const auto d = [&](int a, int m, int dia, const char *f) { return l.toString(QDate(a, m, dia), s(f)); };
  QString sql = s("#[CREATE TABLE [[F]1]] (Chave INTEGER, Dia VARCHAR(10)) ]#\n"
                  "#[CREATE TABLE [[F]2]] (Chave INTEGER, Texto VARCHAR(200)) ]#\n"
                  "#[INSERT INTO [[F]2]] (Chave) VALUES (1), (2), (3), (4), (5), (6) ]#\n");
  for (const char *linha :
       {"1, '2026-05-03'", "1, '2026-05-04'", "1, '2026-05-04'", "1, '2026-05-05'", "1, '2026-05-07'",
        "1, '2026-05-06'", "1, '2026-06-12'", "2, '2025-12-30'", "2, '2025-12-31'", "2, '2026-01-01'",
        "2, '2026-01-02'", "3, '2026-02-01'", "3, '2027-03-05'", "4, '2026-02-01'", "4, '2026-02-02'",
        // a day off between two days parts them; a later run all in another year shows it
        "5, '2026-03-02'", "5, '2026-03-04'", "6, '2026-11-30'", "6, '2027-03-05'", "6, '2027-03-06'",
        "6, '2027-03-07'"})
    sql += QStringLiteral("#[INSERT INTO [[F]1]] (Chave, Dia) VALUES (%1) ]#\n").arg(QLatin1String(linha));
  QStringList r;
  QString erro;
  ASSERT_TRUE(corre(sql + s("#[plano [[F]2]] Chave\r\nTexto   [[F]1]] Chave Dia ]#\n"
                            "#[PLANO [[F]2]] Chave Texto [[F]1]] Chave ]#\n"
                            "SELECT Texto FROM [[F]2]] ORDER BY Chave"),
                    r, erro))
      << erro.toStdString();
  EXPECT_EQ(
      r, (QStringList{s("3 a ") + d(2026, 5, 7, "d MMM") + s(", ") + d(2026, 6, 12, "dd MMM"),
                      d(2025, 12, 30, "d MMM yyyy") + s(" a ") + d(2026, 1, 2, "d MMM yyyy"),
                      d(2026, 2, 1, "dd MMM") + s(", ") + d(2027, 3, 5, "dd MMM yyyy"),
                      s("1 a ") + d(2026, 2, 2, "d MMM"), d(2026, 3, 2, "dd MMM") + s(", ") + d(2026, 3, 4, "dd MMM"),
                      d(2026, 11, 30, "dd MMM") + s(", 5 a ") + d(2027, 3, 7, "d MMM yyyy")}));
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "a block of five words does nothing and says nothing";

  // MAPACTB: the table's name is checked, the service builds the table.
  QStringList pedidos;
  ctx.mapaCtb = [&](DbConnection &cn, const QString &mapa, const QString &tabela, int de, int ate, QString &m) {
    pedidos << QStringLiteral("%1 %2 %3-%4").arg(tabela, mapa).arg(de).arg(ate);
    if (mapa == QLatin1String("FALHA")) {
      m = s("ENTRADA:sem rubricas");
      return false;
    }
    return cn.exec(s("CREATE TEMPORARY TABLE ") + tabela + s(" (Codigo VARCHAR(20), Valor NUMERIC(19,4))"));
  };
  dialogos.answerError(false, s("NOME INVÁLIDO PARA TABELA"))
      .answerError(false, s("ERRO AO PROCESSAR MAPA CTB:ENTRADA:sem rubricas"))
      .answerError(false, s("ERRO AO PROCESSAR MAPA CTB"))
      .answerError(false, s("ERRO AO PROCESSAR MAPA CTB"));
  r.clear();
  // A month out of range fails before the table's name is looked at.
  ASSERT_TRUE(corre(s("#[  MAPACTB z_mapa M1 1 3 END ]#\n#[MAPACTB Z_M FALHA 1 3 END ]#\n#[MAPACTB Z_M M1 1 END ]#\n"
                      "#[MAPACTB z_m M1 1 99999 END ]#\n"
                      "#[MAPACTB [[F]1]] M1 1 12 END ignorado ]#\nSELECT COUNT(*) FROM [[F]1]]"),
                    r, erro))
      << erro.toStdString();
  EXPECT_EQ(pedidos, (QStringList{s("Z_M FALHA 1-3"), s("Z_TEMP_ANA_1 M1 1-12")}));
  EXPECT_EQ(r, QStringList{s("0")});
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(ListagemExecucao, SeqdtTurnsDatedRowsIntoPeriodsAndMonthlyDayLists) {
  ScriptedDialogs dialogos;
  QString sql = s("#[CREATE TABLE [[F]1]] (ID INTEGER, Tipo INTEGER, Ref INTEGER, DtHrDia VARCHAR(19)) ]#\n");
  for (const char *d : {"1,'2024-03-04'", "1,'2024-03-05'", "1,'2024-03-05'", "1,'2024-03-06'", "1,'2024-03-08'",
                        "2,'2024-01-30'", "2,'2024-01-31'", "2,'2024-02-01'", "2,'2024-02-02'"})
    sql += QStringLiteral("#[INSERT INTO [[F]1]] VALUES (%1) ]#\n").arg(QString::fromLatin1(d).replace(",", ",1,0,"));
  for (int dia : {4, 5, 6, 7, 8, 11, 12, 13, 14, 15})
    sql +=
        QStringLiteral("#[INSERT INTO [[F]1]] VALUES (3, 1, 0, '2024-03-%1') ]#\n").arg(dia, 2, 10, QLatin1Char('0'));
  for (int n : {2, 3})
    sql += QStringLiteral("#[CREATE TABLE [[F]%1]] (DtBegin VARCHAR(19), DtEnd VARCHAR(19), Ref INTEGER, Tipo INTEGER, "
                          "Id INTEGER) ]#\n")
               .arg(n);
  sql += s("#[CREATE TABLE [[F]4]] (ID INTEGER, MES INTEGER, INFO VARCHAR(100)) ]#\n"
           "#[SEQDT [[F]1]] D 1 [[F]2]] ]#\n"
           "#[seqdt [[F]1]] D 1\r\n[[F]2]]   END ]#\n"
           "#[SEQDT [[F]1]] D 1 [[F]3]] [[F]4]] END ]#\n");
  const QString periodos = s(" SELECT CAST(Id AS VARCHAR(3)) || ' ' || DtBegin || ' ' || DtEnd FROM ");
  QStringList r;
  QString erro;
  ASSERT_TRUE(corre(sql + periodos + s("[[F]2]] ORDER BY Id, DtBegin"), r, erro)) << erro.toStdString();
  EXPECT_EQ(r, (QStringList{s("1 2024-03-04 2024-03-06"), s("1 2024-03-08 2024-03-08"), s("2 2024-01-30 2024-02-02"),
                            s("3 2024-03-04 2024-03-08"), s("3 2024-03-11 2024-03-15")}))
      << "four words do nothing, five make the periods";
  r.clear();
  ASSERT_TRUE(corre(sql + periodos + s("[[F]3]] WHERE Id = 2 ORDER BY DtBegin"), r, erro)) << erro.toStdString();
  EXPECT_EQ(r, (QStringList{s("2 2024-01-30 2024-01-31"), s("2 2024-02-01 2024-02-02")})) << "split at the month";
  r.clear();
  ASSERT_TRUE(corre(sql + s("SELECT CAST(ID AS VARCHAR(3)) || ' ' || CAST(MES AS VARCHAR(3)) || ' ' || INFO FROM "
                            "[[F]4]] ORDER BY ID, MES"),
                    r, erro))
      << erro.toStdString();
  EXPECT_EQ(r, (QStringList{s("1 3 4 a 6, 8"), s("2 1 30 a 31"), s("2 2 1 a 2"), s("3 3 4 a 15")}));
  EXPECT_TRUE(dialogos.shown().isEmpty());

  dialogos.answerError(false, s("Falha ao processar SEQ.DATAS."));
  ASSERT_TRUE(corre(s("#[SEQDT Falta D 1 X END ]# SELECT 1"), r, erro));
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(ListagemExecucao);
