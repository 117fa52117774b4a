// Tagged canvas bookkeeping: tag lookups and display order stay right through long mixed sequences
// of tag changes, restacking and deletion, checked against a plain list model.
#include "ui/framework/tagged_canvas.hpp"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using kiv::ui::CanvasRef;
using kiv::ui::RectangleOptions;
using kiv::ui::TaggedCanvas;

namespace {

// The canvas as a plain list, lowest first, scanned in full for every question.
struct Model {
    struct Item {
        int id;
        QStringList tags;
    };
    // Index 0 is the bottom of the stack and the last entry the top. Ids are unique, but their
    // order here stops following creation as soon as something is restacked.
    std::vector<Item> order;

    // Returns ids instead of positions, because the callers change the list while walking the
    // result. The tag "all" selects every item, whether or not an item also carries that text as a
    // tag of its own.
    std::vector<int> matching(const CanvasRef &ref) const
    {
        std::vector<int> ids;
        for (const Item &item : order)
            if (ref.isId() ? item.id == ref.id() : ref.tag() == QLatin1String("all") || item.tags.contains(ref.tag()))
                ids.push_back(item.id);
        return ids;
    }
    // Gives order.size() for an unknown id. The callers index with the result unchecked, so they
    // may pass only ids that matching() has just returned.
    std::size_t at(int id) const
    {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i].id == id)
                return i;
        return order.size();
    }
    void addTag(const CanvasRef &ref, const QString &tag)
    {
        for (int id : matching(ref))
            if (!order[at(id)].tags.contains(tag))
                order[at(id)].tags.append(tag);
    }
    void removeTag(const CanvasRef &ref, const QString &tag)
    {
        // The ids are collected before the first change, so removing the very tag that selected
        // the items still reaches all of them.
        for (int id : matching(ref))
            order[at(id)].tags.removeAll(tag);
    }
    void erase(const CanvasRef &ref)
    {
        // The position is looked up anew for each id, since every erase shifts the items above it
        // down by one.
        for (int id : matching(ref))
            order.erase(order.begin() + std::ptrdiff_t(at(id)));
    }
    // Tk: the block keeps its order; it goes to an end, or next to the anchor item (taking the
    // anchor's place when the anchor is part of it).
    void restack(const CanvasRef &ref, bool toTop, const CanvasRef *relative)
    {
        const std::vector<int> block = matching(ref);
        if (block.empty())
            return;
        // Without a reference the anchor stays 0, an id no item is expected to have, so the loop
        // below leaves insertAt at its starting value.
        int anchor = 0;
        if (relative) {
            const std::vector<int> reference = matching(*relative);
            if (reference.empty())
                return;
            // A reference can match several items: raising goes above the topmost of them,
            // lowering goes below the lowest.
            anchor = toTop ? reference.back() : reference.front();
        }
        const auto inBlock = [&](int id) { return std::find(block.begin(), block.end(), id) != block.end(); };
        std::vector<Item> moved, rest;
        // SIZE_MAX means the top end and is cut down to the size of rest after the loop; 0 means
        // the bottom.
        std::size_t insertAt = toTop ? SIZE_MAX : 0;
        for (const Item &item : order) {
            // insertAt counts only items that stay. With ids 1 to 6 and block {5, 6} lowered below
            // {3, 4}, the anchor is 3 and rest holds 1 and 2, so the block goes in at 2: 1 2 5 6 3
            // 4. Raising adds 1 to get past the anchor itself, unless the anchor belongs to the
            // block and so never enters rest.
            if (item.id == anchor)
                insertAt = rest.size() + (!inBlock(anchor) && toTop ? 1 : 0);
            (inBlock(item.id) ? moved : rest).push_back(item);
        }
        insertAt = std::min(insertAt, rest.size());
        rest.insert(rest.begin() + std::ptrdiff_t(insertAt), moved.begin(), moved.end());
        order = rest;
    }
};

// Tags are passed both as long-lived shared strings and as freshly built equal texts.
const QStringList TAG_NAMES{QStringLiteral("w0"), QStringLiteral("w1"), QStringLiteral("w2"),
                            QStringLiteral("selected_normal"), QStringLiteral("selected_select"),
                            QStringLiteral("all"), QStringLiteral("gone")};

class Sequence {
public:
    // mt19937 yields the same numbers everywhere for a given seed, so a failing seed and step can
    // be replayed.
    explicit Sequence(unsigned seed) : m_rng(seed) {}
    // Result lies in 0 to n - 1; n must be above zero because of the modulo.
    int below(int n) { return int(m_rng() % unsigned(n)); }
    QString tag()
    {
        const QString &shared = TAG_NAMES[below(int(TAG_NAMES.size()))];
        // The trip through UTF-8 builds a string with its own buffer, so a lookup that compared
        // shared data instead of text would show up here.
        return below(2) ? shared : QString::fromUtf8(shared.toUtf8());
    }
    // Gives zero to three tags, drawn independently, so the same tag can appear twice in one list.
    QStringList tags()
    {
        QStringList out;
        for (int n = below(4); n > 0; --n)
            out << tag();
        return out;
    }

private:
    std::mt19937 m_rng;
};

// A failed ASSERT leaves only this function, which is why the calling loop has to ask for fatal
// failures itself.
void expectSame(const TaggedCanvas &canvas, const Model &model, int step)
{
    QList<int> all;
    for (const Model::Item &item : model.order) {
        all << item.id;
        QStringList unique = item.tags;
        unique.removeDuplicates();
        ASSERT_EQ(canvas.gettags(item.id), unique) << "step " << step << " id " << item.id;
    }
    ASSERT_EQ(canvas.findAll(), all) << "step " << step;
    ASSERT_EQ(canvas.itemCount(), int(all.size()));
    for (const QString &tag : TAG_NAMES) {
        const std::vector<int> expected = model.matching(tag);
        ASSERT_EQ(canvas.findWithTag(tag), QList<int>(expected.begin(), expected.end())) << "step " << step << " " << qPrintable(tag);
    }
    // Every item covers (5, 5): the hit test lists them all, topmost first.
    QList<int> topmostFirst(all.rbegin(), all.rend());
    ASSERT_EQ(canvas.itemsAt(5, 5), topmostFirst) << "step " << step;
}

TEST(TaggedCanvasIndex, LookupsFollowTagChangesRestackingAndDeletion)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Sequence seq(seed);
        TaggedCanvas canvas;
        Model model;
        // Ids are drawn from 1 to lastId + 2. With lastId 5 that is 1 to 7, which takes in deleted
        // items and numbers above the newest one.
        int lastId = 0;
        for (int step = 0; step < 250; ++step) {
            // Each call uses up random numbers, so a case draws its reference once and hands the
            // same value to the canvas and the model.
            const auto ref = [&]() -> CanvasRef {
                if (seq.below(3) == 0)
                    return CanvasRef(1 + seq.below(lastId + 2));  // sometimes an id that names nothing
                return CanvasRef(seq.tag());
            };
            // Out of ten draws three create, three restack, and one each adds a tag, removes a tag
            // or deletes. The last clears everything only one time in eight, so the canvas has
            // time to fill up.
            switch (seq.below(10)) {
            case 0:
            case 1:
            case 2: {
                QStringList tags = seq.tags();
                // The fill matters: a hollow rectangle is hit on its outline only, and the check
                // at (5, 5) needs the interior to count. The canvas gets the list with its repeats
                // and has to drop them itself.
                lastId = canvas.createRectangle(0, 0, 10, 10, RectangleOptions().setFill(QStringLiteral("white")).setTags(tags));
                tags.removeDuplicates();
                model.order.push_back({lastId, tags});
                break;
            }
            case 3: {
                const CanvasRef r = ref();
                const QString t = seq.tag();
                canvas.addTag(r, t);
                model.addTag(r, t);
                break;
            }
            case 4: {
                const CanvasRef r = ref();
                const QString t = seq.tag();
                canvas.removeTag(r, t);
                model.removeTag(r, t);
                break;
            }
            case 5:
            case 6:
            case 7: {
                const CanvasRef r = ref();
                const bool toTop = seq.below(2);
                if (seq.below(2)) {
                    toTop ? canvas.raise(r) : canvas.lower(r);
                    model.restack(r, toTop, nullptr);
                } else {
                    const CanvasRef other = ref();
                    toTop ? canvas.raise(r, other) : canvas.lower(r, other);
                    model.restack(r, toTop, &other);
                }
                break;
            }
            case 8: {
                const CanvasRef r = ref();
                canvas.deleteItems(r);
                model.erase(r);
                break;
            }
            default:
                if (seq.below(8) == 0) {
                    canvas.deleteAll();
                    model.order.clear();
                }
                break;
            }
            expectSame(canvas, model, step);
            // Stops at the first mismatch; later steps would only repeat it.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(TaggedCanvasIndex, TagTextReusedAfterItsLastItemWasDeleted)
{
    TaggedCanvas canvas;
    const QString group = QStringLiteral("w3");
    const int first = canvas.createRectangle(0, 0, 10, 10, RectangleOptions().setTags({group}));
    // Deletes the only item with this tag. A later item with the same text must be found under it,
    // without the deleted one coming back.
    canvas.deleteItems(group);
    EXPECT_FALSE(canvas.exists(first));
    const int second = canvas.createRectangle(0, 0, 10, 10, RectangleOptions().setTags({group}));
    EXPECT_EQ(canvas.findWithTag(group), QList<int>{second});
    // The tag is emptied a second time, now by removal instead of deletion, and then filled again.
    canvas.removeTag(second, group);
    EXPECT_TRUE(canvas.findWithTag(group).isEmpty());
    canvas.addTag(second, group);
    // Asks with a separate literal of equal text, so the answer must depend on the characters and
    // not on the string object.
    EXPECT_EQ(canvas.findWithTag(QStringLiteral("w3")), QList<int>{second});
}

} // namespace
