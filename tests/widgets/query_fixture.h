#pragma once

#include "data/connection.h"
#include "data/query.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <memory>

// One connection to the test server per suite; queries are built from VALUES lists and
// generate_series, so they need no table.
class QueryFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { connection_ = test_db::open(); }
    static void TearDownTestSuite() { connection_.reset(); }

    static std::unique_ptr<Query> openQuery(const QString& sql)
    {
        auto query = std::make_unique<Query>(connection_.get());
        query->setSql(sql);
        query->open();
        return query;
    }

    static inline std::unique_ptr<Connection> connection_;
};
