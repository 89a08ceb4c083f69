/*
 * Implements the summary-report window. formReport rereads the rows query for the chosen report,
 * period and department, and gives the grid that report's columns. A title click re-sorts the open
 * query. Export hands the open query to exportReport and then restores the current record. The
 * department list is opened on the first show and closed, with the rows, in done; showEvent uses
 * that open state to recognise a fresh opening.
 */
#include "reports/summary_reports_window.h"

#include "connection/data_module.h"
#include "reports/report_queries.h"
#include "reports/report_workbook.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/dialogs.h"
#include "widgets/form_registry.h"
#include "widgets/guarded.h"
#include "widgets/lookup_combo.h"

#include <QDate>

SummaryReportsWindow::SummaryReportsWindow(QWidget* parent)
    : Form(parent), rows(&forms().DataModule6->ADO_DB), departments(&forms().DataModule6->ADO_DB)
{
    setObjectName("SummaryReportsWindow");
    setWindowTitle(QStringLiteral("Сводные отчеты"));
    // Only the SQL is set here. The list is opened in showEvent.
    departments.setSql(QString::fromUtf8(report_queries::kDepartments));
    buildControls();
    // A new period is read by "Сформировать"; a new report or department at once.
    connect(formButton, &QPushButton::clicked, this, guarded(this, [this] { formReport(); }));
    connect(reportBox, &QComboBox::activated, this, guarded(this, [this] { formReport(); }));
    connect(departmentBox, &LookupCombo::closeUp, this, guarded(this, [this] { formReport(); }));
    connect(exportButton, &QPushButton::clicked, this, guarded(this, [this] { exportShown(); }));
    // Exit only rejects; done then closes both queries.
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &DataGrid::titleClicked, this,
            guarded(this, [this](int, const QString& field) { sortByTitle(field); }));
}

const ReportDefinition& SummaryReportsWindow::chosenReport() const
{
    // The box's item data is the ReportKind integer stored by buildControls.
    return summaryReport(static_cast<ReportKind>(reportBox->currentData().toInt()));
}

void SummaryReportsWindow::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    // Each opening starts on the current month of every department.
    if (!departments.isOpen()) {
        const QDate today = QDate::currentDate();
        fromDate->setDate(QDate(today.year(), today.month(), 1));
        toDate->setDate(today);
        // The list is opened and the report is read only after the dates are set, so the first
        // read uses the current month.
        runGuarded(this, [this] {
            departments.open();
            // Key 0 makes the first read cover every department.
            departmentBox->setKeyValue(0);
            formReport();
        });
    }
}

void SummaryReportsWindow::done(int result)
{
    // Closing both queries here is what makes the next showEvent reset the period and read again.
    rows.close();
    departments.close();
    Form::done(result);
}

void SummaryReportsWindow::formReport()
{
    const QDate from = fromDate->date(), to = toDate->date();
    // Equal dates pass the check, so a single day is a valid period.
    if (from > to) {
        Dialogs::error(this, QStringLiteral("Начало периода позже его конца. Исправьте даты периода."));
        return;
    }
    const ReportDefinition& report = chosenReport();
    // The query is closed before its SQL and parameters change; it is reopened below.
    rows.close();
    rows.setSql(QString::fromUtf8(report.sql));
    rows.setParam("date_from", from);
    rows.setParam("date_to", to);
    // Any key not above 0 is sent as 0.
    rows.setParam("id_department", departmentBox->keyValue() > 0 ? departmentBox->keyValue() : 0);
    // The columns are set before opening, so the grid never shows the new rows under the old
    // report's fields.
    grid->setColumns(gridColumns(report));
    rows.open();
    // The opening sort is set after open, which replaces any sort chosen by a title click on the
    // previous read.
    rows.setSort(reportFirstSort(report));
    rows.first();
}

void SummaryReportsWindow::sortByTitle(const QString& field)
{
    // A click on a column without a field, or while nothing is read, changes nothing.
    if (!rows.isOpen() || field.isEmpty()) return;
    rows.setSort(reportTitleSort(field, rows.sort()));
}

void SummaryReportsWindow::exportShown()
{
    // If nothing has been read yet, export reads once first. The second check stops when that read
    // failed or was refused, for example when the period is reversed.
    if (!rows.isOpen()) formReport();
    if (!rows.isOpen()) return;
    const QString caption = QStringLiteral("%1 за %2 – %3")
                                .arg(chosenReport().title, fromDate->date().toString(QStringLiteral("dd.MM.yyyy")),
                                     toDate->date().toString(QStringLiteral("dd.MM.yyyy")));
    // Saves the record number so that, whatever exportReport does while reading the query, the
    // grid's current row comes back afterwards.
    const int current = rows.recNo();
    exportReport(chosenReport(), rows, caption);
    rows.setRecNo(current);
}
