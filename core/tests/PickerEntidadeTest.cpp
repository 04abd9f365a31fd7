// The entity picker of listing parameters and the screen picker, driven as a
// user would: typing a search, pressing F5, choosing a row, abandoning.
#include "FormKitBaseTeste.h"
#include "core/EscolhaParametro.h"
#include "core/SelEcra.h"
#include "core/frm20Seltem.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace CV2004RotinasBase;

namespace {

const char *DefinicaoRendimento =
    "Pesquisar tipo de rendimento...;CodRend;CodRend;CodRend|ObsRend;Código|Notas;"
    "<CodRend|Código|1200><ObsRend|Notas|5500>;SELECT CodRend, ObsRend FROM TipoRendimento ";

TEST(PickerDefinicao, SplitsSevenItemsIntoTheParameterRecord) {
  QVector<SeleccaoParametro> regs;
  QString def = QStringLiteral("  Título ; Saida;Ordem ;A|B;Um|Dois;<A>;SELECT A FROM T;extra;mais  ");
  CarregaSeleccaoParametro(regs, 3, def);
  ASSERT_EQ(regs.size(), 4);
  const SeleccaoParametro &r = regs[3];
  EXPECT_TRUE(r.TemSeleccao);
  EXPECT_EQ(r.NomeEcran, QStringLiteral("Título "));
  EXPECT_EQ(r.SaidaColuna, QStringLiteral("Saida"));
  EXPECT_EQ(r.OrdemColuna, QStringLiteral("Ordem "));
  EXPECT_EQ(r.PesquisaColuna, QStringLiteral("A|B"));
  EXPECT_EQ(r.PesquisaDesign, QStringLiteral("Um|Dois"));
  EXPECT_EQ(r.ListaColunas, QStringLiteral("<A>"));
  EXPECT_EQ(r.SQLLista, QStringLiteral("SELECT A FROM T"));
  EXPECT_TRUE(def.isEmpty());
  EXPECT_FALSE(regs[1].TemSeleccao);

  QString cinco = QStringLiteral("T;S;O;P;D");
  CarregaSeleccaoParametro(regs, 1, cinco);
  EXPECT_TRUE(regs[1].TemSeleccao);
  EXPECT_TRUE(regs[1].ListaColunas.isEmpty());
  EXPECT_TRUE(regs[1].SQLLista.isEmpty());

  QString vazia = QStringLiteral("   ");
  CarregaSeleccaoParametro(regs, 2, vazia);
  EXPECT_FALSE(regs[2].TemSeleccao);
}

class Picker : public FormKitBase {
protected:
  void SetUp() override {
    FormKitBase::SetUp();
    if (IsSkipped())
      return;
    TableDef t;
    t.name = QStringLiteral("TipoRendimento");
    t.col(QStringLiteral("CodRend"), ColumnType::Text, 2).col(QStringLiteral("ObsRend"), ColumnType::Text, 100);
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t));
    const QList<QVariantList> linhas{{"H", "Pensões"},     {"A", "Trabalho dependente"},
                                     {"B", "Empresarial"}, {"Z", "Alimentação"},
                                     {"E", "Capitais"},    {"X", ""}};
    for (const auto &l : linhas)
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO TipoRendimento VALUES (?, ?)"), l));
    QString def = QString::fromUtf8(DefinicaoRendimento);
    CarregaSeleccaoParametro(regs, 1, def);
  }
  void prepara(frm20Seltem &f, const QString &valor = QString()) {
    const SeleccaoParametro &r = regs[1];
    f.EcranNome = r.NomeEcran;
    f.SaidaColuna = r.SaidaColuna;
    f.OrdemColuna = r.OrdemColuna;
    f.PesquisaColuna = r.PesquisaColuna;
    f.PesquisaDesign = r.PesquisaDesign;
    f.ListaColunas = r.ListaColunas;
    f.SQLLista = r.SQLLista;
    f.ValorIN = valor;
    f.AdoCn = conn.get();
  }
  static QStringList coluna(LayoutGrid *g, const QString &chave) {
    g->fetchAll();
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
      r << g->text(i, chave);
    return r;
  }
  QVector<SeleccaoParametro> regs;
};

TEST_P(Picker, IncomeTypePickerListsSearchesAndChooses) {
  frm20Seltem f;
  prepara(f);
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisar tipo de rendimento..."));
  EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), f.windowTitle());
  auto *edit = f.findChild<QLineEdit *>(QStringLiteral("EditNome"));
  auto *lista = f.findChild<QComboBox *>(QStringLiteral("ListPesq"));
  EXPECT_EQ(edit->text(), QStringLiteral("*"));
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->itemText(0), QStringLiteral("Código"));
  EXPECT_EQ(lista->itemText(1), QStringLiteral("Notas"));
  EXPECT_EQ(coluna(f.grelha(), QStringLiteral("CodRend")), (QStringList{"A", "B", "E", "H", "X", "Z"}));
  const GridColumn cod = f.grelha()->column(QStringLiteral("CodRend"));
  EXPECT_EQ(cod.caption, QStringLiteral("Código"));
  EXPECT_EQ(cod.width, 1200);
  EXPECT_EQ(f.grelha()->column(QStringLiteral("ObsRend")).width, 5500);

  // Typing A* with Notas chosen and pressing F5: the notes that begin with A.
  lista->setCurrentIndex(1);
  edit->setFocus();
  edit->setText(QStringLiteral("a*"));
  QTest::keyClick(edit, Qt::Key_F5);
  EXPECT_EQ(coluna(f.grelha(), QStringLiteral("CodRend")), QStringList{"Z"});

  // Without wildcards the whole value must match.
  edit->setText(QStringLiteral("Capitais"));
  f.findChild<QPushButton *>(QStringLiteral("Botao_2"))->click();
  EXPECT_EQ(coluna(f.grelha(), QStringLiteral("CodRend")), QStringList{"E"});

  f.grelha()->setCurrentRow(0);
  f.findChild<QPushButton *>(QStringLiteral("Botao_0"))->click();
  EXPECT_TRUE(f.bSelelecionou);
  EXPECT_EQ(f.SaidaValor, QStringLiteral("E"));
  EXPECT_FALSE(f.isVisible());
}

TEST_P(Picker, CurrentValueStartsTheSearchAndApostropheIsStoredForm) {
  frm20Seltem f;
  prepara(f, QStringLiteral("H"));
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(coluna(f.grelha(), QStringLiteral("CodRend")), QStringList{"H"});
  ScriptedDialogs dialogos; // no error expected
  auto *edit = f.findChild<QLineEdit *>(QStringLiteral("EditNome"));
  edit->setText(QStringLiteral("d'x*"));
  EXPECT_TRUE(f.CarregaLista());
  EXPECT_EQ(f.grelha()->rowCount(), 0);
  // Enter moves on instead of reaching the control.
  edit->setFocus();
  QApplication::processEvents();
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(edit->hasFocus());
  // Escape in the search box, the search columns or on a button leaves the picker open.
  for (QWidget *w : std::initializer_list<QWidget *>{edit, f.findChild<QComboBox *>(QStringLiteral("ListPesq")),
                                                     f.findChild<QPushButton *>(QStringLiteral("Botao_0"))}) {
    ASSERT_NE(w, nullptr);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << w->objectName().toStdString();
  }
  // Escape in the grid abandons.
  QTest::keyClick(f.grelha()->tableView(), Qt::Key_Escape);
  EXPECT_FALSE(f.bSelelecionou);
  EXPECT_FALSE(f.isVisible());
}

TEST_P(Picker, SearchColumnsAndGridColumnsFromTheDefinition) {
  frm20Seltem f;
  prepara(f);
  f.PesquisaColuna = QStringLiteral("CodRend | ObsRend");
  f.PesquisaDesign = QStringLiteral("Código|Notas|Extra");
  f.ListaColunas = QStringLiteral(" <CodRend>  <ObsRend|Notas|0> ");
  f.Abrir();
  auto *lista = f.findChild<QComboBox *>(QStringLiteral("ListPesq"));
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->itemText(1), QStringLiteral("Notas|Extra"));
  const GridColumn cod = f.grelha()->column(QStringLiteral("CodRend"));
  EXPECT_EQ(cod.caption, QStringLiteral("CodRend"));
  EXPECT_EQ(cod.width, 1000);
  EXPECT_TRUE(cod.visible);
  EXPECT_FALSE(f.grelha()->column(QStringLiteral("ObsRend")).visible);

  // No search columns but an order: the search controls are hidden.
  frm20Seltem semPesquisa;
  prepara(semPesquisa);
  semPesquisa.PesquisaColuna.clear();
  semPesquisa.PesquisaDesign.clear();
  semPesquisa.OrdemColuna = QStringLiteral("ObsRend DESC");
  semPesquisa.show();
  QApplication::processEvents();
  EXPECT_FALSE(semPesquisa.findChild<QLineEdit *>(QStringLiteral("EditNome"))->isVisible());
  EXPECT_FALSE(semPesquisa.findChild<QComboBox *>(QStringLiteral("ListPesq"))->isVisible());
  EXPECT_FALSE(semPesquisa.findChild<QPushButton *>(QStringLiteral("Botao_2"))->isVisible());
  EXPECT_EQ(coluna(semPesquisa.grelha(), QStringLiteral("CodRend")).first(), QStringLiteral("A"));
  // F5 loads the rows again there too.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO TipoRendimento VALUES ('C', 'Zz novo')")));
  semPesquisa.grelha()->tableView()->setFocus();
  QTest::keyClick(semPesquisa.grelha()->tableView(), Qt::Key_F5);
  EXPECT_EQ(coluna(semPesquisa.grelha(), QStringLiteral("CodRend")).first(), QStringLiteral("C"));
}

// A header click sorts by that column alone, descending after ascending; on a
// column the rows are grouped by it does nothing.
TEST_P(Picker, HeaderClickSortsAndAGroupedColumnsHeaderDoesNothing) {
  frm20Seltem f;
  prepara(f);
  f.show();
  QApplication::processEvents();
  LayoutGrid *g = f.grelha();
  QHeaderView *cabecalho = g->tableView()->header();
  emit cabecalho->sectionClicked(g->columnIndex(QStringLiteral("CodRend")));
  ASSERT_EQ(g->sortKeys().size(), 1);
  EXPECT_EQ(g->sortKeys().first().key.toLower(), QStringLiteral("codrend"));
  emit cabecalho->sectionClicked(g->columnIndex(QStringLiteral("CodRend")));
  EXPECT_EQ(g->sortKeys().first().order, -1);
  EXPECT_EQ(coluna(g, QStringLiteral("CodRend")).first(), QStringLiteral("Z"));

  g->addGroup(QStringLiteral("ObsRend"));
  emit cabecalho->sectionClicked(g->columnIndex(QStringLiteral("ObsRend")));
  ASSERT_EQ(g->groups().size(), 1);
  EXPECT_EQ(g->groups().first().order, 1);
  ASSERT_EQ(g->sortKeys().size(), 1);
  EXPECT_EQ(g->sortKeys().first().key.toLower(), QStringLiteral("codrend"));
  EXPECT_EQ(g->sortKeys().first().order, -1);
}

TEST_P(Picker, MalformedListMissingColumnAndEmptyOutput) {
  frm20Seltem mal;
  prepara(mal);
  mal.ListaColunas = QStringLiteral("<CodRend|Código|1200");
  EXPECT_FALSE(mal.Abrir());
  EXPECT_EQ(mal.grelha()->rowCount(), 0);

  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("CRIAR GRELHA"));
  frm20Seltem falta;
  prepara(falta);
  falta.ListaColunas = QStringLiteral("<CodRend><NaoHa|Nada|100>");
  falta.Abrir();
  EXPECT_EQ(dialogos.errors().size(), 1);

  frm20Seltem vazio;
  prepara(vazio);
  vazio.SaidaColuna = QStringLiteral("ObsRend");
  vazio.Abrir();
  auto *edit = vazio.findChild<QLineEdit *>(QStringLiteral("EditNome"));
  edit->setText(QStringLiteral("X"));
  vazio.CarregaLista();
  ASSERT_EQ(vazio.grelha()->rowCount(), 1);
  vazio.grelha()->setCurrentRow(0);
  vazio.Seleccionar();
  EXPECT_TRUE(vazio.bSelelecionou);
  EXPECT_TRUE(vazio.SaidaValor.isEmpty());
}

TEST_P(Picker, ChoosingAParameterValue) {
  // No picker: the current value, no window.
  EXPECT_EQ(EscolheValorParametro(*conn, regs, 2, QStringLiteral("7")), QStringLiteral("7"));
  EXPECT_EQ(EscolheValorParametro(*conn, regs, 12, QStringLiteral("7")), QStringLiteral("7"));

  auto escolhe = [](int linha) {
    QTimer::singleShot(0, [linha] {
      auto *f = qobject_cast<frm20Seltem *>(QApplication::activeModalWidget());
      ASSERT_TRUE(f);
      if (linha < 0) {
        f->close();
        return;
      }
      f->grelha()->setCurrentRow(linha);
      f->findChild<QPushButton *>(QStringLiteral("Botao_0"))->click();
    });
  };
  escolhe(1);
  EXPECT_EQ(EscolheValorParametro(*conn, regs, 1, QString()), QStringLiteral("B"));
  escolhe(-1);
  EXPECT_EQ(EscolheValorParametro(*conn, regs, 1, QStringLiteral("Q")), QStringLiteral("Q"));
}

QV_INSTANTIATE_DB_TEST(Picker);

class Ecras : public FormKitBase {
protected:
  void SetUp() override {
    FormKitBase::SetUp();
    if (IsSkipped())
      return;
    TableDef t;
    t.name = QStringLiteral("Ecran");
    t.identity(QStringLiteral("IdEcran"))
        .col(QStringLiteral("NumEcran"), ColumnType::Integer)
        .col(QStringLiteral("TipoEcran"), ColumnType::SmallInt)
        .col(QStringLiteral("TituloEcran"), ColumnType::Text, 100)
        .col(QStringLiteral("FichaEcran"), ColumnType::Memo);
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t));
    const QList<QVariantList> linhas{{20015, 2, "Quinze", "ficha b"},
                                     {20001, 2, "Um", QVariant()},
                                     {30001, 3, "Outro tipo", "ficha b"},
                                     {20003, 2, "Com apóstrofo", QString::fromUtf8("d´avó")}};
    for (const auto &l : linhas)
      ASSERT_TRUE(conn->exec(
          QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, TituloEcran, FichaEcran) VALUES (?,?,?,?)"), l));
  }
};

TEST_P(Ecras, ListsTheKindNumbersAndChoosesOne) {
  SelEcra s;
  s.AdoCn = conn.get();
  s.Tipo = 2;
  s.show();
  QApplication::processEvents();
  s.grelha()->fetchAll();
  ASSERT_EQ(s.grelha()->rowCount(), 3);
  EXPECT_EQ(s.grelha()->text(0, QStringLiteral("Numero")), QStringLiteral("1"));
  EXPECT_EQ(s.grelha()->text(2, QStringLiteral("Numero")), QStringLiteral("15"));
  EXPECT_EQ(s.grelha()->column(QStringLiteral("Numero")).caption, QStringLiteral("NºEcrã"));
  EXPECT_FALSE(s.grelha()->column(QStringLiteral("IdEcran")).visible);
  s.grelha()->setCurrentRow(2);
  s.findChild<QPushButton *>(QStringLiteral("Botao_0"))->click();
  EXPECT_TRUE(s.bSel);
  EXPECT_EQ(s.EcraID, 15);
}

TEST_P(Ecras, SearchTextIsAPatternOnTheCardText) {
  SelEcra s;
  s.AdoCn = conn.get();
  s.Tipo = 2;
  s.Abrir();
  auto *edit = s.findChild<QLineEdit *>(QStringLiteral("EditDescricao"));
  edit->setText(QStringLiteral("ficha"));
  QTest::keyClick(edit, Qt::Key_F5);
  EXPECT_EQ(s.grelha()->rowCount(), 0); // no wildcard: the whole text must match
  edit->setText(QStringLiteral("ficha%"));
  s.Filtrar();
  ASSERT_EQ(s.grelha()->rowCount(), 1);
  EXPECT_EQ(s.grelha()->text(0, QStringLiteral("Numero")), QStringLiteral("15"));
  edit->setText(QStringLiteral("d'avó"));
  s.Filtrar();
  ASSERT_EQ(s.grelha()->rowCount(), 1);
  EXPECT_EQ(s.grelha()->text(0, QStringLiteral("Numero")), QStringLiteral("3"));

  // A click on a grouped column's header does nothing; on another it sorts.
  edit->clear();
  s.Filtrar();
  s.grelha()->addGroup(QStringLiteral("Descricao"));
  QHeaderView *cabecalho = s.grelha()->tableView()->header();
  emit cabecalho->sectionClicked(s.grelha()->columnIndex(QStringLiteral("Descricao")));
  ASSERT_EQ(s.grelha()->groups().size(), 1);
  EXPECT_EQ(s.grelha()->groups().first().order, 1);
  EXPECT_TRUE(s.grelha()->sortKeys().isEmpty());
  emit cabecalho->sectionClicked(s.grelha()->columnIndex(QStringLiteral("Numero")));
  ASSERT_EQ(s.grelha()->sortKeys().size(), 1);
  EXPECT_EQ(s.grelha()->sortKeys().first().key, QStringLiteral("Numero"));
}

TEST_P(Ecras, NoScreenOfTheKindAndAbandoning) {
  SelEcra s;
  s.AdoCn = conn.get();
  s.Tipo = 5;
  s.show();
  QApplication::processEvents();
  EXPECT_EQ(s.grelha()->rowCount(), 0);
  s.Selecionar();
  EXPECT_FALSE(s.bSel);
  EXPECT_TRUE(s.isVisible());
  // Escape in the search box leaves the picker open; in the grid it abandons.
  auto *edit = s.findChild<QLineEdit *>(QStringLiteral("EditDescricao"));
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_TRUE(s.isVisible());
  s.EcraID = 7;
  QTest::keyClick(s.grelha()->tableView(), Qt::Key_Escape);
  EXPECT_FALSE(s.isVisible());
  EXPECT_FALSE(s.bSel);
  EXPECT_EQ(s.EcraID, 0);
  s.show();
  QApplication::processEvents();
  s.findChild<QPushButton *>(QStringLiteral("Botao_1"))->click();
  EXPECT_FALSE(s.bSel);
  EXPECT_EQ(s.EcraID, 0);

  SelEcra fechada;
  fechada.AdoCn = conn.get();
  fechada.Tipo = 2;
  fechada.show();
  QApplication::processEvents();
  fechada.close();
  EXPECT_FALSE(fechada.bSel);
}

QV_INSTANTIATE_DB_TEST(Ecras);

} // namespace
