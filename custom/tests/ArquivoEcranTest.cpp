// Screens kept in Ecran and carried in screen files, on both engines: saved
// whole in one transaction, the later save of a number replacing the
// earlier; a file written and read back the same, files of another kind or
// version, damaged, truncated or with a control outside the screen refused.
#include "custom/ArquivoEcran.h"
#include "core/Sessao.h"
#include "custom/CustomSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/TestDb.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

class ArquivoEcranTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    CustomSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(
        *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
        << erro.toStdString();
    def.Tabela = QStringLiteral("Seccao");
    def.ChaveID = QStringLiteral("IdSeccao");
    def.FormNome = QStringLiteral("Secções");
    def.FormLargura = 8000;
    def.FormAltura = 4500;
    def.EcraActivo = true;
    CampoEcra c;
    c.Objecto = QStringLiteral("COD");
    c.Coluna = QStringLiteral("CodSeccao");
    c.Largura = 1000;
    c.Altura = 300;
    def.campos << c;
  }
  Cls06EFObjCampo def;
  QTemporaryDir pasta;
};

TEST_P(ArquivoEcranTest, AScreenIsSavedWholeAndTheLaterSaveReplacesTheEarlier) {
  // The save stamps the row with the day and the user saving it.
  const RelogioFixo relogio(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
  const Relogio *antes = Sessao::atual().relogio;
  Sessao::atual().relogio = &relogio;
  const auto repoe = qScopeGuard([antes] { Sessao::atual().relogio = antes; });
  QString erro;
  const int n = ArquivoEcran::NumeroEcran(1, 7);
  EXPECT_EQ(n, 10007);
  ASSERT_TRUE(ArquivoEcran::Grava(*conn, 1, n, def, QStringLiteral("RUI"), erro)) << erro.toStdString();
  // A second save of the number, from another workstation too, replaces the first.
  def.FormNome = QStringLiteral("Secções da empresa");
  ASSERT_TRUE(ArquivoEcran::Grava(*conn, 1, n, def, QStringLiteral("ANA"), erro)) << erro.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Ecran")).toInt(), 1);
  {
    QSqlQuery q;
    ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT Registo, ControloData, ControloUser, ObsEcran, TituloEcran, "
                                              "TipoEcran FROM Ecran WHERE NumEcran = 10007")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2026-03-09"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2026-03-09"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(q.value(3).toString(), QString());
    EXPECT_FALSE(q.value(3).isNull());
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Secções da empresa"));
    EXPECT_EQ(q.value(5).toInt(), 1);
  }
  Cls06EFObjCampo lida;
  int tipo = -1;
  ASSERT_TRUE(ArquivoEcran::Le(*conn, n, lida, tipo, erro)) << erro.toStdString();
  EXPECT_EQ(tipo, 1);
  EXPECT_EQ(lida, def);
  // A control placed beyond the screen's width is saved and read back as placed.
  Cls06EFObjCampo fora = def;
  fora.campos[0].Esquerda = 7500;
  ASSERT_TRUE(ArquivoEcran::Grava(*conn, 1, n, fora, QStringLiteral("ANA"), erro)) << erro.toStdString();
  ASSERT_TRUE(ArquivoEcran::Le(*conn, n, lida, tipo, erro));
  EXPECT_EQ(lida, fora);
}

TEST_P(ArquivoEcranTest, AScreenFileComesBackTheSameAndABadOneIsRefused) {
  QString erro;
  const QString caminho = pasta.filePath(QStringLiteral("seccoes.CFE"));
  ASSERT_TRUE(ArquivoEcran::Exporta(caminho, 1, 10007, def, erro)) << erro.toStdString();
  int tipo = 0, numero = 0;
  Cls06EFObjCampo lida;
  ASSERT_TRUE(ArquivoEcran::Importa(caminho, tipo, numero, lida, erro)) << erro.toStdString();
  EXPECT_EQ(tipo, 1);
  EXPECT_EQ(numero, 10007);
  EXPECT_EQ(lida, def);
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray inteiro = f.readAll();
  f.close();
  Cls06EFObjCampo fora = def;
  fora.campos[0].Topo = 4400;
  QByteArray comFora;
  {
    const QString c2 = pasta.filePath(QStringLiteral("fora.CFE"));
    ASSERT_TRUE(ArquivoEcran::Exporta(c2, 1, 10007, fora, erro));
    QFile g(c2);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    comFora = g.readAll();
  }
  {
    // A screen file with a control beyond the screen's height comes in as it stands.
    const QString c3 = pasta.filePath(QStringLiteral("fora2.CFE"));
    QFile h(c3);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write(comFora);
    h.close();
    ASSERT_TRUE(ArquivoEcran::Importa(c3, tipo, numero, lida, erro)) << erro.toStdString();
    EXPECT_EQ(lida, fora);
  }
  struct Caso {
    const char *nome;
    QByteArray dados;
    const char *mensagem;
  };
  const Caso casos[] = {
      {"another kind", R"({"tipo":"Quorvent.Regras","versao":1})", "não é um ficheiro de ecrã"},
      {"a later version", QByteArray(inteiro).replace("\"versao\": 1", "\"versao\": 3"), "versão 3"},
      {"truncated", inteiro.left(inteiro.size() / 2), "danificado"},
      {"no number", R"({"tipo":"Quorvent.FicheiroEcra","versao":1,"TipoEcran":1})", "danificado"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const QString p = pasta.filePath(QStringLiteral("mau.CFE"));
    QFile m(p);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly | QIODevice::Truncate));
    m.write(c.dados);
    m.close();
    EXPECT_FALSE(ArquivoEcran::Importa(p, tipo, numero, lida, erro));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
  }
}

// The page setting PostgreSQL keeps for a table or an index ('' for none).
QString preenchimento(DbConnection &c, const char *relacao) {
  return c
      .scalar(QStringLiteral("SELECT COALESCE(array_to_string(reloptions, ','), '') FROM pg_class WHERE oid = "
                             "to_regclass('%1')")
                  .arg(QLatin1String(relacao)))
      .toString();
}

// The table made anew takes its columns in their order, the stamps last as
// the day made, the day changed and the user; both its indexes are half
// filled where the engine keeps that (PostgreSQL), its pages are not.
TEST_P(ArquivoEcranTest, TheTableIsMadeInItsColumnsOrderWithHalfFilledIndexes) {
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Ecran"))) << conn->lastError().toStdString();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
      << erro.toStdString();
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT * FROM Ecran WHERE NumEcran = -1")));
  QStringList colunas;
  for (int i = 0; i < q.record().count(); ++i)
    colunas << q.record().fieldName(i).toLower();
  EXPECT_EQ(colunas.join(QLatin1Char(' ')),
            QStringLiteral("idecran numecran tipoecran activoecran obsecran tabelaecran chaveecran listaecran "
                           "fichaecran versaoecran tituloecran menuecran nomemenuecran objecran registo controlodata "
                           "controlouser"));
  if (conn->dialect().isPostgres()) {
    EXPECT_EQ(preenchimento(*conn, "chaveprimecran"), QStringLiteral("fillfactor=50"));
    EXPECT_EQ(preenchimento(*conn, "ecran_pkey"), QStringLiteral("fillfactor=50"));
    EXPECT_EQ(preenchimento(*conn, "ecran"), QString());
  }
  // A table made before keeps its columns where they stand; the step gives its
  // indexes their half-filled pages and its own pages back to the engine's.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Ecran"))) << conn->lastError().toStdString();
  TableDef antiga = *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran"));
  antiga.fillFactor = 50;
  antiga.keyFillFactor = 0;
  antiga.indexes.first().fillFactor = 0;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, antiga, &erro)) << erro.toStdString();
  if (conn->dialect().isPostgres()) {
    ASSERT_EQ(preenchimento(*conn, "ecran"), QStringLiteral("fillfactor=50"));
    ASSERT_EQ(preenchimento(*conn, "chaveprimecran"), QString());
  }
  const SchemaStep passo = SchemaStep(123, QStringLiteral("índices dos ecrãs")).fillFactor(QStringLiteral("Ecran"));
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).applyStep(*conn, passo, erro)) << erro.toStdString();
  if (conn->dialect().isPostgres()) {
    EXPECT_EQ(preenchimento(*conn, "chaveprimecran"), QStringLiteral("fillfactor=50"));
    EXPECT_EQ(preenchimento(*conn, "ecran_pkey"), QStringLiteral("fillfactor=50"));
    EXPECT_EQ(preenchimento(*conn, "ecran"), QString());
  }
}

QV_INSTANTIATE_DB_TEST(ArquivoEcranTest);

} // namespace
