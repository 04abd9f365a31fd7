// Filling the working year's database from an earlier year and rolling it on,
// in one transaction on both engines.
#include "AnoNovoFixture.h"
#include "clsAnoAbt.h"

#include <QSqlQuery>

// Runs clsAnoAbt against a 2026 year database that already exists and has settings of its own.
// SetUp builds a filled 2025 origin and a working year with one January period, last slip number 5
// and a base wage of 920. The tests take a configured object from abertura, run it, and read the
// working database back over other connections. The origin holds 41 and 870 in the same columns,
// so the values found tell a copy, a roll-over and an untouched year apart.
class AnoNovoAberturaTest : public AnoNovoBase {
protected:
  void SetUp() override {
    AnoNovoBase::SetUp();
    if (!conn)
      return;
    // Registers the origin under company 1 and year 2025, which is how abertura refers to it: by
    // year, not by database name.
    origem = preparaAnoOrigem();
    trabalho = novaBase();
    ASSERT_TRUE(abreAno(1, 2026, trabalho));
    auto c = abre(trabalho);
    ASSERT_TRUE(
        c->exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = 5, RemBaseMinima = 920 WHERE IdConf = 1")));
    // The origin also has a period 1, beginning 2024-12-21, so the start date of period 1 shows
    // which year's row survived.
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DtIniPeriodo, DtFimPeriodo) VALUES "
                                       "(1, '2026-01-01', '2026-01-31')")));
  }
  // The origin year is set even when copiar is false, so a run without copying also shows that the
  // value is then ignored.
  clsAnoAbt abertura(bool copiar) {
    clsAnoAbt a;
    a.setEmpresaID(1);
    a.setAno(QStringLiteral("2026"));
    a.setLigacaoAno(testdb::connectionString(engine(), trabalho));
    a.setCopiarAno(copiar);
    a.setAnoOrigem(QStringLiteral("2025"));
    return a;
  }
  // Counts over a fresh connection, so it sees what the run committed. The table name is joined
  // into the SQL because an identifier cannot be bound as a parameter.
  int conta(const QString &tabela) {
    auto c = abre(trabalho);
    return c->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
  }

  QString origem, trabalho;
};

TEST_P(AnoNovoAberturaTest, YearListProposesTheNewestEarlierYear) {
  // The rows go in out of order, next to the 2025 and 2026 that SetUp registered for company 1.
  // The 2023 belongs to company 2 and must not be listed.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO AnosInfo (IdEmpCTB, AnoEmpCtb, LigacaoCTB) VALUES "
                                        "(1, '2027', 'x27'), (1, '2024', 'x24'), (2, '2023', 'x23')")));
  clsAnoAbt a = abertura(true);
  QList<clsAnoAbt::AnoRegistado> anos;
  // Neither an index nor the -1 for no choice, so a value left unwritten would show.
  int escolhido = -2;
  ASSERT_TRUE(a.CarregaAnos(1, anos, escolhido));
  QStringList lista;
  for (const auto &r : anos)
    lista << r.ano;
  EXPECT_EQ(lista, (QStringList{QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2027")}));
  // Index 1 is 2025, the highest year below 2026. The later 2027 is listed but not proposed.
  EXPECT_EQ(escolhido, 1);
  // A company without years is no error: the call succeeds, empties the list filled before and
  // gives -1.
  ASSERT_TRUE(a.CarregaAnos(3, anos, escolhido));
  EXPECT_TRUE(anos.isEmpty());
  EXPECT_EQ(escolhido, -1);
}

TEST_P(AnoNovoAberturaTest, CopyAndRollKeepTheYearsOwnConfiguration) {
  clsAnoAbt a = abertura(true);
  ASSERT_TRUE(a.ExecutarAbertura()) << a.MsgErro().toStdString();
  EXPECT_EQ(conta(QStringLiteral("Funcionario")), 2); // this way keeps the leavers
  EXPECT_EQ(conta(QStringLiteral("Cadastro")), 2);
  EXPECT_EQ(conta(QStringLiteral("Recibos")), 0);
  // The three periods of the origin replace the working year's one instead of joining it.
  EXPECT_EQ(conta(QStringLiteral("Periodo")), 3);
  auto c = abre(trabalho);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT DtIniPeriodo FROM Periodo WHERE NumPeriodo = 1")).toString(),
            QStringLiteral("2025-12-21"));
  QSqlQuery q;
  ASSERT_TRUE(c->query(q, QStringLiteral("SELECT NumUltRecibo, RemBaseMinima, FormatoBasePrecoUnitario, "
                                         "FormatoBaseQuantidade FROM ConfigBase WHERE IdConf = 1")));
  ASSERT_TRUE(q.next());
  // Slip numbering restarts: neither the year's 5 nor the origin's 41 remains.
  EXPECT_EQ(q.value(0).toInt(), 0);
  EXPECT_EQ(Money::fromVariant(q.value(1)), Money::fromInt(920));
  // Whatever their names say, these two columns hold the year and the company id.
  EXPECT_EQ(q.value(2).toString() + '/' + q.value(3).toString(), QStringLiteral("2026/1"));
}

TEST_P(AnoNovoAberturaTest, WithoutAnEarlierYearOnlyRollsOn) {
  auto c = abre(trabalho);
  // A slip in the working year itself shows that the roll-over empties the table even when nothing
  // is copied.
  ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Recibos (VencBase) VALUES (1)")));
  clsAnoAbt a = abertura(false);
  ASSERT_TRUE(a.ExecutarAbertura()) << a.MsgErro().toStdString();
  EXPECT_EQ(conta(QStringLiteral("Recibos")), 0);
  EXPECT_EQ(conta(QStringLiteral("Funcionario")), 0);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")).toInt(), 0);
}

TEST_P(AnoNovoAberturaTest, AFailedTableLeavesTheYearAsItWas) {
  // Status now has its rows twice and no key in the origin, so inserting them into the keyed table
  // of the working year fails.
  duplicaTabela(origem, QStringLiteral("Status"));
  clsAnoAbt a = abertura(true);
  EXPECT_FALSE(a.ExecutarAbertura());
  repoeTabela(origem, QStringLiteral("Status"));
  EXPECT_TRUE(a.MsgErro().startsWith(QStringLiteral("FALHA AO IMPORTAR TABELA:Status"))) << a.MsgErro().toStdString();
  EXPECT_EQ(conta(QStringLiteral("Funcionario")), 0);
  // One period, together with the 5 and the January date below, shows that the whole transaction
  // was undone.
  EXPECT_EQ(conta(QStringLiteral("Periodo")), 1);
  auto c = abre(trabalho);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")).toInt(), 5);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT DtIniPeriodo FROM Periodo")).toString(), QStringLiteral("2026-01-01"));
}

// Each date takes the year by its first four characters and keeps what
// follows, whatever its shape; a missing date stays missing.
TEST_P(AnoNovoAberturaTest, EveryPeriodIsRolledByTheYearItsDatesBeginWith) {
  auto c = abre(trabalho);
  ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DtIniPeriodo, DtFimPeriodo) VALUES "
                                     "(2, '2024/12/21', '2025/01/20'), (3, '', '2025-03-31'), "
                                     "(4, '2025-04-01', NULL), (5, '2025-05-01', '')")));
  clsAnoAbt a = abertura(false);
  ASSERT_TRUE(a.ExecutarAbertura()) << a.MsgErro().toStdString();
  // Expected results: the end lands in 2026 and the start moves by as many years. Period 2 ends in
  // 2025, so both dates gain one year and keep their slashes; period 1 already ends in 2026 and
  // stays. Without an end date, as in 4 and 5, the start does not move.
  struct Caso {
    int num;
    QVariant ini, fim;
  } casos[] = {
      {1, QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31")},
      {2, QStringLiteral("2025/12/21"), QStringLiteral("2026/01/20")},
      {3, QStringLiteral(""), QStringLiteral("2026-03-31")},
      {4, QStringLiteral("2025-04-01"), QVariant()},
      {5, QStringLiteral("2025-05-01"), QStringLiteral("")},
  };
  for (const Caso &k : casos) {
    QSqlQuery q;
    ASSERT_TRUE(c->query(q,
                         QStringLiteral("SELECT DtIniPeriodo, DtFimPeriodo, AbertoPeriodo FROM Periodo "
                                        "WHERE NumPeriodo = ?"),
                         {k.num}));
    ASSERT_TRUE(q.next()) << k.num;
    EXPECT_EQ(q.value(0).toString(), k.ini.toString()) << k.num;
    // NULL and an empty text both read as an empty string, so only this check tells period 4 from
    // period 5.
    EXPECT_EQ(q.value(1).isNull(), k.fim.isNull()) << k.num;
    EXPECT_EQ(q.value(1).toString(), k.fim.toString()) << k.num;
    EXPECT_EQ(q.value(2).toInt(), 1) << k.num;
  }
}

// A date that does not begin with a year stops the roll-over, which leaves
// the year as it was.
TEST_P(AnoNovoAberturaTest, APeriodDateWithoutAYearFailsTheRunAndLeavesTheYear) {
  auto c = abre(trabalho);
  // The first four characters of the start are "01-0", which is no year, although the end date is
  // well formed.
  ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DtIniPeriodo, DtFimPeriodo) VALUES "
                                     "(2, '01-02-2025', '2025-02-28')")));
  ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Recibos (VencBase) VALUES (1)")));
  clsAnoAbt a = abertura(false);
  EXPECT_FALSE(a.ExecutarAbertura());
  EXPECT_TRUE(a.MsgErro().startsWith(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"))) << a.MsgErro().toStdString();
  EXPECT_TRUE(a.MsgErro().contains(QStringLiteral("01-02-2025"))) << a.MsgErro().toStdString();
  // The slip, the 5 and the unmoved end date show that the steps of the roll-over stand or fall
  // together.
  EXPECT_EQ(conta(QStringLiteral("Recibos")), 1);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")).toInt(), 5);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT DtFimPeriodo FROM Periodo WHERE NumPeriodo = 2")).toString(),
            QStringLiteral("2025-02-28"));
}

TEST_P(AnoNovoAberturaTest, RefusalsRunNothing) {
  // A year of the company whose database is the working year's own.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO AnosInfo (IdEmpCTB, AnoEmpCtb, LigacaoCTB) VALUES (1, '2020', ?)"),
                         {trabalho}));
  // Each case spoils one setting of a valid copy. The third asks for another company without
  // naming it, so 2025 is refused although it exists. The last finds the working database by its
  // bare name, while abertura passes a full connection string.
  struct Caso {
    QString anoOrigem;
    bool outra;
    QString mensagem;
  };
  const QList<Caso> casos = {
      {QString(), false, QStringLiteral("ANO ORIGEM NÃO ESTÁ SELECCIONADO")},
      {QStringLiteral("2019"), false, QStringLiteral("ANO NÃO ENCONTRADO OU NÃO SELECCIONADO")},
      {QStringLiteral("2025"), true, QStringLiteral("EMPRESA ORIGEM NÃO ESTÁ SELECCIONADA")},
      {QStringLiteral("2020"), false, QStringLiteral("usa a Base de Dados do ano de trabalho")},
  };
  for (const Caso &k : casos) {
    clsAnoAbt a = abertura(true);
    a.setAnoOrigem(k.anoOrigem);
    a.setOutraEmpresa(k.outra);
    EXPECT_FALSE(a.ExecutarAbertura());
    EXPECT_TRUE(a.MsgErro().contains(k.mensagem)) << a.MsgErro().toStdString();
  }
  EXPECT_EQ(conta(QStringLiteral("Periodo")), 1);
  auto c = abre(trabalho);
  EXPECT_EQ(c->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")).toInt(), 5);
}

// Parameterised tests run only once instantiated; this supplies the engines.
QV_INSTANTIATE_DB_TEST(AnoNovoAberturaTest);
