#pragma once

#include "data/query.h"
#include "widgets/form.h"

#include <QLabel>
#include <QPushButton>

class DataGrid;
class DatePicker;
class LookupCombo;

// Window "Журнал изменений" of "Администрирование": who changed what in the plant's tables,
// newest first, of one table, one login and a period (the last 7 days when it opens). The
// pane below shows the current change's fields with their old and new values.
class ChangeHistoryWindow : public Form {
    Q_OBJECT
public:
    // The log grows without end: the list reads at most this many of the newest changes.
    static constexpr int kRowLimit = 1000;

    explicit ChangeHistoryWindow(QWidget* parent = nullptr);

    LookupCombo* tableBox = nullptr;     // key: erp_audit.logged_table.id, 0 for every table
    LookupCombo* loginBox = nullptr;     // key: the login role's oid, 0 for every login
    DatePicker* fromDate = nullptr;
    DatePicker* toDate = nullptr;
    DataGrid* changesGrid = nullptr;
    DataGrid* valuesGrid = nullptr;
    QLabel* limitNote = nullptr;         // shown when the period holds more than the limit
    QPushButton* exitButton = nullptr;

    Query tables;
    Query logins;
    Query changes;
    Query values;

    void reload();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void showValues();
};
