// The table copier on the four engine pairs: what arrives, what is refused,
// and that a failed copy leaves the destination as it was.
#include "tables/cls2004Tabelas.h"

#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QEvent>
#include <QSqlQuery>
#include <ostream>

namespace {

// Copies tables between two newly opened databases through cls2004Tabelas, for each pairing of
// SQLite and PostgreSQL, and compares the destination with the origin. The fixture owns both
// connections, lends them to the copier and drops the databases afterwards. Cases create their
// tables with criar or plain SQL, call OperacaoTabela, then check the rows, the error text and the
// progress bar. Because one copier serves several calls in a case, later calls also show that an
// earlier failure left it usable. The 19-digit amounts have a server-only case outside the
// fixture.
struct Par {
  DbEngine ori;
  DbEngine dest;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Par; without it a failing case would show the parameter as raw bytes.
void PrintTo(const Par &p, std::ostream *os) {
  *os << testdb::engineName(p.ori).toStdString() << " -> " << testdb::engineName(p.dest).toStdString();
}

class CopiaTabelas : public ::testing::TestWithParam<Par> {
protected:
  void SetUp() override {
    // Checked before anything is opened: a pair needs both engines, so one missing engine skips
    // it.
    if (!testdb::available(GetParam().ori) || !testdb::available(GetParam().dest))
      GTEST_SKIP() << "PostgreSQL not started (run through make test)";
    ori = testdb::openFresh(GetParam().ori, &oriNome);
    dest = testdb::openFresh(GetParam().dest, &destNome);
    ASSERT_TRUE(ori && dest);
    // The copier gets raw pointers; the fixture keeps ownership, and the connections must outlive
    // each call to the copier.
    copia.setAdoOri(ori.get());
    copia.setAdoDest(dest.get());
    // The copier is told the engine by number: 0 for SQLite, 1 for PostgreSQL.
    copia.setTipoBDOri(GetParam().ori == DbEngine::SQLite ? 0 : 1);
    copia.setTipoBDDest(GetParam().dest == DbEngine::SQLite ? 0 : 1);
  }
  // GoogleTest calls this even when SetUp skipped or failed, so the connections may still be null.
  // They are closed first because PostgreSQL refuses to drop a database that has open sessions.
  void TearDown() override {
    ori.reset();
    dest.reset();
    testdb::dropDatabase(GetParam().ori, oriNome);
    testdb::dropDatabase(GetParam().dest, destNome);
  }

  // One definition can yield several statements, each run in turn. The helper returns void because
  // ASSERT_TRUE needs that, and a failure ends only the helper.
  static void criar(DbConnection &c, const TableDef &t) {
    for (const QString &sql : SchemaCatalogue::createStatements(t, c.dialect()))
      ASSERT_TRUE(c.exec(sql)) << sql.toStdString() << ": " << c.lastError().toStdString();
  }

  // A table with a column of every kind the year databases use.
  static TableDef amostra() {
    TableDef t;
    t.name = QStringLiteral("Amostra");
    t.identity(QStringLiteral("IdAmostra"))
        .col(QStringLiteral("Codigo"), ColumnType::SmallInt)
        .col(QStringLiteral("Numero"), ColumnType::Integer)
        .col(QStringLiteral("Grande"), ColumnType::BigInt)
        .col(QStringLiteral("Nome"), ColumnType::Text, 60)
        .col(QStringLiteral("Notas"), ColumnType::Memo)
        .money(QStringLiteral("Valor"));
    // The rate needs a scale as well as a size, so its column is filled in by hand: 9 digits, 2 of
    // them decimals.
    ColumnDef taxa;
    taxa.name = QStringLiteral("Taxa");
    taxa.type = ColumnType::Decimal;
    taxa.size = 9;
    taxa.scale = 2;
    t.columns << taxa;
    t.col(QStringLiteral("Fator"), ColumnType::Double)
        .col(QStringLiteral("Data"), ColumnType::Date)
        .col(QStringLiteral("Imagem"), ColumnType::Blob)
        .col(QStringLiteral("User"), ColumnType::Text, 20);
    return t;
  }

  // All 256 byte values, zero included, so a blob that is cut at a zero byte or treated as text no
  // longer matches.
  static QByteArray todosOsBytes() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
      b.append(char(i));
    return b;
  }

  static void encherAmostra(DbConnection &c) {
    // User is a reserved word in PostgreSQL, so the dialect has to quote it here, and the copier
    // meets the same need.
    const QString ins = QStringLiteral("INSERT INTO Amostra (IdAmostra, Codigo, Numero, Grande, Nome, Notas, Valor, "
                                       "Taxa, Fator, Data, Imagem, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(c.dialect().quoteIdentifier(QStringLiteral("User")));
    // Values chosen to expose a lossy path. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold; 0.1 + 0.2 needs 17 digits; the clef lies outside the 16-bit range of Unicode. In
    // Lisbon 01:30 is skipped on 31 March 2024 and occurs twice on 27 October 2024, so a time zone
    // conversion would show. The keys 5, 9 and 40 have gaps, so renumbered rows would be noticed.
    const QList<QVariantList> linhas = {
        {5, 1, -7, qlonglong(9007199254740993LL), QStringLiteral("D'Ávila ´ \"aspas\" \\n ç€ 𝄞"),
         QStringLiteral("linha 1\nlinha 2; DROP TABLE Amostra; --"), Money::fromRaw(12345678).toVariant(),
         QStringLiteral("12.34"), 0.1 + 0.2, QStringLiteral("2024-03-31 01:30:00"), todosOsBytes(),
         QStringLiteral("ana")},
        {9, 0, 0, 0, QString(""), QVariant(), Money::fromRaw(-1).toVariant(), QStringLiteral("-0.5"), -2.5e10,
         QStringLiteral("2024-10-27 01:30:00"), QVariant(), QVariant()},
        {40, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), Money::fromRaw(999999999999999LL).toVariant(),
         QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("O'Neil")},
    };
    for (const QVariantList &l : linhas)
      ASSERT_TRUE(c.exec(ins, l)) << c.lastError().toStdString();
  }

  // Rows of a table as comparable text, whatever the engine gives back.
  static QStringList ler(DbConnection &c, const QString &tabela, const QStringList &colunas,
                         const QString &ordem = QStringLiteral("IdAmostra")) {
    // Column types come from the sample definition whatever table is read, so the helper also
    // suits copies under another name. A column the definition lacks is read as text.
    const TableDef def = amostra();
    QStringList sel;
    for (const QString &n : colunas) {
      const ColumnDef *cd = def.column(n);
      const QString q = c.dialect().quoteIdentifier(n);
      // The PostgreSQL driver would return a date-time object whose text differs from what SQLite
      // stores, so the server is asked for the text itself.
      sel << (cd && cd->type == ColumnType::Date && c.dialect().isPostgres() ? QStringLiteral("CAST(%1 AS TEXT)").arg(q)
                                                                             : q);
    }
    QSqlQuery q;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(sel.join(", "), tabela, ordem);
    EXPECT_TRUE(c.query(q, sql)) << c.lastError().toStdString();
    QStringList out;
    while (q.next()) {
      QStringList l;
      for (int i = 0; i < colunas.size(); ++i) {
        const QVariant v = q.value(i);
        const ColumnDef *cd = def.column(colunas[i]);
        // Each type gets one spelling for both engines: money and decimals with four places, so
        // 12.34 reads 12.3400; doubles with 17 significant digits, enough to tell any two apart;
        // blobs in hexadecimal. Nulls get a marker of their own so they cannot pass for empty
        // text.
        const ColumnType t = cd ? cd->type : ColumnType::Text;
        if (v.isNull())
          l << QStringLiteral("<nulo>");
        else if (t == ColumnType::Money || t == ColumnType::Decimal)
          l << Money::fromVariant(v).toString(4);
        else if (t == ColumnType::Double)
          l << QString::number(v.toDouble(), 'g', 17);
        else if (t == ColumnType::Blob)
          l << QString::fromLatin1(v.toByteArray().toHex());
        else
          l << v.toString();
      }
      out << l.join(QStringLiteral(" | "));
    }
    return out;
  }

  // Taken from the definition, so a column added to the sample joins the comparisons without
  // further change.
  static QStringList colunasAmostra() {
    QStringList n;
    for (const ColumnDef &c : amostra().columns)
      n << c.name;
    return n;
  }

  // PostgreSQL folds unquoted names to lower case and SQLite keeps them as written, so names are
  // compared in one case.
  static QStringList emMaiusculas(QStringList l) {
    for (QString &s : l)
      s = s.toUpper();
    return l;
  }

  std::unique_ptr<DbConnection> ori;
  std::unique_ptr<DbConnection> dest;
  QString oriNome;
  QString destNome;
  cls2004Tabelas copia;
};

TEST_P(CopiaTabelas, CopiaCompletaSubstituiODestinoComOsValoresExatos) {
  criar(*ori, amostra());
  encherAmostra(*ori);
  // The destination already has an older table of that name: it is replaced.
  ASSERT_TRUE(dest->exec("CREATE TABLE Amostra (Velha INTEGER, Outra VARCHAR(5))"));
  ASSERT_TRUE(dest->exec("INSERT INTO Amostra (Velha, Outra) VALUES (1, 'x')"));

  ASSERT_TRUE(copia.OperacaoTabela("Amostra", "Amostra", cls2004Tabelas::CopiarTabelaCompleta))
      << copia.MsgErro().toStdString();

  EXPECT_EQ(emMaiusculas(dest->columns("Amostra")), emMaiusculas(colunasAmostra()));
  // The expected rows are read from the origin with the same helper, which leaves the copy as the
  // only difference between the two lists.
  const QStringList esperado = ler(*ori, "Amostra", colunasAmostra());
  ASSERT_EQ(esperado.size(), 3);
  EXPECT_EQ(ler(*dest, "Amostra", colunasAmostra()), esperado);
  // Comparing both sides alone would miss a value already lost when the origin was filled or read,
  // so the hardest ones are checked literally. Raw 999999999999999 has four implied decimals and
  // reads 99999999999.9999.
  EXPECT_TRUE(esperado[0].contains(QStringLiteral("D'Ávila ´ \"aspas\" \\n ç€ 𝄞"))) << esperado[0].toStdString();
  EXPECT_TRUE(esperado[0].contains(QStringLiteral("9007199254740993")));
  EXPECT_TRUE(esperado[2].contains(QStringLiteral("99999999999.9999")));

  // The key keeps numbering after the copied rows.
  const QVariant novo =
      dest->insertReturningId("INSERT INTO Amostra (Nome) VALUES (?)", {QStringLiteral("nova")}, "IdAmostra");
  // The highest copied key is 40, so the next is 41, although only three rows arrived.
  EXPECT_EQ(novo.toInt(), 41) << dest->lastError().toStdString();

  // Structure only: the same columns and no row.
  ASSERT_TRUE(copia.OperacaoTabela("Amostra", "AmostraVazia", cls2004Tabelas::CopiarSoEstrutura))
      << copia.MsgErro().toStdString();
  EXPECT_EQ(emMaiusculas(dest->columns("AmostraVazia")), emMaiusculas(colunasAmostra()));
  EXPECT_EQ(dest->scalar("SELECT COUNT(*) FROM AmostraVazia").toInt(), 0);
}

TEST_P(CopiaTabelas, InserirCopiaAsColunasComunsDeOutraVersaoEContinuaANumeracao) {
  // The origin year is of an older version: it lacks Categoria and still has
  // Obsoleta, which the new year dropped.
  TableDef velha;
  velha.name = QStringLiteral("Funcionario");
  velha.identity(QStringLiteral("IdPessoa"))
      .col(QStringLiteral("NomePessoa"), ColumnType::Text, 60)
      .col(QStringLiteral("Obsoleta"), ColumnType::Integer)
      .money(QStringLiteral("VencBasePessoa"))
      .col(QStringLiteral("DataAdmissao"), ColumnType::Date);
  criar(*ori, velha);
  // The keys 3 and 17 are not consecutive, so the checks below can tell kept keys from new ones.
  ASSERT_TRUE(ori->exec("INSERT INTO Funcionario (IdPessoa, NomePessoa, Obsoleta, VencBasePessoa, DataAdmissao) "
                        "VALUES (3, 'Ana', 1, 870.5, '2019-02-01 00:00:00'), (17, 'José´s', 2, 1234.5678, NULL)"));

  TableDef nova;
  // Table and column names differ in case from the origin's, so matching the common columns must
  // not depend on case.
  nova.name = QStringLiteral("FUNCIONARIO");
  nova.identity(QStringLiteral("IDPESSOA"))
      .col(QStringLiteral("nomepessoa"), ColumnType::Text, 60)
      .money(QStringLiteral("VencBasePessoa"))
      .col(QStringLiteral("DataAdmissao"), ColumnType::Date)
      .col(QStringLiteral("Categoria"), ColumnType::Text, 10, QStringLiteral("'GERAL'"));
  criar(*dest, nova);

  ASSERT_TRUE(copia.OperacaoTabela("Funcionario", "Funcionario", cls2004Tabelas::InserirLinhas))
      << copia.MsgErro().toStdString();
  // Inserting goes ahead without the column the destination lacks, and the copier reports which
  // one it left out.
  EXPECT_EQ(emMaiusculas(copia.ColunasExcluidas()), QStringList{"OBSOLETA"});

  QSqlQuery q;
  ASSERT_TRUE(dest->query(q, "SELECT IdPessoa, NomePessoa, VencBasePessoa, Categoria, DataAdmissao FROM Funcionario "
                             "ORDER BY IdPessoa"));
  QStringList linhas;
  while (q.next())
    linhas << QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(q.value(0).toString(), q.value(1).toString(), Money::fromVariant(q.value(2)).toString(4),
                       q.value(3).toString(), q.value(4).isNull() ? "-" : q.value(4).toString().left(10));
  // Categoria comes from the destination's default, since the origin has no such column. Dates are
  // cut to ten characters because the engines write the time part differently.
  EXPECT_EQ(linhas, (QStringList{"3 Ana 870.5000 GERAL 2019-02-01", "17 José´s 1234.5678 GERAL -"}));

  // The next employee does not collide with the copied keys.
  const QVariant id =
      dest->insertReturningId("INSERT INTO Funcionario (NomePessoa) VALUES (?)", {QStringLiteral("Rui")}, "IdPessoa");
  // One above the highest copied key: 17 + 1.
  EXPECT_EQ(id.toInt(), 18) << dest->lastError().toStdString();

  // With the key left to the destination, the rows are numbered there.
  ASSERT_TRUE(copia.OperacaoTabela("Funcionario", "Funcionario", cls2004Tabelas::InserirLinhas, "NomePessoa = ?",
                                   "IdPessoa", {QStringLiteral("Ana")}))
      << copia.MsgErro().toStdString();
  // The destination holds 3, 17 and 18, so the second Ana becomes 19 instead of colliding on her
  // old key 3. That makes four rows in all.
  EXPECT_EQ(dest->scalar("SELECT MAX(IdPessoa) FROM Funcionario WHERE NomePessoa = 'Ana'").toInt(), 19);
  EXPECT_EQ(dest->scalar("SELECT COUNT(*) FROM Funcionario").toInt(), 4);

  // Appending needs every origin column in the destination: Obsoleta is not there.
  EXPECT_FALSE(copia.OperacaoTabela("Funcionario", "Funcionario", cls2004Tabelas::AcrescentarLinhas));
  EXPECT_TRUE(copia.MsgErro().startsWith("FALHA COPIAR DADOS DE Funcionario PARA Funcionario\r"))
      << copia.MsgErro().toStdString();
  // Still four, so the refused append left no row behind.
  EXPECT_EQ(dest->scalar("SELECT COUNT(*) FROM Funcionario").toInt(), 4);
}

// The values a progress bar is given, in order.
struct Passos : QObject {
  QList<int> valores;
  // The bar is a plain QObject, so setProperty creates dynamic properties and Qt sends this event
  // once the new value is stored. Changes to maximum and visible are ignored, and returning false
  // lets the event continue.
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName() == "value")
      valores << o->property("value").toInt();
    return false;
  }
};

TEST_P(CopiaTabelas, UmaFalhaAMeioNaoDeixaNadaFeito) {
  TableDef t;
  t.name = QStringLiteral("Movimentos");
  t.identity(QStringLiteral("IdMovimento")).col(QStringLiteral("Descricao"), ColumnType::Text, 40);
  criar(*ori, t);
  criar(*dest, t);
  // Enough rows for several batches; row 1500 takes a key the destination has.
  {
    // One transaction for the 2000 inserts; it has to be committed before the copier reads the
    // origin.
    DbTransaction tx(*ori);
    // The keys are 1001 to 3000, except that row 1500 takes 1 instead of 2500, the key inserted
    // into the destination below.
    for (int i = 1; i <= 2000; ++i)
      ASSERT_TRUE(ori->exec("INSERT INTO Movimentos (IdMovimento, Descricao) VALUES (?, ?)",
                            {i == 1500 ? 1 : 1000 + i, QStringLiteral("mov %1").arg(i)}));
    ASSERT_TRUE(tx.commit());
  }
  ASSERT_TRUE(dest->exec("INSERT INTO Movimentos (IdMovimento, Descricao) VALUES (1, 'já existia')"));

  QObject barra;
  copia.setObjBarra(&barra);
  EXPECT_FALSE(copia.OperacaoTabela("Movimentos", "Movimentos", cls2004Tabelas::InserirLinhas));
  EXPECT_TRUE(copia.MsgErro().startsWith("FALHA COPIAR DADOS DE Movimentos PARA Movimentos\r"))
      << copia.MsgErro().toStdString();
  // Only the destination's own row remains, so rows written before the collision were taken back
  // as well.
  EXPECT_EQ(dest->scalar("SELECT COUNT(*) FROM Movimentos").toInt(), 1);
  // The maximum is the number of rows to copy, set even though the copy then failed.
  EXPECT_EQ(barra.property("maximum").toInt(), 2000);
  EXPECT_TRUE(barra.property("visible").toBool()); // left where it stopped

  // A failed creation does not lose the table it was to replace.
  TableDef tipoEstranho;
  tipoEstranho.name = QStringLiteral("Estranha");
  criar(*dest, tipoEstranho.col(QStringLiteral("Valor"), ColumnType::Integer));
  ASSERT_TRUE(dest->exec("INSERT INTO Estranha (Valor) VALUES (7)"));
  // Both engines accept this column type, SQLite because it takes any type name and PostgreSQL
  // because it has an xml type, so the refusal comes from the copier.
  ASSERT_TRUE(ori->exec("CREATE TABLE Estranha (Valor XML)"));
  EXPECT_FALSE(copia.OperacaoTabela("Estranha", "Estranha", cls2004Tabelas::CopiarTabelaCompleta));
  EXPECT_TRUE(copia.MsgErro().startsWith("FALHA PESQUISA TABELA Estranha\r")) << copia.MsgErro().toStdString();
  // The 7 shows that the old table is still there with its content, not merely a table of the same
  // name.
  EXPECT_EQ(dest->scalar("SELECT Valor FROM Estranha").toInt(), 7);

  // Several tables in the caller's own transaction: the one that fails takes
  // back the one copied before it.
  ASSERT_TRUE(ori->exec("DELETE FROM Movimentos WHERE IdMovimento = 1"));
  ASSERT_TRUE(ori->exec("INSERT INTO Movimentos (IdMovimento, Descricao) VALUES (1, 'repete')"));
  {
    // The scope ends without a commit, so whatever was copied inside it must be gone afterwards.
    DbTransaction tx(*dest);
    EXPECT_TRUE(copia.OperacaoTabela("Movimentos", "Movimentos", cls2004Tabelas::InserirLinhas, "IdMovimento > ?",
                                     QString(), {1}))
        << copia.MsgErro().toStdString();
    // 1999 copied rows with keys above 1, plus the row the destination already had. The next call
    // brings key 1 and collides with it.
    EXPECT_EQ(dest->scalar("SELECT COUNT(*) FROM Movimentos").toInt(), 2000);
    EXPECT_FALSE(copia.OperacaoTabela("Movimentos", "Movimentos", cls2004Tabelas::InserirLinhas, "IdMovimento = 1"));
  }
  EXPECT_EQ(dest->scalar("SELECT COUNT(*) FROM Movimentos").toInt(), 1);

  // The object stays usable, and a progress bar follows every row of a copy
  // that ends well, one step per row, whichever operation copies them.
  for (const auto op : {cls2004Tabelas::InserirLinhas, cls2004Tabelas::AcrescentarLinhas}) {
    SCOPED_TRACE(int(op));
    // Emptying the destination removes the row with key 1, so the whole origin can now be copied.
    // Both tables have the same columns, which appending requires.
    ASSERT_TRUE(dest->exec("DELETE FROM Movimentos"));
    Passos passos;
    barra.installEventFilter(&passos);
    ASSERT_TRUE(copia.OperacaoTabela("Movimentos", "Movimentos", op)) << copia.MsgErro().toStdString();
    // The filter comes off before the checks, so the recorder holds just the steps of this copy.
    barra.removeEventFilter(&passos);
    EXPECT_EQ(dest->scalar("SELECT COUNT(*) FROM Movimentos").toInt(), 2000);
    EXPECT_EQ(barra.property("value").toInt(), 2000);
    // A copy that ends well hides the bar; the failed one above left it showing.
    EXPECT_FALSE(barra.property("visible").toBool());
    ASSERT_EQ(passos.valores.size(), 2001); // 0, then each row
    for (int i = 0; i <= 2000; ++i)
      ASSERT_EQ(passos.valores.at(i), i);
  }
}

TEST_P(CopiaTabelas, NomesQueNaoSaoIdentificadoresSaoRecusados) {
  criar(*ori, amostra());
  encherAmostra(*ori);
  // texto is the start of the expected message; the first case also requires it to quote the
  // refused name. Quoted names and names with a space are refused like those carrying SQL.
  struct Caso {
    const char *origem;
    const char *destino;
    const char *texto;
  } casos[] = {
      {"Amostra; DROP TABLE Amostra", "Amostra", "NOME DE TABELA INVÁLIDO: Amostra; DROP TABLE Amostra"},
      {"Amostra", "Amostra WHERE 1=1 --", "NOME DE TABELA INVÁLIDO"},
      {"\"Amostra\"", "Amostra", "NOME DE TABELA INVÁLIDO"},
      {"", "Amostra", "NOME DE TABELA INVÁLIDO"},
      {"Amostra", "Dados Novos", "NOME DE TABELA INVÁLIDO"},
  };
  for (const Caso &c : casos) {
    // Names are tried with operation numbers 0 to 3, so no operation among them may skip the
    // check, whether the bad name is the origin or the destination.
    for (int op = 0; op <= 3; ++op) {
      EXPECT_FALSE(copia.OperacaoTabela(QString::fromUtf8(c.origem), QString::fromUtf8(c.destino), op))
          << c.origem << " / " << c.destino;
      EXPECT_TRUE(copia.MsgErro().startsWith(QString::fromUtf8(c.texto))) << copia.MsgErro().toStdString();
    }
  }
  // The first name would have dropped this table had it reached a statement as written.
  EXPECT_TRUE(ori->tableExists("Amostra"));
  EXPECT_EQ(ori->scalar("SELECT COUNT(*) FROM Amostra").toInt(), 3);

  // A column whose name carries SQL is not written into a statement either.
  ASSERT_TRUE(ori->exec("CREATE TABLE Perigosa (Id INTEGER, \"x) VALUES (1); DROP TABLE Amostra; --\" INTEGER)"));
  ASSERT_TRUE(dest->exec("CREATE TABLE Perigosa (Id INTEGER)"));
  EXPECT_FALSE(copia.OperacaoTabela("Perigosa", "Perigosa", cls2004Tabelas::CopiarTabelaCompleta));
  EXPECT_TRUE(copia.MsgErro().contains("NOME DE COLUNA INVÁLIDO")) << copia.MsgErro().toStdString();
  // A full copy replaces its destination, so this shows that the refusal did not cost the existing
  // table.
  EXPECT_TRUE(dest->tableExists("Perigosa"));

  // An unknown operation does nothing and keeps the last message.
  EXPECT_FALSE(copia.OperacaoTabela("Amostra", "Amostra", 6));
  EXPECT_FALSE(copia.OperacaoTabela("Amostra", "Amostra", -1));
  // The text is still that of the Perigosa call, which means neither unknown number changed it.
  EXPECT_TRUE(copia.MsgErro().contains("NOME DE COLUNA INVÁLIDO"));
  EXPECT_FALSE(dest->tableExists("Amostra"));

  // The same table on the same connection would read what it writes.
  cls2004Tabelas propria;
  propria.setAdoOri(ori.get());
  propria.setAdoDest(ori.get());
  // The names differ only in case, so the comparison has to ignore case to see one table.
  EXPECT_FALSE(propria.OperacaoTabela("Amostra", "AMOSTRA", cls2004Tabelas::CopiarTabelaCompleta));
  EXPECT_TRUE(propria.MsgErro().startsWith("A TABELA DE ORIGEM E A DE DESTINO SÃO A MESMA"));
  EXPECT_EQ(ori->scalar("SELECT COUNT(*) FROM Amostra").toInt(), 3);
  // Another table of the same database is fine.
  ASSERT_TRUE(propria.OperacaoTabela("Amostra", "AmostraCopia", cls2004Tabelas::CopiarTabelaCompleta))
      << propria.MsgErro().toStdString();
  EXPECT_EQ(ler(*ori, "AmostraCopia", colunasAmostra()), ler(*ori, "Amostra", colunasAmostra()));
}

// Amounts of 19 significant digits: only the server keeps them on both sides,
// and they must not pass through a double on the way.
TEST(CopiaTabelasServidor, MontantesDeDezanoveAlgarismosChegamExatos) {
  // This case does not use the fixture, so it checks for the server, opens both databases and
  // drops them itself.
  if (!testdb::available(DbEngine::PostgreSQL))
    GTEST_SKIP() << "PostgreSQL not started (run through make test)";
  QString oriNome, destNome;
  auto ori = testdb::openFresh(DbEngine::PostgreSQL, &oriNome);
  auto dest = testdb::openFresh(DbEngine::PostgreSQL, &destNome);
  ASSERT_TRUE(ori && dest);
  TableDef t;
  t.name = QStringLiteral("Montantes");
  t.identity(QStringLiteral("IdMontante")).money(QStringLiteral("Valor"));
  for (const QString &sql : SchemaCatalogue::createStatements(t, ori->dialect()))
    ASSERT_TRUE(ori->exec(sql));
  // The amounts are bound as text: 15 digits before the point and 4 after it, more than a double
  // is sure to hold.
  ASSERT_TRUE(ori->exec("INSERT INTO Montantes (Valor) VALUES (?), (?)",
                        {QStringLiteral("123456789012345.6789"), QStringLiteral("-987654321098765.4321")}));
  cls2004Tabelas copia;
  copia.setAdoOri(ori.get());
  copia.setAdoDest(dest.get());
  ASSERT_TRUE(copia.OperacaoTabela("Montantes", "Montantes", cls2004Tabelas::CopiarTabelaCompleta))
      << copia.MsgErro().toStdString();
  // The server turns the amounts into text and joins them in key order, so the driver's own number
  // conversion cannot hide or cause a difference.
  EXPECT_EQ(dest->scalar("SELECT STRING_AGG(CAST(Valor AS TEXT), ' ' ORDER BY IdMontante) FROM Montantes").toString(),
            "123456789012345.6789 -987654321098765.4321");
  // Both connections close before the drops, which the server would otherwise refuse.
  ori.reset();
  dest.reset();
  testdb::dropDatabase(DbEngine::PostgreSQL, oriNome);
  testdb::dropDatabase(DbEngine::PostgreSQL, destNome);
}

INSTANTIATE_TEST_SUITE_P(
    Pares, CopiaTabelas,
    ::testing::Values(Par{DbEngine::SQLite, DbEngine::SQLite}, Par{DbEngine::SQLite, DbEngine::PostgreSQL},
                      Par{DbEngine::PostgreSQL, DbEngine::SQLite}, Par{DbEngine::PostgreSQL, DbEngine::PostgreSQL}),
    [](const ::testing::TestParamInfo<Par> &i) {
      // GoogleTest allows only letters, digits and underscores in these names, so the arrow that
      // PrintTo writes becomes _para_ here.
      return testdb::engineName(i.param.ori).toStdString() + "_para_" + testdb::engineName(i.param.dest).toStdString();
    });

} // namespace
