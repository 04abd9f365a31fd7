// A .csv sheet as spreadsheet programs write it: fields in double quotes
// where they hold the separator (the decimal comma of a sheet separated by
// commas), a cell spanning lines that keeps the rows after it in place, and
// quotes left open refused with their line.
#include "payroll/FolhaCalculo.h"
#include "payroll/LinhasTabIRSFolha.h"

#include "FolhasTeste.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

QString linhas(const QList<LinhasTabIRSFolha::Linha> &l) {
  QStringList r;
  for (const auto &x : l)
    r << QStringLiteral("%1:%2/%3/%4")
             .arg(x.linhaFolha)
             .arg(x.limite.toString(2), x.taxas[0].toString(2), x.taxas[5].toString(2));
  return r.join(QLatin1Char(' '));
}

TEST(FolhaCalculoTest, QuotedFieldsKeepTheirSeparatorsAndRows) {
  QTemporaryDir dir;
  struct Caso {
    const char *nome;
    QByteArray csv;
    const char *esperado;
  };
  const Caso casos[] = {
      // Commas between fields, decimal commas inside quotes.
      {"virgulas.csv",
       "Controlo,Limite,0,1,2,3,4,5\r\nx,800,0,0,0,0,0,0\r\nx,\"1.200,5\",\"11,5\",10,9,8,7,\"6,25\"\r\n"
       "text1,,20,19,18,17,16,15\r\n",
       "2:800.00/0.00/0.00 3:1200.50/11.50/6.25 4:999999999.99/20.00/15.00"},
      // A quoted heading that spans two lines: the rows below stay rows 2 and 3.
      {"quebra.csv", "\"Controlo\nda linha\";Limite;0;1;2;3;4;5\nx;800;0;0;0;0;0;0\n text1 ; ;20;19;18;17;16;15\n",
       "2:800.00/0.00/0.00 3:999999999.99/20.00/15.00"},
      // Blanks around a quoted field, and a quote written twice inside one.
      {"aspas.csv", "C;L;0;1;2;3;4;5\n \"x\"\"y\" ; \"800\" ;0;0;0;0;0;1\n\"text1\";;0;0;0;0;0;2\n",
       "2:800.00/0.00/1.00 3:999999999.99/0.00/2.00"},
  };
  for (const Caso &c : casos) {
    const QString f = dir.filePath(QString::fromLatin1(c.nome));
    ASSERT_TRUE(escreveCsv(f, c.csv));
    FolhaCalculo::Folha folha;
    QString erro;
    ASSERT_TRUE(FolhaCalculo::Le(f, QString(), folha, erro)) << c.nome << ": " << erro.toStdString();
    QList<LinhasTabIRSFolha::Linha> l;
    ASSERT_TRUE(LinhasTabIRSFolha::LeLinhas(folha, {}, l, erro)) << c.nome << ": " << erro.toStdString();
    EXPECT_EQ(linhas(l), QString::fromLatin1(c.esperado)) << c.nome;
  }
  const QString f = dir.filePath(QStringLiteral("aberta.csv"));
  ASSERT_TRUE(escreveCsv(f, "C;L;0;1;2;3;4;5\nx;\"800;0;0;0;0;0;0\n"));
  FolhaCalculo::Folha folha;
  QString erro;
  EXPECT_FALSE(FolhaCalculo::Le(f, QString(), folha, erro));
  EXPECT_EQ(erro, QStringLiteral("Linha 2: aspas por fechar."));
  EXPECT_TRUE(folha.isEmpty());
}

QString taxas(const LinhasTabIRSFolha::Linha &l) {
  QStringList r;
  for (const Money &t : l.taxas)
    r << t.toString(2);
  return r.join(QLatin1Char('/'));
}

// A cell formatted as a percentage reads as the sheet shows it (11,50 %, not
// 0.115), in both packages, beside number and text cells: a number in its
// exponent form, a text with its "%" and decimal comma.
TEST(FolhaCalculoTest, PercentageNumberAndTextCellsReadAsTheSheetShowsThem) {
  QTemporaryDir dir;
  const Celulas folha{{"Controlo", "Limite", "0", "1", "2", "3", "4", "5"},
                      {"x", "800", "%:0.115", "P:0.1", "$:12,5 %", "12.5", "#:1.15E+1", "%:0"},
                      {"TEXT1", "0", "%:1", "20", "#:2E1", "$:20%", "P:0.205", "%:0.0000125"}};
  ASSERT_TRUE(escreveXlsx(dir.filePath(QStringLiteral("p.xlsx")), folha));
  ASSERT_TRUE(escreveOds(dir.filePath(QStringLiteral("p.ods")), folha));
  for (const char *nome : {"p.xlsx", "p.ods"}) {
    FolhaCalculo::Folha f;
    QString erro;
    ASSERT_TRUE(FolhaCalculo::Le(dir.filePath(QString::fromLatin1(nome)), QString(), f, erro)) << erro.toStdString();
    QList<LinhasTabIRSFolha::Linha> l;
    ASSERT_TRUE(LinhasTabIRSFolha::LeLinhas(f, {}, l, erro)) << nome << ": " << erro.toStdString();
    ASSERT_EQ(l.size(), 2) << nome;
    EXPECT_EQ(taxas(l.at(0)), QStringLiteral("11.50/10.00/12.50/12.50/11.50/0.00")) << nome;
    EXPECT_EQ(taxas(l.at(1)), QStringLiteral("100.00/20.00/20.00/20.00/20.50/0.00")) << nome;
    EXPECT_EQ(l.at(1).taxas[5].raw(), 12) << nome; // 0.0000125 shown as 0,00125 %
  }
}

// Number texts as workbooks store them, in plain decimals and moved for a
// percentage without rounding; what is no number gives nothing.
TEST(FolhaCalculoTest, StoredNumbersBecomePlainDecimals) {
  struct Caso {
    const char *texto;
    int casas;
    const char *esperado;
    bool fora;
  } casos[] = {
      {"0.115", 2, "11.5", false},
      {"1.15E+1", 0, "11.5", false},
      {"2E-3", 0, "0.002", false},
      {"-1.5e-2", 2, "-1.5", false},
      {"-0", 0, "0", false},
      {"0.000", 2, "0", false},
      {"1E+308", 0, "", true},
      {"1e-400", 0, "0", false},
      {"12345678901234567890", 0, "12345678901234567890", false},
      {"123456789012345678901", 0, "", true},
      {"inf", 0, "", false},
      {"NaN", 0, "", false},
      {"1e", 0, "", false},
      {"1.2.3", 0, "", false},
      {"+7.", 2, "700", false},
      {"1e99999999999999999999", 0, "", true},
  };
  for (const Caso &c : casos) {
    bool fora = !c.fora;
    const QString r = FolhaCalculo::DecimalSemExpoente(QString::fromLatin1(c.texto), c.casas, &fora);
    EXPECT_EQ(r, QString::fromLatin1(c.esperado)) << c.texto;
    EXPECT_EQ(fora, c.fora) << c.texto;
  }
}

bool escreveXlsxCru(const QString &caminho, const QByteArray &linhas) {
  return escreveZip(
      caminho, {{QStringLiteral("xl/workbook.xml"),
                 "<?xml version=\"1.0\"?><workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships\"><sheets><sheet name=\"DADOS\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
                {QStringLiteral("xl/_rels/workbook.xml.rels"),
                 "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                 "</Relationships>"},
                {QStringLiteral("xl/worksheets/sheet1.xml"),
                 "<?xml version=\"1.0\"?><worksheet><sheetData>" + linhas + "</sheetData></worksheet>"}});
}

bool escreveOdsCru(const QString &caminho, const QByteArray &linhas) {
  return escreveZip(caminho,
                    {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                     {QStringLiteral("content.xml"),
                      "<?xml version=\"1.0\"?><office:document-content "
                      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
                      "<table:table table:name=\"DADOS\">" +
                          linhas + "</table:table></office:spreadsheet></office:body></office:document-content>"}});
}

// A row number of two thousand million, or an .ods that repeats a row or a
// cell that many times, once made the program grow the sheet to that place
// and end for want of memory: a position past a sheet's extent is refused
// with its place, and repeats that only fill empty space are let be.
TEST(FolhaCalculoTest, PositionsPastTheSheetsExtentAreRefusedNotAllocated) {
  QTemporaryDir dir;
  const QByteArray um = "<table:table-cell office:value-type=\"float\" office:value=\"1\"/>";
  struct Caso {
    const char *nome;
    QByteArray conteudo;
    const char *erro; // empty: read
  } casos[] = {
      {"linha.xlsx", "<row r=\"2000000000\"><c r=\"A2000000000\"><v>1</v></c></row>",
       "Linha 2000000000, coluna A: a célula está fora dos limites de uma folha de cálculo (1048576 linhas e 16384 "
       "colunas)."},
      {"coluna.xlsx", "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", "Linha 1, coluna 16385: a célula está fora"},
      {"letras.xlsx", "<row r=\"1\"><c r=\"ZZZZZZZZZZZZZZ1\"><v>1</v></c></row>", "Linha 1, coluna "},
      // A text index past the workbook's list of texts (which it lacks here).
      {"indice.xlsx", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>99999999999</v></c></row>",
       "O ficheiro indice.xlsx não é uma folha de cálculo que se possa ler."},
      {"ultima.xlsx", "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>", ""},
      {"semref.xlsx", "<row><c><v>1</v></c><c><v>2</v></c></row>", ""},
      {"linhas.ods",
       "<table:table-row table:number-rows-repeated=\"2000000000\"><table:table-cell/></table:table-row>"
       "<table:table-row>" +
           um + "</table:table-row>",
       "Linha 2000000001, coluna A: a célula está fora"},
      {"linhascheias.ods", "<table:table-row table:number-rows-repeated=\"2000000000\">" + um + "</table:table-row>",
       "Linha 2000000000, coluna A: a célula está fora"},
      {"colunas.ods",
       "<table:table-row><table:table-cell table:number-columns-repeated=\"2000000000\"/>" + um + "</table:table-row>",
       "a célula está fora"},
      {"colunascheias.ods",
       "<table:table-row><table:table-cell table:number-columns-repeated=\"2000000000\" office:value-type=\"float\" "
       "office:value=\"1\"/></table:table-row>",
       "a célula está fora"},
      {"muitas.ods",
       "<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
       "table:number-columns-repeated=\"16\" office:value-type=\"float\" office:value=\"1\"/></table:table-row>",
       "A folha tem mais de 2000000 células preenchidas e não pode ser lida."},
      {"vazias.ods",
       "<table:table-row>" + um +
           "</table:table-row><table:table-row table:number-rows-repeated=\"2000000000\"><table:table-cell "
           "table:number-columns-repeated=\"2000000000\"/></table:table-row>",
       ""},
  };
  for (const Caso &c : casos) {
    const QString f = dir.filePath(QString::fromLatin1(c.nome));
    ASSERT_TRUE(f.endsWith(QLatin1String(".xlsx")) ? escreveXlsxCru(f, c.conteudo) : escreveOdsCru(f, c.conteudo));
    FolhaCalculo::Folha folha;
    QString erro;
    const bool ok = FolhaCalculo::Le(f, QString(), folha, erro);
    const QString esperado = QString::fromUtf8(c.erro);
    EXPECT_EQ(ok, esperado.isEmpty()) << c.nome << ": " << erro.toStdString();
    EXPECT_TRUE(erro.contains(esperado)) << c.nome << ": " << erro.toStdString();
    if (!ok) {
      EXPECT_TRUE(folha.isEmpty()) << c.nome;
    }
  }
  // Read where the file put them.
  FolhaCalculo::Folha folha;
  QString erro;
  ASSERT_TRUE(FolhaCalculo::Le(dir.filePath(QStringLiteral("ultima.xlsx")), QString(), folha, erro));
  EXPECT_EQ(folha.linhas(), 1048576);
  EXPECT_EQ(folha.celula(1048575, 16383).texto, QStringLiteral("1"));
  ASSERT_TRUE(FolhaCalculo::Le(dir.filePath(QStringLiteral("semref.xlsx")), QString(), folha, erro));
  EXPECT_EQ(folha.celula(0, 1).texto, QStringLiteral("2"));
  // A row repeated with its cells keeps every one of them.
  ASSERT_TRUE(escreveOdsCru(dir.filePath(QStringLiteral("rep.ods")),
                            "<table:table-row table:number-rows-repeated=\"100\"><table:table-cell "
                            "table:number-columns-repeated=\"3\" office:value-type=\"float\" office:value=\"2\"/>"
                            "</table:table-row>"));
  ASSERT_TRUE(FolhaCalculo::Le(dir.filePath(QStringLiteral("rep.ods")), QString(), folha, erro));
  EXPECT_EQ(folha.celulas(), 300);
  EXPECT_EQ(folha.celula(99, 2).texto, QStringLiteral("2"));
}

// A sheet of 50 000 rows (about 1 MB of text) is read whole: the reading
// keeps each cell once, where it is, without copying the rows before it.
TEST(FolhaCalculoTest, ALongCsvIsReadWhole) {
  QTemporaryDir dir;
  QByteArray csv = "Controlo;Limite;0;1;2;3;4;5\n";
  constexpr int kLinhas = 50000;
  for (int i = 1; i < kLinhas; ++i)
    csv += "x;" + QByteArray::number(i * 10) + ",25;1,5;2;3;4;5;6\n";
  csv += "text1;;20;19;18;17;16;15\n";
  const QString f = dir.filePath(QStringLiteral("longa.csv"));
  ASSERT_TRUE(escreveCsv(f, csv));
  QElapsedTimer relogio;
  relogio.start();
  FolhaCalculo::Folha folha;
  QString erro;
  ASSERT_TRUE(FolhaCalculo::Le(f, QString(), folha, erro)) << erro.toStdString();
  QList<LinhasTabIRSFolha::Linha> l;
  ASSERT_TRUE(LinhasTabIRSFolha::LeLinhas(folha, {}, l, erro)) << erro.toStdString();
  std::cout << "[ reading ] " << kLinhas << " rows in " << relogio.elapsed() << " ms" << std::endl;
  ASSERT_EQ(l.size(), kLinhas);
  EXPECT_EQ(l.at(kLinhas - 2).limite.toString(2), QStringLiteral("499990.25"));
  EXPECT_EQ(l.last().limite, LinhasTabIRSFolha::LimiteFinal());
}

} // namespace
