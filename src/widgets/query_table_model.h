#pragma once

#include "data/query.h"
#include "widgets/grid_column.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <functional>
#include <vector>

// Table model over the visible rows of a Query. Cells are read straight from the query's
// result when the view asks for them; field names are resolved once per reset, so a view of
// a million rows costs only the rows on screen. The model resets whenever the query's rows
// are reset (open, close, sort, filter).
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Background of a visible row (0-based); an invalid colour keeps the grid's own.
    using RowColor = std::function<QColor(const Query&, int visibleRow)>;

    explicit QueryTableModel(QObject* parent = nullptr);

    void setQuery(Query* query);
    Query* query() const { return query_; }
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return columns_; }
    void setTitleAlignment(Qt::Alignment alignment);
    void setRowColor(RowColor rowColor);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void reset();
    void resolveFields();

    QPointer<Query> query_;
    QMetaObject::Connection resetConnection_;
    QList<GridColumn> columns_;
    std::vector<int> fieldIndexes_;   // query column of each grid column, -1 for none
    Qt::Alignment titleAlignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    RowColor rowColor_;
};
