/*
 * Builds and drives the change-history window: four queries on the data module's connection feed
 * two lookup combos and two grids. Each show opens the table and login lookups, resets both combos
 * to their 0 "all" rows and the dates to the last week, then loads the change list through
 * reload(). Each later edit of a filter calls reload() again. The change list's current row drives
 * the values query through showValues(), so the lower grid follows the selected change. done()
 * closes all four queries before the form itself closes.
 */
#include "admin/change_history_window.h"

#include "connection/data_module.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/form_registry.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"
#include "widgets/lookup_combo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The 0 row, put first by its place column, is the "all tables" choice; kChangesSql treats a
// table_id of 0 as no table filter.
const QString kTablesSql = QStringLiteral(
    "select 0 as id, '(все таблицы)' as caption, 0 as place\n"
    "union all select id, caption, 1 from erp_audit.logged_table\n"
    "order by place, caption");

// Only roles that can log in are listed, keyed by their oid cast to bigint to match the login_id
// comparison in kChangesSql; the 0 row stands for every login.
const QString kLoginsSql = QStringLiteral(
    "select 0::bigint as id, '(все пользователи)' as login, 0 as place\n"
    "union all select oid::bigint, rolname::text, 1 from pg_roles where rolcanlogin\n"
    "order by place, login");

// date_to + 1 makes the end date inclusive: with the default range opened on day D, changed_at
// runs from D-7 at midnight up to but not including D+1 at midnight, eight calendar days. A
// table_id or login_id of 0 drops that filter; any other id is turned back into a table name or
// role name. Rows with equal changed_at fall back to id descending.
const QString kChangesSql = QStringLiteral(
    "select l.id, l.changed_at, l.login, coalesce(t.caption, l.table_name) as table_caption,\n"
    "  case l.action when 'insert' then 'добавление' when 'update' then 'изменение' else 'удаление' end as action_caption,\n"
    "  l.row_key::text as row_key\n"
    "from erp_audit.change_log l\n"
    "left join erp_audit.logged_table t on t.table_name = l.table_name\n"
    "where l.changed_at >= :date_from and l.changed_at < :date_to + 1\n"
    "  and (:table_id = 0 or l.table_name = (select table_name from erp_audit.logged_table where id = :table_id))\n"
    "  and (:login_id = 0 or l.login = (select rolname::text from pg_roles where oid::bigint = :login_id))\n"
    "order by l.changed_at desc, l.id desc\n"
    "limit :row_limit");

// The fields in the table's column order; an update holds only the fields it changed.
const QString kValuesSql = QStringLiteral(
    "select k.field, l.old_values->>k.field as old_value, l.new_values->>k.field as new_value,\n"
    "  (l.old_values->>k.field) is distinct from (l.new_values->>k.field) as changed\n"
    "from erp_audit.change_log l\n"
    "cross join lateral jsonb_object_keys(coalesce(l.old_values, '{}') || coalesce(l.new_values, '{}')) as k(field)\n"
    "left join pg_attribute a on a.attrelid = to_regclass(l.table_name) and a.attname = k.field\n"
    "where l.id = :id\n"
    "order by a.attnum, k.field");

// Background of value rows whose changed column is true; "is distinct from" also counts a field
// present on one side only, as after an insert or delete, as changed.
const QColor kChangedColor(255, 238, 200);

}  // namespace

// All four queries share the data module's connection; only their SQL is set here, and nothing is
// opened until showEvent.
ChangeHistoryWindow::ChangeHistoryWindow(QWidget* parent)
    : Form(parent),
      tables(&forms().DataModule6->ADO_DB),
      logins(&forms().DataModule6->ADO_DB),
      changes(&forms().DataModule6->ADO_DB),
      values(&forms().DataModule6->ADO_DB)
{
    setObjectName("ChangeHistoryWindow");
    setWindowTitle(QStringLiteral("Журнал изменений"));
    tables.setSql(kTablesSql);
    logins.setSql(kLoginsSql);
    changes.setSql(kChangesSql);
    values.setSql(kValuesSql);
    buildControls();
}

void ChangeHistoryWindow::buildControls()
{
    tableBox = new LookupCombo(this);
    tableBox->setObjectName("tableBox");
    // The combo's key comes from the id column and its text from caption; reload() reads this key
    // as table_id.
    tableBox->setQuery(&tables, "id", "caption");
    loginBox = new LookupCombo(this);
    loginBox->setObjectName("loginBox");
    loginBox->setQuery(&logins, "id", "login");
    fromDate = new DatePicker(this);
    fromDate->setObjectName("fromDate");
    toDate = new DatePicker(this);
    toDate->setObjectName("toDate");

    auto* filters = new QGridLayout;
    addCaptionAbove(filters, 0, QStringLiteral("&Таблица"), tableBox);
    addCaptionAbove(filters, 1, QStringLiteral("&Пользователь"), loginBox);
    addCaptionAbove(filters, 2, QStringLiteral("&С"), fromDate);
    addCaptionAbove(filters, 3, QStringLiteral("П&о"), toDate);
    // Column 0 takes twice the spare width of column 1.
    filters->setColumnStretch(0, 2);
    filters->setColumnStretch(1, 1);

    changesGrid = new DataGrid(this);
    changesGrid->setObjectName("changesGrid");
    changesGrid->setAccessibleName(QStringLiteral("Изменения"));
    changesGrid->setColumns({
        {QStringLiteral("Время"), "changed_at", 140},
        {QStringLiteral("Пользователь"), "login", 100},
        {QStringLiteral("Таблица"), "table_caption", 180},
        {QStringLiteral("Действие"), "action_caption", 90},
        {QStringLiteral("Строка"), "row_key", 200},
    });
    changesGrid->setQuery(&changes);
    changesGrid->setMinimumSize(740, 260);

    valuesGrid = new DataGrid(this);
    valuesGrid->setObjectName("valuesGrid");
    valuesGrid->setAccessibleName(QStringLiteral("Значения"));
    valuesGrid->setColumns({
        {QStringLiteral("Поле"), "field", 160},
        {QStringLiteral("Было"), "old_value", 270},
        {QStringLiteral("Стало"), "new_value", 270},
    });
    valuesGrid->setQuery(&values);
    // Reads the changed flag of each row by name, so the color follows kValuesSql's changed
    // column; other rows get a default-constructed QColor.
    valuesGrid->setRowColor([](const Query& q, int row) {
        return q.fieldAt(row, q.fieldIndex("changed")).asBool() ? kChangedColor : QColor();
    });
    valuesGrid->setMinimumSize(740, 160);

    limitNote = new QLabel(QStringLiteral("Показаны только %1 последних изменений: сузьте период или выберите "
                                          "таблицу и пользователя, чтобы увидеть более ранние.").arg(kRowLimit), this);
    limitNote->setObjectName("limitNote");
    limitNote->setWordWrap(true);
    limitNote->setVisible(false);
    exitButton = new QPushButton(QStringLiteral("Выход"), this);
    exitButton->setObjectName("exitButton");
    // Not an auto-default button, so giving it focus does not make Enter close the window.
    exitButton->setAutoDefault(false);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(exitButton);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(limitNote, 1);
    bottom->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    // The change list takes three parts of the spare height and the values pane two.
    layout->addWidget(changesGrid, 3);
    layout->addWidget(valuesGrid, 2);
    layout->addLayout(bottom);

    // One handler serves both combos and both date pickers: every filter edit rereads the change
    // list.
    const auto reloadGuarded = guarded(this, [this] { reload(); });
    connect(tableBox, &LookupCombo::closeUp, this, reloadGuarded);
    connect(loginBox, &LookupCombo::closeUp, this, reloadGuarded);
    connect(fromDate, &QDateEdit::dateChanged, this, reloadGuarded);
    connect(toDate, &QDateEdit::dateChanged, this, reloadGuarded);
    // Moving through the change list refills the values pane for the new current change.
    connect(&changes, &Query::currentChanged, this, guarded(this, [this] { showValues(); }));
}

void ChangeHistoryWindow::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    // Runs on every show, so reopening the window rereads both lookups and resets all filters.
    runGuarded(this, [this] {
        tables.open();
        logins.open();
        tableBox->setKeyValue(0);
        loginBox->setKeyValue(0);
        // The blockers keep the two setDate calls from each firing dateChanged and reloading; the
        // single reload below runs once with both dates set.
        const QSignalBlocker quietFrom(fromDate), quietTo(toDate);
        toDate->setDate(QDate::currentDate());
        fromDate->setDate(QDate::currentDate().addDays(-7));
        reload();
        changesGrid->setFocus();
    });
}

void ChangeHistoryWindow::done(int result)
{
    // Dependants close first: values, read for a change row, before changes, then the two lookups.
    values.close();
    changes.close();
    logins.close();
    tables.close();
    Form::done(result);
}

void ChangeHistoryWindow::reload()
{
    // Closed before its parameters are rebound, then reopened with the current filters.
    changes.close();
    changes.setParam("date_from", fromDate->date());
    changes.setParam("date_to", toDate->date());
    changes.setParam("table_id", tableBox->keyValue());
    changes.setParam("login_id", loginBox->keyValue());
    changes.setParam("row_limit", kRowLimit);
    changes.open();
    // The query stops at kRowLimit rows, so 999 rows hide the note and 1000 show it, also when
    // exactly 1000 changes match.
    limitNote->setVisible(changes.recordCount() >= kRowLimit);
    // Moves to the newest change and fills the values pane for it; with an empty list showValues
    // leaves the pane closed.
    changes.first();
    showValues();
}

void ChangeHistoryWindow::showValues()
{
    // Closing first leaves the pane empty when the change list has no rows.
    values.close();
    if (changes.isEmpty()) return;
    // The current change's id selects the single log row whose fields are listed.
    values.setParam("id", changes.field("id").asInt64());
    values.open();
}
