#pragma once

#include "data/connection.h"
#include "data/decimal.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class DataGrid;
class Query;

inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString().toStdString(); }
inline Decimal dec(const char* text) { return *Decimal::parse(text); }

// Each test makes its own orders, lines and items, so that suites running at the same time on
// the same database never see each other's rows.
class WarehouseTest : public ::testing::Test {
protected:
    static constexpr long long RawMaterials = 6;   // warehouses (departments of type 2)
    static constexpr long long Paints = 8;
    static constexpr long long Supplier = 1;
    static constexpr long long Kilogram = 2;
    static const QColor Pale;

    void SetUp() override;
    void TearDown() override;

    // A document number no other test run uses.
    static QString uniqueNumber();
    // kind: 2 material (the default), 0 finished product.
    long long newItem(int kind = 2);
    long long newOrder(long long warehouse = RawMaterials, const QString& number = uniqueNumber());
    long long newLine(long long order, long long item, const QString& quantity, const QString& price,
                      bool accepted = false);

    struct StockRow {
        int rows = 0;
        Decimal count;
        Decimal price;
    };
    StockRow stockOf(long long warehouse, long long item);
    QString value(const QString& sql, const QVariant& id);   // first column; the SQL reads :id

    // The order list open as "Приход" leaves it, on the given order.
    void openOrders(long long order);
    // The lines window of the current order, as the order list opens it.
    void openLines(long long order);
    static QColor rowColour(DataGrid* grid, int recNo);

    std::unique_ptr<Connection> db;
};
