// A small record window over the articles table, built as the record windows
// are: arranged on load and resize, with its button bar and listing group,
// its grid filled through the column filters of the view, and its views box.
#include "FormKitBaseTeste.h"
#include "FormKitJanelaTeste.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/Qvt2004ConfigurarGeral.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class JanelaArtigos : public JanelaFichaTeste {
public:
  static constexpr int NumeroJanela = 501;

  explicit JanelaArtigos(DbConnection &c) : cn(c) {
    arruma = Qvt2004ConfigurarGeral::ArrumaFormFicha;
    BTBar->addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
    BTBar->addGroup(QStringLiteral("LISTA"), QStringLiteral("Lista"));
    GridDados->setColumns(FormKitBase::colunasArtigos());
    Qvt2004ConfigurarGeral::IniciarForm(this);
    CV2004RotinasForms::ConfiguraButtonBar(this);
    CV2004RotinasForms::CarregaListagensForm(this, NumeroJanela, cn);
    vista.setIdForm(NumeroJanela);
    vista.setGrelha(GridDados);
    vista.setCombo(Vistas);
    vista.setAdoCn(&cn);
    vista.OpenLayoutForm();
    QObject::connect(Vistas, &QComboBox::activated, [this](int i) {
      if (vista.SetLayout(Vistas->itemData(i)))
        preenche(true);
    });
    preenche(true);
  }

  // Fills the grid with the window's query and the view's filters.
  void preenche(bool mudouVista) {
    QString sql = QStringLiteral("SELECT CodArt, NomeArt, Familia, Qtd FROM Artigos");
    const QString filtro = vista.SQLFiltro();
    if (!filtro.trimmed().isEmpty())
      sql += QStringLiteral(" WHERE ") + filtro;
    const QString actual = GridDados->layoutString();
    ASSERT_TRUE(GridDados->setQuery(cn, sql + QStringLiteral(" ORDER BY CodArt"), vista.SQLFiltroParametros()));
    GridDados->setColumns(FormKitBase::colunasArtigos());
    if (vista.Activa()) {
      if (!mudouVista)
        vista.setStringLayout(actual);
      vista.ConfiguraGrelha();
    } else {
      vista.setStringLayout(GridDados->layoutString());
    }
    GridDados->fetchAll();
  }

  QStringList codigos() const {
    QStringList r;
    for (int i = 0; i < GridDados->rowCount(); ++i)
      r << GridDados->text(i, QStringLiteral("CodArt"));
    return r;
  }

  DbConnection &cn;
  cls2004ViewGrelha vista;
};

class JanelaRegisto : public FormKitBase {};

TEST_P(JanelaRegisto, ArrangedListedFilteredByViewAndViewsSwitched) {
  criaTabelasListagens();
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Listagens VALUES (4, 'Stock', 0, 501, 1)")));

  const int sistema = gravaVista(501, 0, QStringLiteral("VIRI"), QStringLiteral("Todos"), layoutCom("Nome"));
  gravaVista(501, 0, QStringLiteral("ANA"), QStringLiteral("Família 1"),
             layoutCom(QStringLiteral("Designação"), {{"Familia", cond(1, 2, "1")}}), 1);
  gravaVista(501, 0, QStringLiteral("RUI"), QStringLiteral("Do Rui"), layoutCom("R"), 1);
  gravaVista(501, 1, QStringLiteral("ANA"), QStringLiteral("Outro uso"), layoutCom("U"), 1);

  JanelaArtigos w(*conn);
  w.show();
  w.resize(800, 600);
  QApplication::processEvents();

  // Load: list hidden, card first; the side bar carries the window's listing.
  EXPECT_FALSE(w.FrGrid->isVisible());
  ASSERT_TRUE(w.BTBar->group(QStringLiteral("CFGMAPA")));
  EXPECT_EQ(w.BTBar->group(QStringLiteral("CFGMAPA"))->items.first().tag, 4);
  EXPECT_EQ(lugar(w.FrDados), (QVector<int>{1710, 390, 10230, 8550}));

  // The user's main view applies with its filter.
  EXPECT_EQ(w.Vistas->currentText(), QStringLiteral("Família 1"));
  EXPECT_EQ(w.codigos(), (QStringList{"A1", "A2"}));
  EXPECT_EQ(w.GridDados->column(QStringLiteral("NomeArt")).caption, QStringLiteral("Designação"));

  // Resizing places the grid again in the list frame.
  w.resize(900, 700);
  QApplication::processEvents();
  EXPECT_EQ(lugar(w.GridDados), (QVector<int>{120, 570, 13500 - 60 - 1710 - 240, 10500 - 450 - 570 - 120}));

  // Choosing the shared view in the box shows every article.
  w.Vistas->setFocus();
  QTest::keyClick(w.Vistas, Qt::Key_Down);
  EXPECT_EQ(w.vista.IdLayout(), sistema);
  EXPECT_EQ(w.codigos(), (QStringList{"A1", "A2", "B1", "B2", "C1"}));
  EXPECT_EQ(w.GridDados->column(QStringLiteral("NomeArt")).caption, QStringLiteral("Nome"));

  // The filter dialog's result goes into the held layout and the grid is refilled.
  w.GridDados->setColumnFilterText(QStringLiteral("Qtd"), cond(1, 3, "12").toText());
  w.vista.setStringLayout(w.GridDados->layoutString());
  w.preenche(false);
  EXPECT_EQ(w.codigos(), (QStringList{"A2", "C1"}));
}

TEST_P(JanelaRegisto, WithoutViewsTheWindowKeepsItsOwnLayout) {
  criaTabelasListagens();
  JanelaArtigos w(*conn);
  EXPECT_FALSE(w.Vistas->isEnabled());
  EXPECT_EQ(w.codigos().size(), 5);
  EXPECT_TRUE(w.vista.Activa()); // the grid's own layout is now held
  EXPECT_TRUE(w.BTBar->group(QStringLiteral("CFGMAPA")) == nullptr);
}

QV_INSTANTIATE_DB_TEST(JanelaRegisto);

} // namespace
