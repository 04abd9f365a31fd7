// The rule window and the screen designer as a supervisor uses them, from
// the configuration menu of the real main window, on both engines: a rule
// written on the card and saved, its T-SQL tested and rolled back, exported
// and imported; the screen designer drawing employee screen 1 and saving it,
// a free screen tried from it; and what a clerk who is no supervisor may not
// do, refused where the action runs.
#include "TabelaFluxo.h"
#include "custom/ArquivoEcran.h"
#include "custom/CustomSchema.h"
#include "custom/TrocaRegras.h"
#include "custom/frm06BaseCfg.h"
#include "custom/frm06EditForm.h"
#include "custom/frm06RegraExp.h"
#include "custom/frm06Regras.h"
#include "forms/RecordWindow.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"
#include "shell/cls2004UserGab.h"
#include "tables/TablesSchema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace mainteste;

namespace {

class RegrasFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    CustomSchema::registerSchema();
    TablesSchema::registerSchema();
    if (!monta({"Regra", "Ecran", "Seccao"}, frm06Regras::Classe, frm06Regras::Regista, {}))
      return;
    registadas << QStringLiteral("frm06EditForm") << QStringLiteral("frm06BaseCfg");
    frm06EditForm::Regista();
    frm06BaseCfg::Regista();
    supervisorA(true);
  }
  void TearDown() override {
    supervisorA(false);
    TabelaFluxo::TearDown();
  }
  void supervisorA(bool sim) {
    estado = sim ? supervisor() : utilizador({});
    cls2004UserGab::atual().setSupervisor(sim);
  }
  int regras() { return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Regra")).toInt(); }
  void escolhe(const char *nome, int posicao) {
    auto *c = controlo<QComboBox>(nome);
    ASSERT_NE(c, nullptr);
    c->setFocus();
    c->setCurrentIndex(posicao);
  }
  void texto(const char *nome, const QString &t) {
    auto *p = controlo<QPlainTextEdit>(nome);
    ASSERT_NE(p, nullptr);
    p->setFocus();
    p->setPlainText(t);
  }
};

TEST_P(RegrasFluxo, ASupervisorWritesARuleTestsItAndMovesItThroughAFile) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Regras"));
  // An empty register opens on a blank card waiting for a new code.
  if (tabela->Tecla(QStringLiteral("NOVO"))->isEnabled())
    carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("2/1"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Salario maximo"));
  saiCaixa();
  escolhe("EcrList_3", 0);
  texto("EcrTxt_1", QStringLiteral("SELECT * FROM Seccao WHERE IdSeccao = ![I] AND CodSeccao = 'X'"));
  escolhe("EcrList_0", 0);
  escolhe("EcrList_5", 1);
  texto("EcrTxt_3", QStringLiteral("Não pode"));
  controlo<QCheckBox>("EcrFlag_0")->setChecked(true);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(regras(), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT LocalRegra * 1000 + OrdemRegra FROM Regra")).toInt(), 2001);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT TSQLRegra FROM Regra")).toString(),
            QStringLiteral("SELECT * FROM Seccao WHERE IdSeccao = ![I] AND CodSeccao = ´X´"))
      << "stored with the program's apostrophe";
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ControloUser FROM Regra")).toString(), QStringLiteral("RUI"));

  // The T-SQL test: run, always rolled back, here a delete of every rule.
  texto("EcrTxt_1", QStringLiteral("DELETE FROM Regra"));
  dialogos.answer(true, QStringLiteral("Não tem parametro para pesquisa pelo ID. Continua?"));
  dialogos.acknowledgeExactly(QStringLiteral("Comando verificado com sucesso."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  barra("SQL", "FICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 1) << "the test changed nothing";
  texto("EcrTxt_1", QStringLiteral("SELECT * FROM TabelaQueNaoExiste WHERE Id = ![I]"));
  dialogos.answerError(false, QStringLiteral("Comando Inválido. Verifique informações do Sistema."));
  barra("SQL", "FICHA");
  EXPECT_EQ(dialogos.pending(), 0);

  // A number that is no rule's is refused naming why; nothing written.
  carrega("ANULAR");
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("2/0"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Sem ordem"));
  saiCaixa();
  dialogos.acknowledge(QStringLiteral("Número de ordem na regra tem de ser superior a zero."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 1);

  // The rule's listing is refused while the card is being edited; a listing the database lacks is told.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outro"));
  saiCaixa();
  dialogos.acknowledgeExactly(QStringLiteral("Registo está em edição."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  barra("IMPREGRA", "OUTROS");
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("ANULAR");
  mostra(QStringLiteral("2/1"));
  dialogos.acknowledge(QStringLiteral("99010"));
  barra("IMPREGRA", "OUTROS");
  dialogos.acknowledge(QStringLiteral("99020"));
  barra("IMPLISTA", "OUTROS");
  EXPECT_EQ(dialogos.pending(), 0);

  // Out through a file, removed, back in: the same rule.
  QVector<TrocaRegras::Regra> antes, depois;
  QString erro;
  ASSERT_TRUE(TrocaRegras::LeBase(*ligacao, antes, erro));
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("regras.qvr"));
  ASSERT_TRUE(TrocaRegras::Exporta(ficheiro, antes, erro));
  exec("DELETE FROM Regra");
  QVector<TrocaRegras::Regra> lidas;
  ASSERT_TRUE(TrocaRegras::LeFicheiro(ficheiro, lidas, erro));
  int feitas = 0;
  ASSERT_TRUE(TrocaRegras::Importa(*ligacao, lidas, QStringLiteral("RUI"), QDate(2026, 3, 1), feitas, erro));
  ASSERT_TRUE(TrocaRegras::LeBase(*ligacao, depois, erro));
  ASSERT_EQ(depois.size(), 1);
  EXPECT_EQ(depois[0].colunas, antes[0].colunas);
}

TEST_P(RegrasFluxo, TheRulesListingsHaveASideBarGroupOfTheirOwn) {
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  QStringList grupos;
  for (const ButtonBarGroup &g : tabela->Barra()->groups())
    grupos << g.caption;
  EXPECT_EQ(grupos, (QStringList{QStringLiteral("Ficha"), QStringLiteral("Consultas"), QStringLiteral("Lista")}));
  const ButtonBarGroup *c = tabela->Barra()->group(QStringLiteral("OUTROS"));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->items.size(), 2);
  EXPECT_EQ(c->items[0].caption, QStringLiteral("Pré-Visualizar Regra"));
  EXPECT_EQ(c->items[1].caption, QStringLiteral("Lista de Regras"));
  const ButtonBarGroup *l = tabela->Barra()->group(QStringLiteral("LISTA"));
  ASSERT_NE(l, nullptr);
  EXPECT_NE(tabela->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("EXPORTAR")), nullptr);
  EXPECT_NE(tabela->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("GRUPO")), nullptr);
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("IMPREGRA")), nullptr);
}

TEST_P(RegrasFluxo, TheExchangeWindowsMoveOnlyTheTickedRules) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (2, 1, 'Uma', 1, 'SELECT "
       "1')");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (2, 2, 'Duas', 1, "
       "'SELECT 2')");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (501, 1, 'Livre', 1, "
       "'SELECT 3')");
  auto clica = [](QWidget *w, const char *nome) {
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isEnabled()) << nome;
    b->click();
  };
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("regras.qvr"));
  {
    frm06RegraExp e(&*ligacao);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Exportar Regras"));
    QListWidget *l = e.ListaRegras();
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->item(0)->text(), QStringLiteral("Remunerações/0001 - Uma"));
    EXPECT_EQ(l->item(2)->text(), QStringLiteral("0501/0001 - Livre"));
    l->item(0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(e.OKButton()->isEnabled()) << "no destination yet";
    e.EscolheDestino(ficheiro);
    EXPECT_TRUE(e.OKButton()->isEnabled());
    clica(&e, "btSel_1");
    EXPECT_FALSE(e.OKButton()->isEnabled()) << "nothing ticked";
    clica(&e, "btSel_0");
    l->item(1)->setCheckState(Qt::Unchecked);
    dialogos.acknowledgeExactly(QStringLiteral("Exportação de regras concluída com sucesso."),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    clica(&e, "OKButton");
    EXPECT_EQ(dialogos.pending(), 0);
  }
  QVector<TrocaRegras::Regra> lidas;
  QString erro;
  ASSERT_TRUE(TrocaRegras::LeFicheiro(ficheiro, lidas, erro)) << erro.toStdString();
  ASSERT_EQ(lidas.size(), 2);
  EXPECT_EQ(lidas[0].descricao(), QStringLiteral("Uma"));
  EXPECT_EQ(lidas[1].descricao(), QStringLiteral("Livre"));

  exec("DELETE FROM Regra");
  frm06RegraImp i(&*ligacao);
  EXPECT_EQ(i.ListaRegras()->count(), 0);
  ASSERT_TRUE(i.AbreFicheiro(ficheiro));
  ASSERT_EQ(i.ListaRegras()->count(), 2);
  EXPECT_FALSE(i.OKButton()->isEnabled()) << "a fresh list has no ticked line";
  i.ListaRegras()->item(1)->setCheckState(Qt::Checked);
  // A clerk who is no supervisor imports nothing.
  supervisorA(false);
  dialogos.acknowledge(QStringLiteral("Operação reservada para supervisores."));
  clica(&i, "OKButton");
  EXPECT_EQ(regras(), 0);
  supervisorA(true);
  dialogos.answer(false, QStringLiteral("Confirma a importação das regras seleccionadas."));
  clica(&i, "OKButton");
  EXPECT_EQ(regras(), 0);
  dialogos.answer(true, QStringLiteral("Confirma a importação das regras seleccionadas."));
  dialogos.acknowledge(QStringLiteral("Importação de regras concluída com sucesso."));
  clica(&i, "OKButton");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(regras(), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT LocalRegra * 1000 + OrdemRegra FROM Regra")).toInt(), 501001);
  // A file of another kind is told and lists nothing.
  const QString outro = pasta.filePath(QStringLiteral("outro.qvr"));
  {
    QFile f(outro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"tipo\": \"Outra coisa\"}");
  }
  dialogos.acknowledge(QString());
  EXPECT_FALSE(i.AbreFicheiro(outro));
  EXPECT_EQ(i.ListaRegras()->count(), 0);
  EXPECT_FALSE(i.OKButton()->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(RegrasFluxo, AClerkWhoIsNoSupervisorWritesAndTestsNoRule) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, TSQLRegra) VALUES (2, 1, 'Uma', 1, "
       "'DELETE FROM Seccao')");
  abreDoMenu("mnuCFGGeral", 7, "&Regras");
  supervisorA(false);
  mostra(QStringLiteral("2/1"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outra"));
  saiCaixa();
  dialogos.acknowledge(QStringLiteral("Operação reservada para supervisores."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescRegra FROM Regra")).toString(), QStringLiteral("Uma"));
  dialogos.acknowledge(QStringLiteral("Operação reservada para supervisores."));
  barra("SQL", "FICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  // The designer too refuses to save for him.
  frm06EditForm d;
  d.EscolheTipo(1);
  d.AdicionaControlo(QStringLiteral("TXT"), QRect(120, 120, 1500, 300));
  dialogos.acknowledge(QStringLiteral("Operação reservada para supervisores."));
  EXPECT_FALSE(d.GravarEcran());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ecran")).toInt(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(RegrasFluxo, TheDesignerDrawsEmployeeScreenOneAndTriesAFreeScreen) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.resize(1024, 768);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  QAction *entrada = m.item(QStringLiteral("mnuCFGGeral"), 8);
  ASSERT_NE(entrada, nullptr);
  EXPECT_EQ(entrada->text(), QStringLiteral("Ecrãs de &Trabalho"));
  entrada->trigger();
  QApplication::processEvents();
  auto *d = m.findChild<frm06EditForm *>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Editor de Ecrãs de Dados"));
  d->ListaEcras()->setCurrentIndex(1); // "Funcionarios"
  EXPECT_EQ(d->NumEcran(), 1);
  struct Controlo {
    const char *tipo, *coluna;
  };
  const Controlo controlos[] = {
      {"TXT", "Apelido"}, {"NUM", "Calcado"}, {"DATA", "Exame"}, {"FLAG", "Carta"}, {"COMBO", "Seccao"}};
  for (const Controlo &c : controlos) {
    const int id =
        d->AdicionaControlo(QString::fromLatin1(c.tipo), QRect(1500, 120 + 420 * int(&c - controlos), 2500, 315));
    ASSERT_GT(id, 0);
    // The column typed in the property panel, as the supervisor types it.
    auto *editor = qobject_cast<QLineEdit *>(d->Painel()->Editor(QStringLiteral("CAMPO/COLUNA")));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, QString::fromLatin1(c.coluna));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  d->MudaPropriedade(QStringLiteral("TABELA"), QStringLiteral("Seccao"));
  d->MudaPropriedade(QStringLiteral("COLUNA ID"), QStringLiteral("IdSeccao"));
  d->MudaPropriedade(QStringLiteral("COLUNA 1"), QStringLiteral("DescSeccao"));
  // A control dragged outside the screen is refused at the save.
  d->MudaPropriedade(QStringLiteral("ESQUERDA"), 9000);
  dialogos.acknowledge(QStringLiteral("fora do ecrã"));
  EXPECT_FALSE(d->GravarEcran());
  d->MudaPropriedade(QStringLiteral("ESQUERDA"), 1500);
  ASSERT_TRUE(d->GravarEcran());
  Cls06EFObjCampo lida;
  int tipo = -1;
  QString erro;
  ASSERT_TRUE(ArquivoEcran::Le(*ligacao, 1, lida, tipo, erro)) << erro.toStdString();
  EXPECT_EQ(tipo, 0);
  ASSERT_EQ(lida.campos.size(), 5);
  EXPECT_EQ(lida.campos[0].Coluna, QStringLiteral("Apelido"));
  EXPECT_EQ(lida.campos[4].SQLTable, QStringLiteral("Seccao"));
  dialogos.acknowledge(QStringLiteral("Este tipo de ecrã não pode ser testado neste local"));
  d->TestarEcra();

  // A free screen of the sections, saved and tried.
  d->ListaEcras()->setCurrentIndex(5);
  d->findChild<QSpinBox *>(QStringLiteral("RecCodigo"))->setValue(3);
  d->findChild<QLineEdit *>(QStringLiteral("RecTxt_0"))->setText(QStringLiteral("Seccao"));
  d->findChild<QLineEdit *>(QStringLiteral("RecTxt_1"))->setText(QStringLiteral("IdSeccao"));
  d->findChild<QLineEdit *>(QStringLiteral("RecTxt_5"))->setText(QStringLiteral("Secções"));
  d->AdicionaControlo(QStringLiteral("COD"), QRect(120, 120, 1000, 300));
  d->MudaPropriedade(QStringLiteral("CAMPO/COLUNA"), QStringLiteral("CodSeccao"));
  d->AdicionaControlo(QStringLiteral("DESC"), QRect(1200, 120, 3000, 300));
  d->MudaPropriedade(QStringLiteral("CAMPO/COLUNA"), QStringLiteral("DescSeccao"));
  ASSERT_TRUE(d->GravarEcran());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT TipoEcran FROM Ecran WHERE NumEcran = 10003")).toInt(), 1);
  d->TestarEcra();
  QApplication::processEvents();
  auto *teste = m.findChild<frm06BaseCfg *>();
  ASSERT_NE(teste, nullptr);
  ASSERT_NE(teste->Janela(), nullptr);
  EXPECT_EQ(teste->Janela()->windowTitle(), QStringLiteral("Secções"));
  // Out to a screen file and back.
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("seccoes.CFE"));
  ASSERT_TRUE(d->Exportar(ficheiro));
  exec("DELETE FROM Ecran");
  ASSERT_TRUE(d->Importar(ficheiro));
  ASSERT_TRUE(d->GravarEcran());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ecran WHERE NumEcran = 10003")).toInt(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(RegrasFluxo);

} // namespace
