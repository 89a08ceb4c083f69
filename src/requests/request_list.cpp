/*
 * Implements the request list window over the data module's app_doc. Add and change prepare
 * TForm43, opening its lookup lists before the dialog runs and closing them when it returns.
 * Delete counts the request's lines in work with cnt_order_in and asks for confirmation. It then
 * checks again inside a transaction and deletes by row version. A double-click opens TForm42 on
 * app_spec limited to the current request, and closes app_spec when that window returns.
 */
#include "requests/request_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/read_row.h"
#include "data/transaction.h"
#include "requests/request_editor.h"
#include "requests/request_rules.h"
#include "requests/request_spec.h"
#include "widgets/dialogs.h"
#include "widgets/show_modal.h"

namespace {
// Shared by both checks in Button3Click.
const QString kInWorkError = QStringLiteral("У ордера есть принятые строки спецификации!\nУдаление невозможно.");

// Closes a dataset when the window it was opened for returns, also after a failure.
struct CloseAfter {
    Query& query;
    // Runs when the holder leaves scope, that is, after showModal returns.
    ~CloseAfter() { query.close(); }
};
}  // namespace

TForm41::TForm41(QWidget* parent) : Form(parent), cnt_order_in(&forms().DataModule6->ADO_DB)
{
    setObjectName("TForm41");
    setWindowTitle(QStringLiteral("Заявки в производство"));
    // Counts the request's lines whose state is not 0; delete is refused when the count is
    // nonzero.
    cnt_order_in.setSql("select count(as2.id) as cnt\n"
                        "from mnf_app.app_spec as2 \n"
                        "where as2.id_app_doc  = :id_app_doc and as2.state !=0 ");
    buildControls();
}

void TForm41::Button1Click()
{
    TForm43* editor = forms().Form43;
    // Tag 1 tells the editor to insert.
    editor->Tag = 1;
    editor->DateTimePicker1->setDate(QDate::currentDate());
    editor->DateTimePicker2->setDate(QDate::currentDate());
    // The lists are opened before any key is set on the lookups.
    editor->openLists();
    // -1 leaves both lookups unchosen, and the editor refuses to save any key not above 0.
    editor->cb_jur_person->setKeyValue(-1);
    editor->cb_person->setKeyValue(-1);
    showHeaderEditor();
}

void TForm41::Button2Click()
{
    Query& requests = forms().DataModule6->app_doc;
    // With no requests there is nothing to change.
    if (requests.isEmpty()) return;
    TForm43* editor = forms().Form43;
    editor->Tag = 0;
    // The current row is captured so the update can match its id and row version.
    editor->request = ReadRow::current(requests);
    editor->openLists();
    editor->DateTimePicker1->setDate(requests.field("d_mnf").asDate());
    editor->DateTimePicker2->setDate(requests.field("d_out").asDate());
    editor->cb_jur_person->setKeyValue(requests.field("id_jp").asInt64());
    editor->cb_person->setKeyValue(requests.field("id_person").asInt64());
    showHeaderEditor();
}

void TForm41::showHeaderEditor()
{
    TForm43* editor = forms().Form43;
    // The local holder closes the lists when this scope ends, also when showModal fails.
    struct CloseLists {
        TForm43* editor;
        ~CloseLists() { editor->closeLists(); }
    } closeLists{editor};
    showModal(editor);
}

void TForm41::Button3Click()
{
    TDataModule6& dm = *forms().DataModule6;
    Query& requests = dm.app_doc;
    if (requests.isEmpty()) return;
    const ReadRow request = ReadRow::current(requests);
    const long long id = request.id;

    // Closed before the parameter changes, then reopened to count for this request.
    cnt_order_in.close();
    cnt_order_in.setParam("id_app_doc", id);
    cnt_order_in.open();
    // Refuses before asking, so the user is not offered a delete that would fail.
    if (cnt_order_in.field("cnt").asInt() != 0) {
        Dialogs::error(this, kInWorkError);
        return;
    }
    if (!Dialogs::question(this, QStringLiteral("Удаление"),
                           QStringLiteral("Удалить заявку (будут удалены все строки спецификации)?")))
        return;

    // A line may have been taken into work while the question was open: judge again, with
    // the request held, and delete in the same transaction. The lines go with the request
    // (the database cascades).
    Transaction transaction(dm.ADO_DB);
    // The second count goes through lockedLinesInWork inside the transaction. A nonzero result
    // rolls back and leaves the request in place.
    if (request_rules::lockedLinesInWork(dm.ADO_DB, cnt_order_in, id) != 0) {
        transaction.rollback();
        Dialogs::error(this, kInWorkError);
        return;
    }
    dm.cmd_all.setSql("delete from mnf_app.app_doc where id=:id and xmin::text=:row_version");
    // Uses the row captured before the question, so a request changed meanwhile no longer matches
    // its version.
    executeOnReadRow(dm.cmd_all, request, requests);
    transaction.commit();
    requests.refresh();   // keeps the row number of the deleted request
}

void TForm41::DBGridEh1DblClick()
{
    TDataModule6& dm = *forms().DataModule6;
    if (dm.app_doc.isEmpty()) return;
    const long long id = dm.app_doc.field("id").asInt64();
    TForm42* lines = forms().Form42;
    // The id is narrowed to int for app_doc_id.
    lines->app_doc_id = static_cast<int>(id);
    dm.app_spec.close();
    dm.app_spec.setParam("id_app_doc", id);
    dm.app_spec.open();
    // Declared after the open, so app_spec is closed however the lines window returns.
    CloseAfter closeLines{dm.app_spec};
    showModal(lines);
}
