// The manager's engine on both engines: the test run of SQL (always rolled
// back, a COMMIT refused), the single-listing file (its kind
// and version told apart from the other ".CFS" files), the import (one
// transaction, the rights kept) and the "#SL:" text.
#include "listings/manager/GestorListagens.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "listings/ListingsSchema.h"
#include "listings/cls2004ListaProp.h"
#include "listings/manager/frm2004ListaImport.h"
#include "listings/manager/frm2004ListaPack.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridLayout.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace GestorListagens;

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

DefinitionContainer definicao(int numero, const QString &titulo, const QString &sql) {
  DefinitionContainer d;
  d.addEntry(s("E1")).texts.insert(s("Altura"), s("300"));
  cls2004ListaProp p;
  p.setNumero(numero);
  p.setTitulo(titulo);
  p.setTipoListagem(1);
  p.setcmdSQL(sql);
  p.SaveDadosListagem(d, s("Listagens"));
  return d;
}

class GestorListagensDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return; // skipped or failed: nothing to prepare
    ListingsSchema::registerSchema();
    QString erro;
    for (const char *t : {"Listagens", "UserLista"})
      ASSERT_TRUE(SchemaCatalogue::ensureTable(
          *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t)), &erro))
          << erro.toStdString();
    ASSERT_TRUE(conn->exec(s("CREATE TABLE Quotas (Socio VARCHAR(20), Valor INTEGER)")));
    ASSERT_TRUE(conn->exec(s("INSERT INTO Quotas VALUES ('Ana', 10), ('Rui', 20)")));
  }
  int conta(const QString &sql) { return conn->scalar(sql).toInt(); }
  const QDate hoje{2026, 3, 15};
};

} // namespace

TEST_P(GestorListagensDb, ATestRunShowsTheRowsAndLeavesTheDatabaseAsItWas) {
  ResultadoTeste r;
  QString erro;
  ASSERT_TRUE(ExecutaTeste(*conn, s("DELETE FROM Quotas WHERE Socio = 'Ana'"), r, erro)) << erro.toStdString();
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Quotas")), 2);
  EXPECT_EQ(conn->transactionDepth(), 0);
  ASSERT_TRUE(ExecutaTeste(*conn, s("  SELECT Socio, Valor FROM Quotas ORDER BY Socio  "), r, erro));
  EXPECT_EQ(r.colunas.size(), 2);
  ASSERT_EQ(r.linhas.size(), 2);
  EXPECT_EQ(r.linhas.at(1).at(0).toString(), s("Rui"));

  // A statement that fails, or one that would end the test's transaction: nothing stays open or changed.
  EXPECT_FALSE(ExecutaTeste(*conn, s("SELEC * FROM Quotas"), r, erro));
  EXPECT_EQ(conn->transactionDepth(), 0);
  EXPECT_FALSE(ExecutaTeste(*conn, s("DELETE FROM Quotas; COMMIT"), r, erro));
  EXPECT_TRUE(erro.contains(s("COMMIT"))) << erro.toStdString();
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Quotas")), 2);
  EXPECT_EQ(r.linhas.size(), 2) << "a failed run leaves the last result";
}

// A test run is stopped at the time-out it is given, and says so.
TEST_P(GestorListagensDb, ATestRunStopsAtTheTimeOutItIsGiven) {
  const QString lenta = engine() == DbEngine::PostgreSQL
                            ? s("SELECT pg_sleep(4)")
                            : s("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 40000000) "
                                "SELECT COUNT(*) FROM c");
  ResultadoTeste r;
  QString erro;
  QElapsedTimer relogio;
  relogio.start();
  EXPECT_FALSE(ExecutaTeste(*conn, lenta, r, erro, DbTimeouts{1, 1}));
  EXPECT_LT(relogio.elapsed(), 3000);
  EXPECT_TRUE(erro.contains(s("tempo"), Qt::CaseInsensitive) || erro.contains(s("timeout"), Qt::CaseInsensitive))
      << erro.toStdString();
  EXPECT_TRUE(ExecutaTeste(*conn, s("SELECT Socio FROM Quotas"), r, erro, DbTimeouts{1, 1})) << erro.toStdString();
  EXPECT_EQ(r.linhas.size(), 2);
}

// The manager's test takes the listings' road: texts that would end its
// transaction, reach past the database or change a base table leave every
// table as it was and the program's own session alive.
TEST_P(GestorListagensDb, HostileTestTextsChangeNothing) {
  const bool pg = engine() == DbEngine::PostgreSQL;
  QTemporaryDir pasta;
  const QString fora = pasta.filePath(s("fora.db"));
  struct Caso {
    QString sql;
    const char *nomeia; // empty: may run, its effects rolled back
  };
  QList<Caso> casos{
      {s("SELECT 1; COMMIT; DELETE FROM Quotas"), "COMMIT"},
      {s("DELETE FROM Quotas"), ""},
      {s("DROP TABLE Quotas"), pg ? "must be owner" : ""},
      {s("ALTER TABLE Quotas ADD COLUMN Extra INTEGER"), pg ? "must be owner" : ""},
  };
  if (pg)
    casos << Caso{s("SELECT $$ ' $$; COMMIT; DELETE FROM Quotas; -- '"), "COMMIT"}
          << Caso{s("WITH d AS (DELETE FROM Quotas RETURNING Socio) SELECT COUNT(*) FROM d"), ""}
          << Caso{s("TRUNCATE Quotas"), "permission denied"}
          << Caso{QStringLiteral("COPY (SELECT 1) TO PROGRAM 'touch %1'").arg(fora), "pg_execute_server_program"}
          << Caso{QStringLiteral("SELECT pg_terminate_backend(%1)")
                      .arg(conn->scalar(s("SELECT pg_backend_pid()")).toString()),
                  "terminate"};
  else
    casos << Caso{QStringLiteral("ATTACH DATABASE '%1' AS fora").arg(fora), "ATTACH"}
          << Caso{s("PRAGMA writable_schema = ON"), "PRAGMA writable_schema"};
  for (const Caso &c : casos) {
    ResultadoTeste r;
    QString erro;
    const bool ok = ExecutaTeste(*conn, c.sql, r, erro);
    if (*c.nomeia) {
      EXPECT_FALSE(ok) << c.sql.toStdString();
      EXPECT_TRUE(erro.contains(s(c.nomeia), Qt::CaseInsensitive))
          << c.sql.toStdString() << " -> " << erro.toStdString();
    }
    EXPECT_TRUE(conn->scalar(s("SELECT 1")).isValid()) << c.sql.toStdString();
    EXPECT_EQ(conn->columns(s("Quotas")).size(), 2) << c.sql.toStdString();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Quotas")), 2) << c.sql.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fora)) << c.sql.toStdString();
  }
}

TEST(GestorListagens, TheListingFileIsTheDefinitionAloneAndRefusesOtherKindsAndDamage) {
  FicheiroListagem f;
  f.definicao = definicao(7, s("Quotas"), s("SELECT 1"));
  QString erro;
  // The file is the definition container as it writes itself: what the
  // listings table keeps in ConfListagem, nothing of the file's own around it.
  EXPECT_EQ(Escreve(f), f.definicao.toBlock());
  auto lido = Le(Escreve(f), erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->definicao, f.definicao);
  EXPECT_EQ(TipoDe(Escreve(f)), TipoFicheiro::Listagem);

  // The other ".CFS" files: a page design and a grid view; and a definition
  // wrapped in anything else, which is no listing file.
  GridLayout vista;
  const QByteArray embrulhada = "{\"format\": \"qv-listagem\", \"version\": 1, \"paraTodos\": false, "
                                "\"autorizados\": [\"RUI\"], \"definicao\": " +
                                f.definicao.toBlock() + "}";
  const std::pair<QByteArray, const char *> maus[] = {
      {QByteArray("{\"format\": \"qv-desenho-listagem\", \"version\": 1}"), "desenho de página"},
      {vista.toJson().toUtf8(), "configuração de grelha"},
      {embrulhada, "NÃO LEGÍVEL"},
      {Escreve(f).left(120), "NÃO LEGÍVEL"},
      {QByteArray("\x00\x01garbage", 9), "NÃO LEGÍVEL"},
  };
  for (const auto &[conteudo, motivo] : maus) {
    erro.clear();
    EXPECT_FALSE(Le(conteudo, erro)) << motivo;
    EXPECT_TRUE(erro.contains(s(motivo))) << erro.toStdString();
  }
}

TEST_P(GestorListagensDb, AnImportKeepsTheRightsAListingHadAndGivesItToEveryUser) {
  FicheiroListagem f;
  f.definicao = definicao(30, s("Nova"), s("SELECT 1"));
  Importacao r;
  QString erro;
  ASSERT_TRUE(Importa(*conn, f, s("ANA"), hoje, r, erro)) << erro.toStdString();
  EXPECT_FALSE(r.existia);
  EXPECT_EQ(conta(s("SELECT TodosListagem FROM Listagens WHERE NumListagem = 30")), 1)
      << "a new listing is for every user";
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM UserLista")), 0);
  EXPECT_EQ(conn->scalar(s("SELECT NomeMenuListagem FROM Listagens WHERE NumListagem = 30")).toString(), s(" "));
  EXPECT_EQ(conn->scalar(s("SELECT ControloData FROM Listagens WHERE NumListagem = 30")).toString(), s("2026-03-15"));
  EXPECT_EQ(conn->scalar(s("SELECT DataListagem FROM Listagens WHERE NumListagem = 30")).toString(),
            QDate::currentDate().toString(s("yyyy-MM-dd")))
      << "the record's date, a new record's being today";

  // Imported again over itself: its users' rows stay, and the listing written
  // anew is for every user.
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET TodosListagem = 0 WHERE NumListagem = 30")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO UserLista (NumListagem, CodUser, Registo) VALUES (30, 'EVA', '')")));
  f.definicao = definicao(30, s("Nova v2"), s("SELECT 2"));
  ASSERT_TRUE(Importa(*conn, f, s("ANA"), hoje, r, erro)) << erro.toStdString();
  EXPECT_TRUE(r.existia);
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens WHERE NumListagem = 30")), 1);
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 30")).toString(), s("Nova v2"));
  EXPECT_EQ(conta(s("SELECT TodosListagem FROM Listagens WHERE NumListagem = 30")), 1);
  EXPECT_EQ(Autorizados(*conn, 30), QStringList{s("EVA")});

  // A listing without a number is refused and writes nothing.
  f.definicao = definicao(0, s("Sem número"), s("SELECT 1"));
  EXPECT_FALSE(Importa(*conn, f, s("ANA"), hoje, r, erro));
  EXPECT_EQ(erro, s("LISTAGEM CONFIGURADA EM VERSÃO ANTERIOR"));
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), 1);
}

// The menu caption as an import stores it: one blank after it, cut to 50.
TEST_P(GestorListagensDb, AnImportedMenuCaptionTakesABlankAndIsCutToFifty) {
  const QString longo = QString(49, QLatin1Char('a')) + s("bc");
  const std::pair<QString, QString> casos[] = {
      {s("Quotas"), s("Quotas ")}, {longo.left(49), longo.left(49) + s(" ")}, {longo, longo.left(50)}};
  int numero = 60;
  for (const auto &[legenda, guardada] : casos) {
    FicheiroListagem f;
    f.definicao = definicao(++numero, s("Menu"), s("SELECT 1"));
    cls2004ListaProp p;
    p.LoadDadosListagem(f.definicao);
    p.setNomeMenu(legenda);
    p.SaveDadosListagem(f.definicao, s("Listagens"));
    Importacao r;
    QString erro;
    ASSERT_TRUE(Importa(*conn, f, s("ANA"), hoje, r, erro)) << erro.toStdString();
    EXPECT_EQ(conn->scalar(s("SELECT NomeMenuListagem FROM Listagens WHERE NumListagem = ?"), {numero}).toString(),
              guardada)
        << legenda.toStdString();
  }
}

TEST_P(GestorListagensDb, AnImportThatFailsToWriteLeavesTheListingItReplaces) {
  // A listings table that lacks a column the import writes: the insert fails after the delete.
  ASSERT_TRUE(conn->exec(s("DROP TABLE Listagens")));
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Listagens (NumListagem INTEGER, DescListagem VARCHAR(100), "
                           "TodosListagem SMALLINT)")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO Listagens VALUES (30, 'Antiga', 1)")));
  FicheiroListagem f;
  f.definicao = definicao(30, s("Nova"), s("SELECT 1"));
  Importacao r;
  QString erro;
  EXPECT_FALSE(Importa(*conn, f, s("ANA"), hoje, r, erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 30")).toString(), s("Antiga"));
  EXPECT_EQ(conn->transactionDepth(), 0);
}

TEST(GestorListagens, TheSqlTextFileCarriesTheLinesBack) {
  const std::pair<const char *, const char *> casos[] = {
      {"SELECT a\r\nFROM t\r\nWHERE x = 'ç'", "SELECT a\r\nFROM t\r\nWHERE x = 'ç'\r\n"},
      {"SELECT 1\r\n", "SELECT 1\r\n\r\n"},
      {"#SL:dentro", "#SL:dentro\r\n"},
      {"", "\r\n"},
  };
  for (const auto &[sql, volta] : casos)
    EXPECT_EQ(LeTextoSL(TextoSL(s(sql))), s(volta)) << sql;
  EXPECT_EQ(TextoSL(s("a\r\nb")), QByteArray("#SL:a\r\n#SL:b\r\n"));
  EXPECT_EQ(LeTextoSL("#sl:minusculas\r\noutra linha\r\n#Sl:x"), s("minusculas\r\nx\r\n"));
  EXPECT_EQ(LeTextoSL("nada aqui\r\n"), QString());
}

QV_INSTANTIATE_DB_TEST(GestorListagensDb);

namespace {

// A pack file written by hand: the listings' rows as the pack holds them.
QByteArray pack(const QList<std::pair<int, QByteArray>> &listagens) {
  QByteArray r = "{\"format\": \"qv-pack-listagens\", \"version\": 1, \"listagens\": [";
  for (qsizetype i = 0; i < listagens.size(); ++i)
    r += (i ? ", " : "") + QByteArray("{\"colunas\": {\"NumListagem\": ") + QByteArray::number(listagens.at(i).first) +
         ", \"DescListagem\": \"P" + QByteArray::number(listagens.at(i).first) + "\", \"TodosListagem\": 1}, " +
         "\"definicao\": \"" + listagens.at(i).second.toBase64() + "\"}";
  return r + "]}";
}

} // namespace

TEST_P(GestorListagensDb, APackCarriesTheChosenListingsAndReplacesThoseOfTheirNumbers) {
  for (int n : {1, 2, 3})
    ASSERT_TRUE(
        conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, "
                     "ConfListagem) VALUES (?, ?, 0, 1, ?)"),
                   {n, s("Listagem %1").arg(n), definicao(n, s("L%1").arg(n), s("SELECT %1").arg(n)).toBlock()}));
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(s("pack.qvp"));
  QString erro;
  ASSERT_TRUE(ExportaPack(*conn, {0, 1, 3}, caminho, erro)) << erro.toStdString();
  auto lido = LePack(caminho, erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  ASSERT_EQ(lido->size(), 2);
  EXPECT_EQ(lido->at(1).numero, 3);
  EXPECT_EQ(lido->at(1).descricao, s("Listagem 3"));

  // The working listings change; listing 1 has a right that the import leaves alone.
  // A working listing 0, which the pack lacks, goes all the same: 0 is always chosen.
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET DescListagem = 'Mudada' WHERE NumListagem IN (1, 2)")));
  ASSERT_TRUE(conn->exec(s("DELETE FROM Listagens WHERE NumListagem = 3")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem) VALUES (0, 'Zero')")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO UserLista (NumListagem, CodUser, Registo) VALUES (1, 'RUI', '')")));
  ASSERT_TRUE(ImportaPack(*conn, *lido, {0, 1, 3}, erro)) << erro.toStdString();
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 1")).toString(), s("Listagem 1"));
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 2")).toString(), s("Mudada"));
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), 3);
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens WHERE NumListagem = 0")), 0);
  EXPECT_EQ(conta(s("SELECT TodosListagem FROM Listagens WHERE NumListagem = 3")), 0);
  EXPECT_EQ(Autorizados(*conn, 1), QStringList{s("RUI")});
  auto def = DefinitionContainer::fromBlock(
      conn->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = 3")).toByteArray());
  ASSERT_TRUE(def);
  EXPECT_EQ(*def, definicao(3, s("L3"), s("SELECT 3")));

  // Exported again with one listing: the pack holds that one only.
  ASSERT_TRUE(ExportaPack(*conn, {0, 2}, caminho, erro));
  ASSERT_EQ(LePack(caminho, erro)->size(), 1);
}

TEST_P(GestorListagensDb, APackWithADefinitionThisProgramCannotReadChangesNothing) {
  ASSERT_TRUE(conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem) VALUES (1, 'Antiga')")));
  QTemporaryDir pasta;
  QFile f(pasta.filePath(s("mau.qvp")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(pack({{1, definicao(1, s("Nova"), s("SELECT 1")).toBlock()}, {2, QByteArray("\x0c\x00GridEX", 8)}}));
  f.close();
  QString erro;
  auto lido = LePack(f.fileName(), erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_FALSE(ImportaPack(*conn, *lido, {0, 1, 2}, erro));
  EXPECT_TRUE(erro.contains(s("nº 2"))) << erro.toStdString();
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 1")).toString(), s("Antiga"));
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), 1);

  // Not a pack, or a pack of a later version: refused on reading.
  for (const QByteArray &mau : {QByteArray("{\"format\": \"qv-listagem\", \"version\": 1}"),
                                pack({}).replace("\"version\": 1", "\"version\": 9"), QByteArray("lixo")}) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(mau);
    f.close();
    erro.clear();
    EXPECT_FALSE(LePack(f.fileName(), erro)) << mau.constData();
    EXPECT_FALSE(erro.isEmpty());
  }
}

TEST(GestorListagens, AnAccessPackIsReadThroughMdbExport) {
  QTemporaryDir pasta;
  // Stand-ins for mdbtools on PATH: the file's tables (the listings table in
  // capitals, found whatever its case), and that table as mdb-export prints it,
  // binary in hexadecimal.
  QFile tabelas(pasta.filePath(s("mdb-tables")));
  ASSERT_TRUE(tabelas.open(QIODevice::WriteOnly));
  tabelas.write("#!/bin/sh\nprintf '%s\\n' 'Clientes' 'LISTAGENS'\n");
  tabelas.close();
  tabelas.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray bloco = definicao(7, s("Sete"), s("SELECT 7")).toBlock();
  QFile programa(pasta.filePath(s("mdb-export")));
  ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
  programa.write("#!/bin/sh\n[ \"$1\" = \"-b\" ] && [ \"$2\" = \"hex\" ] && [ \"$6\" = \"LISTAGENS\" ] || exit 3\n"
                 "printf '%s\\n' 'NumListagem,DescListagem,NomeMenuListagem,ConfListagem' "
                 "'7,\"Sete, com \"\"aspas\"\"\",,\"" +
                 bloco.toHex() + "\"' '3,\"Tres\",,\"" + bloco.toHex() + "\"'\n");
  programa.close();
  programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile mdb(pasta.filePath(s("antigo.mdb")));
  ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
  mdb.close();
  const QByteArray caminhoAntes = qgetenv("PATH");
  qputenv("PATH", pasta.path().toLocal8Bit() + ':' + caminhoAntes);
  QString erro;
  auto lido = LePack(mdb.fileName(), erro);
  qputenv("PATH", caminhoAntes);
  ASSERT_TRUE(lido) << erro.toStdString();
  // In number order, whatever order the file gives them in.
  ASSERT_EQ(lido->size(), 2);
  EXPECT_EQ(lido->at(0).numero, 3);
  EXPECT_EQ(lido->at(1).numero, 7);
  EXPECT_EQ(lido->at(1).descricao, s("Sete, com \"aspas\""));
  EXPECT_EQ(lido->at(1).definicao, bloco);
}

class EsquemaListagens : public DbTest {};

TEST_P(EsquemaListagens, AYearMadeBeforeListingsHadAVersionAndDateGetsBothColumnsOnce) {
  ListingsSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  ASSERT_TRUE(conn->exec(s("DROP TABLE Listagens")));
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Listagens (NumListagem INTEGER, DescListagem VARCHAR(100))")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO Listagens VALUES (4, 'Antiga')")));
  const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  ASSERT_GE(ano.version(), 26);
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 25, testdb::relogio()));
  ASSERT_TRUE(ano.upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_TRUE(conn->columnExists(s("Listagens"), s("VersaoListagem")));
  EXPECT_TRUE(conn->columnExists(s("Listagens"), s("DataListagem")));
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 4")).toString(), s("Antiga"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 25, testdb::relogio()));
  EXPECT_TRUE(ano.upgrade(*conn, &erro, testdb::relogio())) << "the columns already there: nothing to add";
}

QV_INSTANTIATE_DB_TEST(EsquemaListagens);

namespace {

class ImportacaoDialogo : public GestorListagensDb {
protected:
  void SetUp() override {
    GestorListagensDb::SetUp();
    RegistoJanelas::defineVerificador([] {
      Direitos::Factos f;
      f.supervisor = true;
      return f;
    });
  }
  void TearDown() override {
    RegistoJanelas::defineVerificador({});
    GestorListagensDb::TearDown();
  }
  void grava(const QString &nome, const QByteArray &conteudo) {
    QFile f(pasta.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }
  QTemporaryDir pasta;
  ScriptedDialogs dialogos;
};

} // namespace

TEST_P(ImportacaoDialogo, FilesOfAnotherKindOrDamagedAreNamedAndNothingIsLost) {
  ASSERT_TRUE(conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem) VALUES (5, 'Cinco', 0)")));
  FicheiroListagem nova, existente;
  nova.definicao = definicao(40, s("Quarenta"), s("SELECT 40"));
  existente.definicao = definicao(5, s("Outra cinco"), s("SELECT 5"));
  grava(s("a_nova.cfS"), Escreve(nova));
  grava(s("b_desenho.CFS"), "{\"format\": \"qv-desenho-listagem\", \"version\": 1}");
  grava(s("c_estragado.cfs"), Escreve(nova).left(60));
  grava(s("d_existente.cfS"), Escreve(existente));
  grava(s("e_outro.txt"), "nada");
  frm2004ListaImport d(*conn);
  d.MostraPasta(pasta.path());
  auto *lista = d.findChild<QListWidget *>(s("EcrFile"));
  ASSERT_EQ(lista->count(), 4) << "the files ending in .cfs, whatever their case";
  // A folder that is not there: said, and the files of the folder before stay.
  dialogos.acknowledge(s("DRIVE SELECCIONADO É INVÁLIDO."));
  d.MostraPasta(pasta.filePath(s("nao_existe")));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista->count(), 4);
  dialogos.clear();
  d.MostraFicheiro(1);
  EXPECT_EQ(d.TituloMostrado(), s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO"));
  EXPECT_EQ(d.Estado(), s("#N/D#"));
  d.MostraFicheiro(3);
  EXPECT_EQ(d.Estado(), s("JÁ EXISTE UMA LISTAGEM COM ESTE NÚMERO"));

  // Only the new ones of those chosen, without asking: the existing one counts as done.
  d.findChild<QCheckBox *>(s("chkConf"))->setChecked(false);
  for (int i = 0; i < lista->count(); ++i)
    lista->item(i)->setSelected(true);
  dialogos.acknowledge(s("RESUMO DE IMPORTAÇÃO"));
  d.ImportarSeleccionadas();
  ASSERT_EQ(dialogos.messages().size(), 1);
  const QString resumo = dialogos.messages().first().text;
  EXPECT_TRUE(resumo.contains(s("Listagens Selecionadas........:4\r"))) << resumo.toStdString();
  EXPECT_TRUE(resumo.contains(s("Importações Inválidas.........:2\r")));
  EXPECT_TRUE(resumo.contains(s("Importações Já Efectuadas.....:1\r")));
  EXPECT_TRUE(resumo.contains(s("Listagens Importadas..........:1\r")));
  EXPECT_TRUE(resumo.contains(s("b_desenho.CFS: O ficheiro é um desenho de página")));
  EXPECT_TRUE(resumo.contains(s("c_estragado.cfs: FICHEIRO NÃO LEGÍVEL")));
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 5")).toString(), s("Cinco"));
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 40")).toString(), s("Quarenta"));

  // A run that imports nothing ends its summary without a count.
  lista->clearSelection();
  lista->item(1)->setSelected(true);
  dialogos.acknowledge(s("RESUMO DE IMPORTAÇÃO"));
  d.ImportarSeleccionadas();
  EXPECT_TRUE(dialogos.messages().last().text.contains(s("Listagens Importadas..........:\r")))
      << dialogos.messages().last().text.toStdString();
}

// The folder's place: the drive list, the folder list (its parent as "..",
// then its folders: a click lists a folder's files, a double click opens it),
// Enter moving on as Tab.
TEST_P(ImportacaoDialogo, TheDriveAndFolderListsLeadToTheFilesAndEnterMovesOn) {
  ASSERT_TRUE(QDir(pasta.path()).mkpath(s("Sub/Fundo")));
  grava(s("Sub/L00007.cfS"), QByteArray("x"));
  grava(s("L00001.cfS"), QByteArray("x"));
  frm2004ListaImport d(*conn);
  d.MostraPasta(pasta.path());
  auto *drive = d.findChild<QComboBox *>(s("ecrDrive"));
  auto *dir = d.findChild<QListWidget *>(s("EcrDir"));
  auto *ficheiros = d.findChild<QListWidget *>(s("EcrFile"));
  ASSERT_TRUE(drive && dir);
  EXPECT_EQ(drive->count(), QDir::drives().size());
  EXPECT_TRUE(pasta.path().startsWith(drive->currentData().toString()));
  ASSERT_EQ(dir->count(), 2);
  EXPECT_EQ(dir->item(0)->text(), s(".."));
  EXPECT_EQ(dir->item(1)->text(), s("Sub"));
  ASSERT_EQ(ficheiros->count(), 1);
  const QPoint centro = dir->visualItemRect(dir->item(1)).center();
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, centro);
  ASSERT_EQ(ficheiros->count(), 1);
  EXPECT_EQ(ficheiros->item(0)->text(), s("L00007.cfS"));
  EXPECT_EQ(dir->count(), 2) << "a click leaves the folder list where it was";
  QTest::mouseDClick(dir->viewport(), Qt::LeftButton, {}, centro);
  ASSERT_EQ(dir->count(), 2);
  EXPECT_EQ(dir->item(1)->text(), s("Fundo"));
  dir->setFocus();
  QTest::keyClick(dir, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), ficheiros);
}

namespace {

// The scripted answers, and at each question what the dialog shows behind it.
class DialogosComEstado : public ScriptedDialogs {
public:
  std::function<QString()> estado;
  QStringList vistos;
  bool message(const MessageRequest &r) override {
    vistos << (estado ? estado() : QString());
    return ScriptedDialogs::message(r);
  }
};

} // namespace

// A run as the Part's loop has it: the listed files in order, the bar counting
// them, both buttons off; Não passes a listing over, Cancelar ends the run;
// a run with files listed but none chosen sums up nothing; no right of its
// own beyond the manager's menu entry; the row dated by the clock's day.
TEST_P(ImportacaoDialogo, TheRunWalksTheListAnsweringEachQuestionAndCancelEndsIt) {
  RegistoJanelas::defineVerificador([] { return Direitos::Factos{}; });
  const QDate trabalho = Sessao::atual().DataTrabalho;
  Sessao::atual().DataTrabalho = QDate(2019, 5, 2);
  const QString dia = Sessao::atual().relogio->hoje().toString(s("yyyy-MM-dd"));
  for (int n : {11, 12, 13, 14}) {
    FicheiroListagem f;
    f.definicao = definicao(n, s("Lista %1").arg(n), s("SELECT 1"));
    grava(s("L%1.cfS").arg(n), Escreve(f));
  }
  DialogosComEstado vistos;
  frm2004ListaImport d(*conn);
  d.MostraPasta(pasta.path());
  auto *lista = d.findChild<QListWidget *>(s("EcrFile"));
  auto *barra = d.findChild<QProgressBar *>(s("Barra"));
  auto *ok = d.findChild<QPushButton *>(s("OKButton"));
  auto *cancel = d.findChild<QPushButton *>(s("CancelButton"));
  ASSERT_TRUE(barra);
  ASSERT_EQ(lista->count(), 4);
  d.MostraFicheiro(0);
  EXPECT_FALSE(barra->isVisible()) << "the bar shows only while a file is read";
  d.show();
  vistos.estado = [&] {
    const auto sn = [](bool b) { return b ? s("true") : s("false"); };
    return s("%1/%2 ").arg(barra->isVisible() ? barra->value() : -1).arg(barra->maximum()) + sn(ok->isEnabled()) +
           sn(cancel->isEnabled());
  };

  // Files listed, none chosen: no notice, a summary of nothing.
  vistos.acknowledgeExactly(s("RESUMO DE IMPORTAÇÃO\r   Listagens Selecionadas........:\r"
                              "   Listagens Importadas..........:"),
                            s("RESUMO FINAL DE IMPORTAÇÃO"), 1);
  ok->click();
  EXPECT_EQ(vistos.pending(), 0);

  // All four chosen: Não, Sim, Cancelar; the fourth is never reached.
  for (int i = 0; i < lista->count(); ++i)
    lista->item(i)->setSelected(true);
  vistos.clear();
  vistos.vistos.clear();
  vistos.answer(false, s("Confirma a importação da listagem"))
      .answer(true, s("Confirma a importação da listagem"))
      .answerCancel(s("Confirma a importação da listagem"))
      .acknowledge(s("RESUMO DE IMPORTAÇÃO"));
  ok->click();
  EXPECT_EQ(vistos.pending(), 0);
  const auto m = vistos.messages();
  ASSERT_EQ(m.size(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m[i].kind, CV2004RotinasBase::PerguntaSimNaoCancelar);
    EXPECT_EQ(m[i].caption, s("Lista %1").arg(11 + i));
  }
  EXPECT_EQ(vistos.vistos,
            (QStringList{s("1/4 falsefalse"), s("2/4 falsefalse"), s("3/4 falsefalse"), s("3/4 falsefalse")}));
  EXPECT_EQ(m[3].text, s("RESUMO DE IMPORTAÇÃO\r   Listagens Selecionadas........:3\r"
                         "   Importações canceladas........:1\r   Listagens Importadas..........:1"));
  EXPECT_FALSE(barra->isVisible());
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_TRUE(cancel->isEnabled());
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), 1);
  EXPECT_EQ(conn->scalar(s("SELECT ControloData FROM Listagens WHERE NumListagem = 12")).toString(), dia);
  EXPECT_EQ(conn->scalar(s("SELECT Registo FROM Listagens WHERE NumListagem = 12")).toString(), dia);

  // A listing without a number: invalid, and No to going on ends the run.
  FicheiroListagem semNumero;
  semNumero.definicao = definicao(0, s("Antiga"), s("SELECT 1"));
  grava(s("L00000.cfS"), Escreve(semNumero));
  d.MostraPasta(pasta.path());
  lista->item(0)->setSelected(true);
  lista->item(1)->setSelected(true);
  vistos.clear();
  vistos.acknowledgeExactly(s("FICHEIRO VERSÃO ANTERIOR. Continua"), s("Importar Listagens Configuradas"), 7)
      .acknowledge(s("Importações Inválidas.........:1\r   Listagens Importadas..........:"));
  ok->click();
  EXPECT_EQ(vistos.pending(), 0);
  EXPECT_EQ(d.TituloMostrado(), s("LISTAGEM CONFIGURADA EM VERSÃO ANTERIOR"));

  // The look at a file whose number cannot be looked up: the unreadable display.
  ASSERT_TRUE(conn->exec(s("DROP TABLE Listagens")));
  d.MostraFicheiro(1);
  EXPECT_EQ(d.TituloMostrado(), s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO"));
  EXPECT_EQ(d.Estado(), s("#N/D#"));

  // A folder with no listing file: the notice, and nothing else.
  QTemporaryDir vazia;
  d.MostraPasta(vazia.path());
  vistos.clear();
  vistos.acknowledgeExactly(s("NENHUMA LISTAGEM ESTÁ SELECCIONADA."), s("Importar Listagens Configuradas"), 1);
  ok->click();
  EXPECT_EQ(vistos.pending(), 0);
  Sessao::atual().DataTrabalho = trabalho;
}

// The pack dialogs as a clerk drives them: the export offers the year's
// listings and writes the chosen ones after the question; the import lists
// the pack's, refuses an empty choice, writes nothing on No and the chosen
// ones on Yes.
TEST_P(ImportacaoDialogo, APackGoesOutAndComesBackThroughItsDialogs) {
  for (const auto &[n, nome] : {std::pair{7, "Sete"}, std::pair{40, "Quarenta"}})
    ASSERT_TRUE(conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, ConfListagem) VALUES "
                             "(?, ?, 1, ?)"),
                           {n, s(nome), definicao(n, s(nome), s("SELECT 1")).toBlock()}));
  const QString caminho = pasta.filePath(s("pack.qvp"));
  {
    frm2004ListaPack exp(*conn, true);
    exp.EscolheFicheiro(caminho);
    ASSERT_EQ(exp.Lista()->count(), 2);
    EXPECT_EQ(exp.Lista()->item(0)->text(), s("      7 - Sete"));
    auto *todas = exp.findChild<QPushButton *>(s("btSel"));
    todas->click();
    EXPECT_EQ(todas->text(), s("Anular Selecção"));
    EXPECT_EQ(exp.Lista()->selectedItems().size(), 2);
    dialogos.answer(true, s("SE A TABELA EXISTIR NO DESTINO É ELIMINADA."));
    dialogos.acknowledge(s("LISTAGENS EXPORTADAS COM SUCESSO."));
    exp.Executa();
    EXPECT_EQ(dialogos.pending(), 0);
  }
  ASSERT_TRUE(conn->exec(s("DELETE FROM Listagens")));
  frm2004ListaPack imp(*conn, false);
  EXPECT_FALSE(imp.findChild<QPushButton *>(s("OKButton"))->isEnabled());
  imp.EscolheFicheiro(caminho);
  ASSERT_EQ(imp.Lista()->count(), 2);
  dialogos.acknowledge(s("NÃO FORAM SELECCIONADAS LISTAGENS PARA IMPORTAR"));
  imp.Executa();
  imp.Lista()->item(1)->setSelected(true);
  dialogos.answer(false, s("Listagens existentes com o mesmo número serão eliminadas."));
  imp.Executa();
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), 0);
  dialogos.answer(true, s("Listagens existentes com o mesmo número serão eliminadas."));
  dialogos.acknowledge(s("LISTAGENS IMPORTADAS COM SUCESSO."));
  imp.Executa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens")).toString(), s("Quarenta"));
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), 1);
  // Active, the dialog makes the general help the application's; its Help opens it.
  const QString ajudaAntes = DialogService::currentHelpFile(), geralAntes = Sessao::atual().AjudaGeral;
  const auto repoe = qScopeGuard([&] {
    DialogService::setCurrentHelpFile(ajudaAntes);
    Sessao::atual().AjudaGeral = geralAntes;
  });
  Sessao::atual().AjudaGeral = s("CVGeralHelp.chm");
  DialogService::setCurrentHelpFile(s("Produto.chm"));
  imp.show();
  imp.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&imp));
  EXPECT_EQ(DialogService::currentHelpFile(), s("CVGeralHelp.chm"));
  dialogos.clear();
  imp.findChild<QPushButton *>(s("btHelp"))->click();
  ASSERT_EQ(dialogos.helps().size(), 1);
  EXPECT_EQ(dialogos.helps().at(0).text, s("CVGeralHelp.chm"));
}

// The copy as the pack dialogs show it: the table's name and a bar that fills
// as the chosen listings are copied; a copy that fails tells what it could not
// do, then the failure, and changes nothing. No right of their own beyond the
// manager's menu entry.
TEST_P(ImportacaoDialogo, TheCopyShowsItsTableAndBarAndAFailedOneIsToldTwice) {
  RegistoJanelas::defineVerificador([] { return Direitos::Factos{}; });
  for (int n : {7, 40})
    ASSERT_TRUE(conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, ConfListagem) VALUES "
                             "(?, 'L', 1, ?)"),
                           {n, definicao(n, s("L"), s("SELECT 1")).toBlock()}));
  frm2004ListaPack exp(*conn, true);
  auto *tabela = exp.findChild<QLabel *>(s("LBLtAB"));
  ASSERT_TRUE(tabela);
  EXPECT_EQ(tabela->text(), s(" ..."));
  exp.EscolheFicheiro(pasta.filePath(s("pack.qvp")));
  exp.findChild<QPushButton *>(s("btSel"))->click();
  dialogos.answer(true, s("SE A TABELA EXISTIR NO DESTINO É ELIMINADA."))
      .acknowledge(s("LISTAGENS EXPORTADAS COM SUCESSO."));
  exp.Executa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->text(), s("Listagens"));
  auto *barra = exp.findChild<QProgressBar *>(s("Barra"));
  ASSERT_TRUE(barra);
  EXPECT_EQ(barra->maximum(), 2);
  EXPECT_EQ(barra->value(), 2);

  grava(s("mau.qvp"),
        pack({{7, definicao(7, s("Nova"), s("SELECT 7")).toBlock()}, {2, QByteArray("\x0c\x00GridEX", 8)}}));
  frm2004ListaPack imp(*conn, false);
  imp.EscolheFicheiro(pasta.filePath(s("mau.qvp")));
  ASSERT_EQ(imp.Lista()->count(), 2);
  imp.findChild<QPushButton *>(s("btSel"))->click();
  dialogos.clear();
  dialogos.answer(true, s("Listagens existentes com o mesmo número serão eliminadas."))
      .acknowledge(s("nº 2"))
      .answerError(false, s("FALHA AO IMPORTAR LISTAGENS SELECIONADAS"));
  imp.Executa();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().at(1).caption, s("IMPORTAR PACK LISTAGENS"));
  EXPECT_EQ(dialogos.messages().at(1).kind, 1);
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), 2);
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 7")).toString(), s("L"));
}

// A pack file chosen with "Escolher Ficheiro" that cannot be read: said as the
// connection's parameters (its Help on the table copier's help, topic 5000),
// then that it holds no listings; one without the listings table (a pack of
// this program, or an Access file whose tables lack it) says only the latter.
// Either way the dialog offers nothing to import.
TEST_P(ImportacaoDialogo, APackThatCannotBeReadIsToldAndOffersNothing) {
  // The help file in effect while each notice is shown.
  struct Dialogos : ScriptedDialogs {
    QStringList ajudas;
    bool message(const MessageRequest &r) override {
      ajudas << DialogService::currentHelpFile();
      return ScriptedDialogs::message(r);
    }
  };
  const QString ajudaAntes = DialogService::currentHelpFile(), pastaAntes = Sessao::atual().PastaInstalacao;
  const QByteArray caminhoAntes = qgetenv("PATH");
  const auto repoe = qScopeGuard([&] {
    DialogService::setCurrentHelpFile(ajudaAntes);
    Sessao::atual().PastaInstalacao = pastaAntes;
    qputenv("PATH", caminhoAntes);
    CV2004CommonDlg::definirDialogoFicheiro({});
  });
  Sessao::atual().PastaInstalacao = s("/opt/quorvent");
  DialogService::setCurrentHelpFile(s("CVGeralHelp.chm"));
  // A stand-in for mdb-tables on PATH: an Access file whose tables are others.
  QFile programa(pasta.filePath(s("mdb-tables")));
  ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
  programa.write("#!/bin/sh\nprintf '%s\\n' 'Clientes' 'ListagensAntigas'\n");
  programa.close();
  programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("PATH", pasta.path().toLocal8Bit() + ':' + caminhoAntes);
  grava(s("mau.qvp"), "lixo");
  grava(s("sem_tabela.qvp"), "{\"format\": \"qv-pack-listagens\", \"version\": 1}");
  grava(s("antigo.mdb"), "");
  const QString semTabela = s("Base Dados Selecionada sem Tabela de [Listagens] ou sem Listagens");
  struct Caso {
    const char *ficheiro;
    bool parametros;
  };
  for (const Caso &c : {Caso{"mau.qvp", true}, Caso{"sem_tabela.qvp", false}, Caso{"antigo.mdb", false}}) {
    SCOPED_TRACE(c.ficheiro);
    Dialogos vistos;
    frm2004ListaPack d(*conn, false);
    CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = pasta.filePath(s(c.ficheiro));
      return true;
    });
    if (c.parametros)
      vistos.acknowledgeExactly(s("PARAMETROS INCOMPLETOS NA LIGAÇÃO À BASE DE DADOS"), d.windowTitle());
    vistos.acknowledgeExactly(semTabela, s("Corvalume - Zeruvido de Informação Lda"));
    d.findChild<QPushButton *>(s("btFile"))->click();
    EXPECT_EQ(vistos.pending(), 0);
    ASSERT_EQ(vistos.messages().size(), c.parametros ? 2 : 1);
    if (c.parametros) {
      EXPECT_EQ(vistos.messages().at(0).helpId, 5000);
      EXPECT_EQ(vistos.ajudas.at(0), s("/opt/quorvent/CVImpTab.chm"));
    }
    EXPECT_EQ(DialogService::currentHelpFile(), s("CVGeralHelp.chm")) << "the help file before it comes back";
    EXPECT_EQ(d.findChild<QListWidget *>()->count(), 0);
    EXPECT_FALSE(d.findChild<QPushButton *>(s("OKButton"))->isEnabled());
    EXPECT_FALSE(d.findChild<QPushButton *>(s("btSel"))->isEnabled());
  }
}

// The export's list shows a listing 0 without its number ("#######" writes 0 as
// nothing); when the list cannot be read again after a file is chosen, the
// read's failure is followed by what the list lacks, and nothing is offered.
TEST_P(ImportacaoDialogo, TheExportListShowsListingZeroBareAndAFailedReadSaysWhatTheListLacks) {
  const auto repoe = qScopeGuard([] { CV2004CommonDlg::definirDialogoFicheiro({}); });
  for (const auto &[n, nome] : {std::pair{7, "Sete"}, std::pair{0, "Zero"}})
    ASSERT_TRUE(conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, ConfListagem) VALUES "
                             "(?, ?, 1, ?)"),
                           {n, s(nome), definicao(n, s(nome), s("SELECT 1")).toBlock()}));
  frm2004ListaPack exp(*conn, true);
  ASSERT_EQ(exp.Lista()->count(), 2);
  EXPECT_EQ(exp.Lista()->item(0)->text(), s("        - Zero"));
  EXPECT_EQ(exp.Lista()->item(1)->text(), s("      7 - Sete"));
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = pasta.filePath(s("pack.qvp"));
    return true;
  });
  ASSERT_TRUE(conn->exec(s("DROP TABLE Listagens")));
  dialogos.answerError(false, s("FALHA AO LER DADOS DAS LISTAGENS"))
      .acknowledgeExactly(s("Base Dados Selecionada sem Tabela de [Listagens] ou sem Listagens"),
                          s("Corvalume - Zeruvido de Informação Lda"), 1);
  exp.findChild<QPushButton *>(s("btFile"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), 2);
  EXPECT_EQ(dialogos.shown().at(0).what, ScriptedDialogs::Shown::Error) << "the read's failure first";
  EXPECT_EQ(exp.Lista()->count(), 0);
  EXPECT_FALSE(exp.findChild<QPushButton *>(s("OKButton"))->isEnabled());
  EXPECT_FALSE(exp.findChild<QPushButton *>(s("btSel"))->isEnabled());
}

// The program's own pack: the four listings of the menus written where the
// year lacks them (one the company changed stays as it is), each a grid
// listing this program reads; deleted, the pack import of the manager reads
// the shipped pack and brings it back.
TEST_P(ImportacaoDialogo, TheProgramsOwnListingsComeWhereTheyLackAndThePackImportBringsThemBack) {
  const QList<int> numeros{12000, 15000, 16000, 17000};
  QString erro;
  ASSERT_TRUE(InstalaPadrao(*conn, erro)) << erro.toStdString();
  QStringList titulos;
  for (int n : numeros) {
    auto def = DefinitionContainer::fromBlock(
        conn->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = ?"), {n}).toByteArray());
    ASSERT_TRUE(def) << n;
    cls2004ListaProp p;
    ASSERT_TRUE(p.LoadDadosListagem(*def)) << n;
    EXPECT_EQ(p.Numero(), n);
    EXPECT_EQ(p.TipoListagem(), 0) << n;
    EXPECT_FALSE(p.cmdSQL().isEmpty()) << n;
    titulos << p.Titulo();
    EXPECT_EQ(conta(s("SELECT TodosListagem FROM Listagens WHERE NumListagem = %1").arg(n)), 1);
  }
  EXPECT_EQ(titulos, (QStringList{s("Mapas do Seguro"), s("Férias e Faltas no Período"), s("Mapa Anual Férias"),
                                  s("Resumo de Faltas por Funcionário")}));
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), 4);

  // Again, after the company changed one and deleted another: only the deleted one comes back.
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET DescListagem = 'Do cliente' WHERE NumListagem = 12000")));
  ASSERT_TRUE(conn->exec(s("DELETE FROM Listagens WHERE NumListagem = 17000")));
  ASSERT_TRUE(InstalaPadrao(*conn, erro)) << erro.toStdString();
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), 4);
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 12000")).toString(),
            s("Do cliente"));

  // Deleted, and brought back by the pack import from the shipped pack.
  ASSERT_TRUE(conn->exec(s("DELETE FROM Listagens WHERE NumListagem IN (15000, 16000)")));
  frm2004ListaPack d(*conn, false);
  d.EscolheFicheiro(PackPadrao());
  QListWidget *lista = d.Lista();
  ASSERT_EQ(lista->count(), 4);
  for (int i = 0; i < lista->count(); ++i)
    lista->item(i)->setSelected(numeros.mid(1, 2).contains(lista->item(i)->data(Qt::UserRole).toInt()));
  dialogos.answer(true, s("Confirma a importação")).acknowledge(s("LISTAGENS IMPORTADAS COM SUCESSO."));
  d.Executa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens WHERE NumListagem IN (15000, 16000)")), 2);
  EXPECT_EQ(conn->scalar(s("SELECT DescListagem FROM Listagens WHERE NumListagem = 16000")).toString(),
            s("Mapa Anual Férias"));
}

QV_INSTANTIATE_DB_TEST(ImportacaoDialogo);
