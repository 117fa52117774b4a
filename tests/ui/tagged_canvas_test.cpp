// Tagged canvas: stacking, tags, Tk hit rules, painted pixels and scrolled coordinates.
#include "ui/framework/tagged_canvas.hpp"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using kiv::ui::CanvasItemType;
using kiv::ui::LineOptions;
using kiv::ui::RectangleOptions;
using kiv::ui::TaggedCanvas;
using kiv::ui::TextOptions;

namespace {

QStringList tags(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromUtf8(n);
    return out;
}

// Renders the widget as shown (scroll position included) on a white-less background.
QImage shot(TaggedCanvas &canvas)
{
    // RGB32 pixels are always opaque, which lets the tests compare them directly with qRgb()
    // values.
    return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// GoogleTest builds a new fixture for each test, so ids, tags and scroll position never carry over
// from one test to the next.
struct CanvasFixture : ::testing::Test {
    TaggedCanvas canvas;
    void SetUp() override
    {
        // Several expected values rest on this size, among them the full repaint area of 200 by
        // 100 and the scroll unit of 10 pixels.
        canvas.resize(200, 100);
        canvas.setBackground(QStringLiteral("white"));
        canvas.show();
    }
    // Three stacked groups, each of a body and a label: a (bottom), b, c (top).
    void threeGroups()
    {
        // The group letter goes first in each tag list because firstTagsAt() reads only that one.
        // The body is created before the mark, so the mark lies above it; both cover (25, 25).
        for (const char *g : {"a", "b", "c"}) {
            canvas.createRectangle(10, 10, 50, 50, RectangleOptions().setFill(QStringLiteral("white")).setTags(tags({g, "body"})));
            canvas.createRectangle(20, 20, 30, 30, RectangleOptions().setFill(QStringLiteral("red")).setTags(tags({g, "mark"})));
        }
    }
    // Names the groups under a point, topmost item first. Each item hit must carry at least one
    // tag, since first() may not be called on an empty list.
    QStringList firstTagsAt(double x, double y)
    {
        QStringList out;
        for (int id : canvas.itemsAt(x, y))
            out << canvas.gettags(id).first();
        return out;
    }
};

TEST_F(CanvasFixture, ItemsGetIncreasingIdsAndKeepTheirOptions)
{
    const int r = canvas.createRectangle(1, 2, 3, 4, RectangleOptions().setFill(QStringLiteral("gainsboro")).setWidth(0));
    const int l = canvas.createLine(0, 0, 10, 0, LineOptions().setFill(QStringLiteral("gray")).setDash(QList<int>{3, 3}));
    const int t = canvas.createText(5, 5, TextOptions().setText(QStringLiteral("[1]")).setFill(QStringLiteral("tomato")));
    EXPECT_LT(r, l);
    EXPECT_LT(l, t);
    EXPECT_EQ(canvas.type(r), CanvasItemType::Rectangle);
    EXPECT_EQ(canvas.type(l), CanvasItemType::Line);
    EXPECT_EQ(canvas.type(t), CanvasItemType::Text);
    EXPECT_EQ(canvas.coords(r), (QList<double>{1, 2, 3, 4}));
    EXPECT_EQ(canvas.fill(r), QStringLiteral("gainsboro"));
    EXPECT_EQ(canvas.width(r), 0);
    EXPECT_EQ(canvas.outline(r), QString());
    EXPECT_EQ(canvas.text(t), QStringLiteral("[1]"));
    EXPECT_EQ(canvas.findAll(), (QList<int>{r, l, t}));
    // An id that names nothing gives an empty optional instead of an error.
    EXPECT_FALSE(canvas.type(999).has_value());
}

TEST_F(CanvasFixture, HitOrderIsTopmostFirstAndFollowsRaiseAndLower)
{
    threeGroups();
    EXPECT_EQ(firstTagsAt(25, 25), tags({"c", "c", "b", "b", "a", "a"}));

    // The display order goes from a a b b c c to b b c c a a; the hit list reads it from the top,
    // hence a first and b last.
    canvas.raise(QStringLiteral("a"));
    EXPECT_EQ(firstTagsAt(25, 25), tags({"a", "a", "c", "c", "b", "b"}));
    // The raised group keeps its inner order: the mark stays above the body.
    const QList<int> atPoint = canvas.itemsAt(25, 25);
    EXPECT_TRUE(canvas.hasTag(atPoint[0], QStringLiteral("mark")));
    EXPECT_TRUE(canvas.hasTag(atPoint[1], QStringLiteral("body")));

    canvas.lower(QStringLiteral("c"));
    EXPECT_EQ(firstTagsAt(25, 25), tags({"a", "a", "b", "b", "c", "c"}));
    // Entries 4 and 5 are the two lowest items, the lowered group c. Its mark must still come
    // before its body.
    const QList<int> after = canvas.itemsAt(25, 25);
    EXPECT_TRUE(canvas.hasTag(after[4], QStringLiteral("mark")));
    EXPECT_TRUE(canvas.hasTag(after[5], QStringLiteral("body")));

    // Only the body covers (12, 12); the marks do not.
    EXPECT_EQ(firstTagsAt(12, 12), tags({"a", "b", "c"}));
}

TEST_F(CanvasFixture, RaiseAndLowerRelativeToAnotherTag)
{
    threeGroups();  // display: a a b b c c
    // The block goes below the lowest b item, giving a a c c b b from the bottom up. The expected
    // list is the same order read from the top.
    canvas.lower(QStringLiteral("c"), QStringLiteral("b"));
    EXPECT_EQ(firstTagsAt(25, 25), tags({"b", "b", "c", "c", "a", "a"}));
    // The block goes just above the topmost c item, giving c c a a b b from the bottom up, so b
    // stays on top.
    canvas.raise(QStringLiteral("a"), QStringLiteral("c"));
    EXPECT_EQ(firstTagsAt(25, 25), tags({"b", "b", "a", "a", "c", "c"}));
    // A block placed against a tag that names nothing stays where it is.
    canvas.raise(QStringLiteral("c"), QStringLiteral("none"));
    EXPECT_EQ(firstTagsAt(25, 25), tags({"b", "b", "a", "a", "c", "c"}));
    // Raising "all" above one of its own items keeps the order.
    canvas.raise(QStringLiteral("all"), QStringLiteral("a"));
    EXPECT_EQ(firstTagsAt(25, 25), tags({"b", "b", "a", "a", "c", "c"}));
}

TEST_F(CanvasFixture, TagsAreAddedOnceAndRemoved)
{
    threeGroups();
    canvas.addTag(QStringLiteral("b"), QStringLiteral("selected_normal"));
    // The second call must change nothing; a repeated tag would show in the gettags() list below.
    canvas.addTag(QStringLiteral("b"), QStringLiteral("selected_normal"));
    const QList<int> b = canvas.findWithTag(QStringLiteral("b"));
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(canvas.gettags(b[0]), tags({"b", "body", "selected_normal"}));
    // Tag lookups answer in display order, lowest first, so both lists must agree in order as well
    // as in content.
    EXPECT_EQ(canvas.findWithTag(QStringLiteral("selected_normal")), b);

    // The tag selects the items and is also what gets removed, so the selection shrinks during the
    // work. Both items of the group must still lose it.
    canvas.removeTag(QStringLiteral("selected_normal"), QStringLiteral("selected_normal"));
    EXPECT_TRUE(canvas.findWithTag(QStringLiteral("selected_normal")).isEmpty());
    EXPECT_EQ(canvas.gettags(b[0]), tags({"b", "body"}));

    // By id.
    canvas.addTag(b[1], QStringLiteral("only"));
    EXPECT_EQ(canvas.findWithTag(QStringLiteral("only")), QList<int>{b[1]});
    EXPECT_EQ(canvas.findWithTag(b[1]), QList<int>{b[1]});
    // No item here was given the tag "all"; the name itself selects all six.
    EXPECT_EQ(canvas.findWithTag(QStringLiteral("all")).size(), 6);
}

TEST_F(CanvasFixture, MoveRecolourAndDeleteByTag)
{
    threeGroups();
    canvas.move(QStringLiteral("b"), 100, 5);
    // Lowest first, so b[0] is the body and b[1] the mark of the group.
    const QList<int> b = canvas.findWithTag(QStringLiteral("b"));
    // The offset applies to both corners: (10, 10)-(50, 50) moved by (100, 5) becomes (110,
    // 15)-(150, 55).
    EXPECT_EQ(canvas.coords(b[0]), (QList<double>{110, 15, 150, 55}));
    EXPECT_EQ(canvas.coords(b[1]), (QList<double>{120, 25, 130, 35}));

    canvas.setFill(QStringLiteral("body"), QStringLiteral("#0066F0"));
    for (int id : canvas.findWithTag(QStringLiteral("body")))
        EXPECT_EQ(canvas.fill(id), QStringLiteral("#0066F0"));
    canvas.setOutline(QStringLiteral("mark"), QString());
    EXPECT_EQ(canvas.outline(b[1]), QString());

    canvas.deleteItems(QStringLiteral("a"));
    EXPECT_EQ(canvas.itemCount(), 4);
    EXPECT_TRUE(canvas.findWithTag(QStringLiteral("a")).isEmpty());
    // A tag that names nothing is accepted and leaves the four remaining items alone.
    canvas.deleteItems(QStringLiteral("nothing"));
    EXPECT_EQ(canvas.itemCount(), 4);
    canvas.deleteAll();
    EXPECT_EQ(canvas.itemCount(), 0);
    // An empty canvas has no bounding box at all, rather than an empty rectangle.
    EXPECT_FALSE(canvas.bboxAll().has_value());
}

TEST_F(CanvasFixture, RectangleHitFollowsTkOverlapRule)
{
    const int solid = canvas.createRectangle(8, 8, 248, 134, RectangleOptions().setFill(QStringLiteral("gainsboro")).setWidth(0));
    const int outlined = canvas.createRectangle(300, 10, 310, 20, RectangleOptions().setFill(QStringLiteral("white")));
    const int hollow = canvas.createRectangle(400, 10, 410, 20, RectangleOptions());
    struct Case {
        double x, y;
        int id;
        bool hit;
    } cases[] = {
        {8, 50, solid, false},  {9, 50, solid, true},     {247, 50, solid, true},    {248, 50, solid, false},
        {300, 15, outlined, true}, {310, 15, outlined, true}, {310.4, 15, outlined, true},
        {299.5, 15, outlined, false}, {310.5, 15, outlined, false},
        {400, 15, hollow, true}, {405, 15, hollow, false}, {410, 20, hollow, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(canvas.itemsAt(c.x, c.y).contains(c.id), c.hit) << c.x << "," << c.y;
    // The area ends inside the outlined rectangle and well short of the hollow one. Results come
    // lowest first, the reverse of itemsAt().
    EXPECT_EQ(canvas.findOverlapping(0, 0, 305, 15), (QList<int>{solid, outlined}));
}

TEST_F(CanvasFixture, OutlinedRectangleCoversOneMorePixelThanItsFill)
{
    canvas.createRectangle(10, 10, 20, 20, RectangleOptions().setFill(QStringLiteral("blue")).setOutline(QStringLiteral("red")));
    canvas.createRectangle(30, 10, 40, 20, RectangleOptions().setFill(QStringLiteral("blue")).setWidth(0));
    canvas.createRectangle(60, 10, 70, 20, RectangleOptions().setOutline(QStringLiteral("red")).setWidth(2));
    // One image serves all three rectangles, which lie far enough apart not to touch each other's
    // checked pixels.
    const QImage img = shot(canvas);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    // Width 1: outline on columns/rows 10 and 20, fill inside.
    EXPECT_EQ(img.pixel(10, 10), red);
    EXPECT_EQ(img.pixel(20, 20), red);
    EXPECT_EQ(img.pixel(20, 15), red);
    EXPECT_EQ(img.pixel(15, 15), blue);
    EXPECT_EQ(img.pixel(21, 15), white);
    EXPECT_EQ(img.pixel(9, 15), white);
    // No outline: fill covers 30..39.
    EXPECT_EQ(img.pixel(30, 10), blue);
    EXPECT_EQ(img.pixel(39, 19), blue);
    EXPECT_EQ(img.pixel(40, 15), white);
    EXPECT_EQ(img.pixel(35, 20), white);
    // Width 2: the band on the line x = 60 covers 59 and 60; hollow inside.
    EXPECT_EQ(img.pixel(59, 15), red);
    EXPECT_EQ(img.pixel(60, 15), red);
    EXPECT_EQ(img.pixel(61, 15), white);
    // The right edge follows the same rule as the left: a band of width 2 on x = 70 covers columns
    // 69 and 70.
    EXPECT_EQ(img.pixel(69, 15), red);
    EXPECT_EQ(img.pixel(70, 15), red);
    EXPECT_EQ(img.pixel(71, 15), white);
    EXPECT_EQ(img.pixel(58, 15), white);
}

TEST_F(CanvasFixture, DashedLineAlternatesAndStacksUnderLaterItems)
{
    canvas.createLine(0, 50, 120, 50, LineOptions().setFill(QStringLiteral("black")).setDash(QList<int>{3, 3}));
    const QImage img = shot(canvas);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    int on = 0, off = 0;
    // Any pixel that is not pure black counts as off, so a line blurred by antialiasing would
    // upset the balance of the two counts.
    for (int x = 0; x < 120; ++x)
        (img.pixel(x, 50) == black ? on : off) += 1;
    // Three on and three off put columns 0 to 2 in the first dash and 3 to 5 in the first gap; 1
    // and 4 are their middles, so a shift of one column does no harm.
    EXPECT_EQ(img.pixel(1, 50), black);
    EXPECT_EQ(img.pixel(4, 50), white);
    // A period of 6 fits 20 times into 120 columns, which makes 60 of each kind; 2 is left for the
    // ends.
    EXPECT_NEAR(on, 60, 2);
    EXPECT_NEAR(off, 60, 2);
    EXPECT_EQ(img.pixel(1, 49), white);
    EXPECT_EQ(img.pixel(1, 51), white);
    // The line is hit on its pixels only.
    EXPECT_FALSE(canvas.itemsAt(10, 50).isEmpty());
    EXPECT_TRUE(canvas.itemsAt(10, 52).isEmpty());

    // Covers columns 0 to 9 and is created after the line, so it must hide the dash that was black
    // at (1, 50).
    canvas.createRectangle(0, 40, 10, 60, RectangleOptions().setFill(QStringLiteral("blue")).setWidth(0));
    EXPECT_EQ(shot(canvas).pixel(1, 50), qRgb(0, 0, 255));
}

TEST_F(CanvasFixture, TextIsCentredOnItsPoint)
{
    QFont f;
    // A size in pixels keeps the text box independent of the screen's resolution setting.
    f.setPixelSize(12);
    const int t = canvas.createText(100, 40, TextOptions().setText(QStringLiteral("[12]")).setFont(f));
    const QRect box = *canvas.bbox(t);
    // The box has whole-pixel edges, so its middle can be off the requested point by up to a
    // pixel.
    EXPECT_NEAR((box.left() + box.right()) / 2.0, 100, 1.0);
    EXPECT_NEAR((box.top() + box.bottom()) / 2.0, 40, 1.0);
    EXPECT_EQ(canvas.itemsAt(100, 40), QList<int>{t});
    EXPECT_TRUE(canvas.itemsAt(100, box.bottom() + 2).isEmpty());
}

TEST_F(CanvasFixture, HitTestsFollowChangedGeometry)
{
    QFont small;
    small.setPixelSize(10);
    QFont large;
    large.setPixelSize(30);
    // Each case builds an item, changes it, and names points whose answer must flip. The points
    // sit close to the new limits: width 10 on an edge at 40 reaches 45, so 44.9 hits; width 12 on
    // a line at y = 50 reaches 56, so 55.9 hits. The texts are anchored at their top left corner,
    // so they grow only right and down, towards the checked point.
    struct Case {
        const char *what;
        std::function<int(TaggedCanvas &)> create;
        std::function<void(TaggedCanvas &, int)> change;
        QPointF missedBefore;  // misses the item before the change and hits it after
        // An x below zero marks a case where the item only grows and no point stops being hit.
        QPointF hitBefore;     // the other way round, where there is one
    } cases[] = {
        {"move", [](TaggedCanvas &c) { return c.createRectangle(0, 0, 10, 10, RectangleOptions().setFill(QStringLiteral("red"))); },
         [](TaggedCanvas &c, int id) { c.move(id, 100, 50); }, {105, 55}, {5, 5}},
        {"setCoords", [](TaggedCanvas &c) { return c.createRectangle(0, 0, 10, 10, RectangleOptions().setFill(QStringLiteral("red"))); },
         [](TaggedCanvas &c, int id) { c.setCoords(id, {150, 60, 160, 70}); }, {155, 65}, {5, 5}},
        {"rectangle width", [](TaggedCanvas &c) { return c.createRectangle(20, 20, 40, 40, RectangleOptions().setFill(QStringLiteral("red"))); },
         [](TaggedCanvas &c, int id) { c.setWidth(id, 10); }, {44.9, 30}, {-1, -1}},
        {"line width", [](TaggedCanvas &c) { return c.createLine(0, 50, 100, 50, LineOptions()); },
         [](TaggedCanvas &c, int id) { c.setWidth(id, 12); }, {50, 55.9}, {-1, -1}},
        {"moved line", [](TaggedCanvas &c) { return c.createLine(QList<QPointF>{{0, 10}, {50, 10}, {50, 60}}, LineOptions()); },
         [](TaggedCanvas &c, int id) { c.move(id, 0, 30); }, {50, 80}, {25, 10}},
        {"text", [small](TaggedCanvas &c) { return c.createText(0, 0, TextOptions().setText(QStringLiteral("i")).setFont(small).setAnchor(kiv::ui::CanvasAnchor::NW)); },
         [](TaggedCanvas &c, int id) { c.setText(id, QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiii")); }, {40, 5}, {-1, -1}},
        {"font", [small](TaggedCanvas &c) { return c.createText(0, 0, TextOptions().setText(QStringLiteral("W")).setFont(small).setAnchor(kiv::ui::CanvasAnchor::NW)); },
         [large](TaggedCanvas &c, int id) { c.setFont(id, large); }, {5, 25}, {-1, -1}},
    };
    for (const Case &c : cases) {
        // Leftovers of the previous case would not disturb the checks, which ask for one id, but
        // each case starts on an empty canvas all the same.
        canvas.deleteAll();
        const int id = c.create(canvas);
        // Hit tests before the change, so that whatever they keep about the item is in place.
        EXPECT_FALSE(canvas.itemsAt(c.missedBefore.x(), c.missedBefore.y()).contains(id)) << c.what;
        if (c.hitBefore.x() >= 0) {
            EXPECT_TRUE(canvas.itemsAt(c.hitBefore.x(), c.hitBefore.y()).contains(id)) << c.what;
        }
        // For the moved line, the points (0, 10), (50, 10), (50, 60) shift down by 30. Its upright
        // part then ends at y = 90 and takes in (50, 80), while (25, 10) is left behind by the
        // flat part now at y = 40.
        c.change(canvas, id);
        EXPECT_TRUE(canvas.itemsAt(c.missedBefore.x(), c.missedBefore.y()).contains(id)) << c.what;
        // The area search is asked as well, with a square of 2 by 2 around the point, since it too
        // must see the new geometry.
        EXPECT_TRUE(canvas.findOverlapping(c.missedBefore.x() - 1, c.missedBefore.y() - 1, c.missedBefore.x() + 1,
                                           c.missedBefore.y() + 1).contains(id)) << c.what;
        if (c.hitBefore.x() >= 0) {
            EXPECT_FALSE(canvas.itemsAt(c.hitBefore.x(), c.hitBefore.y()).contains(id)) << c.what;
        }
    }
}

// Lets queued repaints reach the screen.
void settle()
{
    // Handling one event can queue another, such as a paint request, so a single round might stop
    // too early.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The pixels the platform shows for the canvas window (not painted anew, unlike grab()).
QImage onScreen(TaggedCanvas &canvas)
{
    return canvas.screen()->grabWindow(canvas.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Collects the areas the canvas repaints on screen.
struct PaintSpy : QObject {
    // Adds up over all paint events seen, so a test needs a new spy for each change it measures.
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The event type guarantees the class behind the pointer, which makes the static cast
        // valid.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false passes the event on; true would swallow it and the canvas would not be
        // painted.
        return false;
    }
};

TEST_F(CanvasFixture, ChangesRepaintTheAreasTheyTouch)
{
    // A window that is not yet exposed gets no paint events, and the spy would collect nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    // The outline of width 1 includes both edges, columns and rows 10 to 20, which makes 11 pixels
    // each way.
    const QRect startPixels(10, 10, 11, 11);  // outlined (10, 10)-(20, 20)
    // A move must repaint the place left and the place reached: (10, 10) shifted by (120, 50) is
    // (130, 60). An outline of width 5 reaches 2.5 pixels out, from 7.5 to 22.5, which is pixels 8
    // to 22. In the raise case the item is alone, so the order ends as it began, yet its area is
    // still expected.
    struct Case {
        const char *what;
        std::function<void(TaggedCanvas &, int)> change;
        QList<QRect> repainted;
    } cases[] = {
        {"create", [](TaggedCanvas &c, int) { c.createRectangle(150, 60, 160, 70, RectangleOptions().setFill(QStringLiteral("blue"))); },
         {QRect(150, 60, 11, 11)}},
        {"move", [](TaggedCanvas &c, int id) { c.move(id, 120, 50); }, {startPixels, QRect(130, 60, 11, 11)}},
        {"recolour", [](TaggedCanvas &c, int id) { c.setFill(id, QStringLiteral("green")); }, {startPixels}},
        {"outline width", [](TaggedCanvas &c, int id) { c.setWidth(id, 5); }, {QRect(8, 8, 15, 15)}},
        {"raise", [](TaggedCanvas &c, int id) { c.lower(id); c.raise(id); }, {startPixels}},
        {"delete", [](TaggedCanvas &c, int id) { c.deleteItems(id); }, {startPixels}},
        {"delete all", [](TaggedCanvas &c, int) { c.deleteAll(); }, {QRect(0, 0, 200, 100)}},
    };
    for (const Case &c : cases) {
        canvas.deleteAll();
        const int id = canvas.createRectangle(10, 10, 20, 20, RectangleOptions().setFill(QStringLiteral("red")));
        // Lets the paints caused by the setup finish before the spy is installed, so that only the
        // change itself is measured.
        settle();
        PaintSpy spy;
        // The filter sits on the viewport because a scroll area paints its content there and not
        // on the outer widget.
        canvas.viewport()->installEventFilter(&spy);
        c.change(canvas, id);
        settle();
        canvas.viewport()->removeEventFilter(&spy);
        // Only a lower limit is checked: a canvas that repaints more than these areas also passes.
        for (const QRect &r : c.repainted)
            EXPECT_TRUE(spy.painted.contains(r)) << c.what;
        // What is on screen now is what the canvas holds.
        EXPECT_TRUE(onScreen(canvas) == shot(canvas)) << c.what;
    }
}

TEST_F(CanvasFixture, RepaintFollowsTheScrollPosition)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    canvas.setScrollRegion(0, 0, 199, 999);
    const int id = canvas.createRectangle(0, 500, 10, 510, RectangleOptions().setFill(QStringLiteral("red")).setWidth(0));
    // The argument is a fraction of the region's height. 495 / 999 puts canvas row 495 at the top,
    // so the item at 500 to 510 shows on widget rows 5 to 14.
    canvas.yviewMoveto(495.0 / 999.0);
    settle();
    PaintSpy spy;
    canvas.viewport()->installEventFilter(&spy);
    canvas.setFill(id, QStringLiteral("blue"));
    settle();
    canvas.viewport()->removeEventFilter(&spy);
    // The area is expected in widget coordinates, 500 - 495 = 5. Unscrolled coordinates would lie
    // far below the visible part, and nothing would be repainted.
    EXPECT_TRUE(spy.painted.contains(QRect(0, 5, 10, 10)));
    EXPECT_EQ(shot(canvas).pixel(5, 10), qRgb(0, 0, 255));
}

TEST_F(CanvasFixture, BoundingBoxGrowsLikeTk)
{
    canvas.createRectangle(8, 8, 248, 134, RectangleOptions().setFill(QStringLiteral("gainsboro")).setWidth(0));
    // The box is one pixel larger than the coordinates on each side, here with no outline: 8
    // becomes 7 and 248 becomes 249. QRect built from two points includes both corners.
    EXPECT_EQ(*canvas.bboxAll(), QRect(QPoint(7, 7), QPoint(249, 135)));
    canvas.createRectangle(12, 12, 252, 138, RectangleOptions().setFill(QStringLiteral("gainsboro")));
    EXPECT_EQ(*canvas.bboxAll(), QRect(QPoint(7, 7), QPoint(253, 139)));
    canvas.createRectangle(0, 0, 4, 4, RectangleOptions().setWidth(3));
    // Width 3 reaches 1.5 pixels outwards, and the box takes the next whole pixel: 0 becomes -2.
    EXPECT_EQ(canvas.bboxAll()->topLeft(), QPoint(-2, -2));
}

TEST_F(CanvasFixture, UnscrolledCanvasStartsAtTheWidgetCorner)
{
    canvas.createRectangle(0, 0, 1, 1, RectangleOptions().setFill(QStringLiteral("red")).setWidth(0));
    // The picture shows the whole widget, so a frame drawn around the viewport would cover this
    // corner pixel.
    EXPECT_EQ(shot(canvas).pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.canvasx(5), 5);
    EXPECT_EQ(canvas.canvasy(7), 7);
    // No scroll region: scrolling does nothing.
    canvas.yviewScroll(3);
    EXPECT_EQ(canvas.canvasy(7), 7);
}

TEST_F(CanvasFixture, ScrolledViewMapsWidgetToCanvasCoordinates)
{
    // The bar is a local and is destroyed before the canvas, which belongs to the fixture.
    QScrollBar bar(Qt::Vertical);
    // Attached before there is a scroll region, so setting the region later must also pass the new
    // range on to the bar.
    canvas.attachVerticalScrollBar(&bar);
    canvas.createRectangle(0, 500, 10, 510, RectangleOptions().setFill(QStringLiteral("red")).setWidth(0));
    canvas.setScrollRegion(0, 0, 199, 999);
    EXPECT_GT(bar.maximum(), 0);

    canvas.yviewScroll(2);  // two units of a tenth of 100 pixels
    EXPECT_DOUBLE_EQ(canvas.canvasy(0), 20);
    EXPECT_DOUBLE_EQ(canvas.canvasx(3), 3);
    // A scroll started on the canvas must reach the bar; the step after this one checks the
    // opposite direction.
    EXPECT_EQ(bar.value(), 20);

    bar.setValue(495);  // the external bar drives the view
    EXPECT_DOUBLE_EQ(canvas.canvasy(10), 505);
    EXPECT_EQ(shot(canvas).pixel(5, 10), qRgb(255, 0, 0));
    // itemsAt() takes canvas coordinates, so the widget row has to go through canvasy() first: 10
    // becomes 505, inside the item.
    EXPECT_EQ(canvas.itemsAt(5, canvas.canvasy(10)).size(), 1);
    // The pair holds the top and bottom of the visible part as fractions of the region, in the
    // same scale that yviewMoveto() takes.
    const auto [first, last] = canvas.yview();
    EXPECT_NEAR(first, 495.0 / 999.0, 1e-9);
    EXPECT_GT(last, first);

    canvas.yviewMoveto(0);
    EXPECT_DOUBLE_EQ(canvas.canvasy(0), 0);
    canvas.yviewScroll(-5);  // clamped at the top
    EXPECT_DOUBLE_EQ(canvas.canvasy(0), 0);
}

TEST_F(CanvasFixture, MouseEventsAreReportedInWidgetCoordinates)
{
    int pressed = 0;
    QPoint seen;
    QObject::connect(&canvas, &TaggedCanvas::mousePressed, [&](QMouseEvent *e) {
        ++pressed;
        // The position is copied out, as the event object lasts only for the delivery.
        seen = e->position().toPoint();
    });
    // Sent to the viewport, the child widget that receives mouse input in a scroll area.
    QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(seen, QPoint(30, 40));
}

// Keys go to the owner, Tab too (before it would move the focus); what the owner leaves goes on to
// the parent.
TEST(TaggedCanvasKeys, TheOwnerHasEveryKeyFirstAndWhatItLeavesGoesOn)
{
    // Counts the key presses that reach it; a press the canvas side has accepted does not travel
    // up to the parent.
    struct Parent : QWidget {
        int keys = 0;
        void keyPressEvent(QKeyEvent *) override { ++keys; }
    } parent;
    // Created with new because the parent owns it and deletes it; the parent itself is a local.
    auto *canvas = new TaggedCanvas(&parent);
    parent.show();
    QApplication::setActiveWindow(&parent);
    // Keyboard focus takes effect only in an active window, so without this wait the focus check
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    // Captured by reference, so one connection serves both rounds and the loop switches the
    // owner's behaviour through it.
    bool taking = true;
    QList<int> heard;
    QObject::connect(canvas, &TaggedCanvas::keyPressed, [&](QKeyEvent *e) {
        heard << e->key();
        if (taking)
            e->accept();
    });
    for (bool take : {true, false}) {
        SCOPED_TRACE(take);
        taking = take;
        heard.clear();
        parent.keys = 0;
        // Repeated each round so that both start with the focus on the canvas.
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Left);
        QTest::keyClick(canvas, Qt::Key_Tab);
        // value() gives 0 for a missing entry, so a key that was not heard fails the comparison
        // instead of reading outside the list.
        EXPECT_EQ(heard.value(0), Qt::Key_Left);
        EXPECT_EQ(heard.value(1), Qt::Key_Tab);
        EXPECT_EQ(parent.keys, take ? 0 : 2) << "no other control takes the focus: the parent hears Tab";
        if (take) {
            EXPECT_TRUE(canvas->hasFocus()) << "a Tab the owner took moves no focus";
        }
    }
}

TEST(TkColour, NamesFollowTk)
{
    // Tk's gray is lighter than the (128, 128, 128) that QColor gives this name, so names cannot
    // simply be handed to Qt.
    EXPECT_EQ(TaggedCanvas::tkColor(QStringLiteral("gray")), QColor(190, 190, 190));
    EXPECT_EQ(TaggedCanvas::tkColor(QStringLiteral("whitesmoke")), QColor(245, 245, 245));
    EXPECT_EQ(TaggedCanvas::tkColor(QStringLiteral("#0066F0")), QColor(0, 0x66, 0xF0));
    EXPECT_EQ(TaggedCanvas::tkColor(QStringLiteral("LightSlateGray")), QColor(119, 136, 153));
    // No name means no colour and gives an invalid QColor, whereas an unknown name throws.
    EXPECT_FALSE(TaggedCanvas::tkColor(QString()).isValid());
    EXPECT_THROW(TaggedCanvas::tkColor(QStringLiteral("nocolour")), std::invalid_argument);
    // Names already seen answer the same, unknown ones keep failing.
    const QString seen = QStringLiteral("gray");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TaggedCanvas::tkColor(seen), QColor(190, 190, 190));
        // Upper and lower case name the same colour, also when the other spelling was asked for
        // before.
        EXPECT_EQ(TaggedCanvas::tkColor(QStringLiteral("GRAY")), QColor(190, 190, 190));
        EXPECT_THROW(TaggedCanvas::tkColor(QStringLiteral("nocolour")), std::invalid_argument);
    }
    TaggedCanvas canvas;
    EXPECT_THROW(canvas.createRectangle(0, 0, 1, 1, RectangleOptions().setFill(QStringLiteral("nocolour"))), std::invalid_argument);
    // The bad colour must be refused before the item is stored; a half-made item would show in the
    // count.
    EXPECT_EQ(canvas.itemCount(), 0);
}

} // namespace

// A one-pixel line or outline is one device pixel wide at 100 %, 150 % and 200 %: counted down
// a column through a horizontal line and along a row through a rectangle's left edge.
TEST_F(CanvasFixture, OnePixelLinesStayOneDevicePixelWideAtEveryScale)
{
    canvas.createLine(0, 40, 200, 40, LineOptions().setFill(QStringLiteral("black")));
    canvas.createRectangle(100, 60, 150, 90, RectangleOptions().setOutline(QStringLiteral("black")).setWidth(1));
    canvas.setScrollRegion(0, 0, 199, 99);
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        // The pixmap is sized in device pixels and then told its ratio, so the canvas still paints
        // 200 by 100 logical units. At 1.5 that is 300 by 150 pixels.
        QPixmap shot(canvas.viewport()->size() * scale);
        shot.setDevicePixelRatio(scale);
        shot.fill(Qt::white);
        canvas.viewport()->render(&shot);
        const QImage image = shot.toImage();
        // Takes device coordinates. The threshold is half grey, so a line smeared over two pixels
        // by antialiasing does not pass as one sharp black pixel.
        const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        int column = 0, row = 0;
        // Runs down through the line at y = 40 and stops at 50, before the rectangle starts at 60.
        // At 1.5 this is column 30, rows 0 to 74.
        for (int y = 0; y < int(50 * scale); ++y)
            column += dark(int(20 * scale), y);
        // From 90 to 120 only the left edge at 100 is crossed; the right edge lies at 150. Row 75
        // is midway between top and bottom, so neither of those edges is counted.
        for (int x = int(90 * scale); x < int(120 * scale); ++x)
            row += dark(x, int(75 * scale));
        EXPECT_EQ(column, 1);
        EXPECT_EQ(row, 1);
    }
}
