// The dates of a card, typed as a clerk types them, on both engines: a date
// typed into an empty box is saved; a day that does not exist is refused when
// the card is saved, naming its field, and nothing is written; the calendar of
// an empty box opens on the session's working date.
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/CaixaData.h"

#include <QCalendarWidget>

namespace {

RecordWindowConfig contratos(const QString &ligacao) {
  DefinicaoTabelaReferencia d;
  d.tabela = "Contrato9";
  d.colunaId = "IdContrato9";
  d.colunaCodigo = "CodContrato9";
  d.colunaNome = "DescContrato9";
  d.titulo = "Contratos";
  d.tituloLista = "Lista dos Contratos";
  d.formVistas = 9111;
  d.ligacao = ligacao;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  const QString geral = TabelaReferencia::PastaGeral();
  c.ficha.data("InicioContrato9", "Início :", em(geral, 0));
  c.ficha.data("FimContrato9", "Fim :", em(geral, 1));
  return c;
}

TableDef tabela() {
  TableDef t;
  t.name = QStringLiteral("Contrato9");
  t.identity(QStringLiteral("IdContrato9"))
      .col(QStringLiteral("CodContrato9"), ColumnType::Text, 10)
      .col(QStringLiteral("DescContrato9"), ColumnType::Text, 50)
      .col(QStringLiteral("InicioContrato9"), ColumnType::Date)
      .col(QStringLiteral("FimContrato9"), ColumnType::Date)
      .control()
      .index(QStringLiteral("IX_Contrato9_Cod"), {QStringLiteral("CodContrato9")}, true);
  return t;
}

class DatasFichaTest : public RegistoJanela<DbTest> {
protected:
  void SetUp() override {
    RegistoJanela::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    SchemaCatalogue::of(DatabaseKind::CompanyYear).add(tabela());
    QString erro;
    for (const TableDef &t : {tabela(), tabelaLayout()})
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t, &erro)) << erro.toStdString();
    sessao.DataTrabalho = QDate(2026, 3, 15);
    Sessao::definir(&sessao);
  }
  void TearDown() override {
    fecha();
    SchemaCatalogue::of(DatabaseKind::CompanyYear).remove(QStringLiteral("Contrato9"));
    Sessao::definir(nullptr);
    RegistoJanela::TearDown();
  }
  CaixaData *caixa(int n) { return controlo<CaixaData>(QStringLiteral("EcrData_%1").arg(n)); }
  QVariant gravado(const char *coluna) {
    return conn->scalar(
        QStringLiteral("SELECT %1 FROM Contrato9 WHERE CodContrato9 = 'C1'").arg(QLatin1String(coluna)));
  }

  Sessao sessao;
};

TEST_P(DatasFichaTest, TypedDatesAreSavedAndADayThatDoesNotExistIsRefused) {
  ScriptedDialogs dialogos;
  abreCom(contratos(testdb::connectionString(engine(), dbName)), {900, 600});
  novaFicha(QStringLiteral("C1"));
  escreve(txt(0), QStringLiteral("Termo certo"));

  // The calendar of the empty box shows the working date's month.
  CaixaData *inicio = caixa(0);
  ASSERT_TRUE(inicio->vazia());
  QTest::mouseClick(inicio, Qt::LeftButton, {}, QPoint(inicio->width() - 4, inicio->height() / 2));
  ASSERT_TRUE(inicio->calendarWidget()->isVisible());
  EXPECT_EQ(inicio->calendarWidget()->yearShown(), 2026);
  EXPECT_EQ(inicio->calendarWidget()->monthShown(), 3);
  inicio->calendarWidget()->window()->close();

  // Typed into the empty box, digit by digit.
  inicio->setFocus();
  QTest::keyClicks(inicio, QStringLiteral("10012026"));
  tecla("GRAVAR")->trigger();
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(gravado("InicioContrato9").toString().left(10), QStringLiteral("2026-01-10"));
  EXPECT_TRUE(gravado("FimContrato9").isNull());

  // 31-02-2026 typed and saved from the toolbar without leaving the box: the
  // save is refused naming the field, the stored date stays, the typed text
  // is shown to be corrected.
  inicio->setFocus();
  inicio->setCurrentSection(QDateTimeEdit::DaySection);
  inicio->setSelectedSection(QDateTimeEdit::DaySection);
  QTest::keyClicks(inicio, QStringLiteral("31022026"));
  ASSERT_EQ(inicio->text(), QStringLiteral("31-02-2026"));
  dialogos.acknowledge(QStringLiteral("A data 31-02-2026 do campo «Início» não existe."));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(gravado("InicioContrato9").toString().left(10), QStringLiteral("2026-01-10"));
  EXPECT_EQ(inicio->text(), QStringLiteral("31-02-2026"));
  // Corrected, it is saved.
  inicio->setCurrentSection(QDateTimeEdit::DaySection);
  inicio->setSelectedSection(QDateTimeEdit::DaySection);
  QTest::keyClicks(inicio, QStringLiteral("28022026"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(gravado("InicioContrato9").toString().left(10), QStringLiteral("2026-02-28"));
}

QV_INSTANTIATE_DB_TEST(DatasFichaTest);

} // namespace
