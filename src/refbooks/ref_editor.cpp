/*
 * Common base of reference-book editors. Members add labelled rows to one group box. "Записать"
 * runs Button1Click, which checks complete() and valuesAcceptable(), calls the member's save()
 * and, when a list dataset is set, closes and reopens it before accepting. showEvent captures the
 * list's current row so that updateReadRow changes exactly that version. done runs closing()
 * before the dialog ends.
 */
#include "refbooks/ref_editor.h"

#include "data/query.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"
#include "widgets/lookup_combo.h"
#include "widgets/editor_buttons.h"

#include <QFormLayout>
#include <QLabel>

RefBookEditor::RefBookEditor(QWidget* parent, Border border) : Form(parent, border)
{
    groupBox = new QGroupBox(this);
    groupBox->setObjectName("GroupBox1");
    rows_ = new QFormLayout(groupBox);

    const EditorButtons buttons = layOutEditor(this, groupBox);
    Button1 = buttons.save;
    Button2 = buttons.cancel;
    resize(420, 0);

    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void RefBookEditor::buildGroup(const QString& caption) { groupBox->setTitle(caption); }

QLineEdit* RefBookEditor::addEdit(const QString& label, const QString& name, QLineEdit* edit)
{
    // An edit made by the caller is used as it is; it still gets the name and a labelled row.
    if (!edit) edit = new QLineEdit(groupBox);
    edit->setObjectName(name);
    addRow(label, edit);
    return edit;
}

LookupCombo* RefBookEditor::addLookup(const QString& label, const QString& name, Query& rows,
                                      const QString& listField)
{
    auto* lookup = new LookupCombo(groupBox);
    lookup->setObjectName(name);
    lookup->setMaxVisibleItems(10);
    lookup->setQuery(&rows, QStringLiteral("id"), listField);
    addRow(label, lookup);
    return lookup;
}

void RefBookEditor::addRow(const QString& label, QWidget* control, const QString& labelName)
{
    auto* text = new QLabel(label, groupBox);
    if (!labelName.isEmpty()) text->setObjectName(labelName);
    rows_->addRow(text, control);
    bindLabel(text, control);
}

void RefBookEditor::addRow(QWidget* control) { rows_->addRow(control); }

void RefBookEditor::Button1Click()
{
    if (!complete()) {
        Dialogs::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    if (!valuesAcceptable()) return;
    save();
    // Without a list dataset nothing is re-read here; the list window re-reads it itself.
    if (listDataset_) {
        listDataset_->close();
        listDataset_->open();
    }
    // An exception from save skips both the re-read and accept, which is what keeps the window
    // open.
    accept();
}

void RefBookEditor::updateReadRow(const QString& sql, StatementParams params)
{
    // Requires a row list set through setListDataset or setRowList, since it is dereferenced here.
    // readRow_ is the row captured by the last showing.
    executeSharedOnReadRow(sql, params, readRow_, *rowList_);
}

void RefBookEditor::updateReadRow(Command& command, const QString& sql, StatementParams params)
{
    executeOnReadRow(command, sql, params, readRow_, *rowList_);
}

void RefBookEditor::showEvent(QShowEvent* event)
{
    // A change acts on the row as shown now, whatever happens to it meanwhile.
    if (Tag != 1 && rowList_ && rowList_->isOpen() && !rowList_->isEmpty()) readRow_ = ReadRow::current(*rowList_);
    Form::showEvent(event);
    runGuarded(this, [this] { activated(); });
}

void RefBookEditor::done(int result)
{
    // closing runs before the base done, whether the window was accepted or rejected.
    runGuarded(this, [this] { closing(); });
    Form::done(result);
}
