// A prize's lines as a clerk types them, from "Funcionários" > "Movimentos"
// > "&Prémios", on both engines: Enter along a line's list cells (a found
// entry on past its sister column, an emptied one to it), the employee's
// analytic centre proposed, the pay codes of his class the only ones taken
// (as read with the prize), a centre emptied in its cell taken off the line,
// and the card of a prize without its employee.
#include "JanelaPremios.h"

#include "payslips/tests/CelulasRecibo.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

namespace mainteste {
namespace {

class PremiosLinhasFluxo : public JanelaPremios {
protected:
  void SetUp() override { montaPremios(); }

  // The card's total as shown.
  QString total() { return Money::fromVariant(controlo<QLineEdit>("EcrTotal")->property("valor")).toString(4); }
};

// Enter in a line's list cells, as the clerk goes along a line: a
// description found goes on past its code column, an emptied cell to its
// sister column (an emptied code empties the line first, the total losing
// its value), an empty analytic centre opens on the employee's; the line
// saves what it shows.
TEST_P(PremiosLinhasFluxo, EnterFromAListCellGoesOnPastItsCodeOrAnEmptiedOneToItsSister) {
  exec("INSERT INTO CentroAnalitico (IdCentroAnalitico, CodCentroAnalitico, DescCentroAnalitico) VALUES (4, 'CA1', "
       "'Fabrico')");
  exec("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto) VALUES (3, 'ARM', 'Armazem Norte')");
  exec("UPDATE CodRemuneracoes SET DescCodRem = 'Bonus mensal' WHERE IdCodRem = 21");
  exec("UPDATE Funcionario SET IdCentroAnalitico = 4 WHERE IdPessoa = 1");
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  // The editor open, and on which line.
  const auto aberto = [this] {
    return QStringLiteral("%1@%2").arg(CelulasRecibo::editorAberto()).arg(linhas()->currentRow());
  };
  // Found by its description: on to the cost centre, then to the analytic centre.
  escreve(0, "DescCodRem", QStringLiteral("Bonus mensal"));
  EXPECT_EQ(aberto(), QStringLiteral("EditCC@0"));
  sai();
  escreve(0, "DescCCusto", QStringLiteral("Armazem Norte"));
  EXPECT_EQ(aberto(), QStringLiteral("EditCat@0"));
  auto *ca = qobject_cast<QComboBox *>(QApplication::focusWidget());
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->currentText(), QStringLiteral("CA1")) << "the employee's analytic centre proposed";
  CelulasRecibo::tecla(Qt::Key_Return);
  EXPECT_EQ(aberto(), QStringLiteral("EditQt@0"));
  CelulasRecibo::digita(QApplication::focusWidget(), QStringLiteral("2"));
  sai();
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodCCusto")).trimmed(), QStringLiteral("ARM"));
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodCentroAnalitico")).trimmed(), QStringLiteral("CA1"));
  // Emptied: on to the sister column.
  escreve(0, "CodCCusto", QString());
  EXPECT_EQ(aberto(), QStringLiteral("EditDescCC@0"));
  sai();
  EXPECT_TRUE(linhas()->text(0, QStringLiteral("DescCCusto")).trimmed().isEmpty());
  escreve(0, "DescCCusto", QString());
  EXPECT_EQ(aberto(), QStringLiteral("EditCC@0"));
  sai();
  // A second line emptied by its code: the line and its value go, the description's editor opens on it.
  poe(1, "CodRem", QStringLiteral("PA"));
  poe(1, "QuantidadePR", QStringLiteral("3"));
  EXPECT_EQ(total(), QStringLiteral("35.0000"));
  escreve(1, "CodRem", QString());
  EXPECT_EQ(aberto(), QStringLiteral("EditDescRem@1"));
  EXPECT_TRUE(linhas()->text(1, QStringLiteral("DescCodRem")).trimmed().isEmpty());
  EXPECT_EQ(total(), QStringLiteral("5.0000"));
  CelulasRecibo::digita(QApplication::focusWidget(), QString());
  EXPECT_EQ(aberto(), QStringLiteral("EditCodRem@1")) << "an emptied description goes back to the code";
  sai();
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT IdRem, IdCC, IdCA, QuantidadePR FROM PremioLin")));
  QStringList l;
  while (q.next())
    l << QStringLiteral("%1 %2 %3 %4")
             .arg(q.value(0).toInt())
             .arg(q.value(1).toInt())
             .arg(q.value(2).toInt())
             .arg(Money::fromVariant(q.value(3)).toString(2));
  EXPECT_EQ(l, QStringList{QStringLiteral("21 0 4 2.00")});
}

// The class's lines a prize may carry: never a deduction of the class. The
// codes are those read as the prize was started or loaded: a class deleted
// meanwhile (its lines left behind) still gives them until the prize is
// read again, and then none.
TEST_P(PremiosLinhasFluxo, ADeductionOrALineOfADeletedClassIsRefusedOnALine) {
  exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem, TipoCodRem) VALUES (23, 'DESC', 'Quotas', 1)");
  exec("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (1, 23, 1)");
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  for (const char *coluna : {"CodRem", "DescCodRem"}) {
    dialogos.acknowledge(QString::fromUtf8(coluna == QByteArray("CodRem") ? "Código Inválido." : "Registo Inválido."));
    escreve(0, coluna, QString::fromUtf8(coluna == QByteArray("CodRem") ? "DESC" : "Quotas"));
    EXPECT_EQ(dialogos.pending(), 0) << coluna;
    sai();
    EXPECT_TRUE(linhas()->text(0, QStringLiteral("CodRem")).trimmed().isEmpty()) << coluna;
  }
  exec("DELETE FROM ClasseF WHERE IdClasseF = 1");
  exec("UPDATE ClasseFLin SET PUnitCLF = 99 WHERE IdRemCLF = 20");
  poe(0, "CodRem", QStringLiteral("PA"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodRem")).trimmed(), QStringLiteral("PA"))
      << "the codes read with the prize";
  EXPECT_EQ(Money::fromVariant(linhas()->value(0, QStringLiteral("VUnitarioPR"))).toString(2), QStringLiteral("10.00"))
      << "at the price read with them";
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT IdRem FROM PremioLin"), 20);
  // His prize read again: the class is gone, and its codes with it.
  abre();
  dialogos.acknowledge(QStringLiteral("Código Inválido."));
  escreve(1, "CodRem", QStringLiteral("BON"));
  EXPECT_EQ(dialogos.pending(), 0);
  sai();
  EXPECT_TRUE(linhas()->text(1, QStringLiteral("CodRem")).trimmed().isEmpty());
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodRem")).trimmed(), QStringLiteral("PA")) << "the stored line kept";
}

// The card of a prize whose employee is no longer on file goes on showing
// the centres and class of the employee read before it.
TEST_P(PremiosLinhasFluxo, APrizeWithoutItsEmployeeKeepsTheCentresReadBefore) {
  exec("INSERT INTO CentroAnalitico (IdCentroAnalitico, CodCentroAnalitico, DescCentroAnalitico) VALUES (4, 'CA1', "
       "'Fabrico')");
  exec("UPDATE Funcionario SET IdCentroAnalitico = 4 WHERE IdPessoa = 1");
  exec("INSERT INTO Premio (NumPeriodo, IdPessoa, IdRecibo, TipoRecibo, EstadoRecibo) VALUES (3, 1, 0, 2, 3)");
  exec("INSERT INTO Premio (NumPeriodo, IdPessoa, IdRecibo, TipoRecibo, EstadoRecibo) VALUES (3, 99, 0, 2, 3)");
  ScriptedDialogs dialogos;
  abrePremios("frmSelPeriodo");
  if (HasFatalFailure())
    return;
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 2);
  const auto linhaDe = [g](int idPessoa) {
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->value(r, QStringLiteral("IdPessoa")).toInt() == idPessoa)
        return r;
    return -1;
  };
  g->setCurrentRow(linhaDe(1));
  carrega("FICHA");
  ASSERT_EQ(controlo<QComboBox>("EcrCombo_0")->currentData().toInt(), 4);
  carrega("LISTAR");
  g->setCurrentRow(linhaDe(99));
  carrega("FICHA");
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_0")->currentData().toInt(), 4);
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_2")->currentData().toInt(), 1);
}

// A stored line's cost centre and analytic centre emptied in their cells:
// the line shows none and saves none (not the centres it had).
TEST_P(PremiosLinhasFluxo, EmptyingACentreCellTakesTheCentreOffTheLine) {
  exec("INSERT INTO CentroAnalitico (IdCentroAnalitico, CodCentroAnalitico, DescCentroAnalitico) VALUES (4, 'CA1', "
       "'Fabrico')");
  exec("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto) VALUES (3, 'ARM', 'Armazem Norte')");
  exec("UPDATE Funcionario SET IdCentroAnalitico = 4 WHERE IdPessoa = 1");
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  poe(0, "CodRem", QStringLiteral("PA"));
  poe(0, "CodCCusto", QStringLiteral("ARM"));
  poe(0, "CodCentroAnalitico", QStringLiteral("CA1"));
  poe(0, "QuantidadePR", QStringLiteral("2"));
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta("SELECT IdCC FROM PremioLin"), 3);
  ASSERT_EQ(conta("SELECT IdCA FROM PremioLin"), 4);

  abre();
  poe(0, "CodCCusto", QString());
  EXPECT_TRUE(linhas()->text(0, QStringLiteral("DescCCusto")).trimmed().isEmpty()) << "the centre's name goes too";
  poe(0, "CodCentroAnalitico", QString());
  EXPECT_TRUE(linhas()->text(0, QStringLiteral("CodCentroAnalitico")).trimmed().isEmpty());
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 1);
  EXPECT_EQ(conta("SELECT IdCC FROM PremioLin"), 0);
  EXPECT_EQ(conta("SELECT IdCA FROM PremioLin"), 0);
  EXPECT_EQ(conta("SELECT IdRem FROM PremioLin"), 20) << "the rest of the line kept";
}

QV_INSTANTIATE_DB_TEST(PremiosLinhasFluxo);

} // namespace
} // namespace mainteste
