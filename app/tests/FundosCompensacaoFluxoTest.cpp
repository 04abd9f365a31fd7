// The compensation funds' configuration as a supervisor sets it, from
// "Fund&o de Compensação" of the configuration menu of the real main window,
// on both engines: the dialog opens empty, saves the rates and accounts after
// the question, and shows them again when reopened; No changes nothing.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"

#include "declarations/frmCfgFCT.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

using namespace mainteste;

namespace {

class FundosCompensacaoFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    monta({"FCT_Cfg", "FCT_Master", "Periodo"}, frmCfgFCT::Classe, frmCfgFCT::Regista, {});
    if (HasFatalFailure())
      return;
    estado = supervisor();
  }
  // The dialog from the menu, driven by `condutor` while it is shown.
  void abre(const std::function<void(frmCfgFCT *)> &condutor) {
    if (!janela) {
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
      m.AjustaMenus(false);
    }
    QAction *entrada = janela->item(QStringLiteral("mnuCFGGeral"), 4);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QStringLiteral("Fund&o de Compensação"));
    fluxo::modal([&] { entrada->trigger(); },
                 [&](QWidget *w) {
                   auto *d = qobject_cast<frmCfgFCT *>(w);
                   ASSERT_NE(d, nullptr);
                   condutor(d);
                 });
  }
};

TEST_P(FundosCompensacaoFluxo, ASupervisorSetsTheFundsRatesAndAccounts) {
  ScriptedDialogs dialogos;
  abre([&](frmCfgFCT *d) {
    EXPECT_EQ(d->EcrTxt[0]->text(), QString());
    EXPECT_EQ(d->EcrTaxa[0]->value(), 0.0);
    escreveCaixa(d->EcrTxt[0], QStringLiteral("FCT 0001"));
    escreveCaixa(d->EcrTxt[1], QStringLiteral("FGCT 0002"));
    d->EcrTaxa[0]->setValue(0.925);
    d->EcrTaxa[1]->setValue(0.075);
    dialogos.answer(false, QStringLiteral("Confirma as novas configurações do FCT"));
    QTest::mouseClick(d->OKButton, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Cfg")).toInt(), 0);
    dialogos.answer(true, QStringLiteral("Confirma as novas configurações do FCT"));
    QTest::mouseClick(d->OKButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT TxFCTME FROM FCT_Cfg"))).toString(3),
            QStringLiteral("0.925"));
  abre([&](frmCfgFCT *d) {
    EXPECT_EQ(d->EcrTxt[1]->text(), QStringLiteral("FGCT 0002"));
    EXPECT_EQ(d->EcrTaxa[1]->value(), 0.075);
    QTest::mouseClick(d->CancelButton, Qt::LeftButton);
  });
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Cfg")).toInt(), 1);
}

QV_INSTANTIATE_DB_TEST(FundosCompensacaoFluxo);

} // namespace
