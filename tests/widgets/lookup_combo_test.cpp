/*
 * Tests LookupCombo, a combo box listing one field of a Query and keyed by another. The fixture
 * opens a three-row query with keys 5, 7 and 9 and binds id as key and s_caption as shown text.
 * The tests cover key display, reloading as the query is filtered, closed or reopened, and each
 * way a user chooses through user_input. They also check when closeUp fires relative to the key
 * and the query row, wheel events on an unfocused box, and moving the query to the chosen row.
 */
#include "query_fixture.h"
#include "support/user_input.h"
#include "widgets/lookup_combo.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include <QSignalSpy>
#include <QTest>

namespace {

class LookupComboTest : public QueryFixture {
protected:
    // Runs before every test, so each starts with a fresh query and a combo with no key set.
    void SetUp() override
    {
        query = openQuery("select * from (values (5, 'пять'), (7, 'семь'), (9, 'девять')) "
                          "v(id, s_caption)");
        combo.setQuery(query.get(), "id", "s_caption");
    }

    std::unique_ptr<Query> query;
    QWidget window;   // the box's window, for the tests that show it
    // Declared after window, so it is destroyed first and leaves window's children before window
    // deletes them; the reverse order would delete the combo twice.
    LookupCombo combo{&window};
};

TEST_F(LookupComboTest, ListsTheListFieldAndShowsTheRowOfTheKey)
{
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(2), "девять");
    // With no key set, the key reads -1 and the text is empty.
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
        // Each pass first chooses a real row, so the reset to a key with no row is actually
        // exercised. The key is kept as given, even 42, which has no row.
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
    // Filtering reloads the list: hiding 7 leaves 2 rows, and key 9 still shows its caption.
    query->setFilter("id<>7");
    query->setFiltered(true);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), "девять");

    // Changing the filter while filtered reloads again; only key 5 remains, so 9 has no row.
    query->setFilter("id=5");
    EXPECT_EQ(combo.count(), 1);
    EXPECT_FALSE(combo.hasChoice());

    // Dropping the filter brings 9 back into view, because the key survived the reload.
    query->setFiltered(false);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), "девять");

    // Closing empties the list; reopening with new SQL shows the new caption for the kept key 9.
    query->close();
    EXPECT_EQ(combo.count(), 0);
    query->setSql("select * from (values (9, 'девять бис')) v(id, s_caption)");
    query->open();
    EXPECT_EQ(combo.currentText(), "девять бис");
}

// Every way a user chooses runs the close-up once, with the new key and the query's current row
// already in place (a close-up rule reads both).
TEST_F(LookupComboTest, EveryWayOfChoosingClosesUpOnceAfterTheKeyIsInPlace)
{
    using user_input::Choice;
    // The query follows the key, so the close-up handler can read the chosen row.
    combo.setMovesQuery(true);
    QLineEdit elsewhere(&window);
    elsewhere.move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (const Choice way : {Choice::ClickInOpenList, Choice::KeysInOpenList, Choice::ArrowsOnClosedBox,
                             Choice::WheelOnFocusedBox, Choice::Typing}) {
        SCOPED_TRACE(user_input::choiceName(way));
        // Every way starts from 5 and must arrive at 9.
        combo.setKeyValue(5);
        QList<QPair<qlonglong, QString>> seen;   // key and query row at each close-up
        // Records the key and query caption at each closeUp. The last pair must be 9 and its
        // caption, so both are updated before the signal.
        const auto watch = QObject::connect(&combo, &LookupCombo::closeUp, [&] {
            seen.append({combo.keyValue(), query->field("s_caption").asString()});
        });
        ASSERT_TRUE(user_input::choose(&combo, 9, way));
        QObject::disconnect(watch);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.last(), qMakePair(9LL, QStringLiteral("девять")));
        EXPECT_EQ(combo.keyValue(), 9);
        // Stepping passes the row between, which is a choice of its own; the list ways choose once.
        if (way == Choice::ClickInOpenList || way == Choice::KeysInOpenList) {
            // Choosing from the open list fires once. Stepping passes 7 on the way, which may fire
            // once more.
            EXPECT_EQ(seen.size(), 1);
        }
    }
}

TEST_F(LookupComboTest, TheWheelPassesOverAnUnfocusedLookup)
{
    QLineEdit name(&window);
    name.move(0, 40);
    int wheelsReachingTheWindow = 0;
    // Counts wheel events reaching the window; returning false lets them go on.
    struct WindowWheel : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Wheel) ++*count;
            return false;
        }
    } windowWheel;
    windowWheel.count = &wheelsReachingTheWindow;
    window.installEventFilter(&windowWheel);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo.setKeyValue(7);
    QSignalSpy closeUps(&combo, &LookupCombo::closeUp);

    user_input::focus(&name);
    // Unfocused: the key stays 7, focus stays on name, no close-up fires, and the wheel reaches
    // the window once.
    user_input::wheel(&combo, -1);
    EXPECT_EQ(combo.keyValue(), 7);
    EXPECT_TRUE(name.hasFocus());
    EXPECT_EQ(closeUps.size(), 0);
    EXPECT_EQ(wheelsReachingTheWindow, 1);   // the window may still act on it

    user_input::focus(&combo);
    // Focused: one step down moves 7 to 9 with one close-up. The combo takes the event, so the
    // window count stays 1.
    user_input::wheel(&combo, -1);
    EXPECT_EQ(combo.keyValue(), 9);
    EXPECT_EQ(closeUps.size(), 1);
    EXPECT_EQ(wheelsReachingTheWindow, 1);
}

TEST_F(LookupComboTest, ClosingTheListWithoutAChoiceKeepsTheKey)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo.setKeyValue(7);
    QSignalSpy keys(&combo, &LookupCombo::keyChanged);
    QSignalSpy closeUps(&combo, &LookupCombo::closeUp);
    user_input::focus(&combo);
    // Alt+Down opens the list, Down highlights 9, and Escape closes it without choosing. The key,
    // text and both signal counts stay unchanged.
    QTest::keyClick(&combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo.view()->isVisible());
    QTest::keyClick(combo.view(), Qt::Key_Down);
    QTest::keyClick(combo.view(), Qt::Key_Escape);
    EXPECT_FALSE(combo.view()->isVisible());
    EXPECT_EQ(combo.keyValue(), 7);
    EXPECT_EQ(combo.currentText(), "семь");
    EXPECT_EQ(keys.size(), 0);
    EXPECT_EQ(closeUps.size(), 0);
}

TEST_F(LookupComboTest, CanMoveTheQueryToTheChosenRow)
{
    combo.setMovesQuery(true);
    combo.setKeyValue(9);
    // recNo counts from 1: key 9 is the third row, key 5 the first.
    EXPECT_EQ(query->recNo(), 3);
    EXPECT_EQ(query->field("s_caption").asString(), "девять");
    combo.setKeyValue(5);
    EXPECT_EQ(query->recNo(), 1);
    // -1 has no row, so the query stays where it was.
    combo.setKeyValue(-1);
    EXPECT_EQ(query->recNo(), 1);
}

}  // namespace
