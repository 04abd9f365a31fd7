// A chart on the real employees window, on both engines: the supervisor's
// chart of area "Funcionários" granted to the clerk sits on the side bar of
// "Fichas de Funcionários" opened from its menu entry; the clerk opens it
// there, answers its parameter and reads the count of the employees from the
// chart's bars; a chart granted to somebody else is not on his bar.
#include "TabelaFluxo.h"

#include "core/CV2004RotinasFormsBarra.h"
#include "custom/charts/RegistoGraficos.h"
#include "custom/charts/frm08GrafVer.h"
#include "employees/frmFichaFunc.h"
#include "payroll/PayrollSchema.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/widgets/ButtonBar.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

using namespace mainteste;

namespace {

class GraficosFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    if (HasFatalFailure())
      return;
    PayrollSchema::registerSchema();
    ModelosRecibo::registerSchema();
    frmFichaFunc::Configuracao();
    QString erro;
    ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    for (const char *t : {"CalendarioEmpresa", "CodRemuneracoes", "ConfigBase", "Contrato", "Periodo", "SegSocial",
                          "Status", "TipoFalta"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))))
          << ligacao->lastError().toStdString();
    EmpresaTeste::Opcoes o;
    o.funcionarios = 3;
    ASSERT_TRUE(EmpresaTeste::preenche(*ligacao, o, empresa, erro)) << erro.toStdString();
    registadas << QString::fromLatin1(frmFichaFunc::Classe);
    frmFichaFunc::Regista();
    entraComo({57, 58, 59});
    graficosAntes = CV2004RotinasForms::GraficosDisponiveis();
    CV2004RotinasForms::GraficosDisponiveis() = true;
  }
  void TearDown() override {
    CV2004RotinasForms::GraficosDisponiveis() = graficosAntes;
    TabelaFluxo::TearDown();
  }
  void grava(int numero, const char *titulo, const QStringList &utilizadores) {
    RegistoGraficos::Linha l;
    l.def.setNumero(numero);
    l.def.setTitulo(QString::fromUtf8(titulo));
    l.def.setNomeMenu(QString::fromUtf8(titulo));
    l.def.setcmdSQL(QStringLiteral("SELECT 'Todos' AS Grupo, COUNT(*) AS Empregados FROM Funcionario "
                                   "WHERE [!N!COALESCE(IdSeccao, 0):>=:Desde{0}]"));
    l.formGraf = 1; // "Funcionários"
    l.utilizadores = utilizadores;
    QString erro;
    ASSERT_TRUE(RegistoGraficos::Grava(*ligacao, l, true, QStringLiteral("SUP"), sessao.DataTrabalho, erro))
        << erro.toStdString();
  }

  EmpresaTeste::Empresa empresa;
  bool graficosAntes = false;
};

TEST_P(GraficosFluxo, TheClerkOpensHisChartFromTheEmployeesSideBarAndReadsItsBars) {
  if (HasFatalFailure() || !ligacao)
    return;
  grava(101, "Empregados", {QStringLiteral("RUI")});
  grava(102, "De outro", {QStringLiteral("ANA")});
  abreDoMenu("mnuOpFunc", 2, "Fichas de &Funcionários");
  ASSERT_NE(tabela, nullptr);
  ButtonBar *barra = tabela->Barra();
  ASSERT_NE(barra, nullptr);
  const ButtonBarGroup *g = barra->group(QStringLiteral("VERGRAF"));
  ASSERT_NE(g, nullptr) << "the charts of the area on the side bar";
  ASSERT_EQ(g->items.size(), 1) << "only the chart granted to the clerk";
  EXPECT_EQ(g->items.at(0).caption, QStringLiteral("Empregados"));
  EXPECT_EQ(g->items.at(0).tag, 101);
  emit barra->itemClicked(g->key, g->items.at(0));
  QApplication::processEvents();

  frm08GrafVer *v = janela->findChild<frm08GrafVer *>();
  ASSERT_NE(v, nullptr) << "the viewer, a child of the main window";
  EXPECT_NE(v->parentWidget(), nullptr);
  auto *desde = v->findChild<QLineEdit *>(QStringLiteral("pNum_1"));
  ASSERT_NE(desde, nullptr);
  EXPECT_EQ(desde->text().toDouble(), 0.0) << "the default";
  v->findChild<QPushButton *>(QStringLiteral("Botao_1"))->click();
  EXPECT_EQ(v->estado(), frm08GrafVer::Estado::Grafico);
  auto *serie = qobject_cast<QAbstractBarSeries *>(v->grafico()->series().value(0));
  ASSERT_NE(serie, nullptr);
  ASSERT_EQ(serie->barSets().size(), 1);
  ASSERT_EQ(serie->barSets().at(0)->count(), 1);
  EXPECT_DOUBLE_EQ(serie->barSets().at(0)->at(0),
                   ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toDouble());
  EXPECT_DOUBLE_EQ(serie->barSets().at(0)->at(0), 3.0);
}

} // namespace

QV_INSTANTIATE_DB_TEST(GraficosFluxo);
