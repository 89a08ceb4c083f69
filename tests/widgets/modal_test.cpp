/*
 * Tests showModal driven by a ModalScript. A script queues steps, and each step runs against the
 * next window shown modally while that window is visible; showModal then returns the result the
 * window ended with. The tests cover each way of ending, a window opened inside a step, a window
 * of an unexpected class, nested scripts, and the window's own loop when no script exists.
 */
#include "widgets/form.h"
#include "widgets/modal_script.h"
#include "widgets/show_modal.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A window with a button that opens a second window modally and keeps its result.
class Opener : public Form {
    Q_OBJECT
public:
    Opener()
    {
        open->setObjectName("Button1");
        // innerResult starts at -1, so a step can tell whether the inner window has returned.
        connect(open, &QPushButton::clicked, this, [this] { innerResult = showModal(&inner); });
    }
    QPushButton* open = new QPushButton("Открыть", this);
    Form inner;
    int innerResult = -1;
};

TEST(ShowModal, TheWindowDecidesTheResult)
{
    struct Case {
        const char* name;
        std::function<void(QDialog*)> step;
        int expected;
    } const cases[] = {
        {"accept", [](QDialog* w) { w->accept(); }, QDialog::Accepted},
        {"reject", [](QDialog* w) { w->reject(); }, QDialog::Rejected},
        {"close", [](QDialog* w) { w->close(); }, QDialog::Rejected},
        {"done", [](QDialog* w) { w->done(5); }, 5},
        {"left open", [](QDialog*) {}, QDialog::Rejected},
    };
    // The "left open" step does nothing, yet the window still ends hidden with Rejected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form window;
        bool visibleDuringStep = false;
        ModalScript script;
        script.expect([&](QDialog* w) {
            visibleDuringStep = w->isVisible();
            c.step(w);
        });
        // The step saw the window visible; after return it is hidden and the script has no steps
        // left.
        EXPECT_EQ(showModal(&window), c.expected);
        EXPECT_TRUE(visibleDuringStep);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(script.pendingSteps(), 0);
    }
}

TEST(ShowModal, AWindowOpenedInsideAStepTakesTheNextStep)
{
    Opener opener;
    ModalScript script;
    script.expect<Opener>([](Opener* w) {
        // The click shows the inner Form modally; it takes the second queued step and is accepted
        // before this step goes on.
        w->open->click();
        EXPECT_EQ(w->innerResult, QDialog::Accepted);
        EXPECT_TRUE(w->isVisible());
        w->accept();
    });
    script.expect<Form>([](Form* w) { w->accept(); });

    EXPECT_EQ(showModal(&opener), QDialog::Accepted);
    // shown lists windows in the order they took steps.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0], &opener);
    EXPECT_EQ(script.shown()[1], &opener.inner);
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST(ShowModal, AWindowOfAnotherClassIsClosedAndReported)
{
    Form window;
    window.setWindowTitle("Ведение операций");
    ModalScript script;
    bool ran = false;
    script.expect<Opener>([&](Opener*) { ran = true; });
    // The queued step expects an Opener but a plain Form arrives, so the step is skipped, the
    // window is closed as Rejected, and a failure naming its title is kept.
    EXPECT_EQ(showModal(&window), QDialog::Rejected);
    EXPECT_FALSE(ran);
    ASSERT_EQ(script.failures().size(), 1);
    EXPECT_TRUE(script.failures()[0].contains("Ведение операций"));
}

TEST(ShowModal, ScriptsNestAndWithoutOneTheWindowRunsItsOwnLoop)
{
    {
        ModalScript outer;
        Form first;
        {
            ModalScript inner;
            // The newest script takes the window; the outer one is used again only after this one
            // is destroyed.
            inner.expect([](QDialog* w) { w->done(3); });
            EXPECT_EQ(showModal(&first), 3);
        }
        outer.expect([](QDialog* w) { w->done(4); });
        EXPECT_EQ(showModal(&first), 4);
        EXPECT_EQ(outer.shown().size(), 1);
    }
    Form window;
    // With no script left, showModal runs the window's own loop; the zero-delay timer fires inside
    // it and accepts.
    QTimer::singleShot(0, &window, [&] { window.accept(); });
    EXPECT_EQ(showModal(&window), QDialog::Accepted);
}

}  // namespace

#include "modal_test.moc"
