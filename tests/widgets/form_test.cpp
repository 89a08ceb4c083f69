/*
 * Checks Form, the base window. It takes its icon from the Qt resources, sets title-bar flags
 * according to its Border value, fixes its size when first shown, and maps Escape to a cancel
 * button when one is set.
 */
#include "widgets/form.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(Form, CarriesTheIconFromTheResources)
{
    Form form;
    // The resource must exist in the test binary, so a null icon can only mean Form failed to load
    // it.
    EXPECT_TRUE(QFile::exists(":/Icon_1"));
    ASSERT_FALSE(form.windowIcon().isNull());
    EXPECT_FALSE(form.windowIcon().pixmap(32, 32).isNull());
}

TEST(Form, TitleBarHasNoMinimiseOrMaximiseButtons)
{
    struct Case {
        Form::Border border;
        bool closeButton;
    } const cases[] = {{Form::Border::Fixed, true}, {Form::Border::NoSystemMenu, false}};
    for (const Case& c : cases) {
        Form form(nullptr, c.border);
        const Qt::WindowFlags flags = form.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.closeButton);
    }
    // The editor that only takes the icon keeps the platform's dialog frame.
    Form iconOnly(nullptr, Form::Border::IconOnly);
    // IconOnly leaves the flags exactly as a default QDialog has them.
    EXPECT_EQ(iconOnly.windowFlags(), QDialog().windowFlags());
    EXPECT_FALSE(iconOnly.windowIcon().isNull());
}

TEST(Form, KeepsTheSizeItHasWhenFirstShown)
{
    Form laidOut;
    auto* layout = new QVBoxLayout(&laidOut);
    layout->addWidget(new QLineEdit(&laidOut));
    // On show, minimum and maximum are both set to the current size. With a layout, that is the
    // size the layout produced.
    laidOut.show();
    EXPECT_EQ(laidOut.minimumSize(), laidOut.maximumSize());
    EXPECT_EQ(laidOut.size(), laidOut.minimumSize());

    Form designed;
    // Without a layout, the size given before showing is the one frozen: 420×180.
    designed.resize(420, 180);
    designed.show();
    EXPECT_EQ(designed.minimumSize(), QSize(420, 180));
    EXPECT_EQ(designed.maximumSize(), QSize(420, 180));
}

TEST(Form, EscapeClicksTheCancelButtonWhenThereIsOne)
{
    Form form;
    auto* exit = new QPushButton("Выход", &form);
    int clicks = 0;
    QObject::connect(exit, &QPushButton::clicked, &form, [&] { ++clicks; });
    form.show();

    form.setCancelButton(exit);
    // Escape clicks the cancel button once and leaves the form open.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(form.isVisible());  // the button's handler decides about closing

    // With no cancel button, Escape falls back to the dialog's own handling, which hides the form.
    form.setCancelButton(nullptr);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
