#include "widgets/show_modal.h"

#include <QDialog>

namespace {
ModalHandler& modalHandler()
{
    static ModalHandler instance;
    return instance;
}
}  // namespace

int showModal(QDialog* window)
{
    if (modalHandler()) {
        // Copied, so that a handler may replace itself while it runs.
        const ModalHandler handler = modalHandler();
        return handler(window);
    }
    return window->exec();
}

ModalHandler setModalHandler(ModalHandler handler)
{
    ModalHandler previous = std::move(modalHandler());
    modalHandler() = std::move(handler);
    return previous;
}
