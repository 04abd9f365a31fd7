// The listing SQL language without a database: parameters, placeholders,
// labels, comments, the filter marker, configuration tokens and word blocks.
#include "listings/Cls2004ListaParSql.h"
#include "listings/cls2022ListarFazSQL.h"
#include "platform/sys/Relogio.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

struct LocalePortugues {
  LocalePortugues() : antes(QLocale()) { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }
  ~LocalePortugues() { QLocale::setDefault(antes); }
  QLocale antes;
};

} // namespace

TEST(ListaParSql, CountsPositionsAndResolvesReferences) {
  Cls2004ListaParSql p;
  EXPECT_EQ(p.NumeroParametros(), 0);
  EXPECT_EQ(p.NumeroPalavras(), 0);
  p.InserirParametro(3, s("x"));
  EXPECT_EQ(p.NumeroParametros(), 3);
  EXPECT_FALSE(p.LerParametro(2, s("d")).isValid())
      << "an unwritten position inside the count is empty, not the default";
  EXPECT_EQ(p.LerParametro(4, s("d")).toString(), s("d"));
  p.InserirParametro(5, 7);
  p.InserirParametro(2, s("b"));
  EXPECT_EQ(p.NumeroParametros(), 5);

  Cls2004ListaParSql um;
  um.InserirParametro(1, s("A"));
  const struct {
    const Cls2004ListaParSql *lista;
    const char *referencia, *esperado;
  } casos[] = {
      {&p, "texto simples", "texto simples"},
      {&p, "Q:1", "Q:1"},
      {&p, "p:3", "x"},
      {&p, "P:5", "7"},
      {&um, "X:2|ZZZZ", "ZZZZ"},
      {&p, "X:2|ZZZZ", "b"},
      {&p, "P:12|A", ""},
      {&p, "P:4", ""},
  };
  for (const auto &c : casos)
    EXPECT_EQ(c.lista->ParametroInterno(s(c.referencia)), s(c.esperado)) << c.referencia;
  EXPECT_THROW(p.ParametroInterno(s("P:")), ErroListagem);
  EXPECT_THROW(p.ParametroInterno(s("P:x")), ErroListagem);
  EXPECT_THROW(p.InserirParametro(0, 1), ErroListagem);
  EXPECT_THROW(p.ParametroInterno(s("P:40000")), ErroListagem);
}

TEST(ListagemSql, PlaceholdersBecomeConditionsAndLabelsTakeTheirValues) {
  LocalePortugues pt;
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("001"));
  par.InserirParametro(2, s("O'Neill"));
  par.InserirParametro(3, s("5 OR 1=1"));
  par.InserirParametro(4, s("2026-03-31"));
  // Numbers a window hands over as numbers: digits with no thousands groups,
  // so that a code stays one code and a decimal reads back whole.
  par.InserirParametro(5, 12345);
  par.InserirParametro(6, 1234567.5);
  RelogioFixo relogio(QDateTime(QDate(2026, 5, 4), QTime(8, 0)));
  ContextoSqlListagem ctx;
  ctx.relogio = &relogio; // no date given: "today" is the clock's
  ctx.pmcData = QDate(2026, 1, 31);
  cls2022ListarFazSQL b(ctx);
  b.ListaParametros = &par;
  const struct {
    const char *sql, *esperado;
  } casos[] = {
      {"SELECT * FROM T WHERE [!T!Cod:>=:Desde{P:1}] AND Ano = '{Desde}'",
       "SELECT * FROM T WHERE Cod >= '001' AND Ano = '001'"},
      {"SELECT 1", "SELECT 1"},
      {"{Desde} sem marcadores", "{Desde} sem marcadores"},
      {"WHERE ([!T!A:=:a{}])", "WHERE (A = '')"},
      // The apostrophe rule of stored texts, in the condition and in the label.
      {"WHERE [!T!Nome:=:N{P:2}] -- {N}", "WHERE Nome = 'O´Neill' -- O´Neill"},
      {"WHERE [!d!Dt:<=:D{}]", "WHERE Dt <= '2026-05-04'"},
      {"WHERE [!D!Dt:<=:D{pmc}]", "WHERE Dt <= '2026-01-31'"},
      {"WHERE [!D!Dt:<=:D{P:4}] AND '{D}'", "WHERE Dt <= '2026-03-31' AND '2026-03-31'"},
      {"WHERE [!L!Op:=:L{1}]", "WHERE Op = 0"},
      {"WHERE [!N!V:>:V{1,5}] /* {V} */", "WHERE V > 1.5 /* 1,5 */"},
      {"WHERE [!N!V:>:V{}]", "WHERE V > 0"},
      {"WHERE [!T!Num:=:n{P:5}]", "WHERE Num = '12345'"},
      {"WHERE [!N!V:>=:v{P:6}] -- {v}", "WHERE V >= 1234567.5 -- 1234567,5"},
      // Kind "O": the author's own SQL goes in as written; a caller's value is a value.
      {"WHERE [!O!Cod:IN:L{('A','B')}]", "WHERE Cod IN ('A','B')"},
      {"WHERE [!O!Cod:=:L{P:3}]", "WHERE Cod = '5 OR 1=1'"},
      {"WHERE [!O!Cod:=:L{P:1}]", "WHERE Cod = 001"},
      // A "[!" that is no placeholder ends the filling: what follows is copied.
      {"A [!F!x:=:a{1}] [!T!B:=:b{2}]", "A [!F!x:=:a{1}] [!T!B:=:b{2}]"},
      {"A [!T!B:=:b{2}] [!0!x:=:a{1}] [!T!C:=:c{3}]", "A B = '2' [!0!x:=:a{1}] [!T!C:=:c{3}]"},
      {"A [!TB:=:b{2}]", "A [!TB:=:b{2}]"},
      // Two placeholders of one label: the first value wins everywhere.
      {"[!T!A:=:x{1}] [!T!B:=:x{2}] {x}", "A = '1' B = '2' 1"},
      {"{Nome} {nome} [!T!A:=: Nome {v}]", "v {nome} A = 'v'"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(b.ProcessarSQLFiltro(s(c.sql)), s(c.esperado)) << c.sql;
  // A date placeholder handed an empty value (a date box left without a day) is the clock's today too.
  cls2022ListarFazSQL::Campo d;
  d.tipo = s("D");
  d.campo = s("Dt");
  EXPECT_EQ(b.Preenche(d, QString(), true).sql, s("'2026-05-04'"));
}

TEST(ListagemSql, BadPlaceholderValuesAreRefusedNamingThePlaceholder) {
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("abc"));
  cls2022ListarFazSQL b;
  b.ListaParametros = &par;
  const struct {
    const char *sql, *nomeado;
  } casos[] = {
      {"WHERE [!X!Campo:=:c{1}]", "Campo"},
      {"WHERE [!f!Campo:=:c{1}]", "Campo"},
  };
  for (const auto &c : casos) {
    try {
      b.ProcessarSQLFiltro(s(c.sql));
      ADD_FAILURE() << c.sql;
    } catch (const ErroListagem &e) {
      EXPECT_TRUE(e.mensagem().contains(s(c.nomeado))) << e.mensagem().toStdString();
    }
  }
  // A number placeholder given a text that is no number writes 0.
  EXPECT_EQ(b.ProcessarSQLFiltro(s("WHERE [!N!Valor:=:V{P:1}] '{V}'")), s("WHERE Valor = 0 '0'"));
  cls2022ListarFazSQL semLista;
  EXPECT_THROW(semLista.ProcessarSQLFiltro(s("[!T!A:=:a{P:1}]")), ErroListagem);
}

TEST(ListagemSql, TextsLongerThanThe16BitLimitAreNotCut) {
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("fim"));
  cls2022ListarFazSQL b;
  b.ListaParametros = &par;
  const QString longo = QString(40000, QLatin1Char(' '));
  const QString r = b.ProcessarSQLFiltro(s("SELECT 1") + longo + s("WHERE [!T!A:=:a{P:1}] /* x */"));
  EXPECT_EQ(r.size(), 8 + 40000 + 23);
  EXPECT_TRUE(r.endsWith(s("WHERE A = 'fim' /* x */")));
  EXPECT_EQ(b.RetiraComandosSQL(s("#[ X ]#") + longo + s("Q")), longo + s("Q"));
}

TEST(ListagemSql, CommentsAndTheQueryAfterTheLastCommandBlock) {
  EXPECT_EQ(cls2022ListarFazSQL::RetiraComentarios(s("a /* b */ c /* d")), s("a /* b */ c /* d"));
  EXPECT_EQ(cls2022ListarFazSQL::RetiraComentarios(s("a /* b */ c")), s("a  c"));
  EXPECT_EQ(cls2022ListarFazSQL::RetiraComentarios(s("/*1*//*2*/x")), s("x"));

  cls2022ListarFazSQL semLista;
  Cls2004ListaParSql par;
  cls2022ListarFazSQL comLista;
  comLista.ListaParametros = &par;
  // With no filter set the marker lists nothing (the list's own false
  // condition, or "1=0" with no list); a caller's filter takes the marker.
  EXPECT_EQ(par.SQLFiltro(), s(" 1 = 0 "));
  EXPECT_EQ(semLista.RetiraComandosSQL(s("#[X ]# #[Y ]# SELECT 1 WHERE [$$]")), s(" SELECT 1 WHERE 1=0"));
  EXPECT_EQ(comLista.RetiraComandosSQL(s("#[X ]# SELECT 1 WHERE [$$] AND [$$]")),
            s(" SELECT 1 WHERE  1 = 0  AND  1 = 0 "));
  par.setSQLFiltro(s("Cod = 'A'"));
  EXPECT_EQ(comLista.RetiraComandosSQL(s("#[X ]# SELECT 1 WHERE [$$]")), s(" SELECT 1 WHERE Cod = 'A'"));
  EXPECT_EQ(semLista.RetiraComandosSQL(s("#[X ]# /* c */ SELECT 1 #[ aberto")), s("#[X ]#  SELECT 1 #[ aberto"));
  EXPECT_EQ(cls2022ListarFazSQL::ContaComandos(s("#[a ]# /* #[b ]# */ #[c")), 2);
}

TEST(ListagemSql, ConfigurationTokensAndWordBlocks) {
  ContextoSqlListagem ctx;
  ctx.anoActual = s("2026");
  ctx.anoTrabalho = s("-x-");
  ctx.mesActual = 1;
  ctx.utilizador = s("ANA ");
  ctx.ligacaoPrincipal = s("Provider=SQLite;DATABASE=principal;");
  ctx.clienteSt[2] = s("Revenda");
  cls2022ListarFazSQL b(ctx);
  const struct {
    const char *sql, *esperado;
  } casos[] = {
      {"#ANO# #ANO-1# #ANO-9#", "2026 2025 2017"},
      {"#MES# #MES-1# #MES-2# #MES-3#", "1 0 -1 -2"},
      {"'#USR#' #ano# #Usr#", "'ANA ' #ano# #Usr#"},
      {"#MASTERBD#.Empresas", "principal.Empresas"},
      {"#FornecedorST2#=#ClienteST2# #Pvp1#|#DecFV#", "Revenda=Revenda |0"},
      {"#BDANO-1#", "#BDANO-1#"},
      // Word blocks: no window stores words, so the default (or nothing).
      {"#{{1|x}}# #{{1}}#", "x x"},
      {"#{{1}}# #{{1|x}}#", " x"},
      {"#{{02}}#-#{{x}}#", "-"},
      // An unclosed block ends the step: it and those after it stay.
      {"#{{1|x}}# #{{2|y", "x #{{2|y"},
  };
  for (const auto &c : casos) {
    QString t = s(c.sql);
    EXPECT_EQ(b.SubstituirConfiguracoes(t), s(c.esperado)) << c.sql;
  }
  ctx.anoActual = s("-xx-");
  cls2022ListarFazSQL configuracao(ctx);
  QString t = s("#ANO# #ANO-1#");
  EXPECT_EQ(configuracao.SubstituirConfiguracoes(t), s("-xx- -1"));
  // No month given: the month of the context's clock.
  RelogioFixo fevereiro(QDateTime(QDate(2026, 2, 27), QTime(23, 0)));
  ctx.mesActual = 0;
  ctx.relogio = &fevereiro;
  cls2022ListarFazSQL semMes(ctx);
  t = s("#MES# #MES-1#");
  EXPECT_EQ(semMes.SubstituirConfiguracoes(t), s("2 1"));

  Cls2004ListaParSql par;
  par.InserirPalavra(2, s("dois"));
  b.ListaParametros = &par;
  t = s("#{{1|d}}# #{{2|d}}# #{{3|d}}# #{{2}}#");
  EXPECT_EQ(b.SubstituirConfiguracoes(t), s(" dois d dois"));
  // A value that holds its own block is put in once.
  par.InserirPalavra(1, s("#{{1}}#"));
  t = s("#{{1}}#!");
  EXPECT_EQ(b.SubstituirConfiguracoes(t), s("#{{1}}#!"));
  t = s("SELECT #{{1|x");
  EXPECT_EQ(b.SubstituirConfiguracoes(t), s("SELECT #{{1|x"));
}
