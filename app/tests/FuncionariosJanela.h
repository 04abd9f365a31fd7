/*
 * Builds the database in SetUp, then gives the tests short helpers over the open window. SetUp
 * goes from schema registration to tables, rows, window class and login; a test then calls abre
 * before any helper that reads tabela.
 */
#pragma once
// The employee window's tests on both engines: a year database with three
// employees nothing refers to, a clerk holding the employees' rights, the
// window opened from its menu entry.
#include "TabelaFluxo.h"

#include "employees/frmFichaFunc.h"
#include "payroll/PayrollSchema.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/grid/LayoutGrid.h"

#include <QApplication>
#include <QTabWidget>

namespace mainteste {

class FuncionariosJanela : public TabelaFluxo {
protected:
  // A failed ASSERT leaves SetUp at once, and the test body is then not run.
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    PayrollSchema::registerSchema();
    ModelosRecibo::registerSchema();
    frmFichaFunc::Configuracao(); // declares the tables the window looks up
    QString erro;
    ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    // Emptied ahead of preenche, which therefore starts with no rows in these tables.
    for (const char *t : {"CalendarioEmpresa", "CodRemuneracoes", "ConfigBase", "Contrato", "Periodo", "SegSocial",
                          "Status", "TipoFalta"})
      exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)).toUtf8().constData());
    EmpresaTeste::Opcoes o;
    o.funcionarios = 1;
    EmpresaTeste::Empresa empresa;
    ASSERT_TRUE(EmpresaTeste::preenche(*ligacao, o, empresa, erro)) << erro.toStdString();
    // Three employees nothing refers to.
    for (const char *t : {"Faltas", "Ferias", "PlanoFerias", "Movimento", "Premio", "Cadastro", "Remuneracoes",
                          "Descontos", "Recibos", "RecibosReclass", "Reclassificado", "Funcionario"})
      if (ligacao->tableExists(QLatin1String(t)))
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)).toUtf8().constData());
    // Only number, name and place are given; tests needing another column set it themselves.
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, LocaPessoa) VALUES ('901', 'Ana Lopes', 'Porto'), "
         "('902', 'Rui Dias', 'Braga'), ('903', 'Eva Reis', 'Faro')");
    registadas << QString::fromLatin1(frmFichaFunc::Classe);
    frmFichaFunc::Regista();
    entraComo({57, 58, 59});
  }
  void abre() { abreDoMenu("mnuOpFunc", 2, "Fichas de &Funcionários"); }
  // Empty when the grid has no current row.
  QString linhaActual() {
    LayoutGrid *g = tabela->Grelha();
    return g->currentRow() < 0 ? QString() : g->text(g->currentRow(), QStringLiteral("NumPessoa"));
  }
  // Asks the database, not the grid, so after GRAVAR it shows that the row was stored.
  bool existe(const char *numero) {
    return ligacao
               ->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE NumPessoa = ?"),
                        {QString::fromLatin1(numero)})
               .toInt() > 0;
  }
  // Counts from 0: pasta(1) brings up the second tab.
  void pasta(int i) { controlo<QTabWidget>("EcrTab")->setCurrentIndex(i); }
  // Focus inside a child counts too, such as the line edit within a spin box; w must not be null.
  static bool foco(QWidget *w) {
    QWidget *f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
  }
  // The answer is queued before the click that raises the question; nothing left pending proves it
  // was asked.
  void confirmaEliminacao(ScriptedDialogs &d) {
    d.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
    carrega("ELIMINAR");
    EXPECT_EQ(d.pending(), 0);
  }
};

} // namespace mainteste
