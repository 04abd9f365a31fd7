// The annual declaration's file in its versions: golden files of a small
// declaration, the record counts and control totals, and the refusals that
// leave no file behind.
#include "declarations/FicheiroModelo10.h"
#include "AnualFixture.h"
#include "core/FicheiroFixo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

using namespace AnualTeste;
using DeclaracaoAnual::Declaracao;
using DeclaracaoAnual::Versao;

namespace {

// The golden copies beside this file: under the source folder CTest names,
// or where the compiler saw the file when the program runs by hand.
QString dourado(const QString &nome) {
  // An unset variable and an empty one read alike here, and both lead to the folder taken from
  // __FILE__. If the compiler was given a relative path, absolutePath() resolves it against the
  // directory the program runs in.
  const QString fonte = qEnvironmentVariable("QV_SOURCE_DIR");
  const QString pasta = fonte.isEmpty() ? QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()
                                        : fonte + QStringLiteral("/declarations/tests");
  return pasta + QStringLiteral("/dados/") + nome;
}

// Reads raw bytes, with no text mode, so the carriage returns stay and can be counted. A file that
// does not open comes back as an empty array, so a missing golden copy shows up as a mismatch with
// what was written.
QByteArray le(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList linhasDe(const FicheiroFixo &f) {
  return f.textoLinhas();
}

TEST(FicheiroModelo10Declaracoes, EveryRecordIsSound) {
  const QList<const RegistoFixo::Definicao *> defs = FicheiroModelo10::Definicoes();
  // The tests use five versions (04, 06, 08, 09, 10), and a file has ten kinds of record: 001 to
  // 005, J01, J02, J99, 006 and 999. A new version or kind of record changes this product.
  ASSERT_EQ(defs.size(), 5 * 10);
  for (const RegistoFixo::Definicao *d : defs) {
    EXPECT_TRUE(d->defeito().isEmpty()) << d->defeito().toStdString();
    // Each record has 172 characters whatever its kind; the line end is not part of the length, so
    // a line takes 174 bytes on disk.
    EXPECT_EQ(d->comprimento(), 172);
  }
}

// What each version carries of the same declaration.
TEST(FicheiroModelo10Versoes, TheVersionsDifferOnlyWhereDeclared) {
  const Declaracao d = AnualTest::exemplo();
  QMap<Versao, QStringList> linhas;
  for (Versao v : {Versao::V08, Versao::V09, Versao::V10}) {
    FicheiroFixo f;
    ASSERT_TRUE(FicheiroModelo10::Compoe(d, v, f)) << f.erros().join('\n').toStdString();
    linhas[v] = linhasDe(f);
    // Nine records appear once and each holder adds one J02. With the example's two holders that
    // makes 11 lines: 001 at index 0, 002 to 005 at 1 to 4, J01 at 5, the J02s at 6 and 7, J99 at
    // 8, 006 at 9 and 999 at 10. The fixed indexes below rest on this order.
    ASSERT_EQ(linhas[v].size(), d.linhas.size() + 9);
    for (const QString &l : linhas[v])
      EXPECT_EQ(l.size(), 172) << l.toStdString();
  }
  // Index 0 is left out because it carries the version number, and 5 to 8 because J01, J02 and J99
  // differ between versions; those are checked one by one below.
  for (int i : {1, 2, 3, 4, 9, 10}) { // 002 to 005, 006 and 999
    EXPECT_EQ(linhas[Versao::V08].at(i), linhas[Versao::V10].at(i)) << i;
    EXPECT_EQ(linhas[Versao::V09].at(i), linhas[Versao::V10].at(i)) << i;
  }
  EXPECT_TRUE(linhas[Versao::V08].at(0).startsWith(QStringLiteral("001ASCII0820260220")));
  EXPECT_TRUE(linhas[Versao::V09].at(0).startsWith(QStringLiteral("001ASCII0920260220")));
  // J13AJ (13.00) only in version 10's J01; the surcharge and contributions
  // of each holder only where the version carries them.
  EXPECT_EQ((linhas[Versao::V10].at(5).mid(146, 13)).toStdString(), (QStringLiteral("0000000001300")).toStdString());
  // The columns from 146 on are blank in version 09, not zero: a field the version lacks is filled
  // with spaces.
  EXPECT_EQ((linhas[Versao::V09].at(5).mid(146).trimmed()).toStdString(), (QString()).toStdString());
  const QString j02v10 = linhas[Versao::V10].at(6), j02v09 = linhas[Versao::V09].at(6),
                j02v08 = linhas[Versao::V08].at(6);
  // Reading the columns: J02, the line number 0000001, the NIF at 10, four digits of year at 19,
  // two amounts of 13 digits in cents (1500020 is 15000.20, 123456 is 1234.56), then the type in
  // three columns at 49 and the place in two.
  EXPECT_EQ((j02v10.mid(0, 54)).toStdString(),
            (QStringLiteral("J020000001123456789000000000015000200000000123456A  C ")).toStdString());
  // Four amounts of 13 digits, in cents: 100.09, 135.00, 12.00 and 5.00.
  EXPECT_EQ((j02v10.mid(54, 52)).toStdString(),
            (QStringLiteral("0000000010009000000001350000000000012000000000000500")).toStdString());
  // Version 09 keeps the first three of those four amounts (3 x 13 = 39 columns) and leaves
  // everything from column 93 blank.
  EXPECT_EQ((j02v09.mid(54, 39)).toStdString(), (j02v10.mid(54, 39)).toStdString());
  EXPECT_EQ((j02v09.mid(93).trimmed()).toStdString(), (QString()).toStdString());
  // Version 08 gives the type two columns instead of three, so the place and the amount after it
  // start one column earlier, the amount at 53 rather than 54. Only the first of the four amounts
  // is carried.
  EXPECT_EQ((j02v08.mid(49, 4)).toStdString(), (QStringLiteral("A C ")).toStdString());
  EXPECT_EQ((j02v08.mid(53, 13)).toStdString(), (QStringLiteral("0000000010009")).toStdString());
  EXPECT_EQ((j02v08.mid(66).trimmed()).toStdString(), (QString()).toStdString());
  // J99: the sums of the lines as written, and their count.
  const QString j99 = linhas[Versao::V10].at(8);
  // Totals take 15 digits, two more than the amounts on the J02 lines, and are in cents too: 10009
  // at column 33 is 100.09.
  EXPECT_EQ((j99.mid(3, 30)).toStdString(), (QStringLiteral("000000000003600000000000003500")).toStdString());
  EXPECT_EQ((j99.mid(33, 15)).toStdString(), (QStringLiteral("000000000010009")).toStdString());
  EXPECT_EQ((j99.mid(48, 15)).toStdString(), (QStringLiteral("000000001023456")).toStdString());
  EXPECT_EQ((j99.mid(63, 15)).toStdString(), (QStringLiteral("000000000001500")).toStdString());
  // The count of holders stands after the last total, so its column depends on how many fields the
  // version has: 120 in version 10, but 78 in version 08, straight after the total at 63 (63 +
  // 15).
  EXPECT_EQ((j99.mid(120, 7)).toStdString(), (QStringLiteral("0000002")).toStdString());
  EXPECT_EQ((linhas[Versao::V08].at(8).mid(78, 7)).toStdString(), (QStringLiteral("0000002")).toStdString());
  // The closing counts leave out the records that open and close each block. Between 002 and 006
  // lie 7 records (003, 004, 005, J01, two J02 and J99); between 001 and 999 lie 9. One more
  // holder raises both by one.
  EXPECT_EQ(linhas[Versao::V10].at(9), QStringLiteral("006000000007").leftJustified(172));
  EXPECT_EQ(linhas[Versao::V10].at(10), QStringLiteral("999000000009").leftJustified(172));
}

// One refusal: muda spoils a single field of a fresh example, and motivo must then appear in the
// errors of Compoe.
struct Recusa {
  const char *caso;
  std::function<void(Declaracao &)> muda;
  const char *motivo; // a part of the message, naming the field
};

// A value that would take its line out of the layout, or declare another value, is refused, naming the holder and
// the field.
TEST(FicheiroModelo10Recusas, ValuesThatDoNotFitRefuseTheFile) {
  // Each value is just past what its field can hold. Raw -100 is minus one cent, as raw money has
  // four decimals. 100000000000.00 is 14 digits in cents for a field of 13, 12345 is five digits
  // for a field of four, and 100 earlier years need three digits where there are two. A quadro6 of
  // 1 makes the date of the fact compulsory, and the example has none.
  const Recusa casos[] = {
      {"negative", [](Declaracao &d) { d.linhas[1].recebido = Money::fromRaw(-100); },
       "titular 2 (NIF 501964843)), campo RecebidoAJDT: não pode ser negativo"},
      {"overflow", [](Declaracao &d) { d.linhas[0].retido = Money::fromInt(100000000000LL); },
       "titular 1 (NIF 123456789)), campo RetidoAJDT: 100000000000.00 não cabe"},
      {"year", [](Declaracao &d) { d.cabecalho.ano = 12025; }, "campo AnoDA"},
      {"cta", [](Declaracao &d) { d.cabecalho.cta = QStringLiteral("12345"); }, "campo CTAEmpDA"},
      {"negative cta", [](Declaracao &d) { d.cabecalho.cta = QStringLiteral("-3"); }, "campo CTAEmpDA"},
      {"years count", [](Declaracao &d) { d.linhas[0].anosAnteriores = Money::fromInt(100); }, "campo NAnosAntAJDT"},
      {"empty date", [](Declaracao &d) { d.cabecalho.dataEnvio = QDate(); }, "campo DtEmiDA: está vazio"},
      {"empty fact date", [](Declaracao &d) { d.cabecalho.quadro6 = 1; }, "campo N6_04_DA"},
  };
  for (const Recusa &c : casos) {
    // A new copy for each case, so that one case's bad value cannot cause the refusal expected of
    // the next.
    Declaracao d = AnualTest::exemplo();
    c.muda(d);
    FicheiroFixo f;
    EXPECT_FALSE(FicheiroModelo10::Compoe(d, Versao::V10, f)) << c.caso;
    EXPECT_TRUE(f.erros().join('\n').contains(QString::fromUtf8(c.motivo)))
        << c.caso << ": " << f.erros().join('\n').toStdString();
  }
}

// One tolerated value: the file is still composed, escrito must stand at the given line and
// column, and aviso must be the only warning, or there must be none.
struct Aviso {
  const char *caso;
  Versao versao;
  std::function<void(Declaracao &)> muda;
  int linha, posicao; // where the field stands in the file, from 0
  const char *escrito;
  const char *aviso; // a part of the warning, naming the field; empty when none
};

// What the authority would refuse is written as the layout lays it out, and named in the warnings.
TEST(FicheiroModelo10Avisos, WhatTheAuthorityWouldRefuseIsWrittenAndNamed) {
  // The same value may come out differently by version. A cta of 12.7 is rounded to 0013 in
  // version 10 but cut to 0012 in version 09; C12 becomes 0000 in version 06, which wants a
  // number, and stays C12 in version 04, which takes text. Text too long for its field is cut:
  // NIFs and types keep their start (A201 gives A20), the special marks their last five
  // characters. The volume is cut to whole units, so raw 457000, which is 45.70, gives 045.
  const Aviso casos[] = {
      {"blank company NIF", Versao::V10, [](Declaracao &d) { d.cabecalho.nifEmpresa = QStringLiteral("  "); }, 1, 9,
       "         20250101", "Registos 002 e J01, campo NIFEmpDA: está em branco"},
      {"invalid company NIF", Versao::V10, [](Declaracao &d) { d.cabecalho.nifEmpresa = QStringLiteral("12345 6780"); },
       5, 3, "1234567802025", "campo NIFEmpDA: não é um NIF válido (123456780)"},
      {"long NIF", Versao::V08, [](Declaracao &d) { d.cabecalho.nifResponsavel = QStringLiteral("1234567890"); }, 2, 34,
       "123456789501964843", "campo NIFRespDA: não é um NIF válido (1234567890)"},
      {"blank TOC NIF", Versao::V10, [](Declaracao &d) { d.cabecalho.nifToc.clear(); }, 2, 34, "123456789         ",
       "Registo 003, campo NIFTocDA: está em branco"},
      {"blank holder NIF", Versao::V10, [](Declaracao &d) { d.linhas[1].nif = QStringLiteral("  "); }, 7, 10,
       "         0000", "titular 2 (sem NIF), campo NIFAJDT: está em branco"},
      {"invalid holder NIF", Versao::V09, [](Declaracao &d) { d.linhas[0].nif = QStringLiteral("123456780"); }, 6, 10,
       "123456780", "titular 1 (NIF 123456780), campo NIFAJDT: não é um NIF válido"},
      {"blank tax office", Versao::V10, [](Declaracao &d) { d.cabecalho.repFinancas.clear(); }, 2, 0, "003    62010",
       "Registo 003, campo RepFinDA: está em branco"},
      {"blank activity", Versao::V06, [](Declaracao &d) { d.cabecalho.cae = QStringLiteral(" "); }, 2, 0,
       "0033085     100", "Registo 003, campo CAEEmpDA: está em branco"},
      {"volume past 100", Versao::V10, [](Declaracao &d) { d.cabecalho.volumeNegocios = Money::fromInt(1234); }, 2, 12,
       "1230012", "campo VolNegEmpDA: a percentagem do volume de negócios não está entre 0 e 100 (1234)"},
      {"volume 101", Versao::V10, [](Declaracao &d) { d.cabecalho.volumeNegocios = Money::fromInt(101); }, 2, 12, "101",
       "campo VolNegEmpDA"},
      {"negative volume", Versao::V10, [](Declaracao &d) { d.cabecalho.volumeNegocios = Money::fromInt(-5); }, 2, 12,
       "-000012", "campo VolNegEmpDA"},
      {"volume with cents", Versao::V10, [](Declaracao &d) { d.cabecalho.volumeNegocios = Money::fromRaw(457000); }, 2,
       12, "045", ""},
      {"cta not a number", Versao::V10, [](Declaracao &d) { d.cabecalho.cta = QStringLiteral("12AB"); }, 2, 15, "0012",
       "campo CTAEmpDA: o código da tabela de actividades não é um número (12AB), escrito como 0012"},
      {"cta with decimals", Versao::V10, [](Declaracao &d) { d.cabecalho.cta = QStringLiteral("12.7"); }, 2, 15, "0013",
       "campo CTAEmpDA: o código da tabela de actividades não é um número (12.7), escrito como 0013"},
      {"cta below the half", Versao::V10, [](Declaracao &d) { d.cabecalho.cta = QStringLiteral("12.4"); }, 2, 15,
       "0012", "campo CTAEmpDA"},
      {"cta with decimals in 09", Versao::V09, [](Declaracao &d) { d.cabecalho.cta = QStringLiteral("12.7"); }, 2, 15,
       "0012", "campo CTAEmpDA"},
      {"cta of leading zeros", Versao::V10, [](Declaracao &d) { d.cabecalho.cta = QStringLiteral(" 012"); }, 2, 15,
       "0012", ""},
      {"cta of letters", Versao::V06, [](Declaracao &d) { d.cabecalho.cta = QStringLiteral("C12"); }, 2, 15, "0000",
       "campo CTAEmpDA"},
      {"cta as text", Versao::V04, [](Declaracao &d) { d.cabecalho.cta = QStringLiteral("C12"); }, 2, 15, "C12 ", ""},
      {"special marks", Versao::V10, [](Declaracao &d) { d.cabecalho.especial = QStringLiteral("1234567"); }, 2, 19,
       "34567", ""},
      {"no special marks", Versao::V10, [](Declaracao &d) { d.cabecalho.especial.clear(); }, 2, 19, "00000", ""},
      {"blank type", Versao::V10, [](Declaracao &d) { d.linhas[0].tipo.clear(); }, 6, 49, "   C ",
       "titular 1 (NIF 123456789), campo TipoAJDT: está em branco"},
      {"long type", Versao::V10, [](Declaracao &d) { d.linhas[0].tipo = QStringLiteral("A201"); }, 6, 49, "A20C ", ""},
      {"long type in 08", Versao::V08, [](Declaracao &d) { d.linhas[0].tipo = QStringLiteral("A20"); }, 6, 49, "A2C ",
       ""},
      {"blank place", Versao::V09, [](Declaracao &d) { d.linhas[1].local.clear(); }, 7, 49, "H    0",
       "titular 2 (NIF 501964843), campo LocalRendAJDT: está em branco"},
      {"year too early", Versao::V10, [](Declaracao &d) { d.cabecalho.ano = 2011; }, 1, 34, "2011",
       "campo AnoDA: a versão 10 do ficheiro só serve declarações de 2012 em diante (ano 2011)"},
      {"first year of version 10", Versao::V10, [](Declaracao &d) { d.cabecalho.ano = 2012; }, 1, 34, "2012", ""},
      {"year too late", Versao::V04, [](Declaracao &d) { d.cabecalho.ano = 2004; }, 1, 34, "2004",
       "campo AnoDA: a versão 04 do ficheiro só serve declarações de anos anteriores a 2004 (ano 2004)"},
      {"version 04 line without year", Versao::V04, [](Declaracao &d) { d.linhas[0].ano = 0; }, 6, 19, "0000",
       "titular 1 (NIF 123456789), campo AnoAJDT: está em branco"},
      {"version 04 writes the type as stored", Versao::V04,
       [](Declaracao &d) {
         // With nothing withheld from the first holder, version 04 still writes the type just as
         // it is stored, A and a blank.
         d.linhas[0].ano = 2003;
         d.linhas[1].ano = 2003;
         d.linhas[0].retido = Money();
       },
       6, 35, "A ", ""},
  };
  for (const Aviso &c : casos) {
    Declaracao d = AnualTest::exemplo();
    // Version 04 warns of any year from 2004 on and of a line without its year, so its cases start
    // from 2003 in both places. Otherwise those warnings would join the one under test and break
    // the check for exactly one. This comes before muda, so a case can still set its own years.
    if (c.versao == Versao::V04)
      d.cabecalho.ano = 2003;
    for (auto &l : d.linhas)
      l.ano = c.versao == Versao::V04 ? 2003 : 0;
    c.muda(d);
    FicheiroFixo f;
    ASSERT_TRUE(FicheiroModelo10::Compoe(d, c.versao, f)) << c.caso << ": " << f.erros().join('\n').toStdString();
    const QString linha = f.textoLinhas().at(c.linha);
    EXPECT_EQ(linha.size(), 172) << c.caso;
    // strlen counts bytes while mid counts characters; the two agree because the expected pieces
    // are plain ASCII.
    EXPECT_EQ(linha.mid(c.posicao, qsizetype(strlen(c.escrito))).toStdString(), c.escrito) << c.caso;
    // The declaration's own NIF is passed as the working company's, so the warning about another
    // company stays out even where the case changes that NIF.
    const QStringList avisos = FicheiroModelo10::Avisos(d, c.versao, d.cabecalho.nifEmpresa);
    if (*c.aviso) {
      ASSERT_EQ(avisos.size(), 1) << c.caso << ": " << avisos.join('\n').toStdString();
      EXPECT_TRUE(avisos.first().contains(QString::fromUtf8(c.aviso)))
          << c.caso << ": " << avisos.first().toStdString();
    } else {
      EXPECT_TRUE(avisos.isEmpty()) << c.caso << ": " << avisos.join('\n').toStdString();
    }
  }
  // A declaration of another company is named too; the working company's number compared without its blanks.
  const Declaracao d = AnualTest::exemplo();
  // 5000 00000 without its blank is 500000000, the example's own number, so there is nothing to
  // warn about.
  EXPECT_TRUE(FicheiroModelo10::Avisos(d, Versao::V10, QStringLiteral("5000 00000")).isEmpty());
  const QStringList outra = FicheiroModelo10::Avisos(d, Versao::V10, QStringLiteral("510000002"));
  ASSERT_EQ(outra.size(), 1);
  EXPECT_TRUE(outra.first().contains(QStringLiteral("campo NIFEmpDA: é o NIF de outra empresa (500000000")))
      << outra.first().toStdString();
}

// Adds a temporary folder to the database fixture. A test first saves a declaration with Grava and
// then asks for its file by code, so what is written comes from the stored rows and not from the
// object in memory.
class FicheiroModelo10Test : public AnualTest {
protected:
  void SetUp() override {
    AnualTest::SetUp();
    // A skip or a fatal failure in the base SetUp only ends that function, so it has to be looked
    // for here before going on.
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    ASSERT_TRUE(pasta.isValid());
  }
  // Only the code of d is used: Escreve looks the declaration up in the database, and changes made
  // to d after saving it do not reach the file. The working company is always 500000000, the
  // example's.
  bool escreve(const Declaracao &d, Versao v, const QString &nome, QString &erro) {
    FicheiroModelo10::Pedido p;
    p.codigo = d.cabecalho.codigo;
    p.versao = v;
    p.nifEmpresa = QStringLiteral("500000000");
    p.caminho = pasta.filePath(nome);
    return FicheiroModelo10::Escreve(*conn, ctx, p, erro);
  }
  // The file written under that name, compared with its golden copy byte for
  // byte (rewritten instead when QV_GRAVA_DOURADOS is set).
  QByteArray confereDourado(const QString &nome) {
    const QByteArray escrito = le(pasta.filePath(nome));
    // In this mode the golden copy is replaced before the comparison reads it, so the run renews
    // the copies instead of checking them.
    if (qEnvironmentVariableIsSet("QV_GRAVA_DOURADOS")) {
      QFile g(dourado(nome));
      if (g.open(QIODevice::WriteOnly))
        g.write(escrito);
    }
    EXPECT_EQ(escrito, le(dourado(nome))) << nome.toStdString();
    return escrito;
  }
  // Each test has its own fixture object, and so its own empty folder, deleted with its contents
  // when the test ends.
  QTemporaryDir pasta;
};

TEST_P(FicheiroModelo10Test, GoldenFilesOfEveryVersion) {
  Declaracao d = exemplo();
  QString erro;
  // The save has to come first, since escreve finds the declaration by its code.
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  for (const auto &[v, nome] : {std::pair{Versao::V10, "DA_2025_v10.txt"}, std::pair{Versao::V09, "DA_2025_v09.txt"},
                                std::pair{Versao::V08, "DA_2025_v08.txt"}}) {
    ASSERT_TRUE(escreve(d, v, QString::fromLatin1(nome), erro)) << erro.toStdString();
    const QByteArray escrito = confereDourado(QString::fromLatin1(nome));
    // 11 records, each ended by a carriage return and line feed, the last one included.
    EXPECT_EQ(escrito.count("\r\n"), 11);
  }
}

// An older year, reissued in the layouts of its time.
TEST_P(FicheiroModelo10Test, GoldenFilesOfTheOlderVersions) {
  Declaracao d = exemplo();
  d.cabecalho.codigo = QStringLiteral("M10-2003");
  d.cabecalho.ano = 2003;
  d.cabecalho.dataInicio = QDate(2003, 1, 1);
  d.cabecalho.dataFim = QDate(2003, 12, 31);
  d.cabecalho.dataEnvio = QDate(2004, 2, 16);
  // Version 04 writes this code as text, so it may hold a letter.
  d.cabecalho.cta = QStringLiteral("C12");
  d.cabecalho.quadro6 = 1; // not carried by these versions
  for (auto &l : d.linhas)
    l.tipo = l.tipo == QLatin1String("H") ? QStringLiteral("H1") : QStringLiteral("A");
  // Taken before the changes that belong to version 04 alone, so the version 06 declaration starts
  // without the old Quadro 4 and the rectified line.
  const Declaracao posterior = d;
  // Version 04's own Quadro 4 (C in 03, EA in 14, the sum in 10 and the
  // total in 13), and a line of the year before, rectified.
  d.anexoAntigo = true;
  // Each box gets its own number as its value, so two boxes swapped in the file would show in the
  // golden copy. Index i holds box i + 1: box 10 is at 9 and box 13 at 12.
  for (int i = 0; i < 14; ++i)
    d.quadro4[size_t(i)] = Money::fromInt(i + 1);
  d.linhas[0].ano = 2002;
  d.linhas[0].alterado = 1;
  // Its sum and total as its card keeps them.
  DeclaracaoAnual::AcertaTotais(d.quadro4, true);
  EXPECT_EQ(d.quadro4[9], Money::fromInt(1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 14));
  EXPECT_EQ(d.quadro4[12], d.quadro4[9] + Money::fromInt(11 - 12));
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  Declaracao d06 = posterior;
  d06.cabecalho.cta = QStringLiteral("12"); // version 06 writes the code as a number
  // A code of its own, because files are asked for by code and both declarations are in the
  // database at once.
  d06.cabecalho.codigo = QStringLiteral("M10-2003B");
  d06.cabecalho.id = 0;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d06, erro)) << erro.toStdString();
  for (const auto &[decl, v, nome] :
       {std::tuple{&d, Versao::V04, "DA_2003_v04.txt"}, std::tuple{&d06, Versao::V06, "DA_2003_v06.txt"}}) {
    ASSERT_TRUE(escreve(*decl, v, QString::fromLatin1(nome), erro)) << erro.toStdString();
    const QByteArray escrito = confereDourado(QString::fromLatin1(nome));
    // Splitting at the line feed leaves the carriage return on each piece and an empty piece after
    // the last line, which is skipped.
    for (const QByteArray &l : escrito.split('\n')) {
      if (!l.isEmpty()) {
        EXPECT_EQ(l.size(), 173) << l.constData(); // 172 and the carriage return
      }
    }
  }
  // Version 06's J02 is version 08's; its 003 has no quadro 6.
  FicheiroFixo v06, v08;
  ASSERT_TRUE(FicheiroModelo10::Compoe(d06, Versao::V06, v06));
  d06.cabecalho.quadro6 = 0; // version 08 would ask for the fact's date
  ASSERT_TRUE(FicheiroModelo10::Compoe(d06, Versao::V08, v08)) << v08.erros().join('\n').toStdString();
  // Indexes 5 to 8: J01, the two J02 and J99.
  EXPECT_EQ(v06.textoLinhas().mid(5, 4), v08.textoLinhas().mid(5, 4));
  EXPECT_EQ(v08.textoLinhas().at(6).mid(49, 2).toStdString(), "A ");
  // The two NIFs, the one responsible and then the TOC, stand at column 25 here and at 34 in
  // version 08, because the fields of quadro 6 are not there to push them along.
  EXPECT_EQ(v06.textoLinhas().at(2).mid(25, 18).toStdString(), "123456789501964843");
}

TEST_P(FicheiroModelo10Test, RefusalsWriteNoFile) {
  // Three separate copies: d stays valid and serves the last check, while the others are each
  // spoiled in one way. All three can be saved; the refusal comes only when the file is written.
  Declaracao d = exemplo(), semLinhas = exemplo(), longa = exemplo();
  semLinhas.cabecalho.codigo = QStringLiteral("VAZIA");
  // A declaration stored without holders is refused with the same message as one that does not
  // exist.
  semLinhas.linhas.clear();
  longa.cabecalho.codigo = QStringLiteral("LONGA");
  longa.linhas[0].anosAnteriores = Money::fromInt(100);
  QString erro;
  for (Declaracao *x : {&d, &semLinhas, &longa})
    ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, *x, erro)) << erro.toStdString();
  struct {
    const Declaracao *d;
    Versao v;
    const char *motivo;
  } casos[] = {{&semLinhas, Versao::V10, "DECLARAÇÃO ANUAL NÃO ENCONTRADA"},
               {&longa, Versao::V10, "titular 1 (NIF 123456789)), campo NAnosAntAJDT: 100 não cabe em 2 posições"}};
  for (const auto &c : casos) {
    EXPECT_FALSE(escreve(*c.d, c.v, QStringLiteral("recusado.txt"), erro)) << c.motivo;
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
    // A refusal must not leave even an empty or half-written file under the requested name.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("recusado.txt")))) << c.motivo;
  }
  // This one is never saved, so its code finds nothing.
  Declaracao ninguem = exemplo();
  ninguem.cabecalho.codigo = QStringLiteral("NINGUEM");
  EXPECT_FALSE(escreve(ninguem, Versao::V10, QStringLiteral("recusado.txt"), erro));
  EXPECT_EQ(erro, QStringLiteral("DECLARAÇÃO ANUAL NÃO ENCONTRADA"));
  // Looks at the whole folder, so leftovers under another name would be caught too. It has to stay
  // ahead of the successful write of x.txt below.
  EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
  // A clerk who is no supervisor writes the file of a saved declaration: the right is the save's.
  ContextoRegisto escriturario = ctx;
  // Changed on a copy, so that the fixture's own context keeps its rights.
  escriturario.factos.supervisor = false;
  FicheiroModelo10::Pedido p{d.cabecalho.codigo, Versao::V10, QString(), pasta.filePath(QStringLiteral("x.txt"))};
  EXPECT_TRUE(FicheiroModelo10::Escreve(*conn, escriturario, p, erro)) << erro.toStdString();
  EXPECT_TRUE(QFile::exists(p.caminho));
}

// A stored declaration the authority would refuse (another company's, of a year the version does not serve, a
// holder without a number) is written whole, the warnings naming what it would refuse.
TEST_P(FicheiroModelo10Test, AFileTheAuthorityWouldRefuseIsWrittenWithItsWarnings) {
  // Three declarations with one oddity each, and certa left as the example is: its warning comes
  // only from asking for version 04 with the year 2025.
  Declaracao antiga = exemplo(), outra = exemplo(), mal = exemplo(), certa = exemplo();
  antiga.cabecalho.codigo = QStringLiteral("ANTIGA");
  antiga.cabecalho.ano = 2003;
  outra.cabecalho.codigo = QStringLiteral("OUTRA");
  outra.cabecalho.nifEmpresa = QStringLiteral("510000002");
  mal.cabecalho.codigo = QStringLiteral("MAL");
  mal.linhas[0].nif.clear();
  QString erro;
  for (Declaracao *x : {&antiga, &outra, &mal, &certa})
    ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, *x, erro)) << erro.toStdString();
  struct {
    const Declaracao *d;
    Versao v;
    const char *aviso;
  } casos[] = {{&antiga, Versao::V10, "Registos 002 e J01, campo AnoDA: a versão 10 do ficheiro só serve declarações"},
               {&certa, Versao::V04, "campo AnoDA: a versão 04 do ficheiro só serve declarações de anos anteriores"},
               {&outra, Versao::V10, "campo NIFEmpDA: é o NIF de outra empresa (510000002"},
               {&mal, Versao::V10, "titular 1 (sem NIF), campo NIFAJDT: está em branco"}};
  for (const auto &c : casos) {
    const QString nome = QStringLiteral("%1.txt").arg(c.d->cabecalho.codigo);
    FicheiroModelo10::Pedido p{c.d->cabecalho.codigo, c.v, QStringLiteral("500000000"), pasta.filePath(nome)};
    // The line count and the warnings are optional outputs, which the escreve helper leaves out;
    // here Escreve is called directly to get them.
    QStringList avisos;
    int linhas = 0;
    ASSERT_TRUE(FicheiroModelo10::Escreve(*conn, ctx, p, erro, &linhas, &avisos)) << erro.toStdString();
    EXPECT_EQ(linhas, 11) << c.aviso;
    EXPECT_EQ(le(pasta.filePath(nome)).count("\r\n"), 11) << c.aviso;
    // Looks for the expected warning among all of them, since a declaration may raise more than
    // one here, unlike in the table of single warnings above.
    EXPECT_TRUE(avisos.join('\n').contains(QString::fromUtf8(c.aviso))) << avisos.join('\n').toStdString();
    EXPECT_TRUE(FicheiroModelo10::TextoAvisos(avisos).startsWith(
        QStringLiteral("O ficheiro foi gravado, mas a Autoridade Tributária pode recusá-lo:\n")));
  }
  const QByteArray semNif = le(pasta.filePath(QStringLiteral("MAL.txt")));
  EXPECT_EQ(semNif.split('\n').at(6).mid(10, 9), QByteArray("         "));
}

// TEST_P only defines patterns: without an instantiation to supply the parameter, none of the
// database tests above would run.
QV_INSTANTIATE_DB_TEST(FicheiroModelo10Test);

} // namespace
