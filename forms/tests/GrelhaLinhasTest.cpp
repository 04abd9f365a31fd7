// The declared line grid: its buffer alone (marks, accepted values, stamps,
// blank line, numbers, removed lines), then the grid's keys, its check boxes,
// its page, its dates and a register whose record follows its lines.
#include "forms/GrelhaLinhas.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/cls2004UserGab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// --- The buffer ---------------------------------------------------------------------

LinhasGrelha buffer() {
  LinhasGrelha b;
  b.colunas = {"Id", "Cod", "Qt", "N", "User", "Data", "Reg"};
  b.chave = "Cod";
  b.numero = "N";
  b.colunaUtilizador = "User";
  b.colunaData = "Data";
  b.colunaRegisto = "Reg";
  b.linhaEmBranco = true;
  b.Carrega({{{"Id", 7}, {"Cod", "A"}, {"Qt", QVariant::fromValue(Money::fromRaw(25000))}, {"Reg", QDate(2020, 1, 2)}},
             {{"Id", 8}, {"Cod", "B"}, {"Qt", QVariant()}}});
  return b;
}

const CarimboLinha kAna{"ANA", QDate(2026, 3, 15)};

TEST(LinhasGrelha, ReadLinesAreMarkedAcceptedAndNumberedWithABlankLineLast) {
  const LinhasGrelha b = buffer();
  ASSERT_EQ(b.Quantas(), 3);
  EXPECT_TRUE(b.Linha(0).lida && b.Linha(1).lida);
  EXPECT_FALSE(b.Linha(2).lida);
  EXPECT_TRUE(b.Vazia(2));
  EXPECT_FALSE(b.Alteradas());
  EXPECT_EQ(b.Linha(0).aceite("Cod").toString(), "A");
  EXPECT_EQ(b.Linha(0).quantia("Qt"), Money::fromRaw(25000));
  EXPECT_TRUE(b.Linha(1).quantia("Qt").isZero());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(b.Linha(i).inteiro("N"), i + 1);
}

// What each change does to the marks and the stamps.
TEST(LinhasGrelha, AChangeMarksAndStampsItsLineOnlyWhenSomethingChanged) {
  struct Caso {
    const char *nome;
    int linha;
    const char *coluna;
    QVariant valor;
    bool alterada; // the line marked changed
    bool registo;  // its creation date set to the stamp's
    int quantas;   // lines after it
  } casos[] = {
      {"the same value again", 0, "Cod", "A", false, false, 3},
      {"the same amount again", 0, "Qt", QVariant::fromValue(Money::fromRaw(25000)), false, false, 3},
      {"the same amount typed", 0, "Qt", "2,5", false, false, 3},
      {"a stored line's amount", 0, "Qt", QVariant::fromValue(Money::fromInt(3)), true, false, 3},
      {"a stored line's value", 0, "Cod", "A2", true, false, 3},
      {"a stored line's key emptied", 1, "Cod", "", true, false, 3},
      {"a code in the blank line", 2, "Cod", "C", true, true, 4},
      {"the blank line left blank", 2, "Qt", "1", false, false, 3},
  };
  for (const Caso &c : casos) {
    LinhasGrelha b = buffer();
    const LinhaGrelha antes = b.Linha(c.linha);
    b.Aceita(c.linha, c.coluna, c.valor, kAna);
    const LinhaGrelha &l = b.Linha(c.linha);
    EXPECT_EQ(l.alterada, c.alterada) << c.nome;
    EXPECT_EQ(b.Alteradas(), c.alterada) << c.nome;
    EXPECT_EQ(l.aceite(c.coluna), c.valor) << c.nome;
    EXPECT_EQ(l.texto("User"), c.alterada ? "ANA" : antes.texto("User")) << c.nome;
    EXPECT_EQ(l.dia("Data"), c.alterada ? kAna.data : antes.dia("Data")) << c.nome;
    EXPECT_EQ(l.dia("Reg") == kAna.data, c.registo) << c.nome;
    EXPECT_EQ(b.Quantas(), c.quantas) << c.nome;
  }
  // A stored line keeps the day it was created.
  LinhasGrelha b = buffer();
  b.Aceita(0, "Qt", "9", kAna);
  EXPECT_EQ(b.Linha(0).dia("Reg"), QDate(2020, 1, 2));
}

TEST(LinhasGrelha, InsertedAndRemovedLinesAreNumberedAgainAndStoredOnesKeptForTheSave) {
  LinhasGrelha b = buffer();
  EXPECT_EQ(b.Insere(1), 1);
  EXPECT_EQ(b.Insere(99), 4) << "past the last: at the end";
  ASSERT_EQ(b.Quantas(), 5);
  EXPECT_EQ(b.Linha(2).texto("Cod"), "B");
  EXPECT_EQ(b.Linha(2).inteiro("N"), 3);
  EXPECT_FALSE(b.Alteradas()) << "blank lines change nothing";

  EXPECT_FALSE(b.Remove(1)) << "a blank typed line";
  EXPECT_FALSE(b.Alteradas());
  EXPECT_TRUE(b.Remove(0)) << "a stored line";
  EXPECT_TRUE(b.Alteradas());
  ASSERT_EQ(b.Removidas().size(), 1);
  EXPECT_EQ(b.Removidas().at(0).inteiro("Id"), 7);
  EXPECT_EQ(b.Linha(0).texto("Cod"), "B");
  EXPECT_EQ(b.Linha(0).inteiro("N"), 1);

  EXPECT_FALSE(b.Remove(-1));
  EXPECT_FALSE(b.Remove(b.Quantas()));
  // The blank line last stays: removing it leaves one.
  LinhasGrelha c = buffer();
  EXPECT_FALSE(c.Remove(2));
  ASSERT_EQ(c.Quantas(), 3);
  EXPECT_TRUE(c.Vazia(2));
}

// A grid that keeps its size closes up over a removed line; one stamped by
// its code alone marks a line changed by another value, unstamped.
TEST(LinhasGrelha, ADeleteMayKeepTheCountAndOnlyTheNamedColumnsStamp) {
  for (bool mantem : {false, true}) {
    LinhasGrelha b = buffer();
    b.mantemQuantas = mantem;
    b.Insere(3);
    ASSERT_EQ(b.Quantas(), 4);
    EXPECT_TRUE(b.Remove(0));
    EXPECT_EQ(b.Quantas(), mantem ? 4 : 3) << mantem;
    EXPECT_EQ(b.Linha(0).texto("Cod"), "B");
    EXPECT_TRUE(b.Vazia(b.Quantas() - 1));
    EXPECT_EQ(b.Linha(b.Quantas() - 1).inteiro("N"), b.Quantas());
  }
  struct Caso {
    const char *nome;
    int linha;
    const char *coluna;
    QVariant valor;
    bool carimbada;
  } const casos[] = {
      {"a stored line's amount", 0, "Qt", "9", false},
      {"a stored line's code", 1, "Cod", "B2", true},
      {"a code in the blank line", 2, "Cod", "C", true},
  };
  for (const Caso &c : casos) {
    LinhasGrelha b = buffer();
    b.carimbaEm = {"Cod"};
    b.Aceita(c.linha, c.coluna, c.valor, kAna);
    const LinhaGrelha &l = b.Linha(c.linha);
    EXPECT_TRUE(l.alterada) << c.nome;
    EXPECT_TRUE(b.Alteradas()) << c.nome;
    EXPECT_EQ(l.texto("User"), c.carimbada ? "ANA" : "") << c.nome;
    EXPECT_EQ(l.dia("Data"), c.carimbada ? kAna.data : QDate()) << c.nome;
  }
}

// --- The grid alone, driven with the keys --------------------------------------------------

// Lines of a code, a quantity and a check box: a code "X" leads Enter to the
// check box, the box is ticked only on a line whose code is not "NAO".
class GrelhaLinhasTeclas : public ::testing::Test {
protected:
  void SetUp() override {
    grelha.resize(700, 300);
    GrelhaLinhas::Declaracao d;
    ColunaLinha marca = ColunaLinha::De("Marca", "M", 400).tipada(GridValueType::Boolean);
    marca.editor = GridEditKind::CheckBox;
    marca.editavelQuando = [](const LinhaGrelha &l) { return l.texto("Cod") != QLatin1String("FECHADA"); };
    d.colunas = {ColunaLinha::De("Cod", "Código", 900).editada(GridEditKind::TextBox, "EditCod"),
                 ColunaLinha::De("Qt", "Qt", 900).editada(GridEditKind::TextBox, "EditQt"), marca};
    d.chave = "Cod";
    d.linhaEmBranco = true;
    d.insereAposUltima = true;
    d.ordemEnter = {"Cod", "Qt"};
    d.podeInserir = [this](GrelhaLinhas &) { return inserir; };
    d.aceita = [this](GrelhaLinhas &g, int linha, const QString &c, QVariant &valor, QString &) {
      ++aceites;
      if (c == QLatin1String("Cod") && valor.toString() == QLatin1String("X"))
        g.Segue(linha, "Marca");
      return c != QLatin1String("Marca") || g.Linha(linha).texto("Cod") != QLatin1String("NAO");
    };
    linhas = new GrelhaLinhas(&grelha, d, true);
    linhas->Carrega(
        {{{"Cod", "A"}, {"Marca", false}}, {{"Cod", "NAO"}, {"Marca", false}}, {{"Cod", "FECHADA"}, {"Marca", false}}});
    grelha.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grelha));
  }
  void TearDown() override { grelha.close(); }
  static void assenta() {
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
  }
  void tecla(int linha, const char *coluna, Qt::Key k) {
    QTreeView *v = grelha.tableView();
    v->setFocus();
    grelha.setCurrentColumn(QString::fromLatin1(coluna));
    grelha.setCurrentRow(linha);
    QApplication::processEvents();
    QTest::keyClick(v, k);
    assenta();
  }
  void escreve(int linha, const char *coluna, const QString &texto) {
    tecla(linha, coluna, Qt::Key_F2);
    auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr) << coluna;
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
    assenta();
  }
  QString editor() const {
    QWidget *f = QApplication::focusWidget();
    return f && f != grelha.tableView() ? f->objectName() : QString();
  }
  // Ticks the box of the line as a click does.
  void marca(int linha, bool v) {
    GridDataModel *m = grelha.dataModel();
    m->setData(m->index(linha, m->columnIndex("Marca")), v ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  }
  bool marcada(int linha) const {
    return grelha.dataModel()->typedValue(linha, grelha.dataModel()->columnIndex("Marca")).toBool();
  }

  LayoutGrid grelha;
  GrelhaLinhas *linhas = nullptr;
  bool inserir = true;
  int aceites = 0;
};

// A rule leads Enter elsewhere for the value it takes; the next value goes on
// by the declared order again; a check box it leads to is made current, not opened.
TEST_F(GrelhaLinhasTeclas, ARuleLeadsEnterByTheValueAndACheckBoxIsMadeCurrentNotOpened) {
  escreve(0, "Cod", "B");
  EXPECT_EQ(editor(), "EditQt");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  assenta();
  escreve(0, "Cod", "X");
  EXPECT_EQ(editor(), "") << "a check box ticks in place";
  EXPECT_EQ(grelha.currentColumnKey(), "Marca");
  EXPECT_EQ(linhas->Seguinte(0, "Qt"), qMakePair(1, QString("Cod"))) << "another cell keeps the declared order";
  escreve(1, "Cod", "NAO2");
  EXPECT_EQ(editor(), "EditQt") << "the lead was for that one value";
}

// A tick goes through the rules like a typed value: taken into the line (a
// change), or refused by the rule or by a cell that cannot be edited and put back.
TEST_F(GrelhaLinhasTeclas, ATickedBoxGoesThroughTheRulesAndARefusedOneIsPutBack) {
  int sinais = 0;
  QObject::connect(linhas, &GrelhaLinhas::alteradas, [&] { ++sinais; });
  struct Caso {
    const char *nome;
    int linha;
    bool aceite;
  } const casos[] = {{"an open line", 0, true}, {"refused by the rule", 1, false}, {"a closed cell", 2, false}};
  for (const Caso &c : casos) {
    marca(c.linha, true);
    assenta();
    EXPECT_EQ(linhas->Linha(c.linha).valor("Marca").toBool(), c.aceite) << c.nome;
    EXPECT_EQ(marcada(c.linha), c.aceite) << c.nome;
    EXPECT_EQ(linhas->Linha(c.linha).alterada, c.aceite) << c.nome;
  }
  EXPECT_EQ(sinais, 1);
  EXPECT_EQ(aceites, 2) << "a closed cell asks no rule";
  // Lines shown again (read anew) tick nothing.
  linhas->Carrega({{{"Cod", "A"}, {"Marca", true}}});
  EXPECT_EQ(aceites, 2);
  EXPECT_FALSE(linhas->Linhas().Alteradas());
}

// Insert on the last line opens one after it, elsewhere before the current
// one; a rule may keep Insert shut.
TEST_F(GrelhaLinhasTeclas, InsertOnTheLastLineAddsOneAfterItWhereTheRuleLetsIt) {
  ASSERT_EQ(linhas->Quantas(), 4);
  tecla(3, "Qt", Qt::Key_Insert);
  ASSERT_EQ(linhas->Quantas(), 5);
  EXPECT_EQ(linhas->Actual(), 4);
  tecla(0, "Qt", Qt::Key_Insert);
  ASSERT_EQ(linhas->Quantas(), 6);
  EXPECT_EQ(linhas->Actual(), 0);
  EXPECT_EQ(linhas->Linha(1).texto("Cod"), "A");
  inserir = false;
  tecla(0, "Qt", Qt::Key_Insert);
  EXPECT_EQ(linhas->Quantas(), 6);
  EXPECT_FALSE(linhas->Linhas().Alteradas()) << "blank lines change nothing";
}

// Enter on a check box, where the grid asks it, goes on along the declared
// order as after a typed value (the next line's first cell after the last
// one, nowhere after the last line); a box that cannot be ticked, a grid
// that does not ask it, and a text cell keep the grid's own Enter.
TEST(GrelhaLinhasCaixas, EnterOnACheckBoxGoesOnAlongTheDeclaredOrder) {
  struct Caso {
    const char *nome;
    bool opcao;
    int linha;
    const char *coluna;
    int linhaDepois;
    const char *colunaDepois, *editor;
  } const casos[] = {
      {"on to the cell after the box", true, 0, "Marca", 0, "Qt", "EditQt"},
      {"the last box of a line: the next line's first cell", true, 0, "Fim", 1, "Cod", "EditCod"},
      {"the last line: nowhere", true, 2, "Fim", 2, "Fim", ""},
      {"a box that cannot be ticked", true, 1, "Marca", 1, "Marca", ""},
      {"a text cell opens its editor", true, 0, "Cod", 0, "Cod", "EditCod"},
      {"a grid that does not ask it", false, 0, "Marca", 0, "Marca", ""},
  };
  for (const Caso &c : casos) {
    LayoutGrid grelha;
    grelha.resize(700, 300);
    GrelhaLinhas::Declaracao d;
    const auto caixa = [](const char *chave) {
      ColunaLinha m = ColunaLinha::De(chave, chave, 400).tipada(GridValueType::Boolean);
      m.editor = GridEditKind::CheckBox;
      m.editavelQuando = [](const LinhaGrelha &l) { return l.texto("Cod") != QLatin1String("FECHADA"); };
      return m;
    };
    d.colunas = {ColunaLinha::De("Cod", "Código", 900).editada(GridEditKind::TextBox, "EditCod"), caixa("Marca"),
                 ColunaLinha::De("Qt", "Qt", 900).editada(GridEditKind::TextBox, "EditQt"), caixa("Fim")};
    d.chave = "Cod";
    d.ordemEnter = {"Cod", "Marca", "Qt", "Fim"};
    d.enterNasCaixas = c.opcao;
    auto *linhas = new GrelhaLinhas(&grelha, d, true);
    linhas->Carrega({{{"Cod", "A"}}, {{"Cod", "FECHADA"}}, {{"Cod", "C"}}});
    grelha.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grelha));
    QTreeView *v = grelha.tableView();
    v->setFocus();
    grelha.setCurrentColumn(QString::fromLatin1(c.coluna));
    grelha.setCurrentRow(c.linha);
    QApplication::processEvents();
    QTest::keyClick(v, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
    QWidget *f = QApplication::focusWidget();
    EXPECT_EQ(f && f != v ? f->objectName() : QString(), QString::fromLatin1(c.editor)) << c.nome;
    EXPECT_EQ(linhas->Actual(), c.linhaDepois) << c.nome;
    EXPECT_EQ(grelha.currentColumnKey(), QString::fromLatin1(c.colunaDepois)) << c.nome;
    EXPECT_FALSE(linhas->Linhas().Alteradas()) << c.nome << ": Enter ticks nothing";
  }
}

// Lines on a page of their own: the grid under the page's fields whatever its
// layout, with the declaration's columns in their order and the cells'
// own alignment; the lines it hands to a save say whether they were open.
TEST(GrelhaLinhasPagina, TheGridIsPlacedUnderThePageAndHandsWhetherItsLinesWereOpen) {
  QWidget janela;
  janela.resize(700, 500);
  auto *comCampos = new QWidget(&janela);
  auto *campos = new QGridLayout(comCampos);
  campos->addWidget(new QLabel(QStringLiteral("Código"), comCampos), 0, 0);
  campos->addWidget(new QLineEdit(comCampos), 0, 1, 1, 3);
  auto *emCaixa = new QWidget(&janela);
  auto *caixa = new QVBoxLayout(emCaixa);
  caixa->addWidget(new QLabel(QStringLiteral("Totais"), emCaixa));
  auto *vazia = new QWidget(&janela);
  bool aberta = true;
  GrelhaLinhas::Declaracao d;
  d.nome = QStringLiteral("Linhas");
  ColunaLinha marca = ColunaLinha::De("Marca", "D", 400).tipada(GridValueType::Boolean);
  marca.alinhamentoCelulas = GridAlignment::Centre;
  d.colunas = {ColunaLinha::De("Id"), ColunaLinha::De("Cod", "Código", 900).editada(GridEditKind::TextBox), marca};
  d.chave = "Cod";
  d.aberta = [&aberta] { return aberta; };

  GrelhaLinhas *g1 = GrelhaLinhas::NaPagina(comCampos, QStringLiteral("GridA"), d);
  int linha = -1, coluna = -1, linhas = 0, colunas = 0;
  const int i = campos->indexOf(g1->Grelha());
  ASSERT_GE(i, 0);
  campos->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
  EXPECT_EQ(linha, 1);
  EXPECT_EQ(coluna, 0);
  EXPECT_EQ(colunas, 4) << "under the fields, as wide as they are";
  EXPECT_EQ(g1->Grelha()->objectName(), QStringLiteral("GridA"));
  const QVector<GridColumn> c = g1->Grelha()->columns();
  ASSERT_EQ(c.size(), 3);
  for (int k = 0; k < c.size(); ++k)
    EXPECT_EQ(c[k].position, k) << c[k].key.toStdString();
  EXPECT_EQ(c[2].textAlignment, GridAlignment::Centre);
  EXPECT_EQ(c[2].headerAlignment, GridAlignment::Left);

  GrelhaLinhas *g2 = GrelhaLinhas::NaPagina(emCaixa, QStringLiteral("GridB"), d);
  EXPECT_EQ(caixa->indexOf(g2->Grelha()), 1);
  EXPECT_EQ(caixa->stretch(1), 1) << "the grid takes the room left";
  GrelhaLinhas *g3 = GrelhaLinhas::NaPagina(vazia, QStringLiteral("GridC"), d);
  ASSERT_NE(vazia->layout(), nullptr);
  EXPECT_EQ(vazia->layout()->indexOf(g3->Grelha()), 0);

  g1->Carrega({{{"Id", 1}, {"Cod", "A"}}});
  RegistoDados r;
  g1->Entrega(r);
  EXPECT_TRUE(r.linhas.value(QStringLiteral("Linhas")).abertas);
  aberta = false;
  g1->Entrega(r);
  EXPECT_FALSE(r.linhas.value(QStringLiteral("Linhas")).abertas);
  EXPECT_EQ(r.linhas.value(QStringLiteral("Linhas")).Quantas(), 1) << "closed lines are handed as they stand";
}

// An empty date cell opens on the day the record's context works on, not the
// workstation's clock: the same day its stamps take.
TEST(GrelhaLinhasDatas, AnEmptyDateCellOpensOnTheWorkingDateOfTheContext) {
  LayoutGrid grelha;
  grelha.resize(600, 300);
  GrelhaLinhas::Declaracao d;
  d.colunas = {ColunaLinha::De("Codigo", "Código", 900).editada(GridEditKind::TextBox),
               ColunaLinha::De("Inicio", "Início", 1100).tipada(GridValueType::Date).editada(GridEditKind::Calendar)};
  d.linhaEmBranco = true;
  auto *linhas = new GrelhaLinhas(&grelha, d, true); // goes with the grid, after its editors
  const QDate trabalho(2025, 6, 30);
  linhas->carimbo = [trabalho] { return CarimboLinha{QStringLiteral("ANA"), trabalho}; };
  linhas->Carrega({});
  grelha.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grelha));
  QTreeView *v = grelha.tableView();
  const QModelIndex inicio = v->model()->index(0, grelha.columnIndex(QStringLiteral("Inicio")));
  v->setFocus();
  v->setCurrentIndex(inicio);
  v->edit(inicio);
  auto *caixa = v->viewport()->findChild<QDateEdit *>();
  ASSERT_NE(caixa, nullptr);
  EXPECT_EQ(caixa->date(), trabalho);
  // Closed while the grid is whole: closing a window takes the focus from the
  // open editor, which hands its value to the line grid.
  grelha.close();
}

// A register whose own record follows the lines: Shift+Insert adds a line
// at the end, Insert with Ctrl or Alt does nothing, Insert needs a current
// line; the keys act when they reach the grid itself, even sent to it while
// another control has the focus, but not when they come up from an open
// editor. The columns may be declared anew with the lines kept in step.
class GrelhaLinhasRegisto : public ::testing::Test {
protected:
  void SetUp() override {
    janela.resize(700, 360);
    auto *l = new QVBoxLayout(&janela);
    outro = new QLineEdit(&janela);
    l->addWidget(outro);
    grelha = new LayoutGrid(&janela);
    l->addWidget(grelha);
    GrelhaLinhas::Declaracao d;
    d.colunas = colunas("A");
    d.chave = "Cod";
    d.insereAposUltima = true;
    d.insereSoNumaLinha = true;
    d.removeMantemQuantas = true;
    d.acrescentaComShift = true;
    d.setasNoEditor = true;
    d.marcas = false;
    d.inserida = [this](GrelhaLinhas &, int n) { registo.insert(n, QString()); };
    d.removida = [this](GrelhaLinhas &, int n) {
      registo.removeAt(n);
      registo << QString();
    };
    d.aceita = [this](GrelhaLinhas &, int linha, const QString &, QVariant &v, QString &erro) {
      if (v.toString() == QLatin1String("MAU")) {
        erro = QStringLiteral("Valor recusado");
        return false;
      }
      registo[linha] = v.toString();
      return true;
    };
    linhas = new GrelhaLinhas(grelha, d, true);
    carrega();
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    assenta();
  }
  // Closed while the fixture is whole: an open editor hands its value to the rules.
  void TearDown() override { janela.close(); }
  static QVector<ColunaLinha> colunas(const char *legenda) {
    return {ColunaLinha::De("Cod", QString::fromLatin1(legenda), 900),
            ColunaLinha::De("Qt", "Qt", 900).editada(GridEditKind::TextBox, "EditQt")};
  }
  void carrega() {
    QVector<QVariantMap> l;
    for (const QString &c : registo)
      l << QVariantMap{{"Cod", c.isEmpty() ? QVariant() : QVariant(c)}};
    linhas->Carrega(l);
  }
  static void assenta() {
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
  }
  // The lines as "code" each (blank ones as "-"), the grid's and the register's alike.
  QString naGrelha() const {
    QStringList r;
    for (int i = 0; i < grelha->rowCount(); ++i)
      r << (grelha->text(i, "Cod").isEmpty() ? QStringLiteral("-") : grelha->text(i, "Cod"));
    return r.join(QLatin1Char(' '));
  }
  QString noRegisto() const {
    QStringList r;
    for (const QString &c : registo)
      r << (c.isEmpty() ? QStringLiteral("-") : c);
    return r.join(QLatin1Char(' '));
  }
  QLineEdit *editor() const { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }
  QLineEdit *abre(int linha) {
    QTreeView *v = grelha->tableView();
    v->setFocus();
    v->setCurrentIndex(v->model()->index(linha, grelha->columnIndex("Qt")));
    QTest::keyClick(v, Qt::Key_F2);
    return editor();
  }

  QStringList registo{"A", "B", "C"};
  QWidget janela;
  QLineEdit *outro = nullptr;
  LayoutGrid *grelha = nullptr;
  GrelhaLinhas *linhas = nullptr;
};

TEST_F(GrelhaLinhasRegisto, TheLineKeysByTheirModifiersAndTheRecordFollowingThem) {
  struct Caso {
    const char *nome;
    int linha; // the current line (-1: none)
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    bool focoFora; // the focus on another control, the key sent to the grid
    const char *depois;
    int actual;
  } const casos[] = {
      {"Insert without a current line", -1, Qt::Key_Insert, Qt::NoModifier, false, "A B C", -1},
      {"Shift+Insert without a current line", -1, Qt::Key_Insert, Qt::ShiftModifier, false, "A B C -", -1},
      {"Insert before a line", 1, Qt::Key_Insert, Qt::NoModifier, false, "A - B C", 1},
      {"Insert on the last line", 2, Qt::Key_Insert, Qt::NoModifier, false, "A B C -", 3},
      {"Shift+Insert keeps the current line", 0, Qt::Key_Insert, Qt::ShiftModifier, false, "A B C -", 0},
      {"Ctrl+Insert", 1, Qt::Key_Insert, Qt::ControlModifier, false, "A B C", 1},
      {"Alt+Shift+Insert", 1, Qt::Key_Insert, Qt::AltModifier | Qt::ShiftModifier, false, "A B C", 1},
      {"Delete keeps the count", 0, Qt::Key_Delete, Qt::NoModifier, false, "B C -", 0},
      {"Insert sent to the grid from elsewhere", 1, Qt::Key_Insert, Qt::NoModifier, true, "A - B C", 1},
      {"Delete sent to the grid from elsewhere", 1, Qt::Key_Delete, Qt::NoModifier, true, "A C -", 1},
  };
  for (const Caso &c : casos) {
    registo = QStringList{"A", "B", "C"};
    carrega();
    if (c.focoFora)
      outro->setFocus();
    else
      grelha->tableView()->setFocus();
    assenta();
    if (c.linha >= 0)
      grelha->setCurrentRow(c.linha);
    else
      grelha->tableView()->setCurrentIndex(QModelIndex());
    QTest::keyClick(grelha->tableView(), c.tecla, c.mods);
    assenta();
    EXPECT_EQ(naGrelha(), QString::fromLatin1(c.depois)) << c.nome;
    EXPECT_EQ(noRegisto(), QString::fromLatin1(c.depois)) << c.nome;
    EXPECT_EQ(linhas->Actual(), c.actual) << c.nome;
  }
  // Insert typed in an open editor is the editor's key.
  registo = QStringList{"A", "B", "C"};
  carrega();
  QLineEdit *e = abre(0);
  ASSERT_NE(e, nullptr);
  QTest::keyClick(e, Qt::Key_Insert);
  QTest::keyClick(e, Qt::Key_Delete);
  assenta();
  EXPECT_EQ(naGrelha(), QStringLiteral("A B C"));
  EXPECT_EQ(editor(), e);
  QTest::keyClick(e, Qt::Key_Escape);

  // Columns declared anew: the new captions, the lines read again, the cells still open.
  linhas->MudaColunas(colunas("Novo"));
  carrega();
  const QVector<GridColumn> novas = grelha->columns();
  EXPECT_TRUE(std::any_of(novas.begin(), novas.end(),
                          [](const GridColumn &g) { return g.key == "Cod" && g.caption == "Novo"; }));
  EXPECT_EQ(naGrelha(), QStringLiteral("A B C"));
  ASSERT_NE(abre(1), nullptr);
  EXPECT_EQ(editor()->objectName(), QStringLiteral("EditQt"));
}

// Up and Down in an editor take the value as Enter does and open the same
// column on the line above or below; a refused value keeps the editor where
// it is; past the last line the value is taken and no editor opens. A grid
// declared without marks draws a changed line as any other.
TEST_F(GrelhaLinhasRegisto, UpAndDownInAnEditorTakeTheValueAndGoOnInTheSameColumn) {
  ScriptedDialogs dialogos;
  QLineEdit *e = abre(0);
  ASSERT_NE(e, nullptr);
  const auto escreve = [&](const char *texto, Qt::Key tecla) {
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    QTest::keyClicks(editor(), QString::fromLatin1(texto));
    QTest::keyClick(editor(), tecla);
    assenta();
  };
  escreve("5", Qt::Key_Down);
  EXPECT_EQ(linhas->Linha(0).texto("Qt"), QStringLiteral("5"));
  EXPECT_EQ(linhas->Actual(), 1);
  EXPECT_EQ(grelha->currentColumnKey(), QStringLiteral("Qt"));
  escreve("7", Qt::Key_Up);
  EXPECT_EQ(linhas->Linha(1).texto("Qt"), QStringLiteral("7"));
  EXPECT_EQ(linhas->Actual(), 0);
  dialogos.acknowledge(QStringLiteral("Valor recusado"));
  escreve("MAU", Qt::Key_Down);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(linhas->Actual(), 0) << "refused: the editor stays";
  EXPECT_EQ(editor()->text(), QStringLiteral("MAU"));
  EXPECT_EQ(linhas->Linha(0).texto("Qt"), QStringLiteral("5"));
  QTest::keyClick(editor(), Qt::Key_Escape);
  assenta();
  ASSERT_NE(abre(2), nullptr);
  escreve("9", Qt::Key_Down);
  EXPECT_EQ(linhas->Linha(2).texto("Qt"), QStringLiteral("9"));
  EXPECT_EQ(linhas->Actual(), 2);
  EXPECT_EQ(editor(), nullptr) << "no line below";
  EXPECT_TRUE(linhas->Linha(0).alterada);
  EXPECT_EQ(linhas->EstiloLinha(0), QStringLiteral("Default"));
}

// Blank lines fill the rows the grid shows, never fewer than the declared minimum.
TEST(GrelhaLinhasVista, BlankLinesFillTheRowsTheGridShows) {
  LayoutGrid grelha;
  grelha.resize(500, 400);
  int minimo = 2;
  GrelhaLinhas::Declaracao d;
  d.colunas = {ColunaLinha::De("Cod", "Código", 900).editada(GridEditKind::TextBox)};
  d.chave = "Cod";
  d.encheVista = true;
  d.minimo = [&minimo] { return minimo; };
  auto *linhas = new GrelhaLinhas(&grelha, d, true);
  grelha.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grelha));
  linhas->Carrega({{{"Cod", "A"}}});
  const int cabem = grelha.tableView()->viewport()->height() / std::max(grelha.rowHeight(), 1);
  ASSERT_GT(cabem, minimo);
  EXPECT_EQ(linhas->Quantas(), cabem);
  EXPECT_EQ(grelha.rowCount(), cabem);
  minimo = cabem + 5;
  linhas->Carrega({{{"Cod", "A"}}});
  EXPECT_EQ(linhas->Quantas(), minimo);
  grelha.close();
}

// A count of its own: the rows that fit when the grid first shows (a taller
// grid later counts no more), raised by more lines read and by the lines
// added, never lowered; each load fills it with blank lines.
TEST(GrelhaLinhasVista, TheRowsOwnCountIsTakenWhenTheGridShowsAndNeverLowered) {
  const auto assenta = [] {
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
  };
  LayoutGrid grelha;
  grelha.resize(500, 300);
  GrelhaLinhas::Declaracao d;
  d.colunas = {ColunaLinha::De("Cod", "Código", 900).editada(GridEditKind::TextBox)};
  d.chave = "Cod";
  d.contagemFixa = true;
  auto *linhas = new GrelhaLinhas(&grelha, d, true);
  linhas->Carrega({{{"Cod", "A"}}});
  EXPECT_EQ(linhas->Quantas(), 1) << "nothing counted before the grid shows";
  grelha.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grelha));
  assenta();
  QTreeView *v = grelha.tableView();
  const int cabem = v->viewport()->height() / v->visualRect(v->model()->index(0, 0)).height();
  ASSERT_GT(cabem, 3);
  EXPECT_EQ(linhas->Quantas(), cabem);
  EXPECT_EQ(grelha.rowCount(), cabem);
  EXPECT_EQ(linhas->Linha(0).texto("Cod"), QStringLiteral("A"));
  grelha.resize(500, 600);
  assenta();
  QVector<QVariantMap> mais;
  for (int i = 0; i < cabem + 2; ++i)
    mais << QVariantMap{{"Cod", QString::number(i)}};
  linhas->Carrega({});
  EXPECT_EQ(linhas->Quantas(), cabem) << "not counted again when taller";
  linhas->Carrega(mais);
  EXPECT_EQ(linhas->Quantas(), cabem + 2);
  linhas->InsereLinha(true);
  linhas->Carrega({});
  EXPECT_EQ(linhas->Quantas(), cabem + 3) << "the line added kept, blank";
  EXPECT_TRUE(linhas->Linha(cabem + 2).texto("Cod").isEmpty());
  grelha.close();
}

// A list whose lines are written elsewhere takes the line keys alone: Insert
// and Delete run its commands; a key without one goes on to the window.
TEST(GrelhaLinhasLista, AListTakesTheLineKeysAloneAndPassesOnTheOthers) {
  struct Janela : QWidget {
    int teclasInsert = 0;
    void keyPressEvent(QKeyEvent *e) override {
      teclasInsert += e->key() == Qt::Key_Insert;
      QWidget::keyPressEvent(e);
    }
  } janela;
  auto *lista = new LayoutGrid(&janela);
  (new QVBoxLayout(&janela))->addWidget(lista);
  lista->setColumns({ColunaLinha::De("Cod", "Código", 900).Grelha()});
  lista->setUnbound({"Cod"});
  lista->appendRow({"A"});
  int removidas = 0;
  GrelhaLinhas::Teclas teclas;
  teclas.remove = [&removidas] { ++removidas; };
  GrelhaLinhas::LigaTeclas(lista, teclas);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  lista->tableView()->setFocus();
  lista->setCurrentRow(0);
  QTest::keyClick(lista->tableView(), Qt::Key_Delete);
  QTest::keyClick(lista->tableView(), Qt::Key_Insert);
  EXPECT_EQ(removidas, 1);
  EXPECT_EQ(janela.teclasInsert, 1);
  EXPECT_EQ(lista->rowCount(), 1);
}

} // namespace
