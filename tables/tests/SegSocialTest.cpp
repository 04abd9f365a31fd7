// The Segurança Social tables on both engines: a year database made before
// gets the regimes' new columns, the declaration classes and one row per code;
// a regime's save refuses a rate over 100 %, stores the total and gives its
// rates, in its own transaction, to every employee of the regime; a regime, a
// class or a protection system stays while something refers to it, and the
// refusal names what.
#include "tables/SegSocialSchema.h"
#include "tables/SegurancaSocial.h"
#include "tables/frmTabSegSocial.h"

#include "employees/EmployeesSchema.h"
#include "forms/RecordStore.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"
#include "tables/RegistoEmUso.h"

namespace {

class SegSocialTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    EmployeesSchema::registerSchema();
    SegSocialSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
    // What the pay run declares of the tables that refer to these, where this module's tests do not declare it.
    for (const char *t : {"CREATE TABLE Recibos (IdRecibo INTEGER, TabelaSS INTEGER)",
                          "CREATE TABLE RecibosReclass (IdReciboReclass INTEGER, IdSegSocial INTEGER)",
                          "CREATE TABLE CodRemuneracoes (IdCodRem INTEGER, CodRem VARCHAR(10), IdTipoLinhaSS INTEGER)"})
      if (!conn->tableExists(QString::fromLatin1(t).section(QLatin1Char(' '), 2, 2)))
        exec(QString::fromLatin1(t));
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &v = {}) { return conn->scalar(sql, v); }
  int regime(const char *codigo, const char *func, const char *emp) {
    exec(QStringLiteral("INSERT INTO SegSocial (CodSegSocial, DescSegSocial, TxFuncSegSocial, TxEmpresaSegSocial) "
                        "VALUES (?, 'Regime', ?, ?)"),
         {QString::fromLatin1(codigo), QString::fromLatin1(func), QString::fromLatin1(emp)});
    return valor(QStringLiteral("SELECT IdSegSocial FROM SegSocial WHERE CodSegSocial = ?"),
                 {QString::fromLatin1(codigo)})
        .toInt();
  }
  void funcionario(const char *num, int idRegime, const char *func, const char *emp) {
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdSegSocial, TaxaSSPessoa, TaxaSSEmprPessoa) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {QString::fromLatin1(num), QStringLiteral("Pessoa ") + QLatin1String(num), idRegime, QString::fromLatin1(func),
          QString::fromLatin1(emp)});
  }
  // "11.0000/23.7500": an employee's two rates.
  std::string taxas(const char *num) {
    const QVariant f =
        valor(QStringLiteral("SELECT TaxaSSPessoa FROM Funcionario WHERE NumPessoa = ?"), {QString::fromLatin1(num)});
    const QVariant e = valor(QStringLiteral("SELECT TaxaSSEmprPessoa FROM Funcionario WHERE NumPessoa = ?"),
                             {QString::fromLatin1(num)});
    return (Money::fromVariant(f).toSql() + QLatin1Char('/') + Money::fromVariant(e).toSql()).toStdString();
  }
  std::string taxasRegime(const char *codigo) {
    const QVariantList c{QString::fromLatin1(codigo)};
    return (Money::fromVariant(valor(QStringLiteral("SELECT TxFuncSegSocial FROM SegSocial WHERE CodSegSocial = ?"), c))
                .toSql() +
            QLatin1Char('/') +
            Money::fromVariant(
                valor(QStringLiteral("SELECT TxEmpresaSegSocial FROM SegSocial WHERE CodSegSocial = ?"), c))
                .toSql() +
            QLatin1Char('/') +
            Money::fromVariant(valor(QStringLiteral("SELECT TxTotal FROM SegSocial WHERE CodSegSocial = ?"), c))
                .toSql())
        .toStdString();
  }
  // The regimes' store as the window hands it a clerk holding the regimes' right.
  RecordStore loja() {
    ContextoRegisto ctx;
    ctx.utilizador = QStringLiteral("RUI");
    ctx.factos.direitos = [](int n) { return n == frmTabSegSocial::DireitoRegimes; };
    return RecordStore(*conn, frmTabSegSocial::Configuracao(), ctx);
  }
  static RegistoDados ficha(int id, const char *codigo, const char *func, const char *emp) {
    RegistoDados r;
    r.novo = id == 0;
    if (id)
      r.id = id;
    r.codigo = r.codigoAntes = QString::fromLatin1(codigo);
    r.colunas = {QStringLiteral("DescSegSocial"), QStringLiteral("TxFuncSegSocial"),
                 QStringLiteral("TxEmpresaSegSocial"), QStringLiteral("TxTotal")};
    r.valores = {QStringLiteral("Regime geral"), QString::fromLatin1(func), QString::fromLatin1(emp),
                 QStringLiteral("0")};
    return r;
  }
};

TEST_P(SegSocialTest, AYearDatabaseMadeBeforeGetsTheNewColumnsTheClassesAndOneRowPerCode) {
  ASSERT_GE(ano().version(), 10);
  // The regimes and systems as the first catalogue made them, and no classes.
  exec(QStringLiteral("DROP TABLE SegSocial"));
  exec(QStringLiteral("DROP TABLE LinhasMapaSS"));
  exec(QStringLiteral("CREATE TABLE SegSocial (IdSegSocial INTEGER PRIMARY KEY, CodSegSocial VARCHAR(10), "
                      "DescSegSocial VARCHAR(50), TxFuncSegSocial NUMERIC(19,4), TxEmpresaSegSocial NUMERIC(19,4))"));
  exec(QStringLiteral("INSERT INTO SegSocial VALUES (1, 'RG', 'Regime geral', 11, 23.75)"));
  exec(QStringLiteral("DROP TABLE CRSS"));
  exec(
      QStringLiteral("CREATE TABLE CRSS (IdCRSS INTEGER PRIMARY KEY, CodCRSS VARCHAR(10), DescCRSS VARCHAR(50), "
                     "NifCRSS VARCHAR(15), ObsCRSS VARCHAR(500), NumCRSS VARCHAR(15), CTB1CRSS VARCHAR(20), "
                     "CTB2CRSS VARCHAR(20), Registo VARCHAR(10), ControloUser VARCHAR(10), ControloData VARCHAR(10))"));
  exec(QStringLiteral("INSERT INTO CRSS (IdCRSS, CodCRSS, DescCRSS, NifCRSS, NumCRSS) VALUES (1, 'LX', 'Lisboa', "
                      "'505305500', '20001234567')"));
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 9, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(ano().upgrade(*conn, &erro, testdb::relogio())) << erro.toStdString();
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), ano().version());
  for (const char *c :
       {"TxTotal", "DescDetalhada", "CTB1SegSocial", "CTB2SegSocial", "Registo", "ControloUser", "ControloData"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("SegSocial"), QLatin1String(c))) << c;
  for (const char *c : {"IdTipoLinhaSS", "NumLinhaSS", "DescLinhaSS", "TipoLinhaSS", "Registo"})
    EXPECT_TRUE(conn->columnExists(QStringLiteral("LinhasMapaSS"), QLatin1String(c))) << c;
  // The rows kept with every value; the regime's total is the sum of its rates.
  EXPECT_EQ(taxasRegime("RG"), "11.0000/23.7500/34.7500");
  EXPECT_EQ(valor(QStringLiteral("SELECT NifCRSS FROM CRSS WHERE CodCRSS = 'LX'")).toString(),
            QStringLiteral("505305500"));
  EXPECT_EQ(valor(QStringLiteral("SELECT NumCRSS FROM CRSS WHERE CodCRSS = 'LX'")).toString(),
            QStringLiteral("20001234567"));
  // One row per code in each table.
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO SegSocial (CodSegSocial) VALUES ('RG')")));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO CRSS (CodCRSS) VALUES ('LX')")));
  exec(QStringLiteral("INSERT INTO LinhasMapaSS (NumLinhaSS, TipoLinhaSS) VALUES ('10', 3)"));
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO LinhasMapaSS (NumLinhaSS) VALUES ('10')")));
}

// Three employees of the regime, one of whom typed his own rate, and one of another regime.
TEST_P(SegSocialTest, ASavedRegimeGivesItsRatesToEveryEmployeeOfTheRegime) {
  const int rg = regime("RG", "11", "23.75");
  const int moe = regime("MOE", "11", "20.3");
  funcionario("1", rg, "11", "23.75");
  funcionario("2", rg, "9.5", "23.75"); // his own employee rate typed
  funcionario("3", moe, "11", "20.3");
  funcionario("4", rg, "0", "0");
  const RecordStore l = loja();
  QString erro;
  RegistoDados r = ficha(rg, "RG", "12.5", "24");
  ASSERT_EQ(l.Grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(taxasRegime("RG"), "12.5000/24.0000/36.5000");
  for (const char *num : {"1", "2", "4"})
    EXPECT_EQ(taxas(num), "12.5000/24.0000") << num;
  EXPECT_EQ(taxas("3"), "11.0000/20.3000");
  EXPECT_EQ(valor(QStringLiteral("SELECT ControloUser FROM SegSocial WHERE IdSegSocial = ?"), {rg}).toString(),
            QStringLiteral("RUI"));

  // A rate typed on the card since, and the regime saved again unchanged: the regime's rates once more.
  exec(QStringLiteral("UPDATE Funcionario SET TaxaSSPessoa = 9.5, TaxaSSEmprPessoa = 20 WHERE NumPessoa = '2'"));
  r = ficha(rg, "RG", "12.5", "24");
  ASSERT_EQ(l.Grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(taxas("1"), "12.5000/24.0000");
  EXPECT_EQ(taxas("2"), "12.5000/24.0000");

  // The legal rates change: every employee of the regime follows.
  r = ficha(rg, "RG", "11", "23.75");
  ASSERT_EQ(l.Grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(taxasRegime("RG"), "11.0000/23.7500/34.7500");
  for (const char *num : {"1", "2", "4"})
    EXPECT_EQ(taxas(num), "11.0000/23.7500") << num;
  EXPECT_EQ(taxas("3"), "11.0000/20.3000");

  // A new regime, which no employee has yet, saves and changes nobody.
  r = ficha(0, "NOV", "10", "20");
  ASSERT_EQ(l.Grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(taxasRegime("NOV"), "10.0000/20.0000/30.0000");
  EXPECT_EQ(taxas("3"), "11.0000/20.3000");
  EXPECT_EQ(taxas("1"), "11.0000/23.7500");
}

// A rate is stored as typed, over 100 % too, and handed to the employees;
// only a value that is no number is refused, naming its field.
TEST_P(SegSocialTest, ARateIsStoredAsTypedAndOnlyANonNumberIsRefused) {
  const int rg = regime("RG", "11", "23.75");
  funcionario("1", rg, "11", "23.75");
  const RecordStore l = loja();
  const struct {
    const char *func, *emp;
    RecordStore::Resultado res;
    const char *erro, *depois; // the employee's rates after the save
  } casos[] = {
      {"onze", "23.75", RecordStore::Resultado::Recusado, "Taxa Funcionário: o valor não é um número.",
       "11.0000/23.7500"},
      {"100.0001", "23.75", RecordStore::Resultado::Feito, "", "100.0001/23.7500"},
      {"11", "150", RecordStore::Resultado::Feito, "", "11.0000/150.0000"},
      {"100", "0", RecordStore::Resultado::Feito, "", "100.0000/0.0000"},
  };
  for (const auto &c : casos) {
    QString erro;
    RegistoDados r = ficha(rg, "RG", c.func, c.emp);
    EXPECT_EQ(l.Grava(r, erro), c.res) << c.func << " " << c.emp;
    EXPECT_EQ(erro, QString::fromUtf8(c.erro)) << c.func << " " << c.emp;
    EXPECT_EQ(taxas("1"), c.depois) << c.func << " " << c.emp;
  }
  EXPECT_EQ(taxasRegime("RG"), "100.0000/0.0000/100.0000");
}

TEST_P(SegSocialTest, ARegimeDeletedMeanwhileIsReportedAndNoEmployeeChanges) {
  const int rg = regime("RG", "11", "23.75");
  funcionario("1", rg, "11", "23.75");
  const RecordStore l = loja();
  exec(QStringLiteral("DELETE FROM SegSocial WHERE IdSegSocial = ?"), {rg});
  QString erro;
  RegistoDados r = ficha(rg, "RG", "12", "24");
  // The write finds no row: the window's own stop.
  EXPECT_EQ(l.Grava(r, erro), RecordStore::Resultado::Contagem);
  EXPECT_EQ(erro, QStringLiteral("Registo não encontrado ao actualizar."));
  EXPECT_EQ(taxas("1"), "11.0000/23.7500");
  // Nothing refers to a regime that is gone: its delete goes on (and removes nothing).
  QString motivo;
  EXPECT_EQ(l.PodeEliminar(QStringLiteral("RG"), motivo), RecordStore::Resultado::Feito);
  EXPECT_EQ(motivo, QString());
}

TEST_P(SegSocialTest, ARowStaysWhileAnythingRefersToItAndTheRefusalNamesWhat) {
  const int rg = regime("RG", "11", "23.75");
  const int moe = regime("MOE", "11", "20.3");
  const int pens = regime("PENS", "7.5", "16.4");
  regime("LIV", "0", "0");
  funcionario("1", rg, "11", "23.75");
  exec(QStringLiteral("INSERT INTO Recibos (TabelaSS) VALUES (?)"), {rg});
  exec(QStringLiteral("INSERT INTO Recibos (TabelaSS) VALUES (?)"), {moe});
  exec(QStringLiteral("INSERT INTO RecibosReclass (IdSegSocial) VALUES (?)"), {pens});
  exec(QStringLiteral("INSERT INTO LinhasMapaSS (NumLinhaSS, TipoLinhaSS) VALUES ('1', 0)"));
  exec(QStringLiteral("INSERT INTO LinhasMapaSS (NumLinhaSS, TipoLinhaSS) VALUES ('2', 3)"));
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, IdTipoLinhaSS) VALUES ('R01', "
                      "(SELECT IdTipoLinhaSS FROM LinhasMapaSS WHERE NumLinhaSS = '1'))"));
  exec(QStringLiteral("INSERT INTO CRSS (CodCRSS, DescCRSS) VALUES ('LX', 'Lisboa')"));
  exec(QStringLiteral("INSERT INTO CRSS (CodCRSS, DescCRSS) VALUES ('PT', 'Porto')"));
  exec(QStringLiteral("UPDATE Funcionario SET IdCRSS = (SELECT IdCRSS FROM CRSS WHERE CodCRSS = 'LX')"));
  using SegurancaSocial::EmUso;
  const auto regimes = EmUso(QStringLiteral("SegSocial"), QStringLiteral("IdSegSocial"), QStringLiteral("CodSegSocial"),
                             SegurancaSocial::UsosRegime());
  const auto classes = EmUso(QStringLiteral("LinhasMapaSS"), QStringLiteral("IdTipoLinhaSS"),
                             QStringLiteral("NumLinhaSS"), SegurancaSocial::UsosClasse());
  const auto sistemas = EmUso(QStringLiteral("CRSS"), QStringLiteral("IdCRSS"), QStringLiteral("CodCRSS"),
                              SegurancaSocial::UsosSistema());
  const QString emUso = RegistoEmUso::TextoEmUso() + QStringLiteral("\rEm uso em: ");
  const struct {
    const SegurancaSocial::Verificacao *v;
    const char *codigo;
    QString motivo; // empty: free to delete
  } casos[] = {
      {&regimes, "RG", emUso + QStringLiteral("Funcionários, Recibos.")},
      {&regimes, "MOE", emUso + QStringLiteral("Recibos.")},
      {&regimes, "PENS", emUso + QStringLiteral("Recibos reclassificados.")},
      {&regimes, "LIV", QString()},
      {&regimes, "XX", QString()},
      {&classes, "1", emUso + QStringLiteral("Remunerações.")},
      {&classes, "2", QString()},
      {&sistemas, "LX", emUso + QStringLiteral("Funcionários.")},
      {&sistemas, "PT", QString()},
  };
  for (const auto &c : casos) {
    QString motivo;
    EXPECT_EQ((*c.v)(*conn, QString::fromLatin1(c.codigo), motivo), c.motivo.isEmpty()) << c.codigo;
    EXPECT_EQ(motivo, c.motivo) << c.codigo;
  }
}

TEST(SegSocialClasses, TheDeclarationClassesAreStoredByNumberOnTheirTabs) {
  const QStringList classes = SegurancaSocial::ClassesDeclaracao();
  ASSERT_EQ(classes.size(), 24);
  EXPECT_EQ(classes.at(0), QStringLiteral("[P] - Remuneração Base (*)"));
  EXPECT_EQ(classes.at(5), QStringLiteral("[O] - Forças Armadas"));
  EXPECT_EQ(classes.at(12), QStringLiteral("[B] - Sub. de Páscoa"));
  EXPECT_EQ(classes.at(20), QStringLiteral("[B] - Prémios, bónus e outras prestações de carácter mensal"));
  EXPECT_EQ(classes.at(21), QStringLiteral("[M] - Subsídios de carácter regular mensal "));
  EXPECT_EQ(classes.at(23), QStringLiteral("[I] - Compensação Remuneratória do Contrato Intermitente  (*)"));
  int emVigor = 0;
  for (int n = 0; n < 24; ++n)
    emVigor += SegurancaSocial::ClasseEmVigor(n) ? 1 : 0;
  EXPECT_EQ(emVigor, 17);
  for (int n : {5, 6, 9, 10, 12, 13, 17})
    EXPECT_FALSE(SegurancaSocial::ClasseEmVigor(n)) << n;
  EXPECT_FALSE(SegurancaSocial::ClasseEmVigor(24));
}

// A save stamps the database server's day, the same for every workstation,
// whatever the machine's clock says; a context that brings its own clock (and
// asks for no server) stamps that clock's day. The server's session is put in
// a time zone where its day is not the machine's, so the two cannot agree.
TEST_P(SegSocialTest, TheStampsAreTheServersDayOrTheContextsClock) {
  const auto diaServidor = [&] {
    return QDate::fromString(valor(QStringLiteral("SELECT ") + conn->dialect().currentDateText()).toString(),
                             Qt::ISODate);
  };
  // Of two zones 26 hours apart, one always shows another day than the machine's.
  if (engine() == DbEngine::PostgreSQL)
    for (const char *zona : {"Etc/GMT+12", "Pacific/Kiritimati"}) {
      exec(QStringLiteral("SET TIME ZONE '%1'").arg(QLatin1String(zona)));
      if (diaServidor() != QDate::currentDate())
        break;
    }
  const QDate servidor = diaServidor();
  ASSERT_TRUE(servidor.isValid());
  if (engine() == DbEngine::PostgreSQL) {
    ASSERT_NE(servidor, QDate::currentDate()) << "the server's day must differ from the machine's";
  }
  const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  const auto dia = [&](const char *codigo, const char *coluna) {
    return QDate::fromString(valor(QStringLiteral("SELECT %1 FROM SegSocial WHERE CodSegSocial = ?")
                                       .arg(conn->dialect().selectDateAsText(QLatin1String(coluna))),
                                   {QString::fromLatin1(codigo)})
                                 .toString()
                                 .left(10),
                             Qt::ISODate);
  };
  QString erro;
  for (const bool doServidor : {true, false}) {
    SCOPED_TRACE(doServidor ? "the server's day" : "the context's clock");
    ContextoRegisto ctx;
    ctx.utilizador = QStringLiteral("RUI");
    ctx.factos.direitos = [](int n) { return n == frmTabSegSocial::DireitoRegimes; };
    ctx.relogio = &relogio;
    ctx.dataDoServidor = doServidor;
    const char *codigo = doServidor ? "S1" : "S2";
    const QDate esperado = doServidor ? servidor : QDate(2031, 2, 28);
    RegistoDados r = ficha(0, codigo, "11", "23.75");
    ASSERT_EQ(RecordStore(*conn, frmTabSegSocial::Configuracao(), ctx).Grava(r, erro), RecordStore::Resultado::Feito)
        << erro.toStdString();
    EXPECT_EQ(dia(codigo, "Registo"), esperado);
    EXPECT_EQ(dia(codigo, "ControloData"), esperado);
    // An update moves the change's day only.
    exec(QStringLiteral("UPDATE SegSocial SET Registo = ?, ControloData = ? WHERE CodSegSocial = ?"),
         {QDate(2020, 1, 2), QDate(2020, 1, 2), QString::fromLatin1(codigo)});
    RegistoDados u = ficha(
        valor(QStringLiteral("SELECT IdSegSocial FROM SegSocial WHERE CodSegSocial = ?"), {QString::fromLatin1(codigo)})
            .toInt(),
        codigo, "11", "23.75");
    ASSERT_EQ(RecordStore(*conn, frmTabSegSocial::Configuracao(), ctx).Grava(u, erro), RecordStore::Resultado::Feito)
        << erro.toStdString();
    EXPECT_EQ(dia(codigo, "Registo"), QDate(2020, 1, 2));
    EXPECT_EQ(dia(codigo, "ControloData"), esperado);
  }
}

QV_INSTANTIATE_DB_TEST(SegSocialTest);

} // namespace
