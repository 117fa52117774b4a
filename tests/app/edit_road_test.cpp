// The road of one edit through the editor's main class, with real mouse events as a user gives
// them: New on the card list, a window placed, moved and resized in the editor, Decision, the
// stored layout; reopening and Cancel; resizing while editing; the card selection while the
// editor is shown; the screenshot mode.
#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "app/screenshot.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/window_layer_tree.hpp"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ui/framework/message_box.hpp"
#include "support/message_box_answers.hpp"

#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using kiv::app::MainWindow;
using kiv::core::CanvasSize;
using kiv::core::SeqForm;
using kiv::core::WindowRatio;
using kiv::views::CustomLayoutEditor;

namespace {

class EditRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        kiv::platform::setPrimaryScreenSizeOverride(QSize(1920, 1080));
        tool = std::make_unique<MainWindow>();
        tool->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool->window()));
    }
    void TearDown() override
    {
        kiv::ui::MessageBoxDialog::setShownHook({});
        tool.reset();
        kiv::platform::setPrimaryScreenSizeOverride(QSize());
    }

    CustomLayoutEditor *editor() const { return tool->editorView()->view(); }
    const kiv::editing::LayoutDocument &document() const { return editor()->editorCanvas()->document(); }
    const kiv::views::CustomLayoutEditorCanvas &shownCanvas() const { return *editor()->editorCanvas(); }
    QWidget *canvasTarget() const { return editor()->canvas()->viewport(); }

    // A button of the card list, pressed and released as the user does; the list's keyword when
    // the list has no such button on screen.
    void listButton(const char *name, kiv::views::CollectionCommand command)
    {
        for (auto *b : tool->window()->findChildren<QPushButton *>(QString::fromLatin1(name))) {
            if (b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        tool->runCommand(command);
    }
    void editorButton(const char *key) { QTest::mouseClick(editor()->widget(key), Qt::LeftButton); }
    // A press on card `n` of the card canvas.
    void clickCard(long long n, Qt::KeyboardModifiers modifiers = {})
    {
        kiv::ui::TaggedCanvas *cards = tool->cardCanvas();
        const auto box = cards->bbox(QStringLiteral("NO_%1").arg(n));
        ASSERT_TRUE(box) << n;
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, modifiers, box->center());
    }
    // Canvas point of grid line crossing (gx, gy) of the monitor frame, half a cell further.
    QPoint cell(double gx, double gy) const
    {
        const auto &f = shownCanvas().frame();
        return QPoint(int(std::lround(double(f.sx) + (gx + 0.5) * double(f.w()) / 40)),
                      int(std::lround(double(f.sy) + (gy + 0.5) * double(f.h()) / 40)));
    }
    // Decision on a layout without windows asks; these tests keep such layouts (No).
    static void keepLayoutsWithoutWindows()
    {
        kiv::ui::MessageBoxDialog::setShownHook([](kiv::ui::MessageBoxDialog &box) {
            answerBoxLater(box, BoxAnswer::No);
        });
    }
    QString numberLabel() const { return qobject_cast<QLabel *>(editor()->widget("LabelNum"))->text(); }

    std::unique_ptr<MainWindow> tool;
};

} // namespace

TEST_F(EditRoad, NewWindowMovedAndResizedIsStoredByDecisionAndACancelledChangeIsNot)
{
    listButton("ButtonLayoutNew", kiv::views::CollectionCommand::NewLayout);
    ASSERT_TRUE(tool->editorShown());
    EXPECT_FALSE(tool->leftButtonBound());
    EXPECT_EQ(numberLabel(), QString::fromUtf8("カスタムレイアウト No.1"));

    // New window; a press places it with its centre on grid column 20 and selects it.
    editorButton("ButtonWindowNewOnEdit");
    QTest::mousePress(canvasTarget(), Qt::LeftButton, {}, cell(20, 20));
    ASSERT_EQ(document().windowCount(), 1);
    EXPECT_EQ(document().windows()[0].x0(), 0.375);
    EXPECT_EQ(document().windows()[0].x1(), 0.625);
    // The same press drags it: its centre follows to column 10, its width stays a quarter.
    QTest::mouseMove(canvasTarget(), cell(15, 20));
    QTest::mouseMove(canvasTarget(), cell(10, 20));
    QTest::mouseRelease(canvasTarget(), Qt::LeftButton, {}, cell(10, 20));
    EXPECT_EQ(document().windows()[0].x0(), 0.125);
    EXPECT_EQ(document().windows()[0].x1(), 0.375);
    const double top = document().windows()[0].y0();

    // The bottom-right corner goes to grid lines 20 and 30.
    const auto r = shownCanvas().drawnWindows()[0];
    const QPoint corner(int(std::lround(r.ex)), int(std::lround(r.ey)));
    QTest::mousePress(canvasTarget(), Qt::LeftButton, {}, corner);
    ASSERT_TRUE(shownCanvas().tool().grabbedCorner().has_value());
    QTest::mouseMove(canvasTarget(), cell(19.5, 29.5));
    QTest::mouseRelease(canvasTarget(), Qt::LeftButton, {}, cell(19.5, 29.5));
    const WindowRatio edited = document().windows()[0];
    EXPECT_EQ(edited.x0(), 0.125);
    EXPECT_EQ(edited.y0(), top);
    EXPECT_EQ(edited.x1(), 0.5);
    EXPECT_EQ(edited.y1(), 0.75);
    EXPECT_EQ(editor()->layerTree()->rowValues(0).value(1), QStringLiteral("720x%1").arg(
                                                                  std::trunc(1080 * 0.75 - 1) - std::trunc(1080 * top) + 1));

    editorButton("ButtonDecision");
    EXPECT_FALSE(tool->editorShown());
    EXPECT_TRUE(tool->leftButtonBound());
    ASSERT_EQ(tool->collection().layouts().size(), 1u);
    const auto stored = tool->collection().layouts().find(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "cmv001");
    ASSERT_TRUE(stored->windows());
    ASSERT_EQ(stored->windows()->size(), 1u);
    EXPECT_TRUE(stored->windows()->front().sameRect(edited));
    EXPECT_EQ(stored->layout->canvasSize->width, 1920);
    EXPECT_EQ(stored->layout->canvasSize->height, 1080);
    EXPECT_TRUE(tool->collection().selection().empty());
    ASSERT_EQ(tool->collection().listed().size(), 1u);
    EXPECT_FALSE(tool->cardCanvas()->findWithTag(QStringLiteral("NO_1")).isEmpty());
    // The editor is back in its reset state for the next layout.
    EXPECT_EQ(document().windowCount(), 0);
    EXPECT_EQ(editor()->layerTree()->rowCount(), 0);

    // Open it again from its card, move the window away, Cancel: nothing of it is stored.
    const kiv::core::CustomLayout before = *stored;
    clickCard(1);
    EXPECT_EQ(tool->collection().selection(), (std::vector<long long>{1}));
    listButton("ButtonLayoutSetting", kiv::views::CollectionCommand::EditLayout);
    ASSERT_TRUE(tool->editorShown());
    EXPECT_EQ(numberLabel(), QString::fromUtf8("カスタムレイアウト No.1"));
    ASSERT_EQ(document().windowCount(), 1);
    const auto drawn = shownCanvas().drawnWindows()[0];
    const QPoint body(int((drawn.sx + drawn.ex) / 2), int((drawn.sy + drawn.ey) / 2));
    QTest::mousePress(canvasTarget(), Qt::LeftButton, {}, body);
    QTest::mouseMove(canvasTarget(), cell(30, 10));
    QTest::mouseRelease(canvasTarget(), Qt::LeftButton, {}, cell(30, 10));
    ASSERT_FALSE(document().windows()[0].sameRect(edited));
    // Cancel asks before it drops the change: Yes.
    kiv::ui::MessageBoxDialog::setShownHook([](kiv::ui::MessageBoxDialog &box) {
        answerBoxLater(box, BoxAnswer::Yes);
    });
    editorButton("ButtonCancel");
    kiv::ui::MessageBoxDialog::setShownHook({});
    EXPECT_FALSE(tool->editorShown());
    EXPECT_EQ(*tool->collection().layouts().find(1), before);
    EXPECT_EQ(tool->collection().layouts().size(), 1u);
    EXPECT_EQ(tool->collection().selection(), (std::vector<long long>{1}));

    // Opened again, a reference size applied and decided: stored under the same number.
    listButton("ButtonLayoutSetting", kiv::views::CollectionCommand::EditLayout);
    QTest::keyClick(qobject_cast<QComboBox *>(editor()->widget("ComboReference")), Qt::Key_End);
    editorButton("ButtonParamDecision");
    editorButton("ButtonDecision");
    ASSERT_EQ(tool->collection().layouts().size(), 1u);
    EXPECT_EQ(*tool->collection().layouts().find(1)->layout->canvasSize, (CanvasSize{3840, 2160, SeqForm::Tuple}));
    EXPECT_TRUE(tool->collection().layouts().find(1)->windows()->front().sameRect(edited));
}

TEST_F(EditRoad, ResizingWhileEditingKeepsTheLayoutAndItsDecisionTarget)
{
    keepLayoutsWithoutWindows();
    listButton("ButtonLayoutNew", kiv::views::CollectionCommand::NewLayout);
    editorButton("ButtonDecision");
    listButton("ButtonLayoutNew", kiv::views::CollectionCommand::NewLayout);
    editorButton("ButtonDecision");
    ASSERT_EQ(tool->collection().layouts().size(), 2u);

    clickCard(2);
    listButton("ButtonLayoutSetting", kiv::views::CollectionCommand::EditLayout);
    ASSERT_EQ(numberLabel(), QString::fromUtf8("カスタムレイアウト No.2"));
    editorButton("ButtonWindowNew");
    QTest::mouseClick(canvasTarget(), Qt::LeftButton, {}, cell(20, 20));
    ASSERT_EQ(document().currentWindow(), 0);
    editorButton("ButtonWindowNew");
    const auto frameBefore = shownCanvas().frame();
    const WindowRatio placed = document().windows()[0];

    tool->followResizes(); // as after the first timer
    tool->window()->resize(2200, 1200);
    QApplication::processEvents();
    ASSERT_EQ(tool->contentSize().width(), 2200);

    EXPECT_TRUE(tool->editorShown());
    EXPECT_FALSE(tool->leftButtonBound());
    EXPECT_EQ(numberLabel(), QString::fromUtf8("カスタムレイアウト No.2"));
    EXPECT_FALSE(document().currentWindow());
    EXPECT_FALSE(shownCanvas().isPlacingNewWindow());
    EXPECT_TRUE(document().windows()[0].sameRect(placed));
    EXPECT_GT(shownCanvas().frame().w(), frameBefore.w());
    EXPECT_EQ(shownCanvas().drawnWindows()[0], kiv::core::ratioToCanvasRect(shownCanvas().frame(), placed));
    // The list shows as many rows as its new height holds.
    EXPECT_EQ(editor()->layerTree()->visibleRows(), editor()->treeViewFramePlace().first / 23);
    EXPECT_EQ(editor()->widget("ButtonCancel")->pos().x(), 2200 - 40);

    editorButton("ButtonDecision");
    ASSERT_EQ(tool->collection().layouts().size(), 2u);
    EXPECT_TRUE(tool->collection().layouts().find(1)->windows()->empty());
    ASSERT_EQ(tool->collection().layouts().find(2)->windows()->size(), 1u);
    EXPECT_TRUE(tool->collection().layouts().find(2)->windows()->front().sameRect(placed));
}

TEST_F(EditRoad, NoLeftPressChangesTheCardSelectionWhileTheEditorIsShown)
{
    keepLayoutsWithoutWindows();
    for (int k = 0; k < 3; ++k) {
        listButton("ButtonLayoutNew", kiv::views::CollectionCommand::NewLayout);
        editorButton("ButtonDecision");
    }
    kiv::ui::TaggedCanvas *cards = tool->cardCanvas();
    std::vector<QPoint> cardPoints; // where cards 2 and 3 are, in window coordinates
    for (int n : {2, 3})
        cardPoints.push_back(cards->viewport()->mapTo(tool->window(), cards->bbox(QStringLiteral("NO_%1").arg(n))->center()));

    clickCard(1);
    listButton("ButtonLayoutSetting", kiv::views::CollectionCommand::EditLayout);
    ASSERT_TRUE(tool->editorShown());

    for (const Qt::KeyboardModifiers mod : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                                            Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        for (const QPoint p : cardPoints) {
            QWidget *under = tool->window()->childAt(p);
            ASSERT_TRUE(under);
            QTest::mouseClick(under, Qt::LeftButton, mod, under->mapFrom(tool->window(), p));
        }
        QTest::mouseClick(editor()->layerTree()->viewport(), Qt::LeftButton, mod, QPoint(20, 20));
        QTest::mouseClick(editor()->widget("GuideFrame"), Qt::LeftButton, mod, QPoint(900, 30));
        EXPECT_EQ(tool->collection().selection(), (std::vector<long long>{1})) << int(mod);
    }
    ASSERT_TRUE(tool->editorShown());

    // Back on the list the same presses select again.
    editorButton("ButtonCancel");
    clickCard(2, Qt::ControlModifier);
    EXPECT_EQ(tool->collection().selection(), (std::vector<long long>{1, 2}));
}

TEST_F(EditRoad, ScreenshotModeWritesTheCardListTheEditorAndItsPopups)
{
    tool.reset();
    QTemporaryDir dir;
    QString error;
    const QStringList files = kiv::app::writeScreenshots(dir.path(), &error);
    QStringList names;
    for (const QString &file : files)
        names << QFileInfo(file).fileName();
    ASSERT_EQ(names, (QStringList{QStringLiteral("card_list.png"), QStringLiteral("card_badge.png"),
                                  QStringLiteral("card_tooltip.png"), QStringLiteral("custom_layout_editor.png"),
                                  QStringLiteral("message_box.png"), QStringLiteral("template_menu.png"),
                                  QStringLiteral("window_number_dialog.png"), QStringLiteral("arrange_menu.png"),
                                  QStringLiteral("layout_checks.png"), QStringLiteral("about_box.png"),
                                  QStringLiteral("grid_dialog.png"), QStringLiteral("smart_guides.png"),
                                  QStringLiteral("labelled_windows.png")}))
        << qPrintable(error);
    for (int k : {0, 2, 3, 5, 6, 7, 8}) {
        const QImage image(files[k]);
        EXPECT_EQ(image.size(), QSize(1920, 1080)) << qPrintable(files[k]);
    }
    // One card with a margin round it.
    const QImage card(files[1]);
    EXPECT_GT(card.width(), 100);
    EXPECT_LT(card.width(), 400);
    // The card tooltip is drawn into the window: the shot differs from the plain card list.
    EXPECT_NE(QImage(files[2]), QImage(files[0]));
    // The box is at least the written 502 x 222, larger where its long path needs it.
    const QImage box(files[4]);
    EXPECT_GE(box.width(), 502);
    EXPECT_GE(box.height(), 222);
    // The menu and the dialog are windows of their own: they show only when drawn into the shot.
    const QImage editor(files[3]);
    EXPECT_NE(QImage(files[5]), editor);
    EXPECT_NE(QImage(files[6]), editor);
    EXPECT_NE(QImage(files[8]), editor);
}
