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
    enum class Kind { Integer, Decimal, Float, Iso, Text };
    Kind kind = Kind::Text;
    bool descending = false;
    const PGresult* result = nullptr;
    int column = 0;
    std::vector<unsigned char> nulls;
    std::vector<long long> integers;
    std::vector<Decimal> decimals;
    std::vector<double> floats;
    std::u16string text;              // collation keys of all rows, back to back
    std::vector<unsigned> offsets;    // key of row r is text[offsets[r], offsets[r+1])

    std::u16string_view key(int row) const
    {
        return std::u16string_view(text).substr(offsets[row], offsets[row + 1] - offsets[row]);
    }

    int compare(int a, int b) const
    {
        if (nulls[a] || nulls[b]) return int(nulls[b]) - int(nulls[a]);  // nulls first
        switch (kind) {
        case Kind::Integer: return integers[a] < integers[b] ? -1 : integers[a] > integers[b];
        case Kind::Decimal: return decimals[a] < decimals[b] ? -1 : decimals[b] < decimals[a];
        case Kind::Float: return floats[a] < floats[b] ? -1 : floats[a] > floats[b];
        case Kind::Iso: return std::strcmp(PQgetvalue(result, a, column), PQgetvalue(result, b, column));
        case Kind::Text: {
            const int c = key(a).compare(key(b));
            if (c != 0) return c;
            // Same letters: letter case decides.
            return compareCaseTie(PQgetvalue(result, a, column), PQgetvalue(result, b, column));
        }
        }
        return 0;
    }
};

SortColumn prepare(const Query& query, int column, bool descending)
{
    SortColumn s;
    s.descending = descending;
    s.result = query.result();
    s.column = column;
    const int rows = query.physicalRowCount();
    const FieldType type = query.fieldType(column);
    s.nulls.resize(rows);
    for (int r = 0; r < rows; ++r) s.nulls[r] = PQgetisnull(s.result, r, column) ? 1 : 0;

    auto fieldAt = [&](int r) { return Field(s.result, r, column, type); };
    if (isIntegerType(type)) {
        s.kind = SortColumn::Kind::Integer;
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
        s.kind = SortColumn::Kind::Text;
        s.offsets.resize(rows + 1);
        for (int r = 0; r < rows; ++r) {
            s.offsets[r] = static_cast<unsigned>(s.text.size());
            appendRussianKey(PQgetvalue(s.result, r, column), PQgetlength(s.result, r, column), s.text);
        }
        s.offsets[rows] = static_cast<unsigned>(s.text.size());
    }
    return s;
}

}  // namespace

std::vector<int> sortedRows(const Query& query, const QString& sortText)
{
    std::vector<SortColumn> columns;
    for (const QString& item : sortText.split(',', Qt::SkipEmptyParts)) {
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
        return a < b;
    };

    const SortColumn& head = columns.front();
    if (head.kind != SortColumn::Kind::Text) {
        std::sort(rows.begin(), rows.end(), less);
        return rows;
    }
    // Text first: compare the first four key units as one number before the whole keys.
    struct Entry {
        unsigned long long prefix;
        int row;
    };
    std::vector<Entry> entries(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        unsigned long long p = 0;
        if (!head.nulls[r]) {
            const auto k = head.key(r);
            p = 1;  // non-null above null
            for (size_t j = 0; j < 3; ++j) p = (p << 16) | (j < k.size() ? k[j] : 0);
            p = (p << 13) | (k.size() > 3 ? std::min<unsigned>(k[3] >> 3, 0x1FFF) : 0);
        }
        entries[i] = {head.descending ? ~p : p, r};
    }
    std::sort(entries.begin(), entries.end(), [&less](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return less(a.row, b.row);
    });
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = entries[i].row;
    return rows;
}
