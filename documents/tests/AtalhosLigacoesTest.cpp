// The records a document is linked to, on both engines: an employee of the
// main database's registry reached through its shortcut, the candidates
// filtered, a link removed, and the database names of the templates checked.
#include "core/ClsPlicTabelas.h"
#include "documents/Arquivador.h"
#include "documents/clsPlicAtalhos.h"
#include "documents/clsPlicPermiUsr.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AtalhosLigacoes : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    master = testdb::uniqueName(QStringLiteral("mst"));
    auto m = DbConnection::open(testdb::connectionString(engine(), master), {}, &erro, true);
    ASSERT_TRUE(m) << erro.toStdString();
    TableDef p;
    p.name = QStringLiteral("Pessoa");
    p.identity(QStringLiteral("IdFuncionario"))
        .col(QStringLiteral("IdEmp"), ColumnType::Integer)
        .col(QStringLiteral("IdPessoa"), ColumnType::Integer)
        .col(QStringLiteral("NumPessoa"), ColumnType::Text, 20)
        .col(QStringLiteral("NomePessoa"), ColumnType::Text, 150);
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*m, p, &erro)) << erro.toStdString();
    TableDef e;
    e.name = QStringLiteral("Empresas");
    e.identity(QStringLiteral("IdEmp"));
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*m, e, &erro)) << erro.toStdString();
    const char *pessoas[][2] = {{"A1", "ANA LDA"}, {"A2", "RUI"}, {"B1", "EVA LDA"}};
    for (const auto &x : pessoas)
      ASSERT_TRUE(
          m->exec("INSERT INTO Pessoa (IdEmp, IdPessoa, NumPessoa, NomePessoa) VALUES (1, 1, ?, ?)", {x[0], x[1]}));
    m.reset();
    atalho = conn->insertReturningId("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, BDAtalho) VALUES "
                                     "('Funcionários', 3, 1, ?)",
                                     {master}, "IdAtalho")
                 .toInt();
    ASSERT_TRUE(conn->exec("INSERT INTO Plic (DescPlic) VALUES ('Contrato')"));
    doc = conn->scalar("SELECT MAX(IdPlic) FROM Plic").toInt();
    ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, 2, ?)", {doc, atalho}));
    ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, 99, ?)", {doc, atalho}));
    a.setAdoCn(conn.get());
    a.Iniciar(&tabelas);
  }
  void TearDown() override {
    DbTest::TearDown();
    testdb::dropDatabase(engine(), master);
  }
  ClsPlicTabelas tabelas;
  clsPlicAtalhos a;
  QString master;
  qint32 atalho = 0, doc = 0;
};

TEST_P(AtalhosLigacoes, TheCatalogueNamesItsApplicationsAndTargets) {
  EXPECT_EQ(a.NumeroApps(), 3);
  EXPECT_EQ(a.NumeroTabs(3), 1);
  EXPECT_EQ(a.NumeroTabs(0), 1);
  EXPECT_EQ(a.AbreviaturaApp(3), "QVT");
  EXPECT_EQ(a.DesignacaoApp(0), "Gestão Documental");
  EXPECT_EQ(a.DesignacaoApp(-1), "");
  EXPECT_EQ(a.DescritivoTab(3, 1), "Funcionários");
  // The lists a view shows: emptied, then each name at its index.
  QStringList lista{QStringLiteral("antes")};
  a.CarregaListaApps(lista);
  EXPECT_EQ(lista, (QStringList{a.DesignacaoApp(0), "", "", a.DesignacaoApp(3)}));
  a.CarregaListaTabelas(lista, 3);
  EXPECT_EQ(lista, (QStringList{"Empresas", "Funcionários"}));
  a.CarregaListaTabelas(lista, 1);
  EXPECT_EQ(lista, QStringList());
  EXPECT_TRUE(a.ValidarSeleccao(master, 3, 1));
  EXPECT_FALSE(a.ValidarSeleccao("", 3, 1));
  EXPECT_FALSE(a.ValidarSeleccao(master, 11, 0));
}

TEST_P(AtalhosLigacoes, LinkedEmployeesAreListedCountedAndRemoved) {
  QList<QVariantList> linhas;
  ASSERT_TRUE(a.MostraItens(master, 3, 1, atalho, doc, linhas)) << a.Mensagem().toStdString();
  ASSERT_EQ(linhas.size(), 1); // the link to a registry row that is gone is not listed
  EXPECT_EQ(linhas[0][1].toInt(), 2);
  EXPECT_EQ(linhas[0][2].toString(), "A2");
  EXPECT_EQ(linhas[0][3].toString(), "RUI");
  EXPECT_TRUE(a.ComDocs(3, 1, master, 2, master));
  EXPECT_FALSE(a.ComDocs(3, 1, master, 99, master));
  EXPECT_FALSE(a.ComDocs(3, 1, "outra", 2, master));
  EXPECT_FALSE(a.ComDocs(0, 1, master, 2, ""));
  ASSERT_TRUE(a.RemoverLigacao(linhas[0][0].toInt()));
  EXPECT_FALSE(a.ComDocs(3, 1, master, 2, master));
}

TEST_P(AtalhosLigacoes, CandidatesAreFilteredAndUncheckedNamesRefused) {
  QList<QVariantList> linhas;
  struct Caso {
    QString codigo, descricao;
    int n;
  } casos[] = {{"", "", 3}, {"A*", "*LDA", 1}, {"", "RU?", 1}, {"?1", "", 2}};
  for (const Caso &c : casos) {
    ASSERT_TRUE(a.MostraElementos(master, 3, 1, c.codigo, c.descricao, linhas)) << a.Mensagem().toStdString();
    EXPECT_EQ(linhas.size(), c.n) << c.codigo.toStdString() << c.descricao.toStdString();
  }
  for (const QString &mau : {master + "..Pessoa; DROP TABLE Plic --", QString("x]..Pessoa"), QString("nao_existe")}) {
    EXPECT_FALSE(a.MostraItens(mau, 3, 1, atalho, doc, linhas));
    EXPECT_FALSE(a.Mensagem().isEmpty());
  }
  EXPECT_TRUE(conn->tableExists("Plic"));
  EXPECT_FALSE(a.MostraItens(master, 3, 0, atalho, doc, linhas)); // companies have no templates
}

// A database is reached only once a shortcut names it (or it is the document or main database).
TEST_P(AtalhosLigacoes, ADatabaseNoShortcutNamesIsNotReached) {
  const QString fora = testdb::uniqueName(QStringLiteral("for"));
  QString erro;
  auto f = DbConnection::open(testdb::connectionString(engine(), fora), {}, &erro, true);
  ASSERT_TRUE(f) << erro.toStdString();
  const auto apaga = qScopeGuard([&] {
    f.reset();
    testdb::dropDatabase(engine(), fora);
  });
  TableDef p;
  p.name = QStringLiteral("Pessoa");
  p.identity(QStringLiteral("IdFuncionario"))
      .col(QStringLiteral("NumPessoa"), ColumnType::Text, 20)
      .col(QStringLiteral("NomePessoa"), ColumnType::Text, 150);
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*f, p, &erro)) << erro.toStdString();
  // The employees' selection is checked on the companies' table.
  TableDef e;
  e.name = QStringLiteral("Empresas");
  e.identity(QStringLiteral("IdEmp")).col(QStringLiteral("NomeEmp"), ColumnType::Text, 50);
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*f, e, &erro)) << erro.toStdString();
  ASSERT_TRUE(f->exec("INSERT INTO Pessoa (NumPessoa, NomePessoa) VALUES ('X', 'OUTRO')"));
  QList<QVariantList> linhas;
  EXPECT_FALSE(a.MostraElementos(fora, 3, 1, "", "", linhas));
  EXPECT_TRUE(a.Mensagem().contains("NÃO É UMA DAS BASES")) << a.Mensagem().toStdString();
  EXPECT_FALSE(a.ValidarSeleccao(fora, 3, 1));
  ASSERT_TRUE(conn->exec("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, BDAtalho) VALUES ('Outros', 3, "
                         "1, ?)",
                         {fora}));
  ASSERT_TRUE(a.MostraElementos(fora, 3, 1, "", "", linhas)) << a.Mensagem().toStdString();
  EXPECT_EQ(linhas.size(), 1);
  EXPECT_TRUE(a.ValidarSeleccao(fora, 3, 1));
}

class Anfitriao : public AnfitriaoAtalhos {
public:
  bool TemTecla(const QString &) const override { return false; }
  void MostraTecla(const QString &chave, bool v) override { visivel[chave] = v; }
  void ActivaTecla(const QString &, bool) override {}
  void RemoveItem(const QString &, const QString &) override {}
  void IconeItem(const QString &, const QString &, const QString &i) override { icone = i; }
  QMap<QString, bool> visivel;
  QString icone;
};

TEST_P(AtalhosLigacoes, TheCardShowsWhetherTheEmployeeHasDocuments) {
  Anfitriao host;
  a.setEcran(&host);
  ASSERT_TRUE(a.ConfigInicial(true, true, 3, 1, dbName, master));
  a.MostraRegistoActual(2, master);
  EXPECT_TRUE(host.visivel["DOC+"]);
  EXPECT_FALSE(host.visivel["DOC"]);
  EXPECT_EQ(host.icone, "SIMDOC");
  a.MostraRegistoActual(3, master);
  EXPECT_FALSE(host.visivel["DOC+"]);
  EXPECT_TRUE(host.visivel["DOC"]);
  EXPECT_EQ(host.icone, "NAODOC");
  // A question that cannot be answered (a database no configuration names)
  // is told, and the keys stay as they were rather than saying "none".
  a.MostraRegistoActual(2, master);
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("FALHA AO PROCESSAR >MostraRegistoActual"));
  a.MostraRegistoActual(3, QStringLiteral("nenhuma_base"));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].kind, 0) << "a plain box";
  EXPECT_TRUE(host.visivel["DOC+"]);
  EXPECT_FALSE(host.visivel["DOC"]);
  EXPECT_EQ(host.icone, "SIMDOC");
}

// The archive opened on a host's record: on that record's documents, a new
// one started only when asked and when the record has none yet; without the
// card, on every record of the target with the owner's text as the proposal.
// The keys of a record shown without the side bar leave its icon alone.
TEST_P(AtalhosLigacoes, TheArchiveOpensOnTheRecordAndStartsANewDocumentOnlyForARecordWithout) {
  Anfitriao host;
  a.setEcran(&host);
  ASSERT_TRUE(a.ConfigInicial(true, true, 3, 1, dbName, master));
  struct Caso {
    bool ficha, abreNovo;
    qint32 dono;
    bool openAuto, usoAtalho;
    qint32 donoId;
    const char *donoAtalho, *descPlic;
  } casos[] = {
      {true, true, 2, false, true, 2, "A2 - RUI", "Proposta"},
      {true, true, 3, true, true, 3, "A2 - RUI", "Proposta"},
      {true, false, 3, false, true, 3, "A2 - RUI", "Proposta"},
      {false, true, 2, false, false, 0, "", "A2 - RUI"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << c.ficha << c.abreNovo << c.dono);
    const Arquivador::Abertura x = a.AnexarPlic(false, c.ficha, QStringLiteral("A2 - RUI"), c.dono, 7, 8, 9, 4, 5,
                                                QStringLiteral("Proposta"), c.abreNovo, true, master);
    EXPECT_EQ(x.openAuto, c.openAuto);
    EXPECT_EQ(x.usoAtalho, c.usoAtalho);
    EXPECT_EQ(x.usoTabela, !c.usoAtalho);
    EXPECT_EQ(x.donoId, c.donoId);
    EXPECT_EQ(x.donoAtalho, QString::fromUtf8(c.donoAtalho));
    EXPECT_EQ(x.descPlic, QString::fromUtf8(c.descPlic));
    EXPECT_EQ(x.appAtalho, 3);
    EXPECT_EQ(x.tabAtalho, 1);
    EXPECT_EQ(x.bdAtalho, master);
    EXPECT_EQ(x.bdUsoLocal, master);
    EXPECT_EQ(QList<qint32>({x.atalho1, x.atalho2, x.outroId, x.pastaId, x.separadorId}),
              QList<qint32>({7, 8, 9, 4, 5}));
    EXPECT_TRUE(x.livreDatas);
  }
  host.icone = QStringLiteral("antes");
  a.MostraDocActual(2, master);
  EXPECT_TRUE(host.visivel["DOC+"]);
  EXPECT_FALSE(host.visivel["DOC"]);
  EXPECT_EQ(host.icone, "antes");
}

// Pages scanned into a PDF for a record: filed as a PDF document linked to
// it; a record that has a PDF document already is not scanned again, and a
// scan left without a file files nothing.
TEST_P(AtalhosLigacoes, AScanIsFiledAsTheRecordsPdfOnceAndAScanLeftFilesNothing) {
  Anfitriao host;
  a.setEcran(&host);
  ASSERT_TRUE(a.ConfigInicial(true, true, 3, 1, dbName, master));
  QTemporaryDir tmp;
  int digitalizacoes = 0;
  bool deixa = false;
  const clsPlicAtalhos::Digitalizador antes = clsPlicAtalhos::Digitaliza();
  clsPlicAtalhos::Digitaliza() = [&](const QString &pasta, QString &pdf) {
    ++digitalizacoes;
    if (deixa)
      return false;
    pdf = QDir(pasta).filePath(QStringLiteral("PDF_1.PDF"));
    QFile f(pdf);
    return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4 páginas") > 0;
  };
  auto pdfs = [&] {
    return conn
        ->scalar("SELECT COUNT(*) FROM PlicLiga L INNER JOIN Plic D ON L.IdPlic = D.IdPlic WHERE L.IdRef = 2 "
                 "AND D.TipoPlic = 'PDF'")
        .toInt();
  };
  struct Limpa {
    ~Limpa() { clsPlicPermiUsr::Sessao() = nullptr; }
  } limpa;
  clsPlicPermiUsr::Sessao() = [] { return clsPlicPermiUsr::Utilizador{QStringLiteral("ANA"), {}, true, {}}; };
  // Rui has a document, but none of type PDF: scanned and filed under the user at work.
  EXPECT_TRUE(a.ScannerPDFDocumento(atalho, 0, 1, 1, tmp.path(), 2, 0, QStringLiteral("Bilhete de identidade")));
  EXPECT_EQ(digitalizacoes, 1);
  EXPECT_EQ(pdfs(), 1);
  EXPECT_EQ(conn->scalar("SELECT D.ControloUser FROM PlicLiga L INNER JOIN Plic D ON L.IdPlic = D.IdPlic "
                         "WHERE L.IdRef = 2 AND D.TipoPlic = 'PDF'")
                .toString(),
            "ANA");
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM Documento").toInt(), 1);
  // Now he has one: no second scan.
  EXPECT_FALSE(a.ScannerPDFDocumento(atalho, 0, 1, 1, tmp.path(), 2, 0, QStringLiteral("Outro")));
  EXPECT_EQ(digitalizacoes, 1);
  // Eva's scan left without a file: nothing filed.
  deixa = true;
  EXPECT_TRUE(a.ScannerPDFDocumento(atalho, 0, 1, 1, tmp.path(), 3, 0, QStringLiteral("Contrato")));
  EXPECT_EQ(digitalizacoes, 2);
  EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM PlicLiga WHERE IdRef = 3").toInt(), 0);
  clsPlicAtalhos::Digitaliza() = antes;
}

QV_INSTANTIATE_DB_TEST(AtalhosLigacoes);

} // namespace
