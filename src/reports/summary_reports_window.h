#pragma once

#include "data/query.h"
#include "reports/summary_reports.h"
#include "widgets/form.h"

#include <QComboBox>
#include <QPushButton>

class DataGrid;
class DatePicker;
class LookupCombo;

// Window "Сводные отчеты": one of the summary reports for a period and, optionally, one
// department. "Сформировать" (the default button) reads it again; choosing another report or
// department reads at once. A title click sorts by that column, the totals row staying last.
// "Экспорт в Excel" hands the report as shown, with its chart, to the spreadsheet program.
class SummaryReportsWindow : public Form {
    Q_OBJECT
public:
    explicit SummaryReportsWindow(QWidget* parent = nullptr);

    QComboBox* reportBox = nullptr;
    DatePicker* fromDate = nullptr;
    DatePicker* toDate = nullptr;
    LookupCombo* departmentBox = nullptr;
    QPushButton* formButton = nullptr;     // "Сформировать"
    QPushButton* exportButton = nullptr;   // "Экспорт в Excel"
    QPushButton* exitButton = nullptr;     // "Выход"
    DataGrid* grid = nullptr;

    Query rows;          // the report shown
    Query departments;   // the department choice, "all" first (key 0)

    // Reads the chosen report for the period and department shown.
    void formReport();
    void exportShown();
    const ReportDefinition& chosenReport() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void sortByTitle(const QString& field);
};
