// Bank transfers on both engines: the slips a transfer takes and for what
// amount, registering (one transaction, marks on the slips, numbers from the
// counter) and cancelling, the refusals that write nothing, and the PS2 and
// SEPA files of a registered transfer compared byte for byte.
#include "TransferenciasTeste.h"

#include "core/FicheiroFixo.h"
#include "payroll/PayrollSchema.h"
#include "payslips/ConversorSEPA.h"
#include "payslips/FicheiroPS2.h"
#include "payslips/TransferenciasBancarias.h"
#include "payslips/TransferenciasSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace TransferenciasBancarias;
namespace T = TransferenciasTeste;

// Fixture for the database tests below. SetUp builds a company year filled by T::preenche, in
// which slips 101, 102 and 103 can be taken, 104 is open and 105 pays nothing; the helpers then
// register through `ctx` and `limites` and give slips, amounts and marks back as one string, so
// that a single comparison shows the whole state. A test that needs other limits or rights changes
// a copy.
class TransferenciasTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or an ASSERT in the base SetUp returns from that function alone, so the outcome has
    // to be asked again here; going on without a connection would dereference a null `conn`.
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    // Both schemas are registered before the catalogue is asked to create the year, since the
    // tests use the payroll tables and the transfer tables alike.
    PayrollSchema::registerSchema();
    TransferenciasSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // Fills `ids` as well as the tables. It has to run before `limites` is set, which copies
    // ids.conta below.
    ASSERT_TRUE(T::preenche(*conn, ids, erro)) << erro.toStdString();
    // The lines' IBAN columns, as the transfer window adds them when it opens.
    QString instrucao;
    // A year just created has no TemIBANExport, IBANExport or SwiftExport, and the tests below
    // read or change these columns, so they are added before the first registration.
    ASSERT_TRUE(TransferenciasSchema::ActualizaExportDetail(*conn, instrucao, erro)) << erro.toStdString();
    // A borrowed pointer: the fixture's `conn` keeps the ownership. Tests that play a second
    // workstation copy `ctx` and put a connection of their own in the copy.
    ctx.cn = conn.get();
    // Grants the one right `Direito` and refuses any other number. Tests of a user without rights
    // replace this function in a copy of `ctx`.
    ctx.utilizador.direitos = [](int n) { return n == Direito; };
    ctx.codUtilizador = QStringLiteral("RUI");
    // A fixed day, so that what is written from it can be compared: the master's Registo is
    // expected as 2026-04-02, apart from the transfer date of 2026-03-31.
    ctx.hoje = QDate(2026, 4, 2);
    limites.periodo = 3;
    limites.conta = ids.conta;
    // The chain puts 31 March in three fields, and the next line then moves the start of the range
    // to the 1st. In the opposite order the range would shrink to a single day.
    limites.data = limites.recibosDe = limites.recibosAte = QDate(2026, 3, 31);
    limites.recibosDe = QDate(2026, 3, 1);
  }

  // Registers with a Yes and the next number of a counter of the test's own.
  bool regista(const Limites &l, int &numero, QString &erro, bool sim = true) {
    // Only the two questions every registration here needs are answered; a test that wants the
    // progress or a question with side effects fills its own Perguntas and calls Regista directly.
    Perguntas p;
    p.confirma = [sim] { return sim; };
    // Incremented before it is returned: with `contador` at 40 the first transfer is 41. The
    // counter is a member so that a test can tell whether a refusal came before or after a number
    // was drawn.
    p.numeroNovo = [this] { return ++contador; };
    return Regista(ctx, l, p, numero, erro);
  }
  // For tests where registering is only the preparation. It uses EXPECT because an ASSERT cannot
  // stand in a function that returns a value; after a failure the test goes on with whatever
  // number was left in `n`, which starts at 0.
  int registada(const Limites &l) {
    int n = 0;
    QString erro;
    EXPECT_TRUE(regista(l, n, erro)) << erro.toStdString();
    return n;
  }
  // The transfer marks of every slip as number:ExportRec/ExportCRef, in slip order. "101:41/42" is
  // slip 101 taken by net-pay transfer 41 and by meal-card transfer 42; a 0 is a slip still free
  // for that kind of payment.
  QString marcas() {
    QStringList r;
    QSqlQuery q;
    EXPECT_TRUE(
        conn->query(q, QStringLiteral("SELECT NumRecibo, ExportRec, ExportCRef FROM Recibos ORDER BY NumRecibo")));
    while (q.next())
      r << QStringLiteral("%1:%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    return r.join(QLatin1Char(' '));
  }
  int conta(const QString &sql, const QVariantList &p = {}) { return conn->scalar(sql, p).toInt(); }
  // The selection as "slip=amount" pairs, in the order Selecciona gives them. With `mostrada` at 0
  // it lists what is free to take; with a transfer's number it also finds the slips that transfer
  // has marked. The ? signs in `filtro` take their values from `valores`.
  QString selecciona(const Limites &l, int mostrada = 0, const QString &filtro = QString(),
                     const QVariantList &valores = {}) {
    QList<Linha> linhas;
    QString erro;
    EXPECT_TRUE(Selecciona(*conn, l, mostrada, linhas, erro, filtro, valores)) << erro.toStdString();
    QStringList r;
    for (const Linha &x : linhas)
      r << QStringLiteral("%1=%2").arg(x.numRecibo).arg(x.valor.toString(2));
    return r.join(QLatin1Char(' '));
  }

  // Filled by T::preenche with the keys the database gave: tests use ids.ana, ids.bruno and
  // ids.conta instead of assuming key values.
  T::Ids ids;
  Contexto ctx;
  // The limits that take slips 101, 102 and 103: period 3, the account of ids.conta, slips of
  // March 2026.
  Limites limites;
  // Last number drawn. The golden SEPA file carries number 41, so the test that compares it must
  // make its first registration with this start value.
  int contador = 40;
};

TEST_P(TransferenciasTest, TheSelectionTakesProcessedSlipsOfTheAccountWithTheirNetOrMealCardAmount) {
  // Net pay = pay - deductions - unofficial deductions + VAT - meal card; open
  // slips and slips of no amount are never taken.
  EXPECT_EQ(selecciona(limites), "101=650.00 102=1000.05 103=750.10");
  // The three slips stay in reach of the same limits and only the payment changes: slip 102 drops
  // out because it has no meal-card amount.
  Limites refeicao = limites;
  refeicao.pagamento = CartaoRefeicao;
  EXPECT_EQ(selecciona(refeicao), "101=100.00 103=50.00");
  // Employee numbers compare as numbers: "10" is not between "1" and "2".
  Limites ate2 = limites;
  ate2.funcionarioDe = QStringLiteral("1");
  ate2.funcionarioAte = QStringLiteral("2");
  EXPECT_EQ(selecciona(ate2), "101=650.00 102=1000.05");
  Limites numeros = limites;
  // Equal ends select that one slip, so both ends of the range are included.
  numeros.reciboDe = 102;
  numeros.reciboAte = 102;
  EXPECT_EQ(selecciona(numeros), "102=1000.05");
  Limites datas = limites;
  // The slips are dated 31 March: ending the range one day earlier loses them all, while the
  // default range, which ends on the 31st itself, takes them.
  datas.recibosAte = QDate(2026, 3, 30);
  EXPECT_EQ(selecciona(datas), "");
  Limites outra = limites;
  outra.conta = ids.conta + 1;
  EXPECT_EQ(selecciona(outra), "");

  // A filter of the slip list selects by the columns it shows, the amount paid among them (its value
  // bound as the grid binds an amount).
  struct Filtro {
    // A condition as the slip list would pass it, its bound values, and the slips expected with
    // their amounts. The condition on TotalReceber works on the computed net pay: above 700 leaves
    // out slip 101 with its 650.00.
    const char *condicao;
    QVariantList valores;
    const char *recibos;
  } filtros[] = {{"TotalReceber > ?", {Money::fromInt(700).toVariant()}, "102=1000.05 103=750.10"},
                 {"TotalReceber < ?", {Money::fromInt(1000).toVariant()}, "101=650.00 103=750.10"},
                 {"NumRecibo = ?", {102}, "102=1000.05"},
                 {"Registo > ?", {QStringLiteral("2026-03-31")}, ""},
                 {"NomePessoa LIKE ?", {QStringLiteral("%")}, "101=650.00 102=1000.05 103=750.10"}};
  for (const Filtro &f : filtros)
    EXPECT_EQ(selecciona(limites, 0, QLatin1String(f.condicao), f.valores), QLatin1String(f.recibos)) << f.condicao;

  // Cases for NoIntervalo. "10" lies between "1" and "2" as text but not as a number, so it is
  // out; "007" equals "7"; "A12" is no number and compares as text. "zzzzzzzzzz" serves as an open
  // upper end, whereas an empty upper end leaves "10" out.
  struct Caso {
    const char *numero, *de, *ate;
    bool dentro;
  } casos[] = {{"10", "1", "2", false}, {"3", "1", "20", true},      {"10", "", "zzzzzzzzzz", true},
               {"007", "7", "7", true}, {"A12", "A10", "A20", true}, {"2", "10", "20", false},
               {"10", "", "", false},   {" ", "", " ", true},        {"5", "", "zzzzzzzzzz", true}};
  for (const Caso &c : casos)
    EXPECT_EQ(NoIntervalo(QLatin1String(c.numero), QLatin1String(c.de), QLatin1String(c.ate)), c.dentro)
        << c.numero << " " << c.de << ".." << c.ate;
}

// Follows two kinds of transfer over the same slips. The net-pay and meal-card marks are separate
// columns, so each registration or cancelling must change its own column and leave the other as it
// was.
TEST_P(TransferenciasTest, RegisteringMarksTheSlipsAndCancellingFreesThemForANewTransfer) {
  // Registering tells its progress, two steps a slip, up to the whole.
  QStringList passos;
  Perguntas p;
  p.confirma = [] { return true; };
  p.numeroNovo = [this] { return ++contador; };
  // Records each call as done/total, so that the test sees the order and number of the reports as
  // well as the last one.
  p.progresso = [&passos](int feitos, int total) { passos << QStringLiteral("%1/%2").arg(feitos).arg(total); };
  int n = 0;
  QString falha;
  ASSERT_TRUE(Regista(ctx, limites, p, n, falha)) << falha.toStdString();
  // Three slips at two steps each make 6. The reports come at the start, halfway and at the end;
  // the halfway report falls before the marks are written, which a test further down relies on to
  // step in between.
  EXPECT_EQ(passos.join(QLatin1Char(' ')), "0/6 3/6 6/6");
  EXPECT_EQ(n, 41);
  EXPECT_EQ(marcas(), "101:41/0 102:41/0 103:41/0 104:0/0 105:0/0");
  QSqlQuery q;
  ASSERT_TRUE(
      conn->query(q, QStringLiteral("SELECT TotalExport, FuncExport, DescExport, NIBExport, DataExport, "
                                    "ControloUser, Registo, CRefExport FROM ExportMaster WHERE NumExport = 41")));
  ASSERT_TRUE(q.next());
  // 650.00 + 1000.05 + 750.10. Compared as Money and not as text, since the two engines may give
  // the stored amount back in different forms.
  EXPECT_EQ(Money::fromVariant(q.value(0)), *Money::parse(QStringLiteral("2400.15")));
  EXPECT_EQ(q.value(1).toInt(), 3);
  EXPECT_EQ(q.value(2).toString(), "08");
  EXPECT_EQ(q.value(3).toString(), T::NibEmpresa);
  // The transfer date comes from limites.data, while Registo two checks below comes from ctx.hoje;
  // the two differ here so that a mix-up would show.
  EXPECT_EQ(q.value(4).toString(), "2026-03-31");
  EXPECT_EQ(q.value(5).toString(), "RUI");
  EXPECT_EQ(q.value(6).toString(), "2026-04-02");
  EXPECT_EQ(q.value(7).toInt(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportDetail WHERE NumExport = 41 AND TemIBANExport = 1")), 3);

  // Nothing is left to take: refused before a number is drawn.
  int outro = 0;
  QString erro;
  EXPECT_FALSE(regista(limites, outro, erro));
  EXPECT_EQ(erro, "Não existem valores a transferir para os limites indicados.");
  // Still 41: a number is drawn only once there is something to transfer, so a refusal of this
  // kind leaves no gap in the numbering.
  EXPECT_EQ(contador, 41);

  // A meal-card transfer takes the same slips and leaves the net-pay marks.
  Limites refeicao = limites;
  refeicao.pagamento = CartaoRefeicao;
  EXPECT_EQ(registada(refeicao), 42);
  EXPECT_EQ(marcas(), "101:41/42 102:41/0 103:41/42 104:0/0 105:0/0");
  // Slips 101 and 103 are already marked by 42, and would be missing without its number in the
  // call.
  EXPECT_EQ(selecciona(refeicao, 42), "101=100.00 103=50.00");

  // The list still holds the reports of the registration, made through the same p.progresso.
  passos.clear();
  ASSERT_TRUE(Anula(ctx, 41, erro, p.progresso)) << erro.toStdString();
  EXPECT_EQ(passos.join(QLatin1Char(' ')), "0/4 1/4 2/4 3/4 4/4");
  // ExportRec goes back to 0 on the three slips, and the 42 in ExportCRef stays: cancelling by
  // number clears only the column in which that transfer marked its slips.
  EXPECT_EQ(marcas(), "101:0/42 102:0/0 103:0/42 104:0/0 105:0/0");
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportDetail WHERE NumExport = 41")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportMaster WHERE NumExport = 41")), 0);
  // A transfer cancelled already: by its number there is nothing left to delete or clear.
  EXPECT_TRUE(Anula(ctx, 41, erro)) << erro.toStdString();
  EXPECT_TRUE(erro.isEmpty());
  EXPECT_EQ(marcas(), "101:0/42 102:0/0 103:0/42 104:0/0 105:0/0");
  // The same slips again, under a higher number.
  EXPECT_EQ(registada(limites), 43);
  // The number is 43 because the meal-card transfer drew 42; cancelling 41 did not make that
  // number available again.
  EXPECT_EQ(marcas(), "101:43/42 102:43/0 103:43/42 104:0/0 105:0/0");
  // Cancelling the meal-card transfer clears only its marks.
  ASSERT_TRUE(Anula(ctx, 42, erro)) << erro.toStdString();
  EXPECT_EQ(marcas(), "101:43/0 102:43/0 103:43/0 104:0/0 105:0/0");
}

// Each case spoils one thing and expects the refusal to leave both export tables empty and every
// mark at 0. The part after the loop holds what must not be refused: odd but full-length NIBs, and
// a user without the right.
TEST_P(TransferenciasTest, ARefusedRegistrationWritesNothing) {
  struct Caso {
    const char *nome;
    // Spoils the case's own copy of the limits, or the rows in the database, before the
    // registration is tried.
    std::function<void(Limites &)> muda;
    QString mensagem;
    // Whether the refusal comes after the counter was asked. Only the employee without a usable
    // NIB or IBAN is found that late; the other cases stop before a number is drawn.
    bool numeroGasto;
    // The answer to the confirmation. A No is a refusal without a message, so its case expects an
    // empty error.
    bool sim = true;
  };
  const Caso casos[] = {
      {"no period", [](Limites &l) { l.periodo = 0; }, QStringLiteral("Não seleccionou o Período de processamento!"),
       false},
      {"no account", [](Limites &l) { l.conta = 0; }, QStringLiteral("Não seleccionou a conta de origem!"), false},
      {"an empty period", [](Limites &l) { l.periodo = 4; },
       QStringLiteral("Não existem valores a transferir para os limites indicados."), false},
      {"the account's NIB of 20 digits",
       [this](Limites &) {
         // No WHERE, so the source account is changed whatever its key. An ASSERT that fails in
         // here leaves only this lambda, not the test.
         ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Conta SET NIBConta = '00350001000000000011'")));
       },
       QStringLiteral("NIB da Conta de Transferência é Inválido."), false},
      {"a No to the confirmation", [](Limites &) {}, QString(), false, false},
      {"an employee with a NIB of 20 and an IBAN of 24 characters",
       [this](Limites &) {
         // Both have to be wrong for the refusal, here each by one character: the NIB has 20
         // instead of 21 and the IBAN 24 instead of 25.
         ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET NIBContaBancoPessoa = '00070000123456789016', "
                                               "IBANContaPessoa = 'PT5100070000123456789016' WHERE IdPessoa = ?"),
                                {ids.bruno}));
       },
       QStringLiteral("Bruno Lopes com NIB e IBAN Incorrecto.\rTransferência foi abortada."), true},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    // Puts back what an earlier case may have spoiled, the account's NIB here and Bruno's NIB and
    // IBAN next. Without it a later case would be refused for an earlier case's reason.
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Conta SET NIBConta = ?"), {T::NibEmpresa}));
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET NIBContaBancoPessoa = ?, IBANContaPessoa = '' "
                                          "WHERE IdPessoa = ?"),
                           {T::NibBruno, ids.bruno}));
    Limites l = limites;
    c.muda(l);
    const int antes = contador;
    int n = 0;
    QString erro;
    EXPECT_FALSE(regista(l, n, erro, c.sim));
    EXPECT_EQ(erro, c.mensagem);
    // A number once drawn stays used even though the transfer is rolled back, so the numbering may
    // have gaps.
    EXPECT_EQ(contador, antes + (c.numeroGasto ? 1 : 0));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportMaster")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportDetail")), 0);
    EXPECT_EQ(marcas(), "101:0/0 102:0/0 103:0/0 104:0/0 105:0/0");
  }

  // Told by their length alone: NIBs of 21 characters whose check digits fail are registered, trimmed.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Conta SET NIBConta = ' 003500010000000000112 '")));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET NIBContaBancoPessoa = ' 000700001234567890161 ', "
                                        "IBANContaPessoa = '' WHERE IdPessoa = ?"),
                         {ids.bruno}));
  {
    int r = 0;
    QString e;
    ASSERT_TRUE(regista(limites, r, e, true)) << e.toStdString();
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NIBExport FROM ExportDetail WHERE NumRecibo = 102")).toString(),
              "000700001234567890161");
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NIBExport FROM ExportMaster")).toString(), "003500010000000000112");
    ASSERT_TRUE(Anula(ctx, r, e)) << e.toStdString();
    // The failing counter below is checked by an empty ExportMaster, so nothing of this
    // registration may remain.
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM ExportMaster")));
  }

  // A counter that fails.
  Perguntas p;
  p.confirma = [] { return true; };
  // A counter answers 0 when it cannot give a number. The registration takes that as an error
  // after the Yes and writes nothing.
  p.numeroNovo = [] { return 0; };
  int n = 0;
  QString erro;
  EXPECT_FALSE(Regista(ctx, limites, p, n, erro));
  EXPECT_EQ(erro, "Número Interno para transferência é Inválido.");
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportMaster")), 0);
  // The right is the menu's, asked as the window opens: registering and cancelling ask it no more.
  Contexto semDireito = ctx;
  // Writing the PS2 file of a transfer does ask the right, as a later test shows; registering and
  // cancelling must go through with every right refused.
  semDireito.utilizador.direitos = [](int) { return false; };
  p.numeroNovo = [] { return 7; };
  EXPECT_TRUE(Regista(semDireito, limites, p, n, erro)) << erro.toStdString();
  EXPECT_EQ(n, 7);
  EXPECT_TRUE(Anula(semDireito, 7, erro)) << erro.toStdString();
}

// Whether there is a slip to take is asked a page of slips at a time: one
// paying slip after many pages of slips outside the employee range is found,
// and none found asks nothing and draws no number.
TEST_P(TransferenciasTest, TheOnePayingSlipAfterManyPagesOfOthersIsFound) {
  // The 99 slips go in as one transaction, committed before the registration starts, so that the
  // registration works on stored rows and on a transaction of its own.
  DbTransaction tx(*conn);
  for (int n = 1; n <= 99; ++n) {
    // The summary row needs the key of its slip, which the database assigns; hence the insert that
    // returns IdRecibo.
    const int id = conn->insertReturningId(QStringLiteral("INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo, "
                                                          "EstadoRecibo, Registo, IdContaB, IdContaRef) "
                                                          "VALUES (?, ?, 3, 1, '2026-03-31', ?, ?)"),
                                           {n, ids.ana, ids.conta, ids.conta}, QStringLiteral("IdRecibo"))
                       .toInt();
    ASSERT_GT(id, 0) << conn->lastError().toStdString();
    // A pay of 10 gives these slips a net amount, so that the employee number is the only thing
    // that keeps them out. Had they no amount, they would be passed over for another reason and
    // the test would prove less.
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, TAbonos) VALUES (?, 10)"), {id}));
  }
  ASSERT_TRUE(tx.commit());
  Limites l = limites;
  // Employee 10 is Carla, whose one slip is 103: it comes after the 99 slips of Ana added above.
  l.funcionarioDe = l.funcionarioAte = QStringLiteral("10");
  EXPECT_EQ(registada(l), 41);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE ExportRec = 41")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT ExportRec FROM Recibos WHERE NumRecibo = 103")), 41);
  // No slip belongs to employee 11, so the search has to run to the last page before it can tell
  // there is nothing.
  l.funcionarioDe = l.funcionarioAte = QStringLiteral("11");
  int n = 0;
  QString erro;
  bool perguntou = false;
  Perguntas p;
  // The assignment is also the answer: it notes that the question was asked and says Yes. Had the
  // question been asked by mistake, the registration would go on and the checks below would fail.
  p.confirma = [&perguntou] { return perguntou = true; };
  p.numeroNovo = [this] { return ++contador; };
  EXPECT_FALSE(Regista(ctx, l, p, n, erro));
  EXPECT_EQ(erro, QStringLiteral("Não existem valores a transferir para os limites indicados."));
  EXPECT_FALSE(perguntou);
  EXPECT_EQ(contador, 41);
}

TEST_P(TransferenciasTest, ASlipTakenByAnotherWorkstationMeanwhileIsNotTakenTwice) {
  // While the clerk is asked to confirm, another workstation registers the
  // same slips: the selection read inside the transaction finds nothing left.
  Perguntas p;
  // The confirmation comes between the first look at the slips and the registration's transaction,
  // so a whole second registration can run inside it. The question must stay outside that
  // transaction: on SQLite the other connection could not write while this one held the write
  // lock.
  p.confirma = [this] {
    std::unique_ptr<DbConnection> outra = DbConnection::open(testdb::connectionString(engine(), dbName));
    EXPECT_TRUE(outra);
    Contexto c2 = ctx;
    c2.cn = outra.get();
    Perguntas q;
    q.confirma = [] { return true; };
    // 90 here and 91 for the outer registration, so the marks tell which of the two took the
    // slips.
    q.numeroNovo = [] { return 90; };
    int n = 0;
    QString erro;
    EXPECT_TRUE(Regista(c2, limites, q, n, erro)) << erro.toStdString();
    return true;
  };
  p.numeroNovo = [] { return 91; };
  int n = 0;
  QString erro;
  EXPECT_FALSE(Regista(ctx, limites, p, n, erro));
  EXPECT_EQ(erro, "Não existem valores a transferir para os limites indicados.");
  // The marks are the other workstation's, and with three lines in ExportDetail they show that the
  // late registration neither overwrote nor added anything.
  EXPECT_EQ(marcas(), "101:90/0 102:90/0 103:90/0 104:0/0 105:0/0");
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportDetail")), 3);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportMaster WHERE NumExport = 91")), 0);
}

// Differs from the test before in its moment: there the selection itself finds nothing left, here
// the slips were selected and the clash appears only when the marks are written.
TEST_P(TransferenciasTest, ASlipMarkedByAnotherWorkstationAfterTheSelectionStopsTheRegistration) {
  // Another workstation marks a slip after it was selected and before the
  // marks are written: the count of the marks tells, the slip is named and
  // nothing is kept. SQLite lets no other workstation write meanwhile.
  if (engine() != DbEngine::PostgreSQL)
    GTEST_SKIP() << "only PostgreSQL lets another connection write during the registration";
  bool marcou = false;
  Perguntas p;
  p.confirma = [] { return true; };
  p.numeroNovo = [] { return 60; };
  // The progress report serves as the way into the middle of the transaction. At 3 of 6 the slips
  // have been selected and their marks not yet written, and `marcou` lets the other workstation
  // step in just once.
  p.progresso = [this, &marcou](int feitos, int total) {
    if (marcou || feitos != total / 2)
      return;
    marcou = true;
    std::unique_ptr<DbConnection> outra = DbConnection::open(testdb::connectionString(engine(), dbName));
    ASSERT_TRUE(outra);
    // Runs on the same thread as the registration. If the registration already held a lock on slip
    // 102 at this point, this update would wait for a transaction that is itself waiting for the
    // callback to return.
    EXPECT_TRUE(outra->exec(QStringLiteral("UPDATE Recibos SET ExportRec = 77 WHERE NumRecibo = 102")))
        << outra->lastError().toStdString();
  };
  int n = 0;
  QString erro;
  EXPECT_FALSE(Regista(ctx, limites, p, n, erro));
  EXPECT_TRUE(marcou);
  EXPECT_EQ(erro, "O recibo nº 102 de Bruno Lopes já está noutra transferência.\rTransferência foi abortada.");
  // The number 60 was drawn but is not handed to the caller, who would otherwise take it for a
  // registered transfer.
  EXPECT_EQ(n, 0);
  // Mark 77 belongs to the other workstation and survives the rollback; 101 and 103 are free
  // again.
  EXPECT_EQ(marcas(), "101:0/0 102:77/0 103:0/0 104:0/0 105:0/0");
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportDetail")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportMaster")), 0);
}

TEST_P(TransferenciasTest, TwoWorkstationsRegisteringTheSameSlipsAtOnceMakeOneTransfer) {
  // Both have previewed and confirmed; they begin together, each on its own
  // connection: one takes the slips, the other finds them taken or gone.
  std::atomic<int> prontos{0};
  // Atomic because both threads draw from it. Which of 71 and 72 ends up on the slips depends on
  // who wins.
  std::atomic<int> numeros{70};
  QStringList erros[2];
  // Each thread writes only the elements of its own index, and the main thread reads them after
  // both joins, so no lock is needed.
  bool ok[2] = {false, false};
  const QString ligacao = testdb::connectionString(engine(), dbName);
  auto posto = [&](int i) {
    std::unique_ptr<DbConnection> c = DbConnection::open(ligacao);
    if (!c)
      return;
    // A copy of the context per thread, each with its own connection; the fixture's `ctx` and
    // `limites` are only read while the threads run.
    Contexto cx = ctx;
    cx.cn = c.get();
    Perguntas p;
    p.confirma = [&prontos] {
      ++prontos;
      while (prontos.load() < 2)
        std::this_thread::yield();
      return true;
    };
    p.numeroNovo = [&numeros] { return ++numeros; };
    int n = 0;
    QString erro;
    ok[i] = Regista(cx, limites, p, n, erro);
    erros[i] << erro;
  };
  std::thread a(posto, 0), b(posto, 1);
  a.join();
  b.join();
  // Exactly one succeeds: the check fails both when two transfers were made and when none was.
  EXPECT_NE(ok[0], ok[1]) << erros[0].join(QString()).toStdString() << " / " << erros[1].join(QString()).toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportMaster")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ExportDetail")), 3);
  // The winner's number cannot be known beforehand, so it is read from the one master row and then
  // expected on the three slips.
  const int numero = conta(QStringLiteral("SELECT NumExport FROM ExportMaster"));
  EXPECT_EQ(marcas(), QStringLiteral("101:%1/0 102:%1/0 103:%1/0 104:0/0 105:0/0").arg(numero));
}

// ---------------------------------------------------------------- the files

TEST(FicheiroPS2Declaracoes, EveryRecordOfTheFourLayoutsIsSound) {
  using FicheiroPS2::Layout;
  // defeito() gives an empty text for a record whose declared fields are sound, so a layout
  // changed wrongly is caught here by name, before any golden file is compared.
  for (Layout l : {Layout::Standard, Layout::CGD, Layout::BCP, Layout::Escudo}) {
    EXPECT_EQ(FicheiroPS2::Cabecalho(l).defeito(), "") << int(l);
    EXPECT_EQ(FicheiroPS2::Final(l).defeito(), "") << int(l);
    EXPECT_EQ(FicheiroPS2::Detalhe(l, 30).defeito(), "") << int(l);
  }
  EXPECT_EQ(FicheiroPS2::Detalhe(Layout::Escudo).defeito(), "");
}

TEST(FicheiroPS2Escudo, TheOldLayoutWritesWholeEscudosAndNamesAsTheyAre) {
  FicheiroPS2::Ordem o;
  o.layout = FicheiroPS2::Layout::Escudo;
  o.codigo = QStringLiteral("12"); // the escudo layout always writes 08
  o.nib = T::NibEmpresa;
  o.data = QDate(2026, 3, 31);
  // The list mixes a whole amount, amounts with a fraction and a payment of nothing, which are the
  // cases where a layout of whole escudos has to decide what it writes.
  o.pagamentos = {{QStringLiteral("Ana Conceição"), {}, T::NibAna, *Money::parse(QStringLiteral("650"))},
                  {QStringLiteral("Bruno Lopes"), {}, T::NibBruno, *Money::parse(QStringLiteral("1000.50"))},
                  {QStringLiteral("Nobody"), {}, T::NibBruno, Money()},
                  {T::NomeCarla, {}, T::NibCarla, *Money::parse(QStringLiteral("750.10"))}};
  FicheiroFixo f;
  QString erro;
  ASSERT_TRUE(FicheiroPS2::Monta(o, f, erro)) << erro.toStdString();
  EXPECT_EQ(f.bytes(), T::ficheiro(T::Escudo));
}

// A line's amount is written in cents rounded half to the even cent, and the
// trailer's total is the sum of the amounts as written; a line of 0.004 is
// above 0: written with 0 cents and counted.
TEST(FicheiroPS2Euro, AmountsRoundHalfToTheEvenCentAndTheTotalSumsThemAsWritten) {
  using FicheiroPS2::Layout;
  for (Layout l : {Layout::Standard, Layout::CGD, Layout::BCP}) {
    FicheiroPS2::Ordem o;
    o.layout = l;
    o.nib = T::NibEmpresa;
    o.data = QDate(2026, 3, 31);
    // In cents these are 1012.5, 1013.5 and 0.4. Half to even gives 1012, 1014 and 0, while
    // rounding halves up would give 1013 for the first.
    o.pagamentos = {
        {QStringLiteral("Ana"), QStringLiteral("123456789"), T::NibAna, *Money::parse(QStringLiteral("10.125"))},
        {QStringLiteral("Bruno"), QStringLiteral("123456789"), T::NibBruno, *Money::parse(QStringLiteral("10.135"))},
        {QStringLiteral("Carla"), QStringLiteral("123456789"), T::NibCarla, *Money::parse(QStringLiteral("0.004"))}};
    FicheiroFixo f;
    QString erro;
    ASSERT_TRUE(FicheiroPS2::Monta(o, f, erro)) << int(l) << " " << erro.toStdString();
    QStringList valores;
    for (const QString &linha : f.textoLinhas())
      if (linha.startsWith(QLatin1String("PS22")))
        valores << linha.mid(30, 13);
    EXPECT_EQ(valores, (QStringList{"0000000001012", "0000000001014", "0000000000000"})) << int(l);
    const QString trailer = f.textoLinhas().last();
    // The trailer has the count in 20 digits from 9 and then the total in 13: 1012 + 1014 + 0 =
    // 2026.
    EXPECT_EQ(trailer.mid(29, 13), QStringLiteral("0000000002026")) << int(l);
    EXPECT_EQ(trailer.mid(9, 20).toInt(), 3) << int(l);
  }
}

TEST_P(TransferenciasTest, EachPS2LayoutOfARegisteredTransferMatchesItsGoldenFile) {
  const int n = registada(limites);
  // A name and a NIB stored with blanks around them are written without them.
  ASSERT_TRUE(conn->exec(
      QStringLiteral("UPDATE Funcionario SET NomePessoa = ' ' || NomePessoa || '  ' WHERE IdPessoa = ?"), {ids.ana}));
  // Changed after the registration, because the file takes its NIB from the stored line and not
  // from the employee's record.
  ASSERT_TRUE(conn->exec(
      QStringLiteral("UPDATE ExportDetail SET NIBExport = '  ' || NIBExport || ' ' WHERE IdPessoa = ?"), {ids.bruno}));
  QTemporaryDir pasta;
  using FicheiroPS2::Layout;
  const struct {
    Layout layout;
    // A reference to the golden lines kept in TransferenciasTeste; nothing is copied.
    const QStringList &linhas;
  } casos[] = {{Layout::Standard, T::Standard}, {Layout::CGD, T::CGD}, {Layout::BCP, T::BCP}};
  for (const auto &c : casos) {
    SCOPED_TRACE(int(c.layout));
    // A long path keeps its last 50 characters, without its ending.
    const QString base = pasta.filePath(QStringLiteral("uma pasta com um nome bem comprido para o caminho passar "
                                                       "os cinquenta/transf%1")
                                            .arg(int(c.layout)));
    // The path goes through a folder that a fresh temporary directory does not have.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(base).path()));
    QString erro;
    ASSERT_TRUE(FicheiroPS2::EscreveTransferencia(ctx, n, c.layout, base + QStringLiteral(".ps2"), erro))
        << erro.toStdString();
    const QByteArray b = T::le(base + QStringLiteral(".ps2"));
    EXPECT_EQ(b, T::ficheiro(c.linhas));
    // Splitting leaves an empty piece after the last line break, which is passed over; every other
    // piece must have the same fixed length.
    for (const QByteArray &linha : b.split('\n')) {
      if (!linha.isEmpty()) {
        EXPECT_EQ(linha.size(), 81) << linha.constData();
      }
    }
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT FileExport FROM ExportMaster WHERE NumExport = ?"), {n}).toString(),
              base.right(50));
    // Checks the expectation itself: the cut at 50 characters falls inside the long folder name,
    // so the end of the path is kept.
    EXPECT_TRUE(base.right(50).endsWith(QStringLiteral("os cinquenta/transf%1").arg(int(c.layout))));
  }
}

TEST_P(TransferenciasTest, APS2FileThatWouldNotPayTheTransferIsNotWritten) {
  // This transfer is deleted by the first case of the loop. Its number is used again at the end as
  // one that no longer exists.
  const int n = registada(limites);
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("t.PS2"));
  struct Caso {
    const char *nome;
    const char *sql;
    QString mensagem;
  } casos[] = {
      {"a code of one character", "UPDATE ExportMaster SET DescExport = '8'",
       QStringLiteral("O código de operação \"8\" tem de ter 2 caracteres: o ficheiro não foi gerado.")},
      {"a line's amount changed", "UPDATE ExportDetail SET ValorExport = 600 WHERE NumRecibo = 101",
       QStringLiteral("O ficheiro teria 3 movimentos no total de 2350.15, e a transferência tem 3 no total de "
                      "2400.15: o ficheiro não foi gerado.")},
      {"a line's amount made 0, which no file pays", "UPDATE ExportDetail SET ValorExport = 0 WHERE NumRecibo = 101",
       QStringLiteral("O ficheiro teria 2 movimentos no total de 1750.15, e a transferência tem 3 no total de "
                      "2400.15: o ficheiro não foi gerado.")},
      {"a line gone", "DELETE FROM ExportDetail WHERE NumRecibo = 101",
       QStringLiteral("O ficheiro teria 2 movimentos no total de 1750.15, e a transferência tem 3 no total de "
                      "2400.15: o ficheiro não foi gerado.")},
      {"the company's NIB", "UPDATE ExportMaster SET NIBExport = '0035'", QStringLiteral("NIB da Empresa inválido.")},
      {"the company's NIB of 22 characters", "UPDATE ExportMaster SET NIBExport = '0035000100000000001110'",
       QStringLiteral("NIB da Empresa inválido.")},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM ExportDetail")));
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM ExportMaster")));
    // Frees the slips by hand, since the rows were deleted without cancelling. With the old marks
    // left in place the next registration would find nothing to transfer.
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Recibos SET ExportRec = 0")));
    const int m = registada(limites);
    ASSERT_TRUE(conn->exec(QString::fromLatin1(c.sql)));
    QString erro;
    EXPECT_FALSE(FicheiroPS2::EscreveTransferencia(ctx, m, FicheiroPS2::Layout::Standard, caminho, erro));
    EXPECT_TRUE(erro.contains(c.mensagem)) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(caminho));
    // The master keeps no file name either, so a refused file does not look like one that was
    // written.
    EXPECT_TRUE(conn->scalar(QStringLiteral("SELECT FileExport FROM ExportMaster")).toString().isEmpty());
  }
  QString erro;
  EXPECT_FALSE(FicheiroPS2::EscreveTransferencia(ctx, n, FicheiroPS2::Layout::Standard, caminho, erro));
  EXPECT_EQ(erro, "Registo da Transferência não encontrado.");
  Contexto semDireito = ctx;
  semDireito.utilizador.direitos = [](int) { return false; };
  // The transfer `n` is gone, yet the error is the missing right: the right is asked before the
  // transfer is looked up.
  EXPECT_FALSE(FicheiroPS2::EscreveTransferencia(semDireito, n, FicheiroPS2::Layout::Standard, caminho, erro));
  EXPECT_EQ(erro, SemDireito());
}

// A NIB is told by its length alone: one not of 21 characters leaves its line out with a notice and the file pays
// the others; one of 21 characters is written as it stands, its check digits not verified.
TEST_P(TransferenciasTest, ALineWhoseNIBHasNot21CharactersIsLeftOutAndTheRestIsPaid) {
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("t.PS2"));
  const QString fora = QStringLiteral("Bruno Lopes\rC/ NIB Incorrecto! Não foi colocado em Ficheiro");
  struct Caso {
    const char *nome;
    const char *nib;     // line 102's
    const char *detalhe; // what the file writes of it, or nothing when it is left out
    const char *trailer; // count and total
    QStringList avisos;
  } casos[] = {
      {"20 digits", "00070000123456789016", nullptr, "000000000000000000020000000140010", {fora}},
      {"22 digits", "0007000012345678901600", nullptr, "000000000000000000020000000140010", {fora}},
      {"none", "", nullptr, "000000000000000000020000000140010", {fora}},
      {"21 with wrong check digits",
       "000700001234567890161",
       "PS22080000007000012345678901610000000100005",
       "000000000000000000030000000240015",
       {}},
      {"21 of any kind",
       "0007 0000 1234567890X",
       "PS22080000007 0000 1234567890X",
       "000000000000000000030000000240015",
       {}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM ExportDetail")));
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM ExportMaster")));
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Recibos SET ExportRec = 0")));
    const int n = registada(limites);
    // Set on the stored line after registering: the check at registration looks at the employee,
    // and this test is about what the file does with the line.
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ExportDetail SET NIBExport = ? WHERE NumRecibo = 102"),
                           {QString::fromLatin1(c.nib)}));
    QString erro;
    QStringList avisos;
    // The file is written although it pays less than the master's total. A line left out for its
    // NIB is told by its notice and does not count as the mismatch that refuses the file in the
    // test before.
    ASSERT_TRUE(FicheiroPS2::EscreveTransferencia(ctx, n, FicheiroPS2::Layout::Standard, caminho, erro,
                                                  [&avisos](const QString &m) { avisos << m; }))
        << erro.toStdString();
    EXPECT_EQ(avisos, c.avisos);
    const QByteArray f = T::le(caminho);
    EXPECT_EQ(f.count("PS22"), c.detalhe ? 3 : 2);
    if (c.detalhe) {
      EXPECT_TRUE(f.contains(c.detalhe)) << f.constData();
    }
    EXPECT_TRUE(f.contains(QByteArray("PS2908000") + c.trailer)) << f.constData();
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT FileExport FROM ExportMaster")).toString(),
              pasta.filePath("t").right(50));
  }
}

// The file expected for transfer 41 made on 2026-04-02 at 09:30. Bruno's payment has no CdtrAgt
// because his line has no BIC, and each EndToEndId joins the transfer's number and the slip's. The
// count and the total stand both in the group header and in the payment block.
const char *const kSepa = R"(<?xml version="1.0" encoding="UTF-8"?>
<Document xmlns="urn:iso:std:iso:20022:tech:xsd:pain.001.001.03">
  <CstmrCdtTrfInitn>
    <GrpHdr>
      <MsgId>QVT-41-20260402093000</MsgId>
      <CreDtTm>2026-04-02T09:30:00</CreDtTm>
      <NbOfTxs>3</NbOfTxs>
      <CtrlSum>2400.15</CtrlSum>
      <InitgPty>
        <Nm>Padaria Sao Joao, Lda.</Nm>
        <Id>
          <OrgId>
            <Othr>
              <Id>501234567</Id>
            </Othr>
          </OrgId>
        </Id>
      </InitgPty>
    </GrpHdr>
    <PmtInf>
      <PmtInfId>TRF-41</PmtInfId>
      <PmtMtd>TRF</PmtMtd>
      <BtchBookg>true</BtchBookg>
      <NbOfTxs>3</NbOfTxs>
      <CtrlSum>2400.15</CtrlSum>
      <PmtTpInf>
        <SvcLvl>
          <Cd>SEPA</Cd>
        </SvcLvl>
        <CtgyPurp>
          <Cd>SALA</Cd>
        </CtgyPurp>
      </PmtTpInf>
      <ReqdExctnDt>2026-03-31</ReqdExctnDt>
      <Dbtr>
        <Nm>Padaria Sao Joao, Lda.</Nm>
        <PstlAdr>
          <Ctry>PT</Ctry>
          <AdrLine>Rua Direita, 10</AdrLine>
          <AdrLine>3000-100 Coimbra</AdrLine>
        </PstlAdr>
      </Dbtr>
      <DbtrAcct>
        <Id>
          <IBAN>PT50003500010000000000111</IBAN>
        </Id>
        <Ccy>EUR</Ccy>
      </DbtrAcct>
      <DbtrAgt>
        <FinInstnId>
          <BIC>TOTAPTPL</BIC>
        </FinInstnId>
      </DbtrAgt>
      <ChrgBr>SLEV</ChrgBr>
      <CdtTrfTxInf>
        <PmtId>
          <EndToEndId>QVT-41-101</EndToEndId>
        </PmtId>
        <Amt>
          <InstdAmt Ccy="EUR">650.00</InstdAmt>
        </Amt>
        <CdtrAgt>
          <FinInstnId>
            <BIC>CGDIPTPL</BIC>
          </FinInstnId>
        </CdtrAgt>
        <Cdtr>
          <Nm>Ana Conceicao</Nm>
        </Cdtr>
        <CdtrAcct>
          <Id>
            <IBAN>PT50003300004531234567815</IBAN>
          </Id>
        </CdtrAcct>
        <Purp>
          <Cd>SALA</Cd>
        </Purp>
        <RmtInf>
          <Ustrd>Vencimento recibo 101</Ustrd>
        </RmtInf>
      </CdtTrfTxInf>
      <CdtTrfTxInf>
        <PmtId>
          <EndToEndId>QVT-41-102</EndToEndId>
        </PmtId>
        <Amt>
          <InstdAmt Ccy="EUR">1000.05</InstdAmt>
        </Amt>
        <Cdtr>
          <Nm>Bruno Lopes</Nm>
        </Cdtr>
        <CdtrAcct>
          <Id>
            <IBAN>PT50000700001234567890160</IBAN>
          </Id>
        </CdtrAcct>
        <Purp>
          <Cd>SALA</Cd>
        </Purp>
        <RmtInf>
          <Ustrd>Vencimento recibo 102</Ustrd>
        </RmtInf>
      </CdtTrfTxInf>
      <CdtTrfTxInf>
        <PmtId>
          <EndToEndId>QVT-41-103</EndToEndId>
        </PmtId>
        <Amt>
          <InstdAmt Ccy="EUR">750.10</InstdAmt>
        </Amt>
        <CdtrAgt>
          <FinInstnId>
            <BIC>BCOMPTPL</BIC>
          </FinInstnId>
        </CdtrAgt>
        <Cdtr>
          <Nm>Carla Goncalves Ribeiro da Silva Mendes Antunes</Nm>
        </Cdtr>
        <CdtrAcct>
          <Id>
            <IBAN>PT50001000009876543210903</IBAN>
          </Id>
        </CdtrAcct>
        <Purp>
          <Cd>SALA</Cd>
        </Purp>
        <RmtInf>
          <Ustrd>Vencimento recibo 103</Ustrd>
        </RmtInf>
      </CdtTrfTxInf>
    </PmtInf>
  </CstmrCdtTrfInitn>
</Document>
)";

// The creation moment is the one part of the file that changes from run to run.
QByteArray semMomento(QByteArray xml) {
  // Only the message id ends in 14 digits, so an EndToEndId such as QVT-41-101 is left in place
  // and still compared. The transfer's number inside the message id is replaced together with the
  // moment.
  static const QRegularExpression m(QStringLiteral("QVT-(\\d+)-\\d{14}|<CreDtTm>[^<]*</CreDtTm>"));
  return QString::fromUtf8(xml).replace(m, QStringLiteral("[momento]")).toUtf8();
}

// Names in the SEPA character set: letters lose their accents (however deep
// the accent goes), anything else becomes a space, runs of spaces one.
TEST(TextoSepaTest, NamesAreWrittenInTheSepaCharacterSet) {
  // "Ø" is a letter of its own and not an O with an accent, so it becomes a space. The limit
  // applies after the runs of blanks are reduced: "  Ana   Maria  " cut at 6 is "Ana Ma".
  struct Caso {
    const char *texto;
    int maximo;
    const char *sepa;
  } casos[] = {{"Conceição Gonçalves", 70, "Conceicao Goncalves"},
               {"Ấnh Ǖ Nguyễn", 70, "Anh U Nguyen"},
               {"Jürgen Øster & Co.", 70, "Jurgen ster Co."},
               {"e\u0301lia  (filha)", 70, "elia (filha)"},
               {"  Ana   Maria  ", 6, "Ana Ma"},
               {"Ñuño/Pérez-O'Neil?", 70, "Nuno/Perez-O'Neil?"}};
  for (const Caso &c : casos)
    EXPECT_EQ(ConversorSEPA::TextoSEPA(QString::fromUtf8(c.texto), c.maximo), QString::fromUtf8(c.sepa)) << c.texto;
}

TEST_P(TransferenciasTest, TheSepaFileOfARegisteredTransferMatchesItsGoldenFile) {
  const int n = registada(limites);
  QString erro;
  // The company table is not part of a new year, and the company can only be registered once it
  // exists.
  ASSERT_TRUE(TransferenciasSchema::CriaTabelaSEPA(*conn, erro)) << erro.toStdString();
  ASSERT_TRUE(
      ConversorSEPA::RegistaEmpresa(*conn,
                                    {QStringLiteral("Padaria São João, Lda."), QStringLiteral("Rua Direita, 10"),
                                     QStringLiteral("3000-100 Coimbra"), QStringLiteral("501234567"), QString()},
                                    erro))
      << erro.toStdString();
  // The country was passed empty: Portugal is filled in.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Pais FROM EmpSEPA")).toString(), "PT");
  // An apostrophe of the company's texts is kept as "´".
  ASSERT_TRUE(
      ConversorSEPA::RegistaEmpresa(*conn,
                                    {QStringLiteral("Padaria D'Ouro"), QStringLiteral("Rua Direita, 10"),
                                     QStringLiteral("3000-100 Coimbra"), QStringLiteral("501234567"), QString()},
                                    erro));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Nome FROM EmpSEPA")).toString(), QStringLiteral("Padaria D´Ouro"));
  // Puts the plain name back for the golden file. Registering again replaces the company, so the
  // table still holds one row at the check further down.
  ASSERT_TRUE(
      ConversorSEPA::RegistaEmpresa(*conn,
                                    {QStringLiteral("Padaria São João, Lda."), QStringLiteral("Rua Direita, 10"),
                                     QStringLiteral("3000-100 Coimbra"), QStringLiteral("501234567"), QString()},
                                    erro));
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("t.xml"));
  // The moment is passed in, not read from the clock, which is what allows the file to be compared
  // whole.
  const QDateTime agora(QDate(2026, 4, 2), QTime(9, 30));
  ASSERT_TRUE(ConversorSEPA::Converte(ctx, n, agora, caminho, erro)) << erro.toStdString();
  EXPECT_EQ(QString::fromUtf8(T::le(caminho)).toStdString(), std::string(kSepa));
  // Written at another moment, only the moment differs.
  ASSERT_TRUE(ConversorSEPA::Converte(ctx, n, agora.addSecs(3600), caminho, erro));
  EXPECT_EQ(semMomento(T::le(caminho)), semMomento(QByteArray(kSepa)));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EmpSEPA")), 1);
  // A transfer date kept day first, as older transfers have it, is still the
  // execution date the bank reads; one that is no date writes no file.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ExportMaster SET DataExport = '31-03-2026'")));
  ASSERT_TRUE(ConversorSEPA::Converte(ctx, n, agora, caminho, erro)) << erro.toStdString();
  EXPECT_EQ(QString::fromUtf8(T::le(caminho)).toStdString(), std::string(kSepa));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ExportMaster SET DataExport = '31/03/26'")));
  // The earlier conversions left a file here, and without removing it the check that none is
  // written would mean nothing.
  QFile::remove(caminho);
  EXPECT_FALSE(ConversorSEPA::Converte(ctx, n, agora, caminho, erro));
  EXPECT_EQ(erro, "A data da transferência (31/03/26) não é válida: o ficheiro SEPA não foi gerado.");
  EXPECT_FALSE(QFile::exists(caminho));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ExportMaster SET DataExport = '2026-03-31'")));

  // The company account's BIC missing; an employee without a sound IBAN or NIB.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Conta SET SwiftConta = ''")));
  QFile::remove(caminho);
  EXPECT_FALSE(ConversorSEPA::Converte(ctx, n, agora, caminho, erro));
  EXPECT_EQ(erro, "A conta de origem da transferência não tem IBAN válido e BIC: o ficheiro SEPA não foi gerado.");
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Conta SET SwiftConta = 'TOTAPTPL'")));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ExportDetail SET NIBExport = '1' WHERE NumRecibo = 102")));
  // One creditor that cannot be paid refuses the whole SEPA file, unlike the PS2 file, which
  // leaves that line out with a notice.
  EXPECT_FALSE(ConversorSEPA::Converte(ctx, n, agora, caminho, erro));
  EXPECT_EQ(erro, "Bruno Lopes: o IBAN e o NIB não são válidos. O ficheiro SEPA não foi gerado.");
  // A line gone since the transfer was registered.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ExportDetail SET NIBExport = ? WHERE NumRecibo = 102"), {T::NibBruno}));
  // Without Carla's 750.10 the lines add up to 1650.05, and the master still says 3 and 2400.15.
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM ExportDetail WHERE NumRecibo = 103")));
  EXPECT_FALSE(ConversorSEPA::Converte(ctx, n, agora, caminho, erro));
  EXPECT_EQ(erro, "As linhas da transferência (2 no total de 1650.05) não são as registadas (3 no total de 2400.15): "
                  "o ficheiro SEPA não foi gerado.");
  EXPECT_FALSE(QFile::exists(caminho));
}

// A line the bank could not pay as written (a creditor without a name, a BIC
// not in ISO 9362's form) and a company BIC likewise refuse the whole file,
// naming whom: nothing is written, not even over an older file.
TEST_P(TransferenciasTest, ASepaFileWithANamelessCreditorOrAMalformedBicIsNotWritten) {
  const int n = registada(limites);
  QString erro;
  ASSERT_TRUE(TransferenciasSchema::CriaTabelaSEPA(*conn, erro)) << erro.toStdString();
  // Registered without an address: the conversions below succeed all the same, so the address is
  // optional.
  ASSERT_TRUE(ConversorSEPA::RegistaEmpresa(
      *conn, {QStringLiteral("Padaria São João, Lda."), QString(), QString(), QStringLiteral("501234567"), QString()},
      erro))
      << erro.toStdString();
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("t.xml"));
  const QDateTime agora(QDate(2026, 4, 2), QTime(9, 30));
  struct Caso {
    // The change that spoils the file, the one that undoes it, and the message expected.
    const char *sql;
    const char *desfaz;
    const char *erro;
  };
  // The two names come out empty in the SEPA character set. A BIC has 8 or 11 characters, so the
  // nine of CGDIPTPLX are refused; the company's BIC is shown in the message without the blanks it
  // was stored with.
  const Caso casos[] = {
      {"UPDATE Funcionario SET NomePessoa = '' WHERE NumPessoa = '2'",
       "UPDATE Funcionario SET NomePessoa = 'Bruno Lopes' WHERE NumPessoa = '2'",
       "O funcionário nº 2 (recibo 102) não tem nome: o ficheiro SEPA não foi gerado."},
      // Blanks and signs only are no name in the bank's character set.
      {"UPDATE Funcionario SET NomePessoa = ' & ' WHERE NumPessoa = '2'",
       "UPDATE Funcionario SET NomePessoa = 'Bruno Lopes' WHERE NumPessoa = '2'",
       "O funcionário nº 2 (recibo 102) não tem nome: o ficheiro SEPA não foi gerado."},
      {"UPDATE ExportDetail SET SwiftExport = 'BCOMPT1L' WHERE NumRecibo = 102",
       "UPDATE ExportDetail SET SwiftExport = '' WHERE NumRecibo = 102",
       "Bruno Lopes: o BIC BCOMPT1L não é válido. O ficheiro SEPA não foi gerado."},
      {"UPDATE ExportDetail SET SwiftExport = 'CGDIPTPLX' WHERE NumRecibo = 102",
       "UPDATE ExportDetail SET SwiftExport = '' WHERE NumRecibo = 102",
       "Bruno Lopes: o BIC CGDIPTPLX não é válido. O ficheiro SEPA não foi gerado."},
      {"UPDATE Conta SET SwiftConta = 'TOTA PT PO'", "UPDATE Conta SET SwiftConta = 'TOTAPTPL'",
       "O BIC TOTAPTPO da conta de origem da transferência não é válido: o ficheiro SEPA não foi gerado."},
  };
  // Leaves an older file at the path. The QFile closes as the lambda returns, so its bytes are on
  // disk before the conversion starts.
  const auto anterior = [&caminho] {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write("anterior") == 8;
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.sql);
    ASSERT_TRUE(anterior());
    ASSERT_TRUE(conn->exec(QString::fromUtf8(c.sql)));
    EXPECT_FALSE(ConversorSEPA::Converte(ctx, n, agora, caminho, erro));
    EXPECT_EQ(erro, QString::fromUtf8(c.erro));
    EXPECT_EQ(T::le(caminho), "anterior");
    ASSERT_TRUE(conn->exec(QString::fromUtf8(c.desfaz)));
    // With the change undone the same call succeeds, so the refusal came from that change alone.
    // This also overwrites the older file, which is why each round writes it anew.
    ASSERT_TRUE(ConversorSEPA::Converte(ctx, n, agora, caminho, erro)) << erro.toStdString();
  }
  // A sound BIC typed in small letters is the bank's, in capitals.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ExportDetail SET SwiftExport = 'bcomptpl' WHERE NumRecibo = 102")));
  ASSERT_TRUE(ConversorSEPA::Converte(ctx, n, agora, caminho, erro)) << erro.toStdString();
  // One is Carla's, stored in capitals, and the other is Bruno's, typed in small letters.
  EXPECT_EQ(T::le(caminho).count("<BIC>BCOMPTPL</BIC>"), 2);
}

TEST_P(TransferenciasTest, TheOldBankFileWritesTheEscudoLayoutOfAPeriodsSlipsInEveryState) {
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("antigo.PS2"));
  FicheiroPS2::OrdemEscudo o;
  o.periodo = 3;
  o.recibosDe = QDate(2026, 3, 1);
  o.recibosAte = QDate(2026, 3, 31);
  // The blanks around the NIB are trimmed before its length is judged.
  o.nib = QStringLiteral(" ") + T::NibEmpresa + QStringLiteral(" ");
  o.data = QDate(2026, 3, 31);
  // Whole escudos of each pay less its deductions (meal cards and VAT are not
  // counted in this layout), by bank and employee number, of slips in every state:
  // Ana's open slip 104 is written, the slip of no pay 105 is not.
  QString erro;
  ASSERT_TRUE(FicheiroPS2::EscreveEscudo(ctx, o, caminho, erro)) << erro.toStdString();
  // Ana's slip 101 is written with 750 and not the 650 of a transfer, as her meal card of 100 is
  // not taken off. Amounts are whole escudos followed by two zeros, and the trailer counts 4 lines
  // of 750 + 900 + 750 + 1000 = 3400.
  EXPECT_EQ(T::le(caminho), T::ficheiro({"PS2108000003500010000000000111PTE20260331",
                                         "PS22080000033000045312345678150000000075000 Ana Conceição",
                                         "PS22080000033000045312345678150000000090000 Ana Conceição",
                                         "PS22080000010000098765432109030000000075000 " + T::NomeCarla,
                                         "PS22080000007000012345678901600000000100000 Bruno Lopes",
                                         "PS2908000000000000000000000040000000340000000000000000000000000"}));
  // Employee numbers compare as numbers: "10" is not between "1" and "2".
  o.funcionarioDe = QStringLiteral("1");
  o.funcionarioAte = QStringLiteral("2");
  ASSERT_TRUE(FicheiroPS2::EscreveEscudo(ctx, o, caminho, erro)) << erro.toStdString();
  // Ana's two slips and Bruno's: 3 lines of 750 + 900 + 1000 = 2650, in 11 digits followed by the
  // two zeros.
  EXPECT_TRUE(T::le(caminho).contains(QStringLiteral("PS2908000%1%200")
                                          .arg(3, 20, 10, QLatin1Char('0'))
                                          .arg(2650, 11, 10, QLatin1Char('0'))
                                          .toLatin1()));
  // Both ends included: an upper limit left empty takes no employee, and the file holds no line.
  o.funcionarioDe = QStringLiteral(" ");
  o.funcionarioAte = QString();
  // A range that takes nobody is no error here: the file is written, only without payment lines.
  ASSERT_TRUE(FicheiroPS2::EscreveEscudo(ctx, o, caminho, erro)) << erro.toStdString();
  EXPECT_FALSE(T::le(caminho).contains("PS22")) << T::le(caminho).constData();
  // A company NIB not of 21 characters: nothing written.
  QFile::remove(caminho);
  o.nib = QStringLiteral("00350001000000000011");
  EXPECT_FALSE(FicheiroPS2::EscreveEscudo(ctx, o, caminho, erro));
  EXPECT_EQ(erro, "NIB da Empresa inválido.");
  EXPECT_FALSE(QFile::exists(caminho));
  // NIBs told by their length alone, by a user of any rights: the company's and Bruno's of 21 characters failing
  // their check digits are written without a word; Ana's of 20 characters leaves both her slips out,
  // each with its notice.
  o.nib = QStringLiteral("003500010000000000112");
  // Opens the range to every employee again after the empty one above; a blank and a row of z are
  // the two ends.
  o.funcionarioDe = QStringLiteral(" ");
  o.funcionarioAte = QStringLiteral("zzzzzzzzzz");
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET NIBContaBancoPessoa = '000700001234567890161' WHERE "
                                        "IdPessoa = ?"),
                         {ids.bruno}));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET NIBContaBancoPessoa = '00330000453123456781' WHERE "
                                        "IdPessoa = ?"),
                         {ids.ana}));
  Contexto semDireito = ctx;
  semDireito.utilizador.direitos = [](int) { return false; };
  QStringList avisos;
  ASSERT_TRUE(FicheiroPS2::EscreveEscudo(semDireito, o, caminho, erro, [&avisos](const QString &m) { avisos << m; }))
      << erro.toStdString();
  EXPECT_EQ(avisos, QStringList({QStringLiteral("Ana Conceição\rC/ NIB Incorrecto! Não foi colocado em Ficheiro"),
                                 QStringLiteral("Ana Conceição\rC/ NIB Incorrecto! Não foi colocado em Ficheiro")}));
  const QByteArray f = T::le(caminho);
  // The search stops before the "ç", whose bytes depend on the encoding of this source and of the
  // written file.
  EXPECT_FALSE(f.contains("Ana Concei")) << f.constData();
  EXPECT_TRUE(f.contains("PS22080000007000012345678901610000000100000 Bruno Lopes")) << f.constData();
}

// Runs each TEST_P above on the engines under test; the plain TESTs on the file layouts and on the
// SEPA text need no database and run once.
QV_INSTANTIATE_DB_TEST(TransferenciasTest);

} // namespace
