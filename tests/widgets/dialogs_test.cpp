/*
 * Checks each Dialogs entry point through a DialogsRecorder, which records every box as a
 * ShownDialog and supplies queued answers to questions. The first test raises each kind once and
 * compares all five recorded fields. The second feeds answers in order and checks what a question
 * returns once the queue runs out. The third nests recorders and checks that the responder
 * installed before them is back once both leave scope.
 */
#include "data/db_error.h"
#include "widgets/dialogs.h"
#include "widgets/dialogs_recorder.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a call that raises exactly one box with the record that box must leave.
struct BoxCase {
    const char* name;
    std::function<void()> show;
    // Only the server-error case gives the fifth value, the detail. The others leave detail at its
    // default, so the detail check expects that default there too.
    ShownDialog expected;
};

TEST(Dialogs, EachKindReachesTheResponderWithCaptionTextAndButtons)
{
    // Error boxes carry the fixed error caption with Ok only. dbError shows a user sentence in
    // place of the server message and keeps the raw server text as detail.
    const BoxCase cases[] = {
        {"error", [] { Dialogs::error(nullptr, "Все поля должны быть заполнены!"); },
         {ShownDialog::Error, "Ошибка", "Все поля должны быть заполнены!", QMessageBox::Ok}},
        {"question", [] { Dialogs::question(nullptr, "Удаление", "Удалить строку?"); },
         {ShownDialog::Question, "Удаление", "Удалить строку?", QMessageBox::Yes | QMessageBox::No}},
        {"information", [] { Dialogs::information(nullptr, "Сведения", "Готово"); },
         {ShownDialog::Information, "Сведения", "Готово", QMessageBox::Ok}},
        {"warning", [] { Dialogs::warning(nullptr, "Внимание", "Строк нет"); },
         {ShownDialog::Warning, "Внимание", "Строк нет", QMessageBox::Ok}},
        {"server error", [] { Dialogs::dbError(nullptr, DbError("ERROR: division by zero", "22012")); },
         {ShownDialog::Error, "Ошибка", "Неверно записано значение. Исправьте его и повторите действие.",
          QMessageBox::Ok, "ERROR: division by zero"}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder per case, so the count of one box belongs to that case alone.
        DialogsRecorder recorder;
        c.show();
        // ASSERT ends the case before front() could be read from an empty list.
        ASSERT_EQ(recorder.shown().size(), 1);
        const ShownDialog& box = recorder.shown().front();
        EXPECT_EQ(box.kind, c.expected.kind);
        EXPECT_EQ(box.caption, c.expected.caption);
        EXPECT_EQ(box.text, c.expected.text);
        EXPECT_EQ(box.buttons, c.expected.buttons);
        EXPECT_EQ(box.detail, c.expected.detail);
    }
}

TEST(Dialogs, QuestionTakesQueuedAnswersThenDefaultsToYes)
{
    DialogsRecorder recorder;
    // Answers are taken first in, first out: No, Yes, No give false, true, false. The fourth
    // question finds the queue empty and gets Yes.
    recorder.answer(QMessageBox::No);
    recorder.answer(QMessageBox::Yes);
    recorder.answer(QMessageBox::No);
    EXPECT_FALSE(Dialogs::question(nullptr, "Запрос", "1"));
    EXPECT_TRUE(Dialogs::question(nullptr, "Запрос", "2"));
    EXPECT_FALSE(Dialogs::question(nullptr, "Запрос", "3"));
    EXPECT_TRUE(Dialogs::question(nullptr, "Запрос", "4"));
    EXPECT_EQ(recorder.pendingAnswers(), 0);
    EXPECT_EQ(recorder.texts(), QStringList({"1", "2", "3", "4"}));
    // clear drops the recorded boxes.
    recorder.clear();
    EXPECT_TRUE(recorder.shown().isEmpty());
}

TEST(Dialogs, RecordersNestAndRestoreTheOuterOne)
{
    // Installs a responder that answers Abort and keeps the one it replaced, so it can be put back
    // at the end.
    const Dialogs::Responder before =
        Dialogs::setResponder([](const ShownDialog&) { return QMessageBox::Abort; });
    {
        DialogsRecorder outer;
        {
            DialogsRecorder inner;
            // Only the innermost recorder answers while it lives, so the outer queue stays
            // untouched.
            inner.answer(QMessageBox::No);
            EXPECT_FALSE(Dialogs::question(nullptr, "Удаление", "внутри"));
        }
        // Once the inner recorder is destroyed, questions reach the outer one again.
        outer.answer(QMessageBox::No);
        EXPECT_FALSE(Dialogs::question(nullptr, "Удаление", "снаружи"));
        EXPECT_EQ(outer.pendingAnswers(), 0);
    }
    // The responder from before the recorders is back (the test program's own).
    const Dialogs::Responder left = Dialogs::setResponder(before);
    ASSERT_TRUE(left);
    // Abort proves the responder set before the recorders came back when they were destroyed.
    // Passing `before` to setResponder reinstates the program's own responder.
    EXPECT_EQ(left({ShownDialog::Error, "Ошибка", "после", QMessageBox::Ok}), QMessageBox::Abort);
}

}  // namespace
