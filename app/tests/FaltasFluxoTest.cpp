// The marking of an employee's absences as a clerk holding the right does it,
// from "Marcação de F&altas" of the real main window, on both engines: the
// days of a month clicked on the calendar and saved, a save refused naming the
// day when the period was closed meanwhile, a period of 45 days drawn in its
// three months with a company holiday marked and an absence on a holiday
// edited and kept; then the pay run discounts the month's days to the cent.
#include "FluxoApoio.h"
#include "MainTestApoio.h"
#include "RecibosDoMenu.h"
#include "payslips/tests/UtilizadorTeste.h"

#include "PreviaTeste.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsPeriodo.h"
#include "payroll/frmFaltas2006.h"
#include "payroll/frmFeriasPlano2006.h"
#include "payroll/frmImpResumoFaltas.h"
#include "payroll/frmMarcaDiasCal.h"
#include "payroll/frmMarcaFerias.h"
#include "payroll/frmSelOpFunc.h"
#include "payroll/frmSelPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmRecibos.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/grid/GridGroupByBox.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"
#include "tables/PlanoFeriasSchema.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

using namespace mainteste;

namespace {

// What the card lets the clerk use, in the order of its screen modes' table:
// the employee picker, the date, the day's fields (the type), the day list,
// "&Novo", "&Gravar", "&Anular", "&Eliminar", "Calendário", "Mudar o
// Período", "Adicionar falta no mesmo dia"; the toolbar's four keys follow
// their buttons.
static QString ecraDe(RecordWindow *w) {
  QString r;
  const QStringList nomes{QStringLiteral("EcrCodigo"), QStringLiteral("EcrData_0"), QStringLiteral("EcrCombo_0")};
  const auto poe = [&r](const QWidget *c) {
    r += !c ? QLatin1Char('-') : c->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
  };
  for (const QString &n : nomes)
    poe(w->findChild<QWidget *>(n));
  r += w->Detalhe(0)->Grelha()->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
  for (int b : {3, 0, 1, 2})
    r += w->Botao(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
  for (const char *n : {"botao_6", "botao_7", "btNova"})
    poe(w->findChild<QWidget *>(QString::fromLatin1(n)));
  const std::pair<const char *, int> teclas[] = {{"NOVO", 3}, {"GRAVAR", 0}, {"ANULAR", 1}, {"ELIMINAR", 2}};
  for (const auto &[k, b] : teclas)
    EXPECT_EQ(w->Tecla(QString::fromLatin1(k))->isEnabled(), w->Botao(b)->isEnabled()) << k << " " << r.toStdString();
  return r;
}

class FaltasFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    if (HasFatalFailure())
      return;
    PayrollSchema::registerSchema();
    PlanoFeriasSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
    if (!ligacao->tableExists(QStringLiteral("HorarioDia")))
      exec("CREATE TABLE HorarioDia (IdHorario INTEGER, DiaHDia INTEGER, TipoHDia INTEGER, SeqHDia INTEGER, "
           "IniHDia VARCHAR(5), FimHDia VARCHAR(5))");
    // The staff census's Balanço Social classes, which the day panel offers where the company keeps them.
    if (!ligacao->tableExists(QStringLiteral("BalancoSocial")))
      exec("CREATE TABLE BalancoSocial (IdBalancoSocial INTEGER, CodBalancoSocial VARCHAR(10), DescBalancoSocial "
           "VARCHAR(60))");
    exec("DELETE FROM BalancoSocial");
    exec("INSERT INTO BalancoSocial (IdBalancoSocial, CodBalancoSocial, DescBalancoSocial) VALUES (7, 'D', "
         "'Doença'), (9, 'F', 'Formação')");
    // Rows the year catalogue seeds for the modules other tests of this
    // program register make way for the test company's own.
    for (const char *t : {"CalendarioEmpresa", "CodRemuneracoes", "ConfigBase", "Contrato", "Periodo", "SegSocial",
                          "Status", "TipoFalta"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))))
          << ligacao->lastError().toStdString();
    EmpresaTeste::Opcoes o;
    o.funcionarios = 40;
    o.periodo = 3;
    ASSERT_TRUE(EmpresaTeste::preenche(*ligacao, o, empresa, erro)) << erro.toStdString();
    exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, AbertoPeriodo) "
         "VALUES (13, 'INVERNO', '2026-01-20', '2026-03-05', 1, 1)");
    // Employee 1 is on holiday on 27 January, with an absence recorded that day.
    exec("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (1, '2026-01-27', 0, 0)");
    exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
         "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (1, 1, '2026-01-27', 0, 8, 8, 1, 0, 0)");
    registadas << QString::fromLatin1(frmFaltas2006::Classe) << QString::fromLatin1(frmFerias2006::Classe);
    frmFaltas2006::Regista();
    frmFerias2006::Regista();
    registadas << QString::fromLatin1(frmFeriasPlano2006::Classe);
    frmFeriasPlano2006::Regista();
    registadas << QString::fromLatin1(frmImpResumoFaltas::Classe);
    frmImpResumoFaltas::Regista();
    registadas << QStringLiteral("frmRecibos") << QStringLiteral("frmGeraRecibos");
    frmRecibos::Regista();
    frmGeraRecibos::Regista();
    estado = utilizador({64});
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
  }
  void TearDown() override { desmontar(); }
  void exec(const char *sql) {
    ASSERT_TRUE(ligacao->exec(QString::fromUtf8(sql))) << ligacao->lastError().toStdString();
  }
  QStringList faltas(const char *de, const char *ate) {
    QSqlQuery q;
    EXPECT_TRUE(ligacao->query(q,
                               QStringLiteral("SELECT DataFalta, IdTipoFalta, DescontaFalta, JustificadaFalta, "
                                              "PerdeRefeicao, ControloUser FROM Faltas WHERE IdPessoa = 1 AND "
                                              "DataFalta >= ? AND DataFalta <= ? ORDER BY DataFalta"),
                               {QString::fromLatin1(de), QString::fromLatin1(ate)}));
    QStringList r;
    while (q.next())
      r << QStringLiteral("%1 t%2 d%3 j%4 s%5 %6")
               .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString());
    return r;
  }
  // A click (or a right click) on the cell of a date.
  static void clica(frmMarcaDiasCal *cal, const QDate &d, Qt::MouseButton botao = Qt::LeftButton) {
    LayoutGrid *g = nullptr;
    int linha = 0, coluna = 0;
    ASSERT_TRUE(cal->Celula(d, &g, &linha, &coluna)) << d.toString().toStdString();
    QTreeView *v = g->tableView();
    const QRect r = v->visualRect(v->model()->index(linha, coluna));
    ASSERT_TRUE(r.isValid()) << d.toString().toStdString();
    QTest::mouseClick(v->viewport(), botao, {}, r.center());
  }
  // The main window at the screen's size, its menus adjusted.
  frmMain &principal() {
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
    return m;
  }
  // The day window of the menu entry, as it opens: the notice closed, the
  // period of the working date accepted in the period dialog that follows.
  RecordWindow *abreDias(frmMain &m, int item, const char *legenda) {
    QAction *entrada = m.item(QStringLiteral("mnuOpFunc"), item);
    EXPECT_NE(entrada, nullptr);
    if (!entrada)
      return nullptr;
    EXPECT_EQ(entrada->text(), QString::fromUtf8(legenda));
    EXPECT_TRUE(entrada->isVisible());
    const QList<RecordWindow *> antes = m.findChildren<RecordWindow *>();
    bool periodo = false;
    std::function<void(int)> responde = [&](int tentativas) {
      QWidget *d = QApplication::activeModalWidget();
      if (d && d->objectName() == QLatin1String("frmNovidades"))
        fluxo::controlo<QPushButton>(d, QStringLiteral("Command1"))->click();
      if (d && d->objectName() == QLatin1String("frmSelPeriodo")) {
        periodo = true;
        fluxo::controlo<QPushButton>(d, QStringLiteral("botao_0"))->click();
        return;
      }
      if (tentativas > 0)
        QTimer::singleShot(20, [&responde, tentativas] { responde(tentativas - 1); });
    };
    QTimer::singleShot(20, [&responde] { responde(200); });
    entrada->trigger();
    for (int i = 0; i < 300 && !periodo; ++i)
      QTest::qWait(10);
    EXPECT_TRUE(periodo) << "the period dialog at the opening";
    QApplication::processEvents();
    for (RecordWindow *w : m.findChildren<RecordWindow *>())
      if (!antes.contains(w))
        return w;
    return nullptr;
  }
  template <class T> T *no(RecordWindow *w, const char *nome) {
    T *c = w->findChild<T *>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  static LayoutGrid *diasDe(RecordWindow *w) { return w->Detalhe(0)->Grelha(); }
  static qint64 idDe(RecordWindow *w) { return w->EmInsercao() ? 0 : w->IdRegisto().toLongLong(); }
  void tecla(RecordWindow *w, const char *chave) {
    QAction *a = w->Tecla(QString::fromLatin1(chave));
    ASSERT_NE(a, nullptr) << chave;
    a->trigger();
    QApplication::processEvents();
  }
  // The employee chosen in the card's picker and confirmed with the button
  // beside it; a moment later his days have settled under the card, the
  // first of them shown on it.
  void escolhePessoa(RecordWindow *w, int idPessoa) {
    auto *p = no<QComboBox>(w, "EcrCodigo");
    ASSERT_NE(p, nullptr);
    p->setFocus();
    escolheLista(p, idPessoa);
    no<QPushButton>(w, "btSel_0")->click();
    assenta();
  }
  // Until the day list has settled on the card's day: every window's TimerDet has fired (a loaded machine can
  // hold the single shot back longer than a fixed wait).
  static void assenta() {
    QTest::qWait(10);
    const auto activo = [] {
      for (QWidget *t : QApplication::topLevelWidgets())
        for (QTimer *timer : t->findChildren<QTimer *>(QStringLiteral("TimerDet")))
          if (timer->isActive())
            return true;
      return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!activo(), 5000);
    QApplication::processEvents();
  }
  // The card's date (when given) checked with the button beside it.
  void verificaDia(RecordWindow *w, const QDate &d) {
    if (d.isValid())
      no<QDateEdit>(w, "EcrData_0")->setDate(d);
    no<QPushButton>(w, "btSel_1")->click();
    QApplication::processEvents();
  }
  // A new day of the employee on the card, as a clerk starts it: NOVO on the
  // list, the employee chosen and confirmed in the picker (his first day of
  // the period, when he has one, shows, and NOVO then starts another), the
  // day (or the one the card holds) checked.
  void novoDia(RecordWindow *w, int idPessoa, const QDate &dia = QDate()) {
    if (w->FichaVisivel())
      tecla(w, "LISTAR");
    tecla(w, "NOVO");
    ASSERT_TRUE(w->FichaVisivel());
    w->window()->activateWindow();
    escolhePessoa(w, idPessoa);
    if (w->Modo() == int(EstadoFicha::Modo::Consulta))
      tecla(w, "NOVO");
    ASSERT_EQ(w->Modo(), int(EstadoFicha::Modo::NovoComCodigo));
    verificaDia(w, dia);
    ASSERT_EQ(w->Modo(), int(EstadoFicha::Modo::NovoComCodigo)) << "a day without a record";
    ASSERT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("NOVA"));
  }
  // Employee 2's two days of March under the card of the menu entry: the day
  // list's default arrangement, and its preview from the card.
  void listaDeDiasImpressa(int item, const char *legenda, const char *colunaData, const char *texto,
                           const char *primeiro) {
    estado = utilizador({64, 65});
    // The program's own grid printing (a case run before may have left the tools empty).
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    ScriptedDialogs dialogos;
    const QString data = QString::fromLatin1(colunaData), cabecalho = QString::fromUtf8(texto);
    frmMain &m = principal();
    RecordWindow *w = abreDias(m, item, legenda);
    ASSERT_NE(w, nullptr);
    tecla(w, "NOVO");
    ASSERT_TRUE(w->FichaVisivel());
    w->window()->activateWindow();
    escolhePessoa(w, 2);
    LayoutGrid *g = diasDe(w);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->value(0, data).toString().left(10), QString::fromLatin1(primeiro));
    EXPECT_EQ(g->printSettings().header1, QStringLiteral("\r") + cabecalho);
    EXPECT_EQ(g->printSettings().header3, QString());
    EXPECT_EQ(g->gridLines(), GridLines::Vertical);
    EXPECT_EQ(g->totalsRow(), 0);
    EXPECT_EQ(g->viewMode(), GridViewMode::Table);
    EXPECT_TRUE(g->groups().isEmpty());
    const QVector<GridLayout::Level> porData{GridLayout::Level{data, 1, 0}};
    EXPECT_EQ(g->sortKeys(), porData);
    // Previewed from the card: under its heading, not the window's title; the grid's own settings back afterwards.
    tecla(w, "PREVIEW");
    const QStringList paginas = textoDaPrevia(w).split(QLatin1Char('|'));
    EXPECT_TRUE(paginas.contains(cabecalho)) << paginas.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(paginas.join(QLatin1Char('|')).contains(QStringLiteral("de Funcionários")));
    EXPECT_EQ(g->printSettings().header1, QStringLiteral("\r") + cabecalho);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  // Employees 2 and 3's absences (one of part of a day) and holidays of March, in no order.
  void faltasDeMarco() {
    exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
         "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (2, 1, '2026-03-12', 0, 8, 8, 1, 0, 0), (3, 1, "
         "'2026-03-02', 0, 8, 8, 1, 0, 0), (2, 1, '2026-03-03', 1, 2, 8, 1, 0, 0), (3, 1, '2026-03-20', 0, 8, 8, 1, 0, "
         "0), (2, 1, '2026-03-09', 0, 8, 8, 1, 0, 0)");
  }
  void feriasDeMarco() {
    exec("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa) VALUES (3, '2026-03-19', 0, "
         "0, 8), (2, '2026-03-18', 0, 0, 8), (3, '2026-03-04', 0, 0, 8), (2, '2026-03-05', 0, 0, 8), (2, '2026-03-11', "
         "0, 0, 8)");
  }
  // The period list of the window at menu entry `item` as it opens while no
  // saved view gives its own: grouped by the employee's code (each group row
  // naming it), each group's days in date order, a table with vertical rules
  // and no totals row.
  void listaAgrupada(int item, const char *legenda, const char *colunaData) {
    estado = utilizador({64, 65});
    ScriptedDialogs dialogos;
    frmMain &m = principal();
    RecordWindow *w = abreDias(m, item, legenda);
    ASSERT_NE(w, nullptr);
    const QString data = QString::fromLatin1(colunaData);
    LayoutGrid *g = w->Grelha();
    const QVector<GridLayout::Level> porPessoa{GridLayout::Level{QStringLiteral("NumPessoa"), 1, 0}};
    const QVector<GridLayout::Level> porData{GridLayout::Level{data, 1, 0}};
    EXPECT_EQ(g->groups(), porPessoa);
    EXPECT_EQ(g->sortKeys(), porData);
    EXPECT_EQ(g->gridLines(), GridLines::Vertical);
    EXPECT_EQ(g->totalsRow(), 0);
    EXPECT_EQ(g->viewMode(), GridViewMode::Table);
    g->fetchAll();
    QAbstractItemModel *modelo = g->tableView()->model();
    QStringList grupos;
    for (int r = 0; r < modelo->rowCount(); ++r)
      grupos << modelo->index(r, 0).data().toString();
    // The rows of each employee, as shown: together, in date order.
    QMap<int, QStringList> dias;
    QList<int> ordem;
    for (int r = 0; r < g->rowCount(); ++r) {
      const int id = g->value(r, QStringLiteral("IdPessoa")).toInt();
      if (ordem.isEmpty() || ordem.last() != id)
        ordem << id;
      dias[id] << g->value(r, data).toDate().toString(Qt::ISODate);
    }
    EXPECT_EQ(ordem.size(), dias.size()) << "an employee's days shown apart";
    for (int id : {2, 3}) {
      const QString numero =
          ligacao->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {id}).toString();
      EXPECT_TRUE(grupos.contains(QStringLiteral("Código do Funcionário: ") + numero.trimmed()))
          << grupos.join(QLatin1Char('|')).toStdString();
      QStringList esperados = dias.value(id);
      std::sort(esperados.begin(), esperados.end());
      EXPECT_EQ(dias.value(id), esperados) << id;
      EXPECT_GE(dias.value(id).size(), id == 2 ? 3 : 2) << id;
    }
    EXPECT_EQ(dialogos.pending(), 0);
  }
  // The period list of the window at menu entry `item` over the days of
  // employees 999 (not on file) and 0 (none) inserted in `tabela` beside
  // others': theirs first, in date order, each once; then the employees'
  // groups in code order; March's days only.
  void semFuncionarioPrimeiro(int item, const char *legenda, const char *tabela, const char *colunaData) {
    estado = utilizador({64, 65});
    ScriptedDialogs dialogos;
    frmMain &m = principal();
    RecordWindow *w = abreDias(m, item, legenda);
    ASSERT_NE(w, nullptr);
    LayoutGrid *g = w->Grelha();
    g->fetchAll();
    const QString data = QString::fromLatin1(colunaData);
    QStringList semFuncionario, numeros;
    for (int r = 0; r < g->rowCount(); ++r) {
      const QString numero = g->value(r, QStringLiteral("NumPessoa")).toString().trimmed();
      if (numero.isEmpty()) {
        EXPECT_EQ(r, semFuncionario.size()) << "a day without an employee after an employee's group";
        semFuncionario << QStringLiteral("%1 %2").arg(g->value(r, data).toDate().toString(Qt::ISODate),
                                                      g->value(r, QStringLiteral("IdPessoa")).toString());
      } else if (numeros.isEmpty() || numeros.last() != numero) {
        numeros << numero;
      }
    }
    EXPECT_EQ(semFuncionario.join(QLatin1Char('|')).toStdString(), "2026-03-04 999|2026-03-06 0|2026-03-10 999");
    EXPECT_EQ(g->rowCount(),
              ligacao
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 >= '2026-03-01' AND %2 <= '2026-03-31'")
                               .arg(QLatin1String(tabela), data))
                  .toInt());
    QStringList porOrdem = numeros;
    std::sort(porOrdem.begin(), porOrdem.end());
    EXPECT_EQ(numeros, porOrdem);
    EXPECT_GE(numeros.size(), 2);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  // The period list of the window at menu entry `item` worked by its
  // headings and its grouping area, as a clerk does: a heading click sorts by
  // that column alone (ascending, then descending, then ascending again), a
  // click on a grouping in the grouping area turns its order round, a column
  // dropped there groups the list and leaves the columns, and comes back when
  // its grouping is removed; Home and End go to the first and the last day,
  // Insert opens the card for a new day.
  void listaPelosCabecalhos(int item, const char *legenda, const char *colunaData) {
    estado = utilizador({64, 65});
    ScriptedDialogs dialogos;
    frmMain &m = principal();
    RecordWindow *w = abreDias(m, item, legenda);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->FichaVisivel());
    LayoutGrid *g = w->Grelha();
    g->fetchAll();
    ASSERT_GE(g->rowCount(), 4);
    const QString data = QString::fromLatin1(colunaData);
    const auto niveis = [](const QVector<GridLayout::Level> &l) {
      QStringList r;
      for (const GridLayout::Level &n : l)
        r << n.key + (n.order < 0 ? QStringLiteral("-") : QStringLiteral("+"));
      return r.join(QLatin1Char(' ')).toStdString();
    };
    QHeaderView *cabecalho = g->tableView()->header();
    const auto clicaCabecalho = [&](const char *coluna) {
      const int seccao = g->columnIndex(QString::fromLatin1(coluna));
      ASSERT_GE(seccao, 0) << coluna;
      ASSERT_FALSE(cabecalho->isSectionHidden(seccao)) << coluna;
      g->tableView()->scrollTo(g->tableView()->model()->index(0, seccao));
      QApplication::processEvents();
      const int x = cabecalho->sectionViewportPosition(seccao) + cabecalho->sectionSize(seccao) / 2;
      QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, cabecalho->height() / 2));
      QApplication::processEvents();
    };
    // The days of each employee in the order shown, the groups as they stand.
    const auto dias = [&] {
      QStringList r;
      for (int i = 0; i < g->rowCount(); ++i)
        r << g->value(i, data).toDate().toString(QStringLiteral("dd"));
      return r.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(niveis(g->groups()), "NumPessoa+");
    EXPECT_EQ(niveis(g->sortKeys()), niveis({GridLayout::Level{data, 1, 0}}));
    const std::string porData = dias();

    // The date sorted ascending: a click turns it descending, the next ascending again.
    clicaCabecalho(colunaData);
    EXPECT_EQ(niveis(g->sortKeys()), niveis({GridLayout::Level{data, -1, 0}}));
    const std::string aoContrario = dias();
    EXPECT_NE(aoContrario, porData);
    clicaCabecalho(colunaData);
    EXPECT_EQ(niveis(g->sortKeys()), niveis({GridLayout::Level{data, 1, 0}}));
    EXPECT_EQ(dias(), porData);
    // Another column: ascending, descending, ascending; each click drops the date.
    for (const char *esperado : {"DiaSem+", "DiaSem-", "DiaSem+"}) {
      clicaCabecalho("DiaSem");
      EXPECT_EQ(niveis(g->sortKeys()), esperado);
    }
    EXPECT_EQ(niveis(g->groups()), "NumPessoa+") << "a heading click leaves the grouping";
    // The employee's code shows beside his group rows, as the list's own arrangement has it, also refreshed.
    EXPECT_TRUE(g->column(QStringLiteral("NumPessoa")).visible);
    tecla(w, "REFRESCAR");
    EXPECT_TRUE(g->column(QStringLiteral("NumPessoa")).visible);
    EXPECT_EQ(niveis(g->sortKeys()), "DiaSem+") << "a refresh keeps the arrangement";

    // The grouping area: its grouping's button turns the employees' order round.
    tecla(w, "AGRUPAR");
    ASSERT_TRUE(g->groupByBoxVisible());
    GridGroupByBox *caixa = g->groupByBox();
    const auto botaoGrupo = [caixa](const char *nome) {
      QToolButton *b = caixa->findChild<QToolButton *>(QString::fromLatin1(nome));
      EXPECT_NE(b, nullptr) << nome;
      return b;
    };
    const auto primeiroNumero = [g] { return g->value(0, QStringLiteral("NumPessoa")).toString().trimmed(); };
    const QString primeiro = primeiroNumero();
    QTest::mouseClick(botaoGrupo("Grupo_0"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(niveis(g->groups()), "NumPessoa-");
    EXPECT_NE(primeiroNumero(), primeiro) << "the last employee's days first";
    QTest::mouseClick(botaoGrupo("Grupo_0"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(niveis(g->groups()), "NumPessoa+");
    EXPECT_EQ(primeiroNumero(), primeiro);

    // A column grouped from its heading's menu groups the list and leaves it;
    // removing that grouping in the grouping area brings the column back.
    ASSERT_TRUE(g->column(QStringLiteral("TodoDia")).visible);
    {
      const int seccao = g->columnIndex(QStringLiteral("TodoDia"));
      g->tableView()->scrollTo(g->tableView()->model()->index(0, seccao));
      QApplication::processEvents();
      const QPoint ponto(cabecalho->sectionViewportPosition(seccao) + cabecalho->sectionSize(seccao) / 2,
                         cabecalho->height() / 2);
      bool agrupou = false;
      QTimer::singleShot(50, [&agrupou] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
          return;
        for (QAction *a : menu->actions())
          if (a->text() == QStringLiteral("Agrupar por esta coluna")) {
            agrupou = true;
            a->trigger();
          }
        menu->close();
      });
      QContextMenuEvent menu(QContextMenuEvent::Mouse, ponto, cabecalho->viewport()->mapToGlobal(ponto));
      QApplication::sendEvent(cabecalho->viewport(), &menu);
      QApplication::processEvents();
      EXPECT_TRUE(agrupou) << "the heading's menu";
    }
    EXPECT_EQ(niveis(g->groups()), "NumPessoa+ TodoDia+");
    EXPECT_FALSE(g->column(QStringLiteral("TodoDia")).visible);
    QTest::mouseClick(botaoGrupo("RemoverGrupo_1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(niveis(g->groups()), "NumPessoa+");
    EXPECT_TRUE(g->column(QStringLiteral("TodoDia")).visible);
    EXPECT_FALSE(g->column(QStringLiteral("DescPeriodo")).visible) << "a column hidden by design stays hidden";

    // The list's keys: Home and End to the first and the last day; Insert the card of a new day.
    QTreeView *v = g->tableView();
    v->setFocus();
    QTest::keyClick(v, Qt::Key_End);
    EXPECT_EQ(g->currentRow(), g->rowCount() - 1);
    QTest::keyClick(v, Qt::Key_Home);
    EXPECT_EQ(g->currentRow(), 0);
    QTest::keyClick(v, Qt::Key_Insert);
    QApplication::processEvents();
    EXPECT_TRUE(w->FichaVisivel());
    EXPECT_TRUE(w->EmInsercao());
    EXPECT_EQ(dialogos.pending(), 0);
  }
  static void escolheLista(QComboBox *c, const QVariant &id) {
    const int i = c->findData(id);
    ASSERT_GE(i, 0) << id.toString().toStdString();
    c->setCurrentIndex(i);
    QApplication::processEvents();
  }
  // Period `numero` chosen in the picker the side bar's "Período" opens.
  void escolhePeriodo(int numero) {
    QTimer::singleShot(0, janelaFaltas, [&] {
      auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
      ASSERT_NE(p, nullptr);
      for (int i = 0; i < p->GridEX1->rowCount(); ++i)
        if (p->GridEX1->value(i, QStringLiteral("NumPeriodo")).toInt() == numero)
          p->GridEX1->setCurrentRow(i);
      p->botao[0]->click();
    });
    const ButtonBarItem *item = janelaFaltas->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("DATA"));
    ASSERT_NE(item, nullptr);
    emit janelaFaltas->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
    QApplication::processEvents();
  }
  QPushButton *botaoCalendario() { return no<QPushButton>(janelaFaltas, "botao_6"); }
  // Runs `passos` in the calendar the "Calendário" key opens.
  void noCalendario(const std::function<void(frmMarcaDiasCal *)> &passos) {
    bool correu = false;
    QTimer::singleShot(0, janelaFaltas, [&] {
      auto *cal = qobject_cast<frmMarcaDiasCal *>(QApplication::activeModalWidget());
      if (!cal) {
        ADD_FAILURE() << "no calendar";
        return;
      }
      correu = true;
      passos(cal);
      if (cal->isVisible())
        cal->botao[1]->click();
    });
    botaoCalendario()->click();
    EXPECT_TRUE(correu);
  }

  // The holidays' month calendar opened from the window's "Calendário", worked by `passos`, then closed.
  void noFeriasCalendario(const std::function<void(frmMarcaFerias *)> &passos) {
    bool correu = false;
    QTimer::singleShot(0, janelaFaltas, [&] {
      auto *cal = qobject_cast<frmMarcaFerias *>(QApplication::activeModalWidget());
      if (!cal) {
        ADD_FAILURE() << "no month calendar";
        return;
      }
      correu = true;
      passos(cal);
      if (cal->isVisible())
        cal->Botao[1]->click();
    });
    botaoCalendario()->click();
    EXPECT_TRUE(correu);
  }
  static void clicaDia(frmMarcaFerias *cal, const QDate &d) {
    int g = 0, c = 0;
    ASSERT_TRUE(cal->Celula(d, &g, &c)) << d.toString().toStdString();
    QTest::mouseClick(cal->CtrDay[g][c], Qt::LeftButton);
  }

  // The slips of March generated and processed, as the pay run does it.
  void processaMarco() {
    PayrollContext ctx;
    EmpresaTeste::contexto(ctx, *ligacao, sessao.LigacaoAno);
    clsPeriodo periodo{Relogio::sistema()};
    periodo.setAdoCn(ligacao.get());
    ASSERT_TRUE(periodo.LoadPeriodo(3));
    clsDadosGerarRecibos gerar;
    gerar.LimpaDadosGerar(periodo.DataFinal());
    ExecucaoRecibos x(ctx);
    const ResultadoExecucao r = x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    clsProcessaRecibo p(ctx);
    ASSERT_TRUE(p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << p.MsgErro().toStdString();
  }

  // The same pay run from the menu, as the clerk works it: "Gerir R&ecibos",
  // its period dialog (the side bar's "Periodo de Processamento") generating
  // the period's slips, then "Processar Recibos"; the slips' window closed.
  void processaDoMenu(frmMain &m, ScriptedDialogs &dialogos) {
    // The year's pay configuration, as the log-in installs it for the windows.
    EmpresaTeste::contexto(configuracaoSessao, *ligacao, sessao.LigacaoAno);
    sessao.Configuracao = &configuracaoSessao.Configuracao;
    RecordWindow *recibos = fluxo::abreRecibos(m);
    ASSERT_NE(recibos, nullptr);
    // The slips straight from the employees' files (the installation's cost-centre mode would take
    // them from the period's reclassification, which this company has none of).
    ASSERT_TRUE(fluxo::geraRecibos(recibos, dialogos, 3, false));
    EXPECT_EQ(
        ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = 3 AND IdPessoa = 1")).toInt(),
        1);
    dialogos.answer(true, QStringLiteral("Confirma o processamento"))
        .acknowledge(QStringLiteral("Recibos processados"));
    fluxo::itemBarra(recibos, "LISTA", "PROCESSA");
    EXPECT_EQ(ligacao
                  ->scalar(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE NumPeriodo = 3 AND IdPessoa = 1 AND "
                                          "TipoRecibo = 0"))
                  .toInt(),
              1);
    EXPECT_EQ(dialogos.pending(), 0);
    recibos->close();
    QApplication::processEvents();
  }

  EmpresaTeste::Empresa empresa;
  RecordWindow *janelaFaltas = nullptr;
  PayrollContext configuracaoSessao;
};

TEST_P(FaltasFluxo, AClerkMarksAMonthAndAThreeMonthPeriodAndThePayRunDiscountsTheDays) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  ASSERT_NE(qobject_cast<QMdiSubWindow *>(janelaFaltas->parentWidget()), nullptr);
  EXPECT_EQ(janelaFaltas->objectName(), QStringLiteral("frmFaltas2006"));
  EXPECT_EQ(janelaFaltas->windowTitle(), QStringLiteral("Faltas de Funcionários"));
  // The period of the working date (15 March 2026), on the list face.
  EXPECT_FALSE(janelaFaltas->FichaVisivel());
  EXPECT_EQ(frmFaltas2006::Periodo(*janelaFaltas)->Numero(), 3);

  // Without a type the calendar does not open.
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  dialogos.acknowledge(QStringLiteral("Tem de seleccionar o tipo de Falta."));
  botaoCalendario()->click();
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Marcar Faltas no Calendário."));
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);
  no<QCheckBox>(janelaFaltas, "EcrFlag_0")->setChecked(true);
  no<QCheckBox>(janelaFaltas, "EcrFlag_1")->setChecked(true);
  // The Balanço Social class the marked days take.
  auto *balanco = no<QComboBox>(janelaFaltas, "EcrCombo_1");
  escolheLista(balanco, 7);

  // A day marked while another user closes the period: refused naming the day, nothing written.
  const int antes = ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt();
  dialogos.acknowledge(QStringLiteral("O dia 18-03-2026 pertence a um período fechado"));
  noCalendario([&](frmMarcaDiasCal *cal) {
    EXPECT_EQ(cal->lblDescMes[0]->text(), QStringLiteral("Março"));
    EXPECT_FALSE(cal->CtrDay[2]->isVisible());
    clica(cal, QDate(2026, 3, 18));
    EXPECT_TRUE(cal->botao[0]->isEnabled());
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 3")));
    cal->botao[0]->click();
    EXPECT_TRUE(cal->isVisible());
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 1 WHERE NumPeriodo = 3")));
  });
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt(), antes);

  // Two days of March marked by clicks and saved.
  noCalendario([&](frmMarcaDiasCal *cal) {
    clica(cal, QDate(2026, 3, 16));
    clica(cal, QDate(2026, 3, 17));
    clica(cal, QDate(2026, 3, 19));
    clica(cal, QDate(2026, 3, 19)); // marked and unmarked again: nothing
    EXPECT_EQ(cal->Marcacao().AspectoDia(cal->Marcacao().IndiceDia(QDate(2026, 3, 16))).legenda, QStringLiteral("A"));
    cal->botao[0]->click();
    EXPECT_TRUE(cal->bOk);
  });
  EXPECT_EQ(faltas("2026-03-01", "2026-03-31"),
            (QStringList{QStringLiteral("2026-03-16 t1 d1 j0 s1 RUI"), QStringLiteral("2026-03-17 t1 d1 j0 s1 RUI")}));
  EXPECT_EQ(diasDe(janelaFaltas)->rowCount(), 2);
  EXPECT_EQ(
      ligacao
          ->scalar(QStringLiteral("SELECT MIN(IdBalancoSocial) * 100 + MAX(IdBalancoSocial) FROM Faltas "
                                  "WHERE IdPessoa = 1 AND DataFalta >= '2026-03-01' AND DataFalta <= '2026-03-31'"))
          .toInt(),
      707);

  // The winter period of 45 days, chosen in the period picker of the side bar's "Período" (the card holds
  // the marking's unsaved choices, so its "Mudar o Período" is off).
  bool escolheu = false;
  QTimer::singleShot(0, janelaFaltas, [&] {
    auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Seleccionar Período ou Datas"));
    EXPECT_TRUE(p->frData->isVisible());
    EXPECT_EQ(p->GridEX1->value(p->GridEX1->currentRow(), QStringLiteral("NumPeriodo")).toInt(), 3);
    for (int i = 0; i < p->GridEX1->rowCount(); ++i)
      if (p->GridEX1->value(i, QStringLiteral("NumPeriodo")).toInt() == 13)
        p->GridEX1->setCurrentRow(i);
    escolheu = true;
    p->botao[0]->click();
  });
  EXPECT_FALSE(no<QPushButton>(janelaFaltas, "botao_7")->isEnabled());
  EXPECT_TRUE(no<QCheckBox>(janelaFaltas, "EcrFlag_1")->isChecked());
  {
    const ButtonBarItem *item = janelaFaltas->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("DATA"));
    ASSERT_NE(item, nullptr);
    emit janelaFaltas->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
  }
  ASSERT_TRUE(escolheu);
  EXPECT_EQ(frmFaltas2006::Periodo(*janelaFaltas)->Numero(), 13);
  EXPECT_TRUE(no<QLabel>(janelaFaltas, "LblTitulo_1")->text().startsWith(QStringLiteral(" Período: 13 - INVERNO")));
  // In another period the employee is confirmed again: his first day of it (27 January) on the card, whose
  // choices the marking takes.
  EXPECT_EQ(diasDe(janelaFaltas)->rowCount(), 0);
  no<QPushButton>(janelaFaltas, "btSel_0")->click();
  assenta();
  EXPECT_EQ(no<QDateEdit>(janelaFaltas, "EcrData_0")->date(), QDate(2026, 1, 27));
  no<QCheckBox>(janelaFaltas, "EcrFlag_1")->setChecked(true);

  noCalendario([&](frmMarcaDiasCal *cal) {
    // Three months, each in its own grid.
    EXPECT_TRUE(cal->CtrDay[2]->isVisible());
    EXPECT_EQ(cal->lblDescMes[0]->text(), QStringLiteral("Janeiro"));
    EXPECT_EQ(cal->lblDescMes[1]->text(), QStringLiteral("Fevereiro"));
    EXPECT_EQ(cal->lblDescMes[2]->text(), QStringLiteral("Março"));
    EXPECT_EQ(cal->CtrDay[1]->text(0, QStringLiteral("D0")), QStringLiteral("1"));
    EXPECT_EQ(cal->CtrDay[2]->text(0, QStringLiteral("D4")), QStringLiteral("5"));
    // A day before the period cannot be marked.
    // 19 January, the day before the period, is laid out in the fourth week's Monday and cannot be marked.
    {
      QTreeView *v = cal->CtrDay[0]->tableView();
      EXPECT_EQ(cal->CtrDay[0]->text(3, QStringLiteral("D1")), QStringLiteral("19"));
      QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(3, 1)).center());
      EXPECT_FALSE(cal->Marcacao().Alterado());
      EXPECT_FALSE(cal->botao[0]->isEnabled());
    }
    clica(cal, QDate(2026, 1, 20));
    clica(cal, QDate(2026, 1, 20)); // marked and unmarked
    clica(cal, QDate(2026, 1, 21));
    clica(cal, QDate(2026, 2, 17)); // Carnival, a company holiday
    clica(cal, QDate(2026, 3, 4));
    EXPECT_EQ(cal->Marcacao().AspectoDia(cal->Marcacao().IndiceDia(QDate(2026, 2, 17))).legenda, QStringLiteral("?/A"));
    // The absence on the holiday of 27 January: selected, made justified, registered.
    clica(cal, QDate(2026, 1, 27), Qt::RightButton);
    EXPECT_TRUE(cal->lblFerias->isVisible());
    EXPECT_TRUE(cal->frFalta->isVisible());
    cal->EcrFlag[2]->click();
    cal->EcrCombo0->setCurrentIndex(cal->EcrCombo0->findData(2));
    EXPECT_TRUE(cal->bt[0]->isEnabled());
    // Its Balanço Social class, on the tab "Outros" (the tab shown is the one enabled).
    EXPECT_FALSE(cal->EcrCombo1->isEnabled());
    cal->EcrTab->setCurrentIndex(1);
    ASSERT_TRUE(cal->EcrCombo1->isEnabled());
    ASSERT_EQ(cal->EcrCombo1->count(), 2);
    EXPECT_EQ(cal->EcrCombo1->itemText(0), QStringLiteral("D - Doença"));
    cal->EcrCombo1->setCurrentIndex(cal->EcrCombo1->findData(9));
    EXPECT_FALSE(cal->EcrFlag[0]->isEnabled());
    cal->bt[0]->click();
    EXPECT_EQ(cal->Marcacao().Dia(cal->Marcacao().IndiceDia(QDate(2026, 1, 27))).idBalanco, 9);
    cal->botao[0]->click();
    EXPECT_TRUE(cal->bOk);
  });
  EXPECT_EQ(faltas("2026-01-01", "2026-03-15"),
            (QStringList{QStringLiteral("2026-01-21 t1 d1 j0 s1 RUI"), QStringLiteral("2026-01-27 t2 d1 j1 s0 RUI"),
                         QStringLiteral("2026-02-17 t1 d1 j0 s0 RUI"), QStringLiteral("2026-03-04 t1 d1 j0 s1 RUI")}));
  EXPECT_TRUE(dialogos.messages().size() == 2);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT IdBalancoSocial FROM Faltas WHERE IdPessoa = 1 AND DataFalta = "
                                        "'2026-01-27'"))
                .toInt(),
            9);

  // The pay run of March: the three discounted days of March come off at the
  // hourly discount of employee 1 (4 439,01 x 12 / (52 x 5 x 8) = 25,61), and
  // the meal allowance (6,00 a day) is paid for 22 - 3 working days.
  processaMarco();
  ASSERT_FALSE(HasFatalFailure());
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT L.CodRemLinha, L.ValorRem, L.DiasRem FROM LinhasRecibos L JOIN "
                                               "Recibos R ON R.IdRecibo = L.IdRecibo WHERE R.IdPessoa = 1 AND "
                                               "L.CodRemLinha IN ('F', 'SR') ORDER BY L.CodRemLinha")));
  QStringList linhas;
  while (q.next())
    linhas << QStringLiteral("%1 %2 %3d")
                  .arg(q.value(0).toString().trimmed(), Money::fromVariant(q.value(1)).toString(2),
                       Money::fromVariant(q.value(2)).toString(0));
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("F 614.64 3d"), QStringLiteral("SR 114.00 19d")}));
}

// The one-day cards of the absences and holidays windows, from the menu: an
// unjustified absence of 4 hours and a justified day on the absences card,
// five holiday days on the holidays card; the pay run of March, generated and
// processed from the menu, discounts the hours and the meal allowance of both
// days and counts the holidays; once the
// slip is processed, a window opened before refuses the save and one opened
// after offers no save at all.
TEST_P(FaltasFluxo, TheDayCardsRecordAbsencesAndHolidaysThatThePayRunDiscounts) {
  // A clerk with the absences', the holidays' and the pay slips' rights.
  estado = utilizador({64, 65, 69});
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  RecordWindow *cartao = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(cartao, nullptr);
  EXPECT_EQ(frmFaltas2006::Tabela(*cartao), RegistoDias::Tabela::Faltas);
  novoDia(cartao, 1, QDate(2026, 3, 10));
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(cartao->Botao(0)->isEnabled());
  EXPECT_FALSE(no<QPushButton>(cartao, "btNova")->isEnabled()) << "no day on the card yet";
  auto *data = no<QDateEdit>(cartao, "EcrData_0");
  auto *tipo = no<QComboBox>(cartao, "EcrCombo_0");
  auto *duracao = no<QComboBox>(cartao, "EcrOpt");
  auto *horas = no<QDoubleSpinBox>(cartao, "EcrValor_0");
  auto *inicio = no<QLineEdit>(cartao, "EcrHora_0");
  QCheckBox *flag[3] = {no<QCheckBox>(cartao, "EcrFlag_0"), no<QCheckBox>(cartao, "EcrFlag_1"),
                        no<QCheckBox>(cartao, "EcrFlag_2")};
  EXPECT_EQ(no<QLineEdit>(cartao, "EcrTxt_0")->maxLength(), 250) << "the observations the card takes";

  // Four hours of an unjustified absence on Tuesday 10 March; nine hours are asked about and declined first.
  // A whole day proposes the schedule's hours of the day (8) and leaves the start empty (no spans).
  EXPECT_EQ(data->date(), QDate(2026, 3, 10));
  EXPECT_EQ(horas->value(), 8.0);
  EXPECT_TRUE(inicio->text().isEmpty());
  EXPECT_FALSE(horas->isEnabled()) << "a whole day's hours are the schedule's";
  escolheLista(tipo, 1);
  duracao->setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_TRUE(horas->isEnabled());
  EXPECT_EQ(horas->value(), 8.0) << "the whole day's hours are the starting point";
  escreveCaixa(horas, QStringLiteral("9"));
  flag[0]->click();
  flag[1]->click();
  const int antes = ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt();
  dialogos.answer(false, QStringLiteral("Confirma o registo desta falta?"));
  cartao->Botao(0)->click();
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt(), antes);
  escreveCaixa(horas, QStringLiteral("4"));
  cartao->Botao(0)->click();
  EXPECT_GT(idDe(cartao), 0);
  EXPECT_EQ(cartao->Modo(), int(EstadoFicha::Modo::Consulta));
  // A justified whole day on Wednesday, its meal allowance lost too.
  tecla(cartao, "NOVO");
  EXPECT_EQ(idDe(cartao), 0);
  EXPECT_FALSE(cartao->Botao(0)->isEnabled()) << "a new day waits for its date to be checked";
  verificaDia(cartao, QDate(2026, 3, 11));
  escolheLista(tipo, 2);
  duracao->setCurrentIndex(0);
  flag[1]->setChecked(true);
  flag[2]->click();
  cartao->Botao(0)->click();
  EXPECT_EQ(diasDe(cartao)->rowCount(), 2);
  EXPECT_EQ(faltas("2026-03-01", "2026-03-31"),
            (QStringList{QStringLiteral("2026-03-10 t1 d1 j0 s1 RUI"), QStringLiteral("2026-03-11 t2 d0 j1 s1 RUI")}));
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT CAST(NumHorasFalta AS INTEGER) * 10 + DuracaoFalta FROM Faltas WHERE "
                                        "IdPessoa = 1 AND DataFalta = '2026-03-10'"))
                .toInt(),
            41);

  // A second absence on the day shown, then deleted from the card.
  auto *nova = no<QPushButton>(cartao, "btNova");
  ASSERT_TRUE(nova->isEnabled());
  nova->click();
  EXPECT_EQ(idDe(cartao), 0);
  EXPECT_EQ(data->date(), QDate(2026, 3, 11));
  escolheLista(tipo, 2);
  cartao->Botao(0)->click();
  EXPECT_EQ(diasDe(cartao)->rowCount(), 3);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  cartao->Botao(2)->click();
  EXPECT_EQ(diasDe(cartao)->rowCount(), 2);
  assenta();
  // The card goes on with the first day left in his list.
  EXPECT_EQ(idDe(cartao), diasDe(cartao)->value(0, QStringLiteral("IdFalta")).toLongLong());
  EXPECT_EQ(data->date(), QDate(2026, 3, 10));
  EXPECT_EQ(cartao->Modo(), int(EstadoFicha::Modo::Consulta));

  // A Saturday without a type: told as information, and the meal allowance the clerk ticked is cleared.
  tecla(cartao, "NOVO");
  verificaDia(cartao, QDate(2026, 3, 14));
  tipo->setCurrentIndex(-1);
  flag[1]->setChecked(true);
  dialogos.acknowledgeExactly(QStringLiteral("Tem de seleccionar o tipo de falta."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  cartao->Botao(0)->click();
  EXPECT_FALSE(flag[1]->isChecked());
  EXPECT_EQ(diasDe(cartao)->rowCount(), 2);
  tecla(cartao, "ANULAR");
  assenta();

  // A new absence on a day of the company calendar, or on one of his holidays, is asked about; "&Não" leaves the
  // day unopened, so nothing can be saved on it.
  exec("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES ('2026-03-19', 2, 'Paragem', "
       "'P')");
  exec("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (1, '2026-03-20', 0, 0)");
  tecla(cartao, "NOVO");
  dialogos.answer(false, QStringLiteral("Dia marcado com dia de paragem no calendário da empresa!"));
  verificaDia(cartao, QDate(2026, 3, 19));
  EXPECT_FALSE(tipo->isEnabled());
  EXPECT_FALSE(cartao->Botao(0)->isEnabled());
  dialogos.answer(false, QStringLiteral("O funcionário tem férias marcadas no dia 20-03-2026."));
  verificaDia(cartao, QDate(2026, 3, 20));
  EXPECT_FALSE(cartao->Botao(0)->isEnabled());
  tecla(cartao, "GRAVAR");
  EXPECT_EQ(diasDe(cartao)->rowCount(), 2);
  exec("DELETE FROM CalendarioEmpresa WHERE sData = '2026-03-19'");
  exec("DELETE FROM Ferias WHERE sData = '2026-03-20'");
  tecla(cartao, "ANULAR");

  // Five holiday days on the holidays card; a Saturday is refused.
  RecordWindow *ferias = abreDias(m, 10, "Registo de Fér&ias");
  ASSERT_NE(ferias, nullptr);
  ASSERT_NE(ferias, cartao);
  EXPECT_EQ(ferias->objectName(), QStringLiteral("frmFerias2006"));
  EXPECT_EQ(ferias->findChild<QComboBox *>(QStringLiteral("EcrCombo_0")), nullptr);
  {
    // The years a new card proposes: the one before the working year, and the working year.
    const QString ano = Cls2004Ano::atual().Ano();
    Cls2004Ano::atual().setAno(QStringLiteral("2027"));
    novoDia(ferias, 1, QDate(2026, 3, 28));
    Cls2004Ano::atual().setAno(ano);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(no<QSpinBox>(ferias, "EcrValor_1")->value(), 2026);
    EXPECT_EQ(no<QSpinBox>(ferias, "EcrValor_2")->value(), 2027);
  }
  dialogos.acknowledge(QStringLiteral("Não pode Marcar Férias aos Fins-de-Semana."));
  ferias->Botao(0)->click();
  // The five days marked on the month calendar opened at the card's date: the Saturday after them is refused,
  // and a day marked and unmarked again writes nothing.
  tecla(ferias, "ANULAR");
  verificaDia(ferias, QDate(2026, 3, 23));
  janelaFaltas = ferias;
  noFeriasCalendario([&](frmMarcaFerias *cal) {
    EXPECT_EQ(cal->windowTitle(), QStringLiteral("Marcação de Férias"));
    EXPECT_EQ(cal->lblDescMes[0]->text(), QStringLiteral("Março"));
    EXPECT_TRUE(cal->lblInfoPessoa->text().startsWith(QStringLiteral("Funcionário:1\n")));
    EXPECT_FALSE(cal->Botao[0]->isEnabled());
    const int antes = cal->NDias->text().toInt();
    for (int dia : {23, 24, 25, 26, 27, 28, 30, 30})
      clicaDia(cal, QDate(2026, 3, dia));
    EXPECT_EQ(cal->NDias->text().toInt(), antes + 5);
    int g = 0, c = 0;
    ASSERT_TRUE(cal->Celula(QDate(2026, 3, 23), &g, &c));
    EXPECT_EQ(cal->CtrDay[g][c]->text(), QStringLiteral("F"));
    EXPECT_EQ(cal->CtrDay[g][c]->toolTip(), QStringLiteral("Dia de Férias Marcado"));
    ASSERT_TRUE(cal->Botao[0]->isEnabled());
    cal->Botao[0]->click();
    EXPECT_FALSE(cal->Botao[0]->isEnabled());
    EXPECT_EQ(cal->CtrDay[g][c]->toolTip(), QStringLiteral("Férias de dia completo"));
  });
  EXPECT_EQ(diasDe(ferias)->rowCount(), 5);
  // "Marcar Férias a Grupo": 31 March for employees 30 to 32, chosen by number, half a day each.
  bool grupo = false;
  QTimer::singleShot(0, ferias, [&] {
    auto *cal = qobject_cast<frmMarcaFerias *>(QApplication::activeModalWidget());
    ASSERT_NE(cal, nullptr);
    grupo = true;
    EXPECT_EQ(cal->lblInfoPessoa->text(), QStringLiteral("Marcação de Férias\nGrupo de Funcionários"));
    EXPECT_TRUE(cal->FrHoras->isVisible());
    // It opens at the first month of the periods.
    EXPECT_EQ(cal->lblDescMes[0]->text(), QStringLiteral("Janeiro"));
    int g = 0, c = 0;
    for (int i = 0; i < 12 && !cal->Celula(QDate(2026, 3, 31), &g, &c); ++i)
      cal->Botao[3]->click();
    clicaDia(cal, QDate(2026, 3, 31));
    cal->EcrOpt[1]->click();
    cal->EcrValor[0]->setText(QStringLiteral("4"));
    cal->Botao[5]->click();
    cal->EcrInf[0]->setText(QStringLiteral("30"));
    cal->EcrSup[0]->setText(QStringLiteral("32"));
    cal->Botao[7]->click();
    EXPECT_EQ(cal->GridTemp->rowCount(), 3);
    cal->btSel[0]->click();
    cal->Botao[6]->click();
    cal->Botao[0]->click();
    dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
    cal->Botao[8]->click();
    if (cal->isVisible())
      cal->Botao[1]->click();
  });
  {
    const ButtonBarItem *item = ferias->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("VARIOS"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->caption, QStringLiteral("Marcar Férias a Grupo"));
    emit ferias->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
  }
  EXPECT_TRUE(grupo);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias E JOIN Funcionario F ON F.IdPessoa = E.IdPessoa "
                                        "WHERE E.sData = '2026-03-31' AND E.DuracaoFeria = 1 AND F.NumPessoa IN "
                                        "('30', '31', '32')"))
                .toInt(),
            3);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE sData = '2026-03-31'")).toInt(), 3);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND sData >= '2026-03-01' AND "
                                        "AnoReferente = 2025 AND AnoProcessamento = 2026 AND DuracaoFeria = 0"))
                .toInt(),
            5);

  // The absences window holds a change of the 10 March absence, not saved before the pay run.
  tecla(cartao, "LISTAR");
  // His row of 10 March (another employee is absent that day too).
  {
    LayoutGrid *lista = cartao->Grelha();
    lista->fetchAll();
    int linha = -1;
    for (int r = 0; r < lista->rowCount() && linha < 0; ++r)
      if (lista->value(r, QStringLiteral("IdPessoa")).toInt() == 1 &&
          lista->value(r, QStringLiteral("DataFalta")).toString().startsWith(QLatin1String("2026-03-10")))
        linha = r;
    ASSERT_GE(linha, 0);
    lista->setCurrentRow(linha);
  }
  tecla(cartao, "FICHA");
  no<QPushButton>(cartao, "btSel_0")->click();
  assenta();
  ASSERT_EQ(data->date(), QDate(2026, 3, 10));
  ASSERT_TRUE(horas->isEnabled());
  escreveCaixa(horas, QStringLiteral("2"));
  ASSERT_TRUE(cartao->DadosAlterados());

  // The pay run of March, from the menu.
  processaDoMenu(m, dialogos);
  ASSERT_FALSE(HasFatalFailure());
  QSqlQuery q;
  ASSERT_TRUE(
      ligacao->query(q, QStringLiteral("SELECT L.CodRemLinha, L.ValorRem FROM LinhasRecibos L JOIN Recibos R ON "
                                       "R.IdRecibo = L.IdRecibo WHERE R.IdPessoa = 1 AND L.CodRemLinha IN "
                                       "('F', 'SR') ORDER BY L.CodRemLinha")));
  QStringList linhas;
  while (q.next())
    linhas << QStringLiteral("%1 %2").arg(q.value(0).toString().trimmed(), Money::fromVariant(q.value(1)).toString(2));
  // 4 hours at 25,61; the meal allowance (6,00) for 22 working days less the two absences and the five holidays.
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("F 102.44"), QStringLiteral("SR 90.00")}))
      << faltas("2026-03-01", "2026-03-31").join(QLatin1Char('|')).toStdString() << " recibos "
      << ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = 1")).toInt() << " estado "
      << ligacao->scalar(QStringLiteral("SELECT MIN(EstadoRecibo) FROM Recibos WHERE IdPessoa = 1")).toInt();
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT CAST(H.DiasFerias AS INTEGER) FROM HorasRecibo H JOIN Recibos R ON "
                                        "R.IdRecibo = H.IdRecibo WHERE R.IdPessoa = 1 AND R.NumPeriodo = 3"))
                .toInt(),
            5);

  // The absenteeism analysis of March, from its menu entry, previewed: the card's 4 hours of FI and 8 of FJR
  // join the company's own 8 of each (the summary's hand-computed figures are the engine test's).
  QAction *analise = m.item(QStringLiteral("mnuOpMapas"), 16);
  ASSERT_NE(analise, nullptr);
  EXPECT_EQ(analise->text(), QStringLiteral("Mapa Mensal de &Absentismo"));
  analise->trigger();
  QApplication::processEvents();
  auto *dialogo = m.findChild<frmImpResumoFaltas *>();
  ASSERT_NE(dialogo, nullptr);
  // Enter moves on to the next field; Escape puts the focus on "&Fechar" and closes nothing.
  dialogo->DataEmi->setFocus();
  QTest::keyClick(dialogo->DataEmi, Qt::Key_Return);
  EXPECT_NE(dialogo->window()->focusWidget(), dialogo->DataEmi);
  QTest::keyClick(dialogo->window()->focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(dialogo->window()->focusWidget(), dialogo->botao[2]);
  EXPECT_TRUE(dialogo->isVisible());
  {
    // In a main window larger than it: its own size, centred; in a smaller one ZOOM maximises it.
    auto *sub = qobject_cast<QMdiSubWindow *>(dialogo->parentWidget());
    ASSERT_NE(sub, nullptr);
    QWidget *area = sub->parentWidget();
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->x(), (area->width() - sub->width()) / 2);
    EXPECT_EQ(sub->y(), (area->height() - sub->height()) / 2);
    const QSize antes = m.size();
    m.setMinimumSize(0, 0);
    m.resize(dialogo->TamanhoNormal().width() / 2, antes.height());
    QApplication::processEvents();
    ASSERT_LT(area->width(), dialogo->TamanhoNormal().width());
    dialogo->TBar->findChild<QAction *>(QStringLiteral("ZOOM"))->trigger();
    EXPECT_TRUE(sub->isMaximized());
    m.resize(antes);
    QApplication::processEvents();
    dialogo->TBar->findChild<QAction *>(QStringLiteral("ZOOM"))->trigger();
    EXPECT_FALSE(sub->isMaximized());
  }
  dialogo->EcrCombo->setCurrentIndex(0);
  EXPECT_EQ(dialogo->dtinf->text(), QStringLiteral("2026-03-01"));
  dialogo->TBar->findChild<QAction *>(QStringLiteral("VISUALIZAR"))->trigger();
  // The preview is a window of its own, which stays open once the dialog is closed.
  QPointer<frm2004ArPreview> solta;
  for (int i = 0; i < 300 && solta.isNull(); ++i) {
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *p = qobject_cast<frm2004ArPreview *>(t))
        solta = p;
    if (solta.isNull())
      QTest::qWait(10);
  }
  ASSERT_FALSE(solta.isNull());
  EXPECT_EQ(solta->parentWidget(), nullptr);
  // Printed: the same map on paper (a PDF printer stands in for the default one).
  {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("absentismo.pdf"));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    EXPECT_TRUE(dialogo->Imprime(impressora));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
  }
  QPointer<frmImpResumoFaltas> fechado(dialogo);
  dialogo->TBar->findChild<QAction *>(QStringLiteral("SAIR"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(fechado.isNull() || !fechado->isVisible());
  ASSERT_FALSE(solta.isNull());
  EXPECT_TRUE(solta->isVisible());
  {
    QWidget leitor;
    solta->setParent(&leitor, solta->windowFlags());
    const QString previa = textoDaPrevia(&leitor);
    for (const char *t : {"ABSENTISMO DE MARÇO de 2026", "|FI|Falta injustificada|12,00|12,00|",
                          "|FJR|Falta justificada remunerada|16,00|"})
      EXPECT_TRUE(previa.contains(QString::fromUtf8(t))) << t << "\n" << previa.toStdString();
  }

  // The absences window opened before the slip was processed: its save is refused, nothing changes.
  dialogos.acknowledge(QStringLiteral("Não pode Alterar/Gravar Datas de Falta."));
  tecla(cartao, "GRAVAR");
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT CAST(NumHorasFalta AS INTEGER) FROM Faltas WHERE IdPessoa = 1 AND "
                                        "DataFalta = '2026-03-10'"))
                .toInt(),
            4);
  dialogos.answer(true, QStringLiteral("Alteração de dados não estão gravadas."));
  tecla(ferias, "LISTAR");
  // Refused before it is asked.
  dialogos.acknowledgeExactly(QStringLiteral("Existem Registos de Recibos Associados.\rRecibos Processados ou "
                                             "Encerrados neste Período.\r\rNão pode Eliminar Férias."),
                              QStringLiteral("Férias de Funcionários"), 4);
  ferias->Grelha()->setCurrentRow(0);
  tecla(ferias, "ELIMINAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND sData >= '2026-03-01'"))
                .toInt(),
            5);
  // Opened again, the employee's card offers no change, and says why.
  for (int r = 0; r < ferias->Grelha()->rowCount(); ++r)
    if (ferias->Grelha()->value(r, QStringLiteral("IdPessoa")).toInt() == 1)
      ferias->Grelha()->setCurrentRow(r);
  tecla(ferias, "FICHA");
  ASSERT_TRUE(ferias->FichaVisivel());
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados."));
  no<QPushButton>(ferias, "btSel_0")->click();
  assenta();
  EXPECT_FALSE(frmFaltas2006::PeriodoEditavel(*ferias));
  EXPECT_FALSE(ferias->Botao(0)->isEnabled());
  EXPECT_FALSE(ferias->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
  EXPECT_FALSE(ferias->Tecla(QStringLiteral("NOVO"))->isEnabled());
  EXPECT_TRUE(no<QCheckBox>(ferias, "EcrRecibo")->isChecked());
  // On the month calendar the processed March is locked: a click on a free day or on a holiday changes nothing.
  janelaFaltas = ferias;
  noFeriasCalendario([&](frmMarcaFerias *cal) {
    const QString antes = cal->NDias->text();
    for (int dia : {17, 23})
      clicaDia(cal, QDate(2026, 3, dia));
    EXPECT_FALSE(cal->Botao[0]->isEnabled());
    EXPECT_EQ(cal->NDias->text(), antes);
  });
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND sData >= '2026-03-01'"))
                .toInt(),
            5);
  // April, not processed, takes changes again; back in March they are refused.
  // After another period the employee is confirmed again.
  escolhePeriodo(4);
  no<QPushButton>(ferias, "btSel_0")->click();
  assenta();
  EXPECT_TRUE(frmFaltas2006::PeriodoEditavel(*ferias));
  escolhePeriodo(3);
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados."));
  no<QPushButton>(ferias, "btSel_0")->click();
  assenta();
  EXPECT_FALSE(frmFaltas2006::PeriodoEditavel(*ferias));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The absences window's own parts as a clerk meets them: the notice and the
// period dialog at the opening, the card proposing the schedule's hours and
// start for a whole day, the configured listings of the side bar (the
// window's form only) with the card's or the list row's employee and the
// period, the map listing not installed told in the window's words, and F6
// choosing another period.
// Another workstation saves an absence of the same employee and day while the
// clerk's new card is open: the clerk's save is refused and says so, his card
// keeps what he typed, and the day keeps the one absence.
TEST_P(FaltasFluxo, ANewDaySavedMeanwhileAtAnotherWorkstationIsToldAndTheCardStaysAsTyped) {
  estado = utilizador({64, 65});
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  RecordWindow *cartao = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(cartao, nullptr);
  novoDia(cartao, 1, QDate(2026, 3, 10));
  ASSERT_FALSE(HasFatalFailure());
  auto *tipo = no<QComboBox>(cartao, "EcrCombo_0");
  escolheLista(tipo, 2);
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta) VALUES (1, 1, "
       "'2026-03-10', 0, 8)");
  dialogos.acknowledge(
      QStringLiteral("Outro posto de trabalho gravou entretanto uma falta deste funcionário no dia 10-03-2026."));
  const int modo = cartao->Modo();
  cartao->Botao(0)->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(idDe(cartao), 0);
  EXPECT_EQ(cartao->Modo(), modo) << "still the new day typed";
  EXPECT_TRUE(cartao->Botao(0)->isEnabled()) << "saved again once the clerk has looked";
  EXPECT_EQ(tipo->currentData().toInt(), 2);
  EXPECT_EQ(no<QDateEdit>(cartao, "EcrData_0")->date(), QDate(2026, 3, 10));
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = 1 AND DataFalta = "
                                        "'2026-03-10'"))
                .toInt(),
            1);
}

TEST_P(FaltasFluxo, TheAbsencesWindowProposesTheScheduleAndRunsItsListings) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO HorarioDia (IdHorario, DiaHDia, TipoHDia, SeqHDia, IniHDia, FimHDia) VALUES (50, 3, 0, 1, "
       "'09:00', '13:00'), (50, 3, 0, 2, '14:00', '18:00'), (50, 4, 0, 1, '14:00', '17:30')");
  exec("UPDATE Funcionario SET IdHorario = 50 WHERE IdPessoa = 1");
  exec("DELETE FROM Listagens");
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, TodosListagem, TemListagem) VALUES "
       "(77, 'Faltas por Secção', 4, 1, 1), (78, 'Férias por Secção', 5, 1, 1)");
  QList<int> corridas;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { corridas << p.numero; };
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);

  // Only the listings of the absences window's form, run with the list row's employee.
  const ButtonBarGroup *grupo = janelaFaltas->Barra()->group(QStringLiteral("CFGMAPA"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->caption, QStringLiteral("Listagens"));
  ASSERT_EQ(grupo->items.size(), 1);
  EXPECT_EQ(grupo->items.at(0).caption, QStringLiteral("Faltas por Secção"));
  EXPECT_EQ(grupo->items.at(0).tag, 77);
  janelaFaltas->Grelha()->setCurrentRow(0);
  const QString numero = janelaFaltas->ValorColunaLista(QStringLiteral("NumPessoa"));
  ASSERT_FALSE(numero.isEmpty());
  const auto textos = [](const QVariantList &l) {
    QStringList t;
    for (const QVariant &v : l)
      t << v.toString();
    return t;
  };
  EXPECT_EQ(
      textos(frmFaltas2006::ParametrosListagem(*janelaFaltas, true)),
      (QStringList{numero, janelaFaltas->ValorColunaLista(QStringLiteral("NomePessoa")), QStringLiteral("2026-03-01"),
                   QStringLiteral("2026-03-31"), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")}));
  emit janelaFaltas->Barra()->itemClicked(QStringLiteral("CFGMAPA"), grupo->items.at(0));
  QApplication::processEvents();
  EXPECT_EQ(corridas, QList<int>{77});
  // The absence map of the side bar, not installed in this company.
  dialogos.acknowledge(QStringLiteral("TEM ACTIVAR/IMPORTAR LISTAGEM 20210"));
  const ButtonBarItem *mapa = janelaFaltas->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("LISTAGEM"));
  ASSERT_NE(mapa, nullptr);
  EXPECT_EQ(mapa->caption, QStringLiteral("Listagem de Faltas"));
  emit janelaFaltas->Barra()->itemClicked(QStringLiteral("LISTA"), *mapa);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Faltas de Funcionários"));

  // A whole day proposes the weekday's hours and its earliest start; an entry by hours starts from them.
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  auto *data = no<QDateEdit>(janelaFaltas, "EcrData_0");
  auto *horas = no<QDoubleSpinBox>(janelaFaltas, "EcrValor_0");
  auto *inicio = no<QLineEdit>(janelaFaltas, "EcrHora_0");
  auto *duracao = no<QComboBox>(janelaFaltas, "EcrOpt");
  const std::tuple<QDate, double, const char *> dias[] = {
      {QDate(2026, 3, 10), 8.0, "09:00"}, {QDate(2026, 3, 11), 3.5, "14:00"}, {QDate(2026, 3, 12), 8.0, ""}};
  for (const auto &[dia, h, ini] : dias) {
    // Another day: the checked one given up, the new one checked.
    tecla(janelaFaltas, "ANULAR");
    verificaDia(janelaFaltas, dia);
    EXPECT_EQ(no<QLabel>(janelaFaltas, "lblDiaSemana")->text(), dia.dayOfWeek() == 2   ? QStringLiteral("Ter")
                                                                : dia.dayOfWeek() == 3 ? QStringLiteral("Qua")
                                                                                       : QStringLiteral("Qui"));
    EXPECT_EQ(horas->value(), h) << dia.toString().toStdString();
    EXPECT_EQ(inicio->text(), QString::fromLatin1(ini)) << dia.toString().toStdString();
  }
  tecla(janelaFaltas, "ANULAR");
  verificaDia(janelaFaltas, QDate(2026, 3, 10));
  duracao->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(horas->value(), 8.0);
  EXPECT_EQ(inicio->text(), QStringLiteral("09:00"));
  data->setDate(QDate(2026, 3, 11));
  EXPECT_EQ(horas->value(), 8.0) << "hours typed or kept stay with an entry by hours";
  // On the card the listings take the card's employee.
  EXPECT_EQ(
      textos(frmFaltas2006::ParametrosListagem(*janelaFaltas, false).mid(0, 2)),
      (QStringList{
          ligacao->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = 1")).toString().trimmed(),
          ligacao->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE IdPessoa = 1"))
              .toString()
              .trimmed()}));

  // The day check beside the date: a day outside the period is refused and the date goes back to the period's
  // first day; a day of the company calendar is asked about ("&Não" keeps the card); a day with an absence
  // opens it.
  exec("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES ('2026-03-19', 2, 'Paragem', "
       "'P')");
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (1, 2, '2026-03-17', 0, 8, 8, 0, 1, 0)");
  const qint64 dia17 =
      ligacao->scalar(QStringLiteral("SELECT IdFalta FROM Faltas WHERE IdPessoa = 1 AND DataFalta = '2026-03-17'"))
          .toLongLong();
  auto *verifica = no<QPushButton>(janelaFaltas, "btSel_1");
  tecla(janelaFaltas, "ANULAR");
  data->setDate(QDate(2026, 4, 2));
  dialogos.acknowledge(QStringLiteral("Data indicada não pertence ao período seleccionado."));
  verifica->click();
  EXPECT_EQ(data->date(), QDate(2026, 3, 1));
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Marcar Falta"));
  data->setDate(QDate(2026, 3, 19));
  dialogos.answer(false, QStringLiteral("Dia marcado com dia de paragem no calendário da empresa!"));
  verifica->click();
  EXPECT_EQ(data->date(), QDate(2026, 3, 19));
  EXPECT_EQ(idDe(janelaFaltas), 0);
  janelaFaltas->CarregaLista(false);
  data->setDate(QDate(2026, 3, 17));
  verifica->click();
  EXPECT_EQ(idDe(janelaFaltas), dia17);
  EXPECT_EQ(janelaFaltas->Modo(), int(EstadoFicha::Modo::Consulta));
  EXPECT_EQ(no<QLabel>(janelaFaltas, "lblInfo")->text(), QStringLiteral("EDIÇÃO"));
  EXPECT_EQ(no<QComboBox>(janelaFaltas, "EcrCombo_0")->currentData().toInt(), 2);
  tecla(janelaFaltas, "LISTAR");

  // F6 on the list: another period, the dates offered too.
  bool escolheu = false;
  QTimer::singleShot(0, janelaFaltas, [&] {
    auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->frData->isVisible());
    for (int i = 0; i < p->GridEX1->rowCount(); ++i)
      if (p->GridEX1->value(i, QStringLiteral("NumPeriodo")).toInt() == 4)
        p->GridEX1->setCurrentRow(i);
    escolheu = true;
    p->botao[0]->click();
  });
  QTest::keyClick(janelaFaltas->Grelha()->tableView(), Qt::Key_F6);
  EXPECT_TRUE(escolheu);
  EXPECT_EQ(frmFaltas2006::Periodo(*janelaFaltas)->Numero(), 4);
  EXPECT_EQ(frmFaltas2006::ParametrosListagem(*janelaFaltas, false).value(2).toString(), QStringLiteral("2026-04-01"));
  // Its help topic.
  tecla(janelaFaltas, "HELP");
  ASSERT_EQ(dialogos.helps().size(), 1);
  EXPECT_EQ(dialogos.helps().at(0).helpId, 10041);
  frmMain::servicos().abreListagem = nullptr;
  EXPECT_EQ(dialogos.pending(), 0);
}

// The absences card as its screen modes lead the clerk: the employee chosen
// in the picker shows his first day of the period ("Consulta"), a row of his
// day list shows its day, a change of date waits for the day check, a
// checked day opens ("NOVA"), the saved day shows again with the day list on
// it and the date focused; the picker taking the focus empties the card; an
// employee whose slip is processed is told so when he is chosen, and his
// days cannot change.
// The period list names each day's period once: a day of March also held by
// the overlapping period 13 is listed once, under the lowest-numbered period.
TEST_P(FaltasFluxo, ThePeriodListShowsEachDayOnceWithItsPeriod) {
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (2, 1, '2026-03-02', 0, 8, 8, 1, 0, 0)");
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (2, 1, '2026-03-20', 0, 8, 8, 1, 0, 0)");
  const QString marco =
      ligacao->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = 3")).toString();
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  ASSERT_EQ(frmFaltas2006::Periodo(*janelaFaltas)->Numero(), 3);
  LayoutGrid *g = janelaFaltas->Grelha();
  // Every absence of March once, employee 2's under period 3.
  EXPECT_EQ(g->rowCount(), ligacao
                               ->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE DataFalta >= '2026-03-01' "
                                                       "AND DataFalta <= '2026-03-31'"))
                               .toInt());
  QStringList linhas;
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->value(r, QStringLiteral("IdPessoa")).toInt() == 2)
      linhas << QStringLiteral("%1 %2 %3")
                    .arg(g->value(r, QStringLiteral("DataFalta")).toDate().toString(Qt::ISODate),
                         g->value(r, QStringLiteral("NumPeriodo")).toString(),
                         g->value(r, QStringLiteral("DescPeriodo")).toString());
  linhas.sort();
  EXPECT_EQ(linhas.join(QLatin1Char('|')).toStdString(),
            (QStringList{QStringLiteral("2026-03-02 3 ") + marco, QStringLiteral("2026-03-20 3 ") + marco})
                .join(QLatin1Char('|'))
                .toStdString());
}

// The period list's filter on the day's own audit columns (the date it was
// registered and the user who changed it last) keeps the rows that match.
TEST_P(FaltasFluxo, ThePeriodListFiltersOnTheDaysRegisterDateAndUser) {
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao, Registo, ControloUser, ControloData) VALUES (2, 1, "
       "'2026-03-02', 0, 8, 8, 1, 0, 0, '2026-03-05', 'ANA', '2026-03-05'), (2, 1, '2026-03-09', 0, 8, 8, 1, 0, 0, "
       "'2026-03-06', 'ANA', '2026-03-06'), (3, 1, '2026-03-10', 0, 8, 8, 1, 0, 0, '2026-03-05', 'RUI', "
       "'2026-03-07')");
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  LayoutGrid *g = janelaFaltas->Grelha();
  // The filter dialog's answer: the conditions it leaves on the list's columns.
  QVector<std::pair<const char *, GridFilterCondition>> condicoes;
  RecordWindowTools::atual().filtrar = [&condicoes](LayoutGrid &grelha, QWidget *) {
    grelha.clearFilterTexts();
    for (const auto &[coluna, cond] : condicoes)
      grelha.setColumnFilterText(QString::fromLatin1(coluna), cond.toText());
    return true;
  };
  const auto filtra = [&](QVector<std::pair<const char *, GridFilterCondition>> c) {
    condicoes = std::move(c);
    tecla(janelaFaltas, "FILTRAR");
    QStringList dias;
    for (int r = 0; r < g->rowCount(); ++r)
      dias << g->value(r, QStringLiteral("DataFalta")).toDate().toString(Qt::ISODate);
    dias.sort();
    return dias.join(QLatin1Char(' ')).toStdString();
  };
  // Each condition on its own row of the dialog, the rows joined with AND.
  const auto cond = [](int linha, int op, const char *valor) {
    return GridFilterCondition{linha, op, QString::fromLatin1(valor), QString(), -1};
  };
  EXPECT_EQ(filtra({{"Registo", cond(1, GridFilterCondition::Equal, "05-03-2026")}}), "2026-03-02 2026-03-10");
  EXPECT_EQ(filtra({{"ControloUser", cond(1, GridFilterCondition::Equal, "ANA")}}), "2026-03-02 2026-03-09");
  EXPECT_EQ(filtra({{"Registo", cond(1, GridFilterCondition::Equal, "05-03-2026")},
                    {"ControloUser", cond(2, GridFilterCondition::Equal, "ANA")}}),
            "2026-03-02");
  EXPECT_EQ(filtra({{"ControloData", cond(1, GridFilterCondition::GreaterOrEqual, "06-03-2026")},
                    {"ControloUser", cond(2, GridFilterCondition::Contains, "n")}}),
            "2026-03-09");
  EXPECT_EQ(dialogos.pending(), 0);
  RecordWindowTools::atual() = RecordWindowTools::padrao();
}

// Both period lists open, while no saved view gives their own, grouped by the
// employee's code with each group's days in date order, as a table with
// vertical rules and no totals row.
TEST_P(FaltasFluxo, TheAbsencesPeriodListOpensGroupedByEmployeeInDateOrder) {
  faltasDeMarco();
  listaAgrupada(9, "Marcação de F&altas", "DataFalta");
}

TEST_P(FaltasFluxo, TheHolidaysPeriodListOpensGroupedByEmployeeInDateOrder) {
  feriasDeMarco();
  listaAgrupada(10, "Registo de Fér&ias", "sData");
}

// A day whose employee is missing (gone from the file, or none) keeps its
// row in both period lists, once, ahead of the employees' groups; a day of
// another month is not listed.
TEST_P(FaltasFluxo, TheAbsencesPeriodListKeepsTheDaysOfAMissingEmployeeOnceAndFirst) {
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (999, 1, '2026-03-10', 0, 8, 8, 1, 0, 0), (2, 1, "
       "'2026-03-03', 0, 8, 8, 1, 0, 0), (999, 1, '2026-03-04', 0, 8, 8, 1, 0, 0), (0, 1, '2026-03-06', 0, 8, 8, 1, "
       "0, 0), (999, 1, '2026-04-02', 0, 8, 8, 1, 0, 0), (3, 1, '2026-03-02', 0, 8, 8, 1, 0, 0)");
  semFuncionarioPrimeiro(9, "Marcação de F&altas", "Faltas", "DataFalta");
}

TEST_P(FaltasFluxo, TheHolidaysPeriodListKeepsTheDaysOfAMissingEmployeeOnceAndFirst) {
  exec("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa) VALUES (999, '2026-03-10', "
       "0, 0, 8), (2, '2026-03-03', 0, 0, 8), (999, '2026-03-04', 0, 0, 8), (0, '2026-03-06', 0, 0, 8), (999, "
       "'2026-04-02', 0, 0, 8), (3, '2026-03-02', 0, 0, 8)");
  semFuncionarioPrimeiro(10, "Registo de Fér&ias", "Ferias", "sData");
}

TEST_P(FaltasFluxo, TheAbsencesPeriodListIsSortedAndGroupedFromItsHeadingsAndItsKeys) {
  faltasDeMarco();
  listaPelosCabecalhos(9, "Marcação de F&altas", "DataFalta");
}

TEST_P(FaltasFluxo, TheHolidaysPeriodListIsSortedAndGroupedFromItsHeadingsAndItsKeys) {
  feriasDeMarco();
  listaPelosCabecalhos(10, "Registo de Fér&ias", "sData");
}

TEST_P(FaltasFluxo, TheCardFollowsItsScreenModesFromTheEmployeeChosenToTheDaySaved) {
  ScriptedDialogs dialogos;
  // The workstation's day, far from the working date: a new card and the save take it.
  RelogioFixo relogio{QDateTime(QDate(2031, 7, 9), QTime(10, 30))};
  Sessao::atual().relogio = &relogio;
  const auto repoe = qScopeGuard([] { Sessao::atual().relogio = &Relogio::sistema(); });
  // Two employees with no day of their own yet: the first gets two absences, the second a processed slip of March.
  const QString livres =
      QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario WHERE IdPessoa > ? AND IdPessoa NOT IN "
                     "(SELECT IdPessoa FROM Faltas) AND IdPessoa NOT IN (SELECT IdPessoa FROM Ferias)");
  const int um = ligacao->scalar(livres, {1}).toInt();
  const int outro = ligacao->scalar(livres, {um}).toInt();
  ASSERT_GT(outro, um);
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, "
                                   "NumHorasFalta, HoraDiaPessoa, DescontaFalta, JustificadaFalta, PerdeRefeicao, "
                                   "Registo) VALUES (?, 1, '2026-03-06', 0, 8, 8, 1, 0, 0, '2026-02-27'), (?, 2, "
                                   "'2026-03-09', 1, 3, 8, 0, 1, 0, '2026-02-28')"),
                    {um, um}));
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (?, 3, 1, 0)"),
      {outro}));
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  RecordWindow *w = janelaFaltas;
  tecla(w, "NOVO");
  ASSERT_TRUE(w->FichaVisivel());
  w->window()->activateWindow();
  auto *pessoa = no<QComboBox>(w, "EcrCodigo");
  auto *data = no<QDateEdit>(w, "EcrData_0");
  auto *info = no<QLabel>(w, "lblInfo");
  EXPECT_EQ(ecraDe(w), QStringLiteral("10000000010")) << "opened with no employee";
  EXPECT_FALSE(w->Codigo()->isVisible()) << "the employee is chosen in the picker, not typed";
  dialogos.acknowledge(QStringLiteral("Funcionário não seleccionado."));
  no<QPushButton>(w, "btSel_0")->click();
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Registo de Faltas"));

  // The first: his two days below the card, the first one on it.
  escolhePessoa(w, um);
  ASSERT_EQ(diasDe(w)->rowCount(), 2);
  EXPECT_EQ(data->date(), QDate(2026, 3, 6));
  EXPECT_EQ(info->text(), QStringLiteral("Consulta"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("11111001111")) << "a stored day shown";
  EXPECT_FALSE(no<QCheckBox>(w, "EcrRecibo")->isChecked());
  EXPECT_EQ(no<QDateEdit>(w, "EcrData_1")->date(), QDate(2026, 2, 27)) << "the day it was recorded";
  diasDe(w)->setCurrentRow(diasDe(w)->findRow(QStringLiteral("DataFalta"), [](const QVariant &v) {
    return v.toString().startsWith(QLatin1String("2026-03-09"));
  }));
  assenta();
  EXPECT_EQ(data->date(), QDate(2026, 3, 9));
  EXPECT_EQ(no<QComboBox>(w, "EcrCombo_0")->currentData().toInt(), 2);
  // Edited: only saving or cancelling; cancelled, the day list's day shows again.
  no<QCheckBox>(w, "EcrFlag_0")->click();
  EXPECT_EQ(ecraDe(w), QStringLiteral("00100110101"));
  tecla(w, "ANULAR");
  EXPECT_EQ(data->date(), QDate(2026, 3, 9));
  EXPECT_FALSE(no<QCheckBox>(w, "EcrFlag_0")->isChecked());
  EXPECT_EQ(ecraDe(w), QStringLiteral("11111001111"));

  // Another date: no longer the stored day, nothing to type until it is checked.
  data->setDate(QDate(2026, 3, 20));
  QApplication::processEvents();
  EXPECT_EQ(idDe(w), 0);
  EXPECT_EQ(ecraDe(w), QStringLiteral("01000010000")) << "waiting for the day check";
  verificaDia(w, QDate());
  EXPECT_EQ(info->text(), QStringLiteral("NOVA"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("00100110100")) << "a checked day opened";
  EXPECT_FALSE(data->isVisible());
  EXPECT_TRUE(no<QLineEdit>(w, "VerData")->isVisible());
  EXPECT_EQ(no<QLineEdit>(w, "VerData")->text(), QStringLiteral("20-03-2026")) << "the closed date shows as text";
  EXPECT_EQ(no<QDateEdit>(w, "EcrData_1")->date(), QDate(2031, 7, 9));
  escolheLista(no<QComboBox>(w, "EcrCombo_0"), 1);
  w->Botao(0)->click();
  ASSERT_GT(idDe(w), 0);
  assenta();
  EXPECT_EQ(info->text(), QStringLiteral("Consulta"));
  ASSERT_EQ(diasDe(w)->rowCount(), 3);
  EXPECT_EQ(diasDe(w)->value(diasDe(w)->currentRow(), QStringLiteral("IdFalta")).toLongLong(), idDe(w))
      << "the day list settles on the saved day";
  EXPECT_EQ(QApplication::focusWidget(), data);
  EXPECT_EQ(
      ligacao->scalar(QStringLiteral("SELECT Registo FROM Faltas WHERE IdFalta = ?"), {idDe(w)}).toString().left(10),
      QStringLiteral("2031-07-09"));
  // A second absence on the day shown opens at once.
  no<QPushButton>(w, "btNova")->click();
  EXPECT_EQ(idDe(w), 0);
  EXPECT_EQ(data->date(), QDate(2026, 3, 20));
  EXPECT_EQ(info->text(), QStringLiteral("NOVA"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("00100110110")) << "the period as the day shown left it";
  tecla(w, "ANULAR");

  // The picker taking the focus: the card and the day list emptied, the picker still showing him.
  const QString mostrado = pessoa->currentText();
  pessoa->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(diasDe(w)->rowCount(), 0);
  EXPECT_EQ(pessoa->currentText(), mostrado);
  EXPECT_EQ(ecraDe(w), QStringLiteral("10000000010"));

  // The other, whose slip of March is processed: told when he is chosen; his (empty) card takes nothing.
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados.\nNão pode alterar registo de faltas."));
  escolhePessoa(w, outro);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Marcação de Faltas"));
  EXPECT_EQ(info->text(), QStringLiteral("-x-"));
  EXPECT_TRUE(no<QCheckBox>(w, "EcrRecibo")->isChecked());
  EXPECT_TRUE(no<QCheckBox>(w, "EcrRecibo")->isEnabled());
  EXPECT_EQ(ecraDe(w), QStringLiteral("10010000010")) << "his date cannot change either";
  // The picker taking the focus again lets him go: "Com Recibo" greyed, nothing of his left on the card.
  w->Botao(4)->setFocus();
  pessoa->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(no<QCheckBox>(w, "EcrRecibo")->isChecked());
  EXPECT_FALSE(no<QCheckBox>(w, "EcrRecibo")->isEnabled());
  EXPECT_EQ(ecraDe(w), QStringLiteral("10000000010"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Leaving the card asks only when something would be lost: a day edited, or a
// new day the day check opened though nothing was typed yet; a stored day
// checked and opened unchanged ("EDIÇÃO", "&Gravar" on) asks nothing on the
// list, F12, the side bar's "Consulta" or on closing.
TEST_P(FaltasFluxo, TheCardAsksBeforeLeavingOnlyANewOrAnEditedDay) {
  ScriptedDialogs dialogos;
  const int um = ligacao
                     ->scalar(QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario WHERE IdPessoa > 1 AND IdPessoa "
                                             "NOT IN (SELECT IdPessoa FROM Faltas)"))
                     .toInt();
  ASSERT_GT(um, 1);
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, "
                                           "NumHorasFalta, HoraDiaPessoa, DescontaFalta, JustificadaFalta, "
                                           "PerdeRefeicao) VALUES (?, 1, '2026-03-06', 0, 8, 8, 1, 0, 0)"),
                            {um}));
  frmMain &m = principal();
  const auto consulta = [](RecordWindow *w) {
    emit w->Barra()->groupClicked(QStringLiteral("LISTA"));
    QApplication::processEvents();
  };
  const auto f12 = [](RecordWindow *w) {
    QWidget *f = QApplication::focusWidget();
    QTest::keyClick(f && w->isAncestorOf(f) ? f : w, Qt::Key_F12);
    QApplication::processEvents();
  };
  const auto aoCartao = [this](RecordWindow *w) {
    if (!w->FichaVisivel())
      tecla(w, "FICHA");
    ASSERT_TRUE(w->FichaVisivel());
  };

  // His stored day checked: open for change, nothing typed.
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  RecordWindow *w = janelaFaltas;
  tecla(w, "NOVO");
  w->window()->activateWindow();
  escolhePessoa(w, um);
  verificaDia(w, QDate(2026, 3, 6));
  ASSERT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("EDIÇÃO"));
  ASSERT_TRUE(w->Botao(0)->isEnabled());
  tecla(w, "LISTAR");
  EXPECT_FALSE(w->FichaVisivel());
  EXPECT_EQ(dialogos.messages().size(), 0);
  aoCartao(w);
  escolhePessoa(w, um);
  verificaDia(w, QDate(2026, 3, 6));
  ASSERT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("EDIÇÃO"));
  EXPECT_TRUE(w->close()) << "an unchanged day closes without a question";
  EXPECT_EQ(dialogos.messages().size(), 0);
  QApplication::processEvents();

  // A new day just opened: each way off the card asks once, and "Cancelar" keeps it.
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  w = janelaFaltas;
  novoDia(w, um, QDate(2026, 3, 20));
  ASSERT_FALSE(HasFatalFailure());
  dialogos.answer(false, QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"));
  tecla(w, "LISTAR");
  dialogos.answer(false, QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"));
  consulta(w);
  dialogos.answer(false, QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?"));
  f12(w);
  dialogos.answer(false, QStringLiteral("Confirma a saída ?"));
  EXPECT_FALSE(w->close());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().size(), 4) << "one question for each";
  for (const ScriptedDialogs::Shown &q : dialogos.messages()) {
    EXPECT_EQ(q.kind, CV2004RotinasBase::PerguntaOkCancelar) << q.text.toStdString();
    EXPECT_EQ(q.caption, QStringLiteral("Faltas de Funcionários"));
  }
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("NOVA"));
  // "OK" leaves it.
  dialogos.answer(true, QStringLiteral("Deseja Continuar ?"));
  tecla(w, "LISTAR");
  EXPECT_FALSE(w->FichaVisivel());
  EXPECT_EQ(dialogos.messages().size(), 5);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ?"), {um}).toInt(), 1);
}

// The holidays card's day check: a day of the company calendar is refused, a
// day of one of his absences is asked about; only a day let through opens.
TEST_P(FaltasFluxo, TheHolidaysDayCheckRefusesACompanyDayAndAsksAboutAnAbsence) {
  estado = utilizador({64, 65});
  ScriptedDialogs dialogos;
  exec("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES ('2026-03-19', 2, 'Paragem', "
       "'P')");
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (1, 1, '2026-03-18', 0, 8, 8, 1, 0, 0)");
  frmMain &m = principal();
  RecordWindow *w = abreDias(m, 10, "Registo de Fér&ias");
  ASSERT_NE(w, nullptr);
  tecla(w, "NOVO");
  w->window()->activateWindow();
  EXPECT_EQ(ecraDe(w), QStringLiteral("10-0000001-")) << "no employee: no calendar either";
  escolhePessoa(w, 1);
  ASSERT_EQ(w->Modo(), int(EstadoFicha::Modo::NovoComCodigo)) << "no holiday of his in March";
  EXPECT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("-x-"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("11-1000011-")) << "the holidays' calendar follows the employee";
  dialogos.acknowledge(QStringLiteral("Data indicada está como dia de paragem no calendário da empresa."));
  verificaDia(w, QDate(2026, 3, 19));
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Marcar Férias"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("01-0001000-")) << "still waiting for a day";
  dialogos.answer(false, QStringLiteral("Tem faltas marcadas nesta data."));
  verificaDia(w, QDate(2026, 3, 18));
  EXPECT_FALSE(w->Botao(0)->isEnabled());
  dialogos.answer(true, QStringLiteral("Tem faltas marcadas nesta data."));
  verificaDia(w, QDate());
  EXPECT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("NOVA"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("00-0011010-"));
  EXPECT_EQ(no<QDoubleSpinBox>(w, "EcrValor_0")->value(), 0.0) << "a whole holiday shows no hours";
  w->Botao(0)->click();
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND sData = '2026-03-18'"))
                .toInt(),
            1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card's details: the fields' own Enter and Ctrl+Enter, the period's
// status at the right end of the card's title, and the period list's columns
// (the audit ones among them, hidden but offered).
TEST_P(FaltasFluxo, TheCardsKeysStatusAndListColumnsAreThePeriodLists) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  RecordWindow *w = janelaFaltas;
  // The toolbar's tips.
  const std::pair<const char *, const char *> dicas[] = {{"GRAVAR", "Gravar"},
                                                         {"REFRESCAR", "Refrescar"},
                                                         {"COLUNAS", "Colunas"},
                                                         {"AGRUPAR", "Grupos Sim/Não"},
                                                         {"PREVIEW", "Pré-Visualizar Impressão"},
                                                         {"LAYOUT", "Guardar Vista"},
                                                         {"MOVETOP", "Primeiro"},
                                                         {"MOVEPREV", "Anterior"},
                                                         {"MOVENEXT", "Seguinte"},
                                                         {"MOVEBOTTOM", "Último"},
                                                         {"HELP", "Ajuda"},
                                                         {"SAIR", "Fechar"}};
  for (const auto &[chave, dica] : dicas)
    EXPECT_EQ(w->Tecla(QString::fromLatin1(chave))->toolTip(), QString::fromUtf8(dica)) << chave;
  // The side bar's groups in their order.
  const auto itens = [w](const char *grupo) {
    QStringList r;
    if (const ButtonBarGroup *g = w->Barra()->group(QString::fromLatin1(grupo)))
      for (const ButtonBarItem &i : g->items)
        r << i.key;
    return r;
  };
  EXPECT_EQ(itens("FICHA"), (QStringList{"GERAL", "OUTROS", "CAL"}));
  EXPECT_EQ(itens("LISTA"), (QStringList{"DATA", "GRUPO", "ABRIR", "FECHAR", "LISTAGEM"}));
  // "Outros Dados" from the side bar: nothing while no employee is chosen, the tab once one is.
  {
    tecla(w, "NOVO");
    ASSERT_TRUE(w->FichaVisivel());
    w->window()->activateWindow();
    const ButtonBarItem *outros = w->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OUTROS"));
    ASSERT_NE(outros, nullptr);
    emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *outros);
    EXPECT_EQ(w->Pastas()->currentIndex(), 0);
    escolhePessoa(w, 2);
    emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *outros);
    EXPECT_EQ(w->Pastas()->currentIndex(), 1);
    w->Pastas()->setCurrentIndex(0);
    tecla(w, "LISTAR");
    ASSERT_FALSE(w->FichaVisivel());
  }
  struct Coluna {
    const char *chave;
    bool mostrada;
  };
  for (const Coluna &k : {Coluna{"HrIniFalta", false}, Coluna{"CodBalancoSocial", false}, Coluna{"ObsFalta", false},
                          Coluna{"Registo", true}, Coluna{"ControloUser", false}, Coluna{"ControloData", false}}) {
    const QString chave = QString::fromLatin1(k.chave);
    ASSERT_GE(w->Grelha()->columnIndex(chave), 0) << k.chave;
    EXPECT_EQ(w->Grelha()->column(chave).visible, k.mostrada) << k.chave;
  }
  EXPECT_EQ(w->Grelha()->column(QStringLiteral("Registo")).format, QStringLiteral("dd-MM-yyyy"));
  // The list's title: the period over its days; its default print headings.
  {
    EXPECT_EQ(no<QLabel>(w, "LblTitulo_0")->text(),
              QStringLiteral("Período seleccionado: ") +
                  ligacao->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = 3"))
                      .toString()
                      .trimmed() +
                  QStringLiteral("\r\n Faltas do Dia ") + QStringLiteral("01-03-2026") + QStringLiteral(" a ") +
                  QStringLiteral("31-03-2026"));
    EXPECT_EQ(w->Grelha()->printSettings().header1, QStringLiteral("\rLista de Faltas de Funcionários"));
    EXPECT_EQ(w->Grelha()->printSettings().header3, QStringLiteral("FALTAS DE FUNCIONÁRIOS"));
  }

  novoDia(w, 1, QDate(2026, 3, 10));
  ASSERT_FALSE(HasFatalFailure());
  // The card's captions, each beside its field.
  {
    const std::pair<const char *, const char *> legendas[] = {
        {"EcrData_0", " Data Falta "},  {"EcrData_1", " Registo "},
        {"EcrCombo_0", " Tipo "},       {"EcrHora_0", "Inicio"},
        {"EcrTxt_0", " Observações :"}, {"EcrCombo_1", "Classificação Balanço Social :"}};
    for (const auto &[nome, legenda] : legendas) {
      QWidget *campo = no<QWidget>(w, nome);
      QString texto;
      for (const QLabel *l : w->findChildren<QLabel *>())
        if (l->buddy() == campo)
          texto = l->text();
      EXPECT_EQ(texto, QString::fromUtf8(legenda)) << nome;
    }
  }
  // The period's status stands at the right end of the card's title, centred on it.
  auto *titulo = no<QLabel>(w, "LblTitulo_1");
  auto *status = no<QFrame>(w, "frStatus");
  ASSERT_TRUE(status->isVisible());
  const QRect t = titulo->geometry(), f = status->geometry();
  EXPECT_LE(f.right(), t.right());
  EXPECT_GT(f.left(), t.left() + t.width() / 2);
  EXPECT_LE(std::abs(f.center().y() - t.center().y()), 1);
  EXPECT_TRUE(no<QCheckBox>(w, "EcrAberto")->isChecked());
  EXPECT_TRUE(no<QCheckBox>(w, "EcrActivo")->isChecked());

  auto *duracao = no<QComboBox>(w, "EcrOpt");
  auto *obs = no<QLineEdit>(w, "EcrTxt_0");
  QTabWidget *pastas = w->Pastas();
  // "Todo Dia": Enter goes to "&Gravar", Ctrl+Enter to the class on "Outros Dados".
  duracao->setFocus();
  QTest::keyClick(duracao, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w->Botao(0));
  duracao->setFocus();
  QTest::keyClick(duracao, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(pastas->currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), no<QComboBox>(w, "EcrCombo_1"));
  // The observations: Enter inserts nothing and goes two fields on, Ctrl+Enter back to the type on "Geral".
  obs->setFocus();
  QTest::keyClicks(obs, QStringLiteral("Consulta"));
  QTest::keyClick(obs, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), obs);
  EXPECT_EQ(obs->text(), QStringLiteral("Consulta"));
  obs->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(obs->selectedText(), QStringLiteral("Consulta")) << "taking the focus selects the whole text";
  QTest::keyClick(obs, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(pastas->currentIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), no<QComboBox>(w, "EcrCombo_0"));
  // "Nº Horas :": Enter moves on; Ctrl+Enter does nothing.
  duracao->setCurrentIndex(1);
  duracao->setFocus();
  QTest::keyClick(duracao, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), duracao);
  EXPECT_EQ(pastas->currentIndex(), 0);
  QTest::keyClick(duracao, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), duracao);
  EXPECT_NE(QApplication::focusWidget(), w->Botao(0));
}

// The holidays list titles its days, prints under its own headings and shows
// the hours to process (a whole day's the row's hours per
// day), its own hours, the hours per day and the processing columns hidden.
TEST_P(FaltasFluxo, TheHolidaysListShowsTheHoursToProcessUnderItsTitleAndHeadings) {
  estado = utilizador({64, 65});
  ScriptedDialogs dialogos;
  exec("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa, AnoReferente, "
       "AnoProcessamento) VALUES (1, '2026-03-10', 0, 0, 8, 2025, 2026), (1, '2026-03-11', 1, 3.5, 8, 2025, 2026)");
  const QString desc =
      ligacao->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = 3")).toString().trimmed();
  const QString dias = QStringLiteral("01-03-2026") + " a " + QStringLiteral("31-03-2026");
  frmMain &m = principal();
  RecordWindow *ferias = abreDias(m, 10, "Registo de Fér&ias");
  ASSERT_NE(ferias, nullptr);
  EXPECT_EQ(no<QLabel>(ferias, "LblTitulo_0")->text(),
            QStringLiteral("Período seleccionado: ") + desc + QStringLiteral("\r\n Férias do Dia ") + dias);
  EXPECT_EQ(ferias->Grelha()->printSettings().header1, QStringLiteral("\rLista de Férias de Funcionários"));
  EXPECT_EQ(ferias->Grelha()->printSettings().header3, QStringLiteral("Férias"));
  // The card's two years stand in their frame.
  for (const char *ano : {"EcrValor_1", "EcrValor_2"}) {
    QWidget *q = no<QWidget>(ferias, ano);
    while (q && !qobject_cast<QGroupBox *>(q))
      q = q->parentWidget();
    ASSERT_NE(q, nullptr) << ano;
    EXPECT_EQ(static_cast<QGroupBox *>(q)->title(), QStringLiteral("+ Informação ")) << ano;
  }
  LayoutGrid *g = ferias->Grelha();
  const struct {
    const char *chave, *legenda;
    bool mostrada;
  } colunas[] = {{"NomePessoa", "Funcionário", false},
                 {"Pessoa", "Funcionário", false},
                 {"NumHorasFeria", "", false},
                 {"HorasFerias", "NºH.Férias", true},
                 {"AnoReferente", "Ref. Ano", true},
                 {"AnoProcessamento", "Proc.Ano", true},
                 {"HoraDiaPessoa", "Horas/Dia", false},
                 {"MesProcessamentoAuto", "MesProc.", false},
                 {"TipoProcessamento", "Tipo Proc.", false},
                 {"HrIniFeria", "Hr.Inicio", false}};
  for (const auto &k : colunas) {
    const QString chave = QString::fromLatin1(k.chave);
    ASSERT_GE(g->columnIndex(chave), 0) << k.chave;
    EXPECT_EQ(g->column(chave).caption, QString::fromUtf8(k.legenda)) << k.chave;
    EXPECT_EQ(g->column(chave).visible, k.mostrada) << k.chave;
  }
  g->fetchAll();
  QStringList horas;
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->value(r, QStringLiteral("IdPessoa")).toInt() == 1 &&
        g->value(r, QStringLiteral("sData")).toString().startsWith(QLatin1String("2026-03")))
      horas << g->value(r, QStringLiteral("sData")).toString().left(10) + QLatin1Char(' ') +
                   QString::number(g->value(r, QStringLiteral("HorasFerias")).toDouble());
  horas.sort();
  EXPECT_EQ(horas, QStringList({QStringLiteral("2026-03-10 8"), QStringLiteral("2026-03-11 3.5")}));
}

// The employee's days under each card, as their list shows and prints them
// while no saved view gives its own: under the window's own heading (the
// centre only), with vertical rules, no totals, ungrouped, by date.
TEST_P(FaltasFluxo, TheAbsencesDayListPrintsUnderItsOwnHeading) {
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (2, 1, '2026-03-12', 0, 8, 8, 1, 0, 0), (2, 1, "
       "'2026-03-11', 1, 2, 8, 1, 0, 0)");
  listaDeDiasImpressa(9, "Marcação de F&altas", "DataFalta", "FALTA DO FUNCIONÁRIO", "2026-03-11");
}

// F11 on the absences' day list hands the picker back for another employee,
// but not while the card holds changes.
TEST_P(FaltasFluxo, F11OnTheAbsencesDayListLetsAnotherEmployeeBeChosen) {
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (2, 1, '2026-03-12', 0, 8, 8, 1, 0, 0), (2, 1, "
       "'2026-03-11', 1, 2, 8, 1, 0, 0)");
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  RecordWindow *w = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(w, nullptr);
  tecla(w, "NOVO");
  w->window()->activateWindow();
  escolhePessoa(w, 2);
  LayoutGrid *g = diasDe(w);
  ASSERT_EQ(g->rowCount(), 2);
  auto *pessoa = no<QComboBox>(w, "EcrCodigo");
  // An edit pending: F11 does nothing.
  no<QCheckBox>(w, "EcrFlag_2")->click();
  ASSERT_TRUE(w->DadosAlterados());
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_F11);
  EXPECT_FALSE(pessoa->hasFocus());
  EXPECT_EQ(g->rowCount(), 2);
  tecla(w, "ANULAR");
  assenta();
  ASSERT_FALSE(w->DadosAlterados());
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_F11);
  assenta();
  EXPECT_TRUE(pessoa->hasFocus());
  EXPECT_EQ(g->rowCount(), 0) << "the card emptied for another choice";
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(FaltasFluxo, TheHolidaysDayListPrintsUnderItsOwnHeading) {
  exec("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa) VALUES (2, '2026-03-19', 0, "
       "0, 8), (2, '2026-03-18', 0, 0, 8)");
  listaDeDiasImpressa(10, "Registo de Fér&ias", "sData", "FÉRIAS DO FUNCIONÁRIO", "2026-03-18");
}

// The holidays card whose employee has a processed slip lets him go when the
// picker takes the focus again: "Com Recibo" greyed and unticked, the month
// calendar no longer offered, nothing of his left on the card.
TEST_P(FaltasFluxo, TheHolidaysCardLetsAProcessedEmployeeGoWhenThePickerTakesTheFocus) {
  estado = utilizador({64, 65});
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (3, 3, 1, 0)")));
  frmMain &m = principal();
  RecordWindow *w = abreDias(m, 10, "Registo de Fér&ias");
  ASSERT_NE(w, nullptr);
  tecla(w, "NOVO");
  ASSERT_TRUE(w->FichaVisivel());
  w->window()->activateWindow();
  auto *pessoa = no<QComboBox>(w, "EcrCodigo");
  auto *recibo = no<QCheckBox>(w, "EcrRecibo");
  auto *calendario = no<QPushButton>(w, "botao_6");
  const QString semPessoa = ecraDe(w);
  EXPECT_FALSE(calendario->isEnabled()) << "opened with no employee";
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados.\nNão pode alterar registo de Férias."));
  escolhePessoa(w, 3);
  EXPECT_TRUE(recibo->isChecked());
  EXPECT_TRUE(recibo->isEnabled());
  EXPECT_TRUE(calendario->isEnabled()) << "his days can be seen on the calendar";
  w->Botao(4)->setFocus();
  pessoa->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(ecraDe(w), semPessoa);
  EXPECT_FALSE(recibo->isChecked());
  EXPECT_FALSE(recibo->isEnabled());
  EXPECT_FALSE(calendario->isEnabled());
  EXPECT_EQ(diasDe(w)->rowCount(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The calendar worked from the keyboard: the arrows move the current cell and
// select its day, Space marks and unmarks it; Esc goes first to "&Anular
// Alterações" while there are changes, and closes the window once there are
// none; "Valores por Defeito" makes "Marcar Todo o Período" available. A
// period longer than 45 days is not opened in the calendar.
// Marking on the calendar writes absences: a clerk without the right (64) is
// refused when he asks for the calendar and, should the right go while the
// calendar is open, when he saves; nothing is written either way.
TEST_P(FaltasFluxo, TheCalendarMarksNothingForAClerkWithoutTheAbsencesRight) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);
  const int antes = ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt();

  estado = utilizador({65});
  bool abriu = false;
  QTimer::singleShot(0, janelaFaltas, [&] {
    if (auto *cal = qobject_cast<frmMarcaDiasCal *>(QApplication::activeModalWidget())) {
      abriu = true;
      cal->botao[1]->click();
    }
  });
  dialogos.acknowledge(QStringLiteral("Não tem permissão para utilizar esta opção."));
  botaoCalendario()->click();
  QApplication::processEvents();
  ASSERT_FALSE(abriu);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Faltas de Funcionários"));

  estado = utilizador({64});
  dialogos.acknowledge(QStringLiteral("Não tem permissão para utilizar esta opção."));
  noCalendario([&](frmMarcaDiasCal *cal) {
    clica(cal, QDate(2026, 3, 16));
    clica(cal, QDate(2026, 3, 17));
    ASSERT_TRUE(cal->botao[0]->isEnabled());
    estado = utilizador({65});
    cal->botao[0]->click();
    EXPECT_FALSE(cal->bOk);
    ASSERT_TRUE(cal->isVisible());
    ASSERT_FALSE(dialogos.messages().isEmpty());
    EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Marcação de Faltas - Calendário"));
    // The right given back, the same marks are saved.
    estado = utilizador({64});
    cal->botao[0]->click();
    EXPECT_TRUE(cal->bOk);
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt(), antes + 2);
  EXPECT_EQ(faltas("2026-03-16", "2026-03-17"),
            (QStringList{QStringLiteral("2026-03-16 t1 d0 j0 s0 RUI"), QStringLiteral("2026-03-17 t1 d0 j0 s0 RUI")}));
}

TEST_P(FaltasFluxo, TheCalendarIsWorkedFromTheKeyboard) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);

  noCalendario([&](frmMarcaDiasCal *cal) {
    const MarcacaoFaltas &mf = cal->Marcacao();
    LayoutGrid *g = nullptr;
    int linha = 0, coluna = 0;
    ASSERT_TRUE(cal->Celula(QDate(2026, 3, 16), &g, &linha, &coluna));
    QTreeView *v = g->tableView();
    v->setFocus();
    v->setCurrentIndex(v->model()->index(linha, coluna));
    EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 3, 16)));
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 3, 17)));
    EXPECT_EQ(cal->lblDia->text(), QStringLiteral("17-03-2026"));
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_TRUE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 17))).marcado);
    EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 3, 17))) << "the current cell stays";
    QTest::keyClick(v, Qt::Key_Right);
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_TRUE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 18))).marcado);
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_FALSE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 18))).marcado) << "Space again unmarks";

    // A marked day selected: its defaults allow marking the whole period.
    QTest::keyClick(v, Qt::Key_Left);
    // Its hours as the program writes numbers.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,\\d\\d$")).match(cal->EcrValor0->text()).hasMatch())
        << cal->EcrValor0->text().toStdString();
    EXPECT_FALSE(cal->botao[3]->isEnabled());
    ASSERT_TRUE(cal->bt[2]->isVisible());
    cal->bt[2]->click();
    EXPECT_TRUE(cal->botao[3]->isEnabled());

    // Esc: first to "&Anular Alterações", which drops the changes; then it closes.
    ASSERT_TRUE(cal->botao[2]->isEnabled());
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->focusWidget(), cal->botao[2]);
    QTest::keyClick(cal->botao[2], Qt::Key_Space);
    EXPECT_FALSE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 17))).marcado);
    EXPECT_FALSE(cal->botao[2]->isEnabled());
    QTest::keyClick(cal->focusWidget() ? cal->focusWidget() : cal, Qt::Key_Escape);
    EXPECT_FALSE(cal->isVisible());
    EXPECT_FALSE(cal->bOk);
  });
  EXPECT_EQ(faltas("2026-03-01", "2026-03-31"), QStringList());

  // 47 days from first to last: the calendar does not open.
  exec("UPDATE Periodo SET DtFimPeriodo = '2026-03-07' WHERE NumPeriodo = 13");
  escolhePeriodo(13);
  ASSERT_EQ(frmFaltas2006::Periodo(*janelaFaltas)->Numero(), 13);
  // His day of it (27 January, type 1) on the card once he is confirmed again.
  no<QPushButton>(janelaFaltas, "btSel_0")->click();
  assenta();
  ASSERT_TRUE(botaoCalendario()->isEnabled());
  dialogos.acknowledge(QStringLiteral("Total de Dias do período não permite edição em modo calendário."));
  bool abriu = false;
  QTimer::singleShot(0, janelaFaltas, [&] {
    if (auto *cal = qobject_cast<frmMarcaDiasCal *>(QApplication::activeModalWidget())) {
      abriu = true;
      cal->botao[1]->click();
    }
  });
  botaoCalendario()->click();
  EXPECT_FALSE(abriu);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Faltas de Funcionários"));
  // 46 days opens it.
  exec("UPDATE Periodo SET DtFimPeriodo = '2026-03-06' WHERE NumPeriodo = 13");
  escolhePeriodo(13);
  no<QPushButton>(janelaFaltas, "btSel_0")->click();
  assenta();
  noCalendario([&](frmMarcaDiasCal *cal) { EXPECT_TRUE(cal->isVisible()); });
  EXPECT_EQ(dialogos.pending(), 0);
}

// The period picker as the day-based windows use it: the caller's period
// selected, the dates following the row, the free range of "Do Dia", Esc
// never closing, and an empty list that cannot be accepted.
TEST_P(FaltasFluxo, ThePeriodPickerChoosesAPeriodOrAFreeRange) {
  clsPeriodo periodo{Relogio::sistema()};
  periodo.setAdoCn(ligacao.get());
  ASSERT_TRUE(periodo.LoadPeriodo(3));
  frmSelPeriodo f;
  f.AdoCn = ligacao.get();
  f.Periodo = &periodo;
  f.Titulo = QStringLiteral("Seleccionar Período ou Datas");
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleccionar Período ou Datas"));
  EXPECT_TRUE(f.frData->isVisible());
  EXPECT_EQ(f.GridEX1->rowCount(), 13);
  EXPECT_EQ(f.GridEX1->value(f.GridEX1->currentRow(), QStringLiteral("NumPeriodo")).toInt(), 3);
  EXPECT_FALSE(f.EsqData->isEnabled());
  f.GridEX1->setCurrentRow(3);
  EXPECT_EQ(f.EsqData->date(), QDate(2026, 4, 1));
  EXPECT_EQ(f.DirData->date(), QDate(2026, 4, 30));
  f.chkDatas->click();
  EXPECT_TRUE(f.EsqData->isEnabled());
  EXPECT_EQ(f.EsqData->date(), QDate(2026, 1, 1));
  EXPECT_EQ(f.DirData->date(), QDate(2026, 12, 31));
  f.EsqData->setDate(QDate(2025, 3, 10));
  f.DirData->setDate(QDate(2025, 3, 20));
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.botao[0]->hasFocus());
  f.botao[0]->click();
  EXPECT_TRUE(f.OkResult);
  EXPECT_EQ(periodo.Numero(), -1);
  EXPECT_EQ(periodo.DESCRICAO(), QStringLiteral("SELECCÇÃO DO UTILIZADOR"));
  EXPECT_FALSE(periodo.Activo());
  EXPECT_TRUE(periodo.Encerrado());
  EXPECT_EQ(periodo.DataInicial(), QDate(2025, 3, 10));
  EXPECT_EQ(periodo.DataFinal(), QDate(2025, 3, 20));

  // Unticked, OK loads the row's period; Cancel leaves the object alone.
  frmSelPeriodo g;
  g.AdoCn = ligacao.get();
  g.Periodo = &periodo;
  g.DatasOFF = true;
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  EXPECT_FALSE(g.frData->isVisible());
  g.GridEX1->setCurrentRow(4);
  g.botao[0]->click();
  EXPECT_EQ(periodo.Numero(), 5);
  EXPECT_EQ(periodo.DataInicial(), QDate(2026, 5, 1));
  frmSelPeriodo h;
  h.AdoCn = ligacao.get();
  h.Periodo = &periodo;
  h.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
  h.GridEX1->setCurrentRow(0);
  h.botao[1]->click();
  EXPECT_FALSE(h.OkResult);
  EXPECT_EQ(periodo.Numero(), 5);

  // Without periods, OK stays disabled.
  exec("DELETE FROM Periodo");
  frmSelPeriodo vazio;
  vazio.AdoCn = ligacao.get();
  vazio.Periodo = &periodo;
  vazio.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&vazio));
  EXPECT_FALSE(vazio.botao[0]->isEnabled());
}

// The holiday plan from "&Plano de Férias": three employees of a section
// chosen on the month calendar's group frame get three plan days in one
// save; the card deletes one day of one of them; the list's deletion takes
// the plans of employees 1 to 5 (as numbers: 10 and 23 keep theirs).
TEST_P(FaltasFluxo, TheHolidayPlanIsMarkedForASectionAndDeletedForARange) {
  estado = utilizador({83});
  ScriptedDialogs dialogos;
  if (!ligacao->tableExists(QStringLiteral("Seccao")))
    exec("CREATE TABLE Seccao (IdSeccao INTEGER, CodSeccao VARCHAR(10), DescSeccao VARCHAR(60))");
  exec("DELETE FROM Seccao");
  exec("INSERT INTO Seccao (IdSeccao, CodSeccao, DescSeccao) VALUES (1, 'ARM', 'Armazém'), (2, 'BAL', 'Balcão')");
  exec("UPDATE Funcionario SET IdSeccao = 2");
  exec("UPDATE Funcionario SET IdSeccao = 1 WHERE IdPessoa IN (2, 3, 10)");
  exec("DELETE FROM PlanoFerias");
  // Employee 23's plan day, outside the range deleted at the end.
  exec("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) SELECT IdPessoa, '2026-04-14' FROM Funcionario WHERE "
       "NumPessoa = '23'");
  frmMain &m = principal();
  QAction *entrada = m.item(QStringLiteral("mnuOpFunc"), 4);
  ASSERT_NE(entrada, nullptr);
  EXPECT_EQ(entrada->text(), QStringLiteral("&Plano de Férias"));
  entrada->trigger();
  QApplication::processEvents();
  auto *plano = m.findChild<frmFeriasPlano2006 *>();
  ASSERT_NE(plano, nullptr);
  EXPECT_FALSE(plano->ModoFicha());
  EXPECT_EQ(plano->GridDados->rowCount(), 1);

  // "Plano Férias em Grupo": 13 to 15 April, saved for the section ARM.
  bool correu = false;
  QTimer::singleShot(0, plano, [&] {
    auto *cal = qobject_cast<frmMarcaFerias *>(QApplication::activeModalWidget());
    ASSERT_NE(cal, nullptr);
    correu = true;
    EXPECT_EQ(cal->windowTitle(), QStringLiteral("Plano de Férias"));
    EXPECT_EQ(cal->lblInfoPessoa->text(), QStringLiteral("Plano de Férias\nGrupo de Funcionários"));
    EXPECT_FALSE(cal->FrHoras->isVisible());
    ASSERT_TRUE(cal->Botao[5]->isVisible());
    for (int dia : {13, 14, 15}) {
      int g = 0, c = 0;
      ASSERT_TRUE(cal->Celula(QDate(2026, 4, dia), &g, &c));
      QTest::mouseClick(cal->CtrDay[g][c], Qt::LeftButton);
    }
    // "&Gravar" before any employee is listed asks for the list.
    dialogos.acknowledge(QStringLiteral("Tem de Indicar lista de funcionários"));
    cal->Botao[0]->click();
    ASSERT_TRUE(cal->frGrupo->isVisible());
    cal->EcrFlag[2]->click();
    cal->EcrInf[3]->setText(QStringLiteral("ARM"));
    cal->EcrSup[3]->setText(QStringLiteral("ARM"));
    cal->Botao[7]->click();
    EXPECT_EQ(cal->GridTemp->rowCount(), 3);
    cal->btSel[0]->click();
    cal->Botao[6]->click();
    cal->Botao[0]->click();
    ASSERT_TRUE(cal->Botao[8]->isVisible());
    EXPECT_FALSE(cal->frFiltro->isEnabled());
    dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
    cal->Botao[8]->click();
    if (cal->isVisible())
      cal->Botao[1]->click();
  });
  ASSERT_NE(plano->Tecla(QStringLiteral("ELIMINAR")), nullptr);
  // The side bar's "Plano Férias em Grupo".
  QAbstractButton *varios = nullptr;
  for (QAbstractButton *b : plano->BTBar->findChildren<QAbstractButton *>())
    if (b->text() == QStringLiteral("Plano Férias em Grupo"))
      varios = b;
  ASSERT_NE(varios, nullptr);
  varios->click();
  EXPECT_TRUE(correu);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias P JOIN Funcionario F ON F.IdPessoa = "
                                        "P.IdPessoa WHERE F.IdSeccao = 1 AND P.DataPlFerias >= '2026-04-13' AND "
                                        "P.DataPlFerias <= '2026-04-15'"))
                .toInt(),
            9);
  EXPECT_EQ(plano->GridDados->rowCount(), 10);

  // The card of employee 2: one day deleted after the question.
  plano->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(plano->ModoFicha());
  plano->EcrCodigo->setCurrentIndex(plano->EcrCodigo->findData(2));
  plano->btSelFunc->click();
  ASSERT_EQ(plano->GridEX1->rowCount(), 3);
  plano->GridEX1->setCurrentRow(0);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  plano->botao[2]->click();
  EXPECT_EQ(plano->GridEX1->rowCount(), 2);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias WHERE IdPessoa = 2")).toInt(), 2);

  // Back in the list, "Eliminar" opens the bulk deletion: employees 1 to 5, the whole year.
  plano->Tecla(QStringLiteral("LISTAR"))->trigger();
  ASSERT_FALSE(plano->ModoFicha());
  bool apagou = false;
  QTimer::singleShot(0, plano, [&] {
    auto *d = qobject_cast<frmSelOpFunc *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    apagou = true;
    d->EcrInf[0]->setText(QStringLiteral("1"));
    d->EcrSup[0]->setText(QStringLiteral("5"));
    d->DataInf->setDate(QDate(2026, 1, 1));
    d->DataSup->setDate(QDate(2026, 12, 31));
    dialogos.acknowledge(QStringLiteral("Operação executada com sucesso.\r\nForam eliminados 5 registo(s)."));
    d->OkButton->click();
    if (d->isVisible())
      d->CancelButton->click();
  });
  plano->Tecla(QStringLiteral("ELIMINAR"))->trigger();
  EXPECT_TRUE(apagou);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias P JOIN Funcionario F ON F.IdPessoa = "
                                        "P.IdPessoa WHERE F.NumPessoa IN ('10', '23')"))
                .toInt(),
            4);
  EXPECT_EQ(plano->GridDados->rowCount(), 4);

  // The right withdrawn while the window is open: the calendar and the deletion are refused where they run.
  estado = utilizador({});
  for (const char *chave : {"ELIMINAR", "CALENDARIO"}) {
    bool abriu = false;
    QTimer::singleShot(0, plano, [&] {
      if (QWidget *w = QApplication::activeModalWidget()) {
        abriu = true;
        w->close();
      }
    });
    dialogos.acknowledge(QStringLiteral("Não tem permissão para utilizar esta opção."));
    plano->GridDados->setCurrentRow(0);
    plano->Tecla(QString::fromLatin1(chave))->trigger();
    EXPECT_FALSE(abriu) << chave;
    QApplication::processEvents();
  }
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias")).toInt(), 4);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The plan's two lists take the line keys: on the card Delete deletes the
// current day after the question and Insert opens the calendar for the
// employee; in the list Delete opens the bulk deletion, never deleting the row.
TEST_P(FaltasFluxo, ThePlanListsLineKeysDeleteADayOpenTheCalendarOrTheBulkDeletion) {
  estado = utilizador({83});
  ScriptedDialogs dialogos;
  exec("DELETE FROM PlanoFerias");
  exec("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (2, '2026-04-13'), (2, '2026-04-14')");
  frmMain &m = principal();
  m.item(QStringLiteral("mnuOpFunc"), 4)->trigger();
  QApplication::processEvents();
  auto *plano = m.findChild<frmFeriasPlano2006 *>();
  ASSERT_NE(plano, nullptr);
  // 9400 x 7020 twips (or what its contents need), centred in the main
  // window's area, which has room for it.
  QApplication::processEvents();
  {
    auto *sub = qobject_cast<QMdiSubWindow *>(plano->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(plano->size(), QSize(627, 468).expandedTo(plano->minimumSizeHint()));
    const QSize area = sub->mdiArea()->viewport()->size();
    ASSERT_GT(area.width(), plano->width());
    ASSERT_GT(area.height(), plano->height());
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_NEAR(sub->x(), (area.width() - sub->width()) / 2, 1);
    EXPECT_NEAR(sub->y(), (area.height() - sub->height()) / 2, 1);
  }
  const auto modal = [&](const std::function<void(QWidget *)> &faz) {
    QTimer::singleShot(0, plano, [faz] { faz(QApplication::activeModalWidget()); });
  };

  // The list: Delete opens the bulk deletion.
  QString aberto;
  modal([&](QWidget *d) {
    aberto = d ? QString::fromLatin1(d->metaObject()->className()) : QString();
    if (auto *s = qobject_cast<frmSelOpFunc *>(d))
      s->CancelButton->click();
  });
  plano->GridDados->setCurrentRow(0);
  QTest::keyClick(plano->GridDados->tableView(), Qt::Key_Delete);
  EXPECT_EQ(aberto, QStringLiteral("frmSelOpFunc"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias")).toInt(), 2);

  // The card of employee 2: Delete asks, No keeps the day, Yes deletes it.
  plano->Tecla(QStringLiteral("FICHA"))->trigger();
  // Both grids centre the days' columns (the user's heading only).
  for (LayoutGrid *g : {plano->GridDados, plano->GridEX1}) {
    for (const char *k : {"DataPlFerias", "DiaPlano", "AnoPlano", "MesPlano", "Registo", "ControloData"}) {
      EXPECT_EQ(g->column(QString::fromLatin1(k)).headerAlignment, GridAlignment::Centre) << k;
      EXPECT_EQ(g->column(QString::fromLatin1(k)).textAlignment, GridAlignment::Centre) << k;
    }
    EXPECT_EQ(g->column(QStringLiteral("ControloUser")).headerAlignment, GridAlignment::Centre);
    EXPECT_NE(g->column(QStringLiteral("ControloUser")).textAlignment, GridAlignment::Centre);
  }
  // The holiday map not configured: told under the program's caption.
  {
    const ButtonBarItem *mapa = plano->BTBar->item(QStringLiteral("FICHA"), QStringLiteral("MAPA1"));
    ASSERT_NE(mapa, nullptr);
    dialogos.acknowledgeExactly(QStringLiteral("TEM DE ACTIVAR/IMPORTAR A LISTAGEM Nº16500"),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    emit plano->BTBar->itemClicked(QStringLiteral("FICHA"), *mapa);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  // None chosen yet: told so.
  plano->EcrCodigo->setCurrentIndex(-1);
  plano->EcrCodigo->setEditText(QString());
  dialogos.acknowledgeExactly(QStringLiteral("Funcionário não está seleccionado."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  plano->btSelFunc->click();
  EXPECT_EQ(plano->IdPessoaActual(), 0);
  plano->EcrCodigo->setCurrentIndex(plano->EcrCodigo->findData(2));
  plano->btSelFunc->click();
  ASSERT_EQ(plano->GridEX1->rowCount(), 2);
  QTreeView *dias = plano->GridEX1->tableView();
  // Asked with Yes, No and Cancel under "PlanoFérias"; No and Cancel delete nothing.
  for (bool sim : {false, true}) {
    dialogos.answer(sim, QStringLiteral("Confirma a eliminação deste registo?"));
    plano->GridEX1->setCurrentRow(0);
    QTest::keyClick(dias, Qt::Key_Delete);
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_FALSE(dialogos.messages().isEmpty());
    EXPECT_EQ(dialogos.messages().last().kind, CV2004RotinasBase::PerguntaSimNaoCancelar);
    EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("PlanoFérias"));
    EXPECT_EQ(plano->GridEX1->rowCount(), sim ? 1 : 2);
  }
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias WHERE IdPessoa = 2")).toInt(), 1);

  // Insert opens the calendar on the employee's plan.
  aberto.clear();
  modal([&](QWidget *d) {
    aberto = d ? QString::fromLatin1(d->metaObject()->className()) : QString();
    if (d)
      d->close();
  });
  plano->GridEX1->setCurrentRow(0);
  QTest::keyClick(dias, Qt::Key_Insert);
  EXPECT_EQ(aberto, QStringLiteral("frmMarcaFerias"));
  EXPECT_EQ(dialogos.pending(), 0);
  plano->close();
  QApplication::processEvents();
}

} // namespace

QV_INSTANTIATE_DB_TEST(FaltasFluxo);
