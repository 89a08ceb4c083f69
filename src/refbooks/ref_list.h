#pragma once

#include "refbooks/filter_box_keys.h"
#include "widgets/data_grid.h"
#include "widgets/list_window.h"

#include <QLineEdit>
#include <QPushButton>

class Query;

// How a member of the reference books lays out its list window.
struct ListLayout {
    QString gridName = QStringLiteral("DBGrid1");
    QString addName = QStringLiteral("Button1");
    QString changeName = QStringLiteral("Button2");
    QString deleteName = QStringLiteral("Button3");
    QString exitName = QStringLiteral("Button4");
    QList<GridColumn> columns;
    QString table;                        // "schema.name" the list's rows are written to
    QString filterField;                  // empty: typing in the filter box filters nothing
    FilterKeys filterKeys = FilterKeys::AllKeyDowns;
    bool filterFillsPanel = false;        // the box takes the room between the buttons
    bool filterBoxWhenBrowsing = true;    // false: the box shows only while the list picks
    QSize size{700, 450};
};

// The list window of a reference book: a grid over a shared dataset of the data module, a
// prefix filter box and the buttons "Добавить", "Изменить", "Удалить", "Выход". Members give
// the layout and what the buttons do; the filter, the keys, the deletion and the return to
// the remembered row are the same for all.
class RefBookList : public ListWindow {
    Q_OBJECT
public:
    explicit RefBookList(QWidget* parent = nullptr, Border border = Border::Fixed);

    DataGrid* grid = nullptr;
    QLineEdit* Edit1 = nullptr;          // the filter box
    QPushButton* addButton = nullptr;
    QPushButton* changeButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* exitButton = nullptr;

    Query& dataset() const { return *dataset_; }

protected:
    void buildList(Query& dataset, const ListLayout& layout);

    // What the buttons do (a double click on the grid clicks "Изменить", so it does nothing
    // while the button is not offered).
    virtual void addRow() {}
    virtual void changeRow() {}
    virtual void deleteRow() {}
    // On every showing; by default the focus goes into the filter box when it is visible.
    virtual void activated();
    // When the window closes, whichever way.
    virtual void closing() {}

    // The pattern's "Удалить": on Yes to "Удалить строку?" delete the current row as read from
    // the list's table through cmd_all and re-read; the list stays on the row number it had.
    void deleteCurrentRow();
    // Closes and opens the dataset and returns to the row number (when there is any row).
    void reopenAt(int recNo);
    void goTo(int recNo);
    bool hasRow() const;

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void filterChanged(const QString& text);

    Query* dataset_ = nullptr;
    QString filterField_;
    QString table_;
};
