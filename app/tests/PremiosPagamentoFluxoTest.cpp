// A period's prize on through the month, from "Funcionários" > "Movimentos" >
// "&Prémios" to the slip, on both engines: entered for an employee with a
// reclassified slip, taken into his slip by the pay run in cost-centre mode,
// and locked once the slip is processed and the period closed.
#include "EmpresaFluxo.h"
#include "FluxoApoio.h"
#include "JanelaPremios.h"
#include "RecibosDoMenu.h"
#include "TabelaFluxo.h"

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

// The prize on through the month: entered from the menu for an employee with
// a reclassified slip, the pay run of "Gerir R&ecibos" in cost-centre mode
// takes it into the slip as one line of his class's summary code; the slip
// processed from its card and the period closed in the slips window, the
// prize is locked.
class PremiosPagamentoFluxo : public JanelaPremios {
protected:
  void SetUp() override {
    PayrollSchema::registerSchema();
    ReclassificacaoSchema::registerSchema();
    if (!monta({"Premio"}, frmPremios::Classe, frmPremios::Regista, {69}))
      return;
    if (HasFatalFailure())
      return;
    frmPeriodoReclass::Regista();
    // The pay run's windows, for the road from the prize to the slip.
    registadas << QStringLiteral("frmRecibos") << QStringLiteral("frmGeraRecibos");
    frmRecibos::Regista();
    frmGeraRecibos::Regista();
    preparaEmpresa(*ligacao, sessao, 2, 3, ctx, e);
    if (HasFatalFailure())
      return;
    // Employee 1's class: two prize codes at their prices, summed under the attendance prize.
    const int resumo = e.idCodigo[EmpresaTeste::CodAssiduidade];
    exec2("INSERT INTO ClasseF (IdClasseF, CodClasseF, DescClasseF, IdRemResumo, ArredClasseF) VALUES (5, 'A', "
          "'Produção', ?, 0)",
          {resumo});
    exec2("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (5, ?, 10)",
          {e.idCodigo[EmpresaTeste::CodFalhas]});
    exec2("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (5, ?, 2.5)",
          {e.idCodigo[EmpresaTeste::CodTurno]});
    exec("UPDATE Funcionario SET IdClasseF = 5 WHERE IdPessoa = 1");
    // His reclassified slip of March: the base salary on one centre.
    numPessoa =
        ligacao->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = 1")).toString().trimmed();
    const QVariant cab = ligacao->insertReturningId(
        QStringLiteral("INSERT INTO RecibosReclass (IdPessoa, NumPessoa, NumRecibo, NumPeriodo, TipoRecibo, "
                       "EstadoRecibo, Registo) VALUES (1, ?, 700, 3, 0, 0, '2026-03-31')"),
        {numPessoa}, QStringLiteral("IdReciboReclass"));
    ASSERT_TRUE(cab.isValid()) << ligacao->lastError().toStdString();
    exec2("INSERT INTO Reclassificado (IdReciboReclass, IdCodRem, IdPessoa, CodRem, NumRecibo, NumPeriodo, CodPessoa, "
          "ValRef, NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, IdCCusto, IdCategoria, Registo) VALUES (?, ?, 1, "
          "'VB', 700, 3, ?, 0, 22, 176, 900, 900, 0, 0, '2026-03-31')",
          {cab, e.idCodigo[EmpresaTeste::CodVencimento], numPessoa});
  }
  void TearDown() override {
    TabelaFluxo::TearDown();
    EscolhaPeriodo::define(QStringLiteral("frmPeriodoReclass"), {});
  }
  void exec2(const char *sql, const QVariantList &p) {
    ASSERT_TRUE(ligacao->exec(QString::fromUtf8(sql), p)) << ligacao->lastError().toStdString();
  }
  // A line of the class's code: along it with Enter to its quantity, the price kept, then on to the next line.
  // No cost centre: the emptied one goes on to its description, left for the analytic centre.
  void linha(int i, const QString &codigo, const QString &qt) {
    escreve(i, "CodRem", codigo);
    if (HasFatalFailure())
      return;
    ASSERT_EQ(CelulasRecibo::segue(QString()), QStringLiteral("EditDescCC"));
    CelulasRecibo::tecla(Qt::Key_Escape);
    QApplication::processEvents();
    escreve(i, "CodCentroAnalitico", QString());
    if (HasFatalFailure())
      return;
    ASSERT_EQ(CelulasRecibo::editorAberto(), QStringLiteral("EditQt"));
    ASSERT_EQ(CelulasRecibo::segue(qt), QStringLiteral("EditCodRem"));
    CelulasRecibo::tecla(Qt::Key_Escape);
    QApplication::processEvents();
  }
  // The prize shown on its card from the list.
  void mostraPremio() {
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    carrega("REFRESCAR");
    ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
    carrega("FICHA");
  }
  PayrollContext ctx;
  EmpresaTeste::Empresa e;
  QString numPessoa;
};

TEST_P(PremiosPagamentoFluxo, APrizeGoesIntoTheSlipAndIsLockedOnceThePeriodIsClosed) {
  ScriptedDialogs dialogos;
  abrePremios("frmPeriodoReclass");
  if (HasFatalFailure())
    return;
  ASSERT_EQ(frmPremios::Periodo(*tabela)->Numero(), 3) << "the period from the reclassification's picker";

  carrega("NOVO");
  escolheFuncionario(numPessoa);
  abre();
  ASSERT_EQ(tabela->Modo(), 6);
  // His class shown beside the card, not written.
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_2")->currentData().toInt(), 5);
  EXPECT_FALSE(controlo<QComboBox>("EcrCombo_2")->isEnabled());
  EXPECT_TRUE(controlo<QLineEdit>("EcrRecibo")->text().isEmpty());
  linha(0, QStringLiteral("AF"), QStringLiteral("2"));
  if (HasFatalFailure())
    return;
  linha(1, QStringLiteral("ST"), QStringLiteral("4"));
  if (HasFatalFailure())
    return;
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 2);

  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT IdRem, QuantidadePR, VUnitarioPR FROM PremioLin ORDER BY "
                                               "NLinhaPR")));
  QStringList l;
  while (q.next())
    l << QStringLiteral("%1:%2x%3")
             .arg(q.value(0).toInt())
             .arg(Money::fromVariant(q.value(1)).toString(2), Money::fromVariant(q.value(2)).toString(2));
  EXPECT_EQ(l, (QStringList{QStringLiteral("%1:2.00x10.00").arg(e.idCodigo[EmpresaTeste::CodFalhas]),
                            QStringLiteral("%1:4.00x2.50").arg(e.idCodigo[EmpresaTeste::CodTurno])}))
      << "the class's prices";
  // The prize on the card, its type changed and left unsaved while the pay run goes on in the slips window.
  mostraPremio();
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(Money::fromVariant(controlo<QLineEdit>("EcrTotal")->property("valor")).toString(2), QStringLiteral("30.00"))
      << "2 x 10.00 + 4 x 2.50";
  controlo<QComboBox>("EcrTipo_0")->setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_TRUE(tabela->Tecla(QStringLiteral("GRAVAR"))->isEnabled());

  // The pay run in cost-centre mode, from "Gerir R&ecibos": the slip of his
  // reclassified one, with the prize's line under the class's summary code.
  QPointer<RecordWindow> recibos = fluxo::abreRecibos(*janela);
  ASSERT_NE(recibos, nullptr);
  ASSERT_TRUE(fluxo::geraRecibos(recibos, dialogos, 3, true));
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta("SELECT COUNT(*) FROM Recibos WHERE NumRecibo = 700"), 1) << "the slip generated";
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Premio P JOIN Recibos R ON R.IdRecibo = P.IdRecibo WHERE R.NumRecibo = 700"),
            1);
  frmRecibos::PainelRecibos *slip = fluxo::mostraRecibo(recibos, 700);
  ASSERT_NE(slip, nullptr);
  // One line of the class's summary code, the prize's total.
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("PA")), "0.00d 0.00h x 30.00 = 30.00");
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("AF")), "sem linha de AF");
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("ST")), "sem linha de ST");

  // Processed from its card: the prize follows the slip.
  fluxo::processaReciboDaFicha(recibos);
  ASSERT_EQ(conta("SELECT EstadoRecibo FROM Recibos WHERE NumRecibo = 700"), 1);
  EXPECT_EQ(conta("SELECT EstadoRecibo FROM Premio"), 1);

  // The change left on the prize's card is refused by the save itself.
  fluxo::activa(tabela);
  dialogos.acknowledgeExactly(PremiosFuncionario::TextoBloqueado(), QStringLiteral("Gravar Prémios"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT TipoRecibo FROM Premio"), int(PremiosFuncionario::SemTipo));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 2);

  // The period closed from the slips window.
  fluxo::activa(recibos);
  recibos->Tecla(QStringLiteral("LISTAR"))->trigger();
  QApplication::processEvents();
  fluxo::fechaPeriodo(recibos, dialogos);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3"), 0) << "the period closed";
  EXPECT_EQ(conta("SELECT EstadoRecibo FROM Premio"), 1) << "closing leaves the prize processed";

  // The prize shown with its slip's number, and closed to change.
  fluxo::activa(tabela);
  carrega("ANULAR");
  mostraPremio();
  EXPECT_EQ(controlo<QLineEdit>("EcrRecibo")->text(), QStringLiteral("700"));
  controlo<QComboBox>("EcrTipo_0")->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << "a processed prize takes no change";
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 2);
  EXPECT_EQ(conta("SELECT TipoRecibo FROM Premio"), int(PremiosFuncionario::SemTipo));
}

QV_INSTANTIATE_DB_TEST(PremiosPagamentoFluxo);

} // namespace
} // namespace mainteste
