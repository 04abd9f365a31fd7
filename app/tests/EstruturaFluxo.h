/*
 * Drives the four windows through a live main window, so a test reads as a series of clerk's
 * actions. SetUp creates the tables, registers the windows and grants all four rights; the main
 * window itself is built by the first call that needs it. abreDoMenu then finds the opened window
 * and leaves it in janelaAberta, which the helpers for keys, boxes, lists and previews work on, so
 * it must come before them. The SQL helpers go straight to ligacao and check what the window
 * stored without passing through it.
 */
#pragma once
// The structure windows of the menu "Empresa" (work places, analytic centres,
// cost centres and establishments) opened from the real main window by a
// clerk holding their rights, over the year tables they read, on both engines.
#include "MainTestApoio.h"
#include "PreviaTeste.h"

#include "core/FormKitSchema.h"
#include "employees/EmployeesSchema.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "listings/ContextoImpressao.h"
#include "payroll/PayrollSchema.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/cls2004UserGab.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/EstruturaSchema.h"
#include "tables/TablesSchema.h"
#include "tables/frmTabCAnalitico.h"
#include "tables/frmTabCCusto.h"
#include "tables/frmTabEstabelecimento.h"
#include "tables/frmTabLocalTrab.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace mainteste {

// One window of the menu "Empresa": its entry, right and table.
struct JanelaEstrutura {
  // Position within the menu mnuOpTabEmp, as passed to frmMain::item.
  int entrada;
  // legenda is the menu's text and titulo the window's; they can differ, as in "Centros
  // Analiticos" and "Centros Analíticos". Both are read as UTF-8.
  const char *legenda, *titulo, *classe;
  int direito;
  // These names are spliced into SQL as they stand, so they must be plain identifiers.
  const char *tabela, *id, *codigo, *nome;
  void (*regista)();
};

// The order is part of the contract: tests pick windows by index (2 is the cost centres) and pair
// lists of expected values with it. Add new windows at the end.
inline const JanelaEstrutura kJanelas[] = {
    {9, "Locais de Trabalho", "Locais de Trabalho", frmTabLocalTrab::Classe, frmTabLocalTrab::DireitoLocais,
     "LocalTrabalho", "IdLocalTrabalho", "CodLocalTrabalho", "DescLocalTrabalho", frmTabLocalTrab::Regista},
    {13, "Centros Analiticos", "Centros Analíticos", frmTabCAnalitico::Classe,
     frmTabCAnalitico::DireitoCentrosAnaliticos, "CentroAnalitico", "IdCentroAnalitico", "CodCentroAnalitico",
     "DescCentroAnalitico", frmTabCAnalitico::Regista},
    {14, "Centros de Custo", "Centros de Custo", frmTabCCusto::Classe, frmTabCCusto::DireitoCentrosCusto, "CCusto",
     "IdCCusto", "CodCCusto", "DescCCusto", frmTabCCusto::Regista},
    {8, "Estabelecimentos", "Estabelecimentos", frmTabEstabelecimento::Classe,
     frmTabEstabelecimento::DireitoEstabelecimentos, "Estabelecimento", "IdEstabelecimento", "CodEstabelecimento",
     "DescEstabelecimento", frmTabEstabelecimento::Regista},
};

class EstruturaFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    // The schemas are registered before the catalogue is searched, since the result of ano.table
    // is dereferenced below without a check.
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    EstruturaSchema::registerSchema();
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const char *t : {"LocalTrabalho", "CCusto", "CentroAnalitico", "Funcionario", "Status", "Contrato",
                          "Movimento", "CodRemuneracoes", "Estabelecimento", "Freguesia", "TabCAE"}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(QLatin1String(t)), &erro))
          << t << erro.toStdString();
    }
    QString erro;
    // The table of saved views has its own definition, apart from the year catalogue's.
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    QSet<int> direitos;
    for (const JanelaEstrutura &j : kJanelas) {
      registadas << QString::fromLatin1(j.classe);
      j.regista();
      direitos << j.direito;
    }
    // A test that needs fewer rights assigns estado again.
    estado = utilizador(direitos);
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    impressao.AppEmpresa = QStringLiteral("Padaria Central, Lda.");
    impressao.Ano = QStringLiteral("2026");
    ContextoImpressao::definir(&impressao);
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
    // The inner SELECT needs no WHERE because Status holds just the one row inserted above. The
    // employee starts in no work place or centre; tests link him themselves.
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus) VALUES ('7', 'Rui Costa', "
         "(SELECT IdStatus FROM Status))");
  }
  void TearDown() override {
    janelaAberta = nullptr;
    desmontar();
    // The tools and the print context are global, so both are reset here; the context would
    // otherwise point into a destroyed fixture.
    RecordWindowTools::atual() = RecordWindowTools{};
    ContextoImpressao::definir(nullptr);
  }

  // A failed statement fails the test but returns only from exec, so the caller carries on.
  void exec(const QString &sql) { ASSERT_TRUE(ligacao->exec(sql)) << ligacao->lastError().toStdString(); }
  void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
  // The code is bound as a parameter, while table and column names have to be put into the text.
  // The deletion test expects an invalid QVariant when no row has the code.
  QVariant valor(const JanelaEstrutura &j, const QString &codigo, const QString &coluna) {
    return ligacao->scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(coluna, QLatin1String(j.tabela), QLatin1String(j.codigo)),
        {codigo});
  }
  int contagem(const JanelaEstrutura &j) {
    return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(j.tabela)).toInt();
  }

  frmMain &principal() {
    if (!janela) {
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    }
    return *janela;
  }
  void abreDoMenu(const JanelaEstrutura &j) {
    frmMain &m = principal();
    m.AjustaMenus(false);
    QAction *entrada = m.item(QStringLiteral("mnuOpTabEmp"), j.entrada);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QString::fromUtf8(j.legenda));
    EXPECT_TRUE(entrada->isVisible());
    entrada->trigger();
    QApplication::processEvents();
    // Cleared first, so that a window that failed to open is caught below instead of an earlier
    // one being used again.
    janelaAberta = nullptr;
    for (RecordWindow *w : m.findChildren<RecordWindow *>())
      if (w->windowTitle() == QString::fromUtf8(j.titulo))
        janelaAberta = w;
    ASSERT_NE(janelaAberta, nullptr) << j.classe;
    // Tests close the window through this parent.
    ASSERT_NE(qobject_cast<QMdiSubWindow *>(janelaAberta->parentWidget()), nullptr) << "a child of the main window";
  }
  // A missing control is recorded as a failure and returned as null, so check the result before
  // using it where the control may be absent.
  template <class T = QWidget> T *controlo(const QString &nome) {
    T *c = janelaAberta->findChild<T *>(nome);
    EXPECT_NE(c, nullptr) << nome.toStdString();
    return c;
  }
  QLineEdit *designacao() { return controlo<QLineEdit>(QStringLiteral("EcrTxt_0")); }
  LayoutGrid *funcionarios() { return controlo<LayoutGrid>(QStringLiteral("GridEX1")); }
  void carrega(const char *chave) {
    QAction *a = janelaAberta->Tecla(QString::fromLatin1(chave));
    ASSERT_NE(a, nullptr) << chave;
    ASSERT_TRUE(a->isEnabled()) << chave;
    a->trigger();
    QApplication::processEvents();
  }
  // Leaving the code box is what triggers the search. Mode 3 means a stored record is shown; an
  // unknown code would give 6, a new record, and fail here.
  void mostra(const QString &codigo) {
    if (!janelaAberta->FichaVisivel())
      carrega("FICHA");
    escreveCaixa(janelaAberta->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(janelaAberta->Modo(), 3) << codigo.toStdString();
  }
  std::vector<std::string> lista(const char *coluna) {
    std::vector<std::string> r;
    for (int i = 0; i < janelaAberta->Grelha()->rowCount(); ++i)
      r.push_back(janelaAberta->Grelha()->text(i, QString::fromLatin1(coluna)).toStdString());
    return r;
  }
  QString textoDaPrevia() {
    // The leading :: picks the global function, which this member of the same name hides. The
    // window is activated again afterwards so that later keystrokes reach it.
    const QString texto = ::textoDaPrevia(janelaAberta);
    janelaAberta->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janelaAberta->window()));
    return texto;
  }
  // Chooses the item of a combo whose text starts with `inicio`.
  // A look-up's entry chosen as a clerk would: the code typed in the look-up's
  // code box and the box left; a list without one, the first item that begins with `inicio`.
  void escolhe(QComboBox *c, const QString &inicio) {
    ASSERT_NE(c, nullptr);
    if (auto *codigo = janelaAberta->findChild<QLineEdit *>(c->objectName() + QStringLiteral("_Codigo"))) {
      escreveCaixa(codigo, inicio);
      saiCaixa();
      // The box must still hold the code after it is left, so pass the whole code here ("R01"),
      // not just its beginning.
      ASSERT_EQ(codigo->text(), inicio) << c->objectName().toStdString();
      return;
    }
    for (int i = 0; i < c->count(); ++i)
      if (c->itemText(i).startsWith(inicio)) {
        c->setFocus();
        c->setCurrentIndex(i);
        QApplication::processEvents();
        return;
      }
    FAIL() << "no item " << inicio.toStdString() << " in " << c->objectName().toStdString();
  }

  void confirmaCaixasEQuadrosDaFicha(QTabWidget *pastas);
  void confirmaColunasDaListaSemVista();
  ContextoImpressao impressao;
  // A QPointer, so it turns null by itself once the window is destroyed.
  QPointer<RecordWindow> janelaAberta;
};

} // namespace mainteste
