// The rules engine on both engines: loading a location, the chain of steps,
// comparisons, messages and questions, placeholders as bound values, the
// bound on a chain that loops, and rules inside an open transaction.
#include "custom/CustomSchema.h"
#include "custom/cls06Regra.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

namespace {

struct Linha {
  int local = 2, ordem = 0;
  QString desc = QStringLiteral("Regra");
  int activa = 1, uso = 0;
  QString sql;
  int tipo = 0, resultado = 0, falha = 0;
  QString msg;
  int ok = 1, okNext = 0, err = 0, errNext = 0, sn = 0;
};

class Regras : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    CustomSchema::registerSchema();
    for (const char *t : {"Regra"}) {
      const TableDef *d = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t));
      ASSERT_NE(d, nullptr);
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *d, &erro)) << erro.toStdString();
    }
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Cli (Id INTEGER, Cod VARCHAR(20), Saldo INTEGER)")));
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Cli VALUES (1, 'O´Neil', 12), (2, 'B', 30), (3, 'C', 5)")));
  }
  void regra(const Linha &l) {
    ASSERT_TRUE(conn->exec(
        QStringLiteral("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, "
                       "TipoResRegra, ResultRegra, FalhaRegra, MsgRegra, OkRegra, OkNextRegra, ErrRegra, "
                       "ErrNextRegra, SNRegra) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {l.local, l.ordem, l.desc, l.activa, l.uso, l.sql, l.tipo, l.resultado, l.falha, l.msg, l.ok, l.okNext, l.err,
         l.errNext, l.sn}))
        << conn->lastError().toStdString();
  }
  std::unique_ptr<cls06Regra> motor(int local = 2) {
    auto m = std::make_unique<cls06Regra>();
    m->setAdoCn(conn.get());
    m->LoadRegrasTabela(local);
    return m;
  }
};

TEST_P(Regras, LoadsTheActiveRulesOfOneLocationAndTellsWhyNone) {
  Linha a;
  a.ordem = 3;
  a.sql = QStringLiteral("SELECT * FROM Cli");
  regra(a);
  a.activa = 0;
  a.ordem = 4;
  regra(a);
  a.activa = 1;
  a.local = 0;
  a.ordem = 1;
  regra(a);
  cls06Regra m;
  m.setAdoCn(conn.get());
  EXPECT_FALSE(m.LoadRegrasLivres(0));
  EXPECT_EQ(m.Mensagem(), QStringLiteral("Sem Regra definidas."));
  EXPECT_FALSE(m.LoadRegrasTabela(-1));
  EXPECT_EQ(m.Mensagem(), QStringLiteral("Tabela sem regras activas"));
  EXPECT_FALSE(m.OcorreuErro());
  // Location 0 (the employees) is loaded like any other.
  EXPECT_TRUE(m.LoadRegrasTabela(0));
  EXPECT_TRUE(m.LoadRegrasLivres(2));
  EXPECT_TRUE(m.Mensagem().isEmpty());
  EXPECT_EQ(m.MsgErro(0), QStringLiteral("Sem mensagem para mostrar"));
  EXPECT_EQ(m.MsgTitulo(1), QStringLiteral("FALHA NA MENSAGEM VINDA DA REGRA"));
  EXPECT_EQ(cls06Regra::PreencherReservados().at(2), QStringLiteral("Remunerações"));
  // A table that cannot be read is an error of the load.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Regra")));
  EXPECT_FALSE(m.LoadRegrasTabela(2));
  EXPECT_TRUE(m.OcorreuErro());
  EXPECT_FALSE(m.Activa());
  EXPECT_TRUE(m.Mensagem().startsWith(QStringLiteral("ERRO GRAVE A CARREGAR REGRAS:")));
}

// One rule against the three rows of Cli; each case a comparison, its measure and what it gives.
TEST_P(Regras, ComparesTheMeasureAndFollowsTheSteps) {
  ScriptedDialogs d;
  struct Caso {
    const char *nome;
    QString sql;
    int tipo, resultado, falha, err;
    bool esperado;
    int mensagens;
  };
  const Caso casos[] = {
      {"rows of a select", QStringLiteral("SELECT * FROM Cli"), 0, 3, 0, 0, true, 0},
      {"lower-case select counts too", QStringLiteral("select Id from Cli where Saldo > 10"), 0, 2, 0, 0, true, 0},
      {"select of no row measures 0", QStringLiteral("SELECT * FROM Cli WHERE Id = 99"), 0, 0, 0, 0, true, 0},
      {"greater than fails, ends", QStringLiteral("SELECT * FROM Cli"), 2, 3, 1, 0, false, 1},
      {"failure step 1 goes on with the message", QStringLiteral("SELECT * FROM Cli"), 2, 3, 1, 1, true, 1},
      {"always valid", QStringLiteral("SELECT * FROM Cli WHERE 1 = 0"), 6, 9, 0, 0, true, 0},
      {"code 7 never holds", QStringLiteral("SELECT * FROM Cli"), 7, 3, 0, 0, false, 0},
      {"affected rows of an update", QStringLiteral("UPDATE Cli SET Saldo = Saldo WHERE Saldo < 20"), 0, 2, 0, 0, true,
       0},
      {"less or equal", QStringLiteral("SELECT * FROM Cli"), 5, 2, 0, 0, false, 0},
      {"less or equal holds at equal", QStringLiteral("SELECT * FROM Cli"), 5, 3, 0, 0, true, 0},
      {"greater or equal holds at equal", QStringLiteral("SELECT * FROM Cli"), 3, 3, 0, 0, true, 0},
      {"greater or equal fails below", QStringLiteral("SELECT * FROM Cli"), 3, 4, 0, 0, false, 0},
      {"less than fails at equal", QStringLiteral("SELECT * FROM Cli"), 4, 3, 0, 0, false, 0},
      {"less than holds above", QStringLiteral("SELECT * FROM Cli"), 4, 4, 0, 0, true, 0},
      {"different from", QStringLiteral("SELECT * FROM Cli"), 1, 2, 0, 0, true, 0},
      {"different from holds below", QStringLiteral("SELECT * FROM Cli"), 1, 4, 0, 0, true, 0},
      {"different from fails at equal", QStringLiteral("SELECT * FROM Cli"), 1, 3, 0, 0, false, 0},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Regra")));
    Linha l;
    l.sql = c.sql;
    l.tipo = c.tipo;
    l.resultado = c.resultado;
    l.falha = c.falha;
    l.err = c.err;
    l.msg = QStringLiteral("falhou");
    regra(l);
    auto m = motor();
    m->PrepararValidacao();
    EXPECT_EQ(m->ValidarRegras(1, 1, QString(), QString()), c.esperado) << m->Mensagem().toStdString();
    EXPECT_FALSE(m->OcorreuErro());
    EXPECT_EQ(m->NumeroMsg(), c.mensagens);
  }
}

TEST_P(Regras, WalksSlotsByOrderNumberAndStepTargets) {
  ScriptedDialogs d;
  // Rules 3, 7 and 10; 3 steps to the empty slot 5, so 7 runs next; 7 fails and steps to 10, which refuses.
  Linha l;
  l.sql = QStringLiteral("SELECT * FROM Cli");
  l.ordem = 3;
  l.ok = 2;
  l.okNext = 5;
  l.resultado = 3;
  regra(l);
  l.ordem = 7;
  l.resultado = 99;
  l.falha = 1;
  l.msg = QStringLiteral("sete");
  l.err = 2;
  l.errNext = 10;
  regra(l);
  l.ordem = 10;
  l.msg = QStringLiteral("dez");
  l.err = 0;
  l.uso = 3;
  regra(l);
  auto m = motor();
  m->PrepararValidacao();
  EXPECT_FALSE(m->ValidarRegras(3, 1, QString(), QString()));
  EXPECT_EQ(m->NumeroMsg(), 1); // rule 10 alone applies to a delete
  m->PrepararValidacao();
  EXPECT_TRUE(m->ValidarRegras(1, 1, QString(), QString()));
  EXPECT_EQ(m->LastRegra(), 10); // the delete rule was looked at, not run
  ASSERT_EQ(m->NumeroMsg(), 1);
  EXPECT_EQ(m->MsgErro(1), QStringLiteral("sete"));
  // A target above the highest number ends with what was reached.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Regra SET ErrNextRegra = 400 WHERE OrdemRegra = 7")));
  m = motor();
  m->PrepararValidacao();
  EXPECT_TRUE(m->ValidarRegras(2, 1, QString(), QString()));
}

// Step 2 with a target of 0 goes to the next rule, not back to the start.
TEST_P(Regras, AStepToRuleZeroGoesToTheNextRule) {
  ScriptedDialogs d;
  Linha l;
  l.ordem = 3;
  l.sql = QStringLiteral("SELECT * FROM Cli");
  l.resultado = 3;
  l.ok = 2;
  l.okNext = 0;
  regra(l);
  l.ordem = 4;
  l.resultado = 9;
  l.falha = 1;
  l.msg = QStringLiteral("quatro");
  l.err = 1;
  regra(l);
  auto m = motor();
  m->PrepararValidacao();
  EXPECT_TRUE(m->ValidarRegras(1, 1, QString(), QString())) << m->Mensagem().toStdString();
  EXPECT_FALSE(m->OcorreuErro());
  ASSERT_EQ(m->NumeroMsg(), 1);
  EXPECT_EQ(m->MsgErro(1), QStringLiteral("quatro"));
}

// A rule that steps to itself would never end: the engine cuts it off and tells it.
TEST_P(Regras, AChainThatLoopsIsCutOffAndTold) {
  ScriptedDialogs d;
  Linha l;
  l.ordem = 1;
  l.sql = QStringLiteral("SELECT * FROM Cli");
  l.resultado = 3;
  l.ok = 2;
  l.okNext = 2;
  regra(l);
  l.ordem = 2;
  l.okNext = 1;
  regra(l);
  auto m = motor();
  m->PrepararValidacao();
  EXPECT_FALSE(m->ValidarRegras(1, 1, QString(), QString()));
  EXPECT_TRUE(m->OcorreuErro());
  EXPECT_TRUE(m->Mensagem().contains(QStringLiteral("não termina"))) << m->Mensagem().toStdString();
}

TEST_P(Regras, PlaceholdersAreBoundAndMessagesFilledFromTheFirstRow) {
  ScriptedDialogs d;
  Linha l;
  l.ordem = 1;
  // A code with an apostrophe cannot break out of the statement: it is a bound value, kept as stored ("´").
  l.sql = QStringLiteral("SELECT Saldo, Cod FROM Cli WHERE Cod = ![C] AND Id = ![I] AND ![u] = 'RUI'");
  l.tipo = 0;
  l.resultado = 0;
  l.falha = 1;
  l.msg = QStringLiteral("Saldo $[[Saldo]] de $[[Cod]] $[[Falta]] $[[Saldo]]");
  regra(l);
  auto m = motor();
  m->PrepararValidacao();
  EXPECT_FALSE(m->ValidarRegras(1, 1, QStringLiteral("O'Neil"), QStringLiteral("RUI")));
  ASSERT_EQ(m->NumeroMsg(), 1);
  // Filled up to the column the row lacks; what follows stays.
  EXPECT_EQ(m->MsgErro(1), QStringLiteral("Saldo 12 de O´Neil $[[Falta]] 12"));
  EXPECT_EQ(m->MsgTitulo(1), QStringLiteral("Regra"));
  // Inside quoted text the id is its number; the code and the user stay as written there.
  const auto p =
      cls06Regra::PreparaSQL(QStringLiteral(" SELECT '![I]-![i]' , ![I] , ![X] , '![C]' , ![c] "), 7, {}, {});
  EXPECT_EQ(p.sql, QStringLiteral("SELECT '7-7' , ? , ![X] , '![C]' , ?"));
  EXPECT_EQ(p.valores, (QVariantList{7, QString()}));
  // A code that tries to inject SQL is just a value: it matches no row, so the rule (0 rows expected) holds.
  m->PrepararValidacao();
  EXPECT_TRUE(m->ValidarRegras(1, 1, QStringLiteral("x' OR '1'='1"), QStringLiteral("RUI")));
  EXPECT_FALSE(m->OcorreuErro());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Cli")).toInt(), 3);
}

// Which rules an operation runs, what the validation tells as it goes and
// what it leaves: the result flag, the events, the messages up to an error;
// a stored "´" in a statement runs as "'".
TEST_P(Regras, TheOperationChoosesTheRulesAndTheValidationLeavesItsResult) {
  ScriptedDialogs d;
  Linha l;
  l.sql = QStringLiteral("SELECT * FROM Cli WHERE Cod = ´B´ OR Id = ![i] ORDER BY Id");
  l.resultado = 99; // fails: each rule that runs leaves its title
  l.falha = 1;
  l.err = 1;
  const struct {
    int ordem, uso;
    const char *titulo;
  } regras[] = {{1, 0, "ambos"}, {2, 1, "inserir"}, {3, 2, "actualizar"}, {4, 3, "eliminar"}, {5, 4, "ler"}};
  for (const auto &r : regras) {
    l.ordem = r.ordem;
    l.uso = r.uso;
    l.desc = QString::fromLatin1(r.titulo);
    l.msg = QStringLiteral("$[[Cod]]");
    regra(l);
  }
  auto m = motor();
  QStringList eventos;
  QObject::connect(m.get(), &cls06Regra::InicioValidacao, [&] { eventos << QStringLiteral("inicio"); });
  QObject::connect(m.get(), &cls06Regra::RegraEmExecucao, [&](const QString &t) { eventos << t; });
  QObject::connect(m.get(), &cls06Regra::FimValidacao, [&] { eventos << QStringLiteral("fim"); });
  const struct {
    int operacao;
    QStringList corridas;
  } casos[] = {
      {1, {QStringLiteral("ambos"), QStringLiteral("inserir")}},
      {2, {QStringLiteral("ambos"), QStringLiteral("actualizar")}},
      {3, {QStringLiteral("eliminar")}},
      {4, {QStringLiteral("ler")}},
      {5, {}}, // no rule of its own: true, with no message
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.operacao);
    eventos.clear();
    m->PrepararValidacao();
    EXPECT_FALSE(m->RegraFalhou());
    EXPECT_TRUE(m->ValidarRegras(c.operacao, 1, QString(), QString()));
    EXPECT_TRUE(m->RegraFalhou()) << "the operation may go on";
    EXPECT_EQ(eventos, QStringList{QStringLiteral("inicio")} + c.corridas + QStringList{QStringLiteral("fim")});
    ASSERT_EQ(m->NumeroMsg(), c.corridas.size());
    for (int i = 0; i < c.corridas.size(); ++i) {
      EXPECT_EQ(m->MsgTitulo(i + 1), c.corridas.at(i));
      EXPECT_EQ(m->MsgErro(i + 1), QStringLiteral("O´Neil")) << "the first row: Id 1 and 'B' both read";
    }
  }
  // Without PrepararValidacao the messages add up.
  EXPECT_TRUE(m->ValidarRegras(3, 1, QString(), QString()));
  EXPECT_TRUE(m->ValidarRegras(3, 1, QString(), QString()));
  EXPECT_EQ(m->NumeroMsg(), 2);
  // A statement that fails after a rule that left its message: the message
  // stays, the result flag keeps its value and the end is not told.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Regra SET TSQLRegra = 'SELECT * FROM Nenhuma' WHERE OrdemRegra = 2")));
  m = motor();
  eventos.clear();
  QObject::connect(m.get(), &cls06Regra::FimValidacao, [&] { eventos << QStringLiteral("fim"); });
  m->PrepararValidacao();
  EXPECT_FALSE(m->ValidarRegras(1, 1, QString(), QString()));
  EXPECT_TRUE(m->OcorreuErro());
  EXPECT_FALSE(m->RegraFalhou());
  EXPECT_TRUE(eventos.isEmpty()) << "no end after an error";
  EXPECT_EQ(m->LastRegra(), 2);
  ASSERT_EQ(m->NumeroMsg(), 1);
  EXPECT_EQ(m->MsgTitulo(1), QStringLiteral("ambos"));
  m->PrepararValidacao();
  EXPECT_FALSE(m->OcorreuErro());
  EXPECT_TRUE(m->Mensagem().startsWith(QStringLiteral("ERRO GRAVE A VALIDAR REGRAS:"))) << "the text stays";
}

TEST_P(Regras, TheQuestionsAskTheClerkAndContinuaAnswersNoAfterThreeSeconds) {
  Linha l;
  l.ordem = 1;
  l.desc = QStringLiteral("Saldo alto");
  l.sql = QStringLiteral("SELECT * FROM Cli");
  l.resultado = 99;
  l.falha = 2;
  l.msg = QStringLiteral("Há saldos");
  l.ok = 0;
  regra(l);
  auto m = motor();
  {
    ScriptedDialogs d;
    d.answer(true, QStringLiteral("Continua?"));
    m->PrepararValidacao();
    EXPECT_TRUE(m->ValidarRegras(2, 1, QString(), QString()));
    ASSERT_EQ(d.messages().size(), 1);
    EXPECT_EQ(d.messages().first().text, QStringLiteral("Saldo alto\r\nHá saldos\r\nContinua?"));
    EXPECT_EQ(d.messages().first().kind, 5);
    // Left unanswered for 3 seconds it answers No by itself.
    EXPECT_EQ(d.messages().first().secondsNo, 3);
    EXPECT_EQ(m->NumeroMsg(), 0);
  }
  {
    ScriptedDialogs d;
    d.answer(false, QStringLiteral("Continua?"));
    m->PrepararValidacao();
    EXPECT_FALSE(m->ValidarRegras(2, 1, QString(), QString()));
  }
  // The confirmation of an after-save rule: declined, the statement does not run and the rule holds.
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Regra")));
  l.uso = 5;
  l.sn = 1;
  l.falha = 0;
  l.sql = QStringLiteral("DELETE FROM Cli");
  regra(l);
  m = motor();
  {
    ScriptedDialogs d;
    d.answer(false, QStringLiteral("Confirma esta operação?"));
    m->PrepararValidacao();
    EXPECT_TRUE(m->ValidarRegras(5, 1, QString(), QString()));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Cli")).toInt(), 3);
  }
  // The confirmation belongs to after-save rules only: on an insert rule it is not asked and the statement runs.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Regra SET UsoRegra = 1, TSQLRegra = 'SELECT * FROM Cli'")));
  m = motor();
  {
    ScriptedDialogs d;
    m->PrepararValidacao();
    EXPECT_FALSE(m->ValidarRegras(1, 1, QString(), QString())) << "3 rows against the 99 expected";
    EXPECT_TRUE(d.messages().isEmpty());
  }
}

// Inside the window's transaction a failing rule is undone under its
// savepoint; the transaction can still be rolled back whole, and a rule's
// own writes go with it.
TEST_P(Regras, InsideATransactionAFailingStatementLeavesItUsable) {
  ScriptedDialogs d;
  Linha l;
  l.ordem = 1;
  l.sql = QStringLiteral("UPDATE Cli SET Saldo = 0 WHERE Id = ![I]");
  l.resultado = 1;
  regra(l);
  l.ordem = 2;
  l.sql = QStringLiteral("SELECT * FROM TabelaQueNaoExiste");
  regra(l);
  auto m = motor();
  ASSERT_TRUE(conn->begin());
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Cli VALUES (4, 'D', 1)")));
  m->PrepararValidacao();
  EXPECT_FALSE(m->ValidarRegras(1, 2, QString(), QString()));
  EXPECT_TRUE(m->OcorreuErro());
  EXPECT_TRUE(m->Mensagem().startsWith(QStringLiteral("ERRO GRAVE A VALIDAR REGRAS:")));
  // Still usable: it reads (the rule's own write seen), then everything goes back.
  const QVariant saldo = conn->scalar(QStringLiteral("SELECT Saldo FROM Cli WHERE Id = 2"));
  ASSERT_TRUE(saldo.isValid()) << conn->lastError().toStdString();
  EXPECT_EQ(saldo.toInt(), 0);
  ASSERT_TRUE(conn->rollback());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Saldo FROM Cli WHERE Id = 2")).toInt(), 30);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Cli")).toInt(), 3);
}

// An owner that keeps its rules in another database of the installation: they
// are read there; a name that is no database's is refused before any query.
TEST_P(Regras, ReadsTheRulesOfTheOwnersDatabase) {
  QString outra;
  auto segunda = testdb::openFresh(engine(), &outra);
  ASSERT_TRUE(segunda);
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *segunda, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Regra")), &erro))
      << erro.toStdString();
  ASSERT_TRUE(segunda->exec(QStringLiteral("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, "
                                           "UsoRegra, TipoResRegra, TSQLRegra) VALUES (2, 4, 'Da outra', 1, 0, 6, "
                                           "'SELECT 1')")));
  segunda.reset();
  Linha a;
  a.ordem = 1;
  a.sql = QStringLiteral("SELECT * FROM Cli");
  regra(a);
  {
    cls06Regra m;
    m.setAdoCn(conn.get());
    m.setBaseDados(QStringLiteral(" ") + outra + QStringLiteral(" "));
    ASSERT_TRUE(m.LoadRegrasTabela(2)) << m.Mensagem().toStdString();
    m.PrepararValidacao();
    EXPECT_TRUE(m.ValidarRegras(cls06Regra::Inserir, 1, QString(), QString()));
    EXPECT_EQ(m.LastRegra(), 4) << "the other database's rule, not this one's";
  }
  for (const char *nome : {"x; DROP TABLE Regra", "naoexiste_qv"}) {
    cls06Regra m;
    m.setAdoCn(conn.get());
    m.setBaseDados(QString::fromLatin1(nome));
    EXPECT_FALSE(m.LoadRegrasTabela(2)) << nome;
    EXPECT_TRUE(m.OcorreuErro()) << nome;
    EXPECT_TRUE(m.Mensagem().startsWith(QStringLiteral("ERRO GRAVE A CARREGAR REGRAS:"))) << nome;
  }
  EXPECT_TRUE(conn->tableExists(QStringLiteral("Regra")));
  testdb::dropDatabase(engine(), outra);
}

QV_INSTANTIATE_DB_TEST(Regras);

} // namespace
