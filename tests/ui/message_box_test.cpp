// Message box: refusal, wrapping, layout, button sets with focus and keys, drag, two-step close.
#include "ui/framework/message_box.hpp"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using kiv::ui::CommonMessageBoxDialog;

namespace {

struct Box : ::testing::Test {
    QWidget parentWindow;
    kiv::ui::ScreenLayout parentScreen;

    void SetUp() override
    {
        parentWindow.move(100, 50);
        parentWindow.resize(1880, 1000);
        parentWindow.show();
        parentScreen.dialog = &parentWindow;
    }
    void TearDown() override { CommonMessageBoxDialog::setShownHook({}); }

    // Opens a box; `act` runs inside its wait and must answer it. Returns the answer.
    std::optional<int> open(int state, const QString &kind, std::function<void(CommonMessageBoxDialog &)> act,
                            const QString &message = QStringLiteral("message"), int *shown = nullptr)
    {
        CommonMessageBoxDialog::setShownHook([act, shown](CommonMessageBoxDialog &box) {
            if (shown)
                ++*shown;
            QTimer::singleShot(0, &box, [&box, act] { act(box); });
            QTimer::singleShot(10000, &box, [&box] {
                ADD_FAILURE() << "the box was not answered";
                box.pressSpace(-1);
            });
        });
        CommonMessageBoxDialog box(&parentScreen, "STANDARD_SIZE", QStringLiteral("Title"), message, state, kind);
        EXPECT_FALSE(box.isOpen());
        return box.getReturnState();
    }
};

TEST_F(Box, RefusedArgumentsShowNothingAndAnswerNone)
{
    struct Case {
        int state;
        const char *kind;
    } cases[] = {{0, "error"}, {4, "error"}, {-1, "question"}, {1, "info"}, {2, ""}};
    for (const Case &c : cases) {
        int shown = 0;
        const int windows = int(QApplication::topLevelWidgets().size());
        const auto answer = open(c.state, QString::fromUtf8(c.kind), [](CommonMessageBoxDialog &) {}, {}, &shown);
        EXPECT_FALSE(answer.has_value()) << c.state << " " << c.kind;
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windows);
    }
}

TEST_F(Box, OpensCentredOverTheParentWithTheElementLayout)
{
    const auto answer = open(1, QStringLiteral("warning"), [](CommonMessageBoxDialog &box) {
        QWidget *w = box.window();
        EXPECT_EQ(w->pos(), QPoint(789, 439));  // (100 + 940 - 251, 50 + 500 - 111)
        EXPECT_EQ(w->size(), QSize(502, 222));
        EXPECT_EQ(w->minimumSize(), w->maximumSize());  // not resizable
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        EXPECT_EQ(box.layoutFrame.at("DIALOG_TITLE_AREA").size, QSize(500, 40));
        EXPECT_EQ(box.layoutFrame.at("DIALOG_INFO_AREA").size, QSize(500, 180));
        EXPECT_EQ(box.titleBarWidth, 500);
        EXPECT_EQ(box.titleBarHeight, 40);
        EXPECT_EQ(box.frameMessage->geometry(), QRect(10, 10, 480, 124));
        EXPECT_EQ(box.panelMessage->geometry(), QRect(14, 14, 472, 116));
        EXPECT_EQ(box.frameButtons->geometry(), QRect(1, 135, 500, 36));
        EXPECT_EQ(box.buttonOk->geometry(), QRect(211, 7, 80, 24));
        EXPECT_EQ(box.labelTitle->text(), QStringLiteral("Title"));
        EXPECT_EQ(box.labelIcon->pixmap().size(), QSize(64, 64));
        // The frame colour shows as a 4-pixel border around the message panel.
        const QImage shot = w->grab().toImage();
        const QPoint info(1, 41);
        EXPECT_EQ(shot.pixelColor(info + QPoint(11, 60)), QColor(QStringLiteral("lightblue")));
        EXPECT_EQ(shot.pixelColor(info + QPoint(13, 60)), QColor(QStringLiteral("lightblue")));
        EXPECT_EQ(shot.pixelColor(info + QPoint(200, 20)), QColor(QStringLiteral("whitesmoke")));
        box.pressSpace(1);
    });
    EXPECT_EQ(answer, 1);
}

TEST_F(Box, ButtonSetsPlaceTheirButtonsAndFocus)
{
    struct Case {
        int state;
        std::vector<std::pair<const char *, QPoint>> buttons;
        const char *focus;
    } cases[] = {
        {1, {{"ButtonOK", {211, 7}}}, "ButtonOK"},
        {2, {{"ButtonYes", {160, 6}}, {"ButtonNo", {260, 6}}}, "ButtonNo"},
        {3, {{"ButtonYes", {111, 7}}, {"ButtonNo", {211, 7}}, {"ButtonCancel", {311, 7}}}, "ButtonCancel"},
    };
    for (const Case &c : cases) {
        open(c.state, QStringLiteral("question"), [&c](CommonMessageBoxDialog &box) {
            const auto found = box.frameButtons->findChildren<QPushButton *>();
            EXPECT_EQ(found.size(), qsizetype(c.buttons.size())) << c.state;
            for (const auto &[name, pos] : c.buttons) {
                auto *b = box.frameButtons->findChild<QPushButton *>(QString::fromLatin1(name));
                ASSERT_NE(b, nullptr) << name;
                EXPECT_EQ(b->pos(), pos) << c.state << " " << name;
            }
            EXPECT_TRUE(QTest::qWaitForWindowActive(box.window()));
            EXPECT_EQ(QApplication::focusWidget(),
                      box.frameButtons->findChild<QPushButton *>(QString::fromLatin1(c.focus)))
                << c.state;
            box.pressSpace(1);
        });
    }
}

// Enter and Space answer with the focused button (the default one as the box opens), Escape with
// the safe answer (OK, No or Cancel) wherever the focus is.
TEST_F(Box, EnterSpaceAndEscapeAnswerInEverySet)
{
    const struct {
        int state;
        const char *focusOn; // null: the focus the box opened with
        Qt::Key key;
        int answer;
    } cases[] = {
        {1, nullptr, Qt::Key_Return, 1},  {1, nullptr, Qt::Key_Enter, 1},  {1, nullptr, Qt::Key_Escape, 1},
        {1, nullptr, Qt::Key_Space, 1},   {2, nullptr, Qt::Key_Return, 2}, {2, nullptr, Qt::Key_Escape, 2},
        {2, nullptr, Qt::Key_Space, 2},   {2, "ButtonYes", Qt::Key_Return, 1}, {2, "ButtonYes", Qt::Key_Escape, 2},
        {3, nullptr, Qt::Key_Return, 3},  {3, nullptr, Qt::Key_Escape, 3}, {3, "ButtonYes", Qt::Key_Space, 1},
        {3, "ButtonNo", Qt::Key_Return, 2}, {3, "ButtonNo", Qt::Key_Escape, 3}, {3, "ButtonYes", Qt::Key_Escape, 3},
    };
    for (const auto &c : cases) {
        const auto answer = open(c.state, QStringLiteral("question"), [&c](CommonMessageBoxDialog &box) {
            QWidget *target = c.state == 1 ? box.buttonOk.data() : c.state == 2 ? box.buttonNo.data() : box.buttonCancel.data();
            if (c.focusOn) {
                target = box.frameButtons->findChild<QPushButton *>(QString::fromLatin1(c.focusOn));
                target->setFocus();
            }
            QTest::keyClick(target, c.key);
        });
        EXPECT_EQ(answer, c.answer) << "set " << c.state << ", focus " << (c.focusOn ? c.focusOn : "default")
                                    << ", key " << c.key;
    }
}

TEST_F(Box, AClickAnswersAndClosesAtTheRelease)
{
    const auto answer = open(3, QStringLiteral("question"), [](CommonMessageBoxDialog &box) {
        QTest::mousePress(box.buttonNo, Qt::LeftButton);
        EXPECT_FALSE(box.getReturnState().has_value());
        QTest::mouseRelease(box.buttonNo, Qt::LeftButton);
        // The button's action runs first; the dialog's own release handler closes it after.
        EXPECT_EQ(box.getReturnState(), 2);
        EXPECT_TRUE(box.isDestroy);
    });
    EXPECT_EQ(answer, 2);
}

TEST_F(Box, APressReleasedOutsideTheButtonNeitherAnswersNorCloses)
{
    const auto answer = open(1, QStringLiteral("warning"), [](CommonMessageBoxDialog &box) {
        QTest::mousePress(box.buttonOk, Qt::LeftButton);
        QTest::mouseMove(box.buttonOk, QPoint(-40, 10));
        QTest::mouseRelease(box.buttonOk, Qt::LeftButton, {}, QPoint(-40, 10));
        QTest::qWait(30);
        EXPECT_TRUE(box.isOpen());
        EXPECT_FALSE(box.getReturnState().has_value());
        EXPECT_FALSE(box.isDestroy);
        QTest::keyClick(box.buttonOk, Qt::Key_Space);
    });
    EXPECT_EQ(answer, 1);
}

TEST_F(Box, DraggingByTheTitleStripMovesTheBoxButNotElsewhere)
{
    const auto answer = open(1, QStringLiteral("information"), [](CommonMessageBoxDialog &box) {
        QWidget *w = box.window();
        const QPoint start = w->pos();
        // Press in the message panel and drag: the box stays.
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(200, 100));
        QTest::mouseMove(w, QPoint(260, 140));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(260, 140));
        QTest::qWait(10);
        EXPECT_EQ(w->pos(), start);
        // Press in the title strip and drag: it follows the pointer.
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(100, 20));
        EXPECT_TRUE(box.isDragDlgMotion);
        QTest::mouseMove(w, QPoint(150, 60));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(150, 60));
        QTest::qWait(10);
        EXPECT_EQ(w->pos(), start + QPoint(50, 40));
        EXPECT_FALSE(box.isDragDlgMotion);
        EXPECT_TRUE(box.isOpen());
        box.pressSpace(1);
    });
    EXPECT_EQ(answer, 1);
}

TEST_F(Box, ATestCanAnswerTheActiveModalDialogWithAKey)
{
    QTimer::singleShot(50, [] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QTest::keyClick(modal->focusWidget(), Qt::Key_Space);
    });
    CommonMessageBoxDialog box(&parentScreen, "STANDARD_SIZE", QStringLiteral("Limit"),
                               QStringLiteral("No more windows"), 1, QStringLiteral("warning"));
    EXPECT_EQ(box.getReturnState(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Box, AWindowManagerCloseAnswersWithTheFocusedDefault)
{
    // Alt+F4, a taskbar or a pager close the window from outside; the caller must not wait for ever.
    const struct {
        int state;
        int answer;
    } cases[] = {{1, 1 /* OK */}, {2, 2 /* No */}, {3, 3 /* Cancel */}};
    for (const auto &c : cases) {
        const auto answer = open(c.state, QStringLiteral("question"), [](CommonMessageBoxDialog &box) {
            EXPECT_FALSE(box.window()->close()) << "the box ends through its own close";
        });
        EXPECT_EQ(answer, c.answer) << c.state;
    }
}

TEST_F(Box, MessageIsWrappedAtFiftyColumns)
{
    const QString x49(49, QLatin1Char('x'));
    struct Case {
        QString in;
        QStringList lines;
    } cases[] = {
        {QStringLiteral("a\n\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QString(60, QLatin1Char('x')), {QString(50, QLatin1Char('x')), QString(10, QLatin1Char('x'))}},
        {QString(120, QLatin1Char('x')),
         {QString(50, QLatin1Char('x')), QString(50, QLatin1Char('x')), QString(20, QLatin1Char('x'))}},
        {QString(25, QChar(0x7D5E)), {QString(25, QChar(0x7D5E))}},  // 絞 is wide
        {QString(26, QChar(0x7D5E)), {QString(25, QChar(0x7D5E)), QString(1, QChar(0x7D5E))}},
        {x49 + QChar(0x3042) + QStringLiteral("yyyyy"), {x49 + QChar(0x3042), QStringLiteral("yyyyy")}},
        {QString(25, QChar(0x00B1)), {QString(25, QChar(0x00B1))}},  // ± is ambiguous: wide
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommonMessageBoxDialog::matchNumChars(c.in).split(QLatin1Char('\n')), c.lines) << c.in.size();

    open(1, QStringLiteral("error"), [x49](CommonMessageBoxDialog &box) {
        EXPECT_EQ(box.labelMessage->text(), x49 + QChar(0x3042) + QStringLiteral("\nyyyyy"));
        box.pressSpace(1);
    }, x49 + QChar(0x3042) + QStringLiteral("yyyyy"));
}

TEST(MessageFrameColour, ByColourName)
{
    struct Case {
        std::optional<std::string> name;
        const char *colour;
    } cases[] = {{"RED", "lightcoral"}, {"GREEN", "lightgreen"}, {"BW", "gray"},   {"PINK", "pink"},
                 {"VIOLET", "thistle"}, {"LIME", "palegreen"},   {"ORANGE", "wheat"}, {"STANDARD", "lightblue"},
                 {std::nullopt, "lightblue"}, {"BLUE", "lightblue"}};
    for (const Case &c : cases)
        EXPECT_EQ(CommonMessageBoxDialog::messageFrameColour(c.name), QString::fromLatin1(c.colour));
}

} // namespace
