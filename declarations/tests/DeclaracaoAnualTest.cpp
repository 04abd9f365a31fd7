// The annual declaration's store, the category A import from the slips and
// the Quadro 4 recalculation, on both engines.
#include "declarations/DeclaracaoAnual.h"
#include "AnualFixture.h"

using namespace AnualTeste;
using DeclaracaoAnual::Declaracao;

namespace {

class DeclaracaoAnualTest : public AnualTest {};

TEST_P(DeclaracaoAnualTest, SaveInsertsWholeAndUpdatesByTheInsertedId) {
  // Another declaration of the same code stands first: the id must be the
  // one the insert returned, never read back by the code.
  Declaracao outra = exemplo();
  outra.linhas.clear();
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, outra, erro)) << erro.toStdString();
  Declaracao d = exemplo();
  d.cabecalho.codigo = QStringLiteral("O'Neil");
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  ASSERT_GT(d.cabecalho.id, outra.cabecalho.id);
  EXPECT_EQ(valor(QStringLiteral("SELECT CodDA FROM DAnual WHERE IdDA = ?"), {d.cabecalho.id}).toString(),
            QStringLiteral("O´Neil"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJ WHERE IdDA = ?"), {d.cabecalho.id}).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE IdDA = ?"), {d.cabecalho.id}).toInt(), 2);

  // The stored declaration comes back as it was typed; the totals derived.
  std::optional<Declaracao> lida = DeclaracaoAnual::Procura(*conn, QStringLiteral("O'Neil"), erro);
  ASSERT_TRUE(lida) << erro.toStdString();
  EXPECT_EQ(lida->cabecalho.codigo, QStringLiteral("O'Neil"));
  EXPECT_EQ(lida->cabecalho.especial, QStringLiteral("02000"));
  EXPECT_EQ(lida->cabecalho.dataInicio, QDate(2025, 1, 1));
  EXPECT_EQ(lida->cabecalho.utilizador, QStringLiteral("ANA"));
  EXPECT_EQ(lida->cabecalho.dataAlteracao, QDate(2026, 2, 10));
  EXPECT_EQ(lida->linhas, d.linhas);
  EXPECT_EQ(lida->quadro4[8], Money::fromInt(36));
  EXPECT_EQ(lida->quadro4[11], Money::fromInt(35));

  // An update, the code changed, keeps the row and replaces the lines.
  lida->cabecalho.codigo = QStringLiteral("M10-B");
  lida->linhas.removeFirst();
  ctx.dataTrabalho = QDate(2026, 3, 1);
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, *lida, erro)) << erro.toStdString();
  EXPECT_EQ(lida->cabecalho.id, d.cabecalho.id);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAnual")).toInt(), 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE IdDA = ?"), {d.cabecalho.id}).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT ControloData FROM DAnual WHERE IdDA = ?"), {d.cabecalho.id}).toDate(),
            QDate(2026, 3, 1));
}

TEST_P(DeclaracaoAnualTest, AFailedSaveLeavesNothingAndTheNextInsertsAgain) {
  exec(QStringLiteral("DROP TABLE DAAnexoJDT"));
  Declaracao d = exemplo();
  QString erro;
  EXPECT_FALSE(DeclaracaoAnual::Grava(*conn, ctx, d, erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(d.cabecalho.id, 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAnual")).toInt(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJ")).toInt(), 0);
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("DAAnexoJDT")), &erro))
      << erro.toStdString();
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  EXPECT_GT(d.cabecalho.id, 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAnual")).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE IdDA = 0")).toInt(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJ WHERE IdDA = 0")).toInt(), 0);
}

TEST_P(DeclaracaoAnualTest, DeleteTakesTheThreePartsAndOnlySupervisorsWrite) {
  Declaracao d = exemplo(), outra = exemplo();
  outra.cabecalho.codigo = QStringLiteral("OUTRA");
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, outra, erro)) << erro.toStdString();

  ContextoRegisto escriturario = ctx;
  escriturario.factos.supervisor = false;
  Declaracao nova = exemplo();
  EXPECT_FALSE(DeclaracaoAnual::Grava(*conn, escriturario, nova, erro));
  EXPECT_EQ(erro, QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  EXPECT_FALSE(DeclaracaoAnual::Elimina(*conn, escriturario, d.cabecalho.id, erro));
  QList<DeclaracaoAnual::LinhaRendimento> linhas;
  EXPECT_FALSE(DeclaracaoAnual::ImportaRendimentos(*conn, escriturario, 0, linhas, erro));
  EXPECT_EQ(erro, QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAnual")).toInt(), 2);

  ASSERT_TRUE(DeclaracaoAnual::Elimina(*conn, ctx, d.cabecalho.id, erro)) << erro.toStdString();
  for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"})
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdDA = ?").arg(QLatin1String(t)), {d.cabecalho.id}).toInt(),
        0)
        << t;
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE IdDA = ?"), {outra.cabecalho.id}).toInt(), 2);
}

TEST_P(DeclaracaoAnualTest, ImportSumsTheYearsSlipsPerNif) {
  recibos();
  QString erro;
  QList<DeclaracaoAnual::LinhaRendimento> linhas;
  ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 2, linhas, erro)) << erro.toStdString();
  // One line per NIF with income, in the order of the numbers; the holder
  // with no income is left out, the two records of one NIF summed.
  ASSERT_EQ(linhas.size(), 4);
  QStringList nifs;
  for (const auto &l : linhas)
    nifs << l.nif;
  EXPECT_EQ(nifs, (QStringList{"123456789", "210000007", "220000000", "501964843"}));
  const auto &a = linhas.at(0);
  EXPECT_EQ(a.recebido, cents(150025 * 12));
  EXPECT_EQ(a.retido, cents((21050 - 1010) * 12)); // the surcharge apart
  EXPECT_EQ(a.retExtra, cents(1010 * 12));
  EXPECT_EQ(a.descontos, cents(16503 * 12));
  EXPECT_EQ(a.tipo, QStringLiteral("A"));
  EXPECT_EQ(a.local, QStringLiteral("C"));
  EXPECT_FALSE(a.manual);
  EXPECT_EQ(linhas.at(1).retido, Money());
  EXPECT_EQ(linhas.at(2).recebido, cents(70000 * 12));
  EXPECT_EQ(linhas.at(2).tipo, QStringLiteral("A")); // a blank field is A
  EXPECT_EQ(linhas.at(3).tipo, QStringLiteral("H"));

  // The holder totals are the sums of the slips' summaries for the year.
  Money recebido, retido, extra;
  for (const auto &l : linhas) {
    recebido += l.recebido;
    retido += l.retido;
    extra += l.retExtra;
  }
  EXPECT_EQ(recebido,
            Money::fromVariant(valor(QStringLiteral("SELECT SUM(TSujIRS) FROM ResumoRecibo WHERE TSujIRS > 0"))));
  EXPECT_EQ(retido + extra,
            Money::fromVariant(valor(QStringLiteral(
                "SELECT SUM(RR.TotalIRS) FROM ResumoRecibo RR INNER JOIN Recibos R ON R.IdRecibo = RR.IdRecibo "
                "INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa WHERE F.CTRPessoa <> '230000002'"))));

  // The older versions keep the surcharge inside the withheld amount, every
  // line in A, and field 01 of Quadro 4 the withheld total.
  for (DeclaracaoAnual::Versao v : {DeclaracaoAnual::Versao::V10, DeclaracaoAnual::Versao::V08}) {
    QList<DeclaracaoAnual::LinhaRendimento> antigas = linhas;
    DeclaracaoAnual::Quadro4 q{};
    q[9] = Money::fromInt(5);
    DeclaracaoAnual::ImportacaoDaVersao(v, antigas, q);
    const bool v10 = v == DeclaracaoAnual::Versao::V10;
    EXPECT_EQ(antigas.at(0).retido, v10 ? a.retido : cents(21050 * 12));
    EXPECT_EQ(antigas.at(0).retExtra, v10 ? a.retExtra : Money());
    EXPECT_EQ(antigas.at(3).tipo, v10 ? QStringLiteral("H") : QStringLiteral("A"));
    EXPECT_EQ(q[0], v10 ? Money() : cents((21050 + 3500 + 5000) * 12));
    EXPECT_EQ(q[11], v10 ? Money() : q[0] + Money::fromInt(5));
  }

  // Without a field labelled "MODELO 10" every line is A.
  ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 0, linhas, erro)) << erro.toStdString();
  EXPECT_EQ(linhas.at(3).tipo, QStringLiteral("A"));
}

TEST_P(DeclaracaoAnualTest, AYearWithoutProcessedSlipsImportsNothing) {
  QString erro;
  QList<DeclaracaoAnual::LinhaRendimento> linhas{DeclaracaoAnual::LinhaRendimento{}};
  EXPECT_FALSE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 0, linhas, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("não tem recibos processados"))) << erro.toStdString();
  EXPECT_EQ(linhas.size(), 1); // the lines the card held stay
  recibos(1);
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0"));
  EXPECT_FALSE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 0, linhas, erro));
}

TEST(DeclaracaoAnualCategoria, TheFieldLabelledModelo10) {
  EXPECT_EQ(DeclaracaoAnual::CampoCategoria({"Notas", " modelo 10 : ", "MODELO 10"}), 2);
  EXPECT_EQ(DeclaracaoAnual::CampoCategoria({"Notas", "Modelo 100"}), 0);
  EXPECT_EQ(DeclaracaoAnual::CampoCategoria({}), 0);
}

TEST_P(DeclaracaoAnualTest, Quadro4SumsEachTypeWhateverItsCaseOrBlanks) {
  Declaracao d = exemplo();
  const auto linha = [](const char *tipo, int retido, int extra) {
    DeclaracaoAnual::LinhaRendimento l;
    l.nif = QStringLiteral("123456789");
    l.tipo = QString::fromLatin1(tipo);
    l.retido = Money::fromInt(retido);
    l.retExtra = Money::fromInt(extra);
    return l;
  };
  d.linhas = {linha("A", 100, 1), linha("a", 20, 2),  linha(" A", 3, 0), linha("H", 50, 0),
              linha("ee", 7, 0),  linha("A20", 9, 4), linha("", 11, 0)};
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  DeclaracaoAnual::Quadro4 q = d.quadro4; // 01..13 = 1..13, 09 and 12 derived
  ASSERT_TRUE(DeclaracaoAnual::CalculaQuadro4(*conn, d.cabecalho.id, q, erro)) << erro.toStdString();
  const qint64 esperado[13] = {123, 0, 0, 7, 0, 0, 50, 0, 180, 10, 11, 179, 7};
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(q[size_t(i)], Money::fromInt(esperado[i])) << "campo " << i + 1;
  // A declaration without lines clears what the lines fill.
  ASSERT_TRUE(DeclaracaoAnual::CalculaQuadro4(*conn, 0, q, erro));
  EXPECT_EQ(q[0], Money());
  EXPECT_EQ(q[9], Money::fromInt(10));
}

// A year database made before the declaration was kept here gets its three
// tables, with the columns of every file version, and can store one.
TEST_P(DeclaracaoAnualTest, AnOlderYearDatabaseGetsTheTables) {
  for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"})
    exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 20));
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  QString erro;
  ASSERT_TRUE(ano.upgrade(*conn, &erro)) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano.version());
  for (const char *c : {"VersaoDA", "N6_03_DA", "N6_04_DA"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("DAnual"), QLatin1String(c))) << c;
  for (const char *c :
       {"LocalRendAJDT", "RendAnosAntAJDT", "NAnosAntAJDT", "DescontosAJDT", "SindicatoAJDT", "RetExtraAJDT"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("DAAnexoJDT"), QLatin1String(c))) << c;
  EXPECT_TRUE(conn->columnExists(QStringLiteral("DAAnexoJ"), QStringLiteral("J14AJ")));
  Declaracao d = exemplo();
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
}

QV_INSTANTIATE_DB_TEST(DeclaracaoAnualTest);

} // namespace
