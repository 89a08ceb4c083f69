/*
 * Stands in as the Dialogs responder for its lifetime and answers from its queue. When destroyed,
 * it puts back the responder it replaced.
 */
#include "widgets/dialogs_recorder.h"

DialogsRecorder::DialogsRecorder()
{
    Dialogs::clearLog();
    // The lambda captures this, so the destructor must remove it before the object dies.
    previous_ = Dialogs::setResponder([this](const ShownDialog& box) { return respond(box); });
}

DialogsRecorder::~DialogsRecorder() { Dialogs::setResponder(std::move(previous_)); }

QMessageBox::StandardButton DialogsRecorder::respond(const ShownDialog& box)
{
    if (!answers_.isEmpty()) return answers_.dequeue();
    return box.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
}

QStringList DialogsRecorder::texts() const
{
    QStringList result;
    for (const ShownDialog& box : shown()) result.append(box.text);
    return result;
}
