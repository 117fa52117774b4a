// The sheet's print preview: landscape paper from the start and throughout, the per-page choice
// repaginates, "Export PDF…" writes the file or shows the error box and keeps the earlier one, and
// the tool bar shows every action, each named, on a 1280-pixel screen.
#include "ui/print/sheet_print_preview.hpp"
#include "support/pdf_read.hpp"
#include "support/widget_checks.hpp"

#include "formats/file_io.hpp"
#include "platform/file_dialog_service.hpp"
#include "ui/framework/message_box.hpp"
#include "support/message_box_answers.hpp"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kiv;

namespace {

// Five layouts make the page counts tell the choices apart: one a page gives 5 pages, four a page
// gives 2, the second holding one layout.
print::SheetSource fiveLayouts()
{
    print::SheetSource source;
    for (long long n = 1; n <= 5; ++n)
        source.entries.push_back({n, core::customLayoutName(n), {1920, 1080, core::SeqForm::Tuple},
                                  {core::WindowRatio::list(0, 0, 0.5, 0.5)}, {}});
    // The export test looks for this name in the text of the PDF.
    source.fileName = QStringLiteral("site.mvdata");
    return source;
}

// Fixture that replaces two things that would wait for a user: the file dialog, by a scripted
// service, and the message box, by a hook that answers it.
class SheetPrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Tests push the paths to be "chosen" into `answers` and read the requests back from
        // `asked`. Both are reached through this shared pointer.
        dialogs = std::make_shared<platform::ScriptedFileDialogService>();
        platform::setFileDialogService(dialogs);
        // Records the text and then has the box answered with OK; an error box left open would
        // block the export that shows it.
        ui::MessageBoxDialog::setShownHook([this](ui::MessageBoxDialog &box) {
            messages.push_back(box.message());
            answerBoxLater(box, BoxAnswer::Ok);
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it must go before the fixture does.
        ui::MessageBoxDialog::setShownHook({});
        platform::setFileDialogService(nullptr);
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::ScriptedFileDialogService> dialogs;
    std::vector<QString> messages;
};

} // namespace

TEST_F(SheetPrintPreviewTest, PerPageChoiceRepaginatesThePreview)
{
    print::SheetPrintPreview preview(nullptr, fiveLayouts());
    // Checked before any other call, so this is the state the constructor sets up.
    EXPECT_EQ(preview.printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(preview.printer().fullPage());
    auto *widget = preview.dialog()->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(preview.perPageBox(), nullptr);
    // The dialog is not shown in this test, so the pages are generated explicitly before they are
    // counted.
    widget->updatePreview();
    EXPECT_EQ(widget->pageCount(), 5);
    preview.perPageBox()->setCurrentIndex(1);
    EXPECT_EQ(preview.perPage(), core::SheetPerPage::Four);
    // There is no updatePreview() this time: changing the choice must repaginate by itself.
    EXPECT_EQ(widget->pageCount(), 2);
}

TEST_F(SheetPrintPreviewTest, ExportWritesThePdfWithTheChosenPages)
{
    print::SheetPrintPreview preview(nullptr, fiveLayouts());
    preview.setPerPage(core::SheetPerPage::Four);
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    // Queued before the trigger, because the export asks for its path while the action runs.
    dialogs->answers.push_back(path);
    ASSERT_NE(preview.exportAction(), nullptr);
    preview.exportAction()->trigger();
    // Fatal, since the next lines read the first request.
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].kind, platform::FileDialogRequest::Kind::Save);
    EXPECT_EQ(dialogs->asked[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_TRUE(messages.empty());
    // The line feed in the pattern makes 2 the whole number, so 20 pages would not match.
    EXPECT_TRUE(pdfInfo(path).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = pdfText(path);
    // A single arg() fills both places of %1: n = 3 looks for "レイアウト 3: cmv003".
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(text.contains(QString::fromUtf8("レイアウト %1: cmv00%1").arg(n))) << n;
    EXPECT_TRUE(text.contains(QStringLiteral("site.mvdata")));
}

TEST_F(SheetPrintPreviewTest, ARefusedPathShowsTheErrorBoxAndKeepsTheEarlierFile)
{
    print::SheetPrintPreview preview(nullptr, fiveLayouts());
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    dialogs->answers.push_back(path);
    ASSERT_TRUE(preview.exportPdf());
    // The bytes of a successful export, kept to compare with after the failed ones.
    const auto before = formats::readWholeFile(path.toStdString(), INT64_MAX, nullptr);

    // Cancelled: nothing asked of the user beyond the dialog, nothing written.
    dialogs->answers.push_back(QString());
    EXPECT_FALSE(preview.exportPdf());
    EXPECT_TRUE(messages.empty());

    // A directory already has the chosen name, so no file can be written there, whatever the
    // user's permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.pdf")));
    dialogs->answers.push_back(dir.filePath(QStringLiteral("taken.pdf")));
    // Another page count makes new output differ from the earlier file, so a stray write to it
    // would show in the last check.
    preview.setPerPage(core::SheetPerPage::Four);
    EXPECT_FALSE(preview.exportPdf());
    // One message in total: the cancelled export before added none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("PDF を書き込めませんでした。"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("taken.pdf")));
    EXPECT_EQ(formats::readWholeFile(path.toStdString(), INT64_MAX, nullptr), before);
}


namespace {

// The pages may run on down (five layouts, one a page); nothing else scrolls.
const test::WidgetCheckOptions kPagesScrollDown{{{QStringLiteral("SheetPages"), Qt::Vertical}}};

// Shows the dialog and brings its layout to rest, so that the checks measure final positions.
void showWhole(QWidget *dialog)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Pending layout requests are delivered first; the events they cause are then handled by the
    // next call.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

} // namespace

TEST_F(SheetPrintPreviewTest, EveryActionShowsNamedAt1280)
{
    print::SheetPrintPreview preview(nullptr, fiveLayouts());
    QDialog *dialog = preview.dialog();
    dialog->resize(1280, 660);
    showWhole(dialog);
    // Both lists are joined so that one failure reports fitting and accessibility faults together.
    const QStringList faults = test::fitFaults(dialog, kPagesScrollDown) + test::accessibilityFaults(dialog);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // Null if the action is not in the tool bar, which the next line catches.
    const QWidget *exportButton = dialog->findChild<QToolBar *>()->widgetForAction(preview.exportAction());
    ASSERT_NE(exportButton, nullptr);
    EXPECT_TRUE(exportButton->isVisible());
    EXPECT_TRUE(preview.perPageBox()->isVisible());
    // A tooltip on every button, not only on those that show just an icon.
    for (QToolButton *button : dialog->findChild<QToolBar *>()->findChildren<QToolButton *>()) {
        // A tool bar keeps a button of its own for actions that do not fit; it is hidden while
        // there is room and needs no name then.
        if (!button->isVisible())
            continue;
        const QString name = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << button->toolTip().toStdString();
        EXPECT_FALSE(button->toolTip().isEmpty()) << name.toStdString();
    }
}

// Opened on a laptop's screen less its panel, the preview is wide enough for its whole tool bar
// and stays inside the free area.
TEST_F(SheetPrintPreviewTest, OpensWithTheWholeToolBarOnSmallScreens)
{
    // The second area starts at y = 40, so a dialog of the right size placed at the screen's
    // origin would still fail.
    for (const QRect area : {QRect(0, 0, 1280, 680), QRect(0, 40, 1366, 728), QRect(0, 0, 1024, 728)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(area.width()).arg(area.height()).toStdString());
        print::SheetPrintPreview preview(nullptr, fiveLayouts());
        // The area is passed in, so the test does not depend on the real screen. It is applied
        // before showing, as when the preview opens.
        preview.fitToScreen(area);
        showWhole(preview.dialog());
        EXPECT_TRUE(area.contains(preview.dialog()->geometry())) << preview.dialog()->geometry().width();
        const QStringList faults = test::hiddenToolBarActionFaults(preview.dialog());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The sheet knows landscape paper only: no button of the tool bar turns the pages upright.
TEST_F(SheetPrintPreviewTest, NoToolBarButtonTurnsThePaperUpright)
{
    print::SheetPrintPreview preview(nullptr, fiveLayouts());
    auto *pages = preview.dialog()->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(pages, nullptr);
    for (QAction *action : preview.dialog()->findChild<QToolBar *>()->actions()) {
        if (!action->isCheckable())
            continue;
        // The actions run one after another on the same preview, so each starts from the state the
        // earlier ones left.
        action->trigger();
        // The preview widget and the printer are asked separately, because the pages on screen and
        // the exported paper must both stay landscape.
        EXPECT_EQ(pages->orientation(), QPageLayout::Landscape) << action->text().toStdString();
        EXPECT_EQ(preview.printer().pageLayout().orientation(), QPageLayout::Landscape) << action->text().toStdString();
    }
}
