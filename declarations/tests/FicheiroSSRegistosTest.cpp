// The Segurança Social file's records as its writer builds them from rows of the declared remuneration, with no
// database: a group's total and contribution, the rate, the names in the file's code page and the refusals.
#include "LinhaSSTeste.h"
#include "declarations/FicheiroSS.h"

#include <gtest/gtest.h>

namespace {

using FicheiroSS::Linha;
using FicheiroSS::Tipo;
using fichss::kPadaria;
using fichss::linhaDe;

// The contribution of a group is its total times the combined rate, rounded once to the cent, half up: 1 000,82 at
// 34,75 % is 347,78495, so 347,78 (never 347,7850 first, then 347,79).
TEST(FicheiroSSContribuicaoTest, TheContributionIsTheTotalTimesTheRateRoundedOnceHalfUp) {
  const std::pair<const char *, const char *> casos[] = {
      {"1000.82", "000000034778"}, {"10", "000000000348"}, {"200", "000000006950"}, {"1000.10", "000000034753"}};
  for (const auto &[total, contribuicao] : casos) {
    FicheiroFixo f;
    QList<FicheiroSS::Total> totais;
    QString erro;
    ASSERT_TRUE(FicheiroSS::monta({linhaDe("11234567892", total)}, kPadaria, 1, Tipo::Global, f, totais, erro))
        << erro.toStdString();
    ASSERT_EQ(f.linhas(), 4);
    EXPECT_EQ(f.textoLinhas().at(3).mid(43, 12), QString::fromLatin1(contribuicao)) << total;
    EXPECT_EQ(f.textoLinhas().at(3).mid(56, 4), QStringLiteral("3475"));
    ASSERT_EQ(totais.size(), 1);
    EXPECT_EQ(totais.at(0).valorCtr.raw(), f.textoLinhas().at(3).mid(43, 12).toLongLong() * (Money::Unit / 100));
  }
}

// The group's rate is written in hundredths of a percent, rounded half up: a rate of three decimals is not cut.
TEST(FicheiroSSContribuicaoTest, TheRateIsWrittenInHundredthsRoundedHalfUp) {
  for (const auto &[taxaEmp, digitos] : {std::pair{"23.755", "3476"}, std::pair{"23.754", "3475"}}) {
    Linha l = linhaDe("11234567892", "1000");
    l.taxaEmp = Money::parse(QString::fromLatin1(taxaEmp)).value();
    FicheiroFixo f;
    QList<FicheiroSS::Total> totais;
    QString erro;
    ASSERT_TRUE(FicheiroSS::monta({l}, kPadaria, 1, Tipo::Global, f, totais, erro)) << erro.toStdString();
    ASSERT_EQ(f.linhas(), 4);
    EXPECT_EQ(f.textoLinhas().at(3).mid(56, 4), QString::fromLatin1(digitos)) << taxaEmp;
  }
}

// In escudos, an amount above nothing that rounds to no escudo is a record of no escudo: it counts, and its
// escudos stay in its group's total.
TEST(FicheiroSSContribuicaoTest, AnAmountUnderHalfAnEscudoIsARecordOfNoEscudo) {
  FicheiroSS::Empresa escudos = kPadaria;
  escudos.moeda = FicheiroSS::Moeda::Escudos;
  struct Caso {
    QList<Linha> linhas;
    QStringList tipos; // the records written, in order
    const char *registos;
  };
  const Caso casos[] = {
      {{linhaDe("11234567892", "0.40"), linhaDe("12345678902", "1000")}, {"R1", "R2", "R2", "R3"}, "000002"},
      {{linhaDe("11234567892", "0.40")}, {"R1", "R2", "R3"}, "000001"},
  };
  for (const Caso &c : casos) {
    FicheiroFixo f;
    QList<FicheiroSS::Total> totais;
    QString erro;
    ASSERT_TRUE(FicheiroSS::monta(c.linhas, escudos, 1, Tipo::Global, f, totais, erro)) << erro.toStdString();
    QStringList tipos;
    for (const QString &linha : f.textoLinhas())
      tipos << linha.left(2);
    ASSERT_EQ(tipos, c.tipos);
    EXPECT_EQ(f.textoLinhas().at(1).right(10), QStringLiteral("0000000000"));
    EXPECT_EQ(f.textoLinhas().last().mid(60, 6), QString::fromLatin1(c.registos));
  }
}

// A group's total is the sum of its rows' amounts as held, rounded once (not the sum of its records' rounded
// amounts), and its contribution is that unrounded sum at the group's rate, rounded once: in euros two rows of
// 100,005 are records of 100,01 each and a total of 200,01, whose 34,75 % is 69,50, and two of 100,0072 the same
// records and total with a contribution of 69,51 (200,0144 at 34,75 %; 200,01 would give 69,50); in escudos two rows of
// 100,4 are records of 100 each and a total of 201, and two of 99,95 a total of 200 whose contribution is 69 (199,9 at
// 34,75 % is 69,47; 200 would give 70).
TEST(FicheiroSSContribuicaoTest, AGroupsTotalIsTheSumOfItsRowsRoundedOnce) {
  struct Caso {
    FicheiroSS::Moeda moeda;
    const char *valor, *linha, *total, *contribuicao, *valorRem, *valorCtr;
  };
  const Caso casos[] = {
      {FicheiroSS::Moeda::Euros, "100.005", "0000100010", "00000000020001", "000000006950", "200.01", "69.50"},
      {FicheiroSS::Moeda::Euros, "100.0072", "0000100010", "00000000020001", "000000006951", "200.01", "69.51"},
      {FicheiroSS::Moeda::Escudos, "100.4", "0000001000", "00000000000201", "000000000700", "201.00", "70.00"},
      {FicheiroSS::Moeda::Escudos, "99.95", "0000001000", "00000000000200", "000000000690", "200.00", "69.00"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(int(c.moeda));
    FicheiroSS::Empresa e = kPadaria;
    e.moeda = c.moeda;
    FicheiroFixo f;
    QList<FicheiroSS::Total> totais;
    QString erro;
    ASSERT_TRUE(FicheiroSS::monta({linhaDe("11234567892", c.valor), linhaDe("12345678902", c.valor)}, e, 1,
                                  Tipo::Global, f, totais, erro))
        << erro.toStdString();
    const QStringList &l = f.textoLinhas();
    ASSERT_EQ(l.size(), c.moeda == FicheiroSS::Moeda::Euros ? 5 : 4);
    EXPECT_EQ(l.at(l.size() - 2).right(10), QString::fromLatin1(c.linha));
    EXPECT_EQ(l.last().mid(28, 14), QString::fromLatin1(c.total));
    EXPECT_EQ(l.last().mid(43, 12), QString::fromLatin1(c.contribuicao));
    EXPECT_EQ(l.last().mid(60, 6), QStringLiteral("000002"));
    ASSERT_EQ(totais.size(), 1);
    EXPECT_EQ(totais.at(0).valorRem.toString(2), QString::fromLatin1(c.valorRem));
    EXPECT_EQ(totais.at(0).valorCtr.toString(2), QString::fromLatin1(c.valorCtr));
  }
}

// Names go as held, one byte a character in the file's code page: a letter the code page lacks is written without
// its diacritics when that one it has; any other refuses the file naming the worker.
TEST(FicheiroSSNomesTest, NamesAreWrittenAsHeldInTheFilesCodePage) {
  const struct {
    const char *nome;    // as held (UTF-8)
    const char *escrito; // the name's bytes in the file, nullptr when refused
  } casos[] = {{"Ana Conceição", "Ana Concei\xe7\xe3o"},
               {"Ştefan Ăvram", "Stefan Avram"},
               {"Łukasz Nowak", nullptr},
               {"Ана", nullptr}};
  for (const auto &c : casos) {
    Linha l = linhaDe("11234567892", "100");
    l.nome = QString::fromUtf8(c.nome);
    FicheiroSS::Empresa e = kPadaria;
    e.nome = QStringLiteral("Padaria Ăvram");
    FicheiroFixo f;
    QList<FicheiroSS::Total> totais;
    QString erro;
    const bool montado = FicheiroSS::monta({l}, e, 1, Tipo::Global, f, totais, erro);
    ASSERT_EQ(montado, c.escrito != nullptr) << c.nome << ": " << erro.toStdString();
    if (!c.escrito) {
      EXPECT_TRUE(erro.contains(l.nome)) << erro.toStdString();
      continue;
    }
    const QList<QByteArray> linhas = f.bytes().split('\n');
    ASSERT_EQ(linhas.size(), 5); // R0 R1 R2 R3 and the end
    EXPECT_EQ(linhas.at(1).mid(26, 66), QByteArray("Padaria Avram").leftJustified(66, ' '));
    EXPECT_EQ(linhas.at(2).mid(28, 60), QByteArray(c.escrito).leftJustified(60, ' ')) << c.nome;
  }
}

// The classes the file does not take refuse it naming their letter, under the company's caption. A class the
// table does not have is written as "?", without days. A refusal of many records names the first ten and counts
// the rest.
TEST(FicheiroSSRecusaTest, AnUnknownClassAndManyBadRecordsAreRefusedNamingThem) {
  {
    FicheiroFixo f;
    QList<FicheiroSS::Total> totais;
    QString erro;
    FicheiroSS::Recusa recusa = FicheiroSS::Recusa::Nenhuma;
    EXPECT_FALSE(
        FicheiroSS::monta({linhaDe("11234567892", "100", 12)}, kPadaria, 1, Tipo::Global, f, totais, erro, &recusa));
    EXPECT_EQ(erro, FicheiroSS::textoClasseInvalida(QStringLiteral("Trabalhador 11234567892"), QStringLiteral("B")));
    EXPECT_EQ(recusa, FicheiroSS::Recusa::Classe);
  }
  for (const int classe : {24, -1}) {
    Linha l = linhaDe("11234567892", "100", classe);
    l.dias1 = Money::fromInt(30);
    FicheiroFixo f;
    QList<FicheiroSS::Total> totais;
    QString erro;
    ASSERT_TRUE(FicheiroSS::monta({l}, kPadaria, 1, Tipo::Global, f, totais, erro)) << classe << erro.toStdString();
    ASSERT_EQ(f.linhas(), 4);
    const QString r2 = f.textoLinhas().at(2);
    EXPECT_EQ(r2.mid(102, 3), QStringLiteral("000")) << classe;
    EXPECT_EQ(r2.at(107), QLatin1Char('?')) << classe;
    EXPECT_EQ(r2.mid(108, 10), QStringLiteral("0000100000")) << classe;
  }

  QList<Linha> semNiss;
  for (int i = 0; i < 13; ++i)
    semNiss << linhaDe("11234567893", "10000000"); // an amount past its field
  FicheiroFixo f;
  QList<FicheiroSS::Total> totais;
  QString erro;
  EXPECT_FALSE(FicheiroSS::monta(semNiss, kPadaria, 1, Tipo::Global, f, totais, erro));
  const QStringList linhas = erro.split(QLatin1Char('\n'));
  ASSERT_EQ(linhas.size(), 12) << erro.toStdString();
  EXPECT_EQ(linhas.first(), QStringLiteral("O ficheiro não foi gravado:"));
  EXPECT_TRUE(linhas.at(1).contains(QStringLiteral("Trabalhador 11234567893"))) << erro.toStdString();
  EXPECT_EQ(linhas.last(), QStringLiteral("e mais 3 erros."));
}

// The company's numbers are tested by their lengths only, and written as they stand; a worker without a birth date,
// or with one that does not read as a date, keeps the record's layout with blanks in its place.
TEST(FicheiroSSRegistosTest, CompanyNumbersAsTheyStandAndABirthDateMissingAsBlanks) {
  FicheiroSS::Empresa e = kPadaria;
  e.niss = QStringLiteral("2001234567A");
  e.nif = QStringLiteral("50O123456");
  QList<Linha> linhas;
  for (const char *data : {"", "17/05/1980", "1980-02-30"}) {
    Linha l = linhaDe("11234567892", "100");
    l.dtNasc = QString::fromLatin1(data);
    linhas << l;
  }
  FicheiroFixo f;
  QList<FicheiroSS::Total> totais;
  QString erro;
  ASSERT_TRUE(FicheiroSS::monta(linhas, e, 1, Tipo::Global, f, totais, erro)) << erro.toStdString();
  const QStringList r = f.textoLinhas();
  ASSERT_EQ(r.size(), 6); // R0 R1 three R2 R3
  EXPECT_EQ(r.at(1).mid(2, 11), QStringLiteral("2001234567A"));
  EXPECT_EQ(r.at(1).mid(17, 9), QStringLiteral("50O123456"));
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(r.at(i).size(), 118);
    EXPECT_EQ(r.at(i).mid(2, 11), QStringLiteral("2001234567A"));
    EXPECT_EQ(r.at(i).mid(88, 8), QStringLiteral("        ")) << i;
    EXPECT_EQ(r.at(i).mid(96, 6), QStringLiteral("202601")) << i;
  }
  EXPECT_EQ(r.at(5).mid(2, 11), QStringLiteral("2001234567A"));
}

// A group holds at most 32 767 worker records: one more is a failure of the file, which is not written.
TEST(FicheiroSSRegistosTest, AGroupPastThirtyTwoThousandSevenHundredAndSixtySevenRecordsFails) {
  for (const int n : {32767, 32768}) {
    QList<Linha> linhas(n, linhaDe("11234567892", "1"));
    FicheiroFixo f;
    QList<FicheiroSS::Total> totais;
    QString erro;
    FicheiroSS::Recusa recusa = FicheiroSS::Recusa::Nenhuma;
    const bool montado = FicheiroSS::monta(linhas, kPadaria, 1, Tipo::Global, f, totais, erro, &recusa);
    EXPECT_EQ(montado, n == 32767) << n << erro.toStdString();
    if (montado) {
      EXPECT_EQ(f.textoLinhas().constLast().mid(60, 6), QStringLiteral("032767"));
    } else {
      EXPECT_EQ(recusa, FicheiroSS::Recusa::Gravacao);
      EXPECT_TRUE(erro.contains(QStringLiteral("mais de 32 767 registos"))) << erro.toStdString();
    }
  }
}

} // namespace
