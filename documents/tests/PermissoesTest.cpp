// Who may read, edit, close and attach a document, on both engines: the
// grants listed and written back, decided by the document's mode, and
// checked where the content is read or written.
#include "core/Cls2001Criptar.h"
#include "core/ClsPlicTabelas.h"
#include "core/clsPlicUsr.h"
#include "documents/Arquivador.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/clsPlicGere.h"
#include "documents/clsPlicPermiUsr.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Key under which the fixture enciphers each user's NumUsr. GetDados and p receive the same one,
// and the rows can only be matched while they agree.
const QString kChave = QStringLiteral("chavecodigos");

// Enciphers a text as the users table stores it, with a new cipher object each time so that no
// state passes from one value to the next.
QString cifra(const QString &texto, const QString &chave) {
  Cls2001Criptar c;
  c.DoEncrypta(texto, chave);
  return c.Cripta();
}

// Each test gets a new documents database with three users, two groups and two folders, and a
// permissions object p already bound to it. ANA belongs to RH while EVA and RUI belong to no
// group, so a grant to RH reaches ANA only.
class Permissoes : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The base set-up may end without a connection; returning here keeps the lines below from
    // dereferencing null.
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // The second column is the level code: ANA has no right, RUI is a document manager, EVA may
    // annul. NumUsr is enciphered under the common key but NivelUsr under the user's own code, so
    // one user's level does not decipher in another's row.
    const char *users[][2] = {{"ANA", "000"}, {"RUI", "010"}, {"EVA", "001"}};
    for (const auto &u : users)
      ASSERT_TRUE(conn->exec("INSERT INTO Users (CodUsr, NumUsr, NivelUsr, Permissoes) VALUES (?, ?, ?, '')",
                             {u[0], cifra(u[0], kChave), cifra(u[1], u[0])}));
    ASSERT_TRUE(conn->exec("INSERT INTO PlicGrupo (CodGrupo) VALUES ('RH')"));
    ASSERT_TRUE(conn->exec("INSERT INTO PlicGrupo (CodGrupo) VALUES ('ADM')"));
    // The ids are given by the database, so the membership is written by looking both codes up.
    ASSERT_TRUE(conn->exec("INSERT INTO PlicGrpUsr (IdGrupo, IdUsr) SELECT G.IdGrupo, U.IdUsr FROM PlicGrupo G, "
                           "Users U WHERE G.CodGrupo = 'RH' AND U.CodUsr = 'ANA'"));
    // PermiPasta 1 opens a folder to everyone; 0 leaves it to the folder's grants, and none are
    // given here.
    ASSERT_TRUE(conn->exec("INSERT INTO PlicPasta (CodPasta, PermiPasta) VALUES ('ABERTA', 1)"));
    ASSERT_TRUE(conn->exec("INSERT INTO PlicPasta (CodPasta, PermiPasta) VALUES ('FECHADA', 0)"));
    p.setAdoCn(conn.get());
    p.setTPlic(&tabelas);
    p.setChaveCodigos(kChave);
    p.setUtilizador(QStringLiteral("ADMIN"));
    // The test clock makes the date stamped on each grant predictable; a later check looks for it
    // literally.
    p.setRelogio(&testdb::relogio());
  }
  qint32 id(const QString &sql) { return conn->scalar(sql).toInt(); }
  // Grants of the rows as the grids would show them, saved for a document.
  void concede(qint32 doc, const QString &codigo, bool grupo, int ler, int editar, int fechar, int anexar) {
    // Loading first matters because the whole set is written back: grants saved earlier for the
    // document are in the rows and survive, so successive calls add up.
    ASSERT_TRUE(p.LoadPermisoes(clsPlicPermiUsr::RefDocumento, doc));
    // Both branches are lists of the same type held by p, so the loop variable refers to p's own
    // rows and the change reaches EscreverPermissoes. A code that matches no row changes nothing.
    for (auto &l : grupo ? p.RSG : p.RSU)
      if (l.Codigo == codigo)
        l = {l.ID, l.Codigo, ler, editar, fechar, anexar};
    ASSERT_TRUE(p.EscreverPermissoes(clsPlicPermiUsr::RefDocumento, true, doc)) << p.Mensagem.toStdString();
  }
  // A PDF filed from `ficheiro` as a document of its own grants (mode 3), none given yet.
  qint32 arquivaReservado(const QString &ficheiro) {
    // Failures return 0 because a function with a result cannot use ASSERT; callers check that the
    // id is above 0.
    QFile x(ficheiro);
    if (!x.open(QIODevice::WriteOnly) || x.write("%PDF-1.4 reservado") <= 0)
      return 0;
    // Closed before filing so that the bytes are on disk when Inserir reads the path.
    x.close();
    clsPlicGere g;
    g.setAdoCn(conn.get());
    g.Inicializa(dbName, dbName, 1, 0, 0, 0, tmp.path());
    if (!g.Inserir(5, 0, "BI", ficheiro, "PDF", true) ||
        !conn->exec("UPDATE Plic SET PermiPlic = 3 WHERE IdPlic = ?", {g.IdDocumento()}))
      return 0;
    return g.IdDocumento();
  }
  // p keeps a pointer to tabelas, so tabelas is declared first and destroyed after it.
  ClsPlicTabelas tabelas;
  clsPlicPermiUsr p;
  QTemporaryDir tmp;
};

TEST_P(Permissoes, TheLevelCodeGivesTheUsersRights) {
  // A right is held when its place in the code is exactly 1: hundreds for Supervisor, tens for
  // GestorPlic, units for AnularDoc. 211 has 2 hundreds, so no supervisor, while its 1 ten and 1
  // unit give the other two.
  struct Caso {
    const char *nivel;
    bool supervisor, gestor, anula;
  } casos[] = {{"100", true, false, false},
               {"010", false, true, false},
               {"001", false, false, true},
               {"211", false, true, true},
               {"abc", false, false, false},
               {"", false, false, false},
               // A half goes to the even neighbour: 10.5 is 10, 0.5 is 0.
               {"10.5", false, true, false},
               {"0.5", false, false, false},
               // Beyond a level code's range: nothing, and no overflow.
               {"1e12", false, false, false},
               {"100111", false, false, false},
               // A number read whole: 1100 has 11 hundreds and no ten.
               {"1100", false, false, false},
               {"1011", false, true, true}};
  for (const Caso &c : casos) {
    clsPlicUsr u;
    // Permissao succeeds even for "abc" or an empty code, and LogOn is true afterwards: an
    // unreadable level means no rights, not an error.
    EXPECT_TRUE(u.Permissao(c.nivel));
    EXPECT_EQ(u.Supervisor, c.supervisor) << c.nivel;
    EXPECT_EQ(u.GestorPlic(), c.gestor) << c.nivel;
    EXPECT_EQ(u.AnularDoc, c.anula) << c.nivel;
    EXPECT_TRUE(u.LogOn());
  }
  clsPlicUsr u;
  // A new user is refused option 1001; the supervisor right alone then grants it, with no option
  // list loaded.
  EXPECT_FALSE(u.PropPlic(1001));
  u.Permissao("100");
  EXPECT_TRUE(u.PropPlic(1001));
  // The code is found whatever its case, and Codigo takes the stored spelling.
  ASSERT_TRUE(u.GetDados("rui", *conn, kChave, &tabelas));
  EXPECT_EQ(u.Codigo, "RUI");
  EXPECT_TRUE(u.GestorPlic());
  EXPECT_FALSE(u.GetDados("ZE", *conn, kChave, &tabelas));
}

// A row is read whatever its level code says: the code and margins come from
// it even when the level does not decipher (no right then); a code it lacks
// changes nothing; a kept copy puts every value back.
TEST_P(Permissoes, AUsersRowIsReadAsItStandsAndAKeptCopyComesBack) {
  // The level is enciphered under "OUTRO" instead of "ZE", so it cannot be deciphered, while
  // NumUsr is correct and the row can still be found.
  ASSERT_TRUE(conn->exec("INSERT INTO Users (CodUsr, NumUsr, NivelUsr, Permissoes, MarginLeft, MarginTop) "
                         "VALUES ('ZE', ?, ?, '1', 300.5, 200)",
                         {cifra("ZE", kChave), cifra("010", "OUTRO")}));
  ASSERT_TRUE(conn->exec("INSERT INTO Users (CodUsr, NumUsr, NivelUsr, Permissoes) VALUES ('O´NEIL', ?, ?, '01')",
                         {cifra("O´NEIL", kChave), cifra("100", "O´NEIL")}));
  clsPlicUsr u;
  // False here does not mean that nothing was read: the code and margins below come from the row.
  // The margin the row lacks reads as 0.
  EXPECT_FALSE(u.GetDados("ze", *conn, kChave, &tabelas));
  EXPECT_EQ(u.Codigo, "ZE");
  EXPECT_FLOAT_EQ(u.LeftMargin, 300.5f);
  EXPECT_FLOAT_EQ(u.TopMargin, 200);
  EXPECT_FLOAT_EQ(u.RightMargin, 0);
  EXPECT_FALSE(u.GestorPlic());
  EXPECT_FALSE(u.LogOn());
  // The row holds '1' as its options, but with no valid level they are replaced by 1000 zeros, so
  // no option is granted.
  EXPECT_EQ(u.Propriedades, QString(1000, '0'));
  // Set by hand as a marker: if the failed search below reset the object, the name would be lost.
  u.nome = QStringLiteral("José");
  EXPECT_FALSE(u.GetDados("NINGUEM", *conn, kChave, &tabelas));
  EXPECT_EQ(u.Codigo, "ZE");
  EXPECT_FLOAT_EQ(u.LeftMargin, 300.5f);
  EXPECT_EQ(u.nome, QStringLiteral("José"));

  // The apostrophe of a code is matched as the acute accent it is stored as.
  ASSERT_TRUE(u.GetDados("o'neil", *conn, kChave, &tabelas));
  EXPECT_EQ(u.Codigo, QStringLiteral("O´NEIL"));
  EXPECT_TRUE(u.Supervisor);
  EXPECT_EQ(u.Propriedades, "01");
  EXPECT_TRUE(u.PropPlic(0));

  u.email = QStringLiteral("ze@empresa.pt");
  u.TopMargin = 720;
  // The copy must be taken before Iniciar, which empties the object. Mensagem is changed after
  // that and is not part of the copy, so "depois" outlives ReporValores.
  u.GuardaValores();
  u.Iniciar();
  u.Mensagem = QStringLiteral("depois");
  EXPECT_TRUE(u.Codigo.isEmpty());
  EXPECT_FALSE(u.Supervisor);
  u.ReporValores();
  EXPECT_EQ(u.Codigo, QStringLiteral("O´NEIL"));
  EXPECT_EQ(u.email, QStringLiteral("ze@empresa.pt"));
  EXPECT_TRUE(u.Supervisor);
  EXPECT_TRUE(u.LogOn());
  EXPECT_EQ(u.Propriedades, "01");
  EXPECT_FLOAT_EQ(u.TopMargin, 720);
  EXPECT_EQ(u.Mensagem, "depois");
}

// The user's print margins go back to the users table and come back with the user.
TEST_P(Permissoes, AUsersMarginsAreSavedAndReadBackAndAFailedSaveIsTold) {
  clsPlicUsr u;
  ASSERT_TRUE(u.GetDados("eva", *conn, kChave, &tabelas));
  u.LeftMargin = 720.5f;
  u.RightMargin = 360;
  u.TopMargin = 1440;
  u.BottomMargin = 0;
  EXPECT_TRUE(u.SaveConfigUsr(*conn, &tabelas));
  // A second object is used so that the margins compared come from the table and not from memory.
  clsPlicUsr lido;
  ASSERT_TRUE(lido.GetDados("EVA", *conn, kChave, &tabelas));
  EXPECT_FLOAT_EQ(lido.LeftMargin, 720.5f);
  EXPECT_FLOAT_EQ(lido.RightMargin, 360);
  EXPECT_FLOAT_EQ(lido.TopMargin, 1440);
  EXPECT_FLOAT_EQ(lido.BottomMargin, 0);
  clsPlicUsr ana;
  ASSERT_TRUE(ana.GetDados("ANA", *conn, kChave, &tabelas));
  EXPECT_FLOAT_EQ(ana.LeftMargin, 0) << "only that user's row";

  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA AO ACTUALIZAR DADOS DO UTILIZADOR"));
  // A users table that is not there.
  ClsPlicTabelas outra;
  // Pointing the users table at a name that does not exist makes the update fail in the database.
  // The failure is told in a dialog and returned as false, and the margins in memory stay as they
  // were.
  outra.setNome(ClsPlicTabelas::User, QStringLiteral("UsersAntigos"));
  EXPECT_FALSE(u.SaveConfigUsr(*conn, &outra));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FLOAT_EQ(u.LeftMargin, 720.5f);
}

TEST_P(Permissoes, GrantsAreListedForEveryHolderAndWrittenOnlyWhenPersonalised) {
  // No document 1 was filed: grants are listed by reference and number alone. Every holder gets a
  // row, sorted by code, so ADM precedes RH although it was inserted later.
  ASSERT_TRUE(p.LoadPermisoes(clsPlicPermiUsr::RefDocumento, 1));
  ASSERT_EQ(p.RSG.size(), 2);
  EXPECT_EQ(p.RSG[0].Codigo, "ADM");
  ASSERT_EQ(p.RSU.size(), 3);
  EXPECT_EQ(p.RSU[0].Codigo, "ANA");
  EXPECT_EQ(p.RSU[2].Codigo, "RUI");
  for (const auto &l : p.RSU)
    EXPECT_EQ(l.Ler + l.Editar + l.Fechar + l.Anexar, 0);
  concede(1, "EVA", false, 0, 0, -1, 0); // a ticked box held as -1
  concede(1, "RH", true, 1, 0, 0, 0);
  // Five holders were saved but two rows exist: a holder with no right leaves no row.
  EXPECT_EQ(id("SELECT COUNT(*) FROM PlicPermi WHERE IdRefPermi = 1"), 2);
  // TipoPermi 1 is a user and 0 a group. The sum is 1 only if EVA's tick of -1 was stored as 1 and
  // her read right as 0; a stored -1 would give -1.
  EXPECT_EQ(id("SELECT ClosePermi + 10 * ReadPermi FROM PlicPermi WHERE TipoPermi = 1"), 1);
  EXPECT_EQ(id("SELECT COUNT(*) FROM PlicPermi WHERE Registo = '2031-02-28' AND ControloUser = 'ADMIN'"), 2);
  ASSERT_TRUE(p.LoadPermisoes(clsPlicPermiUsr::RefDocumento, 1));
  EXPECT_EQ(p.RSG[1].Codigo, "RH");
  EXPECT_EQ(p.RSG[1].Ler, 1);
  EXPECT_FALSE(p.Editou());
  // Saving as not personalised deletes the document's grants, whatever the loaded rows say.
  ASSERT_TRUE(p.EscreverPermissoes(clsPlicPermiUsr::RefDocumento, false, 1));
  EXPECT_EQ(id("SELECT COUNT(*) FROM PlicPermi"), 0);

  // Every holder granted: the users' rows go as one insert, the groups' as another.
  if (engine() == DbEngine::PostgreSQL) {
    // The trigger fires once per INSERT statement, not per row, so the number of rows in
    // ContaInserts is the number of statements. It is created after the earlier saves, which are
    // therefore not counted.
    ASSERT_TRUE(conn->exec("CREATE TABLE ContaInserts (n INTEGER)"));
    ASSERT_TRUE(conn->exec("CREATE OR REPLACE FUNCTION conta_inserts() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN INSERT INTO ContaInserts VALUES (1); RETURN NULL; END $$"));
    ASSERT_TRUE(conn->exec("CREATE TRIGGER conta_inserts AFTER INSERT ON PlicPermi FOR EACH STATEMENT "
                           "EXECUTE FUNCTION conta_inserts()"));
  }
  ASSERT_TRUE(p.LoadPermisoes(clsPlicPermiUsr::RefDocumento, 2));
  // The loop goes over pointers because a braced list of the lists themselves would hold copies,
  // and p would save its rows unchanged.
  for (auto *rs : {&p.RSU, &p.RSG})
    for (auto &l : *rs)
      l.Ler = 1;
  ASSERT_TRUE(p.EscreverPermissoes(clsPlicPermiUsr::RefDocumento, true, 2)) << p.Mensagem.toStdString();
  // On the other engine changes() gives the rows of the last writing statement, so it must be read
  // before any other write. The groups go last: 2 means one insert for both, where row by row it
  // would be 1.
  if (engine() == DbEngine::PostgreSQL)
    EXPECT_EQ(id("SELECT COUNT(*) FROM ContaInserts"), 2);
  else
    EXPECT_EQ(id("SELECT changes()"), 2) << "the last insert wrote both groups";
  EXPECT_EQ(id("SELECT COUNT(*) FROM PlicPermi WHERE IdRefPermi = 2 AND TipoPermi = 1"), 3);
  EXPECT_EQ(id("SELECT COUNT(*) FROM PlicPermi WHERE IdRefPermi = 2 AND TipoPermi = 0 AND ControloUser = 'ADMIN'"), 2);
}

TEST_P(Permissoes, TheModeDecidesWhoMayDoWhat) {
  // RH may read, close and attach but not edit; EVA may do everything on document 8 except attach.
  // Document 9, used below, has no grants.
  concede(7, "RH", true, 1, 0, 1, 1);
  concede(8, "EVA", false, 1, 1, 1, 0);
  const qint32 aberta = id("SELECT IdPasta FROM PlicPasta WHERE CodPasta = 'ABERTA'");
  const qint32 fechada = id("SELECT IdPasta FROM PlicPasta WHERE CodPasta = 'FECHADA'");
  // Classifications: one open to all, one whose grants decide; EVA's edit
  // right there is stored as 2, which grants nothing.
  ASSERT_TRUE(conn->exec("INSERT INTO PlicClass (CodClass, PermiClass) VALUES ('LIVRE', 1)"));
  ASSERT_TRUE(conn->exec("INSERT INTO PlicClass (CodClass, PermiClass) VALUES ('RESERVADA', 0)"));
  const qint32 livre = id("SELECT IdClass FROM PlicClass WHERE CodClass = 'LIVRE'");
  const qint32 reservada = id("SELECT IdClass FROM PlicClass WHERE CodClass = 'RESERVADA'");
  // Written straight to the table, since the point is a stored value other than 0 or 1. RefPermi 1
  // ties the grant to a classification instead of a document.
  ASSERT_TRUE(conn->exec("INSERT INTO PlicPermi (RefPermi, IdRefPermi, TipoPermi, IdUG, ReadPermi, WritePermi, "
                         "ClosePermi, AnexosPermi) SELECT 1, ?, 1, IdUsr, 1, 2, 1, 1 FROM Users WHERE CodUsr = 'EVA'",
                         {reservada}));
  // Mode 0 is open to all, 1 asks the folder, 2 the classification, 3 the document's own grants.
  // An id that does not exist refuses everything. In the last row the folder is open, but mode 2
  // does not look at it, and class 999 is unknown.
  struct Caso {
    const char *user;
    qint32 doc, pasta, classe;
    int modo;
    bool ler, editar, fechar, anexar;
  } casos[] = {
      {"ANA", 7, 0, 0, 3, true, false, false, false}, // close and attach count only with edit
      {"EVA", 7, 0, 0, 3, false, false, false, false},
      {"RUI", 7, 0, 0, 3, true, true, true, true}, // a document manager
      {"EVA", 8, 0, 0, 3, true, true, true, false},
      {"EVA", 9, 0, 0, 0, true, true, true, true},
      {"EVA", 9, aberta, 0, 1, true, true, true, true},
      {"EVA", 9, fechada, 0, 1, false, false, false, false},
      {"EVA", 9, 999, 0, 1, false, false, false, false},
      {"ANA", 9, 0, livre, 2, true, true, true, true},
      {"EVA", 9, 0, reservada, 2, true, false, false, false},
      {"ANA", 9, 0, reservada, 2, false, false, false, false},
      {"EVA", 9, aberta, 999, 2, false, false, false, false},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << c.user << " " << c.doc << " " << c.modo << " " << c.classe);
    // True says only that the question could be decided; the answer itself is in the four Pode
    // methods, as the rows that refuse everything show.
    ASSERT_TRUE(p.UserCanDo(c.user, c.doc, c.pasta, c.classe, c.modo));
    EXPECT_EQ(p.PodeLer(), c.ler);
    EXPECT_EQ(p.PodeEscrever(), c.editar);
    EXPECT_EQ(p.PodeFechar(), c.fechar);
    EXPECT_EQ(p.PodeAnexar(), c.anexar);
  }
  // An unknown user fails even under mode 0, which opens the document to all, and is left without
  // the right to read.
  EXPECT_FALSE(p.UserCanDo("NINGUEM", 7, 0, 0, 0));
  EXPECT_FALSE(p.PodeLer());
}

// The content store reads and replaces what it is asked to: the rights are
// the archive window's, which lists and opens a document under them.
TEST_P(Permissoes, TheContentStoreReadsAndReplacesForTheWindowWhateverTheUser) {
  const QString f = tmp.filePath("bi.pdf");
  const qint32 doc = arquivaReservado(f);
  ASSERT_GT(doc, 0);
  // ANA gets reading through RH but not editing, and EVA gets nothing; all three operations must
  // still succeed for both.
  concede(doc, "RH", true, 1, 0, 0, 0);
  // Sessao is shared by the whole process. Clearing it in a destructor also covers a test that
  // stops early, so no later test runs as one of these users.
  struct Limpa {
    ~Limpa() { clsPlicPermiUsr::Sessao() = nullptr; }
  } limpa;
  for (const char *user : {"ANA", "EVA"}) {
    const QString codigo = QString::fromLatin1(user);
    // codigo is captured by value because the function stays in Sessao after this turn of the loop
    // has ended.
    clsPlicPermiUsr::Sessao() = [codigo] { return clsPlicPermiUsr::Utilizador{codigo, kChave, false, {}}; };
    ClsPlicEditSys s;
    s.setTPlic(&tabelas);
    s.setBDDocumentos(dbName);
    s.setDirTmp(tmp.path());
    QByteArray lido;
    EXPECT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, dbName, doc, lido, false, false))
        << user << s.Mensagem().toStdString();
    EXPECT_TRUE(s.ExportDocumento(*conn, ClsPlicEditSys::TipoDocumento, doc, tmp.filePath("x.pdf"), dbName)) << user;
    EXPECT_TRUE(s.SubstituirDocumento(*conn, doc, f, false)) << user << s.Mensagem().toStdString();
  }
  // Replacing the content with this flag false keeps no earlier version.
  EXPECT_EQ(id("SELECT COUNT(*) FROM PlicVersao"), 0);
}

TEST_P(Permissoes, ADocumentIsDeletedOnlyByAUserWithItsEditRightAndTheDeleteOption) {
  const qint32 doc = arquivaReservado(tmp.filePath("c.pdf"));
  ASSERT_GT(doc, 0);
  concede(doc, "ANA", false, 1, 0, 0, 0);
  concede(doc, "EVA", false, 1, 1, 0, 0);
  // Each stub grants a single option. sem36 grants 35, so a user holding some other option must
  // still be refused: deletion asks for exactly 36.
  const auto com36 = [](int n) { return n == 36; };
  const auto sem36 = [](int n) { return n == 35; };
  // All rows act on the same document, so the one that deletes it must stay last. RUI has no grant
  // and passes the edit check as a manager, yet lacks the option and is refused.
  struct Caso {
    const char *utilizador;
    bool gestor, opcao36, elimina;
    const char *motivo;
  } casos[] = {
      {"ANA", false, true, false, "O utilizador ANA não tem permissão para eliminar este documento."},
      {"EVA", false, false, false, "Não tem permissão para esta operação"},
      {"RUI", true, false, false, "Não tem permissão para esta operação"},
      {"EVA", false, true, true, ""},
  };
  for (const Caso &c : casos) {
    clsPlicPermiUsr::Utilizador quem{QString::fromLatin1(c.utilizador), kChave, c.gestor, {}};
    if (c.opcao36)
      quem.opcao = com36;
    else
      quem.opcao = sem36;
    // The transaction is committed after a refusal too, so the counts that follow show that a
    // refused deletion changed nothing, neither in Plic nor in Documento.
    DbTransaction tr(*conn);
    QString erro;
    EXPECT_EQ(Arquivador::EliminarArquivo(*conn, doc, quem, erro), c.elimina) << c.utilizador;
    EXPECT_EQ(erro, QString::fromUtf8(c.motivo)) << c.utilizador;
    ASSERT_TRUE(tr.commit());
    EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM Plic WHERE IdPlic = %1").arg(doc)), c.elimina ? 0 : 1);
    EXPECT_EQ(id(QStringLiteral("SELECT COUNT(*) FROM Documento WHERE IdPlic = %1").arg(doc)), c.elimina ? 0 : 1);
  }
}

// The archive's store itself refuses to change a stored document the user
// may not edit, whatever the window allowed; a new one it leaves to the window.
TEST_P(Permissoes, TheArchiveStoreChangesAStoredDocumentOnlyForAUserWithItsEditRight) {
  const qint32 doc = arquivaReservado(tmp.filePath("d.pdf"));
  ASSERT_GT(doc, 0);
  concede(doc, "ANA", false, 1, 0, 0, 0);
  concede(doc, "EVA", false, 1, 1, 0, 0);
  // ANA appears twice with the same grants, and only novo differs: changing the stored document is
  // refused, adding a new one is not.
  struct Caso {
    const char *utilizador;
    bool novo, grava;
    const char *motivo;
  } casos[] = {
      {"ANA", false, false, "O utilizador ANA não tem permissão para alterar este documento."},
      {"ANA", true, true, ""},
      {"EVA", false, true, ""},
  };
  for (const Caso &c : casos) {
    auto contexto = std::make_shared<Arquivador::ContextoLoja>();
    // Neither a manager nor given any option, so the outcome rests on the document's grants alone.
    contexto->quem = {QString::fromLatin1(c.utilizador), kChave, false, {}};
    const RecordStoreConfig loja = Arquivador::Loja(contexto);
    RegistoDados r;
    // A new record keeps its initial id, as it has no stored document whose rights could be looked
    // up.
    r.novo = c.novo;
    if (!c.novo)
      r.id = doc;
    QString erro;
    // Only the store's rule is called, not a save, so the three rows can share one document.
    EXPECT_EQ(loja.regras(*conn, ContextoRegisto{}, r, erro), c.grava) << c.utilizador << c.novo;
    EXPECT_EQ(erro, QString::fromUtf8(c.motivo)) << c.utilizador << c.novo;
  }
}

// The TEST_P bodies above have no engine to run on until they are instantiated here.
QV_INSTANTIATE_DB_TEST(Permissoes);

} // namespace
