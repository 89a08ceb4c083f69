#pragma once

#include "widgets/show_modal.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QStringList>

// For tests: while it lives, windows opened through showModal are driven by queued steps
// instead of a nested event loop. Each window shown takes the next step, in the order in which
// the windows are opened, so a step that clicks a button opening another window hands that
// window to the following step. The window is shown (not modally), the step fills its
// controls and clicks its buttons, and the window's own accept()/reject()/done() decides the
// result; a window still visible after its step (or shown with no step left) is rejected.
//
//   ModalScript script;
//   script.expect<TForm39>([](TForm39* w) { w->Edit1->setText("7"); w->Button1->click(); });
//   list.Button1->click();                  // opens TForm39 through showModal
//   EXPECT_TRUE(script.failures().isEmpty());
//
// The previous handler is restored when the script ends, so scripts nest.
class ModalScript {
public:
    using Step = std::function<void(QDialog*)>;

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Queues a step for a window of class W; a window of another class is closed without
    // running the step and noted in failures().
    template <class W = QDialog, class F>
    void expect(F step)
    {
        steps_.enqueue([this, step = std::move(step)](QDialog* window) mutable {
            if (W* typed = qobject_cast<W*>(window))
                step(typed);
            else
                failures_.append(QStringLiteral("unexpected window %1 (%2)")
                                     .arg(QString::fromLatin1(window->metaObject()->className()),
                                          window->windowTitle()));
        });
    }

    int pendingSteps() const { return static_cast<int>(steps_.size()); }
    // Windows shown so far, in order (null when a window has been deleted since).
    const QList<QPointer<QDialog>>& shown() const { return shown_; }
    // Mismatched windows (see expect).
    const QStringList& failures() const { return failures_; }

private:
    int run(QDialog* window);

    QQueue<Step> steps_;
    QList<QPointer<QDialog>> shown_;
    QStringList failures_;
    ModalHandler previous_;
};
