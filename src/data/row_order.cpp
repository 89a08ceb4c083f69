/*
 * Orders a query's physical rows by a sort text such as "date_in DESC, id": each named column is
 * first read into a SortColumn as integers, Decimals, doubles, raw ISO text or Russian collation
 * ranks, with a null flag per row. Rows are then ordered by std::sort with the row number as last
 * tie-break, or, for a single text column, by a counting sort over its ranks; both keep the server
 * order among equal keys.
 */
#include "data/row_order.h"

#include "data/db_error.h"
#include "data/query.h"
#include "data/russian_collation.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

// The values of one sort column, prepared once so that comparisons are cheap.
struct SortColumn {
    enum class Kind { Integer, Decimal, Float, Iso };
    Kind kind = Kind::Integer;
    bool descending = false;
    bool ranked = false;              // integers hold dense ranks 0..n-1
    const PGresult* result = nullptr;
    int column = 0;
    std::vector<unsigned char> nulls;
    std::vector<long long> integers;  // values, or ranks of text in collation order
    std::vector<Decimal> decimals;
    std::vector<double> floats;

    int compare(int a, int b) const
    {
        // A null against a value gives -1 when a is the null: nulls sort first ascending, and the
        // descending flip puts them last.
        if (nulls[a] || nulls[b]) return int(nulls[b]) - int(nulls[a]);  // nulls first
        switch (kind) {
        // Each branch yields -1, 0 or 1.
        case Kind::Integer: return integers[a] < integers[b] ? -1 : integers[a] > integers[b];
        case Kind::Decimal: return decimals[a] < decimals[b] ? -1 : decimals[b] < decimals[a];
        case Kind::Float: return floats[a] < floats[b] ? -1 : floats[a] > floats[b];
        case Kind::Iso: return std::strcmp(PQgetvalue(result, a, column), PQgetvalue(result, b, column));
        }
        return 0;
    }
};

// Ranks of a text column in Russian collation order: equal texts share a rank, so that the
// final sort compares whole numbers only.
std::vector<long long> collationRanks(const PGresult* result, int column, int rows)
{
    std::string keys;
    // Every row's key is appended to one string; offsets[r] to offsets[r + 1] delimits row r's
    // key.
    std::vector<unsigned> offsets(rows + 1);
    for (int r = 0; r < rows; ++r) {
        offsets[r] = static_cast<unsigned>(keys.size());
        appendRussianKey(PQgetvalue(result, r, column), PQgetlength(result, r, column), keys);
    }
    offsets[rows] = static_cast<unsigned>(keys.size());
    auto key = [&](int r) { return std::string_view(keys).substr(offsets[r], offsets[r + 1] - offsets[r]); };

    // The first eight key bytes as one number settle most comparisons.
    struct Entry {
        unsigned long long prefix;
        int row;
    };
    std::vector<Entry> entries(rows);
    for (int r = 0; r < rows; ++r) {
        const std::string_view k = key(r);
        unsigned long long p = 0;
        // Shorter keys are padded with zero bytes, so an equal prefix need not mean equal keys;
        // the comparator then compares the whole keys.
        for (size_t j = 0; j < 8; ++j) p = (p << 8) | (j < k.size() ? static_cast<unsigned char>(k[j]) : 0);
        entries[r] = {p, r};
    }
    std::sort(entries.begin(), entries.end(), [&key](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return key(a.row) < key(b.row);
    });
    std::vector<long long> ranks(rows);
    long long rank = 0;
    for (int i = 0; i < rows; ++i) {
        // The rank rises only where a key differs from the one before it in sorted order, so ranks
        // are dense: keys a, a, b get 0, 0, 1.
        if (i > 0 && (entries[i].prefix != entries[i - 1].prefix || key(entries[i].row) != key(entries[i - 1].row)))
            ++rank;
        ranks[entries[i].row] = rank;
    }
    return ranks;
}

SortColumn prepare(const Query& query, int column, bool descending)
{
    SortColumn s;
    s.descending = descending;
    s.result = query.result();
    s.column = column;
    const int rows = query.physicalRowCount();
    const FieldType type = query.fieldType(column);
    s.nulls.resize(rows);
    // Values are read for null rows too; compare checks the null flags before them.
    for (int r = 0; r < rows; ++r) s.nulls[r] = PQgetisnull(s.result, r, column) ? 1 : 0;

    auto fieldAt = [&](int r) { return Field(s.result, r, column, type); };
    if (isIntegerType(type)) {
        s.integers.resize(rows);
        for (int r = 0; r < rows; ++r) s.integers[r] = fieldAt(r).asInt64();
    } else if (isDecimalType(type)) {
        s.kind = SortColumn::Kind::Decimal;
        s.decimals.resize(rows);
        for (int r = 0; r < rows; ++r) s.decimals[r] = fieldAt(r).asDecimal();
    } else if (type == FieldType::Float) {
        s.kind = SortColumn::Kind::Float;
        s.floats.resize(rows);
        for (int r = 0; r < rows; ++r) s.floats[r] = fieldAt(r).asDouble();
    } else if (type == FieldType::Date || type == FieldType::Timestamp) {
        s.kind = SortColumn::Kind::Iso;  // ISO text orders as the dates do
    } else {
        // Text and every other type sort by collation rank.
        s.integers = collationRanks(s.result, column, rows);
        s.ranked = true;
    }
    return s;
}

}  // namespace

std::vector<int> sortedRows(const Query& query, const QString& sortText)
{
    std::vector<SortColumn> columns;
    for (const QString& item : sortText.split(',', Qt::SkipEmptyParts)) {
        // The first word names the field; a second word DESC, in any case, makes it descending,
        // anything else ascending.
        const QStringList words = item.simplified().split(' ');
        const int column = query.fieldIndex(words.value(0));
        if (column < 0) throw DbError(QObject::tr("Поле '%1' не найдено").arg(words.value(0)));
        const bool descending = words.size() > 1 && words[1].compare("DESC", Qt::CaseInsensitive) == 0;
        columns.push_back(prepare(query, column, descending));
    }

    std::vector<int> rows(query.physicalRowCount());
    std::iota(rows.begin(), rows.end(), 0);
    if (columns.empty()) return rows;

    // Rows with equal keys keep their server order.
    auto less = [&columns](int a, int b) {
        for (const SortColumn& c : columns) {
            const int r = c.compare(a, b);
            if (r != 0) return c.descending ? r > 0 : r < 0;
        }
        // The row-number tie-break makes this a strict total order, so the unstable std::sort
        // still keeps server order among equal keys.
        return a < b;
    };

    const SortColumn& only = columns.front();
    if (columns.size() == 1 && only.ranked) {
        // One text column: bucket the rows by rank, which keeps the server order within a rank.
        const int n = static_cast<int>(rows.size());
        std::vector<int> start(n + 2, 0);
        // Bucket 0 counts nulls and bucket rank + 1 counts rows of that rank; dense ranks below n
        // need no more than n + 1 buckets.
        for (int r = 0; r < n; ++r) ++start[only.nulls[r] ? 0 : only.integers[r] + 1];
        std::vector<int> bucketOrder(n + 1);  // null bucket first ascending, last descending
        std::iota(bucketOrder.begin(), bucketOrder.end(), 0);
        // Descending reverses the buckets, not the rows within them, matching the ascending
        // tie-break of less.
        if (only.descending) std::reverse(bucketOrder.begin(), bucketOrder.end());
        std::vector<int> offset(n + 1, 0);
        int pos = 0;
        for (int b : bucketOrder) {
            offset[b] = pos;
            pos += start[b];
        }
        // e.g. ranks 1, 0, null, 0 for rows 0..3: counts 1, 2, 1 give offsets 0, 1, 3, and the
        // rows land as 2, 1, 3, 0.
        for (int r = 0; r < n; ++r) rows[offset[only.nulls[r] ? 0 : only.integers[r] + 1]++] = r;
        return rows;
    }
    std::sort(rows.begin(), rows.end(), less);
    return rows;
}
