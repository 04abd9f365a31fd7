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

using namespace AnualTeste;
using DeclaracaoAnual::Declaracao;
using DeclaracaoAnual::Versao;

namespace {

// The golden copies beside this file: under the source folder CTest names,
// or where the compiler saw the file when the program runs by hand.
QString dourado(const QString &nome) {
  const QString fonte = qEnvironmentVariable("QV_SOURCE_DIR");
  const QString pasta = fonte.isEmpty() ? QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()
                                        : fonte + QStringLiteral("/declarations/tests");
  return pasta + QStringLiteral("/dados/") + nome;
}

QByteArray le(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList linhasDe(const FicheiroFixo &f) {
  return f.textoLinhas();
}

TEST(FicheiroModelo10Declaracoes, EveryRecordIsSound) {
  const QList<const RegistoFixo::Definicao *> defs = FicheiroModelo10::Definicoes();
  ASSERT_EQ(defs.size(), 5 * 10);
  for (const RegistoFixo::Definicao *d : defs) {
    EXPECT_TRUE(d->defeito().isEmpty()) << d->defeito().toStdString();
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
    ASSERT_EQ(linhas[v].size(), d.linhas.size() + 9);
    for (const QString &l : linhas[v])
      EXPECT_EQ(l.size(), 172) << l.toStdString();
  }
  for (int i : {1, 2, 3, 4, 9, 10}) { // 002 to 005, 006 and 999
    EXPECT_EQ(linhas[Versao::V08].at(i), linhas[Versao::V10].at(i)) << i;
    EXPECT_EQ(linhas[Versao::V09].at(i), linhas[Versao::V10].at(i)) << i;
  }
  EXPECT_TRUE(linhas[Versao::V08].at(0).startsWith(QStringLiteral("001ASCII0820260220")));
  EXPECT_TRUE(linhas[Versao::V09].at(0).startsWith(QStringLiteral("001ASCII0920260220")));
  // J13AJ (13.00) only in version 10's J01; the surcharge and contributions
  // of each holder only where the version carries them.
  EXPECT_EQ((linhas[Versao::V10].at(5).mid(146, 13)).toStdString(), (QStringLiteral("0000000001300")).toStdString());
  EXPECT_EQ((linhas[Versao::V09].at(5).mid(146).trimmed()).toStdString(), (QString()).toStdString());
  const QString j02v10 = linhas[Versao::V10].at(6), j02v09 = linhas[Versao::V09].at(6),
                j02v08 = linhas[Versao::V08].at(6);
  EXPECT_EQ((j02v10.mid(0, 54)).toStdString(),
            (QStringLiteral("J020000001123456789000000000015000200000000123456A  C ")).toStdString());
  EXPECT_EQ((j02v10.mid(54, 52)).toStdString(),
            (QStringLiteral("0000000010009000000001350000000000012000000000000500")).toStdString());
  EXPECT_EQ((j02v09.mid(54, 39)).toStdString(), (j02v10.mid(54, 39)).toStdString());
  EXPECT_EQ((j02v09.mid(93).trimmed()).toStdString(), (QString()).toStdString());
  EXPECT_EQ((j02v08.mid(49, 4)).toStdString(), (QStringLiteral("A C ")).toStdString());
  EXPECT_EQ((j02v08.mid(53, 13)).toStdString(), (QStringLiteral("0000000010009")).toStdString());
  EXPECT_EQ((j02v08.mid(66).trimmed()).toStdString(), (QString()).toStdString());
  // J99: the sums of the lines as written, and their count.
  const QString j99 = linhas[Versao::V10].at(8);
  EXPECT_EQ((j99.mid(3, 30)).toStdString(), (QStringLiteral("000000000003600000000000003500")).toStdString());
  EXPECT_EQ((j99.mid(33, 15)).toStdString(), (QStringLiteral("000000000010009")).toStdString());
  EXPECT_EQ((j99.mid(48, 15)).toStdString(), (QStringLiteral("000000001023456")).toStdString());
  EXPECT_EQ((j99.mid(63, 15)).toStdString(), (QStringLiteral("000000000001500")).toStdString());
  EXPECT_EQ((j99.mid(120, 7)).toStdString(), (QStringLiteral("0000002")).toStdString());
  EXPECT_EQ((linhas[Versao::V08].at(8).mid(78, 7)).toStdString(), (QStringLiteral("0000002")).toStdString());
  EXPECT_EQ(linhas[Versao::V10].at(9), QStringLiteral("006000000007").leftJustified(172));
  EXPECT_EQ(linhas[Versao::V10].at(10), QStringLiteral("999000000009").leftJustified(172));
}

struct Recusa {
  const char *caso;
  std::function<void(Declaracao &)> muda;
  const char *motivo; // a part of the message, naming the field
};

// A line that is not whole is refused, naming the holder and the field.
TEST(FicheiroModelo10Recusas, ValuesThatDoNotFitRefuseTheFile) {
  const Recusa casos[] = {
      {"negative", [](Declaracao &d) { d.linhas[1].recebido = Money::fromRaw(-100); },
       "titular 2 (NIF 501964843)), campo RecebidoAJDT: não pode ser negativo"},
      {"overflow", [](Declaracao &d) { d.linhas[0].retido = Money::fromInt(100000000000LL); },
       "titular 1 (NIF 123456789)), campo RetidoAJDT: 100000000000.00 não cabe"},
      {"year", [](Declaracao &d) { d.cabecalho.ano = 12025; }, "campo AnoDA"},
      {"cta", [](Declaracao &d) { d.cabecalho.cta = QStringLiteral("12345"); }, "campo CTAEmpDA"},
      {"years count", [](Declaracao &d) { d.linhas[0].anosAnteriores = Money::fromInt(100); }, "campo NAnosAntAJDT"},
      {"empty date", [](Declaracao &d) { d.cabecalho.dataEnvio = QDate(); }, "campo DtEmiDA: está vazio"},
      {"empty fact date", [](Declaracao &d) { d.cabecalho.quadro6 = 1; }, "campo N6_04_DA"},
      {"empty NIF", [](Declaracao &d) { d.linhas[1].nif = QStringLiteral("  "); }, "campo NIFAJDT: está vazio"},
      {"invalid NIF", [](Declaracao &d) { d.linhas[0].nif = QStringLiteral("123456780"); }, "campo NIFAJDT"},
      {"TOC NIF", [](Declaracao &d) { d.cabecalho.nifToc.clear(); }, "campo NIFTocDA"},
      {"volume", [](Declaracao &d) { d.cabecalho.volumeNegocios = Money::fromInt(1234); },
       "volume de negócios tem de estar entre 0 e 100 (1234)"},
      {"volume past 100", [](Declaracao &d) { d.cabecalho.volumeNegocios = Money::fromInt(101); },
       "volume de negócios tem de estar entre 0 e 100 (101)"},
      {"volume negative", [](Declaracao &d) { d.cabecalho.volumeNegocios = Money::fromInt(-1); },
       "volume de negócios tem de estar entre 0 e 100 (-1)"},
      {"long type", [](Declaracao &d) { d.linhas[0].tipo = QStringLiteral("A201"); }, "campo TipoAJDT"},
  };
  for (const Recusa &c : casos) {
    Declaracao d = AnualTest::exemplo();
    c.muda(d);
    FicheiroFixo f;
    EXPECT_FALSE(FicheiroModelo10::Compoe(d, Versao::V10, f)) << c.caso;
    EXPECT_TRUE(f.erros().join('\n').contains(QString::fromUtf8(c.motivo)))
        << c.caso << ": " << f.erros().join('\n').toStdString();
    if (!f.temErros())
      ADD_FAILURE() << c.caso << " " << f.textoLinhas().join('\n').toStdString();
  }
  // What stays whole: a volume of 100, a blank special text and CTA.
  Declaracao d = AnualTest::exemplo();
  d.cabecalho.especial = QStringLiteral("103");
  d.cabecalho.cta.clear();
  d.cabecalho.tipo = -1;
  FicheiroFixo f;
  ASSERT_TRUE(FicheiroModelo10::Compoe(d, Versao::V10, f)) << f.erros().join('\n').toStdString();
  EXPECT_EQ((f.textoLinhas().at(2).mid(0, 52)).toStdString(),
            (QStringLiteral("0033085620101000000001032000000000123456789501964843")).toStdString());
}

class FicheiroModelo10Test : public AnualTest {
protected:
  void SetUp() override {
    AnualTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    ASSERT_TRUE(pasta.isValid());
  }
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
    if (qEnvironmentVariableIsSet("QV_GRAVA_DOURADOS")) {
      QFile g(dourado(nome));
      if (g.open(QIODevice::WriteOnly))
        g.write(escrito);
    }
    EXPECT_EQ(escrito, le(dourado(nome))) << nome.toStdString();
    return escrito;
  }
  QTemporaryDir pasta;
};

TEST_P(FicheiroModelo10Test, GoldenFilesOfEveryVersion) {
  Declaracao d = exemplo();
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  for (const auto &[v, nome] : {std::pair{Versao::V10, "DA_2025_v10.txt"}, std::pair{Versao::V09, "DA_2025_v09.txt"},
                                std::pair{Versao::V08, "DA_2025_v08.txt"}}) {
    ASSERT_TRUE(escreve(d, v, QString::fromLatin1(nome), erro)) << erro.toStdString();
    const QByteArray escrito = confereDourado(QString::fromLatin1(nome));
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
  d.cabecalho.cta = QStringLiteral("C12");
  d.cabecalho.quadro6 = 1; // not carried by these versions
  for (auto &l : d.linhas)
    l.tipo = l.tipo == QLatin1String("H") ? QStringLiteral("H1") : QStringLiteral("A");
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  d.cabecalho.cta = QStringLiteral("12"); // version 06 writes the code as a number
  Declaracao d06 = d;
  d06.cabecalho.codigo = QStringLiteral("M10-2003B");
  d06.cabecalho.id = 0;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d06, erro)) << erro.toStdString();
  for (const auto &[decl, v, nome] :
       {std::tuple{&d, Versao::V04, "DA_2003_v04.txt"}, std::tuple{&d06, Versao::V06, "DA_2003_v06.txt"}}) {
    ASSERT_TRUE(escreve(*decl, v, QString::fromLatin1(nome), erro)) << erro.toStdString();
    const QByteArray escrito = confereDourado(QString::fromLatin1(nome));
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
  EXPECT_EQ(v06.textoLinhas().mid(5, 4), v08.textoLinhas().mid(5, 4));
  // Version 04 writes dependent work without withholding as "A1".
  d06.linhas[0].retido = Money();
  FicheiroFixo v04;
  ASSERT_TRUE(FicheiroModelo10::Compoe(d06, Versao::V04, v04)) << v04.erros().join('\n').toStdString();
  EXPECT_EQ(v04.textoLinhas().at(6).mid(35, 2).toStdString(), "A1");
  EXPECT_EQ(v08.textoLinhas().at(6).mid(49, 2).toStdString(), "A ");
  EXPECT_EQ(v06.textoLinhas().at(2).mid(25, 18).toStdString(), "123456789501964843");
}

TEST_P(FicheiroModelo10Test, RefusalsWriteNoFile) {
  Declaracao d = exemplo(), semLinhas = exemplo(), antiga = exemplo(), outra = exemplo(), mal = exemplo();
  semLinhas.cabecalho.codigo = QStringLiteral("VAZIA");
  semLinhas.linhas.clear();
  antiga.cabecalho.codigo = QStringLiteral("ANTIGA");
  antiga.cabecalho.ano = 2003;
  outra.cabecalho.codigo = QStringLiteral("OUTRA");
  outra.cabecalho.nifEmpresa = QStringLiteral("510000002");
  mal.cabecalho.codigo = QStringLiteral("MAL");
  mal.linhas[0].nif.clear();
  QString erro;
  for (Declaracao *x : {&d, &semLinhas, &antiga, &outra, &mal})
    ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, *x, erro)) << erro.toStdString();
  struct {
    const Declaracao *d;
    Versao v;
    const char *motivo;
  } casos[] = {{&semLinhas, Versao::V10, "DECLARAÇÃO ANUAL NÃO ENCONTRADA"},
               {&antiga, Versao::V10, "só serve declarações de 2012 em diante"},
               {&d, Versao::V04, "anos anteriores a 2004"},
               {&outra, Versao::V10, "é de outra empresa"},
               {&mal, Versao::V10, "campo NIFAJDT: está vazio"}};
  for (const auto &c : casos) {
    EXPECT_FALSE(escreve(*c.d, c.v, QStringLiteral("recusado.txt"), erro)) << c.motivo;
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("recusado.txt")))) << c.motivo;
  }
  Declaracao ninguem = exemplo();
  ninguem.cabecalho.codigo = QStringLiteral("NINGUEM");
  EXPECT_FALSE(escreve(ninguem, Versao::V10, QStringLiteral("recusado.txt"), erro));
  EXPECT_EQ(erro, QStringLiteral("DECLARAÇÃO ANUAL NÃO ENCONTRADA"));
  ContextoRegisto escriturario = ctx;
  escriturario.factos.supervisor = false;
  FicheiroModelo10::Pedido p{d.cabecalho.codigo, Versao::V10, QString(), pasta.filePath(QStringLiteral("x.txt"))};
  EXPECT_FALSE(FicheiroModelo10::Escreve(*conn, escriturario, p, erro));
  EXPECT_EQ(erro, QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

QV_INSTANTIATE_DB_TEST(FicheiroModelo10Test);

} // namespace
