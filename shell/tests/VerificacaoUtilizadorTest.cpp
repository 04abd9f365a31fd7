// The one user check behind the log-in window and the change-of-user dialog,
// driven through both windows as a user would: the cases where the two
// windows used to answer differently now answer alike, and where a window
// is meant to differ (how it reports an unreadable table, whether the print
// margins follow the user) each keeps its own way.
#include "LoginTestFixture.h"

#include "core/Cls2001Criptar.h"
#include "frm2004GabSelUser.h"
#include "frmLogin.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class VerificacaoUtilizadorTest : public LoginBase {
protected:
  void SetUp() override {
    LoginBase::SetUp();
    if (!conn)
      return;
    idEmp = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Lda"));
    criaAno(idEmp, QStringLiteral("2026"), 0);
    idOper = criaUtilizador(QStringLiteral("OPER"), QStringLiteral("oper-pw"), QStringLiteral("010000"));
    daPermissoes(idOper, idEmp, {3});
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

  // The log-in window, ready, with the year of the company chosen.
  std::unique_ptr<frmLogin> abreEntrada() {
    auto w = std::make_unique<frmLogin>();
    w->show();
    EXPECT_TRUE(espera([&] { return w->EstadoJanela() != frmLogin::Estado::Iniciando || w->isHidden(); }));
    auto *ano = campo<QComboBox>(w.get(), "ComboAno");
    ano->setCurrentIndex(ano->findText(QStringLiteral("2026"), Qt::MatchStartsWith));
    EXPECT_GT(ano->currentIndex(), 0);
    return w;
  }
  static void entra(frmLogin *w, const QString &codigo, const QString &senha) {
    escreve(w, "txtUsername", codigo);
    escreve(w, "txtPassword", senha);
    QTest::mouseClick(campo<QPushButton>(w, "cmdOK"), Qt::LeftButton);
  }

  // The session as a log-in of OPER left it, with OPER's own margins and address.
  void sessaoDeOper() {
    cls2004UserGab &u = cls2004UserGab::atual();
    u.setCodigo(QStringLiteral("OPER"));
    u.setnome(QStringLiteral("Nome OPER"));
    u.RegistarPermissao(QStringLiteral("010000"));
    u.setUserID(idOper);
    u.setemail(QStringLiteral("oper@alfa.pt"));
    u.setLeftMargin(1111);
    ASSERT_TRUE(u.LoadAutorizacoes(idEmp));
    ClsAppContexto::atual().setEmpresaID(idEmp);
    Cls2004Ano &a = Cls2004Ano::atual();
    a.setAno(QStringLiteral("2026"));
    a.setEstado(0);
    a.AjustaUser(u);
    a.setPodeEntrar(true);
  }
  static void troca(frm2004GabSelUser *d, const QString &codigo, const QString &senha) {
    escreve(d, "Texto_0", codigo);
    escreve(d, "Texto_1", senha);
    auto *ok = campo<QPushButton>(d, "cmdOK");
    ok->setEnabled(true); // an empty code box leaves it as it was: pressed all the same
    QTest::mouseClick(ok, Qt::LeftButton);
  }
  static bool recusado(frm2004GabSelUser *d) { return campo<QFrame>(d, "Frame_1")->isVisible(); }

  // A user row as an older version wrote it: the password ciphered under the
  // code, the level flags ciphered under `chaveNivel`.
  int criaUtilizadorAntigo(const QString &codigo, const QString &senha, const QString &chaveNivel) {
    Cls2001Criptar pw;
    pw.DoEncrypta(senha, codigo);
    const QVariant id = conn->insertReturningId(
        QStringLiteral("INSERT INTO Users (CodUsr, NomeUsr, NivelUsr, PwdUsr, NumUsr, ActivoUsr, Ctrl1Usr) VALUES (?, "
                       "?, ?, ?, ?, 1, ?)"),
        {codigo, QStringLiteral("Nome ") + codigo, Utilizadores::CifraNivel(QStringLiteral("010000"), chaveNivel),
         pw.texto(), Utilizadores::CifraCodigo(codigo), Utilizadores::ControloUtilizador(codigo)},
        QStringLiteral("IdUsr"));
    EXPECT_TRUE(id.isValid()) << conn->lastError().toStdString();
    daPermissoes(id.toInt(), idEmp, {3});
    return id.toInt();
  }
  QString senhaGuardada(int id) {
    return conn->scalar(QStringLiteral("SELECT PwdUsr FROM Users WHERE IdUsr = ?"), {id}).toString().trimmed();
  }
  // The users table out of reach (the windows have already opened their connections).
  void escondeUtilizadores() {
    ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE Users RENAME TO UsersFora"))) << conn->lastError().toStdString();
  }

  int idEmp = 0, idOper = 0;
};

// The log-in read the table even for an empty code, so an unreadable table
// put it in its error state; the change of user refused at once. Both refuse
// at once now: an empty code is a failed check, whatever the table.
TEST_P(VerificacaoUtilizadorTest, AnEmptyCodeIsRefusedWithoutReadingTheTable) {
  sessaoDeOper();
  auto w = abreEntrada();
  ASSERT_EQ(w->EstadoJanela(), frmLogin::Estado::Pronto);
  frm2004GabSelUser d;
  d.show();
  escondeUtilizadores();
  ScriptedDialogs dialogs;
  dialogs.acknowledge(QStringLiteral("Utilizador inválido!"));
  entra(w.get(), QString(), QStringLiteral("x"));
  EXPECT_EQ(w->EstadoJanela(), frmLogin::Estado::Pronto);
  EXPECT_EQ(w->Tentativas(), 1);
  troca(&d, QStringLiteral("   "), QStringLiteral("x"));
  EXPECT_TRUE(recusado(&d));
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(dialogs.shown().size(), 1) << "no error dialog in either window";
  EXPECT_EQ(cls2004UserGab::atual().Codigo(), QStringLiteral("OPER"));
}

// A table that cannot be read is a failure, not a refusal, in both; each
// window reports it its own way.
TEST_P(VerificacaoUtilizadorTest, AnUnreadableTableIsAFailureEachWindowReportsItsWay) {
  sessaoDeOper();
  auto w = abreEntrada();
  frm2004GabSelUser d;
  d.show();
  escondeUtilizadores();
  ScriptedDialogs dialogs;
  entra(w.get(), QStringLiteral("OPER"), QStringLiteral("oper-pw"));
  EXPECT_EQ(w->EstadoJanela(), frmLogin::Estado::Erro);
  EXPECT_EQ(campo<QLabel>(w.get(), "lbMensErro")->text(),
            QStringLiteral("Problemas de Acesso à tabela de utilizadores."));
  EXPECT_EQ(w->Tentativas(), 0);
  EXPECT_TRUE(dialogs.shown().isEmpty());

  dialogs.answerError(false, QStringLiteral("FALHA NO ACESSO À TABELA DE UTILIZADORES"));
  troca(&d, QStringLiteral("OPER"), QStringLiteral("oper-pw"));
  EXPECT_EQ(dialogs.pending(), 0);
  ASSERT_EQ(dialogs.errors().size(), 1);
  EXPECT_FALSE(dialogs.errors().at(0).errorDescription.isEmpty()) << "the database's own words follow";
  EXPECT_FALSE(recusado(&d));
  EXPECT_FALSE(d.Aceite());
  EXPECT_EQ(cls2004UserGab::atual().Codigo(), QStringLiteral("OPER"));
  EXPECT_EQ(cls2004UserGab::atual().UserID(), idOper);
}

// A password stored by an older version gives way to its hash once the row
// proves whole and the password right; the change of user used to replace it
// even for a row whose level flags do not decipher, which both refuse.
TEST_P(VerificacaoUtilizadorTest, AnOldPasswordIsReplacedOnlyForAWholeRowInEitherWindow) {
  const struct {
    const char *caso, *codigo;
    bool nivelCerto;
  } casos[] = {{"whole row", "OLGA", true}, {"level flags under another code", "RITA", false}};
  for (bool pelaTroca : {false, true}) {
    for (const auto &c : casos) {
      const QString codigo = QString::fromLatin1(c.codigo) + (pelaTroca ? QStringLiteral("T") : QString());
      SCOPED_TRACE(
          QStringLiteral("%1 %2").arg(QString::fromLatin1(c.caso), pelaTroca ? "troca" : "entrada").toStdString());
      const int id = criaUtilizadorAntigo(codigo, QStringLiteral("VELHA"), c.nivelCerto ? codigo : QStringLiteral("X"));
      const QString antes = senhaGuardada(id);
      ScriptedDialogs dialogs;
      bool aceite = false;
      if (pelaTroca) {
        sessaoDeOper();
        frm2004GabSelUser d;
        d.show();
        // The change of user takes the code and the password as typed.
        troca(&d, codigo, QStringLiteral("velha"));
        aceite = d.Aceite();
        EXPECT_EQ(recusado(&d), !aceite);
      } else {
        if (!c.nivelCerto)
          dialogs.acknowledge(QStringLiteral("Utilizador inválido!"));
        auto w = abreEntrada();
        entra(w.get(), codigo.toLower(), QStringLiteral(" velha "));
        aceite = w->ok();
      }
      EXPECT_EQ(dialogs.pending(), 0);
      EXPECT_EQ(aceite, c.nivelCerto);
      const QString depois = senhaGuardada(id);
      if (c.nivelCerto) {
        EXPECT_EQ(cls2004UserGab::atual().Codigo(), codigo);
        // The hash of the password as it is compared, trimmed and in capitals:
        // the next log-in takes it in any case, with or without blanks around.
        EXPECT_TRUE(Utilizadores::VerificaSenha(QStringLiteral("VELHA"), depois)) << "the hash of the compared form";
        for (const char *senha : {"velha", "  VELHA", "Velha"})
          EXPECT_EQ(Utilizadores::VerificaUtilizador(*conn, codigo, QString::fromLatin1(senha)).resposta,
                    Utilizadores::Verificacao::Aceite)
              << senha;
        EXPECT_EQ(Utilizadores::VerificaUtilizador(*conn, codigo, QStringLiteral("VELHO")).resposta,
                  Utilizadores::Verificacao::Recusado);
      } else {
        EXPECT_EQ(depois, antes) << "a refused row is left as it was";
      }
    }
  }
}

// The log-in took the user's e-mail address and the change of user left the
// previous user's: a mail text asking for the user's address named the wrong
// person. Both take the address now; only the log-in takes the margins.
TEST_P(VerificacaoUtilizadorTest, TheUserTakesTheirOwnAddressAndOnlyTheLogInTheirMargins) {
  const int idAna = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("ana-pw"), QStringLiteral("010000"));
  daPermissoes(idAna, idEmp, {3});
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Users SET EmailUsr = 'ana@alfa.pt', MarginLeft = 300 WHERE IdUsr = ?"),
                         {idAna}));
  ScriptedDialogs dialogs;
  {
    auto w = abreEntrada();
    entra(w.get(), QStringLiteral("ana"), QStringLiteral("ana-pw"));
    ASSERT_TRUE(w->ok());
    EXPECT_EQ(cls2004UserGab::atual().email(), QStringLiteral("ana@alfa.pt"));
    EXPECT_EQ(cls2004UserGab::atual().LeftMargin(), 300);
    EXPECT_EQ(cls2004UserGab::atual().TopMargin(), 560);
  }
  sessaoDeOper();
  frm2004GabSelUser d;
  d.show();
  troca(&d, QStringLiteral("ANA"), QStringLiteral("ana-pw"));
  ASSERT_TRUE(d.Aceite());
  EXPECT_EQ(cls2004UserGab::atual().Codigo(), QStringLiteral("ANA"));
  EXPECT_EQ(cls2004UserGab::atual().email(), QStringLiteral("ana@alfa.pt"));
  EXPECT_EQ(cls2004UserGab::atual().LeftMargin(), 1111) << "the workstation keeps the previous user's margins";

  // Refused: the previous user's address stays with the previous user.
  sessaoDeOper();
  d.show();
  troca(&d, QStringLiteral("ANA"), QStringLiteral("errada"));
  ASSERT_TRUE(recusado(&d));
  EXPECT_EQ(cls2004UserGab::atual().email(), QStringLiteral("oper@alfa.pt"));
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

QV_INSTANTIATE_DB_TEST(VerificacaoUtilizadorTest);

// The one password check of every gate, on the password as given: a hash of
// the present form (in capitals) without regard to case; a hash of an earlier
// version (case kept) and an older cipher under the code (case ignored) by
// their own rules, both to be rewritten; a cipher that does not read back told
// apart.
TEST(ConfereSenha, EachStoredFormByItsRule) {
  using S = Utilizadores::Senha;
  const QString hash = Utilizadores::HashSenhaUtilizador(QStringLiteral("Rui-Pw 9"));
  const QString antigo = Utilizadores::HashSenha(QStringLiteral("Rui-Pw 9"));
  ASSERT_FALSE(hash.isEmpty());
  ASSERT_FALSE(antigo.isEmpty());
  Cls2001Criptar pw;
  pw.DoEncrypta(QStringLiteral("Velha-1"), QStringLiteral("RUI"));
  const QString cifra = pw.texto();
  const struct {
    const char *caso;
    QString guardada, codigo, escrita;
    S esperado;
    bool refazer;
  } casos[] = {
      {"hash, right", hash, QStringLiteral("RUI"), QStringLiteral("Rui-Pw 9"), S::Certa, false},
      {"hash, other case", hash, QStringLiteral("RUI"), QStringLiteral("rUI-pW 9"), S::Certa, false},
      {"hash, a blank after it", hash, QStringLiteral("RUI"), QStringLiteral("Rui-Pw 9 "), S::Errada, false},
      {"hash, wrong", hash, QStringLiteral("RUI"), QStringLiteral("Rui-Pw 8"), S::Errada, false},
      {"earlier hash, its case", antigo, QStringLiteral("RUI"), QStringLiteral("Rui-Pw 9"), S::Certa, true},
      {"earlier hash, other case", antigo, QStringLiteral("RUI"), QStringLiteral("rui-pw 9"), S::Errada, false},
      {"cipher, right", cifra, QStringLiteral("RUI"), QStringLiteral("Velha-1"), S::Certa, true},
      {"cipher, other case, code as typed", cifra, QStringLiteral(" rui "), QStringLiteral("VELHA-1"), S::Certa, true},
      {"cipher, wrong", cifra, QStringLiteral("RUI"), QStringLiteral("Velha-2"), S::Errada, false},
      {"cipher, altered", QStringLiteral("XYZ#nao-decifra"), QStringLiteral("RUI"), QStringLiteral("Velha-1"),
       S::Adulterada, false},
  };
  for (const auto &c : casos) {
    bool refazer = !c.refazer;
    EXPECT_EQ(Utilizadores::ConfereSenha(c.guardada, c.codigo, c.escrita, &refazer), c.esperado) << c.caso;
    EXPECT_EQ(refazer, c.refazer) << c.caso;
  }
}

} // namespace
