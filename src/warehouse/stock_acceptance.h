#pragma once

#include "data/decimal.h"

#include <QVariant>

class Connection;

// A receipt line on its way into stock, with the warehouse of its order.
struct ReceiptLine {
    long long id = 0;
    long long warehouse = 0;   // the order's id_department
    long long item = 0;        // id_gds
    Decimal quantity;          // cnt_gds
    QVariant price;            // Decimal, or invalid for a line without a price
};

// Takes a line into stock as one transaction: marks it accepted while it is not, then adds its
// quantity to the stock row of (warehouse, item), or creates that row with the line's price.
// Returns false, changing nothing, when the line is accepted already (another workstation was
// quicker). Throws DbError; a failure leaves neither the mark nor the stock change behind.
bool acceptIntoStock(Connection& connection, const ReceiptLine& line);
