#pragma once

#include "data/decimal.h"

#include <QVariant>
#include <optional>

class Connection;

// A receipt line as it went into stock, with the warehouse of its order.
struct ReceiptLine {
    long long id = 0;
    long long warehouse = 0;   // the order's id_department
    long long item = 0;        // id_gds
    Decimal quantity;          // cnt_gds
    QVariant price;            // Decimal, or invalid for a line without a price
};

// Takes a line into stock as one transaction: marks it accepted while it is not, then adds its
// stored quantity to the stock row of (warehouse, item), or creates that row with the line's
// price. What is booked is the line as the database holds it when it is marked, never what a
// window showed earlier. Returns nothing, changing nothing, when the line is accepted already
// or gone (another workstation was quicker). Throws DbError; a failure leaves neither the mark
// nor the stock change behind.
std::optional<ReceiptLine> acceptIntoStock(Connection& connection, long long lineId);
