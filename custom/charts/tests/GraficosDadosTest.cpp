// The charts on both engines: the right checked where a chart opens, the rows drawn from the
// slips, the exchange files and their import in one transaction; and the viewer driven as a user
// does.
#include "core/Sessao.h"
#include "core/cls2004Criptar.h"
#include "custom/CustomSchema.h"
#include "custom/charts/DesenhoGrafico.h"
#include "custom/charts/RegistoGraficos.h"
#include "custom/charts/cls08GrafValida.h"
#include "custom/charts/cv08PEApi.h"
#include "custom/charts/frm08GrafProp.h"
#include "custom/charts/frm08GrafSQL.h"
#include "custom/charts/frm08GrafVer.h"
#include "listings/ContextoImpressao.h"
#include "listings/ExecucaoListagem.h"
#include "platform/db/DbConnectionInfo.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include "Graficos.h"
#include <QAbstractBarSeries>
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace RegistoGraficos;
using namespace graficosteste;

namespace {

class GraficosDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    CustomSchema::registerSchema();
    QString erro;
    for (const char *t : {"Graficos", "UserGraf"})
      ASSERT_TRUE(SchemaCatalogue::ensureTable(
          *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t)), &erro))
          << erro.toStdString();
    ASSERT_TRUE(conn->exec(s("CREATE TABLE RecibosGraf (IdRecibo INTEGER, Seccao VARCHAR(10), NumPeriodo INTEGER, "
                             "Contrato VARCHAR(10), Bruto NUMERIC(19,4))")));
    // Three sections over two periods; the sums of period 2 are what the bars must show.
    const struct {
      int id;
      const char *seccao;
      int periodo;
      const char *contrato;
      const char *bruto;
    } recibos[] = {{1, "ADM", 1, "Termo", "900.1000"},    {2, "ADM", 2, "Efectivo", "1200.5000"},
                   {3, "ADM", 2, "Termo", "800.2500"},    {4, "FAB", 2, "Efectivo", "1000.0000"},
                   {5, "FAB", 1, "Efectivo", "999.9900"}, {6, "VND", 2, "Termo", "1500.0100"}};
    for (const auto &r : recibos)
      ASSERT_TRUE(conn->exec(s("INSERT INTO RecibosGraf VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(19,4)))"),
                             {r.id, s(r.seccao), r.periodo, s(r.contrato), s(r.bruto)}))
          << conn->lastError().toStdString();
    cadeia = testdb::connectionString(engine(), dbName);
  }

  Linha barras() {
    Linha l;
    l.def.setNumero(101);
    l.def.setTitulo(s("Bruto por secção"));
    l.def.setTipoGrafico(0);
    l.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) AS Bruto FROM RecibosGraf WHERE [!N!NumPeriodo:=:Período{1}] "
                      "GROUP BY Seccao ORDER BY Seccao"));
    l.utilizadores = {s("ANA")};
    return l;
  }
  Linha tarte() {
    Linha l;
    l.def.setNumero(102);
    l.def.setTitulo(s("Empregados por contrato"));
    l.def.setTipoGrafico(1);
    l.def.setcmdSQL(s("SELECT Contrato, COUNT(*) AS Empregados FROM RecibosGraf GROUP BY Contrato ORDER BY Contrato"));
    l.todos = true;
    return l;
  }
  bool corre(const QString &sql, const QVariantList &valores, DadosGrafico &d, QString &erro) {
    ContextoSqlListagem ctx;
    ctx.hoje = Hoje;
    ExecucaoListagem e(cadeia, {}, DadosGrafico::Contexto(ctx), s("Gráfico"));
    return DadosGrafico::Carrega(e, sql, valores, d, erro);
  }
  int conta(const char *sql) { return conn->scalar(s(sql)).toInt(); }
  // The viewer's context of the user ANA on the year database.
  frm08GrafVer::Contexto contexto() const {
    frm08GrafVer::Contexto ctx;
    ctx.cadeiaLigacao = cadeia;
    ctx.utilizador = s("ANA");
    ctx.hoje = Hoje;
    ctx.sql.hoje = Hoje;
    return ctx;
  }
  QString cadeia;
};

TEST_P(GraficosDb, TheRightIsCheckedWhereTheChartOpens) {
  QString erro;
  ASSERT_TRUE(Grava(*conn, barras(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  ASSERT_TRUE(Grava(*conn, tarte(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  Linha l;
  EXPECT_EQ(Abre(*conn, 101, s("ANA"), l, erro), Acesso::Permitido) << erro.toStdString();
  EXPECT_EQ(l.def.cmdSQL(), barras().def.cmdSQL());
  EXPECT_EQ(Abre(*conn, 101, s("RUI"), l, erro), Acesso::Recusado);
  EXPECT_EQ(erro, s("Gráfico Nº 101: não autorização para o visualizar."));
  EXPECT_EQ(Abre(*conn, 101, s("RUI' OR '1'='1"), l, erro), Acesso::Recusado);
  EXPECT_EQ(Abre(*conn, 102, s("RUI"), l, erro), Acesso::Permitido) << "a chart for everyone";
  EXPECT_EQ(Abre(*conn, 999, s("ANA"), l, erro), Acesso::NaoExiste);
  EXPECT_EQ(erro, s("Gráfico Nº 999 não existe no sistema."));

  // A number already used: refused, nothing changed; the stamps are the caller's.
  Linha outra = tarte();
  outra.def.setNumero(101);
  EXPECT_FALSE(Grava(*conn, outra, true, s("SUP"), Hoje, erro));
  EXPECT_EQ(erro, s("Já existe o gráfico Nº 101."));
  EXPECT_EQ(conn->scalar(s("SELECT DescGraf FROM Graficos WHERE NumGraf = 101")).toString(), s("Bruto por secção"));
  EXPECT_EQ(conn->scalar(s("SELECT ControloData FROM Graficos WHERE NumGraf = 101")).toString(), s("2031-02-28"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM UserGraf"), 1);
  // Nothing of the SQL is in the clear in the row.
  EXPECT_FALSE(conn->scalar(s("SELECT ConfGraf FROM Graficos WHERE NumGraf = 101")).toByteArray().contains("SUM("));
  // A user's code with an apostrophe is compared with "´" in its place.
  ASSERT_TRUE(conn->exec(s("INSERT INTO UserGraf (NumGraf, CodUser) VALUES (101, ?)"), {s("O´NEIL")}));
  EXPECT_EQ(Abre(*conn, 101, s("O'NEIL"), l, erro), Acesso::Permitido) << erro.toStdString();
  EXPECT_EQ(Abre(*conn, 101, s("O'NEI"), l, erro), Acesso::Recusado);
}

// The charts a run takes are stored together: when one cannot be written, the
// chart it would have replaced before it is still there, as it was.
TEST_P(GraficosDb, ImportedChartsAreStoredTogetherAndAFailedOneLosesNothing) {
  QString erro;
  ASSERT_TRUE(Grava(*conn, barras(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  Linha substituta = barras();
  substituta.def.setTitulo(s("Substituta"));
  Linha nova = tarte();
  nova.def.setTitulo(s("Substituta"));
  // The new chart cannot be written: its title is the one just stored, which an index refuses.
  ASSERT_TRUE(conn->exec(s("CREATE UNIQUE INDEX Graficos_Titulo ON Graficos (DescGraf)")));
  EXPECT_FALSE(GravaImportados(*conn, {substituta, nova}, s("IMP"), Hoje, erro));
  EXPECT_EQ(conn->scalar(s("SELECT DescGraf FROM Graficos WHERE NumGraf = 101")).toString(), s("Bruto por secção"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Graficos"), 1);
}

TEST_P(GraficosDb, TheBarsAreTheSumsOfTheSlipsAndBadSqlGetsAMessage) {
  ParametrosGrafico p;
  p.Constroi(barras().def.cmdSQL(), nullptr, Hoje);
  QString sql, erro;
  QVariantList v;
  ASSERT_TRUE(p.ConstroiSQL({s("2")}, sql, v, erro));
  DadosGrafico d;
  ASSERT_TRUE(corre(sql, v, d, erro)) << erro.toStdString();
  EXPECT_EQ(d.pontos, (QStringList{s("ADM"), s("FAB"), s("VND")}));
  ASSERT_EQ(d.series.size(), 1);
  EXPECT_EQ(d.series.at(0).toLower(), s("bruto"));
  EXPECT_EQ(d.valores.at(0), (QList<Money>{m("2000.75"), m("1000"), m("1500.01")}));

  EXPECT_FALSE(corre(s("SELEC Seccao FROM RecibosGraf"), {}, d, erro));
  EXPECT_TRUE(erro.startsWith(s("FALHA AO GERAR GRÁFICO"))) << erro.toStdString();
  // A text column is a series of zeros; the labels alone are points without values.
  ASSERT_TRUE(corre(s("SELECT Seccao, Contrato FROM RecibosGraf ORDER BY IdRecibo"), {}, d, erro))
      << erro.toStdString();
  ASSERT_EQ(d.series.size(), 1);
  EXPECT_EQ(d.series.at(0).toLower(), s("contrato"));
  EXPECT_EQ(d.valores.at(0), QList<Money>(d.pontos.size(), Money()));
  ASSERT_TRUE(corre(s("SELECT Seccao FROM RecibosGraf ORDER BY IdRecibo"), {}, d, erro)) << erro.toStdString();
  EXPECT_EQ(d.pontos.size(), 6);
  EXPECT_TRUE(d.series.isEmpty());
  EXPECT_TRUE(d.valores.isEmpty());
  // No rows: an empty chart, no message.
  ASSERT_TRUE(corre(s("SELECT Seccao, Bruto FROM RecibosGraf WHERE [$$]"), {}, d, erro)) << erro.toStdString();
  EXPECT_TRUE(d.pontos.isEmpty());
  // A text parameter is a value, not SQL.
  ASSERT_TRUE(corre(s("SELECT Seccao, Bruto FROM RecibosGraf WHERE Seccao = ?"), {s("x' OR '1'='1")}, d, erro));
  EXPECT_TRUE(d.pontos.isEmpty());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM RecibosGraf"), 6);
}

// How the cells become the chart: labels trimmed (a null one empty), values
// read as the program reads a number typed in a text (the first "," the
// decimal point, reading stops where the number stops, nothing numeric 0),
// kept to 4 decimals.
TEST_P(GraficosDb, EachCellIsReadAsTheProgramReadsANumberTypedAsText) {
  const struct {
    const char *rotulo, *valor;
    const char *pontoEsperado, *valorEsperado;
  } casos[] = {{"  Janeiro ", "12,5", "Janeiro", "12.5"},
               {nullptr, "1.234,5", "", "1.234"},
               {"C", "abc", "C", "0"},
               {"D", nullptr, "D", "0"},
               {"E", "0,123456", "E", "0.1235"},
               {"F", "-7,25 kg", "F", "-7.25"},
               {"G", "0,00005", "G", "0"},
               {"H", "0,00015", "H", "0.0002"}};
  QStringList partes;
  QVariantList valores;
  int n = 0;
  for (const auto &c : casos) {
    partes << s("SELECT CAST(? AS VARCHAR(20)) AS Rotulo, CAST(? AS VARCHAR(20)) AS Valor, %1 AS Ordem").arg(++n);
    valores << (c.rotulo ? QVariant(s(c.rotulo)) : QVariant()) << (c.valor ? QVariant(s(c.valor)) : QVariant());
  }
  DadosGrafico d;
  QString erro;
  ASSERT_TRUE(corre(s("SELECT Rotulo, Valor, Ordem FROM (%1) x ORDER BY Ordem").arg(partes.join(s(" UNION ALL "))),
                    valores, d, erro))
      << erro.toStdString();
  ASSERT_EQ(d.pontos.size(), int(std::size(casos)));
  ASSERT_EQ(d.series.size(), 2);
  for (int i = 0; i < int(std::size(casos)); ++i) {
    EXPECT_EQ(d.pontos.at(i), s(casos[i].pontoEsperado)) << i;
    EXPECT_EQ(d.valores.at(0).at(i), m(casos[i].valorEsperado)) << casos[i].valor;
    EXPECT_EQ(d.valores.at(1).at(i), Money::fromInt(i + 1));
  }
}

TEST_P(GraficosDb, ExportDeleteImportGivesTheSameChartsAndBadFilesStoreNothing) {
  QString erro;
  ASSERT_TRUE(Grava(*conn, barras(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  Linha t = tarte();
  AspectoGrafico a;
  a.tema = 2;
  t.aspecto = a.Guarda();
  ASSERT_TRUE(Grava(*conn, t, true, s("SUP"), Hoje, erro)) << erro.toStdString();
  QTemporaryDir dir;
  const QString f1 = dir.filePath(s("G101.GRF")), f2 = dir.filePath(s("G102.GRF"));
  ASSERT_TRUE(Exporta(*conn, 101, f1, erro)) << erro.toStdString();
  ASSERT_TRUE(Exporta(*conn, 102, f2, erro)) << erro.toStdString();
  EXPECT_TRUE(QFile::exists(dir.filePath(s("G102.G0F"))));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4) << "no temporary file left";
  ASSERT_TRUE(Elimina(*conn, 101, erro));
  ASSERT_TRUE(Elimina(*conn, 102, erro));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM UserGraf"), 0);

  // Bad files in the batch: a message and nothing stored, the good one neither.
  const auto escreve = [&](const char *nome, const QByteArray &b) {
    QFile f(dir.filePath(s(nome)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    return f.fileName();
  };
  QFile orig(f1);
  ASSERT_TRUE(orig.open(QIODevice::ReadOnly));
  const QByteArray bytes = orig.readAll();
  const struct {
    QByteArray conteudo;
    const char *mensagem;
  } maus[] = {{bytes.left(bytes.size() / 2), "danificado"},
              {QByteArray("{\"formato\":\"QVLISTA\",\"versao\":1}"), "não é um ficheiro de gráfico"},
              {QByteArray(bytes).replace("\"versao\": 1", "\"versao\": 7"), "versão 7"},
              {QByteArray(300, ' '), "danificado"}};
  for (const auto &m : maus) {
    const QString mau = escreve("MAU.GRF", m.conteudo);
    escreve("MAU.G0F", a.Guarda());
    int n = -1;
    EXPECT_FALSE(Importa(*conn, {f2, mau}, nullptr, s("SUP"), Hoje, erro, &n));
    EXPECT_TRUE(erro.contains(s(m.mensagem))) << erro.toStdString();
    // Each chart is written on its own: the one before the bad file stays.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Graficos WHERE NumGraf = 102"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Graficos"), 1);
    ASSERT_TRUE(Elimina(*conn, 102, erro));
  }
  const QString semAspecto = escreve("SO.GRF", bytes);
  EXPECT_FALSE(Importa(*conn, {semAspecto}, nullptr, s("SUP"), Hoje, erro));
  EXPECT_TRUE(erro.contains(s("Falta o ficheiro do aspecto"))) << erro.toStdString();

  int n = 0;
  ASSERT_TRUE(Importa(*conn, {f1, f2}, nullptr, s("IMP"), Hoje, erro, &n)) << erro.toStdString();
  EXPECT_EQ(n, 2);
  // "Para Todos" is not carried: an imported chart, new or replacing, has the table's default.
  Linha l;
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Graficos WHERE TodosGraf = 1"), 0);
  EXPECT_EQ(Abre(*conn, 102, s("RUI"), l, erro), Acesso::Recusado);
  ASSERT_TRUE(conn->exec(s("UPDATE Graficos SET TodosGraf = 1 WHERE NumGraf = 102")));
  ASSERT_TRUE(Importa(
      *conn, {f2}, [](int, const QString &) { return true; }, s("IMP"), Hoje, erro, &n));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Graficos WHERE NumGraf = 102 AND TodosGraf = 1"), 0);
  ASSERT_TRUE(conn->exec(s("INSERT INTO UserGraf (NumGraf, CodUser) VALUES (102, 'RUI')")));
  ASSERT_EQ(Abre(*conn, 102, s("RUI"), l, erro), Acesso::Permitido);
  EXPECT_EQ(l.def.cmdSQL(), tarte().def.cmdSQL());
  AspectoGrafico lido;
  ASSERT_TRUE(AspectoGrafico::Le(l.aspecto, lido, erro));
  EXPECT_EQ(lido.tema, 2);
  DadosGrafico d;
  ASSERT_TRUE(corre(l.def.cmdSQL(), {}, d, erro));
  EXPECT_EQ(d.pontos, (QStringList{s("Efectivo"), s("Termo")}));
  EXPECT_EQ(d.valores.at(0), (QList<Money>{m("3"), m("3")}));

  // A number that exists asks: No keeps the chart, Yes replaces it and keeps its grants.
  ASSERT_TRUE(conn->exec(s("UPDATE Graficos SET DescGraf = 'Mudado' WHERE NumGraf = 101")));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 101"), 0)
      << "an import grants nothing: a new chart has no users until they are granted";
  ASSERT_TRUE(conn->exec(s("INSERT INTO UserGraf (NumGraf, CodUser) VALUES (101, 'RUI')")));
  QList<int> perguntados;
  ASSERT_TRUE(Importa(
      *conn, {f1}, [&](int num, const QString &) { return perguntados << num, false; }, s("IMP"), Hoje, erro, &n));
  EXPECT_EQ(perguntados, QList<int>{101});
  EXPECT_EQ(n, 0);
  EXPECT_EQ(conn->scalar(s("SELECT DescGraf FROM Graficos WHERE NumGraf = 101")).toString(), s("Mudado"));
  ASSERT_TRUE(Importa(
      *conn, {f1}, [](int, const QString &) { return true; }, s("IMP"), Hoje, erro, &n));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(conn->scalar(s("SELECT DescGraf FROM Graficos WHERE NumGraf = 101")).toString(), s("Bruto por secção"));
  EXPECT_EQ(conn->scalar(s("SELECT ControloUser FROM Graficos WHERE NumGraf = 101")).toString(), s("IMP"));
  EXPECT_EQ(Abre(*conn, 101, s("RUI"), l, erro), Acesso::Permitido) << "a replaced chart keeps the grants it had";
}

// The viewer as the granted user: the period typed, the bars read from the
// chart, printed; the look restyled and kept only in edit mode; the other
// user refused; a chart without parameters drawn at once.
// The window's own connection of the listing road opens with it: a login of
// the listings that the server refuses ends the opening with its reason, in
// the window, and nothing is offered but leaving.
TEST_P(GraficosDb, AViewerWhoseConnectionFailsSaysSoInItsWindow) {
  if (engine() != DbEngine::PostgreSQL)
    GTEST_SKIP() << "only PostgreSQL gives the listings a login of their own";
  QString erro;
  ASSERT_TRUE(Grava(*conn, tarte(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  frm08GrafVer::Contexto ctx = contexto();
  DbConnectionInfo info;
  ASSERT_TRUE(DbConnectionInfo::parse(cadeia, info));
  info.listingUser = s("qv_sem_tal_login");
  info.listingPassword = s("nada");
  ctx.cadeiaLigacao = info.toString();
  std::unique_ptr<frm08GrafVer> w(frm08GrafVer::MostrarGrafico(ctx, 102, nullptr, erro));
  ASSERT_TRUE(w) << erro.toStdString();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->show();
  QTest::qWait(30);
  EXPECT_EQ(w->estado(), frm08GrafVer::Estado::Mensagem) << "not drawn, although it has no parameters";
  const QString texto = w->findChild<QLabel *>(s("LblMsgErro"))->text();
  EXPECT_TRUE(texto.startsWith(s("ERRO AO CARREGAR ECRÃ:"))) << texto.toStdString();
  EXPECT_GT(texto.size(), s("ERRO AO CARREGAR ECRÃ:").size()) << "with its reason";
  EXPECT_FALSE(w->findChild<QPushButton *>(s("Botao_1"))->isVisible());
  EXPECT_TRUE(w->findChild<QPushButton *>(s("Botao_0"))->isVisible());
}

// What the loader tells itself and what it leaves to its caller: a chart
// that cannot be read is shown once in the error dialog with its reason; a
// missing chart or a refused user is the caller's to show.
TEST_P(GraficosDb, TheLoaderShowsAChartThatCannotBeReadAndLeavesRefusalsToItsCaller) {
  QString erro;
  ASSERT_TRUE(Grava(*conn, barras(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  ScriptedDialogs dialogos;
  frm08GrafVer::Contexto ctx;
  ctx.cadeiaLigacao = cadeia;
  ctx.utilizador = s("RUI");
  ctx.hoje = Hoje;
  bool jaMostrou = true;
  for (const int numero : {101, 999}) {
    EXPECT_EQ(frm08GrafVer::MostrarGrafico(ctx, numero, nullptr, erro, false, nullptr, &jaMostrou), nullptr);
    EXPECT_FALSE(jaMostrou) << numero;
    EXPECT_TRUE(erro.startsWith(s("Gráfico Nº %1").arg(numero))) << erro.toStdString();
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(dialogos.errors().size(), 0);

  ASSERT_TRUE(conn->exec(s("ALTER TABLE UserGraf RENAME TO UserGrafFora")));
  dialogos.answerError(false, s("FALHA AO CARREGAR DEFINIÇÕES DO GRÁFICO"));
  EXPECT_EQ(frm08GrafVer::MostrarGrafico(ctx, 101, nullptr, erro, false, nullptr, &jaMostrou), nullptr);
  EXPECT_TRUE(jaMostrou);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_FALSE(dialogos.errors().at(0).errorDescription.isEmpty()) << "with the reason";
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(conn->exec(s("ALTER TABLE UserGrafFora RENAME TO UserGraf")));

  // A definition that cannot be read opens the viewer on its message.
  ASSERT_TRUE(
      conn->exec(s("UPDATE Graficos SET TodosGraf = 1, ConfGraf = ? WHERE NumGraf = 101"), {QByteArray("{estragado")}));
  std::unique_ptr<frm08GrafVer> w(frm08GrafVer::MostrarGrafico(ctx, 101, nullptr, erro, false, nullptr, &jaMostrou));
  ASSERT_TRUE(w) << erro.toStdString();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_FALSE(jaMostrou);
  EXPECT_EQ(dialogos.errors().size(), 1) << "no dialog of the loader's";
  EXPECT_EQ(w->estado(), frm08GrafVer::Estado::Mensagem);
  const QString texto = w->findChild<QLabel *>(s("LblMsgErro"))->text();
  EXPECT_TRUE(texto.startsWith(s("ERRO AO CARREGAR ECRÃ:"))) << texto.toStdString();
  EXPECT_GT(texto.size(), s("ERRO AO CARREGAR ECRÃ:").size()) << "with its reason";
}

// A list parameter offers its items and the one chosen is the value the
// chart is drawn with; a list whose default gives no item cannot be asked for,
// and the window opens on its message.
TEST_P(GraficosDb, AListParameterDrawsTheItemChosenAndOneWithoutItemsStopsTheOpening) {
  QString erro;
  const frm08GrafVer::Contexto ctx = contexto();
  const struct {
    int numero;
    const char *lista;
  } casos[] = {{103, "Primeiro;1;Segundo;2;"}, {104, "Primeiro"}};
  for (const auto &c : casos) {
    Linha l = barras();
    l.def.setNumero(c.numero);
    l.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) AS Bruto FROM RecibosGraf WHERE [!L!NumPeriodo:=:Período{%1}] "
                      "GROUP BY Seccao ORDER BY Seccao")
                        .arg(s(c.lista)));
    ASSERT_TRUE(Grava(*conn, l, true, s("SUP"), Hoje, erro)) << erro.toStdString();
  }
  std::unique_ptr<frm08GrafVer> w(frm08GrafVer::MostrarGrafico(ctx, 103, nullptr, erro));
  ASSERT_TRUE(w) << erro.toStdString();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  auto *lista = w->findChild<QComboBox *>(s("PLista_1"));
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->currentIndex(), 0) << "the first item chosen";
  lista->setCurrentIndex(1);
  ASSERT_TRUE(w->VerGrafico());
  EXPECT_EQ(w->dados().pontos, (QStringList{s("ADM"), s("FAB"), s("VND")}));
  EXPECT_EQ(w->dados().valores.at(0), (QList<Money>{m("2000.75"), m("1000"), m("1500.01")}));
  // A drawing that fails is told in the error dialog and the chart still shows, as it was.
  {
    ScriptedDialogs dialogos;
    ASSERT_TRUE(conn->exec(s("ALTER TABLE RecibosGraf RENAME TO RecibosFora")));
    const auto repoe = qScopeGuard([this] { conn->exec(s("ALTER TABLE RecibosFora RENAME TO RecibosGraf")); });
    w->MostraFiltro(true);
    dialogos.answerError(false, s("FALHA AO GERAR GRÁFICO"));
    EXPECT_FALSE(w->VerGrafico());
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_EQ(dialogos.errors().at(0).text, s("FALHA AO GERAR GRÁFICO"));
    EXPECT_EQ(w->estado(), frm08GrafVer::Estado::Grafico);
    EXPECT_EQ(w->dados().pontos.size(), 3) << "the chart keeps what it showed";
  }

  std::unique_ptr<frm08GrafVer> sem(frm08GrafVer::MostrarGrafico(ctx, 104, nullptr, erro));
  ASSERT_TRUE(sem) << erro.toStdString();
  sem->setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(sem->estado(), frm08GrafVer::Estado::Mensagem);
  const QString texto = sem->findChild<QLabel *>(s("LblMsgErro"))->text();
  EXPECT_TRUE(texto.startsWith(s("ERRO AO CARREGAR ECRÃ:A lista do parâmetro \"Período\""))) << texto.toStdString();
  EXPECT_FALSE(sem->VerGrafico());
}

// A date parameter's "PMC" and an empty default open on the clock's today,
// not on the working date the clerk moved back; "PMC" cannot be changed.
TEST_P(GraficosDb, ADateParameterOpensOnTheClocksTodayNotOnTheWorkingDate) {
  QString erro;
  const RelogioFixo relogio(QDateTime(QDate(2031, 3, 15), QTime(9, 0)));
  frm08GrafVer::Contexto ctx = contexto();
  ctx.sql.relogio = &relogio;
  Linha l = barras();
  l.def.setNumero(105);
  l.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) AS Bruto FROM RecibosGraf WHERE [!D!DataA:<=:Dia{ pmc }] "
                    "AND [!D!DataB:>=:Desde{}] GROUP BY Seccao"));
  ASSERT_TRUE(Grava(*conn, l, true, s("SUP"), Hoje, erro)) << erro.toStdString();
  std::unique_ptr<frm08GrafVer> w(frm08GrafVer::MostrarGrafico(ctx, 105, nullptr, erro));
  ASSERT_TRUE(w) << erro.toStdString();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  auto *pmc = w->findChild<QDateEdit *>(s("pData_1"));
  auto *desde = w->findChild<QDateEdit *>(s("pData_2"));
  ASSERT_TRUE(pmc && desde);
  EXPECT_EQ(pmc->date(), QDate(2031, 3, 15));
  EXPECT_FALSE(pmc->isEnabled());
  EXPECT_EQ(desde->date(), QDate(2031, 3, 15));
  EXPECT_TRUE(desde->isEnabled());
}

// "IMPRIMIR" on a printer that is not there says so, naming it.
TEST_P(GraficosDb, APrintThatFailsIsToldWithThePrintersName) {
  QString erro;
  ASSERT_TRUE(Grava(*conn, barras(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  ScriptedDialogs dialogos;
  std::unique_ptr<frm08GrafVer> w(frm08GrafVer::MostrarGrafico(contexto(), 101, nullptr, erro));
  ASSERT_TRUE(w) << erro.toStdString();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->show();
  w->findChild<QLineEdit *>(s("pNum_1"))->setText(s("2"));
  ASSERT_TRUE(w->VerGrafico());
  ContextoImpressao impressao;
  impressao.ImpressoraActual = s("QV_NAO_EXISTE");
  ContextoImpressao::definir(&impressao);
  const auto repoe = qScopeGuard([] { ContextoImpressao::definir(nullptr); });
  dialogos.answerError(false, s("FALHA AO IMPRIMIR O GRÁFICO"));
  w->findChild<QAction *>(s("IMPRIMIR"))->trigger();
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().last().errorDescription.contains(s("QV_NAO_EXISTE")))
      << dialogos.errors().last().errorDescription.toStdString();
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(GraficosDb, TheViewerAsksDrawsPrintsAndKeepsItsLookInEditMode) {
  QString erro;
  ASSERT_TRUE(Grava(*conn, barras(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  ASSERT_TRUE(Grava(*conn, tarte(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  frm08GrafVer::Contexto ctx = contexto();
  ctx.pastaPrograma = pasta.path();
  const auto tecla = [](QWidget *w, const char *k) { return w->findChild<QAction *>(s(k)); };
  const auto botao = [](QWidget *w, int i) { return w->findChild<QPushButton *>(s("Botao_%1").arg(i).toUtf8()); };

  ctx.utilizador = s("RUI");
  EXPECT_EQ(frm08GrafVer::MostrarGrafico(ctx, 101, nullptr, erro), nullptr);
  EXPECT_EQ(erro, s("Gráfico Nº 101: não autorização para o visualizar."));
  ctx.utilizador = s("ANA");
  std::unique_ptr<frm08GrafVer> w(frm08GrafVer::MostrarGrafico(ctx, 101, nullptr, erro));
  ASSERT_TRUE(w) << erro.toStdString();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->show();
  EXPECT_EQ(w->windowTitle(), s("Ver Gráfico nº 101"));
  EXPECT_EQ(w->findChild<QLineEdit *>(s("TempoCn"))->text(), QString::number(frm08GrafVer::TempoMostrado(45)));
  EXPECT_EQ(w->estado(), frm08GrafVer::Estado::Parametros);
  EXPECT_TRUE(botao(w.get(), 1)->isVisible());
  EXPECT_FALSE(tecla(w.get(), "IMPRIMIR")->isVisible());
  auto *periodo = w->findChild<QLineEdit *>(s("pNum_1"));
  ASSERT_TRUE(periodo);
  // The numeric box takes only what makes a number.
  periodo->clear();
  QTest::keyClicks(periodo, s("-2x,5,1a"));
  EXPECT_EQ(periodo->text(), s("-2,51"));
  // A value that makes no number fails the drawing: the error dialog, the
  // chart shown (empty as it was), "Filtrar" back to the panel.
  periodo->setText(s("dois"));
  dialogos.answerError(false, s("FALHA AO GERAR GRÁFICO"));
  botao(w.get(), 1)->click();
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(s("\"Período\" pede um número")))
      << dialogos.errors().at(0).errorDescription.toStdString();
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(w->estado(), frm08GrafVer::Estado::Grafico) << "the viewer still shows the chart";
  EXPECT_TRUE(w->dados().pontos.isEmpty()) << "nothing was drawn";
  botao(w.get(), 2)->click();
  EXPECT_EQ(w->estado(), frm08GrafVer::Estado::Parametros);
  periodo->setText(s("2"));
  tecla(w.get(), "GRAFICO")->trigger();
  EXPECT_TRUE(dialogos.messages().isEmpty()) << dialogos.messages().last().text.toStdString();
  EXPECT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(w->estado(), frm08GrafVer::Estado::Grafico);
  EXPECT_TRUE(botao(w.get(), 2)->isVisible()) << "Filtrar";
  EXPECT_TRUE(tecla(w.get(), "FILTRAR")->isVisible());
  EXPECT_TRUE(tecla(w.get(), "IMPRIMIR")->isVisible());
  EXPECT_FALSE(botao(w.get(), 3)->isVisible()) << "no keeping of the look outside edit mode";
  EXPECT_FALSE(w->findChild<QComboBox *>(s("cbTema"))->isVisible()) << "no restyling outside edit mode";
  ASSERT_EQ(w->grafico()->series().size(), 1);
  auto *barrasSerie = qobject_cast<QAbstractBarSeries *>(w->grafico()->series().at(0));
  ASSERT_TRUE(barrasSerie);
  ASSERT_EQ(barrasSerie->barSets().size(), 1);
  QBarSet *b = barrasSerie->barSets().at(0);
  ASSERT_EQ(b->count(), 3);
  EXPECT_DOUBLE_EQ(b->at(0), 2000.75);
  EXPECT_DOUBLE_EQ(b->at(1), 1000.0);
  EXPECT_DOUBLE_EQ(b->at(2), 1500.01);

  // Printed on a printer that writes a PDF file.
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  impressora.setOutputFileName(pasta.filePath(s("grafico.pdf")));
  ASSERT_TRUE(w->Imprime(impressora, erro)) << erro.toStdString();
  QFile f(impressora.outputFileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
  botao(w.get(), 2)->click();
  EXPECT_EQ(w->estado(), frm08GrafVer::Estado::Parametros);
  EXPECT_EQ(periodo->text(), s("2")) << "the entries keep their values";

  // Edit mode: restyled, and the look kept in the program folder (the last save only).
  std::unique_ptr<frm08GrafVer> e(frm08GrafVer::MostrarGrafico(ctx, 101, nullptr, erro, true));
  ASSERT_TRUE(e);
  e->setAttribute(Qt::WA_DeleteOnClose, false);
  e->show();
  EXPECT_FALSE(botao(e.get(), 3)->isVisible()) << "only while the chart shows";
  e->findChild<QLineEdit *>(s("pNum_1"))->setText(s("2"));
  botao(e.get(), 1)->click();
  ASSERT_TRUE(botao(e.get(), 3)->isVisible());
  e->findChild<QComboBox *>(s("cbTema"))->setCurrentIndex(2);
  EXPECT_EQ(e->grafico()->theme(), QChart::ChartThemeDark);
  e->findChild<QCheckBox *>(s("chkLegenda"))->setChecked(false);
  dialogos.acknowledge(s("Configurações do gráfico gravadas com sucesso."));
  botao(e.get(), 3)->click();
  e->findChild<QComboBox *>(s("cbTema"))->setCurrentIndex(3);
  dialogos.acknowledge(s("Configurações do gráfico gravadas com sucesso."));
  botao(e.get(), 3)->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QDir(pasta.path()).entryList({s("graf_*")}).size(), 1);
  QFile guardado(AspectoGrafico::FicheiroUltimo(pasta.path(), 101));
  ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
  AspectoGrafico lido;
  ASSERT_TRUE(AspectoGrafico::Le(guardado.readAll(), lido, erro));
  EXPECT_EQ(lido.tema, 3);
  EXPECT_FALSE(lido.legenda);
  Linha l;
  ASSERT_EQ(Abre(*conn, 101, s("ANA"), l, erro), Acesso::Permitido);
  AspectoGrafico naBase;
  AspectoGrafico::Le(l.aspecto, naBase, erro);
  EXPECT_NE(naBase.tema, 3) << "the row's look changes only when the manager takes it over";

  // The pie, for everyone, has no parameters: drawn at once, never "Filtrar".
  std::unique_ptr<frm08GrafVer> pie(frm08GrafVer::MostrarGrafico(ctx, 102, nullptr, erro));
  ASSERT_TRUE(pie);
  pie->setAttribute(Qt::WA_DeleteOnClose, false);
  pie->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pie->estado() == frm08GrafVer::Estado::Grafico; }));
  EXPECT_FALSE(tecla(pie.get(), "FILTRAR")->isVisible());
  EXPECT_FALSE(botao(pie.get(), 2)->isVisible());
  auto *fatias = qobject_cast<QPieSeries *>(pie->grafico()->series().value(0));
  ASSERT_TRUE(fatias);
  ASSERT_EQ(fatias->count(), 2);
  EXPECT_DOUBLE_EQ(fatias->slices().at(0)->value(), 3.0);
}

} // namespace

QV_INSTANTIATE_DB_TEST(GraficosDb);
