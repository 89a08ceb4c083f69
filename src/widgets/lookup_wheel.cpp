#include "widgets/lookup_wheel.h"

#include "widgets/lookup_combo.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>

namespace {

// Sits on the window: a focused lookup takes its own wheel steps, every other control under the
// pointer passes them up to the window, where they reach the focused lookup as arrow keys.
class LookupWheelFilter : public QObject {
public:
    LookupWheelFilter(QWidget* window, const QList<LookupCombo*>& lookups)
        : QObject(window), window_(window)
    {
        for (LookupCombo* lookup : lookups) lookups_.append(lookup);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        QWidget* focused = window_->focusWidget();
        for (const QPointer<LookupCombo>& lookup : lookups_) {
            if (!lookup || lookup != focused || delta == 0) continue;
            QKeyEvent key(QEvent::KeyPress, delta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QCoreApplication::sendEvent(lookup, &key);
            break;
        }
        return true;
    }

private:
    QPointer<QWidget> window_;
    QList<QPointer<LookupCombo>> lookups_;
};

}  // namespace

void wheelStepsLookups(QWidget* window, const QList<LookupCombo*>& lookups)
{
    window->installEventFilter(new LookupWheelFilter(window, lookups));
}
