// The export window on a preview's pages: its Excel kind writes the classic
// .xls workbook, and its recipients come from the address book, To, Cc and
// Bcc each reaching the mail server.
#include "DesenhoExemplo.h"
#include "core/RotinasFicheiros.h"
#include "listings/frm07Export.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/ReportXlsExporter.h"
#include "platform/report/tests/ReportFixtures.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

QStringList linhas(const QListWidget *l) {
  QStringList r;
  for (int i = 0; i < l->count(); ++i)
    r << l->item(i)->text();
  return r;
}

class ExportacaoJanela : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    folhas.setDocument(fixtures::smallList());
    pedido.Folhas = &folhas;
    pedido.NomeFicheiro = pasta.filePath(s("mapa"));
  }
  void TearDown() override { frm07Export::EscolheEnderecos() = {}; }

  QTemporaryDir pasta;
  ReportPreviewWidget folhas;
  frm2004ArPreview::ExportRequest pedido;
};

TEST_F(ExportacaoJanela, ExcelIsTheClassicWorkbook) {
  if (QStandardPaths::findExecutable(ReportXlsExporter::converter()).isEmpty())
    GTEST_SKIP() << "ssconvert is not installed";
  pedido.TipoExport = s("excel");
  frm07Export d(pedido);
  EXPECT_EQ(d.lblTitulo->text(), s("EXPORTAR FICHEIRO DE EXCEL (*.xls)"));
  EXPECT_EQ(d.Ficheiro, pasta.filePath(s("mapa.xls")));
  EXPECT_EQ(frm07Export::TipoDe(s("EXCEL")).filtro, s("Excel Format (*.xls)"));
  // Each step the bar shows finds both buttons off, and the end of the export both on.
  struct Espia : QObject {
    frm07Export *d;
    QList<bool> ligados;
    bool eventFilter(QObject *, QEvent *e) override {
      if (e->type() == QEvent::Paint)
        ligados << (d->Confirmar->isEnabled() || d->Abandonar->isEnabled());
      return false;
    }
  } espia;
  espia.d = &d;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  d.optDe->setChecked(true);
  d.Barra->installEventFilter(&espia);
  ASSERT_TRUE(d.ExportarDocumento());
  d.Barra->removeEventFilter(&espia);
  EXPECT_FALSE(espia.ligados.isEmpty());
  EXPECT_FALSE(espia.ligados.contains(true)) << "no button while it runs";
  EXPECT_TRUE(d.Confirmar->isEnabled() && d.Abandonar->isEnabled());
  QFile f(pasta.filePath(s("mapa.xls")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1")) << "an Excel 97-2003 compound file";
}

TEST_F(ExportacaoJanela, TheAddressBookFillsTheRecipientsThatTheMailTakes) {
  ScriptedDialogs dialogos;
  SmtpStandIn smtp;
  const quint16 porta = smtp.port();
  CV2004RotinasBase::definirContaEmail([porta] {
    CV2004RotinasBase::ContaEmail c;
    c.EmailSMTP = s("127.0.0.1:%1").arg(porta);
    c.EmailNome = c.EmailLogin = s("conta@exemplo.pt");
    c.EmailSenha = s("s3gredo");
    return c;
  });
  int aberto = 0;
  bool confirma = false;
  // The book shows the message's lists and hands back what the user leaves there.
  frm07Export::EscolheEnderecos() = desenho_exemplo::livroEnderecos(aberto, confirma);
  pedido.TipoExport = s("pdf");
  pedido.Directo = true;
  pedido.MailAdress = s(" dest@exemplo.pt ");
  frm07Export d(pedido);
  d.show();
  EXPECT_EQ(linhas(d.ListAdress), QStringList{s("Para: dest@exemplo.pt")}) << "the direct address, a blank after";
  EXPECT_TRUE(d.chkMail->isChecked());
  EXPECT_TRUE(d.btAdress->isEnabled());
  d.chkMail->setChecked(false);
  EXPECT_FALSE(d.btAdress->isEnabled()) << "only while the mail is ticked";
  d.chkMail->setChecked(true);

  // Given up in the book: the list stays.
  QTest::mouseClick(d.btAdress, Qt::LeftButton);
  EXPECT_EQ(aberto, 1);
  EXPECT_EQ(linhas(d.ListAdress), QStringList{s("Para: dest@exemplo.pt")});
  confirma = true;
  QTest::mouseClick(d.btAdress, Qt::LeftButton);
  EXPECT_EQ(linhas(d.ListAdress),
            (QStringList{s("Para:ana@exemplo.pt"), s("Cc:rui@exemplo.pt"), s("Bcc:arquivo@exemplo.pt")}));

  QTest::mouseClick(d.Confirmar, Qt::LeftButton);
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(dialogos.pending(), 0);
  const auto sessoes = smtp.sessions();
  ASSERT_EQ(sessoes.size(), 1u);
  EXPECT_EQ(sessoes[0].recipients,
            (QStringList{s("<ana@exemplo.pt>"), s("<rui@exemplo.pt>"), s("<arquivo@exemplo.pt>")}));
  EXPECT_TRUE(sessoes[0].data.contains("Cc: rui@exemplo.pt")) << sessoes[0].data.left(600).toStdString();
  EXPECT_FALSE(sessoes[0].data.contains("arquivo@exemplo.pt")) << "the Bcc in no header";
  CV2004RotinasBase::definirContaEmail(nullptr);
}

} // namespace
