// The card drawer on a real canvas: the items of a card, their tags, and selection by clicking.
#include "ui/views/card_drawer.hpp"

#include "ui/framework/tagged_canvas.hpp"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace kiv;
using core::ClickMode;
using core::WindowRatio;
using List = std::vector<long long>;

namespace {

QStringList tags(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromUtf8(n);
    return out;
}

// A shown canvas 1850 pixels wide (7 columns) with its drawer.
class CardCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas.resize(1850, 600);
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    }

    void drawCards(int count)
    {
        for (int n = 1; n <= count; ++n)
            drawer.createLayoutCard(n, {WindowRatio::list(0.1, 0.1, 0.6, 0.6)});
    }

    // A left click as the card list takes it: the card is found from where the cards lie (every
    // card drawn on the canvas counts), the selection worked out and shown.
    List click(QPointF at, const List &before, ClickMode mode)
    {
        const long long drawn = canvas.findWithTag(QStringLiteral("CARD")).size();
        const List after = kiv::core::nextSelection(before, drawer.hitAt(at, drawn), mode);
        drawer.recolour(&canvas, after);
        return after;
    }
    std::optional<long long> cardAt(QPointF at) const
    {
        return drawer.cardAt(at, canvas.findWithTag(QStringLiteral("CARD")).size());
    }

    QPoint centreOf(long long card) const
    {
        const auto at = drawer.setCardPosition(card);
        return QPoint(int(at.card.x0 + 120), int(at.card.y0 + 63));
    }

    QString bodyFill(long long card) const
    {
        for (int id : canvas.findWithTag(QStringLiteral("NO_%1").arg(card)))
            if (canvas.hasTag(id, QStringLiteral("CARD")))
                return canvas.fill(id);
        return {};
    }

    // Cards whose body shows the selection colour and carries "selected_select".
    List shownSelected(int count) const
    {
        List out;
        for (int n = 1; n <= count; ++n) {
            for (int id : canvas.findWithTag(QStringLiteral("NO_%1").arg(n))) {
                if (!canvas.hasTag(id, QStringLiteral("CARD")))
                    continue;
                const bool selectedLook = canvas.fill(id) == drawer.selectColor;
                EXPECT_EQ(selectedLook, canvas.hasTag(id, QStringLiteral("selected_select"))) << "card " << n;
                EXPECT_NE(canvas.hasTag(id, QStringLiteral("selected_normal")),
                          canvas.hasTag(id, QStringLiteral("selected_select")))
                    << "card " << n;
                if (selectedLook)
                    out.push_back(n);
            }
        }
        return out;
    }

    ui::TaggedCanvas canvas;
    views::CardDrawer drawer{&canvas};
};

} // namespace

TEST_F(CardCanvas, OneCardIsShadowBodyMonitorAndWindowsLastEntryFirst)
{
    drawer.createLayoutCard(1, {WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::tuple(0, 0, 1, 1)});

    const QList<int> ids = canvas.findAll();
    ASSERT_EQ(ids.size(), 5);
    struct Expected {
        QList<double> coords;
        QString fill;
        QString outline;
        int width;
        QStringList tags;
    };
    const Expected expected[] = {
        {{12, 12, 252, 138}, QStringLiteral("#C0C0C0"), {}, 0, tags({"SHADOW", "selected_normal", "NO_1"})},
        {{8, 8, 248, 134}, QStringLiteral("gainsboro"), {}, 0, tags({"CARD", "selected_normal", "NO_1"})},
        // Without a canvas size the monitor is 16:9, letterboxed in the 200 x 86 picture room.
        {{51, 13, 203, 98}, QStringLiteral("black"), QStringLiteral("black"), 1, tags({"NO_1"})},
        // The last entry is drawn first, so the top layer lies over it.
        {{51, 13, 204, 99}, QStringLiteral("white"), QStringLiteral("black"), 1, tags({"Window", "NO_1"})},
        {{51, 13, 127, 56}, QStringLiteral("white"), QStringLiteral("black"), 1, tags({"Window", "NO_1"})},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(canvas.coords(ids[i]), expected[i].coords);
        EXPECT_EQ(canvas.fill(ids[i]), expected[i].fill);
        EXPECT_EQ(canvas.outline(ids[i]), expected[i].outline);
        EXPECT_EQ(canvas.width(ids[i]), expected[i].width);
        EXPECT_EQ(canvas.gettags(ids[i]), expected[i].tags);
    }
    // Where both windows cover a point, the first of the list is on top.
    EXPECT_EQ(canvas.itemsAt(60, 40).first(), ids[4]);
}

TEST_F(CardCanvas, CardsAreNumberedAndPlacedByTheCanvasWidth)
{
    drawCards(9);
    EXPECT_EQ(canvas.findWithTag(QStringLiteral("CARD")).size(), 9);
    const auto body = [&](long long n) {
        for (int id : canvas.findWithTag(QStringLiteral("NO_%1").arg(n)))
            if (canvas.hasTag(id, QStringLiteral("CARD")))
                return canvas.coords(id);
        return QList<double>{};
    };
    EXPECT_EQ(body(8), (QList<double>{8, 146, 248, 272}));
    EXPECT_EQ(body(9), (QList<double>{260, 146, 500, 272}));

    // The width is read at each call: after a resize the same card lands elsewhere.
    canvas.resize(1763, 600);
    EXPECT_EQ(drawer.setCardPosition(7).card, (core::CardRect{8, 146, 248, 272}));
}

TEST_F(CardCanvas, CaptionLiesUnderThePictureAndFollowsTheSelection)
{
    const views::CardCaption caption{QStringLiteral("1  cmv001"), QStringLiteral("1920 \u00d7 1200   2 windows"),
                                     core::CanvasSize{1920, 1200}};
    drawer.createLayoutCard(1, {WindowRatio::list(0, 0, 1, 1), WindowRatio::list(0, 0.5, 1, 1)}, caption);

    const QList<int> lines = canvas.findWithTag(QStringLiteral("CAPTION"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(canvas.text(lines[0]), caption.title);
    EXPECT_EQ(canvas.text(lines[1]), caption.detail);
    EXPECT_TRUE(canvas.font(lines[0]).bold());
    // 16:10 is letterboxed narrower than 16:9.
    const QList<int> ids = canvas.findAll();
    EXPECT_EQ(canvas.coords(ids[2]), (QList<double>{59, 13, 195, 98}));

    // Nothing of the picture reaches the caption, and the caption stays on the body.
    const QRect body(8, 8, 240, 126);
    int pictureBottom = 0;
    for (int id : ids)
        if (canvas.type(id) == ui::CanvasItemType::Rectangle && !canvas.hasTag(id, QStringLiteral("CARD")) &&
            !canvas.hasTag(id, QStringLiteral("SHADOW")))
            pictureBottom = std::max(pictureBottom, canvas.bbox(id)->bottom());
    for (int id : lines) {
        SCOPED_TRACE(canvas.text(id).toStdString());
        EXPECT_EQ(canvas.gettags(id), tags({"CAPTION", "NO_1"}));
        const QRect box = *canvas.bbox(id);
        EXPECT_GT(box.top(), pictureBottom);
        EXPECT_TRUE(body.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
        EXPECT_EQ(canvas.fill(id), QStringLiteral("black"));
    }

    // A click on the caption is a click on the card; selected, the caption turns white on blue.
    const QPoint onCaption = canvas.bbox(lines[1])->center();
    EXPECT_EQ(cardAt(onCaption), 1);
    EXPECT_EQ(click(QPointF(onCaption), {}, ClickMode::None), (List{1}));
    for (int id : lines)
        EXPECT_EQ(canvas.fill(id), drawer.selectCaptionColor);
    drawer.recolour(&canvas, {});
    for (int id : lines)
        EXPECT_EQ(canvas.fill(id), drawer.captionColor);
    EXPECT_EQ(cardAt(QPoint(255, 60)), std::nullopt); // the gap
}

TEST_F(CardCanvas, ACaptionTooLongForTheCardEndsInAnEllipsis)
{
    const QString name = QStringLiteral("Stadium feeds with the replay monitors and the studio wall");
    drawer.createLayoutCard(1, {}, views::CardCaption{QStringLiteral("12  ") + name, QString(), {}});
    const QList<int> lines = canvas.findWithTag(QStringLiteral("CAPTION"));
    ASSERT_EQ(lines.size(), 1); // an empty line draws nothing
    const QString shown = canvas.text(lines[0]);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("12  Stadium")));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_LE(canvas.bbox(lines[0])->width(), 240);
}

TEST_F(CardCanvas, EmptyWindowListShowsTheMonitorOnly)
{
    drawer.createCustomLayoutCard(3, core::CanvasSize{1920, 1080}, {});
    EXPECT_EQ(canvas.itemCount(), 3);
    EXPECT_TRUE(canvas.findWithTag(QStringLiteral("Window")).isEmpty());
}

TEST_F(CardCanvas, CustomLayoutCardReplacesTheCardOfItsNumber)
{
    drawCards(3);
    drawer.recolour(&canvas, {2});
    ASSERT_EQ(bodyFill(2), drawer.selectColor);

    drawer.createCustomLayoutCard(2, core::CanvasSize{3840, 2160}, {});
    EXPECT_EQ(canvas.findWithTag(QStringLiteral("NO_2")).size(), 3);  // no window left from before
    EXPECT_EQ(bodyFill(2), drawer.normalColor);                      // comes back unselected
    EXPECT_EQ(canvas.findWithTag(QStringLiteral("NO_1")).size(), 4);  // other cards untouched
    EXPECT_EQ(canvas.findWithTag(QStringLiteral("CARD")).size(), 3);
}

TEST_F(CardCanvas, FractionsThatCannotBeDrawnAreLeftOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    drawer.createLayoutCard(1, {WindowRatio::list(nan, 0, 1, 1), WindowRatio::list(-0.5, 0, 2, 1)});
    const QList<int> windows = canvas.findWithTag(QStringLiteral("Window"));
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(canvas.coords(windows[0]), (QList<double>{-25, 13, 357, 99})); // drawn, not clipped
}

TEST_F(CardCanvas, ClickRulesAndRecolouring)
{
    drawCards(10);

    List sel = click(centreOf(2), {5}, ClickMode::Shift);
    EXPECT_EQ(sel, (List{2, 3, 4, 5}));
    EXPECT_EQ(shownSelected(10), (List{2, 3, 4, 5}));

    sel = click(centreOf(8), {5}, ClickMode::Shift);
    EXPECT_EQ(sel, (List{6, 7, 8, 5}));
    EXPECT_EQ(click(centreOf(3), sel, ClickMode::Ctrl), (List{6, 7, 8, 5, 3}));
    EXPECT_EQ(click(centreOf(5), sel, ClickMode::Ctrl), (List{6, 7, 8}));
    EXPECT_EQ(shownSelected(10), (List{6, 7, 8}));

    EXPECT_EQ(click(centreOf(1), {}, ClickMode::Shift), (List{1}));

    // A window rectangle on top of the body still selects the card.
    EXPECT_EQ(click(QPoint(60, 40), {4}, ClickMode::None), (List{1}));

    // Plain click on the only selected card keeps it; Ctrl on it empties the list.
    EXPECT_EQ(click(centreOf(1), {1}, ClickMode::None), (List{1}));
    EXPECT_EQ(shownSelected(10), (List{1}));
    EXPECT_EQ(click(centreOf(1), {1}, ClickMode::Ctrl), (List{}));
    EXPECT_EQ(shownSelected(10), (List{}));

    // The gap between card 1 and card 2 (x 252..260) is background: the list empties.
    EXPECT_EQ(click(QPoint(255, 60), {1, 2}, ClickMode::None), (List{}));
    EXPECT_EQ(shownSelected(10), (List{}));
    // So is the margin below the last row.
    EXPECT_EQ(click(QPoint(100, 500), {3}, ClickMode::Shift), (List{}));
}

TEST_F(CardCanvas, ShadowStripKeepsTheListAndShowsItAgain)
{
    drawCards(4);
    // A redraw shows every card unselected although the list still holds 2 and 3.
    const List kept{2, 3};
    EXPECT_EQ(shownSelected(4), (List{}));

    // The strip of card 1's shadow right of its body: x 248..252.
    const List after = click(QPointF(250, 60), kept, ClickMode::None);
    EXPECT_EQ(after, kept);
    EXPECT_EQ(shownSelected(4), kept);
    // Monitor and window items of a selected card take the selection tag too.
    for (int id : canvas.findWithTag(QStringLiteral("NO_2")))
        EXPECT_TRUE(canvas.hasTag(id, QStringLiteral("selected_select"))) << canvas.gettags(id).join(u',').toStdString();
    for (int id : canvas.findWithTag(QStringLiteral("NO_1")))
        EXPECT_FALSE(canvas.hasTag(id, QStringLiteral("selected_select")));
}

TEST_F(CardCanvas, PressesOnTheScrolledCanvasHitTheCardUnderThePointer)
{
    drawCards(30); // five rows
    canvas.setScrollRegion(0, 0, 1849, 1000);
    canvas.yviewMoveto(138.0 / 1001.0); // the second row at the top

    // Route presses as the main window does: its modifiers choose the mode.
    List selection{};
    QObject::connect(&canvas, &ui::TaggedCanvas::mousePressed, [&](QMouseEvent *event) {
        ClickMode mode = ClickMode::None;
        if (event->modifiers() & Qt::ControlModifier)
            mode = ClickMode::Ctrl;
        else if (event->modifiers() & Qt::ShiftModifier)
            mode = ClickMode::Shift;
        selection = click(canvas.mapFromGlobal(event->globalPosition()), selection, mode);
    });

    ASSERT_NEAR(canvas.canvasy(0), 138, 1);
    const int scrolled = int(canvas.canvasy(0));
    const QPoint onCard9 = centreOf(9) - QPoint(0, scrolled);
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier, onCard9);
    EXPECT_EQ(selection, (List{9}));
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(11) - QPoint(0, scrolled));
    EXPECT_EQ(selection, (List{10, 11, 9}));
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(10) - QPoint(0, scrolled));
    EXPECT_EQ(selection, (List{11, 9}));
    EXPECT_EQ(shownSelected(30), (List{9, 11}));
}
