// The listings' structures step on both engines: a year whose listings lack
// the 2006 columns, with listings of the older row form in `Listagens` and in
// an older `Mapas` table, comes out with every older listing stored as a
// definition (its SQL kept only there, version "2006.1.1", today's date) and
// the grid views of a listing up to number 2000 under its own number; a
// listing of the current form, and the views of listing 2001, stay as they
// were; a second run finds the step done.
#include "dbupdate/ListagensAntigas.h"
#include "dbupdate/MotorActualizacao.h"
#include "dbupdate/cls08AltBD.h"

#include "DescricaoBase.h"
#include "core/Sessao.h"
#include "listings/cls2004ListaProp.h"
#include "platform/db/DbConnection.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/testsupport/TestDb.h"

namespace {

class ListagensAntigasTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    sessao.relogio = &testdb::relogio();
    Sessao::definir(&sessao);
    QString erro;
    ASSERT_TRUE(cat().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  const SchemaCatalogue &cat() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << sql.toStdString() << " " << conn->lastError().toStdString();
  }
  QVariant valor(const QString &sql) { return conn->scalar(sql); }
  // The listing's definition as a listing window reads it back.
  cls2004ListaProp definicao(const QString &tabela, int numero) {
    cls2004ListaProp p;
    const QByteArray bloco =
        conn->scalar(QStringLiteral("SELECT ConfListagem FROM %1 WHERE NumListagem = %2").arg(tabela).arg(numero))
            .toByteArray();
    auto dc = DefinitionContainer::fromBlock(bloco);
    EXPECT_TRUE(dc.has_value()) << tabela.toStdString() << " " << numero;
    if (dc)
      p.LoadDadosListagem(*dc);
    return p;
  }
  Sessao sessao;
};

TEST_P(ListagensAntigasTest, OlderListingsBecomeDefinitionsAndTheirViewsMoveToTheirNumber) {
  for (const char *c : {"AlertaListagem", "TipoResListagem", "ResultListagem", "OperacaoListagem", "MsgListagem",
                        "FiltroListagem", "VersaoListagem", "DataListagem"})
    exec(QStringLiteral("ALTER TABLE Listagens DROP COLUMN %1").arg(QLatin1String(c)));
  const QString insere = QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, RefListagem, SQLListagem, "
                                        "MenuListagem, NomeMenuListagem, TemListagem) VALUES (?, ?, ?, ?, ?, ?, ?)");
  exec(insere, {7, QStringLiteral("Mapa de férias "), QStringLiteral("Férias"),
                QStringLiteral(" SELECT NumPessoa FROM Funcionario"), 2, QStringLiteral("Férias"), 0});
  exec(insere, {2001, QStringLiteral("Outra"), QString(), QStringLiteral("SELECT 1"), 0, QString(), 0});
  exec(insere, {9, QStringLiteral("Nova"), QString(), QStringLiteral("SELECT 2"), 0, QString(), 1});
  // The last number whose views move, with the screen and the sub-subject it opens on.
  exec(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, SubRefListagem, FormListagem, SQLListagem, "
                      "TemListagem) VALUES (2000, 'Limite', ' Mensal ', 12, 'SELECT 2000', 0)"));
  // An older maps table, as a database of an earlier version still holds it.
  const DbDialect &d = conn->dialect();
  exec(QStringLiteral("CREATE TABLE Mapas (NumListagem %1, DescListagem %2, SQLListagem %3, ConfListagem %4, "
                      "TemListagem %5)")
           .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::Text, 100), d.typeName(ColumnType::Text, 4000),
                d.typeName(ColumnType::Blob), d.typeName(ColumnType::SmallInt)));
  exec(QStringLiteral("INSERT INTO Mapas (NumListagem, DescListagem, SQLListagem, TemListagem) VALUES (3, 'Mapa "
                      "de pessoal', 'SELECT 3', 0)"));
  for (int forma : {30007, 32001, 30009, 30003, 32000})
    exec(QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, DescLayout) VALUES (?, 0, ?)"),
         {forma, QString::number(forma)});

  EXPECT_EQ(MotorActualizacao::sonda(*conn, cat(), passo(40)).estado, MotorActualizacao::Estado::Necessario);
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(40));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();

  const cls2004ListaProp p = definicao(QStringLiteral("Listagens"), 7);
  EXPECT_EQ(p.Titulo(), QStringLiteral("Mapa de férias"));
  EXPECT_EQ(p.cmdSQL(), QStringLiteral("SELECT NumPessoa FROM Funcionario"));
  EXPECT_EQ(p.Referente(), QStringLiteral("Férias"));
  EXPECT_EQ(p.Menu(), 2);
  EXPECT_EQ(p.Versao(), QStringLiteral("2006.1.1"));
  EXPECT_EQ(p.AutorCopyright(), QStringLiteral("Importação/Conversão"));
  EXPECT_EQ(p.Numero(), 7);
  EXPECT_EQ(p.NomeMenu(), QStringLiteral("Férias"));
  const cls2004ListaProp limite = definicao(QStringLiteral("Listagens"), 2000);
  EXPECT_EQ(limite.EcraDestino(), 12);
  EXPECT_EQ(limite.SubGrupo(), QStringLiteral("Mensal"));
  EXPECT_EQ(limite.Numero(), 2000);
  EXPECT_EQ(valor(QStringLiteral("SELECT SQLListagem FROM Listagens WHERE NumListagem = 7")).toString(),
            QStringLiteral(" "));
  EXPECT_EQ(valor(QStringLiteral("SELECT VersaoListagem FROM Listagens WHERE NumListagem = 7")).toString(),
            QStringLiteral("2006.1.1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DataListagem FROM Listagens WHERE NumListagem = 7")).toString(),
            QStringLiteral("2031-02-28"));
  EXPECT_EQ(valor(QStringLiteral("SELECT TemListagem FROM Listagens WHERE NumListagem = 7")).toInt(), 0);
  // A listing of the current form is left as it was.
  EXPECT_EQ(valor(QStringLiteral("SELECT SQLListagem FROM Listagens WHERE NumListagem = 9")).toString(),
            QStringLiteral("SELECT 2"));
  EXPECT_TRUE(valor(QStringLiteral("SELECT VersaoListagem FROM Listagens WHERE NumListagem = 9")).isNull());
  // The views: listing 7's under 7 for the listings table, 2001's where they were.
  struct Vista {
    const char *desc;
    int forma, uso;
  };
  for (const Vista &v : {Vista{"30007", 7, 1}, Vista{"32001", 32001, 0}, Vista{"30009", 30009, 0}, Vista{"30003", 3, 2},
                         Vista{"32000", 2000, 1}}) {
    EXPECT_EQ(
        valor(QStringLiteral("SELECT IdForm FROM Layout WHERE DescLayout = '%1'").arg(QLatin1String(v.desc))).toInt(),
        v.forma)
        << v.desc;
    EXPECT_EQ(valor(QStringLiteral("SELECT UsoLayout FROM Layout WHERE DescLayout = '%1'").arg(QLatin1String(v.desc)))
                  .toInt(),
              v.uso)
        << v.desc;
  }
  // The maps table got the 2006 columns and its listing was converted.
  EXPECT_EQ(valor(QStringLiteral("SELECT AlertaListagem FROM Mapas")).toInt(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT VersaoListagem FROM Mapas")).toString(), QStringLiteral("2006.1.1"));
  EXPECT_EQ(definicao(QStringLiteral("Mapas"), 3).cmdSQL(), QStringLiteral("SELECT 3"));

  // Run again: done, nothing converted twice.
  const auto outra = MotorActualizacao::executa(*conn, cat(), passo(40));
  EXPECT_TRUE(outra.ok);
  EXPECT_TRUE(outra.jaFeito);
  EXPECT_EQ(valor(QStringLiteral("SELECT IdForm FROM Layout WHERE DescLayout = '30007'")).toInt(), 7);
}

// A listing that cannot be written back undoes the whole step: the columns,
// the converted rows and the moved views.
TEST_P(ListagensAntigasTest, AConversionThatFailsLeavesTheYearAsItWas) {
  exec(QStringLiteral("ALTER TABLE Listagens DROP COLUMN MsgListagem"));
  exec(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, SQLListagem, TemListagem) VALUES (5, 'A', "
                      "'SELECT 5', 0)"));
  exec(QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, DescLayout) VALUES (30005, 0, 'v')"));
  // An older maps table without the SQL column its converted rows clear.
  exec(QStringLiteral("CREATE TABLE Mapas (NumListagem %1, ConfListagem %2, TemListagem %1)")
           .arg(conn->dialect().typeName(ColumnType::Integer), conn->dialect().typeName(ColumnType::Blob)));
  exec(QStringLiteral("INSERT INTO Mapas (NumListagem, TemListagem) VALUES (4, 0)"));
  const auto antes = descreve(*conn);
  const auto r = MotorActualizacao::executa(*conn, cat(), passo(40));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.erro.contains(QStringLiteral("Mapas"))) << r.erro.toStdString();
  EXPECT_EQ(descreve(*conn), antes);
  EXPECT_EQ(valor(QStringLiteral("SELECT SQLListagem FROM Listagens WHERE NumListagem = 5")).toString(),
            QStringLiteral("SELECT 5"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IdForm FROM Layout WHERE DescLayout = 'v'")).toInt(), 30005);
}

// A failure is reported by its phase and statement: a column an older table
// cannot take is the structure's, with its ALTER; a listing that cannot be
// converted, or whose saved views cannot be moved (the views' table missing),
// is the data phase's, with the table's UPDATE. Nothing of the step stays.
TEST_P(ListagensAntigasTest, AFailureIsToldByItsPhaseAndTheTablesStatement) {
  const DbDialect &d = conn->dialect();
  const QString zera = QStringLiteral("UPDATE %1 SET AlertaListagem = 0, TipoResListagem = 0, ResultListagem = 0, "
                                      "OperacaoListagem = 0");
  struct Caso {
    const char *nome;
    std::function<void()> prepara;
    QString limpa; // what the next case must not find
    MotorActualizacao::Fase fase;
    QString instrucao; // the statement's start
  };
  const QList<Caso> casos = {
      {"a listing of an older table that cannot be written back",
       [&] {
         exec(QStringLiteral("CREATE TABLE Mapas (NumListagem %1, ConfListagem %2, TemListagem %1)")
                  .arg(d.typeName(ColumnType::Integer), d.typeName(ColumnType::Blob)));
         exec(QStringLiteral("INSERT INTO Mapas (NumListagem, TemListagem) VALUES (4, 0)"));
       },
       QStringLiteral("DROP TABLE Mapas"), MotorActualizacao::Fase::Actualizar, zera.arg(QStringLiteral("Mapas"))},
      {"a listing whose views have no table to move in",
       [&] {
         exec(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, SQLListagem, TemListagem) VALUES (5, "
                             "'A', 'SELECT 5', 0)"));
         exec(QStringLiteral("DROP TABLE Layout"));
       },
       QStringLiteral("DELETE FROM Listagens"), MotorActualizacao::Fase::Actualizar,
       zera.arg(QStringLiteral("Listagens"))},
      {"an older table that cannot take a column",
       [&] {
         exec(QStringLiteral("CREATE TABLE ListaBase (NumListagem %1, TemListagem %1)")
                  .arg(d.typeName(ColumnType::Integer)));
         exec(QStringLiteral("CREATE VIEW ListaCFG AS SELECT NumListagem, TemListagem FROM ListaBase"));
       },
       QString(), MotorActualizacao::Fase::Criar,
       QStringLiteral("ALTER TABLE %1 ADD").arg(d.quoteIdentifier("ListaCFG"))},
  };
  exec(QStringLiteral("ALTER TABLE Listagens DROP COLUMN MsgListagem"));
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    const auto antes = descreve(*conn);
    const auto r = MotorActualizacao::executa(*conn, cat(), passo(40));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fase, c.fase);
    EXPECT_TRUE(r.instrucao.startsWith(c.instrucao)) << r.instrucao.toStdString();
    EXPECT_EQ(descreve(*conn), antes);
    // What the shared object's error tells: the phase's text and the statement.
    cls08AltBD a;
    a.ConnectionString = testdb::connectionString(engine(), dbName);
    QString info;
    a.OnError = [&](const QString &i, const QString &) { info = i; };
    EXPECT_FALSE(a.FazActListagens(QStringLiteral("Estruturas das Listagens")));
    EXPECT_EQ(info, MotorActualizacao::textoFase(c.fase, true) + r.instrucao) << info.toStdString();
    if (!c.limpa.isEmpty())
      exec(c.limpa);
  }
}

// The shared update object's listings step converts the older listing tables
// the database holds whether or not the listings table is already of the 2006
// form or there at all, and does nothing, telling nothing, where it holds
// none of the four.
TEST_P(ListagensAntigasTest, TheSharedStepConvertsTheOlderTablesBesideOrWithoutTheListingsTable) {
  const DbDialect &d = conn->dialect();
  auto antiga = [&](const char *tabela, int numero) {
    exec(QStringLiteral("CREATE TABLE %1 (NumListagem %2, DescListagem %3, SQLListagem %4, ConfListagem %5, "
                        "TemListagem %6)")
             .arg(QLatin1String(tabela), d.typeName(ColumnType::Integer), d.typeName(ColumnType::Text, 100),
                  d.typeName(ColumnType::Text, 4000), d.typeName(ColumnType::Blob), d.typeName(ColumnType::SmallInt)));
    exec(QStringLiteral("INSERT INTO %1 (NumListagem, DescListagem, SQLListagem, TemListagem) VALUES (?, 'Antiga', "
                        "?, 0)")
             .arg(QLatin1String(tabela)),
         {numero, QStringLiteral("SELECT %1").arg(numero)});
  };
  cls08AltBD a;
  a.ConnectionString = testdb::connectionString(engine(), dbName);
  QStringList eventos;
  a.OnBegin = [&](int m, const QString &t) { eventos << QStringLiteral("begin %1 %2").arg(m).arg(t); };
  a.OnStop = [&](bool ok) { eventos << (ok ? QStringLiteral("stop ok") : QStringLiteral("stop falhou")); };

  // The year's listings table is of the 2006 form; an older maps table beside it is not.
  antiga("Mapas", 3);
  ASSERT_TRUE(a.FazActListagens(QStringLiteral("Estruturas das Listagens")));
  // Each table announced in its turn, once the four are done: the listings table without older listings, then the
  // maps table with its one; each table's own stop last.
  EXPECT_EQ(eventos, (QStringList{"begin 12 Actualizar tabela:Listagens", "stop ok", "stop ok", "stop ok",
                                  "begin 12 Actualizar tabela:Mapas", "stop ok", "begin 1 Converter:Mapas", "stop ok",
                                  "stop ok"}));
  EXPECT_EQ(definicao(QStringLiteral("Mapas"), 3).cmdSQL(), QStringLiteral("SELECT 3"));
  EXPECT_EQ(valor(QStringLiteral("SELECT VersaoListagem FROM Mapas")).toString(), QStringLiteral("2006.1.1"));
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Mapas"), QStringLiteral("MsgListagem")));

  // No listings table at all, an older configuration table only.
  exec(QStringLiteral("DROP TABLE Mapas"));
  exec(QStringLiteral("DROP TABLE Listagens"));
  antiga("ListaCFG", 4);
  ASSERT_TRUE(a.FazActListagens(QStringLiteral("Estruturas das Listagens")));
  EXPECT_EQ(definicao(QStringLiteral("ListaCFG"), 4).cmdSQL(), QStringLiteral("SELECT 4"));
  EXPECT_EQ(valor(QStringLiteral("SELECT AlertaListagem FROM ListaCFG")).toInt(), 0);

  // None of the four.
  exec(QStringLiteral("DROP TABLE ListaCFG"));
  eventos.clear();
  EXPECT_TRUE(a.FazActListagens(QStringLiteral("Estruturas das Listagens")));
  EXPECT_TRUE(eventos.isEmpty()) << eventos.join(QLatin1Char('|')).toStdString();
}

QV_INSTANTIATE_DB_TEST(ListagensAntigasTest);

} // namespace
