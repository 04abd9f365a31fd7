// The parishes window as a clerk holding its right uses it, from the menu
// "&Tabelas" > "Outras" > "Freguesias" of the real main window, on both
// engines: an empty table opens on a new card; parishes created with their
// district, municipality and creation date (the code cut at six
// characters), found, changed, listed in their columns and previewed,
// refused deletion while an establishment or the staff census holds it (the
// refusal naming which), its code changed by a supervisor with the census
// row following, deleted once free from the list and from the card. The
// side bar's two listings, not configured, say so; its official list is
// imported, and a damaged one changes nothing.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/LugaresSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTab06Freguesia.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace mainteste;

namespace {

class FreguesiasFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    LugaresSchema::registerSchema();
    if (!monta({"Freguesia", "Estabelecimento"}, frmTab06Freguesia::Classe, frmTab06Freguesia::Regista,
               {frmTab06Freguesia::DireitoFreguesias}))
      return;
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    TabelaFluxo::TearDown();
  }
  QVariant freguesia(const QString &codigo, const char *coluna) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM Freguesia WHERE CodFreg = ?").arg(QLatin1String(coluna)),
                           {codigo});
  }
  std::vector<std::string> lista(const char *c) { return coluna(tabela->Grelha(), c); }
  void naLista(const QString &codigo) {
    for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
      if (tabela->Grelha()->text(i, QStringLiteral("CodFreg")) == codigo)
        tabela->Grelha()->setCurrentRow(i);
    ASSERT_EQ(tabela->ValorColunaLista(QStringLiteral("CodFreg")).trimmed(), codigo);
  }
  // A new parish typed on the card; not saved.
  void nova(const QString &codigo, const QString &nome, const QString &distrito, const QString &concelho) {
    if (tabela->Modo() != 4)
      carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), nome);
    QTest::keyClicks(controlo<QLineEdit>("EcrTxt_1"), distrito);
    QTest::keyClicks(controlo<QLineEdit>("EcrTxt_2"), concelho);
  }
  // The side bar's "Importar Lista Oficial", the file dialog answered with `dados` as a file.
  void importa(const QByteArray &dados) {
    const QString caminho = pasta.filePath(QStringLiteral("freguesias.csv"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
    f.close();
    CV2004CommonDlg::definirDialogoFicheiro([caminho](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = caminho;
      return true;
    });
    barra("IMPORTAR");
  }

  void criaEAlteraFreguesias();
  void recusaEliminarEmUsoEMudaOCodigo(ScriptedDialogs &dialogos);
  void listaEPreVisualiza(ScriptedDialogs &dialogos);
  void eliminaDaListaEDaFicha(ScriptedDialogs &dialogos);
  QTemporaryDir pasta;
};

void FreguesiasFluxo::criaEAlteraFreguesias() {
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  abertaNoTamanho(8850, 5025);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Freguesias"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista de Freguesias"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha de Frequesia"));
  EXPECT_EQ(controlo<QLabel>("lblCodigo")->text(), QStringLiteral("Código :"));
  // An empty table opens on a new card, dated the working day.
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(controlo<QDateEdit>("EcrData_0")->date(), Sessao::atual().DataTrabalho);

  // Created: the code box takes six characters; the creation date as typed.
  nova(QStringLiteral("1106019"), QStringLiteral("Alvalade"), QStringLiteral("Lisboa"), QStringLiteral("Lisboa"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("110601"));
  controlo<QDateEdit>("EcrData_0")->setDate(QDate(2026, 1, 5));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "DescFreg").toString(), QStringLiteral("Alvalade"));
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "DistritoFreg").toString(), QStringLiteral("Lisboa"));
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "ConcelhoFreg").toString(), QStringLiteral("Lisboa"));
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "ControloUser").toString(), QStringLiteral("RUI"));
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "Registo").toDate(), QDate(2026, 1, 5));
  // The last change: the working date, kept as its text of ten.
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "ControloData").toString(),
            Sessao::atual().DataTrabalho.toString(Qt::ISODate));
  nova(QStringLiteral("131201"), QStringLiteral("Cedofeita"), QStringLiteral("Porto"), QStringLiteral("Porto"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);

  // Found and changed: its municipality.
  mostra(QStringLiteral("110601"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Alvalade"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("Lisboa"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Lisboa (cidade)"));
  ASSERT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "ConcelhoFreg").toString(), QStringLiteral("Lisboa (cidade)"));
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "Registo").toDate(), QDate(2026, 1, 5));
}

void FreguesiasFluxo::recusaEliminarEmUsoEMudaOCodigo(ScriptedDialogs &dialogos) {
  // In use: an establishment is in the parish; the refusal names the establishments.
  exec("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, IdFreg) VALUES ('0000', 'Sede', "
       "(SELECT IdFreg FROM Freguesia WHERE CodFreg = '110601'))");
  const QString emUso = RegistoEmUso::TextoEmUso({QStringLiteral("Estabelecimentos")});
  dialogos.acknowledge(emUso);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(freguesia(QStringLiteral("110601"), "IdFreg").isValid());

  // The staff census's company row holds the code as text: it keeps the parish too, and a
  // new code, which any clerk may give, reaches it in the same save.
  if (!ligacao->tableExists(QStringLiteral("QPessoal")))
    exec("CREATE TABLE QPessoal (IdQP INTEGER, CodFregEmp VARCHAR(6))");
  exec("INSERT INTO QPessoal (IdQP, CodFregEmp) VALUES (1, '131201')");
  mostra(QStringLiteral("131201"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso({QStringLiteral("Quadro de Pessoal")}));
  carrega("ELIMINAR");
  tabela->ClickCodigo();
  ASSERT_EQ(tabela->Modo(), 2);
  escreveCaixa(tabela->Codigo(), QStringLiteral("131202"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  estado = utilizador({frmTab06Freguesia::DireitoFreguesias});
  EXPECT_FALSE(freguesia(QStringLiteral("131201"), "IdFreg").isValid());
  EXPECT_EQ(freguesia(QStringLiteral("131202"), "DescFreg").toString(), QStringLiteral("Cedofeita"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT CodFregEmp FROM QPessoal")).toString(), QStringLiteral("131202"));
  exec("DELETE FROM QPessoal");
}

void FreguesiasFluxo::listaEPreVisualiza(ScriptedDialogs &dialogos) {
  // Listed: code, designation, district, municipality, then the creation date; an empty district says so.
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('010101', 'Agueda')");
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodFreg"), (std::vector<std::string>{"010101", "110601", "131202"}));
  EXPECT_EQ(lista("DistritoFreg"), (std::vector<std::string>{"N/ Definido", "Lisboa", "Porto"}));
  EXPECT_EQ(lista("ConcelhoFreg"), (std::vector<std::string>{"N/ Definido", "Lisboa (cidade)", "Porto"}));
  LayoutGrid *grelha = tabela->Grelha();
  QStringList visiveis;
  for (const GridColumn &c : grelha->columns())
    if (c.visible)
      visiveis << c.key;
  QStringList porPosicao = visiveis;
  std::sort(porPosicao.begin(), porPosicao.end(), [grelha](const QString &a, const QString &b) {
    return grelha->column(a).position < grelha->column(b).position;
  });
  EXPECT_EQ(porPosicao,
            (QStringList{QStringLiteral("CodFreg"), QStringLiteral("DescFreg"), QStringLiteral("DistritoFreg"),
                         QStringLiteral("ConcelhoFreg"), QStringLiteral("Registo")}));
  EXPECT_EQ(grelha->column(QStringLiteral("CodFreg")).description, QStringLiteral("Código da Freguesia"));
  EXPECT_EQ(grelha->column(QStringLiteral("DescFreg")).groupPrefix, QStringLiteral("Freguesia: "));
  EXPECT_EQ(grelha->column(QStringLiteral("DistritoFreg")).caption, QStringLiteral("Distrito da Freguesia"));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  for (const char *s : {"Freguesias", "TABELAS", "110601", "Alvalade", "Lisboa", "131202", "Cedofeita", "Porto"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // The side bar's listings, not configured yet.
  dialogos.acknowledge(QStringLiteral("Tem de Importar/Configurar a Listagem nº20025"));
  barra("VISUALIZAR");
  dialogos.acknowledge(QStringLiteral("Tem de Importar/Configurar a Listagem nº20525"));
  barra("LISTAFICHA");
  EXPECT_EQ(dialogos.pending(), 0);
}

void FreguesiasFluxo::eliminaDaListaEDaFicha(ScriptedDialogs &dialogos) {
  const QString emUso = RegistoEmUso::TextoEmUso({QStringLiteral("Estabelecimentos")});
  // Deleted from the list: refused while in use, gone once free after the question.
  naLista(QStringLiteral("110601"));
  dialogos.acknowledge(emUso);
  carrega("ELIMINAR");
  naLista(QStringLiteral("131202"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista("CodFreg"), (std::vector<std::string>{"010101", "110601"}));
  // Once the establishment has moved out, from its card; the establishment stays.
  exec("UPDATE Estabelecimento SET IdFreg = 0");
  mostra(QStringLiteral("110601"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(freguesia(QStringLiteral("110601"), "IdFreg").isValid());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Estabelecimento")).toInt(), 1);
  // The card then shows the parish of the row above; a second Eliminar asks
  // again, and "Cancelar" deletes nothing.
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("010101"));
  EXPECT_EQ(tabela->Modo(), 3);
  dialogos.answer(false, QStringLiteral("Confirma"));
  tabela->Accao(QStringLiteral("ELIMINAR"));
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Freguesia")).toInt(), 1);
}

TEST_P(FreguesiasFluxo, AClerkKeepsTheParishesFromTheMenu) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(criaEAlteraFreguesias());

  ASSERT_NO_FATAL_FAILURE(recusaEliminarEmUsoEMudaOCodigo(dialogos));

  ASSERT_NO_FATAL_FAILURE(listaEPreVisualiza(dialogos));

  eliminaDaListaEDaFicha(dialogos);
}

// The official list brings new parishes and the names of those already
// there, whose keys the establishments keep; a damaged one writes nothing.
TEST_P(FreguesiasFluxo, TheOfficialListIsImportedAndADamagedOneChangesNothing) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110601', 'Alvalad')");
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('999999', 'Criada a mao')");
  const QVariant id = freguesia(QStringLiteral("110601"), "IdFreg");
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  ASSERT_FALSE(tabela->FichaVisivel());
  dialogos.acknowledge(QStringLiteral("Lista importada: 1 código(s) novo(s), 1 actualizado(s)."));
  importa("Codigo;Descricao;Concelho;Distrito\n110601;Alvalade;Lisboa;Lisboa\n131201;Cedofeita;Porto;Porto\n");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista("CodFreg"), (std::vector<std::string>{"110601", "131201", "999999"}));
  EXPECT_EQ(lista("DescFreg"), (std::vector<std::string>{"Alvalade", "Cedofeita", "Criada a mao"}));
  EXPECT_EQ(lista("ConcelhoFreg"), (std::vector<std::string>{"Lisboa", "Porto", "N/ Definido"}));
  EXPECT_EQ(lista("DistritoFreg"), (std::vector<std::string>{"Lisboa", "Porto", "N/ Definido"}));
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "IdFreg"), id);

  // A line without its district: named, nothing written.
  dialogos.acknowledge(QStringLiteral("Linha 2"));
  importa("141301;Se;Braga;Braga\n151401;Vitoria;Braga\n");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().last().kind, 4);
  EXPECT_TRUE(dialogos.messages().last().text.endsWith(QStringLiteral("Nada foi importado.")));
  EXPECT_FALSE(freguesia(QStringLiteral("141301"), "IdFreg").isValid());
  EXPECT_EQ(lista("CodFreg"), (std::vector<std::string>{"110601", "131201", "999999"}));
}

// A parish's card asks OK or Cancel: under the exclamation sign before a
// delete, under a stop before a change is lost; the code's label tells what
// its click does.
TEST_P(FreguesiasFluxo, TheCardsQuestionsAreOkOrCancel) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110601', 'Alvalade')");
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  EXPECT_EQ(controlo<QLabel>("lblCodigo")->toolTip(), QStringLiteral("Clique para alterar código"));
  mostra(QStringLiteral("110601"));
  EXPECT_EQ(tabela->Config().textoConfirmaEliminar, QStringLiteral("Confirma a eliminação deste registo?"));
  const int ok = CV2004RotinasBase::PerguntaOkCancelar;
  ASSERT_NO_FATAL_FAILURE(
      perguntasDaFicha(dialogos, controlo<QLineEdit>("EcrTxt_0"), CV2004RotinasBase::PerguntaOkCancelarAviso, ok, ok));
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "DescFreg").toString(), QStringLiteral("Alvalade"));
  dialogos.clear();
  dialogos.answer(true, RecordWindow::TextoConfirmaSaida());
  tabela->parentWidget()->close();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
}

// Escape over a typed code runs the card's rule as the key goes down and again as its character arrives: the
// first run reads the card for the code; a stored parish leaves nothing pending and the second puts the focus on
// "&Fechar"; for a code no parish has, it finds the new card and puts the focus on "&Anular" ("&Gravar" is off).
TEST_P(FreguesiasFluxo, EscapeOverATypedCodeReadsItAndThenMovesOnFromTheCardAsRead) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110601', 'Alvalade')");
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110602', 'Ajuda')");
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  mostra(QStringLiteral("110601"));
  EXPECT_EQ(escapeSobreCodigo(QStringLiteral("110602")), "botao_4");
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Ajuda"));
  EXPECT_EQ(escapeSobreCodigo(QStringLiteral("999999")), "botao_1");
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("999999"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// A delete on the card shows the parish of the row above, or the second
// row's when the first went, and a new card when none is left, the code box
// taking the focus; one on the list leaves its row number current (the
// following parish) and the focus on the list, and a list left empty gives a
// new card. The Delete key of an empty list asks nothing.
TEST_P(FreguesiasFluxo, ADeleteShowsTheNeighbouringParishOrANewCard) {
  ScriptedDialogs dialogos;
  for (const char *c : {"010101", "110601", "131201", "141301", "151401"})
    exec(QStringLiteral("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('%1', 'F%1')")
             .arg(QLatin1String(c))
             .toUtf8()
             .constData());
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  const QString confirma = QStringLiteral("Confirma a eliminação deste registo?");
  mostra(QStringLiteral("131201"));
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("110601")) << "the row above";
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  mostra(QStringLiteral("010101"));
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("110601")) << "the second row, the first gone";
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  naLista(QStringLiteral("141301"));
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  ASSERT_EQ(lista("CodFreg"), (std::vector<std::string>{"110601", "151401"}));
  EXPECT_EQ(tabela->Grelha()->currentRow(), 1) << "the following parish, at the deleted one's place";
  EXPECT_EQ(QApplication::focusWidget(), tabela->Grelha()->tableView());
  for (int i = 0; i < 2; ++i) {
    dialogos.answer(true, confirma);
    carrega("ELIMINAR");
  }
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(tabela->FichaVisivel()) << "the list left empty: a new card";
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  const int vistas = int(dialogos.shown().size());
  QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(int(dialogos.shown().size()), vistas) << "nothing to delete, nothing asked";
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Freguesia")).toInt(), 0);
}

// A parish's card from one record to the next: a row stored without its
// creation date shows "Registo :" empty, and a save leaves it so; the last
// change shows in the system's short date form, one never stamped as today;
// a save stamps the clerk who saves; a free code typed leaves the clerk in
// the designation, a save, Novo and Anular in the code box.
TEST_P(FreguesiasFluxo, ASaveStampsItsClerkAndTheFocusFollowsEachCommand) {
  ScriptedDialogs dialogos;
  const QDate trabalho(2026, 3, 13);
  sessao.DataTrabalho = trabalho;
  sessao.relogio = &testdb::relogio(); // today is 28-02-2031
  exec("INSERT INTO Freguesia (CodFreg, DescFreg, ControloUser) VALUES ('110601', 'Alvalade', 'ANA')");
  exec("INSERT INTO Freguesia (CodFreg, DescFreg, ControloData) VALUES ('110602', 'Areeiro', '')");
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  const QString hoje = QLocale::system().toString(QDate(2031, 2, 28), QLocale::ShortFormat);
  ASSERT_NE(hoje, QStringLiteral("28-02-2031")) << "the system's short form is another";
  // A last change never stamped reads as today; a user never stamped shows nothing.
  mostra(QStringLiteral("110602"));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), hoje);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QString());
  mostra(QStringLiteral("110601"));
  auto *registo = controlo<QDateEdit>("EcrData_0");
  EXPECT_EQ(registo->date(), registo->minimumDate()) << "an empty box";
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), hoje);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("ANA"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Lisboa"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(freguesia(QStringLiteral("110601"), "ControloUser").toString(), QStringLiteral("RUI"));
  EXPECT_FALSE(freguesia(QStringLiteral("110601"), "Registo").toDate().isValid()) << "still without its date";
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("RUI"));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), QLocale::system().toString(trabalho, QLocale::ShortFormat))
      << "the working date stamped";
  carrega("NOVO");
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("131201"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(QApplication::focusWidget(), controlo<QLineEdit>("EcrTxt_0")) << "a free code: the designation";
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Cedofeita"));
  carrega("ANULAR");
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The captions of the card's fields take the colours of their fields' state:
// the button text while a record is shown, the button shadow on a blank card
// whose fields wait for its code.
TEST_P(FreguesiasFluxo, TheFieldsCaptionsTakeTheirFieldsColours) {
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110601', 'Alvalade')");
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  const QPalette sistema = QApplication::palette();
  const auto cor = [this](const char *legenda) {
    for (QLabel *l : tabela->findChildren<QLabel *>())
      if (l->text() == QString::fromUtf8(legenda))
        return l->palette().color(QPalette::WindowText);
    ADD_FAILURE() << "no caption " << legenda;
    return QColor();
  };
  const char *const legendas[] = {"Designação :", "Distrito da Freguesia:", "Concelho da Freguesia:", "Registo :"};
  mostra(QStringLiteral("110601"));
  ASSERT_EQ(tabela->Modo(), 3);
  for (const char *l : legendas)
    EXPECT_EQ(cor(l), sistema.color(QPalette::Active, QPalette::ButtonText)) << l;
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  ASSERT_NE(sistema.color(QPalette::Active, QPalette::Dark), sistema.color(QPalette::Active, QPalette::ButtonText));
  for (const char *l : legendas)
    EXPECT_EQ(cor(l), sistema.color(QPalette::Active, QPalette::Dark)) << l;
}

// A parish another workstation deleted: a save of its card is told with "FALHA AO GRAVAR OS DADOS" and the
// card keeps the edit; the card of its list row, brought up as a blank new card, keeps the toolbar's Eliminar
// on while the list has rows, and a code typed turns it off.
TEST_P(FreguesiasFluxo, ARowGoneElsewhereIsToldOnSaveAndItsCardKeepsEliminar) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110601', 'Alvalade'), ('110602', 'Areeiro')");
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  mostra(QStringLiteral("110602"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Areeiro Norte"));
  exec("DELETE FROM Freguesia WHERE CodFreg = '110602'");
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.errors().last().errorDescription, RecordStore::TextoRegistoDesaparecido());
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Areeiro Norte"));
  EXPECT_FALSE(freguesia(QStringLiteral("110602"), "IdFreg").isValid());
  carrega("ANULAR");
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  naLista(QStringLiteral("110602"));
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 4);
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled()) << "the list has rows";
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("9"));
  ASSERT_EQ(tabela->Modo(), 5);
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled()) << "the mode turns it off";
}

// "Cartão/Lista" shows the parishes as cards headed by their designation,
// two to the list's width (less 500 twips), without the code; again, the
// table with its code.
TEST_P(FreguesiasFluxo, TheListsCardsAreHeadedByTheDesignation) {
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110601', 'Alvalade')");
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  barra("CARTAO");
  ASSERT_EQ(g->viewMode(), GridViewMode::Cards);
  EXPECT_EQ(g->cardCaption(), QStringLiteral("DescFreg"));
  EXPECT_EQ(g->cardWidth(), (g->width() * 15 - 500) / 2 / 15);
  EXPECT_FALSE(g->column(QStringLiteral("CodFreg")).visible);
  QListView *cartoes = g->cardView();
  EXPECT_EQ(cartoes->visualRect(cartoes->model()->index(0, 0)).width(), g->cardWidth());
  barra("CARTAO");
  EXPECT_EQ(g->viewMode(), GridViewMode::Table);
  EXPECT_TRUE(g->cardCaption().isEmpty());
  EXPECT_TRUE(g->column(QStringLiteral("CodFreg")).visible);
}

// The side bar's two listings are handed no parameters, from the card or the list.
TEST_P(FreguesiasFluxo, TheSideBarsListingsAreHandedNoParameters) {
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110601', 'Alvalade')");
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  EXPECT_EQ(parametrosDaListagem("VISUALIZAR", 20025), 0);
  mostra(QStringLiteral("110601"));
  EXPECT_EQ(parametrosDaListagem("LISTAFICHA", 20525), 0);
  EXPECT_TRUE(dialogos.messages().isEmpty());
}

// Leaving a parish's card by a move key or a pick in the search box drops
// its edits without a word; in the code change the parish's own code, left
// as it was, is refused like any code a row has, and the clerk stays in the
// box until he types a free one or cancels.
TEST_P(FreguesiasFluxo, AMoveDropsTheEditsUnaskedAndTheOwnCodeIsTaken) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110601', 'Alvalade')");
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('131201', 'Cedofeita')");
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  mostra(QStringLiteral("110601"));
  escreveCaixa(nome, QStringLiteral("Por gravar"));
  QTest::keyClick(nome, Qt::Key_PageDown);
  QApplication::processEvents();
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("131201")) << "the next parish, unasked";
  EXPECT_EQ(tabela->Modo(), 3);
  escreveCaixa(nome, QStringLiteral("Por gravar"));
  escreveCaixa(tabela->Pesquisa(), QStringLiteral("110601"));
  saiCaixa();
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("110601")) << "the parish picked, unasked";
  EXPECT_EQ(nome->text(), QStringLiteral("Alvalade"));
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(freguesia(QStringLiteral("131201"), "DescFreg").toString(), QStringLiteral("Cedofeita"));

  escreveCaixa(tabela->Pesquisa(), QString());
  nome->setFocus();
  QApplication::processEvents();
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(tabela->Modo(), 2);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "the code box takes the focus";
  dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."),
                              CV2004RotinasBase::TituloMensagem(), 0);
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "held in the box";
  EXPECT_EQ(tabela->Modo(), 2);
  escreveCaixa(tabela->Codigo(), QStringLiteral("110699"));
  saiCaixa();
  carrega("GRAVAR");
  EXPECT_EQ(freguesia(QStringLiteral("110699"), "DescFreg").toString(), QStringLiteral("Alvalade"));
}

// The parishes' bar: its keys in groups between separators, the grid's
// tools in "OPGRELHA", whose search and order stand under a line of
// underscores; a list without rows leaves only the keys that bring rows
// back or make one: "FICHA", "REFRESCAR", "NOVO" and "SAIR".
TEST_P(FreguesiasFluxo, TheBarsKeysStandInGroupsAndAnEmptyListLeavesOnlyWhatMakesRows) {
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110601', 'Alvalade')");
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  ASSERT_FALSE(tabela->FichaVisivel());
  QStringList teclas;
  for (QAction *a : controlo<QToolBar>("TBar")->actions())
    teclas << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
  EXPECT_EQ(teclas.join(QLatin1Char(' ')),
            QStringLiteral("GRAVAR ANULAR NOVO ELIMINAR | FICHA LISTAR | REFRESCAR | OPGRELHA | PREVIEW IMPRIMIR | "
                           "COMBO LAYOUT | MOVETOP MOVEPREV MOVENEXT MOVEBOTTOM | HELP SAIR"));
  // The saved-views box in its place of 1500 twips.
  EXPECT_EQ(tabela->Vistas()->width(), 1500 / 15);
  auto *ferramentas = controlo<QToolButton>("OPGRELHA");
  EXPECT_EQ(ferramentas->toolTip(), QStringLiteral("Operações na Grelha"));
  QStringList menu;
  for (QAction *a : ferramentas->menu()->actions())
    menu << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
  EXPECT_EQ(menu, (QStringList{QStringLiteral("Colunas/Vista"), QStringLiteral("Grupos (Sim/Não)"),
                               QString(20, QLatin1Char('_')) + QStringLiteral(" (off)"), QStringLiteral("Procurar"),
                               QStringLiteral("Ordenar"), QStringLiteral("Filtrar")}));

  exec("DELETE FROM Freguesia");
  carrega("REFRESCAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  QStringList ligadas;
  for (QAction *a : controlo<QToolBar>("TBar")->actions())
    if (!a->isSeparator() && a->isEnabled() && a->objectName() != QLatin1String("COMBO"))
      ligadas << a->objectName();
  EXPECT_EQ(ligadas, (QStringList{QStringLiteral("NOVO"), QStringLiteral("FICHA"), QStringLiteral("REFRESCAR"),
                                  QStringLiteral("HELP"), QStringLiteral("SAIR")}));
  EXPECT_FALSE(ferramentas->isEnabled());
  EXPECT_FALSE(tabela->Vistas()->isEnabled());
}

// Each activation of a parish window puts its list on the first row and,
// with the card showing, the focus in the code box; several may be open.
TEST_P(FreguesiasFluxo, EachActivationPutsTheListOnItsFirstRowAndTheCardsFocusInTheCode) {
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('110601', 'Alvalade')");
  exec("INSERT INTO Freguesia (CodFreg, DescFreg) VALUES ('131201', 'Cedofeita')");
  abreDoMenu("mnuOpTabOutras", 1, "Freguesias");
  QPointer<RecordWindow> primeira = tabela;
  auto *sub = qobject_cast<QMdiSubWindow *>(primeira->parentWidget());
  naLista(QStringLiteral("131201"));
  const auto reactiva = [&] {
    for (QMdiSubWindow *s : sub->mdiArea()->subWindowList())
      if (s != sub)
        sub->mdiArea()->setActiveSubWindow(s);
    QApplication::processEvents();
    ASSERT_NE(sub->mdiArea()->activeSubWindow(), sub);
    sub->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
  };
  QAction *entrada = qobject_cast<frmMain *>(sub->window())->item(QStringLiteral("mnuOpTabOutras"), 1);
  entrada->trigger();
  QApplication::processEvents();
  ASSERT_EQ(sub->mdiArea()->subWindowList().size(), 2);
  ASSERT_NO_FATAL_FAILURE(reactiva());
  tabela = primeira;
  EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
  carrega("FICHA");
  ASSERT_EQ(tabela->Codigo()->text(), QStringLiteral("110601"));
  controlo<QLineEdit>("EcrTxt_0")->setFocus();
  ASSERT_NO_FATAL_FAILURE(reactiva());
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("110601"));
}

TEST_P(FreguesiasFluxo, WithoutTheParishesRightNothingOpens) {
  ScriptedDialogs dialogos;
  estado = utilizador({frmTab06Freguesia::DireitoFreguesias + 1});
  frmMain &m = cria();
  m.AjustaMenus(false);
  QAction *entrada = m.item(QStringLiteral("mnuOpTabOutras"), 1);
  ASSERT_NE(entrada, nullptr);
  EXPECT_FALSE(entrada->isVisible());
  dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
  entrada->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
}

QV_INSTANTIATE_DB_TEST(FreguesiasFluxo);

} // namespace
