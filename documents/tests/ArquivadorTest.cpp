// The archive's store and list on both engines: which documents a user lists
// for each way the window was opened and each navigator choice; a document
// saved with its contents, attachments, links and grants in one transaction
// across the document and archive databases (its id the insert's, a code of
// another document refused), nothing left of a save that fails at any step;
// a delete that removes every part from every archive or nothing.
#include "documents/Arquivador.h"
#include "core/ClsPlicTabelas.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/clsPlicPermiUsr.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/FusosServidor.h"
#include "platform/testsupport/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using Arquivador::Escolha;

// The documents of the list cases: one in each mode, one in a closed folder and one of a closed
// classification, one older than the period; the ids of that folder, classification and a
// second shortcut.
struct DocumentosDaLista {
  // The ids stay 0 until criaDocumentosDeCadaModo stores the rows. In the Plic columns 0 also
  // means without folder or without classification, so a case built before the rows exist would
  // ask for something else and not fail by itself.
  qint32 pasta = 0, classe = 0, livre = 0, propria = 0, semPasta = 0, pastaFechada = 0, classeFechada = 0, antigo = 0,
         outro = 0;
};

// One row of the list table. muda changes a copy of the base choice, so a case states just what
// its opening or node differs in, and esperados is a set because the order of the listed rows is
// not checked.
struct CasoDaLista {
  const char *nome;
  std::function<void(Escolha &)> muda;
  QSet<qint32> esperados;
};

// The document database comes from DbTest; this fixture adds three archive databases and the
// objects a save works with. A test fills contexto->gravacao and a RegistoDados, calls grava, and
// then reads the rows and the archives back over the same conn. Whatever is left in
// contexto->gravacao goes into the next save, which is why tests that save more than once reset
// it.
class ArquivadorLoja : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Without a connection there is nothing to prepare; going on would dereference a null conn.
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // The name goes into the member before the database is opened, so when a later step stops
    // SetUp, TearDown still knows which databases to drop.
    for (QString *b : {&arquivoA, &arquivoB, &arquivoC}) {
      *b = testdb::uniqueName(QStringLiteral("arq")).toLower();
      auto a = DbConnection::open(testdb::connectionString(engine(), *b), {}, &erro, true);
      ASSERT_TRUE(a) << erro.toStdString();
      // The archives get the same Documents schema as the main database. That gives each of them
      // the Documento, Anexo and Versao tables the contents are counted in.
      ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*a, &erro, testdb::relogio()))
          << erro.toStdString();
    }
    ASSERT_TRUE(tmp.isValid());
    edit.setTPlic(&tabelas);
    // A is the documents' own archive, B and C the further ones. The same split is given to
    // contexto below: edit writes the contents and the store takes its bases from contexto, so the
    // two have to name the same databases.
    edit.setBDDocumentos(arquivoA);
    edit.setBasesArquivo({arquivoB, arquivoC});
    edit.setDirTmp(tmp.path());
    // edit, permi and ctx each hold a clock of their own. A test that wants another clock has to
    // change all three, as the one on the server's day and hour does.
    edit.setRelogio(&testdb::relogio());
    permi.setAdoCn(conn.get());
    permi.setTPlic(&tabelas);
    permi.setRelogio(&testdb::relogio());
    contexto = std::make_shared<Arquivador::ContextoLoja>();
    // Plain pointers to members of the fixture. They stay valid because contexto is declared after
    // edit and permi and is therefore destroyed before them.
    contexto->edit = &edit;
    contexto->permi = &permi;
    contexto->bdDocumentos = arquivoA;
    contexto->bases = {arquivoB, arquivoC};
    ctx.utilizador = QStringLiteral("ANA");
    ctx.relogio = &testdb::relogio();
    // The shortcut of the host used throughout: application 3, table 1, database 'mst'. The list
    // cases and the navigator test choose it by exactly these three values, so changing one here
    // empties their expected sets.
    atalho = conn->insertReturningId("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, BDAtalho) VALUES "
                                     "('Funcionários', 3, 1, 'mst')",
                                     {}, "IdAtalho")
                 .toInt();
  }
  void TearDown() override {
    DbTest::TearDown();
    // A name is still empty when SetUp stopped before giving it, and such a one is skipped.
    for (const QString &b : {arquivoA, arquivoB, arquivoC})
      if (!b.isEmpty())
        testdb::dropDatabase(engine(), b);
  }

  // Writes the bytes to a file in the fixture's temporary folder and gives its path. A name used
  // twice is overwritten, which the second save of the clock test relies on. The file is closed as
  // the function returns, so the bytes are on disk before a save reads them.
  QString ficheiro(const QString &nome, const QByteArray &b) {
    const QString f = tmp.filePath(nome);
    QFile x(f);
    EXPECT_TRUE(x.open(QIODevice::WriteOnly));
    x.write(b);
    return f;
  }
  // A card with neither id nor code; the save gives it both. colunas and valores run in parallel,
  // so a column added to one needs its value added to the other, and the description stays at
  // position 0, where a later test changes it.
  RegistoDados novo(const QString &descricao) {
    RegistoDados r;
    r.novo = true; // its code box empty, as a new card's
    r.colunas = {QStringLiteral("DescPlic"), QStringLiteral("DtPlic"), QStringLiteral("PermiPlic")};
    r.valores = {descricao, QStringLiteral("2026-12-01"), 0};
    return r;
  }
  // Builds a store from the current context and saves r, which is also the result: after Feito it
  // holds the id and the code given. The three archives are prepared on the connection before the
  // save starts, so a failure to reach one of them comes back as Falhou with nothing written,
  // while a database named only in gravacao is first met inside the save.
  RecordStore::Resultado grava(RegistoDados &r, QString &erro) {
    RecordStore loja(*conn, Arquivador::Loja(contexto), ctx);
    QStringList bases{arquivoA, arquivoB, arquivoC};
    if (!Arquivador::PreparaBases(*conn, bases, {}, erro))
      return RecordStore::Resultado::Falhou;
    return loja.Grava(r, erro);
  }
  int conta(const QString &sql, const QVariantList &v = {}) { return conn->scalar(sql, v).toInt(); }
  // Every content row of an archive's table.
  int totalArquivo(const QString &base, const QString &tabela) {
    QString erro;
    const QString t = ClsPlicTabelas::Qualifica(*conn, base, tabela, {}, &erro);
    // An empty name means the archive's table could not be resolved on this connection; erro then
    // says why.
    EXPECT_FALSE(t.isEmpty()) << erro.toStdString();
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt();
  }
  // Counts an archive's contents by document. For attachments GravaConteudo is given the id of the
  // attachment and not of the document, so these counts also check that the contents row carries
  // the right IdPlic.
  int contaArquivo(const QString &base, const QString &tabela, qint32 idPlic) {
    QString erro;
    const QString t = ClsPlicTabelas::Qualifica(*conn, base, tabela, {}, &erro);
    EXPECT_FALSE(t.isEmpty()) << erro.toStdString();
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdPlic = ?").arg(t), {idPlic}).toInt();
  }
  // A document with contents in A, attachments in B and versions in C.
  qint32 documentoEspalhado() {
    // The result is one row in Plic with its contents in A, one attachment with its contents in B,
    // one version with its contents in C, and one link to record 7. The counts in the tests that
    // start from here build on exactly these. The row goes first because the database gives the id
    // the contents are stored under.
    const qint32 id =
        conn->insertReturningId("INSERT INTO Plic (DescPlic, DtPlic, BD, FilePlic) VALUES ('X', '2026-12-01', ?, 1)",
                                {arquivoA}, "IdPlic")
            .toInt();
    // A stored document has its id as its code. The id is known only after the insert, so the code
    // follows in a second statement.
    EXPECT_TRUE(conn->exec("UPDATE Plic SET CodPlic = IdPlic WHERE IdPlic = ?", {id}));
    QString erro;
    // The archives have to be prepared on this connection before contents are written to them.
    // Tests that call this helper and then use a store directly rely on that preparation too.
    EXPECT_TRUE(Arquivador::PreparaBases(*conn, {arquivoA, arquivoB, arquivoC}, {}, erro));
    EXPECT_TRUE(edit.GravaConteudo(*conn, ClsPlicEditSys::TipoDocumento, arquivoA, id, "doc", false))
        << edit.Mensagem().toStdString();
    // The contents of an attachment are kept under IdAnexo, so its row has to exist first; the
    // version below goes the same way with IdVersao.
    const qint32 anexo = conn->insertReturningId("INSERT INTO PlicAnexo (IdPlic, NomeAnexo, BD) VALUES (?, 'a', ?)",
                                                 {id, arquivoB}, "IdAnexo")
                             .toInt();
    EXPECT_TRUE(edit.GravaConteudo(*conn, ClsPlicEditSys::TipoAnexo, arquivoB, anexo, "anexo", false));
    const qint32 versao = conn->insertReturningId("INSERT INTO PlicVersao (IdPlic, NumVersao, BD) VALUES (?, 1, ?)",
                                                  {id, arquivoC}, "IdVersao")
                              .toInt();
    EXPECT_TRUE(edit.GravaConteudo(*conn, ClsPlicEditSys::TipoVersao, arquivoC, versao, "v1", false));
    EXPECT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, 7, ?)", {id, atalho}));
    return id;
  }

  ClsPlicTabelas tabelas;
  ClsPlicEditSys edit;
  clsPlicPermiUsr permi;
  std::shared_ptr<Arquivador::ContextoLoja> contexto;
  ContextoRegisto ctx;
  QString arquivoA, arquivoB, arquivoC;
  QTemporaryDir tmp;
  qint32 atalho = 0;

  // A document of the period list: its description, mode, folder, classification, date and status.
  qint32 doc(const char *desc, int modo, qint32 idPasta, qint32 idClass, const char *data, int status = 0) {
    // data is text in year-month-day order and IdSP is 0, no separator. A status of -1 marks a
    // deleted document, which the list leaves out even for a manager.
    const qint32 id = conn->insertReturningId("INSERT INTO Plic (DescPlic, PermiPlic, IdPasta, IdClass, DtPlic, "
                                              "StatusPlic, IdSP) VALUES (?, ?, ?, ?, ?, ?, 0)",
                                              {desc, modo, idPasta, idClass, data, status}, "IdPlic")
                          .toInt();
    EXPECT_TRUE(conn->exec("UPDATE Plic SET CodPlic = IdPlic WHERE IdPlic = ?", {id}));
    return id;
  }

  // Sets up what the reading rights are checked against. The expected lists show the modes: 0 is
  // open, 1 follows the folder, 2 follows the classification, and 3 needs a grant on the document
  // itself. A document of mode 1 in no folder has nothing to close it, so RUI reads "sem pasta"
  // but not "pasta fechada".
  void criaDocumentosDeCadaModo(DocumentosDaLista &d) {
    // Users, a folder closed but granted to ANA, a classification closed, documents in each mode.
    ASSERT_TRUE(conn->exec("INSERT INTO Users (CodUsr) VALUES ('ANA'), ('RUI')"));
    ASSERT_TRUE(conn->exec("INSERT INTO PlicPasta (CodPasta, DescPasta, PermiPasta) VALUES ('F', 'Fechada', 0)"));
    ASSERT_TRUE(conn->exec("INSERT INTO PlicClass (CodClass, DescClass, PermiClass) VALUES ('C', 'Fechada', 0)"));
    // MAX gives the row just inserted, since this test's database has no other writer.
    d.pasta = conn->scalar("SELECT MAX(IdPasta) FROM PlicPasta").toInt();
    d.classe = conn->scalar("SELECT MAX(IdClass) FROM PlicClass").toInt();
    const qint32 ana = conn->scalar("SELECT IdUsr FROM Users WHERE CodUsr = 'ANA'").toInt();
    d.livre = doc("livre", 0, 0, 0, "2026-12-01");
    d.propria = doc("propria", 3, 0, 0, "2026-12-01");
    d.semPasta = doc("sem pasta", 1, 0, 0, "2026-12-01");
    d.pastaFechada = doc("pasta fechada", 1, d.pasta, 0, "2026-12-01");
    d.classeFechada = doc("classe fechada", 2, 0, d.classe, "2026-12-01");
    d.antigo = doc("antigo", 0, 0, 0, "2020-01-01");
    doc("apagado", 0, 0, 0, "2026-12-01", -1);
    // Two grants to ANA, both to read: RefPermi 0 points at a document, here the one of mode 3,
    // and RefPermi 2 at a folder, here the closed one. The classification gets none, so "classe
    // fechada" is left to managers.
    ASSERT_TRUE(conn->exec("INSERT INTO PlicPermi (RefPermi, IdRefPermi, TipoPermi, IdUG, ReadPermi) VALUES "
                           "(0, ?, 1, ?, 1), (2, ?, 1, ?, 1)",
                           {d.propria, ana, d.pasta, ana}));
    d.outro = conn->insertReturningId("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, BDAtalho) "
                                      "VALUES ('Empresas', 3, 0, 'mst')",
                                      {}, "IdAtalho")
                  .toInt();
    // The links cross on purpose. livre and semPasta both point at record 5 but through different
    // shortcuts, and propria points at record 6 through the same shortcut as livre. A condition
    // that looked at the record without the shortcut, or the reverse, would list one document too
    // many.
    ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, 5, ?), (?, 6, ?), (?, 5, ?)",
                           {d.livre, atalho, d.propria, atalho, d.semPasta, d.outro}));
  }

  // How each opening and navigator choice changes the base choice, and the documents it lists.
  QVector<CasoDaLista> casosDaLista(const DocumentosDaLista &d) {
    // The functions that read d hold it by reference, so the cases may be used only while that
    // object lives. The base they change is RUI's, no manager, with a period from August to
    // December 2026; the cases on links and folders set gestor so that the reading rights do not
    // hide what their own filter does.
    return QVector<CasoDaLista>{
        {"a manager reads every mode",
         [](Escolha &e) { e.gestor = true; },
         {d.livre, d.propria, d.semPasta, d.pastaFechada, d.classeFechada}},
        {"another user: open modes, a folder without row", [](Escolha &) {}, {d.livre, d.semPasta}},
        {"ANA: her own grant and her folder",
         [](Escolha &e) { e.utilizador = QStringLiteral("ANA"); },
         {d.livre, d.propria, d.semPasta, d.pastaFechada}},
        {"no lower limit", [](Escolha &e) { e.dataInicial = QDate(1900, 1, 1); }, {d.livre, d.semPasta, d.antigo}},
        {"the host record",
         [&](Escolha &e) {
           // The three shortcut values pick the table and donoId the record. Of the linked
           // documents propria drops out for its record, 6, and semPasta for its shortcut, the one
           // of table 0.
           e.gestor = true;
           e.usoAtalho = true;
           e.bdAtalho = QStringLiteral("mst");
           e.appAtalho = 3;
           e.tabAtalho = 1;
           e.donoId = 5;
         },
         {d.livre}},
        {"the host table",
         [&](Escolha &e) {
           // No record is given here, so records 5 and 6 of table 1 both count, while the link of
           // semPasta to table 0 still does not.
           e.gestor = true;
           e.usoTabela = true;
           e.bdAtalho = QStringLiteral("mst");
           e.appAtalho = 3;
           e.tabAtalho = 1;
         },
         {d.livre, d.propria}},
        {"the host database",
         [&](Escolha &e) {
           // Just the database is compared, so semPasta joins through the shortcut of table 0. The
           // two documents without a link stay out.
           e.gestor = true;
           e.usoLocal = true;
           e.bdAtalho = QStringLiteral("mst");
         },
         {d.livre, d.propria, d.semPasta}},
        {"a shortcut node keeps the host record",
         [&](Escolha &e) {
           // bdAtalho, appAtalho and tabAtalho are left unset and the shortcut comes from the
           // node. semPasta fits, being linked to record 5 through outro; livre is also on record
           // 5 but hangs from the other shortcut.
           e.gestor = true;
           e.usoAtalho = true;
           e.donoId = 5;
           e.tipoNavegador = 2;
           e.bdSel = QStringLiteral("mst");
           e.atalhoSel = d.outro;
         },
         {d.semPasta}},
        {"an application node",
         [&](Escolha &e) {
           // With atalhoSel at -1 the node stands for no single shortcut. tabSel keeps its
           // default, which has to mean no table chosen: documents of table 0 and of table 1 are
           // both expected.
           e.gestor = true;
           e.tipoNavegador = 2;
           e.bdSel = QStringLiteral("mst");
           e.atalhoSel = -1;
           e.appSel = 3;
         },
         {d.livre, d.propria, d.semPasta}},
        {"a table node",
         [&](Escolha &e) {
           // Table 0 is a real table. This case and the one before differ only in tabSel, so a
           // default of 0 there would make the application node list one table only.
           e.gestor = true;
           e.tipoNavegador = 2;
           e.bdSel = QStringLiteral("mst");
           e.atalhoSel = -1;
           e.appSel = 3;
           e.tabSel = 0;
         },
         {d.semPasta}},
        {"a folder node",
         [&](Escolha &e) {
           e.gestor = true;
           e.tipoNavegador = 1;
           e.filtraPasta = true;
           e.pastaSel = d.pasta;
         },
         {d.pastaFechada}},
        {"the folder 'without folder'",
         [&](Escolha &e) {
           // With filtraPasta set, 0 is a choice of its own: the documents whose IdPasta is 0.
           // classeFechada is among them, since it has a classification but no folder.
           e.gestor = true;
           e.tipoNavegador = 1;
           e.filtraPasta = true;
           e.pastaSel = 0;
         },
         {d.livre, d.propria, d.semPasta, d.classeFechada}},
        {"a refresh without the folder filter",
         [&](Escolha &e) {
           // A folder is selected but filtraPasta is not set, so pastaSel has no effect and the
           // list is the manager's full one for the period.
           e.gestor = true;
           e.tipoNavegador = 1;
           e.pastaSel = d.pasta;
         },
         {d.livre, d.propria, d.semPasta, d.pastaFechada, d.classeFechada}},
    };
  }

  void confirmaCasosDaLista(const DocumentosDaLista &d, const Escolha &base) {
    const qint32 livre = d.livre, propria = d.propria, semPasta = d.semPasta;
    const QVector<CasoDaLista> casos = casosDaLista(d);
    for (const CasoDaLista &c : casos) {
      // A copy for each case, so that flags set by one do not reach the next.
      Escolha e = base;
      c.muda(e);
      QString condicao;
      QVariantList valores;
      // The condition holds placeholders and valores their values in the same order; both go to
      // the query together.
      Arquivador::CondicaoLista(e, condicao, valores);
      QSqlQuery q;
      ASSERT_TRUE(conn->query(q, Arquivador::SqlLista() + " WHERE " + condicao, valores))
          << c.nome << ": " << conn->lastError().toStdString();
      QSet<qint32> vistos;
      while (q.next()) {
        vistos << q.value(0).toInt();
        // "Ligado" follows the links.
        EXPECT_EQ(q.value(q.record().indexOf("ComAtalho")).toInt(),
                  q.value(0).toInt() == livre || q.value(0).toInt() == propria || q.value(0).toInt() == semPasta ? 1
                                                                                                                 : 0)
            << c.nome;
      }
      EXPECT_EQ(vistos, c.esperados) << c.nome;
    }
  }

  // Runs after the cases because it stores further open documents, two of them inside the period.
  // Stored earlier, they would appear in the lists of several cases, for example as two extra rows
  // for the manager.
  void confirmaDiasDoPeriodo(const DocumentosDaLista &d, const Escolha &base) {
    const qint32 livre = d.livre, semPasta = d.semPasta;
    // The period's first and last days are in it; the day before and after are not.
    const qint32 primeiro = doc("primeiro dia", 0, 0, 0, "2026-08-01");
    const qint32 ultimo = doc("último dia", 0, 0, 0, "2026-12-31");
    doc("véspera", 0, 0, 0, "2026-07-31");
    doc("dia seguinte", 0, 0, 0, "2027-01-01");
    QString condicao;
    QVariantList valores;
    Arquivador::CondicaoLista(base, condicao, valores);
    QSqlQuery q;
    ASSERT_TRUE(conn->query(q, Arquivador::SqlLista() + " WHERE " + condicao, valores));
    QSet<qint32> vistos;
    while (q.next())
      vistos << q.value(0).toInt();
    // livre and semPasta are what RUI could already read in the period. Adding the documents of 1
    // August and 31 December, and not those of 31 July and 1 January, shows that both limits are
    // inclusive.
    EXPECT_EQ(vistos, (QSet<qint32>{livre, semPasta, primeiro, ultimo}));
  }
};

// The helpers use ASSERT, which leaves just the helper it stands in. The wrapping macro carries a
// fatal failure up to here; without it the cases would run against ids that are still 0.
TEST_P(ArquivadorLoja, ListsTheDocumentsOfEachOpeningAndChoiceUnderTheReadingRights) {
  DocumentosDaLista d;
  ASSERT_NO_FATAL_FAILURE(criaDocumentosDeCadaModo(d));

  Escolha base;
  base.dataInicial = QDate(2026, 8, 1);
  base.dataFinal = QDate(2026, 12, 31);
  // RUI exists as a user but has no grant, so the base choice shows what is open to anyone. The
  // cases for ANA and for a manager replace or override him.
  base.utilizador = QStringLiteral("RUI");
  ASSERT_NO_FATAL_FAILURE(confirmaCasosDaLista(d, base));
  confirmaDiasDoPeriodo(d, base);
}

// The navigator's rows with no opening flag: only the shortcuts with documents
// of the period, by database first, and the folders over every date, each
// count the number of documents its node lists.
TEST_P(ArquivadorLoja, TheNavigatorCountsEachDocumentItsNodeListsOnce) {
  ASSERT_TRUE(conn->exec("INSERT INTO PlicPasta (CodPasta, DescPasta) VALUES ('C', 'Contratos')"));
  ASSERT_TRUE(conn->exec("INSERT INTO PlicSP (CodSP, DescSP) VALUES ('A', 'Assinados')"));
  const qint32 pasta = conn->scalar("SELECT MAX(IdPasta) FROM PlicPasta").toInt();
  const qint32 sp = conn->scalar("SELECT MAX(IdSP) FROM PlicSP").toInt();
  auto novoAtalho = [&](const char *desc, int tab, const char *bd) {
    return conn
        ->insertReturningId("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, BDAtalho) VALUES (?, 3, ?, ?)",
                            {QString::fromUtf8(desc), tab, QString::fromLatin1(bd)}, "IdAtalho")
        .toInt();
  };
  // Created after the fixture's shortcut and so with a later id, but in database "aaa". It has to
  // come first in the rows, which ordering by id would not give.
  const qint32 outro = novoAtalho("Contratos", 2, "aaa");
  const qint32 vazio = novoAtalho("Sem documentos", 3, "mst");
  // A second shortcut to the same database, application and table as the fixture's. A document
  // linked through both can be counted twice when the window is opened for that table, which the
  // last part of the test checks.
  const qint32 segundo = novoAtalho("Funcionários 2", 1, "mst");
  auto documento = [&](const char *data, QVariant idPasta, QVariant idSP, int status) {
    return conn
        ->insertReturningId("INSERT INTO Plic (DescPlic, DtPlic, IdPasta, IdSP, StatusPlic) VALUES ('d', ?, ?, ?, ?)",
                            {QString::fromLatin1(data), idPasta, idSP, status}, "IdPlic")
        .toInt();
  };
  const qint32 dois = documento("2026-12-01", pasta, sp, 0);     // linked through both shortcuts, twice through one
  const qint32 so = documento("2026-12-02", pasta, 0, 0);        // the folder without a separator
  const qint32 apagado = documento("2026-12-03", pasta, sp, -1); // never listed
  const qint32 antigo = documento("2020-01-01", 999, 0, 0);      // a folder no longer there, out of the period
  // Five of the seven links go through the fixture's shortcut: dois twice, so, apagado and antigo.
  // Left after the deleted one, the one out of the period and the repetition are two documents,
  // the nPlic expected below.
  for (const auto &[doc, at, ref] : {std::tuple{dois, atalho, 1},
                                     {dois, atalho, 2},
                                     {dois, outro, 1},
                                     {dois, segundo, 1},
                                     {so, atalho, 1},
                                     {apagado, atalho, 1},
                                     {antigo, atalho, 1}})
    ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, ?, ?)", {doc, ref, at}));
  Arquivador::Escolha e;
  e.dataInicial = QDate(2026, 11, 1);
  e.dataFinal = QDate(2026, 12, 31);
  QString erro;
  QVector<Arquivador::LinhaAtalho> atalhos;
  ASSERT_TRUE(Arquivador::LinhasAtalhos(*conn, e, atalhos, erro)) << erro.toStdString();
  ASSERT_EQ(atalhos.size(), 3);
  EXPECT_EQ(atalhos[0].idAtalho, outro); // database "aaa" before "mst"
  EXPECT_EQ(atalhos[0].nPlic, 1);
  EXPECT_EQ(atalhos[1].idAtalho, atalho);
  EXPECT_EQ(atalhos[1].nPlic, 2);
  EXPECT_EQ(atalhos[2].idAtalho, segundo);
  EXPECT_EQ(atalhos[2].nPlic, 1);
  for (const auto &a : atalhos)
    EXPECT_NE(a.idAtalho, vazio);

  QVector<Arquivador::LinhaPasta> pastas;
  ASSERT_TRUE(Arquivador::LinhasPastas(*conn, e, pastas, erro)) << erro.toStdString();
  QStringList vistas;
  for (const auto &p : pastas)
    vistas << QStringLiteral("%1/%2 %3/%4 %5").arg(p.idPasta).arg(p.idSP).arg(p.infoPasta, p.infoSP).arg(p.conta);
  // No opening flag is set, so the period does not apply to the folders. antigo, of 2020 and in
  // folder 999 that no longer exists, is counted under "S/Pasta" as 0/0; so is alone under the
  // folder without a separator, and dois under folder and separator. apagado would make the last
  // count 2 and is left out.
  EXPECT_EQ(vistas, (QStringList{"0/0 S/Pasta/ 1", QStringLiteral("%1/0 Contratos/ 1").arg(pasta),
                                 QStringLiteral("%1/%2 Contratos/Assinados 1").arg(pasta).arg(sp)}));
  // Opened for the host's table: the period's documents linked through its shortcuts, each once.
  e.usoTabela = true;
  // The flag brings the period back: antigo is linked through this table's shortcut but is from
  // 2020, so its 0/0 row goes. dois has three links through the two shortcuts of the table and
  // still counts 1.
  e.bdAtalho = QStringLiteral("mst");
  e.appAtalho = 3;
  e.tabAtalho = 1;
  ASSERT_TRUE(Arquivador::LinhasPastas(*conn, e, pastas, erro)) << erro.toStdString();
  // The list of texts is the test's own and has to be emptied before it is filled again.
  vistas.clear();
  for (const auto &p : pastas)
    vistas << QStringLiteral("%1/%2 %3").arg(p.idPasta).arg(p.idSP).arg(p.conta);
  EXPECT_EQ(vistas, (QStringList{QStringLiteral("%1/0 1").arg(pasta), QStringLiteral("%1/%2 1").arg(pasta).arg(sp)}));
}

// One save carries each part of a card: row, compressed contents, attachments, link and grants.
// The checks then read every part back from the database it belongs to, under the id the save
// returned.
TEST_P(ArquivadorLoja, ANewDocumentIsSavedWholeAcrossTheArchivesUnderTheIdItsInsertGave) {
  // A document filed half-way by another station has no code yet: the new
  // one must never be taken for it.
  const qint32 alheio = conn->insertReturningId("INSERT INTO Plic (DescPlic) VALUES ('alheio')", {}, "IdPlic").toInt();
  ASSERT_TRUE(conn->exec("INSERT INTO Users (CodUsr) VALUES ('RUI')"));
  // The grants to be written come from this list in permi, not from gravacao. Together with
  // modoPermissao 3 below it gives the one PlicPermi row expected at the end.
  permi.RSU = {clsPlicPermiUsr::Linha{conn->scalar("SELECT IdUsr FROM Users").toInt(), "RUI", 1, 1, 0, 0}};
  RegistoDados r = novo(QStringLiteral("Contrato d'Ana"));
  // Column and value are added as a pair, keeping the two lists parallel. The value agrees with
  // conteudo.compactar, which decides how the contents are stored.
  r.colunas << QStringLiteral("ZipPlic");
  r.valores << 1;
  Arquivador::Gravacao &g = contexto->gravacao;
  g.conteudo.comDocumento = true;
  g.conteudo.externo = true;
  g.conteudo.compactar = true;
  g.conteudo.ficheiro = ficheiro("contrato.pdf", QByteArray(5000, 'c'));
  g.conteudo.tipo = QStringLiteral("pdf");
  g.anexosLidos = g.anexosAlterados = true;
  LinhasGrelha anexos;
  anexos.tabela = QStringLiteral("PlicAnexo");
  // IdAnexo -1 is an attachment not stored yet. Accao 1 stores it; Accao 2 marks a deletion, and
  // on one that was never stored there is nothing to do. The second row's file does not exist, so
  // the save would fail if it tried to read it.
  anexos.Carrega({{{"IdAnexo", -1},
                   {"Accao", 1},
                   {"ObsAnexo", "recibo"},
                   {"NomeAnexo", "Recibo.pdf"},
                   {"TipoObjAnexo", "pdf"},
                   {"Ficheiro", ficheiro("r.pdf", "recibo")},
                   {"Zipado", 0},
                   {"Eliminar", 0},
                   {"BD", arquivoB}},
                  {{"IdAnexo", -1}, {"Accao", 2}, {"ObsAnexo", "tirado"}, {"Ficheiro", "/nada"}, {"BD", arquivoB}}});
  r.linhas.insert(Arquivador::LinhasAnexos, anexos);
  g.ligaNovo = true;
  g.atalho = atalho;
  g.donoId = 42;
  g.modoPermissao = 3;
  QString erro;
  ASSERT_EQ(grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  const qint32 id = r.id.toInt();
  EXPECT_NE(id, alheio);
  EXPECT_EQ(r.codigo, QString::number(id));
  // The plain apostrophe of "d'Ana" is stored as an acute accent, so the row is looked for as
  // "d´Ana". BD is arquivoA although gravacao named no archive for the contents: an empty one
  // takes bdDocumentos.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ? AND CodPlic = ? AND FilePlic = 1 AND ZipPlic = 1 AND "
                  "BD = ? AND DescPlic = ?",
                  {id, id, arquivoA, QStringLiteral("Contrato d´Ana")}),
            1);
  QByteArray lido;
  ASSERT_TRUE(edit.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivoA, id, lido, false, false));
  // The contents were stored compressed and are given back unpacked, so the 5000 bytes compare as
  // written.
  EXPECT_EQ(lido, QByteArray(5000, 'c'));
  EXPECT_EQ(contaArquivo(arquivoA, "Documento", alheio), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ?", {id}), 1);
  EXPECT_EQ(contaArquivo(arquivoB, "Anexo", id), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 42 AND IdAtalho = ?", {id, atalho}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicPermi WHERE RefPermi = 0 AND IdRefPermi = ?", {id}), 1);
}

// A new document's links are written as given, each in a savepoint of its
// own: a record named twice gets two rows, a shortcut gone is not looked for,
// and a link that cannot be written is skipped while the save goes on. A
// stored document saved again gets none.
TEST_P(ArquivadorLoja, ANewDocumentsLinksAreWrittenAsGivenAndOneThatFailsIsSkipped) {
  Arquivador::Gravacao &g = contexto->gravacao;
  const auto ligacoes = [&](Arquivador::Gravacao &x) {
    x.ligaNovo = true;
    x.atalho = atalho;
    x.donoId = 42;
    x.atalho2 = atalho;
    x.outroId = 42;
    // Together with the two pairs above this asks for five links: record 42 twice, 7, 3 through a
    // shortcut that does not exist, and 0. Record 0 stands for no record and gives no row, so four
    // are expected.
    x.novasLigacoes = {{atalho, 7}, {atalho + 100, 3}, {atalho, 0}};
  };
  ligacoes(g);
  RegistoDados r = novo(QStringLiteral("ligado"));
  QString erro;
  ASSERT_EQ(grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  const qint32 id = r.id.toInt();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {id}), 4);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 42 AND IdAtalho = ?", {id, atalho}), 2);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 3 AND IdAtalho = ?", {id, atalho + 100}),
            1);
  // Saved again: no link written.
  g = {};
  ligacoes(g);
  // r keeps the id and code of the first save, so this one updates the same row. The links are
  // asked for again in full, and the count must stay at 4.
  r.novo = false;
  ASSERT_EQ(grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {id}), 4);
  // The links' table unwritable: the document is saved without them.
  ASSERT_TRUE(conn->exec("DROP TABLE PlicLiga"));
  g = {};
  ligacoes(g);
  g.modoPermissao = 3;
  RegistoDados sem = novo(QStringLiteral("sem ligações"));
  ASSERT_EQ(grava(sem, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {sem.id}), 1);
}

// With the program's own clock a save stamps the document's row, on insert and
// on update, and its attachments' last change with the database server's day
// and hour.
TEST_P(ArquivadorLoja, WithTheProgramsClockTheSaveStampsTheServersDayAndHour) {
  // ctx stamps the document's row, edit the contents and versions, permi the grants. Leaving one
  // on the fixed test clock would make its columns differ from the server's day.
  ctx.relogio = &Relogio::sistema();
  edit.setRelogio(&Relogio::sistema());
  permi.setRelogio(&Relogio::sistema());
  ASSERT_TRUE(conn->exec("INSERT INTO Users (CodUsr) VALUES ('RUI')"));
  permi.RSU = {clsPlicPermiUsr::Linha{conn->scalar("SELECT IdUsr FROM Users").toInt(), "RUI", 1, 1, 0, 0}};
  testdb::EmFusosDistantes(*conn, [&](const QString &dia) {
    // The hour comes from the same server as the stamp. Taken from this computer it would differ
    // as soon as the two are in different time zones.
    const QString hora = conn->scalar("SELECT TO_CHAR(LOCALTIMESTAMP, 'HH24')").toString();
    RegistoDados r = novo(QStringLiteral("Contrato"));
    Arquivador::Gravacao &g = contexto->gravacao;
    g.anexosLidos = g.anexosAlterados = true;
    LinhasGrelha anexos;
    anexos.tabela = QStringLiteral("PlicAnexo");
    anexos.Carrega({{{"IdAnexo", -1},
                     {"Accao", 1},
                     {"NomeAnexo", "Recibo.pdf"},
                     {"Ficheiro", ficheiro("r.pdf", "recibo")},
                     {"BD", arquivoB}}});
    r.linhas.insert(Arquivador::LinhasAnexos, anexos);
    g.conteudo.comDocumento = g.conteudo.externo = true;
    g.conteudo.ficheiro = ficheiro("contrato.pdf", "primeiro");
    g.conteudo.tipo = QStringLiteral("pdf");
    g.modoPermissao = 3;
    QString erro;
    ASSERT_EQ(grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
    EXPECT_EQ(conn->scalar("SELECT Registo || '|' || ControloData FROM PlicPermi WHERE RefPermi = 0 AND "
                           "IdRefPermi = ?",
                           {r.id})
                  .toString(),
              dia + QLatin1Char('|') + dia);
    // Day and hour are read as one text, such as 2026-12-01|14. Its first 13 characters are ten of
    // the date, the bar and two of the hour, so minutes and seconds do not take part.
    const QString linha = "SELECT ControloData || '|' || ControloHora FROM %1 WHERE IdPlic = ?";
    const QString esperado = dia + QLatin1Char('|') + hora;
    EXPECT_EQ(conn->scalar(linha.arg("Plic"), {r.id}).toString().left(13), esperado);
    EXPECT_EQ(conn->scalar("SELECT Registo FROM Plic WHERE IdPlic = ?", {r.id}).toString(), dia);
    EXPECT_EQ(conn->scalar(linha.arg("PlicAnexo"), {r.id}).toString().left(13), esperado);
    // The stamps of the insert are cleared first, so that what is read after the second save can
    // only come from the update.
    ASSERT_TRUE(conn->exec("UPDATE Plic SET ControloData = NULL, ControloHora = NULL WHERE IdPlic = ?", {r.id}));
    r.novo = false;
    // The second save is about the contents alone: without rows and with anexosLidos off, the
    // attachments stay as the first save left them.
    r.linhas.clear();
    g.anexosLidos = false;
    g.conteudo.ficheiro = ficheiro("contrato.pdf", "segundo");
    ASSERT_EQ(grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
    EXPECT_EQ(conn->scalar(linha.arg("Plic"), {r.id}).toString().left(13), esperado);
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {r.id}).toInt(), 0)
        << "the replaced contents keep no copy";
    // A version made by its command is stamped by the server's clock too.
    ASSERT_TRUE(edit.Versionar(*conn, r.id.toInt(), arquivoA, false, "pdf", "")) << edit.Mensagem().toStdString();
    EXPECT_EQ(conn->scalar(linha.arg("PlicVersao"), {r.id}).toString().left(13), esperado);
    EXPECT_EQ(conn->scalar("SELECT DtVersao || '|' || Registo FROM PlicVersao WHERE IdPlic = ?", {r.id}).toString(),
              dia + QLatin1Char('|') + dia);
  });
}

// Each failure leaves nothing: not the row, not a content in any archive, not a link.
TEST_P(ArquivadorLoja, ASaveThatFailsAtAnyStepLeavesNothingInAnyDatabase) {
  // Each case prepares one step to fail and gives a piece of the message expected. The piece
  // matters as much as the result: it shows that the save stopped where the case meant it to.
  struct Caso {
    const char *nome;
    std::function<void(RegistoDados &, Arquivador::Gravacao &)> prepara;
    const char *mensagem;
  };
  const QVector<Caso> casos{
      {"an attachment whose file is gone",
       [&](RegistoDados &r, Arquivador::Gravacao &g) {
         g.anexosLidos = g.anexosAlterados = true;
         LinhasGrelha l;
         l.tabela = QStringLiteral("PlicAnexo");
         // The name is only composed, no such file is written, so the save finds it missing when
         // it comes to read the attachment.
         l.Carrega({{{"IdAnexo", -1}, {"Accao", 1}, {"Ficheiro", tmp.filePath("apagado.pdf")}, {"BD", arquivoB}}});
         r.linhas.insert(Arquivador::LinhasAnexos, l);
       },
       "já não existe"},
      {"an attachment's name too long for its column",
       [&](RegistoDados &r, Arquivador::Gravacao &g) {
         g.anexosLidos = g.anexosAlterados = true;
         LinhasGrelha l;
         l.tabela = QStringLiteral("PlicAnexo");
         // SQLite does not enforce a declared text length, so there the refusal cannot rest on the
         // column's type alone. The same message, naming the column, is expected on both engines.
         l.Carrega({{{"IdAnexo", -1},
                     {"Accao", 1},
                     {"NomeAnexo", QString(101, 'n')},
                     {"Ficheiro", ficheiro("a.txt", "a")},
                     {"BD", arquivoB}}});
         r.linhas.insert(Arquivador::LinhasAnexos, l);
       },
       "NomeAnexo"},
      {"a content file that is gone",
       [&](RegistoDados &, Arquivador::Gravacao &g) {
         g.conteudo.comDocumento = g.conteudo.externo = true;
         g.conteudo.ficheiro = tmp.filePath("nunca.pdf");
       },
       "já não existe"},
      {"an archive that cannot be reached",
       [&](RegistoDados &, Arquivador::Gravacao &g) {
         g.conteudo.comDocumento = g.conteudo.externo = true;
         g.conteudo.ficheiro = ficheiro("c.pdf", "c");
         // grava prepares only A, B and C, so this name passes the preparation and is first
         // refused inside the save.
         g.conteudo.bd = QStringLiteral("naoexiste");
       },
       "NAOEXISTE"},
  };
  for (const Caso &c : casos) {
    contexto->gravacao = {};
    RegistoDados r = novo(QStringLiteral("falha"));
    c.prepara(r, contexto->gravacao);
    QString erro;
    EXPECT_NE(grava(r, erro), RecordStore::Resultado::Feito) << c.nome;
    // Both sides are put in upper case, so the check does not depend on how the message writes a
    // database name.
    EXPECT_TRUE(erro.toUpper().contains(QString::fromUtf8(c.mensagem).toUpper()))
        << c.nome << ": " << erro.toStdString();
    // This test stores no document that succeeds, so the tables have to be empty after each case,
    // not merely without this one's row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic"), 0) << c.nome;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo"), 0) << c.nome;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga"), 0) << c.nome;
    for (const QString &b : {arquivoA, arquivoB}) {
      QString e2;
      const QString t = ClsPlicTabelas::Qualifica(*conn, b, "Documento", {}, &e2);
      const QString a = ClsPlicTabelas::Qualifica(*conn, b, "Anexo", {}, &e2);
      EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM " + t).toInt() + conn->scalar("SELECT COUNT(*) FROM " + a).toInt(),
                0)
          << c.nome;
    }
  }
}

// A new document's id is the row's found again by the code it was inserted with (a new card's empty code, 0
// in the code column): an insert that leaves no row under it, or writes none, is a failed save leaving nothing.
TEST_P(ArquivadorLoja, ANewDocumentsIdIsFoundAgainByTheCodeItWasInsertedWith) {
  const bool pg = engine() == DbEngine::PostgreSQL;
  // Run after the insert, this changes the code to minus the id: a row with id 1 gets code -1. The
  // save then looks for the 0 it inserted, finds nothing and must undo the row it has already
  // written.
  const char *const desvia = "UPDATE Plic SET CodPlic = -NEW.IdPlic WHERE IdPlic = NEW.IdPlic";
  const struct {
    const char *quando, *sqlite, *postgres, *mensagem;
  } casos[] = {{"AFTER", desvia, desvia, "Falha ao Obter ID do Registo actual"},
               {"BEFORE", "SELECT RAISE(IGNORE)", "NULL", "Falha ao Inserir novo Registo."}};
  for (const auto &c : casos) {
    const QString corpo = QString::fromLatin1(pg ? c.postgres : c.sqlite), quando = QString::fromLatin1(c.quando);
    if (pg)
      ASSERT_TRUE(
          conn->exec("CREATE FUNCTION Desvia() RETURNS trigger AS $$ BEGIN " + corpo +
                     "; RETURN NULL; END $$ LANGUAGE plpgsql") &&
          conn->exec("CREATE TRIGGER Desvia " + quando + " INSERT ON Plic FOR EACH ROW EXECUTE FUNCTION Desvia()"))
          << conn->lastError().toStdString();
    else
      ASSERT_TRUE(conn->exec("CREATE TRIGGER Desvia " + quando + " INSERT ON Plic BEGIN " + corpo + "; END"));
    RegistoDados r = novo(QStringLiteral("desviado"));
    QString erro;
    EXPECT_NE(grava(r, erro), RecordStore::Resultado::Feito) << c.quando;
    EXPECT_EQ(erro, QString::fromUtf8(c.mensagem)) << c.quando;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic"), 0) << c.quando;
    // In PostgreSQL the trigger goes before its function, which cannot be dropped while the
    // trigger depends on it. Both must go so that the next case can create them again under the
    // same names.
    ASSERT_TRUE(pg ? conn->exec("DROP TRIGGER Desvia ON Plic") && conn->exec("DROP FUNCTION Desvia()")
                   : conn->exec("DROP TRIGGER Desvia"));
  }
}

// A code typed on a stored document gives way to its id when it is saved,
// even one another document has: the contents go under the id, the other
// document keeps its own.
TEST_P(ArquivadorLoja, ACodeOfAnotherDocumentTypedOnASaveGivesWayToItsIdAndItsContentsStayItsOwn) {
  const qint32 primeiro = documentoEspalhado();
  RegistoDados r = novo(QStringLiteral("segundo"));
  QString erro;
  ASSERT_EQ(grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  // The supervisor types the first document's code on the second.
  RegistoDados m = r;
  // The copy keeps the id of the second document and takes only the code of the first, as if typed
  // in the box.
  m.novo = false;
  m.codigo = QString::number(primeiro);
  contexto->gravacao = {};
  contexto->gravacao.conteudo.comDocumento = contexto->gravacao.conteudo.externo = true;
  contexto->gravacao.conteudo.ficheiro = ficheiro("novo.pdf", "outro conteudo");
  ASSERT_EQ(grava(m, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  // The code handed back is the id again, so the card does not go on showing the one typed.
  EXPECT_EQ(m.codigo, r.id.toString());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ? AND CodPlic = ?", {r.id, r.id}), 1);
  QByteArray lido;
  ASSERT_TRUE(edit.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivoA, primeiro, lido, false, false));
  // Contents stored by the typed code would have replaced these. The first document still has its
  // own bytes, and the second one's go into a row of their own.
  EXPECT_EQ(lido, "doc");
  EXPECT_EQ(contaArquivo(arquivoA, "Documento", r.id.toInt()), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE CodPlic = ?", {primeiro}), 1);
}

// A document of older data whose code is another document's id: that document's save, which gives it its id as
// code, is refused and writes nothing, so that no two documents share a code.
TEST_P(ArquivadorLoja, ASaveWhoseIdAnotherDocumentHoldsAsItsCodeIsRefused) {
  RegistoDados r = novo(QStringLiteral("antes"));
  QString erro;
  ASSERT_EQ(grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  RegistoDados outro = novo(QStringLiteral("outro"));
  ASSERT_EQ(grava(outro, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  // Moves the first document off its own id to make room for the clash. With ids 1 and 2, document
  // 1 now has code 99999 and document 2 has code 1, so a save of document 1, which would give it
  // code 1, meets a code already in use.
  ASSERT_TRUE(conn->exec("UPDATE Plic SET CodPlic = 99999 WHERE IdPlic = ?", {r.id}));
  ASSERT_TRUE(conn->exec("UPDATE Plic SET CodPlic = ? WHERE IdPlic = ?", {r.id, outro.id}));
  RegistoDados m = r;
  m.novo = false;
  m.codigo = QStringLiteral("99999");
  m.valores[0] = QStringLiteral("depois");
  contexto->gravacao = {};
  EXPECT_NE(grava(m, erro), RecordStore::Resultado::Feito);
  EXPECT_EQ(erro, "Novo código ja está afecto a outro registo.");
  // Description and code are both as before the save, so the refusal came before the update or
  // undid it.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ? AND DescPlic = 'antes' AND CodPlic = 99999", {r.id}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE CodPlic = ?", {r.id}), 1);
}

// A right taken away since the card was shown: the save is refused and
// writes nothing.
TEST_P(ArquivadorLoja, ASaveWithoutTheRightToWriteDocumentsIsRefusedAndWritesNothing) {
  bool podeGravar = false;
  // The function holds podeGravar by reference, so the right can change between two saves without
  // building the context again.
  contexto->direitoGravar = [&podeGravar](bool, qint32) { return podeGravar; };
  RegistoDados r = novo(QStringLiteral("sem direito"));
  QString erro;
  EXPECT_NE(grava(r, erro), RecordStore::Resultado::Feito);
  EXPECT_EQ(erro, QStringLiteral("Não tem permissão para esta operação"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE DescPlic = 'sem direito'", {}), 0);
  // The same context now saves a similar card. That shows the refusal came from the right and from
  // nothing else in the setup.
  podeGravar = true;
  RegistoDados outra = novo(QStringLiteral("com direito"));
  ASSERT_EQ(grava(outra, erro), RecordStore::Resultado::Feito) << erro.toStdString();
}

// The contents are stored only with "Documento" ticked, and then when they
// changed or only the compression did; an empty archive box takes the
// configured archive.
TEST_P(ArquivadorLoja, TheContentsAreStoredOnlyWithTheDocumentTickedAndACompressionChangeAloneStoresThemAgain) {
  const qint32 id = documentoEspalhado();
  QString e;
  const QString tabela = ClsPlicTabelas::Qualifica(*conn, arquivoA, "Documento", {}, &e);
  ASSERT_FALSE(tabela.isEmpty()) << e.toStdString();
  const QString outro = ficheiro("outro.pdf", "outro");
  // A compression change alone writes the stored bytes, unpacked, to a work
  // file of the card's folder, which is then the card's file.
  QTemporaryDir trabalho;
  const QString deTrabalho = trabalho.filePath(QStringLiteral("TMP_DOC_%1.pdf").arg(id));
  // The cases run on one document and each starts from what the one before left: plain, then
  // compressed, then plain again, then replaced. zipadoLido is how the card read it, so in the
  // third case it is true because the second stored it compressed. Changing the order breaks them.
  struct Caso {
    const char *nome;
    bool comDocumento, externo, zipadoLido, compactar;
    const char *bd;
    QByteArray guardado;
    int zipado;
  } casos[] = {
      {"sem documento", false, true, false, true, "A", "doc", 0},
      {"compactado", true, false, false, true, "A", "doc", 1},
      {"descompactado, sem arquivo", true, false, true, false, "", "doc", 0},
      {"outro ficheiro", true, true, false, false, "A", "outro", 0},
  };
  for (const Caso &k : casos) {
    RegistoDados r;
    r.novo = false;
    r.id = id;
    r.codigo = QString::number(id);
    r.colunas = {QStringLiteral("DescPlic")};
    r.valores = {QString::fromLatin1(k.nome)};
    contexto->gravacao = {};
    Arquivador::ConteudoFicha &c = contexto->gravacao.conteudo;
    c.comDocumento = k.comDocumento;
    c.externo = k.externo;
    c.zipadoLido = k.zipadoLido;
    c.compactar = k.compactar;
    c.ficheiro = outro;
    c.tipo = QStringLiteral("pdf");
    // The empty archive of the third case becomes an empty string here. The row is still expected
    // to name arquivoA, the configured one.
    c.bd = *k.bd ? arquivoA : QString();
    c.pasta = trabalho.path();
    // Removes the work file of the case before; otherwise its presence would say nothing about
    // this one.
    QFile::remove(deTrabalho);
    QString erro;
    ASSERT_EQ(grava(r, erro), RecordStore::Resultado::Feito) << k.nome << erro.toStdString();
    // True for the second and third cases: the document is ticked and no new file was brought, so
    // only the compression can have changed.
    const bool soCompressao = k.comDocumento && !k.externo;
    // The save writes back into gravacao: after a change of compression the card's file is the
    // work file, in the other cases it stays the one given.
    EXPECT_EQ(contexto->gravacao.conteudo.ficheiro, soCompressao ? deTrabalho : outro) << k.nome;
    QFile f(deTrabalho);
    EXPECT_EQ(f.open(QIODevice::ReadOnly), soCompressao) << k.nome;
    if (soCompressao) {
      EXPECT_EQ(f.readAll(), QByteArray("doc")) << k.nome;
    }
    QByteArray lido;
    ASSERT_TRUE(edit.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivoA, id, lido, false, false)) << k.nome;
    // The contents are read unpacked, so they are "doc" whether Zipado is 0 or 1. How they are
    // stored is checked separately, in the archive's row and in the document's.
    EXPECT_EQ(lido, k.guardado) << k.nome;
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Zipado FROM %1 WHERE IdPlic = ?").arg(tabela), {id}).toInt(),
              k.zipado)
        << k.nome;
    // ZipPlic and BD of the document have to agree with what the archive holds. In the first case
    // compactar is true but the document is not ticked, so ZipPlic stays 0.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ? AND ZipPlic = ? AND BD = ?", {id, k.zipado, arquivoA}),
              1)
        << k.nome;
  }
}

// A stored document's attachments as the clerk left them: one whose notes
// changed, one whose contents were edited (its contents row gone missing),
// one marked for deletion, and one untouched.
TEST_P(ArquivadorLoja, AStoredDocumentsAttachmentsAreNotedReplacedAndDeletedEachInItsOwnArchive) {
  const qint32 id = documentoEspalhado();
  const qint32 apagado = conn->scalar("SELECT IdAnexo FROM PlicAnexo WHERE IdPlic = ?", {id}).toInt();
  // Stores a further attachment, its row first because the contents go under its id. With no bytes
  // given it writes no contents row at all.
  auto anexo = [&](const char *nome, const QString &base, const QByteArray &conteudo) {
    const qint32 a = conn->insertReturningId("INSERT INTO PlicAnexo (IdPlic, NomeAnexo, ObsAnexo, BD) VALUES (?, ?, "
                                             "'antes', ?)",
                                             {id, QString::fromLatin1(nome), base}, "IdAnexo")
                         .toInt();
    if (!conteudo.isEmpty()) {
      EXPECT_TRUE(edit.GravaConteudo(*conn, ClsPlicEditSys::TipoAnexo, base, a, conteudo, false));
    }
    return a;
  };
  const qint32 notas = anexo("notas", arquivoC, "fica como estava");
  // Left without contents, so the save has to insert the new ones; an update alone would find no
  // row to change.
  const qint32 editado = anexo("editado", arquivoB, {});
  const qint32 quieto = anexo("quieto", arquivoC, "quieto");
  // One stored without an archive name: its contents in the document database's own table.
  const qint32 semBase = anexo("sem base", QString(), "sem base");
  RegistoDados r;
  r.novo = false;
  r.id = id;
  r.codigo = QString::number(id);
  r.colunas = {QStringLiteral("DescPlic")};
  r.valores = {QStringLiteral("X")};
  Arquivador::Gravacao &g = contexto->gravacao;
  g.anexosLidos = g.anexosAlterados = true;
  LinhasGrelha l;
  l.tabela = QStringLiteral("PlicAnexo");
  // The actions of a stored attachment: 0 leaves it alone, 1 replaces contents and notes, 2
  // deletes it, 3 writes the notes but keeps the contents. The untouched one has changed notes
  // with action 0, which shows that the action decides and not a comparison of texts.
  l.Carrega({{{"IdAnexo", apagado}, {"Accao", 2}, {"ObsAnexo", "antes"}, {"BD", arquivoB}},
             {{"IdAnexo", notas}, {"Accao", 3}, {"ObsAnexo", "depois"}, {"NomeAnexo", "notas"}, {"BD", arquivoC}},
             {{"IdAnexo", editado},
              {"Accao", 1},
              {"ObsAnexo", "depois"},
              {"NomeAnexo", "editado"},
              {"Ficheiro", ficheiro("editado.pdf", "conteudo novo")},
              {"BD", arquivoB}},
             {{"IdAnexo", quieto}, {"Accao", 0}, {"ObsAnexo", "mudado sem marca"}, {"BD", arquivoC}},
             {{"IdAnexo", semBase}, {"Accao", 2}, {"ObsAnexo", "antes"}, {"BD", ""}}});
  r.linhas.insert(Arquivador::LinhasAnexos, l);
  QString erro;
  // Checked before the save, so that the 0 expected afterwards proves a deletion. The table is
  // named without an archive because an empty BD keeps the contents in the document database.
  ASSERT_EQ(conta("SELECT COUNT(*) FROM Anexo WHERE IdAnexo = ?", {semBase}), 1);
  ASSERT_EQ(grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdAnexo = ?", {semBase}), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Anexo WHERE IdAnexo = ?", {semBase}), 0);
  auto obs = [&](qint32 a) { return conn->scalar("SELECT ObsAnexo FROM PlicAnexo WHERE IdAnexo = ?", {a}).toString(); };
  auto conteudo = [&](qint32 a, const QString &base) {
    QByteArray b;
    EXPECT_TRUE(edit.GetDocumento(*conn, ClsPlicEditSys::TipoAnexo, base, a, b, false, false)) << a;
    return b;
  };
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdAnexo = ?", {apagado}), 0);
  EXPECT_EQ(contaArquivo(arquivoB, "Anexo", id), 1); // the deleted one's contents went, the edited one's came
  EXPECT_EQ(obs(notas).trimmed(), "depois");
  EXPECT_EQ(conteudo(notas, arquivoC), "fica como estava");
  EXPECT_EQ(obs(editado).trimmed(), "depois");
  EXPECT_EQ(conteudo(editado, arquivoB), "conteudo novo");
  EXPECT_EQ(obs(quieto).trimmed(), "antes");
  // Five attachments before the save, the one of documentoEspalhado and four added here, less the
  // two marked for deletion.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ?", {id}), 3);
}

// Two documents with the same parts are stored and one is deleted, so the checks cover both what
// must go and what must stay. The second is then used for a delete that has to fail as a whole.
TEST_P(ArquivadorLoja, ADeleteRemovesEveryPartFromEveryArchiveOrNothing) {
  const qint32 id = documentoEspalhado();
  const qint32 fica = documentoEspalhado();
  // Only the archives the rows name are looked in: a configured one that cannot be reached stops nothing, and a
  // content in a configured archive no row names stays.
  ASSERT_TRUE(edit.GravaConteudo(*conn, ClsPlicEditSys::TipoDocumento, arquivoC, id, "sem linha", false));
  // Makes the row name A, so that no row points at the contents just put in C.
  ASSERT_TRUE(conn->exec("UPDATE Plic SET BD = ? WHERE IdPlic = ?", {arquivoA, id}));
  // Added before the store is built from the context, so the store knows this archive too. The
  // delete has to succeed without touching it.
  contexto->bases << QStringLiteral("nao_ligada");
  RecordStoreConfig cfg = Arquivador::Loja(contexto);
  RecordStore loja(*conn, cfg, ctx);
  QString erro;
  // A delete is asked in two steps, the check and the removal. The archives are already prepared
  // on this connection by documentoEspalhado.
  ASSERT_EQ(loja.PodeEliminar(QString::number(id), erro), RecordStore::Resultado::Feito) << erro.toStdString();
  ASSERT_EQ(loja.Elimina(QString::number(id), erro, id), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {id}), 0);
  for (const char *t : {"PlicLiga", "PlicAnexo", "PlicVersao"})
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdPlic = ?").arg(t), {id}), 0) << t;
  EXPECT_EQ(contaArquivo(arquivoA, "Documento", id), 0);
  EXPECT_EQ(contaArquivo(arquivoB, "Anexo", id), 0);
  EXPECT_EQ(contaArquivo(arquivoC, "Documento", id), 1);
  // The other document keeps all of its parts.
  EXPECT_EQ(contaArquivo(arquivoA, "Documento", fica), 1);
  EXPECT_EQ(contaArquivo(arquivoB, "Anexo", fica), 1);
  // These totals do not filter by document. They would also show contents left behind under
  // another or no IdPlic, which the counts above cannot see.
  EXPECT_EQ(totalArquivo(arquivoA, "Documento"), 1);
  EXPECT_EQ(totalArquivo(arquivoB, "Anexo"), 1);
  EXPECT_EQ(totalArquivo(arquivoC, "Versao"), 1);

  // A version kept in an archive that cannot be reached: nothing at all goes.
  ASSERT_TRUE(conn->exec("INSERT INTO PlicVersao (IdPlic, NumVersao, BD) VALUES (?, 2, 'perdida')", {fica}));
  // Both steps refuse on their own, so a delete asked for without the check first leaves the
  // document whole too.
  EXPECT_NE(loja.PodeEliminar(QString::number(fica), erro), RecordStore::Resultado::Feito);
  EXPECT_NE(loja.Elimina(QString::number(fica), erro, fica), RecordStore::Resultado::Feito);
  EXPECT_TRUE(erro.toUpper().contains("PERDIDA")) << erro.toStdString();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {fica}), 1);
  EXPECT_EQ(contaArquivo(arquivoA, "Documento", fica), 1);
  EXPECT_EQ(contaArquivo(arquivoB, "Anexo", fica), 1);
  EXPECT_EQ(totalArquivo(arquivoC, "Versao"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {fica}), 1);
}

// The program killed in the middle of a save: this test program runs itself
// again to save a change of a stored document (its description, a new
// content in one archive, a new attachment in another) with a long statement
// after every step but the commit, and kills that process while it runs.
const char *kBase = "QV_ARQUIVO_BASE";
// The archives' names joined with semicolons in the order A, B, C. The child takes the first as
// the documents' archive and the second for the new attachment.
const char *kArquivos = "QV_ARQUIVO_ARQUIVOS";
// The path of a file the child creates when its long step begins. It is the parent's sign that the
// steps before it are done.
const char *kMarca = "QV_ARQUIVO_MARCA";
const char *kDocumento = "QV_ARQUIVO_DOCUMENTO";

// The change saved: as the child and as the parent after it saves it.
void mudanca(RegistoDados &r, Arquivador::Gravacao &g, qint32 id, const QString &pasta, const QString &arquivoB) {
  // Turns the stored document into the changed card. The code is the id, as a stored document's
  // is, and one file serves as both the new contents and the new attachment, so the change touches
  // the document database and two archives.
  r.novo = false;
  r.id = id;
  r.codigo = QString::number(id);
  r.colunas = {QStringLiteral("DescPlic")};
  r.valores = {QStringLiteral("depois")};
  const QString f = QDir(pasta).filePath(QStringLiteral("novo.pdf"));
  QFile x(f);
  if (x.open(QIODevice::WriteOnly))
    x.write("conteudo depois");
  // Closed before the save reads it, so the bytes are no longer waiting in the buffer.
  x.close();
  g.conteudo.comDocumento = g.conteudo.externo = true;
  g.conteudo.ficheiro = f;
  g.anexosLidos = g.anexosAlterados = true;
  LinhasGrelha l;
  l.tabela = QStringLiteral("PlicAnexo");
  l.Carrega({{{"IdAnexo", -1}, {"Accao", 1}, {"NomeAnexo", "novo"}, {"Ficheiro", f}, {"BD", arquivoB}}});
  r.linhas.insert(Arquivador::LinhasAnexos, l);
}

TEST(ArquivadorInterrupcaoFilho, SavesWithALongLastStep) {
  // This case is a process of its own for the test below. In a normal run the variables are not
  // set and it steps aside.
  if (qEnvironmentVariableIsEmpty(kBase))
    GTEST_SKIP() << "run by ASaveKilledHalfWayLeavesTheDocumentWholeAsBefore only";
  QString erro;
  auto cn = DbConnection::open(qEnvironmentVariable(kBase), DbTimeouts{45, 0}, &erro);
  ASSERT_TRUE(cn) << erro.toStdString();
  const QStringList arquivos = qEnvironmentVariable(kArquivos).split(QLatin1Char(';'));
  QTemporaryDir tmp;
  ClsPlicEditSys edit;
  edit.setBDDocumentos(arquivos.at(0));
  edit.setBasesArquivo(arquivos);
  edit.setDirTmp(tmp.path());
  auto c = std::make_shared<Arquivador::ContextoLoja>();
  c->edit = &edit;
  c->bdDocumentos = arquivos.at(0);
  c->bases = arquivos;
  RecordStoreConfig cfg = Arquivador::Loja(c);
  const QString marca = qEnvironmentVariable(kMarca);
  // The step is appended after the store's own, so when it runs the document, contents and
  // attachment are written but not committed. The marker file is made first and the slow statement
  // keeps the transaction open: four seconds in PostgreSQL, a very long count in SQLite.
  cfg.passosGravacao << RecordStoreConfig::Regra([marca](DbConnection &cn, RegistoDados &, QString &) {
    QFile m(marca);
    m.open(QIODevice::WriteOnly);
    m.close();
    return cn.exec(cn.engine() == DbEngine::PostgreSQL
                       ? QStringLiteral("SELECT pg_sleep(4)")
                       : QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                                        "2000000000) SELECT COUNT(*) FROM c"));
  });
  ContextoRegisto ctx;
  ctx.utilizador = QStringLiteral("ANA");
  RegistoDados r;
  mudanca(r, c->gravacao, qEnvironmentVariableIntValue(kDocumento), tmp.path(), arquivos.at(1));
  // The child has a connection of its own, so the archives have to be prepared on it here; the
  // parent's preparation does not carry over.
  ASSERT_TRUE(Arquivador::PreparaBases(*cn, arquivos, {}, erro)) << erro.toStdString();
  RecordStore loja(*cn, cfg, ctx);
  loja.Grava(r, erro);
  // Reached only when the save returned, whether done or failed. Either way the parent did not
  // stop it in time and the run proves nothing.
  ADD_FAILURE() << "the save ended before it was killed";
}

TEST_P(ArquivadorLoja, ASaveKilledHalfWayLeavesTheDocumentWholeAsBefore) {
  const qint32 id = documentoEspalhado();
  ASSERT_TRUE(conn->exec("UPDATE Plic SET DescPlic = 'antes' WHERE IdPlic = ?", {id}));
  conn.reset(); // the child must find the databases free
  const QString marca = tmp.filePath(QStringLiteral("a_gravar"));
  QProcess filho;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kBase), testdb::connectionString(engine(), dbName));
  env.insert(QString::fromLatin1(kArquivos), QStringList{arquivoA, arquivoB, arquivoC}.join(QLatin1Char(';')));
  env.insert(QString::fromLatin1(kMarca), marca);
  env.insert(QString::fromLatin1(kDocumento), QString::number(id));
  // The child runs its one case, whichever shard of the program this one is.
  env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  filho.setProcessEnvironment(env);
  // Starts this same program with a filter for the one case. What to work on reaches it through
  // the environment variables set above.
  filho.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ArquivadorInterrupcaoFilho.SavesWithALongLastStep")});
  ASSERT_TRUE(filho.waitForStarted(10000));
  QElapsedTimer t;
  t.start();
  // Looks every 20 milliseconds for the marker, for up to 30 seconds, and gives up early if the
  // child has ended. The check after the loop then shows the child's output.
  while (!QFile::exists(marca) && t.elapsed() < 30000 && filho.state() == QProcess::Running)
    QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(marca)) << filho.readAll().toStdString();
  QThread::msleep(1000); // inside the long statement, every other step written
  // If the child has already ended, the kill below would stop nothing and the checks would pass or
  // fail for another reason.
  ASSERT_EQ(filho.state(), QProcess::Running) << filho.readAll().toStdString();
  // The process ends without rolling back or closing anything, so undoing the open transaction is
  // left to the database engine.
  filho.kill();
  ASSERT_TRUE(filho.waitForFinished(10000));

  QString erro;
  // Goes back into the fixture's conn, which the helpers below use. Being a new connection it
  // needs its archives prepared again.
  conn = DbConnection::open(testdb::connectionString(engine(), dbName), DbTimeouts{45, 45}, &erro);
  ASSERT_TRUE(conn) << erro.toStdString();
  ASSERT_TRUE(Arquivador::PreparaBases(*conn, {arquivoA, arquivoB, arquivoC}, {}, erro)) << erro.toStdString();
  // Whole as before.
  EXPECT_EQ(conn->scalar("SELECT DescPlic FROM Plic WHERE IdPlic = ?", {id}).toString(), "antes");
  QByteArray lido;
  ASSERT_TRUE(edit.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivoA, id, lido, false, false));
  EXPECT_EQ(lido, "doc");
  // One attachment row and one content in B are what documentoEspalhado left. A second of either
  // would be the child's, kept without the rest of its save.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ?", {id}), 1);
  EXPECT_EQ(contaArquivo(arquivoB, "Anexo", id), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {id}), 1);
  // And whole as after, saved again with nothing held.
  RegistoDados r;
  contexto->gravacao = {};
  mudanca(r, contexto->gravacao, id, tmp.path(), arquivoB);
  // The same change as the child's, now saved to its end. It also shows that the killed process
  // left no lock that stops the document from being written.
  ASSERT_EQ(grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conn->scalar("SELECT DescPlic FROM Plic WHERE IdPlic = ?", {id}).toString(), "depois");
  ASSERT_TRUE(edit.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivoA, id, lido, false, false));
  EXPECT_EQ(lido, "conteudo depois");
  // The attachment from before and the new one. Three would mean that the child's had been kept as
  // well.
  EXPECT_EQ(contaArquivo(arquivoB, "Anexo", id), 2);
  // The content it replaced is not kept: a version is made only by its command.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {id}), 1);
}

// Runs the cases of the fixture on both engines. The child's case is not among them; it takes its
// engine from the connection text it is given.
QV_INSTANTIATE_DB_TEST(ArquivadorLoja);

} // namespace
