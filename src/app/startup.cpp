/*
 * Creates every window once at start and stores each in the forms() registry, where the rest of
 * the program reaches it by field. The grid export is installed first, then the main window, whose
 * FormCreate opens the database connection and shows the login window. Only when that succeeds are
 * the other windows constructed, without parents, with the deployment's show flags applied to
 * them.
 */
#include "app/startup.h"

#include "widgets/form_registry.h"
#include "admin/change_history_window.h"
#include "app/main_window.h"
#include "data/db_error.h"
#include "excel/grid_workbook.h"
#include "production/material_consumption.h"
#include "production/production_journal.h"
#include "production/shift_record_editor.h"
#include "production/timesheet_window.h"
#include "refbooks/contractor_editor.h"
#include "refbooks/contractor_list.h"
#include "refbooks/department_editor.h"
#include "refbooks/department_list.h"
#include "refbooks/item_editor.h"
#include "refbooks/items_list.h"
#include "refbooks/nomenclature_editor.h"
#include "refbooks/nomenclature_list.h"
#include "refbooks/operation_type_editor.h"
#include "refbooks/operation_type_list.h"
#include "refbooks/personnel_list.h"
#include "refbooks/position_editor.h"
#include "refbooks/position_list.h"
#include "refbooks/role_admin_list.h"
#include "refbooks/role_list.h"
#include "refbooks/worker_editor.h"
#include "reports/summary_reports_window.h"
#include "requests/request_editor.h"
#include "requests/request_line_editor.h"
#include "requests/request_list.h"
#include "requests/request_spec.h"
#include "technology/operation_editor.h"
#include "technology/tech_process_list.h"
#include "technology/tech_process_operations.h"
#include "warehouse/receipt_line_editor.h"
#include "warehouse/receipt_order_editor.h"
#include "warehouse/receipt_order_list.h"
#include "warehouse/receipt_order_spec.h"
#include "warehouse/stock_list.h"
#include "widgets/dialogs.h"

bool createWindows(const DeploymentSettings& settings, const QString& server, const QString& database)
{
    FormRegistry& f = forms();
    installGridExport();
    f.Form1 = new TForm1(settings);
    f.mainWindow = f.Form1;
    // Only DbError is caught: the error is shown without a parent window and false is returned
    // before any other window exists, while Form1 stays registered. Any other exception leaves
    // this function.
    try {
        f.Form1->FormCreate(server, database);
    } catch (const DbError& e) {
        Dialogs::dbError(nullptr, e);
        return false;
    }
    f.Form2 = new TForm2;
    f.Form3 = new TForm3;
    f.Form4 = new TForm4;
    // Each show flag is applied once its window exists: Form4's export button here, then Form42's
    // and Form38's Button2 and Form45's actions below.
    f.Form4->setExcelButtonShown(settings.showExcelButton);
    f.Form5 = new TForm5;
    f.Form7 = new TForm7;
    f.Form8 = new TForm8;
    f.Form9 = new TForm9;
    f.Form10 = new TForm10;
    f.Form11 = new TForm11;
    f.Form14 = new TForm14;
    f.Form24 = new TForm24;
    f.Form26 = new TForm26;
    f.Form27 = new TForm27;
    f.Form28 = new TForm28;
    f.Form29 = new TForm29;
    f.Form30 = new TForm30;
    f.Form31 = new TForm31;
    f.Form32 = new TForm32;
    f.Form33 = new TForm33;
    f.Form34 = new TForm34;
    f.Form35 = new TForm35;
    f.Form36 = new TForm36;
    f.Form37 = new TForm37;
    f.Form38 = new TForm38;
    f.Form39 = new TForm39;
    f.Form40 = new TForm40;
    f.Form41 = new TForm41;
    f.Form42 = new TForm42;
    f.Form43 = new TForm43;
    f.Form44 = new TForm44;
    f.Form42->Button2->setVisible(settings.showRequestLineChange);
    f.Form45 = new TForm45;
    f.Form45->setActionsVisible(settings.showJournalActions);
    f.ChangeHistory = new ChangeHistoryWindow;
    f.Timesheet = new TimesheetWindow;
    f.Form38->Button2->setVisible(settings.showReceiptLineChange);
    f.summaryReports = new SummaryReportsWindow;
    return true;
}
