#pragma once

#include "data/query.h"

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>

// A drop-down list of the rows of a Query: it shows the list field and is keyed by the key
// field. keyValue() is the key last set or chosen; the box shows the row with that key, or
// nothing when no row has it (the keys -1 and 0 are how windows say "nothing chosen").
// The items are read again whenever the query's rows are reset; the key stays.
//
// closeUp follows every choice the user makes, once, after the new key is in place: a click or
// Enter in the open list, Up/Down or typing on the closed box, the wheel. The wheel steps the
// box only while it has the focus; over an unfocused box it goes on to the window, so that a
// lookup the pointer merely passes keeps its choice.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);

    void setQuery(Query* query, const QString& keyField, const QString& listField);
    Query* query() const { return query_; }

    qlonglong keyValue() const { return key_; }
    // Shows the row with this key (nothing when none has it); emits no signal.
    void setKeyValue(qlonglong key);
    // True when the box shows a row.
    bool hasChoice() const { return currentIndex() >= 0; }

    // When on, a key that is set or chosen also makes its row the query's current row.
    void setMovesQuery(bool on) { movesQuery_ = on; }

protected:
    void wheelEvent(QWheelEvent* event) override;

signals:
    void keyChanged(qlonglong key);
    void closeUp();

private:
    void reload();
    int itemOf(qlonglong key) const;
    void showKey();
    void takeCurrentItem();
    void chosen();
    void moveQueryTo(int item);

    QPointer<Query> query_;
    QMetaObject::Connection resetConnection_;
    QString keyField_;
    QString listField_;
    qlonglong key_ = -1;
    bool movesQuery_ = false;
};
