// The current user's flags and permissions, password hashes, the control
// values of the user tables.
#include "LoginTestFixture.h"

#include "core/Cls2001Criptar.h"
#include "core/cls2004ViewGrelha.h"
#include "listings/ContextoImpressao.h"
#include "shell/ContextoImpressaoSessao.h"

namespace {

TEST(UtilizadorSenha, HashesAreSaltedAndComparedExactly) {
  Utilizadores::UsarLimitesMinimos(true);
  const QString a = Utilizadores::HashSenha(QStringLiteral("Maçã 12"));
  const QString b = Utilizadores::HashSenha(QStringLiteral("Maçã 12"));
  EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$")));
  EXPECT_NE(a, b);
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("Maçã 12"), a));
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("Maçã 12"), b));
  for (const char *errada : {"maçã 12", "MAÇÃ 12", "Maçã 12 ", " Maçã 12", "Maçã 1", ""})
    EXPECT_FALSE(Utilizadores::VerificaSenha(QString::fromUtf8(errada), a)) << errada;
  EXPECT_FALSE(Utilizadores::VerificaSenha(QStringLiteral("x"), QStringLiteral("SQp;@IYdwGUTZS?")));
}

TEST(UtilizadorNivel, LevelStringSetsTheFlags) {
  struct Caso {
    const char *nivel;
    bool supervisor, activo, todas, cfgEmp, cfgAno, doc;
  } casos[] = {
      {"1", true, true, true, true, true, false},       {"000001", false, false, false, false, false, true},
      {"", false, false, false, false, false, false},   {"011110", false, true, true, true, true, false},
      {"0101", false, true, false, true, false, false}, {"02 1", false, false, false, true, false, false},
  };
  for (const Caso &c : casos) {
    cls2004UserGab u;
    EXPECT_TRUE(u.RegistarPermissao(QString::fromLatin1(c.nivel)));
    SCOPED_TRACE(c.nivel);
    EXPECT_EQ(u.Supervisor(), c.supervisor);
    EXPECT_EQ(u.Activo(), c.activo);
    EXPECT_EQ(u.Reflete(), c.activo);
    EXPECT_EQ(u.TodasEmp(), c.todas);
    EXPECT_EQ(u.RECLASSIFICA(), c.todas);
    EXPECT_EQ(u.CfgEmp(), c.cfgEmp);
    EXPECT_EQ(u.CfgAno(), c.cfgAno);
    EXPECT_EQ(u.GerirDoc(), c.doc);
  }
}

// The margins the page set-up saved become the user's: the listings of the
// session and the print contexts a change of working year fills take them.
TEST(UtilizadorMargens, SavedMarginsAreTheUsersForTheRestOfTheSession) {
  cls2004UserGab &u = cls2004UserGab::atual();
  const QList<float> antes{u.LeftMargin(), u.RightMargin(), u.TopMargin(), u.BottomMargin()};
  ContextoImpressao c;
  c.LeftMargin = 850;
  c.RightMargin = 567;
  c.TopMargin = 1134;
  c.BottomMargin = 0;
  GuardaMargensDoUtilizador(c);
  EXPECT_EQ(QList<float>({u.LeftMargin(), u.RightMargin(), u.TopMargin(), u.BottomMargin()}),
            QList<float>({850, 567, 1134, 0}));
  PreencheContextoImpressao(); // as a change of working year does
  const ContextoImpressao &imp = ContextoImpressao::atual();
  EXPECT_EQ(QList<double>({imp.LeftMargin, imp.RightMargin, imp.TopMargin, imp.BottomMargin}),
            QList<double>({850, 567, 1134, 0}));
  const auto &vista = cls2004ViewGrelha::Impressao();
  EXPECT_EQ(QList<int>({vista.LeftMargin, vista.RightMargin, vista.TopMargin, vista.BottomMargin}),
            QList<int>({850, 567, 1134, 0}));
  u.setLeftMargin(antes[0]);
  u.setRightMargin(antes[1]);
  u.setTopMargin(antes[2]);
  u.setBottomMargin(antes[3]);
  PreencheContextoImpressao();
}

TEST(UtilizadorAutoriza, SupervisorHasEveryRightOthersOnlyTheirOwn) {
  cls2004UserGab u;
  u.RegistarPermissao(QStringLiteral("01"));
  for (int n : {0, 1, 87, 499})
    EXPECT_FALSE(u.Autoriza(n)) << n; // nothing before the permissions are loaded
  u.RegistarPermissao(QStringLiteral("1"));
  for (int n : {0, 87, 499, 500, 10000})
    EXPECT_TRUE(u.Autoriza(n)) << n;
  EXPECT_TRUE(u.LoadAutorizacoes(7)); // nothing read: no database is even set
}

class UtilizadorDbTest : public LoginBase {};

TEST_P(UtilizadorDbTest, PermissionRowsVerifyForTheirOwnUserAndCompanyOnly) {
  const QString p = permissoes({0, 87});
  const QString v = Utilizadores::ControloPermissoes(7, 3, p);
  EXPECT_EQ(v.size(), 38);
  EXPECT_TRUE(Utilizadores::PermissoesValidas(7, 3, p, v));
  EXPECT_FALSE(Utilizadores::PermissoesValidas(8, 3, p, v));
  EXPECT_FALSE(Utilizadores::PermissoesValidas(7, 4, p, v));
  EXPECT_FALSE(Utilizadores::PermissoesValidas(7, 3, permissoes({0, 86}), v));
  EXPECT_FALSE(Utilizadores::PermissoesValidas(7, 3, p, QString()));
}

TEST_P(UtilizadorDbTest, LoadAutorizacoesFollowsTheCompanyRowOrTheDefaultRow) {
  const int id = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("pw"), QStringLiteral("01100"));
  daPermissoes(id, 7, {0, 87});
  daPermissoes(id, 0, {4});
  cls2004UserGab u;
  u.RegistarPermissao(QStringLiteral("01100"));
  u.setUserID(id);
  ASSERT_TRUE(u.LoadAutorizacoes(7));
  EXPECT_TRUE(u.Autoriza(0));
  EXPECT_TRUE(u.Autoriza(87));
  EXPECT_FALSE(u.Autoriza(88));
  EXPECT_FALSE(u.Autoriza(-1));
  // A company without a row of its own: the default row, for an all-companies user.
  ASSERT_TRUE(u.LoadAutorizacoes(9));
  EXPECT_TRUE(u.Autoriza(4));
  EXPECT_FALSE(u.Autoriza(0));
  ASSERT_TRUE(u.LoadAutorizacoes(-1));
  for (int sem : {-2})
    EXPECT_FALSE(u.LoadAutorizacoes(sem));
  // Without the all-companies flag there is no fallback, and the string of
  // the company before stays until the caller restores its copy.
  u.RegistarPermissao(QStringLiteral("01000"));
  ASSERT_TRUE(u.LoadAutorizacoes(7));
  EXPECT_FALSE(u.LoadAutorizacoes(9));
  EXPECT_TRUE(u.Autoriza(87));
  // A hand-edited row grants nothing.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE UsersEmp SET PermiUsr = ? WHERE IdUsr = ? AND IdEmp = 7"),
                         {permissoes({0, 1, 87}), id}));
  EXPECT_FALSE(u.LoadAutorizacoes(7));
  EXPECT_EQ(u.Permissoes(), QString(500, QLatin1Char('0')));
  // A short string refuses what lies beyond its end; "2" and blanks refuse too.
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM UsersEmp")));
  QString curta = QString(88, QLatin1Char('1'));
  curta[3] = QLatin1Char('2');
  curta[4] = QLatin1Char(' ');
  Utilizadores::GravaPermissoes(*conn, id, 7, curta, nullptr);
  ASSERT_TRUE(u.LoadAutorizacoes(7));
  EXPECT_TRUE(u.Autoriza(87));
  EXPECT_FALSE(u.Autoriza(88));
  EXPECT_FALSE(u.Autoriza(3));
  EXPECT_FALSE(u.Autoriza(4));
}

TEST_P(UtilizadorDbTest, SavedCopyPutsBackThePermissionsOfTheCompanyInUse) {
  const int id = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("pw"), QStringLiteral("01000"));
  daPermissoes(id, 7, {2});
  cls2004UserGab u;
  u.RegistarPermissao(QStringLiteral("01000"));
  u.setUserID(id);
  u.setCodigo(QStringLiteral("ANA"));
  ASSERT_TRUE(u.LoadAutorizacoes(7));
  u.GuardaValores();
  u.RegistarPermissao(QStringLiteral("1"));
  u.setCodigo(QStringLiteral("OUTRO"));
  u.setLeftMargin(1.5f);
  u.ReporValores();
  EXPECT_FALSE(u.Supervisor());
  EXPECT_EQ(u.Codigo(), QStringLiteral("ANA"));
  EXPECT_FLOAT_EQ(u.LeftMargin(), 560.0f);
  EXPECT_TRUE(u.Autoriza(2));
  // Margins are stored back in the user's row.
  u.setLeftMargin(1.5f);
  EXPECT_TRUE(u.SaveConfigUsr());
  EXPECT_DOUBLE_EQ(conn->scalar(QStringLiteral("SELECT MarginLeft FROM Users WHERE IdUsr = ?"), {id}).toDouble(), 1.5);
}

TEST_P(UtilizadorDbTest, FirstSupervisorOnlyInAnEmptyTable) {
  QString erro;
  ASSERT_TRUE(Utilizadores::CriaPrimeiroSupervisor(*conn, QStringLiteral("chefe"), QStringLiteral("Abc!123"), &erro))
      << erro.toStdString();
  EXPECT_FALSE(Utilizadores::CriaPrimeiroSupervisor(*conn, QStringLiteral("outro"), QStringLiteral("x"), &erro));
  EXPECT_FALSE(erro.isEmpty());
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT CodUsr, PwdUsr, NumUsr, NivelUsr, MarginLeft, MarginRight FROM "
                                            "Users")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("CHEFE"));
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("ABC!123"), q.value(1).toString()));
  Cls2001Criptar c;
  c.DoDescrypta(q.value(2).toString(), Utilizadores::ChaveCodigos());
  EXPECT_EQ(c.texto(), QStringLiteral("CHEFE"));
  c.DoDescrypta(q.value(3).toString(), QStringLiteral("CHEFE"));
  ASSERT_TRUE(c.Valido());
  cls2004UserGab u;
  u.RegistarPermissao(c.texto());
  EXPECT_TRUE(u.Supervisor());
  EXPECT_EQ(q.value(4).toInt(), 560) << "the table's print margins";
  EXPECT_EQ(q.value(5).toInt(), 0);
  // Nothing is created with an empty password.
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Users")));
  EXPECT_FALSE(Utilizadores::CriaPrimeiroSupervisor(*conn, QStringLiteral("chefe"), QString(), &erro));
}

// The users table holds the columns its readers and writers use; a main
// database made before loses the stamps and the password-change mark, its
// users kept.
TEST_P(UtilizadorDbTest, TheUsersTableHoldsItsOwnColumnsAndAnOlderOneLosesTheRest) {
  const QStringList proprias{"IdUsr",    "CodUsr",     "NomeUsr",   "NivelUsr",    "PwdUsr",
                             "NumUsr",   "MarginLeft", "MarginTop", "MarginRight", "MarginBottom",
                             "EmailUsr", "ObsUsr",     "ActivoUsr", "LivrePwdUsr", "Ctrl1Usr"};
  const auto colunas = [&] {
    return conn->columns(QStringLiteral("Users")).join(QLatin1Char(',')).toLower().toStdString();
  };
  const std::string esperadas = proprias.join(QLatin1Char(',')).toLower().toStdString();
  EXPECT_EQ(colunas(), esperadas) << "a new main database";

  // An older main database: the extra columns filled, its user kept through the upgrade.
  for (const char *c : {"MudarSenhaUsr SMALLINT DEFAULT 0", "Registo VARCHAR(10)", "ControloUser VARCHAR(10)",
                        "ControloData VARCHAR(10)"})
    ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE Users ADD COLUMN ") + QString::fromLatin1(c)))
        << conn->lastError().toStdString();
  const int id = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("Abc!123"), QStringLiteral("011000"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET MudarSenhaUsr = 1, Registo = '2020-01-02', "
                                        "ControloUser = 'ADMIN', ControloData = '2020-01-03' WHERE IdUsr = ?"),
                         {id}));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 117, testdb::relogio()));
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Main).upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(colunas(), esperadas) << "an older main database";
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT CodUsr FROM Users WHERE IdUsr = ?"), {id}).toString(),
            QStringLiteral("ANA"));
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT PwdUsr FROM Users WHERE IdUsr = ?"), {id}) && q.next());
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("ABC!123"), q.value(0).toString()));
  // A user's index by the code is still there.
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Users (CodUsr, NomeUsr) VALUES ('ANA', 'Outra')")));
}

TEST(ControloUtilizador, TenCharactersThatDifferFromUserToUser) {
  EXPECT_EQ(Utilizadores::ControloUtilizador(QStringLiteral("ana")).size(), 10);
  EXPECT_NE(Utilizadores::ControloUtilizador(QStringLiteral("ANA")),
            Utilizadores::ControloUtilizador(QStringLiteral("RUI")));
}

QV_INSTANTIATE_DB_TEST(UtilizadorDbTest);

} // namespace

namespace {

class UtilizadorDocumentosTest : public LoginBase {};

TEST_P(UtilizadorDocumentosTest, DocumentManagementUserIsCheckedInItsOwnDatabase) {
  const QString base = testdb::uniqueName(QStringLiteral("doc"));
  anos << base;
  auto d = DbConnection::open(testdb::connectionString(engine(), base), {}, nullptr, true);
  ASSERT_TRUE(d);
  ASSERT_TRUE(d->exec(QStringLiteral("CREATE TABLE USERS (CodUsr VARCHAR(10), NumUsr VARCHAR(100), Permissoes "
                                     "VARCHAR(1000), CtrlUsr VARCHAR(20), NivelUsr VARCHAR(100))")));
  auto linha = [&](const QString &cod, const QString &opcoes, const QString &nivel, bool controloCerto) {
    Cls2001Criptar p;
    p.DoEncrypta(opcoes, cod);
    Cls2001Criptar n;
    n.DoEncrypta(nivel, cod);
    EXPECT_TRUE(d->exec(QStringLiteral("INSERT INTO USERS VALUES (?, ?, ?, ?, ?)"),
                        {cod, Utilizadores::CifraCodigo(cod), opcoes,
                         controloCerto ? p.CodigoSeguranca() : QStringLiteral("000-000000"), n.texto()}));
  };
  linha(QStringLiteral("ANA"), QStringLiteral("0101"), QStringLiteral("010"), true);
  linha(QStringLiteral("RUI"), QStringLiteral("1111"), QStringLiteral("100"), false);
  linha(QStringLiteral("ZE"), QString(), QStringLiteral("100"), true);
  cls2004UserGab u;
  u.RegistarPermissao(QStringLiteral("010001"));
  struct Caso {
    const char *codigo;
    bool ok;
    const char *erro;
  } casos[] = {{"ANA", true, ""}, {"RUI", false, "#CS#"}, {"ZE", false, "#CV#"}, {"NINGUEM", false, "#??#"}};
  for (const Caso &c : casos) {
    u.setCodigo(QString::fromLatin1(c.codigo));
    EXPECT_EQ(u.ConnectarUser(sessao.LigacaoPrincipal, base), c.ok) << c.codigo;
    if (!c.ok) {
      EXPECT_EQ(u.CodeErro(), QString::fromLatin1(c.erro)) << c.codigo;
    }
  }
  u.setCodigo(QStringLiteral("ANA"));
  u.setnome(QStringLiteral("Ana Lopes"));
  ASSERT_TRUE(u.ConnectarUser(sessao.LigacaoPrincipal, base));
  EXPECT_TRUE(u.GestorPlic());
  EXPECT_TRUE(u.PropPlic(2));
  EXPECT_FALSE(u.PropPlic(1));
  EXPECT_FALSE(u.PropPlic(5));
  // The document management's own user object, filled by the log-in: code,
  // name and options, the level handed to it (a manager, who reflects).
  const clsPlicUsr &plic = u.Plic();
  EXPECT_EQ(plic.Codigo, QStringLiteral("ANA"));
  EXPECT_EQ(plic.nome, QStringLiteral("Ana Lopes"));
  EXPECT_EQ(plic.Propriedades, QStringLiteral("0101"));
  EXPECT_TRUE(plic.LogOn());
  EXPECT_TRUE(plic.Iva && plic.Reflete);
  EXPECT_FALSE(plic.Supervisor || plic.AnularDoc);
  // Kept and restored with the session's user, around a log-in that fails and empties it.
  u.GuardaValores();
  u.setCodigo(QStringLiteral("RUI"));
  EXPECT_FALSE(u.ConnectarUser(sessao.LigacaoPrincipal, base));
  EXPECT_FALSE(u.Plic().LogOn());
  EXPECT_FALSE(u.PropPlic(2));
  u.ReporValores();
  EXPECT_TRUE(u.Plic().LogOn());
  EXPECT_EQ(u.Plic().Codigo, QStringLiteral("ANA"));
  EXPECT_TRUE(u.PropPlic(2));
  // The level is read as the document management reads it, one whole
  // number: 1100 is eleven hundreds and no ten, so no right at all.
  linha(QStringLiteral("EVA"), QStringLiteral("0101"), QStringLiteral("1100"), true);
  u.setCodigo(QStringLiteral("EVA"));
  ASSERT_TRUE(u.ConnectarUser(sessao.LigacaoPrincipal, base));
  EXPECT_FALSE(u.PropPlic(1));
  EXPECT_FALSE(u.GestorPlic());
  u.setGerirDoc(false);
  EXPECT_FALSE(u.PropPlic(2));
  EXPECT_FALSE(u.GestorPlic());
}

QV_INSTANTIATE_DB_TEST(UtilizadorDocumentosTest);

} // namespace
