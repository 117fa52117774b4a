// The design row as a QLayout: written places at any width the row fits, overflow pushing the
// rest of the left group right, gaps closing before the left group reaches the right group.
#include "ui/framework/design_row_layout.hpp"

#include <QApplication>
#include <QFrame>

#include <gtest/gtest.h>

using kiv::ui::DesignRowLayout;

namespace {

// Three left controls of 30 pixels and one right control of 20, on a frame that is not shown. The
// frame must stay the first member, because the initializers of the layout and the blocks below it
// take it as their parent.
struct Bar {
    QFrame frame;
    DesignRowLayout *row = new DesignRowLayout(&frame, 40, 8, 4);
    QFrame *a = block(30);
    QFrame *b = block(30);
    QFrame *c = block(30);
    QFrame *right = block(20);

    Bar()
    {
        row->addLeft(a, 10, 5);
        row->addLeft(b, 100, 5);
        row->addLeft(c, 200, 5);
        row->addRight(right, 28, 10);
    }
    QFrame *block(int width)
    {
        auto *f = new QFrame(&frame);
        f->setFixedSize(width, 20);
        return f;
    }
    void layOut(int width)
    {
        frame.resize(width, 40);
        // Runs the layout directly, so the result does not depend on Qt delivering a resize to a
        // hidden frame.
        row->setGeometry(QRect(0, 0, width, 40));
    }
};

} // namespace

TEST(DesignRowLayout, PlacesEveryControlWhereItsRowLeavesIt)
{
    const struct Case {
        const char *what;
        int width;
        int aWidth; // a's measured room
        int a, b, c, right;
    } cases[] = {
        {"wide: written places, the right group hangs from the edge", 600, 30, 10, 100, 200, 572},
        {"a text wider than its slot pushes the rest right", 600, 150, 10, 160, 260, 572},
        {"narrow: the gaps close until the row ends before the right group", 300, 150, 10, 160, 234, 272},
    };
    // With a at 150 it ends at 160, 60 past b's written 100, so b and c both move right by 60. At
    // width 300 the right group starts at 272 and wants 8 free before it, so c must end by 264 and
    // starts at 234.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bar bar;
        bar.a->setFixedWidth(c.aWidth);
        bar.layOut(c.width);
        EXPECT_EQ(bar.a->x(), c.a);
        EXPECT_EQ(bar.b->x(), c.b);
        EXPECT_EQ(bar.c->x(), c.c);
        EXPECT_EQ(bar.right->pos(), QPoint(c.right, 10));
        EXPECT_EQ(bar.a->y(), 5);
    }
}

TEST(DesignRowLayout, ItsMinimumHoldsBothGroupsWithTheLeastGaps)
{
    Bar bar;
    bar.a->setFixedWidth(150);
    const QSize minimum = bar.row->minimumSize();
    // 10 + 150 + 4 + 30 + 4 + 30, the gap before the right group and the right group's room.
    EXPECT_EQ(minimum, QSize(10 + 150 + 4 + 30 + 4 + 30 + 8 + 28, 40));
    bar.layOut(minimum.width());
    // QRect::right() is x + width - 1, so the added 1 gives the first free pixel after c, from
    // which the gap of 8 is counted.
    EXPECT_LE(bar.c->geometry().right() + 1 + 8, bar.right->x());
    EXPECT_GE(bar.row->sizeHint().width(), minimum.width());
}

TEST(DesignRowLayout, ANarrowableControlGivesUpWidthOnlyOnceTheGapsAreClosed)
{
    QFrame frame;
    auto *row = new DesignRowLayout(&frame, 40, 8, 4);
    const auto block = [&frame](int narrowest, int widest) {
        auto *f = new QFrame(&frame);
        f->setMinimumSize(narrowest, 20);
        f->setMaximumSize(widest, 20);
        return f;
    };
    QFrame *a = block(30, 30);
    QFrame *b = block(10, 60);
    QFrame *c = block(30, 30);
    row->addLeft(a, 10, 0);
    row->addLeft(b, 100, 0, {}, 10);
    row->addLeft(c, 200, 0);
    row->addRight(block(20, 20), 28, 0);

    // At 200 the left group must end by 200 - 28 - 8 = 164: b keeps its 60 while the gaps fall
    // from 60 and 40 to 19 and 14. At 150 the limit is 114 and both gaps are down to 4, which
    // leaves b 36.
    const struct Case {
        int width;
        int bx, bWidth, cx;
    } cases[] = {{600, 100, 60, 200}, {200, 59, 60, 133}, {150, 44, 36, 84}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.width);
        row->setGeometry(QRect(0, 0, k.width, 40));
        EXPECT_EQ(b->geometry(), QRect(k.bx, 0, k.bWidth, 20));
        EXPECT_EQ(c->x(), k.cx);
    }
    EXPECT_EQ(row->minimumSize().width(), 10 + 30 + 4 + 10 + 4 + 30 + 8 + 28);
}
