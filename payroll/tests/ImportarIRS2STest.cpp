// The import dialog of the IRS tables from July 2023 on both engines: the
// file read and checked when the dialog opens (a fault shown with its line and
// column, the import key off), the years it serves, the tables right checked
// by the import itself, and a failed import that leaves the stored tables as
// they were, says only that it failed and may be tried again. And the IRS Jovem notes of the window.
#include "JanelaTabelaFixture.h"
#include "payroll/ConfigBase.h"
#include "payroll/TabelasIRS.h"
#include "payroll/frmImportarIRS2S.h"
#include "payroll/frmTabIRS2023.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QByteArray kCabecalho = "edition_from,edition_to,table,situation,row,limit,rate_pct,abater_fixed,abater_factor,"
                              "abater_limit,per_dependant,source_url\n";
const QByteArray kLinha1 = "2025-01-01,2025-12-31,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois "
                           "titulares\",1,870,0,0,,,0,x\n";
// The empty limit marks the open top bracket, which is stored as 999999999.99. The fixed 113.1 is
// 13 % of the 870 where the first row ends, so the tax starts from zero there.
const QByteArray kLinha2 = "2025-01-01,2025-12-31,I,\"Trabalho dependente - nao casado sem dependentes ou casado dois "
                           "titulares\",2,,13,113.1,,,0,x\n";

class ImportarIRS2STest : public JanelaTabelaTest {
protected:
  // The local QFile closes as it goes out of scope, so the content is flushed to disk before the
  // caller hands the returned path to an import.
  QString ficheiro(const char *nome, const QByteArray &conteudo) {
    const QString f = dir.filePath(QString::fromLatin1(nome));
    QFile q(f);
    EXPECT_TRUE(q.open(QIODevice::WriteOnly));
    q.write(conteudo);
    return f;
  }
  // A text snapshot of the stored brackets, compared before and after an import. The inner joins
  // go from a table through its Proc2023 mapping to its lines, so a table without a mapping or
  // lines is left out. The fixed order keeps two snapshots of the same data equal.
  QString tabelasGuardadas() {
    QStringList r;
    QSqlQuery q = conn->query(QStringLiteral("SELECT M.CodTab, M.DescTab, L.RemMes, L.TxMM FROM IRSMaster M INNER "
                                             "JOIN Proc2023 P ON P.Id1 = M.NTab INNER JOIN IRSDetail L ON L.IdTab = "
                                             "P.Id2 ORDER BY M.CodTab, L.RemMes"));
    while (q.next())
      r << q.value(0).toString() + QLatin1Char('/') + Money::fromVariant(q.value(2)).toString(2) + QLatin1Char('/') +
               Money::fromVariant(q.value(3)).toString(2);
    return r.join(QLatin1Char(' '));
  }
  // Both the object name and the type must match a child of the dialog: findChild gives null
  // otherwise, and the callers dereference the result at once.
  template <class T> T *em(QDialog &d, const char *nome) { return d.findChild<T *>(QString::fromLatin1(nome)); }
  QTemporaryDir dir;
};

TEST_P(ImportarIRS2STest, AGoodFileReplacesTheYearsEditionsOnceWhoeverImports) {
  const QString f = ficheiro("boa.csv", kCabecalho + kLinha1 + kLinha2);
  ScriptedDialogs dialogos;
  frmImportarIRS2S d(conn.get(), 2025, f);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Importar tabelas IRS de 2025"));
  EXPECT_EQ(em<QComboBox>(d, "ListAno")->currentText(), QStringLiteral("2025"));
  EXPECT_FALSE(em<QComboBox>(d, "ListAno")->isEnabled());
  // The selected year is not the first item: the list here starts five years later, 2025 + 5 =
  // 2030.
  EXPECT_EQ(em<QComboBox>(d, "ListAno")->itemText(0), QStringLiteral("2030"));
  EXPECT_EQ(em<QLabel>(d, "lblMsg")->text(), frmImportarIRS2S::TextoPodeImportar());
  EXPECT_TRUE(em<QPushButton>(d, "OKButton")->isEnabled());

  // The import asks no right: the start-up check offers it to whoever logs
  // in, and the tables window asks its own before opening it.
  podeTabelas(false);
  em<QPushButton>(d, "OKButton")->click();
  EXPECT_EQ(em<QLabel>(d, "lblMsg")->text(), frmImportarIRS2S::TextoConcluida());
  EXPECT_FALSE(em<QPushButton>(d, "OKButton")->isEnabled());
  EXPECT_EQ(tabelasGuardadas(), QStringLiteral("I/870.00/0.00 I/999999999.99/13.00"));
  // Both rows carry the same from and to dates, so they make one edition, not two.
  EXPECT_EQ(d.Edicoes(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(ImportarIRS2STest, ABadFileIsRefusedWhenTheDialogOpensAndNothingChanges) {
  QString erro;
  ASSERT_TRUE(TabelasIRS::ImportaFicheiro(*conn, ficheiro("boa.csv", kCabecalho + kLinha1 + kLinha2), 2025,
                                          QStringLiteral("ANA"), erro))
      << erro.toStdString();
  const QString antes = tabelasGuardadas();
  // With nothing stored, the closing comparison would prove nothing, so the test stops here.
  ASSERT_FALSE(antes.isEmpty());
  struct Caso {
    const char *nome;
    QByteArray conteudo;
    const char *erro;
  };
  // Each case spoils one thing in a good file and gives a fragment of the message expected. In
  // limite.csv row 2 ends at 800, below the 870 before it, and an added row 3 stays open at the
  // top, so the falling limit is the only fault. In latin1.csv the byte E3 followed by a plain "o"
  // is not valid UTF-8. The rows are const and replace() edits in place, hence the QByteArray
  // copies.
  const Caso casos[] = {
      {"coluna.csv", "edition_from,edition_to,table,situation,row,limit,rate_pct\n" + kLinha1,
       "linha 1: falta a coluna abater_fixed"},
      {"texto.csv", kCabecalho + kLinha1 + QByteArray(kLinha2).replace(",13,", ",treze,"),
       "linha 3, coluna 7 (rate_pct): \"treze\" não é um número"},
      {"negativa.csv", kCabecalho + kLinha1 + QByteArray(kLinha2).replace(",13,", ",-13,"),
       "linha 3, coluna 7 (rate_pct): o valor não pode ser negativo"},
      {"limite.csv",
       kCabecalho + kLinha1 + QByteArray(kLinha2).replace(",2,,", ",2,800,") +
           QByteArray(kLinha2).replace(",2,,", ",3,,"),
       "linha 3, coluna 6 (limit): o limite tem de ser maior"},
      {"tabela.csv", kCabecalho + QByteArray(kLinha1).replace(",I,", ",Z,"),
       "linha 2, coluna 3 (table): \"Z\" não é um número de tabela"},
      {"vazio.csv", QByteArray(), "linha 1: o ficheiro está vazio"},
      {"latin1.csv", kCabecalho + QByteArray(kLinha1).replace("nao", "n\xe3o"),
       "linha 2: o ficheiro não está em UTF-8"},
      {"outroano.csv",
       kCabecalho + QByteArray(kLinha1).replace("2025-", "2026-") + QByteArray(kLinha2).replace("2025-", "2026-"),
       "não tem tabelas de IRS do ano 2025"},
  };
  for (const Caso &c : casos) {
    // A new script for each case, so the count of dialogs shown below belongs to that case alone.
    ScriptedDialogs dialogos;
    frmImportarIRS2S d(conn.get(), 2025, ficheiro(c.nome, c.conteudo));
    EXPECT_EQ(em<QLabel>(d, "lblMsg")->text(), frmImportarIRS2S::TextoFalhaLigacao()) << c.nome;
    // The dialog itself is never shown, so isVisible() would be false for every child; isHidden()
    // tells whether the label was explicitly hidden.
    EXPECT_FALSE(em<QLabel>(d, "lblErro")->isHidden()) << c.nome;
    EXPECT_TRUE(em<QLabel>(d, "lblErro")->text().contains(QString::fromUtf8(c.erro)))
        << c.nome << ": " << em<QLabel>(d, "lblErro")->text().toStdString();
    EXPECT_FALSE(em<QPushButton>(d, "OKButton")->isEnabled()) << c.nome;
    // Called directly, past the disabled button: the import must refuse by itself, and without a
    // message box.
    EXPECT_FALSE(d.ImportaTabelas()) << c.nome;
    EXPECT_EQ(dialogos.shown().size(), 0) << c.nome;
  }
  EXPECT_EQ(tabelasGuardadas(), antes);
}

TEST_P(ImportarIRS2STest, YearsBefore2023AreRefusedAndAFailedImportMayBeTriedAgain) {
  {
    ScriptedDialogs dialogos;
    // Queued before the dialog is built, because the notice comes up inside the constructor.
    dialogos.acknowledge(frmImportarIRS2S::TextoSoDesde2023());
    frmImportarIRS2S d(conn.get(), 2022, QString());
    EXPECT_FALSE(em<QPushButton>(d, "OKButton")->isEnabled());
    EXPECT_EQ(em<QLabel>(d, "lblMsg")->text(), frmImportarIRS2S::TextoPodeIniciar());
    EXPECT_EQ(dialogos.pending(), 0);
  }
  {
    // 2023: the half-year list stays, on the second half.
    frmImportarIRS2S d(conn.get(), 2023, QString());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("IMPORTAÇÃO DE TABELAS DE IRS - 2º Semestre 2023"));
    EXPECT_EQ(em<QComboBox>(d, "ListSem")->currentText(), QStringLiteral("2ºSemestre"));
    EXPECT_FALSE(em<QComboBox>(d, "ListSem")->isHidden());
    EXPECT_TRUE(em<QPushButton>(d, "OKButton")->isEnabled());
  }
  QString erro;
  ASSERT_TRUE(TabelasIRS::ImportaFicheiro(*conn, ficheiro("boa.csv", kCabecalho + kLinha1 + kLinha2), 2025,
                                          QStringLiteral("ANA"), erro));
  const QString antes = tabelasGuardadas();
  // Opened while IRSDetail still has its name, so the failure below strikes the import and not the
  // opening.
  frmImportarIRS2S d(conn.get(), 2025, QString());
  ASSERT_TRUE(em<QPushButton>(d, "OKButton")->isEnabled());
  // A statement that fails half-way (the bracket lines' table is gone).
  exec(QStringLiteral("ALTER TABLE IRSDetail RENAME TO IRSDetailFora"));
  {
    ScriptedDialogs dialogos;
    // The bare text, with the stop sign and the company's title.
    dialogos.acknowledgeExactly(frmImportarIRS2S::TextoErroImportacao(),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 4);
    em<QPushButton>(d, "OKButton")->click();
    EXPECT_EQ(dialogos.pending(), 0);
  }
  exec(QStringLiteral("ALTER TABLE IRSDetailFora RENAME TO IRSDetail"));
  // The name is put back first, since the snapshot reads IRSDetail. An equal text shows that
  // nothing of the failed import stayed.
  EXPECT_EQ(tabelasGuardadas(), antes);
  EXPECT_TRUE(em<QPushButton>(d, "OKButton")->isEnabled());
  // The same dialog is used again without reopening, as the button stays on after a failure but
  // goes off after a success.
  em<QPushButton>(d, "OKButton")->click();
  EXPECT_EQ(em<QLabel>(d, "lblMsg")->text(), frmImportarIRS2S::TextoConcluida());
  // This dialog's file holds other brackets than boa.csv, so a changed snapshot proves that the
  // second attempt wrote.
  EXPECT_NE(tabelasGuardadas(), antes);
}

TEST_P(ImportarIRS2STest, IRSJovemNotesGiveTheYearsBands) {
  configuracao();
  ConfigBase c;
  c.setAno(2025);
  c.setAdoConnection(testdb::connectionString(engine(), dbName));
  ASSERT_TRUE(c.LoadConfig(true)) << c.MsgErro().toStdString();
  // 2025: 100, 75, 50 and 25 % of up to 55 x IAS (522.50) over 14 payments,
  // in the program's number format.
  const QString teto = QStringLiteral("2.052,68€/Mês");
  // The ceiling is 55 x 522.50 = 28,737.50, divided by 14 = 2,052.68 a month. It is the same in
  // the four paying years, where only the percentage falls; the fifth year shows zero for both.
  const QString esperado =
      QStringLiteral("IRS Jovem (% e V.Isento Máximo)\r\n    1º Ano -> 100% - ") + teto +
      QStringLiteral("\r\n    2º Ano -> 75% - ") + teto + QStringLiteral("\r\n    3º Ano -> 50% - ") + teto +
      QStringLiteral("\r\n    4º Ano -> 25% - ") + teto + QStringLiteral("\r\n    5º Ano -> 0% - 0,00€/Mês");
  EXPECT_EQ(frmTabIRS2023::TextoIRSJovem(c), esperado) << frmTabIRS2023::TextoIRSJovem(c).toStdString();
}

// Parameterised tests run only once instantiated; this line supplies the database engines to the
// TEST_P cases above.
QV_INSTANTIATE_DB_TEST(ImportarIRS2STest);

} // namespace
