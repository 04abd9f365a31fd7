// The users window driven as a user would, on both engines: a user created
// with the code as password, rights given per company, edits, a changed code,
// and the refusals that keep the register usable (last supervisor, own user,
// rights the editor does not hold, taken codes, failures rolled back whole).
#include "forms/ConstrutorFicha.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "shell/PermissoesEmpresa.h"
#include "shell/frmGestUsers.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include "core/Cls2001Criptar.h"
#include "core/FormKitSchema.h"
#include "core/RotinasMensagem.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Relogio.h"
#include "platform/widgets/ButtonBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

namespace {

class RegistoUtilizadoresTest : public RegistoJanelaBase {
protected:
  void SetUp() override {
    RegistoJanelaBase::SetUp();
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    sessao.CodUtilizador = QStringLiteral("ADMIN");
    e1 = criaEmpresa(QStringLiteral("E1"), QStringLiteral("Alfa Lda"));
    e2 = criaEmpresa(QStringLiteral("E2"), QStringLiteral("Beta SA"));
    admin = criaUtilizador(QStringLiteral("ADMIN"), QStringLiteral("segredo"), QStringLiteral("111110"));
    trabalhaComo(admin, QStringLiteral("ADMIN"), QStringLiteral("111110"));
  }

  // The user working in the window.
  static void trabalhaComo(int id, const QString &codigo, const QString &nivel) {
    cls2004UserGab &u = cls2004UserGab::atual();
    u.setUserID(id);
    u.setCodigo(codigo);
    u.RegistarPermissao(nivel);
  }

  RecordWindow *abre() { return abreCom(frmGestUsers::Configuracao(), {1100, 750}); }
  // The window opened again (by the user now at work) with a user on the card.
  void reabreCom(const QString &cod) {
    fecha();
    abre();
    tecla("FICHA")->trigger();
    mostra(cod);
  }

  QLineEdit *codigo() { return janela->Codigo(); }
  QLineEdit *nome() { return janela->findChild<QLineEdit *>(QStringLiteral("EcrTxt_0")); }
  QCheckBox *flag(int i) { return janela->findChild<QCheckBox *>(QStringLiteral("EcrFlag_%1").arg(i)); }
  PermissoesEmpresa *area() { return janela->findChild<PermissoesEmpresa *>(QStringLiteral("FrPermi")); }
  QCheckBox *caixa(int n) { return area()->Caixa(n); }
  // Clicks a box, first showing the tab that holds it.
  void clica(QAbstractButton *b) { clicaEmPasta(QStringLiteral("EcrTabPermi"), b); }
  // A line of the company list: clicked (made current) and ticked or cleared.
  void linha(int i, bool marcada) {
    QListWidget *l = area()->Lista();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
    ASSERT_EQ(area()->Actual(), i);
    l->item(i)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
  }
  // A user's card, looked up by the code typed over the code box.
  void mostra(const QString &cod) { codigoExistente(cod); }

  struct Linha {
    QString cod, nome, nivel, pwd, num;
    int id = 0;
  };
  Linha utilizador(const QString &cod) {
    Linha l;
    QSqlQuery q;
    if (conn->query(q, QStringLiteral("SELECT * FROM Users WHERE CodUsr = ?"), {cod}) && q.next()) {
      const QSqlRecord r = q.record();
      auto col = [&](const char *c) { return r.value(QLatin1String(c)).toString().trimmed(); };
      l.id = col("IdUsr").toInt();
      l.cod = col("CodUsr");
      l.nome = col("NomeUsr");
      l.pwd = col("PwdUsr");
      Cls2001Criptar n;
      n.DoDescrypta(col("NivelUsr"), cod);
      l.nivel = n.Valido() ? n.texto() : QStringLiteral("#invalido#");
      Cls2001Criptar c;
      c.DoDescrypta(col("NumUsr"), Utilizadores::ChaveCodigos());
      l.num = c.Valido() ? c.texto() : QStringLiteral("#invalido#");
    }
    return l;
  }
  // The user's rows, "IdEmp:string (first 88)" with the control value checked.
  std::map<int, QString> linhasPermissao(int idUsr) {
    std::map<int, QString> m;
    QSqlQuery q;
    EXPECT_TRUE(
        conn->query(q, QStringLiteral("SELECT IdEmp, PermiUsr, ValidaUsr FROM UsersEmp WHERE IdUsr = ?"), {idUsr}));
    while (q.next()) {
      const QString p = q.value(1).toString().trimmed();
      EXPECT_TRUE(Utilizadores::PermissoesValidas(q.value(0).toInt(), idUsr, p, q.value(2).toString().trimmed()));
      m[q.value(0).toInt()] = p.left(88);
    }
    return m;
  }
  static QString so(std::initializer_list<int> numeros) { return permissoes(numeros).left(88); }

  int e1 = 0, e2 = 0, admin = 0;
};

TEST_P(RegistoUtilizadoresTest, RegistersUnderItsClassAndOpensOnTheList) {
  ScriptedDialogs dialogos;
  frmGestUsers::Regista();
  EXPECT_TRUE(RegistoJanelas::existe(QStringLiteral("frmGestUsers")));
  RegistoJanelas::remove(QStringLiteral("frmGestUsers"));
  // A few users as an office has them, for the pictures.
  ASSERT_TRUE(
      conn->exec(QStringLiteral("UPDATE Users SET NomeUsr = 'Administrador do Sistema' WHERE IdUsr = ?"), {admin}));
  const struct {
    const char *codigo, *nome;
  } equipa[] = {{"CARLA", "Carla Matos (Recursos Humanos)"},
                {"JOAO", "João Ferreira (Contabilidade)"},
                {"RITA", "Rita Sousa (Processamento Salarial)"}};
  for (const auto &u : equipa) {
    const int id = criaUtilizador(QString::fromLatin1(u.codigo), QStringLiteral("pw"), QStringLiteral("010000"));
    ASSERT_TRUE(
        conn->exec(QStringLiteral("UPDATE Users SET NomeUsr = ? WHERE IdUsr = ?"), {QString::fromUtf8(u.nome), id}));
    daPermissoes(id, e1, {1, 54});
  }
  abre();
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("UTILIZADORES"));
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodUsr")), QStringLiteral("ADMIN"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("PwdUsr")), QString()) << "the password hash stays out of the list";
  QListWidget *l = area()->Lista();
  ASSERT_EQ(l->count(), 3);
  EXPECT_EQ(l->item(0)->text(), QStringLiteral("<Geral>"));
  EXPECT_EQ(l->item(1)->text(), QStringLiteral("E1 - Alfa Lda"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // side-bar groups given up
  guardaImagem(janela, QStringLiteral("utilizadores-lista.png"), engine());
  tecla("FICHA")->trigger();
  ASSERT_TRUE(janela->FichaVisivel());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  guardaImagem(janela, QStringLiteral("utilizadores-ficha.png"), engine());
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(flag(i)->isChecked()) << i;
  EXPECT_FALSE(flag(5)->isChecked());
  // A supervisor stored with the other flags off shows them on (as the log-in
  // grants them); a level string that does not decipher shows every flag off.
  criaUtilizador(QStringLiteral("SUP2"), QStringLiteral("x"), QStringLiteral("100001"));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Users (CodUsr, NomeUsr, NivelUsr) VALUES ('MAU', 'Mau', 'xx')")));
  tecla("LISTAR")->trigger();
  tecla("REFRESCAR")->trigger();
  tecla("FICHA")->trigger();
  mostra(QStringLiteral("SUP2"));
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(flag(i)->isChecked()) << i;
  mostra(QStringLiteral("MAU"));
  for (int i = 0; i < 6; ++i)
    EXPECT_FALSE(flag(i)->isChecked()) << i;
  EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_P(RegistoUtilizadoresTest, NewUserLogsInWithTheCodeAndGetsRightsPerCompany) {
  ScriptedDialogs dialogos;
  abre();
  tecla("NOVO")->trigger();
  QTest::keyClicks(codigo(), QStringLiteral("ana"));
  EXPECT_EQ(codigo()->text(), QStringLiteral("ANA")) << "codes are typed in capitals";
  sai();
  ASSERT_EQ(janela->Modo(), 6);
  EXPECT_FALSE(area()->isEnabled()) << "a new user's permissions wait for the first save";
  QTest::keyClicks(nome(), QStringLiteral("Ana d'Silva"));
  clica(flag(1));
  clica(flag(2));
  tecla("GRAVAR")->trigger();
  ASSERT_EQ(dialogos.shown().size(), 0);

  Linha u = utilizador(QStringLiteral("ANA"));
  ASSERT_GT(u.id, 0);
  EXPECT_EQ(u.nome, QString::fromUtf8("Ana d´Silva"));
  EXPECT_EQ(u.nivel.left(6), QStringLiteral("011000"));
  EXPECT_EQ(u.num, QStringLiteral("ANA"));
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("ANA"), u.pwd)) << "the default password is the code";
  // Of the other columns only the active flag the listing manager reads is written, the print margins
  // as the table gives them.
  const QString intocadas = QStringLiteral(
      "SELECT COUNT(*) FROM Users WHERE IdUsr = ? AND ActivoUsr = 1 AND LivrePwdUsr = 0 AND Ctrl1Usr IS NULL AND "
      "MarginLeft = 560 AND MarginTop = 560 AND MarginRight = 0 AND MarginBottom = 560");
  EXPECT_EQ(conn->scalar(intocadas, {u.id}).toInt(), 1);
  EXPECT_EQ(janela->IdRegisto().toInt(), u.id);
  EXPECT_TRUE(area()->isEnabled());
  EXPECT_TRUE(linhasPermissao(u.id).empty());

  // Company E1: the employees menu without seeing pay; E2: the configuration
  // menu without the listings. The default entry stays unticked.
  linha(1, true);
  clica(caixa(54));
  EXPECT_TRUE(caixa(58)->isChecked() && caixa(59)->isEnabled());
  clica(caixa(59));
  linha(2, true);
  EXPECT_FALSE(caixa(54)->isChecked()) << "each company shows its own string";
  clica(caixa(0));
  clica(caixa(2));
  linha(1, true);
  EXPECT_TRUE(caixa(54)->isChecked() && !caixa(59)->isChecked()) << "edits survive moving between lines";
  EXPECT_EQ(janela->Modo(), 1);
  tecla("GRAVAR")->trigger();
  ASSERT_EQ(dialogos.shown().size(), 0);
  std::map<int, QString> esperado{{e1, so({54, 55, 56, 57, 58, 60, 61, 62, 63, 64, 65, 66, 67})},
                                  {e2, so({0, 1, 4, 5, 6, 7})}};
  EXPECT_EQ(linhasPermissao(u.id), esperado);

  // Edit: another name and E1 withdrawn; reopened, the card shows what is stored.
  escreve(nome(), QStringLiteral("Ana Silva"));
  linha(1, false);
  tecla("GRAVAR")->trigger();
  esperado.erase(e1);
  EXPECT_EQ(linhasPermissao(u.id), esperado);
  EXPECT_EQ(utilizador(QStringLiteral("ANA")).nome, QStringLiteral("Ana Silva"));
  EXPECT_EQ(conn->scalar(intocadas, {u.id}).toInt(), 1) << "an update leaves the stamps too";
  delete janela;
  abre();
  tecla("FICHA")->trigger();
  mostra(QStringLiteral("ANA"));
  EXPECT_FALSE(area()->Marcada(1));
  EXPECT_TRUE(area()->Marcada(2));
  linha(2, true);
  EXPECT_TRUE(caixa(1)->isChecked() && !caixa(2)->isChecked());
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// A save leaves the list as it was read: a new user and a changed name show
// there after F5 (or a delete), not at once; the card shows what is stored.
TEST_P(RegistoUtilizadoresTest, ASaveLeavesTheListAsItWasUntilItIsReadAgain) {
  ScriptedDialogs dialogos;
  criaUtilizador(QStringLiteral("ANA"), QStringLiteral("minha"), QStringLiteral("010000"));
  abre();
  LayoutGrid *g = janela->Grelha();
  ASSERT_EQ(g->rowCount(), 2);
  const auto nomes = [g] {
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r)
      l << g->value(r, QStringLiteral("CodUsr")).toString().trimmed() + QLatin1Char('=') +
               g->value(r, QStringLiteral("NomeUsr")).toString().trimmed();
    return l;
  };
  const QStringList lida = nomes();
  tecla("FICHA")->trigger();
  tecla("NOVO")->trigger();
  QTest::keyClicks(codigo(), QStringLiteral("BEA"));
  sai();
  QTest::keyClicks(nome(), QStringLiteral("Beatriz"));
  tecla("GRAVAR")->trigger();
  ASSERT_EQ(dialogos.shown().size(), 0);
  ASSERT_GT(utilizador(QStringLiteral("BEA")).id, 0);
  EXPECT_EQ(janela->IdRegisto().toInt(), utilizador(QStringLiteral("BEA")).id);
  EXPECT_EQ(nomes(), lida) << "a new user is not in the list before it is read again";
  mostra(QStringLiteral("ANA"));
  escreve(nome(), QStringLiteral("Ana Sousa"));
  tecla("GRAVAR")->trigger();
  ASSERT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(nome()->text(), QStringLiteral("Ana Sousa"));
  EXPECT_EQ(nomes(), lida) << "an update leaves its row as read";
  tecla("LISTAR")->trigger();
  ASSERT_FALSE(janela->FichaVisivel());
  tecla("REFRESCAR")->trigger();
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_TRUE(nomes().contains(QStringLiteral("ANA=Ana Sousa"))) << nomes().join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(nomes().contains(QStringLiteral("BEA=Beatriz"))) << nomes().join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// The card's boxes take the colours of their state, their captions as they are; the list's grid tools,
// view manager and views box are on with its rows and off without.
TEST_P(RegistoUtilizadoresTest, TheBoxesColoursFollowTheModeAndTheListsToolsItsRows) {
  ScriptedDialogs dialogos;
  abre();
  ASSERT_FALSE(janela->FichaVisivel());
  QComboBox *vistas = janela->findChild<QComboBox *>(QStringLiteral("cbViews"));
  ASSERT_NE(vistas, nullptr);
  for (const char *k : {"OPGRELHA", "LAYOUT"})
    EXPECT_TRUE(tecla(k)->isEnabled()) << k;
  EXPECT_TRUE(vistas->isEnabled()) << "no saved view, a list with rows";
  const QPalette sistema = QApplication::palette();
  const auto cor = [&sistema](QPalette::ColorRole r) { return sistema.color(QPalette::Active, r); };
  tecla("NOVO")->trigger();
  ASSERT_EQ(janela->Modo(), 4);
  QLabel *legenda = ConstrutorFicha::Legenda(nome());
  ASSERT_NE(legenda, nullptr);
  const QColor legendaCor = legenda->palette().color(QPalette::WindowText);
  EXPECT_FALSE(nome()->isEnabled());
  EXPECT_EQ(nome()->palette().color(QPalette::Base), cor(QPalette::Button));
  EXPECT_EQ(nome()->palette().color(QPalette::Text), cor(QPalette::Dark));
  QTest::keyClicks(codigo(), QStringLiteral("BEA"));
  sai();
  ASSERT_EQ(janela->Modo(), 6);
  EXPECT_TRUE(nome()->isEnabled());
  EXPECT_EQ(nome()->palette().color(QPalette::Base), cor(QPalette::Base));
  EXPECT_EQ(nome()->palette().color(QPalette::Text), cor(QPalette::ButtonText));
  EXPECT_EQ(legenda->palette().color(QPalette::WindowText), legendaCor) << "the caption keeps its colour";
  tecla("ANULAR")->trigger();
  // A list left without rows: its tools, view manager and views box off.
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Users")));
  tecla("LISTAR")->trigger();
  ASSERT_FALSE(janela->FichaVisivel());
  tecla("REFRESCAR")->trigger();
  ASSERT_EQ(janela->Grelha()->rowCount(), 0);
  for (const char *k : {"OPGRELHA", "LAYOUT"})
    EXPECT_FALSE(tecla(k)->isEnabled()) << k;
  EXPECT_FALSE(vistas->isEnabled());
}

// Leaving a changed user for the list (the toolbar, F12) asks OK or Cancel
// under a stop; Cancel keeps the card as typed.
TEST_P(RegistoUtilizadoresTest, LeavingAChangedUserAsksOkOrCancelUnderAStop) {
  ScriptedDialogs dialogos;
  criaUtilizador(QStringLiteral("ANA"), QStringLiteral("minha"), QStringLiteral("010000"));
  abre();
  tecla("FICHA")->trigger();
  mostra(QStringLiteral("ANA"));
  QTest::keyClicks(nome(), QStringLiteral("!"));
  for (const bool f12 : {false, true}) {
    dialogos.clear();
    dialogos.answer(false);
    if (f12)
      QTest::keyClick(nome(), Qt::Key_F12);
    else
      tecla("LISTAR")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(dialogos.messages().size(), 1) << f12;
    EXPECT_EQ(dialogos.messages().at(0).kind, CV2004RotinasBase::PerguntaOkCancelar) << f12;
    EXPECT_TRUE(janela->FichaVisivel()) << f12;
    EXPECT_TRUE(nome()->text().endsWith(QLatin1Char('!'))) << f12;
  }
  tecla("ANULAR")->trigger();
}

TEST_P(RegistoUtilizadoresTest, ChangedCodeKeepsTheUserAbleToLogIn) {
  ScriptedDialogs dialogos;
  const int ana = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("minha"), QStringLiteral("010000"));
  daPermissoes(ana, e1, {1, 9});
  const QString ctrl1 = QStringLiteral("CTRL-ANTIGO");
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET Ctrl1Usr = ? WHERE IdUsr = ?"), {ctrl1, ana}));
  abre();
  tecla("FICHA")->trigger();
  mostra(QStringLiteral("ANA"));
  QTest::mouseClick(janela->findChild<QLabel *>(QStringLiteral("lblCodigo")), Qt::LeftButton);
  ASSERT_TRUE(janela->MudarCodigo());
  escreve(codigo(), QStringLiteral("ana2"));
  sai();
  tecla("GRAVAR")->trigger();
  ASSERT_EQ(dialogos.shown().size(), 0);
  const Linha u = utilizador(QStringLiteral("ANA2"));
  EXPECT_EQ(u.id, ana);
  // What the log-in reads with the new code: the ciphered code, the level
  // string under the code, the same password, the same permission rows.
  EXPECT_EQ(u.num, QStringLiteral("ANA2"));
  EXPECT_EQ(u.nivel.left(6), QStringLiteral("010000"));
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("MINHA"), u.pwd));
  // The row's control value is the update's alone: a changed code leaves it.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Ctrl1Usr FROM Users WHERE IdUsr = ?"), {ana}).toString().trimmed(),
            ctrl1);
  EXPECT_EQ(linhasPermissao(ana), (std::map<int, QString>{{e1, so({1, 9})}}));
}

// The register refuses nothing of its own: a user who maintains users, a
// supervisor or not, takes the unrestricted flag from the only supervisor and
// deletes a supervisor or his own user, permission rows included.
TEST_P(RegistoUtilizadoresTest, SupervisorsAndOwnUserAreSavedAndDeletedAsAnyOther) {
  ScriptedDialogs dialogos;
  const int gestor = criaUtilizador(QStringLiteral("GESTOR"), QStringLiteral("x"), QStringLiteral("010000"));
  const int sup2 = criaUtilizador(QStringLiteral("SUP2"), QStringLiteral("x"), QStringLiteral("110000"));
  daPermissoes(sup2, e1, {1});
  trabalhaComo(gestor, QStringLiteral("GESTOR"), QStringLiteral("010000"));
  abre();
  tecla("FICHA")->trigger();
  mostra(QStringLiteral("ADMIN"));
  clica(flag(0));
  tecla("GRAVAR")->trigger();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(utilizador(QStringLiteral("ADMIN")).nivel.at(0), QLatin1Char('0'));

  mostra(QStringLiteral("SUP2"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(dialogos.messages().constLast().kind, CV2004RotinasBase::PerguntaOkCancelarAviso);
  EXPECT_EQ(utilizador(QStringLiteral("SUP2")).id, 0);
  EXPECT_TRUE(linhasPermissao(sup2).empty());

  mostra(QStringLiteral("GESTOR"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(utilizador(QStringLiteral("GESTOR")).id, 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A user who maintains users without being a supervisor gives the flags and
// permissions the card shows, his own included, whether he holds them or not.
TEST_P(RegistoUtilizadoresTest, AUserMaintainerGrantsWhatTheCardShows) {
  ScriptedDialogs dialogos;
  const int gestor = criaUtilizador(QStringLiteral("GESTOR"), QStringLiteral("x"), QStringLiteral("010000"));
  daPermissoes(gestor, e1, {0, 1, 4});
  const int ana = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("x"), QStringLiteral("010000"));
  daPermissoes(ana, e2, {9});
  trabalhaComo(gestor, QStringLiteral("GESTOR"), QStringLiteral("010000"));
  abre();
  tecla("FICHA")->trigger();

  mostra(QStringLiteral("ANA"));
  clica(flag(3)); // "Gere Empresas", which he does not have
  linha(1, true);
  clica(caixa(8)); // "Menu Operações Especiais" in E1 (and its items), which he does not have
  tecla("GRAVAR")->trigger();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(utilizador(QStringLiteral("ANA")).nivel.left(6), QStringLiteral("010100"));
  EXPECT_EQ(linhasPermissao(ana),
            (std::map<int, QString>{{e1, so({8, 9, 10, 11, 12, 13, 14, 15, 16})}, {e2, so({9})}}));

  mostra(QStringLiteral("GESTOR"));
  clica(flag(2)); // his own level: "Acesso a Todas as Empresas"
  tecla("GRAVAR")->trigger();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(utilizador(QStringLiteral("GESTOR")).nivel.left(6), QStringLiteral("011000"));
}

TEST_P(RegistoUtilizadoresTest, ACodeInCapitalsBesideAnOlderOneAndAFailedSaveWritesNothing) {
  ScriptedDialogs dialogos;
  // A code stored in small letters by an older program is another code: the
  // new one, kept in capitals, is saved beside it.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Users (CodUsr, NomeUsr) VALUES ('bob', 'Bob')")));
  abre();
  tecla("NOVO")->trigger();
  QTest::keyClicks(codigo(), QStringLiteral("bobxxxxxxxxxxx"));
  EXPECT_EQ(codigo()->text(), QStringLiteral("BOBXXXXXXX")) << "at most 10 characters";
  escreve(codigo(), QStringLiteral("bob"));
  sai();
  QTest::keyClicks(nome(), QStringLiteral("Outro"));
  EXPECT_EQ(nome()->maxLength(), 50);
  tecla("GRAVAR")->trigger();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE CodUsr = 'BOB'")).toInt(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 3);

  // A failure in the permissions step rolls the user's own change back too.
  delete janela;
  abre();
  tecla("FICHA")->trigger();
  mostra(QStringLiteral("ADMIN"));
  escreve(nome(), QStringLiteral("Mudado"));
  linha(1, true);
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE UsersEmp")));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(utilizador(QStringLiteral("ADMIN")).nome, QStringLiteral("Nome ADMIN"));
  EXPECT_EQ(nome()->text(), QStringLiteral("Mudado"));
  EXPECT_EQ(janela->Modo(), 1) << "the card stays changed, its edits pending";
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(RegistoUtilizadoresTest, PermissionAreaVerifiesRowsAndCopiesStrings) {
  ScriptedDialogs dialogos;
  // The rows are dated with the day they are written, not the working date.
  RelogioFixo relogio(QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
  const Relogio *relogioAntes = sessao.relogio;
  sessao.relogio = &relogio;
  sessao.DataTrabalho = QDate(2025, 12, 31);
  const auto repoe = qScopeGuard([this, relogioAntes] { sessao.relogio = relogioAntes; });
  const int ana = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("x"), QStringLiteral("010000"));
  daPermissoes(ana, e1, {9}); // a right stored under a menu that is off
  daPermissoes(ana, e2, {1});
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE UsersEmp SET PermiUsr = ? WHERE IdEmp = ?"),
                         {permissoes({0, 1, 2, 8, 9}), e2})); // edited by hand
  abre();
  tecla("FICHA")->trigger();
  dialogos.acknowledge(QStringLiteral("VIOLAÇÃO DO REGISTO DE PERMISÕES"));
  mostra(QStringLiteral("ANA"));
  EXPECT_TRUE(area()->Marcada(1) && area()->Marcada(2));
  linha(1, true);
  EXPECT_TRUE(caixa(9)->isChecked());
  EXPECT_FALSE(caixa(9)->isEnabled()) << "its menu is off";
  EXPECT_FALSE(caixa(8)->isChecked());
  linha(2, true);
  for (int n : {0, 1, 2, 8, 9})
    EXPECT_FALSE(caixa(n)->isChecked()) << "a row that fails its control value grants nothing: " << n;

  // "Aplicar a Todas" from an entry without a row, then from E1.
  linha(0, false);
  dialogos.acknowledge(QStringLiteral("EMPRESA NÃO SELECCIONADA"));
  clica(janela->findChild<QPushButton *>(QStringLiteral("btPermi_0")));
  EXPECT_EQ(area()->Entradas().at(2).permissoes.left(88), QString(88, QLatin1Char('0')));
  linha(1, true);
  dialogos.answer(true, QStringLiteral("Aplica estas definições para todas as Empresas"));
  clica(janela->findChild<QPushButton *>(QStringLiteral("btPermi_0")));

  // "Todas as Permissões" fills the default entry and the six flags only.
  clica(janela->findChild<QCheckBox *>(QStringLiteral("chkTudo")));
  EXPECT_EQ(area()->Actual(), 0);
  const QString geral = area()->Entradas().at(0).permissoes;
  for (int n = 0; n < 88; ++n)
    EXPECT_EQ(geral.at(n), n == 3 ? QLatin1Char('0') : QLatin1Char('1')) << n;
  // Clearing the box again ticks nothing: a permission cleared since stays off.
  clica(caixa(9));
  clica(janela->findChild<QCheckBox *>(QStringLiteral("chkTudo")));
  EXPECT_FALSE(caixa(9)->isChecked());
  EXPECT_EQ(area()->Entradas().at(0).permissoes.at(9), QLatin1Char('0'));
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(utilizador(QStringLiteral("ANA")).nivel.left(6), QStringLiteral("111111"));
  EXPECT_EQ(linhasPermissao(ana), (std::map<int, QString>{{e1, so({9})}, {e2, so({9})}}))
      << "the default entry has no row until its line is ticked";
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM UsersEmp WHERE IdUsr = ? AND Registo = '2026-04-02' "
                                        "AND ControloData = '2026-04-02'"),
                         {ana})
                .toInt(),
            2);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(RegistoUtilizadoresTest, ListToolsSideBarAndChangeCodeItem) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET NomeUsr = NULL WHERE IdUsr = ?"), {admin}));
  abre();
  LayoutGrid *g = janela->Grelha();
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->text(0, QStringLiteral("NomeUsr")), QStringLiteral("N/ Definida"));
  EXPECT_EQ(g->printSettings().header3, QStringLiteral("TABELAS"));
  EXPECT_EQ(g->printSettings().header1, QStringLiteral("\rUTILIZADORES"));
  // The grid tools sit in one drop-down key.
  auto *op = janela->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_NE(op, nullptr);
  QStringList menu;
  for (QAction *a : op->menu()->actions())
    menu << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  EXPECT_EQ(menu, (QStringList{"COLUNAS", "AGRUPAR", "-", "PROCURAR", "ORDENAR", "-", "FILTRAR"}));
  // The side bar: "Ficha" with "Alterar Código", "Consulta" with the list's items and "Listagem".
  const ButtonBar *barra = janela->Barra();
  ASSERT_NE(barra->group(QStringLiteral("LISTA")), nullptr);
  EXPECT_EQ(barra->group(QStringLiteral("LISTA"))->caption, QStringLiteral("Consulta"));
  QStringList itens;
  for (const ButtonBarItem &i : barra->group(QStringLiteral("LISTA"))->items)
    itens << i.key + QLatin1Char(':') + i.caption;
  EXPECT_EQ(itens, (QStringList{QString::fromUtf8("CARTAO:Cartão/Lista"), "GRUPO:Grupos", "VISUALIZAR:Listagem"}));
  // "Cartão/Lista": the users' cards leave the code out of their body, two
  // cards side by side: (the grid's width - 500 twips) \ 2 each.
  auto *cartao =
      barra->findChild<QAbstractButton *>(ButtonBar::itemButtonName(QStringLiteral("LISTA"), QStringLiteral("CARTAO")));
  ASSERT_NE(cartao, nullptr);
  QTest::mouseClick(cartao, Qt::LeftButton);
  EXPECT_EQ(g->viewMode(), GridViewMode::Cards);
  EXPECT_EQ(g->cardWidth(), (g->width() * 15 - 500) / 2 / 15);
  EXPECT_GT(g->cardWidth(), 0);
  EXPECT_FALSE(g->column(QStringLiteral("CodUsr")).visible);
  EXPECT_TRUE(g->column(QStringLiteral("NomeUsr")).visible);
  QTest::mouseClick(cartao, Qt::LeftButton);
  EXPECT_EQ(g->viewMode(), GridViewMode::Table);
  EXPECT_TRUE(g->column(QStringLiteral("CodUsr")).visible);
  ASSERT_NE(barra->item(QStringLiteral("FICHA"), QStringLiteral("GERAL")), nullptr);
  EXPECT_EQ(barra->item(QStringLiteral("FICHA"), QStringLiteral("GERAL"))->caption,
            QString::fromUtf8("Alterar Código"));
  // "Alterar Código" on a saved user: the change-code mode, as a click on the code label.
  tecla("FICHA")->trigger();
  mostra(QStringLiteral("ADMIN"));
  auto *alterar =
      barra->findChild<QAbstractButton *>(ButtonBar::itemButtonName(QStringLiteral("FICHA"), QStringLiteral("GERAL")));
  ASSERT_NE(alterar, nullptr);
  QTest::mouseClick(alterar, Qt::LeftButton);
  EXPECT_TRUE(janela->MudarCodigo());
  EXPECT_EQ(janela->Modo(), 2);
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// The search box of the card: a code chosen shows that user with the focus on
// the code box, the list's row staying where it was; a code no user has gives
// the notice and empties the box.
TEST_P(RegistoUtilizadoresTest, SearchBoxShowsTheChosenUserAndPutsTheFocusOnTheCode) {
  ScriptedDialogs dialogos;
  criaUtilizador(QStringLiteral("RITA"), QStringLiteral("x"), QStringLiteral("010000"));
  abre();
  tecla("FICHA")->trigger();
  mostra(QStringLiteral("ADMIN"));
  const QString linhaAntes = janela->ValorColunaLista(QStringLiteral("CodUsr"));
  ASSERT_NE(linhaAntes, QStringLiteral("RITA"));
  auto *pesquisa = controlo<QComboBox>(QStringLiteral("DataPesquisa"));
  escreve(pesquisa, QStringLiteral("RITA"));
  sai();
  EXPECT_EQ(codigo()->text(), QStringLiteral("RITA"));
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(QApplication::focusWidget(), codigo());
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("CodUsr")), linhaAntes) << "the list does not move";

  dialogos.acknowledge(QStringLiteral("Registo não encontrado."));
  escreve(pesquisa, QStringLiteral("NINGUEM"));
  sai();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(pesquisa->currentText().isEmpty());
  EXPECT_EQ(codigo()->text(), QStringLiteral("RITA")) << "the card stays";
}

TEST_P(RegistoUtilizadoresTest, FailedListIsReadAgainUntilTheUserEnds) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE Users RENAME TO UsersAusente")));
  dialogos.answerError(false, QStringLiteral("FALHA A LISTAR UTILIZADORES"));
  dialogos.answerError(true, QStringLiteral("FALHA A LISTAR UTILIZADORES"));
  abre();
  EXPECT_EQ(dialogos.pending(), 0) << "read twice, then the user ended";
  EXPECT_EQ(janela->Grelha()->rowCount(), 0);
}

QV_INSTANTIATE_DB_TEST(RegistoUtilizadoresTest);

} // namespace
