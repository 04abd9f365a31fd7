// The bracket lines of an older IRS table imported from a spreadsheet: the
// three file forms (.xlsx and .ods packages, .csv), the reading's rules (the
// first row, the end text in any case, the separators a sheet declares), the
// faults refused with their row and column, and the import on both engines:
// the table's lines replaced in one transaction under the id the withholding
// reads.
#include "payroll/LinhasTabIRSFolha.h"
#include "PayrollFixture.h"

#include "FolhasTeste.h"

#include "platform/testsupport/FusosServidor.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QSet>
#include <QSqlQuery>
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
    ASSERT_TRUE(LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho(f), {}, QStringLiteral("ANA"), erro, &n,
                                           testdb::relogio()))
        << f << ": " << erro.toStdString();
    EXPECT_EQ(n, 3) << f;
    EXPECT_EQ(linhasGuardadas(idTab), esperado) << f;
    exec(QStringLiteral("DELETE FROM LinhasTabIRS"));
  }
}

// The lines carry the day of the database server, whatever the workstation's clock says; a test's own clock
// keeps its day.
TEST_P(LinhasTabIRSFolhaTest, TheLinesAreStampedWithTheServersDay) {
  ASSERT_TRUE(escreveXlsx(caminho("t.xlsx"), kBoa));
  const auto importa = [&](const Relogio &relogio) {
    QString erro;
    ASSERT_TRUE(LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho("t.xlsx"), {}, QStringLiteral("ANA"), erro,
                                           nullptr, relogio))
        << erro.toStdString();
  };
  // The days the lines carry, each once.
  const auto carimbos = [&] {
    QSet<QString> dias;
    QSqlQuery q;
    EXPECT_TRUE(
        conn->query(q, QStringLiteral("SELECT Registo, ControloData FROM LinhasTabIRS WHERE IdTabIRS = ?"), {idTab}));
    while (q.next())
      for (int i : {0, 1})
        dias.insert(q.value(i).typeId() == QMetaType::QDate ? q.value(i).toDate().toString(Qt::ISODate)
                                                            : q.value(i).toString().left(10));
    return QStringList(dias.cbegin(), dias.cend());
  };
  importa(testdb::relogio());
  EXPECT_EQ(carimbos(), QStringList{testdb::relogio().hoje().toString(Qt::ISODate)});
  testdb::EmFusosDistantes(*conn, [&](const QString &diaServidor) {
    importa(Relogio::sistema());
    EXPECT_EQ(carimbos(), QStringList{diaServidor});
  });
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
      {"negativa", "C;L;0;1;2;3;4;5\nx;800;0;0;-1;0;0;0\n",
       "Linha 2, coluna E (2 dep.): o valor não pode ser negativo."},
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
    EXPECT_FALSE(
        LinhasTabIRSFolha::Importa(*conn, idTab, 2025, f, {}, QStringLiteral("ANA"), erro, nullptr, testdb::relogio()))
        << c.nome;
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << erro.toStdString();
    EXPECT_EQ(linhasGuardadas(idTab), antes) << c.nome;
  }
  // A text among the numbers of a workbook, an unknown table, no right.
  Celulas texto = kBoa;
  texto[2][1] = QStringLiteral("mil");
  ASSERT_TRUE(escreveXlsx(caminho("texto.xlsx"), texto));
  QString erro;
  EXPECT_FALSE(
      LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho("texto.xlsx"), {}, {}, erro, nullptr, testdb::relogio()));
  EXPECT_TRUE(erro.contains(QStringLiteral("Linha 3, coluna B (limite): \"mil\" não é um número.")))
      << erro.toStdString();
  ASSERT_TRUE(escreveXlsx(caminho("boa.xlsx"), kBoa));
  EXPECT_FALSE(LinhasTabIRSFolha::Importa(*conn, idTab + 100, 2025, caminho("boa.xlsx"), {}, {}, erro, nullptr,
                                          testdb::relogio()));
  EXPECT_TRUE(erro.contains(QStringLiteral("não existe"))) << erro.toStdString();
  EXPECT_EQ(linhasGuardadas(idTab), antes);
}

// What the sheet holds is stored as read: an empty cell or a column left out
// reads as zero, limits in any order, a rate past 100, an amount with its
// currency sign; the end row's limit is the last bracket's whatever its cell.
TEST_P(LinhasTabIRSFolhaTest, TheSheetsValuesAreStoredAsTheyStand) {
  struct Caso {
    const char *nome;
    QByteArray csv;
    const char *esperado;
    int colunaLimite = 2;
  };
  const Caso casos[] = {
      {"vazias", "C;L;0;1;2;3;4;5\nx;800;;0;0;0;0\ntext1;;1;1;1;1;1;1\n", "800.00/0.00/0.00 999999999.99/1.00/1.00"},
      {"desordem", "C;L;0;1;2;3;4;5\nx;800;1;1;1;1;1;1\nx;700;2;2;2;2;2;2\ntext1;0;3;3;3;3;3;3\n",
       "800.00/1.00/1.00 700.00/2.00/2.00 999999999.99/3.00/3.00"},
      {"acima", "C;L;0;1;2;3;4;5\nx;800;100,5;0;0;0;0;0\ntext1;0;1;1;1;1;1;1\n",
       "800.00/100.50/0.00 999999999.99/1.00/1.00"},
      {"moeda", "C;L;0;1;2;3;4;5\nx;1.200,50 €;1;1;1;1;1;1\ntext1;0;1;1;1;1;1;1\n",
       "1200.50/1.00/1.00 999999999.99/1.00/1.00"},
      {"semLimite", "C;L;0;1;2;3;4;5\nx;800;1;1;1;1;1;1\ntext1;0;2;2;2;2;2;2\n",
       "0.00/1.00/1.00 999999999.99/2.00/2.00", 0},
  };
  for (const Caso &c : casos) {
    const QString f = caminho(c.nome) + QStringLiteral(".csv");
    ASSERT_TRUE(escreveCsv(f, c.csv));
    LinhasTabIRSFolha::Opcoes o;
    o.colunas[1] = c.colunaLimite;
    QString erro;
    EXPECT_TRUE(
        LinhasTabIRSFolha::Importa(*conn, idTab, 2025, f, o, QStringLiteral("ANA"), erro, nullptr, testdb::relogio()))
        << c.nome << ": " << erro.toStdString();
    EXPECT_EQ(linhasGuardadas(idTab), QString::fromUtf8(c.esperado)) << c.nome;
  }
}

TEST_P(LinhasTabIRSFolhaTest, AMappedTableWritesTheSetTheWithholdingReads) {
  // Table idTab reads, in 2019, the set of Proc2018's Id2 moved by 4.
  exec(QStringLiteral("INSERT INTO Proc2018 (Id1, Id2) VALUES (?, ?)"), {idTab, 50});
  ASSERT_TRUE(escreveXlsx(caminho("t.xlsx"), kBoa));
  QString erro;
  ASSERT_TRUE(
      LinhasTabIRSFolha::Importa(*conn, idTab, 2019, caminho("t.xlsx"), {}, {}, erro, nullptr, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(LinhasTabIRSFolha::IdLinhas(*conn, idTab, 2019), 54);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = 54")).toInt(), 3);
  // The table's own lines (another table's set, when mapped) are untouched.
  EXPECT_EQ(linhasGuardadas(idTab), QStringLiteral("5.00/1.00/0.00"));
  // The set a mapped table reads moves with the working year; a table the
  // mapping does not name reads its own lines.
  const std::pair<int, int> anos[] = {{2018, 50}, {2019, 54}, {2020, 57}, {2021, 50}, {2022, 45}, {2023, 50}};
  for (const auto &[ano, linhas] : anos)
    EXPECT_EQ(LinhasTabIRSFolha::IdLinhas(*conn, idTab, ano), linhas) << ano;
  EXPECT_EQ(LinhasTabIRSFolha::IdLinhas(*conn, idTab + 1, 2020), idTab + 1);
}

// Without the end row the sheet is refused, never cut at its first empty
// row with the last bracket left at a finite limit.
TEST_P(LinhasTabIRSFolhaTest, ASheetWithoutItsEndRowIsRefused) {
  const QString antes = linhasGuardadas(idTab);
  ASSERT_TRUE(escreveCsv(caminho("semfim.csv"), "C;L;0;1;2;3;4;5\nx;800;0;0;0;0;0;0\nx;900;1;1;1;1;1;1\n\n\n"));
  {
    QString erro;
    EXPECT_FALSE(LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho("semfim.csv"), {}, {}, erro, nullptr,
                                            testdb::relogio()));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falta a linha do fim: nenhuma das linhas 2 a ")) &&
                erro.endsWith(QStringLiteral(" tem \"Text1\" na coluna A.")))
        << erro.toStdString();
    EXPECT_EQ(linhasGuardadas(idTab), antes);
  }
  // A blank row before the end row does not end the reading: it is read as a
  // line of zeros, and the end row after it closes the table.
  Celulas comVazia = kBoa;
  comVazia.removeLast();
  comVazia << QStringList{} << QStringList{"TEXT1", "0", "20", "19", "18", "17", "16", "15"};
  ASSERT_TRUE(escreveXlsx(caminho("comvazia.xlsx"), comVazia));
  ASSERT_TRUE(escreveCsv(caminho("comvazia.csv"), "C;L;0;1;2;3;4;5\nx;800;0;0;0;0;0;0\n;;;;;;;\n"
                                                  "text1;;20;19;18;17;16;15\n"));
  for (const char *f : {"comvazia.xlsx", "comvazia.csv"}) {
    QString erro;
    int n = 0;
    EXPECT_TRUE(LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho(f), {}, {}, erro, &n, testdb::relogio()))
        << f << ": " << erro.toStdString();
    EXPECT_EQ(linhasGuardadas(idTab), f[9] == 'x' ? QStringLiteral("800.00/0.00/0.00 1200.50/11.50/6.00 0.00/0.00/0.00 "
                                                                   "999999999.99/20.00/15.00")
                                                  : QStringLiteral("800.00/0.00/0.00 0.00/0.00/0.00 "
                                                                   "999999999.99/20.00/15.00"))
        << f;
    EXPECT_EQ(n, f[9] == 'x' ? 4 : 3) << f;
    exec(QStringLiteral("DELETE FROM LinhasTabIRS"));
    exec(
        QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS) VALUES (?, 1, 5, 1)"),
        {idTab});
  }
  // A control cell with a blank after the end text is no end row.
  Celulas comBranco = kBoa;
  comBranco.last()[0] = QStringLiteral("Text1 ");
  ASSERT_TRUE(escreveXlsx(caminho("branco.xlsx"), comBranco));
  {
    QString erro;
    EXPECT_FALSE(LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho("branco.xlsx"), {}, {}, erro, nullptr,
                                            testdb::relogio()));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falta a linha do fim"))) << erro.toStdString();
    EXPECT_EQ(linhasGuardadas(idTab), antes);
  }
  // No control column: the end row cannot be found.
  LinhasTabIRSFolha::Opcoes o;
  o.colunas[0] = 0;
  ASSERT_TRUE(escreveXlsx(caminho("boa.xlsx"), kBoa));
  QString erro;
  EXPECT_FALSE(
      LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho("boa.xlsx"), o, {}, erro, nullptr, testdb::relogio()));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("A coluna de controlo não foi indicada"))) << erro.toStdString();
  EXPECT_EQ(linhasGuardadas(idTab), antes);
}

// Lines that other tables read too (Proc2018 points them at one set) change
// for those tables as well: the import asks first, naming them, and No
// writes nothing.
TEST_P(LinhasTabIRSFolhaTest, ASharedSetOfLinesIsReplacedOnlyWhenTheUserSaysSo) {
  const int outra = conn->insertReturningId(QStringLiteral("INSERT INTO TabelaIRS (CodTabIRS, DescTabIRS, "
                                                           "NumTitulaIRS) VALUES ('T2', 'Casado', 1)"),
                                            {}, QStringLiteral("IdTabIRS"))
                        .toInt();
  // Both read the set 50 (moved by 4 in 2019).
  exec(QStringLiteral("INSERT INTO Proc2018 (Id1, Id2) VALUES (?, 50), (?, 50)"), {idTab, outra});
  exec(
      QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS) VALUES (54, 1, 7, 2)"));
  ASSERT_TRUE(escreveXlsx(caminho("t.xlsx"), kBoa));
  QString erro;
  {
    ScriptedDialogs dialogos;
    dialogos.answer(false, QStringLiteral("As linhas desta tabela são as mesmas das tabelas T2"));
    EXPECT_FALSE(
        LinhasTabIRSFolha::Importa(*conn, idTab, 2019, caminho("t.xlsx"), {}, {}, erro, nullptr, testdb::relogio()));
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_EQ(erro, QStringLiteral("Importação cancelada: as linhas das tabelas ficaram como estavam."));
  EXPECT_EQ(linhasGuardadas(54), QStringLiteral("7.00/2.00/0.00"));
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("T2"));
    EXPECT_TRUE(
        LinhasTabIRSFolha::Importa(*conn, idTab, 2019, caminho("t.xlsx"), {}, {}, erro, nullptr, testdb::relogio()))
        << erro.toStdString();
  }
  EXPECT_EQ(linhasGuardadas(54), QStringLiteral("800.00/0.00/0.00 1200.50/11.50/6.00 999999999.99/20.00/15.00"));
  // A table of its own lines whose id is the set's shares it too; a bad file
  // is refused before anything is asked.
  exec(QStringLiteral("DELETE FROM Proc2018 WHERE Id1 = ?"), {outra});
  exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (54, 'T54', 'x', "
                      "1)"));
  {
    ScriptedDialogs dialogos;
    dialogos.answer(false, QStringLiteral("tabelas T54:"));
    EXPECT_FALSE(
        LinhasTabIRSFolha::Importa(*conn, idTab, 2019, caminho("t.xlsx"), {}, {}, erro, nullptr, testdb::relogio()));
  }
  ASSERT_TRUE(escreveCsv(caminho("ma.csv"), "C;L;0;1;2;3;4;5\nx;800;abc;0;0;0;0;0\n"));
  {
    ScriptedDialogs dialogos;
    EXPECT_FALSE(
        LinhasTabIRSFolha::Importa(*conn, idTab, 2019, caminho("ma.csv"), {}, {}, erro, nullptr, testdb::relogio()));
    EXPECT_TRUE(dialogos.shown().isEmpty());
  }
}

// Hostile values of a sheet, as workbook numbers and as texts of a .csv: each
// one stored as the sheet shows it or the sheet refused with its row and
// column, never a 0 % rate for a number no amount holds.
TEST_P(LinhasTabIRSFolhaTest, HostileValuesAreStoredExactlyOrRefusedWithTheirPlace) {
  const QString antes = linhasGuardadas(idTab);
  struct Caso {
    const char *celula;   // the rate for 5 or more dependants on the second row (H3)
    const char *esperado; // "=" and the rate stored, or the error
  } casos[] = {
      // Workbook numbers (.xlsx and .ods).
      {"#:1E+308", "Linha 3, coluna H (5 ou + dep.): \"1E+308\" é grande demais para um valor."},
      {"#:1e308", "Linha 3, coluna H (5 ou + dep.): \"1e308\" é grande demais para um valor."},
      {"#:INF", "Linha 3, coluna H (5 ou + dep.): \"INF\" não é um número."},
      {"#:-inf", "Linha 3, coluna H (5 ou + dep.): \"-inf\" não é um número."},
      {"#:NaN", "Linha 3, coluna H (5 ou + dep.): \"NaN\" não é um número."},
      {"#:1844674407370956", "Linha 3, coluna H (5 ou + dep.): \"1844674407370956\" é grande demais"},
      {"#:12345678901234567890", "Linha 3, coluna H (5 ou + dep.): \"12345678901234567890\" é grande demais"},
      {"#:-0", "=0.00"},
      {"#:12.5", "=12.50"},
      {"%:0.125", "=12.50"},
      {"#:1.25E1", "=12.50"},
      {"$:12,5 %", "=12.50"},
      {"$:12,5%", "=12.50"},
      {"$:12.5", "Linha 3, coluna H (5 ou + dep.): \"12.5\" não é um número."},
      {"$:∞", "Linha 3, coluna H (5 ou + dep.): \"∞\" não é um número."},
      {"$:1e308", "Linha 3, coluna H (5 ou + dep.): \"1e308\" não é um número."},
      {"$:-0", "=0.00"},
      {"$:12345678901234567890", "Linha 3, coluna H (5 ou + dep.): \"12345678901234567890\" é grande demais"},
      {"$:1.000,5", "=1000.50"},
  };
  int n = 0;
  for (const Caso &c : casos) {
    Celulas folha = kBoa;
    folha[2][7] = QString::fromUtf8(c.celula);
    const QString valor = semPrefixo(folha[2][7]);
    // A workbook keeps the prefixed kind; a .csv has texts only.
    const bool soTexto = prefixo(folha[2][7]) == QLatin1Char('$');
    QList<QString> ficheiros;
    for (const char *ext : {".xlsx", ".ods", ".csv"}) {
      const QString f = dir.filePath(QStringLiteral("h%1%2").arg(n++).arg(QString::fromLatin1(ext)));
      if (QByteArray(ext) == ".csv") {
        if (!soTexto)
          continue;
        // The other numbers with the decimal comma of the sheet.
        QByteArray csv;
        for (int r = 0; r < folha.size(); ++r) {
          QStringList l;
          for (int k = 0; k < folha[r].size(); ++k)
            l << (r == 2 && k == 7 ? valor : semPrefixo(folha[r][k]).replace(QLatin1Char('.'), QLatin1Char(',')));
          csv += l.join(QLatin1Char(';')).toUtf8() + "\n";
        }
        ASSERT_TRUE(escreveCsv(f, csv));
      } else {
        ASSERT_TRUE(QByteArray(ext) == ".xlsx" ? escreveXlsx(f, folha) : escreveOds(f, folha));
      }
      ficheiros << f;
    }
    const QString esperado = QString::fromUtf8(c.esperado);
    for (const QString &f : ficheiros) {
      QString erro;
      const bool ok = LinhasTabIRSFolha::Importa(*conn, idTab, 2025, f, {}, {}, erro, nullptr, testdb::relogio());
      const QString guardado = linhasGuardadas(idTab);
      if (esperado.startsWith(QLatin1Char('='))) {
        EXPECT_TRUE(ok) << c.celula << " " << f.toStdString() << ": " << erro.toStdString();
        EXPECT_EQ(guardado.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('/'), 2), esperado.mid(1))
            << c.celula << " " << f.toStdString();
        exec(QStringLiteral("DELETE FROM LinhasTabIRS WHERE IdTabIRS = ?"), {idTab});
        exec(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS) VALUES (?, 1, "
                            "5, 1)"),
             {idTab});
      } else {
        EXPECT_FALSE(ok) << c.celula << " " << f.toStdString();
        EXPECT_TRUE(erro.contains(esperado)) << c.celula << " " << f.toStdString() << ": " << erro.toStdString();
        EXPECT_EQ(guardado, antes) << c.celula;
      }
    }
  }
  // A limit with thousands, and one past any amount.
  ASSERT_TRUE(escreveCsv(caminho("mil.csv"), "C;L;0;1;2;3;4;5\nx;1.234,5;0;0;0;0;0;0\ntext1;;1;1;1;1;1;1\n"));
  QString erro;
  ASSERT_TRUE(
      LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho("mil.csv"), {}, {}, erro, nullptr, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(linhasGuardadas(idTab), QStringLiteral("1234.50/0.00/0.00 999999999.99/1.00/1.00"));
  // A "%" belongs to a rate only.
  ASSERT_TRUE(escreveCsv(caminho("pct.csv"), "C;L;0;1;2;3;4;5\nx;800 %;0;0;0;0;0;0\ntext1;;1;1;1;1;1;1\n"));
  EXPECT_FALSE(
      LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho("pct.csv"), {}, {}, erro, nullptr, testdb::relogio()));
  EXPECT_EQ(erro, QStringLiteral("Linha 2, coluna B (limite): \"800 %\" não é um número."));
  Celulas grande = kBoa;
  grande[1][1] = QStringLiteral("#:1E+308");
  ASSERT_TRUE(escreveXlsx(caminho("grande.xlsx"), grande));
  EXPECT_FALSE(
      LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho("grande.xlsx"), {}, {}, erro, nullptr, testdb::relogio()));
  EXPECT_EQ(erro, QStringLiteral("Linha 2, coluna B (limite): \"1E+308\" é grande demais para um valor."));
}

// A workbook that puts a cell at row 2 000 000 000 is refused with its place;
// it once ended the program for want of memory.
TEST_P(LinhasTabIRSFolhaTest, ACellPastTheSheetsLastRowIsRefused) {
  const QString antes = linhasGuardadas(idTab);
  ASSERT_TRUE(
      escreveZip(caminho("longe.xlsx"),
                 {{QStringLiteral("xl/workbook.xml"),
                   "<?xml version=\"1.0\"?><workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                   "relationships\"><sheets><sheet name=\"DADOS\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
                  {QStringLiteral("xl/_rels/workbook.xml.rels"),
                   "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                   "</Relationships>"},
                  {QStringLiteral("xl/worksheets/sheet1.xml"),
                   "<?xml version=\"1.0\"?><worksheet><sheetData><row r=\"2\"><c r=\"B2\"><v>800</v></c></row>"
                   "<row r=\"2000000000\"><c r=\"B2000000000\"><v>1</v></c></row></sheetData></worksheet>"}}));
  QString erro;
  EXPECT_FALSE(
      LinhasTabIRSFolha::Importa(*conn, idTab, 2025, caminho("longe.xlsx"), {}, {}, erro, nullptr, testdb::relogio()));
  EXPECT_EQ(erro, QStringLiteral("Linha 2000000000, coluna B: a célula está fora dos limites de uma folha de cálculo "
                                 "(1048576 linhas e 16384 colunas)."));
  EXPECT_EQ(linhasGuardadas(idTab), antes);
}

QV_INSTANTIATE_DB_TEST(LinhasTabIRSFolhaTest);

} // namespace
