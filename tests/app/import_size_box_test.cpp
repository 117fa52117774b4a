// The import's size box with real keys and clicks: it lists the imported layouts with their
// guessed sizes, a size chosen for an aspect reaches every layout of that aspect as one step, and
// Cancel or Escape adds nothing.
#include "formats/layout_package.hpp"
#include "support/main_window_session.hpp"
#include "support/test_language.hpp"
#include "ui/views/collection_actions.hpp"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <QUndoStack>

#include <functional>
#include <map>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;
using kiv::views::ImportSizeDialog;

namespace {

class ImportSizeBox : public MainWindowSession {
protected:
    // A 4K and a 720p layout (both come back as 1920 x 1080) and a 4:3 one (1024 x 768).
    QString hallPackage()
    {
        CustomLayoutList list;
        const std::pair<long long, long long> sizes[] = {{3840, 2160}, {1600, 1200}, {1280, 720}};
        long long n = 0;
        for (const auto &[w, h] : sizes) {
            ++n;
            CustomLayout record;
            record.name = kiv::core::customLayoutName(n);
            record.layout = kiv::core::LayoutData{
                CanvasSize{w, h}, std::vector<kiv::core::WindowRatio>{kiv::core::WindowRatio::list(0.25, 0, 0.5, 0.5)}};
            list.set(n, std::make_shared<const CustomLayout>(record));
        }
        const QString file = path("Hall.mvpak");
        QString error;
        EXPECT_TRUE(kiv::formats::exportLayoutPackage(list, {}, file, &error)) << error.toStdString();
        return file;
    }
    // Imports the hall package with `answer` run on the shown box.
    void importWith(std::function<void(ImportSizeDialog &)> answer)
    {
        ImportSizeDialog::setShownHook([this, answer](ImportSizeDialog &box) {
            ++shown;
            QTimer::singleShot(0, &box, [&box, answer] { answer(box); });
        });
        dialogs->answers.push_back(hallPackage());
        listButton("ButtonDataImport");
    }
    // The box's rows: layout name -> size text.
    static std::map<QString, QString> rowsOf(const ImportSizeDialog &box)
    {
        std::map<QString, QString> rows;
        for (int i = 0; i < box.layoutRows->topLevelItemCount(); ++i)
            rows[box.layoutRows->topLevelItem(i)->text(0)] = box.layoutRows->topLevelItem(i)->text(1);
        return rows;
    }
    CanvasSize sizeOf(long long n) const { return *tool->collection().layouts().find(n)->layout->canvasSize; }

    ScopedTestLanguage english{QStringLiteral("en")};
    int shown = 0;
};

} // namespace

TEST_F(ImportSizeBox, AChosenSizeReachesEveryLayoutOfItsAspectAsOneStep)
{
    load(twoLayouts());
    std::vector<QStringList> offered;
    std::map<QString, QString> before;
    std::map<QString, QString> after;
    importWith([&](ImportSizeDialog &box) {
        before = rowsOf(box);
        for (const auto &sizes : box.sizeBoxes) {
            QStringList items;
            for (int i = 0; i < sizes->count(); ++i)
                items << sizes->itemText(i);
            offered.push_back(items);
        }
        // The first box (16:9) has the focus; End picks its last size, 3840 x 2160.
        EXPECT_EQ(box.window()->focusWidget(), box.sizeBoxes[0].data());
        QTest::keyClick(box.sizeBoxes[0], Qt::Key_End);
        after = rowsOf(box);
        QTest::keyClick(box.sizeBoxes[0], Qt::Key_Return);
    });
    ASSERT_EQ(shown, 1);
    // Each layout under the name it gets, with the size the thumbnail gave it.
    EXPECT_EQ(before, (std::map<QString, QString>{{QStringLiteral("cmv003"), QStringLiteral("1920 x 1080")},
                                                  {QStringLiteral("cmv004"), QStringLiteral("1024 x 768")},
                                                  {QStringLiteral("cmv005"), QStringLiteral("1920 x 1080")}}));
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], (QStringList{QStringLiteral("1280x720(HD720)"), QStringLiteral("1366x768(FWXGA)"),
                                       QStringLiteral("1600x900(WXGA++)"), QStringLiteral("1920x1080(HD1080)"),
                                       QStringLiteral("2048x1152(QWXGA)"), QStringLiteral("2560x1440(WQHD)"),
                                       QStringLiteral("3840x2160(4K UHD)")}));
    EXPECT_EQ(offered[1], (QStringList{QStringLiteral("1024x768(XGA)"), QStringLiteral("1280x960(QuadVGA)"),
                                       QStringLiteral("1600x1200(UXGA)"), QStringLiteral("2048x1536(QXGA)")}));
    // The list follows the choice before OK.
    EXPECT_EQ(after[QStringLiteral("cmv003")], QStringLiteral("3840 x 2160"));
    EXPECT_EQ(after[QStringLiteral("cmv004")], QStringLiteral("1024 x 768"));

    ASSERT_EQ(tool->collection().layouts().size(), 5u);
    EXPECT_EQ(sizeOf(3), (CanvasSize{3840, 2160}));
    EXPECT_EQ(sizeOf(4), (CanvasSize{1024, 768}));
    EXPECT_EQ(sizeOf(5), (CanvasSize{3840, 2160}));
    EXPECT_EQ(tool->collection().layouts().find(3)->layout->window->at(0).v, (std::array<double, 4>{0.25, 0, 0.5, 0.5}));
    EXPECT_TRUE(messages.empty());
    // One undo takes the whole import back.
    tool->collectionUndoStack()->undo();
    EXPECT_EQ(tool->collection().layouts(), twoLayouts());
}

TEST_F(ImportSizeBox, EnterTakesTheGuessesAndCancelOrEscapeAddsNothing)
{
    const struct {
        const char *label;
        std::function<void(ImportSizeDialog &)> answer;
        bool added;
    } cases[] = {
        {"Enter on the size box", [](ImportSizeDialog &box) { QTest::keyClick(box.sizeBoxes[1], Qt::Key_Enter); }, true},
        {"Space on OK", [](ImportSizeDialog &box) { QTest::keyClick(box.buttonOk, Qt::Key_Space); }, true},
        {"Escape", [](ImportSizeDialog &box) {
             QTest::keyClick(box.sizeBoxes[0], Qt::Key_End);
             QTest::keyClick(box.sizeBoxes[0], Qt::Key_Escape);
         }, false},
        {"Return on Cancel", [](ImportSizeDialog &box) { QTest::keyClick(box.buttonCancel, Qt::Key_Return); }, false},
        {"a click on Cancel", [](ImportSizeDialog &box) { QTest::mouseClick(box.buttonCancel, Qt::LeftButton); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        answers = {BoxAnswer::No}; // opening asks about the import of the case before: No drops it
        load(twoLayouts());
        answers.clear();
        messages.clear();
        const int undoSteps = tool->collectionUndoStack()->count();
        shown = 0;
        importWith(c.answer);
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(messages.empty());
        if (c.added) {
            ASSERT_EQ(tool->collection().layouts().size(), 5u);
            EXPECT_EQ(sizeOf(3), (CanvasSize{1920, 1080}));
            EXPECT_EQ(sizeOf(4), (CanvasSize{1024, 768}));
        } else {
            EXPECT_EQ(tool->collection().layouts(), twoLayouts());
            EXPECT_EQ(tool->collectionUndoStack()->count(), undoSteps);
            EXPECT_FALSE(tool->hasUnsavedChanges());
        }
    }
}
