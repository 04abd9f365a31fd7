// The main window's own services: the listing launcher, the alert progress,
// the mail command and the staff-census exporter (a local stand-in program).
#include "MainTestApoio.h"

#include "app/Aplicacao.h"
#include "core/RotinasMensagem.h"
#include "listings/cls2023ListaVer.h"
#include "listings/frm07Export.h"
#include "mail/Cls07Email.h"
#include "shell/frmLogo.h"

#include "platform/widgets/frm2004Barra.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace mainteste;

namespace {

// Exercises the main window through its replaceable services: a test puts recording lambdas into
// frmMain::servicos() or the viewers' own table, makes the window with cria(), calls a method or
// triggers a menu item, then compares what the lambdas and the scripted dialogs noted. montar()
// has to come first, because it empties that table and opens the test database; desmontar()
// empties it again. The viewers' table, the mail program and the address picker are outside its
// reach, so tests that change those put them back themselves. The census tests go one step further
// and run a real child process, a shell script standing in for the exporter.
class MainServicosTest : public ::testing::Test, public Base {
protected:
  // When montar() returns false it has already recorded the skip or the failure and ligacao is
  // null, so set-up added later belongs after this check.
  void SetUp() override {
    if (!montar())
      return;
  }
  // Runs after a skipped SetUp too. desmontar() copes with that: with base still empty there is no
  // database to drop.
  void TearDown() override { desmontar(); }
};

// The same fixture with the engine as test parameter, so the launcher's query on Listagens is
// tried against each engine the instantiation below supplies.
class MainListagemTest : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    // Asked here before montar() asks again: GTEST_SKIP returns from SetUp itself, so nothing is
    // set up for an engine that is not running.
    if (!testdb::available(GetParam()))
      GTEST_SKIP() << "motor indisponível";
    if (!montar(GetParam()))
      return;
  }
  void TearDown() override { desmontar(); }
};

// Follows a Listagens row into the request handed to the viewer, in three calls on one window: a
// null kind with no parameter object, a kind of 2 with the caller's own object and connection, and
// a number without a row.
TEST_P(MainListagemTest, LauncherReadsTheRowAndHandsItToTheViewer) {
  ScriptedDialogs dialogos;
  // The blanks around the definition and the printer are deliberate: '  {grelha}  ' has to arrive
  // as "{grelha}" and ' HP LaserJet ' as "HP LaserJet".
  ASSERT_TRUE(ligacao->exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, "
                            "TemListagem, ConfListagem, ImpressoraListagem) VALUES "
                            "(40, 'Quarenta', 0, 1, NULL, '  {grelha}  ', ' HP LaserJet '), "
                            "(41, 'Quarenta e um', 0, 1, '2', 'pagina', NULL)"));
  QList<frmMain::PedidoListagem> pedidos;
  QObject criado;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) {
    // The copy is taken before parametros is filled in below, so the list keeps each request as
    // the launcher made it.
    pedidos << p;
    // Writing into the request is how a viewer gives a new object back: p is a reference, and the
    // launcher carries the pointer on to its caller. An object already supplied is left alone.
    if (!p.parametros)
      p.parametros = &criado;
  };
  frmMain &m = cria();
  int numero = 40;
  QObject *parametros = nullptr;
  bool direto = true;
  ASSERT_TRUE(m.ActivaListagem(numero, parametros, direto, nullptr));
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_EQ(pedidos[0].tipo, 0) << "a null kind is a grid listing";
  EXPECT_EQ(pedidos[0].layout, "{grelha}");
  EXPECT_EQ(pedidos[0].impressora, "HP LaserJet");
  EXPECT_TRUE(pedidos[0].direto);
  EXPECT_EQ(parametros, &criado) << "the caller's reference holds the new parameter object";
  // The trimmed definition is also left with the logo form, not just put in the request.
  EXPECT_EQ(m.Logo()->DefinicaoCarregada(), "{grelha}");

  QObject meus;
  parametros = &meus;
  numero = 41;
  ASSERT_TRUE(m.ActivaListagem(numero, parametros, direto, ligacao.get()));
  EXPECT_NE(pedidos[1].tipo, 0);
  EXPECT_EQ(pedidos[1].parametros, &meus);
  EXPECT_EQ(pedidos[1].ligacao, ligacao.get());

  // No row: false, nothing shown, the caller's reference untouched.
  numero = 99;
  // Back to null first, otherwise the object of the previous call would still be there and an
  // untouched reference could not be told from a stale one.
  parametros = nullptr;
  EXPECT_FALSE(m.ActivaListagem(numero, parametros, direto, nullptr));
  EXPECT_EQ(parametros, nullptr);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The program's own viewers: a call with no parameter object leaves the
// caller's reference holding the new empty list the viewer received; given
// again, the same object is handed on.
TEST_P(MainListagemTest, ACallWithoutParametersLeavesTheCallerHoldingTheNewObject) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, "
                            "TemListagem, ConfListagem) VALUES (40, 'Quarenta', 0, 1, '0', 'grelha')"));
  const Cls2004ListaParSql *recebida = nullptr;
  int vistas = 0;
  // abreListagem is left empty here, so the request takes the program's own route and ends in the
  // grid entry of the viewers' table.
  cls2023ListaVer::servidores().grelha = [&](PedidoServico &p, QString &) {
    recebida = p.parametros;
    ++vistas;
    return true;
  };
  // desmontar() does not clear this table, and the lambda in it refers to locals of this test. The
  // guard empties it even when an ASSERT leaves the body early.
  const auto repoe = qScopeGuard([] { cls2023ListaVer::servidores() = {}; });
  frmMain &m = cria();
  int numero = 40;
  QObject *parametros = nullptr;
  bool direto = false;
  ASSERT_TRUE(m.ActivaListagem(numero, parametros, direto, nullptr));
  // The cast checks two things at once: it gives null both when no object came back and when the
  // object is of another class.
  auto *objecto = dynamic_cast<frmMain::ParametrosListagem *>(parametros);
  ASSERT_NE(objecto, nullptr) << "the caller's reference holds the new parameter object";
  EXPECT_EQ(recebida, &objecto->lista);
  EXPECT_EQ(objecto->lista.NumeroParametros(), 0);
  // Forgotten between the calls, so that the second comparison can only pass if the viewer was
  // handed the list again.
  recebida = nullptr;
  ASSERT_TRUE(m.ActivaListagem(numero, parametros, direto, nullptr));
  EXPECT_EQ(parametros, objecto);
  EXPECT_EQ(recebida, &objecto->lista);
  EXPECT_EQ(vistas, 2);
  // No row: the caller's reference stays empty.
  numero = 99;
  QObject *nenhum = nullptr;
  EXPECT_FALSE(m.ActivaListagem(numero, nenhum, direto, nullptr));
  EXPECT_EQ(nenhum, nullptr);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// Without an instantiation the TEST_P bodies above would never run.
QV_INSTANTIATE_DB_TEST(MainListagemTest);

// Takes away one thing after another that the launcher needs: first there is no viewer, then no
// UserLista, then no Listagens. Each time the result is False and an error dialog with the same
// prompt.
TEST_F(MainServicosTest, LauncherWithoutViewersOrTableSaysSo) {
  ScriptedDialogs dialogos;
  // Open to every user (the embedded database gives a listing none by default).
  ASSERT_TRUE(ligacao->exec("INSERT INTO Listagens (NumListagem, TemListagem, TodosListagem) VALUES (40, '0', 1)"));
  frmMain &m = cria();
  // A viewer that cannot be opened is the launcher's failure: its error, and False.
  dialogos.answerError(false, "Actualiza a versão para Listagem Configuráveis");
  EXPECT_FALSE(m.ActivaListagem(40));
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors()[0].errorDescription.contains("A visualização de listagens ainda não está disponível."))
      << dialogos.errors()[0].errorDescription.toStdString();
  // The row is there but its grants cannot be read: the same failure, told once.
  ASSERT_TRUE(ligacao->exec("DROP TABLE UserLista"));
  dialogos.answerError(false, "Actualiza a versão para Listagem Configuráveis");
  EXPECT_FALSE(m.ActivaListagem(40));
  EXPECT_EQ(dialogos.errors().size(), 2);
  ASSERT_TRUE(ligacao->exec("DROP TABLE Listagens"));
  dialogos.answerError(false, "Actualiza a versão para Listagem Configuráveis");
  EXPECT_FALSE(m.ActivaListagem(40));
  // Three answers were scripted, one before each call; none left over means that each failure did
  // reach the dialog.
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_F(MainServicosTest, ListingFileIsLookedForInTheInternalMapsFolder) {
  ScriptedDialogs dialogos;
  QTemporaryDir programa;
  sessao.PastaInstalacao = programa.path();
  QStringList lidos;
  bool ampulheta = false;
  frmMain::servicos().leFicheiroListagem = [&](const QString &caminho, int &numero, int &tipo, QString &layout) {
    lidos << caminho;
    // The pointer has to be looked at from inside the reader, since it is restored before the call
    // returns. overrideCursor() is null when none is set, hence the test before shape().
    ampulheta = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    numero = 95;
    tipo = 2;
    layout = QStringLiteral("def");
    return true;
  };
  QList<int> tipos;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { tipos << p.tipo; };
  frmMain &m = cria();
  QString nome = QStringLiteral("  S95 ");
  QString mensagem;
  QObject *parametros = nullptr;
  bool direto = false;
  // The folder does not exist yet, so this call fails before the reader is reached; that is why
  // lidos holds a single path at the end. The message quotes the name with its blanks, although
  // the file is looked for without them.
  EXPECT_FALSE(m.AbrirFicheiroListagem(nome, mensagem, parametros, direto, nullptr));
  EXPECT_EQ(mensagem, "Mapa [  S95 ] não existe...");

  ASSERT_TRUE(QDir(programa.path()).mkpath("MapasInternos"));
  QFile f(programa.filePath("MapasInternos/S95.cfs"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_TRUE(m.AbrirFicheiroListagem(nome, mensagem, parametros, direto, nullptr));
  EXPECT_EQ(lidos, QStringList{programa.filePath("MapasInternos/S95.cfs")});
  // The kind read from the file is not passed on as it stands: the reader said 2 and the viewer
  // was asked for 1.
  EXPECT_EQ(tipos, QList<int>{1});
  // The hourglass while the file is read, the default pointer afterwards.
  EXPECT_TRUE(ampulheta);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Only the file reader is replaced; opening is left to the program's own viewers, where kind 0
// leads to the grid entry.
TEST_F(MainServicosTest, AListingFileOfTheGridKindOpensInTheProgramsGridViewer) {
  ScriptedDialogs dialogos;
  QTemporaryDir programa;
  sessao.PastaInstalacao = programa.path();
  ASSERT_TRUE(QDir(programa.path()).mkpath("MapasInternos"));
  QFile f(programa.filePath("MapasInternos/S96.cfs"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  frmMain::servicos().leFicheiroListagem = [&](const QString &, int &numero, int &tipo, QString &layout) {
    numero = 96;
    tipo = 0;
    layout = QStringLiteral("definição");
    return true;
  };
  QList<PedidoServico> servidos;
  cls2023ListaVer::servidores().grelha = [&](PedidoServico &p, QString &) {
    servidos << p;
    return true;
  };
  frmMain &m = cria();
  QString nome = QStringLiteral("S96"), mensagem;
  QObject *parametros = nullptr;
  bool direto = true;
  EXPECT_TRUE(m.AbrirFicheiroListagem(nome, mensagem, parametros, direto, ligacao.get()));
  // Emptied in mid-test rather than by a guard, because the last call below needs a program
  // without a viewer.
  cls2023ListaVer::servidores() = {};
  ASSERT_EQ(servidos.size(), 1);
  EXPECT_EQ(servidos[0].numero, 96);
  // The definition travels as UTF-8 bytes: the 9 characters of "definição" become 11 bytes, as ç
  // and ã take two each.
  EXPECT_EQ(servidos[0].layout, QStringLiteral("definição").toUtf8());
  EXPECT_TRUE(servidos[0].ver);
  EXPECT_EQ(servidos[0].ligacao, ligacao.get());
  EXPECT_TRUE(dialogos.shown().isEmpty());
  // No viewer to open it: the caller gets the failure to show, and nothing is shown here.
  EXPECT_FALSE(m.AbrirFicheiroListagem(nome, mensagem, parametros, direto, ligacao.get()));
  // File and reader are the same as in the call that worked, so only the absent viewer can be the
  // cause. Unlike ActivaListagem, this method reports through mensagem and leaves the dialog to
  // its caller.
  EXPECT_EQ(mensagem, "Falha a carregar a listagem [S96]...");
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The progress window lives from the first AlertasOnBegin to AlertasOnStop. A second begin without
// a stop keeps a window open and restarts its bar, and an error in between does not close it.
TEST_F(MainServicosTest, AlertProgressRunsFromBeginToStop) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.show();
  int n = 3;
  m.AlertasOnBegin(n);
  ASSERT_NE(m.BarraAlertas(), nullptr);
  EXPECT_EQ(m.BarraAlertas()->windowTitle(), "Verificar/Processar Alertas");
  for (int i = 0; i < 3; ++i)
    m.AlertasOnExecute();
  EXPECT_EQ(m.BarraAlertas()->barra()->value(), 3);
  EXPECT_EQ(m.BarraAlertas()->barra()->maximum(), 3);
  // A second database starts again at 0.
  n = 2;
  m.AlertasOnBegin(n);
  EXPECT_EQ(m.BarraAlertas()->barra()->value(), 0);
  dialogos.answer(false, "sem alertas concedidos");
  m.AlertasOnError(QStringLiteral("sem alertas concedidos"));
  // value(0) yields an empty message when nothing was shown, so a dialog that never came fails the
  // comparison instead of reading past the end of the list.
  EXPECT_EQ(dialogos.messages().value(0).kind, 4);
  EXPECT_EQ(dialogos.messages().value(0).caption, "Processar/Verificar Alertas");
  m.AlertasOnStop();
  EXPECT_EQ(m.BarraAlertas(), nullptr);
}

TEST_F(MainServicosTest, MailCommandWithoutTheMailModuleSaysSo) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  dialogos.acknowledge("Esta opção ainda não está disponível.");
  m.item("mnuGeralOp", 8)->trigger();
  int envios = 0;
  // Installed after the window was made and after a first use: the command looks its service up
  // each time it is triggered, so the same menu item now reaches it.
  frmMain::servicos().enviarEmail = [&](QWidget *dono) {
    EXPECT_EQ(dono, &m);
    ++envios;
  };
  m.item("mnuGeralOp", 8)->trigger();
  EXPECT_EQ(envios, 1);
}

// "Enviar e-mail" as the program wires it: the recipients chosen in the
// address picker, the message opened in the workstation's mail program (a
// stand-in writing its arguments); given up, nothing is opened and nothing
// said; a mail program that cannot run is told.
TEST_F(MainServicosTest, MailCommandOpensAMessageToTheChosenRecipients) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString argumentos = pasta.filePath(QStringLiteral("args.txt"));
  const QString programa = pasta.filePath(QStringLiteral("xdg-email"));
  {
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script prints one argument per line. arg() replaces just the %1 with the output path;
    // the %s stays for the shell's printf.
    f.write(
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n").arg(argumentos).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  const QString programaAntes = Cls07Email::Programa();
  const auto escolhaAntes = frm07Export::EscolheEnderecos();
  // Both settings are program-wide and survive desmontar(). The guard is declared after the two
  // saved values, so it runs before they are destroyed.
  const auto repoe = qScopeGuard([&] {
    Cls07Email::Programa() = programaAntes;
    frm07Export::EscolheEnderecos() = escolhaAntes;
    frmMain::servicos().enviarEmail = nullptr;
  });
  Cls07Email::Programa() = programa;
  int escolhas = 0;
  // Captured by reference, so one picker serves both halves: it gives up while this is false and
  // picks two recipients once it is true.
  bool confirma = false;
  frm07Export::EscolheEnderecos() = [&](Cls07Email &mail, QWidget *dono) {
    ++escolhas;
    EXPECT_EQ(dono, &m);
    if (!confirma)
      return false;
    // The first argument sorts the recipients: 0 comes out below as --to and 1 as --cc.
    mail.AddAdress(0, QStringLiteral("ana@exemplo.pt"));
    mail.AddAdress(1, QStringLiteral("rui@exemplo.pt"));
    mail.setOk(true);
    return true;
  };
  // Puts the program's own mail handler into frmMain::servicos(). It has to come after montar(),
  // which empties that table.
  Aplicacao::instalaEnviarEmail();

  m.item("mnuGeralOp", 8)->trigger();
  EXPECT_EQ(escolhas, 1);
  EXPECT_FALSE(QFile::exists(argumentos)) << "given up in the picker: no message";
  EXPECT_TRUE(dialogos.shown().isEmpty());

  confirma = true;
  m.item("mnuGeralOp", 8)->trigger();
  EXPECT_EQ(escolhas, 2);
  QFile f(argumentos);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Read straight after the trigger with no waiting loop, so the command must return only when the
  // program has finished. Skipping empty parts drops the piece after the last line break.
  EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{"--utf8", "--to", "ana@exemplo.pt", "--cc", "rui@exemplo.pt", "--subject", "ENVIAR", "--body",
                         "Enviar Mail"}));
  EXPECT_TRUE(dialogos.shown().isEmpty());

  // A path in the test's own folder where no file was made, so starting it is bound to fail.
  Cls07Email::Programa() = pasta.filePath(QStringLiteral("sem-programa"));
  dialogos.acknowledge(QStringLiteral("(M-001)ENVIO MAIL:"));
  m.item("mnuGeralOp", 8)->trigger();
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).caption, CV2004RotinasBase::TituloMensagem());
  EXPECT_EQ(dialogos.messages().at(0).kind, 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// ---------------------------------------------------------------- staff census

class RelatorioUnicoTest : public MainServicosTest {
protected:
  void SetUp() override {
    // The password's pipes go to a runtime folder of this test's own, where no other test program running
    // beside it leaves one of its own for a moment.
    ASSERT_TRUE(runtime.isValid());
    runtimeAntes = qgetenv("XDG_RUNTIME_DIR");
    // qgetenv gives an empty value both for an unset variable and for an empty one; this flag lets
    // TearDown choose between restoring it and removing it.
    tinhaRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    MainServicosTest::SetUp();
    ASSERT_TRUE(programa.isValid());
    sessao.PastaInstalacao = programa.path();
    saida = programa.filePath("saida.txt");
  }
  // The base goes first, so the window is destroyed while the variable still names this test's
  // folder.
  void TearDown() override {
    MainServicosTest::TearDown();
    if (tinhaRuntime)
      qputenv("XDG_RUNTIME_DIR", runtimeAntes);
    else
      qunsetenv("XDG_RUNTIME_DIR");
  }
  QTemporaryDir runtime;
  QByteArray runtimeAntes;
  bool tinhaRuntime = false;
  // A stand-in exporter: writes its arguments, then the kind and mode of the
  // password's pipe and what comes through it, to saida.txt.
  void instalaExportador() {
    QFile f(programa.filePath("RU_Qvt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The fifth argument is the marker [CVF] followed by the pipe's path; the script strips the
    // marker, notes the file type and mode, then reads until the writer closes. It collects
    // everything in saida.tmp and renames it at the end, so whoever waits for saida.txt never
    // finds it half written.
    f.write("#!/bin/sh\n"
            "out=\"$(dirname \"$0\")/saida.tmp\"\n"
            ": > \"$out\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
            "case \"$5\" in \\[CVF\\]*) p=\"${5#\\[CVF\\]}\";"
            " printf 'MODO=%s %s\\n' \"$(stat -c %F \"$p\")\" \"$(stat -c %a \"$p\")\" >> \"$out\";"
            " printf 'SENHA=%s\\n' \"$(cat \"$p\")\" >> \"$out\";; esac\n"
            "mv \"$out\" \"$(dirname \"$0\")/saida.txt\"\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // Waits up to ten seconds for the exporter's output and returns its lines, or an empty list if
  // none came, so callers check the size before indexing. The wait must be qWait: a plain sleep
  // would stop the timer that feeds the pipe.
  QStringList esperaSaida() {
    QElapsedTimer t;
    t.start();
    // The password goes through the pipe from the window's own timer.
    while (!QFile::exists(saida) && t.elapsed() < 10000)
      QTest::qWait(20);
    QFile f(saida);
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    // The final line break leaves one empty piece. Only that one is removed, so an empty argument
    // would still count as a line.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
      linhas.removeLast();
    return linhas;
  }
  // Plays the installation folder, where the window looks for RU_Qvt.
  QTemporaryDir programa;
  QString saida;
};

TEST_F(RelatorioUnicoTest, ExporterGetsItsArgumentsAndThePasswordOutsideTheCommandLine) {
  ScriptedDialogs dialogos;
  instalaExportador();
  sessao.LigacaoPrincipal = QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1;Initial Catalog=qvmain;"
                                           "User ID=rui;Password=s3gr3do");
  sessao.LigacaoAno = QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1;Initial Catalog=emp7_2026;"
                                     "User ID=rui;Password=s3gr3do");
  sessao.TempoComando = 45;
  frmMain &m = cria();
  m.item("mnuOpMapas", 8)->trigger();
  const QStringList linhas = esperaSaida();
  // Nine arguments come before the lines on the pipe; the checks below index into them, so a
  // shorter list has to stop the test here.
  ASSERT_GE(linhas.size(), 9) << linhas.join('|').toStdString();
  // The main window's own fixed word, then the items the census windows give too.
  EXPECT_EQ(linhas.mid(0, 4), (QStringList{"v1.XML.RU", "127.0.0.1:5432/quorvent", "emp7_2026", "rui"}));
  // The argument carries the marker and a path, never the password itself; the password turns up
  // only in the SENHA line, which the script read from the pipe.
  EXPECT_TRUE(linhas[4].startsWith("[CVF]"));
  EXPECT_FALSE(linhas[4].contains("s3gr3do"));
  EXPECT_EQ(linhas.mid(5, 4), (QStringList{"45", "qvmain", "7", "2026"}));
  EXPECT_TRUE(linhas.contains("SENHA=s3gr3do"));
  // A named pipe that its owner alone can read and write.
  EXPECT_TRUE(linhas.contains("MODO=fifo 600")) << linhas.join('|').toStdString();
  // Nothing is left once the exporter has read it.
  QTest::qWait(50);
  // mid(5) cuts off the five characters of "[CVF]" and leaves the pipe's path. The pause before it
  // lets the window's events run so that it can remove the pipe.
  EXPECT_FALSE(QFileInfo::exists(linhas[4].mid(5)));
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_F(RelatorioUnicoTest, NoYearOrNoExporterStartsNothing) {
  ScriptedDialogs dialogos;
  // The window reads estado through a lambda at each call, so switching this back to true further
  // down is enough, without a second window.
  estado.AppLigacao = false;
  frmMain &m = cria();
  dialogos.acknowledge("Não Existe ano de trabalho seleccionado.");
  m.ExportarRelatorioUnico();
  estado.AppLigacao = true;
  // A missing exporter is a failure to open it, in the error dialog.
  dialogos.answerError(false, "FALHA AO ABRIR RU_Qvt.EXE");
  // instalaExportador() was not called in this test, so the installation folder holds no RU_Qvt.
  m.item("mnuOpMapas", 8)->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(QFile::exists(saida));
  // No password file is left behind after the failure.
  const QString privada = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  // QDir::System is needed because Qt lists pipes only under that filter. The fixture's own
  // runtime folder keeps other programs' pipes out of the count.
  EXPECT_TRUE(QDir(privada.isEmpty() ? QDir::tempPath() : privada)
                  .entryList({"qv-ru-*"}, QDir::Files | QDir::System)
                  .isEmpty());
}

} // namespace
