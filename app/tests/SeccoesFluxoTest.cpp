// The sections window as a clerk holding the sections right uses it, from the
// menu "&Tabelas" > "Empresa" > "Secções" of the real main window, on both
// engines: a section created (its code and designation cut at their widths),
// found by its code with its employees, changed (the accounting columns left
// as they were), listed and previewed on paper, its employees printed from
// the card, refused deletion while an employee is in it and deleted once
// free; a new card lists no employee. Without the right the entry opens
// nothing and the open window saves nothing.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/FormKitSchema.h"
#include "core/RotinasMensagem.h"
#include "employees/EmployeesSchema.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "listings/ContextoImpressao.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "shell/cls2004UserGab.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"
#include "tables/frmTabSeccao.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QToolButton>

using namespace mainteste;

namespace {

class SeccoesFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    if (!monta({"Seccao", "Funcionario", "Status"}, frmTabSeccao::Classe, frmTabSeccao::Regista,
               {frmTabSeccao::DireitoSeccoes}))
      return;

    // The administration, with an employee and the accounting names of the integrations.
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
    exec("INSERT INTO Seccao (CodSeccao, DescSeccao, CTB1Seccao, CTB2Seccao) VALUES ('ADM', 'Administracao', "
         "'62.1', 'ADM-C')");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdSeccao, IdStatus) VALUES ('7', 'Rui Costa', "
         "(SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'ADM'), (SELECT IdStatus FROM Status))");
  }

  QVariant seccao(const QString &codigo, const char *coluna) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM Seccao WHERE CodSeccao = ?").arg(QLatin1String(coluna)),
                           {codigo});
  }
  int contagem(const char *tabela) {
    return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
  }

  // The main window shown, and the sections window from its menu entry.
  void abreDoMenu() { TabelaFluxo::abreDoMenu("mnuOpTabEmp", 10, "Secções"); }
  QLineEdit *designacao() { return controlo<QLineEdit>("EcrTxt_0"); }
  LayoutGrid *funcionarios() { return controlo<LayoutGrid>("GridEX1"); }
  std::vector<std::string> lista(const char *coluna) { return TabelaFluxo::coluna(tabela->Grelha(), coluna); }
  void naLista(const QString &codigo) {
    for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
      if (tabela->Grelha()->text(i, QStringLiteral("CodSeccao")) == codigo)
        tabela->Grelha()->setCurrentRow(i);
    ASSERT_EQ(tabela->ValorColunaLista(QStringLiteral("CodSeccao")).trimmed(), codigo);
  }
  // The texts of the preview's pages; then back to the main window, where the clerk goes on typing.
};

TEST_P(SeccoesFluxo, AClerkKeepsTheSectionsFromTheMenu) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Secções"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista das Secções"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha da Secção"));
  // It opens on the list: code, designation and creation date; the accounting names only offered.
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(lista("CodSeccao"), std::vector<std::string>{"ADM"});
  LayoutGrid *grelha = tabela->Grelha();
  for (const char *c : {"CodSeccao", "DescSeccao", "Registo"})
    EXPECT_TRUE(grelha->column(QString::fromLatin1(c)).visible) << c;
  for (const char *c : {"IdSeccao", "ControloUser", "ControloData", "CTB1Seccao", "CTB2Seccao"})
    EXPECT_FALSE(grelha->column(QString::fromLatin1(c)).visible) << c;
  EXPECT_EQ(grelha->column(QStringLiteral("CodSeccao")).caption, QStringLiteral("Código"));
  EXPECT_EQ(grelha->column(QStringLiteral("CodSeccao")).width, 1000);
  EXPECT_EQ(grelha->column(QStringLiteral("DescSeccao")).caption, QStringLiteral("Designação"));
  EXPECT_EQ(grelha->column(QStringLiteral("DescSeccao")).width, 4600);

  // Found by its code: the card shows it with its one tab of employees.
  mostra(QStringLiteral("ADM"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Administracao"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->count(), 1);
  EXPECT_EQ(pastas->tabText(0), QStringLiteral("Funcionários"));
  EXPECT_EQ(controlo<QGroupBox>("FrDetalhes")->title(), QStringLiteral("Lista de Funcionários"));
  ASSERT_EQ(funcionarios()->rowCount(), 1);
  EXPECT_EQ(funcionarios()->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));
  EXPECT_EQ(funcionarios()->text(0, QStringLiteral("DescStatus")), QStringLiteral("Activo"));

  // A new card lists no employee; the boxes take 10 and 50 characters.
  carrega("NOVO");
  EXPECT_EQ(funcionarios()->rowCount(), 0);
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("PRODUCAO01XY"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("PRODUCAO01"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  const QString longa = QStringLiteral("Producao de pao e pastelaria da unidade fabril norte"); // 52
  QTest::keyClicks(designacao(), longa);
  EXPECT_EQ(designacao()->text(), longa.left(50));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(seccao(QStringLiteral("PRODUCAO01"), "DescSeccao").toString(), longa.left(50));
  EXPECT_EQ(seccao(QStringLiteral("PRODUCAO01"), "ControloUser").toString(), QStringLiteral("RUI"));
  EXPECT_EQ(funcionarios()->rowCount(), 0);

  // Changed: the designation; the accounting names stay as they were.
  mostra(QStringLiteral("ADM"));
  escreveCaixa(designacao(), QStringLiteral("Administracao Geral"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(seccao(QStringLiteral("ADM"), "DescSeccao").toString(), QStringLiteral("Administracao Geral"));
  EXPECT_EQ(seccao(QStringLiteral("ADM"), "CTB1Seccao").toString(), QStringLiteral("62.1"));
  EXPECT_EQ(seccao(QStringLiteral("ADM"), "CTB2Seccao").toString(), QStringLiteral("ADM-C"));
  EXPECT_EQ(seccao(QStringLiteral("ADM"), "ControloUser").toString(), QStringLiteral("RUI"));

  // Its employees printed from the card, under its code and designation.
  carrega("PREVIEW");
  QString papel = textoDaPrevia();
  for (const char *s : {"Rui Costa", "Activo", "ADM", "Administracao Geral"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // In use: refused, nothing asked. Its row and its employee stay.
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("Seccao"), 2);

  // Listed (a section without designation says so) and previewed on paper.
  exec("INSERT INTO Seccao (CodSeccao) VALUES ('ARM')");
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodSeccao"), (std::vector<std::string>{"ADM", "ARM", "PRODUCAO01"}));
  EXPECT_EQ(lista("DescSeccao"),
            (std::vector<std::string>{"Administracao Geral", "N/ Definida", longa.left(50).toStdString()}));
  carrega("PREVIEW");
  papel = textoDaPrevia();
  for (const char *s : {"Código", "Designação", "ADM", "Administracao Geral", "PRODUCAO01", "ARM"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // Deleted from the list: refused while in use, gone once free after the question.
  naLista(QStringLiteral("ADM"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  naLista(QStringLiteral("PRODUCAO01"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista("CodSeccao"), (std::vector<std::string>{"ADM", "ARM"}));
  EXPECT_FALSE(seccao(QStringLiteral("PRODUCAO01"), "IdSeccao").isValid());
  // Once its employee has left it, the administration goes too, from its card.
  exec("UPDATE Funcionario SET IdSeccao = 0");
  mostra(QStringLiteral("ADM"));
  EXPECT_EQ(tabela->IdRegisto(), seccao(QStringLiteral("ADM"), "IdSeccao"));
  EXPECT_EQ(funcionarios()->rowCount(), 0);
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(seccao(QStringLiteral("ADM"), "IdSeccao").isValid());
  EXPECT_EQ(contagem("Funcionario"), 1);
}

TEST_P(SeccoesFluxo, AnEmptyTableOpensOnItsList) {
  ScriptedDialogs dialogos;
  exec("DELETE FROM Funcionario");
  exec("DELETE FROM Seccao");
  abreDoMenu();
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Grelha()->rowCount(), 0);
  // The list face's keys are on whether or not the list has a row.
  for (const char *k : {"NOVO", "ELIMINAR", "REFRESCAR", "OPGRELHA", "PROCURAR", "FILTRAR", "PREVIEW", "IMPRIMIR",
                        "LAYOUT", "COLUNAS", "AGRUPAR", "ORDENAR"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  // "Configurar Lista": its arrow opens the menu, a click on the button itself nothing.
  auto *ferramentas = tabela->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_NE(ferramentas, nullptr);
  EXPECT_EQ(ferramentas->popupMode(), QToolButton::MenuButtonPopup);
}

// Each activation makes the program's help file the current one: the general
// one left current by another window, the sections window brought forward again.
TEST_P(SeccoesFluxo, EachActivationMakesTheProgramsHelpCurrent) {
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  abreDoMenu();
  auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
  ASSERT_NE(sub, nullptr);
  auto *outra = sub->mdiArea()->addSubWindow(new QWidget);
  outra->show();
  sub->mdiArea()->setActiveSubWindow(outra);
  QApplication::processEvents();
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  sub->mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm"));
}

// The record's information shows its stamps as stored, trimmed: the dates
// as "yyyy-MM-dd", an empty date or user as nothing.
TEST_P(SeccoesFluxo, TheStampsShowAsStored) {
  ScriptedDialogs dialogos;
  exec("UPDATE Seccao SET Registo = '2024-05-06', ControloData = '', ControloUser = NULL");
  exec("INSERT INTO Seccao (CodSeccao, DescSeccao, Registo, ControloData, ControloUser) VALUES "
       "('ARM', 'Armazem', '2023-01-02', '2024-02-03', ' ANA ')");
  abreDoMenu();
  const struct {
    const char *codigo, *criado, *actualizado, *utilizador;
  } casos[] = {{"ADM", "2024-05-06", "", ""}, {"ARM", "2023-01-02", "2024-02-03", "ANA"}};
  for (const auto &k : casos) {
    SCOPED_TRACE(k.codigo);
    mostra(QString::fromLatin1(k.codigo));
    EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), QLatin1String(k.criado));
    EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), QLatin1String(k.actualizado));
    EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QLatin1String(k.utilizador));
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// The code box is followed by the search box, empty: leaving it chooses
// nothing, not the section whose designation is empty, and loses no edit.
TEST_P(SeccoesFluxo, LeavingTheEmptySearchBoxKeepsTheCardAndItsEdits) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Seccao (CodSeccao) VALUES ('ARM')");
  abreDoMenu();
  mostra(QStringLiteral("ADM"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Administracao"));
  escreveCaixa(designacao(), QStringLiteral("Administracao Geral"));
  ASSERT_EQ(tabela->Modo(), 1);
  escreveCaixa(tabela->Pesquisa(), QString());
  saiCaixa();
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("ADM"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Administracao Geral"));
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  EXPECT_EQ(seccao(QStringLiteral("ADM"), "DescSeccao").toString(), QStringLiteral("Administracao Geral"));
  EXPECT_EQ(seccao(QStringLiteral("ARM"), "DescSeccao").toString(), QString());
}

// A look-up the database cannot answer is told, and the card keeps what the
// section shown before filled in: nothing is cleared.
TEST_P(SeccoesFluxo, ALookUpThatFailsIsToldAndLeavesTheCardAsItWas) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  mostra(QStringLiteral("ADM"));
  exec("ALTER TABLE Seccao RENAME TO SeccaoFora");
  dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO"));
  escreveCaixa(tabela->Codigo(), QStringLiteral("ARM"));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(designacao()->text(), QStringLiteral("Administracao"));
  EXPECT_EQ(tabela->Modo(), 6);
  // The typed code is a new section: a save adds it and leaves the one shown before.
  exec("ALTER TABLE SeccaoFora RENAME TO Seccao");
  escreveCaixa(designacao(), QStringLiteral("Armazem"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(seccao(QStringLiteral("ARM"), "DescSeccao").toString(), QStringLiteral("Armazem"));
  EXPECT_EQ(seccao(QStringLiteral("ADM"), "DescSeccao").toString(), QStringLiteral("Administracao"));
  EXPECT_EQ(contagem("Seccao"), 2);
}

// In a supervisor's code change, leaving the code box on the section's own
// code is refused like any code a row has, and the clerk stays in the box
// until he types a free one, which the save stores.
TEST_P(SeccoesFluxo, TheCodeChangeRefusesTheSectionsOwnCodeAndSavesAFreeOne) {
  ScriptedDialogs dialogos;
  estado.Supervisor = true;
  abreDoMenu();
  mostra(QStringLiteral("ADM"));
  designacao()->setFocus();
  QApplication::processEvents();
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(tabela->Modo(), 2);
  tabela->Codigo()->setFocus();
  QApplication::processEvents();
  dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."),
                              CV2004RotinasBase::TituloMensagem(), 0);
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "held in the box";
  EXPECT_EQ(tabela->Modo(), 2);
  escreveCaixa(tabela->Codigo(), QStringLiteral("ADX"));
  saiCaixa();
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.messages().size(), 1) << "only the refusal";
  EXPECT_EQ(seccao(QStringLiteral("ADX"), "DescSeccao").toString(), QStringLiteral("Administracao"));
  EXPECT_EQ(contagem("Seccao"), 1);
}

// A new section's key is read back by the code just saved: a row the database
// stores under another code is not found so, and the save is undone and told.
TEST_P(SeccoesFluxo, ANewSectionNotFoundAgainByItsCodeIsToldAndNotSaved) {
  ScriptedDialogs dialogos;
  if (ligacao->dialect().isSQLite()) {
    exec("CREATE TRIGGER Muda AFTER INSERT ON Seccao WHEN NEW.CodSeccao = 'ARM' "
         "BEGIN UPDATE Seccao SET CodSeccao = 'ARMX' WHERE IdSeccao = NEW.IdSeccao; END");
  } else {
    exec("CREATE FUNCTION muda() RETURNS trigger AS $$ BEGIN UPDATE Seccao SET CodSeccao = 'ARMX' "
         "WHERE IdSeccao = NEW.IdSeccao; RETURN NULL; END $$ LANGUAGE plpgsql");
    exec("CREATE TRIGGER Muda AFTER INSERT ON Seccao FOR EACH ROW WHEN (NEW.CodSeccao = 'ARM') "
         "EXECUTE FUNCTION muda()");
  }
  abreDoMenu();
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("ARM"));
  saiCaixa();
  QTest::keyClicks(designacao(), QStringLiteral("Armazem"));
  dialogos.acknowledgeExactly(QStringLiteral("Falha ao Obter ID do Registo actual"),
                              QStringLiteral("Gravar Ficha de dados"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("Seccao"), 1) << "the insert rolled back";
  EXPECT_TRUE(tabela->EmInsercao() && tabela->DadosAlterados()) << "the card as typed, to be saved again";
  EXPECT_EQ(designacao()->text(), QStringLiteral("Armazem"));

  // Stored under its own code, the same card saves and shows the row by its key.
  exec(ligacao->dialect().isSQLite() ? "DROP TRIGGER Muda" : "DROP TRIGGER Muda ON Seccao");
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->IdRegisto().toLongLong(), seccao(QStringLiteral("ARM"), "IdSeccao").toLongLong());
}

// Paging to the next section or picking one in the search box drops what the
// card holds only when the clerk says so; answering No keeps the card as typed.
// Page Down on the card walks the section's employees (their list is the card's one tab): the section and
// its edits stay, unasked. A search-box choice of another section asks first.
TEST_P(SeccoesFluxo, ASearchChoiceAsksBeforeDroppingTheCardsEditsAndPageDownWalksTheEmployees) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ARM', 'Armazem')");
  abreDoMenu();
  mostra(QStringLiteral("ADM"));
  escreveCaixa(designacao(), QStringLiteral("Administracao Geral"));

  QTest::keyClick(designacao(), Qt::Key_PageDown);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("ADM"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Administracao Geral"));

  dialogos.answer(false, QStringLiteral("não estão gravadas"));
  escreveCaixa(tabela->Pesquisa(), QStringLiteral("Armazem"));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("ADM"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Administracao Geral"));

  dialogos.answer(true, QStringLiteral("não estão gravadas"));
  escreveCaixa(tabela->Pesquisa(), QStringLiteral("Armazem"));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("ARM"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Armazem"));
  EXPECT_EQ(seccao(QStringLiteral("ADM"), "DescSeccao").toString(), QStringLiteral("Administracao"));
}

// A code found on the card that the list does not hold (another workstation
// added it) leaves the list on its first row. An update puts the list on the
// saved row, read again alone, and leaves the rest as it was read; a new
// section's save reads the whole list again, with what the other workstation
// changed.
TEST_P(SeccoesFluxo, ACodeTheListDoesNotHoldLeavesItsFirstRowAndANewSectionsSaveReadsTheListAgain) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ARM', 'Armazem')");
  abreDoMenu();
  mostra(QStringLiteral("ARM"));
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodSeccao")).trimmed(), QStringLiteral("ARM"));

  exec("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ZZZ', 'Expedicao')");
  exec("UPDATE Seccao SET DescSeccao = 'Administracao Geral' WHERE CodSeccao = 'ADM'");
  mostra(QStringLiteral("ZZZ"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Expedicao"));
  EXPECT_EQ(lista("CodSeccao"), (std::vector<std::string>{"ADM", "ARM"}));
  EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodSeccao")).trimmed(), QStringLiteral("ADM"));

  mostra(QStringLiteral("ARM"));
  escreveCaixa(designacao(), QStringLiteral("Armazem Central"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista("CodSeccao"), (std::vector<std::string>{"ADM", "ARM"}));
  EXPECT_EQ(lista("DescSeccao"), (std::vector<std::string>{"Administracao", "Armazem Central"}));
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodSeccao")).trimmed(), QStringLiteral("ARM"));

  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("OFI"));
  saiCaixa();
  escreveCaixa(designacao(), QStringLiteral("Oficina"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista("CodSeccao"), (std::vector<std::string>{"ADM", "ARM", "OFI", "ZZZ"}));
  EXPECT_EQ(lista("DescSeccao"),
            (std::vector<std::string>{"Administracao Geral", "Armazem Central", "Oficina", "Expedicao"}));
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodSeccao")).trimmed(), QStringLiteral("OFI"));
}

TEST_P(SeccoesFluxo, WithoutTheSectionsRightNothingOpensAndNothingIsWritten) {
  ScriptedDialogs dialogos;
  // Without it: the entry is hidden, and reached all the same it opens nothing.
  estado = utilizador({frmTabSeccao::DireitoSeccoes + 1});
  frmMain &m = cria();
  m.AjustaMenus(false);
  QAction *entrada = m.item(QStringLiteral("mnuOpTabEmp"), 10);
  ASSERT_NE(entrada, nullptr);
  EXPECT_FALSE(entrada->isVisible());
  dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
  entrada->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);

  // The right taken away while the window is open: neither a save nor a delete.
  estado = utilizador({frmTabSeccao::DireitoSeccoes});
  abreDoMenu();
  estado = utilizador({});
  mostra(QStringLiteral("ADM"));
  escreveCaixa(designacao(), QStringLiteral("Outra"));
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("GRAVAR");
  exec("UPDATE Funcionario SET IdSeccao = 0");
  carrega("ANULAR");
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(seccao(QStringLiteral("ADM"), "DescSeccao").toString(), QStringLiteral("Administracao"));
}

QV_INSTANTIATE_DB_TEST(SeccoesFluxo);

} // namespace
