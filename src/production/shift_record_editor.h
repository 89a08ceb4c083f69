#pragma once

#include "widgets/form.h"

#include <QDate>

class Query;

// Window "Запись смены"; its behaviour comes with its subsystem.
//
// Hand-over from the production journal (TForm45): the journal calls one of the two openings
// below, then shows this window modally (showModal) and, when it has closed, reads its own
// list again. The editor reaches the rest of the journal through forms().Form45: CurrentShift
// (the record's smena), CurrentQuery (the list the editor re-reads and positions after a
// save) and DateT.
class TForm11 : public Form {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);

    // Opening for a new record (journal's "Добавить"): Tag := 1; `day` is the journal's date.
    void openForNewRecord(const QDate& day);
    // Opening for a change (journal's "Изменить"): Tag := 2; `journalRow` is the journal's
    // CurrentQuery positioned on the record, which is not accepted.
    void openForChange(const Query& journalRow);
};
