// The age of a database's last backup: the newest file of that database in
// the installation's backup folder, or the database's creation when it has none.
#include "AnoNovoFixture.h"
#include "Cls2019DataBase.h"
#include "cls2019Backup.h"
#include "core/RotinasLigacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class BackupTest : public AnoNovoBase {
protected:
  void SetUp() override {
    AnoNovoBase::SetUp();
    if (!conn)
      return;
    ASSERT_TRUE(instalacao.isValid());
    sessao.PastaInstalacao = instalacao.path();
    QDir(instalacao.path()).mkdir(QStringLiteral("copias"));
    pasta = instalacao.filePath(QStringLiteral("copias"));
    QFile f(instalacao.filePath(QStringLiteral("BackupCV.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pasta.toUtf8() + "\r\n");
  }
  void copia(const QString &nome, const QDateTime &quando) {
    QFile f(QDir(pasta).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("copia");
    f.flush(); // the write must not touch the time set below
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
  }
  QString ligacao() const { return testdb::connectionString(engine(), dbName); }

  QTemporaryDir instalacao;
  QString pasta;
};

TEST_P(BackupTest, NeverBackedUpIsAgedFromCreation) {
  const QDate hoje = testdb::relogio().hoje(); // the day the database was made
  cls2019Backup b;
  ASSERT_TRUE(b.GetInfoBackup(ligacao(), hoje)) << b.Mensagem().toStdString();
  EXPECT_TRUE(b.DataBackupCreate());
  EXPECT_EQ(b.DataBackup(), hoje);
  EXPECT_EQ(b.BackupDias(), 0); // a new installation is not held up
  EXPECT_TRUE(b.BackupInfo().startsWith(QStringLiteral("Criada em :") + hoje.toString(QStringLiteral("yyyy-MM-dd"))))
      << b.BackupInfo().toStdString();
  EXPECT_EQ(b.Erro(), 0);
  // Ten days on, it is ten days old.
  ASSERT_TRUE(b.GetInfoBackup(ligacao(), hoje.addDays(10)));
  EXPECT_EQ(b.BackupDias(), 10);
}

TEST_P(BackupTest, NewestFileOfTheDatabaseInTheBackupFolder) {
  const QDate hoje = QDate::currentDate();
  copia(dbName + QStringLiteral("_antiga.bak"), QDateTime(hoje.addDays(-40), QTime(10, 0)));
  copia(dbName + QStringLiteral("_recente.bak"), QDateTime(hoje.addDays(-1), QTime(23, 59)));
  copia(QStringLiteral("zz_outra_base.bak"), QDateTime(hoje, QTime(0, 1)));
  cls2019Backup b;
  ASSERT_TRUE(b.GetInfoBackup(ligacao(), hoje)) << b.Mensagem().toStdString();
  EXPECT_FALSE(b.DataBackupCreate());
  EXPECT_EQ(b.BackupDias(), 1);
  EXPECT_EQ(b.BackupInfo(), QStringLiteral("Última cópia :") + hoje.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) +
                                QStringLiteral(" 23:59:00"))
      << "the date text as read";
  // A copy dated ahead of this computer's clock is aged too.
  ASSERT_TRUE(b.GetInfoBackup(ligacao(), hoje.addDays(-3)));
  EXPECT_EQ(b.BackupDias(), 2);

  Cls2019DataBase f;
  ASSERT_TRUE(f.ObterDados(ligacao(), 240, 240, QString())) << f.Mensagem().toStdString();
  EXPECT_EQ(f.DataBackup(), hoje.addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 23:59:00"));
  EXPECT_EQ(QFileInfo(f.FicheiroBackup()).fileName(), dbName + QStringLiteral("_recente.bak"));
}

TEST_P(BackupTest, UnreachableDatabaseIsAFailure) {
  cls2019Backup b;
  const QString lig = CV2004RotinasBase::LigacaoComBase(ligacao(), QStringLiteral("qv_nao_existe_bk"));
  EXPECT_FALSE(b.GetInfoBackup(lig, QDate::currentDate()));
  EXPECT_EQ(b.Erro(), -2);
  EXPECT_TRUE(b.Mensagem().startsWith(QStringLiteral("ERRO: "))) << b.Mensagem().toStdString();
  EXPECT_FALSE(conn->databaseExists(QStringLiteral("qv_nao_existe_bk")));
}

QV_INSTANTIATE_DB_TEST(BackupTest);
