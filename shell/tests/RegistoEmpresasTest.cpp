// The companies register driven as a user would, on both engines: a main
// database with companies and years, the window opened through the registry
// of windows, keys typed into the card and the toolbar and card buttons used.
#include "core/FormKitSchema.h"
#include "core/RotinasMensagem.h"
#include "core/Segredos.h"
#include "core/cls2004ViewGrelha.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/frm2004GabEmpresas.h"
#include "shell/frm2004SelBD.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QWidgetAction>

namespace {

class RegistoEmpresasTest : public RegistoJanelaBase {
protected:
  void SetUp() override {
    RegistoJanelaBase::SetUp();
    classesRegistadas << QString::fromLatin1(frm2004GabEmpresas::Classe)
                      << QString::fromLatin1(frm2004GabEmpresas::ClasseAssistenteAno);
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    sessao.DataTrabalho = QDate(2026, 3, 15);
    // The user of the window manages companies.
    cls2004UserGab::atual().RegistarPermissao(QStringLiteral("010100"));
    RecordWindowTools::atual() = RecordWindowTools{}; // each case hands in the tools it drives
  }
  void TearDown() override {
    fecha();
    RecordWindowTools::atual() = RecordWindowTools{};
    RegistoJanelaBase::TearDown();
  }

  void abre() {
    frm2004GabEmpresas::Regista();
    abreDoRegisto(frm2004GabEmpresas::Classe, {1000, 700});
  }
  // Widgets given up (the side bar redraws its groups anew) go before a picture is taken.
  void imagem(const char *nome) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    guardaImagem(janela, QString::fromLatin1(nome), engine());
  }
  void abaAnos() {
    QTabBar *abas = pastas()->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(2).center()); // "A&nos"
    QApplication::processEvents();
  }

  QLineEdit *senha(int i) { return controlo<QLineEdit>(QStringLiteral("EcrSenha_%1").arg(i)); }
  QComboBox *lista(int i) { return controlo<QComboBox>(QStringLiteral("EcrList_%1").arg(i)); }
  QCheckBox *chkSenha() { return controlo<QCheckBox>(QStringLiteral("chkSenha")); }
  QCheckBox *activa() { return controlo<QCheckBox>(QStringLiteral("EcrFlag_1")); }
  QTabWidget *pastas() { return controlo<QTabWidget>(QStringLiteral("SSTab1")); }
  LayoutGrid *anosGrelha() { return controlo<LayoutGrid>(QStringLiteral("GridEX1")); }
  QVariant coluna(const QString &codigo, const char *col) {
    return conn->scalar(QStringLiteral("SELECT ") + QString::fromLatin1(col) +
                            QStringLiteral(" FROM Empresas WHERE CodEmp = ?"),
                        {codigo});
  }
  int empresas() { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt(); }
  // Years shown in the years grid, in the grid's order.
  QStringList anosMostrados() {
    QStringList r;
    LayoutGrid *g = anosGrelha();
    for (int i = 0; i < g->rowCount(); ++i)
      for (const GridColumn &c : g->columns())
        if (c.key.compare(QStringLiteral("AnoEmpCTB"), Qt::CaseInsensitive) == 0)
          r << g->value(i, c.key).toString();
    r.sort();
    return r;
  }

  // A company with two years and a shared saved view of the list.
  void preparaEmpresaComDoisAnos() {
    const int a = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
    criaAno(a, QStringLiteral("2024"), 2, false);
    criaAno(a, QStringLiteral("2025"), 7, false, -1, 5); // a state and a currency outside their lists
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE AnosInfo SET FormatoValoresCTB = NULL")));
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE AnosInfo SET FormatoMoedaCTB = '' WHERE AnoEmpCTB = '2025'")));
    // A shared saved view of the years grid (window 222), sorted by year descending, and one
    // of the list (window 122) that must never reach the years box.
    {
      LayoutGrid modelo;
      modelo.setColumns(frm2004GabEmpresas::Configuracao().ColunasLista());
      ASSERT_TRUE(conn->exec(
          QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                         "VALUES (122, 0, ?, 'Lista geral', ?)"),
          {cls2004ViewGrelha::UtilizadorSistema(), cls2004ViewGrelha::TextoParaBytes(modelo.layoutString())}));
    }
  }

  // Whether the toolbar shows the views box `w`.
  bool visivelNaBarra(QWidget *w) {
    for (QAction *a : janela->findChild<QToolBar *>(QStringLiteral("TBar"))->actions())
      if (auto *wa = qobject_cast<QWidgetAction *>(a); wa && wa->defaultWidget() == w)
        return a->isVisible();
    return false;
  }

  // On the card, the general tab keeps the grid keys off; the years tab has its own views box.
  void entraNaAbaDosAnos(QComboBox *cbDetalhes, QComboBox *cbViews) {
    mostra(QStringLiteral("0001"));
    EXPECT_FALSE(tecla("COLUNAS")->isEnabled()) << "grid keys are off on the general tab";
    abaAnos();
    // Entering the years tab: its own box (empty: no view of window 222 yet), the grid keys on.
    EXPECT_TRUE(visivelNaBarra(cbDetalhes));
    EXPECT_FALSE(visivelNaBarra(cbViews));
    EXPECT_EQ(cbDetalhes->count(), 0);
    for (const char *k : {"REFRESCAR", "COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR", "PREVIEW", "IMPRIMIR", "LAYOUT"})
      EXPECT_TRUE(tecla(k)->isEnabled()) << k;
    EXPECT_FALSE(tecla("FILTRAR")->isEnabled());
  }

  void confirmaTextosDaGrelhaDosAnos(LayoutGrid *g) {
    // Texts of values the lists do not hold and of empty cells; the print titles of a load without a view.
    int linha2025 = g->value(0, QStringLiteral("AnoEmpCTB")).toString() == QLatin1String("2025") ? 0 : 1;
    EXPECT_EQ(g->text(linha2025, QStringLiteral("EstadoCTB")), QStringLiteral("S/Tipo"));
    EXPECT_EQ(g->text(linha2025, QStringLiteral("MoedaCTB")), QStringLiteral("S/Tipo"));
    EXPECT_EQ(g->text(1 - linha2025, QStringLiteral("EstadoCTB")), QStringLiteral("Encerrada"));
    EXPECT_EQ(g->text(1 - linha2025, QStringLiteral("MoedaCTB")), QStringLiteral("Euros"));
    EXPECT_EQ(g->text(linha2025, QStringLiteral("FormatoValoresCTB")), QStringLiteral("(#Inválidos#)"));
    EXPECT_EQ(g->text(linha2025, QStringLiteral("FormatoMoedaCTB")), QStringLiteral("(#Inválidos#)")) << "empty";
    EXPECT_EQ(g->printSettings().header1, QStringLiteral("\rLISTAGEM ANOS CONTABILISTICOS"));
    EXPECT_EQ(g->printSettings().header3, QStringLiteral("Anos"));
  }

  void ordenaEGuardaVistaDosAnos(LayoutGrid *g, QComboBox *cbDetalhes) {
    // The toolbar's tools act on the years grid; the list keeps its own arrangement.
    const auto ordemLista = janela->Grelha()->sortKeys();
    // The hooks stay installed past this step: what they keep lives with them.
    const auto grelhas = std::make_shared<QStringList>();
    RecordWindowTools::atual().ordenar = [grelhas](LayoutGrid &grelha, QWidget *) {
      *grelhas << grelha.objectName();
      grelha.setSortKeys({GridLayout::Level{QStringLiteral("AnoEmpCTB"), -1, 0}});
    };
    tecla("ORDENAR")->trigger();
    EXPECT_EQ(*grelhas, QStringList{QStringLiteral("GridEX1")});
    EXPECT_EQ(g->value(0, QStringLiteral("AnoEmpCTB")).toString(), QStringLiteral("2025"));
    // The view manager stores this arrangement as a view of window 222.
    RecordWindowTools::atual().vistas = [grelhas, cbDetalhes](LayoutGrid &grelha, int form, QComboBox &caixa,
                                                              DbConnection &cn, QWidget *) {
      *grelhas << grelha.objectName() + QStringLiteral("/%1").arg(form);
      EXPECT_EQ(&caixa, cbDetalhes);
      EXPECT_TRUE(cn.exec(
          QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) VALUES "
                         "(?, 0, ?, 'Anos recentes', ?)"),
          {form, cls2004ViewGrelha::UtilizadorSistema(), cls2004ViewGrelha::TextoParaBytes(grelha.layoutString())}));
    };
    tecla("LAYOUT")->trigger();
    EXPECT_EQ(grelhas->last(), QStringLiteral("GridEX1/222"));
    EXPECT_EQ(janela->Grelha()->sortKeys(), ordemLista) << "the list keeps its own arrangement";
  }

  void reaplicaVistaGuardada(LayoutGrid *g, QComboBox *cbDetalhes) {
    // Back on the general tab and in again: the saved view is listed and applied.
    pastas()->setCurrentIndex(0);
    EXPECT_FALSE(tecla("COLUNAS")->isEnabled());
    EXPECT_FALSE(cbDetalhes->isEnabled());
    g->clearSortKeys();
    abaAnos();
    ASSERT_EQ(cbDetalhes->count(), 1);
    EXPECT_EQ(cbDetalhes->itemText(0), QStringLiteral("Anos recentes"));
    EXPECT_EQ(g->value(0, QStringLiteral("AnoEmpCTB")).toString(), QStringLiteral("2025")) << "the view's sort";
  }

  void usaBarraLateralDosAnos(LayoutGrid *g) {
    // Side bar of the tab: card view and back; grouping hides the grouped column and opens the groups.
    auto *barra = controlo<ButtonBar>(QStringLiteral("ButtonBar1"));
    const auto item = [&](const char *chave) {
      auto *b = barra->findChild<QAbstractButton *>(
          ButtonBar::itemButtonName(QStringLiteral("DADOS"), QString::fromLatin1(chave)));
      EXPECT_NE(b, nullptr) << chave;
      QTest::mouseClick(b, Qt::LeftButton);
      QApplication::processEvents();
    };
    EXPECT_EQ(frm2004GabEmpresas::LarguraCartaoAnos(10501), 5000);
    EXPECT_EQ(frm2004GabEmpresas::LarguraCartaoAnos(10500), 5000);
    item("LISTA");
    EXPECT_EQ(g->viewMode(), GridViewMode::Cards);
    EXPECT_FALSE(g->column(QStringLiteral("AnoEmpCTB")).visible);
    EXPECT_EQ(g->cardCaption(), QStringLiteral("AnoEmpCTB")) << "the year heads each card";
    item("LISTA");
    EXPECT_EQ(g->viewMode(), GridViewMode::Table);
    EXPECT_TRUE(g->column(QStringLiteral("AnoEmpCTB")).visible);
    EXPECT_TRUE(g->cardCaption().isEmpty());
    RecordWindowTools::atual().agrupar = [](LayoutGrid &grelha, QWidget *) {
      grelha.setGroups({GridLayout::Level{QStringLiteral("EstadoCTB"), 1, 0}});
      return true;
    };
    item("GRUPO");
    EXPECT_EQ(g->groups().size(), 1);
    EXPECT_FALSE(g->column(QStringLiteral("EstadoCTB")).visible);
    RecordWindowTools::atual().agrupar = [](LayoutGrid &grelha, QWidget *) {
      grelha.clearGroups();
      return true;
    };
    item("GRUPO");
    EXPECT_TRUE(g->column(QStringLiteral("EstadoCTB")).visible);
  }

  void escapeNaGrelhaDosAnos(LayoutGrid *g) {
    // Escape in the years grid: to "&Fechar" with nothing to save, to "&Gravar" with a change.
    g->tableView()->setFocus();
    QTest::keyClick(g->tableView(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), controlo<QWidget>(QStringLiteral("botao_4")));
    txt(0)->setText(QStringLiteral("Alfa, SA"));
    ASSERT_EQ(janela->Modo(), 1);
    g->tableView()->setFocus();
    QTest::keyClick(g->tableView(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), controlo<QWidget>(QStringLiteral("botao_0")));
    EXPECT_EQ(janela->Modo(), 1) << "nothing is undone";
  }

  void voltaAFaceDaLista(QComboBox *cbDetalhes, QComboBox *cbViews) {
    // The list face brings its own views box back.
    tecla("ANULAR")->trigger();
    tecla("LISTAR")->trigger();
    ASSERT_FALSE(janela->FichaVisivel());
    EXPECT_TRUE(visivelNaBarra(cbViews));
    EXPECT_FALSE(visivelNaBarra(cbDetalhes));
    EXPECT_TRUE(tecla("COLUNAS")->isEnabled());
  }
};

TEST_P(RegistoEmpresasTest, NewCompanyTypedOnTheCardIsSavedWithItsIdReadBack) {
  ScriptedDialogs dialogos;
  criaEmpresa(QStringLiteral("0001"), QStringLiteral("Primeira"));
  abre();
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Gestão de Empresas"));
  EXPECT_FALSE(janela->FichaVisivel()) << "the companies window opens on its list";
  EXPECT_EQ(janela->Grelha()->rowCount(), 1);

  novaFicha(QStringLiteral("E9"));
  // A new card: every list on its first item, the company active, no password section.
  EXPECT_EQ(lista(0)->currentText(), QStringLiteral("Mensal"));
  EXPECT_EQ(lista(1)->currentText(), QStringLiteral("Mensal"));
  EXPECT_EQ(lista(2)->currentText(), QStringLiteral("1 - Residente (Comercial/Industrial ou Agrícola)"));
  EXPECT_EQ(lista(3)->currentText(), QStringLiteral("1 - Geral"));
  EXPECT_EQ(lista(4)->currentText(), QStringLiteral("N/Defina"));
  EXPECT_TRUE(activa()->isChecked());
  EXPECT_FALSE(chkSenha()->isChecked());
  EXPECT_FALSE(senha(0)->isEnabled() || senha(1)->isEnabled());
  EXPECT_EQ(pastas()->currentIndex(), 0);
  EXPECT_EQ(anosGrelha()->rowCount(), 0);
  // The side bar's tabs do nothing while a new company is being inserted.
  const auto item = [this](const char *chave) {
    return janela->Barra()->findChild<QAbstractButton *>(
        ButtonBar::itemButtonName(QStringLiteral("FICHA"), QLatin1String(chave)));
  };
  ASSERT_NE(item("ANOS"), nullptr);
  QTest::mouseClick(item("ANOS"), Qt::LeftButton);
  EXPECT_EQ(pastas()->currentIndex(), 0);

  QTest::keyClicks(txt(0), QStringLiteral("O'Neill & Filhos, Lda"));
  EXPECT_EQ(janela->Modo(), 1);
  escreve(txt(8), QStringLiteral("501964843"));
  escreve(txt(1), QStringLiteral("Rua do Ouro, 10"));
  lista(1)->setFocus();
  QTest::keyClick(lista(1), Qt::Key_Down); // "Trimestral"
  escreve(controlo<QDoubleSpinBox>(QStringLiteral("EcrValor_1")), QStringLiteral("21,5"));
  escreve(txt(25), QStringLiteral("/dados/O'Neill")); // a folder's name keeps its apostrophe
  grava();

  EXPECT_EQ(dialogos.shown().size(), 0);
  const QVariant id = coluna(QStringLiteral("E9"), "IdEmp");
  ASSERT_TRUE(id.isValid());
  EXPECT_EQ(janela->IdRegisto().toLongLong(), id.toLongLong());
  EXPECT_EQ(coluna(QStringLiteral("E9"), "NomeEmp").toString(), QStringLiteral("O´Neill & Filhos, Lda"));
  EXPECT_EQ(coluna(QStringLiteral("E9"), "NCtrEmp").toString(), QStringLiteral("501964843"));
  EXPECT_EQ(coluna(QStringLiteral("E9"), "DirFilesEmp").toString(), QStringLiteral("/dados/O'Neill"));
  EXPECT_EQ(coluna(QStringLiteral("E9"), "ActivaEmp").toInt(), 1);
  EXPECT_EQ(coluna(QStringLiteral("E9"), "TipoPagEmp").toInt(), 0);
  EXPECT_EQ(coluna(QStringLiteral("E9"), "IvaEmp").toInt(), 1);
  EXPECT_EQ(coluna(QStringLiteral("E9"), "TipoRegimeEmp").toInt(), 0);
  EXPECT_EQ(Money::fromVariant(coluna(QStringLiteral("E9"), "TaxaEmp")).raw(), 215000);
  EXPECT_EQ(coluna(QStringLiteral("E9"), "Registo").toDate(), QDate(2026, 3, 15));
  EXPECT_EQ(coluna(QStringLiteral("E9"), "ControloData").toDate(), QDate(2026, 3, 15));
  EXPECT_EQ(coluna(QStringLiteral("E9"), "SSDiretaEmp").toString(), QString())
      << "without the password section no password is stored";
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(txt(0)->text(), QStringLiteral("O´Neill & Filhos, Lda")) << "the card shows the company as stored";
  EXPECT_EQ(janela->Grelha()->rowCount(), 2);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodEmp")), QStringLiteral("E9"));
  // A stored company: each item shows its tab, the focus on the tabs.
  QTest::mouseClick(item("ANOS"), Qt::LeftButton);
  EXPECT_EQ(pastas()->currentIndex(), 2);
  QTest::mouseClick(item("GERAL"), Qt::LeftButton);
  EXPECT_EQ(pastas()->currentIndex(), 0);
  EXPECT_TRUE(pastas()->hasFocus() || pastas()->tabBar()->hasFocus());

  // A second save updates the same row.
  escreve(txt(2), QStringLiteral("Lisboa"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(coluna(QStringLiteral("E9"), "LocaEmp").toString(), QStringLiteral("Lisboa"));
  EXPECT_EQ(coluna(QStringLiteral("E9"), "Registo").toDate(), QDate(2026, 3, 15));
  EXPECT_EQ(empresas(), 2);
}

TEST_P(RegistoEmpresasTest, StoredCompanyIsShownEditedAndFoundThroughTheSearchBox) {
  ScriptedDialogs dialogos;
  const int id1 = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Têxteis, Lda"));
  criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta Construções, SA"));
  // Values a hand or an older program left: -1 for active, no list positions, blanks around a text.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET ActivaEmp = -1, TipoRegimeEmp = 2, IvaEmp = NULL, "
                                        "LocaEmp = '  Porto  ' WHERE IdEmp = ?"),
                         {id1}));
  // The rest of a company as an office keeps it (and a few more companies), for the pictures.
  ASSERT_TRUE(conn->exec(
      QStringLiteral("UPDATE Empresas SET SubNomeEmp = 'Têxteis e Confecções', MoraEmp = 'Rua de Santa Catarina, 512', "
                     "CPostalEmp = '4000-446 Porto', TeleEmp = '222 003 140', FaxEmp = '222 003 141', "
                     "CapSocEmp = '50.000,00 EUR', ConsEmp = 'Porto', WebEmp = 'www.alfa-texteis.pt', EmailEmp = "
                     "'geral@alfa-texteis.pt', EmailBccEmp = 'contabilidade@alfa-texteis.pt', DirImgEmp = "
                     "'/dados/0001/imagens', BdGestaoEmp = 'gestao_alfa', AvencaEmp = 175.5, ObsEmp = 'Cliente desde "
                     "2009; processamento até dia 25.', GerenteEmp = 'Manuel Alves', TeleGerenteEmp = '912 345 678' "
                     "WHERE IdEmp = ?"),
      {id1}));
  const int id3 = criaEmpresa(QStringLiteral("0003"), QStringLiteral("Gama Transportes, Lda"));
  const int id4 = criaEmpresa(QStringLiteral("0004"), QStringLiteral("Delta Padaria Central"), 0);
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET MoraEmp = 'Av. da Liberdade, 12', LocaEmp = 'Braga', "
                                        "CPostalEmp = '4710-251 Braga', GerenteEmp = 'Rita Costa' WHERE IdEmp = ?"),
                         {id3}));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET MoraEmp = 'Largo do Rossio, 3', LocaEmp = 'Coimbra', "
                                        "ObsEmp = 'Sem actividade desde 2024' WHERE IdEmp = ?"),
                         {id4}));
  abre();
  imagem("empresas-lista.png");
  mostra(QStringLiteral("0001"));
  imagem("empresas-ficha.png");
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Alfa Têxteis, Lda"));
  {
    // The two folders under their heading.
    QLabel *pastas = nullptr;
    for (auto *l : janela->findChildren<QLabel *>())
      if (l->text() == QStringLiteral(" Pastas para arquivo de informação"))
        pastas = l;
    ASSERT_NE(pastas, nullptr);
    EXPECT_TRUE(pastas->isVisible());
    const auto topo = [this](const QWidget *w) { return w->mapTo(janela, QPoint(0, 0)).y(); };
    EXPECT_TRUE(txt(25)->isVisible());
    EXPECT_LT(topo(pastas) + pastas->height(), topo(txt(25)) + 1) << "above the files' box";
    EXPECT_LT(topo(txt(25)), topo(txt(24)));
  }
  EXPECT_EQ(txt(2)->text(), QStringLiteral("Porto"));
  EXPECT_TRUE(activa()->isChecked());
  EXPECT_EQ(lista(3)->currentText(), QStringLiteral("3 - Isenção Definitiva"));
  EXPECT_EQ(lista(1)->currentText(), QStringLiteral("Mensal"));
  EXPECT_EQ(janela->IdRegisto().toInt(), id1);

  // The stored tax number (an old, wrong one) does not stop other changes.
  escreve(txt(6), QStringLiteral("Ana Gerente"));
  // Leaving the changed card asks OK or Cancel under a stop; Cancel keeps it.
  dialogos.answer(false, RecordWindow::TextoAlteracaoLista());
  tecla("LISTAR")->trigger();
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).kind, CV2004RotinasBase::PerguntaOkCancelar);
  ASSERT_TRUE(janela->FichaVisivel());
  dialogos.clear();
  grava();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(coluna(QStringLiteral("0001"), "GerenteEmp").toString(), QStringLiteral("Ana Gerente"));
  EXPECT_EQ(coluna(QStringLiteral("0001"), "ActivaEmp").toInt(), 1) << "-1 is saved back as 1";
  EXPECT_EQ(coluna(QStringLiteral("0001"), "IvaEmp").toInt(), 0);
  EXPECT_EQ(coluna(QStringLiteral("0002"), "GerenteEmp").toString(), QString()) << "only that company changed";

  // The search box lists the companies by name and shows the one chosen.
  auto *pesquisa = controlo<QComboBox>(QStringLiteral("DataPesquisa"));
  // (pasted: the test keyboard types ASCII only)
  pesquisa->setFocus();
  pesquisa->setEditText(QStringLiteral("Beta Construções, SA"));
  sai();
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("0002"));
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Beta Construções, SA"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodEmp")), QStringLiteral("0002")) << "the list follows";
  // On an edited card the chosen company is shown without a question: the edits go.
  escreve(txt(6), QStringLiteral("Rui Gerente"));
  pesquisa->setFocus();
  pesquisa->setEditText(QStringLiteral("Alfa Têxteis, Lda"));
  sai();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("0001"));
  EXPECT_EQ(txt(6)->text(), QStringLiteral("Ana Gerente"));
  EXPECT_EQ(coluna(QStringLiteral("0002"), "GerenteEmp").toString(), QString());
  // A name no company has: the notice, and the box emptied.
  dialogos.acknowledge(QStringLiteral("Registo não encontrado."));
  escreve(pesquisa, QStringLiteral("0002"));
  sai();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(pesquisa->currentText().isEmpty());
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodEmp")), QStringLiteral("0001"));
}

// Two workstations on the same company: this one types a manager while the
// other saves a new name. GRAVAR is refused naming the other one's change,
// the card keeps what was typed, and once cancelled and typed again over the
// row as it is now, the save goes through with both changes kept.
TEST_P(RegistoEmpresasTest, ASaveOverAnotherWorkstationsChangeIsRefusedAndTheCardKept) {
  ScriptedDialogs dialogos;
  criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Têxteis, Lda"));
  abre();
  mostra(QStringLiteral("0001"));
  escreve(txt(6), QStringLiteral("Ana Gerente"));
  QString erro;
  auto outro = DbConnection::open(testdb::connectionString(engine(), dbName), {}, &erro);
  ASSERT_TRUE(outro) << erro.toStdString();
  ASSERT_TRUE(outro->exec(QStringLiteral("UPDATE Empresas SET NomeEmp = 'Alfa Confecções, Lda', ControloUser = 'RUI' "
                                         "WHERE CodEmp = '0001'")));
  const int modo = janela->Modo();
  dialogos.acknowledge(QStringLiteral("O registo foi alterado noutro posto de trabalho"));
  grava();
  QApplication::processEvents();
  ASSERT_EQ(dialogos.messages().size(), 1);
  const QString aviso = dialogos.messages().first().text;
  EXPECT_TRUE(aviso.startsWith(QStringLiteral("O registo foi alterado noutro posto de trabalho depois de ser lido (por "
                                              "RUI")))
      << aviso.toStdString();
  EXPECT_TRUE(
      aviso.contains(QStringLiteral("- Nome da empresa: \"Alfa Têxteis, Lda\" passou a \"Alfa Confecções, Lda\"")))
      << aviso.toStdString();
  EXPECT_EQ(coluna(QStringLiteral("0001"), "GerenteEmp").toString(), QString()) << "nothing written";
  EXPECT_EQ(coluna(QStringLiteral("0001"), "NomeEmp").toString(), QStringLiteral("Alfa Confecções, Lda"));
  EXPECT_EQ(janela->Modo(), modo) << "the card stays in its mode";
  EXPECT_EQ(txt(6)->text(), QStringLiteral("Ana Gerente")) << "and keeps what was typed";
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Alfa Têxteis, Lda"));

  tecla("ANULAR")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Alfa Confecções, Lda"));
  escreve(txt(6), QStringLiteral("Ana Gerente"));
  grava();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().last().text.toStdString();
  EXPECT_EQ(coluna(QStringLiteral("0001"), "GerenteEmp").toString(), QStringLiteral("Ana Gerente"));
  EXPECT_EQ(coluna(QStringLiteral("0001"), "NomeEmp").toString(), QStringLiteral("Alfa Confecções, Lda"));
}

TEST_P(RegistoEmpresasTest, SegurancaSocialPasswordIsCipheredAndNeverShownBack) {
  ScriptedDialogs dialogos;
  criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  abre();
  mostra(QStringLiteral("0001"));
  pastas()->setCurrentIndex(1);
  escreve(txt(23), QStringLiteral("201 234 567"));
  QTest::mouseClick(chkSenha(), Qt::LeftButton);
  ASSERT_TRUE(senha(0)->isEnabled() && senha(1)->isEnabled());
  QTest::keyClicks(senha(0), QStringLiteral("segredo1"));
  QTest::keyClicks(senha(1), QStringLiteral("segredo2"));
  EXPECT_EQ(senha(0)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(senha(1)->palette().color(QPalette::Text), QColor(Qt::red));

  dialogos.acknowledge(frm2004GabEmpresas::TextoSenhaDiferente());
  grava();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().kind, 4) << "a stop";
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  EXPECT_EQ(coluna(QStringLiteral("0001"), "NSSEmp").toString(), QString()) << "nothing written";
  EXPECT_EQ(janela->Modo(), 1);
  EXPECT_EQ(senha(1)->text(), QStringLiteral("segredo2")) << "the card keeps what was typed";

  escreve(senha(1), QStringLiteral("segredo1"));
  EXPECT_NE(senha(1)->palette().color(QPalette::Text), QColor(Qt::red));
  grava();
  EXPECT_EQ(dialogos.shown().size(), 1);
  const QString guardada = coluna(QStringLiteral("0001"), "SSDiretaEmp").toString();
  EXPECT_FALSE(guardada.isEmpty());
  EXPECT_FALSE(guardada.contains(QStringLiteral("segredo1")));
  EXPECT_TRUE(guardada.startsWith(QStringLiteral("[SB]"))) << "sealed under the installation key";
  EXPECT_EQ(Segredos::Abre(guardada, QString()), QStringLiteral("segredo1"));
  // Shown again: the boxes are empty and off; a save without "Senha" keeps the password.
  EXPECT_FALSE(chkSenha()->isChecked());
  EXPECT_TRUE(senha(0)->text().isEmpty() && senha(1)->text().isEmpty());
  EXPECT_FALSE(senha(0)->isEnabled());
  escreve(txt(4), QStringLiteral("210000000"));
  grava();
  EXPECT_EQ(coluna(QStringLiteral("0001"), "SSDiretaEmp").toString(), guardada);
  EXPECT_EQ(Segredos::Abre(guardada, QString()), QStringLiteral("segredo1")) << "no longer tied to the number";
  // A password too long for its column: refused, and nothing of the card is saved.
  escreve(txt(5), QStringLiteral("219999999"));
  QTest::mouseClick(chkSenha(), Qt::LeftButton);
  QTest::keyClicks(senha(0), QString(120, QLatin1Char('s')));
  QTest::keyClicks(senha(1), QString(120, QLatin1Char('s')));
  dialogos.acknowledge(QStringLiteral("demasiado longa"));
  grava();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(coluna(QStringLiteral("0001"), "FaxEmp").toString(), QString());
  EXPECT_EQ(coluna(QStringLiteral("0001"), "SSDiretaEmp").toString(), guardada);
  tecla("ANULAR")->trigger();
  // "Senha" ticked with both boxes empty clears it.
  QTest::mouseClick(chkSenha(), Qt::LeftButton);
  QTest::keyClicks(senha(0), QStringLiteral("x"));
  escreve(senha(0), QString());
  grava();
  EXPECT_EQ(coluna(QStringLiteral("0001"), "SSDiretaEmp").toString(), QString());
}

TEST_P(RegistoEmpresasTest, BadInputIsRefusedWithAMessageAndNothingIsSaved) {
  criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  struct Caso {
    const char *nif;
    bool aceite;
  };
  // Portuguese tax numbers: nine digits, the last the mod-11 check digit.
  const Caso nifs[] = {{"123456789", true},   {"501964843", true},  {"123456780", false}, {"12345678", false},
                       {"1234567890", false}, {"12345678A", false}, {"500100200", false}, {"999999990", true}};
  for (const Caso &c : nifs)
    EXPECT_EQ(frm2004GabEmpresas::NifValido(QString::fromLatin1(c.nif)), c.aceite) << c.nif;

  ScriptedDialogs dialogos;
  abre();
  novaFicha(QStringLiteral("N1"));
  QTest::keyClicks(txt(0), QStringLiteral("Nova"));
  // A tax number whose check digit fails is saved as typed: the register refuses none.
  escreve(txt(8), QStringLiteral("123456780"));
  grava();
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(empresas(), 2);
  EXPECT_EQ(coluna(QStringLiteral("N1"), "NCtrEmp").toString(), QStringLiteral("123456780"));

  // The boxes take no more than their columns hold; the code no more than four characters.
  EXPECT_EQ(txt(0)->maxLength(), 50);
  EXPECT_EQ(txt(7)->maxLength(), 250);
  EXPECT_EQ(txt(8)->maxLength(), 11);
  EXPECT_EQ(janela->Codigo()->maxLength(), 4);

  // A code taken by another company cannot be given to this one.
  QTest::mouseClick(janela->Codigo(), Qt::LeftButton);
  janela->ClickCodigo();
  ASSERT_EQ(janela->Modo(), 2);
  dialogos.acknowledge(QStringLiteral("afecto a outro registo"));
  escreve(janela->Codigo(), QStringLiteral("0001"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(coluna(QStringLiteral("0001"), "NomeEmp").toString(), QStringLiteral("Alfa"));
  EXPECT_EQ(coluna(QStringLiteral("N1"), "NomeEmp").toString(), QStringLiteral("Nova"));
  tecla("ANULAR")->trigger();

  // A code another workstation saved while this card was being typed: refused inside the save.
  novaFicha(QStringLiteral("N2"));
  QTest::keyClicks(txt(0), QStringLiteral("Segunda"));
  criaEmpresa(QStringLiteral("N2"), QStringLiteral("Doutro posto"));
  dialogos.acknowledge(QStringLiteral("Já existe uma empresa com o código N2."));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE CodEmp = 'N2'")).toInt(), 1);
  EXPECT_EQ(coluna(QStringLiteral("N2"), "NomeEmp").toString(), QStringLiteral("Doutro posto"));
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Segunda"));
}

TEST_P(RegistoEmpresasTest, CompanyWithProcessingYearsCannotBeDeleted) {
  ScriptedDialogs dialogos;
  const int comAnos = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Com anos"));
  criaEmpresa(QStringLiteral("0002"), QStringLiteral("Sem anos"));
  criaEmpresa(QStringLiteral("0003"), QStringLiteral("Outra"));
  criaAno(comAnos, QStringLiteral("2025"), 2, false);
  abre();
  ASSERT_FALSE(janela->FichaVisivel());
  ASSERT_EQ(janela->ValorColunaLista(QStringLiteral("CodEmp")), QStringLiteral("0001"));

  // On the list face: refused under a stop while the company has years.
  dialogos.acknowledgeExactly(frm2004GabEmpresas::TextoEmpresaComAnos(), QStringLiteral("Gestão de Empresas"), 4);
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).kind, 4);
  EXPECT_EQ(empresas(), 3);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo")).toInt(), 1);

  // On the card face: a company without years, the question answered No, then Yes.
  mostra(QStringLiteral("0002"));
  dialogos.answer(false, QStringLiteral("Confirma a eliminação deste registo?"));
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(empresas(), 3);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(empresas(), 2);
  EXPECT_FALSE(coluna(QStringLiteral("0002"), "IdEmp").isValid());
  EXPECT_TRUE(coluna(QStringLiteral("0003"), "IdEmp").isValid()) << "only that row";
  EXPECT_EQ(dialogos.messages().at(1).caption, QStringLiteral("Gestão de Empresas"));

  // The in-use check runs again inside the delete's transaction: a year
  // registered from another workstation after the question still stops it.
  const RecordStore loja(*conn, frm2004GabEmpresas::Configuracao(), janela->Loja()->Contexto());
  QString erro;
  EXPECT_EQ(loja.Elimina(QStringLiteral("0001"), erro), RecordStore::Resultado::Recusado);
  EXPECT_EQ(erro, frm2004GabEmpresas::TextoEmpresaComAnos());
  EXPECT_EQ(empresas(), 2);
  EXPECT_EQ(loja.Elimina(QStringLiteral("0003"), erro), RecordStore::Resultado::Feito);
  EXPECT_EQ(empresas(), 1);
}

// The companies' bar has the list's short tips; its views box is on without a saved view; a move leaves the
// search box's text, and on the card passes over a row without a code.
TEST_P(RegistoEmpresasTest, TheBarsOwnTipsAndMovesThatLeaveTheSearchTextAndCodelessRows) {
  ScriptedDialogs dialogos;
  criaEmpresa(QStringLiteral(""), QStringLiteral("Sem código"));
  criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta"));
  abre();
  ASSERT_FALSE(janela->FichaVisivel());
  const char *const dicas[][2] = {{"REFRESCAR", "Refrescar"},
                                  {"COLUNAS", "Colunas"},
                                  {"AGRUPAR", "Grupos Sim/Não"},
                                  {"PROCURAR", "Procurar"},
                                  {"FILTRAR", "Filtrar"},
                                  {"ORDENAR", "Ordenar"},
                                  {"MOVETOP", "Primeiro"},
                                  {"MOVEPREV", "Anterior"},
                                  {"MOVENEXT", "Seguinte"},
                                  {"MOVEBOTTOM", "Último"},
                                  {"COMBO", ""},
                                  {"PREVIEW", "Pré-Visualizar Impressão"}};
  for (const auto &d : dicas) {
    ASSERT_NE(tecla(d[0]), nullptr) << d[0];
    EXPECT_EQ(tecla(d[0])->toolTip(), QString::fromUtf8(d[1])) << d[0];
  }
  EXPECT_TRUE(controlo<QComboBox>(QStringLiteral("cbViews"))->isEnabled()) << "no saved view, the box on";
  LayoutGrid *g = janela->Grelha();
  const auto linha = [&](const QString &cod) {
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->value(r, QStringLiteral("CodEmp")).toString().trimmed() == cod)
        return r;
    return -1;
  };
  ASSERT_EQ(linha(QStringLiteral("0001")), linha(QString()) + 1) << "sorted by code";
  // The search box keeps what was chosen in it through the moves.
  janela->Pesquisa()->setEditText(QStringLiteral("Beta"));
  tecla("MOVETOP")->trigger();
  EXPECT_EQ(g->currentRow(), 0);
  EXPECT_EQ(janela->Pesquisa()->currentText(), QStringLiteral("Beta"));
  // On the card, the row without a code is passed over: the card keeps the company it showed.
  g->setCurrentRow(linha(QStringLiteral("0001")));
  tecla("FICHA")->trigger();
  ASSERT_EQ(janela->Codigo()->text(), QStringLiteral("0001"));
  tecla("MOVEPREV")->trigger();
  EXPECT_EQ(g->currentRow(), linha(QString()));
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("0001"));
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Alfa"));
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// A letter typed on the companies list moves nothing (the users' list goes to a code starting with it).
TEST_P(RegistoEmpresasTest, ALetterOnTheListMovesNothing) {
  ScriptedDialogs dialogos;
  for (const char *c : {"A001", "B001", "C001"})
    criaEmpresa(QString::fromLatin1(c), QStringLiteral("Empresa ") + QString::fromLatin1(c));
  abre();
  ASSERT_FALSE(janela->FichaVisivel());
  LayoutGrid *g = janela->Grelha();
  ASSERT_EQ(janela->ValorColunaLista(QStringLiteral("CodEmp")), QStringLiteral("A001"));
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_C);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodEmp")), QStringLiteral("A001"));
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// Where a delete leaves the window: the card an empty card for a new company; the list the row above the
// deleted one, its new first row for the first, and an emptied list an empty card.
TEST_P(RegistoEmpresasTest, ADeleteEndsOnTheRowAboveOrOnAnEmptyCard) {
  ScriptedDialogs dialogos;
  for (const char *c : {"0001", "0002", "0003", "0004"})
    criaEmpresa(QString::fromLatin1(c), QStringLiteral("Empresa ") + QString::fromLatin1(c));
  abre();
  ASSERT_FALSE(janela->FichaVisivel());
  LayoutGrid *g = janela->Grelha();
  const auto apaga = [&] {
    dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
    tecla("ELIMINAR")->trigger();
    EXPECT_EQ(dialogos.pending(), 0);
  };
  // The third row on the list: the list stands on the second.
  g->setCurrentRow(2);
  ASSERT_EQ(janela->ValorColunaLista(QStringLiteral("CodEmp")), QStringLiteral("0003"));
  apaga();
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodEmp")), QStringLiteral("0002"));
  // The first: its new first row.
  g->setCurrentRow(0);
  apaga();
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodEmp")), QStringLiteral("0002"));
  // On the card: an empty card for a new company, not a neighbour.
  mostra(QStringLiteral("0004"));
  apaga();
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(janela->Modo(), 4);
  EXPECT_EQ(janela->Codigo()->text(), QString());
  EXPECT_EQ(empresas(), 1);
  // The only row left, from the list: an empty card.
  tecla("LISTAR")->trigger();
  ASSERT_FALSE(janela->FichaVisivel());
  ASSERT_EQ(g->rowCount(), 1);
  apaga();
  EXPECT_EQ(empresas(), 0);
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(janela->Modo(), 4);
}

TEST_P(RegistoEmpresasTest, YearsTabListsOnlyTheCompanyOnTheCard) {
  ScriptedDialogs dialogos;
  const int a = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  const int b = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta"));
  criaEmpresa(QStringLiteral("0003"), QStringLiteral("Gama"));
  criaAno(a, QStringLiteral("2024"), 2, false);
  criaAno(a, QStringLiteral("2025"), 0, false);
  criaAno(b, QStringLiteral("2025"), 1, false, -1, 0);
  abre();
  mostra(QStringLiteral("0001"));
  QTabBar *abas = pastas()->tabBar();
  QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(2).center()); // "A&nos"
  QApplication::processEvents();
  ASSERT_TRUE(anosGrelha()->isVisible());
  EXPECT_EQ(anosMostrados(), QStringList({QStringLiteral("2024"), QStringLiteral("2025")}));
  const GridColumn estado = [&] {
    for (const GridColumn &c : anosGrelha()->columns())
      if (c.key.compare(QStringLiteral("EstadoCTB"), Qt::CaseInsensitive) == 0)
        return c;
    return GridColumn{};
  }();
  EXPECT_EQ(estado.caption, QStringLiteral("Estado"));
  EXPECT_EQ(estado.valueList.captionFor(2), QStringLiteral("Encerrada"));

  // Browsing to the next company shows its own years, never the previous ones.
  tecla("MOVENEXT")->trigger();
  ASSERT_EQ(txt(0)->text(), QStringLiteral("Beta"));
  EXPECT_EQ(anosMostrados(), QStringList{QStringLiteral("2025")});
  tecla("MOVENEXT")->trigger();
  ASSERT_EQ(txt(0)->text(), QStringLiteral("Gama"));
  EXPECT_EQ(anosGrelha()->rowCount(), 0);
  // A new card has no years; its tabs wait for the code.
  tecla("NOVO")->trigger();
  EXPECT_EQ(anosGrelha()->rowCount(), 0);
  EXPECT_EQ(pastas()->currentIndex(), 0);
  EXPECT_FALSE(pastas()->isTabEnabled(2));
  EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_P(RegistoEmpresasTest, DatabaseChooserFillsTheManagementDatabaseBox) {
  ScriptedDialogs dialogos;
  criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  abre();
  mostra(QStringLiteral("0001"));
  bool escolheu = false;
  // The chooser is modal: the choice is made once it is up, and it is closed
  // in any case so that the test never waits on it.
  QTimer::singleShot(0, janela.data(), [&] {
    auto *escolha = qobject_cast<frm2004SelBD *>(QApplication::activeModalWidget());
    if (!escolha)
      return;
    auto *lista = escolha->findChild<QListWidget *>(QStringLiteral("ListaBD"));
    auto *ok = escolha->findChild<QPushButton *>(QStringLiteral("OKButton"));
    if (QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000)) {
      const QList<QListWidgetItem *> itens = lista->findItems(dbName, Qt::MatchExactly);
      if (!itens.isEmpty()) {
        lista->setCurrentItem(itens.first());
        escolheu = true;
      }
      QTest::mouseClick(ok, Qt::LeftButton);
    }
    if (escolha->isVisible())
      escolha->reject();
  });
  QTest::mouseClick(controlo<QPushButton>(QStringLiteral("btSelBd_2")), Qt::LeftButton);
  ASSERT_TRUE(escolheu);
  EXPECT_EQ(txt(26)->text(), dbName);
  EXPECT_EQ(janela->Modo(), 1) << "the choice changes the card";
  grava();
  EXPECT_EQ(coluna(QStringLiteral("0001"), "BdGestaoEmp").toString(), dbName);
  EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_P(RegistoEmpresasTest, YearsTabHasItsOwnViewsKeysSideBarAndEscapeRule) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(preparaEmpresaComDoisAnos());
  abre();
  auto *cbDetalhes = controlo<QComboBox>(QStringLiteral("cbViewsDetalhes"));
  auto *cbViews = janela->Vistas();
  EXPECT_FALSE(visivelNaBarra(cbDetalhes)) << "hidden when the window opens";
  EXPECT_TRUE(visivelNaBarra(cbViews));
  EXPECT_EQ(cbViews->count(), 1);
  ASSERT_NO_FATAL_FAILURE(entraNaAbaDosAnos(cbDetalhes, cbViews));
  LayoutGrid *g = anosGrelha();
  confirmaTextosDaGrelhaDosAnos(g);
  ordenaEGuardaVistaDosAnos(g, cbDetalhes);
  ASSERT_NO_FATAL_FAILURE(reaplicaVistaGuardada(g, cbDetalhes));
  usaBarraLateralDosAnos(g);
  ASSERT_NO_FATAL_FAILURE(escapeNaGrelhaDosAnos(g));
  ASSERT_NO_FATAL_FAILURE(voltaAFaceDaLista(cbDetalhes, cbViews));
  EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_P(RegistoEmpresasTest, YearsGridPrintsTheCompanyOfTheListRow) {
  ScriptedDialogs dialogos;
  const int a = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta"));
  criaAno(a, QStringLiteral("2025"), 0, false);
  struct Impressao {
    QString grelha, sql, cab1, cab3, ligacao;
    QVariantList valores;
    QString rodape;
  };
  QList<Impressao> feitas;
  const auto guarda = [&](const LayoutGrid &g, const QString &sql, const QVariantList &v, const QString &l) {
    feitas << Impressao{
        g.objectName(), sql, g.printSettings().header1, g.printSettings().header3, l, v, g.printSettings().pageFooter};
  };
  RecordWindowTools::atual().preVisualiza = [&](const LayoutGrid &g, const QString &sql, const QVariantList &v,
                                                const QString &l, QWidget *) { guarda(g, sql, v, l); };
  RecordWindowTools::atual().imprime = [&](const LayoutGrid &g, const QString &sql, const QVariantList &v,
                                           const QString &l, QString *) {
    guarda(g, sql, v, l);
    return true;
  };
  abre();
  // The list prints itself with its own titles.
  tecla("PREVIEW")->trigger();
  ASSERT_EQ(feitas.size(), 1);
  EXPECT_EQ(feitas[0].grelha, QStringLiteral("GridDados"));
  EXPECT_EQ(feitas[0].cab1, QStringLiteral("\rLISTAGEM DE EMPRESAS CLIENTES"));
  EXPECT_EQ(feitas[0].cab3, QStringLiteral("Empresas"));

  mostra(QStringLiteral("0001"));
  abaAnos();
  tecla("PREVIEW")->trigger();
  tecla("IMPRIMIR")->trigger();
  ASSERT_EQ(feitas.size(), 3);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(feitas[i].grelha, QStringLiteral("GridEX1"));
    EXPECT_EQ(feitas[i].cab3, QStringLiteral("CLIENTES"));
    EXPECT_EQ(feitas[i].cab1, QStringLiteral("\r0001 - Alfa"));
    // Every page: "Pag. " page "/" pages.
    EXPECT_EQ(feitas[i].rodape, QStringLiteral("Pag. {pagina}/{paginas}"));
    EXPECT_EQ(feitas[i].valores, QVariantList{qint64(a)});
    EXPECT_EQ(feitas[i].ligacao, sessao.LigacaoPrincipal);
    EXPECT_TRUE(feitas[i].sql.contains(QStringLiteral("AnosInfo"))) << feitas[i].sql.toStdString();
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// Stands in for the new-year assistant: shown modally, it registers a year
// for the company it was given, as the real one does at its end.
class AssistenteFalso : public QDialog {
public:
  AssistenteFalso(QWidget *pai, DbConnection &c, QStringList &r) : QDialog(pai), cn(c), registo(r) {
    setObjectName(QStringLiteral("frm09GabIniAno"));
  }
  void showEvent(QShowEvent *e) override {
    QDialog::showEvent(e);
    QTimer::singleShot(0, this, [this] {
      registo << QStringLiteral("%1|%2|%3|%4")
                     .arg(property("EmpresaUsoID").toLongLong())
                     .arg(property("EmpresaCOD").toString(), property("EmpresaNIF").toString())
                     .arg(isModal() ? QStringLiteral("modal") : QStringLiteral("livre"));
      cn.exec(QStringLiteral("INSERT INTO AnosInfo (IdEmpCTB, AnoEmpCtb, MoedaCTB, EstadoCTB, LigacaoCTB) VALUES (?, "
                             "'2027', 1, 0, 'novo')"),
              {property("EmpresaUsoID")});
      accept();
    });
  }
  DbConnection &cn;
  QStringList &registo;
};

TEST_P(RegistoEmpresasTest, GerarBaseDeDadosOpensTheNewYearAssistantOnceTheCompanyIsSaved) {
  ScriptedDialogs dialogos;
  const int a = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET NCtrEmp = ' 501964843 ' WHERE IdEmp = ?"), {a}));
  abre();
  mostra(QStringLiteral("0001"));
  abaAnos();
  auto *gera = controlo<QPushButton>(QStringLiteral("btGerarBD"));
  EXPECT_EQ(gera->text(), QStringLiteral(" Gerar BASE de DADOS "));

  // The user of a companies window as the log-in leaves a supervisor (the assistant asks for that right).
  cls2004UserGab::atual().RegistarPermissao(QStringLiteral("111110"));
  // Not registered: the registry's own notice.
  RegistoJanelas::remove(QString::fromLatin1(frm2004GabEmpresas::ClasseAssistenteAno));
  dialogos.acknowledge(RegistoJanelas::TextoIndisponivel());
  QTest::mouseClick(gera, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);

  QStringList abertos;
  RegistoJanelas::regista(QString::fromLatin1(frm2004GabEmpresas::ClasseAssistenteAno),
                          [&](QWidget *pai) { return new AssistenteFalso(pai, *conn, abertos); });
  // Unsaved changes: only the notice.
  escreve(txt(0), QStringLiteral("Alfa, Lda"));
  ASSERT_EQ(janela->Modo(), 1);
  dialogos.acknowledge(frm2004GabEmpresas::TextoGravarAntes());
  QTest::mouseClick(gera, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(abertos.isEmpty());
  grava();
  ASSERT_EQ(janela->Modo(), 3);

  // Saved: the assistant for this company, modal; the years tab then shows the new year.
  abaAnos();
  EXPECT_EQ(anosMostrados(), QStringList());
  QTest::mouseClick(gera, Qt::LeftButton);
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_EQ(abertos[0], QStringLiteral("%1|0001|501964843|modal").arg(a));
  EXPECT_EQ(anosMostrados(), QStringList{QStringLiteral("2027")});
  EXPECT_EQ(dialogos.shown().size(), 2);
}

TEST_P(RegistoEmpresasTest, CompanyListShowsItsTextsForEmptyCells) {
  ScriptedDialogs dialogos;
  const int a = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET MoraEmp = NULL, NomeEmp = '', LocaEmp = 'Braga', "
                                        "GerenteEmp = NULL WHERE IdEmp = ?"),
                         {a}));
  abre();
  LayoutGrid *g = janela->Grelha();
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->text(0, QStringLiteral("MoraEmp")), QStringLiteral("(s/Morada)"));
  EXPECT_EQ(g->text(0, QStringLiteral("NomeEmp")), QStringLiteral("(s/ Nome)"));
  EXPECT_EQ(g->text(0, QStringLiteral("GerenteEmp")), QStringLiteral("(s/ Gerente)"));
  EXPECT_EQ(g->text(0, QStringLiteral("LocaEmp")), QStringLiteral("Braga"));
  EXPECT_EQ(g->value(0, QStringLiteral("MoraEmp")).toString(), QString()) << "only what is shown changes";
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("NomeEmp")), QString());
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// "Cartão/Lista" of the side bar: the companies list turns to cards even while
// it is empty, and the cards leave the name out of their body until the list
// is a table again.
TEST_P(RegistoEmpresasTest, CardViewLeavesTheNameOutAndSwitchesOnAnEmptyList) {
  ScriptedDialogs dialogos;
  abre();
  LayoutGrid *g = janela->Grelha();
  ASSERT_EQ(g->rowCount(), 0);
  auto *cartao = janela->Barra()->findChild<QAbstractButton *>(
      ButtonBar::itemButtonName(QStringLiteral("LISTA"), QStringLiteral("CARTAO")));
  ASSERT_NE(cartao, nullptr);
  QTest::mouseClick(cartao, Qt::LeftButton);
  EXPECT_EQ(g->viewMode(), GridViewMode::Cards);
  EXPECT_EQ(g->cardWidth(), g->width() - 8) << "one card to the grid's width";
  EXPECT_FALSE(g->column(QStringLiteral("NomeEmp")).visible);
  EXPECT_TRUE(g->column(QStringLiteral("CodEmp")).visible);
  QTest::mouseClick(cartao, Qt::LeftButton);
  EXPECT_EQ(g->viewMode(), GridViewMode::Table);
  EXPECT_TRUE(g->column(QStringLiteral("NomeEmp")).visible);
  EXPECT_EQ(dialogos.shown().size(), 0);
}

QV_INSTANTIATE_DB_TEST(RegistoEmpresasTest);

} // namespace
