/*
 * Runs the SQL with bound parameters through Connection into one libpq result and serves it as a
 * cursor: order_ lists physical rows in sort order, visible_ those the compiled filter passes,
 * current_ indexes visible_. open sets field types, starts a worker thread building a PrefixIndex
 * per text or other-typed column, and builds visible_; close and the destructor stop that worker
 * before freeing the result. Sort, filter and Filtered changes remember the current physical row
 * and restore it after rebuilding.
 */
#include "data/query.h"

#include "data/connection.h"
#include "data/db_error.h"
#include "data/filter_expr.h"
#include "data/prefix_index.h"
#include "data/row_order.h"

#include <libpq-fe.h>

#include <numeric>

Query::Query(Connection* connection, QObject* parent) : QObject(parent), connection_(connection) {}

Query::~Query()
{
    // The worker reads result_, so it is stopped and joined before PQclear; a still-joinable
    // std::thread at destruction would also terminate the program.
    stopIndexing();
    if (result_) PQclear(result_);
}

void Query::setSql(const QString& sql)
{
    close();
    sql_ = sql;
    parsed_ = parseNamedParameters(sql);
}

void Query::setParam(const QString& name, const QVariant& value) { params_.setValue(name, value); }

QVariant Query::param(const QString& name) const { return params_.value(name); }

void Query::open()
{
    if (isOpen()) return;
    if (!connection_) throw DbError(tr("Нет подключения к БД"));
    QList<QByteArray> values;
    QList<bool> nulls;
    QList<unsigned> types;
    params_.bind(parsed_.names, values, nulls, types);
    try {
        // result_ is set only when exec returns, so a thrown DbError leaves the query closed, with
        // the SQL text attached to the error.
        result_ = connection_->exec(parsed_.text, values, nulls, types, Connection::Statement::Reads);
    } catch (DbError& e) {
        e.setStatement(sql_);
        throw;
    }

    const int columns = PQnfields(result_);
    types_.resize(columns);
    prefixIndexes_.clear();
    // Sized before the worker starts, so the vector never reallocates while the worker writes its
    // slots; columns not indexed keep a null pointer.
    prefixIndexes_.resize(columns);
    std::vector<int> textColumns;
    for (int c = 0; c < columns; ++c) {
        types_[c] = fieldTypeOf(PQftype(result_, c), PQfmod(result_, c));
        if (types_[c] == FieldType::Text || types_[c] == FieldType::Other) textColumns.push_back(c);
    }
    startIndexing(std::move(textColumns));

    // A fresh read starts in the server's order; the filter stays.
    sort_.clear();
    order_.resize(PQntuples(result_));
    std::iota(order_.begin(), order_.end(), 0);
    compiledFilter_.reset();
    if (filtered_ && !filter_.isEmpty()) {
        try {
            compiledFilter_ = FilterExpr::compile(filter_, *this);
        } catch (...) {
            // close also stops the worker and frees the result, so a filter that fails to compile
            // leaves the query closed.
            close();
            throw;
        }
    }
    // -1 keeps no row: restoreCurrent makes the first visible row current, or none when no row
    // passes.
    rebuildVisible(-1);
}

void Query::close()
{
    if (!result_) return;
    stopIndexing();
    PQclear(result_);
    result_ = nullptr;
    types_.clear();
    prefixIndexes_.clear();
    order_.clear();
    visible_.clear();
    compiledFilter_.reset();
    sort_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    emit rowsReset();
    emit currentChanged(0);
}

void Query::refresh()
{
    // RecNo, not the physical row, is kept: the same position after the re-read, clamped to the
    // new count; 0 leaves open's first row current.
    const int keep = recNo();
    close();
    open();
    if (keep > 0) setRecNo(keep);
}

int Query::physicalRowCount() const { return result_ ? PQntuples(result_) : 0; }

int Query::fieldCount() const { return static_cast<int>(types_.size()); }

QString Query::fieldName(int column) const
{
    return result_ ? QString::fromUtf8(PQfname(result_, column)) : QString();
}

int Query::fieldIndex(const QString& name) const
{
    if (!result_) return -1;
    const int columns = fieldCount();
    for (int c = 0; c < columns; ++c)
        if (name.compare(QLatin1String(PQfname(result_, c)), Qt::CaseInsensitive) == 0) return c;
    // Non-ASCII names compare as UTF-8.
    for (int c = 0; c < columns; ++c)
        if (name.compare(QString::fromUtf8(PQfname(result_, c)), Qt::CaseInsensitive) == 0) return c;
    return -1;
}

FieldType Query::fieldType(int column) const { return types_.at(column); }

// Lists are filtered by what the user types into a text column. Visiting every string of a
// large result costs tens of milliseconds per column, too much for the open (the list waits
// for it) and for the first keystroke alike: a worker indexes the text columns while the list
// is shown, reading the result only, and a filter waits for it in the rare case it is first.
void Query::startIndexing(std::vector<int> textColumns)
{
    // With no text column or no rows no thread starts, so indexer_ stays unjoinable and
    // finishIndexing returns at once.
    if (textColumns.empty() || PQntuples(result_) == 0) return;
    indexer_ = std::thread([this, textColumns = std::move(textColumns)] {
        for (int c : textColumns) {
            // The flag is checked between columns only, so a stop waits for the column in
            // progress; the join orders the worker's writes, which is why a relaxed load suffices.
            if (stopIndexing_.load(std::memory_order_relaxed)) return;
            prefixIndexes_[c] = std::make_unique<PrefixIndex>(result_, c);
        }
    });
}

void Query::finishIndexing() const
{
    // prefixIndex calls this before reading: the join makes the worker's writes visible and ends
    // its access.
    if (indexer_.joinable()) indexer_.join();
}

void Query::stopIndexing()
{
    stopIndexing_ = true;
    finishIndexing();
    stopIndexing_ = false;
}

const PrefixIndex* Query::prefixIndex(int column) const
{
    // Out-of-range columns, including every column of a closed query, return null without waiting.
    if (column < 0 || column >= int(prefixIndexes_.size())) return nullptr;
    finishIndexing();
    return prefixIndexes_[column].get();
}

Field Query::field(int column) const
{
    if (current_ < 0 || column < 0 || column >= fieldCount()) return {};
    return Field(result_, visible_[current_], column, types_[column]);
}

Field Query::field(const QString& name) const
{
    const int column = fieldIndex(name);
    if (isOpen() && column < 0) throw DbError(tr("Поле '%1' не найдено").arg(name));
    return field(column);
}

Field Query::fieldAt(int visibleRow, int column) const
{
    return Field(result_, visible_[visibleRow], column, types_[column]);
}

void Query::setCurrent(int index, bool force)
{
    const int count = recordCount();
    if (count == 0) index = -1;
    else index = std::clamp(index, 0, count - 1);
    const bool changed = index != current_;
    current_ = index;
    // bof_ and eof_ are both true only for an empty list, so moving onto a row clears an edge flag
    // set by next or prior.
    bof_ = eof_ = count == 0;
    if (changed || force) emit currentChanged(recNo());
}

void Query::setRecNo(int recNo) { setCurrent(recNo - 1); }

void Query::first() { setCurrent(0); }

void Query::last() { setCurrent(recordCount() - 1); }

void Query::next()
{
    // At the last row next only sets eof_ and keeps the current row, so a loop that reads and then
    // calls next until eof() stops after the last row.
    if (current_ + 1 >= recordCount()) {
        eof_ = true;
        return;
    }
    setCurrent(current_ + 1);
}

void Query::prior()
{
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    setCurrent(current_ - 1);
}

bool Query::locate(const QString& fieldName, const QVariant& value, LocateOptions options)
{
    const int column = fieldIndex(fieldName);
    if (column < 0) throw DbError(tr("Поле '%1' не найдено").arg(fieldName));
    const FieldType type = types_[column];
    const int count = recordCount();
    const Qt::CaseSensitivity cs =
        options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;

    auto matchesAt = [&](int i) -> bool {
        const Field f = fieldAt(i, column);
        if (!value.isValid() || value.isNull()) return f.isNull();
        if (f.isNull()) return false;
        if (isIntegerType(type) || isDecimalType(type) || type == FieldType::Float) {
            // Numeric columns, floats included, compare as Decimal with the value parsed from its
            // text; text that does not parse matches no row.
            const auto wanted = Decimal::parse(value.toString());
            if (!wanted) return false;
            return f.asDecimal() == *wanted;
        }
        if (type == FieldType::Date) return f.asDate() == value.toDate();
        if (type == FieldType::Timestamp) return f.asDateTime() == value.toDateTime();
        const QString text = f.asString();
        const QString wanted = value.toString();
        return options.testFlag(PartialKey) ? text.startsWith(wanted, cs)
                                            : text.compare(wanted, cs) == 0;
    };
    for (int i = 0; i < count; ++i) {
        if (matchesAt(i)) {
            setCurrent(i);
            return true;
        }
    }
    return false;
}

void Query::setSort(const QString& sortText)
{
    if (!isOpen()) {
        sort_ = sortText;
        return;
    }
    // The current row is kept by physical number, so it stays current wherever the new order puts
    // it.
    const int keep = current_ >= 0 ? visible_[current_] : -1;
    if (sortText.trimmed().isEmpty()) {
        order_.resize(physicalRowCount());
        std::iota(order_.begin(), order_.end(), 0);
    } else {
        // sortedRows throws on an unknown field before order_ and sort_ are assigned, so a failed
        // sort changes nothing.
        order_ = sortedRows(*this, sortText);
    }
    sort_ = sortText;
    rebuildVisible(keep);
}

void Query::setFilter(const QString& filterText)
{
    if (filterText == filter_) return;
    // Computed before filter_ changes, as it compares the new text with the old.
    const bool refines = refinesFilter(filterText);
    std::unique_ptr<FilterExpr> compiled;
    if (isOpen() && filtered_ && !filterText.isEmpty())
        compiled = FilterExpr::compile(filterText, *this);  // throws before anything changes
    filter_ = filterText;
    // While closed or unfiltered only the text is kept; open or setFiltered compiles it.
    if (!isOpen() || !filtered_) return;
    const int keep = current_ >= 0 ? visible_[current_] : -1;
    compiledFilter_ = std::move(compiled);
    // refines implies an old compiled filter existed. visible_ is already in sort order, so the
    // narrowed list keeps that order.
    if (refines && compiledFilter_) {
        // A longer prefix only narrows the rows already shown: scan those alone.
        std::vector<int> narrowed;
        narrowed.reserve(visible_.size());
        for (int row : visible_)
            if (compiledFilter_->matches(row)) narrowed.push_back(row);
        visible_.swap(narrowed);
        emit rowsReset();
        restoreCurrent(keep);
        return;
    }
    rebuildVisible(keep);
}

void Query::setFiltered(bool on)
{
    if (on == filtered_) return;
    filtered_ = on;
    if (!isOpen()) return;
    const int keep = current_ >= 0 ? visible_[current_] : -1;
    compiledFilter_.reset();
    if (on && !filter_.isEmpty()) compiledFilter_ = FilterExpr::compile(filter_, *this);
    rebuildVisible(keep);
}

namespace {
// "field like 'text%'" with no other wildcard (an escaped one is a plain character): the stem
// is everything before "%'".
bool prefixLikeStem(QStringView filter, QStringView& stem)
{
    // e.g. "name like 'ab%'": stem "name like 'ab", one quote, "like" before it and "ab" free of
    // wildcards, so true; "a_b" or "a*b" in the quotes gives false.
    if (!filter.endsWith(u"%'")) return false;
    stem = filter.chopped(2);
    if (stem.count(u'\'') != 1) return false;
    const auto quote = stem.indexOf(u'\'');
    if (!stem.left(quote).trimmed().endsWith(u"like", Qt::CaseInsensitive)) return false;
    const QStringView text = stem.mid(quote + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            if (++i == text.size()) return false;  // the backslash makes the final % literal
        } else if (text[i] == u'%' || text[i] == u'*' || text[i] == u'_') {
            return false;
        }
    }
    return true;
}
}  // namespace

bool Query::refinesFilter(const QString& newFilter) const
{
    // "x like 'ab%'" -> "x like 'abc%'" only narrows the rows already shown.
    if (!isOpen() || !filtered_ || !compiledFilter_) return false;
    QStringView oldStem, newStem;
    // Stems include the field and the operator, so moving to another field is never a refinement.
    return prefixLikeStem(filter_, oldStem) && prefixLikeStem(newFilter, newStem)
        && newStem.size() > oldStem.size() && newStem.startsWith(oldStem);
}

void Query::rebuildVisible(int keepPhysicalRow)
{
    if (compiledFilter_) {
        visible_.clear();
        visible_.reserve(order_.size());
        for (int row : order_)
            if (compiledFilter_->matches(row)) visible_.push_back(row);
    } else {
        visible_ = order_;
    }
    emit rowsReset();
    restoreCurrent(keepPhysicalRow);
}

void Query::restoreCurrent(int physical)
{
    int index = 0;
    if (physical >= 0) {
        // A kept row the filter now hides, or -1, makes the first visible row current.
        const auto it = std::find(visible_.begin(), visible_.end(), physical);
        if (it != visible_.end()) index = static_cast<int>(it - visible_.begin());
    }
    current_ = -2;  // forces the notification: the rows under the index changed
    setCurrent(index, true);
}
