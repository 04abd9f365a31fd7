// The register's storage of print models on both engines: a model and its
// block written in one save and read back; a change another workstation made
// since the card was read is not overwritten; a save that cannot be whole
// writes nothing; a model is deleted with its row; a year starts with the two
// integrated models alone, its codes of 10 and its margins small integers.
#include "models/ArmazemModelos.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/cls2004ConfigMapa.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace {

class ArmazemModelosTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    ModelosRecibo::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
  }
  RegistoModelo novo(const QString &codigo) {
    RegistoModelo r;
    r.CodModelo = codigo;
    r.DescModelo = QStringLiteral("Recibo d'oficina");
    ModeloImpressao m;
    m.TipoDoc = ModeloImpressao::TipoPagina;
    ArmazemModelos::Importa(r, m);
    return r;
  }
  const QDate hoje{2026, 3, 20};
};

TEST_P(ArmazemModelosTest, AModelAndItsBlockAreSavedTogetherAndReadBack) {
  ArmazemModelos a(*conn);
  RegistoModelo r = novo(QStringLiteral("OFICINA"));
  QString erro;
  ASSERT_TRUE(a.Grava(r, std::nullopt, QStringLiteral("ANA"), hoje, erro)) << erro.toStdString();
  EXPECT_NE(r.IdModelo, 0);
  const auto lido = a.Le(QStringLiteral(" OFICINA "), erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(*lido, r);
  EXPECT_EQ(lido->TipoModelo, 2);
  EXPECT_EQ(lido->ControloUser, QStringLiteral("ANA"));
  EXPECT_EQ(lido->ControloData, hoje);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescModelo FROM Modelos WHERE CodModelo = 'OFICINA'")).toString(),
            QStringLiteral("Recibo d´oficina"))
      << "a text goes into the statement with its apostrophe as \"´\"";
  ASSERT_TRUE(ArmazemModelos::Modelo(*lido, erro)) << erro.toStdString();
  EXPECT_EQ(a.Lista(erro).size(), 3) << "the two a new year starts with and this one";
  // The block in its binary column as the text's two-byte codes, low byte first.
  {
    const QVariant guardado =
        conn->scalar(QStringLiteral("SELECT ConfModelo FROM Modelos WHERE CodModelo = 'OFICINA'"));
    const QByteArray b = guardado.toByteArray();
    EXPECT_EQ(guardado.typeId(), QMetaType::QByteArray);
    ASSERT_EQ(b.size(), r.ConfModelo.size() * 2);
    EXPECT_EQ(b.at(0), r.ConfModelo.at(0).toLatin1());
    EXPECT_EQ(b.at(1), '\0');
    EXPECT_EQ(b, ModelosRecibo::BlocoGuardado(r.ConfModelo).toByteArray());
  }

  // Updated by another user: the creator stays, the date moves.
  RegistoModelo b = *lido;
  b.DescModelo = QStringLiteral("Outra");
  ASSERT_TRUE(a.Grava(b, lido, QStringLiteral("RUI"), hoje.addDays(1), erro)) << erro.toStdString();
  EXPECT_EQ(b.ControloUser, QStringLiteral("ANA"));
  EXPECT_EQ(b.ControloData, hoje.addDays(1));
}

// An element's text is stored enciphered and read back as typed, by the
// register and by the printing of slips; a model stored while the texts were
// kept in clear is read as it stands by both.
TEST_P(ArmazemModelosTest, ElementTextsAreStoredEncipheredAndOlderClearOnesStillRead) {
  const QString texto = QStringLiteral("Recibo d'oficina nº");
  ModeloImpressao m;
  m.TipoDoc = ModeloImpressao::TipoPagina;
  cls2004EditElemento base;
  base.Largura = 2000;
  base.setAltura(240);
  auto rotulo = cls2004EditElemento::Novo(cls2004EditElemento::Especie::Etiqueta, base, 1, 0xFFFFFF);
  rotulo.texto = texto;
  m.Elementos = {rotulo};
  ArmazemModelos a(*conn);
  QString erro;
  const auto lidoPorAmbos = [&](const QString &codigo) {
    SCOPED_TRACE(codigo.toStdString());
    const auto lido = a.Le(codigo, erro);
    ASSERT_TRUE(lido) << erro.toStdString();
    const auto modelo = ArmazemModelos::Modelo(*lido, erro);
    ASSERT_TRUE(modelo) << erro.toStdString();
    ASSERT_EQ(modelo->Elementos.size(), 1);
    EXPECT_EQ(modelo->Elementos[0].texto, texto);
    cls2004ConfigMapa mapa;
    ASSERT_TRUE(mapa.LoadMapa(codigo, *conn)) << mapa.MsgErro().toStdString();
    EXPECT_EQ(mapa.Definicao().text(QStringLiteral("E4"), QStringLiteral("texto")), texto) << "the slips' printing";
  };
  for (const char *codigo : {"CIFRADO", "ANTIGO"}) {
    RegistoModelo r;
    r.CodModelo = QString::fromLatin1(codigo);
    ArmazemModelos::Importa(r, m);
    ASSERT_TRUE(a.Grava(r, std::nullopt, QStringLiteral("ANA"), hoje, erro)) << erro.toStdString();
  }
  const QString guardado = ModelosRecibo::TextoDoBloco(
      conn->scalar(QStringLiteral("SELECT ConfModelo FROM Modelos WHERE CodModelo = 'CIFRADO'")));
  EXPECT_FALSE(guardado.isEmpty());
  EXPECT_FALSE(guardado.contains(QStringLiteral("oficina"))) << "no text in clear in the table";
  lidoPorAmbos(QStringLiteral("CIFRADO"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Modelos SET ConfModelo = ? WHERE CodModelo = 'ANTIGO'"),
                         {ModelosRecibo::BlocoGuardado(QString::fromUtf8(m.Definicao().toBlock()))}));
  lidoPorAmbos(QStringLiteral("ANTIGO"));
}

// A year that kept the model block as its text in a text column: its update
// makes the column binary and stores each block again as the text's two-byte
// character codes, low byte first, the text whole (accents, "´", a sign
// beyond Latin-1 and one beyond the first 65536, as two codes); the register
// and the slips' printing read the model as before, and a block stays none.
TEST_P(ArmazemModelosTest, AnOlderYearsBlocksKeptAsTextBecomeTheirTwoByteCodes) {
  TableDef antiga = *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Modelos"));
  for (ColumnDef &c : antiga.columns)
    if (c.name == QLatin1String("ConfModelo"))
      c.type = ColumnType::Memo;
  antiga.seeds.clear();
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Modelos")));
  for (const QString &sql : SchemaCatalogue::createStatements(antiga, conn->dialect()))
    ASSERT_TRUE(conn->exec(sql)) << conn->lastError().toStdString();
  const RegistoModelo oficina = novo(QStringLiteral("OFICINA"));
  const QString solto = QStringLiteral("Ação d´oficina € \U0001D11E fim");
  struct Linha {
    const char *codigo;
    int tipo;
    QVariant bloco;
  } const linhas[] = {{"OFICINA", 2, oficina.ConfModelo}, {"SOLTO", 0, solto}, {"VAZIO", 0, QVariant()}};
  for (const Linha &l : linhas)
    ASSERT_TRUE(conn->exec(
        QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo, TipoModelo, MTopModelo, "
                       "MInfModelo, MEsqModelo, MDirModelo, ConfModelo) VALUES (?, 'Antigo', ?, "
                       "560, 560, 560, 0, ?)"),
        {QString::fromLatin1(l.codigo), l.tipo, l.bloco.isNull() ? QVariant(QMetaType(QMetaType::QString)) : l.bloco}))
        << conn->lastError().toStdString();
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 123, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  const auto guardado = [this](const char *codigo) {
    return conn->scalar(QStringLiteral("SELECT ConfModelo FROM Modelos WHERE CodModelo = ?"),
                        {QString::fromLatin1(codigo)});
  };
  const QByteArray b = guardado("SOLTO").toByteArray();
  ASSERT_EQ(b.size(), solto.size() * 2);
  EXPECT_EQ(b.left(6), QByteArray("A\0\xE7\0\xE3\0", 6)) << "\"A\", \"ç\", \"ã\", low byte first";
  const qsizetype euro = solto.indexOf(QChar(0x20AC));
  EXPECT_EQ(b.mid(euro * 2, 2), QByteArray("\xAC\x20", 2));
  EXPECT_EQ(ModelosRecibo::TextoDoBloco(guardado("SOLTO")), solto);
  EXPECT_EQ(guardado("OFICINA").toByteArray(), ModelosRecibo::BlocoGuardado(oficina.ConfModelo).toByteArray());
  EXPECT_TRUE(guardado("VAZIO").isNull());
  ArmazemModelos a(*conn);
  const auto lido = a.Le(QStringLiteral("OFICINA"), erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->ConfModelo, oficina.ConfModelo.trimmed());
  ASSERT_TRUE(ArmazemModelos::Modelo(*lido, erro)) << erro.toStdString();
  cls2004ConfigMapa mapa;
  EXPECT_TRUE(mapa.LoadMapa(QStringLiteral("OFICINA"), *conn)) << mapa.MsgErro().toStdString();
  // A second update finds the column binary and leaves the blocks as they are.
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 123, testdb::relogio()));
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(guardado("SOLTO").toByteArray(), b);
}

// The application's integrated models come first, dated the day the table was
// made and marked as the system's, without margins, block or printer.
TEST_P(ArmazemModelosTest, ANewYearStartsWithTheApplicationsIntegratedModels) {
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT CodModelo FROM Modelos ORDER BY IdModelo")));
  QStringList codigos;
  while (q.next())
    codigos << q.value(0).toString().trimmed();
  EXPECT_EQ(codigos, (QStringList{QStringLiteral("RECBASE"), QStringLiteral("ESPECIAL")}));
  const struct {
    const char *codigo, *descricao;
  } casos[] = {{"RECBASE", "Recibo Standard da Aplicação"}, {"ESPECIAL", "Recibo c/ Previsão de Remunerações a Zero"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.codigo);
    QString erro;
    const auto r = ArmazemModelos(*conn).Le(QString::fromLatin1(c.codigo), erro);
    ASSERT_TRUE(r) << erro.toStdString();
    EXPECT_EQ(r->DescModelo, QString::fromUtf8(c.descricao));
    EXPECT_EQ(r->TipoModelo, 0);
    EXPECT_EQ(r->ControloUser, QStringLiteral("SYS"));
    // The database's day, which may be a day off the workstation's near midnight.
    EXPECT_LE(qAbs(r->Registo.daysTo(QDate::currentDate())), 1) << r->Registo.toString().toStdString();
    EXPECT_EQ(r->ControloData, r->Registo);
    EXPECT_EQ(r->MTopModelo + r->MInfModelo + r->MEsqModelo + r->MDirModelo, 0);
    EXPECT_TRUE(r->ImpressoraModelo.isEmpty());
    EXPECT_TRUE(r->ConfModelo.isEmpty());
  }
}

TEST_P(ArmazemModelosTest, AChangeFromAnotherWorkstationIsNotOverwritten) {
  ArmazemModelos a(*conn);
  RegistoModelo r = novo(QStringLiteral("OFICINA"));
  QString erro;
  ASSERT_TRUE(a.Grava(r, std::nullopt, QStringLiteral("ANA"), hoje, erro));
  const RegistoModelo lidoAqui = r;
  // The other workstation saves first.
  RegistoModelo ali = r;
  ali.DescModelo = QStringLiteral("Mudado ali");
  ASSERT_TRUE(a.Grava(ali, r, QStringLiteral("RUI"), hoje, erro)) << erro.toStdString();
  RegistoModelo aqui = lidoAqui;
  aqui.DescModelo = QStringLiteral("Mudado aqui");
  EXPECT_FALSE(a.Grava(aqui, lidoAqui, QStringLiteral("ANA"), hoje, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("alterado noutro posto"))) << erro.toStdString();
  EXPECT_EQ(a.Le(QStringLiteral("OFICINA"), erro)->DescModelo, QStringLiteral("Mudado ali"));
}

TEST_P(ArmazemModelosTest, ASaveThatCannotBeWholeWritesNothing) {
  ArmazemModelos a(*conn);
  RegistoModelo r = novo(QStringLiteral("OFICINA"));
  QString erro;
  ASSERT_TRUE(a.Grava(r, std::nullopt, QStringLiteral("ANA"), hoje, erro));
  struct Caso {
    const char *nome;
    std::function<void(RegistoModelo &)> muda;
    const char *mensagem;
  } const casos[] = {
      {"a damaged block", [](RegistoModelo &x) { x.ConfModelo = x.ConfModelo.left(40); }, "danificada"},
      {"another model's code", [](RegistoModelo &x) { x.CodModelo = QStringLiteral("recbase"); }, "Já existe"},
      {"a code too long", [](RegistoModelo &x) { x.CodModelo = QStringLiteral("MUITOCOMPRIDO"); }, "10 caracteres"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    RegistoModelo x = r;
    x.DescModelo = QStringLiteral("Não gravado");
    c.muda(x);
    erro.clear();
    EXPECT_FALSE(a.Grava(x, r, QStringLiteral("ANA"), hoje, erro));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    EXPECT_EQ(*a.Le(QStringLiteral("OFICINA"), erro), r) << "the row and its block as they were";
  }
  // A margin below zero is the clerk's to give: it is stored as typed.
  RegistoModelo x = r;
  x.MTopModelo = -120;
  ASSERT_TRUE(a.Grava(x, r, QStringLiteral("ANA"), hoje, erro)) << erro.toStdString();
  EXPECT_EQ(a.Le(QStringLiteral("OFICINA"), erro)->MTopModelo, -120);
}

TEST_P(ArmazemModelosTest, AModelIsDeletedWithItsRow) {
  ArmazemModelos a(*conn);
  QString erro;
  const auto recibo = a.Le(QStringLiteral("ESPECIAL"), erro);
  ASSERT_TRUE(recibo);
  ASSERT_TRUE(a.Elimina(*recibo, erro)) << erro.toStdString();
  EXPECT_FALSE(a.Le(QStringLiteral("ESPECIAL"), erro));
  EXPECT_TRUE(erro.isEmpty());
}

// A year made before the register kept notes gets the column from its update,
// its models kept; the notes are then saved and read back with the model.
TEST_P(ArmazemModelosTest, AnOlderYearGetsTheNotesColumnAndKeepsItsModels) {
  for (const char *sql : {"ALTER TABLE Modelos DROP COLUMN ObsModelo", "ALTER TABLE Modelos DROP COLUMN FlagsModelo"})
    ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << conn->lastError().toStdString();
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 80, testdb::relogio()));
  ArmazemModelos a(*conn);
  QString erro;
  EXPECT_TRUE(a.Lista(erro).isEmpty()) << "the register cannot read a table without its notes";
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(a.Lista(erro).size(), 2) << erro.toStdString();
  RegistoModelo r = novo(QStringLiteral("OFICINA"));
  r.ObsModelo = QStringLiteral("Para a impressora da oficina");
  ASSERT_TRUE(a.Grava(r, std::nullopt, QStringLiteral("ANA"), hoje, erro)) << erro.toStdString();
  EXPECT_EQ(a.Le(QStringLiteral("OFICINA"), erro)->ObsModelo, QStringLiteral("Para a impressora da oficina"));
  r.ObsModelo = QString(251, QLatin1Char('x'));
  EXPECT_FALSE(a.Grava(r, r, QStringLiteral("ANA"), hoje, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("250"))) << erro.toStdString();
}

// The table's columns as a new year makes them: a code of 10, the margins small
// integers defaulting to 0, the kind without a default on the server. A year made with codes of 20 and margins kept as
// texts is brought to them by its update, a margin's number kept and a blank one
// left empty.
TEST_P(ArmazemModelosTest, CodesAreTenWideAndMarginsSmallIntegersAnOlderYearBroughtToThem) {
  const auto tipos = [this] {
    QStringList r;
    for (const char *c : {"CodModelo", "MTopModelo", "MInfModelo", "MEsqModelo", "MDirModelo", "TipoModelo"}) {
      if (conn->engine() == DbEngine::SQLite) {
        QSqlQuery q;
        EXPECT_TRUE(conn->query(q, QStringLiteral("PRAGMA table_info(Modelos)")));
        while (q.next())
          if (q.value(1).toString().compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            r << q.value(2).toString().toUpper() + QLatin1Char('=') + q.value(4).toString();
      } else {
        QSqlQuery q;
        EXPECT_TRUE(conn->query(q,
                                QStringLiteral("SELECT data_type, character_maximum_length, column_default FROM "
                                               "information_schema.columns WHERE table_schema = current_schema() AND "
                                               "table_name = 'modelos' AND column_name = LOWER(?)"),
                                {QString::fromLatin1(c)}));
        if (q.next())
          r << (q.value(0).toString() == QLatin1String("character varying")
                    ? QStringLiteral("VARCHAR(%1)=").arg(q.value(1).toInt())
                    : QStringLiteral("SMALLINT=") + q.value(2).toString().section(QLatin1Char(':'), 0, 0));
      }
    }
    return r;
  };
  // The kind defaults to 0 on the file database only.
  const QStringList esperados{QStringLiteral("VARCHAR(10)="),
                              QStringLiteral("SMALLINT=0"),
                              QStringLiteral("SMALLINT=0"),
                              QStringLiteral("SMALLINT=0"),
                              QStringLiteral("SMALLINT=0"),
                              conn->engine() == DbEngine::SQLite ? QStringLiteral("SMALLINT=0")
                                                                 : QStringLiteral("SMALLINT=")};
  EXPECT_EQ(tipos(), esperados);

  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Modelos")));
  ASSERT_TRUE(conn->exec(
      QStringLiteral("CREATE TABLE Modelos (IdModelo %1, CodModelo VARCHAR(20), DescModelo VARCHAR(50), "
                     "TipoModelo SMALLINT DEFAULT 0, MTopModelo VARCHAR(20), MInfModelo VARCHAR(20), MEsqModelo "
                     "VARCHAR(20), MDirModelo VARCHAR(20), ImpressoraModelo VARCHAR(100), ConfModelo TEXT, ObsModelo "
                     "VARCHAR(250), FlagsModelo VARCHAR(40), Registo VARCHAR(10), ControloUser VARCHAR(10), "
                     "ControloData VARCHAR(10))")
          .arg(conn->engine() == DbEngine::SQLite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                  : QStringLiteral("SERIAL PRIMARY KEY"))))
      << conn->lastError().toStdString();
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo, TipoModelo, MTopModelo, "
                                        "MInfModelo, MEsqModelo, MDirModelo) VALUES ('OFICINA', 'Oficina', 0, "
                                        "'560', ' ', '0', '1440')")))
      << conn->lastError().toStdString();
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 82, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(tipos(), esperados);
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT MTopModelo, MInfModelo, MEsqModelo, MDirModelo FROM Modelos WHERE "
                                            "CodModelo = 'OFICINA'")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 560);
  EXPECT_TRUE(q.value(1).isNull());
  EXPECT_EQ(q.value(2).toInt(), 0);
  EXPECT_EQ(q.value(3).toInt(), 1440);
  const auto lido = ArmazemModelos(*conn).Le(QStringLiteral("OFICINA"), erro);
  ASSERT_TRUE(lido) << erro.toStdString();
  EXPECT_EQ(lido->MTopModelo, 560);
  EXPECT_EQ(lido->MInfModelo, 0);
}

// The key and the code are kept unique by the indexes ChkPrim_Modelos and
// ChkSeg_Modelos, in a new year and in an older one whose code index had
// another name; a second model of the same code is refused.
TEST_P(ArmazemModelosTest, TheKeyAndTheCodeAreUniqueUnderTheirOwnIndexNames) {
  const auto indice = [this](const char *nome) {
    const QString sql = conn->engine() == DbEngine::PostgreSQL
                            ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE LOWER(indexname) = LOWER(?) "
                                             "AND schemaname = current_schema()")
                            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                             "LOWER(name) = LOWER(?)");
    return conn->scalar(sql, {QString::fromLatin1(nome)}).toInt();
  };
  const auto nomes = [&] {
    return std::vector<int>{indice("ChkPrim_Modelos"), indice("ChkSeg_Modelos"), indice("IX_Modelos_Cod")};
  };
  EXPECT_EQ(nomes(), (std::vector<int>{1, 1, 0}));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo) VALUES ('RECBASE', 'Outro')")));
  for (const char *sql : {"DROP INDEX ChkPrim_Modelos", "DROP INDEX ChkSeg_Modelos",
                          "CREATE UNIQUE INDEX IX_Modelos_Cod ON Modelos (CodModelo)"})
    ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << conn->lastError().toStdString();
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 90, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(nomes(), (std::vector<int>{1, 1, 0}));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo) VALUES ('ESPECIAL', 'Outro')")));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Modelos")).toInt(), 2);
}

// A model cannot be stored without a code, in a new year or in an older one
// whose code column took none: there each model without a code gets its key as
// text, or the key and a number where another model holds that code already.
TEST_P(ArmazemModelosTest, AModelWithoutACodeIsRefusedAndAnOlderYearsModelsGetTheirKeys) {
  const auto semCodigoRecusado = [this] {
    EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Modelos (DescModelo) VALUES ('Sem código')")));
    EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo) VALUES (NULL, 'Nulo')")));
    EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo) VALUES ('', 'Vazio')")));
    EXPECT_EQ(
        conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Modelos WHERE CodModelo IS NULL OR CodModelo = ''")).toInt(),
        0);
  };
  semCodigoRecusado();
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Modelos")));
  ASSERT_TRUE(conn->exec(QStringLiteral(
      "CREATE TABLE Modelos (IdModelo INTEGER PRIMARY KEY, CodModelo VARCHAR(10), DescModelo VARCHAR(50))")));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Modelos VALUES (3, NULL, 'Da casa'), (5, '3', 'Três'), "
                                        "(7, NULL, 'Curto'), (8, 'RECBASE', 'Recibo')")));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 140, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  QStringList modelos;
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT IdModelo, CodModelo, DescModelo FROM Modelos ORDER BY IdModelo")));
  while (q.next())
    modelos << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
  EXPECT_EQ(modelos, (QStringList{QStringLiteral("3 3-1 Da casa"), QStringLiteral("5 3 Três"),
                                  QStringLiteral("7 7 Curto"), QStringLiteral("8 RECBASE Recibo")}));
  semCodigoRecusado();
}

QV_INSTANTIATE_DB_TEST(ArmazemModelosTest);

} // namespace
