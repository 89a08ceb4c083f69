#pragma once

#include <functional>

class QDialog;

// The one way a window is shown modally; returns the dialog's result (QDialog::Accepted or
// QDialog::Rejected, or what the window passed to done()).
//
// Test seam: while a modal handler is installed, showModal hands it the window instead of
// running exec(), and returns what the handler returns. A handler may be re-entered: a window
// it drives can open another window through showModal. ModalScript is the helper tests use.
int showModal(QDialog* window);

using ModalHandler = std::function<int(QDialog*)>;
// Installs a handler (an empty function removes it); returns the one it replaces.
ModalHandler setModalHandler(ModalHandler handler);
