// The message templates of CfgMail on both engines: what a load tells of the
// code it looked for, what it keeps when the code is not there, and what a
// save writes and refuses.
#include "mail/Cls08GetMail.h"
#include "mail/MailSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/FusosServidor.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace {

class ModelosEmail : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || !conn)
      return;
    MailSchema::registerSchema();
    const TableDef *d = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("CfgMail"));
    ASSERT_NE(d, nullptr);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *d, &erro)) << erro.toStdString();
  }
};

TEST_P(ModelosEmail, ALoadTellsWhetherTheCodeExistsAndANotFoundCodeKeepsTheTextsInHand) {
  Cls08GetMail m(conn.get());
  m.setCodigo(QStringLiteral("E.REC.QVT"));
  m.setSubject(QStringLiteral("  Recibo de $Nome$  "));
  m.setMensagem(QString(2600, QLatin1Char('x')));
  m.setHtml(true);
  ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("ANA"), testdb::relogio())) << m.MsgErro().toStdString();
  EXPECT_FALSE(m.Existe()) << "a save does not say the code was found";

  Cls08GetMail l(conn.get());
  ASSERT_TRUE(l.CarregarDefinicoes(QStringLiteral("E.REC.QVT")));
  EXPECT_TRUE(l.Existe());
  EXPECT_FALSE(l.Erro());
  EXPECT_EQ(l.Subject(), QStringLiteral("Recibo de $Nome$"));
  EXPECT_EQ(l.Mensagem().size(), 2500);
  EXPECT_TRUE(l.html());

  // Another code: not there, the texts of the earlier load stay, and the code
  // asked for becomes the one a save writes under.
  EXPECT_FALSE(l.CarregarDefinicoes(QStringLiteral("OUTRO")));
  EXPECT_FALSE(l.Existe());
  EXPECT_FALSE(l.Erro());
  EXPECT_EQ(l.MsgErro(), QStringLiteral("Definição de email não existente."));
  EXPECT_EQ(l.Subject(), QStringLiteral("Recibo de $Nome$"));
  EXPECT_EQ(l.Codigo(), QStringLiteral("OUTRO"));
  ASSERT_TRUE(l.GravarDefinicoes(QStringLiteral("RUI"), testdb::relogio()));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CfgMail")).toInt(), 2);

  // The code is unique: a second row of it is refused by the table, and a
  // code longer than 20 characters, stored cut, is inserted again at its next
  // save and refused with the database's reason.
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO CfgMail (CodMail, SubjectMail) VALUES ('OUTRO', 'b')")));
  Cls08GetMail longo(conn.get());
  longo.setCodigo(QStringLiteral("RECIBO.MENSAL.DE.VENCIMENTO"));
  ASSERT_TRUE(longo.GravarDefinicoes(QStringLiteral("RUI"), testdb::relogio())) << longo.MsgErro().toStdString();
  EXPECT_FALSE(longo.GravarDefinicoes(QStringLiteral("RUI"), testdb::relogio()));
  EXPECT_TRUE(longo.Erro());
  EXPECT_FALSE(longo.MsgErro().isEmpty());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CfgMail WHERE CodMail = 'RECIBO.MENSAL.DE.VEN'")).toInt(),
            1);

  // On an older year whose table took a code twice, a save of it is refused;
  // so is a load on a database without the table.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP INDEX ChavePrimCfgMail")));
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO CfgMail (CodMail, SubjectMail) VALUES ('OUTRO', 'b')")));
  l.setSubject(QStringLiteral("novo"));
  EXPECT_FALSE(l.GravarDefinicoes(QStringLiteral("RUI"), testdb::relogio()));
  EXPECT_TRUE(l.Erro());
  EXPECT_EQ(l.MsgErro(), QStringLiteral("Definição de email com registo duplicado."));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CfgMail WHERE SubjectMail = 'novo'")).toInt(), 0);

  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE CfgMail")));
  Cls08GetMail sem(conn.get());
  sem.setExiste(true);
  EXPECT_FALSE(sem.CarregarDefinicoes(QStringLiteral("E.REC.QVT")));
  EXPECT_TRUE(sem.Erro());
  EXPECT_FALSE(sem.Existe());
}

// A new code is stored of kind 0 with the day of its save as both its dates;
// a later save writes the texts, the HTML flag, the user and the day again and
// keeps the day the template was made; a subject beyond 100 characters is
// stored cut while the object keeps it whole.
TEST_P(ModelosEmail, ASaveStampsTheDayAndTheUserAndAnUpdateKeepsTheDayTheTemplateWasMade) {
  RelogioFixo relogio(QDateTime(QDate(2031, 3, 4), QTime(9, 0)));
  Cls08GetMail m(conn.get());
  m.setCodigo(QStringLiteral("E.REC"));
  m.setSubject(QStringLiteral("Recibo"));
  m.setMensagem(QStringLiteral("Segue o recibo."));
  m.setHtml(true);
  ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("ANA"), relogio)) << m.MsgErro().toStdString();
  const auto linha = [this] {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT TipoMail, HTMLMail, Registo, ControloData, ControloUser, "
                                              "SubjectMail, MsgMail FROM CfgMail WHERE CodMail = 'E.REC'")));
    QStringList r;
    if (q.next())
      for (int i = 0; i < 7; ++i)
        r << (i == 2 || i == 3 ? q.value(i).toDate().toString(Qt::ISODate) : q.value(i).toString().trimmed());
    return r.join(QLatin1Char('|'));
  };
  EXPECT_EQ(linha(), QStringLiteral("0|1|2031-03-04|2031-03-04|ANA|Recibo|Segue o recibo."));

  relogio.define(QDateTime(QDate(2031, 4, 1), QTime(9, 0)));
  const QString longo = QString(99, QLatin1Char('a')) + QStringLiteral("bc");
  m.setSubject(longo);
  m.setMensagem(QStringLiteral("Outro texto"));
  m.setHtml(false);
  ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("RUI"), relogio)) << m.MsgErro().toStdString();
  EXPECT_EQ(linha(), QStringLiteral("0|0|2031-03-04|2031-04-01|RUI|%1|Outro texto").arg(longo.left(100)));
  EXPECT_EQ(m.Subject(), longo) << "the object keeps the whole subject";
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CfgMail")).toInt(), 1);

  // A row added by other means without a flag, or with a null one, reads as plain text.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO CfgMail (CodMail, SubjectMail, HTMLMail) VALUES ('NULO', "
                                        "'  Assunto  ', NULL)")));
  Cls08GetMail l(conn.get());
  l.setHtml(true);
  ASSERT_TRUE(l.CarregarDefinicoes(QStringLiteral("NULO")));
  EXPECT_FALSE(l.html());
  EXPECT_EQ(l.Subject(), QStringLiteral("Assunto"));
  EXPECT_TRUE(l.Mensagem().isEmpty());
}

// With the program's own clock both dates are the database server's day, the
// same for every workstation, whatever the workstation's clock shows.
TEST_P(ModelosEmail, WithTheProgramsClockTheDatesAreTheServersDay) {
  int vez = 0;
  testdb::EmFusosDistantes(*conn, [&](const QString &diaServidor) {
    Cls08GetMail m(conn.get());
    m.setCodigo(QStringLiteral("DIA%1").arg(++vez));
    m.setSubject(QStringLiteral("Recibo"));
    ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("ANA"), Relogio::sistema())) << m.MsgErro().toStdString();
    const QString datas = QStringLiteral("SELECT %1 || '|' || %2 FROM CfgMail WHERE CodMail = ?")
                              .arg(conn->dialect().selectDateAsText(QStringLiteral("Registo")),
                                   conn->dialect().selectDateAsText(QStringLiteral("ControloData")));
    EXPECT_EQ(conn->scalar(datas, {m.Codigo()}).toString(), diaServidor + QLatin1Char('|') + diaServidor);
    ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("RUI"), Relogio::sistema()));
    EXPECT_EQ(conn->scalar(datas, {m.Codigo()}).toString(), diaServidor + QLatin1Char('|') + diaServidor);
  });
}

// An apostrophe in the code, subject or body is kept as "´" and comes back so;
// the code with its apostrophe finds the template saved under it.
TEST_P(ModelosEmail, AnApostropheIsKeptAsTheAcuteAccentInEveryText) {
  Cls08GetMail m(conn.get());
  m.setCodigo(QStringLiteral("D'OESTE"));
  m.setSubject(QStringLiteral("Recibo d'Ana"));
  m.setMensagem(QStringLiteral("Caro 'cliente'"));
  ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("O'NEIL"), testdb::relogio())) << m.MsgErro().toStdString();
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT CodMail, SubjectMail, MsgMail, ControloUser FROM CfgMail")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("D´OESTE"));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("Recibo d´Ana"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("Caro ´cliente´"));
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("O´NEIL"));
  q.finish();
  // Saved again under the same code: the one row updated.
  ASSERT_TRUE(m.GravarDefinicoes(QStringLiteral("D'ANA"), testdb::relogio())) << m.MsgErro().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CfgMail")).toInt(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloUser FROM CfgMail")).toString(), QStringLiteral("D´ANA"));
  for (const QString &codigo : {QStringLiteral("D'OESTE"), QStringLiteral("D´OESTE")}) {
    Cls08GetMail l(conn.get());
    ASSERT_TRUE(l.CarregarDefinicoes(codigo)) << codigo.toStdString();
    EXPECT_EQ(l.Subject(), QStringLiteral("Recibo d´Ana"));
    EXPECT_EQ(l.Mensagem(), QStringLiteral("Caro ´cliente´"));
  }
}

// An older year whose table took a code twice: the update keeps every
// template, the later ones of a repeated code under "code#id", and makes the
// code unique; a load of the code finds its first template.
TEST_P(ModelosEmail, TheUpdateKeepsEveryTemplateOfARepeatedCodeAndMakesTheCodeUnique) {
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP INDEX ChavePrimCfgMail")));
  for (const char *r : {"'E.REC.QVT', 'primeiro'", "'OUTRO', 'outro'", "'E.REC.QVT', 'segundo'"})
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO CfgMail (CodMail, SubjectMail) VALUES (%1)").arg(QLatin1String(r))));
  const int segundo = conn->scalar(QStringLiteral("SELECT IdMail FROM CfgMail WHERE SubjectMail = 'segundo'")).toInt();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, SchemaCatalogue::schemaInfoTable(), &erro)) << erro.toStdString();
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO InfoEsquema (IdInfoEsquema, TipoBase, VersaoEsquema, "
                                        "DataCriacao, DataVersao) VALUES (1, ?, 81, '2025-01-01', '2025-01-01')"),
                         {int(DatabaseKind::CompanyYear)}));
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT CodMail, SubjectMail FROM CfgMail ORDER BY IdMail")));
  QStringList linhas;
  while (q.next())
    linhas << q.value(0).toString().trimmed() + QLatin1Char('=') + q.value(1).toString();
  q.finish();
  EXPECT_EQ(linhas.join(QLatin1Char(' ')),
            QStringLiteral("E.REC.QVT=primeiro OUTRO=outro E.REC.QVT#%1=segundo").arg(segundo));
  Cls08GetMail l(conn.get());
  ASSERT_TRUE(l.CarregarDefinicoes(QStringLiteral("E.REC.QVT")));
  EXPECT_EQ(l.Subject(), QStringLiteral("primeiro"));
  l.setSubject(QStringLiteral("editado"));
  EXPECT_TRUE(l.GravarDefinicoes(QStringLiteral("RUI"), testdb::relogio())) << l.MsgErro().toStdString();
  EXPECT_FALSE(conn->exec(QStringLiteral("INSERT INTO CfgMail (CodMail) VALUES ('OUTRO')")))
      << "the code is unique once updated";
}

} // namespace

QV_INSTANTIATE_DB_TEST(ModelosEmail);
