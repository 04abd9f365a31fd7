// The month's preparation as a clerk does it from the configuration menu of a
// new year database (no periods yet), on both engines: the pay-run dialog says
// that the year has no periods and names the window where they are made;
// "Períodos de Pro&cessamento" writes the twelve periods with their month
// defaults; overlapping dates and an end before the start are refused naming
// the period, nothing written; a period is closed, refused reopening while a
// later one is closed, and reopened after a question; a clerk who may not
// configure years sees the periods read-only and is told why. The company
// calendar then shows the national holidays of the year, takes a stoppage day
// marked on the month calendar and refuses a day of a closed period.
#include "FluxoApoio.h"
#include "ImagensBarra.h"
#include "TabelaFluxo.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "payroll/PayrollSchema.h"
#include "payroll/frmCalendario.h"
#include "payroll/frmMarcaFerias.h"
#include "payroll/frmPeriodo.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmRecibos.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/CaixaData.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTreeView>

using namespace mainteste;

namespace {

// Rights: company calendar, processing periods, pay slips.
const QSet<int> kDireitos{4, 5, 69};

class PeriodosFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    PayrollSchema::registerSchema();
    if (!monta({"Periodo", "CalendarioEmpresa", "Recibos", "CodRemuneracoes", "ConfigBase", "Funcionario",
                "ResumoRecibo", "LinhasRecibos", "RemReciboRecl"},
               frmPeriodo::Classe, frmPeriodo::Regista, kDireitos))
      return;
    if (HasFatalFailure())
      return;
    for (const char *c : {frmCalendario::Classe, "frmGeraRecibos", "frmRecibos"})
      registadas << QString::fromLatin1(c);
    frmCalendario::Regista();
    frmGeraRecibos::Regista();
    frmRecibos::Regista();
    // The clerk is a supervisor, who alone edits the periods.
    estado.Supervisor = estado.CfgAno = true;
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
  }
  void TearDown() override {
    if (periodos)
      delete periodos.data();
    TabelaFluxo::TearDown();
  }

  QAction *entrada(const char *menu, int n, const char *legenda) {
    QAction *a = janela->item(QString::fromLatin1(menu), n);
    EXPECT_NE(a, nullptr);
    if (a) {
      EXPECT_EQ(a->text(), QString::fromUtf8(legenda));
      EXPECT_TRUE(a->isVisible() && a->isEnabled()) << legenda;
    }
    return a;
  }
  // "Calen&dário da Empresa" from the configuration menu.
  frmCalendario *abreCalendario() {
    entrada("mnuCFGGeral", 1, "Calen&dário da Empresa")->trigger();
    QApplication::processEvents();
    return janela->findChild<frmCalendario *>();
  }
  frmPeriodo *abrePeriodos() {
    if (periodos)
      delete periodos.data();
    entrada("mnuCFGGeral", 2, "Períodos de Pro&cessamento")->trigger();
    QApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *p = qobject_cast<frmPeriodo *>(w))
        periodos = p;
    EXPECT_NE(periodos, nullptr);
    return periodos;
  }
  // The pay-run dialog from "Gerir Recibos", the pay-slip window's period
  // command: `le` reads it, then it is cancelled and the window closed.
  void geraRecibos(const std::function<void(QWidget *)> &le) {
    EXPECT_EQ(entrada("mnuOpProcessamento", 1, "Gerir R&ecibos")->text(), QStringLiteral("Gerir R&ecibos"));
    RecordWindow *recibos =
        fluxo::abreRegisto(*janela, QStringLiteral("mnuOpProcessamento"), 1, QStringLiteral("Recibos"));
    ASSERT_NE(recibos, nullptr);
    recibos->Barra()->setCurrentGroup(QStringLiteral("LISTA"));
    QApplication::processEvents();
    auto *periodo = recibos->findChild<QAbstractButton *>(
        ButtonBar::itemButtonName(QStringLiteral("LISTA"), QStringLiteral("PERIODO")));
    ASSERT_NE(periodo, nullptr);
    fluxo::modal([&] { periodo->click(); },
                 [&](QWidget *w) {
                   ASSERT_NE(w, nullptr);
                   le(w);
                   QTest::mouseClick(fluxo::controlo<QPushButton>(w, QStringLiteral("botao_1")), Qt::LeftButton);
                 });
    recibos->close();
    QApplication::processEvents();
  }
  // A cell of period n typed as its editor hands it to the grid.
  void poe(int n, const char *coluna, const QVariant &v) {
    LayoutGrid *g = periodos->Grelha();
    GridDataModel *m = g->dataModel();
    ASSERT_TRUE(m->setData(m->index(n - 1, g->columnIndex(QString::fromLatin1(coluna))), v, Qt::EditRole));
  }
  void grava() { QTest::mouseClick(periodos->Botao(0), Qt::LeftButton); }
  int conta(const char *sql) { return ligacao->scalar(QString::fromUtf8(sql)).toInt(); }
  QString periodo(int n) {
    QSqlQuery q;
    EXPECT_TRUE(ligacao->query(q,
                               QStringLiteral("SELECT DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                                              "AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"),
                               {n}));
    if (!q.next())
      return QStringLiteral("sem período");
    QStringList t;
    for (int c = 0; c < 5; ++c)
      t << q.value(c).toString().trimmed();
    return t.join(QLatin1Char(' '));
  }

  void criaOsDozePeriodos(ScriptedDialogs &dialogos);
  void gravaAsDatasComoEscritasEEncerraPeriodos();
  void reabrePeriodosSemPerguntas(ScriptedDialogs &dialogos);
  void abreSoParaLeituraSemSupervisor();
  void listaOsPeriodosEFecha(ScriptedDialogs &dialogos);
  QPointer<frmPeriodo> periodos;
};

void PeriodosFluxo::criaOsDozePeriodos(ScriptedDialogs &dialogos) {
  // 1. A new year has no periods: the pay-run dialog opens on an empty list, with no notice.
  const qsizetype antes = dialogos.messages().size();
  geraRecibos([&](QWidget *w) { EXPECT_EQ(fluxo::controlo<LayoutGrid>(w, QStringLiteral("GridEX1"))->rowCount(), 0); });
  EXPECT_EQ(dialogos.messages().size(), antes);

  // 2. The periods window writes the twelve month periods.
  ASSERT_NE(abrePeriodos(), nullptr);
  EXPECT_EQ(periodos->windowTitle(), QStringLiteral("Período"));
  // Counted among the open windows (the main toolbar hidden), named in the status bar.
  EXPECT_EQ(janela->Tag(), QStringLiteral("1"));
  EXPECT_FALSE(janela->ToolbarVisible());
  ASSERT_TRUE(
      fluxo::espera([&] { return janela->Painel(QStringLiteral("MODULO"))->text() == periodos->windowTitle(); }));
  EXPECT_EQ(janela->Painel(QStringLiteral("OPERACAO"))->text(), QStringLiteral("Abertura ..."));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Periodo"), 12);
  EXPECT_EQ(periodo(1), QStringLiteral("Janeiro 2026-01-01 2026-01-31 1 1"));
  EXPECT_EQ(periodo(2), QStringLiteral("Fevereiro 2026-02-01 2026-02-28 1 1"));
  EXPECT_EQ(periodo(12), QStringLiteral("Dezembro 2026-12-01 2026-12-31 1 1"));
  ASSERT_EQ(periodos->Grelha()->rowCount(), 12);
  {
    // The columns keep their widths: the header gives no border to drag.
    QHeaderView *cabecalho = periodos->Grelha()->tableView()->header();
    for (int i = 0; i < cabecalho->count(); ++i)
      EXPECT_EQ(cabecalho->sectionResizeMode(i), QHeaderView::Fixed) << i;
  }
  EXPECT_EQ(periodos->Grelha()->text(1, QStringLiteral("Fim")), QStringLiteral("28-02-2026"));
  EXPECT_FALSE(periodos->Botao(0)->isEnabled()) << "nothing to save yet";
}

void PeriodosFluxo::gravaAsDatasComoEscritasEEncerraPeriodos() {
  // 3. Overlapping dates, then an end before the start: saved as typed, without a word.
  poe(5, "Inicio", QStringLiteral("2026-04-30"));
  EXPECT_TRUE(periodos->Botao(0)->isEnabled());
  grava();
  EXPECT_EQ(periodo(5), QStringLiteral("Maio 2026-04-30 2026-05-31 1 1"));
  EXPECT_FALSE(periodos->Alterado());
  poe(5, "Inicio", QStringLiteral("2026-05-01"));
  poe(4, "Fim", QStringLiteral("2026-03-20"));
  grava();
  EXPECT_EQ(periodo(4), QStringLiteral("Abril 2026-04-01 2026-03-20 1 1"));
  EXPECT_EQ(periodo(5), QStringLiteral("Maio 2026-05-01 2026-05-31 1 1"));
  poe(4, "Fim", QStringLiteral("2026-04-30"));
  grava();

  // 4. A designation changed and periods 2 and 3 closed in one save.
  // The designation typed in its cell: Enter edits, Enter again keeps it and moves on.
  {
    QTreeView *v = periodos->Grelha()->tableView();
    periodos->activateWindow();
    v->setFocus();
    v->setCurrentIndex(v->model()->index(0, periodos->Grelha()->columnIndex(QStringLiteral("Designacao"))));
    QTest::keyClick(v, Qt::Key_Return);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "Enter opens the designation's editor";
    EXPECT_EQ(editor->maxLength(), 40);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Janeiro de 2026"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(fluxo::espera(
        [&] { return periodos->Grelha()->column(v->currentIndex().column()).key == QStringLiteral("Activo"); }));
    EXPECT_EQ(periodos->Grelha()->text(0, QStringLiteral("Designacao")), QStringLiteral("Janeiro de 2026"));
  }
  poe(2, "Aberto", 0);
  poe(3, "Aberto", 0);
  grava();
  EXPECT_EQ(periodo(1), QStringLiteral("Janeiro de 2026 2026-01-01 2026-01-31 1 1"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Periodo WHERE AbertoPeriodo = 0"), 2);
  EXPECT_FALSE(periodos->Alterado());
}

void PeriodosFluxo::reabrePeriodosSemPerguntas(ScriptedDialogs &dialogos) {
  // 5. Period 2 is reopened while period 3 stays closed, without a question,
  // and its closed slip stays closed.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Recibos (NumRecibo, NumPeriodo, EstadoRecibo, TipoRecibo) "
                                           "VALUES (7, 2, 2, 0)")));
  poe(2, "Aberto", 1);
  grava();
  EXPECT_EQ(conta("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 2"), 1);
  EXPECT_EQ(conta("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = 3"), 0);
  EXPECT_EQ(conta("SELECT EstadoRecibo FROM Recibos WHERE NumRecibo = 7"), 2);
  poe(3, "Aberto", 1);
  grava();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Periodo WHERE AbertoPeriodo = 0"), 0);
  EXPECT_TRUE(dialogos.messages().isEmpty()) << "no notice so far";
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Recibos")));

  // Closing with an edit not saved asks; "Não" keeps the window and its edit.
  poe(6, "Designacao", QStringLiteral("Junho (férias)"));
  dialogos.answer(false, QStringLiteral("Alterações de dados não estão gravadas."));
  periodos->close();
  EXPECT_TRUE(periodos->isVisible());
  EXPECT_TRUE(periodos->Alterado());
  QTest::mouseClick(periodos->Botao(1), Qt::LeftButton);
}

void PeriodosFluxo::abreSoParaLeituraSemSupervisor() {
  // 6. A clerk who is no supervisor, though he may configure years: the
  // periods are shown read-only, and a missing one is written for him too.
  periodos->close();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Periodo WHERE NumPeriodo = 7")));
  estado.Supervisor = false;
  ASSERT_NE(abrePeriodos(), nullptr);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Periodo"), 12);
  EXPECT_EQ(periodos->Grelha()->text(6, QStringLiteral("Designacao")), QStringLiteral("Julho"));
  GridDataModel *m = periodos->Grelha()->dataModel();
  EXPECT_FALSE(m->flags(m->index(0, periodos->Grelha()->columnIndex(QStringLiteral("Designacao")))) &
               Qt::ItemIsEditable);
  EXPECT_FALSE(periodos->Botao(0)->isEnabled());
  estado.Supervisor = true;
}

void PeriodosFluxo::listaOsPeriodosEFecha(ScriptedDialogs &dialogos) {
  // 7. The pay-run dialog lists them and says nothing more.
  geraRecibos(
      [&](QWidget *w) { EXPECT_EQ(fluxo::controlo<LayoutGrid>(w, QStringLiteral("GridEX1"))->rowCount(), 12); });
  EXPECT_EQ(dialogos.messages().size(), 1);

  // The periods listing from the toolbar: told while the company has not installed it, then run.
  ASSERT_NE(abrePeriodos(), nullptr);
  QList<int> vistas;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { vistas << p.numero; };
  dialogos.acknowledge(QStringLiteral("Tem de activar/importar a listagem nº 25100"));
  periodos->Tecla(QStringLiteral("PREVIEW"))->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Período"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, "
                                           "TodosListagem, TemListagem) VALUES (25100, 'Períodos', 5, 1, '0')")));
  periodos->Tecla(QStringLiteral("PREVIEW"))->trigger();
  EXPECT_EQ(vistas, QList<int>{25100});
  EXPECT_EQ(dialogos.messages().size(), 2);
  // The last window closed: the main toolbar comes back.
  EXPECT_EQ(janela->Tag(), QStringLiteral("1"));
  periodos->close();
  ASSERT_TRUE(fluxo::espera([&] { return periodos.isNull(); }));
  EXPECT_EQ(janela->Tag(), QStringLiteral("0"));
  EXPECT_TRUE(janela->ToolbarVisible());
}

TEST_P(PeriodosFluxo, TheTwelvePeriodsAreMadeSavedAsTypedClosedAndReopened) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(criaOsDozePeriodos(dialogos));

  ASSERT_NO_FATAL_FAILURE(gravaAsDatasComoEscritasEEncerraPeriodos());

  ASSERT_NO_FATAL_FAILURE(reabrePeriodosSemPerguntas(dialogos));

  ASSERT_NO_FATAL_FAILURE(abreSoParaLeituraSemSupervisor());

  ASSERT_NO_FATAL_FAILURE(listaOsPeriodosEFecha(dialogos));
}

// The delegate's style of a cell, as it draws it.
struct EstiloDaCelula : GridEditDelegate {
  static QStyleOptionViewItem de(QTreeView *v, const QModelIndex &i) {
    QStyleOptionViewItem o;
    o.initFrom(v);
    const auto *d = static_cast<const GridEditDelegate *>(v->itemDelegate());
    (d->*(&EstiloDaCelula::initStyleOption))(&o, i);
    return o;
  }
};

// From the keyboard: Enter on a period's last box goes on to the next
// period's designation, opened; Escape there keeps the former text; after
// the last period Enter goes on to the first. An inactive period is drawn on the
// button face's colour, a closed one in red.
TEST_P(PeriodosFluxo, ThePeriodsAreWalkedByEnterAndDrawnByTheirState) {
  ScriptedDialogs dialogos;
  ASSERT_NE(abrePeriodos(), nullptr);
  LayoutGrid *g = periodos->Grelha();
  QTreeView *v = g->tableView();
  periodos->activateWindow();
  v->setFocus();
  const auto celula = [&](int linha, const char *coluna) {
    return v->model()->index(linha, g->columnIndex(QString::fromLatin1(coluna)));
  };
  const auto editor = [&]() { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); };
  v->setCurrentIndex(celula(0, "Aberto"));
  QTest::keyClick(v, Qt::Key_Return);
  ASSERT_TRUE(fluxo::espera([&] { return editor() != nullptr; })) << "period 2's designation is open";
  EXPECT_EQ(v->currentIndex(), celula(1, "Designacao"));
  EXPECT_EQ(editor()->objectName(), QStringLiteral("EditDesignacao"));
  editor()->selectAll();
  QTest::keyClicks(editor(), QStringLiteral("Nada disto"));
  QTest::keyClick(editor(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(g->text(1, QStringLiteral("Designacao")), QStringLiteral("Fevereiro"));
  EXPECT_FALSE(periodos->Alterado());
  v->setCurrentIndex(celula(11, "Aberto"));
  QTest::keyClick(v, Qt::Key_Return);
  ASSERT_TRUE(fluxo::espera([&] { return editor() != nullptr; })) << "period 1's designation is open";
  EXPECT_EQ(v->currentIndex(), celula(0, "Designacao"));
  QTest::keyClick(editor(), Qt::Key_Escape);
  QApplication::processEvents();

  poe(3, "Activo", 0);
  poe(4, "Aberto", 0);
  EXPECT_TRUE(periodos->Alterado());
  const QPalette cores = v->palette();
  const QStyleOptionViewItem inactivo = EstiloDaCelula::de(v, celula(2, "Designacao"));
  EXPECT_EQ(inactivo.backgroundBrush.color(), cores.color(QPalette::Button));
  const QStyleOptionViewItem fechado = EstiloDaCelula::de(v, celula(3, "Fim"));
  EXPECT_EQ(fechado.palette.color(QPalette::Text), QColor(Qt::red));
  const QStyleOptionViewItem aberto = EstiloDaCelula::de(v, celula(4, "Designacao"));
  EXPECT_NE(aberto.palette.color(QPalette::Text), QColor(Qt::red));
  EXPECT_NE(aberto.backgroundBrush.color(), cores.color(QPalette::Button));
  // Closing with the changes unsaved asks under a stop, OK or Cancel; Cancel keeps them.
  dialogos.answer(false, QStringLiteral("Alterações de dados não estão gravadas. \rConfirma a saída ?"));
  periodos->close();
  QApplication::processEvents();
  ASSERT_FALSE(periodos.isNull());
  EXPECT_TRUE(periodos->isVisible());
  EXPECT_TRUE(periodos->Alterado());
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).kind, CV2004RotinasBase::PerguntaOkCancelar);
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Período"));
  QTest::mouseClick(periodos->Botao(1), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
}

// Home, Page Up, Page Down and End typed in an open cell editor move to the
// first, previous, next and last period, as from anywhere in the window but the
// grid: the designation's caret and the date box's day stay where they were,
// the text typed so far is taken with the move.
TEST_P(PeriodosFluxo, TheMoveKeysTypedInACellEditorMoveThePeriod) {
  ScriptedDialogs dialogos;
  ASSERT_NE(abrePeriodos(), nullptr);
  LayoutGrid *g = periodos->Grelha();
  QTreeView *v = g->tableView();
  periodos->activateWindow();
  const auto celula = [&](int linha, const char *coluna) {
    return v->model()->index(linha, g->columnIndex(QString::fromLatin1(coluna)));
  };
  const struct {
    int linha;
    const char *coluna;
    Qt::Key tecla;
    int vai;
  } casos[] = {{5, "Designacao", Qt::Key_Home, 0},   {5, "Designacao", Qt::Key_End, 11},
               {5, "Designacao", Qt::Key_PageUp, 4}, {5, "Inicio", Qt::Key_PageUp, 4},
               {5, "Fim", Qt::Key_PageDown, 6},      {5, "Inicio", Qt::Key_End, 11}};
  for (const auto &c : casos) {
    SCOPED_TRACE(std::to_string(c.linha) + c.coluna + " key " + std::to_string(c.tecla));
    v->setFocus();
    v->setCurrentIndex(celula(c.linha, c.coluna));
    v->edit(celula(c.linha, c.coluna));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, v);
    ASSERT_TRUE(v->isAncestorOf(editor));
    const QString antes = g->text(c.linha, QString::fromLatin1(c.coluna));
    QTest::keyClick(editor, c.tecla);
    QApplication::processEvents();
    EXPECT_EQ(v->currentIndex().row(), c.vai);
    EXPECT_EQ(g->text(c.linha, QString::fromLatin1(c.coluna)), antes) << "the date not stepped";
    EXPECT_EQ(QApplication::focusWidget(), v) << "the editor closed";
  }
  // What was typed in the designation goes with the move.
  v->setFocus();
  v->setCurrentIndex(celula(2, "Designacao"));
  v->edit(celula(2, "Designacao"));
  auto *texto = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(texto, nullptr);
  texto->selectAll();
  QTest::keyClicks(texto, QStringLiteral("Trimestre"));
  QTest::keyClick(texto, Qt::Key_Home);
  QApplication::processEvents();
  EXPECT_EQ(v->currentIndex().row(), 0);
  EXPECT_EQ(g->text(2, QStringLiteral("Designacao")), QStringLiteral("Trimestre"));
  EXPECT_TRUE(periodos->Alterado());
  QTest::mouseClick(periodos->Botao(1), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A period's dates are edited in a date box that opens on the session's
// working date and puts today's day, month or year in place of each wrong one,
// keeping the focus: an emptied box becomes today.
TEST_P(PeriodosFluxo, APeriodsDateTakesTodaysPartsForWrongOnes) {
  sessao.relogio = &testdb::relogio(); // today 28-02-2031
  const QDate trabalho = sessao.DataTrabalho;
  sessao.DataTrabalho = QDate(2026, 7, 20);
  const auto repoe = qScopeGuard([&] { sessao.DataTrabalho = trabalho; });
  ScriptedDialogs dialogos;
  ASSERT_NE(abrePeriodos(), nullptr);
  LayoutGrid *g = periodos->Grelha();
  QTreeView *v = g->tableView();
  const QModelIndex inicio = v->model()->index(4, g->columnIndex(QStringLiteral("Inicio")));
  v->setFocus();
  v->setCurrentIndex(inicio);
  v->edit(inicio);
  QPointer<CaixaData> caixa = v->viewport()->findChild<CaixaData *>(QStringLiteral("EditorData"));
  ASSERT_NE(caixa, nullptr);
  EXPECT_EQ(caixa->date(), QDate(2026, 5, 1));
  EXPECT_EQ(caixa->dataTrabalho(), QDate(2026, 7, 20));
  const struct {
    const char *teclas; // typed over the day; none: the box emptied
    const char *mostra;
  } casos[] = {{"31022026", "28-02-2026"}, {"31042026", "28-04-2026"}, {nullptr, "28-02-2031"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.mostra);
    if (c.teclas) {
      caixa->setDate(QDate(2026, 1, 1)); // a month where the day 31 is typed whole
      caixa->setCurrentSection(QDateTimeEdit::DaySection);
      caixa->setSelectedSection(QDateTimeEdit::DaySection);
      QTest::keyClicks(caixa, QString::fromLatin1(c.teclas));
    } else {
      caixa->limpa();
    }
    QTest::keyClick(caixa, Qt::Key_Return);
    ASSERT_FALSE(caixa.isNull()) << "the box stays open";
    EXPECT_EQ(caixa->text(), QString::fromLatin1(c.mostra));
    EXPECT_EQ(g->text(4, QStringLiteral("Inicio")), QStringLiteral("01-05-2026")) << "nothing taken yet";
  }
  // Enter again takes the mended day.
  QTest::keyClick(caixa, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(g->text(4, QStringLiteral("Inicio")), QStringLiteral("28-02-2031"));
  EXPECT_TRUE(periodos->Alterado());
  EXPECT_EQ(dialogos.messages().size(), 0) << "mended without a message";
  QTest::mouseClick(periodos->Botao(1), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(PeriodosFluxo, TheCalendarShowsTheHolidaysAndTakesAStoppageDay) {
  ScriptedDialogs dialogos;
  fluxo::periodosMensais(*ligacao, 2026);
  frmCalendario *c = abreCalendario();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Grelha()->rowCount(), 0);

  // The national holidays of the year, after the question.
  dialogos.answer(true, QStringLiteral("Confirma a criação automática de feriados?"));
  QTest::mouseClick(c->Botao(2), Qt::LeftButton);
  ASSERT_EQ(c->Grelha()->rowCount(), 14);
  const auto linha = [&](const QString &dia) {
    for (int r = 0; r < c->Grelha()->rowCount(); ++r)
      if (c->Grelha()->text(r, QStringLiteral("sData")) == dia)
        return r;
    return -1;
  };
  const auto mostra = [&](const QString &dia) {
    const int r = linha(dia);
    QStringList t;
    for (const char *k : {"DiaSem", "TipoData", "DescData", "SiglaData"})
      t << c->Grelha()->text(r, QString::fromLatin1(k));
    return r < 0 ? QStringLiteral("sem dia") : t.join(QLatin1Char('|'));
  };
  EXPECT_EQ(mostra(QStringLiteral("2026-06-04")), QStringLiteral("Qui|Feriado|Corpo de Deus|S"));
  EXPECT_EQ(mostra(QStringLiteral("2026-04-03")), QStringLiteral("Sex|Feriado|Sexta-Feira Santa|S"));
  EXPECT_EQ(dialogos.messages().first().caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  // A reload starts on the first row.
  c->Grelha()->setCurrentRow(5);
  c->Tecla(QStringLiteral("REFRESCAR"))->trigger();
  EXPECT_EQ(c->Grelha()->currentRow(), 0);
  ASSERT_NE(c->Grelha()->recordNavigator(), nullptr);
  EXPECT_EQ(c->Grelha()->recordNavigator()->text(), QStringLiteral("Linha: 1 de 14"));
  EXPECT_EQ(c->minimumSize(), QSize(520, 451)) << "7800 by 6770 twips";

  // The listing of holidays and stoppage days from the side bar, not installed in this company.
  {
    auto *bar = c->findChild<ButtonBar *>(QStringLiteral("BTBar"));
    ASSERT_NE(bar, nullptr);
    const ButtonBarItem *item = bar->item(QStringLiteral("LISTA"), QStringLiteral("LISTAGEM"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->caption, QStringLiteral("Listagem de Feriados e Dias Paragem"));
    dialogos.acknowledge(QStringLiteral("TEM DE CONFIGURAR/ACTIVAR A LISTAGEM Nº 20215"));
    emit bar->itemClicked(QStringLiteral("LISTA"), *item);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Calendário da Empresa"));
  }

  // A day marked on the month calendar (its company mode, opened at the working date), then made a stoppage
  // day in the grid.
  fluxo::modal([&] { QTest::mouseClick(c->Botao(1), Qt::LeftButton); },
               [&](QWidget *w) {
                 auto *cal = qobject_cast<frmMarcaFerias *>(w);
                 ASSERT_NE(cal, nullptr);
                 EXPECT_EQ(cal->windowTitle(), QStringLiteral("Calendário Empresa"));
                 EXPECT_EQ(cal->lblInfoPessoa->text(),
                           QStringLiteral("Calendário da Empresa\nMarcação de Feriados/Dias de Paragem"));
                 EXPECT_EQ(cal->lblDescMes[0]->text(), QStringLiteral("Março"));
                 int g = 0, i = 0;
                 // A December day marked and unmarked again: nothing to save.
                 for (int n = 0; n < 12 && !cal->Celula(QDate(2026, 12, 28), &g, &i); ++n)
                   cal->Botao[3]->click();
                 ASSERT_TRUE(cal->Celula(QDate(2026, 12, 28), &g, &i));
                 cal->ClickDias(g, i);
                 EXPECT_TRUE(cal->Botao[0]->isEnabled());
                 cal->ClickDias(g, i);
                 cal->Botao[2]->click();
                 for (int n = 0; n < 12 && !cal->Celula(QDate(2026, 3, 16), &g, &i); ++n)
                   cal->Botao[4]->click();
                 ASSERT_TRUE(cal->Celula(QDate(2026, 3, 16), &g, &i));
                 cal->ClickDias(g, i);
                 ASSERT_TRUE(cal->Botao[0]->isEnabled());
                 cal->Botao[0]->click();
                 EXPECT_EQ(conta("SELECT COUNT(*) FROM CalendarioEmpresa WHERE sData = '2026-12-28'"), 0);
                 cal->Botao[1]->click();
               });
  ASSERT_EQ(mostra(QStringLiteral("2026-03-16")), QStringLiteral("Seg|Feriado|Nova Paragem/Feriado|F"));
  c->Edicao()->setChecked(true);
  {
    LayoutGrid *g = c->Grelha();
    const int r = g->dataRow(linha(QStringLiteral("2026-03-16")));
    ASSERT_TRUE(
        g->dataModel()->setData(g->dataModel()->index(r, g->columnIndex(QStringLiteral("TipoData"))), 2, Qt::EditRole));
    ASSERT_TRUE(g->dataModel()->setData(g->dataModel()->index(r, g->columnIndex(QStringLiteral("DescData"))),
                                        QStringLiteral("Inventário"), Qt::EditRole));
  }
  ASSERT_TRUE(fluxo::espera([&] { return mostra(QStringLiteral("2026-03-16")).contains(QStringLiteral("Invent")); }));
  EXPECT_EQ(mostra(QStringLiteral("2026-03-16")), QStringLiteral("Seg|Paragem|Inventário|F"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ControloUser FROM CalendarioEmpresa WHERE sData = '2026-03-16'"))
                .toString(),
            QStringLiteral("RUI"));

  // A national holiday is turned into a stoppage day as any other day, without a question.
  {
    LayoutGrid *g = c->Grelha();
    const int r = g->dataRow(linha(QStringLiteral("2026-06-10")));
    g->dataModel()->setData(g->dataModel()->index(r, g->columnIndex(QStringLiteral("TipoData"))), 2, Qt::EditRole);
  }
  ASSERT_TRUE(fluxo::espera([&] { return mostra(QStringLiteral("2026-06-10")).contains(QStringLiteral("Paragem")); }));
  EXPECT_EQ(
      ligacao->scalar(QStringLiteral("SELECT TipoData FROM CalendarioEmpresa WHERE sData = '2026-06-10'")).toInt(), 2);

  // A closed period's day cannot be marked on the calendar: it stays as it was.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 2")));
  fluxo::modal([&] { QTest::mouseClick(c->Botao(1), Qt::LeftButton); },
               [&](QWidget *w) {
                 auto *cal = qobject_cast<frmMarcaFerias *>(w);
                 ASSERT_NE(cal, nullptr);
                 int g = 0, i = 0;
                 for (int n = 0; n < 12 && !cal->Celula(QDate(2026, 2, 10), &g, &i); ++n)
                   cal->Botao[4]->click();
                 ASSERT_TRUE(cal->Celula(QDate(2026, 2, 10), &g, &i));
                 cal->ClickDias(g, i);
                 EXPECT_FALSE(cal->Botao[0]->isEnabled());
                 cal->Botao[1]->click();
               });
  EXPECT_EQ(linha(QStringLiteral("2026-02-10")), -1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM CalendarioEmpresa"), 15);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The grid worked from the keyboard, edits on: Enter opens the current
// cell's editor; in the designation's editor the Down arrow takes the text
// and goes on to the next row's designation, Escape drops what was typed and
// Enter takes it. The dates show as year-month-day, whole.
TEST_P(PeriodosFluxo, TheCalendarGridIsEditedFromTheKeyboard) {
  RelogioFixo relogio{QDateTime(QDate(2031, 2, 28), QTime(9, 30))};
  const Relogio *relogioAntes = Sessao::atual().relogio;
  Sessao::atual().relogio = &relogio;
  const auto repoe = qScopeGuard([relogioAntes] { Sessao::atual().relogio = relogioAntes; });
  ScriptedDialogs dialogos;
  fluxo::periodosMensais(*ligacao, 2026);
  frmCalendario *c = abreCalendario();
  ASSERT_NE(c, nullptr);
  dialogos.answer(true, QStringLiteral("Confirma a criação automática de feriados?"));
  QTest::mouseClick(c->Botao(2), Qt::LeftButton);
  LayoutGrid *g = c->Grelha();
  ASSERT_EQ(g->rowCount(), 14);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM CalendarioEmpresa WHERE Registo <> '2031-02-28' OR ControloData <> "
                  "'2031-02-28'"),
            0)
      << "the holidays are stamped by the session's clock";
  EXPECT_EQ(g->text(0, QStringLiteral("sData")), QStringLiteral("2026-01-01"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"))
                  .match(g->text(0, QStringLiteral("ControloData")))
                  .hasMatch())
      << g->text(0, QStringLiteral("ControloData")).toStdString();
  QTreeView *v = g->tableView();
  const auto celulaMostrada = [&](int linha, const char *coluna) {
    const QModelIndex i = v->model()->index(linha, g->columnIndex(QString::fromLatin1(coluna)));
    return std::pair{v->visualRect(i).width(), v->fontMetrics().horizontalAdvance(i.data().toString())};
  };
  const auto [largura, texto] = celulaMostrada(0, "sData");
  EXPECT_GT(largura, texto) << "the date is shown whole";

  c->Edicao()->setChecked(true);
  const int designacao = g->columnIndex(QStringLiteral("DescData"));
  v->setFocus();
  v->setCurrentIndex(v->model()->index(0, designacao));
  const auto descricao = [&](const char *dia) {
    return ligacao
        ->scalar(QStringLiteral("SELECT DescData FROM CalendarioEmpresa WHERE sData = ?"), {QString::fromLatin1(dia)})
        .toString();
  };
  const auto editor = [&]() { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); };
  // With "Modificar valores na Grelha" clear, Enter opens no cell: nothing is typed that is never written.
  c->Edicao()->setChecked(false);
  v->setFocus();
  QTest::keyClick(v, Qt::Key_Return);
  EXPECT_EQ(editor(), nullptr) << "no editor while editing is off";
  EXPECT_EQ(QApplication::focusWidget(), v);
  c->Edicao()->setChecked(true);
  v->setFocus();
  QTest::keyClick(v, Qt::Key_Return);
  ASSERT_NE(editor(), nullptr) << "Enter opens the cell";
  ASSERT_EQ(editor()->parentWidget(), v->viewport());
  editor()->selectAll();
  QTest::keyClicks(editor(), QStringLiteral("Ano Novo"));
  QTest::keyClick(editor(), Qt::Key_Down);
  ASSERT_TRUE(fluxo::espera([&] { return editor() != nullptr; })) << "the next row's designation is open";
  EXPECT_EQ(descricao("2026-01-01"), QStringLiteral("Ano Novo"));
  EXPECT_EQ(
      ligacao->scalar(QStringLiteral("SELECT ControloData FROM CalendarioEmpresa WHERE sData = '2026-01-01'")).toDate(),
      QDate(2031, 2, 28))
      << "the change is stamped by the session's clock";
  EXPECT_EQ(v->currentIndex().row(), 1);
  EXPECT_EQ(v->currentIndex().column(), designacao);
  const QString antes = descricao("2026-02-17");
  editor()->selectAll();
  QTest::keyClicks(editor(), QStringLiteral("Nada disto"));
  QTest::keyClick(editor(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(descricao("2026-02-17"), antes);
  EXPECT_EQ(QApplication::focusWidget(), v);
  QTest::keyClick(v, Qt::Key_Return);
  ASSERT_NE(editor(), nullptr);
  editor()->selectAll();
  QTest::keyClicks(editor(), QStringLiteral("Carnaval"));
  QTest::keyClick(editor(), Qt::Key_Return);
  ASSERT_TRUE(fluxo::espera([&] { return descricao("2026-02-17") == QStringLiteral("Carnaval"); }));
  QApplication::processEvents();
  EXPECT_EQ(editor(), nullptr) << "Enter closes the editor and opens nothing else";
  EXPECT_EQ(dialogos.pending(), 0);
}

// The listing of holidays and stoppage days, installed, runs from the side bar with the working year as its
// parameter 1.
TEST_P(PeriodosFluxo, TheHolidaysListingRunsForTheWorkingYear) {
  ScriptedDialogs dialogos;
  frmCalendario *c = abreCalendario();
  ASSERT_NE(c, nullptr);
  auto *bar = c->findChild<ButtonBar *>(QStringLiteral("BTBar"));
  ASSERT_NE(bar, nullptr);
  const ButtonBarItem *item = bar->item(QStringLiteral("LISTA"), QStringLiteral("LISTAGEM"));
  ASSERT_NE(item, nullptr);
  const QString anoAntes = Cls2004Ano::atual().Ano();
  Cls2004Ano::atual().setAno(QStringLiteral("2026"));
  QStringList recebidos;
  const auto repoe = qScopeGuard([anoAntes] {
    Cls2004Ano::atual().setAno(anoAntes);
    cls2023ListaVer::servidores().pagina = {};
  });
  cls2023ListaVer::servidores().pagina = [&](PedidoServico &p, QString &) {
    recebidos << QStringLiteral("%1:%2").arg(p.numero).arg(
        p.parametros ? p.parametros->LerParametro(1, QStringLiteral("?")).toString() : QStringLiteral("?"));
    return true;
  };
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, "
                                           "TemListagem) VALUES (20215, 'Feriados', 1, 1)")));
  emit bar->itemClicked(QStringLiteral("LISTA"), *item);
  EXPECT_EQ(recebidos, QStringList{QStringLiteral("20215:2026")});
  EXPECT_EQ(dialogos.pending(), 0);
}

// The side bar's items show the main window's shared pictures of their keys;
// the listing's key, which the shared pictures lack, shows none.
TEST_P(PeriodosFluxo, TheCalendarsSideBarShowsTheSharedPictures) {
  ScriptedDialogs dialogos;
  frmCalendario *c = abreCalendario();
  ASSERT_NE(c, nullptr);
  auto *bar = c->findChild<ButtonBar *>(QStringLiteral("BTBar"));
  ASSERT_NE(bar, nullptr);
  using namespace imagensbarra;
  EXPECT_EQ(Linhas(ImagensDaBarra(*bar, {"LISTA"})), Linhas({"LISTA/GRUPO GRUPO shared", "LISTA/ABRIR ABRIR shared",
                                                             "LISTA/FECHAR FECHAR shared", "LISTA/LISTAGEM LISTAGEM"}));
  EXPECT_TRUE(dialogos.messages().isEmpty());
}

// Neither the generation of the national holidays nor a change in the grid
// looks at the periods: a closed period's days are written as any other.
TEST_P(PeriodosFluxo, NationalHolidaysAndGridChangesReachTheClosedPeriods) {
  ScriptedDialogs dialogos;
  fluxo::periodosMensais(*ligacao, 2026);
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 4")));
  frmCalendario *c = abreCalendario();
  ASSERT_NE(c, nullptr);
  dialogos.answer(true, QStringLiteral("Confirma a criação automática de feriados?"));
  QTest::mouseClick(c->Botao(2), Qt::LeftButton);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM CalendarioEmpresa WHERE sData = '2026-04-25'"), 1);
  EXPECT_EQ(c->Grelha()->rowCount(), 14);
  c->Edicao()->setChecked(true);
  LayoutGrid *g = c->Grelha();
  int r = -1;
  for (int i = 0; i < g->rowCount(); ++i)
    if (g->text(i, QStringLiteral("sData")) == QStringLiteral("2026-04-25"))
      r = g->dataRow(i);
  ASSERT_GE(r, 0);
  g->dataModel()->setData(g->dataModel()->index(r, g->columnIndex(QStringLiteral("DescData"))),
                          QStringLiteral("Liberdade"), Qt::EditRole);
  ASSERT_TRUE(
      fluxo::espera([&] { return conta("SELECT COUNT(*) FROM CalendarioEmpresa WHERE DescData = 'Liberdade'") == 1; }));
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().size(), 1) << "only the generation's question";
}

// The status bar's module panel names the window in front of the main
// window's area: after a switch between two windows, and after the main
// window was left for another program and came back.
TEST_P(PeriodosFluxo, TheModulePanelNamesTheWindowInFront) {
  ScriptedDialogs dialogos;
  fluxo::periodosMensais(*ligacao, 2026);
  QLabel *modulo = janela->Painel(QStringLiteral("MODULO"));
  ASSERT_NE(modulo, nullptr);
  entrada("mnuCFGGeral", 1, "Calen&dário da Empresa")->trigger();
  QApplication::processEvents();
  auto *calendario = janela->findChild<frmCalendario *>();
  ASSERT_NE(calendario, nullptr);
  ASSERT_TRUE(fluxo::espera([&] { return modulo->text() == QStringLiteral("Calendário da Empresa"); }))
      << modulo->text().toStdString();
  entrada("mnuOpProcessamento", 1, "Gerir R&ecibos")->trigger();
  QApplication::processEvents();
  auto *recibos = janela->findChild<RecordWindow *>();
  ASSERT_NE(recibos, nullptr);
  const QString nomeRecibos = recibos->Config().titulo;
  ASSERT_TRUE(fluxo::espera([&] { return modulo->text() == nomeRecibos; })) << modulo->text().toStdString();

  auto *area = janela->findChild<QMdiArea *>(QStringLiteral("mdiArea"));
  ASSERT_NE(area, nullptr);
  auto *subCalendario = qobject_cast<QMdiSubWindow *>(calendario->parentWidget());
  ASSERT_NE(subCalendario, nullptr);
  area->setActiveSubWindow(subCalendario);
  QApplication::processEvents();
  EXPECT_EQ(modulo->text(), QStringLiteral("Calendário da Empresa"));

  // Another program in front, then the main window again.
  QWidget outra;
  outra.show();
  outra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
  outra.hide();
  janela->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
  QApplication::processEvents();
  EXPECT_EQ(modulo->text(), QStringLiteral("Calendário da Empresa"));
  area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(recibos->parentWidget()));
  QApplication::processEvents();
  EXPECT_EQ(modulo->text(), nomeRecibos);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The window opens at its own size, centred over the main window's area when
// that area is wider and taller; maximised over a smaller one.
TEST_P(PeriodosFluxo, TheWindowOpensCentredOverTheMainWindowsAreaOrMaximised) {
  ScriptedDialogs dialogos;
  fluxo::periodosMensais(*ligacao, 2026);
  auto *area = janela->findChild<QMdiArea *>(QStringLiteral("mdiArea"));
  ASSERT_NE(area, nullptr);
  janela->move(40, 30);
  QApplication::processEvents();
  ASSERT_NE(abrePeriodos(), nullptr);
  ASSERT_TRUE(fluxo::espera([&] { return periodos->isVisible(); }));
  QApplication::processEvents();
  EXPECT_FALSE(periodos->isMaximized());
  const QSize tamanho = periodos->size();
  EXPECT_LT(tamanho.width(), area->viewport()->width());
  EXPECT_LT(tamanho.height(), area->viewport()->height());
  const QPoint centro = area->viewport()->mapToGlobal(area->viewport()->rect().center());
  const QPoint meio = periodos->frameGeometry().center();
  EXPECT_LE(qAbs(meio.x() - centro.x()), 1) << meio.x() << " " << centro.x();
  EXPECT_LE(qAbs(meio.y() - centro.y()), 1) << meio.y() << " " << centro.y();
  periodos->close();
  QApplication::processEvents();

  // A main window narrower than the window's own size (a small screen's).
  janela->setMinimumSize(0, 0);
  janela->resize(tamanho.width() - 20, 768);
  QApplication::processEvents();
  ASSERT_LT(area->viewport()->width(), tamanho.width());
  ASSERT_NE(abrePeriodos(), nullptr);
  ASSERT_TRUE(fluxo::espera([&] { return periodos->isMaximized(); }));
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(PeriodosFluxo);

} // namespace
