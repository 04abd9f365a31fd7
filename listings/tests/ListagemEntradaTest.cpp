// The listing entry by number: the user's right, the kinds and their
// serving windows, the messages of a refusal, and the property record of the
// stored definition.
#include "DesenhoExemplo.h"
#include "listings/Cls2004ListaGet.h"
#include "listings/ListingsSchema.h"
#include "listings/cls2004ListaProp.h"
#include "listings/cls2023ListaVer.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

namespace {

// Decodes as UTF-8 because the expected messages hold accented letters such as "não" and "Nº".
QString s(const char *t) {
  return QString::fromUtf8(t);
}

// Writes the blob through the property record's own SaveDadosListagem, under the same "Listagens"
// name, so that a seeded row carries a definition in the form the entry reads back. A block built
// by hand could drift from that form.
QByteArray definicao(int numero, int tipo, const QString &sql) {
  cls2004ListaProp p;
  p.setNumero(numero);
  p.setTipoListagem(tipo);
  p.setcmdSQL(sql);
  DefinitionContainer d;
  p.SaveDadosListagem(d, s("Listagens"));
  return d.toBlock();
}

// Seeds seven listings and puts recorders in place of the serving windows. A test asks the entry
// for a listing and then reads in servidos which window was reached, for which number and with
// which printer, so no real window opens.
class ListagemEntrada : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    desenho_exemplo::criaTabelasListagens(*conn);
    // 200 and 300 are the two not open to everybody, so they depend on the UserLista grants below.
    // The kinds cover 1, 3, 0, 2 and -1, so that each serving window and the cases without one can
    // be reached.
    const struct {
      int numero, todos, tipo;
      const char *impressora;
    } linhas[] = {{100, 1, 1, "Laser"}, {200, 0, 1, ""}, {300, 0, 1, ""}, {400, 1, 3, ""},
                  {500, 1, 0, ""},      {600, 1, 2, ""}, {700, 1, -1, ""}};
    // The kind goes both into TemListagem and into the stored definition. Keep the two equal when
    // adding a row, or the listing would contradict itself.
    for (const auto &l : linhas)
      ASSERT_TRUE(
          conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, "
                       "ImpressoraListagem, ConfListagem) VALUES (?, 'L', ?, ?, ?, ?)"),
                     {l.numero, l.todos, l.tipo, s(l.impressora), definicao(l.numero, l.tipo, s("prog --cod={P:1}"))}));
    ASSERT_TRUE(conn->exec(s("INSERT INTO UserLista (CodUser, NumListagem) VALUES ('ANA', 200), ('RUI', 300)")));
    // Same user and number pattern as a valid grant, but marked 'M' in Registo: ANA must still be
    // refused 300, while RUI's unmarked grant opens it.
    ASSERT_TRUE(conn->exec(s("INSERT INTO UserLista (CodUser, NumListagem, Registo) VALUES ('ANA', 300, 'M')")));
    auto &sv = cls2023ListaVer::servidores();
    // Returns a recorder that notes one line and reports success. Listing 100 shown as a page
    // gives "pagina 100 Laser"; with an empty printer the line keeps its last blank, as in "pagina
    // 200 ", and the expected texts rely on that.
    const auto regista = [this](const char *nome) {
      return [this, nome](PedidoServico &p, QString &) {
        servidos << QStringLiteral("%1 %2 %3").arg(s(nome)).arg(p.numero).arg(p.impressora);
        return true;
      };
    };
    sv.grelha = regista("grelha");
    sv.pagina = regista("pagina");
    sv.ficheiro = regista("ficheiro");
    sv.impressaoDirecta = regista("impressao");
    sv.comando = regista("comando");
  }
  void TearDown() override {
    // The table of servers outlives the test and its recorders hold a pointer to this fixture, so
    // it is emptied before the fixture goes away.
    cls2023ListaVer::servidores() = {};
    DbTest::TearDown();
  }
  // The year's connection points at the test database, which lets a test pass neither an open
  // connection nor a connection text and still have its listing found.
  ContextoListagem contexto(const char *utilizador) {
    ContextoListagem c;
    c.utilizador = s(utilizador);
    c.ligacaoAno = testdb::connectionString(engine(), dbName);
    return c;
  }
  QStringList servidos;
};

} // namespace

TEST_P(ListagemEntrada, ServesByKindOnlyWhatTheUserMayRun) {
  ScriptedDialogs dialogos;
  // An empty mensagem means the call must succeed, and an empty servido that no window may be
  // reached. Both are empty for a kind that has no window.
  const struct {
    const char *utilizador;
    int numero;
    bool imprimir, ficheiro;
    const char *servido, *mensagem;
  } casos[] = {
      {"ANA", 100, false, false, "pagina 100 Laser", ""},
      {"ANA", 200, false, false, "pagina 200 ", ""},
      {"RUI", 200, false, false, "", "Mapa/Listagem Nº 200 não existe no sistema."},
      // A grant another application wrote does not count.
      {"ANA", 300, false, false, "", "Mapa/Listagem Nº 300 não existe no sistema."},
      {"RUI", 300, false, false, "pagina 300 ", ""},
      {"ANA", 999, false, false, "", "Mapa/Listagem Nº 999 não existe no sistema."},
      {"ANA", 500, false, false, "grelha 500 ", ""},
      {"ANA", 100, true, false, "impressao 100 Laser", ""},
      {"ANA", 100, true, true, "ficheiro 100 Laser", ""},
      {"ANA", 700, true, false, "impressao 700 ", ""},
      {"ANA", 600, true, false, "comando 600 ", ""},
      {"ANA", 500, true, false, "",
       "Falhar ao carregar a Listagem Nº 500\r( Opção não implentada para este tipo de listagem)"},
      // A kind with no window (3, or -1 not printed) opens nothing and succeeds.
      {"ANA", 400, false, false, "", ""},
      {"ANA", 700, false, false, "", ""},
  };
  for (const auto &c : casos) {
    // The record belongs to the fixture and not to the case, so without this a case would also see
    // what earlier ones served.
    servidos.clear();
    cls2023ListaVer v(contexto(c.utilizador));
    Cls2004ListaParSql *par = nullptr;
    const bool ok = v.MostrarListagem(nullptr, c.numero, par, false, nullptr, c.imprimir, s("  "), QString(), false,
                                      false, c.ficheiro);
    EXPECT_EQ(ok, QString::fromUtf8(c.mensagem).isEmpty()) << c.utilizador << " " << c.numero;
    EXPECT_EQ(servidos.join(QLatin1Char('|')), s(c.servido)) << c.numero;
    EXPECT_EQ(v.MsgErro(), s(c.mensagem)) << c.numero;
    // The list depends on finding the listing and not on serving it: printing 500 fails, yet par
    // is set, whereas 999 leaves it null.
    EXPECT_EQ(par != nullptr, !s(c.mensagem).contains(s("não existe"))) << "a listing found hands back a new list";
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(ListagemEntrada, DirectPrintRefusesADefinitionThatHoldsNoListing) {
  // Only the definition is spoilt. The row and ANA's right to it stay good, so the refusal can
  // only come from reading the definition.
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 100"), {QByteArray("lixo")}));
  cls2023ListaVer v(contexto("ANA"));
  Cls2004ListaParSql par;
  Cls2004ListaParSql *p = &par;
  EXPECT_FALSE(v.MostrarListagem(nullptr, 100, p, false, conn.get(), true, s("Outra")));
  EXPECT_EQ(v.MsgErro(), s("Falhar ao carregar a Listagem Nº 100\r( Listagem inválida / Nao autorizada)"));
  // A list handed in by the caller stays the caller's; only a null pointer is replaced by a new
  // list.
  EXPECT_EQ(p, &par);
  EXPECT_TRUE(servidos.isEmpty());
}

TEST_P(ListagemEntrada, AConnectionThatCannotOpenIsToldWithTheDefinitionsError) {
  ScriptedDialogs dialogos;
  dialogos.answerError(false, s("FALHA AO CARREGAR DEFINIÇÕES DA LISTAGEM/MAPA"));
  cls2023ListaVer v(contexto("ANA"));
  Cls2004ListaParSql *p = nullptr;
  // The context still holds a working connection, so this failure also shows that the connection
  // text given in the call is used and that the entry does not fall back on the year's one.
  EXPECT_FALSE(v.MostrarListagem(nullptr, 100, p, false, nullptr, false, QString(),
                                 s("Provider=PostgreSQL;Data Source=127.0.0.1:1;DATABASE=x;UID=a;PWD=b")));
  EXPECT_FALSE(v.MsgErro().isEmpty());
  EXPECT_TRUE(servidos.isEmpty());
}

TEST_P(ListagemEntrada, TheLookupReadsOneRowByNumber) {
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET NomeMenuListagem = ' Vendas ', MenuListagem = 5, VersaoListagem = "
                           "'2', DataListagem = '2026-02-03', FormListagem = 1204 WHERE NumListagem = 100")));
  // The clock's day differs from the row's stored date, so each check on DATA tells which of the
  // two it came from.
  const RelogioFixo relogio(QDateTime(QDate(2031, 5, 6), QTime(9, 0)));
  Cls2004ListaGet g(relogio);
  EXPECT_EQ(g.DATA, QDate(2031, 5, 6)) << "today by the caller's clock until a row is read";
  g.AdoCn = conn.get();
  ASSERT_TRUE(g.GetListagem(100)) << g.Mensagem.toStdString();
  EXPECT_TRUE(g.Mensagem.isEmpty());
  EXPECT_TRUE(g.Especial);
  // The column holds " Vendas " and the lookup hands it over without the outer blanks.
  EXPECT_EQ(g.MenuNome, s("Vendas"));
  EXPECT_EQ(g.MenuNumero, 5);
  EXPECT_EQ(g.FormNumero, 1204);
  EXPECT_EQ(g.DATA, QDate(2026, 2, 3));
  EXPECT_EQ(g.Impressora, s("Laser"));
  EXPECT_FALSE(g.Layout.isEmpty());

  // No row: false, the message of the lookup, the values of the row read before kept.
  EXPECT_FALSE(g.GetListagem(999));
  EXPECT_FALSE(g.Valida);
  EXPECT_EQ(g.Numero, 999);
  EXPECT_EQ(g.Mensagem, s("Listagem Nº 999 não existe no sistema."));
  EXPECT_EQ(g.MenuNome, s("Vendas"));
  EXPECT_EQ(g.DATA, QDate(2026, 2, 3));

  // A row without a date: today, by the same clock.
  ASSERT_TRUE(g.GetListagem(200));
  // SetUp gives no DataListagem, and DATA still held 2026-02-03 from listing 100. A found row
  // therefore replaces the old date, unlike a failed lookup, which keeps it.
  EXPECT_EQ(g.DATA, QDate(2031, 5, 6));

  // The database refuses the read: its message after the lookup's.
  QString outra;
  // A fresh database has no Listagens table, so the read itself fails instead of finding no row.
  // The two cases have different messages.
  auto vazia = testdb::openFresh(engine(), &outra);
  ASSERT_TRUE(vazia);
  g.AdoCn = vazia.get();
  EXPECT_FALSE(g.GetListagem(100));
  EXPECT_FALSE(g.Valida);
  EXPECT_TRUE(g.Mensagem.startsWith(s("FALHA AO PESQUISAR LISTAGEM :"))) << g.Mensagem.toStdString();
  EXPECT_GT(g.Mensagem.size(), s("FALHA AO PESQUISAR LISTAGEM :").size()) << "with the engine's own message";
  // The order matters: the lookup lets go of the borrowed connection, the connection closes, and
  // then the database is dropped, which PostgreSQL refuses while a session is open on it.
  g.AdoCn = nullptr;
  vazia.reset();
  testdb::dropDatabase(engine(), outra);
}

QV_INSTANTIATE_DB_TEST(ListagemEntrada);

TEST(ListagemComando, ParametersStayInsideTheirArguments) {
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("a; rm -rf / && echo"));
  par.InserirParametro(2, s("x y"));
  // The text is split into arguments before the values go in, so the blank in "x y" starts no new
  // argument. Quotes keep the program's path whole and are then removed. Parameter 3 was never set
  // and counts as empty, so {P:3}{P:2} gives just "x y".
  EXPECT_EQ(cls2023ListaVer::ArgumentosComando(s("\"C:\\Prog A\\exp.exe\" --cod={P:1} {P:2} {P:3}{P:2}"), &par),
            (QStringList{s("C:\\Prog A\\exp.exe"), s("--cod=a; rm -rf / && echo"), s("x y"), s("x y")}));
  // The program itself is never taken from a parameter.
  EXPECT_EQ(cls2023ListaVer::ArgumentosComando(s("{P:1} b"), &par), (QStringList{s("{P:1}"), s("b")}));
  // The context tokens: each value inside its own argument, read once (a value is never a token).
  ContextoListagem ctx;
  ctx.utilizador = s("RUI ");
  // The name holds the text of a parameter token on purpose. It must come out as written, not as
  // the value of parameter 1.
  ctx.nomeUtilizador = s("Rui {P:1} Silva");
  ctx.empresa = s("Padaria; Lda");
  ctx.nifEmpresa = s("501 234 567");
  ctx.ligacaoAno = s("Provider=PostgreSQL;Data Source=db.local;DATABASE=ano2026;UID=cv;PWD=segredo");
  const QHash<QString, QString> tokens = cls2023ListaVer::TokensComando(ctx);
  const QStringList a = cls2023ListaVer::ArgumentosComando(
      s("exp {USERNAME} --u={USER} {EMPRESA} {NIF} {CONNECTION} {SERVER}/{DATABASE} {user} {P:2}"), &par, tokens);
  // The sixth item is compared with itself here only to fill its place; its real check follows.
  EXPECT_EQ(a.mid(0, 6),
            (QStringList{s("exp"), s("Rui {P:1} Silva"), s("--u=RUI"), s("Padaria; Lda"), s("501234567"), a.at(5)}));
  // The connection text less its password item; the server is only what "SERVER=" names.
  EXPECT_EQ(a.at(5), s("Provider=PostgreSQL;Data Source=db.local;DATABASE=ano2026;UID=cv;"));
  // The connection has "Data Source" but no "SERVER", so {SERVER} is empty and only "/ano2026"
  // remains. Tokens are case-sensitive, which leaves {user} as it is.
  EXPECT_EQ(a.mid(6), (QStringList{s("/ano2026"), s("{user}"), s("x y")}));
  // The password now stands first, so its removal must leave no separator at the head of the text.
  ctx.ligacaoAno = s("PWD=x;SERVER=srv01;DATABASE=ano2026;UID=cv");
  const QHash<QString, QString> outros = cls2023ListaVer::TokensComando(ctx);
  EXPECT_EQ(outros.value(s("{CONNECTION}")), s("SERVER=srv01;DATABASE=ano2026;UID=cv"));
  EXPECT_EQ(outros.value(s("{SERVER}")), s("srv01"));
  PedidoServico p;
  // No such program exists, so starting it must fail and the failure must come back as false with
  // a text in erro.
  p.layout = definicao(1, 2, s("/nao/existe/programa {P:1}"));
  p.parametros = &par;
  QString erro;
  EXPECT_FALSE(cls2023ListaVer::CorreComando(p, erro));
  EXPECT_FALSE(erro.isEmpty());
}
