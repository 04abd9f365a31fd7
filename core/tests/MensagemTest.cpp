// Messages, error reports and help through the dialog service, and the error
// log they leave behind.
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace CV2004RotinasBase;

namespace {

class MensagemTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    sessao.PastaInstalacao = pasta.path();
    sessao.CodUtilizador = QStringLiteral("ANA");
    sessao.TituloAplicacao = QStringLiteral("Quorvent");
    sessao.AjudaAplicacao = QStringLiteral("CVQvtHelp");
    sessao.AjudaGeral = QStringLiteral("CVGeralHelp");
    Sessao::definir(&sessao);
    DialogService::setCurrentHelpFile(QString());
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    DialogService::setCurrentHelpFile(QString());
  }

  QByteArray log() const {
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("LOG_ERROS_CV.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir pasta;
  Sessao sessao;
};

TEST_F(MensagemTest, MensagemHandsEverythingToTheDialogAndReturnsItsAnswer) {
  ScriptedDialogs dialogs;
  dialogs.answer(true, QStringLiteral("Deseja gravar")).answer(false).acknowledge(QStringLiteral("gravado"));
  EXPECT_TRUE(Mensagem(QStringLiteral("Deseja gravar as alterações?"), QStringLiteral("Funcionários"), 3, 120));
  EXPECT_FALSE(Mensagem(QStringLiteral("O dia não é útil. Continuar?"), TituloMensagem(), 5, 0, nullptr, 3));
  EXPECT_FALSE(Mensagem(QStringLiteral("Registo gravado."), TituloMensagem(), 1));

  const auto m = dialogs.messages();
  ASSERT_EQ(m.size(), 3);
  EXPECT_EQ(m[0].kind, 3);
  EXPECT_EQ(m[0].caption, QStringLiteral("Funcionários"));
  EXPECT_EQ(m[0].helpId, 120);
  EXPECT_EQ(m[0].secondsNo, -1);
  EXPECT_EQ(m[1].kind, 5);
  EXPECT_EQ(m[1].caption, QStringLiteral("Quorvent"));
  EXPECT_EQ(m[1].secondsNo, 3);
  EXPECT_EQ(m[1].secondsYes, -1);
  EXPECT_EQ(m[2].text, QStringLiteral("Registo gravado."));
}

TEST_F(MensagemTest, MostraErroAnswersTrueOnlyForTerminarInModeOne) {
  struct Caso {
    int modo;
    bool terminar;
    bool esperado;
  };
  for (const Caso c : {Caso{0, false, false}, Caso{0, true, false}, Caso{1, false, false}, Caso{1, true, true}}) {
    ScriptedDialogs dialogs;
    dialogs.answerError(c.terminar);
    QString msg = QStringLiteral("FALHA AO GRAVAR O RECIBO");
    EXPECT_EQ(MostraErro(msg, c.modo, 13, QStringLiteral("Tipos incompatíveis")), c.esperado)
        << c.modo << " " << c.terminar;
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_EQ(dialogs.errors()[0].kind, c.modo);
    EXPECT_EQ(dialogs.errors()[0].errorNumber, 13);
    EXPECT_EQ(dialogs.errors()[0].errorDescription, QStringLiteral("Tipos incompatíveis"));
    EXPECT_EQ(msg, QStringLiteral("FALHA AO GRAVAR O RECIBO"));
  }
  // Every close left its entry.
  EXPECT_EQ(log().count("USER:ANA\r\n"), 4);
}

TEST_F(MensagemTest, LogEntryKeepsItsExactFormat) {
  const QDateTime quando(QDate(2026, 3, 5), QTime(9, 7, 3));
  const QByteArray esperado = QByteArray(80, 'x') + "\r\n" +
                              "Quorvent\r\n"
                              "03-05-202609:07:03\r\n"
                              "USER:ANA\r\n"
                              "FALHA AO GRAVAR\r\n"
                              "ERRO:13\r\n"
                              "Tipos incompat\xedveis\r\n"
                              "\r\n";
  EXPECT_EQ(EntradaLogErros(quando, QStringLiteral("Quorvent"), QStringLiteral("ANA"),
                            QStringLiteral("FALHA AO GRAVAR"), 13, QStringLiteral("Tipos incompatíveis")),
            esperado);

  // Line breaks of the message end in CR LF like every other line; the code
  // page has "€" and "ç"; what it lacks becomes "?".
  const QByteArray partida =
      EntradaLogErros(quando, QStringLiteral("Quorvent"), QStringLiteral("RUI"),
                      QStringLiteral("FALHA NA IMPORTAÇÃO\nLinha 2\r\nLinha 3 (€ 中)"), -2147217900, QString());
  EXPECT_TRUE(
      partida.contains("\r\nFALHA NA IMPORTA\xc7\xc3O\r\nLinha 2\r\nLinha 3 (\x80 ?)\r\nERRO:-2147217900\r\n\r\n\r\n"))
      << partida.toStdString();
  EXPECT_EQ(partida.count('\n'), partida.count("\r\n"));
}

TEST_F(MensagemTest, MostraErroAppendsOneEntryPerReportNowAndForThisUser) {
  ScriptedDialogs dialogs;
  dialogs.answerError(false).answerError(true);
  QString a = QStringLiteral("FALHA AO ABRIR A EMPRESA");
  QString b = QStringLiteral("FALHA NA LIGAÇÃO");
  // Each entry carries the moment of the session's clock.
  const QDateTime primeira(QDate(2031, 7, 9), QTime(23, 58, 40));
  const QDateTime segunda = primeira.addSecs(75);
  RelogioFixo relogio(primeira);
  sessao.relogio = &relogio;
  MostraErro(a, 0, 5, QStringLiteral("Chamada inválida"));
  sessao.CodUtilizador = QStringLiteral("RUI");
  relogio.define(segunda);
  MostraErro(b, 1);
  sessao.relogio = &Relogio::sistema();

  const QByteArray conteudo = log();
  const QList<QByteArray> linhas = conteudo.split('\n');
  ASSERT_EQ(linhas.size(), 17) << conteudo.toStdString(); // 2 x 8 lines, and what follows the last
  EXPECT_EQ(linhas[2], "07-09-203123:58:40\r");
  EXPECT_EQ(linhas[10], "07-09-203123:59:55\r");
  EXPECT_EQ(conteudo, EntradaLogErros(primeira, "Quorvent", "ANA", a, 5, QStringLiteral("Chamada inválida")) +
                          EntradaLogErros(segunda, "Quorvent", "RUI", b, 0, QString()));
}

TEST_F(MensagemTest, AnErrorDialogClosedWithoutItsButtonsLogsNothingAndAnswersFalse) {
  ScriptedDialogs dialogs;
  dialogs.closeError(QStringLiteral("FALHA AO GRAVAR")).answerError(true, QStringLiteral("FALHA AO LER"));
  QString a = QStringLiteral("FALHA AO GRAVAR");
  QString b = QStringLiteral("FALHA AO LER");
  EXPECT_FALSE(MostraErro(a, 1, 3, QStringLiteral("Sem espaço")));
  EXPECT_TRUE(log().isEmpty()) << log().toStdString();
  EXPECT_TRUE(MostraErro(b, 1, 4, QString()));
  EXPECT_TRUE(log().contains("FALHA AO LER"));
  EXPECT_FALSE(log().contains("FALHA AO GRAVAR"));
  EXPECT_EQ(dialogs.errors().size(), 2);
}

TEST_F(MensagemTest, AnUnwritableLogStillShowsTheDialog) {
  // The program folder is a file: nothing can be created in it.
  QFile bloqueio(QDir(pasta.path()).filePath(QStringLiteral("ficheiro")));
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  sessao.PastaInstalacao = bloqueio.fileName();

  ScriptedDialogs dialogs;
  dialogs.answerError(true);
  QString msg = QStringLiteral("FALHA AO GRAVAR");
  EXPECT_TRUE(MostraErro(msg, 1, 3, QStringLiteral("Sem espaço")));
  EXPECT_EQ(dialogs.errors().size(), 1);
  EXPECT_FALSE(EscreveLogErros(msg, 3, QString()));
}

TEST_F(MensagemTest, HelpUsesTheCurrentHelpFileAndErrorsGoBackToTheProductOne) {
  ScriptedDialogs dialogs;
  QString ficheiro;
  MostraAjuda(nullptr, 120, ficheiro);
  EXPECT_EQ(ficheiro, QStringLiteral("CVQvtHelp"));

  // A shared tool window made the general help current.
  DialogService::setCurrentHelpFile(sessao.AjudaGeral);
  QString vazio;
  MostraAjuda(nullptr, 31, vazio);
  EXPECT_EQ(vazio, QStringLiteral("CVGeralHelp"));
  QString proprio = QStringLiteral("/opt/ajuda/Outra");
  MostraAjuda(nullptr, 32, proprio);
  EXPECT_EQ(proprio, QStringLiteral("/opt/ajuda/Outra"));

  dialogs.answerError(false);
  QString msg = QStringLiteral("FALHA AO LISTAR");
  MostraErro(msg);
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("CVQvtHelp"));

  const auto h = dialogs.helps();
  ASSERT_EQ(h.size(), 3);
  EXPECT_EQ(h[0].helpId, 120);
  EXPECT_EQ(h[0].text, QStringLiteral("CVQvtHelp"));
  EXPECT_EQ(h[1].text, QStringLiteral("CVGeralHelp"));
  EXPECT_EQ(h[2].text, QStringLiteral("/opt/ajuda/Outra"));
}

TEST_F(MensagemTest, ComponentCheckLoadsTheDatabaseDrivers) {
  ScriptedDialogs dialogs;
  bool modoOff = false;
  EXPECT_TRUE(VerificaOCX(modoOff));
  EXPECT_TRUE(dialogs.shown().isEmpty());

  dialogs.answer(false, QStringLiteral("QNAOEXISTE"));
  EXPECT_FALSE(VerificaComponentes({QStringLiteral("QSQLITE"), QStringLiteral("QNAOEXISTE")}));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].kind, 4);
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Quorvent"));
  EXPECT_FALSE(dialogs.messages()[0].text.contains(QStringLiteral("QSQLITE")));
}

TEST(ScriptedDialogsTest, FailsOnDialogsTheTestDidNotExpect) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs d;
        EXPECT_FALSE(Mensagem(QStringLiteral("Inesperada"), QString(), 3));
      },
      "Diálogo inesperado");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs d;
        d.answer(true, QStringLiteral("Apagar"));
        EXPECT_FALSE(Mensagem(QStringLiteral("Gravar?"), QString(), 3));
      },
      "não contém");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs d;
        d.answer(true);
      },
      "não usada");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs d;
        d.answer(true);
        QString m = QStringLiteral("FALHA");
        EXPECT_FALSE(MostraErro(m, 1));
      },
      "Esperava-se um diálogo de mensagem");
}

} // namespace
