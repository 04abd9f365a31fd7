// The employee card's detail services, on both engines: the slips' tab lists every column of the slips and of
// the employee, the pay withheld from a user without the pay right, and the standing pay lines are read on the pay
// grids' tab or one after it, lines typed since kept.
#include "FuncionariosJanela.h"

#include "custom/Cls06EFObjCampo.h"
#include "custom/CustomSchema.h"
#include "employees/frmFichaFuncLinhas.h"
#include "forms/GrelhaDetalhe.h"
#include "payslips/tests/CelulasRecibo.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"

#include <QApplication>
#include <QTabWidget>
#include <QTreeView>

using namespace mainteste;

namespace {

// The slips' tab lists every column of the employee's slips and of the employee, as the query gives them; a user
// without the pay right is given the pay of neither, the rest all the same.
TEST_P(FuncionariosJanela, TheSlipsListHasEveryColumnAndWithholdsPayWithoutTheRight) {
  exec("INSERT INTO Recibos (IdPessoa, NumRecibo, NumPeriodo, DescricaoRecibo, VencBase) "
       "SELECT IdPessoa, 7, 3, 'Marco', 950 FROM Funcionario WHERE NumPessoa = '901'");
  for (const bool comValores : {true, false}) {
    SCOPED_TRACE(comValores);
    ScriptedDialogs d;
    entraComo(comValores ? QSet<int>{57, 58, 59} : QSet<int>{57, 58});
    abre();
    mostra(QStringLiteral("901"));
    barra("ANEXO", "FICHA");
    LayoutGrid *g = controlo<LayoutGrid>("GridEX3");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->rowCount(), 1);
    for (const char *c : {"IdRecibo", "NumRecibo", "NumPeriodo", "DescricaoRecibo", "TaxaSSPessoa", "LocaPessoa"})
      EXPECT_GE(g->columnIndex(QString::fromLatin1(c)), 0) << c;
    EXPECT_EQ(g->value(0, QStringLiteral("LocaPessoa")).toString().trimmed(), QStringLiteral("Porto"));
    for (const char *c : {"VencBase", "SbRefeicao", "VencBasePessoa", "ValorRefeicaoPessoa"})
      EXPECT_EQ(g->columnIndex(QString::fromLatin1(c)) >= 0, comValores) << c;
    if (comValores) {
      EXPECT_EQ(Money::fromVariant(g->value(0, QStringLiteral("VencBase"))), Money::fromInt(950));
    }
    tabela->close();
    QApplication::processEvents();
  }
}

// The slips' list is read each time its tab is chosen: a slip made while the card stood on another tab shows as
// soon as the clerk comes back, with no refresh and no other employee in between.
TEST_P(FuncionariosJanela, TheSlipsListIsReadAgainEachTimeItsTabIsChosen) {
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("901"));
  barra("ANEXO", "FICHA");
  LayoutGrid *g = controlo<LayoutGrid>("GridEX3");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->rowCount(), 0);
  pasta(0);
  exec("INSERT INTO Recibos (IdPessoa, NumRecibo, NumPeriodo, DescricaoRecibo, VencBase) "
       "SELECT IdPessoa, 7, 3, 'Marco', 950 FROM Funcionario WHERE NumPessoa = '901'");
  barra("ANEXO", "FICHA");
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->value(0, QStringLiteral("DescricaoRecibo")).toString().trimmed(), QStringLiteral("Marco"));
  pasta(0);
  exec("DELETE FROM Recibos");
  pasta(8);
  EXPECT_EQ(g->rowCount(), 0);
}

// The standing pay lines are read while the card stands on the pay grids' tab or one after it: an employee shown
// on an earlier tab leaves the grids empty until the clerk moves to such a tab, and each move there reads them
// afresh, unless a line was typed since they were read.
TEST_P(FuncionariosJanela, TheStandingPayLinesAreReadOnTheirTabOrOneAfter) {
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('P01', 'Premio', 0)");
  const QVariant codigo = ligacao->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = 'P01'"));
  const QVariant ana = ligacao->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '901'"));
  const auto poeLinha = [&](int n) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Remuneracoes (IdCodRem, IdPessoa, NumLinhaRem, TipoRem, "
                                             "QtRem, PercRem, ValorRem) VALUES (?, ?, ?, 0, 1, 0, 10)"),
                              {codigo, ana, n}))
        << ligacao->lastError().toStdString();
  };
  poeLinha(1);
  ScriptedDialogs d;
  abre();
  mostra(QStringLiteral("901"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->currentIndex(), 0);
  LayoutGrid *rem = tabela->Parte<frmFichaFuncLinhas>()->GrelhaDe(LinhasFixas::Grelha::Remuneracoes);
  EXPECT_EQ(rem->rowCount(), 0) << "none read on the first tab";
  pasta(3);
  EXPECT_EQ(rem->rowCount(), 0) << "none read on the salary tab";
  pasta(4);
  ASSERT_EQ(rem->rowCount(), 1);
  EXPECT_EQ(rem->text(0, QString::number(frmFichaFuncLinhas::RCodigo)).trimmed(), QStringLiteral("P01"));
  poeLinha(2);
  pasta(5);
  EXPECT_EQ(rem->rowCount(), 2) << "read afresh on a tab after the pay grids'";
  // Shown on such a tab, an employee's lines are read at once.
  carrega("MOVENEXT");
  ASSERT_EQ(tabela->Codigo()->text(), QStringLiteral("902"));
  EXPECT_EQ(rem->rowCount(), 0);
  carrega("MOVEPREV");
  ASSERT_EQ(tabela->Codigo()->text(), QStringLiteral("901"));
  EXPECT_EQ(rem->rowCount(), 2);
  // A value the clerk typed stays through the moves between tabs.
  pasta(4);
  rem->tableView()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(CelulasRecibo::escreve(rem, 0, frmFichaFuncLinhas::RValor, QStringLiteral("25")));
  const QString escrito = rem->text(0, QString::number(frmFichaFuncLinhas::RValor));
  ASSERT_TRUE(escrito.startsWith(QStringLiteral("25"))) << escrito.toStdString();
  poeLinha(3);
  pasta(6);
  pasta(4);
  EXPECT_EQ(rem->rowCount(), 2);
  EXPECT_EQ(rem->text(0, QString::number(frmFichaFuncLinhas::RValor)), escrito);
}

// The screen's detail caption is taken as it is: an empty one leaves the slips' tab without a caption.
TEST_P(FuncionariosJanela, AUserScreensEmptyDetailCaptionLeavesTheTabEmpty) {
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
  e.Caption[1] = QString();
  e.SQLDetalhes = QStringLiteral("SELECT NumPessoa AS Colega FROM Funcionario WHERE IdPessoa <> ![I]");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (1, 1, 1, 'Funcionario', ?)"),
                            {e.Guarda()}))
      << ligacao->lastError().toStdString();
  abre();
  auto *pastas = controlo<QTabWidget>("EcrTab");
  LayoutGrid *g = tabela->Detalhe(0)->Grelha();
  int pasta = -1;
  for (int i = 0; i < pastas->count(); ++i)
    if (pastas->widget(i)->isAncestorOf(g))
      pasta = i;
  ASSERT_GE(pasta, 0);
  EXPECT_EQ(pastas->tabText(pasta), QString());
}

} // namespace
