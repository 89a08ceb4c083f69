#pragma once

#include "widgets/dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// For tests: while it lives, message boxes go to it instead of the screen. Each box takes the
// next queued answer; with none queued it is answered Yes when it offers Yes, otherwise OK.
// It starts with an empty Dialogs::log() and restores the previous responder when it ends,
// so recorders nest.
class DialogsRecorder {
public:
    DialogsRecorder();
    ~DialogsRecorder();
    DialogsRecorder(const DialogsRecorder&) = delete;
    DialogsRecorder& operator=(const DialogsRecorder&) = delete;

    // Queues the button pressed on the next box.
    void answer(QMessageBox::StandardButton button) { answers_.enqueue(button); }
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }

    const QList<ShownDialog>& shown() const { return Dialogs::log(); }
    QStringList texts() const;
    void clear() { Dialogs::clearLog(); }

private:
    QMessageBox::StandardButton respond(const ShownDialog& box);

    QQueue<QMessageBox::StandardButton> answers_;
    Dialogs::Responder previous_;
};
