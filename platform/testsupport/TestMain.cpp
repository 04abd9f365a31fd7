// GoogleTest entry of every test executable: a QApplication (offscreen in
// `make test`) so that windows and dialogs can be driven, and a fixed locale
// and time zone so that formats do not depend on the machine; the catalogues
// of the folders it links.
#include "ScriptedDialogs.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/widgets/TraducoesQt.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The brief printer says nothing of the order: a shuffled run names its seed
// (and its shard), so that a failure that depends on the order can be run
// again as it was.
class SementeVisivel : public ::testing::EmptyTestEventListener {
  void OnTestIterationStart(const ::testing::UnitTest &unit, int) override {
    if (!GTEST_FLAG_GET(shuffle))
      return;
    std::printf("Shuffled: --gtest_shuffle --gtest_random_seed=%d", unit.random_seed());
    const QByteArray shards = qgetenv("GTEST_TOTAL_SHARDS");
    if (!shards.isEmpty())
      std::printf(" (GTEST_SHARD_INDEX=%s GTEST_TOTAL_SHARDS=%s)", qgetenv("GTEST_SHARD_INDEX").constData(),
                  shards.constData());
    std::printf("\n");
    std::fflush(stdout);
  }
};

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("TZ", "Europe/Lisbon");
  // Qt's system locale as the program names it at start, whatever the machine's.
  TraducoesQt::PreparaAmbiente(QStringLiteral("pt_PT"));
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  // Settings, data and logs of a test run go to a folder of its own.
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qv-home-XXXXXX"));
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QuorventTest"));
  QCoreApplication::setApplicationName(QStringLiteral("QuorventTest"));
  // Qt's own dialogs in Portuguese, as the program installs them at start.
  TraducoesQt::Instala(QLocale());
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SementeVisivel);
  // The schema of every folder the test program links, registered once, as
  // the program's start-up registers it: no test depends on another having
  // opened a window first.
  SchemaCatalogue::registerModules();
  // No test may meet a dialog it did not script: an unexpected question or
  // error fails the test instead of being answered behind its back.
  ScriptedDialogs guard;
  return RUN_ALL_TESTS();
}
