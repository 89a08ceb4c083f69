/*
 * Shows the monthly time-sheet in a read-only grid, with month, year and shift chosen above it.
 * The constructor builds the controls before connecting the selectors, so the initial selection
 * reads nothing. The first read happens in showEvent, and after that each change of a selector
 * reloads. reload reads through the shared connection into the model and clears the model on a
 * database error. The export button writes whatever month the model currently holds.
 */
#include "production/timesheet_window.h"

#include "connection/data_module.h"
#include "data/db_error.h"
#include "production/timesheet_export.h"
#include "production/timesheet_model.h"
#include "widgets/dialogs.h"
#include "widgets/form_registry.h"
#include "widgets/guarded.h"
#include "widgets/named_button.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

TimesheetWindow::TimesheetWindow(QWidget* parent) : Form(parent)
{
    setObjectName("TimesheetWindow");
    setWindowTitle(QStringLiteral("Табель по времени"));
    buildControls();

    // One wrapped reload serves all three selectors.
    auto reloadGuarded = guarded(this, [this] { reload(); });
    connect(monthBox, &QComboBox::currentIndexChanged, this, reloadGuarded);
    connect(yearBox, &QSpinBox::valueChanged, this, reloadGuarded);
    connect(shiftBox, &QComboBox::currentIndexChanged, this, reloadGuarded);
    // Exports the month last read, without reading it again.
    connect(exportButton, &QPushButton::clicked, this, guarded(this, [this] { exportTimesheet(model->month()); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TimesheetWindow::buildControls()
{
    monthBox = new QComboBox(this);
    monthBox->setObjectName("monthBox");
    // The item data carries the month number that reload passes on.
    for (int month = 1; month <= 12; ++month) monthBox->addItem(monthName(month), month);
    yearBox = new QSpinBox(this);
    yearBox->setObjectName("yearBox");
    yearBox->setRange(2000, 2100);
    shiftBox = new QComboBox(this);
    shiftBox->setObjectName("shiftBox");
    shiftBox->addItem(QStringLiteral("Все"), 0);
    // Item data is 1..3 for the numbered shifts, 4 for overtime and 0 for all, as
    // readTimesheetMonth expects.
    for (int shift = 1; shift <= 3; ++shift) shiftBox->addItem(QString::number(shift), shift);
    shiftBox->addItem(QStringLiteral("Переработка"), 4);
    // The current month, as the foreman opens it to fill in and close.
    const QDate today = QDate::currentDate();
    // Set before any connection exists, so it triggers no reload.
    monthBox->setCurrentIndex(today.month() - 1);
    yearBox->setValue(today.year());

    model = new TimesheetModel(this);
    grid = new QTableView(this);
    grid->setObjectName("grid");
    grid->setAccessibleName(QStringLiteral("Табель"));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Row height follows the font, plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grid->horizontalHeader()->setMinimumSectionSize(24);
    grid->setMinimumSize(1100, 420);
    // Widths are set again after each reset because the number of day columns changes with the
    // month, and with it the positions of the hours and days columns.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        grid->setColumnWidth(TimesheetModel::kNameColumn, 200);
        grid->setColumnWidth(TimesheetModel::kKeyColumn, 56);
        for (int column = TimesheetModel::kFirstDayColumn; column < model->hoursColumn(); ++column)
            grid->setColumnWidth(column, 28);
        grid->setColumnWidth(model->hoursColumn(), 48);
        grid->setColumnWidth(model->daysColumn(), 40);
    });

    exportButton = namedButton(this, "exportButton", QStringLiteral("Экспорт в Excel"));
    exitButton = namedButton(this, "exitButton", QStringLiteral("Выход"));
    setCancelButton(exitButton);

    auto* choice = new QHBoxLayout;
    // The buddy makes each label's & shortcut move focus to its control.
    const auto labelled = [this, choice](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        choice->addWidget(label);
        choice->addWidget(control);
    };
    labelled(QStringLiteral("&Месяц"), monthBox);
    labelled(QStringLiteral("&Год"), yearBox);
    labelled(QStringLiteral("&Смена"), shiftBox);
    choice->addStretch(1);
    choice->addWidget(exportButton);
    choice->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(grid, 1);
}

void TimesheetWindow::reload()
{
    try {
        // Month and shift come from the combo boxes' item data, not from their indexes.
        model->setMonth(readTimesheetMonth(forms().DataModule6->ADO_DB, yearBox->value(),
                                           monthBox->currentData().toInt(), shiftBox->currentData().toInt()));
    } catch (const DbError& e) {
        // An empty month (year 0) empties the grid, so a failed read leaves no earlier month on
        // screen or for export.
        model->setMonth({});
        Dialogs::dbError(this, QStringLiteral("Табель не прочитан. Проверьте связь с сервером и выберите месяц снова."), e);
    }
}

void TimesheetWindow::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    // Reads again each time the window is shown, so reopening it shows current data.
    runGuarded(this, [this] { reload(); });
}
