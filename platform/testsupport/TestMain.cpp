// GoogleTest entry of every test executable: a QApplication (offscreen in
// `make test`) so that windows and dialogs can be driven, and a fixed locale
// and time zone so that formats do not depend on the machine; the catalogues
// of the folders it links.
#include "ScriptedDialogs.h"
#include "platform/db/SchemaCatalogue.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("TZ", "Europe/Lisbon");
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  // Settings, data and logs of a test run go to a folder of its own.
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qv-home-XXXXXX"));
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QuorventTest"));
  QCoreApplication::setApplicationName(QStringLiteral("QuorventTest"));
  ::testing::InitGoogleTest(&argc, argv);
  // The schema of every folder the test program links, registered once, as
  // the program's start-up registers it: no test depends on another having
  // opened a window first.
  SchemaCatalogue::registerModules();
  // No test may meet a dialog it did not script: an unexpected question or
  // error fails the test instead of being answered behind its back.
  ScriptedDialogs guard;
  return RUN_ALL_TESTS();
}
