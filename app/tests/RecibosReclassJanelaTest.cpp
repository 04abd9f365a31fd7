// The reclassified slips' window as it opens from "Rec&lassificação de
// Recibos" of the real main window, on both engines: the list of a period
// without slips, and the card's two tab strips, the header's above the
// lines', as the card's mode opens and closes them.
#include "RecibosReclassFluxo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace mainteste;
using namespace mainteste::recibosreclass;

namespace {

// A period without slips: the list keeps its views box on with no saved view,
// its printing and moves off; the card opens cleared for a new slip.
TEST_P(RecibosReclassFluxo, AnEmptyPeriodsListKeepsItsViewsBoxAndOpensACardForANewSlip) {
  ScriptedDialogs dialogos;
  exec("DELETE FROM Reclassificado");
  exec("DELETE FROM RecibosReclass");
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Grelha()->rowCount(), 0);
  auto *vistas = w->findChild<QComboBox *>(QStringLiteral("cbViews"));
  ASSERT_NE(vistas, nullptr);
  EXPECT_EQ(vistas->count(), 0);
  EXPECT_TRUE(vistas->isEnabled());
  for (const char *k : {"PREVIEW", "IMPRIMIR", "MOVETOP", "MOVEBOTTOM"})
    EXPECT_FALSE(w->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  w->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Inserir Ficha"));
  EXPECT_TRUE(w->Codigo()->text().trimmed().isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The toolbar holds the grid's tools in one drop-down key, "Operações na Grelha"; the side bar's list group is
// "Consulta", the period first and the change of employee last.
TEST_P(RecibosReclassFluxo, TheGridToolsShareOneKeyAndTheListsGroupIsConsulta) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  QStringList teclas;
  for (QAction *a : w->BarraTeclas()->actions())
    if (!a->isSeparator())
      teclas << a->objectName();
  EXPECT_EQ(teclas.join(QLatin1Char(' ')),
            QStringLiteral("GRAVAR ANULAR NOVO ELIMINAR FICHA LISTAR REFRESCAR OPGRELHA PREVIEW IMPRIMIR COMBO LAYOUT "
                           "MOVETOP MOVEPREV MOVENEXT MOVEBOTTOM HELP SAIR"));
  auto *grelha = w->BarraTeclas()->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_NE(grelha, nullptr);
  EXPECT_EQ(grelha->toolTip(), QStringLiteral("Operações na Grelha"));
  ASSERT_NE(grelha->menu(), nullptr);
  QStringList menu;
  for (QAction *a : grelha->menu()->actions())
    menu << a->objectName() + QLatin1Char(':') + a->text();
  EXPECT_EQ(menu, (QStringList{QStringLiteral("COLUNAS:Configurar Colunas"), QStringLiteral("AGRUPAR:Grupos(Sim/Não)"),
                               QStringLiteral("PROCURAR:Procurar"), QStringLiteral("ORDENAR:Ordenar"),
                               QStringLiteral("FILTRAR:Filtrar")}));
  const ButtonBarGroup *consulta = w->Barra()->group(QStringLiteral("LISTA"));
  ASSERT_NE(consulta, nullptr);
  EXPECT_EQ(consulta->caption, QStringLiteral("Consulta"));
  QStringList itens;
  for (const ButtonBarItem &i : consulta->items)
    itens << i.key + QLatin1Char(':') + i.caption;
  EXPECT_EQ(itens, (QStringList{QStringLiteral("PERIODO:Seleccionar Período"), QStringLiteral("GRUPO:Grupos"),
                                QStringLiteral("ABRIR:Abrir Grupos"), QStringLiteral("FECHAR:Fechar Grupos"),
                                QStringLiteral("MUDA:Alterar Funcionário")}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Escape anywhere on the list face closes the window, from its views box as from the list itself.
TEST_P(RecibosReclassFluxo, EscapeFromTheListsViewsBoxClosesTheWindow) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->FichaVisivel());
  auto *vistas = w->findChild<QComboBox *>(QStringLiteral("cbViews"));
  ASSERT_NE(vistas, nullptr);
  const QPointer<RecordWindow> janela(w);
  vistas->setFocus();
  QTest::keyClick(vistas, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(!janela || !janela->isVisible());
  EXPECT_EQ(dialogos.pending(), 0);
}

// On the card the move keys, Home and End alone among them whichever box has the focus, show the slip of
// the employee of the list's new row: his first of the period by number, whatever number the slip stored for
// him; opened from the list, a row shows its own slip.
TEST_P(RecibosReclassFluxo, TheMoveKeysShowTheEmployeesFirstSlipByItsNumber) {
  ScriptedDialogs dialogos;
  // Employee 1's slip 40, stored after his slip 42 and under a number he no longer has.
  exec("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPessoa, NomePessoa, NumPeriodo, EstadoRecibo, "
       "TipoRecibo) VALUES (40, 1, '99', 'X', 3, 0, 1)");
  const int id40 = idDoRecibo(40), id43 = idDoRecibo(43);
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *lista = w->Grelha();
  ASSERT_EQ(lista->rowCount(), 3);
  abreNaFicha(w, 42);
  if (HasFatalFailure())
    return;
  EXPECT_EQ(w->IdRegisto().toInt(), idRecibo) << "opened from the list: the row's own slip";
  const auto numeroNaLista = [&] { return lista->value(lista->currentRow(), QStringLiteral("NumRecibo")).toInt(); };
  w->Codigo()->setFocus();
  QTest::keyClick(w->Codigo(), Qt::Key_End);
  EXPECT_EQ(numeroNaLista(), 43);
  EXPECT_EQ(w->IdRegisto().toInt(), id43);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
  EXPECT_EQ(numeroNaLista(), 40);
  EXPECT_EQ(w->IdRegisto().toInt(), id40);
  w->Tecla(QStringLiteral("MOVENEXT"))->trigger();
  EXPECT_EQ(numeroNaLista(), 42);
  EXPECT_EQ(w->IdRegisto().toInt(), id40) << "employee 1's first slip";
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card holds two tab strips: the header's two tabs above the lines' own,
// so the lines stay in view whichever header tab is chosen; a card cleared
// for a new slip closes both on their first tab, and the employee typed opens
// them again.
TEST_P(RecibosReclassFluxo, TheHeaderAndTheLinesHaveATabStripEachThatFollowsTheCardsMode) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *g = nullptr;
  abreORecibo42DaLista(w, g);
  if (HasFatalFailure())
    return;
  auto *cabecalho = w->findChild<QTabWidget *>(QStringLiteral("EcrTab"));
  auto *linhas = w->findChild<QTabWidget *>(QStringLiteral("EcrTab1"));
  ASSERT_NE(cabecalho, nullptr);
  ASSERT_NE(linhas, nullptr);
  const auto legendas = [](const QTabWidget *t) {
    QStringList l;
    for (int i = 0; i < t->count(); ++i)
      l << t->tabText(i);
    return l;
  };
  EXPECT_EQ(legendas(cabecalho),
            (QStringList{QStringLiteral("Dados Gerais "), QStringLiteral("I.R.S. / Seg. Social")}));
  EXPECT_EQ(legendas(linhas), QStringList{QStringLiteral("Reclassificação")});
  EXPECT_TRUE(linhas->isAncestorOf(g->tableView()));
  EXPECT_TRUE(cabecalho->widget(1)->isAncestorOf(w->findChild<QComboBox *>(QStringLiteral("EcrCombo_1"))));
  EXPECT_LE(cabecalho->mapTo(w, QPoint(0, cabecalho->height())).y(), linhas->mapTo(w, QPoint(0, 0)).y());

  // A stored slip: both open; the IRS tab clicked, the lines still shown.
  EXPECT_TRUE(cabecalho->isEnabled());
  EXPECT_TRUE(linhas->isEnabled());
  QTest::mouseClick(cabecalho->tabBar(), Qt::LeftButton, {}, cabecalho->tabBar()->tabRect(1).center());
  EXPECT_EQ(cabecalho->currentIndex(), 1);
  EXPECT_TRUE(g->tableView()->isVisible());

  // Novo: "Inserir Ficha", both strips closed on their first tab.
  QTest::mouseClick(w->Botao(3), Qt::LeftButton);
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Inserir Ficha"));
  EXPECT_EQ(cabecalho->currentIndex(), 0);
  EXPECT_FALSE(cabecalho->isEnabled());
  EXPECT_FALSE(linhas->isEnabled());

  // Employee 3 typed, who has no slip: both open again.
  w->Codigo()->setFocus();
  fluxo::escreve(w->Codigo(), QStringLiteral("3"), true);
  EXPECT_EQ(w->Modo(), int(EstadoFicha::Modo::NovoComCodigo));
  EXPECT_TRUE(cabecalho->isEnabled());
  EXPECT_TRUE(linhas->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The preview of the list left open as the card's lines are previewed: the
// window's one preview, handed each grid in turn and titled by it, and each
// grid keeps its own titles once the preview is closed.
TEST_P(RecibosReclassFluxo, ThePreviewLeftOpenGivesWayToTheNextGridsOwn) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  w->Tecla(QStringLiteral("PREVIEW"))->trigger();
  QWidget *p = previa();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(titulo(p, 0), QStringLiteral("Lista de Recibos"));

  // The list's preview still open: the card's PREVIEW hands the same preview the slip's lines, under their
  // own titles.
  abreNaFicha(w, 42);
  ASSERT_FALSE(HasFatalFailure());
  w->Tecla(QStringLiteral("PREVIEW"))->trigger();
  QWidget *primeira = p;
  p = previa();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, primeira) << "the window's one preview, reused";
  EXPECT_EQ(p->windowTitle(), QStringLiteral("Pré-Visualizar Reclassificações"));
  EXPECT_EQ(titulo(p, 0), QStringLiteral("Reclassificações"));
  EXPECT_TRUE(titulo(p, 1).startsWith(QStringLiteral("Recibo Nº 42 do Funcionário 1 - "))) << qPrintable(titulo(p, 1));
  p->close();
  QApplication::processEvents();
  EXPECT_EQ(w->Grelha()->printSettings().header1, QStringLiteral("\rLista de Recibos"));
  EXPECT_EQ(w->Detalhe(0)->Grelha()->printSettings().header1, QStringLiteral("\rReclassificações"));
  // Closed and asked for again: the same preview, shown over the lines once more.
  w->Tecla(QStringLiteral("PREVIEW"))->trigger();
  EXPECT_EQ(previa(), primeira);
  EXPECT_EQ(titulo(primeira, 0), QStringLiteral("Reclassificações"));
  primeira->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The list's query failing on REFRESCAR: told as the list's set-up failure.
TEST_P(RecibosReclassFluxo, AListThatCannotBeReadIsToldAsItsSetUpsFailure) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  exec("ALTER TABLE RecibosReclass RENAME TO RecibosReclassFora");
  dialogos.answerError(false, QStringLiteral("FALHA AO CONFIGURAR LISTA DE DADOS"));
  w->Tecla(QStringLiteral("REFRESCAR"))->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  exec("ALTER TABLE RecibosReclassFora RENAME TO RecibosReclass");
  // The categories that name the list's column not read: the same failure is told, the slips still listed.
  exec("ALTER TABLE CategoriaProf RENAME TO CategoriaProfFora");
  dialogos.answerError(false, QStringLiteral("FALHA AO CONFIGURAR LISTA DE DADOS"));
  w->Tecla(QStringLiteral("REFRESCAR"))->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_GT(w->Grelha()->rowCount(), 0);
  exec("ALTER TABLE CategoriaProfFora RENAME TO CategoriaProf");
}

// The list's columns in their places, sorted by the slip's number while no
// view is saved, its rows in their two colours.
TEST_P(RecibosReclassFluxo, TheListShowsItsColumnsInPlaceSortedBySlipNumber) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPessoa, NomePessoa, NumPeriodo, EstadoRecibo, "
       "TipoRecibo) VALUES (41, 3, '3', 'Z', 3, 0, 0)");
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *l = w->Grelha();
  QStringList colunas;
  for (int p = 0; p < l->columnCount(); ++p)
    if (const int i = l->columnAtPosition(p); i >= 0)
      colunas << l->column(i).key + (l->column(i).visible ? QString() : QStringLiteral("-"));
  EXPECT_EQ(colunas.join(QLatin1Char(' ')), QStringLiteral("IdReciboReclass- IdPessoa- EstadoRecibo NumRecibo "
                                                           "NumPessoa NomePessoa IdCategoria TipoRecibo"));
  ASSERT_EQ(l->rowCount(), 3);
  EXPECT_EQ(l->value(0, QStringLiteral("NumRecibo")).toInt(), 41);
  EXPECT_EQ(l->value(2, QStringLiteral("NumRecibo")).toInt(), 43);
  const QPalette cores = l->tableView()->palette();
  EXPECT_EQ(cores.color(QPalette::Base), QColor(255, 255, 191));
  EXPECT_EQ(cores.color(QPalette::AlternateBase), QColor(176, 215, 193));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card's last change: a stored slip's user and day as the row holds them,
// a new slip's the clerk's and the working day, and no number until its
// employee is chosen.
TEST_P(RecibosReclassFluxo, TheCardShowsWhoChangedTheSlipLastAndWhen) {
  ScriptedDialogs dialogos;
  exec("UPDATE RecibosReclass SET ControloUser = 'ANA  ', ControloData = '2026-03-05' WHERE NumRecibo = 42");
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *g = nullptr;
  abreORecibo42DaLista(w, g);
  if (HasFatalFailure())
    return;
  auto *utilizador = w->findChild<QLabel *>(QStringLiteral("lblUser_0"));
  auto *dia = w->findChild<QLabel *>(QStringLiteral("lblUser_1"));
  ASSERT_NE(utilizador, nullptr);
  ASSERT_NE(dia, nullptr);
  EXPECT_EQ(utilizador->text(), QStringLiteral("ANA"));
  EXPECT_EQ(dia->text(), QStringLiteral("05-03-2026"));
  EXPECT_EQ(utilizador->textInteractionFlags(), Qt::NoTextInteraction) << "shown, never typed or selected";
  QTest::mouseClick(w->Botao(3), Qt::LeftButton);
  // A new slip of no employee yet: no number.
  EXPECT_TRUE(w->findChild<QSpinBox *>(QStringLiteral("EcrRecibo"))->text().trimmed().isEmpty());
  EXPECT_EQ(utilizador->text(), QStringLiteral("RUI"));
  EXPECT_EQ(dia->text(), w->Loja()->Contexto().dataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
  EXPECT_EQ(dialogos.pending(), 0);
}

// A stored slip without a registration date leaves the date of the slip
// shown before it on the card.
TEST_P(RecibosReclassFluxo, ASlipWithoutARegistrationDateKeepsTheDateShown) {
  ScriptedDialogs dialogos;
  exec("UPDATE RecibosReclass SET Registo = '2026-03-04' WHERE NumRecibo = 42");
  exec("UPDATE RecibosReclass SET Registo = NULL WHERE NumRecibo = 43");
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  abreNaFicha(w, 42);
  ASSERT_TRUE(w->FichaVisivel());
  auto *registo = w->findChild<QDateEdit *>(QStringLiteral("EcrData_0"));
  ASSERT_NE(registo, nullptr);
  EXPECT_EQ(registo->date(), QDate(2026, 3, 4));
  abreNaFicha(w, 43);
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->Codigo()->text().trimmed(), QStringLiteral("2"));
  EXPECT_EQ(registo->date(), QDate(2026, 3, 4));
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Consulta Ficha"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// A stored slip whose employee is no longer on file shows the rates it was
// saved with, not those of the slip shown before it.
// A slip stored under a number its employee no longer has shows the employee's number now, in the code box
// and the employee list beside it, and is not taken as changed.
TEST_P(RecibosReclassFluxo, ASlipStoredUnderAnOldNumberShowsTheEmployeesNumberNow) {
  ScriptedDialogs dialogos;
  exec("UPDATE RecibosReclass SET NumPessoa = '99' WHERE NumRecibo = 42");
  const QString agora =
      ligacao->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = 1")).toString().trimmed();
  ASSERT_FALSE(agora.isEmpty());
  ASSERT_NE(agora, QStringLiteral("99"));
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  abreNaFicha(w, 42);
  if (HasFatalFailure())
    return;
  EXPECT_EQ(w->Codigo()->text().trimmed(), agora);
  auto *lista = w->findChild<QComboBox *>(QStringLiteral("EcrFuncionario"));
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->currentData().toString(), agora);
  EXPECT_FALSE(w->DadosAlterados());
  EXPECT_FALSE(w->CodigoAlterado());
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(RecibosReclassFluxo, ASlipOfAnEmployeeNoLongerOnFileShowsItsOwnRates) {
  ScriptedDialogs dialogos;
  exec("UPDATE RecibosReclass SET IdPessoa = 999, TaxaSSPessoa = 7.5 WHERE NumRecibo = 43");
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  auto taxa = [w] {
    auto *b = w->findChild<QDoubleSpinBox *>(QStringLiteral("EcrValor_0"));
    return b ? b->value() : -1.0;
  };
  abreNaFicha(w, 42);
  ASSERT_TRUE(w->FichaVisivel());
  const double taxa1 =
      ligacao->scalar(QStringLiteral("SELECT TaxaSSPessoa FROM Funcionario WHERE IdPessoa = 1")).toDouble();
  ASSERT_NE(taxa1, 7.5);
  EXPECT_DOUBLE_EQ(taxa(), taxa1);
  abreNaFicha(w, 43);
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_DOUBLE_EQ(taxa(), 7.5);
  EXPECT_EQ(dialogos.pending(), 0);
}

// Days and hours show in the configured percentage format, amounts in the
// year's money format, and the zeros of a blank line as empty cells; the
// header's values in the percentage format, its base salary in the money one.
TEST_P(RecibosReclassFluxo, TheHeaderAndTheLinesShowTheConfiguredFormats) {
  ConfigBase::daSessao(sessao).setPercentagemFormato(QStringLiteral("#0.0"));
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.000:3"));
  // The stored line's days taken to zero: they show as an empty cell.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Reclassificado SET NDiasRecl = 0 WHERE NumRecibo = 42")))
      << ligacao->lastError().toStdString();
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  abreNaFicha(w, 42);
  if (HasFatalFailure())
    return;
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  ASSERT_EQ(texto(g, 0, frmReclass2005::Codigo), QStringLiteral("VB"));
  const auto celulas = [g](int r) {
    QStringList l;
    for (frmReclass2005::Coluna c :
         {frmReclass2005::Dias, frmReclass2005::Horas, frmReclass2005::Unitario, frmReclass2005::Global})
      l << g->dataModel()->displayText(r, g->columnIndex(Chave(c)));
    return l;
  };
  const QLocale l;
  const Money horas = Money::fromVariant(g->value(0, Chave(frmReclass2005::Horas)));
  ASSERT_FALSE(horas.isZero());
  EXPECT_EQ(celulas(0), (QStringList{QString(), l.toString(horas.toDouble(), 'f', 1), l.toString(50.0, 'f', 3),
                                     l.toString(500.0, 'f', 3)}));
  // The header's values in the percentage format, the base salary in the money format.
  for (const char *nome : {"EcrValor_0", "EcrValor_1", "EcrValor_3", "EcrValor_9"}) {
    const auto *caixa = w->findChild<QDoubleSpinBox *>(QString::fromLatin1(nome));
    ASSERT_NE(caixa, nullptr) << nome;
    EXPECT_EQ(caixa->decimals(), 1) << nome;
    EXPECT_FALSE(caixa->isGroupSeparatorShown()) << nome;
  }
  const auto *base = w->findChild<QDoubleSpinBox *>(QStringLiteral("EcrValor_11"));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->decimals(), 3);
  EXPECT_TRUE(base->isGroupSeparatorShown());
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
