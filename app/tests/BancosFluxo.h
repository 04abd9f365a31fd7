#pragma once
// What the flow tests of the banks share: a logged-in main window over a
// year holding a bank (CGD) with one branch (0001 Sede, stamped by ANA) and
// an employee of that bank, the clerk RUI holding the banks' right, the
// window opened from "&Tabelas" > "Instituições" > "Bancos/ Agências de
// Bancos", its branch grid typed and read.
#include "LarguraDeclarada.h"
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/RotinasMensagem.h"
#include "employees/EmployeesSchema.h"
#include "forms/ConstrutorFicha.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "listings/frm2004Preview.h"
#include "platform/grid/GridDataModel.h"
#include "shell/cls2004UserGab.h"
#include "tables/AgenciasBanco.h"
#include "tables/BancosSchema.h"
#include "tables/TablesSchema.h"
#include "tables/frmTab06Banco.h"

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <map>

namespace mainteste {

class BancosFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    TablesSchema::registerSchema();
    BancosSchema::registerSchema();
    EmployeesSchema::registerSchema();
    if (!monta({"Banco", "AgenciaBanco", "Conta", "Funcionario", "Status"}, frmTab06Banco::Classe,
               frmTab06Banco::Regista, {frmTab06Banco::DireitoBancos}))
      return;
    if (HasFatalFailure())
      return;
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
    exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('CGD', 'Caixa Geral de Depositos')");
    exec("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco, ControloUser) VALUES "
         "((SELECT IdBanco FROM Banco), '0001', 'Sede', 'ANA')");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdBanco, IdStatus) VALUES ('7', 'Rui Costa', "
         "(SELECT IdBanco FROM Banco), (SELECT IdStatus FROM Status))");
  }

  void abreDoMenu() { TabelaFluxo::abreDoMenu("mnuOpTabInst", 4, "Bancos/ Agências de Bancos"); }
  LayoutGrid *agencias() { return controlo<LayoutGrid>("GridDetalhes"); }
  QVariant banco(const char *codigo, const char *coluna) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM Banco WHERE CodBanco = ?").arg(QLatin1String(coluna)),
                           {QLatin1String(codigo)});
  }
  int contagem(const char *tabela) {
    return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
  }
  // "code designation user" of a bank's stored branches, by code.
  std::vector<std::string> guardadas(const char *codigo) {
    QSqlQuery q;
    EXPECT_TRUE(ligacao->query(q,
                               QStringLiteral("SELECT A.CodAgenciaBanco, A.DescAgenciaBanco, A.ControloUser FROM "
                                              "AgenciaBanco AS A INNER JOIN Banco AS B ON A.IdBanco = B.IdBanco "
                                              "WHERE B.CodBanco = ? ORDER BY A.CodAgenciaBanco"),
                               {QLatin1String(codigo)}));
    std::vector<std::string> r;
    while (q.next())
      r.push_back(QStringLiteral("%1 %2 %3")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                      .trimmed()
                      .toStdString());
    return r;
  }
  // "code designation" of the grid's rows, up to the last filled one (the blank rows after it left out).
  std::vector<std::string> naGrelha() {
    std::vector<std::string> r;
    for (int i = 0; i < agencias()->rowCount(); ++i)
      r.push_back((agencias()->text(i, QStringLiteral("CodAgenciaBanco")) + QLatin1Char(' ') +
                   agencias()->text(i, QStringLiteral("DescAgenciaBanco")))
                      .trimmed()
                      .toStdString());
    while (!r.empty() && r.back().empty())
      r.pop_back();
    return r;
  }
  // The rows the branch grid's height holds.
  int cabemNaGrelha() {
    QTreeView *v = agencias()->tableView();
    const int altura =
        v->visualRect(v->model()->index(0, agencias()->columnIndex(QStringLiteral("CodAgenciaBanco")))).height();
    return altura > 0 ? v->viewport()->height() / altura : 0;
  }
  QWidget *editorAberto() { return TabelaFluxo::editorAberto(agencias()); }
  void escreveCelula(int linha, const char *coluna, const QString &texto) {
    TabelaFluxo::escreveCelula(agencias(), linha, coluna, texto);
  }
  void teclaNaGrelha(int linha, Qt::Key tecla) {
    QTreeView *v = agencias()->tableView();
    v->setFocus();
    v->setCurrentIndex(v->model()->index(linha, agencias()->columnIndex(QStringLiteral("CodAgenciaBanco"))));
    agencias()->setCurrentRow(linha);
    QTest::keyClick(v, tecla);
    QApplication::processEvents();
  }
  // The pages of the card's preview of the branches (the grid's own preview window), which is then closed.
  QString textoDaPreviaDasAgencias() {
    frm2004Preview *previa = nullptr;
    for (int i = 0; i < 300 && !(previa = tabela->findChild<frm2004Preview *>()); ++i)
      QTest::qWait(10);
    EXPECT_NE(previa, nullptr) << "no preview";
    if (!previa)
      return QString();
    ReportPreviewWidget *pagina = previa->grPrev();
    if (!pagina->isLoaded()) {
      QSignalSpy pronto(pagina, &ReportPreviewWidget::loadFinished);
      EXPECT_TRUE(pronto.wait(30000));
    }
    QStringList textos;
    for (const ReportPage &p : pagina->document().pages)
      textos << p.texts();
    previa->close();
    delete previa;
    QApplication::processEvents();
    tabela->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
    return textos.join(QLatin1Char('|'));
  }
  void criaBancoComAgencias(ScriptedDialogs &dialogos);
  void alteraOBancoERetiraAgenciaLivre(ScriptedDialogs &dialogos);
  void listaEEliminaQuandoLivre(ScriptedDialogs &dialogos);
};

} // namespace mainteste
