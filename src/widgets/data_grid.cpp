/*
 * Links a QTableView to a Query through a QueryTableModel. followQuery puts the view on the
 * query's RecNo when the query reports currentChanged or the model resets. onCurrentRowChanged
 * moves the query when the user moves, and following_ stops that path from echoing a move the grid
 * itself made. Header clicks, double clicks and "..." clicks become the grid's own signals, and
 * Ctrl+E or the context menu export only when an exporter is registered.
 */
#include "widgets/data_grid.h"

#include "data/query.h"
#include "widgets/cell_button_delegate.h"
#include "widgets/grid_export.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <algorithm>

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), model_(new QueryTableModel(this)), buttons_(new CellButtonDelegate(this)),
      exportAction_(new QAction(QStringLiteral("Экспорт в Excel"), this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);

    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed sections of the font height plus 6 px let the view place rows without measuring each
    // one.
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->hide();

    QHeaderView* titles = horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);

    connect(titles, &QHeaderView::sectionClicked, this, [this](int section) {
        // A section outside the column list emits nothing.
        if (section >= 0 && section < columns().size())
            emit titleClicked(section, columns()[section].field);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit rowDoubleClicked();
    });
    connect(buttons_, &CellButtonDelegate::clicked, this, [this](const QModelIndex& index) {
        // Model rows are 0-based and RecNo is 1-based, so row 0 is reported as recNo 1.
        emit cellButtonClicked(index.row() + 1, index.column());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onCurrentRowChanged(current); });
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::followQuery);

    exportAction_->setObjectName("exportAction");
    exportAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // With a widget context, Ctrl+E works only while this grid has focus, so several grids in one
    // window don't compete for it.
    exportAction_->setShortcutContext(Qt::WidgetShortcut);
    addAction(exportAction_);
    connect(exportAction_, &QAction::triggered, this, &DataGrid::exportRows);
}

QList<int> DataGrid::shownColumns() const
{
    QList<int> shown;
    const QHeaderView* titles = horizontalHeader();
    for (int visual = 0; visual < titles->count(); ++visual) {
        // Positions are walked in screen order, so a column the user dragged to the front comes
        // first: visual 0 may map to logical column 2.
        const int column = titles->logicalIndex(visual);
        if (column < 0 || column >= columns().size() || isColumnHidden(column)) continue;
        if (columns()[column].field.isEmpty() || columns()[column].button) continue;
        shown.append(column);
    }
    return shown;
}

void DataGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a registered exporter the view's default context handling runs.
    if (!gridExporter()) return QTableView::contextMenuEvent(event);
    // Shown without a nested event loop; the menu goes away with its choice.
    auto* menu = new QMenu(this);
    menu->setObjectName("gridMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(exportAction_);
    menu->popup(event->globalPos());
    event->accept();
}

void DataGrid::exportRows()
{
    if (const GridExporter& exporter = gridExporter()) exporter(*this);
}

void DataGrid::setQuery(Query* query)
{
    // Dropping the previous query's connection keeps an old query from still moving this grid.
    disconnect(currentConnection_);
    model_->setQuery(query);
    if (query) currentConnection_ = connect(query, &Query::currentChanged, this, &DataGrid::followQuery);
    // The grid takes the new query's current row at once instead of waiting for its next move.
    followQuery();
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    model_->setColumns(columns);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int column = static_cast<int>(i);
        horizontalHeader()->resizeSection(column, columns[i].width);
        setColumnHidden(column, columns[i].hidden);
        // A null delegate puts the default back on non-button columns, clearing any "..." delegate
        // left there by an earlier setColumns.
        setItemDelegateForColumn(column, columns[i].button ? buttons_ : nullptr);
    }
}

void DataGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
}

QList<int> DataGrid::selectedRecNos() const
{
    QList<int> recNos;
    for (const QModelIndex& index : selectionModel()->selectedRows()) recNos.append(index.row() + 1);
    // Sorted because selectedRows need not come in row order.
    std::sort(recNos.begin(), recNos.end());
    return recNos;
}

int DataGrid::firstShownColumn() const
{
    for (int column = 0; column < model_->columnCount(); ++column)
        if (!isColumnHidden(column)) return column;
    // When every column is hidden, column 0 is used anyway.
    return 0;
}

// The query moved (or its rows were reset): put the grid's current row on its RecNo.
void DataGrid::followQuery()
{
    const Query* q = query();
    // With no columns, no model index could be valid.
    if (!q || model_->columnCount() == 0) return;
    const int row = q->recNo() - 1;
    // RecNo 0 gives row -1 and is ignored, as is a RecNo past the model's rows; RecNo 5 gives row
    // 4.
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex current = currentIndex();
    // Already there, so the user's column and selection are left alone.
    if (current.isValid() && current.row() == row) return;
    const int column = current.isValid() ? current.column() : firstShownColumn();
    const QModelIndex target = model_->index(row, column);
    // setCurrentIndex emits currentRowChanged at once; without this flag onCurrentRowChanged would
    // set the query's RecNo back from inside the query's own move.
    following_ = true;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                                  | QItemSelectionModel::Rows);
    following_ = false;
    scrollTo(target);
}

// The user moved in the grid: move the query.
void DataGrid::onCurrentRowChanged(const QModelIndex& current)
{
    Query* q = query();
    // Moves made by followQuery, and an invalid index, must not reach the query.
    if (following_ || !q || !current.isValid()) return;
    q->setRecNo(current.row() + 1);
}
