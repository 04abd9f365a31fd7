// The charts: the stored definition (nothing in the clear), the parameters as bound values, the
// rows drawn, the properties dialog, the SQL editor's gate and lock, the viewer's time out and the
// samples.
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
#include "listings/ExecucaoListagem.h"
#include "platform/db/DbConnectionInfo.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/Relogio.h"
#include "platform/sys/SecretBox.h"
#include "platform/sys/Senhas.h"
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

TEST(DefinicaoGrafico, ANewDefinitionHasItsDefaultsAndIniciarKeepsNumberPasswordNotesAndType) {
  cls08GrafProp d({Hoje, s("Empresa Lda"), s("Ana"), 4});
  EXPECT_EQ(d.Versao(), s("v1.1"));
  EXPECT_TRUE(d.Editavel());
  EXPECT_TRUE(d.EditaSQL());
  EXPECT_EQ(d.Numero(), 0);
  EXPECT_EQ(d.TipoGrafico(), 0);
  EXPECT_EQ(d.DATA(), Hoje);
  EXPECT_EQ(d.AutorNome(), s("Ana"));
  EXPECT_EQ(d.AutorCopyright(), s("Empresa Lda"));
  d.setNumero(12);
  d.setSenha(s("segredo"));
  d.setObservacoes(s("notas"));
  d.setTipoGrafico(1);
  d.setTitulo(s("Bruto"));
  d.setMenu(3);
  d.Iniciar();
  EXPECT_EQ(d.Numero(), 12);
  EXPECT_TRUE(d.VerificaSenha(s("segredo")));
  EXPECT_EQ(d.Observacoes(), s("notas"));
  EXPECT_EQ(d.TipoGrafico(), 1);
  EXPECT_TRUE(d.Titulo().isEmpty());
  EXPECT_EQ(d.Menu(), 0);
}

TEST(DefinicaoGrafico, TheStoredFormKeepsEveryFieldAndNeitherTheSqlNorThePasswordInTheClear) {
  cls08GrafProp d({Hoje, s("Empresa"), s("Ana"), 4});
  d.setNumero(7);
  d.setTitulo(s("  Bruto por secção  "));
  d.setNomeMenu(s("Gráficos"));
  d.setMenu(2);
  d.setEcraDestino(15);
  d.setTipoGrafico(1);
  d.setcmdSQL(s("  SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
  d.setSenha(s("  abcdefghij "));
  d.setAlerta(true);
  d.setResultado(5);
  d.setMensagem(QString(60, QLatin1Char('m')));
  d.setEditaSQL(false);
  const QByteArray guardado = d.SaveDadosGrafico();
  EXPECT_FALSE(guardado.contains("SELECT")) << guardado.toStdString();
  EXPECT_FALSE(guardado.contains("RecibosGraf"));
  EXPECT_FALSE(guardado.contains("abcdefgh"));

  cls08GrafProp l;
  QString erro;
  ASSERT_TRUE(l.LoadDadosGrafico(guardado, erro)) << erro.toStdString();
  EXPECT_EQ(l.Numero(), 7);
  EXPECT_EQ(l.Titulo(), s("Bruto por secção"));
  EXPECT_EQ(l.NomeMenu(), s("Gráficos"));
  EXPECT_EQ(l.Menu(), 2);
  EXPECT_EQ(l.EcraDestino(), 15);
  EXPECT_EQ(l.TipoGrafico(), 1);
  EXPECT_EQ(l.cmdSQL(), s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
  // The first 8 characters as typed, then trimmed: "  abcdef".
  EXPECT_EQ(l.Senha(), s("abcdef"));
  EXPECT_TRUE(l.VerificaSenha(s("abcdef")));
  EXPECT_TRUE(l.VerificaSenha(s("abcdef  XYZ")));
  EXPECT_FALSE(l.VerificaSenha(s("abcdefgh"))) << "the blanks in front count among the 8";
  EXPECT_FALSE(l.VerificaSenha(s("abcdeX")));
  EXPECT_TRUE(l.Alerta());
  EXPECT_EQ(l.Resultado(), 5);
  EXPECT_EQ(l.Mensagem().size(), 50);
  EXPECT_FALSE(l.EditaSQL());
  EXPECT_EQ(l.DATA(), Hoje);

  // An enciphered SQL altered reads as an empty SQL, never as another one.
  QJsonObject alterado = QJsonDocument::fromJson(guardado).object();
  QString cifrado = alterado.value(s("sqlCifrado")).toString();
  ASSERT_GT(cifrado.size(), 30);
  cifrado[25] = cifrado[25] == QLatin1Char('a') ? QLatin1Char('b') : QLatin1Char('a');
  alterado[s("sqlCifrado")] = cifrado;
  ASSERT_TRUE(l.LoadDadosGrafico(QJsonDocument(alterado).toJson(), erro)) << erro.toStdString();
  EXPECT_TRUE(l.cmdSQL().isEmpty());
  EXPECT_EQ(l.Numero(), 7);

  // Exchange files of the first version written before the SQL went out
  // sealed carry it in the clear: they still read.
  QJsonObject claro = QJsonDocument::fromJson(guardado).object();
  claro.remove(s("sqlCifrado"));
  claro.remove(s("senha"));
  claro[s("versao")] = 1;
  claro[s("sql")] = s("SELECT Seccao FROM RecibosGraf");
  ASSERT_TRUE(l.LoadDadosGrafico(QJsonDocument(claro).toJson(), erro)) << erro.toStdString();
  EXPECT_EQ(l.cmdSQL(), s("SELECT Seccao FROM RecibosGraf"));
  EXPECT_EQ(l.Numero(), 7);
}

// Another installation has another sealing key: what this one wrote must read
// there all the same, its SQL's key made from the password or the date alone.
TEST(DefinicaoGrafico, ADefinitionWrittenHereReadsAtAnotherInstallation) {
  const QString selagem = AppSettings::installationKey(s("ChaveSelagem"), QString());
  const auto repoe = qScopeGuard([&] { AppSettings::setInstallationKey(s("ChaveSelagem"), selagem); });
  cls08GrafProp comPalavra({Hoje, s("Empresa"), s("Ana"), 4});
  comPalavra.setNumero(3);
  comPalavra.setcmdSQL(s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
  comPalavra.setSenha(s("chave"));
  cls08GrafProp semPalavra = comPalavra;
  semPalavra.setSenha(QString());
  const QByteArray aqui = comPalavra.SaveDadosGrafico(), aquiSem = semPalavra.SaveDadosGrafico();
  EXPECT_NE(QJsonDocument::fromJson(aqui).object().value(s("sqlCifrado")),
            QJsonDocument::fromJson(aquiSem).object().value(s("sqlCifrado")))
      << "the password makes the key";

  // The other installation.
  ASSERT_TRUE(AppSettings::setInstallationKey(s("ChaveSelagem"), QString::fromLatin1(QByteArray(32, 'k').toBase64())));
  QString erro;
  for (const QByteArray &guardado : {aqui, aquiSem}) {
    cls08GrafProp l;
    ASSERT_TRUE(l.LoadDadosGrafico(guardado, erro)) << erro.toStdString();
    EXPECT_EQ(l.cmdSQL(), s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
    EXPECT_EQ(l.Numero(), 3);
  }
  cls08GrafProp l;
  ASSERT_TRUE(l.LoadDadosGrafico(aqui, erro));
  EXPECT_EQ(l.Senha(), s("chave"));
  EXPECT_TRUE(l.VerificaSenha(s("chave")));

  // Without a password the date is the key: a definition whose stored date
  // was changed no longer gives its SQL; one saved again after the date
  // changed does.
  QJsonObject outraData = QJsonDocument::fromJson(aquiSem).object();
  outraData[s("data")] = s("2031-03-01");
  ASSERT_TRUE(l.LoadDadosGrafico(QJsonDocument(outraData).toJson(), erro));
  EXPECT_TRUE(l.cmdSQL().isEmpty());
  semPalavra.setDATA(QDate(2031, 3, 1));
  ASSERT_TRUE(l.LoadDadosGrafico(semPalavra.SaveDadosGrafico(), erro));
  EXPECT_EQ(l.cmdSQL(), s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
  EXPECT_FALSE(l.TemSenha());
}

// What the first version of the stored form wrote here (the SQL sealed under
// this installation's key, the password as a hash) still reads, and saved
// again it keeps its password and travels.
TEST(DefinicaoGrafico, TheFirstVersionOfTheStoredFormStillReadsAndKeepsItsPassword) {
  QJsonObject v1;
  v1[s("formato")] = s("QVGRAF");
  v1[s("versao")] = 1;
  v1[s("numero")] = 9;
  v1[s("titulo")] = s("Bruto");
  v1[s("data")] = s("2031-02-28");
  v1[s("senha")] = Senhas::HashSenha(s("chave"));
  v1[s("sqlSelado")] = SecretBox::seal(s("SELECT 1"));
  cls08GrafProp l;
  QString erro;
  ASSERT_TRUE(l.LoadDadosGrafico(QJsonDocument(v1).toJson(), erro)) << erro.toStdString();
  EXPECT_EQ(l.cmdSQL(), s("SELECT 1"));
  EXPECT_TRUE(l.TemSenha());
  EXPECT_TRUE(l.VerificaSenha(s("chave")));
  EXPECT_FALSE(l.VerificaSenha(s("outra")));
  const QByteArray novo = l.SaveDadosGrafico();
  EXPECT_EQ(QJsonDocument::fromJson(novo).object().value(s("versao")).toInt(), 2);

  const QString selagem = AppSettings::installationKey(s("ChaveSelagem"), QString());
  const auto repoe = qScopeGuard([&] { AppSettings::setInstallationKey(s("ChaveSelagem"), selagem); });
  ASSERT_TRUE(AppSettings::setInstallationKey(s("ChaveSelagem"), QString::fromLatin1(QByteArray(32, 'k').toBase64())));
  cls08GrafProp relido;
  ASSERT_TRUE(relido.LoadDadosGrafico(novo, erro)) << erro.toStdString();
  EXPECT_EQ(relido.cmdSQL(), s("SELECT 1"));
  EXPECT_TRUE(relido.VerificaSenha(s("chave")));
  EXPECT_FALSE(relido.VerificaSenha(s("outra")));
  relido.setSenha(s("nova"));
  ASSERT_TRUE(l.LoadDadosGrafico(relido.SaveDadosGrafico(), erro));
  EXPECT_EQ(l.Senha(), s("nova"));
  EXPECT_EQ(l.cmdSQL(), s("SELECT 1"));
}

TEST(DefinicaoGrafico, OlderRecordsOtherKindsAndVersionsAreRefusedWithTheirReason) {
  cls08GrafProp l;
  QString erro;
  const QByteArray antigo = QByteArray(156, ' ') + "abcde" + QByteArray(45, ' ') + "?";
  EXPECT_FALSE(l.LoadDadosGrafico(antigo, erro));
  EXPECT_TRUE(erro.contains(s("formato antigo"))) << erro.toStdString();
  EXPECT_FALSE(l.LoadDadosGrafico("{\"formato\":\"QVLISTA\",\"versao\":1}", erro));
  EXPECT_TRUE(erro.contains(s("não é uma definição de gráfico")));
  EXPECT_FALSE(l.LoadDadosGrafico("{\"formato\":\"QVGRAF\",\"versao\":9}", erro));
  EXPECT_TRUE(erro.contains(s("versão 9")));
  EXPECT_FALSE(l.LoadDadosGrafico("{\"formato\":\"QVGRAF\",\"ver", erro));
  EXPECT_TRUE(erro.contains(s("danificada")));

  AspectoGrafico a;
  EXPECT_FALSE(AspectoGrafico::Le(QByteArray("\x01\x02PEGO", 6), a, erro));
  EXPECT_TRUE(erro.contains(s("programa antigo"))) << erro.toStdString();
  EXPECT_EQ(a, AspectoGrafico());
  // Every setting of the look comes back as it went, through its bytes.
  AspectoGrafico b;
  b.tema = 3;
  b.legenda = false;
  b.posicaoLegenda = 3;
  b.rotulos = b.animacao = b.linhas = true;
  b.tresD = false;
  b.tituloX = s("Secção \"A\"");
  b.tituloY = s("Valor (€)");
  ASSERT_TRUE(AspectoGrafico::Le(b.Guarda(), a, erro));
  EXPECT_EQ(a, b);
}

// A definition kept in the older form: the container's record read field by
// field, the password deciphered, the SQL
// (under a cipher this program does not hold) left to be typed again.
DefinitionContainer antigo(const QString &data, const QString &tipo, const QString &senha,
                           const QString &codigoTipo = QString()) {
  QString r(582, QLatin1Char(' '));
  DefinitionContainer::setField(r, 157, 5, QStringLiteral("x1y2z"));
  DefinitionContainer::setField(r, 207, 1, QStringLiteral("?"));
  DefinitionContainer::setField(r, 351, 2, QStringLiteral("03"));
  DefinitionContainer::setField(r, 353, 50, s("Bruto mensal"));
  DefinitionContainer::setField(r, 403, 10, data);
  DefinitionContainer::setField(r, 413, 10, QStringLiteral("v2.0"));
  DefinitionContainer::setField(r, 448, 9, QStringLiteral("000000042"));
  if (!senha.isEmpty()) {
    const QString enchimento = QStringLiteral("10:11:12CORVALUME").left(8), clara = senha.leftJustified(8, ' ', true);
    QString misto;
    for (int i = 0; i < 8; ++i)
      misto += QString(enchimento.at(i)) + clara.at(i);
    cls2004Criptar c;
    c.DoEncrypta(misto, QStringLiteral("57kv80"));
    DefinitionContainer::setField(r, 457, 50, c.texto());
  }
  DefinitionContainer::setField(r, 507, 3, QStringLiteral("004"));
  DefinitionContainer::setField(r, 510, 4, QStringLiteral("0001"));
  DefinitionContainer::setField(r, 516, 1, codigoTipo);
  DefinitionContainer::setField(r, 517, 2, tipo);
  DefinitionContainer::setField(r, 519, 1, QStringLiteral("0"));
  DefinitionContainer d;
  d.setPageText(QStringLiteral("FooterString1"), r);
  d.setPageText(QStringLiteral("FooterString2"), s("Bruto por secção").leftJustified(50, ' ') + s("Notas antigas"));
  d.setPageText(QStringLiteral("HeaderString3"), QStringLiteral("QkFEQ0lGUkE="));
  return d;
}

TEST(DefinicaoGrafico, AnOlderDefinitionIsReadFieldByFieldItsPasswordDecipheredItsSqlNot) {
  cls08GrafProp l({Hoje, s("Empresa"), s("Ana"), 4});
  QString erro;
  ASSERT_TRUE(l.LoadDadosGrafico(antigo(s("2024-03-05"), s("00"), s("chave")).toBlock(), erro)) << erro.toStdString();
  EXPECT_TRUE(l.Legado());
  EXPECT_EQ(l.Numero(), 42);
  EXPECT_EQ(l.Titulo(), s("Bruto por secção"));
  EXPECT_EQ(l.Observacoes(), s("Notas antigas"));
  EXPECT_EQ(l.Menu(), 3);
  EXPECT_EQ(l.NomeMenu(), s("Bruto mensal"));
  EXPECT_EQ(l.Versao(), s("v2.0"));
  EXPECT_EQ(l.DATA(), QDate(2024, 3, 5));
  EXPECT_EQ(l.AppID(), 4);
  EXPECT_EQ(l.EcraDestino(), 1);
  EXPECT_EQ(l.TipoGrafico(), 0);
  EXPECT_TRUE(l.cmdSQL().isEmpty());
  EXPECT_TRUE(l.VerificaSenha(s("chave")));
  EXPECT_FALSE(l.VerificaSenha(s("chav")));
  const QByteArray novo = l.SaveDadosGrafico();
  EXPECT_FALSE(novo.contains("chave"));
  cls08GrafProp relido;
  ASSERT_TRUE(relido.LoadDadosGrafico(novo, erro));
  EXPECT_FALSE(relido.Legado()) << "saved again in this program's own form";
  EXPECT_TRUE(relido.VerificaSenha(s("chave")));

  // The older rules of the record: a date before 1900, a blank date and type, no password.
  const struct {
    const char *data, *tipo;
    QDate esperada;
    int tipoEsperado;
  } casos[] = {
      {"1899-12-31", "01", QDate(1999, 10, 1), 1}, {"", "", Hoje, 1}, {"05-03-2024", "01", QDate(2024, 3, 5), 1}};
  for (const auto &c : casos) {
    ASSERT_TRUE(l.LoadDadosGrafico(antigo(s(c.data), s(c.tipo), QString()).toBlock(), erro));
    EXPECT_EQ(l.DATA(), c.esperada) << c.data;
    EXPECT_EQ(l.TipoGrafico(), c.tipoEsperado) << c.tipo;
    EXPECT_FALSE(l.TemSenha());
  }
  // The kind digit: read as stored (a blank one is 1) and written back unchanged.
  EXPECT_EQ(cls08GrafProp().CodigoTipo(), 1) << "a new definition";
  for (const auto &[digito, esperado] : {std::pair{"", 1}, std::pair{"1", 1}, std::pair{"7", 7}}) {
    ASSERT_TRUE(l.LoadDadosGrafico(antigo(s("2024-03-05"), s("00"), QString(), s(digito)).toBlock(), erro));
    EXPECT_EQ(l.CodigoTipo(), esperado) << digito;
    cls08GrafProp relido;
    ASSERT_TRUE(relido.LoadDadosGrafico(l.SaveDadosGrafico(), erro)) << erro.toStdString();
    EXPECT_EQ(relido.CodigoTipo(), esperado) << digito;
    relido.Iniciar();
    EXPECT_EQ(relido.CodigoTipo(), 1) << "a new definition again";
  }
  // A container without the record's marker is no chart definition.
  DefinitionContainer outro;
  outro.setPageText(QStringLiteral("FooterString1"), QString(300, QLatin1Char(' ')));
  EXPECT_FALSE(l.LoadDadosGrafico(outro.toBlock(), erro));
  EXPECT_FALSE(l.Legado());
}

TEST(ParametrosGraficoTest, MarkersBecomeBoundValuesLabelsTooAndInsideQuotesTheirTextThatCannotCloseThem) {
  ParametrosGrafico p;
  Cls2004ListaParSql lista;
  p.Constroi(s("SELECT x FROM t WHERE [!T!Nome:=:Nome{Ana}] AND [!N!A:>=:Limites{1}] AND [!N!B:<=:Limites{}]"
               " AND c = '{Nome}' AND d = {Nome} AND e LIKE '%{nome}%' AND \"{Nome}\" = '{Limites}'"
               " AND [!Q!E:IS NULL:Outro{}] AND ([!0!F:=:Z{}])"),
             &lista, Hoje);
  ASSERT_EQ(p.marcadores().size(), 4) << "the scan stops at a marker of type 0";
  ASSERT_EQ(p.parametros().size(), 3) << "one entry per type and label";
  EXPECT_EQ(p.parametros().at(0).texto, s("Ana"));
  QString sql, erro;
  QVariantList v;
  ASSERT_TRUE(p.ConstroiSQL({s("O'Brien\"; DROP TABLE t; --"), s("5"), QVariant()}, sql, v, erro))
      << erro.toStdString();
  EXPECT_EQ(sql, s("SELECT x FROM t WHERE Nome = ? AND A >= ? AND B <= ? AND c = 'O''Brien\"; DROP TABLE t; --'"
                   " AND d = ? AND e LIKE '%O''Brien\"; DROP TABLE t; --%' AND \"O'Brien\"\"; DROP TABLE t; --\" = '5'"
                   " AND E IS NULL  AND ([!0!F:=:Z{}])"));
  ASSERT_EQ(v.size(), 4);
  EXPECT_EQ(v.at(0).toString(), s("O'Brien\"; DROP TABLE t; --"));
  EXPECT_EQ(v.at(1).toLongLong(), 5);
  EXPECT_EQ(v.at(2).toLongLong(), 5);
  EXPECT_EQ(v.at(3).toString(), v.at(0).toString());

  // A value of the wrong kind names its parameter.
  EXPECT_FALSE(p.ConstroiSQL({s("x"), s("cinco"), QVariant()}, sql, v, erro));
  EXPECT_TRUE(erro.contains(s("\"Limites\" pede um número"))) << erro.toStdString();

  // Dates: PMC locked on today, a caller's parameter with its default after "|".
  p.Constroi(s("WHERE [!D!Dia:=:Dia{ pmc }] OR [!D!Fim:<:Fim{P:1|2030-05-06}] OR [!L!K:=:Lista{Um;1;Dois;2;Tr}]"),
             &lista, Hoje);
  ASSERT_EQ(p.parametros().size(), 3);
  EXPECT_TRUE(p.parametros().at(0).bloqueado);
  EXPECT_EQ(p.parametros().at(0).data, Hoje);
  EXPECT_EQ(p.parametros().at(1).data, QDate(2030, 5, 6));
  ASSERT_EQ(p.parametros().at(2).lista.size(), 2);
  EXPECT_EQ(p.parametros().at(2).lista.at(1).second, 2);
  EXPECT_FALSE(p.ConstroiSQL({QDate(), QDate(2030, 1, 1), s("1")}, sql, v, erro));
  EXPECT_TRUE(erro.contains(s("data válida")));
}

// A list parameter's items: pairs of text and value, each part ended by ";"
// (the last value may end the text), the value rounded to a whole number,
// halves to even; a text with no ";" after it is no item.
TEST(ParametrosGraficoTest, AListDefaultGivesItsPairsWithTheirValuesRoundedHalfToEven) {
  using Itens = QList<std::pair<QString, qint32>>;
  const struct {
    const char *defeito;
    Itens esperados;
  } casos[] = {
      {"Um;1;Dois;2;", {{s("Um"), 1}, {s("Dois"), 2}}},
      {" Um ; 1 ;Dois", {{s("Um"), 1}}},
      {"A;2,5;B;3,5;C;-2,5", {{s("A"), 2}, {s("B"), 4}, {s("C"), -2}}},
      {"A;;B;7,49", {{s("A"), 0}, {s("B"), 7}}},
      {"Sem valores", {}},
      {"Grande;99999999999", {{s("ERRO"), 0}}},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ParametrosGrafico::CarregarLista(s(c.defeito)), c.esperados) << c.defeito;
}

// Every column after the first is drawn: a series of bars (or a line) on the
// graph, a pie of its own on the pie, whose slices the legend names once.
TEST(DesenhoGraficoTest, EveryColumnAfterTheLabelsIsDrawnOnTheGraphAndOnThePie) {
  DadosGrafico d;
  d.pontos = {s("ADM"), s("FAB"), s("VND")};
  d.series = {s("Bruto"), s("Liquido")};
  d.valores = {{m("2000.75"), m("1000"), m("1500.01")}, {m("1500"), m("800.5"), m("1200")}};
  AspectoGrafico a;
  QChartView vista(DesenhoGrafico::Novo(d, 1, a, s("Por secção")));
  vista.show();
  QChart *queijo = vista.chart();
  EXPECT_EQ(queijo->title(), s("Por secção"));
  ASSERT_EQ(queijo->series().size(), 2);
  for (int i = 0; i < 2; ++i) {
    auto *tarte = qobject_cast<QPieSeries *>(queijo->series().at(i));
    ASSERT_TRUE(tarte);
    EXPECT_EQ(tarte->name(), d.series.at(i));
    ASSERT_EQ(tarte->count(), 3);
    EXPECT_EQ(tarte->slices().at(2)->label(), s("VND"));
    EXPECT_DOUBLE_EQ(tarte->slices().at(1)->value(), d.valores.at(i).at(1).toDouble());
  }
  QStringList marcas;
  for (QLegendMarker *mk : queijo->legend()->markers(queijo->series().at(0)))
    if (mk->isVisible())
      marcas << mk->label();
  EXPECT_EQ(marcas, d.pontos);
  for (QLegendMarker *mk : queijo->legend()->markers(queijo->series().at(1)))
    EXPECT_FALSE(mk->isVisible()) << "one legend entry per slice, not per pie";

  // A stored type other than 0 draws a pie, as 1 does.
  std::unique_ptr<QChart> outro(DesenhoGrafico::Novo(d, 7, a, QString()));
  EXPECT_TRUE(qobject_cast<QPieSeries *>(outro->series().value(0)));

  std::unique_ptr<QChart> barras(DesenhoGrafico::Novo(d, 0, a, QString()));
  auto *serie = qobject_cast<QAbstractBarSeries *>(barras->series().value(0));
  ASSERT_TRUE(serie);
  ASSERT_EQ(serie->count(), 2);
  EXPECT_DOUBLE_EQ(serie->barSets().at(1)->at(1), 800.5);
  a.linhas = true;
  std::unique_ptr<QChart> linhas(DesenhoGrafico::Novo(d, 0, a, QString()));
  ASSERT_EQ(linhas->series().size(), 2);
  EXPECT_TRUE(qobject_cast<QLineSeries *>(linhas->series().at(1)));

  // The look's axis titles, legend and values reach the graph, bars or lines.
  a.tituloX = s("Secção");
  a.tituloY = s("Euros");
  a.legenda = false;
  a.posicaoLegenda = 1;
  a.rotulos = true;
  for (const bool comLinhas : {false, true}) {
    SCOPED_TRACE(comLinhas ? "lines" : "bars");
    a.linhas = comLinhas;
    std::unique_ptr<QChart> c(DesenhoGrafico::Novo(d, 0, a, QString()));
    ASSERT_FALSE(c->axes(Qt::Horizontal).isEmpty());
    ASSERT_FALSE(c->axes(Qt::Vertical).isEmpty());
    EXPECT_EQ(c->axes(Qt::Horizontal).first()->titleText(), s("Secção"));
    EXPECT_EQ(c->axes(Qt::Vertical).first()->titleText(), s("Euros"));
    EXPECT_FALSE(c->legend()->isVisible());
    EXPECT_EQ(c->legend()->alignment(), Qt::AlignBottom);
    if (auto *b = qobject_cast<QAbstractBarSeries *>(c->series().value(0))) {
      EXPECT_TRUE(b->isLabelsVisible());
    } else if (auto *l = qobject_cast<QLineSeries *>(c->series().value(0))) {
      EXPECT_TRUE(l->pointLabelsVisible());
    } else {
      ADD_FAILURE() << "no series";
    }
  }
  // No series and no point: an empty chart of either kind.
  for (const int tipo : {0, 1}) {
    std::unique_ptr<QChart> vazio(DesenhoGrafico::Novo(DadosGrafico(), tipo, AspectoGrafico(), s("Vazio")));
    int valores = 0;
    for (QAbstractSeries *x : vazio->series()) {
      if (auto *b = qobject_cast<QAbstractBarSeries *>(x))
        valores += int(b->count());
      else if (auto *p = qobject_cast<QPieSeries *>(x))
        valores += int(p->count());
    }
    EXPECT_EQ(valores, 0) << tipo;
  }
}

TEST(PropriedadesGrafico, OkCopiesTheBoxesBackAndFecharLeavesTheDefinitionAsItWas) {
  cls08GrafProp d({Hoje, s("Empresa"), s("Ana"), 4});
  d.setEditavel(false);
  d.setTitulo(s("Bruto"));
  {
    frm08GrafProp p(&d);
    p.findChild<QLineEdit *>(s("EcrTxt_1"))->setText(s("Rui"));
    p.findChild<QCheckBox *>(s("chkEdit"))->setChecked(true);
    p.findChild<QPushButton *>(s("CancelButton"))->click();
    EXPECT_FALSE(p.bOk);
  }
  EXPECT_EQ(d.AutorNome(), s("Ana"));
  EXPECT_FALSE(d.Editavel());
  frm08GrafProp p(&d);
  EXPECT_EQ(p.findChild<QComboBox *>(s("ListVersao"))->count(), 1);
  EXPECT_FALSE(p.findChild<QCheckBox *>(s("chkEdit"))->isChecked());
  p.findChild<QLineEdit *>(s("EcrTxt_1"))->clear();
  p.findChild<QCheckBox *>(s("chkEdit"))->setChecked(true);
  p.findChild<QCheckBox *>(s("chkSQL"))->setChecked(false);
  p.findChild<QPushButton *>(s("OKButton"))->click();
  EXPECT_TRUE(p.bOk);
  EXPECT_TRUE(d.AutorNome().isEmpty());
  EXPECT_TRUE(d.Editavel());
  EXPECT_FALSE(d.EditaSQL());
  EXPECT_EQ(d.VersaoInterna(), 0);
  EXPECT_EQ(d.AutorCopyright(), s("Empresa"));

  // Activated, it puts the program's general help in force.
  Sessao sessao;
  sessao.AjudaGeral = s("geral.chm");
  Sessao::definir(&sessao);
  const auto repoe = qScopeGuard([] { Sessao::definir(nullptr); });
  DialogService::setCurrentHelpFile(s("produto.chm"));
  frm08GrafProp activo(&d);
  activo.show();
  activo.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([] { return DialogService::currentHelpFile() == s("geral.chm"); }))
      << DialogService::currentHelpFile().toStdString();
}

// The chart's SQL editor: its lock opens to the chart's password only
// (checked by the chart), a new password goes to the definition at once,
// OK gives the command back; a chart that allows no editing and has no
// password never opens; only a supervisor reaches it.
TEST(EditorSqlGrafico, TheLockOpensOnlyToTheChartsPasswordAndOkGivesTheCommandBack) {
  ScriptedDialogs dialogos;
  cls08GrafProp d = comSenha("SELECT 1", "chave");
  {
    frm08GrafSQL w(&d, QString());
    w.show();
    ASSERT_TRUE(w.BloqueioVisivel());
    auto *senha = w.findChild<QLineEdit *>(s("txtSenha"));
    auto *confirmar = w.findChild<QPushButton *>(s("Botao_0"));
    ASSERT_TRUE(senha && confirmar);
    senha->setText(s("-"));
    dialogos.acknowledge(s("Senha de Acesso à listagem é Incorrecta"));
    confirmar->click();
    EXPECT_TRUE(w.BloqueioVisivel()) << "the editor's own stand-in password opens nothing";
    senha->setText(s("chave"));
    confirmar->click();
    ASSERT_FALSE(w.BloqueioVisivel());
    EXPECT_EQ(w.Comando()->toPlainText(), s("SELECT 1"));
    // A new password, typed twice: on the definition at once.
    w.findChild<QPushButton *>(s("btSenha"))->click();
    senha->setText(s("nova"));
    w.findChild<QLineEdit *>(s("txtConf"))->setText(s("nova"));
    dialogos.acknowledge(s("SENHA ALTERADA COM SUCESSO."));
    confirmar->click();
    EXPECT_TRUE(d.VerificaSenha(s("nova")));
    EXPECT_FALSE(d.VerificaSenha(s("chave")));
    w.Comando()->setPlainText(s("SELECT 2"));
    w.findChild<QPushButton *>(s("OKButton"))->click();
    EXPECT_TRUE(w.bOk);
  }
  EXPECT_EQ(d.cmdSQL(), s("SELECT 2"));
  EXPECT_EQ(dialogos.pending(), 0);

  cls08GrafProp fechado;
  fechado.setcmdSQL(s("SELECT 3"));
  fechado.setEditaSQL(false);
  {
    frm08GrafSQL w(&fechado, QString());
    w.show();
    ASSERT_TRUE(w.BloqueioVisivel());
    for (const char *tentativa : {"", "-"}) {
      w.findChild<QLineEdit *>(s("txtSenha"))->setText(s(tentativa));
      dialogos.acknowledge(s("Senha de Acesso à listagem é Incorrecta"));
      w.findChild<QPushButton *>(s("Botao_0"))->click();
      EXPECT_TRUE(w.BloqueioVisivel()) << tentativa;
    }
  }
  EXPECT_EQ(fechado.cmdSQL(), s("SELECT 3"));
  // The pages are the chart editor's own, and so is the window's help topic.
  {
    cls08GrafProp livre;
    livre.setcmdSQL(s("SELECT 4"));
    frm08GrafSQL w(&livre, QString());
    w.show();
    auto *pastas = w.findChild<QTabWidget *>();
    ASSERT_TRUE(pastas);
    ASSERT_EQ(pastas->count(), 2);
    EXPECT_EQ(pastas->tabText(0), s("EDIÇÃO DE COMANDOS"));
    EXPECT_EQ(pastas->tabText(1), s("ANALIZAR TABELAS"));
    dialogos.clear();
    w.findChild<QAction *>(s("HELP"))->trigger();
    ASSERT_EQ(dialogos.helps().size(), 1);
    EXPECT_EQ(dialogos.helps().at(0).helpId, 10011);
    dialogos.clear();
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// The viewer's informative time-out: 45 until a report run has chosen one
// above 45, then the configured command time-out.
TEST(VisualizadorGrafico, TheShownTimeOutFollowsTheLastReportTimeOut) {
  const int antes = ExecucaoListagem::TempoRelatorio();
  const auto repoe = qScopeGuard([antes] { ExecucaoListagem::TempoRelatorio() = antes; });
  const struct {
    int relatorio, comando, mostrado;
  } casos[] = {{0, 90, 45}, {45, 90, 45}, {46, 90, 90}, {120, 30, 30}, {60, 45, 45}};
  for (const auto &c : casos) {
    ExecucaoListagem::TempoRelatorio() = c.relatorio;
    EXPECT_EQ(frm08GrafVer::TempoMostrado(c.comando), c.mostrado) << c.relatorio << " " << c.comando;
  }
}

// The lock gives three tries: the fourth "Confirmar" closes the editor even
// with the right password; a password set and then cancelled stays on the
// chart; the expressions are the chart's own, none of the listing windows'.
TEST(EditorSqlGrafico, AFourthTryClosesTheLockAndANewPasswordOutlastsCancel) {
  ScriptedDialogs dialogos;
  cls08GrafProp d = comSenha("SELECT 1", "chave");
  {
    frm08GrafSQL w(&d, QString());
    w.show();
    auto *senha = w.findChild<QLineEdit *>(s("txtSenha"));
    auto *confirmar = w.findChild<QPushButton *>(s("Botao_0"));
    ASSERT_TRUE(senha && confirmar);
    for (int i = 0; i < 3; ++i) {
      senha->setText(s("errada"));
      dialogos.acknowledge(s("Senha de Acesso à listagem é Incorrecta"));
      confirmar->click();
      ASSERT_TRUE(w.isVisible()) << i;
    }
    senha->setText(s("chave"));
    confirmar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.bOk);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  {
    frm08GrafSQL w(&d, QString());
    w.show();
    w.findChild<QLineEdit *>(s("txtSenha"))->setText(s("chave"));
    w.findChild<QPushButton *>(s("Botao_0"))->click();
    ASSERT_FALSE(w.BloqueioVisivel());
    auto *pecas = w.findChild<QComboBox *>(s("ListaCmds_1"));
    ASSERT_NE(pecas, nullptr);
    ASSERT_EQ(pecas->count(), 40);
    EXPECT_EQ(pecas->itemData(0).toString(), s("SUM( ) AS "));
    EXPECT_TRUE(pecas->itemData(39).toString().startsWith(s("#[NUMERA [[F]?]] <n> END \n")));
    EXPECT_EQ(pecas->currentIndex(), -1);
    w.findChild<QPushButton *>(s("btSenha"))->click();
    w.findChild<QLineEdit *>(s("txtSenha"))->setText(s("nova"));
    w.findChild<QLineEdit *>(s("txtConf"))->setText(s("nova"));
    dialogos.acknowledge(s("SENHA ALTERADA COM SUCESSO."));
    w.findChild<QPushButton *>(s("Botao_0"))->click();
    // Only the test text changed: Cancel asks nothing.
    w.findChild<QPlainTextEdit *>(s("TxtSQL"))->setPlainText(s("SELECT 2"));
    w.findChild<QPushButton *>(s("CancelButton"))->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.bOk);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_TRUE(d.VerificaSenha(s("nova")));
  EXPECT_EQ(d.cmdSQL(), s("SELECT 1"));
}

TEST(PortaoSQLTest, ThePasswordIsCheckedThreeTimesAtMost) {
  cls08GrafProp d;
  d.setSenha(s("chave"));
  PortaoSQL g;
  QString erro;
  ASSERT_EQ(g.Abre(d), PortaoSQL::Estado::Bloqueado);
  EXPECT_EQ(g.Confirma(d, s("errada"), erro), PortaoSQL::Estado::Bloqueado);
  EXPECT_EQ(erro, s("Senha de Acesso à listagem é Incorrecta"));
  EXPECT_EQ(g.Confirma(d, s("chave"), erro), PortaoSQL::Estado::Edicao);
  ASSERT_EQ(g.Abre(d), PortaoSQL::Estado::Bloqueado);
  for (int i = 0; i < 3; ++i)
    g.Confirma(d, s("x"), erro);
  EXPECT_EQ(g.Confirma(d, s("chave"), erro), PortaoSQL::Estado::Fechado) << "three wrong answers close it";
  cls08GrafProp livre;
  EXPECT_EQ(g.Abre(livre), PortaoSQL::Estado::Edicao);
  livre.setEditaSQL(false);
  EXPECT_EQ(g.Abre(livre), PortaoSQL::Estado::Bloqueado);
  EXPECT_EQ(g.Confirma(livre, QString(), erro), PortaoSQL::Estado::Bloqueado) << "no password: nothing opens it";
}

// The start's probe: on this workstation a chart can be made, so charts are offered.
TEST(SondaGraficos, AWindowWithAChartIsMadeShownAndClosedSoChartsAreOffered) {
  EXPECT_TRUE(cls08GrafValida::GraficosON());
  for (QWidget *w : QApplication::topLevelWidgets())
    EXPECT_NE(w->objectName(), s("frm08GrafValida")) << "the probe's window is gone";
}

// The card's samples: four series over the twelve months, each value on its
// series' rising line plus up to 250, new values at every fill.
TEST(AmostraGraficos, TheSamplesFollowTheirRuleAndDrawNewValuesEachTime) {
  QRandomGenerator g(7);
  const cv08PEApi::Amostra b = cv08PEApi::ExemploBarras(g);
  EXPECT_EQ(b.titulo, s("TITULO PRINCIPAL"));
  EXPECT_EQ(b.tituloX, s("Titulo Eixo do X's"));
  EXPECT_EQ(b.dados.series, (QStringList{s("2012"), s("2013"), s("2014"), s("2015")}));
  ASSERT_EQ(b.dados.pontos.size(), 12);
  EXPECT_EQ(b.dados.pontos.first(), s("JAN"));
  EXPECT_EQ(b.dados.pontos.last(), s("DEZ"));
  const cv08PEApi::Amostra q = cv08PEApi::ExemploQueijo(g);
  EXPECT_EQ(q.dados.series.first(), s("Série 1"));
  EXPECT_TRUE(q.tituloX.isEmpty());
  bool diferentes = false;
  for (const cv08PEApi::Amostra *a : {&b, &q}) {
    ASSERT_EQ(a->dados.valores.size(), 4);
    for (int sI = 0; sI < 4; ++sI) {
      ASSERT_EQ(a->dados.valores.at(sI).size(), 12);
      for (int p = 0; p < 12; ++p) {
        const double v = a->dados.valores.at(sI).at(p).toDouble(), base = 50.0 * (p + 1) + 702 - 140.0 * sI;
        EXPECT_GE(v, base) << sI << " " << p;
        EXPECT_LT(v, base + 250.0) << sI << " " << p;
        diferentes = diferentes || a->dados.valores.at(sI).at(p) != b.dados.valores.at(sI).at(p);
      }
    }
  }
  EXPECT_TRUE(diferentes) << "each fill draws new numbers";
}

// The two sales samples: their titles and labels, and every value drawn in
// its rule's order from the generator (replayed here from the same seed).
TEST(AmostraGraficos, TheSalesSamplesDrawTheirValuesByTheirRulesInOrder) {
  QRandomGenerator g(11), eco(11);
  const cv08PEApi::Amostra b = cv08PEApi::VendasMaterial(g);
  EXPECT_EQ(b.titulo, s("Vendas de material"));
  EXPECT_TRUE(b.subtitulo.isEmpty());
  EXPECT_EQ(b.tituloX, s("Mês"));
  EXPECT_EQ(b.tituloY, s("Quantidade"));
  EXPECT_EQ(b.dados.series, (QStringList{s("2012"), s("2013"), s("2014"), s("2015")}));
  EXPECT_EQ(b.dados.pontos, (QStringList{s("Jan"), s("Fev"), s("Mar"), s("Abr"), s("Mai"), s("Jun"), s("Jul"), s("Ago"),
                                         s("Set"), s("Oct"), s("Nov"), s("Dez")}));
  ASSERT_EQ(b.dados.valores.size(), 4);
  // Each value is drawn as the rule gives it in single precision, not cut to 4 decimals.
  for (int sI = 0; sI < 4; ++sI)
    for (int p = 0; p < 12; ++p)
      EXPECT_EQ(b.dados.Valor(sI, p), double(float(250.0 * eco.generateDouble() + 50.0 * (p + 1) + 702.0 - 140.0 * sI)))
          << sI << " " << p;

  const cv08PEApi::Amostra q = cv08PEApi::VendasPorCidade(g);
  EXPECT_EQ(q.titulo, s("Vendas por Cidade"));
  EXPECT_TRUE(q.tituloX.isEmpty() && q.tituloY.isEmpty());
  EXPECT_EQ(q.dados.series, (QStringList{s("DVDs"), s("USB"), s("PCs"), s("HD"), s("Mouse")}));
  EXPECT_EQ(q.dados.pontos, (QStringList{s("Coimbra"), s("Lisboa"), s("Porto"), s("Viseu"), s("Aveiro"), s("Leiria"),
                                         s("Faro"), s("Elvas"), s("Èvora"), s("Setúbal"), s("Santarém"), s("Guarda")}));
  ASSERT_EQ(q.dados.valores.size(), 5);
  for (int sI = 0; sI < 5; ++sI)
    for (int p = 0; p < 12; ++p) {
      const double r1 = eco.generateDouble(), r2 = eco.generateDouble();
      const double esperado = sI == 0 && p == 3 ? 0.0 : double(float(r1 + 5.0 * r2));
      EXPECT_EQ(q.dados.Valor(sI, p), esperado) << sI << " " << p;
    }
}

} // namespace
