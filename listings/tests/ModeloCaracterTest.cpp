// Character-mode print templates: the reading of a template's lines and reset
// codes, its placeholders and the query they make, the label sheet and the
// cash-closing report byte for byte, where the output may go, and a print
// from the window to a file on both engines.
#include "listings/ModeloCaracter.h"
#include "listings/frm2004ImpEtiquetas.h"

#include "core/RotinasFormato.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace ModeloCaracter;

namespace {

// The marker text for a file that cannot be opened keeps a missing file apart from an empty one,
// so a comparison fails with a readable reason.
QByteArray ficheiro(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem ficheiro)");
}

// Writes the bytes without text translation, so the \r\n in the tests reaches the reader
// unchanged. The ASSERT here leaves this helper only, not the calling test. The file closes when f
// goes out of scope, before the template is read.
void escreveModelo(const QString &pasta, const QString &nome, const QByteArray &texto) {
  QFile f(QDir(pasta).filePath(nome + QStringLiteral(".txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(texto);
}

TEST(ModeloCaracterLeitura, LinesSetTheirKeysAsWritten) {
  QTemporaryDir pasta;
  // Good lines are mixed with odd ones on purpose. "sem igual" has no = and is passed over, and
  // FIM=abc does not stop the reading, because the SQL line after it still takes effect.
  escreveModelo(pasta.path(), QStringLiteral("ETIQ"),
                "esq=5\r\nINT =3\r\nsem igual\r\nSQL=SELECT 1 AS L1 FROM t WHERE a = 'x=y'\r\nNOME=Etiquetas "
                "de correio\r\nLARG=12.5\r\nLIN=13.5\r\nPAG=20cm\r\nFIM=abc\r\nSQL=SELECT L1 FROM t\r\n"
                "MAX=40000\r\nTOP=7\r\n");
  const Definicoes d = LerModelo(pasta.path(), QStringLiteral("ETIQ"));
  EXPECT_EQ(d.ESQ, 5);
  EXPECT_EQ(d.INT, 0) << "a blank before the = makes another key";
  EXPECT_EQ(d.SQL, "SELECT L1 FROM t") << "the later line wins";
  EXPECT_EQ(d.NOME, "Etiquetas de correio");
  // The two ties go different ways, 12.5 down to 12 and 13.5 up to 14. Plain rounding up would
  // give 13 and 14, so the pair tells the two methods apart.
  EXPECT_EQ(d.LARG, 12) << "halves to the even one";
  EXPECT_EQ(d.LIN, 14);
  // The number at the start counts and the rest is dropped, so "20cm" gives 20. Text with no
  // number at its start gives 0.
  EXPECT_EQ(d.PAG, 20);
  EXPECT_EQ(d.FIM, 0);
  EXPECT_TRUE(d.falhou) << "MAX out of range fails the template";
  // The refused line leaves the field alone: 6 is what MAX holds when no line has set it.
  EXPECT_EQ(d.MAX, 6);
  EXPECT_EQ(d.TOP, 0) << "the lines after the failure are not read";
  EXPECT_TRUE(d.reset.isEmpty());

  // A single line is split at its first =, so the = inside the WHERE clause stays in the value.
  // The numbers must fit a signed 16-bit integer: -32768 is taken and -32769 refused.
  Definicoes e;
  EXPECT_TRUE(LerLinhaModelo(e, QStringLiteral("SQL=SELECT * FROM t WHERE a = 1")));
  EXPECT_EQ(e.SQL, "SELECT * FROM t WHERE a = 1");
  EXPECT_FALSE(LerLinhaModelo(e, QStringLiteral("ESQ=-32769")));
  EXPECT_TRUE(LerLinhaModelo(e, QStringLiteral("ESQ=-32768")));

  // A missing template still gives a usable Definicoes: falhou is set and NOME carries the
  // message, which the window later shows in its title in place of a name.
  const Definicoes nenhum = LerModelo(pasta.path(), QStringLiteral("NADA"));
  EXPECT_TRUE(nenhum.falhou);
  EXPECT_EQ(nenhum.NOME, QStringLiteral("FICHEIRO NÃO EXISTE (NADA)"));
}

// Three-digit decimal codes become bytes, so "027,064" gives 27 and 64, with comma, semicolon or
// blank between them. When the last group gives no code, as ABC or 000 here, the expected result
// is that group's text alone and the 27 before it is gone. An empty value is no error.
TEST(ModeloCaracterLeitura, ResetCodes) {
  const struct {
    const char *valor;
    QByteArray bytes;
    bool erro;
  } casos[] = {
      {"027,064", QByteArray("\x1b\x40"), false},         {"027 064 ABC", "ABC", false}, {"027,000", "000", false},
      {"027;015;012", QByteArray("\x1b\x0f\x0c"), false}, {"300", "ERRO", true},         {"", "", false},
  };
  for (const auto &c : casos) {
    bool erro = false;
    EXPECT_EQ(DescodificaReset(QString::fromLatin1(c.valor), &erro), c.bytes) << c.valor;
    EXPECT_EQ(erro, c.erro) << c.valor;
  }
  // The expected dialog is queued before the call that opens it. pending() at 0 afterwards proves
  // that it was shown, since nothing else would use up the queued answer.
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Linha de configuração da impressora INVÁLIDA."));
  Definicoes d;
  EXPECT_TRUE(LerLinhaModelo(d, QStringLiteral("RESET=300"))) << "the reading goes on";
  // A bad code does not fail the line, unlike a number out of range. The user is told by the
  // dialog, and the text ERRO is what stays in reset.
  EXPECT_EQ(d.reset, "ERRO");
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST(ModeloCaracterParametros, PlaceholdersShareParametersByTypeAndLabel) {
  // A placeholder reads [!type!expression:operator:label{default}]. The first one becomes "DataDoc
  // >= ?" with its date bound. Dates are accepted as 2026-03-01 and as 01-02-2026, and the number
  // has a decimal comma.
  const QString sql = QStringLiteral("SELECT * FROM Doc WHERE [!D!DataDoc:>=:Data{2026-03-01}] AND "
                                     "[!D!DataFim:<=: Data {}] AND [!D!X:=:data{01-02-2026}] AND "
                                     "[!T!Nome:=:Nome{O'Neil}] AND [!N!Valor:>:Valor{12,5}] AND "
                                     "[!F!Y:=:Fim{}] AND [!T!Z:=:Depois{a}]");
  // The date passed here is for a date parameter without a default. It does not show in this test:
  // " Data {}" has an empty default but shares the parameter that the first placeholder opened
  // with 2026-03-01, and that value stands.
  Parametros p = CriaParametros(sql, QDate(2031, 2, 28));
  ASSERT_EQ(p.marcadores.size(), 5) << "the F placeholder ends the scan";
  // Five placeholders give four parameters: Data, data, Nome and Valor. Depois comes after the F
  // placeholder, so it is not among them although its own type is a good one.
  ASSERT_EQ(p.lista.size(), 4);
  // parametro counts from 1 while lista counts from 0, so parametro 1 is lista.at(0). The window's
  // Entrada uses the same count from 1.
  EXPECT_EQ(p.marcadores.at(0).parametro, 1);
  EXPECT_EQ(p.marcadores.at(1).parametro, 1) << "the same type and trimmed label";
  EXPECT_EQ(p.marcadores.at(2).parametro, 2) << "case counts";
  EXPECT_EQ(p.lista.at(0).valor.toDate(), QDate(2026, 3, 1));
  EXPECT_EQ(p.lista.at(1).valor.toDate(), QDate(2026, 2, 1));

  // MontaSQL takes the values as they stand when it is called, so a change made after
  // CriaParametros reaches both conditions that share the parameter.
  p.lista[0].valor = QDate(2026, 4, 30);
  const Consulta q = MontaSQL(sql, p);
  // What the scan did not reach stays in the SQL letter for letter, with no ? and no bound value.
  // The count of ? must equal the count of values, five here.
  EXPECT_EQ(q.sql, "SELECT * FROM Doc WHERE DataDoc >= ? AND DataFim <= ? AND X = ? AND Nome = ? AND Valor > ? AND "
                   "[!F!Y:=:Fim{}] AND [!T!Z:=:Depois{a}]");
  ASSERT_EQ(q.valores.size(), 5);
  EXPECT_EQ(q.valores.at(0).toString(), "2026-04-30");
  EXPECT_EQ(q.valores.at(1).toString(), "2026-04-30") << "both conditions receive the same date";
  EXPECT_EQ(q.valores.at(2).toString(), "2026-02-01");
  // The apostrophe is changed to ´ in the bound value only. The placeholder keeps O'Neil as typed,
  // and the cash-closing report prints its heading from the placeholders.
  EXPECT_EQ(q.valores.at(3).toString(), QStringLiteral("O´Neil"));
  EXPECT_EQ(q.valores.at(4), QVariant(12.5));
  EXPECT_EQ(p.marcadores.at(3).valor, "O'Neil");

  Parametros nenhum = CriaParametros(QStringLiteral("SELECT 1"), QDate(2031, 2, 28));
  EXPECT_EQ(MontaSQL(QStringLiteral("SELECT 1"), nenhum).sql, "SELECT 1");
}

// Makes n records of two columns. The second is named "l2" in lower case, so a sheet that prints
// the B values also shows that columns are found whatever their case.
Linhas etiquetas(int n) {
  Linhas l;
  l.campos = QStringList{QStringLiteral("L1"), QStringLiteral("l2")};
  for (int i = 1; i <= n; ++i)
    l.valores << QVariantList{QStringLiteral("A%1").arg(i), QStringLiteral("B%1").arg(i)};
  return l;
}

TEST(ModeloCaracterSaida, LabelSheetRowsPagesAndCopies) {
  Definicoes d;
  // PAG is labels across, LIN lines in a label, LARG the label's width, ESQ the left margin, INT
  // the gap between labels, MAX rows to a page and FIM blank lines between rows. A1 takes 10
  // characters plus a gap of 1, so A2 starts 11 further on, and no gap follows the last label.
  d.PAG = 3;
  d.LIN = 2;
  d.LARG = 10;
  d.ESQ = 2;
  d.INT = 1;
  d.MAX = 2;
  d.FIM = 1;
  // The buffer already holds the reset bytes, and Etiquetas must add after them without clearing
  // it.
  QByteArray s("\x1b\x40");
  ASSERT_TRUE(Etiquetas(d, etiquetas(7), 1, s, nullptr));
  // Seven labels make rows of 3, 3 and 1. After the second row the page is full, so a form feed
  // takes the place of the blank line. The short last row is not padded out to three labels and
  // gets no blank line after it.
  EXPECT_EQ(s, QByteArray("\x1b\x40"
                          "  A1         A2         A3        \r\n"
                          "  B1         B2         B3        \r\n"
                          "\r\n"
                          "  A4         A5         A6        \r\n"
                          "  B4         B5         B6        \r\n"
                          "\f"
                          "  A7        \r\n"
                          "  B7        \r\n"));

  // Two copies of each record; copies below one count as one; a value longer
  // than the label is cut, a null is blank.
  d = Definicoes();
  d.PAG = 3;
  d.LIN = 1;
  d.LARG = 4;
  d.MAX = 1;
  Linhas l;
  l.campos = QStringList{QStringLiteral("L1")};
  l.valores = {{QStringLiteral(" Lisboa ")}, {QVariant()}};
  s.clear();
  ASSERT_TRUE(Etiquetas(d, l, 2, s, nullptr));
  // Two records twice are four labels: Lisb, Lisb and a blank one fill the first row of three, and
  // the fourth goes to the next page because MAX is 1. The value loses its outer blanks before it
  // is cut to 4, otherwise " Lis" would come out.
  EXPECT_EQ(s, QByteArray("LisbLisb    \r\n\f    \r\n"));
  s.clear();
  ASSERT_TRUE(Etiquetas(d, l, 0, s, nullptr));
  EXPECT_EQ(s, QByteArray("Lisb    \r\n"));

  // No row is ever full with PAG 0: every label in the one row written last.
  d.PAG = 0;
  s.clear();
  ASSERT_TRUE(Etiquetas(d, l, 1, s, nullptr));
  EXPECT_EQ(s, QByteArray("Lisb    \r\n"));

  // A query without L2 fails on the first record, after what was written.
  d.LIN = 2;
  // The text put in beforehand shows that a failure leaves the earlier content of the buffer in
  // place.
  s = "RST";
  QString erro;
  EXPECT_FALSE(Etiquetas(d, l, 1, s, &erro));
  // L1 could be read from this record, yet nothing of it is in the buffer: a row goes out when it
  // is complete.
  EXPECT_EQ(s, "RST");
  EXPECT_EQ(erro, QStringLiteral("A consulta não tem a coluna L2."));
  s.clear();
  // LIN is still 2 and this result has no columns at all. The missing column is noticed while a
  // record is handled, so no records means no error.
  EXPECT_TRUE(Etiquetas(d, Linhas{}, 1, s, nullptr)) << "an empty result writes nothing";
  EXPECT_TRUE(s.isEmpty());
}

TEST(ModeloCaracterSaida, CashClosingReport) {
  Definicoes d;
  d.TIPO = 1;
  d.INT = 2;
  Linhas l;
  // Four document columns come first, then four groups of base, rate and tax, which makes 16.
  l.campos = QString("CDOC CIVA CMERC CESTADO CINC1 CTX1 CVal1 CINC2 CTX2 CVal2 CINC3 CTX3 CVal3 CINC4 CTX4 CVal4")
                 .split(QLatin1Char(' '));
  // Builds one record. The rates are filled up with nulls to 12 values, so each record has a value
  // for each of the 16 columns however few rates the document uses.
  const auto doc = [](const char *n, const char *iva, const char *total, int estado, QVariantList taxas) {
    QVariantList r{QString::fromLatin1(n), QString::fromLatin1(iva), QString::fromLatin1(total), estado};
    while (taxas.size() < 12)
      taxas << QVariant();
    return r + taxas;
  };
  // Only state 1 counts in the totals. FT 3 and FT 4 print a word in place of their amounts, so
  // the tax is 23 + 7,3 = 30,30 and not 32,30. The 13 rate has a base of 0 and gets no line. FT 2
  // has 7,3 as its tax but 2,4 + 6,9 = 9,3 in its rates, so the two parts show different tax
  // totals: each adds up its own columns.
  l.valores = {doc("FT 1", "23", "123", 1, {"100", "23", "23"}),
               doc("FT 2", "7,3", "57,3", 1, {"40", "6", "2,4", "30", "23", "6,9", "0", "13", "0"}),
               doc("FT 3", "1", "2", 0, {"1", "23", "1"}), doc("FT 4", "1", "2", 2, {"1", "23", "1"})};
  Parametros p = CriaParametros(QStringLiteral("SELECT * FROM V WHERE [!T!Caixa:=:Caixa{C1}]"), QDate(2031, 2, 28));
  // The query returned is dropped. The call is made for p, because MontaSQL leaves in each
  // placeholder the value that the heading line " Caixa C1" shows.
  MontaSQL(QString(), p);
  QByteArray s;
  // The report gets its money format from the caller as a function, so the test chooses the two
  // decimals and the grouping.
  const auto moeda = [](Money v) { return CV2004RotinasBase::FormataNumero(v, QStringLiteral("#,##0.00")); };
  ASSERT_TRUE(FechoCaixa(d, l, QStringLiteral("Padaria Central, Lda."), p.marcadores, moeda, s, nullptr));
  const QByteArray regua(40, '-');
  // The columns sit in lines of 40 characters, the width of the rule. "FT 1" is followed by 19
  // blanks, 23,00 ends at 28 and 123,00 at 40. The rate 23 adds 100 + 30 = 130,00 and 23 + 6,9 =
  // 29,90 from two documents.
  const QByteArray esperado = "Padaria Central, Lda.\r\n" + regua + "\r\n" +
                              "             FECHO DE CAIXA             \r\n"
                              " Caixa C1\r\n" +
                              regua + "\r\n" + "Documento          I.V.A     T O T A L  \r\n" + regua + "\r\n" +
                              "FT 1                   23,00      123,00\r\n"
                              "FT 2                    7,30       57,30\r\n"
                              "FT 3                    Documento ABERTO\r\n"
                              "FT 4                   Documento ANULADO\r\n" +
                              regua + "\r\n" + "TOTAIS:                30,30      180,30\r\n" + regua + "\r\n" +
                              "\r\n"
                              "            TOTAIS POR TAXA             \r\n"
                              "\r\n" +
                              regua + "\r\n" + "  TAXA     Mercadoria        I.V.A.     \r\n" + regua + "\r\n" +
                              "   23             130,00           29,90\r\n"
                              "   6               40,00            2,40\r\n" +
                              regua + "\r\n" + "TOTAIS:           170,00           32,30\r\n" + regua + "\r\n" +
                              "\r\n\r\n";
  // Compared as std::string so that a difference is shown as readable text.
  EXPECT_EQ(s.toStdString(), esperado.toStdString());

  // An empty result: no header, the totals part with zeros and no rate line.
  s.clear();
  ASSERT_TRUE(FechoCaixa(d, Linhas{}, QStringLiteral("X"), {}, moeda, s, nullptr));
  EXPECT_TRUE(s.startsWith(regua + "\r\nTOTAIS:                 0,00        0,00\r\n"));
  // The line end belongs to the search, because a bare X would also be found in the TAXA heading.
  EXPECT_FALSE(s.contains("X\r\n"));
}

TEST(ModeloCaracterSaida, OutputGoesToThePathTheTemplateNames) {
  const QString pasta = QStringLiteral("/saida/etiquetas");
  const QStringList impressoras{QStringLiteral("Matricial")};
  // A relative name starts at the output folder and may climb out of it with "..", backslashes
  // count as separators, and an absolute path is only tidied. LPT1: loses its colon and becomes a
  // file. A printer is matched without its outer blanks or case and returned as the list spells
  // it. A name that ends in a folder gives nothing.
  const struct {
    const char *printer, *ficheiro, *impressora;
  } casos[] = {
      {"etiq.prn", "/saida/etiquetas/etiq.prn", ""},
      {"Lista\\etiq.prn", "/saida/etiquetas/Lista/etiq.prn", ""},
      {"../partilha/etiq.prn", "/saida/partilha/etiq.prn", ""},
      {"/tmp/x/../fecho.txt", "/tmp/fecho.txt", ""},
      {"LPT1:", "/saida/etiquetas/LPT1", ""},
      {" matricial ", "", "Matricial"},
      {"", "", ""},
      {"C:\\dados\\..", "", ""},
      {"/tmp/", "", ""},
  };
  for (const auto &c : casos) {
    QString erro;
    const Destino d = DestinoSaida(QString::fromLatin1(c.printer), pasta, impressoras, &erro);
    EXPECT_EQ(d.ficheiro, QString::fromLatin1(c.ficheiro)) << c.printer;
    EXPECT_EQ(d.impressora, QString::fromLatin1(c.impressora)) << c.printer;
    // A result names a file or a printer, or there is an error text. The sum of the two lengths
    // above 0 must therefore go with an empty error.
    EXPECT_EQ(erro.isEmpty(), d.ficheiro.size() + d.impressora.size() > 0) << c.printer;
  }
}

class ImpEtiquetasTest : public DbTest {
protected:
  // The base class opens conn and must run first. Without a connection the skip ends the test
  // before its body. The three records differ in date and name so that each filter can be seen to
  // work, and Rui's name has an apostrophe.
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "motor indisponível";
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Moradas (Num INTEGER, Nome VARCHAR(40), Rua VARCHAR(40), "
                                          "Desde DATE)")));
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Moradas VALUES (1, 'Ana Lopes', 'Rua A', '2026-01-10'), "
                                          "(2, 'Rui O''Neil', 'Rua B', '2026-02-10'), (3, 'Eva Reis', 'Rua C', "
                                          "'2025-12-01')")));
    // The window gets a connection string and not conn, with one folder for templates and another
    // for output, so a test can list the output folder and see just what was written.
    ctx.ligacao = testdb::connectionString(engine(), dbName);
    ctx.pastaModelos = modelos.path();
    ctx.pastaSaida = saida.path();
    ctx.dataTrabalho = QDate(2026, 3, 15);
  }
  // The sending function is static and outlives the window. A test's lambda refers to that test's
  // local variables, so it has to be removed before another test prints.
  void TearDown() override {
    frm2004ImpEtiquetas::definirEnvio({});
    DbTest::TearDown();
  }
  QTemporaryDir modelos, saida;
  frm2004ImpEtiquetas::Contexto ctx;
};

// Each parameter compares as its literal would: the number as a number, even
// against an expression, the date as its text, the text with "´".
TEST_P(ImpEtiquetasTest, ParametersCompareAsTheirLiteralsWould) {
  // The date and the name let all three records through, Eva's date being exactly the limit. The
  // number decides: 1 * 2 is not above 3.5, while 4 and 6 are.
  const QString sql = QStringLiteral("SELECT Num FROM Moradas WHERE [!N!Num * 2:>:Acima{3,5}] AND "
                                     "[!D!Desde:>=:Desde{2025-12-01}] AND [!T!Nome:<>:Excepto{Rui O'Neil}] "
                                     "ORDER BY Num");
  Parametros p = CriaParametros(sql, QDate(2026, 3, 15));
  const Consulta q = MontaSQL(sql, p);
  QSqlQuery r;
  ASSERT_TRUE(conn->query(r, q.sql, q.valores)) << conn->lastError().toStdString();
  QList<int> nums;
  while (r.next())
    nums << r.value(0).toInt();
  EXPECT_EQ(nums, (QList<int>{2, 3})) << "Rui's apostrophe became ´, so his row is not the one left out";
}

TEST_P(ImpEtiquetasTest, LabelsOfATemplatePrintedToAFile) {
  // The date default leaves Ana and Rui, and the second parameter excludes nobody until the test
  // types a name. CMD is set although labels do not start it.
  escreveModelo(modelos.path(), QStringLiteral("CORREIO"),
                "NOME=Etiquetas de correio\r\nSQL=SELECT Nome AS L1, Rua AS L2 FROM Moradas WHERE "
                "[!D!Desde:>=:Desde{2026-01-01}] AND [!T!Nome:<>:Excepto{ninguém}] ORDER BY Num\r\n"
                "PRINTER=etiq.prn\r\nRESET=027,064\r\nLIN=2\r\nLARG=12\r\nPAG=2\r\n"
                "ESQ=1\r\nINT=2\r\nMAX=6\r\nFIM=1\r\nCMD=calc.exe\r\n");
  ScriptedDialogs dialogos;
  frm2004ImpEtiquetas w(ctx, 7, QStringLiteral("CORREIO"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("IMPRESSÃO EM MODO CARACTER"));
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral(" Nº 7 - Etiquetas de correio"));
  EXPECT_TRUE(w.findChild<QPushButton *>(QStringLiteral("botao_1"))->isEnabled());
  // The window has not been shown, so isVisible would be false for each child. isVisibleTo tells
  // whether the label would appear along with the window.
  EXPECT_FALSE(w.findChild<QLabel *>(QStringLiteral("lblMsg"))->isVisibleTo(&w));
  // The kind of entry follows the parameter's type, a date editor for D and a text field for T,
  // filled with the default from the template.
  auto *desde = qobject_cast<QDateEdit *>(w.Entrada(1));
  ASSERT_NE(desde, nullptr);
  EXPECT_EQ(desde->date(), QDate(2026, 1, 1));
  qobject_cast<QLineEdit *>(w.Entrada(2))->setText(QStringLiteral("Ana Lopes"));

  // click() runs the whole print before it returns, so the dialog's answer has to be waiting by
  // then.
  dialogos.acknowledge(QStringLiteral("Fim de Impressão de Etiquetas."));
  w.findChild<QPushButton *>(QStringLiteral("botao_1"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  // Rui's quote reached the database bound; the file named went to the program folder.
  EXPECT_EQ(ficheiro(saida.filePath(QStringLiteral("etiq.prn"))), QByteArray("\x1b\x40"
                                                                             " Rui O'Neil  \r\n"
                                                                             " Rua B       \r\n"));
  // The print must leave nothing besides the named file in the output folder.
  EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList{QStringLiteral("etiq.prn")});

  // To a printer of the print system: the finished bytes go to it, no file is left.
  ctx.impressoras = QStringList{QStringLiteral("Matricial")};
  escreveModelo(modelos.path(), QStringLiteral("CORREIO2"),
                "SQL=SELECT Nome AS L1 FROM Moradas ORDER BY Num\r\nPRINTER=matricial\r\nLIN=1\r\nLARG=4\r\n"
                "PAG=3\r\n");
  frm2004ImpEtiquetas p(ctx, 8, QStringLiteral("CORREIO2"));
  QString impressora;
  QByteArray enviado;
  // The sender receives the printer's name and the path of the finished file. The file is read
  // inside the call because the path may be gone once the print is over.
  frm2004ImpEtiquetas::definirEnvio([&](const QString &i, const QString &f, QString *) {
    impressora = i;
    enviado = ficheiro(f);
    return true;
  });
  dialogos.acknowledge(QStringLiteral("Fim de Impressão de Etiquetas."));
  ASSERT_TRUE(p.Imprime());
  EXPECT_EQ(impressora, "Matricial");
  // Names cut to 4 characters keep the blank after "Ana", and three labels fill the one row. The
  // template has no RESET, so no bytes come before them.
  EXPECT_EQ(enviado, QByteArray("Ana Rui Eva \r\n"));
  // The one file is etiq.prn from the first print.
  EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files).size(), 1);

  // A print system that refuses: reported as a failure, never as done.
  frm2004ImpEtiquetas::definirEnvio([](const QString &, const QString &, QString *e) {
    *e = QStringLiteral("impressora parada");
    return false;
  });
  dialogos.answerError(false, QStringLiteral("FALHA AO IMPRIMIR ETIQUETAS"));
  // The same window prints again with another sender, so the sender is looked up at each print and
  // not kept from when the window was built.
  EXPECT_FALSE(p.Imprime());
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(ImpEtiquetasTest, AFailedPrintSaysSoAndKeepsWhatWasWritten) {
  // LIN=2 asks for a column L2 that the query does not have, so the print fails at the first
  // record. By then the reset code 65, the letter A, is already in the file.
  escreveModelo(modelos.path(), QStringLiteral("MAU"),
                "SQL=SELECT Nome AS L1 FROM Moradas ORDER BY Num\r\nPRINTER=mau.txt\r\nRESET=065\r\nLIN=2\r\n");
  ScriptedDialogs dialogos;
  frm2004ImpEtiquetas w(ctx, 1, QStringLiteral("MAU"));
  dialogos.answerError(false, QStringLiteral("FALHA AO IMPRIMIR ETIQUETAS\rSELECT Nome AS L1 FROM Moradas"));
  EXPECT_FALSE(w.Imprime());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ficheiro(saida.filePath(QStringLiteral("mau.txt"))), "A");

  // A template that is not there: printing disabled, the title says so.
  frm2004ImpEtiquetas nada(ctx, 2, QStringLiteral("NADA"));
  EXPECT_FALSE(nada.findChild<QPushButton *>(QStringLiteral("botao_1"))->isEnabled());
  EXPECT_EQ(nada.findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(),
            QStringLiteral(" Nº 2 - FICHEIRO NÃO EXISTE (NADA)"));
  EXPECT_TRUE(nada.findChild<QLabel *>(QStringLiteral("lblMsg"))->isVisibleTo(&nada));
  // The call goes round the disabled button: Imprime itself must also fail and tell the user.
  dialogos.answerError(false, QStringLiteral("FALHA AO IMPRIMIR ETIQUETAS"));
  EXPECT_FALSE(nada.Imprime()) << "an empty PRINTER cannot be opened";
  EXPECT_EQ(dialogos.pending(), 0);
}

// A date parameter without a default starts at the day of the window's clock
// (the session's), not at the working date.
TEST_P(ImpEtiquetasTest, ADateParameterWithoutADefaultIsTheClocksToday) {
  escreveModelo(modelos.path(), QStringLiteral("DESDE"),
                "SQL=SELECT Nome AS L1 FROM Moradas WHERE [!D!Desde:>=:Desde{}] ORDER BY Num\r\nPRINTER=desde.txt\r\n");
  // The context keeps only the clock's address, so the clock is declared before the window and
  // outlives it. The working date in the context is 2026-03-15, so 2031 can come from the clock
  // alone.
  const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  ctx.relogio = &relogio;
  frm2004ImpEtiquetas w(ctx, 3, QStringLiteral("DESDE"));
  auto *desde = qobject_cast<QDateEdit *>(w.Entrada(1));
  ASSERT_NE(desde, nullptr);
  EXPECT_EQ(desde->date(), QDate(2031, 2, 28));
}

// The cash-closing report starts the template's command once it is written;
// labels never do.
TEST_P(ImpEtiquetasTest, TheCashClosingReportStartsItsCommandAfterwards) {
  // Builds the 16 columns of the report from constants. State 1 makes the three records count,
  // which gives 3 x 1 = 3,00 of tax and 3 x 5 = 15,00 in total.
  QStringList colunas{QStringLiteral("Nome AS CDOC"), QStringLiteral("1 AS CIVA"), QStringLiteral("5 AS CMERC"),
                      QStringLiteral("1 AS CESTADO")};
  for (int n = 1; n <= 4; ++n)
    colunas << QStringLiteral("%1 AS CINC%2").arg(n == 1 ? 4 : 0).arg(n) << QStringLiteral("23 AS CTX%1").arg(n)
            << QStringLiteral("%1 AS CVal%2").arg(n == 1 ? 1 : 0).arg(n);
  // The blank in the name is intended: the file appears under this name only if the quoted
  // argument reaches the command in one piece.
  const QString marca = saida.filePath(QStringLiteral("feito marca"));
  const QString marcaEtiquetas = saida.filePath(QStringLiteral("etiquetas"));
  escreveModelo(modelos.path(), QStringLiteral("FECHO"),
                (QStringLiteral("SQL=SELECT ") + colunas.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM Moradas ORDER BY Num\r\nPRINTER=fecho.txt\r\nTIPO=1\r\nCMD=touch \"") + marca +
                 QStringLiteral("\"\r\n"))
                    .toUtf8());
  escreveModelo(modelos.path(), QStringLiteral("ETIQ"),
                (QStringLiteral("SQL=SELECT Nome AS L1 FROM Moradas\r\nPRINTER=etiq.txt\r\nLIN=1\r\nCMD=touch ") +
                 marcaEtiquetas + QStringLiteral("\r\n"))
                    .toUtf8());
  ScriptedDialogs dialogos;
  frm2004ImpEtiquetas etiquetas(ctx, 1, QStringLiteral("ETIQ"));
  dialogos.acknowledge(QStringLiteral("Fim de Impressão de Etiquetas."));
  ASSERT_TRUE(etiquetas.Imprime());
  frm2004ImpEtiquetas fecho(ctx, 2, QStringLiteral("FECHO"));
  dialogos.acknowledge(QStringLiteral("Fim de Impressão de LISTAGEM."));
  ASSERT_TRUE(fecho.Imprime());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(
      ficheiro(saida.filePath(QStringLiteral("fecho.txt"))).contains("TOTAIS:                 3,00       15,00"));
  // The command may finish after Imprime has returned, so the test waits for its file for up to 5
  // seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marca); }, 5000)) << "the command ran, its argument whole";
  // Checked last. The labels were printed before the report, so a command started by them would
  // have had the longer time to leave its file.
  EXPECT_FALSE(QFileInfo::exists(marcaEtiquetas)) << "labels start no command";
}

QV_INSTANTIATE_DB_TEST(ImpEtiquetasTest);

} // namespace
