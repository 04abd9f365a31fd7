// Slip processing's other roads: annulling and closing a slip and their
// states, closing and reopening a period and what closing keeps of the
// Segurança Social rounding, a slip's prizes passed on when it closes, the
// close-period dialog, and a run that meets another workstation holding the
// period.
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "payslips/frmFechaPeriodo.h"
#include "payslips/tests/ProcessaReciboFixture.h"
#include "platform/testsupport/ScriptedDialogs.h"

// Processing marks the slips' prizes processed; annulling takes the lines and
// summary away, undoes the prize and reopens the slip (and its header); a closed slip cannot be annulled; a processed
// slip cannot be processed again.
TEST_P(ProcessaReciboTest, AnnulCloseAndTheirStates) {
  const int a = recibo(1, QStringLiteral("Ana"), {}, {{"VB", "1500"}});
  const int b = recibo(2, QStringLiteral("Rui"), {}, {{"VB", "1600"}});
  // A prize on each slip; slip 101's already passed on to the reclassified
  // values (as closing leaves it), next to a value of its own.
  const auto premio = [&](int idRecibo, int pessoa) {
    const int id = conn->insertReturningId(QStringLiteral("INSERT INTO Premio (NumPeriodo, IdPessoa, IdRecibo) "
                                                          "VALUES (3, ?, ?)"),
                                           {pessoa, idRecibo}, QStringLiteral("IdPremio"))
                       .toInt();
    exec(QStringLiteral("INSERT INTO PremioLin (IdPremio, QuantidadePR, VUnitarioPR, Processado) VALUES (?, 1, 50, 1)"),
         {id});
    return id;
  };
  const int premioA = premio(a, 1), premioB = premio(b, 2);
  exec(QStringLiteral("INSERT INTO Reclassificado (NumRecibo, NumPeriodo, IdPessoa, VTotalRecl, Premio) VALUES "
                      "(101, 3, 1, 50, 1), (101, 3, 1, 1500, 0), (102, 3, 2, 50, 1)"));
  const QString estadoPremio = QStringLiteral("SELECT EstadoRecibo FROM Premio WHERE IdPremio = ?");
  clsProcessaRecibo p(ctx);
  clsFinalRecibo f(ctx);
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3));
  EXPECT_EQ(contagem(estadoPremio, {premioA}), 1);
  EXPECT_EQ(contagem(estadoPremio, {premioB}), 1);
  EXPECT_FALSE(p.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), a));
  EXPECT_TRUE(p.MsgErro().contains(QStringLiteral("101"))) << p.MsgErro().toStdString();

  ASSERT_TRUE(p.AnulaReciboProcessado(UtilizadorTeste::comRecibos(), a)) << p.MsgErro().toStdString();
  EXPECT_EQ(estado(a), 0);
  EXPECT_EQ(contagem(QStringLiteral("SELECT EstadoRecibo FROM RecibosReclass WHERE NumRecibo = 101")), 0);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ?"), {a}), 0);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE IdRecibo = ?"), {a}), 0);
  EXPECT_GT(contagem(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ?"), {b}), 0);
  // The prize undone: its state, its lines' mark, its reclassified value; the
  // other values and the other slip's prize stay.
  EXPECT_EQ(contagem(estadoPremio, {premioA}), 0);
  EXPECT_EQ(contagem(QStringLiteral("SELECT Processado FROM PremioLin WHERE IdPremio = ?"), {premioA}), 0);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE NumRecibo = 101")), 1);
  EXPECT_EQ(contagem(QStringLiteral("SELECT Premio FROM Reclassificado WHERE NumRecibo = 101")), 0);
  EXPECT_EQ(contagem(estadoPremio, {premioB}), 1);
  EXPECT_EQ(contagem(QStringLiteral("SELECT Processado FROM PremioLin WHERE IdPremio = ?"), {premioB}), 1);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE NumRecibo = 102")), 1);
  // An open slip cannot be closed.
  EXPECT_FALSE(f.EncerrarRecibo(UtilizadorTeste::comRecibos(), a));
  EXPECT_TRUE(f.MsgErro().contains(QStringLiteral("101")));

  ASSERT_TRUE(f.EncerrarRecibo(UtilizadorTeste::comRecibos(), b)) << f.MsgErro().toStdString();
  EXPECT_EQ(estado(b), 2);
  EXPECT_EQ(contagem(estadoPremio, {premioB}), 1); // a closed slip's prize stays processed
  EXPECT_EQ(contagem(QStringLiteral("SELECT EstadoRecibo FROM RecibosReclass WHERE NumRecibo = 102")), 2);
  EXPECT_FALSE(p.AnulaReciboProcessado(UtilizadorTeste::comRecibos(), b));
  EXPECT_TRUE(p.MsgErro().contains(QStringLiteral("102")));
  EXPECT_EQ(estado(b), 2);
  // The period run takes only the open slip again.
  int n = 0;
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3, &n));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(estado(a), 1);
  EXPECT_EQ(estado(b), 2);
}

// Closing a period closes its slips and keeps in AcertoSS of an employee's
// last slip the difference between SS on the month's whole base and the sum
// of his slips' contributions; reopening undoes it; a closed period refuses
// processing, annulling and closing, naming the period.
TEST_P(ProcessaReciboTest, ClosingAndReopeningAPeriod) {
  // Two slips of 1000.05: 110.0055 -> 110.01 each, 220.02 in all; on the
  // whole 2000.10: 220.011 -> 220.01, so -0.01 on the second slip.
  const int a1 = recibo(1, QStringLiteral("Ana"), {.vencBase = "1000.05"}, {{"VB", "1000.05"}});
  const int a2 = recibo(1, QStringLiteral("Ana"), {.vencBase = "1000.05"}, {{"VB", "1000.05"}});
  const int b = recibo(2, QStringLiteral("Rui"), {}, {{"VB", "1500"}});
  clsProcessaRecibo p(ctx);
  clsFinalRecibo f(ctx);
  // An open slip holds the close back.
  EXPECT_FALSE(f.EncerrarPeriodo(UtilizadorTeste::comRecibos(), 3));
  EXPECT_TRUE(f.MsgErro().contains(QStringLiteral("3"))) << f.MsgErro().toStdString();
  EXPECT_EQ(contagem(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3")), 1);
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << p.MsgErro().toStdString();
  EXPECT_EQ(resumo(a1).ssPessoa, M("110.01"));
  EXPECT_EQ(resumo(a2).ssPessoa, M("110.01"));

  ASSERT_TRUE(f.EncerrarPeriodo(UtilizadorTeste::comRecibos(), 3)) << f.MsgErro().toStdString();
  EXPECT_EQ(contagem(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3")), 0);
  for (int id : {a1, a2, b})
    EXPECT_EQ(estado(id), 2);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE EstadoRecibo = 2")), 3);
  EXPECT_EQ(resumo(a1).acertoSS, Money());
  EXPECT_EQ(resumo(a2).acertoSS, M("-0.01"));
  EXPECT_EQ(resumo(b).acertoSS, Money());

  // Closed: nothing of it can be processed, annulled or closed again.
  const int novo = recibo(3, QStringLiteral("Eva"), {}, {{"VB", "900"}});
  EXPECT_FALSE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3));
  EXPECT_TRUE(p.MsgErro().contains(QStringLiteral("Mês 3"))) << p.MsgErro().toStdString();
  EXPECT_FALSE(p.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), novo));
  EXPECT_TRUE(p.MsgErro().contains(QStringLiteral("Mês 3"))) << p.MsgErro().toStdString();
  EXPECT_EQ(estado(novo), 0);
  EXPECT_FALSE(p.AnulaReciboProcessado(UtilizadorTeste::comRecibos(), b));
  EXPECT_TRUE(p.MsgErro().contains(QStringLiteral("Mês 3")));
  EXPECT_FALSE(f.EncerrarPeriodo(UtilizadorTeste::comRecibos(), 3));
  EXPECT_TRUE(f.MsgErro().contains(QStringLiteral("Mês 3")));
  exec(QStringLiteral("DELETE FROM Recibos WHERE IdRecibo = ?"), {novo});

  ASSERT_TRUE(f.ReabrirPeriodo(UtilizadorTeste::comRecibos(), 3)) << f.MsgErro().toStdString();
  EXPECT_EQ(contagem(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3")), 1);
  for (int id : {a1, a2, b})
    EXPECT_EQ(estado(id), 1);
  EXPECT_EQ(resumo(a2).acertoSS, Money());
  EXPECT_FALSE(f.ReabrirPeriodo(UtilizadorTeste::comRecibos(), 3));
  ASSERT_TRUE(p.AnulaReciboProcessado(UtilizadorTeste::comRecibos(), b)) << p.MsgErro().toStdString();
  EXPECT_EQ(estado(b), 0);
}

// A second workstation holding the period (its own run, or a close) makes a
// run wait for it and then see what it committed: here the period it closed,
// so the run refuses and writes nothing, where a check made before the wait
// would have processed a closed period.
TEST_P(ProcessaReciboTest, ARunWaitsForAnotherWorkstationHoldingThePeriod) {
  const int a = recibo(1, QStringLiteral("Ana"), {}, {{"VB", "1500"}});
  OutroPosto posto;
  outroPosto(posto, 700, QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 3"));
  ASSERT_EQ(posto.passo, 1) << posto.erro.toStdString();
  const qint64 inicio = posto.relogio.elapsed();
  clsProcessaRecibo p(ctx);
  const bool ok = p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3);
  const qint64 fim = posto.relogio.elapsed();
  posto.fio.join();
  ASSERT_EQ(posto.passo, 2) << posto.erro.toStdString();
  EXPECT_LT(inicio, posto.fezEm.load());
  EXPECT_GE(fim, posto.fezEm.load()); // it waited for the other workstation
  EXPECT_FALSE(ok);
  EXPECT_TRUE(p.MsgErro().contains(QStringLiteral("Mês 3")) || p.MsgErro().contains(QStringLiteral("noutro posto")))
      << p.MsgErro().toStdString();
  EXPECT_EQ(estado(a), 0);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), 0);
}

// Closing a slip in the cost-centre reclassification mode passes its prize
// lines with a net value above 0 into reclassified values flagged as prizes,
// summed by cost and analytic centre under the prize class's summary code,
// and marks them; outside that mode closing leaves prizes alone.
TEST_P(ProcessaReciboTest, ClosingASlipPassesItsPrizesInReclassificationMode) {
  codigo("PREM", 0, 1, 1);
  const int classe = conn->insertReturningId(QStringLiteral("INSERT INTO ClasseF (DescClasseF, IdRemResumo) VALUES "
                                                            "('Vendas', ?)"),
                                             {codigos.value(QStringLiteral("PREM"))}, QStringLiteral("IdClasseF"))
                         .toInt();
  const int pessoa =
      conn->insertReturningId(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdClasseF) "
                                             "VALUES ('5', 'Ana', ?)"),
                              {classe}, QStringLiteral("IdPessoa"))
          .toInt();
  const int outra = conn->insertReturningId(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdClasseF) "
                                                           "VALUES ('6', 'Rui', ?)"),
                                            {classe}, QStringLiteral("IdPessoa"))
                        .toInt();
  const int a = recibo(pessoa, QStringLiteral("Ana"), {}, {{"VB", "1500"}, {"PREM", "25.02"}});
  const int b = recibo(outra, QStringLiteral("Rui"), {}, {{"VB", "1500"}});
  const auto premio = [&](int idRecibo, int idPessoa) {
    return conn
        ->insertReturningId(QStringLiteral("INSERT INTO Premio (NumPeriodo, IdPessoa, IdRecibo) VALUES (3, ?, ?)"),
                            {idPessoa, idRecibo}, QStringLiteral("IdPremio"))
        .toInt();
  };
  const int pa = premio(a, pessoa), pb = premio(b, outra);
  const QString linha = QStringLiteral("INSERT INTO PremioLin (IdPremio, IdCC, IdCA, QuantidadePR, VUnitarioPR, "
                                       "VAcertoPR, VDescontoPR, Processado) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  // 2 x 10.005 + 0.01 = 20.02 and 5: 25.02 on centres 1/2; -10 on 3/0 stays;
  // a line already passed on stays as it is.
  exec(linha, {pa, 1, 2, 2, QStringLiteral("10.005"), QStringLiteral("0.01"), 0, 0});
  exec(linha, {pa, 1, 2, 1, 5, 0, 0, 0});
  exec(linha, {pa, 3, 0, 1, 30, 0, 40, 0});
  exec(linha, {pa, 3, 0, 1, 7, 0, 0, 1});
  exec(linha, {pb, 1, 2, 1, 9, 0, 0, 0});
  clsProcessaRecibo p(ctx);
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << p.MsgErro().toStdString();
  clsFinalRecibo f(ctx);
  ASSERT_TRUE(f.EncerrarRecibo(UtilizadorTeste::comRecibos(), b)) << f.MsgErro().toStdString(); // not in that mode
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM Reclassificado")), 0);
  f.ReciboCustos = true;
  ASSERT_TRUE(f.EncerrarRecibo(UtilizadorTeste::comRecibos(), a)) << f.MsgErro().toStdString();
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT IdCodRem, CodRem, IdPessoa, NumRecibo, NumPeriodo, VTotalRecl, "
                                            "IdCCusto, IdCategoria, Premio FROM Reclassificado")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), codigos.value(QStringLiteral("PREM")));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("PREM"));
  EXPECT_EQ(q.value(2).toInt(), pessoa);
  EXPECT_EQ(q.value(3).toInt(), conn->scalar(QStringLiteral("SELECT NumRecibo FROM Recibos WHERE IdRecibo = ?"), {a}));
  EXPECT_EQ(q.value(4).toInt(), 3);
  EXPECT_EQ(LeituraValores::decimal(q.value(5)), M("25.02"));
  EXPECT_EQ(q.value(6).toInt(), 1);
  EXPECT_EQ(q.value(7).toInt(), 2);
  EXPECT_EQ(q.value(8).toInt(), 1);
  EXPECT_FALSE(q.next());
  q.finish();
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM PremioLin WHERE IdPremio = ? AND Processado = 1"), {pa}), 3);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM PremioLin WHERE Processado = 0")), 2);
  EXPECT_EQ(contagem(QStringLiteral("SELECT EstadoRecibo FROM Premio WHERE IdPremio = ?"), {pa}), 1);
  EXPECT_EQ(estado(a), 2);

  // A prize whose quantity times its unit value passes what an amount holds
  // stops the close, naming the employee and the slip; nothing is passed on.
  const int terceira = conn->insertReturningId(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, "
                                                              "IdClasseF) VALUES ('8', 'Zé', ?)"),
                                               {classe}, QStringLiteral("IdPessoa"))
                           .toInt();
  const int c = recibo(terceira, QStringLiteral("Zé"), {}, {{"VB", "1500"}});
  exec(linha, {premio(c, terceira), 1, 2, 100000, QStringLiteral("900000000000"), 0, 0, 0});
  ASSERT_TRUE(p.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), c)) << p.MsgErro().toStdString();
  EXPECT_FALSE(f.EncerrarRecibo(UtilizadorTeste::comRecibos(), c));
  EXPECT_TRUE(f.MsgErro().contains(QStringLiteral("O prémio do funcionário %1 no recibo").arg(terceira)))
      << f.MsgErro().toStdString();
  EXPECT_TRUE(f.MsgErro().contains(QStringLiteral("valor fora dos limites do cálculo"))) << f.MsgErro().toStdString();
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM Reclassificado")), 1);
  EXPECT_EQ(estado(c), 1);
}

// Closing a period keeps in AcertoSS the rounding difference only, of both
// shares: slips whose bases together pass the maximum owe nothing more (each
// slip's base is within its limits already), and slips of odd cents owe the
// employer's cent.
TEST_P(ProcessaReciboTest, ClosingKeepsOnlyTheRoundingDifference) {
  config.setLimiteMaxSSocial(M("5000"));
  const int a1 = recibo(1, QStringLiteral("Ana"), {.vencBase = "4000"}, {{"VB", "4000"}});
  const int a2 = recibo(1, QStringLiteral("Ana"), {.vencBase = "3000"}, {{"VB", "3000"}});
  // 1000.02 x 11 % = 110.0022 -> 110.00 twice, 2000.04 -> 220.0044 -> 220.00;
  // x 23.75 % = 237.50475 -> 237.50 twice, 475.0095 -> 475.01: one cent more.
  const int b1 = recibo(2, QStringLiteral("Rui"), {.vencBase = "1000.02"}, {{"VB", "1000.02"}});
  const int b2 = recibo(2, QStringLiteral("Rui"), {.vencBase = "1000.02"}, {{"VB", "1000.02"}});
  clsProcessaRecibo p(ctx);
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << p.MsgErro().toStdString();
  clsFinalRecibo f(ctx);
  ASSERT_TRUE(f.EncerrarPeriodo(UtilizadorTeste::comRecibos(), 3)) << f.MsgErro().toStdString();
  EXPECT_EQ(resumo(a1).acertoSS, Money());
  EXPECT_EQ(resumo(a2).acertoSS, Money());
  EXPECT_EQ(resumo(b1).acertoSS, Money());
  EXPECT_EQ(resumo(b2).acertoSS, M("0.01"));
}

// A run that waits for another workstation which processes the same slips
// meanwhile says so, rather than ending with none processed and no word.
TEST_P(ProcessaReciboTest, ARunThatLosesThePeriodToAnotherWorkstationSaysSo) {
  const int a = recibo(1, QStringLiteral("Ana"), {}, {{"VB", "1500"}});
  // What that workstation's run leaves: the slip processed.
  OutroPosto posto;
  outroPosto(posto, 500, QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE IdRecibo = ?"), {a});
  ASSERT_EQ(posto.passo, 1) << posto.erro.toStdString();
  clsProcessaRecibo p(ctx);
  int n = -1;
  const bool ok = p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3, &n);
  posto.fio.join();
  ASSERT_EQ(posto.passo, 2) << posto.erro.toStdString();
  EXPECT_FALSE(ok);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(p.MsgErro(),
            QStringLiteral("Os recibos do período 3 foram processados entretanto noutro posto de trabalho."));
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), 0);
  // A period with nothing open is no loss: success and no word.
  EXPECT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3, &n)) << p.MsgErro().toStdString();
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(p.MsgErro().isEmpty());
}

// The close-period dialog, as the clerk meets it: a period with an open slip
// is not closed and the reason follows "FALHAS AO EFECTUAR ENCERRAMENTO"; once
// every slip is processed it closes with "ENCERRAMENTO CONCLUÍDO COM SUCESSO.".
TEST_P(ProcessaReciboTest, CloseDialogSaysWhetherThePeriodClosed) {
  // The dialog takes the configuration of the session, here the test's own.
  Sessao sessao;
  sessao.Configuracao = &config;
  struct Instalada {
    explicit Instalada(Sessao *s) { Sessao::definir(s); }
    ~Instalada() { Sessao::definir(nullptr); }
  } instalada(&sessao);
  // The clerk holds the right to work the slips; put back whatever happens.
  struct Verificador {
    Verificador() {
      RegistoJanelas::defineVerificador([] { return UtilizadorTeste::comRecibos(); });
    }
    ~Verificador() { RegistoJanelas::defineVerificador({}); }
  } verificador;
  const int a = recibo(1, QStringLiteral("Ana"), {}, {{"VB", "1500"}});
  recibo(2, QStringLiteral("Rui"), {}, {{"VB", "1600"}});
  clsProcessaRecibo p(ctx);
  ASSERT_TRUE(p.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), a));
  frmFechaPeriodo dlg;
  dlg.AdoCn = conn.get();
  dlg.Periodo = 3;
  {
    ScriptedDialogs dialogs;
    dialogs.acknowledge(QStringLiteral("FALHAS AO EFECTUAR ENCERRAMENTO"));
    EXPECT_FALSE(dlg.Encerrar());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).text.contains(QStringLiteral("1 recibo(s) por processar")))
        << dialogs.messages().at(0).text.toStdString();
  }
  EXPECT_FALSE(dlg.Encerrado);
  EXPECT_EQ(contagem(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3")), 1);
  ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3));
  {
    ScriptedDialogs dialogs;
    dialogs.acknowledge(QStringLiteral("ENCERRAMENTO CONCLUÍDO COM SUCESSO."));
    EXPECT_TRUE(dlg.Encerrar());
    EXPECT_EQ(dialogs.messages().size(), 1);
  }
  EXPECT_TRUE(dlg.Encerrado);
  EXPECT_EQ(contagem(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3")), 0);
}
