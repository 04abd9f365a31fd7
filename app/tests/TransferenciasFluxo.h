/*
 * Drives a clerk's windows against a real year database, once per database engine. SetUp builds
 * and fills the schema, registers the windows and shows the main one; tests then open a window,
 * find it with aberta and press its buttons with clica, queuing dialog answers before the click
 * that needs them. The step methods share one window and one database, so a step may rely on what
 * the one before left.
 */
#pragma once
// What the flow tests of the bank transfers and the payroll reports share: a
// year database with the transfer test company, the transfer window and the
// report dialogs registered for a clerk holding their rights, the main window
// shown, and the steps those tests take in the windows.
#include "FluxoApoio.h"
#include "MainTestApoio.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/cls2004ViewGrelha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "listings/Cls2004ListaParSql.h"
#include "listings/ContextoImpressao.h"
#include "listings/cls2023ListaVer.h"
#include "payroll/ConfigBase.h"
#include "payslips/ImpressaoRecibos.h"
#include "payslips/TransferenciasSchema.h"
#include "payslips/frmExportRecibos.h"
#include "payslips/frmImpExtractoFunc.h"
#include "payslips/frmImpPS2.h"
#include "payslips/frmImpProc.h"
#include "payslips/frmImpRemRecibos.h"
#include "payslips/tests/TransferenciasTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/grid/GridGroupByBox.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/IconesTeclas.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>

#include <functional>

namespace mainteste {

namespace T = TransferenciasTeste;

// Steps return void because the ASSERT macros require it, so results such as primeira come back by
// reference. A fatal failure leaves only the function it occurs in, which is why tests wrap steps
// in ASSERT_NO_FATAL_FAILURE.
class TransferenciasFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  // After a skip or fatal failure here GoogleTest omits the test body but still calls TearDown, so
  // desmontar must cope with a half-built fixture.
  void SetUp() override {
    if (GetParam() == DbEngine::PostgreSQL && qEnvironmentVariableIsEmpty("QV_TEST_PG"))
      GTEST_SKIP() << "QV_TEST_PG not set";
    if (!montar(GetParam()))
      return;
    if (HasFatalFailure())
      return;
    TransferenciasSchema::registerSchema();
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    QString erro;
    for (const QString &t : ano.tableNames())
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(t), &erro)) << erro.toStdString();
    ASSERT_TRUE(T::preenche(*ligacao, ids, erro)) << erro.toStdString();
    ClsAppContexto::atual().setAppEmpresa(QStringLiteral("Padaria Central, Lda."));
    ClsAppContexto::atual().setAppEmpNCtr(QStringLiteral("501234567"));
    config.setAdoConnection(sessao.LigacaoAno);
    // The session keeps only the address: config must stay alive while the session uses it.
    sessao.Configuracao = &config;
    for (const char *c : {frmExportRecibos::Classe, frmImpProc::Classe, frmImpRem::Classe, frmImpExtractoFunc::Classe,
                          frmImpRemRecibos::Classe, frmImpPS2::Classe})
      registadas << QString::fromLatin1(c);
    frmExportRecibos::Regista();
    frmImpProc::Regista();
    frmImpRem::Regista();
    frmImpExtractoFunc::Regista();
    frmImpRemRecibos::Regista();
    frmImpPS2::Regista();
    // The clerk may make bank transfers (77) and print the processing map (73), the statement (66) and
    // the remunerations per slip (72).
    estado = utilizador({66, 72, 73, 77});
    frmMain &m = cria();
    // Leaves room to centre the transfer window, at least 774 by 454 pixels: 11600 twips / 15 =
    // 773.3, rounded up.
    m.resize(1200, 800);
    m.show();
    // Steps that check focus or press Tab, Enter or Esc need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
  }
  void TearDown() override {
    // The handler outlives the test that set it; clearing it keeps one test's path from answering
    // another's dialog.
    CV2004CommonDlg::definirDialogoFicheiro({});
    desmontar();
  }
  // Gives slip:transfer pairs in slip order: with transfer 7 holding the first three slips, "101:7
  // 102:7 103:7 104:0 105:0". A null mark also reads as 0.
  QString marcas() {
    QStringList r;
    QSqlQuery q;
    EXPECT_TRUE(ligacao->query(q, QStringLiteral("SELECT NumRecibo, ExportRec FROM Recibos ORDER BY NumRecibo")));
    while (q.next())
      r << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
    return r.join(QLatin1Char(' '));
  }
  // Polls for up to three seconds, accepting a top-level J or one nested inside a top-level
  // widget, such as an MDI child. Returns null on timeout, so callers must check.
  template <class J> static J *aberta() {
    J *w = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QWidget *t : QApplication::topLevelWidgets())
            if ((w = qobject_cast<J *>(t)) || (w = t->findChild<J *>()))
              return true;
          return false;
        },
        3000);
    return w;
  }
  static void clica(QWidget *w, const char *nome) {
    auto *b = fluxo::controlo<QAbstractButton>(w, QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    // A disabled button would ignore the click and the test would fail later, further from the
    // cause.
    ASSERT_TRUE(b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  // The next save dialog answers with that path.
  static void gravaComo(const QString &caminho) {
    // The path is captured by value because the handler runs after this call returns, and it
    // answers every later dialog until replaced.
    CV2004CommonDlg::definirDialogoFicheiro([caminho](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = caminho;
      return true;
    });
  }

  // The dialog made the active one of the main window's area.
  static void activa(QMdiArea *mdi, QWidget *w) {
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr) << w->objectName().toStdString();
    mdi->setActiveSubWindow(sub);
    QApplication::processEvents();
  }
  void registaATransferenciaDoMes(ScriptedDialogs &dialogos, frmExportRecibos *w, int &primeira);
  void exportaAsLinhasNosTresFormatos(ScriptedDialogs &dialogos, frmExportRecibos *w, QTemporaryDir &pasta);
  // Needs the lines' button group already open, as exportaAsLinhasNosTresFormatos leaves it. Right
  // 77 is dropped for the old window and restored before the SEPA export.
  void escreveFicheirosEmEscudosESepa(ScriptedDialogs &dialogos, frmExportRecibos *w, QTemporaryDir &pasta);
  // Renaming ExportDetail makes the first cancellation fail; the name is restored before the
  // second, which clears the marks.
  void anulaATransferenciaRecusadaEDepoisAceite(ScriptedDialogs &dialogos, frmExportRecibos *w, int primeira);
  // Closes the window at the end, so w must not be used afterwards.
  void registaDeNovoComOutroNumero(ScriptedDialogs &dialogos, frmExportRecibos *w, int primeira);
  // Stores the view under 19101 (19100 plus face 1) before opening, so slip 101 comes first
  // instead of 103.
  void abreComVistaGuardada(frmExportRecibos *&w);
  void confirmaBarraTamanhoETeclas(frmExportRecibos *w);
  void confirmaVistaDasTransferenciasEPreencheNova(frmExportRecibos *w);
  void filtraRecibosPeloValorMostrado(frmExportRecibos *w);
  // Expects a progress maximum of 6, two for each of three slips, although the filter set in the
  // previous step left only two rows showing.
  void registaEAgrupaTransferencias(ScriptedDialogs &dialogos, frmExportRecibos *w);
  void correListagensDaTransferencia(ScriptedDialogs &dialogos, frmExportRecibos *w);
  void agrupaLinhasDaTransferencia(frmExportRecibos *w);
  void escolhePeriodoNosMapas(QMdiArea *mdi, frmImpRem *rem, frmImpProc *proc);
  void recarregaPeriodosECentraOsMapas(QMdiArea *mdi, frmImpRem *rem, frmImpProc *proc, frmImpExtractoFunc *extracto,
                                       frmImpRemRecibos *rr, frmImpPS2 *ps2);
  void mostraImagensEArrumaAsMolduras(QMdiArea *mdi, frmImpRem *rem, frmImpProc *proc, frmImpExtractoFunc *extracto,
                                      frmImpRemRecibos *rr, frmImpPS2 *ps2);
  void abreAjudaDasBarras(ScriptedDialogs &dialogos, QMdiArea *mdi, frmImpExtractoFunc *extracto, frmImpRemRecibos *rr);
  void imprimeDirectoNaImpressora(ScriptedDialogs &dialogos, QMdiArea *mdi, frmImpRem *rem, frmImpProc *proc,
                                  frmImpExtractoFunc *extracto, frmImpRemRecibos *rr);
  T::Ids ids;
  ConfigBase config;
};

} // namespace mainteste
