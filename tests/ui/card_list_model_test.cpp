// The card model over the collection document: rows and roles follow every change of the document
// (checked by Qt's own model tester), and the selection model keeps the document's selection.
#include "editing/collection_document.hpp"
#include "ui/views/card_list_model.hpp"
#include "ui/views/card_selection_model.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSize>

#include <gtest/gtest.h>

using namespace kiv::core;
using kiv::editing::CollectionDocument;
using kiv::views::CardListModel;
using kiv::views::CardSelectionModel;

namespace {

CustomLayoutPtr record(long long number, std::vector<WindowRatio> windows, CanvasSize size = {})
{
    auto r = std::make_shared<CustomLayout>();
    r->name = customLayoutName(number);
    r->layout = LayoutData{size, std::move(windows)};
    return r;
}

// Layout 1: two windows, one hiding the other (an error); layout 2: one window at 1280 x 1024;
// layout 3: a repeat of layout 2 (a duplicate).
CustomLayoutList sample()
{
    CustomLayoutList list;
    list.set(1, record(1, {WindowRatio::list(0, 0, 1, 1), WindowRatio::list(0.25, 0.25, 0.5, 0.5)}));
    list.set(2, record(2, {WindowRatio::list(0, 0, 0.5, 0.5)}, {1280, 1024, SeqForm::Tuple}));
    list.set(3, record(3, {WindowRatio::list(0, 0, 0.5, 0.5)}, {1280, 1024, SeqForm::Tuple}));
    return list;
}

QVariant roleOf(const CardListModel &model, int row, int role) { return model.index(row).data(role); }

} // namespace

TEST(CardListModel, RowsFollowEveryChangeOfTheDocument)
{
    CollectionDocument document;
    CardListModel model(document, SourceAspect::Wide16x9);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);

    document.open(sample(), {});
    EXPECT_EQ(model.rowCount(), 3);
    document.select({2});
    document.copySelected();
    EXPECT_EQ(model.rowCount(), 4);
    document.setDivisionFilter("2");
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(roleOf(model, 0, CardListModel::LayoutNumberRole).toLongLong(), 1);
    document.setDivisionFilter("");
    document.setNameFilter("4");
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(roleOf(model, 0, CardListModel::NameRole).toString(), QStringLiteral("cmv004"));
    document.setNameFilter("");
    document.undoStack()->undo();
    EXPECT_EQ(model.rowCount(), 3);
    document.select({1});
    document.deleteSelected();
    EXPECT_EQ(model.rowCount(), 2);
}

TEST(CardListModel, RolesSayWhatTheCardShows)
{
    CollectionDocument document;
    CardListModel model(document, SourceAspect::Wide16x9);
    document.open(sample(), {});
    const struct {
        int row;
        long long number;
        const char *name;
        QSize size;
        long long windows;
        int errors;
        const char *accessible;
    } cases[] = {
        {0, 1, "cmv001", QSize(1920, 1080), 2, 1, "レイアウト 1: cmv001, 1920 \u00d7 1080, ウィンドウ 2 個"},
        {1, 2, "cmv002", QSize(1280, 1024), 1, 0, "レイアウト 2: cmv002, 1280 \u00d7 1024, ウィンドウ 1 個"},
        {2, 3, "cmv003", QSize(1280, 1024), 1, 0, "レイアウト 3: cmv003, 1280 \u00d7 1024, ウィンドウ 1 個"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(roleOf(model, c.row, CardListModel::CardNumberRole).toLongLong(), c.row + 1);
        EXPECT_EQ(roleOf(model, c.row, CardListModel::LayoutNumberRole).toLongLong(), c.number);
        EXPECT_EQ(roleOf(model, c.row, CardListModel::NameRole).toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(roleOf(model, c.row, CardListModel::CanvasSizeRole).toSize(), c.size);
        EXPECT_EQ(roleOf(model, c.row, CardListModel::WindowCountRole).toLongLong(), c.windows);
        EXPECT_EQ(roleOf(model, c.row, CardListModel::ErrorCountRole).toInt(), c.errors);
        EXPECT_EQ(roleOf(model, c.row, Qt::AccessibleTextRole).toString(), QString::fromUtf8(c.accessible));
        EXPECT_FALSE(roleOf(model, c.row, Qt::DisplayRole).toString().isEmpty());
    }
    // The duplicate is told on the later layout only.
    const auto notes = [&](int row) {
        return roleOf(model, row, CardListModel::WarningCountRole).toInt() + roleOf(model, row, CardListModel::NoteCountRole).toInt();
    };
    EXPECT_GT(notes(2), notes(1));
}

TEST(CardListModel, AnotherSourceAspectChangesTheFindingsInPlace)
{
    CollectionDocument document;
    CardListModel model(document, SourceAspect::Free);
    document.open(sample(), {});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const int before = roleOf(model, 1, CardListModel::WarningCountRole).toInt() +
                       roleOf(model, 1, CardListModel::NoteCountRole).toInt();
    model.setSourceAspect(SourceAspect::Wide16x9); // a 640 x 512 window is not 16:9
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    const int after = roleOf(model, 1, CardListModel::WarningCountRole).toInt() +
                      roleOf(model, 1, CardListModel::NoteCountRole).toInt();
    EXPECT_GT(after, before);
}

TEST(CardSelectionModel, KeepsTheDocumentsSelectionBothWays)
{
    CollectionDocument document;
    CardListModel model(document, SourceAspect::Wide16x9);
    CardSelectionModel selection(model, document);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    document.open(sample(), {});

    // From a click or a key: the order picked is kept, the last one is current.
    selection.selectCards({3, 1});
    EXPECT_EQ(document.selection(), (std::vector<long long>{3, 1}));
    EXPECT_TRUE(selection.isRowSelected(0));
    EXPECT_FALSE(selection.isRowSelected(1));
    EXPECT_TRUE(selection.isRowSelected(2));
    EXPECT_EQ(selection.currentIndex().row(), 0);

    // From the item API (assistive technology): cards kept keep their order, new ones follow.
    selection.select(model.index(1), QItemSelectionModel::Select);
    EXPECT_EQ(document.selection(), (std::vector<long long>{3, 1, 2}));
    selection.select(model.index(2), QItemSelectionModel::Deselect);
    EXPECT_EQ(document.selection(), (std::vector<long long>{1, 2}));

    // Undo puts the selection back, and the selection model shows it.
    document.select({3}); // the last card: once deleted it is no longer drawn, nor selected
    document.deleteSelected();
    EXPECT_TRUE(document.selection().empty());
    EXPECT_TRUE(selection.selectedRows().isEmpty());
    document.undoStack()->undo();
    EXPECT_EQ(document.selection(), (std::vector<long long>{3}));
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(selection.selectedRows().front().row(), 2);

    // A filter that hides a selected card drops it from both.
    document.select({1, 3});
    document.setDivisionFilter("2");
    EXPECT_EQ(document.selection(), (std::vector<long long>{1}));
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(selection.selectedRows().front().row(), 0);
}
