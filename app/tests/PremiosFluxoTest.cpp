// A period's prize as a clerk enters it, from "Funcionários" > "Movimentos" >
// "&Prémios", on both engines: the period chosen as the window opens, a new
// prize for an employee with two lines of his prize class typed in the line
// grid (the class's unit price brought by the code), saved and shown in the
// list with its total; a code outside his class refused; once the prize's
// slip is processed the save is refused and nothing changes.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "employees/PremiosFuncionario.h"
#include "employees/frmPremios.h"
#include "payroll/PayrollSchema.h"
#include "payslips/tests/CelulasRecibo.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "shell/GrelhaDetalhe.h"

#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeView>

namespace mainteste {
namespace {

class PremiosFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    PayrollSchema::registerSchema();
    monta({"Premio"}, frmPremios::Classe, frmPremios::Regista, {PremiosFuncionario::Direito});
    if (HasFatalFailure())
      return;
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const QString &t : ano.tableNames()) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(t), &erro)) << erro.toStdString();
    }
    exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, AbertoPeriodo, ActivoPeriodo) "
         "VALUES (3, 'Março', '2026-03-01', '2026-03-31', 1, 1)");
    exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem) VALUES (20, 'PA', 'Prémio de produção')");
    exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem) VALUES (21, 'BON', 'Bónus')");
    exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem) VALUES (22, 'FORA', 'Outro')");
    exec("INSERT INTO ClasseF (IdClasseF, CodClasseF, DescClasseF, IdRemResumo) VALUES (1, 'A', 'Produção', 20)");
    exec("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (1, 20, 10)");
    exec("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (1, 21, 2.5)");
    exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF) VALUES (1, '7', 'Ana Lopes', 1)");
  }
  int conta(const char *sql) { return ligacao->scalar(QString::fromUtf8(sql)).toInt(); }
  LayoutGrid *linhas() { return tabela->Detalhe(0)->Grelha(); }
  // A cell typed as the clerk does: Enter opens its editor, the text, Enter.
  // The editor Enter opens on the cell; null when none opened.
  QWidget *abreEditor(int linha, const char *coluna) {
    QTreeView *v = linhas()->tableView();
    v->setFocus();
    linhas()->setCurrentColumn(QString::fromLatin1(coluna));
    linhas()->setCurrentRow(linha);
    QApplication::processEvents();
    QTest::keyClick(v, Qt::Key_Return);
    QApplication::processEvents();
    QWidget *editor = QApplication::focusWidget();
    return editor == v ? nullptr : editor;
  }
  void escreve(int linha, const char *coluna, const QString &texto) {
    QWidget *editor = abreEditor(linha, coluna);
    ASSERT_NE(editor, nullptr) << "no editor on " << coluna;
    CelulasRecibo::digita(editor, texto);
    QApplication::processEvents();
  }
};

TEST_P(PremiosFluxo, APrizeWithTwoLinesOfTheClassIsSavedAndLockedOnceItsSlipIsProcessed) {
  ScriptedDialogs dialogos;
  fluxo::respondeModal("frmSelPeriodo", "botao_0");
  abreDoMenu("mnuOpFuncMov", 3, "&Prémios");
  if (HasFatalFailure())
    return;
  for (int i = 0; i < 100 && QApplication::activeModalWidget(); ++i)
    QTest::qWait(10);
  QTest::qWait(100);
  tabela->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Reclassificação de Prémios"));
  EXPECT_EQ(frmPremios::Periodo(*tabela)->Numero(), 3);

  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("7"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  // Along the line with Enter: code, cost centre, quantity, unit value.
  escreve(0, "CodRem", QStringLiteral("PA"));
  EXPECT_EQ(linhas()->text(0, QStringLiteral("DescCodRem")).trimmed(), QStringLiteral("Prémio de produção"));
  EXPECT_EQ(CelulasRecibo::editorAberto(), QStringLiteral("EditCC"));
  EXPECT_EQ(CelulasRecibo::segue(QString()), QStringLiteral("EditQt"));
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("2,5")), QStringLiteral("EditUnit"));
  // The class's price kept; the editor left with Escape.
  CelulasRecibo::digita(QApplication::focusWidget(), QStringLiteral("10"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  // A code outside the employee's class is refused; Escape leaves the cell as it was.
  dialogos.acknowledge(QStringLiteral("Código Inválido."));
  escreve(1, "CodRem", QStringLiteral("FORA"));
  EXPECT_EQ(dialogos.pending(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(linhas()->text(1, QStringLiteral("CodRem")).trimmed().isEmpty());
  escreve(1, "CodRem", QStringLiteral("BON"));
  EXPECT_EQ(CelulasRecibo::segue(QString()), QStringLiteral("EditQt"));
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("4")), QStringLiteral("EditUnit"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  carrega("GRAVAR");
  ASSERT_EQ(conta("SELECT COUNT(*) FROM Premio"), 1);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT NLinhaPR, IdRem, QuantidadePR, VUnitarioPR FROM PremioLin "
                                               "ORDER BY NLinhaPR")));
  QStringList l;
  while (q.next())
    l << QStringLiteral("%1:%2:%3x%4")
             .arg(q.value(0).toInt())
             .arg(q.value(1).toInt())
             .arg(Money::fromVariant(q.value(2)).toString(2), Money::fromVariant(q.value(3)).toString(2));
  EXPECT_EQ(l, (QStringList{"1:20:2.50x10.00", "2:21:4.00x2.50"}));
  EXPECT_EQ(conta("SELECT NumPeriodo FROM Premio"), 3);

  // The slip processed: the prize is closed to change.
  exec("UPDATE Premio SET EstadoRecibo = 1");
  carrega("LISTAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(Money::fromVariant(tabela->Grelha()->value(0, QStringLiteral("Total"))).toString(2),
            QStringLiteral("35.00"));
  carrega("FICHA");
  EXPECT_FALSE(linhas()->isEnabled() && abreEditor(0, "QuantidadePR") != nullptr)
      << "a processed prize's lines take no input";
  // A change of the card is refused by the save, with its reason, and nothing is written.
  controlo<QComboBox>("EcrTipo_0")->setCurrentIndex(1);
  QApplication::processEvents();
  dialogos.acknowledge(PremiosFuncionario::TextoBloqueado());
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT TipoRecibo FROM Premio"), int(PremiosFuncionario::SemTipo));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 2);
}

QV_INSTANTIATE_DB_TEST(PremiosFluxo);

} // namespace
} // namespace mainteste
