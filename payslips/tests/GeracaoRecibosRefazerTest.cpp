// The Redo run of a period and the single-slip engine on both engines, over
// the test company: what Redo keeps and rebuilds, what it never touches, the
// slip the database refuses in a batch of Generate or Redo, the rows the
// engine writes one slip at a time against those of the run, the engine's own
// refusals, and the right each entry point checks.
#include "payslips/GeracaoRecibos.h"
#include "payslips/clsFinalRecibo.h"
#include "payslips/clsGerirRecibo.h"
#include "payslips/tests/GeracaoRecibosFixture.h"

#include <optional>

namespace {

TEST_P(GeracaoRecibosTest, RedoKeepsNumbersDatesStatusAndDescriptionAndNeverTouchesClosedSlips) {
  gerar.DataRecibo = QDate(2026, 3, 20);
  ASSERT_TRUE(corre().ok);
  clsDadosGerarRecibos adicional;
  adicional.LimpaDadosGerar(QDate(2026, 3, 25));
  adicional.iTipoRecibo = 1;
  adicional.bSelPessoa = true;
  adicional.sPessoaMin = adicional.sPessoaMax = QStringLiteral("23"); // status "4"
  adicional.DescRecibo = QStringLiteral("Acerto");
  adicional.RemID = e.idCodigo[EmpresaTeste::CodVencimento];
  {
    ExecucaoRecibos x(ctx);
    ASSERT_TRUE(x.gerar(UtilizadorTeste::comRecibos(), periodo, adicional, false).ok);
  }
  auto id = [&](int pessoa, int tipo) {
    return conta(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE IdPessoa = ? AND TipoRecibo = ?"), {pessoa, tipo});
  };
  // Employee 1 processed, employee 2 closed.
  clsProcessaRecibo processa(ctx);
  ASSERT_TRUE(processa.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), id(1, 0))) << processa.MsgErro().toStdString();
  ASSERT_TRUE(processa.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), id(2, 0))) << processa.MsgErro().toStdString();
  clsFinalRecibo fecha(ctx);
  ASSERT_TRUE(fecha.EncerrarRecibo(UtilizadorTeste::comRecibos(), id(2, 0))) << fecha.MsgErro().toStdString();
  const int fechado = id(2, 0);
  const int linhasFechado = conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ?"), {fechado});
  ASSERT_GT(linhasFechado, 0);
  const int numero23 = conta(QStringLiteral("SELECT NumRecibo FROM Recibos WHERE IdPessoa = 23 AND TipoRecibo = 0"));
  const int complementos = conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl L JOIN Recibos R ON "
                                                "R.IdRecibo = L.IdRecibo WHERE R.IdPessoa = 23 AND L.IdCodRem = ?"),
                                 {e.idCodigo[EmpresaTeste::CodComplemento]});
  ASSERT_EQ(complementos, 1);
  const QStringList antes = instantaneo();
  // The employees' pay changes after generation.
  exec(QStringLiteral("UPDATE Funcionario SET VencBasePessoa = VencBasePessoa + 100"));

  const ResultadoExecucao r = refaz();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(r.recibos, e.comRecibo); // every slip but the closed one, plus the additional one
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo + e.comRecibo + 1);
  // The closed slip is as it was; the processed one is open again.
  EXPECT_EQ(id(2, 0), fechado);
  EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdRecibo = ?"), {fechado}), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ?"), {fechado}), linhasFechado);
  EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdPessoa = 1")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), linhasFechado);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo")), 1);
  // Same numbers, dates, status complement and description; the new pay.
  EXPECT_EQ(conta(QStringLiteral("SELECT NumRecibo FROM Recibos WHERE IdPessoa = 23 AND TipoRecibo = 0")), numero23);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl L JOIN Recibos R ON R.IdRecibo = L.IdRecibo "
                                 "WHERE R.IdPessoa = 23 AND L.IdCodRem = ?"),
                  {e.idCodigo[EmpresaTeste::CodComplemento]}),
            1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescricaoRecibo FROM Recibos WHERE TipoRecibo = 1")).toString(),
            QStringLiteral("Acerto"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo FROM Recibos WHERE TipoRecibo = 1")).toString(),
            QStringLiteral("2026-03-25"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE TipoRecibo = 0 AND Registo = '2026-03-20'")),
            e.comRecibo);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos R JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                                 "WHERE R.VencBase = F.VencBasePessoa AND R.EstadoRecibo = 0")),
            e.comRecibo);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos")), e.comRecibo + 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo")), e.comRecibo + 1);
  EXPECT_EQ(instantaneo().size(), antes.size());

  // One date for all, a range of slips: only those change.
  refazer.bSelData = true;
  refazer.DataRecibo = QDate(2026, 3, 31);
  refazer.bRecibosAll = false;
  refazer.nReciboMin = kUltimoRecibo + 1;
  refazer.nReciboMax = kUltimoRecibo + 5;
  const ResultadoExecucao s = refaz();
  ASSERT_TRUE(s.ok) << s.mensagem.toStdString();
  EXPECT_EQ(s.recibos, 4); // the second slip is closed
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE Registo = '2026-03-31'")), 4);

  // Nothing to redo: the notice.
  refazer.nReciboMin = refazer.nReciboMax = kUltimoRecibo + 2;
  const ResultadoExecucao v = refaz();
  EXPECT_TRUE(v.ok && v.vazio);
  EXPECT_EQ(v.mensagem, QStringLiteral("Não Existem Recibos neste Período."));
}

// Nothing changed since generation: a Redo that keeps the dates rebuilds every
// row as it was, headers rewritten in place included; a processed slip comes
// back as generated.
TEST_P(GeracaoRecibosTest, RedoOfAnUnchangedPeriodRebuildsTheSameRows) {
  gerar.DataRecibo = QDate(2026, 3, 20);
  ASSERT_TRUE(corre().ok);
  const QStringList gerado = instantaneo();
  clsProcessaRecibo processa(ctx);
  ASSERT_TRUE(processa.ProcessaReciboRecl(UtilizadorTeste::comRecibos(),
                                          conta(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE IdPessoa = 1"))))
      << processa.MsgErro().toStdString();
  const int cabecalhos = conta(QStringLiteral("SELECT MAX(IdReciboReclass) FROM RecibosReclass"));
  const ResultadoExecucao r = refaz();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  const QStringList refeito = instantaneo();
  ASSERT_EQ(refeito.size(), gerado.size());
  for (int i = 0; i < gerado.size(); ++i)
    EXPECT_EQ(refeito.at(i).toStdString(), gerado.at(i).toStdString());
  EXPECT_EQ(conta(QStringLiteral("SELECT MAX(IdReciboReclass) FROM RecibosReclass")), cabecalhos);
}

TEST_P(GeracaoRecibosTest, RedoFailureRestoresEveryDeletedSlip) {
  ASSERT_TRUE(corre().ok);
  const QStringList antes = instantaneo();
  exec(QStringLiteral("UPDATE Funcionario SET HorasMesPessoa = 0, DiaSemanaPessoa = 0 WHERE IdPessoa = 6"));
  const ResultadoExecucao r = refaz();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("funcionário 6 - "))) << r.mensagem.toStdString();
  EXPECT_EQ(instantaneo(), antes);
  // A slip without its hours row cannot be deleted: the message is the
  // deletion's own text, nothing after it, and the bar and the label stand
  // on that slip.
  exec(QStringLiteral("UPDATE Funcionario SET HorasMesPessoa = 160, DiaSemanaPessoa = 5 WHERE IdPessoa = 6"));
  const int total = conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE EstadoRecibo < 2"));
  const int segundo = conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos WHERE NumRecibo > (SELECT "
                                           "MIN(NumRecibo) FROM Recibos)"));
  const QString codigo =
      conn->scalar(QStringLiteral("SELECT CodPessoa FROM Recibos WHERE NumRecibo = ?"), {segundo}).toString().trimmed();
  exec(QStringLiteral("DELETE FROM HorasRecibo WHERE IdRecibo = (SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?)"),
       {segundo});
  const QStringList semHoras = instantaneo();
  ExecucaoRecibos x(ctx);
  int feitos = -1, de = -1;
  QString quem;
  x.setProgresso([&](int f, int t, const QString &c) {
    feitos = f;
    de = t;
    quem = c.trimmed();
  });
  const ResultadoExecucao s = x.refazer(UtilizadorTeste::comRecibos(), periodo, refazer, false);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.mensagem, QStringLiteral("Falha ao Eliminar a entrada na Tabela de Horas de Recibos."));
  EXPECT_EQ(feitos, 2);
  EXPECT_EQ(de, total);
  EXPECT_EQ(quem, codigo);
  EXPECT_EQ(instantaneo(), semHoras);
}

// A slip the database refuses in the middle of a batch (its header, the slip
// itself, its hours row or one of its lines) stops the run with the bar on
// that slip and the stage's own text, and leaves the database as it was: the
// run in one step and in many.
TEST_P(GeracaoRecibosTest, ASlipTheDatabaseRefusesInABatchHoldsTheBar) {
  constexpr int kPasso = 7;
  ASSERT_TRUE(corre().ok);
  const auto [numero, pessoa] = reciboDoMeio(kPasso);
  const QString codigo =
      conn->scalar(QStringLiteral("SELECT CodPessoa FROM Recibos WHERE NumRecibo = ?"), {numero}).toString().trimmed();
  // The run undone: the period without slips, the counter as it was.
  for (const char *t : {"RemReciboRecl", "HorasRecibo", "Recibos", "RecibosReclass"})
    exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
  exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});
  auto estado = [&] { return instantaneo() << QStringLiteral("NumUltRecibo=%1").arg(ultimoRecibo()); };
  const QString dele = QStringLiteral("NEW.IdPessoa = %1").arg(pessoa);
  struct Caso {
    const char *tabela, *tambem, *texto;
  };
  const Caso casos[] = {
      {"RecibosReclass", "", "Falha ao Inserir Registo de Recibo em Recibos Reclassificados."},
      {"Recibos", "", "Falha ao Transferir Dados de Reclassificado para Recibos."},
      {"HorasRecibo", "", "Falha ao Inserir Registo de Horas no Recibo."},
      {"RemReciboRecl", " AND NEW.TipoRem = 0", "Falha ao Gravar Linhas de Remunerações de Reclassificações. "},
  };
  for (const Caso &k : casos)
    for (const int passo : {0, kPasso}) {
      SCOPED_TRACE(std::string(k.tabela) + (passo ? " in steps" : " in one step"));
      recusa(QLatin1String(k.tabela), QStringLiteral("INSERT"), dele + QLatin1String(k.tambem));
      const QStringList antes = estado();
      Barra b;
      ResultadoExecucao r;
      {
        std::optional<GeracaoRecibos::PassoDeRecibos> emPassos;
        if (passo)
          emPassos.emplace(passo);
        r = correVendo(false, b);
      }
      EXPECT_FALSE(r.ok);
      EXPECT_FALSE(r.vazio);
      EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(k.texto))) << r.mensagem.toStdString();
      EXPECT_EQ(b.feitos, numero - kUltimoRecibo);
      EXPECT_EQ(b.total, e.comRecibo);
      EXPECT_EQ(b.quem, codigo);
      EXPECT_EQ(estado(), antes);
      semRecusa();
    }
  if (!conn->dialect().isSQLite()) {
    // Refused only as a batch, each row passing alone: the batch's failure
    // as it was, the bar on the last slip given to it.
    exec(QStringLiteral("CREATE FUNCTION recusa_lote() RETURNS trigger AS $$ BEGIN IF (SELECT COUNT(*) FROM novas) > "
                        "1 THEN RAISE EXCEPTION 'lote recusado'; END IF; RETURN NULL; END $$ LANGUAGE plpgsql"));
    exec(QStringLiteral("CREATE TRIGGER RecusaLote AFTER INSERT ON HorasRecibo REFERENCING NEW TABLE AS novas FOR "
                        "EACH STATEMENT EXECUTE FUNCTION recusa_lote()"));
    const QStringList antes = estado();
    Barra b;
    const ResultadoExecucao r = correVendo(false, b);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Falha ao Inserir Registo de Horas no Recibo."));
    EXPECT_EQ(b.feitos, e.comRecibo);
    EXPECT_EQ(estado(), antes);
    exec(QStringLiteral("DROP TRIGGER RecusaLote ON HorasRecibo"));
  }
  // Nothing refused: the same numbers again.
  ASSERT_TRUE(corre().ok);
  EXPECT_EQ(conta(QStringLiteral("SELECT NumRecibo FROM Recibos WHERE IdPessoa = ?"), {pessoa}), numero);
}

// A slip the database refuses while Redo deletes it, rewrites its header or
// writes it again stops the run with the bar and the label on that slip and
// the stage's own text, every slip as it was: in one step and in many.
TEST_P(GeracaoRecibosTest, RedoHoldsTheBarAndTheLabelOnTheSlipTheDatabaseRefuses) {
  constexpr int kPasso = 7;
  ASSERT_TRUE(corre().ok);
  const auto [numero, pessoa] = reciboDoMeio(kPasso);
  const QString codigo =
      conn->scalar(QStringLiteral("SELECT CodPessoa FROM Recibos WHERE NumRecibo = ?"), {numero}).toString().trimmed();
  const int total = conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE EstadoRecibo < 2"));
  // Another date for every slip: rewriting the header changes it, deleting
  // the slip does not.
  refazer.bSelData = true;
  refazer.DataRecibo = periodo.DataFinal().addDays(-3);
  const QString dele = QStringLiteral("NEW.IdPessoa = %1").arg(pessoa);
  struct Caso {
    const char *tabela, *evento;
    QString quando;
    const char *texto;
  };
  const Caso casos[] = {
      {"Recibos", "DELETE", QStringLiteral("OLD.IdPessoa = %1").arg(pessoa),
       "Falha ao Eliminar a entrada na Tabela de Recibos.\n"},
      {"RecibosReclass", "UPDATE", dele + QStringLiteral(" AND NEW.Registo <> OLD.Registo"),
       "Falha Actualizar Registo de Recibo em Recibos Reclassificados."},
      {"Recibos", "INSERT", dele, "Falha ao Transferir Dados de Reclassificado para Recibos."},
      {"HorasRecibo", "INSERT", dele, "Falha ao Inserir Registo de Horas no Recibo."},
      {"RemReciboRecl", "INSERT", dele + QStringLiteral(" AND NEW.TipoRem = 0"),
       "Falha ao Gravar Linhas de Remunerações de Reclassificações. "},
  };
  for (const Caso &k : casos)
    for (const int passo : {0, kPasso}) {
      SCOPED_TRACE(std::string(k.evento) + " " + k.tabela + (passo ? " in steps" : " in one step"));
      recusa(QLatin1String(k.tabela), QLatin1String(k.evento), k.quando);
      const QStringList antes = instantaneo();
      Barra b;
      ResultadoExecucao r;
      {
        std::optional<GeracaoRecibos::PassoDeRecibos> emPassos;
        if (passo)
          emPassos.emplace(passo);
        r = correVendo(true, b);
      }
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(k.texto))) << r.mensagem.toStdString();
      EXPECT_EQ(b.feitos, numero - kUltimoRecibo);
      EXPECT_EQ(b.total, total);
      EXPECT_EQ(b.quem, codigo);
      EXPECT_EQ(instantaneo(), antes);
      semRecusa();
    }
}

// The run and the single-slip engine, one employee at a time, write the same
// rows: standing pay, deductions, movements, absences, holidays, every status
// and an additional slip.
TEST_P(GeracaoRecibosTest, RunAndSingleSlipEngineWriteTheSameRows) {
  ASSERT_TRUE(corre().ok);
  clsDadosGerarRecibos adicional;
  adicional.LimpaDadosGerar(periodo.DataFinal());
  adicional.iTipoRecibo = 1;
  adicional.bSelPessoa = true;
  adicional.sPessoaMin = QStringLiteral("4");
  adicional.sPessoaMax = QStringLiteral("6");
  adicional.DescRecibo = QStringLiteral("Extra");
  adicional.RemID = e.idCodigo[EmpresaTeste::CodVencimento];
  adicional.setRemExtraID(0, e.idCodigo[EmpresaTeste::CodFalhas]);
  {
    ExecucaoRecibos x(ctx);
    ASSERT_TRUE(x.gerar(UtilizadorTeste::comRecibos(), periodo, adicional, false).ok);
  }
  const QStringList doLote = instantaneo();
  ASSERT_GT(doLote.size(), 4 * e.comRecibo);
  for (const char *t : {"RemReciboRecl", "HorasRecibo", "Recibos", "RecibosReclass"})
    exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
  exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});

  // The same slips, in the same order, through the engine.
  struct Um {
    int pessoa, tipo;
  };
  QList<Um> ordem;
  for (int i = 1; i <= e.funcionarios; ++i)
    if (EmpresaTeste::detalhe::temRecibo(i))
      ordem << Um{i, 0};
  for (int i = 4; i <= 6; ++i)
    if (EmpresaTeste::detalhe::temRecibo(i))
      ordem << Um{i, 1};
  DbTransaction tx(*conn);
  clsGerirRecibo g(ctx);
  for (const Um &u : ordem) {
    g.ReciboNovo = true;
    g.ReciboTipo = short(u.tipo);
    g.ReciboData = periodo.DataFinal();
    g.ManterData = false;
    const int status = EmpresaTeste::detalhe::status(u.pessoa) - 1;
    if (u.tipo == 0) {
      g.ReciboStatus = short(status);
      g.ReciboIDRemBase = status == 4 ? e.idCodigo[EmpresaTeste::CodComplemento] : 0;
      g.ReciboPercentagem = Money::fromInt(status == 4 ? 35 : 0);
      g.setReciboIDRemExtra(0, 0);
    } else {
      g.ReciboTexto = adicional.DescRecibo;
      g.ReciboIDRemBase = adicional.RemID;
      g.ReciboPercentagem = Money();
      g.setReciboIDRemExtra(0, adicional.RemExtraID(0));
    }
    ASSERT_TRUE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), u.pessoa, kPeriodo)) << g.ErroMsg.toStdString();
    EXPECT_FALSE(g.Erro);
    EXPECT_EQ(g.PessoaID(), u.pessoa);
    EXPECT_EQ(g.ReciboID, conta(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {g.ReciboNumero}));
  }
  ASSERT_TRUE(tx.commit());
  const QStringList umAUm = instantaneo();
  ASSERT_EQ(umAUm.size(), doLote.size());
  for (int i = 0; i < doLote.size(); ++i)
    EXPECT_EQ(umAUm.at(i).toStdString(), doLote.at(i).toStdString());
}

TEST_P(GeracaoRecibosTest, SingleSlipEngineReportsItsSteps) {
  clsGerirRecibo g(ctx);
  EXPECT_TRUE(g.Erro);
  EXPECT_EQ(g.ErroMsg, QStringLiteral("Gestão de Recibos Não está Pronta a Funcionar."));
  EXPECT_THROW(g.setReciboIDRemExtra(11, 1), std::out_of_range);
  DbTransaction tx(*conn);
  // Each failure says its own text alone: no employee, step or database reason after it.
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 9999, kPeriodo));
  EXPECT_EQ(g.ErroNum, 1001);
  EXPECT_EQ(g.ErroMsg, QStringLiteral("Falha ao carregar dados do Funcionário"));
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, 14));
  EXPECT_EQ(g.ErroNum, 1);
  EXPECT_EQ(g.ErroMsg, QStringLiteral("Falha ao carregar dados do Período"));
  // An existing header that is not there.
  g.ReciboNovo = false;
  g.ReciboNumero = 500;
  g.ReciboTipo = 0;
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo));
  EXPECT_EQ(g.ErroNum, 4);
  EXPECT_EQ(g.ErroMsg, QStringLiteral("Falha Actualizar Registo de Recibo em Recibos Reclassificados."));
  // A header whose number is taken makes the next one stop with 400.
  exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPeriodo) VALUES (?, 1, 1)"),
       {kUltimoRecibo + 1});
  g.ReciboNovo = true;
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo));
  EXPECT_EQ(g.ErroNum, 400);
  EXPECT_EQ(g.ErroMsg, QStringLiteral("Nº DE RECIBO EM DUPLICADO. Verifique número do último Recibo."));
  // A number a slip already holds (in another period) stops at the transfer, with 5.
  exec(QStringLiteral("DELETE FROM RecibosReclass WHERE NumRecibo = ?"), {kUltimoRecibo + 1});
  exec(QStringLiteral("INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (?, 1, 1)"), {kUltimoRecibo + 2});
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo));
  EXPECT_EQ(g.ErroNum, 5) << g.ErroMsg.toStdString();
  EXPECT_EQ(g.ErroMsg, QStringLiteral("Falha ao Transferir Dados de Reclassificado para Recibos."));
  tx.rollback();
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo);
  // And a good one, then deleted with its header.
  DbTransaction tx2(*conn);
  g.ReciboNovo = true;
  ASSERT_TRUE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo)) << g.ErroMsg.toStdString();
  EXPECT_EQ(g.ReciboNumero, kUltimoRecibo + 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo WHERE IdRecibo = ?"), {g.ReciboID}), 1);
  ASSERT_TRUE(g.EliminarTodoRecibo(UtilizadorTeste::comRecibos())) << g.ErroMsg.toStdString();
  // Deleting it again fails with its message and leaves the number of the
  // last failure as it was.
  g.ErroNum = 7;
  EXPECT_FALSE(g.EliminarTodoRecibo(UtilizadorTeste::comRecibos()));
  EXPECT_TRUE(g.Erro);
  EXPECT_EQ(g.ErroMsg, QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos."));
  EXPECT_EQ(g.ErroNum, 7);
  EXPECT_FALSE(g.EliminarRecibo(UtilizadorTeste::comRecibos()));
  EXPECT_EQ(g.ErroNum, 7);
  ASSERT_TRUE(tx2.commit());
  vazioTudo();
  // An additional slip's description longer than the slip holds is refused,
  // never cut.
  DbTransaction tx3(*conn);
  g.ReciboTipo = 1;
  g.ReciboTexto = QString(151, QLatin1Char('D'));
  EXPECT_FALSE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo));
  EXPECT_TRUE(g.ErroMsg.contains(QStringLiteral("151 caracteres"))) << g.ErroMsg.toStdString();
  g.ReciboTexto = QString(150, QLatin1Char('D'));
  ASSERT_TRUE(g.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo)) << g.ErroMsg.toStdString();
  EXPECT_EQ(
      conn->scalar(QStringLiteral("SELECT DescricaoRecibo FROM Recibos WHERE IdRecibo = ?"), {g.ReciboID}).toString(),
      g.ReciboTexto);
  tx3.rollback();
  // A type the caller leaves unset (-1) is written as it stands: a slip other
  // than normal, with its description (an apostrophe stored as "´").
  DbTransaction tx4(*conn);
  clsGerirRecibo h(ctx);
  h.ReciboTexto = QStringLiteral("Acerto d'Agosto");
  ASSERT_TRUE(h.GerarNovoRecibo(UtilizadorTeste::comRecibos(), 1, kPeriodo)) << h.ErroMsg.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT TipoRecibo || '/' || DescricaoRecibo FROM Recibos WHERE IdRecibo = ?"),
                         {h.ReciboID})
                .toString(),
            QStringLiteral("-1/Acerto d´Agosto"));
  tx4.rollback();
}

// Generate and Redo, and the single-slip engine, check the user's right
// themselves: a dialog left open, or reached another way, runs nothing for a
// user without it.
TEST_P(GeracaoRecibosTest, EveryEntryPointChecksTheRight) {
  ASSERT_TRUE(corre().ok);
  const QStringList antes = instantaneo();
  const Direitos::Factos sem = UtilizadorTeste::semRecibos();
  const QString texto = QStringLiteral("Não tem permissão para utilizar esta opção.");
  {
    ExecucaoRecibos x(ctx);
    const ResultadoExecucao r = x.refazer(sem, periodo, refazer, false);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, texto);
    clsDadosGerarRecibos adicional;
    adicional.LimpaDadosGerar(QDate(2026, 3, 25));
    adicional.iTipoRecibo = 1;
    adicional.RemID = e.idCodigo[EmpresaTeste::CodVencimento];
    const ResultadoExecucao s = x.gerar(sem, periodo, adicional, false);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.mensagem, texto);
  }
  DbTransaction tx(*conn);
  clsGerirRecibo g(ctx);
  EXPECT_FALSE(g.GerarNovoRecibo(sem, 1, kPeriodo));
  EXPECT_EQ(g.ErroMsg, texto);
  g.ReciboID = conta(QStringLiteral("SELECT MIN(IdRecibo) FROM Recibos"));
  g.ReciboNumero = conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos"));
  EXPECT_FALSE(g.EliminarTodoRecibo(sem));
  EXPECT_FALSE(g.EliminarRecibo(sem));
  EXPECT_EQ(g.ErroMsg, texto);
  tx.rollback();
  EXPECT_EQ(instantaneo(), antes);
  EXPECT_EQ(ultimoRecibo(), kUltimoRecibo + e.comRecibo);
}

} // namespace
