// A record window with the listings module's tools installed, its toolbar
// keys pressed as a user would on both engines: each key opens the real
// dialog on the window's list, the dialog is answered through its controls,
// and the list follows (filtered, searched, sorted, grouped, columns set, view
// saved, previewed with its rows). A key whose tool is missing says so.
#include "FerramentasRegisto.h"
#include "GridPrintFixture.h"
#include "GridToolsFixture.h"
#include "frm2004VerColunas.h"

#include "core/FormKitSchema.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

using gridtools::child;
using gridtools::click;
using gridtools::pick;
using gridtools::typeText;

namespace {

class FerramentasRegistoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    TableDef artigos;
    artigos.name = QStringLiteral("Artigos");
    artigos.identity(QStringLiteral("IdArt"))
        .col(QStringLiteral("CodArt"), ColumnType::Text, 10, QString(), true)
        .col(QStringLiteral("NomeArt"), ColumnType::Text, 60)
        .col(QStringLiteral("Activo"), ColumnType::SmallInt, 0, QStringLiteral("0"));
    for (const TableDef &t : {artigos, tabelaLayout()}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, t, &erro)) << erro.toStdString();
    }
    SchemaCatalogue::of(DatabaseKind::Main).add(artigos); // the card is checked against it
    const QStringList artigosDados[] = {{"A1", "Alfa"}, {"B2", "Beta"}, {"B3", "Bravo"}, {"C4", "Gama"}};
    for (const QStringList &a : artigosDados)
      ASSERT_TRUE(
          conn->exec(QStringLiteral("INSERT INTO Artigos (CodArt, NomeArt, Activo) VALUES (?, ?, 1)"), {a[0], a[1]}))
          << conn->lastError().toStdString();
    // The session names the test database as the main one (the window's
    // connection) and another database as the year's: the list prints from
    // the register's own database, not from the year's.
    ctx = std::make_unique<gridprint::Contexto>(engine(), dbName);
    ctx->sessao.CodUtilizador = QStringLiteral("TESTE");
    outraBase = testdb::openFresh(engine(), &nomeOutra);
    ASSERT_TRUE(outraBase);
    ctx->sessao.LigacaoAno = testdb::connectionString(engine(), nomeOutra);
  }

  void TearDown() override {
    delete janela;
    SchemaCatalogue::of(DatabaseKind::Main).remove(QStringLiteral("Artigos"));
    RecordWindowTools::atual() = RecordWindowTools{};
    ctx.reset();
    outraBase.reset();
    testdb::dropDatabase(engine(), nomeOutra);
    DbTest::TearDown();
  }

  static RecordWindowConfig config() {
    RecordWindowConfig c;
    c.titulo = QStringLiteral("ARTIGOS");
    c.legenda = QStringLiteral("Artigos");
    c.tituloFicha = QStringLiteral("FICHA DE ARTIGOS");
    c.tituloLista = QStringLiteral("LISTA DE ARTIGOS");
    c.tabela = QStringLiteral("Artigos");
    c.colunaCodigo = QStringLiteral("CodArt");
    c.colunaNome = QStringLiteral("NomeArt");
    c.colunaId = QStringLiteral("IdArt");
    c.formVistas = 900;
    c.codigoLista.width = 1500;
    c.ficha.texto(QStringLiteral("NomeArt"), QStringLiteral("Nome"))
        .nome(QStringLiteral("EcrTxt_0"))
        .naLista(QStringLiteral("Nome"), 1500);
    c.colunaLista(QStringLiteral("Activo"), QStringLiteral("Activo"), 1500);
    return c;
  }

  void abre() {
    janela = new RecordWindow(config());
    janela->resize(900, 600);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    QApplication::processEvents();
    if (janela->FichaVisivel())
      janela->Tecla(QStringLiteral("LISTAR"))->trigger();
    ASSERT_FALSE(janela->FichaVisivel());
  }

  // Presses a toolbar key; the modal dialog it opens is answered by `resposta`
  // as soon as it shows. A dialog left open by the answer is cancelled so that
  // the key returns. The name of the dialog answered, empty when none showed.
  struct Resposta {
    std::function<void(QWidget *)> accao;
    QString nome;
    bool parar = false;
  };
  static void aguarda(const std::shared_ptr<Resposta> &r, int tentativas) {
    if (r->parar)
      return;
    QPointer<QWidget> d = QApplication::activeModalWidget();
    if (!d) {
      if (tentativas > 0)
        QTimer::singleShot(10, [r, tentativas] { aguarda(r, tentativas - 1); });
      return;
    }
    r->parar = true;
    r->nome = d->objectName();
    QApplication::setActiveWindow(d);
    r->accao(d);
    if (d && d->isVisible())
      if (auto *dialogo = qobject_cast<QDialog *>(d.data()))
        dialogo->reject();
  }
  QString carrega(const char *chave, std::function<void(QWidget *)> resposta) {
    auto r = std::make_shared<Resposta>();
    r->accao = std::move(resposta);
    QTimer::singleShot(0, [r] { aguarda(r, 500); });
    // A toolbar key, or else an item of the side bar's list group.
    if (QAction *a = janela->Tecla(QString::fromLatin1(chave))) {
      a->trigger(); // a modal dialog returns only once answered
    } else {
      auto *b = janela->Barra()->findChild<QAbstractButton *>(
          ButtonBar::itemButtonName(QStringLiteral("LISTA"), QString::fromLatin1(chave)));
      EXPECT_NE(b, nullptr) << chave;
      if (b && b->isVisible())
        QTest::mouseClick(b, Qt::LeftButton);
      else if (b)
        b->click();
    }
    r->parar = true;
    QApplication::processEvents();
    return r->nome;
  }

  QStringList codigos() const {
    QStringList r;
    for (int i = 0; i < janela->Grelha()->rowCount(); ++i)
      r << janela->Grelha()->value(i, QStringLiteral("CodArt")).toString().trimmed();
    return r;
  }

  std::unique_ptr<gridprint::Contexto> ctx;
  std::unique_ptr<DbConnection> outraBase;
  QString nomeOutra;
  QPointer<RecordWindow> janela;
};

TEST_P(FerramentasRegistoTest, FilterKeyOpensTheFilterDialogAndTheListReloadsWithItsCondition) {
  ScriptedDialogs dialogos;
  RecordWindowTools::atual() = RecordWindowTools::padrao();
  ASSERT_NO_FATAL_FAILURE(abre());
  ASSERT_EQ(codigos(), (QStringList{"A1", "B2", "B3", "C4"}));

  // Cancelled: nothing changes.
  EXPECT_EQ(carrega("FILTRAR", [](QWidget *d) { click(d, "botao_2"); }), QStringLiteral("frm2004Filtrar"));
  EXPECT_EQ(codigos(), (QStringList{"A1", "B2", "B3", "C4"}));

  // The code contains "B".
  EXPECT_EQ(carrega("FILTRAR",
                    [](QWidget *d) {
                      pick(d, "cbfield_0", QStringLiteral("Código"));
                      pick(d, "Operador_0", QStringLiteral("Contem "));
                      auto *valor = child<QLineEdit>(d, "txtValor_0");
                      ASSERT_NE(valor, nullptr);
                      valor->setFocus();
                      valor->clear();
                      typeText(valor, QStringLiteral("B"));
                      click(d, "botao_0");
                    }),
            QStringLiteral("frm2004Filtrar"));
  EXPECT_EQ(codigos(), (QStringList{"B2", "B3"}));
  janela->Tecla(QStringLiteral("REFRESCAR"))->trigger();
  EXPECT_EQ(codigos(), (QStringList{"B2", "B3"})) << "a refresh keeps the filter";

  // The preview prints the list's rows: the filtered ones.
  janela->Tecla(QStringLiteral("PREVIEW"))->trigger();
  frm2004ArPreview *previa = janela->findChild<frm2004ArPreview *>();
  ASSERT_NE(previa, nullptr);
  ReportPreviewWidget *arv = previa->arv();
  if (!arv->isLoaded()) {
    QSignalSpy pronto(arv, &ReportPreviewWidget::loadFinished);
    ASSERT_TRUE(pronto.wait(30000));
  }
  QStringList textos;
  for (const ReportPage &p : arv->document().pages)
    textos << p.texts();
  const QString tudo = textos.join(QLatin1Char('|'));
  for (const char *s : {"Beta", "Bravo"})
    EXPECT_TRUE(tudo.contains(QLatin1String(s))) << s << " in " << tudo.toStdString();
  for (const char *s : {"Alfa", "Gama"})
    EXPECT_FALSE(tudo.contains(QLatin1String(s))) << s << " in " << tudo.toStdString();
  previa->close();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_P(FerramentasRegistoTest, GridToolKeysOpenTheirDialogsOnTheList) {
  ScriptedDialogs dialogos;
  RecordWindowTools::atual() = RecordWindowTools::padrao();
  ASSERT_NO_FATAL_FAILURE(abre());
  LayoutGrid *grelha = janela->Grelha();

  // PROCURAR: the name "Bravo" moves the current row to it; "&Fechar" closes.
  grelha->setCurrentRow(0);
  EXPECT_EQ(carrega("PROCURAR",
                    [grelha](QWidget *d) {
                      pick(d, "cbfield", QStringLiteral("Nome"));
                      pick(d, "Operador", QStringLiteral("Iqual a "));
                      auto *valor = child<QLineEdit>(d, "txtValor");
                      ASSERT_NE(valor, nullptr);
                      valor->setFocus();
                      valor->clear();
                      typeText(valor, QStringLiteral("Bravo"));
                      click(d, "botao_0");
                      EXPECT_EQ(grelha->currentRow(), 2);
                      click(d, "botao_2");
                      EXPECT_FALSE(d->isVisible());
                    }),
            QStringLiteral("frm2004Procurar"));
  EXPECT_EQ(grelha->currentRow(), 2);

  // ORDENAR: by name, descending.
  EXPECT_NE(carrega("ORDENAR",
                    [](QWidget *d) {
                      pick(d, "cbField_0", QStringLiteral("Nome"));
                      click(d, "OptOrd_1");
                      click(d, "botao_0");
                    }),
            QString());
  ASSERT_EQ(grelha->sortKeys().size(), 1);
  EXPECT_EQ(grelha->sortKeys()[0].key.compare(QStringLiteral("NomeArt"), Qt::CaseInsensitive), 0);
  EXPECT_NE(grelha->sortKeys()[0].order, 1);

  // COLUNAS: "Activo" no longer shown once applied; cancelled, the grid keeps it.
  auto escondeActivo = [](QWidget *d, const char *botao) {
    auto *tabela = child<QTableWidget>(d, "GridEX1");
    ASSERT_NE(tabela, nullptr);
    int linha = -1;
    for (int r = 0; r < tabela->rowCount(); ++r)
      if (auto *i = tabela->item(r, frm2004VerColunas::fTitulo); i && i->text().trimmed() == QLatin1String("Activo"))
        linha = r;
    ASSERT_GE(linha, 0);
    tabela->item(linha, frm2004VerColunas::fVer)->setCheckState(Qt::Unchecked);
    click(d, botao);
  };
  EXPECT_EQ(carrega("COLUNAS", [&](QWidget *d) { escondeActivo(d, "cmdCancelar"); }),
            QStringLiteral("frm2004VerColunas"));
  EXPECT_TRUE(grelha->column(QStringLiteral("Activo")).visible);
  EXPECT_EQ(carrega("COLUNAS", [&](QWidget *d) { escondeActivo(d, "cmdAplicar"); }),
            QStringLiteral("frm2004VerColunas"));
  EXPECT_FALSE(grelha->column(QStringLiteral("Activo")).visible);

  // GRUPO: cancelled leaves no group; applied groups by code and hides the code column.
  EXPECT_NE(carrega("GRUPO",
                    [](QWidget *d) {
                      pick(d, "cbField_0", QStringLiteral("Código"));
                      click(d, "botao_1");
                    }),
            QString());
  EXPECT_TRUE(grelha->groups().isEmpty());
  EXPECT_NE(carrega("GRUPO",
                    [](QWidget *d) {
                      pick(d, "cbField_0", QStringLiteral("Código"));
                      click(d, "botao_0");
                    }),
            QString());
  ASSERT_EQ(grelha->groups().size(), 1);
  EXPECT_EQ(grelha->groups()[0].key.compare(QStringLiteral("CodArt"), Qt::CaseInsensitive), 0);
  EXPECT_FALSE(grelha->column(QStringLiteral("CodArt")).visible);

  // LAYOUT: the view manager saves the list's layout as a view of the window,
  // in the database the window reads its views from.
  EXPECT_EQ(carrega("LAYOUT",
                    [](QWidget *d) {
                      auto *nome = child<QLineEdit>(d, "txtVista");
                      ASSERT_NE(nome, nullptr);
                      nome->setFocus();
                      nome->selectAll();
                      typeText(nome, QStringLiteral("Minha vista"));
                      click(d, "botao_2");
                    }),
            QStringLiteral("frm2004Layout"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Layout WHERE IdForm = 900 AND DescLayout = ?"),
                         {QStringLiteral("Minha vista")})
                .toInt(),
            1);
  ASSERT_EQ(janela->Vistas()->count(), 1);
  EXPECT_EQ(janela->Vistas()->itemText(0), QStringLiteral("Minha vista"));

  EXPECT_EQ(dialogos.shown().size(), 0);

  // A key whose tool is not installed says so and opens nothing.
  RecordWindowTools::atual().ordenar = nullptr;
  dialogos.acknowledge(QStringLiteral("Esta opção ainda não está disponível."));
  EXPECT_EQ(carrega("ORDENAR", [](QWidget *) {}), QString());
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace

QV_INSTANTIATE_DB_TEST(FerramentasRegistoTest);
