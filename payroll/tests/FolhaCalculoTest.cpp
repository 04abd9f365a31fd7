// A .csv sheet as spreadsheet programs write it: fields in double quotes
// where they hold the separator (the decimal comma of a sheet separated by
// commas), a cell spanning lines that keeps the rows after it in place, and
// quotes left open refused with their line.
#include "payroll/FolhaCalculo.h"
#include "payroll/LinhasTabIRSFolha.h"

#include "FolhasTeste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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
      {"aspas.csv", "C;L;0;1;2;3;4;5\n \"x\"\"y\" ; \"800\" ;0;0;0;0;0;1\n", "2:800.00/0.00/1.00"},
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

} // namespace
