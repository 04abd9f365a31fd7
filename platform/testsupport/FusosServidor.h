#pragma once
// The server's day apart from the workstation's: on the server engine the
// session's time zone is set to two zones 26 hours apart (UTC+14, then
// UTC-12), whose days cannot both be the workstation's, and `corpo` runs in
// each with the server's day as it then stands ("yyyy-MM-dd"); the session's
// zone is set back afterwards. On SQLite, which has no server, nothing runs.
#include "platform/db/DbConnection.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace testdb {

inline void EmFusosDistantes(DbConnection &cn, const std::function<void(const QString &diaServidor)> &corpo) {
  if (!cn.dialect().isPostgres())
    return;
  for (const char *fuso : {"Etc/GMT-14", "Etc/GMT+12"}) {
    ASSERT_TRUE(cn.exec(QStringLiteral("SET TIME ZONE '%1'").arg(QLatin1String(fuso)))) << cn.lastError().toStdString();
    const QString dia = cn.scalar(QStringLiteral("SELECT ") + cn.dialect().currentDateText()).toString().left(10);
    SCOPED_TRACE(fuso);
    corpo(dia);
  }
  EXPECT_TRUE(cn.exec(QStringLiteral("SET TIME ZONE DEFAULT")));
}

} // namespace testdb
