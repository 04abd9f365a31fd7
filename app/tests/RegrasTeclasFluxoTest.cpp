// The rules' window as the clerk meets it on both engines: its toolbar's
// keys and tips, the card's Esc, the questions before an edit is lost, the
// code's label for a clerk who is no supervisor, the list's Insert and Esc,
// the moves over an edited card, the keys of an empty list and the card's body.
#include "FluxoApoio.h"
#include "RegrasFluxo.h"
#include "core/RotinasMensagem.h"
#include "forms/ConstrutorFicha.h"
#include "forms/RecordWindowTools.h"
#include "platform/grid/LayoutGrid.h"

#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeView>

#include <functional>

using namespace mainteste;
using namespace mainteste::regras;

namespace {

// The toolbar's keys in their groups with their tips, and "Ajuda", which does nothing.
TEST_P(RegrasFluxo, TheToolbarsKeysStandInTheirGroupsWithTheirTips) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  auto *barra = tabela->findChild<QToolBar *>(QStringLiteral("TBar"));
  ASSERT_NE(barra, nullptr);
  QStringList teclas;
  for (QAction *a : barra->actions())
    if (a->isSeparator())
      teclas << QStringLiteral("|");
    else
      teclas << a->objectName() + QLatin1Char('=') + a->toolTip();
  EXPECT_EQ(teclas.join(QLatin1Char(' ')).toStdString(),
            "GRAVAR=Gravar ANULAR=Anular NOVO=Novo ELIMINAR=Eliminar | FICHA=Ficha LISTAR=Lista | "
            "REFRESCAR=Refrescar | COLUNAS=Colunas AGRUPAR=Grupos Sim/Não | PROCURAR=Procurar FILTRAR=Filtrar "
            "ORDENAR=Ordenar | PREVIEW=Pré-Visualizar Impressão IMPRIMIR=Imprimir | COMBO= LAYOUT=Guardar Vista | "
            "MOVETOP=Primeiro MOVEPREV=Anterior MOVENEXT=Seguinte MOVEBOTTOM=Último | HELP=Ajuda SAIR=Fechar");
  carrega("HELP");
  EXPECT_TRUE(dialogos.helps().isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card's keys and questions: Esc on an unchanged card does nothing, after
// an edit it puts the focus on "&Gravar", while a code is typed it undoes
// it; every way off an edited card asks under a stop and Cancel keeps it; the
// code's label is refused to a clerk who is no supervisor and does nothing
// after an edit; the T-SQL box holds 3800 characters; on the list Insert
// starts a new rule and Esc with nothing pending closes the window.
TEST_P(RegrasFluxo, TheCardsKeysAndQuestions) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (2, 1, 'Uma', 1)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  ASSERT_FALSE(tabela->FichaVisivel()) << "opens on the list";
  mostraRegra(2, 2, 1);
  auto *titulo = controlo<QLineEdit>("EcrTxt_0");
  titulo->setFocus();
  QTest::keyClick(titulo, Qt::Key_Escape);
  ASSERT_FALSE(tabela.isNull());
  EXPECT_EQ(tabela->Modo(), 3) << "Esc on an unchanged card";
  EXPECT_TRUE(titulo->hasFocus());

  auto *tsql = controlo<QPlainTextEdit>("EcrTxt_1");
  tsql->setFocus();
  tsql->setPlainText(QString(3900, QLatin1Char('x')));
  EXPECT_EQ(tsql->toPlainText().size(), 3800);
  ASSERT_EQ(tabela->Modo(), 1);
  QTest::keyClick(tsql, Qt::Key_Escape);
  EXPECT_TRUE(controlo<QPushButton>("botao_0")->hasFocus()) << "Esc after an edit";
  dialogos.clear();
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  EXPECT_EQ(tabela->Modo(), 1) << "the code's label after an edit";
  EXPECT_TRUE(dialogos.messages().isEmpty());
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);

  const int pare = CV2004RotinasBase::PerguntaOkCancelar;
  ASSERT_NO_FATAL_FAILURE(perguntasDaFicha(dialogos, titulo, 3, pare, pare));
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);

  // Esc while a code is typed undoes it (the "ANULAR" key is off then): a blank card for a code.
  auto *ordem = controlo<QSpinBox>("EcrOrdRegra");
  escreveCaixa(ordem, QStringLiteral("7"));
  ASSERT_EQ(tabela->Modo(), 5);
  QTest::keyClick(ordem, Qt::Key_Escape);
  EXPECT_EQ(tabela->Modo(), 4) << "Esc while a code is typed";
  mostraRegra(2, 2, 1);

  supervisorA(false);
  dialogos.clear();
  dialogos.acknowledgeExactly(QStringLiteral("Operação reservada para supervisores."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);

  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  QTreeView *vista = tabela->Grelha()->tableView();
  vista->setFocus();
  QTest::keyClick(vista, Qt::Key_Insert);
  ASSERT_TRUE(tabela->FichaVisivel()) << "Insert on the list";
  EXPECT_EQ(tabela->Modo(), 4);
  mostraRegra(2, 2, 1);
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  dialogos.clear();
  tabela->window()->activateWindow();
  (void)QTest::qWaitForWindowActive(tabela->window());
  vista->setFocus();
  QApplication::processEvents();
  QTest::keyClick(vista, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_TRUE(tabela.isNull() || !tabela->isVisible()) << "Esc on the list closes the window";
}

// Esc over a typed code runs the card's rule as the key goes down and again as its character arrives: the
// first run reads the card for the code and puts the focus on the location list; a stored rule leaves nothing
// pending and the key goes on, the focus staying there; for a code no rule has, the second run finds the new rule
// and puts the focus on "&Anular" ("&Gravar" is off).
TEST_P(RegrasFluxo, EscOverATypedCodeReadsItAndThenMovesOnFromTheCardAsRead) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (2, 1, 'Uma', 1)");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (2, 2, 'Duas', 1)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  mostraRegra(2, 2, 1);
  auto *ordem = controlo<QSpinBox>("EcrOrdRegra");
  const auto esc = [&](int numero) {
    escreveCaixa(ordem, QString::number(numero));
    EXPECT_EQ(tabela->Modo(), 5) << numero;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    const QWidget *f = QApplication::focusWidget();
    return f ? f->objectName().toStdString() : std::string();
  };
  EXPECT_EQ(esc(2), "EcrTipoRegra");
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Duas"));
  EXPECT_EQ(esc(7), "botao_1");
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(dialogos.pending(), 0);
}

// PgDn, PgUp, Ctrl+End, Ctrl+Home and the MOVE keys on a card holding unsaved
// edits, or a new rule whose code was accepted, put the rule of the list's
// row there without a question; the edits are not stored.
TEST_P(RegrasFluxo, TheMovesReplaceAnEditedCardWithoutAQuestion) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (0, 1, 'Uma', 1), (0, 2, 'Duas', 1), "
       "(0, 3, 'Tres', 1)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  mostraRegra(0, 0, 1);
  auto *titulo = controlo<QLineEdit>("EcrTxt_0");
  ASSERT_NE(titulo, nullptr);
  const auto tecla = [titulo](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [titulo, k, m] {
      titulo->setFocus();
      QTest::keyClick(titulo, k, m);
      QApplication::processEvents();
    };
  };
  const auto botao = [this](const char *k) { return [this, k] { carrega(k); }; };
  const struct {
    const char *como;
    std::function<void()> move;
    const char *regra;
  } casos[] = {
      {"PgDn", tecla(Qt::Key_PageDown), "Duas"}, {"Ctrl+End", tecla(Qt::Key_End, Qt::ControlModifier), "Tres"},
      {"PgUp", tecla(Qt::Key_PageUp), "Duas"},   {"Ctrl+Home", tecla(Qt::Key_Home, Qt::ControlModifier), "Uma"},
      {"MOVENEXT", botao("MOVENEXT"), "Duas"},   {"MOVEBOTTOM", botao("MOVEBOTTOM"), "Tres"},
      {"MOVEPREV", botao("MOVEPREV"), "Duas"},   {"MOVETOP", botao("MOVETOP"), "Uma"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.como);
    escreveCaixa(titulo, QStringLiteral("Por gravar"));
    ASSERT_EQ(tabela->Modo(), 1);
    dialogos.clear();
    c.move();
    EXPECT_TRUE(dialogos.messages().isEmpty());
    EXPECT_EQ(titulo->text(), QString::fromLatin1(c.regra));
    EXPECT_EQ(tabela->Modo(), 3);
  }
  // A new rule whose code was accepted ("&Gravar" on, nothing typed).
  carrega("NOVO");
  codigo(0, 0, 9);
  ASSERT_EQ(tabela->Modo(), 6);
  dialogos.clear();
  carrega("MOVENEXT");
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_FALSE(titulo->text().isEmpty());
  EXPECT_EQ(regras(), 3);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Regra WHERE DescRegra = 'Por gravar'")).toInt(), 0);
}

// The list grouped with a group's own row current: a move on the card that stays on that row (no rule) leaves the
// card as it was, and an edit afterwards is tracked as usual.
TEST_P(RegrasFluxo, AMoveOntoAGroupsRowLeavesTheCardAsItWas) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (0, 1, 'Uma', 1), (0, 2, 'Duas', 1)");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  mostraRegra(0, 0, 2);
  auto *titulo = controlo<QLineEdit>("EcrTxt_0");
  ASSERT_NE(titulo, nullptr);
  ASSERT_EQ(titulo->text(), QStringLiteral("Duas"));
  LayoutGrid *g = tabela->Grelha();
  g->addGroup(QStringLiteral("ActivaRegra"));
  QApplication::processEvents();
  QTreeView *vista = g->tableView();
  vista->setCurrentIndex(vista->model()->index(0, 0));
  ASSERT_TRUE(vista->model()->hasChildren(vista->currentIndex())) << "a group row";
  ASSERT_EQ(g->currentRow(), -1);
  ASSERT_TRUE(tabela->FichaVisivel());
  carrega("MOVEPREV");
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(titulo->text(), QStringLiteral("Duas"));
  EXPECT_EQ(tabela->Modo(), 3);
  escreveCaixa(titulo, QStringLiteral("Duas revista"));
  EXPECT_EQ(tabela->Modo(), 1) << "the edit is tracked";
  EXPECT_TRUE(tabela->DadosAlterados());
  g->clearGroups();
}

// With no rule the list's tools, filter, printing, views and MOVE keys are on
// and the views box is shown and on; the MOVE keys then move nothing, on the
// list or on the blank card, where the views box is off but still shown.
TEST_P(RegrasFluxo, AnEmptyListKeepsItsToolsTheViewsBoxAndTheMovesOn) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  const char *move[] = {"MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM"};
  for (const char *k : {"REFRESCAR", "COLUNAS", "AGRUPAR", "PROCURAR", "FILTRAR", "ORDENAR", "PREVIEW", "IMPRIMIR",
                        "LAYOUT", "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "NOVO", "FICHA"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  QComboBox *vistas = tabela->Vistas();
  ASSERT_EQ(vistas->count(), 0) << "no saved view";
  EXPECT_TRUE(vistas->isEnabled());
  EXPECT_TRUE(vistas->isVisible());
  for (const char *k : move)
    carrega(k);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_TRUE(dialogos.shown().isEmpty());

  carrega("FICHA");
  ASSERT_TRUE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Modo(), 4);
  for (const char *k : move) {
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
    carrega(k);
  }
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_FALSE(vistas->isEnabled());
  EXPECT_TRUE(vistas->isVisible());
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_TRUE(vistas->isEnabled());
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The card's body: the operation and the confirmation, the T-SQL box under
// them over the whole width, then two columns: the expected result, the
// failure's handling and the message on the left, the two steps and the
// notes on the right, each number box right of its list. Neither the T-SQL
// box nor the message has a caption; the notes keep theirs.
TEST_P(RegrasFluxo, TheCardsBodyStandsInTwoColumnsUnderTheTSQL) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  QApplication::processEvents();
  const auto lugar = [this](const char *nome) {
    QWidget *w = controlo(nome);
    return w ? QRect(w->mapTo(tabela.data(), QPoint(0, 0)), w->size()) : QRect();
  };
  for (const char *nome : {"EcrTxt_1", "EcrTxt_3"})
    EXPECT_EQ(ConstrutorFicha::Legenda(controlo(nome)), nullptr) << nome;
  for (const QLabel *l : tabela->findChildren<QLabel *>())
    for (const char *t : {"T-SQL", "Mensagem"})
      EXPECT_NE(l->text().trimmed(), QString::fromLatin1(t));
  const QLabel *notas = ConstrutorFicha::Legenda(controlo("EcrTxt_2"));
  ASSERT_NE(notas, nullptr);
  EXPECT_EQ(notas->text(), QStringLiteral(" Notas"));

  const QRect tsql = lugar("EcrTxt_1"), operacao = lugar("EcrList_3"), confirma = lugar("EcrList_4");
  const QRect comparacao = lugar("EcrList_0"), resultado = lugar("EcrValor_0"), falha = lugar("EcrList_5"),
              mensagem = lugar("EcrTxt_3");
  const QRect ok = lugar("EcrList_1"), seguinteOk = lugar("EcrValor_1"), erro = lugar("EcrList_2"),
              seguinteErro = lugar("EcrValor_2"), obs = lugar("EcrTxt_2");
  const QLabel *legendaOk = ConstrutorFicha::Legenda(controlo("EcrList_1"));
  ASSERT_NE(legendaOk, nullptr);
  const int direita = legendaOk->mapTo(tabela.data(), QPoint(0, 0)).x();
  EXPECT_GE(tsql.top(), std::max(operacao.bottom(), confirma.bottom())) << "under the first row";
  EXPECT_LE(tsql.left(), comparacao.left());
  EXPECT_GE(tsql.right(), std::max(seguinteOk.right(), obs.right())) << "over the whole width";
  for (const QRect &r : {comparacao, falha, mensagem, ok, erro, obs})
    EXPECT_GT(r.top(), tsql.bottom());
  for (const QRect &r : {comparacao, resultado, falha, mensagem})
    EXPECT_LT(r.right(), direita) << "the left column";
  EXPECT_LE(direita, ok.left());
  EXPECT_GE(obs.left(), direita) << "the notes on the right";
  EXPECT_LE(comparacao.right(), resultado.left());
  EXPECT_LE(ok.right(), seguinteOk.left());
  EXPECT_LE(erro.right(), seguinteErro.left());
  EXPECT_EQ(comparacao.center().y(), ok.center().y()) << "the result and the success step share a row";
  EXPECT_GT(falha.top(), comparacao.bottom());
  EXPECT_GT(mensagem.top(), falha.bottom());
  EXPECT_GT(erro.top(), ok.bottom());
  EXPECT_GT(obs.top(), erro.bottom());
  // Every caption of the body whole.
  for (const char *nome : {"EcrList_0", "EcrList_1", "EcrList_2", "EcrList_4", "EcrTxt_2"}) {
    const QLabel *l = ConstrutorFicha::Legenda(controlo(nome));
    ASSERT_NE(l, nullptr) << nome;
    EXPECT_GE(l->width(), l->sizeHint().width()) << nome;
  }
}

// With the view of the free rules leaving the list no row, a stored rule
// typed in the code area is consulted with "&Eliminar" and ELIMINAR on, and
// is deleted from the card.
TEST_P(RegrasFluxo, ARuleConsultedOverAnEmptyListCanBeDeleted) {
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra) VALUES (0, 1, 'Func')");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra) VALUES (0, 2, 'Outra')");
  GridFilterCondition c;
  c.op = GridFilterCondition::Equal;
  c.value = QStringLiteral("-1");
  vistaComFiltro(frm06Regras::VistaLista, frm06Regras::Configuracao().ColunasLista(), QStringLiteral("LocalFixo"), c,
                 QStringLiteral("Livres"));
  ASSERT_FALSE(HasFatalFailure());
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  mostraRegra(0, 0, 1);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(controlo<QPushButton>("botao_2")->isEnabled());
  EXPECT_EQ(controlo<QPushButton>("botao_2")->text(), QStringLiteral("&Eliminar"));
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Regra WHERE DescRegra = 'Func'")).toInt(), 0);
  EXPECT_EQ(regras(), 1);
}

// "Grupos": with a group chosen every group of the list shows closed; with
// none, the list is left open.
TEST_P(RegrasFluxo, TheGroupsDialogClosesTheGroupsItDefines) {
  for (const char *r : {"1, 'A', 1", "2, 'B', 0", "3, 'C', 1"})
    exec(QStringLiteral("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra) VALUES (0, %1)")
             .arg(QLatin1String(r))
             .toUtf8()
             .constData());
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 3);
  RecordWindowTools::atual().agrupar = [](LayoutGrid &l, QWidget *) {
    l.setGroups({GridLayout::Level{QStringLiteral("ActivaRegra"), 1, 0}});
    return true;
  };
  barra("GRUPO", "LISTA");
  RecordWindowTools::atual() = RecordWindowTools::padrao();
  ASSERT_EQ(g->groups().size(), 1);
  QTreeView *v = g->tableView();
  ASSERT_EQ(v->model()->rowCount(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_FALSE(v->isExpanded(v->model()->index(i, 0))) << "group " << i << " shown closed";
}

// The location number's box: on ("Livre") in the system's window background,
// off (a fixed location) in the window's own back colour.
TEST_P(RegrasFluxo, TheNumberBoxTakesItsColourForItsState) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  carrega("NOVO");
  auto *numero = controlo<QSpinBox>("EcrNumRegra");
  ASSERT_NE(numero, nullptr);
  const QColor fundo = QApplication::palette().color(QPalette::Active, QPalette::Base);
  const QColor janela = tabela->palette().color(QPalette::Active, QPalette::Window);
  ASSERT_NE(fundo, janela);
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    escolhe("EcrTipoRegra", 4);
    ASSERT_TRUE(numero->isEnabled());
    EXPECT_EQ(numero->palette().color(QPalette::Active, QPalette::Base), fundo);
    escolhe("EcrTipoRegra", 2);
    ASSERT_FALSE(numero->isEnabled());
    EXPECT_EQ(numero->palette().color(QPalette::Disabled, QPalette::Base), janela);
  }
}

} // namespace
