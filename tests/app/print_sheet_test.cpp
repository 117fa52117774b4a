// Printing from the card list: the preview opens from the button and from the print key, shows
// only the layouts the filter lists, and its export names the collection's file in the header.
#include "support/main_window_session.hpp"
#include "support/pdf_read.hpp"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

#include <functional>

using namespace kiv;

namespace {

// cmv001 and cmv003 with two windows, cmv002 and cmv004 with four.
core::CustomLayoutList twoAndFour()
{
    core::CustomLayoutList list;
    for (long long n = 1; n <= 4; ++n) {
        std::vector<core::WindowRatio> ws{cells(0, 0, 20, 20), cells(20, 0, 40, 20)};
        // Even numbers get two more windows below the first pair, so cmv002 and cmv004 can be told
        // apart by their window count.
        if (n % 2 == 0) {
            ws.push_back(cells(0, 20, 20, 40));
            ws.push_back(cells(20, 20, 40, 40));
        }
        list.set(n, std::make_shared<const core::CustomLayout>(
                        core::CustomLayout{core::customLayoutName(n), core::LayoutData{core::CanvasSize{}, ws}}));
    }
    return list;
}

class PrintSheet : public MainWindowSession {
protected:
    // Runs `inside` once the preview is open, then closes it; returns when the command has ended.
    void withPreview(const std::function<void()> &open, const std::function<void(QPrintPreviewDialog &)> &inside)
    {
        bool seen = false;
        // Has to be queued before open(), which does not return while the preview is up. The timer
        // then fires from the dialog's own event loop, where the dialog can be found among the
        // top-level widgets.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<QPrintPreviewDialog *>(w);
                if (d && d->isVisible()) {
                    seen = true;
                    inside(*d);
                    // Ends the dialog's loop so that open() can return. An ASSERT that fails in
                    // `inside` leaves only that callback, so this line is still reached and the
                    // test does not hang.
                    d->reject();
                }
            }
        });
        open();
        EXPECT_TRUE(seen) << "no preview opened";
    }

    // Finds the export action by its exact label, ellipsis included, in the preview's toolbar;
    // returns null when no label matches.
    static QAction *exportAction(QPrintPreviewDialog &d)
    {
        for (QAction *a : d.findChild<QToolBar *>()->actions())
            if (a->text() == QString::fromUtf8("PDF 出力…"))
                return a;
        return nullptr;
    }
};

} // namespace

TEST_F(PrintSheet, PreviewFollowsTheFilterAndExportNamesTheFile)
{
    load(twoAndFour(), "site.mvdata");
    // The filter goes by number of windows, so "4" keeps cmv002 and cmv004 and leaves out the two
    // layouts with two windows.
    tool->filterByDivision("4");
    ASSERT_EQ(tool->collection().listed().size(), 2u);

    const QString pdf = path("handover.pdf");
    withPreview([this] { listButton("ButtonDataPrint"); },
                [&](QPrintPreviewDialog &d) {
                    auto *preview = d.findChild<QPrintPreviewWidget *>();
                    ASSERT_NE(preview, nullptr);
                    // Has the pages generated now, so that the page count read next is up to date.
                    preview->updatePreview();
                    EXPECT_EQ(preview->pageCount(), 2) << "one page per listed layout";
                    QAction *exportPdf = exportAction(d);
                    ASSERT_NE(exportPdf, nullptr);
                    // The answer is queued before the trigger, because the export asks for its
                    // path while the trigger runs.
                    dialogs->answers.push_back(pdf);
                    exportPdf->trigger();
                });
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("レイアウト 2: cmv002"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("レイアウト 4: cmv004")));
    // The header texts are checked with their colon, so that the number has to match in full.
    EXPECT_FALSE(text.contains(QString::fromUtf8("レイアウト 1:")));
    EXPECT_FALSE(text.contains(QString::fromUtf8("レイアウト 3:")));
    EXPECT_TRUE(text.contains(QStringLiteral("site.mvdata")));
    // Nothing was edited since the load, so the header must not carry the unsaved mark that the
    // next test expects.
    EXPECT_FALSE(text.contains(QString::fromUtf8("未保存")));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrintSheet, ThePrintKeyOpensThePreviewAndTheHeaderTellsOfUnsavedChanges)
{
    load(twoAndFour(), "site.mvdata");
    clickCard(1);
    listButton("ButtonLayoutTrash"); // an edit since the load
    const QString pdf = path("after_delete.pdf");
    withPreview([this] { keys(QKeySequence(QKeySequence::Print)); },
                [&](QPrintPreviewDialog &d) {
                    dialogs->answers.push_back(pdf);
                    exportAction(d)->trigger();
                });
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("site.mvdata (未保存の変更あり)"))) << text.toStdString();
    // Four layouts less the deleted one leave three pages, as no filter is set in this test.
    EXPECT_TRUE(text.contains(QString::fromUtf8("1 / 3 ページ")));
}
