/*
 * Builds a company with the slips of one pay period and gives the tests the steps they share on
 * the slip window. SetUp registers the window without opening it, so a test can change rows with
 * SQL first and then call abre, which sets the panel pointer the card helpers use. Helpers that
 * press keys or type work through the window, while those that query read the database, so a test
 * can hold one against the other.
 */
#pragma once
// The pay-slip window opened from the register on a period generated as the
// pay-run dialog generates it, with the steps its tests share: a slip's card
// from its list row, a tab chosen, a cell typed as a clerk types it, the
// stored lines of a slip as text and a button of the side bar pressed.
#include "CelulasRecibo.h"
#include "JanelaRecibosFixture.h"
#include "UtilizadorTeste.h"
#include "core/FormKitSchema.h"
#include "forms/GrelhaDetalhe.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/FrmAltFuncRec.h"
#include "payslips/LinhasRecibo.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/frmEditRecibo.h"
#include "payslips/frmFiltraImpressao.h"
#include "payslips/frmRecibos.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace FichaRecibosTeste {

using frmRecibos::PainelRecibos;
// March 2026 in the titles the tests expect; slips are moved to period 4 when this one has to be
// empty.
constexpr int kPeriodo = 3;

class FichaRecibos : public RegistoJanela<JanelaRecibosTest> {
protected:
  void SetUp() override {
    ModelosRecibo::registerSchema(); // the print models the print commands read
    RegistoJanela<JanelaRecibosTest>::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it is checked here
    // before anything is generated.
    if (IsSkipped() || HasFatalFailure())
      return;
    QString erroGeracao;
    // The count generated must be e.comRecibo, which tests later expect as the list's row count.
    ASSERT_EQ(CelulasRecibo::geraPeriodo(ctx, kPeriodo, erroGeracao), e.comRecibo) << erroGeracao.toStdString();
    registerFormKitSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(
        *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Layout")), &erro))
        << erro.toStdString();
    frmRecibos::Regista();
    classesRegistadas << QStringLiteral("frmRecibos");
  }

  void abre() {
    abreDoRegisto("frmRecibos", QSize(1000, 700));
    p = janela->Parte<PainelRecibos>();
    ASSERT_NE(p, nullptr);
  }
  // The card of a slip, from its row of the list.
  void mostraRecibo(int numero) {
    // FICHA pressed on the card turns back to the list, so the list has to be showing first.
    // LISTAR asks about unsaved edits, so a caller with any must script the answer.
    if (janela->FichaVisivel())
      tecla("LISTAR")->trigger();
    bool achou = false;
    for (int r = 0; r < janela->Grelha()->rowCount() && !achou; ++r)
      if (janela->Grelha()->value(r, QStringLiteral("NumRecibo")).toInt() == numero) {
        janela->Grelha()->setCurrentRow(r);
        achou = true;
      }
    // The search covers the rows the list last read: a slip changed by SQL may need REFRESCAR
    // first.
    ASSERT_TRUE(achou) << numero;
    tecla("FICHA")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(janela->FichaVisivel());
    ASSERT_EQ(p->NumRecibo(), numero);
  }
  // Queried at each call, so once that slip is deleted the next call gives another number; keep
  // the result in a constant.
  int primeiroRecibo() {
    return conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos WHERE NumPeriodo = ?"), {kPeriodo});
  }
  int idDe(int numero) { return conta(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {numero}); }
  // The stored state, which can differ from the card's: after a pay edit annuls a processed slip
  // this gives 0 while p->EstadoRecibo() is still 1.
  int estadoDe(int numero) {
    return conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE NumRecibo = ?"), {numero});
  }
  // The title must match exactly, trailing space included, as in "Funcionário "; with no match the
  // current tab stays.
  void pasta(const QString &nome) {
    auto *tabs = controlo<QTabWidget>(QStringLiteral("EcrTab"));
    for (int t = 0; t < tabs->count(); ++t)
      if (tabs->tabText(t) == nome)
        tabs->setCurrentIndex(t);
    QApplication::processEvents();
  }
  // False means the cell could not be typed in; a value typed and then refused with a message,
  // such as "12a", still gives true.
  bool escreveCelula(LayoutGrid *g, int linha, int coluna, const QString &texto) {
    return CelulasRecibo::escreve(g, linha, coluna, texto);
  }
  // The notices a typed cell brings (each acknowledged), the editor then left with Escape.
  QList<ScriptedDialogs::Shown> avisosAoEscrever(LayoutGrid *g, int linha, int coluna, const QString &texto) {
    ScriptedDialogs dialogos;
    dialogos.acknowledge();
    EXPECT_TRUE(escreveCelula(g, linha, coluna, texto));
    if (QWidget *f = QApplication::focusWidget())
      QTest::keyClick(f, Qt::Key_Escape);
    QApplication::processEvents();
    return dialogos.messages();
  }
  int linhaDe(LayoutGrid *g, int coluna, const QString &codigo) { return CelulasRecibo::linhaDe(g, coluna, codigo); }
  // Type 0 is pay and 1 discounts. A line reads "1 AF 10 2.50 0.00 40.00 100.00" and then its
  // coefficient: 2.5 days at 40 make 100.
  QString linhasGuardadas(int idRecibo, int tipo) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT L.NumLinhaRem, C.CodRem, L.VALBASE, L.QtDias, L.QTHoras, "
                                           "L.ValorUnit, L.ValorEfectivo, L.Coeficiente FROM RemReciboRecl L JOIN "
                                           "CodRemuneracoes C ON C.IdCodRem = L.IdCodRem WHERE L.IdRecibo = ? AND "
                                           "L.TipoRem = ? ORDER BY L.NumLinhaRem"),
                            {idRecibo, tipo}));
    QStringList t;
    while (q.next())
      t << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
               .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                    Money::fromVariant(q.value(3)).toString(2), Money::fromVariant(q.value(4)).toString(2),
                    Money::fromVariant(q.value(5)).toString(2), Money::fromVariant(q.value(6)).toString(2),
                    Money::fromVariant(q.value(7)).toString(2));
    return t.join(QStringLiteral(" | "));
  }
  // The click runs the command before returning, so dialog answers must be scripted beforehand.
  void barra(const char *grupo, const char *chave) {
    janela->Barra()->setCurrentGroup(QString::fromLatin1(grupo));
    QApplication::processEvents();
    auto *b = janela->findChild<QAbstractButton *>(
        ButtonBar::itemButtonName(QString::fromLatin1(grupo), QString::fromLatin1(chave)));
    ASSERT_NE(b, nullptr) << chave;
    b->click();
    QApplication::processEvents();
  }

  PainelRecibos *p = nullptr;
};

} // namespace FichaRecibosTeste
