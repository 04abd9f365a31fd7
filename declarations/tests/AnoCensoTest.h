#pragma once
// The base of the census tests on both engines: conn is a year database made
// from the catalogue, empty but for the standard rows.
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

class AnoCensoTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
  }
};
