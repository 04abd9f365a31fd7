// The installation settings kept as key/value rows of the main database.
#include "LoginTestFixture.h"

#include "cls2004GabSettings.h"
#include "core/cls2004Criptar.h"

#include <QSignalSpy>

namespace {

// Checks how cls2004GabSettings turns the text rows of Settings into typed properties and back.
// guarda() and valor() reach the table without the class, so reading is tested against raw text
// and writing against what is really stored. The class finds its database through
// sessao.LigacaoPrincipal, and pointing that at a missing one gives the failure cases. A reader
// separate from the writer is used where a value must be shown to have passed through the table.
class ConfigSettingsTest : public LoginBase {
protected:
  // Always inserts, so a key used twice would give two rows; tests that reuse a key empty the
  // table first.
  void guarda(int chave, const QString &valor) {
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Settings (IDKey, ValueKey) VALUES (?, ?)"), {chave, valor}));
  }
  QString valor(int chave) {
    return conn->scalar(QStringLiteral("SELECT ValueKey FROM Settings WHERE IDKey = ?"), {chave}).toString();
  }
};

TEST_P(ConfigSettingsTest, AnEmptyTableGivesTheDefaults) {
  cls2004GabSettings s;
  // Until a read is made the prefix is BD; the argument of ReadSettings() then takes its place in
  // the pattern.
  EXPECT_EQ(s.DefaultName(), QStringLiteral("BD_[$C]_[$A]"));
  QSignalSpy comeca(&s, &cls2004GabSettings::OnBegin);
  QSignalSpy acaba(&s, &cls2004GabSettings::OnStop);
  ASSERT_TRUE(s.ReadSettings(QStringLiteral("QVT"))) << s.MsgErro().toStdString();
  // With no rows there is no OnBegin, but OnStop still comes, so a listener waiting for the end is
  // not left hanging.
  EXPECT_EQ(comeca.count(), 0);
  EXPECT_EQ(acaba.count(), 1);
  EXPECT_EQ(s.DefaultName(), QStringLiteral("QVT_[$C]_[$A]"));
  EXPECT_EQ(s.SizeData(), 50);
  EXPECT_EQ(s.SizeLog(), 10);
  EXPECT_EQ(s.GrowSizeData(), 10);
  EXPECT_EQ(s.GrowSizeLog(), 2);
  EXPECT_TRUE(s.UsePlic());
  EXPECT_TRUE(s.BackupControlo());
  EXPECT_EQ(s.BackupMaxDias(), 30);
  EXPECT_EQ(s.AnoTaxonomias(), 2019);
  // The index counts from 0 and the caption from 1: index 5 is " Data 6 : ". Each kind has six
  // entries, so 6 is the first index that throws.
  EXPECT_EQ(s.ObsTxt(0), QStringLiteral(" Obs. 1 : "));
  EXPECT_EQ(s.ObsData(5), QStringLiteral(" Data 6 : "));
  EXPECT_EQ(s.ObsFlag(2), QStringLiteral(" Visto 3 : "));
  EXPECT_FALSE(s.EmailGlobal());
  EXPECT_THROW(s.ObsTxt(6), std::out_of_range);
}

TEST_P(ConfigSettingsTest, NumbersAndFlagsAreReadFromTheStartOfTheText) {
  // Reading stops at the first character that does not fit: "12,5" gives 12 because the comma ends
  // it, and "abc" gives 0. Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. A
  // flag is set only when the text reads as 1, which "1.0" does and "-1" and "2" do not.
  struct Caso {
    const char *texto;
    int numero;
    bool flag;
  } casos[] = {{"12,5", 12, false}, {"2.5", 2, false}, {"3.5", 4, false}, {" 7MB", 7, false},
               {"abc", 0, false},   {"", 0, false},    {"1", 1, true},    {"1.0", 1, true},
               {"-1", -1, false},   {"2", 2, false},   {"S", 0, false}};
  for (const Caso &c : casos) {
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Settings")));
    // The same text goes under both keys, because 81 is read as a number and 83 as a flag.
    guarda(81, QString::fromUtf8(c.texto));
    guarda(83, QString::fromUtf8(c.texto));
    // An unknown key, and the row without a key below, must be passed over without failing the
    // read.
    guarda(999, QStringLiteral("ignorada"));
    conn->exec(QStringLiteral("INSERT INTO Settings (IDKey, ValueKey) VALUES (NULL, 'x')"));
    cls2004GabSettings s;
    ASSERT_TRUE(s.ReadSettings(QStringLiteral("QVT"))) << c.texto;
    EXPECT_EQ(s.BackupMaxDias(), c.numero) << c.texto;
    EXPECT_EQ(s.BackupControlo(), c.flag) << c.texto;
  }
  // Out of range for its 16-bit property: the read breaks off there.
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Settings")));
  // A signed 16-bit value ends at 32767, so 40000 does not fit.
  guarda(21, QStringLiteral("40000"));
  cls2004GabSettings s;
  EXPECT_FALSE(s.ReadSettings(QStringLiteral("QVT")));
  EXPECT_FALSE(s.MsgErro().isEmpty());
}

TEST_P(ConfigSettingsTest, WriteThenReadKeepsEveryKeyWithTheApostropheRule) {
  cls2004GabSettings s;
  s.setDefaultData(QStringLiteral("/srv/dados"));
  // Blanks alone count as no backup folder: when read back, DefaultBackup() gives the data folder
  // /srv/dados.
  s.setDefaultBackup(QStringLiteral("  "));
  // The apostrophe does not survive the round trip: it is read back as an acute accent, Doc´s.
  s.setBDPlic(QStringLiteral("Doc's"));
  s.setSizeLog(25);
  s.setGrowTypeData(1);
  s.setEmailGlobal(true);
  s.setEmailSMTP(QStringLiteral("smtp.exemplo.pt"));
  s.setEmailSenha(QStringLiteral("  Segr3do  "));
  s.setEmailSSL(true);
  s.setEmailSenhaSimples(true);
  s.setObsTxt(3, QStringLiteral("MODELO 10:"));
  QSignalSpy passos(&s, &cls2004GabSettings::OnExecute);
  ASSERT_TRUE(s.WriteSettings()) << s.MsgErro().toStdString();
  // One signal for each key written, 44 in all, including those the test never set.
  EXPECT_EQ(passos.count(), 44);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Settings")).toInt(), 44);
  // The password is not stored in the clear.
  EXPECT_FALSE(valor(504).contains(QStringLiteral("Segr3do")));
  EXPECT_EQ(valor(3), QStringLiteral("/srv/dados"));
  // A second write updates in place.
  ASSERT_TRUE(s.WriteSettings());
  // Still 44 rows: a second write that inserted again would have left 88.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Settings")).toInt(), 44);

  cls2004GabSettings r;
  ASSERT_TRUE(r.ReadSettings(QStringLiteral("QVT")));
  EXPECT_EQ(r.DefaultBackup(), QStringLiteral("/srv/dados"));
  EXPECT_EQ(r.BDPlic(), QStringLiteral("Doc´s"));
  EXPECT_EQ(r.SizeLog(), 25);
  EXPECT_EQ(r.GrowTypeData(), 1);
  EXPECT_TRUE(r.EmailGlobal());
  EXPECT_EQ(r.EmailSMTP(), QStringLiteral("smtp.exemplo.pt"));
  EXPECT_EQ(r.EmailSenha(), QStringLiteral("Segr3do"));
  EXPECT_TRUE(r.EmailSSL());
  EXPECT_TRUE(r.EmailSenhaSimples());
  EXPECT_EQ(r.ObsTxt(3), QStringLiteral("MODELO 10:"));
  EXPECT_EQ(r.ObsTxt(0), QStringLiteral("Obs. 1 :")); // the default caption loses its outer blanks
}

// The write is all or nothing. The CHECK refuses key 505 alone, and the row already present under
// key 1 would show any change that had not been undone with it.
TEST_P(ConfigSettingsTest, AKeyThatCannotBeWrittenFailsTheWholeWrite) {
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Settings")));
  ASSERT_TRUE(
      conn->exec(QStringLiteral("CREATE TABLE Settings (IDKey INTEGER, ValueKey VARCHAR(100), CHECK (IDKey <> 505))")));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Settings (IDKey, ValueKey) VALUES (1, '/antes')")));
  cls2004GabSettings s;
  s.setDefaultData(QStringLiteral("/depois"));
  EXPECT_FALSE(s.WriteSettings());
  EXPECT_TRUE(s.MsgErro().contains(QStringLiteral("505"))) << s.MsgErro().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Settings")).toInt(), 1);
  EXPECT_EQ(valor(1), QStringLiteral("/antes"));
}

// All three companies differ on purpose: 0001 has only blanks as its server and is passed over,
// 0002 is the one expected, and 0003 also has a server but comes later.
TEST_P(ConfigSettingsTest, WithoutAGlobalAccountTheFirstCompanyWithAServerIsUsed) {
  criaEmpresa(QStringLiteral("0001"), QStringLiteral("Sem servidor"));
  const int b = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Com servidor"));
  const int c = criaEmpresa(QStringLiteral("0003"), QStringLiteral("Outra"));
  cls2004Criptar cr;
  // A company's password is sealed with the prefix followed by that company's code. The code must
  // be that of the row it is stored in, or the read would not give pw-b back.
  cr.DoEncrypta(QStringLiteral("pw-b"), cls2004GabSettings::PrefixoSenhaEmpresa() + QStringLiteral("0002"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET EmailSMTPEmp = 'smtp.b', EmailUserEmp = 'ub', "
                                        "EmailSenhaEmp = ? WHERE IdEmp = ?"),
                         {cr.texto(), b}));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET EmailSMTPEmp = 'smtp.c' WHERE IdEmp = ?"), {c}));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET EmailSMTPEmp = '   ' WHERE CodEmp = '0001'")));
  // A server is present in Settings, but without key 500 the account does not count as global and
  // gives way to the company's.
  guarda(501, QStringLiteral("smtp.global"));
  guarda(506, QStringLiteral("1"));
  cls2004GabSettings s;
  ASSERT_TRUE(s.ReadSettings(QStringLiteral("QVT")));
  EXPECT_EQ(s.EmailSMTP(), QStringLiteral("smtp.b"));
  EXPECT_EQ(s.EmailUser(), QStringLiteral("ub"));
  EXPECT_EQ(s.EmailSenha(), QStringLiteral("pw-b"));
  EXPECT_TRUE(s.EmailSSL());
  // With the global flag the table's own account stands.
  guarda(500, QStringLiteral("1"));
  ASSERT_TRUE(s.ReadSettings(QStringLiteral("QVT")));
  EXPECT_EQ(s.EmailSMTP(), QStringLiteral("smtp.global"));
}

// The extra fields' captions alone (the employee window reads them at every
// opening): the same captions and the same answer as the whole read, the
// mail account and the sealed keys left unread.
TEST_P(ConfigSettingsTest, TheCaptionsAloneAreTheWholeReadsCaptions) {
  // Collects the 18 captions, three kinds for each of six indexes, so that two objects can be
  // compared in one go.
  const auto legendas = [](const cls2004GabSettings &s) {
    QStringList l;
    for (qint16 i = 0; i < 6; ++i)
      l << s.ObsTxt(i) << s.ObsData(i) << s.ObsFlag(i);
    return l;
  };
  criaEmpresa(QStringLiteral("0002"), QStringLiteral("Com servidor"));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET EmailSMTPEmp = 'smtp.b'")));
  struct Caso {
    const char *porque;
    QList<QPair<int, QString>> linhas;
  } casos[] = {
      {"an empty table: the defaults", {}},
      {"captions, a sealed key and a mail key",
       {{101, QStringLiteral(" Clube ")},
        {206, QStringLiteral("Exame")},
        {303, QStringLiteral("Cacifo")},
        {84, QStringLiteral("[SB]nao-abre")},
        {504, QStringLiteral("xyz")},
        {501, QStringLiteral("smtp.global")}}},
      {"a value out of range: the read breaks off at it",
       {{102, QStringLiteral("Antes")}, {21, QStringLiteral("40000")}, {103, QStringLiteral("Depois")}}},
  };
  // The whole read is the measure in each case: both its answer and its captions must be matched.
  // That includes the row 40000 under key 21, where both reads have to answer false and hold the
  // same captions.
  for (const Caso &c : casos) {
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Settings")));
    for (const auto &[chave, texto] : c.linhas)
      guarda(chave, texto);
    cls2004GabSettings todas, so;
    QSignalSpy acaba(&so, &cls2004GabSettings::OnStop);
    const bool lidas = todas.ReadSettings(QStringLiteral("QVT"));
    EXPECT_EQ(so.ReadCaptions(QStringLiteral("QVT")), lidas) << c.porque;
    EXPECT_EQ(legendas(so), legendas(todas)) << c.porque;
    // Reading the captions alone stays silent: OnStop, which the whole read emits, must not come
    // from here.
    EXPECT_EQ(acaba.count(), 0) << c.porque;
    EXPECT_TRUE(so.EmailSenha().isEmpty()) << c.porque;
  }
  EXPECT_EQ(cls2004GabSettings().ObsTxt(0), QStringLiteral(" Obs. 1 : "));
  // Read afresh each time: a caption written since is the one read.
  cls2004GabSettings escrita;
  // Written by one object and read by another, so the caption can only have come from the table.
  escrita.setObsTxt(0, QStringLiteral("Seguro"));
  ASSERT_TRUE(escrita.WriteSettings()) << escrita.MsgErro().toStdString();
  cls2004GabSettings so;
  ASSERT_TRUE(so.ReadCaptions(QStringLiteral("QVT")));
  EXPECT_EQ(so.ObsTxt(0), QStringLiteral("Seguro"));
  // The object already holds "Seguro" at this point. A read that cannot open the database must
  // fail and put the default caption back, not keep the earlier one.
  sessao.LigacaoPrincipal = testdb::connectionString(engine(), QStringLiteral("nao_existe"));
  EXPECT_FALSE(so.ReadCaptions(QStringLiteral("QVT")));
  EXPECT_EQ(so.ObsTxt(0), QStringLiteral(" Obs. 1 : "));
}

TEST_P(ConfigSettingsTest, AMainDatabaseThatDoesNotOpenFailsTheReadWithTheDefaults) {
  cls2004GabSettings s;
  // Changed after the object was created and still effective, so the connection text is taken at
  // the read and not in the constructor.
  sessao.LigacaoPrincipal = testdb::connectionString(engine(), QStringLiteral("nao_existe"));
  EXPECT_FALSE(s.ReadSettings(QStringLiteral("QVT")));
  EXPECT_EQ(s.SizeData(), 50);
}

QV_INSTANTIATE_DB_TEST(ConfigSettingsTest);

} // namespace
