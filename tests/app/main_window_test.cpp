// The main window: title, sizes, icon rule, resize notifications, scroll region, wheel (notches
// and touchpad deltas), the card-canvas hit rule, and fitting a small screen.
#include "app/main_window.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/tagged_canvas.hpp"

#include <QApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using kiv::app::MainWindow;

namespace {

// Puts the working directory back when the scope ends, also after an ASSERT that returns early.
// The directory belongs to the whole process, so a test that moved it would otherwise change how
// later tests resolve relative paths.
struct CwdGuard {
    CwdGuard() : saved(QDir::currentPath()) {}
    ~CwdGuard() { QDir::setCurrent(saved); }
    QString saved;
};

// Pins the primary screen to 1920x1080, so that the expected sizes and positions do not depend on
// the machine. The override is global state rather than part of a window, which is why TearDown
// resets it after each test.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { kiv::platform::setPrimaryScreenSizeOverride(QSize(1920, 1080)); }
    void TearDown() override { kiv::platform::setPrimaryScreenSizeOverride(QSize()); }
};

// The frame the editor's areas are laid out in.
QFrame *editorArea(const MainWindow &tool) { return tool.findChild<QFrame *>(QStringLiteral("EditorWorkArea")); }

} // namespace

TEST_F(MainWindowTest, TitleSizesAndFirstGeometry)
{
    MainWindow tool;
    QWidget *w = tool.window();
    // "[*]" is Qt's place for the unsaved mark; the window system sees the title without it.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KIV-VELA Multiview Layout Editor Ver 1.0.7.7 Dev[*]"));
    EXPECT_EQ(w->minimumSize(), QSize(1880, 1000));
    // The window is centred on the pinned screen: 20 + 1880 + 20 = 1920 across and 40 + 1000 + 40
    // = 1080 down.
    EXPECT_EQ(w->pos(), QPoint(20, 40));
    EXPECT_EQ(w->size(), QSize(1880, 1000));
    EXPECT_EQ(tool.contentSize(), QSize(1880, 1000));
    EXPECT_EQ(editorArea(tool)->size(), QSize(1880, 1000));
    EXPECT_TRUE(tool.leftButtonBound());
    EXPECT_FALSE(tool.editorShown());
}

TEST_F(MainWindowTest, IconFollowsTheMainScreenFolderRule)
{
    CwdGuard guard;
    QTemporaryDir root;
    QDir dir(root.path());
    dir.mkpath(QStringLiteral("app/logo"));
    dir.mkpath(QStringLiteral("logo"));
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::red);
    // An ASSERT inside a lambda leaves only the lambda: a failed save is reported, but the test
    // body runs on.
    const auto save = [&](const QString &path) { ASSERT_TRUE(icon.save(path, "ICO")); };

    // Without "MainScreen" the icon is looked up one folder up.
    save(dir.filePath(QStringLiteral("logo/KIV_MVEditor_96x96.ico")));
    // The icon paths are relative, so the directory has to change before a window is built. From
    // app, one folder up is the temporary root, where the icon was just saved.
    QDir::setCurrent(dir.filePath(QStringLiteral("app")));
    {
        MainWindow tool;
        EXPECT_FALSE(tool.window()->windowIcon().isNull());
    }
    // With "MainScreen" only ./logo counts, and it has no icon yet.
    QFile marker(dir.filePath(QStringLiteral("app/MainScreen")));
    // An empty file is enough, since it is the presence of the marker that switches the rule.
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    {
        MainWindow tool;
        // A widget without an icon of its own reports the application's icon, so "no icon" means
        // either a null icon or the same cache key as the application's.
        EXPECT_TRUE(tool.window()->windowIcon().isNull() ||
                    tool.window()->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
    }
    save(dir.filePath(QStringLiteral("app/logo/KIV_MVEditor_96x96.ico")));
    {
        MainWindow tool;
        EXPECT_FALSE(tool.window()->windowIcon().isNull());
    }
}

TEST_F(MainWindowTest, ResizeNotificationsBeforeMaximisingChangeNothing)
{
    MainWindow tool;
    tool.window()->show();
    // followResizes has not been called here, so the window grows while the stored content size
    // and the work area keep their first values. The next test makes the same resize after that
    // call.
    tool.window()->resize(2000, 1100);
    QApplication::processEvents();
    EXPECT_EQ(tool.contentSize().width(), 1880);
    EXPECT_EQ(tool.contentSize().height(), 1000);
    EXPECT_EQ(editorArea(tool)->size(), QSize(1880, 1000));
}

TEST_F(MainWindowTest, ResizeAfterStartRelaysOutAndSameSizeDoesNothing)
{
    MainWindow tool;
    tool.window()->show();
    tool.followResizes();
    tool.window()->resize(2000, 1100);
    QApplication::processEvents();
    EXPECT_EQ(tool.contentSize().width(), 2000);
    EXPECT_EQ(editorArea(tool)->size(), QSize(2000, 1100));

    // A notification with the stored size leaves the drawn cards alone (a relayout would clear).
    kiv::ui::TaggedCanvas *canvas = tool.cardCanvas();
    ASSERT_TRUE(canvas);
    // The rectangle is a witness: a relayout would remove it. The count of exactly 1 below also
    // shows that the canvas held nothing else.
    canvas->createRectangle(1, 1, 5, 5);
    // Qt sends no resize event of its own when the size stays the same, so one is built by hand
    // with equal old and new sizes and delivered directly.
    QResizeEvent same(tool.content()->size(), tool.content()->size());
    QApplication::sendEvent(tool.content(), &same);
    EXPECT_EQ(canvas->itemCount(), 1);
}

TEST_F(MainWindowTest, ScrollRegionOfAnEmptyCanvasIsItsVisibleArea)
{
    kiv::ui::TaggedCanvas canvas;
    canvas.resize(300, 200);
    MainWindow::fitScrollRegion(&canvas);
    ASSERT_TRUE(canvas.scrollRegion());
    // The far corner is the last visible pixel, not the size: 300 - 1 = 299 and 200 - 1 = 199.
    EXPECT_EQ(*canvas.scrollRegion(), QRectF(QPointF(0, 0), QPointF(299, 199)));

    // Items beyond the view extend the region; the view rectangle still counts.
    canvas.createRectangle(10, 10, 250, 900);
    MainWindow::fitScrollRegion(&canvas);
    const QRectF region = *canvas.scrollRegion();
    EXPECT_EQ(region.left(), 0);
    EXPECT_EQ(region.top(), 0);
    // The rectangle ends at x 250, inside the view, so the right edge still comes from the view
    // (299), while the bottom now comes from the item (900).
    EXPECT_EQ(region.right(), 299);
    EXPECT_GE(region.bottom(), 900);
}

TEST_F(MainWindowTest, WheelNotchesScrollWholeUnits)
{
    struct Case { int delta; int units; };
    // A unit is 120 of delta with the sign turned round, and the fraction is cut towards zero:
    // -300 gives 2.5 and so 2, and 60 gives 0. Rounding down instead would turn 60 into -1.
    const Case cases[] = {{120, -1}, {-120, 1}, {60, 0}, {-60, 0}, {240, -2}, {-300, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(MainWindow::wheelUnits(c.delta), c.units) << c.delta;
}

TEST_F(MainWindowTest, EditorViewBorrowsTheLeftButton)
{
    MainWindow tool;
    tool.showEditor();
    EXPECT_FALSE(tool.leftButtonBound());
    EXPECT_TRUE(tool.editorShown());
    tool.showCardList();
    EXPECT_TRUE(tool.leftButtonBound());
    EXPECT_FALSE(tool.editorShown());
}

TEST_F(MainWindowTest, PressesOnTheCardCanvasSelectCardsOnce)
{
    MainWindow tool;
    tool.window()->show();
    kiv::core::CustomLayoutList list;
    for (long long n = 1; n <= 3; ++n) {
        kiv::core::CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        record.layout = kiv::core::LayoutData{kiv::core::CanvasSize{}, std::vector<kiv::core::WindowRatio>{}};
        list.set(n, std::make_shared<const kiv::core::CustomLayout>(record));
    }
    tool.collectionDocument().open(list, {});
    // The filter message redraws the list: card 1 body spans (8, 8)-(248, 134), card 2 starts at x 260.
    tool.filterByDivision("");
    // Clicks go to the viewport because that child widget receives a scrolling view's mouse
    // events, and the points are in its coordinates.
    QWidget *viewport = tool.cardCanvas()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    EXPECT_EQ(tool.collection().selection(), std::vector<long long>{1});
    // Cards repeat every 252 pixels (260 - 8), so x 360 falls in card 2 and x 560, used below, in
    // card 3, which starts at 512.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, QPoint(360, 60));
    EXPECT_EQ(tool.collection().selection(), (std::vector<long long>{1, 2}));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, QPoint(360, 60));
    EXPECT_EQ(tool.collection().selection(), std::vector<long long>{1});
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(560, 60));
    // The comparison includes the order: Shift puts the newly reached cards 2 and 3 ahead of card
    // 1, which was already selected.
    EXPECT_EQ(tool.collection().selection(), (std::vector<long long>{2, 3, 1}));

    // Only the card canvas picks cards: a press elsewhere in the window, with or without Ctrl,
    // leaves the selection alone, and so does a press on the canvas while the editor is shown.
    const QPoint outside = tool.cardCanvas()->mapTo(tool.content(), QPoint(0, 0)) - QPoint(0, 5);
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        QTest::mouseClick(tool.content(), Qt::LeftButton, mods, outside);
        EXPECT_EQ(tool.collection().selection(), (std::vector<long long>{2, 3, 1}));
    }
    tool.showEditor();
    // This point lies on card 1, and Ctrl would take it out of the selection if the card list were
    // showing, so an unchanged selection proves that the press was ignored.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, QPoint(100, 60));
    EXPECT_EQ(tool.collection().selection(), (std::vector<long long>{2, 3, 1}));
}

namespace {

// Builds layouts numbered from 1 to count, each without windows; a count of 0 gives an empty list.
kiv::core::CustomLayoutList blankLayouts(long long count)
{
    kiv::core::CustomLayoutList list;
    for (long long n = 1; n <= count; ++n) {
        kiv::core::CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        record.layout = kiv::core::LayoutData{kiv::core::CanvasSize{}, std::vector<kiv::core::WindowRatio>{}};
        list.set(n, std::make_shared<const kiv::core::CustomLayout>(record));
    }
    return list;
}

// Sends one vertical wheel event with the delta in eighths of a degree, 120 to a notch; negative
// scrolls down. Delivery is synchronous, so the caller can read the new scroll position at once.
void sendWheel(QWidget *target, int delta)
{
    const QPointF pos(50, 50);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST_F(MainWindowTest, TouchpadDeltasAddUpToOneUnitAndANotchIsStillOne)
{
    MainWindow tool;
    tool.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tool.window()));
    // Eighty cards make the list taller than the view; with nothing to scroll, the measured unit
    // would be 0 and the ASSERT_GT below would stop the test.
    tool.collectionDocument().open(blankLayouts(80), {});
    tool.filterByDivision("");
    kiv::ui::TaggedCanvas *canvas = tool.cardCanvas();
    QWidget *viewport = canvas->viewport();
    const double top = canvas->canvasy(0);

    sendWheel(viewport, -120); // one notch down
    const double oneUnit = canvas->canvasy(0) - top;
    ASSERT_GT(oneUnit, 0);
    // The opposite notch returns to the top and leaves no remainder, so the small deltas below
    // start adding from zero.
    sendWheel(viewport, 120);
    ASSERT_EQ(canvas->canvasy(0), top);

    // 14 x 8 = 112 stays short of 120, and one more makes 120. The remainder has to be carried
    // from event to event, since wheelUnits alone gives 0 for each delta of 8.
    for (int i = 0; i < 14; ++i)
        sendWheel(viewport, -8);
    EXPECT_EQ(canvas->canvasy(0), top) << "fourteen small deltas make less than a notch";
    sendWheel(viewport, -8);
    EXPECT_EQ(canvas->canvasy(0), top + oneUnit) << "the fifteenth makes exactly one unit";
}

TEST_F(MainWindowTest, OnASmallScreenTheViewsFitTheWindowAndEveryButtonCanBeClicked)
{
    // Both overrides come before the window is built, because its first size, position and minimum
    // are taken from them.
    kiv::platform::setPrimaryScreenSizeOverride(QSize(1366, 768));
    kiv::platform::setAvailableScreenGeometryOverride(QRect(0, 0, 1366, 768));
    // TearDown resets only the primary screen size, so this test resets the available geometry
    // itself, also when an ASSERT ends it early.
    struct Restore {
        ~Restore() { kiv::platform::setAvailableScreenGeometryOverride(QRect()); }
    } restore;
    MainWindow tool;
    QWidget *window = tool.window();
    EXPECT_EQ(window->size(), QSize(1366, 768));
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    // Qt does not let a window shrink below its minimum, so the usual 1880x1000 minimum has to
    // give way on this screen.
    EXPECT_LE(window->minimumWidth(), 1366);
    EXPECT_LE(window->minimumHeight(), 768);
    // As after the start: shown, following its size (the offscreen screen itself is smaller than
    // the laptop's, so the window is not maximised onto it).
    window->show();
    tool.followResizes();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The views follow the window: nothing to scroll.
    QApplication::processEvents();
    EXPECT_EQ(tool.content()->size(), QSize(1366, 768));

    tool.collectionDocument().open(blankLayouts(3), {});
    tool.collectionDocument().select({1});
    auto *trash = window->findChild<QPushButton *>(QStringLiteral("ButtonLayoutTrash"));
    ASSERT_TRUE(trash);
    // True only when the whole button lies inside the window; a button cut off at the edge fails.
    const auto onScreen = [&] {
        const QRect shown(trash->mapTo(window, QPoint(0, 0)), trash->size());
        return window->rect().contains(shown);
    };
    EXPECT_TRUE(onScreen()) << "the right-hand buttons keep to the window's right edge";
    // This matches QScrollArea and its subclasses only, so a canvas that scrolls by itself is not
    // counted.
    EXPECT_EQ(window->findChild<QScrollArea *>(), nullptr);
    QTest::mouseClick(trash, Qt::LeftButton);
    EXPECT_EQ(tool.collection().layouts().size(), 2u);

}

TEST_F(MainWindowTest, OnAScreenThatHoldsTheBaseSizeNothingScrolls)
{
    MainWindow tool;
    tool.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tool.window()));
    // The views are the window's content: there is no scroll area around them.
    EXPECT_EQ(tool.window()->findChild<QScrollArea *>(), nullptr);
    EXPECT_EQ(tool.content()->size(), tool.window()->size());
}
