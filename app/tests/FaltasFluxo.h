#pragma once
// What the flow tests of the absences and holidays windows share: a year
// database with the test company, its periods and a holiday with an absence
// of employee 1, the windows registered for a clerk holding the absences'
// right, the main window and the day windows opened from its menu, their
// cards, calendars and lists worked as the clerk works them, and the pay run
// of March.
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
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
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
#include <functional>

namespace mainteste {

// A day as the calendar's panel shows it: the workstation's short date form
// (the tests run with Portugal's, "dd/MM/yy", never the "dd-MM-yyyy" of the
// lists), checked against that fixed form so that a locale giving the same
// text cannot hide which one is used.
inline QString diaCurto(const QDate &d) {
  const QString curto = QLocale::system().toString(d, QLocale::ShortFormat);
  EXPECT_NE(curto, d.toString(QStringLiteral("dd-MM-yyyy"))) << "the test's locale";
  return curto;
}

// What the card lets the clerk use, in the order of its screen modes' table:
// the employee picker, the date, the day's fields (the type), the day list,
// "&Novo", "&Gravar", "&Anular", "&Eliminar", "Calendário", "Mudar o
// Período", "Adicionar falta no mesmo dia"; the toolbar's four keys follow
// their buttons.
inline QString ecraDe(RecordWindow *w) {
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
    // The year's pay configuration, as the log-in installs it for the windows
    // (the group calendars number their work tables by it).
    EmpresaTeste::contexto(configuracaoSessao, *ligacao, sessao.LigacaoAno);
    sessao.Configuracao = &configuracaoSessao.Configuracao;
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
                                              "DataFalta >= ? AND DataFalta <= ? ORDER BY DataFalta, IdFalta"),
                               {QString::fromLatin1(de), QString::fromLatin1(ate)}));
    QStringList r;
    while (q.next())
      r << QStringLiteral("%1 t%2 d%3 j%4 s%5 %6")
               .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString());
    return r;
  }
  // The calendar made the active window, where the focus walks from cell to
  // cell (its owner's window being active is not enough).
  static bool activa(QWidget *janela) {
    janela->activateWindow();
    for (int i = 0; i < 200 && !janela->isActiveWindow(); ++i)
      QTest::qWait(10);
    return janela->isActiveWindow();
  }
  // A click (or a right click) on the cell of a date.
  static void clica(frmMarcaDiasCal *cal, const QDate &d, Qt::MouseButton botao = Qt::LeftButton) {
    QCheckBox *c = cal->Celula(d);
    ASSERT_NE(c, nullptr) << d.toString().toStdString();
    ASSERT_TRUE(c->isVisible()) << d.toString().toStdString();
    QTest::mouseClick(c, botao);
  }
  // The colours the clerk sees on the cell of a date, past its box and caption: just inside its top and bottom
  // right corners.
  static QList<QColor> coresDoDia(frmMarcaDiasCal *cal, const QDate &d) {
    QCheckBox *c = cal->Celula(d);
    if (!c)
      return {};
    const QImage janela = cal->grab().toImage();
    const auto em = [&](QPoint p) { return janela.pixelColor(c->mapTo(cal, p)); };
    return {em(QPoint(c->width() - 2, 1)), em(QPoint(c->width() - 2, c->height() - 2))};
  }
  // The selected day framed, 45 twips (3 pixels) past each side of its cell, in its own colour.
  static void confereMoldura(frmMarcaDiasCal *cal, const QDate &d, const QColor &cor) {
    QCheckBox *c = cal->Celula(d);
    ASSERT_NE(c, nullptr) << d.toString().toStdString();
    auto *fundo = cal->lblFundo;
    ASSERT_NE(fundo, nullptr) << "the frame round the selected day";
    EXPECT_TRUE(fundo->isVisible());
    EXPECT_EQ(QRect(fundo->mapToGlobal(QPoint(0, 0)), fundo->size()),
              QRect(c->mapToGlobal(QPoint(0, 0)), c->size()).adjusted(-3, -3, 3, 3))
        << d.toString().toStdString();
    EXPECT_EQ(coresDoDia(cal, d), (QList<QColor>{cor, cor})) << "the day's own colour shows";
    // The frame itself shows round the cell, behind it.
    const QImage janela = cal->grab().toImage();
    const QPoint fora = c->mapTo(cal, QPoint(-2, c->height() / 2));
    EXPECT_EQ(janela.pixelColor(fora), fundo->palette().color(QPalette::WindowText)) << "the frame is seen";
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
                           const char *primeiro, bool paginasNumeradas) {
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
    // Its pages numbered as the window numbers them, or (the holidays') not numbered by the window.
    EXPECT_EQ(paginas.contains(QStringLiteral("Pag. 1/1")), paginasNumeradas)
        << paginas.join(QLatin1Char('|')).toStdString();
    if (paginasNumeradas) {
      EXPECT_FALSE(paginas.contains(QStringLiteral("Pág.")));
    }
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
    // Its preview numbers the pages as the window does, under the list's own titles.
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    tecla(w, "PREVIEW");
    const QStringList paginas = textoDaPrevia(w).split(QLatin1Char('|'));
    EXPECT_TRUE(paginas.contains(QStringLiteral("Pag. 1/1"))) << paginas.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(paginas.contains(QStringLiteral("Pág.")));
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
  // The levels of an arrangement as text: "NumPessoa+ TodoDia-".
  static std::string niveis(const QVector<GridLayout::Level> &l) {
    QStringList r;
    for (const GridLayout::Level &n : l)
      r << n.key + (n.order < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    return r.join(QLatin1Char(' ')).toStdString();
  }
  // The grouping area of a days' list, and a column heading dropped into it.
  void agrupaNaCaixa(RecordWindow *w, LayoutGrid *g) {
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
    // A column heading dragged into the grouping area groups the list and leaves it;
    // removing that grouping in the grouping area brings the column back.
    ASSERT_TRUE(g->column(QStringLiteral("TodoDia")).visible);
    {
      QMimeData coluna;
      coluna.setData(QString::fromLatin1(GridGroupByBox::MimeType), QByteArrayLiteral("TodoDia"));
      const QPoint ponto = caixa->rect().center();
      QDragEnterEvent entra(ponto, Qt::CopyAction, &coluna, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(caixa, &entra);
      ASSERT_TRUE(entra.isAccepted()) << "the grouping area takes a heading";
      QDropEvent larga(QPointF(ponto), Qt::CopyAction, &coluna, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(caixa, &larga);
      QApplication::processEvents();
    }
    EXPECT_EQ(niveis(g->groups()), "NumPessoa+ TodoDia+");
    EXPECT_FALSE(g->column(QStringLiteral("TodoDia")).visible);
    QTest::mouseClick(botaoGrupo("RemoverGrupo_1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(niveis(g->groups()), "NumPessoa+");
    EXPECT_TRUE(g->column(QStringLiteral("TodoDia")).visible);
    EXPECT_FALSE(g->column(QStringLiteral("DescPeriodo")).visible) << "a column hidden by design stays hidden";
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

    ASSERT_NO_FATAL_FAILURE(agrupaNaCaixa(w, g));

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

  // The absences card's fields the day cards' scenario works on.
  struct CamposFalta {
    QDateEdit *data = nullptr;
    QComboBox *tipo = nullptr;
    QComboBox *duracao = nullptr;
    QDoubleSpinBox *horas = nullptr;
    QLineEdit *inicio = nullptr;
    QCheckBox *flag[3] = {};
  };
  // The steps of the marking of a month and of the winter period, and the day cards, with their pay runs
  // (FaltasFluxoTest.cpp).
  void abreMarcacaoNoPeriodoDoDia(frmMain &m);
  void escolheTipoDaMarcacao(ScriptedDialogs &dialogos);
  void recusaDiaDePeriodoFechado(ScriptedDialogs &dialogos);
  void marcaDoisDiasDeMarco();
  void escolhePeriodoDeInverno();
  void marcaTresMesesDoInverno(ScriptedDialogs &dialogos);
  void confirmaDescontosDeMarco();
  void abreCartaoDeFaltas(frmMain &m, RecordWindow *&cartao, CamposFalta &c);
  void gravaQuatroHorasEUmDiaJustificado(RecordWindow *cartao, const CamposFalta &c, ScriptedDialogs &dialogos);
  void gravaEEliminaSegundaFaltaDoDia(RecordWindow *cartao, const CamposFalta &c, ScriptedDialogs &dialogos);
  void recusaDiasSemTipoOuJaMarcados(RecordWindow *cartao, const CamposFalta &c, ScriptedDialogs &dialogos);
  void marcaCincoDiasDeFerias(frmMain &m, RecordWindow *cartao, RecordWindow *&ferias, ScriptedDialogs &dialogos);
  void marcaFeriasAGrupo(RecordWindow *ferias, ScriptedDialogs &dialogos);
  void alteraFaltaSemGravar(RecordWindow *cartao, const CamposFalta &c);
  void confirmaReciboDoMenu(frmMain &m, ScriptedDialogs &dialogos);
  void abreAnaliseDeAbsentismo(frmMain &m, frmImpResumoFaltas *&dialogo);
  void imprimeAnaliseDeAbsentismo(frmImpResumoFaltas *dialogo);
  void recusaAlteracoesDepoisDoRecibo(RecordWindow *cartao, RecordWindow *ferias, ScriptedDialogs &dialogos);
  void bloqueiaMarcoProcessado(RecordWindow *ferias, ScriptedDialogs &dialogos);
  // The steps of the absences window's listings and schedule, and the card's keys, columns and captions
  // (FaltasFluxoCartaoTest.cpp).
  void correListagensDaBarra(const QList<int> &corridas, ScriptedDialogs &dialogos);
  void propoeHorarioDoDia(QDateEdit *&data);
  void verificaDiaForaDoPeriodoOuDeParagem(QDateEdit *data, ScriptedDialogs &dialogos);
  void escolheOutroPeriodoComF6(ScriptedDialogs &dialogos);
  void confirmaDicasEBarraLateral(RecordWindow *w);
  void confirmaColunasETituloDaLista(RecordWindow *w);
  void confirmaLegendasEEstadoDoCartao(RecordWindow *w);
  void confirmaEnterDosCampos(RecordWindow *w);
  // The steps of the holiday plan marked for a section and deleted for a range (FaltasFluxoCalendarioTest.cpp).
  void preparaSeccoesDoPlano();
  void marcaPlanoDaSeccaoArm(frmFeriasPlano2006 *plano, ScriptedDialogs &dialogos);
  void eliminaDiaDoPlanoNaFicha(frmFeriasPlano2006 *plano, ScriptedDialogs &dialogos);
  void eliminaPlanosDosFuncionarios1A5(frmFeriasPlano2006 *plano, ScriptedDialogs &dialogos);
  void recusaPlanoSemDireito(frmFeriasPlano2006 *plano, ScriptedDialogs &dialogos);

  EmpresaTeste::Empresa empresa;
  RecordWindow *janelaFaltas = nullptr;
  PayrollContext configuracaoSessao;
};

} // namespace mainteste
