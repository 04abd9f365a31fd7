// The address lists' window from "&Configurar" > "Listas e e-mails" of the
// real main window, on both engines: a list typed on a new card, its command
// checked by "Verificar SQL" (a command that fails told with its reason),
// saved with its id as its code, the apostrophes of its command stored as "´"
// and shown back as typed.
#include "TabelaFluxo.h"

#include "core/cls2004ViewGrelha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "mail/ListasEmail.h"
#include "mail/MailSchema.h"
#include "mail/frm07Email.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/ButtonBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

using namespace mainteste;

namespace {

class ListasEmailFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    MailSchema::registerSchema();
    if (!monta({"ListaMail"}, frm07Email::Classe, frm07Email::Regista, {86}))
      return;
    exec("CREATE TABLE Contactos (Nome VARCHAR(40), Mail VARCHAR(60))");
    exec("INSERT INTO Contactos VALUES ('Ana', 'ana@exemplo.pt')");
    frm07Email::Instala([this] { return frm07Email::Estrada{ligacao->info().toString(), ContextoSqlListagem{}}; });
  }
  void TearDown() override {
    frm07Email::Instala(nullptr);
    TabelaFluxo::TearDown();
  }
};

TEST_P(ListasEmailFluxo, AListIsTypedCheckedAndSavedWithItsIdAsCode) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  carrega("NOVO");
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_1")->isChecked()) << "a new list starts active";
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("NOVA"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Contactos d'Ana"));
  auto *sql = controlo<QPlainTextEdit>("EcrMsg_1");
  sql->setFocus();
  QTest::keyClicks(sql, QStringLiteral("SELECT Nome FROM Contactoz"));
  auto *verifica = controlo<QPushButton>("btSQL");
  ASSERT_NE(verifica, nullptr) << "the general tab's button";
  EXPECT_EQ(verifica->text(), QStringLiteral("Verificar SQL"));
  EXPECT_TRUE(verifica->parentWidget()->isAncestorOf(sql)) << "on the tab of the command it tries";
  dialogos.answerError(false, QStringLiteral("COMANDO INVÁLIDO"));
  verifica->click();
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(QStringLiteral("Contactoz"), Qt::CaseInsensitive))
      << dialogos.errors().at(0).errorDescription.toStdString();
  // A command that would change the data is told it ran, and changes nothing.
  sql->clear();
  QTest::keyClicks(sql, QStringLiteral("DELETE FROM Contactos"));
  dialogos.acknowledge(QStringLiteral("Comando executado com sucesso."));
  verifica->click();
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Contactos")).toInt(), 1);
  sql->clear();
  // Enter in the command and in the notes moves to the next field; neither box takes a line break from it.
  for (const char *nome : {"EcrMsg_1", "EcrMsg_0"}) {
    auto *caixa = controlo<QPlainTextEdit>(nome);
    caixa->setFocus();
    QTest::keyClicks(caixa, QStringLiteral("x"));
    QTest::keyClick(caixa, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(caixa->hasFocus()) << nome;
    EXPECT_EQ(caixa->toPlainText(), QStringLiteral("x")) << nome;
    caixa->clear();
  }
  sql->setFocus();
  QTest::keyClicks(sql, QStringLiteral("SELECT Nome, Mail AS EMail FROM Contactos WHERE Nome <> 'Rui'"));
  dialogos.acknowledge(QStringLiteral("Comando executado com sucesso."));
  verifica->click();
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  QSqlQuery q;
  ASSERT_TRUE(
      ligacao->query(q, QStringLiteral("SELECT IdLista, CodLista, DescLista, SQLLista, ActivaLista FROM ListaMail")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(4).toInt(), 1);
  EXPECT_EQ(q.value(1).toString().trimmed(), q.value(0).toString()) << "the code of a saved list is its id";
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("Contactos d´Ana"));
  EXPECT_TRUE(q.value(3).toString().contains(QStringLiteral("´Rui´")));
  const QString id = q.value(0).toString();
  EXPECT_FALSE(q.next());
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), id) << "the card shows the code it was given";
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Contactos d'Ana")) << "shown back as typed";
  EXPECT_TRUE(sql->toPlainText().contains(QStringLiteral("'Rui'"))) << sql->toPlainText().toStdString();
}

// In a supervisor's code change a code any list holds, the card's own included, keeps
// the focus in the code box with "Novo código ja está afecto a outro registo.".
TEST_P(ListasEmailFluxo, AChangedCodeAnyListHoldsTheCardsOwnIncludedIsRefused) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO ListaMail (CodLista, DescLista, ActivaLista) VALUES ('1', 'Clientes', 1)");
  exec("INSERT INTO ListaMail (CodLista, DescLista, ActivaLista) VALUES ('2', 'Fornecedores', 1)");
  estado.Supervisor = true;
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 3);
  ASSERT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("1"));
  tabela->ClickCodigo();
  ASSERT_EQ(tabela->Modo(), 2);
  for (const char *codigo : {"1", "2"}) {
    SCOPED_TRACE(codigo);
    escreveCaixa(tabela->Codigo(), QString::fromLatin1(codigo));
    dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
    saiCaixa();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
    EXPECT_EQ(tabela->Modo(), 2);
  }
}

// The window's texts and its list's columns: the code, which is the list's id,
// kept hidden; the designation and the notes shown.
// A year whose list command is narrower than 4000 characters gets it widened
// as the window opens from its menu entry; with no list table (next) the
// widening is told and the window opens all the same.
TEST_P(ListasEmailFluxo, OpeningTheWindowWidensANarrowCommandOrTellsWhyItCannot) {
  ScriptedDialogs dialogos;
  exec("DROP TABLE ListaMail");
  exec("CREATE TABLE ListaMail (IdLista INTEGER, CodLista VARCHAR(10), DescLista VARCHAR(50), ObsLista "
       "VARCHAR(250), SQLLista VARCHAR(255), ActivaLista SMALLINT, Registo VARCHAR(10), ControloUser VARCHAR(10), "
       "ControloData VARCHAR(10))");
  ASSERT_EQ(ListasEmail::TamanhoCmdMail(*ligacao), 255);
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  EXPECT_TRUE(dialogos.errors().isEmpty());
  // SQLite keeps any length in any text column: there the declared type stays.
  if (!ligacao->dialect().isSQLite()) {
    EXPECT_EQ(ListasEmail::TamanhoCmdMail(*ligacao), 4000);
  }
  EXPECT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO ListaMail (IdLista, SQLLista) VALUES (1, ?)"),
                            {QString(3000, QLatin1Char('x'))}))
      << ligacao->lastError().toStdString();
}

TEST_P(ListasEmailFluxo, WithoutTheListTableTheWideningIsToldAndTheWindowOpens) {
  ScriptedDialogs dialogos;
  exec("DROP TABLE ListaMail");
  EXPECT_EQ(ListasEmail::TamanhoCmdMail(*ligacao), 250) << "no column counts as 250";
  dialogos.answerError(false, QStringLiteral("FALHA A AUMENTAR LISTA DE MAIL"));
  dialogos.answerError(false);
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA A AUMENTAR LISTA DE MAIL"));
  EXPECT_TRUE(tabela->isVisible()) << "the window opens all the same";
}

TEST_P(ListasEmailFluxo, TheWindowShowsItsTitlesAndTheListsColumns) {
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Configurar Listas de E-mails"));
  EXPECT_EQ(minimoExterior(), QSize(11000 / 15, 6375 / 15));
  // Enter on the list moves the focus on; it opens no card.
  ASSERT_FALSE(tabela->FichaVisivel());
  tabela->Grelha()->tableView()->setFocus();
  QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_FALSE(tabela->Grelha()->tableView()->hasFocus());
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Lista de endereços de e-mail"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Listas de endereços de endereços de e-mail"));
  // The list's saved views are the address lists' own (form 30001).
  ASSERT_NE(tabela->Lista(), nullptr);
  EXPECT_EQ(tabela->Lista()->Vista().IdForm(), 30001);
  // The toolbar's texts, the grid tools under "Configurar Lista".
  auto *ferramentas = tabela->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_NE(ferramentas, nullptr);
  EXPECT_EQ(ferramentas->toolTip(), QStringLiteral("Configurar Lista"));
  // Its arrow opens the menu; a click on the button itself does nothing.
  EXPECT_EQ(ferramentas->popupMode(), QToolButton::MenuButtonPopup);
  const struct {
    const char *chave, *texto;
    bool noMenu;
  } teclas[] = {{"GRAVAR", "Gravar", false},
                {"REFRESCAR", "Refrescar", false},
                {"PREVIEW", "Pré-Visualizar Lista", false},
                {"IMPRIMIR", "Imprimir Lista", false},
                {"LAYOUT", "Guardar Vista", false},
                {"COLUNAS", "Configurar Lista de dados", true},
                {"AGRUPAR", "Caixa de Grupos (Sim/Não)", true},
                {"ORDENAR", "Ordenar Lista de dados", true},
                {"FILTRAR", "Filtrar", true},
                {"PROCURAR", "Pesquisar", true}};
  for (const auto &t : teclas) {
    QAction *a = tabela->Tecla(QString::fromLatin1(t.chave));
    ASSERT_NE(a, nullptr) << t.chave;
    EXPECT_EQ(t.noMenu ? a->text() : a->toolTip(), QString::fromUtf8(t.texto)) << t.chave;
    EXPECT_EQ(ferramentas->menu()->actions().contains(a), t.noMenu) << t.chave;
  }
  const struct {
    const char *coluna, *legenda, *descricao;
    int largura;
    bool visivel;
  } colunas[] = {{"CodLista", "Código", "Código da lista (automático)", 750, false},
                 {"DescLista", "Designação", "Designação da lista", 2500, true},
                 {"ObsLista", "Notas", "Observações sobre a lista", 2500, true}};
  int antes = -1;
  for (const auto &c : colunas) {
    ASSERT_GE(tabela->Grelha()->columnIndex(QString::fromLatin1(c.coluna)), 0) << c.coluna;
    const GridColumn g = tabela->Grelha()->column(QString::fromLatin1(c.coluna));
    EXPECT_EQ(g.caption, QString::fromUtf8(c.legenda)) << c.coluna;
    EXPECT_EQ(g.description, QString::fromUtf8(c.descricao)) << c.coluna;
    EXPECT_EQ(g.width, c.largura) << c.coluna;
    EXPECT_EQ(g.visible, c.visivel) << c.coluna;
    EXPECT_GT(g.position, antes) << c.coluna;
    antes = g.position;
  }
  // Every further column is hidden.
  for (const GridColumn &g : tabela->Grelha()->columns()) {
    if (g.key != QLatin1String("DescLista") && g.key != QLatin1String("ObsLista")) {
      EXPECT_FALSE(g.visible) << g.key.toStdString();
    }
  }
}

// A new list's card shows the working date in the system's short date form in
// its two dates; the caption-less band under them takes the creation date's
// colours on a blank card and the frame's on a stored list.
TEST_P(ListasEmailFluxo, ANewListsDatesAreInTheSystemsShortDateAndItsBandTellsIt) {
  exec("INSERT INTO ListaMail (CodLista, DescLista, ActivaLista, Registo, ControloData, ControloUser) "
       "VALUES ('1', 'Clientes', 1, '2025-01-02', '2025-01-03', 'ANA')");
  sessao.DataTrabalho = QDate(2026, 3, 5);
  const QString curta = QLocale::system().toString(QDate(2026, 3, 5), QLocale::ShortFormat);
  ASSERT_NE(curta, QStringLiteral("05-03-2026")) << "the system's short form is another";
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 3);
  auto *banda = controlo<QLabel>("lblInfoReg");
  ASSERT_NE(banda, nullptr);
  const auto fundo = [](const QWidget *w) { return w->palette().color(w->backgroundRole()); };
  const QColor criado = fundo(controlo<QLabel>("InfoTxt_0"));
  const QColor quadro = fundo(banda->parentWidget());
  ASSERT_NE(criado, quadro);
  EXPECT_EQ(banda->palette().color(QPalette::Window), quadro) << "a stored list";
  EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), QStringLiteral("2025-01-02")) << "as stored";
  carrega("NOVO");
  EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), curta);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), curta);
  EXPECT_TRUE(banda->text().isEmpty());
  EXPECT_EQ(banda->palette().color(QPalette::Window), criado) << "a blank card";
}

// The bar's keys and the grid tools' menu in their order, and the questions
// before a changed list is left: the toolbar's under a stop (OK or Cancel),
// the card's "L&ista" and F12 answered No by default.
TEST_P(ListasEmailFluxo, TheBarsKeysInOrderAndTheQuestionsBeforeAChangeIsLost) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO ListaMail (CodLista, DescLista, ActivaLista) VALUES ('1', 'Clientes', 1)");
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  QStringList barra;
  for (QAction *a : tabela->findChild<QToolBar *>(QStringLiteral("TBar"))->actions())
    if (!a->isSeparator() && !a->objectName().isEmpty())
      barra << a->objectName();
  EXPECT_EQ(barra.join(QLatin1Char(' ')).toStdString(),
            std::string("GRAVAR ANULAR NOVO ELIMINAR FICHA LISTAR REFRESCAR OPGRELHA "
                        "PREVIEW IMPRIMIR COMBO LAYOUT HELP SAIR"));
  QStringList menu;
  for (QAction *a : tabela->findChild<QToolButton *>(QStringLiteral("OPGRELHA"))->menu()->actions())
    menu << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
  EXPECT_EQ(menu.join(QLatin1Char('|')).toStdString(),
            std::string("COLUNAS=Configurar Lista de dados|AGRUPAR=Caixa de Grupos (Sim/Não)|GRUPOS=Grupos|-|"
                        "OPENGR=Abrir Grupos|CLOSEGR=Fechar Grupos|-|ORDENAR=Ordenar Lista de dados|"
                        "FILTRAR=Filtrar|PROCURAR=Pesquisar"));
  // The side bar's list group holds the groups' tools alone.
  QStringList itens;
  for (const ButtonBarItem &i : tabela->Barra()->group(QStringLiteral("LISTA"))->items)
    itens << i.key;
  EXPECT_EQ(itens.join(QLatin1Char(' ')), QStringLiteral("GRUPO ABRIR FECHAR"));
  QStringList legendas;
  for (const ButtonBarItem &i : tabela->Barra()->group(QStringLiteral("LISTA"))->items)
    legendas << i.caption;
  EXPECT_EQ(legendas.join(QLatin1Char('|')), QStringLiteral("Grupos|Abrir Grupos|Fechar Grupos"));
  // The key to the other face alone shows.
  const auto faces = [this] {
    return std::make_pair(tabela->Tecla(QStringLiteral("FICHA"))->isVisible(),
                          tabela->Tecla(QStringLiteral("LISTAR"))->isVisible());
  };
  EXPECT_EQ(faces(), std::make_pair(true, false)) << "the list";
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(faces(), std::make_pair(false, true)) << "the card";
  EXPECT_FALSE(tabela->Pesquisa()->isVisible()) << "the card has no search box";
  EXPECT_FALSE(controlo<QLabel>("LblPesquisa")->isVisible());
  auto *notas = controlo<QPlainTextEdit>("EcrMsg_0");
  notas->setFocus();
  QTest::keyClicks(notas, QStringLiteral("nova nota"));
  const QString q1 = QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?");
  const SaidaPerguntada casos[] = {
      {"LISTAR", [&] { carrega("LISTAR"); }, q1, 6},
      {"L&ista", [&] { QTest::mouseClick(controlo<QPushButton>("botao_5"), Qt::LeftButton); }, q1, 5},
      {"F12", [&] { QTest::keyClick(notas, Qt::Key_F12); },
       QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?"), 5},
      {"closing", [&] { tabela->close(); },
       QStringLiteral("Alterações de dados não estão gravadas. \rConfirma a saída ?"), 6},
  };
  for (const auto &c : casos) {
    ASSERT_NO_FATAL_FAILURE(saidaCancelada(dialogos, c));
    EXPECT_EQ(notas->toPlainText(), QStringLiteral("nova nota")) << c.como;
  }
}

// An empty list leaves its keys and tools on; the code's caption tells how to change it; the card opens in
// the designation; Enter moves on from the card's buttons and with Shift or Ctrl held, in the notes too; Delete
// deletes from anywhere on the list face.
TEST_P(ListasEmailFluxo, EveryEnterMovesOnAndTheListsKeysStayOnWithoutLists) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  for (const char *k : {"ELIMINAR", "PREVIEW", "IMPRIMIR", "COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k << " on an empty list";
  EXPECT_EQ(controlo<QLabel>("lblCodigo")->toolTip(), QStringLiteral("Clique para alterar código"));
  tabela->close();
  QApplication::processEvents();

  exec("INSERT INTO ListaMail (CodLista, DescLista, ActivaLista) VALUES ('1', 'Clientes', 1)");
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(QApplication::focusWidget(), controlo<QLineEdit>("EcrTxt_0")) << "the card opens in the designation";
  const struct {
    const char *botao;
    Qt::KeyboardModifiers teclas;
  } botoes[] = {{"botao_3", Qt::NoModifier}, {"botao_3", Qt::ShiftModifier}, {"botao_4", Qt::ControlModifier}};
  for (const auto &b : botoes) {
    auto *botao = controlo<QPushButton>(b.botao);
    ASSERT_TRUE(botao && botao->isEnabled()) << b.botao;
    botao->setFocus();
    QTest::keyClick(botao, Qt::Key_Return, b.teclas);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), botao) << b.botao << " " << int(b.teclas);
    EXPECT_EQ(tabela->Modo(), 3) << "nothing of the button's runs";
  }
  for (const char *nome : {"EcrMsg_0", "EcrMsg_1"}) {
    auto *caixa = controlo<QPlainTextEdit>(nome);
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_FALSE(caixa->hasFocus()) << nome;
    EXPECT_EQ(caixa->toPlainText(), QString()) << nome;
  }
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  dialogos.clear();
  tabela->Barra()->setFocus();
  ASSERT_TRUE(tabela->Barra()->hasFocus());
  dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
  QTest::keyClick(tabela->Barra(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0) << "Delete off the grid asks too";
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ListaMail")).toInt(), 1);
}

// Delete on the list is the card's "&Eliminar": after a card left with a change turned it off, the key does
// nothing, while the toolbar's "Eliminar" still asks.
TEST_P(ListasEmailFluxo, DeleteOnTheListDoesNothingAfterACardLeftWithAChange) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO ListaMail (CodLista, DescLista, ActivaLista) VALUES ('1', 'Clientes', 1)");
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 3);
  auto *notas = controlo<QPlainTextEdit>("EcrMsg_0");
  notas->setFocus();
  QTest::keyClicks(notas, QStringLiteral("nova nota"));
  ASSERT_EQ(tabela->Modo(), 1);
  dialogos.answer(true, QStringLiteral("Alteração de dados não estão gravadas."));
  carrega("LISTAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(tabela->FichaVisivel());
  dialogos.clear();
  QTreeView *v = tabela->Grelha()->tableView();
  v->setFocus();
  QTest::keyClick(v, Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "the card left its button off";
  dialogos.answer(false);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0) << "the toolbar's key asks";
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ListaMail")).toInt(), 1);
}

// Esc in the list after a card left a changed code (LISTAR answered OK keeps it) is the card's undo, which
// does nothing while the list shows: the window stays and nothing is asked.
TEST_P(ListasEmailFluxo, EscapeInTheListAfterAChangedCodeDoesNothing) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO ListaMail (CodLista, DescLista, ActivaLista) VALUES ('1', 'Clientes', 1)");
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 3);
  tabela->Codigo()->setFocus();
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("7"));
  dialogos.answer(true, QStringLiteral("Alteração de dados não estão gravadas."));
  carrega("LISTAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(tabela->FichaVisivel());
  dialogos.clear();
  QPointer<RecordWindow> janelaLista = tabela;
  QTreeView *v = tabela->Grelha()->tableView();
  v->setFocus();
  QTest::keyClick(v, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "nothing asked";
  ASSERT_FALSE(janelaLista.isNull());
  EXPECT_TRUE(tabela->isVisible()) << "the window stays";
}

// Each activation makes the program's help file the current one, whatever another window set before; "Grupos"
// opens the grouping dialog on an empty list, from the drop-down and from the side bar.
TEST_P(ListasEmailFluxo, ActivationSetsTheProgramsHelpAndGroupsOpensOnAnEmptyList) {
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm"));
  int vezes = 0;
  RecordWindowTools::atual().agrupar = [&](LayoutGrid &g, QWidget *) {
    EXPECT_EQ(g.objectName(), QStringLiteral("GridDados"));
    ++vezes;
    return false;
  };
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  auto *opcoes = tabela->BarraTeclas()->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_TRUE(opcoes && opcoes->menu());
  QAction *grupos = nullptr;
  for (QAction *a : opcoes->menu()->actions())
    if (a->objectName() == QLatin1String("GRUPOS"))
      grupos = a;
  ASSERT_NE(grupos, nullptr);
  grupos->trigger();
  QApplication::processEvents();
  EXPECT_EQ(vezes, 1) << "the drop-down's Grupos";
  barra("GRUPO");
  EXPECT_EQ(vezes, 2) << "the side bar's Grupos";
}

// The id becomes the code inside the save's own transaction: when writing the
// code fails, nothing of the list is committed and the clerk is told.
TEST_P(ListasEmailFluxo, AListWhoseCodeCannotBeWrittenIsNotSaved) {
  if (GetParam() == DbEngine::SQLite) {
    exec("CREATE TRIGGER RecusaCodigo BEFORE UPDATE OF CodLista ON ListaMail "
         "BEGIN SELECT RAISE(ABORT, 'codigo recusado'); END");
  } else {
    exec("CREATE FUNCTION RecusaCodigo() RETURNS trigger LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION 'codigo recusado'; END $$");
    exec("CREATE TRIGGER RecusaCodigo BEFORE UPDATE OF CodLista ON ListaMail "
         "FOR EACH ROW EXECUTE FUNCTION RecusaCodigo()");
  }
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 9, "Listas e e-mails");
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("NOVA"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Contactos"));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_TRUE(dialogos.errors().last().errorDescription.contains(QStringLiteral("codigo recusado")));
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT COUNT(*) FROM ListaMail")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 0) << "the list is not committed under its typed code";
}

} // namespace

QV_INSTANTIATE_DB_TEST(ListasEmailFluxo);
