// A month's reclassified pay run from the menu, on both engines, as a clerk
// goes through it: a company with employees (standing pay, a cost centre, a
// work plan, absences, holidays, overtime); "Produzir Reclassificação" for the
// period makes every employee's reclassified slip, where a pay line is added
// to one of them; "Gerir Recibos" then generates the period's slips from those
// headers (that slip's added line among its stored ones, of which the slip card
// edits only the global value), and processing fills their lines and summaries.
#include "FluxoApoio.h"
#include "MainTestApoio.h"
#include "ReclassificacaoApoio.h"

#include "core/DialogosFicheiro.h"
#include "core/FormKitSchema.h"
#include "costs/ReclassificacaoSchema.h"
#include "costs/frmFazReclass.h"
#include "costs/frmReclass2005.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "payroll/ConfigBase.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmRecibos.h"
#include "payslips/tests/CelulasRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "payslips/tests/PlanosTeste.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

using namespace mainteste;

namespace {

// Shared by the seeded company, the dialogs' preset period and each period-filtered count below,
// so a change here moves them together.
constexpr int kPeriodo = 3;
// Last slip number already used when a test starts. Slips are then numbered from 42, and a run of
// 39 leaves the counter at 41 + 39 = 80.
constexpr int kUltimoRecibo = 41;

// Each test gets a freshly prepared company, and the steps of the long scenario talk to each other
// through the database. The helpers return void because googletest's ASSERT_ macros need it, and a
// failed ASSERT leaves just the function it stands in.
class ReclassificacaoFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  // The order matters: database first, then company data and the slip counter, then the session's
  // configuration, the registered windows and the user, and last the main window that is built on
  // all of them.
  void SetUp() override {
    if (GetParam() == DbEngine::PostgreSQL && qEnvironmentVariableIsEmpty("QV_TEST_PG"))
      GTEST_SKIP() << "QV_TEST_PG not set";
    if (!montar(GetParam()))
      return;
    // An ASSERT that fails inside a called function does not stop SetUp, so each preparation is
    // followed by this check. Without it the next step would run on half-prepared data.
    if (HasFatalFailure())
      return;
    // Forty employees are asked for, but the first test expects 39 slips from them; changing this
    // number means changing produzidos there too.
    reclassificacao::preparaEmpresa(*ligacao, 40, kPeriodo, e);
    if (HasFatalFailure())
      return;
    // A known counter makes the slip numbers predictable, which lets the first test look for slip
    // 42 by number instead of searching for whichever was made first.
    ASSERT_TRUE(
        ligacao->exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo}));
    EmpresaTeste::contexto(ctx, *ligacao, sessao.LigacaoAno);
    // The session keeps the address of this object, not a copy. That is why ctx is a member of the
    // fixture and not a local of SetUp.
    sessao.Configuracao = &ctx.Configuracao;
    for (const char *c : {frmFazReclass::Classe, frmReclass2005::Classe, "frmGeraRecibos", "frmRecibos"})
      registadas << QString::fromLatin1(c);
    frmFazReclass::Regista();
    frmReclass2005::Regista();
    frmGeraRecibos::Regista();
    frmRecibos::Regista();
    // The clerk may manage slips (69) and reclassify them (70).
    estado = utilizador({69, 70});
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    // Qt gives keyboard focus to widgets of the active window, and the steps below type into
    // whichever widget has the focus, so nothing may start before activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
  }
  // googletest calls this even after SetUp failed or skipped, so desmontar also runs when montar
  // was never reached.
  void TearDown() override { desmontar(); }
  // Runs a query that gives one number. A query that yields no value fails the test with the
  // engine's error and the SQL, then counts as 0, so a caller expecting 0 cannot pass unnoticed on
  // a broken statement.
  int conta(const QString &sql, const QVariantList &p = {}) {
    const QVariant v = ligacao->scalar(sql, p);
    EXPECT_TRUE(v.isValid()) << ligacao->lastError().toStdString() << " in " << sql.toStdString();
    return v.toInt();
  }
  static void clica(QWidget *w, const char *nome) {
    auto *b = fluxo::controlo<QAbstractButton>(w, QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr);
    // A simulated click on a disabled button is silently ignored, so without this check the
    // failure would surface much later, as missing rows.
    ASSERT_TRUE(b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  // Picks the item by the id stored in its data, not by its text or position. An id that is not
  // offered gives -1 and fails here, before it could clear the combo. Set from code, the combo
  // emits currentIndexChanged but not activated.
  static void escolhe(QWidget *w, const char *nome, int id) {
    auto *c = fluxo::controlo<QComboBox>(w, QString::fromLatin1(nome));
    ASSERT_NE(c, nullptr);
    const int i = c->findData(id);
    ASSERT_GE(i, 0) << nome << " " << id;
    c->setCurrentIndex(i);
  }

  // The four steps must run in this order: each reads what the one before left in the database.
  // They take the slip number, the code's id and the slip count as parameters so that the test
  // states them once.
  void produzAReclassificacao(int produzidos);
  void acrescentaLinhaEmFalta(int numero, int af);
  void geraOsRecibosOficiais(int numero, int af, int produzidos);
  void processaOPeriodo(int numero, int produzidos);
  // Filled by preparaEmpresa. The tests read the database ids of the pay codes from its idCodigo
  // instead of assuming them.
  EmpresaTeste::Empresa e;
  PayrollContext ctx;
};

void ReclassificacaoFluxo::produzAReclassificacao(int produzidos) {
  // 1. The production: the period preset to the working month, the codes
  // chosen, "Gerar " for everyone.
  QString registo;
  {
    // The question has its answer ready before the menu is clicked, because the dialog runs
    // modally and the test gets control back just inside the second function given to modal.
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma a excução desta operação?"));
    fluxo::modal([&] { janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 5); },
                 [&](QWidget *w) {
                   ASSERT_EQ(w->objectName(), QStringLiteral("frmFazReclass"));
                   auto *periodo = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_0"));
                   EXPECT_EQ(periodo->currentData().toInt(), kPeriodo);
                   // The preset upper limit lies far above the 40 employees, so leaving the range
                   // alone means the run covers everyone.
                   EXPECT_EQ(fluxo::controlo<QLineEdit>(w, QStringLiteral("FuncSup"))->text(), QStringLiteral("9999"));
                   EXPECT_EQ(w->windowTitle(), QStringLiteral("Produzir Recibos Reclassificados"));
                   EXPECT_EQ(fluxo::controlo<QPushButton>(w, QStringLiteral("OKButton"))->text(), QStringLiteral("OK"));
                   EXPECT_EQ(fluxo::controlo<QPushButton>(w, QStringLiteral("CancelButton"))->text(),
                             QStringLiteral("Cancel"));
                   escolhe(w, "EcrCombo_2", PlanosTeste::kIdVBR);
                   for (const char *c : {"EcrCombo_4", "EcrCombo_5", "EcrCombo_6"})
                     escolhe(w, c, e.idCodigo[EmpresaTeste::CodHorasExtra]);
                   clica(w, "OKButton");
                   // The log is copied while the dialog is still open; the next click closes it,
                   // and its widgets should not be read after that.
                   registo = fluxo::controlo<QPlainTextEdit>(w, QStringLiteral("InfoTxt"))->toPlainText();
                   clica(w, "CancelButton");
                 });
    // The confirmation is the one message expected. value(1) would be the second, printed if there
    // is one; on a list that short it gives an empty message instead of failing.
    EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().value(1).text.toStdString();
  }
  // Everyone still on the staff has his slip header and its lines.
  EXPECT_EQ(registo.count(QStringLiteral("Concluído com sucesso.")), produzidos) << registo.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE NumPeriodo = ?"), {kPeriodo}), produzidos);
  // More than two lines per slip on average: with 39 slips, at least 79 rows.
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE NumPeriodo = ?"), {kPeriodo}),
            2 * produzidos);
  EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo + produzidos);
  // Closed, the dialog has the session's configuration read again.
  EXPECT_EQ(ConfigBase::daSessao().UltimoRecibo(), kUltimoRecibo + produzidos);
}

void ReclassificacaoFluxo::acrescentaLinhaEmFalta(int numero, int af) {
  // 1b. A pay line the slip lacks is added to its reclassified slip: the
  // fixed allowance, its global value typed.
  {
    ScriptedDialogs dialogos;
    RecordWindow *w = reclassificacao::abre(janela->item(QStringLiteral("mnuOpProcessamento"), 2));
    ASSERT_NE(w, nullptr);
    LayoutGrid *lista = w->Grelha();
    // If no row has the number, the loop leaves the current row as it was. The ASSERT after it
    // catches that, so the line is never added to another employee's slip.
    for (int r = 0; r < lista->rowCount(); ++r)
      if (lista->value(r, QStringLiteral("NumRecibo")).toInt() == numero)
        lista->setCurrentRow(r);
    ASSERT_EQ(lista->value(lista->currentRow(), QStringLiteral("NumRecibo")).toInt(), numero);
    lista->tableView()->setFocus();
    QTest::keyClick(lista->tableView(), Qt::Key_Return);
    ASSERT_TRUE(w->FichaVisivel());
    LayoutGrid *g = w->Detalhe(0)->Grelha();
    // Stops at the first row without a code, which is where a new line can be typed.
    int vazia = -1;
    for (int r = 0; r < g->rowCount() && vazia < 0; ++r)
      if (g->text(r, frmReclass2005::Chave(frmReclass2005::Codigo)).isEmpty())
        vazia = r;
    ASSERT_GE(vazia, 0);
    // The cast gives null both when no editor opened and when the cell opened another kind of
    // editor, so one check covers the two cases.
    auto *codigo = qobject_cast<QComboBox *>(
        reclassificacao::editaCelula(g, vazia, frmReclass2005::Chave(frmReclass2005::Codigo)));
    ASSERT_NE(codigo, nullptr);
    // A code that is not in the list gives -1, which empties the combo; the check on the next line
    // turns that into a failure.
    codigo->setCurrentIndex(codigo->findText(QStringLiteral("AF")));
    ASSERT_GE(codigo->currentIndex(), 0);
    QTest::keyClick(codigo, Qt::Key_Return);
    // Lets the code's editor finish committing and closing before the next cell is opened;
    // otherwise the focus could still belong to it.
    QApplication::processEvents();
    auto *global = qobject_cast<QLineEdit *>(
        reclassificacao::editaCelula(g, vazia, frmReclass2005::Chave(frmReclass2005::Global)));
    ASSERT_NE(global, nullptr);
    // With the old text selected, the typed digits replace it instead of being inserted into it.
    global->selectAll();
    QTest::keyClicks(global, QStringLiteral("40"));
    QTest::keyClick(global, Qt::Key_Return);
    QApplication::processEvents();
    QTest::mouseClick(w->Botao(0), Qt::LeftButton);
    // Saving must raise no message at all; the first one, if any, is printed to explain the
    // failure.
    EXPECT_EQ(dialogos.messages().size(), 0) << dialogos.messages().value(0).text.toStdString();
    w->close();
    QApplication::processEvents();
  }
  ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE NumRecibo = ? AND IdCodRem = ? AND "
                                 "VTotalRecl = 40"),
                  {numero, af}),
            1);
}

void ReclassificacaoFluxo::geraOsRecibosOficiais(int numero, int af, int produzidos) {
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
    // The bar's signal is emitted directly in place of a mouse click on the item, and it opens the
    // dialog that the second function drives.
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

    // 2b. On the slip the added line is a stored one, like the others: of
    // the pay lines only the global value is typed here, nothing in an empty row.
    recibos->window()->activateWindow();
    // This window was opened before the slips were generated, so its list must be read again
    // before the slip can be found in it.
    recibos->Tecla(QStringLiteral("REFRESCAR"))->trigger();
    QApplication::processEvents();
    for (int r = 0; r < recibos->Grelha()->rowCount(); ++r)
      if (recibos->Grelha()->value(r, QStringLiteral("NumRecibo")).toInt() == numero)
        recibos->Grelha()->setCurrentRow(r);
    recibos->Tecla(QStringLiteral("FICHA"))->trigger();
    QApplication::processEvents();
    auto *p = recibos->Parte<frmRecibos::PainelRecibos>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->NumRecibo(), numero);
    auto *tabs = fluxo::controlo<QTabWidget>(recibos, QStringLiteral("EcrTab"));
    // The tab is found by its caption, so its position among the others does not matter.
    for (int t = 0; t < tabs->count(); ++t)
      if (tabs->tabText(t) == QStringLiteral("Remunerações"))
        tabs->setCurrentIndex(t);
    QApplication::processEvents();
    LayoutGrid *g = p->GrelhaRemuneracoes();
    const int linha = CelulasRecibo::linhaDe(g, frmRecibos::RCodigo, QStringLiteral("AF"));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(frmRecibos::PainelRecibos::Celula(g, linha, frmRecibos::REst).toInt(), 1);
    EXPECT_EQ(frmRecibos::PainelRecibos::Valor(g, linha, frmRecibos::RGlobal), Money::fromInt(40));
    // Each of these cells must refuse the text: escreve has to return false for all six, and the
    // column number is printed for one that accepts it.
    for (int coluna : {frmRecibos::RCodigo, frmRecibos::RDesignacao, frmRecibos::RDias, frmRecibos::RHoras,
                       frmRecibos::RUnitario, frmRecibos::RCoeficiente})
      EXPECT_FALSE(CelulasRecibo::escreve(g, linha, coluna, QStringLiteral("1"))) << coluna;
    const int vazia = CelulasRecibo::linhaDe(g, frmRecibos::RCodigo, QString());
    ASSERT_GE(vazia, 0);
    EXPECT_FALSE(CelulasRecibo::escreve(g, vazia, frmRecibos::RCodigo, QStringLiteral("PA")));
    // 45 differs from the 40 carried over from the reclassified slip, so the later checks can tell
    // the value typed here from the one inherited.
    ASSERT_TRUE(CelulasRecibo::escreve(g, linha, frmRecibos::RGlobal, QStringLiteral("45")));
    QTest::mouseClick(fluxo::controlo<QPushButton>(recibos, QStringLiteral("botao_0")), Qt::LeftButton);
    QApplication::processEvents();
    // The count runs from the start of this step, so it still being 1 means that saving the slip
    // raised no message.
    EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().value(1).text.toStdString();
    recibos->close();
    QApplication::processEvents();
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE NumRecibo = ? AND IdCodRem = ? AND "
                                 "ValorEfectivo = 45"),
                  {numero, af}),
            1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = ?"), {kPeriodo}), produzidos);
  // Joining on both number and person also catches slips whose numbers were handed to the wrong
  // employees, which the plain count above would miss.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos R JOIN RecibosReclass H ON H.NumRecibo = R.NumRecibo "
                                 "AND H.IdPessoa = R.IdPessoa WHERE R.NumPeriodo = ?"),
                  {kPeriodo}),
            produzidos);
  // The slips' input lines come from the reclassified lines.
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdCodRem = ?"), {PlanosTeste::kIdVBR}),
            produzidos - 1);
}

void ReclassificacaoFluxo::processaOPeriodo(int numero, int produzidos) {
  // 3. Processing fills the lines and summaries of every slip.
  clsProcessaRecibo processa(ctx);
  int processados = 0;
  // Called directly, without a window; the error text is printed if the run fails.
  ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), kPeriodo, &processados))
      << processa.MsgErro().toStdString();
  EXPECT_EQ(processados, produzidos);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo")), produzidos);
  EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos")), produzidos);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE TAbonos <= 0")), 0);
  // The allowance is paid at the value typed on the slip.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos L JOIN Recibos R ON R.IdRecibo = L.IdRecibo "
                                 "WHERE R.NumRecibo = ? AND L.CodRemLinha = 'AF' AND L.ValorRem = 45"),
                  {numero}),
            1);
}

TEST_P(ReclassificacaoFluxo, ProducedFromTheMenuThenGeneratedAndProcessed) {
  QAction *produzir = janela->item(QStringLiteral("mnuOpProcessamento"), 5);
  ASSERT_NE(produzir, nullptr);
  EXPECT_EQ(produzir->text(), QStringLiteral("Produzir Reclassificação"));
  ASSERT_TRUE(produzir->isVisible() && produzir->isEnabled());

  const int produzidos = 39;
  produzAReclassificacao(produzidos);

  const int numero = kUltimoRecibo + 1;
  const int af = e.idCodigo[EmpresaTeste::CodFalhas];
  // Stops the test when a step fails fatally; otherwise the next step would work on rows that were
  // never made.
  ASSERT_NO_FATAL_FAILURE(acrescentaLinhaEmFalta(numero, af));

  ASSERT_NO_FATAL_FAILURE(geraOsRecibosOficiais(numero, af, produzidos));

  ASSERT_NO_FATAL_FAILURE(processaOPeriodo(numero, produzidos));
}

// From the menu, the clerk runs employees 1 to 3 with "C.Analitico" ticked and
// no analytic centre picked: those without one are taken (the second, on
// centre 3, is not). The employees' bar counts the two, and the other bar
// steps through each one's eleven steps; both are hidden at the end. The month
// is closed: the period picker offers it, and it is produced like an open one.
TEST_P(ReclassificacaoFluxo, TheRunStepsThroughEachEmployeeOfTheAnalyticCentre) {
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = ?"), {kPeriodo}));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO CentroAnalitico (IdCentroAnalitico, CodCentroAnalitico, "
                                           "DescCentroAnalitico) VALUES (3, 'A3', 'Projecto')")));
  // Puts the middle employee of the range on a centre, so that a filter that did nothing would
  // show up as three slips instead of two.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET IdCentroAnalitico = 3 WHERE IdPessoa = 2")));
  QString registo;
  QList<int> passos, funcionarios;
  bool visiveis = true;
  int escondidas = 0;
  ScriptedDialogs dialogos;
  dialogos.answer(true, QStringLiteral("Confirma a excução desta operação?"));
  fluxo::modal([&] { janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 5); },
               [&](QWidget *w) {
                 auto *barra = fluxo::controlo<QProgressBar>(w, QStringLiteral("barra"));
                 auto *bar = fluxo::controlo<QProgressBar>(w, QStringLiteral("Bar"));
                 EXPECT_EQ(fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_0"))->currentData().toInt(),
                           kPeriodo);
                 ASSERT_NE(barra, nullptr);
                 ASSERT_NE(bar, nullptr);
                 // Each value as it is set; past the first, the bar is shown.
                 QObject::connect(barra, &QProgressBar::valueChanged, barra, [&, barra](int v) {
                   // Packs value and maximum into one number: step 3 of 11 is 3 * 100 + 11 = 311.
                   // The maximum is read as the signal arrives, so it must already be set when the
                   // bar goes to 0.
                   passos << v * 100 + barra->maximum();
                   escondidas += v > 0 && !barra->isVisible();
                 });
                 QObject::connect(bar, &QProgressBar::valueChanged, bar, [&, bar](int v) {
                   funcionarios << v * 100 + bar->maximum();
                   escondidas += v > 0 && !bar->isVisible();
                 });
                 for (const char *c : {"FuncInf", "FuncSup"}) {
                   auto *l = fluxo::controlo<QLineEdit>(w, QString::fromLatin1(c));
                   l->selectAll();
                   // The fifth letter tells the two fields apart: 'I' in FuncInf takes 1, 'S' in
                   // FuncSup takes 3.
                   QTest::keyClicks(l, QString::fromLatin1(c[4] == 'I' ? "1" : "3"));
                 }
                 clica(w, "chkCA");
                 EXPECT_TRUE(fluxo::controlo<QAbstractButton>(w, QStringLiteral("chkCA"))->isChecked());
                 EXPECT_EQ(fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_1"))->currentData().toInt(), 0);
                 escolhe(w, "EcrCombo_2", PlanosTeste::kIdVBR);
                 for (const char *c : {"EcrCombo_4", "EcrCombo_5", "EcrCombo_6"})
                   escolhe(w, c, e.idCodigo[EmpresaTeste::CodHorasExtra]);
                 clica(w, "OKButton");
                 registo = fluxo::controlo<QPlainTextEdit>(w, QStringLiteral("InfoTxt"))->toPlainText();
                 // Read before the dialog closes, since children of a closed window count as not
                 // visible and the check would pass whatever the run did.
                 visiveis = barra->isVisible() || bar->isVisible();
                 clica(w, "CancelButton");
               });
  EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().value(1).text.toStdString();
  EXPECT_EQ(registo.count(QStringLiteral("Concluído com sucesso.")), 2) << registo.toStdString();
  // The dash ends the number, so employee 1 is not confused with 10 or 11.
  EXPECT_TRUE(registo.contains(QStringLiteral("Processar:1-"))) << registo.toStdString();
  EXPECT_FALSE(registo.contains(QStringLiteral("Processar:2-"))) << registo.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE IdPessoa IN (1, 3)")), 2);
  // Together with the count above, this shows that the two slips belong to employees 1 and 3 and
  // that nobody else got one.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 2);
  // Value and maximum: 0 of 11 to 11 of 11, twice.
  QList<int> umFuncionario;
  // Twelve entries for one employee, from 11 (0 of 11) to 1111 (11 of 11); the bar must go back to
  // 0 for the second.
  for (int i = 0; i <= 11; ++i)
    umFuncionario << i * 100 + 11;
  EXPECT_EQ(passos, umFuncionario + umFuncionario);
  // 0 of 2, 1 of 2, 2 of 2.
  EXPECT_EQ(funcionarios, (QList<int>{2, 102, 202}));
  EXPECT_EQ(escondidas, 0);
  EXPECT_FALSE(visiveis);
}

// Opening, the dialog reads the program's connection and command time-outs
// from the workstation's settings (45 seconds each when absent), for the
// connections opened after it.
TEST_P(ReclassificacaoFluxo, TheProductionDialogReadsTheProgramsTimeOuts) {
  const QString app = Qvt2004Principal::AplicacaoDefinicoes();
  const auto abreEFecha = [&] {
    fluxo::modal(
        [&] { janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 5); },
        [&](QWidget *w) {
          ASSERT_EQ(w->objectName(), QStringLiteral("frmFazReclass"));
          // The toolbar's keys show the program's pictures of their own keys.
          for (const char *chave : {"EXECUTAR", "HELP", "SAIR"}) {
            auto *a =
                w->findChild<QToolBar *>(QStringLiteral("TBar"))->findChild<QAction *>(QString::fromLatin1(chave));
            ASSERT_NE(a, nullptr) << chave;
            EXPECT_FALSE(a->icon().isNull()) << chave;
            // Equal cache keys mean that both icons share the same picture data, a stricter check
            // than merely having an icon.
            EXPECT_EQ(a->icon().cacheKey(),
                      CV2004RotinasBase::ListaImgGlobal().value(QString::fromLatin1(chave)).cacheKey())
                << chave;
          }
          clica(w, "CancelButton");
        });
  };
  // Two different values, neither of them the default, so swapped or unread settings would show.
  ASSERT_TRUE(AppSettings::SaveSetting(app, QStringLiteral("ADODB"), QStringLiteral("ConnectionTimeout"),
                                       QStringLiteral("17")));
  ASSERT_TRUE(
      AppSettings::SaveSetting(app, QStringLiteral("ADODB"), QStringLiteral("CommandTimeout"), QStringLiteral("23")));
  sessao.TempoLigacao = sessao.TempoComando = 45;
  abreEFecha();
  EXPECT_EQ(sessao.TempoLigacao, 17);
  EXPECT_EQ(sessao.TempoComando, 23);
  ASSERT_TRUE(AppSettings::DeleteSetting(app, QStringLiteral("ADODB")));
  // The session still holds 17 and 23 from the first opening, so 45 can come back just by the
  // dialog applying its defaults.
  abreEFecha();
  EXPECT_EQ(sessao.TempoLigacao, 45);
  EXPECT_EQ(sessao.TempoComando, 45);
}

QV_INSTANTIATE_DB_TEST(ReclassificacaoFluxo);

} // namespace
