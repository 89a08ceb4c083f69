/*
 * Drives the window of one request's lines. Each showing copies the header fields of the data
 * module's current app_doc row into the disabled edits. The buttons prepare the shared line editor
 * Form44 or delete the current app_spec line. Add and change fill Form44's fields, ii_id and Tag
 * before showLineEditor opens the unit table and shows the editor modally. Delete checks a line's
 * state twice: first in the grid's copy, then under a row lock inside a transaction, so a line
 * taken into work after the grid was read is still refused.
 */
#include "requests/request_spec.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/read_row.h"
#include "data/transaction.h"
#include "requests/request_line_editor.h"
#include "requests/request_rules.h"
#include "widgets/dialogs.h"
#include "widgets/show_modal.h"

namespace {
const QString kDeleteInWork = QStringLiteral("Невозможно удалить принятую в работу строку спецификации!");
const QString kChangeInWork = QStringLiteral("Невозможно изменить принятую в работу строку спецификации!");
}  // namespace

TForm42::TForm42(QWidget* parent) : Form(parent)
{
    setObjectName("TForm42");
    setWindowTitle(QStringLiteral("Ведение данных"));
    buildControls();
}

void TForm42::showEvent(QShowEvent* event)
{
    // The header is read again on every showing, so it follows whichever request is current in
    // app_doc at that moment.
    showRequestHeader();
    Form::showEvent(event);
}

void TForm42::showRequestHeader()
{
    const Query& request = forms().DataModule6->app_doc;
    DBEdit1->setText(request.field("id").displayText());
    DBEdit2->setText(request.field("d_mnf").displayText());
    DBEdit3->setText(request.field("d_out").displayText());
    DBEdit4->setText(request.field("s_jp_caption").displayText());
    DBEdit5->setText(request.field("s_person_caption").displayText());
}

void TForm42::Button1Click()
{
    TForm44* editor = forms().Form44;
    editor->Edit2->clear();
    editor->ii_id = 0;
    editor->Edit3->clear();
    editor->cb_msm->setKeyValue(-1);
    editor->Tag = 1;
    showLineEditor();
}

void TForm42::Button2Click()
{
    const Query& lines = forms().DataModule6->app_spec;
    if (lines.isEmpty()) return;
    // State 0 is a new line, the same test that lockLine and the grid colouring use; any other
    // state is in work.
    if (lines.field("state").asInt64() != 0) {
        Dialogs::error(this, kChangeInWork);
        return;
    }
    TForm44* editor = forms().Form44;
    editor->Edit2->setText(lines.field("ii_s_caption").asString().trimmed());
    editor->ii_id = lines.field("id_ii").asInt();
    editor->line = ReadRow::current(lines);
    editor->Edit3->setText(lines.field("cnt").displayText());
    editor->cb_msm->setKeyValue(lines.field("id_msm").asInt64());
    editor->Tag = 0;
    showLineEditor();
}

void TForm42::showLineEditor()
{
    TForm44* editor = forms().Form44;
    editor->GroupBox1->setTitle(QStringLiteral("Заявка в производство № ") + QString::number(app_doc_id));
    Table& units = forms().DataModule6->msm;
    units.open();
    // The unit table stays open only while the editor is shown; this destructor closes it even if
    // showModal throws.
    struct CloseAfter {
        Table& units;
        ~CloseAfter() { units.close(); }
    } closeUnits{units};
    showModal(editor);
}

void TForm42::Button3Click()
{
    TDataModule6& dm = *forms().DataModule6;
    Query& lines = dm.app_spec;
    if (lines.isEmpty()) return;
    if (lines.field("state").asInt64() != 0) {
        Dialogs::error(this, kDeleteInWork);
        return;
    }
    if (!Dialogs::question(this, QStringLiteral("Удаление"), QStringLiteral("Удалить строку?"))) return;

    // The line may have been taken into work while the question was open.
    const ReadRow line = ReadRow::current(lines);
    const long long id = line.id;
    Transaction transaction(dm.ADO_DB);
    // lockLine keeps the line locked until the transaction ends, so its state cannot change
    // between this check and the delete.
    if (request_rules::lockLine(dm.ADO_DB, id) == request_rules::LineState::InWork) {
        transaction.rollback();
        lines.refresh();
        Dialogs::error(this, kDeleteInWork);
        return;
    }
    // Matching xmin against the version read into line means a row changed since then is not
    // deleted.
    dm.cmd_all.setSql("delete from  mnf_app.app_spec where id=:id and xmin::text=:row_version");
    executeOnReadRow(dm.cmd_all, line, lines);
    transaction.commit();
    lines.refresh();   // keeps the row number
}
