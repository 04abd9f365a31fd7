// The pay codes' extra fields (screen 3), from "&Funcionários" >
// "&Remunerações" of the real main window, on both engines: a write that
// fails is told once and the code saved, the fields then off; a reset opens
// every fixed list to a choice.
#include "CodigosRemuneracaoFluxo.h"

#include <QComboBox>

using namespace mainteste;

namespace mainteste {

// The pay codes' extra fields (screen 3) are written inside the save: when
// their write fails, the clerk is told once and the pay code is saved
// without them; the fields are then off for the window's life: a later save
// that they could write writes none and tells nothing.
TEST_P(CodigosRemuneracaoFluxo, AFailedExtraFieldSaveIsToldAndThePayCodeIsSaved) {
  ScriptedDialogs dialogos;
  // The companion table refuses an empty second field.
  exec(TabelaCamposQueFalham(QStringLiteral("CodRemuneracoes"), QStringLiteral("IdCodRem")).toUtf8().constData());
  const Cls06EFObjCampo d = EcraCamposQueFalham(QStringLiteral("Outros Campos"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (3, 0, 1, ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outro nome"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("uEcrTxt_1"), QStringLiteral("Nota"));
  saiCaixa();
  dialogos.acknowledge(QStringLiteral("FALHA AO GRAVAR CAMPOS EXTRA:"));
  carrega("GRAVAR");
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Controlo de Campos Extras."));
  EXPECT_EQ(dialogos.messages().at(0).kind, 4);
  EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toString(),
            QStringLiteral("Outro nome"))
      << "the pay code is saved without its extra fields";
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM u_CodRemuneracoes"), 0);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Terceiro nome"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("uEcrTxt_2"), QStringLiteral("Preenchida"));
  saiCaixa();
  carrega("GRAVAR");
  QApplication::processEvents();
  EXPECT_EQ(dialogos.messages().size(), 1) << "the failure is told once";
  EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toString(),
            QStringLiteral("Terceiro nome"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM u_CodRemuneracoes"), 0) << "the fields are off";
}

// A reset of the extra fields (a new card, a record shown) opens every fixed list to a choice: one the
// screen gives as not editable, and one bound to no column, both built shut.
TEST_P(CodigosRemuneracaoFluxo, AResetOpensEveryFixedListOfTheExtraFields) {
  ScriptedDialogs dialogos;
  exec("CREATE TABLE u_CodRemuneracoes (IdCodRem INTEGER, Tamanho INTEGER)");
  Cls06EFObjCampo d;
  d.Caption[0] = QStringLiteral("Outros Campos");
  for (const char *coluna : {"Tamanho", ""}) {
    CampoEcra c;
    c.Objecto = QStringLiteral("LIST");
    c.Coluna = QString::fromLatin1(coluna);
    c.Lista = QStringLiteral("Pequeno;1;Grande;2;");
    c.Editavel = false;
    c.Esquerda = 1200;
    c.Topo = d.campos.isEmpty() ? 120 : 540;
    c.Largura = 2000;
    c.Altura = 315;
    d.campos << c;
  }
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (3, 0, 1, ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  auto *ligada = controlo<QComboBox>("uEcrList_1");
  auto *solta = controlo<QComboBox>("uEcrList_2");
  ASSERT_TRUE(ligada && solta);
  carrega("NOVO");
  EXPECT_TRUE(ligada->isEnabled());
  EXPECT_TRUE(solta->isEnabled());
  EXPECT_EQ(ligada->currentIndex(), 0);
  carrega("ANULAR");
  ligada->setEnabled(false);
  solta->setEnabled(false);
  mostra(QStringLiteral("R10"));
  EXPECT_TRUE(ligada->isEnabled());
  EXPECT_TRUE(solta->isEnabled());
  EXPECT_TRUE(dialogos.errors().isEmpty());
}

} // namespace mainteste
