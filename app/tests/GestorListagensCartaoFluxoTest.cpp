// The listing manager's card as a clerk meets it: its one tab, the alert
// fields of a cleared card, and the texts stored as typed.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"

#include "listings/ListingsSchema.h"
#include "listings/manager/frm2004ListaGestor.h"
#include "listings/tests/GridToolsFixture.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>

using namespace mainteste;

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const int Numero = 20027;

class GestorListagensCartaoFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    ListingsSchema::registerSchema();
    if (!monta({"Listagens", "UserLista"}, frm2004ListaGestor::Classe, frm2004ListaGestor::Regista, {}))
      return;
    estado = supervisor();
  }
};

} // namespace

TEST_P(GestorListagensCartaoFluxo, AClearedCardLeavesTheAlertFieldsOpenUntilTheTickIsClicked) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, AlertaListagem, Registo) "
       "VALUES (50, 'Quotas', 1, 0, 0, '2001-01-01')");
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  const auto abertos = [&] {
    return std::pair{controlo<QPlainTextEdit>("EcrTxt_5")->isEnabled(),
                     controlo<QPlainTextEdit>("EcrTxt_6")->isEnabled()};
  };
  mostra(s("50"));
  EXPECT_EQ(abertos(), std::pair(false, false)) << "a listing that is no alert";
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), s("31"));
  saiCaixa();
  auto *alerta = controlo<QCheckBox>("EcrFlag_2");
  ASSERT_FALSE(alerta->isChecked());
  EXPECT_EQ(abertos(), std::pair(true, true)) << "the cleared card";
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
  ASSERT_EQ(tabela->Modo(), 6);
  auto *mensagem = controlo<QPlainTextEdit>("EcrTxt_6");
  ASSERT_TRUE(mensagem);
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
  mensagem->setPlainText(QString(200, QLatin1Char('m')));
  EXPECT_EQ(mensagem->toPlainText().size(), 150);
  // The expected result sits after the comparison, under its one caption.
  auto *comparacao = controlo<QComboBox>("Ecrlist_0");
  auto *resultado = controlo<QSpinBox>("EcrValor_0");
  ASSERT_TRUE(comparacao && resultado);
  QStringList legendas;
  for (QLabel *l : tabela->findChildren<QLabel *>()) {
    if (l->buddy() == comparacao)
      legendas << l->text();
    EXPECT_NE(l->buddy(), resultado) << l->text().toStdString();
  }
  EXPECT_EQ(legendas, QStringList{s(" Resultado esperado ")});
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
  const QString alerta = s("SELECT COUNT(*) FROM Quotas WHERE Tipo = 'A'");
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), s("Quotas d'Ouro"));
  controlo<QCheckBox>("EcrFlag_2")->setChecked(true);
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

QV_INSTANTIATE_DB_TEST(GestorListagensCartaoFluxo);
