#pragma once

#include "widgets/list_window.h"

// The one way a window opens a list to pick a row: the list is in picker mode while the
// session lives and back in browse mode when it ends, also when the opener leaves early
// (a dataset that failed to open, an error raised while the list was shown).
//
//   PickerSession picking(*forms().Form5, 1);
//   forms().DataModule6->workers.open();
//   picking.show();
class PickerSession {
public:
    PickerSession(ListWindow& list, int code, ListWindow::AddButton add = ListWindow::AddButton::Hide);
    ~PickerSession();
    PickerSession(const PickerSession&) = delete;
    PickerSession& operator=(const PickerSession&) = delete;

    // Shows the list modally; the dialog's result.
    int show();

private:
    ListWindow& list_;
};
