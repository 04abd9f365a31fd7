// Opening a new year: the year database made from the catalogue, registered
// in AnosInfo and inside itself, filled from an earlier year and rolled on,
// all or nothing on both engines.
#include "AnoNovoFixture.h"
#include "RotinasAnoNovo.h"
#include "listings/ListingsSchema.h"

#include <QFile>
#include <QMap>
#include <QProgressBar>
#include <QSqlQuery>

// Opens whole new years through cls09GabIniAno and checks what lands in the main database and in
// the new one. A successful run creates the database from the catalogue, optionally copies an
// earlier year and rolls it on, and registers the year in AnosInfo as its last reported step. The
// tests set the company, year, name and origin first, call ExecutarAbertura, then read both
// databases back. Refused or failed runs must leave neither a database nor a registration, so that
// the same name can be used again. Two tests at the end need no database and check the proposed
// name and the moving of dates.
class AnoNovoTest : public AnoNovoBase {};

TEST_P(AnoNovoTest, EmptyYearIsCreatedRegisteredAndListed) {
  // The fixture does not register the listings. This has to come before the opening, since the new
  // database is made from what the catalogue holds at that moment.
  ListingsSchema::registerSchema();
  const QString base = novaBase();
  // A day far from the year being opened, so a date taken from the system clock or from the year
  // could not pass for this one.
  const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  cls09GabIniAno a(relogio);
  a.setEmpresaUsoID(3);
  a.setNumAno(2026);
  a.setNomeBase(base);
  a.setDescricao(QStringLiteral("DADOS DO ANO DE 2026"));
  QStringList passos;
  // The callback collects the step names in order. It captures passos by reference, so the list
  // must live as long as the object may report.
  a.OnOperacao = [&](const QString &p) { passos << p; };
  ASSERT_TRUE(a.ExecutarAbertura()) << a.MsgErro().toStdString();
  EXPECT_EQ(passos.first(), QStringLiteral("Verificar Operação..."));
  EXPECT_EQ(passos.last(), QStringLiteral("Registar base de dados no sistema..."));

  QSqlQuery q;
  // AnosInfo keeps the bare database name in LigacaoCTB, so the registration can be looked up by
  // the name given to the opener.
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT IdEmpCTB, AnoEmpCtb, EstadoCTB, MoedaCTB, FormatoMoedaCTB "
                                         "FROM AnosInfo WHERE LigacaoCTB = ?"),
                          {base}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 3);
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("2026"));
  // State 0 is an open year and currency 1 is the euro. In the format below, the part after the
  // colon is the number of decimals.
  EXPECT_EQ(q.value(2).toInt(), 0);
  EXPECT_EQ(q.value(3).toInt(), 1);
  EXPECT_EQ(q.value(4).toString(), QStringLiteral("#,##0.00:2"));
  // A second row would mean that the year was registered twice.
  EXPECT_FALSE(q.next());
  // Ends the open result on the main connection before the new database is examined.
  q.finish();

  auto c = abre(base);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->tableExists(QStringLiteral("Funcionario")));
  // The new database's schema record is dated by the opener's clock.
  EXPECT_TRUE(SchemaCatalogue::storedCreationDate(*c).toString().startsWith(QStringLiteral("2031-02-28")))
      << SchemaCatalogue::storedCreationDate(*c).toString().toStdString();
  // The shipped IRS tables of the year are in it.
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM IRSMaster WHERE DataIniTab = '2026-01-01'")).toInt(), 11);
  // So are the program's own listings that its menus run.
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Listagens WHERE NumListagem IN (12000, 15000, 16000, "
                                     "17000) AND TodosListagem = 1"))
                .toInt(),
            4);
  // Warnings are kept apart from errors: a run can succeed and still leave some, so an empty list
  // is checked separately.
  EXPECT_TRUE(a.Avisos().isEmpty()) << a.Avisos().join('|').toStdString();
  QSqlQuery r;
  ASSERT_TRUE(c->query(r, QStringLiteral("SELECT FormatoBasePrecoUnitario, FormatoBaseQuantidade FROM ConfigBase "
                                         "WHERE IdConf = 1")));
  ASSERT_TRUE(r.next());
  // The new database carries its own registration as well: the year in this column and the company
  // id, 3, in the next.
  EXPECT_EQ(r.value(0).toString(), QStringLiteral("2026"));
  EXPECT_EQ(r.value(1).toString(), QStringLiteral("3"));

  QList<cls09GabIniAno::AnoRegistado> anos;
  // The opener's own list must show the year at once, and for company 3 nothing else.
  ASSERT_TRUE(a.AnosEmpresa(3, anos));
  ASSERT_EQ(anos.size(), 1);
  EXPECT_EQ(anos.first().ano, QStringLiteral("2026"));
}

TEST_P(AnoNovoTest, CopyFromPreviousYearCarriesRowsAndRollsOn) {
  const QString origem = preparaAnoOrigem();
  // A year whose employee window never opened since its update lacks the identity document's kind.
  ASSERT_TRUE(abre(origem)->exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN DocIdPessoa")));
  const QString base = novaBase();
  cls09GabIniAno a(testdb::relogio());
  a.setEmpresaUsoID(1);
  a.setNumAno(2026);
  a.setNomeBase(base);
  a.setCopiarAno(true);
  a.setAnoOrigem(QStringLiteral("2025"));
  // Collects the names that OnTabela reports; the last one tells the progress bar's handler which
  // table it is counting.
  QStringList tabelas;
  // The rows bar of each table: its maximum and the last value it reached.
  QProgressBar barra;
  QMap<QString, QPair<int, int>> linhas;
  // Each change overwrites the entry of the current table, so the last value reached is what
  // remains. Changes that come before the first table name are ignored, because constLast needs a
  // list that is not empty.
  QObject::connect(&barra, &QProgressBar::valueChanged, [&](int v) {
    if (!tabelas.isEmpty())
      linhas[tabelas.constLast()] = {barra.maximum(), v};
  });
  // The opener gets a plain pointer, so the bar stays owned by the test and must outlive the run.
  a.ObjBarra = &barra;
  a.OnTabela = [&](const QString &t) { tabelas << t; };
  ASSERT_TRUE(a.ExecutarAbertura()) << a.MsgErro().toStdString();
  // The origin database is found from the company and the year alone; the test never passes its
  // name.
  EXPECT_EQ(a.BDOrigem(), origem);
  EXPECT_TRUE(tabelas.contains(QStringLiteral("Funcionario")));
  // ConfigBase is the last table copied. The one entry after it is the roll-over, which reports
  // through the same callback.
  EXPECT_EQ(tabelas.indexOf(QStringLiteral("ConfigBase")), tabelas.size() - 2); // then the roll-over
  const int funcionarios = abre(origem)->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toInt();
  // With a single row, a bar counting rows could not be told from one that jumps straight to its
  // end.
  ASSERT_GT(funcionarios, 1);
  EXPECT_EQ(linhas.value(QStringLiteral("Funcionario")), qMakePair(funcionarios, funcionarios))
      << "the bar counts the table's rows, one by one";

  auto c = abre(base);
  ASSERT_TRUE(c);
  // The staff stays with its own ids; the one who left goes with his register entry.
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toInt(), 1);
  // Employee 7 keeps his number. Employee 9 has situation 2, whose ProcessaStatus is '1', and is
  // left behind.
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario")).toInt(), 7);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT DocIdPessoa FROM Funcionario")).toInt(), 0) << "the new year's default";
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Cadastro")).toInt(), 1);
  // Both situations arrive, including the one whose only employee did not.
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Status")).toInt(), 2);
  // The identity goes on after the copied keys.
  const QVariant novo = c->insertReturningId(QStringLiteral("INSERT INTO Funcionario (IdStatus) VALUES (1)"), {},
                                             QStringLiteral("IdPessoa"));
  // The origin's ids were 7 and 9 and only 7 arrived. A number above 9 shows that the id of the
  // one who left is not handed to somebody else.
  EXPECT_GT(novo.toInt(), 9);
  // History emptied, periods moved into 2026 and opened.
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos")).toInt(), 0);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt(), 0);
  QSqlQuery q;
  ASSERT_TRUE(c->query(q, QStringLiteral("SELECT DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, AbertoPeriodo FROM Periodo "
                                         "ORDER BY NumPeriodo")));
  // Each period moves so that its end falls in 2026. The first ends in 2025 and gains one year at
  // both ends, so it still begins in the December before. The third lies wholly in 2024 and gains
  // two, and its February 29 becomes the 28th because 2026 is no leap year.
  const QStringList esperado = {QStringLiteral("2025-12-21 2026-01-20"), QStringLiteral("2026-01-21 2026-02-20"),
                                QStringLiteral("2026-02-01 2026-02-28")};
  for (const QString &e : esperado) {
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString() + ' ' + q.value(1).toString(), e);
    // The origin had 0 in both flags, so the 1 here and below comes from the roll-over and not
    // from the copy.
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 1);
  }
  q.finish();
  // Slip numbers restart; the new year's legal values; registered for 2026.
  QSqlQuery r;
  ASSERT_TRUE(c->query(r, QStringLiteral("SELECT NumUltRecibo, RemBaseMinima, FormatoBasePrecoUnitario, "
                                         "FormatoBaseQuantidade FROM ConfigBase WHERE IdConf = 1")));
  ASSERT_TRUE(r.next());
  // The origin had reached slip 41.
  EXPECT_EQ(r.value(0).toInt(), 0);
  // The expected wage is read from the table of legal values instead of being written here. The
  // origin's 870 was copied with ConfigBase, so the roll-over must have replaced it.
  const auto legais = ValoresLegais::doAno(2026);
  ASSERT_TRUE(legais.has_value());
  EXPECT_EQ(Money::fromVariant(r.value(1)), legais->salarioMinimo);
  EXPECT_EQ(r.value(2).toString(), QStringLiteral("2026"));
  EXPECT_EQ(r.value(3).toString(), QStringLiteral("1"));
  r.finish();
  // The national holidays of the new periods are in the calendar, stamped by the opener's clock.
  EXPECT_GT(c->scalar(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa")).toInt(), 0);
  // Counts the holidays with a stamp other than the clock's day. Zero says something only because
  // the check above found rows.
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa WHERE Registo <> ? OR ControloData <> ?"),
                      {testdb::relogio().hoje(), testdb::relogio().hoje()})
                .toInt(),
            0);
  EXPECT_TRUE(a.Avisos().isEmpty()) << a.Avisos().join('|').toStdString();
  // The origin is untouched.
  auto o = abre(origem);
  // The slips are emptied in the new year only, so the origin's one must still be there.
  EXPECT_EQ(o->scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos")).toInt(), 1);
}

TEST_P(AnoNovoTest, AYearAfterTheTableTakesTheLastValuesAndOneBeforeItSaysSo) {
  preparaAnoOrigem();
  // Opens a copy of 2025 for the given year and hands the opener back, so that its warnings and
  // database name can be read. It uses EXPECT because a failing ASSERT returns without a value,
  // which a lambda with a result cannot do. The year must not be 2025, which company 1 already
  // has.
  const auto abreAnoNovo = [&](int ano) {
    auto a = std::make_unique<cls09GabIniAno>(testdb::relogio());
    a->setEmpresaUsoID(1);
    a->setNumAno(ano);
    a->setNomeBase(novaBase());
    a->setCopiarAno(true);
    a->setAnoOrigem(QStringLiteral("2025"));
    EXPECT_TRUE(a->ExecutarAbertura()) << a->MsgErro().toStdString();
    return a;
  };
  // The year after the table's last one has no entry of its own, yet it opens without a warning.
  const auto seguinte = abreAnoNovo(ValoresLegais::ultimoAno() + 1);
  EXPECT_TRUE(seguinte->Avisos().isEmpty()) << seguinte->Avisos().join('|').toStdString();
  auto c = abre(seguinte->NomeBase());
  ASSERT_TRUE(c);
  QSqlQuery r;
  ASSERT_TRUE(c->query(r, QStringLiteral("SELECT RemBaseMinima, SobreTxIRS FROM ConfigBase WHERE IdConf = 1")));
  ASSERT_TRUE(r.next());
  // The last known wage, 920, goes on being used; the origin's 870 would mean that the roll-over
  // had left the copied row alone.
  EXPECT_EQ(Money::fromVariant(r.value(0)), Money::fromInt(920));
  EXPECT_EQ(Money::fromVariant(r.value(1)), Money());
  r.finish();

  // Before the first year there is nothing to fall back on. The opening still succeeds, as the
  // lambda checks, but leaves a warning.
  const auto anterior = abreAnoNovo(ValoresLegais::primeiroAno() - 1);
  ASSERT_FALSE(anterior->Avisos().isEmpty());
  EXPECT_TRUE(anterior->Avisos().first().contains(QStringLiteral("Não existem valores legais")));
}

TEST_P(AnoNovoTest, FailedCopyLeavesNothingAndARepeatSucceeds) {
  const QString origem = preparaAnoOrigem();
  const QString base = novaBase();
  // The copy fails only at Periodo, by which time the new database has been made and has to be
  // removed again.
  duplicaTabela(origem, QStringLiteral("Periodo"));
  cls09GabIniAno a(testdb::relogio());
  a.setEmpresaUsoID(1);
  a.setNumAno(2026);
  a.setNomeBase(base);
  a.setCopiarAno(true);
  a.setAnoOrigem(QStringLiteral("2025"));
  EXPECT_FALSE(a.ExecutarAbertura());
  EXPECT_TRUE(a.MsgErro().startsWith(QStringLiteral("FALHA AO IMPORTAR TABELA:Periodo"))) << a.MsgErro().toStdString();
  // The first line of the message names the table. A line break at a position above 0 means that a
  // second line follows it.
  EXPECT_GT(a.MsgErro().indexOf(QLatin1Char('\n')), 0) << "the copier's reason follows";
  EXPECT_FALSE(conn->databaseExists(base));
  EXPECT_EQ(linhasAnosInfo(base), 0);

  repoeTabela(origem, QStringLiteral("Periodo"));
  // The same object runs again under the same name, so a failed run must leave nothing in either
  // that stands in the way of the next.
  ASSERT_TRUE(a.ExecutarAbertura()) << a.MsgErro().toStdString();
  EXPECT_TRUE(conn->databaseExists(base));
  EXPECT_EQ(linhasAnosInfo(base), 1);
  auto c = abre(base);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Periodo")).toInt(), 3);
}

// A source year without its configuration row: the roll-over's update finds
// no row, and the registration writes row 1 with the year and the company only.
TEST_P(AnoNovoTest, ACopyWithoutAConfigurationRowGetsTheRegistrationOnly) {
  const QString origem = preparaAnoOrigem();
  // The copy therefore brings no row into ConfigBase, and an update that matches no row is not an
  // error.
  ASSERT_TRUE(abre(origem)->exec(QStringLiteral("DELETE FROM ConfigBase")));
  const QString base = novaBase();
  cls09GabIniAno a(testdb::relogio());
  a.setEmpresaUsoID(1);
  a.setNumAno(2026);
  a.setNomeBase(base);
  a.setCopiarAno(true);
  a.setAnoOrigem(QStringLiteral("2025"));
  ASSERT_TRUE(a.ExecutarAbertura()) << a.MsgErro().toStdString();
  auto c = abre(base);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM ConfigBase")).toInt(), 1);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT FormatoBasePrecoUnitario FROM ConfigBase WHERE IdConf = 1")).toString(),
            QStringLiteral("2026"));
  const auto legais = ValoresLegais::doAno(2026);
  ASSERT_TRUE(legais.has_value());
  // The legal wage must not be there: had the roll-over inserted a row instead of only updating
  // one, it would be.
  EXPECT_NE(Money::fromVariant(c->scalar(QStringLiteral("SELECT RemBaseMinima FROM ConfigBase WHERE IdConf = 1"))),
            legais->salarioMinimo);
}

TEST_P(AnoNovoTest, BadInputIsRefusedWithNothingMade) {
  // The one year that exists beforehand. It serves both the case of a year already taken and the
  // case of a name already taken.
  const QString existente = novaBase();
  ASSERT_TRUE(abreAno(1, 2025, existente));
  struct Caso {
    int ano;
    QString nome;
    bool copiar;
    QString anoOrigem;
    QString mensagem;
  };
  // Each case has a single fault. The first five fail on the name: forbidden characters, then
  // reserved words or a reserved prefix. The sixth has a free name but a year that company 1
  // already has, and the seventh the reverse. The last two ask for a copy without an origin year,
  // or with one that is not registered.
  const QList<Caso> casos = {
      {2026, QStringLiteral("ano 2026"), false, {}, QStringLiteral("Nome inválido para a Base de Dados")},
      {2026, QStringLiteral("x;DROP"), false, {}, QStringLiteral("Nome inválido para a Base de Dados")},
      {2026, QStringLiteral("public"), false, {}, QStringLiteral("está reservado")},
      {2026, QStringLiteral("pg_ano"), false, {}, QStringLiteral("está reservado")},
      {2026, QStringLiteral("main"), false, {}, QStringLiteral("está reservado")},
      {2025, QStringLiteral("qv_outro2025"), false, {}, QStringLiteral("Ano já existente.")},
      {2026, existente, false, {}, QStringLiteral("já existe. Indique outro nome.")},
      {2026, QStringLiteral("qv_sem_origem"), true, {}, QStringLiteral("ANO ORIGEM NÃO ESTÁ SELECCIONADO")},
      {2026, QStringLiteral("qv_sem_origem"), true, QStringLiteral("2019"),
       QStringLiteral("INFORMAÇÃO DE ANO ORIGEM NÃO ENCONTRADA")},
  };
  for (const Caso &k : casos) {
    cls09GabIniAno a(testdb::relogio());
    a.setEmpresaUsoID(1);
    a.setNumAno(k.ano);
    a.setNomeBase(k.nome);
    a.setCopiarAno(k.copiar);
    a.setAnoOrigem(k.anoOrigem);
    EXPECT_FALSE(a.ExecutarAbertura()) << k.nome.toStdString();
    EXPECT_TRUE(a.MsgErro().contains(k.mensagem)) << a.MsgErro().toStdString();
    // These two names are left out because a database may rightly exist under them: existente was
    // made above, and public is a name that the server has by itself.
    if (k.nome != existente && k.nome != QLatin1String("public")) {
      EXPECT_FALSE(conn->databaseExists(k.nome)) << k.nome.toStdString();
      EXPECT_EQ(linhasAnosInfo(k.nome), 0);
    }
  }
  // Only the year opened at the start is registered, so none of the refusals left a row.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo")).toInt(), 1);
  // Another company may open the year the first already has.
  EXPECT_TRUE(abreAno(2, 2025, novaBase()));
}

TEST_P(AnoNovoTest, AnotherCompanyMustBeChosenToCopyFromIt) {
  cls09GabIniAno a(testdb::relogio());
  a.setEmpresaUsoID(1);
  a.setNumAno(2026);
  a.setNomeBase(novaBase());
  a.setCopiarAno(true);
  // The origin is to be another company, but none is given. The year 2025 does not exist here
  // either, yet the message speaks of the company.
  a.setOutraEmpresa(true);
  a.setAnoOrigem(QStringLiteral("2025"));
  EXPECT_FALSE(a.ExecutarAbertura());
  EXPECT_EQ(a.MsgErro(), QStringLiteral("EMPRESA ORIGEM NÃO ESTÁ SELECCIONADA"));
}

TEST_P(AnoNovoTest, AFileLeftByAStoppedCreationDoesNotBlockItsName) {
  // An unregistered database that holds anything is still refused.
  const QString cheia = novaBase();
  {
    // The database does not exist yet, hence the last argument, which the fixture's abre leaves
    // out. The block closes the connection before the opening is tried.
    auto c = DbConnection::open(testdb::connectionString(engine(), cheia), {}, nullptr, true);
    ASSERT_TRUE(c && c->exec(QStringLiteral("CREATE TABLE Notas (Texto VARCHAR(10))")));
  }
  QString erro;
  EXPECT_FALSE(abreAno(1, 2026, cheia, &erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("já existe"))) << erro.toStdString();
  if (engine() != DbEngine::SQLite)
    return; // on the server the schema is made inside the creation's transaction: nothing stays
  // The path of the file behind the name is needed, because the leftovers are made by hand on
  // disk.
  DbConnectionInfo info;
  ASSERT_TRUE(DbConnectionInfo::parse(testdb::connectionString(engine(), novaBase()), info));
  const QString ficheiro = info.sqliteFileFor();
  // What a creation killed before its commit leaves: an empty file, or the
  // file with the journal of the transaction that never committed.
  {
    // The files are copied while the transaction is still open, which gives the state that a
    // killed process would leave. The rollback then ends the real transaction, and the copies keep
    // the unfinished one.
    auto c = DbConnection::open(info, {}, nullptr, true);
    ASSERT_TRUE(c && c->begin() && c->exec(QStringLiteral("CREATE TABLE Meio (A INTEGER)")));
    ASSERT_TRUE(c->exec(QStringLiteral("CREATE TABLE Outra (B INTEGER)")));
    // QFile::copy does not overwrite, so copies left by an earlier run would make it fail.
    QFile::remove(ficheiro + QStringLiteral(".copia"));
    QFile::remove(ficheiro + QStringLiteral(".copia-journal"));
    ASSERT_TRUE(QFile::copy(ficheiro, ficheiro + QStringLiteral(".copia")));
    // The journal is copied only if the engine has written it to disk by now.
    if (QFile::exists(ficheiro + QStringLiteral("-journal"))) {
      ASSERT_TRUE(QFile::copy(ficheiro + QStringLiteral("-journal"), ficheiro + QStringLiteral(".copia-journal")));
    }
    c->rollback();
  }
  // The empty file comes first and the interrupted one second. Both rounds use the same name.
  for (bool comDiario : {false, true}) {
    SCOPED_TRACE(comDiario);
    // Clears the path; in the second round this removes the year that the first one made.
    QFile::remove(ficheiro);
    if (comDiario) {
      ASSERT_TRUE(QFile::rename(ficheiro + QStringLiteral(".copia"), ficheiro));
      // SQLite finds an unfinished journal by its name, the database file's with "-journal" added,
      // so the two must be renamed alike. The result is not checked because there may be no
      // journal.
      QFile::rename(ficheiro + QStringLiteral(".copia-journal"), ficheiro + QStringLiteral("-journal"));
    } else {
      // Opening for writing creates the file with no bytes in it, and leaving the block closes it.
      QFile vazio(ficheiro);
      ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(abreAno(1, comDiario ? 2027 : 2026, info.database, &erro)) << erro.toStdString();
    EXPECT_EQ(linhasAnosInfo(info.database), 1);
    EXPECT_TRUE(abre(info.database)->tableExists(QStringLiteral("ConfigBase")));
    // Without its registration, the next round starts again from a database file that no year
    // refers to.
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM AnosInfo WHERE LigacaoCTB = ?"), {info.database}));
  }
}

QV_INSTANTIATE_DB_TEST(AnoNovoTest);

TEST(AnoNovoNome, PatternPlaceholders) {
  struct Caso {
    QString padrao, esperado;
  };
  // An empty pattern gives the default form, and one that begins with an underscore gets QVT in
  // front. Upper and lower case letters work alike, and a placeholder may appear twice. The number
  // loses its blanks: "123 456 789" becomes 123456789. An unknown letter, or a blank inside the
  // brackets, leaves the text as it stands.
  const QList<Caso> casos = {
      {QString(), QStringLiteral("QVT_0001_2026")},
      {QStringLiteral("_[$c]_[$a]"), QStringLiteral("QVT_0001_2026")},
      {QStringLiteral("P[$N]_[$A]_[$A]"), QStringLiteral("P123456789_2026_2026")},
      {QStringLiteral("Q[$x][$ A]"), QStringLiteral("Q[$x][$ A]")},
  };
  for (const Caso &k : casos)
    EXPECT_EQ(cls09GabIniAno::NomeProposto(k.padrao, 2026, QStringLiteral("0001"), QStringLiteral("123 456 789")),
              k.esperado);
}

TEST(AnoNovoPeriodos, DatesMoveIntoTheYear) {
  // Only the year changes as long as the day exists in the new one. February 29 becomes the 28th
  // in 2027 but stays in 2028, which is a leap year.
  EXPECT_EQ(RotinasAnoNovo::DataNoAno(QStringLiteral("2025-12-21"), 2026), QStringLiteral("2026-12-21"));
  EXPECT_EQ(RotinasAnoNovo::DataNoAno(QStringLiteral("2024-02-29"), 2027), QStringLiteral("2027-02-28"));
  EXPECT_EQ(RotinasAnoNovo::DataNoAno(QStringLiteral("2024-02-29"), 2028), QStringLiteral("2028-02-29"));
}
