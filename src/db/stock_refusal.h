#pragma once

#include "data/db_error.h"

// The database refuses to book or write off more of a material than the stock gives (a
// booking beyond the free and reserved quantity, an acceptance the stock cannot cover) with
// this SQLSTATE, check_violation.
inline bool isStockShortage(const DbError& error) { return error.sqlState() == QLatin1String("23514"); }
