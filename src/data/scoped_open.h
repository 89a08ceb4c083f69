#pragma once

#include "data/query.h"

// Opens a dataset for the time a window that reads it is shown, and closes it afterwards, also
// when the window's handler ends in an error.
class ScopedOpen {
public:
    explicit ScopedOpen(Query& query) : query_(query) { query_.open(); }
    ~ScopedOpen() { query_.close(); }
    ScopedOpen(const ScopedOpen&) = delete;
    ScopedOpen& operator=(const ScopedOpen&) = delete;

private:
    Query& query_;
};
