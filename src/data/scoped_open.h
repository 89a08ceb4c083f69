#pragma once

#include "data/query.h"

// Opens a dataset for the time a window that reads it is shown, and closes it afterwards, also
// when the window's handler ends in an error. Given a sort, the list opens sorted with the
// first row of that order current, as a freshly opened list starts at its top row.
class ScopedOpen {
public:
    explicit ScopedOpen(Query& query, const QString& sort = QString()) : query_(query)
    {
        query_.open();
        if (sort.isEmpty()) return;
        try {
            query_.setSort(sort);
        } catch (...) {
            query_.close();
            throw;
        }
        query_.first();
    }
    ~ScopedOpen() { query_.close(); }
    ScopedOpen(const ScopedOpen&) = delete;
    ScopedOpen& operator=(const ScopedOpen&) = delete;

private:
    Query& query_;
};
