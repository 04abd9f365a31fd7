// The rules' window as the clerk meets it on both engines: its toolbar's
// keys and tips, the card's Esc, the questions before an edit is lost, the
// code's label for a clerk who is no supervisor, and the list's Insert and Esc.
#include "FluxoApoio.h"
#include "RegrasFluxo.h"
#include "core/RotinasMensagem.h"

#include <QToolBar>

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

} // namespace
