// Help pages: where a help file's pages are found, and what the user sees when
// a topic has none.
#include "platform/widgets/StandardDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The standard service with its two ways out to the user recorded instead.
class Registo : public StandardDialogs {
public:
  QList<MessageRequest> avisos;
  QList<QUrl> paginas;
  bool abre = true;
  bool message(const MessageRequest &r) override {
    avisos << r;
    return false;
  }

protected:
  bool openPage(const QUrl &p) override {
    paginas << p;
    return abre;
  }
};

void escreve(const QString &caminho) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html><body>Ajuda</body></html>");
}

class HelpPagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    fonteAntiga = qgetenv("QV_SOURCE_DIR");
    qputenv("QV_SOURCE_DIR", pasta.path().toLocal8Bit());
    escreve(pasta.filePath(QStringLiteral("resources/help/CVQvtHelp/120.html")));
  }
  void TearDown() override { qputenv("QV_SOURCE_DIR", fonteAntiga); }
  QTemporaryDir pasta;
  QByteArray fonteAntiga;
};

TEST_F(HelpPagesTest, PageOfATopicIsFoundByFolderOrName) {
  const QString pagina =
      QFileInfo(pasta.filePath(QStringLiteral("resources/help/CVQvtHelp/120.html"))).absoluteFilePath();
  const QString folder = pasta.filePath(QStringLiteral("resources/help/CVQvtHelp"));
  struct Caso {
    QString ficheiro;
    int topico;
    QString esperado;
  };
  const Caso casos[] = {
      {folder, 120, pagina},
      {folder + QStringLiteral(".chm"), 120, pagina},
      {QStringLiteral("CVQvtHelp"), 120, pagina},
      {QStringLiteral("CVQvtHelp.CHM"), 120, pagina},
      {QStringLiteral("CVQvtHelp"), 121, QString()},
      {QStringLiteral("CVGeralHelp"), 120, QString()},
      {QStringLiteral("CVQvtHelp"), 0, QString()},
      {QString(), 120, QString()},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(DialogService::helpPage(c.ficheiro, c.topico), c.esperado) << c.ficheiro.toStdString() << " " << c.topico;
}

TEST_F(HelpPagesTest, HelpOpensThePageOrSaysThereIsNone) {
  Registo servico;
  servico.help(nullptr, 120, QStringLiteral("CVQvtHelp"));
  ASSERT_EQ(servico.paginas.size(), 1);
  EXPECT_TRUE(servico.paginas[0].isLocalFile());
  EXPECT_TRUE(servico.paginas[0].toLocalFile().endsWith(QStringLiteral("/CVQvtHelp/120.html")));
  EXPECT_TRUE(servico.avisos.isEmpty());

  servico.help(nullptr, 7, QStringLiteral("CVQvtHelp"));
  EXPECT_EQ(servico.paginas.size(), 1);
  ASSERT_EQ(servico.avisos.size(), 1);
  EXPECT_EQ(servico.avisos[0].kind, 1);
  EXPECT_EQ(servico.avisos[0].text, QStringLiteral("Não foi possível abrir a ajuda do tópico 7."));

  // A page the desktop cannot show is reported the same way.
  servico.abre = false;
  servico.help(nullptr, 120, QStringLiteral("CVQvtHelp"));
  EXPECT_EQ(servico.avisos.size(), 2);
}

TEST(DialogServiceTest, InstallReplacesAndRestoresTheCurrentService) {
  Registo a;
  DialogService &padrao = DialogService::current();
  DialogService *antes = DialogService::install(&a);
  EXPECT_EQ(&DialogService::current(), &a);
  EXPECT_EQ(DialogService::install(antes), &a);
  EXPECT_EQ(&DialogService::current(), &padrao);
}

} // namespace

namespace {

TEST(StandardDialogsTest, WithoutAScreenNothingWaitsForAnAnswer) {
  // Nobody can answer a modal dialog on the offscreen platform: the question
  // is answered No and the error acknowledged, at once.
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  StandardDialogs standard;
  MessageRequest pergunta;
  pergunta.text = QStringLiteral("Deseja continuar?");
  pergunta.kind = 3;
  EXPECT_FALSE(standard.message(pergunta));
  ErrorRequest erro;
  erro.message = QStringLiteral("FALHA AO GRAVAR");
  erro.mode = 1;
  EXPECT_FALSE(standard.error(erro));
}

} // namespace

// A dialog with no owner, and every error report, go over the main window
// even while another top-level window is the active one.
TEST(StandardDialogsOwnerTest, NoOwnerMeansTheMainWindowOnceThereIsOne) {
  QWidget outra;
  outra.show();
  QApplication::setActiveWindow(&outra);
  StandardDialogs::setMainWindow(nullptr);
  EXPECT_EQ(StandardDialogs::ownerOf(nullptr), QApplication::activeWindow());
  {
    QWidget principal;
    QWidget filho(&principal);
    StandardDialogs::setMainWindow(&principal);
    EXPECT_EQ(StandardDialogs::ownerOf(nullptr), &principal);
    EXPECT_EQ(StandardDialogs::ownerOf(&filho), &principal);
    EXPECT_EQ(StandardDialogs::ownerOf(&outra), &outra);
  }
  // A main window that has gone leaves the active window as the owner.
  EXPECT_EQ(StandardDialogs::ownerOf(nullptr), QApplication::activeWindow());
}
