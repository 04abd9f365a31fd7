// A pay code's delete and save as a clerk meets them from "&Funcionários" > "&Remunerações" of the real main
// window, on both engines: a code another workstation deleted meanwhile, a code emptied before a save.
#include "CodigosRemuneracaoFluxo.h"

using namespace mainteste;

namespace {

class CodigosRemuneracaoEliminar : public CodigosRemuneracaoFluxo {};

// A pay code deleted from another workstation while its card was shown: the delete asks as ever and
// removes nothing more; the card is left blank.
TEST_P(CodigosRemuneracaoEliminar, ADeleteOfACodeDeletedElsewhereAsksAndLeavesTheCardBlank) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  const int codigos = contagem("SELECT COUNT(*) FROM CodRemuneracoes") - 1;
  exec("DELETE FROM CodRemuneracoes WHERE CodRem = 'R10'");
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0) << "the question comes";
  for (const auto &m : dialogos.messages())
    EXPECT_NE(m.text, QStringLiteral("O registo já não existe."));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes"), codigos);
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
}

// A code emptied in change-code mode and saved from the toolbar (the box's own check never ran) is refused
// and the row keeps its code.
TEST_P(CodigosRemuneracaoEliminar, AnEmptiedCodeIsRefusedOnSaveAndTheRowKeepsItsCode) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  ASSERT_EQ(tabela->Modo(), 2);
  tabela->Codigo()->clear();
  dialogos.acknowledge(QStringLiteral("O código não pode ficar vazio."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes WHERE CodRem = 'R10'"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes WHERE CodRem = ''"), 0);
}

QV_INSTANTIATE_DB_TEST(CodigosRemuneracaoEliminar);

} // namespace
