// The entry window over the group file, and the connection window that opens
// the main database for the log-in.
#include "Frm2004Entrada.h"
#include "frm2004ODBC.h"

#include "core/Sessao.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EntradaGrupo : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    sessao.PastaInstalacao = pasta.path();
    Sessao::definir(&sessao);
    Frm2004Entrada::Repor();
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    Frm2004Entrada::Repor();
  }
  void grupo(const QByteArray &texto) {
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("GrupoCV.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
  }
  static QStringList nomes(const Frm2004Entrada &f) {
    QStringList n;
    for (const auto &e : f.Entradas())
      n << e.first;
    return n;
  }
  static QListWidget *lista(Frm2004Entrada &f) { return f.findChild<QListWidget *>(QStringLiteral("LstEntradas")); }
  // Shows the window and waits for it to fill itself on the first tick of its
  // timer, however busy the machine.
  static void mostra(Frm2004Entrada &f) {
    f.show();
    EXPECT_TRUE(QTest::qWaitFor([&f] { return lista(f)->count() > 0; }, 10000));
  }
  QTemporaryDir pasta;
  Sessao sessao;
};

TEST_F(EntradaGrupo, CaptionLabelAndEntriesInFileOrder) {
  grupo(
      "LP=licenca\r\nAP=Bases de dados\r\nEP=Escolha a base\r\nBD=Lisboa=Provider=SQLite;Data Source=/a;DATABASE=L\r\n"
      "comentario\r\nBD=Porto=Provider=SQLite;Data Source=/b;DATABASE=P\r\nBD=Faro=Provider=SQLite;Data Source=/c\r\n");
  Frm2004Entrada f;
  mostra(f);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Bases de dados"));
  EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("LblEntrada"))->text(), QStringLiteral("Escolha a base"));
  EXPECT_EQ(nomes(f), (QStringList{QStringLiteral("Lisboa"), QStringLiteral("Porto"), QStringLiteral("Faro")}));
  EXPECT_EQ(lista(f)->count(), 3);
  EXPECT_EQ(lista(f)->currentRow(), 0);
  EXPECT_EQ(f.Entradas().at(1).second, QStringLiteral("Provider=SQLite;Data Source=/b;DATABASE=P"));
}

TEST_F(EntradaGrupo, LineKindsAndShortNames) {
  // Small letters count; a name of fewer than three characters runs to the
  // next "=" of the string; a line without a further "=" is left out.
  grupo("ap=Legenda\nbd=Norte=Provider=SQLite;Data Source=/n\nBD=AB=Provider=SQLite\nBD=semigual\n");
  Frm2004Entrada f;
  f.Preencher();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Legenda"));
  ASSERT_EQ(f.Entradas().size(), 2);
  EXPECT_EQ(f.Entradas().at(0),
            (QPair<QString, QString>{QStringLiteral("Norte"), QStringLiteral("Provider=SQLite;Data Source=/n")}));
  EXPECT_EQ(f.Entradas().at(1), (QPair<QString, QString>{QStringLiteral("AB=Provider"), QStringLiteral("SQLite")}));
}

TEST_F(EntradaGrupo, ChoiceIsKeptForTheNextShowing) {
  grupo("AP=Primeira\nBD=Um1=cs1\nBD=Dois=cs2\nBD=Tres=cs3\n");
  {
    Frm2004Entrada f;
    mostra(f);
    lista(f)->setCurrentRow(1);
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdSeleccionar")), Qt::LeftButton);
    EXPECT_FALSE(f.bSaida());
    EXPECT_FALSE(f.isVisible());
    // The hourglass from the choice until the window is unloaded.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Frm2004Entrada::myOBDC(), QStringLiteral("cs2"));
  EXPECT_EQ(Frm2004Entrada::myIndice(), 1);
  {
    // The caption stays from the earlier showing when the file has none now.
    grupo("BD=Um1=cs1\nBD=Dois=cs2\n");
    Frm2004Entrada f;
    mostra(f);
    EXPECT_EQ(lista(f)->currentRow(), 1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Primeira"));
    EXPECT_TRUE(f.findChild<QPushButton *>(QStringLiteral("cmdSeleccionar"))->isEnabled());
    f.close(); // the close box counts as leaving
    EXPECT_TRUE(f.bSaida());
  }
  {
    grupo("BD=Um1=cs1\n");
    Frm2004Entrada f;
    f.Preencher();
    EXPECT_EQ(lista(f)->currentRow(), 0);
  }
}

TEST_F(EntradaGrupo, EmptyOrMissingFileGivesAnEmptyList) {
  Frm2004Entrada::setmyOBDC(QStringLiteral("anterior"));
  Frm2004Entrada::setmyIndice(1);
  {
    Frm2004Entrada f;
    f.Preencher();
    EXPECT_EQ(lista(f)->count(), 0);
    f.Seleccionar();
    EXPECT_FALSE(f.bSaida());
  }
  EXPECT_EQ(Frm2004Entrada::myOBDC(), QStringLiteral("anterior"));
  // No entry selected: the position kept is none, and the next list opens at its first entry.
  EXPECT_EQ(Frm2004Entrada::myIndice(), -1);
  grupo("BD=Um1=cs1\nBD=Dois=cs2\n");
  Frm2004Entrada f;
  f.Preencher();
  EXPECT_EQ(lista(f)->currentRow(), 0);
}

class LigacaoPrincipal : public DbTest {};

TEST_P(LigacaoPrincipal, OpensTheMainConnectionOrSaysWhyNot) {
  Sessao sessao;
  Sessao::definir(&sessao);
  sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
  {
    frm2004ODBC f;
    f.show();
    QTRY_VERIFY(!f.isVisible());
    EXPECT_TRUE(f.bOk());
    auto c = f.AdoCn();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->databaseName(), dbName);
  }
  const QString inacessivel =
      engine() == DbEngine::PostgreSQL
          ? QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;DATABASE=x;UID=a;PWD=b")
          : QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=naoexiste").arg(testdb::sqliteFolder());
  frm2004ODBC f;
  f.setLigacao(inacessivel);
  f.show();
  auto *titulo = f.findChild<QLabel *>(QStringLiteral("lblTitulo"));
  QTRY_COMPARE(titulo->text(), QStringLiteral("Ligação não estabelecida!"));
  // The window waits for the user, with the provider's reason.
  EXPECT_TRUE(f.isVisible());
  // The provider's own description, as it came.
  auto *motivo = f.findChild<QLabel *>(QStringLiteral("lblErro"));
  EXPECT_FALSE(f.Erro().isEmpty());
  EXPECT_EQ(motivo->text(), f.Erro().trimmed());
  EXPECT_TRUE(motivo->isVisible());
  if (engine() == DbEngine::PostgreSQL) {
    EXPECT_TRUE(motivo->text().startsWith(QStringLiteral("NÃO FOI POSSÍVEL LIGAR AO SERVIDOR")))
        << motivo->text().toStdString();
  }
  EXPECT_TRUE(f.findChild<QLabel *>(QStringLiteral("lblDica"))->isVisible());
  QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.bOk());
  EXPECT_FALSE(f.AdoCn());
  Sessao::definir(nullptr);
}

QV_INSTANTIATE_DB_TEST(LigacaoPrincipal);

} // namespace
