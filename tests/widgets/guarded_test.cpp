/*
 * Checks guarded and runGuarded. guarded wraps a slot so a thrown exception is shown as an error
 * box instead of escaping the signal. runGuarded runs a callable and returns whether it finished
 * without throwing. Server errors come from a live test database through QueryFixture, and
 * DialogsRecorder captures every box.
 */
#include "query_fixture.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/guarded.h"

#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <stdexcept>

namespace {

// A named fixture so these tests share QueryFixture's connection and openQuery.
class Guarded : public QueryFixture {};

TEST_F(Guarded, ServerErrorShowsItsSentenceWithTheServerTextAsDetailAndTheWindowStaysUsable)
{
    DialogsRecorder recorder;
    QDialog window;
    auto* button = new QPushButton("Записать", &window);
    int finished = 0;
    QString sql = "select 1/0";
    // The handler captures sql by reference, so changing sql changes what the next click runs
    // through the same connection.
    QObject::connect(button, &QPushButton::clicked, &window, guarded(&window, [&] {
                         // Division by zero makes openQuery throw, so finished is not incremented.
                         auto query = openQuery(sql);
                         ++finished;
                     }));
    window.show();

    button->click();
    ASSERT_EQ(recorder.shown().size(), 1);
    EXPECT_EQ(recorder.shown()[0].kind, ShownDialog::Error);
    EXPECT_EQ(recorder.shown()[0].caption, "Ошибка");
    EXPECT_EQ(recorder.shown()[0].text, "Неверно записано значение. Исправьте его и повторите действие.");
    EXPECT_TRUE(recorder.shown()[0].detail.contains("division by zero")) << recorder.shown()[0].detail.toStdString();
    EXPECT_EQ(finished, 0);

    // The same window and connection go on working.
    EXPECT_TRUE(window.isVisible());
    // The second click runs valid SQL to the end and adds no box, so the box count stays at one.
    sql = "select 1";
    button->click();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(recorder.shown().size(), 1);
}

TEST(GuardedHandler, ARefusalOfTheGrantsSaysSoAndNamesWhatWasRefused)
{
    Connection econom;
    // This role is expected to be refused by the grants. The delete matches no rows, so the
    // permission check alone decides the outcome.
    econom.setConnectionString(test_db::connectionStringFor("econom", test_db::rolePassword()));
    econom.open();
    DialogsRecorder recorder;
    EXPECT_FALSE(runGuarded(nullptr, [&] { econom.execSimple("delete from stk_stocks.stock_in where false"); }));
    ASSERT_EQ(recorder.shown().size(), 1);
    EXPECT_TRUE(recorder.shown()[0].text.startsWith("Недостаточно прав")) << recorder.shown()[0].text.toStdString();
    EXPECT_TRUE(recorder.shown()[0].detail.contains("stock_in")) << recorder.shown()[0].detail.toStdString();
}

TEST(GuardedHandler, OtherExceptionsShowTheirTextAndSuccessShowsNothing)
{
    DialogsRecorder recorder;
    // A thrown exception returns false and shows its what() text. Success returns true and shows
    // nothing, so exactly one text is recorded.
    EXPECT_FALSE(runGuarded(nullptr, [] { throw std::runtime_error("Неверный формат числа"); }));
    EXPECT_TRUE(runGuarded(nullptr, [] {}));
    EXPECT_EQ(recorder.texts(), QStringList{"Неверный формат числа"});
}

TEST(GuardedHandler, PassesTheSignalArgumentsWhenTheHandlerTakesThem)
{
    DialogsRecorder recorder;
    QSpinBox spin;
    int withValue = -1;
    int withoutValue = 0;
    // guarded adapts to the handler's parameters. A handler taking an int receives the new value;
    // one taking nothing still runs on the same signal.
    QObject::connect(&spin, &QSpinBox::valueChanged, &spin,
                     guarded(&spin, [&](int value) { withValue = value; }));
    QObject::connect(&spin, &QSpinBox::valueChanged, &spin, guarded(&spin, [&] { ++withoutValue; }));
    spin.setValue(7);
    EXPECT_EQ(withValue, 7);
    EXPECT_EQ(withoutValue, 1);
    EXPECT_TRUE(recorder.shown().isEmpty());
}

}  // namespace
