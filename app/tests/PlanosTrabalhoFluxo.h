#pragma once
// What the flow tests of the work plans and the overtime share: a company
// whose employee 1 has no plan for March, two cost centres (ADM and PROD),
// the employee menu's plan and overtime windows opened on the real main
// window, their controls chosen and clicked as the clerk does, and the plan's
// lines as stored.
#include "FluxoApoio.h"
#include "MainTestApoio.h"
#include "ReclassificacaoApoio.h"
#include "ServidorListagemTeste.h"

#include "core/FormKitSchema.h"
#include "core/cls2004ViewGrelha.h"
#include "costs/ReclassificacaoSchema.h"
#include "costs/frmFazReclass.h"
#include "costs/frmReclass2005.h"
#include "employees/HorasExtra.h"
#include "employees/frmDiarioMov.h"
#include "employees/frmRHextras.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "listings/ImpressaoGrelha.h"
#include "listings/ListingsSchema.h"
#include "listings/ar2004Mapas.h"
#include "listings/tests/DesenhoExemplo.h"
#include "payroll/ConfigBase.h"
#include "payroll/frmSelPeriodo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "payslips/tests/PlanosTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <tuple>
namespace mainteste {
namespace planostrabalho {

constexpr int kPeriodo = 3;
constexpr int kPessoa = 1;
constexpr int kADM = 1, kPROD = 2;

class PlanosTrabalhoFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (GetParam() == DbEngine::PostgreSQL && qEnvironmentVariableIsEmpty("QV_TEST_PG"))
      GTEST_SKIP() << "QV_TEST_PG not set";
    if (!montar(GetParam()))
      return;
    if (HasFatalFailure())
      return;
    reclassificacao::preparaEmpresa(*ligacao, 6, kPeriodo, e);
    if (HasFatalFailure())
      return;
    // The employee starts the month with no plan, no absence and no holiday.
    for (const char *sql : {"DELETE FROM DiarioMov WHERE IdDiario IN (SELECT IdDiario FROM Diario WHERE IdPessoa = 1)",
                            "DELETE FROM Diario WHERE IdPessoa = 1", "DELETE FROM Faltas WHERE IdPessoa = 1",
                            "DELETE FROM Ferias WHERE IdPessoa = 1"})
      ASSERT_TRUE(ligacao->exec(QString::fromLatin1(sql))) << ligacao->lastError().toStdString();
    EmpresaTeste::contexto(ctx, *ligacao, sessao.LigacaoAno);
    sessao.Configuracao = &ctx.Configuracao;
    for (const char *c : {frmFazReclass::Classe, frmDiarioMov::Classe, frmRHextras::Classe})
      registadas << QString::fromLatin1(c);
    frmFazReclass::Regista();
    frmDiarioMov::Regista();
    frmRHextras::Regista();
    // The clerk may reclassify (70), keep overtime (80) and work plans (81).
    estado = utilizador({69, 70, 80, 81});
    frmMain &m = cria();
    m.resize(1200, 800);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
  }
  void TearDown() override { desmontar(); }
  int conta(const QString &sql, const QVariantList &p = {}) {
    const QVariant v = ligacao->scalar(sql, p);
    EXPECT_TRUE(v.isValid()) << ligacao->lastError().toStdString() << " in " << sql.toStdString();
    return v.toInt();
  }
  template <class T> static T *aberta() {
    T *w = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QWidget *t : QApplication::topLevelWidgets())
            if ((w = qobject_cast<T *>(t)) || (w = t->findChild<T *>()))
              return true;
          return false;
        },
        3000);
    return w;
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
  // Hours typed in a day's cell (dia 1 to 14) of the overtime grid and confirmed.
  static void escreveHoras(frmRHextras *h, int linha, int dia, const QString &texto) {
    auto *ed =
        qobject_cast<QLineEdit *>(reclassificacao::editaCelula(h->Grelha(), linha, frmRHextras::ChaveHoras(dia)));
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    QTest::keyClicks(ed, texto);
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
  }
  // The overtime grid's line of an employee (-1: none).
  static int linhaDe(const LayoutGrid *g, int pessoa) {
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->text(r, QStringLiteral("IDP")).toInt() == pessoa)
        return r;
    return -1;
  }
  // A day's cell of the plan grid opened by F2 (Enter there moves on); none: no editor.
  static QWidget *abreDia(LayoutGrid *g, int linha, const QString &coluna) {
    return reclassificacao::editaCelula(g, linha, coluna, Qt::Key_F2);
  }
  // "Plano de Trabalho" from the menu, the employee's plan of the period chosen.
  void abrePlano(frmDiarioMov *&w) {
    janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 1);
    w = aberta<frmDiarioMov>();
    ASSERT_NE(w, nullptr);
    escolhe(w, "EcrCombo_0", kPeriodo);
    fluxo::controlo<QCheckBox>(w, QStringLiteral("chkActivo"))->setChecked(false);
    escolhe(w, "EcrCombo_1", kPessoa);
    clica(w, "btSelect");
    ASSERT_EQ(w->Modo(), 2);
  }
  // "Horas Extras" from the menu, the fortnight of a cost centre searched.
  void pesquisaHoras(frmRHextras *&h, int ccusto, const QDate &inicio) {
    janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 2);
    h = aberta<frmRHextras>();
    ASSERT_NE(h, nullptr);
    escolhe(h, "EcrCCusto", ccusto);
    fluxo::controlo<QDateEdit>(h, QStringLiteral("EcrDataIni"))->setDate(inicio);
    clica(h, "OKButton");
    ASSERT_EQ(h->Modo(), 1);
  }
  // The plan lines of the employee as "day:TodoDiaMov:IdCCusto".
  QStringList linhasPlano() {
    QStringList l;
    QSqlQuery q = ligacao->query(QStringLiteral("SELECT D.DtDiario, M.TodoDiaMov, M.IdCCusto FROM Diario D INNER JOIN "
                                                "DiarioMov M ON M.IdDiario = D.IdDiario WHERE D.IdPessoa = ? AND "
                                                "M.TipoDiaMov = 0 ORDER BY D.DtDiario, M.TodoDiaMov"),
                                 {kPessoa});
    while (q.next())
      l << QStringLiteral("%1:%2:%3")
               .arg(q.value(0).toString().right(2))
               .arg(q.value(1).toInt())
               .arg(q.value(2).toInt());
    return l;
  }

  // The steps of a month planned with overtime, then reclassified.
  void marcaPlanoDoMes(frmDiarioMov *w, const QList<QDate> &uteis);
  void reabrePlanoGuardado(frmDiarioMov *w, const QList<QDate> &uteis);
  void escreveHorasExtra(const QList<QDate> &uteis);
  void reclassificaPlanoEHoras();

  // The steps of the work-plan window's ways.
  void guardaVistaDeUmFuncionario(const QString &numero);
  void confirmaFacesDaJanelaDoPlano(frmDiarioMov *w);
  void confirmaTeclasDaFicha(frmDiarioMov *w, QWidget *centro);
  void gravaPlanoPerguntandoAoSair(ScriptedDialogs &dialogos, frmDiarioMov *w, QWidget *centro,
                                   const QList<QDate> &uteis);
  void confirmaListaDepoisDeGravar(frmDiarioMov *w, const QString &numero);
  void escolheOutroPeriodo(frmDiarioMov *w);

  // The steps of the overtime window's modes.
  void confirmaTitulosEDicas(frmRHextras *h);
  void pesquisaSemCalendario(frmRHextras *h, const QList<QDate> &uteis, QCheckBox *activos, QComboBox *pessoas);
  void confirmaTeclasDasLinhasEColunasFixas(frmRHextras *h);
  void anulaAsHorasEscritas(frmRHextras *h, int linha);

  EmpresaTeste::Empresa e;
  PayrollContext ctx;
};

} // namespace planostrabalho
} // namespace mainteste
