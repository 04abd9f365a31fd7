// The pay-code window opened from "&Funcionários" > "&Remunerações" of the
// real main window when one of its code pickers cannot read its table.

#include "TabelaFluxo.h"
#include "core/RotinasMensagem.h"
#include "custom/CustomSchema.h"
#include "employees/EmployeesSchema.h"
#include "forms/RecordWindow.h"
#include "payroll/CodigosRemuneracao.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payroll/frmFichaRem.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "tables/BancosSchema.h"
#include "tables/SegSocialSchema.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScopeGuard>

using namespace mainteste;

namespace {

// The pay-code window's year: with the groups' table ("ClasseRem") or without it.
class JanelaCodigos : public TabelaFluxo {
protected:
  void montaAno(bool comGrupos) {
    BancosSchema::registerSchema();
    SegSocialSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    CustomSchema::registerSchema();
    if (!monta({"Regra", "Ecran", "CodRemuneracoes", "TipoRendimento", "LinhasMapaSS", "Funcionario", "Status",
                "Remuneracoes", "Descontos", "RemReciboRecl", "LinhasRecibos", "Reclassificado", "Movimento", "Premio",
                "PremioLin", "ClasseF", "ClasseFLin", "TipoFalta"},
               frmFichaRem::Classe, frmFichaRem::Regista, {55, CodigosRemuneracao::DireitoGerir}) ||
        !comGrupos)
      return;
    QString erro;
    const TableDef *grupos = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("ClasseRem"));
    ASSERT_NE(grupos, nullptr);
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *grupos, &erro)) << erro.toStdString();
  }
};

// No table of the groups in this year database.
class CodigosRemuneracaoPesquisas : public JanelaCodigos {
protected:
  void SetUp() override { montaAno(false); }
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

// The same year with every table the window reads.
class CodigosRemuneracaoCartao : public JanelaCodigos {
protected:
  void SetUp() override { montaAno(true); }
};

// Without an extra-fields screen the card group has no "Outros Campos" item,
// and "Lista Anexa" takes its tab's caption; the kind's list shows the kind's
// picture; the amounts take the decimals of the price format (the year's money
// format) and the rates those of the percentage format.
TEST_P(CodigosRemuneracaoCartao, TheCardItemsNameTheirTabsTheKindShowsItsPictureAndTheBoxesTheFormats) {
  if (HasFailure())
    return;
  ScriptedDialogs dialogos;
  const QString moeda = Cls2004Ano::atual().FormatoMoeda();
  const QString percentagem = ConfigBase::daSessao().PercentagemFormato();
  const auto repoe = qScopeGuard([&] {
    Cls2004Ano::atual().setFormatoMoeda(moeda);
    ConfigBase::daSessao().setPercentagemFormato(percentagem);
  });
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.000"));
  ConfigBase::daSessao().setPercentagemFormato(QStringLiteral("#,##0.0"));
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  ASSERT_NE(tabela, nullptr);
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  QStringList itens;
  const ButtonBarGroup *ficha = tabela->Barra()->group(QStringLiteral("FICHA"));
  ASSERT_NE(ficha, nullptr);
  for (const ButtonBarItem &i : ficha->items)
    if (QStringList{"GERAL", "PROCESSAMENTO", "OUTROS", "OTHER", "ANEXO"}.contains(i.key))
      itens << i.key + QLatin1Char('=') + i.caption;
  EXPECT_EQ(itens,
            (QStringList{"GERAL=Propriedades", "PROCESSAMENTO=Processamento", "OUTROS=Outros", "ANEXO=Funcionários"}));
  auto *tipo = controlo<QComboBox>("OptTipo");
  ASSERT_NE(tipo, nullptr);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(tipo->itemIcon(i).pixmap(16, 16).toImage(), frmFichaRem::ImagemTipo(i).toImage()) << i;
  EXPECT_NE(frmFichaRem::ImagemTipo(0).toImage(), frmFichaRem::ImagemTipo(1).toImage());
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor1_1")->decimals(), 3) << "Valor Remuneração";
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor1_0")->decimals(), 1) << "Coeficiente";
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor_0")->decimals(), 3) << "Limite Isento de IRS";
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor2_0")->decimals(), 1) << "the first range";
}

} // namespace

QV_INSTANTIATE_DB_TEST(CodigosRemuneracaoPesquisas);
QV_INSTANTIATE_DB_TEST(CodigosRemuneracaoCartao);
