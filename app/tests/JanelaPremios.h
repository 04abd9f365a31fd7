#pragma once
// The prize window as the flow tests of the prizes drive it: opened from
// "Funcionários" > "Movimentos" > "&Prémios" with its period picker
// accepted, a new prize for an employee, the cells of its line grid typed as
// the clerk types them, and the card's mode as the clerk sees it.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"

#include "employees/frmPremios.h"
#include "forms/EscolhaPeriodo.h"
#include "forms/GrelhaDetalhe.h"
#include "payroll/PayrollSchema.h"
#include "payslips/tests/CelulasRecibo.h"
#include "platform/grid/LayoutGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <array>

namespace mainteste {

// The prize window as a clerk works it: opened from its menu entry with its
// period picker accepted, and the cells of its line grid typed.
class JanelaPremios : public TabelaFluxo {
protected:
  // The prize window's tables on the test's engine, March 2026 open, three
  // remuneration codes, a prize class of two lines and employee 7 in it.
  void montaPremios() {
    PayrollSchema::registerSchema();
    if (!monta({"Premio"}, frmPremios::Classe, frmPremios::Regista, {}))
      return;
    if (HasFatalFailure())
      return;
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const QString &t : ano.tableNames()) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(t), &erro)) << erro.toStdString();
    }
    exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, AbertoPeriodo, ActivoPeriodo) "
         "VALUES (3, 'Março', '2026-03-01', '2026-03-31', 1, 1)");
    exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem) VALUES (20, 'PA', 'Prémio de produção')");
    exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem) VALUES (21, 'BON', 'Bónus')");
    exec("INSERT INTO CodRemuneracoes (IdCodRem, CodRem, DescCodRem) VALUES (22, 'FORA', 'Outro')");
    exec("INSERT INTO ClasseF (IdClasseF, CodClasseF, DescClasseF, IdRemResumo) VALUES (1, 'A', 'Produção', 20)");
    exec("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (1, 20, 10)");
    exec("INSERT INTO ClasseFLin (IdClasseF, IdRemCLF, PUnitCLF) VALUES (1, 21, 2.5)");
    exec("INSERT INTO Status (IdStatus, CodStatus, DescStatus, ProcessaStatus) VALUES (1, 'AC', 'Activo', '0')");
    exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES (1, '7', 'Ana Lopes', "
         "1, 1)");
  }
  // The employee picked in the card's picker as the clerk does: the picker
  // entered, his number typed over its "number - name" rows.
  void escolheFuncionario(const QString &numero) {
    auto *lista = controlo<QComboBox>("EcrFuncionario");
    ASSERT_NE(lista, nullptr);
    lista->setFocus();
    QApplication::processEvents();
    // A search typed in a list goes on from the keys typed just before it.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(lista, numero);
    QApplication::processEvents();
    ASSERT_TRUE(lista->currentText().startsWith(numero + QStringLiteral(" - "))) << numero.toStdString();
  }
  // From "Funcionários" > "Movimentos" > "&Prémios", the picker `dialogo` accepted as it comes up.
  void abrePremios(const char *dialogo) {
    // The common picker only where no test before left the reclassification's defined.
    if (QByteArray(dialogo) == "frmSelPeriodo")
      EscolhaPeriodo::define(QStringLiteral("frmPeriodoReclass"), {});
    fluxo::respondeModal(dialogo, "botao_0");
    abreDoMenu("mnuOpFuncMov", 3, "&Prémios");
    if (HasFatalFailure())
      return;
    for (int i = 0; i < 100 && QApplication::activeModalWidget(); ++i)
      QTest::qWait(10);
    QTest::qWait(100);
    tabela->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
  }
  int conta(const char *sql) { return ligacao->scalar(QString::fromUtf8(sql)).toInt(); }
  LayoutGrid *linhas() { return tabela->Detalhe(0)->Grelha(); }
  // A cell typed as the clerk does: Enter opens its editor, the text, Enter.
  // The editor Enter opens on the cell; null when none opened.
  QWidget *abreEditor(int linha, const char *coluna) {
    QTreeView *v = linhas()->tableView();
    v->setFocus();
    linhas()->setCurrentColumn(QString::fromLatin1(coluna));
    linhas()->setCurrentRow(linha);
    QApplication::processEvents();
    QTest::keyClick(v, Qt::Key_Return);
    QApplication::processEvents();
    QWidget *editor = QApplication::focusWidget();
    return editor == v ? nullptr : editor;
  }
  void escreve(int linha, const char *coluna, const QString &texto) {
    QWidget *editor = abreEditor(linha, coluna);
    ASSERT_NE(editor, nullptr) << "no editor on " << coluna;
    CelulasRecibo::digita(editor, texto);
    QApplication::processEvents();
  }
  // The editor Enter moved to left with Escape.
  static void sai() {
    CelulasRecibo::tecla(Qt::Key_Escape);
    QApplication::processEvents();
  }
  // A cell typed, then left where Enter led.
  void poe(int linha, const char *coluna, const QString &texto) {
    escreve(linha, coluna, texto);
    if (!HasFatalFailure())
      sai();
  }
  // A new prize for the employee of that number, his card open to its lines:
  // NOVO where it is on (the list, a processed prize), else picked over the one shown.
  void novoPremio(const QString &numero) {
    if (tabela->Tecla(QStringLiteral("NOVO"))->isEnabled())
      carrega("NOVO");
    escolheFuncionario(numero);
    if (HasFatalFailure())
      return;
    abre();
    ASSERT_EQ(tabela->Modo(), 6);
  }
  // The window opened from its menu, then a new prize for that employee.
  void abreNovoPremio(const QString &numero) {
    abrePremios("frmSelPeriodo");
    if (!HasFatalFailure())
      novoPremio(numero);
  }
  // The card's mode as the clerk sees it: "&Gravar", "&Anular", "&Eliminar",
  // "&Novo" on or off (their keys alike), the status text, and whether the
  // lines and the employee's picker with its "Abrir" take input.
  QString modo() {
    QString t;
    for (int i = 0; i < 4; ++i) {
      const bool on = tabela->Botao(i)->isEnabled();
      EXPECT_EQ(on,
                tabela->Tecla(QString::fromLatin1(std::array{"GRAVAR", "ANULAR", "ELIMINAR", "NOVO"}[i]))->isEnabled())
          << i;
      t += on ? QLatin1Char('1') : QLatin1Char('0');
    }
    const bool escolhe = tabela->Codigo()->isEnabled();
    EXPECT_EQ(escolhe, controlo<QPushButton>("Btn_Go")->isEnabled());
    // Lines that take changes show their text in the colour of button texts, else of button shadows.
    const QPalette cores = linhas()->tableView()->palette();
    const bool abertas = cores.color(QPalette::Text) != cores.color(QPalette::Dark);
    return t + QLatin1Char(' ') + tabela->TextoOperacao() + (abertas ? " linhas" : "") + (escolhe ? " escolhe" : "");
  }
  void abre() {
    QTest::mouseClick(controlo<QPushButton>("Btn_Go"), Qt::LeftButton);
    QApplication::processEvents();
  }
};

} // namespace mainteste
