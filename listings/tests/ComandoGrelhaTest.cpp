// The statement of a grid listing: the ORDER BY cut, conditions joined to the
// statement's own WHERE, the alias table, the action tags, the strict date
// reader and the CSV writer.
#include "ComandoGrelha.h"
#include "platform/sys/CodePageText.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ComandoGrelha;

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

} // namespace

TEST(ComandoGrelha, LimpaComandoSQLCutsOnlyAtTheStatementsOwnOrderBy) {
  const struct {
    const char *sql, *esperado;
  } casos[] = {
      {"SELECT A FROM T ORDER BY A", "SELECT A FROM T "},
      // A table whose name holds ORDER is no clause.
      {"SELECT A FROM Orders WHERE B = 1 ORDER BY A", "SELECT A FROM Orders WHERE B = 1 "},
      {"SELECT A FROM T WHERE Nome = 'ORDER BY' ", "SELECT A FROM T WHERE Nome = 'ORDER BY' "},
      // A sub-query's ORDER BY stays with it.
      {"SELECT A FROM (SELECT A FROM T ORDER BY A LIMIT 3) Q", "SELECT A FROM (SELECT A FROM T ORDER BY A LIMIT 3) Q"},
      {"SELECT A FROM T", "SELECT A FROM T"},
      {"SELECT A\r\nFROM T\nORDER\n BY A", "SELECT A  FROM T "},
  };
  for (const auto &c : casos)
    EXPECT_EQ(LimpaComandoSQL(s(c.sql)), s(c.esperado)) << c.sql;
}

TEST(ComandoGrelha, JuntaCondicaoGoesIntoTheStatementsOwnWhereBeforeItsGroupBy) {
  const QString cond = s("X = 1");
  const struct {
    const char *sql, *esperado;
  } casos[] = {
      {"SELECT A FROM T", "SELECT A FROM T WHERE X = 1"},
      {"SELECT A FROM T WHERE B = 2 OR C = 3", "SELECT A FROM T WHERE (B = 2 OR C = 3) AND X = 1"},
      // The only WHERE stands in a sub-query: the statement gets its own.
      {"SELECT A FROM (SELECT A FROM T WHERE B = 2) Q", "SELECT A FROM (SELECT A FROM T WHERE B = 2) Q WHERE X = 1"},
      // A name that holds WHERE is no clause.
      {"SELECT Somewhere FROM T", "SELECT Somewhere FROM T WHERE X = 1"},
      {"SELECT A, COUNT(*) FROM T GROUP BY A", "SELECT A, COUNT(*) FROM T  WHERE X = 1 GROUP BY A"},
      {"SELECT A, COUNT(*) FROM T WHERE B = 2 GROUP BY A HAVING COUNT(*) > 1",
       "SELECT A, COUNT(*) FROM T WHERE (B = 2) AND X = 1 GROUP BY A HAVING COUNT(*) > 1"},
      {"SELECT A FROM T WHERE N = 'GROUP BY'", "SELECT A FROM T WHERE (N = 'GROUP BY') AND X = 1"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(JuntaCondicao(s(c.sql), cond), s(c.esperado)) << c.sql;
  EXPECT_EQ(JuntaCondicao(s("SELECT A FROM T"), s("  ")), s("SELECT A FROM T"));
}

TEST(ComandoGrelha, AliasTableAndBaseTable) {
  const auto pares = [](const char *sql) {
    QStringList l;
    for (const auto &[a, e] : ConstroiAlias(s(sql)))
      l << a + QLatin1Char('=') + e;
    return l.join(QLatin1Char('|'));
  };
  EXPECT_EQ(pares("SELECT DISTINCT A AS X, B AS Y FROM T"), s("X=(DISTINCT A)|Y=(B)"));
  EXPECT_EQ(pares("SELECT CAST(A AS INT) AS X, B AS Y FROM T"), s("INT) AS X=(CAST(A)|Y=(B)"));
  EXPECT_EQ(pares("SELECT ISNULL(A, 0) AS X FROM T"), s("X=(ISNULL(A, 0))"));
  // The early viewer's reading: the nearest comma, parentheses not counted.
  EXPECT_EQ(ConstroiAlias(s("SELECT ISNULL(A, 0) AS X FROM T"), true, false).value(0).second, s("(0))"));
  EXPECT_EQ(pares("SELECT A AS X"), QString());
  EXPECT_EQ(pares("SELECT A AS \"Nome\", B AS [Outro] FROM T"), s("NOME=(A)|[OUTRO]=(B)"));
  const TabelaAlias t = ConstroiAlias(s("select a as X, b as x from t"));
  EXPECT_EQ(ExpressaoAlias(t, s(" x ")), s("(A)")) << "the first of two equal aliases";
  EXPECT_EQ(ExpressaoAlias(t, s("Z")), QString());

  EXPECT_EQ(TabelaBase(s("SELECT A FROM Quotas Q WHERE 1 = 1")), s("Quotas"));
  EXPECT_EQ(TabelaBase(s("SELECT (SELECT 1 FROM Outra) AS K FROM Quotas")), s("Quotas"));
  EXPECT_EQ(TabelaBase(s("SELECT A FROM (SELECT A FROM T) Q")), QString());
}

TEST(ComandoGrelha, DataEstritaRefusesDaysThatDoNotExist) {
  EXPECT_EQ(DataEstrita(s("2024-02-29")), QDate(2024, 2, 29));
  EXPECT_EQ(DataEstrita(s("31-12-2024")), QDate(2024, 12, 31));
  EXPECT_EQ(DataEstrita(s("5/3/2024")), QDate(2024, 3, 5));
  for (const char *mau : {"31-02-2024", "2023-02-29", "2024-13-01", "00-03-2024", "amanhã", ""})
    EXPECT_FALSE(DataEstrita(s(mau)).isValid()) << mau;
}

TEST(ComandoGrelha, TagsOfTheCommandText) {
  const Etiquetas e =
      LeEtiquetas(s("/* <#TAB1#>Clientes;Codigo;Nome<#/TAB1#> <#FILE#> Quotas_{Asso} <#/FILE#> <#SQLOFF#>"
                    "<#EMAIL#>Enviar quota;Quota de {Asso};20028;1;Quota_$$$;Socio;Enviar;CodAsso;Socio<#/EMAIL#>"
                    "<#TXT#>velho<#/TXT#><#MSG#> Segue a quota. <#/MSG#>"
                    "<#LIS#>Ver quotas;20027;CodAsso<#/LIS#><#DAT#>Período;DataDoc;30;0<#/DAT#>"
                    "<#IMP#> <#SIT#><#/SIT#><#OFF#>Id; Codigo ;<#/OFF#><#RUL#>7;Id;Codigo<#/RUL#> "
                    "<#DAT#>Outro;Outra;1;1<#/DAT#> <#lis#>x<#/lis#> */ SELECT 1"));
  EXPECT_TRUE(e.seleccaoDefinida[1]);
  EXPECT_EQ(e.seleccao[1], (QStringList{s("Clientes"), s("Codigo"), s("Nome")}));
  EXPECT_FALSE(e.seleccaoDefinida[2]);
  EXPECT_EQ(e.modeloFicheiro, s("Quotas_{Asso}"));
  EXPECT_TRUE(e.sqlOculto);
  EXPECT_TRUE(e.comEmail);
  EXPECT_EQ(e.tituloEnvio, s("Enviar quota"));
  EXPECT_EQ(e.numListagemEnvio, 20028);
  EXPECT_EQ(e.tipoEnvio, 1);
  EXPECT_EQ(e.fileEnvio, s("Quota_$$$"));
  EXPECT_EQ(e.fieldSelected, s("Enviar"));
  EXPECT_EQ(e.camposEnvio, (QStringList{s("CodAsso"), s("Socio")}));
  EXPECT_EQ(e.msgEnvio, s("Segue a quota.")) << "MSG over TXT";
  EXPECT_TRUE(e.comVer);
  EXPECT_EQ(e.numListagemVer, 20027);
  EXPECT_EQ(e.camposVer, QStringList{s("CodAsso")});
  EXPECT_TRUE(e.comPeriodo);
  EXPECT_EQ(e.colunaData, s("DataDoc")) << "the first pair of a tag counts";
  EXPECT_EQ(e.diasAntes, 30);
  EXPECT_TRUE(e.comImp) << "the opening tag alone";
  EXPECT_FALSE(e.legendaImpDada);
  EXPECT_TRUE(e.comSit);
  EXPECT_FALSE(e.legendaSitDada) << "an empty SIT keeps the design caption";
  EXPECT_TRUE(e.comDocumento);
  EXPECT_EQ(e.colunasOcultas, (QStringList{s("Id"), s("Codigo")}));
  EXPECT_EQ(e.numeroRegra, 7);
  EXPECT_EQ(e.accoes(), 4);

  const Etiquetas nada = LeEtiquetas(s("SELECT 1 <#EMAIL#>Três;campos;5"));
  EXPECT_FALSE(nada.comEmail) << "no closing tag";
  EXPECT_EQ(nada.tipoEnvio, -1);
  EXPECT_EQ(nada.accoes(), 0);
  EXPECT_EQ(nada.colunaData, s("Data_limite"));
  EXPECT_FALSE(LeEtiquetas(s("<#/LIS#>x<#LIS#>")).comVer) << "a closing tag before its opening one";
}

// A "(T)" column's values between quotes and nothing escaped: a separator, a
// quote or a line break inside a value is written as it stands.
// A cell's plain text, under a Portuguese and an English locale: numbers
// without groups or a picture's decimals, with the locale's decimal
// separator; dates as the short date; no value, nothing.
TEST(ComandoGrelha, AValuesPlainTextIsTheRegionalSettingsOwn) {
  const QLocale antes;
  const struct {
    QVariant valor;
    const char *pt, *en;
  } casos[] = {
      {1250.5, "1250,5", "1250.5"},
      {1234567.89, "1234567,89", "1234567.89"},
      {-0.01, "-0,01", "-0.01"},
      {0.1 + 0.2, "0,3", "0.3"},
      {0.0, "0", "0"},
      {1e16, "1E+16", "1E+16"},
      {qlonglong(12345678901), "12345678901", "12345678901"},
      {-7, "-7", "-7"},
      // The system's short date (the tests' system speaks Portuguese for dates).
      {QDate(2026, 2, 11), "11/02/26", "11/02/26"},
      {QDateTime(QDate(2026, 2, 11), QTime(0, 0)), "11/02/26", "11/02/26"},
      {QDateTime(QDate(2026, 2, 11), QTime(9, 30)), "11/02/26 09:30:00", "11/02/26 09:30:00"},
      {true, "Verdadeiro", "Verdadeiro"},
      {QStringLiteral(" Ana; Lda "), " Ana; Lda ", " Ana; Lda "},
      {QVariant(), "", ""},
      {QVariant(QMetaType::fromType<double>()), "", ""},
  };
  for (const char *lingua : {"pt_PT", "en_US"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(lingua)));
    for (const auto &c : casos)
      EXPECT_EQ(ComandoGrelha::TextoValor(c.valor), QString::fromUtf8(lingua[0] == 'p' ? c.pt : c.en))
          << lingua << " " << c.valor.toString().toStdString();
  }
  QLocale::setDefault(antes);
}

TEST(ComandoGrelha, CsvQuotesTheTextColumnsEscapesNothingAndWritesWindows1252) {
  QTemporaryDir pasta;
  const QString f = pasta.filePath(s("dados.csv"));
  const QList<QStringList> linhas = {
      {s("Ana; Lda"), s("1,50"), s("simples")},
      {s("Diz \"olá\""), s("2"), s("duas\nlinhas")},
      {s("Rui  "), s(""), s("\t€")}, // a margin on one side only
      {s("  "), s(" 3 "), s("x\n")},
      {s("o \"Velho\""), s("4"), s("a\rb")}, // plain ASCII that still needs its quotes
  };
  QString erro;
  ASSERT_TRUE(EscreveCsv(
      f, {{s("Nome"), false}, {s("Valor (T)"), true}, {s("Nota"), false}}, s(";"), false, int(linhas.size()),
      [&](int r) { return linhas.at(r); }, erro))
      << erro.toStdString();
  QFile fi(f);
  ASSERT_TRUE(fi.open(QIODevice::ReadOnly));
  const QByteArray bytes = fi.readAll();
  EXPECT_EQ(CodePageText::decode(bytes, CodePageText::CodePage::Windows1252), s("Nome;Valor (T);Nota\r\n"
                                                                                "Ana; Lda;\"1,50\";simples\r\n"
                                                                                "Diz \"olá\";\"2\";duas\nlinhas\r\n"
                                                                                "Rui;\"\";€\r\n"
                                                                                ";\"3\";x\r\n"
                                                                                "o \"Velho\";\"4\";a\rb\r\n"));
  EXPECT_TRUE(bytes.contains('\x80')) << "the euro sign in Windows-1252";
  EXPECT_TRUE(bytes.contains('\xE1')) << "á in Windows-1252";
  fi.close();

  // No header, no rows, an empty separator.
  ASSERT_TRUE(EscreveCsv(
      f, {{s("A"), false}, {s("B"), false}}, QString(), true, 1,
      [](int) {
        return QStringList{s("x"), s("y")};
      },
      erro));
  ASSERT_TRUE(fi.open(QIODevice::ReadOnly));
  EXPECT_EQ(fi.readAll(), QByteArray("xy\r\n"));
  EXPECT_FALSE(EscreveCsv(
      pasta.filePath(s("nao/existe/x.csv")), {}, s(";"), false, 0, [](int) { return QStringList(); }, erro));
  EXPECT_FALSE(erro.isEmpty());
}

// Lines encoded a block at a time are the lines the code page's own encoder
// makes of them: characters past Latin-1 that Windows-1252 holds, that it
// does not (one "?" each, a pair of surrogates too), its C1 gaps, a separator
// of several characters, over more than one block.
TEST(ComandoGrelha, CsvLinesAreWhatTheCodePageMakesOfThemOverManyBlocks) {
  QTemporaryDir pasta;
  const QString f = pasta.filePath(s("dados.csv"));
  const QStringList textos = {s("Ação – “citação” €"),
                              s("Ω≠ \U0001F600 fim"),
                              QString(QChar(0x81)) + QChar(0x80),
                              s("ÿ\u0100"),
                              s("a | b"),
                              s("\"Ω\"")};
  const int linhas = 6000; // past 64 KiB of lines
  QString erro;
  ASSERT_TRUE(EscreveCsv(
      f, {{s("Título Ω"), false}, {s("B"), false}}, s(" | "), false, linhas,
      [&](int r) {
        return QStringList{textos.at(r % textos.size()), QString::number(r)};
      },
      erro))
      << erro.toStdString();
  QByteArray esperado = CodePageText::encode(s("Título Ω | B\r\n"), CodePageText::CodePage::Windows1252);
  for (int r = 0; r < linhas; ++r) {
    const QString t = textos.at(r % textos.size()); // a quote or the separator in it stays as it is
    esperado +=
        CodePageText::encode(t + s(" | ") + QString::number(r) + s("\r\n"), CodePageText::CodePage::Windows1252);
  }
  QFile fi(f);
  ASSERT_TRUE(fi.open(QIODevice::ReadOnly));
  const QByteArray bytes = fi.readAll();
  ASSERT_GT(bytes.size(), 1 << 16);
  EXPECT_EQ(bytes, esperado);
  EXPECT_TRUE(bytes.startsWith("T\xedtulo ? | B\r\n"));
}
