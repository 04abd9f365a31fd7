// Rules exported to the program's own file and imported back, on both
// engines; files of another kind or version, damaged or truncated refused
// with nothing written; a legacy Access file read through stand-ins for the
// mdbtools programs.
#include "custom/TrocaRegras.h"
#include "custom/CustomSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Drives the exchange of rules from end to end: rows of Regra or bytes in a temporary folder
// become lists of rules through LeBase or LeFicheiro, and Importa puts such a list back into the
// table. The cases then judge the result by the rows found through conn, the count in feitas and
// the text in erro. The table must exist and the folder must be valid before a case starts, so
// SetUp checks both.
class TrocaRegrasTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // With no connection the set-up ends here, before conn is dereferenced below.
    if (!conn)
      return;
    CustomSchema::registerSchema();
    const TableDef *d = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Regra"));
    // Must stay ahead of ensureTable, which is handed *d.
    ASSERT_NE(d, nullptr);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *d, &erro)) << erro.toStdString();
    ASSERT_TRUE(pasta.isValid());
  }
  // Only the number, title and statement vary; the step columns and the stamps are left out of the
  // INSERT. An ASSERT in here leaves only this helper, so the calling case runs on after a failed
  // insert.
  void regra(int local, int ordem, const QString &desc, const QString &sql) {
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, "
                                          "UsoRegra, TSQLRegra, TipoResRegra, ResultRegra, FalhaRegra, MsgRegra, "
                                          "SNRegra) VALUES (?, ?, ?, 1, 3, ?, 4, 1000, 1, 'Não pode', 0)"),
                           {local, ordem, desc, sql}))
        << conn->lastError().toStdString();
  }
  // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. The
  // QFile closes on return, so the bytes are on disk before the caller uses the path; opening
  // again under the same name replaces the old content, which lets loops reuse "f.json".
  QString escreve(const QString &nome, const QByteArray &dados) {
    const QString c = pasta.filePath(nome);
    QFile f(c);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
    return c;
  }
  int conta() { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Regra")).toInt(); }
  QTemporaryDir pasta;
};

// The rules keep their own stamps across the file: who wrote them and when.
TEST_P(TrocaRegrasTest, ExportedRulesComeBackAsTheyWereAndReplaceThoseOfTheirNumber) {
  // The statement mixes a placeholder, an apostrophe and "´", all of which must survive the file
  // untouched.
  regra(2, 1, QStringLiteral("Salário máximo"), QStringLiteral("SELECT * FROM X WHERE Cod = ![C] AND A = 'b´c'"));
  regra(501, 3, QStringLiteral("Livre"), QStringLiteral("SELECT 1"));
  // Only rule 3 is stamped; rule 1 keeps null stamps, so both a set and an empty stamp make the
  // trip.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Regra SET ControloUser = 'ANA', ControloData = '2030-01-15', "
                                        "Registo = '2029-12-01' WHERE OrdemRegra = 3")));
  QVector<TrocaRegras::Regra> base;
  QString erro;
  ASSERT_TRUE(TrocaRegras::LeBase(*conn, base, erro)) << erro.toStdString();
  ASSERT_EQ(base.size(), 2);
  // Location 2 is shown by its name, while 501 is shown as its number padded to four digits, as
  // the order number is.
  EXPECT_EQ(TrocaRegras::Linha(base[0]), QStringLiteral("Remunerações/0001 - Salário máximo"));
  EXPECT_EQ(TrocaRegras::Linha(base[1]), QStringLiteral("0501/0003 - Livre"));
  const QString ficheiro = pasta.filePath(QStringLiteral("regras.json"));
  ASSERT_TRUE(TrocaRegras::Exporta(ficheiro, base, erro)) << erro.toStdString();
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
  // Emptied so that what is found later can only come from the file or from the "Antiga" row added
  // next.
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Regra")));
  // The rule of the same number in the destination is replaced, not doubled.
  regra(2, 1, QStringLiteral("Antiga"), QStringLiteral("SELECT 2"));
  QVector<TrocaRegras::Regra> lidas;
  ASSERT_TRUE(TrocaRegras::LeFicheiro(ficheiro, lidas, erro)) << erro.toStdString();
  int feitas = 0;
  ASSERT_TRUE(TrocaRegras::Importa(*conn, lidas, feitas, erro)) << erro.toStdString();
  // A replacement counts as done: two rules imported, and two rows rather than three although 2/1
  // was already there.
  EXPECT_EQ(feitas, 2);
  EXPECT_EQ(conta(), 2);
  QVector<TrocaRegras::Regra> depois;
  ASSERT_TRUE(TrocaRegras::LeBase(*conn, depois, erro));
  ASSERT_EQ(depois.size(), 2);
  // Compares the whole column map, so a column lost or altered on the way fails here even if the
  // title is right.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(depois[i].colunas, base[i].colunas) << i;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloUser || ' ' || ControloData || ' ' || Registo FROM Regra "
                                        "WHERE OrdemRegra = 3"))
                .toString(),
            QStringLiteral("ANA 2030-01-15 2029-12-01"));
  // An empty stamp comes back as null: the import does not fill in a user of its own.
  EXPECT_TRUE(conn->scalar(QStringLiteral("SELECT ControloUser FROM Regra WHERE OrdemRegra = 1")).isNull());
}

// Rules are imported one by one, each replacing the rule of its number; two of
// one number in the file stop the run at the first of them, ticked alone or
// both: those before it stay imported, that number's rule in the database
// stays as it was, and the rest are not touched.
TEST_P(TrocaRegrasTest, TwoRulesOfOneNumberStopTheRunAtTheFirstOfThem) {
  regra(2, 1, QStringLiteral("Primeira"), QStringLiteral("SELECT 1"));
  regra(2, 2, QStringLiteral("Segunda"), QStringLiteral("SELECT 2"));
  regra(2, 3, QStringLiteral("Terceira"), QStringLiteral("SELECT 3"));
  QVector<TrocaRegras::Regra> base;
  QString erro;
  ASSERT_TRUE(TrocaRegras::LeBase(*conn, base, erro)) << erro.toStdString();
  ASSERT_EQ(base.size(), 3);
  // Same location and order number as base[1], with another title.
  TrocaRegras::Regra outra = base[1];
  outra.colunas.insert(QStringLiteral("DescRegra"), QStringLiteral("Segunda outra vez"));
  const QVector<TrocaRegras::Regra> ficheiro{base[0], base[1], outra, base[2]};
  // The second choice ticks only one of the pair. It still has to stop, so the clash is judged on
  // the whole file and not on the ticked rules.
  const QVector<QVector<TrocaRegras::Regra>> escolhas{ficheiro, {base[0], outra, base[2]}};
  for (const auto &escolhidas : escolhas) {
    SCOPED_TRACE(escolhidas.size());
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Regra")));
    regra(2, 2, QStringLiteral("Antiga"), QStringLiteral("SELECT 0"));
    // Starts at -1 so that the 1 expected below must have been set by the import.
    int feitas = -1;
    EXPECT_FALSE(TrocaRegras::Importa(*conn, ficheiro, escolhidas, feitas, erro));
    EXPECT_EQ(feitas, 1);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA COPIAR DADOS DE Regra PARA Regra\r"))) << erro.toStdString();
    QSqlQuery q;
    ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT OrdemRegra, DescRegra FROM Regra ORDER BY OrdemRegra")));
    QStringList ficou;
    while (q.next())
      ficou << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed());
    // Rule 1 went in, the old rule 2 was not deleted on the way to being replaced, and rule 3 was
    // never reached.
    EXPECT_EQ(ficou, (QStringList{QStringLiteral("1 Primeira"), QStringLiteral("2 Antiga")}));
  }
}

// A rule whose values the table cannot hold is listed with the others and
// fails only at its own import, naming the field; the good ones import.
TEST_P(TrocaRegrasTest, ARuleWithBadValuesFailsOnlyItsOwnImport) {
  struct Caso {
    const char *regra;
    const char *mensagem;
  };
  // A text where a number belongs, a number too large and a title too long; each names the field
  // the error must mention.
  const Caso casos[] = {
      {R"({"LocalRegra":2,"OrdemRegra":2,"ActivaRegra":"dois"})", "ActivaRegra"},
      {R"({"LocalRegra":2,"OrdemRegra":2,"UsoRegra":99999})", "UsoRegra"},
      {R"({"LocalRegra":2,"OrdemRegra":2,"DescRegra":")"
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
       R"("})",
       "DescRegra"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.regra);
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Regra")));
    // Puts the sound rule 1 ahead of the case's rule 2 in one valid file, so reading succeeds and
    // the values are first refused at the import.
    const QByteArray dados = R"({"tipo":"Quorvent.Regras","versao":1,"regras":[{"LocalRegra":2,"OrdemRegra":1,)"
                             R"("DescRegra":"Boa","ActivaRegra":1},)" +
                             QByteArray(c.regra) + "]}";
    QVector<TrocaRegras::Regra> lidas;
    QString erro;
    ASSERT_TRUE(TrocaRegras::LeFicheiro(escreve(QStringLiteral("f.json"), dados), lidas, erro)) << erro.toStdString();
    ASSERT_EQ(lidas.size(), 2);
    // Just the 18 characters up to the number, as two of the cases give no title.
    EXPECT_EQ(TrocaRegras::Linha(lidas[1]).left(18), QStringLiteral("Remunerações/0002 "));
    int feitas = 0;
    // The bad rule is in the file's list but not ticked, and does not stop the good one.
    EXPECT_TRUE(TrocaRegras::Importa(*conn, lidas, {lidas[0]}, feitas, erro)) << erro.toStdString();
    EXPECT_FALSE(TrocaRegras::Importa(*conn, lidas, {lidas[1]}, feitas, erro));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    EXPECT_EQ(conta(), 1);
  }
}

TEST_P(TrocaRegrasTest, AFileOfAnotherKindVersionOrDamagedIsRefusedAndNothingIsWritten) {
  regra(2, 1, QStringLiteral("Fica"), QStringLiteral("SELECT 1"));
  struct Caso {
    const char *nome;
    QByteArray dados;
    const char *mensagem;
  };
  // Each content is wrong in one respect, so the message shows which check refused it; a file cut
  // short and one without its list share the same message.
  const Caso casos[] = {
      {"another kind", R"({"tipo":"Quorvent.Ecras","versao":1,"regras":[]})", "não é um ficheiro de regras"},
      {"a later version", R"({"tipo":"Quorvent.Regras","versao":2,"regras":[]})", "versão 2"},
      {"truncated", R"({"tipo":"Quorvent.Regras","versao":1,"regras":[{"LocalRegra":2,)", "danificado"},
      {"no list", R"({"tipo":"Quorvent.Regras","versao":1})", "danificado"},
      {"a rule without its number", R"({"tipo":"Quorvent.Regras","versao":1,"regras":[{"DescRegra":"x"}]})",
       "não tem número"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    QVector<TrocaRegras::Regra> lidas;
    QString erro;
    EXPECT_FALSE(TrocaRegras::LeFicheiro(escreve(QStringLiteral("f.json"), c.dados), lidas, erro));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
  }
  EXPECT_EQ(conta(), 1);
}

TEST_P(TrocaRegrasTest, ALegacyAccessFileIsReadThroughMdbExport) {
  // Kept to be put back right after the read.
  const QByteArray caminhoAntes = qgetenv("PATH");
  QDir programas(pasta.filePath(QStringLiteral("bin")));
  ASSERT_TRUE(programas.mkpath(QStringLiteral(".")));
  auto programa = [&](const char *nome, const QByteArray &corpo) {
    QFile f(programas.filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + corpo);
    // Closed before it is run: the script must be fully written, and Linux refuses to execute a
    // file still open for writing.
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  };
  // Insists on "-1" followed by an existing file, and lists the table in capitals, so the reader
  // has to find it whatever its case.
  programa("mdb-tables", "[ \"$1\" = '-1' ] || exit 2\n[ -f \"$2\" ] || exit 1\nprintf 'Outra\\nREGRA\\n'\n");
  // Takes the last argument as the table and accepts only "REGRA", the name as listed. The row has
  // a comma inside quotes, doubled quotes and UTF-8 written as octal, to exercise the CSV reading.
  programa("mdb-export", "for a; do t=\"$a\"; done\n[ \"$t\" = 'REGRA' ] || { echo \"Table $t\" >&2; exit 1; }\n"
                         "printf 'IdRegra,LocalRegra,OrdemRegra,DescRegra,TSQLRegra,UsoRegra,Extra\\n"
                         "9,0,2,\"Sal\\303\\241rio, m\\303\\241ximo\",\"SELECT \"\"x\"\"\",3,z\\n'\n");
  qputenv("PATH", programas.absolutePath().toLocal8Bit() + ':' + caminhoAntes);
  const QString mdb = escreve(QStringLiteral("regras.mdb"), "binario");
  QVector<TrocaRegras::Regra> lidas;
  QString erro;
  const bool ok = TrocaRegras::LeFicheiro(mdb, lidas, erro);
  // Restored before any ASSERT can leave the case, or later cases would inherit the changed PATH.
  qputenv("PATH", caminhoAntes);
  ASSERT_TRUE(ok) << erro.toStdString();
  ASSERT_EQ(lidas.size(), 1);
  EXPECT_EQ(TrocaRegras::Linha(lidas[0]), QStringLiteral("Funcionarios/0002 - Salário, máximo"));
  EXPECT_EQ(lidas[0].colunas.value(QStringLiteral("TSQLRegra")).toString(), QStringLiteral("SELECT \"x\""));
  // The row's own id (9 here) is dropped; a rule is known by its location and order number.
  EXPECT_FALSE(lidas[0].colunas.contains(QStringLiteral("IdRegra")));
  int feitas = 0;
  ASSERT_TRUE(TrocaRegras::Importa(*conn, lidas, feitas, erro)) << erro.toStdString();
  EXPECT_EQ(conta(), 1);
}

// Gives the TEST_P cases above their parameters; without it they would have none to run with.
QV_INSTANTIATE_DB_TEST(TrocaRegrasTest);

} // namespace
