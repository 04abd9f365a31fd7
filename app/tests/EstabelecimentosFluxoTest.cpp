// The establishments' window as a clerk holding its right uses it, from the
// menu "&Tabelas" > "Empresa" of the real main window, on both engines: the
// parish's district and municipality on its card, each box's name, frame,
// place and caption, the list's columns, the lengths its boxes take, a stored
// value outside a list and the columns the card does not hold kept by a
// save, and the combos that cannot be read told on opening.
#include "CamposExtraQueFalham.h"
#include "EstruturaFluxo.h"
#include "LarguraDeclarada.h"
#include "MainTestApoio.h"
#include "PreviaTeste.h"

#include "core/FormKitSchema.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/Cls06NovosCampos.h"
#include "custom/CustomSchema.h"
#include "employees/EmployeesSchema.h"
#include "forms/ConstrutorFicha.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "listings/ContextoImpressao.h"
#include "payroll/PayrollSchema.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/cls2004UserGab.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/EstruturaSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"
#include "tables/frmTabCAnalitico.h"
#include "tables/frmTabCCusto.h"
#include "tables/frmTabEstabelecimento.h"
#include "tables/frmTabLocalTrab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

using namespace mainteste;

namespace {

// The district and the municipality on the card are the parish's (trimmed;
// "N/D" in both without a parish of the list) each time a record is shown,
// marking nothing, and each time the focus leaves the parish combo, chosen
// or not; leaving the CAE combo or choosing a parish without leaving gives
// nothing. Whatever the boxes show is what a save stores.
TEST_P(EstruturaFluxo, AnEstablishmentShowsItsParishsDistrictAndMunicipalityOrNDAndTakesThemOnLeavingTheParish) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Freguesia (CodFreg, DescFreg, ConcelhoFreg, DistritoFreg) VALUES ('110601', 'Alvalade', "
       "' Lisboa ', 'Lisboa  ')");
  exec("INSERT INTO Freguesia (CodFreg, DescFreg, ConcelhoFreg, DistritoFreg) VALUES ('150301', 'Caparica', '', "
       "NULL)");
  exec("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('10711', 'Panificacao')");
  const auto estabelecimento = [this](const char *codigo, const QString &freguesia) {
    exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, "
                        "DistritoEstabelecimento, ConcelhoEstabelecimento, IdFreg) VALUES ('%1', '%1', 'Setubal', "
                        "'Almada', %2)")
             .arg(QLatin1String(codigo), freguesia));
  };
  estabelecimento("LOJA", QStringLiteral("(SELECT IdFreg FROM Freguesia WHERE CodFreg = '110601')"));
  estabelecimento("CAPA", QStringLiteral("(SELECT IdFreg FROM Freguesia WHERE CodFreg = '150301')"));
  estabelecimento("ZERO", QStringLiteral("0"));
  estabelecimento("NULA", QStringLiteral("NULL"));
  estabelecimento("ORFA", QStringLiteral("999"));
  const JanelaEstrutura &j = kJanelas[3];
  abreDoMenu(j);
  auto distrito = [this] { return controlo<QLineEdit>(QStringLiteral("EcrTxt_13")); };
  auto concelho = [this] { return controlo<QLineEdit>(QStringLiteral("EcrTxt_14")); };
  auto freguesia = [this] { return controlo<QComboBox>(QStringLiteral("EcrCVCombo_2")); };
  auto cae = [this] { return controlo<QComboBox>(QStringLiteral("EcrCVCombo_1")); };

  struct Caso {
    const char *codigo, *distrito, *concelho;
  };
  for (const Caso &c : {Caso{"LOJA", "Lisboa", "Lisboa"}, Caso{"CAPA", "", ""}, Caso{"ZERO", "N/D", "N/D"},
                        Caso{"NULA", "N/D", "N/D"}, Caso{"ORFA", "N/D", "N/D"}}) {
    SCOPED_TRACE(c.codigo);
    mostra(QString::fromLatin1(c.codigo));
    EXPECT_EQ(distrito()->text(), QString::fromLatin1(c.distrito));
    EXPECT_EQ(concelho()->text(), QString::fromLatin1(c.concelho));
    EXPECT_EQ(janelaAberta->Modo(), 3) << "showing it changed nothing";
  }
  // Saved after another field changed: what the boxes show.
  for (const Caso &c : {Caso{"LOJA", "Lisboa", "Lisboa"}, Caso{"ZERO", "N/D", "N/D"}}) {
    SCOPED_TRACE(c.codigo);
    const QString codigo = QString::fromLatin1(c.codigo);
    mostra(codigo);
    escreveCaixa(designacao(), QStringLiteral("Outra"));
    carrega("GRAVAR");
    ASSERT_EQ(janelaAberta->Modo(), 3);
    EXPECT_EQ(valor(j, codigo, QStringLiteral("DistritoEstabelecimento")).toString(), QString::fromLatin1(c.distrito));
    EXPECT_EQ(valor(j, codigo, QStringLiteral("ConcelhoEstabelecimento")).toString(), QString::fromLatin1(c.concelho));
  }
  // Typed over, then the parish combo left unchanged: the parish's again.
  mostra(QStringLiteral("LOJA"));
  escreveCaixa(distrito(), QStringLiteral("Outro"));
  freguesia()->setFocus();
  saiCaixa();
  EXPECT_EQ(distrito()->text(), QStringLiteral("Lisboa"));

  // A new one: the boxes empty; the CAE left gives nothing, a parish chosen gives its own once left.
  carrega("ANULAR");
  carrega("NOVO");
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("SEDE"));
  saiCaixa();
  ASSERT_EQ(janelaAberta->Modo(), 6);
  EXPECT_EQ(distrito()->text(), QString());
  EXPECT_EQ(concelho()->text(), QString());
  QTest::keyClicks(designacao(), QStringLiteral("Sede"));
  auto *nss = controlo<QLineEdit>(QStringLiteral("EcrTxt_17"));
  QTest::keyClicks(nss, QStringLiteral("123456"));
  EXPECT_EQ(nss->text(), QStringLiteral("1234"));
  escolhe(cae(), QStringLiteral("10711"));
  saiCaixa();
  EXPECT_EQ(distrito()->text(), QString());
  // Its list opened and closed is no leaving.
  freguesia()->setFocus();
  freguesia()->showPopup();
  QApplication::processEvents();
  freguesia()->hidePopup();
  QApplication::processEvents();
  EXPECT_EQ(distrito()->text(), QString());
  escolhe(freguesia(), QStringLiteral("110601"));
  EXPECT_EQ(distrito()->text(), QString()) << "not before the combo is left";
  saiCaixa();
  EXPECT_EQ(distrito()->text(), QStringLiteral("Lisboa"));
  EXPECT_EQ(concelho()->text(), QStringLiteral("Lisboa"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(valor(j, QStringLiteral("SEDE"), QStringLiteral("DistritoEstabelecimento")).toString(),
            QStringLiteral("Lisboa"));
  EXPECT_EQ(valor(j, QStringLiteral("SEDE"), QStringLiteral("CAEEstabelecimento")).toString(), QStringLiteral("10711"));
  EXPECT_EQ(valor(j, QStringLiteral("SEDE"), QStringLiteral("NSSEstabelecimento")).toString(), QStringLiteral("1234"));
  EXPECT_EQ(valor(j, QStringLiteral("SEDE"), QStringLiteral("IdFreg")).toInt(),
            ligacao->scalar(QStringLiteral("SELECT IdFreg FROM Freguesia WHERE CodFreg = '110601'")).toInt());

  // Through the parish combo without a parish, no CAE: "N/D", the empty code and 0, never none.
  carrega("NOVO");
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("ARM"));
  saiCaixa();
  freguesia()->setFocus();
  saiCaixa();
  EXPECT_EQ(distrito()->text(), QStringLiteral("N/D"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  for (const char *coluna : {"DistritoEstabelecimento", "ConcelhoEstabelecimento"})
    EXPECT_EQ(valor(j, QStringLiteral("ARM"), QString::fromLatin1(coluna)).toString(), QStringLiteral("N/D"));
  EXPECT_EQ(valor(j, QStringLiteral("ARM"), QStringLiteral("CAEEstabelecimento")).toString(), QString());
  EXPECT_FALSE(valor(j, QStringLiteral("ARM"), QStringLiteral("CAEEstabelecimento")).isNull());
  EXPECT_EQ(valor(j, QStringLiteral("ARM"), QStringLiteral("IdFreg")).toInt(), 0);
  EXPECT_FALSE(valor(j, QStringLiteral("ARM"), QStringLiteral("IdFreg")).isNull());
  EXPECT_EQ(dialogos.pending(), 0);

  // The parishes unreadable: the failure told, the record shown all the same with its own.
  exec("DROP TABLE Freguesia");
  dialogos.answerError(false, QStringLiteral("FALHA AO PESQUISAR FREGUESIA"));
  mostra(QStringLiteral("SEDE"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(distrito()->text(), QStringLiteral("Lisboa"));
}

} // namespace

void EstruturaFluxo::confirmaCaixasEQuadrosDaFicha(QTabWidget *pastas) {
  struct Caixa {
    const char *nome, *quadro;
    int linha, coluna, colunas;
    const char *legenda; // none: no caption at its left
  };
  const Caixa caixas[] = {
      {"EcrTxt_18", "FrTab_0", 0, 0, 4, nullptr},
      {"EcrTxt_2", "FrTab_0", 1, 0, 4, nullptr},
      {"EcrTxt_3", "FrTab_0", 2, 0, 2, nullptr},
      {"EcrTxt_12", "FrTab_0", 2, 2, 2, nullptr},
      {"EcrTxt_9", "FrTab_0", 3, 1, 3, " E-Mail"},
      {"EcrTxt_4", "FrTab_1", 0, 0, 2, nullptr}, // under the frame's title "Telefones :" alone
      {"EcrTxt_5", "FrTab_1", 0, 3, 1, "Telefone 2 :"},
      {"EcrTxt_6", "FrTab_1", 0, 5, 1, "Fax :"},
      {"EcrTxt_7", "FrTab_2", 0, 1, 1, " Nome"},
      {"EcrTxt_8", "FrTab_2", 0, 3, 1, " Cargo"},
      {"EcrTxt_10", "FrTab_2", 1, 1, 1, " Nome"},
      {"EcrTxt_11", "FrTab_2", 1, 3, 1, " Cargo"},
      {"EcrTxt_17", "FrSS", 0, 1, 1, " Código do Estabelecimento "},
      {"EcrTxt_16", "FrSS", 1, 1, 1, " Centro Regional  "},
      {"EcrValor_1", "FrRU", 0, 1, 1, " ID R.Único"},
      {"EcrCVCombo_2", "FrRU", 1, 1, 3, " Freguesia"},
      {"EcrTxt_13", "FrRU", 2, 1, 1, " Distrito :"},
      {"EcrTxt_14", "FrRU", 3, 1, 1, " Concelho :"},
      {"EcrCVCombo_1", "FrRU", 4, 1, 1, " CAE "},
      {"EcrTxt_15", "FrRU", 4, 3, 1, " NIF"},
  };
  for (const Caixa &c : caixas) {
    SCOPED_TRACE(c.nome);
    QWidget *w = controlo(QString::fromLatin1(c.nome));
    ASSERT_NE(w, nullptr);
    auto *quadro = qobject_cast<QGroupBox *>(w->parentWidget());
    ASSERT_NE(quadro, nullptr);
    EXPECT_EQ(quadro->objectName(), QString::fromLatin1(c.quadro));
    auto *g = qobject_cast<QGridLayout *>(quadro->layout());
    ASSERT_NE(g, nullptr);
    int linha = -1, coluna = -1, linhas = 0, colunas = 0;
    g->getItemPosition(g->indexOf(w), &linha, &coluna, &linhas, &colunas);
    EXPECT_EQ(linha, c.linha);
    EXPECT_EQ(coluna, c.coluna);
    EXPECT_EQ(colunas, c.colunas);
    QLabel *legenda = ConstrutorFicha::Legenda(w);
    EXPECT_EQ(legenda ? legenda->text().toStdString() : std::string("(none)"),
              c.legenda ? std::string(c.legenda) : std::string("(none)"));
  }
  // The frames' titles, each a bar across its frame's top in the active title's colours with the rows under it,
  // and the tab each stands on (the second is "Q.Pessoal/S.Social").
  struct Quadro {
    const char *nome, *titulo;
    int pasta;
  };
  const Quadro quadros[] = {{"FrTab_0", "Morada", 0},
                            {"FrTab_1", "Telefones :", 0},
                            {"FrTab_2", " Contactos", 0},
                            {"FrSS", " Segurânça Social", 1},
                            {"FrRU", " Relatório Único / Quadro de Pessoal", 1}};
  EXPECT_EQ(pastas->tabText(1), QStringLiteral("Q.Pessoal/S.Social"));
  const bool naLista = !janelaAberta->FichaVisivel();
  if (naLista)
    carrega("FICHA");
  for (const Quadro &q : quadros) {
    SCOPED_TRACE(q.nome);
    auto *g = controlo<QGroupBox>(QString::fromLatin1(q.nome));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->title().isEmpty()) << "no frame's own title";
    EXPECT_TRUE(pastas->widget(q.pasta)->isAncestorOf(g));
    pastas->setCurrentIndex(q.pasta);
    QApplication::processEvents();
    auto *barra =
        g->findChild<QLabel *>(QString::fromLatin1(q.nome) + QStringLiteral("_Barra"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->text(), QString::fromUtf8(q.titulo));
    EXPECT_TRUE(barra->autoFillBackground());
    EXPECT_EQ(barra->palette().color(QPalette::Window), g->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(barra->palette().color(QPalette::WindowText),
              g->palette().color(QPalette::Active, QPalette::HighlightedText));
    EXPECT_TRUE(barra->isVisible());
    EXPECT_EQ(barra->geometry().left(), g->contentsRect().left());
    EXPECT_EQ(barra->width(), g->contentsRect().width());
    for (QWidget *w : g->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
      if (w != barra && w->isVisible()) {
        EXPECT_GE(w->geometry().top(), barra->geometry().bottom()) << w->objectName().toStdString();
      }
    }
  }
  pastas->setCurrentIndex(0);
  if (naLista)
    carrega("LISTAR");
}

void EstruturaFluxo::confirmaColunasDaListaSemVista() {
  // The list without a saved view: these columns in this order, the ids, the
  // user and the date of the last change hidden; the table's other columns after them, hidden.
  struct Coluna {
    const char *chave, *legenda, *descricao, *prefixo, *semValor;
    int largura;
    bool visivel;
    GridAlignment cabecalho, celula;
  };
  const auto E = GridAlignment::Left, C = GridAlignment::Centre;
  const Coluna colunas[] = {
      {"IdEstabelecimento", "", "", "", "", 0, false, E, E},
      {"IdFreg", "", "", "", "", 0, false, E, E},
      {"CodEstabelecimento", "Código", "Código do Estabelecimento", "Código : ", "", 800, true, E, E},
      {"DescEstabelecimento", "Designação", "Designação do Estabelecimento", "Designação: ", "Designação N/ Definida",
       2000, true, E, E},
      {"MoraEstabelecimento", "Morada", "Morada do Estabelecimento", "Morada: ", "Morada N/ Definida", 3200, true, E,
       E},
      {"LocaEstabelecimento", "Localidade", "Localidade do Estabelecimento", "Localidade: ", "Localidade N/ Definida",
       2000, true, E, E},
      {"CPostEstabelecimento", "Código Postal", "Código Postal do Estabelecimento",
       "Código Postal: ", "Código Postal N/ Definido", 2000, true, E, E},
      {"LPostalEstabelecimento", "Localidade do C.Postal", "Localidade do C.Postal",
       "Localidade do C.Postal: ", "Localidade do C.Postal N/ Definida", 2500, true, E, E},
      {"Telefone1Estab", "Telefone 1", "Telefone Geral", "Telefone 1: ", "Telefone N/ Definida", 1500, true, E, E},
      {"Telefone2Estab", "Telefone 2", "Outro Telefone", "Telefone 2: ", "Telefone N/ Definida", 1500, true, E, E},
      {"FaxEstab", "Fax", "Fax do Estabelecimento", "Fax: ", "Fax N/ Definido", 1500, true, E, E},
      {"CAEEstabelecimento", "CAE", "CAE do Estabelecimento", "CAE do Estabelecimento: ", "CAE N/ Definido", 1500, true,
       E, E},
      {"Registo", "Registo", "Data de Registo do Estabelecimento", "Registo: ", "", 950, true, C, C},
      {"ControloUser", "User", "Utilizador que realizou a última alteração", "Utilizador: ", "", 700, false, C, E},
      {"ControloData", "Últ. Alteração", "Data da última alteração", "Última Alteração: ", "", 1100, false, C, C},
  };
  // As declared (the list widens a column whose caption needs more), and where the grid shows it.
  const QVector<GridColumn> declaradas = janelaAberta->Config().ColunasLista();
  LayoutGrid *grelha = janelaAberta->Grelha();
  // Every further column of the table is in the list too, hidden behind these, for the column dialog to show.
  EXPECT_EQ(grelha->columnCount(), int(std::size(colunas)) + 13);
  for (const char *k :
       {"Contacto1Estab", "EMailContacto1Estab", "NCTREstabelecimento", "NSSEstabelecimento", "IdRUEstabelecimento",
        "DistritoEstabelecimento", "CTB1Estabelecimento", "CTB2Estabelecimento"}) {
    SCOPED_TRACE(k);
    const GridColumn g = grelha->column(QString::fromLatin1(k));
    EXPECT_EQ(g.key, QString::fromLatin1(k));
    EXPECT_GE(g.position, int(std::size(colunas)));
    EXPECT_FALSE(g.visible);
  }
  for (int i = 0; i < int(std::size(colunas)); ++i) {
    const Coluna &c = colunas[i];
    SCOPED_TRACE(c.chave);
    const auto g = std::find_if(declaradas.begin(), declaradas.end(),
                                [&c](const GridColumn &d) { return d.key == QLatin1String(c.chave); });
    ASSERT_NE(g, declaradas.end());
    EXPECT_EQ(g->caption, QString::fromUtf8(c.legenda));
    EXPECT_EQ(g->width, c.largura);
    EXPECT_EQ(g->description, QString::fromUtf8(c.descricao));
    EXPECT_EQ(g->groupPrefix, QString::fromUtf8(c.prefixo));
    EXPECT_EQ(g->noValueText, QString::fromUtf8(c.semValor));
    EXPECT_EQ(g->headerAlignment, c.cabecalho);
    EXPECT_EQ(g->textAlignment, c.celula);
    const GridColumn mostrada = grelha->column(QString::fromLatin1(c.chave));
    EXPECT_EQ(mostrada.position, i);
    EXPECT_EQ(mostrada.visible, c.visivel);
  }
}

namespace {

// The establishment's card as users and their saved views know it: each box
// under its name, in its frame on its tab, on its row and columns, with its
// caption; and the list columns the address and telephones give.
TEST_P(EstruturaFluxo, AnEstablishmentsCardKeepsEachBoxsNameFramePlaceCaptionAndListColumn) {
  ASSERT_NO_FATAL_FAILURE(abreDoMenu(kJanelas[3]));
  auto *pastas = controlo<QTabWidget>(QStringLiteral("EcrTab"));
  ASSERT_NE(pastas, nullptr);
  ASSERT_NO_FATAL_FAILURE(confirmaCaixasEQuadrosDaFicha(pastas));

  ASSERT_NO_FATAL_FAILURE(confirmaColunasDaListaSemVista());
  // The window's extra fields (screen 2) over the companion table; without that screen, inactive.
  ASSERT_NE(janelaAberta->CamposExtra(), nullptr);
  EXPECT_EQ(janelaAberta->CamposExtra()->TabelaCampos(), QStringLiteral("u_Estabelecimento"));
  EXPECT_FALSE(janelaAberta->CamposExtra()->Activos());
  // The detail tab, after the two of the card: the establishment's employees.
  ASSERT_EQ(pastas->count(), 3);
  EXPECT_EQ(pastas->tabText(2), QStringLiteral("Funcionários"));
  EXPECT_NE(pastas->widget(2)->findChild<LayoutGrid *>(QStringLiteral("GridEX1")), nullptr);
}

// A code the list does not offer (a CAE not imported yet, a parish or a pay
// code deleted since) is shown as stored and written back unchanged by a
// save of another field; choosing nothing stores the empty code.
TEST_P(EstruturaFluxo, AStoredValueOutsideAListSurvivesASaveOfAnotherField) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('10711', 'Panificacao')");
  exec("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, CAEEstabelecimento, IdFreg) VALUES "
       "('LOJA', 'Loja', '47111', 55)");
  const JanelaEstrutura &j = kJanelas[3];
  abreDoMenu(j);
  EXPECT_EQ(lista("CAEEstabelecimento"), (std::vector<std::string>{"47111"})) << "the list shows the stored code";
  mostra(QStringLiteral("LOJA"));
  auto *cae = controlo<QComboBox>(QStringLiteral("EcrCVCombo_1"));
  EXPECT_EQ(cae->currentText(), QStringLiteral("47111"));
  escreveCaixa(designacao(), QStringLiteral("Loja Norte"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("DescEstabelecimento")).toString(),
            QStringLiteral("Loja Norte"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("CAEEstabelecimento")).toString(), QStringLiteral("47111"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("IdFreg")).toInt(), 55);
  EXPECT_EQ(cae->currentText(), QStringLiteral("47111")) << "shown again after the save";
  // Another record with a listed code, then this one again: the kept code is its own, not the other's.
  exec("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, CAEEstabelecimento) VALUES "
       "('SEDE', 'Sede', '10711')");
  mostra(QStringLiteral("SEDE"));
  EXPECT_EQ(cae->currentText(), QStringLiteral("10711 - Panificacao"));
  EXPECT_EQ(cae->findText(QStringLiteral("47111")), -1);
  // The user chooses a listed code for the first: it replaces the kept one.
  mostra(QStringLiteral("LOJA"));
  escolhe(cae, QStringLiteral("10711"));
  carrega("GRAVAR");
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("CAEEstabelecimento")).toString(), QStringLiteral("10711"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The boxes of an establishment take what the card allows (the Segurança
// Social code 4, the NIF, the main telephone and the fax 9, the code 10); a
// Relatório Único id left NULL elsewhere shows 0 and is written back as 0.
TEST_P(EstruturaFluxo, AnEstablishmentsBoxesTakeTheirLengthsAndANullIdIsWrittenBackAsZero) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, IdRUEstabelecimento) VALUES "
       "('LOJA', 'Loja', NULL)");
  const JanelaEstrutura &j = kJanelas[3];
  abreDoMenu(j);
  mostra(QStringLiteral("LOJA"));
  auto *ru = controlo<QSpinBox>("EcrValor_1");
  ASSERT_NE(ru, nullptr);
  EXPECT_EQ(ru->value(), 0);
  const struct {
    const char *caixa;
    int cabe;
  } caixas[] = {{"EcrTxt_17", 4}, {"EcrTxt_15", 9}, {"EcrTxt_4", 9}, {"EcrTxt_6", 9}, {"EcrTxt_5", 20}};
  for (const auto &c : caixas) {
    SCOPED_TRACE(c.caixa);
    auto *e = controlo<QLineEdit>(c.caixa);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString(c.cabe + 3, QLatin1Char('7')));
    EXPECT_EQ(e->text(), QString(c.cabe, QLatin1Char('7')));
  }
  // The contacts' names and job titles and the e-mail take any length, and are saved whole.
  const QString longo(130, QLatin1Char('c'));
  const struct {
    const char *caixa, *coluna;
  } semLimite[] = {{"EcrTxt_7", "Contacto1Estab"},
                   {"EcrTxt_8", "Cargo1ContactoEstab"},
                   {"EcrTxt_9", "EMailContacto1Estab"},
                   {"EcrTxt_10", "Contacto2Estab"},
                   {"EcrTxt_11", "Cargo2ContactoEstab"}};
  for (const auto &c : semLimite) {
    SCOPED_TRACE(c.caixa);
    auto *e = controlo<QLineEdit>(c.caixa);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, longo);
    EXPECT_EQ(e->text(), longo);
  }
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  for (const auto &c : semLimite)
    EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QLatin1String(c.coluna)).toString(), longo) << c.coluna;
  const QVariant id = valor(j, QStringLiteral("LOJA"), QStringLiteral("IdRUEstabelecimento"));
  EXPECT_FALSE(id.isNull());
  EXPECT_EQ(id.toInt(), 0);
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("NCTREstabelecimento")).toString(),
            QStringLiteral("777777777"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("NSSEstabelecimento")).toString(), QStringLiteral("7777"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The accounting codes and the creation date are never on the card: a save
// of a changed establishment leaves them, a new one leaves the codes unset.
TEST_P(EstruturaFluxo, AnEstablishmentsSaveLeavesItsAccountingCodesAndCreationDate) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, "
                                           "CTB1Estabelecimento, CTB2Estabelecimento, Registo) VALUES ('LOJA', "
                                           "'Loja', '6211', '7112', ?)"),
                            {QDate(2019, 3, 4)}))
      << ligacao->lastError().toStdString();
  const JanelaEstrutura &j = kJanelas[3];
  const QString registo = valor(j, QStringLiteral("LOJA"), QStringLiteral("Registo")).toString();
  abreDoMenu(j);
  mostra(QStringLiteral("LOJA"));
  escreveCaixa(designacao(), QStringLiteral("Loja Norte"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("DescEstabelecimento")).toString(),
            QStringLiteral("Loja Norte"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("CTB1Estabelecimento")).toString(), QStringLiteral("6211"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("CTB2Estabelecimento")).toString(), QStringLiteral("7112"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("Registo")).toString(), registo);
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("ControloUser")).toString(), QStringLiteral("RUI"));

  carrega("NOVO");
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("ARM"));
  saiCaixa();
  QTest::keyClicks(designacao(), QStringLiteral("Armazem"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  for (const char *coluna : {"CTB1Estabelecimento", "CTB2Estabelecimento"}) {
    const QVariant v = valor(j, QStringLiteral("ARM"), QString::fromLatin1(coluna));
    EXPECT_TRUE(v.isValid() && v.isNull()) << coluna << ": read, and unset";
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// The employees' tab is titled; a card's combo whose rows cannot be read is
// told on opening, one information notice each in the combos' order, and the
// window opens on its list all the same.
TEST_P(EstruturaFluxo, AnEstablishmentsUnreadableCombosAreToldOnOpeningAndItsEmployeesTabIsTitled) {
  ScriptedDialogs dialogos;
  exec("DROP TABLE Freguesia");
  exec("DROP TABLE TabCAE");
  const QString empresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
  dialogos.acknowledge().acknowledge();
  ASSERT_NO_FATAL_FAILURE(abreDoMenu(kJanelas[3]));
  const QList<ScriptedDialogs::Shown> avisos = dialogos.messages();
  ASSERT_EQ(avisos.size(), 2);
  for (const ScriptedDialogs::Shown &a : avisos) {
    EXPECT_EQ(a.caption, empresa);
    EXPECT_EQ(a.kind, 1);
  }
  EXPECT_TRUE(avisos[0].text.contains(QStringLiteral("TabCAE"), Qt::CaseInsensitive)) << avisos[0].text.toStdString();
  EXPECT_TRUE(avisos[1].text.contains(QStringLiteral("Freguesia"), Qt::CaseInsensitive))
      << avisos[1].text.toStdString();
  EXPECT_FALSE(janelaAberta->FichaVisivel()) << "on its list";
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCVCombo_1"))->count(), 0);

  auto *titulo = controlo<QLabel>(QStringLiteral("LblTituloDetalhes"));
  ASSERT_NE(titulo, nullptr);
  EXPECT_EQ(titulo->text(), QStringLiteral("Lista de Funcionários"));
  auto *pastas = controlo<QTabWidget>(QStringLiteral("EcrTab"));
  ASSERT_NE(pastas, nullptr);
  EXPECT_TRUE(pastas->widget(2)->isAncestorOf(titulo));
  EXPECT_TRUE(pastas->widget(2)->isAncestorOf(funcionarios()));
}

// Eliminar on the card a delete left blank goes on as the delete of the key 0 that card holds, in the work
// places', analytic centres', cost centres' and establishments' windows: refused while an employee holds the
// key 0 (the cost centres' also while the contract type "0" does), else asked and the row stored under that key
// deleted; a stored record's delete is the same as ever.
TEST_P(EstruturaFluxo, EliminarOnABlankCardDeletesTheKey0) {
  exec("DELETE FROM Funcionario");
  for (const JanelaEstrutura &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    ScriptedDialogs dialogos;
    const QString t = QLatin1String(j.tabela), id = QLatin1String(j.id);
    exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (0, 'Z0', 'Sob a chave 0')")
             .arg(t, id, QLatin1String(j.codigo), QLatin1String(j.nome)));
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Outro')")
             .arg(t, QLatin1String(j.codigo), QLatin1String(j.nome)));
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES ('9', 'Rita', 0)").arg(id));
    const int antes = contagem(j);
    const auto daChave0 = [&] {
      return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 0").arg(t, id)).toInt();
    };
    abreDoMenu(j);
    mostra(QStringLiteral("ADM"));
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    carrega("ELIMINAR");
    ASSERT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(contagem(j), antes - 1);
    ASSERT_TRUE(janelaAberta->Codigo()->text().isEmpty());

    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso());
    janelaAberta->Accao(QStringLiteral("ELIMINAR"));
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << "the employee of the key 0 holds it";
    EXPECT_EQ(daChave0(), 1);

    exec("DELETE FROM Funcionario");
    exec("UPDATE Contrato SET IdCCusto = 99");
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    janelaAberta->Accao(QStringLiteral("ELIMINAR"));
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(daChave0(), 0) << "the row of the key 0 is deleted";
    EXPECT_EQ(contagem(j), antes - 2);
    EXPECT_TRUE(janelaAberta->Codigo()->text().isEmpty());
    janelaAberta = nullptr;
    janela.reset();
  }
}

// An establishment's extra fields (screen 2) whose write fails (the companion table refuses an empty second
// field): the stop under the extra fields' caption, and the establishment saved without them.
TEST_P(EstruturaFluxo, AnEstablishmentsExtraFieldsThatCannotBeWrittenAreToldAndTheEstablishmentIsSaved) {
  CustomSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
      << erro.toStdString();
  const JanelaEstrutura &j = kJanelas[3];
  const QString tabela = QLatin1String(j.tabela), id = QLatin1String(j.id);
  exec(TabelaCamposQueFalham(tabela, id));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (2, 1, 1, ?, ?)"),
                            {tabela, EcraCamposQueFalham(QStringLiteral("Outros Dados"), tabela, id).Guarda()}))
      << ligacao->lastError().toStdString();
  exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Sede')")
           .arg(tabela, QLatin1String(j.codigo), QLatin1String(j.nome)));
  ScriptedDialogs dialogos;
  abreDoMenu(j);
  mostra(QStringLiteral("ADM"));
  escreveCaixa(designacao(), QStringLiteral("Sede Norte"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>(QStringLiteral("uEcrTxt_1")), QStringLiteral("Nota"));
  saiCaixa();
  dialogos.acknowledge(QStringLiteral("FALHA AO GRAVAR CAMPOS EXTRA:"));
  carrega("GRAVAR");
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().constLast().caption, QStringLiteral("Controlo de Campos Extras."));
  EXPECT_EQ(dialogos.messages().constLast().kind, 4);
  EXPECT_EQ(valor(j, QStringLiteral("ADM"), QLatin1String(j.nome)).toString(), QStringLiteral("Sede Norte"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM u_") + tabela).toInt(), 0);
  EXPECT_EQ(janelaAberta->Modo(), 3);
}

// A detail list of the window's extra-fields screen on a card emptied for a new record or by a delete, its tab
// in view: no rows, neither then nor when its tab is chosen again, though rows of the key 0 (of no record) are
// there; the record's own rows when a record is on the card. In each structure window, under its screen.
TEST_P(EstruturaFluxo, AScreensDetailListShowsNoRowsOnACardEmptiedForANewRecordOrByADelete) {
  CustomSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
      << erro.toStdString();
  exec("CREATE TABLE Ligados (IdDono INTEGER, Nome VARCHAR(20))");
  const int ecras[] = {-1, -1, 4, 2};
  for (size_t k = 0; k < std::size(kJanelas); ++k) {
    const JanelaEstrutura &j = kJanelas[k];
    SCOPED_TRACE(j.classe);
    ScriptedDialogs dialogos;
    const QString tabela = QLatin1String(j.tabela), id = QLatin1String(j.id);
    exec(TabelaCamposQueFalham(tabela, id));
    Cls06EFObjCampo ecra = EcraCamposQueFalham(QStringLiteral("Outros Dados"), tabela, id);
    ecra.DetalhesActivos = true;
    ecra.Caption[1] = QStringLiteral("Ligados");
    ecra.TituloDetalhes = QStringLiteral("Registos ligados");
    ecra.SQLDetalhes = QStringLiteral("SELECT Nome FROM Ligados WHERE IdDono = ![I]");
    exec("DELETE FROM Ecran");
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                             "ObjEcran) VALUES (?, 1, 1, ?, ?)"),
                              {ecras[k], tabela, ecra.Guarda()}))
        << ligacao->lastError().toStdString();
    exec("DELETE FROM Ligados");
    for (const char *codigo : {"ADM", "LIVRE"}) {
      exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('%4', 'Registo %4')")
               .arg(tabela, QLatin1String(j.codigo), QLatin1String(j.nome), QLatin1String(codigo)));
      exec(QStringLiteral("INSERT INTO Ligados (IdDono, Nome) SELECT %1, 'Do %2' FROM %3 WHERE %4 = '%2'")
               .arg(id, QLatin1String(codigo), tabela, QLatin1String(j.codigo)));
    }
    exec("INSERT INTO Ligados (IdDono, Nome) VALUES (0, 'De nenhum')");
    abreDoMenu(j);
    auto *pastas = controlo<QTabWidget>(QStringLiteral("EcrTab"));
    ASSERT_NE(pastas, nullptr);
    const ButtonBarItem *anexo = janelaAberta->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"));
    ASSERT_NE(anexo, nullptr);
    const auto linhas = [this] {
      QStringList r;
      for (int i = 0; i < funcionarios()->rowCount(); ++i)
        r << funcionarios()->text(i, QStringLiteral("Nome"));
      return r;
    };
    mostra(QStringLiteral("ADM"));
    emit janelaAberta->Barra()->itemClicked(QStringLiteral("FICHA"), *anexo);
    QApplication::processEvents();
    ASSERT_EQ(pastas->tabText(pastas->currentIndex()), QStringLiteral("Ligados"));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("Do ADM")});
    carrega("NOVO");
    EXPECT_EQ(linhas(), QStringList{}) << "a new record";
    pastas->setCurrentIndex(0);
    emit janelaAberta->Barra()->itemClicked(QStringLiteral("FICHA"), *anexo);
    QApplication::processEvents();
    EXPECT_EQ(linhas(), QStringList{}) << "its tab chosen again";

    mostra(QStringLiteral("LIVRE"));
    emit janelaAberta->Barra()->itemClicked(QStringLiteral("FICHA"), *anexo);
    QApplication::processEvents();
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("Do LIVRE")});
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_TRUE(janelaAberta->Codigo()->text().isEmpty());
    EXPECT_EQ(linhas(), QStringList{}) << "a card a delete left";
    pastas->setCurrentIndex(0);
    emit janelaAberta->Barra()->itemClicked(QStringLiteral("FICHA"), *anexo);
    QApplication::processEvents();
    EXPECT_EQ(linhas(), QStringList{}) << "its tab chosen again after the delete";
    EXPECT_TRUE(dialogos.errors().isEmpty());
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
    janelaAberta = nullptr;
  }
}

} // namespace
