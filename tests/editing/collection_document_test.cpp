// The collection document: a change of the layouts is one step whose redo puts it in place, a change
// that leaves the layouts as they were records nothing, and opening a file starts afresh: its paths,
// a clean state and an empty history that undo cannot cross.
#include "editing/collection_document.hpp"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kiv::core;
using kiv::editing::CollectionDocument;
using kiv::editing::CollectionFile;

namespace {

// Numbers the layouts from 1 to count, and the tests select them by these numbers. A count of 0
// gives an empty list.
CustomLayoutList layouts(int count)
{
    CustomLayoutList list;
    for (long long n = 1; n <= count; ++n) {
        CustomLayout record;
        record.name = customLayoutName(n);
        record.layout = LayoutData{CanvasSize{}, std::vector<WindowRatio>{WindowRatio::list(0, 0, 1, 1)}};
        // The list holds pointers to const records, so a stored layout is replaced by setting
        // another record, not changed in place.
        list.set(n, std::make_shared<const CustomLayout>(record));
    }
    return list;
}

// Paths for the tests to compare; the layouts are handed to open() separately.
const CollectionFile kLobby{QStringLiteral("/site/lobby.mvdata"), QStringLiteral("/site/lobby.mvpak")};

} // namespace

TEST(CollectionDocument, AnEditIsOneStepThatUndoAndRedoPutInPlace)
{
    CollectionDocument document;
    document.open(layouts(2), {});
    document.select({2});
    // Attached after open() and select(), so it counts the signals of the edit alone.
    QSignalSpy listed(&document, &CollectionDocument::listChanged);

    document.copySelected();
    ASSERT_EQ(document.layouts().size(), 3u);
    EXPECT_EQ(document.undoStack()->count(), 1);
    EXPECT_EQ(document.undoStack()->undoText(), QString::fromUtf8("レイアウトのコピー"));
    // QUndoStack::push calls redo() at once. If copySelected() also changed the list or signalled
    // by itself, this count would be 2.
    EXPECT_EQ(listed.count(), 1); // the command's redo listed the cards once

    document.undoStack()->undo();
    EXPECT_EQ(document.layouts().size(), 2u);
    // Undo brings back the selection from before the copy along with the layouts.
    EXPECT_EQ(document.selection(), (std::vector<long long>{2}));
    document.undoStack()->redo();
    EXPECT_EQ(document.layouts().size(), 3u);
}

TEST(CollectionDocument, AChangeThatLeavesTheLayoutsRecordsNothingButIsShown)
{
    CollectionDocument document;
    QSignalSpy listed(&document, &CollectionDocument::listChanged);
    // Nothing selected: Copy and Delete change nothing.
    document.open(layouts(1), {});
    // Opening may signal too, so the check below counts from here.
    const int shownBefore = int(listed.count());
    document.deleteSelected();
    document.copySelected();
    EXPECT_EQ(document.undoStack()->count(), 0);
    EXPECT_EQ(document.layouts().size(), 1u);
    // One signal for each of the two calls, although neither left an undo step.
    EXPECT_EQ(listed.count(), shownBefore + 2);
}

TEST(CollectionDocument, ADecisionIsNamedForWhatItDid)
{
    CollectionDocument document;
    document.open(layouts(1), {});
    // Puts the document into the state where the next decision adds a layout instead of changing a
    // selected one.
    ASSERT_TRUE(document.startNewLayout());
    DecisionRecord record;
    record.windowRatio = {WindowRatio::list(0, 0, 0.5, 0.5)};
    // One layer entry per window: index 0 for the single ratio above.
    record.windowLayer = {0};
    document.decide(record);
    ASSERT_EQ(document.layouts().size(), 2u);
    EXPECT_EQ(document.undoStack()->undoText(), QString::fromUtf8("レイアウトの追加"));
    // The decision used up the new-layout state, so the next one applies to the selection.
    EXPECT_FALSE(document.makingNewLayout());

    document.select({1});
    document.decide(record);
    EXPECT_EQ(document.undoStack()->undoText(), QString::fromUtf8("レイアウトの変更"));
    // The first undo takes back the change and the second the addition, which leaves the layout
    // that was opened.
    document.undoStack()->undo();
    document.undoStack()->undo();
    EXPECT_EQ(document.layouts().size(), 1u);
}

TEST(CollectionDocument, OpeningStartsAfreshWithTheFilesPathsAndNoHistory)
{
    CollectionDocument document;
    document.open(layouts(1), kLobby);
    document.select({1});
    document.copySelected();
    // Makes sure there is unsaved work and a step to undo; without them the checks after the
    // second open() would prove nothing.
    ASSERT_TRUE(document.isModified());
    // Created after the first open(), so the count of 1 belongs to the second.
    QSignalSpy files(&document, &CollectionDocument::fileChanged);

    // The second path is empty here, so the equality check below also shows that the old one was
    // not kept.
    const CollectionFile stage{QStringLiteral("/site/stage.mvdata"), QString()};
    document.open(layouts(3), stage);
    EXPECT_EQ(files.count(), 1);
    EXPECT_EQ(document.file(), stage);
    EXPECT_EQ(document.fileName(), QStringLiteral("stage.mvdata"));
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.undoStack()->count(), 0);
    EXPECT_FALSE(document.undoStack()->canUndo()) << "undo never leads back into another file";
    EXPECT_TRUE(document.selection().empty());
}

TEST(CollectionDocument, UndoAndRedoNeverChangeTheFile)
{
    CollectionDocument document;
    document.open(layouts(2), kLobby);
    document.select({1});
    document.deleteSelected();
    const CollectionFile savedAs{QStringLiteral("/other/copy.mvdata"), QStringLiteral("/other/copy.mvpak")};
    // Takes over the new paths and makes the present place in the history, after the delete, the
    // clean one.
    document.markSaved(savedAs);
    EXPECT_FALSE(document.isModified());
    document.undoStack()->undo();
    EXPECT_TRUE(document.isModified());
    // Paths are not part of a step: undoing an edit made before the save does not bring back the
    // earlier file.
    EXPECT_EQ(document.file(), savedAs);
    document.undoStack()->redo();
    EXPECT_FALSE(document.isModified()) << "back at the saved state";
    EXPECT_EQ(document.file(), savedAs);
}

TEST(CollectionDocument, ARestoredCollectionIsUnsavedWorkWithItsFile)
{
    CollectionDocument document;
    // Must exist before open(), because the signal is expected during that call.
    QSignalSpy modified(&document, &CollectionDocument::modifiedChanged);
    document.open(layouts(2), kLobby, /*saved=*/false);
    // Modified without any edit, since saved is false; markSaved() below is what ends this state.
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.file(), kLobby);
    // At least one signal is required, and the exact number is left open.
    EXPECT_GE(modified.count(), 1);
    document.markSaved(kLobby);
    EXPECT_FALSE(document.isModified());
}

TEST(CollectionDocument, AnEmptyCollectionIsNeverUnsaved)
{
    CollectionDocument document;
    document.open(layouts(1), {});
    document.select({1});
    document.deleteSelected();
    EXPECT_TRUE(document.layouts().empty());
    // The delete is on the stack, so this answer cannot come from the stack's clean state alone:
    // an empty collection counts as having nothing to save. The step remains, and undo can bring
    // the layout back.
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(document.undoStack()->canUndo());
}

TEST(CollectionDocument, TheSelectionIsShownNotRecorded)
{
    CollectionDocument document;
    document.open(layouts(3), {});
    QSignalSpy selection(&document, &CollectionDocument::selectionChanged);
    // The order is part of the selection and is kept as given, not sorted by number.
    document.select({3, 1});
    document.select({3, 1}); // the same again tells nothing
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(document.undoStack()->count(), 0);
    EXPECT_EQ(document.selection(), (std::vector<long long>{3, 1}));
}
