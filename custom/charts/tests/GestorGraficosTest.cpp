// The charts as the office uses them, on both engines: a supervisor makes a
// bar chart of gross pay by section with a period parameter and a pie of the
// slips by contract in the manager, grants the first to one user by ticking
// him in the card's user list and places it on the employees' side bar; that user opens it
// from the bar, answers the period, sees the sums of the slips and prints it
// to PDF; another user is refused; the supervisor restyles it in the viewer's
// edit mode and the card takes that look over, which the user then finds;
// both charts go out as files, are deleted and come back the same.
#include "core/CV2004RotinasFormsBarra.h"
#include "core/FormKitSchema.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "custom/CustomSchema.h"
#include "custom/charts/RegistoGraficos.h"
#include "custom/charts/frm08GrafAbre.h"
#include "custom/charts/frm08GrafGestor.h"
#include "custom/charts/frm08GrafImport.h"
#include "custom/charts/frm08GrafSQL.h"
#include "custom/charts/frm08GrafVer.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/cls2004UserGab.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

// The employees window's side bar as the record windows load it: the charts
// of application area 1 for the current user.
class JanelaFuncionarios : public QWidget {
public:
  explicit JanelaFuncionarios(DbConnection &cn) {
    barra = new ButtonBar(this);
    barra->setObjectName(QStringLiteral("BTBar"));
    barra->addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
    CV2004RotinasForms::CarregaListagensForm(this, 1, cn);
  }
  ButtonBar *barra;
};

class GestorGraficos : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    CustomSchema::registerSchema();
    QString erro;
    for (const char *t : {"Graficos", "UserGraf"})
      ASSERT_TRUE(SchemaCatalogue::ensureTable(
          *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t)), &erro))
          << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    ASSERT_TRUE(conn->exec(s("CREATE TABLE RecibosGraf (IdRecibo INTEGER, Seccao VARCHAR(10), NumPeriodo INTEGER, "
                             "Contrato VARCHAR(10), Bruto NUMERIC(19,4))")));
    ASSERT_TRUE(conn->exec(s("INSERT INTO RecibosGraf VALUES (1, 'ADM', 1, 'Termo', 900.10), "
                             "(2, 'ADM', 2, 'Efectivo', 1200.50), (3, 'ADM', 2, 'Termo', 800.25), "
                             "(4, 'FAB', 2, 'Efectivo', 1000), (5, 'FAB', 1, 'Efectivo', 999.99), "
                             "(6, 'VND', 2, 'Termo', 1500.01)")));
    ASSERT_TRUE(conn->exec(s("CREATE TABLE Users (IdUsr INTEGER, CodUsr VARCHAR(10))")));
    ASSERT_TRUE(conn->exec(s("INSERT INTO Users VALUES (1, 'ANA'), (2, 'SUP')")));
    sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
    sessao.LigacaoPrincipal = sessao.LigacaoAno;
    sessao.DataTrabalho = QDate(2031, 2, 28);
    sessao.PastaInstalacao = pastaPrograma.path();
    sessao.AjudaGeral = s("geral.chm");
    sessao.AjudaAplicacao = s("produto.chm");
    Sessao::definir(&sessao);
    graficosAntes = CV2004RotinasForms::GraficosDisponiveis();
    CV2004RotinasForms::GraficosDisponiveis() = true;
    comoUtilizador(s("SUP"), true);
  }
  void TearDown() override {
    delete gestor;
    RegistoJanelas::defineVerificador({});
    CV2004RotinasForms::GraficosDisponiveis() = graficosAntes;
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  void comoUtilizador(const QString &codigo, bool supervisor) {
    cls2004UserGab::atual().setCodigo(codigo);
    cls2004UserGab::atual().setSupervisor(supervisor);
    sessao.CodUtilizador = codigo;
    RegistoJanelas::defineVerificador([supervisor] {
      Direitos::Factos f;
      f.supervisor = supervisor;
      return f;
    });
  }
  template <class T> T *controlo(const char *nome) {
    T *c = gestor->findChild<T *>(s(nome));
    EXPECT_TRUE(c) << nome;
    return c;
  }
  void abreGestor() {
    gestor = new RecordWindow(frm08GrafGestor::Configuracao());
    gestor->resize(1000, 700);
    gestor->show();
    QApplication::processEvents();
  }
  // Charts for every user stored straight in the table, each "Gráfico <n>".
  void guarda(std::initializer_list<int> numeros) {
    for (int numero : numeros) {
      RegistoGraficos::Linha l;
      l.def.setNumero(numero);
      l.def.setTitulo(s("Gráfico %1").arg(numero));
      l.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
      l.todos = true;
      QString erro;
      ASSERT_TRUE(RegistoGraficos::Grava(*conn, l, true, s("SUP"), sessao.DataTrabalho, erro)) << erro.toStdString();
    }
  }
  // The manager open on charts 3 and 5, the focus on the list's first row;
  // null when the list does not show them.
  LayoutGrid *listaDeDois() {
    guarda({3, 5});
    abreGestor();
    LayoutGrid *g = gestor->Grelha();
    EXPECT_EQ(g->rowCount(), 2);
    if (g->rowCount() != 2)
      return nullptr;
    g->setFocus();
    g->setCurrentRow(0);
    return g;
  }
  // A new chart typed on the card and saved.
  void novo(const char *numero, const char *nome, int tipo, const char *menu, const char *sql,
            const QStringList &utilizadores, bool todos) {
    gestor->Tecla(QStringLiteral("NOVO"))->trigger();
    ASSERT_TRUE(gestor->FichaVisivel());
    QTest::keyClicks(gestor->Codigo(), s(numero));
    QTest::keyClick(gestor->Codigo(), Qt::Key_Tab);
    QApplication::processEvents();
    controlo<QLineEdit>("EcrTxt_0")->setFocus();
    controlo<QLineEdit>("EcrTxt_0")->insert(s(nome)); // typed as a whole: the test keys are ASCII only
    controlo<QComboBox>("EcrList_1")->setCurrentIndex(tipo);
    controlo<QComboBox>("EcrForm")->setCurrentIndex(1); // "Funcionários"
    controlo<QLineEdit>("EcrTxt_3")->insert(s(menu));
    // A new chart is stored for every user; its grants come once it is stored.
    EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_1")->isChecked());
    EXPECT_FALSE(controlo<QCheckBox>("EcrFlag_1")->isEnabled());
    editaSQL(s(sql));
    EXPECT_EQ(controlo<QPlainTextEdit>("TxtCmd")->toPlainText(), s(sql));
    controlo<QLineEdit>("EcrYY")->setText(s(nome));
    gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(gestor->DadosAlterados()) << "saved";
    if (!todos)
      concede(utilizadores);
  }
  // The ticked lines of the card's user list.
  QStringList marcados() {
    QStringList r;
    auto *lista = controlo<QListWidget>("ListUsers");
    for (int i = 0; lista && i < lista->count(); ++i)
      if (lista->item(i)->checkState() == Qt::Checked)
        r << lista->item(i)->text();
    return r;
  }
  // The line of user `codigo` in the card's user list ticked or not.
  void marca(const QString &codigo, bool marcado) {
    auto *lista = controlo<QListWidget>("ListUsers");
    ASSERT_TRUE(lista);
    const QList<QListWidgetItem *> l = lista->findItems(codigo, Qt::MatchExactly);
    ASSERT_EQ(l.size(), 1) << codigo.toStdString();
    l.at(0)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  }
  // The chart on the card opened to `utilizadores` only, and saved.
  void concede(const QStringList &utilizadores) {
    controlo<QCheckBox>("EcrFlag_1")->setChecked(false);
    for (const QString &u : utilizadores)
      marca(u, true);
    EXPECT_TRUE(gestor->DadosAlterados());
    gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(gestor->DadosAlterados()) << "saved";
  }
  // "Editar T-SQL" with `f` working the chart's SQL editor while it shows
  // (it must close it); nothing when the editor does not open.
  void noEditor(const std::function<void(frm08GrafSQL &)> &f) {
    QTimer::singleShot(0, [f] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<frm08GrafSQL *>(w); e && e->isVisible()) {
          f(*e);
          return;
        }
    });
    controlo<QPushButton>("btEditarSQL")->click();
    QApplication::processEvents();
  }
  // The command typed in the editor and confirmed.
  void editaSQL(const QString &sql) {
    noEditor([sql](frm08GrafSQL &e) {
      e.Comando()->setPlainText(sql);
      e.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
  }
  void itemBarra(const char *grupo, const char *chave) {
    ButtonBar *b = gestor->Barra();
    const ButtonBarGroup *g = b->group(s(grupo));
    ASSERT_TRUE(g) << grupo;
    for (const ButtonBarItem &i : g->items)
      if (i.key == s(chave)) {
        emit b->itemClicked(g->key, i);
        QApplication::processEvents();
        return;
      }
    FAIL() << chave;
  }
  // The stored chart `numero` put on the card by typing its number.
  void mostraNaFicha(const char *numero) {
    gestor->Tecla(QStringLiteral("NOVO"))->trigger();
    QTest::keyClicks(gestor->Codigo(), s(numero));
    QTest::keyClick(gestor->Codigo(), Qt::Key_Tab);
    QApplication::processEvents();
  }
  frm08GrafVer *viewerAberto() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *v = qobject_cast<frm08GrafVer *>(w); v && v->isVisible())
        return v;
    return nullptr;
  }
  QList<double> barras(frm08GrafVer *v) {
    QList<double> r;
    auto *b = qobject_cast<QAbstractBarSeries *>(v->grafico()->series().value(0));
    if (b && !b->barSets().isEmpty())
      for (int i = 0; i < b->barSets().at(0)->count(); ++i)
        r << b->barSets().at(0)->at(i);
    return r;
  }

  QTemporaryDir pastaPrograma;
  Sessao sessao;
  bool graficosAntes = false;
  RecordWindow *gestor = nullptr;
  ScriptedDialogs dialogos;
};

TEST_P(GestorGraficos, ASupervisorMakesTheChartsAGrantedUserOpensThemFromTheSideBarAndTheyTravelAsFiles) {
  abreGestor();
  novo("101", "Bruto por secção", 0, "Bruto por secção",
       "SELECT Seccao, SUM(Bruto) AS Bruto FROM RecibosGraf WHERE [!N!NumPeriodo:=:Período{1}] GROUP BY Seccao "
       "ORDER BY Seccao",
       {s("ANA"), s("SUP")}, false);
  novo("102", "Contratos", 1, "Contratos",
       "SELECT Contrato, COUNT(*) AS N FROM RecibosGraf GROUP BY Contrato ORDER BY Contrato", {}, true);
  EXPECT_EQ(dialogos.shown().size(), 0) << dialogos.shown().value(0).text.toStdString();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 101 AND CodUser = 'ANA'")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 101")).toInt(), 2);
  EXPECT_EQ(conn->scalar(s("SELECT FormGraf FROM Graficos WHERE NumGraf = 101")).toInt(), 1);
  EXPECT_FALSE(conn->scalar(s("SELECT ConfGraf FROM Graficos WHERE NumGraf = 101")).toByteArray().contains("SUM("));

  QTemporaryDir dir;
  delete gestor;
  gestor = nullptr;

  // ANA: the chart on the employees' side bar, opened from there.
  comoUtilizador(s("ANA"), false);
  {
    JanelaFuncionarios funcionarios(*conn);
    const ButtonBarGroup *g = funcionarios.barra->group(QStringLiteral("VERGRAF"));
    ASSERT_TRUE(g);
    ASSERT_EQ(g->items.size(), 2);
    emit funcionarios.barra->itemClicked(QStringLiteral("VERGRAF"), g->items.at(0));
  }
  frm08GrafVer *v = viewerAberto();
  ASSERT_TRUE(v);
  auto *periodo = v->findChild<QLineEdit *>(s("pNum_1"));
  ASSERT_TRUE(periodo);
  periodo->setText(s("2"));
  v->findChild<QPushButton *>(s("Botao_1"))->click();
  EXPECT_EQ(barras(v), (QList<double>{2000.75, 1000.0, 1500.01}));
  ASSERT_FALSE(v->grafico()->axes(Qt::Vertical).isEmpty());
  EXPECT_EQ(v->grafico()->axes(Qt::Vertical).at(0)->titleText(), s("Bruto por secção")) << "the card's axis title";
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  impressora.setOutputFileName(dir.filePath(s("bruto.pdf")));
  QString erro;
  ASSERT_TRUE(v->Imprime(impressora, erro)) << erro.toStdString();
  QFile f(impressora.outputFileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
  EXPECT_FALSE(v->ModoEdicao());
  v->close();
  delete v;

  // RUI: not on his bar, and refused where the chart opens.
  comoUtilizador(s("RUI"), false);
  {
    JanelaFuncionarios funcionarios(*conn);
    const ButtonBarGroup *g = funcionarios.barra->group(QStringLiteral("VERGRAF"));
    ASSERT_TRUE(g);
    ASSERT_EQ(g->items.size(), 1) << "only the pie, for everyone";
  }
  dialogos.acknowledge(s("não autorização para o visualizar"));
  EXPECT_EQ(frm08GrafAbre::Abre(nullptr, 101), nullptr);
  EXPECT_EQ(dialogos.messages().size(), 1);

  // The supervisor restyles it in the viewer's edit mode, and the card takes that look over.
  comoUtilizador(s("SUP"), true);
  abreGestor();
  mostraNaFicha("101");
  itemBarra("FICHA", "EDITAR");
  v = viewerAberto();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->ModoEdicao());
  v->findChild<QLineEdit *>(s("pNum_1"))->setText(s("2"));
  v->findChild<QPushButton *>(s("Botao_1"))->click();
  v->findChild<QComboBox *>(s("cbTema"))->setCurrentIndex(4);
  v->findChild<QCheckBox *>(s("chkRotulos"))->setChecked(true);
  dialogos.acknowledge(s("Configurações do gráfico gravadas com sucesso."));
  v->findChild<QPushButton *>(s("Botao_3"))->click();
  v->close();
  delete v;
  ASSERT_FALSE(gestor->DadosAlterados());
  dialogos.answer(true, s("Carregar última configuração do gráfico?"));
  controlo<QPushButton>("btLoadCFG")->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(gestor->DadosAlterados());
  EXPECT_EQ(frm08GrafGestor::Amostra(*gestor, 0)->theme(), QChart::ChartThemeBlueNcs)
      << "the card shows the look taken";
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados());
  EXPECT_FALSE(QFile::exists(AspectoGrafico::FicheiroUltimo(pastaPrograma.path(), 101))) << "taken over once";
  controlo<QPushButton>("btLoadCFG")->click(); // nothing left to offer: no question
  delete gestor;
  gestor = nullptr;
  comoUtilizador(s("ANA"), false);
  v = frm08GrafAbre::Abre(nullptr, 101);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->aspecto().tema, 4);
  EXPECT_TRUE(v->aspecto().rotulos);
  delete v;

  // The supervisor exports both, deletes them and imports them again: the same series.
  comoUtilizador(s("SUP"), true);
  abreGestor();
  const QString f1 = dir.filePath(s("G101.GRF")), f2 = dir.filePath(s("G102.GRF"));
  {
    QString e;
    auto cn = DbConnection::open(sessao.LigacaoAno, {}, &e);
    ASSERT_TRUE(cn);
    ASSERT_TRUE(RegistoGraficos::Exporta(*cn, 101, f1, e)) << e.toStdString();
    ASSERT_TRUE(RegistoGraficos::Exporta(*cn, 102, f2, e)) << e.toStdString();
    QFile grf(f1);
    ASSERT_TRUE(grf.open(QIODevice::ReadOnly));
    const QByteArray bytes = grf.readAll();
    EXPECT_FALSE(bytes.contains("SUM(") || bytes.contains("RecibosGraf")) << "the file carries the SQL sealed";
    ASSERT_TRUE(RegistoGraficos::Elimina(*cn, 101, e));
    ASSERT_TRUE(RegistoGraficos::Elimina(*cn, 102, e));
  }
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos")).toInt(), 0);
  dialogos.acknowledge(s("Gráficos importados: 2."));
  ASSERT_TRUE(frm08GrafGestor::ImportarGraficos(*gestor, {f1, f2}));
  // Importing again asks for each number that exists; No keeps what is there.
  dialogos.answer(false, s("Nº 101")).answer(false, s("Nº 102")).acknowledge(s("Gráficos importados: 0."));
  ASSERT_TRUE(frm08GrafGestor::ImportarGraficos(*gestor, {f1, f2}));
  EXPECT_EQ(dialogos.pending(), 0);

  comoUtilizador(s("ANA"), false);
  v = frm08GrafAbre::Abre(nullptr, 101);
  ASSERT_TRUE(v) << "the grants travel with the chart";
  v->findChild<QLineEdit *>(s("pNum_1"))->setText(s("2"));
  ASSERT_TRUE(v->VerGrafico());
  EXPECT_EQ(barras(v), (QList<double>{2000.75, 1000.0, 1500.01}));
  EXPECT_EQ(v->aspecto().tema, 4) << "the look travels in the .G0F";
  delete v;
}

// The card shows the sample of its chart type in the default look; "Limpar
// Configurações" brings the default back without marking the card;
// "Configurar Menu" tells that the menus were built again.
TEST_P(GestorGraficos, TheCardShowsTheSampleOfItsTypeAndLimparBringsBackTheDefaultLook) {
  abreGestor();
  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  QApplication::processEvents();
  auto *pego1 = controlo<QWidget>("Pego1");
  auto *pego2 = controlo<QWidget>("Pego2");
  EXPECT_TRUE(pego1->isVisible());
  EXPECT_FALSE(pego2->isVisible());
  QChart *barrasAmostra = frm08GrafGestor::Amostra(*gestor, 0);
  EXPECT_EQ(barrasAmostra->title(), s("TITULO PRINCIPAL"));
  auto *serie = qobject_cast<QAbstractBarSeries *>(barrasAmostra->series().value(0));
  ASSERT_TRUE(serie);
  ASSERT_EQ(serie->barSets().size(), 4);
  EXPECT_EQ(serie->barSets().at(0)->count(), 12);
  EXPECT_EQ(controlo<QLineEdit>("EcrXX")->text(), s("Titulo Eixo do X's"));
  // The axes' frame opens and closes on "Eixos", which only the graph offers.
  EXPECT_TRUE(controlo<QWidget>("frEixos")->isHidden());
  controlo<QPushButton>("btEixos")->click();
  EXPECT_FALSE(controlo<QWidget>("frEixos")->isHidden());
  controlo<QPushButton>("btEixos")->click();
  EXPECT_TRUE(controlo<QWidget>("frEixos")->isHidden());
  EXPECT_FALSE(gestor->DadosAlterados());
  controlo<QComboBox>("EcrList_1")->setCurrentIndex(1);
  EXPECT_TRUE(controlo<QWidget>("btEixos")->isHidden());
  EXPECT_FALSE(pego1->isVisible());
  EXPECT_TRUE(pego2->isVisible());
  auto *fatias = qobject_cast<QPieSeries *>(frm08GrafGestor::Amostra(*gestor, 1)->series().value(0));
  ASSERT_TRUE(fatias);
  ASSERT_EQ(fatias->count(), 12);
  EXPECT_EQ(frm08GrafGestor::Amostra(*gestor, 1)->series().size(), 4) << "a pie for each of the sample's series";
  EXPECT_EQ(fatias->slices().at(0)->label(), s("JAN"));
  EXPECT_EQ(fatias->slices().at(11)->label(), s("DEZ"));
  dialogos.answer(true);
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  dialogos.clear();

  novo("501", "Eixos", 0, "Eixos", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao", {}, true);
  controlo<QLineEdit>("EcrXX")->setText(s("Secção"));
  // Changed and not saved: no export.
  QTemporaryDir dir;
  dialogos.acknowledge(s("Não pode exportar listagem! Registo não está gravado."));
  EXPECT_FALSE(frm08GrafGestor::ExportarGrafico(*gestor, dir.filePath(s("G501.GRF"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(s("G501.GRF"))));
  EXPECT_EQ(dialogos.pending(), 0);
  dialogos.clear();
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados());
  EXPECT_EQ(qobject_cast<QAbstractBarSeries *>(frm08GrafGestor::Amostra(*gestor, 0)->series().value(0))
                ->attachedAxes()
                .value(0)
                ->titleText(),
            s("Secção"));
  itemBarra("FICHA", "REMOVE");
  EXPECT_EQ(controlo<QLineEdit>("EcrXX")->text(), s("Titulo Eixo do X's"));
  EXPECT_FALSE(gestor->DadosAlterados()) << "the default look does not mark the card";
  EXPECT_EQ(dialogos.shown().size(), 0);

  gestor->Tecla(QStringLiteral("LISTAR"))->trigger();
  QApplication::processEvents();
  dialogos.acknowledge(s("Reconfiguração de Menu Principal Concluída"));
  itemBarra("LISTA", "APLICAR");
  EXPECT_EQ(dialogos.pending(), 0);
  // The listing packs are offered here too, in their own group.
  const ButtonBarGroup *packs = gestor->Barra()->group(s("IMPORTAR"));
  ASSERT_TRUE(packs);
  ASSERT_EQ(packs->items.size(), 2);
  EXPECT_EQ(packs->items.at(0).key, s("PACK1"));
  EXPECT_EQ(packs->items.at(1).caption, s("Exportar Pack Listagens"));
}

// The card shows the version and date its definition holds, whatever the
// row's own columns say, and a save puts the card's date into the definition.
TEST_P(GestorGraficos, TheCardShowsTheDefinitionsVersionAndDateAndTheSaveKeepsTheCardsDate) {
  cls2004UserGab::atual().setnome(s("Ana Supervisora"));
  ClsAppContexto::atual().setEmpresaNome(s("Empresa Teste, Lda"));
  abreGestor();
  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), s("2031-02-28")) << "a new chart is dated the working date";
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  novo("601", "Datas", 0, "Datas", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao", {}, true);
  RegistoGraficos::Linha l;
  QString erro;
  ASSERT_TRUE(RegistoGraficos::Le(*conn, 601, l, erro)) << erro.toStdString();
  EXPECT_EQ(conn->scalar(s("SELECT DataGraf FROM Graficos WHERE NumGraf = 601")).toString().trimmed(), s("2031-02-28"));
  EXPECT_EQ(l.def.AutorNome(), s("Ana Supervisora")) << "the author by name";
  EXPECT_EQ(l.def.AutorCopyright(), s("Empresa Teste, Lda"));
  const QString versao = l.def.Versao(), data = l.def.DATA().toString(Qt::ISODate);
  ASSERT_FALSE(data.isEmpty());
  ASSERT_TRUE(conn->exec(s("UPDATE Graficos SET VersaoGraf = 'v9.9', DataGraf = '2001-01-01' WHERE NumGraf = 601")));
  // Alert settings another program left in the definition: the card's save clears them all.
  l.def.setAlerta(true);
  l.def.setSQLAlerta(s("SELECT 1"));
  l.def.setTipoResultado(2);
  l.def.setResultado(7);
  l.def.setOperacao(3);
  l.def.setMensagem(s("Aviso antigo"));
  ASSERT_TRUE(conn->exec(s("UPDATE Graficos SET ConfGraf = ? WHERE NumGraf = 601"), {l.def.SaveDadosGrafico()}));
  delete gestor;
  gestor = nullptr;
  abreGestor();
  mostraNaFicha("601");
  ASSERT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), s("Datas")) << "the stored chart on the card";
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_1")->text(), versao);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), data);
  EXPECT_FALSE(gestor->DadosAlterados());

  // A date that is no date is refused and nothing is stored; one typed day first is kept as "yyyy-MM-dd".
  controlo<QLineEdit>("EcrTxt_2")->setText(s("amanha"));
  ASSERT_TRUE(gestor->DadosAlterados());
  dialogos.acknowledge(s("\"amanha\", não é uma data válida"));
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(gestor->DadosAlterados());
  EXPECT_EQ(conn->scalar(s("SELECT DataGraf FROM Graficos WHERE NumGraf = 601")).toString().trimmed(), s("2001-01-01"));
  dialogos.clear();
  controlo<QLineEdit>("EcrTxt_2")->setText(s("06-05-2030"));
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados());
  ASSERT_TRUE(RegistoGraficos::Le(*conn, 601, l, erro)) << erro.toStdString();
  EXPECT_EQ(l.def.DATA(), QDate(2030, 5, 6));
  EXPECT_EQ(conn->scalar(s("SELECT DataGraf FROM Graficos WHERE NumGraf = 601")).toString().trimmed(), s("2030-05-06"));
  EXPECT_FALSE(l.def.Alerta());
  EXPECT_TRUE(l.def.SQLAlerta().isEmpty());
  EXPECT_EQ(l.def.TipoResultado() + l.def.Resultado() + l.def.Operacao(), 0);
  EXPECT_TRUE(l.def.Mensagem().isEmpty()) << l.def.Mensagem().toStdString();
}

// The two sales samples fill the card's graph and pie without marking the card.
TEST_P(GestorGraficos, TheSalesSamplesFillTheCardsGraphAndPie) {
  abreGestor();
  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  QApplication::processEvents();
  frm08GrafGestor::CreateSimpleBarGraph(*gestor);
  frm08GrafGestor::CreateSimplePie(*gestor);
  EXPECT_FALSE(gestor->DadosAlterados());
  QChart *barras = frm08GrafGestor::Amostra(*gestor, 0);
  EXPECT_EQ(barras->title(), s("Vendas de material"));
  auto *serie = qobject_cast<QAbstractBarSeries *>(barras->series().value(0));
  ASSERT_TRUE(serie);
  ASSERT_EQ(serie->barSets().size(), 4);
  EXPECT_EQ(serie->barSets().at(3)->label(), s("2015"));
  EXPECT_EQ(serie->attachedAxes().value(0)->titleText(), s("Mês"));
  EXPECT_EQ(controlo<QLineEdit>("EcrXX")->text(), s("Mês"));
  QChart *queijo = frm08GrafGestor::Amostra(*gestor, 1);
  EXPECT_EQ(queijo->title(), s("Vendas por Cidade"));
  auto *fatias = qobject_cast<QPieSeries *>(queijo->series().value(0));
  ASSERT_TRUE(fatias);
  ASSERT_EQ(fatias->count(), 12);
  EXPECT_EQ(fatias->slices().at(0)->label(), s("Coimbra"));
  EXPECT_EQ(fatias->slices().at(3)->label(), s("Viseu"));
  EXPECT_EQ(fatias->slices().at(3)->value(), 0.0) << "the first product's fourth city";
  dialogos.answer(true);
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  dialogos.clear();
}

// The card's SQL in the chart's SQL editor: a password set there by the
// supervisor is kept as its hash and asked on the next opening; a user who is
// no supervisor never opens it.
TEST_P(GestorGraficos, TheSqlOfTheCardOpensOnlyToASupervisorWithTheChartsPassword) {
  abreGestor();
  novo("201", "Com senha", 0, "Com senha", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao", {}, true);
  dialogos.acknowledge(s("SENHA ALTERADA COM SUCESSO."));
  bool aberto = false;
  noEditor([&](frm08GrafSQL &e) {
    aberto = !e.BloqueioVisivel(); // no password yet: a supervisor opens it at once
    e.findChild<QPushButton *>(s("btSenha"))->click();
    e.findChild<QLineEdit *>(s("txtSenha"))->setText(s("abc12345"));
    e.findChild<QLineEdit *>(s("txtConf"))->setText(s("abc12345"));
    e.findChild<QPushButton *>(s("Botao_0"))->click();
    e.findChild<QPushButton *>(s("OKButton"))->click();
  });
  EXPECT_TRUE(aberto);
  EXPECT_TRUE(gestor->DadosAlterados());
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados());
  const QByteArray guardado = conn->scalar(s("SELECT ConfGraf FROM Graficos WHERE NumGraf = 201")).toByteArray();
  EXPECT_FALSE(guardado.contains("abc12345"));
  EXPECT_TRUE(guardado.contains("$argon2"));
  delete gestor;
  gestor = nullptr;

  abreGestor();
  mostraNaFicha("201");
  ASSERT_TRUE(controlo<QPlainTextEdit>("TxtCmd")->toPlainText().startsWith(s("SELECT Seccao")));
  EXPECT_TRUE(controlo<QPlainTextEdit>("TxtCmd")->isReadOnly());
  dialogos.acknowledge(s("Senha de Acesso à listagem é Incorrecta"));
  bool fechado = false, abriu = false;
  QString comando;
  noEditor([&](frm08GrafSQL &e) {
    fechado = e.BloqueioVisivel();
    e.findChild<QLineEdit *>(s("txtSenha"))->setText(s("errada"));
    e.findChild<QPushButton *>(s("Botao_0"))->click();
    e.findChild<QLineEdit *>(s("txtSenha"))->setText(s("abc12345"));
    e.findChild<QPushButton *>(s("Botao_0"))->click();
    abriu = !e.BloqueioVisivel();
    comando = e.Comando()->toPlainText();
    e.findChild<QPushButton *>(s("CancelButton"))->click();
  });
  EXPECT_TRUE(fechado);
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(comando.startsWith(s("SELECT Seccao")));
  EXPECT_FALSE(gestor->DadosAlterados()) << "cancelled";

  comoUtilizador(s("ANA"), false);
  delete gestor;
  abreGestor();
  mostraNaFicha("201");
  dialogos.acknowledge(s("Só um supervisor"));
  bool viu = false;
  noEditor([&](frm08GrafSQL &e) {
    viu = true;
    e.findChild<QPushButton *>(s("CancelButton"))->click();
  });
  EXPECT_FALSE(viu);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A renumbered chart takes its grants along: a later chart of its old number inherits none.
TEST_P(GestorGraficos, ARenumberedChartTakesItsGrantsAlong) {
  abreGestor();
  novo("301", "Antigo", 0, "Antigo", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao", {s("ANA")}, false);
  QTest::mouseClick(gestor->findChild<QLabel *>(s("lblCodigo")), Qt::LeftButton);
  ASSERT_TRUE(gestor->MudarCodigo());
  gestor->Codigo()->selectAll();
  QTest::keyClicks(gestor->Codigo(), s("302"));
  QTest::keyClick(gestor->Codigo(), Qt::Key_Tab);
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos WHERE NumGraf = 302")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 302 AND CodUser = 'ANA'")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 301")).toInt(), 0);
  EXPECT_EQ(dialogos.shown().size(), 0) << dialogos.shown().value(0).text.toStdString();
}

// A new card starts for every user at version v1.0 with every user of the
// program listed unticked; "Para Todos" closes the list and a save with it
// ticked leaves the chart no grants, whatever lines are ticked; a grant of a
// user the program no longer has is not listed and goes at the next save.
TEST_P(GestorGraficos, ParaTodosLocksTheNewCardClosesTheUserListAndDropsEveryGrant) {
  ASSERT_TRUE(conn->exec(s("INSERT INTO Users VALUES (3, 'RUI')")));
  abreGestor();
  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_1")->text(), s("v1.0"));
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_1")->isChecked());
  EXPECT_FALSE(controlo<QCheckBox>("EcrFlag_1")->isEnabled());
  auto *lista = controlo<QListWidget>("ListUsers");
  ASSERT_TRUE(lista);
  EXPECT_FALSE(lista->isEnabled());
  ASSERT_EQ(lista->count(), 3) << "every user of the program";
  EXPECT_TRUE(marcados().isEmpty()) << "a chart not yet saved";

  novo("401", "Por secção", 0, "Por secção", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao",
       {s("ANA"), s("SUP")}, false);
  EXPECT_EQ(conn->scalar(s("SELECT VersaoGraf FROM Graficos WHERE NumGraf = 401")).toString().trimmed(), s("v1.0"));
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 2);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401 AND Registo = '' AND "
                           "ControloUser IS NULL AND ControloData IS NULL"))
                .toInt(),
            2);
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_1")->isEnabled()) << "a stored chart is opened to users";
  EXPECT_TRUE(lista->isEnabled());
  EXPECT_EQ(marcados(), (QStringList{s("ANA"), s("SUP")}));

  // A user gone from the program: not listed, and his grant goes at the next save.
  ASSERT_TRUE(conn->exec(s("INSERT INTO UserGraf (NumGraf, CodUser, Registo) VALUES (401, 'ZE', '')")));
  delete gestor;
  gestor = nullptr;
  abreGestor();
  mostraNaFicha("401");
  lista = controlo<QListWidget>("ListUsers");
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->count(), 3);
  EXPECT_TRUE(lista->findItems(s("ZE"), Qt::MatchExactly).isEmpty());
  marca(s("SUP"), false);
  EXPECT_TRUE(gestor->DadosAlterados()) << "a tick changes the card";
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados()) << "saved";
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401 AND CodUser = 'ANA'")).toInt(), 1);

  // Nothing ticked: no grants.
  marca(s("ANA"), false);
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 0);

  // "Para Todos" with lines ticked: no grants either.
  marca(s("RUI"), true);
  controlo<QCheckBox>("EcrFlag_1")->setChecked(true);
  EXPECT_FALSE(lista->isEnabled());
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados()) << "saved";
  EXPECT_EQ(conn->scalar(s("SELECT TodosGraf FROM Graficos WHERE NumGraf = 401")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 0);
  controlo<QCheckBox>("EcrFlag_1")->setChecked(false);
  EXPECT_TRUE(lista->isEnabled());

  // Cancelling an edit leaves the stored grants as they were.
  marca(s("ANA"), true);
  dialogos.answer(true);
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 0);
  dialogos.clear();
}

// The program's users that cannot be read (the main database out of reach):
// the card says so, and a save that would rewrite the grants from that empty
// list is refused, the grants kept; "Para Todos" still saves, as it drops them.
TEST_P(GestorGraficos, AUserListThatCannotBeReadKeepsTheChartsGrants) {
  abreGestor();
  novo("401", "Por secção", 0, "Por secção", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao", {s("ANA")},
       false);
  ASSERT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 1);
  delete gestor;
  gestor = nullptr;
  sessao.LigacaoPrincipal =
      s("Provider=SQLite;Data Source=%1;DATABASE=principal").arg(pastaPrograma.filePath(s("nao/existe")));
  dialogos.acknowledge(s("FALHA AO PREPARAR A LISTA DE UTILIZADORES DO GRÁFICO"));
  abreGestor();
  mostraNaFicha("401");
  EXPECT_EQ(dialogos.pending(), 0) << "the card tells the list could not be read, once";
  EXPECT_EQ(controlo<QListWidget>("ListUsers")->count(), 0);
  controlo<QLineEdit>("EcrTxt_0")->setText(s("Por secção e mês"));
  ASSERT_TRUE(gestor->DadosAlterados());
  dialogos.answerError(false, s("FALHA AO GRAVAR NOVA LISTAGEM"));
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0) << "the save is refused";
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(s("A lista de utilizadores do gráfico não foi lida")))
      << dialogos.errors().at(0).errorDescription.toStdString();
  EXPECT_TRUE(gestor->DadosAlterados()) << "the card keeps what was typed";
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401 AND CodUser = 'ANA'")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT DescGraf FROM Graficos WHERE NumGraf = 401")).toString().trimmed(), s("Por secção"));

  controlo<QCheckBox>("EcrFlag_1")->setChecked(true);
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(gestor->DadosAlterados()) << "saved";
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 0);
  EXPECT_EQ(conn->scalar(s("SELECT DescGraf FROM Graficos WHERE NumGraf = 401")).toString().trimmed(),
            s("Por secção e mês"));
  dialogos.clear();
}

TEST_P(GestorGraficos, TheListShowsTheChartsColumnsWithTheirCaptions) {
  abreGestor();
  const struct {
    const char *chave, *legenda, *descricao;
    int largura;
    const char *vazia; // what a cell without a value shows
  } colunas[] = {{"NumGraf", "Nº", "NºGráfico", 900, ""},
                 {"DescGraf", "Listagem", "Nome do gráfico", 5000, ""},
                 {"MenuGraf", "No Menu", "Menu de Localização do Gráfico", 1200, "N/D"},
                 {"FormGraf", "No ECrã", "Ecrã de Localização do Gráfico", 1200, "N/D"},
                 {"DescMenuGraf", "Nome do Menu", "Nome do Menu ", 1800, ""},
                 {"TipoGraf", "Tipo", "Tipo de Gráfico", 1200, "N/D"}};
  // A chart whose placement and type were never written.
  RegistoGraficos::Linha l;
  l.def.setNumero(7);
  l.def.setTitulo(s("Sem lugar"));
  l.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
  QString erro;
  ASSERT_TRUE(RegistoGraficos::Grava(*conn, l, true, s("SUP"), sessao.DataTrabalho, erro)) << erro.toStdString();
  ASSERT_TRUE(conn->exec(s("UPDATE Graficos SET MenuGraf = NULL, FormGraf = NULL, TipoGraf = NULL, "
                           "DescMenuGraf = NULL")));
  gestor->CarregaLista(false);
  LayoutGrid *g = gestor->Grelha();
  ASSERT_EQ(g->rowCount(), 1);
  QVector<int> lugares;
  for (const auto &c : colunas) {
    ASSERT_GE(g->columnIndex(s(c.chave)), 0) << c.chave;
    const GridColumn col = g->column(s(c.chave));
    EXPECT_EQ(col.caption, s(c.legenda)) << c.chave;
    EXPECT_EQ(col.description, s(c.descricao)) << c.chave;
    EXPECT_EQ(col.width, c.largura) << c.chave;
    EXPECT_TRUE(col.visible) << c.chave;
    if (*c.vazia) {
      EXPECT_EQ(g->text(0, s(c.chave)), s(c.vazia)) << c.chave;
    }
    lugares << col.position;
  }
  for (int i = 1; i < lugares.size(); ++i)
    EXPECT_EQ(lugares.at(i), lugares.at(i - 1) + 1) << "the column after " << colunas[i - 1].chave;
  // The value lists hold the items of their own combos.
  EXPECT_EQ(g->column(s("TipoGraf")).valueList.count(), 2);
  EXPECT_EQ(g->column(s("FormGraf")).valueList.count(), 8);
  EXPECT_EQ(g->column(s("MenuGraf")).valueList.count(), 14);
}

// The manager's keys: Enter moves on and never opens a chart, F5 reads the
// list again, the move keys walk the list but on the card are the focused
// field's, and Escape on a card at rest goes to "&Fechar".
TEST_P(GestorGraficos, TheKeysMoveOnReadAgainAndWalkOnlyTheList) {
  QString erro;
  LayoutGrid *g = listaDeDois();
  ASSERT_TRUE(g);
  const auto visores = [] {
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
      n += qobject_cast<frm08GrafVer *>(w) && w->isVisible();
    return n;
  };
  QTest::keyClick(g, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(visores(), 0) << "Enter opens no chart";
  EXPECT_FALSE(gestor->FichaVisivel());

  g->setFocus();
  QTest::keyClick(g, Qt::Key_PageDown);
  EXPECT_EQ(g->currentRow(), 1);
  QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(g->currentRow(), 0);

  RegistoGraficos::Linha outro;
  outro.def.setNumero(9);
  outro.def.setTitulo(s("Outro posto"));
  outro.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
  outro.todos = true;
  ASSERT_TRUE(RegistoGraficos::Grava(*conn, outro, true, s("SUP"), sessao.DataTrabalho, erro)) << erro.toStdString();
  QTest::keyClick(g, Qt::Key_F5);
  EXPECT_EQ(g->rowCount(), 3) << "what another workstation stored, read again";

  g->setCurrentRow(0);
  gestor->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(gestor->FichaVisivel());
  EXPECT_EQ(gestor->Codigo()->text(), s("3"));
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  nome->setFocus();
  for (const auto &[tecla, mods] :
       {std::pair{Qt::Key_PageDown, Qt::NoModifier}, std::pair{Qt::Key_PageUp, Qt::NoModifier},
        std::pair{Qt::Key_End, Qt::ControlModifier}})
    QTest::keyClick(nome, tecla, mods);
  QApplication::processEvents();
  EXPECT_EQ(gestor->Codigo()->text(), s("3")) << "on the card the keys are the field's";
  EXPECT_FALSE(gestor->DadosAlterados());
  QTest::keyClick(nome, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), controlo<QPushButton>("botao_4")) << "a card at rest: Escape goes to Fechar";
  EXPECT_TRUE(gestor->isVisible());
}

// The questions that would drop unsaved work ask OK or Cancel under the stop
// sign, titled with the window; F10 saves the card while "&Gravar" is on and
// does nothing on the list; Escape on the list face closes the window from
// wherever the focus stands.
TEST_P(GestorGraficos, TheQuestionsAskOkOrCancelUnderTheStopAndF10SavesTheCard) {
  LayoutGrid *g = listaDeDois();
  ASSERT_TRUE(g);
  QTest::keyClick(g, Qt::Key_F10);
  QApplication::processEvents();
  EXPECT_FALSE(gestor->FichaVisivel());
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "F10 on the list saves nothing";

  gestor->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(gestor->FichaVisivel());
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  nome->setFocus();
  nome->setText(s("Bruto por secção"));
  ASSERT_TRUE(gestor->DadosAlterados());
  const auto pergunta = [&](const QString &texto) {
    ASSERT_FALSE(dialogos.messages().isEmpty()) << texto.toStdString();
    const ScriptedDialogs::Shown m = dialogos.messages().last();
    EXPECT_EQ(m.text, texto);
    EXPECT_EQ(m.kind, CV2004RotinasBase::PerguntaOkCancelar) << texto.toStdString();
    EXPECT_EQ(m.caption, s("Gestão de Gráficos"));
  };
  // Cancel keeps the card as typed, from F12 and from "Lista".
  dialogos.answer(false, RecordWindow::TextoAlteracaoF12());
  QTest::keyClick(nome, Qt::Key_F12);
  pergunta(RecordWindow::TextoAlteracaoF12());
  dialogos.answer(false, RecordWindow::TextoAlteracaoLista());
  gestor->Tecla(QStringLiteral("LISTAR"))->trigger();
  pergunta(RecordWindow::TextoAlteracaoLista());
  EXPECT_TRUE(gestor->FichaVisivel());
  EXPECT_EQ(nome->text(), s("Bruto por secção"));
  QTest::keyClick(nome, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), controlo<QPushButton>("botao_0")) << "a changed card: Escape goes to Gravar";
  nome->setFocus();

  QTest::keyClick(nome, Qt::Key_F10);
  QApplication::processEvents();
  EXPECT_FALSE(gestor->DadosAlterados()) << "F10 saved the card";
  EXPECT_EQ(conn->scalar(s("SELECT DescGraf FROM Graficos WHERE NumGraf = 3")).toString().trimmed(),
            s("Bruto por secção"));
  const int vistos = int(dialogos.shown().size());
  QTest::keyClick(nome, Qt::Key_F10);
  QApplication::processEvents();
  EXPECT_EQ(int(dialogos.shown().size()), vistos) << "with \"&Gravar\" off F10 does nothing";

  // A typed number: closing asks, and Cancel keeps the window.
  gestor->Codigo()->setFocus();
  QTest::keyClicks(gestor->Codigo(), s("7"));
  dialogos.answer(false, RecordWindow::TextoConfirmaSaida());
  EXPECT_FALSE(gestor->close());
  pergunta(RecordWindow::TextoConfirmaSaida());
  EXPECT_TRUE(gestor->isVisible());
  QTest::keyClick(gestor->Codigo(), Qt::Key_Escape);
  EXPECT_FALSE(gestor->Estado().codigoAlterado()) << "Escape with a typed number cancels it";

  gestor->Tecla(QStringLiteral("LISTAR"))->trigger();
  ASSERT_FALSE(gestor->FichaVisivel());
  QComboBox *vistas = gestor->findChild<QComboBox *>(s("cbViews"));
  ASSERT_TRUE(vistas);
  vistas->setFocus();
  QTest::keyClick(vistas, Qt::Key_Escape);
  EXPECT_FALSE(gestor->isVisible()) << "Escape on the list face closes the window";
  EXPECT_EQ(dialogos.pending(), 0);
}

// On the list a double click shows the clicked row's chart, Insert opens a new
// card and Delete asks before deleting; on the card Delete is the field's.
TEST_P(GestorGraficos, ADoubleClickShowsTheRowsChartInsertOpensANewCardAndDeleteAsksOnlyOnTheList) {
  LayoutGrid *g = listaDeDois();
  ASSERT_TRUE(g);
  QTreeView *t = g->tableView();
  int coluna = 0;
  while (coluna < t->model()->columnCount() && t->isColumnHidden(coluna))
    ++coluna;
  const QRect r = t->visualRect(t->model()->index(1, coluna));
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
  QApplication::processEvents();
  frm08GrafVer *v = viewerAberto();
  ASSERT_TRUE(v) << "the double click shows the chart";
  EXPECT_EQ(v->windowTitle(), s("Ver Gráfico nº 5"));
  EXPECT_FALSE(gestor->FichaVisivel());
  v->close();
  delete v;

  dialogos.answer(false, s("Confirma a Eliminação desta Listagem"));
  g->setFocus();
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos")).toInt(), 2) << "No keeps the chart";

  QTest::keyClick(g, Qt::Key_Insert);
  QApplication::processEvents();
  ASSERT_TRUE(gestor->FichaVisivel());
  EXPECT_TRUE(gestor->Estado().emInsercao()) << "Insert: a new card";
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  gestor->Grelha()->setCurrentRow(0);
  gestor->MudaEcra();
  gestor->MudaEcra();
  ASSERT_TRUE(gestor->FichaVisivel());
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  nome->setFocus();
  nome->setCursorPosition(0);
  const int vistos = int(dialogos.shown().size());
  QTest::keyClick(nome, Qt::Key_Delete);
  EXPECT_EQ(int(dialogos.shown().size()), vistos) << "on the card Delete asks nothing";
  EXPECT_EQ(nome->text(), s("ráfico %1").arg(gestor->Codigo()->text()));
}

// The chart number 0 names no chart: while renumbering it is refused without
// a word, the focus kept in the box; typed on a new card it leaves the blank
// card with nothing to save.
TEST_P(GestorGraficos, TheNumberZeroIsRefusedSilentlyWhileRenumberingAndLeavesABlankCard) {
  guarda({3, 5});
  abreGestor();
  gestor->Grelha()->setCurrentRow(0);
  gestor->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_EQ(gestor->Codigo()->text(), s("3"));
  QLabel *numero = controlo<QLabel>("lblCodigo");
  QTest::mouseClick(numero, Qt::LeftButton);
  ASSERT_TRUE(gestor->Estado().mudarCodigo());
  QLineEdit *codigo = gestor->Codigo();
  codigo->setFocus();
  codigo->selectAll();
  QTest::keyClicks(codigo, s("0"));
  QTest::keyClick(codigo, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "0 is refused without a message";
  EXPECT_EQ(QApplication::focusWidget(), codigo);
  codigo->selectAll();
  QTest::keyClicks(codigo, s("5"));
  dialogos.acknowledgeExactly(s("Novo código ja está afecto a outro registo."));
  QTest::keyClick(codigo, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QApplication::focusWidget(), codigo);
  dialogos.clear();
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos WHERE NumGraf IN (3, 5)")).toInt(), 2);

  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  QApplication::processEvents();
  codigo->setFocus();
  QTest::keyClicks(codigo, s("0"));
  QTest::keyClick(codigo, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(gestor->Estado().emInsercao());
  EXPECT_FALSE(gestor->Estado().codigoAlterado());
  EXPECT_FALSE(gestor->Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << "a blank card: nothing to save";
  EXPECT_TRUE(dialogos.shown().isEmpty());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), controlo<QPushButton>("botao_1"))
      << "a new card with Gravar off: Escape goes to Anular";
}

// A delete on the list leaves the chart that followed current; one on the card
// shows the chart of the row before it; deleting the last chart, from the card
// or from the list, opens a blank new card.
TEST_P(GestorGraficos, ADeleteShowsTheNeighbourAndTheLastOneLeavesANewCard) {
  guarda({3, 5, 7, 9});
  abreGestor();
  LayoutGrid *g = gestor->Grelha();
  ASSERT_EQ(g->rowCount(), 4);
  const auto apaga = [&] {
    dialogos.answer(true, s("Confirma a Eliminação desta Listagem"));
    gestor->Tecla(QStringLiteral("ELIMINAR"))->trigger();
    QApplication::processEvents();
  };
  g->setCurrentRow(1);
  apaga();
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(gestor->ValorColunaLista(s("NumGraf")).trimmed(), s("7")) << "the chart that followed";

  gestor->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(gestor->FichaVisivel());
  EXPECT_EQ(gestor->Codigo()->text(), s("7"));
  apaga();
  EXPECT_EQ(gestor->Codigo()->text(), s("3")) << "the chart of the row before";
  apaga();
  EXPECT_EQ(gestor->Codigo()->text(), s("9")) << "from the first row: the second row's chart";
  apaga();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos")).toInt(), 0);
  EXPECT_TRUE(gestor->FichaVisivel());
  EXPECT_TRUE(gestor->Estado().emInsercao()) << "the last chart deleted from the card: a new card";

  guarda({11});
  gestor->MudaEcra();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->FichaVisivel());
  gestor->CarregaLista(false);
  ASSERT_EQ(g->rowCount(), 1);
  g->setCurrentRow(0);
  apaga();
  EXPECT_TRUE(gestor->FichaVisivel()) << "the last chart deleted from the list: a new card";
  EXPECT_TRUE(gestor->Estado().emInsercao());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The manager's toolbar texts, its saved views (form 30030) and the titles of
// its list's printing; a list that cannot be read is told under its own text
// and read again until the user chooses to end.
TEST_P(GestorGraficos, TheToolbarViewsAndListFailureAreTheManagersOwn) {
  abreGestor();
  const struct {
    const char *chave, *texto;
  } teclas[] = {{"GRAVAR", "Gravar"},
                {"ANULAR", "Anular"},
                {"NOVO", "Novo"},
                {"ELIMINAR", "Eliminar"},
                {"FICHA", "Ficha"},
                {"LISTAR", "Lista"},
                {"REFRESCAR", "Refrescar"},
                {"COLUNAS", "Colunas"},
                {"AGRUPAR", "Grupos Sim/Não"},
                {"PROCURAR", "Procurar"},
                {"FILTRAR", "Filtrar"},
                {"ORDENAR", "Ordenar"},
                {"PREVIEW", "Pré-Visualizar Impressão"},
                {"IMPRIMIR", "Imprimir"},
                {"LAYOUT", "Guardar Vista"},
                {"MOVETOP", "Primeiro"},
                {"MOVEPREV", "Anterior"},
                {"MOVENEXT", "Seguinte"},
                {"MOVEBOTTOM", "Último"},
                {"HELP", "Ajuda"},
                {"SAIR", "Fechar"}};
  for (const auto &t : teclas) {
    QAction *a = gestor->Tecla(s(t.chave));
    ASSERT_NE(a, nullptr) << t.chave;
    EXPECT_EQ(a->toolTip(), s(t.texto)) << t.chave;
  }
  ASSERT_NE(gestor->Lista(), nullptr);
  EXPECT_EQ(gestor->Lista()->Vista().IdForm(), 30030);
  EXPECT_EQ(gestor->Grelha()->printSettings().header1, s("\rLISTAGENS"));
  EXPECT_EQ(gestor->Grelha()->printSettings().header3, s("ESPECIAIS"));
  // "Ajuda" opens the general help, also after another window made the program's its own.
  {
    QWidget outra;
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    DialogService::setCurrentHelpFile(s("produto.chm"));
  }
  gestor->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([this] { return DialogService::currentHelpFile() == s("geral.chm"); }))
      << DialogService::currentHelpFile().toStdString();
  gestor->Tecla(QStringLiteral("HELP"))->trigger();
  ASSERT_EQ(dialogos.helps().size(), 1);
  EXPECT_EQ(dialogos.helps().at(0).text, s("geral.chm"));

  ASSERT_TRUE(conn->exec(s("ALTER TABLE Graficos RENAME TO GraficosFora")));
  dialogos.answerError(false, s("FALHA AO CONSTRUIR A LISTA DE CAMPOS"));
  dialogos.answerError(true, s("FALHA AO CONSTRUIR A LISTA DE CAMPOS"));
  EXPECT_FALSE(gestor->CarregaLista(false));
  EXPECT_EQ(dialogos.pending(), 0) << "asked again after the first, then ended";
  EXPECT_EQ(dialogos.errors().size(), 2);
  ASSERT_TRUE(conn->exec(s("ALTER TABLE GraficosFora RENAME TO Graficos")));
  dialogos.clear();
}

// An SQL that fails, or that gives no numeric column, is told and nothing is stored.
TEST_P(GestorGraficos, ACardWhoseSqlFailsOrGivesNoNumbersIsNotStored) {
  abreGestor();
  const struct {
    const char *sql, *mensagem;
  } maus[] = {{"SELECT Seccao, SUM(Bruto) FROM RecibosInexistentes GROUP BY Seccao", "FALHA AO GERAR GRÁFICO"},
              {"SELECT Seccao, Contrato FROM RecibosGraf WHERE [!N!NumPeriodo:=:Período{2}]", "coluna numérica"}};
  for (const auto &m : maus) {
    gestor->Tecla(QStringLiteral("NOVO"))->trigger();
    QTest::keyClicks(gestor->Codigo(), s("401"));
    QTest::keyClick(gestor->Codigo(), Qt::Key_Tab);
    QApplication::processEvents();
    controlo<QLineEdit>("EcrTxt_0")->insert(s("Mau"));
    dialogos.answerError(false, s("FALHA NO EXECUÇÃO DO COMANDO SQL"));
    editaSQL(s(m.sql));
    ASSERT_EQ(dialogos.errors().size(), 1) << "tried as soon as it is edited";
    EXPECT_EQ(controlo<QPlainTextEdit>("TxtCmd")->toPlainText(), s(m.sql)) << "the edit stays";
    dialogos.acknowledge(s(m.mensagem));
    gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << m.sql;
    EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos")).toInt(), 0) << m.sql;
    dialogos.answer(true);
    gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
    QApplication::processEvents();
    dialogos.clear();
  }
}

} // namespace

// "Importar Gráfico" opens the import window over a folder of exchange files:
// a click shows what a file holds; each run judges the selected files in turn
// (a damaged one or one without its look asks or tells, one whose number
// exists is passed over unless the selected ones are imported, each chart is
// confirmed) and ends with the summary of its counts.
TEST_P(GestorGraficos, TheImportWindowJudgesEachSelectedFileAndSumsUpTheRun) {
  QTemporaryDir dir;
  {
    QString e;
    for (int n : {301, 302, 303, 304}) {
      RegistoGraficos::Linha g;
      g.def.setNumero(n);
      g.def.setTitulo(s("Gráfico %1").arg(n));
      g.def.setNomeMenu(s("Menu %1").arg(n));
      g.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
      g.formGraf = 1;
      g.utilizadores = {s("ANA")};
      ASSERT_TRUE(RegistoGraficos::Grava(*conn, g, true, s("SUP"), QDate(2031, 1, 5), e)) << e.toStdString();
    }
    ASSERT_TRUE(RegistoGraficos::Exporta(*conn, 301, dir.filePath(s("G301.GRF")), e)) << e.toStdString();
    ASSERT_TRUE(RegistoGraficos::Exporta(*conn, 302, dir.filePath(s("g302.grf")), e)) << e.toStdString();
    ASSERT_TRUE(RegistoGraficos::Exporta(*conn, 303, dir.filePath(s("Sem.GRF")), e)) << e.toStdString();
    ASSERT_TRUE(RegistoGraficos::Exporta(*conn, 304, dir.filePath(s("Zero.GRF")), e)) << e.toStdString();
    for (int n : {302, 303, 304})
      ASSERT_TRUE(RegistoGraficos::Elimina(*conn, n, e));
  }
  ASSERT_TRUE(QFile::exists(dir.filePath(s("g302.G0F")))) << "the look beside a lower-case name";
  ASSERT_TRUE(QFile::remove(dir.filePath(s("Sem.G0F"))));
  {
    QFile f(dir.filePath(s("Zero.GRF")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray b = f.readAll();
    ASSERT_TRUE(b.contains("304"));
    b.replace("\\\"numero\\\": 304", "\\\"numero\\\": 0").replace("\\\"numero\\\":304", "\\\"numero\\\":0");
    f.seek(0);
    f.resize(0);
    f.write(b);
  }
  {
    // A chart placed on a screen this program does not have.
    QFile f(dir.filePath(s("G301.GRF"))), outra(dir.filePath(s("Outra.GRF")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(outra.open(QIODevice::WriteOnly));
    const QByteArray b = f.readAll();
    ASSERT_TRUE(b.contains("\"formGraf\": 1"));
    outra.write(QByteArray(b).replace("\"formGraf\": 1", "\"formGraf\": 99"));
    ASSERT_TRUE(QFile::copy(dir.filePath(s("G301.G0F")), dir.filePath(s("Outra.G0F"))));
  }
  {
    QFile f(dir.filePath(s("Dano.GRF")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"formato\": \"QVGRF\", \"versao\": 1, \"defin");
  }

  abreGestor();
  std::deque<QMessageBox::StandardButton> respostas;
  QStringList titulosConfirmados;
  const frm08GrafImport::Confirmacao confirmaAntes = frm08GrafImport::Confirma();
  frm08GrafImport::Confirma() = [&](QWidget *, const QString &titulo) {
    titulosConfirmados << titulo;
    EXPECT_FALSE(respostas.empty());
    if (respostas.empty())
      return QMessageBox::Cancel;
    const QMessageBox::StandardButton b = respostas.front();
    respostas.pop_front();
    return b;
  };
  bool visto = false;
  QTimer::singleShot(0, [&] {
    frm08GrafImport *j = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *i = qobject_cast<frm08GrafImport *>(w); i && i->isVisible())
        j = i;
    if (!j) {
      ADD_FAILURE() << "no import window";
      return;
    }
    visto = true;
    const auto fecha = qScopeGuard([j] { j->reject(); }); // never left open on a failed check
    EXPECT_EQ(j->windowTitle(), s("Importar Ficheiros c/ Configuração de Gráficos"));
    EXPECT_TRUE(QTest::qWaitFor([] { return DialogService::currentHelpFile() == s("geral.chm"); }))
        << "the general help, the window active: " << DialogService::currentHelpFile().toStdString();
    auto *lista = j->findChild<QListWidget *>(s("EcrFile"));
    auto *titulo = j->findChild<QLabel *>(s("lblTitulo"));
    auto *status = j->findChild<QLabel *>(s("lblStatus"));
    auto *ok = j->findChild<QPushButton *>(s("OKButton"));
    EXPECT_TRUE(j->findChild<QRadioButton *>(s("optImp_1"))->isChecked()) << "only the new ones at first";
    EXPECT_TRUE(j->findChild<QCheckBox *>(s("chkConf"))->isChecked());

    // A folder without any chart file.
    QTemporaryDir vazia;
    j->MudaPasta(vazia.path());
    dialogos.acknowledgeExactly(s("Não seleccionou nenhum gráfico."), j->windowTitle(), 1);
    ok->click();
    EXPECT_EQ(dialogos.pending(), 0);

    j->MudaPasta(dir.path());
    ASSERT_EQ(lista->count(), 6);
    EXPECT_EQ(lista->item(0)->text(), s("Dano.GRF"));
    EXPECT_EQ(lista->item(2)->text(), s("g302.grf"));
    auto clica = [&](int linha) {
      lista->setCurrentRow(linha, QItemSelectionModel::ClearAndSelect);
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(linha)).center());
    };
    clica(1);
    EXPECT_EQ(titulo->text(), s("Gráfico 301"));
    EXPECT_EQ(status->text(), s("JÁ EXISTE UM GRÁFICO COM ESTE NÚMERO"));
    EXPECT_EQ(j->findChild<QLineEdit *>(s("text1_3"))->text(), s("Menu 301"));
    clica(2);
    EXPECT_EQ(status->text(), s("Gráfico é válido pode importar."));
    clica(0);
    EXPECT_EQ(titulo->text(), s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO"));
    EXPECT_EQ(status->text(), s("#N/D#"));
    clica(5);
    EXPECT_EQ(titulo->text(), s("GRÁFICO INVÁLIDO"));
    clica(3);
    EXPECT_EQ(titulo->text(), s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO")) << "a screen it does not have";
    EXPECT_EQ(dialogos.shown().size(), 1) << "a click never asks";

    // Listed but none selected: the run goes through with empty counts.
    lista->clearSelection();
    dialogos.acknowledgeExactly(s("RESUMO DE IMPORTAÇÃO\r   Gráficos Selecionados........:\r"
                                  "   Gráficos Importados..........:"),
                                s("RESUMO FINAL DE IMPORTAÇÃO"), 1);
    ok->click();
    EXPECT_EQ(dialogos.pending(), 0);

    // All six, only the new ones: the damaged file asks with its reason (go
    // on), 301 exists (passed over), 302 is confirmed, Outra's screen is not
    // here (go on), Sem has no look (told), Zero is no chart (go on).
    lista->selectAll();
    respostas = {QMessageBox::Yes};
    dialogos.answer(true, s("danificado"))
        .answer(true, s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO. Continua"))
        .acknowledge(s("Sem.G0F"))
        .answer(true, s("FICHEIRO NÃO IDENTIFICADO. Continua"))
        .acknowledgeExactly(s("RESUMO DE IMPORTAÇÃO\r   Gráficos Selecionados........:6\r"
                              "   Gráficos Inválidos.........:1\r   Importações Já Efectuadas.....:1\r"
                              "   Gráficos Importados..........:1"),
                            s("RESUMO FINAL DE IMPORTAÇÃO"), 1);
    ok->click();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(respostas.empty());
    EXPECT_EQ(titulosConfirmados, QStringList{s("Gráfico 302")});
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(j->findChild<QProgressBar *>(s("Barra"))->isHidden());

    // The selected ones replace what exists: a damaged file first, answered
    // No, ends the run before anything is written.
    j->findChild<QRadioButton *>(s("optImp_0"))->click();
    lista->clearSelection();
    lista->item(0)->setSelected(true);
    lista->item(1)->setSelected(true);
    dialogos.answer(false, s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO. Continua"))
        .acknowledgeExactly(s("RESUMO DE IMPORTAÇÃO\r   Gráficos Selecionados........:1\r"
                              "   Gráficos Importados..........:"),
                            s("RESUMO FINAL DE IMPORTAÇÃO"), 1);
    ok->click();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(titulo->text(), s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO"));

    // No counts a chart cancelled; Cancel ends the run at once.
    lista->clearSelection();
    for (int i : {1, 2, 4})
      lista->item(i)->setSelected(true);
    respostas = {QMessageBox::No, QMessageBox::Cancel};
    dialogos.acknowledgeExactly(s("RESUMO DE IMPORTAÇÃO\r   Gráficos Selecionados........:2\r"
                                  "   Gráficos cancelados........:1\r   Gráficos Importados..........:"),
                                s("RESUMO FINAL DE IMPORTAÇÃO"), 1);
    ok->click();
    EXPECT_EQ(dialogos.pending(), 0);

    // Without the question, 301 is replaced and keeps its grants.
    j->findChild<QCheckBox *>(s("chkConf"))->setChecked(false);
    lista->clearSelection();
    lista->item(1)->setSelected(true);
    dialogos.acknowledge(s("Gráficos Importados..........:1"));
    ok->click();
    EXPECT_EQ(dialogos.pending(), 0);
    j->findChild<QPushButton *>(s("CancelButton"))->click();
  });
  itemBarra("FICHA", "NEWMAPA");
  frm08GrafImport::Confirma() = confirmaAntes;
  ASSERT_TRUE(visto);

  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos")).toInt(), 2) << "301 and 302 only";
  EXPECT_EQ(conn->scalar(s("SELECT DescMenuGraf FROM Graficos WHERE NumGraf = 302")).toString().trimmed(),
            s("Menu 302"));
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos WHERE NumGraf = 301")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT Registo FROM Graficos WHERE NumGraf = 301")).toString().left(10), s("2031-02-28"))
      << "written again by the last run";
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 301 AND CodUser = 'ANA'")).toInt(), 1)
      << "the grants stay";
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 302 AND CodUser = 'ANA'")).toInt(), 1);
}

// Only a supervisor opens the import window.
TEST_P(GestorGraficos, TheImportWindowIsForSupervisorsOnly) {
  comoUtilizador(s("ANA"), false);
  abreGestor();
  dialogos.acknowledge();
  EXPECT_FALSE(frm08GrafGestor::ImportarGraficos(*gestor));
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(GestorGraficos);
