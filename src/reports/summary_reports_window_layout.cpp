/*
 * Creates the report window's controls and lays them out. It is called from the constructor before
 * any signal is connected, because those connections use these pointers. The report box is filled
 * from summaryReports, with each kind stored as item data. The grid is bound to the rows query and
 * shows the first report's columns until formReport replaces them. Totals rows are tinted.
 */
#include "reports/summary_reports_window.h"

#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/label_binding.h"
#include "widgets/lookup_combo.h"
#include "widgets/named_button.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

void SummaryReportsWindow::buildControls()
{
    reportBox = new QComboBox(this);
    reportBox->setObjectName("reportBox");
    reportBox->setAccessibleName(QStringLiteral("Отчет"));
    // Each item's data is the kind's integer, which chosenReport converts back to a ReportKind.
    for (const ReportDefinition& report : summaryReports())
        reportBox->addItem(report.title, static_cast<int>(report.kind));

    fromDate = new DatePicker(this);
    fromDate->setObjectName("fromDate");
    fromDate->setAccessibleName(QStringLiteral("С"));
    toDate = new DatePicker(this);
    toDate->setObjectName("toDate");
    toDate->setAccessibleName(QStringLiteral("По"));

    departmentBox = new LookupCombo(this);
    departmentBox->setObjectName("departmentBox");
    departmentBox->setAccessibleName(QStringLiteral("Подразделение"));
    // Key column id, shown as s_caption.
    departmentBox->setQuery(&departments, "id", "s_caption");
    departmentBox->setMinimumWidth(220);

    grid = new DataGrid(this);
    grid->setObjectName("grid");
    grid->setAccessibleName(QStringLiteral("Сводные отчеты"));
    grid->setQuery(&rows);
    // Uses the first report because it matches the box's initial selection, index 0.
    grid->setColumns(gridColumns(summaryReports().first()));
    // Called for each grid row. A nonzero is_total gives the light tint; otherwise an empty QColor
    // is returned.
    grid->setRowColor([](const Query& q, int row) {
        return q.fieldAt(row, q.fieldIndex("is_total")).asInt() != 0 ? QColor(235, 240, 250) : QColor();
    });
    grid->setMinimumSize(840, 420);

    formButton = namedButton(this, "formButton", QStringLiteral("Сформировать"));
    // As the default button, it runs the read when Enter is pressed in the window.
    formButton->setDefault(true);
    exportButton = namedButton(this, "exportButton", QStringLiteral("Экспорт в Excel"));
    exitButton = namedButton(this, "exitButton", QStringLiteral("Выход"));
    setCancelButton(exitButton);

    auto* choice = new QGridLayout;
    addCaptionAbove(choice, 0, QStringLiteral("Отчет"), reportBox);
    addCaptionAbove(choice, 1, QStringLiteral("С"), fromDate);
    addCaptionAbove(choice, 2, QStringLiteral("По"), toDate);
    addCaptionAbove(choice, 3, QStringLiteral("Подразделение"), departmentBox);
    // Stretching the fifth, empty column keeps the four choices packed at the left.
    choice->setColumnStretch(4, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(formButton);
    buttons->addWidget(exportButton);
    // The stretch pushes Exit to the right end, away from the other two buttons.
    buttons->addStretch(1);
    buttons->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    // Stretch 1 gives the grid all the extra height when the window grows.
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
}
