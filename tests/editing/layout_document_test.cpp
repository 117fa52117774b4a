// The layout document: opening a stored layout, the one selection, and edits as commands (do, undo,
// redo, merging a drag or a held key into one step, no step for an edit that changes nothing).
#include "editing/layout_document.hpp"

#include "core/editor_geometry.hpp"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kiv::core;
using kiv::editing::LayoutChange;
using kiv::editing::LayoutContent;
using kiv::editing::LayoutDocument;
using kiv::editing::MergeKind;

namespace {

// Builds a complete record with a tuple size. Tests for incomplete records start from this and
// remove one part.
CustomLayout record(long long w, long long h, std::vector<WindowRatio> windows)
{
    CustomLayout r;
    r.name = "cmv001";
    r.layout = LayoutData{CanvasSize{w, h, SeqForm::Tuple}, std::move(windows)};
    return r;
}

// Quarters, eighths and sixteenths are exact in binary, so the tests can compare left edges with
// == even after x + 0.25.
WindowRatio at(double x) { return WindowRatio::tuple(x, 0.0, x + 0.25, 0.5); }

// A document holding three windows told apart by their left edge (0, 0.25, 0.5).
class Document : public ::testing::Test {
protected:
    // Also called directly by the merge test to start over in each case, so it has to rebuild the
    // full state; open() clears the history and the selection.
    void SetUp() override
    {
        stored = record(1920, 1080, {at(0), at(0.25), at(0.5)});
        document.open(1, &stored);
    }

    // Reduces the layout to one number per window in list order, enough to see which window moved
    // or went missing.
    std::vector<double> leftEdges() const
    {
        std::vector<double> v;
        for (const auto &w : document.windows())
            v.push_back(w.x0());
        return v;
    }

    // Works on a copy, so the document stays as it is until the list goes through editWindows().
    WindowList movedFirst(double x) const
    {
        WindowList windows = document.windows();
        windows[0] = at(x);
        return windows;
    }

    // Declared before the document and so destroyed after it: the record passed to open() outlives
    // the document.
    CustomLayout stored;
    LayoutDocument document;
};

} // namespace

TEST(LayoutDocumentOpen, SizesAndReferenceRow)
{
    struct Case {
        long long w, h;
        std::optional<int> row;
    };
    // A size that matches no row, such as 1000 x 1000, is still used as the reference size; it
    // just has no row to show.
    const Case cases[] = {{1366, 768, 5}, {1920, 1080, 9}, {1000, 1000, std::nullopt}, {3840, 2160, 16}};
    for (const auto &c : cases) {
        LayoutDocument d;
        const CustomLayout r = record(c.w, c.h, {WindowRatio::list(0, 0, 0.5, 0.5)});
        const auto result = d.open(3, &r);
        EXPECT_TRUE(result.loaded);
        EXPECT_EQ(result.referenceRow, c.row) << c.w << "x" << c.h;
        EXPECT_EQ(d.referenceSize(), (CanvasSize{c.w, c.h, SeqForm::Tuple}));
        EXPECT_EQ(d.layoutNumber(), 3);
    }
}

TEST(LayoutDocumentOpen, IncompleteRecordsLoadNothing)
{
    // Each record lacks one thing: the layout, its size or its windows. The null pointer in the
    // array stands for no record at all.
    CustomLayout noLayout;
    noLayout.name = "cmv001";
    CustomLayout noSize = record(1024, 768, {WindowRatio::list(0, 0, 1, 1)});
    noSize.layout->canvasSize.reset();
    CustomLayout noWindow = record(1024, 768, {});
    noWindow.layout->window.reset();
    const CustomLayout full = record(1024, 768, {WindowRatio::list(0, 0, 1, 1)});
    const CustomLayout *records[] = {nullptr, &noLayout, &noSize, &noWindow};
    for (const CustomLayout *r : records) {
        LayoutDocument d;
        // Its size of 1024 x 768 differs from the default and it has a window, so anything left
        // over would show in the checks below.
        d.open(9, &full); // whatever was open before does not stay
        const auto result = d.open(4, r);
        EXPECT_FALSE(result.loaded);
        // The number is taken even though nothing was loaded, and the size falls back to 1920 x
        // 1080.
        EXPECT_EQ(d.layoutNumber(), 4);
        EXPECT_EQ(d.referenceSize(), (CanvasSize{1920, 1080, SeqForm::Tuple}));
        EXPECT_TRUE(d.windows().empty());
    }
}

TEST(LayoutDocumentOpen, CopiesAndNeverTouchesTheStoredRecord)
{
    WindowRatio whole = WindowRatio::list(0, 0, 1, 1);
    // Marks all four values as whole numbers, so the comparison after opening also covers these
    // marks.
    whole.wholeMask = 0b1111;
    std::vector<WindowRatio> windows{WindowRatio::tuple(0.5, 0.0, 1.0, 0.5), whole};
    // 38 more make 40 with the two above. Their right edges run from 0.1 to 0.47, so no two of
    // them are alike.
    for (int k = 0; k < 38; ++k) // more windows than New allows: all are taken
        windows.push_back(WindowRatio::list(0.0, 0.0, 0.1 + k / 100.0, 0.2));
    auto stored = std::make_shared<const CustomLayout>(record(1920, 1080, windows));
    // A copy by value, taken before opening, to compare with after the edit.
    const CustomLayout before = *stored;

    LayoutDocument d;
    d.open(1, stored.get());
    ASSERT_EQ(d.windowCount(), 40);
    EXPECT_EQ(d.windows(), windows); // forms and whole-number kinds kept
    WindowList edited = d.windows();
    // Removes the whole-number window; the next line then replaces the first one, so the edit
    // covers both a deletion and a change.
    edited.erase(edited.begin() + 1);
    edited[0] = WindowRatio::tuple(0, 0, 0.2, 0.2);
    d.editWindows(QStringLiteral("Edit"), edited, {});
    EXPECT_EQ(*stored, before);
    // One layer entry for each of the 39 windows that are left, so the record follows the edit.
    EXPECT_EQ(d.decisionRecord().windowLayer.size(), 39u);
}

TEST(LayoutDocumentOpen, SizeThatIsNotPositiveIsRefusedButWindowsLoad)
{
    LayoutDocument d;
    // A width of 0 cannot serve as a reference, but the windows are fractions and do not depend on
    // it. Loading therefore succeeds with the default size, and sizeRejected reports the
    // replacement.
    const CustomLayout r = record(0, 1080, {WindowRatio::list(0, 0, 0.5, 0.5)});
    const auto result = d.open(2, &r);
    EXPECT_TRUE(result.loaded);
    EXPECT_TRUE(result.sizeRejected);
    EXPECT_EQ(d.referenceSize(), (CanvasSize{1920, 1080, SeqForm::Tuple}));
    EXPECT_EQ(d.windowCount(), 1);
}

TEST(LayoutDocumentOpen, DecisionRecordIsADeepCopyInLayerOrder)
{
    LayoutDocument d;
    // Before anything is opened the record holds the default size and two empty lists.
    EXPECT_EQ(d.decisionRecord(), (DecisionRecord{{1920, 1080, SeqForm::Tuple}, {}, {}}));
    const CustomLayout r = record(2560, 1440, {WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::list(0.5, 0.5, 1, 1)});
    d.open(1, &r);
    DecisionRecord rec = d.decisionRecord();
    EXPECT_EQ(rec.resolSize, (CanvasSize{2560, 1440, SeqForm::Tuple}));
    EXPECT_EQ(rec.windowRatio, d.windows());
    // Layers are the positions in the window list, counted from 0.
    EXPECT_EQ(rec.windowLayer, (std::vector<int>{0, 1}));
    // Writes to the returned record; the check below would fail if it shared its windows with the
    // document.
    rec.windowRatio[0] = WindowRatio::tuple(0, 0, 1, 1);
    EXPECT_EQ(d.windows()[0], WindowRatio::list(0, 0, 0.5, 0.5));
}

TEST_F(Document, OpeningAndResettingEndTheHistoryAndTheSelection)
{
    document.setSelection({1});
    document.editWindows(QStringLiteral("Move window"), movedFirst(0.125), {1});
    // There has to be a step first, or the count of 0 after open() would say nothing.
    ASSERT_EQ(document.undoStack()->count(), 1);
    document.open(2, &stored);
    EXPECT_EQ(document.undoStack()->count(), 0);
    EXPECT_TRUE(document.selection().empty());
    document.setSelection({0, 2});
    document.editWindows(QStringLiteral("Move window"), movedFirst(0.125), {0});
    document.reset();
    EXPECT_EQ(document.undoStack()->count(), 0);
    EXPECT_TRUE(document.selection().empty());
    // Unlike open(), which sets a number, reset() leaves the document without one and with default
    // content.
    EXPECT_EQ(document.layoutNumber(), std::nullopt);
    EXPECT_EQ(document.content(), LayoutContent{});
}

TEST_F(Document, TheSelectionIsOrderedByFirstSelectedAndValidated)
{
    QSignalSpy spy(&document, &LayoutDocument::selectionChanged);
    // With three windows, 7 and -1 do not exist and the second 2 is a repeat, which leaves {2, 0}
    // in the order given.
    document.setSelection({2, 0, 2, 7, -1});
    EXPECT_EQ(document.selection(), (WindowSelection{2, 0}));
    EXPECT_TRUE(document.hasGroup());
    // There is a current window when exactly one is selected; a group has none.
    EXPECT_EQ(document.currentWindow(), std::nullopt);
    EXPECT_EQ(spy.count(), 1);
    document.setSelection({2, 0}); // the same: nothing to tell
    EXPECT_EQ(spy.count(), 1);
    document.setSelection({0, 2}); // the same windows, another first one: a change
    EXPECT_EQ(spy.count(), 2);
    document.setSelection({1});
    EXPECT_EQ(document.currentWindow(), 1);
    EXPECT_FALSE(document.hasGroup());
}

TEST_F(Document, AnEditIsAppliedByItsCommandAndUndoneWithItsSelection)
{
    document.setSelection({0});
    QSignalSpy changed(&document, &LayoutDocument::changed);
    ASSERT_TRUE(document.editWindows(QStringLiteral("Move window"), movedFirst(0.125), {0}));
    // Has to be an ASSERT, because takeFirst() below needs an entry in the list.
    ASSERT_EQ(changed.count(), 1);
    const auto change = changed.takeFirst().at(0).value<LayoutChange>();
    // The signal names the windows that changed, here index 0, so a view can update that one and
    // leave the rest.
    EXPECT_FALSE(change.touchesEverything());
    EXPECT_EQ(change.windows, (std::vector<int>{0}));
    EXPECT_EQ(leftEdges(), (std::vector<double>{0.125, 0.25, 0.5}));
    EXPECT_EQ(document.undoStack()->undoText(), QStringLiteral("Move window"));

    // Deleting: the selection goes, and comes back with the window on undo.
    ASSERT_TRUE(document.editWindows(QStringLiteral("Delete window"), {at(0.25), at(0.5)}, {}));
    EXPECT_TRUE(document.selection().empty());
    // Takes back the delete alone: the moved window returns at 0.125, not at its first place, and
    // is selected again as it was before the delete.
    document.undoStack()->undo();
    EXPECT_EQ(leftEdges(), (std::vector<double>{0.125, 0.25, 0.5}));
    EXPECT_EQ(document.selection(), (WindowSelection{0}));
    document.undoStack()->undo();
    EXPECT_EQ(leftEdges(), (std::vector<double>{0, 0.25, 0.5}));
    // Two redos replay the move and then the delete, and the selection ends up empty as it did
    // after the delete itself.
    document.undoStack()->redo();
    document.undoStack()->redo();
    EXPECT_EQ(leftEdges(), (std::vector<double>{0.25, 0.5}));
    EXPECT_TRUE(document.selection().empty());
}

TEST_F(Document, AnEditThatChangesNothingRecordsNothing)
{
    struct Case {
        const char *what;
        WindowList windows;
    };
    // The rectangles stay equal and the form alone differs, so this shows that the form does not
    // count as a change.
    WindowList relisted = document.windows();
    for (auto &w : relisted)
        w.form = SeqForm::List; // only how the file writes it
    const Case cases[] = {
        {"the same windows", document.windows()},
        {"the same rectangles in another file form", relisted},
    };
    for (const Case &c : cases) {
        // A return value of false means that no step was recorded, not that the call had no
        // effect.
        EXPECT_FALSE(document.editWindows(QStringLiteral("Edit"), c.windows, {1})) << c.what;
        EXPECT_EQ(document.undoStack()->count(), 0) << c.what;
        // The selection it asked for is taken all the same.
        EXPECT_EQ(document.selection(), (WindowSelection{1})) << c.what;
    }
    LayoutContent sameSize = document.content();
    // The same rule holds for edit(), which takes the whole content and not just the windows.
    EXPECT_FALSE(document.edit(QStringLiteral("Reference resolution"), sameSize, {}));
    EXPECT_EQ(document.undoStack()->count(), 0);
}

TEST_F(Document, ADragOrAHeldKeyIsOneStepUntilTheRunBreaks)
{
    // The field steps is the expected undo count after two edits. They merge when both have the
    // same kind, that kind is not Separate, and breakMerge() was not called in between.
    struct Case {
        const char *what;
        MergeKind first, second;
        bool breakBetween;
        int steps;
    };
    const Case cases[] = {
        {"two drag steps", MergeKind::Gesture, MergeKind::Gesture, false, 1},
        {"a held arrow key", MergeKind::KeyMove, MergeKind::KeyMove, false, 1},
        {"a key pressed again", MergeKind::KeyMove, MergeKind::KeyMove, true, 2},
        {"a move key, then a resize key", MergeKind::KeyMove, MergeKind::KeyResize, false, 2},
        {"two separate edits", MergeKind::Separate, MergeKind::Separate, false, 2},
    };
    for (const Case &c : cases) {
        // Reopening puts the first window back at 0 and empties the stack, so the steps of one
        // case do not count in the next.
        SetUp();
        // Ends any run still open from the case before, so the first edit starts its own step.
        document.breakMerge();
        document.editWindows(QStringLiteral("First"), movedFirst(0.0625), {0}, c.first);
        if (c.breakBetween)
            document.breakMerge();
        document.editWindows(QStringLiteral("Second"), movedFirst(0.125), {0}, c.second);
        EXPECT_EQ(document.undoStack()->count(), c.steps) << c.what;
        // One undo of a merged step goes back to where the run began.
        document.undoStack()->undo();
        // A merged step goes back past both edits to 0. With two steps, undo takes back the second
        // and leaves the first at 0.0625.
        EXPECT_EQ(document.windows()[0].x0(), c.steps == 1 ? 0.0 : 0.0625) << c.what;
        // The merged step keeps the text of its first edit.
        EXPECT_EQ(document.undoStack()->redoText(), c.steps == 1 ? QStringLiteral("First") : QStringLiteral("Second"))
            << c.what;
    }
}

TEST_F(Document, ADragBackToWhereItBeganLeavesNoStep)
{
    document.breakMerge();
    document.editWindows(QStringLiteral("Move window"), movedFirst(0.125), {0}, MergeKind::Gesture);
    // Merges into the step above, whose start and end are now the same. A step that does nothing
    // is dropped, so the user has no empty undo.
    document.editWindows(QStringLiteral("Move window"), movedFirst(0.0), {0}, MergeKind::Gesture);
    EXPECT_EQ(document.undoStack()->count(), 0);
    EXPECT_EQ(leftEdges(), (std::vector<double>{0, 0.25, 0.5}));
    // With the step gone the stack is back at the state it had after opening, so the layout does
    // not count as changed.
    EXPECT_TRUE(document.undoStack()->isClean());
}

TEST_F(Document, AReferenceSizeEditKeepsTheFractionsAndTellsTheViews)
{
    QSignalSpy changed(&document, &LayoutDocument::changed);
    // Starts from the present content and changes the size alone, so the windows go back in
    // unaltered.
    LayoutContent after = document.content();
    after.referenceSize = CanvasSize{1024, 768, SeqForm::Tuple};
    ASSERT_TRUE(document.edit(QStringLiteral("Reference resolution"), after, {}));
    // The change has its own flag for the size. Views need it because pixel numbers depend on the
    // size even when the fractions stay the same.
    EXPECT_TRUE(changed.takeLast().at(0).value<LayoutChange>().referenceSize);
    EXPECT_EQ(leftEdges(), (std::vector<double>{0, 0.25, 0.5}));
    const OutFrame frame = fitMonitorFrame(1700, 1000, 1024, 768);
    // The casts make this a floating-point division, and 0.01 allows for a frame that is not
    // exactly 1024 / 768 = 4 / 3.
    EXPECT_NEAR(double(frame.w()) / double(frame.h()), 4.0 / 3, 0.01);
    // The size belongs to the undoable content just as the windows do, so undo restores it.
    document.undoStack()->undo();
    EXPECT_EQ(document.referenceSize(), (CanvasSize{1920, 1080, SeqForm::Tuple}));
}
