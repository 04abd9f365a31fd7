// The listing manager's card as a clerk meets it: its one tab, the alert
// fields of a cleared card, the texts stored as typed, and the editor of an
// external command it opens.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"

#include "core/Sessao.h"
#include "listings/ListingsSchema.h"
#include "listings/cls2004ListaProp.h"
#include "listings/manager/frm2004ListaGestor.h"
#include "listings/tests/GridToolsFixture.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

using namespace mainteste;

namespace {

// The literals here carry accents ("Número:", "à listagem"), so they are decoded as UTF-8; read as
// Latin-1, each accented letter would become two characters and the comparisons with the card's
// texts would fail.
QString s(const char *t) {
  return QString::fromUtf8(t);
}

// The number typed for a new listing; it must not be in Listagens when a case begins, or the card
// would not reach mode 6 as a new one.
const int Numero = 20027;

// Each case starts from a mounted Listagens and UserLista and acts as a supervisor.
class GestorListagensCartaoFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    // monta is handed table names only, so the schema that describes them is registered before it.
    ListingsSchema::registerSchema();
    if (!monta({"Listagens", "UserLista"}, frm2004ListaGestor::Classe, frm2004ListaGestor::Regista, {}))
      return;
    estado = supervisor();
  }
};

} // namespace

TEST_P(GestorListagensCartaoFluxo, AClearedCardLeavesTheAlertFieldsOpenUntilTheTickIsClicked) {
  ScriptedDialogs dialogos;
  // AlertaListagem is 0, which is what closes both alert fields when listing 50 is shown. Seeing
  // them closed first proves that the cleared card opens them, rather than finding them still open
  // from the start.
  exec("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, AlertaListagem, Registo) "
       "VALUES (50, 'Quotas', 1, 0, 0, '2001-01-01')");
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  // Both fields are looked up and read afresh at each call, as the pair (EcrTxt_5, EcrTxt_6), so
  // one comparison covers the alert's SQL and its message.
  const auto abertos = [&] {
    return std::pair{controlo<QPlainTextEdit>("EcrTxt_5")->isEnabled(),
                     controlo<QPlainTextEdit>("EcrTxt_6")->isEnabled()};
  };
  mostra(s("50"));
  EXPECT_EQ(abertos(), std::pair(false, false)) << "a listing that is no alert";
  carrega("NOVO");
  // Only 50 is stored, so 31 is a free number and the card stays a new one.
  escreveCaixa(tabela->Codigo(), s("31"));
  saiCaixa();
  auto *alerta = controlo<QCheckBox>("EcrFlag_2");
  ASSERT_FALSE(alerta->isChecked());
  EXPECT_EQ(abertos(), std::pair(true, true)) << "the cleared card";
  // click() emits clicked as a user's click does, while setChecked() would emit only toggled. The
  // first click leaves the fields as they were, (true, true); it is the second that shows the tick
  // now governs them.
  alerta->click();
  EXPECT_EQ(abertos(), std::pair(true, true)) << "ticked";
  alerta->click();
  EXPECT_EQ(abertos(), std::pair(false, false)) << "unticked";
}

// One tab, "Ge&ral", holds the whole card under the number "Número:": the rights list and the alert
// among the rest; the alert message is a box of lines that keeps 150 characters.
TEST_P(GestorListagensCartaoFluxo, TheCardIsOneTabAndTheAlertMessageKeepsItsLength) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QString::number(Numero));
  saiCaixa();
  // Mode 6 is the card with a new number taken; the cases expect mode 3 once GRAVAR has succeeded.
  ASSERT_EQ(tabela->Modo(), 6);
  auto *mensagem = controlo<QPlainTextEdit>("EcrTxt_6");
  ASSERT_TRUE(mensagem);
  // A page of a QTabWidget is not its direct child, so the search climbs parent by parent. If no
  // tab widget is found the loop ends on null, the cast gives null and the ASSERT stops the case.
  QWidget *separadores = controlo<QLineEdit>("EcrTxt_0")->parentWidget();
  while (separadores && !qobject_cast<QTabWidget *>(separadores))
    separadores = separadores->parentWidget();
  auto *pastas = qobject_cast<QTabWidget *>(separadores);
  ASSERT_TRUE(pastas);
  EXPECT_EQ(pastas->count(), 1);
  EXPECT_EQ(pastas->tabText(0), s("Ge&ral"));
  // The number's caption, and the hint that a click on it renumbers.
  auto *legenda = controlo<QLabel>("lblCodigo");
  EXPECT_EQ(legenda->text(), s("Número:"));
  EXPECT_EQ(legenda->toolTip(), s("Clique para alterar código"));
  for (const char *c : {"ListUsers", "ListPrinter", "EcrFlag_2", "EcrTxt_6"})
    EXPECT_TRUE(pastas->widget(0)->isAncestorOf(tabela->findChild<QWidget *>(s(c)))) << c;
  EXPECT_EQ(mensagem->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  // QPlainTextEdit has no length limit of its own, so the card has to cut the text. Setting it
  // from code shows the cut is not tied to key presses: 200 characters go in and 150 stay.
  mensagem->setPlainText(QString(200, QLatin1Char('m')));
  EXPECT_EQ(mensagem->toPlainText().size(), 150);
  // The expected result sits after the comparison, under its one caption.
  auto *comparacao = controlo<QComboBox>("Ecrlist_0");
  auto *resultado = controlo<QSpinBox>("EcrValor_0");
  ASSERT_TRUE(comparacao && resultado);
  // Captions are matched by their buddy. Comparing the whole list proves that exactly one label
  // belongs to the comparison, and the check inside the loop that none belongs to the result.
  QStringList legendas;
  for (QLabel *l : tabela->findChildren<QLabel *>()) {
    if (l->buddy() == comparacao)
      legendas << l->text();
    EXPECT_NE(l->buddy(), resultado) << l->text().toStdString();
  }
  EXPECT_EQ(legendas, QStringList{s(" Resultado esperado ")});
  // x() is relative to the parent, so the next comparison means something only when both boxes
  // share one.
  EXPECT_EQ(resultado->parentWidget(), comparacao->parentWidget());
  EXPECT_GT(resultado->x(), comparacao->x());
}

// The listing's texts are stored as typed, an apostrophe included, and shown
// back so; the alert's SQL too, its quotes being the command's own.
TEST_P(GestorListagensCartaoFluxo, TheNameIsStoredWithTheAccentAndTheAlertSqlAsTyped) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QString::number(Numero));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  // Both this text and the name below hold an apostrophe, which would end an SQL literal early if
  // it were pasted unescaped into the save's statement.
  const QString alerta = s("SELECT COUNT(*) FROM Quotas WHERE Tipo = 'A'");
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), s("Quotas d'Ouro"));
  controlo<QCheckBox>("EcrFlag_2")->setChecked(true);
  // Fetched as a plain QWidget because either kind of text box is accepted below.
  auto *sql = tabela->findChild<QWidget *>(s("EcrTxt_5"));
  ASSERT_NE(sql, nullptr);
  if (auto *t = qobject_cast<QPlainTextEdit *>(sql))
    t->setPlainText(alerta);
  else if (auto *t = qobject_cast<QTextEdit *>(sql))
    t->setPlainText(alerta);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.shown().isEmpty() ? "" : dialogos.shown().last().text.toStdString());
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, s("SELECT DescListagem, SQLListagem FROM Listagens WHERE NumListagem = ?"), {Numero}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString().trimmed(), s("Quotas d'Ouro"));
  EXPECT_EQ(q.value(1).toString().trimmed(), alerta);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), s("Quotas d'Ouro"));

  carrega("LISTAR");
  LayoutGrid *lista = tabela->Grelha();
  ASSERT_GE(lista->rowCount(), 1);
  // The first function opens the filter dialog and the second works it while it is open. "Ouro" is
  // the part of the name after the apostrophe, so the filter must find the text as stored.
  fluxo::modal([&] { carrega("FILTRAR"); },
               [&](QWidget *d) {
                 gridtools::pick(d, s("cbfield_0"), s("Listagem"));
                 gridtools::pick(d, s("Operador_0"), s("Contem "));
                 auto *caixa = gridtools::child<QLineEdit>(d, s("txtValor_0"));
                 ASSERT_NE(caixa, nullptr);
                 caixa->setFocus();
                 caixa->clear();
                 gridtools::typeText(caixa, s("Ouro"));
                 gridtools::click(d, s("botao_0"));
               });
  ASSERT_EQ(lista->rowCount(), 1);
  EXPECT_EQ(lista->text(0, s("NumListagem")).trimmed(), QString::number(Numero));
}

// An external command's editor, opened from the card: active, it makes the
// general help the application's; the help key stands apart on its tool bar;
// Escape after an edit asks nothing and leaves nothing. A password given with
// blanks around it is stored as the listing keeps a password (its first 8
// characters without them), and the lock then takes only that text, exactly.
TEST_P(GestorListagensCartaoFluxo, TheCommandEditorIsUnderTheGeneralHelpAndItsLockTakesThePasswordExactly) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QString::number(Numero));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), s("Exporta"));
  // Entry 2 makes the listing an external command, which is why "btEditar" later opens
  // frm2004ListaCmd.
  controlo<QComboBox>("Ecrlist_2")->setCurrentIndex(2);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.shown().isEmpty() ? "" : dialogos.shown().last().text.toStdString());
  // Reads the command from the database, not from the card. If the stored block cannot be read, p
  // keeps its defaults and the comparison fails without dereferencing an empty result.
  const auto guardado = [&] {
    auto d = DefinitionContainer::fromBlock(
        ligacao->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = %1").arg(Numero)).toByteArray());
    cls2004ListaProp p;
    if (d)
      p.LoadDadosListagem(*d);
    return p.cmdSQL();
  };
  const QString ajudaAntes = DialogService::currentHelpFile(), geralAntes = Sessao::atual().AjudaGeral;
  // The help file and AjudaGeral outlive the case; the guard puts them back even when an ASSERT
  // returns early, so later cases do not inherit them.
  const auto repoe = qScopeGuard([&] {
    DialogService::setCurrentHelpFile(ajudaAntes);
    Sessao::atual().AjudaGeral = geralAntes;
  });
  Sessao::atual().AjudaGeral = s("CVGeralHelp.chm");
  // Starts on another name, so the change to CVGeralHelp.chm can only come from activating the
  // editor.
  DialogService::setCurrentHelpFile(s("Produto.chm"));
  fluxo::modal([&] { controlo<QPushButton>("btEditar")->click(); },
               [&](QWidget *w) {
                 // A failed ASSERT in here leaves only this function; the case itself goes on.
                 ASSERT_EQ(w->objectName(), s("frm2004ListaCmd"));
                 w->activateWindow();
                 // Activation arrives through the event loop, so the name is waited for.
                 EXPECT_TRUE(QTest::qWaitFor([] { return DialogService::currentHelpFile() == s("CVGeralHelp.chm"); }))
                     << DialogService::currentHelpFile().toStdString();
                 QStringList barra;
                 for (QAction *a : fluxo::controlo<QToolBar>(w, s("TBar"))->actions())
                   barra << (a->isSeparator() ? s("|") : a->objectName());
                 EXPECT_EQ(barra, (QStringList{s("GRAVAR"), s("ANULAR"), s("|"), s("HELP")}));
                 auto *cmd = fluxo::controlo<QPlainTextEdit>(w, s("TxtCmd"));
                 cmd->setPlainText(s("outro.exe {USER}"));
                 // The count is taken after the edit and before Escape, so any question Escape
                 // raised would show as a difference.
                 const qsizetype vistas = dialogos.shown().size();
                 QTest::keyClick(cmd, Qt::Key_Escape);
                 EXPECT_TRUE(w->isVisible());
                 EXPECT_EQ(dialogos.shown().size(), vistas);
                 fluxo::controlo<QPushButton>(w, s("btSenha"))->click();
                 fluxo::controlo<QLineEdit>(w, s("txtSenha"))->setText(s(" ab "));
                 fluxo::controlo<QLineEdit>(w, s("txtConf"))->setText(s(" ab "));
                 // Scripted before the click, because the message appears while the click is still
                 // running.
                 dialogos.acknowledge(s("SENHA ALTERADA COM SUCESSO."));
                 fluxo::controlo<QPushButton>(w, s("Botao_0"))->click();
                 fluxo::controlo<QPushButton>(w, s("OKButton"))->click();
               });
  // The editor's OK only changes the card; this save writes the command to the table.
  carrega("GRAVAR");
  EXPECT_EQ(guardado(), s("outro.exe {USER}"));
  fluxo::modal([&] { controlo<QPushButton>("btEditar")->click(); },
               [&](QWidget *w) {
                 ASSERT_TRUE(fluxo::controlo<QLineEdit>(w, s("txtSenha"))->isVisible());
                 // Each differs from " ab " in one respect: no blanks, no leading blank, or
                 // capitals.
                 for (const char *errada : {"ab", "ab ", " AB "}) {
                   fluxo::controlo<QLineEdit>(w, s("txtSenha"))->setText(s(errada));
                   dialogos.acknowledge(s("Senha de Acesso à listagem é Incorrecta"));
                   fluxo::controlo<QPushButton>(w, s("Botao_0"))->click();
                   EXPECT_TRUE(fluxo::controlo<QLineEdit>(w, s("txtSenha"))->isVisible()) << errada;
                 }
                 // Three wrong: the fourth "Confirmar" closes, right or not.
                 fluxo::controlo<QLineEdit>(w, s("txtSenha"))->setText(s(" ab "));
                 fluxo::controlo<QPushButton>(w, s("Botao_0"))->click();
               });
  // Nothing pending means that each of the three refusals was really shown.
  EXPECT_EQ(dialogos.pending(), 0);
  // The fourth try above closes whatever is typed, so it proves nothing about the password. Here
  // it is given at the first try, and the visible command box shows that the lock opened.
  fluxo::modal([&] { controlo<QPushButton>("btEditar")->click(); },
               [&](QWidget *w) {
                 // The password as it was set, its blanks included.
                 fluxo::controlo<QLineEdit>(w, s("txtSenha"))->setText(s(" ab "));
                 fluxo::controlo<QPushButton>(w, s("Botao_0"))->click();
                 EXPECT_TRUE(fluxo::controlo<QPlainTextEdit>(w, s("TxtCmd"))->isVisible());
                 fluxo::controlo<QPushButton>(w, s("CancelButton"))->click();
               });
  EXPECT_EQ(dialogos.pending(), 0);
}

// Without this the TEST_P cases above have no database parameter and do not run.
QV_INSTANTIATE_DB_TEST(GestorListagensCartaoFluxo);
