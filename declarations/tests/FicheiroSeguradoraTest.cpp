// The insurer's monthly file as its writer builds it from the rows of a policy: the group's contribution, the
// names in the file's code page, the policy the file can name, and why a file was not written.
#include "declarations/FicheiroSeguradora.h"
#include "declarations/FicheiroSS.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using FicheiroSeguradora::Falha;

Money dinheiro(const char *v) {
  return Money::parse(QString::fromLatin1(v)).value();
}

// One employee of the general regime (employer 23,75 %, employee 11 %) with one amount of a class.
FicheiroSeguradora::Linha linha(const char *valor, int classe = 0, const QString &nome = QStringLiteral("Ana")) {
  FicheiroSeguradora::Linha l;
  l.codTaxa = QStringLiteral("000");
  l.numPessoa = QStringLiteral("1");
  l.nome = nome;
  l.dtNasc = QStringLiteral("1980-05-17");
  l.niss = QStringLiteral("11234567892");
  l.classe = classe;
  l.totalSujeito = dinheiro(valor);
  l.taxaEmp = dinheiro("23.75");
  l.taxaFunc = dinheiro("11");
  l.diasMensais = Money::fromInt(30);
  return l;
}

FicheiroSeguradora::Empresa empresa(const QString &nome = QStringLiteral("E")) {
  return {QStringLiteral("20001234568"), QStringLiteral("501234560"), nome, 2026};
}

const FicheiroSeguradora::Apolice kApolice{QStringLiteral("12"), QStringLiteral("AB-77")};

// The group's contribution is its total times the combined rate, rounded once to the cent, a half up: 1 000,82 at
// 34,75 % is 347,78495, written 34778 (a first rounding to four decimals would carry it to 347,79); 2,00 € (200
// hundredths) gives 69,5 hundredths, written 70; a group below nothing (a liable amount under a larger negative
// exempt one) keeps its sign.
TEST(FicheiroSeguradoraContribuicaoTest, TheContributionIsTheTotalAtTheRateRoundedOnceAHalfUp) {
  const struct {
    const char *total, *isento, *contribuicao;
    char sinal;
  } casos[] = {{"1000.82", "0", "000000034778", '0'},
               {"200", "0", "000000006950", '0'},
               {"2", "0", "000000000070", '0'},
               {"100", "-1100.82", "000000034778", '-'},
               {"0.01", "0", "000000000000", '0'}};
  for (const auto &c : casos) {
    FicheiroFixo f;
    QString erro;
    FicheiroSeguradora::Linha l = linha(c.total);
    l.totalIsento = dinheiro(c.isento);
    ASSERT_TRUE(FicheiroSeguradora::monta({l}, empresa(), kApolice, 1, f, erro, nullptr))
        << c.total << ": " << erro.toStdString();
    const QString r3 = f.textoLinhas().constLast();
    ASSERT_TRUE(r3.startsWith(QLatin1String("R3"))) << r3.toStdString();
    EXPECT_EQ(r3.mid(43, 12), QString::fromLatin1(c.contribuicao)) << c.total;
    EXPECT_EQ(r3.at(55), QLatin1Char(c.sinal)) << c.total;
    EXPECT_EQ(r3.mid(56, 4), QStringLiteral("3475")) << c.total;
  }
  // The combined rate is written in hundredths of a percent, a half up: 23,745 % and 11 % are 34,75 %.
  const struct { const char *taxaEmp, *taxa; } taxas[] = {{"23.745", "3475"}, {"23.7449", "3474"}};
  for (const auto &c : taxas) {
    FicheiroSeguradora::Linha l = linha("1000");
    l.taxaEmp = dinheiro(c.taxaEmp);
    FicheiroFixo f;
    QString erro;
    ASSERT_TRUE(FicheiroSeguradora::monta({l}, empresa(), kApolice, 1, f, erro, nullptr)) << erro.toStdString();
    EXPECT_EQ(f.textoLinhas().constLast().mid(56, 4), QString::fromLatin1(c.taxa)) << c.taxaEmp;
  }
}

// A group's total is the sum of all its rows' amounts as held, rounded once: a row whose liable and exempt
// amounts are neither above nothing writes no record but stays in the total; a row with one above nothing is a
// record of the two amounts each rounded to the cent, signed "-" below nothing; only records count; the
// contribution is that of the unrounded sum (100,0144 at 34,75 % is 34,76, where 100,01 would give 34,75).
TEST(FicheiroSeguradoraContribuicaoTest, AGroupSumsEveryRowAndOnlyARowWithAnAmountAboveNothingIsARecord) {
  struct Caso {
    const char *nome;
    QList<std::pair<const char *, const char *>> linhas; // liable, exempt
    QStringList valores;                                 // the R2 amounts with their signs
    const char *total, *contribuicao, *registos;
  };
  const Caso casos[] = {
      {"a negative row lowers the total",
       {{"100", "0"}, {"-30", "0"}},
       {"0000100000"},
       "00000000007000",
       "000000002433",
       "000001"},
      {"a negative exempt amount over a liable one",
       {{"50", "-80.10"}},
       {"000003010-"},
       "00000000003010",
       "000000001046",
       "000001"},
      {"rounded once",
       {{"100.005", "0"}, {"0", "100.005"}},
       {"0000100010", "0000100010"},
       "00000000020001",
       "000000006950",
       "000002"},
      {"the contribution of the unrounded sum",
       {{"100.0144", "0"}},
       {"0000100010"},
       "00000000010001",
       "000000003476",
       "000001"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    QList<FicheiroSeguradora::Linha> linhas;
    int n = 0;
    for (const auto &[sujeito, isento] : c.linhas) {
      FicheiroSeguradora::Linha l = linha(sujeito, 0, QStringLiteral("Pessoa %1").arg(++n));
      l.totalIsento = dinheiro(isento);
      linhas << l;
    }
    FicheiroFixo f;
    QString erro;
    ASSERT_TRUE(FicheiroSeguradora::monta(linhas, empresa(), kApolice, 1, f, erro, nullptr)) << erro.toStdString();
    QStringList valores;
    for (const QString &r : f.textoLinhas())
      if (r.startsWith(QLatin1String("R2")))
        valores << r.mid(108, 10);
    EXPECT_EQ(valores, c.valores);
    const QString r3 = f.textoLinhas().constLast();
    ASSERT_TRUE(r3.startsWith(QLatin1String("R3"))) << r3.toStdString();
    EXPECT_EQ(r3.mid(28, 14), QString::fromLatin1(c.total));
    EXPECT_EQ(r3.mid(43, 12), QString::fromLatin1(c.contribuicao));
    EXPECT_EQ(r3.mid(60, 6), QString::fromLatin1(c.registos));
  }
  // A group whose every row is below nothing has its R1 and no R3.
  FicheiroFixo f;
  QString erro;
  ASSERT_TRUE(FicheiroSeguradora::monta({linha("-40")}, empresa(), kApolice, 1, f, erro, nullptr))
      << erro.toStdString();
  ASSERT_EQ(f.textoLinhas().size(), 2);
  EXPECT_TRUE(f.textoLinhas().at(1).startsWith(QLatin1String("R1")));
}

// Names go as held, one byte a character in the file's code page: the company's untrimmed, the employee's
// accents kept. A character the code page cannot hold is written without its diacritics when that one it holds;
// any other refuses the file naming the employee, and nothing is written as more than one byte.
TEST(FicheiroSeguradoraNomesTest, NamesAreWrittenAsHeldOneByteACharacter) {
  const struct {
    const char *nome;    // as held (UTF-8)
    const char *escrito; // the name's bytes in the file, nullptr when refused
  } casos[] = {{"Ana Conceição", "Ana Concei\xe7\xe3o"},
               {"Zoë Šimić", "Zo\xeb \x8aimic"},
               {"Ştefan Ăvram", "Stefan Avram"},
               {"Łukasz Nowak", nullptr},
               {"Ана", nullptr}};
  for (const auto &c : casos) {
    FicheiroFixo f;
    QString erro;
    const QString nome = QString::fromUtf8(c.nome);
    const bool montado = FicheiroSeguradora::monta({linha("100", 0, nome)},
                                                   empresa(QStringLiteral(" Padaria Conceição")), kApolice, 1, f, erro);
    ASSERT_EQ(montado, c.escrito != nullptr) << c.nome << ": " << erro.toStdString();
    if (!c.escrito) {
      EXPECT_TRUE(erro.contains(nome)) << erro.toStdString();
      EXPECT_TRUE(erro.contains(QStringLiteral("caracteres que o ficheiro não aceita"))) << erro.toStdString();
      continue;
    }
    const QList<QByteArray> linhas = f.bytes().split('\n');
    ASSERT_EQ(linhas.size(), 5); // R0 R1 R2 R3 and the end
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(linhas.at(i).size(), FicheiroSeguradora::Comprimento + 1) << c.nome << " " << i;
    EXPECT_EQ(linhas.at(1).mid(26, 66), QByteArray(" Padaria Concei\xe7\xe3o").leftJustified(66, ' '));
    EXPECT_EQ(linhas.at(2).mid(28, 60), QByteArray(c.escrito).leftJustified(60, ' ')) << c.nome;
  }
}

// A worker's NISS goes into positions 18 to 28 of both files as stored, its blanks taken out when it was read,
// zero-filled on the left to eleven (a longer one keeps its last eleven); its check digit is not the file's to judge.
TEST(FicheiroSeguradoraNissTest, AWorkersNissIsZeroFilledToElevenCharacters) {
  const struct {
    const char *guardado, *escrito;
  } casos[] = {{"123456789", "00123456789"},   {"1234567890", "01234567890"}, {"123456789012", "23456789012"},
               {"11234567893", "11234567893"}, {"", "00000000000"},           {"1123456789A", "1123456789A"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.guardado);
    EXPECT_EQ(FicheiroSS::nissCompleto(QString::fromLatin1(c.guardado)), QString::fromLatin1(c.escrito));
    FicheiroSeguradora::Linha l = linha("100");
    l.niss = QString::fromLatin1(c.guardado);
    FicheiroFixo f;
    QString erro;
    ASSERT_TRUE(FicheiroSeguradora::monta({l}, empresa(), kApolice, 1, f, erro)) << erro.toStdString();
    ASSERT_GE(f.textoLinhas().size(), 3);
    EXPECT_EQ(f.textoLinhas().at(2).mid(17, 11), QString::fromLatin1(c.escrito));
  }
  // The company's numbers by their lengths alone: a check digit that does not add up is written as it is.
  FicheiroFixo f;
  QString erro;
  ASSERT_TRUE(FicheiroSeguradora::monta(
      {linha("100")}, {QStringLiteral("20001234567"), QStringLiteral("501234561"), QStringLiteral("E"), 2026}, kApolice,
      1, f, erro))
      << erro.toStdString();
  EXPECT_EQ(f.textoLinhas().at(1).mid(2, 11), QStringLiteral("20001234567"));
  EXPECT_EQ(f.textoLinhas().at(1).mid(17, 9), QStringLiteral("501234561"));
}

// A policy is refused only without its insurer's code or its number; longer codes are cut to what the file takes,
// in the proposed name and in the records; the proposed name holds no character of a path.
TEST(FicheiroSeguradoraApoliceTest, APolicyWithoutItsCodesIsRefusedLongerOnesAreCutAndItsNameIsNoPath) {
  const QString aviso = QStringLiteral("Verifique o código da seguradora ou o nº da apólice.");
  const struct {
    const char *seguradora, *apolice;
    bool aceite;
  } casos[] = {{"12", "AB-77", true},    {"1234", "12345678901234567890", true},
               {" ", "AB-77", false},    {"12", "", false},
               {"12345", "AB-77", true}, {"12", "123456789012345678901", true}};
  for (const auto &c : casos) {
    const FicheiroSeguradora::Apolice a{QString::fromLatin1(c.seguradora), QString::fromLatin1(c.apolice)};
    QString erro;
    EXPECT_EQ(FicheiroSeguradora::verificaApolice(a, erro), c.aceite) << c.seguradora << "/" << c.apolice;
    FicheiroFixo f;
    QString recusa;
    Falha falha = Falha::Nenhuma;
    const bool montado = FicheiroSeguradora::monta({linha("100")}, empresa(), a, 1, f, recusa, &falha);
    EXPECT_EQ(montado, c.aceite) << recusa.toStdString();
    if (!c.aceite) {
      EXPECT_EQ(erro, aviso);
      EXPECT_EQ(recusa, aviso);
      EXPECT_EQ(falha, Falha::Recusa);
      continue;
    }
    const QString r0 = f.textoLinhas().at(0);
    EXPECT_EQ(r0.mid(18, 20), a.apolice.trimmed().leftJustified(20, QLatin1Char(' '), true));
    EXPECT_EQ(r0.mid(38, 4), a.seguradora.trimmed().leftJustified(4, QLatin1Char(' '), true));
  }
  EXPECT_EQ(
      FicheiroSeguradora::nomeProposto({QStringLiteral("12345"), QStringLiteral("123456789012345678901")}, 2026, 3),
      QStringLiteral("1234123456789012345678900326.EUR"));

  const std::pair<const char *, const char *> nomes[] = {{"AB-77", "12  AB-77               0126.EUR"},
                                                         {"AB/77", "12  AB_77               0126.EUR"},
                                                         {"2026\\A:7*?", "12  2026_A_7__          0126.EUR"},
                                                         {"<1>|\"2\"", "12  _1___2_             0126.EUR"}};
  for (const auto &[apolice, nome] : nomes) {
    const QString proposto =
        FicheiroSeguradora::nomeProposto({QStringLiteral("12"), QString::fromLatin1(apolice)}, 2026, 1);
    EXPECT_EQ(proposto, QString::fromLatin1(nome)) << apolice;
    EXPECT_EQ(QFileInfo(proposto).fileName(), proposto) << apolice;
  }
  EXPECT_EQ(FicheiroSeguradora::nomeProposto({QStringLiteral("1/2"), QStringLiteral("AB")}, 2026, 11),
            QStringLiteral("1_2 AB                  1126.EUR"));
}

// Why a file was not written decides how the window tells it: a value refused, a class the file does not take
// (class 12 "B"; class 20, also "B", is taken), or the file itself that could not be written (its reason kept).
TEST(FicheiroSeguradoraFalhaTest, ARefusalARefusedClassAndAFileNotWrittenAreToldApart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString caminho = dir.filePath(QStringLiteral("seg.EUR"));
  QString erro;
  Falha falha = Falha::Recusa;
  EXPECT_TRUE(FicheiroSeguradora::exporta({linha("100", 20)}, empresa(), kApolice, 1, caminho, erro, &falha))
      << erro.toStdString();
  EXPECT_EQ(falha, Falha::Nenhuma);
  EXPECT_TRUE(QFile::exists(caminho));

  const QString classe = QStringLiteral("classe.EUR");
  EXPECT_FALSE(FicheiroSeguradora::exporta({linha("100"), linha("50", 12, QStringLiteral("Bruno Patrício"))}, empresa(),
                                           kApolice, 1, dir.filePath(classe), erro, &falha));
  EXPECT_EQ(falha, Falha::Classe);
  EXPECT_EQ(erro, FicheiroSS::textoClasseInvalida(QStringLiteral("Bruno Patrício"), QStringLiteral("B")));
  EXPECT_FALSE(QFile::exists(dir.filePath(classe)));

  // A class past the table is written as "?", without days.
  for (const int fora : {24, -1}) {
    FicheiroFixo f;
    ASSERT_TRUE(FicheiroSeguradora::monta({linha("100", fora)}, empresa(), kApolice, 1, f, erro, &falha))
        << fora << erro.toStdString();
    ASSERT_EQ(f.linhas(), 4);
    const QString r2 = f.textoLinhas().at(2);
    EXPECT_EQ(r2.mid(102, 3), QStringLiteral("000")) << fora;
    EXPECT_EQ(r2.mid(106, 2), QStringLiteral(" ?")) << fora;
  }

  // A group holds at most 32 767 employee records: one more is a failure of the file, which is not written.
  for (const int n : {32767, 32768}) {
    const QString ficheiro = dir.filePath(QStringLiteral("grupo%1.EUR").arg(n));
    const bool gravado = FicheiroSeguradora::exporta(QList<FicheiroSeguradora::Linha>(n, linha("1")), empresa(),
                                                     kApolice, 1, ficheiro, erro, &falha);
    EXPECT_EQ(gravado, n == 32767) << n << erro.toStdString();
    EXPECT_EQ(falha, n == 32767 ? Falha::Nenhuma : Falha::Gravacao) << n;
    EXPECT_EQ(QFile::exists(ficheiro), n == 32767) << n;
  }

  // Many refused records: the first ten and how many more.
  QList<FicheiroSeguradora::Linha> semNumero;
  for (int i = 0; i < 12; ++i) {
    semNumero << linha("10000000");
  }
  EXPECT_FALSE(FicheiroSeguradora::exporta(semNumero, empresa(), kApolice, 1, caminho, erro, &falha));
  EXPECT_EQ(falha, Falha::Recusa);
  EXPECT_EQ(erro.count(QLatin1Char('\n')), 11) << erro.toStdString();
  EXPECT_TRUE(erro.endsWith(QStringLiteral("e mais 2 erros."))) << erro.toStdString();

  FicheiroSeguradora::Empresa semNiss = empresa();
  semNiss.niss = QStringLiteral("123");
  EXPECT_FALSE(FicheiroSeguradora::exporta({linha("100")}, semNiss, kApolice, 1, caminho, erro, &falha));
  EXPECT_EQ(falha, Falha::Recusa);
  // Only the lengths are tested: numbers of the right length are written as they stand.
  FicheiroSeguradora::Empresa letras = empresa();
  letras.niss = QStringLiteral("2001234567A");
  letras.nif = QStringLiteral("50O123456");
  {
    FicheiroFixo f;
    ASSERT_TRUE(FicheiroSeguradora::monta({linha("100")}, letras, kApolice, 1, f, erro, &falha)) << erro.toStdString();
    for (const QString &r : f.textoLinhas().mid(1))
      EXPECT_EQ(r.mid(2, 11), QStringLiteral("2001234567A")) << r.toStdString();
    EXPECT_EQ(f.textoLinhas().at(1).mid(17, 9), QStringLiteral("50O123456"));
  }

  const QString semPasta = dir.filePath(QStringLiteral("nao/existe/seg.EUR"));
  erro.clear();
  EXPECT_FALSE(FicheiroSeguradora::exporta({linha("100")}, empresa(), kApolice, 1, semPasta, erro, &falha));
  EXPECT_EQ(falha, Falha::Gravacao);
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_FALSE(QFile::exists(semPasta));
}

} // namespace
