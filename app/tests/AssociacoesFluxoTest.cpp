// The employers' associations window as a clerk holding its right uses it,
// from the menu "&Tabelas" > "Instituições" > "Associações Patronais" of the
// real main window, on both engines: an empty table opens on a new card; an
// association created with its full name, member number, district and dates,
// found, changed, renamed by a supervisor (the staff census's company row
// renamed with it, a clerk refused), listed and previewed, refused deletion
// while the census holds it and deleted once free.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/RecordStore.h"
#include "platform/widgets/ButtonBar.h"
#include "tables/InstituicoesSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTab06Associacao.h"

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace mainteste;

namespace {

class AssociacoesFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    InstituicoesSchema::registerSchema();
    if (!monta({"Associacao"}, frmTab06Associacao::Classe, frmTab06Associacao::Regista,
               {frmTab06Associacao::DireitoAssociacoes}))
      return;
    // The staff census's company row, which holds up to three associations by their code.
    if (!ligacao->tableExists(QStringLiteral("QPessoal")))
      exec("CREATE TABLE QPessoal (IdEmp INTEGER, AssP1Emp VARCHAR(3), AssP2Emp VARCHAR(3), AssP3Emp VARCHAR(3))");
    exec("DELETE FROM QPessoal");
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    TabelaFluxo::TearDown();
  }
  QVariant associacao(const QString &codigo, const char *coluna) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM Associacao WHERE CodAsso = ?").arg(QLatin1String(coluna)),
                           {codigo});
  }
  QString censo(const char *coluna) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM QPessoal").arg(QLatin1String(coluna))).toString();
  }
  void abreDoMenu() { TabelaFluxo::abreDoMenu("mnuOpTabInst", 0, "Associações Patronais"); }
  QLineEdit *caixa(const char *nome) { return controlo<QLineEdit>(nome); }
  QDateEdit *data(const char *nome) { return controlo<QDateEdit>(nome); }
  std::vector<std::string> lista(const char *coluna) { return TabelaFluxo::coluna(tabela->Grelha(), coluna); }
  void naLista(const QString &codigo) {
    for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
      if (tabela->Grelha()->text(i, QStringLiteral("CodAsso")) == codigo)
        tabela->Grelha()->setCurrentRow(i);
    ASSERT_EQ(tabela->ValorColunaLista(QStringLiteral("CodAsso")).trimmed(), codigo);
  }
  // The side bar's "Importar Lista Oficial" on the list, the file dialog answered with `dados` as a file.
  void importa(const QByteArray &dados) {
    const QString caminho = pasta.filePath(QStringLiteral("associacoes.csv"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
    f.close();
    CV2004CommonDlg::definirDialogoFicheiro([caminho](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = caminho;
      return true;
    });
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    const ButtonBarItem *item = tabela->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"));
    ASSERT_NE(item, nullptr);
    emit tabela->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
    QApplication::processEvents();
  }
  // A new association typed on the card: code, description, full name, member number, district.
  void nova(const QString &codigo, const QString &descricao, const QString &nome, const QString &socio,
            const QString &distrito) {
    if (tabela->Modo() == 3)
      carrega("NOVO");
    escreveCaixa(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    QTest::keyClicks(caixa("EcrTxt_0"), descricao);
    QTest::keyClicks(controlo<QPlainTextEdit>("EcrTxt_1"), nome);
    QTest::keyClicks(caixa("EcrTxt_2"), socio);
    QTest::keyClicks(caixa("EcrTxt_3"), distrito);
  }

  QTemporaryDir pasta;
};

TEST_P(AssociacoesFluxo, AClerkKeepsTheEmployersAssociationsFromTheMenu) {
  ScriptedDialogs dialogos;
  abreDoMenu();
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Associações Patronais"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista de Associações Patronais"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Associações Patronal"));
  // An empty table opens on a new card, only its code open; both dates are the working date.
  ASSERT_TRUE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Modo(), 4);
  EXPECT_FALSE(caixa("EcrTxt_0")->isEnabled());
  EXPECT_EQ(data("EcrData_0")->date(), Sessao::atual().DataTrabalho);
  EXPECT_EQ(data("EcrData_1")->date(), Sessao::atual().DataTrabalho);

  // Created: three characters of code; the admission date as typed, the creation date as the working date.
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("0123"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("012"));
  escreveCaixa(tabela->Codigo(), QString());
  nova(QStringLiteral("012"), QStringLiteral("ACP"), QStringLiteral("Associacao Comercial do Porto"),
       QStringLiteral("4711"), QStringLiteral("Porto"));
  data("EcrData_1")->setDate(QDate(2019, 6, 3));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString acp = QStringLiteral("012");
  EXPECT_EQ(associacao(acp, "DescAsso").toString(), QStringLiteral("ACP"));
  EXPECT_EQ(associacao(acp, "NomeCompletoAsso").toString(), QStringLiteral("Associacao Comercial do Porto"));
  EXPECT_EQ(associacao(acp, "NSocioAsso").toString(), QStringLiteral("4711"));
  EXPECT_EQ(associacao(acp, "DistritoAsso").toString(), QStringLiteral("Porto"));
  EXPECT_EQ(associacao(acp, "DtAdmAsso").toString(), QStringLiteral("2019-06-03"));
  EXPECT_EQ(associacao(acp, "Registo").toDate(), Sessao::atual().DataTrabalho);
  EXPECT_EQ(associacao(acp, "ControloUser").toString(), QStringLiteral("RUI"));
  EXPECT_EQ(associacao(acp, "AnoActAsso").toInt(), 0);
  nova(QStringLiteral("020"), QStringLiteral("AIPAN"), QStringLiteral("Associacao dos Industriais de Panificacao"),
       QStringLiteral("88"), QStringLiteral("Lisboa"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);

  // Found and changed: its dates shown as stored.
  mostra(acp);
  EXPECT_EQ(controlo<QPlainTextEdit>("EcrTxt_1")->toPlainText(), QStringLiteral("Associacao Comercial do Porto"));
  EXPECT_EQ(data("EcrData_1")->date(), QDate(2019, 6, 3));
  escreveCaixa(caixa("EcrTxt_3"), QStringLiteral("Braga"));
  ASSERT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  EXPECT_EQ(associacao(acp, "DistritoAsso").toString(), QStringLiteral("Braga"));
  EXPECT_EQ(associacao(acp, "DtAdmAsso").toString(), QStringLiteral("2019-06-03"));

  // Any clerk renames it from the side bar (no supervisor is asked for): the census's row follows, in the same save.
  exec("INSERT INTO QPessoal (IdEmp, AssP1Emp, AssP2Emp, AssP3Emp) VALUES (1, '020', '012', '')");
  const ButtonBarItem *alterar = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("GERAL"));
  ASSERT_NE(alterar, nullptr);
  emit tabela->Barra()->itemClicked(QStringLiteral("FICHA"), *alterar);
  ASSERT_EQ(tabela->Modo(), 2);
  escreveCaixa(tabela->Codigo(), QStringLiteral("015"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_FALSE(associacao(acp, "IdAsso").isValid());
  EXPECT_EQ(associacao(QStringLiteral("015"), "DistritoAsso").toString(), QStringLiteral("Braga"));
  EXPECT_EQ(censo("AssP1Emp"), QStringLiteral("020"));
  EXPECT_EQ(censo("AssP2Emp"), QStringLiteral("015"));
  estado = utilizador({frmTab06Associacao::DireitoAssociacoes});

  // Listed: code, designation, full name, district, member number, admission and creation dates.
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(lista("CodAsso"), (std::vector<std::string>{"015", "020"}));
  EXPECT_EQ(lista("DtAdmAsso"), (std::vector<std::string>{"03-06-2019", "15-03-2026"}));
  LayoutGrid *g = tabela->Grelha();
  int antes = -1;
  for (const char *c :
       {"CodAsso", "DescAsso", "NomeCompletoAsso", "DistritoAsso", "NSocioAsso", "DtAdmAsso", "Registo"}) {
    EXPECT_TRUE(g->column(QString::fromLatin1(c)).visible) << c;
    const int aqui = g->columnPosition(QString::fromLatin1(c));
    EXPECT_GT(aqui, antes) << c;
    antes = aqui;
  }
  for (const char *c : {"IdAsso", "ControloUser", "ControloData"})
    EXPECT_FALSE(g->column(QString::fromLatin1(c)).visible) << c;
  EXPECT_EQ(g->column(QStringLiteral("DistritoAsso")).groupPrefix, QStringLiteral("Distrito da Associação Patronal: "));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  for (const char *s : {"Associações Patronais", "TABELAS", "015", "Associacao Comercial do Porto", "020", "AIPAN"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // Deleted: refused while the census holds it in any of its three places, gone once free after the question.
  naLista(QStringLiteral("020"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  exec("UPDATE QPessoal SET AssP1Emp = '', AssP3Emp = '020'");
  naLista(QStringLiteral("020"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(associacao(QStringLiteral("020"), "IdAsso").isValid());
  exec("UPDATE QPessoal SET AssP3Emp = ''");
  naLista(QStringLiteral("020"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(associacao(QStringLiteral("020"), "IdAsso").isValid());
  EXPECT_EQ(lista("CodAsso"), std::vector<std::string>{"015"});
}

// An admission date kept as text either way round, "yyyy-MM-dd" or
// "dd-MM-yyyy", shows its day on the card; a save keeps that day, written
// the program's way.
TEST_P(AssociacoesFluxo, AnAdmissionDateWrittenEitherWayRoundShowsItsDayAndASaveKeepsIt) {
  exec("INSERT INTO Associacao (CodAsso, DescAsso, DtAdmAsso) VALUES ('012', 'ACP', '2024-05-17'), "
       "('020', 'AIPAN', '17-05-2024')");
  abreDoMenu();
  for (const char *codigo : {"012", "020"}) {
    SCOPED_TRACE(codigo);
    mostra(QString::fromLatin1(codigo));
    EXPECT_EQ(data("EcrData_1")->date(), QDate(2024, 5, 17));
  }
  escreveCaixa(caixa("EcrTxt_0"), QStringLiteral("AIPAN Norte"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(associacao(QStringLiteral("020"), "DescAsso").toString(), QStringLiteral("AIPAN Norte"));
  EXPECT_EQ(associacao(QStringLiteral("020"), "DtAdmAsso").toString(), QStringLiteral("2024-05-17"));
}

// The staff census's list of associations: new codes added, known ones
// renamed, the company's own data kept; a damaged list changes nothing.
TEST_P(AssociacoesFluxo, TheOfficialListIsImportedAndADamagedOneChangesNothing) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Associacao (CodAsso, DescAsso, NSocioAsso) VALUES ('012', 'ACP', '4711')");
  abreDoMenu();
  dialogos.acknowledge(QStringLiteral("2 código(s) novo(s), 1 actualizado(s)"));
  importa("Codigo;Descricao\n012;Associação Comercial do Porto\n020;AIPAN\n031;ACIL\n");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista("CodAsso"), (std::vector<std::string>{"012", "020", "031"}));
  EXPECT_EQ(associacao(QStringLiteral("012"), "DescAsso").toString(), QStringLiteral("Associação Comercial do Porto"));
  EXPECT_EQ(associacao(QStringLiteral("012"), "NSocioAsso").toString(), QStringLiteral("4711"));
  // A code of four characters on its second line: refused, named, nothing written.
  dialogos.acknowledge(QStringLiteral("Linha 2"));
  importa("040;AHRESP\n0411;Outra\n");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista("CodAsso"), (std::vector<std::string>{"012", "020", "031"}));
  EXPECT_FALSE(associacao(QStringLiteral("040"), "IdAsso").isValid());
}

// An association's card asks OK or Cancel: under the exclamation sign before
// a delete, under a stop before a change is lost.
TEST_P(AssociacoesFluxo, TheCardsQuestionsAreOkOrCancel) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('012', 'ACP')");
  abreDoMenu();
  mostra(QStringLiteral("012"));
  const int ok = CV2004RotinasBase::PerguntaOkCancelar;
  ASSERT_NO_FATAL_FAILURE(
      perguntasDaFicha(dialogos, controlo<QLineEdit>("EcrTxt_0"), CV2004RotinasBase::PerguntaOkCancelarAviso, ok, ok));
  EXPECT_EQ(associacao(QStringLiteral("012"), "DescAsso").toString(), QStringLiteral("ACP"));
  dialogos.clear();
  dialogos.answer(true, RecordWindow::TextoConfirmaSaida());
  tabela->parentWidget()->close();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
}

// Leaving an edited card by Page Down, a move key of the bar or a code picked in the search box shows the
// other association at once: the card's edits go without a question and nothing of them is written.
TEST_P(AssociacoesFluxo, AMoveOrASearchPickDropsTheEditsUnasked) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('012', 'ACP'), ('020', 'AIPAN')");
  abreDoMenu();
  mostra(QStringLiteral("012"));
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  const struct {
    const char *como;
    std::function<void()> sai;
    const char *codigo, *designacao;
  } casos[] = {
      {"Page Down", [nome] { QTest::keyClick(nome, Qt::Key_PageDown); }, "020", "AIPAN"},
      {"MOVEPREV", [this] { carrega("MOVEPREV"); }, "012", "ACP"},
      {"search box",
       [this] {
         escreveCaixa(tabela->Pesquisa(), QStringLiteral("020"));
         saiCaixa();
       },
       "020", "AIPAN"},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.como);
    escreveCaixa(nome, QStringLiteral("Por gravar"));
    ASSERT_EQ(tabela->Modo(), 1);
    caso.sai();
    QApplication::processEvents();
    EXPECT_TRUE(dialogos.messages().isEmpty()) << "no question";
    EXPECT_EQ(tabela->Codigo()->text(), QString::fromLatin1(caso.codigo));
    EXPECT_EQ(nome->text(), QString::fromLatin1(caso.designacao));
    EXPECT_EQ(tabela->Modo(), 3);
  }
  EXPECT_EQ(associacao(QStringLiteral("012"), "DescAsso").toString(), QStringLiteral("ACP"));
  EXPECT_EQ(associacao(QStringLiteral("020"), "DescAsso").toString(), QStringLiteral("AIPAN"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The window left open once the user's right to its menu entry is gone (after
// "&Mudar Utilizador", say) saves and deletes nothing, and says so.
TEST_P(AssociacoesFluxo, AnAssociationIsNeitherSavedNorDeletedOnceTheRightIsGone) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('012', 'ACP')");
  abreDoMenu();
  mostra(QStringLiteral("012"));
  estado = utilizador({});
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Associacao Comercial"));
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("GRAVAR");
  EXPECT_EQ(associacao(QStringLiteral("012"), "DescAsso").toString(), QStringLiteral("ACP"));
  carrega("ANULAR");
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(associacao(QStringLiteral("012"), "IdAsso").isValid());
}

// A last change never stamped reads as today; the side bar's two listings are handed no parameters.
TEST_P(AssociacoesFluxo, AnUnstampedChangeReadsAsTodayAndTheListingsTakeNoParameters) {
  ScriptedDialogs dialogos;
  sessao.relogio = &testdb::relogio(); // today is 28-02-2031
  exec("INSERT INTO Associacao (CodAsso, DescAsso, ControloData) VALUES ('012', 'ACP', '')");
  abreDoMenu();
  EXPECT_EQ(parametrosDaListagem("VISUALIZAR", 20027), 0);
  mostra(QStringLiteral("012"));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(),
            QLocale::system().toString(QDate(2031, 2, 28), QLocale::ShortFormat));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QString());
  EXPECT_EQ(parametrosDaListagem("LISTAFICHA", 20527), 0);
  EXPECT_TRUE(dialogos.messages().isEmpty());
}

// A record's last change shows in the system's short date form. An update
// stamps the working date and keeps the stored user; the card is not read
// again: it keeps that user and shows the working date as "dd-MM-yyyy".
TEST_P(AssociacoesFluxo, TheLastChangeShowsInTheShortDateAndAnUpdateKeepsTheCardsUser) {
  ScriptedDialogs dialogos;
  const QDate trabalho(2026, 3, 13);
  ASSERT_NE(trabalho, QDate::currentDate());
  sessao.DataTrabalho = trabalho;
  exec("INSERT INTO Associacao (CodAsso, DescAsso, ControloUser, ControloData) VALUES ('012', 'ACP', 'ANA', "
       "'2020-01-07')");
  abreDoMenu();
  mostra(QStringLiteral("012"));
  const QString curta = QLocale::system().toString(QDate(2020, 1, 7), QLocale::ShortFormat);
  ASSERT_NE(curta, QStringLiteral("07-01-2020")) << "the system's short form is another";
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), curta);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("ANA"));
  escreveCaixa(caixa("EcrTxt_0"), QStringLiteral("ACP Porto"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(associacao(QStringLiteral("012"), "DescAsso").toString(), QStringLiteral("ACP Porto"));
  EXPECT_EQ(associacao(QStringLiteral("012"), "ControloData").toDate(), trabalho);
  EXPECT_EQ(associacao(QStringLiteral("012"), "ControloUser").toString(), QStringLiteral("ANA"));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("ANA"));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), QStringLiteral("13-03-2026"));
  // A new record takes the saving clerk; read again, its last change in the short form.
  carrega("NOVO");
  nova(QStringLiteral("020"), QStringLiteral("AIPAN"), QStringLiteral("Panificacao"), QStringLiteral("88"),
       QStringLiteral("Lisboa"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(associacao(QStringLiteral("020"), "ControloUser").toString(), QStringLiteral("RUI"));
  mostra(QStringLiteral("020"));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), QLocale::system().toString(trabalho, QLocale::ShortFormat));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("RUI"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The window's bar, its drop-down, its side bar and its list's columns as the
// associations' window names them; the list's own keys; a move on the card
// empties the search box.
TEST_P(AssociacoesFluxo, TheBarSideBarColumnsAndKeysAreTheAssociationsWindows) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('012', 'ACP'), ('020', 'AIPAN'), ('031', 'ACIL')");
  abreDoMenu();
  ASSERT_FALSE(tabela->FichaVisivel());
  QStringList barra;
  for (QAction *a : tabela->BarraTeclas()->actions()) {
    if (a->isSeparator())
      continue;
    QWidget *botao = tabela->BarraTeclas()->widgetForAction(a);
    const bool proprio = a->objectName() == QLatin1String("OPGRELHA") || a->objectName() == QLatin1String("COMBO");
    barra << a->objectName() + QLatin1Char('=') + (proprio ? botao->toolTip() : a->toolTip());
  }
  EXPECT_EQ(barra.join(QLatin1Char(' ')).toStdString(),
            "GRAVAR=Gravar ANULAR=Anular NOVO=Novo ELIMINAR=Eliminar FICHA=Ficha LISTAR=Lista "
            "REFRESCAR=Actualizar Dados OPGRELHA=Operações na Grelha PREVIEW=Pré-Visualizar Impressão "
            "IMPRIMIR=Imprimir COMBO=Vistas Definidas LAYOUT=Guardar Vista MOVETOP=Primeiro Registo "
            "MOVEPREV=Registo Anterior MOVENEXT=Registo Seguinte MOVEBOTTOM=Último Registo HELP=Ajuda SAIR=Fechar");
  auto *opgrelha = tabela->BarraTeclas()->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_NE(opgrelha, nullptr);
  ASSERT_NE(opgrelha->menu(), nullptr);
  QStringList menu;
  for (QAction *a : opgrelha->menu()->actions())
    menu << (a->isSeparator() ? QStringLiteral("|") : a->objectName() + QLatin1Char('=') + a->text());
  // The groups parted by disabled lines of twenty underscores.
  EXPECT_EQ(menu.join(QLatin1Char(' ')).toStdString(),
            "COLUNAS=Colunas/Vista AGRUPAR=Grupos (Sim/Não) =____________________ PROCURAR=Procurar ORDENAR=Ordenar "
            "=____________________ FILTRAR=Filtrar");
  const auto grupo = [this](const char *chave) {
    QStringList r;
    if (const ButtonBarGroup *g = tabela->Barra()->group(QString::fromLatin1(chave))) {
      r << g->caption;
      for (const ButtonBarItem &i : g->items)
        r << i.key + QLatin1Char('=') + i.caption;
    }
    return r.join(QLatin1Char(' ')).toStdString();
  };
  EXPECT_EQ(grupo("FICHA"), "Ficha GERAL=Alterar Código");
  EXPECT_EQ(
      grupo("LISTA"),
      "Consulta CARTAO=Cartão/Lista GRUPO=Grupos VISUALIZAR=Listagem LISTAFICHA=Ficha IMPORTAR=Importar Lista Oficial");

  LayoutGrid *g = tabela->Grelha();
  const struct {
    const char *coluna, *legenda;
    int largura;
    bool visivel;
    const char *descricao, *prefixo, *semValor;
  } colunas[] = {
      {"CodAsso", "Código", 1000, true, "Código da Associação Patronal", "Código: ", ""},
      {"DescAsso", "Designação", 3500, true, "Designação da Associação Patronal",
       "Designação da Associação Patronal: ", "N/ Definida"},
      {"NomeCompletoAsso", "Nome Completo da Associação", 4000, true, "Nome Completo da Associação Patronal",
       "Nome da Associação Patronal: ", "N/ Definida"},
      {"DistritoAsso", "Distrito da Associação", 2500, true, "Distrito da Associação Patronal",
       "Distrito da Associação Patronal: ", "N/ Definida"},
      {"NSocioAsso", "Nº de Associado", 1500, true, "Nº de Associado", "Nº de Associado: ", "N/ Definida"},
      {"DtAdmAsso", "Data de Admissão", 1500, true, "Data de Admissão", "Data de Admissão:", ""},
      {"Registo", "Registo", 950, true, "Data de Registo", "Registo: ", ""},
      {"ControloUser", "Utilizador", 950, false, "Utilizador que realizou a última alteração", "Utilizador: ", ""},
      {"ControloData", "Última Alteração", 1300, false, "Data da última alteração", "Última Alteração: ", ""},
  };
  for (const auto &k : colunas) {
    const GridColumn &col = g->column(QString::fromLatin1(k.coluna));
    EXPECT_EQ(col.caption.toStdString(), k.legenda) << k.coluna;
    EXPECT_GE(col.width, k.largura) << k.coluna << ": widened only to show its values whole";
    EXPECT_EQ(col.visible, k.visivel) << k.coluna;
    EXPECT_EQ(col.description.toStdString(), k.descricao) << k.coluna;
    EXPECT_EQ(col.groupPrefix.toStdString(), k.prefixo) << k.coluna;
    EXPECT_EQ(col.noValueText.toStdString(), k.semValor) << k.coluna;
  }
  EXPECT_EQ(g->column(QStringLiteral("ControloUser")).headerAlignment, GridAlignment::Centre);
  EXPECT_EQ(g->column(QStringLiteral("ControloUser")).textAlignment, GridAlignment::Left);
  EXPECT_EQ(g->printSettings().header1, QStringLiteral("\rAssociações Patronais"));

  // The list's keys: End the last row, Home the first, a letter the first code from it on.
  QWidget *vista = g->tableView();
  QTest::keyClick(vista, Qt::Key_End);
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodAsso")), QStringLiteral("031"));
  QTest::keyClick(vista, Qt::Key_Home);
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodAsso")), QStringLiteral("012"));

  // On the card a move shows the next record and empties the search box.
  carrega("FICHA");
  ASSERT_TRUE(tabela->FichaVisivel());
  tabela->Pesquisa()->setEditText(QStringLiteral("02"));
  carrega("MOVENEXT");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("020"));
  EXPECT_TRUE(tabela->Pesquisa()->currentText().isEmpty());
  // Escape on a clean card rests on "&Fechar"; after a change, on "&Gravar".
  QTest::keyClick(tabela->Codigo(), Qt::Key_Escape);
  EXPECT_TRUE(controlo<QPushButton>("botao_4")->hasFocus());
  escreveCaixa(caixa("EcrTxt_0"), QStringLiteral("AIPAN Sul"));
  QTest::keyClick(caixa("EcrTxt_0"), Qt::Key_Escape);
  EXPECT_TRUE(controlo<QPushButton>("botao_0")->hasFocus());
  EXPECT_TRUE(dialogos.messages().isEmpty());
}

// "Ajuda" opens nothing here; "Consulta" clicked on the list opens "Ficha" again; the grouping dialog
// confirmed leaves its groups collapsed. On the card Enter moves on from any control, the full-name box
// and a card's button too, and the full-name box selects its text as it takes the focus.
TEST_P(AssociacoesFluxo, HelpConsultaGroupingAndEnterAreTheAssociationsWindows) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Associacao (CodAsso, DescAsso, DistritoAsso) VALUES ('012', 'ACP', 'Lisboa'), "
       "('020', 'AIPAN', 'Porto'), ('031', 'ACIL', 'Lisboa')");
  abreDoMenu();
  ASSERT_FALSE(tabela->FichaVisivel());
  carrega("HELP");
  EXPECT_TRUE(dialogos.helps().isEmpty());

  auto *consulta = tabela->Barra()->findChild<QAbstractButton *>(ButtonBar::groupButtonName(QStringLiteral("LISTA")));
  ASSERT_NE(consulta, nullptr);
  consulta->click();
  QApplication::processEvents();
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Barra()->currentGroup(), QStringLiteral("FICHA"));

  RecordWindowTools::atual().agrupar = [](LayoutGrid &l, QWidget *) {
    l.setGroups({GridLayout::Level{QStringLiteral("DistritoAsso"), 1, 0}});
    return true;
  };
  barra("GRUPO");
  RecordWindowTools::atual() = RecordWindowTools::padrao();
  ASSERT_EQ(tabela->Grelha()->groups().size(), 1);
  QTreeView *v = tabela->Grelha()->tableView();
  ASSERT_EQ(v->model()->rowCount(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_FALSE(v->isExpanded(v->model()->index(i, 0))) << "group " << i << " shown closed";

  mostra(QStringLiteral("012"));
  tabela->activateWindow();
  auto *nome = controlo<QPlainTextEdit>("EcrTxt_1");
  escreveCaixa(nome, QStringLiteral("Automovel Club"));
  caixa("EcrTxt_0")->setFocus();
  QApplication::processEvents();
  ASSERT_FALSE(nome->textCursor().hasSelection());
  nome->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(nome->textCursor().selectedText(), QStringLiteral("Automovel Club")) << "selected on focus";
  QTest::keyClick(nome, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), nome) << "Enter moves on";
  EXPECT_EQ(nome->toPlainText(), QStringLiteral("Automovel Club")) << "and types no line break";
  EXPECT_FALSE(nome->textCursor().hasSelection()) << "nothing selected once left";
  auto *fechar = controlo<QPushButton>("botao_4");
  // Escape after another stored code typed: the first run reads that record, the second finds it clean and
  // points at "&Fechar".
  carrega("ANULAR");
  mostra(QStringLiteral("012"));
  tabela->Codigo()->setFocus();
  escreveCaixa(tabela->Codigo(), QStringLiteral("020"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(QApplication::focusWidget(), fechar) << "Escape's second run";
  fechar->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(fechar->hasFocus());
  QTest::keyClick(fechar, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(fechar->hasFocus()) << "Enter on a card's button moves on";
  EXPECT_TRUE(tabela->isVisible());
}

// A record on the card while the list has no row (another workstation
// emptied it): "&Eliminar" stays open, the bar's ELIMINAR and moves closed,
// and Eliminar deletes nothing and asks nothing.
TEST_P(AssociacoesFluxo, EliminarOnACardWhileTheListIsEmptyDoesNothing) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('012', 'ACP')");
  abreDoMenu();
  ASSERT_FALSE(tabela->FichaVisivel());
  exec("DELETE FROM Associacao");
  carrega("REFRESCAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('012', 'ACP')");
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 4);
  escreveCaixa(tabela->Codigo(), QStringLiteral("012"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 3);
  auto *eliminar = controlo<QPushButton>("botao_2");
  EXPECT_TRUE(eliminar->isEnabled());
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("MOVENEXT"))->isEnabled());
  QTest::mouseClick(eliminar, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_TRUE(associacao(QStringLiteral("012"), "IdAsso").isValid());
}

// The card's boxes and their captions in the colours of their state: locked on
// a new card waiting for its code (the button face, the captions and texts in
// the button shadow), open on a record shown (the window's background, the
// button text). The list's views box is on with its rows, no view saved.
TEST_P(AssociacoesFluxo, TheCardsFieldsTakeTheColoursOfTheirStateAndTheViewsBoxIsOnWithRows) {
  exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('012', 'ACP')");
  abreDoMenu();
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_TRUE(controlo<QComboBox>("cbViews")->isEnabled());
  const QPalette sistema = QApplication::palette();
  const auto cor = [&sistema](QPalette::ColorRole r) { return sistema.color(QPalette::Active, r); };
  const auto cores = [&](bool aberta) {
    for (const char *nome : {"EcrTxt_0", "EcrTxt_2", "EcrTxt_3"}) {
      SCOPED_TRACE(nome);
      auto *caixa = controlo<QLineEdit>(nome);
      ASSERT_NE(caixa, nullptr);
      EXPECT_EQ(caixa->isEnabled(), aberta);
      EXPECT_EQ(caixa->palette().color(QPalette::Base), cor(aberta ? QPalette::Base : QPalette::Button));
      EXPECT_EQ(caixa->palette().color(QPalette::Text), cor(aberta ? QPalette::ButtonText : QPalette::Dark));
      QLabel *legenda = ConstrutorFicha::Legenda(caixa);
      ASSERT_NE(legenda, nullptr);
      EXPECT_EQ(legenda->palette().color(QPalette::WindowText), cor(aberta ? QPalette::ButtonText : QPalette::Dark));
    }
  };
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  cores(false);
  escreveCaixa(tabela->Codigo(), QStringLiteral("012"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 3);
  cores(true);
}

// Each return to the window from another of the main window's puts the list
// on its first row, and on the card the focus in the code box.
TEST_P(AssociacoesFluxo, EachReturnToTheWindowStartsAtTheFirstRowAndTheCode) {
  exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('012', 'ACP'), ('020', 'AIPAN'), ('031', 'ACIL')");
  abreDoMenu();
  auto *esta = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
  QMdiArea *area = esta->mdiArea();
  auto *outra = area->addSubWindow(new QLineEdit);
  outra->show();
  const auto volta = [&] {
    area->setActiveSubWindow(outra);
    QApplication::processEvents();
    area->setActiveSubWindow(esta);
    QApplication::processEvents();
  };
  tabela->Grelha()->setCurrentRow(2);
  volta();
  EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
  carrega("FICHA");
  caixa("EcrTxt_0")->setFocus();
  volta();
  EXPECT_TRUE(tabela->Codigo()->hasFocus());
}

// A code stored with a leading blank, as the look-up keeps it: the list's row
// opens its own record on the card, not a new card for the code without it.
TEST_P(AssociacoesFluxo, AListedCodeWithALeadingBlankOpensItsOwnRecord) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES (' 12', 'ACP'), ('020', 'AIPAN')");
  abreDoMenu();
  ASSERT_FALSE(tabela->FichaVisivel());
  for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
    if (tabela->Grelha()->text(i, QStringLiteral("CodAsso")).trimmed() == QLatin1String("12"))
      tabela->Grelha()->setCurrentRow(i);
  ASSERT_EQ(tabela->ValorColunaLista(QStringLiteral("DescAsso")).trimmed(), QStringLiteral("ACP"));
  carrega("FICHA");
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral(" 12"));
  EXPECT_EQ(tabela->Modo(), 3) << "the stored record, not a new one";
  EXPECT_EQ(caixa("EcrTxt_0")->text(), QStringLiteral("ACP"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// A move on the card reads whatever code the list's row holds: a row stored with an empty code is shown like
// any other, while a code box emptied by the clerk still gives a blank new card.
TEST_P(AssociacoesFluxo, AMoveOnTheCardReadsTheRowsCodeEvenAnEmptyOne) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('', 'Sem codigo'), ('012', 'ACP'), ('020', 'AIPAN')");
  abreDoMenu();
  ASSERT_EQ(lista("CodAsso"), (std::vector<std::string>{"", "012", "020"}));
  mostra(QStringLiteral("020"));
  carrega("MOVETOP");
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
  EXPECT_EQ(caixa("EcrTxt_0")->text(), QStringLiteral("Sem codigo"));
  EXPECT_EQ(tabela->Modo(), 3);
  carrega("MOVENEXT");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("012"));
  EXPECT_EQ(caixa("EcrTxt_0")->text(), QStringLiteral("ACP"));
  tabela->Codigo()->setFocus();
  escreveCaixa(tabela->Codigo(), QString());
  saiCaixa();
  EXPECT_EQ(tabela->Modo(), 4) << "a blank new card";
  EXPECT_TRUE(caixa("EcrTxt_0")->text().isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(AssociacoesFluxo, WithoutTheRightNothingOpens) {
  ScriptedDialogs dialogos;
  // The institutions' menu shown, for the unions.
  estado = utilizador({49, frmTab06Associacao::DireitoAssociacoes + 1});
  frmMain &m = cria();
  m.AjustaMenus(false);
  QAction *entrada = m.item(QStringLiteral("mnuOpTabInst"), 0);
  ASSERT_NE(entrada, nullptr);
  EXPECT_FALSE(entrada->isVisible());
  dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
  entrada->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
}

QV_INSTANTIATE_DB_TEST(AssociacoesFluxo);

} // namespace
