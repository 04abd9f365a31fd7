// The pay-code window opened from "&Funcionários" > "&Remunerações" of the
// real main window when one of its code pickers cannot read its table.

#include "TabelaFluxo.h"
#include "core/RotinasMensagem.h"
#include "custom/CustomSchema.h"
#include "employees/EmployeesSchema.h"
#include "forms/RecordWindow.h"
#include "payroll/CodigosRemuneracao.h"
#include "payroll/PayrollSchema.h"
#include "payroll/frmFichaRem.h"
#include "tables/BancosSchema.h"
#include "tables/SegSocialSchema.h"

#include <QApplication>

using namespace mainteste;

namespace {

class CodigosRemuneracaoPesquisas : public TabelaFluxo {
protected:
  void SetUp() override {
    BancosSchema::registerSchema();
    SegSocialSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    CustomSchema::registerSchema();
    // No table of the groups ("ClasseRem") in this year database.
    if (!monta({"Regra", "Ecran", "CodRemuneracoes", "TipoRendimento", "LinhasMapaSS", "Funcionario", "Status",
                "Remuneracoes", "Descontos", "RemReciboRecl", "LinhasRecibos", "Reclassificado", "Movimento", "Premio",
                "PremioLin", "ClasseF", "ClasseFLin", "TipoFalta"},
               frmFichaRem::Classe, frmFichaRem::Regista, {55, CodigosRemuneracao::DireitoGerir}))
      return;
  }
};

// The picker is told by an information notice under "Tabela: " and its table's
// name; the window opens all the same.
TEST_P(CodigosRemuneracaoPesquisas, APickerThatCannotBeReadIsToldUnderItsTable) {
  if (HasFailure())
    return;
  ScriptedDialogs dialogos;
  // The list names the groups too: it cannot be read either.
  dialogos.acknowledge().answerError(false, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Tabela: ClasseRem"));
  EXPECT_EQ(dialogos.messages().at(0).kind, 1);
  ASSERT_NE(tabela, nullptr);
  EXPECT_TRUE(tabela->isVisible());
}

} // namespace

QV_INSTANTIATE_DB_TEST(CodigosRemuneracaoPesquisas);
