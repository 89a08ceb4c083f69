// gtest main owning the QApplication that widget tests need (offscreen platform in CTest).
#include "widgets/dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A box that no test expects fails the test that caused it instead of waiting for a user
    // who never comes; tests that expect boxes install their own responder over this one.
    Dialogs::setResponder([](const ShownDialog& box) {
        ADD_FAILURE() << "unexpected message box \"" << box.caption.toStdString() << "\": "
                      << box.text.toStdString();
        return box.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
    return RUN_ALL_TESTS();
}
