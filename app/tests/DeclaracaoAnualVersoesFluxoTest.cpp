// The windows of the older file versions beside the newest: what a new card keeps, the short boxes, the
// card's modes and the move keys, on both engines.
#include "DeclaracaoAnualFluxo.h"

#include "ReclassificacaoApoio.h"
#include "core/RotinasMensagem.h"
#include "declarations/FicheiroModelo10.h"
#include "forms/GrelhaLinhas.h"
#include "forms/tests/ImpressaoPrevia.h"
#include "listings/Cls2004ListaParSql.h"
#include "platform/widgets/ButtonBar.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace mainteste;

namespace {

class DeclaracaoAnualVersoes : public DeclaracaoAnualFluxo {};

// Each file version's window, from its own entry (version 06 by its class): the short text boxes take 15
// characters in version 10, as the column holds; in the older versions 20, and a text past the column's 15 fails
// the save with nothing stored; a new card after a declaration with special marks starts unmarked in versions 10,
// 09 and 08, and keeps the marks in 04 and 06.
TEST_P(DeclaracaoAnualVersoes, EachVersionsWindowClearsOrKeepsTheSpecialMarksAndItsShortBoxesTakeTwenty) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA, NIFTocDA) VALUES "
       "('ESP', 'Especial', 2025, '10300', 0, '501964843')");
  // Only a digit above 0 ticks its box: a letter leaves it clear.
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('LET', 'Letras', 2025, 'A0B03', 0)");
  using V = DeclaracaoAnual::Versao;
  const struct {
    V versao;
    bool mantem;
  } casos[] = {{V::V10, false}, {V::V09, false}, {V::V08, false}, {V::V06, true}, {V::V04, true}};
  const auto marcas = [this] {
    QString m;
    for (int i = 0; i < 5; ++i)
      m += controlo<QCheckBox>(QStringLiteral("EcrOp_%1").arg(i).toLatin1().constData())->isChecked() ? '1' : '0';
    return m.toStdString();
  };
  for (const auto &k : casos) {
    const std::string versao = FicheiroModelo10::Nome(k.versao).toStdString();
    abreVersao(k.versao);
    ASSERT_EQ(tabela->windowTitle(), frmDeclMod10v13::Titulo(k.versao));
    mostra(QStringLiteral("LET"));
    EXPECT_EQ(marcas(), "00001") << versao;
    // Versions 08 to 10 give the declaration kind the lines it fills beside its title.
    const auto *linhasTipo = tabela->findChild<QLabel *>(QStringLiteral("lblLinhasTipo"));
    const bool comLinhas = k.versao != V::V04 && k.versao != V::V06;
    EXPECT_EQ(linhasTipo != nullptr, comLinhas) << versao;
    if (linhasTipo) {
      EXPECT_EQ(linhasTipo->text(), QStringLiteral("01/02")) << versao;
      EXPECT_TRUE(linhasTipo->isVisibleTo(tabela)) << versao;
    }
    mostra(QStringLiteral("ESP"));
    EXPECT_EQ(marcas(), "10100") << versao;
    auto *toc = controlo<QLineEdit>("EcrTxt_3");
    escreveCaixa(toc, QStringLiteral("1234567890123456789012"));
    if (k.versao == V::V10) {
      for (const char *nome : {"EcrTxt_1", "EcrTxt_2", "EcrTxt_3", "EcrTxt_4", "EcrTxt_6", "EcrTxt_7"})
        EXPECT_EQ(controlo<QLineEdit>(nome)->maxLength(), 15) << nome;
      EXPECT_EQ(toc->text(), QStringLiteral("123456789012345"));
    } else {
      EXPECT_EQ(toc->text(), QStringLiteral("12345678901234567890")) << versao;
      // Told as the engine's failure is: the error dialog, the column and its width as its description.
      dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
      carrega("GRAVAR");
      EXPECT_EQ(dialogos.pending(), 0) << versao;
      ASSERT_FALSE(dialogos.shown().isEmpty()) << versao;
      EXPECT_EQ(dialogos.shown().constLast().what, ScriptedDialogs::Shown::Error) << versao;
      EXPECT_TRUE(dialogos.shown().constLast().errorDescription.contains(QStringLiteral("NIFTocDA")))
          << dialogos.shown().constLast().errorDescription.toStdString();
      EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT NIFTocDA FROM DAnual WHERE CodDA = 'ESP'")).toString(),
                QStringLiteral("501964843"));
    }
    carrega("ANULAR");
    ASSERT_EQ(tabela->Modo(), 3) << versao;
    carrega("NOVO");
    EXPECT_EQ(marcas(), k.mantem ? "10100" : "00000") << versao;
    EXPECT_EQ(dialogos.pending(), 0) << versao;
  }
}
// Escape over a typed code in the window of every version runs the card's rule as the key goes down
// and again as its character arrives: the first run reads the card for the code; a stored declaration leaves
// nothing pending and the second puts the focus on "&Fechar"; for a code none has (version 04 telling it is no
// longer in force), it finds the new card and puts the focus on "&Anular" ("&Gravar" is off).
TEST_P(DeclaracaoAnualVersoes, EscapeOverATypedCodeReadsItAndThenMovesOnFromTheCardAsRead) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('A1', 'Alfa', 2025, '00000', 0)");
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('B2', 'Beta', 2025, '00000', 0)");
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V10, V::V09, V::V08, V::V06, V::V04}) {
    const std::string versao = FicheiroModelo10::Nome(v).toStdString();
    abreVersao(v);
    mostra(QStringLiteral("A1"));
    EXPECT_EQ(escapeSobreCodigo(QStringLiteral("B2")), "botao_4") << versao;
    EXPECT_EQ(tabela->Modo(), 3) << versao;
    EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Beta")) << versao;
    // Version 04 tells first that it is no longer in force.
    if (v == V::V04)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    EXPECT_EQ(escapeSobreCodigo(QStringLiteral("ZZ")), "botao_1") << versao;
    EXPECT_EQ(tabela->Modo(), 4) << versao;
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("ZZ")) << versao;
    EXPECT_EQ(dialogos.pending(), 0) << versao;
  }
}

// Version 04 tells it is no longer in force wherever a look-up finds no declaration for the card's code, an
// undo of a blank new card too; "Novo" alone prepares the new card without telling it.
TEST_P(DeclaracaoAnualVersoes, Version04TellsItIsOutOfForceOnEveryLookUpThatFindsNothing) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('A1', 'Alfa', 2025, '00000', 0)");
  abreVersao(DeclaracaoAnual::Versao::V04);
  const QString aviso = QStringLiteral("Este versão do Anexo J já não está em vigor.");
  const auto avisos = [this, &aviso] {
    return std::count_if(dialogos.shown().begin(), dialogos.shown().end(),
                         [&aviso](const ScriptedDialogs::Shown &d) { return d.text == aviso; });
  };
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(avisos(), 0);
  dialogos.acknowledge(aviso);
  carrega("ANULAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(avisos(), 1);
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(tabela->Codigo()->text(), QString());
}

// The date of the fact is stored as its box holds it, with quadro 6 ticked or not.
TEST_P(DeclaracaoAnualVersoes, TheFactsDateIsStoredWhetherItsBoxIsTickedOrNot) {
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-Q6"));
  saiCaixa();
  auto *marca = controlo<QCheckBox>("EcrFlag_1");
  auto *facto = controlo<QDateEdit>("EcrData_3");
  // A new card's date of the fact starts on the working date.
  EXPECT_EQ(facto->date(), Sessao::atual().DataTrabalho);
  QTest::mouseClick(marca, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(facto->isEnabled());
  facto->setDate(QDate(2025, 3, 14));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString guardado = QStringLiteral("SELECT N6_03_DA || '|' || N6_04_DA FROM DAnual WHERE CodDA = 'M10-Q6'");
  EXPECT_EQ(ligacao->scalar(guardado).toString(), QStringLiteral("1|2025-03-14"));
  QTest::mouseClick(marca, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_FALSE(facto->isEnabled());
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(ligacao->scalar(guardado).toString(), QStringLiteral("0|2025-03-14"));
  EXPECT_TRUE(dialogos.messages().isEmpty()) << dialogos.messages().value(0).text.toStdString();
}

// The cards of versions 04 and 06 have no quadro 6: they show neither its box nor its date, a save leaves a
// stored quadro 6 as it was and a new declaration's empty.
TEST_P(DeclaracaoAnualVersoes, TheCardsWithoutQuadro6LeaveItAlone) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA, N6_03_DA, N6_04_DA) VALUES "
       "('Q6', 'Com quadro 6', 2025, '00000', 0, 1, '2025-05-06')");
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V06, V::V04}) {
    const std::string versao = FicheiroModelo10::Nome(v).toStdString();
    abreVersao(v);
    mostra(QStringLiteral("Q6"));
    EXPECT_EQ(tabela->findChild<QCheckBox *>(QStringLiteral("EcrFlag_1")), nullptr) << versao;
    EXPECT_EQ(tabela->findChild<QDateEdit *>(QStringLiteral("EcrData_3")), nullptr) << versao;
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Alterada %1").arg(int(v)));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3) << versao;
    EXPECT_EQ(
        ligacao->scalar(QStringLiteral("SELECT N6_03_DA || '|' || N6_04_DA FROM DAnual WHERE CodDA = 'Q6'")).toString(),
        QStringLiteral("1|2025-05-06"))
        << versao;
    carrega("NOVO");
    const QString codigo = QStringLiteral("N-%1").arg(int(v));
    if (v == V::V04)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3) << versao;
    EXPECT_EQ(dialogos.pending(), 0) << versao;
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual WHERE CodDA = '%1' AND N6_03_DA IS NULL AND "
                                      "N6_04_DA IS NULL")
                           .arg(codigo)),
              1)
        << versao;
  }
}

// A declaration found by the code typed on the card puts the list on its row; one the list does not hold (stored
// after the list was read) on the list's first row, in the newest version and in the oldest.
TEST_P(DeclaracaoAnualVersoes, ACodeTypedOnTheCardPutsTheListOnItsRowOrTheFirst) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('A1', 'Alfa', 2025, '00000', 0)");
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('B2', 'Beta', 2025, '00000', 0)");
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V10, V::V06}) {
    const std::string versao = FicheiroModelo10::Nome(v).toStdString();
    exec("DELETE FROM DAnual WHERE CodDA = 'C3'");
    abreVersao(v);
    mostra(QStringLiteral("A1"));
    escreveCaixa(tabela->Codigo(), QStringLiteral("B2"));
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 3) << versao;
    EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodDA")), QStringLiteral("B2")) << versao;
    exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('C3', 'Gama', 2025, '00000', 0)");
    escreveCaixa(tabela->Codigo(), QStringLiteral("C3"));
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 3) << versao;
    EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Gama")) << versao;
    EXPECT_EQ(tabela->Grelha()->currentRow(), 0) << versao;
    EXPECT_EQ(dialogos.pending(), 0) << versao;
  }
}

// The modes of the card leave Quadro 4, the special marks, the control sum and the holder grid open (a blank card
// waiting for its code, a code being changed), in the newest version and in the oldest; and the move keys show
// the next declaration without asking, the edit not saved dropped.
TEST_P(DeclaracaoAnualVersoes, TheModesLeaveTheTotalsTheMarksAndTheHoldersOpenAndMovesDropEditsUnasked) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('A1', 'Alfa', 2025, '00000', 0)");
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('B2', 'Beta', 2025, '00000', 0)");
  using V = DeclaracaoAnual::Versao;
  const auto abertos = [this] {
    std::string a;
    for (const char *c : {"EcrTxt_0", "EcrNum_1", "EcrNum_0", "EcrOp_0", "GridRend"})
      a += controlo<QWidget>(c)->isEnabled() ? '1' : '0';
    return a;
  };
  for (V v : {V::V10, V::V04}) {
    const std::string versao = FicheiroModelo10::Nome(v).toStdString();
    abreVersao(v);
    mostra(QStringLiteral("A1"));
    auto *descricao = controlo<QLineEdit>("EcrTxt_0");
    escreveCaixa(descricao, QStringLiteral("Alfa mudada"));
    ASSERT_EQ(tabela->Modo(), 1) << versao;
    QTest::keyClick(descricao, Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.shown().size(), 0u) << versao;
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("B2")) << versao;
    EXPECT_EQ(tabela->Modo(), 3) << versao;
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescDA FROM DAnual WHERE CodDA = 'A1'")).toString(),
              QStringLiteral("Alfa"));
    // A code being changed: the header's fields closed, the rest open.
    barra("GERAL", "FICHA");
    ASSERT_EQ(tabela->Modo(), 2) << versao;
    EXPECT_EQ(abertos(), "01111") << versao;
    // Closed by the code change, a field of the newest version shows the button face and the button shadow.
    if (v == V::V10) {
      auto *desc = controlo<QLineEdit>("EcrTxt_0");
      const QPalette sistema = QApplication::palette();
      ASSERT_FALSE(desc->isEnabled());
      EXPECT_EQ(desc->palette().color(QPalette::Disabled, QPalette::Base),
                sistema.color(QPalette::Active, QPalette::Button));
      EXPECT_EQ(desc->palette().color(QPalette::Disabled, QPalette::Text),
                sistema.color(QPalette::Active, QPalette::Dark));
      auto *envio = controlo<QDateEdit>("EcrData_2");
      ASSERT_FALSE(envio->isEnabled());
      EXPECT_EQ(envio->palette().color(QPalette::Disabled, QPalette::Base),
                sistema.color(QPalette::Active, QPalette::Button));
    }
    carrega("ANULAR");
    // A blank card before its code.
    carrega("NOVO");
    ASSERT_EQ(tabela->Modo(), 4) << versao;
    EXPECT_EQ(abertos(), "01111") << versao;
    // A change there makes it a changed card; the header stays closed.
    controlo<QCheckBox>("EcrOp_0")->click();
    EXPECT_EQ(tabela->Modo(), 1) << versao;
    EXPECT_FALSE(descricao->isEnabled()) << versao;
    // Undone, the blank card's empty code is looked up again: version 04 tells it is no longer in force.
    if (v == V::V04)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    carrega("ANULAR");
  }
}

// The holder lines of the newest version: an amount shows grouped with two decimals and the euro sign, a zero as a
// blank cell, a negative with its sign; an amount cell takes no letters (nothing to refuse); with no current line,
// "Inserir uma nova linha" puts the new line first.
TEST_P(DeclaracaoAnualVersoes, TheHolderAmountsShowInEurosTakeNoLettersAndAnInsertWithoutALineGoesFirst) {
  abreVersao(DeclaracaoAnual::Versao::V10);
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-GRELHA"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  clica("btGrelha_2");
  escreveCelula(0, "NIFAJDT", QStringLiteral("210000007"));
  escreveCelula(0, "RecebidoAJDT", QStringLiteral("234,5"));
  escreveCelula(0, "RetidoAJDT", QStringLiteral("-10"));
  escreveCelula(0, "DescontosAJDT", QStringLiteral("abc"));
  escreveCelula(0, "SindicatoAJDT", QStringLiteral("0"));
  EXPECT_EQ(dialogos.shown().size(), 0u);
  const auto celula = [this](const char *c) { return rendimentos()->text(0, QString::fromLatin1(c)).toStdString(); };
  EXPECT_EQ(celula("RecebidoAJDT"), "234,50  €");
  EXPECT_EQ(celula("RetidoAJDT"), "-10,00  €");
  EXPECT_EQ(QString::fromStdString(celula("DescontosAJDT")).trimmed(), QString());
  EXPECT_EQ(celula("SindicatoAJDT"), " ");
  clica("btGrelha_2");
  // Down in an amount's editor takes the value and goes on editing the same column on the next line.
  auto *ed = qobject_cast<QLineEdit *>(reclassificacao::editaCelula(rendimentos(), 0, QStringLiteral("RetExtraAJDT")));
  ASSERT_NE(ed, nullptr);
  ed->selectAll();
  QTest::keyClicks(ed, QStringLiteral("7"));
  QTest::keyClick(ed, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(celula("RetExtraAJDT"), "7,00  €");
  EXPECT_EQ(rendimentos()->currentRow(), 1);
  auto *seguinte = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(seguinte, nullptr);
  QTest::keyClick(seguinte, Qt::Key_Escape);
  assenta();
  rendimentos()->tableView()->setCurrentIndex(QModelIndex());
  ASSERT_LT(rendimentos()->currentRow(), 0);
  clica("btGrelha_0");
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"", "210000007", ""}));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE LinAJDT = 2 AND NIFAJDT = '210000007'")), 1);
}

// The amounts' and the years' boxes of each version's holder grid, from its own entry: Enter takes the value and
// leaves the grid on that cell with no editor open; Tab takes it and moves to the next shown column, opening nothing
// there; Escape leaves the value as it was.
TEST_P(DeclaracaoAnualVersoes, TheHolderBoxesEnterStaysOnTheCellTabGoesToTheNextColumnEscapeKeepsTheValue) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('TECLAS', 'Teclas', 2025, '00000', 0)");
  const int id = ligacao->scalar(QStringLiteral("SELECT IdDA FROM DAnual WHERE CodDA = 'TECLAS'")).toInt();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO DAAnexoJDT (IdDA, LinAJDT, NIFAJDT, RecebidoAJDT, RetidoAJDT, "
                                           "TipoAJDT, ManualAJDT) VALUES (?, 1, '210000007', 100, 10, 'A', 0)"),
                            {id}))
      << ligacao->lastError().toStdString();
  using V = DeclaracaoAnual::Versao;
  const struct {
    V versao;
    const char *coluna, *aSeguir;
  } casos[] = {{V::V10, "RecebidoAJDT", "TipoAJDT"}, {V::V09, "SindicatoAJDT", "ManualAJDT"},
               {V::V08, "RetidoAJDT", "ManualAJDT"}, {V::V06, "NAnosAntAJDT", "RecebidoAJDT"},
               {V::V04, "RetidoAJDT", "TipoAJDT"},   {V::V10, "RendAnosAntAJDT", "NAnosAntAJDT"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(FicheiroModelo10::Nome(c.versao).toStdString() + " " + c.coluna);
    abreVersao(c.versao);
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("TECLAS")));
    tabela->Pastas()->setCurrentIndex(2);
    QApplication::processEvents();
    LayoutGrid *g = rendimentos();
    const QString coluna = QString::fromLatin1(c.coluna);
    const auto escreve = [&](const char *texto, Qt::Key tecla) {
      auto *ed = qobject_cast<QLineEdit *>(reclassificacao::editaCelula(g, 0, coluna));
      ASSERT_NE(ed, nullptr);
      ed->selectAll();
      QTest::keyClicks(ed, QString::fromLatin1(texto));
      QTest::keyClick(ed, tecla);
      assenta();
    };
    ASSERT_NO_FATAL_FAILURE(escreve("7", Qt::Key_Return));
    EXPECT_EQ(QApplication::focusWidget(), g->tableView());
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumnKey(), coluna);
    EXPECT_EQ(Money::fromVariant(g->value(0, coluna)), Money::fromInt(7));
    ASSERT_NO_FATAL_FAILURE(escreve("8", Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), g->tableView());
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumnKey(), QString::fromLatin1(c.aSeguir));
    EXPECT_EQ(Money::fromVariant(g->value(0, coluna)), Money::fromInt(8));
    ASSERT_NO_FATAL_FAILURE(escreve("9", Qt::Key_Escape));
    EXPECT_EQ(QApplication::focusWidget(), g->tableView());
    EXPECT_EQ(Money::fromVariant(g->value(0, coluna)), Money::fromInt(8));
    carrega("ANULAR");
  }
}

// Versions 09 and 10, each from its entry: an imported line leaves the earlier years' income and count as empty
// cells, and the save stores them as 0.
TEST_P(DeclaracaoAnualVersoes, AnImportedLineLeavesTheEarlierYearsEmptyAndTheSaveStoresThemAsZero) {
  for (DeclaracaoAnual::Versao v : {DeclaracaoAnual::Versao::V09, DeclaracaoAnual::Versao::V10}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    abreVersao(v);
    if (!tabela->FichaVisivel())
      carrega("NOVO");
    const QString codigo = QStringLiteral("IMP-%1").arg(int(v));
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
    dialogos.acknowledgeExactly(QStringLiteral("Importação de dados concluída"));
    clica("btImpCatA");
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(coluna(rendimentos(), "NIFAJDT").size(), 4u);
    for (const char *c : {"RendAnosAntAJDT", "NAnosAntAJDT"})
      EXPECT_EQ(coluna(rendimentos(), c), std::vector<std::string>(4, std::string())) << c;
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT L INNER JOIN DAnual D ON D.IdDA = L.IdDA "
                                      "WHERE D.CodDA = '%1' AND L.RendAnosAntAJDT = 0 AND L.NAnosAntAJDT = 0")
                           .arg(codigo)),
              4);
  }
}

// A declaration another version's window wrote, saved in each window with a line added: its line keeps the later
// versions' columns this window does not write (version 04's window too), the lines of versions 04 to 09 their year
// and rectification mark, and Quadro 4 its 13 and 14 where the window shows no such field; a line added in version
// 04's window has none of the later columns.
TEST_P(DeclaracaoAnualVersoes, AnotherVersionsDeclarationSavedHereKeepsWhatThisWindowDoesNotWrite) {
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V04, V::V06, V::V08, V::V09, V::V10}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    exec("DELETE FROM DAAnexoJDT");
    exec("DELETE FROM DAAnexoJ");
    exec("DELETE FROM DAnual");
    exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('OUTRA', 'Outra', 2025, '00000', 0)");
    const int id = ligacao->scalar(QStringLiteral("SELECT IdDA FROM DAnual WHERE CodDA = 'OUTRA'")).toInt();
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO DAAnexoJ (IdDA, J01AJ, J02AJ, J03AJ, J04AJ, J05AJ, J06AJ, "
                                             "J07AJ, J08AJ, J09AJ, J10AJ, J11AJ, J12AJ, J13AJ, J14AJ) VALUES (?, 1, 2, "
                                             "3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14)"),
                              {id}))
        << ligacao->lastError().toStdString();
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO DAAnexoJDT (IdDA, LinAJDT, NIFAJDT, AnoAJDT, RetidoAJDT, TipoAJDT, RecebidoAJDT, "
                       "AlteradoAJDT, ManualAJDT, RendAnosAntAJDT, NAnosAntAJDT, LocalRendAJDT, DescontosAJDT, "
                       "SindicatoAJDT, RetExtraAJDT) VALUES (?, 1, '210000007', 2003, 10, 'A', 100, 1, 0, 300, 2, "
                       "'RA', 135, 12, 5)"),
        {id}))
        << ligacao->lastError().toStdString();
    abreVersao(v);
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("OUTRA")));
    tabela->Pastas()->setCurrentIndex(2);
    QApplication::processEvents();
    clica("btGrelha_2");
    escreveCelula(1, "NIFAJDT", QStringLiteral("220000000"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    const auto linha = [&](int n, const char *colunas) {
      QSqlQuery q;
      EXPECT_TRUE(ligacao->query(
          q, QStringLiteral("SELECT %1 FROM DAAnexoJDT WHERE IdDA = ? AND LinAJDT = ?").arg(QLatin1String(colunas)),
          {id, n}));
      QStringList r;
      if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
          r << (q.value(i).isNull() ? QStringLiteral("null") : Money::fromVariant(q.value(i)).toString(0));
      return r.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(linha(1, "RendAnosAntAJDT, NAnosAntAJDT, DescontosAJDT, SindicatoAJDT, RetExtraAJDT"), "300 2 135 12 5");
    EXPECT_EQ(
        ligacao->scalar(QStringLiteral("SELECT LocalRendAJDT FROM DAAnexoJDT WHERE IdDA = ? AND LinAJDT = 1"), {id})
            .toString(),
        QStringLiteral("RA"));
    if (v != V::V10) {
      EXPECT_EQ(linha(1, "AnoAJDT, AlteradoAJDT"), "2003 1");
    }
    if (v == V::V04) {
      EXPECT_EQ(linha(2, "RendAnosAntAJDT, NAnosAntAJDT, DescontosAJDT, SindicatoAJDT, RetExtraAJDT"),
                "null null null null null");
      EXPECT_TRUE(
          ligacao->scalar(QStringLiteral("SELECT LocalRendAJDT FROM DAAnexoJDT WHERE IdDA = ? AND LinAJDT = 2"), {id})
              .isNull());
    } else {
      EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT J13AJ FROM DAAnexoJ WHERE IdDA = ?"), {id})),
                Money::fromInt(13));
    }
    EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT J14AJ FROM DAAnexoJ WHERE IdDA = ?"), {id})),
              Money::fromInt(14));
  }
}

// The year and the business volume are plain number boxes (the volume followed by " %"): a volume past 100 or a
// five-digit year is taken as typed and saved, not held to a range the card does not have.
TEST_P(DeclaracaoAnualVersoes, TheYearAndTheVolumeAreNumberBoxesWithoutARangeOfTheirOwn) {
  abreVersao(DeclaracaoAnual::Versao::V10);
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-VOL"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  auto *volume = controlo<QDoubleSpinBox>("EcrValor_1");
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->suffix(), QStringLiteral(" %")) << "the box followed by its percent sign";
  escreveCaixa(volume, QStringLiteral("1250"));
  escreveCaixa(controlo<QSpinBox>("EcrValor_0"), QStringLiteral("12025"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT VolNegEmpDA FROM DAnual"))),
            Money::fromInt(1250));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT AnoDA FROM DAnual")).toInt(), 12025);
}

// In the windows of versions 04 and 06 the business volume keeps its decimals: a stored 12.5 shows 12,5 and is
// saved again as 12.5, and 7,25 typed on a new card is stored as typed. An insert the database refuses is the
// error dialog "FALHA AO GRAVAR OS DADOS" with the database's reason; an insert that gives back no declaration
// is the information "FALHA AO OBTER IDENTIFICAÇÃO INTERNA DO MAPA"; neither leaves anything stored.
TEST_P(DeclaracaoAnualVersoes, TheOlderCardsKeepTheVolumesDecimalsAndTellARefusedInsertApartFromAnUnregisteredOne) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA, VolNegEmpDA) VALUES "
       "('VOL', 'Volume', 2025, '00000', 0, 12.5)");
  // The designation of a stored declaration is taken; a declaration of code SEMID is never written.
  exec("CREATE UNIQUE INDEX UX_DAnual_Desc ON DAnual (DescDA)");
  if (ligacao->dialect().isSQLite()) {
    exec("CREATE TRIGGER TR_DAnual_SemId BEFORE INSERT ON DAnual WHEN NEW.CodDA = 'SEMID' BEGIN SELECT RAISE(IGNORE); "
         "END");
  } else {
    exec("CREATE FUNCTION semid() RETURNS trigger AS $$ BEGIN IF NEW.CodDA = 'SEMID' THEN RETURN NULL; END IF; "
         "RETURN NEW; END $$ LANGUAGE plpgsql");
    exec("CREATE TRIGGER TR_DAnual_SemId BEFORE INSERT ON DAnual FOR EACH ROW EXECUTE FUNCTION semid()");
  }
  const QString foraDeUso = QStringLiteral("Este versão do Anexo J já não está em vigor.");
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V06, V::V04}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    abreVersao(v);
    ASSERT_FALSE(HasFatalFailure());
    mostra(QStringLiteral("VOL"));
    auto *volume = controlo<QDoubleSpinBox>("EcrValor_1");
    ASSERT_NE(volume, nullptr);
    EXPECT_DOUBLE_EQ(volume->value(), 12.5);
    // Shown "#0" while it is not being edited, its full number while it is; left as shown, the value unchanged.
    EXPECT_EQ(volume->text(), QStringLiteral("13 %"));
    volume->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(volume->text(), QStringLiteral("12,5000 %"));
    saiCaixa();
    EXPECT_EQ(volume->text(), QStringLiteral("13 %"));
    EXPECT_DOUBLE_EQ(volume->value(), 12.5);
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Volume %1").arg(int(v)));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT VolNegEmpDA FROM DAnual WHERE CodDA = 'VOL'"))),
              *Money::parse(QStringLiteral("12.5")));
    // A new card: its code, its designation and its volume typed.
    const auto novo = [&](const QString &codigo, const QString &designacao) {
      mostra(QStringLiteral("VOL"));
      carrega("NOVO");
      if (v == V::V04)
        dialogos.acknowledge(foraDeUso);
      QTest::keyClicks(tabela->Codigo(), codigo);
      saiCaixa();
      escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), designacao);
      escreveCaixa(controlo<QDoubleSpinBox>("EcrValor_1"), QStringLiteral("7,25"));
    };
    novo(QStringLiteral("DEC-%1").arg(int(v)), QStringLiteral("Decimais %1").arg(int(v)));
    saiCaixa();
    EXPECT_EQ(volume->text(), QStringLiteral("7 %"));
    EXPECT_DOUBLE_EQ(volume->value(), 7.25);
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(Money::fromVariant(
                  ligacao->scalar(QStringLiteral("SELECT VolNegEmpDA FROM DAnual WHERE CodDA = 'DEC-%1'").arg(int(v)))),
              *Money::parse(QStringLiteral("7.25")));
    // Refused: the designation another declaration has.
    novo(QStringLiteral("DUP-%1").arg(int(v)), QStringLiteral("Volume %1").arg(int(v)));
    dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_FALSE(dialogos.shown().isEmpty());
    EXPECT_EQ(dialogos.shown().constLast().what, ScriptedDialogs::Shown::Error);
    // The database's reason as the description, not the title again nor the read-back's text.
    const QString motivo = dialogos.shown().constLast().errorDescription;
    EXPECT_FALSE(motivo.contains(QStringLiteral("IDENTIFICAÇÃO")) || motivo.startsWith(QStringLiteral("FALHA")) ||
                 motivo.trimmed().isEmpty())
        << motivo.toStdString();
    EXPECT_NE(tabela->Modo(), 3) << "the card kept as typed";
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual WHERE CodDA = 'DUP-%1'").arg(int(v))), 0);
    if (v == V::V04)
      dialogos.acknowledge(foraDeUso); // the undone card's code is no declaration's
    carrega("ANULAR");
    // Not registered: the insert ran and gave no declaration back.
    novo(QStringLiteral("SEMID"), QStringLiteral("Sem id %1").arg(int(v)));
    const qsizetype erros = dialogos.errors().size();
    dialogos.acknowledgeExactly(DeclaracaoAnual::TextoSemIdentificacao(),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.errors().size(), erros) << "the information alone";
    EXPECT_NE(tabela->Modo(), 3) << "the card kept as typed";
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual WHERE CodDA = 'SEMID'")), 0);
    if (v == V::V04)
      dialogos.acknowledge(foraDeUso); // the undone card's code is no declaration's
    carrega("ANULAR");
    dialogos.clear();
  }
}

// The cards of versions 09 and 08 as their forms had them: the business volume a percentage, the total captioned
// with the form's own line numbers and a new declaration's quadro 6 date the working date; version 06 shows the
// percentage too. Lines appended to the holder grid carry their own number as the manual mark (not in version 08),
// a line inserted 1. A stored declaration never stamped shows today as its last change, in the system's short form.
TEST_P(DeclaracaoAnualVersoes, TheOlderCardsShowTheirFormsCaptionsAndAppendedLinesCarryTheirNumber) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('SEM', 'Sem data', 2025, '00000', 0)");
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V09, V::V08, V::V06}) {
    const std::string versao = FicheiroModelo10::Nome(v).toStdString();
    const bool numerada = v != V::V06;
    abreVersao(v);
    mostra(QStringLiteral("SEM"));
    EXPECT_EQ(controlo<QLabel>("lblUser_1")->text(),
              QLocale::system().toString(Sessao::atual().relogio->hoje(), QLocale::ShortFormat))
        << versao;
    carrega("NOVO");
    const QString codigo = QStringLiteral("M10-%1").arg(int(v));
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6) << versao;
    EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor_1")->suffix(), QStringLiteral(" %")) << versao;
    QStringList rotulos, quadros;
    for (const QLabel *l : tabela->findChildren<QLabel *>())
      rotulos << l->text();
    for (const QGroupBox *g : tabela->findChildren<QGroupBox *>())
      quadros << g->title();
    EXPECT_EQ(rotulos.contains(QStringLiteral("12  TOTAL ( 10 + 11 - 12 )       ")), numerada) << versao;
    EXPECT_TRUE(quadros.contains(QStringLiteral("6 TIPO DE DECLARAÇÃO")) ||
                rotulos.contains(QStringLiteral("6 TIPO DE DECLARAÇÃO")))
        << versao;
    if (numerada) {
      EXPECT_EQ(controlo<QDateEdit>("EcrData_3")->date(), Sessao::atual().DataTrabalho) << versao;
    }
    tabela->Pastas()->setCurrentIndex(2);
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i)
      clica("btGrelha_2");
    rendimentos()->setCurrentRow(0);
    clica("btGrelha_0");
    // A NIF typed on the last appended line leaves its mark.
    escreveCelula(3, "NIFAJDT", QStringLiteral("210000007"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3) << versao;
    std::vector<int> marcas;
    QSqlQuery q;
    ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT L.ManualAJDT FROM DAAnexoJDT L INNER JOIN DAnual D ON "
                                                 "D.IdDA = L.IdDA WHERE D.CodDA = '%1' ORDER BY L.LinAJDT")
                                      .arg(codigo)));
    while (q.next())
      marcas.push_back(q.value(0).toInt());
    EXPECT_EQ(marcas, (v == V::V08 ? std::vector<int>{1, 1, 1, 1} : std::vector<int>{1, 1, 2, 3})) << versao;
  }
}

// Version 10's delete on a card of no stored declaration (its row gone since the list was read) asks as for a stored
// one; cancelled, the card stays; confirmed, nothing is deleted and the card shows the list's neighbouring declaration.
TEST_P(DeclaracaoAnualVersoes, EliminarOnANewCardAsksAndShowsTheNeighbouringDeclaration) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('A1', 'Alfa', 2025, '00000', 0)");
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('B2', 'Beta', 2025, '00000', 0)");
  abreVersao(DeclaracaoAnual::Versao::V10);
  ASSERT_FALSE(tabela->FichaVisivel());
  exec("DELETE FROM DAnual WHERE CodDA = 'A1'");
  tabela->Grelha()->setCurrentRow(0);
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 4);
  ASSERT_TRUE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
  dialogos.answer(false, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 4);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("B2"));
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual")), 1);
}

// Versions 04 and 06 number the pages of their printed list "Pag. n/m", and in a code change refuse leaving the
// code box with the declaration's own code, as taken.
TEST_P(DeclaracaoAnualVersoes, TheOlderListsNumberTheirPagesAndRefuseTheOwnCodeInACodeChange) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('B2', 'Beta', 2025, '00000', 0)");
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V06, V::V04}) {
    const std::string versao = FicheiroModelo10::Nome(v).toStdString();
    abreVersao(v);
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    ASSERT_FALSE(tabela->FichaVisivel()) << versao;
    {
      ImpressaoPrevia previa;
      carrega("PREVIEW");
      EXPECT_TRUE(previa.textos.contains(QStringLiteral("Pag. 1/1")))
          << versao << previa.textos.join(u'|').toStdString();
    }
    mostra(QStringLiteral("B2"));
    barra("GERAL", "FICHA");
    ASSERT_EQ(tabela->Modo(), 2) << versao;
    dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
    escreveCaixa(tabela->Codigo(), QStringLiteral("B2"));
    saiCaixa();
    EXPECT_EQ(dialogos.pending(), 0) << versao;
    EXPECT_EQ(tabela->Modo(), 2) << versao;
    carrega("ANULAR");
  }
}

// Version 04 stamps the imported lines with the working year, whatever the card's year, gives them no place, and marks
// the card changed
// at every amount typed, the same amount again too.
TEST_P(DeclaracaoAnualVersoes, Version04ImportsInTheWorkingYearAndMarksTheCardAtEveryAmountTyped) {
  // Opened on a year without declarations, and on a code not stored, the version tells it is out of force.
  dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
  abreVersao(DeclaracaoAnual::Versao::V04);
  EXPECT_EQ(dialogos.pending(), 0);
  if (!tabela->FichaVisivel())
    carrega("NOVO");
  dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("AJ-04"));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  escreveCaixa(controlo<QSpinBox>("EcrValor_0"), QStringLiteral("2003"));
  dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
  dialogos.acknowledge(QStringLiteral("FIM DE IMPORTAÇÃO DE RENDIMENTOS DA CATEGORIA A"));
  clica("btImpCatA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(coluna(rendimentos(), "AnoAJDT"), (std::vector<std::string>(4, "2025")));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  // Its lines have no place of the income: stored null.
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE LocalRendAJDT IS NULL")), 4);
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  const QString retido =
      Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT RetidoAJDT FROM DAAnexoJDT WHERE LinAJDT = 1")))
          .toString(2);
  // An imported line typed over with its own amount takes the mark; saved, typed over again, the card changes.
  escreveCelula(0, "RetidoAJDT", retido);
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(contagem(QStringLiteral("SELECT ManualAJDT FROM DAAnexoJDT WHERE LinAJDT = 1")), 1);
  escreveCelula(0, "RetidoAJDT", retido);
  EXPECT_EQ(tabela->Modo(), 1);
}

// Ctrl+Alt+F7 in the version 06 window turns "Importar Cat. A" red and back; in version 04 it does nothing.
TEST_P(DeclaracaoAnualVersoes, CtrlAltF7MarksTheImportButtonOfVersion06Only) {
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V06, V::V04}) {
    if (v == V::V04)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    abreVersao(v);
    auto *bt = controlo<QPushButton>("btImpCatA");
    ASSERT_NE(bt, nullptr);
    const QColor antes = bt->palette().color(QPalette::Button);
    std::vector<bool> vermelho;
    for (int i = 0; i < 2; ++i) {
      QTest::keyClick(tabela->Codigo(), Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier);
      QApplication::processEvents();
      bt->ensurePolished();
      vermelho.push_back(bt->palette().color(QPalette::Button) == QColor(Qt::red));
    }
    EXPECT_EQ(vermelho, (v == V::V06 ? std::vector<bool>{true, false} : std::vector<bool>{false, false}))
        << FicheiroModelo10::Nome(v).toStdString();
    EXPECT_EQ(bt->palette().color(QPalette::Button), antes);
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

// Each file version's side bar: the list's group is "Consulta" with its four items and no others; every question
// that would lose the card's changes (the toolbar's "Lista", "L&ista", "Consulta", F12, closing) is a stop question
// answered OK or Cancel under the window's title, Cancel keeping the card as typed.
TEST_P(DeclaracaoAnualVersoes, TheListGroupIsConsultaAndLosingChangesIsAskedOkOrCancel) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('A1', 'Alfa', 2025, '00000', 0)");
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V10, V::V09, V::V08, V::V06, V::V04}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    abreVersao(v);
    ASSERT_FALSE(HasFatalFailure());
    const ButtonBarGroup *consulta = tabela->Barra()->group(QStringLiteral("LISTA"));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->caption, QStringLiteral("Consulta"));
    QStringList itens;
    for (const ButtonBarItem &i : consulta->items)
      itens << i.key + QLatin1Char(' ') + i.caption;
    EXPECT_EQ(itens, (QStringList{"CARTAO Cartão/Lista", "GRUPO Grupos", "VISUALIZAR Listagem Declarações",
                                  "LISTAR1 Decl. Anula - anexo J"}));
    mostra(QStringLiteral("A1"));
    perguntasDaFicha(dialogos, controlo<QLineEdit>("EcrTxt_0"), CV2004RotinasBase::PerguntaOkCancelarAviso,
                     CV2004RotinasBase::PerguntaOkCancelar, CV2004RotinasBase::PerguntaOkCancelar);
    ASSERT_FALSE(HasFatalFailure());
    dialogos.clear();
    carrega("ANULAR");
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

// Every save reads the list again as the table now holds it, a declaration another workstation added meanwhile
// with it, and puts the list on the declaration saved. A new declaration is then shown as read back (its texts
// trimmed, "´" where "'" was typed); an update leaves the card as typed, leading blanks and apostrophe, and only
// its last change becomes the working date: in the window of every file version.
TEST_P(DeclaracaoAnualVersoes, ASaveReadsTheListAgainAndAnUpdateLeavesTheCardAsTyped) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('A1', 'Alfa', 2025, '00000', 0)");
  const auto naLista = [this](const QString &codigo) {
    return tabela->Grelha()->findRow(QStringLiteral("CodDA"),
                                     [&codigo](const QVariant &c) { return c.toString().trimmed() == codigo; }) >= 0;
  };
  using V = DeclaracaoAnual::Versao;
  for (const V v : {V::V10, V::V08, V::V09, V::V04, V::V06}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    const int n = static_cast<int>(v);
    const QString codigo = QStringLiteral("ESC-%1").arg(n);
    abreVersao(v);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(tabela->FichaVisivel());
    carrega("NOVO");
    if (v == V::V04)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    auto *designacao = controlo<QLineEdit>("EcrTxt_0");
    ASSERT_NE(designacao, nullptr);
    escreveCaixa(designacao, QStringLiteral("  Pao d'Ouro "));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(designacao->text(), QStringLiteral("Pao d´Ouro")) << "a new declaration shown as stored";
    EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodDA")).trimmed(), codigo);

    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) "
                                             "VALUES (?, 'De outro posto', 2025, '00000', 0)"),
                              {QStringLiteral("OUTRO-%1").arg(n)}));
    ASSERT_FALSE(naLista(QStringLiteral("OUTRO-%1").arg(n)));
    escreveCaixa(designacao, QStringLiteral("  D'Avila "));
    tabela->Pastas()->setCurrentIndex(2);
    QApplication::processEvents();
    clica("btGrelha_2");
    escreveCelula(0, "NIFAJDT", QStringLiteral("210000007"));
    auto *linhas = tabela->findChild<GrelhaLinhas *>();
    ASSERT_NE(linhas, nullptr);
    ASSERT_EQ(linhas->EstiloLinha(0), QStringLiteral("INSERTLIN"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(designacao->text(), QStringLiteral("  D'Avila ")) << "an update leaves the card as typed";
    // The holder line typed stays, drawn as any stored line.
    EXPECT_EQ(rendimentos()->value(0, QStringLiteral("NIFAJDT")).toString(), QStringLiteral("210000007"));
    EXPECT_EQ(linhas->EstiloLinha(0), QStringLiteral("Default"));
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT d JOIN DAnual a ON a.IdDA = d.IdDA "
                                      "WHERE a.CodDA = '%1' AND d.NIFAJDT = '210000007'")
                           .arg(codigo)),
              1);
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescDA FROM DAnual WHERE CodDA = ?"), {codigo}).toString(),
              QStringLiteral("  D´Avila "));
    EXPECT_EQ(controlo<QLabel>("lblUser_1")->text(),
              Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_TRUE(naLista(QStringLiteral("OUTRO-%1").arg(n))) << "the list read again";
    EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodDA")).trimmed(), codigo);
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

// A save that fails goes on from the code box where its mode leaves the box open: a new card saved as its code left
// it (mode 6). A stored declaration changed (mode 1, its code box shut) keeps the focus where it was and its stored
// "Última Alteração :". Both fail on their totals, after the header's statement, and nothing of them is stored. In 04
// and 06 a delete asked on the card and answered Cancel goes on from the code box (the later versions leave the focus
// where it was), and deleting the last declaration from the card gives the blank card of "Novo", version 04 telling
// nothing.
TEST_P(DeclaracaoAnualVersoes, AFailedSaveOrACancelledDeleteGoesOnFromTheCodeBoxAndTheLastDeleteTellsNothing) {
  using V = DeclaracaoAnual::Versao;
  const struct {
    V versao;
    bool cancelarNoCodigo;
  } casos[] = {{V::V10, false}, {V::V09, false}, {V::V08, false}, {V::V06, true}, {V::V04, true}};
  const QString pergunta = QStringLiteral("Confirma a eliminação deste registo?");
  const QString foraDeUso = QStringLiteral("Este versão do Anexo J já não está em vigor.");
  const auto foco = [] { return QApplication::focusWidget(); };
  for (const auto &k : casos) {
    SCOPED_TRACE(FicheiroModelo10::Nome(k.versao).toStdString());
    exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA, ControloData) VALUES "
         "('A1', 'Alfa', 2025, '00000', 0, '2024-03-15')");
    abreVersao(k.versao);
    ASSERT_FALSE(HasFatalFailure());
    mostra(QStringLiteral("A1"));
    ASSERT_FALSE(HasFatalFailure());
    auto *designacao = controlo<QLineEdit>("EcrTxt_0");
    const QString guardada = controlo<QLabel>("lblUser_1")->text();
    designacao->setFocus();
    dialogos.answer(false, pergunta);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(foco(), k.cancelarNoCodigo ? static_cast<QWidget *>(tabela->Codigo()) : designacao);

    escreveCaixa(designacao, QStringLiteral("Alfa mudada"));
    ASSERT_EQ(tabela->Modo(), 1);
    designacao->setFocus();
    exec("ALTER TABLE DAAnexoJ RENAME TO DAAnexoJ_Fora");
    dialogos.answerError(false, QStringLiteral("REGISTO DE DETALHES"));
    carrega("GRAVAR");
    exec("ALTER TABLE DAAnexoJ_Fora RENAME TO DAAnexoJ");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(tabela->Modo(), 1);
    EXPECT_EQ(foco(), designacao) << "the code box is shut in mode 1";
    EXPECT_EQ(controlo<QLabel>("lblUser_1")->text(), guardada);
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescDA || '|' || ControloData FROM DAnual")).toString(),
              QStringLiteral("Alfa|2024-03-15"));
    carrega("ANULAR");
    ASSERT_EQ(tabela->Modo(), 3);

    carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), QStringLiteral("B2"));
    if (k.versao == V::V04)
      dialogos.acknowledge(foraDeUso);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    designacao->setFocus();
    exec("ALTER TABLE DAAnexoJ RENAME TO DAAnexoJ_Fora");
    dialogos.answerError(false, QStringLiteral("REGISTO DE DETALHES"));
    carrega("GRAVAR");
    exec("ALTER TABLE DAAnexoJ_Fora RENAME TO DAAnexoJ");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(tabela->Modo(), 6);
    EXPECT_EQ(foco(), tabela->Codigo());
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual WHERE CodDA = 'B2'")), 0);
    if (k.versao == V::V04)
      dialogos.acknowledge(foraDeUso); // B2 is no declaration's
    carrega("ANULAR");

    mostra(QStringLiteral("A1"));
    dialogos.clear();
    dialogos.answer(true, pergunta);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.shown().size(), 1) << "the question alone";
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual")), 0);
    EXPECT_EQ(tabela->Modo(), 4);
    EXPECT_EQ(tabela->Codigo()->text(), QString());
    EXPECT_EQ(foco(), tabela->Codigo());
    dialogos.clear();
  }
}

// In 04 and 06 the card's text, date, number and list boxes take the system's colours by their state: open, the
// window background behind the button text; shut (a blank card waiting for its code), the button face behind the
// button shadow.
TEST_P(DeclaracaoAnualVersoes, TheOlderCardsColourTheirBoxesByTheirState) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('A1', 'Alfa', 2025, '00000', 0)");
  const QPalette sistema = QApplication::palette();
  const auto confere = [this, &sistema](bool aberta) {
    for (const char *nome : {"EcrTxt_0", "EcrTxt_5", "EcrData_0", "EcrData_2", "EcrValor_0", "EcrList_0"}) {
      const QWidget *c = controlo<QWidget>(nome);
      ASSERT_NE(c, nullptr) << nome;
      EXPECT_EQ(c->isEnabled(), aberta) << nome;
      const QPalette::ColorGroup g = aberta ? QPalette::Active : QPalette::Disabled;
      EXPECT_EQ(c->palette().color(g, QPalette::Base), sistema.color(aberta ? QPalette::Base : QPalette::Button))
          << nome << (aberta ? " open" : " shut");
      EXPECT_EQ(c->palette().color(g, QPalette::Text), sistema.color(aberta ? QPalette::ButtonText : QPalette::Dark))
          << nome << (aberta ? " open" : " shut");
    }
  };
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V06, V::V04}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    abreVersao(v);
    ASSERT_FALSE(HasFatalFailure());
    mostra(QStringLiteral("A1"));
    ASSERT_FALSE(HasFatalFailure());
    confere(true);
    carrega("NOVO");
    ASSERT_EQ(tabela->Modo(), 4);
    confere(false);
  }
}

// The printed declaration takes, on the list face, the current row's code as stored, its leading blanks with it;
// on the card, the code box's text trimmed: listing 51100 in version 04, 51200 in the others.
TEST_P(DeclaracaoAnualVersoes, ThePrintedDeclarationTakesTheListsCodeAsStoredAndTheCardsTrimmed) {
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('  LJ', 'Brancos', 2025, '00000', 0)");
  for (int n : {frmDeclMod10v13::ListagemDeclaracao, frmDeclMod10v13::ListagemDeclaracaoV04})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, "
                                             "TemListagem) VALUES (?, 'Declaração', 1, 1)"),
                              {n}));
  QStringList recebidos;
  frmMain::servicos().abreListagem = {};
  const auto repoe = qScopeGuard([] {
    cls2023ListaVer::servidores().pagina = {};
    cls2023ListaVer::servidores().grelha = {};
  });
  const auto recebe = [&recebidos](PedidoServico &p, QString &) {
    recebidos << QStringLiteral("%1:[%2]").arg(p.numero).arg(
        p.parametros ? p.parametros->LerParametro(1, QStringLiteral("?")).toString() : QStringLiteral("?"));
    return true;
  };
  cls2023ListaVer::servidores().pagina = recebe;
  cls2023ListaVer::servidores().grelha = recebe;
  using V = DeclaracaoAnual::Versao;
  for (V v : {V::V10, V::V09, V::V08, V::V06, V::V04}) {
    SCOPED_TRACE(FicheiroModelo10::Nome(v).toStdString());
    const int n = v == V::V04 ? frmDeclMod10v13::ListagemDeclaracaoV04 : frmDeclMod10v13::ListagemDeclaracao;
    recebidos.clear();
    abreVersao(v);
    ASSERT_FALSE(HasFatalFailure());
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
    tabela->Grelha()->setCurrentRow(0);
    barra("LISTAR1");
    mostra(QStringLiteral("  LJ"));
    ASSERT_EQ(tabela->Codigo()->text(), QStringLiteral("  LJ"));
    barra("LISTAR2", "FICHA");
    EXPECT_EQ(recebidos, (QStringList{QStringLiteral("%1:[  LJ]").arg(n), QStringLiteral("%1:[LJ]").arg(n)}));
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

QV_INSTANTIATE_DB_TEST(DeclaracaoAnualVersoes);

} // namespace
