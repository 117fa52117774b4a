// The custom layout editor view driven by real mouse and key events: composition and positions,
// the borrowed left button, window commands on both button pairs, the 32-window limit, display
// options, reference resolution, Decision, Cancel and resize.
#include "ui/views/custom_layout_editor.hpp"

#include "core/editor_geometry.hpp"
#include "core/layer_row_text.hpp"
#include "ui/framework/message_box.hpp"
#include "support/message_box_answers.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/widget_style.hpp"
#include "ui/views/collection_actions.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/window_layer_tree.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::DecisionRecord;
using kiv::core::LayoutData;
using kiv::core::SeqForm;
using kiv::core::WindowRatio;
using kiv::ui::MessageBoxDialog;
using kiv::ui::TaggedCanvas;
using kiv::views::CustomLayoutEditor;
using kiv::views::CustomLayoutEditorCanvas;
using kiv::views::LayoutCanvasPainter;
using kiv::views::ViewOwner;
using kiv::views::WindowLayerTree;

namespace {

// Records what the editor reports and, at the same moment, whether the left button had been given
// back. The two vectors grow together, so entry i of `boundWhenTold` belongs to entry i of
// `messages`.
class FakeOwner : public ViewOwner {
public:
    // What the editor told its owner: "decide" with the record, or "cancel".
    struct Told {
        std::string what;
        std::optional<DecisionRecord> record;
    };

    QAction *collectionAction(kiv::views::CollectionCommand command) const override { return actions.action(command); }
    void decideLayout(const DecisionRecord &record) override
    {
        messages.push_back({"decide", record});
        boundWhenTold.push_back(bound);
    }
    void cancelLayout() override
    {
        messages.push_back({"cancel", std::nullopt});
        boundWhenTold.push_back(bound);
    }
    void filterByDivision(const std::string &) override { ++filterMessages; }
    void filterByName(const std::string &) override { ++filterMessages; }
    void unbindLeftButton() override { bound = false; }
    void rebindLeftButton() override { bound = true; }
    QWidget *mainWindow() const override { return window; }

    QWidget *window = nullptr;
    // True means that the owner has its own left button handling in force. The editor switches it
    // through unbindLeftButton() and rebindLeftButton().
    bool bound = true;
    int filterMessages = 0;
    std::vector<Told> messages;
    std::vector<bool> boundWhenTold;

private:
    QWidget actionHost;
    kiv::views::CollectionActions actions{&actionHost};
};

// Builds a fresh record with a fixed name, so two calls with the same arguments give equal
// records. The Decision test relies on that to show that an opened record was not altered.
std::shared_ptr<const CustomLayout> record(std::vector<WindowRatio> windows, long long w = 1920, long long h = 1080)
{
    CustomLayout r;
    r.name = "cmv001";
    r.layout = LayoutData{CanvasSize{w, h, SeqForm::Tuple}, std::move(windows)};
    return std::make_shared<const CustomLayout>(std::move(r));
}

// Windows [1] to [4] in the four quarters: top left, top right, bottom left, bottom right.
std::vector<WindowRatio> quarters()
{
    // No two of these windows overlap, so a press on the centre of one can only mean that one. The
    // order matters too: the index in this list is the window number less one.
    return {WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::list(0.5, 0, 1, 0.5), WindowRatio::list(0, 0.5, 0.5, 1),
            WindowRatio::list(0.5, 0.5, 1, 1)};
}

// The editor in a work area of 1880 x 1000, as the main window starts: title 48, bar 60 and an
// editing area of 1880 x 892.
class EditorView : public ::testing::Test {
protected:
    // Brings the editor up in the order its tests depend on: construct, note the left button
    // state, create and place the screen, rebind, show.
    void SetUp() override
    {
        window.resize(1880, 1000);
        area = new QFrame(&window);
        // The frame is placed by hand, not by a layout, so it doesn't follow the window. A test
        // that resizes has to set this geometry again and tell the view.
        area->setGeometry(0, 0, 1880, 1000);
        owner.window = &window;
        view = std::make_unique<CustomLayoutEditor>(owner, kiv::ui::AreaFrame{area, QSize(1880, 1000)});
        // Has to be read right here, because rebind() below changes the state again.
        boundAfterConstruction = owner.bound;
        view->placeInFrame(view->createScreen());
        view->rebind();
        window.show();
        QApplication::processEvents();
    }
    // The hook is static and outlives the test, while the functions set by the tests capture their
    // local variables. Clearing it keeps a later test from calling into variables that are gone.
    void TearDown() override { MessageBoxDialog::setShownHook({}); }

    void open(std::vector<WindowRatio> windows, long long w = 1920, long long h = 1080)
    {
        // setLayout() gets a bare pointer, so the fixture keeps the record alive here. It also
        // lets a test look at the record after editing.
        stored = record(std::move(windows), w, h);
        view->setLayout(1, stored.get());
    }

    CustomLayoutEditorCanvas *editor() const { return view->editorCanvas(); }
    const kiv::editing::LayoutDocument &document() const { return editor()->document(); }
    const kiv::views::CustomLayoutEditorCanvas &shownCanvas() const { return *editor(); }
    TaggedCanvas *canvas() const { return view->canvas(); }
    WindowLayerTree *tree() const { return view->layerTree(); }
    QWidget *w(const char *key) const { return view->widget(key); }
    QComboBox *box(const char *key) const { return qobject_cast<QComboBox *>(w(key)); }
    QString labelText(const char *key) const { return qobject_cast<QLabel *>(w(key))->text(); }

    void click(const char *key) { QTest::mouseClick(w(key), Qt::LeftButton); }
    QWidget *target() const { return canvas()->viewport(); }
    // The events go to the viewport, where the canvas receives its mouse input. Coordinates are
    // rounded to whole pixels on the way.
    void canvasClick(QPointF p)
    {
        QTest::mousePress(target(), Qt::LeftButton, {}, p.toPoint());
        QTest::mouseRelease(target(), Qt::LeftButton, {}, p.toPoint());
    }
    // The double click follows a complete single click, as it does for a user, so the window under
    // the point is already selected when it arrives.
    void canvasDoubleClick(QPointF p)
    {
        canvasClick(p);
        QTest::mouseDClick(target(), Qt::LeftButton, {}, p.toPoint());
        QTest::mouseRelease(target(), Qt::LeftButton, {}, p.toPoint());
    }
    void hover(QPointF p)
    {
        // The move is built by hand with no button held and delivered synchronously, so the real
        // pointer plays no part and the canvas has reacted when hover() returns.
        QMouseEvent event(QEvent::MouseMove, p, target()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target(), &event);
    }
    // The middle of window `index` as drawn.
    QPointF centre(int index) const
    {
        // at() throws for an index without a drawn window, so a wrong index ends the test and
        // doesn't give a meaningless point.
        const auto &r = shownCanvas().drawnWindows().at(static_cast<std::size_t>(index));
        return {(r.sx + r.ex) / 2, (r.sy + r.ey) / 2};
    }
    QPointF frameCentre() const
    {
        const auto &f = shownCanvas().frame();
        // The sum is turned into a double before it is halved, which keeps half pixels: edges 10
        // and 21 give 15.5.
        return {double(f.sx + f.ex) / 2, double(f.sy + f.ey) / 2};
    }
    QList<double> bodyCoords(int index) const
    {
        // value(0) gives the id 0 when no item carries the tag, so a missing body doesn't read
        // past the end of an empty list.
        return canvas()->coords(canvas()->findWithTag(LayoutCanvasPainter::bodyTag(index)).value(0));
    }
    QString label(int index) const
    {
        return canvas()->text(canvas()->findWithTag(LayoutCanvasPainter::labelTag(index)).value(0));
    }
    std::vector<QStringList> rows() const
    {
        std::vector<QStringList> r;
        for (int k = 0; k < tree()->rowCount(); ++k)
            r.push_back(tree()->rowValues(k));
        return r;
    }
    // The expected texts are computed from the document's present windows and reference size. The
    // comparison therefore shows that the list is in step with the document, also after a
    // renumbering or another reference size.
    QStringList expectedRow(int index) const
    {
        const auto row = kiv::core::layerRowText(index, document().windows().at(static_cast<std::size_t>(index)),
                                                 document().referenceSize());
        return {QString::fromStdString(row.window), QString::fromStdString(row.size),
                QString::fromStdString(row.aspect), QString::fromStdString(row.coordinate)};
    }
    bool paintedSelected(int index) const
    {
        // The selection is read from the outline colour of the window's body, so it tells what is
        // painted. What the document holds as its current window is a separate matter and can
        // differ from it.
        const int body = canvas()->findWithTag(LayoutCanvasPainter::bodyTag(index)).value(0);
        return canvas()->outline(body) == QStringLiteral("tomato");
    }
    // Everything a command could change, to compare before and after.
    struct Snapshot {
        std::vector<WindowRatio> ratios;
        std::vector<QStringList> rows;
        QStringList tags;
        QList<int> selectedRows;
        // The defaulted comparison covers all four members, so a member added later takes part
        // without further work.
        friend bool operator==(const Snapshot &, const Snapshot &) = default;
    };
    Snapshot snapshot() const
    {
        Snapshot s{document().windows(), rows(), {}, tree()->selectedRows()};
        // One string per canvas item, with its tags joined: an item added, removed or renumbered
        // changes the list even where the windows' ratios stay equal.
        for (const int id : canvas()->findAll())
            s.tags << canvas()->gettags(id).join(QLatin1Char(','));
        return s;
    }
    QImage iconOf(const char *key) const
    {
        return qobject_cast<QPushButton *>(w(key))->icon().pixmap(QSize(18, 18)).toImage();
    }

    QWidget window;
    QFrame *area = nullptr;
    FakeOwner owner;
    // Declared after the window and the owner, so it is destroyed before them and the editor never
    // outlives the owner it refers to.
    std::unique_ptr<CustomLayoutEditor> view;
    std::shared_ptr<const CustomLayout> stored;
    // Starts as true so that the false expected by the test can only come from the value read in
    // SetUp().
    bool boundAfterConstruction = true;
};

} // namespace

TEST_F(EditorView, BarsShowTheirTextsAtTheirPositions)
{
    struct Case {
        const char *key;
        QPoint pos;
    };
    // The written positions; the parameter bar's widgets move right by what a text before them
    // needs beyond its slot in the fonts at hand.
    const Case title[] = {{"ButtonDecision", {1880 - 64 - 16, 8}}, {"ButtonCancel", {1880 - 32 - 8, 8}}};
    // These are the starting slots only. The loop at the end of the test works out the real
    // positions from the room each text needs.
    const Case bar[] = {{"LabelNum", {8, 19}},           {"LabelAspect", {258, 19}},
                        {"LabelReference", {628, 19}},   {"ComboReference", {868, 19}},
                        {"ButtonParamDecision", {1068, 14}}};
    for (const Case &c : title)
        EXPECT_EQ(w(c.key)->pos(), c.pos) << c.key;

    // Before a layout is opened the label has no number, and the aspect text has a blank before
    // its bracket. The text shown once a layout is open or a reference is applied has none.
    EXPECT_EQ(labelText("LabelNum"), QString::fromUtf8("カスタムレイアウト"));
    EXPECT_EQ(labelText("LabelAspect"), QString::fromUtf8("キャンバスのアスペクト比: 16:9 (1.78)"));
    EXPECT_EQ(labelText("LabelReference"), QString::fromUtf8("基準解像度 :"));
    for (const char *key : {"LabelNum", "LabelAspect", "LabelReference"})
        EXPECT_EQ(w(key)->font().pointSize(), 18) << key;
    EXPECT_EQ(box("ComboReference")->font().pointSize(), 14);
    // Font 11 also where the area's own style has a font of its own.
    for (const char *key : {"LabelReplace", "LabelGridLine", "ComboGridLineH"})
        EXPECT_EQ(w(key)->font().pointSize(), 11) << key;
    ASSERT_EQ(box("ComboReference")->count(), 17);
    EXPECT_EQ(box("ComboReference")->itemText(0), QStringLiteral("1024x768(XGA)"));
    EXPECT_EQ(box("ComboReference")->itemText(16), QStringLiteral("3840x2160(4K UHD)"));
    EXPECT_EQ(box("ComboReference")->currentIndex(), 9);
    // The reference box ends where the reference-decision button begins.
    EXPECT_LE(w("ComboReference")->geometry().right(), w("ButtonParamDecision")->x());

    EXPECT_EQ(kiv::ui::styleName(w("ButtonDecision")), QStringLiteral("LAYOUT_EDITOR_TITLE_AREA_Button.TLabel"));
    EXPECT_EQ(kiv::ui::styleName(w("LabelNum")), QStringLiteral("CUSTOM_EDITOR_BUTTON_AREA.TLabel"));
    EXPECT_EQ(kiv::ui::styleName(w("ComboReference")), QStringLiteral("CUSTOM_EDITOR_BUTTON_AREA_Entry.TEntry"));
    EXPECT_EQ(kiv::ui::styleName(w("ButtonParamDecision")), QStringLiteral("CUSTOM_EDITOR_BUTTON_AREA_Button.TLabel"));

    // A label's room is its widest text, over every text it shows, and one blank.
    std::map<std::string, int> room;
    auto *num = qobject_cast<QLabel *>(w("LabelNum"));
    auto *aspect = qobject_cast<QLabel *>(w("LabelAspect"));
    // Keeps the largest need seen for each label. A name that isn't in the map yet starts at 0, so
    // the first measurement always counts.
    auto measure = [&](QLabel *label) {
        const int need = label->sizeHint().width() + label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        room[label->objectName().toStdString()] = std::max(room[label->objectName().toStdString()], need);
    };
    // The positions are taken before any text is changed, so the final loop can check both that
    // they were right and that they haven't moved since.
    std::map<std::string, QPoint> before;
    for (const Case &c : bar)
        before[c.key] = w(c.key)->pos();
    measure(num);
    measure(aspect);
    measure(qobject_cast<QLabel *>(w("LabelReference")));
    const QString shownNumber = num->text();
    // All the numbers are tried, since in a proportional font the largest number needn't be the
    // widest.
    for (int n = 1; n <= kiv::core::MV_CUSTOM_LAYOUT_LIMIT; ++n) {
        num->setText(QString::fromUtf8("カスタムレイアウト No.") + QString::number(n));
        measure(num);
    }
    num->setText(shownNumber);
    // Each row has to be applied with the button, because choosing alone leaves the aspect label
    // as it is.
    for (int row = 0; row < box("ComboReference")->count(); ++row) {
        box("ComboReference")->setCurrentIndex(row);
        click("ButtonParamDecision");
        measure(aspect);
    }
    room["ComboReference"] = w("ComboReference")->width();
    int shift = 0;
    for (std::size_t i = 0; i < std::size(bar); ++i) {
        int x = bar[i].pos.x() + shift;
        // The first widget has nothing before it. For the others the overflow adds up: if
        // "LabelNum" at 8 needs 270, it ends at 278 and "LabelAspect" moves from 258 to 278. The
        // shift of 20 then puts "LabelReference" at 648, or further if the aspect text needs more
        // than 370.
        if (i > 0) {
            const int end = before[bar[i - 1].key].x() + room[bar[i - 1].key];
            if (end > x) {
                shift += end - x;
                x = end;
            }
        }
        EXPECT_EQ(before[bar[i].key], QPoint(x, bar[i].pos.y())) << bar[i].key;
        // The bar stays put while the texts change.
        EXPECT_EQ(w(bar[i].key)->pos(), before[bar[i].key]) << bar[i].key;
    }
}

TEST_F(EditorView, EditingAreaFollowsItsMap)
{
    // Editing area 1880 x 892: W - 573 wide editor frame, W - 570 guide frame, 540-wide panel.
    EXPECT_EQ(w("EditorFrame")->geometry(), QRect(10, 10, 1307, 802));
    // The guide frame starts 10 below the editor frame, 10 + 802 + 10 = 822, and ends at 882,
    // which leaves 10 of the 892.
    EXPECT_EQ(w("GuideFrame")->geometry(), QRect(10, 822, 1310, 60));
    EXPECT_EQ(w("ParamFrame")->geometry(), QRect(1330, 10, 540, 872));
    // The canvas begins 60 down inside the editor frame, below the canvas-side buttons, so its
    // height is 802 - 60 = 742.
    EXPECT_EQ(canvas()->geometry(), QRect(0, 60, 1307, 742));
    // L = 872 - 2 x 48 - 60, R = L + 48 + 5.
    EXPECT_EQ(view->treeViewFramePlace(), std::make_pair(716, 769));
    EXPECT_EQ(w("TreeViewFrame")->geometry().topLeft(), QPoint(40, 48));
    EXPECT_EQ(w("TreeViewFrame")->height(), 716);
    EXPECT_GE(w("TreeViewFrame")->width(), 440);
    EXPECT_EQ(w("ReplaceFrame")->pos(), QPoint(50, 769));
    EXPECT_EQ(w("ButtonFrame")->pos(), QPoint(40, 0));

    // The canvas-side buttons sit on the monitor frame's left edge.
    const auto &f = shownCanvas().frame();
    // The monitor frame's left edge is cut to a whole pixel, since widgets have integer positions;
    // the second button follows 40 to the right.
    EXPECT_EQ(w("ButtonWindowNewOnEdit")->pos(), QPoint(int(f.sx), 14));
    EXPECT_EQ(w("ButtonWindowTrashOnEdit")->pos(), QPoint(int(f.sx) + 40, 14));

    const struct {
        const char *key;
        int x;
    } guide[] = {{"ButtonCheckGridLine", 20}, {"LabelGridLine", 45},   {"ButtonCheckGuideLine", 185},
                 {"LabelGuideLine", 210},     {"LabelGridLineH", 410}, {"ComboGridLineH", 490},
                 {"LabelGridLineV", 550},     {"ComboGridLineV", 630}};
    for (const auto &g : guide)
        EXPECT_EQ(w(g.key)->pos(), QPoint(g.x, 25)) << g.key;
    EXPECT_LE(w("ComboGridLineH")->geometry().right(), 550);
    EXPECT_EQ(labelText("LabelReplace"), QString::fromUtf8("レイヤーの入れ替え"));
    EXPECT_EQ(labelText("LabelWindowLayer"), QString::fromUtf8("ウィンドウレイヤー"));
    EXPECT_EQ(kiv::ui::styleName(w("ParamFrame")), QStringLiteral("LAYOUT_PARAM_AREA.TFrame"));
    EXPECT_EQ(kiv::ui::styleName(w("LayerTitleFrame")), QStringLiteral("DEV_TITLE_AREA.TFrame"));
    EXPECT_EQ(kiv::ui::styleName(w("EditorFrame")), QStringLiteral("LAYOUT_EDITOR_AREA.TFrame"));
}

TEST_F(EditorView, BorrowsTheLeftButtonAndGivesItBackBeforeTellingTheOwner)
{
    EXPECT_FALSE(boundAfterConstruction);
    EXPECT_TRUE(owner.bound);
    for (const char *key : {"ButtonDecision", "ButtonCancel"}) {
        // SetUp() left the button with the owner, so it is borrowed again in each round. Otherwise
        // the check below would hold even if the editor gave nothing back.
        view->unbind();
        // A layout with windows, so that Decision decides without asking.
        open(quarters());
        click(key);
        ASSERT_FALSE(owner.boundWhenTold.empty());
        // Looks at the state stored when the message came, not at the present one: the order,
        // first giving back and then telling, is what matters.
        EXPECT_TRUE(owner.boundWhenTold.back()) << key;
    }
    ASSERT_EQ(owner.messages.size(), 2u);
    EXPECT_EQ(owner.messages[0].what, "decide");
    EXPECT_EQ(owner.messages[1].what, "cancel");
    EXPECT_FALSE(owner.messages[1].record);
}

TEST_F(EditorView, OpeningShowsTheNumberTheReferenceRowAndTheWindows)
{
    open(quarters(), 1366, 768);
    EXPECT_EQ(labelText("LabelNum"), QString::fromUtf8("カスタムレイアウト No.1"));
    EXPECT_EQ(box("ComboReference")->currentIndex(), 5);
    // 1366 / 768 is 1.7786, not exactly 16:9, but it is still named 16:9 and rounded to 1.78.
    EXPECT_EQ(labelText("LabelAspect"), QString::fromUtf8("キャンバスのアスペクト比: 16:9(1.78)"));
    ASSERT_EQ(tree()->rowCount(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(rows()[std::size_t(k)], expectedRow(k));
}

TEST_F(EditorView, TrashRenumbersTheLaterWindowsOnTheCanvasAndInTheList)
{
    for (const char *trash : {"ButtonWindowTrashOnEdit", "ButtonWindowTrash"}) {
        SCOPED_TRACE(trash);
        open(quarters());
        // Noted before the deletion: windows 2 and 3 by index are to become 1 and 2 without moving
        // on the canvas.
        const QList<double> third = bodyCoords(2);
        const QList<double> fourth = bodyCoords(3);
        canvasClick(centre(1));
        ASSERT_EQ(document().currentWindow(), 1);
        click(trash);

        const auto q = quarters();
        // Only the pressed window goes, and the rest keep their order. Afterwards no window is
        // current, so another press on the trash button would have nothing to delete.
        EXPECT_EQ(document().windows(), (std::vector<WindowRatio>{q[0], q[2], q[3]}));
        EXPECT_FALSE(document().currentWindow());
        EXPECT_EQ(bodyCoords(1), third);
        EXPECT_EQ(bodyCoords(2), fourth);
        EXPECT_EQ(label(1), QStringLiteral("[2]"));
        EXPECT_EQ(label(2), QStringLiteral("[3]"));
        EXPECT_TRUE(canvas()->findWithTag(QStringLiteral("w3")).isEmpty());
        // A window is drawn as six items that share its tag. The sixth is looked at as well, to
        // show that the corner's own tag was renumbered along with the common one.
        EXPECT_EQ(canvas()->findWithTag(QStringLiteral("w2")).size(), 6);
        EXPECT_EQ(canvas()->gettags(canvas()->findWithTag(QStringLiteral("w2")).value(5)),
                  (QStringList{QStringLiteral("window_2_corner_11"), QStringLiteral("w2")}));
        ASSERT_EQ(tree()->rowCount(), 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(rows()[std::size_t(k)], expectedRow(k));
        EXPECT_TRUE(tree()->selectedRows().isEmpty());
        EXPECT_TRUE(canvas()->findWithTag(QStringLiteral("mp")).isEmpty());
        for (int k = 0; k < 3; ++k)
            EXPECT_FALSE(paintedSelected(k));
    }
}

TEST_F(EditorView, TrashAfterARightPressStillDeletesTheSelectedWindow)
{
    open(quarters());
    canvasClick(centre(3));
    QTest::mouseClick(target(), Qt::RightButton, {}, centre(3).toPoint());
    // The right press takes away the painted selection only. The document keeps its current
    // window, and that is what the trash button goes by, so the count still falls from four to
    // three.
    EXPECT_FALSE(paintedSelected(3));
    click("ButtonWindowTrash");
    EXPECT_EQ(document().windowCount(), 3);
}

TEST_F(EditorView, UpOnTheThirdWindowMakesItTheSecondWithItsRowSelected)
{
    open(quarters());
    const QList<double> second = bodyCoords(1);
    const QList<double> third = bodyCoords(2);
    canvasClick(centre(2));
    click("ButtonUp");

    const auto q = quarters();
    EXPECT_EQ(document().windows(), (std::vector<WindowRatio>{q[0], q[2], q[1], q[3]}));
    // The selection follows the window, not the position: the window that was at index 2 is still
    // selected, now at index 1. This is why Down below can take it back without a new click.
    EXPECT_EQ(document().currentWindow(), 1);
    // The drawn windows stay where they are and carry their new numbers.
    EXPECT_EQ(bodyCoords(1), third);
    // Each body has taken over the other's index, while the coordinates belonging to each window
    // are unchanged.
    EXPECT_EQ(bodyCoords(2), second);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(label(k), QStringLiteral("[%1]").arg(k + 1));
        EXPECT_EQ(rows()[std::size_t(k)], expectedRow(k));
    }
    EXPECT_EQ(tree()->selectedRows(), QList<int>{1});
    EXPECT_TRUE(paintedSelected(1));

    click("ButtonDown");
    EXPECT_EQ(document().windows(), quarters());
    EXPECT_EQ(document().currentWindow(), 2);
    EXPECT_EQ(tree()->selectedRows(), QList<int>{2});
}

TEST_F(EditorView, CommandsWithoutASelectionOrAtTheEndsChangeNothing)
{
    struct Case {
        // Without a value nothing is pressed, so the command meets a layout with no current
        // window.
        std::optional<int> select; // window pressed first
        const char *button;
    };
    const Case cases[] = {{0, "ButtonUp"},          {3, "ButtonDown"},   {std::nullopt, "ButtonUp"},
                          {std::nullopt, "ButtonDown"}, {std::nullopt, "ButtonWindowTrash"},
                          {std::nullopt, "ButtonWindowTrashOnEdit"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        open(quarters());
        if (c.select)
            canvasClick(centre(*c.select));
        // Taken after the press that selects, so the comparison shows the effect of the button
        // alone. The first window can't go up and the last can't go down.
        const Snapshot before = snapshot();
        click(c.button);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(EditorView, ButtonsOfACommandAreNamedByItsAction)
{
    using kiv::views::EditorCommand;
    const std::pair<const char *, EditorCommand> buttons[] = {
        {"ButtonWindowNewOnEdit", EditorCommand::NewWindow},     {"ButtonWindowNew", EditorCommand::NewWindow},
        {"ButtonWindowTrashOnEdit", EditorCommand::DeleteWindows}, {"ButtonWindowTrash", EditorCommand::DeleteWindows},
        {"ButtonWindowTemplateOnEdit", EditorCommand::Templates}, {"ButtonWindowArrangeOnEdit", EditorCommand::Arrange},
    };
    // Buttons for the same command take their accessible name from the one action, so the pair for
    // New and the pair for the trash can't drift apart in what they are called.
    for (const auto &[key, command] : buttons) {
        SCOPED_TRACE(key);
        QWidget *button = view->widget(key);
        ASSERT_TRUE(button);
        const QString text = view->editorActions()->action(command)->text();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(button->accessibleName(), text);
    }
}

TEST_F(EditorView, NewWindowFromEitherButtonIsPlacedByAPressOnTheCanvas)
{
    for (const char *add : {"ButtonWindowNewOnEdit", "ButtonWindowNew"}) {
        SCOPED_TRACE(add);
        view->setLayout(1, nullptr);
        const int before = document().windowCount();
        click(add);
        EXPECT_TRUE(shownCanvas().isPlacingNewWindow());
        hover(frameCentre());
        // The pending window is drawn only once the pointer moves over the canvas, so the hover
        // has to come before this check.
        EXPECT_EQ(canvas()->findWithTag(QStringLiteral("cw")).size(), 1);
        canvasClick(frameCentre() + QPointF(before * 60, 0));
        EXPECT_EQ(document().windowCount(), before + 1);
        EXPECT_FALSE(shownCanvas().isPlacingNewWindow());
        // A new window is added at the end, so its index equals the number of windows before it,
        // and it becomes the current one.
        EXPECT_EQ(document().currentWindow(), before);
        EXPECT_EQ(tree()->rowCount(), before + 1);
        EXPECT_EQ(tree()->selectedRows(), QList<int>{before});
    }
}

TEST_F(EditorView, ThirtyTwoWindowsShowTheLimitBoxAndNoWindowStarts)
{
    std::vector<WindowRatio> many;
    // Eight columns by four rows fill the canvas without overlap. For k = 9 the column is 1 and
    // the row is 1, so the window runs from (0.125, 0.25) to (0.25, 0.5). The row relies on k / 8
    // being an integer division.
    for (int k = 0; k < 32; ++k) {
        const double x = (k % 8) / 8.0;
        const double y = (k / 8) / 4.0;
        many.push_back(WindowRatio::list(x, y, x + 0.125, y + 0.25));
    }
    open(many);

    // The defaults differ from what is expected below, so a field that was never filled in can't
    // pass by chance.
    struct Shown {
        QString title;
        QString message;
        MessageBoxDialog::Buttons buttons = MessageBoxDialog::Buttons::YesNoCancel;
        bool information = false;
    };
    std::vector<Shown> shown;
    // The click is posted with a zero timer because the hook runs before the box waits for input.
    // The box is also the timer's context, so the click is dropped if the box goes away first.
    MessageBoxDialog::setShownHook([&shown](MessageBoxDialog &box) {
        shown.push_back({box.title(), box.message(), box.buttons(), box.icon() == MessageBoxDialog::Icon::Information});
        // The user answers with the OK button once the box waits.
        QTimer::singleShot(0, &box, [&box] { QTest::mouseClick(box.button(BoxAnswer::Ok), Qt::LeftButton); });
    });

    for (const char *add : {"ButtonWindowNewOnEdit", "ButtonWindowNew"}) {
        SCOPED_TRACE(add);
        click(add);
        EXPECT_FALSE(shownCanvas().isPlacingNewWindow());
        hover(frameCentre());
        EXPECT_TRUE(canvas()->findWithTag(QStringLiteral("cw")).isEmpty());
    }
    // One box for each of the two buttons; the later checks look at the first.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QString::fromUtf8("確認"));
    EXPECT_EQ(shown[0].message, QString::fromUtf8("Window数は32を超えることはできません。"));
    EXPECT_EQ(shown[0].buttons, MessageBoxDialog::Buttons::Ok);
    EXPECT_TRUE(shown[0].information);

    // After one window goes, New starts a window again.
    canvasClick(centre(5));
    click("ButtonWindowTrash");
    ASSERT_EQ(document().windowCount(), 31);
    click("ButtonWindowNew");
    EXPECT_TRUE(shownCanvas().isPlacingNewWindow());
    // Still two: with 31 windows the limit isn't reached, so New starts without a further box, and
    // the press below brings the count to 32 again.
    EXPECT_EQ(shown.size(), 2u);
    canvasClick(frameCentre());
    EXPECT_EQ(document().windowCount(), 32);
}

TEST_F(EditorView, CheckButtonsSwitchTheLinesAndShowTheirState)
{
    const bool on = true, off = false;
    // Inside this test the name hides the fixture's function and reads the check state of the box.
    const auto iconOf = [this](const char *key) { return qobject_cast<QCheckBox *>(w(key))->isChecked(); };
    open(quarters()); // Decision below decides without asking
    EXPECT_EQ(iconOf("ButtonCheckGridLine"), on);
    EXPECT_EQ(iconOf("ButtonCheckGuideLine"), off);
    EXPECT_EQ(canvas()->findWithTag(QStringLiteral("gridline")).size(), 78);

    click("ButtonCheckGridLine");
    EXPECT_FALSE(shownCanvas().options().showGrid);
    EXPECT_EQ(iconOf("ButtonCheckGridLine"), off);
    EXPECT_TRUE(canvas()->findWithTag(QStringLiteral("gridline")).isEmpty());

    click("ButtonCheckGuideLine");
    EXPECT_TRUE(shownCanvas().options().showGuides);
    EXPECT_EQ(iconOf("ButtonCheckGuideLine"), on);
    // A division into n parts needs n - 1 lines. Three columns and three rows give 2 + 2 = 4; with
    // four columns the next test counts 3 + 2 = 5.
    EXPECT_EQ(canvas()->findWithTag(QStringLiteral("guideline")).size(), 4);

    // Decision resets them: grid on, guide off, and the buttons say so.
    click("ButtonDecision");
    EXPECT_EQ(iconOf("ButtonCheckGridLine"), on);
    EXPECT_EQ(iconOf("ButtonCheckGuideLine"), off);
}

TEST_F(EditorView, HorizontalDivisionFourDividesIntoQuartersOnceGuideLinesAreOn)
{
    open({WindowRatio::list(0.3, 0.3, 0.55, 0.55)});
    QTest::keyClick(box("ComboGridLineH"), Qt::Key_Down); // 3 -> 4
    EXPECT_EQ(box("ComboGridLineH")->currentText(), QStringLiteral("4"));
    EXPECT_EQ(shownCanvas().options().guideColumns, 4);
    EXPECT_EQ(shownCanvas().options().guideRows, 3);
    // The new division is stored at once, but it is neither drawn nor used for snapping while the
    // guide lines are off.
    EXPECT_TRUE(canvas()->findWithTag(QStringLiteral("guideline")).isEmpty());

    // Off: the double click snaps nothing.
    canvasDoubleClick(centre(0));
    EXPECT_EQ(document().windows()[0], WindowRatio::list(0.3, 0.3, 0.55, 0.55));

    click("ButtonCheckGuideLine");
    const auto &f = shownCanvas().frame();
    const double w = double(f.w());
    QList<double> verticals;
    for (const int id : canvas()->findWithTag(QStringLiteral("guideline"))) {
        const QList<double> c = canvas()->coords(id);
        // Equal x at both ends marks a vertical line, which separates the column lines from the
        // row lines under the same tag.
        if (c[0] == c[2])
            verticals << c[0];
    }
    // Each line is cut to a whole pixel on its own, so no rounding error adds up: a width of 1001
    // gives offsets of 250, 500 and 750.
    EXPECT_EQ(verticals, (QList<double>{double(f.sx + std::trunc(w / 4)), double(f.sx + std::trunc(w / 2)),
                                        double(f.sx + std::trunc(w * 3 / 4))}));
    EXPECT_EQ(canvas()->findWithTag(QStringLiteral("guideline")).size(), 5);

    canvasDoubleClick(centre(0));
    // The window grows to the guide cells it touches, not to the nearest lines. Across, 0.3 to
    // 0.55 lies in the second and third quarters, so it becomes 0.25 to 0.75; down, it lies in the
    // first two thirds, so it becomes 0 to 2/3.
    const WindowRatio r = document().windows()[0];
    EXPECT_EQ(r.x0(), 0.25);
    EXPECT_EQ(r.x1(), 0.75);
    EXPECT_EQ(r.y0(), 0.0);
    EXPECT_EQ(r.y1(), 2.0 / 3.0);
}

TEST_F(EditorView, SelectingARowSelectsItsWindowAndKeepsAPendingWindow)
{
    open(quarters());
    click("ButtonWindowNew");
    const QRect row = tree()->rowRect(2);
    // The row's rectangle is used in viewport coordinates, so the click goes to the viewport.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(document().currentWindow(), 2);
    EXPECT_TRUE(paintedSelected(2));
    EXPECT_EQ(canvas()->findWithTag(QStringLiteral("mp")).size(), 1);
    // Selecting through the list must not end the placing: the next press on the canvas can still
    // set down the pending window.
    EXPECT_TRUE(shownCanvas().isPlacingNewWindow());
}

TEST_F(EditorView, AReferenceRowChangesNothingUntilItIsApplied)
{
    open(quarters());
    // A copy, not a reference, since the same frame is read again after the size is applied.
    const auto frameBefore = shownCanvas().frame();
    QTest::keyClick(box("ComboReference"), Qt::Key_Home); // "1024x768(XGA)"
    ASSERT_EQ(box("ComboReference")->currentText(), QStringLiteral("1024x768(XGA)"));
    EXPECT_EQ(document().referenceSize(), (CanvasSize{1920, 1080, SeqForm::Tuple}));
    EXPECT_EQ(shownCanvas().frame(), frameBefore);
    EXPECT_EQ(labelText("LabelAspect"), QString::fromUtf8("キャンバスのアスペクト比: 16:9(1.78)"));

    click("ButtonParamDecision");
    EXPECT_EQ(document().referenceSize(), (CanvasSize{1024, 768, SeqForm::Tuple}));
    EXPECT_EQ(labelText("LabelAspect"), QString::fromUtf8("キャンバスのアスペクト比: 4:3(1.33)"));
    const auto &f = shownCanvas().frame();
    // The tolerance allows for a frame whose sides are cut to whole pixels and so only come near
    // 4:3.
    EXPECT_NEAR(double(f.w()) / double(f.h()), 4.0 / 3.0, 0.01);
    // Windows are stored as ratios, so another reference size leaves them equal. Only the drawing
    // and the pixel values in the list change.
    EXPECT_EQ(document().windows(), quarters());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(bodyCoords(k), (QList<double>{shownCanvas().drawnWindows()[std::size_t(k)].sx, shownCanvas().drawnWindows()[std::size_t(k)].sy,
                                                 shownCanvas().drawnWindows()[std::size_t(k)].ex, shownCanvas().drawnWindows()[std::size_t(k)].ey}));
        EXPECT_EQ(rows()[std::size_t(k)], expectedRow(k));
    }
    // Half of 1024 by half of 768.
    EXPECT_EQ(rows()[0][1], QStringLiteral("512x384"));
}

TEST_F(EditorView, DecisionHandsBackTheAppliedReferenceAndResets)
{
    open(quarters());
    QTest::keyClick(box("ComboReference"), Qt::Key_End); // "3840x2160(4K UHD)"
    click("ButtonParamDecision");
    // The box now shows a row that differs from the applied size. The record has to carry 3840 x
    // 2160, which proves that Decision takes the applied reference and not the row on show.
    QTest::keyClick(box("ComboReference"), Qt::Key_Home); // chosen, not applied
    click("ButtonDecision");

    ASSERT_EQ(owner.messages.size(), 1u);
    // Null when the message carried no record, so the check below stops the test before anything
    // is read through it.
    const DecisionRecord *r = owner.messages[0].record ? &*owner.messages[0].record : nullptr;
    ASSERT_TRUE(r);
    EXPECT_EQ(r->resolSize.width, 3840);
    EXPECT_EQ(r->resolSize.height, 2160);
    EXPECT_EQ(r->windowRatio, quarters());
    // One layer index per window, in the order of the ratios.
    EXPECT_EQ(r->windowLayer, (std::vector<int>{0, 1, 2, 3}));
    // The record that was opened is untouched.
    EXPECT_EQ(*stored, *record(quarters()));

    // Reset: 1920 x 1080, row 9, the construction texts, no windows, no rows.
    EXPECT_EQ(document().referenceSize(), (CanvasSize{1920, 1080, SeqForm::Tuple}));
    EXPECT_EQ(document().windowCount(), 0);
    EXPECT_EQ(tree()->rowCount(), 0);
    EXPECT_EQ(box("ComboReference")->currentIndex(), 9);
    EXPECT_EQ(labelText("LabelAspect"), QString::fromUtf8("キャンバスのアスペクト比: 16:9 (1.78)"));
    EXPECT_TRUE(canvas()->findWithTag(QStringLiteral("w0")).isEmpty());

    // The next new layout opens at 1920 x 1080 with row 9.
    view->setLayout(2, nullptr);
    EXPECT_EQ(labelText("LabelNum"), QString::fromUtf8("カスタムレイアウト No.2"));
    EXPECT_EQ(box("ComboReference")->currentIndex(), 9);
    const auto &f = shownCanvas().frame();
    // Neither the applied 3840 x 2160 nor the chosen 4:3 row carries over into the next layout.
    // Both wide sizes are 16:9, so it is the row index above that tells them apart.
    EXPECT_NEAR(double(f.w()) / double(f.h()), 16.0 / 9.0, 0.01);
}

// Without windows Decision asks first (Yes / No / Cancel); No stores the layout as it is.
TEST_F(EditorView, DecisionWithoutWindowsSendsEmptyListsAndTheCurrentSize)
{
    std::vector<MessageBoxDialog::Buttons> boxStates;
    // Notes which buttons the box offers and then answers No, once the box is waiting. Without an
    // answer the click on Decision would not return.
    MessageBoxDialog::setShownHook([&boxStates](MessageBoxDialog &box) {
        boxStates.push_back(box.buttons());
        QTimer::singleShot(0, &box, [&box] { QTest::mouseClick(box.button(BoxAnswer::No), Qt::LeftButton); });
    });
    view->setLayout(1, nullptr);
    click("ButtonDecision");
    EXPECT_EQ(boxStates, std::vector<MessageBoxDialog::Buttons>{MessageBoxDialog::Buttons::YesNoCancel});
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0].what, "decide");
    const DecisionRecord *r = owner.messages[0].record ? &*owner.messages[0].record : nullptr;
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->windowRatio.empty());
    EXPECT_TRUE(r->windowLayer.empty());
    EXPECT_EQ(r->resolSize, (CanvasSize{1920, 1080, SeqForm::Tuple}));
}

TEST_F(EditorView, ResizeDropsSelectionAndPendingWindowAndRedrawsAtTheNewScale)
{
    open(quarters());
    canvasClick(centre(1));
    click("ButtonWindowNew");
    hover(frameCentre());
    ASSERT_TRUE(shownCanvas().isPlacingNewWindow());
    // Copied, because the resize changes the frame that shownCanvas() hands out.
    const auto frameBefore = shownCanvas().frame();

    window.resize(2400, 1300);
    area->setGeometry(0, 0, 2400, 1300);
    // Nothing else informs the view, as the frame isn't in a layout. The window and the area are
    // resized first, and the same size is then passed on here.
    view->frameResize(kiv::ui::AreaFrame{area, QSize(2400, 1300)});

    EXPECT_FALSE(document().currentWindow());
    EXPECT_FALSE(shownCanvas().isPlacingNewWindow());
    EXPECT_TRUE(canvas()->findWithTag(QStringLiteral("cw")).isEmpty());
    EXPECT_TRUE(canvas()->findWithTag(QStringLiteral("mp")).isEmpty());
    EXPECT_EQ(document().windows(), quarters());
    const auto &f = shownCanvas().frame();
    EXPECT_GT(f.w(), frameBefore.w());
    for (int k = 0; k < 4; ++k) {
        // The expected corners come from the ratios and the new frame, so a drawing left at the
        // old scale would fail even though the document is unchanged.
        const auto r = kiv::core::ratioToCanvasRect(f, quarters()[std::size_t(k)]);
        EXPECT_EQ(bodyCoords(k), (QList<double>{r.sx, r.sy, r.ex, r.ey}));
        EXPECT_FALSE(paintedSelected(k));
    }
    // Editing area 2400 x 1192.
    EXPECT_EQ(w("EditorFrame")->geometry(), QRect(10, 10, 2400 - 573, 1192 - 90));
    EXPECT_EQ(w("ParamFrame")->geometry(), QRect(2400 - 550, 10, 540, 1172));
    // With the panel at 1172 the tree gets 1172 - 96 - 60 = 1016, and the replace row starts 53
    // further down, at 1069.
    EXPECT_EQ(view->treeViewFramePlace(), std::make_pair(1172 - 96 - 60, 1172 - 96 - 60 + 53));
    EXPECT_EQ(w("ButtonDecision")->pos(), QPoint(2400 - 80, 8));
    EXPECT_EQ(w("ButtonCancel")->pos(), QPoint(2400 - 40, 8));
}
