#pragma once

#include "widgets/form.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

class TimesheetModel;

// Window "Табель по времени": the monthly time-sheet of one shift or of all, read when the
// window is shown and again whenever the month, the year or the shift is changed.
class TimesheetWindow : public Form {
    Q_OBJECT
public:
    explicit TimesheetWindow(QWidget* parent = nullptr);

    QComboBox* monthBox = nullptr;     // item data: month 1..12
    QSpinBox* yearBox = nullptr;
    QComboBox* shiftBox = nullptr;     // item data: shift 1..4, 0 for all
    QTableView* grid = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* exitButton = nullptr;
    TimesheetModel* model = nullptr;

    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
};
