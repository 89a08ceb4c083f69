#include "widgets/lookup_combo.h"

#include <QWheelEvent>

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // The combo's default (wheel focus) would let a wheel step over it take the focus and then
    // change the choice.
    setFocusPolicy(Qt::StrongFocus);
    // Activation comes after the combo has taken the chosen item, however it was chosen; the
    // popup's own hiding comes before it and so cannot tell the new key.
    connect(this, &QComboBox::activated, this, [this] { chosen(); });
}

void LookupCombo::setQuery(Query* query, const QString& keyField, const QString& listField)
{
    disconnect(resetConnection_);
    query_ = query;
    keyField_ = keyField;
    listField_ = listField;
    if (query_) resetConnection_ = connect(query_, &Query::rowsReset, this, &LookupCombo::reload);
    reload();
}

void LookupCombo::reload()
{
    clear();
    if (query_ && query_->isOpen()) {
        const int keyColumn = query_->fieldIndex(keyField_);
        const int listColumn = query_->fieldIndex(listField_);
        const int rows = query_->recordCount();
        for (int row = 0; row < rows; ++row) {
            const QString text =
                listColumn >= 0 ? query_->fieldAt(row, listColumn).displayText() : QString();
            const qlonglong key = keyColumn >= 0 ? query_->fieldAt(row, keyColumn).asInt64() : 0;
            addItem(text, key);
        }
    }
    showKey();
}

int LookupCombo::itemOf(qlonglong key) const
{
    for (int item = 0; item < count(); ++item)
        if (itemData(item).toLongLong() == key) return item;
    return -1;
}

void LookupCombo::showKey() { setCurrentIndex(itemOf(key_)); }

void LookupCombo::setKeyValue(qlonglong key)
{
    key_ = key;
    showKey();
    if (currentIndex() >= 0) moveQueryTo(currentIndex());
}

void LookupCombo::chosen()
{
    takeCurrentItem();
    emit closeUp();
}

void LookupCombo::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void LookupCombo::takeCurrentItem()
{
    const int item = currentIndex();
    if (item < 0) return;
    const qlonglong key = itemData(item).toLongLong();
    moveQueryTo(item);
    if (key == key_) return;
    key_ = key;
    emit keyChanged(key_);
}

void LookupCombo::moveQueryTo(int item)
{
    if (movesQuery_ && query_ && query_->recNo() != item + 1) query_->setRecNo(item + 1);
}
