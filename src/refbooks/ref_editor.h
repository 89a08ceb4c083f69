#pragma once

#include "data/read_row.h"
#include "refbooks/statement.h"
#include "widgets/form.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

class LookupCombo;
class Query;
class QFormLayout;

// The editor window of a reference book: a group box of labelled boxes and lookups, and
// "Записать" (default) and "Отмена" (cancel). "Записать" refuses empty required boxes with
// an error box, else lets the member write its row, re-reads the list's dataset and closes.
// A refused statement leaves the editor open with the server's message.
class RefBookEditor : public Form {
    Q_OBJECT
public:
    explicit RefBookEditor(QWidget* parent = nullptr, Border border = Border::Fixed);

    QPushButton* Button1 = nullptr;   // "Записать"
    QPushButton* Button2 = nullptr;   // "Отмена"

    void Button1Click();

protected:
    // The group box and its rows; controls carry their label's text as accessible name.
    void buildGroup(const QString& caption);
    QLineEdit* addEdit(const QString& label, const QString& name, QLineEdit* edit = nullptr);
    LookupCombo* addLookup(const QString& label, const QString& name, Query& rows,
                           const QString& listField = QStringLiteral("s_caption"));
    void addRow(const QString& label, QWidget* control, const QString& labelName = {});
    void addRow(QWidget* control);
    // The list's dataset that "Записать" re-reads (none: the list re-reads it itself); it is
    // also the row list.
    void setListDataset(Query* dataset) { listDataset_ = rowList_ = dataset; }
    // The list whose current row a change edits: read when the window shows, read again when
    // the row turns out changed or deleted meanwhile.
    void setRowList(Query* list) { rowList_ = list; }
    // Executes the change of the row as the window read it on cmd_all (or `command`).
    void updateReadRow(const QString& sql, StatementParams params);
    void updateReadRow(Command& command, const QString& sql, StatementParams params);

    // The member's required boxes are filled in.
    virtual bool complete() const = 0;
    // The member's typed values can be stored as shown; a refusal shows its own error box.
    virtual bool valuesAcceptable() { return true; }
    // Writes the row (INSERT for mode value 1, UPDATE otherwise).
    virtual void save() = 0;
    // On every showing.
    virtual void activated() {}
    // When the window closes, whichever way.
    virtual void closing() {}

    static bool filled(const QLineEdit* edit) { return !edit->text().trimmed().isEmpty(); }

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    QGroupBox* groupBox = nullptr;

private:
    QFormLayout* rows_ = nullptr;
    Query* listDataset_ = nullptr;
    Query* rowList_ = nullptr;
    ReadRow readRow_;
};
