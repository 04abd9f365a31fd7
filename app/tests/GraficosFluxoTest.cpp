// Charts on the company's real data, on both engines. A chart of area
// "Funcionários" granted to the clerk sits on the side bar of "Fichas de
// Funcionários" opened from its menu entry; the clerk opens it there, answers
// its parameter and reads the count of the employees from the chart's bars; a
// chart granted to somebody else is not on his bar. And the office's whole
// road: the supervisor makes, in the chart manager opened from its menu entry,
// a bar chart of the slips' gross pay by section with a period parameter and
// a pie of the employees by contract type, ticks the clerk (and himself) in the
// first one's user list and places both on the employees' side bar; the clerk opens them
// there and reads the sums of the processed slips, prints to PDF; the look the
// supervisor gives the chart is the one the clerk finds; another user is
// refused; both charts go out as files, are deleted and come back the same.
#include "TabelaFluxo.h"

#include "core/CV2004RotinasFormsBarra.h"
#include "custom/charts/RegistoGraficos.h"
#include "custom/charts/frm08GrafAbre.h"
#include "custom/charts/frm08GrafGestor.h"
#include "custom/charts/frm08GrafSQL.h"
#include "custom/charts/frm08GrafVer.h"
#include "employees/frmFichaFunc.h"
#include "payroll/PayrollSchema.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/tests/CelulasRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Utilizadores.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace mainteste;

namespace {

class GraficosFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    if (HasFatalFailure())
      return;
    PayrollSchema::registerSchema();
    ModelosRecibo::registerSchema();
    frmFichaFunc::Configuracao();
    QString erro;
    ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    for (const char *t : {"CalendarioEmpresa", "CodRemuneracoes", "ConfigBase", "Contrato", "Periodo", "SegSocial",
                          "Status", "TipoFalta"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))))
          << ligacao->lastError().toStdString();
    EmpresaTeste::Opcoes o;
    o.funcionarios = 3;
    ASSERT_TRUE(EmpresaTeste::preenche(*ligacao, o, empresa, erro)) << erro.toStdString();
    registadas << QString::fromLatin1(frmFichaFunc::Classe);
    frmFichaFunc::Regista();
    entraComo({57, 58, 59});
    graficosAntes = CV2004RotinasForms::GraficosDisponiveis();
    CV2004RotinasForms::GraficosDisponiveis() = true;
  }
  void TearDown() override {
    CV2004RotinasForms::GraficosDisponiveis() = graficosAntes;
    TabelaFluxo::TearDown();
  }
  void grava(int numero, const char *titulo, const QStringList &utilizadores) {
    RegistoGraficos::Linha l;
    l.def.setNumero(numero);
    l.def.setTitulo(QString::fromUtf8(titulo));
    l.def.setNomeMenu(QString::fromUtf8(titulo));
    l.def.setcmdSQL(QStringLiteral("SELECT 'Todos' AS Grupo, COUNT(*) AS Empregados FROM Funcionario "
                                   "WHERE [!N!COALESCE(IdSeccao, 0):>=:Desde{0}]"));
    l.formGraf = 1; // "Funcionários"
    l.utilizadores = utilizadores;
    QString erro;
    ASSERT_TRUE(RegistoGraficos::Grava(*ligacao, l, true, QStringLiteral("SUP"), sessao.DataTrabalho, erro))
        << erro.toStdString();
  }

  // The logged-in user: `codigo`, a supervisor or the clerk holding the employees' rights.
  void comoUtilizador(const char *codigo, bool chefe) {
    estado = chefe ? supervisor() : utilizador({57, 58, 59});
    estado.Codigo = QString::fromLatin1(codigo);
    cls2004UserGab::atual().setCodigo(estado.Codigo);
    cls2004UserGab::atual().setSupervisor(chefe);
    sessao.CodUtilizador = estado.Codigo;
  }
  // The company's sections and contract types named, its employees spread
  // over them, and the period's slips made and processed.
  void recibosProcessados() {
    QString erro;
    exec("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ADM', 'Administração'), ('FAB', 'Fábrica'), "
         "('LOJ', 'Loja')");
    exec("UPDATE Funcionario SET IdSeccao = (SELECT S.IdSeccao FROM Seccao S WHERE S.CodSeccao = CASE IdPessoa % 3 "
         "WHEN 0 THEN 'ADM' WHEN 1 THEN 'FAB' ELSE 'LOJ' END)");
    exec("UPDATE Contrato SET CodContrato = 'EFE', DescContrato = 'Sem termo' WHERE IdContrato = 1");
    exec("UPDATE Contrato SET CodContrato = 'TER', DescContrato = 'A termo' WHERE IdContrato = 2");
    exec("UPDATE Funcionario SET IdContrato = CASE WHEN IdPessoa % 2 = 0 THEN 2 ELSE 1 END");
    PayrollContext ctx;
    EmpresaTeste::contexto(ctx, *ligacao, sessao.LigacaoAno);
    ASSERT_GT(CelulasRecibo::geraPeriodo(ctx, empresa.periodo, erro), 1) << erro.toStdString();
    clsProcessaRecibo processa(ctx);
    ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), empresa.periodo))
        << processa.MsgErro().toStdString();
  }
  void exec(const char *sql) {
    ASSERT_TRUE(ligacao->exec(QString::fromUtf8(sql))) << ligacao->lastError().toStdString() << " in " << sql;
  }
  // The rows of a query: a text and a number each.
  QList<QPair<QString, double>> linhas(const char *sql) {
    QList<QPair<QString, double>> r;
    QSqlQuery q = ligacao->query(QString::fromUtf8(sql));
    EXPECT_TRUE(q.isActive()) << ligacao->lastError().toStdString();
    while (q.next())
      r << qMakePair(q.value(0).toString().trimmed(), q.value(1).toDouble());
    return r;
  }
  // The chart of the viewer as (category, value) pairs: the bars of the
  // first set, or the slices of the pie.
  static QList<QPair<QString, double>> serie(frm08GrafVer *v) {
    QList<QPair<QString, double>> r;
    if (auto *b = qobject_cast<QAbstractBarSeries *>(v->grafico()->series().value(0))) {
      auto *eixo = qobject_cast<QBarCategoryAxis *>(v->grafico()->axes(Qt::Horizontal).value(0));
      for (int i = 0; !b->barSets().isEmpty() && i < b->barSets().at(0)->count(); ++i)
        r << qMakePair(eixo ? eixo->at(i) : QString(), b->barSets().at(0)->at(i));
    } else if (auto *p = qobject_cast<QPieSeries *>(v->grafico()->series().value(0))) {
      for (QPieSlice *f : p->slices())
        r << qMakePair(f->label(), f->value());
    }
    return r;
  }
  // The main window active again, as it is once a dialog over it has closed.
  void activa() {
    QWidget *principal = tabela->window();
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
  }
  // A new chart typed on the manager's card and saved (for everyone, as a new chart is).
  void novoGrafico(const char *numero, const char *nome, int tipo, const char *sql) {
    activa();
    carrega("NOVO");
    escreveCaixa(tabela->Codigo(), QString::fromLatin1(numero));
    saiCaixa();
    controlo<QLineEdit>("EcrTxt_0")->setFocus();
    controlo<QLineEdit>("EcrTxt_0")->insert(QString::fromUtf8(nome));
    controlo<QComboBox>("EcrList_1")->setCurrentIndex(tipo);
    controlo<QComboBox>("EcrForm")->setCurrentIndex(1); // "Funcionários"
    controlo<QLineEdit>("EcrTxt_3")->insert(QString::fromUtf8(nome));
    const QString comando = QString::fromUtf8(sql);
    QTimer::singleShot(0, [comando] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<frm08GrafSQL *>(w); e && e->isVisible()) {
          e->Comando()->setPlainText(comando);
          e->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
          return;
        }
    });
    controlo<QPushButton>("btEditarSQL")->click();
    QApplication::processEvents();
    ASSERT_EQ(controlo<QPlainTextEdit>("TxtCmd")->toPlainText(), comando);
    carrega("GRAVAR");
    ASSERT_FALSE(tabela->DadosAlterados()) << numero << " saved";
  }
  frm08GrafVer *viewer() { return janela->findChild<frm08GrafVer *>(); }
  // The stored chart `numero` put on the manager's card by typing its number.
  void ficha(const char *numero) {
    activa();
    carrega("NOVO");
    escreveCaixa(tabela->Codigo(), QString::fromLatin1(numero));
    saiCaixa();
    ASSERT_FALSE(tabela->Estado().emInsercao()) << numero;
  }
  static void fecha(frm08GrafVer *v) {
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The chart `n` of the employees' side bar, opened there.
  frm08GrafVer *abreDaBarra(int n, int esperados) {
    abreDoMenu("mnuOpFunc", 2, "Fichas de &Funcionários");
    if (!tabela)
      return nullptr;
    const ButtonBarGroup *g = tabela->Barra()->group(QStringLiteral("VERGRAF"));
    EXPECT_NE(g, nullptr);
    if (!g)
      return nullptr;
    EXPECT_EQ(g->items.size(), esperados) << "the charts of the area the user may see";
    for (const ButtonBarItem &i : g->items)
      if (i.tag == n) {
        emit tabela->Barra()->itemClicked(g->key, i);
        QApplication::processEvents();
        return viewer();
      }
    return nullptr;
  }
  void criaOsUtilizadores();
  void criaOsGraficosEConcedeOPrimeiroAoRui(ScriptedDialogs &dialogos, const char *sqlBruto, const char *sqlContratos);
  void daOAspectoNoEditor(ScriptedDialogs &dialogos);
  void osUtilizadoresAbremOsGraficosDaBarra(ScriptedDialogs &dialogos, QTemporaryDir &pasta,
                                            const QList<QPair<QString, double>> &bruto,
                                            const QList<QPair<QString, double>> &contratos);
  void exportaEliminaEImportaOsGraficos(ScriptedDialogs &dialogos, QTemporaryDir &pasta,
                                        const QList<QPair<QString, double>> &bruto,
                                        const QList<QPair<QString, double>> &contratos);

  EmpresaTeste::Empresa empresa;
  bool graficosAntes = false;
};

TEST_P(GraficosFluxo, TheClerkOpensHisChartFromTheEmployeesSideBarAndReadsItsBars) {
  if (HasFatalFailure() || !ligacao)
    return;
  grava(101, "Empregados", {QStringLiteral("RUI")});
  grava(102, "De outro", {QStringLiteral("ANA")});
  abreDoMenu("mnuOpFunc", 2, "Fichas de &Funcionários");
  ASSERT_NE(tabela, nullptr);
  ButtonBar *barra = tabela->Barra();
  ASSERT_NE(barra, nullptr);
  const ButtonBarGroup *g = barra->group(QStringLiteral("VERGRAF"));
  ASSERT_NE(g, nullptr) << "the charts of the area on the side bar";
  ASSERT_EQ(g->items.size(), 1) << "only the chart granted to the clerk";
  EXPECT_EQ(g->items.at(0).caption, QStringLiteral("Empregados"));
  EXPECT_EQ(g->items.at(0).tag, 101);
  emit barra->itemClicked(g->key, g->items.at(0));
  QApplication::processEvents();

  frm08GrafVer *v = janela->findChild<frm08GrafVer *>();
  ASSERT_NE(v, nullptr) << "the viewer, a child of the main window";
  // It stands centred in the main window's area.
  auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget());
  ASSERT_NE(sub, nullptr);
  ASSERT_FALSE(sub->isMaximized());
  const QSize area = sub->mdiArea()->viewport()->size();
  ASSERT_TRUE(area.width() > sub->width() && area.height() > sub->height()) << area.width() << "x" << area.height();
  EXPECT_LE(std::abs(sub->x() - (area.width() - sub->width()) / 2), 1) << sub->x();
  EXPECT_LE(std::abs(sub->y() - (area.height() - sub->height()) / 2), 1) << sub->y();
  auto *desde = v->findChild<QLineEdit *>(QStringLiteral("pNum_1"));
  ASSERT_NE(desde, nullptr);
  EXPECT_EQ(desde->text().toDouble(), 0.0) << "the default";
  v->findChild<QPushButton *>(QStringLiteral("Botao_1"))->click();
  EXPECT_EQ(v->estado(), frm08GrafVer::Estado::Grafico);
  auto *serie = qobject_cast<QAbstractBarSeries *>(v->grafico()->series().value(0));
  ASSERT_NE(serie, nullptr);
  ASSERT_EQ(serie->barSets().size(), 1);
  ASSERT_EQ(serie->barSets().at(0)->count(), 1);
  EXPECT_DOUBLE_EQ(serie->barSets().at(0)->at(0),
                   ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toDouble());
  EXPECT_DOUBLE_EQ(serie->barSets().at(0)->at(0), 3.0);
}

void GraficosFluxo::criaOsUtilizadores() {
  {
    QString erro;
    const TableDef *users = SchemaCatalogue::of(DatabaseKind::Main).table(QStringLiteral("Users"));
    ASSERT_NE(users, nullptr);
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *users, &erro)) << erro.toStdString();
    for (const char *u : {"ANA", "RUI", "ZE"}) {
      int id = 0;
      ASSERT_TRUE(Utilizadores::CriaUtilizador(*ligacao, QString::fromLatin1(u), QString::fromLatin1(u),
                                               QStringLiteral("01000"), QStringLiteral("Segredo-1"), &id, &erro))
          << erro.toStdString();
    }
  }
}

void GraficosFluxo::criaOsGraficosEConcedeOPrimeiroAoRui(ScriptedDialogs &dialogos, const char *sqlBruto,
                                                         const char *sqlContratos) {
  // The supervisor makes both charts in the manager and grants the first to RUI alone.
  comoUtilizador("ANA", true);
  abreDoMenu("mnuCFGGeral", 22, "&Gráficos");
  ASSERT_NE(tabela, nullptr);
  novoGrafico("201", "Bruto por secção", 0, sqlBruto);
  novoGrafico("202", "Empregados por contrato", 1, sqlContratos);
  EXPECT_EQ(dialogos.shown().size(), 0) << dialogos.shown().value(0).text.toStdString();
  ficha("201");
  controlo<QCheckBox>("EcrFlag_1")->setChecked(false);
  auto *lista = controlo<QListWidget>("ListUsers");
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->count(), 3) << "every user of the program";
  // The supervisor ticks himself too: the right is checked for every user where a chart opens.
  for (const char *u : {"ANA", "RUI"}) {
    const QList<QListWidgetItem *> l = lista->findItems(QString::fromLatin1(u), Qt::MatchExactly);
    ASSERT_EQ(l.size(), 1) << u;
    l.at(0)->setCheckState(Qt::Checked);
  }
  carrega("GRAVAR");
  ASSERT_FALSE(tabela->DadosAlterados());
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 201 AND CodUser IN "
                                        "('ANA', 'RUI')"))
                .toInt(),
            2);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 201")).toInt(), 2);
}

void GraficosFluxo::daOAspectoNoEditor(ScriptedDialogs &dialogos) {
  // Its look, given in the viewer's edit mode and taken over by the card.
  barra("EDITAR", "FICHA");
  frm08GrafVer *v = viewer();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ModoEdicao());
  v->findChild<QLineEdit *>(QStringLiteral("pNum_1"))->setText(QStringLiteral("3"));
  v->findChild<QPushButton *>(QStringLiteral("Botao_1"))->click();
  v->findChild<QComboBox *>(QStringLiteral("cbTema"))->setCurrentIndex(2);
  dialogos.acknowledge(QString::fromUtf8("Configurações do gráfico gravadas com sucesso."));
  v->findChild<QPushButton *>(QStringLiteral("Botao_3"))->click();
  fecha(v);
  dialogos.answer(true, QString::fromUtf8("Carregar última configuração do gráfico?"));
  controlo<QPushButton>("btLoadCFG")->click();
  carrega("GRAVAR");
  ASSERT_FALSE(tabela->DadosAlterados());
  EXPECT_EQ(dialogos.pending(), 0);
}

void GraficosFluxo::osUtilizadoresAbremOsGraficosDaBarra(ScriptedDialogs &dialogos, QTemporaryDir &pasta,
                                                         const QList<QPair<QString, double>> &bruto,
                                                         const QList<QPair<QString, double>> &contratos) {
  // RUI finds both on the employees' bar: the sums of the slips by section, for the period he answers.
  comoUtilizador("RUI", false);
  frm08GrafVer *v = abreDaBarra(201, 2);
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->ModoEdicao());
  EXPECT_EQ(v->aspecto().tema, 2) << "the look the supervisor kept";
  v->findChild<QLineEdit *>(QStringLiteral("pNum_1"))->setText(QStringLiteral("3"));
  v->findChild<QPushButton *>(QStringLiteral("Botao_1"))->click();
  ASSERT_EQ(v->estado(), frm08GrafVer::Estado::Grafico);
  EXPECT_EQ(serie(v), bruto);
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  impressora.setOutputFileName(pasta.filePath(QStringLiteral("bruto.pdf")));
  QString erro;
  ASSERT_TRUE(v->Imprime(impressora, erro)) << erro.toStdString();
  QFile pdf(impressora.outputFileName());
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  fecha(v);
  v = abreDaBarra(202, 2);
  ASSERT_NE(v, nullptr);
  QTest::qWait(50); // a chart without parameters is drawn right after it shows
  ASSERT_EQ(v->estado(), frm08GrafVer::Estado::Grafico);
  EXPECT_EQ(serie(v), contratos);
  fecha(v);

  // ZE: only the pie on his bar, and refused where the bar chart opens.
  comoUtilizador("ZE", false);
  v = abreDaBarra(202, 1);
  ASSERT_NE(v, nullptr);
  fecha(v);
  dialogos.acknowledge(QString::fromUtf8("não autorização para o visualizar"));
  EXPECT_EQ(frm08GrafAbre::Abre(janela.get(), 201), nullptr);
  EXPECT_EQ(dialogos.pending(), 0);
}

void GraficosFluxo::exportaEliminaEImportaOsGraficos(ScriptedDialogs &dialogos, QTemporaryDir &pasta,
                                                     const QList<QPair<QString, double>> &bruto,
                                                     const QList<QPair<QString, double>> &contratos) {
  // The supervisor exports both, deletes them and imports them again.
  comoUtilizador("ANA", true);
  abreDoMenu("mnuCFGGeral", 22, "&Gráficos");
  ASSERT_NE(tabela, nullptr);
  const QString f1 = pasta.filePath(QStringLiteral("G00201.GRF")), f2 = pasta.filePath(QStringLiteral("G00202.GRF"));
  for (const auto &[numero, ficheiro] : {std::pair{"201", f1}, std::pair{"202", f2}}) {
    ficha(numero);
    ASSERT_TRUE(frm08GrafGestor::ExportarGrafico(*tabela, ficheiro)) << numero;
    dialogos.answer(true, QString::fromUtf8("Confirma a Eliminação desta Listagem"));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0) << numero;
  }
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Graficos")).toInt(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM UserGraf")).toInt(), 0);
  dialogos.acknowledge(QString::fromUtf8("Gráficos importados: 2."));
  ASSERT_TRUE(frm08GrafGestor::ImportarGraficos(*tabela, {f1, f2}));
  EXPECT_EQ(dialogos.pending(), 0);

  // "Para Todos" stays with the installation: the imported chart 202 is left at the table's default.
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT TodosGraf FROM Graficos WHERE NumGraf = 202")).toInt(), 0);
  // The grants stay with the installation too: the imported charts are granted to nobody.
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM UserGraf")).toInt(), 0);
  exec("INSERT INTO UserGraf (NumGraf, CodUser, Registo) VALUES (201, 'RUI', '')");
  comoUtilizador("RUI", false);
  frm08GrafVer *v = abreDaBarra(201, 1);
  ASSERT_NE(v, nullptr);
  v->findChild<QLineEdit *>(QStringLiteral("pNum_1"))->setText(QStringLiteral("3"));
  ASSERT_TRUE(v->VerGrafico());
  EXPECT_EQ(serie(v), bruto);
  EXPECT_EQ(v->aspecto().tema, 2) << "the look travels with the chart";
  fecha(v);
  // Granted to him here, the other one is drawn from its file.
  exec("INSERT INTO UserGraf (NumGraf, CodUser, Registo) VALUES (202, 'RUI', '')");
  v = abreDaBarra(202, 2);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->VerGrafico());
  EXPECT_EQ(serie(v), contratos);
  fecha(v);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(GraficosFluxo, TheSupervisorsChartsOfTheSlipsReachTheClerkFromTheEmployeesBarAndTravelAsFiles) {
  if (HasFatalFailure() || !ligacao)
    return;
  recibosProcessados();
  if (HasFatalFailure())
    return;
  QTemporaryDir pasta;
  sessao.PastaInstalacao = pasta.path();
  ASSERT_NO_FATAL_FAILURE(criaOsUtilizadores());
  registadas << QString::fromLatin1(frm08GrafGestor::Classe);
  frm08GrafGestor::Regista();
  ScriptedDialogs dialogos;
  const char *sqlBruto = "SELECT S.DescSeccao AS Seccao, SUM(RR.TAbonos) AS Bruto FROM Recibos R "
                         "JOIN ResumoRecibo RR ON RR.IdRecibo = R.IdRecibo JOIN Seccao S ON S.IdSeccao = R.IdSeccao "
                         "WHERE [!N!R.NumPeriodo:=:Período{1}] GROUP BY S.DescSeccao ORDER BY S.DescSeccao";
  const char *sqlContratos = "SELECT C.DescContrato AS Contrato, COUNT(*) AS Empregados FROM Funcionario F "
                             "JOIN Contrato C ON C.IdContrato = F.IdContrato GROUP BY C.DescContrato "
                             "ORDER BY C.DescContrato";
  const QList<QPair<QString, double>> bruto =
      linhas("SELECT S.DescSeccao, SUM(RR.TAbonos) FROM Recibos R JOIN ResumoRecibo RR ON RR.IdRecibo = R.IdRecibo "
             "JOIN Seccao S ON S.IdSeccao = R.IdSeccao WHERE R.NumPeriodo = 3 GROUP BY S.DescSeccao "
             "ORDER BY S.DescSeccao");
  const QList<QPair<QString, double>> contratos =
      linhas("SELECT C.DescContrato, COUNT(*) FROM Funcionario F JOIN Contrato C ON C.IdContrato = F.IdContrato "
             "GROUP BY C.DescContrato ORDER BY C.DescContrato");
  ASSERT_EQ(bruto.size(), 3) << "slips in every section";
  ASSERT_EQ(contratos.size(), 2);

  ASSERT_NO_FATAL_FAILURE(criaOsGraficosEConcedeOPrimeiroAoRui(dialogos, sqlBruto, sqlContratos));

  ASSERT_NO_FATAL_FAILURE(daOAspectoNoEditor(dialogos));

  ASSERT_NO_FATAL_FAILURE(osUtilizadoresAbremOsGraficosDaBarra(dialogos, pasta, bruto, contratos));

  ASSERT_NO_FATAL_FAILURE(exportaEliminaEImportaOsGraficos(dialogos, pasta, bruto, contratos));
}

// The supervisor opens the chart manager from its menu entry on a year with
// no chart yet: the card he turns to from the empty list is a blank card
// numbered 0, and the SQL editor he opens from it makes the general help file
// the application's when it is activated, whatever file an error dialog made
// current before.
TEST_P(GraficosFluxo, ABlankCardFromTheEmptyListIsNumberedZeroAndItsSqlEditorTakesTheGeneralHelp) {
  if (HasFatalFailure() || !ligacao)
    return;
  registadas << QString::fromLatin1(frm08GrafGestor::Classe);
  frm08GrafGestor::Regista();
  ScriptedDialogs dialogos;
  comoUtilizador("ANA", true);
  sessao.AjudaGeral = QStringLiteral("geral.chm");
  abreDoMenu("mnuCFGGeral", 22, "&Gráficos");
  ASSERT_NE(tabela, nullptr);
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  carrega("FICHA");
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("0"));
  EXPECT_TRUE(tabela->Estado().emInsercao());

  DialogService::setCurrentHelpFile(QStringLiteral("programa.chm")); // as an error dialog leaves it
  QString ajuda;
  bool visto = false;
  QTimer::singleShot(0, [&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *e = qobject_cast<frm08GrafSQL *>(w); e && e->isVisible()) {
        visto = true;
        QEvent activa(QEvent::WindowActivate); // as the platform tells a window it is active
        QApplication::sendEvent(e, &activa);
        ajuda = DialogService::currentHelpFile();
        e->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
        return;
      }
  });
  controlo<QPushButton>("btEditarSQL")->click();
  QApplication::processEvents();
  ASSERT_TRUE(visto) << "the SQL editor was shown";
  EXPECT_EQ(ajuda, QStringLiteral("geral.chm"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Each time the supervisor comes back to the manager on its list face, the
// list has the focus, wherever he had left it.
TEST_P(GraficosFluxo, ComingBackToTheManagersListFaceGivesTheListTheFocus) {
  if (HasFatalFailure() || !ligacao)
    return;
  registadas << QString::fromLatin1(frm08GrafGestor::Classe);
  frm08GrafGestor::Regista();
  ScriptedDialogs dialogos;
  comoUtilizador("ANA", true);
  abreDoMenu("mnuCFGGeral", 22, "&Gráficos");
  ASSERT_NE(tabela, nullptr);
  activa();
  QApplication::processEvents();
  auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
  ASSERT_NE(sub, nullptr);
  QMdiArea *area = sub->mdiArea();
  auto *vistas = controlo<QComboBox>("cbViews");
  ASSERT_NE(vistas, nullptr);
  vistas->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), vistas);
  QMdiSubWindow *outra = area->addSubWindow(new QLineEdit);
  outra->setAttribute(Qt::WA_DeleteOnClose);
  outra->show();
  area->setActiveSubWindow(outra);
  QApplication::processEvents();
  area->setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), tabela->Grelha()->tableView());
  outra->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace

QV_INSTANTIATE_DB_TEST(GraficosFluxo);
