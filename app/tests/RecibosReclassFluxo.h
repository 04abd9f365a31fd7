#pragma once
// What the flow tests of the reclassified slips share: a company of 40
// employees over the year's catalogue with the saved grid views, two cost
// centres and an analytic centre, employee 1's open slip 42 of March with one
// line on the workshop and employee 2's processed slip 43; the windows of the
// slips, their consultation and their map registered for a clerk holding
// their rights; the main window's menu entry, the slip's card and its lines'
// cells typed as the clerk does.
#include "FluxoApoio.h"
#include "MainTestApoio.h"
#include "ReclassificacaoApoio.h"

#include "core/FormKitSchema.h"
#include "core/frm07MudaData.h"
#include "costs/ReclassSchema.h"
#include "costs/frmConsultaReclassificacoes.h"
#include "costs/frmImpMapaReclass.h"
#include "costs/frmPeriodoReclass.h"
#include "costs/frmReclass2005.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindowTools.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsPeriodo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <functional>
#include <memory>
#include <utility>

namespace mainteste {
namespace recibosreclass {

using frmReclass2005::Chave;

class RecibosReclassFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  // The one preview window open (none: nullptr), after the events pending.
  static QWidget *previa() {
    QApplication::processEvents();
    QWidget *achada = nullptr;
    int abertas = 0;
    for (QWidget *t : QApplication::topLevelWidgets())
      if (t->objectName() == QLatin1String("frm2004Preview") && t->isVisible()) {
        achada = t;
        ++abertas;
      }
    EXPECT_LE(abertas, 1);
    return achada;
  }
  // The preview's title line `i` ("?" when it has none).
  static QString titulo(QWidget *p, int i) {
    auto *t = p->findChild<QLineEdit *>(QStringLiteral("TxtTitulo_%1").arg(i));
    return t ? t->text() : QStringLiteral("?");
  }
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    if (HasFatalFailure())
      return;
    PayrollSchema::registerSchema();
    ReclassSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
    // The saved grid views live in the main database, here the same one.
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    for (const char *t : {"CalendarioEmpresa", "CodRemuneracoes", "ConfigBase", "Contrato", "Periodo", "SegSocial",
                          "Status", "TipoFalta", "CategoriaProf"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))))
          << ligacao->lastError().toStdString();
    EmpresaTeste::Opcoes o;
    o.funcionarios = 40;
    o.periodo = 3;
    ASSERT_TRUE(EmpresaTeste::preenche(*ligacao, o, empresa, erro)) << erro.toStdString();
    vb = empresa.idCodigo[EmpresaTeste::CodVencimento];
    exec("UPDATE ConfigBase SET NumUltRecibo = 57 WHERE IdConf = 1");
    exec("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto) VALUES (7, 'C07', 'Oficina')");
    exec("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto) VALUES (8, 'C08', 'Armazém')");
    exec("INSERT INTO CentroAnalitico (IdCentroAnalitico, CodCentroAnalitico, DescCentroAnalitico) "
         "VALUES (3, 'A3', 'Projecto')");
    // Employee 1's slip 42 of March, produced with one line on the workshop.
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPessoa, NomePessoa, NumPeriodo, "
                       "DataIniPeriodo, DataFimPeriodo, EstadoRecibo, TipoRecibo, Registo) VALUES (42, 1, '1', "
                       "'X', 3, '2026-03-01', '2026-03-31', 0, 0, '2026-03-31')")));
    idRecibo =
        ligacao->scalar(QStringLiteral("SELECT IdReciboReclass FROM RecibosReclass WHERE NumRecibo = 42")).toInt();
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Reclassificado (IdReciboReclass, IdPessoa, CodPessoa, NumRecibo, NumPeriodo, "
                       "IdCodRem, CodRem, IdCCusto, IdCategoria, NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, "
                       "Registo, ControloUser, ControloData, DataRecibo) VALUES (?, 1, '1', 42, 3, ?, 'VB', 7, 0, "
                       "10, 80, 50, 500, '2026-03-02', 'ANA', '2026-03-02', '2026-03-31')"),
        {idRecibo, vb}));
    // Slip 43 of employee 2, already processed.
    exec("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPessoa, NomePessoa, NumPeriodo, EstadoRecibo, "
         "TipoRecibo) VALUES (43, 2, '2', 'Y', 3, 1, 1)");
    registadas << QString::fromLatin1(frmReclass2005::Classe)
               << QString::fromLatin1(frmConsultaReclassificacoes::Classe)
               << QString::fromLatin1(frmImpMapaReclass::Classe);
    frmReclass2005::Regista();
    frmConsultaReclassificacoes::Regista();
    frmImpMapaReclass::Regista();
    estado = utilizador({70, 71});
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
  }
  void TearDown() override { desmontar(); }
  void exec(const char *sql) {
    ASSERT_TRUE(ligacao->exec(QString::fromUtf8(sql))) << ligacao->lastError().toStdString();
  }
  QStringList linhas() {
    QSqlQuery q;
    EXPECT_TRUE(ligacao->query(q,
                               QStringLiteral("SELECT CodRem, IdCCusto, IdCategoria, NDiasRecl, NHorasRecl, VUniRecl, "
                                              "VTotalRecl, NumRecibo, ControloUser FROM Reclassificado WHERE "
                                              "IdReciboReclass = ? ORDER BY IdRecl"),
                               {idRecibo}));
    QStringList r;
    while (q.next())
      r << QStringLiteral("%1 cc%2 ca%3 %4d %5h %6 %7 n%8 %9")
               .arg(q.value(0).toString().trimmed())
               .arg(q.value(1).toInt())
               .arg(q.value(2).toInt())
               .arg(Money::fromVariant(q.value(3)).toString(2), Money::fromVariant(q.value(4)).toString(2),
                    Money::fromVariant(q.value(5)).toString(2), Money::fromVariant(q.value(6)).toString(2))
               .arg(q.value(7).toInt())
               .arg(q.value(8).toString().trimmed());
    return r;
  }
  // Opens the editor of a cell with Enter, as the clerk does.
  QWidget *editaCelula(LayoutGrid *g, int linha, frmReclass2005::Coluna c) {
    QWidget *editor = reclassificacao::editaCelula(g, linha, Chave(c));
    EXPECT_NE(editor, nullptr) << "no editor for column " << int(c);
    return editor;
  }
  void escolhe(LayoutGrid *g, int linha, frmReclass2005::Coluna c, const QString &texto) {
    auto *b = qobject_cast<QComboBox *>(editaCelula(g, linha, c));
    ASSERT_NE(b, nullptr);
    b->setCurrentIndex(b->findText(texto));
    ASSERT_GE(b->currentIndex(), 0) << texto.toStdString();
    QTest::keyClick(b, Qt::Key_Return);
    QApplication::processEvents(); // the editor hands its value over once back in the loop
  }
  void escreveCelula(LayoutGrid *g, int linha, frmReclass2005::Coluna c, const QString &texto) {
    auto *t = qobject_cast<QLineEdit *>(editaCelula(g, linha, c));
    ASSERT_NE(t, nullptr);
    t->selectAll();
    QTest::keyClicks(t, texto);
    QTest::keyClick(t, Qt::Key_Return);
    QApplication::processEvents();
  }
  QString texto(LayoutGrid *g, int linha, frmReclass2005::Coluna c) { return g->text(linha, Chave(c)); }
  // The main window shown, and its menu entry with the caption the clerk sees.
  QAction *entradaMenu(const QString &menu, int indice, const QString &legenda) {
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
    QAction *entrada = m.item(menu, indice);
    EXPECT_NE(entrada, nullptr);
    if (entrada) {
      EXPECT_EQ(entrada->text(), legenda);
      EXPECT_TRUE(entrada->isVisible());
    }
    return entrada;
  }

  // The window opened from the menu, the picker (seen by verifica) confirmed on the working date's period.
  RecordWindow *abre(const std::function<void(frmPeriodoReclass *)> &verifica = {}) {
    QAction *entrada =
        entradaMenu(QStringLiteral("mnuOpProcessamento"), 2, QStringLiteral("Rec&lassificação de Recibos"));
    if (!entrada)
      return nullptr;
    RecordWindow *w = reclassificacao::abre(entrada, verifica);
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(w && qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    return w;
  }
  // The slip of that number opened on the card from the list, with Enter as the clerk does.
  static void abreNaFicha(RecordWindow *w, int numero) {
    if (w->FichaVisivel())
      w->MostraLista();
    w->Grelha()->setCurrentRow(linhaDoRecibo(w, numero));
    w->Grelha()->tableView()->setFocus();
    QTest::keyClick(w->Grelha()->tableView(), Qt::Key_Return);
    ASSERT_TRUE(w->FichaVisivel());
  }
  // The list row of a slip number (-1 when it is not listed).
  static int linhaDoRecibo(RecordWindow *w, int numero) {
    for (int r = 0; r < w->Grelha()->rowCount(); ++r)
      if (w->Grelha()->value(r, QStringLiteral("NumRecibo")).toInt() == numero)
        return r;
    return -1;
  }
  int idDoRecibo(int numero) {
    return ligacao->scalar(QStringLiteral("SELECT IdReciboReclass FROM RecibosReclass WHERE NumRecibo = ?"), {numero})
        .toInt();
  }
  // What the card shows: its slip's id and the cost centre and value of each line.
  std::string cartao(RecordWindow *w) {
    LayoutGrid *g = w->Detalhe(0)->Grelha();
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r)
      if (!texto(g, r, frmReclass2005::Codigo).isEmpty())
        l << texto(g, r, frmReclass2005::CodCC) + QLatin1Char(' ') +
                 Money::fromVariant(g->value(r, Chave(frmReclass2005::Global))).toString(2);
    return QStringLiteral("id%1 %2").arg(w->IdRegisto().toInt()).arg(l.join(QStringLiteral(", "))).toStdString();
  }

  // The steps of a slip's lines edited from the menu.
  void abreORecibo42DaLista(RecordWindow *w, LayoutGrid *&g);
  void escreveEGravaSegundaLinha(ScriptedDialogs &dialogos, RecordWindow *w, LayoutGrid *g);
  void recusaValorNegativoEApagaLinha(ScriptedDialogs &dialogos, RecordWindow *w, LayoutGrid *g);
  void criaReciboAdicional(ScriptedDialogs &dialogos, RecordWindow *w, LayoutGrid *g);
  void criaReciboNovo(ScriptedDialogs &dialogos, RecordWindow *w, LayoutGrid *g);
  void recusaLinhasDoEncerrado(RecordWindow *w, LayoutGrid *g);

  EmpresaTeste::Empresa empresa;
  int vb = 0;
  int idRecibo = 0;
};

} // namespace recibosreclass
} // namespace mainteste
