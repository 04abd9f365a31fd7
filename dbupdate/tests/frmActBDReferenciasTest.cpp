// The update window's census buttons on both engines, driven as a user
// would: "Imp./Actualizar Tabelas para  QP2003" waits for step 20, asks
// first and shows each list's rows on the bar; "Act. Tabelas QP2006" waits for the 2006 columns (step 43, whose
// run offers the update at once) and asks before a second run; a missing
// list is told and changes nothing. The older steps' bars, and the printers'
// step's connection.
#include "dbupdate/frmActBD.h"

#include "core/Sessao.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/ClsAppContexto.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The program's main window as far as the update window sees it.
class Principal : public JanelaPrincipal {
public:
  QString Tag() const override { return m_tag; }
  void setTag(const QString &tag) override { m_tag = tag; }
  bool ToolbarVisible() const override { return true; }
  void setToolbarVisible(bool) override {}
  QLabel *Painel(const QString &) const override { return nullptr; }
  frmLogo *Logo() const override { return nullptr; }
  void AjustaMenus(bool) override {}
  bool ActivaListagem(int) override { return false; }

private:
  QString m_tag = QStringLiteral("0");
};

class frmActBDReferenciasTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    Sessao::definir(&sessao);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    ASSERT_TRUE(pasta.isValid());
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  void exec(const QString &sql) { ASSERT_TRUE(conn->exec(sql)) << conn->lastError().toStdString(); }
  void escreve(const char *nome, const QByteArray &texto) {
    QFile f(pasta.filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  }
  Sessao sessao;
  QTemporaryDir pasta;
};

TEST_P(frmActBDReferenciasTest, The2003ImportWaitsForStep20AndAsksFirst) {
  exec(QStringLiteral("DROP TABLE TabCAE"));
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.PastaReferencias = pasta.path();
  w.show();
  auto *qp2003 = w.findChild<QPushButton *>(QStringLiteral("ImptabQp2003"));
  ASSERT_TRUE(qp2003);
  EXPECT_EQ(qp2003->text(), QStringLiteral("Imp./Actualizar Tabelas para  QP2003"));
  EXPECT_FALSE(qp2003->isEnabled());
  // Each on its tab: the 2003 lists beside step 20, the 2006 ones with step 43.
  auto *separadores = w.findChild<QTabWidget *>(QStringLiteral("Separadores"));
  ASSERT_TRUE(separadores);
  auto separadorDe = [&](QWidget *c) { return separadores->tabText(separadores->indexOf(c->parentWidget())); };
  EXPECT_TRUE(separadorDe(qp2003).startsWith(QStringLiteral("A2")));
  EXPECT_EQ(separadorDe(qp2003), separadorDe(w.caixa(20)));
  EXPECT_TRUE(separadorDe(w.findChild<QPushButton *>(QStringLiteral("ImptabQp2006"))).startsWith(QStringLiteral("A3")));
  ScriptedDialogs dialogos;
  w.caixa(20)->click();
  dialogos.acknowledgeExactly(QStringLiteral("Actualização (Quadro Pessoal 2003 (v6.1.1)) Concluída"))
      .acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  ASSERT_TRUE(qp2003->isEnabled());

  for (const char *t : {"QP2003_PROFISSOES", "QP2003_PATRONATO", "QP2003_PAISES", "QP2003_JURIDICA", "QP2003_CAE"})
    escreve((QByteArray(t) + ".csv").constData(), "Codigo;Descricao\n01;Um\n");
  // Answered No: nothing is read.
  dialogos.answer(false, QStringLiteral("CONFIRMA A IMPORTAÇÃO DE DADOS DE QP 2003"));
  qp2003->click();
  // The parishes' list missing: told through the error dialog (and its
  // log), nothing written.
  dialogos.answer(true, QStringLiteral("CONFIRMA A IMPORTAÇÃO DE DADOS DE QP 2003"))
      .answerError(false, QStringLiteral("QP2003_FREQUESIAS"));
  qp2003->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().first().text.startsWith(QStringLiteral("ERROS NA IMPORTAÇÃO\n")))
      << dialogos.errors().first().text.toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TabCAE")).toInt(), 0);
  escreve("QP2003_FREQUESIAS.csv", "Codigo;Descricao;Concelho;Distrito\n010101;Agueda;Agueda;Aveiro\n");
  escreve("QP2003_CAE.csv", "Codigo;Descricao\n01;Um\n02;Dois\n");
  // Each list shows its rows on the window's bar as it is read, the bar
  // hidden once the lists are read.
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  QStringList passos;
  QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
    if (v > 0)
      passos << QStringLiteral("%1/%2%3").arg(v).arg(barra->maximum()).arg(barra->isVisible() ? "" : " escondida");
  });
  dialogos.answer(true, QStringLiteral("CONFIRMA A IMPORTAÇÃO DE DADOS DE QP 2003"))
      .acknowledgeExactly(QStringLiteral("FIM DE IMPORTAÇÃO DE DADOS PARA TABELAS NOVAS"));
  qp2003->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(passos.join(QLatin1Char(' ')), QStringLiteral("1/1 1/1 1/1 1/1 1/1 1/2 2/2"));
  EXPECT_FALSE(barra->isVisible());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescCAE FROM TabCAE WHERE CodCAE = '01'")).toString(),
            QStringLiteral("Um"));
}

TEST_P(frmActBDReferenciasTest, Step43OffersThe2006UpdateAndASecondRunIsConfirmed) {
  for (const char *sql :
       {"ALTER TABLE Profissoes DROP COLUMN AnoActProfissao", "ALTER TABLE Associacao DROP COLUMN AnoActAsso",
        "ALTER TABLE HabilLiterarias DROP COLUMN AnoActHablLiter", "ALTER TABLE Paises DROP COLUMN AnoActPais",
        "ALTER TABLE TabCAE DROP COLUMN AnoActCAE"})
    exec(QString::fromLatin1(sql));
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.PastaReferencias = pasta.path();
  w.show();
  auto *qp2006 = w.findChild<QPushButton *>(QStringLiteral("ImptabQp2006"));
  ASSERT_TRUE(qp2006);
  EXPECT_FALSE(qp2006->isEnabled());
  escreve("Z_TABCAE.csv", "Codigo;Descritivo\n01110;Cereais\n");
  escreve("Z_NATJURIDICA.csv", "Codigo;Descritivo\n11;Sociedade\n");
  escreve("Z_ASSOCIACAO.csv", "Codigo;Descritivo\n001;Assoc\n");
  escreve("Z_HABILLITERARIAS.csv", "Codigo;Descritivo;OldCod\n31;Licenciatura;7\n");
  escreve("Z_PAISES.csv", "Codigo;Descritivo;BS;ForaCEE\n000;Portugal;1;0\n");
  escreve("Z_PROFISSOES.csv", "Codigo;Descritivo\n1111;Legisladores\n");
  Principal principal;
  ScriptedDialogs dialogos;
  // The question asked over the main window, the step's bar standing behind it as the step left it.
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  QString naPergunta;
  VeOsAvisos avisos;
  avisos.ve = [&](const MessageRequest &r) {
    if (r.caption == QStringLiteral("QPessoal 2006"))
      naPergunta = QStringLiteral("%1/%2%3%4")
                       .arg(barra->value())
                       .arg(barra->maximum())
                       .arg(barra->isVisible() ? "" : " escondida")
                       .arg(r.owner == &principal ? " sobre a janela principal" : " sobre outra janela");
  };
  w.caixa(43)->click();
  dialogos.answer(true, QStringLiteral("Actualizar dados QP. 2006?"))
      .acknowledgeExactly(QStringLiteral("Fim de actualização de dados"),
                          QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1)
      .acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.shown().isEmpty());
  EXPECT_EQ(dialogos.shown().at(0).caption, QStringLiteral("QPessoal 2006"));
  EXPECT_EQ(naPergunta, QStringLiteral("18/20 sobre a janela principal"));
  EXPECT_FALSE(barra->isVisible());
  EXPECT_TRUE(w.log().contains(QStringLiteral("-> Países... Ok!"))) << w.log().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT AnoActPais FROM Paises WHERE CodPais = '000'")).toInt(), 2006);
  ASSERT_TRUE(qp2006->isEnabled());
  // Run before: asked first, No changes nothing.
  exec(QStringLiteral("UPDATE Paises SET DescPais = 'Mudado'"));
  dialogos.answer(false, QStringLiteral("Confirma a actualização de dados?"));
  qp2006->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescPais FROM Paises WHERE CodPais = '000'")).toString(),
            QStringLiteral("Mudado"));
}

// "Act. Tabelas QP2006": each list, as it is read, shows its rows on the bar
// (its length the list's rows, one more per row, hidden once the list is
// read), and the rows merged are stamped with the database server's day.
TEST_P(frmActBDReferenciasTest, The2006UpdateShowsEachListsRowsOnTheBarAndStampsTheServersDay) {
  // The server's day other than the workstation's: a session a day ahead or behind.
  if (engine() == DbEngine::PostgreSQL) {
    exec(QStringLiteral("SET TIME ZONE 'Etc/GMT-14'"));
    const auto dia = [this] {
      return conn->scalar(QStringLiteral("SELECT ") + conn->dialect().currentDateText()).toString();
    };
    if (dia() == QDate::currentDate().toString(Qt::ISODate))
      exec(QStringLiteral("SET TIME ZONE 'Etc/GMT+12'"));
    ASSERT_NE(dia(), QDate::currentDate().toString(Qt::ISODate));
  }
  const QString servidor = conn->scalar(QStringLiteral("SELECT ") + conn->dialect().currentDateText()).toString();
  escreve("Z_TABCAE.csv", "Codigo;Descritivo\n01110;Cereais\n01120;Arroz\n01130;Legumes\n");
  escreve("Z_NATJURIDICA.csv", "Codigo;Descritivo\n11;Sociedade\n12;Cooperativa\n");
  escreve("Z_ASSOCIACAO.csv", "Codigo;Descritivo\n001;Assoc\n");
  escreve("Z_HABILLITERARIAS.csv", "Codigo;Descritivo;OldCod\n31;Licenciatura;7\n");
  escreve("Z_PAISES.csv", "Codigo;Descritivo;BS;ForaCEE\n000;Portugal;1;0\n204;Angola;0;1\n");
  escreve("Z_PROFISSOES.csv", "Codigo;Descritivo\n1111;Legisladores\n");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.PastaReferencias = pasta.path();
  w.show();
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  QStringList passos, aLer;
  QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
    if (v > 0)
      passos << QStringLiteral("%1/%2%3").arg(v).arg(barra->maximum()).arg(barra->isVisible() ? "" : " escondida");
    // The log as it stands while a list is read: its text already there, waiting for its "Ok!".
    if (v == 1)
      aLer << w.log().section(QLatin1Char('\n'), -1);
  });
  auto *qp2006 = w.findChild<QPushButton *>(QStringLiteral("ImptabQp2006"));
  ASSERT_TRUE(qp2006);
  ASSERT_TRUE(qp2006->isEnabled());
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("Fim de actualização de dados"));
  qp2006->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  EXPECT_EQ(passos.join(QLatin1Char(' ')), QStringLiteral("1/3 2/3 3/3 1/2 2/2 1/1 1/1 1/2 2/2 1/1"));
  EXPECT_EQ(aLer, (QStringList{QStringLiteral("CAE'S..."), QStringLiteral("NAT.JURIDICAS..."),
                               QStringLiteral("ASSOCIAÇÕES PATRONAIS..."), QStringLiteral("HABILITAÇÕES LITERÁRIAS..."),
                               QStringLiteral("PAISES..."), QStringLiteral("PROFISSÕES...")}));
  EXPECT_FALSE(barra->isVisible());
  for (const char *sql :
       {"SELECT ControloData FROM TabCAE WHERE CodCAE = '01120'", "SELECT Registo FROM Paises WHERE CodPais = '204'",
        "SELECT ControloData FROM Profissoes WHERE CodProfissao = '1111'"})
    EXPECT_EQ(conn->scalar(QString::fromLatin1(sql)).toString().left(10), servidor) << sql;
}

// "Act. Tabelas QP2006" without the file or any of its lists: the error
// dialog names what is missing, and the update ends as usual.
TEST_P(frmActBDReferenciasTest, The2006UpdateWithoutItsFileIsToldInTheErrorDialog) {
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.PastaReferencias = pasta.path();
  w.show();
  auto *qp2006 = w.findChild<QPushButton *>(QStringLiteral("ImptabQp2006"));
  ASSERT_TRUE(qp2006);
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA AO IMPORTAR DADOS"))
      .acknowledgeExactly(QStringLiteral("Fim de actualização de dados"));
  // The log as it stands when each dialog shows: the closing line comes after the error.
  QString noErro, noFim;
  VeOsAvisos avisos;
  avisos.veErro = [&](const ErrorRequest &) { noErro = w.log(); };
  avisos.ve = [&](const MessageRequest &) { noFim = w.log(); };
  qp2006->click();
  ASSERT_EQ(dialogos.errors().size(), 1) << w.log().toStdString();
  const QString barra = QStringLiteral("========================================");
  EXPECT_TRUE(noErro.endsWith(barra + QStringLiteral("\n         Copiar Tabelas\n") + barra + QLatin1Char('\n')))
      << noErro.toStdString();
  EXPECT_EQ(noFim, noErro + barra + QLatin1Char('\n'));
  EXPECT_TRUE(dialogos.errors().first().text.startsWith(
      QStringLiteral("FALHA AO IMPORTAR DADOS\n VERIFIQUE A EXISTENCIA DO FICHEIRO DE DADOS")))
      << dialogos.errors().first().text.toStdString();
  for (const auto &m : dialogos.messages())
    EXPECT_NE(m.kind, 4) << m.text.toStdString();
  EXPECT_EQ(dialogos.pending(), 0);
}

// Step 21 gives every Segurança Social centre the open company's number
// (a bound value; "´" for "'", the program's text rule), an empty text when
// the company has none.
TEST_P(frmActBDReferenciasTest, Step21GivesEveryCentreTheCompanysNumber) {
  struct Caso {
    const char *numero, *guardado;
  } const casos[] = {{"2001'234567", "2001´234567"}, {"", ""}, {" 20012345678 ", " 20012345678 "}};
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.numero);
    exec(QStringLiteral("DELETE FROM CRSS"));
    exec(QStringLiteral("ALTER TABLE CRSS DROP COLUMN NumCRSS"));
    exec(QStringLiteral("INSERT INTO CRSS (CodCRSS, DescCRSS) VALUES ('11', 'Lisboa')"));
    ClsAppContexto::atual().setAppEmpNSS(QString::fromUtf8(caso.numero));
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    ScriptedDialogs dialogos;
    w.caixa(21)->click();
    dialogos.acknowledgeExactly(QStringLiteral("Actualização (Nº SS por CRSS (v6.1.1)) Concluída"))
        .acknowledge(QStringLiteral("Processo concluído com sucesso."));
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    ClsAppContexto::atual().setAppEmpNSS(QString());
    const QVariant v = conn->scalar(QStringLiteral("SELECT NumCRSS FROM CRSS WHERE CodCRSS = '11'"));
    EXPECT_FALSE(v.isNull());
    EXPECT_EQ(v.toString().toStdString(), std::string(caso.guardado));
  }
}

// Steps 19, 21, 22 and 23 show a bar of their own length while they
// run, moved at their own points.
TEST_P(frmActBDReferenciasTest, TheOlderStepsOfTheSecondTabShowTheirBarsOfTheirOwnLength) {
  exec(QStringLiteral("ALTER TABLE Modelos DROP COLUMN ImpressoraModelo"));
  exec(QStringLiteral("ALTER TABLE CRSS DROP COLUMN NumCRSS"));
  exec(QStringLiteral("ALTER TABLE Conta DROP COLUMN TpFileConta"));
  exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN CtrDiasFAnoPessoa"));
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  QSet<int> passosNaBarra;
  QStringList valores;
  bool escondida = false;
  QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
    if (v > 0 && barra->maximum() != 63) {
      passosNaBarra << barra->maximum();
      valores << QStringLiteral("%1/%2").arg(v).arg(barra->maximum());
      escondida = escondida || !barra->isVisible();
    }
  });
  for (int i : {19, 21, 22, 23}) {
    ASSERT_TRUE(w.caixa(i)->isEnabled()) << i;
    w.caixa(i)->click();
  }
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("ACTUALIZAÇÃO CONCLUÍDA"))
      .acknowledge(QStringLiteral("Actualização (Nº SS por CRSS (v6.1.1)) Concluída"))
      .acknowledge(QStringLiteral("Actualização (Ficheiros Texto de Transferências 6.1.5)) Concluída"))
      .acknowledge(QStringLiteral("Actualização (Controlo de Férias) Concluída"))
      .acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  EXPECT_EQ(passosNaBarra, (QSet<int>{16, 7, 10}));
  // Step 19 moves once, 21 three times, 22 eight and 23 five.
  EXPECT_EQ(valores.join(QLatin1Char(' ')),
            QStringLiteral("1/16 1/7 2/7 3/7 1/10 2/10 3/10 4/10 5/10 6/10 7/10 8/10 1/10 2/10 3/10 4/10 5/10"));
  EXPECT_FALSE(escondida);
  EXPECT_FALSE(barra->isVisible());
}

// The screens' and rules' steps each show a bar of 5 and move it five times,
// one table made anew, the other rebuilt from an earlier form with its rows.
TEST_P(frmActBDReferenciasTest, TheScreensAndRulesStepsMoveTheirBarsFiveTimesOfFive) {
  exec(QStringLiteral("DROP TABLE Ecran"));
  exec(QStringLiteral("DROP TABLE Regra"));
  exec(QStringLiteral("CREATE TABLE Regra (LocalRegra INTEGER, OrdemRegra INTEGER, DescRegra VARCHAR(50))"));
  exec(QStringLiteral("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra) VALUES (1, 1, 'Antiga')"));
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  QStringList passos;
  QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
    // The window's count of the steps it probes (63 of them) aside.
    if (v > 0 && barra->maximum() != 63)
      passos << QStringLiteral("%1/%2").arg(v).arg(barra->maximum());
  });
  for (int i : {41, 42}) {
    SCOPED_TRACE(i);
    passos.clear();
    ASSERT_TRUE(w.caixa(i)->isEnabled());
    w.caixa(i)->click();
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
    EXPECT_EQ(passos.join(QLatin1Char(' ')), QStringLiteral("1/5 2/5 3/5 4/5 5/5"));
    EXPECT_FALSE(barra->isVisible());
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescRegra FROM Regra WHERE LocalRegra = 1")).toString(),
            QStringLiteral("Antiga"));
}

// The year's printer step opens the window's connection anew with 120 s
// time-outs, which the connection keeps for the steps run after it; the
// steps before it keep the connection as it was opened.
TEST_P(frmActBDReferenciasTest, TheYearsPrinterStepOpensTheWindowsConnectionWith120sTimeOutsForTheRestOfTheWindow) {
  exec(QStringLiteral("ALTER TABLE Modelos DROP COLUMN ImpressoraModelo"));
  exec(QStringLiteral("ALTER TABLE Listagens DROP COLUMN ImpressoraListagem"));
  exec(QStringLiteral("ALTER TABLE CRSS DROP COLUMN NumCRSS"));
  exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN FotoPessoa"));
  sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
  sessao.TempoLigacao = 30;
  sessao.TempoComando = 40;
  const bool pg = engine() == DbEngine::PostgreSQL;
  const auto tempo = [pg](DbConnection *c) {
    return c->scalar(pg ? QStringLiteral("SHOW statement_timeout") : QStringLiteral("PRAGMA busy_timeout")).toString();
  };
  const QString configurado = pg ? QStringLiteral("40s") : QStringLiteral("30000");
  const QString doPasso = pg ? QStringLiteral("2min") : QStringLiteral("120000");
  frmActBD w(DatabaseKind::CompanyYear);
  w.show();
  ASSERT_TRUE(w.ligacaoActual());
  EXPECT_EQ(tempo(w.ligacaoActual()), configurado);
  const auto corre = [&](int passo, const QString &aviso) {
    ScriptedDialogs dialogos;
    dialogos.acknowledgeExactly(aviso);
    dialogos.acknowledgeExactly(QStringLiteral("Processo concluído com sucesso."));
    ASSERT_TRUE(w.caixa(passo)->isEnabled()) << passo;
    w.caixa(passo)->click();
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
    ASSERT_TRUE(w.ligacaoActual());
  };
  // A step run before the printers' keeps the connection as it was opened.
  corre(27, QStringLiteral("Actualização (Fotos (v7.1.3)) Concluída"));
  EXPECT_EQ(tempo(w.ligacaoActual()), configurado);
  corre(19, QStringLiteral("ACTUALIZAÇÃO CONCLUÍDA"));
  EXPECT_EQ(tempo(w.ligacaoActual()), doPasso);
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Modelos"), QStringLiteral("ImpressoraModelo")));
  corre(21, QStringLiteral("Actualização (Nº SS por CRSS (v6.1.1)) Concluída"));
  EXPECT_EQ(tempo(w.ligacaoActual()), doPasso);
  EXPECT_TRUE(conn->columnExists(QStringLiteral("CRSS"), QStringLiteral("NumCRSS")));
}

// The 2013 income types' step opens the window's connection anew with 120 s
// time-outs before its work, and the steps run after it keep them; a step
// run before it keeps the connection as it was opened.
TEST_P(frmActBDReferenciasTest, TheIncomeTypesStepOpensTheWindowsConnectionWith120sTimeOutsForTheStepsAfterIt) {
  exec(QStringLiteral("ALTER TABLE ResumoRecibo DROP COLUMN SobreTaxaIRS"));
  exec(QStringLiteral("ALTER TABLE CodRemuneracoes DROP COLUMN AnoRRem"));
  exec(QStringLiteral("ALTER TABLE Seguradora DROP COLUMN APSeguradora"));
  sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
  sessao.TempoLigacao = 30;
  sessao.TempoComando = 40;
  const bool pg = engine() == DbEngine::PostgreSQL;
  const auto tempo = [pg](DbConnection *c) {
    return c->scalar(pg ? QStringLiteral("SHOW statement_timeout") : QStringLiteral("PRAGMA busy_timeout")).toString();
  };
  const QString configurado = pg ? QStringLiteral("40s") : QStringLiteral("30000");
  const QString doPasso = pg ? QStringLiteral("2min") : QStringLiteral("120000");
  frmActBD w(DatabaseKind::CompanyYear);
  w.show();
  ASSERT_TRUE(w.ligacaoActual());
  EXPECT_EQ(tempo(w.ligacaoActual()), configurado);
  const auto corre = [&](int passo) {
    ScriptedDialogs dialogos;
    dialogos.acknowledgeExactly(QStringLiteral("Processo concluído com sucesso."));
    ASSERT_TRUE(w.caixa(passo)->isEnabled()) << passo;
    w.caixa(passo)->click();
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
    ASSERT_TRUE(w.ligacaoActual());
  };
  corre(56);
  EXPECT_EQ(tempo(w.ligacaoActual()), configurado);
  corre(57);
  EXPECT_EQ(tempo(w.ligacaoActual()), doPasso);
  EXPECT_TRUE(conn->columnExists(QStringLiteral("CodRemuneracoes"), QStringLiteral("AnoRRem")));
  corre(59);
  EXPECT_EQ(tempo(w.ligacaoActual()), doPasso);
  EXPECT_TRUE(conn->columnExists(QStringLiteral("Seguradora"), QStringLiteral("APSeguradora")));
}

// A year without the movements: step 37 (the movements' hour) is offered
// all the same, and its run fails and says so, stopping there; so is step 47
// (the prizes' closing marks) on a year without the prizes' lines.
TEST_P(frmActBDReferenciasTest, Steps37And47OnAYearWithoutTheirTableAreOfferedAndTheirRunFailsAndSaysSo) {
  // Step 37 without the movements; step 47 without the prizes' lines, its
  // first column added and undone with the second.
  const struct {
    int passo;
    QStringList preparar;
    const char *legenda, *tabela, *coluna;
  } casos[] = {
      {37, {QStringLiteral("DROP TABLE Movimento")}, "Hora de início da remuneração 8.1.27", "Movimento", "HoraMov"},
      {47,
       {QStringLiteral("DROP TABLE PremioLin"), QStringLiteral("ALTER TABLE Reclassificado DROP COLUMN Premio")},
       "Fechar Recibos com prémios",
       "Reclassificado",
       "Premio"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.passo);
    for (const QString &sql : c.preparar)
      ASSERT_TRUE(conn->exec(sql)) << conn->lastError().toStdString();
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    EXPECT_FALSE(w.log().contains(QStringLiteral("NÃO FOI POSSÍVEL VERIFICAR"))) << w.log().toStdString();
    ASSERT_TRUE(w.caixa(c.passo)->isEnabled());
    EXPECT_FALSE(w.caixa(c.passo)->isChecked());
    w.caixa(c.passo)->click();
    ScriptedDialogs dialogos;
    dialogos.acknowledgeExactly(QStringLiteral("Erros: Verifice os resultados do processo"));
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
    const QStringList linhas = w.log().split(QLatin1Char('\n'));
    const qsizetype erro = linhas.indexOf(QString::fromUtf8(c.legenda) + QStringLiteral("...Erro!"));
    ASSERT_GE(erro, 0) << w.log().toStdString();
    ASSERT_GT(linhas.size(), erro + 2);
    EXPECT_TRUE(linhas.at(erro + 1).startsWith(QStringLiteral("TAB:(ALTER TABLE"))) << w.log().toStdString();
    EXPECT_TRUE(linhas.at(erro + 2).startsWith(QStringLiteral("--->"))) << w.log().toStdString();
    EXPECT_FALSE(conn->columnExists(QLatin1String(c.tabela), QLatin1String(c.coluna)));
    EXPECT_TRUE(w.caixa(c.passo)->isEnabled());
  }
}

// The accounting integration moves its bar 25 times of its 25: once for each
// table whose account columns it adds (the sixteen first), once for each of
// its four tables, four times for their defaults and once for the fill.
TEST_P(frmActBDReferenciasTest, TheIntegrationStepMovesItsBar25TimesTheColumnsBeforeTheTables) {
  for (const char *t : {"IntINFO", "IntCTB", "IntERRO", "IntDef"})
    exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
  exec(QStringLiteral("ALTER TABLE Recibos DROP COLUMN IntegradoRecibo"));
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  QList<int> valores;
  // Which of the four tables stand at each move.
  QMap<int, QString> tabelas;
  QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
    if (v <= 0 || barra->maximum() != 25)
      return;
    valores << v;
    QStringList l;
    for (const char *t : {"IntINFO", "IntCTB", "IntERRO", "IntDef"})
      if (conn->tableExists(QLatin1String(t)))
        l << QLatin1String(t);
    tabelas[v] = l.join(QLatin1Char(' '));
  });
  ASSERT_TRUE(w.caixa(15)->isEnabled());
  w.caixa(15)->click();
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Actualização (Integrações na Contabilidade) Concluída"))
      .acknowledge(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  EXPECT_FALSE(w.caixa(15)->isEnabled());
  QList<int> esperados;
  for (int i = 1; i <= 25; ++i)
    esperados << i;
  EXPECT_EQ(valores, esperados);
  EXPECT_EQ(tabelas.value(16).toStdString(), "");
  EXPECT_EQ(tabelas.value(17).toStdString(), "IntINFO");
  EXPECT_EQ(tabelas.value(20).toStdString(), "IntINFO IntCTB IntERRO IntDef");
}

// The print models' step moves its bar five times of its seven (the table,
// its two indexes, the two built-in models), whether it makes the table or
// gives an older one its code.
TEST_P(frmActBDReferenciasTest, ThePrintModelsStepMovesItsBarFiveTimesOfSeven) {
  const struct {
    const char *caso;
    QStringList antes;
  } casos[] = {
      {"a year without the print models", {QStringLiteral("DROP TABLE Modelos")}},
      {"the print models there without their code",
       {QStringLiteral("DROP INDEX ChkSeg_Modelos"), QStringLiteral("ALTER TABLE Modelos DROP COLUMN CodModelo"),
        QStringLiteral("DELETE FROM Modelos")}},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.caso);
    for (const QString &sql : caso.antes)
      exec(sql);
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
    ASSERT_TRUE(barra);
    QList<int> valores;
    QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
      if (v > 0 && barra->maximum() == 7)
        valores << v;
    });
    ASSERT_TRUE(w.caixa(4)->isEnabled());
    w.caixa(4)->click();
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Actualização p/ Modelos de Recibos Concluída."))
        .acknowledge(QStringLiteral("Processo concluído com sucesso."));
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
    EXPECT_FALSE(w.caixa(4)->isEnabled());
    EXPECT_EQ(valores, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Modelos")).toInt(), 2);
  }
}

// The accounts' step moves its bar 19 times of its 23 (the four drops it
// makes no more, the table and its eight columns, the three paying accounts
// and their three fills) and hides it, whatever the year lacked of it.
TEST_P(frmActBDReferenciasTest, TheAccountsStepMovesItsBar19TimesOf23) {
  const struct {
    const char *caso;
    bool semTabela;
  } casos[] = {{"a year without the accounts", true}, {"the accounts there, the paying accounts missing", false}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.caso);
    if (caso.semTabela)
      exec(QStringLiteral("DROP TABLE Conta"));
    for (const char *t : {"Funcionario", "Recibos", "RecibosReclass"})
      exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN IdContaB").arg(QLatin1String(t)));
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
    ASSERT_TRUE(barra);
    QList<int> valores;
    QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
      if (v > 0 && barra->maximum() == 23)
        valores << v;
    });
    ASSERT_TRUE(w.caixa(1)->isEnabled());
    w.caixa(1)->click();
    // No notice of its own: the run's closing one alone.
    ScriptedDialogs dialogos;
    dialogos.acknowledgeExactly(QStringLiteral("Processo concluído com sucesso."));
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
    EXPECT_EQ(dialogos.shown().size(), 1);
    EXPECT_FALSE(w.caixa(1)->isEnabled());
    QList<int> esperados;
    for (int i = 1; i <= 19; ++i)
      esperados << i;
    EXPECT_EQ(valores, esperados);
    EXPECT_FALSE(barra->isVisible());
    EXPECT_TRUE(conn->columnExists(QStringLiteral("RecibosReclass"), QStringLiteral("IdContaB")));
  }
}

// A lists' file without one of its tables: the reader's message under
// "Falha a Importar os dados", nothing written.
TEST_P(frmActBDReferenciasTest, A2006ListMissingFromItsFileIsToldAsAFailedImport) {
  escreve("Z_TABCAE.csv", "Codigo;Descritivo\n01110;Cereais\n");
  escreve("Z_NATJURIDICA.csv", "Descritivo\nSociedade\n");
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.PastaReferencias = pasta.path();
  w.show();
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("falta a coluna Codigo"));
  dialogos.acknowledgeExactly(QStringLiteral("Fim de actualização de dados"));
  // The log as it stands when each notice shows: the list's failure and its
  // message, then the closing line once the failure was seen.
  QStringList vistos;
  VeOsAvisos avisos;
  avisos.ve = [&](const MessageRequest &) { vistos << w.log(); };
  w.findChild<QPushButton *>(QStringLiteral("ImptabQp2006"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(vistos.size(), 2);
  const QString mensagem = dialogos.messages().value(0).text;
  EXPECT_TRUE(vistos.at(0).endsWith(QStringLiteral("NAT.JURIDICAS...Falha!\n") + mensagem + QLatin1Char('\n')))
      << vistos.at(0).toStdString();
  EXPECT_EQ(vistos.at(1), vistos.at(0) + QStringLiteral("========================================\n"))
      << vistos.at(1).toStdString();
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().first().caption, QStringLiteral("Falha a Importar os dados"));
  EXPECT_EQ(dialogos.messages().first().kind, 1);
  EXPECT_TRUE(w.log().contains(QStringLiteral("NAT.JURIDICAS...Falha!"))) << w.log().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TabCAE WHERE CodCAE = '01110'")).toInt(), 0);
}

// The listings' step moves its bar once for its users' table, each of its
// three columns, the table's index and the closing fill: 6 of its 7, under
// its notice.
TEST_P(frmActBDReferenciasTest, TheListingsStepMovesItsBar6TimesOf7) {
  for (const char *sql :
       {"DROP TABLE UserLista", "ALTER TABLE Listagens DROP COLUMN ConfListagem",
        "ALTER TABLE Listagens DROP COLUMN TodosListagem", "ALTER TABLE Listagens DROP COLUMN TemListagem"})
    exec(QString::fromUtf8(sql));
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_TRUE(barra);
  QList<int> valores;
  QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
    if (v > 0 && barra->maximum() == 7)
      valores << v;
  });
  struct Dialogos : ScriptedDialogs {
    QProgressBar *barra = nullptr;
    QStringList barras; // the bar under each notice
    bool message(const MessageRequest &r) override {
      barras << QStringLiteral("%1/%2").arg(barra->value()).arg(barra->maximum());
      return ScriptedDialogs::message(r);
    }
  } dialogos;
  dialogos.barra = barra;
  ASSERT_TRUE(w.caixa(3)->isEnabled());
  w.caixa(3)->click();
  dialogos.acknowledgeExactly(QStringLiteral("Actualização p/ Listagens Concluída."));
  dialogos.acknowledgeExactly(QStringLiteral("Processo concluído com sucesso."));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  EXPECT_EQ(valores, (QList<int>{1, 2, 3, 4, 5, 6}));
  ASSERT_FALSE(dialogos.barras.isEmpty());
  EXPECT_EQ(dialogos.barras.first(), QStringLiteral("6/7"));
  EXPECT_TRUE(barra->isHidden());
}

// The shared steps are offered as their own tests say: the layouts' step while
// the views lack their office column, the listings' while the listings lack
// their message, the charts' while the charts lack their number, the e-mail
// lists' while the lists lack their code; what else of theirs a year lacks
// does not offer them. "Sair" clears the log and writes its heading as it closes.
TEST_P(frmActBDReferenciasTest, TheSharedStepsAreOfferedByTheirOwnTestsAndSairWritesTheHeading) {
  const struct {
    const char *sql;
    int passo;
    bool oferecido;
  } casos[] = {
      // One after the other, on one year.
      {"ALTER TABLE Layout DROP COLUMN FiltroLayout", 39, false},
      {"ALTER TABLE Layout DROP COLUMN OffLayout", 39, true},
      {"DROP TABLE UserGraf", 48, false},
      {"DROP INDEX ChkPrim_Graficos;ALTER TABLE Graficos DROP COLUMN NumGraf", 48, true},
      {"ALTER TABLE Listagens DROP COLUMN MsgListagem", 40, true},
      {"ALTER TABLE ListaMail DROP COLUMN CodLista", 62, true},
  };
  const RelogioFixo relogio(QDateTime(QDate(2026, 12, 31), QTime(17, 5, 9)));
  const Relogio *antes = sessao.relogio;
  sessao.relogio = &relogio;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.sql);
    for (const QString &sql : QString::fromLatin1(c.sql).split(QLatin1Char(';')))
      exec(sql);
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    EXPECT_EQ(w.caixa(c.passo)->isEnabled(), c.oferecido);
    // The help is a picture, not a caption.
    auto *ajuda = w.findChild<QAbstractButton *>(QStringLiteral("Image1"));
    ASSERT_TRUE(ajuda);
    EXPECT_TRUE(ajuda->text().isEmpty());
    EXPECT_FALSE(ajuda->icon().isNull());
    EXPECT_NE(w.caixa(c.passo)->isChecked(), c.oferecido);
    w.findChild<QPushButton *>(QStringLiteral("botao_1"))->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.log().toStdString(), "12-31-2026 - 17:05:09\n");
  }
  sessao.relogio = antes;
}

QV_INSTANTIATE_DB_TEST(frmActBDReferenciasTest);

} // namespace
