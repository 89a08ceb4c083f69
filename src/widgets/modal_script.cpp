/*
 * Replaces the showModal handler while a script lives and runs each shown window against the next
 * queued step.
 */
#include "widgets/modal_script.h"

ModalScript::ModalScript()
{
    previous_ = setModalHandler([this](QDialog* window) { return run(window); });
}

ModalScript::~ModalScript() { setModalHandler(std::move(previous_)); }

int ModalScript::run(QDialog* window)
{
    shown_.append(window);
    // Preset so a window that closes without accept() or done() reports Rejected.
    window->setResult(QDialog::Rejected);
    window->show();
    const QPointer<QDialog> guard(window);
    if (!steps_.isEmpty()) {
        Step step = steps_.dequeue();
        step(window);
    }
    // The step may delete the window, and the guard then yields Rejected without touching it.
    if (!guard) return QDialog::Rejected;
    if (window->isVisible()) window->reject();
    return window->result();
}
