// The holder grid of each file version's window, from its own entry, on both engines: the line keys, an amount
// confirmed or typed as the card reads amounts, the line buttons beside the grid and the grid's presentation.
#include "DeclaracaoAnualFluxo.h"

#include "ReclassificacaoApoio.h"
#include "core/RotinasFormato.h"
#include "declarations/FicheiroModelo10.h"

#include <QHeaderView>

using namespace mainteste;

namespace {

using V = DeclaracaoAnual::Versao;

class DeclaracaoAnualGrelha : public DeclaracaoAnualFluxo {
protected:
  // A stored declaration with one holder line, its earlier years' income never written (null), and the window of
  // that version on its holders' tab.
  void abreComUmaLinha(V versao) {
    if (ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM DAnual WHERE CodDA = 'GRELHA'")).toInt() == 0) {
      exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('GRELHA', 'Grelha', 2025, "
           "'00000', 0)");
      const int id = ligacao->scalar(QStringLiteral("SELECT IdDA FROM DAnual WHERE CodDA = 'GRELHA'")).toInt();
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO DAAnexoJDT (IdDA, LinAJDT, NIFAJDT, RecebidoAJDT, "
                                               "RetidoAJDT, TipoAJDT, ManualAJDT) VALUES (?, 1, '210000007', 100, "
                                               "10, 'A', 0)"),
                                {id}))
          << ligacao->lastError().toStdString();
    }
    abreVersao(versao);
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("GRELHA")));
    tabela->Pastas()->setCurrentIndex(2);
    QApplication::processEvents();
  }
  // Enter (or what is typed, then Enter) in the editor of that amount cell of the first line.
  void confirma(const char *coluna, const char *texto) {
    auto *ed = qobject_cast<QLineEdit *>(reclassificacao::editaCelula(rendimentos(), 0, QString::fromLatin1(coluna)));
    ASSERT_NE(ed, nullptr) << coluna;
    ed->selectAll();
    if (*texto)
      QTest::keyClicks(ed, QString::fromUtf8(texto));
    QTest::keyClick(ed, Qt::Key_Return);
    assenta();
  }
  // The card's changes dropped, where it has any.
  void anula() {
    if (QAction *a = tabela->Tecla(QStringLiteral("ANULAR")); a && a->isEnabled())
      carrega("ANULAR");
  }
  int marca() { return rendimentos()->value(0, QStringLiteral("ManualAJDT")).toInt(); }
};

// Insert and Delete on a cell of the holder grid neither add nor remove a line (the buttons do), the card left as
// it was; the buttons still insert and delete.
TEST_P(DeclaracaoAnualGrelha, TheInsertAndDeleteKeysOnTheGridChangeNoLine) {
  for (V v : {V::V10, V::V09, V::V06, V::V04}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    ASSERT_NO_FATAL_FAILURE(abreComUmaLinha(v));
    QTreeView *vista = rendimentos()->tableView();
    vista->setFocus();
    vista->setCurrentIndex(vista->model()->index(0, rendimentos()->columnIndex(QStringLiteral("NIFAJDT"))));
    QApplication::processEvents();
    for (Qt::Key tecla : {Qt::Key_Delete, Qt::Key_Insert}) {
      QTest::keyClick(vista, tecla);
      assenta();
      EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"210000007"})) << tecla;
      EXPECT_EQ(tabela->Modo(), 3) << tecla;
    }
    clica("btGrelha_0");
    EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"", "210000007"}));
    clica("btGrelha_1");
    EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"210000007"}));
    anula();
  }
}

// An amount cell is compared as the card reads amounts, an empty cell being 0: a null cell confirmed with nothing
// typed, or with 0 typed, leaves the line's mark and the card as they were; another amount marks both. Version 04
// marks the card at every amount typed, as before.
TEST_P(DeclaracaoAnualGrelha, AnEmptyAmountConfirmedUnchangedLeavesTheCardAndTheMarkAlone) {
  for (V v : {V::V10, V::V09, V::V06}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    ASSERT_NO_FATAL_FAILURE(abreComUmaLinha(v));
    for (const char *texto : {"", "0"}) {
      ASSERT_NO_FATAL_FAILURE(confirma("RendAnosAntAJDT", texto));
      EXPECT_EQ(tabela->Modo(), 3) << texto;
      EXPECT_EQ(marca(), 0) << texto;
    }
    ASSERT_NO_FATAL_FAILURE(confirma("RecebidoAJDT", "100"));
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(marca(), 0);
    ASSERT_NO_FATAL_FAILURE(confirma("RendAnosAntAJDT", "5"));
    EXPECT_EQ(tabela->Modo(), 1);
    EXPECT_EQ(marca(), 1);
    anula();
  }
  ASSERT_NO_FATAL_FAILURE(abreComUmaLinha(V::V04));
  ASSERT_NO_FATAL_FAILURE(confirma("RetidoAJDT", "10"));
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(marca(), 1);
}

// A grouped amount or a lone sign typed in an amount cell is read as the card reads every amount (the first comma
// the decimal point, the number the text begins with), with no message.
TEST_P(DeclaracaoAnualGrelha, AGroupedAmountOrALoneSignIsReadAsTheCardReadsAmounts) {
  for (V v : {V::V10, V::V06}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    ASSERT_NO_FATAL_FAILURE(abreComUmaLinha(v));
    for (const char *texto : {"1.234,56", "-", "2,5"}) {
      ASSERT_NO_FATAL_FAILURE(confirma("RetidoAJDT", texto));
      EXPECT_EQ(Money::fromVariant(rendimentos()->value(0, QStringLiteral("RetidoAJDT"))),
                CV2004RotinasBase::ValorDeTexto(QString::fromUtf8(texto)))
          << texto;
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << texto;
    }
    EXPECT_EQ(dialogos.shown().size(), 0u);
    anula();
  }
}

// The three line buttons stand in a column beside the grid, each with its label at its side.
TEST_P(DeclaracaoAnualGrelha, TheLineButtonsStandBesideTheGridEachWithItsLabel) {
  const char *rotulos[] = {"Inserir uma nova linha", "Eliminar uma linha", "Acrescentar uma nova linha"};
  for (V v : {V::V10, V::V06}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    ASSERT_NO_FATAL_FAILURE(abreComUmaLinha(v));
    const QRect grelha(rendimentos()->mapTo(tabela, QPoint(0, 0)), rendimentos()->size());
    int acima = -1;
    for (int i = 0; i < 3; ++i) {
      auto *bt = controlo<QPushButton>(QStringLiteral("btGrelha_%1").arg(i).toLatin1().constData());
      auto *rotulo = controlo<QLabel>(QStringLiteral("Label9_%1").arg(i).toLatin1().constData());
      ASSERT_NE(bt, nullptr);
      ASSERT_NE(rotulo, nullptr);
      EXPECT_EQ(rotulo->text(), QString::fromUtf8(rotulos[i]));
      const QRect b(bt->mapTo(tabela, QPoint(0, 0)), bt->size());
      const QRect r(rotulo->mapTo(tabela, QPoint(0, 0)), rotulo->size());
      EXPECT_GE(b.left(), grelha.right()) << i;
      EXPECT_GE(r.left(), b.right()) << i;
      EXPECT_NEAR(r.center().y(), b.center().y(), 4) << i;
      EXPECT_GT(b.top(), acima) << i;
      acima = b.bottom();
    }
    anula();
  }
}

// Versions 04, 06 and 09 show row headers on the holder grid, keep its columns in place, head them in bold and
// show " €" in an amount's editor; versions 08 and 10 keep the grid as the other lists draw it.
TEST_P(DeclaracaoAnualGrelha, TheOlderGridsShowRowHeadersANavigatorFixedColumnsAndBoldHeaders) {
  const struct {
    V versao;
    bool apresentacao;
  } casos[] = {{V::V04, true}, {V::V06, true}, {V::V09, true}, {V::V08, false}, {V::V10, false}};
  for (const auto &c : casos) {
    SCOPED_TRACE(FicheiroModelo10::Nome(c.versao).toStdString());
    ASSERT_NO_FATAL_FAILURE(abreComUmaLinha(c.versao));
    LayoutGrid *g = rendimentos();
    EXPECT_EQ(g->rowIndicator() != nullptr && g->rowIndicator()->isVisible(), c.apresentacao);
    // With the record navigator under the rows.
    EXPECT_EQ(g->recordNavigator() != nullptr && g->recordNavigator()->isVisible(), c.apresentacao);
    if (c.apresentacao && g->recordNavigator()) {
      EXPECT_TRUE(g->recordNavigator()->text().startsWith(QStringLiteral("Linha: ")) &&
                  g->recordNavigator()->text().endsWith(QStringLiteral(" de 1")))
          << g->recordNavigator()->text().toStdString();
    }
    EXPECT_EQ(g->tableView()->header()->sectionsMovable(), !c.apresentacao);
    EXPECT_EQ(g->tableView()->header()->font().bold(), c.apresentacao);
    // Their amount editors show the unit " €" inside, apart from the text typed.
    auto *ed = qobject_cast<QLineEdit *>(reclassificacao::editaCelula(g, 0, QStringLiteral("RetidoAJDT")));
    ASSERT_NE(ed, nullptr);
    auto *unidade = ed->findChild<QLabel *>(QStringLiteral("UnidadeEditor"));
    EXPECT_EQ(unidade ? unidade->text() : QString(), c.apresentacao ? QStringLiteral(" €") : QString());
    EXPECT_EQ(ed->text(), QStringLiteral("10"));
    QTest::keyClick(ed, Qt::Key_Escape);
    assenta();
    anula();
  }
}

// An import the database refuses (the slips' summaries cannot be read) is told in the error dialog, as the
// window's other failures are, and the holder lines stay as they were.
TEST_P(DeclaracaoAnualGrelha, AnImportThatFailsIsToldInTheErrorDialog) {
  exec("ALTER TABLE ResumoRecibo RENAME TO ResumoReciboFora");
  abreVersao(V::V10);
  if (!tabela->FichaVisivel())
    carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("IMP-FALHA"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
  dialogos.answerError(false, QStringLiteral("FALHA AO IMPORTAR RENDIMENTOS"));
  clica("btImpCatA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(coluna(rendimentos(), "NIFAJDT").empty());
  exec("ALTER TABLE ResumoReciboFora RENAME TO ResumoRecibo");
}

QV_INSTANTIATE_DB_TEST(DeclaracaoAnualGrelha);

} // namespace
