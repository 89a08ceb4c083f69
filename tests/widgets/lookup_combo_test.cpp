#include "query_fixture.h"
#include "widgets/lookup_combo.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class LookupComboTest : public QueryFixture {
protected:
    void SetUp() override
    {
        query = openQuery("select * from (values (5, 'пять'), (7, 'семь'), (9, 'девять')) "
                          "v(id, s_caption)");
        combo.setQuery(query.get(), "id", "s_caption");
    }

    std::unique_ptr<Query> query;
    LookupCombo combo;
};

TEST_F(LookupComboTest, ListsTheListFieldAndShowsTheRowOfTheKey)
{
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(2), "девять");
    EXPECT_EQ(combo.keyValue(), -1);
    EXPECT_EQ(combo.currentText(), "");

    combo.setKeyValue(7);
    EXPECT_EQ(combo.currentText(), "семь");
    EXPECT_EQ(combo.keyValue(), 7);
}

TEST_F(LookupComboTest, AKeyWithoutARowShowsNothingAndIsKept)
{
    // -1 and 0 are how windows say "nothing chosen"; an absent key is kept as it was set.
    for (const qlonglong none : {-1LL, 0LL, 42LL}) {
        combo.setKeyValue(9);
        combo.setKeyValue(none);
        EXPECT_EQ(combo.keyValue(), none);
        EXPECT_FALSE(combo.hasChoice());
        EXPECT_EQ(combo.currentText(), "");
    }
}

TEST_F(LookupComboTest, ReloadsWhenTheQueryIsResetAndKeepsTheKey)
{
    combo.setKeyValue(9);
    query->setFilter("id<>7");
    query->setFiltered(true);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), "девять");

    query->setFilter("id=5");
    EXPECT_EQ(combo.count(), 1);
    EXPECT_FALSE(combo.hasChoice());

    query->setFiltered(false);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), "девять");

    query->close();
    EXPECT_EQ(combo.count(), 0);
    query->setSql("select * from (values (9, 'девять бис')) v(id, s_caption)");
    query->open();
    EXPECT_EQ(combo.currentText(), "девять бис");
}

TEST_F(LookupComboTest, PickChangesTheKeyBeforeClosingUp)
{
    QSignalSpy keys(&combo, &LookupCombo::keyChanged);
    qlonglong keyAtCloseUp = 0;
    int closeUps = 0;
    QObject::connect(&combo, &LookupCombo::closeUp, [&] {
        keyAtCloseUp = combo.keyValue();
        ++closeUps;
    });

    EXPECT_TRUE(combo.pick(7));
    EXPECT_EQ(keyAtCloseUp, 7);
    EXPECT_TRUE(combo.pick(7));       // the same row again: closes up, key unchanged
    EXPECT_FALSE(combo.pick(8));      // no such row: nothing happens
    EXPECT_EQ(closeUps, 2);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0][0].toLongLong(), 7);
    EXPECT_EQ(query->recNo(), 1);     // the query stays where it was by default
}

TEST_F(LookupComboTest, ChoosingInThePopupOrByKeysChangesTheKey)
{
    QSignalSpy keys(&combo, &LookupCombo::keyChanged);
    QSignalSpy closeUps(&combo, &LookupCombo::closeUp);
    combo.show();

    combo.showPopup();
    combo.setCurrentIndex(2);
    combo.hidePopup();
    EXPECT_EQ(combo.keyValue(), 9);
    EXPECT_EQ(closeUps.size(), 1);

    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_EQ(combo.keyValue(), 7);
    EXPECT_EQ(keys.size(), 2);
    EXPECT_EQ(closeUps.size(), 1);
}

TEST_F(LookupComboTest, CanMoveTheQueryToTheChosenRow)
{
    combo.setMovesQuery(true);
    combo.pick(9);
    EXPECT_EQ(query->recNo(), 3);
    EXPECT_EQ(query->field("s_caption").asString(), "девять");
    combo.setKeyValue(5);
    EXPECT_EQ(query->recNo(), 1);
    combo.setKeyValue(-1);
    EXPECT_EQ(query->recNo(), 1);
}

}  // namespace
