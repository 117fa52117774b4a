// Window labels and the layout title in the editor, with real mouse and key events: the Label cell
// typed in place (double click, F2), refused text and its reason, the Label field of the typed
// numbers, one undo step each, the label drawn in its window and the title in the header.
#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/layout_canvas_painter.hpp"
#include "ui/views/window_layer_tree.hpp"
#include "ui/views/window_number_dialog.hpp"
#include "support/main_window_driver.hpp"
#include "support/shown_editor.hpp"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::LayoutData;
using kiv::core::SeqForm;
using kiv::core::WindowRatio;
using kiv::views::LayoutCanvasPainter;
using kiv::views::WindowLayerTree;
using kiv::views::WindowNumberDialog;

namespace {

// The texts as the user reads them, in the language the editor runs in.
QString text(const char *context, const char *source)
{
    // When no translation is loaded, translate() hands back the source text itself, so the
    // comparisons hold whichever language the editor runs in.
    return QCoreApplication::translate(context, source);
}

// Each test starts with layout 3 open in a shown editor. It holds two windows: index 0 has no
// label and index 1 is called "Program", so a test can cover both a new label and a replaced one.
// Input goes in as mouse and key events on the layer tree. The result is then read back separately
// from the document (`label`), the canvas (`drawnName`) and the tree's model, because each could
// be out of step with the others.
class WindowLabels : public ShownEditor {
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so that this fixture's own steps
        // run while the base's set-up still stands.
        ShownEditor::SetUp();
        CustomLayout record;
        WindowRatio second = WindowRatio::list(0.5, 0.5, 1, 1);
        second.label = "Program";
        record.layout = LayoutData{CanvasSize{1920, 1080, SeqForm::Tuple},
                                   std::vector<WindowRatio>{WindowRatio::list(0, 0, 0.5, 0.5), second}};
        record.title = "Lobby main wall";
        openRecord(record, 3);
    }
    void TearDown() override
    {
        // The hook is set on the class, not on one dialog, and a test's lambda refers to that
        // test's local variables. Clearing it here covers a test that stops early at a failed
        // ASSERT, before its own clearing line.
        WindowNumberDialog::setShownHook({});
        ShownEditor::TearDown();
    }
    std::vector<QString> &questions = messages;

    QUndoStack *history() const { return tool->editorUndoStack(); }
    WindowLayerTree *tree() const { return editor()->layerTree(); }
    // Windows are counted from 0 here, while messages and titles count from 1: `label(1)` belongs
    // to window 2.
    std::string label(int index) const { return document().windows()[std::size_t(index)].label; }

    // The Label cell of `row`, scrolled into view as a user scrolls the list sideways to it.
    QPoint labelCell(int row) const
    {
        // The scroll has to come first: visualRect() gives a place in the viewport as it is
        // scrolled at that moment, and the clicks are sent to the viewport.
        tree()->scrollTo(tree()->model()->index(row, WindowLayerTree::LABEL_COLUMN));
        return tree()->visualRect(tree()->model()->index(row, WindowLayerTree::LABEL_COLUMN)).center();
    }
    // The cell's editor, once open, takes the keys as a user types them.
    QLineEdit *cellEditor() const
    {
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // Some other line edit of the window may hold the focus. Only the one placed in the tree's
        // viewport counts as the open cell, and null tells the caller that no cell is being
        // edited.
        return edit && edit->parentWidget() == tree()->viewport() ? edit : nullptr;
    }
    // Replaces the whole text of the open cell and confirms it. A failed ASSERT leaves this helper
    // only, so the calling test runs on to its own checks.
    void typeAndReturn(const QString &text)
    {
        QLineEdit *edit = cellEditor();
        ASSERT_NE(edit, nullptr);
        // Select all and delete first, so that an empty `text`, for which keyClicks sends nothing,
        // leaves an empty cell and not the old label.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        // Qt's item delegates queue the commit that Return starts. Without this the document would
        // be read before the new text reached it.
        QApplication::processEvents();
    }
    // The label text drawn in window `index` on the canvas, "" for none.
    QString drawnName(int index) const
    {
        const auto &canvas = *editor()->editorCanvas()->canvas();
        const QList<int> items = canvas.findWithTag(LayoutCanvasPainter::nameTag(index));
        // front() on an empty list is undefined, so a window with no drawn label is answered
        // first.
        return items.isEmpty() ? QString() : canvas.text(items.front());
    }

};

} // namespace

TEST_F(WindowLabels, ALabelCellIsTypedInPlaceByDoubleClickAndIsOneUndoStep)
{
    EXPECT_EQ(tree()->model()->headerData(WindowLayerTree::LABEL_COLUMN, Qt::Horizontal).toString(),
              text("kiv::views::WindowLayerModel", "Label"));
    EXPECT_EQ(tree()->model()->index(1, WindowLayerTree::LABEL_COLUMN).data().toString(), QStringLiteral("Program"));
    // The count is taken just before the action, so steps already on the stack do not matter.
    const int steps = history()->count();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, labelCell(0));
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, labelCell(0));
    typeAndReturn(QStringLiteral("Stage cam 3"));
    EXPECT_EQ(label(0), "Stage cam 3");
    EXPECT_EQ(label(1), "Program");
    EXPECT_EQ(history()->count(), steps + 1);
    EXPECT_EQ(history()->undoText(), text("kiv::views::LayerPanel", "Window label"));
    EXPECT_EQ(drawnName(0), QStringLiteral("Stage cam 3"));
    EXPECT_EQ(tree()->model()->index(0, WindowLayerTree::LABEL_COLUMN).data().toString(),
              QStringLiteral("Stage cam 3"));
    // The rectangle is what it was: only the label changed.
    EXPECT_TRUE(document().windows()[0].sameRect(WindowRatio::list(0, 0, 0.5, 0.5)));

    // Undo must clear the drawn label as well as the stored one, so the canvas has to follow the
    // history too.
    history()->undo();
    EXPECT_EQ(label(0), "");
    EXPECT_EQ(drawnName(0), QString());
    history()->redo();
    EXPECT_EQ(label(0), "Stage cam 3");
}

TEST_F(WindowLabels, F2TypesTheSelectedRowsLabelAndTheSameTextRecordsNothing)
{
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      tree()->visualRect(tree()->model()->index(1, 0)).center());
    // F2 acts on the tree's current row, so the test stops here if the click did not select window
    // 2.
    ASSERT_EQ(document().selection(), (kiv::core::WindowSelection{1}));
    const int steps = history()->count();
    QTest::keyClick(tree(), Qt::Key_F2);
    typeAndReturn(QStringLiteral("Program"));
    EXPECT_EQ(history()->count(), steps); // unchanged: nothing recorded

    QTest::keyClick(tree(), Qt::Key_F2);
    // An emptied label is a change like any other: it is recorded as one step, and undo brings
    // "Program" back.
    typeAndReturn(QString());
    EXPECT_EQ(label(1), "");
    EXPECT_EQ(history()->count(), steps + 1);
    history()->undo();
    EXPECT_EQ(label(1), "Program");
}

TEST_F(WindowLabels, ATooLongLabelIsRefusedWithTheReasonAndChangesNothing)
{
    // A spy records only what is emitted after it is made, so it has to exist before the typing.
    QSignalSpy refused(tree(), &WindowLayerTree::labelRefused);
    const int steps = history()->count();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, labelCell(1));
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, labelCell(1));
    // One character over the limit of 32. The old label must stay and the undo stack must not
    // grow.
    typeAndReturn(QString(33, QLatin1Char('x')));
    EXPECT_EQ(label(1), "Program");
    EXPECT_EQ(history()->count(), steps);
    ASSERT_EQ(refused.count(), 1);
    // The signal's second argument carries the reason, already translated and with the limit
    // filled in.
    EXPECT_EQ(refused.front().at(1).toString(), text("NameTextReason", "A label has at most %1 characters.").arg(32));

    // 32 are taken.
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, labelCell(1));
    typeAndReturn(QString(32, QLatin1Char('x')));
    EXPECT_EQ(label(1), std::string(32, 'x'));
}

TEST_F(WindowLabels, TheTypedNumbersHaveALabelFieldThatRefusesControlCharacters)
{
    const int steps = history()->count();
    bool opened = false;
    // The hook must be in place before the double click, because it works the dialog from inside
    // and `opened` is checked right after that click.
    WindowNumberDialog::setShownHook([&](WindowNumberDialog &entry) {
        // Set before the first ASSERT, which would leave only the lambda, so a dialog that never
        // opened can be told from one that failed a check.
        opened = true;
        ASSERT_TRUE(entry.entryLabel);
        EXPECT_EQ(entry.entryLabel->text(), QStringLiteral("Program"));
        // A line edit drops a typed tab; one pasted in arrives with the text.
        entry.entryLabel->setFocus();
        entry.entryLabel->selectAll();
        entry.entryLabel->insert(QStringLiteral("Cam\u0007bell"));
        // The first OK is refused and the dialog stays open with the reason shown, so the same
        // fields can be corrected and confirmed again below.
        QTest::mouseClick(entry.buttonOk, Qt::LeftButton);
        EXPECT_EQ(entry.labelError->text(),
                  text("NameTextReason", "A label cannot hold control characters such as tabs or line breaks."));
        QTest::keyClick(entry.entryLabel, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(entry.entryLabel, QStringLiteral("Stage left"));
        QTest::mouseClick(entry.buttonOk, Qt::LeftButton);
    });
    const QRect row = tree()->visualRect(tree()->model()->index(1, 0));
    // A double click in the first column opens the number dialog, where one in the Label column
    // opens the cell.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, row.center());
    WindowNumberDialog::setShownHook({});
    ASSERT_TRUE(opened);
    EXPECT_EQ(label(1), "Stage left");
    EXPECT_TRUE(document().windows()[1].sameRect(WindowRatio::list(0.5, 0.5, 1, 1)));
    // One step in all: the refused OK recorded nothing.
    EXPECT_EQ(history()->count(), steps + 1);
    history()->undo();
    EXPECT_EQ(label(1), "Program");
}

TEST_F(WindowLabels, TheHeaderNamesTheLayoutByNumberAndTitle)
{
    const QList<QLabel *> strip = tool->window()->findChildren<QLabel *>();
    bool found = false;
    // The header text starts with a space, which is part of the comparison. All labels of the
    // window are searched, and one match is enough.
    for (QLabel *l : strip)
        found = found || l->text() == QStringLiteral(" ") + kiv::views::CustomLayoutEditor::layoutHeaderText(
                                                               3, QStringLiteral("Lobby main wall"));
    EXPECT_TRUE(found);
    // The label of window 2 is drawn in it from the start.
    EXPECT_EQ(drawnName(1), QStringLiteral("Program"));

    // An untitled layout shows the editor's name as before.
    CustomLayout plain;
    plain.layout = LayoutData{CanvasSize{1920, 1080, SeqForm::Tuple}, std::vector<WindowRatio>{}};
    editor()->setLayout(4, &plain);
    // Reset, or the match from the titled layout would count for this one too.
    found = false;
    for (QLabel *l : tool->window()->findChildren<QLabel *>())
        found = found || l->text() == QStringLiteral(" ") + text("kiv::views::CustomLayoutEditor", "Custom Layout Editor");
    EXPECT_TRUE(found);
}
