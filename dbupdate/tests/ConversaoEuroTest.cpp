// The escudo-to-euro conversion on both engines: each amount to the cent at
// 200.482 escudos to the euro (a half cent to the even one), the employees'
// hourly and daily pay worked out again, every table in one transaction, and
// a database converted once never divided again.
#include "dbupdate/ConversaoEuro.h"
#include "core/Sessao.h"
#include "dbupdate/frmActEuro.h"

#include "forms/RegistoJanelas.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

namespace {

TEST(ConversaoEuroRegra, EachAmountGoesToTheCent) {
  const std::pair<const char *, const char *> casos[] = {{"1000", "4.99"},     {"200.482", "1.00"}, {"100", "0.50"},
                                                         {"100000", "498.80"}, {"1", "0.00"},       {"0", "0.00"},
                                                         {"-1000", "-4.99"},   {"1002.41", "5.00"}};
  for (const auto &[esc, eur] : casos)
    EXPECT_EQ(ConversaoEuro::converte(Money::fromVariant(QString::fromLatin1(esc))).toString(2), QLatin1String(eur))
        << esc;
}

// After a run: its bar of `maximo` steps counted the eight tables, and every
// bar and status panel is put away.
void barrasArrumadas(const frmActEuro &w, int maximo) {
  const auto *passos = w.findChild<QProgressBar *>(QStringLiteral("ProgBar_0"));
  ASSERT_TRUE(passos);
  EXPECT_EQ(passos->maximum(), maximo);
  EXPECT_EQ(passos->value(), 8);
  for (const char *barra : {"ProgBar_0", "ProgBar_1", "ProgBar_2"})
    EXPECT_TRUE(w.findChild<QProgressBar *>(QString::fromLatin1(barra))->isHidden()) << barra;
  for (const char *painel : {"StBar_1", "StBar_2", "StBar_3"})
    EXPECT_TRUE(w.findChild<QLabel *>(QString::fromLatin1(painel))->text().isEmpty()) << painel;
}

class ConversaoEuroTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, HorasSemanaPessoa, HoraDiaPessoa, "
         "VencHoraPessoa, VencDiarioPessoa) VALUES ('1', 'Ana', 100000, 40, 8, 577, 4616), ('2', 'Rui', 1000, 0, 8, "
         "5, 40)");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, ValorRem, LimIsentoIRSRem) VALUES ('001', 'Base', 200.482, "
         "100)");
  }
  void exec(const char *sql) {
    ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << sql << conn->lastError().toStdString();
  }
  QString valor(const char *sql) { return Money::fromVariant(conn->scalar(QString::fromUtf8(sql))).toString(2); }
};

TEST_P(ConversaoEuroTest, TheAmountsAreConvertedOnceAndThePayWorkedOutAgain) {
  QString erro;
  // What the window shows as the run goes: a table with rows opens its bar
  // with its caption and its rows, one step up a row; a table without rows
  // shows nothing; each of the eight tables counts once.
  QStringList progresso;
  int passos = 0;
  ConversaoEuro::Progresso p;
  p.inicia = [&](int barra, const QString &legenda, int maximo) {
    progresso << QStringLiteral("%1 %2 %3").arg(barra).arg(legenda).arg(maximo);
  };
  p.avanca = [&](int barra) { progresso << QStringLiteral("+%1").arg(barra); };
  p.termina = [&](int barra) { progresso << QStringLiteral("-%1").arg(barra); };
  p.tabelaFeita = [&] { ++passos; };
  ASSERT_TRUE(ConversaoEuro::executa(*conn, false, erro, p)) << erro.toStdString();
  EXPECT_EQ(progresso, (QStringList{QStringLiteral("1 CÓDIGOS REMUNERAÇÃO 1"), QStringLiteral("+1"),
                                    QStringLiteral("-1"), QStringLiteral("1 FUNCIONÁRIOS 2"), QStringLiteral("+1"),
                                    QStringLiteral("+1"), QStringLiteral("-1")}));
  EXPECT_EQ(passos, 8);
  EXPECT_EQ(valor("SELECT VencBasePessoa FROM Funcionario WHERE NumPessoa = '1'"), QStringLiteral("498.80"));
  EXPECT_EQ(valor("SELECT VencHoraPessoa FROM Funcionario WHERE NumPessoa = '1'"), QStringLiteral("2.88"));
  EXPECT_EQ(valor("SELECT VencDiarioPessoa FROM Funcionario WHERE NumPessoa = '1'"), QStringLiteral("23.04"));
  EXPECT_EQ(valor("SELECT VencHoraPessoa FROM Funcionario WHERE NumPessoa = '2'"), QStringLiteral("0.00"));
  EXPECT_EQ(valor("SELECT VencDiarioPessoa FROM Funcionario WHERE NumPessoa = '2'"), QStringLiteral("0.00"));
  EXPECT_EQ(valor("SELECT ValorRem FROM CodRemuneracoes"), QStringLiteral("1.00"));
  EXPECT_EQ(valor("SELECT LimIsentoIRSRem FROM CodRemuneracoes"), QStringLiteral("0.50"));
  bool feita = false;
  ASSERT_TRUE(ConversaoEuro::convertida(*conn, feita, erro));
  EXPECT_TRUE(feita);
  // A second run divides nothing again.
  EXPECT_FALSE(ConversaoEuro::executa(*conn, false, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("JÁ FOI CONVERTIDA"))) << erro.toStdString();
  EXPECT_EQ(valor("SELECT VencBasePessoa FROM Funcionario WHERE NumPessoa = '1'"), QStringLiteral("498.80"));
}

// Every table of a run, row by row: each line by its own key (two standing
// lines of one code of one employee keep their own amounts), the slip's
// lines with it, an empty amount stored as 0, and the columns the
// conversion does not name (percentages, quantities, stamps) as they were.
TEST_P(ConversaoEuroTest, EveryTableIsConvertedRowByRowKeepingWhatItDoesNotName) {
  exec("INSERT INTO Descontos (IdPessoa, IdCodRem, PercDesconto, ValorDesconto, Registo) VALUES (1, 1, 5, 1000, "
       "'2001-12-01'), (1, 1, 5, 2000, '2001-12-01')");
  exec("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, QtRem, ValorRem, ValorFixo, ValorEfectivo) VALUES (1, 1, 22, "
       "1000, NULL, 100), (1, 1, 3, 100000, 200.482, 1)");
  exec("INSERT INTO Recibos (IdPessoa, NumPeriodo, VencBase, SbRefeicao, AJCE) VALUES (1, 12, 100000, 1000, NULL)");
  exec("INSERT INTO LinhasRecibos (IdRecibo, NumLinha, ValorRem, ValIRS, ValDiaREm) VALUES ((SELECT MIN(IdRecibo) "
       "FROM Recibos), 1, 1000, 100, 22), ((SELECT MIN(IdRecibo) FROM Recibos), 2, 200.482, NULL, 0)");
  exec("INSERT INTO ResumoRecibo (IdRecibo, TAbonos, TotalIRS) VALUES ((SELECT MIN(IdRecibo) FROM Recibos), 200482, "
       "100)");
  exec("INSERT INTO Reclassificado (IdCodRem, IdPessoa, NDiasRecl, VUniRecl, VTotalRecl) VALUES (1, 1, 22, 1000, "
       "22000)");
  exec("INSERT INTO RemReciboRecl (IdRecibo, ValorUnit, ValorEfectivo) VALUES (1, 100, 1)");
  exec("UPDATE Funcionario SET ValorRefeicaoPessoa = 1000, ValorApolicePessoa = NULL WHERE NumPessoa = '1'");
  QString erro;
  ASSERT_TRUE(ConversaoEuro::executa(*conn, false, erro)) << erro.toStdString();
  const std::pair<const char *, const char *> casos[] = {
      {"SELECT MIN(ValorDesconto) FROM Descontos", "4.99"},
      {"SELECT MAX(ValorDesconto) FROM Descontos", "9.98"},
      {"SELECT MIN(PercDesconto) FROM Descontos WHERE Registo = '2001-12-01'", "5.00"},
      {"SELECT ValorRem FROM Remuneracoes WHERE QtRem = 22", "4.99"},
      {"SELECT ValorFixo FROM Remuneracoes WHERE QtRem = 22", "0.00"},
      {"SELECT ValorEfectivo FROM Remuneracoes WHERE QtRem = 22", "0.50"},
      {"SELECT ValorRem FROM Remuneracoes WHERE QtRem = 3", "498.80"},
      {"SELECT ValorFixo FROM Remuneracoes WHERE QtRem = 3", "1.00"},
      {"SELECT VencBase FROM Recibos", "498.80"},
      {"SELECT SbRefeicao FROM Recibos", "4.99"},
      {"SELECT AJCE FROM Recibos", "0.00"},
      {"SELECT ValorRem FROM LinhasRecibos WHERE NumLinha = 1", "4.99"},
      {"SELECT ValIRS FROM LinhasRecibos WHERE NumLinha = 1", "0.50"},
      {"SELECT ValDiaREm FROM LinhasRecibos WHERE NumLinha = 1", "0.11"},
      {"SELECT ValorRem FROM LinhasRecibos WHERE NumLinha = 2", "1.00"},
      {"SELECT ValIRS FROM LinhasRecibos WHERE NumLinha = 2", "0.00"},
      {"SELECT TAbonos FROM ResumoRecibo", "1000.00"},
      {"SELECT TotalIRS FROM ResumoRecibo", "0.50"},
      {"SELECT VUniRecl FROM Reclassificado", "4.99"},
      {"SELECT VTotalRecl FROM Reclassificado", "109.74"},
      {"SELECT NDiasRecl FROM Reclassificado", "22.00"},
      {"SELECT ValorUnit FROM RemReciboRecl", "0.50"},
      {"SELECT ValorEfectivo FROM RemReciboRecl", "0.00"},
      {"SELECT ValorRefeicaoPessoa FROM Funcionario WHERE NumPessoa = '1'", "4.99"},
      {"SELECT ValorApolicePessoa FROM Funcionario WHERE NumPessoa = '1'", "0.00"},
  };
  for (const auto &[consulta, esperado] : casos)
    EXPECT_EQ(valor(consulta), QLatin1String(esperado)) << consulta;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Descontos WHERE Registo = '2001-12-01'")).toInt(), 2);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE TSujSS = 0")).toInt(), 1)
      << "an empty amount is stored as 0";
}

// Each slip's lines are converted after the slip, under bar 2 opened and
// closed once for that slip with its own lines (a slip without lines shows
// none); a line whose slip is gone is left in escudos.
TEST_P(ConversaoEuroTest, EachSlipsLinesAreConvertedAfterItUnderTheirOwnBar) {
  exec("INSERT INTO Recibos (IdPessoa, NumPeriodo, VencBase) VALUES (1, 11, 1000), (1, 12, 1000), (2, 12, 1000)");
  exec("INSERT INTO LinhasRecibos (IdRecibo, NumLinha, ValorRem) VALUES ((SELECT MIN(IdRecibo) FROM Recibos), 1, "
       "1000), ((SELECT MIN(IdRecibo) FROM Recibos), 2, 100), ((SELECT MAX(IdRecibo) FROM Recibos), 1, 200.482), "
       "((SELECT MAX(IdRecibo) FROM Recibos) + 1, 1, 100000)");
  QStringList progresso;
  ConversaoEuro::Progresso p;
  p.inicia = [&](int barra, const QString &legenda, int maximo) {
    progresso << QStringLiteral("%1 %2 %3").arg(barra).arg(legenda).arg(maximo);
  };
  p.avanca = [&](int barra) { progresso << QStringLiteral("+%1").arg(barra); };
  p.termina = [&](int barra) { progresso << QStringLiteral("-%1").arg(barra); };
  QString erro;
  ASSERT_TRUE(ConversaoEuro::executa(*conn, false, erro, p)) << erro.toStdString();
  const qsizetype inicio = progresso.indexOf(QStringLiteral("1 RECIBOS 3"));
  ASSERT_GE(inicio, 0) << progresso.join(QLatin1Char(' ')).toStdString();
  const QStringList recibos = progresso.mid(inicio, progresso.indexOf(QStringLiteral("-1"), inicio) - inicio + 1);
  // Per slip: its step on bar 1, then its lines' bar (or none).
  QStringList porRecibo;
  for (const QString &x : recibos.mid(1, recibos.size() - 2)) {
    if (x == QLatin1String("+1"))
      porRecibo << QString();
    else
      porRecibo.last() += x + QLatin1Char(' ');
  }
  porRecibo.sort();
  EXPECT_EQ(porRecibo, (QStringList{QString(), QStringLiteral("2 LINHAS RECIBO 1 +2 -2 "),
                                    QStringLiteral("2 LINHAS RECIBO 2 +2 +2 -2 ")}))
      << progresso.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(valor("SELECT SUM(VencBase) FROM Recibos"), QStringLiteral("14.97"));
  EXPECT_EQ(valor("SELECT SUM(ValorRem) FROM LinhasRecibos WHERE IdRecibo IN (SELECT IdRecibo FROM Recibos)"),
            QStringLiteral("6.49"));
  EXPECT_EQ(valor("SELECT ValorRem FROM LinhasRecibos WHERE IdRecibo NOT IN (SELECT IdRecibo FROM Recibos)"),
            QStringLiteral("100000.00"));
}

// A row gone between the reading of its table and its update ends the run
// with the table's failure, before that slip's lines, and nothing is left
// converted; a slip summary gone is passed over.
TEST_P(ConversaoEuroTest, ARowGoneUnderTheWalkEndsItWithFailure) {
  exec("INSERT INTO Recibos (IdPessoa, NumPeriodo, VencBase) VALUES (1, 11, 1000), (2, 11, 1000)");
  exec("INSERT INTO LinhasRecibos (IdRecibo, NumLinha, ValorRem) SELECT IdRecibo, 1, 1000 FROM Recibos");
  exec("INSERT INTO ResumoRecibo (IdRecibo, TAbonos) SELECT IdRecibo, 1000 FROM Recibos");
  // Runs the conversion, deleting with `apaga` once the `vez`-th bar captioned
  // "RECIBOS" opens (its rows read); how many slips' lines were converted.
  const auto corre = [this](int vez, const char *apaga, QString &erro, int &linhas) {
    ConversaoEuro::Progresso p;
    int vistas = 0;
    linhas = 0;
    p.inicia = [&](int, const QString &l, int) {
      if (l == QLatin1String("RECIBOS") && ++vistas == vez) {
        EXPECT_TRUE(conn->exec(QString::fromLatin1(apaga))) << conn->lastError().toStdString();
      }
      if (l == QLatin1String("LINHAS RECIBO"))
        ++linhas;
    };
    const bool ok = ConversaoEuro::executa(*conn, false, erro, p);
    EXPECT_GE(vistas, vez);
    return ok;
  };
  QString erro;
  int linhas = 0;
  // The slips read, the first deleted: the run fails at it, before its lines
  // and the next slip's.
  EXPECT_FALSE(corre(1, "DELETE FROM Recibos WHERE IdRecibo = (SELECT MIN(IdRecibo) FROM Recibos)", erro, linhas));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha Conversão Recibos!"))) << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("IdRecibo"))) << erro.toStdString();
  EXPECT_EQ(linhas, 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Recibos"), QStringLiteral("2.00"));
  EXPECT_EQ(valor("SELECT SUM(VencBase) FROM Recibos"), QStringLiteral("2000.00"));
  EXPECT_EQ(valor("SELECT SUM(ValorRem) FROM LinhasRecibos"), QStringLiteral("2000.00"));
  EXPECT_EQ(valor("SELECT ValorRem FROM CodRemuneracoes"), QStringLiteral("200.48"));
  bool feita = true;
  ASSERT_TRUE(ConversaoEuro::convertida(*conn, feita, erro));
  EXPECT_FALSE(feita);
  // A summary deleted under its own walk: the run goes on to the end.
  erro.clear();
  EXPECT_TRUE(corre(2, "DELETE FROM ResumoRecibo WHERE IdRecibo = (SELECT MIN(IdRecibo) FROM Recibos)", erro, linhas))
      << erro.toStdString();
  EXPECT_EQ(linhas, 2);
  EXPECT_EQ(valor("SELECT SUM(TAbonos) FROM ResumoRecibo"), QStringLiteral("4.99"));
}

TEST_P(ConversaoEuroTest, ATableThatCannotBeConvertedLeavesEveryTableAsItWas) {
  // The slips' table without its key: the run fails there, after the pay codes and employees.
  exec("DROP TABLE Recibos");
  exec("CREATE TABLE Recibos (VencBase NUMERIC(19,4))");
  QString erro;
  EXPECT_FALSE(ConversaoEuro::executa(*conn, false, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("Recibos"))) << erro.toStdString();
  EXPECT_EQ(valor("SELECT VencBasePessoa FROM Funcionario WHERE NumPessoa = '1'"), QStringLiteral("100000.00"));
  EXPECT_EQ(valor("SELECT ValorRem FROM CodRemuneracoes"), QStringLiteral("200.48"));
  bool feita = true;
  ASSERT_TRUE(ConversaoEuro::convertida(*conn, feita, erro));
  EXPECT_FALSE(feita);
}

// The IRS tables' limits are divided once, whether "Converter T.IRS" or a run
// with "Linhas Tabela IRS (isolada)" comes first; a failing table is named by
// its own text.
TEST_P(ConversaoEuroTest, TheIrsLimitsAreConvertedOnceAndAFailingTableIsNamedByItsText) {
  exec("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS) VALUES (1, 1, 200482)");
  bool supervisor = true;
  RegistoJanelas::defineVerificador([&] {
    Direitos::Factos f;
    f.supervisor = supervisor;
    return f;
  });
  const auto repoe = qScopeGuard([] { RegistoJanelas::defineVerificador({}); });
  frmActEuro w;
  w.AdoCn = conn.get();
  w.show();
  for (int i = 0; i <= 8; ++i) {
    auto *caixa = w.findChild<QCheckBox *>(QStringLiteral("EcrFlag_%1").arg(i));
    ASSERT_NE(caixa, nullptr) << i;
    EXPECT_TRUE(caixa->isChecked()) << i;
  }
  auto *irs = w.findChild<QPushButton *>(QStringLiteral("btIRS"));
  ASSERT_NE(irs, nullptr);
  EXPECT_EQ(irs->text(), QStringLiteral("Converter T.IRS"));
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Tabela de IRS Convertida Com sucesso"));
  irs->click();
  EXPECT_EQ(valor("SELECT LimiteRemunIRS FROM LinhasTabIRS"), QStringLiteral("1000.00"));
  EXPECT_EQ(valor("SELECT ValorRem FROM CodRemuneracoes"), QStringLiteral("200.48"));
  dialogos.acknowledge(QStringLiteral("Falha ao Converter Tabela de IRS\rA BASE DE DADOS"));
  irs->click();
  // The run with the limits ticked converts the tables and leaves the limits as they are.
  w.findChild<QCheckBox *>(QStringLiteral("EcrFlag_9"))->setChecked(true);
  dialogos.acknowledge(QStringLiteral("CONVERSÃO PARA EURO CONCLUIDA COM SUCESSO"));
  EXPECT_TRUE(w.ConverteEuros());
  // The run's bar, of nine steps with the limits ticked, counted the eight
  // tables (the limits are no step of it) and is put away with the tables' own.
  barrasArrumadas(w, 9);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT LimiteRemunIRS FROM LinhasTabIRS"), QStringLiteral("1000.00"));
  EXPECT_EQ(valor("SELECT ValorRem FROM CodRemuneracoes"), QStringLiteral("1.00"));

  // Another year: the deductions cannot be converted, the message names them and nothing moved.
  QString outra;
  auto c = testdb::openFresh(engine(), &outra);
  ASSERT_TRUE(c);
  const auto apaga = qScopeGuard([&] {
    c.reset();
    testdb::dropDatabase(engine(), outra);
  });
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*c, &erro, testdb::relogio()));
  ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, LimiteRemunIRS) VALUES (1, 200482)")));
  ASSERT_TRUE(c->exec(QStringLiteral("DROP TABLE Descontos")));
  ASSERT_TRUE(c->exec(QStringLiteral("CREATE TABLE Descontos (ValorDesconto NUMERIC(19,4))")));
  EXPECT_FALSE(ConversaoEuro::executa(*c, true, erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha Conversão Descontos!\r"))) << erro.toStdString();
  EXPECT_EQ(Money::fromVariant(c->scalar(QStringLiteral("SELECT LimiteRemunIRS FROM LinhasTabIRS"))).toString(2),
            QStringLiteral("200482.00"));
}

// The window asks no right of its own (the service user's "HELP" button opens it).
// The window opens its own connection to the working year when it opens: a
// year that cannot be reached is told then, before any run.
TEST_P(ConversaoEuroTest, TheWindowOpensItsOwnConnectionWhenItOpens) {
  Sessao sessao;
  Sessao::definir(&sessao);
  const auto repoe = qScopeGuard([] { Sessao::definir(nullptr); });
  sessao.LigacaoAno = testdb::connectionString(engine(), dbName + QStringLiteral("_nao_existe"));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge();
    frmActEuro w;
    w.show();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.messages().size(), 1);
    EXPECT_EQ(dialogos.messages().at(0).kind, 4);
  }
  sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
  ScriptedDialogs dialogos;
  frmActEuro w;
  w.show();
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(ConversaoEuroTest, TheWindowConvertsForWhoeverOpensIt) {
  RegistoJanelas::defineVerificador([] { return Direitos::Factos{}; });
  frmActEuro w;
  w.AdoCn = conn.get();
  w.show();
  ScriptedDialogs dialogos;
  // A clerk who is not the supervisor presses "&Converter EUROS": told under the window's caption.
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Conversão Euro"));
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("CONVERSÃO EURO"));
  // The time-out box beside its label, which the run does not read.
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Time Out ="));
  auto *tempo = w.findChild<QSpinBox *>(QStringLiteral("EcrTimeOut"));
  ASSERT_NE(tempo, nullptr);
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label2"))->buddy(), tempo);
  auto *botao = w.findChild<QPushButton *>(QStringLiteral("Botao"));
  ASSERT_NE(botao, nullptr);
  EXPECT_EQ(botao->text(), QStringLiteral("&Converter EUROS"));
  dialogos.acknowledgeExactly(QStringLiteral("CONVERSÃO PARA EURO CONCLUIDA COM SUCESSO"),
                              QStringLiteral("Conversão Euro"), 1);
  botao->click();
  EXPECT_EQ(valor("SELECT VencBasePessoa FROM Funcionario WHERE NumPessoa = '1'"), QStringLiteral("498.80"));
  // The run's bar counted the eight tables and is put away with the tables' own.
  barrasArrumadas(w, 8);
  dialogos.acknowledge(QStringLiteral("FALHAS AO EFECTUAR A CONVERSÃO PARA EURO\rA BASE DE DADOS"));
  EXPECT_FALSE(w.ConverteEuros());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT ValorRem FROM CodRemuneracoes"), QStringLiteral("1.00"));
  RegistoJanelas::defineVerificador({});
}

QV_INSTANTIATE_DB_TEST(ConversaoEuroTest);

} // namespace
