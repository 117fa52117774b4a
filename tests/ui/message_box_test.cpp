// Message box: layout, button sets with their default, focus and keys, mnemonics, translated
// buttons, drag, window-manager close, wrapping between words.
#include "ui/framework/message_box.hpp"

#include "support/test_language.hpp"
#include "ui/framework/east_asian_width.hpp"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using kiv::ui::MessageBoxDialog;
using Answer = MessageBoxDialog::Answer;
using Buttons = MessageBoxDialog::Buttons;
using Icon = MessageBoxDialog::Icon;

namespace {

// The window has the keyboard (QWindow's own test also counts the transient parent of the window
// that has it).
bool isActive(QWidget *window)
{
    // Activation arrives from the window system some time after show(), so this runs the event
    // loop until Qt reports exactly this window as active. It gives up after 3 seconds and returns
    // false, which lets the caller choose between EXPECT and ASSERT.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 3000);
}

// Turns an answer into text for failure messages. The switch has no default label, so a compiler
// can warn when an enumerator is added; a value outside the listed ones falls through to "?".
const char *answerName(Answer a)
{
    switch (a) {
    case Answer::Ok: return "OK";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Cancel: return "Cancel";
    }
    return "?";
}

// Fixture that gives a box a real, active parent window and answers it from inside its own modal
// loop. The parent is a member, so it outlives the boxes that tests build on the stack.
struct Box : ::testing::Test {
    QWidget parentWindow;

    void SetUp() override
    {
        // Inside the screen, which a box never leaves.
        parentWindow.move(40, 30);
        // Larger than the box on both sides, so a centred box lies inside it: 502 by 222 over 700
        // by 500 at (40, 30) starts near x = 40 + 99 = 139 and y = 30 + 139 = 169.
        parentWindow.resize(700, 500);
        parentWindow.show();
        // Focus and key checks need an application that owns the keyboard. A fatal failure here
        // makes the test framework skip the test body.
        ASSERT_TRUE(isActive(&parentWindow));
    }
    // The hook is static, so it would carry over to boxes of later tests. It is removed here
    // because TearDown also runs after a failed body.
    void TearDown() override { MessageBoxDialog::setShownHook({}); }

    // A copy of what the box reported, needed because the box itself is local to open() and is
    // gone when the caller looks.
    struct Result {
        Answer answer;
        bool answered;
        // How often the hook ran during the call; one exec() is expected to show the box once.
        int shown;
    };
    // Shows a box with exec(); `act` runs once it is shown, inside its event loop, and must
    // answer it. `prepare` may change the box before it is shown.
    Result open(Buttons buttons, const std::function<void(MessageBoxDialog &)> &act,
                const QString &message = QStringLiteral("message"),
                const std::function<void(MessageBoxDialog &)> &prepare = {})
    {
        // Captured by reference in the hook, which is fine while exec() below runs because this
        // frame is then still on the stack.
        int shown = 0;
        // Setting the hook replaces the one of an earlier open(), so a test can loop over a table
        // and have each box run its own `act`.
        MessageBoxDialog::setShownHook([act, &shown](MessageBoxDialog &box) {
            ++shown;
            // A zero timer moves `act` out of the hook call and into the event loop that exec()
            // runs. With the box as context object, the timer is dropped if the box is destroyed
            // first.
            QTimer::singleShot(0, &box, [&box, act] { act(box); });
            // Limits the damage of an `act` that does not answer: after 10 seconds the test fails
            // and the box is ended, where exec() would otherwise block the whole run. An answered
            // box is destroyed on return from open(), which cancels this timer.
            QTimer::singleShot(10000, &box, [&box] {
                ADD_FAILURE() << "the box was not answered";
                box.done(QDialog::Rejected);
            });
        });
        MessageBoxDialog box(&parentWindow, Icon::Question, QStringLiteral("Title"), message, buttons);
        if (prepare)
            prepare(box);
        EXPECT_FALSE(box.isVisible());  // built hidden: the caller shows it
        // Blocks until `act` or the time limit ends the dialog. `act` therefore runs nested in
        // this call, and lambdas may refer to the caller's local variables.
        box.exec();
        EXPECT_FALSE(box.isVisible());
        return {box.answer(), box.answered(), shown};
    }
};

// Finds a button by object name instead of by Answer, so the tables also check the names. The
// result is null when the set has no such button.
QPushButton *button(MessageBoxDialog &box, const char *name)
{
    return box.buttonStrip()->findChild<QPushButton *>(QString::fromLatin1(name));
}

TEST_F(Box, OpensCentredOverTheParentWithTheElementLayout)
{
    const auto result = open(Buttons::Ok, [this](MessageBoxDialog &box) {
        // The width is the 500-pixel content plus a 1-pixel line on both sides. The height is 1 +
        // 40 for the title strip + 180 below it + 1.
        EXPECT_EQ(box.size(), QSize(502, 222));
        const QRect parent = parentWindow.geometry();  // Qt centres a dialog over its parent's inside
        // Centred, to the rounding of the halves of both sizes and of the platform's frame.
        EXPECT_LE(std::abs(box.geometry().center().x() - parent.center().x()), 2);
        EXPECT_LE(std::abs(box.geometry().center().y() - parent.center().y()), 2);
        EXPECT_EQ(box.minimumSize(), box.maximumSize());  // not resizable
        EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        EXPECT_EQ(box.titleStrip()->geometry(), QRect(1, 1, 500, 40)) << "inside the box's line";
        EXPECT_EQ(box.titleLabel()->text(), QStringLiteral("Title"));
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Title"));
        // Origin of the area below the title strip. QRect's bottom is y + height - 1, so the strip
        // (1, 1, 500, 40) has its bottom left at (1, 40), and one more pixel gives (1, 41).
        const QPoint info = box.titleStrip()->geometry().bottomLeft() + QPoint(0, 1);
        // mapTo() gives box coordinates however deeply the frame is nested; subtracting the origin
        // makes the expected numbers independent of the title strip.
        const QRect frame(box.messageFrame()->mapTo(&box, QPoint(0, 0)) - info, box.messageFrame()->size());
        // Margins of 10 pixels left and right fill the width: 10 + 480 + 10 = 500.
        EXPECT_EQ(frame, QRect(10, 10, 480, 124));
        // Relative to its parent, inset by 4 on each side: 480 - 8 = 472 and 124 - 8 = 116.
        EXPECT_EQ(box.messagePanel()->geometry(), QRect(4, 4, 472, 116));
        // The message frame covers rows 10 to 133, so a strip starting at 135 leaves one free row
        // between them.
        EXPECT_EQ(QRect(box.buttonStrip()->mapTo(&box, QPoint(0, 0)) - info, box.buttonStrip()->size()),
                  QRect(0, 135, 500, 36));
        EXPECT_EQ(box.iconLabel()->pixmap().size(), QSize(64, 64));
        // A pixmap has no text of its own, so a screen reader depends on this name.
        EXPECT_FALSE(box.iconLabel()->accessibleName().isEmpty());
        // The frame colour shows as a 4-pixel border around the message panel.
        const QImage shot = box.grab().toImage();
        const QPoint f = frame.topLeft() + info;
        // Columns 1 and 3 of the frame fall in its 4-pixel border, while the point (190, 10)
        // checked below falls inside the panel.
        EXPECT_EQ(shot.pixelColor(f + QPoint(1, 60)), QColor(QStringLiteral("lightblue")));
        EXPECT_EQ(shot.pixelColor(f + QPoint(3, 60)), QColor(QStringLiteral("lightblue")));
        EXPECT_EQ(shot.pixelColor(f + QPoint(190, 10)), QColor(QStringLiteral("whitesmoke")));
        box.button(Answer::Ok)->click();
    });
    EXPECT_EQ(result.answer, Answer::Ok);
    EXPECT_TRUE(result.answered);
    EXPECT_EQ(result.shown, 1);
}

// Each set: its buttons left to right with their words and mnemonics, centred in the strip; the
// safe answer is Qt's default button and has the focus as the box opens.
TEST_F(Box, ButtonSetsShowTheirButtonsAndMarkTheDefault)
{
    // The expected words are English whatever the language of the machine, so the guard has to
    // live through the whole loop.
    const ScopedTestLanguage english(QStringLiteral("en"));
    struct Case {
        Buttons set;
        std::vector<std::pair<const char *, const char *>> buttons;  // object name, text
        const char *byDefault;
        Answer escape;
    } cases[] = {
        {Buttons::Ok, {{"ButtonOK", "OK"}}, "ButtonOK", Answer::Ok},
        {Buttons::YesNo, {{"ButtonYes", "&Yes"}, {"ButtonNo", "&No"}}, "ButtonNo", Answer::No},
        {Buttons::YesNoCancel, {{"ButtonYes", "&Yes"}, {"ButtonNo", "&No"}, {"ButtonCancel", "Cancel"}}, "ButtonCancel",
         Answer::Cancel},
    };
    for (const Case &c : cases) {
        open(c.set, [&c](MessageBoxDialog &box) {
            EXPECT_EQ(box.buttonStrip()->findChildren<QPushButton *>().size(), qsizetype(c.buttons.size()));
            // Starting at -1 lets a first button at x = 0 pass; after that, each button must lie
            // further right than the one before.
            int left = -1;
            QRect span;
            for (const auto &[name, text] : c.buttons) {
                QPushButton *b = button(box, name);
                // A failed ASSERT leaves this lambda only, not the test. The box then stays open
                // until the time limit in open() ends it.
                ASSERT_NE(b, nullptr) << name;
                EXPECT_EQ(b->text(), QString::fromUtf8(text));
                EXPECT_GT(b->x(), left) << name << ": left to right";
                left = b->x();
                EXPECT_GE(b->width(), 80);
                // One side is made a std::string because comparing two const char pointers would
                // compare addresses, not characters.
                EXPECT_EQ(b->isDefault(), std::string(name) == c.byDefault) << name;
                EXPECT_TRUE(b->autoDefault());
                // United with a null rectangle, the first button gives just its own geometry;
                // later ones widen it to the whole row.
                span = span.united(b->geometry());
            }
            // Compares the space left and right of the row. right() is the last pixel inside,
            // hence the extra 1: in a 500-wide strip, a row of 180 at x = 160 has right() = 339
            // and 500 - 339 - 1 = 160. An odd remainder may differ by 1.
            EXPECT_LE(std::abs(span.left() - (box.buttonStrip()->width() - span.right() - 1)), 1) << "centred";
            EXPECT_EQ(box.escapeAnswer(), c.escape);
            // With no default chosen by the caller, the default and the Escape answer are the same
            // button.
            EXPECT_EQ(box.defaultAnswer(), c.escape);
            EXPECT_TRUE(isActive(&box));
            EXPECT_EQ(QApplication::focusWidget(), button(box, c.byDefault));
            // Ends the box once the checks are done; the result is not looked at here.
            box.reject();
        });
    }
}

// Enter presses the default button, or the button the focus has moved to; Space presses the
// focused button; Escape answers the cancel-like button wherever the focus is.
TEST_F(Box, EnterSpaceAndEscapeAnswerInEverySet)
{
    // A fresh box is opened for each row, so focus moved in one row cannot affect the next.
    const struct {
        Buttons set;
        const char *focusOn;  // null: the focus the box opened with
        Qt::Key key;
        Answer answer;
    } cases[] = {
        {Buttons::Ok, nullptr, Qt::Key_Return, Answer::Ok},
        {Buttons::Ok, nullptr, Qt::Key_Enter, Answer::Ok},
        {Buttons::Ok, nullptr, Qt::Key_Escape, Answer::Ok},
        {Buttons::Ok, nullptr, Qt::Key_Space, Answer::Ok},
        {Buttons::YesNo, nullptr, Qt::Key_Return, Answer::No},
        {Buttons::YesNo, nullptr, Qt::Key_Escape, Answer::No},
        {Buttons::YesNo, nullptr, Qt::Key_Space, Answer::No},
        {Buttons::YesNo, "ButtonYes", Qt::Key_Return, Answer::Yes},
        {Buttons::YesNo, "ButtonYes", Qt::Key_Escape, Answer::No},
        {Buttons::YesNoCancel, nullptr, Qt::Key_Return, Answer::Cancel},
        {Buttons::YesNoCancel, nullptr, Qt::Key_Escape, Answer::Cancel},
        {Buttons::YesNoCancel, "ButtonYes", Qt::Key_Space, Answer::Yes},
        {Buttons::YesNoCancel, "ButtonNo", Qt::Key_Return, Answer::No},
        {Buttons::YesNoCancel, "ButtonNo", Qt::Key_Enter, Answer::No},
        {Buttons::YesNoCancel, "ButtonNo", Qt::Key_Escape, Answer::Cancel},
        {Buttons::YesNoCancel, "ButtonYes", Qt::Key_Escape, Answer::Cancel},
    };
    for (const auto &c : cases) {
        const auto result = open(c.set, [&c](MessageBoxDialog &box) {
            EXPECT_TRUE(isActive(&box));
            // Keys go to the default button unless the row names another, which matches where the
            // focus is when the box opens.
            QWidget *target = box.button(box.defaultAnswer());
            if (c.focusOn) {
                target = button(box, c.focusOn);
                // In a dialog, an auto-default push button becomes the default when it gets the
                // focus, so this one call also changes what Enter presses.
                target->setFocus();
                // The focused button is the one Enter presses now, and the style shows it.
                EXPECT_TRUE(static_cast<QPushButton *>(target)->isDefault());
            }
            QTest::keyClick(target, c.key);
        });
        EXPECT_EQ(result.answer, c.answer) << "set " << int(c.set) << ", focus " << (c.focusOn ? c.focusOn : "default")
                                           << ", key " << c.key << ": " << answerName(result.answer);
        EXPECT_TRUE(result.answered);
    }
}

// A caller may make another button the default: it is marked, focused and pressed by Enter, while
// Escape still answers the cancel-like button.
TEST_F(Box, AnExplicitDefaultIsMarkedAndPressedByEnter)
{
    const struct {
        Buttons set;
        Answer byDefault;
        Qt::Key key;
        Answer answer;
    } cases[] = {
        {Buttons::YesNo, Answer::Yes, Qt::Key_Return, Answer::Yes},
        {Buttons::YesNo, Answer::Yes, Qt::Key_Escape, Answer::No},
        {Buttons::YesNoCancel, Answer::No, Qt::Key_Enter, Answer::No},
        {Buttons::YesNoCancel, Answer::Yes, Qt::Key_Escape, Answer::Cancel},
        {Buttons::YesNo, Answer::Cancel, Qt::Key_Return, Answer::No},  // not in the set: ignored
    };
    // In the last row Cancel is not part of YesNo, so the default stays No: the marked button
    // still exists and Return answers No.
    for (const auto &c : cases) {
        // The default is set through `prepare`, before exec(), so the box opens with the focus
        // already on the chosen button.
        const auto result = open(
            c.set,
            [&c](MessageBoxDialog &box) {
                // Asked from the box rather than taken from the row, because the row's choice may
                // have been ignored.
                QPushButton *marked = box.button(box.defaultAnswer());
                EXPECT_TRUE(marked->isDefault());
                for (QPushButton *other : box.buttonStrip()->findChildren<QPushButton *>()) {
                    if (other != marked) {
                        EXPECT_FALSE(other->isDefault()) << other->objectName().toStdString();
                    }
                }
                EXPECT_TRUE(isActive(&box));
                EXPECT_EQ(QApplication::focusWidget(), marked);
                // Sent to whatever has the focus, not to `marked`, so a wrongly placed focus would
                // also show in the answer.
                QTest::keyClick(QApplication::focusWidget(), c.key);
            },
            QStringLiteral("message"), [&c](MessageBoxDialog &box) { box.setDefaultAnswer(c.byDefault); });
        EXPECT_EQ(result.answer, c.answer) << answerName(c.byDefault) << " " << c.key;
    }
}

// Alt and the underlined letter press a button, wherever the focus is; a letter no button has
// does nothing.
TEST_F(Box, MnemonicsPressTheirButtons)
{
    const struct {
        Buttons set;
        Qt::Key key;
        Answer answer;
    } cases[] = {
        {Buttons::YesNo, Qt::Key_Y, Answer::Yes},
        {Buttons::YesNo, Qt::Key_N, Answer::No},
        {Buttons::YesNoCancel, Qt::Key_Y, Answer::Yes},
        {Buttons::YesNoCancel, Qt::Key_N, Answer::No},
    };
    for (const auto &c : cases) {
        const auto result = open(c.set, [&c](MessageBoxDialog &box) {
            EXPECT_TRUE(isActive(&box));
            // Sent to the box itself: a mnemonic is a shortcut of the window and needs no focused
            // button. Shortcuts do need the window to be active, which is why that is checked
            // first.
            QTest::keyClick(&box, c.key, Qt::AltModifier);
            // A mnemonic animates the click before it answers.
            EXPECT_TRUE(QTest::qWaitFor([&box] { return box.answered(); }, 2000));
        });
        EXPECT_EQ(result.answer, c.answer) << int(c.set) << " " << c.key;
    }
    // "OK" has no mnemonic, so Alt+Y has nothing to press in this set.
    const auto none = open(Buttons::Ok, [](MessageBoxDialog &box) {
        EXPECT_TRUE(isActive(&box));
        QTest::keyClick(&box, Qt::Key_Y, Qt::AltModifier);
        // An animated click answers with a delay. Checking at once could miss a wrong answer that
        // is still on its way.
        QTest::qWait(300);
        EXPECT_FALSE(box.answered());
        EXPECT_TRUE(box.isVisible());
        // Return then closes the box, which also shows that the ignored letter left the keyboard
        // working.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(none.answer, Answer::Ok);
}

TEST_F(Box, ButtonsSpeakJapaneseWithTheirMnemonics)
{
    const ScopedTestLanguage japanese(QStringLiteral("ja"));
    // Stops here if the language could not be set, instead of failing on each text below.
    ASSERT_TRUE(japanese.ok());
    open(Buttons::YesNoCancel, [](MessageBoxDialog &box) {
        // The Japanese word contains no Latin letter to underline, so the mnemonic follows in
        // brackets and Alt+Y works as in English.
        EXPECT_EQ(box.button(Answer::Yes)->text(), QString::fromUtf8("はい(&Y)"));
        EXPECT_EQ(box.button(Answer::No)->text(), QString::fromUtf8("いいえ(&N)"));
        EXPECT_EQ(box.button(Answer::Cancel)->text(), QString::fromUtf8("キャンセル"));
        EXPECT_EQ(box.iconLabel()->accessibleName(), QString::fromUtf8("質問"));
        // The texts are whole in their buttons.
        for (Answer a : {Answer::Yes, Answer::No, Answer::Cancel}) {
            QPushButton *b = box.button(a);
            // The size hint covers the text in the current font, so a narrower button would cut
            // it.
            EXPECT_GE(b->width(), b->sizeHint().width()) << answerName(a);
        }
        EXPECT_TRUE(isActive(&box));
        // No wait is needed: exec() keeps the loop running while the animated click finishes, and
        // an unanswered box would fail through the time limit.
        QTest::keyClick(&box, Qt::Key_Y, Qt::AltModifier);
    });
    const auto ok = open(Buttons::Ok, [](MessageBoxDialog &box) {
        EXPECT_EQ(box.button(Answer::Ok)->text(), QStringLiteral("OK"));
        box.button(Answer::Ok)->click();
    });
    EXPECT_EQ(ok.answer, Answer::Ok);
}

TEST_F(Box, AClickAnswersAtTheRelease)
{
    const auto result = open(Buttons::YesNoCancel, [](MessageBoxDialog &box) {
        QPushButton *no = box.button(Answer::No);
        // Press and release are sent separately because a single click could not show at which of
        // the two the answer is given.
        QTest::mousePress(no, Qt::LeftButton);
        EXPECT_FALSE(box.answered());
        QTest::mouseRelease(no, Qt::LeftButton);
        // The release emits the click directly, so the answer is there without running the event
        // loop, unlike with a mnemonic.
        EXPECT_TRUE(box.answered());
        EXPECT_EQ(box.answer(), Answer::No);
    });
    EXPECT_EQ(result.answer, Answer::No);
}

TEST_F(Box, APressReleasedOutsideTheButtonNeitherAnswersNorCloses)
{
    const auto result = open(Buttons::YesNo, [](MessageBoxDialog &box) {
        QPushButton *yes = box.button(Answer::Yes);
        QTest::mousePress(yes, Qt::LeftButton);
        // The point is in the button's coordinates, 40 pixels left of its edge. Leaving the button
        // before the release is what cancels the click.
        QTest::mouseMove(yes, QPoint(-40, 10));
        QTest::mouseRelease(yes, Qt::LeftButton, {}, QPoint(-40, 10));
        // Gives a late answer or close the chance to happen before the checks.
        QTest::qWait(30);
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(box.answered());
        // The button still works after the cancelled press, and the answer ends the box.
        QTest::keyClick(yes, Qt::Key_Space);
    });
    EXPECT_EQ(result.answer, Answer::Yes);
}

TEST_F(Box, DraggingByTheTitleStripMovesTheBoxButNotElsewhere)
{
    const auto result = open(Buttons::Ok, [](MessageBoxDialog &box) {
        const QPoint start = box.pos();
        // Press in the message panel and drag: the box stays.
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(200, 100));
        // By the layout numbers, the panel covers x 15 to 486 and y 55 to 170 of the box, so the
        // press at (200, 100) and this point are both inside it.
        QTest::mouseMove(&box, QPoint(260, 140));
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(260, 140));
        EXPECT_EQ(box.pos(), start);
        // Press in the title strip (on its label too) and drag: it follows the pointer.
        QTest::mousePress(box.titleLabel(), Qt::LeftButton, {}, QPoint(20, 10));
        EXPECT_TRUE(box.isDragging());
        // From (20, 10) to (70, 50) is 50 right and 40 down, the shift expected below. The label
        // travels with the box, so the release at the same label point must not add a second
        // shift.
        QTest::mouseMove(box.titleLabel(), QPoint(70, 50));
        QTest::mouseRelease(box.titleLabel(), Qt::LeftButton, {}, QPoint(70, 50));
        EXPECT_EQ(box.pos(), start + QPoint(50, 40));
        EXPECT_FALSE(box.isDragging());
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(box.answered());
        box.button(Answer::Ok)->click();
    });
    EXPECT_EQ(result.answer, Answer::Ok);
}

TEST_F(Box, ATestCanAnswerTheActiveModalDialogWithAKey)
{
    // Started before ask(), which blocks. The lambda finds the box through the application, as a
    // test must when the code under test creates the dialog itself.
    QTimer::singleShot(50, [] {
        QWidget *modal = QApplication::activeModalWidget();
        // Returns from the lambda before the null pointer would be used.
        ASSERT_NE(modal, nullptr);
        QTest::keyClick(modal->focusWidget(), Qt::Key_Space);
    });
    MessageBoxDialog box(&parentWindow, Icon::Warning, QStringLiteral("Limit"), QStringLiteral("No more windows"));
    // No hook is installed here, so the timer above is what ends this call.
    EXPECT_EQ(box.ask(), Answer::Ok);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Box, OpenShowsTheBoxWithoutWaitingAndFinishedTellsTheAnswer)
{
    MessageBoxDialog box(&parentWindow, Icon::Question, QStringLiteral("Title"), QStringLiteral("Go on?"),
                         Buttons::YesNo);
    // Empty until the signal arrives, which keeps "not finished yet" apart from every answer.
    std::optional<Answer> told;
    // Reading the answer inside the slot requires the box to store it before it emits finished().
    QObject::connect(&box, &QDialog::finished, &box, [&] { told = box.answer(); });
    // Unlike exec(), this returns at once, so the waits below are what run the event loop.
    box.open();
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(isActive(&box));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&told] { return told.has_value(); }, 2000));
    EXPECT_EQ(*told, Answer::Yes);
}

TEST_F(Box, AWindowManagerCloseAnswersLikeEscape)
{
    // Alt+F4, a taskbar or a pager close the window from outside; the caller must not wait for ever.
    const struct {
        Buttons set;
        Answer answer;
    } cases[] = {{Buttons::Ok, Answer::Ok}, {Buttons::YesNo, Answer::No}, {Buttons::YesNoCancel, Answer::Cancel}};
    for (const auto &c : cases) {
        // close() goes through the same close event as a request from the window manager.
        const auto result = open(c.set, [](MessageBoxDialog &box) { box.close(); });
        EXPECT_EQ(result.answer, c.answer) << int(c.set);
        EXPECT_TRUE(result.answered);
    }
}

// Lines break between words in Latin text and between characters in East Asian text, at most 50
// columns a line (wide characters count 2); only a word wider than a line is cut.
TEST(MessageWrap, BreaksBetweenWordsWithinFiftyColumns)
{
    // One column short of a full line: a wide character after it would reach 51 and has to start
    // the next line.
    const QString x49(49, QLatin1Char('x'));
    const QString kanji(1, QChar(0x7D5E));  // 絞 is wide
    // Worked widths: 25 wide characters fill 50 columns and a 26th goes on. "Drag … the" takes 48,
    // and " layouts" would make 56. "Settings: … kiv-vela/" takes 42, and the next path part of 17
    // would make 59.
    struct Case {
        const char *what;
        QString in;
        QStringList lines;
    } cases[] = {
        {"empty lines disappear", QStringLiteral("a\n\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"a short line stays", QStringLiteral("Built with Qt 6.4.2."), {QStringLiteral("Built with Qt 6.4.2.")}},
        {"Latin words are never split",
         QStringLiteral("Drag a window's edge or corner to resize it; the layouts are kept in MV_Custom folders."),
         {QStringLiteral("Drag a window's edge or corner to resize it; the"),
          QStringLiteral("layouts are kept in MV_Custom folders.")}},
        {"exactly fifty columns", QString(50, QLatin1Char('y')), {QString(50, QLatin1Char('y'))}},
        {"a word too long for a line is cut where the line is full", QString(60, QLatin1Char('x')),
         {QString(50, QLatin1Char('x')), QString(10, QLatin1Char('x'))}},
        {"a long word after a short one starts its own line",
         QStringLiteral("Log: ") + QString(70, QLatin1Char('p')),
         {QStringLiteral("Log:"), QString(50, QLatin1Char('p')), QString(20, QLatin1Char('p'))}},
        {"a path breaks after its slashes",
         QStringLiteral("Settings: /home/operator/.config/kiv-vela/custom_mv_layout/setup.ini"),
         {QStringLiteral("Settings: /home/operator/.config/kiv-vela/"), QStringLiteral("custom_mv_layout/setup.ini")}},
        {"wide characters count two", QString(25, QChar(0x7D5E)), {QString(25, QChar(0x7D5E))}},
        {"Japanese breaks between characters", QString(26, QChar(0x7D5E)), {QString(25, QChar(0x7D5E)), kanji}},
        {"a wide character that would pass fifty columns goes on",
         x49 + QChar(0x3042) + QStringLiteral("yyyyy"), {x49, QString(QChar(0x3042)) + QStringLiteral("yyyyy")}},
        {"ambiguous characters count two", QString(26, QChar(0x00B1)), {QString(25, QChar(0x00B1)), QString(QChar(0x00B1))}},
        {"Japanese text keeps its closing marks on the line",
         QString::fromUtf8("保存されていない変更があります。終了する前に変更を保存しますか？"),
         {QString::fromUtf8("保存されていない変更があります。終了する前に変更を"), QString::fromUtf8("保存しますか？")}},
        {"Latin words inside Japanese text stay whole",
         QString::fromUtf8("レイアウトは最大32個のウィンドウを持てます。MV_Custom_Layout を確認してください。"),
         {QString::fromUtf8("レイアウトは最大32個のウィンドウを持てます。"),
          QString::fromUtf8("MV_Custom_Layout を確認してください。")}},
    };
    for (const Case &c : cases) {
        // The wrapped text is one string with line feeds. Splitting keeps empty parts, so a blank
        // line left in the result would fail the comparison.
        const QStringList got = MessageBoxDialog::wrapMessage(c.in).split(QLatin1Char('\n'));
        EXPECT_EQ(got, c.lines) << c.what << ":\n" << got.join(QLatin1Char('|')).toStdString();
    }
}

// The About box's text: every line within 50 columns, and nothing but blanks lost at the breaks.
TEST(MessageWrap, NoWordOfALongTextIsSplit)
{
    const QString text = QStringLiteral(
        "Copyright the KIV-VELA Multiview Layout Editor authors. Permission is hereby granted, free of charge, to "
        "any person obtaining a copy of this software, to deal in the Software without restriction.\n"
        "Ctrl+Z undoes the last edit; arrow keys move the selected windows by one pixel, Shift+arrow keys resize "
        "them.");
    const QString wrapped = MessageBoxDialog::wrapMessage(text);
    QStringList words;
    for (const QString &line : wrapped.split(QLatin1Char('\n'))) {
        // The text is plain ASCII, so the number of characters equals the number of columns.
        EXPECT_LE(line.size(), 50) << line.toStdString();
        // A blank left at the end of a line would add an empty word here and make the lists
        // differ.
        words << line.split(QLatin1Char(' '));
    }
    // simplified() turns the line feed of the source into a blank, giving one flat list of words
    // to compare with.
    EXPECT_EQ(words, text.simplified().split(QLatin1Char(' ')));
}

TEST_F(Box, TheShownMessageIsTheWrappedOne)
{
    const QString message = QStringLiteral("The merged window would hide window 3, which is not selected. Select it "
                                           "too, or move it out of the frame of the selected windows.");
    open(
        Buttons::Ok,
        [&](MessageBoxDialog &box) {
            // Ties the dialog to the static function, so the wrapping cases tested above also hold
            // for what the user sees.
            EXPECT_EQ(box.shownMessage(), MessageBoxDialog::wrapMessage(message));
            EXPECT_EQ(box.messageLabel()->text(), box.shownMessage());
            // "which" takes columns 40 to 44 of the message and so fits whole on the first line.
            EXPECT_FALSE(box.shownMessage().contains(QStringLiteral("whi\nch")));
            box.button(Answer::Ok)->click();
        },
        message);
}

TEST(MessageFrameColour, ByColourName)
{
    struct Case {
        // No name, "STANDARD" and a name without a colour of its own, here "BLUE", give the same
        // light blue.
        std::optional<std::string> name;
        const char *colour;
    } cases[] = {{"RED", "lightcoral"}, {"GREEN", "lightgreen"}, {"BW", "gray"},   {"PINK", "pink"},
                 {"VIOLET", "thistle"}, {"LIME", "palegreen"},   {"ORANGE", "wheat"}, {"STANDARD", "lightblue"},
                 {std::nullopt, "lightblue"}, {"BLUE", "lightblue"}};
    for (const Case &c : cases)
        EXPECT_EQ(MessageBoxDialog::messageFrameColour(c.name), QString::fromLatin1(c.colour));
}

} // namespace
