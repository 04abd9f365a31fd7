// The change-password dialog driven as a user would: the present password,
// the new one twice, "Validar".
#include "LoginTestFixture.h"

#include "core/Cls2001Criptar.h"
#include "frm2004GabAltSenha.h"
#include "frmLogin.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace {

class MudaSenhaTest : public LoginBase {
protected:
  void SetUp() override {
    LoginBase::SetUp();
    if (!conn)
      return;
    idEmp = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Lda"));
    criaAno(idEmp, QStringLiteral("2026"), 0);
    idRui = criaUtilizador(QStringLiteral("RUI"), QStringLiteral("Rui-Pw 9"), QStringLiteral("010000"));
    daPermissoes(idRui, idEmp, {1});
    idAna = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("ana-pw"), QStringLiteral("111110"));
    entraComo(QStringLiteral("RUI"), idRui);
  }

  static void entraComo(const QString &codigo, int id) {
    cls2004UserGab &u = cls2004UserGab::atual();
    u.setCodigo(codigo);
    u.setnome(QStringLiteral("Nome ") + codigo);
    u.setUserID(id);
  }

  template <typename T> static T *campo(QWidget *w, const char *nome) {
    T *c = w->findChild<T *>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  static void escreve(QWidget *w, const char *nome, const QString &texto) {
    auto *e = campo<QLineEdit>(w, nome);
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, texto);
  }
  static void valida(QWidget *w, const QString &anterior, const QString &nova, const QString &confirmacao) {
    escreve(w, "Texto_0", anterior);
    escreve(w, "Texto_1", nova);
    escreve(w, "Texto_2", confirmacao);
    QTest::mouseClick(campo<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  }
  QString guardada(int id) {
    return conn->scalar(QStringLiteral("SELECT PwdUsr FROM Users WHERE IdUsr = ?"), {id}).toString();
  }

  int idEmp = 0, idRui = 0, idAna = 0;
};

TEST_P(MudaSenhaTest, StoresTheNewPasswordTrimmedAndTheLogInTakesIt) {
  static const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  sessao.relogio = &relogio;
  frm2004GabAltSenha d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("MODIFICAR SENHA DE Nome RUI"));
  d.show();
  ScriptedDialogs dialogs;
  const QString anaAntes = guardada(idAna);
  // The row's remarks as another program left them: the change writes the password alone.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET ObsUsr = 'escrita noutro posto' WHERE IdUsr = ?"), {idRui}));
  const QString controlo = QStringLiteral("SELECT ObsUsr FROM Users WHERE IdUsr = ?");
  const QVariant controloAntes = conn->scalar(controlo, {idRui});
  valida(&d, QStringLiteral("Rui-Pw 9"), QStringLiteral("  Nova Senha-2  "), QStringLiteral("  Nova Senha-2  "));
  EXPECT_TRUE(d.Alterada());
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(dialogs.shown().isEmpty());
  const QString hash = guardada(idRui);
  EXPECT_TRUE(Utilizadores::EHashSenha(hash));
  // The hash of the password as it is compared: trimmed, in capitals.
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("NOVA SENHA-2"), hash));
  EXPECT_FALSE(Utilizadores::VerificaSenha(QStringLiteral("RUI-PW 9"), hash));
  EXPECT_EQ(conn->scalar(controlo, {idRui}), controloAntes) << "the password alone is written";
  EXPECT_EQ(guardada(idAna), anaAntes) << "only the user's own row";
  EXPECT_EQ(cls2004UserGab::atual().Codigo(), QStringLiteral("RUI"));

  // The log-in now refuses the old password and takes the new one, with no
  // demand for another change.
  cls2004UserGab::repor();
  auto login = std::make_unique<frmLogin>();
  login->show();
  ASSERT_TRUE(espera([&] { return login->EstadoJanela() == frmLogin::Estado::Pronto; }));
  auto *anos = campo<QComboBox>(login.get(), "ComboAno");
  anos->setCurrentIndex(anos->findText(QStringLiteral("2026"), Qt::MatchStartsWith));
  dialogs.acknowledge(QStringLiteral("Utilizador inválido!"));
  escreve(login.get(), "txtUsername", QStringLiteral("RUI"));
  escreve(login.get(), "txtPassword", QStringLiteral("Rui-Pw 9"));
  QTest::mouseClick(campo<QPushButton>(login.get(), "cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(login->ok());
  escreve(login.get(), "txtPassword", QStringLiteral("Nova Senha-2"));
  QTest::mouseClick(campo<QPushButton>(login.get(), "cmdOK"), Qt::LeftButton);
  EXPECT_TRUE(login->ok());
  EXPECT_EQ(dialogs.pending(), 0);
}

TEST_P(MudaSenhaTest, AWrongEntryKeepsTheDialogOpenAndWritesNothing) {
  const struct {
    const char *caso, *anterior, *nova, *confirmacao, *mensagem, *titulo, *foco;
    int tipo;
  } casos[] = {
      // A wrong present password leaves the focus where it was: on "Validar".
      {"wrong present password", "Rui-Pw 8", "Nova-1", "Nova-1", "Alteração inválida!", "Alterar a senha de utilizador",
       "cmdOK", 2},
      {"present password with a blank after it", "Rui-Pw 9 ", "Nova-1", "Nova-1", "Alteração inválida!",
       "Alterar a senha de utilizador", "cmdOK", 2},
      {"confirmation differs", "Rui-Pw 9", "Nova-1", "Nova-2", "Nova senha incorrecta.", "ALTERAR SENHA DE ACESSO",
       "Texto_1", 2},
      {"confirmation with a blank after it", "Rui-Pw 9", "Nova-1", "Nova-1 ", "Nova senha incorrecta.",
       "ALTERAR SENHA DE ACESSO", "Texto_1", 2},
      {"only spaces", "Rui-Pw 9", "   ", "   ", "A senha não pode ficar vazia.", "ALTERAR SENHA DE ACESSO", "Texto_1",
       2},
  };
  const QString antes = guardada(idRui);
  frm2004GabAltSenha d;
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    ScriptedDialogs dialogs;
    dialogs.acknowledge(QString::fromUtf8(c.mensagem));
    valida(&d, QString::fromUtf8(c.anterior), QString::fromUtf8(c.nova), QString::fromUtf8(c.confirmacao));
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0).caption, QString::fromUtf8(c.titulo));
    EXPECT_EQ(dialogs.messages().at(0).kind, c.tipo);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Alterada());
    EXPECT_EQ(QApplication::focusWidget(), campo<QWidget>(&d, c.foco));
    EXPECT_EQ(guardada(idRui), antes);
  }
}

// Letters' case never counts: the present password and the two typings of the
// new one are compared without it, and the new one is stored trimmed. The
// log-in then takes it in any case, the blanks around it left out; the change
// of user takes it as typed.
TEST_P(MudaSenhaTest, LettersCaseNeverCountsAndTheNewPasswordIsStoredTrimmed) {
  frm2004GabAltSenha d;
  d.show();
  ScriptedDialogs dialogs;
  valida(&d, QStringLiteral("rUI-pW 9"), QStringLiteral(" Nova-3 "), QStringLiteral(" NOVA-3 "));
  EXPECT_TRUE(d.Alterada());
  EXPECT_TRUE(dialogs.shown().isEmpty());
  using Utilizadores::Regra;
  const struct {
    const char *senha;
    Regra regra;
    Utilizadores::Verificacao::Resposta resposta;
  } casos[] = {
      {"Nova-3", Regra::Entrada, Utilizadores::Verificacao::Aceite},
      {" nova-3 ", Regra::Entrada, Utilizadores::Verificacao::Aceite},
      {"NOVA-3", Regra::Troca, Utilizadores::Verificacao::Aceite},
      {"nova-3 ", Regra::Troca, Utilizadores::Verificacao::Recusado},
      {"Rui-Pw 9", Regra::Entrada, Utilizadores::Verificacao::Recusado},
  };
  for (const auto &c : casos)
    EXPECT_EQ(
        Utilizadores::VerificaUtilizador(*conn, QStringLiteral("RUI"), QString::fromLatin1(c.senha), c.regra).resposta,
        c.resposta)
        << c.senha;
}

TEST_P(MudaSenhaTest, AMissingOrTamperedRowClosesTheDialogWithoutWriting) {
  // A row written before hashing whose ciphered password was altered.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET PwdUsr = 'XYZ#nao-decifra' WHERE IdUsr = ?"), {idAna}));
  entraComo(QStringLiteral("ANA"), idAna);
  {
    frm2004GabAltSenha d;
    d.show();
    ScriptedDialogs dialogs;
    dialogs.acknowledge(QStringLiteral("Os Dados da senha foram adulterados!"));
    valida(&d, QStringLiteral("ana-pw"), QStringLiteral("Nova-1"), QStringLiteral("Nova-1"));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.messages().at(0).kind, 4);
    EXPECT_EQ(dialogs.messages().at(0).caption, QStringLiteral("ALTERAR SENHA DE ACESSO"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Alterada());
    EXPECT_EQ(guardada(idAna), QStringLiteral("XYZ#nao-decifra"));
  }
  // The user's row was deleted while he worked.
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Users WHERE IdUsr = ?"), {idAna}));
  {
    frm2004GabAltSenha d;
    d.show();
    ScriptedDialogs dialogs;
    dialogs.acknowledge(QStringLiteral("Utilizador actual foi eliminado!?"));
    valida(&d, QStringLiteral("ana-pw"), QStringLiteral("Nova-1"), QStringLiteral("Nova-1"));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.messages().at(0).kind, 4);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 1);
  }
}

TEST_P(MudaSenhaTest, ARenamedUserAndAnOlderCipheredPasswordCanStillBeChanged) {
  // The register changed RUI's code after the log-in: the session still names RUI.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET CodUsr = 'RUI2' WHERE IdUsr = ?"), {idRui}));
  {
    frm2004GabAltSenha d;
    d.show();
    ScriptedDialogs dialogs;
    valida(&d, QStringLiteral("Rui-Pw 9"), QStringLiteral("Outra-3"), QStringLiteral("Outra-3"));
    EXPECT_TRUE(d.Alterada());
    EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("OUTRA-3"), guardada(idRui)));
  }
  // A password still ciphered by an older version: checked by the old rule,
  // replaced by a hash.
  Cls2001Criptar pw;
  pw.DoEncrypta(QStringLiteral("VELHA"), QStringLiteral("ANA"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET PwdUsr = ? WHERE IdUsr = ?"), {pw.texto(), idAna}));
  entraComo(QStringLiteral("ANA"), idAna);
  frm2004GabAltSenha d;
  d.show();
  ScriptedDialogs dialogs;
  valida(&d, QStringLiteral("velha"), QStringLiteral("Nova-4"), QStringLiteral("Nova-4"));
  EXPECT_TRUE(d.Alterada());
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("NOVA-4"), guardada(idAna)));
}

TEST_P(MudaSenhaTest, KeysMoveOnAndCancelWritesNothing) {
  const QString antes = guardada(idRui);
  frm2004GabAltSenha d;
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  const auto caixas =
      std::array{campo<QLineEdit>(&d, "Texto_0"), campo<QLineEdit>(&d, "Texto_1"), campo<QLineEdit>(&d, "Texto_2")};
  auto *ok = campo<QPushButton>(&d, "cmdOK");
  auto *cancela = campo<QPushButton>(&d, "cmdCancel");
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), caixas[0]);
  QTest::keyClicks(caixas[0], QStringLiteral("a&"));
  QApplication::processEvents();
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(caixas[0]->text(), QStringLiteral("a"));
  EXPECT_EQ(QApplication::focusWidget(), caixas[1]) << "\"&\" moves on";
  QTest::keyClicks(caixas[1], QStringLiteral("b"));
  QTest::keyClick(caixas[1], Qt::Key_Enter);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), caixas[2]) << "Enter moves on";
  QTest::keyClicks(caixas[2], QStringLiteral("&"));
  QApplication::processEvents();
  EXPECT_TRUE(caixas[2]->text().isEmpty());
  caixas[2]->setFocus();
  QTest::keyClick(caixas[2], Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), cancela);
  ScriptedDialogs dialogs;
  QTest::mouseClick(cancela, Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_FALSE(d.Alterada());
  EXPECT_EQ(guardada(idRui), antes);
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

QV_INSTANTIATE_DB_TEST(MudaSenhaTest);

} // namespace
