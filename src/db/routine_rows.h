#pragma once

#include "data/decimal.h"

#include <QString>

// Rows returned by the server routines the client calls.

// A material that may be booked on a shift record.
struct MaterialChoice {
    long long id = 0;
    QString caption;
    bool isColor = false;
};

// The stock caption and quantity of a material for a shift record: free, or reserved.
struct MaterialRemainder {
    QString caption;
    Decimal quantity;
};

// A consignment of a material (the receipt line it came with).
struct Consignment {
    long long id = 0;
    QString caption;
    QString stockCaption;
    QString fullCaption;
};

// A requisition line asking for goods in a colour, with the quantity still needed.
struct RequisitionLine {
    long long id = 0;
    long long docId = 0;
    Decimal quantityNeeded;
};

// A row of a view or routine keyed by id with a caption.
struct CaptionedRow {
    long long id = 0;
    QString caption;
};
