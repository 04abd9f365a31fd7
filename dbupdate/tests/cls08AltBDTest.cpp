// The shared update object's users and accounting-item steps, on both
// engines: each is needed exactly while its marker is missing, adds only what
// the database lacks, keeps what it finds (e-mail addresses, items, passwords)
// and, when it fails, leaves the database as it was and says why.
#include "dbupdate/cls08AltBD.h"

#include "dbupdate/MotorActualizacao.h"

#include "platform/db/DbConnection.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

namespace {

class cls08AltBDTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
  }
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << sql.toStdString() << conn->lastError().toStdString();
  }
  void cria(DatabaseKind kind, const char *tabela) {
    const TableDef *t = SchemaCatalogue::of(kind).table(QString::fromUtf8(tabela));
    ASSERT_TRUE(t);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *t, &erro)) << erro.toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &v = {}) { return conn->scalar(sql, v); }
  // Records the object's events as one line each.
  QStringList eventos;
  // The object on the test's database (its own connection), its events recorded.
  void liga(cls08AltBD &a) {
    a.ConnectionString = testdb::connectionString(engine(), dbName);
    escuta(a);
  }
  void escuta(cls08AltBD &a) {
    a.OnBegin = [this](int m, const QString &t) { eventos << QStringLiteral("begin %1 %2").arg(m).arg(t); };
    a.OnExecute = [this] {
      if (eventos.isEmpty() || !eventos.last().startsWith(QLatin1String("execute")))
        eventos << QStringLiteral("execute 0");
      eventos.last() = QStringLiteral("execute %1").arg(eventos.last().mid(8).toInt() + 1);
    };
    a.OnStop = [this](bool ok) { eventos << (ok ? QStringLiteral("stop ok") : QStringLiteral("stop falhou")); };
    a.OnError = [this](const QString &i, const QString &) { eventos << QStringLiteral("error ") + i; };
  }
};

TEST_P(cls08AltBDTest, TempoConnIsNeverBelow120AndKeepsTheRaisedValue) {
  cls08AltBD a;
  EXPECT_EQ(a.TempoConn(), 120);
  a.setTempoConn(60);
  EXPECT_EQ(a.TempoConn(), 120);
  a.setTempoConn(300);
  EXPECT_EQ(a.TempoConn(), 300);
}

TEST_P(cls08AltBDTest, TheUsersStepAddsTheFlagsOnForEveryUserAndKeepsAddressesAndPasswords) {
  cria(DatabaseKind::Main, "Users");
  // An older users table: no flags, no notes, no e-mail.
  for (const char *c : {"ActivoUsr", "LivrePwdUsr", "EmailUsr", "ObsUsr"})
    exec(QStringLiteral("ALTER TABLE Users DROP COLUMN %1").arg(QString::fromUtf8(c)));
  const QString hash = QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA");
  exec(QStringLiteral("INSERT INTO Users (CodUsr, NomeUsr, PwdUsr) VALUES ('ANA', 'Ana', ?), ('RUI', 'Rui', "
                      "'cifrada´antiga')"),
       {hash});
  cls08AltBD a(DatabaseKind::Main);
  liga(a);
  EXPECT_TRUE(a.NecessitaActDadosUsr(*conn));
  ASSERT_TRUE(a.FazActUtilizadores(QStringLiteral("Utilizadores"))) << eventos.join('\n').toStdString();
  EXPECT_EQ(eventos, (QStringList{QStringLiteral("begin 12 Utilizadores"), QStringLiteral("execute 6"),
                                  QStringLiteral("stop ok")}));
  EXPECT_FALSE(a.NecessitaActDadosUsr(*conn));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Users WHERE ActivoUsr = 1 AND LivrePwdUsr = 1")).toInt(), 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Users WHERE EmailUsr IS NULL AND ObsUsr IS NULL")).toInt(), 2);
  // The stored passwords are the users' still: a hash stays as it was, an older one waits for its log-in.
  EXPECT_EQ(valor(QStringLiteral("SELECT PwdUsr FROM Users WHERE CodUsr = 'ANA'")).toString(), hash);
  EXPECT_EQ(valor(QStringLiteral("SELECT PwdUsr FROM Users WHERE CodUsr = 'RUI'")).toString(),
            QStringLiteral("cifrada´antiga"));

  // A table that had its addresses and a flag of its own: both kept, only the missing flag set.
  exec(QStringLiteral("UPDATE Users SET EmailUsr = 'ana@alfa.pt', LivrePwdUsr = 0 WHERE CodUsr = 'ANA'"));
  exec(QStringLiteral("ALTER TABLE Users DROP COLUMN ActivoUsr"));
  EXPECT_FALSE(a.NecessitaActDadosUsr(*conn));
  ASSERT_TRUE(a.FazActUtilizadores(QStringLiteral("Utilizadores")));
  EXPECT_EQ(valor(QStringLiteral("SELECT EmailUsr FROM Users WHERE CodUsr = 'ANA'")).toString(),
            QStringLiteral("ana@alfa.pt"));
  EXPECT_EQ(valor(QStringLiteral("SELECT LivrePwdUsr FROM Users WHERE CodUsr = 'ANA'")).toInt(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Users WHERE ActivoUsr = 1")).toInt(), 2);

  // The columns as the step brings them: notes of 500 characters, both flags on for a user added later
  // without them.
  for (const char *c : {"ActivoUsr", "LivrePwdUsr", "ObsUsr"})
    exec(QStringLiteral("ALTER TABLE Users DROP COLUMN %1").arg(QString::fromUtf8(c)));
  ASSERT_TRUE(a.FazActUtilizadores(QStringLiteral("Utilizadores")));
  exec(QStringLiteral("INSERT INTO Users (CodUsr, NomeUsr, ObsUsr) VALUES ('EVA', 'Eva', ?)"), {QString(500, 'n')});
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Users WHERE CodUsr = 'EVA' AND ActivoUsr = 1 AND "
                                 "LivrePwdUsr = 1 AND LENGTH(ObsUsr) = 500"))
                .toInt(),
            1);
}

TEST_P(cls08AltBDTest, TheItemStepsMakeTheItemsAndGiveEveryAccountNoItem) {
  cria(DatabaseKind::CompanyYear, "Conta");
  exec(QStringLiteral("INSERT INTO Conta (CodConta, DescConta) VALUES ('01', 'Depósitos à ordem'), ('02', 'Prazo')"));
  cls08AltBD a;
  liga(a);
  EXPECT_TRUE(a.NecessitaActItensMaster());
  EXPECT_TRUE(a.NecessitaActContaItem());
  ASSERT_TRUE(a.FazActItensMaster(QStringLiteral("Itens"))) << a.Mensagem.toStdString();
  ASSERT_TRUE(a.FazActContaItem(QStringLiteral("Contas"))) << a.Mensagem.toStdString();
  EXPECT_EQ(eventos,
            (QStringList{QStringLiteral("begin 12 Itens"), QStringLiteral("execute 4"), QStringLiteral("stop ok"),
                         QStringLiteral("begin 12 Contas"), QStringLiteral("execute 7"), QStringLiteral("stop ok")}));
  EXPECT_FALSE(a.NecessitaActItensMaster(conn.get()));
  EXPECT_FALSE(a.NecessitaActContaItem(conn.get()));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Conta WHERE IdQ1Conta = 0 AND IdQ2Conta = 0 AND "
                                 "IdQ3Conta = 0 AND IdQ4Conta = 0"))
                .toInt(),
            2);

  // One item per code; an empty code is a code, and no item is without one.
  exec(QStringLiteral("INSERT INTO ContaItem (CodItem, DescItem) VALUES ('A', 'Activo'), ('', 'Sem código')"));
  for (const char *repetido : {"INSERT INTO ContaItem (CodItem, DescItem) VALUES ('A', 'Outro')",
                               "INSERT INTO ContaItem (CodItem, DescItem) VALUES ('', 'Outro')",
                               "INSERT INTO ContaItem (CodItem, DescItem) VALUES (NULL, 'Outro')"})
    EXPECT_FALSE(conn->exec(QString::fromUtf8(repetido))) << repetido;

  // Run again: the items and the accounts' items are kept.
  exec(QStringLiteral("UPDATE Conta SET IdQ2Conta = 1 WHERE CodConta = '01'"));
  ASSERT_TRUE(a.FazActItensMaster(QStringLiteral("Itens")));
  ASSERT_TRUE(a.FazActContaItem(QStringLiteral("Contas")));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ContaItem")).toInt(), 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT IdQ2Conta FROM Conta WHERE CodConta = '01'")).toInt(), 1);
}

TEST_P(cls08AltBDTest, AnItemStepThatFailsSaysWhyAndLeavesTheDatabaseAsItWas) {
  // Items of an older form whose codes repeat: the unique code cannot be made.
  exec(
      QStringLiteral("CREATE TABLE ContaItem (IdItem INTEGER PRIMARY KEY, CodItem VARCHAR(10), DescItem VARCHAR(50))"));
  exec(QStringLiteral("INSERT INTO ContaItem (IdItem, CodItem, DescItem) VALUES (1, 'A', 'Um'), (2, 'A', 'Dois')"));
  cls08AltBD a;
  liga(a);
  EXPECT_FALSE(a.FazActItensMaster(QStringLiteral("Itens")));
  EXPECT_TRUE(a.Mensagem.startsWith(QStringLiteral("Problemas ao modificar a estrutura das Tabelas: ")))
      << a.Mensagem.toStdString();
  EXPECT_TRUE(a.Mensagem.contains(QStringLiteral("ChaveSegContaItem"))) << a.Mensagem.toStdString();
  EXPECT_TRUE(a.Mensagem.endsWith(QLatin1Char(')'))) << a.Mensagem.toStdString();
  ASSERT_EQ(eventos.size(), 3);
  EXPECT_TRUE(eventos[1].startsWith(QStringLiteral("error Problemas ao modificar a estrutura das Tabelas: ")));
  EXPECT_EQ(eventos[2], QStringLiteral("stop falhou"));
  // Nothing of the step stays, nothing of the items is lost.
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ContaItem")).toInt(), 2);
  QStringList colunas;
  ASSERT_TRUE(MotorActualizacao::colunasDe(*conn, QStringLiteral("ContaItem"), colunas));
  EXPECT_FALSE(colunas.contains(QStringLiteral("ObsItem"), Qt::CaseInsensitive));
}

TEST_P(cls08AltBDTest, TheViewChartAndListStepsKeepTheSavedViewsAndGrantAChartOnce) {
  cria(DatabaseKind::CompanyYear, "Layout");
  // Saved views of an older form: no usage, privacy, off or filter.
  exec(QStringLiteral("DROP INDEX IdxLayoutForm"));
  for (const char *c : {"UsoLayout", "PrivLayout", "OffLayout", "FiltroLayout"})
    exec(QStringLiteral("ALTER TABLE Layout DROP COLUMN %1").arg(QString::fromUtf8(c)));
  exec(QStringLiteral("INSERT INTO Layout (IdForm, CodUsr, DescLayout) VALUES (30, 'ANA', 'Por nome')"));
  cls08AltBD a;
  liga(a);
  EXPECT_TRUE(a.NecessitaActLayout(*conn));
  EXPECT_TRUE(a.NecessitaActGraficos(*conn));
  EXPECT_TRUE(a.NecessitaActListaEmail(*conn));
  ASSERT_TRUE(a.FazActLayout(QStringLiteral("Vistas"))) << eventos.join('\n').toStdString();
  ASSERT_TRUE(a.FazActCriarGraficos(QStringLiteral("Gráficos"))) << eventos.join('\n').toStdString();
  ASSERT_TRUE(a.FazActCriarListaEmial(QStringLiteral("Listas"))) << eventos.join('\n').toStdString();
  EXPECT_EQ(eventos,
            (QStringList{QStringLiteral("begin 12 Vistas"), QStringLiteral("execute 4"), QStringLiteral("stop ok"),
                         QStringLiteral("begin 12 Gráficos"), QStringLiteral("execute 6"), QStringLiteral("stop ok"),
                         QStringLiteral("begin 12 Listas"), QStringLiteral("execute 4"), QStringLiteral("stop ok")}));
  EXPECT_FALSE(a.NecessitaActLayout(*conn));
  EXPECT_FALSE(a.NecessitaActGraficos(*conn));
  EXPECT_FALSE(a.NecessitaActListaEmail(*conn));
  // The views' step brings their four columns and nothing else: no index of its own.
  bool indice = true;
  ASSERT_TRUE(MotorActualizacao::indiceExiste(*conn, QStringLiteral("IdxLayoutForm"), indice));
  EXPECT_FALSE(indice);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Layout WHERE DescLayout = 'Por nome' AND UsoLayout = 0 AND "
                                 "PrivLayout = 0 AND OffLayout = 0 AND FiltroLayout IS NULL"))
                .toInt(),
            1);
  exec(QStringLiteral("INSERT INTO UserGraf (NumGraf, CodUser) VALUES (1, 'ANA')"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO UserGraf (NumGraf, CodUser) VALUES (1, 'ANA')")));
  // Two lists may share a description.
  exec(QStringLiteral("INSERT INTO ListaMail (CodLista, DescLista) VALUES ('1', 'Todos'), ('2', 'Todos')"));
  // The charts granted stay when the step runs again.
  ASSERT_TRUE(a.FazActCriarGraficos(QStringLiteral("Gráficos")));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM UserGraf")).toInt(), 1);
}

// Each step raises its progress events where its work stands: one before
// its transaction, then after each group of its statements, inside it (what
// the step made is there, not yet committed).
TEST_P(cls08AltBDTest, EachStepsProgressEventsComeAfterEachGroupOfItsStatements) {
  cria(DatabaseKind::CompanyYear, "Layout");
  exec(QStringLiteral("DROP INDEX IdxLayoutForm"));
  for (const char *c : {"UsoLayout", "PrivLayout", "OffLayout", "FiltroLayout"})
    exec(QStringLiteral("ALTER TABLE Layout DROP COLUMN %1").arg(QString::fromUtf8(c)));
  cria(DatabaseKind::Main, "Users");
  for (const char *c : {"ActivoUsr", "LivrePwdUsr", "EmailUsr", "ObsUsr"})
    exec(QStringLiteral("ALTER TABLE Users DROP COLUMN %1").arg(QString::fromUtf8(c)));
  const QString fora = QStringLiteral("fora:"), dentro = QStringLiteral("dentro:");
  struct Caso {
    const char *passo;
    DatabaseKind kind;
    QStringList marcas; // tables, or table.column
    QStringList esperado;
  };
  const QList<Caso> casos = {
      {"vistas",
       DatabaseKind::CompanyYear,
       {QStringLiteral("Layout.UsoLayout"), QStringLiteral("Layout.FiltroLayout")},
       {fora, dentro + " Layout.UsoLayout Layout.FiltroLayout", dentro + " Layout.UsoLayout Layout.FiltroLayout",
        dentro + " Layout.UsoLayout Layout.FiltroLayout"}},
      {"graficos",
       DatabaseKind::CompanyYear,
       {QStringLiteral("Graficos"), QStringLiteral("UserGraf")},
       {fora, dentro + " Graficos", dentro + " Graficos UserGraf", dentro + " Graficos UserGraf",
        dentro + " Graficos UserGraf", dentro + " Graficos UserGraf"}},
      {"listas",
       DatabaseKind::CompanyYear,
       {QStringLiteral("ListaMail")},
       {fora, dentro + " ListaMail", dentro + " ListaMail", dentro + " ListaMail"}},
      {"utilizadores",
       DatabaseKind::Main,
       {QStringLiteral("Users.ActivoUsr"), QStringLiteral("Users.LivrePwdUsr"), QStringLiteral("Users.EmailUsr"),
        QStringLiteral("Users.ObsUsr")},
       {fora, dentro + " Users.ActivoUsr", dentro + " Users.ActivoUsr Users.LivrePwdUsr",
        dentro + " Users.ActivoUsr Users.LivrePwdUsr Users.EmailUsr",
        dentro + " Users.ActivoUsr Users.LivrePwdUsr Users.EmailUsr Users.ObsUsr",
        dentro + " Users.ActivoUsr Users.LivrePwdUsr Users.EmailUsr Users.ObsUsr"}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.passo);
    cls08AltBD a(c.kind);
    liga(a);
    QStringList visto;
    a.OnExecute = [&] {
      QStringList l{a.AdoCn->transactionDepth() > 0 ? dentro : fora};
      for (const QString &m : c.marcas) {
        const QStringList partes = m.split(QLatin1Char('.'));
        if (partes.size() == 1 ? a.AdoCn->tableExists(m) : a.AdoCn->columnExists(partes.at(0), partes.at(1)))
          l << m;
      }
      visto << l.join(QLatin1Char(' '));
    };
    const QString passo = QString::fromUtf8(c.passo);
    const bool ok = passo == QLatin1String("vistas")     ? a.FazActLayout(passo)
                    : passo == QLatin1String("graficos") ? a.FazActCriarGraficos(passo)
                    : passo == QLatin1String("listas")   ? a.FazActCriarListaEmial(passo)
                                                         : a.FazActUtilizadores(passo);
    ASSERT_TRUE(ok) << eventos.join('\n').toStdString();
    EXPECT_EQ(visto, c.esperado) << visto.join('\n').toStdString();
  }
}

// Without a caller's connection the object opens its own on ConnectionString
// for every step and for the two item checks. One that cannot be opened fails
// the step at its structure, makes the checks answer "needed", and, for the
// listings, is shown in the error dialog; one that opens sees what the steps
// committed.
TEST_P(cls08AltBDTest, TheObjectsOwnConnectionFailsAStepAtItsStructureAndOpensAnewForEachCheck) {
  cls08AltBD a;
  a.ConnectionString = QStringLiteral("Provider=SQLite;Data Source=/nao/existe;DATABASE=nada");
  escuta(a);
  EXPECT_FALSE(a.FazActLayout(QStringLiteral("Vistas")));
  EXPECT_EQ(eventos, (QStringList{QStringLiteral("begin 12 Vistas"),
                                  QStringLiteral("error Problemas ao criar a estrutura das Tabelas: "),
                                  QStringLiteral("stop falhou")}));
  EXPECT_TRUE(a.NecessitaActContaItem());
  EXPECT_TRUE(a.NecessitaActItensMaster());
  eventos.clear();
  {
    ScriptedDialogs dialogos;
    dialogos.answerError(false, QStringLiteral("FALHA AO PREPARAR ACTUALIZAÇÃO"));
    EXPECT_FALSE(a.FazActListagens(QStringLiteral("Listagens")));
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_TRUE(eventos.isEmpty()) << eventos.join('\n').toStdString();

  cria(DatabaseKind::CompanyYear, "Conta");
  a.ConnectionString = testdb::connectionString(engine(), dbName);
  EXPECT_TRUE(a.NecessitaActContaItem());
  ASSERT_TRUE(a.FazActContaItem(QStringLiteral("Contas"))) << a.Mensagem.toStdString();
  EXPECT_FALSE(a.NecessitaActContaItem());
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Conta"), QStringLiteral("IdQ4Conta")));

  // A connection put in the object's place, open on another database, is closed by the next step, which
  // opens it anew on ConnectionString: the step changes the database named there, not the other one.
  QString outraBase;
  a.AdoCn = testdb::openFresh(engine(), &outraBase);
  ASSERT_TRUE(a.AdoCn);
  cria(DatabaseKind::CompanyYear, "Layout");
  exec(QStringLiteral("DROP INDEX IdxLayoutForm"));
  exec(QStringLiteral("ALTER TABLE Layout DROP COLUMN OffLayout"));
  ASSERT_TRUE(a.FazActLayout(QStringLiteral("Vistas")));
  ASSERT_TRUE(a.AdoCn);
  EXPECT_EQ(a.AdoCn->databaseName(), conn->databaseName());
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Layout"), QStringLiteral("OffLayout")));
  a.AdoCn.reset();
  testdb::dropDatabase(engine(), outraBase);
}

// The grants table cannot be made (its name is taken): the charts table made
// just before it in the same transaction goes too, and the failure names the
// grants table's statement as one of the structure, after the progress of
// the groups before it.
TEST_P(cls08AltBDTest, AChartStepThatCannotMakeTheGrantsLeavesNoChartTable) {
  cria(DatabaseKind::CompanyYear, "Layout");
  exec(QStringLiteral("CREATE INDEX UserGraf ON Layout (IdForm)"));
  cls08AltBD a;
  liga(a);
  EXPECT_FALSE(a.FazActCriarGraficos(QStringLiteral("Gráficos")));
  // The events of the groups before the failure came: the drops' place and the charts table.
  ASSERT_EQ(eventos.size(), 4) << eventos.join('\n').toStdString();
  EXPECT_EQ(eventos[1], QStringLiteral("execute 2"));
  EXPECT_TRUE(eventos[2].startsWith(QStringLiteral("error Problemas ao criar a estrutura das Tabelas: CREATE TABLE "
                                                   "UserGraf")))
      << eventos[2].toStdString();
  EXPECT_EQ(eventos[3], QStringLiteral("stop falhou"));
  EXPECT_FALSE(conn->tableExists(QStringLiteral("Graficos")));
  EXPECT_TRUE(a.NecessitaActGraficos(*conn));
}

QV_INSTANTIATE_DB_TEST(cls08AltBDTest);

} // namespace
