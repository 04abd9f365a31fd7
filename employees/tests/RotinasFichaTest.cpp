// The employee card's small rules: the short name, the contract rules, the
// regime codes, the fixed lists behind the list's columns, the values of a
// note box and a listing run for one employee.
#include "employees/RotinasFicha.h"
#include "employees/EmployeesSchema.h"

#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

namespace {

using namespace RotinasFicha;

// NomeAbreviado does two jobs that the table checks together: it returns the short name and trims
// the caller's string in place. A text of blanks gives two empty strings, and a single word is not
// repeated as its own surname.
TEST(RotinasFichaTest, ShortNameIsFirstAndLastWord) {
  const struct {
    const char *nome, *aparado, *curto;
  } casos[] = {
      {"  Ana Maria Sousa Lopes ", "Ana Maria Sousa Lopes", "Ana Lopes"},
      {"Rui", "Rui", "Rui"},
      {"   ", "", ""},
      {"Ana  Lopes", "Ana  Lopes", "Ana Lopes"},
      {"João Pedro Conceição", "João Pedro Conceição", "João Conceição"},
      // The short name fits its column.
      {"Maximilianoaugustodasilvapereira de Albuquerquemontenegro", nullptr, "Maximilianoaugustodasilvaperei"},
  };
  for (const auto &c : casos) {
    // Kept in a variable because the call changes it and it is compared again afterwards. Inner
    // blanks survive that trim, so "Ana  Lopes" keeps both of them while its short name has one. A
    // null aparado skips the comparison; that row's short name is cut at 30 characters, inside the
    // first word.
    QString nome = QString::fromUtf8(c.nome);
    EXPECT_EQ(NomeAbreviado(nome), QString::fromUtf8(c.curto)) << c.nome;
    if (c.aparado) {
      EXPECT_EQ(nome, QString::fromUtf8(c.aparado)) << c.nome;
    }
  }
}

// Codes are matched whole, not by their first letter: EE is refused though E, EA and EB pass. The
// rules overlap without coinciding: N, F, H and P fall under all of them, E, O, G and Q need only
// a reason, and B, D and R take only the percentage, hours and days.
TEST(RotinasFichaTest, ContractTypesAndReasons) {
  // Every code of each rule, any case and with blanks, and a few outside it.
  for (const char *c : {"E", "ea", "EB", "O", "F", "FA", "fb", "N", "G", "GA", "GB", "Q", "H", "HA", "HB", " p "})
    EXPECT_TRUE(ContratoExigeMotivo(QString::fromLatin1(c))) << c;
  for (const char *c : {"", "A", "B", "D", "R", "BA", "EE"})
    EXPECT_FALSE(ContratoExigeMotivo(QString::fromLatin1(c))) << c;
  for (const char *c : {"N", "f", "B", "D", "BA", "BB", "R", "FA", "FB", "H", "HA", "HB", "P"}) {
    const QString t = QString::fromLatin1(c);
    // Joined by && here and by || in the next loop, so the three rules must agree on each code
    // listed; one that differed would fail.
    EXPECT_TRUE(ContratoComPercentagem(t) && ContratoComHoras(t) && ContratoComDias(t)) << c;
  }
  for (const char *c : {"", "E", "EA", "O", "G", "Q", "A"}) {
    const QString t = QString::fromLatin1(c);
    EXPECT_FALSE(ContratoComPercentagem(t) || ContratoComHoras(t) || ContratoComDias(t)) << c;
  }
  for (const char *c : {"STAT", "stlr", "STTC", "STAJ "})
    EXPECT_TRUE(MotivoExigeNISS(QString::fromLatin1(c))) << c;
  // ST and STATX lie on either side of STAT: neither a shorter nor a longer code passes for it.
  for (const char *c : {"", "ST", "STATX", "ACAS"})
    EXPECT_FALSE(MotivoExigeNISS(QString::fromLatin1(c))) << c;
}

TEST(RotinasFichaTest, RegimeCodesAndPositions) {
  // Codes 1 to 3 sit one position lower; 8 and the unlisted codes 0, 4, 5 and -1 share position 3.
  const std::pair<int, int> codigoPosicao[] = {{1, 0}, {2, 1}, {3, 2}, {8, 3}, {0, 3}, {4, 3}, {5, 3}, {-1, 3}};
  for (const auto &[codigo, posicao] : codigoPosicao)
    EXPECT_EQ(IndiceRegimeSS(codigo), posicao) << codigo;
  // Positions outside the list give 8 as well: -1, which a Qt combo box reports with nothing
  // chosen, and 7, past the end.
  const std::pair<int, int> posicaoCodigo[] = {{0, 1}, {1, 2}, {2, 3}, {3, 8}, {-1, 8}, {7, 8}};
  for (const auto &[posicao, codigo] : posicaoCodigo)
    EXPECT_EQ(CodigoRegimeSS(posicao), codigo) << posicao;
  // A stored 4 shows "Outras" and is saved back as 8.
  EXPECT_EQ(ListaRegimeSS().at(IndiceRegimeSS(4)), QStringLiteral("Outras"));
  EXPECT_EQ(CodigoRegimeSS(IndiceRegimeSS(4)), 8);
}

TEST(RotinasFichaTest, SocialBalanceColumnsShowTheCardsLists) {
  const QVector<ColunaValores> c = ColunasBalancoSocial();
  // Fatal on purpose: the lines below index c up to 4 and would read past a shorter vector.
  ASSERT_EQ(c.size(), 5);
  const QStringList chaves{"BSQualificacaoPessoa", "BSHorario", "BSSaida", "BSPromocao", "TipoTWSPessoa"};
  for (int i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].coluna, chaves[i]);
    EXPECT_EQ(c[i].semValor, QStringLiteral("N/ Definido"));
  }
  EXPECT_EQ(c[0].entradas.size(), 10);
  EXPECT_EQ(c[0].entradas.at(7), QStringLiteral("7-Prof. Não Qualificado (indiferenciado)"));
  // The two items kept for earlier years stay distinct.
  EXPECT_EQ(c[1].entradas.size(), 7);
  // These two entries differ only by the trailing blank, so trimming the list's texts would make
  // them one.
  EXPECT_EQ(c[1].entradas.at(5), QStringLiteral("N/USO-Antes de qp2010 "));
  EXPECT_EQ(c[1].entradas.at(6), QStringLiteral("N/USO-Antes de qp2010"));
  EXPECT_EQ(c[2].entradas.size(), 16);
  EXPECT_EQ(c[2].entradas.at(15), QStringLiteral("Impedimento Prolongado"));
  EXPECT_EQ(c[2].titulo, QStringLiteral("BS Saída"));
  EXPECT_EQ(c[3].entradas, (QStringList{"N/Definido", "Antiguidade", "Mérito", "Outras"}));
  EXPECT_EQ(c[4].largura, 1000);
  EXPECT_EQ(c[4].entradas, (QStringList{"Presencial", "Teletrabalho Total", "Teletrabalho Parcial"}));
  EXPECT_EQ(ValoresDocId(), (QStringList{"Bilhete de Identidade", "Cartão de Cidadão", "Outro"}));
}

// After number and name come two periods: from 1 January of the working date's year to the end of
// that date's month, then the whole of the working year, which is passed separately.
TEST(RotinasFichaTest, ListingParametersForOneEmployee) {
  // A working date in a leap February of a year other than the working year.
  EXPECT_EQ(ParametrosListagem(QStringLiteral("007"), QStringLiteral("Ana Lopes"), QDate(2024, 2, 10), 2025),
            (QStringList{"007", "Ana Lopes", "2024-01-01", "2024-02-29", "2025-01-01", "2025-12-31"}));
  // In December both periods coincide, with no spill into the next year; mid(2) leaves out the
  // empty number and name.
  EXPECT_EQ(ParametrosListagem(QString(), QString(), QDate(2026, 12, 31), 2026).mid(2),
            (QStringList{"2026-01-01", "2026-12-31", "2026-01-01", "2026-12-31"}));
}

// The margins are 2 pixels a side, leaving 196 by 236, and apply only to a picture that has to
// shrink. So 392x240 halves to 196x120 at top (240-120)/2 = 60, and 400x380 becomes 196x186 at top
// 27. An empty picture gives a null rectangle.
TEST(RotinasFichaTest, APhotoFitsItsFrameCentredWithItsProportions) {
  const QSize moldura(200, 240);
  const struct {
    QSize imagem;
    QRect area;
  } casos[] = {
      {{100, 120}, {50, 60, 100, 120}}, // smaller: its own size, centred
      {{200, 240}, {0, 0, 200, 240}},   // the frame's own size
      {{392, 240}, {2, 60, 196, 120}},  // wider: the frame's width less the margins
      {{100, 472}, {75, 2, 50, 236}},   // higher: the frame's height less the margins
      // Wider by more, but still too high at that width: the whole picture shows.
      {{400, 380}, {2, 27, 196, 186}},
      {{0, 0}, {}},
  };
  for (const auto &c : casos)
    EXPECT_EQ(AreaFoto(moldura, c.imagem), c.area) << c.imagem.width() << "x" << c.imagem.height();
  EXPECT_EQ(NomeFotoProposto(QStringLiteral(" ana.png "), QStringLiteral("QV"), QStringLiteral("7")),
            QStringLiteral("ana.png"));
  // Without a file name the proposal is built from the other two arguments; the number is trimmed
  // but keeps its leading zeros.
  EXPECT_EQ(NomeFotoProposto(QString(), QStringLiteral("QV"), QStringLiteral(" 0007 ")), QStringLiteral("QV_0007.jpg"));
}

class RotinasFichaDbTest : public DbTest {
protected:
  // A skip or a fatal failure here keeps the test body from running, so the tests can use conn
  // without checking it.
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    EmployeesSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
  }
  // ASSERT_TRUE leaves only this helper: a failed statement marks the test failed, but the body
  // goes on to its next line.
  void exec(const QString &sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(sql, p)) << conn->lastError().toStdString() << sql.toStdString();
  }
};

// Seven rows come down to three values: the copies of "Turno B" merge once trimmed, the empty and
// the missing note drop out, and "´" reads as "'". The order ignores case; by character code
// "Turno B" would come before "turno a".
TEST_P(RotinasFichaDbTest, NoteValuesAreDistinctTrimmedAndShownAsTyped) {
  const char *notas[] = {"Turno B", "turno a", "  Turno B ", "", "D´Ávila", "Turno B"};
  int n = 0;
  for (const char *o : notas)
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, Obs2Pessoa) VALUES (?, ?)"),
         {QString::number(++n), QString::fromUtf8(o)});
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa) VALUES ('99')"));
  QStringList v;
  QString erro;
  ASSERT_TRUE(ValoresCampo(*conn, QStringLiteral("Obs2Pessoa"), v, erro)) << erro.toStdString();
  EXPECT_EQ(v, (QStringList{"D'Ávila", "turno a", "Turno B"}));
  // v still holds the three values from the call before, so an empty list here shows that the call
  // replaces its content. The column name is accepted in another case.
  ASSERT_TRUE(ValoresCampo(*conn, QStringLiteral("obs6pessoa"), v, erro));
  EXPECT_TRUE(v.isEmpty());
  // Only a note column reaches the statement.
  for (const char *c : {"NomePessoa", "Obs2Pessoa FROM Funcionario; DROP TABLE Funcionario --", "Obs7Pessoa"}) {
    EXPECT_FALSE(ValoresCampo(*conn, QString::fromLatin1(c), v, erro)) << c;
    EXPECT_FALSE(erro.isEmpty());
  }
  EXPECT_TRUE(conn->tableExists(QStringLiteral("Funcionario")));
}

TEST_P(RotinasFichaDbTest, AListingNotConfiguredIsToldApartFromAFailedRead) {
  QString erro;
  EXPECT_FALSE(ListagemConfigurada(*conn, 4100, erro));
  EXPECT_FALSE(erro.isEmpty()) << "no listings table";
  exec(QStringLiteral("CREATE TABLE Listagens (NumListagem INTEGER, NomeMenuListagem VARCHAR(100))"));
  exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem) VALUES (4100, 'Ficha')"));
  EXPECT_TRUE(ListagemConfigurada(*conn, 4100, erro));
  EXPECT_FALSE(ListagemConfigurada(*conn, 4101, erro));
  // erro was filled by the first call, so finding it empty shows that a later call cleared it:
  // false with no text means not configured, false with a text means the read failed.
  EXPECT_TRUE(erro.isEmpty());
  EXPECT_EQ(MensagemListagemNaoConfigurada(4101), QStringLiteral("TEM ACTIVAR/IMPORTAR A LISTAGEM Nº 4101"));
}

// TEST_P bodies run only through an instantiation; without this line neither database test would
// execute.
QV_INSTANTIATE_DB_TEST(RotinasFichaDbTest);

} // namespace
