#include "refbooks/filter_box_keys.h"

#include "data/query.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>

namespace {

// Keys the box leaves to their usual work: editing the text, or reaching the window.
bool passesThrough(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace) return true;
    // Enter, Esc and Tab still reach the window (default button, cancel button, focus chain).
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    default: break;
    }
    // The clipboard and undo shortcuts go through as characters would.
    for (const auto standard : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                QKeySequence::Undo, QKeySequence::SelectAll})
        if (event->matches(standard)) return true;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

class FilterBoxKeysFilter : public QObject {
public:
    FilterBoxKeysFilter(QLineEdit* box, Query* dataset, FilterKeys keys)
        : QObject(box), dataset_(dataset), keys_(keys)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            if (dataset_ && dataset_->isOpen()) {
                if (key->key() == Qt::Key_Up)
                    dataset_->prior();
                else
                    dataset_->next();
            }
            return true;
        }
        if (keys_ == FilterKeys::AllKeyDowns && !passesThrough(key)) return true;
        return false;
    }

private:
    QPointer<Query> dataset_;
    FilterKeys keys_;
};

}  // namespace

void installFilterBoxKeys(QLineEdit* box, Query* dataset, FilterKeys keys)
{
    box->installEventFilter(new FilterBoxKeysFilter(box, dataset, keys));
}
