// The yearly file of the older IRS tables into a year database on both
// engines: its name and password by year, the replacement of 2018 and later
// (ids, stamps and mapping kept, identities moved on), the update-or-insert of
// earlier years, and files refused whole with the row and the column.
#include "payroll/TabelasIRSAnuais.h"
#include "FicheiroAnualTeste.h"
#include "PayrollFixture.h"
#include "payroll/LinhasTabIRSFolha.h"
#include "payroll/frmImportarIRS.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

using namespace TabelasIRSAnuais;

TEST(TabelasIRSAnuaisNomes, FileAndPasswordFollowTheWorkingYear) {
  struct Caso {
    int ano;
    bool segundo;
    const char *nome;
    int senha;
  } casos[] = {{2024, false, "", 0},
               {2023, false, "TabeIRS2023a.mdb", 1},
               {2023, true, "TabeIRS2023b.mdb", 1},
               {2022, false, "TabeIRS2022.mdb", 1},
               {2021, false, "TabIRS2021.mdb", 0},
               {2018, false, "TabeIRS2018.mdb", 2},
               {2017, false, "TabIRS2017.mdb", 0},
               {2016, false, "TabeIRS2016.mdb", 0},
               {2015, false, "TabIRS2015.mdb", 0}};
  for (const Caso &c : casos) {
    const Ficheiro f = FicheiroDoAno(c.ano, c.segundo);
    EXPECT_EQ(f.nome, QString::fromLatin1(c.nome)) << c.ano;
    EXPECT_EQ(f.senha, c.senha) << c.ano;
  }
  // The passwords are installation keys with the values the files were made
  // with; the dialog reads them and the connection takes the one handed in.
  EXPECT_EQ(frmImportarIRS::Senha(1), QStringLiteral("Quadro Verde Sul"));
  EXPECT_EQ(frmImportarIRS::Senha(2), QStringLiteral("rio que dorme ja"));
  EXPECT_TRUE(Ligacao(QStringLiteral("/p"), 2018, false, QStringLiteral("s2"))
                  .endsWith(QStringLiteral("TabeIRS2018.mdb;PWD=s2")));
  EXPECT_FALSE(Ligacao(QStringLiteral("/p"), 2017, false, QStringLiteral("s")).contains(QStringLiteral("PWD")));
  EXPECT_TRUE(Ligacao(QStringLiteral("/p"), 2024, false, QStringLiteral("s")).isEmpty());
}

class TabelasIRSAnuaisTest : public PayrollDbTest {
protected:
  int contar(const char *tabela) {
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).toInt();
  }
  // The file written, checked and imported; false with the error.
  bool importa(const FicheiroAnualTeste &f, int ano, QString &erro, bool segundo = false) {
    const QString nome = FicheiroDoAno(ano, segundo).nome;
    f.escreve(dir.path(), nome);
    auto ficheiro = Liga(dir.path(), ano, segundo, frmImportarIRS::Senha(FicheiroDoAno(ano, segundo).senha), erro);
    if (!ficheiro)
      return false;
    Conteudo c;
    return Le(*ficheiro, ano, c, erro) && Importa(*conn, c, ano, segundo, erro, {}, testdb::relogio());
  }
  // What the year database holds of the older tables, in one text.
  QString estado() {
    QStringList r;
    QSqlQuery q = conn->query(QStringLiteral("SELECT IdTabIRS, CodTabIRS, NumTitulaIRS FROM TabelaIRS ORDER BY 1"));
    while (q.next())
      r << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
    q = conn->query(
        QStringLiteral("SELECT IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep2IRS FROM LinhasTabIRS ORDER BY 1, "
                       "2"));
    while (q.next())
      r << QStringLiteral("%1/%2/%3/%4")
               .arg(q.value(0).toInt())
               .arg(q.value(1).toInt())
               .arg(Money::fromVariant(q.value(2)).toString(2), Money::fromVariant(q.value(3)).toString(2));
    return r.join(QLatin1Char(' '));
  }

  QTemporaryDir dir;
};

TEST_P(TabelasIRSAnuaisTest, From2018TheFileReplacesTheThreeTablesKeepingIdsStampsAndMapping) {
  exec(QStringLiteral("INSERT INTO TabelaIRS (CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES ('VELHA', 'x', 1)"));
  exec(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS) VALUES (1, 1, 100)"));
  FicheiroAnualTeste f;
  f.tabelas = {QStringLiteral("3, ' A03 ', 'Nao casado', 1, '2019-01-02', '2019-01-03', 'CV'"),
               QStringLiteral("12, 'A12', 'Casado unico titular', 1, '2019-01-02', '2019-01-03', 'CV'")};
  // Table 12 reads through the mapping the set stored under 16 + 4 = 20 in 2019.
  f.linhas = {QStringLiteral("50, 3, 1, 1, 659, 0, 0, 0, 0, 0, 0, '2019-01-02', '2019-01-03', 'CV'"),
              QStringLiteral("51, 3, 1, 2, 999999999.99, 45, 44, '43,5', 42, 41, 40, '2019-01-02', '2019-01-03', 'CV'"),
              QStringLiteral("60, 20, 1, 1, 700, 1, 1, 1, 1, 1, 1, '2019-01-02', '2019-01-03', 'CV'")};
  f.mapa = {QStringLiteral("12, 16")};
  QString erro;
  ASSERT_TRUE(importa(f, 2019, erro)) << erro.toStdString();
  EXPECT_EQ(estado(), QStringLiteral("3A031 12A121 3/1/659.00/0.00 3/2/999999999.99/43.50 20/1/700.00/1.00"));
  QSqlQuery q =
      conn->query(QStringLiteral("SELECT Registo, ControloData, ControloUser, DataIniTab FROM TabelaIRS WHERE "
                                 "IdTabIRS = 3"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("2019-01-02"));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("2019-01-03"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("CV"));
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("2019-01-01"));
  q.finish();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdLinhaTabIRS FROM LinhasTabIRS WHERE IdTabIRS = 20")).toInt(), 60);
  EXPECT_EQ(LinhasTabIRSFolha::IdLinhas(*conn, 12, 2019), 20);
  // The identities go on after the file's ids.
  EXPECT_GT(conn->insertReturningId(QStringLiteral("INSERT INTO TabelaIRS (CodTabIRS) VALUES ('N')"), {},
                                    QStringLiteral("IdTabIRS"))
                .toInt(),
            12);
  EXPECT_GT(conn->insertReturningId(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS) VALUES (1)"), {},
                                    QStringLiteral("IdLinhaTabIRS"))
                .toInt(),
            60);
}

TEST_P(TabelasIRSAnuaisTest, Before2018EachTableOfTheFileIsUpdatedOrInsertedByIdAndTheOthersStay) {
  exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (3, 'OLD', 'x', "
                      "2)"));
  exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (5, 'B05', 'y', "
                      "1)"));
  exec(
      QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep2IRS) VALUES (3, 1, 10, 9)"));
  exec(
      QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep2IRS) VALUES (5, 1, 20, 8)"));
  FicheiroAnualTeste f;
  f.comMapa = false;
  f.tabelas = {QStringLiteral("3, 'A03', 'Nao casado', 1, NULL, NULL, NULL"),
               QStringLiteral("8, 'A08', 'Casado', 2, NULL, NULL, NULL")};
  f.linhas = {QStringLiteral("1, 3, 1, 1, 600, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL"),
              QStringLiteral("2, 3, 1, 2, '1000,5', 10, 9, 8, 7, 6, 5, NULL, NULL, NULL"),
              QStringLiteral("3, 8, 2, 1, 900, 4, 3, 2, 1, 0, 0, NULL, NULL, NULL"),
              // A table the file does not hold: not read.
              QStringLiteral("4, 9, 1, 1, -1, 'x', 0, 0, 0, 0, 0, NULL, NULL, NULL")};
  QString erro;
  ASSERT_TRUE(importa(f, 2017, erro)) << erro.toStdString();
  EXPECT_EQ(estado(),
            QStringLiteral("3A031 5B051 8A082 3/1/600.00/0.00 3/2/1000.50/8.00 5/1/20.00/8.00 8/1/900.00/2.00"));
  QSqlQuery q = conn->query(QStringLiteral("SELECT DISTINCT ControloUser, Registo FROM TabelaIRS WHERE IdTabIRS IN (3, "
                                           "8)"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("SYS"));
  EXPECT_EQ(q.value(1).toString(), testdb::relogio().hoje().toString(Qt::ISODate));
  EXPECT_FALSE(q.next());
  q.finish();
  // The lines take the holders of their table; Proc2018 is made when missing.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NumTitulaIRS FROM LinhasTabIRS WHERE IdTabIRS = 8")).toInt(), 2);
  EXPECT_TRUE(conn->tableExists(QStringLiteral("Proc2018")));
}

TEST_P(TabelasIRSAnuaisTest, ABadFileIsRefusedWholeWithTheRowAndColumnAndNothingChanges) {
  exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (3, 'OLD', 'x', "
                      "2)"));
  exec(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS) VALUES (3, 1, 10)"));
  const QString antes = estado();
  const QString tab = QStringLiteral("3, 'A03', 'Nao casado', 1, NULL, NULL, NULL");
  const QString boa = QStringLiteral("1, 3, 1, 1, 600, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL");
  const auto linha = [](const QString &limite, const QString &dep2) {
    return QStringLiteral("2, 3, 1, 2, %1, 1, 1, %2, 1, 1, 1, NULL, NULL, NULL").arg(limite, dep2);
  };
  struct Caso {
    const char *oQue;
    QStringList tabelas, linhas;
    const char *mensagem;
  } casos[] = {
      {"text in a number column", {tab}, {boa, linha("700", "'abc'")}, "registo 2, coluna Dep2IRS"},
      {"a table number that is text", {QStringLiteral("'x', 'A', 'B', 1, NULL, NULL, NULL")}, {}, "coluna IdTabIRS"},
      {"a code past its column's 10 characters",
       {QStringLiteral("3, 'A0123456789', 'B', 1, NULL, NULL, NULL")},
       {},
       "coluna CodTabIRS: o código não pode ter mais de 10 caracteres."},
      {"holders past their small integer column",
       {QStringLiteral("3, 'A03', 'B', 40000, NULL, NULL, NULL")},
       {},
       "coluna NumTitulaIRS"},
  };
  for (const Caso &c : casos) {
    FicheiroAnualTeste f;
    f.comMapa = false;
    f.tabelas = c.tabelas;
    f.linhas = c.linhas;
    QString erro;
    EXPECT_FALSE(importa(f, 2017, erro)) << c.oQue;
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << c.oQue << ": " << erro.toStdString();
    EXPECT_EQ(estado(), antes) << c.oQue;
  }
  // Values the columns hold are written as the file has them: a negative rate, a rate over 100, a limit
  // below the line before, an empty or repeated code, a file without tables (from 2018 it empties the year).
  {
    const struct {
      const char *oQue;
      QStringList tabelas, linhas;
      int ano;
      const char *esperado;
    } escritos[] = {
        {"a negative rate", {tab}, {boa, linha("700", "-1")}, 2017, "3A031 3/1/600.00/0.00 3/2/700.00/-1.00"},
        {"a rate over 100", {tab}, {boa, linha("700", "100.5")}, 2017, "3A031 3/1/600.00/0.00 3/2/700.00/100.50"},
        {"a limit lower than the line before",
         {tab},
         {boa, linha("599", "1")},
         2017,
         "3A031 3/1/600.00/0.00 3/2/599.00/1.00"},
        {"an empty code", {QStringLiteral("3, ' ', 'B', 1, NULL, NULL, NULL")}, {}, 2017, "31"},
        {"a repeated code",
         {QStringLiteral("3, 'A03', 'B', 1, NULL, NULL, NULL"), QStringLiteral("4, 'A03', 'C', 1, NULL, NULL, NULL")},
         {},
         2017,
         "3A031 4A031"},
        {"no table at all", {}, {}, 2019, ""},
    };
    for (const auto &c : escritos) {
      exec(QStringLiteral("DELETE FROM LinhasTabIRS"));
      exec(QStringLiteral("DELETE FROM TabelaIRS"));
      FicheiroAnualTeste f;
      f.comMapa = c.ano >= 2018;
      f.tabelas = c.tabelas;
      f.linhas = c.linhas;
      QString erro;
      EXPECT_TRUE(importa(f, c.ano, erro)) << c.oQue << ": " << erro.toStdString();
      EXPECT_EQ(estado(), QString::fromUtf8(c.esperado)) << c.oQue;
    }
    exec(QStringLiteral("DELETE FROM TabelaIRS"));
    exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (3, 'OLD', "
                        "'x', 2)"));
    exec(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS) VALUES (3, 1, 10)"));
  }
  // A column missing from the file, and a 2018 file without its mapping.
  FicheiroAnualTeste f;
  f.tabelas = {tab};
  f.colunasLinhas.replace(QStringLiteral(", Dep5IRS NUMERIC"), QString());
  QString erro;
  EXPECT_FALSE(importa(f, 2019, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("LinhasTabIRS"))) << erro.toStdString();
  // A mapping of a table the file does not hold.
  f = FicheiroAnualTeste();
  f.tabelas = {tab};
  f.mapa = {QStringLiteral("4, 3")};
  EXPECT_FALSE(importa(f, 2019, erro));
  EXPECT_EQ(erro, QStringLiteral("Tabela Proc2018, registo 1, coluna Id1: a tabela 4 não existe no ficheiro."));
  f = FicheiroAnualTeste();
  f.comMapa = false;
  f.tabelas = {tab};
  EXPECT_FALSE(importa(f, 2018, erro));
  EXPECT_EQ(erro, QStringLiteral("Ficheiro Inválido (2)..."));
  EXPECT_FALSE(Liga(dir.path(), 2015, false, QString(), erro));
  EXPECT_EQ(erro, QStringLiteral("Ficheiro Inválido (1)..."));
  EXPECT_EQ(estado(), antes);
}

// Hostile values of a yearly file: each one stored as the file has it or the
// whole file refused with the table, the row and the column, never a 0 % rate
// in place of a number no amount holds.
TEST_P(TabelasIRSAnuaisTest, OutOfRangeNumbersAndUnstorableTextsAreRefusedWithTheirPlace) {
  exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (3, 'OLD', 'x', "
                      "2)"));
  const QString antes = estado();
  const QString tab = QStringLiteral("3, 'A03', 'Nao casado', 1, NULL, NULL, NULL");
  struct Caso {
    const char *limite1, *dep2; // SQL values of the first line's limit and the second line's rate
    const char *esperado;       // "=" and the second line as stored, or the error
  } casos[] = {
      {"600", "1e308", "registo 2, coluna Dep2IRS: \"1e+308\" é grande demais para um valor."},
      // The file's NUMERIC columns keep a text that reads as a number as one.
      {"600", "'1e308'", "registo 2, coluna Dep2IRS: \"1e+308\" é grande demais para um valor."},
      {"600", "9e999", "registo 2, coluna Dep2IRS: \"inf\" não é um número."},
      {"600", "-9e999", "registo 2, coluna Dep2IRS: \"-inf\" não é um número."},
      {"600", "'NaN'", "registo 2, coluna Dep2IRS: \"NaN\" não é um número."},
      {"600", "'∞'", "registo 2, coluna Dep2IRS: \"∞\" não é um número."},
      {"1e308", "1", "registo 1, coluna LimiteRemunIRS: \"1e+308\" é grande demais para um valor."},
      // 1844674407370956 x 10000 wrapped round to 8384: a rate of 0.8384 %.
      {"600", "1844674407370956", "registo 2, coluna Dep2IRS: \"1844674407370956\" é grande demais"},
      {"600", "12345678901234567890", "é grande demais para um valor."},
      {"600", "'12345678901234567890'", "é grande demais para um valor."},
      {"600", "'12,5 %'", "registo 2, coluna Dep2IRS: \"12,5 %\" não é um número."},
      {"600", "'1.234,5'", "registo 2, coluna Dep2IRS: \"1.234,5\" não é um número."},
      {"600", "-0", "=3/2/700.00/0.00"},
      {"600", "'-0'", "=3/2/700.00/0.00"},
      {"600", "'12.5'", "=3/2/700.00/12.50"},
      {"600", "'12,5'", "=3/2/700.00/12.50"},
      {"600", "12.5", "=3/2/700.00/12.50"},
      {"600", "'1.25e1'", "=3/2/700.00/12.50"},
  };
  for (const Caso &c : casos) {
    FicheiroAnualTeste f;
    f.comMapa = false;
    f.tabelas = {tab};
    f.linhas = {QStringLiteral("1, 3, 1, 1, %1, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL").arg(QString::fromUtf8(c.limite1)),
                QStringLiteral("2, 3, 1, 2, 700, 1, 1, %1, 1, 1, 1, NULL, NULL, NULL").arg(QString::fromUtf8(c.dep2))};
    QString erro;
    const QString esperado = QString::fromUtf8(c.esperado);
    const bool ok = importa(f, 2017, erro);
    if (esperado.startsWith(QLatin1Char('='))) {
      EXPECT_TRUE(ok) << c.dep2 << ": " << erro.toStdString();
      EXPECT_TRUE(estado().endsWith(esperado.mid(1))) << c.dep2 << ": " << estado().toStdString();
      exec(QStringLiteral("DELETE FROM LinhasTabIRS"));
      exec(QStringLiteral("UPDATE TabelaIRS SET CodTabIRS = 'OLD', NumTitulaIRS = 2"));
    } else {
      EXPECT_FALSE(ok) << c.limite1 << " " << c.dep2;
      EXPECT_TRUE(erro.contains(esperado)) << c.dep2 << ": " << erro.toStdString();
      EXPECT_EQ(estado(), antes) << c.dep2;
    }
  }
  // Texts a column cannot keep: a NUL (PostgreSQL refuses it, SQLite cuts
  // there) and a designation past the column's 150 characters, on both engines.
  const struct {
    const char *tabela;
    const char *mensagem;
  } textos[] = {
      {"3, 'A03', 'Nao ' || char(0) || 'casado', 1, NULL, NULL, NULL",
       "Tabela TabelaIRS, registo 1, coluna DescTabIRS: o texto tem um carácter nulo"},
      {"3, 'A' || char(0) || '3', 'Nao casado', 1, NULL, NULL, NULL",
       "Tabela TabelaIRS, registo 1, coluna CodTabIRS: o texto tem um carácter nulo"},
      {"3, 'A03', 'Nao casado', 1, NULL, NULL, 'C' || char(0)",
       "Tabela TabelaIRS, registo 1, coluna ControloUser: o texto tem um carácter nulo"},
      {"3, 'A03', replace(hex(zeroblob(151)), '00', 'x'), 1, NULL, NULL, NULL",
       "Tabela TabelaIRS, registo 1, coluna DescTabIRS: o texto tem 151 caracteres e a coluna só guarda 150."},
  };
  for (const auto &t : textos) {
    FicheiroAnualTeste f;
    f.comMapa = false;
    f.tabelas = {QString::fromUtf8(t.tabela)};
    QString erro;
    EXPECT_FALSE(importa(f, 2017, erro)) << t.tabela;
    EXPECT_TRUE(erro.contains(QString::fromUtf8(t.mensagem))) << t.tabela << ": " << erro.toStdString();
    EXPECT_EQ(estado(), antes);
  }
  // 150 characters fit.
  FicheiroAnualTeste f;
  f.comMapa = false;
  f.tabelas = {QStringLiteral("3, 'A03', replace(hex(zeroblob(150)), '00', 'x'), 1, NULL, NULL, NULL")};
  QString erro;
  ASSERT_TRUE(importa(f, 2017, erro)) << erro.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescTabIRS FROM TabelaIRS WHERE IdTabIRS = 3")).toString(),
            QString(150, QLatin1Char('x')));
}

// A statement that fails half-way (a line id the database already holds
// twice over in the file would be refused earlier; here the database refuses)
// rolls the whole import back.
TEST_P(TabelasIRSAnuaisTest, AFailureWhileWritingRollsEverythingBack) {
  exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (3, 'OLD', 'x', "
                      "2)"));
  const QString antes = estado();
  Conteudo c;
  Tabela t;
  t.id = 4;
  t.codigo = QStringLiteral("A04");
  c.tabelas << t;
  Linha l;
  l.idTabela = 4;
  l.numero = 1;
  l.id = 7;
  c.linhas << l << l; // the same line id twice: the second insert fails
  QString erro;
  EXPECT_FALSE(Importa(*conn, c, 2020, false, erro, {}, testdb::relogio()));
  // In the copier's words: the table whose row could not be written, a line break, then why.
  EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA COPIAR DADOS DE LinhasTabIRS PARA LinhasTabIRS\r")))
      << erro.toStdString();
  EXPECT_GT(erro.size(), 52);
  EXPECT_EQ(estado(), antes);
}

QV_INSTANTIATE_DB_TEST(TabelasIRSAnuaisTest);

} // namespace
