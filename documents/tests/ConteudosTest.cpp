// The document and archive databases on both engines: table names, filing a
// file as a linked document, packed contents, versions kept on every
// replacement, and the failures that must leave nothing half-stored.
#include "core/ArquivoZip.h"
#include "core/ClsPlicTabelas.h"
#include "documents/Arquivador.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/clsPlicGere.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/FusosServidor.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds content that is the same on every run. Byte i is (i * 31 + semente) mod 256, so
// bytes(300000, 7) begins 7, 38, 69 and i = 9 gives 286 & 255 = 30. The pattern repeats every 256
// bytes, which makes it shrink when packed, and a different semente changes it from the first byte
// on, so two contents cannot be mistaken for each other.
QByteArray bytes(int n, char semente) {
  QByteArray b(n, Qt::Uninitialized);
  for (int i = 0; i < n; ++i)
    b[i] = static_cast<char>((i * 31 + semente) & 0xff);
  return b;
}

// Gives each database test a document database on conn, a second database that serves as archive,
// and a file on disk whose bytes are kept in original for comparing with what is read back.
class Conteudos : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Without a connection the rest of the preparation would dereference a null pointer, so it
    // stops here with arquivo still empty.
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // The archive gets the same schema as the document database, since contents are stored in its
    // own Documento and Versao tables. Its handle a is released once the tables are made; from
    // then on the tests reach the archive through conn, with names qualified by arq().
    arquivo = testdb::uniqueName(QStringLiteral("arq"));
    auto a = DbConnection::open(testdb::connectionString(engine(), arquivo), {}, &erro, true);
    ASSERT_TRUE(a) << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*a, &erro, testdb::relogio()))
        << erro.toStdString();
    a.reset();
    // The archive new contents go to, as the settings name it.
    ASSERT_TRUE(conn->exec("INSERT INTO ConfigParam (FieldCFG, ValueCFG) VALUES ('BDPLC', ?)", {arquivo}));
    // Names the connection's own database, so the names tabelas gives on conn stay bare instead of
    // being qualified.
    tabelas.setBD(dbName);
    ASSERT_TRUE(tmp.isValid());
    ficheiro = tmp.filePath(QStringLiteral("contrato.pdf"));
    original = bytes(300000, 7);
    escreve(ficheiro, original);
  }
  // The archive is a database of this class alone, so it is dropped here, after the base class has
  // done its own teardown.
  void TearDown() override {
    DbTest::TearDown();
    testdb::dropDatabase(engine(), arquivo);
  }
  // Opening with WriteOnly empties an existing file first, and the data is flushed when x goes out
  // of scope. A failed ASSERT_TRUE returns from this helper only, so the calling test carries on.
  static void escreve(const QString &f, const QByteArray &b) {
    QFile x(f);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write(b);
  }
  // Hands out an object set up as the program would have it. The archive set here is where
  // SubstituirDocumento stores, while the user ANA and the fixed clock are what the version rows
  // are later compared with.
  ClsPlicEditSys sistema() {
    ClsPlicEditSys s;
    s.setTPlic(&tabelas);
    s.setBDDocumentos(arquivo);
    s.setDirTmp(tmp.path());
    s.setRelogio(&testdb::relogio());
    s.setUtilizador(QStringLiteral("ANA"));
    return s;
  }
  // Files the fixture's file and returns its document id. The 3 and 4 given to Inicializa are the
  // shortcuts: the row for referencia is linked under shortcut 3 and the record 9 under shortcut
  // 4. The check on Inserir is not fatal, so callers that depend on the id test it themselves.
  qint32 arquiva(qint32 referencia = 5) {
    clsPlicGere g;
    g.setAdoCn(conn.get());
    g.setRelogio(&testdb::relogio());
    g.Inicializa(dbName, arquivo, 3, 4, 1, 2, tmp.path());
    EXPECT_TRUE(g.Inserir(referencia, 9, QStringLiteral("Contrato d'admissão"), ficheiro, QStringLiteral("PDF"), true))
        << g.Mensagem().toStdString();
    return g.IdDocumento();
  }
  // A null result also converts to 0, so an expected 0 is best read together with checks that
  // expect rows.
  int conta(const QString &sql) { return conn->scalar(sql).toInt(); }
  // Passes the archive itself as the list of allowed databases, so the configured-archive check is
  // met and tests can write plain SQL against the qualified table.
  QString arq(const QString &t) { return ClsPlicTabelas::Qualifica(*conn, arquivo, t, {arquivo}); }

  ClsPlicTabelas tabelas;
  QString arquivo, ficheiro;
  QByteArray original;
  // The folder and everything written into it go away with the fixture, so tests need not delete
  // the files they create there.
  QTemporaryDir tmp;
};

TEST(PlicTabelas, NamesComeBareUntilTheDatabaseIsSetAndFollowItsChanges) {
  ClsPlicTabelas t;
  EXPECT_EQ(t.NomeSimples(ClsPlicTabelas::Ligacoes), QStringLiteral("PlicLiga"));
  EXPECT_EQ(t.NomeSimples(ClsPlicTabelas::Desenhos), QStringLiteral("PlicLinha"));
  t.setNome(ClsPlicTabelas::GrupoUser, QStringLiteral("OutrosUsr"));
  EXPECT_EQ(t.NomeSimples(ClsPlicTabelas::GrupoUser), QStringLiteral("OutrosUsr"));
  // Config is a fixed name: setting another one is ignored, while GrupoUser above takes the new
  // name.
  t.setNome(ClsPlicTabelas::Config, QStringLiteral("X"));
  EXPECT_EQ(t.NomeSimples(ClsPlicTabelas::Config), QStringLiteral("Config"));
  // The database name is kept exactly as given, blanks included. Trimming happens only when a name
  // is qualified, as the next test shows with blanks around the archive's name.
  t.setBD(QStringLiteral("  Docs  "));
  EXPECT_EQ(t.BD(), QStringLiteral("  Docs  "));
}

TEST_P(Conteudos, OtherDatabasesAreNamedOnlyWhenPlainConfiguredAndThere) {
  QString erro;
  // The connection's own database and an empty name give the bare table.
  EXPECT_EQ(ClsPlicTabelas::Qualifica(*conn, QStringLiteral("   "), QStringLiteral("Plic"), {}),
            ClsPlicTabelas::Cita(conn->dialect(), QStringLiteral("Plic")));
  EXPECT_EQ(tabelas.Nome(*conn, ClsPlicTabelas::Ligacoes), ClsPlicTabelas::Cita(conn->dialect(), "PlicLiga"));
  // A table name set on the object is read back unchanged, blanks and all, quoted whole.
  for (const QString &posto : {QStringLiteral(" PlicLiga "), QStringLiteral("Plic\"Liga")}) {
    // Works on a copy so the fixture's names stay as they were. The expected value also comes from
    // Cita, so this proves that Nome passes the name on untouched, not how a quote inside it is
    // escaped.
    ClsPlicTabelas outros = tabelas;
    outros.setNome(ClsPlicTabelas::Ligacoes, posto);
    EXPECT_EQ(outros.Nome(*conn, ClsPlicTabelas::Ligacoes), ClsPlicTabelas::Cita(conn->dialect(), posto))
        << posto.toStdString();
  }
  // The name has blanks around it and the allowed list holds it in upper case, so trimming and a
  // comparison that ignores case are both needed for a match.
  const QString t = ClsPlicTabelas::Qualifica(*conn, QStringLiteral(" ") + arquivo + ' ', QStringLiteral("Documento"),
                                              {QStringLiteral("outra"), arquivo.toUpper()}, &erro);
  ASSERT_FALSE(t.isEmpty()) << erro.toStdString();
  // Running a query with the result shows that the engine accepts the qualified name and finds the
  // archive's empty table through conn.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM " + t), 0);
  // Each case stops at a different check. The first two hold characters a plain name may not have;
  // the third exists but is missing from a list that is not empty; the last passes an empty list,
  // which restricts nothing, and so gets as far as the check for existence.
  struct Caso {
    QString base;
    QStringList bases;
    QString texto;
  } casos[] = {
      {arquivo + "].Documento; DROP TABLE Plic; --", {}, "INVÁLIDO"},
      {"x\" ; DROP", {}, "INVÁLIDO"},
      {arquivo, {QStringLiteral("outra")}, "NÃO É UMA DAS BASES DE ARQUIVO"},
      {QStringLiteral("arq_que_nao_existe"), {}, "NÃO EXISTE"},
  };
  for (const Caso &c : casos) {
    erro.clear();
    EXPECT_TRUE(ClsPlicTabelas::Qualifica(*conn, c.base, QStringLiteral("Documento"), c.bases, &erro).isEmpty())
        << c.base.toStdString();
    EXPECT_TRUE(erro.contains(c.texto)) << erro.toStdString();
  }
  // Two of the refused names carried a DROP. The table being there shows that none of that text
  // reached the server as a statement.
  EXPECT_TRUE(conn->tableExists(QStringLiteral("Plic")));
}

// Every table whose name the document database's names give is there, made
// with a new database or added to an older one by the update.
TEST_P(Conteudos, EveryTableTheNamesGiveIsInTheDocumentDatabaseNewOrUpdated) {
  // Collects the missing tables in the order of the enum, which is the order the expected lists
  // must follow. ViewPermi is left out of the check.
  const auto faltam = [this] {
    QStringList f;
    for (int t = 0; t < ClsPlicTabelas::NumTabelas; ++t) {
      const QString nome = tabelas.NomeSimples(ClsPlicTabelas::Tabela(t));
      if (t != ClsPlicTabelas::ViewPermi && !conn->tableExists(nome))
        f << nome;
    }
    return f;
  };
  EXPECT_EQ(faltam(), QStringList());
  ASSERT_TRUE(conn->exec("DROP TABLE UserLista"));
  ASSERT_TRUE(conn->exec("DROP TABLE Config"));
  // Lowering the stored version makes the update run its later steps again. Most tables are still
  // present, so those steps have to cope with tables that exist as well as create the two dropped
  // ones.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 5, testdb::relogio()));
  EXPECT_EQ(faltam(), (QStringList{"UserLista", "Config"}));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(faltam(), QStringList());
}

// A link keeps the day it was made, which its insert leaves to the table,
// and a model's version is a text; a database made before gets both from the
// update, its links and models kept.
TEST_P(Conteudos, ALinkKeepsItsDayAndAModelItsVersionTextNewOrUpdated) {
  // The expected day comes from the server and not from the fixed test clock, because Registo is
  // filled by the column's default when the insert leaves it out.
  const auto hoje = [this] {
    return conn->scalar(QStringLiteral("SELECT ") + conn->dialect().currentDateText()).toString().left(10);
  };
  // Column names are lowered because the engines may report them in different case. Their order is
  // kept, and the checks below depend on it.
  const auto colunas = [this](const QString &t) {
    QStringList r;
    for (const QString &c : conn->columns(t))
      r << c.toLower();
    return r;
  };
  EXPECT_EQ(colunas("PlicLiga"), (QStringList{"idliga", "idplic", "idatalho", "idref", "registo"}));
  EXPECT_EQ(colunas("Versao"), (QStringList{"idplic", "idversao", "objversao", "zipado"}));
  ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdREf, IdAtalho) VALUES (1, 2, 3)"));
  EXPECT_EQ(conn->scalar("SELECT Registo FROM PlicLiga WHERE IdRef = 2").toString(), hoje());
  ASSERT_TRUE(conn->exec("INSERT INTO PlicModelo (DescModelo, TipoModelo, VersaoModelo) VALUES ('A', 'PDF', '2.1')"));
  EXPECT_EQ(conn->scalar("SELECT VersaoModelo FROM PlicModelo WHERE DescModelo = 'A'").toString(), "2.1");

  // As the tables were made before: links without their day, versions as numbers.
  ASSERT_TRUE(conn->exec("DROP TABLE PlicLiga"));
  ASSERT_TRUE(conn->exec("DROP TABLE PlicModelo"));
  // Each engine has its own way to number rows. Both forms let the inserts below leave the key
  // out, as the program's own inserts do.
  const QString id = conn->dialect().isPostgres()
                         ? QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                         : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE PlicLiga (IdLiga %1, IdPlic INTEGER NOT NULL, IdRef INTEGER NOT "
                                        "NULL, IdAtalho INTEGER NOT NULL)")
                             .arg(id)))
      << conn->lastError().toStdString();
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE PlicModelo (IdModelo %1, DescModelo VARCHAR(100), TipoModelo "
                                        "VARCHAR(10), VersaoModelo INTEGER DEFAULT 0, ActivoModelo SMALLINT DEFAULT 1, "
                                        "ObjModelo %2, Registo VARCHAR(10), ControloData VARCHAR(10), ControloHora "
                                        "VARCHAR(5), ControloUser VARCHAR(10))")
                             .arg(id, conn->dialect().isPostgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"))))
      << conn->lastError().toStdString();
  // These rows must come through the update: the link with its shortcut 3 and the model whose
  // numeric version 3 has to turn into the text 3.
  ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (1, 5, 3)"));
  ASSERT_TRUE(conn->exec("INSERT INTO PlicModelo (DescModelo, TipoModelo, VersaoModelo) VALUES ('B', 'DOC', 3)"));
  // A version's content without its document.
  ASSERT_TRUE(conn->exec("DROP TABLE Versao"));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Versao (IdVersao INTEGER NOT NULL PRIMARY KEY, ObjVersao %1, "
                                        "Zipado SMALLINT DEFAULT 0)")
                             .arg(conn->dialect().isPostgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"))));
  ASSERT_TRUE(conn->exec("INSERT INTO Versao (IdVersao, Zipado) VALUES (7, 0)"));
  // From version 93 the update still has to run the steps that add the link's day, turn the
  // model's version into text and give Versao its document column. A newer stored version would
  // skip them.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 93, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(conn->scalar("SELECT IdAtalho FROM PlicLiga WHERE IdRef = 5").toInt(), 3);
  ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdREf, IdAtalho) VALUES (1, 6, 3)"));
  EXPECT_EQ(conn->scalar("SELECT Registo FROM PlicLiga WHERE IdRef = 6").toString(), hoje());
  EXPECT_EQ(conn->scalar("SELECT VersaoModelo FROM PlicModelo WHERE DescModelo = 'B'").toString(), "3");
  // B2 is not a number, so a strictly typed integer column would refuse it. The update succeeding
  // shows the column itself was changed, not only its old values.
  ASSERT_TRUE(conn->exec("UPDATE PlicModelo SET VersaoModelo = 'B2' WHERE DescModelo = 'B'"));
  EXPECT_EQ(conn->scalar("SELECT VersaoModelo FROM PlicModelo WHERE DescModelo = 'B'").toString(), "B2");
  // An updated table has idplic last while a new one has it first, so SQL on Versao must name its
  // columns and not count on their position.
  EXPECT_EQ(colunas("Versao"), (QStringList{"idversao", "objversao", "zipado", "idplic"}));
  // The old row never recorded its document, so the new column stays null for it rather than
  // getting an invented id.
  EXPECT_TRUE(conn->scalar("SELECT IdPlic FROM Versao WHERE IdVersao = 7").isNull());
}

TEST_P(Conteudos, AFiledFileIsADocumentLinkedByItsShortcutsAndReadsBackWhole) {
  const qint32 id = arquiva();
  ASSERT_GT(id, 0);
  QSqlQuery q = conn->query("SELECT CodPlic, DescPlic, NomePlic, TipoPlic, BD, ZipPlic, FilePlic, ObsPlic, DtPlic "
                            "FROM Plic WHERE IdPlic = ?",
                            {id});
  ASSERT_TRUE(q.next());
  // CodPlic repeats the row's own id, a rule the failing test further down uses to provoke a
  // collision.
  EXPECT_EQ(q.value(0).toInt(), id);
  // The apostrophe is stored as an acute accent, U+00B4, so a search for the text as typed would
  // not match the stored one.
  EXPECT_EQ(q.value(1).toString(), QString::fromUtf8("Contrato d´admissão"));
  EXPECT_EQ(q.value(2).toString(), q.value(1).toString());
  EXPECT_EQ(q.value(3).toString(), "PDF");
  EXPECT_EQ(q.value(4).toString(), arquivo);
  EXPECT_EQ(q.value(5).toInt(), 0);
  EXPECT_EQ(q.value(6).toInt(), 1);
  EXPECT_EQ(q.value(7).toString(), "Entrada directa...");
  // This is the day of the fixed test clock, which arquiva() hands to the filing.
  EXPECT_EQ(q.value(8).toString(), "2031-02-28");
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = " + QString::number(id) +
                  " AND ((IdRef = 5 AND IdAtalho = 3) OR (IdRef = 9 AND IdAtalho = 4))"),
            2);
  // A second filing takes the id its own insert gave, not the largest there
  // is: a row another workstation wrote with a higher id keeps its links.
  ASSERT_TRUE(conn->exec("INSERT INTO Plic (IdPlic, DescPlic) VALUES (1000, 'alheio')"));
  const qint32 outro = arquiva();
  EXPECT_NE(outro, id);
  EXPECT_EQ(conn->scalar("SELECT DescPlic FROM Plic WHERE IdPlic = ?", {outro}).toString(),
            QString::fromUtf8("Contrato d´admissão"));
  // Had the filing looked up the largest id, its links and its content would have landed on
  // document 1000. Both counts must stay at zero.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = 1000"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM " + arq("Documento") + " WHERE IdPlic = 1000"), 0);

  ClsPlicEditSys s = sistema();
  EXPECT_EQ(s.GetBDArquivo(*conn, ClsPlicEditSys::TipoDocumento, id), arquivo);
  QByteArray lido;
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, lido, false, false))
      << s.Mensagem().toStdString();
  EXPECT_EQ(lido, original);
  const QString exportado = tmp.filePath("exportado.pdf");
  ASSERT_TRUE(s.ExportDocumento(*conn, ClsPlicEditSys::TipoDocumento, id, exportado, arquivo));
  QFile e(exportado);
  ASSERT_TRUE(e.open(QIODevice::ReadOnly));
  EXPECT_EQ(e.readAll(), original);
  {
    // A file that cannot be written is told by the error dialog of the common document writer.
    ScriptedDialogs dialogos;
    // The answer has to be queued before the call, because the dialog is raised inside it. No
    // answers pending and one recorded error together show that the dialog appeared exactly once.
    dialogos.answerError(false, QStringLiteral("FALHA AO ESCREVER DOCUMENTO:"));
    // The folder nenhuma does not exist, so opening the target file fails although the content
    // itself can be read.
    EXPECT_FALSE(s.ExportDocumento(*conn, ClsPlicEditSys::TipoDocumento, id, tmp.filePath("nenhuma/x.pdf"), arquivo));
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.errors().size(), 1);
  }
  EXPECT_FALSE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, 999, lido, false, false));
  EXPECT_EQ(s.Mensagem(), "Documento/Anexo não encontrado");
}

TEST_P(Conteudos, AFilingCutsItsDescriptionLinksOnceWithOneShortcutAndReplacesContentsLeftUnderItsNumber) {
  // Contents a removed document left in the archive under the number the next filing gets.
  const qint32 proximo =
      conn->insertReturningId("INSERT INTO Plic (DescPlic) VALUES ('apagado')", {}, "IdPlic").toInt() + 1;
  // The inserted row only shows where the numbering stands. If it received 1, proximo is 2, and
  // deleting it must not hand 1 out again, or the comparison of id with proximo below would fail.
  ASSERT_TRUE(conn->exec("DELETE FROM Plic"));
  // The leftover row is marked as packed. A filing that replaced only the bytes would leave plain
  // content with Zipado at 1, and reading it would then try to unpack it.
  ASSERT_TRUE(conn->exec("INSERT INTO " + arq("Documento") + " (IdPlic, ObjPlic, Zipado) VALUES (?, ?, 1)",
                         {proximo, QByteArray("restos")}));
  clsPlicGere g;
  g.setAdoCn(conn.get());
  g.setRelogio(&testdb::relogio());
  g.Inicializa(dbName, arquivo, 3, 0, 1, 2, tmp.path());
  const QString longa = QString::fromUtf8("Declaração de rendimentos de 2030 d'Ana Sousa — cópia assinada");
  ASSERT_TRUE(g.Inserir(5, 9, longa, ficheiro, "PDF", true)) << g.Mensagem().toStdString();
  const qint32 id = g.IdDocumento();
  EXPECT_EQ(id, proximo);
  QSqlQuery q = conn->query("SELECT DescPlic, NomePlic FROM Plic WHERE IdPlic = ?", {id});
  ASSERT_TRUE(q.next());
  // The cut counts characters, not UTF-8 bytes. The fiftieth is the second letter of the word
  // after the dash, so the text ends in "có". The apostrophe is the 36th and is swapped for a
  // single character, so cutting before or after the swap gives the same text.
  const QString cortada = longa.left(50).replace('\'', QChar(0x00B4));
  EXPECT_EQ(q.value(0).toString(), cortada);
  EXPECT_EQ(q.value(1).toString(), cortada);
  // With no second shortcut the other record is not linked.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = " + QString::number(id)), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdRef = 5 AND IdAtalho = 3"), 1);
  // One row means the leftover was replaced and no second content was added under the same number.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM " + arq("Documento")), 1);
  EXPECT_EQ(conta("SELECT Zipado FROM " + arq("Documento")), 0);
  QByteArray lido;
  ClsPlicEditSys s = sistema();
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, lido, false, false));
  EXPECT_EQ(lido, original);
}

// With the program's own clock a filing takes the database server's day and
// hour for the document's date and its stamps.
TEST_P(Conteudos, WithTheProgramsClockAFilingTakesTheServersDayAndHour) {
  // The callback receives the day the server is expected to give. A failed ASSERT inside leaves
  // only the lambda, not the whole test.
  testdb::EmFusosDistantes(*conn, [&](const QString &dia) {
    clsPlicGere g;
    g.setAdoCn(conn.get());
    g.setRelogio(&Relogio::sistema());
    g.Inicializa(dbName, arquivo, 3, 0, 1, 2, tmp.path());
    ASSERT_TRUE(g.Inserir(5, 0, QStringLiteral("Recibo"), ficheiro, "PDF", true)) << g.Mensagem().toStdString();
    // The hour is asked of the server in the same session as the filing, and only the hour is
    // compared, since the minutes may change between the two statements.
    const QString hora = conn->scalar("SELECT TO_CHAR(LOCALTIMESTAMP, 'HH24')").toString();
    QSqlQuery q =
        conn->query("SELECT DtPlic, ControloData, Registo, ControloHora FROM Plic WHERE IdPlic = ?", {g.IdDocumento()});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}),
              QStringList({dia, dia, dia}));
    EXPECT_EQ(q.value(3).toString().left(2), hora);
  });
}

TEST_P(Conteudos, AFilingThatFailsLeavesNothing) {
  // Each case has a single fault: the first uses a file that exists with a zero reference, the
  // second a valid reference with a missing file. The expected message therefore points to one
  // check only.
  struct Caso {
    qint32 referencia;
    QString ficheiro;
    QString mensagem;
  } casos[] = {
      {0, ficheiro, "ID de referência tem o valor zero..."},
      {5, tmp.filePath("nao_existe.pdf"), "FALHA AO LER FICHEIRO:"},
  };
  for (const Caso &c : casos) {
    clsPlicGere g;
    g.setAdoCn(conn.get());
    g.Inicializa(dbName, arquivo, 3, 0, 1, 2, tmp.path());
    EXPECT_FALSE(g.Inserir(c.referencia, 0, "X", c.ficheiro, "PDF", true));
    EXPECT_TRUE(g.Mensagem().startsWith(c.mensagem)) << g.Mensagem().toStdString();
  }
  // A document number already used by another document.
  const qint32 proximo =
      conn->insertReturningId("INSERT INTO Plic (DescPlic) VALUES ('outro')", {}, "IdPlic").toInt() + 1;
  // The next filing will use its new id as CodPlic too. If this row has id 1 it now holds CodPlic
  // 2, and the filing that gets id 2 collides with it while saving the document row.
  ASSERT_TRUE(conn->exec("UPDATE Plic SET CodPlic = ?", {proximo}));
  {
    clsPlicGere g;
    g.setAdoCn(conn.get());
    g.Inicializa(dbName, arquivo, 3, 0, 1, 2, tmp.path());
    EXPECT_FALSE(g.Inserir(5, 0, "X", ficheiro, "PDF", true));
    EXPECT_TRUE(g.Mensagem().startsWith("(ERRO) GRAVAR DOC:")) << g.Mensagem().toStdString();
  }
  // Clears the row made for the collision, so the counts at the end of the test concern failed
  // filings only.
  ASSERT_TRUE(conn->exec("DELETE FROM Plic"));
  // An archive the settings do not name is refused; one they name that is gone is told as gone.
  {
    clsPlicGere g;
    g.setAdoCn(conn.get());
    g.Inicializa(dbName, QStringLiteral("arq_apagado"), 3, 0, 1, 2, tmp.path());
    EXPECT_FALSE(g.Inserir(5, 0, "X", ficheiro, "PDF", true));
    EXPECT_TRUE(g.Mensagem().contains("NÃO É UMA DAS BASES DE ARQUIVO CONFIGURADAS")) << g.Mensagem().toStdString();
  }
  // The setting's name is found despite its blanks and lower case, and it stands beside the entry
  // made in SetUp, so several archives can be configured at once. The name now passes the
  // configured list and fails on existence instead.
  ASSERT_TRUE(conn->exec("INSERT INTO ConfigParam (FieldCFG, ValueCFG) VALUES (' bdplc ', 'arq_apagado')"));
  clsPlicGere g;
  g.setAdoCn(conn.get());
  g.Inicializa(dbName, QStringLiteral("arq_apagado"), 3, 0, 1, 2, tmp.path());
  EXPECT_FALSE(g.Inserir(5, 0, "X", ficheiro, "PDF", true));
  EXPECT_TRUE(g.Mensagem().contains("NÃO EXISTE")) << g.Mensagem().toStdString();
  // All three places are checked because a filing writes to the document row, its links and the
  // archive, and a failure in a late step must undo the earlier ones.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM " + arq("Documento")), 0);
}

TEST_P(Conteudos, APackedContentIsOneEntryNamedAfterItsRowAndUnpacksWhole) {
  const qint32 id = arquiva();
  ClsPlicEditSys s = sistema();
  ASSERT_TRUE(s.GravaConteudo(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, original, true))
      << s.Mensagem().toStdString();
  QSqlQuery q = conn->query("SELECT ObjPlic, Zipado FROM " + arq("Documento") + " WHERE IdPlic = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toInt(), 1);
  const QByteArray guardado = q.value(0).toByteArray();
  // Holds because the test bytes repeat every 256. Random content could come out larger than it
  // went in.
  EXPECT_LT(guardado.size(), original.size());
  const QString zip = tmp.filePath("visto.zip");
  escreve(zip, guardado);
  ArquivoZip a(zip);
  QByteArray entrada;
  // The entry's name is built from the kind of content and the row's id, so the archive can be
  // opened and checked without going through GetDocumento.
  ASSERT_TRUE(a.le("TMP_DOC_" + QString::number(id) + ".txt", entrada));
  EXPECT_EQ(entrada, original);
  // The packed mark is kept twice, as Zipado beside the content and as ZipPlic on the document,
  // and storing must change both together.
  EXPECT_EQ(conn->scalar("SELECT ZipPlic FROM Plic WHERE IdPlic = ?", {id}).toInt(), 1);

  QByteArray lido;
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, lido, false, false));
  EXPECT_EQ(lido, original);
  // Read as plain when the caller says so.
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, lido, true, false));
  EXPECT_EQ(lido, guardado);

  // A damaged packed content is refused, not handed over.
  ASSERT_TRUE(conn->exec("UPDATE " + arq("Documento") + " SET ObjPlic = ? WHERE IdPlic = ?",
                         {guardado.left(guardado.size() / 2), id}));
  // A zip keeps its directory at the end, so half of the bytes no longer open as an archive.
  EXPECT_FALSE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, lido, false, false));
  EXPECT_TRUE(s.Mensagem().startsWith("FALHA AO LER FICHEIRO:")) << s.Mensagem().toStdString();
  s.RemoveAllFiles();
}

// A model is kept plain in the document database: read back as stored even
// when its bytes look packed; a row that is not there is said.
TEST_P(Conteudos, AModelIsReadAsStoredAndAMissingRowIsSaid) {
  const QString zip = tmp.filePath("m.zip");
  // A real zip with a program-style entry name is used on purpose: code that guessed from the
  // bytes would unpack it and return only the word inside.
  ASSERT_TRUE(ArquivoZip::escreve(zip, {{"TMP_MOD_1.txt", QByteArray("modelo")}}, QDateTime::currentDateTime()));
  QFile z(zip);
  ASSERT_TRUE(z.open(QIODevice::ReadOnly));
  const QByteArray empacotado = z.readAll();
  const QVariant idModelo = conn->insertReturningId("INSERT INTO PlicModelo (DescModelo, ObjModelo) VALUES ('M', ?)",
                                                    {empacotado}, "IdModelo");
  ASSERT_TRUE(idModelo.isValid()) << conn->lastError().toStdString();
  ClsPlicEditSys s = sistema();
  QByteArray lido;
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoModelo, arquivo, idModelo.toInt(), lido, true, true))
      << s.Mensagem().toStdString();
  EXPECT_EQ(lido, empacotado);
  for (int tipo :
       {ClsPlicEditSys::TipoVersao, ClsPlicEditSys::TipoAnexo, ClsPlicEditSys::TipoLinha, ClsPlicEditSys::TipoModelo}) {
    // Without clearing, the message left by the previous kind would satisfy the check for the next
    // one.
    s.setMensagem(QString());
    EXPECT_FALSE(s.GetDocumento(*conn, tipo, arquivo, 999, lido, false, false)) << tipo;
    EXPECT_EQ(s.Mensagem(), "Documento/Anexo não encontrado") << tipo;
  }
}

// Storing new contents replaces the stored ones in place, keeping no copy;
// Versionar keeps the current contents as a copy, numbered one above the
// highest the document has.
TEST_P(Conteudos, AReplacedContentKeepsNoCopyAndEachVersionIsNumberedAboveTheHighest) {
  const qint32 id = arquiva();
  ClsPlicEditSys s = sistema();
  const QByteArray segundo = bytes(1000, 3), terceiro = bytes(2000, 5);
  const QString f2 = tmp.filePath("v2.pdf"), f3 = tmp.filePath("v3.pdf");
  escreve(f2, segundo);
  escreve(f3, terceiro);
  ASSERT_TRUE(s.SubstituirDocumento(*conn, id, f2, true)) << s.Mensagem().toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao"), 0) << "a replaced content keeps no copy";
  QByteArray lido;
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, lido, false, false));
  EXPECT_EQ(lido, segundo);
  // The order of calls matters. This copies the second content, packed, as version 1; the third
  // then replaces the current content and is copied plain as version 2.
  ASSERT_TRUE(s.Versionar(*conn, id, arquivo, true, "PDF", "segunda")) << s.Mensagem().toStdString();
  ASSERT_TRUE(s.SubstituirDocumento(*conn, id, f3, false)) << s.Mensagem().toStdString();
  ASSERT_TRUE(s.Versionar(*conn, id, arquivo, false, "PDF", "terceira")) << s.Mensagem().toStdString();

  QSqlQuery q = conn->query("SELECT IdVersao, NumVersao, ZipObjVersao, ObsVersao, TipoObjVersao, BD, DtVersao, "
                            "ControloUser FROM PlicVersao WHERE IdPlic = ? ORDER BY NumVersao",
                            {id});
  QList<qint32> versoes;
  while (q.next()) {
    versoes << q.value(0).toInt();
    // The id was appended just before, so the list's size is the number expected: 1 for the first
    // row and 2 for the second.
    EXPECT_EQ(q.value(1).toInt(), versoes.size());
    EXPECT_EQ(q.value(4).toString(), "PDF");
    EXPECT_EQ(q.value(5).toString(), arquivo);
    EXPECT_EQ(q.value(6).toString(), "2031-02-28");
    EXPECT_EQ(q.value(7).toString(), "ANA");
  }
  ASSERT_EQ(versoes.size(), 2);
  // Each version's content in the archive names its document.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM " + arq("Versao") + " WHERE IdPlic = " + QString::number(id)), 2);
  // Version 1 was stored packed and version 2 plain, yet both are read with the same arguments, so
  // the stored mark decides whether to unpack.
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoVersao, arquivo, versoes[0], lido, false, false));
  EXPECT_EQ(lido, segundo);
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoVersao, arquivo, versoes[1], lido, false, false));
  EXPECT_EQ(lido, terceiro);
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, lido, false, false));
  EXPECT_EQ(lido, terceiro);

  // The next number is one above the highest left, not the count.
  ASSERT_TRUE(conn->exec("DELETE FROM PlicVersao WHERE IdVersao = ?", {versoes[0]}));
  // Only number 2 is left. Counting rows would give 2 again and clash with it, while the highest
  // plus one gives 3.
  ASSERT_TRUE(s.Versionar(*conn, id, arquivo, false, "PDF", "")) << s.Mensagem().toStdString();
  EXPECT_EQ(conta("SELECT MAX(NumVersao) FROM PlicVersao WHERE IdPlic = " + QString::number(id)), 3);
}

TEST_P(Conteudos, AContentThatCannotBePackedIsNotStored) {
  const qint32 id = arquiva();
  ClsPlicEditSys s = sistema();
  // A temporary folder under a plain file cannot hold the archive.
  s.setDirTmp(ficheiro + "/sub");
  EXPECT_FALSE(s.Versionar(*conn, id, arquivo, true, "PDF", ""));
  EXPECT_TRUE(s.Mensagem().startsWith("FALHA COMPRIMIR FICHEIRO:")) << s.Mensagem().toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao"), 0);
  // Checked together with PlicVersao because a version is a row in the document database plus a
  // content in the archive, and neither may remain without the other.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM " + arq("Versao")), 0);

  EXPECT_FALSE(s.GravaConteudo(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, bytes(10, 1), true));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao"), 0);
  QByteArray lido;
  // A failed packing must leave the earlier content readable, with its packed mark still at 0.
  ASSERT_TRUE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, lido, false, false));
  EXPECT_EQ(lido, original);
  EXPECT_EQ(conn->scalar("SELECT ZipPlic FROM Plic WHERE IdPlic = ?", {id}).toInt(), 0);
}

TEST_P(Conteudos, AReplacementIntoAnArchiveThatIsGoneStoresNothing) {
  const qint32 id = arquiva();
  ClsPlicEditSys s = sistema();
  s.setBDDocumentos(QStringLiteral("arq_apagado"));
  EXPECT_FALSE(s.SubstituirDocumento(*conn, id, ficheiro, false));
  EXPECT_FALSE(s.Mensagem().isEmpty());
  // A row that names an archive outside the configured ones is not read.
  ASSERT_TRUE(conn->exec("UPDATE Plic SET BD = 'outra' WHERE IdPlic = ?", {id}));
  QByteArray lido;
  // The row and the argument both name outra, so they agree with each other and the refusal can
  // only come from the configured list.
  EXPECT_FALSE(s.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, "outra", id, lido, false, false));
  EXPECT_TRUE(s.Mensagem().contains("NÃO É UMA DAS BASES DE ARQUIVO")) << s.Mensagem().toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao"), 0);
}

TEST(PlicEditSys, TemporaryFilesAndTheDesktopsAnswers) {
  QTemporaryDir tmp;
  ClsPlicEditSys s;
  s.setDirTmp(tmp.path());
  const QString a = tmp.filePath("TMP_DOC_1.txt");
  ASSERT_TRUE(s.WriteFicheiro(a, "abc", true));
  // The path differs from the written file only in case, and the list must still hold a single
  // entry.
  s.AddToDelete(tmp.filePath("tmp_doc_1.TXT"));
  EXPECT_EQ(s.ListaApagar().size(), 1);
  ASSERT_TRUE(s.WriteFicheiro(a, "abcd", false)); // a read-only file is replaced
  QByteArray b;
  ASSERT_TRUE(s.ReadFicheiroZip(false, 1, 2, a, b));
  EXPECT_EQ(b, "abcd");
  ASSERT_TRUE(s.ReadFicheiroZip(true, 1, 2, a, b));
  // PK are the first two letters of a zip file, so the same call returns the file packed when its
  // first argument is true and as it is when false.
  EXPECT_TRUE(b.startsWith("PK"));
  EXPECT_FALSE(s.GeraFicheiroZip(false, 1, 2, b));

  const QString e = tmp.filePath("editado.pdf");
  EXPECT_TRUE(s.EditarDocumento(true, true, e, "x", false, true, false));
  EXPECT_TRUE(QFile::exists(e));
  // A listed file that no longer exists must not stop the removal of the others, which the two
  // checks after RemoveAllFiles confirm.
  s.AddToDelete(tmp.filePath("ja_apagado.txt"));
  s.RemoveAllFiles();
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_FALSE(QFile::exists(e));

  // Only the answer 42 counts as success. 31 and 2 have their own texts, and the others, negative
  // ones included, get the general text with the number in it.
  struct Caso {
    int resposta;
    bool ok;
    QString mensagem;
  } casos[] = {
      {42, true, ""},
      {31, false, "Não existe nenhuma aplicação associada a este tipo de ficheiro."},
      {2, false, "O ficheiro indicado não foi encontrado."},
      {4, false, "Erro nº 4: Falha ao carregar o ficheiro."},
      {-1, false, "Erro nº -1: Falha ao carregar o ficheiro."},
  };
  for (const Caso &c : casos) {
    QString verbo;
    // Takes the place of the desktop, so no application is started. It captures verbo and c by
    // reference and is therefore set again on each pass, before EditarDocumento calls it.
    s.setAmbiente([&](const QString &v, const QString &) {
      verbo = v;
      return c.resposta;
    });
    s.setMensagem(QString());
    EXPECT_EQ(s.EditarDocumento(false, false, e, {}, true, false, true), c.ok);
    EXPECT_EQ(verbo, "Print");
    EXPECT_EQ(s.Mensagem(), c.mensagem);
  }
}

// Parameterised tests do not run until they are instantiated, so this line is what makes the
// TEST_P cases above run on the engines.
QV_INSTANTIATE_DB_TEST(Conteudos);

TEST(ArquivadorNomes, StoredContentsAreNamedAsTheyLeaveTheArchive) {
  // A content without a name gets its id padded to eight digits; a given name is trimmed and used
  // in its place.
  EXPECT_EQ(Arquivador::NomeDocumento("", 42, "pdf"), "Doc00000042.pdf");
  EXPECT_EQ(Arquivador::NomeDocumento(" Contrato ", 42, "pdf"), "Contrato.pdf");
  // The version number is padded to two digits and goes before the extension, whose case is kept
  // as given.
  EXPECT_EQ(Arquivador::NomeVersao("", 42, 3, "docx"), "Doc00000042v03.docx");
  EXPECT_EQ(Arquivador::NomeVersao("Contrato", 42, 3, "PDF"), "Contratov03.PDF");
  EXPECT_EQ(Arquivador::NomeAnexo("Recibo.pdf", 7, "pdf"), "Recibo.pdf");
  // An attachment's name may already carry the extension. It is compared without regard to case
  // and not added twice, so Recibo.PDF does not become Recibo.PDF.pdf.
  EXPECT_EQ(Arquivador::NomeAnexo("Recibo.PDF", 7, "pdf"), "Recibo.PDF");
  EXPECT_EQ(Arquivador::NomeAnexo("", 7, "xlsx"), "Anexo00000007.xlsx");
}

} // namespace
