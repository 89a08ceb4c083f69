#pragma once

#include "widgets/grid_column.h"
#include "widgets/query_table_model.h"

#include <QAction>
#include <QList>
#include <QPointer>
#include <QTableView>

class CellButtonDelegate;

// A grid over a Query: read-only, whole-row selection, the given columns.
//
// The grid's current row and the query's current row follow each other: moving in the grid
// (mouse, keys) sets the query's RecNo, and a move of the query (next, locate, setRecNo)
// moves the grid. Title clicks only report the column; the window decides the sort.
// Rows have one fixed height, so a million rows scroll without delay.
// The grid's accessible name is its label's text (setAccessibleName or bindLabel).
// "Экспорт в Excel" (context menu, Ctrl+E) exports the rows as shown (grid_export.h).
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setQuery(Query* query);
    Query* query() const { return model_->query(); }

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return model_->columns(); }
    void setTitleAlignment(Qt::Alignment alignment) { model_->setTitleAlignment(alignment); }
    void setRowColor(QueryTableModel::RowColor rowColor) { model_->setRowColor(std::move(rowColor)); }

    // Several rows may be selected (Ctrl, Shift); selectedRecNos() lists them.
    void setMultiSelect(bool on);
    // 1-based RecNos of the selected rows, ascending.
    QList<int> selectedRecNos() const;

    // Columns the user sees, left to right: not hidden, showing a field, not a button column.
    QList<int> shownColumns() const;
    QAction* exportAction() const { return exportAction_; }

signals:
    // `column` indexes the grid's columns; `field` is that column's field (may be empty).
    void titleClicked(int column, const QString& field);
    void cellButtonClicked(int recNo, int column);
    void rowDoubleClicked();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void exportRows();
    void followQuery();
    void onCurrentRowChanged(const QModelIndex& current);
    int firstShownColumn() const;

    QueryTableModel* model_;
    CellButtonDelegate* buttons_;
    QAction* exportAction_;
    QMetaObject::Connection currentConnection_;
    bool following_ = false;
};
