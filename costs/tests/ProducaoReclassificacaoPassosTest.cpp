// The production's run as its caller follows it, on both engines: each
// employee's eleven steps announced one by one, the run's employees counted,
// an employee whose own reading fails left out while the run goes on, and the
// employees an analytic centre takes.
#include "costs/tests/ProducaoReclassificacaoTeste.h"

namespace {

class ProducaoReclassificacaoPassosTest : public ProducaoReclassificacaoTest {
protected:
  // The table replaced by a view of it whose column `coluna` cannot be read
  // on the rows where `condicao` holds (an integer overflow on SQLite, a
  // division by zero on PostgreSQL); the SQL that puts the table back.
  QString ilegivel(const QString &tabela, const QString &coluna, const QString &condicao, const QString &chave) {
    const QStringList colunas = conn->columns(tabela);
    EXPECT_FALSE(colunas.isEmpty()) << tabela.toStdString();
    const QString falha = engine() == DbEngine::SQLite
                              ? QStringLiteral("abs(-9223372036854775807 - 1 + 0 * %1)").arg(chave)
                              : QStringLiteral("1 / (%1 - %1)").arg(chave);
    QStringList lidas;
    for (const QString &c : colunas)
      lidas << (c.compare(coluna, Qt::CaseInsensitive) == 0
                    ? QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END AS %3").arg(condicao, falha, c)
                    : c);
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_lido").arg(tabela));
    exec(QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %1_lido").arg(tabela, lidas.join(QStringLiteral(", "))));
    return QStringLiteral("DROP VIEW %1;ALTER TABLE %1_lido RENAME TO %1").arg(tabela);
  }
  QList<int> comRecibo() {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT IdPessoa FROM RecibosReclass ORDER BY IdPessoa")));
    QList<int> r;
    while (q.next())
      r << q.value(0).toInt();
    return r;
  }
  void limpa() {
    exec(QStringLiteral("DELETE FROM Reclassificado"));
    exec(QStringLiteral("DELETE FROM RecibosReclass"));
    exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});
  }
};

const QStringList kPassos{QStringLiteral("Preparar Processamento"),
                          QStringLiteral("Verificar Operação"),
                          QStringLiteral("Processar Dados Funcionário"),
                          QStringLiteral("Processar Dias/Horas"),
                          QStringLiteral("Preparar Calculos"),
                          QStringLiteral("Gerar Entrada de Recibo"),
                          QStringLiteral("Prepara dados de afectação"),
                          QStringLiteral("Distribuir Vencimento Base"),
                          QStringLiteral("Distribuir por Centro de Custo"),
                          QStringLiteral("Horas Extras por Centro de Custo"),
                          QStringLiteral("Gravar linhas de reclassificação")};

// The steps from the first (1) to the last (n), as the trace shows them.
QStringList passos(int primeiro, int ultimo) {
  QStringList r;
  for (int i = primeiro; i <= ultimo; ++i)
    r << QStringLiteral("passo ") + kPassos.at(i - 1);
  return r;
}

// Three employees: the first produced through his eleven steps; the second
// stopped at the hours by cost centre (a day of his plan missing), what that
// step logs after its announcement; the third, produced elsewhere once
// chosen, refused after two steps. Each run of an employee begins with 11
// and ends once; the run counts its employees as it takes them.
TEST_P(ProducaoReclassificacaoPassosTest, EachEmployeeGoesThroughTheStepsOfHisRun) {
  exec(QStringLiteral("DELETE FROM DiarioMov WHERE IdDiario = (SELECT MIN(IdDiario) FROM Diario WHERE IdPessoa = 2)"));
  pedido.funcInf = 1;
  pedido.funcSup = 3;
  QStringList t;
  clsFazReclass f(ctx);
  const auto escolhidos = [&](int n) {
    t << QStringLiteral("escolhidos %1").arg(n);
    exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) "
                        "VALUES (900, 3, 3, 0, 0)"));
  };
  const auto proximo = [&](int k) { t << QStringLiteral("funcionário %1").arg(k); };
  f.OnBegin = [&](int maximo) { t << QStringLiteral("início %1").arg(maximo); };
  f.OnExecute = [&](const QString &passo) { t << QStringLiteral("passo ") + passo; };
  f.OnStop = [&] { t << QStringLiteral("fim do funcionário"); };
  f.OnMessage = [&](const QString &m) {
    t << (m.startsWith(QStringLiteral("Processar:")) ? m.section(QLatin1Char('-'), 0, 0)
                                                     : m.section(QStringLiteral(" = "), 0, 0));
  };
  ASSERT_TRUE(produz(f, *conn, pedido, escolhidos, proximo)) << f.Messagem().toStdString();
  QStringList esperado{QStringLiteral("escolhidos 3"), QStringLiteral("funcionário 1"), QStringLiteral("início 11")};
  esperado << passos(1, 3) << QStringLiteral("Processar:1") << passos(4, 11) << QStringLiteral("fim do funcionário")
           << QStringLiteral("Concluído com sucesso.");
  esperado << QStringLiteral("funcionário 2") << QStringLiteral("início 11") << passos(1, 3)
           << QStringLiteral("Processar:2") << passos(4, 7) << QStringLiteral("« --- Falta reclassificar horas ---")
           << QStringLiteral("> Total Horas") << QStringLiteral("> Uteis s/ Faltas")
           << QStringLiteral("> Horas Faltas Pagas") << QStringLiteral("« ---------- RECIBO NÃO GERADO ----")
           << QStringLiteral("fim do funcionário") << QStringLiteral("ATENÇÃO:HORAS POR RECLASSIFICAR!");
  esperado << QStringLiteral("funcionário 3") << QStringLiteral("início 11") << passos(1, 2)
           << QStringLiteral("fim do funcionário") << QStringLiteral("Funcionário já tem reclassificação processada.");
  EXPECT_EQ(t, esperado);
  EXPECT_EQ(comRecibo(), (QList<int>{1, 3}));
}

// A read that fails on one employee's rows fails him alone, at the step whose
// figures it holds and with the database's description, his transaction
// rolled back (his slip number given back); the others are produced. A read
// that fails for everyone fails each employee in turn, and nothing is written.
TEST_P(ProducaoReclassificacaoPassosTest, AnEmployeeWhoseReadingFailsFailsAloneAndTheRunGoesOn) {
  struct Caso {
    const char *tabela, *coluna, *condicao, *chave, *falha;
    QList<int> produzidos;
  };
  const Caso casos[] = {
      {"DiarioMov",
       "IdCCusto",
       "IdDiario IN (SELECT IdDiario FROM Diario WHERE IdPessoa = 2)",
       "IdDiario",
       "ATENÇÃO:RESUMO POR CENTRO DE CUSTO:",
       {1, 3}},
      {"Remuneracoes", "ValorRem", "IdPessoa = 2", "IdPessoa", "ATENÇÃO:Prencher VB:", {1, 3}},
      // Employee 2's overtime: its count fails him at its own step.
      {"DiarioMov",
       "DuracaoDiaMov",
       "IdDiario IN (SELECT IdDiario FROM Diario WHERE IdPessoa = 2)",
       "IdDiario",
       "ATENÇÃO:Prencher HE:",
       {1, 3}},
      {"HorarioDia", "SeqHDia", "1 = 1", "IdHorario", "ATENÇÃO:RESUMO POR CENTRO DE CUSTO:", {}},
  };
  pedido.funcInf = 1;
  pedido.funcSup = 3;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString desfaz = ilegivel(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna),
                                    QString::fromLatin1(c.condicao), QString::fromLatin1(c.chave));
    ASSERT_TRUE(corre()) << mensagem.toStdString();
    EXPECT_EQ(selecionados, 3);
    EXPECT_EQ(produzidos, c.produzidos.size());
    const QString falha = QString::fromUtf8(c.falha);
    QStringList esperado;
    for (int p = 1; p <= 3; ++p)
      esperado << QStringLiteral("Processar:%1").arg(p)
               << (c.produzidos.contains(p) ? QStringLiteral("Concluído com sucesso.") : falha);
    QStringList visto = resumo(log);
    for (QString &l : visto)
      if (l.startsWith(falha)) {
        // The database's own words follow.
        EXPECT_GT(l.size(), falha.size()) << l.toStdString();
        l = falha;
      }
    EXPECT_EQ(visto, esperado) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(comRecibo(), c.produzidos);
    EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")),
              kUltimoRecibo + c.produzidos.size());
    for (const QString &s : desfaz.split(QLatin1Char(';')))
      exec(s);
    limpa();
  }
}

// What an employee's run ends with: refused or failed (Grave), and whether a
// statement failed and at which step (Falhou, Erro: 10 the check, 20 the hours
// by cost centre); a plain refusal or a mismatch of hours numbers nothing. His
// inputs are read in his own call, so a change made after the choice counts.
TEST_P(ProducaoReclassificacaoPassosTest, EachOutcomeTellsWhetherAndWhereAStatementFailed) {
  struct Caso {
    const char *nome, *antes, *depois, *desfaz, *mensagem;
    bool ok, grave, falhou;
    int erro;
  };
  const Caso casos[] = {
      {"produzido", "", "", "", "", true, false, false, 0},
      {"recusado", "",
       "INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES "
       "(900, 2, 3, 0, 0)",
       "", "Funcionário já tem reclassificação processada.", false, false, false, 0},
      {"verificação", "", "ALTER TABLE RecibosReclass RENAME TO RecibosReclass_fora",
       "ALTER TABLE RecibosReclass_fora RENAME TO RecibosReclass", "Falha verificar operação no Recibo. \r\n(", false,
       true, true, 10},
      {"centros de custo", "ilegível", "", "", "RESUMO POR CENTRO DE CUSTO:", false, true, true, 20},
      // Something else of the work table's name in the year database: the table cannot be made.
      {"tabela de apoio", "CREATE VIEW Z_FAZ_RECLASS AS SELECT 1 AS Um", "", "DROP VIEW Z_FAZ_RECLASS",
       "Falha ao criar a tabela de apoio. \r\n( ", false, true, true, 1},
      // His plan changed at another workstation once he was chosen: his call reads it as it now stands.
      {"horas mudadas depois da escolha", "",
       "DELETE FROM DiarioMov WHERE IdDiario = (SELECT MIN(IdDiario) FROM Diario WHERE IdPessoa = 2)", "",
       "HORAS POR RECLASSIFICAR!", false, true, false, 0},
      {"horas", "DELETE FROM DiarioMov WHERE IdDiario = (SELECT MIN(IdDiario) FROM Diario WHERE IdPessoa = 2)", "", "",
       "HORAS POR RECLASSIFICAR!", false, true, false, 0},
  };
  pedido.funcInf = pedido.funcSup = 2;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    QString desfaz = QString::fromUtf8(c.desfaz);
    if (QString::fromUtf8(c.antes) == QStringLiteral("ilegível"))
      desfaz = ilegivel(QStringLiteral("DiarioMov"), QStringLiteral("IdCCusto"),
                        QStringLiteral("IdDiario IN (SELECT IdDiario FROM Diario WHERE IdPessoa = 2)"),
                        QStringLiteral("IdDiario"));
    else if (*c.antes)
      exec(QString::fromUtf8(c.antes));
    clsFazReclass f(ctx);
    ASSERT_TRUE(f.Prepara(pedido)) << f.Messagem().toStdString();
    ASSERT_EQ(f.Funcionarios(), QList<int>{2});
    if (*c.depois)
      exec(QString::fromUtf8(c.depois));
    {
      DbTransaction tx(*conn);
      EXPECT_EQ(f.Processa(2, pedido.bNovo, pedido.VBaseID, pedido.FeriasID, pedido.HE1, pedido.HE2, pedido.HE3), c.ok);
      tx.rollback();
    }
    const QString m = QString::fromUtf8(c.mensagem);
    EXPECT_EQ(f.Messagem().left(m.size()), m) << f.Messagem().toStdString();
    EXPECT_EQ(f.Grave(), c.grave);
    EXPECT_EQ(f.Falhou(), c.falhou);
    EXPECT_EQ(f.Erro(), c.erro);
    for (const QString &sql : desfaz.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      exec(sql);
    limpa();
  }
}

// Processa takes any employee: one the prepared run did not choose is read for
// himself through his eleven steps (his lines those a run of him gives, and the
// run's own employees still produced from its reading after him); one with no
// row fails at his third step with nothing to say; a caller who gives the
// connection (the context has none) and the period he loaded produces without
// a prepared run; with no period the check cannot be made. Each call begins
// with 11 and ends once, sets PessoaID and VencBaseID from its arguments and
// clears what the caller set in Messagem, Grave, Falhou and Erro.
TEST_P(ProducaoReclassificacaoPassosTest, ProcessaTakesAnyEmployee) {
  pedido.funcInf = 1;
  pedido.funcSup = 2;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  const QStringList um = linhas(1), dois = linhas(2);
  ASSERT_FALSE(dois.isEmpty());
  limpa();
  pedido.funcSup = 1;
  PayrollContext semLigacao = ctx;
  semLigacao.AdoCn = nullptr;
  clsPeriodo pp(*ctx.relogio);
  pp.setAdoCn(conn.get());
  ASSERT_TRUE(pp.LoadPeriodo(kPeriodo));
  const QStringList todos = passos(1, 11);
  struct Caso {
    const char *nome;
    bool prepara, ligacao, periodo;
    int idPessoa;
    bool ok, grave, falhou;
    int erro;
    const char *mensagem;
    QStringList passos;
  };
  const Caso casos[] = {
      {"not chosen", true, false, false, 2, true, false, false, 0, "", todos},
      {"no such employee", true, false, false, 9999, false, true, false, 0, "", passos(1, 3)},
      {"the caller's connection and period", false, true, true, 2, true, false, false, 0, "", todos},
      {"no period", false, true, false, 2, false, true, true, 10, "Falha verificar operação no Recibo. \r\n(",
       passos(1, 2)},
      {"no connection", false, false, true, 2, false, true, true, 1, "Falha ao criar a tabela de apoio. \r\n( ",
       passos(1, 1)},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    clsFazReclass f(c.prepara ? ctx : semLigacao);
    EXPECT_EQ(f.AdoCn(), c.prepara ? conn.get() : nullptr);
    if (c.ligacao)
      f.setAdoCn(conn.get());
    EXPECT_EQ(f.AdoCn(), c.prepara || c.ligacao ? conn.get() : nullptr);
    if (c.periodo)
      f.setPP(&pp);
    EXPECT_EQ(f.PP(), c.periodo ? &pp : nullptr);
    if (c.prepara) {
      ASSERT_TRUE(f.Prepara(pedido)) << f.Messagem().toStdString();
    }
    QStringList t;
    f.OnBegin = [&](int maximo) { t << QStringLiteral("início %1").arg(maximo); };
    f.OnExecute = [&](const QString &passo) { t << QStringLiteral("passo ") + passo; };
    f.OnStop = [&] { t << QStringLiteral("fim do funcionário"); };
    f.OnMessage = [&](const QString &m) {
      if (m.startsWith(QStringLiteral("Processar:")))
        t << m.section(QLatin1Char('-'), 0, 0);
    };
    // By the caller's rule: committed unless grave.
    const auto chama = [&](int idPessoa) {
      f.setMessagem(QStringLiteral("do chamador"));
      f.setGrave(true);
      f.setFalhou(true);
      f.setErro(5);
      EXPECT_EQ(f.Messagem(), QStringLiteral("do chamador"));
      EXPECT_TRUE(f.Grave() && f.Falhou());
      EXPECT_EQ(f.Erro(), 5);
      t.clear();
      DbTransaction tx(*conn);
      const bool ok =
          f.Processa(idPessoa, pedido.bNovo, pedido.VBaseID, pedido.FeriasID, pedido.HE1, pedido.HE2, pedido.HE3);
      if (!ok && f.Grave())
        tx.rollback();
      else
        EXPECT_TRUE(tx.commit());
      EXPECT_EQ(f.PessoaID(), idPessoa);
      EXPECT_EQ(f.VencBaseID(), pedido.VBaseID);
      return ok;
    };
    EXPECT_EQ(chama(c.idPessoa), c.ok);
    QStringList esperado{QStringLiteral("início 11")};
    esperado << c.passos.mid(0, 3);
    if (c.ok)
      esperado << QStringLiteral("Processar:%1").arg(c.idPessoa);
    esperado << c.passos.mid(3) << QStringLiteral("fim do funcionário");
    EXPECT_EQ(t, esperado);
    const QString m = QString::fromUtf8(c.mensagem);
    EXPECT_EQ(m.isEmpty() ? f.Messagem() : f.Messagem().left(m.size()), m) << f.Messagem().toStdString();
    EXPECT_EQ(f.Grave(), c.grave);
    EXPECT_EQ(f.Falhou(), c.falhou);
    EXPECT_EQ(f.Erro(), c.erro);
    EXPECT_EQ(comRecibo(), c.ok ? QList<int>{c.idPessoa} : QList<int>{});
    if (c.ok) {
      EXPECT_EQ(linhas(c.idPessoa), dois);
    }
    // The prepared run's own employee after him, from the run's reading.
    if (c.prepara) {
      EXPECT_TRUE(chama(1)) << f.Messagem().toStdString();
      EXPECT_EQ(linhas(1), um);
      EXPECT_EQ(f.Produzidos(), 1);
    }
    limpa();
  }
}

// Each call reads the employee again and works his lines out again: a second
// call for the same employee of the prepared run, after a redo that was
// committed or after a generate whose lines failed and were rolled back,
// writes his slip with the same lines as a run of him gives, and a name
// changed after the choice is the one his header takes.
TEST_P(ProducaoReclassificacaoPassosTest, ASecondCallForTheSameEmployeeWritesHisLinesAgain) {
  pedido.funcInf = pedido.funcSup = 2;
  ASSERT_TRUE(corre()) << mensagem.toStdString();
  const QStringList dois = linhas(2);
  ASSERT_FALSE(dois.isEmpty());
  struct Caso {
    const char *nome;
    bool bNovo;
    const char *antes, *depois; // around the first call
    bool primeira;
  };
  const Caso casos[] = {
      {"a committed redo, then the same again", false, "", "", true},
      {"a generate whose lines failed, then the same again", true,
       "ALTER TABLE Reclassificado RENAME TO Reclassificado_fora",
       "ALTER TABLE Reclassificado_fora RENAME TO Reclassificado", false},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.bNovo)
      limpa();
    pedido.bNovo = c.bNovo;
    clsFazReclass f(ctx);
    ASSERT_TRUE(f.Prepara(pedido)) << f.Messagem().toStdString();
    ASSERT_EQ(f.Funcionarios(), QList<int>{2});
    const QString nome = QStringLiteral("Nome %1").arg(c.bNovo ? 1 : 2);
    exec(QStringLiteral("UPDATE Funcionario SET NomePessoa = ? WHERE IdPessoa = 2"), {nome});
    // By the caller's rule: committed unless grave.
    const auto chama = [&] {
      DbTransaction tx(*conn);
      const bool ok = f.Processa(2, pedido.bNovo, pedido.VBaseID, pedido.FeriasID, pedido.HE1, pedido.HE2, pedido.HE3);
      if (!ok && f.Grave())
        tx.rollback();
      else
        EXPECT_TRUE(tx.commit());
      return ok;
    };
    if (*c.antes)
      exec(QString::fromUtf8(c.antes));
    EXPECT_EQ(chama(), c.primeira) << f.Messagem().toStdString();
    if (*c.depois)
      exec(QString::fromUtf8(c.depois));
    EXPECT_TRUE(chama()) << f.Messagem().toStdString();
    EXPECT_EQ(comRecibo(), QList<int>{2});
    EXPECT_EQ(linhas(2), dois);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomePessoa FROM RecibosReclass WHERE IdPessoa = 2")).toString(),
              nome);
  }
}

// Asked for an analytic centre, the run takes its employees; asked with none
// chosen, those without one (centre 0), not everyone.
TEST_P(ProducaoReclassificacaoPassosTest, TheAnalyticCentreAskedForTakesItsEmployees) {
  exec(QStringLiteral("UPDATE Funcionario SET IdCentroAnalitico = 3 WHERE IdPessoa = 2"));
  struct Caso {
    bool porCentro;
    int centro;
    QList<int> produzidos;
  };
  const Caso casos[] = {{false, 0, {1, 2, 3}}, {false, 3, {1, 2, 3}}, {true, 0, {1, 3}}, {true, 3, {2}}};
  pedido.funcInf = 1;
  pedido.funcSup = 3;
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << c.porCentro << " " << c.centro);
    pedido.porCentroAnalitico = c.porCentro;
    pedido.idCentroAnalitico = c.centro;
    ASSERT_TRUE(corre()) << mensagem.toStdString();
    EXPECT_EQ(selecionados, c.produzidos.size());
    EXPECT_EQ(comRecibo(), c.produzidos);
    limpa();
  }
}

QV_INSTANTIATE_DB_TEST(ProducaoReclassificacaoPassosTest);

} // namespace
