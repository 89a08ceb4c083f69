/*
 * Keeps a list window in picker mode from construction to destruction. The destructor restores
 * browsing however the scope is left.
 */
#include "widgets/picker_session.h"

#include "widgets/show_modal.h"

PickerSession::PickerSession(ListWindow& list, int code, ListWindow::AddButton add) : list_(list)
{
    list_.preparePicker(code, add);
}

PickerSession::~PickerSession() { list_.restoreBrowsing(); }

int PickerSession::show() { return showModal(&list_); }
