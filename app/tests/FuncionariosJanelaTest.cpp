// The employee window's own answers to the clerk's keys, on both engines:
// a delete ends on the deleted row's place in the list or on a blank card, the
// FICHA key turns the card to the list without a question while LISTAR, F12
// and closing ask as a stop with OK and Cancel, Escape with nothing pending
// goes to "&Fechar", a typed code puts the list on its employee, the slips'
// tab takes the grid tools, and a fixed list's position stored below zero is
// read without its sign.
#include "FuncionariosJanela.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/CustomSchema.h"
#include "employees/FichaFuncionario.h"
#include "employees/frmFichaFunc.h"
#include "employees/frmFichaFuncLinhas.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindowTools.h"
#include "forms/tests/ImpressaoPrevia.h"
#include "payroll/PayrollSchema.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using namespace mainteste;

namespace {

TEST_P(FuncionariosJanela, ADeleteEndsInTheDeletedRowsPlaceOnTheListAndOnABlankCardOnTheCard) {
  ScriptedDialogs d;
  abre();
  // 14800 twips wide inside its frame: the ten tabs in one row, every caption whole.
  abertaNoTamanho(14800, 8400);
  LayoutGrid *g = tabela->Grelha();
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(g->rowCount(), 3);
  // From the list: the row that followed takes the deleted one's place, the list in focus.
  g->setCurrentRow(1);
  ASSERT_EQ(linhaActual(), QStringLiteral("902"));
  confirmaEliminacao(d);
  EXPECT_FALSE(existe("902"));
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(linhaActual(), QStringLiteral("903"));
  EXPECT_TRUE(foco(g->tableView()));
  // From the card: a blank card for a new employee, not the next one.
  mostra(QStringLiteral("901"));
  confirmaEliminacao(d);
  EXPECT_FALSE(existe("901"));
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Inserir Ficha"));
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
  EXPECT_TRUE(controlo<QLineEdit>("EcrTxt_0")->text().isEmpty());
  // The blank card's own picture: neither complete nor incomplete.
  EXPECT_FALSE(controlo<QLabel>("imgEstado")->property("completa").isValid());
  // The list's last employee: the list empties and a blank card follows. (The blank card's keys stay on the
  // list, delete off: the employee is shown first.)
  mostra(QStringLiteral("903"));
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(g->rowCount(), 1);
  g->setCurrentRow(0);
  confirmaEliminacao(d);
  EXPECT_EQ(g->rowCount(), 0);
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
}

TEST_P(FuncionariosJanela, FichaLeavesTheCardUnaskedWhileListarF12AndClosingAskAsAStop) {
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("902"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Viseu"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 1);
  // Each question Cancelled keeps the card and its edit.
  const struct {
    QString texto;
    std::function<void()> pergunta;
  } perguntas[] = {
      {RecordWindow::TextoAlteracaoLista(), [this] { carrega("LISTAR"); }},
      {RecordWindow::TextoAlteracaoLista(), [this] { QTest::mouseClick(tabela->Botao(5), Qt::LeftButton); }},
      {RecordWindow::TextoAlteracaoF12(), [this] { QTest::keyClick(controlo<QLineEdit>("EcrTxt_2"), Qt::Key_F12); }},
      {RecordWindow::TextoConfirmaSaida(), [this] { carrega("SAIR"); }}};
  for (const auto &p : perguntas) {
    d.answer(false, p.texto);
    p.pergunta();
    ASSERT_EQ(d.pending(), 0) << p.texto.toStdString();
    const ScriptedDialogs::Shown m = d.messages().last();
    EXPECT_EQ(m.text, p.texto);
    EXPECT_EQ(m.kind, CV2004RotinasBase::PerguntaOkCancelar) << p.texto.toStdString();
    EXPECT_EQ(m.caption, QStringLiteral("Fichas de Funcionários"));
    ASSERT_NE(tabela, nullptr);
    EXPECT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("Viseu"));
  }
  // Page Up, Page Down and Ctrl+End on the card stay in the field: the same employee, nothing asked.
  {
    const qsizetype antes = d.messages().size();
    for (const auto &[k, m] :
         {std::pair{Qt::Key_PageDown, Qt::KeyboardModifiers()}, std::pair{Qt::Key_PageUp, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_End, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
      QTest::keyClick(controlo<QLineEdit>("EcrTxt_2"), k, m);
      EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("902")) << int(k);
    }
    EXPECT_EQ(d.messages().size(), antes);
    EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("Viseu"));
  }
  // FICHA turns to the list with no question; the edit is not saved.
  const qsizetype vistas = d.messages().size();
  carrega("FICHA");
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(d.messages().size(), vistas);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT LocaPessoa FROM Funcionario WHERE NumPessoa = '902'")).toString(),
            QStringLiteral("Braga"));
  // Escape with nothing pending on the card: the focus on "&Fechar", the window open.
  carrega("FICHA");
  ASSERT_TRUE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Modo(), 3);
  controlo<QLineEdit>("EcrTxt_2")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(4));
  EXPECT_TRUE(tabela->isVisible());
}

TEST_P(FuncionariosJanela, ATypedCodePutsTheListOnItsEmployeeAndKeepsItsLeadingBlanks) {
  ScriptedDialogs d;
  abre();
  carrega("FICHA");
  ASSERT_TRUE(tabela->FichaVisivel());
  ASSERT_EQ(linhaActual(), QStringLiteral("901"));
  EXPECT_EQ(tabela->Codigo()->maxLength(), 10) << "an employee number holds ten characters";
  escreveCaixa(tabela->Codigo(), QStringLiteral("903"));
  saiCaixa();
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Eva Reis"));
  EXPECT_EQ(linhaActual(), QStringLiteral("903"));
  // Leading blanks are part of the code, trailing ones are not: "  902  " is no employee.
  escreveCaixa(tabela->Codigo(), QStringLiteral("  902  "));
  saiCaixa();
  EXPECT_NE(tabela->Modo(), 3);
  EXPECT_TRUE(controlo<QLineEdit>("EcrTxt_0")->text().isEmpty());
  EXPECT_EQ(linhaActual(), QStringLiteral("903"));
  // An employee stored after the list was read is shown, and the list, not holding him, goes to its first row.
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, LocaPessoa) VALUES ('904', 'Luis Paz', 'Beja')");
  escreveCaixa(tabela->Codigo(), QStringLiteral("904"));
  saiCaixa();
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Luis Paz"));
  EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
  EXPECT_EQ(linhaActual(), QStringLiteral("901"));
}

TEST_P(FuncionariosJanela, TheSlipsTabTakesTheGridToolsAndTheBarHasNoExtraFieldsItem) {
  ScriptedDialogs d;
  abre();
  const ButtonBar *b = tabela->Barra();
  EXPECT_EQ(b->item(QStringLiteral("FICHA"), QStringLiteral("OTHER")), nullptr) << "no user screen";
  ASSERT_NE(b->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO")), nullptr);
  EXPECT_EQ(b->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"))->caption, QStringLiteral("Recibos"));
  mostra(QStringLiteral("901"));
  const char *ferramentas[] = {"REFRESCAR", "PREVIEW", "IMPRIMIR", "PROCURAR", "FILTRAR",
                               "LAYOUT",    "COLUNAS", "AGRUPAR",  "ORDENAR"};
  for (const char *k : ferramentas)
    EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k << " on the first tab";
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("FICHA"))->isEnabled());
  EXPECT_EQ(controlo<QLabel>("LblTituloDetalhes")->text(), QStringLiteral("Lista de Recibos"));
  auto *vistas = controlo<QComboBox>("cbViewsLST");
  barra("ANEXO", "FICHA");
  ASSERT_EQ(controlo<QTabWidget>("EcrTab")->currentIndex(), 8);
  for (const char *k : ferramentas)
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k << " on the slips' tab";
  {
    // The list's own tools do nothing there: no group box, no dialog.
    auto *recibos = controlo<LayoutGrid>("GridEX3");
    ASSERT_NE(recibos, nullptr);
    EXPECT_TRUE(recibos->sortKeys().isEmpty()) << "the slips come as the query gives them";
    const bool caixa = recibos->groupByBoxVisible();
    const qsizetype vistos = d.messages().size();
    for (const char *k : {"AGRUPAR", "COLUNAS", "PROCURAR", "FILTRAR", "ORDENAR", "LAYOUT"}) {
      carrega(k);
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << k;
    }
    EXPECT_EQ(recibos->groupByBoxVisible(), caixa);
    EXPECT_EQ(d.messages().size(), vistos);
  }
  ASSERT_NE(vistas, nullptr);
  EXPECT_TRUE(vistas->isVisible());
  pasta(0);
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("COLUNAS"))->isEnabled());
  // An edited card still prints its slips.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Viseu"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 1);
  barra("ANEXO", "FICHA");
  for (const char *k : ferramentas)
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k << " on the slips' tab of an edited card";
  d.answer(true, RecordWindow::TextoAlteracaoLista());
  carrega("LISTAR");
  EXPECT_EQ(d.pending(), 0);
  // The edited card's keys stay on the list: new off there until a shown employee's card.
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("NOVO"))->isEnabled());
  mostra(QStringLiteral("901"));
  // A new employee stands on the first tab, the tabs out of reach; he has no slips: ANEXO stays where it is.
  carrega("NOVO");
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(controlo<QTabWidget>("EcrTab")->currentIndex(), 0);
  EXPECT_FALSE(controlo<QTabWidget>("EcrTab")->tabBar()->isEnabled());
  barra("ANEXO", "FICHA");
  EXPECT_EQ(controlo<QTabWidget>("EcrTab")->currentIndex(), 0);
}

TEST_P(FuncionariosJanela, ASlipsListThatCannotBeReadIsTheDetailListsFailure) {
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("901"));
  exec("ALTER TABLE Recibos RENAME TO RecibosFora");
  d.answerError(false, QStringLiteral("FALHA AO PREPARAR LISTA DE DETALHES"));
  barra("ANEXO", "FICHA");
  exec("ALTER TABLE RecibosFora RENAME TO Recibos");
  ASSERT_EQ(d.errors().size(), 1);
  EXPECT_EQ(d.errors().first().text.toStdString(), "FALHA AO PREPARAR LISTA DE DETALHES");
  EXPECT_EQ(d.errors().first().kind, 0) << "no choice to end";
  EXPECT_EQ(d.pending(), 0);
}

TEST_P(FuncionariosJanela, AFixedListsPositionStoredBelowZeroIsReadWithoutItsSign) {
  ScriptedDialogs d;
  exec("UPDATE Funcionario SET BsSaida = -3, AppIRCTPessoa = -1, BsPromocao = -9, AvisaAniversarioPessoa = -1, "
       "TransfBancoPessoa = 1 WHERE NumPessoa = '901'");
  exec("UPDATE Funcionario SET SexoPessoa = 2 WHERE NumPessoa = '902'");
  abre();
  mostra(QStringLiteral("901"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_2")->currentText(), QStringLiteral("Iniciativa Emp."));
  EXPECT_EQ(controlo<QComboBox>("EcrList_5")->currentText(), QStringLiteral("01-Filiação"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_3")->currentIndex(), -1) << "no item 9";
  // A flag stored as -1 or as 1 is ticked; a sex of 2 is the second item.
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_0")->isChecked());
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_1")->isChecked());
  EXPECT_EQ(tabela->Modo(), 3) << "reading is no edit";
  mostra(QStringLiteral("902"));
  EXPECT_EQ(controlo<QComboBox>("EditCombo")->currentText(), QStringLiteral("Feminino"));
  EXPECT_FALSE(controlo<QCheckBox>("EcrFlag_0")->isChecked());
}

// The working year 2026: the IRS option's caption names IRS Jovem; the withholding boxes read as the card has them.
TEST_P(FuncionariosJanela, TheNumberAndTheFiscalBoxesCarryTheCardsOwnCaptions) {
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("901"));
  QLabel *opcao = ConstrutorFicha::Legenda(controlo<QComboBox>("EcrList_7"));
  ASSERT_NE(opcao, nullptr);
  EXPECT_EQ(opcao->text(), QStringLiteral("Tabela/Taxa de IRS / IRS Jovem "));
  const std::pair<const char *, const char *> caixas[] = {{"EcrFlag_6", "Sujeito a IVA à taxa de "},
                                                          {"EcrFlag_7", "Retenção irs à taxa de "},
                                                          {"EcrFlag_16", "Conjuge c/ Def. >= 60%"}};
  for (const auto &[nome, texto] : caixas)
    EXPECT_EQ(controlo<QCheckBox>(nome)->text(), QString::fromUtf8(texto)) << nome;
  // The notes for the Segurança Social map under their whole caption, at their box's left, on the box's row.
  auto *obsSS = controlo<QLineEdit>("EcrTxt_6");
  QLabel *legendaSS = ConstrutorFicha::Legenda(obsSS);
  ASSERT_NE(legendaSS, nullptr);
  EXPECT_EQ(legendaSS->text(), QStringLiteral("Observações para Mapa da Segurança Social :"));
  pasta(3);
  QApplication::processEvents();
  EXPECT_LT(legendaSS->geometry().right(), obsSS->geometry().left());
  EXPECT_TRUE(legendaSS->geometry().intersects(QRect(0, obsSS->y(), 100000, obsSS->height())));
  EXPECT_GE(legendaSS->width(), legendaSS->sizeHint().width()) << "the caption whole";
  // The staff-census tab's fields stand in their frame.
  auto *ru = controlo<QGroupBox>("FrRU");
  EXPECT_EQ(ru->title(), QStringLiteral(" RELATÓRIO ÚNICO - Anexo A) "));
  EXPECT_TRUE(ru->isAncestorOf(controlo<QWidget>("EcrCombo_9")));
  EXPECT_TRUE(ru->isAncestorOf(controlo<QWidget>("EcrTxt_36")));
  // The number label, and what a click on it offers.
  EXPECT_EQ(tabela->RotuloCodigo()->text(), QStringLiteral("Número"));
  EXPECT_EQ(tabela->RotuloCodigo()->toolTip(), QStringLiteral("Clique para alterar código"));
}

// The pay group's header on the list opens the card of the list's row on the pay tab; the bar follows the tab.
TEST_P(FuncionariosJanela, ThePayGroupOpensThePayTabFromTheList) {
  ScriptedDialogs d;
  abre();
  tabela->Grelha()->setCurrentRow(1);
  emit tabela->Barra()->groupClicked(QStringLiteral("REMUNER"));
  QApplication::processEvents();
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("902"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  EXPECT_EQ(pastas->currentIndex(), 4);
  EXPECT_EQ(tabela->Barra()->currentGroup(), QStringLiteral("REMUNER"));
  pasta(0);
  EXPECT_EQ(tabela->Barra()->currentGroup(), QStringLiteral("FICHA"));
  pasta(4);
  EXPECT_EQ(tabela->Barra()->currentGroup(), QStringLiteral("REMUNER"));
}

// Without the pay right the pay group reads "N/A", offers nothing and opens nothing.
TEST_P(FuncionariosJanela, WithoutThePayRightThePayGroupIsNotApplicable) {
  ScriptedDialogs d;
  entraComo({57, 58});
  abre();
  const ButtonBarGroup *g = tabela->Barra()->group(QStringLiteral("REMUNER"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->caption, QStringLiteral("N/A"));
  EXPECT_TRUE(g->items.isEmpty());
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("VENC")), nullptr);
  emit tabela->Barra()->groupClicked(QStringLiteral("REMUNER"));
  QApplication::processEvents();
  EXPECT_FALSE(tabela->FichaVisivel());
}

// Leaving the Segurança Social regime, changed or not, puts its rates over those typed by hand; no regime, 0 and 0.
TEST_P(FuncionariosJanela, LeavingTheRegimeGivesItsRatesOverTypedOnes) {
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("901"));
  pasta(3);
  auto *regime = controlo<QComboBox>("EcrCombo_19");
  auto *taxa = controlo<QDoubleSpinBox>("EcrValor_14");
  auto *taxaEmp = controlo<QDoubleSpinBox>("EcrValor_15");
  const auto sai = [this](QWidget *de) {
    de->setFocus();
    QApplication::processEvents();
    controlo<QLineEdit>("EcrTxt_14")->setFocus();
    QApplication::processEvents();
  };
  taxa->setFocus();
  taxa->setValue(5);
  sai(regime);
  EXPECT_EQ(taxa->value(), 0.0) << "no regime";
  EXPECT_EQ(taxaEmp->value(), 0.0);
  regime->setFocus();
  regime->setCurrentIndex(regime->findText(QStringLiteral("RG"), Qt::MatchStartsWith));
  sai(regime);
  EXPECT_EQ(taxa->value(), 11.0);
  EXPECT_EQ(taxaEmp->value(), 23.75);
  taxa->setFocus();
  taxa->setValue(3);
  sai(regime);
  EXPECT_EQ(taxa->value(), 11.0) << "the regime's rate again";
}

// An empty list keeps its grid tools; each preview opens a window of its own.
TEST_P(FuncionariosJanela, AnEmptyListStillPrintsAndEachPreviewIsAWindowOfItsOwn) {
  ScriptedDialogs d;
  exec("DELETE FROM Funcionario");
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  for (const char *k :
       {"REFRESCAR", "PREVIEW", "IMPRIMIR", "PROCURAR", "FILTRAR", "LAYOUT", "COLUNAS", "AGRUPAR", "ORDENAR"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  const auto previas = [] {
    int n = 0;
    for (QWidget *t : QApplication::topLevelWidgets())
      n += t->objectName() == QLatin1String("frm2004ArPreview") && t->isVisible();
    return n;
  };
  const int antes = previas();
  carrega("PREVIEW");
  carrega("PREVIEW");
  EXPECT_EQ(previas(), antes + 2);
  for (QWidget *t : QApplication::topLevelWidgets())
    if (t->objectName() == QLatin1String("frm2004ArPreview"))
      t->close();
}

// Enter in a note of several lines moves on, as in every field, and types no line break.
TEST_P(FuncionariosJanela, EnterInTheNotesMovesOnAndTypesNoLineBreak) {
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("901"));
  pasta(6);
  auto *notas = controlo<QPlainTextEdit>("EcrTxt_48");
  ASSERT_NE(notas, nullptr);
  notas->setFocus();
  QTest::keyClicks(notas, QStringLiteral("Turno"));
  QTest::keyClick(notas, Qt::Key_Return);
  EXPECT_EQ(notas->toPlainText(), QStringLiteral("Turno"));
  EXPECT_NE(QApplication::focusWidget(), notas);
}

// An Angolan installation's card names the tax IRT and has no external workers.
TEST_P(FuncionariosJanela, AnAngolanInstallationsCardNamesTheTaxIRT) {
  ScriptedDialogs d;
  const QString pais = Sessao::atual().PaisInstalacao;
  Sessao::atual().PaisInstalacao = QStringLiteral("AO");
  const auto repoe = qScopeGuard([pais] { Sessao::atual().PaisInstalacao = pais; });
  abre();
  mostra(QStringLiteral("901"));
  pasta(3);
  EXPECT_EQ(controlo<QGroupBox>("frIRS")->title(), QStringLiteral(" Informação Fiscal/IRT"));
  EXPECT_FALSE(controlo<QCheckBox>("EcrFlag_3")->isVisibleTo(tabela));
}

// Leaving the education level, changed or not, puts its course over one typed by hand; no level, no course.
TEST_P(FuncionariosJanela, LeavingTheEducationLevelGivesItsCourseOverATypedOne) {
  ScriptedDialogs d;
  exec("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('L1', 'Licenciatura')");
  abre();
  mostra(QStringLiteral("901"));
  pasta(2);
  auto *nivel = controlo<QComboBox>("EcrCombo_12");
  auto *curso = controlo<QLineEdit>("EcrTxt_29");
  const auto sai = [this](QWidget *de) {
    de->setFocus();
    QApplication::processEvents();
    controlo<QLineEdit>("EcrTxt_34")->setFocus();
    QApplication::processEvents();
  };
  nivel->setFocus();
  nivel->setCurrentIndex(nivel->findText(QStringLiteral("(L1)"), Qt::MatchStartsWith));
  sai(nivel);
  EXPECT_EQ(curso->text(), QStringLiteral("Licenciatura"));
  escreveCaixa(curso, QStringLiteral("Gestao"));
  saiCaixa();
  sai(nivel);
  EXPECT_EQ(curso->text(), QStringLiteral("Licenciatura")) << "the level's course again";
  nivel->setFocus();
  nivel->setCurrentIndex(-1);
  escreveCaixa(curso, QStringLiteral("Gestao"));
  saiCaixa();
  sai(nivel);
  EXPECT_TRUE(curso->text().isEmpty());
}

// The side bar's groups as the window has them: captions, tips and the list group's items in order.
TEST_P(FuncionariosJanela, TheSideBarsGroupsReadAsDesigned) {
  ScriptedDialogs d;
  abre();
  // Each group as "key|caption|tip", then its items as "key|caption|tip|icon", in the bar's order (the
  // listings' group, when there is one, comes after these three).
  QStringList bar;
  for (const ButtonBarGroup &g : tabela->Barra()->groups()) {
    if (g.key != QLatin1String("REMUNER") && g.key != QLatin1String("FICHA") && g.key != QLatin1String("LISTA"))
      continue;
    bar << g.key + QLatin1Char('|') + g.caption + QLatin1Char('|') + g.tip;
    for (const ButtonBarItem &i : g.items)
      bar << QStringLiteral("  ") + i.key + QLatin1Char('|') + i.caption + QLatin1Char('|') + i.tip + QLatin1Char('|') +
                 i.iconKey;
  }
  EXPECT_EQ(bar.join(QLatin1Char('\n')).toStdString(),
            QStringList(
                {QStringLiteral("REMUNER|Remunerações|Remunerações e Descontos"),
                 QStringLiteral("  INSERTLIN|Insere Linha|Insere Linha|INSERTLIN"),
                 QStringLiteral("  REMOVELIN|Elimina Linha|Elimina Linha|REMOVELIN"),
                 QStringLiteral("FICHA|Ficha|Ficha do Funcionário"), QStringLiteral("  GERAL|Geral|Dados Gerais|GERAL"),
                 QStringLiteral("  OUTROS|Outros Dados|Outros Dados|OUTRO"),
                 QStringLiteral("  SITPROF|Q.Pessoal /B.Social|Q.Pessoal e B.Social|SITUACAO"),
                 QStringLiteral("  VENC|Vencimento|Vencimento|VENC"), QStringLiteral("  HIST|Historial|Historial|HIST"),
                 QStringLiteral("  OBS|Notas|Notas, Foto e Férias|OBS"), QStringLiteral("  ANEXO|Recibos||ANEXO"),
                 QStringLiteral("LISTA|Consulta|"), QStringLiteral("  GRUPO|Grupos||GRUPO"),
                 QStringLiteral("  ABRIR|Abrir Grupos||ABRIR"), QStringLiteral("  FECHAR|Fechar Grupos||FECHAR"),
                 QStringLiteral("  WSSS|Comunicar Contrato - Seg. Social||WSSS1"),
                 QStringLiteral("  WSSSL|Comunicar lista de contratos à Seg. Social||WSSS2")})
                .join(QLatin1Char('\n'))
                .toStdString());
  // An item without a tip of its own shows none; the others their own.
  tabela->Barra()->setCurrentGroup(QStringLiteral("FICHA"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the buttons drawn before
  for (const auto &[item, tip] : {std::pair{"ANEXO", ""}, std::pair{"OBS", "Notas, Foto e Férias"}}) {
    auto *b = tabela->Barra()->findChild<QWidget *>(
        ButtonBar::itemButtonName(QStringLiteral("FICHA"), QString::fromLatin1(item)));
    ASSERT_NE(b, nullptr) << item;
    EXPECT_EQ(b->toolTip(), QString::fromUtf8(tip)) << item;
  }
  // The groups the bar has besides, and the detail tab's own bar.
  for (const ButtonBarGroup &g : tabela->Barra()->groups())
    EXPECT_TRUE(g.key == QLatin1String("REMUNER") || g.key == QLatin1String("FICHA") ||
                g.key == QLatin1String("LISTA") || g.key == QLatin1String("CFGMAPA") ||
                g.key == QLatin1String("VERGRAF"))
        << g.key.toStdString();
}

// A new employee lacking what the pay run needs is saved after the notice, in the window's own words.
TEST_P(FuncionariosJanela, ANewIncompleteEmployeeIsSavedAfterTheNotice) {
  ScriptedDialogs d;
  abre();
  carrega("NOVO");
  // The number is stored without its trailing blanks; its leading ones are part of it.
  escreveCaixa(tabela->Codigo(), QStringLiteral("  950  "));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Rita Sousa"));
  saiCaixa();
  d.acknowledgeExactly(FichaFuncionario::TextoIncompletoNovo(), QStringLiteral("Fichas de Funcionários"), 1);
  carrega("GRAVAR");
  EXPECT_EQ(d.pending(), 0);
  EXPECT_EQ(FichaFuncionario::TextoIncompletoNovo(),
            QStringLiteral("ATENÇÃO: FICHA VAI SER GRAVADA.\nNo entanto verifique Tabela de IRS, Regime SSocial,\n"
                           "Situação ou Nº de Dias Mensais."));
  EXPECT_TRUE(existe("  950"));
  EXPECT_FALSE(existe("950"));
  EXPECT_EQ(tabela->Modo(), 3);
}

// The fixed lists store their own codes: the regime 1, 2, 3 or 8 (any other code reads "Outras" and is saved as
// 8), the sex its position plus one, the rest their position, even the two look-alike items of the work-time
// organisation; the IRS option's items follow the working year over the same stored number, and only a fixed
// rate or an increase keeps the rate box.
TEST_P(FuncionariosJanela, TheFixedListsStoreTheirCodesAndTheIRSOptionReadsByTheYear) {
  ScriptedDialogs d;
  Cls2004Ano::atual().setAno(QStringLiteral("2024"));
  exec("UPDATE Funcionario SET ReformaPessoa = 4, SexoPessoa = 2, BsHorario = 5, TemTxFixaIRSPessoa = 5 "
       "WHERE NumPessoa = '901'");
  exec("UPDATE Funcionario SET ReformaPessoa = 0, BsHorario = 6, TemTxFixaIRSPessoa = 5 WHERE NumPessoa = '902'");
  const auto coluna = [this](const char *c, const char *numero) {
    return ligacao
        ->scalar(QStringLiteral("SELECT %1 FROM Funcionario WHERE NumPessoa = ?").arg(QLatin1String(c)),
                 {QString::fromLatin1(numero)})
        .toInt();
  };
  const auto grava = [&] {
    d.acknowledge(FichaFuncionario::TextoIncompletoGravado());
    carrega("GRAVAR");
    d.clear();
    ASSERT_EQ(tabela->Modo(), 3);
  };
  abre();
  mostra(QStringLiteral("901"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_4")->currentText(), QStringLiteral("Outras"));
  EXPECT_EQ(controlo<QComboBox>("EditCombo")->currentText(), QStringLiteral("Feminino"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->currentText(), QStringLiteral("N/USO-Antes de qp2010 "));
  EXPECT_EQ(controlo<QComboBox>("EcrList_7")->currentText(), QStringLiteral("IRS Jovem - 3º ano"));
  // Only a fixed rate or an increase keeps the rate box; any other option empties it.
  pasta(3);
  auto *opcao = controlo<QComboBox>("EcrList_7");
  auto *taxa = controlo<QDoubleSpinBox>("EcrValor_16");
  EXPECT_FALSE(taxa->isEnabled());
  opcao->setFocus();
  opcao->setCurrentIndex(opcao->findText(QStringLiteral("Acréscimo")));
  ASSERT_TRUE(taxa->isEnabled());
  taxa->setFocus();
  taxa->setValue(2.5);
  opcao->setFocus();
  opcao->setCurrentIndex(opcao->findText(QStringLiteral("IRS Jovem - 1º ano")));
  EXPECT_FALSE(taxa->isEnabled());
  EXPECT_EQ(taxa->value(), 0.0);
  auto *sexo = controlo<QComboBox>("EditCombo");
  sexo->setFocus();
  sexo->setCurrentIndex(sexo->findText(QStringLiteral("Masculino")));
  grava();
  EXPECT_EQ(coluna("ReformaPessoa", "901"), 8);
  EXPECT_EQ(coluna("SexoPessoa", "901"), 1);
  EXPECT_EQ(coluna("BsHorario", "901"), 5);
  EXPECT_EQ(coluna("TemTxFixaIRSPessoa", "901"), 3);
  mostra(QStringLiteral("902"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_4")->currentText(), QStringLiteral("Outras"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->currentText(), QStringLiteral("N/USO-Antes de qp2010"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Viseu"));
  saiCaixa();
  grava();
  EXPECT_EQ(coluna("ReformaPessoa", "902"), 8);
  EXPECT_EQ(coluna("BsHorario", "902"), 6);
  // The same stored option in a later year reads by that year's items.
  tabela->close();
  QApplication::processEvents();
  Cls2004Ano::atual().setAno(QStringLiteral("2025"));
  abre();
  mostra(QStringLiteral("902"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_7")->currentText(), QStringLiteral("IRS Jovem - 5º a 7º ano"));
}

// The card group's header on the list shows the list's row on the card, and on the card does nothing; the list
// group's header on an edited card asks first, Cancel keeping the card, its edit and the card group open. The
// line keys wait for a pay grid to take the focus: chosen from the bar, the pay tab alone inserts nothing.
TEST_P(FuncionariosJanela, TheBarsHeadersTurnTheFacesAndItsLineKeysWaitForAPayGrid) {
  ScriptedDialogs d;
  abre();
  ButtonBar *b = tabela->Barra();
  const auto grupo = [b](const char *g) {
    emit b->groupClicked(QString::fromLatin1(g));
    QApplication::processEvents();
  };
  tabela->Grelha()->setCurrentRow(2);
  grupo("FICHA");
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("903"));
  grupo("FICHA");
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("903"));
  EXPECT_EQ(tabela->Modo(), 3);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Eva Reis Lopes"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 1);
  d.answer(false, RecordWindow::TextoAlteracaoLista());
  grupo("LISTA");
  EXPECT_EQ(d.pending(), 0);
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(b->currentGroup(), QStringLiteral("FICHA"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Eva Reis Lopes"));
  d.answer(true, RecordWindow::TextoAlteracaoLista());
  grupo("LISTA");
  EXPECT_EQ(d.pending(), 0);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(b->currentGroup(), QStringLiteral("LISTA"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE NumPessoa = '903'")).toString(),
            QStringLiteral("Eva Reis"));
  // The line keys: nothing until a pay grid has had the focus on the pay tab, and nothing again after a tab change.
  grupo("REMUNER");
  ASSERT_EQ(controlo<QTabWidget>("EcrTab")->currentIndex(), 4);
  LayoutGrid *rem = tabela->Parte<frmFichaFuncLinhas>()->GrelhaDe(LinhasFixas::Grelha::Remuneracoes);
  barra("INSERTLIN", "REMUNER");
  EXPECT_EQ(rem->rowCount(), 0);
  rem->tableView()->setFocus();
  QApplication::processEvents();
  barra("INSERTLIN", "REMUNER");
  EXPECT_EQ(rem->rowCount(), 1);
  pasta(0);
  pasta(4);
  // The move back reads the lines again (the blank line inserted holds nothing): the key adds none to them.
  const int lidas = rem->rowCount();
  barra("INSERTLIN", "REMUNER");
  EXPECT_EQ(rem->rowCount(), lidas);
  // A click on a header of the deductions' grid sorts nothing.
  LayoutGrid *desc = tabela->Parte<frmFichaFuncLinhas>()->GrelhaDe(LinhasFixas::Grelha::Descontos);
  QHeaderView *cabecalho = desc->tableView()->header();
  const int coluna = cabecalho->logicalIndexAt(cabecalho->sectionViewportPosition(cabecalho->logicalIndex(1)) + 3);
  ASSERT_GE(coluna, 0);
  QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                    QPoint(cabecalho->sectionViewportPosition(coluna) + 3, cabecalho->height() / 2));
  QApplication::processEvents();
  EXPECT_TRUE(desc->sortKeys().isEmpty());
}

// Escape after a code typed over a shown employee's undoes the card by that code: its employee, or a blank card
// with it; a name the search list lacks is not found and leaves the box empty; Home and End walk the list;
// Escape on the list closes the window.
TEST_P(FuncionariosJanela, EscapeUndoesATypedCodeAndClosesFromTheListAndAnUnknownNameIsNotFound) {
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("901"));
  escreveCaixa(tabela->Codigo(), QStringLiteral("902"));
  ASSERT_EQ(tabela->Modo(), 5);
  QTest::keyClick(tabela->Codigo(), Qt::Key_Escape);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("902"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Rui Dias"));
  EXPECT_EQ(tabela->Modo(), 3);
  escreveCaixa(tabela->Codigo(), QStringLiteral("99"));
  QTest::keyClick(tabela->Codigo(), Qt::Key_Escape);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("99"));
  EXPECT_TRUE(controlo<QLineEdit>("EcrTxt_0")->text().isEmpty());
  EXPECT_EQ(tabela->Modo(), 4);
  carrega("LISTAR");
  mostra(QStringLiteral("901"));
  auto *pesquisa = controlo<QComboBox>("DataPesquisa");
  d.acknowledgeExactly(QStringLiteral("Registo não encontrado."));
  pesquisa->setFocus();
  QApplication::processEvents();
  pesquisa->setEditText(QStringLiteral("Zé Ninguém"));
  saiCaixa();
  EXPECT_EQ(d.pending(), 0);
  EXPECT_TRUE(pesquisa->currentText().isEmpty());
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("901"));
  carrega("FICHA");
  ASSERT_FALSE(tabela->FichaVisivel());
  QTreeView *lista = tabela->Grelha()->tableView();
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_End);
  EXPECT_EQ(tabela->Grelha()->currentRow(), 2);
  QTest::keyClick(lista, Qt::Key_Home);
  EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
  QTest::keyClick(lista, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(tabela.isNull() || !tabela->isVisible());
  EXPECT_TRUE(d.messages().size() == 1);
}

// A click on the number label turns a shown employee's card to a change of his code; on a new card, or one with
// unsaved edits, it does nothing. Days per month of 0 make a record that is not an external worker's incomplete
// at once.
TEST_P(FuncionariosJanela, TheNumberLabelChangesOnlyAShownCardsCodeAndNoMonthlyDaysIsIncomplete) {
  ScriptedDialogs d;
  exec("UPDATE Funcionario SET ExternaPessoa = 0, DiasMensaisFunc = 30, SexoPessoa = 1, "
       "IdStatus = (SELECT MIN(IdStatus) FROM Status), "
       "IdSegSocial = (SELECT MIN(IdSegSocial) FROM SegSocial), "
       "IdEstabelecimento = (SELECT MIN(IdEstabelecimento) FROM Estabelecimento) WHERE NumPessoa = '901'");
  abre();
  const auto clica = [this] {
    QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
    QApplication::processEvents();
  };
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  clica();
  EXPECT_EQ(tabela->Modo(), 4) << "a new card";
  carrega("LISTAR");
  mostra(QStringLiteral("902"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Viseu"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 1);
  clica();
  EXPECT_EQ(tabela->Modo(), 1) << "unsaved edits";
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);
  clica();
  EXPECT_EQ(tabela->Modo(), 2);
  // A key typed over the code while changing it stays in the code change; on a shown card it is a code typed.
  escreveCaixa(tabela->Codigo(), QStringLiteral("902"));
  EXPECT_EQ(tabela->Modo(), 2);
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);
  escreveCaixa(tabela->Codigo(), QStringLiteral("902"));
  EXPECT_EQ(tabela->Modo(), 5);
  QTest::keyClick(tabela->Codigo(), Qt::Key_Escape);
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("902"));
  carrega("LISTAR");
  mostra(QStringLiteral("901"));
  auto *estado = controlo<QLabel>("imgEstado");
  const bool completa = estado->property("completa").toBool();
  pasta(3);
  auto *dias = controlo<QDoubleSpinBox>("EcrValor_21");
  dias->setFocus();
  dias->setValue(0);
  EXPECT_FALSE(estado->property("completa").toBool());
  dias->setValue(30);
  EXPECT_EQ(estado->property("completa").toBool(), completa);
  EXPECT_EQ(tabela->Modo(), 1);
}

// A free number typed on a blank card stands as a new employee with his code, the status still "Inserir Ficha";
// a code change to another employee's number, or to his own, is refused, keeping the focus.
TEST_P(FuncionariosJanela, AFreeNumberMakesANewCardAndACodeChangeRefusesAnotherEmployeesNumber) {
  ScriptedDialogs d;
  abre();
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("950"));
  saiCaixa();
  EXPECT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Inserir Ficha"));
  carrega("LISTAR");
  mostra(QStringLiteral("901"));
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(tabela->Modo(), 2);
  d.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreveCaixa(tabela->Codigo(), QStringLiteral("902"));
  saiCaixa();
  EXPECT_EQ(d.pending(), 0);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(tabela->Modo(), 2);
  d.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreveCaixa(tabela->Codigo(), QStringLiteral("901"));
  saiCaixa();
  EXPECT_EQ(d.pending(), 0);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(d.messages().size(), 2);
  EXPECT_EQ(tabela->Modo(), 2);
}

// The card's boxes take the colours of their state: enabled, the window background and the button text; locked
// (a code change), the button face and the button shadow.
TEST_P(FuncionariosJanela, TheCardsBoxesTakeTheColoursOfTheirState) {
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("901"));
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  ASSERT_NE(nome, nullptr);
  const QPalette sistema = QApplication::palette();
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(nome->isEnabled());
  EXPECT_EQ(nome->palette().color(QPalette::Active, QPalette::Base), sistema.color(QPalette::Active, QPalette::Base));
  EXPECT_EQ(nome->palette().color(QPalette::Active, QPalette::Text),
            sistema.color(QPalette::Active, QPalette::ButtonText));
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(tabela->Modo(), 2);
  EXPECT_FALSE(nome->isEnabled());
  EXPECT_EQ(nome->palette().color(QPalette::Disabled, QPalette::Base),
            sistema.color(QPalette::Active, QPalette::Button));
  EXPECT_EQ(nome->palette().color(QPalette::Disabled, QPalette::Text), sistema.color(QPalette::Active, QPalette::Dark));
}

// No mode belongs to the list face: the record keys stay as the card's last mode left them (an edit let go, save
// and undo on, delete and new off), and the list's views box is on the bar only while the list shows.
TEST_P(FuncionariosJanela, TheListKeepsTheCardsRecordKeysAndItsViewsBoxLeavesTheCard) {
  ScriptedDialogs d;
  abre();
  QAction *vistas = tabela->Tecla(QStringLiteral("COMBO"));
  ASSERT_NE(vistas, nullptr);
  EXPECT_TRUE(vistas->isVisible());
  mostra(QStringLiteral("902"));
  EXPECT_FALSE(vistas->isVisible());
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Viseu"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 1);
  d.answer(true, RecordWindow::TextoAlteracaoLista());
  carrega("LISTAR");
  ASSERT_EQ(d.pending(), 0);
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_TRUE(vistas->isVisible());
  for (const auto &[k, on] :
       {std::pair{"GRAVAR", true}, std::pair{"ANULAR", true}, std::pair{"ELIMINAR", false}, std::pair{"NOVO", false}})
    EXPECT_EQ(tabela->Tecla(QString::fromLatin1(k))->isEnabled(), on) << k;
  // A shown employee (mode 3) leaves delete and new on.
  mostra(QStringLiteral("901"));
  carrega("LISTAR");
  for (const auto &[k, on] :
       {std::pair{"GRAVAR", false}, std::pair{"ANULAR", false}, std::pair{"ELIMINAR", true}, std::pair{"NOVO", true}})
    EXPECT_EQ(tabela->Tecla(QString::fromLatin1(k))->isEnabled(), on) << k;
}

// An employee reached by his number while the list shows no row is deleted from the card all the same.
TEST_P(FuncionariosJanela, AShownEmployeeIsDeletedFromTheCardWhileTheListShowsNoRow) {
  ScriptedDialogs d;
  abre();
  LayoutGrid *g = tabela->Grelha();
  // The list as a view that leaves no row shows it.
  ASSERT_TRUE(g->setQuery(*tabela->Ligacao(), QStringLiteral("SELECT * FROM (%1) AS V WHERE 1 = 0").arg(g->sqlText())));
  mostra(QStringLiteral("902"));
  ASSERT_EQ(g->rowCount(), 0);
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
  EXPECT_TRUE(tabela->Botao(2)->isEnabled());
  confirmaEliminacao(d);
  EXPECT_FALSE(existe("902"));
  EXPECT_TRUE(existe("901"));
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
}

// The bar's tips are the window's own (the column dialog's "Colunas (Sim/Não)", none on the document keys), and
// the printed list numbers its pages "Pag. n/m".
TEST_P(FuncionariosJanela, TheBarsTipsAndThePrintedListsPageNumbersAreTheWindowsOwn) {
  ScriptedDialogs d;
  abre();
  EXPECT_EQ(tabela->Tecla(QStringLiteral("COLUNAS"))->toolTip(), QStringLiteral("Colunas (Sim/Não)"));
  EXPECT_EQ(tabela->Tecla(QStringLiteral("AGRUPAR"))->toolTip(), QStringLiteral("Grupos (Sim/Não)"));
  for (const char *k : {"DOC", "DOC+"})
    EXPECT_EQ(tabela->Tecla(QString::fromLatin1(k))->toolTip(), QString()) << k;
  ImpressaoPrevia previa;
  carrega("PREVIEW");
  const QString impresso = previa.textos.join(u'|');
  EXPECT_TRUE(previa.textos.contains(QStringLiteral("Pag. 1/1"))) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains(QStringLiteral("Pág."))) << impresso.toStdString();
}

// A user screen of the employees with a detail list of its own: it takes the slips' tab, its caption on the tab
// and on the side bar's ANEXO, its title over the list, read by the screen's query with the employee's id.
TEST_P(FuncionariosJanela, AUserScreensDetailListTakesTheSlipsTab) {
  ScriptedDialogs d;
  CustomSchema::registerSchema();
  const TableDef *ecran = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran"));
  ASSERT_NE(ecran, nullptr);
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ecran, &erro)) << erro.toStdString();
  Cls06EFObjCampo e;
  e.Tabela = QStringLiteral("Funcionario");
  e.ChaveID = QStringLiteral("IdPessoa");
  e.DetalhesActivos = true;
  e.Caption[1] = QStringLiteral("Colegas");
  e.TituloDetalhes = QStringLiteral("Os outros funcionários");
  e.SQLDetalhes = QStringLiteral("SELECT NumPessoa AS Colega, ![i] AS Chave FROM Funcionario WHERE IdPessoa <> ![I]");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (1, 1, 1, 'Funcionario', ?)"),
                            {e.Guarda()}))
      << ligacao->lastError().toStdString();
  abre();
  auto *pastas = controlo<QTabWidget>("EcrTab");
  const ButtonBarItem *anexo = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"));
  ASSERT_NE(anexo, nullptr);
  EXPECT_EQ(anexo->caption, QStringLiteral("Colegas"));
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OTHER")), nullptr) << "no extra fields";
  mostra(QStringLiteral("901"));
  barra("ANEXO", "FICHA");
  EXPECT_EQ(pastas->tabText(pastas->currentIndex()), QStringLiteral("Colegas"));
  LayoutGrid *g = tabela->Detalhe(0)->Grelha();
  EXPECT_EQ(controlo<QLabel>("LblTituloDetalhes")->text(), QStringLiteral("Os outros funcionários"));
  ASSERT_EQ(g->rowCount(), 2);
  QStringList colegas{g->value(0, QStringLiteral("Colega")).toString().trimmed(),
                      g->value(1, QStringLiteral("Colega")).toString().trimmed()};
  colegas.sort();
  EXPECT_EQ(colegas, (QStringList{QStringLiteral("902"), QStringLiteral("903")}));
  // A new card (a free number typed, the tab kept): its markers read -1.
  escreveCaixa(tabela->Codigo(), QStringLiteral("950"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  // The side bar keeps a new card off the list's tab; the clerk takes the tab itself.
  for (int i = 0; i < pastas->count(); ++i)
    if (pastas->tabText(i) == QLatin1String("Colegas"))
      pastas->setCurrentIndex(i);
  QApplication::processEvents();
  ASSERT_EQ(pastas->tabText(pastas->currentIndex()), QStringLiteral("Colegas"));
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->value(0, QStringLiteral("Chave")).toLongLong(), -1);
}

// Each menu choice makes a window of its own: two open count 2 on the main window, which hides its toolbar
// until the last of them closes.
TEST_P(FuncionariosJanela, TwoWindowsFromTheMenuKeepTheMainToolbarHiddenUntilTheLastCloses) {
  ScriptedDialogs d;
  abre();
  QAction *entrada = janela->item(QStringLiteral("mnuOpFunc"), 2);
  ASSERT_NE(entrada, nullptr);
  entrada->trigger();
  QApplication::processEvents();
  const QList<RecordWindow *> abertas = janela->findChildren<RecordWindow *>();
  ASSERT_EQ(abertas.size(), 2);
  EXPECT_EQ(janela->Tag(), QStringLiteral("2"));
  EXPECT_FALSE(janela->ToolbarVisible());
  QPointer<RecordWindow> primeira = abertas.at(0), segunda = abertas.at(1);
  primeira->close();
  QApplication::processEvents();
  EXPECT_EQ(janela->Tag(), QStringLiteral("1"));
  EXPECT_FALSE(janela->ToolbarVisible());
  segunda->close();
  QApplication::processEvents();
  EXPECT_EQ(janela->Tag(), QStringLiteral("0"));
  EXPECT_TRUE(janela->ToolbarVisible());
}

// Opened from the menu, the list shows first; while the card and its tables are read, a cover over the list says
// so, its bar a step per look-up and three more, and it is gone once the card is built.
TEST_P(FuncionariosJanela, TheListIsCoveredWhileTheCardsTablesAreRead) {
  struct Vigia : QObject {
    QStringList vistos;
    QList<int> passos; // the bar's values while the cover shows
    bool eventFilter(QObject *o, QEvent *e) override {
      if (!o->isWidgetType() || o->objectName() != QLatin1String("frTapa"))
        return false;
      auto *f = static_cast<QWidget *>(o);
      auto *barra = f->findChild<QProgressBar *>(QStringLiteral("barra"));
      auto *texto = f->findChild<QLabel *>(QStringLiteral("lblInicio"));
      auto *grelha = f->parentWidget()->findChild<LayoutGrid *>(QStringLiteral("GridDados"));
      if (e->type() == QEvent::Show && barra && vistos.isEmpty())
        connect(barra, &QProgressBar::valueChanged, this, [this, f](int v) {
          if (f->isVisible())
            passos << v;
        });
      if (e->type() == QEvent::Show && barra && texto && grelha)
        vistos << QStringLiteral("mostra %1 %2/%3 %4 %5")
                      .arg(texto->text())
                      .arg(barra->value())
                      .arg(barra->maximum())
                      .arg(f->geometry() == grelha->geometry() ? "sobre a lista" : "ao lado")
                      .arg(f->window()->findChild<QTabWidget *>(QStringLiteral("EcrTab")) ? "ficha feita"
                                                                                          : "ficha por fazer");
      else if (e->type() == QEvent::Hide && barra && !vistos.isEmpty())
        vistos << QStringLiteral("esconde %1/%2").arg(barra->value()).arg(barra->maximum());
      return false;
    }
  } vigia;
  qApp->installEventFilter(&vigia);
  auto retira = qScopeGuard([&vigia] { qApp->removeEventFilter(&vigia); });
  ScriptedDialogs d;
  abre();
  EXPECT_TRUE(QTest::qWaitFor([&vigia] { return vigia.vistos.size() >= 2; }, 10000));
  ASSERT_EQ(vigia.vistos.size(), 2) << vigia.vistos.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(
      vigia.vistos.at(0).startsWith(QStringLiteral("mostra CARREGAR DADOS DAS TABELAS, Aguarde um momento PF 0/")))
      << vigia.vistos.at(0).toStdString();
  EXPECT_TRUE(vigia.vistos.at(0).endsWith(QStringLiteral(" sobre a lista ficha por fazer")))
      << vigia.vistos.at(0).toStdString();
  const QString maximo = vigia.vistos.at(0).section(QLatin1Char('/'), 1).section(QLatin1Char(' '), 0, 0);
  EXPECT_GT(maximo.toInt(), 5);
  // One step per look-up of the card, three more, and the cover goes two short of the end.
  const int n = maximo.toInt() - 5;
  QList<int> passos;
  for (int i = 1; i <= n; ++i)
    passos << i;
  passos << n + 3;
  EXPECT_EQ(vigia.passos, passos);
  EXPECT_EQ(vigia.vistos.at(1), QStringLiteral("esconde %1/%2").arg(n + 3).arg(maximo));
  EXPECT_FALSE(controlo<QWidget>("frTapa")->isVisible());
  EXPECT_NE(tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab")), nullptr);
}

QV_INSTANTIATE_DB_TEST(FuncionariosJanela);

} // namespace
