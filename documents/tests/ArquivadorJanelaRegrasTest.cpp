// The archive window's list groupings, its rules and its extra fields on both engines: a grouping hides its
// column until it is removed; the rules stored under the archive's location run as a document is read and
// before a delete takes any part of it; the extra-fields screen stored under its number is the card's
// second tab.
#include "ArquivadorJanela.h"

#include "custom/Cls06EFObjCampo.h"
#include "custom/CustomSchema.h"

#include <QToolBar>
#include <gtest/gtest.h>

using namespace arquivadorjanela;

// Grouping the list by a column hides the column; removing the grouping shows it again, whether it was
// shown before (the description) or hidden (the internal number, hidden by default).
TEST_P(ArquivadorJanela, GroupingTheListHidesItsColumnAndUngroupingShowsItHiddenBeforeOrNot) {
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  LayoutGrid *g = w->Grelha();
  for (const char *coluna : {"DescPlic", "CodPlic"}) {
    SCOPED_TRACE(coluna);
    g->addGroup(QString::fromLatin1(coluna));
    emit g->levelsChanged();
    EXPECT_FALSE(g->column(QString::fromLatin1(coluna)).visible);
    g->clearGroups();
    emit g->levelsChanged();
    EXPECT_TRUE(g->column(QString::fromLatin1(coluna)).visible);
  }
}

// The archive's rules are those stored under location -1: the reading rules tell the clerk what they found
// as the card is filled; a delete's rules run before any part of the document goes, so they still see its
// links, and a refusal leaves it whole, told with the rule's message or, without one, the general refusal.
TEST_P(ArquivadorJanela, TheRulesStoredUnderTheArchivesLocationRunOnReadingAndBeforeADelete) {
  ScriptedDialogs dialogos;
  CustomSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(
      SchemaCatalogue::ensureTable(*conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table("Regra"), &erro))
      << erro.toStdString();
  // local, order, use (4 reading, 3 delete), the statement (it holds when it gives no row), failure (1 with its
  // message), title, message.
  const auto regra = [this](int local, int ordem, int uso, const QString &sql, int falha, const char *titulo,
                            const char *mensagem) {
    ASSERT_TRUE(conn->exec(
        "INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, TipoResRegra, "
        "ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (?, ?, ?, 1, ?, ?, 0, 0, ?, ?, 1, 0, 0)",
        {local, ordem, QString::fromUtf8(titulo), uso, sql, falha, QString::fromUtf8(mensagem)}));
  };
  const QString ligado = QStringLiteral("SELECT IdLiga FROM PlicLiga WHERE IdPlic = ![I]");
  regra(-1, 1, 4, QStringLiteral("SELECT 1"), 1, "Leitura", "Documento em revisão");
  regra(-1, 2, 3, ligado, 1, "Eliminação", "Documento ligado não se elimina");
  regra(0, 1, 3, QStringLiteral("SELECT 1"), 1, "Outro local", "De outro local");
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(recibo);
  dialogos.acknowledgeExactly("Documento em revisão", "Leitura", 1);
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), recibo);
  EXPECT_EQ(dialogos.pending(), 0);
  // Linked: refused with the rule's message, the document and its contents stay.
  dialogos.answer(true, "Confirma");
  dialogos.acknowledgeExactly("Documento ligado não se elimina", "Eliminação", 1);
  QTest::mouseClick(w->Botao(2), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {recibo}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {recibo}), 1);
  EXPECT_EQ(contaArquivo("Documento", recibo), 1);
  // A rule without a message of its own: the general refusal.
  ASSERT_TRUE(conn->exec("UPDATE Regra SET FalhaRegra = 0 WHERE LocalRegra = -1 AND UsoRegra = 3"));
  delete janela.data();
  w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(recibo);
  dialogos.answer(true, "Confirma");
  dialogos.acknowledgeExactly("Regras impostas não cumpridas.", "Execução de Regras", 4);
  EXPECT_FALSE(w->EliminarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {recibo}), 1);
  // No longer linked, the rule holds and the document goes.
  ASSERT_TRUE(conn->exec("DELETE FROM PlicLiga WHERE IdPlic = ?", {contrato}));
  escolheLinha(contrato);
  dialogos.answer(true, "Confirma");
  EXPECT_TRUE(w->EliminarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {contrato}), 0);
  EXPECT_EQ(contaArquivo("Documento", contrato), 0);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  // On a list without rows the delete's rules are asked too, for document 0: a refusal is the rules'.
  ASSERT_TRUE(conn->exec("UPDATE Regra SET TSQLRegra = 'SELECT 1' WHERE LocalRegra = -1 AND UsoRegra = 3"));
  ASSERT_TRUE(conn->exec("DELETE FROM PlicLiga"));
  delete janela.data();
  w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  w->Grelha()->fetchAll();
  ASSERT_EQ(w->Grelha()->rowCount(), 0);
  dialogos.answer(true, "Confirma eliminação deste registo.");
  dialogos.acknowledgeExactly("Regras impostas não cumpridas.", "Execução de Regras", 4);
  w->Grelha()->setFocus();
  QTest::keyClick(w->Grelha(), Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic"), 2);
}

// A save's rules run right after the document's row and extra fields, given the code box's text: a new
// document's row has no code yet and the box is empty; the id becomes its code once they have passed.
TEST_P(ArquivadorJanela, ASavesRulesRunBeforeTheIdBecomesTheCodeAndTakeTheCodeBoxsText) {
  ScriptedDialogs dialogos;
  CustomSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(
      SchemaCatalogue::ensureTable(*conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table("Regra"), &erro))
      << erro.toStdString();
  // Use 0 (inserting or updating); each holds when its statement gives no row.
  const auto regra = [this](int ordem, const char *sql, const char *mensagem) {
    ASSERT_TRUE(conn->exec(
        "INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, TipoResRegra, "
        "ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (-1, ?, 'Gravação', 1, 0, ?, 0, 0, 1, "
        "?, 1, 0, 0)",
        {ordem, QString::fromLatin1(sql), QString::fromUtf8(mensagem)}));
  };
  // The new row stands under the code it was inserted with (the empty code box's, 0), not yet under its id.
  regra(1, "SELECT IdPlic FROM Plic WHERE IdPlic = ![I] AND (CodPlic IS NULL OR CodPlic <> 0)", "O código já era o id");
  regra(2, "SELECT IdPlic FROM Plic WHERE IdPlic = ![I] AND CAST(IdPlic AS VARCHAR(20)) = ![C]",
        "As regras receberam o id como código");
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  const int antes = conta("SELECT COUNT(*) FROM Plic");
  w->NovoRegisto();
  ASSERT_TRUE(w->EmInsercao());
  ASSERT_EQ(w->Codigo()->text(), "");
  w->MarcarFichaAlterada();
  c<QLineEdit>(*w, "EcrTxt_0")->setText(QStringLiteral("Atestado"));
  EXPECT_TRUE(w->GravarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic"), antes + 1);
  const QString id = w->Codigo()->text();
  EXPECT_FALSE(id.isEmpty());
  EXPECT_EQ(conn->scalar("SELECT CodPlic FROM Plic WHERE IdPlic = ?", {id.toInt()}).toString(), id);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_TRUE(dialogos.errors().isEmpty());
}

namespace {

// The extra-fields screen of the archive (number -1 on the documents' table): a text on its own tab, "Mais",
// and a detail list of the document's links, "Ligações"; the document `doc` holds "Original" in its text.
void guardaEcraDoArquivo(DbConnection &cn, int doc) {
  CustomSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(cn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table("Ecran"), &erro))
      << erro.toStdString();
  Cls06EFObjCampo ecra;
  ecra.Tabela = QStringLiteral("Plic");
  ecra.ChaveID = QStringLiteral("IdPlic");
  ecra.Caption[0] = QStringLiteral("Mais");
  ecra.Caption[1] = QStringLiteral("Ligações");
  ecra.DetalhesActivos = true;
  ecra.TituloDetalhes = QStringLiteral("Registos ligados ao documento");
  ecra.SQLDetalhes = QStringLiteral("SELECT IdRef FROM PlicLiga WHERE IdPlic = ![I]");
  CampoEcra nota;
  nota.Objecto = QStringLiteral("TXT");
  nota.Coluna = QStringLiteral("Nota");
  nota.Largura = 1500;
  nota.Altura = 300;
  ecra.campos << nota;
  ASSERT_TRUE(cn.exec("CREATE TABLE u_Plic (IdPlic INTEGER, Nota VARCHAR(20))"));
  ASSERT_TRUE(cn.exec("INSERT INTO u_Plic (IdPlic, Nota) VALUES (?, 'Original')", {doc}));
  ASSERT_TRUE(cn.exec("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, ObjEcran) VALUES (-1, "
                      "1, 1, 'Plic', ?)",
                      {ecra.Guarda()}));
}

} // namespace

// The extra-fields screen stored under the archive's number -1: its fields on the card's second tab under
// the screen's caption, read with each document, emptied for a new one and written by the card's save; the
// card's own tabs follow it; its detail list on a last tab without a header, reached by "ANEXO" under the
// screen's caption, lists the document's rows under the screen's title, and none on a new document's card.
TEST_P(ArquivadorJanela, TheExtraFieldsScreenStoredUnderTheArchivesNumberGivesTheCardItsFieldsAndDetailList) {
  ScriptedDialogs dialogos;
  guardaEcraDoArquivo(*conn, contrato);
  if (HasFatalFailure())
    return;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  QTabWidget *pastas = w->Pastas();
  ASSERT_EQ(pastas->count(), 5);
  EXPECT_EQ(pastas->tabText(1), "Mais");
  EXPECT_EQ(pastas->tabText(2), "Versões/Anexos");
  EXPECT_EQ(pastas->tabText(3), "Atalhos");
  EXPECT_EQ(pastas->tabText(4), "Ligações");
  EXPECT_FALSE(pastas->isTabVisible(4));
  // The card group's item for it, under its caption, after "Geral".
  const ButtonBarItem *outros = w->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OUTROS"));
  ASSERT_NE(outros, nullptr);
  EXPECT_EQ(outros->caption, "Mais");
  // The views boxes share the toolbar's place: the list's on the list, the detail list's on the card, on
  // whichever tab shows.
  QToolBar *barra = w->BarraTeclas();
  const auto naBarra = [barra](const char *nome) -> QAction * {
    for (QAction *a : barra->actions())
      if (QWidget *x = barra->widgetForAction(a); x && x->objectName() == QLatin1String(nome))
        return a;
    return nullptr;
  };
  QAction *vistasLista = naBarra("cbViews");
  QAction *vistasDetalhe = naBarra("cbViewsLST");
  ASSERT_TRUE(vistasLista && vistasDetalhe);
  EXPECT_TRUE(vistasLista->isVisible());
  EXPECT_FALSE(vistasDetalhe->isVisible());
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), contrato);
  EXPECT_FALSE(vistasLista->isVisible());
  EXPECT_TRUE(vistasDetalhe->isVisible());
  EXPECT_TRUE(vistasDetalhe->isEnabled());
  emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *outros);
  EXPECT_EQ(pastas->currentIndex(), 1);
  auto *campo = pastas->widget(1)->findChild<QLineEdit *>();
  ASSERT_NE(campo, nullptr);
  EXPECT_EQ(campo->text(), "Original");
  // The links tab, now fourth, still lists the document's links when shown.
  pastas->setCurrentIndex(3);
  EXPECT_EQ(c<LayoutGrid>(*w, "GridLigacoes")->rowCount(), 1);
  pastas->setCurrentIndex(1);
  // The detail list, through its item.
  const ButtonBarItem *anexo = w->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"));
  ASSERT_NE(anexo, nullptr);
  EXPECT_EQ(anexo->caption, "Ligações");
  emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *anexo);
  EXPECT_EQ(pastas->currentIndex(), 4);
  auto *detalhes = c<LayoutGrid>(*w, "GridEX1");
  ASSERT_NE(detalhes, nullptr);
  EXPECT_EQ(detalhes->rowCount(), 1);
  // The navigator's refresh reads it again; the toolbar's group keys close and open its group rows.
  ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, 2, ?)", {contrato, atalho}));
  c<QPushButton>(*w, "btClose_3")->click();
  EXPECT_TRUE(w->FichaVisivel());
  ASSERT_EQ(detalhes->rowCount(), 2);
  detalhes->addGroup(QStringLiteral("IdRef"));
  detalhes->expandAll();
  QTreeView *vista = detalhes->tableView();
  ASSERT_TRUE(vista->model()->hasChildren(vista->model()->index(0, 0)));
  for (const auto &[chave, aberto] : {std::pair{"GCLOSE", false}, std::pair{"GOPEN", true}}) {
    QAction *a = w->Tecla(QString::fromLatin1(chave));
    ASSERT_TRUE(a && a->isEnabled()) << chave;
    a->trigger();
    EXPECT_EQ(vista->isExpanded(vista->model()->index(0, 0)), aberto) << chave;
  }
  detalhes->clearGroups();
  EXPECT_EQ(c<QLabel>(*w, "LblTituloDetalhes")->text(), "Registos ligados ao documento");
  EXPECT_TRUE(detalhes->isVisible());
  // On its tab the list's keys are on; Esc on it goes to "&Fechar" while "&Gravar" is off.
  EXPECT_TRUE(w->Tecla(QStringLiteral("IMPRIMIR"))->isEnabled());
  EXPECT_TRUE(w->Tecla(QStringLiteral("REFRESCAR"))->isEnabled());
  detalhes->tableView()->setFocus();
  QTest::keyClick(detalhes->tableView(), Qt::Key_Escape);
  QTest::qWait(10);
  EXPECT_EQ(QApplication::focusWidget(), w->Botao(4)) << QApplication::focusWidget()->objectName().toStdString();
  EXPECT_TRUE(vistasDetalhe->isEnabled());
  pastas->setCurrentIndex(1);
  EXPECT_FALSE(w->Tecla(QStringLiteral("IMPRIMIR"))->isEnabled());
  EXPECT_TRUE(vistasDetalhe->isVisible() && vistasDetalhe->isEnabled());
  campo->setFocus();
  QTest::keyClicks(campo, " revista");
  EXPECT_TRUE(w->DadosAlterados());
  EXPECT_TRUE(w->GravarFicha());
  EXPECT_EQ(conn->scalar("SELECT Nota FROM u_Plic WHERE IdPlic = ?", {contrato}).toString(), "Original revista");
  // A new document's card has it empty; its detail list, in view as "&Novo" is pressed, shows no rows, though
  // links of the key 0 (of no document) are there, nor when its tab is chosen again.
  ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (0, 5, ?)", {atalho}));
  emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *anexo);
  ASSERT_EQ(pastas->currentIndex(), 4);
  ASSERT_EQ(detalhes->rowCount(), 2);
  QPushButton *novo = nullptr;
  for (int i = 0; i < 6; ++i)
    if (w->Botao(i) && w->Botao(i)->text() == QStringLiteral("&Novo"))
      novo = w->Botao(i);
  ASSERT_NE(novo, nullptr);
  QTest::mouseClick(novo, Qt::LeftButton);
  ASSERT_TRUE(w->EmInsercao());
  EXPECT_EQ(detalhes->rowCount(), 0) << "a new document";
  EXPECT_EQ(campo->text(), "");
  pastas->setCurrentIndex(1);
  emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *anexo);
  EXPECT_EQ(detalhes->rowCount(), 0) << "its tab chosen again";
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());
}
