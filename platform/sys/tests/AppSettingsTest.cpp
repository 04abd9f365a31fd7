#include "platform/sys/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
  void SetUp() override { QDir(AppSettings::folder()).removeRecursively(); }
  void TearDown() override { QDir(AppSettings::folder()).removeRecursively(); }
};

TEST_F(AppSettingsTest, ValuesComeBackByApplicationSectionAndKey) {
  // Nothing stored yet: the caller's default, and no file is made by reading.
  EXPECT_EQ(AppSettings::GetSetting("APP_CV_004", "ADODB", "ConnectionTimeout", "45"), "45");
  EXPECT_FALSE(QFileInfo::exists(AppSettings::fileName("APP_CV_004")));

  const QStringList values = {"30",
                              "",
                              "Provider=SQLite;Data Source=/dados/a,b;User ID=x",
                              "  espaços  ",
                              "ação; \"aspas\" = 1",
                              "linha1\nlinha2"};
  for (const QString &v : values) {
    ASSERT_TRUE(AppSettings::SaveSetting("APP_CV_004", "ADODB", "CommandTimeout", v));
    EXPECT_EQ(AppSettings::GetSetting("APP_CV_004", "ADODB", "CommandTimeout", "x"), v) << v.toStdString();
  }
  // The same key in another section or application is another setting; each
  // application has its own file.
  ASSERT_TRUE(AppSettings::SaveSetting("QVT2000", "Settings", "CommandTimeout", "7"));
  EXPECT_EQ(AppSettings::GetSetting("APP_CV_004", "PRINT", "CommandTimeout", "d"), "d");
  EXPECT_EQ(AppSettings::GetSetting("QVT2000", "Settings", "CommandTimeout"), "7");
  EXPECT_TRUE(QFileInfo::exists(AppSettings::fileName("APP_CV_004")));
  EXPECT_TRUE(QFileInfo::exists(AppSettings::fileName("QVT2000")));
  EXPECT_TRUE(AppSettings::fileName("QVT2000").startsWith(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Quorvent/"));
}

TEST_F(AppSettingsTest, NamesWithSlashesStayOneKey) {
  ASSERT_TRUE(AppSettings::SaveSetting("QVT2000", "News/2024", "a/b\\c", "1"));
  EXPECT_EQ(AppSettings::GetSetting("QVT2000", "News/2024", "a/b\\c"), "1");
  EXPECT_EQ(AppSettings::GetAllSettings("QVT2000", "News/2024"), QStringList{"a_b_c"});
}

TEST_F(AppSettingsTest, DeleteRemovesKeyOrSection) {
  AppSettings::SaveSetting("APP_CV_004", "NEW", "Ecra", "1");
  AppSettings::SaveSetting("APP_CV_004", "NEW", "Outra", "2");
  AppSettings::SaveSetting("APP_CV_004", "FUNDO", "Ecra", "3");
  ASSERT_TRUE(AppSettings::DeleteSetting("APP_CV_004", "NEW", "Ecra"));
  EXPECT_EQ(AppSettings::GetSetting("APP_CV_004", "NEW", "Ecra", "-"), "-");
  EXPECT_EQ(AppSettings::GetSetting("APP_CV_004", "NEW", "Outra"), "2");
  ASSERT_TRUE(AppSettings::DeleteSetting("APP_CV_004", "NEW"));
  EXPECT_TRUE(AppSettings::GetAllSettings("APP_CV_004", "NEW").isEmpty());
  EXPECT_EQ(AppSettings::GetSetting("APP_CV_004", "FUNDO", "Ecra"), "3");
  // Deleting what is not there is no failure.
  EXPECT_TRUE(AppSettings::DeleteSetting("NAO_EXISTE", "X", "Y"));
}

TEST_F(AppSettingsTest, HandTypedListIsReadAsText) {
  QDir().mkpath(AppSettings::folder());
  QFile f(AppSettings::fileName("QVT2000"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Settings]\nLigacao=a,b,c\n");
  f.close();
  EXPECT_EQ(AppSettings::GetSetting("QVT2000", "Settings", "Ligacao"), "a,b,c");
}

TEST_F(AppSettingsTest, UnwritableFolderGivesPortugueseMessage) {
  // The settings folder is a file: nothing can be written below it.
  QDir().mkpath(QFileInfo(AppSettings::folder()).absolutePath());
  QFile blocker(AppSettings::folder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QString err;
  EXPECT_FALSE(AppSettings::SaveSetting("QVT2000", "Settings", "x", "1", &err));
  EXPECT_TRUE(err.startsWith("Não foi possível")) << err.toStdString();
  QFile::remove(AppSettings::folder());
}

TEST_F(AppSettingsTest, InstallationFolderAndKeys) {
  EXPECT_EQ(AppSettings::installationFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  ASSERT_TRUE(AppSettings::setInstallationFolder("/srv/quorvent"));
  EXPECT_EQ(AppSettings::installationFolder(), "/srv/quorvent");
  // A blank value falls back to the data folder rather than the working folder.
  ASSERT_TRUE(AppSettings::setInstallationFolder("  "));
  EXPECT_EQ(AppSettings::installationFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

  EXPECT_EQ(AppSettings::installationKey("ChaveEnvio", "abc"), "abc");
  ASSERT_TRUE(AppSettings::setInstallationKey("ChaveEnvio", "xyz"));
  EXPECT_EQ(AppSettings::installationKey("ChaveEnvio", "abc"), "xyz");
  EXPECT_EQ(QFile::permissions(AppSettings::fileName("Quorvent")) &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
}

} // namespace
