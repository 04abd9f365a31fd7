// The document PDF writer: shown modally by its caller, it runs the report,
// writes its pages to the file named and hides itself, leaving the outcome in
// Resposta and Mensagem; no report, a name of blanks or a file that cannot be
// written answer failure and leave no file.
#include "core/Sessao.h"
#include "models/frm07WriteDoc.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/sys/DialogService.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<Report> documento(int linhas) {
  ReportDefinition d;
  d.detail.height = 300;
  d.detail.add(ReportControl::fieldOf(QStringLiteral("txtNome"), QRect(0, 0, 4000, 300), QStringLiteral("Nome")));
  auto r = std::make_shared<Report>(d);
  QList<QVariantMap> rows;
  for (int i = 0; i < linhas; ++i)
    rows << QVariantMap{{QStringLiteral("Nome"), QStringLiteral("Fatura %1").arg(i + 1)}};
  r->setRows(rows);
  return r;
}

QString texto(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

struct Resultado {
  bool resposta = false;
  QString mensagem, legenda;
};

// As the caller does: create, set, show modally, read.
Resultado escreve(std::shared_ptr<Report> r, const QString &ficheiroPdf, const QString &base = QString()) {
  frm07WriteDoc w;
  w.setObjRpt(std::move(r));
  w.FilePDF = ficheiroPdf;
  if (!base.isNull())
    w.setFicheiro(base);
  QTimer guarda; // a window that never hid would hold the test
  guarda.setSingleShot(true);
  QObject::connect(&guarda, &QTimer::timeout, &w, [&w] {
    ADD_FAILURE() << "the window did not hide itself";
    w.hide();
  });
  guarda.start(20000);
  w.exec();
  return {w.Resposta(), w.Mensagem(), w.windowTitle()};
}

TEST(DocumentoPdf, WritesTheReportToTheFileNamedAndHides) {
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("fatura.pdf"));
  const QString ajuda = Sessao::atual().AjudaGeral;
  Sessao::atual().AjudaGeral = QStringLiteral("ajuda-geral");
  DialogService::setCurrentHelpFile(QStringLiteral("ajuda-produto"));
  const Resultado r = escreve(documento(3), pdf);
  Sessao::atual().AjudaGeral = ajuda;
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("ajuda-geral")) << "active, it offers the general help";
  EXPECT_TRUE(r.resposta) << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.isEmpty());
  EXPECT_EQ(r.legenda, QStringLiteral("Criar: ") + pdf);
  const QString t = texto(pdf);
  EXPECT_TRUE(t.contains(QStringLiteral("Fatura 1")) && t.contains(QStringLiteral("Fatura 3"))) << t.toStdString();
}

TEST(DocumentoPdf, WithoutAFileTheBaseNameLosesItsSlashesAndABlankNameWritesNothing) {
  QTemporaryDir pasta;
  const QString antes = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(pasta.path()));
  const Resultado ab = escreve(documento(1), QStringLiteral("  "), QStringLiteral("A/B"));
  EXPECT_TRUE(ab.resposta) << ab.mensagem.toStdString();
  EXPECT_EQ(ab.legenda, QStringLiteral("Criar: AB.PDF"));
  EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("AB.PDF"))));

  const Resultado semNome = escreve(documento(1), QString());
  EXPECT_FALSE(semNome.resposta);
  EXPECT_EQ(semNome.legenda, QStringLiteral("Criar: .PDF"));
  EXPECT_TRUE(semNome.mensagem.startsWith(QStringLiteral("ExportPDF:"))) << semNome.mensagem.toStdString();
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral(".PDF"))));
  EXPECT_TRUE(QDir::setCurrent(antes));
}

TEST(DocumentoPdf, FailuresAnswerFalseWithTheirMessageAndLeaveNoFile) {
  QTemporaryDir pasta;
  struct Caso {
    const char *nome;
    std::shared_ptr<Report> relatorio;
    QString ficheiro;
    const char *mensagem; // the whole message, or its prefix when it ends in ":"
  } const casos[] = {
      {"no report", nullptr, pasta.filePath(QStringLiteral("a.pdf")), "Relatório para exportação vazio."},
      {"a folder that does not exist", documento(1), pasta.filePath(QStringLiteral("nao/existe/c.pdf")), "ExportPDF:"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const Resultado r = escreve(c.relatorio, c.ficheiro);
    EXPECT_FALSE(r.resposta);
    const QString m = QString::fromUtf8(c.mensagem);
    if (m.endsWith(QLatin1Char(':'))) {
      EXPECT_TRUE(r.mensagem.startsWith(m) && r.mensagem.size() > m.size()) << r.mensagem.toStdString();
    } else {
      EXPECT_EQ(r.mensagem, m);
    }
    EXPECT_FALSE(QFile::exists(c.ficheiro));
  }
}

} // namespace
