#pragma once

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/command.h"
#include "data/connection.h"
#include "data/query.h"
#include "support/app_fixture.h"
#include "support/test_db.h"
#include "widgets/data_grid.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

// Every window of the client over the test database; rows are prepared and checked through
// a connection of the test's own. Captions carry a tag unique to this run, because other
// suites work on the same tables at the same time.
class RefbooksTest : public ::testing::Test {
protected:
    using Params = std::initializer_list<std::pair<const char*, QVariant>>;

    static void SetUpTestSuite() { app_fixture::ensureWindows(); }

    void SetUp() override
    {
        db = test_db::open();
        dm().DecimalDelim = ".";
    }

    static TDataModule6& dm() { return app_fixture::dataModule(); }

    // A caption no other test or suite uses: "<base> <tag>".
    static QString unique(const QString& base)
    {
        static int counter = 0;
        return QStringLiteral("%1 %2x%3").arg(base).arg(QCoreApplication::applicationPid()).arg(++counter);
    }

    // Runs a statement on the test's connection; "returning id" gives the id.
    long long exec(const QString& sql, Params params = {})
    {
        Command command(db.get());
        command.setSql(sql);
        for (const auto& [name, value] : params) command.setParam(name, value);
        if (sql.contains("returning", Qt::CaseInsensitive)) return command.executeReturningId();
        return command.execute();
    }

    // The first column of the first row (an invalid QVariant when there is none).
    QVariant scalar(const QString& sql, Params params = {})
    {
        Query query(db.get());
        query.setSql(sql);
        for (const auto& [name, value] : params) query.setParam(name, value);
        query.open();
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }

    long long count(const QString& sql, Params params = {}) { return scalar(sql, params).toLongLong(); }

    // What the grid shows in a cell (0-based visible row).
    static QString cell(const DataGrid* grid, int row, int column)
    {
        return grid->model()->data(grid->model()->index(row, column)).toString();
    }

    // Texts of one field over the visible rows of a dataset.
    static QStringList column(Query& dataset, const QString& field)
    {
        QStringList texts;
        const int index = dataset.fieldIndex(field);
        for (int row = 0; row < dataset.recordCount(); ++row) texts << dataset.fieldAt(row, index).asString();
        return texts;
    }

    std::unique_ptr<Connection> db;
    DialogsRecorder dialogs;
};
