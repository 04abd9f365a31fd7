// The employee card's answers as the clerk leaves its boxes and presses its keys, on both engines: Escape goes to
// the card's buttons, leaving a salary box works the pay out again, and the list's group tools act on the browse
// list from either face.
#include "FuncionariosJanela.h"

#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindowTools.h"
#include "platform/widgets/ButtonBar.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>

using namespace mainteste;

namespace {

class FuncionariosCartao : public FuncionariosJanela {};

// Escape on the card with nothing pending sends the focus to "&Fechar" and the window stays; with an edit
// (no code typed) to "&Gravar", the edit kept.
TEST_P(FuncionariosCartao, EscapeOnTheCardGoesToFecharOrToGravar) {
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("901"));
  auto *local = controlo<QLineEdit>("EcrTxt_2");
  const struct {
    const char *escrito;
    int botao;
  } casos[] = {{nullptr, 4}, {"Viseu", 0}};
  for (const auto &c : casos) {
    local->setFocus();
    QApplication::processEvents();
    if (c.escrito) {
      escreveCaixa(local, QString::fromLatin1(c.escrito));
      local->setFocus();
      QApplication::processEvents();
    }
    QTest::keyClick(local, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_NE(tabela, nullptr);
    EXPECT_TRUE(tabela->isVisible());
    EXPECT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(c.botao)) << c.botao;
    EXPECT_EQ(local->text(), QString::fromLatin1(c.escrito ? c.escrito : "Porto"));
  }
  EXPECT_TRUE(d.messages().isEmpty());
}

// Leaving the base salary or the hours per day works the daily and hourly pay out again, over pays typed by hand;
// leaving the weekly hours or the days per week works the hours per day out again unless both hold what they held
// when last entered (a box never entered held 0).
TEST_P(FuncionariosCartao, LeavingTheSalaryBoxesWorksThePayOutAgain) {
  ScriptedDialogs d;
  exec("UPDATE Funcionario SET VencBasePessoa = 1000, HorasSemanaPessoa = 40, DiaSemanaPessoa = 5, "
       "HoraDiaPessoa = 8 WHERE NumPessoa = '901'");
  abre();
  mostra(QStringLiteral("901"));
  pasta(3);
  const auto caixa = [this](const char *n) { return controlo<QDoubleSpinBox>(n); };
  const auto sai = [this](QWidget *de) {
    de->setFocus();
    QApplication::processEvents();
    controlo<QLineEdit>("EcrTxt_14")->setFocus();
    QApplication::processEvents();
  };
  caixa("EcrValor_3")->setValue(99);
  caixa("EcrValor_17")->setValue(9);
  sai(caixa("EcrValor_2"));
  EXPECT_DOUBLE_EQ(caixa("EcrValor_3")->value(), 46.16);
  EXPECT_DOUBLE_EQ(caixa("EcrValor_17")->value(), 5.77);
  caixa("EcrValor_3")->setValue(99);
  sai(caixa("EcrValor_20"));
  EXPECT_DOUBLE_EQ(caixa("EcrValor_3")->value(), 46.16);
  // The days per week never entered: leaving the weekly hours as they were gives 40 / 5 again.
  caixa("EcrValor_20")->setValue(9);
  sai(caixa("EcrValor_9"));
  EXPECT_DOUBLE_EQ(caixa("EcrValor_20")->value(), 8.0);
  EXPECT_DOUBLE_EQ(caixa("EcrValor_3")->value(), 46.16);
  // Both entered and left as they were: the hours per day stay as typed.
  sai(caixa("EcrValor_10"));
  caixa("EcrValor_20")->setValue(9);
  sai(caixa("EcrValor_9"));
  EXPECT_DOUBLE_EQ(caixa("EcrValor_20")->value(), 9.0);
}

// The list's group tools act on the browse list whichever face shows: a grouping applied from "Grupos" leaves
// its groups closed, "Abrir Grupos" and "Fechar Grupos" open and close them, from the card too.
TEST_P(FuncionariosCartao, TheGroupToolsActOnTheBrowseListFromEitherFace) {
  ScriptedDialogs d;
  RecordWindowTools::atual().agrupar = [](LayoutGrid &g, QWidget *) {
    g.setGroups({GridLayout::Level{QStringLiteral("LocaPessoa"), 1, 0}});
    return true;
  };
  auto repoe = qScopeGuard([] { RecordWindowTools::atual().agrupar = nullptr; });
  abre();
  LayoutGrid *g = tabela->Grelha();
  const auto aberto = [g] {
    QAbstractItemModel *m = g->tableView()->model();
    return m->rowCount() > 0 && g->tableView()->isExpanded(m->index(0, 0));
  };
  mostra(QStringLiteral("901"));
  ASSERT_TRUE(tabela->FichaVisivel());
  barra("GRUPO");
  ASSERT_EQ(g->groups().size(), 1);
  EXPECT_FALSE(aberto());
  barra("ABRIR");
  EXPECT_TRUE(aberto());
  barra("FECHAR");
  EXPECT_FALSE(aberto());
  EXPECT_TRUE(tabela->FichaVisivel());
}

QV_INSTANTIATE_DB_TEST(FuncionariosCartao);

} // namespace
