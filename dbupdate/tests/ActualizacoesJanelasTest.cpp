// The updates the windows run as they open, each on a year made before it: the
// Segurança Social web-service tables, the IRS tables of July 2023, the monthly
// declaration's tables and the annual declaration's later columns, on both engines.
#include "dbupdate/clsActualizaBD.h"

#include "core/Sessao.h"
#include "dbupdate/ListaPassos.h"
#include "dbupdate/MotorActualizacao.h"
#include "declarations/AnualSchema.h"
#include "declarations/DeclaracaoAnual.h"
#include "declarations/MensalSchema.h"
#include "payroll/TiposRendimento.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

namespace {

// The updates run from the windows that need them, each on a year made before it.
class ActualizacoesJanelasTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
  }
  void exec(const QString &sql) {
    ASSERT_TRUE(conn->exec(sql)) << sql.toStdString() << conn->lastError().toStdString();
  }
  void largaColunas(const char *tabela, std::initializer_list<const char *> colunas) {
    for (const char *c : colunas)
      exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QString::fromUtf8(tabela), QString::fromUtf8(c)));
  }
  qint64 conta(const QString &sql) { return conn->scalar(sql).toLongLong(); }
  bool tabela(const char *t) { return conn->tableExists(QString::fromUtf8(t)); }
};

TEST_P(ActualizacoesJanelasTest, TheSegurancaSocialWebServiceTablesComeWithTheirOfficialLists) {
  exec(QStringLiteral("DROP TABLE TabContratoCL"));
  exec(QStringLiteral("DROP TABLE TabMotivoCL"));
  // The sending's date and the replaced worker's number are left by an earlier attempt, with values.
  largaColunas("Funcionario",
               {"TipoTWSPessoa", "EnvTWSPessoa", "PercTWSPessoa", "DiasTWSPessoa", "HorasTWSPessoa", "IdTabMot"});
  largaColunas("Contrato", {"IdTabCtr"});
  exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, DataTWSPessoa, NISSSubstPessoa) VALUES (1, 1, "
                      "'2023-02-01', '12345678901')"));
  exec(QStringLiteral("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('X1', 'Termo certo')"));
  const qint64 contratos = conta(QStringLiteral("SELECT COUNT(*) FROM Contrato"));
  clsActualizaBD a;
  int inicios = 0;
  a.OnBegin = [&](int m, const QString &t) {
    ++inicios;
    EXPECT_EQ(t, QStringLiteral("Tabelas c/ dados Seg. Social - Web Service - v1"));
    EXPECT_EQ(m, 14);
  };
  ASSERT_TRUE(a.FazWebServicesSS(*conn)) << a.Mensagem.toStdString();
  EXPECT_EQ(inicios, 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TabContratoCL")), 27);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TabMotivoCL")), 18);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescTabCtr FROM TabContratoCL WHERE CodTabCtr = 'I'")).toString(),
            QStringLiteral("Muito curta duração"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TabMotivoCL WHERE Registo = '2023-03-01' AND ControloUser = "
                                 "'SYS'")),
            18);
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Funcionario"), QStringLiteral("NISSSubstPessoa")));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contrato")), contratos);
  // The employee and contract type already there: 0 in the numbers, no mark of
  // sending and no modality; a later employee takes the defaults of 0.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE IdPessoa = 1 AND TipoTWSPessoa = 0 AND "
                                 "PercTWSPessoa = 0 AND EnvTWSPessoa IS NULL AND DataTWSPessoa IS NULL AND "
                                 "NISSSubstPessoa IS NULL")),
            1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contrato WHERE CodContrato = 'X1' AND IdTabCtr IS NULL")), 1);
  exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa) VALUES (2, 2)"));
  EXPECT_EQ(conta(QStringLiteral("SELECT EnvTWSPessoa FROM Funcionario WHERE IdPessoa = 2")), 0);
  // Done: a second call runs nothing.
  EXPECT_TRUE(a.FazWebServicesSS(*conn));
  EXPECT_EQ(inicios, 1);
}

TEST_P(ActualizacoesJanelasTest, TheIrsTablesOfJuly2023ConvertTheOlderChoiceAndMarkTheFirstHalfsSlips) {
  for (const char *t : {"IRSMaster", "IRSDetail", "Proc2023"})
    exec(QStringLiteral("DROP TABLE %1").arg(QString::fromUtf8(t)));
  largaColunas("Funcionario",
               {"PenPessoa", "CasPessoa", "DefPessoa", "FAPessoa", "IdIRSNewPessoa", "CDefPessoa", "FilhosDefPessoa"});
  for (const char *t : {"Recibos", "RecibosReclass"})
    largaColunas(t, {"PenRecibo", "CasRecibo", "DefRecibo", "FARecibo", "TxEfRecibo", "NewIRSRecibo", "CDefRecibo",
                     "FilhosDefRecibo"});
  exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, IdTabIRS, TitulaIRSPessoa) VALUES (1, 8, 1), (2, 5, 1), "
                      "(3, 20, 2)"));
  // The first half ends with period 6.
  exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, NumPeriodo) VALUES (1, 3), (2, 9), (4, 6), (5, 7)"));

  // An earlier year: nothing, even without the marker.
  clsActualizaBD a;
  EXPECT_TRUE(a.FazNovasTabelasIRS(conn.get(), 2022));
  EXPECT_FALSE(tabela("IRSMaster"));

  // A step that fails half way (an employee column it writes is gone) leaves nothing of it.
  largaColunas("Funcionario", {"TitulaIRSPessoa"});
  EXPECT_FALSE(a.FazNovasTabelasIRS(conn.get(), 2023));
  // The phase's word and the reason, as the main window shows them.
  EXPECT_TRUE(a.Mensagem.startsWith(QStringLiteral("UPDATE : "))) << a.Mensagem.toStdString();
  EXPECT_FALSE(tabela("IRSMaster"));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Recibos"), QStringLiteral("NewIRSRecibo")));
  exec(QStringLiteral("ALTER TABLE Funcionario ADD COLUMN TitulaIRSPessoa SMALLINT"));
  exec(QStringLiteral("UPDATE Funcionario SET TitulaIRSPessoa = CASE WHEN IdPessoa = 3 THEN 2 ELSE 1 END"));

  ASSERT_TRUE(a.FazNovasTabelasIRS(conn.get(), 2023)) << a.Mensagem.toStdString();
  auto valor = [&](const char *sql) { return conn->scalar(QString::fromUtf8(sql)); };
  EXPECT_EQ(valor("SELECT NewIRSRecibo FROM Recibos WHERE NumPeriodo = 3").toInt(), 0);
  EXPECT_FALSE(valor("SELECT NewIRSRecibo FROM Recibos WHERE NumPeriodo = 3").isNull());
  EXPECT_FALSE(valor("SELECT FARecibo FROM Recibos WHERE NumPeriodo = 6").isNull());
  EXPECT_TRUE(valor("SELECT NewIRSRecibo FROM Recibos WHERE NumPeriodo = 7").isNull());
  // The rows already there start empty in what the update brings and does not
  // set; a row written later takes the defaults of 0.
  for (const char *sql :
       {"SELECT NewIRSRecibo FROM Recibos WHERE NumPeriodo = 9", "SELECT CDefRecibo FROM Recibos WHERE NumPeriodo = 3",
        "SELECT IdIRSNewPessoa FROM Funcionario WHERE IdPessoa = 1",
        "SELECT CasPessoa FROM Funcionario WHERE IdPessoa = 2"})
    EXPECT_TRUE(valor(sql).isNull()) << sql;
  exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, NumPeriodo) VALUES (3, 10)"));
  EXPECT_FALSE(valor("SELECT NewIRSRecibo FROM Recibos WHERE IdRecibo = 3").isNull());
  EXPECT_EQ(valor("SELECT NewIRSRecibo FROM Recibos WHERE IdRecibo = 3").toInt(), 0);
  EXPECT_EQ(valor("SELECT TitulaIRSPessoa FROM Funcionario WHERE IdPessoa = 1").toInt(), 2);
  EXPECT_EQ(valor("SELECT CasPessoa FROM Funcionario WHERE IdPessoa = 1").toInt(), 1);
  EXPECT_EQ(valor("SELECT DefPessoa + PenPessoa + FAPessoa FROM Funcionario WHERE IdPessoa = 1").toInt(), 0);
  EXPECT_EQ(valor("SELECT PenPessoa + CasPessoa + DefPessoa + FAPessoa FROM Funcionario WHERE IdPessoa = 3").toInt(),
            4);
  EXPECT_EQ(valor("SELECT TitulaIRSPessoa FROM Funcionario WHERE IdPessoa = 3").toInt(), 1);
  // An older table outside the conversion: the holders kept.
  EXPECT_EQ(valor("SELECT TitulaIRSPessoa FROM Funcionario WHERE IdPessoa = 2").toInt(), 1);
  // The tables come empty: the import of the year's tables fills them.
  for (const char *t : {"IRSMaster", "IRSDetail", "Proc2023"})
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
  // Done: nothing again.
  int inicios = 0;
  a.OnBegin = [&](int, const QString &) { ++inicios; };
  EXPECT_TRUE(a.FazNovasTabelasIRS(conn.get(), 2023));
  EXPECT_EQ(inicios, 0);
}

TEST_P(ActualizacoesJanelasTest, TheDeclarationTablesAreMadeOnTheCallersConnectionAndNoTableWithRowsIsDropped) {
  exec(QStringLiteral("DROP TABLE DMRLinha"));
  exec(QStringLiteral("DROP TABLE DMR"));
  // Inside the caller's transaction: it is the caller's still afterwards.
  {
    DbTransaction tx(*conn);
    clsActualizaBD a;
    ASSERT_TRUE(a.FazActDMR2013(*conn)) << a.Mensagem.toStdString();
    EXPECT_EQ(conn->transactionDepth(), 1);
    EXPECT_TRUE(conn->columnExists(QStringLiteral("DMR"), QStringLiteral("IdDMR")));
    EXPECT_TRUE(tabela("DMRLinha"));
    ASSERT_TRUE(tx.commit());
  }
  // The summary amounts and flags start at 0; a code is the declaration's own.
  exec(QStringLiteral("INSERT INTO DMR (CodDMR) VALUES ('2014-01')"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT CAST(ProcDMR + NumPeriodo + TipoDMR + FoiAltDMR AS INTEGER) || ' ' || "
                                        "CAST(RS01DMR + RI05DMR + RNS03DMR AS INTEGER) FROM DMR"))
                .toString(),
            QStringLiteral("0 0"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO DMR (CodDMR) VALUES ('2014-01')")));
  // So is a second declaration without a code, empty or with none.
  exec(QStringLiteral("INSERT INTO DMR (DescDMR) VALUES ('sem código')"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO DMR (DescDMR) VALUES ('outra')")));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO DMR (CodDMR) VALUES ('')")));
  // A year whose code index let many without a code: its schema update makes it refuse the second.
  exec(QStringLiteral("DELETE FROM DMR"));
  exec(QStringLiteral("DROP INDEX ChkAlt_DMR"));
  exec(QStringLiteral("CREATE UNIQUE INDEX ChkAlt_DMR ON DMR (CodDMR)"));
  exec(QStringLiteral("INSERT INTO DMR (DescDMR) VALUES ('sem código')"));
  exec(QStringLiteral("UPDATE InfoEsquema SET VersaoEsquema = 116"));
  {
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
  }
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO DMR (DescDMR) VALUES ('outra')")));
  exec(QStringLiteral("INSERT INTO DMR (CodDMR) VALUES ('2014-02')"));
  exec(QStringLiteral("DELETE FROM DMR"));
  // An older declaration table of that name, with rows: rebuilt as declared, its rows carried over.
  exec(QStringLiteral("DROP TABLE DMRLinha"));
  exec(QStringLiteral("DROP TABLE DMR"));
  exec(QStringLiteral("CREATE TABLE DMR (CodDMR VARCHAR(10))"));
  exec(QStringLiteral("INSERT INTO DMR (CodDMR) VALUES ('2013-01')"));
  clsActualizaBD b;
  EXPECT_TRUE(b.FazActDMR2013(*conn)) << b.Mensagem.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT CodDMR FROM DMR WHERE IdDMR IS NOT NULL")).toString(),
            QStringLiteral("2013-01"));
  EXPECT_TRUE(tabela("DMRLinha"));

  // A failure: Mensagem holds the error's description alone.
  exec(QStringLiteral("DROP TABLE DMRLinha"));
  exec(QStringLiteral("DROP TABLE DMR"));
  exec(QStringLiteral("CREATE INDEX ChkAlt_DMR ON Funcionario (NumPessoa)"));
  clsActualizaBD c;
  EXPECT_FALSE(c.FazActDMR2013(*conn));
  EXPECT_FALSE(c.Mensagem.isEmpty());
  for (const char *fase : {"CREATE", "DEFAULT", "UPDATE", "Actualiza"})
    EXPECT_FALSE(c.Mensagem.startsWith(QString::fromLatin1(fase))) << c.Mensagem.toStdString();
  EXPECT_FALSE(tabela("DMR"));
}

// The declaration windows' update: over the tables as the year's update (step 24) makes them, with a declaration
// in them, each group of the later versions' columns is added whole, the rows there null in them and a line stored
// afterwards without them too (no default), and the declaration reads with them; a group keyed on a column already
// there adds nothing; one whose marker is missing but another of its columns is there fails whole, is told, and the
// next groups still run; a year without the tables fails all four, in their order.
TEST_P(ActualizacoesJanelasTest, TheDeclarationWindowsAddTheLaterColumnsGroupByGroup) {
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const QString falha = QStringLiteral("FALHA AO ACTUALIZAR TABELAS");
  const QString falha2007 = QStringLiteral("FALHA AO ACTUALIZAR TABELAS - 2007 ");
  const QStringList todas = AnualSchema::ColunasPosteriores(QStringLiteral("DAnual")) +
                            AnualSchema::ColunasPosteriores(QStringLiteral("DAAnexoJDT"));
  const auto presentes = [&] {
    QStringList r;
    for (const char *t : {"DAnual", "DAAnexoJDT"})
      for (const QString &c : AnualSchema::ColunasPosteriores(QLatin1String(t)))
        if (conn->columnExists(QLatin1String(t), c))
          r << c;
    return r;
  };
  const auto actualiza = [&] {
    QStringList ditas;
    clsActualizaBD::ActualizarTabelasDeclaracao(*conn, [&](const QString &m, const QString &e) {
      EXPECT_FALSE(e.isEmpty()) << m.toStdString();
      ditas << m;
    });
    EXPECT_EQ(conn->transactionDepth(), 0);
    return ditas;
  };
  // The year's update makes the tables without the later columns.
  for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"})
    exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
  for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::CompanyYear))
    if (p.indice == 24) {
      const MotorActualizacao::Resultado r = MotorActualizacao::executa(*conn, ano, p);
      ASSERT_TRUE(r.ok) << r.erro.toStdString();
    }
  ASSERT_TRUE(tabela("DAnual"));
  EXPECT_TRUE(presentes().isEmpty());
  exec(QStringLiteral("INSERT INTO DAnual (CodDA, AnoDA) VALUES ('AJ-2002', 2002)"));
  const int id = conn->scalar(QStringLiteral("SELECT IdDA FROM DAnual")).toInt();
  exec(QStringLiteral("INSERT INTO DAAnexoJDT (IdDA, LinAJDT, NIFAJDT, RetidoAJDT, TipoAJDT) VALUES (%1, 1, "
                      "'210000007', 640.5, 'A')")
           .arg(id));
  EXPECT_EQ(actualiza(), QStringList());
  EXPECT_EQ(presentes(), todas);
  exec(QStringLiteral("INSERT INTO DAAnexoJDT (IdDA, LinAJDT) VALUES (%1, 2)").arg(id));
  for (const char *t : {"DAnual", "DAAnexoJDT"})
    for (const QString &c : AnualSchema::ColunasPosteriores(QLatin1String(t)))
      EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL").arg(QLatin1String(t), c)), 0)
          << t << " " << c.toStdString();
  exec(QStringLiteral("DELETE FROM DAAnexoJDT WHERE LinAJDT = 2"));
  QString erro;
  const std::optional<DeclaracaoAnual::Declaracao> d = DeclaracaoAnual::Carrega(*conn, id, erro);
  ASSERT_TRUE(d) << erro.toStdString();
  ASSERT_EQ(d->linhas.size(), 1);
  EXPECT_EQ(d->linhas.at(0).nif, QStringLiteral("210000007"));
  // Everything there: nothing to add, nothing told.
  EXPECT_EQ(actualiza(), QStringList());

  const struct {
    const char *caso;
    QStringList sem;    // the later columns the tables lack
    QStringList ditas;  // the groups told, in order
    QStringList depois; // the later columns the tables hold afterwards
  } casos[] = {
      // The version mark missing, the place of the income there: the first group fails at its second column.
      {"LocalRendAJDT there",
       {"VersaoDA", "RendAnosAntAJDT", "NAnosAntAJDT", "N6_04_DA", "N6_03_DA", "J13AJ", "RetExtraAJDT"},
       {falha},
       {"N6_04_DA", "N6_03_DA", "J13AJ", "LocalRendAJDT", "DescontosAJDT", "SindicatoAJDT", "RetExtraAJDT"}},
      // Keyed on one column: the header's surcharge missing beside the lines' stays missing.
      {"J13AJ alone", {"J13AJ"}, {}, {}},
      {"the surcharge's group", {"J13AJ", "RetExtraAJDT"}, {}, todas},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"}) {
      exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
      TableDef def = *ano.table(QLatin1String(t));
      def.columns.removeIf([&](const ColumnDef &col) { return c.sem.contains(col.name); });
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, def, &erro)) << erro.toStdString();
    }
    QStringList esperadas = c.depois;
    if (esperadas.isEmpty())
      for (const QString &col : todas)
        if (!c.sem.contains(col))
          esperadas << col;
    // A failed group is tried again at the next opening.
    for (int vez = 0; vez < 2; ++vez) {
      EXPECT_EQ(actualiza(), c.ditas) << vez;
      QStringList ordem;
      for (const QString &col : todas)
        if (esperadas.contains(col))
          ordem << col;
      EXPECT_EQ(presentes(), ordem) << vez;
    }
  }
  // No tables: every probe fails and every group with it.
  for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"})
    exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
  EXPECT_EQ(actualiza(), (QStringList{falha, falha2007, falha, falha}));
  EXPECT_FALSE(tabela("DAnual"));
}

// Every older table choice (6 to 20) becomes its situation, as the table of
// the conversion gives it, and no other choice is touched; a column an earlier
// attempt left is kept with its values, and only the slips the older tables
// computed are marked: the first half in a 2023 year, every slip in a later
// one. An index whose name is taken fails the update at its structure and
// leaves none of its tables.
TEST_P(ActualizacoesJanelasTest, EachOlderTableChoiceBecomesItsSituationAndALeftoverColumnKeepsItsValues) {
  for (const char *t : {"IRSMaster", "IRSDetail", "Proc2023"})
    exec(QStringLiteral("DROP TABLE %1").arg(QString::fromUtf8(t)));
  largaColunas("Funcionario",
               {"PenPessoa", "CasPessoa", "DefPessoa", "FAPessoa", "IdIRSNewPessoa", "CDefPessoa", "FilhosDefPessoa"});
  // Recibos keeps NewIRSRecibo and FilhosDefRecibo from an earlier attempt.
  largaColunas("Recibos", {"PenRecibo", "CasRecibo", "DefRecibo", "FARecibo", "TxEfRecibo", "CDefRecibo"});
  largaColunas("RecibosReclass", {"PenRecibo", "CasRecibo", "DefRecibo", "FARecibo", "TxEfRecibo", "NewIRSRecibo",
                                  "CDefRecibo", "FilhosDefRecibo"});
  // Holders 3 on every employee, a value no conversion writes, so that each one written shows.
  for (int tabela = 5; tabela <= 21; ++tabela)
    exec(
        QStringLiteral("INSERT INTO Funcionario (IdPessoa, IdTabIRS, TitulaIRSPessoa) VALUES (%1, %1, 3)").arg(tabela));
  exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, NumPeriodo, NewIRSRecibo, FilhosDefRecibo) VALUES (1, 3, 1, 2), "
                      "(2, 9, 1, 1)"));

  clsActualizaBD a;
  exec(QStringLiteral("CREATE INDEX ChkSeg_IRSMaster ON Recibos (NumPeriodo)"));
  EXPECT_FALSE(a.FazNovasTabelasIRS(conn.get(), 2023));
  EXPECT_TRUE(a.Mensagem.startsWith(QStringLiteral("DEFAULT: "))) << a.Mensagem.toStdString();
  EXPECT_FALSE(tabela("IRSMaster"));
  EXPECT_FALSE(conn->columnExists(QStringLiteral("Funcionario"), QStringLiteral("FilhosDefPessoa")));
  exec(QStringLiteral("DROP INDEX ChkSeg_IRSMaster"));

  int execucoes = 0;
  QList<int> maximos;
  a.OnBegin = [&](int m, const QString &t) {
    maximos << m;
    EXPECT_EQ(t, QStringLiteral("Tabelas p/ calculo de IRS 2º Semestre de 2023 - v1"));
  };
  a.OnExecute = [&] { ++execucoes; };
  ASSERT_TRUE(a.FazNovasTabelasIRS(conn.get(), 2023)) << a.Mensagem.toStdString();
  EXPECT_EQ(maximos, QList<int>{14});
  EXPECT_EQ(execucoes, 13);

  struct Situacao {
    int tabela, titulares, casado, deficiente, pensionista, forcas;
  };
  // Holders, married, disabled, pensioner, armed forces; 5 and 21 are no older choice.
  const Situacao esperadas[] = {{5, 3, 0, 0, 0, 0},  {6, 1, 0, 0, 0, 0},  {7, 1, 1, 0, 0, 0},  {8, 2, 1, 0, 0, 0},
                                {9, 1, 0, 1, 0, 0},  {10, 1, 1, 1, 0, 0}, {11, 2, 1, 1, 0, 0}, {12, 1, 0, 0, 1, 0},
                                {13, 2, 1, 0, 1, 0}, {14, 1, 1, 0, 1, 0}, {15, 2, 1, 1, 1, 0}, {16, 1, 0, 1, 1, 0},
                                {17, 1, 1, 1, 1, 0}, {18, 2, 1, 1, 1, 1}, {19, 1, 0, 1, 1, 1}, {20, 1, 1, 1, 1, 1},
                                {21, 3, 0, 0, 0, 0}};
  for (const Situacao &e : esperadas) {
    const QString sql = QStringLiteral("SELECT %1 FROM Funcionario WHERE IdPessoa = %2");
    auto le = [&](const char *coluna) { return conn->scalar(sql.arg(QLatin1String(coluna)).arg(e.tabela)).toInt(); };
    EXPECT_EQ(le("TitulaIRSPessoa"), e.titulares) << e.tabela;
    EXPECT_EQ(le("CasPessoa"), e.casado) << e.tabela;
    EXPECT_EQ(le("DefPessoa"), e.deficiente) << e.tabela;
    EXPECT_EQ(le("PenPessoa"), e.pensionista) << e.tabela;
    EXPECT_EQ(le("FAPessoa"), e.forcas) << e.tabela;
    EXPECT_EQ(le("CDefPessoa") + le("FilhosDefPessoa") + le("IdIRSNewPessoa"), 0) << e.tabela;
  }
  auto doRecibo = [&](const char *coluna, int id) {
    return conn->scalar(QStringLiteral("SELECT %1 FROM Recibos WHERE IdRecibo = %2").arg(QLatin1String(coluna)).arg(id))
        .toInt();
  };
  // The first half's slip computed by the older tables; the second half's keeps its mark.
  EXPECT_EQ(doRecibo("NewIRSRecibo", 1), 0);
  EXPECT_EQ(doRecibo("NewIRSRecibo", 2), 1);
  EXPECT_EQ(doRecibo("FilhosDefRecibo", 1), 2);
  EXPECT_EQ(doRecibo("FilhosDefRecibo", 2), 1);

  // A later year's database: every slip there was computed by the older tables.
  largaColunas("Funcionario", {"FilhosDefPessoa"});
  clsActualizaBD b;
  ASSERT_TRUE(b.FazNovasTabelasIRS(conn.get(), 2024)) << b.Mensagem.toStdString();
  EXPECT_EQ(doRecibo("NewIRSRecibo", 2), 0);
  EXPECT_EQ(doRecibo("FilhosDefRecibo", 2), 1);
}

QV_INSTANTIATE_DB_TEST(ActualizacoesJanelasTest);

} // namespace
