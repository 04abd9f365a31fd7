// The prize card as a clerk keys it, from "Funcionários" > "Movimentos" >
// "&Prémios", on both engines: no right asked to save, who changed the prize
// last, a failed save in the error dialog, a processed prize's lines
// read-only but scrolled, and F12 in the lines asking the lines' question.
#include "EmpresaFluxo.h"
#include "FluxoApoio.h"
#include "JanelaPremios.h"
#include "RecibosDoMenu.h"
#include "TabelaFluxo.h"

#include "core/RotinasMensagem.h"
#include "costs/ReclassificacaoSchema.h"
#include "costs/frmPeriodoReclass.h"
#include "employees/EmployeesSchema.h"
#include "employees/PremiosFuncionario.h"
#include "employees/frmPremios.h"
#include "forms/EscolhaPeriodo.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmRecibos.h"
#include "payslips/tests/CelulasRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/grid/GridDataModel.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <array>

namespace mainteste {
namespace {

class PremiosFicha : public JanelaPremios {
protected:
  void SetUp() override {
    PayrollSchema::registerSchema();
    if (!monta({"Premio"}, frmPremios::Classe, frmPremios::Regista, {}))
      return;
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
};

// The prizes' menu entry asks no right, and neither does their save: a clerk
// who holds another staff right (the work plans') but not the daybook's saves a prize.
TEST_P(PremiosFicha, AClerkWhoMayOpenThePrizesSavesOne) {
  entraComo({81});
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  poe(0, "CodRem", QStringLiteral("PA"));
  poe(0, "QuantidadePR", QStringLiteral("2"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Premio"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 1);
}

// Who changed the prize last and when (a new card: the clerk and the working day, the card's date too); " Total".
TEST_P(PremiosFicha, TheCardShowsWhoChangedThePrizeLastAndANewOneTheWorkingDay) {
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  QStringList legendas;
  for (const QLabel *l : tabela->findChildren<QLabel *>())
    legendas << l->text();
  for (const char *legenda : {"Utilizador :", "Última Alteração :", " Total"})
    EXPECT_TRUE(legendas.contains(QString::fromUtf8(legenda))) << legenda;
  EXPECT_FALSE(legendas.contains(QStringLiteral("Total :")));
  const QDate dia = sessao.DataTrabalho;
  QLabel *utilizador = controlo<QLabel>("lblUser_0");
  QLabel *alteracao = controlo<QLabel>("lblUser_1");
  ASSERT_TRUE(utilizador && alteracao);
  EXPECT_EQ(utilizador->text(), QStringLiteral("RUI"));
  EXPECT_EQ(alteracao->text(), dia.toString(QStringLiteral("dd-MM-yyyy")));
  EXPECT_EQ(controlo<QDateEdit>("EcrData")->date(), dia);
  poe(0, "CodRem", QStringLiteral("PA"));
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  exec("UPDATE Premio SET ControloUser = 'ANA', ControloData = '2026-02-10'");
  abre();
  EXPECT_EQ(utilizador->text(), QStringLiteral("ANA"));
  EXPECT_EQ(alteracao->text(), QStringLiteral("10-02-2026"));
}

// A statement of the save that fails is told in the error dialog, "ESCRITA DE
// PRÉMIOS NAS TABELAS", and the card keeps what was typed.
TEST_P(PremiosFicha, AFailingSaveIsToldInTheErrorDialog) {
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  poe(0, "CodRem", QStringLiteral("PA"));
  exec("DROP TABLE PremioLin");
  dialogos.answerError(false);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constLast().text, QStringLiteral("ESCRITA DE PRÉMIOS NAS TABELAS"));
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Premio"), 0);
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodRem")).trimmed(), QStringLiteral("PA"));
}

// A processed prize's lines are read-only, not shut: the clerk still moves
// along them (and so scrolls to the last), but no editor opens and no line
// is added; their text is in the colour of button shadows.
TEST_P(PremiosFicha, AProcessedPrizesLinesAreReadOnlyButScroll) {
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  poe(0, "CodRem", QStringLiteral("PA"));
  EXPECT_EQ(linhas()->tableView()->palette().color(QPalette::Text),
            linhas()->tableView()->palette().color(QPalette::ButtonText));
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  exec("UPDATE Premio SET EstadoRecibo = 1");
  abre();
  ASSERT_EQ(modo().left(4), QStringLiteral("0011"));
  QTreeView *v = linhas()->tableView();
  EXPECT_TRUE(v->isEnabled());
  EXPECT_EQ(v->palette().color(QPalette::Text), v->palette().color(QPalette::Dark));
  const int quantas = linhas()->rowCount();
  v->setFocus();
  linhas()->setCurrentRow(0);
  QTest::keyClick(v, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(linhas()->currentRow(), 1) << "the clerk moves along the lines";
  EXPECT_EQ(abreEditor(0, "QuantidadePR"), nullptr);
  QTest::keyClick(v, Qt::Key_Insert);
  QApplication::processEvents();
  EXPECT_EQ(linhas()->rowCount(), quantas);
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodRem")).trimmed(), QStringLiteral("PA"));
}

// F12 in the line grid asks, before a changed card is left, with the lines' own text.
TEST_P(PremiosFicha, F12InTheLinesAsksWithTheirOwnText) {
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  poe(0, "CodRem", QStringLiteral("PA"));
  dialogos.answer(false); // Cancel
  linhas()->tableView()->setFocus();
  QTest::keyClick(linhas()->tableView(), Qt::Key_F12);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().constLast().text,
            QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"));
  EXPECT_EQ(dialogos.messages().constLast().kind, CV2004RotinasBase::PerguntaOkCancelar);
  EXPECT_TRUE(tabela->FichaVisivel());
}

QV_INSTANTIATE_DB_TEST(PremiosFicha);

} // namespace
} // namespace mainteste
