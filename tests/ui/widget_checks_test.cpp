// The widget checks on tiny windows that each show one fault, or the same window without it: a
// check that misses its fault, or reports a sound window, fails here.
#include "support/widget_checks.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace kiv::test;

namespace {

// Each value selects one check function in the switch of FindExactlyTheFaultShown; a new value
// needs a branch there.
enum class Check { ScrollBars, Cut, Overlap, ToolBar, Names };

struct Case {
    const char *name;
    // The case holds a function and not a finished window, because the table is filled before
    // main() runs and no widget may be created before the QApplication exists.
    std::function<std::unique_ptr<QWidget>()> build;
    Check check;
    std::vector<const char *> expected; // one fault holding each of these; none else
    // Each allowance pairs an object name with one direction. The default lets rows that allow
    // nothing leave it out.
    std::vector<ScrollingAllowance> scrolling = {};
};

QString latin(const char *text) { return QString::fromLatin1(text); }

// The expected texts quote this name and the 300 x 200 size, so changing either breaks rows of the
// table.
std::unique_ptr<QWidget> window(QSize size = {300, 200})
{
    auto w = std::make_unique<QWidget>();
    w->setObjectName(QStringLiteral("Window"));
    w->resize(size);
    return w;
}

// The parent owns the new widget, and the geometry is relative to that parent. The fault texts use
// window coordinates instead: a button at (60, 10) in a frame at (10, 10) is reported at (70, 20).
template <class W>
W *child(QWidget *parent, const char *name, QRect geometry)
{
    auto *w = new W(parent);
    w->setObjectName(latin(name));
    w->setGeometry(geometry);
    return w;
}

// The text equals the object name, which is why the expected faults show the same word twice, as
// in Half "Half".
QPushButton *button(QWidget *parent, const char *name, QRect geometry)
{
    auto *b = child<QPushButton>(parent, name, geometry);
    b->setText(latin(name));
    return b;
}

// The pixmap is filled so that the button has a real icon to show; its colour does not matter.
QIcon someIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkGreen);
    return QIcon(pixmap);
}

// An empty name or tooltip leaves that property unset in effect, which is how the rows produce a
// button lacking just one of them.
QToolButton *iconButton(QWidget *parent, const char *name, const char *accessibleName, const char *toolTip)
{
    auto *b = child<QToolButton>(parent, name, QRect(10, 10, 32, 32));
    b->setIcon(someIcon());
    b->setAccessibleName(latin(accessibleName));
    b->setToolTip(latin(toolTip));
    return b;
}

// A list of `rows` items in a 200 x 100 box.
std::unique_ptr<QWidget> listOf(int rows)
{
    auto w = window();
    auto *list = child<QListWidget>(w.get(), "Items", QRect(10, 10, 200, 100));
    list->setAccessibleName(QStringLiteral("Items"));
    // Fifty rows cannot fit into a height of 100 and bring up the vertical bar; two rows fit
    // without it.
    for (int i = 0; i < rows; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    return w;
}

// A scroll area, bars always off, whose content is 1000 high; a button sits at `buttonAt` in it,
// and "Below" under the area, where the scrolled content's hidden part would fall.
std::unique_ptr<QWidget> scrolledButton(QPoint buttonAt)
{
    auto w = window(QSize(300, 300));
    auto *area = child<QScrollArea>(w.get(), "Cards", QRect(0, 0, 300, 150));
    // Without a frame the viewport starts at the area's own corner, so a button's place in the
    // content is also its place in the window while nothing is scrolled.
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("CardsContent"));
    // The scroll area keeps this size, as it is not set to resize its widget. Only 150 of the 1000
    // pixels are visible at a time.
    content->resize(300, 1000);
    // At (10, 800) the button is hidden but can be scrolled to. At (260, 800) it ends at 340, past
    // the content's width of 300, and scrolling down cannot help. At (10, 160) its hidden place
    // falls on "Below", which must not count as an overlap.
    button(content, "Far", QRect(buttonAt, QSize(80, 30)));
    // The content has no parent until here; from now on the area owns it.
    area->setWidget(content);
    button(w.get(), "Below", QRect(0, 160, 80, 30));
    return w;
}

std::unique_ptr<QWidget> toolBarWithin(int width)
{
    // The window is as wide as the bar. At 160 the six texts do not fit and the last ones move
    // behind the extension button; at 600 all have room.
    auto w = window(QSize(width, 60));
    auto *bar = child<QToolBar>(w.get(), "Bar", QRect(0, 0, width, 40));
    for (const char *text : {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"})
        bar->addAction(latin(text));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return w;
}

// Each row gives the name, the builder, the check, the expected parts of the fault texts and the
// allowed scrolling. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores. Most faulty windows have a sound twin close by, which keeps a
// check from passing by reporting everything.
const Case kCases[] = {
    // --- scroll bars ---
    {"LongListShowsItsBar", [] { return listOf(50); }, Check::ScrollBars,
     {"vertical scroll bar of QListWidget Items"}},
    {"LongListAllowedToScrollDown", [] { return listOf(50); }, Check::ScrollBars, {},
     {{QStringLiteral("Items"), Qt::Vertical}}},
    {"LongListAllowedOnlySideways", [] { return listOf(50); }, Check::ScrollBars,
     {"vertical scroll bar of QListWidget Items"}, {{QStringLiteral("Items"), Qt::Horizontal}}},
    {"AllowanceForAnotherArea", [] { return listOf(50); }, Check::ScrollBars,
     {"vertical scroll bar of QListWidget Items"}, {{QStringLiteral("Cards"), Qt::Vertical}}},
    {"ShortListShowsNoBar", [] { return listOf(2); }, Check::ScrollBars, {}},
    {"LoneScrollBar",
     [] {
         auto w = window();
         child<QScrollBar>(w.get(), "Lone", QRect(280, 0, 16, 200));
         return w;
     },
     Check::ScrollBars, {"vertical scroll bar QScrollBar Lone"}},
    {"LoneScrollBarInAScrollArea",
     [] {
         // The bar stands in the content and is not the area's own, so the allowance for "Cards"
         // does not cover it. The content is smaller than the area, which therefore shows no bar
         // itself. The area's frame is one pixel wide and moves the bar from 260 to 261.
         auto w = window();
         auto *area = child<QScrollArea>(w.get(), "Cards", QRect(0, 0, 300, 200));
         auto *content = new QWidget;
         content->resize(280, 180);
         child<QScrollBar>(content, "Lone", QRect(260, 0, 16, 180));
         area->setWidget(content);
         return w;
     },
     Check::ScrollBars, {"vertical scroll bar QScrollBar Lone (261,1 16x180) shows"}, {{QStringLiteral("Cards"), Qt::Vertical}}},
    {"LoneScrollBarAllowedByName",
     [] {
         // A bar that belongs to no scroll area is allowed through its own object name.
         auto w = window();
         child<QScrollBar>(w.get(), "Lone", QRect(280, 0, 16, 200));
         return w;
     },
     Check::ScrollBars, {}, {{QStringLiteral("Lone"), Qt::Vertical}}},
    {"HiddenLongList",
     [] {
         // The list would need its bar, but a hidden widget shows none and must not be reported.
         auto w = listOf(50);
         w->findChild<QListWidget *>()->hide();
         return w;
     },
     Check::ScrollBars, {}},

    // --- controls cut by an ancestor ---
    {"ButtonHalfOutOfItsFrame",
     [] {
         // The frame ends at 10 + 100 = 110, while the button runs from 70 to 150, so its right
         // half is cut.
         auto w = window();
         auto *frame = child<QFrame>(w.get(), "Panel", QRect(10, 10, 100, 100));
         button(frame, "Half", QRect(60, 10, 80, 30));
         return w;
     },
     Check::Cut, {"QPushButton Half \"Half\" (70,20 80x30) is cut by QFrame Panel (10,10 100x100)"}},
    {"FrameCutByTheWindowCutsItsButton",
     [] {
         // The button ends at 170 inside a frame 200 wide, so the frame itself does not cut it. In
         // the window it runs from 290 to 370 and is cut at 300, so the check has to look past the
         // parent to the ancestors above.
         auto w = window();
         auto *frame = child<QFrame>(w.get(), "Panel", QRect(200, 10, 200, 100));
         button(frame, "Inside", QRect(90, 10, 80, 30));
         return w;
     },
     Check::Cut, {"QPushButton Inside \"Inside\" (290,20 80x30) is cut by QWidget Window (0,0 300x200)"}},
    {"ButtonWhollyInItsFrame",
     [] {
         auto w = window();
         auto *frame = child<QFrame>(w.get(), "Panel", QRect(10, 10, 200, 100));
         button(frame, "Inside", QRect(10, 10, 80, 30));
         return w;
     },
     Check::Cut, {}},
    {"ButtonWithNoRoom",
     [] {
         // A height of 0 leaves nothing to be cut, so this case has a fault text of its own.
         auto w = window();
         button(w.get(), "Squeezed", QRect(10, 10, 80, 0));
         return w;
     },
     Check::Cut, {"QPushButton Squeezed \"Squeezed\" (10,10 80x0) has no room"}},
    {"EmptyLabelIsNoControl",
     [] {
         // The label reaches out of the window on all sides, but without text it shows nothing
         // that could be lost.
         auto w = window();
         child<QLabel>(w.get(), "Backdrop", QRect(-20, -20, 400, 300));
         return w;
     },
     Check::Cut, {}},
    {"ScrolledAwayButton", [] { return scrolledButton(QPoint(10, 800)); }, Check::Cut,
     {"QPushButton Far \"Far\" (10,800 80x30) is cut by QWidget qt_scrollarea_viewport"}},
    {"ScrolledAwayButtonInAnAreaThatScrollsDown", [] { return scrolledButton(QPoint(10, 800)); }, Check::Cut, {},
     {{QStringLiteral("Cards"), Qt::Vertical}}},
    {"SidewaysCutButtonInAnAreaThatScrollsDown", [] { return scrolledButton(QPoint(260, 800)); }, Check::Cut,
     {"QPushButton Far \"Far\" (260,800 80x30) is cut by QWidget CardsContent (0,0 300x1000)"},
     {{QStringLiteral("Cards"), Qt::Vertical}}},

    // --- overlaps ---
    {"TwoButtonsOverlap",
     [] {
         // Left covers x 10 to 90 and y 10 to 40, Right starts at (80, 20), so they share 10 x 20
         // pixels at (80, 20).
         auto w = window();
         button(w.get(), "Left", QRect(10, 10, 80, 30));
         button(w.get(), "Right", QRect(80, 20, 80, 30));
         return w;
     },
     Check::Overlap, {"QPushButton Left \"Left\" (10,10 80x30) overlaps QPushButton Right \"Right\" (80,20 80x30) at (80,20 10x20)"}},
    {"TwoButtonsEdgeToEdge",
     [] {
         // Left ends at 10 + 80 = 90, where Right starts. They share an edge but no pixel, so
         // touching is no overlap.
         auto w = window();
         button(w.get(), "Left", QRect(10, 10, 80, 30));
         button(w.get(), "Right", QRect(90, 10, 80, 30));
         return w;
     },
     Check::Overlap, {}},
    {"ButtonInAPlainFrame",
     [] {
         // A control always lies over the frame that holds it, so a container and its content are
         // no overlap, even when the frame draws a box.
         auto w = window();
         auto *frame = child<QFrame>(w.get(), "Panel", QRect(10, 10, 200, 100));
         frame->setFrameShape(QFrame::Box);
         button(frame, "Inside", QRect(10, 10, 80, 30));
         return w;
     },
     Check::Overlap, {}},
    {"ButtonsOfTwoOverlappingFrames",
     [] {
         // The buttons have different parents, so comparing siblings would miss them. In the
         // window InA runs from 60 to 140 and InB from 110. Only the buttons are reported, not the
         // two frames, which overlap as well.
         auto w = window();
         auto *a = child<QFrame>(w.get(), "PanelA", QRect(0, 0, 150, 100));
         auto *b = child<QFrame>(w.get(), "PanelB", QRect(100, 0, 150, 100));
         button(a, "InA", QRect(60, 10, 80, 30));
         button(b, "InB", QRect(10, 10, 80, 30));
         return w;
     },
     Check::Overlap, {"QPushButton InA \"InA\" (60,10 80x30) overlaps QPushButton InB \"InB\" (110,10 80x30)"}},
    {"ButtonOverAHiddenOne",
     [] {
         auto w = window();
         button(w.get(), "Shown", QRect(10, 10, 80, 30));
         button(w.get(), "Hidden", QRect(20, 10, 80, 30))->hide();
         return w;
     },
     Check::Overlap, {}},
    {"LabelUnderAButton",
     [] {
         // The label's whole rectangle counts, up to x = 210, and not just the part its short text
         // fills.
         auto w = window();
         child<QLabel>(w.get(), "Caption", QRect(10, 10, 200, 30))->setText(QStringLiteral("Caption"));
         button(w.get(), "Over", QRect(150, 10, 80, 30));
         return w;
     },
     Check::Overlap, {"QLabel Caption \"Caption\" (10,10 200x30) overlaps QPushButton Over"}},
    {"ScrolledAwayButtonOverlapsNothingShown", [] { return scrolledButton(QPoint(10, 160)); }, Check::Overlap, {}},

    // --- tool bars ---
    {"ToolBarTooNarrowHidesActions", [] { return toolBarWithin(160); }, Check::ToolBar,
     {"\"Sixth\" behind its extension button"}},
    {"ToolBarWideEnough", [] { return toolBarWithin(600); }, Check::ToolBar, {}},

    // --- names ---
    {"IconButtonWithoutName", [] {
         // The tooltip is set, yet it does not stand in for the missing accessible name.
         auto w = window();
         iconButton(w.get(), "Print", "", "Print the sheet");
         return w;
     },
     Check::Names, {"QToolButton Print (10,10 32x32) has no accessible name"}},
    {"IconButtonWithoutTooltip", [] {
         auto w = window();
         iconButton(w.get(), "Print", "Print", "");
         return w;
     },
     Check::Names, {"QToolButton Print (10,10 32x32) shows only an icon and has no tooltip"}},
    {"IconButtonNamedAndExplained", [] {
         auto w = window();
         iconButton(w.get(), "Print", "Print", "Print the sheet");
         return w;
     },
     Check::Names, {}},
    {"IconButtonWithTheProgramsOwnTooltip", [] {
         // The program shows its own popups instead of Qt's tooltips, and the message in this
         // property counts as one.
         auto w = window();
         iconButton(w.get(), "Print", "Print", "")->setProperty("kivPopupMessage", QStringLiteral("Print the sheet"));
         return w;
     },
     Check::Names, {}},
    {"IconButtonNamedLikeItsFile", [] {
         // Having a name is not enough: one with underscores like this reads as an identifier,
         // although the tooltip is in plain words.
         auto w = window();
         iconButton(w.get(), "Save", "icon_mem_in", "Save Layout");
         return w;
     },
     Check::Names, {"is named \"icon_mem_in\", an identifier rather than words"}},
    {"ButtonNamedByItsObjectName", [] {
         // No accessible name is set, so the button's text serves as one, and words run together
         // with inner capitals are rejected. The single word "Load" in the next row passes.
         auto w = window();
         button(w.get(), "ButtonDataLoad", QRect(10, 10, 120, 30));
         return w;
     },
     Check::Names, {"is named \"ButtonDataLoad\", an identifier rather than words"}},
    {"ButtonNamedByItsText", [] {
         auto w = window();
         button(w.get(), "Load", QRect(10, 10, 120, 30));
         return w;
     },
     Check::Names, {}},
    {"LabelNamedByItsText", [] {
         auto w = window();
         child<QLabel>(w.get(), "Caption", QRect(10, 10, 100, 30))->setText(QStringLiteral("Caption"));
         return w;
     },
     Check::Names, {}},
    {"LineEditWithoutName", [] {
         auto w = window();
         child<QLineEdit>(w.get(), "Filter", QRect(10, 10, 100, 30));
         return w;
     },
     Check::Names, {"QLineEdit Filter (10,10 100x30) has no accessible name"}},
    {"LineEditNamedByItsLabel", [] {
         // The line edit has no name of its own; it gets one from the label whose buddy it is. The
         // "&" only marks the shortcut letter.
         auto w = window();
         auto *label = child<QLabel>(w.get(), "FilterLabel", QRect(10, 10, 60, 30));
         label->setText(QStringLiteral("&Filter"));
         label->setBuddy(child<QLineEdit>(w.get(), "Filter", QRect(80, 10, 100, 30)));
         return w;
     },
     Check::Names, {}},
    {"ComboBoxNamedOnlyByItsItem", [] {
         // The item shown is the box's value and changes with the choice, so it does not count as
         // the name.
         auto w = window();
         child<QComboBox>(w.get(), "PerPage", QRect(10, 10, 200, 30))->addItem(QStringLiteral("1 layout per page"));
         return w;
     },
     Check::Names, {"QComboBox PerPage \"1 layout per page\" (10,10 200x30) has no accessible name"}},
    {"ComboBoxWithAName", [] {
         auto w = window();
         auto *combo = child<QComboBox>(w.get(), "PerPage", QRect(10, 10, 200, 30));
         combo->addItem(QStringLiteral("1 layout per page"));
         combo->setAccessibleName(QStringLiteral("Layouts per page"));
         return w;
     },
     Check::Names, {}},
    {"ToolBarButtonsOfActions", [] {
         // The bar makes the tool buttons itself. They take their text from the action, and an
         // action without a tooltip offers its text as one, so neither fault arises.
         auto w = window(QSize(400, 60));
         auto *bar = child<QToolBar>(w.get(), "Bar", QRect(0, 0, 400, 40));
         bar->addAction(someIcon(), QStringLiteral("Zoom in"));
         bar->addAction(someIcon(), QStringLiteral("Zoom out"));
         return w;
     },
     Check::Names, {}},
};

// GoogleTest finds this function through the type's namespace and prints the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }

class WidgetChecks : public ::testing::TestWithParam<Case> {};

TEST_P(WidgetChecks, FindExactlyTheFaultShown)
{
    const Case &c = GetParam();
    std::unique_ptr<QWidget> w = c.build();
    w->show();
    // Visibility, scroll bars and the tool bar's extension are settled only once the window is
    // shown and its events are handled, so the checks must come after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QApplication::processEvents();
    WidgetCheckOptions options;
    options.scrolling = c.scrolling;
    QStringList faults;
    switch (c.check) {
    case Check::ScrollBars: faults = scrollBarFaults(w.get(), options); break;
    case Check::Cut: faults = cutControlFaults(w.get(), options); break;
    case Check::Overlap: faults = overlapFaults(w.get()); break;
    case Check::ToolBar: faults = hiddenToolBarActionFaults(w.get()); break;
    case Check::Names: faults = accessibilityFaults(w.get()); break;
    }
    const std::string all = faults.join(QLatin1Char('\n')).toStdString();
    // A sound window must yield no fault at all; the faults found are printed if there are some.
    if (c.expected.empty()) {
        EXPECT_TRUE(faults.isEmpty()) << all;
        return;
    }
    for (const char *part : c.expected)
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [part](const QString &f) { return f.contains(latin(part)); }))
            << "missing: " << part << "\nfound:\n" << all;
    // The search above proves that the expected faults are there; the equal count proves that
    // nothing else was reported.
    EXPECT_EQ(faults.size(), qsizetype(c.expected.size())) << all;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WidgetChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// All four fit checks together find the faults of each; a sound window shows none.
TEST(WidgetChecksTogether, FitFaultsJoinTheFitChecks)
{
    // The three faults are Left over Right between x = 80 and 90, Out reaching 330 in a window 300
    // wide, and the lone bar. The bar starts at y = 100, well below Out, so that the two do not
    // add an overlap as a fourth.
    auto w = window();
    button(w.get(), "Left", QRect(10, 10, 80, 30));
    button(w.get(), "Right", QRect(80, 10, 80, 30));
    button(w.get(), "Out", QRect(250, 10, 80, 30));
    child<QScrollBar>(w.get(), "Lone", QRect(280, 100, 16, 100));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QStringList faults = fitFaults(w.get());
    EXPECT_EQ(faults.size(), 3) << faults.join(QLatin1Char('\n')).toStdString();

    auto sound = window();
    // The layout places the buttons side by side without overlap and gives them the window as
    // parent. Their texts serve as names, and having no icon they need no tooltip, so the name
    // check finds nothing either.
    auto *column = new QVBoxLayout(sound.get());
    for (const char *text : {"One", "Two", "Three"})
        column->addWidget(new QPushButton(latin(text)));
    sound->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sound.get()));
    EXPECT_TRUE(fitFaults(sound.get()).isEmpty()) << fitFaults(sound.get()).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(accessibilityFaults(sound.get()).isEmpty());
}

} // namespace
