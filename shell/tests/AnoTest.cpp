// The working year's rules, the year list of a company, the year validation
// and the year choice dialog.
#include "LoginTestFixture.h"

#include "Qvt2004PrincipalRotinas.h"
#include "cls2004ControloAnos.h"
#include "cls2004GabSettings.h"
#include "clsMasterLog.h"
#include "core/ClsPlicTabelas.h"
#include "frm2004GabSelAno.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Checks the working year first as a plain object, then the control that lists and validates
// years, and last the dialog that chooses one. In the database tests the user's level and the
// present year go into shared objects, InicializarCombo fills the box and selects that year, and
// AnoValido judges whatever is selected. Its outcome shows in the shared year, in the session's
// connection string and in the application context, so many tests put a marker there beforehand.
// The format cases here show that digits after a colon set the decimals, that a colon without a
// number gives 0, and that a blank format takes the currency's default.
TEST(AnoFormatos, MoneyAndValueFormatsCarryTheirDecimals) {
  struct Caso {
    int moeda;
    const char *escrito, *formato;
    int casas;
  } casos[] = {{1, "", "#,##0.00", 2},           {1, "  ", "#,##0.00", 2},       {0, "", "#,##0.0", 0},
               {1, "#,##0.000", "#,##0.000", 3}, {1, "#,##0", "#,##0", 0},       {1, "#,##0.00:4", "#,##0.00", 4},
               {1, "#,##0.00:x", "#,##0.00", 0}, {1, "#,##0.00:", "#,##0.00", 0}};
  for (const Caso &c : casos) {
    Cls2004Ano a;
    a.setMoeda(qint16(c.moeda));
    a.setFormatoMoeda(QString::fromLatin1(c.escrito));
    EXPECT_EQ(a.FormatoMoeda(), QString::fromLatin1(c.formato)) << c.escrito;
    EXPECT_EQ(a.CasasDecimais(), c.casas) << c.escrito;
  }
  Cls2004Ano a;
  a.setFormatoValores(QString());
  EXPECT_EQ(a.FormatoValores(), QStringLiteral("#,##0.000"));
  EXPECT_EQ(a.ValoresDecimais(), 3);
  a.setFormatoValores(QStringLiteral("#,##0.000:3"));
  EXPECT_EQ(a.FormatoValores(), QStringLiteral("#,##0.000"));
  a.setFormatoPercentagem(QStringLiteral(" "));
  EXPECT_EQ(a.FormatoPercentagem(), QStringLiteral("#0.00"));
  a.setFormatoPercentagem(QStringLiteral(" #0.0 "));
  EXPECT_EQ(a.FormatoPercentagem(), QStringLiteral(" #0.0 "));
}

TEST(AnoMoeda, CurrencyStateAndRights) {
  Cls2004Ano a;
  // A new object counts as neither currency, although the code for escudos is 0: it becomes
  // escudos only once a currency has been set.
  EXPECT_FALSE(a.Euros());
  EXPECT_FALSE(a.ESCUDOS());
  // An unknown currency code falls back to 0.
  a.setMoeda(7);
  EXPECT_EQ(a.Moeda(), 0);
  EXPECT_EQ(a.NomeMoeda(), QStringLiteral("Escudos"));
  EXPECT_EQ(a.UnidadeMoeda(), QStringLiteral("PTE"));
  EXPECT_TRUE(a.ESCUDOS());
  a.setMoeda(1);
  EXPECT_EQ(a.UnidadeMoeda(), QStringLiteral("EUR"));
  a.setMoeda(0);
  EXPECT_FALSE(a.Euros());
  EXPECT_EQ(Cls2004Ano().TaxonomiaCode(), 0);
  // The reference is turned into another code: 5 gives 2, while an object without a reference
  // gives 0.
  a.setTaxonomiaReference(5);
  EXPECT_EQ(a.TaxonomiaCode(), 2);

  cls2004UserGab sup, user;
  // The level is a string of digits read by position: a leading 1 makes a supervisor, while "01"
  // is an ordinary user.
  sup.RegistarPermissao(QStringLiteral("1"));
  user.RegistarPermissao(QStringLiteral("01"));
  // One row for each state, 0 to 3. A supervisor may enter in all four, an ordinary user only in 0
  // and 2. The column movimenta holds the value after the supervisor's adjustment, which matters
  // in state 1 alone.
  struct Caso {
    int estado;
    bool movimenta, sup, user, backup;
  } casos[] = {{0, true, true, true, true},
               {1, true, true, false, true},
               {2, false, true, true, false},
               {3, false, true, false, false}};
  for (const Caso &c : casos) {
    a.setEstado(qint16(c.estado));
    // Read before AjustaUser, when only state 0 allows postings. In state 1 the supervisor's
    // adjustment then turns this on, so the order of the checks matters.
    EXPECT_EQ(a.Movimenta(), c.estado == 0);
    EXPECT_EQ(a.PrecisaBackup(), c.backup);
    a.AjustaUser(sup);
    EXPECT_EQ(a.PodeEntrar(), c.sup);
    EXPECT_EQ(a.Movimenta(), c.movimenta);
    a.AjustaUser(user);
    EXPECT_EQ(a.PodeEntrar(), c.user) << c.estado;
  }
}

TEST(AnoCopia, RestoringASnapshotTakenBeforeAnyYear) {
  Cls2004Ano a;
  // The snapshot is taken from an untouched object, so the restore must bring back defaults and
  // not the values of some year.
  a.GuardaValores();
  a.setAno(QStringLiteral("2026"));
  a.setMoeda(1);
  a.setFormatoMoeda(QStringLiteral("#,##0.00:2"));
  a.setEstado(2);
  a.ReporValores();
  EXPECT_TRUE(a.Ano().isEmpty());
  // The format comes back as the default of currency 0, which shows that the currency was restored
  // too.
  EXPECT_EQ(a.FormatoMoeda(), QStringLiteral("#,##0.0"));
  EXPECT_EQ(a.FormatoValores(), QStringLiteral("#,##0.000"));
  EXPECT_EQ(a.FormatoPercentagem(), QStringLiteral("#0.00"));
  EXPECT_EQ(a.CasasDecimais(), 0);
  // The saved number of decimals returns as it was. Setting an empty value format by itself would
  // give 3.
  EXPECT_EQ(a.ValoresDecimais(), 0);
  EXPECT_EQ(a.Estado(), 0);
  EXPECT_FALSE(a.Movimenta()); // the saved value, written after the state
}

// Adds a company and a year control to the login fixture. The control works on the shared year and
// user objects, so whatever a test puts there before calling it is part of the input.
class AnoDbTest : public LoginBase {
protected:
  void SetUp() override {
    LoginBase::SetUp();
    if (!conn)
      return;
    idEmp = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Lda"));
    controlo.setAdoCn(conn.get());
    controlo.setAno(&Cls2004Ano::atual());
    controlo.setUser(&cls2004UserGab::atual());
    controlo.setComboAno(&combo);
  }
  int idEmp = 0;
  QComboBox combo;
  // Holds a pointer to the box declared just before it. Members are destroyed in reverse order, so
  // the box outlives the control.
  cls2004ControloAnos controlo;
};

TEST_P(AnoDbTest, YearListNewestFirstWithThePresentYearChosen) {
  criaAno(idEmp, QStringLiteral("2024"), 1, false);
  criaAno(idEmp, QStringLiteral("2026"), 0, false);
  // State 7 has no name, and the list shows it with empty brackets instead of dropping the year.
  criaAno(idEmp, QStringLiteral("2025"), 7, false);
  Cls2004Ano::atual().setAno(QStringLiteral("2025"));
  controlo.setEmpresaID(idEmp);
  ASSERT_TRUE(controlo.InicializarCombo());
  QStringList itens;
  for (int i = 0; i < combo.count(); ++i)
    itens << combo.itemText(i);
  EXPECT_EQ(itens, (QStringList{QStringLiteral("<Configurar>"), QStringLiteral("2026 (Aberto) "),
                                QStringLiteral("2025 () "), QStringLiteral("2024 (Pendente) ")}));
  // Entry 0 is the configuration mode, so 2025, the second of the years, stands at 2.
  EXPECT_EQ(combo.currentIndex(), 2);
  // A present year that is not in the list selects the configuration entry.
  Cls2004Ano::atual().setAno(QStringLiteral("2019"));
  ASSERT_TRUE(controlo.InicializarCombo());
  EXPECT_EQ(combo.currentIndex(), 0);
  // With no company, an impossible id or an unknown one, the list is not an error: it shrinks to
  // the configuration entry.
  for (int sem : {0, -1, 999}) {
    controlo.setEmpresaID(sem);
    ASSERT_TRUE(controlo.InicializarCombo());
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentIndex(), 0);
  }
}

TEST_P(AnoDbTest, ValidYearFillsTheWorkingYearFromItsRow) {
  const QString base = criaAno(idEmp, QStringLiteral("2026"), 0, true, -1, 0);
  // The year database's accounting flags are read with it.
  {
    // Writes the flags over a connection of its own, closed at the end of the block, so AnoValido
    // can only find them in the database.
    auto y = DbConnection::open(testdb::connectionString(engine(), base));
    ASSERT_TRUE(y);
    Cls2004Ano flags;
    flags.setPlanoSNC(true);
    flags.setMovimento(false);
    flags.setAbertura(true);
    flags.SaveValoresAno(*y);
    // A second object does the reading, so the values cannot come from the memory of the first.
    Cls2004Ano lidos;
    lidos.LoadValoresAno(*y);
    EXPECT_TRUE(lidos.PlanoSNC());
    EXPECT_FALSE(lidos.Movimento());
  }
  cls2004UserGab::atual().RegistarPermissao(QStringLiteral("1"));
  controlo.setEmpresaID(idEmp);
  // The present year has to be set before the list is filled, because InicializarCombo selects its
  // entry and AnoValido then takes the selected one.
  Cls2004Ano::atual().setAno(QStringLiteral("2026"));
  ASSERT_TRUE(controlo.InicializarCombo());
  ASSERT_TRUE(controlo.AnoValido()) << controlo.MsgErro().toStdString();
  const Cls2004Ano &a = Cls2004Ano::atual();
  EXPECT_EQ(a.Moeda(), 0);
  EXPECT_EQ(a.FormatoMoeda(), QStringLiteral("#,##0.00")); // the stored format wins over the currency default
  EXPECT_EQ(a.FormatoValores(), QStringLiteral("#,##0.000"));
  EXPECT_EQ(a.DataInferior(), QDate(2026, 1, 1));
  EXPECT_EQ(a.DataSuperior(), QDate(2026, 1, 1)); // an empty last date reads as January 1st
  // The flag saved above has reached the shared year, so AnoValido read the year database and not
  // just the row in the main one.
  EXPECT_TRUE(a.PlanoSNC());
  EXPECT_TRUE(ClsAppContexto::atual().AppLigacao());
  EXPECT_TRUE(ClsAppContexto::atual().Operacional());
}

// Entering a year, or the configuration mode, takes the document database the
// settings name while document management is on; otherwise the name stays.
TEST_P(AnoDbTest, EnteringAYearTakesTheDocumentDatabaseOfTheSettings) {
  criaAno(idEmp, QStringLiteral("2026"), 0, true, -1, 0);
  cls2004UserGab::atual().RegistarPermissao(QStringLiteral("1"));
  controlo.setEmpresaID(idEmp);
  Cls2004Ano::atual().setAno(QStringLiteral("2026"));
  ClsPlicTabelas &tabelas = ClsPlicTabelas::global();
  // The name lives in a global object. The guard puts it back even when a failing ASSERT leaves
  // the test early.
  const auto repoe = qScopeGuard([&tabelas, antes = tabelas.BD()] { tabelas.setBD(antes); });
  // The name is taken for a year and for the configuration mode alike. It stays as it was when
  // document management is off or when the settings give no name.
  struct Caso {
    bool usa;
    const char *nome, *fica;
    int item; // 1 the year, 0 the configuration mode
  } const casos[] = {{true, "Docs2026", "Docs2026", 1},
                     {true, "Arquivo", "Arquivo", 0},
                     {false, "Outro", "Antes", 1},
                     {true, "", "Antes", 1}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    cls2004GabSettings d;
    // The settings are read first so that writing them back changes only the two values under
    // test.
    ASSERT_TRUE(d.ReadSettings(QStringLiteral("QVT")));
    d.setUsePlic(c.usa);
    d.setBDPlic(QString::fromLatin1(c.nome));
    ASSERT_TRUE(d.WriteSettings()) << d.MsgErro().toStdString();
    tabelas.setBD(QStringLiteral("Antes"));
    ASSERT_TRUE(controlo.InicializarCombo());
    // The entry is chosen by hand after the list is filled. Once a round has entered the
    // configuration mode, the present year is no longer 2026 and would not be selected.
    combo.setCurrentIndex(c.item);
    ASSERT_TRUE(controlo.AnoValido()) << controlo.MsgErro().toStdString();
    EXPECT_EQ(tabelas.BD(), QString::fromLatin1(c.fica));
  }
}

TEST_P(AnoDbTest, ConfigurationModeNeedsARight) {
  controlo.setEmpresaID(idEmp);
  // The company has no years here, so the configuration mode is the only entry and the one
  // selected.
  ASSERT_TRUE(controlo.InicializarCombo());
  // Level "1" gets in whatever the program's state. "01001" gets in only while the program is
  // operational, and the other two levels are refused even then.
  struct Caso {
    const char *nivel;
    bool operacional, pode;
  } casos[] = {{"1", false, true},    {"01001", true, true}, {"01001", false, false},
               {"0101", false, true}, {"0101", true, false}, {"01", true, false}};
  for (const Caso &c : casos) {
    cls2004UserGab::atual().RegistarPermissao(QString::fromLatin1(c.nivel));
    ClsAppContexto::atual().setOperacional(c.operacional);
    sessao.LigacaoAno = QStringLiteral("antes");
    EXPECT_EQ(controlo.AnoValido(), c.pode) << c.nivel;
    // The year is set to the marker of the configuration mode even when entry is refused.
    EXPECT_EQ(Cls2004Ano::atual().Ano(), QStringLiteral(" -x- "));
    // The configuration mode uses the main database as its year database. A refusal leaves the
    // string untouched.
    EXPECT_EQ(sessao.LigacaoAno, c.pode ? sessao.LigacaoPrincipal : QStringLiteral("antes"));
    if (!c.pode) {
      EXPECT_TRUE(controlo.MsgErro().endsWith(QStringLiteral("Não Tem Acesso ao Modo de Configuracao.")));
    }
  }
}

TEST_P(AnoDbTest, AYearDatabaseComesUpToDateWhenEnteredAndANewerOneIsRefused) {
  const QString base = criaAno(idEmp, QStringLiteral("2026"), 0);
  const int versao = SchemaCatalogue::of(DatabaseKind::CompanyYear).version();
  // The test stores version 1 as the old form, which is older only if the catalogue has reached 2.
  ASSERT_GE(versao, 2);
  {
    // As an earlier version of the program made it: no flags table, version 1.
    auto y = DbConnection::open(testdb::connectionString(engine(), base));
    // With this table gone, its return shows that the update really ran and did not merely write a
    // new version number.
    ASSERT_TRUE(y && y->exec(QStringLiteral("DROP TABLE SNCCTB")));
    ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*y, 1, testdb::relogio()));
  }
  cls2004UserGab::atual().RegistarPermissao(QStringLiteral("1"));
  controlo.setEmpresaID(idEmp);
  Cls2004Ano::atual().setAno(QStringLiteral("2026"));
  // The session keeps only a pointer, and being static the clock outlives the whole test.
  static const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  sessao.relogio = &relogio;
  ASSERT_TRUE(controlo.InicializarCombo());
  ASSERT_TRUE(controlo.AnoValido()) << controlo.MsgErro().toStdString();
  {
    auto y = DbConnection::open(testdb::connectionString(engine(), base));
    ASSERT_TRUE(y);
    EXPECT_TRUE(y->tableExists(QStringLiteral("SNCCTB")));
    EXPECT_EQ(SchemaCatalogue::storedVersion(*y), versao);
    // Brought up to date on the session clock's day.
    EXPECT_TRUE(y->scalar(QStringLiteral("SELECT DataVersao FROM InfoEsquema WHERE IdInfoEsquema = 1"))
                    .toString()
                    .startsWith(QStringLiteral("2031-02-28")));
    // A later program has been here since.
    ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*y, versao + 1, testdb::relogio()));
  }
  // A marker, so that the last check can tell whether the refused attempt wrote the session's
  // string.
  sessao.LigacaoAno = QStringLiteral("antes");
  // The box still has 2026 selected, so only the higher stored version differs from the entry that
  // worked.
  EXPECT_FALSE(controlo.AnoValido());
  EXPECT_TRUE(controlo.MsgErro().contains(QStringLiteral("MAIS ANTIGO DO QUE A BASE DE DADOS")) &&
              controlo.MsgErro().contains(base, Qt::CaseInsensitive))
      << controlo.MsgErro().toStdString();
  EXPECT_TRUE(sessao.LigacaoAno.contains(base, Qt::CaseInsensitive)) << "the refused year's string stays";
}

// The year's own checks come first: a year they refuse is not brought up to
// date, and a database that is no year's (no registration, no version of its
// form) is told as not registered.
TEST_P(AnoDbTest, AYearTheChecksRefuseIsLeftAsItWasAndAForeignDatabaseIsUnregistered) {
  const QString semAutorizacao = QStringLiteral("Não tem permissão para aceder aos dados deste ano.");
  const QString naoRegistada = QStringLiteral("BASE DE DADOS: Não está registada.");
  // The texts above are named variables because motivo is a reference and needs them to live as
  // long as the cases.
  const struct {
    const char *caso, *ano;
    int estado;
    bool outraEmpresa, semEsquema;
    const QString &motivo;
  } casos[] = {
      {"registered to another company", "2024", 0, true, false, naoRegistada},
      {"a pending year for a user who is no supervisor", "2025", 1, false, false, semAutorizacao},
      {"neither registered nor of a known form", "2023", 0, false, true, naoRegistada},
  };
  // An ordinary user: with a supervisor's level, the pending year of the second case would open.
  cls2004UserGab::atual().RegistarPermissao(QStringLiteral("01000"));
  controlo.setEmpresaID(idEmp);
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    const QString ano = QString::fromLatin1(c.ano);
    const QString base = criaAno(idEmp, ano, c.estado, true, c.outraEmpresa ? idEmp + 1 : -1);
    {
      auto y = DbConnection::open(testdb::connectionString(engine(), base));
      ASSERT_TRUE(y);
      // A missing table serves as the trace: an update would bring it back, as the test before
      // this one shows.
      ASSERT_TRUE(y->exec(QStringLiteral("DROP TABLE SNCCTB")));
      // Without a version record or a ConfigBase, nothing in the database says that it is a
      // year's.
      if (c.semEsquema) {
        ASSERT_TRUE(y->exec(QStringLiteral("DELETE FROM InfoEsquema")));
        ASSERT_TRUE(y->exec(QStringLiteral("DROP TABLE ConfigBase")));
      } else {
        ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*y, 1, testdb::relogio()));
      }
    }
    Cls2004Ano::atual().setAno(ano);
    ASSERT_TRUE(controlo.InicializarCombo());
    // Makes sure that the year is the entry being judged; with the configuration entry selected,
    // the refusal would have another cause.
    ASSERT_TRUE(combo.currentText().startsWith(ano));
    EXPECT_FALSE(controlo.AnoValido());
    EXPECT_TRUE(controlo.MsgErro().endsWith(c.motivo)) << controlo.MsgErro().toStdString();
    auto y = DbConnection::open(testdb::connectionString(engine(), base));
    ASSERT_TRUE(y);
    EXPECT_FALSE(y->tableExists(QStringLiteral("SNCCTB"))) << "no step ran";
    // A database without a version record reads as version 0; the others keep the 1 written above.
    EXPECT_EQ(SchemaCatalogue::storedVersion(*y), c.semEsquema ? 0 : 1);
  }
}

TEST_P(AnoDbTest, YearDialogCancelAndRefusedChoiceKeepTheYearInUse) {
  const int id = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("pw"), QStringLiteral("01000"));
  daPermissoes(id, idEmp, {1});
  // One open year in use, one pending year that ANA may not enter, and one in state 2 that she may
  // enter but not post to.
  criaAno(idEmp, QStringLiteral("2026"), 0);
  criaAno(idEmp, QStringLiteral("2025"), 1); // pending: closed to ANA
  criaAno(idEmp, QStringLiteral("2024"), 2);
  cls2004UserGab &u = cls2004UserGab::atual();
  u.setCodigo(QStringLiteral("ANA"));
  u.setUserID(id);
  u.RegistarPermissao(QStringLiteral("01000"));
  ClsAppContexto::atual().setEmpresaID(idEmp);
  ClsAppContexto::atual().setOperacional(true);
  Cls2004Ano::atual().setAno(QStringLiteral("2026"));
  controlo.setEmpresaID(idEmp);
  ASSERT_TRUE(controlo.InicializarCombo());
  // Enters 2026 for real, so the dialog has a working year and a connection string to return to.
  ASSERT_TRUE(controlo.AnoValido());
  ASSERT_TRUE(u.LoadAutorizacoes(idEmp));
  const QString ligacao = sessao.LigacaoAno;

  // Whether the year database is up to date or not, the dialog goes on.
  const bool aviso = Qvt2004Principal::VerificaVersaoBD();
  ScriptedDialogs dialogs;
  {
    frm2004GabSelAno d;
    auto *c = d.findChild<QComboBox *>(QStringLiteral("ComboAno"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->currentIndex(), 1);
    c->setCurrentIndex(c->findText(QStringLiteral("2025"), Qt::MatchStartsWith));
    // The answer is queued before the click, because the message is modal and the click does not
    // return until it is closed.
    dialogs.acknowledge(QStringLiteral("Não tem permissão para aceder aos dados deste ano."));
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(d.bOk());
    // After the refusal the dialog must put back the year, the session's string and the selected
    // entry.
    EXPECT_EQ(Cls2004Ano::atual().Ano(), QStringLiteral("2026"));
    EXPECT_EQ(sessao.LigacaoAno, ligacao);
    EXPECT_TRUE(c->currentText().startsWith(QStringLiteral("2026")));
    // 2024 would be accepted, so only the Cancel button can be what keeps the year from changing.
    c->setCurrentIndex(c->findText(QStringLiteral("2024"), Qt::MatchStartsWith));
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    EXPECT_FALSE(d.bOk());
  }
  EXPECT_EQ(Cls2004Ano::atual().Ano(), QStringLiteral("2026"));
  EXPECT_EQ(sessao.LigacaoAno, ligacao);
  // Neither the refused choice nor the cancelled one counts as an entry in the access register.
  EXPECT_EQ(registosAcesso(), "");
  {
    frm2004GabSelAno d;
    auto *c = d.findChild<QComboBox *>(QStringLiteral("ComboAno"));
    c->setCurrentIndex(c->findText(QStringLiteral("2024"), Qt::MatchStartsWith));
    if (aviso)
      dialogs.acknowledge(QStringLiteral("TEM DE ACTUALIZAR BASE DE DADOS"));
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_TRUE(d.bOk());
  }
  EXPECT_EQ(Cls2004Ano::atual().Ano(), QStringLiteral("2024"));
  // The year is in state 2, which can be entered but allows no postings.
  EXPECT_FALSE(Cls2004Ano::atual().Movimenta());
  EXPECT_TRUE(u.Autoriza(1));
  // Exactly one record, for the year entered: the two attempts before it add nothing.
  EXPECT_EQ(registosAcesso(), QStringLiteral("ANA|20|2024|%1|IN").arg(idEmp).toStdString());
  // Every message that was announced has really appeared.
  EXPECT_EQ(dialogs.pending(), 0);

  // A double click on an entry confirms it: in the open list, or on the closed box where the first click of the
  // two chose it and closed the list.
  for (const bool aberta : {true, false}) {
    SCOPED_TRACE(aberta ? "open list" : "closed box");
    // The year in use is 2024 before the first round and 2026 before the second. Each round picks
    // the other one, so finding it in use afterwards proves that the double click confirmed the
    // choice.
    const QString ano = aberta ? QStringLiteral("2026") : QStringLiteral("2024");
    frm2004GabSelAno d;
    // The dialog must be visible here, because the open list and the position of its rows depend
    // on a real layout.
    d.show();
    auto *c = d.findChild<QComboBox *>(QStringLiteral("ComboAno"));
    const int i = c->findText(ano, Qt::MatchStartsWith);
    ASSERT_GE(i, 0);
    if (aviso)
      dialogs.acknowledge(QStringLiteral("TEM DE ACTUALIZAR BASE DE DADOS"));
    if (aberta) {
      c->showPopup();
      // Clicks the middle of the year's own row, so the row under the pointer is what is chosen
      // and not the entry already selected.
      QTest::mouseDClick(c->view()->viewport(), Qt::LeftButton, {},
                         c->view()->visualRect(c->model()->index(i, 0)).center());
      EXPECT_FALSE(c->view()->isVisible()) << "the list closes";
    } else {
      // Stands for the first click, which has already chosen the entry and closed the list.
      c->setCurrentIndex(i);
      QTest::mouseDClick(c, Qt::LeftButton);
    }
    EXPECT_TRUE(d.bOk());
    EXPECT_EQ(Cls2004Ano::atual().Ano(), ano);
  }
  EXPECT_EQ(dialogs.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(AnoDbTest);

} // namespace
