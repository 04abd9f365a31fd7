// The switch-user dialog driven as a user would: typing code and password,
// pressing "Confirmar", reading the refusal and pressing OK.
#include "shell/tests/LoginTestFixture.h"

#include "app/frmMain.h"
#include "frm2004GabSelUser.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>

namespace {

// The logged-in user, year and company live in objects reached through atual(), which outlast a
// single test. Tests therefore call sessaoDeOper() before they open the dialog, and compare
// estadoSessao() before and after wherever nothing may change.
class TrocaUtilizadorTest : public LoginBase {
protected:
  // Without a connection the set-up stops here and the ids keep their 0.
  void SetUp() override {
    LoginBase::SetUp();
    if (!conn)
      return;
    idEmp = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Lda"));
    criaAno(idEmp, QStringLiteral("2026"), 0);
    // ADMIN gets no permission rows here, unlike OPER and RUI; his accepted switch rests on being
    // a supervisor.
    idAdmin = criaUtilizador(QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"), QStringLiteral("111110"));
    idOper = criaUtilizador(QStringLiteral("OPER"), QStringLiteral("oper-pw"), QStringLiteral("010000"));
    // OPER's rights 3 and 40 and RUI's 1 and 55 do not overlap, so a right left over from the
    // previous user shows up at once in estadoSessao().
    daPermissoes(idOper, idEmp, {3, 40});
    idRui = criaUtilizador(QStringLiteral("RUI"), QStringLiteral("Rui-Pw 9"), QStringLiteral("010000"));
    daPermissoes(idRui, idEmp, {1, 55});
    criaUtilizador(QStringLiteral("INACT"), QStringLiteral("pw-inact"), QStringLiteral("000000"));
    // This user's one permission row belongs to another company, idEmp + 1, so a right password
    // still finds nothing under idEmp.
    daPermissoes(criaUtilizador(QStringLiteral("SEMEMP"), QStringLiteral("pw-sem"), QStringLiteral("010000")),
                 idEmp + 1, {1});
  }

  // The session as a log-in of OPER left it, in a year of the given state.
  void sessaoDeOper(int estadoAno = 0) {
    cls2004UserGab &u = cls2004UserGab::atual();
    u.setCodigo(QStringLiteral("OPER"));
    u.setnome(QStringLiteral("Nome OPER"));
    u.RegistarPermissao(QStringLiteral("010000"));
    u.setUserID(idOper);
    // Four different margins, so that one lost or exchanged for another is noticed.
    u.setLeftMargin(1111);
    u.setTopMargin(222);
    u.setBottomMargin(333);
    u.setRightMargin(44);
    ASSERT_TRUE(u.LoadAutorizacoes(idEmp));
    ClsAppContexto::atual().setEmpresaID(idEmp);
    Cls2004Ano &a = Cls2004Ano::atual();
    a.setAno(QStringLiteral("2026"));
    a.setEstado(qint16(estadoAno));
    // The order matters: setPodeEntrar(true) below has the last word, so the session reads entra=1
    // even when estadoAno is 1.
    a.AjustaUser(u);
    // As the log-in left it (a supervisor may have opened a pending year).
    a.setPodeEntrar(true);
  }

  // Finds a child at any depth by its object name. A missing one is recorded with EXPECT, since
  // ASSERT cannot be used in a function that returns a value; the null still goes back to the
  // caller, so the names must match the dialog's.
  template <typename T> static T *campo(QWidget *w, const char *nome) {
    T *c = w->findChild<T *>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  // Types key by key instead of calling setText, because the dialog reacts to keys: they enable
  // "Confirmar", and "&" is swallowed. Clearing first lets a box be filled again without joining
  // the old text.
  static void escreve(QWidget *w, const char *nome, const QString &texto) {
    auto *e = campo<QLineEdit>(w, nome);
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, texto);
  }
  static void confirma(QWidget *w, const QString &codigo, const QString &senha) {
    escreve(w, "Texto_0", codigo);
    escreve(w, "Texto_1", senha);
    auto *ok = campo<QPushButton>(w, "cmdOK");
    if (!ok->isEnabled()) // nothing typed: the button is pressed all the same
      ok->setEnabled(true);
    QTest::mouseClick(ok, Qt::LeftButton);
  }
  // The refusal is not a separate window: Frame_1 takes the place of Frame_0 in the same dialog.
  // isVisible() also needs the dialog itself on screen, so this is false once it has closed.
  static bool recusado(QWidget *w) {
    return campo<QFrame>(w, "Frame_1")->isVisible() && !campo<QFrame>(w, "Frame_0")->isVisible();
  }

  // What the session holds of the user and the year, as one text.
  static std::string estadoSessao() {
    // The print margins are not part of this text; tests that care about them compare them
    // separately.
    const cls2004UserGab &u = cls2004UserGab::atual();
    const Cls2004Ano &a = Cls2004Ano::atual();
    return QStringLiteral("%1|%2|%3|sup=%4|act=%5|a1=%6|a3=%7|a40=%8|ano=%9|entra=%10|%11|%12")
        .arg(u.Codigo(), u.nome())
        .arg(u.UserID())
        .arg(int(u.Supervisor()))
        .arg(int(u.Activo()))
        .arg(int(u.Autoriza(1)))
        .arg(int(u.Autoriza(3)))
        .arg(int(u.Autoriza(40)))
        .arg(a.Ano())
        .arg(int(a.PodeEntrar()))
        .arg(Sessao::atual().CodUtilizador)
        .arg(ClsAppContexto::atual().EmpresaID())
        .toStdString();
  }

  int idEmp = 0, idAdmin = 0, idOper = 0, idRui = 0;
};

TEST_P(TrocaUtilizadorTest, AcceptedSwitchRecordsTheLogOffThenTheLogInAndKeepsTheMargins) {
  sessaoDeOper();
  frm2004GabSelUser d;
  d.show();
  ScriptedDialogs dialogs;
  // The password in any case of letters.
  confirma(&d, QStringLiteral(" ADMIN "), QStringLiteral("sEGREDO-1"));
  EXPECT_TRUE(d.Aceite());
  EXPECT_FALSE(d.isVisible());
  const cls2004UserGab &u = cls2004UserGab::atual();
  EXPECT_EQ(u.Codigo(), QStringLiteral("ADMIN")) << "the code as typed, trimmed";
  EXPECT_EQ(u.nome(), QStringLiteral("Nome ADMIN"));
  EXPECT_EQ(u.UserID(), idAdmin);
  EXPECT_TRUE(u.Supervisor());
  EXPECT_EQ(Sessao::atual().CodUtilizador, QStringLiteral("ADMIN"));
  // The print margins stay the previous user's.
  EXPECT_EQ(u.LeftMargin(), 1111);
  EXPECT_EQ(u.TopMargin(), 222);
  EXPECT_EQ(u.BottomMargin(), 333);
  EXPECT_EQ(u.RightMargin(), 44);
  const std::string emp = std::to_string(idEmp);
  // Rows are joined by ";" in the order written: 21 with OUT for the user who leaves, then 20 with
  // IN for the one who enters. With idEmp 1 the text is OPER|21|2026|1|OUT;ADMIN|20|2026|1|IN.
  EXPECT_EQ(registosAcesso(), "OPER|21|2026|" + emp + "|OUT;ADMIN|20|2026|" + emp + "|IN");
  // The id is checked apart from the code, since the text above would not reveal a log-off row
  // that points to the new user.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdRefST FROM InfoBase WHERE ObsST = 'OUT'")).toInt(), idOper);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT IdRefST FROM InfoBase WHERE ObsST = 'IN'")).toInt(), idAdmin);
  EXPECT_TRUE(dialogs.shown().isEmpty());

  // A non-supervisor takes the permissions of the company in use.
  d.show();
  // The same dialog is used again, now leaving a supervisor: sup must fall back to 0 and the
  // rights must be RUI's own.
  confirma(&d, QStringLiteral("RUI"), QStringLiteral("rui-pw 9"));
  ASSERT_TRUE(d.Aceite());
  EXPECT_EQ(estadoSessao(), QStringLiteral("RUI|Nome RUI|%1|sup=0|act=1|a1=1|a3=0|a40=0|ano=2026|"
                                           "entra=1|RUI|%2")
                                .arg(idRui)
                                .arg(idEmp)
                                .toStdString());
}

TEST_P(TrocaUtilizadorTest, EveryRefusalShowsOneMessageAndLeavesTheSessionAsItWas) {
  // A level string that no longer deciphers under its code.
  const int idMau = criaUtilizador(QStringLiteral("MAU"), QStringLiteral("pw-mau"), QStringLiteral("010000"));
  daPermissoes(idMau, idEmp, {1});
  // MAU has the right password and a permission row in the company; the level enciphered under
  // "OUTRO" is what must cause his refusal.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET NivelUsr = ? WHERE IdUsr = ?"),
                         {Utilizadores::CifraNivel(QStringLiteral("010000"), QStringLiteral("OUTRO")), idMau}));
  // This user exists so that a box cutting "ABCDEFGHIJK" to ten characters would let the case in
  // instead of refusing it.
  const int idDez = criaUtilizador(QStringLiteral("ABCDEFGHIJ"), QStringLiteral("pw-dez"), QStringLiteral("010000"));
  daPermissoes(idDez, idEmp, {1});
  const struct {
    const char *caso, *codigo, *senha;
    int estadoAno;
  } casos[] = {
      {"empty code", "", "Segredo-1", 0},
      // The box takes the code whole: one character more is another code.
      {"a character after a ten-character code", "ABCDEFGHIJK", "pw-dez", 0},
      {"unknown code", "NINGUEM", "x", 0},
      {"wrong password", "ADMIN", "Segredo-2", 0},
      // The code is looked for as typed: the database tells the case of its letters.
      {"code in lower case", "admin", "Segredo-1", 0},
      // The password is compared as typed: a blank around it or inside it counts.
      {"password with a blank after it", "ADMIN", "Segredo-1 ", 0},
      {"password with a blank inside", "ADMIN", "Segredo -1", 0},
      {"inactive user with the right password", "INACT", "pw-inact", 0},
      {"no permission row in the company", "SEMEMP", "pw-sem", 0},
      {"level flags that do not decipher", "MAU", "pw-mau", 0},
      {"non-supervisor in a pending year", "RUI", "Rui-Pw 9", 1},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    // Set again for every case, because the year's state varies. RUI with this same password is
    // accepted when the state is 0, so the last case turns on the 1.
    sessaoDeOper(c.estadoAno);
    const std::string antes = estadoSessao();
    ScriptedDialogs dialogs;
    frm2004GabSelUser d;
    d.show();
    confirma(&d, QString::fromUtf8(c.codigo), QString::fromUtf8(c.senha));
    EXPECT_FALSE(d.Aceite());
    ASSERT_TRUE(recusado(&d));
    // One text serves all the reasons, so the user is not told which check failed. The blank at
    // its end is part of what is compared.
    EXPECT_EQ(campo<QLabel>(&d, "lblMsg")->text(),
              QStringLiteral("Utilizador Seleccionado Inválido ou sem Permissões de Acesso à Empresa ou Ano de "
                             "Processamento. "));
    // As the default button, OK also answers to Enter.
    EXPECT_TRUE(campo<QPushButton>(&d, "btOk")->isDefault());
    EXPECT_EQ(estadoSessao(), antes);
    EXPECT_EQ(cls2004UserGab::atual().LeftMargin(), 1111);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no dialog beside the refusal";
    // OK only closes; nothing was recorded.
    QTest::mouseClick(campo<QPushButton>(&d, "btOk"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(estadoSessao(), antes);
    // The cases share one database, so an empty log here also covers the cases before this one.
    EXPECT_EQ(registosAcesso(), "");
  }
}

TEST_P(TrocaUtilizadorTest, KeysMoveOnCancelPutsTheUserBackAndANewShowingStartsAfresh) {
  sessaoDeOper();
  const std::string antes = estadoSessao();
  frm2004GabSelUser d;
  d.show();
  d.activateWindow();
  // Qt reports a focus widget only for the active window, so the focus checks below would fail if
  // they ran before activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  auto *codigo = campo<QLineEdit>(&d, "Texto_0");
  auto *senha = campo<QLineEdit>(&d, "Texto_1");
  auto *ok = campo<QPushButton>(&d, "cmdOK");
  auto *cancela = campo<QPushButton>(&d, "cmdCancel");
  EXPECT_FALSE(ok->isEnabled()) << "Confirm waits for a key";
  EXPECT_EQ(QApplication::focusWidget(), codigo);
  QTest::keyClicks(codigo, QStringLiteral("admin"));
  EXPECT_TRUE(ok->isEnabled());
  QTest::keyClick(codigo, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), senha) << "Enter moves on";
  QTest::keyClicks(senha, QStringLiteral("Seg&"));
  QApplication::processEvents();
  EXPECT_EQ(senha->text(), QStringLiteral("Seg")) << "\"&\" is not typed";
  EXPECT_NE(QApplication::focusWidget(), senha) << "\"&\" moves on";
  // The "&" has just moved the focus away, so it is brought back to try Escape from inside a box.
  senha->setFocus();
  QTest::keyClick(senha, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(d.isVisible()) << "Escape in a box only goes to Cancel";
  EXPECT_EQ(QApplication::focusWidget(), cancela);

  // Cancel after the user was half-switched by a refused attempt elsewhere.
  cls2004UserGab::atual().setCodigo(QStringLiteral("OUTRO"));
  // Code and id are both part of estadoSessao(), so Cancel must bring back both: "OUTRO" to "OPER"
  // and 999 to idOper.
  cls2004UserGab::atual().setUserID(999);
  QTest::mouseClick(cancela, Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(estadoSessao(), antes);
  EXPECT_EQ(registosAcesso(), "");

  // Shown again (the main window keeps one): empty boxes, the entry frame.
  d.show();
  // The boxes held "admin" and "Seg" when the dialog was cancelled. The pointers taken earlier
  // stay valid because closing hides the dialog without destroying its children.
  EXPECT_TRUE(codigo->text().isEmpty());
  EXPECT_TRUE(senha->text().isEmpty());
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_TRUE(campo<QFrame>(&d, "Frame_0")->isVisible());
  ScriptedDialogs dialogs;
  confirma(&d, QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
  EXPECT_TRUE(d.Aceite());
}

// A new user's password is his code: he takes over with it, and nothing more is asked.
TEST_P(TrocaUtilizadorTest, ANewUserTakesOverWithHisCodeAndNothingMoreIsAsked) {
  const int idNovo = criaUtilizador(QStringLiteral("NOVO"), QStringLiteral("NOVO"), QStringLiteral("010000"));
  daPermissoes(idNovo, idEmp, {1});
  sessaoDeOper();
  frm2004GabSelUser d;
  d.show();
  ScriptedDialogs dialogs;
  // Searched directly and not through campo(), which would count the absence expected here as a
  // failure.
  EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("txtNovaSenha")), nullptr);
  // The password may differ in case from the stored "NOVO", but the code may not.
  confirma(&d, QStringLiteral("NOVO"), QStringLiteral("novo"));
  ASSERT_TRUE(d.Aceite());
  EXPECT_TRUE(dialogs.shown().isEmpty());
  EXPECT_EQ(cls2004UserGab::atual().Codigo(), QStringLiteral("NOVO"));
  const std::string emp = std::to_string(idEmp);
  EXPECT_EQ(registosAcesso(), "OPER|21|2026|" + emp + "|OUT;NOVO|20|2026|" + emp + "|IN");
}

TEST_P(TrocaUtilizadorTest, TheMainWindowAdjustsItsMenusToTheNewUser) {
  sessaoDeOper();
  // The tables the menu adjustment reads of the main and year databases.
  const struct {
    const char *tabela, *sql;
  } tabelas[] = {{"Listagens", "CREATE TABLE Listagens (NumListagem INTEGER, NomeMenuListagem VARCHAR(100), "
                               "MenuListagem INTEGER, TodosListagem INTEGER, TemListagem VARCHAR(10), ConfListagem "
                               "TEXT, ImpressoraListagem VARCHAR(100))"},
                 {"UserLista", "CREATE TABLE UserLista (NumListagem INTEGER, CodUser VARCHAR(20))"},
                 {"Ecran", "CREATE TABLE Ecran (NumEcran INTEGER, NomeMenuEcran VARCHAR(100), MenuEcran VARCHAR(10), "
                           "TipoEcran INTEGER, ActivoEcran INTEGER)"}};
  for (const auto &t : tabelas) {
    // A table that already exists is kept as it is; the ones created here stay empty.
    if (!conn->tableExists(QString::fromLatin1(t.tabela))) {
      ASSERT_TRUE(conn->exec(QString::fromLatin1(t.sql))) << conn->lastError().toStdString();
    }
  }
  sessao.LigacaoAno = sessao.LigacaoPrincipal;
  frmMain::servicos() = {};
  frmMain::servicos().registaSaida = [](QString &) { return true; };
  frmMain::servicos().infoBackup = [](const QString &) {
    return frmMain::InfoBackup{true, 0, QStringLiteral("Última cópia"), QString()};
  };
  // The year's IRS tables are left alone: the year stands on the main database here.
  frmMain::servicos().verificaTabelasIRS = [](QWidget *) {};
  ScriptedDialogs dialogs;
  {
    frmMain principal;
    principal.setFecharDeVez(true);
    principal.AjustaMenus(false);
    QAction *direito1 = principal.item(QStringLiteral("mnuCFGGeral"), 14);  // right 1
    QAction *supervisor = principal.item(QStringLiteral("mnuCFGGeral"), 6); // right 2: ADMIN alone
    ASSERT_TRUE(direito1 && supervisor);
    // OPER holds rights 3 and 40, so neither item may show before the switch.
    EXPECT_FALSE(direito1->isVisible());
    EXPECT_FALSE(supervisor->isVisible());

    // The main window is the parent and deletes the dialog with itself. AjustaMenus is not called
    // again below, so the menu changes must come from the accepted switch.
    auto *d = new frm2004GabSelUser(&principal);
    d->show();
    confirma(d, QStringLiteral("RUI"), QStringLiteral("Rui-Pw 9"));
    ASSERT_TRUE(d->Aceite());
    EXPECT_TRUE(direito1->isVisible()) << "RUI holds right 1";
    EXPECT_FALSE(supervisor->isVisible());

    d->show();
    confirma(d, QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
    ASSERT_TRUE(d->Aceite());
    EXPECT_TRUE(supervisor->isVisible());

    // A refused switch adjusts nothing.
    d->show();
    confirma(d, QStringLiteral("RUI"), QStringLiteral("errada"));
    ASSERT_TRUE(recusado(d));
    // The session is still ADMIN's. Menus adjusted to RUI would have hidden this item, as they did
    // after his own switch.
    EXPECT_TRUE(supervisor->isVisible());
  }
  frmMain::servicos() = {};
}

// TEST_P bodies run only once instantiated; this gives them their database parameters.
QV_INSTANTIATE_DB_TEST(TrocaUtilizadorTest);

} // namespace
