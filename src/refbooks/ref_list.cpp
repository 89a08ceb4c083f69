/*
 * Common base of reference-book list windows. buildList must run first and only once: it stores
 * the dataset, filter column and table that every other method here uses. It also builds the grid,
 * the filter box and the button panel, and wires the buttons to the virtual addRow, changeRow and
 * deleteRow. Members that need no action keep the empty defaults.
 */
#include "refbooks/ref_list.h"

#include "data/filter_expr.h"
#include "data/query.h"
#include "data/read_row.h"
#include "refbooks/statement.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/named_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RefBookList::RefBookList(QWidget* parent, Border border) : ListWindow(parent, border) {}

void RefBookList::buildList(Query& dataset, const ListLayout& layout)
{
    dataset_ = &dataset;
    filterField_ = layout.filterField;
    table_ = layout.table;

    grid = new DataGrid(this);
    grid->setObjectName(layout.gridName);
    // The grid takes the window title as its accessible name, so members set the title before
    // calling buildList.
    grid->setAccessibleName(windowTitle());
    grid->setTitleAlignment(Qt::AlignCenter);
    grid->setQuery(&dataset);
    grid->setColumns(layout.columns);

    addButton = namedButton(this, layout.addName, QStringLiteral("Добавить"));
    changeButton = namedButton(this, layout.changeName, QStringLiteral("Изменить"));
    deleteButton = namedButton(this, layout.deleteName, QStringLiteral("Удалить"));
    exitButton = namedButton(this, layout.exitName, QStringLiteral("Выход"));
    setCancelButton(exitButton);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setAccessibleName(QStringLiteral("Фильтр"));
    // A list without a filter column has a box that does nothing, keys included.
    if (!filterField_.isEmpty()) installFilterBoxKeys(Edit1, &dataset, layout.filterKeys);

    auto* panel = new QHBoxLayout;
    panel->addWidget(addButton);
    panel->addWidget(changeButton);
    panel->addWidget(deleteButton);
    // With filterFillsPanel the box gets stretch 1 and takes the spare width. Otherwise a stretch
    // after it pushes "Выход" to the right edge.
    panel->addWidget(Edit1, layout.filterFillsPanel ? 1 : 0);
    if (!layout.filterFillsPanel) panel->addStretch(1);
    panel->addWidget(exitButton);

    auto* column = new QVBoxLayout(this);
    column->addWidget(grid, 1);
    column->addLayout(panel);
    resize(layout.size);
    setModeControls({addButton, changeButton, deleteButton, Edit1, &dataset, layout.filterBoxWhenBrowsing, layout.table});

    connect(addButton, &QPushButton::clicked, this, guarded(this, [this] { addRow(); }));
    connect(changeButton, &QPushButton::clicked, this, guarded(this, [this] { changeRow(); }));
    connect(grid, &DataGrid::rowDoubleClicked, changeButton, &QPushButton::click);
    connect(deleteButton, &QPushButton::clicked, this, guarded(this, [this] { deleteRow(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit1, &QLineEdit::textChanged, this,
            guarded(this, [this](const QString& text) { filterChanged(text); }));
}

void RefBookList::filterChanged(const QString& text)
{
    if (filterField_.isEmpty()) return;
    // Clearing the box turns filtering off instead of filtering on an empty prefix. For example,
    // typing "ab" filters s_caption by the prefix "ab", and deleting both letters shows every row
    // again.
    if (text.isEmpty()) {
        dataset_->setFiltered(false);
        return;
    }
    dataset_->setFilter(startsWithFilter(filterField_, text));
    dataset_->setFiltered(true);
}

void RefBookList::deleteCurrentRow()
{
    // The row number is read before the question, so after a No the list also returns to the same
    // row.
    const int recNo = dataset_->recNo();
    if (hasRow() && Dialogs::question(this, QStringLiteral("Удаление"), QStringLiteral("Удалить строку?"))) {
        // The statement names the row by its id and the xmin it had when read, so a row changed or
        // deleted since then is not deleted. In that case executeSharedOnReadRow throws and the
        // reopen below is skipped.
        executeSharedOnReadRow("delete from " + table_ + " where id=:id and xmin::text=:row_version", {},
                               ReadRow::current(*dataset_), *dataset_);
        dataset_->close();
        dataset_->open();
    }
    goTo(recNo);
}

void RefBookList::reopenAt(int recNo)
{
    dataset_->close();
    dataset_->open();
    goTo(recNo);
}

void RefBookList::goTo(int recNo)
{
    // On a closed or empty dataset the row number is not set.
    if (hasRow()) dataset_->setRecNo(recNo);
}

bool RefBookList::hasRow() const { return dataset_->isOpen() && !dataset_->isEmpty(); }

void RefBookList::activated()
{
    // The box can be hidden, so focus moves into it only when it would show.
    if (Edit1->isVisibleTo(this)) Edit1->setFocus();
}

void RefBookList::showEvent(QShowEvent* event)
{
    ListWindow::showEvent(event);
    runGuarded(this, [this] { activated(); });
}

void RefBookList::done(int result)
{
    runGuarded(this, [this] { closing(); });
    ListWindow::done(result);
}
