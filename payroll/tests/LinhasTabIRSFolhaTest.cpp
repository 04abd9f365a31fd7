// The bracket lines of an older IRS table imported from a spreadsheet: the
// three file forms (.xlsx and .ods packages, .csv), the reading's rules (the
// first row, the end text in any case, the separators a sheet declares), the
// faults refused with their row and column, and the import on both engines:
// the table's lines replaced in one transaction under the id the withholding
// reads.
#include "payroll/LinhasTabIRSFolha.h"
#include "PayrollFixture.h"

#include "FolhasTeste.h"

#include <QTemporaryDir>

namespace {

class LinhasTabIRSFolhaTest : public PayrollDbTest {
protected:
  void SetUp() override {
    PayrollDbTest::SetUp();
    if (!conn)
      return;
    idTab = conn->insertReturningId(QStringLiteral("INSERT INTO TabelaIRS (CodTabIRS, DescTabIRS, NumTitulaIRS) "
                                                   "VALUES ('T1', 'Não casado', 1)"),
                                    {}, QStringLiteral("IdTabIRS"))
                .toInt();
    ASSERT_GT(idTab, 0);
    // The lines the table holds before any import.
    exec(
        QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS) VALUES (?, 1, 5, 1)"),
        {idTab});
  }
  QString caminho(const char *nome) { return dir.filePath(QString::fromLatin1(nome)); }
  QString linhasGuardadas(int id) {
    QStringList r;
    QSqlQuery q = conn->query(QStringLiteral("SELECT LimiteRemunIRS, Dep0IRS, Dep5IRS FROM LinhasTabIRS WHERE "
                                             "IdTabIRS = ? ORDER BY NumLinhaIRS"),
                              {id});
    while (q.next())
      r << QStringLiteral("%1/%2/%3")
               .arg(Money::fromVariant(q.value(0)).toString(2), Money::fromVariant(q.value(1)).toString(2),
                    Money::fromVariant(q.value(2)).toString(2));
    return r.join(QLatin1Char(' '));
  }
  QTemporaryDir dir;
  int idTab = 0;
};

TEST_P(LinhasTabIRSFolhaTest, EveryFileFormReplacesTheTablesLinesWhole) {
  const QString esperado = QStringLiteral("800.00/0.00/0.00 1200.50/11.50/6.00 999999999.99/20.00/15.00");
  ASSERT_TRUE(escreveXlsx(caminho("t.xlsx"), kBoa));
  ASSERT_TRUE(escreveOds(caminho("t.ods"), kBoa));
  ASSERT_TRUE(escreveCsv(caminho("t.csv"), "Controlo;Limite;0;1;2;3;4;5\r\nx;800;0;0;0;0;0;0\r\n"
                                           "x;1.200,5;11,5;10;9;8;7;6\r\ntext1;;20;19;18;17;16;15\r\n"));
  for (const char *f : {"t.xlsx", "t.ods", "t.csv"}) {
    QString erro;
    int n = 0;
    ASSERT_TRUE(LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho(f), {}, QStringLiteral("ANA"), erro, &n))
        << f << ": " << erro.toStdString();
    EXPECT_EQ(n, 3) << f;
    EXPECT_EQ(linhasGuardadas(idTab), esperado) << f;
    exec(QStringLiteral("DELETE FROM LinhasTabIRS"));
  }
}

TEST_P(LinhasTabIRSFolhaTest, ABadSheetIsRefusedWithItsRowAndColumnAndNothingChanges) {
  const QString antes = linhasGuardadas(idTab);
  struct Caso {
    const char *nome;
    QByteArray csv;
    const char *mensagem;
  };
  const Caso casos[] = {
      {"texto", "C;L;0;1;2;3;4;5\nx;800;abc;0;0;0;0;0\n", "Linha 2, coluna C (0 dep.): \"abc\" não é um número."},
      {"falta", "C;L;0;1;2;3;4;5\nx;800;0;0;0;0;0\n", "Linha 2, coluna H (5 ou + dep.): falta o valor."},
      {"negativa", "C;L;0;1;2;3;4;5\nx;800;0;0;-1;0;0;0\n",
       "Linha 2, coluna E (2 dep.): o valor não pode ser negativo."},
      {"acima", "C;L;0;1;2;3;4;5\nx;800;0;0;0;0;0;100,5\n", "Linha 2, coluna H (5 ou + dep.): a taxa não pode passar"},
      {"limite", "C;L;0;1;2;3;4;5\nx;800;0;0;0;0;0;0\nx;700;1;1;1;1;1;1\n",
       "Linha 3, coluna B (limite): o limite tem de ser maior"},
      // "11.5" in a sheet of decimal commas is refused, never read as 115.
      {"separador", "C;L;0;1;2;3;4;5\nx;800;11.5;0;0;0;0;0\n", "Linha 2, coluna C (0 dep.): \"11.5\" não é um número."},
      {"vazio", "", "A folha não tem linhas de tabela"},
      {"encoding", "C;L;0;1;2;3;4;5\nx;800;0;0;0;0;0;0\n\xe7\xe3o;900;1;1;1;1;1;1\n",
       "Linha 3: o ficheiro não está em UTF-8."},
  };
  for (const Caso &c : casos) {
    const QString f = caminho(c.nome) + QStringLiteral(".csv");
    ASSERT_TRUE(escreveCsv(f, c.csv));
    QString erro;
    EXPECT_FALSE(LinhasTabIRSFolha::Importa(*conn, idTab, 2025, f, {}, QStringLiteral("ANA"), erro)) << c.nome;
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << erro.toStdString();
    EXPECT_EQ(linhasGuardadas(idTab), antes) << c.nome;
  }
  // A text among the numbers of a workbook, an unknown table, no right.
  Celulas texto = kBoa;
  texto[2][1] = QStringLiteral("mil");
  ASSERT_TRUE(escreveXlsx(caminho("texto.xlsx"), texto));
  QString erro;
  EXPECT_FALSE(LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho("texto.xlsx"), {}, {}, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("Linha 3, coluna B (limite): \"mil\" não é um número.")))
      << erro.toStdString();
  ASSERT_TRUE(escreveXlsx(caminho("boa.xlsx"), kBoa));
  EXPECT_FALSE(LinhasTabIRSFolha::Importa(*conn, idTab + 100, 2025, caminho("boa.xlsx"), {}, {}, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("não existe"))) << erro.toStdString();
  EXPECT_EQ(linhasGuardadas(idTab), antes);
}

TEST_P(LinhasTabIRSFolhaTest, AMappedTableWritesTheSetTheWithholdingReads) {
  // Table idTab reads, in 2019, the set of Proc2018's Id2 moved by 4.
  exec(QStringLiteral("INSERT INTO Proc2018 (Id1, Id2) VALUES (?, ?)"), {idTab, 50});
  ASSERT_TRUE(escreveXlsx(caminho("t.xlsx"), kBoa));
  QString erro;
  ASSERT_TRUE(LinhasTabIRSFolha::Importa(*conn, idTab, 2019, caminho("t.xlsx"), {}, {}, erro)) << erro.toStdString();
  EXPECT_EQ(LinhasTabIRSFolha::IdLinhas(*conn, idTab, 2019), 54);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = 54")).toInt(), 3);
  // The table's own lines (another table's set, when mapped) are untouched.
  EXPECT_EQ(linhasGuardadas(idTab), QStringLiteral("5.00/1.00/0.00"));
}

QV_INSTANTIATE_DB_TEST(LinhasTabIRSFolhaTest);

} // namespace
