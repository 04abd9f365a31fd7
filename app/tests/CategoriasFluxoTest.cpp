// The professional categories and the collective labour instruments as a
// clerk holding their rights uses them, from the menu "&Tabelas" of the real
// main window, on both engines: each record created (boxes as wide as their
// columns), found by its code with its employees, changed, listed and
// previewed, refused deletion while in use, with the refusal naming what
// uses it, and deleted once free; a change to a record another workstation
// deleted meanwhile is refused. A new instrument's dates stay empty until
// the clerk gives them. Without the right no entry opens.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Relogio.h"
#include "platform/widgets/ButtonBar.h"
#include "tables/ClassificacoesSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"
#include "tables/frmTabCatProf.h"
#include "tables/frmTabIRCT.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

using namespace mainteste;

namespace {

class CategoriasFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    ClassificacoesSchema::registerSchema();
    registadas << QString::fromLatin1(frmTabIRCT::Classe);
    if (!monta({"CategoriaProf", "IRC", "Funcionario", "Status"}, frmTabCatProf::Classe,
               [] {
                 frmTabCatProf::Regista();
                 frmTabIRCT::Regista();
               },
               {frmTabCatProf::Direito, frmTabIRCT::Direito}))
      return;
    for (const char *t : {"Recibos", "RecibosReclass"})
      if (!ligacao->tableExists(QLatin1String(t)))
        exec(QStringLiteral("CREATE TABLE %1 (Id%1 INTEGER, IdCategoria INTEGER)").arg(QLatin1String(t)).toUtf8());
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
  }
  void exec(const QByteArray &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(ligacao->exec(QString::fromUtf8(sql), v)) << ligacao->lastError().toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &v = {}) { return ligacao->scalar(sql, v); }
  int contagem(const char *tabela) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
  }
  QLineEdit *designacao() { return controlo<QLineEdit>("EcrTxt_0"); }
  LayoutGrid *funcionarios() { return controlo<LayoutGrid>("GridEX1"); }
  std::vector<std::string> lista(const char *coluna) { return TabelaFluxo::coluna(tabela->Grelha(), coluna); }
  // A new record under that code, as typed.
  void novo(const QString &codigo) {
    carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
  }
  // The visible list columns, in the order the grid shows them.
  std::vector<std::string> colunasVisiveis() {
    std::vector<std::pair<int, std::string>> v;
    LayoutGrid *g = tabela->Grelha();
    for (const GridColumn &c : g->columns())
      if (c.visible)
        v.emplace_back(c.position, c.key.toStdString());
    std::sort(v.begin(), v.end());
    std::vector<std::string> r;
    for (const auto &p : v)
      r.push_back(p.second);
    return r;
  }
};

TEST_P(CategoriasFluxo, AClerkKeepsTheProfessionalCategoriesFromTheMenu) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria, CodIRCTCategoria) VALUES ('TEC', 'Tecnico', '99400')");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdCategoria, IdStatus) VALUES ('7', 'Rui Costa', "
       "(SELECT IdCategoria FROM CategoriaProf), (SELECT IdStatus FROM Status))");
  abreDoMenu("mnuOpTabEmp", 2, "Categoria Profissional (Tab.20)");
  abertaNoTamanho(10590, 7200);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Categorias Profissionais"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista das Categorias Profissionais "));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha de Categoria Profissional"));
  // The list: code, census code, designation and creation date.
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(colunasVisiveis(),
            (std::vector<std::string>{"CodCategoria", "CodIRCTCategoria", "DescCategoria", "Registo"}));
  EXPECT_EQ(tabela->Grelha()->column(QStringLiteral("CodIRCTCategoria")).caption, QStringLiteral("IRCT"));
  EXPECT_EQ(lista("CodIRCTCategoria"), std::vector<std::string>{"99400"});
  // Scrolled sideways, the hidden key and the code stay in place.
  EXPECT_EQ(tabela->Grelha()->frozenColumns(), 2);
  EXPECT_EQ(tabela->Grelha()->column(tabela->Grelha()->columnAtPosition(1)).key, QStringLiteral("CodCategoria"));

  // Found by its code: the card and its one tab, the employees of the category.
  mostra(QStringLiteral("TEC"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Tecnico"));
  auto *censo = controlo<QLineEdit>("EcrTxt_2");
  EXPECT_EQ(censo->text(), QStringLiteral("99400"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->count(), 1);
  EXPECT_EQ(pastas->tabText(0), QStringLiteral("Funcionários"));
  ASSERT_EQ(funcionarios()->rowCount(), 1);
  EXPECT_EQ(funcionarios()->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));

  // Created: the code and the designation take what their columns hold (10 and 100
  // characters); the census code's box takes 50, and a code longer than its
  // column's 5 is refused by the save, which writes nothing.
  novo(QStringLiteral("OPERADOR01X"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("OPERADOR01"));
  EXPECT_EQ(funcionarios()->rowCount(), 0) << "a new card lists no employee";
  EXPECT_EQ(designacao()->maxLength(), 100);
  EXPECT_EQ(censo->maxLength(), 50);
  QTest::keyClicks(designacao(), QStringLiteral("Operador de maquinas"));
  QTest::keyClicks(censo, QStringLiteral("9130099"));
  EXPECT_EQ(censo->text(), QStringLiteral("9130099"));
  dialogos.acknowledge(QStringLiteral("O campo \"CodIRCTCategoria\" tem 7 caracteres; o máximo é 5."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(contagem("CategoriaProf"), 1);
  escreveCaixa(censo, QStringLiteral("91300"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString sel = QStringLiteral("SELECT %1 FROM CategoriaProf WHERE CodCategoria = 'OPERADOR01'");
  EXPECT_EQ(valor(sel.arg(QStringLiteral("DescCategoria"))).toString(), QStringLiteral("Operador de maquinas"));
  EXPECT_EQ(valor(sel.arg(QStringLiteral("CodIRCTCategoria"))).toString(), QStringLiteral("91300"));
  EXPECT_EQ(valor(sel.arg(QStringLiteral("ControloUser"))).toString(), QStringLiteral("RUI"));
  EXPECT_TRUE(valor(sel.arg(QStringLiteral("Registo"))).isValid());

  // Changed: the census code of the technician.
  mostra(QStringLiteral("TEC"));
  escreveCaixa(censo, QStringLiteral("21100"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT CodIRCTCategoria FROM CategoriaProf WHERE CodCategoria = 'TEC'")).toString(),
            QStringLiteral("21100"));

  // In use by the employee: refused, saying so; then only by an old slip, and by a reclassified one.
  dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), tabela->Config().titulo, 1);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  exec("UPDATE Funcionario SET IdCategoria = 0");
  exec("INSERT INTO Recibos (IdCategoria) VALUES ((SELECT IdCategoria FROM CategoriaProf WHERE CodCategoria = 'TEC'))");
  exec("INSERT INTO RecibosReclass (IdCategoria) VALUES ((SELECT IdCategoria FROM CategoriaProf WHERE CodCategoria = "
       "'TEC'))");
  dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), tabela->Config().titulo, 1);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("CategoriaProf"), 2);

  // Listed and previewed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodCategoria"), (std::vector<std::string>{"OPERADOR01", "TEC"}));
  EXPECT_EQ(lista("CodIRCTCategoria"), (std::vector<std::string>{"91300", "21100"}));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  const QString criado = QDate::fromString(valor(sel.arg(QStringLiteral("Registo"))).toString().left(10), Qt::ISODate)
                             .toString(QStringLiteral("dd-MM-yyyy"));
  ASSERT_FALSE(criado.isEmpty());
  EXPECT_TRUE(papel.contains(criado)) << "the creation date as a day: " << papel.toStdString();
  for (const char *s : {"IRCT", "Designação", "OPERADOR01", "Operador de maquinas", "TEC", "21100"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // Free once the slips are gone: deleted after the question.
  exec("DELETE FROM Recibos");
  exec("DELETE FROM RecibosReclass");
  mostra(QStringLiteral("TEC"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("CategoriaProf"), 1);
  EXPECT_EQ(contagem("Funcionario"), 1);
}

TEST_P(CategoriasFluxo, AClerkKeepsTheCollectiveInstrumentsFromTheMenu) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOficiais", 1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)");
  abertaNoTamanho(9870, 6450);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("I.Reg.Colectiva do Trabalho"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista dos I.R.C.T.'s"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha do I.R.C.T."));
  EXPECT_FALSE(tabela->FichaVisivel()) << "an empty table opens on its list";
  EXPECT_EQ(colunasVisiveis(),
            (std::vector<std::string>{"CodIRC", "DescIRC", "NumBTE", "PublicacaoBTE", "UltimaTabSalarial", "Registo"}));

  // Created without touching the dates: each holds the working date, and is stored so.
  novo(QStringLiteral("CCT-PANIF"));
  auto *numero = controlo<QLineEdit>("EcrTxt_3");
  auto *mapa = controlo<QPlainTextEdit>("EcrTxt_2");
  auto *publicacao = controlo<QDateEdit>("EcrData_3");
  auto *ultima = controlo<QDateEdit>("EcrData_1");
  auto *eficacia = controlo<QDateEdit>("EcrData_2");
  const QDate trabalho = Sessao::atual().DataTrabalho;
  ASSERT_TRUE(trabalho.isValid());
  for (QDateEdit *d : {publicacao, ultima, eficacia})
    EXPECT_EQ(d->date(), trabalho) << d->objectName().toStdString();
  EXPECT_EQ(controlo<QGroupBox>("FrTab_0")->title(), QStringLiteral("Boletim do Trabalho e Emprego "));
  escreveCaixa(mapa, QString(260, QLatin1Char('m'))); // a box of several lines, no longer than its column
  EXPECT_EQ(mapa->toPlainText().size(), 250);
  EXPECT_EQ(designacao()->maxLength(), 50);
  QTest::keyClicks(designacao(), QStringLiteral("CCT da panificacao"));
  QTest::keyClicks(numero, QStringLiteral("123"));
  EXPECT_EQ(numero->text(), QStringLiteral("12")) << "two characters at most";
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString sel = QStringLiteral("SELECT %1 FROM IRC WHERE CodIRC = 'CCT-PANIF'");
  EXPECT_EQ(valor(sel.arg(QStringLiteral("NumBTE"))).toString(), QStringLiteral("12"));
  for (const char *c : {"PublicacaoBTE", "UltimaTabSalarial", "EficaciaTabSalarial"})
    EXPECT_EQ(valor(sel.arg(QLatin1String(c))).toDate(), trabalho) << c;
  EXPECT_EQ(valor(sel.arg(QStringLiteral("ControloUser"))).toString(), QStringLiteral("RUI"));

  // Changed: the bulletin's date, the salary table and the census text.
  publicacao->setDate(QDate(2024, 3, 15));
  ultima->setDate(QDate(2024, 1, 1));
  eficacia->setDate(QDate(2024, 2, 1));
  escreveCaixa(mapa, QStringLiteral("Contrato colectivo da industria de panificacao"));
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(sel.arg(QStringLiteral("PublicacaoBTE"))).toDate(), QDate(2024, 3, 15));
  EXPECT_EQ(valor(sel.arg(QStringLiteral("UltimaTabSalarial"))).toDate(), QDate(2024, 1, 1));
  EXPECT_EQ(valor(sel.arg(QStringLiteral("EficaciaTabSalarial"))).toDate(), QDate(2024, 2, 1));
  EXPECT_EQ(valor(sel.arg(QStringLiteral("DescMapaTrabalho"))).toString(),
            QStringLiteral("Contrato colectivo da industria de panificacao"));

  // Found by its code, with the employees it covers on their own tab.
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdIRC, IdStatus) VALUES ('7', 'Rui Costa', (SELECT IdIRC "
       "FROM IRC), (SELECT IdStatus FROM Status))");
  exec("INSERT INTO IRC (CodIRC, DescIRC) VALUES ('AE', 'Acordo de empresa')");
  // A date the record does not hold shows the working date, without the card counting as changed.
  mostra(QStringLiteral("AE"));
  EXPECT_EQ(publicacao->date(), trabalho);
  EXPECT_EQ(tabela->Modo(), 3);
  mostra(QStringLiteral("CCT-PANIF"));
  EXPECT_EQ(publicacao->date(), QDate(2024, 3, 15));
  EXPECT_EQ(numero->text(), QStringLiteral("12"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->count(), 2);
  EXPECT_EQ(pastas->tabText(0), QStringLiteral("Ge&ral"));
  EXPECT_EQ(pastas->tabText(1), QStringLiteral("Funcionários"));
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_EQ(funcionarios()->rowCount(), 1);
  EXPECT_EQ(funcionarios()->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));

  // In use: refused, in the window's words.
  dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), tabela->Config().titulo, 1);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("IRC"), 2);

  // Listed (the dates as days) and previewed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodIRC"), (std::vector<std::string>{"AE", "CCT-PANIF"}));
  EXPECT_EQ(lista("PublicacaoBTE"), (std::vector<std::string>{"Data N/ Definida", "15-03-2024"}));
  EXPECT_EQ(lista("UltimaTabSalarial"), (std::vector<std::string>{"Tabela Salarial N/ Definida", "01-01-2024"}));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  for (const char *s : {"CCT-PANIF", "CCT da panificacao", "15-03-2024", "Acordo de empresa"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // Free once the employee has left it: deleted after the question.
  exec("UPDATE Funcionario SET IdIRC = 0");
  mostra(QStringLiteral("CCT-PANIF"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(valor(sel.arg(QStringLiteral("IdIRC"))).isValid());
  EXPECT_EQ(contagem("Funcionario"), 1);

  // Deleted meanwhile at another workstation: the change is refused in the window's words, not saved as a new
  // row.
  mostra(QStringLiteral("AE"));
  escreveCaixa(designacao(), QStringLiteral("Acordo de empresa revisto"));
  exec("DELETE FROM IRC WHERE CodIRC = 'AE'");
  dialogos.acknowledgeExactly(QStringLiteral("Registo não encontrado ao actualizar."),
                              QStringLiteral("Gravar Ficha de dados"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("IRC"), 0);
}

// The side bar's card group as each window's tabs make it, the list group
// without "Cartão/Lista", and the toolbar's tips in these windows' words.
TEST_P(CategoriasFluxo, EachWindowsSideBarFollowsItsTabs) {
  abreDoMenu("mnuOpTabEmp", 2, "Categoria Profissional (Tab.20)");
  EXPECT_EQ(itensDoGrupo("FICHA"), std::vector<std::string>{"ANEXO"});
  EXPECT_EQ(itensDoGrupo("LISTA"), (std::vector<std::string>{"GRUPO", "ABRIR", "FECHAR"}));
  EXPECT_EQ(tabela->Tecla(QStringLiteral("REFRESCAR"))->toolTip(), QStringLiteral("Refrescar"));
  EXPECT_EQ(tabela->RotuloCodigo()->toolTip(), QStringLiteral("Clique para alterar código"));
  abreDoMenu("mnuOpTabOficiais", 1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)");
  EXPECT_EQ(itensDoGrupo("FICHA"), (std::vector<std::string>{"GERAL", "ANEXO"}));
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"))->caption,
            QStringLiteral("Funcionários"));
  EXPECT_EQ(itensDoGrupo("LISTA"), (std::vector<std::string>{"GRUPO", "ABRIR", "FECHAR"}));
  EXPECT_EQ(tabela->Tecla(QStringLiteral("IMPRIMIR"))->toolTip(), QStringLiteral("Imprimir Lista"));
}

// "Grupos" opens the grouping dialog on an empty list too, from the drop-down and from the side bar.
TEST_P(CategoriasFluxo, GroupsOpensItsDialogOnAnEmptyList) {
  int vezes = 0;
  RecordWindowTools::atual().agrupar = [&](LayoutGrid &g, QWidget *) {
    EXPECT_EQ(g.objectName(), QStringLiteral("GridDados"));
    ++vezes;
    return false;
  };
  const struct {
    const char *menu;
    int entrada;
    const char *legenda;
  } janelas[] = {{"mnuOpTabEmp", 2, "Categoria Profissional (Tab.20)"},
                 {"mnuOpTabOficiais", 1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)"}};
  for (const auto &j : janelas) {
    SCOPED_TRACE(j.legenda);
    vezes = 0;
    abreDoMenu(j.menu, j.entrada, j.legenda);
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    ASSERT_FALSE(tabela->FichaVisivel());
    ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
    auto *opcoes = tabela->BarraTeclas()->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
    ASSERT_TRUE(opcoes && opcoes->menu());
    QAction *grupos = nullptr;
    for (QAction *a : opcoes->menu()->actions())
      if (a->objectName() == QLatin1String("GRUPOS"))
        grupos = a;
    ASSERT_NE(grupos, nullptr);
    grupos->trigger();
    QApplication::processEvents();
    EXPECT_EQ(vezes, 1);
    barra("GRUPO");
    EXPECT_EQ(vezes, 2);
  }
}

TEST_P(CategoriasFluxo, WithoutTheRightNoEntryOpens) {
  ScriptedDialogs dialogos;
  estado = utilizador({frmTabCatProf::Direito + 100});
  frmMain &m = cria();
  m.AjustaMenus(false);
  for (const auto &[menu, indice] : {std::pair{"mnuOpTabEmp", 2}, std::pair{"mnuOpTabOficiais", 1}}) {
    QAction *entrada = m.item(QString::fromLatin1(menu), indice);
    ASSERT_NE(entrada, nullptr);
    EXPECT_FALSE(entrada->isVisible()) << menu;
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    entrada->trigger();
    EXPECT_EQ(dialogos.pending(), 0) << menu;
  }
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
}

// A card with unsaved changes in the main window's area: "Fechar" asks once
// and its answer holds (No keeps the window and the typing, Yes closes it);
// a new code already taken is refused with one message, whichever way the
// clerk leaves the code box.
TEST_P(CategoriasFluxo, ClosingAndRenumberingAskOnceAndTheAnswerHolds) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria, CodIRCTCategoria) VALUES ('TEC', 'Tecnico', '99400')");
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria, CodIRCTCategoria) VALUES ('ADM', 'Administrativo', "
       "'99400')");
  estado.Supervisor = true;
  abreDoMenu("mnuOpTabEmp", 2, "Categoria Profissional (Tab.20)");
  ASSERT_NE(qobject_cast<QMdiSubWindow *>(tabela->parentWidget()), nullptr);
  mostra(QStringLiteral("TEC"));

  // The code changed to one that is taken, then GRAVAR pressed.
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  ASSERT_TRUE(tabela->MudarCodigo());
  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreveCaixa(tabela->Codigo(), QStringLiteral("ADM"));
  QTest::mouseClick(controlo<QPushButton>("botao_0"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CategoriaProf WHERE CodCategoria = 'TEC'")).toInt(), 1);
  carrega("ANULAR");
  mostra(QStringLiteral("TEC"));

  QTest::keyClicks(designacao(), QStringLiteral(" Superior"));
  dialogos.answer(false, QStringLiteral("Confirma a saída ?"));
  carrega("SAIR");
  QApplication::processEvents();
  ASSERT_FALSE(tabela.isNull());
  EXPECT_TRUE(tabela->isVisible());
  EXPECT_EQ(designacao()->text(), QStringLiteral("Tecnico Superior"));
  EXPECT_EQ(dialogos.messages().size(), 2);

  dialogos.answer(true, QStringLiteral("Confirma a saída ?"));
  carrega("SAIR");
  QApplication::processEvents();
  EXPECT_TRUE(tabela.isNull() || !tabela->isVisible());
  EXPECT_EQ(dialogos.messages().size(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
}

// In both windows a supervisor leaving the code box on the record's own code is told it is taken, and the
// Delete key on the list acts only while the card last left "&Eliminar" on.
TEST_P(CategoriasFluxo, TheOwnCodeIsTakenAndDeleteOnTheListFollowsTheCardsEliminar) {
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria, CodIRCTCategoria) VALUES ('TEC', 'Tecnico', '99400')");
  exec("INSERT INTO IRC (CodIRC, DescIRC) VALUES ('CCT1', 'Contrato colectivo')");
  estado.Supervisor = true;
  const struct {
    const char *menu;
    int entrada;
    const char *legenda, *codigo, *tabelaBd;
  } janelas[] = {{"mnuOpTabEmp", 2, "Categoria Profissional (Tab.20)", "TEC", "CategoriaProf"},
                 {"mnuOpTabOficiais", 1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)", "CCT1", "IRC"}};
  for (const auto &j : janelas) {
    SCOPED_TRACE(j.tabelaBd);
    ScriptedDialogs dialogos;
    abreDoMenu(j.menu, j.entrada, j.legenda);
    mostra(QString::fromUtf8(j.codigo));
    codigoProprioEDeletePeloBotao(dialogos, j.tabelaBd);
    tabela->window()->close();
    janela.reset();
    QApplication::processEvents();
  }
}

// Enter in the census description of an instrument moves on and types no
// line break, as in every other box of the card; so does Tab.
TEST_P(CategoriasFluxo, EnterInTheCensusDescriptionMovesOnAndTypesNoLineBreak) {
  exec("INSERT INTO IRC (CodIRC, DescIRC, DescMapaTrabalho) VALUES ('CCT', 'Contrato', '')");
  abreDoMenu("mnuOpTabOficiais", 1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)");
  mostra(QStringLiteral("CCT"));
  auto *mapa = controlo<QPlainTextEdit>("EcrTxt_2");
  for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
    mapa->setFocus();
    QTest::keyClicks(mapa, QStringLiteral("ab"));
    QTest::keyClick(mapa, tecla);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), mapa) << tecla;
  }
  EXPECT_EQ(mapa->toPlainText(), QStringLiteral("ababab"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT DescMapaTrabalho FROM IRC WHERE CodIRC = 'CCT'")).toString(),
            QStringLiteral("ababab"));
}

// A blank card's record information shows the working date twice, in the
// system's short date form, and the clerk, over a band in the creation date's
// colours; a save stamps the day (the clock's, standing for the server's) as
// "yyyy-MM-dd" text, and the card shows the stamps as stored, the band in the
// frame's colours. The instruments' blank card alike.
TEST_P(CategoriasFluxo, ABlankCardShowsTheWorkingDateAndASaveStampsTheDay) {
  RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  sessao.relogio = &relogio;
  sessao.DataTrabalho = QDate(2026, 3, 13);
  abreDoMenu("mnuOpTabEmp", 2, "Categoria Profissional (Tab.20)");
  novo(QStringLiteral("S1"));
  const char *const info[] = {"InfoTxt_0", "InfoTxt_1", "InfoTxt_2"};
  const auto mostra = [&] {
    std::vector<std::string> r;
    for (const char *c : info)
      r.push_back(controlo<QLabel>(c)->text().toStdString());
    return r;
  };
  const std::string curta = QLocale::system().toString(QDate(2026, 3, 13), QLocale::ShortFormat).toStdString();
  ASSERT_NE(curta, "13-03-2026") << "the system's short form is another";
  EXPECT_EQ(mostra(), (std::vector<std::string>{curta, curta, "RUI"}));
  const auto fundo = [](const QWidget *w) { return w->palette().color(w->backgroundRole()); };
  auto *banda = controlo<QLabel>("lblInfoReg");
  ASSERT_NE(banda, nullptr);
  EXPECT_TRUE(banda->text().isEmpty());
  ASSERT_NE(fundo(controlo<QLabel>("InfoTxt_0")), fundo(banda->parentWidget()));
  EXPECT_EQ(banda->palette().color(QPalette::Window), fundo(controlo<QLabel>("InfoTxt_0")));
  QTest::keyClicks(designacao(), QStringLiteral("Servente"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString sel = QStringLiteral("SELECT %1 FROM CategoriaProf WHERE CodCategoria = 'S1'");
  EXPECT_EQ(valor(sel.arg(QStringLiteral("Registo"))).toString(), QStringLiteral("2031-02-28"));
  EXPECT_EQ(valor(sel.arg(QStringLiteral("ControloData"))).toString(), QStringLiteral("2031-02-28"));
  EXPECT_EQ(mostra(), (std::vector<std::string>{"2031-02-28", "2031-02-28", "RUI"}));
  EXPECT_EQ(banda->palette().color(QPalette::Window), fundo(banda->parentWidget()));

  abreDoMenu("mnuOpTabOficiais", 1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)");
  novo(QStringLiteral("CCT"));
  EXPECT_EQ(mostra(), (std::vector<std::string>{curta, curta, "RUI"}));
  banda = controlo<QLabel>("lblInfoReg");
  ASSERT_NE(banda, nullptr);
  EXPECT_EQ(banda->palette().color(QPalette::Window), fundo(controlo<QLabel>("InfoTxt_0")));
}

// Eliminar on the card a delete left blank goes on as the delete of the key 0
// that card holds, in both windows: refused while an employee holds the key
// 0, else asked and the row stored under that key (if any) deleted; a stored
// record's delete is the same as ever.
TEST_P(CategoriasFluxo, EliminarOnABlankCardDeletesTheKey0) {
  const struct {
    const char *menu;
    int entrada;
    const char *legenda, *tabelaBd, *id, *codigo, *nome;
  } janelas[] = {
      {"mnuOpTabEmp", 2, "Categoria Profissional (Tab.20)", "CategoriaProf", "IdCategoria", "CodCategoria",
       "DescCategoria"},
      {"mnuOpTabOficiais", 1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)", "IRC", "IdIRC", "CodIRC", "DescIRC"}};
  for (const auto &j : janelas) {
    SCOPED_TRACE(j.legenda);
    ScriptedDialogs dialogos;
    const QString t = QLatin1String(j.tabelaBd);
    exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (0, 'ZERO', 'Sob a chave 0')")
             .arg(t, QLatin1String(j.id), QLatin1String(j.codigo), QLatin1String(j.nome))
             .toUtf8());
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Outro')")
             .arg(t, QLatin1String(j.codigo), QLatin1String(j.nome))
             .toUtf8());
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES ('9', 'Rita', 0)")
             .arg(QLatin1String(j.id))
             .toUtf8());
    abreDoMenu(j.menu, j.entrada, j.legenda);
    mostra(QStringLiteral("ADM"));
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    carrega("ELIMINAR");
    ASSERT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(contagem(j.tabelaBd), 1);
    ASSERT_TRUE(tabela->Codigo()->text().isEmpty());

    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), QString(), 1);
    tabela->Accao(QStringLiteral("ELIMINAR"));
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << "the employee of the key 0 holds it";
    EXPECT_EQ(contagem(j.tabelaBd), 1);

    exec("DELETE FROM Funcionario");
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    tabela->Accao(QStringLiteral("ELIMINAR"));
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(j.tabelaBd), 0) << "the row of the key 0 is deleted";
    EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
    EXPECT_EQ(tabela->Grelha()->rowCount(), 0);
  }
}

// The card's search box lists the designations: one typed and left shows its
// record, its code on the card and the list on its row; one no record has is
// told under the window's title and the box emptied, the card as it was.
TEST_P(CategoriasFluxo, TheSearchBoxFindsACategoryByItsDesignation) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES ('TEC', 'Tecnico')");
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES ('ADM', 'Administrativo')");
  abreDoMenu("mnuOpTabEmp", 2, "Categoria Profissional (Tab.20)");
  mostra(QStringLiteral("ADM"));
  QComboBox *pesquisa = tabela->Pesquisa();
  ASSERT_NE(pesquisa, nullptr);
  escreveCaixa(pesquisa, QStringLiteral("Tecnico"));
  saiCaixa();
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("TEC"));
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodCategoria")), QStringLiteral("TEC"));
  dialogos.acknowledgeExactly(QStringLiteral("Registo não encontrado."), QStringLiteral("Categorias Profissionais"), 1);
  escreveCaixa(pesquisa, QStringLiteral("Nenhuma"));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(pesquisa->currentText().isEmpty());
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("TEC"));
}

// Page Down on a card whose employees' tab shows moves that list alone, the
// card keeping its record, and the move keys stay on with no employee; on the
// instruments' general tab it shows the next record of the list.
TEST_P(CategoriasFluxo, PageDownMovesTheListInViewOfTheCard) {
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES ('ADM', 'Administrativo')");
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES ('TEC', 'Tecnico')");
  for (const char *n : {"7", "8"})
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdCategoria) VALUES (?, 'Pessoa', (SELECT IdCategoria FROM "
         "CategoriaProf WHERE CodCategoria = 'ADM'))",
         {QLatin1String(n)});
  abreDoMenu("mnuOpTabEmp", 2, "Categoria Profissional (Tab.20)");
  mostra(QStringLiteral("ADM"));
  ASSERT_EQ(funcionarios()->rowCount(), 2);
  funcionarios()->setCurrentRow(0);
  QTest::keyClick(designacao(), Qt::Key_PageDown);
  QApplication::processEvents();
  EXPECT_EQ(funcionarios()->currentRow(), 1);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("ADM"));
  // A category without employees: the move keys stay offered and move nothing.
  mostra(QStringLiteral("TEC"));
  ASSERT_EQ(funcionarios()->rowCount(), 0);
  ASSERT_TRUE(tabela->Tecla(QStringLiteral("MOVENEXT"))->isEnabled());
  carrega("MOVENEXT");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("TEC"));

  exec("INSERT INTO IRC (CodIRC, DescIRC) VALUES ('A1', 'Primeiro')");
  exec("INSERT INTO IRC (CodIRC, DescIRC) VALUES ('B2', 'Segundo')");
  abreDoMenu("mnuOpTabOficiais", 1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)");
  mostra(QStringLiteral("A1"));
  QTest::keyClick(designacao(), Qt::Key_PageDown);
  QApplication::processEvents();
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("B2"));
  EXPECT_EQ(tabela->Modo(), 3);
  // Its employees' tab, empty: the move keys stay on and the card keeps its record.
  controlo<QTabWidget>("EcrTab")->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("MOVEPREV"))->isEnabled());
  carrega("MOVEPREV");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("B2"));
}

// Each window's list columns as it sets them: caption, width, visibility,
// format, alignments, the columns dialog's description, the group prefix and
// the text of an empty value; the employees' list on the card likewise.
TEST_P(CategoriasFluxo, EachListShowsItsColumnsAsSet) {
  using A = GridAlignment;
  struct Coluna {
    const char *chave, *legenda;
    int largura;
    bool visivel;
    const char *formato;
    A cabecalho, dados;
    const char *descricao, *prefixo, *semValor;
  };
  // `primeira`: the place of the first column given (the lists' hidden key comes before it).
  const auto confere = [](LayoutGrid *g, const std::vector<Coluna> &colunas, int primeira = 1) {
    for (std::size_t i = 0; i < colunas.size(); ++i) {
      const Coluna &k = colunas[i];
      SCOPED_TRACE(k.chave);
      const GridColumn c = g->column(QString::fromLatin1(k.chave));
      EXPECT_EQ(g->column(g->columnAtPosition(int(i) + primeira)).key, QString::fromLatin1(k.chave)) << "its place";
      EXPECT_EQ(c.caption, QString::fromUtf8(k.legenda));
      // (a column widens to show its short values whole in this toolkit's font)
      EXPECT_GE(c.width, k.largura);
      EXPECT_LT(c.width, k.largura + 400);
      EXPECT_EQ(c.visible, k.visivel);
      EXPECT_EQ(c.format, QString::fromLatin1(k.formato));
      EXPECT_EQ(c.headerAlignment, k.cabecalho);
      EXPECT_EQ(c.textAlignment, k.dados);
      EXPECT_EQ(c.description, QString::fromUtf8(k.descricao));
      EXPECT_EQ(c.groupPrefix, QString::fromUtf8(k.prefixo));
      EXPECT_EQ(c.noValueText, QString::fromUtf8(k.semValor));
    }
  };
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES ('TEC', 'Tecnico')");
  abreDoMenu("mnuOpTabEmp", 2, "Categoria Profissional (Tab.20)");
  EXPECT_FALSE(tabela->Grelha()->column(QStringLiteral("IdCategoria")).visible);
  confere(
      tabela->Grelha(),
      {{"CodCategoria", "Código", 1000, true, "", A::Left, A::Left, "Código da Categoria Profissional", "Código: ", ""},
       {"CodIRCTCategoria", "IRCT", 1000, true, "", A::Left, A::Left, "Código da Categoria Profissional-IRCT",
        "IRCT: ", ""},
       {"DescCategoria", "Designação", 4600, true, "", A::Left, A::Left, "Designação da Categoria Profissional",
        "Designação: ", "N/ Definida"},
       {"Registo", "Registo", 950, true, "dd-MM-yyyy", A::Centre, A::Centre, "Data de Registo", "Registo: ", ""},
       {"ControloUser", "Utilizador", 950, false, "", A::Centre, A::Left, "Utilizador que realizou a última alteração",
        "Utilizador: ", ""},
       {"ControloData", "Última Alteração", 1300, false, "dd-MM-yyyy", A::Centre, A::Centre, "Data da última alteração",
        "Última Alteração: ", ""}});
  mostra(QStringLiteral("TEC"));
  confere(funcionarios(),
          {{"NumPessoa", "Nº", 950, true, "", A::Centre, A::Centre, "Número do Funcionário", "Nº: ", ""},
           {"NomePessoa", "Nome do Funcionário", 4000, true, "", A::Left, A::Left, "Nome do Funcionário", "Nome: ", ""},
           {"DescStatus", "Situação", 1900, true, "", A::Left, A::Left, "Situação do Funcionário", "Situação: ", ""},
           {"CodStatus", "Cod.St.", 1000, false, "", A::Left, A::Left, "Código da Situação do Funcionário",
            "Cod.Situação: ", ""}},
          0);

  abreDoMenu("mnuOpTabOficiais", 1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)");
  confere(tabela->Grelha(),
          {{"CodIRC", "Código", 950, true, "", A::Left, A::Left, "Código", "Código : ", ""},
           {"DescIRC", "Designação", 3500, true, "", A::Left, A::Left, "Designação do I.R.C.T.",
            "Designação do I.R.C.T.: ", "Designação N/ Definida"},
           {"NumBTE", "Nº. B.T.E.", 800, true, "", A::Left, A::Right, "Número do Boletim do Trabalho e Emprego",
            "Nº. B.T.E.: ", "Nº. B.T.E. N/ Definido"},
           {"PublicacaoBTE", "Public. B.T.E.", 1100, true, "dd-MM-yyyy", A::Centre, A::Centre,
            "Data de Publicação no Boletim de Trabalho e Emprego", "Public. B.T.E.: ", "Data N/ Definida"},
           {"UltimaTabSalarial", "Tab. Salarial", 1000, true, "dd-MM-yyyy", A::Centre, A::Centre,
            "Última Tabela Salarial", "Tabela Salarial: ", "Tabela Salarial N/ Definida"},
           {"Registo", "Registo", 950, true, "dd-MM-yyyy", A::Centre, A::Centre, "Data de Registo", "Registo: ", ""},
           {"ControloUser", "User", 700, false, "", A::Centre, A::Left, "Utilizador que realizou a última alteração",
            "Utilizador: ", ""},
           {"ControloData", "Últ. Alteração", 1100, false, "dd-MM-yyyy", A::Centre, A::Centre,
            "Data da última alteração", "Última Alteração: ", ""}});
}

QV_INSTANTIATE_DB_TEST(CategoriasFluxo);

} // namespace
