// The collection document: a change of the layouts is one step whose redo puts it in place, the view
// a step asks for is shown once, and a change that leaves the layouts as they were records nothing.
#include "editing/collection_document.hpp"

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

using namespace kiv::core;
using kiv::editing::CollectionDocument;

namespace {

CustomLayoutList layouts(int count)
{
    CustomLayoutList list;
    for (long long n = 1; n <= count; ++n) {
        CustomLayout record;
        record.name = customLayoutName(n);
        record.layout = LayoutData{CanvasSize{}, std::vector<WindowRatio>{WindowRatio::list(0, 0, 1, 1)}};
        list.set(n, std::make_shared<const CustomLayout>(record));
    }
    return list;
}

} // namespace

TEST(CollectionDocument, AnEditIsOneStepThatUndoAndRedoPutInPlace)
{
    qRegisterMetaType<CollectionStep>();
    CollectionDocument document;
    document.run([](LayoutCollection &c) { return c.replaceCollection(layouts(2)); });
    document.collection().setSelection({2});
    QSignalSpy steps(&document, &CollectionDocument::stepTaken);

    document.edit(QStringLiteral("Copy layout"), [](LayoutCollection &c) { return c.copySelected(); });
    ASSERT_EQ(document.collection().layouts().size(), 3u);
    EXPECT_EQ(document.undoStack()->count(), 1);
    EXPECT_EQ(document.undoStack()->undoText(), QStringLiteral("Copy layout"));
    // The command's redo drew the list; nothing else was asked for.
    EXPECT_GE(steps.count(), 1);

    document.undoStack()->undo();
    EXPECT_EQ(document.collection().layouts().size(), 2u);
    EXPECT_EQ(document.collection().selection(), (std::vector<long long>{2}));
    document.undoStack()->redo();
    EXPECT_EQ(document.collection().layouts().size(), 3u);
}

TEST(CollectionDocument, AChangeThatLeavesTheLayoutsRecordsNothingButIsShown)
{
    CollectionDocument document;
    QSignalSpy steps(&document, &CollectionDocument::stepTaken);
    // Nothing selected: Copy and Delete change nothing.
    document.run([](LayoutCollection &c) { return c.replaceCollection(layouts(1)); });
    const int shownBefore = int(steps.count());
    document.edit(QStringLiteral("Delete layout"), [](LayoutCollection &c) { return c.deleteSelected(); });
    EXPECT_EQ(document.undoStack()->count(), 0);
    EXPECT_EQ(document.collection().layouts().size(), 1u);
    EXPECT_EQ(steps.count(), shownBefore + 1);
}

TEST(CollectionDocument, TheViewAStepAsksForIsShownOnceNotOnRedo)
{
    CollectionDocument document;
    document.run([](LayoutCollection &c) { return c.replaceCollection(layouts(1)); });
    document.run([](LayoutCollection &c) { return c.newLayout(); });
    DecisionRecord record;
    record.windowRatio = {WindowRatio::list(0, 0, 0.5, 0.5)};
    record.windowLayer = {0};
    std::vector<CollectionStep::View> views;
    QObject::connect(&document, &CollectionDocument::stepTaken,
                     [&](const CollectionStep &step) { views.push_back(step.view); });
    document.edit(QStringLiteral("Add layout"), [&](LayoutCollection &c) { return c.decision(&record); });
    ASSERT_EQ(document.collection().layouts().size(), 2u);
    EXPECT_EQ(std::count(views.begin(), views.end(), CollectionStep::View::List), 1);
    views.clear();
    document.undoStack()->undo();
    document.undoStack()->redo();
    EXPECT_EQ(std::count(views.begin(), views.end(), CollectionStep::View::List), 0);
    EXPECT_EQ(document.collection().layouts().size(), 2u);
}
