// A month's reclassified pay run from the menu, on both engines, as a clerk
// goes through it: a company with employees (standing pay, a cost centre, a
// work plan, absences, holidays, overtime); "Produzir Reclassificação" for the
// period makes every employee's reclassified slip; "Gerir Recibos" then
// generates the period's slips from those headers, and processing fills their
// lines and summaries.
#include "FluxoApoio.h"
#include "MainTestApoio.h"

#include "core/FormKitSchema.h"
#include "payroll/ConfigBase.h"
#include "payslips/ReclassificacaoSchema.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/frmFazReclass.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmRecibos.h"
#include "payslips/tests/EmpresaTeste.h"
#include "payslips/tests/PlanosTeste.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/RecordWindow.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace mainteste;

namespace {

constexpr int kPeriodo = 3;
constexpr int kUltimoRecibo = 41;

class ReclassificacaoFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (GetParam() == DbEngine::PostgreSQL && qEnvironmentVariableIsEmpty("QV_TEST_PG"))
      GTEST_SKIP() << "QV_TEST_PG not set";
    montar(GetParam());
    if (HasFatalFailure())
      return;
    ReclassificacaoSchema::registerSchema();
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    QString erro;
    for (const QString &t : ano.tableNames())
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(t), &erro)) << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    for (const char *t : {"Contrato", "CCusto"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
    EmpresaTeste::Opcoes o;
    o.funcionarios = 40;
    o.periodo = kPeriodo;
    ASSERT_TRUE(EmpresaTeste::preenche(*ligacao, o, e, erro)) << erro.toStdString();
    ASSERT_TRUE(PlanosTeste::preenche(*ligacao, e, erro)) << erro.toStdString();
    ASSERT_TRUE(
        ligacao->exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo}));
    EmpresaTeste::contexto(ctx, *ligacao, sessao.LigacaoAno);
    ConfigBase::definir(&ctx.Configuracao);
    for (const char *c : {frmFazReclass::Classe, "frmGeraRecibos", "frmRecibos"})
      registadas << QString::fromLatin1(c);
    frmFazReclass::Regista();
    frmGeraRecibos::Regista();
    frmRecibos::Regista();
    // The clerk may manage slips (69) and reclassify them (70).
    estado = utilizador({69, 70});
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
  }
  void TearDown() override {
    ConfigBase::definir(nullptr);
    desmontar();
  }
  int conta(const QString &sql, const QVariantList &p = {}) {
    const QVariant v = ligacao->scalar(sql, p);
    EXPECT_TRUE(v.isValid()) << ligacao->lastError().toStdString() << " in " << sql.toStdString();
    return v.toInt();
  }
  static void clica(QWidget *w, const char *nome) {
    auto *b = fluxo::controlo<QAbstractButton>(w, QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  static void escolhe(QWidget *w, const char *nome, int id) {
    auto *c = fluxo::controlo<QComboBox>(w, QString::fromLatin1(nome));
    ASSERT_NE(c, nullptr);
    const int i = c->findData(id);
    ASSERT_GE(i, 0) << nome << " " << id;
    c->setCurrentIndex(i);
  }

  EmpresaTeste::Empresa e;
  PayrollContext ctx;
};

TEST_P(ReclassificacaoFluxo, ProducedFromTheMenuThenGeneratedAndProcessed) {
  QAction *produzir = janela->item(QStringLiteral("mnuOpProcessamento"), 5);
  ASSERT_NE(produzir, nullptr);
  EXPECT_EQ(produzir->text(), QStringLiteral("Produzir Reclassificação"));
  ASSERT_TRUE(produzir->isVisible() && produzir->isEnabled());

  // 1. The production: the period preset to the working month, the codes
  // chosen, "Gerar " for everyone.
  QString registo;
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma a excução desta operação?"));
    fluxo::modal([&] { janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 5); },
                 [&](QWidget *w) {
                   ASSERT_EQ(w->objectName(), QStringLiteral("frmFazReclass"));
                   auto *periodo = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_0"));
                   EXPECT_EQ(periodo->currentData().toInt(), kPeriodo);
                   EXPECT_EQ(fluxo::controlo<QLineEdit>(w, QStringLiteral("FuncSup"))->text(), QStringLiteral("9999"));
                   escolhe(w, "EcrCombo_2", PlanosTeste::kIdVBR);
                   for (const char *c : {"EcrCombo_4", "EcrCombo_5", "EcrCombo_6"})
                     escolhe(w, c, e.idCodigo[EmpresaTeste::CodHorasExtra]);
                   clica(w, "OKButton");
                   registo = fluxo::controlo<QPlainTextEdit>(w, QStringLiteral("InfoTxt"))->toPlainText();
                   clica(w, "CancelButton");
                 });
    EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().value(1).text.toStdString();
  }
  // Everyone still on the staff has his slip header and its lines.
  const int produzidos = 39;
  EXPECT_EQ(registo.count(QStringLiteral("Concluído com sucesso.")), produzidos) << registo.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE NumPeriodo = ?"), {kPeriodo}), produzidos);
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE NumPeriodo = ?"), {kPeriodo}),
            2 * produzidos);
  EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo + produzidos);

  // 2. "Gerir Recibos" → Gerar makes them official under their numbers.
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma a Operação de Gerar Novos Recibos?"));
    // The pay-slip window from the menu; its period command opens the pay-run dialog.
    janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 1);
    QApplication::processEvents();
    RecordWindow *recibos = fluxo::janelaRegisto(QStringLiteral("Recibos"));
    ASSERT_NE(recibos, nullptr);
    const ButtonBarItem *periodo = recibos->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("PERIODO"));
    ASSERT_NE(periodo, nullptr);
    fluxo::modal([&] { emit recibos->Barra()->itemClicked(QStringLiteral("LISTA"), *periodo); },
                 [&](QWidget *w) {
                   auto *g = qobject_cast<frmGeraRecibos *>(w);
                   ASSERT_NE(g, nullptr);
                   for (int r = 0; r < g->Grelha()->rowCount(); ++r)
                     if (g->Grelha()->text(r, QStringLiteral("NumPeriodo")).trimmed().toInt() == kPeriodo)
                       g->Grelha()->setCurrentRow(r);
                   QApplication::processEvents();
                   clica(w, "botao_3");
                   clica(w, "botao_5");
                   clica(w, "botao_1");
                 });
    EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().value(1).text.toStdString();
    recibos->close();
    QApplication::processEvents();
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = ?"), {kPeriodo}), produzidos);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos R JOIN RecibosReclass H ON H.NumRecibo = R.NumRecibo "
                                 "AND H.IdPessoa = R.IdPessoa WHERE R.NumPeriodo = ?"),
                  {kPeriodo}),
            produzidos);
  // The slips' input lines come from the reclassified lines.
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdCodRem = ?"), {PlanosTeste::kIdVBR}),
            produzidos - 1);

  // 3. Processing fills the lines and summaries of every slip.
  clsProcessaRecibo processa(ctx);
  int processados = 0;
  ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), kPeriodo, &processados))
      << processa.MsgErro().toStdString();
  EXPECT_EQ(processados, produzidos);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo")), produzidos);
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), produzidos);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE TAbonos <= 0")), 0);
}

QV_INSTANTIATE_DB_TEST(ReclassificacaoFluxo);

} // namespace
