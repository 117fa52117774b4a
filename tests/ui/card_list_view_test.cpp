// The card list page driven as a user would: its strips and controls in both size modes, the
// resize rule, the messages of the buttons, the tooltips and clicks on the card canvas.
#include "ui/views/card_list_view.hpp"

#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/card_drawer.hpp"

#include <QApplication>
#include <QVBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include "ui/views/collection_actions.hpp"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace kiv;
using views::CollectionCommand;

namespace {

// Plays the main window's part towards the page. Whatever the page sends becomes one string in
// `sent`, in order of arrival, so a test checks kind, argument and count with a single comparison
// of vectors. Commands arrive through the shared actions, the filters through direct calls.
class RecordingOwner : public views::ViewOwner {
public:
    RecordingOwner()
    {
        QObject::connect(&actions, &views::CollectionActions::triggered, [this](CollectionCommand command) {
            // The enumerator's integer value is the index into this table, so its order has to
            // follow the order of CollectionCommand. An enumerator added or moved without a change
            // here would give a wrong name or read past the eight entries.
            static const char *const names[] = {"EditLayout", "NewLayout", "CopyLayout", "DeleteLayout",
                                                "Save",       "Load",      "Import",     "Print"};
            sent.push_back(std::string("command:") + names[int(command)]);
        });
    }
    QAction *collectionAction(CollectionCommand command) const override { return actions.action(command); }
    void decideLayout(const core::DecisionRecord &) override { sent.push_back("decide"); }
    void cancelLayout() override { sent.push_back("cancel"); }
    // The quotation marks keep an empty argument visible: a blank division is recorded as
    // filter:"" and can't be mistaken for a message without an argument.
    void filterByDivision(const std::string &division) override { sent.push_back("filter:\"" + division + "\""); }
    void filterByName(const std::string &text) override { sent.push_back("name:\"" + text + "\""); }
    void unbindLeftButton() override {}
    void rebindLeftButton() override {}
    QWidget *mainWindow() const override { return window; }

    // Null until build() sets it. The owner doesn't own the window.
    QWidget *window = nullptr;
    std::vector<std::string> sent;

private:
    // Declared before `actions`, which receives its address: members are built in declaration
    // order and destroyed in reverse, so the host exists for the whole life of the actions.
    QWidget actionHost;
    views::CollectionActions actions{&actionHost};
};

// A window with the card list page filling it, as the main window holds it.
class CardListView : public ::testing::Test {
protected:
    // Each test calls this first, because the size mode is chosen here and `view` is null before
    // it. It has to return void, since ASSERT_TRUE leaves the enclosing function with a plain
    // return.
    void build(const std::string &mode = core::STANDARD_SIZE)
    {
        window.resize(1880, 1000);
        // Set before the page is constructed, so that mainWindow() already answers with the window
        // if it is asked during construction.
        owner.window = &window;
        const core::ColorPattern pattern =
            core::ScreenColors().getColorPattern(std::string("STANDARD")).value_or(core::ColorPattern{});
        // The window is the parent and deletes the page; `view` is only a pointer to look through.
        view = new views::CardListView(owner, mode, pattern, &window);
        auto *column = new QVBoxLayout(&window);
        // Without margins the page is exactly as large as the window, which is what lets the tests
        // turn window sizes directly into expected area sizes.
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(view);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Delivers the layout events still queued after the window is exposed, so that sizes and
        // positions are final when a test reads them.
        QCoreApplication::processEvents();
    }

    // The events are processed before returning, so a test may read the new geometry on its next
    // line.
    void resizeTo(int w, int h)
    {
        window.resize(w, h);
        QCoreApplication::processEvents();
    }

    views::CardListView &cards() { return *view; }
    // Looks up the object name through all levels of children and gives null when there is none,
    // so a misspelt key shows up as a null pointer.
    QWidget *control(const char *key) { return view->findChild<QWidget *>(QLatin1String(key)); }
    QComboBox *combo() { return view->divisionBox(); }

    QWidget window;
    RecordingOwner owner;
    views::CardListView *view = nullptr;
};

// The controls whose positions must not depend on the window's width; the test that widens the
// window compares each of them before and after.
const char *const LEFT_GROUP[] = {"LabelDivision",  "ComboDivision",  "ButtonParamDecision", "LabelLayoutFilter",
                                  "EntryLayoutFilter", "LabelData",   "ButtonDataSave",      "ButtonDataLoad",
                                  "ButtonDataImport", "ButtonDataPrint"};
const char *const RIGHT_GROUP[] = {"ButtonLayoutSetting", "ButtonLayoutNew", "ButtonLayoutCopy", "ButtonLayoutTrash"};

struct Expected {
    const char *key;
    QPoint pos; // the written position
};

// The room a control takes in the fonts at hand: a label its text and one blank, the Layout
// Filter box its width and two blank spaces, anything else its width.
int roomOf(QWidget *w)
{
    // A label counts by the text it wants to show, not by the width it was given, so a text that
    // is cut off still claims its full room. The line edit adds 16 pixels: one that is 200 wide
    // takes 216.
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->sizeHint().width() + label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    if (qobject_cast<QLineEdit *>(w))
        return w->width() + 16;
    return w->width();
}

// The left group sits at its written positions where every text fits its slot; a control whose
// text (or whose Tk-wide combo box) reaches past the next one's slot moves every control after
// it right by exactly that much.
void expectWrittenPositionsMovedByOverflow(const std::function<QWidget *(const char *)> &control,
                                           const std::vector<Expected> &expected)
{
    // The shift only grows, and it carries over to all later controls. If a label at 8 needs 130,
    // it ends at 138; the next control, written at 118, is expected at 138 with a shift of 20, and
    // one written at 316 is then expected at 336 unless its neighbour pushes it further.
    int shift = 0;
    QWidget *previous = nullptr;
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.key);
        QWidget *w = control(e.key);
        ASSERT_NE(w, nullptr);
        int x = e.pos.x() + shift;
        // Works only for a list ordered from left to right, since each control is compared with
        // the one directly before it. The real position of that neighbour is used, which the
        // previous pass has already checked.
        if (previous && previous->x() + roomOf(previous) > x) {
            shift += previous->x() + roomOf(previous) - x;
            x = previous->x() + roomOf(previous);
        }
        EXPECT_EQ(w->pos(), QPoint(x, e.pos.y()));
        previous = w;
    }
}

} // namespace

TEST_F(CardListView, AreasAtTheStartSize)
{
    build();
    EXPECT_EQ(view->titleStrip()->size(), QSize(1880, 48));
    EXPECT_EQ(view->parameterBar()->size(), QSize(1880, 60));
    // The card area gets what the two strips leave: 1000 - 48 - 60 = 892.
    EXPECT_EQ(view->cardArea()->size(), QSize(1880, 892));

    const auto titles = view->titleStrip()->findChildren<QLabel *>();
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0]->text(), QLatin1Char(' ') + views::CardListView::tr("Layout"));
    EXPECT_EQ(ui::styleName(titles[0]), QStringLiteral("LAYOUT_EDITOR_TITLE_AREA.TLabel"));
    EXPECT_EQ(ui::styleName(view->titleStrip()), QStringLiteral("LAYOUT_EDITOR_TITLE_AREA.TFrame"));
    EXPECT_EQ(ui::styleName(view->parameterBar()), QStringLiteral("LAYOUT_PARAM_AREA.TFrame"));
    EXPECT_EQ(ui::styleName(view->cardArea()), QStringLiteral("LAYOUT_EDITOR_AREA.TFrame"));

    // The card canvas fills its area less the scrollbar, and the view hands it out.
    auto *canvas = view->canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas, control("CanvasLayout"));
    // The qualified call asks for the size of the widget itself, whatever TaggedCanvas may declare
    // under the same name.
    EXPECT_EQ(canvas->QWidget::height(), 892);
    EXPECT_EQ(canvas->QWidget::width() + view->canvasScrollBar()->sizeHint().width(), 1880);
}

TEST_F(CardListView, ControlsOfTheParameterBar)
{
    build();
    // Three controls share the written x of 376, so the filter label and its box are pushed along
    // by the overflow rule. With a label room of 150 the box goes to 526; with a box room of 216
    // "LabelData" goes to 742. The shift is then 366, and "ButtonDataSave" is expected at 516 +
    // 366 = 882.
    const std::vector<Expected> left = {
        {"LabelDivision", {8, 19}}, {"ComboDivision", {118, 20}},  {"ButtonParamDecision", {316, 14}},
        // The Layout Filter takes the Layout Data's slot; the file group moves right by its room.
        {"LabelLayoutFilter", {376, 19}}, {"EntryLayoutFilter", {376, 20}},
        {"LabelData", {376, 19}},   {"ButtonDataSave", {516, 14}}, {"ButtonDataLoad", {556, 14}},
        {"ButtonDataImport", {596, 14}}, {"ButtonDataPrint", {636, 14}},
    };
    // Counted from the right edge: 32 pixel buttons with gaps of 8 make steps of 40, and the last
    // one ends at 1872, 8 short of 1880.
    const Expected right[] = {
        {"ButtonLayoutSetting", {1720, 14}}, {"ButtonLayoutNew", {1760, 14}}, {"ButtonLayoutCopy", {1800, 14}},
        {"ButtonLayoutTrash", {1840, 14}},
    };
    expectWrittenPositionsMovedByOverflow([this](const char *key) { return control(key); }, left);
    EXPECT_EQ(control("LabelDivision")->pos(), QPoint(8, 19)); // nothing before it moves it
    QWidget *bar = view->parameterBar();
    for (const auto &e : right) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(control(e.key)->pos(), e.pos);
    }
    for (const char *key : {"LabelDivision", "ComboDivision", "ButtonParamDecision", "LabelLayoutFilter",
                            "EntryLayoutFilter", "LabelData", "ButtonDataSave", "ButtonDataLoad", "ButtonDataImport",
                            "ButtonDataPrint", "ButtonLayoutSetting", "ButtonLayoutNew", "ButtonLayoutCopy",
                            "ButtonLayoutTrash"}) {
        SCOPED_TRACE(key);
        QWidget *w = control(key);
        ASSERT_NE(w, nullptr);
        // pos() is relative to the parent, so the positions checked above can be compared with
        // each other only while all the controls are direct children of the bar.
        EXPECT_EQ(w->parentWidget(), bar);
        EXPECT_TRUE(w->isVisible());
    }

    auto *division = qobject_cast<QLabel *>(control("LabelDivision"));
    auto *data = qobject_cast<QLabel *>(control("LabelData"));
    EXPECT_EQ(division->text(), views::CardListView::tr("Division :"));
    EXPECT_EQ(data->text(), views::CardListView::tr("Layout Data"));
    for (QLabel *l : {division, data}) {
        EXPECT_EQ(l->font().pointSize(), 18);
        EXPECT_EQ(ui::styleName(l), QStringLiteral("LAYOUT_EDITOR_AREA.TLabel"));
    }

    QComboBox *c = combo();
    // One blank entry and the numbers 1 to 32. Because the blank comes first, the row index equals
    // the division number, which other tests use to find "12" at row 12.
    ASSERT_EQ(c->count(), 33);
    EXPECT_EQ(c->itemText(0), QString());
    EXPECT_EQ(c->itemText(1), QStringLiteral("1"));
    EXPECT_EQ(c->itemText(32), QStringLiteral("32"));
    EXPECT_EQ(c->currentText(), QString());
    EXPECT_FALSE(c->isEditable());
    EXPECT_EQ(c->font().pointSize(), 14);
    // 18 characters as Tk counts them: each as wide as "0".
    EXPECT_GE(c->width(), 18 * c->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    EXPECT_EQ(ui::styleName(c), QStringLiteral("LAYOUT_EDITOR_AREA_Entry.TEntry"));

    for (const char *key : {"ButtonParamDecision", "ButtonDataSave", "ButtonDataLoad", "ButtonDataImport", "ButtonDataPrint",
                            "ButtonLayoutSetting", "ButtonLayoutNew", "ButtonLayoutCopy", "ButtonLayoutTrash"}) {
        SCOPED_TRACE(key);
        auto *b = qobject_cast<QPushButton *>(control(key));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->size(), QSize(32, 32));
        EXPECT_TRUE(b->text().isEmpty()); // image only
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_EQ(ui::styleName(b), QStringLiteral("LAYOUT_EDITOR_AREA_Button.TLabel"));
    }
}

// In the magnified mode the buttons are 48 pixels, so the steps become 56 and y becomes (60 - 48)
// / 2 = 6, where the standard mode has (60 - 32) / 2 = 14. The title strip grows to 58 while the
// bar stays at 60.
TEST_F(CardListView, MagnifiedControls)
{
    build(core::MAGNIFY_SIZE);
    EXPECT_EQ(view->titleStrip()->size(), QSize(1880, 58));
    EXPECT_EQ(view->parameterBar()->size(), QSize(1880, 60));
    const int W = 1880;
    const std::vector<Expected> left = {
        {"LabelDivision", {8, 19}}, {"ComboDivision", {118, 20}},  {"ButtonParamDecision", {316, 6}},
        {"LabelLayoutFilter", {392, 19}}, {"EntryLayoutFilter", {392, 20}},
        {"LabelData", {392, 19}},   {"ButtonDataSave", {548, 6}}, {"ButtonDataLoad", {604, 6}},
        {"ButtonDataImport", {660, 6}}, {"ButtonDataPrint", {716, 6}},
    };
    expectWrittenPositionsMovedByOverflow([this](const char *key) { return control(key); }, left);
    const Expected right[] = {
        {"ButtonLayoutSetting", {W - 224, 6}}, {"ButtonLayoutNew", {W - 168, 6}}, {"ButtonLayoutCopy", {W - 112, 6}},
        {"ButtonLayoutTrash", {W - 56, 6}},
    };
    for (const auto &e : right) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(control(e.key)->pos(), e.pos);
    }
    EXPECT_EQ(control("ButtonLayoutTrash")->size(), QSize(48, 48));
}

TEST_F(CardListView, AWiderWindowMovesOnlyTheRightGroup)
{
    build();
    std::map<std::string, QPoint> before;
    for (const char *key : LEFT_GROUP)
        before[key] = control(key)->pos();

    resizeTo(2560, 1000);
    EXPECT_EQ(view->parameterBar()->size(), QSize(2560, 60));
    for (const char *key : LEFT_GROUP)
        EXPECT_EQ(control(key)->pos(), before[key]) << key;
    // The right group keeps its distance from the right edge: 2560 - 160 = 2400, just as 1880 -
    // 160 = 1720 at the start size.
    EXPECT_EQ(control("ButtonLayoutSetting")->pos(), QPoint(2400, 14));
    EXPECT_EQ(control("ButtonLayoutNew")->pos(), QPoint(2440, 14));
    EXPECT_EQ(control("ButtonLayoutCopy")->pos(), QPoint(2480, 14));
    EXPECT_EQ(control("ButtonLayoutTrash")->pos(), QPoint(2520, 14));

    // The card canvas follows the area.
    auto *canvas = view->canvas();
    EXPECT_EQ(canvas->QWidget::width() + view->canvasScrollBar()->sizeHint().width(), 2560);
    resizeTo(2560, 1200);
    EXPECT_EQ(canvas->QWidget::height(), 1200 - 48 - 60);
}

TEST_F(CardListView, EachButtonTriggersItsCommandOnRelease)
{
    build();
    struct Case {
        const char *key;
        std::string sent;
    };
    // The filter button is the one that passes an argument: the text of the division box, which is
    // blank here because nothing has been chosen.
    const Case cases[] = {
        {"ButtonParamDecision", "filter:\"\""},
        {"ButtonDataSave", "command:Save"},
        {"ButtonDataLoad", "command:Load"},
        {"ButtonDataImport", "command:Import"},
        {"ButtonDataPrint", "command:Print"},
        {"ButtonLayoutSetting", "command:EditLayout"},
        {"ButtonLayoutNew", "command:NewLayout"},
        {"ButtonLayoutCopy", "command:CopyLayout"},
        {"ButtonLayoutTrash", "command:DeleteLayout"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        owner.sent.clear();
        QWidget *b = control(c.key);
        // Press and release are sent separately to prove that the command goes out on the release.
        // The point (16, 16) is the middle of a 32 pixel button.
        QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(16, 16));
        EXPECT_TRUE(owner.sent.empty()); // nothing on the press itself
        QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(16, 16));
        EXPECT_EQ(owner.sent, std::vector<std::string>{c.sent});
    }
}

TEST_F(CardListView, ThePrintKeyPrints)
{
    build();
    // The main window carries the card list's actions; here the test window does.
    window.addAction(owner.collectionAction(CollectionCommand::Print));
    // A shortcut fires only in the active window, so the test waits for activation before it sends
    // the key. No button is touched; the key reaches the action through the window it was added
    // to.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, QKeySequence(QKeySequence::Print));
    EXPECT_EQ(owner.sent, std::vector<std::string>{"command:Print"});
}

TEST_F(CardListView, ReleaseAwayFromTheButtonOrWithAnotherButtonSendsNothing)
{
    build();
    QWidget *trash = control("ButtonLayoutTrash");
    QTest::mousePress(trash, Qt::LeftButton, Qt::NoModifier, QPoint(16, 16));
    // The pointer leaves the button while it is held down, so the release at x = -200 is outside
    // and doesn't count as a click.
    QTest::mouseMove(trash, QPoint(-200, 16));
    QTest::mouseRelease(trash, Qt::LeftButton, Qt::NoModifier, QPoint(-200, 16));
    QTest::mouseClick(trash, Qt::RightButton, Qt::NoModifier, QPoint(16, 16));
    QTest::mouseClick(trash, Qt::MiddleButton, Qt::NoModifier, QPoint(16, 16));
    EXPECT_TRUE(owner.sent.empty());
}

TEST_F(CardListView, TheChosenDivisionGoesOutOnlyWithTheDecision)
{
    build();
    QComboBox *c = combo();
    // Open the list with the mouse and pick "12".
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(10, c->height() / 2));
    QAbstractItemView *list = c->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    const QModelIndex twelve = c->model()->index(12, 0);
    // Scrolling has to come before visualRect(), because the rectangle is in viewport coordinates
    // and moves with the scroll position. The mouse events below go to the viewport for the same
    // reason.
    list->scrollTo(twelve);
    const QPoint at = list->visualRect(twelve).center();
    // The open list ignores a release that follows its opening too quickly (as a double click would).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
    EXPECT_EQ(c->currentText(), QStringLiteral("12"));
    EXPECT_TRUE(owner.sent.empty()); // choosing sends nothing

    QTest::mouseClick(control("ButtonParamDecision"), Qt::LeftButton);
    EXPECT_EQ(owner.sent, std::vector<std::string>{"filter:\"12\""});
}

TEST_F(CardListView, TheDivisionTakesFocusOnAClickAndChoosesByKeys)
{
    build();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QComboBox *c = combo();
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(10, c->height() / 2));
    // The click gave the box its focus but also opened the list. The list is closed so that the
    // keys below reach the box itself.
    c->hidePopup();
    EXPECT_TRUE(c->hasFocus());

    struct Step {
        const char *keys; // typed text, or empty for the key below
        Qt::Key key;
        const char *shown;
    };
    // Each step starts from the row the last one left: blank, down to 1, down to 2, up to 1, typed
    // to 12, End to 32 and Home back to the blank row. Reordering the steps changes what they
    // should show.
    const Step steps[] = {
        {"", Qt::Key_Down, "1"}, {"", Qt::Key_Down, "2"}, {"", Qt::Key_Up, "1"},
        {"12", Qt::Key_unknown, "12"}, {"", Qt::Key_End, "32"}, {"", Qt::Key_Home, ""},
    };
    for (const Step &step : steps) {
        // An empty string selects the single key; otherwise the digits are typed in one go, so
        // that "1" and "2" are taken as one search for "12".
        if (*step.keys) {
            // Typed digits search as a read-only combo box does; a pause ends the earlier search.
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
            QTest::keyClicks(c, QString::fromLatin1(step.keys));
        } else {
            QTest::keyClick(c, step.key);
        }
        EXPECT_EQ(c->currentText(), QString::fromLatin1(step.shown)) << step.keys << " " << step.key;
    }
    EXPECT_TRUE(owner.sent.empty()) << "keys choose, the filter button applies";
}

TEST_F(CardListView, TheLayoutFilterSendsWhatIsTypedAtOnce)
{
    build();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *label = qobject_cast<QLabel *>(control("LabelLayoutFilter"));
    auto *filter = qobject_cast<QLineEdit *>(control("EntryLayoutFilter"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(label->text(), views::CardListView::tr("Layout Filter :"));
    EXPECT_EQ(label->font().pointSize(), 18);
    EXPECT_EQ(ui::styleName(filter), QStringLiteral("LAYOUT_EDITOR_AREA_Entry.TEntry"));
    // It sits right of the division filter's button, before the file group.
    EXPECT_GT(label->x(), control("ButtonParamDecision")->x() + 32);
    EXPECT_GE(filter->x(), label->x() + label->sizeHint().width());
    EXPECT_GE(control("LabelData")->x(), filter->x() + filter->width() + 8);

    // Tab goes from the division box to the filter box.
    combo()->setFocus();
    // The key goes to whichever widget really holds the focus after setFocus(), not to an assumed
    // one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), filter);
    QTest::keyClicks(filter, QStringLiteral("v05"));
    // Each keystroke sends the whole text so far, not just the new character, so three keys give
    // three messages.
    EXPECT_EQ(owner.sent, (std::vector<std::string>{"name:\"v\"", "name:\"v0\"", "name:\"v05\""}));
    owner.sent.clear();
    QTest::keyClick(filter, Qt::Key_Backspace);
    EXPECT_EQ(owner.sent, std::vector<std::string>{"name:\"v0\""});
}

TEST_F(CardListView, ImageButtonsShowTheirTooltip)
{
    build();
    QWidget *trash = control("ButtonLayoutTrash");
    // The tooltip is looked for as a visible label with this text among all the window's
    // descendants.
    const auto shown = [&](const QString &text) {
        for (QLabel *l : window.findChildren<QLabel *>())
            if (l->text() == text && l->isVisible())
                return true;
        return false;
    };
    // The tooltip comes with a delay: it must be absent right after the pointer enters and present
    // within three seconds.
    QTest::mouseMove(trash, QPoint(10, 10));
    EXPECT_FALSE(shown(QStringLiteral("レイアウト削除")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(QStringLiteral("レイアウト削除")); }, 3000));
}

TEST_F(CardListView, CardsOnTheViewsCanvasAreSelectedByClicks)
{
    build();
    ui::TaggedCanvas *canvas = view->canvas();
    views::CardDrawer drawer(canvas);
    for (int n = 1; n <= 9; ++n)
        drawer.createLayoutCard(n, {core::WindowRatio::list(0, 0, 0.5, 0.5)});

    std::vector<long long> selection;
    // The test does here what links clicks to the selection: hit test, next selection by the
    // modifier held, then recolouring. The position goes through global coordinates so that it
    // ends up in the canvas's own. Ctrl is looked at first and wins when Shift is held too.
    QObject::connect(canvas, &ui::TaggedCanvas::mousePressed, [&](QMouseEvent *e) {
        const auto mode = (e->modifiers() & Qt::ControlModifier) ? core::ClickMode::Ctrl
                          : (e->modifiers() & Qt::ShiftModifier) ? core::ClickMode::Shift
                                                                   : core::ClickMode::None;
        selection = core::nextSelection(selection, drawer.hitAt(canvas->mapFromGlobal(e->globalPosition()), 9), mode);
        drawer.recolour(canvas, selection);
    });

    // 1880 less the scrollbar still holds 7 columns: card 9 is the second of the second row.
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(380, 200));
    EXPECT_EQ(selection, (std::vector<long long>{9}));
    // The point is in the second column of the first row, card 2. Shift extends from card 9 back
    // to it, and the result comes in ascending order.
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(380, 60));
    EXPECT_EQ(selection, (std::vector<long long>{2, 3, 4, 5, 6, 7, 8, 9}));
    // No card lies under this point, as nine cards fill only two rows, so a plain click there
    // clears the selection.
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(1000, 700));
    EXPECT_TRUE(selection.empty());
}
