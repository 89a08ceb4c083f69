#pragma once

#include "data/query.h"

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>

// A drop-down list of the rows of a Query: it shows the list field and is keyed by the key
// field. keyValue() is the key last set or chosen; the box shows the row with that key, or
// nothing when no row has it (the keys -1 and 0 are how windows say "nothing chosen").
// The items are read again whenever the query's rows are reset; the key stays.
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

    // What the user's choice of the row with this key does: the key changes (keyChanged when
    // it differs) and the list closes up (closeUp). False when no row has the key.
    bool pick(qlonglong key);

    void showPopup() override;
    void hidePopup() override;

signals:
    void keyChanged(qlonglong key);
    void closeUp();

private:
    void reload();
    int itemOf(qlonglong key) const;
    void showKey();
    void takeCurrentItem();
    void moveQueryTo(int item);

    QPointer<Query> query_;
    QMetaObject::Connection resetConnection_;
    QString keyField_;
    QString listField_;
    qlonglong key_ = -1;
    bool movesQuery_ = false;
    bool popupShown_ = false;
};
