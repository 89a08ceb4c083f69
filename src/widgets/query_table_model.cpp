/*
 * Presents a Query's rows as a flat table whose columns come from a GridColumn list. setQuery,
 * setColumns and the query's rowsReset each reset the model and resolve the field names again into
 * fieldIndexes_, which data() uses for every cell. fieldIndexes_ has one entry per column after
 * each reset, -1 where a column has no field or the query is missing or closed.
 */
#include "widgets/query_table_model.h"


#include <QBrush>

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setQuery(Query* query)
{
    beginResetModel();
    // Dropping the old connection first stops a replaced query from resetting this model.
    disconnect(resetConnection_);
    query_ = query;
    if (query_) resetConnection_ = connect(query_, &Query::rowsReset, this, &QueryTableModel::reset);
    resolveFields();
    endResetModel();
}

void QueryTableModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    columns_ = columns;
    resolveFields();
    endResetModel();
}

void QueryTableModel::setTitleAlignment(Qt::Alignment alignment)
{
    titleAlignment_ = alignment;
    // Only the titles change, so no reset is needed. With no columns the last section would be -1,
    // hence the check.
    if (!columns_.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, columns_.size() - 1);
}

void QueryTableModel::setRowColor(RowColor rowColor)
{
    rowColor_ = std::move(rowColor);
    // Signals just the background role of every cell instead of a reset, so views keep their
    // selection and scroll position.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole});
}

void QueryTableModel::reset()
{
    beginResetModel();
    resolveFields();
    endResetModel();
}

void QueryTableModel::resolveFields()
{
    // Sized before the early return, so a missing or closed query still leaves one -1 per column
    // for data() to index.
    fieldIndexes_.assign(columns_.size(), -1);
    if (!query_ || !query_->isOpen()) return;
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (!columns_[i].field.isEmpty()) fieldIndexes_[i] = query_->fieldIndex(columns_[i].field);
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !query_ || !query_->isOpen()) return 0;
    return query_->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the query's current recordCount on every call, not against a
    // count kept from the last reset.
    if (!index.isValid() || !query_ || index.row() >= query_->recordCount()) return {};
    switch (role) {
    case Qt::DisplayRole: {
        const int field = fieldIndexes_[index.column()];
        // Button columns and unresolved fields, including a field name the query lacks (-1), show
        // no text.
        if (field < 0 || columns_[index.column()].button) return {};
        return query_->fieldAt(index.row(), field).displayText();
    }
    case Qt::TextAlignmentRole:
        return static_cast<int>(columns_[index.column()].alignment);
    case Qt::BackgroundRole:
        if (rowColor_) {
            // Called once per cell, so the colour function runs once for each column of a visible
            // row.
            const QColor color = rowColor_(*query_, index.row());
            if (color.isValid()) return QBrush(color);
        }
        return {};
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class, which numbers
    // sections from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return columns_[section].title;
    if (role == Qt::TextAlignmentRole) return static_cast<int>(titleAlignment_);
    return {};
}
