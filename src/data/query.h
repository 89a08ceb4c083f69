#pragma once

#include "field.h"
#include "sql_params.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class Connection;
class FilterExpr;
class PrefixIndex;
struct pg_result;

// A query opened into a client-side static cursor. The result stays in libpq's storage;
// sorting and filtering only permute an index of row numbers.
//
// Rules the windows rely on:
// - parameter values survive close and open;
// - a re-read (close, open) loses the sort and keeps the filter and the parameters;
// - RecNo is 1-based over the visible rows, 0 when there is none.
class Query : public QObject {
    Q_OBJECT
public:
    enum LocateOption { NoLocateOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    explicit Query(Connection* connection = nullptr, QObject* parent = nullptr);
    ~Query() override;

    void setConnection(Connection* connection) { connection_ = connection; }
    Connection* connection() const { return connection_; }

    // Changing the SQL closes the query; values of parameters whose names remain are kept.
    void setSql(const QString& sql);
    QString sql() const { return sql_; }
    QStringList paramNames() const { return parsed_.names; }
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;

    void open();    // throws DbError; on failure the query stays closed
    void close();
    bool isOpen() const { return result_ != nullptr; }
    // Close and open, then make the row with the same RecNo current again (clamped).
    void refresh();

    // Columns
    int fieldCount() const;
    QString fieldName(int column) const;
    int fieldIndex(const QString& name) const;   // -1 when absent (case-insensitive)
    FieldType fieldType(int column) const;

    // Cursor over the visible rows
    int recordCount() const { return static_cast<int>(visible_.size()); }
    bool isEmpty() const { return visible_.empty(); }
    int recNo() const { return current_ + 1; }
    void setRecNo(int recNo);   // clamped to 1..recordCount
    void first();
    void last();
    void next();
    void prior();
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }

    // Makes the first visible row whose field equals the value current. Returns false and
    // leaves the cursor where it was when no row matches.
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});

    // Fields of the current row (an invalid Field when there is no current row; reading it
    // throws nothing and yields null).
    Field field(const QString& name) const;
    Field field(int column) const;
    // Fields of any visible row, 0-based, for grids.
    Field fieldAt(int visibleRow, int column) const;
    int physicalRow(int visibleRow) const { return visible_[visibleRow]; }

    // Client-side sort, e.g. "date_in DESC, id ASC"; empty restores the server's order.
    void setSort(const QString& sortText);
    QString sort() const { return sort_; }

    // Client-side filter (filter_expr.h); applies while Filtered is on.
    void setFilter(const QString& filterText);
    QString filter() const { return filter_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }

    const pg_result* result() const { return result_; }
    // Folded text prefixes of a text column, for prefix filters (waits for the indexer);
    // null for other columns.
    const PrefixIndex* prefixIndex(int column) const;
    int physicalRowCount() const;

signals:
    // The set or order of visible rows changed (open, close, sort, filter).
    void rowsReset();
    // The current row changed; recNo is 1-based, 0 when there is none.
    void currentChanged(int recNo);

private:
    void rebuildVisible(int keepPhysicalRow);
    void setCurrent(int index, bool force = false);
    void restoreCurrent(int physicalRow);
    bool refinesFilter(const QString& newFilter) const;
    void startIndexing(std::vector<int> textColumns);
    void finishIndexing() const;
    void stopIndexing();

    Connection* connection_ = nullptr;
    QString sql_;
    ParsedSql parsed_;
    Params params_;
    pg_result* result_ = nullptr;
    std::vector<FieldType> types_;
    std::vector<int> order_;     // physical rows in sort order
    std::vector<int> visible_;   // order_ filtered
    int current_ = -1;           // index into visible_
    bool bof_ = true;
    bool eof_ = true;
    QString sort_;
    QString filter_;
    bool filtered_ = false;
    std::unique_ptr<FilterExpr> compiledFilter_;
    // Per column, text columns only, written by the indexer until it is joined.
    std::vector<std::unique_ptr<PrefixIndex>> prefixIndexes_;
    mutable std::thread indexer_;
    std::atomic<bool> stopIndexing_{false};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Query::LocateOptions)
