// The annual declaration's store, the category A import from the slips and
// the Quadro 4 recalculation, on both engines.
#include "declarations/DeclaracaoAnual.h"
#include "AnualFixture.h"
#include "declarations/AnualSchema.h"
#include "platform/sys/Relogio.h"

#include <QSqlQuery>
#include <map>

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
  // The header's Registo is never written; its lines carry the save's date.
  EXPECT_TRUE(valor(QStringLiteral("SELECT Registo FROM DAnual WHERE IdDA = ?"), {d.cabecalho.id}).isNull());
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
  ctx.utilizador = QStringLiteral("RUI");
  lida->cabecalho.utilizador.clear(); // as the card hands it
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, *lida, erro)) << erro.toStdString();
  // The user who created it stays; the date is the save's.
  EXPECT_EQ(valor(QStringLiteral("SELECT ControloUser FROM DAnual WHERE IdDA = ?"), {d.cabecalho.id}).toString(),
            QStringLiteral("ANA"));
  EXPECT_EQ(lida->cabecalho.id, d.cabecalho.id);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAnual")).toInt(), 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE IdDA = ?"), {d.cabecalho.id}).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT ControloData FROM DAnual WHERE IdDA = ?"), {d.cabecalho.id}).toDate(),
            QDate(2026, 3, 1));

  // The totals and every line carry the day of the save (not the working date) as their change and creation
  // dates, and the saving user; version 04's year and mark are written only when the window writes them.
  RelogioFixo relogio{QDateTime(QDate(2026, 3, 9), QTime(11, 0))};
  ctx.relogio = &relogio;
  lida->linhas.first().ano = 2003;
  lida->linhas.first().alterado = 3;
  for (const bool escreve : {true, false}) {
    lida->escreveAnoAlterado = escreve;
    ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, *lida, erro)) << erro.toStdString();
    for (const char *t : {"DAAnexoJ", "DAAnexoJDT"}) {
      const QString onde = QStringLiteral(" FROM %1 WHERE IdDA = ?").arg(QLatin1String(t));
      for (const char *c : {"ControloData", "Registo"})
        EXPECT_EQ(valor(QStringLiteral("SELECT ") + QLatin1String(c) + onde, {d.cabecalho.id}).toDate(),
                  QDate(2026, 3, 9))
            << t << " " << c;
      EXPECT_EQ(valor(QStringLiteral("SELECT ControloUser") + onde, {d.cabecalho.id}).toString(), QStringLiteral("RUI"))
          << t;
    }
    const QString linha = QStringLiteral(" FROM DAAnexoJDT WHERE IdDA = ?");
    // Left out, they take their columns' default.
    EXPECT_EQ(valor(QStringLiteral("SELECT AnoAJDT") + linha, {d.cabecalho.id}).toInt(), escreve ? 2003 : 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT AlteradoAJDT") + linha, {d.cabecalho.id}).toInt(), escreve ? 3 : 0);
  }
}

// The number of earlier years is stored whole, an exact half going to the even number.
TEST_P(DeclaracaoAnualTest, TheEarlierYearsAreStoredWholeAHalfToTheEven) {
  const std::pair<const char *, int> casos[] = {{"2.5", 2}, {"3.5", 4}, {"2.4", 2}, {"2.6", 3}, {"7", 7}};
  QString erro;
  for (const auto &[dado, guardado] : casos) {
    Declaracao d = exemplo();
    d.cabecalho.codigo = QStringLiteral("ANOS-") + QLatin1String(dado);
    d.linhas[0].anosAnteriores = Money::parse(QLatin1String(dado)).value();
    ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
    EXPECT_EQ(Money::fromVariant(valor(QStringLiteral("SELECT NAnosAntAJDT FROM DAAnexoJDT WHERE IdDA = ? AND "
                                                      "LinAJDT = 1"),
                                       {d.cabecalho.id})),
              Money::fromInt(guardado))
        << dado;
  }
}

// Nothing keeps the code unique: each declaration of one code is saved,
// updated and deleted under the id its own insert gave.
TEST_P(DeclaracaoAnualTest, TwoDeclarationsOfOneCodeKeepTheirOwnIds) {
  Declaracao a = exemplo(), b = exemplo();
  b.cabecalho.descricao = QStringLiteral("Segunda");
  b.linhas.removeFirst();
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, a, erro)) << erro.toStdString();
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, b, erro)) << erro.toStdString();
  ASSERT_EQ(a.cabecalho.codigo, b.cabecalho.codigo);
  ASSERT_NE(a.cabecalho.id, b.cabecalho.id);
  const auto linhas = [&](int id) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE IdDA = ?"), {id}).toInt();
  };
  EXPECT_EQ(linhas(a.cabecalho.id), 2);
  EXPECT_EQ(linhas(b.cabecalho.id), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT DescDA FROM DAnual WHERE IdDA = ?"), {b.cabecalho.id}).toString(),
            QStringLiteral("Segunda"));
  b.cabecalho.descricao = QStringLiteral("Corrigida");
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, b, erro)) << erro.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT DescDA FROM DAnual WHERE IdDA = ?"), {a.cabecalho.id}).toString(),
            a.cabecalho.descricao);
  EXPECT_EQ(linhas(a.cabecalho.id), 2);
  ASSERT_TRUE(DeclaracaoAnual::Elimina(*conn, ctx, b.cabecalho.id, erro)) << erro.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAnual")).toInt(), 1);
  EXPECT_EQ(linhas(a.cabecalho.id), 2);
}

// A delete whose last statement fails leaves the declaration whole.
TEST_P(DeclaracaoAnualTest, AFailedDeleteLeavesTheDeclarationWhole) {
  Declaracao d = exemplo();
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  exec(QStringLiteral("ALTER TABLE DAAnexoJDT RENAME TO DAAnexoJDTFora"));
  EXPECT_FALSE(DeclaracaoAnual::Elimina(*conn, ctx, d.cabecalho.id, erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA AO ELIMINAR A DECLARAÇÃO"))) << erro.toStdString();
  exec(QStringLiteral("ALTER TABLE DAAnexoJDTFora RENAME TO DAAnexoJDT"));
  for (const char *t : {"DAnual", "DAAnexoJ"})
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdDA = ?").arg(QLatin1String(t)), {d.cabecalho.id}).toInt(),
        1)
        << t;
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE IdDA = ?"), {d.cabecalho.id}).toInt(), 2);
}

TEST_P(DeclaracaoAnualTest, AFailedSaveLeavesNothingAndTheNextInsertsAgain) {
  exec(QStringLiteral("DROP TABLE DAAnexoJDT"));
  Declaracao d = exemplo();
  QString erro;
  EXPECT_FALSE(DeclaracaoAnual::Grava(*conn, ctx, d, erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("REGISTO DE DETALHES"))) << erro.toStdString();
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

// A holder's NIF is typed freely; one past the 15 characters of its column fails the whole save on either engine
// as the lines' failure, a new declaration left unstored and a stored one as it was.
TEST_P(DeclaracaoAnualTest, AHolderNifPastItsColumnFailsTheWholeSave) {
  QString erro;
  Declaracao guardada = exemplo();
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, guardada, erro)) << erro.toStdString();
  const int linhas = valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT")).toInt();
  for (const bool nova : {true, false}) {
    Declaracao d = nova ? exemplo() : guardada;
    if (nova)
      d.cabecalho.codigo = QStringLiteral("M10-NOVA");
    d.linhas[0].nif = QStringLiteral("1234567890123456");
    EXPECT_FALSE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << nova;
    EXPECT_TRUE(erro.startsWith(QStringLiteral("REGISTO DE DETALHES"))) << erro.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAnual")).toInt(), 1) << nova;
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT")).toInt(), linhas) << nova;
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE LENGTH(NIFAJDT) > 15")).toInt(), 0);
  }
}

// The short texts of the header hold 15 characters; the card's boxes take 20, and a text of 16 fails the save on
// either engine, storing nothing (an update leaves the row as it was).
TEST_P(DeclaracaoAnualTest, AShortTextPastItsColumnFailsTheSave) {
  using H = DeclaracaoAnual::Cabecalho;
  const std::pair<const char *, QString H::*> casos[] = {
      {"NIFEmpDA", &H::nifEmpresa},      {"CAEEmpDA", &H::cae},   {"CTAEmpDA", &H::cta}, {"RepFinDA", &H::repFinancas},
      {"NIFRespDA", &H::nifResponsavel}, {"NIFTocDA", &H::nifToc}};
  QString erro;
  Declaracao guardada = exemplo();
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, guardada, erro)) << erro.toStdString();
  for (const auto &[coluna, campo] : casos) {
    Declaracao d = exemplo();
    d.cabecalho.*campo = QStringLiteral("123456789012345");
    ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << coluna << ": " << erro.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM DAnual WHERE IdDA = ?").arg(QLatin1String(coluna)), {d.cabecalho.id})
                  .toString(),
              QStringLiteral("123456789012345"));
    Declaracao longa = exemplo();
    longa.cabecalho.*campo = QStringLiteral("1234567890123456");
    EXPECT_FALSE(DeclaracaoAnual::Grava(*conn, ctx, longa, erro)) << coluna;
    EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA AO GRAVAR OS DADOS"))) << erro.toStdString();
    EXPECT_EQ(longa.cabecalho.id, 0);
    Declaracao mudada = guardada;
    mudada.cabecalho.*campo = QStringLiteral("1234567890123456");
    mudada.cabecalho.descricao = QStringLiteral("mudada");
    EXPECT_FALSE(DeclaracaoAnual::Grava(*conn, ctx, mudada, erro)) << coluna;
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAnual")).toInt(), 1 + 6);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAnual WHERE DescDA = 'mudada'")).toInt(), 0);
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
  // The import asks no right: it only fills the card, which the clerk cannot save.
  recibos(1);
  QList<DeclaracaoAnual::LinhaRendimento> linhas;
  EXPECT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, escriturario, 0, linhas, erro)) << erro.toStdString();
  EXPECT_FALSE(linhas.isEmpty());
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

  // The older versions keep the surcharge inside the withheld amount (version 09 too, which has no surcharge
  // column), every line in A, and field 01 of Quadro 4 the withheld total; version 09 keeps the categories and
  // leaves Quadro 4 alone. The lines of versions 06 and 08 carry no contributions.
  for (DeclaracaoAnual::Versao v : {DeclaracaoAnual::Versao::V10, DeclaracaoAnual::Versao::V09,
                                    DeclaracaoAnual::Versao::V08, DeclaracaoAnual::Versao::V06}) {
    QList<DeclaracaoAnual::LinhaRendimento> antigas = linhas;
    DeclaracaoAnual::Quadro4 q{};
    q[9] = Money::fromInt(5);
    DeclaracaoAnual::ImportacaoDaVersao(v, antigas, q);
    const bool v10 = v == DeclaracaoAnual::Versao::V10, v06 = v == DeclaracaoAnual::Versao::V06,
               v08 = v == DeclaracaoAnual::Versao::V08 || v06;
    EXPECT_EQ(antigas.at(0).descontos, v08 ? Money() : a.descontos) << int(v);
    EXPECT_EQ(antigas.at(0).local, QStringLiteral("C")) << int(v);
    EXPECT_EQ(antigas.at(0).retido, v10 ? a.retido : cents(21050 * 12)) << int(v);
    EXPECT_EQ(antigas.at(0).retExtra, v10 ? a.retExtra : Money()) << int(v);
    EXPECT_EQ(antigas.at(3).tipo, v08 ? QStringLiteral("A") : QStringLiteral("H")) << int(v);
    EXPECT_EQ(q[0], v08 ? cents((21050 + 3500 + 5000) * 12) : Money()) << int(v);
    EXPECT_EQ(q[11], v08 ? q[0] + Money::fromInt(5) : Money()) << int(v);
  }

  // Version 04: the declaration's year on every line, A1 where nothing was
  // withheld, and its own totals (10 and 13).
  {
    QList<DeclaracaoAnual::LinhaRendimento> antigas = linhas;
    antigas[1].retido = Money();
    antigas[1].retExtra = Money();
    DeclaracaoAnual::Quadro4 q{};
    q[13] = Money::fromInt(5); // EA
    DeclaracaoAnual::ImportacaoDaVersao(DeclaracaoAnual::Versao::V04, antigas, q, 2003);
    std::vector<std::string> tipos;
    for (const auto &l : antigas) {
      EXPECT_EQ(l.ano, 2003);
      EXPECT_EQ(l.local, QString());   // nor a place
      EXPECT_EQ(l.descontos, Money()); // its lines have no contributions
      tipos.push_back(l.tipo.toStdString());
    }
    EXPECT_EQ(tipos, (std::vector<std::string>{"A", "A1", "A", "A"}));
    EXPECT_EQ(q[9], q[0] + Money::fromInt(5));
    EXPECT_EQ(q[12], q[9]);
    EXPECT_EQ(q[8], Money());
  }

  // Without a field labelled "MODELO 10" every line is A.
  ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 0, linhas, erro)) << erro.toStdString();
  EXPECT_EQ(linhas.at(3).tipo, QStringLiteral("A"));

  // A holder without a meal-allowance line keeps the category of his field; version 09 reads it only for the
  // holders with one, the others none.
  exec(QStringLiteral("DELETE FROM LinhasRecibos WHERE IdRecibo IN (SELECT R.IdRecibo FROM Recibos R INNER JOIN "
                      "Funcionario F ON F.IdPessoa = R.IdPessoa WHERE F.CTRPessoa = '501964843')"));
  for (const bool soComSubsidio : {false, true}) {
    ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 2, linhas, erro, soComSubsidio)) << erro.toStdString();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.at(3).tipo, soComSubsidio ? QString() : QStringLiteral("H")) << soComSubsidio;
    EXPECT_EQ(linhas.at(2).tipo, QStringLiteral("A")) << soComSubsidio;
  }
}

// The lines group the numbers as the records hold them, each shown trimmed: the two records without a number
// (null) give one line without it, one null and one empty two lines, one number typed with blanks on one of the
// records two lines (the null first, then in the order of the numbers).
TEST_P(DeclaracaoAnualTest, TheLinesGroupTheNumbersAsTheRecordsHoldThem) {
  recibos();
  QString erro;
  QList<DeclaracaoAnual::LinhaRendimento> linhas;
  const struct {
    const char *primeiro, *segundo; // the two records of 220000000, nullptr for null
    std::vector<std::string> nifs;
  } casos[] = {{nullptr, nullptr, {"", "123456789", "210000007", "501964843"}},
               {nullptr, "", {"", "", "123456789", "210000007", "501964843"}},
               {"220000000", " 220 000 000", {"220 000 000", "123456789", "210000007", "220000000", "501964843"}}};
  const QList<int> registos = [&] {
    QList<int> r;
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE CTRPessoa = '220000000' "
                                              "ORDER BY IdPessoa")));
    while (q.next())
      r << q.value(0).toInt();
    return r;
  }();
  ASSERT_EQ(registos.size(), 2);
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.nifs.size());
    const char *valores[] = {caso.primeiro, caso.segundo};
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(
          conn->exec(QStringLiteral("UPDATE Funcionario SET CTRPessoa = ? WHERE IdPessoa = ?"),
                     {valores[i] ? QVariant(QString::fromLatin1(valores[i])) : QVariant(QMetaType(QMetaType::QString)),
                      registos.at(i)}));
    ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 2, linhas, erro)) << erro.toStdString();
    std::vector<std::string> nifs;
    Money dos220;
    for (const auto &l : linhas) {
      nifs.push_back(l.nif.toStdString());
      if (l.nif.isEmpty() || l.nif.contains(QLatin1String("220")))
        dos220 += l.recebido;
    }
    EXPECT_EQ(nifs, caso.nifs);
    EXPECT_EQ(dos220, cents(70000 * 12));
  }
}

// Every slip of the year counts, whatever its state; a year without slips imports no line, and says nothing of it.
TEST_P(DeclaracaoAnualTest, EverySlipCountsWhateverItsState) {
  QString erro;
  QList<DeclaracaoAnual::LinhaRendimento> linhas{DeclaracaoAnual::LinhaRendimento{}};
  ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 0, linhas, erro)) << erro.toStdString();
  EXPECT_TRUE(linhas.isEmpty());
  recibos(1);
  QList<DeclaracaoAnual::LinhaRendimento> processados;
  ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 0, processados, erro)) << erro.toStdString();
  ASSERT_FALSE(processados.isEmpty());
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0"));
  ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 0, linhas, erro)) << erro.toStdString();
  ASSERT_EQ(linhas.size(), processados.size());
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    EXPECT_EQ(linhas.at(i).nif, processados.at(i).nif);
    EXPECT_EQ(linhas.at(i).recebido, processados.at(i).recebido);
    EXPECT_EQ(linhas.at(i).retido, processados.at(i).retido);
  }
}

// Version 09's income type is the holder's category among his records with a meal-allowance line in the year: a field
// of blanks is A, a null field none unless another record of the NIF has one, every such holder A when no field is
// captioned "MODELO 10", and a holder without meal-allowance lines gets no type at all.
TEST_P(DeclaracaoAnualTest, TheImportedTypeIsTheCategoryOfTheMealAllowanceHolders) {
  recibos(1);
  exec(QStringLiteral("DELETE FROM LinhasRecibos WHERE IdRecibo IN (SELECT R.IdRecibo FROM Recibos R INNER JOIN "
                      "Funcionario F ON F.IdPessoa = R.IdPessoa WHERE F.CTRPessoa = '501964843')"));
  const struct {
    int campo;
    std::map<std::string, std::string> tipos;
  } casos[] = {{2, {{"123456789", "A"}, {"501964843", ""}, {"210000007", ""}, {"220000000", "A"}}},
               {0, {{"123456789", "A"}, {"501964843", ""}, {"210000007", "A"}, {"220000000", "A"}}}};
  for (const auto &caso : casos) {
    QString erro;
    QList<DeclaracaoAnual::LinhaRendimento> linhas;
    ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, caso.campo, linhas, erro, true)) << erro.toStdString();
    std::map<std::string, std::string> tipos;
    for (const auto &l : linhas)
      tipos[l.nif.toStdString()] = l.tipo.toStdString();
    EXPECT_EQ(tipos, caso.tipos) << "field " << caso.campo;
  }
  // Of two records of one number the greatest field as it stands, trimmed afterwards: " H" comes before "A".
  exec(QStringLiteral("UPDATE Funcionario SET Obs2Pessoa = ' H' WHERE IdPessoa = 4"));
  exec(QStringLiteral("UPDATE Funcionario SET Obs2Pessoa = 'A' WHERE IdPessoa = 5"));
  QString erro;
  QList<DeclaracaoAnual::LinhaRendimento> linhas;
  for (const bool soComSubsidio : {true, false}) {
    linhas.clear();
    ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 2, linhas, erro, soComSubsidio)) << erro.toStdString();
    for (const auto &l : linhas)
      if (l.nif == QLatin1String("220000000")) {
        EXPECT_EQ(l.tipo, QStringLiteral("A")) << soComSubsidio;
      }
  }
  linhas.clear();
  // A meal allowance is a pay code whose flag is 1: one holding -1 makes no holder's category.
  exec(QStringLiteral("UPDATE CodRemuneracoes SET SR = -1 WHERE SR = 1"));
  ASSERT_TRUE(DeclaracaoAnual::ImportaRendimentos(*conn, ctx, 0, linhas, erro, true)) << erro.toStdString();
  for (const auto &l : linhas)
    EXPECT_EQ(l.tipo, QString()) << l.nif.toStdString();
}

// The lines are read back as stored, trimmed: a "´" stays one.
TEST_P(DeclaracaoAnualTest, TheLinesTextsAreReadAsStored) {
  Declaracao d = exemplo();
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  exec(QStringLiteral("UPDATE DAAnexoJDT SET TipoAJDT = ' A´ ', LocalRendAJDT = 'C´' WHERE IdDA = %1")
           .arg(d.cabecalho.id));
  const std::optional<Declaracao> lida = DeclaracaoAnual::Carrega(*conn, d.cabecalho.id, erro);
  ASSERT_TRUE(lida) << erro.toStdString();
  ASSERT_FALSE(lida->linhas.isEmpty());
  EXPECT_EQ(lida->linhas.first().tipo, QStringLiteral("A´"));
  EXPECT_EQ(lida->linhas.first().local, QStringLiteral("C´"));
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
  // The windows without field 13 (versions 06 to 09) leave it as it stands.
  DeclaracaoAnual::Quadro4 semCampo13 = d.quadro4;
  ASSERT_TRUE(DeclaracaoAnual::CalculaQuadro4(*conn, d.cabecalho.id, semCampo13, erro, std::nullopt, false))
      << erro.toStdString();
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(semCampo13[size_t(i)], Money::fromInt(esperado[i])) << "campo " << i + 1;
  EXPECT_EQ(semCampo13[12], d.quadro4[12]);
  // A declaration without lines clears what the lines fill; its total is still the liberatory withholdings less
  // the compensations typed (10 - 11), not 0.
  ASSERT_TRUE(DeclaracaoAnual::CalculaQuadro4(*conn, 0, q, erro));
  EXPECT_EQ(q[0], Money());
  EXPECT_EQ(q[8], Money());
  EXPECT_EQ(q[9], Money::fromInt(10));
  EXPECT_EQ(q[11], Money::fromInt(10 - 11));
}

// The save stores Quadro 4 as its fields hold it, in either meaning: a sum and a total that do not follow from the
// other fields (an older row, a field typed) are stored and read back as they were, not worked out again.
TEST_P(DeclaracaoAnualTest, TheSaveStoresQuadro4AsItsFieldsHoldIt) {
  for (const bool antigo : {false, true}) {
    SCOPED_TRACE(antigo ? "version 04" : "later versions");
    Declaracao d = exemplo();
    d.cabecalho.codigo = antigo ? QStringLiteral("Q4-04") : QStringLiteral("Q4");
    d.anexoAntigo = antigo;
    DeclaracaoAnual::Quadro4 campos{};
    for (int i = 0; i < 14; ++i)
      campos[size_t(i)] = Money::fromInt(100 * (i + 1));
    d.quadro4 = campos;
    QString erro;
    ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
    EXPECT_EQ(d.quadro4, campos);
    for (int i = 1; i <= 14; ++i)
      EXPECT_EQ(Money::fromVariant(
                    valor(QStringLiteral("SELECT J%1AJ FROM DAAnexoJ WHERE IdDA = ?").arg(i, 2, 10, QLatin1Char('0')),
                          {d.cabecalho.id})),
                Money::fromInt(100 * i))
          << "campo " << i;
    std::optional<Declaracao> lida = DeclaracaoAnual::Carrega(*conn, d.cabecalho.id, erro);
    ASSERT_TRUE(lida) << erro.toStdString();
    EXPECT_EQ(lida->quadro4, campos);
  }
}

// Version 04's own Quadro 4: the declaration year's lines only, C and EA in
// fields of their own, the sum in 10 and the total in 13.
TEST_P(DeclaracaoAnualTest, Quadro4OfVersion04) {
  Declaracao d = exemplo();
  d.anexoAntigo = true;
  const auto linha = [](const char *tipo, int retido, int ano) {
    DeclaracaoAnual::LinhaRendimento l;
    l.nif = QStringLiteral("123456789");
    l.tipo = QString::fromLatin1(tipo);
    l.retido = Money::fromInt(retido);
    l.ano = ano;
    return l;
  };
  d.linhas = {linha("A", 100, 2003), linha(" a", 20, 2003), linha("c", 30, 2003), linha("EA", 40, 2003),
              linha("E", 7, 2003),   linha("H", 50, 2003),  linha("A1", 9, 2003), linha("A", 1000, 2002)};
  for (int i = 0; i < 14; ++i)
    d.quadro4[size_t(i)] = Money::fromInt(i + 1);
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  // The save keeps the fields as version 04 means them.
  std::optional<Declaracao> lida = DeclaracaoAnual::Carrega(*conn, d.cabecalho.id, erro);
  ASSERT_TRUE(lida) << erro.toStdString();
  EXPECT_EQ(lida->quadro4[8], Money::fromInt(9));
  EXPECT_EQ(lida->quadro4[13], Money::fromInt(14));
  EXPECT_EQ(lida->linhas.at(7).ano, 2002);
  // Its lines leave the columns of the later versions' earlier years and place null; a later version stores them.
  const QString nulas = QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE IdDA = ? AND RendAnosAntAJDT IS NULL "
                                       "AND NAnosAntAJDT IS NULL AND LocalRendAJDT IS NULL");
  EXPECT_EQ(valor(nulas, {d.cabecalho.id}).toInt(), 8);
  // A later version's line saved in version 04's window keeps them.
  Declaracao mista = *lida;
  mista.anexoAntigo = true;
  mista.linhas[0].rendAnosAnteriores = Money::fromInt(300);
  mista.linhas[0].local = QStringLiteral("C");
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, mista, erro)) << erro.toStdString();
  EXPECT_EQ(valor(nulas, {d.cabecalho.id}).toInt(), 7);
  EXPECT_EQ(Money::fromVariant(valor(QStringLiteral("SELECT RendAnosAntAJDT FROM DAAnexoJDT WHERE IdDA = ? AND "
                                                    "LocalRendAJDT = 'C'"),
                                     {d.cabecalho.id})),
            Money::fromInt(300));
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
  Declaracao posterior = exemplo();
  posterior.cabecalho.codigo = QStringLiteral("M10-2025B");
  ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, posterior, erro)) << erro.toStdString();
  EXPECT_EQ(valor(nulas, {posterior.cabecalho.id}).toInt(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE IdDA = ? AND NAnosAntAJDT = 0"),
                  {posterior.cabecalho.id})
                .toInt(),
            1);
  DeclaracaoAnual::Quadro4 q = lida->quadro4;
  ASSERT_TRUE(DeclaracaoAnual::CalculaQuadro4(*conn, d.cabecalho.id, q, erro, 2003)) << erro.toStdString();
  // 01 A, 02 B, 03 C, 04 E, 05 EE, 06 F, 07 G, 08 H; 09, 11 and 12 kept; 14 EA.
  const qint64 esperado[14] = {120, 0, 30, 7, 0, 0, 0, 50, 9, 256, 11, 12, 255, 40};
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(q[size_t(i)], Money::fromInt(esperado[i])) << "campo " << i + 1;
  // A card without a year is version 04's all the same: the lines of year 0 (none), its fields, 12 kept.
  DeclaracaoAnual::Quadro4 semAno = lida->quadro4;
  ASSERT_TRUE(DeclaracaoAnual::CalculaQuadro4(*conn, d.cabecalho.id, semAno, erro, 0)) << erro.toStdString();
  EXPECT_EQ(semAno[0], Money());
  EXPECT_EQ(semAno[13], Money());
  EXPECT_EQ(semAno[11], lida->quadro4[11]);
}

// A year database made before the declaration was kept here comes to
// today's version without its three tables: the year's update makes them, in
// their oldest version's form, and the declaration windows add the later
// versions' columns as they open (dbupdate's ActualizacoesJanelasTest).
TEST_P(DeclaracaoAnualTest, AnOlderYearDatabaseLeavesTheTablesToTheYearsUpdate) {
  for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"})
    exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 20, testdb::relogio()));
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  QString erro;
  ASSERT_TRUE(ano.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano.version());
  for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"})
    EXPECT_FALSE(conn->tableExists(QLatin1String(t))) << t;
}

// A year database holding the tables of the oldest version, with a
// declaration in them, comes to today's version as it is: the schema steps
// add none of the later columns (the declaration windows do, as they open),
// and its rows are kept. So does one whose header lacks the surcharge column
// the lines' RetExtraAJDT came with, made before that column was declared.
TEST_P(DeclaracaoAnualTest, TheSchemaStepsLeaveTheLaterColumnsToTheWindows) {
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  QString erro;
  const struct {
    int versao;
    QStringList sem;
  } casos[] = {{20, AnualSchema::ColunasPosteriores(QStringLiteral("DAnual")) +
                        AnualSchema::ColunasPosteriores(QStringLiteral("DAAnexoJDT"))},
               {119, {QStringLiteral("J13AJ")}}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.versao);
    for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"}) {
      exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
      TableDef antiga = *ano.table(QLatin1String(t));
      antiga.columns.removeIf([&](const ColumnDef &c) { return caso.sem.contains(c.name); });
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, antiga, &erro)) << erro.toStdString();
    }
    exec(QStringLiteral("INSERT INTO DAnual (CodDA, AnoDA) VALUES ('AJ-2002', 2002)"));
    const int id = valor(QStringLiteral("SELECT IdDA FROM DAnual")).toInt();
    exec(QStringLiteral("INSERT INTO DAAnexoJDT (IdDA, LinAJDT, NIFAJDT, AnoAJDT, RetidoAJDT, TipoAJDT) "
                        "VALUES (%1, 1, '210000007', 2002, 640.5, 'A')")
             .arg(id));
    ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, caso.versao, testdb::relogio()));
    ASSERT_TRUE(ano.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
    EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano.version());
    for (const char *t : {"DAnual", "DAAnexoJDT"})
      for (const QString &c : AnualSchema::ColunasPosteriores(QLatin1String(t)))
        EXPECT_EQ(conn->columnExists(QLatin1String(t), c), !caso.sem.contains(c)) << t << " " << c.toStdString();
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE IdDA = ? AND RetidoAJDT = 640.5"), {id}).toInt(),
        1);
  }
}

// A year whose tables lack the later file versions' columns (opened only in an older version's window: none, or
// version 06's group alone) saves and reads its declarations without them: what the lines hold there is not
// written, and reads back empty; the Quadro 4 recalculation reads the lines all the same.
TEST_P(DeclaracaoAnualTest, AYearWithoutTheLaterColumnsSavesAndReadsWithoutThem) {
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const QStringList todas = AnualSchema::ColunasPosteriores(QStringLiteral("DAnual")) +
                            AnualSchema::ColunasPosteriores(QStringLiteral("DAAnexoJDT"));
  const QStringList versao06{QStringLiteral("VersaoDA"), QStringLiteral("LocalRendAJDT"),
                             QStringLiteral("RendAnosAntAJDT"), QStringLiteral("NAnosAntAJDT")};
  QStringList depoisDa06 = todas;
  for (const QString &c : versao06)
    depoisDa06.removeAll(c);
  for (const QStringList &sem : {todas, depoisDa06}) {
    SCOPED_TRACE(sem.join(QLatin1Char(' ')).toStdString());
    for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"}) {
      exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
      TableDef antiga = *ano.table(QLatin1String(t));
      const QStringList posteriores = AnualSchema::ColunasPosteriores(antiga.name);
      antiga.columns.removeIf([&](const ColumnDef &c) { return sem.contains(c.name) && posteriores.contains(c.name); });
      for (const QString &sql : SchemaCatalogue::createStatements(antiga, conn->dialect()))
        exec(sql);
    }
    Declaracao d = exemplo();
    d.cabecalho.quadro6 = 1;
    d.cabecalho.dataFacto = QDate(2025, 6, 1);
    for (auto &l : d.linhas) {
      l.local = QStringLiteral("C");
      l.rendAnosAnteriores = Money::fromInt(30);
      l.anosAnteriores = Money::fromInt(2);
      l.descontos = Money::fromInt(4);
      l.sindicato = Money::fromInt(5);
      l.retExtra = Money::fromInt(6);
    }
    // Saved in the window of the version the year was left at: version 04's, or 06's with its group.
    const bool com06 = sem == depoisDa06;
    DeclaracaoAnual::ColunasDaVersao(d, com06 ? DeclaracaoAnual::Versao::V06 : DeclaracaoAnual::Versao::V04);
    d.anexoAntigo = !com06;
    d.escreveQuadro6 = false;
    QString erro;
    ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
    ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString(); // stored: the update
    // A later version's window whose columns could not be added fails its save, nothing of it stored.
    for (const auto &[versao, texto] :
         {std::pair{DeclaracaoAnual::Versao::V10, QStringLiteral("FALHA AO GRAVAR OS DADOS\nA coluna DAnual.N6_04_DA")},
          std::pair{DeclaracaoAnual::Versao::V06,
                    QStringLiteral("REGISTO DE DETALHES\nA coluna DAAnexoJDT.LocalRendAJDT")}}) {
      Declaracao outra = exemplo();
      outra.cabecalho.codigo = QStringLiteral("OUTRA");
      DeclaracaoAnual::ColunasDaVersao(outra, versao);
      outra.escreveQuadro6 = versao == DeclaracaoAnual::Versao::V10;
      QString falha;
      if (com06 && versao == DeclaracaoAnual::Versao::V06)
        continue; // its group is there
      EXPECT_FALSE(DeclaracaoAnual::Grava(*conn, ctx, outra, falha));
      EXPECT_TRUE(falha.startsWith(texto)) << falha.toStdString();
      EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DAnual")).toInt(), 1);
    }
    std::optional<Declaracao> lida = DeclaracaoAnual::Carrega(*conn, d.cabecalho.id, erro);
    ASSERT_TRUE(lida) << erro.toStdString();
    EXPECT_EQ(lida->cabecalho.codigo, d.cabecalho.codigo);
    EXPECT_EQ(lida->cabecalho.quadro6, 0);
    EXPECT_FALSE(lida->cabecalho.dataFacto.isValid());
    QList<DeclaracaoAnual::LinhaRendimento> esperadas = d.linhas;
    for (auto &l : esperadas) {
      if (!com06) {
        l.local.clear();
        l.rendAnosAnteriores = l.anosAnteriores = Money();
      }
      l.descontos = l.sindicato = l.retExtra = Money();
    }
    EXPECT_EQ(lida->linhas, esperadas);
    DeclaracaoAnual::Quadro4 q = lida->quadro4;
    ASSERT_TRUE(DeclaracaoAnual::CalculaQuadro4(*conn, d.cabecalho.id, q, erro)) << erro.toStdString();
    EXPECT_EQ(q[12], Money());
    exec(QStringLiteral("DELETE FROM DAnual"));
  }
}

// The columns the later file versions add to the holders' lines take no
// default, the surcharge's included: a line stored without them holds none,
// in a new year and in one made when they took 0.
TEST_P(DeclaracaoAnualTest, TheHoldersLinesLaterColumnsTakeNoDefault) {
  const QStringList posteriores{QStringLiteral("RendAnosAntAJDT"), QStringLiteral("NAnosAntAJDT"),
                                QStringLiteral("DescontosAJDT"), QStringLiteral("SindicatoAJDT"),
                                QStringLiteral("RetExtraAJDT")};
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const auto semValor = [&](const char *caso) {
    SCOPED_TRACE(caso);
    exec(QStringLiteral("DELETE FROM DAAnexoJDT"));
    exec(QStringLiteral("INSERT INTO DAAnexoJDT (IdDA, LinAJDT) VALUES (1, 1)"));
    for (const QString &c : posteriores) {
      const QVariant v = valor(QStringLiteral("SELECT %1 FROM DAAnexoJDT").arg(c));
      EXPECT_TRUE(v.isValid() && v.isNull()) << c.toStdString();
    }
  };
  semValor("a new year");
  // A year made when they took 0, brought to today's layout.
  TableDef antiga = *ano.table(QStringLiteral("DAAnexoJDT"));
  for (ColumnDef &c : antiga.columns)
    if (posteriores.contains(c.name))
      c.defaultSql = QStringLiteral("0");
  exec(QStringLiteral("DROP TABLE DAAnexoJDT"));
  for (const QString &sql : SchemaCatalogue::createStatements(antiga, conn->dialect()))
    exec(sql);
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 142, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  semValor("a year made before");
}

// Each version's window writes the lines' contributions, union dues and surcharge as its own file has them; the
// others stay null on a line without them, and a later version's line resaved in an older window keeps its amounts.
TEST_P(DeclaracaoAnualTest, EachVersionWritesItsOwnLineAmountsAndKeepsALaterOnes) {
  using DeclaracaoAnual::Versao;
  const struct {
    Versao versao;
    bool descontos, sobretaxa;
  } casos[] = {{Versao::V04, false, false},
               {Versao::V06, false, false},
               {Versao::V08, false, false},
               {Versao::V09, true, false},
               {Versao::V10, true, true}};
  for (const auto &c : casos) {
    SCOPED_TRACE(int(c.versao));
    Declaracao d = exemplo();
    d.cabecalho.codigo = QStringLiteral("V%1").arg(int(c.versao));
    DeclaracaoAnual::ColunasDaVersao(d, c.versao);
    QString erro;
    ASSERT_TRUE(DeclaracaoAnual::Grava(*conn, ctx, d, erro)) << erro.toStdString();
    const auto coluna = [&](const char *col, int linha) {
      return valor(QStringLiteral("SELECT %1 FROM DAAnexoJDT WHERE IdDA = ? AND LinAJDT = ?").arg(QLatin1String(col)),
                   {d.cabecalho.id, linha});
    };
    EXPECT_EQ(Money::fromVariant(coluna("DescontosAJDT", 1)), Money::fromInt(135));
    EXPECT_EQ(Money::fromVariant(coluna("SindicatoAJDT", 1)), Money::fromInt(12));
    EXPECT_EQ(Money::fromVariant(coluna("RetExtraAJDT", 1)), Money::fromRaw(50000));
    for (const char *col : {"DescontosAJDT", "SindicatoAJDT"}) {
      const QVariant v = coluna(col, 2);
      EXPECT_EQ(v.isNull(), !c.descontos) << col;
      if (c.descontos) {
        EXPECT_TRUE(Money::fromVariant(v).isZero()) << col;
      }
    }
    EXPECT_EQ(coluna("RetExtraAJDT", 2).isNull(), !c.sobretaxa);
  }
}

QV_INSTANTIATE_DB_TEST(DeclaracaoAnualTest);

} // namespace
