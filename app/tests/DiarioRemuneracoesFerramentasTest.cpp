// The pay movements' journal: the toolbar's grid tools on the card work on
// the employee's list, F6 on the card with "Mudar o Período" off reaches the
// focused control, and "Consulta" clicked on the list makes "Ficha" the bar's
// current group; on both engines.
#include "DiarioRemuneracoesFluxo.h"

#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindowTools.h"
#include "platform/widgets/ButtonBar.h"

#include <QDateEdit>
#include <QToolButton>

namespace mainteste {

namespace {

// Counts the F6 presses that reach a control.
class ContaF6 : public QObject {
public:
  int vezes = 0;
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_F6)
      ++vezes;
    return false;
  }
};

} // namespace

// The card on an employee with two movements: Colunas, Grupos, Procurar, Ordenar, Filtrar and Guardar Vista
// each reach the employee's list, not the period list; a confirmed filter reads the employee's list again.
TEST_P(DiarioRemuneracoesFluxo, TheCardsGridToolsWorkOnTheEmployeesList) {
  const RecordWindowTools antes = RecordWindowTools::atual();
  const int pessoa = 1;
  movimentos({{pessoa, "2026-03-05"}, {pessoa, "2026-03-06"}});
  ScriptedDialogs dialogos;
  QList<QPair<QString, LayoutGrid *>> usadas;
  RecordWindowTools &f = RecordWindowTools::atual();
  f.colunas = [&](LayoutGrid &g, QWidget *) { usadas << qMakePair(QStringLiteral("COLUNAS"), &g); };
  f.colunasSemSql = f.colunas;
  f.procurar = [&](LayoutGrid &g, QWidget *) { usadas << qMakePair(QStringLiteral("PROCURAR"), &g); };
  f.ordenar = [&](LayoutGrid &g, QWidget *) { usadas << qMakePair(QStringLiteral("ORDENAR"), &g); };
  f.filtrar = [&](LayoutGrid &g, QWidget *) {
    usadas << qMakePair(QStringLiteral("FILTRAR"), &g);
    return true;
  };
  f.vistas = [&](LayoutGrid &g, int, QComboBox &, DbConnection &, QWidget *) {
    usadas << qMakePair(QStringLiteral("LAYOUT"), &g);
  };
  abre();
  if (HasFatalFailure()) {
    RecordWindowTools::atual() = antes;
    return;
  }
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  confirmaFuncionario(pessoa);
  GrelhaDetalhe *lista = tabela->Detalhe(0);
  ASSERT_NE(lista, nullptr);
  LayoutGrid *g = lista->Grelha();
  const bool caixa = g->groupByBoxVisible();
  carrega("AGRUPAR");
  EXPECT_NE(g->groupByBoxVisible(), caixa) << "the employee's list's group-by box";
  EXPECT_FALSE(tabela->Grelha()->groupByBoxVisible()) << "the period list's stays hidden";
  g->fetchAll();
  ASSERT_EQ(g->rowCount(), 2) << tabela->Codigo()->text().toStdString();
  // Another workstation's movement of the same employee, seen once the filter is confirmed.
  movimentos({{pessoa, "2026-03-07"}});
  for (const char *k : {"COLUNAS", "PROCURAR", "ORDENAR", "LAYOUT", "FILTRAR"}) {
    usadas.clear();
    carrega(k);
    ASSERT_EQ(usadas.size(), 1) << k;
    EXPECT_EQ(usadas.at(0).first, QString::fromLatin1(k));
    EXPECT_EQ(usadas.at(0).second, g) << k;
  }
  g->fetchAll();
  EXPECT_EQ(g->rowCount(), 3) << "the employee's list read again after the filter";
  RecordWindowTools::atual() = antes;
}

// A new movement whose date is not yet confirmed: "Mudar o Período" is off, and F6 goes on to the focused
// control and asks for no period.
TEST_P(DiarioRemuneracoesFluxo, F6OnTheCardWithTheChangeOfPeriodOffReachesTheFocusedControl) {
  ScriptedDialogs dialogos;
  abre();
  if (HasFatalFailure())
    return;
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  confirmaFuncionario(2);
  auto *data = controlo<QDateEdit>("EcrData_0");
  data->setDate(QDate(2026, 3, 20));
  QApplication::processEvents();
  QPushButton *muda = nullptr;
  for (QPushButton *b : tabela->findChildren<QPushButton *>())
    if (b->text() == QStringLiteral("Mudar o Período"))
      muda = b;
  ASSERT_NE(muda, nullptr);
  ASSERT_FALSE(muda->isEnabled());
  tabela->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
  data->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  QWidget *foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  ContaF6 conta;
  foco->installEventFilter(&conta);
  QTest::keyClick(foco, Qt::Key_F6);
  QApplication::processEvents();
  foco->removeEventFilter(&conta);
  EXPECT_EQ(conta.vezes, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no period asked for";
}

// "Consulta" clicked on the list: "Ficha" becomes the bar's current group and the list stays.
TEST_P(DiarioRemuneracoesFluxo, TheConsultaHeaderOnTheListMakesFichaCurrent) {
  ScriptedDialogs dialogos;
  abre();
  if (HasFatalFailure())
    return;
  ASSERT_FALSE(tabela->FichaVisivel());
  QToolButton *consulta = nullptr;
  for (QToolButton *b : tabela->Barra()->findChildren<QToolButton *>())
    if (b->text() == QStringLiteral("Consulta"))
      consulta = b;
  ASSERT_NE(consulta, nullptr);
  QTest::mouseClick(consulta, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Barra()->currentGroup(), QStringLiteral("FICHA"));
}

} // namespace mainteste
