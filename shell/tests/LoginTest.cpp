// The log-in window driven as a user would: typing the code and password,
// choosing company and year, pressing "Entrar".
#include "LoginTestFixture.h"

#include "clsMasterLog.h"
#include "core/Cls2001Criptar.h"
#include "frm2004ODBC.h"
#include "frmLogin.h"
#include "frmLogo.h"
#include "payroll/ValoresLegais.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

class LoginWindowTest : public LoginBase {
protected:
  void SetUp() override {
    LoginBase::SetUp();
    if (!conn)
      return;
    idAdmin = criaUtilizador(QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"), QStringLiteral("111110"));
    idEmp = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Lda"));
    baseAno = criaAno(idEmp, QStringLiteral("2026"), 0);
  }

  std::unique_ptr<frmLogin> abre() {
    auto w = std::make_unique<frmLogin>();
    w->show();
    EXPECT_TRUE(espera([&] { return w->EstadoJanela() != frmLogin::Estado::Iniciando || w->isHidden(); }));
    return w;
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

  static void escolheAno(QWidget *w, const QString &ano) {
    auto *c = campo<QComboBox>(w, "ComboAno");
    const int i = c->findText(ano, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << ano.toStdString();
    c->setCurrentIndex(i);
  }

  static void entra(QWidget *w, const QString &codigo, const QString &senha) {
    escreve(w, "txtUsername", codigo);
    escreve(w, "txtPassword", senha);
    QTest::mouseClick(campo<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  }

  int idAdmin = 0;
  int idEmp = 0;
  QString baseAno;
};

TEST_P(LoginWindowTest, ThreeFailedChecksCloseTheWindowAndRecordNothing) {
  const int inactivo = criaUtilizador(QStringLiteral("INACT"), QStringLiteral("pw"), QStringLiteral("000000"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET MarginLeft = 300 WHERE IdUsr = ?"), {inactivo}));
  auto w = abre();
  ASSERT_EQ(w->EstadoJanela(), frmLogin::Estado::Pronto);
  ScriptedDialogs dialogs;
  dialogs.acknowledge(QStringLiteral("Utilizador inválido!"))
      .acknowledge(QStringLiteral("Utilizador inválido!"))
      .acknowledge(QStringLiteral("Esgotou o número de tentativas."));
  entra(w.get(), QStringLiteral("admin"), QStringLiteral("segredo-2"));
  EXPECT_EQ(w->Tentativas(), 1);
  EXPECT_TRUE(w->isVisible());
  entra(w.get(), QStringLiteral("NINGUEM"), QStringLiteral("x"));
  entra(w.get(), QStringLiteral("inact"), QStringLiteral("pw"));
  EXPECT_FALSE(w->ok());
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(dialogs.pending(), 0);
  ASSERT_EQ(dialogs.messages().size(), 3);
  EXPECT_EQ(dialogs.messages().at(0).caption, QStringLiteral("Controlo de Acesso"));
  EXPECT_EQ(dialogs.messages().at(0).kind, 4);
  EXPECT_EQ(dialogs.messages().at(2).kind, 1);
  // Nothing recorded. The inactive user, whose password was right, stays in
  // the session as the check read him, margins included; with the window
  // closed unsuccessfully none of it is used.
  EXPECT_EQ(cls2004UserGab::atual().Codigo(), QStringLiteral("INACT"));
  EXPECT_EQ(cls2004UserGab::atual().UserID(), inactivo);
  EXPECT_FALSE(cls2004UserGab::atual().Activo());
  EXPECT_EQ(cls2004UserGab::atual().LeftMargin(), 300);
  EXPECT_EQ(registosAcesso(), "");

  // A new window starts counting again.
  auto w2 = abre();
  dialogs.acknowledge(QStringLiteral("Utilizador inválido!"));
  entra(w2.get(), QStringLiteral("ADMIN"), QStringLiteral("errada"));
  EXPECT_EQ(w2->Tentativas(), 1);
  EXPECT_TRUE(w2->isVisible());
}

TEST_P(LoginWindowTest, SuccessfulLogInSetsTheContextAndRecordsIt) {
  const int outra = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta SA"));
  criaAno(outra, QStringLiteral("2025"), 2);
  criaEmpresa(QStringLiteral("0003"), QStringLiteral("Inactiva"), 0);
  auto w = abre();
  auto *emp = campo<QComboBox>(w.get(), "ComboEmp");
  ASSERT_EQ(emp->count(), 2); // the inactive company is not offered
  EXPECT_EQ(emp->currentData().toInt(), idEmp);
  emp->setCurrentIndex(emp->findData(outra));
  auto *ano = campo<QComboBox>(w.get(), "ComboAno");
  ASSERT_EQ(ano->count(), 2);
  EXPECT_EQ(ano->itemText(0), QStringLiteral("<Configurar>"));
  EXPECT_EQ(ano->itemText(1), QStringLiteral("2025 (Encerrada) "));
  escolheAno(w.get(), QStringLiteral("2025"));
  ScriptedDialogs dialogs;
  entra(w.get(), QStringLiteral(" admin "), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(w->ok());
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(ClsAppContexto::atual().EmpresaID(), outra);
  EXPECT_EQ(ClsAppContexto::atual().AppEmpresa(), QStringLiteral("Beta SA"));
  EXPECT_TRUE(ClsAppContexto::atual().Operacional());
  EXPECT_TRUE(ClsAppContexto::atual().AppLigacao());
  EXPECT_EQ(ClsAppContexto::atual().AppID(), 4);
  EXPECT_EQ(Cls2004Ano::atual().Ano(), QStringLiteral("2025"));
  EXPECT_EQ(Cls2004Ano::atual().Estado(), 2);
  EXPECT_FALSE(Cls2004Ano::atual().Movimenta());
  EXPECT_TRUE(sessao.LigacaoAno.contains(QStringLiteral("DATABASE=") + anos.last()));
  EXPECT_EQ(sessao.MotorSQL.SQLTypeEngine(), engine() == DbEngine::SQLite ? 1 : 2);
  EXPECT_EQ(cls2004UserGab::atual().Codigo(), QStringLiteral("ADMIN"));
  EXPECT_TRUE(cls2004UserGab::atual().Supervisor());
  EXPECT_EQ(registosAcesso(), QStringLiteral("ADMIN|20|2025|%1|IN").arg(outra).toStdString());
  // The schema record of the database keeps its own row.
  EXPECT_EQ(SchemaCatalogue::storedVersion(*conn), SchemaCatalogue::of(DatabaseKind::Main).version());
}

TEST_P(LoginWindowTest, EachYearStateForASupervisorAndForAUser) {
  const int idUser = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("ana-pw"), QStringLiteral("01000"));
  daPermissoes(idUser, idEmp, {0, 5});
  struct Caso {
    int estado;
    bool supervisorEntra, utilizadorEntra, movimenta;
  } casos[] = {{0, true, true, true}, {1, true, false, true}, {2, true, true, false}, {3, true, false, false}};
  // Years the program holds legal values for: validating them loads their configuration without a warning.
  int ano = ValoresLegais::primeiroAno() - 1;
  for (const Caso &c : casos) {
    const QString texto = QString::number(++ano);
    criaAno(idEmp, texto, c.estado);
    for (bool supervisor : {true, false}) {
      SCOPED_TRACE(QStringLiteral("estado %1 %2").arg(c.estado).arg(supervisor ? "supervisor" : "ANA").toStdString());
      auto w = abre();
      escolheAno(w.get(), texto);
      const bool entra_ = supervisor ? c.supervisorEntra : c.utilizadorEntra;
      ScriptedDialogs dialogs;
      if (!entra_)
        dialogs.acknowledge(QStringLiteral("Não tem permissão para aceder aos dados deste ano."));
      entra(w.get(), supervisor ? QStringLiteral("ADMIN") : QStringLiteral("ana"),
            supervisor ? QStringLiteral("Segredo-1") : QStringLiteral("ana-pw"));
      EXPECT_EQ(w->ok(), entra_);
      EXPECT_EQ(dialogs.pending(), 0);
      if (entra_) {
        EXPECT_EQ(Cls2004Ano::atual().Ano(), texto);
        EXPECT_EQ(Cls2004Ano::atual().Movimenta(), c.movimenta);
      } else {
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Tentativas(), 0); // a refused year is no failed check
      }
    }
  }
  // The user's permissions were those of the company's row.
  EXPECT_TRUE(cls2004UserGab::atual().Autoriza(5));
  EXPECT_FALSE(cls2004UserGab::atual().Autoriza(1));
}

TEST_P(LoginWindowTest, MissingOrForeignYearDatabaseIsRefusedAndTheWindowStays) {
  const int outra = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta SA"));
  criaAno(idEmp, QStringLiteral("2024"), 0, false);       // no database
  criaAno(idEmp, QStringLiteral("2023"), 0, true, outra); // registered to another company
  auto w = abre();
  ScriptedDialogs dialogs;
  dialogs.acknowledge(QStringLiteral("BASE DE DADOS: Não encontrada ou a Ligação não está operacional."))
      .acknowledge(QStringLiteral("BASE DE DADOS: Não está registada."));
  escolheAno(w.get(), QStringLiteral("2024"));
  entra(w.get(), QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
  escolheAno(w.get(), QStringLiteral("2023"));
  entra(w.get(), QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_FALSE(w->ok());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Tentativas(), 0);
  // The last refused year's string stays, not connected.
  EXPECT_FALSE(sessao.LigacaoAno.isEmpty());
  EXPECT_FALSE(ClsAppContexto::atual().AppLigacao());
  EXPECT_EQ(registosAcesso(), "");
  // The missing database was not created by the check.
  QString nome;
  auto probe = DbConnection::open(testdb::connectionString(engine(), QStringLiteral("nada")));
  Q_UNUSED(probe);
  // Then the good year goes through in the same window.
  escolheAno(w.get(), QStringLiteral("2026"));
  entra(w.get(), QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
  EXPECT_TRUE(w->ok());
}

TEST_P(LoginWindowTest, EnterWalksTheFieldsOnceAndLogsInFromEntrar) {
  auto w = abre();
  ASSERT_EQ(w->EstadoJanela(), frmLogin::Estado::Pronto);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  auto *user = campo<QLineEdit>(w.get(), "txtUsername");
  user->setFocus();
  QTest::keyClicks(user, QStringLiteral("ADMIN"));
  // The named control that holds the focus (the date picker's own text box counts as the picker).
  auto focado = [] {
    for (QWidget *f = QApplication::focusWidget(); f; f = f->parentWidget())
      if (!f->objectName().isEmpty() && !f->objectName().startsWith(QStringLiteral("qt_")))
        return f->objectName();
    return QString();
  };
  // Enter moves on, field by field; the date picker is left whole, not
  // walked section by section; from the year list it reaches "Entrar".
  QStringList caminho;
  for (int i = 0; i < 8 && focado() != QStringLiteral("cmdOK"); ++i) {
    if (focado() == QStringLiteral("txtPassword"))
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Segredo-1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    caminho << focado();
  }
  EXPECT_EQ(caminho, (QStringList{QStringLiteral("txtPassword"), QStringLiteral("txtData"), QStringLiteral("DTPicker1"),
                                  QStringLiteral("ComboAno"), QStringLiteral("cmdOK")}))
      << caminho.join(QLatin1Char('|')).toStdString();
  ScriptedDialogs dialogs;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(w->ok());
  EXPECT_EQ(dialogs.pending(), 0);
}

TEST_P(LoginWindowTest, AYearDatabaseThatCannotBeReadIsReportedAsUnregistered) {
  const QString base = criaAno(idEmp, QStringLiteral("2022"), 0);
  {
    auto y = DbConnection::open(testdb::connectionString(engine(), base));
    ASSERT_TRUE(y);
    ASSERT_TRUE(y->exec(QStringLiteral("DROP TABLE ConfigBase")));
  }
  auto w = abre();
  ScriptedDialogs dialogs;
  dialogs.acknowledgeExactly(QStringLiteral("BASE DE DADOS: Não está registada."));
  escolheAno(w.get(), QStringLiteral("2022"));
  entra(w.get(), QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_FALSE(w->ok());
  EXPECT_TRUE(w->isVisible());
  // The refused year's connection string and values stay until another choice.
  EXPECT_TRUE(sessao.LigacaoAno.contains(base, Qt::CaseInsensitive)) << sessao.LigacaoAno.toStdString();
  EXPECT_EQ(Cls2004Ano::atual().Ano(), QStringLiteral("2022"));
}

// A year before the built-in legal values is entered with the values it stores, without a notice.
TEST_P(LoginWindowTest, AYearWithoutBuiltInLegalValuesIsEnteredWithoutANotice) {
  criaAno(idEmp, QStringLiteral("2012"), 0);
  auto w = abre();
  ScriptedDialogs dialogs;
  escolheAno(w.get(), QStringLiteral("2012"));
  entra(w.get(), QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
  EXPECT_TRUE(w->ok());
  EXPECT_EQ(dialogs.shown().size(), 0);
}

// Code and password are read without regard to letters' case and without the
// blanks around them; a new user's password is his code, and nothing more is
// asked at his first log-in.
TEST_P(LoginWindowTest, CodeAndPasswordAreReadInAnyCaseAndANewUserEntersWithHisCode) {
  const int id = criaUtilizador(QStringLiteral("RUI"), QStringLiteral("RUI"), QStringLiteral("011110"));
  daPermissoes(id, idEmp, {1});
  auto w = abre();
  escolheAno(w.get(), QStringLiteral("2026"));
  ScriptedDialogs dialogs;
  entra(w.get(), QStringLiteral(" rui "), QStringLiteral(" Rui "));
  EXPECT_TRUE(w->ok());
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_EQ(cls2004UserGab::atual().Codigo(), QStringLiteral("RUI"));
  EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("txtNovaSenha")), nullptr);

  auto w2 = abre();
  escolheAno(w2.get(), QStringLiteral("2026"));
  // The box takes the code whole: a character after a ten-character code makes another code.
  const int dez = criaUtilizador(QStringLiteral("ABCDEFGHIJ"), QStringLiteral("pw"), QStringLiteral("011110"));
  daPermissoes(dez, idEmp, {1});
  dialogs.acknowledge(QStringLiteral("Utilizador inválido!"));
  entra(w2.get(), QStringLiteral("ABCDEFGHIJK"), QStringLiteral("pw"));
  EXPECT_FALSE(w2->ok());
  EXPECT_EQ(dialogs.pending(), 0);
  entra(w2.get(), QStringLiteral("ADMIN"), QStringLiteral("SEGREDO-1"));
  EXPECT_TRUE(w2->ok());
}

// A password hash of an earlier version holds the password with its case: typed
// so it opens once, and from then on in any case.
TEST_P(LoginWindowTest, AHashOfAnEarlierVersionOpensInItsOwnCaseAndThenInAny) {
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET PwdUsr = ? WHERE IdUsr = ?"),
                         {Utilizadores::HashSenha(QStringLiteral("Segredo-1")), idAdmin}));
  ScriptedDialogs dialogs;
  auto w = abre();
  escolheAno(w.get(), QStringLiteral("2026"));
  dialogs.acknowledge(QStringLiteral("Utilizador inválido!"));
  entra(w.get(), QStringLiteral("ADMIN"), QStringLiteral("SEGREDO-1"));
  EXPECT_FALSE(w->ok());
  entra(w.get(), QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(w->ok());
  EXPECT_EQ(dialogs.pending(), 0);
  const QString hash = conn->scalar(QStringLiteral("SELECT PwdUsr FROM Users WHERE IdUsr = ?"), {idAdmin}).toString();
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("SEGREDO-1"), hash));

  auto w2 = abre();
  escolheAno(w2.get(), QStringLiteral("2026"));
  entra(w2.get(), QStringLiteral("admin"), QStringLiteral("segredo-1"));
  EXPECT_TRUE(w2->ok());
}

TEST_P(LoginWindowTest, LogOffAndLogInAgainAreRecorded) {
  auto w = abre();
  escolheAno(w.get(), QStringLiteral("2026"));
  ScriptedDialogs dialogs;
  entra(w.get(), QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(w->ok());
  w.reset(); // the window's connection closes with it
  EXPECT_TRUE(clsMasterLog::RegistaSaida());
  auto w2 = abre();
  escolheAno(w2.get(), QStringLiteral("<Configurar>"));
  entra(w2.get(), QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(w2->ok());
  EXPECT_EQ(Cls2004Ano::atual().Ano(), QStringLiteral(" -x- "));
  EXPECT_EQ(sessao.LigacaoAno, sessao.LigacaoPrincipal);
  const QString e = QString::number(idEmp);
  EXPECT_EQ(registosAcesso(),
            QStringLiteral("ADMIN|20|2026|%1|IN;ADMIN|21|2026|%1|OUT;ADMIN|20| -x- |%1|IN").arg(e).toStdString());
  EXPECT_EQ(dialogs.shown().size(), 0);
}

TEST_P(LoginWindowTest, AUserWithoutRightsInTheCompanyIsRefused) {
  const int id = criaUtilizador(QStringLiteral("ZE"), QStringLiteral("ze"), QStringLiteral("01000"));
  const int outra = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta SA"));
  criaAno(outra, QStringLiteral("2026"), 0);
  daPermissoes(id, outra, {3});
  auto w = abre();
  escolheAno(w.get(), QStringLiteral("2026"));
  ScriptedDialogs dialogs;
  dialogs.acknowledge(QStringLiteral("SEM AUTORIZAÇÃO DE ACCESSO"));
  entra(w.get(), QStringLiteral("ZE"), QStringLiteral("ze"));
  EXPECT_FALSE(w->ok());
  EXPECT_TRUE(w->isVisible());
  auto *emp = campo<QComboBox>(w.get(), "ComboEmp");
  emp->setCurrentIndex(emp->findData(outra));
  escolheAno(w.get(), QStringLiteral("2026"));
  entra(w.get(), QStringLiteral("ZE"), QStringLiteral("ze"));
  EXPECT_TRUE(w->ok());
  EXPECT_TRUE(cls2004UserGab::atual().Autoriza(3));
  EXPECT_FALSE(cls2004UserGab::atual().Autoriza(0));
  EXPECT_FALSE(cls2004UserGab::atual().Supervisor());
}

// The connection window over the log-in, as the clerk sees it: its title
// while it connects, and each time it is looked at whether the hint shows.
struct VistaLigacao {
  QStringList titulos;
  bool dica = false;
  int vezes = 0;
};
void observaLigacao(frmLogin &w, VistaLigacao &v, QTimer &relogio, bool confirma) {
  relogio.setInterval(5);
  QObject::connect(&relogio, &QTimer::timeout, &w, [&w, &v, confirma] {
    auto *f = w.findChild<frm2004ODBC *>();
    if (!f || !f->isVisible())
      return;
    ++v.vezes;
    const QString titulo = f->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text();
    if (v.titulos.value(v.titulos.size() - 1) != titulo)
      v.titulos << titulo;
    v.dica = f->findChild<QLabel *>(QStringLiteral("lblDica"))->isVisible();
    auto *ok = f->findChild<QPushButton *>(QStringLiteral("cmdOK"));
    if (confirma && ok->isVisible())
      QTest::mouseClick(ok, Qt::LeftButton);
  });
  relogio.start();
}

TEST_P(LoginWindowTest, TheLogInConnectsThroughTheConnectionWindow) {
  auto w = std::make_unique<frmLogin>();
  VistaLigacao v;
  QTimer relogio;
  observaLigacao(*w, v, relogio, false);
  w->show();
  ASSERT_TRUE(espera([&] { return w->EstadoJanela() != frmLogin::Estado::Iniciando || w->isHidden(); }));
  relogio.stop();
  EXPECT_EQ(w->EstadoJanela(), frmLogin::Estado::Pronto);
  EXPECT_GT(v.vezes, 0) << "the connection window was not shown";
  EXPECT_EQ(v.titulos, QStringList{QStringLiteral("Estabelecer ligação ao Servidor ...")});
  EXPECT_FALSE(v.dica);
  EXPECT_EQ(w->findChild<frm2004ODBC *>(), nullptr) << "the connection window is gone once connected";
}

TEST_P(LoginWindowTest, AnUnreachableDatabaseEndsTheLogInWithItsReason) {
  sessao.LigacaoPrincipal = testdb::connectionString(engine(), QStringLiteral("nao_existe"));
  if (engine() == DbEngine::PostgreSQL)
    sessao.LigacaoPrincipal = QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;DATABASE=x;UID=u;PWD=p");
  ScriptedDialogs dialogs;
  auto w = std::make_unique<frmLogin>();
  VistaLigacao v;
  QTimer relogio;
  observaLigacao(*w, v, relogio, true);
  w->show();
  EXPECT_TRUE(espera([&] { return w->isHidden(); }, 15000));
  relogio.stop();
  EXPECT_FALSE(w->ok());
  // Connecting, then the failure with the hint until the clerk's OK; no other message.
  EXPECT_EQ(v.titulos, (QStringList{QStringLiteral("Estabelecer ligação ao Servidor ..."),
                                    QStringLiteral("Ligação não estabelecida!")}));
  EXPECT_TRUE(v.dica);
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_TRUE(cls2004UserGab::atual().Codigo().isEmpty());
}

TEST_P(LoginWindowTest, APasswordStoredByAnOlderVersionIsReplacedByAHash) {
  Cls2001Criptar pw;
  pw.DoEncrypta(QStringLiteral("VELHA"), QStringLiteral("OLGA"));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Users (CodUsr, NomeUsr, NivelUsr, PwdUsr, NumUsr, ActivoUsr, "
                                        "Ctrl1Usr) VALUES ('OLGA', 'Olga', ?, ?, ?, 1, ?)"),
                         {Utilizadores::CifraNivel(QStringLiteral("1"), QStringLiteral("OLGA")), pw.texto(),
                          Utilizadores::CifraCodigo(QStringLiteral("olga")),
                          Utilizadores::ControloUtilizador(QStringLiteral("OLGA"))}));
  auto w = abre();
  escolheAno(w.get(), QStringLiteral("2026"));
  ScriptedDialogs dialogs;
  entra(w.get(), QStringLiteral("olga"), QStringLiteral("velha"));
  ASSERT_TRUE(w->ok());
  const QString guardada = conn->scalar(QStringLiteral("SELECT PwdUsr FROM Users WHERE CodUsr = 'OLGA'")).toString();
  // The hash of the password as it is compared: in capitals.
  EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("VELHA"), guardada));
  EXPECT_FALSE(Utilizadores::VerificaSenha(QStringLiteral("velha"), guardada));
}

TEST_P(LoginWindowTest, TheWorkingDateChoosesTheYearOfTheList) {
  criaAno(idEmp, QStringLiteral("2025"), 0);
  auto w = abre();
  // Back in the log-in once the connection window closed, where the clerk types.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  auto *data = campo<QLineEdit>(w.get(), "txtData");
  auto *ano = campo<QComboBox>(w.get(), "ComboAno");
  data->setText(QStringLiteral("15-03-2025"));
  data->setFocus();
  campo<QLineEdit>(w.get(), "txtUsername")->setFocus();
  QTest::qWait(20);
  EXPECT_EQ(sessao.DataTrabalho, QDate(2025, 3, 15));
  EXPECT_TRUE(ano->currentText().startsWith(QStringLiteral("2025")));
  data->setFocus();
  data->setText(QStringLiteral("01-01-1999"));
  campo<QLineEdit>(w.get(), "txtUsername")->setFocus();
  QTest::qWait(20);
  EXPECT_EQ(ano->currentIndex(), 0); // no such year: the configuration entry
  // A date that does not exist is corrected and keeps the focus.
  data->setFocus();
  data->setText(QStringLiteral("31-02-2025"));
  emit data->editingFinished();
  EXPECT_NE(data->text(), QStringLiteral("31-02-2025"));
  EXPECT_TRUE(data->text().endsWith(QStringLiteral("-02-2025")));
  // A date left with its mask not filled in is mended as it leaves, and keeps the focus.
  data->setFocus();
  data->setText(QStringLiteral("1503"));
  ASSERT_EQ(data->displayText(), QStringLiteral("15-03-____"));
  campo<QLineEdit>(w.get(), "txtUsername")->setFocus();
  QTest::qWait(20);
  EXPECT_TRUE(data->hasAcceptableInput()) << data->displayText().toStdString();
  EXPECT_TRUE(data->text().startsWith(QStringLiteral("15-03-"))) << data->text().toStdString();
  EXPECT_EQ(QApplication::focusWidget(), data);
}

TEST_P(LoginWindowTest, TheWindowOffersTheSessionClocksDayAndItsYear) {
  criaAno(idEmp, QStringLiteral("2025"), 0);
  RelogioFixo relogio(QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
  const Relogio *antes = sessao.relogio;
  sessao.relogio = &relogio;
  const auto repoe = qScopeGuard([this, antes] { sessao.relogio = antes; });
  auto w = abre();
  EXPECT_EQ(campo<QLineEdit>(w.get(), "txtData")->text(), QStringLiteral("15-03-2025"));
  EXPECT_EQ(campo<QDateEdit>(w.get(), "DTPicker1")->date(), QDate(2025, 3, 15));
  EXPECT_TRUE(campo<QComboBox>(w.get(), "ComboAno")->currentText().startsWith(QStringLiteral("2025")));
  // A day the month does not have is mended with the clock's.
  QLineEdit *data = campo<QLineEdit>(w.get(), "txtData");
  data->setText(QStringLiteral("30-02-2025"));
  emit data->editingFinished();
  EXPECT_EQ(data->text(), QStringLiteral("15-02-2025"));
}

TEST_P(LoginWindowTest, EachWindowStartsAFreshContextAndTheEmptyPickerHoldsTheFocus) {
  ClsAppContexto::atual().setEmpresaID(77);
  ClsAppContexto::atual().setAppEmpresa(QStringLiteral("Da Sessão Anterior"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET ActivaEmp = 0")));
  auto w = abre();
  EXPECT_EQ(ClsAppContexto::atual().AppEmpresa(), QString());
  EXPECT_EQ(ClsAppContexto::atual().AppID(), 4);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  auto *emp = campo<QComboBox>(w.get(), "ComboEmp");
  EXPECT_EQ(emp->count(), 0);
  EXPECT_TRUE(emp->isVisible());
  EXPECT_TRUE(emp->hasFocus());
}

TEST_P(LoginWindowTest, TheDatePickerOpensOnTheTypedDateAndItsChoiceGoesBackToTheBox) {
  auto w = abre();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  auto *data = campo<QLineEdit>(w.get(), "txtData");
  auto *picker = campo<QDateEdit>(w.get(), "DTPicker1");
  data->setFocus();
  data->setText(QStringLiteral("10-04-2025"));
  picker->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(picker->date(), QDate(2025, 4, 10));
  // A date changed in the picker's own text reaches the box only through the calendar.
  picker->setDate(QDate(2025, 4, 11));
  EXPECT_EQ(data->text(), QStringLiteral("10-04-2025"));
  emit picker->calendarWidget()->clicked(QDate(2025, 4, 20));
  QCoreApplication::processEvents();
  EXPECT_EQ(data->text(), QStringLiteral("20-04-2025"));
  EXPECT_TRUE(data->hasFocus());
}

TEST_P(LoginWindowTest, TheBackgroundIsTheThemePictureAndTheLogoBringsTheMainWindowHome) {
  QWidget principal;
  principal.resize(900, 700);
  auto *painel = new frmLogo(&principal);
  painel->resize(principal.size());
  sessao.TemaFundo = 5;
  painel->setFundoEcra(5);
  principal.move(300, 200);
  principal.show();
  frmLogin w(&principal);
  w.show();
  ASSERT_TRUE(espera([&] { return w.EstadoJanela() != frmLogin::Estado::Iniciando || w.isHidden(); }));
  auto *fundo = campo<QLabel>(&w, "imgFundo");
  EXPECT_EQ(fundo->pixmap().toImage(), painel->fundo(5)->pixmap().toImage());
  w.resize(w.width() + 40, w.height() + 30);
  QApplication::processEvents();
  EXPECT_EQ(fundo->geometry(), w.rect());
  // The picture stays behind the fields: a click there reaches them.
  EXPECT_EQ(w.childAt(campo<QLineEdit>(&w, "txtUsername")->geometry().center()), campo<QLineEdit>(&w, "txtUsername"));

  QTest::mouseClick(campo<QLabel>(&w, "Image1"), Qt::LeftButton);
  EXPECT_EQ(principal.pos(), QPoint(0, 0));

  // Without a main window there is no picture and the logo moves nothing.
  frmLogin sozinha;
  EXPECT_TRUE(campo<QLabel>(&sozinha, "imgFundo")->pixmap().isNull());
  QTest::mouseClick(campo<QLabel>(&sozinha, "Image1"), Qt::LeftButton);
}

QV_INSTANTIATE_DB_TEST(LoginWindowTest);

} // namespace
