// The charts on both engines: the stored definition (nothing in the clear),
// the parameters as bound values, the right checked where a chart opens, the
// rows drawn, the exchange files and their import in one transaction, the SQL
// editor's gate; and the viewer driven as a user does.
#include "custom/CustomSchema.h"
#include "custom/charts/RegistoGraficos.h"
#include "custom/charts/frm08GrafProp.h"
#include "custom/charts/frm08GrafVer.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace RegistoGraficos;

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const QDate Hoje(2031, 2, 28);

Money m(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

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
  EXPECT_TRUE(l.VerificaSenha(s("abcdefgh"))) << "only the first 8 characters count";
  EXPECT_TRUE(l.VerificaSenha(s("abcdefghXYZ")));
  EXPECT_FALSE(l.VerificaSenha(s("abcdefgX")));
  EXPECT_TRUE(l.Alerta());
  EXPECT_EQ(l.Resultado(), 5);
  EXPECT_EQ(l.Mensagem().size(), 50);
  EXPECT_FALSE(l.EditaSQL());
  EXPECT_EQ(l.DATA(), Hoje);

  // A sealed SQL altered reads as a refusal, never as another SQL.
  QByteArray alterado = guardado;
  const qsizetype p = alterado.indexOf("[SB]") + 10;
  alterado[p] = alterado[p] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(l.LoadDadosGrafico(alterado, erro));
  EXPECT_TRUE(l.cmdSQL().isEmpty());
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
  AspectoGrafico b;
  b.tema = 3;
  b.legenda = false;
  ASSERT_TRUE(AspectoGrafico::Le(b.Guarda(), a, erro));
  EXPECT_EQ(a, b);
}

TEST(ParametrosGraficoTest, MarkersBecomeBoundValuesAndLabelsOutsideQuotesTooNeverPastedText) {
  ParametrosGrafico p;
  Cls2004ListaParSql lista;
  p.Constroi(s("SELECT x FROM t WHERE [!T!Nome:=:Nome{Ana}] AND [!N!A:>=:Limites{1}] AND [!N!B:<=:Limites{}]"
               " AND c = '{Nome}' AND d = {Nome} AND [!Q!E:IS NULL:Outro{}] AND ([!0!F:=:Z{}])"),
             &lista, Hoje);
  ASSERT_EQ(p.marcadores().size(), 4) << "the scan stops at a marker of type 0";
  ASSERT_EQ(p.parametros().size(), 3) << "one entry per type and label";
  EXPECT_EQ(p.parametros().at(0).texto, s("Ana"));
  QString sql, erro;
  QVariantList v;
  ASSERT_TRUE(p.ConstroiSQL({s("O'Brien'; DROP TABLE t; --"), s("5"), QVariant()}, sql, v, erro)) << erro.toStdString();
  EXPECT_EQ(sql, s("SELECT x FROM t WHERE Nome = ? AND A >= ? AND B <= ? AND c = '{Nome}' AND d = ? AND E IS NULL "
                   " AND ([!0!F:=:Z{}])"));
  ASSERT_EQ(v.size(), 4);
  EXPECT_EQ(v.at(0).toString(), s("O'Brien'; DROP TABLE t; --"));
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
}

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
  EXPECT_FALSE(corre(s("SELECT Seccao, Contrato FROM RecibosGraf"), {}, d, erro));
  EXPECT_TRUE(erro.contains(s("nenhuma coluna numérica"))) << erro.toStdString();
  EXPECT_FALSE(corre(s("SELECT Seccao FROM RecibosGraf"), {}, d, erro));
  EXPECT_TRUE(erro.contains(s("nenhuma coluna numérica")));
  // No rows: an empty chart, no message.
  ASSERT_TRUE(corre(s("SELECT Seccao, Bruto FROM RecibosGraf WHERE [$$]"), {}, d, erro)) << erro.toStdString();
  EXPECT_TRUE(d.pontos.isEmpty());
  // A text parameter is a value, not SQL.
  ASSERT_TRUE(corre(s("SELECT Seccao, Bruto FROM RecibosGraf WHERE Seccao = ?"), {s("x' OR '1'='1")}, d, erro));
  EXPECT_TRUE(d.pontos.isEmpty());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM RecibosGraf"), 6);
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
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Graficos"), 0);
  }
  const QString semAspecto = escreve("SO.GRF", bytes);
  EXPECT_FALSE(Importa(*conn, {semAspecto}, nullptr, s("SUP"), Hoje, erro));
  EXPECT_TRUE(erro.contains(s("Falta o ficheiro do aspecto"))) << erro.toStdString();

  int n = 0;
  ASSERT_TRUE(Importa(*conn, {f1, f2}, nullptr, s("IMP"), Hoje, erro, &n)) << erro.toStdString();
  EXPECT_EQ(n, 2);
  Linha l;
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
  EXPECT_EQ(conta("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 101 AND CodUser = 'ANA'"), 1)
      << "a new chart takes the grants its file carries";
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

TEST(PortaoSQLTest, OnlyASupervisorOpensTheEditorAndThePasswordIsCheckedAgainstItsHash) {
  cls08GrafProp d;
  d.setSenha(s("chave"));
  PortaoSQL g;
  QString erro;
  EXPECT_EQ(g.Abre(d, false, erro), PortaoSQL::Estado::Fechado);
  EXPECT_TRUE(erro.contains(s("supervisor")));
  ASSERT_EQ(g.Abre(d, true, erro), PortaoSQL::Estado::Bloqueado);
  EXPECT_EQ(g.Confirma(d, s("errada"), erro), PortaoSQL::Estado::Bloqueado);
  EXPECT_EQ(erro, s("Senha de Acesso à listagem é Incorrecta"));
  EXPECT_EQ(g.Confirma(d, s("chave"), erro), PortaoSQL::Estado::Edicao);
  ASSERT_EQ(g.Abre(d, true, erro), PortaoSQL::Estado::Bloqueado);
  for (int i = 0; i < 3; ++i)
    g.Confirma(d, s("x"), erro);
  EXPECT_EQ(g.Confirma(d, s("chave"), erro), PortaoSQL::Estado::Fechado) << "three wrong answers close it";
  cls08GrafProp livre;
  EXPECT_EQ(g.Abre(livre, true, erro), PortaoSQL::Estado::Edicao);
  livre.setEditaSQL(false);
  EXPECT_EQ(g.Abre(livre, true, erro), PortaoSQL::Estado::Bloqueado);
  EXPECT_EQ(g.Confirma(livre, QString(), erro), PortaoSQL::Estado::Bloqueado) << "no password: nothing opens it";
}

// The viewer as the granted user: the period typed, the bars read from the
// chart, the PDF, the look changed, kept and found again; the other user refused.
TEST_P(GraficosDb, TheViewerDrawsPrintsAndKeepsItsLook) {
  QString erro;
  ASSERT_TRUE(Grava(*conn, barras(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  ASSERT_TRUE(Grava(*conn, tarte(), true, s("SUP"), Hoje, erro)) << erro.toStdString();
  ScriptedDialogs dialogos;
  frm08GrafVer::Contexto ctx;
  ctx.cadeiaLigacao = cadeia;
  ctx.utilizador = s("ANA");
  ctx.hoje = Hoje;
  ctx.sql.hoje = Hoje;

  ctx.utilizador = s("RUI");
  EXPECT_EQ(frm08GrafVer::MostrarGrafico(ctx, 101, nullptr, erro), nullptr);
  EXPECT_EQ(erro, s("Gráfico Nº 101: não autorização para o visualizar."));
  ctx.utilizador = s("ANA");
  std::unique_ptr<frm08GrafVer> w(frm08GrafVer::MostrarGrafico(ctx, 101, nullptr, erro));
  ASSERT_TRUE(w) << erro.toStdString();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->show();
  auto *periodo = w->findChild<QLineEdit *>(s("pNum_1"));
  ASSERT_TRUE(periodo);
  periodo->setText(s("dois"));
  dialogos.acknowledge(s("\"Período\" pede um número"));
  w->findChild<QPushButton *>(s("btDesenhar"))->click();
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_TRUE(dialogos.messages().at(0).text.contains(s("pede um número")));
  periodo->setText(s("2"));
  w->findChild<QPushButton *>(s("btDesenhar"))->click();
  EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().last().text.toStdString();
  ASSERT_EQ(w->grafico()->series().size(), 1);
  auto *barrasSerie = qobject_cast<QAbstractBarSeries *>(w->grafico()->series().at(0));
  ASSERT_TRUE(barrasSerie);
  ASSERT_EQ(barrasSerie->barSets().size(), 1);
  QBarSet *b = barrasSerie->barSets().at(0);
  ASSERT_EQ(b->count(), 3);
  EXPECT_DOUBLE_EQ(b->at(0), 2000.75);
  EXPECT_DOUBLE_EQ(b->at(1), 1000.0);
  EXPECT_DOUBLE_EQ(b->at(2), 1500.01);

  QTemporaryDir dir;
  const QString pdf = dir.filePath(s("grafico.pdf"));
  ASSERT_TRUE(w->ImprimePdf(pdf, erro)) << erro.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));

  w->findChild<QComboBox *>(s("cbTema"))->setCurrentIndex(2);
  w->findChild<QCheckBox *>(s("chkLegenda"))->setChecked(false);
  w->findChild<QPushButton *>(s("btAspecto"))->click();
  EXPECT_EQ(dialogos.messages().size(), 1);
  w.reset();
  std::unique_ptr<frm08GrafVer> outra(frm08GrafVer::MostrarGrafico(ctx, 101, nullptr, erro));
  ASSERT_TRUE(outra);
  outra->setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(outra->aspecto().tema, 2);
  EXPECT_FALSE(outra->aspecto().legenda);
  EXPECT_EQ(outra->findChild<QComboBox *>(s("cbTema"))->currentIndex(), 2);
  EXPECT_EQ(outra->grafico()->theme(), QChart::ChartThemeDark);

  // The pie, for everyone, drawn at once.
  std::unique_ptr<frm08GrafVer> pie(frm08GrafVer::MostrarGrafico(ctx, 102, nullptr, erro));
  ASSERT_TRUE(pie);
  pie->setAttribute(Qt::WA_DeleteOnClose, false);
  ASSERT_TRUE(pie->Desenha());
  auto *fatias = qobject_cast<QPieSeries *>(pie->grafico()->series().value(0));
  ASSERT_TRUE(fatias);
  ASSERT_EQ(fatias->count(), 2);
  EXPECT_DOUBLE_EQ(fatias->slices().at(0)->value(), 3.0);
}

} // namespace

QV_INSTANTIATE_DB_TEST(GraficosDb);
