// Answering message boxes from tests: a box is answered by a click on one of its buttons once the
// event loop that shows it runs.
#pragma once

#include "ui/framework/message_box.hpp"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using BoxAnswer = kiv::ui::MessageBoxDialog::Answer;

// Clicks `answer`'s button of `box` as soon as the box waits; a box without that button is a
// failure of the test, and is closed as Escape would close it.
inline void answerBoxLater(kiv::ui::MessageBoxDialog &box, BoxAnswer answer)
{
    QTimer::singleShot(0, &box, [&box, answer] {
        if (QPushButton *button = box.button(answer)) {
            button->click();
            return;
        }
        ADD_FAILURE() << "the box \"" << box.shownMessage().toStdString() << "\" has no button for answer "
                      << int(answer);
        box.reject();
    });
}

// The box's first button: OK, or Yes in a question.
inline BoxAnswer firstAnswer(const kiv::ui::MessageBoxDialog &box)
{
    return box.buttons() == kiv::ui::MessageBoxDialog::Buttons::Ok ? BoxAnswer::Ok : BoxAnswer::Yes;
}
