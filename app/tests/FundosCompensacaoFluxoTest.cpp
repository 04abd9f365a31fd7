// The compensation funds' configuration as a supervisor sets it, from
// "Fund&o de Compensação" of the configuration menu of the real main window,
// on both engines: the dialog opens empty, saves the rates and accounts after
// the question, and shows them again when reopened; No changes nothing.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"
#include "platform/testsupport/AspectoJanela.h"

#include "declarations/clsFCT.h"
#include "declarations/frmCfgFCT.h"
#include "declarations/frmFCTProc.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindowTools.h"
#include "platform/grid/GridFilterCondition.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "shell/Cls2004Ano.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using namespace mainteste;

namespace {

class FundosCompensacaoFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!monta({"FCT_Cfg", "FCT_Master", "FCT_Detail", "Periodo", "Recibos", "LinhasRecibos", "CodRemuneracoes",
                "Funcionario", "Listagens"},
               frmCfgFCT::Classe, frmCfgFCT::Regista, {}))
      return;
    if (HasFatalFailure())
      return;
    registadas << QString::fromLatin1(frmFCTProc::Classe);
    frmFCTProc::Regista();
    estado = supervisor();
    // The workstation's day (2026-04-02) differs from the working date (2026-03-15): the stamps take the day.
    sessao.relogio = &relogio;
    exec("DELETE FROM Periodo");
    exec("DELETE FROM CodRemuneracoes");
    for (int p = 1; p <= 12; ++p)
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo) VALUES (?, ?)"),
                                {p, QStringLiteral("MES %1").arg(p)}));
  }
  void TearDown() override {
    TabelaFluxo::TearDown();
    sessao.relogio = &Relogio::sistema();
  }
  RelogioFixo relogio{QDateTime(QDate(2026, 4, 2), QTime(10, 0))};
  // A stamp's day (a date column on PostgreSQL).
  QString texto(const char *sql) { return ligacao->scalar(QString::fromUtf8(sql)).toString().left(10); }
  // One slip of period 2 with a base of 984.56, for the employee `n` (1, 2 ...).
  void recibo(int n) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, "
                                             "AdmissaoPessoa) VALUES (?, ?, ?, '2020-01-01')"),
                              {n, QString::number(n), QStringLiteral("Pessoa %1").arg(n)}));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, "
                                             "EstadoRecibo) VALUES (?, ?, ?, 2, 1)"),
                              {n, n, n}));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemRealLinha, ValorRem, "
                                             "DescFaltasRem) VALUES (?, 'VB', 984.56, 0)"),
                              {n}));
  }
  void configurado() {
    exec("INSERT INTO FCT_Cfg (ContaFCTME, ContaFGCT, TxFCTME, TxFGCT) VALUES ('A', 'B', 0.925, 0.075)");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, RVB) VALUES ('VB', 'Vencimento', 1)");
  }
  // The processing page of period p, opened from its row of the list as the clerk does (Enter on the row).
  void periodo(int p) {
    if (tabela->FichaVisivel())
      barra("LISTA", "DETALHES");
    LayoutGrid *g = tabela->Grelha();
    const int r = g->findRow(QStringLiteral("Periodo"), [p](const QVariant &v) { return v.toInt() == p; });
    ASSERT_GE(r, 0) << p;
    g->setCurrentRow(r);
    g->tableView()->setFocus();
    QTest::keyClick(g->tableView(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(tabela->FichaVisivel());
    ASSERT_EQ(tabela->Codigo()->text().trimmed(), QString::number(p));
  }
  // The dialog from the menu, driven by `condutor` while it is shown.
  void abre(const std::function<void(frmCfgFCT *)> &condutor) {
    if (!janela) {
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
      m.AjustaMenus(false);
    }
    QAction *entrada = janela->item(QStringLiteral("mnuCFGGeral"), 4);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QStringLiteral("Fund&o de Compensação"));
    fluxo::modal([&] { entrada->trigger(); },
                 [&](QWidget *w) {
                   auto *d = qobject_cast<frmCfgFCT *>(w);
                   ASSERT_NE(d, nullptr);
                   condutor(d);
                 });
  }
  // Entering the page of period p again after a run shows the list row's
  // totals, read before the run, until the list is read again (then `total`).
  void totaisDaListaAoEntrar(int p, double total) {
    auto *caixa = controlo<QDoubleSpinBox>("EcrValor_0");
    const double antes = caixa->value();
    periodo(p);
    EXPECT_EQ(caixa->value(), antes) << "the list's row, not the period read again";
    barra("LISTA", "DETALHES");
    carrega("REFRESCAR");
    periodo(p);
    EXPECT_NEAR(caixa->value(), total, 0.0005);
  }
};

TEST_P(FundosCompensacaoFluxo, ASupervisorSetsTheFundsRatesAndAccounts) {
  ScriptedDialogs dialogos;
  abre([&](frmCfgFCT *d) {
    const QStringList faltas = aspecto::verifica(d, QStringLiteral("frmCfgFCT"));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(d->EcrTxt[0]->text(), QString());
    EXPECT_EQ(d->EcrTaxa[0]->value(), 0.0);
    escreveCaixa(d->EcrTxt[0], QStringLiteral("FCT 0001"));
    escreveCaixa(d->EcrTxt[1], QStringLiteral("FGCT 0002"));
    d->EcrTaxa[0]->setValue(0.925);
    d->EcrTaxa[1]->setValue(0.075);
    dialogos.answer(false, QStringLiteral("Confirma as novas configurações do FCT"));
    QTest::mouseClick(d->OKButton, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Cfg")).toInt(), 0);
    dialogos.answer(true, QStringLiteral("Confirma as novas configurações do FCT"));
    QTest::mouseClick(d->OKButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT TxFCTME FROM FCT_Cfg"))).toString(3),
            QStringLiteral("0.925"));
  // Stamped with the day it was saved, not the working date.
  EXPECT_EQ(texto("SELECT Registo FROM FCT_Cfg"), QStringLiteral("2026-04-02"));
  EXPECT_EQ(texto("SELECT ControloData FROM FCT_Cfg"), QStringLiteral("2026-04-02"));
  abre([&](frmCfgFCT *d) {
    EXPECT_EQ(d->EcrTxt[1]->text(), QStringLiteral("FGCT 0002"));
    EXPECT_EQ(d->EcrTaxa[1]->value(), 0.075);
    EXPECT_EQ(d->CancelButton->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(d->CancelButton, Qt::LeftButton);
  });
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Cfg")).toInt(), 1);
}

// The right is the menu entry's: a clerk whose rights are taken away while the dialog is open is asked and
// saves as the supervisor would. OK saves the configuration the dialog read when it opened: over the row it read,
// or as a new row when it read none, whatever the table holds by then; a save that fails is told in a stop box
// and the dialog stays.
TEST_P(FundosCompensacaoFluxo, TheConfigurationIsSavedOnlyOverTheRowRead) {
  ScriptedDialogs dialogos;
  // Opened on an empty table; another workstation saves its configuration meanwhile.
  abre([&](frmCfgFCT *d) {
    exec("INSERT INTO FCT_Cfg (ContaFCTME, ContaFGCT, TxFCTME, TxFGCT) VALUES ('A', 'B', 0.925, 0.075)");
    escreveCaixa(d->EcrTxt[0], QStringLiteral("C"));
    dialogos.answer(true, QStringLiteral("Confirma as novas configurações do FCT"));
    QTest::mouseClick(d->OKButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(texto("SELECT ContaFCTME FROM FCT_Cfg ORDER BY IdFCTCfg"), QStringLiteral("A"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Cfg WHERE ContaFCTME = 'C'")).toInt(), 1);
  exec("DELETE FROM FCT_Cfg WHERE ContaFCTME = 'C'");

  abre([&](frmCfgFCT *d) {
    estado = utilizador({});
    dialogos.answer(false, QStringLiteral("Confirma as novas configurações do FCT"));
    QTest::mouseClick(d->OKButton, Qt::LeftButton);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(d->isVisible());
    estado = supervisor();

    // The table replaced by one the row read is not in.
    exec("ALTER TABLE FCT_Cfg RENAME TO FCT_Cfg_Antiga");
    exec("CREATE TABLE FCT_Cfg (ContaFCTME varchar(30), ContaFGCT varchar(30), TxFCTME numeric(19, 4), TxFGCT "
         "numeric(19, 4), Registo varchar(10), ControloData varchar(10), ControloUser varchar(10))");
    d->EcrTaxa[0]->setValue(1.5);
    dialogos.answer(true, QStringLiteral("Confirma as novas configurações do FCT"));
    dialogos.acknowledge(QStringLiteral("ERRO - GetConfiguracao:"));
    const qsizetype antes = dialogos.shown().size();
    QTest::mouseClick(d->OKButton, Qt::LeftButton);
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.shown().size(), antes + 2);
    EXPECT_EQ(dialogos.shown().last().kind, 4);
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Cfg")).toInt(), 0);
    EXPECT_TRUE(d->isVisible());
    QTest::mouseClick(d->CancelButton, Qt::LeftButton);
  });
  exec("DROP TABLE FCT_Cfg");
  exec("ALTER TABLE FCT_Cfg_Antiga RENAME TO FCT_Cfg");
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT TxFCTME FROM FCT_Cfg"))).toString(3),
            QStringLiteral("0.925"));
}

// The period processed from "Fundo de Compensação do Trabalho" of the processing menu: the periods listed
// with their totals, the period's slips shown on the card after the run, asked before a second run.
TEST_P(FundosCompensacaoFluxo, AClerkProcessesAPeriodOfTheFunds) {
  configurado();
  recibo(1);
  // The year's money format has three decimals: the totals and the values show them.
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.000:3"));
  estado = utilizador({frmFCTProc::Direito, 74});
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpProcessamento", 7, "Fundo de Compensação do Trabalho");
  ASSERT_FALSE(tabela->FichaVisivel());
  abertaNoTamanho(11600, 7200);
  ASSERT_EQ(tabela->Grelha()->rowCount(), 12); // the period rows made at opening
  EXPECT_EQ(texto("SELECT MIN(Registo) FROM FCT_Master"), QStringLiteral("2026-04-02"));
  EXPECT_EQ(texto("SELECT MAX(ControloData) FROM FCT_Master"), QStringLiteral("2026-04-02"));
  // The side bar: the periods' group on the list, the processing page's, the grid's tools.
  ButtonBar *b = tabela->Barra();
  ASSERT_EQ(b->groups().size(), 3);
  const struct {
    const char *chave, *legenda;
    QStringList itens;
  } grupos[] = {{"PEDIDOS", "Períodos", {"PROCESSAR", "LISTAR1"}},
                {"DETALHES", "Processamento", {"LISTA", "LISTAR2"}},
                {"GRELHA", "Grelha", {"CARTAO", "GRUPO", "ABRIR", "FECHAR"}}};
  for (int i = 0; i < 3; ++i) {
    const ButtonBarGroup &g = b->groups().at(i);
    EXPECT_EQ(g.key, QString::fromLatin1(grupos[i].chave));
    EXPECT_EQ(g.caption, QString::fromUtf8(grupos[i].legenda));
    QStringList itens;
    for (const ButtonBarItem &it : g.items)
      itens << it.key;
    EXPECT_EQ(itens, grupos[i].itens) << grupos[i].chave;
  }
  EXPECT_EQ(b->currentGroup(), QStringLiteral("PEDIDOS"));
  // "Processar" of the periods leads to the processing page and processes nothing; "Períodos" leads back.
  barra(frmFCTProc::ChaveProcessar, "PEDIDOS");
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(b->currentGroup(), QStringLiteral("DETALHES"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Detail")).toInt(), 0);
  barra("LISTA", "DETALHES");
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(b->currentGroup(), QStringLiteral("PEDIDOS"));
  periodo(2);
  // The page's header: the period's number, never typed here, and its designation; no search box.
  EXPECT_EQ(tabela->RotuloCodigo()->text(), QStringLiteral(" Período"));
  EXPECT_TRUE(tabela->Codigo()->isReadOnly());
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_1")->text(), QStringLiteral("MES 2"));
  EXPECT_EQ(controlo<QLabel>("Label1_3")->text(), QStringLiteral("-"));
  EXPECT_FALSE(tabela->Pesquisa()->isVisible());
  QStringList rotulos;
  for (QLabel *l : tabela->Ficha()->findChildren<QLabel *>())
    if (l->text().startsWith(QLatin1String(" Acumulados")))
      rotulos << l->text();
  rotulos.sort();
  EXPECT_EQ(rotulos, (QStringList{QStringLiteral(" Acumulados do Período - FCT/ME"),
                                  QStringLiteral(" Acumulados do Período - FGCT")}));
  // A code typed in the box but never confirmed does not change the period "Processar" runs.
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("5"));
  botaoDaPasta(frmFCTProc::BotaoProcessar);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT vFCTME FROM Recibos"))).toString(2),
            QStringLiteral("9.11"));
  // The run's stamps are the day's.
  EXPECT_EQ(texto("SELECT ControloData FROM FCT_Master WHERE Periodo = 2"), QStringLiteral("2026-04-02"));
  EXPECT_EQ(texto("SELECT Registo FROM FCT_Detail"), QStringLiteral("2026-04-02"));
  // The run shows its lines at once; the header keeps the totals read from the list before it.
  auto *caixa = controlo<QDoubleSpinBox>("EcrValor_0");
  EXPECT_EQ(caixa->value(), 0.0);
  ASSERT_EQ(tabela->Detalhe(0)->Grelha()->rowCount(), 1);
  EXPECT_EQ(tabela->Detalhe(0)->Grelha()->text(0, QStringLiteral("valFCTME")), QStringLiteral("9,110"));
  const QStringList faltas = aspecto::verifica(tabela, QStringLiteral("frmFCTProc"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  dialogos.answer(false, QStringLiteral("Voltar a processar este período?"));
  botaoDaPasta(frmFCTProc::BotaoProcessar);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_NO_FATAL_FAILURE(totaisDaListaAoEntrar(2, 9.11));
  // No saved view: both grids freeze their first two columns; only the list shows its totals row.
  const LayoutGrid *linhas = tabela->Detalhe(0)->Grelha();
  EXPECT_EQ(linhas->frozenColumns(), 2);
  EXPECT_EQ(linhas->totalsRow(), 0);
  // The lines' columns: centred numbers, "N/D" for an empty group, the funds' prefixes, the year's format.
  const struct {
    const char *chave, *prefixo, *semValor;
    GridAlignment cabecalho, valores;
  } colunas[] = {{"NumRecibo", "", "N/D", GridAlignment::Centre, GridAlignment::Centre},
                 {"valFCTME", "FCT/ME:", "FCT/ME", GridAlignment::Centre, GridAlignment::Right},
                 {"valFGCT", "FGCT", "FGCT", GridAlignment::Centre, GridAlignment::Right},
                 {"NumPessoa", "NºFunc.: ", "N/D", GridAlignment::Centre, GridAlignment::Centre},
                 {"NomePessoa", "Nome Func.: ", "N/D", GridAlignment::Left, GridAlignment::Left},
                 {"ContaFCTPessoa", "Conta FCT: ", "N/D", GridAlignment::Left, GridAlignment::Left}};
  for (const auto &k : colunas) {
    const GridColumn g = linhas->column(QString::fromLatin1(k.chave));
    EXPECT_EQ(g.groupPrefix, QString::fromUtf8(k.prefixo)) << k.chave;
    EXPECT_EQ(g.noValueText, QString::fromUtf8(k.semValor)) << k.chave;
    EXPECT_EQ(g.headerAlignment, k.cabecalho) << k.chave;
    EXPECT_EQ(g.textAlignment, k.valores) << k.chave;
  }
  EXPECT_EQ(linhas->column(QStringLiteral("valFGCT")).format, QStringLiteral("#,##0.000"));
  EXPECT_EQ(tabela->Config().detalhes.at(0).cabecalho1, QStringLiteral("\r "));
  EXPECT_EQ(tabela->Config().detalhes.at(0).cabecalho3, QStringLiteral(" "));
  // F5 on the page reads its lines again (a line written meanwhile shows).
  exec("INSERT INTO FCT_Detail (IdFCT, IdRecibo) SELECT IdFCT, 1 FROM FCT_Master WHERE Periodo = 2");
  tabela->Detalhe(0)->Grelha()->tableView()->setFocus();
  QTest::keyClick(tabela->Detalhe(0)->Grelha()->tableView(), Qt::Key_F5);
  EXPECT_EQ(tabela->Detalhe(0)->Grelha()->rowCount(), 2);
  // The faces change by the side bar and F12: FICHA and LISTAR are not offered.
  for (const char *k : {"FICHA", "LISTAR"})
    EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(k))->isVisible()) << k;
  QTest::keyClick(tabela->Detalhe(0)->Grelha()->tableView(), Qt::Key_F12);
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Grelha()->frozenColumns(), 2);
  EXPECT_EQ(tabela->Grelha()->totalsRow(), 2);
  EXPECT_EQ(tabela->Grelha()->gridLines(), GridLines::All);
  EXPECT_EQ(tabela->Grelha()->column(QStringLiteral("TotalFCTME")).format, QStringLiteral("#,##0.000"));
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("COMBO"))->toolTip().isEmpty());
  // Read again, the list brings the run's totals to the page.
  QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_F5);
  periodo(2);
  EXPECT_EQ(caixa->value(), 9.11);
  EXPECT_EQ(caixa->decimals(), 3);
  EXPECT_EQ(caixa->text(), QStringLiteral("9,110"));
}

// Escape closes the window, from the list (wherever the focus is) and from the processing page.
TEST_P(FundosCompensacaoFluxo, EscapeClosesTheWindowFromEitherPage) {
  configurado();
  estado = utilizador({frmFCTProc::Direito});
  ScriptedDialogs dialogos;
  for (const bool naPagina : {false, true}) {
    abreDoMenu("mnuOpProcessamento", 7, "Fundo de Compensação do Trabalho");
    QPointer<RecordWindow> w = tabela;
    QWidget *foco = tabela->Barra();
    if (naPagina) {
      periodo(3);
      foco = tabela->Detalhe(0)->Grelha()->tableView();
    }
    foco->setFocus();
    QTest::keyClick(foco, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!w || !w->isVisible()) << naPagina;
    EXPECT_EQ(dialogos.shown().size(), 0);
  }
}

// Each activation of the window makes the program's help file the current one, whatever another window made
// current before.
TEST_P(FundosCompensacaoFluxo, EachActivationMakesTheProgramsHelpCurrent) {
  exec("INSERT INTO FCT_Cfg (ContaFCTME, ContaFGCT, TxFCTME, TxFGCT) VALUES ('A', 'B', 0.925, 0.075)");
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  estado = utilizador({frmFCTProc::Direito});
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  abreDoMenu("mnuOpProcessamento", 7, "Fundo de Compensação do Trabalho");
  auto *primeira = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
  ASSERT_NE(primeira, nullptr);
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "opened";
  // A second click opens a second window in front.
  janela->item(QStringLiteral("mnuOpProcessamento"), 7)->trigger();
  QApplication::processEvents();
  ASSERT_NE(primeira->mdiArea()->activeSubWindow(), primeira);
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  primeira->mdiArea()->setActiveSubWindow(primeira);
  QApplication::processEvents();
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "activated again";
}

// A line whose slip has no FCT/ME value shows -1, and a saved view filtering the lines on -1 finds it on
// either engine (the filter tests the value's expression, not its name in the select list).
TEST_P(FundosCompensacaoFluxo, TheLinesFilterOnTheirValues) {
  configurado();
  recibo(1);
  recibo(2);
  {
    clsFCT f({ligacao.get(), QStringLiteral("RUI")});
    f.IniciarFCT();
    ASSERT_TRUE(f.ProcessarFCT(2)) << f.Mensagem().toStdString();
  }
  exec("UPDATE Recibos SET vFCTME = NULL, vFGCT = NULL WHERE IdRecibo = 2");
  for (const char *coluna : {"valFCTME", "valFGCT"}) {
    GridFilterCondition c;
    c.op = GridFilterCondition::Equal;
    c.value = QStringLiteral("-1");
    LayoutGrid modelo;
    modelo.setColumns(frmFCTProc::Configuracao().detalhes.at(0).colunas);
    modelo.setColumnFilterText(QString::fromLatin1(coluna), c.toText());
    exec("DELETE FROM Layout");
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                       "VALUES (1891, 0, ?, 'Sem valor', ?)"),
        {cls2004ViewGrelha::UtilizadorSistema(), cls2004ViewGrelha::TextoParaBytes(modelo.layoutString())}))
        << ligacao->lastError().toStdString();
    estado = utilizador({frmFCTProc::Direito});
    ScriptedDialogs dialogos;
    abreDoMenu("mnuOpProcessamento", 7, "Fundo de Compensação do Trabalho");
    periodo(2);
    LayoutGrid *linhas = tabela->Detalhe(0)->Grelha();
    EXPECT_EQ(dialogos.shown().size(), 0) << coluna;
    ASSERT_EQ(linhas->rowCount(), 1) << coluna;
    EXPECT_EQ(linhas->value(0, QStringLiteral("NumRecibo")).toInt(), 2) << coluna;
    EXPECT_EQ(Money::fromVariant(linhas->value(0, QString::fromLatin1(coluna))).toString(2), QStringLiteral("-1.00"))
        << coluna;
  }
}

// On the processing page the grid tools, the views box and the MOVE keys act
// on its lines: a filter narrows the lines only, the details' views box shows
// in the list's place, and "Seguinte" steps to the next line, the period staying.
TEST_P(FundosCompensacaoFluxo, TheProcessingPagesToolsActOnItsLines) {
  configurado();
  for (int n = 1; n <= 3; ++n)
    recibo(n);
  {
    clsFCT f({ligacao.get(), QStringLiteral("RUI")});
    f.IniciarFCT();
    ASSERT_TRUE(f.ProcessarFCT(2)) << f.Mensagem().toStdString();
  }
  {
    LayoutGrid modelo;
    modelo.setColumns(frmFCTProc::Configuracao().detalhes.at(0).colunas);
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                       "VALUES (1891, 0, ?, 'Linhas', ?)"),
        {cls2004ViewGrelha::UtilizadorSistema(), cls2004ViewGrelha::TextoParaBytes(modelo.layoutString())}))
        << ligacao->lastError().toStdString();
  }
  estado = utilizador({frmFCTProc::Direito});
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpProcessamento", 7, "Fundo de Compensação do Trabalho");
  QComboBox *vistasLista = tabela->findChild<QComboBox *>(QStringLiteral("cbViews"));
  ASSERT_NE(vistasLista, nullptr);
  periodo(2);
  LayoutGrid *linhas = tabela->Detalhe(0)->Grelha();
  ASSERT_EQ(linhas->rowCount(), 3);
  // The views box of the lines shows, the list's is hidden.
  QComboBox *vistas = tabela->Detalhe(0)->Vistas();
  ASSERT_NE(vistas, nullptr);
  EXPECT_EQ(vistas->objectName(), QStringLiteral("cbViewsDetalhes"));
  EXPECT_TRUE(vistas->isVisible());
  EXPECT_EQ(vistas->findText(QStringLiteral("Linhas")), 0);
  EXPECT_FALSE(vistasLista->isVisible());
  for (const char *k : {"PROCURAR", "FILTRAR", "LAYOUT"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  // "Seguinte" moves among the lines; the page keeps its period.
  linhas->setCurrentRow(0);
  carrega("MOVENEXT");
  EXPECT_EQ(linhas->currentRow(), 1);
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("2"));
  carrega("MOVEBOTTOM");
  EXPECT_EQ(linhas->currentRow(), 2);
  // A filter confirmed on the page narrows the lines only.
  RecordWindowTools::atual().filtrar = [](LayoutGrid &grelha, QWidget *) {
    GridFilterCondition c;
    c.op = GridFilterCondition::Equal;
    c.value = QStringLiteral("2");
    grelha.clearFilterTexts();
    grelha.setColumnFilterText(QStringLiteral("NumRecibo"), c.toText());
    return true;
  };
  carrega("FILTRAR");
  RecordWindowTools::atual() = RecordWindowTools::padrao();
  ASSERT_EQ(linhas->rowCount(), 1);
  EXPECT_EQ(linhas->value(0, QStringLiteral("NumRecibo")).toInt(), 2);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 12);
  EXPECT_EQ(dialogos.shown().size(), 0);
  barra("LISTA", "DETALHES");
  EXPECT_TRUE(vistasLista->isVisible());
}

// "Mapa FCT" from the list and from the processing page: listing 1350 of the
// company, or the stop box when it is not installed.
TEST_P(FundosCompensacaoFluxo, TheFundsMapIsTheCompanysListing1350) {
  exec("INSERT INTO FCT_Cfg (ContaFCTME, ContaFGCT, TxFCTME, TxFGCT) VALUES ('A', 'B', 0.925, 0.075)");
  estado = utilizador({frmFCTProc::Direito});
  ScriptedDialogs dialogos;
  QList<int> vistas;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { vistas << p.numero; };
  abreDoMenu("mnuOpProcessamento", 7, "Fundo de Compensação do Trabalho");
  // The periods are made by the funds: the keys that write are not offered.
  for (const char *k : {"GRAVAR", "ANULAR", "NOVO", "ELIMINAR"})
    EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(k))->isVisible()) << k;
  EXPECT_EQ(tabela->Tecla(QStringLiteral("REFRESCAR"))->toolTip(), QStringLiteral("Refrescar"));
  // The list's totals and stamps: caption, long name and group prefix.
  const auto D = GridAlignment::Right, C = GridAlignment::Centre, E = GridAlignment::Left;
  const struct {
    const char *chave, *legenda, *descricao, *prefixo;
    GridAlignment cabecalho, valores;
  } colunas[] = {{"Periodo", "Período", "Nº do Período", "", C, E},
                 {"TotalFCTME", "Total FCT/ME", "Total FCT/ME", "FCT/ME:", D, C},
                 {"TotalFGCT", "Total FGCT", "Total FGCT", "FGCT:", D, C},
                 {"ControloData", "Dt.Alteração", "Data da última alteração", "Dt.Alteração:", D, C},
                 {"ControloUser", "Utilizador", "Utilizador da última alteração", "Ut.Alteração:", D, C}};
  for (const auto &k : colunas) {
    const GridColumn g = tabela->Grelha()->column(QString::fromLatin1(k.chave));
    EXPECT_EQ(g.headerAlignment, k.cabecalho) << k.chave;
    EXPECT_EQ(g.textAlignment, k.valores) << k.chave;
    EXPECT_EQ(g.caption, QString::fromUtf8(k.legenda)) << k.chave;
    EXPECT_EQ(g.description, QString::fromUtf8(k.descricao)) << k.chave;
    EXPECT_EQ(g.groupPrefix, QString::fromUtf8(k.prefixo)) << k.chave;
    EXPECT_TRUE(g.visible) << k.chave;
  }
  // In the list's order: the two keys, the period, its designation, the totals, the stamps.
  QList<int> posicoes;
  for (const char *k :
       {"IdFCT", "IdFCTCfg", "Periodo", "DescPeriodo", "TotalFCTME", "TotalFGCT", "ControloData", "ControloUser"})
    posicoes << tabela->Grelha()->column(QString::fromLatin1(k)).position;
  EXPECT_TRUE(std::is_sorted(posicoes.begin(), posicoes.end()) && posicoes.first() >= 0) << posicoes.size();
  const QString titulo = QStringLiteral("Processar Fundo de Compensação do Trabalho");
  const QString semMapa = QStringLiteral("Mapa/Listagem Nº 1350 não existe no sistema.");
  dialogos.acknowledgeExactly(semMapa, titulo, 4);
  barra("LISTAR1", "PEDIDOS");
  EXPECT_EQ(dialogos.pending(), 0);
  periodo(3);
  dialogos.acknowledgeExactly(semMapa, titulo, 4);
  barra("LISTAR2", "DETALHES");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(vistas.isEmpty());

  // The listings cannot be read: the clerk is told why, once, in the window's stop box.
  exec("ALTER TABLE Listagens RENAME TO Listagens_Fora");
  dialogos.clear();
  dialogos.acknowledge();
  barra("LISTAR2", "DETALHES");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), 1);
  const ScriptedDialogs::Shown &caixa = dialogos.shown().at(0);
  EXPECT_EQ(caixa.what, ScriptedDialogs::Shown::Message);
  EXPECT_EQ(caixa.caption, titulo);
  EXPECT_EQ(caixa.kind, 4);
  EXPECT_TRUE(caixa.text.contains(QStringLiteral("listagens"), Qt::CaseInsensitive)) << caixa.text.toStdString();
  EXPECT_FALSE(caixa.text.contains(QStringLiteral("não existe no sistema"))) << caixa.text.toStdString();
  exec("ALTER TABLE Listagens_Fora RENAME TO Listagens");
  dialogos.clear();

  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, TemListagem) VALUES "
       "(1350, 'Mapa FCT', 0, 1, 0)");
  barra("LISTAR2", "DETALHES");
  barra("LISTA", "DETALHES");
  barra("LISTAR1", "PEDIDOS");
  EXPECT_EQ(vistas, (QList<int>{frmFCTProc::ListagemMapa, frmFCTProc::ListagemMapa}));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.shown().size(), 0);
  frmMain::servicos().abreListagem = nullptr;
}

QV_INSTANTIATE_DB_TEST(FundosCompensacaoFluxo);

} // namespace
